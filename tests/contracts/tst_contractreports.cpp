// The contract reports window: its criteria over a few contracts, the money
// it shows by the user's rights, its group reports and printouts, SMS to the
// listed customers against a loopback gateway, and its doors from the main
// menu and the contract window; the contract window's mail to its customer
// and its series copies.

#include "contractmail.h"
#include "contractreports.h"
#include "contractseries.h"
#include "contractsms.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "httplistener.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "reportdocument.h"
#include "rowbuilders.h"
#include "settingsfiles.h"
#include "smtplistener.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_menu.h"
#include "tfrm_smsgonderme.h"
#include "tfrm_sozlesme.h"
#include "tfrm_sozlesmerapor.h"
#include "transaction.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_contractreports {

using namespace nor;
using contracts::ContractMail;
using contracts::ContractReports;
using contracts::ContractSeries;
using contracts::ContractSms;
using contracts::Tfrm_sozlesmerapor;

namespace {

// Short name for the company that contract() books rows under by default. Rows of another company,
// such as X1 in fiveContracts(), must stay out of what the tests list.
const QString& kCompany = test::kTestCompany;

// Midnight of a calendar day, the form in which the test rows hold their dates. A "to" date of
// 02.03.2026 must therefore still take a row stored as day(2026, 3, 2).
QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// The surroundings of one test: a program folder, a database, a login and the recorded messages.
// The member order matters. The database and its transaction are taken from t, and the session
// needs both db and the folder's path, so the folder and the database must be built first. They
// are also destroyed last, after the session that uses them.
struct Desk {
    QTemporaryDir folder;
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    RecordedMessages messages;

    // With std::nullopt the rights are handed on as "none", which the case without a rights row
    // relies on. The default is full rights, so a test names rights only when it checks them.
    explicit Desk(const std::optional<shell::Rights>& rights = shell::Rights::full())
    {
        // The rights are stored after the session has logged in, because the members are built
        // before this body runs. A test may also call grantRights again later on the same session,
        // and the windows it opens then must follow the new row.
        test::grantRights(db, contracts::kContractRightsModule, rights);
        // The layouts the window prints, in its program folder.
        for (const char* file :
             {"sozlesmerapor1.frf", "sozlesmerapor2.frf", "istakibi1.frf", "sozlesme1.frf", "sozlesmegenel1.frf"})
            QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(QString::fromLatin1(file)),
                        QDir(folder.path()).filePath(QString::fromLatin1(file)));
    }
    // Stores one contract and commits it, so that it is there for whichever window or query the
    // test opens next. The customer code is derived from the number, "S1" giving "CS1". Tests that
    // need the customer's account must create it under that code.
    qint64 contract(const QString& number, const test::Columns& values, const QString& company = kCompany)
    {
        test::Columns row{{QStringLiteral("SIRKETKODU"), company},
                          {QStringLiteral("SOZLESMENO"), number},
                          {QStringLiteral("CARIKOD"), QStringLiteral("C") + number}};
        row << values;
        const qint64 key = test::insertRow(db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"),
                                           QStringLiteral("AUTOINCSOZLESME"), row);
        tr.commitWrites();
        return key;
    }
    /// Five contracts of the company and one of another.
    void fiveContracts()
    {
        // Builds one column value. A plain literal passed as the value becomes a QVariant string
        // read as UTF-8, so the Turkish letters survive, while the column names are plain Latin-1.
        const auto c = [](const char* col, const QVariant& v) { return std::pair{QString::fromLatin1(col), v}; };
        // S1 and S3 are near twins on purpose. Their brands are "Demirdöküm" and "Demirdöküm
        // Plus", their addresses "Gül 100% Sokak" and "Gül 100 Sokak". A criterion that matches
        // too loosely brings in S3 as well. The result has a number before the word, unlike that
        // of S2.
        contract("S1", {c("CARIUNVAN", "Ayşe Kaya"), c("TOPLAMBEDEL", 800.0), c("BAKIYE", 100.0), c("HAKEDIS", 50.0),
                        c("RADYATORMARKASI", "Demirdöküm"), c("SONUC", "17 TAMAMLANDI"), c("YAPANUSTA", "Usta A"),
                        c("ADRES", "Gül 100% Sokak"), c("KOLANBITTARIHI", day(2026, 3, 1)),
                        c("SOZLESMETARIHI", day(2026, 3, 1))});
        // The price lies just below the 1000 used as a limit, and its cents make it the row for
        // the exact-price criterion. Its contract day is that of S1, so the two share one group in
        // the report by day.
        contract("S2", {c("CARIUNVAN", "Ali Veli"), c("TOPLAMBEDEL", 999.99), c("BAKIYE", 0.0),
                        c("RADYATORMARKASI", "Baymak"), c("SONUC", "TAMAMLANDI"), c("YAPANUSTA", "Usta A"),
                        c("ADRES", "Lale Sokak"), c("KOLANBITTARIHI", day(2026, 3, 2)),
                        c("SOZLESMETARIHI", day(2026, 3, 1))});
        // The price is exactly 1000, so this row must be missing from both "below 1000" and "above
        // 1000". SONUC is left out and stays NULL, which is the case a filter on finished results
        // can easily lose.
        contract("S3", {c("CARIUNVAN", "Can Demir"), c("TOPLAMBEDEL", 1000.0), c("BAKIYE", 250.0),
                        c("RADYATORMARKASI", "Demirdöküm Plus"), c("YAPANUSTA", "Usta B"), c("ADRES", "Gül 100 Sokak"),
                        c("KOLANBITTARIHI", day(2026, 3, 5)), c("SOZLESMETARIHI", day(2026, 3, 4))});
        // The address as the writers store an apostrophe.
        contract("S4", {c("CARIUNVAN", "Deniz Ak"), c("TOPLAMBEDEL", 2500.0), c("BAKIYE", 1200.0), c("HAKEDIS", 300.0),
                        c("RADYATORMARKASI", "Baymak"), c("SONUC", "05 KONTROLDE"), c("YAPANUSTA", "Usta B"),
                        c("ADRES", "O`Neil Sokak"), c("SOZLESMETARIHI", day(2026, 4, 2))});
        // Has no dates, no balance, no brand and no address. It drops out as soon as a date bound
        // is set, but its price of 0 still counts as below 1000.
        contract("S5", {c("CARIUNVAN", "Ece Su"), c("TOPLAMBEDEL", 0.0), c("SONUC", "01 BEKLEMEDE"),
                        c("YAPANUSTA", "Usta A")});
        // Belongs to company "02". If it shows up, a count of 5 becomes 6 and the price total
        // grows by 10.
        contract("X1", {c("CARIUNVAN", "Başka"), c("TOPLAMBEDEL", 10.0)}, QStringLiteral("02"));
    }
};

// The values of one field over the rows of a dataset, in the dataset's order, as texts. A caller
// that doesn't care about the order sorts the result itself.
QStringList column(Dataset& ds, const QString& field)
{
    QStringList out;
    for (int i = 0; i < ds.rowCount(); ++i) out << ds.value(i, ds.fieldIndex(field)).toString();
    return out;
}

// Collects the text items of a prepared printout, page by page. Pages are numbered from 1. The
// page count is passed to finalText, and it is known only once the whole document has been
// prepared.
QStringList printedTexts(shell::LayoutPrint& print)
{
    QStringList printed;
    const std::shared_ptr<ReportDocument> doc = print.report.prepare();
    for (int p = 1; p <= doc->pageCount(); ++p)
        for (const ReportItem& item : doc->page(p)->items)
            if (item.kind == ReportItem::Kind::Text) printed << item.finalText(doc->pageCount());
    return printed;
}

}  // namespace

class TestContractReports : public QObject {
    Q_OBJECT
private slots:
    void criteria_listTheContractsTheyDescribe_data();
    void criteria_listTheContractsTheyDescribe();
    void moneyColumnsAndTotals_followTheRightsRow_data();
    void moneyColumnsAndTotals_followTheRightsRow();
    void groupReports_countAndSumPerValueAndLeaveTheListAsItWas();
    void printouts_printTheListAsItStandsAndReportAMissingLayout();
    void listPrints_printEachRowsTextsWholeInTheirColumns_data();
    void listPrints_printEachRowsTextsWholeInTheirColumns();
    void sms_oneEscapedMessagePerListedContractAndFailuresReported();
    void sms_refusedWithoutTheNetRightAndCountsTheText();
    void doors_mainMenuAndContractWindowOpenTheReportWhichOpensAContract();
    void dateBoxes_showAWholeDateOnTheScreen();
    void contractMail_needsItsSettingsAndAddressAndSendsTheEscapedSummary();
    void seriesContracts_numberedWaitingCopiesWithoutPostingsOrNone();
    void smsTexts_fillTheSmsWindowForTheCustomerOrTheCraftsman_data();
    void smsTexts_fillTheSmsWindowForTheCustomerOrTheCraftsman();
};

void TestContractReports::criteria_listTheContractsTheyDescribe_data()
{
    // The keys are the names of the window's boxes, so a row reads like a filled-in form. The
    // expected numbers are given in sorted order, except where the row itself chooses an order
    // through cmb_index1.
    QTest::addColumn<QVariantHash>("texts");
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QStringList>("numbers");

    QTest::newRow("nothing filled: every contract of the company")
        << QVariantHash{} << QStringList{} << QStringList{"S1", "S2", "S3", "S4", "S5"};
    // "K" asks for prices below the limit. Of 800, 999.99, 1000, 2500 and 0 that leaves S1, S2 and
    // S5; S3 at exactly 1000 is out.
    QTest::newRow("contract price below 1000")
        << QVariantHash{{"edt_sozlesmetutari", "1000"}, {"cmb_sozlesmetutari", "K"}} << QStringList{}
        << QStringList{"S1", "S2", "S5"};
    // "B" asks for prices above the limit and is strict too: 2500 qualifies, 1000 does not.
    QTest::newRow("contract price above 1000")
        << QVariantHash{{"edt_sozlesmetutari", "1000"}, {"cmb_sozlesmetutari", "B"}} << QStringList{}
        << QStringList{"S4"};
    // With no letter in the combo box the amount must match exactly. It is typed with a decimal
    // comma, so "999,99" has to be read as 999.99 to find S2.
    QTest::newRow("contract price equal")
        << QVariantHash{{"edt_sozlesmetutari", "999,99"}} << QStringList{} << QStringList{"S2"};
    QTest::newRow("balance above 200") << QVariantHash{{"edt_bakiye", "200"}, {"cmb_bakiye", "B"}} << QStringList{}
                                       << QStringList{"S3", "S4"};
    QTest::newRow("radiator brand is the brand, not those before it")
        << QVariantHash{{"edt_radyatormarkasi", "Demirdöküm"}} << QStringList{} << QStringList{"S1"};
    // S1 with "17 TAMAMLANDI" and S2 with the bare word are both finished and go. S3 has a NULL
    // result and must stay: in SQL a negated comparison with NULL is not true, so a plain "not
    // like" would drop it.
    QTest::newRow("leaving out finished results keeps empty ones")
        << QVariantHash{} << QStringList{"chk_tamamlanmamis"} << QStringList{"S3", "S4", "S5"};
    // An upper bound alone takes in its own day: S2 on 2 March is listed, S3 on 5 March is not. S4
    // and S5 have no such date, and an empty date must not count as an early one.
    QTest::newRow("only the column job's end date to")
        << QVariantHash{{"edt_kolonbit2", "02.03.2026"}} << QStringList{} << QStringList{"S1", "S2"};
    // Both ends belong to the range, so S1 and S2 on 1 March are listed along with S3 on 4 March.
    // S4 on 2 April falls outside and S5 has no contract date.
    QTest::newRow("a contract date range")
        << QVariantHash{{"edt_sozlesmetarihi1", "01.03.2026"}, {"edt_sozlesmetarihi2", "31.03.2026"}} << QStringList{}
        << QStringList{"S1", "S2", "S3"};
    // In a LIKE pattern a bare percent sign stands for any run of characters, so "100%" would also
    // find "Gül 100 Sokak" of S3. Only S1 has the sign itself in its address.
    QTest::newRow("address word: a percent sign is a letter")
        << QVariantHash{{"edt_adres", "100%"}} << QStringList{"chk_adresicinde"} << QStringList{"S1"};
    // The typed apostrophe has to be turned into the backtick that S4 was stored with. Left as it
    // is, it would end a quoted SQL text, and even when escaped it would not match the stored
    // address.
    QTest::newRow("address word: a quote breaks nothing")
        << QVariantHash{{"edt_adres", "O'Neil"}} << QStringList{"chk_adresicinde"} << QStringList{"S4"};
    // Without the tick the address is compared as a whole. No contract has just "Gül" as its
    // address, so the list is empty even though two addresses begin with that word.
    QTest::newRow("address without the tick is the whole address")
        << QVariantHash{{"edt_adres", "Gül"}} << QStringList{} << QStringList{};
    // Ascending by price: S5 at 0, S1 at 800, S2 at 999.99. This row's expected list is in the
    // program's order and is not sorted before the comparison.
    QTest::newRow("craftsman, ordered by price")
        << QVariantHash{{"edt_yapanusta", "Usta A"}, {"cmb_index1", "Toplambedel"}} << QStringList{}
        << QStringList{"S5", "S1", "S2"};
    // Usta A has S1, S2 and S5. The tick takes away the two finished ones, which shows that the
    // criteria are joined with "and".
    QTest::newRow("unfinished result and craftsman together")
        << QVariantHash{{"edt_yapanusta", "Usta A"}} << QStringList{"chk_tamamlanmamis"} << QStringList{"S5"};
}

void TestContractReports::criteria_listTheContractsTheyDescribe()
{
    QFETCH(QVariantHash, texts);
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, numbers);
    Desk d;
    d.fiveContracts();
    ContractReports reports(d.db, d.tr, d.session.ctx, true);
    shell::CriteriaValues values;
    // Hands over the criteria under the names of the boxes without building a window, so this test
    // covers the query alone.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) values.texts.insert(it.key(), it.value().toString());
    for (const QString& t : ticks) values.ticks.insert(t, true);
    Dataset rows(d.db, d.tr);
    reports.listele(values).openIn(rows);
    // column() goes by the row count, so the whole result is loaded first.
    rows.fetchAll();
    QStringList listed = column(rows, QStringLiteral("SOZLESMENO"));
    // Where no order was asked for, none is promised, so the numbers are sorted before the
    // comparison. With cmb_index1 filled the order is part of what is checked.
    if (!values.texts.contains(QStringLiteral("cmb_index1"))) listed.sort();
    QCOMPARE(listed, numbers);
    // The totals cover the same rows.
    QCOMPARE(reports.totals().count, numbers.size());
}

void TestContractReports::moneyColumnsAndTotals_followTheRightsRow_data()
{
    QTest::addColumn<bool>("rowExists");
    QTest::addColumn<QString>("ozel1");
    QTest::addColumn<QString>("ozel2");
    QTest::addColumn<bool>("money");

    QTest::newRow("both granted") << true << "E"
                                  << "E" << true;
    // OZELYETKI1 refused with OZELYETKI2 granted is the combination that hides the money.
    QTest::newRow("second only restricts") << true << "H"
                                           << "E" << false;
    // With both refused the money shows again. The two letters have to be judged together: a test
    // of OZELYETKI1 alone would give the wrong answer for this row.
    QTest::newRow("neither") << true << "H"
                             << "H" << true;
    // The two empty letters are not used here. rowExists is false, so no rights are built and Desk
    // receives an empty optional.
    QTest::newRow("no rights row grants nothing") << false << ""
                                                  << "" << false;
}

void TestContractReports::moneyColumnsAndTotals_followTheRightsRow()
{
    QFETCH(bool, rowExists);
    QFETCH(QString, ozel1);
    QFETCH(QString, ozel2);
    QFETCH(bool, money);
    std::optional<shell::Rights> rights;
    if (rowExists) {
        rights = shell::Rights::full();
        rights->set(shell::Right::OZELYETKI1, ozel1);
        rights->set(shell::Right::OZELYETKI2, ozel2);
    }
    Desk d(rights);
    d.fiveContracts();
    Tfrm_sozlesmerapor w(d.session, d.messages);
    w.show();
    QVERIFY(w.listele());
    // The number of contracts is shown whatever the rights are; only the amounts depend on them.
    QCOMPARE(w.lbl_kayit->text(), QStringLiteral("5"));
    const QStringList fields = w.definition().gridFields();
    // Checked column by column, so that the money columns appear all together or not at all.
    for (const QString& m : ContractReports::moneyColumns()) QCOMPARE(fields.contains(m), money);
    // Without the right the total boxes don't exist, rather than being empty or hidden. Code that
    // looks one up by name has to expect that it gets nothing.
    QCOMPARE(w.totalBoxes.isEmpty(), !money);
    if (money) {
        // The price total is 800 + 999.99 + 1000 + 2500 + 0 = 5299.99. The balances add up to 100
        // + 0 + 250 + 1200 = 1550, the HAKEDIS amounts to 50 + 300 = 350. Missing amounts count as
        // nothing, and X1's 10 is not in the total.
        QCOMPARE(w.totalBoxes.value(QStringLiteral("edt_toplamtutar"))->text(), QStringLiteral("5.299,99"));
        QCOMPARE(w.totalBoxes.value(QStringLiteral("edt_toplambakiye"))->text(), QStringLiteral("1.550,00"));
        QCOMPARE(w.totalBoxes.value(QStringLiteral("edt_toplamhakedis"))->text(), QStringLiteral("350,00"));
        // An empty result shows a count of 0 and zero totals in their format.
        w.edits.value(QStringLiteral("edt_sozlesmeno1"))->setText(QStringLiteral("ZZ"));
        QVERIFY(w.listele());
        QCOMPARE(w.lbl_kayit->text(), QStringLiteral("0"));
        // In SQL a sum over no rows is NULL, not 0. The box must still read "0,00" and must not
        // keep the total of the previous listing.
        QCOMPARE(w.totalBoxes.value(QStringLiteral("edt_toplamtutar"))->text(), QStringLiteral("0,00"));
    }
}

void TestContractReports::groupReports_countAndSumPerValueAndLeaveTheListAsItWas()
{
    Desk d;
    d.fiveContracts();
    ContractReports reports(d.db, d.tr, d.session.ctx, true);
    // A column name can't be bound as a query parameter, so it ends up in the statement's text.
    // groupBy must therefore refuse a text that isn't one of its columns instead of passing it on.
    QVERIFY(!reports.groupBy(QStringLiteral("CARIUNVAN; delete from SOZLESME")));

    Tfrm_sozlesmerapor w(d.session, d.messages);
    w.show();
    QStringList printed;
    // Stands in for the preview window and reads the texts during the call, while the print is
    // still at hand.
    w.outputs().preview = [&printed](shell::LayoutPrint& print) { printed = printedTexts(print); };
    // The lower bound leaves out S5, which has no contract date. That is why Usta A comes out
    // below with two contracts and not three.
    w.edits.value(QStringLiteral("edt_sozlesmetarihi1"))->setText(QStringLiteral("01.03.2026"));
    const contracts::ContractGroupReport byCraftsman = ContractReports::groupReports().first();
    QCOMPARE(byCraftsman.column, QStringLiteral("YAPANUSTA"));
    // No listing was made before this call. The group report applies the criteria itself and fills
    // the contract list along with the groups.
    QVERIFY(w.grupRaporu(byCraftsman));
    QVERIFY(w.grd_grup->isVisible());
    Dataset* groups = w.grd_grup->dataset();
    QStringList rows;
    // Each group row holds the value, the number of contracts and the sum of the prices, in that
    // order. The sum goes through a double, so 3500 is written without decimals whatever text the
    // database returns.
    for (int i = 0; i < groups->rowCount(); ++i)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(groups->value(i, 0).toString(), groups->value(i, 1).toString())
                    .arg(groups->value(i, 2).toDouble());
    rows.sort();
    // Usta A has S1 and S2, 800 + 999.99 = 1799.99. Usta B has S3 and S4, 1000 + 2500 = 3500.
    QCOMPARE(rows, (QStringList{"Usta A|2|1799.99", "Usta B|2|3500"}));
    QVERIFY2(printed.contains(byCraftsman.title), qPrintable(printed.join('|')));
    QVERIFY(printed.contains(QStringLiteral("Usta A")));
    // The list stays the contract list: its rows and the statement prints run over.
    QCOMPARE(w.listDataset().rowCount(), 4);
    // The group query must not replace the statement of the list, because the printouts run over
    // that statement. If it did, a print made after a group report would run over groups instead
    // of contracts.
    QVERIFY(w.shownList().sql.startsWith(QStringLiteral("select * from SOZLESME")));

    // By the contract day: one group per day.
    QVERIFY(w.grupRaporu(ContractReports::groupReports().at(5)));
    // The days are 1 March for S1 and S2, 4 March for S3 and 2 April for S4. The dataset pointer
    // was taken before this second report, so the grid has to refill the same dataset and not swap
    // it for a new one.
    QCOMPARE(groups->rowCount(), 3);
}

void TestContractReports::printouts_printTheListAsItStandsAndReportAMissingLayout()
{
    Desk d;
    d.fiveContracts();
    Tfrm_sozlesmerapor w(d.session, d.messages);
    w.show();
    int shown = 0;
    QStringList printed;
    // Counts the previews as well as reading them, so a refused print can be told from one that
    // came out empty.
    w.outputs().preview = [&](shell::LayoutPrint& print) {
        ++shown;
        printed = printedTexts(print);
    };
    // Nothing listed: nothing printed.
    QVERIFY(!w.raporOrnegi(QStringLiteral("istakibi1.frf")));
    QCOMPARE(shown, 0);
    w.edits.value(QStringLiteral("edt_yapanusta"))->setText(QStringLiteral("Usta B"));
    QVERIFY(w.listele());
    // Typing after the listing changes nothing of what prints.
    w.edits.value(QStringLiteral("edt_yapanusta"))->setText(QStringLiteral("Usta A"));
    QVERIFY(w.raporOrnegi(QStringLiteral("istakibi1.frf")));
    QCOMPARE(shown, 1);
    QVERIFY(printed.contains(QStringLiteral("Can Demir")));
    QVERIFY(!printed.contains(QStringLiteral("Ayşe Kaya")));
    // A layout that is not there is reported and shows nothing; the list stays.
    d.messages.shown.clear();
    // Desk copies five layouts into the program folder and this one is not among them, so the
    // window can't find it there.
    QVERIFY(!w.raporOrnegi(QStringLiteral("ustatakip2.frf")));
    QCOMPARE(shown, 1);
    QCOMPARE(d.messages.shown.size(), 1);
    // Still S3 and S4, the contracts of Usta B from the last listing. The failed print neither
    // cleared the list nor listed again with the "Usta A" typed since.
    QCOMPARE(w.listDataset().rowCount(), 2);
    // Every item of both menus names a layout the program ships.
    for (const shell::PrintChoice& p : ContractReports::printouts())
        QVERIFY2(QFile::exists(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(p.file)), qPrintable(p.file));
    // Looks in the folder the layouts are shipped from, not in the test's program folder, which
    // holds only a few of them. A new group report without its layout fails here.
    for (const contracts::ContractGroupReport& g : ContractReports::groupReports())
        QVERIFY2(QFile::exists(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(g.layout)), qPrintable(g.layout));
}

void TestContractReports::listPrints_printEachRowsTextsWholeInTheirColumns_data()
{
    // The caption is the text of the menu item, and the test finds the item by it. Renaming an
    // item in the window means changing it here too.
    QTest::addColumn<QString>("caption");
    QTest::newRow("work follow-up") << QStringLiteral("İş Takip Raporu");
    QTest::newRow("general report") << QStringLiteral("Genel Rapor");
}

void TestContractReports::listPrints_printEachRowsTextsWholeInTheirColumns()
{
    QFETCH(QString, caption);
    // "İş Takip Raporu" cut the craftsman's name and the contract's state at
    // their columns' edges, as "Genel Rapor" cut the customer's name. Contracts with the longest texts their columns
    // hold (the widest state of the list, a 25-letter name, a 60-letter
    // customer, a 100-letter address) print through the window's menu, and
    // every text of a row must stand whole in its box.
    Desk d;
    const auto c = [](const char* col, const QString& v) { return std::pair{QString::fromLatin1(col), QVariant(v)}; };
    const QString customer = QStringLiteral("ÖZGÜNDOĞDU İNŞAAT TAAHHÜT MÜHENDİSLİK SANAYİ VE TİCARET A.Ş.");
    const QString address = QStringLiteral(
        "Çağlayan Mahallesi Gümüşsuyu Caddesi Şehit Öğretmen Ayşegül Yıldırım Sokak No:128 Daire:14 Kağıthane");
    // Guards the test data itself. If someone shortens one of these texts, the test would pass
    // without trying the longest case.
    QCOMPARE(customer.size(), 60);
    QCOMPARE(address.size(), 100);
    int n = 0;
    for (const char* state : {"09 MÜŞTERİDEN EKS", "13 FİRMAYA B.VAR", "09 MÜŞ-FİRMA EKS", "03 PROJE CIZIMDE"})
        d.contract(
            QStringLiteral("2026-000%1").arg(++n),
            {c("SONUC", QString::fromUtf8(state)), c("YAPANUSTA", QStringLiteral("ABDURRAHMAN KARAOSMANOĞLU")),
             c("CARIUNVAN", customer), c("ADRES", address), c("TEL1", QStringLiteral("0 212 444 88 99")),
             c("CEPTEL", QStringLiteral("0 532 888 44 00")), c("YETKILI", QStringLiteral("MUSTAFA KEMAL ÇAKIROĞLU")),
             c("KOMBI", QStringLiteral("DEMİRDÖKÜM NİTROMİX"))});
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList cut;
    QStringList printed;
    int shown = 0;
    // The shower is called from within open() with the finished dialog. A QVERIFY inside the
    // lambda leaves only the lambda, and the test goes on after open(). What must have happened in
    // here is therefore checked again outside, through the count of previews.
    opener.setShower([&](QDialog& dialog) {
        auto* report = qobject_cast<Tfrm_sozlesmerapor*>(&dialog);
        QVERIFY(report);
        report->show();
        // Both checks read the same prepared document, so the texts found and the texts cut come
        // from one layout run.
        report->outputs().preview = [&](shell::LayoutPrint& print) {
            ++shown;
            const std::shared_ptr<ReportDocument> doc = print.report.prepare();
            printed = test::printedTexts(*doc);
            cut = test::rowTextsNotWhole(*doc);
        };
        QVERIFY(report->listele());
        QAction* item = nullptr;
        // A caption that isn't in the menu leaves the pointer null, and the check after the loop
        // stops before it is triggered.
        for (QAction* a : report->findChild<QMenu*>(QStringLiteral("RaporOrnekleri1"))->actions())
            if (a->text() == caption) item = a;
        QVERIFY(item);
        item->trigger();
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Sözleşme")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, 1);
    // Shows that the rows were printed at all. An empty document has no cut texts either and would
    // pass the next check.
    QVERIFY2(printed.contains(QStringLiteral("09 MÜŞTERİDEN EKS")), qPrintable(printed.join(QLatin1Char('|'))));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestContractReports::sms_oneEscapedMessagePerListedContractAndFailuresReported()
{
    Desk d;
    const auto c = [](const char* col, const QVariant& v) { return std::pair{QString::fromLatin1(col), v}; };
    // The ampersand and the angle brackets have to be escaped in the message, or the XML sent to
    // the gateway would be broken.
    d.contract("S1", {c("CARIUNVAN", "A&B Ltd"), c("CEPTEL", "0532 111 22 33"), c("YAPANUSTA", "Usta <A>"),
                      c("BAKIYE", 1250.5), c("BAKIYEDURUMU", "B")});
    // Has neither craftsman nor balance though both are ticked: the labels are still written, with
    // nothing after them.
    d.contract("S2", {c("CARIUNVAN", "Can"), c("CEPTEL", "05441234567")});
    d.contract("S3", {c("CARIUNVAN", "Ece")});
    // The gateway accepts the first two and refuses the third with its error code.
    test::HttpListener gateway(QList<QByteArray>{"ID:1", "ID:2", "51"});
    QSettings ini(QDir(d.folder.path()).filePath(QStringLiteral("norelsa.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Sms/MobildevAdres"), gateway.server() + QStringLiteral("/com.mobilus"));
    // Writes the file out now. The window reads the gateway address from the program folder
    // through its own settings object, and it must find the loopback address there.
    ini.sync();

    Tfrm_sozlesmerapor w(d.session, d.messages);
    w.show();
    QVERIFY(w.listele());
    // The list stands on its last row; every contract still gets one message.
    w.listDataset().setCurrentRow(2);
    w.edt_smsmetni->setText(QStringLiteral("Randevunuz yarın"));
    w.edt_kullaniciadi->setText(QStringLiteral("firma"));
    // The angle brackets serve two checks: the password must be escaped in the request, and it
    // must not turn up in the message shown to the user.
    w.edt_sifre->setText(QStringLiteral("s<1>"));
    w.edt_clientkodu->setText(QStringLiteral("77"));
    w.chk_usta->setChecked(true);
    w.chk_bakiye->setChecked(true);
    // One refused message makes the whole run a failure, even though the other two went out.
    QVERIFY(!w.btn_smsgonderClick());
    gateway.finish();
    // The user name and the client code are joined with a hyphen, "firma" and "77" giving
    // "firma-77". Head and tail are the same for each message; only text and number change between
    // them.
    const QString head = QStringLiteral(
        "<MainmsgBody><UserName>firma-77</UserName><PassWord>s&lt;1&gt;</PassWord>"
        "<Action>0</Action><Mesgbody>");
    const QString tail = QStringLiteral("<Originator></Originator><SDate></SDate></MainmsgBody>");
    // One request for each listed contract, including S3, which has no mobile number. It is sent
    // and left to the gateway to refuse.
    QCOMPARE(gateway.bodies.size(), 3);
    // The number loses its spaces and its leading zero, "0532 111 22 33" becoming 5321112233. The
    // balance is written with a point for thousands and a comma for decimals, followed by the
    // letter from BAKIYEDURUMU.
    QCOMPARE(QString::fromUtf8(gateway.bodies.at(0)),
             head +
                 QStringLiteral("Sayın A&amp;B Ltd Randevunuz yarın  Usta Adı :Usta &lt;A&gt; Bakiyeniz : "
                                "1.250,50 B</Mesgbody><Numbers>5321112233</Numbers>") +
                 tail);
    QCOMPARE(QString::fromUtf8(gateway.bodies.at(1)),
             head +
                 QStringLiteral("Sayın Can Randevunuz yarın  Usta Adı : Bakiyeniz :  </Mesgbody>"
                                "<Numbers>5441234567</Numbers>") +
                 tail);
    // No mobile number: the number element stays empty.
    QVERIFY(gateway.bodies.at(2).contains("<Numbers></Numbers>"));
    // The refused message is named; the run is not reported as a success.
    const QString told = d.messages.last();
    QVERIFY2(told.startsWith(QStringLiteral("2 mesaj gönderildi, 1 mesaj gönderilemedi.")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("Ece")), qPrintable(told));
    QVERIFY(!told.contains(QStringLiteral("s<1>")));
    // The reply box holds the gateway's answer to the third message; the accepted replies "ID:1"
    // and "ID:2" are not kept in it.
    QCOMPARE(w.mmo_cevap->toPlainText(), QStringLiteral("51"));
}

void TestContractReports::sms_refusedWithoutTheNetRightAndCountsTheText()
{
    // All rights but the one for net use, so a refusal in this test can only come from that one.
    Desk d(test::rightsWithout({shell::Right::NETUYGULAMA}));
    d.contract("S1", {{QStringLiteral("CARIUNVAN"), QStringLiteral("Ayşe")},
                      {QStringLiteral("CEPTEL"), QStringLiteral("05321112233")}});
    Tfrm_sozlesmerapor w(d.session, d.messages);
    w.show();
    // The counter starts with a different spacing from the one it has after typing: " 0 / 160" at
    // first, "12  /  160" later. Both are compared exactly.
    QCOMPARE(w.lbl_sayac->text(), QStringLiteral(" 0 / 160"));
    // Seven letters, a space and four letters make 12. The "ş" counts as one character, not as its
    // two UTF-8 bytes.
    w.edt_smsmetni->setText(QStringLiteral("Merhaba Ayşe"));
    QCOMPARE(w.lbl_sayac->text(), QStringLiteral("12  /  160"));
    // 170 characters are cut to 160, the limit named in the counter.
    w.edt_smsmetni->setText(QString(170, QLatin1Char('x')));
    QCOMPARE(w.edt_smsmetni->text().size(), 160);
    QVERIFY(w.listele());
    // Refused before any request: the gateway address points nowhere.
    QVERIFY(!w.btn_smsgonderClick());
    QCOMPARE(d.messages.last(), shell::refusal::kNotAuthorised);
    QVERIFY(!w.btn_tamamClick());
    // Spaces and the leading zero are dropped wherever the spaces stand, so this form gives the
    // same number as one written without them.
    QCOMPARE(ContractSms::number(QStringLiteral("0 532 111 22 33")), QStringLiteral("5321112233"));
}

void TestContractReports::dateBoxes_showAWholeDateOnTheScreen()
{
    Desk d;
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    int checked = 0;
    opener.setShower([&](QDialog& dialog) {
        auto* report = qobject_cast<Tfrm_sozlesmerapor*>(&dialog);
        QVERIFY(report);
        report->resize(1280, 900);
        report->show();
        // The boxes get their real widths only once the window is shown and its layout has run.
        // Measured earlier, they would say nothing about what the user sees.
        QCoreApplication::processEvents();
        // Both boxes of every date range, the second one beside the first included.
        for (const shell::Criterion& c : report->definition().criteria) {
            if (c.kind != shell::CriterionKind::Date) continue;
            QLineEdit* box = report->edits.value(c.name);
            QVERIFY2(box, qPrintable(c.name));
            box->setText(QStringLiteral("31.12.2026"));
            // The width of the typed date in the box's own font. The box must be wider than that,
            // since its frame takes some of the room as well.
            const int needed = box->fontMetrics().horizontalAdvance(box->text());
            QVERIFY2(box->width() > needed, qPrintable(c.name));
            ++checked;
        }
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Sözleşme")), shell::ModuleOpener::Outcome::Opened);
    // If the shower never ran, or the window had no date criteria, the loop would check nothing
    // and the test would still pass. One range alone already has two boxes.
    QVERIFY(checked >= 2);
}

void TestContractReports::doors_mainMenuAndContractWindowOpenTheReportWhichOpensAContract()
{
    Desk d;
    d.fiveContracts();
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    // The object names in the order in which the windows open. A window that opens another goes
    // through the same opener, so the shower is entered again before its first call has returned.
    QStringList shown;
    QStringList contractList;
    opener.setShower([&](QDialog& dialog) {
        shown << dialog.objectName();
        if (auto* report = qobject_cast<Tfrm_sozlesmerapor*>(&dialog)) {
            report->show();
            // This month's contracts, by the double-click on the first date box.
            report->monthRange(QStringLiteral("edt_sozlesmetarihi1"));
            QCOMPARE(report->edits.value(QStringLiteral("edt_sozlesmetarihi1"))->text(),
                     QDate::currentDate().toString(QStringLiteral("01.MM.yyyy")));
            // The month range is cleared again, or S4, dated 2 April 2026, would be listed only
            // when the test runs in that month.
            report->edits.value(QStringLiteral("edt_sozlesmetarihi1"))->clear();
            report->edits.value(QStringLiteral("edt_sozlesmetarihi2"))->clear();
            // The same number in both boxes makes a range of one contract, so row 0 of the list is
            // known to be S4.
            report->edits.value(QStringLiteral("edt_sozlesmeno1"))->setText(QStringLiteral("S4"));
            report->edits.value(QStringLiteral("edt_sozlesmeno2"))->setText(QStringLiteral("S4"));
            QVERIFY(report->listele());
            QVERIFY(report->openContract(0));
        } else if (auto* contract = qobject_cast<contracts::Tfrm_sozlesme*>(&dialog)) {
            contract->show();
            contractList = column(contract->dataset(), QStringLiteral("SOZLESMENO"));
        }
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Sözleşme")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, (QStringList{"Tfrm_sozlesmerapor", "Tfrm_sozlesme"}));
    // The contract window must open on the chosen contract alone and not on the whole table.
    QCOMPARE(contractList, QStringList{"S4"});

    // From the contract window: "Raporlar" → "Sözleşme Raporları" (Ctrl+R).
    shown.clear();
    // This shower only notes the name of the report window and does nothing with it. The first one
    // would open a contract from the report, and the contract would open the report again.
    opener.setShower([&](QDialog& dialog) {
        shown << dialog.objectName();
        if (auto* contract = qobject_cast<contracts::Tfrm_sozlesme*>(&dialog)) {
            contract->show();
            QCOMPARE(contract->SozlesmeRaporlari1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
            QVERIFY(contract->SozlesmeRaporlari1->isEnabled());
            // Opens the report through the opener while the contract window is still being shown,
            // which gives the order checked below.
            contract->SozlesmeRaporlari1->trigger();
        }
    });
    QCOMPARE(opener.open(shell::ContractWindowRequest{}), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, (QStringList{"Tfrm_sozlesme", "Tfrm_sozlesmerapor"}));

    // Without the report and data rights the contract window refuses; without
    // OZELYETKI1 the report opens no contract.
    test::grantRights(d.db, contracts::kContractRightsModule,
                      test::rightsWithout({shell::Right::RAPOR, shell::Right::VERIVER, shell::Right::OZELYETKI1}));
    shown.clear();
    d.messages.shown.clear();
    // The window itself still opens. Its report command also stays enabled, as the shower checks,
    // and refuses with a message only when it is triggered.
    QCOMPARE(opener.open(shell::ContractWindowRequest{}), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, QStringList{"Tfrm_sozlesme"});
    QCOMPARE(d.messages.last(), shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki.Yazdır ve VeriVer)"));
    Tfrm_sozlesmerapor w(d.session, d.messages);
    // This window was not made by the opener, so it has to be given one. With it set, the refusal
    // below comes from the right and not from a missing way to open the contract.
    w.setOpener(&opener);
    w.show();
    QVERIFY(w.listele());
    QVERIFY(!w.openContract(0));
}

namespace {

/// The contract window's 57 parameter rows with the mail rows 47 to 50 in their descriptions.
void mailRows(Database& db, const QStringList& mail)
{
    // mail must have four entries, as rows 47 to 50 read entries 0 to 3; row 49, for example,
    // takes entry 2. An empty entry is stored as NULL. The row number is padded to two digits, so
    // the names run from "01-x" to "57-x".
    for (int row = 1; row <= 57; ++row)
        test::insertRow(
            db, QStringLiteral("FORMPAREMETRELERI"), QStringLiteral("KAYITNO"),
            QStringLiteral("AUTOINCFORMPARAMETRELERI"),
            {{QStringLiteral("FORMADI"), QStringLiteral("sozlesme")},
             {QStringLiteral("PARAMETREADI"), QStringLiteral("%1-x").arg(row, 2, 10, QLatin1Char('0'))},
             {QStringLiteral("SIRKETKODU"), QStringLiteral("SISTEM")},
             {QStringLiteral("ACIKLAMA"),
              row >= 47 && row <= 50 && !mail.at(row - 47).isEmpty() ? QVariant(mail.at(row - 47)) : QVariant()}});
    // Commits on the database's default transaction, the one Desk calls tr. A delete made there
    // just before is committed together with the new rows.
    db.defaultTransaction().commitWrites();
}

/// Opens the contract window from the main menu and runs `work` on it.
void onContractWindow(Desk& d, const std::function<void(contracts::Tfrm_sozlesme&)>& work)
{
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    // Set only when the contract window really came up. Without it, checks inside work that never
    // ran would go unnoticed.
    bool ran = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<contracts::Tfrm_sozlesme*>(&dialog);
        if (!w) return;
        w->show();
        ran = true;
        // The window is lent for the length of this call. work must not keep a reference to it,
        // since the opener owns the dialog and may be done with it afterwards.
        work(*w);
    });
    QCOMPARE(opener.open(shell::ContractWindowRequest{}), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

}  // namespace

void TestContractReports::contractMail_needsItsSettingsAndAddressAndSendsTheEscapedSummary()
{
    Desk d;
    // The account code has to be the one contract() derives, "C" plus "S1". The mail address is
    // found through it, not in the contract.
    test::addAccount(d.db, {QStringLiteral("CS1"),
                            QStringLiteral("Ayşe & Co"),
                            kCompany,
                            {{QStringLiteral("E_MAIL"), QStringLiteral("ayse@example.com")}}});
    test::addAccount(d.db, {QStringLiteral("CS2"), QStringLiteral("Mailsiz"), kCompany, {}});
    d.contract("S1", {{QStringLiteral("CARIUNVAN"), QStringLiteral("Ayşe & Co")},
                      {QStringLiteral("TOPLAMRADYOTOR"), 12.5},
                      {QStringLiteral("RADTOPLAMA"), QStringLiteral("E")},
                      {QStringLiteral("TOPLAMBEDEL"), 10000.0}});
    d.contract("S2", {{QStringLiteral("CARIUNVAN"), QStringLiteral("Mailsiz")}});

    // Row 47 alone: the settings are missing and nothing is tried.
    mailRows(d.db, {QStringLiteral("Norelsa Tesisat"), {}, {}, {}});
    onContractWindow(d, [&](contracts::Tfrm_sozlesme& w) {
        QVERIFY(!w.MailGonder1Click());
        QCOMPARE(d.messages.last(), ContractMail::kSettingsMissing);
    });

    test::SmtpListener server;
    // Removes the first set of rows, or each parameter would be there twice, once with its old and
    // once with its new text.
    Query::exec(d.db, d.tr, QStringLiteral("delete from FORMPAREMETRELERI"));
    mailRows(d.db, {QStringLiteral("Norelsa <Tesisat>"), server.host(), QStringLiteral("gonderen@example.com"),
                    QStringLiteral("gizli")});
    onContractWindow(d, [&](contracts::Tfrm_sozlesme& w) {
        // The customer without an address: refused before any connection.
        w.dataset().setCurrentRow(1);
        QVERIFY(!w.MailGonder1Click());
        QCOMPARE(d.messages.last(), ContractMail::kNoAddress);
        // Back to S1, whose customer has an address. The current row of the window's dataset
        // decides who gets the mail.
        w.dataset().setCurrentRow(0);
        QVERIFY2(w.MailGonder1Click(), qPrintable(d.messages.last()));
        QCOMPARE(d.messages.last(), ContractMail::kSent);
    });
    server.finish();
    // Exactly one mail: the attempt for the customer without an address left nothing on the
    // server.
    QCOMPARE(server.messages.size(), 1);
    QCOMPARE(server.authUser, QStringLiteral("gonderen@example.com"));
    QCOMPARE(server.authPassword, QStringLiteral("gizli"));
    const QString html = test::htmlPartOf(server.messages.first());
    // The labels are padded to 27 characters so that the colons line up: "Müşteri Adı" has 11
    // letters and gets 16 blanks, "Radyatör Tutarı" 15 and 12, "Toplam Tutar" 12 and 15.
    QVERIFY2(html.contains(QStringLiteral("<h5> Müşteri Adı") + QString(16, QLatin1Char(' ')) +
                           QStringLiteral(": Ayşe &amp; Co</h5>")),
             qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("<h5> Radyatör Tutarı") + QString(12, QLatin1Char(' ')) +
                          QStringLiteral(": 12,50</h5>")));
    // The total as every box shows it, not "10000.00".
    QVERIFY2(html.contains(QStringLiteral("<h5> Toplam Tutar") + QString(15, QLatin1Char(' ')) +
                           QStringLiteral(": 10.000,00</h5>")),
             qPrintable(html));
    // The text of parameter row 47 also goes into the HTML and has to be escaped like the
    // customer's data.
    QVERIFY(html.contains(QStringLiteral("<h5>Norelsa &lt;Tesisat&gt;</h5>")));
    // The title may stand in the mail as plain UTF-8 or as an encoded subject header; either form
    // is accepted.
    QVERIFY(server.messages.first().contains("SÖZLEŞME BİLGİLERİNİZ") ||
            server.messages.first().contains("Subject: =?UTF-8?"));
    // The password left the parameter rows for the protected store, not in clear.
    QCOMPARE(
        Query::scalar(d.db, d.tr, QStringLiteral("select count(*) from FORMPAREMETRELERI where ACIKLAMA = 'gizli'"))
            .toInt(),
        0);
    // The stored password must still be readable through the program's own function, as later
    // mails depend on it once it is gone from the parameter rows.
    QCOMPARE(shell::LoadMailPassword(ContractMail::kWindowKey, d.folder.path()), QStringLiteral("gizli"));
    QFile stored(QDir(d.folder.path()).filePath(QStringLiteral("MAILINFO.DAT")));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(!stored.readAll().contains("gizli"));
    // Without the net right the command refuses.
    test::grantRights(d.db, contracts::kContractRightsModule, test::rightsWithout({shell::Right::NETUYGULAMA}));
    // The settings and the address are still good, so the missing right alone accounts for this
    // refusal.
    onContractWindow(d, [&](contracts::Tfrm_sozlesme& w) {
        QVERIFY(!w.MailGonder1Click());
        QCOMPARE(d.messages.last(), ContractMail::kNotAuthorised);
    });
}

void TestContractReports::seriesContracts_numberedWaitingCopiesWithoutPostingsOrNone()
{
    Desk d;
    const auto c = [](const char* col, const QVariant& v) { return std::pair{QString::fromLatin1(col), v}; };
    // Approval "E" and the state "05 KONTROLDE" are set so that the copies can be seen to start
    // over instead of taking these two along.
    d.contract("2024-15",
               {c("CARIUNVAN", "Site Yönetimi"), c("KOMBI", "Kombi X"), c("TOPLAMBEDEL", 5000.0), c("PROJEONAYI", "E"),
                c("SONUC", "05 KONTROLDE"), c("ADRES", "Çınar Apt."), c("ISEBASLAMATARIHI", day(2026, 5, 4))});
    // Nine letters long, so a copy's number "ABCDEFGHI-1" needs eleven characters, more than the
    // column takes.
    d.contract("ABCDEFGHI", {c("CARIUNVAN", "Uzun")});
    // The source number "2024-15" has one hyphen and its copies have two, so the first pattern
    // finds the copies only. The second would find a copy of the long number, of which there must
    // be none.
    const QString copies = QStringLiteral(
        "select SOZLESMENO, CARIKOD, CARIUNVAN, KOMBI, TOPLAMBEDEL, ADRES, SONUC, PROJEONAYI, CHATMA, ISEBASLAMATARIHI "
        "from SOZLESME where SOZLESMENO like '%-%-%' or SOZLESMENO like 'ABCDEFGHI-%' order by SOZLESMENO");
    // Shared with the lambda by reference, so a change here alters the answer of the next run.
    // Without a value it stands for a cancelled count box.
    std::optional<int> count = 3;
    onContractWindow(d, [&](contracts::Tfrm_sozlesme& w) {
        w.askSeriesCount = [&] { return count; };
        d.messages.answers = {true};
        QVERIFY2(w.SeriSozlesmeOlustur1Click(), qPrintable(d.messages.last()));
        QVERIFY(d.messages.shown.contains(ContractSeries::kPostQuestion));
        // The same numbers again: refused whole.
        d.messages.answers = {true};
        // The first number, 2024-15-1, is already taken, so the whole series is refused rather
        // than only the numbers in use.
        QVERIFY(!w.SeriSozlesmeOlustur1Click());
        QVERIFY(d.messages.last().startsWith(contracts::ContractBook::kNumberUsed));
        // A cancelled count box makes nothing.
        count.reset();
        QVERIFY(!w.SeriSozlesmeOlustur1Click());
        // A number the column cannot hold whole: nothing is made.
        count = 2;
        // Moves the window to the contract with the long number, since the series is made from the
        // current row.
        w.dataset().locate(QStringLiteral("SOZLESMENO"), QStringLiteral("ABCDEFGHI"));
        QVERIFY(!w.SeriSozlesmeOlustur1Click());
        QCOMPARE(d.messages.last(), ContractSeries::kNumberTooLong.arg(QStringLiteral("ABCDEFGHI-1")));
    });
    // What each copy holds after its number. Customer, goods, price, address and start date are
    // taken over; the state goes back to "01 BEKLEMEDE" and the approval from "E" to "H". CHATMA
    // reads "E" although the source row never set it.
    const QString copy =
        QStringLiteral("|C2024-15|Site Yönetimi|Kombi X|5000.00|Çınar Apt.|01 BEKLEMEDE|H|E|2026-05-04");
    // Just the three copies of the first run: the repeated, the cancelled and the too long series
    // added no row.
    QCOMPARE(test::rowTexts(d.db, d.tr, copies, {}, test::CellText::Days),
             (QStringList{QStringLiteral("2024-15-1") + copy, QStringLiteral("2024-15-2") + copy,
                          QStringLiteral("2024-15-3") + copy}));
    // Stored only: no account or cash rows.
    QCOMPARE(Query::scalar(d.db, d.tr, QStringLiteral("select count(*) from CARI_HAREKET")).toInt(), 0);
    QCOMPARE(Query::scalar(d.db, d.tr, QStringLiteral("select count(*) from KASA")).toInt(), 0);
}

void TestContractReports::smsTexts_fillTheSmsWindowForTheCustomerOrTheCraftsman_data()
{
    // The position of the command in the SMS menu, counted from 0. Adding or moving an item in
    // that menu shifts these numbers.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");

    const QString customer = QStringLiteral("Sayin Ayşe Kaya");
    // The date comes from ISEBASLAMATARIHI and "T-9" from TESISATNO of the contract created in the
    // test.
    QTest::newRow("gas work starts")
        << 0 << "05321112233"
        << customer + QStringLiteral(
                          "\n04.05.2026 Tarihinde  T-9 Tesisat nolu yerinize ustalarimiz dogalgaz donusum "
                          "isine baslayacaktir..Bilginize.");
    // The distributor is the text of SAYACDURUMU, and its "İ" is kept although the fixed words
    // around it are mostly written without Turkish letters.
    QTest::newRow("contract approved names the distributor as typed")
        << 3 << "05321112233"
        << customer + QStringLiteral(
                          "\n Firmamizin yaptigi dogalgaz tesisatı projesi icin İzmirgaz abonelik belgesini "
                          "bize iletiniz.Iyi gunler dileriz");
    // The contract has no appointment date. The sentence is still made, with a blank where the
    // date would stand, which is why two spaces follow the line break.
    QTest::newRow("gas appointment without a date")
        << 4 << "05321112233"
        << customer + QStringLiteral(
                          "\n  Tarihinde Gaz Acim isleminiz yapilacaktir.Evde bulunmanizi rica eder iyi "
                          "gunler dileriz.");
    QTest::newRow("the customer, greeting only") << 5 << "05321112233" << customer;
    // The craftsman's name and number come from the account that USTAKODU points to, not from the
    // contract, whose CEPTEL is the customer's.
    QTest::newRow("the craftsman") << 6 << "05559998877" << QStringLiteral("Sayin Usta Bir");
    QTest::newRow("the customer's data to the craftsman, no greeting")
        << 7 << "05559998877" << QStringLiteral("Ayşe Kaya\nAdres:Gül Sokak 5 CepNo:05321112233 Tes.No:T-9");
}

void TestContractReports::smsTexts_fillTheSmsWindowForTheCustomerOrTheCraftsman()
{
    QFETCH(int, item);
    QFETCH(QString, number);
    QFETCH(QString, text);
    Desk d;
    test::addAccount(d.db, {QStringLiteral("U1"),
                            QStringLiteral("Usta Bir"),
                            kCompany,
                            {{QStringLiteral("CEP_TEL"), QStringLiteral("05559998877")}}});
    d.contract("S1", {{QStringLiteral("CARIUNVAN"), QStringLiteral("Ayşe Kaya")},
                      {QStringLiteral("CEPTEL"), QStringLiteral("05321112233")},
                      {QStringLiteral("ADRES"), QStringLiteral("Gül Sokak 5")},
                      {QStringLiteral("TESISATNO"), QStringLiteral("T-9")},
                      {QStringLiteral("USTAKODU"), QStringLiteral("U1")},
                      {QStringLiteral("SAYACDURUMU"), QStringLiteral("İzmirgaz")},
                      {QStringLiteral("ISEBASLAMATARIHI"), day(2026, 5, 4)}});
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QString shownNumber, shownText;
    // Runs twice: first for the contract window, then, from inside the trigger, for the SMS window
    // that the command opens. The second call reads the two boxes and returns before the checks
    // meant for the contract window.
    opener.setShower([&](QDialog& dialog) {
        if (auto* sms = qobject_cast<messaging::Tfrm_smsgonderme*>(&dialog)) {
            shownNumber = sms->edt_cepnolari->text();
            shownText = sms->Memo3->toPlainText();
            return;
        }
        auto* w = qobject_cast<contracts::Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        w->show();
        QAction* command = w->SmsIslemleri1->actions().at(item);
        QVERIFY(command->isEnabled());
        command->trigger();
    });
    QCOMPARE(opener.open(shell::ContractWindowRequest{}), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shownNumber, number);
    // The beginning is compared, so text that the window adds after it makes no difference.
    QVERIFY2(shownText.startsWith(text), qPrintable(shownText));
}

}  // namespace tst_contractreports

NORELSA_TEST_MAIN(tst_contractreports, TestContractReports)

#include "tst_contractreports.moc"
