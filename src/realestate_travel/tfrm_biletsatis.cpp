#include "tfrm_biletsatis.h"

#include "accountpicker.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "messages.h"
#include "reportoutputs.h"
#include "tfrm_farkliolan.h"
#include "tfrm_stokadi_arama.h"
#include "windowcommand.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::realestate {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

const QString kEmptyList = QStringLiteral("<Gösterilecek kayıt yok. Yeni ikona basıp Bilet Girebilirsiniz.>");
const QString kSaveQuestion = QStringLiteral("Bu Bilet Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QStringList kYesNo{QStringLiteral("E"), QStringLiteral("H")};

/// Leaving one of these boxes while the window is open prices the ticket again.
const QStringList kPriced{QStringLiteral("TOPLAMYOLCU"), QStringLiteral("FIYAT"), QStringLiteral("VERGILER"),
                          QStringLiteral("KDVORANI"), QStringLiteral("INDIRIMTUTARI")};

/// The list leaves out the company, the user, the change date and the counter's amounts.
const QStringList kHidden{QStringLiteral("SIRKETKODU"), QStringLiteral("KULLANICI"), QStringLiteral("DEGISTIRMETARIHI"),
                          QStringLiteral("TLTUTAR"),    QStringLiteral("USDTUTAR"),  QStringLiteral("EUROTUTAR"),
                          QStringLiteral("POUNDTUTAR")};

QStringList itemsOf(const QString& column)
{
    if (column == QLatin1String("BILETURU"))
        return {QStringLiteral("OTOBUS"), QStringLiteral("UCAK"), QStringLiteral("GEMİ"), QStringLiteral("TREN")};
    if (column == QLatin1String("YONU")) return {QStringLiteral("TEK"), QStringLiteral("GİDİŞ-DÖNÜŞ")};
    if (column == QLatin1String("ODEMESEKLI"))
        return {QStringLiteral("NAKIT"), QStringLiteral("K.KARTI"), QStringLiteral("BANKA"), QStringLiteral("ACIK")};
    if (column == QLatin1String("CINSIYET")) return {QStringLiteral("KADIN"), QStringLiteral("ERKEK")};
    if (column == QLatin1String("DIREKUCUS") || column == QLatin1String("ISCIMI") ||
        column.endsWith(QLatin1String("CH")))
        return kYesNo;
    return {};
}

/// Counts of passengers, the capacity, the age and the VAT rate show without a money pattern.
bool isCount(const QString& column)
{
    static const QStringList counts{"TASITKAPASITESI", "YETISKIN",    "COCUK", "BEBEK",   "OGRENCI", "GENC",
                                    "YASLI",           "TOPLAMYOLCU", "YAS",   "KDVORANI"};
    return counts.contains(column);
}

}  // namespace

shell::ModuleWindowDefinition Tfrm_biletsatis::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = TicketBook::kModule;
    d.windowKey = TicketBook::kModule;
    d.caption = QStringLiteral("BİLET SATIŞ");
    d.texts.saveWhileLocked = QStringLiteral("Kilitli Bilet Ekranında  Değişiklik Yapmak İiçin Değiştir'e Basınız.");
    d.texts.saved = TicketBook::kSaved;
    d.texts.deleteQuestion = QStringLiteral("Bu Bilet Kaydını Silmek İstiyormusunuz ? ");
    return d;
}

Tfrm_biletsatis::Tfrm_biletsatis(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_boxes(TicketBook::records()),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(kWindowClass);
    setDoneMessages(DoneMessages::StatusBar);
    resize(1260, 860);
    lbl_kilit->setToolTip(QStringLiteral("Kilitli Bilet Ekranında  Değişiklik Yapmak İiçin Değiştir'e Basınız."));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    panel->parentWidget()->layout()->replaceWidget(panel, PageControl1);
    panel->hide();
    // The tabs hold most of the ticket; the list below them gets the rest.
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) main->setStretchFactor(PageControl1, 2);

    QWidget* general = page(QStringLiteral("Genel"));
    auto* columnsRow = new QHBoxLayout(general);
    const auto group = [&](const QString& title, const QStringList& columns) {
        auto* box = new QGroupBox(title, general);
        auto* form = new QFormLayout(box);
        form->setVerticalSpacing(3);
        for (const QString& c : columns) form->addRow(m_boxes.caption(c), m_boxes.add(box, c, itemsOf(c), !isCount(c)));
        columnsRow->addWidget(box, 1);
        return form;
    };
    // A code box with its picker button beside it, in place of the plain box in its row.
    const auto withButton = [&](QFormLayout* form, const QString& column, QPushButton*& button, const char* name,
                                const QString& hint) {
        QWidget* e = m_boxes.box(column);
        int row = -1;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(e, &row, &role);
        const QFormLayout::TakeRowResult taken = form->takeRow(row);
        // The row's own label goes with it; the box moves into the new row.
        if (taken.labelItem) delete taken.labelItem->widget();
        delete taken.labelItem;
        delete taken.fieldItem;
        button = new QPushButton(QStringLiteral("..."), e->parentWidget());
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(hint);
        button->setAutoDefault(false);
        button->setMaximumWidth(32);
        auto* line = new QHBoxLayout;
        line->addWidget(e, 1);
        line->addWidget(button);
        form->insertRow(row, m_boxes.caption(column), line);
    };
    QFormLayout* ticket =
        group(QStringLiteral("Bilet Bilgisi"), {"BILETNO", "BILETURU", "KAYITTARIHI", "SAAT", "PNRNO", "REZERVASYONNO",
                                                "BILETKODU", "BILETADI", "SEFERNO", "TASITBILGISI", "TASITKAPASITESI"});
    withButton(ticket, QStringLiteral("BILETKODU"), btn_biletara, "btn_biletara", QStringLiteral("Bilet Ara"));
    group(QStringLiteral("Güzergah"), {"YONU", "NERDEN1", "NEREYE1", "TARIHI1", "SAATI1", "NERDEN2", "NEREYE2",
                                       "TARIHI2", "SAATI2", "SINIFI", "DIREKUCUS", "ISCIMI", "KOLTUKBILGISI"});
    QFormLayout* customer =
        group(QStringLiteral("Müşteri Bilgisi"),
              {"CARIKOD", "CARIUNVAN", "TCKIMLIKNO", "EMAIL", "TEL", "DTARIHI", "YAS", "ADISOYADI", "CINSIYET",
               "ACENTECARIKOD", "ACENTECARIUNVAN", "TASIYANFIRMAKODU", "TASIYANFIRMAUNVANI"});
    withButton(customer, QStringLiteral("CARIKOD"), btn_musteriara, "btn_musteriara", QStringLiteral("Müşteri Ara"));
    withButton(customer, QStringLiteral("ACENTECARIKOD"), btn_acenteara, "btn_acenteara", QStringLiteral("Acente Ara"));
    withButton(customer, QStringLiteral("TASIYANFIRMAKODU"), btn_tasiyanara, "btn_tasiyanara",
               QStringLiteral("Taşıyan Firma Ara"));
    group(QStringLiteral("Fiyat Bilgisi"),
          {"YETISKIN", "COCUK", "BEBEK", "OGRENCI", "GENC", "YASLI", "TOPLAMYOLCU", "FIYAT", "TOPLAM", "VERGILER",
           "KDVORANI", "KDVTUTARI", "INDIRIMTUTARI", "GENELTOPLAM", "ODEMESEKLI", "BILETACIKLAMA", "ACIKLAMA"});
    m_boxes.setKind(QStringLiteral("SAAT"), RecordBoxes::Kind::Time);
    m_boxes.setKind(QStringLiteral("SAATI1"), RecordBoxes::Kind::Time);
    m_boxes.setKind(QStringLiteral("SAATI2"), RecordBoxes::Kind::Time);

    QWidget* detail = page(QStringLiteral("Detay"));
    auto* detailRow = new QHBoxLayout(detail);
    auto* detailForm = new QFormLayout;
    for (const QString& c :
         {QStringLiteral("ODEMEKIMEYAPILACAK"), QStringLiteral("ACENTEFIYATI"), QStringLiteral("GELISFIYATI"),
          QStringLiteral("TASIYANTUTAR"), QStringLiteral("ACENTETUTAR"), QStringLiteral("MUSTERICH"),
          QStringLiteral("TASIYANCH"), QStringLiteral("ACENTECH")})
        detailForm->addRow(m_boxes.caption(c), m_boxes.add(detail, c, itemsOf(c), !isCount(c)));
    detailRow->addLayout(detailForm, 1);
    detailRow->addStretch(2);

    connect(btn_biletara, &QPushButton::clicked, this, [this] { pickTicket(); });
    connect(btn_musteriara, &QPushButton::clicked, this, [this] { pickParty(Party::Customer); });
    connect(btn_acenteara, &QPushButton::clicked, this, [this] { pickParty(Party::Agency); });
    connect(btn_tasiyanara, &QPushButton::clicked, this, [this] { pickParty(Party::Carrier); });
    for (const QString& c : kPriced)
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(c)))
            connect(e, &QLineEdit::editingFinished, this, [this] {
                if (!m_boxes.filling() && !isRecordLocked()) recompute();
            });
    m_boxes.onDoubleClick(
        {QStringLiteral("SEFERNO"), QStringLiteral("TASITBILGISI"), QStringLiteral("BILETURU"), QStringLiteral("YONU"),
         QStringLiteral("NERDEN1"), QStringLiteral("NERDEN2"), QStringLiteral("NEREYE1"), QStringLiteral("NEREYE2"),
         QStringLiteral("SINIFI"), QStringLiteral("ODEMESEKLI")},
        [this](const QString& column) { pickEarlierValue(column); });
    buildCommands();
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] { rowChanged(); });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) {
        for (QWidget* p : m_pages) p->setEnabled(!locked);
        for (QPushButton* b : {btn_yeni, btn_sil}) b->setEnabled(locked);
        grid->setEnabled(locked);
    });
    for (QWidget* p : m_pages) p->setEnabled(false);
}

Tfrm_biletsatis::~Tfrm_biletsatis() = default;

QWidget* Tfrm_biletsatis::page(const QString& title)
{
    auto* scroll = new QScrollArea(PageControl1);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    PageControl1->addTab(scroll, title);
    m_pages << scroll;
    return body;
}

void Tfrm_biletsatis::buildCommands()
{
    auto* bar = new shell::CommandBar(this);
    const auto button = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint = {}) {
        return b = bar->add(name, text, hint);
    };
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet F5")),
            &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni"), QStringLiteral("Yeni Kayit F2")),
            &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Değiştir"), QStringLiteral("Değiştir F4")),
            &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal"), QStringLiteral("İptal F3")), &QPushButton::clicked,
            this, [this] { btn_iptalClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Sil"), QStringLiteral("Kayit Sil Ctrl+Del")),
            &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(button(btn_yazdir, "btn_yazdir", QStringLiteral("Bileti Yazdır")), &QPushButton::clicked, this,
            [this] { printTicket(); });
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat"), QStringLiteral("Kapat Ctrl+K")),
            &QPushButton::clicked, this, [this] { close(); });
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
    auto* tools = new QMenu(QStringLiteral("İşlemler"), this);
    tools->addAction(ExceleAktar1);
    shell::addWindowCommand(this, tools, QStringLiteral("Bileti Yazdır"), QKeySequence(), [this] { printTicket(); });
    menuBar->insertMenu(Diger1->menuAction(), tools);
}

TicketBook Tfrm_biletsatis::book() const
{
    return TicketBook(m_session.db, m_session.ctx, rights());
}

void Tfrm_biletsatis::loadData()
{
    openList();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void Tfrm_biletsatis::openList(qint64 key)
{
    try {
        book().list().openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
            model->setCaption(QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No"));
            for (const columns::TableColumn& c : TicketBook::records().columns()) model->setCaption(c.name, c.caption);
        }
        for (int c = 0; c < dataset().fieldCount(); ++c)
            grid->setColumnHidden(c, kHidden.contains(dataset().fieldInfo(c).name));
        if (dataset().isEmpty()) statusBar->showMessage(kEmptyList);
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_biletsatis::rowChanged()
{
    if (!isRecordLocked()) return;
    RecordValues row;
    if (hasRecord()) {
        row = TicketBook::records().fromDataset(dataset());
    }
    m_boxes.fill(row);
}

bool Tfrm_biletsatis::edit(const std::function<void(RecordValues&)>& change)
{
    std::optional<RecordValues> r = m_boxes.read(messages());
    if (!r) return false;
    change(*r);
    m_boxes.fill(*r);
    return true;
}

bool Tfrm_biletsatis::mayRun(Command command)
{
    switch (command) {
        case Command::New:
            return frame().require(Right::YENIKAYIT, QStringLiteral(".(Yetki:YeniKayıt)"));
        case Command::Save:
            return frame().require(Right::KAYIT, QStringLiteral(".(Yetki:Kayıt)"));
        case Command::Change:
            return frame().require(Right::DEGISTIRME, QStringLiteral(".(Yetki.Değiştirme)"));
        case Command::Remove:
            return frame().require(Right::SILME);
    }
    return false;
}

RecordOutcome Tfrm_biletsatis::newRecord()
{
    qint64 key = 0;
    if (!runReportingErrors(messages(), [&] { key = book().nextKey(); })) return RecordOutcome::nothing();
    m_boxes.fill(book().newTicket(key));
    PageControl1->setCurrentIndex(0);
    return RecordOutcome::ok();
}

bool Tfrm_biletsatis::pickParty(Party party)
{
    if (isRecordLocked()) return false;
    const QString caption = party == Party::Carrier  ? QStringLiteral("TAŞIYAN FİRMA")
                            : party == Party::Agency ? QStringLiteral("ACENTE")
                                                     : QStringLiteral("MÜŞTERİ BUL");
    std::optional<PickedCard> card;
    if (pickAccount) {
        card = pickAccount(caption);
    } else {
        accounts::AccountPickRequest request;
        request.caption = caption;
        if (const auto chosen = accounts::pickAccount(m_session, messages(), this, request)) {
            card = PickedCard{};
            for (const char* c : {"CARIKOD", "FIRMA_ADI", "TCKIMLIKNO", "CEP_TEL", "E_MAIL"})
                card->insert(QString::fromLatin1(c), chosen->row.value(QString::fromLatin1(c)));
        }
    }
    if (!card) return false;
    const auto at = [&card](const char* c) { return card->value(QString::fromLatin1(c)).toString().trimmed(); };
    return edit([&](RecordValues& r) {
        switch (party) {
            case Party::Carrier:
                r.set(QStringLiteral("TASIYANFIRMAUNVANI"), at("FIRMA_ADI"));
                r.set(QStringLiteral("TASIYANFIRMAKODU"), at("CARIKOD"));
                break;
            case Party::Agency:
                r.set(QStringLiteral("ACENTECARIUNVAN"), at("FIRMA_ADI"));
                r.set(QStringLiteral("ACENTECARIKOD"), at("CARIKOD"));
                break;
            case Party::Customer:
                r.set(QStringLiteral("CARIUNVAN"), at("FIRMA_ADI"));
                r.set(QStringLiteral("CARIKOD"), at("CARIKOD"));
                r.set(QStringLiteral("TCKIMLIKNO"), at("TCKIMLIKNO"));
                r.set(QStringLiteral("TEL"), at("CEP_TEL"));
                r.set(QStringLiteral("EMAIL"), at("E_MAIL"));
                break;
        }
    });
}

bool Tfrm_biletsatis::pickTicket()
{
    if (isRecordLocked()) return false;
    std::optional<PickedCard> card;
    if (pickStock) {
        card = pickStock();
    } else {
        stock::Tfrm_stokadi_arama picker(m_session, messages(), this);
        if (const std::optional<shell::PickedRow> row = picker.pick()) {
            card = PickedCard{};
            for (const char* c : {"STOKNO", "MALZEMEADI", "SATISFIYATI1", "ALISFIYATI1", "KDV", "PARABIRIMI"})
                card->insert(QString::fromLatin1(c), row->value(QString::fromLatin1(c)));
        }
    }
    if (!card) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("BILETKODU"), card->value(QStringLiteral("STOKNO")).toString().trimmed());
        r.set(QStringLiteral("BILETADI"), card->value(QStringLiteral("MALZEMEADI")).toString().trimmed());
        // An empty price counts as 0.
        r.set(QStringLiteral("FIYAT"), card->value(QStringLiteral("SATISFIYATI1")).toDouble());
        r.set(QStringLiteral("GELISFIYATI"), card->value(QStringLiteral("ALISFIYATI1")).toDouble());
        r.set(QStringLiteral("KDVORANI"), card->value(QStringLiteral("KDV")).toDouble());
    });
}

bool Tfrm_biletsatis::pickEarlierValue(const QString& column)
{
    if (isRecordLocked()) return false;
    const std::optional<QString> value =
        pickValue ? pickValue(column)
                  : shell::pickDistinctValue(m_session, messages(), this, QStringLiteral("BILETSATIS"), column);
    if (!value) return false;
    return edit([&](RecordValues& r) { r.set(column, *value); });
}

bool Tfrm_biletsatis::recompute()
{
    if (isRecordLocked()) return false;
    return edit([](RecordValues& r) { TicketBook::price(r); });
}

bool Tfrm_biletsatis::printTicket()
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!hasRecord()) return false;
    const qint64 key = dataset().asInteger(QStringLiteral("KAYITNO"));
    return outputs().printLayout(kLayout, book().one(key));
}

RecordOutcome Tfrm_biletsatis::saveRecord(bool isNew)
{
    const std::optional<RecordValues> ticket = m_boxes.read(messages());
    if (!ticket) return RecordOutcome::nothing();
    // The second press of "Değiştir" saves without asking.
    if (!savingByChange() && !messages().question(kSaveQuestion)) return RecordOutcome::nothing();
    return book().save(*ticket, isNew);
}

RecordOutcome Tfrm_biletsatis::removeRecord()
{
    return book().remove(dataset().asInteger(QStringLiteral("KAYITNO")));
}

bool Tfrm_biletsatis::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

void Tfrm_biletsatis::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_biletsatis::afterRemove(const RecordOutcome&)
{
    openList();
}

void Tfrm_biletsatis::afterCancel()
{
    rowChanged();
}

}  // namespace nor::realestate
