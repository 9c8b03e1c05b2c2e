/*
 * Runs a window that lists property records in a grid and shows the current one in boxes spread
 * over tabs. The page builders register their inputs in m_boxes by column name, and from then on a
 * record travels as one RecordValues: fill() puts it into the boxes, readControls() takes it out,
 * and edit() does both around a change. The frame's lock decides the direction: while the record
 * is locked the boxes follow the grid's current row, while it is open the pickers and the
 * commission rules may rewrite them. Database work goes through a RealEstateBook made afresh by
 * book(), and after a save or a removal the list is opened again. The pages and commands must
 * exist before signals are connected and the first lock state is applied.
 */
#include "tfrm_emlaklar.h"

#include "accountpicker.h"
#include "cashboxchoice.h"
#include "cashboxes.h"
#include "commandbar.h"
#include "commissionrules.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "displayformat.h"
#include "frameparameters.h"
#include "messages.h"
#include "propertypicker.h"
#include "propertypictures.h"
#include "reportoutputs.h"
#include "requests/realestaterequests.h"
#include "tfrm_farkliolan.h"
#include "typedinput.h"
#include "windowcommand.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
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

const QString kEmptyList = QStringLiteral("<Kayıt yok.Yeni Emlak Kaydı için Yeni ikonuna-yazısına basınız..>");
const QString kNewRecord = QStringLiteral("YENİ EMLAK KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN");
const QString kChanging =
    QStringLiteral("ŞİMDİ EMLAK BİLGİLERİNİ DEĞİŞTİREBİLİRSİNİZ.SONRA KAYDETE BASARAK İŞLEMİ TAMMALAYINIZ.");

/// Columns whose numbers are counts, rates, areas or distances, shown without a money pattern.
bool isCount(const QString& column)
{
    // The match is by fragment, so one entry covers a family: "M2" catches SALON1M2 and
    // EMLAKTOPLAMM2, "KURU" catches USDKURU. A new money column whose name happens to contain one
    // of these fragments would lose its money pattern, because box() passes the negated result on
    // to m_boxes.
    for (const char* part :
         {"ORANI", "PORANI", "SAYISI", "M2", "M1", "UZAKLIK", "YASI", "CARPANI", "BUYUKLUGU", "KURU", "KOMORANI"})
        if (column.contains(QLatin1String(part))) return true;
    return false;
}

/// Leaving one of these boxes while the window is open runs the commission rules.
bool isComputed(const QString& column)
{
    // Built once, on the first call, and kept for the life of the program. Unlike isCount() the
    // comparison is by whole name, so a column has to be listed exactly to start a recalculation.
    static const QStringList boxes = [] {
        QStringList b{"KOMISYONHESAPLAMASEKLI",
                      "PERSONELPRIMSEKLI",
                      "PERSONELHIZMETPRIMSEKLI",
                      "KOMORANI",
                      "KOMISYONTUTARI",
                      "KOMKDVORANI",
                      "HIZMETTUTARI",
                      "HIZMETKDVORANI",
                      "HIZMETGENELTOPLAM",
                      "EMLAKTLTUTARI",
                      "SATANTUTAR",
                      "ALANTUTAR",
                      "SATANPESINAT",
                      "PERSONELPRIMISLE",
                      "PERSONELHIZMETPRIMIISLE"};
        // The per-person columns get their names from the same staffColumn() that buildStaffPage()
        // uses, for groups 1 to kStaffGroups. If the two spelled them differently, leaving a staff
        // rate would no longer recalculate anything.
        for (int n = 1; n <= CommissionRules::kStaffGroups; ++n)
            for (const char* c : {"SATICIPERSONELPRIMORANI", "SATICIPERSONELPRIMI", "SATICIPERSONELHIZMETPORANI",
                                  "SATICIPERSONELHIZMETPRIMI"})
                b << CommissionRules::staffColumn(c, n);
        return b;
    }();
    return boxes.contains(column);
}

/// The list's first columns, as the office reads them.
const QList<std::pair<const char*, const char*>> kListHeads = {{"KAYITNO", "K.NO"},
                                                               {"KAYITTARIHI", "K.TARIHI"},
                                                               {"EMLAKKODU", "E.KODU"},
                                                               {"EMLAKADI", nullptr},
                                                               {"EMLAKTURU", "TURU"},
                                                               {"EMLAKDURUMU", "DURUMU"},
                                                               {"EMLAKISLEMTURU", "ISLEMTURU"},
                                                               {"KAYITTURU", "KAYIT TURU"},
                                                               {"EMLAKFIYATI", "FIYATI"},
                                                               {"PARABIRIMI", "P.B"}};

// Converts by Latin-1, which is enough for the plain ASCII column names passed here. Turkish
// captions must not go through it; they use QStringLiteral or fromUtf8 instead.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

}  // namespace

// Static, because its result is an argument of the base class constructor, before the window
// itself exists. The parameter list is also what seedParameters() writes, under the same window
// key, so inserting an entry in the middle shifts the position of those after it.
shell::ModuleWindowDefinition TFRM_EMLAKLAR::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = RealEstateBook::kModule;
    d.windowKey = RealEstateBook::kModule;
    d.caption = QStringLiteral("EMLAK ALIM-SATIM");
    d.gridLayoutFile = QStringLiteral("EMLAKTABLOAYAR.ini");
    d.texts.saveWhileLocked = QStringLiteral(
        " UYARI  EMLAK BİLGİLERİ KİLİTLİ .... Emlak Bilgileirnde Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR "
        "Tuşuna Basın ");
    d.texts.saved = RealEstateBook::kSaved;
    d.texts.deleteQuestion = QStringLiteral("Bu Emlak Kaydını Silmek İstiyormusunuz ? ");
    // Read by position when the window is shown.
    for (const auto& [label, value] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Parabirim", "TL"},
                                                                    {"ekran max", "E"},
                                                                    {"OTOMATIK ÜLKE", "TÜRKİYE"},
                                                                    {"OTOMATIK İL", "İSTANBUL"},
                                                                    {"OTOMATIK İLÇE", ""},
                                                                    {"ARAMA ALANI", "EMLAKADI"},
                                                                    {"EMLAK TÜRÜ", ""},
                                                                    {"OTO SATAN CH", "E"},
                                                                    {"OTO SATAN PEŞİNAT CH", "E"},
                                                                    {"OTO ALAN CH", "E"},
                                                                    {"OTO ALAN PEŞİNAT CH", "E"},
                                                                    {"OTO DEPOZİTO CH", "E"},
                                                                    {"UYARI SİSTEMİ", "E"}})
        d.parameters << shell::ParameterDef{QString::fromUtf8(label), QString::fromUtf8(value), {}};
    return d;
}

// The key is only remembered here; loadData() uses it to choose the first row. The pages come
// first because the loop over m_boxes connects just the boxes that exist by then, and
// buildCommands() comes before followLock(), which touches the command buttons.
TFRM_EMLAKLAR::TFRM_EMLAKLAR(shell::Session& session, Messages& messages, qint64 key, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_startKey(key),
      m_boxes(RealEstateBook::records())
{
    setObjectName(kWindowClass);
    setDoneMessages(DoneMessages::StatusBar);
    resize(1260, 860);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tabs take over the panel's place in its layout. replaceWidget() leaves the old widget a
    // child of its parent, so it is hidden as well; otherwise it would stay on screen outside the
    // layout.
    panel->parentWidget()->layout()->replaceWidget(panel, PageControl1);
    panel->hide();
    // The pages and the list share the window's height.
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) main->setStretchFactor(PageControl1, 1);

    // The returned body is kept because the large picture is added to this page further down.
    QWidget* info = page(
        QStringLiteral("Emlak Bilgisi"),
        names({"EMLAKKODU",     "KAYITTARIHI", "EMLAKADI",    "EMLAKTURU", "EMLAKDURUMU", "EMLAKISLEMTURU", "KAYITTURU",
               "EMLAKTOPLAMM2", "APARTMANADI", "KAPINO",      "ADRESI",    "SEMT",        "CADDE",          "MAHALLE",
               "SOKAGI",        "ILI",         "ILCE",        "ULKE",      "ADA",         "PAFTA",          "PARSEL",
               "NIZAM",         "CARPANI",     "IMARDURUMU",  "ODASAYISI", "KATI",        "KATSAYISI",      "SINIFI",
               "ULASIMSEKLI",   "BINANINYASI", "BINANINNEVI", "OZELKODU1", "OZELKODU2",   "OZELKODU3"}));
    page(QStringLiteral("Detay Bilgi 1"),
         names({"ISINMASEKLI",    "BOSMU",         "DUVARLAR",       "ZEMIN",       "CEPHE",      "DOGRAMASI",
                "PENCERE",        "BUYUKLUGU",     "MERKEZEUZAKLIK", "OKULUZAKLIK", "AVMUZAKLIK", "HAVAALANIUZAKLIK",
                "HASTANEUZAKLIK", "DENIZEUZAKLIK", "YOL1UZAKLIK",    "YOL2UZAKLIK", "CATIDURUMU", "ANAHTARDURUMU",
                "OTOPARKSEKLI",   "HAVUZ",         "SIDING",         "TAVANDURUMU", "REZIDANS",   "SITEICINDE",
                "REZIDANSADI"}));
    page(QStringLiteral("Detay Bilgi 2"),
         names({"ASANSOR",     "CATIKATI",  "KOMURLUK",   "KILER",      "DIAFON",    "KAMERASISTEMI",
                "UYDUSISTEMI", "KABLOLUTV", "INTERNET",   "GUVENLIK",   "KAPICI",    "GUNESENERJISI",
                "SUDEPOSU",    "KOMBI",     "SPORSALONU", "VITRIN",     "AVIZE",     "VESTIYER",
                "LANBIRI",     "BAHCE",     "HIRAFOR",    "ISIYALITIM", "PVCDOGRAMA"}),
         4);
    page(QStringLiteral("Oda Bilgileri"),
         names({"SALONSALONSAYISI", "SALON1M2", "SALON2M2", "EBEVEYINODASIM2", "OTURMAODASIM2", "ODA1M2", "ODA2M2",
                "ODA3M2", "COCUKODASIM2", "MUTFAKM2", "BANYO1M1", "BANYO2M2", "BALKON1M2", "BALKON2M2",
                "EMLAKDETAYLARI", "ACIKLAMA"}));
    buildPartiesPage();
    page(QStringLiteral("Fiyat Bilgisi"), names({"KREDIDURUMU",
                                                 "KEFILISTENIYORMU",
                                                 "ODEMESEKLI",
                                                 "EMLAKFIYATI",
                                                 "PAZARLIKFIYATI",
                                                 "PARABIRIMI",
                                                 "EMLAKTLTUTARI",
                                                 "USDKURU",
                                                 "KOMISYONHESAPLAMASEKLI",
                                                 "KOMORANI",
                                                 "KOMISYONTUTARI",
                                                 "KOMKDVORANI",
                                                 "KOMKDVTUTARI",
                                                 "KOMSGENELTOPLAM",
                                                 "KOMISYONPARABIRIMI",
                                                 "KOMTAHSILEDILDIMI",
                                                 "HIZMETTUTARI",
                                                 "HIZMETKDVORANI",
                                                 "HIZMETKDVTUTARI",
                                                 "HIZMETGENELTOPLAM",
                                                 "HIZMETPARABIRIMI",
                                                 "HIZBEDELITAHSILEDILDIMI",
                                                 "PERSONELPRIMSEKLI",
                                                 "PERSONELHIZMETPRIMSEKLI",
                                                 "PERSONELPRIMISLE",
                                                 "PERSONELHIZMETPRIMIISLE",
                                                 "ALICIHIZMETCARIYEISLE"}));
    buildStaffPage();
    page(QStringLiteral("Satış Ek Bilgi"),
         names({"NOTERSATISIYAPILDIMI", "TAPUSATISIYAPILDIMI", "NOTERADI",        "NOTERYEVMIYENO",  "NOTERTARIHI",
                "TAPUDAIRESIADI",       "TAPUSATISTARIHI",     "KREDIBORCUVARMI", "KREDIBORCTUTARI", "IPOTEKVARMI",
                "IPOTEKKOYAN",          "VEKALETVARMI",        "VEKALETTARIHI",   "VEKALETNOTERADI", "VEKALETNOTERNO",
                "ORTAKSAYISI",          "ORTAKACIKLAMA",       "KAYDIALAN",       "SATISIYAPAN",     "AVUKATADI"}));
    // Picture 1, large, beside the property's details.
    img_buyuk = new QLabel(info);
    img_buyuk->setObjectName(QStringLiteral("img_buyuk"));
    img_buyuk->setFixedSize(260, 200);
    img_buyuk->setFrameShape(QFrame::StyledPanel);
    img_buyuk->setAlignment(Qt::AlignCenter);
    // The cast relies on page() giving its body a QHBoxLayout. With stretch 0 the picture keeps
    // its fixed width, while the form columns, added with stretch 1, share the rest.
    static_cast<QHBoxLayout*>(info->layout())->addWidget(img_buyuk, 0, Qt::AlignTop);
    buildPicturesPage();
    buildCommands();

    // Walks the boxes registered so far, so a computed box added after this loop would not start
    // the rules.
    for (auto it = m_boxes.boxes().cbegin(); it != m_boxes.boxes().cend(); ++it) {
        if (!isComputed(it.key())) continue;
        // Two guards: filling() keeps values written by fill() from starting another calculation,
        // which would itself fill the boxes again, and the lock check keeps a record that is only
        // being viewed unchanged.
        const auto leave = [this] {
            if (!m_boxes.filling() && !isRecordLocked()) recompute();
        };
        // A line edit reports when the user leaves it or presses Enter, not at each keystroke, so
        // the rules do not run on a half-typed amount. For a combo box, activated is sent for the
        // user's choice and not for an index set by code.
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) connect(e, &QLineEdit::editingFinished, this, leave);
        if (auto* c = qobject_cast<QComboBox*>(it.value())) connect(c, &QComboBox::activated, this, leave);
    }
    m_boxes.onDoubleClick(
        names({"APARTMANADI", "SEMT",       "CADDE",       "MAHALLE",     "SOKAGI",          "ILI",
               "ILCE",        "ULKE",       "EMLAKTURU",   "EMLAKDURUMU", "EMLAKISLEMTURU",  "ADA",
               "PAFTA",       "PARSEL",     "NIZAM",       "CARPANI",     "EMLAKADI",        "SINIFI",
               "ULASIMSEKLI", "IMARDURUMU", "BINANINNEVI", "ADRESI",      "REZIDANSADI",     "TAPUDAIRESIADI",
               "NOTERADI",    "KAYDIALAN",  "SATISIYAPAN", "IPOTEKKOYAN", "VEKALETNOTERADI", "OZELKODU1",
               "OZELKODU2",   "OZELKODU3",  "KAYITTURU"}),
        [this](const QString& column) { pickEarlierValue(column); });
    // Moving in the grid and locate() both change the dataset's current row, so this one
    // connection keeps the boxes and pictures in step with either.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] { rowChanged(); });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) { followLock(locked); });
    // lockChanged tells of later changes, so the starting state is applied by hand: pages
    // disabled, list usable.
    followLock(true);
}

TFRM_EMLAKLAR::~TFRM_EMLAKLAR() = default;

// Makes the input and registers it under its column name, which is how fill, read and focus find
// it later. The column's vocabulary is passed along, and the last argument is true for columns
// that isCount() does not recognise.
QWidget* TFRM_EMLAKLAR::box(QWidget* parent, const QString& column)
{
    return m_boxes.add(parent, column, RealEstateBook::vocabulary(column), !isCount(column));
}

// Builds a scrollable tab of captioned boxes, running down each form column before starting the
// next. The tab joins m_pages, so followLock() disables it with the record. Returned is the inner
// body, not the scroll area, so that a caller can add to its layout.
QWidget* TFRM_EMLAKLAR::page(const QString& title, const QStringList& columns, int formColumns)
{
    auto* scroll = new QScrollArea(PageControl1);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* row = new QHBoxLayout(body);
    // Rounds up so that no field is left over: 23 columns in 4 forms give (23 + 3) / 4 = 6 per
    // form, laid out as 6, 6, 6 and 5. formColumns must be at least 1, since it is the divisor.
    const int perColumn = (columns.size() + formColumns - 1) / formColumns;
    QFormLayout* form = nullptr;
    for (int i = 0; i < columns.size(); ++i) {
        // True at i = 0 as well, so form is set before the first row is added to it.
        if (i % perColumn == 0) {
            form = new QFormLayout;
            form->setVerticalSpacing(3);
            row->addLayout(form, 1);
        }
        // A name unknown to records() has no caption, so the column name itself serves as the
        // label.
        const columns::TableColumn* c = RealEstateBook::records().column(columns.at(i));
        form->addRow(c ? c->caption : columns.at(i), box(body, columns.at(i)));
    }
    scroll->setWidget(body);
    PageControl1->addTab(scroll, title);
    m_pages << scroll;
    return body;
}

// Lays out the seller and the buyer with one lambda, then the amounts that belong to neither. Both
// sides have the same fields, so they differ only in titles, object names and the column prefix.
void TFRM_EMLAKLAR::buildPartiesPage()
{
    auto* scroll = new QScrollArea(PageControl1);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* row = new QHBoxLayout(body);
    const auto side = [&](Party party, const QString& title) {
        const bool seller = party == Party::Seller;
        auto* group = new QGroupBox(title, body);
        group->setObjectName(seller ? QStringLiteral("grp_satan") : QStringLiteral("grp_alan"));
        auto* form = new QFormLayout(group);
        form->setVerticalSpacing(3);
        // Column names are the prefix plus a shared suffix: "SATAN" + "CARIKODU" gives
        // SATANCARIKODU, and the buyer's is ALANCARIKODU. saveRecord() looks up these two boxes by
        // the same names to set the focus, so a change of prefix must be made there too.
        const QString prefix = seller ? QStringLiteral("SATAN") : QStringLiteral("ALAN");
        // The code with its search and "+" buttons.
        auto* codeRow = new QHBoxLayout;
        codeRow->addWidget(box(group, prefix + QStringLiteral("CARIKODU")), 1);
        auto* search = new QPushButton(QStringLiteral("..."), group);
        search->setObjectName(seller ? QStringLiteral("btn_saticiara") : QStringLiteral("btn_aliciara"));
        search->setToolTip(seller ? QStringLiteral("Satıcı Cari Kart Arama") : QStringLiteral("Alıcı Cari Kart Arama"));
        // In a dialog, an auto-default button can be pressed by Enter typed in a neighbouring box.
        // Switching it off keeps Enter in the code box from opening the picker.
        search->setAutoDefault(false);
        search->setMaximumWidth(32);
        auto* plus = new QPushButton(QStringLiteral("+"), group);
        plus->setObjectName(seller ? QStringLiteral("btn_saticikart") : QStringLiteral("btn_alicikart"));
        plus->setToolTip(seller ? QStringLiteral("Satıcı Cari Kart Bilgilerini Kaydet")
                                : QStringLiteral("Alıcı Cari Kart Bilgilerini Kaydet"));
        plus->setAutoDefault(false);
        plus->setMaximumWidth(32);
        codeRow->addWidget(search);
        codeRow->addWidget(plus);
        // The column has to be known to records(), because its caption is read directly from the
        // result; the fallback to the plain name exists only in page().
        form->addRow(RealEstateBook::records().column(prefix + QStringLiteral("CARIKODU"))->caption, codeRow);
        // party is captured by value: it is a parameter of the lambda and is gone once side()
        // returns, long before the first click.
        connect(search, &QPushButton::clicked, this, [this, party] { pickParty(party); });
        connect(plus, &QPushButton::clicked, this, [this, party] { createCard(party); });
        (seller ? btn_saticiara : btn_aliciara) = search;
        (seller ? btn_saticikart : btn_alicikart) = plus;
        for (const char* suffix : {"CARIUNVAN", "TUTAR", "PESINAT", "BANKA", "CEK", "SENET", "KALAN", "TARIH",
                                   "PARABIRIMI", "CH", "PESINATATMA"}) {
            const QString c = prefix + QString::fromLatin1(suffix);
            form->addRow(RealEstateBook::records().column(c)->caption, box(group, c));
        }
        row->addWidget(group, 1);
    };
    // Each call also sets that side's two button members, so both calls are needed before anything
    // uses them.
    side(Party::Seller, QStringLiteral("  Satan  "));
    side(Party::Buyer, QStringLiteral("  Alan  "));
    auto* other = new QFormLayout;
    for (const QString& c :
         names({"AIDATTUTARI", "DEPOZITO", "DEPOZITOPARABIRIMI", "DEPOZITOKASAATMA", "MASRAFTUTARI", "MASRAFACIKLAMA"}))
        other->addRow(RealEstateBook::records().column(c)->caption, box(body, c));
    row->addLayout(other, 1);
    scroll->setWidget(body);
    PageControl1->addTab(scroll, QStringLiteral("Alım-Satım Bilgisi"));
    m_pages << scroll;
}

// Builds one group of boxes per staff member, with the person's number in the group title and in
// the column names, and a shared commission note below. The numbers start at 1, as staffColumn()
// and pickStaff() are given them.
void TFRM_EMLAKLAR::buildStaffPage()
{
    auto* scroll = new QScrollArea(PageControl1);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* rows = new QVBoxLayout(body);
    auto* groups = new QHBoxLayout;
    rows->addLayout(groups);
    for (int n = 1; n <= CommissionRules::kStaffGroups; ++n) {
        auto* group = new QGroupBox(QStringLiteral(" %1. Personel").arg(n), body);
        group->setObjectName(QStringLiteral("grp_personel%1").arg(n));
        auto* form = new QFormLayout(group);
        form->setVerticalSpacing(3);
        auto* codeRow = new QHBoxLayout;
        codeRow->addWidget(box(group, CommissionRules::staffColumn("SATICIPERSONELKODU", n)), 1);
        auto* search = new QPushButton(QStringLiteral("..."), group);
        search->setObjectName(QStringLiteral("btn_personelara%1").arg(n));
        search->setToolTip(QStringLiteral("%1.Personel Ara").arg(n));
        search->setAutoDefault(false);
        search->setMaximumWidth(32);
        codeRow->addWidget(search);
        connect(search, &QPushButton::clicked, this, [this, n] { pickStaff(n); });
        // Appended in order, so the search button of person n is at index n - 1.
        btn_personelara << search;
        form->addRow(QStringLiteral("Personel Kodu"), codeRow);
        const QList<std::pair<const char*, QString>> fields = {
            {"SATICIPERSONELADI", QStringLiteral("Personel Adı")},
            {"SATICIPERSONELPRIMORANI", QStringLiteral("Prim Oranı")},
            {"SATICIPERSONELPRIMI", QStringLiteral("Prim Tutarı")},
            {"SATICIPERSONELHIZMETPORANI", QStringLiteral("Hizmet P Oranı")},
            {"SATICIPERSONELHIZMETPRIMI", QStringLiteral("Hizmet Primi")}};
        // The two rates and two premiums among these fields are also in the list of isComputed(),
        // so leaving one recalculates the commission. Leaving the name does not.
        for (const auto& [base, caption] : fields)
            form->addRow(caption, box(group, CommissionRules::staffColumn(base, n)));
        groups->addWidget(group, 1);
    }
    auto* note = new QFormLayout;
    note->addRow(RealEstateBook::records().column(QStringLiteral("KOMISYONACIKLAMA"))->caption,
                 box(body, QStringLiteral("KOMISYONACIKLAMA")));
    rows->addLayout(note);
    rows->addStretch(1);
    scroll->setWidget(body);
    PageControl1->addTab(scroll, QStringLiteral(" Personel"));
    m_pages << scroll;
}

// Builds one column per picture, a preview above its button. The tab is left out of m_pages, so
// followLock() does not disable it and addPicture() has to check for itself that there is a
// record.
void TFRM_EMLAKLAR::buildPicturesPage()
{
    auto* scroll = new QScrollArea(PageControl1);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* row = new QHBoxLayout(body);
    for (int n = 1; n <= PropertyPictures::kCount; ++n) {
        auto* column = new QVBoxLayout;
        auto* picture = new QLabel(body);
        picture->setObjectName(QStringLiteral("Image%1").arg(n));
        picture->setFixedSize(280, 210);
        picture->setFrameShape(QFrame::StyledPanel);
        picture->setAlignment(Qt::AlignCenter);
        auto* add = new QPushButton(QStringLiteral("Resim%1 Ekle").arg(n), body);
        add->setObjectName(QStringLiteral("btn_resim%1ekle").arg(n));
        add->setAutoDefault(false);
        connect(add, &QPushButton::clicked, this, [this, n] { addPicture(n); });
        column->addWidget(picture);
        column->addWidget(add);
        column->addStretch(1);
        row->addLayout(column);
        // Filled in ascending order: picture n is at index n - 1, which showPictures() relies on.
        Image << picture;
        btn_resimekle << add;
    }
    row->addStretch(1);
    scroll->setWidget(body);
    // Pictures are added whether the record is open or not.
    PageControl1->addTab(scroll, QStringLiteral("Resimler"));
}

// Looks up the files of the given key under the program folder and puts them into the small boxes,
// then picture 1 into the large one. It needs the labels made by the constructor and
// buildPicturesPage(), so it cannot run before they exist.
void TFRM_EMLAKLAR::showPictures(qint64 key)
{
    const PropertyPictures pictures(m_session.ctx.programyolu);
    const auto show = [](QLabel* box, const QString& file) {
        // The path is stored on the label even when the image cannot be loaded, so the property
        // says which file was looked for, not that it is displayed.
        box->setProperty("file", file);
        const QPixmap image(file);
        if (image.isNull()) {
            // A label shows either a pixmap or a text. The text is set last, so it is what
            // remains; this also removes the picture of the previously shown record.
            box->setPixmap({});
            box->setText(QStringLiteral("Resim Yok"));
        } else {
            // Scales to fit inside the box without distortion: 1120 x 420 in a box of 280 x 210 is
            // limited by its width, factor 0.25, and becomes 280 x 105.
            box->setPixmap(image.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    };
    for (int n = 1; n <= PropertyPictures::kCount; ++n) show(Image.at(n - 1), pictures.shown(key, n));
    show(img_buyuk, pictures.shown(key, 1));
}

// Adds picture n to the shown record and returns true only once it has been stored. Cancelling the
// choice returns false without a message, while a failed add reports its reason. The preview is
// refreshed after success only.
bool TFRM_EMLAKLAR::addPicture(int n)
{
    // The key comes from the boxes, not from the grid row: during a new record the grid still
    // stands on another property, whereas the boxes already hold the new key.
    const qint64 key = m_boxes.shown().key;
    if (key <= 0) return false;
    const QString chosen =
        choosePicture ? choosePicture(n)
                      : QFileDialog::getOpenFileName(this, QStringLiteral("Resim%1 Ekle").arg(n), QString(),
                                                     QStringLiteral("Resimler (*.jpg *.jpeg *.bmp *.png *.gif);;Tüm "
                                                                    "Dosyalar (*)"));
    if (chosen.isEmpty()) return false;
    QString error;
    if (!PropertyPictures(m_session.ctx.programyolu).add(key, n, chosen, &error)) {
        messages().error(error);
        return false;
    }
    showPictures(key);
    return true;
}

bool TFRM_EMLAKLAR::seedParameters()
{
    // The rows every company reads: only a user with full rights rewrites them.
    if (!frame().require(Right::TAMYETKI, QStringLiteral(".(Yetki.Tam)"))) return false;
    // Starts as false, so an error that runReportingErrors() reports leaves the method returning
    // false.
    bool seeded = false;
    runReportingErrors(messages(), [&] {
        seeded = shell::WindowParameters(m_session.db, m_session.db.defaultTransaction())
                     .seed(definition().windowKey, definition().parameters, messages());
    });
    return seeded;
}

// Checks the export right and then triggers the frame's own export action instead of exporting
// here. True means that the action was triggered, not that a file was written.
bool TFRM_EMLAKLAR::exportList()
{
    // Found by object name, so renaming that action in the frame would make this command quietly
    // return false.
    auto* frameExport = findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer1"));
    if (!frameExport) return false;
    if (!rights().has(Right::VERIVER)) {
        messages().warning(shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki.VeriVer)"));
        return false;
    }
    frameExport->trigger();
    return true;
}

// Builds the button bar and the two extra menus and points some of the frame's own commands at
// this window's methods. The parameter command in Diger1 is recognised by its visible text, so
// that text must stay the same as the frame's for the full-rights check to apply to it.
void TFRM_EMLAKLAR::buildCommands()
{
    auto* bar = new shell::CommandBar(this);
    // Stores the new button in the member passed by reference and returns the same pointer, so
    // each connect() below can create, remember and wire a button in one expression.
    const auto button = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint = {}) {
        return b = bar->add(name, text, hint);
    };
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni Kayit"), QStringLiteral("Yeni Kayit F2")),
            &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet F5")),
            &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Düzenle- Değiştir"), QStringLiteral("Değiştir F4")),
            &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal"), QStringLiteral("İptal F3")), &QPushButton::clicked,
            this, [this] { btn_iptalClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Kayit Sil"), QStringLiteral("Sil Ctrl+Del")),
            &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(button(btn_ara, "btn_ara", QStringLiteral("Emlak Arama Ctrl+F"), QStringLiteral("Emlak Ara")),
            &QPushButton::clicked, this, [this] { findRecord(); });
    cmb_hizlimenu = addQuickMenuBox(bar);
    bar->addControl(cmb_hizlimenu);
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat"), QStringLiteral("Kapat Ctrl+K")),
            &QPushButton::clicked, this, [this] { close(); });
    // Index 0 puts the bar above everything else. The cast needs the window's main layout to be a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);

    // The frame's "Arama" (Ctrl+F) is this window's "Emlak Ara".
    Arama1->setText(QStringLiteral("Emlak Ara"));
    // Ctrl+F and the button must lead to the same method, or one of them would miss the lock check
    // in findRecord().
    takeCommand(Arama1, [this] { findRecord(); });

    auto* tools = new QMenu(QStringLiteral("İşlemler"), this);
    shell::addWindowCommand(this, tools, QStringLiteral("Ekran Parametrelerini Yükle"), QKeySequence(),
                            [this] { seedParameters(); });
    shell::addWindowCommand(this, tools, QStringLiteral("Tablo Ayarlarını Kaydet"), QKeySequence(),
                            [this] { saveGridLayout(); });
    // Each menu is inserted directly before Diger1, so the order of these calls is the order on
    // screen: first this one, then the report menu, then Diger1.
    menuBar->insertMenu(Diger1->menuAction(), tools);
    auto* report = new QMenu(QStringLiteral("Rapor"), this);
    report->addAction(ExceleAktar1);
    EmlakRaporlari1 = report->addAction(QStringLiteral("Emlak Raporları"));
    EmlakRaporlari1->setObjectName(QStringLiteral("EmlakRaporlari1"));
    linkWindow(EmlakRaporlari1, shell::RealEstateReportRequest::kWindowClass,
               [] { return shell::WindowRequest(shell::RealEstateReportRequest{}); });
    shell::addWindowCommand(this, report, QStringLiteral("Dışarıya Veri Aktar"), QKeySequence(), [this] {
        exportList();
    })->setObjectName(QStringLiteral("DisariyaVeriAktar1"));
    menuBar->insertMenu(Diger1->menuAction(), report);
    // The same action object sits in both menus, so its link and its enabled state are shared and
    // need setting only once.
    tools->addAction(EmlakRaporlari1);
    buildTools(bar, report);
    // The frame's own seeding of the parameters asks the same right.
    for (QAction* a : Diger1->actions())
        if (a->text() == QStringLiteral("Ekran Parametrelerini Yükle")) takeCommand(a, [this] { seedParameters(); });
}

// Returns a new book on each call, with the rights and the cash box as they are at that moment. A
// book already held does not notice a later change of m_cashBox; saveRecord() has to update its
// own copy.
RealEstateBook TFRM_EMLAKLAR::book() const
{
    RealEstateBook deals(m_session.db, m_session.ctx, rights());
    deals.setCashBox(m_cashBox);
    return deals;
}

QString TFRM_EMLAKLAR::titleFor(const QString& propertyName) const
{
    return QStringLiteral("EMLAK ALIM-SATIM") + QString(14, QLatin1Char(' ')) + QStringLiteral("N O R E L S A") +
           QString(13, QLatin1Char(' ')) + QStringLiteral("ŞİRKET : ") + m_session.ctx.aktifsirketkodu +
           QString(9, QLatin1Char(' ')) + QStringLiteral("  EMLAK ADI :") + propertyName;
}

// A start key of 0 or less opens the list without looking for a record. The maximised flag is
// added to the current window state, so other state flags are kept.
void TFRM_EMLAKLAR::loadData()
{
    openList(m_startKey);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Opens the list into the dataset, moves to the given key if there is one, and arranges the grid's
// headings. A key that is not found raises no error: the result of locate() is not used. A
// database error is reported and ends the work at that point, leaving the later steps undone.
void TFRM_EMLAKLAR::openList(qint64 key)
{
    try {
        book().list().openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        // Two passes in this order: each column first gets its general caption, then the office's
        // short headings replace some. EMLAKADI has a null heading and so keeps the general one.
        if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
            for (const columns::TableColumn& c : RealEstateBook::records().columns())
                model->setCaption(c.name, c.caption);
            // A column the office gives no heading of its own is headed by its words.
            for (const auto& [column, caption] : kListHeads)
                if (caption) model->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
        }
        QHeaderView* header = grid->horizontalHeader();
        int place = 0;
        // Moves the listed columns to the front, one visual place after another. A missing column
        // takes no place: without KAYITTARIHI, EMLAKKODU would move to place 1 instead of 2. Only
        // the visual order changes, so fieldIndex() still gives valid logical numbers for hiding
        // columns below.
        for (const auto& [column, caption] : kListHeads) {
            const int logical = dataset().fieldIndex(QString::fromLatin1(column));
            if (logical >= 0) header->moveSection(header->visualIndex(logical), place++);
        }
        // The company is the one logged into; the user's name says nothing to the office.
        for (const char* hidden : {"SIRKETKODU", "KULLANICI"}) {
            const int logical = dataset().fieldIndex(QString::fromLatin1(hidden));
            if (logical >= 0) grid->setColumnHidden(logical, true);
        }
        if (dataset().isEmpty()) statusBar->showMessage(kEmptyList);
        // Called directly so that the boxes are refreshed even when the current row did not
        // change, and are cleared when the list is empty.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Brings the boxes and pictures in line with the grid's current row. It does nothing while a
// record is open, since filling the boxes then would overwrite what the user has typed.
void TFRM_EMLAKLAR::rowChanged()
{
    if (!isRecordLocked()) return;
    fill(hasRecord() ? RealEstateBook::records().fromDataset(dataset()) : RecordValues{});
    // Must follow fill(), because the key is taken from the record the boxes have just received.
    showPictures(m_boxes.shown().key);
}

// Both the boxes and the title are set here, so the property name in the title cannot lag behind.
// With an empty record the title ends without a name.
void TFRM_EMLAKLAR::fill(const RecordValues& row)
{
    m_boxes.fill(row);
    setWindowTitle(titleFor(row.text(QStringLiteral("EMLAKADI"))));
}

// No value means that the boxes could not be read as a record; messages() is passed along for
// telling the user. Callers stop there and leave the boxes as they are.
std::optional<RecordValues> TFRM_EMLAKLAR::readControls()
{
    return m_boxes.read(messages());
}

// Reads the boxes, lets the caller change that copy and writes it back, so unsaved typing in other
// boxes survives a pick or a calculation. If reading fails, change is not called. Nothing reaches
// the database here.
bool TFRM_EMLAKLAR::edit(const std::function<void(RecordValues&)>& change)
{
    std::optional<RecordValues> r = readControls();
    if (!r) return false;
    change(*r);
    fill(*r);
    return true;
}

// Maps each command to the right it needs and lets the frame refuse with its message. The last
// return refuses a command that no case handles, so a new one stays blocked until it is given a
// right.
bool TFRM_EMLAKLAR::mayRun(Command command)
{
    switch (command) {
        case Command::New:
            return frame().require(Right::YENIKAYIT, QStringLiteral(".(Yetki:YeniKayıt)"));
        case Command::Save:
            return frame().require(Right::KAYIT);
        case Command::Change:
            return frame().require(Right::DEGISTIRME, QStringLiteral(".(Yetki:Düzenle)"));
        case Command::Remove:
            return frame().require(Right::SILME);
    }
    return false;
}

// Reserves a key and fills the boxes with a fresh record, without storing it. If the key cannot be
// had, it stops before touching the boxes, so the shown record stays.
RecordOutcome TFRM_EMLAKLAR::newRecord()
{
    qint64 key = 0;
    if (!runReportingErrors(messages(), [&] { key = book().nextKey(); })) return RecordOutcome::nothing();
    fill(book().newRecord(key));
    // A new record's pictures are named after the key it already has.
    showPictures(key);
    PageControl1->setCurrentIndex(0);
    statusBar->showMessage(kNewRecord);
    if (QWidget* name = m_boxes.box(QStringLiteral("EMLAKADI"))) name->setFocus();
    return RecordOutcome::ok();
}

// Puts a chosen account into the seller's or buyer's fields of the open record. The pickAccount
// member, when set, stands in for the picker dialog; cancelling either changes nothing. The
// account's currency is passed on too, which pickStaff() leaves out.
bool TFRM_EMLAKLAR::pickParty(Party party)
{
    if (isRecordLocked()) return false;
    std::optional<PickedAccount> chosen;
    if (pickAccount) {
        chosen = pickAccount();
    } else if (const auto card = accounts::pickAccount(m_session, messages(), this)) {
        chosen = PickedAccount{card->carikod, card->firmaAdi,
                               card->row.value(QStringLiteral("HESAPPARABIRIMI")).toString().trimmed()};
    }
    if (!chosen) return false;
    // Capturing by reference is fine here because edit() runs the function before it returns and
    // does not keep it.
    return edit(
        [&](RecordValues& r) { RealEstateBook::takeParty(r, party, chosen->code, chosen->title, chosen->currency); });
}

// Works as pickParty() does, for the staff group numbered from 1. The currency is left empty
// because takeStaff() uses only code and title.
bool TFRM_EMLAKLAR::pickStaff(int group)
{
    if (isRecordLocked()) return false;
    std::optional<PickedAccount> chosen;
    if (pickAccount) {
        chosen = pickAccount();
    } else if (const auto card = accounts::pickAccount(m_session, messages(), this)) {
        chosen = PickedAccount{card->carikod, card->firmaAdi, {}};
    }
    if (!chosen) return false;
    return edit([&](RecordValues& r) { RealEstateBook::takeStaff(r, group, chosen->code, chosen->title); });
}

// Creates the account card from what is in the boxes now, saved or not, and leaves the boxes
// unchanged. Success is shown as information with the book's message; other outcomes go through
// report(), whose result is returned.
bool TFRM_EMLAKLAR::createCard(Party party)
{
    const std::optional<RecordValues> r = readControls();
    if (!r) return false;
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().createCard(*r, party); })) return false;
    if (outcome.status == RecordOutcome::Status::Done) {
        messages().information(outcome.message);
        return true;
    }
    return report(outcome);
}

// Works only while the record is locked, the reverse of the pickers: changing rows during an edit
// would part the boxes from the grid. A successful locate() moves the current row, and that signal
// fills the boxes. False can also mean that the chosen key is not in the list.
bool TFRM_EMLAKLAR::findRecord()
{
    if (!isRecordLocked()) return false;
    const std::optional<qint64> key = pickRecord ? pickRecord() : pickProperty(m_session, messages(), this);
    if (!key) return false;
    return dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key));
}

// Offers the distinct values already stored in this column of EMLAKLAR and writes the chosen one
// into the open record. It is wired to double-clicks, which may also land on a locked record,
// hence the first check.
bool TFRM_EMLAKLAR::pickEarlierValue(const QString& column)
{
    if (isRecordLocked()) return false;
    const std::optional<QString> value =
        pickValue ? pickValue(column)
                  : shell::pickDistinctValue(m_session, messages(), this, QStringLiteral("EMLAKLAR"), column);
    if (!value) return false;
    return edit([&](RecordValues& r) {
        // For a number column the chosen text goes through a temporary RecordValues, whose
        // number() converts it, so the record receives a number as the commission rules and the
        // save would from a typed box, not a text.
        const columns::TableColumn* c = RealEstateBook::records().column(column);
        if (c && c->type == columns::ColumnType::Number)
            r.set(column, RecordValues{0, {{column, *value}}}.number(column));
        else
            r.set(column, *value);
    });
}

// Runs the commission rules over the values now in the boxes and writes the results back at once.
// That write happens under filling(), so it does not start a second round.
bool TFRM_EMLAKLAR::recompute()
{
    if (isRecordLocked()) return false;
    return edit([](RecordValues& r) { CommissionRules::recompute(r); });
}

// Asks about missing account cards before anything is written, then saves. An unreadable box, a
// failed lookup or a declined question each return nothing(), and the user's input stays in the
// boxes.
RecordOutcome TFRM_EMLAKLAR::saveRecord(bool isNew)
{
    const std::optional<RecordValues> record = readControls();
    if (!record) return RecordOutcome::nothing();
    SaveAnswers answers;
    RealEstateBook b = book();
    // The seller is settled first, so declining there means that the buyer is not asked about.
    // Example: the seller's code has no card and the user agrees, the buyer's card exists; then
    // createSeller is set, createBuyer keeps its default, and save() gets both answers.
    for (const Party party : {Party::Seller, Party::Buyer}) {
        QString missing;
        if (!runReportingErrors(messages(), [&] { missing = b.missingCard(*record, party); }))
            return RecordOutcome::nothing();
        if (missing.isEmpty()) continue;
        const bool seller = party == Party::Seller;
        if (!messages().question(seller ? QStringLiteral("Bu Kodlu Satıcı Cari Kartı Yok. Yeni Oluşturulsun mu ? ")
                                        : QStringLiteral("Bu Kodlu Alıcı Cari Kartı Yok. Yeni Oluşturulsun mu ? "))) {
            // Declined: nothing is written and the record stays open at the code.
            if (QWidget* code = m_boxes.box(seller ? QStringLiteral("SATANCARIKODU") : QStringLiteral("ALANCARIKODU")))
                code->setFocus();
            return RecordOutcome::nothing();
        }
        (seller ? answers.createSeller : answers.createBuyer) = true;
    }
    // The first function takes over a cash box chosen by the user, the second does the save. The
    // choice goes into m_cashBox for later book() calls and also into b, which was made before the
    // choice and would otherwise save with the old box.
    return shell::withCashBox(
        *this, cashbank::CashBoxes::kChooseBox,
        [&](const cashbank::PickedCashBox& box) {
            m_cashBox = {box.kasakodu, box.kasaadi, box.parabirimi};
            b.setCashBox(m_cashBox);
        },
        [&] { return b.save(*record, isNew, answers); });
}

// Removes the record the boxes show, which is the grid's row as long as the record is locked.
RecordOutcome TFRM_EMLAKLAR::removeRecord()
{
    return book().remove(m_boxes.shown().key);
}

// The open check comes first, so isEmpty() is asked only of an open dataset. rowChanged() depends
// on this before it reads a row.
bool TFRM_EMLAKLAR::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

// Reads the list again so that it shows the stored values, and returns to the saved record by its
// key, as its row may have moved.
void TFRM_EMLAKLAR::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

// The removed key is gone, so the list is opened without a record to look for.
void TFRM_EMLAKLAR::afterRemove(const RecordOutcome&)
{
    openList();
}

// Typed changes are dropped by filling the boxes from the grid's row again. This works only with
// the record already locked, because rowChanged() returns early on an open one.
void TFRM_EMLAKLAR::afterCancel()
{
    rowChanged();
}

// Switches between browsing and editing: locked means pages off, list and record buttons on; open
// means the reverse. Disabling the grid keeps the current row from moving away from the record
// being edited.
void TFRM_EMLAKLAR::followLock(bool locked)
{
    for (QWidget* p : m_pages) p->setEnabled(!locked);
    for (QPushButton* b : {btn_yeni, btn_sil, btn_ara, btn_personel}) b->setEnabled(locked);
    grid->setEnabled(locked);
}

}  // namespace nor::realestate
