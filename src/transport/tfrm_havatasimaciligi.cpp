/*
 * Runs the window for air freight jobs: two upper pages hold the boxes of one job, and three tabs
 * below hold the job list, its packing lines and its expenses. The record lock of the frame steers
 * both halves. While it is closed, a move in the list refills the boxes and rereads lines and
 * expenses for the current key; while it is open, the upper pages take entry and the two detail
 * tabs are shut. The expenses have a second lock of their own, m_expenseOpen. Values travel as
 * RecordValues from the boxes to the book, line, expense and invoicing classes, and come back by
 * reopening the datasets or refilling the boxes. The constructor builds the widgets; loadData does
 * the first reading.
 */
#include "tfrm_havatasimaciligi.h"

#include "accountpicker.h"
#include "airjobexpenses.h"
#include "airjobinvoicing.h"
#include "airjobpicker.h"
#include "attachmentsservice.h"
#include "captionfiles.h"
#include "cargoprints.h"
#include "commandbar.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"

#include "invoicepostingerror.h"
#include "invoicerepository.h"
#include "ledgerpostingerror.h"
#include "menuparameters.h"
#include "messages.h"
#include "packinglines.h"
#include "placelists.h"
#include "programfiles.h"
#include "requests/accountrequests.h"
#include "requests/invoicerequests.h"
#include "requests/transportrequests.h"
#include "scrollpage.h"
#include "tfrm_farkliolan.h"
#include "tfrm_kurara.h"
#include "tfrm_nakliye.h"
#include "windowcommand.h"

#include <QComboBox>
#include <QDir>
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
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace nor::transport {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

// Shown when a detail tab or a new expense is asked for while the job itself is still open for
// entry; lines and expenses hang on the key of a saved job.
const QString Tfrm_havatasimaciligi::kSaveJobFirst = QStringLiteral("Öncelikle Genel Bilgileri Kaydedin");

namespace {

// The title applyLanguage sets first; it stays unless a language file with at least one line
// replaces it.
const QString kCaption = QStringLiteral(".:: Hava Taşımacılığı ::.");
const QString kSaveFirst = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.");
// Serves two locks: the frame gets it through windowDefinition for the job, and btn_mkaydetClick
// shows it when the expense panel is not open.
const QString kLockedSave = QStringLiteral(" UYARI KAYIT KİLİTLİ YENİ YADA DEĞİŞTİR TUŞUNA BASINIZ");
// This text and the next are the two states of lbl_kontrol, switched by lockExpenses; they speak
// of the expense panel's lock, not of the job's.
const QString kLockedAirCargo = QStringLiteral("KAYIT KİLİTLİ");
const QString kOpenAirCargo = QStringLiteral("KAYIT DÜZENLE");

/// A label of the window: its object name, the column it names and its caption.
struct LabelDef {
    // Also the key under which the label is kept in m_labels, so a change here cuts the label off
    // from its line in the language file.
    const char* name;
    // May be empty, as for the second-language box, which stores nothing; such an entry matches no
    // field and just holds its place in the file's order.
    const char* column;
    // UTF-8 text, so it is turned into a QString with fromUtf8; fromLatin1, used for the other two
    // members, would garble the Turkish letters.
    const char* caption;
};

/// The job's labels in the order of the language file's lines 1 to 58.
const LabelDef kJobLabels[] = {{"lbl_pozisyonno", "POZISYONNO", "Poz. No"},
                               {"lbl_yuklemetarihi", "YUKLEMETARIHI", "Tarih"},
                               {"lbl_yuklemeulke", "YUKLEMEULKE", "Ülke"},
                               {"lbl_yuklemesehir", "YUKLEMESEHIR", "Şehir"},
                               {"lbl_bosaltmatarihi", "BOSALTMATARIHI", "Tarih"},
                               {"lbl_bosaltmaulke", "BOSALTMAULKE", "Ülke"},
                               {"lbl_bosaltmasehir", "BOSALTMASEHIR", "Şehir"},
                               {"lbl_isintarihi", "ISTARIHI", "İs Tar."},
                               {"lbl_faturano", "FATURANO", "F. No"},
                               {"lbl_faturatarihi", "FATURATARIHI", "F. Tar."},
                               {"lbl_mustericarikod", "MUSTERICARIKOD", "Carikod"},
                               {"lbl_musteriunvan", "MUSTERICARIUNVAN", "Unvan"},
                               {"lbl_musteriadres", "MUSTERIADRES", "Adres"},
                               {"lbl_musterivdairesi", "MUSTERIVDAIRESI", "VDairesi"},
                               {"lbl_musterivno", "MUSTERIVNO", "VNo"},
                               {"lbl_tutar", "TUTAR", "Tutar"},
                               {"lbl_ucretyatirimtalebi", "PARAYATIRIMTALEBI", "Ücret Yatırım Talebi"},
                               {"lbl_faturasikesildimi", "FATKESILDIMI", "Fat. Kesildimi"},
                               {"lbl_musteritel", "MUSTERITEL", "Tel"},
                               {"lbl_musterifax", "MUSTERIFAX", "Fax"},
                               {"lbl_mustericep", "MUSTERICEPNO", "Cep"},
                               {"lbl_musteriemail", "MUSTERIEMAIL", "Email"},
                               {"lbl_konumu", "KONUMU", "Konumu"},
                               {"lbl_malincinsi", "MALINCINSI", "Malın Cinsi"},
                               {"lbl_konsimento", "KONSIMENTO", "Konşimento"},
                               {"lbl_tasiyicicarikod", "TASIYICIKODU", "Carikod"},
                               {"lbl_tasiyicicariunvan", "TASIYICICARIUNVAN", "Unvan"},
                               {"lbl_tasiyiciadres", "TASIYICIVARIADRES", "Adres"},
                               {"lbl_tasiyicivdairesi", "TASIYICIVDAIRESI", "VDairesi"},
                               {"lbl_tasiyicivno", "TASIYICIVNO", "VNo"},
                               {"lbl_alicicarikod", "ALICICARIKOD", "Carikod"},
                               {"lbl_alicicariunvan", "ALICICARIUNVAN", "Unvan"},
                               {"lbl_aliciadres", "ALICIADRES", "Adres"},
                               {"lbl_navlunbedeli", "NAVLUNBEDELI", "Navlun Bedeli"},
                               {"lbl_konsimentobedeli", "KONSIMENTOBEDELI", "Konsimento Bedeli"},
                               {"lbl_kdv", "KDVORANI", "Kdv"},
                               {"lbl_komisyon", "KOMISYONORANI", "Komisyon"},
                               {"lbl_komiisyonparabirimi", "KOMISYONPARABIRIMI", "Komisyon PB"},
                               {"lbl_musterich", "MUSTERICH", "Mus CH"},
                               {"lbl_sonuc", "SONUC", "Sonuç"},
                               {"lbl_havayolucarikod", "HAVAYOLUCARIKOD", "Cari Kod"},
                               {"lbl_havayolucariunvan", "HAVAYOLUCARIUNVAN", "Ünvan"},
                               {"lbl_havayoluadres", "HAVAYOLUCARIADRES", "Adres"},
                               {"lbl_havayoluvdairesi", "HAVAYOLUVDAIRESI", "Vdairesi"},
                               {"lbl_havayoluvno", "HAVAYOLUVNO", "V.No"},
                               {"lbl_ucusseferno", "UCUSSEFERNO", "U. Sef. No"},
                               {"lbl_agirlik", "AGIRLIK", "Ağırlık"},
                               {"lbl_kapagirligi", "KAPAGIRLIGI", "Kap Ağırlığı"},
                               {"lbl_kaphacmi", "KAPHACMI", "Kap Hacmi"},
                               {"lbl_kapkg", "KAPKG", "Kap Kg"},
                               {"lbl_kapm3", "KAPMETREKUP", "Kap M3"},
                               {"lbl_kapolcu", "KAPOLCU", "Kap Ölçü"},
                               {"lbl_nettoplam", "PACKNETTOPLAM", "Net Toplam"},
                               {"lbl_kaptoplam", "PACKKAPTOPLAM", "Kap Toplam"},
                               {"lbl_kolitoplam", "PACKKOLITOPLAM", "Koli Toplam"},
                               {"lbl_miktartoplam", "PACKMIKTARTOPLAM", "Miktar Toplam"},
                               {"lbl_buruttoplam", "PACKBRUTTOPLAM", "Bürüt Toplam"},
                               {"lbl_hacimtoplam", "PACKHACIMTOPLAM", "Hacim Toplam"}};

/// The expense panel's labels, lines 59 to 70 (line 62 is the second-language box).
const LabelDef kExpenseLabels[] = {{"lbl_masrafislemtarihi", "ISLEMTARIHI", "İşlem Tarihi"},
                                   {"lbl_masrafturu", "MASRAFTURU", "Masraf Turu"},
                                   {"lbl_masrafaciklama", "MASRAFACIKLAMA", "Masraf Açıklama"},
                                   {"lbl_masrafdil2", "", "Masraf Dil 2"},
                                   {"lbl_masraftutari", "MASRAFTUTARI", "Masraf Tutarı"},
                                   {"lbl_masrafodemeturu", "ODEMETURU", "Ödeme Türü"},
                                   {"lbl_masrafcarikod", "CARIKOD", "Carikod"},
                                   {"lbl_masrafcariunvan", "CARIUNVAN", "Unvan"},
                                   {"lbl_masrafpozisyonno", "POZISYONNO", "Pozisyon No"},
                                   {"lbl_masrafchisle", "CHISLENSINMI", "Ch İşle"},
                                   {"lbl_masraffaturavarmi", "FATVARMI", "Fatura Varmı"},
                                   {"lbl_masrafkilit", "KILIT", "Kilit"}};

/// The grid's headings of the job list, in order.
const char* const kListColumns[] = {"POZISYONNO",     "TASIMASEKLI",       "KONUMU",        "MUSTERICARIUNVAN",
                                    "ALICICARIUNVAN", "TASIYICICARIUNVAN", "YUKLEMEULKE",   "YUKLEMESEHIR",
                                    "BOSALTMAULKE",   "BOSALTMASEHIR",     "YUKLEMETARIHI", "MALINCINSI",
                                    "NAVLUNBEDELI",   "NAVLUNPARABIRIMI",  "FATKESILDIMI",  "SONUC",
                                    "TESLIMSEKLI"};

// The fields that btn_komisyonbulClick takes over from the calculated job. storeOwnFields stores
// and shows just these, so a field that findCommission starts to change must be added here to
// reach the boxes.
const QStringList kCommissionFields = {QStringLiteral("MASRAFTUTARI"), QStringLiteral("MASRAFORANI"),
                                       QStringLiteral("KOMISYONORANI"), QStringLiteral("KOMISYONTUTARI")};
// The same kind of list for btn_agirliklarialClick: the six package totals taken over after
// takeWeights.
const QStringList kWeightFields = {QStringLiteral("PACKNETTOPLAM"),  QStringLiteral("PACKMIKTARTOPLAM"),
                                   QStringLiteral("PACKKOLITOPLAM"), QStringLiteral("PACKHACIMTOPLAM"),
                                   QStringLiteral("PACKBRUTTOPLAM"), QStringLiteral("PACKKAPTOPLAM")};

// Tells a money or rate column by its name alone: KDVTUTARI, NAVLUNBEDELI and USDKURU match,
// KDVORANI does not. TUTARPARABIRIMI matches as well because it contains TUTAR, which is why the
// display formats in the constructor also ask for the type Number.
bool isAmount(const QString& column)
{
    return column.contains(QLatin1String("TUTAR")) || column.contains(QLatin1String("BEDELI")) ||
           column.endsWith(QLatin1String("KURU"));
}

// Makes a titled group and hands back two things: the layout as the result and the group through
// the reference. Callers write box(...)->addWidget(form(group, ...)) in one expression; this works
// because C++17 evaluates box before the arguments of addWidget, so group is already set when form
// reads it. The caller still has to put the group into its own layout.
QVBoxLayout* box(QWidget* parent, const QString& title, QWidget*& group)
{
    auto* g = new QGroupBox(title, parent);
    group = g;
    return new QVBoxLayout(g);
}

}  // namespace

// Static and free of window state, because the constructor passes the result to the base class
// before any member of this window exists.
shell::ModuleWindowDefinition Tfrm_havatasimaciligi::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = AirJobBook::kModule;
    d.windowKey = AirJobBook::kModule;
    d.caption = QStringLiteral("Hava Taşımacılığı");
    d.parameters = AirJobBook::parameterDefinitions();
    // Filed under number 1; the parameters of this window are counted from 1, as book() and
    // loadData() do.
    d.emptyValues.insert(1, QStringLiteral("TL"));
    // The layout file of the job list. The two detail grids have files of their own, registered
    // through offerGridSettings.
    d.gridLayoutFile = QStringLiteral("HAVATASIMATABLOAYAR.ini");
    d.gridLayoutNeedsFullRights = true;
    d.texts.saveWhileLocked = kLockedSave;
    const QString tools = QStringLiteral("İşlemler");
    d.shared = {shell::shared::reporting().withKey({}).inMenu(tools),
                shell::shared::fileManagement().withRight(shell::kNoRight).inMenu(tools)};
    return d;
}

// Builds the whole window without reading any job. The order counts: the pages fill m_boxes before
// the loops below look boxes up by column, pc_alt exists before the two detail pages take it as
// parent, and the expense page and the commands exist before lockExpenses and followLock touch
// their widgets. Lines and expenses get a dataset each, both on the default transaction of the
// session.
Tfrm_havatasimaciligi::Tfrm_havatasimaciligi(shell::Session& session, Messages& messages, qint64 key, QWidget* parent)
    : JobWindow(session, messages, windowDefinition(), AirJobBook::records(),
                {QStringLiteral("MUSTERICARIKOD"), QStringLiteral("MUSTERICARIUNVAN"), AirJobBook::kNotesKind}, key,
                parent),
      m_lineBoxes(PackingLines::records()),
      m_expenseBoxes(AirJobExpenses::records()),
      m_lines(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_expenses(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setObjectName(kWindowClass);
    m_newNeedsSaveRight = false;
    // The captions of the other interface languages, read when the window is shown.
    shell::ProgramFiles::declare(
        *this, shell::CaptionFiles::inEveryLanguage(QStringLiteral("air.txt"), QStringLiteral("air.txt"),
                                                    QStringLiteral("air.txt")) +
                   shell::CaptionFiles::menuFiles());
    // The job's pages take the entry panel's place and follow the lock themselves.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tabs take the very place of the base class's panel in its layout, so whatever stands
    // around it keeps its position.
    panel->parentWidget()->layout()->replaceWidget(panel, PageControl1);
    // replaceWidget takes the panel out of the layout but neither hides nor deletes it; left
    // visible, it would lie over the window at its old place.
    panel->hide();

    // "Genel Bilgiler": the job, its customer, its places and its prices.
    auto* general = new QWidget(PageControl1);
    auto* generalRow = new QHBoxLayout(general);
    // One pointer reused for the groups of both pages: each call of box overwrites it, so a group
    // must be added to its layout before the next one is made.
    QWidget* group = nullptr;
    auto* job = new QWidget(general);
    auto* jobColumn = new QVBoxLayout(job);
    jobColumn->setContentsMargins(0, 0, 0, 0);
    // The order of the names is the order of the rows. form also registers an editor for each name
    // in m_boxes, which is how read, fill and the loops below find them.
    jobColumn->addWidget(form(job, {"POZISYONNO", "TASIMASEKLI", "KONUMU", "SONUC", "ISTARIHI", "FATURANO",
                                    "FATURATARIHI", "FATKESILDIMI", "PARAYATIRIMTALEBI", "MUSTERICH"}));
    // The amount agreed with the customer before the freight is known.
    box(job, QStringLiteral("Ön Bilgi"), group)->addWidget(form(group, {"TUTAR", "TUTARPARABIRIMI"}));
    jobColumn->addWidget(group);
    jobColumn->addStretch(1);
    generalRow->addWidget(job);
    box(general, QStringLiteral("Musteri Bilgileri"), group)
        ->addWidget(form(group, {"MUSTERICARIKOD", "MUSTERICARIUNVAN", "MUSTERIADRES", "MUSTERIVDAIRESI", "MUSTERIVNO",
                                 "MUSTERITEL", "MUSTERIFAX", "MUSTERICEPNO", "MUSTERIEMAIL"}));
    generalRow->addWidget(group);
    auto* places = new QWidget(general);
    auto* placeColumn = new QVBoxLayout(places);
    placeColumn->setContentsMargins(0, 0, 0, 0);
    box(places, QStringLiteral("Yükleme"), group)
        ->addWidget(form(group, {"YUKLEMETARIHI", "YUKLEMEULKE", "YUKLEMESEHIR"}));
    placeColumn->addWidget(group);
    box(places, QStringLiteral("Boşaltma"), group)
        ->addWidget(form(group, {"BOSALTMATARIHI", "BOSALTMAULKE", "BOSALTMASEHIR"}));
    placeColumn->addWidget(group);
    placeColumn->addWidget(form(places, {"MALINCINSI", "KONSIMENTO"}));
    generalRow->addWidget(places);
    // The layout is kept in a variable here because the commission button follows the form inside
    // the same group.
    QVBoxLayout* prices = box(general, QStringLiteral("Navlun"), group);
    prices->addWidget(form(
        group, {"NAVLUNBEDELI", "NAVLUNPARABIRIMI", "KONSIMENTOBEDELI", "KONSIMENTOPARABIRIMI", "KDVORANI", "KDVTUTARI",
                "KOMISYONORANI", "KOMISYONTUTARI", "KOMISYONPARABIRIMI", "MASRAFORANI", "MASRAFTUTARI"}));
    btn_komisyonbul = new QPushButton(QStringLiteral("% Bul"), group);
    btn_komisyonbul->setObjectName(QStringLiteral("btn_komisyonbul"));
    // A push button inside a Qt dialog answers to Enter by default; turned off, Enter typed in a
    // box does not start the calculation.
    btn_komisyonbul->setAutoDefault(false);
    prices->addWidget(btn_komisyonbul);
    connect(btn_komisyonbul, &QPushButton::clicked, this, [this] { btn_komisyonbulClick(); });
    generalRow->addWidget(group);
    PageControl1->addTab(scrollPage(general), QStringLiteral("Genel Bilgiler"));

    // "Ek Bilgiler ": the consignee, the carrier, the airline or shipping line, the weights.
    auto* more = new QWidget(PageControl1);
    auto* moreRow = new QHBoxLayout(more);
    auto* parties = new QWidget(more);
    auto* partyColumn = new QVBoxLayout(parties);
    partyColumn->setContentsMargins(0, 0, 0, 0);
    box(parties, QStringLiteral("Alıcı Bilgileri"), group)
        ->addWidget(form(group, {"ALICICARIKOD", "ALICICARIUNVAN", "ALICIADRES"}));
    partyColumn->addWidget(group);
    box(parties, QStringLiteral("Taşıyıcı Bilgileri"), group)
        ->addWidget(
            form(group, {"TASIYICIKODU", "TASIYICICARIUNVAN", "TASIYICIVARIADRES", "TASIYICIVDAIRESI", "TASIYICIVNO"}));
    partyColumn->addWidget(group);
    moreRow->addWidget(parties);
    box(more, QStringLiteral("Hava-Gemi Bilgisi"), group)
        ->addWidget(form(group, {"HAVAYOLUCARIKOD", "HAVAYOLUCARIUNVAN", "HAVAYOLUCARIADRES", "HAVAYOLUVDAIRESI",
                                 "HAVAYOLUVNO", "UCUSSEFERNO"}));
    moreRow->addWidget(group);
    moreRow->addWidget(form(
        more, {"AGIRLIK", "AGIRLIKBIRIM", "KAPAGIRLIGI", "KAPHACMI", "KAPKG", "KAPMETREKUP", "KAPOLCU", "ACIKLAMA"}));
    // Kept for the same reason as the freight group's layout: the button that fetches the totals
    // goes below the six boxes.
    QVBoxLayout* weights = box(more, QStringLiteral(" Packing Ağırlıklar"), group);
    weights->addWidget(form(group, {"PACKNETTOPLAM", "PACKKAPTOPLAM", "PACKKOLITOPLAM", "PACKMIKTARTOPLAM",
                                    "PACKBRUTTOPLAM", "PACKHACIMTOPLAM"}));
    btn_agirliklarial = new QPushButton(QStringLiteral("Ağırlıkları Al"), group);
    btn_agirliklarial->setObjectName(QStringLiteral("btn_agirliklarial"));
    btn_agirliklarial->setAutoDefault(false);
    weights->addWidget(btn_agirliklarial);
    connect(btn_agirliklarial, &QPushButton::clicked, this, [this] { btn_agirliklarialClick(); });
    moreRow->addWidget(group);
    PageControl1->addTab(scrollPage(more), QStringLiteral("Ek Bilgiler "));
    // The pages show whole at the window's size; the list below takes what is left.
    PageControl1->setMinimumHeight(std::max(general->sizeHint().height(), more->sizeHint().height()) +
                                   PageControl1->tabBar()->sizeHint().height() + 8);

    // Codes and titles come from the pickers; the switches from their double-click.
    for (const char* c :
         {"MUSTERICARIKOD", "MUSTERICARIUNVAN", "ALICICARIKOD", "ALICICARIUNVAN", "TASIYICIKODU", "TASIYICICARIUNVAN",
          "HAVAYOLUCARIKOD", "HAVAYOLUCARIUNVAN", "FATKESILDIMI", "PARAYATIRIMTALEBI"})
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QString::fromLatin1(c)))) e->setReadOnly(true);
    // The VAT follows the freight and its rate as either is left.
    if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QStringLiteral("KDVTUTARI")))) e->setReadOnly(true);
    // Both boxes share one handler. editingFinished comes on Enter or when the box loses focus, so
    // the VAT is worked out once per entry and not at each keystroke.
    for (const char* c : {"NAVLUNBEDELI", "KDVORANI"})
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QString::fromLatin1(c))))
            connect(e, &QLineEdit::editingFinished, this, [this] {
                // The event can also come while the job is locked or while the boxes are being
                // filled by the program; without this test a mere display of a job would count as
                // an edit.
                if (isRecordLocked() || m_boxes.filling()) return;
                // vatOf gets the whole record, so freight and rate both come from the boxes. The
                // result goes to KDVTUTARI, which is read-only for the user.
                edit([](RecordValues& r) { r.set(QStringLiteral("KDVTUTARI"), AirJobBook::vatOf(r)); });
            });
    // The city list is read from the program folder; the country list needs no folder.
    const QString folder = session.ctx.programyolu;
    for (const char* c : {"YUKLEMEULKE", "BOSALTMAULKE"})
        if (auto* b = qobject_cast<QComboBox*>(m_boxes.box(QString::fromLatin1(c))))
            b->addItems(PlaceLists::worldCountries());
    for (const char* c : {"YUKLEMESEHIR", "BOSALTMASEHIR"})
        if (auto* b = qobject_cast<QComboBox*>(m_boxes.box(QString::fromLatin1(c))))
            b->addItems(PlaceLists::cities(folder));
    // Both boxes are read-only, so a double-click is the way to change them; toggleClick stores
    // the new value at once instead of waiting for "Kaydet".
    m_boxes.onDoubleClick({QStringLiteral("FATKESILDIMI"), QStringLiteral("PARAYATIRIMTALEBI")},
                          [this](const QString& column) { toggleClick(column); });
    // These boxes stay open to typing; the double-click merely offers values entered before in the
    // same column.
    m_boxes.onDoubleClick({QStringLiteral("BOSALTMAULKE"), QStringLiteral("POZISYONNO"), QStringLiteral("YUKLEMEULKE"),
                           QStringLiteral("YUKLEMESEHIR"), QStringLiteral("BOSALTMASEHIR"), QStringLiteral("KONUMU"),
                           QStringLiteral("MALINCINSI"), QStringLiteral("KONSIMENTO"), QStringLiteral("SONUC")},
                          [this](const QString& column) { pickEarlierValue(column); });

    // The job list, the packing lines and the expenses share the lower half.
    pc_alt = new QTabWidget(this);
    pc_alt->setObjectName(QStringLiteral("pc_alt"));
    auto* listPage = new QWidget(pc_alt);
    auto* listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    // The grid of the base class moves from the window's own layout into the first tab. The code
    // relies on that layout being a QVBoxLayout and uses the cast without a test.
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    // The position is taken before the grid is removed, so that pc_alt can be inserted at the same
    // spot further down.
    const int at = outer->indexOf(grid);
    outer->removeWidget(grid);
    // removeWidget ends the layout's hold on the grid but leaves its parent as it was; the grid
    // has to become a child of the tab page to be shown and hidden with it.
    grid->setParent(listPage);
    listColumn->addWidget(grid);
    edt_ara = new QLineEdit(listPage);
    edt_ara->setObjectName(QStringLiteral("edt_ara"));
    edt_ara->setToolTip(QStringLiteral("Hızlı Arama Yap"));
    edt_ara->setPlaceholderText(QStringLiteral("HIZLI ARAMA"));
    listColumn->addWidget(edt_ara);
    // textEdited comes from typing, not from setText, so text put in by the program does not start
    // a search.
    connect(edt_ara, &QLineEdit::textEdited, this, [this](const QString& t) { edt_araChange(t); });
    // The order of the three addTab calls is fixed by use: 0 is the job list, 1 the packing lines
    // and 2 the expenses in followLock, in the menu of lists and in the jumps back to the first
    // tab.
    pc_alt->addTab(listPage, QStringLiteral("İşler"));
    pc_alt->addTab(buildLinesPage(), QStringLiteral("Packing List"));
    pc_alt->addTab(buildExpensesPage(), QStringLiteral(" Masraflar"));
    // The stretch of 1 gives the lower half the height that the upper pages, with their fixed
    // minimum, leave over.
    outer->insertWidget(at, pc_alt, 1);
    // Guards the two detail tabs however they are reached, by a click or by setCurrentIndex from a
    // menu. With the job open for entry the window jumps back to the list and says why.
    connect(pc_alt, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) return;
        if (!isRecordLocked()) {
            // Keeps the jump back from calling this handler a second time while it is still
            // running.
            const QSignalBlocker block(pc_alt);
            pc_alt->setCurrentIndex(0);
            this->messages().warning(kSaveJobFirst);
            return;
        }
        // Lines and expenses are read again when their tab is opened, so changes made elsewhere
        // since the row was chosen are seen.
        openDetails();
    });

    buildCommands();
    // The job list and the expense grid show money as the boxes do (150 read "150" above "100,25").
    for (const columns::TableColumn& c : AirJobBook::records().columns())
        if (c.type == columns::ColumnType::Number && isAmount(c.name))
            dataset().setDisplayFormat(c.name, QStringLiteral("#,##0.00"));
    // Display formats belong to a dataset, so the expenses need their own pass. The test of the
    // type leaves out text columns whose name happens to match isAmount.
    for (const columns::TableColumn& c : AirJobExpenses::records().columns())
        if (c.type == columns::ColumnType::Number && isAmount(c.name))
            m_expenses->setDisplayFormat(c.name, QStringLiteral("#,##0.00"));
    // From here on the job's lock drives the enabled state of pages, tabs, search box and copy
    // button.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) { followLock(locked); });
    // The starting state is set by hand for both locks: the window opens with the expense panel
    // closed and the job locked, without waiting for a signal.
    lockExpenses(true);
    followLock(true);
}

// The grids are child widgets and are destroyed by the QWidget base after the members of this
// class, so the datasets are gone before them. Taking the datasets away first keeps the grids from
// holding pointers to destroyed objects.
Tfrm_havatasimaciligi::~Tfrm_havatasimaciligi()
{
    if (m_lineGrid) m_lineGrid->setDataset(nullptr);
    if (m_expenseGrid) m_expenseGrid->setDataset(nullptr);
}

// Builds a block of rows, one for each column named: the editor, registered in m_boxes, a "..."
// style picker beside it for the four party titles, and a label registered in m_labels. A name
// must be a column of AirJobBook::records(), since its caption is read without a test.
QWidget* Tfrm_havatasimaciligi::form(QWidget* parent, const QList<const char*>& fields)
{
    auto* body = new QWidget(parent);
    auto* f = new QFormLayout(body);
    f->setVerticalSpacing(3);
    f->setContentsMargins(2, 2, 2, 2);
    // Keyed by the title column of the party; the code column beside it gets no button, as one
    // pick fills both. The three tables here must name the same four columns.
    const QList<std::pair<const char*, std::function<bool()>>> pickers = {
        {"MUSTERICARIUNVAN", [this] { return pickCustomerClick(); }},
        {"ALICICARIUNVAN", [this] { return pickReceiverClick(); }},
        {"TASIYICICARIUNVAN", [this] { return pickCarrierClick(); }},
        {"HAVAYOLUCARIUNVAN", [this] { return pickAirlineClick(); }}};
    const QHash<QString, const char*> buttonNames = {{QStringLiteral("MUSTERICARIUNVAN"), "btn_musterisec"},
                                                     {QStringLiteral("ALICICARIUNVAN"), "btn_alicisec"},
                                                     {QStringLiteral("TASIYICICARIUNVAN"), "btn_tasiyiciara"},
                                                     {QStringLiteral("HAVAYOLUCARIUNVAN"), "btn_havayolu"}};
    const QHash<QString, QString> hints = {{QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Müşteri Ara")},
                                           {QStringLiteral("ALICICARIUNVAN"), QStringLiteral("Alıcı Ara")},
                                           {QStringLiteral("TASIYICICARIUNVAN"), QStringLiteral("Taşıyıcı Ara")},
                                           {QStringLiteral("HAVAYOLUCARIUNVAN"), QStringLiteral("Hava Yolu Ara")}};
    for (const char* name : fields) {
        const QString column = QString::fromLatin1(name);
        // Matches the four place columns, for example YUKLEMEULKE and BOSALTMASEHIR, by their
        // ending.
        const bool place = column.endsWith(QLatin1String("ULKE")) || column.endsWith(QLatin1String("SEHIR"));
        // A place starts with a list of one entry in place of a vocabulary; the constructor later
        // looks these boxes up as QComboBox and adds the countries or cities to them.
        const QStringList items = place ? QStringList{QString()} : AirJobBook::vocabulary(column);
        QWidget* editor = m_boxes.add(body, column, items, isAmount(column));
        // What goes into the form's row: the editor itself, or the row widget that holds editor
        // and button when a picker is attached.
        QWidget* field = editor;
        for (const auto& [pickerColumn, action] : pickers) {
            if (column != QLatin1String(pickerColumn)) continue;
            field = pickerRow(body);
            // The list of pickers ends with this function while the button lives on, so the click
            // handler has to own a copy of the function.
            const std::function<bool()> run = action;
            QPushButton* b =
                attachPicker(field, editor, QString::fromLatin1(buttonNames.value(column)), [run] { run(); });
            b->setToolTip(hints.value(column));
        }
        QString caption = AirJobBook::records().column(column)->caption;
        // The fallback name for a column without an entry in kJobLabels: TASIMASEKLI becomes
        // lbl_tasimasekli. A column with an entry takes name and caption from there.
        QString objectName = QStringLiteral("lbl_") + column.toLower();
        for (const LabelDef& l : kJobLabels)
            if (column == QLatin1String(l.column)) {
                caption = QString::fromUtf8(l.caption);
                objectName = QString::fromLatin1(l.name);
            }
        auto* label = new QLabel(caption, body);
        label->setObjectName(objectName);
        // Registered under its final object name; applyLanguage finds the label by that name and
        // not by the column.
        m_labels.insert(objectName, label);
        f->addRow(label, field);
    }
    return body;
}

// Lays out the packing line entry in three columns of boxes and one of buttons, with the grid of
// stored lines below. The boxes show the grid's current line and serve for new lines too;
// m_lineKey tells the two apart.
QWidget* Tfrm_havatasimaciligi::buildLinesPage()
{
    auto* page = new QWidget(pc_alt);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(2, 2, 2, 2);
    auto* entry = new QWidget(page);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    const QList<QList<const char*>> groups = {{"MALINCINSI", "KOLINO", "MIKTAR", "KOLIICIADET"},
                                              {"TOPLAMKOLI", "NETKG", "KAPAGIRLIGI", "HACIM"},
                                              {"UZUNLUK", "GENISLIK", "YUKSEKLIK"}};
    for (const QList<const char*>& g : groups) {
        auto* body = new QWidget(entry);
        auto* f = new QFormLayout(body);
        f->setVerticalSpacing(3);
        for (const char* name : g) {
            const QString c = QString::fromLatin1(name);
            // These boxes are a set apart from the job's, so a column such as MALINCINSI or
            // KAPAGIRLIGI can occur in both without a clash.
            QWidget* editor = m_lineBoxes.add(body, c, {}, false);
            // The label is not put into m_labels, so the language file leaves the captions of this
            // page as they are.
            f->addRow(new QLabel(PackingLines::records().column(c)->caption, body), editor);
        }
        row->addWidget(body);
    }
    auto* buttons = new QVBoxLayout;
    // Wraps a method that returns bool for a signal that wants none. The function is captured by
    // value, because the parameter is gone when the button is pressed.
    const auto add = [&](const char* name, const QString& text, std::function<bool()> run) {
        auto* b = new QPushButton(text, entry);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [run] { run(); });
    };
    add("btn_psatiryeni", QStringLiteral("Yeni Satır"), [this] { return btn_psatiryeniClick(); });
    add("btn_psatirkaydet", QStringLiteral("Satırı Kaydet"), [this] { return btn_psatirkaydetClick(); });
    add("btn_psatirsil", QStringLiteral("Satırı Sil"), [this] { return btn_psatirsilClick(); });
    add("btn_plistduzenle", QStringLiteral("Düzenle"), [this] { return btn_plistduzenleClick(); });
    add("btn_plistyazdir", QStringLiteral("Packing List Yazdır"),
        [this] { return printLines(CargoPrints::kPackingList); });
    row->addLayout(buttons);
    column->addWidget(entry);
    m_lineGrid = new DataGrid(page);
    m_lineGrid->setObjectName(QStringLiteral("cxGrid2"));
    m_lineGrid->setMessages(&messages());
    // Undone in the destructor; a further grid on a dataset owned by this window needs the same
    // step there.
    m_lineGrid->setDataset(m_lines.get());
    // Registers the file for openDetails, which restores the layout after setting the default
    // columns, and adds the save command to the grid's context menu.
    offerGridSettings(m_lineGrid, QStringLiteral("PACKINGLISTTABLOAYAR.ini"));
    column->addWidget(m_lineGrid, 1);
    // A move to another line puts that line into the boxes and replaces what was typed there;
    // entry of lines has no lock as the expenses have.
    connect(m_lines.get(), &Dataset::currentRowChanged, this, [this] { showLine(); });
    return page;
}

// Lays out the expenses: a button bar, the entry panel and the grid. Buttons that start something
// new go into m_expenseLockedButtons and vanish while an expense is open for entry; save, save and
// new, cancel and close stay visible.
QWidget* Tfrm_havatasimaciligi::buildExpensesPage()
{
    auto* page = new QWidget(pc_alt);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    // Returns the button, unlike its namesake on the packing page, so that the caller can collect
    // it or hang a menu on it.
    const auto add = [&](const char* name, const QString& text, const QString& hint, std::function<bool()> run) {
        auto* b = new QPushButton(text, page);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        bar->addWidget(b);
        connect(b, &QPushButton::clicked, this, [run] { run(); });
        return b;
    };
    m_expenseLockedButtons << add("btn_myenikayit", QStringLiteral("Yeni"), QStringLiteral("Yeni Kayıt Aç F2"),
                                  [this] { return btn_myenikayitClick(); });
    add("btn_mkaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet F3"), [this] { return btn_mkaydetClick(); });
    // The second call runs only if the first succeeds: a refused save leaves the typed expense
    // open instead of replacing it with a blank one.
    add("btn_mkaydetveyeni", QStringLiteral("Kaydet Ve Yeni"), QStringLiteral("Kaydet Ve Yeni F4"),
        [this] { return btn_mkaydetClick() && btn_myenikayitClick(); });
    m_expenseLockedButtons << add("btn_mdegistir", QStringLiteral("Değiştir"), QStringLiteral("Değiştir F5"),
                                  [this] { return btn_mdegistirClick(); });
    add("btn_miptal", QStringLiteral("İptal"), QStringLiteral("İptal F6"), [this] { return btn_miptalClick(); });
    m_expenseLockedButtons << add("btn_mdelete", QStringLiteral("Sil"), QStringLiteral("Sil F7"),
                                  [this] { return btn_mdeleteClick(); });
    // The button's own action does nothing; the work is done by the menu set on it below.
    auto* print = add("btn_myazdir", QStringLiteral("Yazdır"), QStringLiteral("Yazdır"), [] { return false; });
    auto* printMenu = new QMenu(print);
    shell::addWindowCommand(this, printMenu, QStringLiteral("Masraf Listesini Yazdır"), QKeySequence(),
                            [this] { printExpenses(); });
    print->setMenu(printMenu);
    m_expenseLockedButtons << print;
    m_expenseLockedButtons << add("btn_duplicate", QStringLiteral("Kopyasını Oluştur."),
                                  QStringLiteral("Kopyasını Oluştur."), [this] { return btn_duplicateClick(); });
    // Closing the expenses goes back to the job's first page.
    add("btn_mkapat", QStringLiteral("Kapat"), QStringLiteral("Kapat Ctrl+ K"), [this] {
        pc_alt->setCurrentIndex(0);
        return true;
    });
    lbl_kontrol = new QLabel(page);
    lbl_kontrol->setObjectName(QStringLiteral("lbl_kontrol"));
    bar->addWidget(lbl_kontrol);
    bar->addStretch();
    column->addLayout(bar);

    // One widget around the entry boxes, so lockExpenses can switch them together with a single
    // setEnabled.
    m_expensePanel = new QWidget(page);
    m_expensePanel->setObjectName(QStringLiteral("pnl_masrafbilgi"));
    auto* row = new QHBoxLayout(m_expensePanel);
    row->setContentsMargins(0, 0, 0, 0);
    const QList<QList<const char*>> groups = {{"ISLEMTARIHI", "MASRAFTURU", "MASRAFACIKLAMA", "POZISYONNO"},
                                              {"MASRAFTUTARI", "PARABIRIMI", "USDKURU", "EUROKURU"},
                                              {"ODEMETURU", "CARIKOD", "CARIUNVAN", "CHISLENSINMI"},
                                              {"FATVARMI", "FATURANO", "KILIT", "TLTUTARI", "USDTUTARI", "EUROTUTARI"}};
    // Fixed choices by column. A column that is not named here gets an empty list from items.value
    // below.
    const QHash<QString, QStringList> items = {
        {QStringLiteral("PARABIRIMI"), {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")}},
        {QStringLiteral("CHISLENSINMI"), {QStringLiteral("E"), QStringLiteral("H")}},
        {QStringLiteral("FATVARMI"), {QStringLiteral("E"), QStringLiteral("H")}},
        {QStringLiteral("KILIT"), {QStringLiteral("E"), QStringLiteral("H")}}};
    for (const QList<const char*>& g : groups) {
        auto* body = new QWidget(m_expensePanel);
        auto* f = new QFormLayout(body);
        f->setVerticalSpacing(3);
        for (const char* name : g) {
            const QString c = QString::fromLatin1(name);
            QWidget* editor = m_expenseBoxes.add(body, c, items.value(c), true);
            QWidget* field = editor;
            // The account's title gets a picker button beside it, built by hand here; code and
            // title are read-only and come from that picker.
            if (c == QLatin1String("CARIUNVAN")) {
                auto* line = new QWidget(body);
                auto* h = new QHBoxLayout(line);
                h->setContentsMargins(0, 0, 0, 0);
                // The editor was made as a child of body; it moves into the row widget so that
                // editor and button stand side by side in one field of the form.
                editor->setParent(line);
                h->addWidget(editor, 1);
                auto* b = new QPushButton(QStringLiteral("..."), line);
                b->setObjectName(QStringLiteral("btn_masrafcarisec"));
                b->setAutoDefault(false);
                b->setMaximumWidth(32);
                h->addWidget(b);
                connect(b, &QPushButton::clicked, this, [this] { btn_masrafcarisecClick(); });
                field = line;
            }
            QString caption = AirJobExpenses::records().column(c)->caption;
            auto* label = new QLabel(caption, body);
            // A fallback again: PARABIRIMI has no entry in kExpenseLabels and keeps
            // lbl_masrafparabirimi, while MASRAFTURU is renamed below to lbl_masrafturu instead of
            // keeping lbl_masrafmasrafturu.
            label->setObjectName(QStringLiteral("lbl_masraf") + c.toLower());
            for (const LabelDef& l : kExpenseLabels)
                if (c == QLatin1String(l.column)) {
                    label->setText(QString::fromUtf8(l.caption));
                    label->setObjectName(QString::fromLatin1(l.name));
                }
            // Must come after the loop above, since the object name used as the key is final only
            // then.
            m_labels.insert(label->objectName(), label);
            f->addRow(label, field);
        }
        row->addWidget(body);
    }
    // The second language's type list sits beside the types at the same positions.
    auto* second = new QWidget(m_expensePanel);
    auto* secondForm = new QFormLayout(second);
    auto* secondLabel = new QLabel(QStringLiteral("Masraf Dil 2"), second);
    secondLabel->setObjectName(QStringLiteral("lbl_masrafdil2"));
    m_labels.insert(secondLabel->objectName(), secondLabel);
    // Not a member of m_expenseBoxes: the box shows the translation of the chosen type but is
    // neither read nor stored.
    auto* secondBox = new QComboBox(second);
    secondBox->setObjectName(QStringLiteral("cmb_masrafdil2"));
    secondForm->addRow(secondLabel, secondBox);
    row->addWidget(second);
    for (const char* c : {"CARIKOD", "CARIUNVAN", "TLTUTARI", "USDTUTARI", "EUROTUTARI"})
        if (auto* e = qobject_cast<QLineEdit*>(m_expenseBoxes.box(QString::fromLatin1(c)))) e->setReadOnly(true);
    // A change of the amount or of a rate runs the conversion again once the box is left.
    for (const char* c : {"MASRAFTUTARI", "USDKURU", "EUROKURU"})
        if (auto* e = qobject_cast<QLineEdit*>(m_expenseBoxes.box(QString::fromLatin1(c))))
            connect(e, &QLineEdit::editingFinished, this, [this] {
                // kurcarp refills the boxes itself; the test of filling() keeps that refill, and
                // the display of a stored expense, from starting another conversion.
                if (m_expenseOpen && !m_expenseBoxes.filling()) kurcarp();
            });
    // activated comes only from a choice made by the user, not from the program setting the box.
    if (auto* c = qobject_cast<QComboBox*>(m_expenseBoxes.box(QStringLiteral("PARABIRIMI"))))
        connect(c, &QComboBox::activated, this, [this] {
            if (m_expenseOpen && !m_expenseBoxes.filling()) kurcarp();
        });
    if (auto* types = qobject_cast<QComboBox*>(m_expenseBoxes.box(QStringLiteral("MASRAFTURU")))) {
        const QString folder = m_session.ctx.programyolu;
        types->addItems(shell::CaptionFiles::read(folder + QStringLiteral("/HAVAMASRAFLARI.txt")));
        secondBox->addItems(shell::CaptionFiles::read(folder + QStringLiteral("/HAVAMASRAFLARI2.txt")));
        // currentIndexChanged also comes when the program fills the box, so the translation
        // follows stored expenses too.
        connect(types, &QComboBox::currentIndexChanged, secondBox, [secondBox](int index) {
            // With 12 types and 10 translations, the type at index 11 has no partner: -1 leaves
            // the second box without a choice instead of showing a wrong one.
            secondBox->setCurrentIndex(index >= 0 && index < secondBox->count() ? index : -1);
        });
    }
    column->addWidget(m_expensePanel);
    m_expenseGrid = new DataGrid(page);
    m_expenseGrid->setObjectName(QStringLiteral("cxGrid3"));
    m_expenseGrid->setMessages(&messages());
    m_expenseGrid->setDataset(m_expenses.get());
    offerGridSettings(m_expenseGrid, QStringLiteral("HAVAMASRAFTABLOAYAR.ini"));
    // "Faturasına Git": the invoice the expense names, in the invoice window.
    FaturasinaGit1 = new QAction(QStringLiteral("Faturasına Git"), m_expenseGrid->view());
    FaturasinaGit1->setObjectName(QStringLiteral("FaturasinaGit1"));
    // offerGridSettings gave the view the policy that shows its actions as the context menu, so
    // adding the action is enough to make it appear there.
    m_expenseGrid->view()->addAction(FaturasinaGit1);
    linkWindow(FaturasinaGit1, invoicing::InvoiceWindowRequest::kWindowClass);
    connect(FaturasinaGit1, &QAction::triggered, this, [this] { FaturasinaGitClick(); });
    column->addWidget(m_expenseGrid, 1);
    // While an expense is open for entry the boxes belong to the user, so a change of the current
    // row must not refill them.
    connect(m_expenses.get(), &Dataset::currentRowChanged, this, [this] {
        if (!m_expenseOpen) showExpense();
    });
    return page;
}

// Fills the command bar and the menus. Toolbar buttons and menu entries lead to the same methods,
// so a rule put into such a method holds for both ways in.
void Tfrm_havatasimaciligi::buildCommands()
{
    shell::CommandBar* bar =
        startCommandBar({QStringLiteral("Yeni"), QStringLiteral("Yeni Kayit F2"), QStringLiteral("Sil"),
                         QStringLiteral("Kayit Sil  Ctrl+Del"), QStringLiteral("İptal  F3"),
                         QStringLiteral("Değiştir  F4"), QStringLiteral("Ara"), QStringLiteral("Arama Ctrl+F")},
                        [this] { btn_araClick(); });
    btn_carihareket =
        addLedgerButton(bar, "btn_carihareket", QStringLiteral("Cari Hareketler"), [this] { btn_carihareketClick(); });
    connect(btn_cogalt = bar->add("btn_cogalt", QStringLiteral("Kopyala"), QStringLiteral("Kopyasını Oluştur")),
            &QPushButton::clicked, this, [this] { btn_cogaltClick(); });
    // Uses the same method as the packing list's print button; the layout passed in makes the
    // difference.
    connect(btn_yazdir = bar->add("btn_yazdir", QStringLiteral("Yazdır"), QStringLiteral("Yazdır  Ctrl+P")),
            &QPushButton::clicked, this, [this] { printLines(CargoPrints::kJobPrint); });
    finishCommandBar(bar);

    Islemler1 = new QMenu(QStringLiteral("İşlemler"), this);
    Islemler1->setObjectName(QStringLiteral("Islemler1"));
    linkWindow(Islemler1->addAction(QStringLiteral("Hava Taşıma Raporları")), CargoReportRequest::kWindowClass,
               [] { return shell::WindowRequest(CargoReportRequest{}); });
    linkWindow(Islemler1->addAction(QStringLiteral("Hava Fiyat Listesi")), FreightPricesRequest::kWindowClass,
               [] { return shell::WindowRequest(FreightPricesRequest{}); });
    Islemler1->addAction(ExceleAktar1);
    shell::addWindowCommand(this, Islemler1, QStringLiteral("Kopyasını Oluştur"), QKeySequence(),
                            [this] { btn_cogaltClick(); });
    // The shortcut Ctrl+P is bound here; the button in the bar just mentions it in its hint.
    shell::addWindowCommand(this, Islemler1, QStringLiteral("Yazdır"), QKeySequence(Qt::CTRL | Qt::Key_P),
                            [this] { printLines(CargoPrints::kJobPrint); });
    Faturalar1 = new QMenu(QStringLiteral("Faturalar"), this);
    Faturalar1->setObjectName(QStringLiteral("Faturalar1"));
    QAction* invoice = Faturalar1->addAction(QStringLiteral("Faturalaştır"));
    invoice->setObjectName(QStringLiteral("Faturalatr1"));
    connect(invoice, &QAction::triggered, this, [this] { Faturalastir1Click(); });
    // One command for each invoice layout. Menu numbers start at 1 and the list at 0, so "Fatura
    // 1" prints layout 0; i is captured by value because the loop has ended when the command runs.
    for (int i = 0; i < CargoPrints::kInvoiceLayouts.size(); ++i)
        shell::addWindowCommand(this, Faturalar1, QStringLiteral("Fatura %1").arg(i + 1), QKeySequence(),
                                [this, i] { printInvoice(i); });
    // Kept hidden: printInvoice writes the amount in words of the last invoice printed into it,
    // where it can be read.
    lbl_tutaryazisi = new QLabel(this);
    lbl_tutaryazisi->setObjectName(QStringLiteral("lbl_tutaryazisi"));
    lbl_tutaryazisi->hide();
    // Makes the handler for a menu entry from its filter, so that the entries below differ by a
    // single value.
    const auto list = [this](AirJobBook::Filter f) { return [this, f] { showList(f); }; };
    QMenu* lists = addListMenu({{"Bu Müşteriye Ait Tüm Kayıtları Getir", list(AirJobBook::Filter::Customer)},
                                {"Bu Taşıyıcıya Ait Tüm Kayıtları Getir", list(AirJobBook::Filter::Carrier)},
                                {"+ Tamamlanmış Kayıtları  Getir", list(AirJobBook::Filter::Finished)},
                                {"- Tamamlanmamış Kayıtları Getir", list(AirJobBook::Filter::Waiting)},
                                // The job's own expenses, on their page below the job (a saved job only).
                                {"Bu İşin Masraflarını Getir", [this] { pc_alt->setCurrentIndex(2); }}});
    // The order of this list decides the order in which the menus are handed over.
    insertMenus({Islemler1, Faturalar1, lists});
}

// Names the record that attached files belong to, taken from the stored row in the list and not
// from the boxes, so values typed but not saved do not get into it. None is returned without an
// open list, a current row or a positive key.
std::optional<shell::AttachmentTarget> Tfrm_havatasimaciligi::attachmentTarget()
{
    Dataset& jobs = dataset();
    if (!jobs.isOpen() || jobs.isEmpty() || jobs.currentRow() < 0) return std::nullopt;
    const qint64 key = jobs.value(QStringLiteral("KAYITNO")).toLongLong();
    // Files are filed under this number; a row without a key of its own would gather files that
    // belong to no job.
    if (key <= 0) return std::nullopt;
    shell::AttachmentTarget record;
    record.evrakkayitno = key;
    // The same kind the constructor gives to the base class for the job's notes.
    record.evrakturu = AirJobBook::kNotesKind;
    record.carikod = jobs.asString(QStringLiteral("MUSTERICARIKOD"));
    record.cariunvan = jobs.asString(QStringLiteral("MUSTERICARIUNVAN"));
    // Flight number 123 and position 45 give "123-45 Tarihli Hava nakliye".
    record.aciklama = jobs.asString(QStringLiteral("UCUSSEFERNO")) + QStringLiteral("-") +
                      jobs.asString(QStringLiteral("POZISYONNO")) + QStringLiteral(" Tarihli Hava nakliye");
    return record;
}

// Makes a fresh book for each use with the parameters as they are at that moment, so no copy has
// to be kept in step.
AirJobBook Tfrm_havatasimaciligi::book() const
{
    QStringList values;
    // Parameters are counted from 1, the list from 0: parameter 3 arrives at index 2. The order
    // must stay that of parameterDefinitions().
    for (int n = 1; n <= AirJobBook::parameterDefinitions().size(); ++n) values << parameter(n);
    return AirJobBook(m_session.db, m_session.ctx, values);
}

// Notes which file keeps a grid's layout and adds a "Tablo" menu with the save command. The grid
// must be registered here for saveGridSettings and restoreGridSettings to know it.
void Tfrm_havatasimaciligi::offerGridSettings(DataGrid* grid, const QString& file)
{
    m_gridFiles.insert(grid, file);
    auto* table = new QMenu(QStringLiteral("Tablo"), grid);
    QAction* save = table->addAction(QStringLiteral("Tablo Ayarlarını Kaydet"));
    connect(save, &QAction::triggered, this, [this, grid] { saveGridSettings(grid); });
    // Lets the view show its own actions as the context menu; later additions such as "Faturasına
    // Git" depend on it.
    grid->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->view()->addAction(table->menuAction());
}

// Writes the grid's present layout to its registered file in the program folder, under the full
// right.
bool Tfrm_havatasimaciligi::saveGridSettings(DataGrid* grid)
{
    const QString file = m_gridFiles.value(grid);
    // The file is tested first, so a grid that was not registered is turned away before the
    // question of rights comes up.
    if (file.isEmpty() || !frame().require(Right::TAMYETKI, QStringLiteral(".(Yetki.Tam)"))) return false;
    const bool ok = grid->saveLayout(QDir(m_session.ctx.programyolu).filePath(file));
    messages().information(QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
    return ok;
}

// Called at the end of openDetails, since setting the visible columns there would otherwise undo a
// stored layout.
void Tfrm_havatasimaciligi::restoreGridSettings()
{
    for (auto it = m_gridFiles.cbegin(); it != m_gridFiles.cend(); ++it)
        it.key()->restoreLayout(QDir(m_session.ctx.programyolu).filePath(it.value()));
}

// Captions come first, then the list, positioned on the job the window was opened for; a start key
// of 0 leaves the position to the dataset.
void Tfrm_havatasimaciligi::loadData()
{
    applyLanguage();
    openList(m_startKey);
    // Any value other than "H" maximizes the window, an empty one included.
    if (parameter(3).trimmed() != QLatin1String("H")) setWindowState(windowState() | Qt::WindowMaximized);
}

// Replaces captions by position: the n-th line of the language file belongs to the n-th label of
// the two tables, so the order of kJobLabels and kExpenseLabels is part of the file format.
// Without the login language the built-in captions stay.
void Tfrm_havatasimaciligi::applyLanguage()
{
    setWindowTitle(kCaption);
    if (!opensInLoginLanguage()) return;
    const QString language = m_session.ctx.dil;
    const QString folder = shell::CaptionFiles::folderFor(language);
    const QStringList lines = shell::CaptionFiles::read(
        shell::CaptionFiles::path(m_session.ctx.programyolu, language, QStringLiteral("air.txt")));
    QStringList order;
    for (const LabelDef& l : kJobLabels) order << QString::fromLatin1(l.name);
    for (const LabelDef& l : kExpenseLabels) order << QString::fromLatin1(l.name);
    // Stops at the shorter of the two, so a file with too few lines changes the first labels and
    // leaves the rest. A name without a label in the window is skipped but still uses up its line.
    for (int i = 0; i < lines.size() && i < order.size(); ++i)
        if (QLabel* label = m_labels.value(order.at(i))) label->setText(lines.at(i));
    // An empty result means there was no text to show in that language; the title set above then
    // stays.
    if (!lines.isEmpty()) {
        const QString prefix = folder == QLatin1String("EN")
                                   ? QStringLiteral("AIR Document             N O R E L S A             COMPANY : ")
                                   : QStringLiteral("AIR            N O R E L S A             COMPANY : ");
        setWindowTitle(prefix + m_session.ctx.aktifsirketkodu);
    }
    // The menu file has another name in each language folder; what is neither EN nor FR uses the
    // third name.
    const QString menuFile = folder == QLatin1String("EN")   ? QStringLiteral("topmenu.txt")
                             : folder == QLatin1String("FR") ? QStringLiteral("menuhaut.txt")
                                                             : QStringLiteral("toptmenu.txt");
    const QStringList menu =
        shell::CaptionFiles::read(shell::CaptionFiles::path(m_session.ctx.programyolu, language, menuFile));
    const QList<std::pair<int, QAction*>> items = {{1, Kaydet1},
                                                   {2, Yeni1},
                                                   {3, Sil1},
                                                   {4, ptal1},
                                                   {5, Degistir1},
                                                   {7, Diger1->menuAction()},
                                                   {9, Islemler1->menuAction()},
                                                   {10, Kapat1},
                                                   {11, Arama1}};
    for (const auto& [line, action] : items)
        if (line <= menu.size() && action) action->setText(menu.at(line - 1));
}

// Opens the job list under a filter and brings the rest of the window into line with it. A key
// above 0 selects that job; 0 leaves the row as the dataset opens it. A database error is shown
// and ends the work at the step where it arose.
void Tfrm_havatasimaciligi::openList(qint64 key, AirJobBook::Filter filter, const QString& value)
{
    try {
        book().list(filter, value).openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        // Pairs of column and caption in the order of kListColumns; captionList sets the headings
        // and showOnly limits the grid to the columns it gets.
        Heads heads;
        for (const char* c : kListColumns) {
            const QString column = QString::fromLatin1(c);
            heads.append({column, AirJobBook::records().column(column)->caption});
        }
        captionList(heads);
        showOnly(orderList(heads));
        // Called directly so that boxes and details match the reopened list, an empty result
        // included.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Carries the current row of the list into the job's boxes and then into the detail pages.
void Tfrm_havatasimaciligi::rowChanged()
{
    // While the job is open for entry the boxes hold typed values; a change of row must not
    // overwrite them.
    if (!isRecordLocked()) return;
    // Without a record an empty set of values is filled in, which clears the boxes instead of
    // leaving the previous job on screen.
    RecordValues r = hasRecord() ? AirJobBook::records().fromDataset(dataset()) : RecordValues{};
    r.key = currentKey();
    m_boxes.fill(r);
    openDetails();
}

// Rereads packing lines and expenses for the current job and sets up both grids again. It is the
// common last step after a line or an expense has been stored or deleted, which is why those
// methods look their row up again afterwards.
void Tfrm_havatasimaciligi::openDetails()
{
    const qint64 key = currentKey();
    // Both lists are opened in one step: if the first fails, the second is not opened and the
    // error is reported once.
    runReportingErrors(messages(), [&] {
        PackingLines(m_session.db, m_session.ctx, AirJobBook::kKind).list(key).openIn(*m_lines);
        AirJobExpenses(m_session.db, m_session.ctx).list(key).openIn(*m_expenses);
    });
    for (const columns::TableColumn& c : PackingLines::records().columns()) m_lineGrid->setCaption(c.name, c.caption);
    m_lineGrid->setVisibleColumns({QStringLiteral("MALINCINSI"), QStringLiteral("MIKTAR"),
                                   QStringLiteral("KOLIICIADET"), QStringLiteral("TOPLAMKOLI"), QStringLiteral("NETKG"),
                                   QStringLiteral("TOPLAMKG"), QStringLiteral("UZUNLUK"), QStringLiteral("GENISLIK"),
                                   QStringLiteral("YUKSEKLIK"), QStringLiteral("HACIM"), QStringLiteral("KOLINO"),
                                   QStringLiteral("KAPAGIRLIGI"), QStringLiteral("BURUTAGIRLIGI"),
                                   QStringLiteral("KAPTOPLAMAGIRLIGI"), QStringLiteral("BURUTTOPLAMAGIRLIGI")});
    for (const columns::TableColumn& c : AirJobExpenses::records().columns())
        m_expenseGrid->setCaption(c.name, c.caption);
    m_expenseGrid->setVisibleColumns(
        {QStringLiteral("ISLEMTARIHI"), QStringLiteral("MASRAFTURU"), QStringLiteral("MASRAFACIKLAMA"),
         QStringLiteral("PARABIRIMI"), QStringLiteral("MASRAFTUTARI"), QStringLiteral("CARIKOD"),
         QStringLiteral("CARIUNVAN"), QStringLiteral("ODEMETURU"), QStringLiteral("CHISLENSINMI"),
         QStringLiteral("FATVARMI"), QStringLiteral("FATURANO"), QStringLiteral("KAYITMODULU")});
    // A stored layout has the last word over the columns shown by default.
    restoreGridSettings();
    // 0 stands for a line not yet stored; showLine puts in the key of the current line if there is
    // one.
    m_lineKey = 0;
    showLine();
    // An expense being entered survives the rereading; the stored one is shown only when the panel
    // is closed.
    if (!m_expenseOpen) showExpense();
}

// Carries the job's lock over to the widgets: unlocked, the upper pages take entry and the lower
// half falls back to the job list; locked, it is the other way round.
void Tfrm_havatasimaciligi::followLock(bool locked)
{
    // Disabling the page widget reaches the boxes and buttons inside it, so they need no switching
    // one by one.
    for (int i = 0; i < PageControl1->count(); ++i) PageControl1->widget(i)->setEnabled(!locked);
    // The lines and expenses belong to a saved job: their pages open only while it is locked.
    if (!locked && pc_alt->currentIndex() != 0) {
        // The tab changes here as part of unlocking, so the handler for a change of tab is left
        // out.
        const QSignalBlocker block(pc_alt);
        pc_alt->setCurrentIndex(0);
    }
    pc_alt->setTabEnabled(1, locked);
    pc_alt->setTabEnabled(2, locked);
    // Search and copy work on stored jobs and would pull the list away under an open entry.
    edt_ara->setEnabled(locked);
    btn_cogalt->setEnabled(locked);
}

// Stores a few calculated fields of an open job without saving the rest. The boxes are read
// afresh, the named fields are copied in from job, and the boxes are refilled when the database
// has taken them. On an unreadable box or a database error it returns false and the boxes stay as
// they were.
bool Tfrm_havatasimaciligi::storeOwnFields(const RecordValues& job, const QStringList& fields)
{
    // Only these fields are shown and stored: what else was typed stays the user's to save or cancel.
    std::optional<RecordValues> shown = m_boxes.read(messages());
    if (!shown) return false;
    // A field missing from job gives an empty value, so a name listed here but not calculated
    // would clear its box.
    for (const QString& f : fields) shown->set(f, job.values.value(f));
    // Stored before shown: a failure leaves the old values on screen, so the boxes do not claim
    // something the database lacks.
    if (!runReportingErrors(messages(), [&] { book().storeFields(job, fields); })) return false;
    m_boxes.fill(*shown);
    return true;
}

// Prepares the values of a new job under the next key and shows them on the first page. If that
// fails the error is reported and "nothing" is returned.
RecordOutcome Tfrm_havatasimaciligi::newRecord()
{
    RecordValues r;
    if (!runReportingErrors(messages(), [&] {
            const AirJobBook b = book();
            r = b.newRecord(b.nextKey());
        }))
        return RecordOutcome::nothing();
    m_boxes.fill(r);
    PageControl1->setCurrentIndex(0);
    // The picker is queued instead of opened here, so this method returns and the frame can finish
    // opening the entry before the dialog takes over.
    if (customerOnNew)
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Time has passed since the call was queued; if the entry was cancelled by then,
                // no picker must open over a stored job.
                if (isNewRecord()) pickCustomerClick();
            },
            Qt::QueuedConnection);
    return RecordOutcome::ok();
}

// Reads the boxes and gives the job to the book. Values that cannot be read and database errors
// end as "nothing", as they have been reported by then; a refused ledger posting ends as "refused"
// and carries its message to the caller.
RecordOutcome Tfrm_havatasimaciligi::saveRecord(bool isNew)
{
    const std::optional<RecordValues> job = m_boxes.read(messages());
    if (!job) return RecordOutcome::nothing();
    RecordOutcome outcome;
    try {
        // LedgerPostingError is not dealt with by runReportingErrors here but caught below,
        // because the frame needs its text in the outcome.
        if (!runReportingErrors(messages(), [&] { outcome = book().save(*job, isNew); }))
            return RecordOutcome::nothing();
    } catch (const accounts::LedgerPostingError& e) {
        return RecordOutcome::refused(e.message());
    }
    return outcome;
}

// Finds the box for a field and turns the tabs to the page that holds it, since a box on the
// hidden page could not show the focus. An unknown field gives null and leaves the tabs alone.
QWidget* Tfrm_havatasimaciligi::fieldControl(const QString& field)
{
    QWidget* control = m_boxes.box(field);
    if (control) {
        // isAncestorOf is needed because a box lies several widgets deep, inside form, group and
        // scroll page.
        for (int i = 0; i < PageControl1->count(); ++i)
            if (PageControl1->widget(i)->isAncestorOf(control)) PageControl1->setCurrentIndex(i);
    }
    return control;
}

namespace {

/// A party whose title, code, address, tax office and tax number the job keeps under `prefix`'s columns.
std::function<void(RecordValues&, const PickedParty&)> taxedParty(const char* title, const char* code,
                                                                  const char* address, const char* taxOffice,
                                                                  const char* taxNumber)
{
    // The lambda copies the pointers and not the texts, so the names passed in must outlive it;
    // string literals do.
    return [=](RecordValues& r, const PickedParty& p) {
        r.set(QString::fromLatin1(title), p.title);
        r.set(QString::fromLatin1(code), p.code);
        r.set(QString::fromLatin1(address), p.address());
        r.set(QString::fromLatin1(taxOffice), p.cardText("V_DAIRESI"));
        r.set(QString::fromLatin1(taxNumber), p.cardText("V_NO"));
    };
}

}  // namespace

// Picks the customer and takes title, code, address and tax data through taxedParty, then the
// contact data that only the customer's columns have.
bool Tfrm_havatasimaciligi::pickCustomerClick()
{
    const bool done = takeParty(QStringLiteral("M Ü Ş T E R İ"), [](RecordValues& r, const PickedParty& p) {
        taxedParty("MUSTERICARIUNVAN", "MUSTERICARIKOD", "MUSTERIADRES", "MUSTERIVDAIRESI", "MUSTERIVNO")(r, p);
        r.set(QStringLiteral("MUSTERITEL"), p.cardText("TEL1"));
        r.set(QStringLiteral("MUSTERIFAX"), p.cardText("FAX_TEL"));
        r.set(QStringLiteral("MUSTERICEPNO"), p.cardText("CEP_TEL"));
        r.set(QStringLiteral("MUSTERIEMAIL"), p.cardText("E_MAIL"));
    });
    // After a successful pick the entry goes on at the position number, without which
    // btn_myenikayitClick later refuses expenses for the job.
    if (done)
        if (QWidget* position = m_boxes.box(QStringLiteral("POZISYONNO"))) position->setFocus();
    return done;
}

// The job has no columns for the receiver's tax office and number, so taxedParty does not fit
// here.
bool Tfrm_havatasimaciligi::pickReceiverClick()
{
    return takeParty(QStringLiteral("ALICI"), [](RecordValues& r, const PickedParty& p) {
        r.set(QStringLiteral("ALICICARIUNVAN"), p.title);
        r.set(QStringLiteral("ALICICARIKOD"), p.code);
        r.set(QStringLiteral("ALICIADRES"), p.address());
    });
}

// Note the columns TASIYICIKODU and TASIYICIVARIADRES, which do not follow the naming of the other
// parties; a name built from a pattern would miss them.
bool Tfrm_havatasimaciligi::pickCarrierClick()
{
    return takeParty(QStringLiteral("TAŞIYICI"), taxedParty("TASIYICICARIUNVAN", "TASIYICIKODU", "TASIYICIVARIADRES",
                                                            "TASIYICIVDAIRESI", "TASIYICIVNO"));
}

bool Tfrm_havatasimaciligi::pickAirlineClick()
{
    return takeParty(
        QStringLiteral("H A V A Y O L U F İ R M A S I"),
        taxedParty("HAVAYOLUCARIUNVAN", "HAVAYOLUCARIKOD", "HAVAYOLUCARIADRES", "HAVAYOLUVDAIRESI", "HAVAYOLUVNO"));
}

bool Tfrm_havatasimaciligi::pickEarlierValue(const QString& column)
{
    // The name must be a column of the job's records before it is passed on together with the
    // table.
    if (!AirJobBook::records().column(column)) return false;
    return takeEarlierValueOf(QStringLiteral("HAVATASIMACILIGI"), column);
}

// Calculates the commission on a copy of the boxes and stores the outcome at once. It needs the
// job open for entry; a refusal by the book is reported and nothing is stored.
bool Tfrm_havatasimaciligi::btn_komisyonbulClick()
{
    if (isRecordLocked()) return false;
    std::optional<RecordValues> job = m_boxes.read(messages());
    if (!job) return false;
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().findCommission(*job); })) return false;
    if (!outcome.done()) return report(outcome);
    // Only the four commission fields cross over; other changes on screen still wait for "Kaydet"
    // or "İptal".
    return storeOwnFields(*job, kCommissionFields);
}

// Works like the commission button, with takeWeights filling the copy and the six package totals
// stored from it.
bool Tfrm_havatasimaciligi::btn_agirliklarialClick()
{
    if (isRecordLocked()) return false;
    std::optional<RecordValues> job = m_boxes.read(messages());
    if (!job) return false;
    if (!runReportingErrors(messages(), [&] { book().takeWeights(*job); })) return false;
    return storeOwnFields(*job, kWeightFields);
}

// Flips one of the two switch fields on the open job and stores it straight away, so a later
// "İptal" does not go through this method to take it back.
bool Tfrm_havatasimaciligi::toggleClick(const QString& column)
{
    if (isRecordLocked()) return false;
    // The column arrives as text and its new value is stored at once, so nothing but the two
    // switches is let through.
    if (column != QLatin1String("FATKESILDIMI") && column != QLatin1String("PARAYATIRIMTALEBI")) return false;
    std::optional<RecordValues> job = m_boxes.read(messages());
    if (!job) return false;
    job->set(column, AirJobBook::toggled(job->text(column)));
    return storeOwnFields(*job, {column});
}

bool Tfrm_havatasimaciligi::btn_cogaltClick()
{
    // An expense open for entry is saved or cancelled first.
    if (isRecordLocked() && m_expenseOpen) return false;
    return copyShown(kSaveFirst);
}

// Shows the list under one of the menu's filters, which needs the job locked because openList
// refills the boxes.
bool Tfrm_havatasimaciligi::showList(AirJobBook::Filter filter)
{
    if (!isRecordLocked()) return false;
    using F = AirJobBook::Filter;
    // Customer and carrier take their value from a column of the job; the other filters have no
    // column here. Key 0 asks for no particular row.
    openList(0, filter, filterValue(filter, {{F::Customer, "MUSTERICARIKOD"}, {F::Carrier, "TASIYICIKODU"}}));
    return true;
}

// Searches as the user types: blank text brings the full list back, other text filters by
// position.
void Tfrm_havatasimaciligi::edt_araChange(const QString& text)
{
    // The hint text itself is not a search, should it ever arrive as the content of the box.
    if (!isRecordLocked() || text == QLatin1String("HIZLI ARAMA")) return;
    openList(0, text.trimmed().isEmpty() ? AirJobBook::Filter::All : AirJobBook::Filter::Position, text);
    // With no hit the focus is set back to the search box, so the text can be corrected right
    // away.
    if (dataset().isEmpty()) edt_ara->setFocus();
}

// Picks a job in a dialog and shows it through its key; cancelling the dialog leaves the list as
// it is.
bool Tfrm_havatasimaciligi::btn_araClick()
{
    if (!isRecordLocked()) return false;
    const auto row = pickAirJob(m_session, messages(), this, QStringLiteral("POZISYONNO"));
    if (!row) return false;
    return showFound(row->integer(QStringLiteral("KAYITNO")));
}

// Makes an invoice from the stored job in a fixed order: rights, earlier invoice, confirmation,
// exchange rate, posting, rereading. Each step before the posting can still stop without having
// written anything.
bool Tfrm_havatasimaciligi::Faturalastir1Click()
{
    // The invoice is made of the job as it is saved.
    if (!isRecordLocked() || !hasRecord() || !frame().require(Right::KAYIT)) return false;
    const qint64 key = currentKey();
    AirJobInvoicing invoicing(m_session.db, m_session.ctx);
    bool again = false;
    std::optional<double> rate;
    QString currency;
    QDate day;
    // The four questions to the database share one error report, and nothing is asked of the user
    // until they are answered.
    if (!runReportingErrors(messages(), [&] {
            again = invoicing.invoiced(key);
            rate = invoicing.dayRate(key);
            currency = invoicing.currency(key);
            day = invoicing.invoiceDate(key);
        }))
        return false;
    // A job is invoiced once: a second invoice would post its freight again.
    if (again) {
        messages().warning(AirJobInvoicing::kAgain);
        return false;
    }
    if (!messages().question(AirJobInvoicing::kQuestion)) return false;
    // A day without a rate of the freight's currency: the rate is asked for.
    if (!rate) {
        // When set, this function supplies the rate in place of the dialog; it gets the invoice
        // date and the currency.
        if (pickInvoiceRate) {
            rate = pickInvoiceRate(day, currency);
        } else {
            ledger::RatePickRequest request;
            request.tarih = day.toString(QStringLiteral("dd.MM.yyyy"));
            if (const auto pick = ledger::pickDocumentRate(m_session, messages(), this, request)) rate = pick->rate;
        }
        // Turns down a cancelled dialog, 0 and negative rates. The form !(x > 0.0) also catches a
        // value that is not a number, which x <= 0.0 would let pass.
        if (!rate || !(*rate > 0.0)) {
            messages().warning(AirJobInvoicing::kNoRate.arg(currency));
            return false;
        }
    }
    // Stays 0 unless an invoice was made, which is tested below.
    qint64 invoice = 0;
    try {
        if (!runReportingErrors(messages(), [&] { invoice = invoicing.invoice(key, rate); })) return false;
    } catch (const invoicing::InvoicePostingError& e) {
        // A refused posting can have several reasons; they are shown together, one to a line.
        messages().warning(e.problems().join(QLatin1Char('\n')));
        return false;
    }
    if (invoice == 0) return false;
    // Reads the list again with the same job selected, so the window shows the job as invoicing
    // left it.
    openList(key);
    messages().information(AirJobInvoicing::kDone);
    return true;
}

// Previews the invoice of the current job in one of the layouts; form is the index counted from 0.
bool Tfrm_havatasimaciligi::printInvoice(int form)
{
    if (!mayPrint()) return false;
    // A number outside the list is refused before at() is called, which requires a valid index.
    if (form < 0 || form >= CargoPrints::kInvoiceLayouts.size()) return false;
    const qint64 key = currentKey();
    const QString layout = CargoPrints::kInvoiceLayouts.at(form);
    // Cleared first, so that a failed print does not leave the words of an earlier amount behind.
    lbl_tutaryazisi->clear();
    // The print is built inside the callback, so the words reach the label as soon as it exists
    // and before it is handed to preview.
    return preview<CargoPrint>([&] {
        auto print = CargoPrints(m_session.db, m_session.ctx).invoice(key, layout);
        lbl_tutaryazisi->setText(print->words);
        return print;
    });
}

// Opens the customer's ledger. When that fails, it works out whether a missing customer code was
// the cause and, if so, moves the focus there.
bool Tfrm_havatasimaciligi::btn_carihareketClick()
{
    if (openCustomerLedger()) return true;
    // Refused for want of a customer: the customer's box takes the focus.
    if (hasRecord() && rights().has(Right::OZELYETKI1) && shownJob().isBlank(QStringLiteral("MUSTERICARIKOD")))
        if (QWidget* box = m_boxes.box(QStringLiteral("MUSTERICARIKOD"))) box->setFocus();
    return false;
}

// The packing lines.

void Tfrm_havatasimaciligi::showLine()
{
    // Stays empty with key 0 when the job has no lines, which clears the boxes and makes the next
    // save a new line.
    RecordValues r;
    if (m_lines->isOpen() && !m_lines->isEmpty()) {
        r = PackingLines::records().fromDataset(*m_lines);
        // The key is carried separately from the column values, because saving and deleting go by
        // m_lineKey.
        r.key = m_lines->value(QStringLiteral("KAYITNO")).toLongLong();
    }
    m_lineKey = r.key;
    m_lineBoxes.fill(r);
}

// Prepares the boxes for a new line of the current job. Nothing is stored until "Satırı Kaydet".
bool Tfrm_havatasimaciligi::btn_psatiryeniClick()
{
    if (!isRecordLocked() || !hasRecord()) return false;
    // Set before the boxes are filled: from here a save adds a line instead of changing the one
    // shown before.
    m_lineKey = 0;
    m_lineBoxes.fill(PackingLines(m_session.db, m_session.ctx, AirJobBook::kKind).newLine(currentKey()));
    if (QWidget* goods = m_lineBoxes.box(QStringLiteral("MALINCINSI"))) goods->setFocus();
    return true;
}

// Stores the line in the boxes, as a change when m_lineKey names a stored line and as a new one
// when it is 0. It needs a locked, stored job, since the line takes that job's key.
bool Tfrm_havatasimaciligi::btn_psatirkaydetClick()
{
    if (!isRecordLocked() || !hasRecord()) return false;
    std::optional<RecordValues> line = m_lineBoxes.read(messages());
    if (!line) return false;
    line->key = m_lineKey;
    if (line->key == 0) {
        // A line typed over an empty form still belongs to the job shown.
        const RecordValues fresh = PackingLines(m_session.db, m_session.ctx, AirJobBook::kKind).newLine(currentKey());
        // Defaults go only into values that are missing or blank: a quantity typed as 5 stays 5,
        // an empty one takes what newLine gives.
        for (auto it = fresh.values.cbegin(); it != fresh.values.cend(); ++it)
            if (!line->has(it.key()) || line->isBlank(it.key())) line->set(it.key(), it.value());
        // Set even if the boxes brought a value along, so that the new line cannot end up under
        // another job.
        line->set(QStringLiteral("EVRAKKAYITNO"), QString::number(currentKey()));
    }
    qint64 key = 0;
    if (!runReportingErrors(messages(),
                            [&] { key = PackingLines(m_session.db, m_session.ctx, AirJobBook::kKind).save(*line); }))
        return false;
    openDetails();
    // openDetails has reopened the list and lost the position; the line just stored is looked up
    // by the key that save returned.
    m_lines->locate(QStringLiteral("KAYITNO"), QVariant(key));
    // Called directly, so the boxes are right even if the lookup did not change the current row.
    showLine();
    return true;
}

// Deletes the line shown after a question. With key 0 there is nothing stored to delete, as after
// "Yeni Satır" or with an empty list.
bool Tfrm_havatasimaciligi::btn_psatirsilClick()
{
    if (!isRecordLocked() || m_lineKey == 0) return false;
    if (!messages().question(QStringLiteral("Bu  Kaydı Silmek İstiyormusunuz ? "))) return false;
    if (!runReportingErrors(messages(),
                            [&] { PackingLines(m_session.db, m_session.ctx, AirJobBook::kKind).remove(m_lineKey); }))
        return false;
    openDetails();
    return true;
}

// Has the stored lines of the job recomputed and reads them again; what was typed into the boxes
// but not saved is replaced by the stored line.
bool Tfrm_havatasimaciligi::btn_plistduzenleClick()
{
    if (!isRecordLocked() || !hasRecord()) return false;
    if (!runReportingErrors(messages(), [&] {
            PackingLines(m_session.db, m_session.ctx, AirJobBook::kKind).recomputeAll(currentKey());
        }))
        return false;
    openDetails();
    return true;
}

// The expenses.

void Tfrm_havatasimaciligi::lockExpenses(bool locked)
{
    // The flag is the opposite of the argument. It is set first, as the handlers of boxes and rows
    // ask it whether the user is entering an expense.
    m_expenseOpen = !locked;
    lbl_kontrol->setText(locked ? kLockedAirCargo : kOpenAirCargo);
    lbl_kontrol->setStyleSheet(locked ? QStringLiteral("color: #b00020;") : QStringLiteral("color: #1d4e89;"));
    m_expensePanel->setEnabled(!locked);
    // Panel and grid exclude each other: with the grid disabled, no click can move to another
    // expense while one is being typed.
    m_expenseGrid->setEnabled(locked);
    for (QPushButton* b : m_expenseLockedButtons) b->setVisible(locked);
}

void Tfrm_havatasimaciligi::showExpense()
{
    // With no expenses the empty record clears the panel, so the expense of the job shown before
    // does not linger.
    RecordValues r;
    if (m_expenses->isOpen() && !m_expenses->isEmpty()) {
        r = AirJobExpenses::records().fromDataset(*m_expenses);
        r.key = m_expenses->value(QStringLiteral("KAYITNO")).toLongLong();
    }
    m_expenseBoxes.fill(r);
}

// Opens the panel for a new expense of the current job, after four conditions: the right to add, a
// locked job, an existing record and a position number.
bool Tfrm_havatasimaciligi::btn_myenikayitClick()
{
    if (!rights().has(Right::YENIKAYIT)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:YeniKayıt)"));
        return false;
    }
    if (!isRecordLocked()) {
        messages().warning(kSaveJobFirst);
        return false;
    }
    if (!hasRecord()) return false;
    const RecordValues& job = m_boxes.shown();
    // The expense is made from the job's values, so a job without a position number is sent back
    // to that box first.
    if (job.text(QStringLiteral("POZISYONNO")).trimmed().isEmpty()) {
        messages().warning(QStringLiteral("Pozisyon No Boş Olamaz"));
        pc_alt->setCurrentIndex(0);
        PageControl1->setCurrentIndex(0);
        if (QWidget* box = m_boxes.box(QStringLiteral("POZISYONNO"))) box->setFocus();
        return false;
    }
    // Filled while the panel is still closed: the handlers see m_expenseOpen false and do not
    // start a conversion on the new values.
    m_expenseBoxes.fill(AirJobExpenses::values(AirJobExpenses(m_session.db, m_session.ctx).newRow(job)));
    lockExpenses(false);
    return true;
}

// Recalculates the open expense: boxes to row, convert on the row in place, row back to the boxes.
// If convert refuses, its message is shown and the typed values stay.
bool Tfrm_havatasimaciligi::kurcarp()
{
    if (!m_expenseOpen) return false;
    std::optional<RecordValues> r = m_expenseBoxes.read(messages());
    if (!r) return false;
    admin::ExpenseRow row = AirJobExpenses::row(*r);
    const RecordOutcome outcome = AirJobExpenses::convert(row);
    if (!outcome.done()) {
        messages().warning(outcome.message);
        return false;
    }
    RecordValues shown = AirJobExpenses::values(row);
    // The record built from the row gets the key that was read with the boxes, so the refill does
    // not turn a stored expense into another record.
    shown.key = r->key;
    m_expenseBoxes.fill(shown);
    return true;
}

// Saves the open expense. On a database error, a refused posting or a refused value the panel
// stays open with what was typed, so it can be corrected and saved again.
bool Tfrm_havatasimaciligi::btn_mkaydetClick()
{
    if (!m_expenseOpen) {
        messages().warning(kLockedSave);
        return false;
    }
    std::optional<RecordValues> r = m_expenseBoxes.read(messages());
    if (!r) return false;
    admin::ExpenseRow row = AirJobExpenses::row(*r);
    RecordOutcome outcome;
    try {
        // save gets the row by name and reports through outcome; a ledger refusal comes as an
        // exception and is caught below.
        if (!runReportingErrors(messages(), [&] { outcome = AirJobExpenses(m_session.db, m_session.ctx).save(row); }))
            return false;
    } catch (const accounts::LedgerPostingError& e) {
        messages().warning(e.message());
        return false;
    }
    if (!outcome.done()) {
        messages().warning(outcome.message);
        // outcome.field names the box at fault; without a box for it the message alone has to do.
        if (QWidget* box = m_expenseBoxes.box(outcome.field)) box->setFocus();
        return false;
    }
    // Must come before openDetails, which shows the stored expense only when the panel is closed.
    lockExpenses(true);
    openDetails();
    // After the reopening, the saved expense is found by the key in outcome, which for a new one
    // was not known before.
    m_expenses->locate(QStringLiteral("KAYITNO"), QVariant(outcome.key));
    showExpense();
    return true;
}

// Opens the current expense for change; called while the panel is already open, it saves instead.
// The boxes need no filling, as they already show the current row.
bool Tfrm_havatasimaciligi::btn_mdegistirClick()
{
    if (!rights().has(Right::DEGISTIRME)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.Değiştirme)"));
        return false;
    }
    if (!m_expenses->isOpen() || m_expenses->isEmpty()) return false;
    if (!m_expenseOpen) {
        lockExpenses(false);
        return true;
    }
    return btn_mkaydetClick();
}

// Closes the panel first, which makes row changes refill the boxes again, and then puts the stored
// expense back into them.
bool Tfrm_havatasimaciligi::btn_miptalClick()
{
    // What was typed is dropped: the stored expense is shown again.
    lockExpenses(true);
    showExpense();
    return true;
}

bool Tfrm_havatasimaciligi::btn_mdeleteClick()
{
    if (!rights().has(Right::SILME)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:Silme)"));
        return false;
    }
    // Deleting works on the stored row of the grid, so it is refused while an expense is open for
    // entry.
    if (m_expenseOpen || !m_expenses->isOpen() || m_expenses->isEmpty()) return false;
    if (!messages().question(QStringLiteral("Bu  Kaydı Silmek İstiyormusunuz ? "))) return false;
    // The key comes from the dataset and not from the boxes.
    const qint64 key = m_expenses->value(QStringLiteral("KAYITNO")).toLongLong();
    if (!runReportingErrors(messages(), [&] { AirJobExpenses(m_session.db, m_session.ctx).remove(key); })) return false;
    openDetails();
    messages().information(QStringLiteral("Kayıt  Silindi "));
    return true;
}

// Opens the panel with a copy of the current expense. The copy exists only on screen until
// btn_mkaydetClick stores it; cancelling drops it.
bool Tfrm_havatasimaciligi::btn_duplicateClick()
{
    if (m_expenseOpen) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin."));
        return false;
    }
    if (!m_expenses->isOpen() || m_expenses->isEmpty()) return false;
    // Taken from the dataset, so the copy rests on the stored values.
    RecordValues shown = AirJobExpenses::records().fromDataset(*m_expenses);
    // A new expense with every value of the current one; its save stores and posts it.
    m_expenseBoxes.fill(AirJobExpenses::values(
        AirJobExpenses(m_session.db, m_session.ctx).copyOf(AirJobExpenses::row(shown), QDate::currentDate())));
    lockExpenses(false);
    messages().information(QStringLiteral("Kaydın Kopyası Oluşturuldu."));
    return true;
}

// Puts a chosen account into the open expense. A cancelled picker changes nothing.
bool Tfrm_havatasimaciligi::btn_masrafcarisecClick()
{
    if (!m_expenseOpen) return false;
    const std::optional<PickedParty> p = chooseAccount(QStringLiteral("M A S R A F C A R İ S İ"));
    if (!p) return false;
    // Read after the picker closes and filled back whole, so the other values typed so far are
    // kept and just code and title change.
    std::optional<RecordValues> r = m_expenseBoxes.read(messages());
    if (!r) return false;
    r->set(QStringLiteral("CARIKOD"), p->code);
    r->set(QStringLiteral("CARIUNVAN"), p->title);
    m_expenseBoxes.fill(*r);
    return true;
}

// Opens the invoice an expense refers to. It is looked up by company, invoice number and account
// code together, since a number alone can occur with more than one supplier.
bool Tfrm_havatasimaciligi::FaturasinaGitClick()
{
    if (!m_expenses->isOpen() || m_expenses->rowCount() == 0) return false;
    const QString number = m_expenses->asString(QStringLiteral("FATURANO")).trimmed();
    // Stays empty for an expense without a number, for a number that is not found and after a
    // database error; the three cases end in the same message.
    std::optional<qint64> key;
    if (!number.isEmpty())
        runReportingErrors(messages(), [&] {
            Database& db = m_session.db;
            key = invoicing::InvoiceRepository(db, db.defaultTransaction())
                      .keyOfNumber(m_session.ctx.aktifsirketkodu, number,
                                   m_expenses->asString(QStringLiteral("CARIKOD")));
        });
    if (!key) {
        messages().warning(kInvoiceNotFound);
        return false;
    }
    invoicing::InvoiceWindowRequest request;
    request.invoice = *key;
    return openWindow(request);
}

// Previews the job with its packing lines in the given layout; the toolbar, the menu and the
// packing page share it.
bool Tfrm_havatasimaciligi::printLines(const QString& layout)
{
    // The lines print as stored: a job on screen for entry has none yet.
    if (!isRecordLocked() || !hasRecord()) return false;
    // Taken before the preview starts, so the print belongs to the job that was current when the
    // command was given.
    const qint64 key = currentKey();
    return preview<CargoPrint>([&] { return CargoPrints(m_session.db, m_session.ctx).jobLines(key, layout); });
}

// The same conditions as for the lines, for the list of the job's expenses; it prints what is
// stored, not what stands in an open panel.
bool Tfrm_havatasimaciligi::printExpenses()
{
    if (!isRecordLocked() || !hasRecord()) return false;
    const qint64 key = currentKey();
    return preview<CargoPrint>([&] { return CargoPrints(m_session.db, m_session.ctx).jobExpenses(key); });
}

}  // namespace nor::transport
