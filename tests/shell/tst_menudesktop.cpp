// The main menu's desktop: the sales totals by period, the quick search over
// the company's accounts and documents, the online monitor's list, the
// analysis and planner panels, the command that locks every record of the
// company, and the layout designer.

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "lockall.h"
#include "menuanalysis.h"
#include "menuanalysispanel.h"
#include "menucaptions.h"
#include "menudesktop.h"
#include "menudesktoppanels.h"
#include "menulayoutdesigner.h"
#include "menuplanner.h"
#include "menuplannerpanel.h"
#include "messages.h"
#include "moduleopener.h"
#include "onlinemonitor.h"
#include "plannerweekmodel.h"
#include "query.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_menu.h"
#include "transaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace tst_menudesktop {

using namespace nor;
using namespace nor::shell;
using nor::test::TestDatabase;

namespace {

// The second company. Rows stored under it carry figures of their own, so a query that forgets the
// company filter changes a result visibly. The company under test is "01": some rows are written
// with test::kTestCompany and others with the literal, and both must mean the same company.
const QString kOther = QStringLiteral("02");

// Runs one statement in the database's default transaction and leaves it uncommitted. Code that
// reads through the same transaction sees the rows at once; a test that needs them to outlast a
// rollback calls commitWrites() itself. Parameter names are given without the colon that they have
// in the SQL.
void exec(Database& db, const QString& sql, const QVariantHash& params = {})
{
    Query::exec(db, db.defaultTransaction(), sql, params);
}

// Stores one invoice dated at midnight of `day`. Kind and status are UTF-8 literals, since they
// hold Turkish letters. Without a currency the column is stored as NULL, and the totals count such
// an invoice as TL, together with those that say "TL" outright.
void addInvoice(Database& db, int key, const QString& company, const char* kind, const char* status, const QDate& day,
                double total, const QString& currency = {})
{
    exec(db,
         QStringLiteral("insert into fatura (kayitno, sirketkodu, faturaturu, faturadurumu, faturatarihi, geneltoplam, "
                        "dovizparabirimi) values (:k, :s, :t, :d, :g, :tutar, :pb)"),
         {{QStringLiteral("k"), key},
          {QStringLiteral("s"), company},
          {QStringLiteral("t"), QString::fromUtf8(kind)},
          {QStringLiteral("d"), QString::fromUtf8(status)},
          {QStringLiteral("g"), QDateTime(day, QTime(0, 0))},
          {QStringLiteral("tutar"), total},
          {QStringLiteral("pb"), currency.isEmpty() ? QVariant() : QVariant(currency)}});
}

// A press at `from`, one move by `by`, and the release, sent to the control as the mouse would.
void drag(QWidget* control, QPoint from, QPoint by)
{
    // The global point is worked out anew at each send. Once the move has shifted the control by
    // `by`, the release's local point from + by lies another `by` further on the screen. The
    // designer test expects a shift of exactly one `by`, so a release must not move the control
    // again.
    const auto send = [control](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), control->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(control, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + by, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
}

// Gives the file's lines without the empty ones, so blank lines between sections do not disturb a
// count of three lines per section. The split is on CR LF: a file written with bare LF would come
// back as one long line. A file that cannot be opened gives an empty list, the same as an empty
// file.
QStringList fileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Reads rows back as text for comparison: the columns of a row are joined by "|" and a NULL reads
// "<null>", as in "4|02|<null>". A query without "order by" is therefore used here just where a
// single row is expected.
QStringList texts(Database& db, const QString& sql)
{
    return test::rowTexts(db, db.defaultTransaction(), sql);
}

// Rows of every table the analysis panel ranks, of 4 March 2026 (a
// Wednesday) and around it, in company 01 and another company.
void addAnalysisRows(Database& db)
{
    const QString sale = QStringLiteral("SATIŞ FATURASI");
    const QString purchase = QStringLiteral("ALIM FATURASI");
    const QString saved = QStringLiteral("ESKİ FATURA");
    // Rows 5 to 8 each differ from row 1 in one respect that must keep them out of the sales
    // ranking: a purchase, a cancelled invoice, another company, no account name. Their totals are
    // distinct, so a leak can be told by its sum: with row 6 let in, "ALİ|2|150" would become
    // "ALİ|3|9150".
    const struct {
        int key;
        QString company, account, kind, status;
        QDate day;
        double total;
    } invoices[] = {
        {1, "01", "ALİ", sale, saved, {2026, 3, 4}, 100},
        {2, "01", "ALİ", sale, saved, {2026, 3, 3}, 50},
        {3, "01", "VELİ", sale, saved, {2026, 3, 3}, 500},
        {4, "01", "VELİ", sale, saved, {2025, 3, 10}, 1000},  // this month, last year
        {5, "01", "ALİ", purchase, saved, {2026, 3, 4}, 7},
        {6, "01", "ALİ", sale, QStringLiteral("İPTAL"), {2026, 3, 4}, 9000},
        {7, kOther, "ALİ", sale, saved, {2026, 3, 4}, 800},
        {8, "01", QString(), sale, saved, {2026, 3, 4}, 3},
        {9, "01", "CAN", sale, saved, {2026, 3, 1}, 20},  // Sunday: last week, this month
    };
    // An empty account goes in as NULL, not as an empty text, so row 8 stands for an invoice
    // without any account name.
    for (const auto& i : invoices)
        exec(db,
             QStringLiteral("insert into fatura (kayitno, sirketkodu, cariunvan, faturaturu, faturadurumu, "
                            "faturatarihi, geneltoplam) values (:k, :s, :c, :t, :d, :g, :tutar)"),
             {{QStringLiteral("k"), i.key},
              {QStringLiteral("s"), i.company},
              {QStringLiteral("c"), i.account.isEmpty() ? QVariant() : QVariant(i.account)},
              {QStringLiteral("t"), i.kind},
              {QStringLiteral("d"), i.status},
              {QStringLiteral("g"), QDateTime(i.day, QTime(0, 0))},
              {QStringLiteral("tutar"), i.total}});
    // The lines share one date, 4 March 2026, so they fall into today, the week and the month
    // alike. VİDA is sold twice, 10 + 15 = 25. SOMUN is a purchase of the same brand and group,
    // which tells rankings by kind from those that count both: ACME and BAĞLANTI come to 25 + 40 =
    // 65.
    const struct {
        int key;
        QString company, name, brand, group, kind;
        double total;
    } lines[] = {
        {1, "01", "VİDA", "ACME", "BAĞLANTI", sale, 10},      {2, "01", "VİDA", "ACME", "BAĞLANTI", sale, 15},
        {3, "01", "SOMUN", "ACME", "BAĞLANTI", purchase, 40}, {4, "01", "PERÇİN", "ZED", QString(), sale, 60},
        {5, kOther, "VİDA", "ACME", "BAĞLANTI", sale, 99},
    };
    // PERÇİN's empty group is stored as NULL. The group ranking has to drop it, while the product
    // and brand rankings still count its 60.
    for (const auto& l : lines)
        exec(db,
             QStringLiteral("insert into faturahareketi (kayitno, sirketkodu, stokadi, marka, grupkodu, faturaturu, "
                            "faturatarihi, toplamtutar) values (:k, :s, :n, :m, :g, :t, :d, :tutar)"),
             {{QStringLiteral("k"), l.key},
              {QStringLiteral("s"), l.company},
              {QStringLiteral("n"), l.name},
              {QStringLiteral("m"), l.brand},
              {QStringLiteral("g"), l.group.isEmpty() ? QVariant() : QVariant(l.group)},
              {QStringLiteral("t"), l.kind},
              {QStringLiteral("d"), QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
              {QStringLiteral("tutar"), l.total}});
    // The second work order lies in February, so a ranking of March must give ALİ one order of 100
    // and not two of 150; the third belongs to the other company.
    const struct {
        int key;
        QString company;
        QDate day;
        double total;
    } orders[] = {{1, "01", {2026, 3, 4}, 100}, {2, "01", {2026, 2, 10}, 50}, {3, kOther, {2026, 3, 4}, 5}};
    for (const auto& o : orders)
        exec(db,
             QStringLiteral("insert into isprogrami (kayitno, sirketkodu, cariunvan, baslamatarihi, toplamtutar) "
                            "values (:k, :s, 'ALİ', :d, :tutar)"),
             {{QStringLiteral("k"), o.key},
              {QStringLiteral("s"), o.company},
              {QStringLiteral("d"), QDateTime(o.day, QTime(0, 0))},
              {QStringLiteral("tutar"), o.total}});
    // Two expenses and one income, all in company 01. The kind column separates them: the expense
    // ranking must show KİRA with 2 × 1000 = 2000, the income ranking SATIŞ with 300.
    const struct {
        int key;
        QString partner, kind;
        QDate day;
        double amount;
    } cash[] = {{1, "KİRA", "Gider", {2026, 3, 4}, 1000},
                {2, "KİRA", "Gider", {2026, 3, 3}, 1000},
                {3, "SATIŞ", "Gelir", {2026, 3, 4}, 300}};
    for (const auto& c : cash)
        exec(db,
             QStringLiteral("insert into kasa (kayitno, sirketkodu, cariunvan, islemturu, islemtarihi, tutar) "
                            "values (:k, '01', :c, :t, :d, :tutar)"),
             {{QStringLiteral("k"), c.key},
              {QStringLiteral("c"), c.partner},
              {QStringLiteral("t"), c.kind},
              {QStringLiteral("d"), QDateTime(c.day, QTime(0, 0))},
              {QStringLiteral("tutar"), c.amount}});
}

}  // namespace

// Qt Test runs the private slots as tests in the order of their declaration here. A slot ending in
// _data fills the table for the slot of the same name, which then runs once per row. The tests
// share no state: those that need a database build their own TestDatabase, so they can be run
// singly or reordered.
class TestMenuDesktop : public QObject {
    Q_OBJECT
private slots:
    void onlineMonitor_aFailedRefreshStopsItsTimerBeforeItsBox();
    void salesTotals_sumEachPeriodOfTheCurrentYearOnly_data();
    void salesTotals_sumEachPeriodOfTheCurrentYearOnly();
    void salesTotals_refusedWithoutTheInvoiceReportRight();
    void quickSearch_bindsTheTextAndKeepsToTheCompany_data();
    void quickSearch_bindsTheTextAndKeepsToTheCompany();
    void panels_searchMonitorAndTotalsOnTheMenu();
    void dayRates_readIntoTheLoginAtTheMenusShow();
    void ratesPanel_showsAMissingRateAsMissingNeverAsOne_data();
    void ratesPanel_showsAMissingRateAsMissingNeverAsOne();
    void captions_comeFromTheLanguageFile_data();
    void captions_comeFromTheLanguageFile();
    void backgroundPicture_replacedOnlyByAPicture();
    void layoutDesigner_dragsSavesAndPlacesAtTheNextStart();
    void layoutDesigner_aMissingSectionOrValueKeepsTheDesignedPlace();
    void analysis_ranksTheCompanysGroupsOfThePeriod_data();
    void analysis_ranksTheCompanysGroupsOfThePeriod();
    void planner_listsTheOpenItemsAfterTheCutOff_data();
    void planner_listsTheOpenItemsAfterTheCutOff();
    void planner_timeScaleFollowsTheSource_data();
    void planner_timeScaleFollowsTheSource();
    void analysisAndPlanner_foldingPanelsOnTheMenu();
    void lockAll_locksOnlyTheCompanysOpenRecordsAndPlansWithAnEmptyLock();
    void lockAll_refusedWithoutFullRightsAndOnNo();
};

// The figures follow from the twelve invoices that the test stores. For 4 March: 100 today, + 20
// of Monday = 120 for the week, + 3 of the 1st = 123 for the month, + 500 of January = 623 for the
// year. Month and year are not cut off at today: on 1 January the 500 of the 15th and the sales of
// March already count.
void TestMenuDesktop::salesTotals_sumEachPeriodOfTheCurrentYearOnly_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QList<double>>("figures");  // today, week, month, year, purchases of the month
    QTest::addColumn<QList<double>>("euro");     // the same of the invoices in EURO
    QTest::addColumn<QString>("yearText");
    // Wednesday: the week runs from Monday the 2nd; the 1st is last week's Sunday.
    QTest::newRow("4 March 2026") << QDate(2026, 3, 4) << QList<double>{100, 120, 123, 623, 7}
                                  << QList<double>{1200, 1200, 1200, 1200, 0}
                                  << QStringLiteral("623,00 TL; 1.200,00 EURO");
    // A week that began last year: its days of December count in the week, not in the year.
    QTest::newRow("1 January 2026") << QDate(2026, 1, 1) << QList<double>{0, 9, 500, 623, 0}
                                    << QList<double>{0, 0, 0, 1200, 0} << QStringLiteral("623,00 TL; 1.200,00 EURO");
}

// Stores one fixed set of invoices and asks for the totals as of `today`, which is passed in, so
// the result does not depend on the clock. The rows that must stay out carry totals of other
// magnitudes, such as 4000, 60000, 70000 and 800000, so the digits of a wrong sum tell which row
// slipped in.
void TestMenuDesktop::salesTotals_sumEachPeriodOfTheCurrentYearOnly()
{
    QFETCH(QDate, today);
    QFETCH(QList<double>, figures);
    QFETCH(QList<double>, euro);
    QFETCH(QString, yearText);
    TestDatabase t;
    Database& db = t.db();
    // The totals ask for the right on this module. Without it salesTotals() gives no value at all,
    // and the test would stop at the check of the optional.
    test::grantRights(db, QStringLiteral("fatura rapor"), Rights::full());
    const char* sale = "SATIŞ FATURASI";
    const char* saved = "ESKİ FATURA";
    addInvoice(db, 1, test::kTestCompany, sale, saved, {2026, 3, 4}, 100);
    addInvoice(db, 2, test::kTestCompany, sale, saved, {2026, 3, 2}, 20);
    addInvoice(db, 3, test::kTestCompany, sale, saved, {2026, 3, 1}, 3);
    addInvoice(db, 4, test::kTestCompany, sale, saved, {2025, 3, 4}, 4000);  // this month, last year
    addInvoice(db, 5, test::kTestCompany, sale, saved, {2026, 1, 15}, 500);
    addInvoice(db, 6, test::kTestCompany, sale, "İPTAL", {2026, 3, 4}, 60000);
    addInvoice(db, 7, test::kTestCompany, "ALIM FATURASI", saved, {2026, 3, 3}, 7);
    addInvoice(db, 8, kOther, sale, saved, {2026, 3, 4}, 800000);
    // Tuesday of the week that begins on Monday, 29 December 2025. It gives the 9 in the week of 1
    // January 2026, where the year's sum still leaves it out.
    addInvoice(db, 9, test::kTestCompany, sale, saved, {2025, 12, 30}, 9);
    addInvoice(db, 10, test::kTestCompany, sale, "YENİ FATURA", {2026, 3, 4}, 70000);
    // An invoice in EURO is summed apart, never added to the TL figures.
    addInvoice(db, 11, test::kTestCompany, sale, saved, {2026, 3, 4}, 1200, QStringLiteral("EURO"));
    // Its total of 0 leaves the figures alone. It is there for the currency: an invoice that says
    // "TL" must join those without a currency and not open a second entry beside EURO in
    // otherCurrencies.
    addInvoice(db, 12, test::kTestCompany, sale, saved, {2026, 3, 4}, 0, QStringLiteral("TL"));

    const std::optional<SalesTotals> s =
        MenuDesktop(db, db.defaultTransaction(), test::login(QStringLiteral("mehmet"))).salesTotals(today);
    QVERIFY(s);
    // The list follows the order of the table's column: today, week, month, year, purchases of the
    // month. A change of the order here has to be made in the EURO list below and in the data rows
    // as well, or the wrong figures are compared.
    QCOMPARE((QList<double>{s->today, s->thisWeek, s->thisMonth, s->thisYear, s->purchasesMonth}), figures);
    QCOMPARE(s->otherCurrencies.keys(), QStringList{QStringLiteral("EURO")});
    const SalesFigures& e = s->otherCurrencies.value(QStringLiteral("EURO"));
    QCOMPARE((QList<double>{e.today, e.thisWeek, e.thisMonth, e.thisYear, e.purchasesMonth}), euro);
    // text() takes a pointer to a member to choose the period. It puts the TL sum first and then
    // the sums of the other currencies, each with its name: "623,00 TL; 1.200,00 EURO".
    QCOMPARE(s->text(&SalesFigures::thisYear), yearText);
}

// Without the right to enter the form there is no value, which the caller can tell from a company
// that sold nothing. The format of the sums is checked here too, since totalText() is static and
// needs neither rows nor rights: a point between thousands, a comma, and two decimals even for
// zero.
void TestMenuDesktop::salesTotals_refusedWithoutTheInvoiceReportRight()
{
    TestDatabase t;
    test::grantRights(t.db(), QStringLiteral("fatura rapor"), test::rightsWithout({Right::FORMGIRISI}));
    QVERIFY(!MenuDesktop(t.db(), t.db().defaultTransaction(), test::login(QStringLiteral("mehmet")))
                 .salesTotals(QDate(2026, 3, 4)));
    QCOMPARE(MenuDesktop::totalText(0.0), QStringLiteral("0,00"));
    QCOMPARE(MenuDesktop::totalText(1234567.5), QStringLiteral("1.234.567,50"));
}

// The rows cover how a text is matched, which column is searched, and when no search runs. An
// expected list holding "-" means that search() gives no statement, while an empty list means that
// the statement runs and finds nothing.
void TestMenuDesktop::quickSearch_bindsTheTextAndKeepsToTheCompany_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("found");  // first column of each row; "-" when no search runs
    QTest::newRow("title, Turkish capitals") << "CARI"
                                             << "ali"
                                             << "" << QStringList{"A1"};
    // The stored title "Yılmaz Ticaret" is itself in mixed case. Raising the typed text to
    // capitals is therefore not enough; the comparison must not depend on the case of the stored
    // title either.
    QTest::newRow("title typed in small letters") << "CARI"
                                                  << "yılmaz"
                                                  << "" << QStringList{"A3"};
    QTest::newRow("empty selector is CARI") << ""
                                            << "VEL"
                                            << "" << QStringList{"A2"};
    // The number is stored as "0555 1", so "555" is found inside the value and not just at its
    // beginning.
    QTest::newRow("clicked column") << "CARI"
                                    << "555"
                                    << "TEL1" << QStringList{"A2"};
    // A column name that is not among the searchable ones is dropped and the title searched
    // instead. Put into the statement as it stands, this one would make the condition true for
    // each row, and A2 and A3 would be listed beside A1.
    QTest::newRow("column outside the list: the default") << "CARI"
                                                          << "ALİ"
                                                          << "FIRMA_ADI) or (1=1" << QStringList{"A1"};
    QTest::newRow("quote and percent are text") << "CARI"
                                                << "\"%"
                                                << "" << QStringList{};
    QTest::newRow("stock") << "STOK"
                           << "vida"
                           << "" << QStringList{"S1"};
    QTest::newRow("online runs no search") << "ONLINE"
                                           << "ALİ"
                                           << "" << QStringList{"-"};
    // A text of blanks counts as empty. Searching for it would match the company's whole list.
    QTest::newRow("empty text runs no search") << "CARI"
                                               << " "
                                               << "" << QStringList{"-"};
}

// search() just builds the statement; the test opens it and compares the keys found. Both the
// account and the stock module are granted, so an outcome without a statement comes from the
// selector or the text and not from a missing right.
void TestMenuDesktop::quickSearch_bindsTheTextAndKeepsToTheCompany()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(QString, column);
    QFETCH(QStringList, found);
    TestDatabase t;
    Database& db = t.db();
    for (const QString& module : {QStringLiteral("cari"), QStringLiteral("stok")})
        test::grantRights(db, module, Rights::full());
    test::addAccount(db, {QStringLiteral("A1"), QStringLiteral("ALİ TİCARET"), test::kTestCompany, {}});
    test::addAccount(db, {QStringLiteral("A2"),
                          QStringLiteral("VELİ İNŞAAT"),
                          test::kTestCompany,
                          {{QStringLiteral("tel1"), QStringLiteral("0555 1")}}});
    test::addAccount(db, {QStringLiteral("A3"), QStringLiteral("Yılmaz Ticaret"), test::kTestCompany, {}});
    test::addAccount(db, {QStringLiteral("B1"), QStringLiteral("ALİ DIŞ"), kOther, {}});
    test::addStock(db, {QStringLiteral("S1"), QStringLiteral("VİDA"), test::kTestCompany});
    test::addStock(db, {QStringLiteral("S2"), QStringLiteral("VİDA"), kOther});

    const std::optional<columns::ListStatement> s =
        MenuDesktop(db, db.defaultTransaction(), test::login(QStringLiteral("mehmet"))).search(item, text, column);
    // This return has to come before the check of the SQL text below. The rows without a search
    // include one whose trimmed text is empty, and QString::contains() is true for an empty
    // string.
    if (found == QStringList{"-"}) {
        QVERIFY(!s);
        return;
    }
    QVERIFY(s);
    // The typed text must travel as a bound parameter, so it may not be found in the SQL. A quote
    // or a percent sign in it then cannot alter the statement.
    QVERIFY(!s->sql.contains(text.trimmed()));
    // The rows were stored in the default transaction without a commit, so the statement is opened
    // in that same transaction to see them.
    Dataset ds(db, db.defaultTransaction());
    s->openIn(ds);
    QStringList keys;
    for (int r = 0; r < ds.rowCount(); ++r) keys << ds.value(r, 0).toString();
    QCOMPARE(keys, found);
}

// Through the menu: the totals at show, a typed search listing its rows, the
// selector's "ONLINE" listing today's online rows; a user without the
// account module's right gets no rows and no message.
void TestMenuDesktop::panels_searchMonitorAndTotalsOnTheMenu()
{
    TestDatabase t;
    Database& db = t.db();
    for (const QString& module : {QStringLiteral("cari"), QStringLiteral("fatura rapor")})
        test::grantRights(db, module, Rights::full());
    // The menu takes its date from the clock, so the rows of this test are dated from
    // currentDate() and not by a fixed day.
    addInvoice(db, 1, test::kTestCompany, "SATIŞ FATURASI", "ESKİ FATURA", QDate::currentDate(), 1250.5);
    test::addAccount(db, {QStringLiteral("A1"), QStringLiteral("ALİ TİCARET"), test::kTestCompany, {}});
    OnlineMonitor::record(db, db.defaultTransaction(),
                          {QStringLiteral("FATURA"), 1, QStringLiteral("A1"), QStringLiteral("ALİ TİCARET"),
                           QStringLiteral("SATIŞ FATURASI"), QStringLiteral("mehmet")});
    // The same kind of entry with a time of its own, noon of yesterday. It proves that the
    // monitor's list keeps to the present day: one row of the two may appear.
    OnlineMonitor::record(db, db.defaultTransaction(),
                          {QStringLiteral("KASA"), 2, QStringLiteral("A1"), QStringLiteral("ALİ TİCARET"),
                           QStringLiteral("TAHSİLAT"), QStringLiteral("mehmet")},
                          QDateTime(QDate::currentDate().addDays(-1), QTime(12, 0)));
    Session session{db, test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    // FormShow() is called directly, so what the menu does at its show happens without a window on
    // the screen. Messages of the start are then cleared, to leave just those that the steps below
    // bring.
    menu.FormShow();
    messages.shown.clear();
    MenuDesktopPanels& p = *menu.pnl_masaustu;
    QCOMPARE(p.Label13->text(), QStringLiteral("1.250,50"));
    QCOMPARE(p.Label5->text(), QStringLiteral("0,00"));
    // A window closed (here one the user may not enter) leaves the totals current.
    addInvoice(db, 2, test::kTestCompany, "SATIŞ FATURASI", "ESKİ FATURA", QDate::currentDate(), 100);
    // The user has no right on this command's window, yet the totals are read again afterwards:
    // 1.250,50 + 100,00 = 1.350,50. The new invoice was stored after the show, so an unchanged
    // label would mean that no refresh took place.
    menu.runCommand(QStringLiteral("Kurlar"));
    QCOMPARE(p.Label13->text(), QStringLiteral("1.350,50"));
    // A USD sale beside them: each sum names its currency.
    addInvoice(db, 3, test::kTestCompany, "SATIŞ FATURASI", "ESKİ FATURA", QDate::currentDate(), 23.6,
               QStringLiteral("USD"));
    // As long as there are TL sums alone the label names no currency. With the USD sale beside
    // them the TL part gets its name too, and 23,60 is not added to 1.350,50.
    menu.runCommand(QStringLiteral("Kurlar"));
    QCOMPARE(p.Label13->text(), QStringLiteral("1.350,50 TL; 23,60 USD"));
    messages.shown.clear();

    // The letters are typed one by one, as a user would. The box turns them into Turkish capitals
    // and the search follows without a further key or button.
    QTest::keyClicks(p.edt_ara, QStringLiteral("ali"));
    QCOMPARE(p.edt_ara->text(), QStringLiteral("ALİ"));
    // isHidden() and not isVisible(): this test does not call show() on the menu, and a child of a
    // window that is not shown is not visible even when the panel has shown it.
    QVERIFY(!p.ComboBox1->isHidden());
    QVERIFY(!p.DBGrid1->isHidden());
    QCOMPARE(p.Query2().rowCount(), 1);
    QCOMPARE(p.Query2().value(QStringLiteral("CARIKOD")).toString(), QStringLiteral("A1"));

    menu.runCommand(QStringLiteral("Diğer/Yönetim/Online Hareketleri Gör"));
    QCOMPARE(p.ComboBox1->currentText(), QStringLiteral("ONLINE"));
    QCOMPARE(p.qry_aciklamalar().rowCount(), 1);  // yesterday's row is left out
    QCOMPARE(p.qry_aciklamalar().value(QStringLiteral("EVRAKTURU")).toString(), QStringLiteral("FATURA"));
    // The timer that refreshes the monitor's list runs while the selector stands on ONLINE.
    // Choosing another item must stop it, or it would go on querying for a list no longer shown.
    QVERIFY(p.Timer3->isActive());
    p.ComboBox1->setCurrentText(QStringLiteral("CARI"));
    QVERIFY(!p.Timer3->isActive());
    QVERIFY(p.DBGrid1->isHidden());

    // The right is taken away while the menu is open, and the next search must respect that, so
    // rights are looked up at the search and not kept from the start. Query2 is closed first;
    // otherwise the rows of the earlier search would hide whether the new text opened it.
    test::grantRights(db, QStringLiteral("cari"), test::rightsWithout({Right::FORMGIRISI}));
    p.Query2().close();
    p.edt_ara->setText(QStringLiteral("VELİ"));
    QVERIFY(!p.Query2().isOpen());
    QVERIFY(messages.shown.isEmpty());
}

// The online monitor's refresh failing (the connection gone) showed its box
// and left the timer running under it: every few seconds one more box, each
// taking an Esc before the main window answered again.
void TestMenuDesktop::onlineMonitor_aFailedRefreshStopsItsTimerBeforeItsBox()
{
    TestDatabase t;
    test::grantRights(t.db(), QStringLiteral("cari"), Rights::full());
    Session session{t.db(), test::login(QStringLiteral("mehmet"))};
    // The timer fires on while a box waits for the user: here, once per box.
    struct BoxesWithTheTimerUnder : RecordedMessages {
        // Stands for what runs while a message box waits. A real box keeps an event loop going in
        // which timers still fire; the recorded messages return at once, so the test calls this
        // function in its place.
        std::function<void()> underTheBox;
        void error(const QString& text) override
        {
            RecordedMessages::error(text);
            // The message is recorded before the call, so the size grows with each nested box. The
            // limit ends the recursion if the timer is left running: boxes one to three call
            // again, the fourth does not, and the test fails on the count of messages instead of
            // overflowing the stack.
            if (underTheBox && shown.size() < 4) underTheBox();
        }
    } messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    menu.FormShow();
    MenuDesktopPanels& p = *menu.pnl_masaustu;
    menu.runCommand(QStringLiteral("Diğer/Yönetim/Online Hareketleri Gör"));
    QVERIFY(p.Timer3->isActive());
    messages.shown.clear();
    // Set after the menu's start, so that messages of the start do not call it. Like a real timer
    // it fires only while active, which is why the timer has to be stopped before the error is
    // shown and not after it.
    messages.underTheBox = [&p] {
        if (p.Timer3->isActive()) p.Timer3Timer();
    };
    // Without its connection the refresh fails. Timer3Timer() is then called directly, so the test
    // need not wait for the interval to pass.
    t.db().detach();
    p.Timer3Timer();
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(!p.Timer3->isActive());
    // Chosen again while it still fails: one box, and no timer to bring more.
    messages.shown.clear();
    // The command switches the monitor on again, and its first refresh fails too. Starting the
    // timer after that failure would bring the row of boxes back, so it must be found stopped here
    // as well.
    menu.runCommand(QStringLiteral("Diğer/Yönetim/Online Hareketleri Gör"));
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(!p.Timer3->isActive());
}

// Today's latest buying rate of the rate table; yesterday's rows and the
// banknote rows are left alone; a currency without a row keeps 1.
void TestMenuDesktop::dayRates_readIntoTheLoginAtTheMenusShow()
{
    TestDatabase t;
    Database& db = t.db();
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        int key;
        QDateTime day;
        const char* currency;
        const char* kind;
        double buying;
    } rows[] = {
        {1, now, "USD", "NORMAL", 34.1},
        {2, now, "USD", "NORMAL", 34.2},
        {3, now, "USD", "EFEKTİF", 34.9},
        {4, now.addDays(-1), "EURO", "NORMAL", 36.5},
    };
    // The time of day is dropped, so rows 1 and 2 have the same date, currency and kind. The key
    // alone tells which is the latest: 34.2 of row 2 must win over 34.1.
    for (const auto& r : rows)
        exec(db,
             QStringLiteral("insert into kurtakibi (kayit_no, tarih, doviz_birimi, doviz_turu, alistutari) "
                            "values (:k, :t, :b, :tur, :a)"),
             {{QStringLiteral("k"), r.key},
              {QStringLiteral("t"), QDateTime(r.day.date(), QTime(0, 0))},
              {QStringLiteral("b"), QString::fromLatin1(r.currency)},
              {QStringLiteral("tur"), QString::fromUtf8(r.kind)},
              {QStringLiteral("a"), r.buying}});
    Session session{db, test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    menu.FormShow();
    // The rate goes from the table into the login's context. The rows have no selling rate, so the
    // label shows this same 34.2 as "34,20". EURO has just yesterday's row: the context holds 1,
    // and the label shows "-" instead of a rate of 1,00.
    QCOMPARE(session.ctx.dolarkuru, 34.2);
    QCOMPARE(session.ctx.eurokuru, 1.0);
    QCOMPARE(menu.lbl_usd->text(), QStringLiteral("34,20"));
    QCOMPARE(menu.lbl_euro->text(), QStringLiteral("-"));
}

// The panel prefers the day's selling rate, then takes the login's rate, and shows "-" when
// neither is known. A login rate of 1 stands for a missing one, as does 0, so neither may appear
// as a number.
void TestMenuDesktop::ratesPanel_showsAMissingRateAsMissingNeverAsOne_data()
{
    QTest::addColumn<double>("selling");  // today's USD row; 0: none
    QTest::addColumn<double>("login");    // the login's USD rate
    QTest::addColumn<QString>("shown");
    QTest::newRow("no row, the login's stand-in 1") << 0.0 << 1.0 << QStringLiteral("-");
    QTest::newRow("no row, no login rate") << 0.0 << 0.0 << QStringLiteral("-");
    QTest::newRow("no row, the login's rate") << 0.0 << 34.2 << QStringLiteral("34,20");
    QTest::newRow("the day's selling rate") << 38.45 << 1.0 << QStringLiteral("38,45");
    QTest::newRow("a whole rate with the places of rates") << 42.0 << 1.0 << QStringLiteral("42,00");
}

// The labels are read right after the menu is built, without FormShow(), so the constructor must
// already have filled them. The login's rates are therefore set before the menu exists; set later,
// they would come too late for these checks.
void TestMenuDesktop::ratesPanel_showsAMissingRateAsMissingNeverAsOne()
{
    QFETCH(double, selling);
    QFETCH(double, login);
    QFETCH(QString, shown);
    TestDatabase t;
    Database& db = t.db();
    // The value 0 in the table means that there is no row for the day, not a row with a rate of 0.
    // Buying and selling rates are bound to the same number, so this test does not tell the two
    // apart.
    if (selling > 0.0)
        exec(db,
             QStringLiteral("insert into kurtakibi (kayit_no, tarih, doviz_birimi, doviz_turu, alistutari, "
                            "satistutari) values (1, :t, 'USD', 'NORMAL', :r, :r)"),
             {{QStringLiteral("t"), QDateTime(QDate::currentDate(), QTime(0, 0))}, {QStringLiteral("r"), selling}});
    Session session{db, test::login(QStringLiteral("mehmet"))};
    session.ctx.dolarkuru = login;
    session.ctx.eurokuru = 1.0;
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    QCOMPARE(menu.lbl_usd->text(), shown);
    QCOMPARE(menu.lbl_euro->text(), QStringLiteral("-"));
}

// The place of a line in the file decides which group it names: the first is for Sipariş, the
// third for Fatura. Three lines leave the fourth group without a caption. The Turkish row has the
// same full file, so there it is the language and not a missing file that keeps the captions.
void TestMenuDesktop::captions_comeFromTheLanguageFile_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("file");  // written as Diller/EN/mainmenu.txt
    QTest::addColumn<bool>("translated");
    const QByteArray lines = "Order\r\nDelivery\r\nInvoice\r\n";
    QTest::newRow("English, three lines") << "English" << lines << true;
    QTest::newRow("Türkçe changes nothing") << "Türkçe" << lines << false;
    QTest::newRow("empty file") << "English" << QByteArray() << false;
}

// Writes the language file into a temporary program folder, gives that folder to the login and
// runs the language command. Each data row uses the same command; the outcome differs with
// session.ctx.dil and the content of the file.
void TestMenuDesktop::captions_comeFromTheLanguageFile()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, file);
    QFETCH(bool, translated);
    TestDatabase t;
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Diller/EN")));
    QFile f(QDir(program.path()).filePath(QStringLiteral("Diller/EN/mainmenu.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    Session session{t.db(), test::login(QStringLiteral("mehmet"), program.path())};
    session.ctx.dil = language;
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    // Kept before the command runs, since a successful translation also sets the title. When
    // nothing is translated the title must be the very same text as before.
    const QString title = menu.windowTitle();
    menu.runCommand(QStringLiteral("Sistem/Diller/İngilizce"));
    // Looks a button up by its object name at each call, so the caption is the present one. The
    // name has to exist in the menu: findChild() returns null for an unknown name, and text()
    // would then be called on it.
    const auto button = [&menu](const char* name) {
        return menu.findChild<QAbstractButton*>(QString::fromLatin1(name))->text();
    };
    if (!translated) {
        QCOMPARE(button("cxButton3"), QStringLiteral("Si&pariş"));
        QCOMPARE(menu.windowTitle(), title);
        return;
    }
    // One line of the file serves a whole group: the launcher, the entry in the menu bar and the
    // entry under the reports. menuAction() still finds the entries by their Turkish path after
    // the captions have changed, so the paths do not follow the language.
    QCOMPARE(button("cxButton3"), QStringLiteral("Order"));
    QCOMPARE(menu.menuAction(QStringLiteral("Sipariş"))->text(), QStringLiteral("Order"));
    QCOMPARE(menu.menuAction(QStringLiteral("Raporlar/Sipariş/Sipariş"))->text(), QStringLiteral("Order"));
    QCOMPARE(menu.menuAction(QStringLiteral("Raporlar/Fatura/Fatura"))->text(), QStringLiteral("Invoice"));
    // Group 4 has no line: Turkish.
    QCOMPARE(button("BitBtn1"), QStringLiteral("S&tok"));
    QCOMPARE(menu.windowTitle(), MenuCaptions::title(test::kTestCompany));
}

// A picture is copied over the background (its folder made) and shown; a
// file that is no picture is refused and the old picture stays; a cancel
// changes nothing.
void TestMenuDesktop::backgroundPicture_replacedOnlyByAPicture()
{
    TestDatabase t;
    QTemporaryDir program;
    Session session{t.db(), test::login(QStringLiteral("mehmet"), program.path())};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    const QString picture = QDir(program.path()).filePath(QStringLiteral("secilen.png"));
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture, "PNG"));
    const QString text = QDir(program.path()).filePath(QStringLiteral("not.txt"));
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("no picture");
    f.close();
    // The test does not make the RESIMLER folder. A stored picture thus also shows that the
    // command creates the folder before it copies.
    const QString stored = QDir(program.path()).filePath(QStringLiteral("RESIMLER/arkaplan.jpg"));

    QString chosen;
    // Takes the place of the file dialog. `chosen` is captured by reference, so each trigger
    // returns the value it has at that moment; an empty string means that the user cancelled.
    menu.choosePicture = [&chosen] { return chosen; };
    menu.ArkaPlanResimiYkle1->trigger();  // cancelled
    QVERIFY(!QFile::exists(stored));
    chosen = picture;
    menu.ArkaPlanResimiYkle1->trigger();
    // The size of 8 by 4 identifies the chosen picture. QImage judges a file by its content when
    // no format is given, so the check holds even if the file named .jpg contains PNG data.
    QCOMPARE(QImage(stored).size(), QSize(8, 4));
    QVERIFY(messages.shown.isEmpty());
    chosen = text;
    menu.ArkaPlanResimiYkle1->trigger();
    // Reading the stored file again after the refusal is the important half: the content must be
    // checked before anything is copied, or the old background would be lost along with the
    // refused one.
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.last().startsWith(QStringLiteral("Seçilen dosya bir resim değil")));
    QCOMPARE(QImage(stored).size(), QSize(8, 4));
}

// Design mode: a press drags the launcher instead of pressing it; saving
// writes every movable control the menu has, in the file's order, "Top" before
// "Left"; the next menu places the launcher there and the search box, which
// can be dragged but is never kept, where it was designed.
void TestMenuDesktop::layoutDesigner_dragsSavesAndPlacesAtTheNextStart()
{
    TestDatabase t;
    QTemporaryDir program;
    Session session{t.db(), test::login(QStringLiteral("mehmet"), program.path())};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    const QString file = QDir(program.path()).filePath(QStringLiteral("ControlsPos.Ini"));
    QPoint moved;
    QPoint searchBox;
    {
        Tfrm_menu menu(session, opener, messages);
        // The menu has to be on the screen before positions are read. Until the window is shown
        // its layouts need not have placed the controls, and the designed positions noted below
        // would be worthless.
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        messages.shown.clear();  // the start-up's questions of a fresh database
        auto* fatura = menu.findChild<QAbstractButton*>(QStringLiteral("cxButton1"));
        QVERIFY(fatura);
        const QPoint designed = fatura->pos();
        searchBox = menu.pnl_masaustu->edt_ara->pos();
        QCOMPARE(menu.designer().dizaynmodu(), QStringLiteral("H"));

        // This action switches design mode on, seen in dizaynmodu() going from "H" to "E". The
        // other action further down writes the file and switches it off again.
        menu.AnaMenDizaynnKaydet1->trigger();
        QCOMPARE(menu.designer().dizaynmodu(), QStringLiteral("E"));
        // A button that handled the press and release itself would emit clicked(). A count of 0
        // after the drags shows that design mode takes the mouse events before the button does.
        QSignalSpy pressed(fatura, &QAbstractButton::clicked);
        drag(fatura, QPoint(5, 5), QPoint(30, 0));  // the launcher row is as high as its buttons
        drag(menu.pnl_masaustu->edt_ara, QPoint(3, 3), QPoint(20, 20));
        QCOMPARE(pressed.count(), 0);
        moved = fatura->pos();
        // The point where the control is grabbed must not count: taken at (5, 5) and moved by (30,
        // 0), the button lands at its designed place + (30, 0) and not with its corner under the
        // mouse.
        QCOMPARE(moved, designed + QPoint(30, 0));
        QVERIFY(menu.pnl_masaustu->edt_ara->pos() != searchBox);

        menu.DizaynAyarlarnKaydet1->trigger();
        QCOMPARE(menu.designer().dizaynmodu(), QStringLiteral("H"));
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(QLatin1Char('|'))));
        drag(fatura, QPoint(5, 5), QPoint(30, 0));  // a press again, no drag
        QCOMPARE(fatura->pos(), moved);
    }
    // Read after the first menu has been destroyed at the end of its block. What the second menu
    // shows can then come only from the file or the design, not from a control that is still
    // alive.
    const QStringList lines = fileLines(file);
    QStringList sections;
    // A section line loses its two brackets: "[cxButton1]" has 11 characters, and mid(1, 9) leaves
    // "cxButton1".
    for (const QString& line : lines)
        if (line.startsWith(QLatin1Char('['))) sections << line.mid(1, line.size() - 2);
    // The menu has every movable control of the file, the "Windows Masaüstü"
    // shortcut (BitBtn12) among the other shortcuts.
    QCOMPARE(sections, menulayoutfile::sections());
    // A section is three lines: its header, "Top" and "Left". Together with the equal list of
    // sections this rules out a missing or an additional value.
    QCOMPARE(lines.size(), 3 * sections.size());
    QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("[cxButton1]"), QStringLiteral("Top=%1").arg(moved.y()),
                                           QStringLiteral("Left=%1").arg(moved.x())}));
    QVERIFY(!lines.contains(QStringLiteral("[edt_ara]")));

    Tfrm_menu again(session, opener, messages);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.findChild<QWidget*>(QStringLiteral("cxButton1"))->pos(), moved);
    // A control placed from the file is taken out of its layout. The search box being still in the
    // first row of its group therefore shows that it was left to the design, and this holds
    // whatever its coordinates are.
    QLayout* searchRow = again.pnl_masaustu->GroupBox2->layout()->itemAt(0)->layout();
    QVERIFY(searchRow && searchRow->indexOf(again.pnl_masaustu->edt_ara) >= 0);
}

// A control without a section stays in its designed place; a value that is
// not a number keeps that coordinate; a file of nonsense places nothing.
void TestMenuDesktop::layoutDesigner_aMissingSectionOrValueKeepsTheDesignedPlace()
{
    TestDatabase t;
    QTemporaryDir program;
    Session session{t.db(), test::login(QStringLiteral("mehmet"), program.path())};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    QFile f(QDir(program.path()).filePath(QStringLiteral("ControlsPos.Ini")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Three cases in one file: cxButton3 has a "Top" that is no number and a usable "Left",
    // BitBtn60 has a "Top" and no "Left", and cxButton2 has no section at all. The file must be
    // complete before the menu is built, since the menu reads it at its start.
    f.write("[cxButton3]\r\nTop=abc\r\nLeft=140\r\n\r\n[BitBtn60]\r\nTop=7\r\n");
    f.close();
    Tfrm_menu menu(session, opener, messages);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    auto* siparis = menu.findChild<QWidget*>(QStringLiteral("cxButton3"));
    auto* irsaliye = menu.findChild<QWidget*>(QStringLiteral("cxButton2"));
    auto* kurlar = menu.findChild<QWidget*>(QStringLiteral("BitBtn60"));
    QCOMPARE(siparis->x(), 140);
    // One usable coordinate is enough to take the control out of its layout. Left inside, it would
    // be moved back at the layout's next pass and the 140 would be lost. The control without a
    // section must stay in.
    QCOMPARE(siparis->parentWidget()->layout()->indexOf(siparis), -1);
    QVERIFY(irsaliye->parentWidget()->layout()->indexOf(irsaliye) >= 0);
    QCOMPARE(kurlar->y(), 7);
}

// The expected rows are worked out from addAnalysisRows() with 4 March 2026 as today. Rows are
// compared in order, so a case checks the ranking as well as the sums.
void TestMenuDesktop::analysis_ranksTheCompanysGroupsOfThePeriod_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("ranking");
    QTest::addColumn<QStringList>("rows");  // ACIKLAMA|ADET|TTOPLAM; "-" when nothing runs
    const QString accounts = QStringLiteral("EN ÇOK İŞLEM GÖREN CARİLER");
    // Saved sales invoices only, of the company, with a name; ties by name.
    QTest::newRow("accounts, all time, by count") << accounts << "TÜM ZAMANLAR"
                                                  << "ADET" << QStringList{"ALİ|2|150", "VELİ|2|1500", "CAN|1|20"};
    QTest::newRow("accounts, all time, by amount") << accounts << "TÜM ZAMANLAR"
                                                   << "TUTAR" << QStringList{"VELİ|2|1500", "ALİ|2|150", "CAN|1|20"};
    QTest::newRow("accounts, today") << accounts << "BUGÜN"
                                     << "ADET" << QStringList{"ALİ|1|100"};
    QTest::newRow("accounts, yesterday") << accounts << "DÜN"
                                         << "ADET" << QStringList{"ALİ|1|50", "VELİ|1|500"};
    // The week begins on Monday, 2 March, so CAN's invoice of Sunday the 1st is left out, though
    // it is in the month of the case below.
    QTest::newRow("accounts, this week from Monday") << accounts << "BU HAFTA"
                                                     << "ADET" << QStringList{"ALİ|2|150", "VELİ|1|500"};
    // VELİ has 500 here and not 1500: the invoice of 10 March 2025 has the right month but the
    // wrong year, so the period must compare both.
    QTest::newRow("accounts, this month of this year") << accounts << "BU AY"
                                                       << "TUTAR" << QStringList{"VELİ|1|500", "ALİ|2|150", "CAN|1|20"};
    QTest::newRow("products sold") << "EN ÇOK SATILAN ÜRÜNLER"
                                   << "TÜM ZAMANLAR"
                                   << "ADET" << QStringList{"VİDA|2|25", "PERÇİN|1|60"};
    QTest::newRow("products bought") << "EN ÇOK ALINAN ÜRÜNLER"
                                     << "BUGÜN"
                                     << "TUTAR" << QStringList{"SOMUN|1|40"};
    // Unlike the product rankings, this one does not look at the kind of the line: ACME gets 10 +
    // 15 from sales and 40 from the purchase, three lines with 65.
    QTest::newRow("brands count purchases too") << "EN ÇOK SATILAN MARKALAR"
                                                << "BU AY"
                                                << "ADET" << QStringList{"ACME|3|65", "ZED|1|60"};
    QTest::newRow("groups without a group left out") << "EN ÇOK SATILAN ÜRÜN GRUPLARI"
                                                     << "TÜM ZAMANLAR"
                                                     << "ADET" << QStringList{"BAĞLANTI|3|65"};
    QTest::newRow("work orders, this month") << "EN ÇOK İŞEMRİ OLUŞTURULAN CARİLER"
                                             << "BU AY"
                                             << "ADET" << QStringList{"ALİ|1|100"};
    QTest::newRow("cash expenses") << "EN ÇOK İŞLEM GÖREN (KASADAN) GİDERLER"
                                   << "TÜM ZAMANLAR"
                                   << "ADET" << QStringList{"KİRA|2|2000"};
    QTest::newRow("cash income") << "EN ÇOK İŞLEM GÖREN (KASADAN) GELİRLER"
                                 << "BU HAFTA"
                                 << "TUTAR" << QStringList{"SATIŞ|1|300"};
    // This kind can be chosen in the panel but has no statement, just like the empty item below.
    // The caller has to expect an empty optional and not an empty list of rows.
    QTest::newRow("ordered products run nothing") << "EN ÇOK SİPARİŞİ VERİLEN ÜRÜNLER"
                                                  << "TÜM ZAMANLAR"
                                                  << "ADET" << QStringList{"-"};
    QTest::newRow("the empty item runs nothing") << ""
                                                 << "TÜM ZAMANLAR"
                                                 << "ADET" << QStringList{"-"};
}

// Asks MenuAnalysis for the statement without a menu, a login or rights; company and day are plain
// arguments. Rights are a matter of the panel and are checked in the test that unfolds it.
void TestMenuDesktop::analysis_ranksTheCompanysGroupsOfThePeriod()
{
    QFETCH(QString, kind);
    QFETCH(QString, period);
    QFETCH(QString, ranking);
    QFETCH(QStringList, rows);
    TestDatabase t;
    Database& db = t.db();
    addAnalysisRows(db);
    const std::optional<columns::ListStatement> s =
        MenuAnalysis::statement(kind, period, ranking, test::kTestCompany, QDate(2026, 3, 4));
    if (rows == QStringList{"-"}) {
        QVERIFY(!s);
        return;
    }
    QVERIFY(s);
    Dataset ds(db, db.defaultTransaction());
    s->openIn(ds);
    // All rows are fetched before rowCount() is used as the loop's limit, so that the comparison
    // covers the whole result.
    ds.fetchAll();
    QStringList got;
    // The fields are found by name, so the order of the columns in the statement may change
    // without harm. The names themselves may not.
    for (int r = 0; r < ds.rowCount(); ++r)
        got << QStringLiteral("%1|%2|%3")
                   .arg(ds.value(r, ds.fieldIndex(QStringLiteral("ACIKLAMA"))).toString(),
                        ds.value(r, ds.fieldIndex(QStringLiteral("ADET"))).toString(),
                        ds.value(r, ds.fieldIndex(QStringLiteral("TTOPLAM"))).toString());
    QCOMPARE(got, rows);
}

// Today is 4 March 2026, which puts the cut-off for notes at 24 February and for the other sources
// at 1 March. An item on the cut-off day at midnight is already out; the one after it is in.
void TestMenuDesktop::planner_listsTheOpenItemsAfterTheCutOff_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("items");  // key|date|subject|notes
    // Notes: eight days back, only those to be reminded of; the others three days back.
    QTest::newRow("notes") << "ACIKLAMALAR" << QStringList{"1|2026-02-25 10:30|ARA|ALİ"};
    QTest::newRow("cheques in the portfolio") << "CEKLER" << QStringList{"2|2026-03-02 00:00|1.500,50|ALİ"};
    QTest::newRow("open invoices by due date") << "FATURA" << QStringList{"1|2026-03-10 00:00|200,00|VELİ"};
    QTest::newRow("translations not finished") << "TERCÜME" << QStringList{"1|2026-03-04 00:00|ÇEVİRİ|VELİ"};
    // These sources are known, but the test stores nothing for them, so they give an empty list.
    // An unknown source gives no list at all, which the test tells apart by "-".
    for (const char* other : {"ISPROGRAMI", "SENETLER", "ODEMEPLANI", "SOZLESME"})
        QTest::newRow(other) << QString::fromLatin1(other) << QStringList{};
    QTest::newRow("unknown source") << "KASA" << QStringList{"-"};
}

// Fills the four tables that have expectations, then asks for the items of one source. Each table
// holds one row that belongs in the list and others that each fail a single condition, so a lost
// condition shows as an additional item.
void TestMenuDesktop::planner_listsTheOpenItemsAfterTheCutOff()
{
    QFETCH(QString, source);
    QFETCH(QStringList, items);
    TestDatabase t;
    Database& db = t.db();
    const auto at = [](int month, int day, int hour = 0, int minute = 0) {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute));
    };
    const auto notes = QStringLiteral(
        "insert into aciklamalar (kayitno, sirketkodu, uyarsinmi, tarih2, aciklama1, "
        "cariunvan) values (:k, :s, :u, :d, 'ARA', 'ALİ')");
    exec(db, notes, {{"k", 1}, {"s", "01"}, {"u", "EVET"}, {"d", at(2, 25, 10, 30)}});
    exec(db, notes, {{"k", 2}, {"s", "01"}, {"u", "EVET"}, {"d", at(2, 24)}});  // on the cut-off: out
    // Row 3 is not to be reminded of and row 4 belongs to the other company; both have a date well
    // after the cut-off, so the date cannot be what keeps them out.
    exec(db, notes, {{"k", 3}, {"s", "01"}, {"u", "HAYIR"}, {"d", at(3, 4)}});
    exec(db, notes, {{"k", 4}, {"s", kOther}, {"u", "EVET"}, {"d", at(3, 4)}});
    const auto cheques = QStringLiteral(
        "insert into cekler (kayitno, sirketkodu, odemedurumu, tarihi, vadelitutar, "
        "giriscariunvan) values (:k, :s, :o, :d, 1500.5, 'ALİ')");
    exec(db, cheques, {{"k", 1}, {"s", "01"}, {"o", "PORTFÖY"}, {"d", at(3, 1)}});  // on the cut-off: out
    // The one cheque expected. Its amount of 1500.5 becomes the subject of the item, written in
    // the Turkish way as "1.500,50".
    exec(db, cheques, {{"k", 2}, {"s", "01"}, {"o", "PORTFÖY"}, {"d", at(3, 2)}});
    exec(db, cheques, {{"k", 3}, {"s", "01"}, {"o", "TAHSİL"}, {"d", at(3, 5)}});
    exec(db, cheques, {{"k", 4}, {"s", kOther}, {"o", "PORTFÖY"}, {"d", at(3, 5)}});
    const auto invoices = QStringLiteral(
        "insert into fatura (kayitno, sirketkodu, fkapandimi, acikkapali, "
        "vadetarihi, geneltoplam, cariunvan) values (:k, '01', :f, :a, :d, 200, 'VELİ')");
    // An invoice is open when both fields say so. Row 2 fails by fkapandimi and row 3 by
    // acikkapali, so neither field may be checked alone.
    exec(db, invoices, {{"k", 1}, {"f", "H"}, {"a", "Acık"}, {"d", at(3, 10)}});
    exec(db, invoices, {{"k", 2}, {"f", "E"}, {"a", "Acık"}, {"d", at(3, 10)}});
    exec(db, invoices, {{"k", 3}, {"f", "H"}, {"a", "Kapalı"}, {"d", at(3, 10)}});
    const auto translations = QStringLiteral(
        "insert into tercume (kayitno, sirketkodu, sonuc, alimtarihi, istanimi, "
        "mustericariunvan) values (:k, '01', :s, :d, 'ÇEVİRİ', 'VELİ')");
    exec(db, translations, {{"k", 1}, {"s", "DEVAM"}, {"d", at(3, 4)}});
    exec(db, translations, {{"k", 2}, {"s", "TAMAMLANDI"}, {"d", at(3, 4)}});

    const std::optional<QList<PlannerItem>> list =
        MenuPlanner::items(db, db.defaultTransaction(), source, test::kTestCompany, QDate(2026, 3, 4));
    if (items == QStringList{"-"}) {
        QVERIFY(!list);
        return;
    }
    QVERIFY(list);
    QStringList got;
    for (const PlannerItem& i : *list)
        got << QStringLiteral("%1|%2|%3|%4")
                   .arg(QString::number(i.key), i.when.toString(QStringLiteral("yyyy-MM-dd HH:mm")), i.subject,
                        i.notes);
    QCOMPARE(got, items);
}

// A slot is the minute of the day divided by the unit: 10:30 is minute 630, which is slot 21 at 30
// minutes and slot 10 at 60. The count is limited by the day: the notes keep an end of 48, but a
// day has just 24 slots of an hour. An end of 0 leaves one slot that takes in every time.
void TestMenuDesktop::planner_timeScaleFollowsTheSource_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QList<int>>("display");  // unit, start, end, scale, active start, active end
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<int>("activeSlots");
    QTest::addColumn<QList<int>>("slotOf");  // of 00:00, 10:30, 23:59
    QTest::newRow("nothing chosen: half hours all day")
        << QStringList{} << QList<int>{30, 0, 48, 24, 16, 34} << 48 << 18 << QList<int>{0, 21, 47};
    QTest::newRow("notes: hours, the whole day working time")
        << QStringList{"ACIKLAMALAR"} << QList<int>{60, 0, 48, 50, 0, 24} << 24 << 24 << QList<int>{0, 10, 23};
    // The active range 16 to 34 stays as it was, and the one slot there is, number 0, lies outside
    // it, so no slot is active.
    QTest::newRow("cheques: one slot a day, every item in it")
        << QStringList{"CEKLER"} << QList<int>{30, 0, 0, 50, 16, 34} << 1 << 0 << QList<int>{0, 0, 0};
    // Work orders set the end and the scale but not the unit or the active range. After the notes
    // the range begins at 0, so the single slot is active, unlike that of the cheques. What a
    // source leaves unset comes from the one chosen before it.
    QTest::newRow("work orders after the notes keep the notes' unit")
        << QStringList{"ACIKLAMALAR", "ISPROGRAMI"} << QList<int>{60, 0, 0, 60, 0, 24} << 1 << 1 << QList<int>{0, 0, 0};
    QTest::newRow("notes after invoices") << QStringList{"FATURA", "ACIKLAMALAR"} << QList<int>{60, 0, 48, 50, 0, 24}
                                          << 24 << 24 << QList<int>{0, 10, 23};
    QTest::newRow("an unknown source changes nothing")
        << QStringList{"ACIKLAMALAR", "KASA"} << QList<int>{60, 0, 48, 50, 0, 24} << 24 << 24 << QList<int>{0, 10, 23};
}

void TestMenuDesktop::planner_timeScaleFollowsTheSource()
{
    QFETCH(QStringList, chosen);
    QFETCH(QList<int>, display);
    QFETCH(int, slotCount);
    QFETCH(int, activeSlots);
    QFETCH(QList<int>, slotOf);
    PlannerDisplay d;
    // The sources are applied one after the other to the same display, as when a user changes the
    // selector. The order in `chosen` therefore matters, and the display must not be built anew
    // for each source.
    for (const QString& source : chosen) MenuPlanner::applyDisplay(source, d);
    QCOMPARE((QList<int>{d.unit, d.start, d.end, d.scale, d.activeStart, d.activeEnd}), display);
    QCOMPARE(d.slotCount(), slotCount);
    int active = 0;
    // Asks each slot in turn and not the difference between the two bounds, since the active range
    // may reach beyond the slots that exist: 24 - 0 would give 24 for a day of a single slot.
    for (int row = 0; row < d.slotCount(); ++row) active += d.isActive(row) ? 1 : 0;
    QCOMPARE(active, activeSlots);
    QCOMPARE((QList<int>{d.slotOf(QTime(0, 0)), d.slotOf(QTime(10, 30)), d.slotOf(QTime(23, 59))}), slotOf);
}

// Through the menu: both panels refuse a user without the ledger module's
// right and stay folded; with it the analysis unfolds to its list and chart,
// a kind that runs nothing keeps them; the planner unfolds (twice stays
// unfolded), shows the week from today and folds at a header double click.
void TestMenuDesktop::analysisAndPlanner_foldingPanelsOnTheMenu()
{
    TestDatabase t;
    Database& db = t.db();
    const QDate today = QDate::currentDate();
    exec(db,
         QStringLiteral("insert into fatura (kayitno, sirketkodu, cariunvan, faturaturu, faturadurumu, faturatarihi, "
                        "geneltoplam) values (1, '01', 'ALİ', 'SATIŞ FATURASI', 'ESKİ FATURA', :d, 100)"),
         {{QStringLiteral("d"), QDateTime(today, QTime(0, 0))}});
    exec(db,
         QStringLiteral("insert into faturahareketi (kayitno, sirketkodu, stokadi, faturaturu, faturatarihi, "
                        "toplamtutar) values (1, '01', 'VİDA', 'SATIŞ FATURASI', :d, 10)"),
         {{QStringLiteral("d"), QDateTime(today, QTime(0, 0))}});
    exec(db,
         QStringLiteral("insert into cekler (kayitno, sirketkodu, odemedurumu, tarihi, vadelitutar, giriscariunvan) "
                        "values (7, '01', 'PORTFÖY', :d, 250, 'ALİ')"),
         {{QStringLiteral("d"), QDateTime(today.addDays(1), QTime(0, 0))}});
    exec(db,
         QStringLiteral("insert into aciklamalar (kayitno, sirketkodu, uyarsinmi, tarih2, aciklama1, cariunvan) "
                        "values (3, '01', 'EVET', :d, 'ARA', 'ALİ')"),
         {{QStringLiteral("d"), QDateTime(today, QTime(14, 30))}});
    // Committed before the menu is built, so a rollback later in the test cannot take the rows
    // away.
    db.defaultTransaction().commitWrites();
    Session session{db, test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    // The planner's unfolded size is taken from the size of Image1, so the window gets a definite
    // size before the panels are used.
    menu.resize(1100, 720);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    messages.shown.clear();
    MenuAnalysisPanel& analysis = *menu.AdvSmoothExpanderPanel7;
    MenuPlannerPanel& planner = *menu.AdvSmoothExpanderPanel1;

    // Both panels ask for the same module's right and show the same text, hence the two equal
    // messages. The refusal must come before anything is opened: the sizes stay folded and the
    // query closed.
    analysis.btn_ac->click();
    planner.btn_ac->click();
    QCOMPARE(messages.shown, (QStringList{MenuAnalysis::kRefused, MenuAnalysis::kRefused}));
    QCOMPARE(analysis.size(), MenuAnalysisPanel::kFolded);
    QCOMPARE(planner.size(), MenuPlannerPanel::kFolded);
    QVERIFY(!analysis.Query4().isOpen());

    test::grantRights(db, MenuAnalysis::kRightsModule, Rights::full());
    db.defaultTransaction().commitWrites();
    messages.shown.clear();
    // The same menu is used as for the refusal, so the right is looked up at each click. Unfolding
    // chooses a kind and runs it at once; the one product line of 10 gives one row and one bar.
    analysis.btn_ac->click();
    QVERIFY(analysis.isUnfolded());
    QCOMPARE(analysis.size(), MenuAnalysisPanel::kUnfolded);
    QCOMPARE(analysis.ComboBox2->currentText(), QStringLiteral("EN ÇOK SATILAN ÜRÜNLER"));
    QCOMPARE(analysis.Query4().rowCount(), 1);
    QCOMPARE(analysis.Query4().value(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("VİDA"));
    QVERIFY(analysis.chart());
    // value(0) gives null for an empty list, and qobject_cast passes null on. A chart without
    // series thus fails the check below instead of crashing the test.
    auto* bars = qobject_cast<QBarSeries*>(analysis.chart()->chart()->series().value(0));
    QVERIFY(bars && bars->barSets().value(0));
    QCOMPARE(bars->barSets().value(0)->count(), 1);

    analysis.ComboBox2->setCurrentText(QStringLiteral("EN ÇOK İŞLEM GÖREN CARİLER"));
    QCOMPARE(analysis.Query4().value(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("ALİ"));
    analysis.ComboBox4->setCurrentText(QStringLiteral("TUTAR"));
    QCOMPARE(analysis.Query4().value(QStringLiteral("TTOPLAM")).toDouble(), 100.0);
    // A kind without a statement leaves the query as it was, so ALİ of the previous choice is
    // still listed under the new selection.
    analysis.ComboBox2->setCurrentText(QStringLiteral("EN ÇOK SİPARİŞİ VERİLEN ÜRÜNLER"));
    QCOMPARE(analysis.Query4().value(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("ALİ"));
    analysis.btn_ac->click();
    QCOMPARE(analysis.size(), MenuAnalysisPanel::kFolded);
    QVERIFY(!analysis.Query4().isOpen());

    // A second click on this button does not fold the planner, while the same click folds the
    // analysis panel. The planner folds by a double click on the header of its days, tried at the
    // end.
    planner.btn_ac->click();
    planner.btn_ac->click();
    QVERIFY(planner.isUnfolded());
    QCOMPARE(planner.size(), menu.Image1->size() - QSize(200, 30));
    planner.ComboBox6->setCurrentText(QStringLiteral("CEKLER"));
    QCOMPARE(planner.lbl_baslik->text(), QStringLiteral("Portföydeki Çekler Tablosu"));
    QCOMPARE(planner.items().size(), 1);
    QCOMPARE(planner.model().rowCount(), 1);
    // Row 0 is the single slot that cheques have, column 1 the day after the first. The week
    // starts today, so the cheque dated tomorrow stands there.
    const QModelIndex tomorrow = planner.model().index(0, 1);
    QCOMPARE(planner.model().data(tomorrow).toString(), QStringLiteral("250,00\nALİ"));
    planner.ComboBox6->setCurrentText(QStringLiteral("ACIKLAMALAR"));
    QCOMPARE(planner.model().rowCount(), 24);
    // 14:30 falls into the hour slot that begins at 14:00, row 14. A note shows its time in the
    // cell, because the slot tells just the hour; a cheque has no time to show.
    QCOMPARE(planner.model().data(planner.model().index(14, 0)).toString(), QStringLiteral("14:30 ARA\nALİ"));
    QCOMPARE(planner.model().headerData(14, Qt::Vertical).toString(), QStringLiteral("14:00"));
    QVERIFY(planner.DBPlanner1->rowHeight(3) >= 50);
    // Back from the 24 hours of the notes to one row: the model has to drop the slots of the
    // former source as well as its items.
    planner.ComboBox6->setCurrentText(QStringLiteral("CEKLER"));
    QCOMPARE(planner.model().rowCount(), 1);
    QVERIFY(planner.model()
                .headerData(0, Qt::Horizontal)
                .toString()
                .startsWith(PlannerWeekModel::dayName(today) + QLatin1Char('\n')));
    // Moves the days shown forward, so column 1 is no longer tomorrow and its cell has nothing to
    // show.
    planner.btn_ileri->click();
    QVERIFY(!planner.model().data(planner.model().index(0, 1)).isValid());
    // The header's signal is emitted directly, which saves working out a mouse position over the
    // section.
    emit planner.DBPlanner1->horizontalHeader()->sectionDoubleClicked(0);
    QVERIFY(!planner.isUnfolded());
    QCOMPARE(planner.size(), MenuPlannerPanel::kFolded);
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(QLatin1Char('|'))));
}

// Stores records in each state of the lock, answers yes and reads the tables back. An invoice's
// lock may be NULL, "H" or "E", and the company's three must all end as "E"; the payment plans
// have their lock in a column of another name, kilitdurumu.
void TestMenuDesktop::lockAll_locksOnlyTheCompanysOpenRecordsAndPlansWithAnEmptyLock()
{
    TestDatabase t;
    Database& db = t.db();
    // The command asks for full rights on the modules it locks. Granting them from
    // LockAll::targets() keeps this test right when a table is added to that list.
    for (const LockAll::Target& target : LockAll::targets()) test::grantRights(db, target.moduleKey, Rights::full());
    const std::pair<int, const char*> invoices[] = {{1, nullptr}, {2, "H"}, {3, "E"}};
    for (const auto& [key, lock] : invoices)
        exec(db, QStringLiteral("insert into fatura (kayitno, sirketkodu, kilit) values (:k, :s, :l)"),
             {{QStringLiteral("k"), key},
              {QStringLiteral("s"), test::kTestCompany},
              {QStringLiteral("l"), lock ? QVariant(QString::fromLatin1(lock)) : QVariant()}});
    // The other company's invoice has no lock either. It has to read NULL afterwards, which shows
    // that the update is bound to the company and not to the open lock alone.
    exec(db, QStringLiteral("insert into fatura (kayitno, sirketkodu) values (4, '02')"));
    exec(db, QStringLiteral("insert into odemeplani (kayitno, sirketkodu, kilitdurumu) values (1, '01', null)"));
    exec(db, QStringLiteral("insert into odemeplani (kayitno, sirketkodu, kilitdurumu) values (2, '01', 'H')"));
    exec(db, QStringLiteral("insert into siparis (kayitno, sirketkodu) values (1, '01')"));
    test::addAccount(db, {QStringLiteral("A1"), {}, test::kTestCompany, {}});

    Session session{db, test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    // The replies to the questions that the command will ask, here one yes. The two recorded
    // messages are then the question and the final notice, with no refusal between them.
    messages.answers = {true};
    menu.runCommand(QStringLiteral("Diğer/Yönetim/Tüm Kayıtları Kilitle"));
    QCOMPARE(messages.shown, (QStringList{LockAll::kQuestion, LockAll::kDone}));
    db.defaultTransaction().commitWrites();
    QCOMPARE(texts(db, QStringLiteral("select kayitno, sirketkodu, kilit from fatura order by kayitno")),
             (QStringList{"1|01|E", "2|01|E", "3|01|E", "4|02|<null>"}));
    QCOMPARE(texts(db, QStringLiteral("select kayitno, kilitdurumu from odemeplani order by kayitno")),
             (QStringList{"1|E", "2|E"}));
    QCOMPARE(texts(db, QStringLiteral("select kilit from siparis")), QStringList{"E"});
    QCOMPARE(texts(db, QStringLiteral("select kilit from firmalar where carikod = 'A1'")), QStringList{"E"});
}

// Runs the command three times on the same menu: a no without any cash row, a refusal once there
// is one, and a no after the right has been given. The invoice must still be unlocked after all
// three.
void TestMenuDesktop::lockAll_refusedWithoutFullRightsAndOnNo()
{
    TestDatabase t;
    Database& db = t.db();
    // Full rights on each module but kasa, where just the right TAMYETKI is missing. If the
    // command is refused, it can therefore be for that module alone.
    for (const LockAll::Target& target : LockAll::targets())
        test::grantRights(
            db, target.moduleKey,
            target.moduleKey == QStringLiteral("kasa") ? test::rightsWithout({Right::TAMYETKI}) : Rights::full());
    exec(db, QStringLiteral("insert into fatura (kayitno, sirketkodu) values (1, '01')"));
    Session session{db, test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    // No cash row to lock: the cash module's right is not asked for.
    messages.answers = {false};
    menu.mKaytlarKilitle1Click();
    QCOMPARE(messages.shown, QStringList{LockAll::kQuestion});
    messages.shown.clear();
    // With an open cash row the missing right matters. The refusal names the module and replaces
    // the question, so the user is not asked about something that cannot be done.
    exec(db, QStringLiteral("insert into kasa (kayitno, sirketkodu, kilit) values (1, '01', 'H')"));
    menu.mKaytlarKilitle1Click();
    QCOMPARE(messages.shown, QStringList{LockAll::kRefused + QStringLiteral("kasa")});

    test::grantRights(db, QStringLiteral("kasa"), Rights::full());
    messages.shown.clear();
    messages.answers = {false};
    menu.mKaytlarKilitle1Click();
    QCOMPARE(messages.shown, QStringList{LockAll::kQuestion});
    // Checked at the end, since it covers the refused run too: a command that locked the tables
    // one by one and stopped at kasa could have left this invoice locked.
    QCOMPARE(texts(db, QStringLiteral("select kilit from fatura")), QStringList{"<null>"});
}

}  // namespace tst_menudesktop

// The test class is declared in this source file and not in a header, so the output of moc is
// included after it. Without that include the class's meta-object and the list of its test slots
// would be missing at link time.
NORELSA_TEST_MAIN(tst_menudesktop, TestMenuDesktop)

#include "tst_menudesktop.moc"
