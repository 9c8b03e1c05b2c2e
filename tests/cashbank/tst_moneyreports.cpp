// The cash and bank report windows over a real Firebird database: the
// listing with its totals, carried-forward figures and overall balance, the
// company range, the user's own rows, the running balance written into the
// listed rows, the grouped report's refusal and the balance form's print.

#include "cashbankwindows.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "moneyreports.h"
#include "reportdocument.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_moneyreports.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace tst_moneyreports {

using namespace nor;
using namespace nor::cashbank;
using nor::test::TestDatabase;

namespace {

// Company of every row a test does not place elsewhere. Rows meant to be foreign go into 02 and
// 03, so this code must stay different from those two, or the foreign rows would turn up in the
// expected lists.
const QString kCompany = test::kTestCompany;

// Each test builds its own, so no test relies on rows left by another. The session is constructed
// from the database, which is why the database is declared before it: members are built in
// declaration order and destroyed in reverse.
struct Fixture {
    TestDatabase t;
    shell::Session session{t.db(), test::login(QStringLiteral("ali"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
    RecordedMessages messages;

    Database& db() { return t.db(); }

    /// A cash row: income or expense of an amount on a day.
    void cash(const QString& day, const QString& kind, double amount, const QString& currency = QStringLiteral("TL"),
              const QString& company = kCompany, const QString& user = QStringLiteral("ali"),
              const QString& text = QStringLiteral("TAHSILAT"))
    {
        // The amount is stored twice: in TUTAR whatever its direction, and in either GELIR or
        // GIDER with the other set to 0. A kind other than Gelir counts as an expense. No rate is
        // written, so a row in a foreign currency has no TL figure.
        const bool income = kind == QLatin1String("Gelir");
        test::insertRow(db(), QStringLiteral("KASA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKASA"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate::fromString(day, Qt::ISODate), QTime(0, 0))},
                         {QStringLiteral("ISLEMTURU"), kind},
                         {QStringLiteral("ISLEMCINSI"), QStringLiteral("Nakit")},
                         {QStringLiteral("TUTAR"), amount},
                         {QStringLiteral("GELIR"), income ? amount : 0.0},
                         {QStringLiteral("GIDER"), income ? 0.0 : amount},
                         {QStringLiteral("PARABIRIMI"), currency},
                         {QStringLiteral("KASAADI"), QStringLiteral("KASA")},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A")},
                         {QStringLiteral("ACIKLAMA"), text},
                         {QStringLiteral("KULLANICI"), user}});
    }

    // The bank counterpart of cash(), always in the test company and in TL. An amount goes to
    // TUTAR and to GIRIS or CIKIS, and a kind other than Giriş counts as outgoing.
    void bank(const QString& day, const QString& kind, double amount)
    {
        // Compared as a UTF-16 literal, unlike the kind in cash(): ş does not exist in Latin-1, so
        // a QLatin1String would never match here.
        const bool in = kind == QStringLiteral("Giriş");
        test::insertRow(db(), QStringLiteral("BANKA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKA"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate::fromString(day, Qt::ISODate), QTime(0, 0))},
                         {QStringLiteral("ISLEMTURU"), kind},
                         {QStringLiteral("TUTAR"), amount},
                         {QStringLiteral("GIRIS"), in ? amount : 0.0},
                         {QStringLiteral("CIKIS"), in ? 0.0 : amount},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                         {QStringLiteral("BANKAKODU"), QStringLiteral("102.01")},
                         {QStringLiteral("BANKAADI"), QStringLiteral("AKBANK")}});
    }

    /// The usual cash rows: January's income 100 and expense 30, February's
    /// income 50 (TL) and expense 20 (USD), another company's income 1000.
    void usualCash()
    {
        // The insertion order matters. Listings sorted by Kayitno expect the amounts as 100, 30,
        // 50, 20, 1000, with the other company's row last although its date is earlier than both
        // February rows of the test company.
        cash(QStringLiteral("2026-01-05"), QStringLiteral("Gelir"), 100);
        cash(QStringLiteral("2026-01-10"), QStringLiteral("Gider"), 30);
        // The one row entered by another user and with another description, so both the test of
        // the user's own rows and the search for a word pick it out by its amount of 50.
        cash(QStringLiteral("2026-02-03"), QStringLiteral("Gelir"), 50, QStringLiteral("TL"), kCompany,
             QStringLiteral("veli"), QStringLiteral("AVANS ODEMESI"));
        // Entered without a rate: it shows up in listings as 20 but adds nothing to the TL totals,
        // which is why the expected expense is 30 and not 50.
        cash(QStringLiteral("2026-02-04"), QStringLiteral("Gider"), 20, QStringLiteral("USD"));
        cash(QStringLiteral("2026-02-01"), QStringLiteral("Gelir"), 1000, QStringLiteral("TL"), QStringLiteral("02"));
    }

    // Builds the report rules without a window. The report name goes with the book and has to be
    // the same text the tests hand to grantRights, since the company range follows the rights rows
    // stored under that name.
    MoneyReports rules(MoneyLists::Book book = MoneyLists::Book::Cash, bool own = false)
    {
        return MoneyReports(
            db(), db().defaultTransaction(), session.ctx, book,
            {own, book == MoneyLists::Book::Cash ? QStringLiteral("kasa raporu") : QStringLiteral("banka raporu")});
    }

    // Runs a statement in a dataset of its own and returns one column as text, in the statement's
    // order. Because it reads the database afresh on each call, it also shows values written after
    // the statement was made, as the running balance test needs. Numbers come out in short form:
    // 100 as "100", 120.5 as "120.5".
    QStringList listed(const columns::ListStatement& list, const QString& field = QStringLiteral("TUTAR"))
    {
        Dataset rows(db(), db().defaultTransaction());
        list.openIn(rows);
        // rowCount() covers only the rows fetched so far, so without this a long list would be
        // compared incomplete.
        rows.fetchAll();
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << QString::number(rows.value(i, rows.fieldIndex(field)).toDouble());
        return out;
    }
};

// Stands in for the criteria a window would collect, keyed by the names of its controls. Ticks
// named here are set to true; the others are left out rather than stored as false.
shell::CriteriaValues values(const QList<std::pair<QString, QString>>& texts, const QStringList& ticks = {})
{
    shell::CriteriaValues v;
    for (const auto& [name, text] : texts) v.texts.insert(name, text);
    for (const QString& t : ticks) v.ticks.insert(t, true);
    return v;
}

// Income, expense and balance in one string, so that a single comparison covers all three: 150 in
// and 30 out read "150/30/120". For the bank book the first two hold incoming and outgoing
// amounts.
QString figures(const MoneyFigures& f)
{
    return QStringLiteral("%1/%2/%3").arg(f.gelir).arg(f.gider).arg(f.bakiye());
}

}  // namespace

// Qt Test runs each private slot as a test and takes a slot with the same name plus _data as its
// table of cases. As the class has Q_OBJECT and is defined in a .cpp, the .moc include at the end
// of the file has to stay, or the build breaks.
class TestMoneyReports : public QObject {
    Q_OBJECT
private slots:
    void cashListing_data();
    void cashListing();
    void companyRange_reachesOnlyCompaniesWithARightsRow();
    void ownRowsOnly_listsTheUsersRows();
    void bankFigures_incomingAndOutgoing();
    void runningBalance_writtenInListOrder();
    void window_totalsGroupRefusalAndBalanceForm();
    void window_longCashBookShownScreenByScreen();
    void program_tlFiguresAddEachForeignRowsTlFigure_data();
    void program_tlFiguresAddEachForeignRowsTlFigure();
};

// The last three columns are in the form figures() gives. Totals cover the listed rows and carried
// covers what came before the start date. Overall ignores dates, description and kind but does
// follow the currency.
void TestMoneyReports::cashListing_data()
{
    QTest::addColumn<QStringList>("criteria");  // name=value pairs
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("totals");
    QTest::addColumn<QString>("carried");
    QTest::addColumn<QString>("overall");

    // The 20 USD row has no rate: it is left out of the TL figures, never valued at 1.
    QTest::newRow("everything of the company")
        << QStringList{} << QStringList{} << QStringList{"100", "30", "50", "20"} << "150/30/120"
        << "0/0/0"
        << "150/30/120";
    // The listed 50 is February's only TL row of this company. January leaves 100 - 30 = 70 to
    // carry forward, and 70 + 50 gives the overall 120.
    QTest::newRow("february in TL: january carried forward")
        << QStringList{"edt_islemtarihi1=01.02.2026", "edt_islemtarihi2=28.02.2026", "cmb_parabirimi=TL"}
        << QStringList{} << QStringList{"50"} << "50/0/50"
        << "100/30/70"
        << "150/30/120";
    // Without a start date there is no earlier period, so carried stays at zero. The overall
    // figure still includes February's 50, which lies after the end date.
    QTest::newRow("only an end date: nothing carried forward")
        << QStringList{"edt_islemtarihi2=31.01.2026"} << QStringList{} << QStringList{"100", "30"} << "100/30/70"
        << "0/0/0"
        << "150/30/120";
    // VANS occurs only within "AVANS ODEMESI" and begins no description, so finding the row proves
    // a match in the middle of the text. The overall balance is unaffected by the search.
    QTest::newRow("the word inside the description")
        << QStringList{"edt_aciklama=VANS"} << QStringList{"CheckBox1"} << QStringList{"50"} << "50/0/50"
        << "0/0/0"
        << "150/30/120";
    // The currency has to match as a whole, although YTL ends in TL. The overall figure is zero
    // too, because it is limited to the chosen currency.
    QTest::newRow("YTL is not TL") << QStringList{"cmb_parabirimi=YTL"} << QStringList{} << QStringList{} << "0/0/0"
                                   << "0/0/0"
                                   << "0/0/0";
    // Listed, but worth nothing in TL without its rate.
    QTest::newRow("expense in USD") << QStringList{"cmb_islemturu=Gider", "cmb_parabirimi=USD"} << QStringList{}
                                    << QStringList{"20"} << "0/0/0"
                                    << "0/0/0"
                                    << "0/0/0";
}

void TestMoneyReports::cashListing()
{
    QFETCH(QStringList, criteria);
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, amounts);
    QFETCH(QString, totals);
    QFETCH(QString, carried);
    QFETCH(QString, overall);
    Fixture f;
    f.usualCash();
    MoneyReports r = f.rules();
    QList<std::pair<QString, QString>> texts;
    // Splits at the first equals sign only, so a value that contained another one would arrive
    // whole.
    for (const QString& c : criteria) texts.append({c.section(QLatin1Char('='), 0, 0), c.section(QLatin1Char('='), 1)});
    // Sorting by date fixes the order in which the amounts are expected: 5 January, 10 January, 3
    // February, 4 February.
    texts.append({QStringLiteral("cmb_index1"), QStringLiteral("Islemtarihi")});
    // Must come before the three figures below. They take no criteria of their own and describe
    // the most recent listele() call.
    const columns::ListStatement list = r.listele(values(texts, ticks));
    QCOMPARE(f.listed(list), amounts);
    QCOMPARE(figures(r.figures()), totals);
    QCOMPARE(figures(r.broughtForward()), carried);
    QCOMPARE(figures(r.overall()), overall);
}

void TestMoneyReports::companyRange_reachesOnlyCompaniesWithARightsRow()
{
    Fixture f;
    f.usualCash();
    // Company 03 lies at the edge of the range but never gets a rights row, so its 7 must be
    // absent from both listings.
    f.cash(QStringLiteral("2026-02-01"), QStringLiteral("Gelir"), 7, QStringLiteral("TL"), QStringLiteral("03"));
    test::grantRights(f.db(), QStringLiteral("kasa raporu"), shell::Rights::full());
    MoneyReports r = f.rules();
    const shell::CriteriaValues range = values({{QStringLiteral("edt_sirketkodu1"), QStringLiteral("01")},
                                                {QStringLiteral("edt_sirketkodu2"), QStringLiteral("03")},
                                                {QStringLiteral("cmb_index1"), QStringLiteral("Kayitno")}});
    // A rights row in the current company only: the other companies stay out.
    QCOMPARE(f.listed(r.listele(range)), (QStringList{"100", "30", "50", "20"}));
    // A rights row in company 02 as well: its rows join the list and its totals alike.
    test::grantRights(f.db(), QStringLiteral("kasa raporu"), shell::Rights::full(), QStringLiteral("02"));
    // The same rules object picks up a right granted after it was built, so rights are not fixed
    // at construction. Sorted by Kayitno, the new company's row comes last.
    QCOMPARE(f.listed(r.listele(range)), (QStringList{"100", "30", "50", "20", "1000"}));
    // Income is 100 + 50 + 1000 and expense 30. The USD row has no rate and company 03 has no
    // right, so neither counts.
    QCOMPARE(figures(r.figures()), QStringLiteral("1150/30/1120"));
}

void TestMoneyReports::ownRowsOnly_listsTheUsersRows()
{
    Fixture f;
    f.usualCash();
    // The session is logged in as ali, so veli's 50 drops out. The other company's 1000 is ali's
    // as well, yet stays out because of its company.
    MoneyReports r = f.rules(MoneyLists::Book::Cash, true);
    QCOMPARE(f.listed(r.listele(values({{QStringLiteral("cmb_index1"), QStringLiteral("Kayitno")}}))),
             (QStringList{"100", "30", "20"}));
    QCOMPARE(figures(r.figures()), QStringLiteral("100/30/70"));
}

void TestMoneyReports::bankFigures_incomingAndOutgoing()
{
    Fixture f;
    f.bank(QStringLiteral("2026-03-01"), QStringLiteral("Giriş"), 500);
    f.bank(QStringLiteral("2026-03-02"), QStringLiteral("Çıkış"), 120.5);
    MoneyReports r = f.rules(MoneyLists::Book::Bank);
    // The same code at both ends narrows the range to one account, which shows that both ends are
    // included.
    QCOMPARE(f.listed(r.listele(values({{QStringLiteral("edt_bkodu1"), QStringLiteral("102.01")},
                                        {QStringLiteral("edt_bkodu2"), QStringLiteral("102.01")}}))),
             (QStringList{"500", "120.5"}));
    QCOMPARE(figures(r.figures()), QStringLiteral("500/120.5/379.5"));
    // Amounts meant for the screen have a decimal comma and always two places, unlike the short
    // form of figures().
    QCOMPARE(MoneyReports::amountText(r.figures().bakiye()), QStringLiteral("379,50"));
}

void TestMoneyReports::runningBalance_writtenInListOrder()
{
    Fixture f;
    f.usualCash();
    MoneyReports r = f.rules();
    const columns::ListStatement list =
        r.listele(values({{QStringLiteral("cmb_index1"), QStringLiteral("Islemtarihi")}}));
    // Returns the number of rows written. Following the list's order, TL runs 100, then 100 - 30 =
    // 70, then 70 + 50 = 120, while USD starts from zero and reaches -20. The balance is kept in
    // the row's own currency, so the missing rate does not matter here.
    QCOMPARE(r.updateRunningBalance(list), 4);
    // The USD expense starts a balance of its own: a TL balance never carries it.
    QCOMPARE(f.listed(list, QStringLiteral("BAKIYE")), (QStringList{"100", "70", "120", "-20"}));
    // The other company's row is not listed, so not written.
    QCOMPARE(test::rowTexts(f.db(), f.db().defaultTransaction(),
                            QStringLiteral("select count(*) from kasa where bakiye is not null")),
             QStringList{"4"});
}

void TestMoneyReports::window_totalsGroupRefusalAndBalanceForm()
{
    Fixture f;
    f.usualCash();
    test::grantRights(f.db(), QStringLiteral("kasa raporu"), shell::Rights::full());
    Tfrm_kasarapor w(f.session, f.messages);
    w.show();
    // Criteria controls are looked up by name. A misspelt name yields a null pointer and crashes
    // the test instead of failing a comparison.
    w.edits.value(QStringLiteral("edt_islemtarihi1"))->setText(QStringLiteral("01.02.2026"));
    w.combos.value(QStringLiteral("cmb_parabirimi"))->setCurrentText(QStringLiteral("TL"));
    QVERIFY(w.Listele1Click());
    // One TL income of 50 from February on, and no expense, which shows as 0,00. January's 70 is
    // carried forward, making 120 overall.
    QCOMPARE(w.edt_toplamgelir->text(), QStringLiteral("50,00"));
    QCOMPARE(w.edt_toplamgider->text(), QStringLiteral("0,00"));
    QCOMPARE(w.lbl_devirbakiye->text(), QStringLiteral("70,00"));
    QCOMPARE(w.edt_genelbakiye->text(), QStringLiteral("120,00"));

    // The grouped report needs a sort column.
    QVERIFY(!w.IndexeGoreGrupRaporu1Click());
    QCOMPARE(f.messages.last(), MoneyReports::kIndexRequired);

    // The balance form: the list again, each row with its running balance.
    w.edits.value(QStringLiteral("edt_islemtarihi1"))->clear();
    // Both filters are lifted so that January's rows return to the list; otherwise the running
    // balance could not pass through 100 and 70.
    w.combos.value(QStringLiteral("cmb_parabirimi"))->setCurrentText(QString());
    w.cmb_index1->setCurrentText(QStringLiteral("Islemtarihi"));
    QStringList printed;
    // Takes the place of the preview: the report is laid out in memory and its texts are collected
    // page by page, with page numbers starting at 1. The list is captured by reference, so it has
    // to outlive the print call below.
    w.outputs().preview = [&printed](shell::LayoutPrint& print) {
        const std::shared_ptr<ReportDocument> doc = print.report.prepare();
        for (int p = 1; p <= doc->pageCount(); ++p)
            for (const ReportItem& item : doc->page(p)->items)
                if (item.kind == ReportItem::Kind::Text) printed << item.finalText(doc->pageCount());
    };
    QVERIFY(w.BakiyeliRapor1Click());
    QVERIFY(printed.contains(QStringLiteral("KASA HAREKET RAPORU")));
    QVERIFY(printed.contains(QStringLiteral("Cari Kodu - Adı")));
    // The three TL balances in date order. The message names the balance that is missing when the
    // check fails.
    for (const char* balance : {"100,00", "70,00", "120,00"})
        QVERIFY2(printed.contains(QString::fromLatin1(balance)), balance);

    // An empty list clears the totals.
    w.edits.value(QStringLiteral("edt_islemtarihi1"))->setText(QStringLiteral("01.01.2030"));
    // Finding no rows still counts as a successful listing. The boxes go blank rather than to
    // 0,00, even the carried balance, although earlier rows exist before this start date.
    QVERIFY(w.Listele1Click());
    QCOMPARE(w.edt_toplamgelir->text(), QString());
    QCOMPARE(w.lbl_devirbakiye->text(), QString());
}

void TestMoneyReports::window_longCashBookShownScreenByScreen()
{
    Fixture f;
    // More rows than one screen: 300 income rows of 1.25, 150 expense rows of 2.
    for (int i = 0; i < 450; ++i)
        f.cash(QStringLiteral("2026-03-01"), i < 300 ? QStringLiteral("Gelir") : QStringLiteral("Gider"),
               i < 300 ? 1.25 : 2.0);
    // Would push the income to 1.375,00 if another company's rows leaked into the totals.
    f.cash(QStringLiteral("2026-03-01"), QStringLiteral("Gelir"), 1000, QStringLiteral("TL"), QStringLiteral("02"));
    Tfrm_kasarapor w(f.session, f.messages);
    w.show();
    // 300 × 1.25 = 375 in and 150 × 2 = 300 out leave a balance of 75. Figures added up from the
    // fetched rows alone would fall short of these.
    QVERIFY(w.Listele1Click());
    // The first screen only is fetched; the count, totals and footer cover every row.
    QVERIFY2(w.listDataset().rowCount() < 450, qPrintable(QString::number(w.listDataset().rowCount())));
    QVERIFY2(w.lbl_kayit_sayisi->text().contains(QStringLiteral("450")), qPrintable(w.lbl_kayit_sayisi->text()));
    QCOMPARE(w.edt_toplamgelir->text(), QStringLiteral("375,00"));
    QCOMPARE(w.edt_toplamgider->text(), QStringLiteral("300,00"));
    QCOMPARE(w.edt_genelbakiye->text(), QStringLiteral("75,00"));
    // Under KAYITNO the footer counts rows, under the other columns it adds amounts. TUTAR adds
    // both directions, 375 + 300 = 675, so it is no balance.
    const QList<std::pair<const char*, const char*>> footer{
        {"KAYITNO", "450"}, {"GELIR", "375,00"}, {"GIDER", "300,00"}, {"TUTAR", "675,00"}};
    for (const auto& [field, text] : footer)
        QCOMPARE(w.grid().footerText(QString::fromLatin1(field)), QString::fromLatin1(text));
    // A narrower listing has figures of its own, its overall balance still the company's.
    w.combos.value(QStringLiteral("cmb_islemturu"))->setCurrentText(QStringLiteral("Gider"));
    // With expenses only, the income box shows 0,00 and the count falls to 150, but the overall
    // balance remains 375 - 300 = 75 because it does not follow the kind.
    QVERIFY(w.Listele1Click());
    QCOMPARE(w.edt_toplamgelir->text(), QStringLiteral("0,00"));
    QCOMPARE(w.edt_toplamgider->text(), QStringLiteral("300,00"));
    QCOMPARE(w.grid().footerText(QStringLiteral("KAYITNO")), QStringLiteral("150"));
    QCOMPARE(w.edt_genelbakiye->text(), QStringLiteral("75,00"));
}

// The same scenario runs once per book. Only the tables, column names and the two boxes special to
// the cash window differ.
void TestMoneyReports::program_tlFiguresAddEachForeignRowsTlFigure_data()
{
    QTest::addColumn<bool>("cash");
    QTest::newRow("Kasa Raporu") << true;
    QTest::newRow("Banka Raporu") << false;
}

// The income and expense boxes summed each row's amount times its rate in
// the statement: two USD incomes of 10,01 at 42,50 (425,43 each by the money
// model) read 850,85, a kuruş off the 850,86 of the rows' own TL figures.
// Through the program's opener, each box is the sum of its rows' TL figures.
void TestMoneyReports::program_tlFiguresAddEachForeignRowsTlFigure()
{
    QFETCH(bool, cash);
    Fixture f;
    // The generator's name is built from the table's further down, giving AUTOINCKASA or
    // AUTOINCBANKA.
    const QString table = cash ? QStringLiteral("KASA") : QStringLiteral("BANKA");
    // Used instead of the fixture's cash() and bank() because those store no rate, and here each
    // row needs its USD rate to have a TL figure.
    const auto row = [&](const char* day, bool in, double amount) {
        const QString kind = cash ? (in ? QStringLiteral("Gelir") : QStringLiteral("Gider"))
                                  : (in ? QStringLiteral("Giriş") : QStringLiteral("Çıkış"));
        const QString inColumn = cash ? QStringLiteral("GELIR") : QStringLiteral("GIRIS");
        const QString outColumn = cash ? QStringLiteral("GIDER") : QStringLiteral("CIKIS");
        test::insertRow(f.db(), table, QStringLiteral("KAYITNO"), QStringLiteral("AUTOINC") + table,
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("ISLEMTARIHI"),
                          QDateTime(QDate::fromString(QString::fromLatin1(day), Qt::ISODate), QTime(0, 0))},
                         {QStringLiteral("ISLEMTURU"), kind},
                         {QStringLiteral("TUTAR"), amount},
                         {inColumn, in ? amount : 0.0},
                         {outColumn, in ? 0.0 : amount},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("USD")},
                         {QStringLiteral("USDKURU"), 42.5}});
    };
    row("2026-02-01", true, 10.01);  // before the period: carried forward
    row("2026-03-01", true, 10.01);
    row("2026-03-02", true, 10.01);
    // 0.01 × 42.5 = 0.425 rounds up to 0,43, so the rounding of a single row is visible on the
    // expense side too.
    row("2026-03-03", false, 0.01);
    test::grantRights(f.db(), cash ? QStringLiteral("kasa raporu") : QStringLiteral("banka raporu"),
                      shell::Rights::full());
    shell::ModuleOpener opener(f.session, f.messages);
    registerCashBankWindows(opener);
    QStringList shown;
    // Has to be set before open(), which calls it with the finished window; the texts are gathered
    // there while the window still exists. A failed QVERIFY inside leaves only this lambda, and
    // the test then fails at the comparison of the shown texts.
    opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<MoneyReportWindow*>(&window);
        QVERIFY(w);
        w->edits.value(QStringLiteral("edt_islemtarihi1"))->setText(QStringLiteral("01.03.2026"));
        QVERIFY(w->Listele1Click());
        shown << w->edt_toplamgelir->text() << w->edt_toplamgider->text() << w->edt_bakiye->text();
        // The carried-forward and overall boxes are read from the cash window only. For the bank
        // window the cast gives null and three texts are collected instead of five.
        if (auto* k = qobject_cast<Tfrm_kasarapor*>(w))
            shown << k->lbl_devirbakiye->text() << k->edt_genelbakiye->text();
    });
    QCOMPARE(opener.open(cash ? QStringLiteral("Raporlar/Kasa") : QStringLiteral("Raporlar/Banka")),
             shell::ModuleOpener::Outcome::Opened);
    // 2 × 425,43 in; 0,01 USD out is 0,43; the company's three incomes 1.276,29.
    QStringList expected{QStringLiteral("850,86"), QStringLiteral("0,43"), QStringLiteral("850,43")};
    // February's income alone is carried forward. Overall, 3 × 425,43 = 1.276,29 less 0,43 gives
    // 1.275,86.
    if (cash) expected << QStringLiteral("425,43") << QStringLiteral("1.275,86");
    QCOMPARE(shown, expected);
}

}  // namespace tst_moneyreports

NORELSA_TEST_MAIN(tst_moneyreports, TestMoneyReports)

#include "tst_moneyreports.moc"
