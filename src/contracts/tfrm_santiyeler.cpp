#include "tfrm_santiyeler.h"

#include "accountpicker.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "displayformat.h"
#include "messages.h"
#include "reportoutputs.h"
#include "requests/accountrequests.h"
#include "requests/contractrequests.h"
#include "sitefigures.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_farkliolan.h"
#include "tfrm_santiyeara.h"
#include "typeddate.h"
#include "windowrules.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::contracts {

using columns::RecordValues;
using shell::RecordOutcome;

namespace {

const QString kDateFormatSite = QStringLiteral("dd.MM.yyyy");
const QString kAmountPatternSite = QStringLiteral("#,##0.00");

enum class KindSite { Line, ReadOnly, List };

struct FieldSite {
    const char* column;
    KindSite kind = KindSite::Line;
    const char* items = nullptr;  ///< a List's items, separated by '|'
};

struct PageSite {
    const char* title;
    QList<FieldSite> fields;
};

const char* const kCurrenciesSite = "TL|USD|EURO";

const QList<PageSite>& sitePages()
{
    static const QList<PageSite> pages = {
        {"Genel",
         {{"KAYITNO", KindSite::ReadOnly},
          {"PROJENO"},
          {"PROJEADI"},
          {"PROJESAHIBICARIKODU", KindSite::ReadOnly},
          {"PROJESAHIBICARIUNVAN"},
          {"SANTIYETURU"},
          {"ISTANIMI"},
          {"ACIKLAMA"},
          {"OZELKOD1"},
          {"OZELKOD2"},
          {"SANTIYESORUMLUSU"},
          {"TOPLAMBEDEL"},
          {"PARABIRIMI", KindSite::List, kCurrenciesSite},
          {"KDVORANI"},
          {"KDVLITUTARI"},
          {"BASLAMATARIHI"},
          {"BITISTARIHI"},
          {"VADETARIHI"},
          {"ODEMESEKLI"},
          {"MUHASEBEKODU"},
          {"DOVIZLITURAR"},
          {"DOVIZKURU"},
          {"DOVIZPARABIRIMI", KindSite::List, kCurrenciesSite},
          {"KILIT", KindSite::List, "E|H"}}},
        {"Detay",
         {{"TEL1"},
          {"TEL2"},
          {"CEPTEL"},
          {"YETKILI1"},
          {"YRTKILI2"},
          {"PROJE_ADRESI"},
          {"PROJE_IL"},
          {"PROJE_ILCE"},
          {"PROJE_ULKE"},
          {"EMAIL"},
          {"MUHENDIS1"},
          {"MUHENDIS2"}}},
        // The figures the site's rows add up to are written by the status
        // update; the rate and the profit are the user's.
        {"Durum",
         {{"HAKEDIS", KindSite::ReadOnly},
          {"TAHSILATTUTARI", KindSite::ReadOnly},
          {"KALANTUTAR", KindSite::ReadOnly},
          {"ALACAKTUTARI", KindSite::ReadOnly},
          {"BORCTUTARI", KindSite::ReadOnly},
          {"FATURALARTOPLAMTUTARI", KindSite::ReadOnly},
          {"NAKLIYETUTARI", KindSite::ReadOnly},
          {"MUHTELIFGIDERLER", KindSite::ReadOnly},
          {"ISCILIKTUTARI", KindSite::ReadOnly},
          {"HARCANAN_TUTAR", KindSite::ReadOnly},
          {"FARKTUTARI", KindSite::ReadOnly},
          {"ORAN"},
          {"KARTUTARI"},
          {"KARORANI"},
          {"KULLANICI", KindSite::ReadOnly},
          {"DEGISTIRMETARIHI", KindSite::ReadOnly}}},
    };
    return pages;
}

QString captionOfSite(const QString& column)
{
    if (column == QLatin1String("KAYITNO")) return QStringLiteral("K.No");
    const columns::TableColumn* c = SiteBook::records().column(column);
    return c ? c->caption : column;
}

}  // namespace

shell::ModuleWindowDefinition Tfrm_santiyeler::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("santiye");
    d.windowKey = QStringLiteral("santiye");
    d.caption = QStringLiteral("Proje Takip - [ Şantiyeler ]");
    d.texts.deleteQuestion = QStringLiteral("Bu Şantiye Kartını Silmek İstiyormusunuz ? ");
    return d;
}

Tfrm_santiyeler::Tfrm_santiyeler(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent), m_session(session)
{
    setObjectName(QStringLiteral("Tfrm_santiyeler"));
    setDoneMessages(DoneMessages::StatusBar);
    resize(1200, 860);
    buildPages();
    buildCommands();
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) { followLock(locked); });
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(grid, &QTableView::doubleClicked, this, [this] { btn_hareket->click(); });
}

Tfrm_santiyeler::~Tfrm_santiyeler() = default;

SiteBook Tfrm_santiyeler::book() const
{
    return SiteBook(m_session.db, m_session.ctx, rights());
}

void Tfrm_santiyeler::buildPages()
{
    auto* windowLayout = qobject_cast<QVBoxLayout*>(layout());
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    windowLayout->replaceWidget(panel, pages);
    panel->setParent(pages);
    bool first = true;
    for (const PageSite& p : sitePages()) {
        QWidget* page = first ? panel : new QWidget(pages);
        first = false;
        page->setObjectName(QString::fromUtf8(p.title));
        auto* pageLayout = new QVBoxLayout(page);
        auto* fieldGrid = new QGridLayout;
        int i = 0;
        for (const FieldSite& f : p.fields) {
            const QString key = QString::fromLatin1(f.column);
            auto* label = new QLabel(captionOfSite(key), page);
            label->setObjectName(QStringLiteral("lbl_") + key);
            QWidget* editor = nullptr;
            // The owner's box shares its cell with its picker, next to it in the Tab order.
            QWidget* cell = key == QLatin1String("PROJESAHIBICARIUNVAN") ? new QWidget(page) : nullptr;
            QWidget* host = cell ? cell : page;
            if (f.kind == KindSite::List) {
                auto* b = new QComboBox(host);
                b->setEditable(true);
                b->addItems(QString::fromLatin1(f.items).split(QLatin1Char('|')));
                editor = b;
            } else {
                auto* e = new QLineEdit(host);
                if (const columns::TableColumn* c = SiteBook::records().column(key)) {
                    if (c->type == columns::ColumnType::Text && c->width > 0) e->setMaxLength(c->width);
                    if (c->type == columns::ColumnType::Date) makeTypedBox(e);
                }
                e->setReadOnly(f.kind == KindSite::ReadOnly);
                editor = e;
            }
            editor->setObjectName(key);
            label->setBuddy(editor);
            m_editors.insert(key, editor);
            fieldGrid->addWidget(label, i / 3, (i % 3) * 2);
            if (cell) {
                auto* row = new QHBoxLayout(cell);
                row->setContentsMargins(0, 0, 0, 0);
                row->addWidget(editor, 1);
                btn_projesahibi = new QPushButton(QStringLiteral("..."), cell);
                btn_projesahibi->setObjectName(QStringLiteral("btn_projesahibi"));
                btn_projesahibi->setToolTip(QStringLiteral("Carı Kart Arama"));
                btn_projesahibi->setAutoDefault(false);
                row->addWidget(btn_projesahibi);
                fieldGrid->addWidget(cell, i / 3, (i % 3) * 2 + 1);
            } else {
                fieldGrid->addWidget(editor, i / 3, (i % 3) * 2 + 1);
            }
            ++i;
        }
        pageLayout->addLayout(fieldGrid);
        pageLayout->addStretch(1);
        pages->addTab(page, QString::fromUtf8(p.title));
        if (QString::fromUtf8(p.title) == QLatin1String("Durum")) {
            // The page's pop-up sums the figures again, as "Güncelle" does.
            auto* again = new QAction(QStringLiteral("Günecelle"), page);
            again->setObjectName(QStringLiteral("Gunecelle1"));
            connect(again, &QAction::triggered, this, [this] { GuncelleClick(); });
            page->addAction(again);
            page->setContextMenuPolicy(Qt::ActionsContextMenu);
        }
    }
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (pages->tabText(index) == QLatin1String("Durum")) GuncelleClick();
    });
    connect(btn_projesahibi, &QPushButton::clicked, this, [this] { btn_projesahibiClick(); });
    for (const char* column : {"SANTIYETURU", "SANTIYESORUMLUSU"})
        m_editors.value(QString::fromLatin1(column))->installEventFilter(this);
}

void Tfrm_santiyeler::buildCommands()
{
    auto* bar = new shell::CommandBar(this);
    const auto button = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint = {}) {
        return b = bar->add(name, text, hint);
    };
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet")), &QPushButton::clicked, this,
            [this] { btn_kaydetClick(); });
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni Kayit")), &QPushButton::clicked, this,
            [this] { btn_yeniClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal")), &QPushButton::clicked, this,
            [this] { btn_iptalClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Kayit Sil")), &QPushButton::clicked, this,
            [this] { btn_silClick(); });
    connect(button(btn_ilk, "btn_ilk", QStringLiteral("İlk")), &QPushButton::clicked, this, [this] { move(0); });
    connect(button(btn_geri, "btn_geri", QStringLiteral("Geri")), &QPushButton::clicked, this, [this] { move(1); });
    connect(button(btn_ileri, "btn_ileri", QStringLiteral("İleri")), &QPushButton::clicked, this, [this] { move(2); });
    connect(button(btn_son, "btn_son", QStringLiteral("Son")), &QPushButton::clicked, this, [this] { move(3); });
    connect(button(btn_santiyeara, "btn_santiyeara", QStringLiteral("Şantiye Arama")), &QPushButton::clicked, this,
            [this] { btn_santiyearaClick(); });
    // The site's ledger, progress payments and stock movements open as their windows register.
    linkWindow(button(btn_hareket, "btn_hareket", QStringLiteral("&Hareket")), shell::SiteLedgerRequest::kWindowClass,
               [this] {
                   return shell::WindowRequest(shell::SiteLedgerRequest{m_row.text(QStringLiteral("PROJENO")),
                                                                        m_row.text(QStringLiteral("PROJEADI"))});
               });
    linkWindow(
        button(btn_hakedis, "btn_hakedis", QStringLiteral("Hakedişler")), shell::ProgressPaymentsRequest::kWindowClass,
        [this] { return shell::WindowRequest(shell::ProgressPaymentsRequest{m_row.text(QStringLiteral("PROJENO"))}); });
    linkWindow(button(btn_stokhareket, "btn_stokhareket", QStringLiteral("Stok Hareketi")),
               shell::ProjectStockRequest::kWindowClass, [this] {
                   return shell::WindowRequest(shell::ProjectStockRequest{m_row.text(QStringLiteral("PROJENO")),
                                                                          m_row.text(QStringLiteral("PROJEADI"))});
               });
    linkWindow(button(btn_cari, "btn_cari", QStringLiteral("&Cari")), accounts::AccountCardsRequest::kWindowClass,
               [] { return shell::WindowRequest(accounts::AccountCardsRequest{}); });
    // The "Durum" figures summed again from the site's rows.
    connect(button(btn_guncelle, "btn_guncelle", QStringLiteral("Güncelle")), &QPushButton::clicked, this,
            [this] { GuncelleClick(); });
    connect(button(btn_notlar, "btn_notlar", QStringLiteral("Acıklama-Notlar")), &QPushButton::clicked, this,
            [this] { Notlar1->trigger(); });
    connect(button(btn_dosya, "btn_dosya", QStringLiteral("Dosya Yönetimi")), &QPushButton::clicked, this,
            [this] { btn_dosyaClick(); });
    connect(button(btn_excel, "btn_excel", QStringLiteral("Excel ' e Aktar")), &QPushButton::clicked, this,
            [this] { ExceleAktar1->trigger(); });
    connect(button(btn_rapor1, "btn_rapor1", QStringLiteral("Şantiye Raporu 1")), &QPushButton::clicked, this,
            [this] { SantiyeRaporuClick(1); });
    connect(button(btn_rapor2, "btn_rapor2", QStringLiteral("Şantiye Raporu 2")), &QPushButton::clicked, this,
            [this] { SantiyeRaporuClick(2); });
    connect(button(btn_raporlama, "btn_raporlama", QStringLiteral("Raporlama")), &QPushButton::clicked, this,
            [this] { RaporlamaClick(); });
    connect(button(btn_rapor, "btn_rapor", QStringLiteral("Rapor")), &QPushButton::clicked, this,
            [this] { RaporClick(); });
    cmb_hizlimenu = addQuickMenuBox(bar);
    bar->addControl(cmb_hizlimenu);
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat")), &QPushButton::clicked, this, [this] { close(); });
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);

    Rapor1 = new QMenu(QStringLiteral("   Rapor   "), this);
    Rapor1->setObjectName(QStringLiteral("Rapor1"));
    menuBar->insertMenu(Diger1->menuAction(), Rapor1);
    SantiyeRaporu1 = Rapor1->addAction(QStringLiteral("Şantiye Raporu 1"));
    connect(SantiyeRaporu1, &QAction::triggered, this, [this] { SantiyeRaporuClick(1); });
    SantiyeRaporu2 = Rapor1->addAction(QStringLiteral("Şantiye Raporu 2"));
    connect(SantiyeRaporu2, &QAction::triggered, this, [this] { SantiyeRaporuClick(2); });
    Raporlama1 = Rapor1->addAction(QStringLiteral("Raporlama"));
    connect(Raporlama1, &QAction::triggered, this, [this] { RaporlamaClick(); });
    RaporSec1 = Rapor1->addAction(QStringLiteral("Rapor"));
    connect(RaporSec1, &QAction::triggered, this, [this] { RaporClick(); });

    // The frame's "Arama" (Ctrl+F) is the project picker.
    Arama1->setText(QStringLiteral("Şantiye Ara"));
    takeCommand(Arama1, [this] { btn_santiyearaClick(); });
}

void Tfrm_santiyeler::loadData()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    openList();
}

void Tfrm_santiyeler::openList(qint64 key)
{
    try {
        book().list().openIn(dataset());
        dataset().fetchAll();
        if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
            model->setCaption(QStringLiteral("KAYITNO"), captionOfSite(QStringLiteral("KAYITNO")));
            for (const columns::TableColumn& c : SiteBook::records().columns()) model->setCaption(c.name, c.caption);
            // The list's column of the person in charge is narrow: it takes the short heading.
            model->setCaption(QStringLiteral("SANTIYESORUMLUSU"), QStringLiteral("P.Sorumlusu"));
            if (const int company = dataset().fieldIndex(QStringLiteral("SIRKETKODU")); company >= 0)
                grid->setColumnHidden(company, true);
        }
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        statusBar->showMessage(QStringLiteral("Kayıt Sayısı: ") + QString::number(dataset().rowCount()));
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_santiyeler::rowChanged()
{
    if (!isRecordLocked()) return;
    fill(hasRecord() ? SiteBook::records().fromDataset(dataset()) : RecordValues{});
}

void Tfrm_santiyeler::fill(const RecordValues& row)
{
    m_row = row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const QString& column = it.key();
        QString text;
        if (column == QLatin1String("KAYITNO")) {
            text = row.key > 0 ? QString::number(row.key) : QString();
        } else {
            const QVariant v = row.values.value(column);
            const columns::TableColumn* c = SiteBook::records().column(column);
            if (v.isNull()) {
                text.clear();
            } else if (c && c->type == columns::ColumnType::Date) {
                const QDate day = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
                text = day.toString(kDateFormatSite);
            } else if (c && c->type == columns::ColumnType::Number) {
                text = displayformat::formatValue(v, kAmountPatternSite);
            } else {
                text = v.toString();
            }
        }
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) e->setText(text);
        if (auto* b = qobject_cast<QComboBox*>(it.value())) b->setCurrentText(text);
    }
}

RecordValues Tfrm_santiyeler::readControls(QStringList* problems) const
{
    RecordValues r = m_row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const columns::TableColumn* c = SiteBook::records().column(it.key());
        if (!c) continue;
        const auto* e = qobject_cast<const QLineEdit*>(it.value());
        if (e && e->isReadOnly()) continue;  // read-only fields keep what the rules put there
        QString text;
        if (e) text = e->text();
        if (const auto* b = qobject_cast<const QComboBox*>(it.value())) text = b->currentText();
        text = text.trimmed();
        const QString caption = captionOfSite(it.key());
        if (c->type == columns::ColumnType::Date) {
            bool read = true;
            const QDate day = text.isEmpty() ? QDate() : displayformat::parseDate(text, QDate::currentDate(), &read);
            if (!read && problems) *problems << caption + QStringLiteral(": Geçerli bir tarih giriniz");
            r.set(it.key(), day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant());
        } else if (c->type == columns::ColumnType::Number) {
            bool ok = text.isEmpty();
            const double n = ok ? 0.0 : displayformat::parseNumber(text, &ok);
            if (!ok && problems) *problems << caption + QStringLiteral(": Geçerli bir sayı giriniz");
            r.set(it.key(), text.isEmpty() ? QVariant() : QVariant(n));
        } else {
            if (c->width > 0 && text.size() > c->width && problems)
                *problems << caption + QStringLiteral(" en çok %1 karakter olabilir.").arg(c->width);
            r.set(it.key(), text.isEmpty() ? QVariant() : QVariant(text));
        }
    }
    return r;
}

void Tfrm_santiyeler::followLock(bool locked)
{
    for (int i = 1; i < pages->count(); ++i) pages->widget(i)->setEnabled(!locked);
    // A card being entered or changed is saved or cancelled before the list moves.
    for (QPushButton* b : {btn_ilk, btn_geri, btn_ileri, btn_son, btn_yeni, btn_sil, btn_santiyeara, btn_guncelle,
                           btn_rapor1, btn_rapor2, btn_raporlama, btn_rapor})
        b->setEnabled(locked);
    Rapor1->setEnabled(locked);
    Arama1->setEnabled(locked);
}

bool Tfrm_santiyeler::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

bool Tfrm_santiyeler::recordLocked()
{
    return hasRecord() && dataset().asString(QStringLiteral("KILIT")) == QLatin1String("E");
}

RecordOutcome Tfrm_santiyeler::newRecord()
{
    qint64 key = 0;
    if (!runReportingErrors(messages(), [&] { key = book().nextKey(); })) return RecordOutcome::nothing();
    pages->setCurrentIndex(0);
    fill(book().newSite(key));
    if (QWidget* w = m_editors.value(QStringLiteral("PROJENO"))) w->setFocus();
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_santiyeler::saveRecord(bool isNew)
{
    QStringList problems;
    const RecordValues row = readControls(&problems);
    if (!problems.isEmpty()) return RecordOutcome::refused(problems.join(QLatin1Char('\n')));
    return book().save(row, isNew);
}

RecordOutcome Tfrm_santiyeler::removeRecord()
{
    return book().remove(m_row.key);
}

void Tfrm_santiyeler::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_santiyeler::afterRemove(const RecordOutcome&)
{
    openList();
}

void Tfrm_santiyeler::afterChangeStarted()
{
    if (hasRecord()) fill(SiteBook::records().fromDataset(dataset()));
}

void Tfrm_santiyeler::afterCancel()
{
    rowChanged();
}

std::optional<shell::NotesTarget> Tfrm_santiyeler::notesTarget()
{
    if (!hasRecord() || !isRecordLocked() || m_row.key <= 0) return std::nullopt;
    return shell::NotesTarget{m_row.key, QStringLiteral("Şantiye"), m_row.text(QStringLiteral("PROJESAHIBICARIKODU")),
                              m_row.text(QStringLiteral("PROJESAHIBICARIUNVAN"))};
}

void Tfrm_santiyeler::move(int where)
{
    moveInList(where);
}

bool Tfrm_santiyeler::takePicked(const std::function<void(RecordValues&)>& take)
{
    if (!openForPickedValue()) return false;
    RecordValues r = readControls();
    take(r);
    fill(r);
    return true;
}

bool Tfrm_santiyeler::btn_projesahibiClick()
{
    std::optional<QStringList> owner;
    if (pickOwner) {
        owner = pickOwner();
    } else if (const auto chosen = accounts::pickAccount(m_session, messages(), this, {})) {
        owner = QStringList{chosen->carikod, chosen->firmaAdi, chosen->row.text(QStringLiteral("ILGILI"))};
    }
    if (!owner || owner->size() < 3) return false;
    return takePicked([&](RecordValues& r) {
        r.set(QStringLiteral("PROJESAHIBICARIKODU"), owner->at(0));
        r.set(QStringLiteral("PROJESAHIBICARIUNVAN"), owner->at(1));
        r.set(QStringLiteral("SANTIYESORUMLUSU"), owner->at(2));
    });
}

bool Tfrm_santiyeler::distinctValue(const QString& column)
{
    const std::optional<QString> value =
        shell::pickDistinctValue(m_session, messages(), this, QStringLiteral("SANTIYELER"), column);
    if (!value) return false;
    return takePicked([&](RecordValues& r) { r.set(column, *value); });
}

bool Tfrm_santiyeler::btn_dosyaClick()
{
    if (!isRecordLocked() || !hasRecord() || m_row.key <= 0) return false;
    shell::AttachmentTarget target;
    target.evrakkayitno = m_row.key;
    target.evrakturu = QStringLiteral("Şantiye");
    target.carikod = m_row.text(QStringLiteral("PROJESAHIBICARIKODU"));
    target.cariunvan = m_row.text(QStringLiteral("PROJESAHIBICARIUNVAN"));
    target.aciklama = m_row.text(QStringLiteral("PROJENO")) + QLatin1Char('-') +
                      m_row.text(QStringLiteral("PROJEADI")) + QStringLiteral(" Şantiyesi");
    return shell::Tfrm_dosyayonetimi::openForRecord(m_session, messages(), rights(), target, this, opener());
}

bool Tfrm_santiyeler::btn_santiyearaClick()
{
    if (!isRecordLocked()) return false;
    const std::optional<qint64> key = pickProjectKey ? pickProjectKey() : pickProject(m_session, messages(), this);
    if (!key) return false;
    return dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key));
}

bool Tfrm_santiyeler::GuncelleClick()
{
    // A card being entered has no rows yet; one being changed keeps what is typed.
    if (!isRecordLocked() || !hasRecord() || m_row.key <= 0) return false;
    std::optional<SiteFigureValues> figures;
    if (!runReportingErrors(messages(),
                            [&] { figures = SiteFigures(m_session.db, m_session.ctx).refresh(m_row.key); }) ||
        !figures)
        return false;
    const int page = pages->currentIndex();
    const qint64 key = m_row.key;
    openList(key);
    pages->setCurrentIndex(page);
    if (figures->manyCurrencies) statusBar->showMessage(SiteFigures::kManyCurrencies);
    return true;
}

const QString Tfrm_santiyeler::kReport1 = QStringLiteral("santiyerapor1.frf");
const QString Tfrm_santiyeler::kReport2 = QStringLiteral("santiyerapor2.frf");

shell::ReportOutputs& Tfrm_santiyeler::outputs()
{
    // One per window: the layout chosen in the chooser stays chosen until the window closes.
    if (!m_outputs) m_outputs = std::make_unique<shell::ReportOutputs>(m_session, messages(), this);
    return *m_outputs;
}

bool Tfrm_santiyeler::SantiyeRaporuClick(int which)
{
    if (!isRecordLocked() || !dataset().isOpen()) return false;
    return outputs().printLayout(which == 2 ? kReport2 : kReport1, book().list());
}

bool Tfrm_santiyeler::RaporlamaClick()
{
    if (!rights().has(shell::Right::EKISLEMYAP)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    return outputs().raporlama();
}

bool Tfrm_santiyeler::RaporClick()
{
    if (!isRecordLocked() || !RaporlamaClick()) return false;
    return outputs().printChosen(book().list());
}

bool Tfrm_santiyeler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (const char* column : {"SANTIYETURU", "SANTIYESORUMLUSU"}) {
            const QString key = QString::fromLatin1(column);
            if (watched == m_editors.value(key)) {
                distinctValue(key);
                return true;
            }
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

}  // namespace nor::contracts
