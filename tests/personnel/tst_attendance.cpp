// Attendance: the exit step's minutes, hours and days, the clock-in box,
// the monthly and leave tables, and the import of attendance-device
// databases made here, in a temporary folder, in both dialects.

#include "attendancebook.h"
#include "database.h"
#include "deviceimport.h"
#include "payrollparameters.h"
#include "personnelcards.h"
#include "personnelreports.h"
#include "query.h"
#include "reportquery.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_attendance {

using namespace nor;
using namespace nor::personnel;
using columns::RecordValues;

namespace {

const QString& kCompany = test::kTestCompany;
// 1 March 2024 is a Friday in ISO week 9, and the expected rows spell this out as CUMA, week 9 and
// month 3. A change of this date also changes those literals, and the tests that step forward with
// addDays.
const QDate kDay(2024, 3, 1);

QDateTime at(const QDate& d, int h, int m)
{
    return QDateTime(d, QTime(h, m));
}

// One database per test, with its transaction and login. The members are initialised in the order
// they are declared, and db and tr refer into the ones before them, so the order has to stay t,
// db, tr.
struct Fixture {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext login = test::login(QStringLiteral("ayse"));

    // Each call makes a fresh AttendanceBook, so a clock-in finds the open row of an earlier one
    // through the database and not through anything the book object remembers.
    AttendanceBook book() { return AttendanceBook(db, tr, login); }

    /// A personnel card with a daily wage, in a company.
    void card(const QString& code, double wage, const QString& company = test::kTestCompany)
    {
        // The company is changed on a copy of the login, so a card for another company leaves the
        // fixture's own login, and every book made from it, on the test company.
        shell::LoginContext in = login;
        in.aktifsirketkodu = company;
        PersonnelCards cards(db, tr, in, shell::Rights::full());
        RecordValues c;
        // QVERIFY returns from the function it stands in when it fails. Inside the lambda that
        // return leaves only the lambda, so the failure is recorded and card() still goes on to
        // the next step.
        [&] { QVERIFY(cards.newCard({}, PayrollParameters::defaults(), c).done()); }();
        // These three values come back in the attendance rows: the code in PERSEONELKODU, the name
        // as PERSONELADI and the wage as GUNLUKYEVMIYE. Card "12" with wage 100 gives "12|Personel
        // 12|...|100.00".
        c.set(QStringLiteral("UYENO"), code);
        c.set(QStringLiteral("ADSOYAD"), QStringLiteral("Personel ") + code);
        c.set(QStringLiteral("YEVMIYESI"), wage);
        [&] { QVERIFY(cards.save(c, true).done()); }();
    }

    // Returns one text per row, cells joined by "|", in KAYITNO order, so an index into the list
    // follows the order of the record numbers and not the dates. The column list is put into the
    // SQL as text and must be a literal of the test; the company is bound as a parameter.
    QStringList rows(const QString& columns, const QString& company = test::kTestCompany)
    {
        return test::rowTexts(
            db, tr, QStringLiteral("select %1 from personeltakip where sirketkodu = :c order by kayitno").arg(columns),
            {{QStringLiteral("c"), company}}, test::CellText::Days);
    }
    qint64 count(const QString& company = test::kTestCompany)
    {
        return Query::scalar(db, tr, QStringLiteral("select count(*) from personeltakip where sirketkodu = :c"),
                             {{QStringLiteral("c"), company}})
            .toLongLong();
    }
};

/// An attendance device's database in the folder: `GIRCIK` in dialect 1 or
/// `PER_GIRISCIKIS` in dialect 3, with the rows given.
class DeviceFile {
public:
    // The file name depends on the dialect alone (cihaz1.fdb or cihaz3.fdb), so a folder can hold
    // one device file of each dialect; a second one of the same dialect would ask for the same
    // path.
    DeviceFile(const QString& folder, int dialect)
        : m_path(QDir(folder).filePath(QStringLiteral("cihaz%1.fdb").arg(dialect)))
    {
        ConnectParams p = test::TestDatabase::params();
        // The dialect decides what DATE means: in dialect 1 it holds a date with a time, in
        // dialect 3 a date only, with TIMESTAMP for both together. It has to be set before the
        // file is created, since the table definitions below rely on it.
        p.dialect = dialect;
        m_db.create(m_path, p);
        m_db.defaultTransaction().start();
        m_db.executeImmediate(
            m_db.defaultTransaction(),
            dialect == 1
                ? QStringLiteral("CREATE TABLE GIRCIK (SIRA INTEGER, PKNO VARCHAR(5), GTARIH DATE, GSAAT VARCHAR(5), "
                                 "GDAKIKA INTEGER, GTUR VARCHAR(1), TUS1 VARCHAR(1), CTARIH DATE, CSAAT VARCHAR(5), "
                                 "CDAKIKA INTEGER, CTUR VARCHAR(1), TUS2 VARCHAR(1), MKOD VARCHAR(10), BOLUM INTEGER)")
                : QStringLiteral("CREATE TABLE PER_GIRISCIKIS (PGC_ID INTEGER NOT NULL, KARTID VARCHAR(50), "
                                 "TARIHSAAT TIMESTAMP, GUN DATE, GC CHAR(1))"));
        // The new table has to be committed before the inserts of day() and event() can use it.
        m_db.defaultTransaction().commitWrites();
    }
    // The connection stays open until the object goes, so the importer reads the file while this
    // one is still attached. A DeviceFile is declared after the folder's owner, so it detaches
    // before that folder is removed.
    ~DeviceFile() { m_db.detach(); }

    // Adds one GIRCIK row, a whole working day with entry and exit side by side. An empty `out`
    // means the person has not left: all three exit columns become null and outMinute is ignored.
    // The minutes are stored as given and not worked out from the texts, so a caller keeps them in
    // step, "08:00" with 480.
    void day(int id, const QString& card, const QDate& d, const QString& in, int inMinute, const QString& out,
             int outMinute)
    {
        Query::exec(m_db, m_db.defaultTransaction(),
                    QStringLiteral("insert into GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, CDAKIKA) "
                                   "values (:s, :p, :gt, :gs, :gd, :ct, :cs, :cd)"),
                    {{QStringLiteral("s"), id},
                     {QStringLiteral("p"), card},
                     {QStringLiteral("gt"), QDateTime(d, QTime(0, 0))},
                     {QStringLiteral("gs"), in},
                     {QStringLiteral("gd"), inMinute},
                     {QStringLiteral("ct"), out.isEmpty() ? QVariant() : QVariant(QDateTime(d, QTime(0, 0)))},
                     {QStringLiteral("cs"), out.isEmpty() ? QVariant() : QVariant(out)},
                     {QStringLiteral("cd"), out.isEmpty() ? QVariant() : QVariant(outMinute)}});
        // Each insert is committed at once, because the importer reads through a connection of its
        // own and sees committed rows only.
        m_db.defaultTransaction().commitWrites();
    }
    // Adds one PER_GIRISCIKIS row, a single pass of the card. GC is 'G' for every event, entry or
    // exit, so the tests leave the importer nothing but the time to tell the two apart.
    void event(int id, const QString& card, const QDateTime& when)
    {
        Query::exec(
            m_db, m_db.defaultTransaction(),
            QStringLiteral("insert into PER_GIRISCIKIS (PGC_ID, KARTID, TARIHSAAT, GUN, GC) values (:i, :k, :t, "
                           ":g, 'G')"),
            {{QStringLiteral("i"), id},
             {QStringLiteral("k"), card},
             {QStringLiteral("t"), when},
             {QStringLiteral("g"), when.date()}});
        m_db.defaultTransaction().commitWrites();
    }
    [[nodiscard]] const QString& path() const { return m_path; }

private:
    QString m_path;
    Database m_db;
};

// Sets only the source; the other options keep their defaults. The tests count on one of these:
// skipImported is on unless a test turns it off, which is why a plain second run reports its rows
// as skipped.
DeviceImportOptions options(const QString& path, const QString& table)
{
    DeviceImportOptions o;
    o.database = path;
    o.table = table;
    return o;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named with the suffix _data fills the table
// for the slot of the same name without it. As the class is declared in a .cpp file with Q_OBJECT,
// the .moc include at the end has to stay after it.
class TestAttendance : public QObject {
    Q_OBJECT
private slots:
    void exitStep_data();
    void exitStep();
    void exitStep_refusesAShiftOfNoHours();
    void settle_readsTheTypedDayAsEveryDateBoxDoes_data();
    void settle_readsTheTypedDayAsEveryDateBoxDoes();
    void clockIn_writesTheEntryThenTheExitThenANewEntry();
    void clockIn_withoutACardOfTheCompanyRegistersNothing();
    void monthlyAndLeaveTables_copyTheRowOverTheFollowingDays();
    void report_listsTheCompanysDaysByDateWithTheirTotals();
    void deviceDays_importedOnceWhileSkippingAndAgainWhenNot();
    void deviceDays_aRowWithAnExitIsOutsideAndItsTimeIsExitMinusEntry();
    void deviceDays_anUnreadableTimeLeavesNothingWritten();
    void deviceEvents_threeOfOneCardAndDayMakeOneClosedAndOneOpenRow();
    void deviceEvents_importedAgainFindEveryEventTaken();
    void deviceImport_emptySourceSaysSoAndDeletesNothing();
    void deviceImport_removingEarlierImportsSparesOtherCompanies();
    void deviceImport_takesOnlyALocalFileWithAKnownTable_data();
    void deviceImport_takesOnlyALocalFileWithAKnownTable();
};

void TestAttendance::exitStep_data()
{
    QTest::addColumn<QTime>("entry");
    QTest::addColumn<QTime>("exit");
    QTest::addColumn<bool>("noOvertime");
    QTest::addColumn<QString>("figures");  // GDAK|CDAK|SDAK|SSAAT|SGUN|TOPLAMTUTAR|DURUM|SURE
    // 1020 - 480 = 540 minutes, 540 / 60 = 9 hours, and 9 of a 10 hour shift is 0.9, rounded to 1
    // day. One day at the wage of 120 gives the amount 120.
    QTest::newRow("08:00-17:00") << QTime(8, 0) << QTime(17, 0) << true
                                 << QStringLiteral("480|1020|540|9|1|120|DIŞARDA|09:00");
    // 4.5 hours and 0.45 days round to the even neighbour.
    QTest::newRow("08:00-12:30") << QTime(8, 0) << QTime(12, 30) << true
                                 << QStringLiteral("480|750|270|4|0|0|DIŞARDA|04:30");
    // 630 minutes are 10.5 hours, which go to the even 10. The time over the shift still counts as
    // 1 day, so the amount stays at 120.
    QTest::newRow("07:00-17:30") << QTime(7, 0) << QTime(17, 30) << true
                                 << QStringLiteral("420|1050|630|10|1|120|DIŞARDA|10:30");
    // The same hours as the first row, but with noOvertime off the exit step leaves the amount at
    // the 0 the row started with, while minutes, hours and days are worked out as before.
    QTest::newRow("overtime kept") << QTime(8, 0) << QTime(17, 0) << false
                                   << QStringLiteral("480|1020|540|9|1|0|DIŞARDA|09:00");
}

void TestAttendance::exitStep()
{
    QFETCH(QTime, entry);
    QFETCH(QTime, exit);
    QFETCH(bool, noOvertime);
    QFETCH(QString, figures);
    // exitStep is static and works on the row alone, so no database is needed. The row is given
    // what an entry would have left in it: the entry time, its minute of the day and the daily
    // wage. The amount starts at 0 so that an untouched one reads as "0".
    RecordValues row;
    row.set(QStringLiteral("GIRISSAATI"), QDateTime(kDay, entry));
    row.set(QStringLiteral("GDAK"), AttendanceBook::minuteOfDay(entry));
    row.set(QStringLiteral("GUNLUKYEVMIYE"), 120.0);
    row.set(QStringLiteral("TOPLAMTUTAR"), 0.0);
    QVERIFY(AttendanceBook::exitStep(row, QDateTime(kDay, exit), ShiftRules{10, noOvertime}).done());
    QStringList got;
    for (const char* c : {"GDAK", "CDAK", "SDAK", "SSAAT", "SGUN", "TOPLAMTUTAR"})
        got << QString::number(row.number(QString::fromLatin1(c)));
    // SURE is a date and time whose time part is the length of the stay, so it is formatted as
    // HH:mm to compare the duration without its base date.
    got << row.text(QStringLiteral("DURUM"))
        << row.values.value(QStringLiteral("SURE")).toDateTime().toString(QStringLiteral("HH:mm"));
    QCOMPARE(got.join(QLatin1Char('|')), figures);
}

void TestAttendance::exitStep_refusesAShiftOfNoHours()
{
    RecordValues row;
    row.set(QStringLiteral("GDAK"), 480.0);
    // The copy shows that the refusal comes before the row is touched: no CDAK, SDAK or other
    // figure may be left behind by an exit that did not happen.
    const RecordValues before = row;
    QCOMPARE(AttendanceBook::exitStep(row, at(kDay, 17, 0), ShiftRules{0, true}).message, ShiftRules::kBadShift);
    QCOMPARE(row.values, before.values);
    // Only a whole number above zero is taken as shift hours. "8,5" has a fraction, "on" is a
    // word, and an empty text does not fall back to a default; spaces around a number are allowed,
    // as the next check shows.
    for (const char* text : {"0", "", "8,5", "-2", "on"}) QVERIFY(!ShiftRules::hoursOf(QString::fromLatin1(text)));
    QCOMPARE(ShiftRules::hoursOf(QStringLiteral(" 9 ")), std::optional<int>(9));
}

void TestAttendance::settle_readsTheTypedDayAsEveryDateBoxDoes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("day");  // invalid: refused
    const QDate feb1(2026, 2, 1);
    QTest::newRow("d.M.yyyy") << QStringLiteral("1.2.2026") << feb1;
    QTest::newRow("ddMMyyyy") << QStringLiteral("01022026") << feb1;
    QTest::newRow("d/M/yyyy") << QStringLiteral("1/2/2026") << feb1;
    QTest::newRow("dd.MM.yyyy") << QStringLiteral("01.02.2026") << feb1;
    // A day typed without a year belongs to the current one, so the expected date is built from
    // today's year and the row holds whenever the test is run.
    QTest::newRow("d.M") << QStringLiteral("1.2") << QDate(QDate::currentDate().year(), 2, 1);
    // The right shape is not enough: February has no 31st, so the text is refused and not carried
    // over into March.
    QTest::newRow("no such day") << QStringLiteral("31.02.2026") << QDate();
    // The year holds a capital letter O in place of the zero, which is easy to overlook when
    // editing this row.
    QTest::newRow("letters") << QStringLiteral("1.2.2O26") << QDate();
    QTest::newRow("empty") << QString() << QDate();
}

void TestAttendance::settle_readsTheTypedDayAsEveryDateBoxDoes()
{
    QFETCH(QString, typed);
    QFETCH(QDate, day);
    RecordValues row;
    row.set(QStringLiteral("TARIH"), typed);
    const shell::RecordOutcome out = AttendanceBook::settle(row, {});
    // An invalid expected day marks a refusal, where only the message can be checked; the row has
    // no date or day number to compare.
    if (!day.isValid()) {
        QCOMPARE(out.message, QStringLiteral("Tarih: Geçerli bir tarih giriniz"));
        return;
    }
    QVERIFY2(out.done(), qPrintable(out.message));
    // settle replaces the typed text in the row with a real date and derives GUNU, the day of the
    // month, from it. For "1.2.2026" this gives 1 February and GUNU 1, which also shows that the
    // day is read before the month.
    QCOMPARE(row.values.value(QStringLiteral("TARIH")).toDateTime().date(), day);
    QCOMPARE(row.number(QStringLiteral("GUNU")), double(day.day()));
}

void TestAttendance::clockIn_writesTheEntryThenTheExitThenANewEntry()
{
    Fixture f;
    f.card(QStringLiteral("12"), 100);
    const ShiftRules shift{10, true};
    const ClockInOutcome in = f.book().clockIn(QStringLiteral("12"), at(kDay, 8, 0), shift);
    QCOMPARE(in.kind, ClockInOutcome::Kind::Entered);
    const ClockInOutcome out = f.book().clockIn(QStringLiteral("12"), at(kDay, 17, 0), shift);
    QCOMPARE(out.kind, ClockInOutcome::Kind::Left);
    // The exit updates the row the entry made, so both calls give the same key. With that row
    // closed, the next clock-in on the same day has nothing to close and opens a second row.
    QCOMPARE(out.key, in.key);
    const ClockInOutcome again = f.book().clockIn(QStringLiteral("12"), at(kDay, 18, 0), shift);
    QCOMPARE(again.kind, ClockInOutcome::Kind::Entered);
    // The next day starts a row of its own, even with the evening's row open.
    QCOMPARE(f.book().clockIn(QStringLiteral("12"), at(kDay.addDays(1), 0, 10), shift).kind,
             ClockInOutcome::Kind::Entered);
    // The first row is complete: 540 minutes, 9 hours, 1 day, 100. The two open rows keep null,
    // not 0, in every exit figure, while the daily wage is filled in at entry. 18:00 gives the
    // 1080 of the second row.
    QCOMPARE(f.rows(QStringLiteral("perseonelkodu, personeladi, tarih, gun, gunu, hafta, ayi, yil, durum, gdak, cdak, "
                                   "sdak, ssaat, sgun, toplamtutar, gunlukyevmiye")),
             (QStringList{QStringLiteral("12|Personel 12|2024-03-01|CUMA|1.00|9|3.00|2024.00|DIŞARDA|480.00|1020.00|"
                                         "540.00|9.00|1.00|100.00|100.00"),
                          QStringLiteral("12|Personel 12|2024-03-01|CUMA|1.00|9|3.00|2024.00|İÇERDE|1080.00|<null>|"
                                         "<null>|<null>|<null>|<null>|100.00"),
                          QStringLiteral("12|Personel 12|2024-03-02|CUMARTESI|2.00|9|3.00|2024.00|İÇERDE|10.00|<null>|"
                                         "<null>|<null>|<null>|<null>|100.00")}));
    // A shift of no hours refuses the exit and writes nothing.
    const ClockInOutcome refused = f.book().clockIn(QStringLiteral("12"), at(kDay, 19, 0), ShiftRules{0, true});
    QCOMPARE(refused.kind, ClockInOutcome::Kind::Refused);
    QCOMPARE(f.rows(QStringLiteral("durum")).at(1), QStringLiteral("İÇERDE"));
}

void TestAttendance::clockIn_withoutACardOfTheCompanyRegistersNothing()
{
    Fixture f;
    // The card exists, but in company 02, while the book works for the test company. A lookup by
    // code alone would find it.
    f.card(QStringLiteral("7"), 100, QStringLiteral("02"));
    QCOMPARE(f.book().clockIn(QStringLiteral("7"), at(kDay, 8, 0), {}).kind, ClockInOutcome::Kind::NoCard);
    // Blank input is told apart from an unknown card: it gives Nothing, not NoCard. The code with
    // a quote in it is looked up as a plain value and matches no card; pasted into the SQL, its
    // "or 1=1" would match them all.
    QCOMPARE(f.book().clockIn(QStringLiteral("  "), at(kDay, 8, 0), {}).kind, ClockInOutcome::Kind::Nothing);
    QCOMPARE(f.book().clockIn(QStringLiteral("7' or 1=1 --"), at(kDay, 8, 0), {}).kind, ClockInOutcome::Kind::NoCard);
    // Both companies are counted, since a wrongly accepted clock-in could have been filed under
    // either the login's company or the card's.
    QCOMPARE(f.count(), 0);
    QCOMPARE(f.count(QStringLiteral("02")), 0);
}

void TestAttendance::monthlyAndLeaveTables_copyTheRowOverTheFollowingDays()
{
    Fixture f;
    f.card(QStringLiteral("5"), 80);
    QVERIFY(f.book().clockIn(QStringLiteral("5"), at(kDay, 8, 0), {}).kind == ClockInOutcome::Kind::Entered);
    const ClockInOutcome out = f.book().clockIn(QStringLiteral("5"), at(kDay, 17, 0), {});
    // The number of days includes the row copied from, so 1 asks for no copy at all and gives
    // Nothing. In the same way 30 makes 29 new rows and 3 makes 2.
    QCOMPARE(f.book().copyDays(out.key, 1, false, QTime(12, 0)).status, shell::RecordOutcome::Status::Nothing);
    const shell::RecordOutcome month = f.book().copyDays(out.key, 30, false, QTime(12, 0));
    QCOMPARE(month.key, 29);
    const QStringList rows = f.rows(QStringLiteral("tarih, gun, gunu, durum, sgun"));
    QCOMPARE(rows.size(), 30);
    // In a copied row GUN holds the number of the copy, not the weekday name a clock-in writes,
    // while GUNU is the day of the month. Copy 1 falls on 2 March, and copy 29 on 30 March.
    QCOMPARE(rows.at(1), QStringLiteral("2024-03-02|1|2.00|DIŞARDA|1.00"));
    QCOMPARE(rows.at(29), QStringLiteral("2024-03-30|29|30.00|DIŞARDA|1.00"));
    const QStringList leave = test::rowTexts(f.db, f.tr,
                                             QStringLiteral("select tarih, gun, durum, cikissaati, sure from "
                                                            "personeltakip where durum = 'İZİNDE' order by kayitno"),
                                             {}, test::CellText::Plain);
    // Copies made without the leave flag keep the state of the source row, DIŞARDA, so no row is
    // on leave yet and the rows found after the next call can only come from that call.
    QCOMPARE(leave.size(), 0);
    // The leave rows are written although 2 and 3 March already have rows from the monthly copy;
    // days already filled do not stop the copy.
    QCOMPARE(f.book().copyDays(out.key, 3, true, QTime(12, 0)).key, 2);
    const QStringList leaves = test::rowTexts(f.db, f.tr,
                                              QStringLiteral("select tarih, gun, cikissaati, sure from personeltakip "
                                                             "where durum = 'İZİNDE' order by kayitno"),
                                              {}, test::CellText::DottedDays);
    // Each leave row has its exit on its own day, not on the source row's. 30.12.1899 is the base
    // date under a SURE value, which carries a duration in its time part.
    QCOMPARE(leaves, (QStringList{QStringLiteral("02.03.2024|1|02.03.2024|30.12.1899"),
                                  QStringLiteral("03.03.2024|2|03.03.2024|30.12.1899")}));
}

void TestAttendance::report_listsTheCompanysDaysByDateWithTheirTotals()
{
    Fixture f;
    f.card(QStringLiteral("5"), 80);
    f.card(QStringLiteral("5"), 90, QStringLiteral("02"));
    // Entered out of date order; the other company's day falls in between.
    for (int d : {2, 0, 1}) {
        QVERIFY(f.book().clockIn(QStringLiteral("5"), at(kDay.addDays(d), 8, 0), {}).kind ==
                ClockInOutcome::Kind::Entered);
        QVERIFY(f.book().clockIn(QStringLiteral("5"), at(kDay.addDays(d), 17, 0), {}).kind ==
                ClockInOutcome::Kind::Left);
    }
    shell::LoginContext other = f.login;
    other.aktifsirketkodu = QStringLiteral("02");
    // This row of company 02 shares the card code and the date 1 March with a row of the test
    // company. Were the company missing from the report's condition, the list would hold 1 March
    // twice and the count would be 4.
    QVERIFY(AttendanceBook(f.db, f.tr, other).clockIn(QStringLiteral("5"), at(kDay, 9, 0), {}).kind ==
            ClockInOutcome::Kind::Entered);
    shell::ReportQuery report(f.db, f.tr, f.login, attendanceReportDefinition());
    const columns::ListStatement list = report.listele({});
    // The next statement cuts off exactly this prefix to put a single column in its place, keeping
    // the report's own conditions, order and parameters. If the prefix changed, the cut would
    // produce broken SQL, so it is checked first.
    QVERIFY(list.sql.startsWith(QStringLiteral("select *")));
    const QStringList days =
        test::rowTexts(f.db, f.tr, QStringLiteral("select tarih") + list.sql.mid(QStringLiteral("select *").size()),
                       list.params, test::CellText::Days);
    QCOMPARE(days,
             (QStringList{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-02"), QStringLiteral("2024-03-03")}));
    const shell::ReportTotals totals = report.totals();
    QCOMPARE(totals.count, 3);
    // Minutes, hours, days and amounts of the three days of 08:00-17:00 (shift 10, 80 a day).
    QCOMPARE(totals.values, (QList<double>{1620, 27, 3, 240}));
}

void TestAttendance::deviceDays_importedOnceWhileSkippingAndAgainWhenNot()
{
    Fixture f;
    f.card(QStringLiteral("11"), 100);
    DeviceFile device(f.t.folder(), 1);
    device.day(1, QStringLiteral("11"), kDay, QStringLiteral("08:00"), 480, QStringLiteral("17:00"), 1020);
    device.day(2, QStringLiteral("11"), kDay.addDays(1), QStringLiteral("08:30"), 510, QString(), 0);
    DeviceImport import(f.db, f.tr, f.login, test::TestDatabase::params());
    // The second device row has no exit, and still counts as one imported row: for GIRCIK the
    // count goes by source rows, open or closed.
    const DeviceImportOutcome first = import.run(options(device.path(), DeviceImport::kGircik));
    QVERIFY2(first.done, qPrintable(first.message));
    QCOMPARE(first.imported, 2);
    QVERIFY(first.message.startsWith(DeviceImport::kDone));
    const DeviceImportOutcome second = import.run(options(device.path(), DeviceImport::kGircik));
    QCOMPARE(second.imported, 0);
    QCOMPARE(second.skipped, 2);
    QCOMPARE(f.count(), 2);
    // Without the skip box every row comes in again, and the count says so.
    DeviceImportOptions all = options(device.path(), DeviceImport::kGircik);
    all.skipImported = false;
    const DeviceImportOutcome third = import.run(all);
    QCOMPARE(third.imported, 2);
    QVERIFY2(third.message.contains(QStringLiteral("Aktarılan Kayıt Sayısı : 2")), qPrintable(third.message));
    QCOMPARE(f.count(), 4);
}

void TestAttendance::deviceDays_aRowWithAnExitIsOutsideAndItsTimeIsExitMinusEntry()
{
    Fixture f;
    f.card(QStringLiteral("11"), 100);
    DeviceFile device(f.t.folder(), 1);
    device.day(7, QStringLiteral("11"), kDay, QStringLiteral("08:00"), 480, QStringLiteral("17:00"), 1020);
    // No personnel card 99 exists. The row is imported all the same, with a null name, so that a
    // day from the device is not lost for want of a card.
    device.day(8, QStringLiteral("99"), kDay, QStringLiteral("09:00"), 540, QString(), 0);
    QVERIFY(DeviceImport(f.db, f.tr, f.login, test::TestDatabase::params())
                .run(options(device.path(), DeviceImport::kGircik))
                .done);
    // SIRA is kept in AKTARMASIRANO and the table's name in AKTARMAKAYNAGI, so an imported row can
    // be traced to its source. The closed row gets the same figures as a clock-out: 1020 - 480 =
    // 540 minutes, 9 hours, 1 day, 100.
    QCOMPARE(
        f.rows(QStringLiteral("perseonelkodu, personeladi, durum, gdak, cdak, sdak, ssaat, sgun, toplamtutar, "
                              "aktarmasirano, aktarmakaynagi, gun")),
        (QStringList{QStringLiteral("11|Personel 11|DIŞARDA|480.00|1020.00|540.00|9.00|1.00|100.00|7.00|GIRCIK|CUMA"),
                     QStringLiteral("99|<null>|İÇERDE|540.00|<null>|<null>|<null>|<null>|<null>|8.00|GIRCIK|CUMA")}));
    // The entry and exit times join the device's date with its time text. The 540 minutes become
    // 09:00 on the base date 1899-12-30.
    QCOMPARE(test::rowTexts(
                 f.db, f.tr,
                 QStringLiteral("select girissaati, cikissaati, sure from personeltakip where aktarmasirano = 7")),
             QStringList{QStringLiteral("2024-03-01T08:00:00.000|2024-03-01T17:00:00.000|1899-12-30T09:00:00.000")});
}

void TestAttendance::deviceDays_anUnreadableTimeLeavesNothingWritten()
{
    Fixture f;
    DeviceFile device(f.t.folder(), 1);
    device.day(1, QStringLiteral("1"), kDay, QStringLiteral("08:00"), 480, QStringLiteral("17:00"), 1020);
    // The minute column holds a valid 480, so it is the text "8h" that stops the import. It comes
    // second on purpose: row 1 is good, and the count of 0 shows that it is not kept either. The
    // message names the SIRA, so the user can find the row.
    device.day(2, QStringLiteral("1"), kDay, QStringLiteral("8h"), 480, QString(), 0);
    const DeviceImportOutcome out = DeviceImport(f.db, f.tr, f.login, test::TestDatabase::params())
                                        .run(options(device.path(), DeviceImport::kGircik));
    QVERIFY(!out.done);
    QCOMPARE(out.message, QStringLiteral("Giriş Saati Okunamadı (SIRA 2): 8h"));
    QCOMPARE(f.count(), 0);
}

void TestAttendance::deviceEvents_threeOfOneCardAndDayMakeOneClosedAndOneOpenRow()
{
    Fixture f;
    f.card(QStringLiteral("CARD1"), 90);
    DeviceFile device(f.t.folder(), 3);
    // Given in no time order: the events of a day alternate by time.
    device.event(13, QStringLiteral("CARD1"), at(kDay, 18, 0));
    device.event(11, QStringLiteral("CARD1"), at(kDay, 8, 0));
    device.event(12, QStringLiteral("CARD1"), at(kDay, 17, 0));
    // A card without a personnel card still pairs its own events.
    device.event(21, QStringLiteral("X9"), at(kDay, 9, 0));
    device.event(22, QStringLiteral("X9"), at(kDay, 12, 0));
    const DeviceImportOutcome out = DeviceImport(f.db, f.tr, f.login, test::TestDatabase::params())
                                        .run(options(device.path(), DeviceImport::kEvents));
    QVERIFY2(out.done, qPrintable(out.message));
    // For events the count goes by event, not by row: five events make three attendance rows.
    QCOMPARE(out.imported, 5);
    // Sorted by time, 11 and 12 pair up and 13 is left open. The rows stand in order of entry,
    // 08:00, 09:00, 18:00, and not card by card. X9 stayed 180 minutes, 3 hours or 0.3 of a shift,
    // which rounds to 0 days and so to an amount of 0, not null.
    QCOMPARE(
        f.rows(QStringLiteral("perseonelkodu, durum, gdak, cdak, sgun, toplamtutar, aktarmasirano, aktarmacikisno")),
        (QStringList{QStringLiteral("CARD1|DIŞARDA|480.00|1020.00|1.00|90.00|11.00|12.00"),
                     QStringLiteral("X9|DIŞARDA|540.00|720.00|0.00|0.00|21.00|22.00"),
                     QStringLiteral("CARD1|İÇERDE|1080.00|<null>|<null>|<null>|13.00|<null>")}));
}

void TestAttendance::deviceEvents_importedAgainFindEveryEventTaken()
{
    Fixture f;
    f.card(QStringLiteral("CARD1"), 90);
    DeviceFile device(f.t.folder(), 3);
    device.event(1, QStringLiteral("CARD1"), at(kDay, 8, 0));
    DeviceImport import(f.db, f.tr, f.login, test::TestDatabase::params());
    QCOMPARE(import.run(options(device.path(), DeviceImport::kEvents)).imported, 1);
    // The exit comes later; the next import closes the open row, and a
    // third finds both events taken, the exit's too.
    device.event(2, QStringLiteral("CARD1"), at(kDay, 16, 0));
    const DeviceImportOutcome second = import.run(options(device.path(), DeviceImport::kEvents));
    // Event 1 is skipped as already taken, yet its open row is still found and closed by event 2,
    // so the run reports one of each.
    QCOMPARE(second.imported, 1);
    QCOMPARE(second.skipped, 1);
    const DeviceImportOutcome third = import.run(options(device.path(), DeviceImport::kEvents));
    QCOMPARE(third.imported, 0);
    QCOMPARE(third.skipped, 2);
    // There is still a single row: the entry's event number is in AKTARMASIRANO and the exit's in
    // AKTARMACIKISNO. Both have to be kept, or the third run would take event 2 for a new one.
    // 16:00 gives the 960.
    QCOMPARE(f.rows(QStringLiteral("durum, gdak, cdak, aktarmasirano, aktarmacikisno")),
             QStringList{QStringLiteral("DIŞARDA|480.00|960.00|1.00|2.00")});
}

void TestAttendance::deviceImport_emptySourceSaysSoAndDeletesNothing()
{
    Fixture f;
    f.card(QStringLiteral("11"), 100);
    DeviceFile full(f.t.folder(), 1);
    full.day(1, QStringLiteral("11"), kDay, QStringLiteral("08:00"), 480, QStringLiteral("17:00"), 1020);
    DeviceImport import(f.db, f.tr, f.login, test::TestDatabase::params());
    QVERIFY(import.run(options(full.path(), DeviceImport::kGircik)).done);
    // Declared before the device file inside it, so that the file is detached before the folder is
    // deleted.
    QTemporaryDir other;
    DeviceFile empty(other.path(), 3);
    DeviceImportOptions o = options(empty.path(), DeviceImport::kEvents);
    // Removal is asked for, but a source without rows ends the run with kNothing first, so the row
    // imported earlier is still counted below. Otherwise an empty device file would cost the
    // company its imported days.
    o.deleteImported = true;
    const DeviceImportOutcome out = import.run(o);
    QVERIFY(!out.done);
    QCOMPARE(out.message, DeviceImport::kNothing);
    QCOMPARE(f.count(), 1);
}

void TestAttendance::deviceImport_removingEarlierImportsSparesOtherCompanies()
{
    Fixture f;
    f.card(QStringLiteral("11"), 100);
    DeviceFile device(f.t.folder(), 1);
    device.day(1, QStringLiteral("11"), kDay, QStringLiteral("08:00"), 480, QStringLiteral("17:00"), 1020);
    shell::LoginContext other = f.login;
    other.aktifsirketkodu = QStringLiteral("02");
    QVERIFY(DeviceImport(f.db, f.tr, other, test::TestDatabase::params())
                .run(options(device.path(), DeviceImport::kGircik))
                .done);
    DeviceImport import(f.db, f.tr, f.login, test::TestDatabase::params());
    // The same device row was just imported for company 02, and it still comes in here: what
    // counts as already imported is judged within the login's company.
    QVERIFY(import.run(options(device.path(), DeviceImport::kGircik)).done);
    QCOMPARE(f.count(), 1);
    DeviceImportOptions again = options(device.path(), DeviceImport::kGircik);
    // skipImported is still on. The row can only be imported again because the removal comes
    // before the check for rows already taken; in the other order it would be skipped and then
    // deleted, leaving the company with none.
    again.deleteImported = true;
    const DeviceImportOutcome out = import.run(again);
    QCOMPARE(out.deleted, 1);
    // Deleted first, the company's rows come in anew; the other company's stay as they were.
    QCOMPARE(out.imported, 1);
    QCOMPARE(f.count(), 1);
    QCOMPARE(f.count(QStringLiteral("02")), 1);
}

void TestAttendance::deviceImport_takesOnlyALocalFileWithAKnownTable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");
    // A server prefix and a path that does not exist get the same message, so both are refused as
    // not being a local file.
    QTest::newRow("a server") << QStringLiteral("server:/data/cihaz.fdb") << DeviceImport::kGircik
                              << DeviceImport::kNotLocal;
    QTest::newRow("no file") << QStringLiteral("/yok/cihaz.fdb") << DeviceImport::kGircik << DeviceImport::kNotLocal;
    // "device" stands for the path of the file the test makes, which is not known when this table
    // is filled. With the path good, only the table can be at fault: "gircik" in small letters is
    // refused, so the name has to match exactly.
    QTest::newRow("another table") << QStringLiteral("device") << QStringLiteral("gircik")
                                   << QStringLiteral("Tablo Adı GIRCIK veya PER_GIRISCIKIS Olmalıdır.");
}

void TestAttendance::deviceImport_takesOnlyALocalFileWithAKnownTable()
{
    QFETCH(QString, path);
    QFETCH(QString, table);
    QFETCH(QString, message);
    Fixture f;
    DeviceFile device(f.t.folder(), 1);
    const QString file = path == QLatin1String("device") ? device.path() : path;
    const DeviceImportOutcome out =
        DeviceImport(f.db, f.tr, f.login, test::TestDatabase::params()).run(options(file, table));
    QVERIFY(!out.done);
    QCOMPARE(out.message, message);
}

}  // namespace tst_attendance

NORELSA_TEST_GUILESS_MAIN(tst_attendance, TestAttendance)

#include "tst_attendance.moc"
