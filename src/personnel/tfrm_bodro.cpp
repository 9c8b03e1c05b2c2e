/*
 * Runs the payroll window: it lists rows of the table bodro, shows the current one in field pages,
 * and creates, copies, computes, saves and prints payrolls. A locked record means browsing, when
 * moving in the list refills the boxes; an unlocked one is being edited, and the boxes then hold
 * the working values. Leaving an input box sends the shown row through the payroll computation and
 * writes the figures back, and saving computes once more from the boxes. Database work on payrolls
 * goes through a PayrollBook made for each operation. Listing and both kinds of copying are
 * refused until an open record is saved or cancelled.
 */
#include "tfrm_bodro.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "doubleclickaction.h"
#include "fieldkind.h"
#include "messages.h"
#include "payrollcalculation.h"
#include "personnelpages.h"
#include "personnelpicker.h"
#include "personnelrecords.h"
#include "reportquery.h"
#include "requests/accountrequests.h"
#include "sqltext.h"
#include "tfrm_farkliolan.h"
#include "tfrm_santiye_kaydi.h"
#include "transaction.h"
#include "windowrules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::personnel {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

const QString kSaveFirst = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.");
const QString kCopyQuestion = QStringLiteral("Listedeki Bodroların Hepsinin Kopyasını Oluşturmak İstiyormusunuz ? ");
const QString kCopied = QStringLiteral("Kaydın Kopyası Oluşturuldu.Kaydete Basarak İşlemi Tamamlayınız");
// At least two decimals and at most five: 12.5 is shown with two places, 12.345678 with five.
const QString kFigureFormat = QStringLiteral("#,##0.00###");

/// The boxes whose leaving computes the payroll again.
const char* const kComputedFrom[] = {"AYLIKUCRETI",
                                     "YEVMIYESI",
                                     "ASGARIGECIMINDIRIMORANI",
                                     "AYLIKCALISILANGUNSAYISI",
                                     "AYLIKYOLYEMEKGUNSAYISI",
                                     "YEMEKBIRIMUCRETI",
                                     "YOLBIRIMUCRETI",
                                     "FAZLAMESAITUTARI",
                                     "SIGPRIMESASKAZANCORANI",
                                     "SIGPRIMISCIORANI",
                                     "SIGPRIMISVERENORANI",
                                     "ISSKSIGPRIMISCIORANI",
                                     "ISSKSIGPRIMISVERENORANI",
                                     "GELIRVERGISIORANI",
                                     "ASGARIGECIMINDIRIMIORANI",
                                     "DAMGAVERGISIORANI"};

/// The amounts the computation writes.
const char* const kFigures[] = {"SIGPRIMISVERENORANI",       "AYLIKUCRETI",
                                "AYLIKYEMEKTUTARI",          "AYLIKYOLTUTARI",
                                "AYLIKUCRETLERTOPLAMI",      "SIGORTAPRIMINEESASKAZANC",
                                "SIGPRIMISCITUTARI",         "SIGPRIMISVERENTUTARI",
                                "SIGORTAPRIMITOPLAMI",       "ISSKSIGPRIMISCITUTARI",
                                "ISSKSIGPRIMISVERENTUTARI",  "ISSKSIGORTAPRIMITOPLAMI",
                                "GELIRVERSIGIMATRAHI",       "GELIRVERGISITUTARI",
                                "ASGARIGECIMINDIRIMMATRAHI", "ASGARIGECIMINDIRIMITUTARI",
                                "ODENECEKGELIRVERGISI",      "DAMGAVERGISITUTARI",
                                "KESINTILETTOPLAMI",         "TEDIYEEDILECEKUCRET"};

}  // namespace

// Called while the base class is being constructed, before any member of this window exists, so it
// may use nothing but constants and static functions.
shell::ModuleWindowDefinition Tfrm_bodro::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("bodro");
    d.windowKey = PayrollParameters::kWindowKey;
    d.parameters = PayrollParameters::definitions();
    d.longParameterPositions = PayrollParameters::longPositions();
    d.caption = QStringLiteral("BODRO");
    return d;
}

// The order of the steps matters: the pages need PageControl1, the menus and signals need the
// widgets made before them, and applyPageLock counts on the tabs in the order buildPages adds
// them.
Tfrm_bodro::Tfrm_bodro(shell::Session& session, Messages& messages, QWidget* parent)
    : PersonnelRecordWindow(session, messages, windowDefinition(), payrollRecords(), parent)
{
    setObjectName(QStringLiteral("frm_bodro"));
    QHBoxLayout* tools = addToolRow();
    btn_bodrobul = toolButton(tools, "btn_bodrobul", QStringLiteral("Bodro Ctrl+F"));
    btn_ch = toolButton(tools, "btn_ch", QStringLiteral("C.H"));
    finishToolRow(tools, false);

    PageControl1 = addPageControl();
    buildPages();

    addListGrid(true);
    // Pairs of column and heading, in display order. A heading belongs to this grid alone:
    // AYLIKUCRETI is "Bürüt Ücret" here, while buildPages captions its box "Maaş Tutarı".
    showListColumns({
        {"KAYITNO", "K.No"},
        {"ISLEMTARIHI", "İşlem Tarihi"},
        {"AITOLDUGUDONEM", "Dönem"},
        {"BODROYILI", "Yıl"},
        {"BODROAYI", "Ay"},
        {"CALISANNO", "Per.No"},
        {"CARIKODU", "C.Kodu"},
        {"ADISOYADI", "Adı Soyadı"},
        {"TCKIMLIKNO", "Tc Kimlik No"},
        {"SONUC", "Sonuc"},
        {"YEVMIYESI", "Yevmiye"},
        {"AYLIKUCRETI", "Bürüt Ücret"},
        {"KESINTILETTOPLAMI", "Kesintiler"},
        {"TEDIYEEDILECEKUCRET", "Net Ücret"},
        {"OZELKOD1", "C.H"},
        {"AYLIKCALISILANGUNSAYISI", "Gün"},
        {"FAZLAMESAITUTARI", "Mesai"},
        {"AYLIKUCRETLERTOPLAMI", "Ücretler Toplamı"},
        {"DAMGAVERGISITUTARI", "Damga V."},
        {"ODENECEKGELIRVERGISI", "Gelir Vergisi"},
        {"SIGPRIMISCITUTARI", "S.İşci Primi"},
        {"SIGPRIMISVERENTUTARI", "S.İşveren Primi"},
        {"SIGORTAPRIMITOPLAMI", "Prim Toplamı"},
        {"ISSKSIGPRIMISCITUTARI", "İşsz.İşci Primi"},
        {"ISSKSIGPRIMISVERENTUTARI", "İşsz.İşveren Primi"},
        {"ISSKSIGORTAPRIMITOPLAMI", "İşsizlik Toplamı"},
        {"GELIRVERGISITUTARI", "Gelir Vergisi Tutarı"},
        {"ASGARIGECIMINDIRIMITUTARI", "As.Gec.İnd."},
        {"AYLIKYOLYEMEKGUNSAYISI", "Yemek Gün"},
        {"YEMEKBIRIMUCRETI", "Yemek Üc."},
        {"YOLBIRIMUCRETI", "Yol Üc."},
        {"AYLIKYOLTUTARI", "Aylık Yol"},
        {"AYLIKYEMEKTUTARI", "Aylık Yemek"},
        {"CALISANSICILNO", "P.Sicil No"},
        {"MEDENIDURUM", "Medeni D."},
        {"COCUKSAYISI", "Cocuk"},
        {"ESDURUMU", "Eş Durumu"},
        {"CINSIYET", "Cinsiyet"},
        {"MESLEK", "Meslek"},
        {"CALISMAYERI", "Çalışma Yeri"},
        {"BANKAADI", "Banka"},
        {"BANKASUBEADI", "Banka Şubesi"},
        {"BANKAHESAPNO", "Hesap No"},
        {"ISVERENSICILNO", "İşveren Sicil No"},
        {"ISVERENUNVANI", "İşveren Ünvanı"},
        {"VDAIRESIADI", "İşV. V.Dairesi"},
        {"VDAIRESINO", "İşV. V.No"},
        {"ASGARIGECIMINDIRIMORANI", "Tehlike D."},
        {"SIGPRIMESASKAZANCORANI", "E.Kaz.%"},
        {"SIGORTAPRIMINEESASKAZANC", "S.P.Esas K."},
        {"SIGPRIMISCIORANI", "S.P.İşci.%"},
        {"SIGPRIMISVERENORANI", "S.P.İşv.%"},
        {"ISSKSIGPRIMISCIORANI", "İşs.P.İşci.%"},
        {"ISSKSIGPRIMISVERENORANI", "İşs.P.İşv.%"},
        {"GELIRVERSIGIMATRAHI", "Gelir V.Mat."},
        {"GELIRVERGISIORANI", "Gelir V.%"},
        {"ASGARIGECIMINDIRIMMATRAHI", "As.Gec.İnd.Mat"},
        {"ASGARIGECIMINDIRIMIORANI", "A.Geç.İnd %"},
        {"DAMGAVERGISIORANI", "Damga V.%"},
        {"OZELKOD2", "Özel Kod"},
        {"ACIKLAMA", "Acıklama"},
    });
    cxGrid1->addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
    // Amounts are summed; percentages, day counts, unit prices and the bases the premiums and
    // taxes are taken from get no total. The totals show two decimals, although the boxes may show
    // up to five, so a total can differ slightly from the figures read off the boxes.
    for (const char* sum :
         {"AYLIKUCRETI", "KESINTILETTOPLAMI", "TEDIYEEDILECEKUCRET", "FAZLAMESAITUTARI", "AYLIKUCRETLERTOPLAMI",
          "DAMGAVERGISITUTARI", "ODENECEKGELIRVERGISI", "SIGPRIMISCITUTARI", "SIGPRIMISVERENTUTARI",
          "SIGORTAPRIMITOPLAMI", "ISSKSIGPRIMISCITUTARI", "ISSKSIGPRIMISVERENTUTARI", "ISSKSIGORTAPRIMITOPLAMI",
          "GELIRVERGISITUTARI", "ASGARIGECIMINDIRIMITUTARI", "AYLIKYOLTUTARI", "AYLIKYEMEKTUTARI"})
        cxGrid1->addFooterSummary(QString::fromLatin1(sum), SummaryKind::Sum, QStringLiteral("#,##0.00"));

    buildMenus();
    // The new state in the signal is ignored because applyPageLock asks isRecordLocked itself.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool) { applyPageLock(); });
    connect(btn_ch, &QPushButton::clicked, this, [this] { btn_chClick(); });
    connect(btn_bodrobul, &QPushButton::clicked, this, [this] { BodroBul1Click(); });
    linkWindow(btn_ch, accounts::LedgerWindowRequest::kWindowClass);

    // The three steps that open another dialog are kept as replaceable function members. Their
    // callers test them first, so an emptied one turns its step off instead of failing. Here an
    // empty result means that no employee was chosen, and the callers then leave the boxes and the
    // list position as they are.
    pickEmployee = [this]() -> std::optional<RecordValues> {
        const auto pick = pickPersonnel(this->session(), this->messages(), this, QStringLiteral("PERSONEL ARAMA"));
        if (!pick) return std::nullopt;
        return pick->card;
    };
    pickValue = [this](const QString& column) {
        return shell::pickDistinctValue(this->session(), this->messages(), this, QStringLiteral("bodro"), column);
    };
    // The inputs must be set before exec, which returns only when the dialog is closed. Nothing is
    // handed back, so saveRecord can't tell whether a movement was entered.
    postToSite = [this](const contracts::SiteMovementInputs& in) {
        contracts::Tfrm_santiye_kaydi dialog(this->session(), this->messages(), this);
        dialog.inputs = in;
        dialog.exec();
    };
    resize(1200, 820);
}

Tfrm_bodro::~Tfrm_bodro() = default;

// Adds three field pages at tab indexes 0 to 2 and the list page at 3. The signals are connected
// after the pages exist, since m_fields can find a box only once its page has been built.
void Tfrm_bodro::buildPages()
{
    const auto page = [this](const QString& title, const QList<PageField>& fields, int perRow = 3) {
        return addFieldPage(PageControl1, title, fields, perRow, false);
    };
    QGridLayout* general = page(
        QStringLiteral("Genel Bilgiler"),
        {{"CALISANNO"},
         {"CARIKODU"},
         {"ADISOYADI"},
         {"CALISANSICILNO"},
         {"TCKIMLIKNO"},
         {"MESLEK"},
         {"ISVERENSICILNO", {}, true},
         {"ISVERENUNVANI", {}, true},
         {"VDAIRESIADI"},
         {"VDAIRESINO"},
         {"CALISMAYERI", {}, true},
         {"AITOLDUGUDONEM"},
         {"BODROAYI"},
         {"BODROYILI"},
         {"ISLEMTARIHI"},
         {"MEDENIDURUM", {QString(), QStringLiteral("EŞ DAHİL"), QStringLiteral("EŞ HARİÇ"), QStringLiteral("BEKAR")}},
         {"ESDURUMU", {QString(), QStringLiteral("E"), QStringLiteral("H")}},
         {"CINSIYET", {QString(), QStringLiteral("KADIN"), QStringLiteral("ERKEK")}},
         {"COCUKSAYISI"},
         {"ISEGIRISTARIHI"},
         {"ISTENCIKISTARIHI"},
         {"BANKAADI", {}, true},
         {"BANKASUBEADI", {}, true},
         {"BANKAHESAPNO"},
         {"YEVMIYESI", {}, true},
         {"AYLIKUCRETI"},
         {"OZELKOD1", {QStringLiteral("E"), QStringLiteral("H")}},
         {"OZELKOD2", {}, true},
         {"SONUC",
          {QStringLiteral("ÖDENDİ"), QStringLiteral("ÖDENMEDİ"), QStringLiteral("KISMI ÖDEME"), QStringLiteral("İPTAL"),
           QStringLiteral("DİĞER")}},
         {"ACIKLAMA"}});
    // Read-only stops typing but not text set by code, so these two boxes can still be filled from
    // a row or a picked card.
    for (const char* readOnly : {"CALISANNO", "CARIKODU"})
        if (auto* e = qobject_cast<QLineEdit*>(m_fields.field(QString::fromLatin1(readOnly)))) e->setReadOnly(true);
    btn_cariara = new QPushButton(QStringLiteral("Carı Kart Arama"), general->parentWidget());
    btn_cariara->setObjectName(QStringLiteral("btn_cariara"));
    // rowCount() is the first free row, as grid rows count from 0. With fields in rows 0 to 9 the
    // button goes to row 10; the count is then read again, so the stretch falls on row 11 and
    // pushes the content up.
    general->addWidget(btn_cariara, general->rowCount(), 0, 1, 2);
    connect(btn_cariara, &QPushButton::clicked, this, [this] { btn_cariaraClick(); });
    general->setRowStretch(general->rowCount(), 1);

    QGridLayout* rates = page(QStringLiteral("Bodro Oranları"), {{"ASGARIGECIMINDIRIMORANI"},
                                                                 {"AYLIKCALISILANGUNSAYISI"},
                                                                 {"AYLIKYOLYEMEKGUNSAYISI"},
                                                                 {"YEMEKBIRIMUCRETI"},
                                                                 {"YOLBIRIMUCRETI"},
                                                                 {"FAZLAMESAITUTARI"},
                                                                 {"SIGPRIMESASKAZANCORANI"},
                                                                 {"SIGPRIMISCIORANI"},
                                                                 {"SIGPRIMISVERENORANI"},
                                                                 {"ISSKSIGPRIMISCIORANI"},
                                                                 {"ISSKSIGPRIMISVERENORANI"},
                                                                 {"GELIRVERGISIORANI"},
                                                                 {"ASGARIGECIMINDIRIMIORANI"},
                                                                 {"DAMGAVERGISIORANI"}});
    rates->setRowStretch(rates->rowCount(), 1);
    QGridLayout* amounts = page(QStringLiteral("Bodro Tutarları"), {{"AYLIKYEMEKTUTARI"},
                                                                    {"AYLIKYOLTUTARI"},
                                                                    {"AYLIKUCRETLERTOPLAMI"},
                                                                    {"SIGORTAPRIMINEESASKAZANC"},
                                                                    {"SIGPRIMISCITUTARI"},
                                                                    {"SIGPRIMISVERENTUTARI"},
                                                                    {"SIGORTAPRIMITOPLAMI"},
                                                                    {"ISSKSIGPRIMISCITUTARI"},
                                                                    {"ISSKSIGPRIMISVERENTUTARI"},
                                                                    {"ISSKSIGORTAPRIMITOPLAMI"},
                                                                    {"GELIRVERSIGIMATRAHI"},
                                                                    {"GELIRVERGISITUTARI"},
                                                                    {"ASGARIGECIMINDIRIMMATRAHI"},
                                                                    {"ASGARIGECIMINDIRIMITUTARI"},
                                                                    {"ODENECEKGELIRVERGISI"},
                                                                    {"DAMGAVERGISITUTARI"},
                                                                    {"KESINTILETTOPLAMI"},
                                                                    {"TEDIYEEDILECEKUCRET"}});
    // Possible only now that the first page has created the field; this replaces the caption it
    // was built with.
    m_fields.setCaption(QStringLiteral("AYLIKUCRETI"), QStringLiteral("Maaş Tutarı"));
    // Ticked, the allowance amount is typed by hand. The tick is passed to computePayrollRow by
    // both hesapla and saveRecord, and a successful save clears it.
    chk_asgarielle = new QCheckBox(QStringLiteral("A.Gecim İnd. Tutarı Eller Gir"), amounts->parentWidget());
    chk_asgarielle->setObjectName(QStringLiteral("chk_asgarielle"));
    // Ticked, no amount is computed at all: hesapla returns at once and saveRecord stores the
    // boxes as typed.
    chk_tutarelle = new QCheckBox(QStringLiteral("Tutarı Elle Yaz"), amounts->parentWidget());
    chk_tutarelle->setObjectName(QStringLiteral("chk_tutarelle"));
    // Read once, because adding the first check box raises rowCount() and the second would then
    // land one row lower.
    const int row = amounts->rowCount();
    amounts->addWidget(chk_asgarielle, row, 0, 1, 2);
    amounts->addWidget(chk_tutarelle, row, 2, 1, 2);
    amounts->setRowStretch(row + 1, 1);

    // Leaving a box the amounts come from computes them again.
    for (const char* c : kComputedFrom)
        if (auto* e = qobject_cast<QLineEdit*>(m_fields.field(QString::fromLatin1(c))))
            connect(e, &QLineEdit::editingFinished, this, [this] {
                // Pressing Enter triggers this too, hence the lock test. The figures written back
                // can't start another round, since QLineEdit emits editingFinished for the user's
                // actions and not for setText. That matters because AYLIKUCRETI and
                // SIGPRIMISVERENORANI are both inputs and results: what was typed there may be
                // replaced by the computed value.
                if (!isRecordLocked()) hesapla();
            });
    if (auto* e = qobject_cast<QLineEdit*>(m_fields.field(QStringLiteral("ASGARIGECIMINDIRIMITUTARI"))))
        connect(e, &QLineEdit::editingFinished, this, [this] {
            // This amount is normally a result, so leaving its box matters only while the tick
            // makes it an input for the tax and net pay that follow.
            if (!isRecordLocked() && chk_asgarielle->isChecked()) hesapla();
        });

    // Must stay the last tab: applyPageLock knows the list by index 3 and locks the three pages
    // before it.
    auto* list = new QWidget(PageControl1);
    buildListPage(list);
    PageControl1->addTab(list, QStringLiteral("Bodro Listesi"));
}

// Builds one box for each criterion of the payroll listing, then the list buttons and the group
// that copies the listing to another period. The boxes are kept in m_filters under the criterion's
// name, which is how filterValues and the pickers find them again.
void Tfrm_bodro::buildListPage(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* criteria = new QGridLayout;
    outer->addLayout(criteria);
    // Starts before the first row, because startRow advances before it places a caption.
    int row = -1;
    int column = 0;
    constexpr int kRows = 7;
    int block = 0;
    const auto startRow = [&](const QString& caption) {
        // Seven rows make a block, and each block is four grid columns wide: the caption and up to
        // three boxes. The eighth caption brings row to 7, so it wraps to row 0 of block 1, with
        // the caption in column 4 and its first box in column 5.
        if (++row >= kRows) {
            row = 0;
            ++block;
        }
        column = block * 4;
        criteria->addWidget(new QLabel(caption, page), row, column++);
    };
    // The same definition goes to ReportQuery in btn_listeleClick, so the names of the boxes and
    // the criteria the query looks for can't drift apart. A criterion added there gets its box
    // here without further work.
    for (const shell::Criterion& c : PayrollBook::listDefinition().criteria) {
        QWidget* box = nullptr;
        QWidget* clicked = nullptr;
        if (c.kind == shell::CriterionKind::Choice) {
            auto* combo = new QComboBox(page);
            combo->setEditable(true);
            combo->addItems(c.items);
            // Filling an empty combo box selects its first item. Without this reset the list would
            // start out filtered by that item.
            combo->setCurrentIndex(-1);
            box = combo;
            // In an editable combo box the mouse events go to the inner line edit, so the double
            // click has to be watched there and not on the combo itself.
            clicked = combo->lineEdit();
        } else {
            auto* e = new QLineEdit(page);
            if (c.kind == shell::CriterionKind::Date) makeTypedBox(e);
            box = e;
            clicked = e;
        }
        box->setObjectName(c.name);
        m_filters.insert(c.name, box);
        // A criterion without a caption joins the row of the one before it, as the second box of a
        // pair does. The first criterion opens a row even without a caption, otherwise its box
        // would have no row to go to.
        if (!c.caption.isEmpty() || row < 0) startRow(c.caption);
        criteria->addWidget(box, std::max(row, 0), column++);
        if (!c.distinctColumn.isEmpty()) {
            // Copied for the lambda, which runs long after the loop variable c is gone.
            const QString name = c.name;
            const QString distinct = c.distinctColumn;
            new accounts::DoubleClickAction(clicked, [this, name, distinct] {
                if (!pickValue) return;
                const std::optional<QString> value = pickValue(distinct);
                // No choice leaves the filter as it was, which differs from choosing an empty
                // value: that one clears the box.
                if (!value) return;
                // A filter is either a line edit or a combo box, so just one of the two casts
                // succeeds.
                if (auto* e = qobject_cast<QLineEdit*>(m_filters.value(name))) e->setText(*value);
                if (auto* b = qobject_cast<QComboBox*>(m_filters.value(name))) b->setCurrentText(*value);
            });
        }
    }
    auto* buttons = new QHBoxLayout;
    btn_personelara = new QPushButton(QStringLiteral("..."), page);
    btn_personelara->setObjectName(QStringLiteral("btn_personelara"));
    btn_personelara->setToolTip(QStringLiteral("Personel Ara"));
    btn_listele = new QPushButton(QStringLiteral("LİSTELE"), page);
    btn_listele->setObjectName(QStringLiteral("btn_listele"));
    lbl_kayitsayisi = new QLabel(QStringLiteral("Kayıt Sayısı : 0"), page);
    lbl_kayitsayisi->setObjectName(QStringLiteral("lbl_kayitsayisi"));
    buttons->addWidget(btn_personelara);
    buttons->addWidget(btn_listele);
    buttons->addWidget(lbl_kayitsayisi);
    buttons->addStretch(1);
    outer->addLayout(buttons);

    auto* special = new QGroupBox(QStringLiteral(" Özel İşlemler  "), page);
    auto* specialRow = new QHBoxLayout(special);
    specialRow->addWidget(new QLabel(QStringLiteral("Bodro Ay / Yıl"), special));
    edt_kopyaay = new QLineEdit(special);
    edt_kopyaay->setObjectName(QStringLiteral("edt_kopyaay"));
    edt_kopyaay->setMaxLength(5);
    edt_kopyayil = new QLineEdit(special);
    edt_kopyayil->setObjectName(QStringLiteral("edt_kopyayil"));
    edt_kopyayil->setMaxLength(5);
    specialRow->addWidget(edt_kopyaay);
    specialRow->addWidget(edt_kopyayil);
    specialRow->addWidget(new QLabel(QStringLiteral("Bodro Dönemi"), special));
    edt_kopyadonem = new QLineEdit(special);
    edt_kopyadonem->setObjectName(QStringLiteral("edt_kopyadonem"));
    edt_kopyadonem->setMaxLength(20);
    specialRow->addWidget(edt_kopyadonem);
    specialRow->addWidget(new QLabel(QStringLiteral("C.H"), special));
    cmb_kopyach = new QComboBox(special);
    cmb_kopyach->setObjectName(QStringLiteral("cmb_kopyach"));
    // Not editable, so the copied payrolls get "E" or "H" and nothing else; "E" is preselected as
    // the first item.
    cmb_kopyach->addItems({QStringLiteral("E"), QStringLiteral("H")});
    specialRow->addWidget(cmb_kopyach);
    btn_donemekopyala = new QPushButton(QStringLiteral("Listedeki Bodroları Üstteki Döneme Kopyala"), special);
    btn_donemekopyala->setObjectName(QStringLiteral("btn_donemekopyala"));
    specialRow->addWidget(btn_donemekopyala);
    specialRow->addStretch(1);
    outer->addWidget(special);
    outer->addStretch(1);
    connect(btn_listele, &QPushButton::clicked, this, [this] { btn_listeleClick(); });
    connect(btn_personelara, &QPushButton::clicked, this, [this] { btn_personelaraClick(); });
    connect(btn_donemekopyala, &QPushButton::clicked, this, [this] { btn_donemekopyalaClick(); });
}

// Renames and redirects the inherited search entry, then adds the report and tool menus. Both are
// inserted before Kapat1, so they appear in the order they are added here and the close entry
// stays last.
void Tfrm_bodro::buildMenus()
{
    Arama1->setText(QStringLiteral("Bodro Bul"));
    takeCommand(Arama1, [this] { BodroBul1Click(); });
    QMenu* reports = new QMenu(QStringLiteral("Rapor"), menuBar);
    // The last argument of yazdir chooses the data: false prints the current payroll alone, true
    // the whole listing. It has to suit the layout file named beside it.
    connect(reports->addAction(QStringLiteral("Bodro 1")), &QAction::triggered, this,
            [this] { yazdir(QStringLiteral("bodro1.frf"), false); });
    connect(reports->addAction(QStringLiteral("Bodro 2")), &QAction::triggered, this,
            [this] { yazdir(QStringLiteral("bodro2.frf"), false); });
    connect(reports->addAction(QStringLiteral("Bodro Listesi1")), &QAction::triggered, this,
            [this] { yazdir(QStringLiteral("bodrolistesi1.frf"), true); });
    connect(reports->addAction(QStringLiteral("Bodro Listesi2")), &QAction::triggered, this,
            [this] { yazdir(QStringLiteral("bodrolistesi2.frf"), true); });
    menuBar->insertMenu(Kapat1, reports);
    QMenu* tools = new QMenu(QStringLiteral("İşlemler"), menuBar);
    connect(tools->addAction(QStringLiteral("Excele Aktar")), &QAction::triggered, this,
            [this] { m_outputs->excelAktar2(dataset(), windowTitle()); });
    addExportAction(tools);
    connect(tools->addAction(QStringLiteral("Raporlama")), &QAction::triggered, this,
            [this] { m_outputs->raporlama(); });
    connect(tools->addAction(QStringLiteral("Rapor")), &QAction::triggered, this, [this] { m_outputs->rapor(m_list); });
    QAction* copy = tools->addAction(QStringLiteral("Kopyala"));
    copy->setShortcut(QKeySequence(Qt::Key_F6));
    // Adding the action to the window as well makes F6 work without going through the menu.
    addAction(copy);
    connect(copy, &QAction::triggered, this, [this] { KopyasiniOlustur1Click(); });
    menuBar->insertMenu(Kapat1, tools);
}

// Makes a new book on each call, with the rights and payroll parameters as they are at that
// moment. Nothing is cached in the window, so a changed parameter counts from the next operation
// on.
PayrollBook Tfrm_bodro::book()
{
    Transaction& tr = session().db.defaultTransaction();
    return PayrollBook(session().db, tr, session().ctx, rights(), PayrollParameters::load(session().db, tr));
}

// Called on each change of the lock. The 3 here is both the index of the list tab and the number
// of payroll pages before it, so a page added in front of the list has to change both places.
void Tfrm_bodro::applyPageLock()
{
    // The list tab works in both states; the payroll's own pages only while open.
    if (!isRecordLocked() && PageControl1->currentIndex() == 3) PageControl1->setCurrentIndex(0);
    lockPages(PageControl1, 3, {btn_bodrobul});
}

// Without an account code the whole company's payrolls are opened in the order of their record
// numbers; with one, the book supplies the account's own listing. The company code is bound as a
// parameter and not written into the SQL text.
void Tfrm_bodro::loadData()
{
    open(carikodu.isEmpty()
             ? columns::ListStatement{QStringLiteral("select * from bodro where sirketkodu = :company "
                                                     "order by kayitno"),
                                      {{QStringLiteral("company"), shell::sqlValue(session().ctx.aktifsirketkodu)}}}
             : book().ofAccount(carikodu));
}

// All rows are fetched before counting, so the label gives the size of the whole listing and not
// just of the part read so far. BodroBul1Click, which walks the rows up to rowCount(), gains from
// this too.
void Tfrm_bodro::listOpened(qint64)
{
    dataset().fetchAll();
    lbl_kayitsayisi->setText(QStringLiteral("Kayıt Sayısı : %1").arg(dataset().rowCount()));
}

// Copies the list's current row into the boxes while browsing. With a record open it does nothing,
// since moving in the list would otherwise overwrite what the user has typed. The figures come
// after fill because they replace its text with their own number form.
void Tfrm_bodro::rowChanged()
{
    if (!isRecordLocked()) return;
    const RecordValues row = payrollRecords().fromDataset(dataset());
    m_fields.fill(row);
    showFigures(row);
}

// Writes the computed columns of a row into their boxes. A column that is null or absent from the
// row empties its box, so a missing figure is not mistaken for zero and none is left over from the
// row shown before.
void Tfrm_bodro::showFigures(const RecordValues& row)
{
    for (const char* c : kFigures) {
        const QString column = QString::fromLatin1(c);
        // Shown to the fifth decimal; the save computes them again from the rates.
        const QVariant v = row.values.value(column);
        m_fields.setText(column,
                         v.isNull() ? QString() : displayformat::formatNumber(row.number(column), kFigureFormat));
    }
}

// Computes the payroll from the boxes and shows the figures without storing anything. False means
// that nothing was refreshed: either the amounts are typed by hand, which is no error and gives no
// message, or the computation refused a value.
bool Tfrm_bodro::hesapla()
{
    if (chk_tutarelle->isChecked()) return false;
    RecordValues row = shownRow();
    // Fills the figures into row itself; the returned outcome tells only whether that worked and,
    // if not, which field was to blame.
    const PayrollRowOutcome computed = computePayrollRow(
        row, PayrollParameters::load(session().db, session().db.defaultTransaction()), chk_asgarielle->isChecked());
    if (!computed.ok()) {
        messages().warning(computed.error);
        // Takes the user to the refused box. The figures of the last successful computation stay
        // on the screen.
        if (QWidget* w = fieldControl(computed.field)) w->setFocus();
        return false;
    }
    showFigures(row);
    return true;
}

// Starts a record in one of two ways. With m_copying set, the current list row becomes the draft;
// otherwise the book supplies a fresh row and the employee picker opens straight away.
RecordOutcome Tfrm_bodro::newRecord()
{
    if (m_copying) {
        // Used up at once, so the next ordinary new record doesn't turn into a copy.
        m_copying = false;
        // Taken from the list's dataset and not from the boxes, so the copy starts from the row's
        // own values and not from their shortened display.
        m_new = PayrollBook::copyOf(payrollRecords().fromDataset(dataset()));
        // The draft must not carry the number of the payroll it was copied from, as it is to
        // become a row of its own.
        m_new.key = 0;
        m_fields.fill(m_new);
        showFigures(m_new);
        PageControl1->setCurrentIndex(0);
        return RecordOutcome::ok(kCopied);
    }
    const RecordOutcome shown = showNew(book().newRow(m_new), PageControl1);
    // Asked for only once the new record is really open: after a refusal the boxes are still
    // locked and btn_cariaraClick would return without doing anything.
    if (shown.done()) btn_cariaraClick();
    return shown;
}

// Confirms, computes, stores and then offers the site movement, in that order. A declined question
// or a refused computation returns before the book is called, so nothing is written and the record
// stays as the user left it.
RecordOutcome Tfrm_bodro::saveRecord(bool isNew)
{
    if (!askSave()) return RecordOutcome::nothing();
    RecordValues row = shownRow();
    // The amounts are stored as computed, not as the boxes show them; typed
    // by hand ("Tutarı Elle Yaz") they are stored as typed.
    if (!chk_tutarelle->isChecked()) {
        // Repeats the computation of hesapla because showFigures writes the results into the boxes
        // with at most five decimals. A result of 100.1234567 would otherwise be stored as the
        // shorter number read back from its box.
        const PayrollRowOutcome computed = computePayrollRow(
            row, PayrollParameters::load(session().db, session().db.defaultTransaction()), chk_asgarielle->isChecked());
        // Returned without a message here, unlike in hesapla: the outcome carries both the text
        // and the field to the caller.
        if (!computed.ok()) return RecordOutcome::refused(computed.error, computed.field);
    }
    const RecordOutcome saved = book().save(row, isNew);
    if (!saved.done()) return saved;
    // The tick is meant for one payroll, so it goes once that payroll is stored. After a refused
    // save it stays, and the next attempt computes in the same way.
    chk_asgarielle->setChecked(false);
    // The dialog opens only for a save that savingByChange() does not mark, and only if the
    // parameter asks for it. The parameter is read last but one, so a save made by a change costs
    // no lookup.
    if (!savingByChange() &&
        PayrollParameters::load(session().db, session().db.defaultTransaction()).yes(PayrollParameters::SitePosting) &&
        postToSite) {
        // A new payroll receives its number in the save, so the row read from the boxes needs it
        // before the site inputs are made from it.
        row.key = saved.key;
        postToSite(PayrollBook::siteInputs(row));
    }
    // The outcome is that of the payroll alone, whatever the user did in the site dialog.
    return saved;
}

// Drops a pending copy first, so a cancelled one can't affect the next new record.
void Tfrm_bodro::afterCancel()
{
    m_copying = false;
    PersonnelRecordWindow::afterCancel();
}

// Fills the open payroll from a chosen personnel card. Only the columns takeEmployee puts into the
// empty row are written, so the other boxes keep their contents.
void Tfrm_bodro::btn_cariaraClick()
{
    if (isRecordLocked() || !pickEmployee) return;
    const std::optional<RecordValues> card = pickEmployee();
    if (!card) return;
    RecordValues row;
    PayrollBook::takeEmployee(row, *card);
    for (auto it = row.values.cbegin(); it != row.values.cend(); ++it) {
        // Shown as the boxes show a row: numbers and dates in their forms.
        const QVariant v = it.value();
        QString text;
        const columns::TableColumn* c = payrollRecords().column(it.key());
        // The null test comes first because a null converts to 0 and would be shown as a real
        // zero. Nulls take the text branch instead and empty the box, which also clears the value
        // of an employee chosen earlier. A column unknown to the payroll table is shown as plain
        // text.
        if (!v.isNull() && c && c->type == columns::ColumnType::Number)
            text = displayformat::formatField(it.key(), v.toDouble());
        else
            text = v.toString();
        m_fields.setText(it.key(), text);
    }
    // Needed because text set by code emits no editingFinished; without it the figures would still
    // be those of the former wage and rates.
    hesapla();
}

void Tfrm_bodro::btn_chClick()
{
    openAccountLedger(QStringLiteral("ADISOYADI"));
}

// Collects the text of the filter boxes under their criterion names. Empty boxes are passed on as
// empty texts and not left out.
shell::CriteriaValues Tfrm_bodro::filterValues() const
{
    shell::CriteriaValues v;
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) v.texts.insert(it.key(), e->text());
        if (auto* b = qobject_cast<QComboBox*>(it.value())) v.texts.insert(it.key(), b->currentText());
    }
    return v;
}

// Lists the payrolls that match the filters and tells whether the listing was opened. An open
// record blocks it, because opening a new listing would change the rows beneath the edit.
bool Tfrm_bodro::btn_listeleClick()
{
    if (!isRecordLocked()) {
        messages().warning(kSaveFirst);
        return false;
    }
    try {
        shell::ReportQuery query(session().db, session().db.defaultTransaction(), session().ctx,
                                 PayrollBook::listDefinition());
        open(query.listele(filterValues()));
        return true;
    } catch (const shell::CriteriaError& e) {
        // A filter that can't be used is the user's to correct and gives a warning; a failure of
        // the database is reported as an error.
        messages().warning(e.message());
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    return false;
}

// Puts the chosen employee's number into both boxes of the pair, narrowing the range to one
// person: card 25 gives 25 and 25. The list itself is not run until LİSTELE is pressed.
void Tfrm_bodro::btn_personelaraClick()
{
    const std::optional<PersonnelPick> pick = pickPersonnel(session(), messages(), this);
    if (!pick) return;
    for (const char* name : {"edt_perkodu1", "edt_perkodu2"})
        if (auto* e = qobject_cast<QLineEdit*>(m_filters.value(QString::fromLatin1(name))))
            e->setText(pick->card.text(QStringLiteral("UYENO")));
}

// Copies the current payroll by way of the ordinary new-record command: the flag tells newRecord
// to take the list row in place of a blank one. The copy is only a draft in the boxes until the
// user saves it.
bool Tfrm_bodro::KopyasiniOlustur1Click()
{
    if (!isRecordLocked()) {
        messages().warning(kSaveFirst);
        return false;
    }
    if (!hasRecord()) return false;
    m_copying = true;
    const bool started = btn_yeniClick();
    // newRecord clears the flag itself, but the command may end before getting that far. Clearing
    // it here keeps a refused copy from changing the next new record.
    m_copying = false;
    return started;
}

// Copies the listed payrolls to the month, year and period typed in the group. What is copied
// follows m_list and not the filter boxes, so filters changed since the last listing have no
// effect here.
bool Tfrm_bodro::btn_donemekopyalaClick()
{
    if (!isRecordLocked()) {
        messages().warning(kSaveFirst);
        return false;
    }
    if (!messages().question(kCopyQuestion)) return false;
    try {
        // The four values go by position: month, year, period, then the "E" or "H" choice. The
        // typed ones are trimmed so that stray blanks don't end up in the copies.
        const RecordOutcome copied =
            book().copyToPeriod(m_list, {edt_kopyaay->text().trimmed(), edt_kopyayil->text().trimmed(),
                                         edt_kopyadonem->text().trimmed(), cmb_kopyach->currentText()});
        return report(copied);
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    return false;
}

// Moves the list to the chosen employee's payroll with the highest record number. It searches the
// rows already listed and runs no query, so a payroll hidden by the filters is not found and the
// position then stays unchanged.
void Tfrm_bodro::BodroBul1Click()
{
    if (!isRecordLocked() || !hasRecord() || !pickEmployee) return;
    const std::optional<RecordValues> card = pickEmployee();
    if (!card) return;
    // The newest listed payroll of the employee.
    const QString code = card->text(QStringLiteral("UYENO")).trimmed();
    int found = -1;
    // Record numbers are compared, not dates, and the order of the list plays no part. If the
    // employee's rows are 40, 75 and 60, found moves to 40, then to 75, and 60 is passed over.
    qint64 newest = 0;
    Dataset& ds = dataset();
    for (int r = 0; r < ds.rowCount(); ++r) {
        // Compared as trimmed text and not as numbers, so "012" and "12" count as different
        // employees.
        if (ds.value(r, ds.fieldIndex(QStringLiteral("CALISANNO"))).toString().trimmed() != code) continue;
        const qint64 key = ds.value(r, ds.fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
        if (key > newest) {
            newest = key;
            found = r;
        }
    }
    if (found >= 0) ds.setCurrentRow(found);
}

// Prints either the whole listing or the current payroll. The reporting right is asked for first
// and covers both ways.
bool Tfrm_bodro::yazdir(const QString& layoutFile, bool list)
{
    if (!frame().require(Right::RAPOR)) return false;
    if (list) return m_outputs->printLayout(layoutFile, m_list);
    if (!hasRecord()) return false;
    const qint64 key = payrollRecords().fromDataset(dataset()).key;
    // The payslip gets a dataset of its own, read again by record number. It prints the row as it
    // stands in the database, and the values replaced below don't touch the list in the window.
    Dataset row(session().db, session().db.defaultTransaction());
    if (!runReportingErrors(messages(), [&] {
            columns::ListStatement{QStringLiteral("select * from bodro where kayitno = :k and sirketkodu = :company"),
                                   {{QStringLiteral("k"), key},
                                    {QStringLiteral("company"), shell::sqlValue(session().ctx.aktifsirketkodu)}}}
                .openIn(row);
        }))
        return false;
    // The row may have been deleted since it was listed; nothing is printed then.
    if (row.isEmpty()) return false;
    // The payslip's lines add up to its totals, a row stored unrounded too.
    columns::RecordValues printed = payrollRecords().fromDataset(row);
    // Changes the values in place for printing only. They are laid over the row's own values just
    // below and are not written to the table.
    payrollAsPrinted(printed);
    QVariantHash shown;
    for (auto it = printed.values.cbegin(); it != printed.values.cend(); ++it) shown.insert(it.key(), it.value());
    row.showStoredValues(shown);
    return m_outputs->printLayout(layoutFile, row);
}

}  // namespace nor::personnel
