// The ledger reports' criteria and lists, the trial balance and the
// maintenance commands, over a real Firebird database (no windows).

#include "database.h"
#include "ledgercriteria.h"
#include "ledgerfixture.h"
#include "ledgermaintenance.h"
#include "messages.h"
#include "query.h"
#include "testregistry.h"
#include "transaction.h"
#include "trialbalance.h"

#include <QtTest>

// Lets LedgerCriteria travel through addColumn and QFETCH. The macro has to stand outside all
// namespaces and before the first use of the type in a QVariant.
Q_DECLARE_METATYPE(nor::ledger::LedgerCriteria)

namespace tst_reportrules {

using namespace nor;
using namespace nor::ledger;
using namespace nor::test;

namespace {

// The fixture of these tests: the ledger's test database, maintenance commands whose messages and
// questions are recorded instead of shown, and helpers that read lines and reports back as text.
struct Books : LedgerBooks {
    // Declared before maintenance, which is given this object when it is constructed; members are
    // built in the order they are declared.
    RecordedMessages messages;
    // Full rights for one company. The test of a missing right builds its own LedgerMaintenance.
    LedgerMaintenance maintenance{db, tr, messages, kCompany, shell::Rights::full()};

    // Runs the list statement for the criteria and returns one column of it in KAYITNO order, so
    // the expected lists follow the order of adding. The column name is raised to upper case
    // because Firebird reports unquoted names that way.
    QStringList listed(const LedgerCriteria& k, const QString& column = QStringLiteral("yevmiyeno"))
    {
        const LedgerCondition c = LedgerReports::condition(k, kCompany);
        QStringList out;
        Query q(db, tr);
        q.prepare(LedgerReports::listSql(c, QStringLiteral("KAYITNO")));
        q.bindAll(c.params);
        q.execute();
        while (q.next()) out << q.value(column.toUpper()).toString();
        return out;
    }

    // The rows of one trial balance, sorted by account code as text, so "100" comes before
    // "100.01.001" and that before "120.100.01". The key is a double, the type build() returns it
    // in.
    QStringList report(double raporNo)
    {
        return rows(
            QStringLiteral("select hesapkodu, hesapaciklamasi, fisturu, borc, alacak, borcbakiye, alacakbakiye, "
                           "anahesapkodu, raporadi from gmrapor where raporno = :r order by hesapkodu"),
            {{QStringLiteral("r"), raporNo}}, CellText::Plain);
    }

    // The line keys in order of adding, as the renumbering commands take them. The default
    // condition 1=1 is true for all lines, those of other companies included.
    QList<qint64> keys(const QString& where = QStringLiteral("1=1"))
    {
        QList<qint64> out;
        for (const QString& k :
             rows(QStringLiteral("select kayitno from gmuhasebe1 where %1 order by kayitno").arg(where), {},
                  CellText::Plain))
            out << k.toLongLong();
        return out;
    }
};

}  // namespace

// The database tests each start from a new Books, so the lines and reports they count are the ones
// they made themselves.
class TestReportRules : public QObject {
    Q_OBJECT

private slots:
    void criteria_data();
    void criteria();
    void criteria_unreadableBoxesAreReported();
    void totalsAndGroups();
    void unbalancedVouchers_eitherSideAfterRounding();
    void journalMovementReport();

    void trialBalance_sumsAccountAndItsSubAccounts();
    void trialBalance_options_data();
    void trialBalance_options();
    void trialBalance_criteriaLimitTheLines();
    void trialBalance_listAndTotals();
    void trialBalance_sidesThatDifferNameTheVouchers();

    void periodLock_listedLinesEmptyLocksIncluded();
    void maintenance_needsItsRight();
    void renumber_listedKeepsOneNumberPerVoucher();
    void renumber_long_data();
    void renumber_long();
    void renumber_byDocumentKeepsKindsApart();
    void repairs();
    void emptyLinesGoButThoseOfAClosedPeriod();
};

// The expected journal numbers refer to the four lines of company 01 that criteria() adds: 10,
// 100, 95 and 2, in that order.
void TestReportRules::criteria_data()
{
    QTest::addColumn<LedgerCriteria>("criteria");
    QTest::addColumn<QStringList>("journals");
    LedgerCriteria range;
    // As text, "10", "100" and "2" lie between "1" and "9", while "95" sorts after "9" and drops
    // out. A numeric comparison would find just the line numbered 2.
    range.yevmiyeNo1 = QStringLiteral("1");
    range.yevmiyeNo2 = QStringLiteral("9");
    QTest::newRow("numbers compare as text") << range << QStringList{"10", "100", "2"};
    LedgerCriteria dates;
    dates.fisTarihi1 = QStringLiteral("13.03.2026");
    dates.fisTarihi2 = QStringLiteral("13.03.2026");
    QTest::newRow("one day, whatever the time") << dates << QStringList{"95", "2"};
    LedgerCriteria empty;
    // What a date box holds when nothing was typed: it counts as empty, neither as a condition nor
    // as an unreadable date.
    empty.fisTarihi1 = QStringLiteral("  .  .    ");
    QTest::newRow("unfilled mask") << empty << QStringList{"10", "100", "95", "2"};
    LedgerCriteria amounts;
    amounts.borc1 = QStringLiteral("50");
    amounts.hesapKodu1 = QStringLiteral("100");
    amounts.hesapKodu2 = QStringLiteral("100.99");
    QTest::newRow("amount and code range") << amounts << QStringList{"100"};
    LedgerCriteria name;
    name.hesapAdi = QStringLiteral("KASA");
    name.fisTuru = QStringLiteral("MAHSUP");
    QTest::newRow("name and kind") << name << QStringList{"10"};
}

void TestReportRules::criteria()
{
    QFETCH(LedgerCriteria, criteria);
    QFETCH(QStringList, journals);
    Books b;
    b.addLine({.yevmiyeno = QStringLiteral("10"),
               .hesapkodu = QStringLiteral("100.01"),
               .borc = 10,
               .hesapaciklamasi = QStringLiteral("KASA")});
    b.addLine({.yevmiyeno = QStringLiteral("100"), .hesapkodu = QStringLiteral("100.02"), .borc = 60});
    b.addLine({.yevmiyeno = QStringLiteral("95"),
               .hesapkodu = QStringLiteral("600"),
               .alacak = 70,
               .date = kToday.addDays(-1)});
    // Written directly to get an hour in fistarihi and the key 99, which puts this line last in
    // the list.
    b.exec(QStringLiteral("insert into gmuhasebe1 (kayitno, sirketkodu, yevmiyeno, hesapkodu, borc, alacak, fistarihi) "
                          "values (99, '01', '2', '120', 0, 5, :d)"),
           {{QStringLiteral("d"), QDateTime(kToday.addDays(-1), QTime(16, 45))}});
    // Belongs to another company and must be absent from all the results, even from those without
    // a condition.
    b.addLine({.yevmiyeno = QStringLiteral("3"), .company = kOtherCompany});
    QStringList got = b.listed(criteria);
    QCOMPARE(got, journals);
}

// A box that cannot be read is reported with its label and its text. Dropping it silently would
// widen the list without the user knowing.
void TestReportRules::criteria_unreadableBoxesAreReported()
{
    LedgerCriteria k;
    // Well formed but not in the calendar, so checking the shape of the text would not be enough.
    k.fisTarihi1 = QStringLiteral("31.02.2026");
    k.borc2 = QStringLiteral("on bin");
    const LedgerCondition c = LedgerReports::condition(k, kCompany);
    QCOMPARE(c.problems, (QStringList{"Fiş Tarihi: Geçersiz Tarih \"31.02.2026\"", "Borc: Geçersiz Tutar \"on bin\""}));
}

// As doubles, 0.1 + 0.2 gives 0.30000000000000004. The total is expected as 0.3, so the sums must
// be rounded before they are shown or compared.
void TestReportRules::totalsAndGroups()
{
    Books b;
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .hesapkodu = QStringLiteral("100"), .borc = 0.1});
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .hesapkodu = QStringLiteral("100"), .borc = 0.2});
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .hesapkodu = QStringLiteral("600"), .alacak = 0.3});
    // Empty criteria leave the company as the one condition, bound as :p0. That is why the
    // statement with a refused sort column, checked at the end, stops right after :p0.
    const LedgerCondition c = LedgerReports::condition({}, kCompany);
    QCOMPARE(b.rows(LedgerReports::totalsSql(c), c.params, CellText::Plain), QStringList{"0.3|0.3|<null>|<null>"});
    // A group's cells are its value, its line count, debit, credit, two sums that are null here,
    // and debit minus credit: for 600 that is 0.00 - 0.30 = -0.30.
    QCOMPARE(b.rows(LedgerReports::groupSql(c, QStringLiteral("HESAPKODU")), c.params, CellText::Days),
             (QStringList{"100|2|0.30|0.00|<null>|<null>|0.30", "600|1|0.00|0.30|<null>|<null>|-0.30"}));
    // Only columns of the fixed list reach the statement.
    QVERIFY(LedgerReports::listSql(c, QStringLiteral("BORC desc; --")).endsWith(QStringLiteral(":p0")));
}

// J1 has too much debit and J2 too much credit, so a check for one sign alone would miss a
// voucher. J3 differs by the noise of 0.1 + 0.2 and must not be listed.
void TestReportRules::unbalancedVouchers_eitherSideAfterRounding()
{
    Books b;
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .borc = 100});
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .alacak = 60});
    b.addLine({.yevmiyeno = QStringLiteral("J2"), .borc = 60});
    b.addLine({.yevmiyeno = QStringLiteral("J2"), .alacak = 100});
    b.addLine({.yevmiyeno = QStringLiteral("J3"), .borc = 0.1});
    b.addLine({.yevmiyeno = QStringLiteral("J3"), .borc = 0.2});
    b.addLine({.yevmiyeno = QStringLiteral("J3"), .alacak = 0.3});
    const LedgerCondition c = LedgerReports::condition({}, kCompany);
    // The last cell is debit minus credit and carries the sign: 100 - 60 = 40.00 and 60 - 100 =
    // -40.00.
    QCOMPARE(b.rows(LedgerReports::unbalancedSql(c, QStringLiteral("YEVMIYENO")), c.params),
             (QStringList{"J1|2|100.00|60.00|<null>|<null>|40.00", "J2|2|60.00|100.00|<null>|<null>|-40.00"}));
}

// The journal movement report has one master row for each journal number and day, the lines of
// that group as detail, and the totals carried forward from before the first day.
void TestReportRules::journalMovementReport()
{
    Books b;
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .hesapkodu = QStringLiteral("600"), .alacak = 7});
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .hesapkodu = QStringLiteral("100"), .borc = 7});
    b.addLine({.yevmiyeno = QStringLiteral("J0"), .borc = 4, .date = kToday.addDays(-5)});
    // The same number on another day is another group.
    b.addLine(
        {.yevmiyeno = QStringLiteral("J1"), .hesapkodu = QStringLiteral("102"), .borc = 1, .date = kToday.addDays(-1)});
    LedgerCriteria k;
    k.fisTarihi1 = QStringLiteral("14.03.2026");
    // Together with the date this leaves a single line, the debit of 7 on account 100, so the
    // master row counts 1 line and shows 7.00|0.00.
    k.hesapKodu1 = k.hesapKodu2 = QStringLiteral("100");
    const LedgerCondition c = LedgerReports::condition(k, kCompany);
    const QStringList master = b.rows(LedgerReports::journalMasterSql(c), c.params);
    QCOMPARE(master.size(), 1);
    QVERIFY2(master[0].startsWith(QStringLiteral("J1|2026-03-14|1|7.00|0.00|J1|")), qPrintable(master[0]));
    // The cells from the sixth on form the group's key. The detail rows end with the same key,
    // which ties them to their master row.
    const QString key = master[0].section(QLatin1Char('|'), 5);
    // The group's lines are all its lines, not only those the criteria list.
    QVariantHash params = c.params;
    // The detail statement needs the company under a name of its own besides the parameters of the
    // criteria.
    params.insert(QStringLiteral("sirketkodu"), kCompany);
    // The select list is cut down to the account and the key, so the comparison does not depend on
    // the table's other columns. Account 102 is absent, because its line has another day.
    QCOMPARE(b.rows(LedgerReports::journalDetailSql(c).replace(QStringLiteral("select g.*,"),
                                                               QStringLiteral("select g.hesapkodu,")),
                    params),
             (QStringList{QStringLiteral("100|") + key, QStringLiteral("600|") + key}));
    // The lines before midnight of kToday are the debits 4 and 1, hence 5.00; today's 7 on either
    // side is not carried forward.
    QCOMPARE(b.rows(LedgerReports::carriedForwardSql(true),
                    {{QStringLiteral("s"), kCompany}, {QStringLiteral("before"), QDateTime(kToday, QTime(0, 0))}}),
             QStringList{"5.00|0.00"});
}

// A report row sums an account's own lines and those of its sub-accounts, whose codes continue it
// after a dot. The lines added here include codes that merely resemble 100.
void TestReportRules::trialBalance_sumsAccountAndItsSubAccounts()
{
    Books b;
    b.addAccount(QStringLiteral("100"), QStringLiteral("KASA"));
    b.addAccount(QStringLiteral("100.01.001"), QStringLiteral("MERKEZ KASA"));
    b.addAccount(QStringLiteral("120.100.01"), QStringLiteral("ALICI"));
    b.addAccount(QStringLiteral("320"), QStringLiteral("SATICI"));
    b.addAccount(QStringLiteral("X"), QStringLiteral("DENGE"));
    // Account 100 ends with debit 50 + 300 = 350 and credit 100 from its sub-account, so its
    // balance is 250.
    b.addLine({.hesapkodu = QStringLiteral("100"), .borc = 50});
    b.addLine({.hesapkodu = QStringLiteral("320"), .alacak = 40.5});
    b.addLine({.hesapkodu = QStringLiteral("100.01.001"), .borc = 300});
    b.addLine({.hesapkodu = QStringLiteral("100.01.001"), .alacak = 100});
    // The code contains 100 but does not begin with it, so this 80 must not reach account 100.
    b.addLine({.hesapkodu = QStringLiteral("120.100.01"), .borc = 80});
    // The code begins with 100 but has no dot after it, so it is no sub-account. It has no account
    // card either, hence 5 report rows and not 6.
    b.addLine({.hesapkodu = QStringLiteral("1000"), .borc = 1});
    // Equal sides leave an account with movement but no balance, which the second comparison
    // expects as 0 with a null side.
    b.addLine({.hesapkodu = QStringLiteral("X"), .borc = 25, .alacak = 25});
    b.addLine({.hesapkodu = QStringLiteral("100"), .borc = 999, .company = kOtherCompany});
    TrialBalance tb(b.db, b.tr, kCompany);
    const TrialBalanceResult r =
        tb.build(LedgerReports::condition({}, kCompany), {}, QDateTime(kToday, QTime(9, 5, 7)));
    // One row for each of the five account cards.
    QCOMPARE(r.rows, 5);
    // Without a name of its own a report is named after the moment passed in: 14 March 2026,
    // 09:05:07 becomes 260314-090507.
    QCOMPARE(r.raporAdi, QStringLiteral("260314-090507"));
    // The cells after the name are the kind, debit, credit and the two balances, of which at most
    // one is filled, then the main account. The kind is T with the first character of the code: T1
    // for 100, TX for X.
    QCOMPARE(b.report(r.raporNo),
             (QStringList{"100|KASA|T1|350|100|250|0|100|260314-090507",
                          "100.01.001|MERKEZ KASA|T1|300|100|200|0|100|260314-090507",
                          "120.100.01|ALICI|T1|80|0|80|0|120|260314-090507",
                          "320|SATICI|T3|0|40.5|0|40.5|320|260314-090507", "X|DENGE|TX|25|25|0|0|X|260314-090507"}));
    // The balance column: the balance with its side, "B" debit, "A" credit, none for a closed account.
    QCOMPARE(b.rows(QStringLiteral("select hesapkodu, bakiye, bakiyedurum from gmrapor where raporno = :r "
                                   "order by hesapkodu"),
                    {{QStringLiteral("r"), r.raporNo}}, CellText::Plain),
             (QStringList{"100|250|B", "100.01.001|200|B", "120.100.01|80|B", "320|40.5|A", "X|0|<null>"}));
    QCOMPARE(TrialBalance::kBuilt, QStringLiteral("Mizan Başarıyla Oluşturuldu."));
}

// rows is the size of the second report; reports is how many reports are stored after both builds.
void TestReportRules::trialBalance_options_data()
{
    QTest::addColumn<bool>("deleteOld");
    QTest::addColumn<bool>("movementOnly");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("reports");
    QTest::newRow("keep old, every account") << false << false << 3 << 2;
    QTest::newRow("delete old") << true << false << 3 << 1;
    // Of three accounts one row remains, while the earlier report stays, because deleteOld is off.
    QTest::newRow("moved accounts only") << false << true << 1 << 2;
}

void TestReportRules::trialBalance_options()
{
    QFETCH(bool, deleteOld);
    QFETCH(bool, movementOnly);
    QFETCH(int, rows);
    QFETCH(int, reports);
    Books b;
    b.addAccount(QStringLiteral("100"), QStringLiteral("KASA"));
    b.addAccount(QStringLiteral("600"), QStringLiteral("SATIŞ"));
    b.addAccount(QStringLiteral("700"), QStringLiteral("MALİYET"));
    b.addLine({.hesapkodu = QStringLiteral("100"), .borc = 5});
    // A negative debit. When only moved accounts are asked for, this account is left out along
    // with 700, which has no line at all.
    b.addLine({.hesapkodu = QStringLiteral("600"), .borc = -5});
    TrialBalance tb(b.db, b.tr, kCompany);
    const TrialBalanceResult first = tb.build(LedgerReports::condition({}, kCompany), {});
    // The options are, in order, delete the old reports, moved accounts only, and the name. A name
    // given here takes the place of the one made from the time.
    const TrialBalanceResult second =
        tb.build(LedgerReports::condition({}, kCompany), {deleteOld, movementOnly, QStringLiteral("Mart")});
    // Builds in the same second still get their own numbers.
    QVERIFY(second.raporNo > first.raporNo);
    QCOMPARE(second.rows, rows);
    QCOMPARE(second.raporAdi, QStringLiteral("Mart"));
    QCOMPARE(b.rows(QStringLiteral("select count(distinct raporno) from gmrapor")).value(0).toInt(), reports);
}

// The criteria choose the lines that are summed, not the accounts that are listed. Account 600
// keeps its row although its line is filtered out.
void TestReportRules::trialBalance_criteriaLimitTheLines()
{
    Books b;
    b.addAccount(QStringLiteral("100"), QStringLiteral("KASA"));
    b.addAccount(QStringLiteral("600"), QStringLiteral("SATIŞ"));
    b.addLine({.hesapkodu = QStringLiteral("100"), .borc = 5});
    b.addLine({.hesapkodu = QStringLiteral("600"), .alacak = 5});
    LedgerCriteria k;
    k.hesapKodu1 = QStringLiteral("100");
    k.hesapKodu2 = QStringLiteral("100");
    const TrialBalanceResult r = TrialBalance(b.db, b.tr, kCompany).build(LedgerReports::condition(k, kCompany), {});
    QCOMPARE(b.report(r.raporNo).size(), 2);
    // Row 1 is account 600 in code order; its debit and credit are both 0 instead of the 5 it was
    // posted with.
    QCOMPARE(b.report(r.raporNo).at(1).section(QLatin1Char('|'), 3, 4), QStringLiteral("0|0"));
}

void TestReportRules::trialBalance_listAndTotals()
{
    Books b;
    b.addAccount(QStringLiteral("100"), QStringLiteral("KASA"));
    b.addAccount(QStringLiteral("600"), QStringLiteral("SATIŞ"));
    b.addLine({.hesapkodu = QStringLiteral("100"), .borc = 5});
    b.addLine({.hesapkodu = QStringLiteral("600"), .alacak = 5});
    TrialBalance tb(b.db, b.tr, kCompany);
    const TrialBalanceResult r = tb.build(LedgerReports::condition({}, kCompany), {});
    // A second report with the same figures. Without it a search that ignored the report number
    // would still find the right count.
    tb.build(LedgerReports::condition({}, kCompany), {});
    TrialBalanceCriteria k;
    // The number is a double; format 'f' with no decimals writes it out in full, while the default
    // would shorten it to six significant digits.
    k.raporNo = QString::number(r.raporNo, 'f', 0);
    k.borc1 = QStringLiteral("1");
    const LedgerCondition c = TrialBalance::condition(k, kCompany);
    QVERIFY(c.ok());
    // Account 600 has debit 0 and fails the lower bound of 1, so account 100 of the first report
    // is the one row left.
    QCOMPARE(b.rows(TrialBalance::listSql(c), c.params).size(), 1);
    // Debit, credit and the two balances of the first report alone; counting both reports would
    // double them to 10.00.
    QCOMPARE(b.rows(TrialBalance::totalsSql(tb.reportCondition(r.raporNo)), tb.reportCondition(r.raporNo).params),
             QStringList{"5.00|5.00|5.00|5.00"});
}

// When the two sides of a trial balance differ, the result also names the vouchers that cause it.
// J1 is short of 400 in credit, J2 is balanced and must not be named.
void TestReportRules::trialBalance_sidesThatDifferNameTheVouchers()
{
    Books b;
    b.addAccount(QStringLiteral("100"), QStringLiteral("KASA"));
    b.addAccount(QStringLiteral("100.01"), QStringLiteral("MERKEZ KASA"));
    b.addAccount(QStringLiteral("600"), QStringLiteral("SATIŞ"));
    b.addAccount(QStringLiteral("120"), QStringLiteral("ALICI"));
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .hesapkodu = QStringLiteral("100.01"), .borc = 1000});
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .hesapkodu = QStringLiteral("600"), .alacak = 600});
    b.addLine({.yevmiyeno = QStringLiteral("J2"), .hesapkodu = QStringLiteral("120"), .borc = 50.10});
    b.addLine({.yevmiyeno = QStringLiteral("J2"), .hesapkodu = QStringLiteral("100.01"), .alacak = 50.10});
    TrialBalance tb(b.db, b.tr, kCompany);
    TrialBalanceResult r = tb.build(LedgerReports::condition({}, kCompany), {});
    // Each line account once: the main account "100" does not count its sub-account again.
    QCOMPARE(r.totals.borc, 1050.10);
    QCOMPARE(r.totals.alacak, 650.10);
    // Account 100.01 has 1000 - 50.10 = 949.90 left in debit and account 120 has 50.10, together
    // 1000. Account 600 alone makes up the 600 in credit.
    QCOMPARE(r.totals.borcBakiye, 1000.0);
    QCOMPARE(r.totals.alacakBakiye, 600.0);
    QVERIFY(r.sidesDiffer());
    QCOMPARE(r.unbalanced.size(), 1);
    QCOMPARE(r.unbalanced.at(0).yevmiyeno, QStringLiteral("J1"));
    // The text for the user shows amounts with a decimal comma, first the whole difference and
    // then that of each voucher.
    QCOMPARE(TrialBalance::sidesMessage(r),
             QStringLiteral("Mizanın Borç ve Alacak Toplamları Tutmuyor. Fark: 400,00\nTutmayan Yevmiye Fişleri:\n"
                            "J1  Fark: 400,00"));
    // Balanced again: nothing to say.
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .hesapkodu = QStringLiteral("600"), .alacak = 400});
    r = tb.build(LedgerReports::condition({}, kCompany), {});
    QVERIFY(!r.sidesDiffer());
    QVERIFY(r.unbalanced.isEmpty());
    QCOMPARE(TrialBalance::sidesMessage(r), QString());
}

// Locking changes donemkilidi of the listed lines to E, and unlocking sets them back. Lines
// outside the condition, here J2 and the other company, must keep their value.
void TestReportRules::periodLock_listedLinesEmptyLocksIncluded()
{
    Books b;
    // This line has no lock value at all. A condition such as donemkilidi = 'H' would pass over it
    // and leave it open.
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .donemkilidi = QString()});
    b.addLine({.yevmiyeno = QStringLiteral("J1")});
    b.addLine({.yevmiyeno = QStringLiteral("J2")});
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .company = kOtherCompany});
    LedgerCriteria k;
    k.yevmiyeNo1 = QStringLiteral("J1");
    k.yevmiyeNo2 = QStringLiteral("J1");
    const LedgerCondition listed = LedgerReports::condition(k, kCompany);
    QVERIFY(b.maintenance.lockPeriod(listed));
    QCOMPARE(b.messages.last(), QStringLiteral("Tüm Kayıtlar Döneme Kapatıldı."));
    // E means closed and H open. Both J1 lines of company 01 are closed, while the J1 of company
    // 02 stays open.
    QCOMPARE(b.rows(QStringLiteral("select sirketkodu, yevmiyeno, donemkilidi from gmuhasebe1 order by kayitno")),
             (QStringList{"01|J1|E", "01|J1|E", "01|J2|H", "02|J1|H"}));
    // Unlocking uses the condition without criteria, which covers all lines of the company, not
    // just those locked before.
    QVERIFY(b.maintenance.unlockPeriod(LedgerReports::condition({}, kCompany)));
    QCOMPARE(b.messages.last(), QStringLiteral("Tüm Kayıtlar Döneme Acıldı."));
    QCOMPARE(b.count(QStringLiteral("donemkilidi = 'E'")), qint64(0));
    // No to the question changes nothing.
    b.messages.answers = {false};
    // With a refused question the command returns false, the same as when the right is missing,
    // and leaves all locks open.
    QVERIFY(!b.maintenance.lockPeriod(listed));
    QCOMPARE(b.count(QStringLiteral("donemkilidi = 'E'")), qint64(0));
}

// Three commands of different kinds are refused alike: each returns false, shows one message
// naming the missing right, and leaves the line untouched.
void TestReportRules::maintenance_needsItsRight()
{
    Books b;
    b.addLine({.yevmiyeno = QStringLiteral("J1")});
    shell::Rights rights = shell::Rights::full();
    rights.set(shell::Right::EKISLEMYAP, QStringLiteral("H"));
    // Uses the fixture's recorder, so b.messages collects what this object shows.
    LedgerMaintenance m(b.db, b.tr, b.messages, kCompany, rights);
    QVERIFY(!m.lockPeriod(LedgerReports::condition({}, kCompany)));
    QVERIFY(!m.deleteJournal(QStringLiteral("J1")));
    QVERIFY(!m.fillMainAccounts());
    QCOMPARE(b.messages.shown.size(), 3);
    QCOMPARE(b.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz..(Yetki:EkIslemYap)"));
    QCOMPARE(b.count(QStringLiteral("donemkilidi = 'E'")), qint64(0));
    // The line is still there, so deleteJournal stopped before deleting.
    QCOMPARE(b.count(), qint64(1));
}

// Renumbering replaces numbers one voucher at a time: lines that shared a number share the new
// one. New numbers follow the order of the listed keys, so J7, met first, becomes 1 and J3 becomes
// 2.
void TestReportRules::renumber_listedKeepsOneNumberPerVoucher()
{
    Books b;
    b.addLine({.yevmiyeno = QStringLiteral("J7"), .fisno = QStringLiteral("8")});
    b.addLine({.yevmiyeno = QStringLiteral("J7"), .fisno = QStringLiteral("8")});
    b.addLine({.yevmiyeno = QStringLiteral("J3"), .fisno = QStringLiteral("9")});
    // A line given no number by the test is still renumbered, as a voucher by itself.
    b.addLine({});
    b.addLine({.yevmiyeno = QStringLiteral("J9"), .fisno = QStringLiteral("X")});
    QList<qint64> listed = b.keys();
    listed.removeLast();  // the last line is not listed
    QVERIFY(b.maintenance.renumberJournals(listed, QStringLiteral("1")));
    QCOMPARE(b.messages.last(), QStringLiteral("İşlem Tamamlandı."));
    // An empty start is accepted for voucher numbers and counts from 1, while renumberJournals
    // below refuses it with a message.
    QVERIFY(b.maintenance.renumberVoucherNumbers(listed, QString()));
    // The two J7 lines stay together as 1, and the unlisted line keeps both J9 and X.
    QCOMPARE(b.rows(QStringLiteral("select yevmiyeno, fisno from gmuhasebe1 order by kayitno"), {}, CellText::Plain),
             (QStringList{"1|1", "1|1", "2|2", "3|3", "J9|X"}));
    QVERIFY(!b.maintenance.renumberJournals(listed, QString()));
    QCOMPARE(b.messages.last(), QStringLiteral("Yevmiye No Vermelisiniz."));
}

// In the first case yesterday's 12 comes first and gets 1. Today's numbers follow in text order:
// 0000000005 gets 2, 5 gets 3, and the two lines numbered 7 share 4.
void TestReportRules::renumber_long_data()
{
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("expected");
    // Lines: (day offset, number); the result in line order.
    // "5" and "0000000005" are two numbers, as the journal balance tells them apart.
    QTest::newRow("ten digits by date, then number")
        << QStringList{"0:5", "0:0000000005", "-1:12", "0:7", "0:7"}
        << QStringList{"0000000003", "0000000002", "0000000001", "0000000004", "0000000004"};
    // Both lines numbered 3 remain one voucher, although they are two days apart, and get 1. A-1
    // comes after them and gets 2, which a conversion to a number could not do.
    QTest::newRow("numbers that are not numbers no longer stop it")
        << QStringList{"0:A-1", "0:3", "-2:3"} << QStringList{"0000000002", "0000000001", "0000000001"};
}

// Runs the renumbering over the whole company, without a list of keys or a start number.
void TestReportRules::renumber_long()
{
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, expected);
    Books b;
    // An entry such as "-1:12" is split at the colon: the part before it is the offset in days
    // from kToday, the part after it the journal number.
    for (const QString& n : numbers)
        b.addLine({.yevmiyeno = n.section(QLatin1Char(':'), 1), .date = kToday.addDays(n.section(':', 0, 0).toInt())});
    // The same number in another company, which has to be 5 afterwards as well.
    b.addLine({.yevmiyeno = QStringLiteral("5"), .company = kOtherCompany});
    QVERIFY(b.maintenance.renumberJournalsLong());
    QCOMPARE(b.rows(QStringLiteral("select yevmiyeno from gmuhasebe1 where sirketkodu = '01' order by kayitno"), {},
                    CellText::Plain),
             expected);
    QCOMPARE(b.count(QStringLiteral("sirketkodu = '02' and yevmiyeno = '5'")), qint64(1));
}

// Lines belong to one document when both the kind and the document key agree. Here the kinds KASA
// and BANKA share key 5, the day and even the old journal number, so only the kind can separate
// them.
void TestReportRules::renumber_byDocumentKeepsKindsApart()
{
    Books b;
    // Writes a line that points to a source document, given by its kind and key; the lines from
    // addLine() appear with kind GM instead.
    const auto doc = [&b](int key, const char* kind, const char* journal, int day) {
        b.exec(QStringLiteral("insert into gmuhasebe1 (kayitno, sirketkodu, yevmiyeno, evrakturu, evrakkayitno, "
                              "fistarihi) values (gen_id(AUTOINCGMUHASEBE1, 1), '01', :y, :t, :k, :d)"),
               {{QStringLiteral("y"), QString::fromLatin1(journal)},
                {QStringLiteral("t"), QString::fromLatin1(kind)},
                {QStringLiteral("k"), key},
                {QStringLiteral("d"), QDateTime(kToday.addDays(day), QTime(0, 0))}});
    };
    doc(5, "KASA", "0000000009", 0);
    doc(5, "KASA", "0000000009", 0);
    doc(5, "BANKA", "0000000009", 0);
    b.addLine({.yevmiyeno = QStringLiteral("0000000001"), .date = kToday.addDays(-1)});  // a typed voucher
    b.addLine({.yevmiyeno = QStringLiteral("0000000001"), .date = kToday.addDays(-1)});
    // The typed voucher is a day older and gets 1. Of the two documents of the same day BANKA gets
    // 2 and KASA 3, although KASA was added first.
    QVERIFY(b.maintenance.renumberJournalsByDocument());
    QCOMPARE(
        b.rows(QStringLiteral("select evrakturu, yevmiyeno from gmuhasebe1 order by kayitno"), {}, CellText::Plain),
        (QStringList{"KASA|0000000003", "KASA|0000000003", "BANKA|0000000002", "GM|0000000001", "GM|0000000001"}));
}

void TestReportRules::repairs()
{
    Books b;
    // As a double 1.005 lies slightly below the half, so multiplying by 100 and rounding would
    // give 1.00. The expected 1.01 is what the user reads from the digits.
    b.exec(
        QStringLiteral("insert into gmuhasebe1 (kayitno, sirketkodu, yevmiyeno, fisno, hesapkodu, borc, alacak) "
                       "values (1, '01', 'J1', 'F1', '100.01.001', 1.005, null)"));
    b.exec(
        QStringLiteral("insert into gmuhasebe1 (kayitno, sirketkodu, yevmiyeno, fisno) values (2, '01', 'J2', "
                       "'F2')"));
    QVERIFY(b.maintenance.fillMainAccounts());
    QVERIFY(b.maintenance.zeroEmptyAmounts());
    QVERIFY(b.maintenance.roundAmounts());
    // Overwrites the voucher numbers, so F1 and F2 become J1 and J2.
    QVERIFY(b.maintenance.voucherNumbersFromJournals());
    QCOMPARE(b.rows(QStringLiteral("select anahesapkodu, borc, alacak, fisno from gmuhasebe1 order by kayitno"), {},
                    CellText::Plain),
             (QStringList{"100|1.01|0|J1", "<null>|0|0|J2"}));
    // Takes the key of one line, while deleteJournal takes a journal number and removes the lines
    // that carry it. Between them the table is emptied.
    QVERIFY(b.maintenance.deleteLine(2));
    QVERIFY(b.maintenance.deleteJournal(QStringLiteral("J1")));
    QCOMPARE(b.count(), qint64(0));
}

void TestReportRules::emptyLinesGoButThoseOfAClosedPeriod()
{
    Books b;
    b.exec(
        QStringLiteral("insert into gmuhasebe1 (kayitno, sirketkodu, yevmiyeno, donemkilidi) values (1, '01', 'J1', "
                       "'E')"));
    // The lock is null here and not H, so a missing lock has to count as an open period.
    b.exec(QStringLiteral("insert into gmuhasebe1 (kayitno, sirketkodu, yevmiyeno) values (2, '01', 'J1')"));
    b.exec(QStringLiteral("insert into gmuhasebe1 (kayitno, sirketkodu, yevmiyeno) values (3, '02', 'J1')"));
    // It has no amounts, but an account code is enough for the line not to count as empty.
    b.exec(
        QStringLiteral("insert into gmuhasebe1 (kayitno, sirketkodu, yevmiyeno, hesapkodu) values (4, '01', 'J1', "
                       "'100.01.001')"));
    QVERIFY(b.maintenance.deleteEmptyLines());
    QCOMPARE(b.rows(QStringLiteral("select kayitno from gmuhasebe1 order by kayitno"), {}, CellText::Plain),
             (QStringList{"1", "3", "4"}));
}

}  // namespace tst_reportrules

NORELSA_TEST_GUILESS_MAIN(tst_reportrules, TestReportRules)

#include "tst_reportrules.moc"
