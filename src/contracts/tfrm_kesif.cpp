/*
 * Shows the survey list in a grid and the current survey on two tabbed pages, with commands for
 * editing, finding, numbering, printing and turning a survey into a contract. A list opened by
 * openList fills the dataset; a change of row runs rowChanged, which copies that row into m_row
 * and, through fill, into the editors. Values travel back by readControls, which takes m_row as
 * its base, so fill must stay the one place where m_row and the editors change together. The
 * record lock steers the rest: while it holds, the list can be moved and replaced; once it is
 * lifted, row changes are ignored and the pages accept input. SQL work and the rules for surveys
 * are left to SurveyBook, built anew for each use by book().
 */
#include "tfrm_kesif.h"

#include "requests/contractrequests.h"
#include "surveyreports.h"

#include "accountpicker.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "displayformat.h"
#include "messages.h"
#include "reportoutputs.h"
#include "requests/contractrequests.h"
#include "tfrm_farkliolan.h"
#include "tfrm_kesif_ara.h"
#include "tfrm_notlar.h"
#include "userpicker.h"
#include "windowcommand.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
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
using shell::Right;

namespace {

using Kind = RecordFields::Kind;
using Field = RecordFields::Field;

// One tab of the window. The title serves both as the tab's text and as the page's object name,
// and the fields are laid out from this list.
struct Page {
    const char* title;
    QList<Field> fields;
};

// Shared by the four device fields of the offer page, in the same '|' separated form as the other
// choice lists.
const char* const kYesNo = "Evet|Hayır";

// The order of the pages matters: the first one is built into the base window's panel and gets the
// picker row, and applyPageRights ties rights to the indexes 0 and 1. A further page would need
// its own line there.
const QList<Page>& surveyPages()
{
    static const QList<Page> pages = {
        {"Keşif Bilgiler",
         {{"KAYITNO", Kind::ReadOnly},
          {"MUTERINO", Kind::ReadOnly},
          {"MUSTERIADI"},
          {"TCKIMLIKNO"},
          {"TEL1"},
          {"TEL2"},
          {"TEL3"},
          {"CEPTEL"},
          {"MAHAHALLE"},
          {"CADDE"},
          {"SOKAK"},
          {"KAPINO"},
          {"DAIRENO"},
          {"ILCE"},
          {"IL"},
          {"KAYITTARIHI"},
          {"KAYDIALAN"},
          {"KAYITNOTU"},
          {"OZELKOD1"},
          {"GELISSEKLI", Kind::List, "REFERANS|REKLAM|ŞİRKET|TAVSİYE|ESKİ MÜŞTERİ|DİĞER"},
          {"REFERANS"},
          {"KESIFISTIYORMU", Kind::Flag},
          {"KESIFIYAPAN"},
          {"KESIFTARIHI"},
          {"KESIFEGIDILMI", Kind::Flag},
          {"KESIFEGIDILENTARIH"},
          {"KESFINOTLARI"},
          {"KESIFOZETI"},
          {"ARAMAYAPAN1"},
          {"ARAMATARIHI1"},
          {"ARAMAYAPAN2"},
          {"ARAMATARIHI2"},
          {"ARAMAYAPAN3"},
          {"ARAMATARIHI3"},
          {"TEKLIFHAZIRLANDIMI", Kind::Flag},
          {"TEKLIFNO", Kind::ReadOnly},
          {"TEKLIFTARIHI"},
          {"SOZLESMEYAPILDIMI", Kind::Flag},
          {"SOZLESMENO"},
          {"SOZLESMETARIHI"}}},
        {"Teklif Bilgileri",
         {{"TOPLAMBEDEL"},
          {"PESINAT"},
          {"SENETSAYISI"},
          {"SENETLER"},
          {"ISEBASLAMATARIHI"},
          {"TESISATNO"},
          {"KOMBI"},
          {"CIHAZMARKASI"},
          {"DVANA"},
          {"RVANA"},
          {"SAYACDURUMU", Kind::List, "İgdaş|Palgaz|İzmirgaz|Bursagaz|Samgaz|Firma"},
          {"TESISATTURU", Kind::List, "FOLYOLU|FOLYOSUZ|BAKIR"},
          {"SUTESISATISEKLI", Kind::List, "MEVCUT|ŞAP ALTI|ŞAP ÜSTÜ|KOLLEKTÖR BAĞ."},
          {"KALORIFERSEKLI", Kind::List, "MEVCUT|ŞAP ALTI|ŞAP ÜSTÜ"},
          {"DAIREICIOLCUSU"},
          {"GRUPSAYISI"},
          {"KOLON"},
          {"DAIREICIAGIZ"},
          {"ALARMCIHAZDURUMU", Kind::List, kYesNo},
          {"SELONOITVANADURUMU", Kind::List, kYesNo},
          {"REGULATORDURUMU", Kind::List, kYesNo},
          {"DEPREMSENSORU", Kind::List, kYesNo},
          {"DAIREICI", Kind::Flag},
          {"DAIREICISAYISI"},
          {"KATKALORIFERI", Kind::Flag},
          {"KATKALORIFERISAYISI"},
          {"KOMBIMONTAJ", Kind::Flag},
          {"KOMBIMONTAJSAYISI"},
          {"RADYATORMONTAJI", Kind::Flag},
          {"RADYATORMONTAJISAYISI"},
          {"TADILAT", Kind::Flag},
          {"SUTESISATI", Kind::Flag},
          {"PLASTIKTESISATDURUMU", Kind::Flag},
          {"SOBATESISATI", Kind::Flag},
          {"KOLONTESISATI", Kind::Flag},
          {"PROJECIZIMI", Kind::Flag},
          {"SATISISI", Kind::Flag},
          {"MONTAJ", Kind::Flag},
          {"SALON"},
          {"ODA1"},
          {"OTURMAODASI"},
          {"YATAKODASI"},
          {"COCUKODASI"},
          {"ODA2"},
          {"ODA3"},
          {"MUTFAK"},
          {"BANYO"},
          {"ANTRE"},
          {"HAVLUPAN"},
          {"TOPLAMRADYOTOR"},
          {"RADYATORMARKASI"}}},
    };
    return pages;
}

/// Fields whose double-click offers the values entered before.
const QStringList& distinctColumns()
{
    // A column listed here must also stand on one of the pages, since buildPages installs the
    // event filter while it walks through their fields. Flag fields need no entry: both buildPages
    // and eventFilter test for a flag first.
    static const QStringList columns = {QStringLiteral("MAHAHALLE"),
                                        QStringLiteral("CADDE"),
                                        QStringLiteral("SOKAK"),
                                        QStringLiteral("ILCE"),
                                        QStringLiteral("IL"),
                                        QStringLiteral("KAYDIALAN"),
                                        QStringLiteral("KAYITNOTU"),
                                        QStringLiteral("KESIFIYAPAN"),
                                        QStringLiteral("KESFINOTLARI"),
                                        QStringLiteral("KESIFOZETI"),
                                        QStringLiteral("KOMBI"),
                                        QStringLiteral("CIHAZMARKASI"),
                                        QStringLiteral("DVANA"),
                                        QStringLiteral("SAYACDURUMU"),
                                        QStringLiteral("TESISATTURU"),
                                        QStringLiteral("SUTESISATISEKLI"),
                                        QStringLiteral("KALORIFERSEKLI"),
                                        QStringLiteral("SENETLER"),
                                        QStringLiteral("RADYATORMARKASI"),
                                        QStringLiteral("RVANA"),
                                        QStringLiteral("OZELKOD1"),
                                        QStringLiteral("REFERANS"),
                                        QStringLiteral("GELISSEKLI"),
                                        QStringLiteral("ARAMAYAPAN1")};
    return columns;
}

/// The status lists: the button's caption, the menu's caption, the list.
struct StatusCommand {
    // Null for a list that is offered in the menu alone.
    const char* button;
    const char* menu;
    SurveyBook::Status status;
};

// The order here is the order of the buttons and of the menu entries. Buttons are numbered without
// the entry that has none, so ContractMissing, seventh in the table, becomes btn_durum5.
const QList<StatusCommand>& statusCommands()
{
    using S = SurveyBook::Status;
    static const QList<StatusCommand> commands = {
        {"Tümü", "Tüm Keşifler", S::All},
        {"Keşif Bekleyenler", "Keşife Gidilmeyenler", S::SurveyWaiting},
        {"Keşfe Gidilenler", "Keşfe Gidilenler", S::SurveyMade},
        {"Teklif Verilmeyenler", "Teklif Hazırlanmayanlar", S::OfferMissing},
        {"Teklif Verilenler", "Teklif Verilenler", S::OfferMade},
        {nullptr, "Teklif İçin Aranmayanlar", S::NotCalled},
        {"Sözleşme Yapmayanlar", "Sözleşme Yapılmayanlar", S::ContractMissing},
        {"Sözleşme Yapanlar", "Sözleşme Yapanlar", S::ContractMade},
    };
    return commands;
}

}  // namespace

// Static because the constructor passes the result to RecordWindow before this object's own
// members exist.
shell::ModuleWindowDefinition Tfrm_kesif::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("kesif");
    d.windowKey = QStringLiteral("kesif");
    d.caption = QStringLiteral("Keşif Bilgileri");
    return d;
}

// Pages come before commands because buildCommands looks up the SOZLESMENO editor that buildPages
// creates. The signals are connected last, when the buttons, menus and both pages that their
// handlers touch are in place.
Tfrm_kesif::Tfrm_kesif(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_fields(SurveyBook::records(), QStringLiteral("Keşif No"))
{
    setObjectName(QStringLiteral("Tfrm_kesif"));
    setDoneMessages(DoneMessages::StatusBar);
    resize(1260, 880);
    buildPages();
    buildCommands();
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) { followLock(locked); });
    // Adding the first tab already emits currentChanged. Connected any earlier, applyPageRights
    // would run while page 1 does not exist and dereference a null widget.
    connect(pages, &QTabWidget::currentChanged, this, [this] { applyPageRights(); });
    // Values are changed on the pages, under the record lock, and not in the grid cells.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Defined here because the unique_ptr member needs the complete ReportOutputs type to destroy it,
// and the header only declares that class.
Tfrm_kesif::~Tfrm_kesif() = default;

// Built per call, so the rights it carries are those in force at that moment. Keep no copy across
// a change of rights.
SurveyBook Tfrm_kesif::book() const
{
    return SurveyBook(m_session.db, m_session.ctx, rights());
}

// Puts a tab widget where the base window's panel stood and makes the panel its first page, so
// that base code holding the panel still points at a live widget. The fields of both pages are
// then built from surveyPages.
void Tfrm_kesif::buildPages()
{
    auto* windowLayout = qobject_cast<QVBoxLayout*>(layout());
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    windowLayout->replaceWidget(panel, pages);
    panel->setParent(pages);
    bool first = true;
    for (const Page& p : surveyPages()) {
        QWidget* page = first ? panel : new QWidget(pages);
        page->setObjectName(QString::fromUtf8(p.title));
        auto* pageLayout = new QVBoxLayout(page);
        QGridLayout* fieldGrid = m_fields.build(page, p.fields, 4);
        for (const Field& f : p.fields) {
            const QString key = QString::fromLatin1(f.column);
            // Null for plain line edits. The flag branch below uses it unchecked, so a Flag field
            // has to be built as an editable combo box.
            auto* b = qobject_cast<QComboBox*>(m_fields.editor(key));
            if (f.kind == Kind::Flag) {
                // In an editable combo box the inner line edit receives the focus and the
                // double-clicks, so the filter sits on it and not on the box.
                b->lineEdit()->installEventFilter(this);
                connect(b->lineEdit(), &QLineEdit::editingFinished, this, [this, key] { flagLeft(key); });
            } else if (distinctColumns().contains(key)) {
                (b ? static_cast<QObject*>(b->lineEdit()) : m_fields.editor(key))->installEventFilter(this);
            }
        }
        pageLayout->addLayout(fieldGrid);
        // These controls are made in the first pass alone; the connection of btn_cariara after the
        // loop depends on that pass having run.
        if (first) {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("Tutarları Cariye İşleme"), page));
            cmb_cariyeisle = new QComboBox(page);
            cmb_cariyeisle->setObjectName(QStringLiteral("cmb_cariyeisle"));
            // The first item added becomes the current one, so the box starts at E until newRecord
            // or the user sets it otherwise.
            cmb_cariyeisle->addItems({QStringLiteral("E"), QStringLiteral("H")});
            row->addWidget(cmb_cariyeisle);
            btn_cariara = new QPushButton(QStringLiteral("Carı Kart Arama"), page);
            btn_cariara->setObjectName(QStringLiteral("btn_cariara"));
            btn_cariara->setAutoDefault(false);
            row->addWidget(btn_cariara);
            for (const auto& [name, column] :
                 {std::pair{"btn_kaydialanara", "KAYDIALAN"}, std::pair{"btn_kesifegidenara", "KESIFIYAPAN"}}) {
                auto* b = new QPushButton(m_fields.caption(QString::fromLatin1(column)) + QStringLiteral(" ..."), page);
                b->setObjectName(QString::fromLatin1(name));
                b->setAutoDefault(false);
                row->addWidget(b);
                // The column is copied into the lambda as a QString, because the loop variable is
                // gone by the time the button is clicked.
                connect(b, &QPushButton::clicked, this, [this, c = QString::fromLatin1(column)] { pickUserInto(c); });
            }
            row->addStretch(1);
            pageLayout->addLayout(row);
        }
        first = false;
        pageLayout->addStretch(1);
        pages->addTab(page, QString::fromUtf8(p.title));
    }
    connect(btn_cariara, &QPushButton::clicked, this, [this] { CariAraClick(); });
    // Caps the list so that the remaining height goes to the pages.
    grid->setMaximumHeight(220);
}

// Creates the command bar, the row of status buttons and the menus. It relies on the window layout
// being a QVBoxLayout and on the base window having already made Diger1 and Arama1.
void Tfrm_kesif::buildCommands()
{
    auto* bar = new shell::CommandBar(this);
    // Stores the new button in its member and returns it, so that creating and connecting fit into
    // one expression.
    const auto button = [&](QPushButton*& b, const char* name, const QString& text) {
        return b = bar->add(name, text);
    };
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet")), &QPushButton::clicked, this,
            [this] { btn_kaydetClick(); });
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni")), &QPushButton::clicked, this,
            [this] { btn_yeniClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal")), &QPushButton::clicked, this,
            [this] { btn_iptalClick(); });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Değiştir")), &QPushButton::clicked, this,
            [this] { btn_degistirClick(); });
    connect(button(btn_ilk, "btn_ilk", QStringLiteral("İlk")), &QPushButton::clicked, this, [this] { move(0); });
    connect(button(btn_geri, "btn_geri", QStringLiteral("Geri")), &QPushButton::clicked, this, [this] { move(1); });
    connect(button(btn_ileri, "btn_ileri", QStringLiteral("İleri")), &QPushButton::clicked, this, [this] { move(2); });
    connect(button(btn_son, "btn_son", QStringLiteral("Son")), &QPushButton::clicked, this, [this] { move(3); });
    connect(button(btn_bul, "btn_bul", QStringLiteral("Keşif Bul")), &QPushButton::clicked, this,
            [this] { KesifBul1Click(); });
    // Goes through the menu action, so the button and the menu entry share one path, and a
    // disabled action makes the button do nothing.
    connect(button(btn_notlar, "btn_notlar", QStringLiteral("Acıklama-Notlar")), &QPushButton::clicked, this,
            [this] { Notlar1->trigger(); });
    connect(button(btn_gorusmeler, "btn_gorusmeler", QStringLiteral("Görüşmeler")), &QPushButton::clicked, this,
            [this] { GorusmelerClick(); });
    connect(button(btn_sozlesmeyap, "btn_sozlesmeyap", QStringLiteral("Sözleşme Yap")), &QPushButton::clicked, this,
            [this] { SozlesmeYapClick(); });
    btn_kesif = bar->add("btn_kesif", QStringLiteral("Keşif"));
    btn_teklif = bar->add("btn_teklif", QStringLiteral("Teklif"));
    btn_kriterhesabi = bar->add("btn_kriterhesabi", QStringLiteral("Kriter Hesabı"));
    linkWindow(btn_kriterhesabi, shell::MaterialListRequest::kWindowClass);
    connect(btn_kriterhesabi, &QPushButton::clicked, this, [this] { KriterHesabiClick(); });
    cmb_hizlimenu = addQuickMenuBox(bar);
    bar->addControl(cmb_hizlimenu);
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat")), &QPushButton::clicked, this, [this] { close(); });
    // The command bar goes to position 0 and the status row later to position 1, which leaves both
    // above the existing contents in that order.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);

    // The status lists: a row of buttons and the menu "Hazır Raporlar".
    auto* statusRow = new shell::CommandBar(this);
    HazirRaporlar1 = new QMenu(QStringLiteral("Hazır Raporlar"), this);
    HazirRaporlar1->setObjectName(QStringLiteral("HazirRaporlar1"));
    menuBar->insertMenu(Diger1->menuAction(), HazirRaporlar1);
    // Counts the buttons made, not the table entries.
    int n = 0;
    for (const StatusCommand& c : statusCommands()) {
        const SurveyBook::Status status = c.status;
        if (c.button) {
            QPushButton* b = statusRow->add(QStringLiteral("btn_durum%1").arg(n++).toLatin1().constData(),
                                            QString::fromUtf8(c.button));
            statusButtons << b;
            connect(b, &QPushButton::clicked, this, [this, status] { showStatus(status); });
        }
        QAction* a = HazirRaporlar1->addAction(QString::fromUtf8(c.menu));
        connect(a, &QAction::triggered, this, [this, status] { showStatus(status); });
    }
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, statusRow);

    Arama1->setText(QStringLiteral("Keşif Bul"));
    takeCommand(Arama1, [this] { KesifBul1Click(); });
    // The same action under a second name: enabling or disabling Arama1 in followLock therefore
    // also applies to KesifBul1.
    KesifBul1 = Arama1;
    auto* islemler = new QMenu(QStringLiteral("İşlemler"), this);
    // Menus are inserted in front of "Hazır Raporlar", so the later one lands nearer to it. The
    // bar ends up as İşlemler, Raporlar, Hazır Raporlar and then the Diger1 menu.
    menuBar->insertMenu(HazirRaporlar1->menuAction(), islemler);
    SonrakiKod1 =
        shell::addWindowCommand(this, islemler, QStringLiteral("Kullanılan Cari Koda Göre Bir Sonraki Kodu Ver"),
                                QKeySequence(Qt::CTRL | Qt::Key_A), [this] { SonrakiKod1Click(); });
    // The number box's command (the next code is counted from it): Ctrl+A in another box selects its text.
    if (QWidget* number = m_fields.editor(QStringLiteral("SOZLESMENO"))) shell::ownCommand(number, SonrakiKod1);
    auto* reports = new QMenu(QStringLiteral("Raporlar"), this);
    reports->setObjectName(QStringLiteral("Raporlar1"));
    menuBar->insertMenu(HazirRaporlar1->menuAction(), reports);
    buildPrints(reports);
    KesifRaporlari1 = shell::addWindowCommand(this, HazirRaporlar1, QStringLiteral("Keşif Raporları"), {},
                                              [this] { openWindow(shell::SurveyReportRequest{}); });
    linkWindow(KesifRaporlari1, shell::SurveyReportRequest::kWindowClass);
}

// Works on m_row, so it passes on what the pages were last filled with. Without a listed survey or
// a positive key nothing is opened.
bool Tfrm_kesif::KriterHesabiClick()
{
    if (!hasRecord() || m_row.key <= 0) return false;
    shell::MaterialListRequest r;
    r.number = QString::number(m_row.key);
    const QDateTime day = m_row.values.value(QStringLiteral("KAYITTARIHI")).toDateTime();
    // A missing or unreadable date is passed as an empty string instead of a formatted invalid
    // date.
    r.date = day.isValid() ? displayformat::formatDate(day.date()) : QString();
    r.account = m_row.text(QStringLiteral("MUTERINO")).trimmed();
    // The code was trimmed first, so one made of blanks counts as missing: survey 152 with the
    // code "  " is passed with the account "152".
    if (r.account.isEmpty()) r.account = r.number;
    r.title = m_row.text(QStringLiteral("MUSTERIADI"));
    r.specialCode = m_row.text(QStringLiteral("OZELKOD1"));
    return openWindow(r);
}

void Tfrm_kesif::loadData()
{
    m_fields.formatList(dataset());
    setWindowState(windowState() | Qt::WindowMaximized);
    openList();
}

// Refused while a record is open, because reopening the dataset would pull the edited row away.
// The status is remembered, so the reopening after a save or a conversion shows the same list.
// True means that the request was accepted, even if openList had to report a database error.
bool Tfrm_kesif::showStatus(SurveyBook::Status status)
{
    if (!isRecordLocked()) return false;
    m_status = status;
    openList();
    return true;
}

// Runs the query of the current status list and refills the pages. A key above 0 asks to return to
// that survey; the default 0 leaves the position to the dataset. A DbError is shown here and not
// passed on to the caller.
void Tfrm_kesif::openList(qint64 key)
{
    try {
        book().list(m_status).openIn(dataset());
        // Loads the whole result at once, so that the count in the status bar covers the full
        // list.
        dataset().fetchAll();
        if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
            model->setCaption(QStringLiteral("KAYITNO"), m_fields.caption(QStringLiteral("KAYITNO")));
            for (const columns::TableColumn& c : SurveyBook::records().columns()) model->setCaption(c.name, c.caption);
            // Columns the window needs in the result but not on screen. The index check skips a
            // name that the result does not contain.
            for (const char* hidden : {"SIRKETKODU", "SOZLESMEKAYITNO"})
                if (const int i = dataset().fieldIndex(QString::fromLatin1(hidden)); i >= 0)
                    grid->setColumnHidden(i, true);
        }
        // The result is deliberately not needed: after a change the survey may no longer belong to
        // the shown status list, and then the position stays where it was.
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        statusBar->showMessage(QStringLiteral("Kayıt Sayısı: ") + QString::number(dataset().rowCount()));
        // Called directly because the pages must also follow when no currentRowChanged arrives,
        // for example when the row number is the same as before or the list is empty.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_kesif::rowChanged()
{
    // While a record is open the editors hold typed values, and refilling them from the dataset
    // would lose those.
    if (!isRecordLocked()) return;
    m_flagsOnEntry.clear();
    // Stays untouched when the list is empty, so filling with it clears the previous survey from
    // the pages.
    RecordValues r;
    if (hasRecord()) {
        r = SurveyBook::records().fromDataset(dataset());
        // Set on its own because the commands and the save identify the survey by m_row.key and
        // not by an editor.
        r.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    }
    fill(r);
}

// Replaces m_row as well as the editors. After a picker or a flag stamp m_row therefore holds
// unsaved values; the stored ones come back through rowChanged.
void Tfrm_kesif::fill(const RecordValues& row)
{
    m_row = row;
    m_fields.fill(row);
}

RecordValues Tfrm_kesif::readControls(QStringList* problems) const
{
    return m_fields.read(m_row, problems);
}

// Commands that move through, replace or leave the list work only under the lock, whereas the
// pages work only without it.
void Tfrm_kesif::followLock(bool locked)
{
    for (QPushButton* b : {btn_ilk, btn_geri, btn_ileri, btn_son, btn_yeni, btn_bul, btn_sozlesmeyap})
        b->setEnabled(locked);
    for (QPushButton* b : statusButtons) b->setEnabled(locked);
    // Also puts "Keşif Raporları" out of reach while a record is open, since that entry lives in
    // this menu.
    HazirRaporlar1->setEnabled(locked);
    Arama1->setEnabled(locked);
    grid->setEnabled(locked);
    // Opening a record starts on the first page, where the customer fields are.
    if (!locked) pages->setCurrentIndex(0);
    // Needed even after setCurrentIndex, which emits no signal when page 0 is already showing.
    applyPageRights();
}

// A page accepts input when the record is open and the user holds that page's right. Someone with
// OZELYETKI2 alone can edit the offer but not the survey data. Runs on every lock change and tab
// change.
void Tfrm_kesif::applyPageRights()
{
    const bool locked = isRecordLocked();
    pages->widget(0)->setEnabled(!locked && rights().has(Right::OZELYETKI1));
    pages->widget(1)->setEnabled(!locked && rights().has(Right::OZELYETKI2));
}

// Asks isOpen first, so a dataset that was not opened is not asked for its rows.
bool Tfrm_kesif::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

bool Tfrm_kesif::mayRun(Command command)
{
    // New and save are open to every user of the window; change asks its right.
    if (command == Command::New || command == Command::Save) return true;
    return RecordWindow::mayRun(command);
}

// Takes the next key before touching the pages; if that fails, the error is reported and the shown
// survey stays as it is.
RecordOutcome Tfrm_kesif::newRecord()
{
    qint64 key = 0;
    if (!runReportingErrors(messages(), [&] { key = book().nextKey(); })) return RecordOutcome::nothing();
    pages->setCurrentIndex(0);
    // Without this, a flag value noted in the previous survey would count as the old value of the
    // new one.
    m_flagsOnEntry.clear();
    fill(book().newSurvey(key));
    cmb_cariyeisle->setCurrentText(QStringLiteral("H"));
    if (QWidget* w = m_fields.editor(QStringLiteral("MUSTERIADI"))) w->setFocus();
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_kesif::saveRecord(bool isNew)
{
    // A save that belongs to a change is not asked about here; otherwise declining the question
    // ends the save with nothing written.
    if (!savingByChange() && !messages().question(SurveyBook::kSaveQuestion)) return RecordOutcome::nothing();
    QStringList problems;
    const RecordValues row = readControls(&problems);
    // Unreadable values are collected from all fields and reported together, one per line, before
    // SurveyBook sees the row.
    if (!problems.isEmpty()) return RecordOutcome::refused(problems.join(QLatin1Char('\n')));
    return book().save(row, isNew);
}

RecordOutcome Tfrm_kesif::removeRecord()
{
    // Surveys are not deleted from this window.
    return RecordOutcome::nothing();
}

// Reopening the list brings the stored values and a new survey into the grid, then moves to the
// saved key.
void Tfrm_kesif::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_kesif::afterChangeStarted()
{
    // Flags may have been noted while the record was still locked. With the notes gone, flagLeft
    // falls back on m_row, the values the change starts from.
    m_flagsOnEntry.clear();
}

void Tfrm_kesif::afterCancel()
{
    // Fills the pages from the dataset again and so drops what was typed. It takes effect only if
    // the record is already locked again, as rowChanged returns early otherwise.
    rowChanged();
}

std::optional<shell::NotesTarget> Tfrm_kesif::notesTarget()
{
    // Requires the lock, so notes are attached to a listed survey and not to one being entered.
    if (!hasRecord() || !isRecordLocked() || m_row.key <= 0) return std::nullopt;
    // This kind differs from kConversationKind only in its capital K; comparing kinds without
    // regard to case would mix notes and conversations.
    return shell::NotesTarget{m_row.key, QStringLiteral("Keşif"), m_row.text(QStringLiteral("MUTERINO")),
                              m_row.text(QStringLiteral("MUSTERIADI"))};
}

bool Tfrm_kesif::GorusmelerClick()
{
    if (!hasRecord() || m_row.key <= 0) return false;
    return shell::Tfrm_notlar::openForRecord(m_session, messages(), rights(),
                                             shell::NotesTarget{m_row.key, kConversationKind, {}, {}}, this, opener());
}

void Tfrm_kesif::move(int where)
{
    moveInList(where);
}

// Common path for values chosen in a picker. The record must be open or be opened first; if that
// is refused, nothing changes. The editors are read afterwards, so values already typed survive
// and `take` replaces just its own columns.
bool Tfrm_kesif::takePicked(const std::function<void(RecordValues&)>& take)
{
    if (!openForPickedValue()) return false;
    RecordValues r = readControls();
    take(r);
    fill(r);
    return true;
}

// Swaps E and H; an empty or different text is left alone and gives false, as does a locked record
// or a column without a combo box.
bool Tfrm_kesif::toggleFlag(const QString& column)
{
    if (isRecordLocked()) return false;
    auto* b = qobject_cast<QComboBox*>(m_fields.editor(column));
    if (!b) return false;
    const QString now = b->currentText().trimmed();
    if (now == QLatin1String("E"))
        b->setCurrentText(QStringLiteral("H"));
    else if (now == QLatin1String("H"))
        b->setCurrentText(QStringLiteral("E"));
    else
        return false;
    // Setting the text from code emits no editingFinished, so the date stamp has to be requested
    // here.
    flagLeft(column);
    return true;
}

void Tfrm_kesif::flagLeft(const QString& column)
{
    if (isRecordLocked()) return;
    RecordValues r = readControls();
    // The value noted on entering the field, or the one in m_row if none was noted.
    const QString before = m_flagsOnEntry.value(column, m_row.text(column));
    SurveyBook::stampFlag(r, column, before, QDate::currentDate());
    // The new value becomes the next comparison base. A flag entered as H and changed to E is
    // compared as H to E once; if editingFinished fires again, it is compared as E to E and is no
    // longer a change.
    m_flagsOnEntry.insert(column, r.text(column));
    fill(r);
}

// Copies an account card into the customer fields. The card comes from pickCard when set,
// otherwise from the account picker, and both deliver it under the same column names, so the
// copying below is shared.
bool Tfrm_kesif::CariAraClick()
{
    std::optional<QHash<QString, QString>> card;
    if (pickCard) {
        card = pickCard();
    } else if (const auto chosen = accounts::pickAccount(m_session, messages(), this, {})) {
        QHash<QString, QString> c{{QStringLiteral("CARIKOD"), chosen->carikod},
                                  {QStringLiteral("FIRMA_ADI"), chosen->firmaAdi}};
        for (const char* column : {"TEL1", "TEL2", "CEP_TEL", "IL", "ILCE"})
            c.insert(QString::fromLatin1(column), chosen->row.text(QString::fromLatin1(column)));
        card = c;
    }
    if (!card) return false;
    // The seven fields are overwritten even where the card has nothing: a name missing from the
    // hash reads as an empty string. The mobile number changes its name on the way, from CEP_TEL
    // to CEPTEL.
    return takePicked([&](RecordValues& r) {
        r.set(QStringLiteral("MUTERINO"), card->value(QStringLiteral("CARIKOD")));
        r.set(QStringLiteral("MUSTERIADI"), card->value(QStringLiteral("FIRMA_ADI")));
        r.set(QStringLiteral("TEL1"), card->value(QStringLiteral("TEL1")));
        r.set(QStringLiteral("TEL2"), card->value(QStringLiteral("TEL2")));
        r.set(QStringLiteral("CEPTEL"), card->value(QStringLiteral("CEP_TEL")));
        r.set(QStringLiteral("IL"), card->value(QStringLiteral("IL")));
        r.set(QStringLiteral("ILCE"), card->value(QStringLiteral("ILCE")));
    });
}

bool Tfrm_kesif::pickUserInto(const QString& column)
{
    std::optional<QString> name;
    if (pickUserName) {
        name = pickUserName();
    } else if (const auto user = personnel::pickUser(m_session, messages(), this)) {
        name = user->fullName();
    }
    if (!name) return false;
    // Keeps the first 20 characters, so a full name of 24 loses its last four.
    return takePicked([&](RecordValues& r) { r.set(column, name->left(20)); });
}

bool Tfrm_kesif::KaydiAlanAraClick()
{
    return pickUserInto(QStringLiteral("KAYDIALAN"));
}

bool Tfrm_kesif::KesifeGidenAraClick()
{
    return pickUserInto(QStringLiteral("KESIFIYAPAN"));
}

bool Tfrm_kesif::KesifBul1Click()
{
    if (!isRecordLocked()) return false;
    const std::optional<qint64> key = pickSurveyKey ? pickSurveyKey() : pickSurvey(m_session, messages(), this);
    if (!key) return false;
    // Searches the list on screen without changing the status filter, so a survey outside that
    // list gives false and the position stays.
    return dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key));
}

// Works in up to two steps. Without a customer code, the next code is counted from the contract
// number and written to both fields; then the user is asked whether to count once more. With a
// customer code present, only the second step applies. Declining the question returns true and
// keeps what the first step wrote.
bool Tfrm_kesif::SonrakiKod1Click()
{
    if (isRecordLocked()) return false;
    RecordValues r = readControls();
    QString number = r.text(QStringLiteral("SOZLESMENO")).trimmed();
    if (r.text(QStringLiteral("MUTERINO")).trimmed().isEmpty()) {
        if (number.isEmpty()) return false;
        QString code;
        if (!runReportingErrors(messages(), [&] { code = book().nextCustomerCode(number); })) return false;
        r.set(QStringLiteral("MUTERINO"), code);
        r.set(QStringLiteral("SOZLESMENO"), code);
        // The second count starts from the code just given. If 100 led to 101, agreeing to the
        // question asks for the code after 101, not after 100.
        number = code;
        // Shown before the question, so the user decides with the new code in view; it also
        // remains if the second count fails.
        fill(r);
    }
    if (!messages().question(SurveyBook::kNewCodeQuestion)) return true;
    QString code;
    if (!runReportingErrors(messages(), [&] { code = book().nextCustomerCode(number); })) return false;
    r.set(QStringLiteral("MUTERINO"), code);
    r.set(QStringLiteral("SOZLESMENO"), code);
    fill(r);
    return true;
}

// Converts the listed survey, which therefore must not be open for editing. Checks come first,
// then the account code if the survey has no customer, and the conversion itself last, so
// cancelling or a refused code ends the command before convert is called.
bool Tfrm_kesif::SozlesmeYapClick()
{
    if (!isRecordLocked() || !hasRecord() || m_row.key <= 0) return false;
    if (!messages().question(SurveyBook::kConvertQuestion)) return false;
    SurveyBook surveys = book();
    const RecordOutcome checked = surveys.checkConversion(m_row);
    if (!checked.done()) return report(checked);
    // Stays empty when the survey already has a customer code; convert receives it in that state,
    // and the message about a new card is then skipped.
    QString code;
    if (m_row.text(QStringLiteral("MUTERINO")).trimmed().isEmpty()) {
        messages().information(SurveyBook::kNeedsCard);
        if (!messages().question(SurveyBook::kAskCard)) return false;
        std::optional<QString> typed;
        if (askCode) {
            typed = askCode(SurveyBook::kCodeTitle, QStringLiteral("1"));
        } else {
            bool ok = false;
            const QString text = QInputDialog::getText(this, SurveyBook::kCodeTitle, QStringLiteral("Carı Kod"),
                                                       QLineEdit::Normal, QStringLiteral("1"), &ok);
            if (ok) typed = text;
        }
        // A cancelled box makes no card.
        if (!typed) return false;
        code = typed->trimmed();
        if (code.isEmpty()) {
            messages().warning(SurveyBook::kNoCode);
            return false;
        }
        // A new card needs a code of its own, so one already in use ends the command.
        if (surveys.cardExists(code)) {
            messages().warning(SurveyBook::kCodeUsed);
            return false;
        }
    }
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] {
            // The E/H choice is taken from the box as it stands, since it is not part of the
            // survey row.
            outcome = surveys.convert(m_row.key, cmb_cariyeisle->currentText() == QLatin1String("E"), code);
        }))
        return false;
    if (!outcome.done()) return report(outcome);
    if (!code.isEmpty()) messages().information(SurveyBook::kCardMade);
    messages().information(outcome.message);
    openList(m_row.key);
    return true;
}

// Serves the focus and double-click events of the field editors. It finds the column by comparing
// the watched object with the editors and, for combo boxes, with their inner line edits.
bool Tfrm_kesif::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonDblClick) {
        for (auto it = m_fields.editors().cbegin(); it != m_fields.editors().cend(); ++it) {
            auto* b = qobject_cast<QComboBox*>(it.value());
            const bool hit = watched == it.value() || (b && watched == b->lineEdit());
            if (!hit) continue;
            const QString column = it.key();
            const bool flag = SurveyBook::flagColumns().contains(column);
            if (event->type() == QEvent::FocusIn) {
                // Noted before any typing or toggling. On a double-click that brings the focus, H
                // is noted first and then toggled to E, so flagLeft sees a real change.
                if (flag && b) m_flagsOnEntry.insert(column, b->currentText().trimmed());
                // Leaves the loop without consuming the event, because the editor still has to
                // receive its focus.
                break;
            }
            if (flag) {
                toggleFlag(column);
                // Consumed even when toggleFlag refused, which keeps the line edit from selecting
                // the word.
                return true;
            }
            if (distinctColumns().contains(column) && !isRecordLocked()) {
                const std::optional<QString> value =
                    shell::pickDistinctValue(m_session, messages(), this, QStringLiteral("KESIFBILGILERI"), column);
                // A cancelled list changes nothing, but the double-click still counts as handled.
                if (value) takePicked([&](RecordValues& r) { r.set(column, *value); });
                return true;
            }
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

}  // namespace nor::contracts
