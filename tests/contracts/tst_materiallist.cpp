// The contract's material list: its marked-up line arithmetic, the term
// and pricing figures, and the window as the contract and survey windows
// open it; the contract window's caption, switches, date checks and value
// pickers; the survey report's pickers.

#include "contractmateriallist.h"
#include "contracttools.h"
#include "database.h"
#include "dataset.h"
#include "materiallist.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "orderprint.h"
#include "programwindows.h"
#include "query.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_kesif.h"
#include "tfrm_kesifraporu.h"
#include "tfrm_malzemelistesi.h"
#include "tfrm_sozlesme.h"
#include "transaction.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_materiallist {

using namespace nor;
using contracts::ContractMaterialList;
using contracts::Tfrm_malzemelistesi;
using contracts::Tfrm_sozlesme;
using orders::OrderLine;

namespace {

const QString& kCompany = test::kTestCompany;

// Prices here are products of percentages, such as 110.0 * 1.1, which binary doubles cannot hold
// exactly, so figures computed that way are compared within 1e-9 instead of with ==.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-9;
}

// The shared setting of the window tests: one contract S-7 for account C1, one stock K1, full
// rights on the contract window, and an opener whose windows run without a user. The members build
// on one another, so their order matters: the session needs the database and the folder, the
// opener needs the session and the messages. They are destroyed in the reverse order.
struct Desk {
    QTemporaryDir folder;
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    RecordedMessages messages;
    shell::ModuleOpener opener{session, messages};
    stock::OpenDocuments documents;
    qint64 contract = 0;
    qint64 stock = 0;

    Desk()
    {
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Ayşe Kaya"), kCompany, test::noBalance()});
        // The session member is already built when this body runs, so the tests count on rights
        // granted later than the login. Tests that need fewer rights grant again before they open
        // a window.
        test::grantRights(db, QStringLiteral("sozlesme"), shell::Rights::full());
        // The mark-ups: operating expense 10 % (row 53), no profit (52), term 2 × 5 (54, 55).
        QStringList parameters(57);
        // The list counts from 0 and the rows named above from 1, so row 53 is index 52. Index 51
        // stays empty, which leaves the profit mark-up out.
        parameters[52] = QStringLiteral("10");
        parameters[53] = QStringLiteral("2");
        parameters[54] = QStringLiteral("5");
        test::addWindowParameterRows(db, QStringLiteral("sozlesme"), QStringLiteral("SISTEM"), parameters);
        contract = test::insertRow(db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"),
                                   QStringLiteral("AUTOINCSOZLESME"),
                                   {{QStringLiteral("SIRKETKODU"), kCompany},
                                    {QStringLiteral("SOZLESMENO"), QStringLiteral("S-7")},
                                    {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                                    {QStringLiteral("CARIUNVAN"), QStringLiteral("Ayşe Kaya")},
                                    {QStringLiteral("YETKILI"), QStringLiteral("Temsilci")},
                                    {QStringLiteral("SOZLESMETARIHI"), QDateTime(QDate(2026, 5, 12), QTime(0, 0))}});
        // The two sale prices differ so that a test can tell which price column was used. With kdv
        // at 0 a line's total equals its net amount, which keeps the expected sums short.
        QVariantHash card{{QStringLiteral("parabirimi"), QStringLiteral("TL")},
                          {QStringLiteral("satisfiyati1"), 100.0},
                          {QStringLiteral("satisfiyati2"), 80.0},
                          {QStringLiteral("kdv"), 0.0},
                          {QStringLiteral("birimcarpani"), 1.0},
                          {QStringLiteral("birim"), QStringLiteral("Adet")}};
        stock = test::addStock(db, {QStringLiteral("K1"), QStringLiteral("Kombi"), kCompany, card});
        // The windows get this same documents object, so a test can look up in it the list that is
        // open at that moment.
        shell::registerProgramWindows(opener, documents);
    }
    // Gives the list's logic without any window, on the same transaction that rows() reads
    // through.
    [[nodiscard]] ContractMaterialList lists() { return ContractMaterialList(db, tr, session.ctx); }
    // Each row comes back as one text with its columns joined by "|". Amounts have two decimals
    // and a missing value reads "<null>", so the expected texts must be written that way.
    [[nodiscard]] QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }
    /// Opens the contract window from the main menu's road; `inside` runs while it is shown.
    void withContractWindow(const std::function<void(Tfrm_sozlesme&)>& inside,
                            const std::function<void(Tfrm_malzemelistesi&)>& list = {})
    {
        // The shower is called for each dialog the opener shows, also for the list that opens from
        // a click inside the contract window, so the calls nest: contract window, `inside`, list
        // window, `list`, then back. The lambda keeps references to both parameters and is good
        // only during this call; set a new shower before opening anything later.
        opener.setShower([&](QDialog& dialog) {
            dialog.show();
            if (auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog)) inside(*w);
            // `list` is empty when a test gives none, and calling an empty std::function throws,
            // hence the second condition.
            if (auto* l = qobject_cast<Tfrm_malzemelistesi*>(&dialog); l && list) list(*l);
            dialog.close();
        });
        // A QVERIFY or QCOMPARE that fails inside a callback only leaves that callback, so this
        // line still runs to its end. It checks that the window opened, not that `inside` or
        // `list` was reached.
        QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_sozlesme"))),
                 shell::ModuleOpener::Outcome::Opened);
    }
};

QString text(Tfrm_sozlesme& w, const char* column)
{
    QWidget* e = w.editor(QString::fromLatin1(column));
    if (auto* line = qobject_cast<QLineEdit*>(e)) return line->text();
    if (auto* box = qobject_cast<QComboBox*>(e)) return box->currentText();
    return QStringLiteral("<none>");
}

void setText(Tfrm_sozlesme& w, const char* column, const QString& value)
{
    QWidget* e = w.editor(QString::fromLatin1(column));
    if (auto* line = qobject_cast<QLineEdit*>(e)) line->setText(value);
    if (auto* box = qobject_cast<QComboBox*>(e)) box->setCurrentText(value);
}

}  // namespace

// Qt Test runs the private slots in the order declared here. Each test that needs a database
// builds its own Desk, so none depends on rows left by an earlier one.
class TestMaterialList : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the rows of a test by this name: the test's own name with "_data" added.
    // Renaming one of the pair without the other cuts the test off from its rows.
    void markedUpLine_arithmetic_data();
    void markedUpLine_arithmetic();
    void termAndPricingFigures();
    void materialList_fromKriterHesabiPricesPicksAndPrintsTheContractsList();
    void materialList_openersAndTheirRights_data();
    void materialList_openersAndTheirRights();
    void materialList_keepsThePricingLinesApartAndFindsTheSurveysList();
    void contractWindow_captionWorkItemsAndRadiatorSwitch();
    void contractWindow_gasDatesValuePickersAndSecondAppliance();
    void surveyReport_pickersFillTheirBoxes();
};

// Each row gives the fields to set and the fields to check afterwards. Only the fields named in
// "expected" are compared, so a row can limit itself to what sets it apart.
void TestMaterialList::markedUpLine_arithmetic_data()
{
    QTest::addColumn<QVariantHash>("line");
    QTest::addColumn<QVariantHash>("expected");
    // Traced through: 100 raised by 10 % and then by 20 % is 132 a unit, times 2 is 264. 18 % of
    // that is 47.52, which makes 311.52 in all. MIKTAR2 is 2 / 4 = 0.5.
    const QVariantHash base{{"TUTAR", 100.0},      {"DOVIZKURU", 1.0},     {"OZELCARPAN1", 10.0},
                            {"OZELCARPAN2", 20.0}, {"OZELCARPAN3", 0.0},   {"MIKTAR", 2.0},
                            {"KDVORANI", 18.0},    {"ALISDOVIZKURU", 1.0}, {"BIRIMCARPANI", 4.0}};
    // Without a purchase price the purchase total takes the sale total, 311.52. The profit is then
    // 0 and not the whole sale.
    QTest::newRow("no purchase price: no profit")
        << base << QVariantHash{{"BIRIMFIYATI", 132.0}, {"BURUTTUTAR", 264.0},   {"NETTUTAR", 264.0},
                                {"KDVTUTARI", 47.52},   {"TOPLAMTUTAR", 311.52}, {"ALISTOPLAMTUTARI", 311.52},
                                {"KARTUTARI", 0.0},     {"KARORANI", 0.0},       {"MIKTAR2", 0.5},
                                {"KALANMIKTAR", 2.0}};
    // The purchase price goes through the same steps: 50 × 1.1 × 1.2 = 66, times 2 is 132, plus 18
    // % is 155.76. The profit is 311.52 − 155.76 = 155.76, which is 100 % of the purchase total.
    QVariantHash bought = base;
    bought.insert("ALISBIRIMFIYATI", 50.0);
    QTest::newRow("purchase price marked up alike")
        << bought
        << QVariantHash{
               {"TOPLAMTUTAR", 311.52}, {"ALISTOPLAMTUTARI", 155.76}, {"KARORANI", 100.0}, {"KARTUTARI", 155.76}};
    // The second discount works on what the first one leaves: 10 % of 264 is 26.4, and 50 % of the
    // remaining 237.6 is 118.8. Adding the rates to 60 % would give a net amount of 105.6 instead.
    QVariantHash discounted = base;
    discounted.insert("ISKONTOORANI", 10.0);
    discounted.insert("ISKONTOORANI2", 50.0);
    // A multiplier of 0 must give MIKTAR2 = 0 and not a division by zero.
    discounted.insert("BIRIMCARPANI", 0.0);
    QTest::newRow("two discounts, no unit multiplier")
        << discounted
        << QVariantHash{{"ISKONTOTUTARI", 26.4}, {"ISKONTOTUTARI2", 118.8}, {"NETTUTAR", 118.8}, {"MIKTAR2", 0.0}};
}

// Fills a line from the row's field names, computes it once and compares the named results. It
// then computes a second line with the default pricing to show that the mark-ups belong to
// MarkedUp alone.
void TestMaterialList::markedUpLine_arithmetic()
{
    QFETCH(QVariantHash, line);
    QFETCH(QVariantHash, expected);
    OrderLine l;
    // Ties the names used in the data rows to the members of `l`. value() returns a null pointer
    // for a name not listed, and both loops dereference it unchecked, so a new field in a data row
    // needs its entry here first.
    const QHash<QString, double*> members{
        {"TUTAR", &l.TUTAR},
        {"DOVIZKURU", &l.DOVIZKURU},
        {"OZELCARPAN1", &l.OZELCARPAN1},
        {"OZELCARPAN2", &l.OZELCARPAN2},
        {"OZELCARPAN3", &l.OZELCARPAN3},
        {"MIKTAR", &l.MIKTAR},
        {"KDVORANI", &l.KDVORANI},
        {"ALISDOVIZKURU", &l.ALISDOVIZKURU},
        {"ALISBIRIMFIYATI", &l.ALISBIRIMFIYATI},
        {"BIRIMCARPANI", &l.BIRIMCARPANI},
        {"ISKONTOORANI", &l.ISKONTOORANI},
        {"ISKONTOORANI2", &l.ISKONTOORANI2},
        {"BIRIMFIYATI", &l.BIRIMFIYATI},
        {"BURUTTUTAR", &l.BURUTTUTAR},
        {"NETTUTAR", &l.NETTUTAR},
        {"KDVTUTARI", &l.KDVTUTARI},
        {"TOPLAMTUTAR", &l.TOPLAMTUTAR},
        {"ISKONTOTUTARI", &l.ISKONTOTUTARI},
        {"ISKONTOTUTARI2", &l.ISKONTOTUTARI2},
        {"ALISTOPLAMTUTARI", &l.ALISTOPLAMTUTARI},
        {"KARTUTARI", &l.KARTUTARI},
        {"KARORANI", &l.KARORANI},
        {"MIKTAR2", &l.MIKTAR2},
        {"KALANMIKTAR", &l.KALANMIKTAR},
    };
    // Fields the row does not name keep the value that OrderLine starts with.
    for (auto it = line.cbegin(); it != line.cend(); ++it) *members.value(it.key()) = it.value().toDouble();
    translation::MaterialList::topla(l, QDate(2026, 5, 12), translation::MaterialList::Pricing::MarkedUp);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(qAbs(*members.value(it.key()) - it.value().toDouble()) < 1e-9,
                 qPrintable(QStringLiteral("%1 = %2").arg(it.key()).arg(*members.value(it.key()), 0, 'g', 17)));
    // The stored prices stay as the card gave them.
    QCOMPARE(l.TUTAR, 100.0);
    // In rows without a purchase price this expects 0, which shows that the sale total standing in
    // for the purchase total is not written back into the price field.
    QCOMPARE(l.ALISBIRIMFIYATI, line.value("ALISBIRIMFIYATI", 0.0).toDouble());
    // The work order's list knows no mark-up.
    OrderLine plain;
    // Only the price is taken from the row. The other inputs are set by hand below, so this part
    // has the same result in each row.
    for (auto it = line.cbegin(); it != line.cend(); ++it)
        if (it.key() == QLatin1String("TUTAR")) plain.TUTAR = it.value().toDouble();
    plain.DOVIZKURU = 1.0;
    plain.MIKTAR = 2.0;
    plain.OZELCARPAN1 = 10.0;
    translation::MaterialList::topla(plain, QDate(2026, 5, 12));
    // OZELCARPAN1 is 10, so the marked-up pricing would give 110 here; the default pricing leaves
    // the 100 untouched.
    QCOMPARE(plain.BIRIMFIYATI, 100.0);
}

// Checks the pure arithmetic behind the list window. The functions are static and work on texts
// and numbers alone, so no Desk is needed.
void TestMaterialList::termAndPricingFigures()
{
    // The surcharge is the term rate times the count; either empty gives none.
    QCOMPARE(ContractMaterialList::surcharge(QStringLiteral("2"), QStringLiteral("5")), std::optional<double>(10.0));
    QCOMPARE(ContractMaterialList::surcharge(QStringLiteral("2"), QString()), std::nullopt);
    // A text that is no number counts like an empty one: there is no surcharge, rather than one of
    // 0.
    QCOMPARE(ContractMaterialList::surcharge(QStringLiteral("x"), QStringLiteral("5")), std::nullopt);
    // The 51 empty entries put "20" at index 51, "10" at 52, "2" at 53 and "5" at 54. Profit
    // therefore comes before operating expense in the parameters, the reverse of the order
    // compared below, and vade is worked out as 2 × 5 = 10.
    const contracts::MaterialMarkups m =
        ContractMaterialList::markups({QStringList(51) + QStringList{QStringLiteral("20"), QStringLiteral("10"),
                                                                     QStringLiteral("2"), QStringLiteral("5")}});
    QCOMPARE(QStringList({m.faaliyet, m.karlilik, m.vadeFarki, m.vadeSayisi, m.vade}),
             (QStringList{"10", "20", "2", "5", "10"}));
    // With a surcharge of 10 a total of 1100 is 1000 in cash; without one the two agree.
    QVERIFY(near(ContractMaterialList::termTotals(1100.0, 10.0).cash, 1000.0));
    QVERIFY(near(ContractMaterialList::termTotals(1100.0, 0.0).cash, 1100.0));
    // Only the part not paid down bears the surcharge: 1000 − 200 = 800, times 1.10 is 880, plus
    // the 200 is 1080.
    QVERIFY(near(ContractMaterialList::withDownPayment(1000.0, 200.0, 10.0), 1080.0));
    // The discount is the share taken off the total: (1100 − 990) / 1100 = 10 %.
    QVERIFY(near(*ContractMaterialList::discountFor(1100.0, 990.0), 10.0));
    // An agreed amount of 0 means that none was given. It must not turn into a discount of 100 %.
    QCOMPARE(ContractMaterialList::discountFor(1100.0, 0.0), std::nullopt);
    // A list with nothing in it cannot be discounted to an amount.
    QCOMPARE(ContractMaterialList::discountFor(0.0, 990.0), std::nullopt);
}

// Follows one list from the contract window's button to the stored rows: pick, reprice, add,
// delete, refuse a bad quantity, discount, print and close. The steps build on each other, so a
// changed figure early on moves the later ones.
void TestMaterialList::materialList_fromKriterHesabiPricesPicksAndPrintsTheContractsList()
{
    Desk d;
    // The layout goes into the folder the session was logged in with, ahead of the print step
    // below. QFile::copy refuses to overwrite, which is no matter in a fresh temporary folder.
    QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(ContractMaterialList::kPrintLayout),
                        QDir(d.folder.path()).filePath(ContractMaterialList::kPrintLayout)));
    // If the list never opened, its callback and all the checks in it would be skipped without a
    // failure. These two variables are checked at the end to rule that out.
    bool listShown = false;
    int printed = -1;
    d.withContractWindow(
        [&](Tfrm_sozlesme& w) {
            QVERIFY(w.btn_kriterhesabi && w.btn_kriterhesabi->isEnabled());
            QCOMPARE(w.btn_kriterhesabi->toolTip(), QStringLiteral("Kriter Hesabı - Malzeme Listesi"));
            w.btn_kriterhesabi->click();
        },
        [&](Tfrm_malzemelistesi& l) {
            listShown = true;
            // The request is filled from the contract record: the date as day.month.year text, and
            // the special code from its YETKILI column.
            QCOMPARE(l.request().number, QStringLiteral("S-7"));
            QCOMPARE(l.request().date, QStringLiteral("12.05.2026"));
            QCOMPARE(l.request().account, QStringLiteral("C1"));
            QCOMPARE(l.request().specialCode, QStringLiteral("Temsilci"));
            // The mark-ups of the contract window's parameters.
            QCOMPARE(l.edits.value("EDT_FAALIYET")->text(), QStringLiteral("10"));
            // This is the product of the two term parameters, 2 × 5, and not one of the parameters
            // themselves.
            QCOMPARE(l.edits.value("EDT_VADE")->text(), QStringLiteral("10"));
            // Opening the window creates no list; the first line does, or closing it.
            QVERIFY(!l.current());
            // A stock picked with no list starts one; the line is stored with the list's totals.
            l.pickStock = [&] { return std::optional<qint64>(d.stock); };
            // pickStock stands in for the stock picker and returns the record key of K1.
            QVERIFY(l.MalzemeAdiArama1Click());
            QVERIFY(l.current());
            QCOMPARE(l.lines().size(), 1);
            // The card's 100 is raised by 10 % operating expense to 110 and by the 10 % term
            // surcharge to 121.
            QVERIFY(near(l.lines().at(0).BIRIMFIYATI, 110.0 * 1.1));
            QCOMPARE(l.edits.value("GENELTOPLAM")->text(), QStringLiteral("121,00"));
            // The total already contains the surcharge, so it is the term price as it stands; the
            // cash price is 121 / 1.10 = 110.
            QCOMPARE(l.edits.value("edt_vadelitutar")->text(), QStringLiteral("121,00"));
            QCOMPARE(l.edits.value("EDT_vadesiztutar")->text(), QStringLiteral("110,00"));
            // A second price column prices the next line from it.
            l.cmb_fiyatlandirma->setCurrentText(QStringLiteral("SatisFiyati2"));
            QVERIFY(l.MalzemeAdiArama1Click(true));
            QCOMPARE(l.lines().size(), 2);
            // TUTAR keeps the card's price before any mark-up, here the 80 of the second price
            // column.
            QCOMPARE(l.lines().at(1).TUTAR, 80.0);
            // A typed quantity is computed and stored at once; a text that is no number is refused.
            // The stock picker's "Secilenleri Aktar" finds the open list: one line per stock, quantity 1.
            QCOMPARE(d.documents.find(stock::DocumentKind::MaterialList), static_cast<stock::DocumentLineTarget*>(&l));
            stock::PickedStock picked;
            picked.STOKKODU = QStringLiteral("K1");
            picked.STOKADI = QStringLiteral("Kombi");
            picked.PARABIRIMI = QStringLiteral("TL");
            picked.TUTAR = 100.0;
            // The quantity of 5 is there to be ignored: the line added below must still have 1.
            picked.MIKTAR = 5.0;
            l.addLines({picked});
            QCOMPARE(l.lines().size(), 3);
            QCOMPARE(l.lines().at(2).MIKTAR, 1.0);
            // The unit price starts from the picked 100, although the window's price column is
            // still the second one with 80, and it gets the same two mark-ups: 100 × 1.1 × 1.1.
            QVERIFY(near(l.lines().at(2).BIRIMFIYATI, 121.0));
            // Deleted from the bottom up: after row 2 is gone, row 1 is still the second line. The
            // first line, priced at 121, is the one that stays for the discount below.
            for (int row : {2, 1}) {
                l.grd_satirlar->setCurrentIndex(l.grd_satirlar->model()->index(row, 0));
                QVERIFY(l.btn_satirsilClick());
            }
            QCOMPARE(l.lines().size(), 1);
            auto* model = qobject_cast<QStandardItemModel*>(l.grd_satirlar->model());
            d.messages.shown.clear();
            // Changing the item's text raises the model's change signal, so the window treats it
            // like a typed quantity. Column 2 holds MIKTAR.
            model->item(0, 2)->setText(QStringLiteral("iki"));
            QCOMPARE(d.messages.shown, QStringList{"Geçerli bir sayı giriniz"});
            // The refused text must not reach the line, which keeps its last good quantity.
            QCOMPARE(l.lines().at(0).MIKTAR, 1.0);
            // The pricing tool: 10 down, the rest under the 10 % surcharge; the agreed 108,90 is a 10 % discount.
            l.edits.value("EDT_PESINAT")->setText(QStringLiteral("10"));
            // Amounts are typed with a decimal comma, as the window shows them.
            l.edits.value("edt_sozlesmetutari")->setText(QStringLiteral("108,90"));
            QVERIFY(l.btn_uygulaClick());
            // The cash price of 110 less the 10 paid down leaves 100, which the surcharge raises
            // to 110; with the 10 added back that is 120.
            QCOMPARE(l.edits.value("edt_pesinatsonrasifiyat")->text(), QStringLiteral("120,00"));
            // The rate comes from the agreed amount: (121 − 108.90) / 121 = 10 %. It is written to
            // the line, so the list's total becomes 108,90.
            QVERIFY(near(l.lines().at(0).ISKONTOORANI, 10.0));
            QCOMPARE(l.edits.value("GENELTOPLAM")->text(), QStringLiteral("108,90"));
            // VADELITUTAR now holds the price with the down payment, 120, and no longer follows
            // the list's total.
            QCOMPARE(l.edits.value("VADELITUTAR")->text(), QStringLiteral("120,00"));
            // The print shows the current list.
            l.previewPrint = [&](orders::OrderPrint&) { printed = 1; };
            // previewPrint takes the place of the preview window, so `printed` turns to 1 only if
            // the print gets as far as showing the list.
            QVERIFY(l.MalzemeListesiBas1Click());
            l.edits.value("ACIKLAMA")->setText(QStringLiteral("Kazan dairesi"));
            // The note was typed just before this, and no other step stores it, so the row read
            // below shows that closing saves the header.
            QVERIFY(l.btn_kapatClick());
        });
    QVERIFY(listShown);
    QCOMPARE(printed, 1);
    QCOMPARE(d.rows(QStringLiteral("select siparisno, carikod, cariunvan, ozelkod, siparisturu, evrakcinsi, sonuc, "
                                   "aciklama, geneltoplam, vadelitutar from siparis")),
             QStringList{"S-7|C1|Ayşe Kaya|Temsilci|SÖZLEŞME|SPRS|Beklemede|Kazan dairesi|108.90|120.00"});
    // The stored line keeps the card's 100 beside the two mark-ups and the discount. Its total can
    // be worked out again from them: 100 × 1.1 × 1.1 × 0.9 = 108.90.
    QCOMPARE(d.rows(QStringLiteral("select stokkodu, siparisturu, miktar, tutar, ozelcarpan1, ozelcarpan3, "
                                   "iskontoorani, toplamtutar from siparishareketi")),
             QStringList{"K1|SÖZLEŞME|1.00|100.00|10.00|10.00|10.00|108.90"});
}

// Each row names the button, the rights taken away and the special code the list should open with.
// An empty code means that the list opened without one, which is not the same as "-".
void TestMaterialList::materialList_openersAndTheirRights_data()
{
    QTest::addColumn<bool>("captionless");
    QTest::addColumn<QList<int>>("refused");
    QTest::addColumn<QString>("specialCode");  // "-": the list does not open
    // The rights travel as plain ints, a list type that Qt's test columns can hold as it is; the
    // test casts them back.
    const auto refused = [](std::initializer_list<shell::Right> rights) {
        QList<int> out;
        for (shell::Right r : rights) out << static_cast<int>(r);
        return out;
    };
    QTest::newRow("Kriter Hesabı, every right") << false << QList<int>{} << "Temsilci";
    QTest::newRow("Kriter Hesabı without OZELYETKI2") << false << refused({shell::Right::OZELYETKI2}) << "-";
    QTest::newRow("Kriter Hesabı without DEGISTIRME") << false << refused({shell::Right::DEGISTIRME}) << "-";
    // OZELYETKI2 is refused here too. It closes the other button, so this row shows that the right
    // belongs to the button and not to the list window.
    QTest::newRow("the button without caption asks no right")
        << true << refused({shell::Right::OZELYETKI1, shell::Right::OZELYETKI2}) << "";
}

// Takes the row's rights away, presses one of the two buttons and records what the list was opened
// with.
void TestMaterialList::materialList_openersAndTheirRights()
{
    QFETCH(bool, captionless);
    QFETCH(QList<int>, refused);
    QFETCH(QString, specialCode);
    Desk d;
    shell::Rights rights = shell::Rights::full();
    // "H" refuses a right. The changed set replaces the full one from Desk, and it has to be
    // stored before the contract window opens.
    for (int r : refused) rights.set(static_cast<shell::Right>(r), QStringLiteral("H"));
    test::grantRights(d.db, QStringLiteral("sozlesme"), rights);
    // Stays "-" unless the list's callback runs, so a list that never opened can be told from one
    // opened with an empty code.
    QString opened = QStringLiteral("-");
    d.withContractWindow(
        [&](Tfrm_sozlesme& w) {
            // The button beside the customer's fields works as they do: while the contract is open.
            QVERIFY(w.isRecordLocked());
            if (captionless) {
                // click() on a disabled button does nothing, so the record has to be opened for
                // changes before this button can be tried.
                QVERIFY(!w.btn_malzemelistesi->isEnabled());
                QVERIFY(w.btn_degistirClick());
            }
            d.messages.shown.clear();
            (captionless ? w.btn_malzemelistesi : w.btn_kriterhesabi)->click();
            // A missing right brings up no message either; the only sign of it is that the list
            // does not open.
            QCOMPARE(d.messages.shown, QStringList{});
            // The change begun above is cancelled, so that the window closes without an open edit.
            if (captionless) QVERIFY(w.btn_iptalClick());
        },
        [&](Tfrm_malzemelistesi& l) { opened = l.request().specialCode; });
    QCOMPARE(opened, specialCode);
}

// Covers which lines and which list belong to a contract: foreign lines under the same key, the
// survey's list as a fallback, and a header made by closing an empty window. The first part uses
// the list's logic directly, the later ones go through the windows.
void TestMaterialList::materialList_keepsThePricingLinesApartAndFindsTheSurveysList()
{
    Desk d;
    shell::MaterialListRequest contract{
        QStringLiteral("S-7"), {}, QStringLiteral("C1"), QStringLiteral("Ayşe Kaya"), {}};
    ContractMaterialList lists = d.lists();
    const orders::OrderHeader h = lists.create(contract);
    // A contract pricing line that shares the list's key stays out of the list and its totals.
    test::insertRow(d.db, QStringLiteral("SIPARISHAREKETI"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCSIPARISHAREKETI"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("SIPARISKAYITNO"), static_cast<double>(h.KAYITNO)},
                     {QStringLiteral("SIPARISTURU"), QStringLiteral("ÜCRETLENDİRME")},
                     {QStringLiteral("TOPLAMTUTAR"), 5000.0},
                     {QStringLiteral("BURUTTUTAR"), 5000.0}});
    // The empty mark-ups leave the price at the card's 100, so the totals below are easy to tell
    // from the 5000 of the foreign line.
    OrderLine line = lists.newLine(h, {});
    QVERIFY(lists.putStock(line, d.stock, QStringLiteral("SatisFiyati1"), true));
    const orders::OrderHeader stored = lists.storeLine(h, line);
    QCOMPARE(lists.lines(h.KAYITNO).size(), 1);
    // 5100 here would mean that the foreign line had been added in.
    QCOMPARE(stored.GENELTOPLAM, 100.0);
    // Works from the header that storeLine returned, which carries the new total; `h` is still the
    // header from before the line.
    QCOMPARE(lists.applyPricing(stored, 50.0, 0.0).GENELTOPLAM, 50.0);
    // "<null>" shows that the discount went to the list's own line and left the foreign one alone.
    QCOMPARE(d.rows(QStringLiteral("select iskontoorani from siparishareketi where siparisturu = 'ÜCRETLENDİRME'")),
             QStringList{"<null>"});

    // A customer without a list of the contract's number finds the one begun from the survey.
    const qint64 survey = test::insertRow(d.db, QStringLiteral("KESIFBILGILERI"), QStringLiteral("KAYITNO"),
                                          QStringLiteral("AUTOINCKEFISBILGILERI"),
                                          {{QStringLiteral("SIRKETKODU"), kCompany},
                                           {QStringLiteral("MUTERINO"), QStringLiteral("C2")},
                                           {QStringLiteral("MUSTERIADI"), QStringLiteral("Can")}});
    // A list begun from a survey has the survey's record key as its number, since there is no
    // contract number yet.
    const orders::OrderHeader fromSurvey = lists.create(
        {QString::number(survey), {}, QStringLiteral("C2"), QStringLiteral("Can"), QStringLiteral("Bölge 1")});
    // No list is numbered S-9, so the search falls back on the one begun from C2's survey. The
    // same number with account C3 finds nothing below: the fallback is tied to the account.
    const QList<orders::OrderHeader> found = lists.headers({QStringLiteral("S-9"), {}, QStringLiteral("C2"), {}, {}});
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0).KAYITNO, fromSurvey.KAYITNO);
    QCOMPARE(lists.headers({QStringLiteral("S-9"), {}, QStringLiteral("C3"), {}, {}}).size(), 0);

    // The survey window's "Kriter Hesabı" opens the survey's list; closing a
    // contract's empty window leaves one list for it.
    test::grantRights(d.db, QStringLiteral("kesif"), shell::Rights::full());
    QStringList opened;
    // Replaces the shower and handles both windows in one: the survey window presses its button,
    // and the list that opens from it comes back through this same lambda.
    d.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        if (auto* surveys = qobject_cast<contracts::Tfrm_kesif*>(&dialog)) {
            // The button acts on the current record, so the right survey has to be found first.
            QVERIFY(surveys->dataset().locate(QStringLiteral("KAYITNO"), survey));
            QVERIFY(surveys->btn_kriterhesabi->isEnabled());
            surveys->btn_kriterhesabi->click();
        } else if (auto* l = qobject_cast<Tfrm_malzemelistesi*>(&dialog)) {
            opened << l->request().number + QLatin1Char('|') + l->request().specialCode;
            QVERIFY(l->current());
            // The window must load the list created above and not begin a second one for the same
            // survey.
            QCOMPARE(l->current()->KAYITNO, fromSurvey.KAYITNO);
        }
        dialog.close();
    });
    QCOMPARE(d.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_kesif"))),
             shell::ModuleOpener::Outcome::Opened);
    // One entry means that the list opened once. Its special code is empty, although the stored
    // list was created with "Bölge 1": the survey window passes none.
    QCOMPARE(opened, QStringList{QString::number(survey) + QStringLiteral("|")});

    shell::MaterialListRequest other{QStringLiteral("S-8"), {}, QStringLiteral("C1"), QStringLiteral("Ayşe Kaya"), {}};
    // Built directly and never shown, so neither the opener nor its shower takes part.
    Tfrm_malzemelistesi window(d.session, d.messages, other);
    QVERIFY(!window.current());
    // Closing creates the header if there is none yet, even without a line. The count below must
    // be exactly 1, not 0 and not 2.
    QVERIFY(window.btn_kapatClick());
    QCOMPARE(d.rows(QStringLiteral("select count(*) from siparis where siparisno = 'S-8' and siparisturu = "
                                   "'SÖZLEŞME' and carikod = 'C1'")),
             QStringList{"1"});
    // The transfer needs a number.
    Tfrm_malzemelistesi again(d.session, d.messages, other);
    again.edits.value("SIPARISNO")->clear();
    d.messages.shown.clear();
    // The number is checked before anything is transferred: the command returns false and leaves
    // only this one message.
    QVERIFY(!again.Aktarma1Click());
    QCOMPARE(d.messages.shown, QStringList{ContractMaterialList::kNoNumber});
}

// A second contract with another name and KLIMAMONTAJI "E" gives the caption and the colours
// something to change to when the window moves between records.
void TestMaterialList::contractWindow_captionWorkItemsAndRadiatorSwitch()
{
    Desk d;
    test::insertRow(d.db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSOZLESME"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("SOZLESMENO"), QStringLiteral("S-8")},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("CARIUNVAN"), QStringLiteral("Mehmet Can")},
                     {QStringLiteral("KLIMAMONTAJI"), QStringLiteral("E")}});
    d.withContractWindow([&](Tfrm_sozlesme& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Doğalgaz Taahhut Takibi           Müşteri Adı : Ayşe Kaya"));
        // Reads the background colour of a column's combo box, which is how the work page marks an
        // item that is to be done.
        const auto base = [&](const char* column) {
            return qobject_cast<QComboBox*>(w.editor(QString::fromLatin1(column)))->palette().color(QPalette::Base);
        };
        // The work page takes its colours when shown, and again on every move while open.
        w.pages->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("Yapılacak İşler")));
        QCOMPARE(base("KLIMAMONTAJI"), QColor(255, 255, 255));
        // With two contracts, move(3) lands on S-8 and move(0) goes back to S-7. The way back
        // matters: the green must be taken off again, not just put on.
        w.move(3);
        QCOMPARE(w.windowTitle(), QStringLiteral("Doğalgaz Taahhut Takibi           Müşteri Adı : Mehmet Can"));
        QCOMPARE(base("KLIMAMONTAJI"), QColor(0, 128, 0));
        w.move(0);
        QCOMPARE(base("KLIMAMONTAJI"), QColor(255, 255, 255));

        // The radiator switch: nothing while locked; "H" and "E" swap when open.
        setText(w, "RADTOPLAMA", QStringLiteral("H"));
        QVERIFY(!w.RadyatorToplaDblClick());
        QCOMPARE(text(w, "RADTOPLAMA"), QStringLiteral("H"));
        QVERIFY(w.btn_degistirClick());
        // Set once more after the record is opened, so that the result does not depend on what
        // opening leaves in the box.
        setText(w, "RADTOPLAMA", QStringLiteral("H"));
        QVERIFY(w.RadyatorToplaDblClick());
        QCOMPARE(text(w, "RADTOPLAMA"), QStringLiteral("E"));
        w.pages->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("Radyator Bilgileri")));
        // In an editable combo box the inner line edit lies over the text and gets the mouse, so
        // the double click is sent there. Its page is brought to the front first.
        QTest::mouseDClick(qobject_cast<QComboBox*>(w.editor(QStringLiteral("RADTOPLAMA")))->lineEdit(),
                           Qt::LeftButton);
        QCOMPARE(text(w, "RADTOPLAMA"), QStringLiteral("H"));
        setText(w, "RADTOPLAMA", QString());
        // The command succeeds on an empty box but leaves it empty; only "H" and "E" have a
        // counterpart to swap with.
        QVERIFY(w.RadyatorToplaDblClick());
        QCOMPARE(text(w, "RADTOPLAMA"), QString());
        QVERIFY(w.btn_iptalClick());
    });
}

// Runs three helpers of the contract window on an open record, then reopens the window with two
// rights taken away. The pickers are replaced by functions that answer at once.
void TestMaterialList::contractWindow_gasDatesValuePickersAndSecondAppliance()
{
    Desk d;
    // Gives the contract a KOMBI value before the window loads it; the write is committed before
    // the window opens.
    Query::exec(d.db, d.tr, QStringLiteral("update sozlesme set kombi = 'Eski Kombi'"), {});
    d.tr.commitWrites();
    d.withContractWindow([&](Tfrm_sozlesme& w) {
        QStringList asked;
        w.pickValue = [&](const QString& column) {
            asked << column;
            return std::optional<QString>(QStringLiteral("Eski Kombi"));
        };
        // Locked: no picker, nothing written.
        QVERIFY(!w.distinctValueInto(QStringLiteral("KOMBI")));
        QVERIFY(asked.isEmpty());
        QVERIFY(w.btn_degistirClick());
        // Emptied first, so that the text checked below can only have come from the picker.
        setText(w, "KOMBI", QString());
        QVERIFY(w.distinctValueInto(QStringLiteral("KOMBI")));
        QCOMPARE(text(w, "KOMBI"), QStringLiteral("Eski Kombi"));
        // One entry shows that the picker was asked once, for this column, and that the locked
        // attempt before it did not reach it.
        QCOMPARE(asked, QStringList{"KOMBI"});

        // The gas work's days, both ends counted; the dates' order; the empty start.
        d.messages.shown.clear();
        setText(w, "BASLAMATARIHIDURUMU", QStringLiteral("P"));
        setText(w, "ISEBASLAMATARIHI", QStringLiteral("10.05.2026"));
        setText(w, "ISBITISTARIHI", QStringLiteral("12.05.2026"));
        w.startDateLeft();
        // Both the 10th and the 12th count, so 12 − 10 + 1 = 3 days.
        QCOMPARE(text(w, "USTAGUNSAYISI"), QStringLiteral("3"));
        setText(w, "ISBITISTARIHI", QStringLiteral("09.05.2026"));
        w.startDateLeft();
        QCOMPARE(d.messages.shown, QStringList{contracts::ContractTools::kEndBeforeStart});
        // The wrong date is reported but left in the box for the user to correct.
        QCOMPARE(text(w, "ISBITISTARIHI"), QStringLiteral("09.05.2026"));
        setText(w, "ISEBASLAMATARIHI", QString());
        w.startDateLeft();
        // Only the last message is compared, since the one about the wrong order is still in the
        // list.
        QCOMPARE(d.messages.last(), contracts::ContractTools::kNoStartDate);
        // With the status "D" nothing is computed.
        d.messages.shown.clear();
        setText(w, "BASLAMATARIHIDURUMU", QStringLiteral("D"));
        // The 3 from the earlier check is cleared, so that a value found here afterwards would
        // have to be newly computed.
        setText(w, "USTAGUNSAYISI", QString());
        setText(w, "ISEBASLAMATARIHI", QStringLiteral("10.05.2026"));
        setText(w, "ISBITISTARIHI", QStringLiteral("12.05.2026"));
        w.startDateLeft();
        QCOMPARE(text(w, "USTAGUNSAYISI"), QString());
        QCOMPARE(d.messages.shown, QStringList{});

        // The second appliance takes the stock's name and makes no pricing line.
        w.pickApplianceKey = [&] { return std::optional<qint64>(d.stock); };
        QVERIFY(w.btn_cihazara2 && w.btn_cihazara3);
        w.btn_cihazara2->click();
        QCOMPARE(text(w, "CIHAZADI2"), QStringLiteral("Kombi"));
        QVERIFY(w.btn_iptalClick());

        // The export commands ask their right.
        QVERIFY(w.TablodanExceleAktar1 && w.TabloBilgileriniDisariVer1 && w.TabloAyarlariniKaydet1);
        QVERIFY(w.btn_yenicari && w.btn_yenicari->toolTip() == QStringLiteral("Yeni Cari Kart Aç"));
    });
    // Asked after the window has closed: picking the appliance's stock must not have left a line
    // behind.
    QCOMPARE(d.rows(QStringLiteral("select count(*) from siparishareketi")), QStringList{"0"});

    shell::Rights noExtra = shell::Rights::full();
    // EKISLEMYAP guards the new customer card and VERIVER both export commands, which is why the
    // second message appears twice below.
    noExtra.set(shell::Right::EKISLEMYAP, QStringLiteral("H"));
    noExtra.set(shell::Right::VERIVER, QStringLiteral("H"));
    test::grantRights(d.db, QStringLiteral("sozlesme"), noExtra);
    d.withContractWindow([&](Tfrm_sozlesme& w) {
        d.messages.shown.clear();
        QVERIFY(!w.YeniCariKartClick());
        QVERIFY(!w.TablodanExceleAktar1Click());
        QVERIFY(!w.TabloBilgileriniDisariVer1Click());
        // The texts are compared to the letter: the first has a colon after "Yetki", the other two
        // a full stop. Their order is that of the three calls above.
        QCOMPARE(d.messages.shown, (QStringList{"Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkİşlemYap)",
                                                "Bu İşlem İçin Yetkili Değilsiniz.(Yetki.VeriVer)",
                                                "Bu İşlem İçin Yetkili Değilsiniz.(Yetki.VeriVer)"}));
    });
}

// Opens the survey report as the main menu does and tries its stock picker with both answers,
// cancelled and chosen.
void TestMaterialList::surveyReport_pickersFillTheirBoxes()
{
    Desk d;
    test::grantRights(d.db, QStringLiteral("kesif"), shell::Rights::full());
    bool shown = false;
    d.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<contracts::Tfrm_kesifraporu*>(&dialog);
        QVERIFY(w);
        // Set only after the cast has succeeded, so the check at the end also fails if another
        // window came up.
        shown = true;
        for (const char* name : {"btn_musteriara", "btn_kesfegidenara", "btn_stokara", "btn_yetkiliara"})
            QVERIFY2(w->findChild<QWidget*>(QString::fromLatin1(name)), name);
        QCOMPARE(w->findChild<QWidget*>(QStringLiteral("btn_stokara"))->toolTip(), QStringLiteral("Stok Arama"));
        // A cancelled picker writes nothing; a chosen stock's name goes into "Cihaz Adı".
        w->edits.value(QStringLiteral("edt_kombi"))->setText(QStringLiteral("önce"));
        // An empty optional stands for a cancelled picker. The box was filled beforehand, because
        // an empty box could not show whether the cancel had cleared it.
        w->pickStockName = [] { return std::optional<QString>(); };
        w->btn_stokaraClick();
        QCOMPARE(w->edits.value(QStringLiteral("edt_kombi"))->text(), QStringLiteral("önce"));
        w->pickStockName = [] { return std::optional<QString>(QStringLiteral("Kombi")); };
        w->btn_stokaraClick();
        QCOMPARE(w->edits.value(QStringLiteral("edt_kombi"))->text(), QStringLiteral("Kombi"));
        dialog.close();
    });
    // As the main menu's "Raporlar/Keşif" opens it.
    QCOMPARE(d.opener.open(shell::WindowRequest::command(QStringLiteral("Raporlar/Keşif"),
                                                         contracts::Tfrm_kesifraporu::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

}  // namespace tst_materiallist

NORELSA_TEST_MAIN(tst_materiallist, TestMaterialList)

#include "tst_materiallist.moc"
