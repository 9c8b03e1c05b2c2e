// The stock report, the consistency checks of the ledger against the
// document lines, and the fixed-asset register, over a real Firebird
// database, with the windows reached through the program's opener.

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "decimal.h"
#include "displayformat.h"
#include "fixedassets.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "pickerwindow.h"
#include "printedtexts.h"
#include "query.h"
#include "reportdocument.h"
#include "reportoutputs.h"
#include "rowbuilders.h"
#include "stockbulkprices.h"
#include "stockcodechange.h"
#include "stockconsistency.h"
#include "stockmovementanalyses.h"
#include "stockmovementreports.h"
#include "stockquantities.h"
#include "stockquickentry.h"
#include "stockreports.h"
#include "stockwindows.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_demirbas.h"
#include "tfrm_farkliolan.h"
#include "tfrm_stokhareketrapor.h"
#include "tfrm_stokhizligiris.h"
#include "tfrm_stokrapor.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace tst_stockreports {

using namespace nor;
using namespace nor::stock;
using nor::test::TestDatabase;

namespace {

// The tests write their rows under company 01 unless told otherwise, and the stock window and
// movement window list that company's rows. Rows put under 02 are there to be left out, so a
// listing that shows one has lost its company filter.
const QString kCompany = QStringLiteral("01");
const QString kOther = QStringLiteral("02");

// One database with a session and the window opener on top of it, built afresh by each test. C++
// initialises the members in the order they are declared: db refers into t, tr into db, session
// takes db and t's folder, and opener takes session and messages. Moving a member above one it
// uses would bind it to an object that does not exist yet.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ZUL"), t.folder())};
    RecordedMessages messages;

    // Tests fill this by position, so {"A1", "ACME", 10, 4, 5} means code, brand, 10 in, 4 out and
    // price 5. Inserting or reordering a field silently changes those calls, and designated
    // initialisers must also follow the order of declaration. New fields belong at the end, with a
    // default.
    struct CardRow {
        QString code;
        QString brand;
        double in = 0;
        double out = 0;
        double price = 0;
        QString company = kCompany;
        double weight = 0;
        double factor = 1;
        QString currency;  ///< none: the card's currency is left empty
    };
    // Writes the card with its quantity counters already set, and no movement beside it: the
    // remainder is in less out, so 10 and 4 leave 6, and 0 and 3 leave -3. The purchase price is
    // half the sale price, so a stock value of 33,00 at sale prices becomes 16,50 at purchase
    // prices. An empty currency is stored as null, not as an empty text.
    void card(const CardRow& c)
    {
        test::addStock(db,
                       {c.code,
                        QString(),
                        c.company,
                        {{QStringLiteral("marka"), c.brand},
                         {QStringLiteral("toplamgirismiktari"), c.in},
                         {QStringLiteral("toplamcikismiktari"), c.out},
                         {QStringLiteral("kalanstokmiktari"), c.in - c.out},
                         {QStringLiteral("stokacilismiktari"), 0},
                         {QStringLiteral("satisfiyati1"), c.price},
                         {QStringLiteral("alisfiyati1"), c.price / 2},
                         {QStringLiteral("birimagirlik"), c.weight},
                         {QStringLiteral("birimcarpani"), c.factor},
                         {QStringLiteral("parabirimi"), c.currency.isEmpty() ? QVariant() : QVariant(c.currency)}}});
    }

    // Writes a ledger row and leaves the card's counters as they are. The direction follows the
    // entry quantity alone: above 0 it is an entry, otherwise an exit. A quantity of 0 is stored
    // as NULL, and amounts, prices and currency are not given at all, which is what the tests of
    // the zeroing repair need. The date is the one invoiceLine writes, so the two can match.
    void movement(const QString& code, double in, double out, const QString& number = QStringLiteral("F1"),
                  const QString& company = kCompany)
    {
        test::insertRow(db, QStringLiteral("STOKHAREKETI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCSTOKHAREKETI"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("STOKNO"), code},
                         {QStringLiteral("ISLEMTURU"), in > 0 ? QStringLiteral("GİRİŞ") : QStringLiteral("ÇIKIŞ")},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate(2024, 5, 2), QTime())},
                         {QStringLiteral("EVRAKNO"), number},
                         {QStringLiteral("GIRISMIKTAR"), in > 0 ? QVariant(in) : QVariant()},
                         {QStringLiteral("CIKISMIKTAR"), out > 0 ? QVariant(out) : QVariant()}});
    }

    // Writes the document side of a movement: a line of the invoice with the same default number
    // F1 and the same date as the movement helper above. Nothing links the two rows but company,
    // stock code, number and date. The key comes from nextKey, since this call names no generator.
    void invoiceLine(const QString& code, double quantity, const QString& number = QStringLiteral("F1"))
    {
        test::insertRow(db, QStringLiteral("FATURAHAREKETI"), QStringLiteral("KAYITNO"), QString(),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("STOKKODU"), code},
                         {QStringLiteral("MIKTAR"), quantity},
                         {QStringLiteral("FATURANO"), number},
                         {QStringLiteral("FATURATARIHI"), QDateTime(QDate(2024, 5, 2), QTime())}},
                        nextKey++);
    }
    // Counts up by one per invoice line, so the first line of a fixture gets 500 and the next 501.
    // Each fixture has its own database and starts again, so keys do not run on between tests.
    qint64 nextKey = 500;

    // The fuller movement, for tests that need dates, amounts, brands or customers. A quantity or
    // amount left as an invalid QVariant is stored as NULL, which differs from 0 in the reports.
    // Tests fill it by position: code, date, entry quantity, entry amount, exit quantity, exit
    // amount, brand, customer, company.
    struct Movement {
        QString code;
        QDate date;
        QVariant in, inAmount, out, outAmount;
        QString brand = QStringLiteral("ACME");
        QString customer = QStringLiteral("ALFA LTD");
        QString company = kCompany;
    };
    // The row is an entry when an entry quantity is set at all, otherwise an exit. The material
    // name is the code with " ADI" after it, so S2 prints as "S2 ADI" and a print can be told to
    // show names and not only codes. Document currency and rate are not written here; tests that
    // need them update the row afterwards.
    void movement(const Movement& m)
    {
        test::insertRow(
            db, QStringLiteral("STOKHAREKETI"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCSTOKHAREKETI"),
            {{QStringLiteral("SIRKETKODU"), m.company},
             {QStringLiteral("STOKNO"), m.code},
             {QStringLiteral("MALZEMEADI"), m.code + QStringLiteral(" ADI")},
             {QStringLiteral("MARKA"), m.brand},
             {QStringLiteral("FIRMAADI"), m.customer},
             {QStringLiteral("ISLEMTURU"), m.in.isValid() ? QStringLiteral("GİRİŞ") : QStringLiteral("ÇIKIŞ")},
             {QStringLiteral("ISLEMTARIHI"), QDateTime(m.date, QTime())},
             {QStringLiteral("EVRAKNO"), QStringLiteral("E1")},
             {QStringLiteral("GIRISMIKTAR"), m.in},
             {QStringLiteral("GIRISTUTAR"), m.inAmount},
             {QStringLiteral("CIKISMIKTAR"), m.out},
             {QStringLiteral("CIKISTUTAR"), m.outAmount}});
    }

    // Declared below session and messages because it is built from both. Tests give it a shower,
    // which receives the window that open() has made, and so they can drive the window without a
    // user.
    shell::ModuleOpener opener{session, messages};
    OpenDocuments documents;
    // Has to run before a test opens a menu path: it puts the layouts into the program folder,
    // writes the rights and registers the windows with the opener. Tests that call the report
    // classes directly have no need of it. A test that prints through a further layout needs that
    // layout's name in the list below.
    void openers()
    {
        // The shipped layouts in the program folder, where the windows look them up.
        for (const char* file :
             {"rp_stok.frf", "rp_stokmd.frf", "demirbas1.frf", "stokhareket1.frf", "stokhareket2.frf",
              "stokhareketbakiyeli.frf", "rp_stokhareket.frf", "stokhareket3.frf", "stokhareketgrupraporu1.frf",
              "stokhareketgrupraporu2.frf", "stokraporuresimli1.fr3"})
            QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + QLatin1String(file),
                        t.folder() + QLatin1Char('/') + QLatin1String(file));
        // There is one right for each of the four windows these tests open: the stock report, the
        // fixed assets, the movement report and the quick entry. A test for another window needs
        // its own right added here.
        test::grantRights(db, QStringLiteral("stok rapor"), shell::Rights::full());
        test::grantRights(db, QStringLiteral("demirbas"), shell::Rights::full());
        test::grantRights(db, QStringLiteral("stok hareket raporu"), shell::Rights::full());
        test::grantRights(db, QStringLiteral("stok hizli giris"), shell::Rights::full());
        registerStockWindows(opener, documents);
    }
};

// Fetches every row before counting, because a listing may hold only its first part. The values
// come back sorted, so a comparison checks which rows are listed and not their order, and
// duplicates stay visible. Do not call it before a check that a list is still partly fetched, as
// it would fetch the rest.
QStringList listed(Dataset& ds, const char* field = "STOKNO")
{
    ds.fetchAll();
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r) out << ds.value(r, ds.fieldIndex(QLatin1String(field))).toString();
    out.sort();
    return out;
}

}  // namespace

// QtTest runs the private slots as tests, and pairs a slot ending in _data with the test of the
// same name, which then runs once per data row. Most window tests follow one road: fill a Fixture,
// set a shower, open a menu path, act on the window inside the shower, then look at the database.
class TestStockReports : public QObject {
    Q_OBJECT
private slots:
    void stockReportCriteria_data();
    void stockReportCriteria();
    void stockReportWindow();
    void stockReportListsOnDemand();
    void stockValue_eachCurrencyApart();
    void currencyChangeAndZeroing();
    void cardCheck_data();
    void cardCheck();
    void movementCheck_data();
    void movementCheck();
    void fixedAssets();
    void fixedAssets_pickersFillTheBoxes();
    void fixedAssets_navigatorButtons();
    void movementReportWindow();
    void program_movementGroupReportAddsEachRowsTlFigure();
    void program_movementSummariesAddEachRowsTlFigure_data();
    void program_movementSummariesAddEachRowsTlFigure();
    void movementReport_amountsOfTwoCurrenciesAddedInTl();
    void movementCarryOverAndPrints();
    void movementBalancePrint_runsInTlAtEachRowsRate();
    void movementReport_showsItsStatementWhenAsked();
    void movementAnalyses();
    void movementAnalyses_amountsAddEachRowsTlFigure_data();
    void movementAnalyses_amountsAddEachRowsTlFigure();

private:
    // These two sit in a plain private section between the slot sections, because QtTest would try
    // to run them as tests if they were slots. They are the bodies of movementCarryOverAndPrints
    // and movementAnalyses, taken out of the shower lambdas. A failed check in them returns only
    // to the lambda that called them.
    static void carryOverAndPrints(Fixture& f, Tfrm_stokhareketrapor* w);
    static void analyses(Fixture& f, Tfrm_stokhareketrapor* w);

private slots:
    void bulkPrices_data();
    void bulkPrices();
    void quickEntryWindow();
    void quickEntryEditingRow();
};

// Each row gives the texts typed by box name, the ticks by box name, and the codes expected in
// sorted order. The column types must be the same as those in the QFETCH calls of the test, or
// fetching fails.
void TestStockReports::stockReportCriteria_data()
{
    QTest::addColumn<QVariantHash>("typed");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("nothing: the company's cards")
        << QVariantHash{} << QStringList{} << QStringList{"A1", "A2", "A3", "B1"};
    QTest::newRow("every company") << QVariantHash{} << QStringList{"chk_tumsirketler"}
                                   << QStringList{"A1", "A2", "A3", "B1", "Z1"};
    // The expected list holds the cards of both companies. A second code on its own therefore does
    // not narrow the list to company 02; with "02" typed there, 01 still falls within it.
    QTest::newRow("only the second company code")
        << QVariantHash{{"edt_sirketkodu2", "02"}} << QStringList{} << QStringList{"A1", "A2", "A3", "B1", "Z1"};
    // The test writes no ledger rows, only cards with counters, so "with movements" must be
    // answered from the card. A1 has 10 in and 4 out and A2 has 3 out, while A3 has 0 on both
    // sides and falls to the opposite tick in the next row.
    QTest::newRow("brand with movements")
        << QVariantHash{{"edt_marka", "ACME"}} << QStringList{"chk_haraketgormus"} << QStringList{"A1", "A2"};
    QTest::newRow("brand without movements")
        << QVariantHash{{"edt_marka", "ACME"}} << QStringList{"chk_haraketgormemis"} << QStringList{"A3"};
    // A2 is given weight 2 and factor 5 so that the two columns cannot be confused. The typed 2
    // finds A2 only by its weight; compared with the factor it would find nothing.
    QTest::newRow("unit weight compares BIRIMAGIRLIK")
        << QVariantHash{{"edt_birimagirlik", "2"}} << QStringList{} << QStringList{"A2"};
    QTest::newRow("negative remaining") << QVariantHash{} << QStringList{"chk_eksi"} << QStringList{"A2"};
}

// Tests the criteria without a window. The typed and ticked names go into a CriteriaValues as the
// panel would supply them, listele turns these into a query, and the query is opened in a dataset.
// Boxes not named in the row are simply absent from the values.
void TestStockReports::stockReportCriteria()
{
    QFETCH(QVariantHash, typed);
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, codes);
    Fixture f;
    f.card({"A1", "ACME", 10, 4, 5});
    f.card({.code = "A2", .brand = "ACME", .in = 0, .out = 3, .price = 2, .weight = 2, .factor = 5});
    f.card({"A3", "ACME", 0, 0, 7});
    f.card({"B1", "OTHER", 8, 0, 1});
    // The one card of company 02. It has the brand ACME and a movement count, so it would show up
    // in the brand rows if the company filter were missing.
    f.card({.code = "Z1", .brand = "ACME", .in = 9, .out = 0, .price = 1, .company = kOther});
    StockReports report(f.db, f.tr, f.session.ctx);
    shell::CriteriaValues values;
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) values.texts.insert(it.key(), it.value().toString());
    for (const QString& t : ticked) values.ticks.insert(t, true);
    Dataset ds(f.db, f.tr);
    report.listele(values).openIn(ds);
    QCOMPARE(listed(ds), codes);
}

// The whole visit happens inside the shower, which runs while open() is at work. One fixture
// serves the listing, the totals, the workbook and three prints in turn, so a later step relies on
// the listing left by an earlier one.
void TestStockReports::stockReportWindow()
{
    // The road of a user: the menu opens the report, a brand with movements
    // is listed, the totals and the stock value show, the list goes to a
    // workbook and prints.
    Fixture f;
    f.openers();
    f.card({"A1", "ACME", 10, 4, 5});     // 6 left × 5
    f.card({"A2", "ACME", 2.5, 0, 1.2});  // 2.5 left × 1.2
    f.card({"A3", "ACME", 0, 0, 7});
    f.card({"B1", "OTHER", 8, 0, 1});
    // A failed QVERIFY or QCOMPARE inside the lambda returns from the lambda and not from the
    // test. A shower that never ran would leave no failure at all, so this flag is set in the
    // lambda and checked after open() to show that the checks were reached.
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokrapor*>(&window);
        QVERIFY(w);
        shown = true;
        // This shower does not show the window on screen, so the step that goes with showing is
        // called by hand before the boxes are used.
        w->FormShow();
        w->edits.value(QStringLiteral("edt_marka"))->setText(QStringLiteral("ACME"));
        w->ticks.value(QStringLiteral("chk_haraketgormus"))->setChecked(true);
        QVERIFY(w->listele());
        QCOMPARE(listed(w->listDataset()), (QStringList{"A1", "A2"}));
        // The entries of the two listed cards are 10 + 2,5 = 12,50 and what is left is 6 + 2,5 =
        // 8,50. The boxes show two decimals with a decimal comma.
        QCOMPARE(w->totalBoxes.value(QStringLiteral("edt_toplamgiris"))->text(), QStringLiteral("12,50"));
        QCOMPARE(w->totalBoxes.value(QStringLiteral("edt_toplamkalan"))->text(), QStringLiteral("8,50"));
        QCOMPARE(w->edt_kalantutar->text(), QStringLiteral("33,00"));  // 6 × 5 + 2.5 × 1.2
        // The purchase prices are half the sale prices, so 6 × 2,5 + 2,5 × 0,6 gives 16,50. The
        // value is compared after listing again with the newly chosen price column.
        w->cmb_fiyatturu->setCurrentIndex(StockReports::priceColumns().indexOf(QStringLiteral("ALISFIYATI1")));
        QVERIFY(w->listele());
        QCOMPARE(w->edt_kalantutar->text(), QStringLiteral("16,50"));

        QStringList handed;
        // Takes the finished workbook in place of a spreadsheet program and reports it as opened.
        // The path is marked for removal at exit as well, because a failed check would leave the
        // lambda before the removal below.
        w->outputs().workbookOpener = [&handed](const QString& path) {
            nor::test::removeAtExit(path);
            handed << path;
            return true;
        };
        w->ExceleAktar21Click();
        QCOMPARE(handed.size(), 1);
        QVERIFY(QFileInfo(handed.first()).size() > 0);
        QFile::remove(handed.first());

        QStringList printed;
        // Catches the print before it reaches a preview window: the report is laid out and every
        // text item of every page is kept as it would be printed. Pages count from 1. The texts
        // pile up over successive prints, so the list is cleared before a print that is to be
        // judged alone.
        w->outputs().preview = [&printed](shell::LayoutPrint& print) {
            const std::shared_ptr<ReportDocument> doc = print.report.prepare();
            for (int p = 1; p <= doc->pageCount(); ++p)
                for (const ReportItem& item : doc->page(p)->items)
                    if (item.kind == ReportItem::Kind::Text) printed << item.finalText(doc->pageCount());
        };
        QVERIFY(w->GenelRapor1Click());
        QVERIFY(printed.contains(QStringLiteral("S T O K   R A P O R")));
        QVERIFY(printed.contains(QStringLiteral("A2")));
        QVERIFY(!printed.contains(QStringLiteral("B1")));

        // Each card's movements with that card's own count and sums after them.
        f.movement("A1", 10, 0, QStringLiteral("F1"));
        f.movement("A1", 0, 4, QStringLiteral("F2"));
        f.movement("A2", 2.5, 0, QStringLiteral("F3"));
        f.movement("B1", 8, 0, QStringLiteral("F4"));
        printed.clear();
        // The movements were written after the listing and must still print, so this report reads
        // the ledger when it is run. A1 has two movements and A2 one, each with its own count
        // line. If the sums ran on from A1 to A2, 10 + 2,5 would print as 12,5. F4 belongs to B1,
        // which the brand filter left out.
        QVERIFY(w->StokHareketRaporu1Click());
        for (const char* text : {"Hareket Sayısı : 2", "Hareket Sayısı : 1", "F2", "F3", "2,5"})
            QVERIFY2(printed.contains(QString::fromUtf8(text)), text);
        QVERIFY(!printed.contains(QStringLiteral("F4")));
        QVERIFY(!printed.contains(QStringLiteral("12,5")));  // no sum runs on from the card before

        // The picture report prints the list as it stands.
        printed.clear();
        QVERIFY(w->ResimliStokRaporu1Click());
        for (const char* text : {"R E S İ M L İ   S T O K   R A P O R U", "A1", "A2"})
            QVERIFY2(printed.contains(QString::fromUtf8(text)), text);
        QVERIFY(!printed.contains(QStringLiteral("B1")));
    });
    // The opener finds the window by its menu path and reports Opened. Both this result and the
    // flag are needed: the first tells that the path leads to a window, the second that the shower
    // saw the expected kind.
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

void TestStockReports::stockValue_eachCurrencyApart()
{
    // "Kalan Stok Tutarı" added a dollar card's value to the lira cards' as one figure.
    Fixture f;
    f.openers();
    // The cards cover the cases apart: a card in TL, one with no currency, one in USD, and a EURO
    // card of another brand that stands alone when that brand is listed.
    f.card({.code = "A1", .brand = "ACME", .in = 10, .out = 4, .price = 5, .currency = "TL"});  // 6 × 5
    f.card({"A2", "ACME", 2.5, 0, 1.2});  // 2.5 × 1.2, no currency
    f.card({.code = "A3", .brand = "ACME", .in = 4, .out = 0, .price = 2.5, .currency = "USD"});  // 4 × 2.5
    f.card({.code = "A4", .brand = "OTHER", .in = 1, .out = 0, .price = 9, .currency = "EURO"});
    // The three texts are gathered in the lambda and compared together after the window is done,
    // so a failure names the listing that differs.
    QStringList values;
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokrapor*>(&window);
        QVERIFY(w);
        shown = true;
        w->FormShow();
        w->edits.value(QStringLiteral("edt_marka"))->setText(QStringLiteral("ACME"));
        QVERIFY(w->listele());
        values << w->edt_kalantutar->text();
        w->edits.value(QStringLiteral("edt_marka"))->setText(QStringLiteral("OTHER"));
        QVERIFY(w->listele());
        values << w->edt_kalantutar->text();
        w->edits.value(QStringLiteral("edt_marka"))->clear();
        w->edits.value(QStringLiteral("edt_stokno1"))->setText(QStringLiteral("A1"));
        w->edits.value(QStringLiteral("edt_stokno2"))->setText(QStringLiteral("A2"));
        QVERIFY(w->listele());
        values << w->edt_kalantutar->text();
    });
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    // A1 gives 30,00 in TL and A2, without a currency, 3,00, which counts as TL; the 10,00 USD of
    // A3 stands beside them. A single foreign currency is still named, as in "9,00 EURO". When
    // only lira is left, as for the range A1 to A2, the figure is shown bare.
    QCOMPARE(values, (QStringList{QStringLiteral("33,00 TL; 10,00 USD"), QStringLiteral("9,00 EURO"),
                                  QStringLiteral("33,00")}));
}

void TestStockReports::stockReportListsOnDemand()
{
    // More cards than a first screen: the list comes as it is scrolled, while
    // the count, the footer, the totals and the print cover every card.
    Fixture f;
    f.openers();
    // Must be larger than the number of rows a listing fetches at first, or the check that the
    // list is only partly fetched has nothing to show. The codes are padded to three digits, K001
    // to K450, so their order as text is their order as numbers.
    constexpr int kCards = 450;
    for (int i = 1; i <= kCards; ++i)
        f.card({QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')), "ACME", 2.0 * i, 1.0 * i, 1.5});
    f.card({"B1", "OTHER", 8, 0, 1});
    // With 450 cards the entries add up to 450 × 451 = 202.950. Half of that, 101.475, is left,
    // and at a price of 1,5 it is worth 152.212,50. The card of the other brand is not in any of
    // these figures.
    const double in = 2.0 * kCards * (kCards + 1) / 2;  // Σ 2i; what is left is half of it
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokrapor*>(&window);
        QVERIFY(w);
        shown = true;
        w->FormShow();
        w->edits.value(QStringLiteral("edt_marka"))->setText(QStringLiteral("ACME"));
        QVERIFY(w->listele());
        // Checked right after listing, before the count, footer and totals are read and before the
        // print. From here on, correct figures cannot be explained by the listing having held
        // every card from the start.
        QVERIFY2(!w->listDataset().isAllFetched(), "the listing fetched every card");
        QCOMPARE(w->lbl_kayit->text(), QString::number(kCards));
        QCOMPARE(w->grid().footerValue(QStringLiteral("KAYIT_NO")).toLongLong(), qint64(kCards));
        QCOMPARE(w->totalBoxes.value(QStringLiteral("edt_toplamgiris"))->text(),
                 displayformat::formatNumber(in, QStringLiteral("#,###.00")));
        QCOMPARE(w->edt_kalantutar->text(), displayformat::formatNumber(in / 2 * 1.5, QStringLiteral("#,###.00")));

        QStringList printed;
        w->outputs().preview = [&printed](shell::LayoutPrint& print) {
            const std::shared_ptr<ReportDocument> doc = print.report.prepare();
            for (int p = 1; p <= doc->pageCount(); ++p)
                for (const ReportItem& item : doc->page(p)->items)
                    if (item.kind == ReportItem::Kind::Text) printed << item.finalText(doc->pageCount());
        };
        QVERIFY(w->GenelRapor1Click());
        // The first and the last code stand for the whole range: K450 lies beyond the first part
        // fetched, so its presence shows that the print does not stop at the rows on screen.
        for (const char* code : {"K001", "K450"}) QVERIFY2(printed.contains(QLatin1String(code)), code);
        QVERIFY(!printed.contains(QStringLiteral("B1")));
    });
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

// Both actions are followed by rollbackWrites and then a query. Anything not yet committed would
// be lost there, so a value that is still found was committed by the action itself.
void TestStockReports::currencyChangeAndZeroing()
{
    Fixture f;
    f.card({"A1", "ACME", 0, 0, 5});
    f.card({"A2", "ACME", 0, 0, 5});
    f.movement("A1", 5, 0);
    StockReports report(f.db, f.tr, f.session.ctx);
    const qint64 first = Query::scalar(f.db, f.tr, QStringLiteral("select min(kayit_no) from stok")).toLongLong();
    // The caption of the currency box and a blank text both mean that no currency was chosen. Each
    // is refused with the same message, and the card is not changed.
    QCOMPARE(report.changeCurrency({first}, QStringLiteral("PARA BİRİMİ")).message, StockReports::kNoCurrency);
    QCOMPARE(report.changeCurrency({first}, QStringLiteral(" ")).message, StockReports::kNoCurrency);
    QVERIFY(report.changeCurrency({first}, QStringLiteral("USD")).done());
    f.tr.rollbackWrites();
    // Two cards exist and only one key was given, so a count of 1 shows both that the change was
    // kept and that it stayed with that card.
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from stok where parabirimi = 'USD'")).toInt(),
             1);

    StockMovementReports(f.db, f.tr, f.session.ctx).zeroEmptyAmounts();
    f.tr.rollbackWrites();
    // The movement was written with its exit quantity as NULL and without prices or amounts. In
    // SQL a comparison of NULL with 0 is never true, so the row is counted only if every one of
    // the three columns was really filled with 0.
    QCOMPARE(Query::scalar(f.db, f.tr,
                           QStringLiteral("select count(*) from stokhareketi where cikismiktar = 0 and "
                                          "girisibirimfiyat = 0 and cikistutar = 0"))
                 .toInt(),
             1);
}

// The ledger column is a flat list of pairs, entry then exit, so {10, 0, 0, 10} is one entry of 10
// and one exit of 10. The invoice column lists line quantities only.
void TestStockReports::cardCheck_data()
{
    QTest::addColumn<QList<double>>("ledger");    // in, out pairs
    QTest::addColumn<QList<double>>("invoices");  // line quantities
    QTest::addColumn<bool>("reported");
    QTest::newRow("clean") << QList<double>{5, 0} << QList<double>{5} << false;
    // The ledger moves 10 in and 10 out, 20 in all, against a single invoice line of 10, and this
    // is still no finding. A check that simply compared the sum of both sides with the invoices
    // would report it.
    QTest::newRow("in and out, documents once: twice") << QList<double>{10, 0, 0, 10} << QList<double>{10} << false;
    QTest::newRow("an invoice line without its ledger row") << QList<double>{5, 0} << QList<double>{5, 3} << true;
    QTest::newRow("invoice lines, no ledger at all") << QList<double>{} << QList<double>{3} << true;
    QTest::newRow("ledger only (openings)") << QList<double>{4, 0} << QList<double>{} << true;
    QTest::newRow("nothing at all") << QList<double>{} << QList<double>{} << false;
}

// Builds the ledger and the invoice lines of one stock code and asks for the finding about that
// card. No card is written: the name in the question comes from the argument. The finding is empty
// when the two sides agree.
void TestStockReports::cardCheck()
{
    QFETCH(QList<double>, ledger);
    QFETCH(QList<double>, invoices);
    QFETCH(bool, reported);
    Fixture f;
    // Takes the list two values at a time. The condition on i + 1 keeps the second value inside
    // the list, so an empty list writes no movement.
    for (int i = 0; i + 1 < ledger.size(); i += 2) f.movement("S1", ledger[i], ledger[i + 1]);
    for (double q : invoices) f.invoiceLine("S1", q);
    const auto finding = StockConsistency(f.db, f.tr, kCompany).checkCard("S1", "Vida");
    QCOMPARE(finding.has_value(), reported);
    // Only the opening of the question is compared, up to the bracket that leads the figures, so
    // the wording after it is free to differ between the kinds of mismatch.
    if (finding) QVERIFY(finding->question.startsWith(QStringLiteral("STOK NO=S1 STOK ADI=Vida   (")));
}

// The bracket in the warning holds the movement's quantity and the sum of the matching document
// lines. Lines of 2 and 1 make 3, hence (5/3). Having no line at all is a warning of its own,
// number 1, while a differing sum is number 2. An empty text means that no finding is expected.
void TestStockReports::movementCheck_data()
{
    QTest::addColumn<QList<double>>("invoices");
    QTest::addColumn<QString>("warning");
    QTest::newRow("matched") << QList<double>{5} << QString();
    QTest::newRow("no document line") << QList<double>{}
                                      << QStringLiteral("UYARI 1 :   STOK NO=S1 STOK ADI=Vida   (5/0)   ");
    QTest::newRow("other quantity") << QList<double>{2, 1}
                                    << QStringLiteral("UYARI 2 :   STOK NO=S1 STOK ADI=Vida   (5/3)   ");
}

void TestStockReports::movementCheck()
{
    QFETCH(QList<double>, invoices);
    QFETCH(QString, warning);
    Fixture f;
    for (double q : invoices) f.invoiceLine("S1", q);
    f.invoiceLine("S1", 9, QStringLiteral("F2"));  // another invoice never counts
    // The movement is passed as values and is not written to the ledger. Its number and date have
    // to equal those of invoiceLine, since that is the document it is looked up by.
    const auto finding = StockConsistency(f.db, f.tr, kCompany)
                             .checkMovement("S1", "Vida", 5, 0, "F1", QDateTime(QDate(2024, 5, 2), QTime()));
    QCOMPARE(finding.has_value(), !warning.isEmpty());
    if (finding) QVERIFY2(finding->question.startsWith(warning), qPrintable(finding->question));
    // A movement with neither an entry nor an exit quantity has nothing to compare, so there is no
    // finding even though F9 has no line and the date is null.
    QVERIFY(!StockConsistency(f.db, f.tr, kCompany).checkMovement("S1", "Vida", 0, 0, "F9", {}));
}

// Two assets are saved through the boxes, one more is refused, and the register is printed. The
// amounts are typed as a user types them, with a decimal comma, so the sum in the database also
// proves that they were read correctly.
void TestStockReports::fixedAssets()
{
    // Save, list and print the register through the menu's window.
    Fixture f;
    f.openers();
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_demirbas*>(&window);
        QVERIFY(w);
        shown = true;
        w->FormShow();
        // Ctrl+E is the register's "Excele Aktar " of "İşlemler", and only that.
        QStringList withKey;
        for (QAction* a : w->findChildren<QAction*>())
            if (a->shortcut() == QKeySequence(QStringLiteral("Ctrl+E")) && a->isVisible()) withKey << a->text();
        QCOMPARE(withKey, QStringList{QStringLiteral("Excele Aktar ")});
        // Each pass starts a new record, fills the boxes by column name and saves. The quantity is
        // 2 for both, yet the total expected later is 1250,50 + 300 = 1550,50, so the entry amount
        // is not multiplied by the quantity.
        for (const auto& [name, amount] : {std::pair{"Masa", "1250,50"}, std::pair{"Sandalye", "300"}}) {
            w->btn_yeniClick();
            w->fields().setText(QStringLiteral("DEMIRBASADI"), QString::fromUtf8(name));
            w->fields().setText(QStringLiteral("ADETI"), QStringLiteral("2"));
            w->fields().setText(QStringLiteral("GIRISTUTARI"), QString::fromLatin1(amount));
            w->fields().setText(QStringLiteral("GIRISTARIHI"), QStringLiteral("02.05.2024"));
            w->btn_kaydetClick();
        }
        QCOMPARE(listed(w->dataset(), "DEMIRBASADI"), (QStringList{"Masa", "Sandalye"}));
        // A text that is no number is refused at its box; nothing is written.
        w->btn_yeniClick();
        w->fields().setText(QStringLiteral("DEMIRBASADI"), QStringLiteral("Dolap"));
        w->fields().setText(QStringLiteral("ADETI"), QStringLiteral("iki"));
        w->btn_kaydetClick();
        QVERIFY(f.messages.last().startsWith(QStringLiteral("Adeti")));
        // Leaves the refused record, so that the print below starts from the register and not from
        // an open entry.
        w->btn_iptalClick();
        QStringList printed;
        w->outputs().preview = [&printed](shell::LayoutPrint& print) {
            const std::shared_ptr<ReportDocument> doc = print.report.prepare();
            for (int p = 1; p <= doc->pageCount(); ++p)
                for (const ReportItem& item : doc->page(p)->items)
                    if (item.kind == ReportItem::Kind::Text) printed << item.finalText(doc->pageCount());
        };
        QVERIFY(w->Yazdir1Click());
        QVERIFY(printed.contains(QStringLiteral("Sandalye")));
        QVERIFY(printed.contains(QStringLiteral("1.550,50")));
    });
    QCOMPARE(f.opener.open(QStringLiteral("Diğer/Demirbaş")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    // Read from the table after the window is done, so it shows what was stored and not what the
    // boxes held.
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select sum(giristutari) from demirbas")).toDouble(), 1550.5);
}

// Works through the buttons themselves and not through the window's methods, so that the link from
// button to action is tested as well. Database counts are taken beside the window's state, because
// the two can differ until a refresh.
void TestStockReports::fixedAssets_navigatorButtons()
{
    // The register's navigator: each button by its hint, each doing its step.
    Fixture f;
    f.openers();
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_demirbas*>(&window);
        QVERIFY(w);
        shown = true;
        w->show();
        w->FormShow();
        // The buttons are found by object name but used by their hint, so the test does not depend
        // on their order in the bar. Two buttons with the same hint would fall onto one key, and
        // the comparison of the hints below would then miss one.
        QHash<QString, QPushButton*> buttons;
        for (int i = 0; i < 6; ++i) {
            auto* b = w->findChild<QPushButton*>(QStringLiteral("DBNavigator1_%1").arg(i));
            QVERIFY(b);
            buttons.insert(b->toolTip(), b);
        }
        QCOMPARE(QSet<QString>(buttons.keyBegin(), buttons.keyEnd()),
                 (QSet<QString>{"YENİ", "SİL", "DÜZENLE", "KAYDET", "İPTAL", "GÜNCELLE"}));
        // Asks the table each time it is called, so it sees a save or a delete even when the
        // window's own list has not been refreshed.
        const auto count = [&] {
            return Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from demirbas")).toInt();
        };
        buttons.value(QStringLiteral("YENİ"))->click();
        QVERIFY(w->isNewRecord());
        w->fields().setText(QStringLiteral("DEMIRBASADI"), QStringLiteral("Masa"));
        buttons.value(QStringLiteral("KAYDET"))->click();
        QVERIFY(w->isRecordLocked());
        QCOMPARE(count(), 1);
        // Opens the saved asset for change, alters the name and cancels. The box must go back to
        // the stored "Masa" and the record must be locked again.
        buttons.value(QStringLiteral("DÜZENLE"))->click();
        QVERIFY(!w->isRecordLocked());
        w->fields().setText(QStringLiteral("DEMIRBASADI"), QStringLiteral("Sandalye"));
        buttons.value(QStringLiteral("İPTAL"))->click();
        QVERIFY(w->isRecordLocked());
        QCOMPARE(w->fields().text(QStringLiteral("DEMIRBASADI")), QStringLiteral("Masa"));
        // Another user's asset shows after "GÜNCELLE".
        Query::exec(f.db, f.tr,
                    QStringLiteral("insert into demirbas (kayitno, demirbasadi) values (gen_id(AUTOINCDEMIRBAS, 1), "
                                   "'Dolap')"));
        f.tr.commitWrites();
        w->dataset().fetchAll();
        // The table holds two assets by now, but the open list still holds one. Only the refresh
        // button brings in the second, which is the difference this pair of counts shows.
        QCOMPARE(w->dataset().rowCount(), 1);
        buttons.value(QStringLiteral("GÜNCELLE"))->click();
        w->dataset().fetchAll();
        QCOMPARE(w->dataset().rowCount(), 2);
        buttons.value(QStringLiteral("SİL"))->click();
        QCOMPARE(count(), 1);
        w->close();
    });
    QCOMPARE(f.opener.open(QStringLiteral("Diğer/Demirbaş")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

// The pickers are modal, so the click that opens one does not return until it is closed. The
// answer to a picker therefore has to be queued before the click, and runs from the picker's own
// event loop.
void TestStockReports::fixedAssets_pickersFillTheBoxes()
{
    Fixture f;
    f.openers();
    f.card({"A1", "ACME", 10, 4, 5});
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_demirbas*>(&window);
        QVERIFY(w);
        shown = true;
        w->show();
        w->FormShow();
        const auto text = [w](const char* column) { return w->fields().text(QString::fromLatin1(column)); };
        // "Ürün Arama" on the empty register starts a new asset from the picked card.
        QTimer::singleShot(0, [] {
            // By the time the timer fires the click below has opened the picker, which is then the
            // active modal widget. Locating the row makes A1 the current one, and the OK button
            // hands it back to the register.
            auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QVERIFY(picker->list().locate(QStringLiteral("STOKNO"), QStringLiteral("A1")));
            picker->OKBtnClick();
        });
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("BitBtn12")), Qt::LeftButton);
        QVERIFY(w->isNewRecord());
        // The card's code becomes the asset number and its brand the asset type. The record is
        // only started: the table stays empty until it is saved.
        QCOMPARE(text("DEMIRBASNO"), QStringLiteral("A1"));
        QCOMPARE(text("DEMIRBASTURU"), QStringLiteral("ACME"));
        QVERIFY(!text("DEMIRBASADI").isEmpty());
        QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from demirbas")).toInt(),
                 0);  // not stored by the picker
        // Gives the register two known locations, DEPO on the first asset and OFİS on the second,
        // for the location picker to search in. The second asset remains the current one.
        w->fields().setText(QStringLiteral("BULUNDUGUYER"), QStringLiteral("DEPO"));
        QVERIFY(w->btn_kaydetClick());
        w->btn_yeniClick();
        w->fields().setText(QStringLiteral("DEMIRBASADI"), QStringLiteral("Masa"));
        w->fields().setText(QStringLiteral("BULUNDUGUYER"), QStringLiteral("OFİS"));
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());

        // A double-click on the location box of the asset open for change: the register's values,
        // searched by the box's text; a cancelled picker changes nothing, a chosen value fills the box.
        QString searched;
        // Starts at -1 so that a picker which was never answered can be told from one that listed
        // no values.
        int listedValues = -1;
        // Queues the answer to the next location picker. The outer timer finds the picker once it
        // is modal; the inner one waits for another pass of the event loop before the search text
        // and the listed rows are read. The choice is captured by value, because this function has
        // returned by the time the timers fire, while the variables taken by reference live on in
        // the shower.
        const auto answer = [&](bool choose) {
            QTimer::singleShot(0, [&, choose] {
                auto* picker = qobject_cast<shell::Tfrm_farkliolan*>(QApplication::activeModalWidget());
                QVERIFY(picker);
                QTimer::singleShot(0, [&, picker, choose] {
                    searched = picker->edt_ara->text();
                    listedValues = picker->t_ara().rowCount();
                    choose ? picker->accept() : picker->reject();
                });
            });
        };
        QWidget* location = w->fields().field(QStringLiteral("BULUNDUGUYER"));
        QVERIFY(w->btn_degistirClick());
        // Queued before the double-click, which blocks until the picker is closed. The search for
        // OFİS finds one value, and cancelling leaves the box as it was.
        answer(false);
        QTest::mouseDClick(location, Qt::LeftButton);
        QCOMPARE(searched, QStringLiteral("OFİS"));
        QCOMPARE(listedValues, 1);
        QCOMPARE(text("BULUNDUGUYER"), QStringLiteral("OFİS"));
        // A partial text now: DEP is searched as typed and the picker offers DEPO, which replaces
        // the box's text when it is accepted.
        w->fields().setText(QStringLiteral("BULUNDUGUYER"), QStringLiteral("DEP"));
        answer(true);
        QTest::mouseDClick(location, Qt::LeftButton);
        QCOMPARE(searched, QStringLiteral("DEP"));
        QCOMPARE(text("BULUNDUGUYER"), QStringLiteral("DEPO"));
        // Drops the change to DEPO, so the stored location of this asset must still be OFİS. The
        // query at the end of the test checks this.
        w->btn_iptalClick();
        QVERIFY(w->isRecordLocked());
        // "Firma Arama" writes the picked account's title as where the asset was bought.
        w->pickAccountTitle = [] { return std::optional<QString>(QStringLiteral("Mobilya A.Ş.")); };
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("BTN_HASTABUL")), Qt::LeftButton);
        QCOMPARE(text("ALINDIGIYER"), QStringLiteral("Mobilya A.Ş."));
        QVERIFY(w->btn_kaydetClick());
        w->close();
    });
    QCOMPARE(f.opener.open(QStringLiteral("Diğer/Demirbaş")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    // Finds one row only if both things hold: the picked title was stored as the place of
    // purchase, and the cancelled change of location was not.
    QCOMPARE(
        Query::scalar(
            f.db, f.tr, QStringLiteral("select count(*) from demirbas where alindigiyer = :a and bulunduguyer = :b"),
            {{QStringLiteral("a"), QStringLiteral("Mobilya A.Ş.")}, {QStringLiteral("b"), QStringLiteral("OFİS")}})
            .toInt(),
        1);
}

// Exits of a TL invoice (451,00), of a USD invoice (204,20 at 42,5) and a row
// written before movements carried their document's currency (100,00, TL):
// "Toplam Çıkış Tutar" adds them in TL at each row's rate, not 755,20; the
// card's recounted average sale price is the TL one too.
void TestStockReports::movementReport_amountsOfTwoCurrenciesAddedInTl()
{
    Fixture f;
    f.openers();
    f.card({QStringLiteral("S1")});
    // Number, amount, currency and rate of each exit. The two empty variants of F3 are stored as
    // NULL, which stands for a row without any document currency.
    const std::tuple<const char*, double, QVariant, QVariant> rows[] = {
        {"F1", 451.0, QStringLiteral("TL"), 1.0}, {"F2", 204.2, QStringLiteral("USD"), 42.5}, {"F3", 100.0, {}, {}}};
    // Each movement gets its own number, because the update finds the row by it. The exit quantity
    // is 1, so the same value serves as unit price and as amount.
    for (const auto& [number, amount, currency, rate] : rows) {
        f.movement("S1", 0, 1, QString::fromLatin1(number));
        Query::exec(f.db, f.tr,
                    QStringLiteral("update stokhareketi set cikistutar = :t, cikisbirimfiyat = :t, "
                                   "evrakparabirimi = :p, evrakkuru = :k where evrakno = :n"),
                    {{QStringLiteral("t"), amount},
                     {QStringLiteral("p"), currency},
                     {QStringLiteral("k"), rate},
                     {QStringLiteral("n"), QString::fromLatin1(number)}});
    }
    f.tr.commitWrites();
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokhareketrapor*>(&window);
        QVERIFY(w);
        shown = true;
        w->FormShow();
        QVERIFY(w->listele());
        // 451 + 204,20 × 42,5 + 100 = 9.229,50
        QCOMPARE(w->totals.value(QStringLiteral("Toplam Çıkış Tutar"))->text(), QStringLiteral("9.229,50"));
        // There are no entries, so the difference is 0 less the exits: the same figure with a
        // minus sign.
        QCOMPARE(w->totals.value(QStringLiteral("Fark Tutarı"))->text(), QStringLiteral("-9.229,50"));
    });
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok Hareket")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    // The card's average sale price, recounted, is the TL one: (451 + 8.678,50 + 100) / 3.
    StockQuantities(f.db, f.tr, QDate::currentDate())
        .kalanstok(RecountRequest{{kCompany, QStringLiteral("S1")}, RecountShape::OneQueryWithAverages});
    // Compared as the text of the stored column, so the value must come out as exactly two
    // decimals: 9.229,50 / 3 = 3.076,50.
    QCOMPARE(test::rowTexts(f.db, f.tr, QStringLiteral("select ortsatistutari from stok where stokno = 'S1'"), {},
                            test::CellText::Days),
             QStringList{"3076.50"});
}

void TestStockReports::movementReportWindow()
{
    // The menu opens the movement report; its totals and differences follow
    // the listed rows; the check asks about the movement without a document
    // line; the repair fills empty amounts.
    Fixture f;
    f.openers();
    // Company 01 gets an entry of 10 and an exit of 4. The entry of 7 belongs to company 02 and
    // must stay out of the list and of every total.
    f.movement("S1", 10, 0, QStringLiteral("F1"));
    f.movement("S1", 0, 4, QStringLiteral("F2"));
    f.movement("S2", 7, 0, QStringLiteral("F3"), kOther);
    f.invoiceLine("S1", 10, QStringLiteral("F1"));
    // Multiplying NULL gives NULL, so each row gets an amount only on the side where it has a
    // quantity. F1 is worth 10 × 3 = 30 and F2 4 × 5 = 20, hence differences of 10,00 in amount
    // and 6,00 in quantity. The empty sides are left for the repair to fill.
    Query::exec(f.db, f.tr,
                QStringLiteral("update stokhareketi set giristutar = girismiktar * 3, cikistutar = "
                               "cikismiktar * 5"));
    f.tr.commitWrites();
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokhareketrapor*>(&window);
        QVERIFY(w);
        shown = true;
        w->FormShow();
        QVERIFY(w->listele());
        QCOMPARE(listed(w->listDataset(), "EVRAKNO"), (QStringList{"F1", "F2"}));
        QCOMPARE(w->totals.value(QStringLiteral("Toplam Giriş Tutar"))->text(), QStringLiteral("30,00"));
        QCOMPARE(w->totals.value(QStringLiteral("Toplam Çıkış Miktar"))->text(), QStringLiteral("4,00"));
        QCOMPARE(w->totals.value(QStringLiteral("Fark Tutarı"))->text(), QStringLiteral("10,00"));
        QCOMPARE(w->totals.value(QStringLiteral("Fark Miktarı"))->text(), QStringLiteral("6,00"));
        // The answer to the question the check is about to ask. It has to be in place beforehand,
        // as the check asks while it runs.
        f.messages.answers = {true};
        // Returns the number of findings. F1 has an invoice line of the same quantity; F2 has
        // none, so it is the one reported.
        QCOMPARE(w->StokHareketleriniKontrolEt1Click(), 1);
        QVERIFY(f.messages.last().startsWith(QStringLiteral("UYARI 1 :   STOK NO=S1")));
        w->BosTutarlari0Yap1Click();
        QCOMPARE(f.messages.last(), StockMovementReports::kEmptyZeroed);
    });
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok Hareket")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    // The query names no company, so it also covers the entry of company 02, whose exit quantity
    // was NULL too.
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from stokhareketi where cikismiktar is null"))
                 .toInt(),
             0);
}

// The statement is shown through the same messages object that the test records, so the number of
// recorded messages tells whether, and how often, a statement was shown.
void TestStockReports::movementReport_showsItsStatementWhenAsked()
{
    Fixture f;
    f.openers();
    f.movement("S1", 10, 0, QStringLiteral("F1"));
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokhareketrapor*>(&window);
        QVERIFY(w);
        shown = true;
        w->FormShow();
        QCheckBox* tick = w->ticks.value(shell::ReportWindow::kShowStatement);
        QVERIFY(tick);
        QCOMPARE(tick->text(), QStringLiteral("SQL Göster"));
        // Not ticked: the list alone.
        f.messages.shown.clear();
        QVERIFY(w->listele());
        QVERIFY(f.messages.shown.isEmpty());
        // Ticked: "Listele" shows the list's statement with its values, and the group report its own.
        tick->setChecked(true);
        QVERIFY(w->listele());
        QCOMPARE(f.messages.shown.size(), 1);
        // The message opens with the statement of the list now shown and goes on with the values
        // bound to it, among them the company code.
        QVERIFY2(f.messages.shown[0].startsWith(w->shownList().sql), qPrintable(f.messages.shown[0]));
        QVERIFY(f.messages.shown[0].contains(QStringLiteral("select * from stokhareketi"), Qt::CaseInsensitive));
        QVERIFY(f.messages.shown[0].contains(QStringLiteral(" = ") + kCompany));
        QCOMPARE(listed(w->listDataset(), "EVRAKNO"), QStringList{"F1"});
        f.messages.shown.clear();
        // The preview does nothing here, as only the statement of the group report is of interest.
        // The messages were cleared just above, so the single message expected is that of the
        // group report and not of the listing.
        w->outputs().preview = [](shell::LayoutPrint&) {};
        QVERIFY(w->StokKoduVeAdinaGoreGrupRapor1Click());
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY2(f.messages.shown[0].contains(QStringLiteral("group by"), Qt::CaseInsensitive),
                 qPrintable(f.messages.shown[0]));
    });
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok Hareket")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

// The data for carryOverAndPrints. The two April rows carry 10 in for 30,00 and 4 out for 20,00
// into May. The May rows are an entry of 5 for 15,00 and an exit of 2 by S2 that has no amount at
// all.
void TestStockReports::movementCarryOverAndPrints()
{
    // Movements before May carry over into the balance print and the second
    // totals row; the prints read the listed movements and the summaries
    // group them, an empty amount counting as 0 in a difference.
    Fixture f;
    f.openers();
    using M = Fixture::Movement;
    const QVariant none;
    f.movement(M{"S1", QDate(2024, 4, 1), 10.0, 30.0, none, none});
    f.movement(M{"S1", QDate(2024, 4, 15), none, none, 4.0, 20.0});
    f.movement(M{"S1", QDate(2024, 5, 2), 5.0, 15.0, none, none});
    f.movement(M{"S2", QDate(2024, 5, 9), none, none, 2.0, none, QStringLiteral("BETA")});
    f.tr.commitWrites();
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokhareketrapor*>(&window);
        QVERIFY(w);
        shown = true;
        carryOverAndPrints(f, w);
    });
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok Hareket")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

void TestStockReports::movementBalancePrint_runsInTlAtEachRowsRate()
{
    // "Tutar Bakiye" added a carry-over in TL to running sums kept in each
    // row's currency: a 100,37 USD exit took 100,37 off a TL balance.
    Fixture f;
    f.openers();
    using M = Fixture::Movement;
    const QVariant none;
    // A movement together with the document currency and rate that the Movement helper does not
    // write.
    struct Row {
        M m;
        const char* currency;
        double rate;
    };
    // The carried quantity is 10 + 1 + 1 - 1 = 11. The EURO row counts in the quantity although it
    // has no rate and so adds nothing to the TL amount.
    const Row rows[] = {
        // Carried over: 1.000,00 TL and twice 10,01 USD at 42,50 (425,425: 425,43 each), 5,00 EURO without a rate.
        {{"S1", QDate(2024, 4, 1), 10.0, 1000.0, none, none}, "TL", 1.0},
        {{"S1", QDate(2024, 4, 2), 1.0, 10.01, none, none}, "USD", 42.5},
        {{"S1", QDate(2024, 4, 3), 1.0, 10.01, none, none}, "USD", 42.5},
        {{"S1", QDate(2024, 4, 4), none, none, 1.0, 5.0}, "EURO", 0.0},
        // The period: 100,37 USD out at 42,50 (4.265,725: 4.265,73), 200,00 TL in, 50,37 USD out without a rate.
        {{"S1", QDate(2024, 5, 2), none, none, 3.0, 100.37}, "USD", 42.5},
        {{"S1", QDate(2024, 5, 9), 1.0, 200.0, none, none}, "", 0.0},
        {{"S1", QDate(2024, 5, 10), none, none, 1.0, 50.37}, "USD", 0.0},
    };
    for (const Row& r : rows) {
        f.movement(r.m);
        // The row just written is the one with the highest key, so the update has to follow its
        // insert directly. Writing all rows first and updating afterwards would change only the
        // last.
        Query::exec(f.db, f.tr,
                    QStringLiteral("update stokhareketi set evrakparabirimi = :p, evrakkuru = :k where kayit_no = "
                                   "(select max(kayit_no) from stokhareketi)"),
                    {{QStringLiteral("p"), QString::fromLatin1(r.currency)}, {QStringLiteral("k"), r.rate}});
    }
    f.tr.commitWrites();
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokhareketrapor*>(&window);
        QVERIFY(w);
        shown = true;
        w->FormShow();
        QStringList printed;
        w->outputs().preview = [&printed](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
        w->edits.value(QStringLiteral("edt_islemtarihi1"))->setText(QStringLiteral("01.05.2024"));
        w->ticks.value(QStringLiteral("chk_devir"))->setChecked(true);
        QVERIFY(w->listele());
        // The carry-over in TL, each row at its own rate: 1.000,00 + 2 × 425,43; the EURO row named apart.
        QCOMPARE(w->carryOverBoxes.value(QStringLiteral("Toplam Giriş Tutar"))->text(), QStringLiteral("1.850,86"));
        // The TL part is 0, because the only exit carried over cannot be converted; its amount
        // follows in its own currency. Nothing is guessed for the missing rate.
        QCOMPARE(w->carryOverBoxes.value(QStringLiteral("Toplam Çıkış Tutar"))->text(),
                 QStringLiteral("0; kur yok: 5,00 EURO"));
        QVERIFY(w->BakiyeliStokRaporu1Click());
        const QString text = printed.join(QLatin1Char('\n'));
        // The headings say the amounts are TL.
        for (const char* heading : {"G.Tutarı (TL)", "Ç.Tutarı (TL)", "Tutar Bakiye (TL)", "Belge Kuru"})
            QVERIFY2(printed.contains(QString::fromUtf8(heading)), heading);
        QVERIFY2(text.contains(QStringLiteral("kur yok: -5,00 EURO")), qPrintable(text));
        // Row by row: the rate, the TL amount, the running quantity (11 carried) and TL balance:
        // 1.850,86 - 4.265,73 = -2.414,87; + 200,00 = -2.214,87; the row without a rate adds nothing.
        const QStringList expected[] = {
            {"USD 42,50", "4.265,73", "8", "-2.414,87"},
            {"200,00", "9", "-2.214,87"},
            {"USD kur yok", "8", "-2.214,87"},
        };
        // The search starts behind the last column heading, so that a figure from the carry-over
        // part at the top cannot pass for a cell of the first row.
        qsizetype at = printed.indexOf(QStringLiteral("Tutar Bakiye (TL)"));
        QVERIFY(at >= 0);
        // Every cell is looked for after the one found before it. This proves the order within a
        // row and from row to row, where a plain contains would accept the same text anywhere on
        // the page.
        for (const QStringList& row : expected)
            for (const QString& cell : row) {
                const qsizetype next = printed.indexOf(cell, at + 1);
                QVERIFY2(next > at, qPrintable(cell + QStringLiteral(" not after ") + printed.value(at) +
                                               QStringLiteral(" in\n") + text));
                at = next;
            }
        // The totals: the period's amounts in TL.
        QVERIFY2(printed.indexOf(QStringLiteral("200,00"), at + 1) > at, qPrintable(text));
        QVERIFY2(printed.indexOf(QStringLiteral("4.265,73"), at + 1) > at, qPrintable(text));
        // The whole text is searched here, not single cells, so the raw USD amount may not appear
        // even as part of a longer text.
        QVERIFY2(!text.contains(QStringLiteral("100,37")) && !text.contains(QStringLiteral("1.325")), qPrintable(text));
    });
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok Hareket")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

// Two USD entries of 10,01 at 42,50 (425,425: 425,43 each): their brand's
// group is worth 850,86 in TL, where one product summed in the statement
// gave 850,85, a kuruş off the rows' own figures.
void TestStockReports::program_movementGroupReportAddsEachRowsTlFigure()
{
    Fixture f;
    f.openers();
    using M = Fixture::Movement;
    const QVariant none;
    f.movement(M{"S1", QDate(2024, 5, 2), 1.0, 10.01, none, none});
    f.movement(M{"S1", QDate(2024, 5, 3), 1.0, 10.01, none, none});
    // No condition is needed, as the table holds just the two movements. Rounded one by one they
    // give 425,43 + 425,43 = 850,86; added first, 20,02 × 42,50 is 850,85.
    Query::exec(f.db, f.tr, QStringLiteral("update stokhareketi set evrakparabirimi = 'USD', evrakkuru = 42.5"));
    f.tr.commitWrites();
    QStringList printed;
    // Stays false when a check in the shower fails early, so the comparison after open() also
    // tells whether the print was reached.
    bool done = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokhareketrapor*>(&window);
        QVERIFY(w);
        w->FormShow();
        w->outputs().preview = [&printed](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
        QVERIFY(w->listele());
        w->cmb_index1->setCurrentText(QStringLiteral("Marka"));
        done = w->IndexeGoreGrupRaporu1Click();
    });
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok Hareket")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(done);
    QVERIFY2(printed.contains(QStringLiteral("850,86")), qPrintable(printed.join(QLatin1Char('|'))));
}

// The expected figure is kept in kuruş as a whole number: 42543 + 42543 + 1 = 85087. Each row
// names a summary and the column of its result to read.
void TestStockReports::program_movementSummariesAddEachRowsTlFigure_data()
{
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("field");
    QTest::addColumn<qint64>("kurus");
    // Two exits of 10,01 USD at 42,50 land on half a kuruş each: 425,43 +
    // 425,43, and a TL exit of 0,01 beside them; the amount multiplied in
    // the statement would give 850,86.
    const auto row = [](const char* name, const char* summary, const char* field, qint64 kurus) {
        QTest::newRow(name) << QString::fromLatin1(summary) << QString::fromLatin1(field) << kurus;
    };
    row("stok koduna göre, çıkış", "ozel", "CIKISTUTARI", 85087);
    // The difference is entries less exits, and there are no entries, so it is negative. The
    // profit column of the code and name report goes the other way and is positive.
    row("stok koduna göre, fark", "ozel", "TUTARFARKI", -85087);
    row("kod ve ada göre, çıkış", "kod", "TCIKISTUTAR", 85087);
    row("kod ve ada göre, kâr", "kod", "TKAR", 85087);
    // The chart has no columns to read, so the field stays empty and the test takes the figure
    // from the chart's bars.
    row("aylık grafik", "ay", "", 85087);
}

// One set of exits is read through three summaries, chosen by the data row, and each has to arrive
// at the same sum of the rows' own rounded TL amounts.
void TestStockReports::program_movementSummariesAddEachRowsTlFigure()
{
    QFETCH(QString, summary);
    QFETCH(QString, field);
    QFETCH(qint64, kurus);
    Fixture f;
    f.openers();
    using M = Fixture::Movement;
    const QVariant none;
    f.movement(M{"S1", QDate(2024, 5, 2), none, none, 1.0, 10.01});
    f.movement(M{"S1", QDate(2024, 5, 3), none, none, 1.0, 10.01});
    // Has to come before the third movement is written, as it changes every row in the table. The
    // 0,01 exit added after it keeps no currency and so counts as TL.
    Query::exec(f.db, f.tr, QStringLiteral("update stokhareketi set evrakparabirimi = 'USD', evrakkuru = 42.5"));
    f.movement(M{"S1", QDate(2024, 5, 4), none, none, 1.0, 0.01});
    f.tr.commitWrites();
    // Empty until the shower has read a figure. It is checked before it is used, so a shower that
    // stopped early fails the test without reading an empty optional.
    std::optional<double> shown;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokhareketrapor*>(&window);
        QVERIFY(w);
        w->FormShow();
        w->outputs().preview = [](shell::LayoutPrint&) {};
        QVERIFY(w->listele());
        if (summary == QLatin1String("ay")) {
            w->analyses().grafikleriHesapla();
            // Group 1 of the bars holds the exit amounts as pairs of month and value. All three
            // exits are in May, so there is a single pair for month 5.
            const QList<std::pair<int, double>> exits = w->analyses().bars().value(1);
            QCOMPARE(exits.size(), 1);
            QCOMPARE(exits.first().first, 5);
            shown = exits.first().second;
            return;
        }
        // The summary is run first, since summaryRows holds the rows of the last one run. With one
        // stock code there must be one group.
        QVERIFY(summary == QLatin1String("ozel") ? w->ozelRapor(QStringLiteral("STOKNO"))
                                                 : w->StokKoduVeAdinaGoreGrupRapor1Click());
        Dataset& groups = w->summaryRows();
        QCOMPARE(groups.rowCount(), 1);
        shown = groups.value(0, groups.fieldIndex(field)).toDouble();
    });
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok Hareket")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    // A double cannot hold most amounts with two decimals exactly, so the figure is brought to
    // whole kuruş by rounding before it is compared.
    QCOMPARE(qRound64(*shown * 100), kurus);
}

// Runs through the carry-over boxes and the prints in one window. The steps depend on one another:
// the dates and ticks set here stay in the panel until they are cleared, and each print is judged
// by the texts caught last.
void TestStockReports::carryOverAndPrints(Fixture& f, Tfrm_stokhareketrapor* w)
{
    w->FormShow();
    QStringList printed;
    w->outputs().preview = [&printed](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };

    // Without a first date the balance print refuses.
    QVERIFY(w->listele());
    // The balance print needs a day on which the carry-over ends, so without a first date it
    // returns false and says which date is needed.
    QVERIFY(!w->BakiyeliStokRaporu1Click());
    QCOMPARE(f.messages.last(), StockMovementReports::kStartDateNeeded);
    // A start date typed after that listing is the print's: the window
    // refused it, reading the listing's empty date.
    w->edits.value(QStringLiteral("edt_islemtarihi1"))->setText(QStringLiteral("01.05.2024"));
    // Cleared so that the texts found next come from this print alone. Had the print been refused,
    // the list would be empty.
    printed.clear();
    QVERIFY(w->BakiyeliStokRaporu1Click());
    QVERIFY(printed.contains(QStringLiteral("01.05.2024")));
    w->edits.value(QStringLiteral("edt_islemtarihi1"))->clear();

    struct Case {
        const char* from;
        QStringList carried;  // under entry amount, entry qty, exit amount, exit qty, differences
    };
    // Before 1 May the entries are 10 for 30,00 and the exits 4 for 20,00. Over all rows they are
    // 15 for 45,00 and 6 for 20,00: the exit without an amount adds 2 to the quantity and nothing
    // to the amount.
    const Case cases[] = {
        {"01.05.2024", {"30,00", "10,00", "20,00", "4,00", "10,00", "6,00"}},
        // No first date: every row the other criteria select.
        {"", {"45,00", "15,00", "20,00", "6,00", "25,00", "9,00"}},
    };
    // The order matches that of the expected texts in each case, since the two lists are compared
    // position by position.
    const QStringList boxes = {QStringLiteral("Toplam Giriş Tutar"), QStringLiteral("Toplam Giriş Miktar"),
                               QStringLiteral("Toplam Çıkış Tutar"), QStringLiteral("Toplam Çıkış Miktar"),
                               QStringLiteral("Fark Tutarı"),        QStringLiteral("Fark Miktarı")};
    w->ticks.value(QStringLiteral("chk_devir"))->setChecked(true);
    for (const Case& c : cases) {
        w->edits.value(QStringLiteral("edt_islemtarihi1"))->setText(QString::fromLatin1(c.from));
        QVERIFY(w->listele());
        QStringList shown;
        for (const QString& b : boxes) shown << w->carryOverBoxes.value(b)->text();
        QCOMPARE(shown, c.carried);
    }
    // Unticked, a listing shows no carry-over.
    w->ticks.value(QStringLiteral("chk_devir"))->setChecked(false);
    w->edits.value(QStringLiteral("edt_islemtarihi1"))->setText(QStringLiteral("01.05.2024"));
    QVERIFY(w->listele());
    QCOMPARE(w->carryOverBoxes.value(boxes.first())->text(), QString());
    QCOMPARE(listed(w->listDataset(), "STOKNO"), (QStringList{"S1", "S2"}));

    // The balance print: the carry-over in its memos, balances running on from it.
    QVERIFY(w->BakiyeliStokRaporu1Click());
    // The last two texts are the running quantity: 6 carried over, + 5 for the entry of S1 makes
    // 11, - 2 for the exit of S2 makes 9. The balance runs on across the stock codes.
    for (const char* text : {"01.05.2024", "30,00", "10,00", "20,00", "4,00", "11", "9"})
        QVERIFY2(printed.contains(QString::fromLatin1(text)), text);

    // "Stok Hareket Raporu 1" prints what was listed, though the panel changed since.
    w->edits.value(QStringLiteral("edt_stokno1"))->setText(QStringLiteral("S9"));
    printed.clear();
    // The panel now asks for S9, which has no movements. Finding S2 on the page shows that the
    // print used the criteria of the last listing and not the boxes as they stand.
    QVERIFY(w->printListed(QStringLiteral("stokhareket1.frf")));
    QVERIFY(printed.contains(QStringLiteral("S2")));
    w->edits.value(QStringLiteral("edt_stokno1"))->clear();

    // Summaries by stock code: the exit without an amount still counts.
    printed.clear();
    QVERIFY(w->ozelRapor(QStringLiteral("STOKNO")));
    // The first date is still 1 May, so S1 has only its May entry of 15,00 and the difference is
    // 15. S2 has a quantity difference of -2 and, with no amount stored, an amount difference of 0
    // and not an empty one.
    Dataset& groups = w->summaryRows();
    QCOMPARE(groups.rowCount(), 2);
    QCOMPARE(groups.value(0, groups.fieldIndex(QStringLiteral("ACIKLAMA"))).toString(), QStringLiteral("S1"));
    QCOMPARE(groups.value(0, groups.fieldIndex(QStringLiteral("TUTARFARKI"))).toDouble(), 15.0);
    QCOMPARE(groups.value(1, groups.fieldIndex(QStringLiteral("TUTARFARKI"))).toDouble(), 0.0);
    QCOMPARE(groups.value(1, groups.fieldIndex(QStringLiteral("MIKTARFARKI"))).toDouble(), -2.0);
    QVERIFY(printed.contains(QStringLiteral("S1")));
    // The argument has to be a column to group by. Text that is not one is turned down and no
    // summary is made.
    QVERIFY(!w->ozelRapor(QStringLiteral("SIRKETKODU; delete from stok")));

    // The other prints load their layouts over their rows.
    printed.clear();
    QVERIFY(w->StokKoduVeAdinaGoreGrupRapor1Click());
    QVERIFY(printed.contains(QStringLiteral("S2 ADI")));
    printed.clear();
    QVERIFY(w->SabitDizayn1Click());
    QVERIFY(printed.contains(QStringLiteral("S1 ADI")));
    printed.clear();
    // The group report takes its grouping from the first order box, so the choice has to be made
    // before the print. BETA is the brand of the S2 exit alone.
    w->cmb_index1->setCurrentText(QStringLiteral("Marka"));
    QVERIFY(w->IndexeGoreGrupRaporu1Click());
    QVERIFY(printed.contains(QStringLiteral("BETA")));
}

// The data for the analyses helper. ACME has exits of 3 and 4 in March of two different years and
// 1 in May, OTHER an exit of 2 in May. The entry in April must not count as an exit, and the 50 of
// company 02 must not count at all.
void TestStockReports::movementAnalyses()
{
    // The brand's exits per customer and month, every year, only of the
    // company; the pivot of accounts against brands; each run under its own
    // key, so another user's run stays as it was.
    Fixture f;
    f.openers();
    using M = Fixture::Movement;
    const QVariant none;
    const QString acme = QStringLiteral("ACME");
    const QString other = QStringLiteral("OTHER");
    const QString alfa = QStringLiteral("ALFA LTD");
    const QString beta = QStringLiteral("BETA LTD");
    f.movement(M{"S1", QDate(2023, 3, 10), none, none, 3.0, 30.0, acme, alfa});
    f.movement(M{"S1", QDate(2024, 3, 5), none, none, 4.0, 40.0, acme, alfa});
    f.movement(M{"S1", QDate(2024, 5, 2), none, none, 1.0, 10.0, acme, alfa});
    f.movement(M{"S2", QDate(2024, 5, 3), none, none, 2.0, 20.0, other, beta});
    f.movement(M{"S2", QDate(2024, 4, 1), 10.0, 50.0, none, none, other, beta});
    f.movement(M{"S1", QDate(2024, 3, 1), none, none, 50.0, 500.0, acme, alfa, kOther});
    // The accounts carry the same titles as the customers in the movements, and that is how a
    // movement is assigned to an account.
    test::addAccount(f.db, {QStringLiteral("C1"), alfa});
    test::addAccount(f.db, {QStringLiteral("C2"), beta});
    f.tr.commitWrites();
    // Another user's run, which no run of the window may touch.
    StockMovementAnalyses(f.db, f.tr, kCompany).customerBrandMonths({QStringLiteral("GAMMA")}, acme, 0);
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokhareketrapor*>(&window);
        QVERIFY(w);
        shown = true;
        analyses(f, w);
    });
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok Hareket")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    // The foreign run left one row for GAMMA. It must still be there after the window has replaced
    // its own rows several times over.
    QCOMPARE(
        Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from analiz1 where aciklama1 = 'GAMMA'")).toInt(), 1);
}

void TestStockReports::movementAnalyses_amountsAddEachRowsTlFigure_data()
{
    QTest::addColumn<QString>("analysis");
    // Two exits of a USD invoice at 42,50, each 10,01 USD: 425,425 TL, to the
    // kuruş 425,43 apiece; and an exit of 100,00 TL, all in one March. The
    // month's amount is 950,86 TL, the sum of the rows' TL figures; the
    // rate multiplied inside the month's sum gave 950,85.
    QTest::newRow("Müşteri-Marka-Tutar Analizi") << "customer";
    QTest::newRow("Marka-Tutar  Analizi") << "brand";
    QTest::newRow("pivot of the exit amounts") << "pivot";
}

// Runs one of three analyses over the same exits and reads the March figure, or the first field of
// the pivot, from its first row. Each must give 425,43 + 425,43 + 100,00 = 950,86.
void TestStockReports::movementAnalyses_amountsAddEachRowsTlFigure()
{
    QFETCH(QString, analysis);
    Fixture f;
    f.openers();
    using M = Fixture::Movement;
    const QVariant none;
    for (const double amount : {10.01, 10.01, 100.0}) f.movement(M{"S1", QDate(2024, 3, 10), none, none, 1.0, amount});
    // The condition on the amount reaches only the two exits of 10,01. The one of 100 keeps no
    // currency and counts as TL.
    Query::exec(
        f.db, f.tr,
        QStringLiteral("update stokhareketi set evrakparabirimi = 'USD', evrakkuru = 42.5 where cikistutar < 11"));
    test::addAccount(f.db, {QStringLiteral("C1"), QStringLiteral("ALFA LTD")});
    f.tr.commitWrites();
    QVariant figure;
    QString total;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokhareketrapor*>(&window);
        QVERIFY(w);
        w->FormShow();
        StockMovementAnalysisPages& a = w->analyses();
        // Stands in for the box that asks for the brand, which would otherwise wait for a user.
        a.inputText = [](const QString&, const QString&, const QString&) {
            return std::optional<QString>(QStringLiteral("ACME"));
        };
        QVERIFY(w->listele());
        const QString column = analysis == QLatin1String("pivot") ? QStringLiteral("ALAN1") : QStringLiteral("MART");
        if (analysis == QLatin1String("customer")) {
            QVERIFY(a.MusteriMarkaTutarAnalizi1Click());
        } else if (analysis == QLatin1String("brand")) {
            QVERIFY(a.MarkaTutarAnalizi1Click());
        } else {
            // The order of the steps matters: choose the field, list its values, take one over,
            // then list the accounts and take them over, and only then build. The false in ekle
            // stands for the list of field values, the true in sonunaKadarEkle for the list of
            // accounts.
            a.cmb_alan->setCurrentIndex(a.cmb_alan->findData(QStringLiteral("MARKA")));
            QVERIFY(a.alanListele());
            a.lst_alan->setCurrentRow(0);
            a.ekle(false);  // ACME
            a.edt_carikod1->setText(QStringLiteral("C1"));
            a.edt_carikod2->setText(QStringLiteral("C1"));
            QVERIFY(a.cariListele());
            a.sonunaKadarEkle(true);
            a.rb_cikis->setChecked(true);
            a.rb_tutar->setChecked(true);
            QVERIFY(a.olustur());
        }
        Dataset& ds = a.rapor();
        QVERIFY(ds.rowCount() >= 1);
        figure = ds.value(0, ds.fieldIndex(column));
        if (analysis != QLatin1String("pivot"))
            total = ds.value(0, ds.fieldIndex(QStringLiteral("ACIKLAMA2"))).toString();
    });
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok Hareket")), shell::ModuleOpener::Outcome::Opened);
    // Compared in whole kuruş, so that a difference of one kuruş shows and the inexact double does
    // not.
    QCOMPARE(toKurus(figure.toDouble()), qint64(95086));
    // The row's total, kept as text, reads with the decimal comma: "950.86"
    // reads as nearly a million to a Turkish reader.
    if (analysis != QLatin1String("pivot")) QCOMPARE(total, QStringLiteral("950,86"));
}

// Goes through the customer analyses, the brand analyses, the pivot and the charts in one window.
// Each run of an analysis replaces the rows of the window's run before it, which the repeated
// counts of the work tables check.
void TestStockReports::analyses(Fixture& f, Tfrm_stokhareketrapor* w)
{
    w->FormShow();
    StockMovementAnalysisPages& a = w->analyses();
    QString brand;
    // The brand is captured by reference, so the test changes the answer by setting the variable.
    // It is still empty for the first call, which must be refused.
    a.inputText = [&brand](const QString&, const QString&, const QString&) { return std::optional<QString>(brand); };
    QVERIFY(!a.MusteriMarkaMiktarAnalizi1Click());
    QCOMPARE(f.messages.last(), StockMovementAnalyses::kBrandEmpty);

    QVERIFY(w->listele());
    brand = QStringLiteral("ACME");
    // Fetches the report dataset anew at each call, because the analyses run one after another and
    // the figures wanted are those of the latest.
    const auto row = [&a](int r, const char* field) {
        Dataset& ds = a.rapor();
        return ds.value(r, ds.fieldIndex(QLatin1String(field)));
    };
    for (int run = 0; run < 2; ++run) {  // a second run gives the same rows
        QVERIFY(a.MusteriMarkaMiktarAnalizi1Click());
        // Every account gets a row, also BETA LTD, which has no exits of this brand: its months
        // and its total read 0. ALFA LTD has 3 + 4 = 7 in March and 1 in May, 8 in all.
        QCOMPARE(a.rapor().rowCount(), 2);
        QCOMPARE(row(0, "ACIKLAMA1").toString(), QStringLiteral("ALFA LTD"));
        QCOMPARE(row(0, "MART").toDouble(), 7.0);  // March of two years
        QCOMPARE(row(0, "MAYIS").toDouble(), 1.0);
        QCOMPARE(row(0, "ACIKLAMA2").toString(), QStringLiteral("8"));
        QCOMPARE(row(1, "ACIKLAMA1").toString(), QStringLiteral("BETA LTD"));
        QCOMPARE(row(1, "MART").toDouble(), 0.0);
        QCOMPARE(row(1, "ACIKLAMA2").toString(), QStringLiteral("0"));
    }
    // Two rows of the window's latest run and the one GAMMA row. After two runs a count of 5 would
    // mean that the first run's rows were left behind.
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from analiz1")).toInt(), 3);
    // The amount analysis: the same rows with the exit amounts.
    QVERIFY(a.MusteriMarkaTutarAnalizi1Click());
    QCOMPARE(row(0, "MART").toDouble(), 70.0);
    QCOMPARE(row(0, "ACIKLAMA2").toString(), QStringLiteral("80"));
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from analiz1")).toInt(), 3);
    // The brand analyses, through the window's menu: a row per brand listed,
    // the exits of the company's every year; the window's run replaced again.
    const QList<std::tuple<QString, double, double, double, QString, QString>> brands{
        {QStringLiteral("Marka-Miktar Analizi"), 7.0, 1.0, 2.0, QStringLiteral("8"), QStringLiteral("2")},
        {QStringLiteral("Marka-Tutar  Analizi"), 70.0, 10.0, 20.0, QStringLiteral("80"), QStringLiteral("20")}};
    // Started through the menu actions, found by their captions, so the link from menu to analysis
    // is tested too. The captions must match to the letter, including the two spaces in the second
    // one.
    for (const auto& [caption, march, may, otherMay, total, otherTotal] : brands) {
        QAction* command = nullptr;
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text() == caption) command = a;
        QVERIFY2(command, qPrintable(caption));
        command->trigger();
        QCOMPARE(a.rapor().rowCount(), 2);
        QCOMPARE(row(0, "ACIKLAMA1").toString(), QStringLiteral("ACME"));
        QCOMPARE(row(0, "MART").toDouble(), march);
        QCOMPARE(row(0, "MAYIS").toDouble(), may);
        QCOMPARE(row(0, "ACIKLAMA2").toString(), total);
        QCOMPARE(row(1, "ACIKLAMA1").toString(), QStringLiteral("OTHER"));
        QCOMPARE(row(1, "MAYIS").toDouble(), otherMay);
        QCOMPARE(row(1, "NISAN").toDouble(), 0.0);  // its entry is no exit
        QCOMPARE(row(1, "ACIKLAMA2").toString(), otherTotal);
        QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from analiz1")).toInt(), 3);
    }

    // The pivot: exit quantities of the chosen accounts per brand.
    QVERIFY(!a.alanListele());
    QCOMPARE(f.messages.last(), StockMovementAnalyses::kFieldNeeded);
    a.cmb_alan->setCurrentIndex(a.cmb_alan->findData(QStringLiteral("MARKA")));
    QVERIFY(a.alanListele());
    QCOMPARE(a.lst_alan->count(), 2);
    // The order in which the values are taken over decides the pivot's columns: ACME becomes
    // ALAN1, all brands together ALAN2 and OTHER ALAN3.
    a.lst_alan->setCurrentRow(0);
    a.ekle(false);  // ACME
    a.tumu(false);  // every brand
    a.lst_alan->setCurrentRow(1);
    a.ekle(false);  // OTHER
    // The same code in both boxes limits the range to one account. Together with the line for all
    // accounts added after it, the pivot gets two rows.
    a.edt_carikod1->setText(QStringLiteral("C1"));
    a.edt_carikod2->setText(QStringLiteral("C1"));
    QVERIFY(a.cariListele());
    QCOMPARE(a.lbl_carisayisi->text(), QStringLiteral("1"));
    a.sonunaKadarEkle(true);
    a.tumu(true);
    QCOMPARE(a.lst_cariler->count(), 2);
    a.rb_cikis->setChecked(true);
    a.rb_miktar->setChecked(true);
    QVERIFY(a.olustur());
    QCOMPARE(a.rapor().rowCount(), 2);
    QCOMPARE(row(0, "ACIKLAMA1").toString(), QStringLiteral("ALFA LTD"));
    // ALFA LTD has only ACME exits, so its column for all brands shows the same 8. In the row for
    // all accounts, the 2 of OTHER brings that column to 10.
    QCOMPARE(row(0, "ALAN1").toDouble(), 8.0);
    QCOMPARE(row(0, "ALAN2").toDouble(), 8.0);
    QVERIFY(row(0, "ALAN3").isNull());  // no movement: empty, not 0
    QCOMPARE(row(1, "ACIKLAMA1").toString(), StockMovementAnalyses::kAllAccounts);
    QCOMPARE(row(1, "ALAN2").toDouble(), 10.0);
    QCOMPARE(row(1, "ALAN3").toDouble(), 2.0);
    // The date range of the panel holds for every cell.
    w->edits.value(QStringLiteral("edt_islemtarihi1"))->setText(QStringLiteral("01.01.2024"));
    QVERIFY(a.olustur());
    // From 2024 on the March exit of 3 from 2023 falls away, leaving 4 + 1 = 5. The table still
    // holds two rows, so the second build replaced the first.
    QCOMPARE(row(1, "ALAN1").toDouble(), 5.0);
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from analiz2")).toInt(), 2);

    // The charts: entries and exits per month over the panel's criteria.
    w->edits.value(QStringLiteral("edt_islemtarihi1"))->clear();
    a.grafikleriHesapla();
    // Each group is a list of month and figure: group 0 has the entry quantities, 10 in April, and
    // group 2 the exit quantities, 3 + 4 = 7 in March and 1 + 2 = 3 in May. The months add up over
    // the years, which is why the start date had to be cleared first. The 50 of company 02 is
    // absent.
    QCOMPARE(a.bars().size(), 3);
    QVERIFY(a.bars().at(0) == (QList<std::pair<int, double>>{{4, 10.0}}));
    QVERIFY(a.bars().at(2) == (QList<std::pair<int, double>>{{3, 7.0}, {5, 3.0}}));
}

// The operation travels as an int so that -1 can mean a plain copy; any other value is turned back
// into a PriceOperation. For a copy the operand is not used.
void TestStockReports::bulkPrices_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("op");  // -1: a copy
    QTest::addColumn<double>("operand");
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("expected");  // ALISFIYATI1 / SATISFIYATI1 of the card priced 12.75
    QTest::newRow("copy with one decimal, halves away") << "SATISFIYATI1"
                                                        << "ALISFIYATI1" << -1 << 0.0 << "#.0" << 12.8;
    QTest::newRow("copy as it is") << "SATISFIYATI1"
                                   << "ALISFIYATI1" << -1 << 0.0 << "" << 12.75;
    // 12,75 × 1,18 is 15,045, exactly halfway, and must go up to 15,05. A double cannot hold
    // 15,045 exactly, so rounding the raw product could land on either side.
    QTest::newRow("multiply 1.18") << "SATISFIYATI1"
                                   << "SATISFIYATI1" << int(PriceOperation::Multiply) << 1.18 << "#.00" << 15.05;
    QTest::newRow("subtract") << "SATISFIYATI1"
                              << "SATISFIYATI1" << int(PriceOperation::Subtract) << 0.75 << "#.00" << 12.0;
}

// Changes the price of two cards by their keys and reads the column back. The rollback before
// reading leaves only what the run itself committed.
void TestStockReports::bulkPrices()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(int, op);
    QFETCH(double, operand);
    QFETCH(QString, format);
    QFETCH(double, expected);
    Fixture f;
    f.card({"A1", "ACME", 0, 0, 12.75});
    f.card({.code = "Z1", .brand = "ACME", .price = 12.75, .company = kOther});
    // The key of a card of another company is passed along on purpose, to show that a key alone is
    // not enough to reach a card.
    const QList<qint64> keys = {
        Query::scalar(f.db, f.tr, QStringLiteral("select kayit_no from stok where stokno = 'A1'")).toLongLong(),
        Query::scalar(f.db, f.tr, QStringLiteral("select kayit_no from stok where stokno = 'Z1'")).toLongLong()};
    StockBulkPrices prices(f.db, f.tr, kCompany);
    // The number of decimals is read from the display format the user picks, such as one for "#.0"
    // and two for "#.00". The empty format is the row in which the price is copied unrounded.
    const int decimals = StockBulkPrices::decimalsOf(format);
    const shell::RecordOutcome outcome = op < 0 ? prices.copy(keys, source, target, decimals)
                                                : prices.apply(keys, target, PriceOperation(op), operand, decimals);
    QVERIFY(outcome.done());
    f.tr.rollbackWrites();
    // A column name cannot be a bound parameter, so it is put into the statement's text, while the
    // code is bound as a value.
    const auto price = [&f, &target](const char* code) {
        return Query::scalar(f.db, f.tr, QStringLiteral("select %1 from stok where stokno = :c").arg(target),
                             {{QStringLiteral("c"), QString::fromLatin1(code)}})
            .toDouble();
    };
    QVERIFY(qFuzzyCompare(price("A1"), expected));
    // The card of another company is never touched, even by its key.
    QCOMPARE(price("Z1"), target == QLatin1String("ALISFIYATI1") ? 12.75 / 2 : 12.75);
    // A division by 0 is refused as a whole, and so is a copy from a column that holds a quantity
    // and not a price. Neither reports itself as done.
    QVERIFY(!prices.apply(keys, target, PriceOperation::Divide, 0).done());
    QVERIFY(!prices.copy(keys, QStringLiteral("KALANSTOKMIKTARI"), target).done());
}

// The steps build on each other in one window: list, print, raise prices, then change a code. The
// final sums are taken over all cards, so they also show that the card outside the listing was
// left alone.
void TestStockReports::quickEntryWindow()
{
    // The menu opens the quick entry; the listed cards' prices move in one
    // run; the code change refuses a code in use and merges no ledgers.
    Fixture f;
    f.openers();
    f.card({"A1", "ACME", 0, 0, 10});
    f.card({"A2", "ACME", 0, 0, 20});
    f.card({"B1", "OTHER", 0, 0, 30});
    f.movement("A1", 5, 0);
    f.movement("B1", 3, 0);
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokhizligiris*>(&window);
        QVERIFY(w);
        shown = true;
        w->FormShow();
        w->edits.value(QStringLiteral("edt_marka"))->setText(QStringLiteral("ACME"));
        QVERIFY(w->listele());
        QCOMPARE(listed(w->listDataset()), (QStringList{"A1", "A2"}));

        // The listed cards print in the stock report's two forms, from the report menu.
        QStringList printed;
        w->outputs().preview = [&printed](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
        // Finds a report menu entry by its exact caption and triggers it. The result tells whether
        // the entry exists; the caught texts tell whether it printed the right thing.
        const auto run = [w](const QString& caption) {
            for (QAction* a : w->mnu_rapor->actions())
                if (a->text() == caption) return a->trigger(), true;
            return false;
        };
        QVERIFY(run(QStringLiteral("Genel Rapor")));
        QVERIFY(printed.contains(QStringLiteral("S T O K   R A P O R")));
        QVERIFY(printed.contains(QStringLiteral("A2")));
        QVERIFY(!printed.contains(QStringLiteral("B1")));
        printed.clear();
        QVERIFY(run(QStringLiteral("Stok / Hareket Raporu")));
        QVERIFY(printed.contains(QStringLiteral("Hareket Sayısı : 1")));
        QVERIFY(printed.contains(QStringLiteral("A1")));
        QVERIFY(!printed.contains(QStringLiteral("B1")));

        w->ComboBox3->setCurrentText(QStringLiteral("SatisFiyati1"));
        w->ComboBox4->setCurrentText(QStringLiteral("ÇARP"));
        w->Edit1->setText(QStringLiteral("1,18"));
        QVERIFY(w->BitBtn3Click());
        // B1 is the code of another card, so the change is refused with its message. Had it gone
        // through, the movements of two cards would have been joined under one code.
        w->inputText = [](const QString&, const QString&, const QString&) {
            return std::optional<QString>(QStringLiteral("B1"));
        };
        QVERIFY(!w->StokKodunuDegistir1Click());
        QCOMPARE(f.messages.last(), StockCodeChange::kCodeExists);
        // "Yeni Stok Kodunu  Eski Hareketlere İşle": the current card takes
        // the new code and so do its movements.
        w->inputText = [](const QString&, const QString&, const QString&) {
            return std::optional<QString>(QStringLiteral("A9"));
        };
        QAction* carry = nullptr;
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Yeni Stok Kodunu  Eski Hareketlere İşle")) carry = a;
        QVERIFY(carry);
        // Read from the list and not assumed, because the change applies to whichever card is
        // current. The code and its number of movements have to be noted before the action, as
        // both are gone from the old code afterwards.
        const QString old = w->listDataset().asString(QStringLiteral("STOKNO"));
        const auto movements = [&f](const QString& code) {
            return Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from stokhareketi where stokno = :c"),
                                 {{QStringLiteral("c"), code}})
                .toInt();
        };
        const int moved = movements(old);
        carry->trigger();
        QCOMPARE(movements(QStringLiteral("A9")), moved);
        QCOMPARE(movements(old), 0);
        QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from stok where stokno = 'A9'")).toInt(), 1);
    });
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok Hızlı Girişi")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    // The two listed prices are raised by 1,18 to 11,80 and 23,60, and B1 stays at 30, which makes
    // 65,40.
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select sum(satisfiyati1) from stok")).toDouble(), 65.4);
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from stokhareketi where stokno = 'B1'")).toInt(),
             1);
}

void TestStockReports::quickEntryEditingRow()
{
    // The editing row shows the list's current card; moving down stores its
    // edit (with the card's recount) and goes on to the next card; a text
    // that is no number is refused; an edit left when another card is chosen
    // is dropped. "Kalan Miktar" compares by the chosen side.
    Fixture f;
    f.openers();
    f.card({"A1", "ACME", 0, 0, 10});
    f.card({"A2", "ACME", 0, 0, 20});
    // With nothing in and 2 out this card stands at -2, the only one below 0 and therefore the
    // only one the first listing finds.
    f.card({"B1", "OTHER", 0, 2, 30});
    f.movement("A1", 5, 0);
    // Reads the stored price, so an edit seen in the row can be told apart from one that was
    // saved.
    const auto price = [&f](const char* code) {
        return Query::scalar(f.db, f.tr, QStringLiteral("select satisfiyati1 from stok where stokno = :c"),
                             {{QStringLiteral("c"), QLatin1String(code)}})
            .toDouble();
    };
    bool shown = false;
    f.opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokhizligiris*>(&window);
        QVERIFY(w);
        shown = true;
        w->FormShow();
        w->edits.value(QStringLiteral("edt_kalanmiktar"))->setText(QStringLiteral("0"));
        w->ticks.value(QStringLiteral("rb_kucuk"))->setChecked(true);
        QVERIFY(w->listele());
        QCOMPARE(listed(w->listDataset()), (QStringList{"B1"}));
        // With the tick gone the same 0 finds A1 and A2, whose cards both stand at 0, and no
        // longer B1. The movement of 5 written for A1 does not count yet, as its card has not been
        // recounted.
        w->ticks.value(QStringLiteral("rb_kucuk"))->setChecked(false);
        QVERIFY(w->listele());
        QCOMPARE(listed(w->listDataset()), (QStringList{"A1", "A2"}));

        // No empty "Yazdır" menu: the window prints through "  Rapor ".
        QVERIFY(!w->mnu_yazdir->menuAction()->isVisible());
        // The order box starts at "İndex Sec" and offers the card's columns; each lists.
        QCOMPARE(w->cmb_index1->itemText(0), QStringLiteral("İndex Sec"));
        // The caption and 26 columns. The loop starts at 1 to skip the caption, and each column
        // must give a valid order, shown by the same two cards being listed every time.
        QCOMPARE(w->cmb_index1->count(), 27);
        for (int i = 1; i < w->cmb_index1->count(); ++i) {
            w->cmb_index1->setCurrentIndex(i);
            QVERIFY2(w->listele(), qPrintable(w->cmb_index1->itemData(i).toString()));
            QCOMPARE(listed(w->listDataset()).size(), 2);
        }
        w->cmb_index1->setCurrentText(QStringLiteral("Stokno"));
        w->edits.value(QStringLiteral("edt_kalanmiktar"))->clear();
        w->edits.value(QStringLiteral("edt_marka"))->setText(QStringLiteral("ACME"));
        QVERIFY(w->listele());
        // The listing's first card is in the editing row without moving to it.
        QCOMPARE(w->row().rowCount(), 1);
        w->listDataset().first();
        // Finds the position of a field in the editing row by its name, so the test does not
        // depend on the order of the columns. For an unknown name it gives -1, where the row has
        // no item.
        const auto column = [](const char* name) {
            for (int i = 0; i < StockQuickEntry::rowColumns().size(); ++i)
                if (StockQuickEntry::rowColumns().at(i).first == QLatin1String(name)) return i;
            return -1;
        };
        QStandardItemModel& row = w->row();
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.item(0, column("SATISFIYATI1"))->text(), QStringLiteral("10"));
        // Two edits wait in the row until the Down key stores them: a price with a decimal comma
        // and an opening quantity of 3. The recount then adds the opening to the entry of 5, so
        // the card ends with 8.
        row.item(0, column("SATISFIYATI1"))->setText(QStringLiteral("12,5"));
        row.item(0, column("STOKACILISMIKTARI"))->setText(QStringLiteral("3"));
        QTest::keyClick(w->DBGrid2, Qt::Key_Down);
        QCOMPARE(w->listDataset().asString(QStringLiteral("STOKNO")), QStringLiteral("A2"));
        QCOMPARE(row.item(0, column("SATISFIYATI1"))->text(), QStringLiteral("20"));

        row.item(0, column("SATISFIYATI1"))->setText(QStringLiteral("yirmi"));
        // The text is no number, so nothing is stored and the invalid number message appears.
        QTest::keyClick(w->DBGrid2, Qt::Key_Up);
        QCOMPARE(f.messages.last(), displayformat::kInvalidNumber);
        // This time the list moves by itself and no key is pressed in the row, so the 99 is
        // dropped and the row shows A1 again. The price of A2 is checked to be 20 at the end.
        row.item(0, column("SATISFIYATI1"))->setText(QStringLiteral("99"));
        w->listDataset().first();
        QCOMPARE(row.item(0, column("SATISFIYATI1"))->text(), QStringLiteral("12,5"));

        // At 1280 pixels the row's columns need a scroll bar and the row stays
        // whole above it (the grid was a header and 32 pixels high: the row cut).
        w->resize(1280, 860);
        // Positions and sizes are settled only once the window is shown and its events have been
        // handled, so the scroll bar and the viewport are measured after that.
        w->show();
        QCoreApplication::processEvents();
        QVERIFY(w->DBGrid2->horizontalScrollBar()->isVisible());
        QVERIFY2(w->DBGrid2->viewport()->height() >= w->DBGrid2->verticalHeader()->defaultSectionSize(),
                 qPrintable(QStringLiteral("a row %1 high in a viewport %2 high")
                                .arg(w->DBGrid2->verticalHeader()->defaultSectionSize())
                                .arg(w->DBGrid2->viewport()->height())));
    });
    QCOMPARE(f.opener.open(QStringLiteral("Raporlar/Stok/Stok Hızlı Girişi")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    QCOMPARE(price("A1"), 12.5);
    QCOMPARE(price("A2"), 20.0);
    // The recounted remainder of A1: opening 3 and an entry of 5. The card was written with 0, so
    // the 8 can only come from the recount on storing.
    QCOMPARE(
        Query::scalar(f.db, f.tr, QStringLiteral("select kalanstokmiktari from stok where stokno = 'A1'")).toDouble(),
        8.0);
}

}  // namespace tst_stockreports

// The class with Q_OBJECT is declared in this source and not in a header, so its moc output has to
// be included here, after the class is complete.
NORELSA_TEST_MAIN(tst_stockreports, TestStockReports)

#include "tst_stockreports.moc"
