// Dates typed without separators, the data-aware edits over a real dataset,
// and the clock panel's settings, geometry and time.

#include "clockface.h"
#include "database.h"
#include "dataset.h"
#include "dateinput.h"
#include "messages.h"
#include "query.h"
#include "steadylabel.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "tjxdbdateedit.h"
#include "tjxdbedit.h"
#include "tjxsaat.h"
#include "transaction.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_dataawareedits {

using namespace nor;
using namespace nor::shell;
using nor::test::TestDatabase;

namespace {

// The one date the fixture row holds. It carries a midnight time because the tests compare it with
// the field's value as a QVariant of QDateTime. Input that is refused or dropped must leave
// exactly this value behind.
const QDateTime kStored(QDate(2001, 2, 3), QTime(0, 0));

// A table with one row: KAYITNO 1, AD "Eski", TARIH 03.02.2001.
void makeTable(Database& db)
{
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE T (KAYITNO INTEGER NOT NULL, AD VARCHAR(30), TARIH DATE)"));
    // Committed on its own, so that the insert below works on a table definition that is already
    // in place.
    tr.commitWrites();
    // The date goes in as a parameter, not as text, so the fixture doesn't depend on a date format
    // the database would have to read.
    Query::exec(db, tr, QStringLiteral("insert into T (KAYITNO, AD, TARIH) values (1, 'Eski', :t)"),
                {{QStringLiteral("t"), kStored}});
    tr.commitWrites();
}

// Opens the row for reading and writing back. KAYITNO is named as the key, and the star in the
// select picks up columns added before this call, which the TUTAR test relies on. The dataset is
// left in Browse, so a test that wants typed text stored has to call ds.edit() first.
void openTable(Dataset& ds)
{
    ds.setSql(QStringLiteral("select * from T"));
    ds.setUpdateTable(QStringLiteral("T"), {QStringLiteral("KAYITNO")});
    ds.open();
}

// Replaces the edit's text by typing, as a user does, and leaves with Enter.
void typeAndEnter(QLineEdit& edit, const QString& text)
{
    // With the whole text selected, the first key replaces it, so the old value need not be
    // deleted.
    edit.selectAll();
    // An empty string would send no key and leave the old text standing. Backspace deletes the
    // selection instead.
    if (text.isEmpty())
        QTest::keyClick(&edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(&edit, text);
    // Enter makes the edit take over its text; the tests check the field right after it. The keys
    // are sent straight to the widget, so most tests never show the edit.
    QTest::keyClick(&edit, Qt::Key_Return);
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name then runs once per row, reading the columns with QFETCH by name and type.
// A test that needs a database builds its own, so no row sees what another one wrote.
class TestDataAwareEdits : public QObject {
    Q_OBJECT
private slots:
    void parseDateInput_data();
    void parseDateInput();
    void dateEdit_storesTypedDate_data();
    void dateEdit_storesTypedDate();
    void dateEdit_browsingDatasetDropsTypedText();
    void dateEdit_wrongDateRefusedWithItsMessage_data();
    void dateEdit_wrongDateRefusedWithItsMessage();
    void edit_numberAndTextKeptToWhatTheColumnHolds_data();
    void edit_numberAndTextKeptToWhatTheColumnHolds();
    void edit_enterWritesAndMovesOnlyWithPass_data();
    void edit_enterWritesAndMovesOnlyWithPass();
    void clock_clampsHandSettings_data();
    void clock_clampsHandSettings();
    void clockFace_bevelShades_data();
    void clockFace_bevelShades();
    void clockFace_handLines_data();
    void clockFace_handLines();
    void clockFace_marks();
    void clock_inactiveShowsMidnightAndRunningFollowsTime();
    void clock_paintsFrameAndCentreDisc_data();
    void clock_paintsFrameAndCentreDisc();
    void steadyText_fitsEveryTextAndNeverNarrows_data();
    void steadyText_fitsEveryTextAndNeverNarrows();
};

void TestDataAwareEdits::parseDateInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DateInput::Kind>("kind");
    QTest::addColumn<QDate>("date");
    const auto date = DateInput::Kind::Date;
    const auto invalid = DateInput::Kind::Invalid;
    const QDate jan15(2007, 1, 15);
    // Digits without separators are split by their count, the last four being the year. Six give
    // 1, 1, 2007; seven give 15, 1, 2007, so the extra digit belongs to the day and not to the
    // month.
    QTest::newRow("6: d M yyyy") << "112007" << date << QDate(2007, 1, 1);
    QTest::newRow("7: dd M yyyy") << "1512007" << date << jan15;
    QTest::newRow("8: dd MM yyyy") << "15012007" << date << jan15;
    QTest::newRow("10: slashes") << "15/01/2007" << date << jan15;
    QTest::newRow("10: dots") << "15.01.2007" << date << jan15;
    QTest::newRow("10: any separator") << "15 01 2007" << date << jan15;
    QTest::newRow("leap day") << "29022008" << date << QDate(2008, 2, 29);
    // An Invalid result has to carry a null date as well, because parseDateInput compares both
    // members for every row.
    QTest::newRow("day 32") << "32012007" << invalid << QDate();
    QTest::newRow("month 13") << "15132007" << invalid << QDate();
    // The same day and month as the leap day row above, so the check of the day has to take the
    // year into account.
    QTest::newRow("29 February of a common year") << "29022007" << invalid << QDate();
    QTest::newRow("day 0") << "00012007" << invalid << QDate();
    QTest::newRow("letter") << "1a012007" << invalid << QDate();
    QTest::newRow("10 with letters") << "15.0a.2007" << invalid << QDate();
    // Empty is kept apart from Invalid because the edit treats them differently: empty text clears
    // the field, a wrong date leaves it alone.
    QTest::newRow("empty") << "" << DateInput::Kind::Empty << QDate();
    QTest::newRow("blanks") << "   " << DateInput::Kind::Empty << QDate();
    // Other lengths: the short date dd.MM.yyyy, leniently.
    QTest::newRow("short date, one-digit month") << "15.1.2007" << date << jan15;
    // The missing year comes from the reference date that parseDateInput passes, 20.06.2025, which
    // gives 2025.
    QTest::newRow("short date, no year") << "15.01" << date << QDate(2025, 1, 15);
    QTest::newRow("short date, two-digit year") << "15.01.07" << date << jan15;
    // Two-digit years fall into different centuries: with 2025 as the current year, 07 becomes
    // 2007 and 80 becomes 1980.
    QTest::newRow("short date, last century") << "15.01.80" << date << QDate(1980, 1, 15);
    QTest::newRow("short date, four parts") << "15.01.2007.1" << invalid << QDate();
    QTest::newRow("no date at all") << "bugün" << invalid << QDate();
    // Six to eight characters with separators are short dates, not positions.
    QTest::newRow("1.1.2007") << "1.1.2007" << date << QDate(2007, 1, 1);
    QTest::newRow("1.1.07") << "1.1.07" << date << QDate(2007, 1, 1);
}

void TestDataAwareEdits::parseDateInput()
{
    QFETCH(QString, text);
    QFETCH(DateInput::Kind, kind);
    QFETCH(QDate, date);
    // The current day is passed in and fixed, so rows without a full year give the same result
    // whenever the test runs.
    const DateInput got = DateInput::parse(text, QDate(2025, 6, 20));
    QCOMPARE(got.kind, kind);
    QCOMPARE(got.date, date);
}

// The columns are the text typed, the field's value after Enter and the text the edit then shows.
// An empty QVariant in the second stands for NULL.
void TestDataAwareEdits::dateEdit_storesTypedDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    const QVariant jan15 = QDateTime(QDate(2007, 1, 15), QTime(0, 0));
    QTest::newRow("112007") << "112007" << QVariant(QDateTime(QDate(2007, 1, 1), QTime(0, 0))) << "01.01.2007";
    QTest::newRow("1512007") << "1512007" << jan15 << "15.01.2007";
    QTest::newRow("15012007") << "15012007" << jan15 << "15.01.2007";
    QTest::newRow("15/01/2007") << "15/01/2007" << jan15 << "15.01.2007";
    // Refused: the field keeps its date, the edit what was typed, for correction.
    QTest::newRow("32012007 leaves the field") << "32012007" << QVariant(kStored) << "32012007";
    QTest::newRow("empty clears") << "" << QVariant() << "";
}

// Follows a date all the way: from the row into the edit, by typing into the field, and with
// post() into the table. The refused row goes the same way and must arrive with the old date.
void TestDataAwareEdits::dateEdit_storesTypedDate()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    Dataset ds(t.db(), t.db().defaultTransaction());
    openTable(ds);
    // Declared before the edit that gets a pointer to it. Locals are destroyed in reverse order,
    // so the recorder and the dataset outlive the edit.
    RecordedMessages messages;
    TJXDBDateEdit edit;
    edit.setMessages(&messages);
    edit.setDataField(&ds, QStringLiteral("TARIH"));
    // Binding the field is enough to show the current row's value; no key or refresh is needed.
    QCOMPARE(edit.text(), QStringLiteral("03.02.2001"));

    // Without this the dataset stays in Browse and the typed text would be dropped, as the next
    // test shows.
    ds.edit();
    typeAndEnter(edit, typed);
    // Checked before post(): Enter alone already changes the field, while the table follows only
    // with post().
    QCOMPARE(ds.value(QStringLiteral("TARIH")), stored);
    QCOMPARE(edit.text(), shown);
    ds.post();
    // Read through the same transaction as the dataset's, so the posted value is visible without a
    // commit.
    const QVariant inTable =
        Query::scalar(t.db(), t.db().defaultTransaction(), QStringLiteral("select TARIH from T where KAYITNO = 1"));
    // NULL is compared first, because a NULL has no date to compare. The dates are then compared
    // as QDateTime, so a plain date from the query counts as midnight of that day.
    QCOMPARE(inTable.isNull(), stored.isNull());
    if (!stored.isNull()) QCOMPARE(inTable.toDateTime(), stored.toDateTime());
}

// The typed date is a valid one, so it is only the Browse state that keeps it out. Enter must not
// start an edit by itself, must report nothing and must bring back the field's own text.
void TestDataAwareEdits::dateEdit_browsingDatasetDropsTypedText()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    Dataset ds(t.db(), t.db().defaultTransaction());
    openTable(ds);
    RecordedMessages messages;
    TJXDBDateEdit edit;
    edit.setMessages(&messages);
    edit.setHataGoster(true);
    edit.setDataField(&ds, QStringLiteral("TARIH"));
    QCOMPARE(ds.state(), Dataset::State::Browse);
    typeAndEnter(edit, QStringLiteral("15012007"));
    QCOMPARE(ds.state(), Dataset::State::Browse);
    QCOMPARE(messages.shown, QStringList());
    QCOMPARE(ds.value(QStringLiteral("TARIH")), QVariant(kStored));
    QCOMPARE(edit.text(), QStringLiteral("03.02.2001"));
}

void TestDataAwareEdits::dateEdit_wrongDateRefusedWithItsMessage_data()
{
    QTest::addColumn<bool>("hataGoster");
    QTest::addColumn<QStringList>("shown");
    // An impossible date was dropped without a word: now it is refused as every typed date is.
    QTest::newRow("default") << false << QStringList{QStringLiteral("Geçerli bir tarih giriniz")};
    // The setting changes the wording only. In both rows the date is refused.
    QTest::newRow("HataGoster") << true << QStringList{QStringLiteral("Girilen tarih hatalı !.")};
}

void TestDataAwareEdits::dateEdit_wrongDateRefusedWithItsMessage()
{
    QFETCH(bool, hataGoster);
    QFETCH(QStringList, shown);
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    Dataset ds(t.db(), t.db().defaultTransaction());
    openTable(ds);
    RecordedMessages messages;
    TJXDBDateEdit edit;
    // Makes sure that the row named "default" really tests the value a new edit starts with.
    QVERIFY(!edit.HataGoster());
    edit.setHataGoster(hataGoster);
    edit.setMessages(&messages);
    edit.setDataField(&ds, QStringLiteral("TARIH"));
    ds.edit();
    typeAndEnter(edit, QStringLiteral("32012007"));
    // The whole list is compared, so a message shown twice for one Enter would fail too.
    QCOMPARE(messages.shown, shown);
    QCOMPARE(ds.value(QStringLiteral("TARIH")), QVariant(kStored));
}

void TestDataAwareEdits::edit_numberAndTextKeptToWhatTheColumnHolds_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    const QString invalid = QStringLiteral("Geçerli bir sayı giriniz");
    // The point groups thousands and the comma starts the decimals: 1.234,5 is stored as 1234.5
    // and shown again with two decimals.
    QTest::newRow("amount") << "TUTAR"
                            << "1.234,5" << QVariant(1234.5) << "1.234,50" << QStringList();
    QTest::newRow("letters") << "TUTAR"
                             << "iki" << QVariant(7.5) << "iki" << QStringList{invalid};
    // A general number parser may accept this word and the next row's 1e300, which even fits a
    // double. The edit must refuse both and keep 7.5.
    QTest::newRow("nan") << "TUTAR"
                         << "nan" << QVariant(7.5) << "nan" << QStringList{invalid};
    QTest::newRow("1e300") << "TUTAR"
                           << "1e300" << QVariant(7.5) << "1e300" << QStringList{invalid};
    // Typing stops at the column's 30 characters: nothing is cut after.
    QTest::newRow("600 characters") << "AD" << QString(600, QLatin1Char('x')) << QVariant(QString(30, QLatin1Char('x')))
                                    << QString(30, QLatin1Char('x')) << QStringList();
}

// Runs one edit class over a number column and a text column. Refused input keeps the old value in
// the field and in the table, while the edit goes on showing what was typed.
void TestDataAwareEdits::edit_numberAndTextKeptToWhatTheColumnHolds()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    Transaction& tr = t.db().defaultTransaction();
    // Added here because only this test needs a number column. It has to happen before openTable,
    // whose select takes the columns as they are at that moment.
    t.db().executeImmediate(tr, QStringLiteral("ALTER TABLE T ADD TUTAR DOUBLE PRECISION"));
    tr.commitWrites();
    Query::exec(t.db(), tr, QStringLiteral("update T set TUTAR = 7.5"));
    tr.commitWrites();
    Dataset ds(t.db(), tr);
    openTable(ds);
    RecordedMessages shownMessages;
    TJXDBEdit edit;
    edit.setMessages(&shownMessages);
    edit.setDataField(&ds, field);
    // Binding takes the limit from VARCHAR(30). For the number column the edit keeps 32767, the
    // default of QLineEdit.
    QCOMPARE(edit.maxLength(), field == QLatin1String("AD") ? 30 : 32767);
    ds.edit();
    typeAndEnter(edit, typed);
    QCOMPARE(shownMessages.shown, messages);
    QCOMPARE(ds.value(field), stored);
    QCOMPARE(edit.text(), shown);
    ds.post();
    // The table has a single row, so no condition is needed. This proves that post() wrote the
    // same value the field held.
    QCOMPARE(Query::scalar(t.db(), tr, QStringLiteral("select ") + field + QStringLiteral(" from T")), stored);
}

void TestDataAwareEdits::edit_enterWritesAndMovesOnlyWithPass_data()
{
    QTest::addColumn<bool>("pass");
    QTest::newRow("Pass") << true;
    QTest::newRow("no Pass") << false;
}

void TestDataAwareEdits::edit_enterWritesAndMovesOnlyWithPass()
{
    QFETCH(bool, pass);
    TestDatabase t(TestDatabase::Kind::Empty);
    makeTable(t.db());
    Dataset ds(t.db(), t.db().defaultTransaction());
    openTable(ds);

    // Owns both edits as its children. It is declared after the dataset, so the edits are gone
    // before the dataset they are bound to.
    QWidget form;
    auto* name = new TJXDBEdit(&form);
    auto* date = new TJXDBDateEdit(&form);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(name);
    layout->addWidget(date);
    name->setDataField(&ds, QStringLiteral("AD"));
    date->setDataField(&ds, QStringLiteral("TARIH"));
    // Set on the first edit only; the date edit keeps its default.
    name->setPass(pass);
    form.show();
    // Keyboard focus works only in an active window. Without the wait, focusWidget() could still
    // be null.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    name->setFocus();
    QCOMPARE(QApplication::focusWidget(), name);
    // The edit with the focus has a light yellow background, which goes back to white once the
    // focus leaves.
    QCOMPARE(name->palette().color(QPalette::Base), QColor(245, 245, 181));

    ds.edit();
    typeAndEnter(*name, QStringLiteral("Demir Celik"));
    // The value is written with or without Pass; Pass decides only whether the focus moves on.
    QCOMPARE(ds.value(QStringLiteral("AD")).toString(), QStringLiteral("Demir Celik"));
    // The cast gives the conditional a common type, since the two edits are pointers to different
    // classes.
    QCOMPARE(QApplication::focusWidget(), pass ? static_cast<QWidget*>(date) : name);
    // Without Pass the focus has not left the first edit, so there is no change of colour or way
    // back to check.
    if (!pass) return;
    QCOMPARE(name->palette().color(QPalette::Base), QColor(Qt::white));
    // The arrow keys move between the edits too: Up to the previous one, Down to the next.
    QTest::keyClick(date, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), name);
    QTest::keyClick(name, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), date);
}

void TestDataAwareEdits::clock_clampsHandSettings_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("read");
    // These three are kept within 0 to 100: 150 reads back as 100, -5 as 0, and 55 is unchanged.
    for (const char* p : {"SaatIbreUzunlugu", "DakikaIbreUzunlugu", "SaniyeIbreUzunlugu"}) {
        QTest::addRow("%s 150", p) << QByteArray(p) << 150 << 100;
        QTest::addRow("%s -5", p) << QByteArray(p) << -5 << 0;
        QTest::addRow("%s 55", p) << QByteArray(p) << 55 << 55;
    }
    // For these only the lower end is checked: -1 becomes 0 and 7 stays.
    for (const char* p : {"SaatIbreGenisligi", "DakikaIbreGenisligi", "SaniyeIbreGenisligi"}) {
        QTest::addRow("%s -1", p) << QByteArray(p) << -1 << 0;
        QTest::addRow("%s 7", p) << QByteArray(p) << 7 << 7;
    }
}

void TestDataAwareEdits::clock_clampsHandSettings()
{
    QFETCH(QByteArray, property);
    QFETCH(int, set);
    QFETCH(int, read);
    TJXSaat clock;
    // For a name the class doesn't declare, setProperty() would create a dynamic property and
    // return false, so a mistyped name fails here.
    QVERIFY(clock.setProperty(property.constData(), set));
    QCOMPARE(clock.property(property.constData()).toInt(), read);
}

void TestDataAwareEdits::clockFace_bevelShades_data()
{
    QTest::addColumn<QColor>("border");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");
    // The expected shades fit a rule for each channel, rounded down. Light goes three quarters of
    // the way to 255: 192 + 63 * 3 / 4 = 239. Dark keeps two thirds: 192 * 2 / 3 = 128, and navy's
    // 128 gives 85.
    QTest::newRow("silver") << QColor(192, 192, 192) << QColor(239, 239, 239) << QColor(128, 128, 128);
    QTest::newRow("black") << QColor(0, 0, 0) << QColor(191, 191, 191) << QColor(0, 0, 0);
    QTest::newRow("navy") << QColor(0, 0, 128) << QColor(191, 191, 223) << QColor(0, 0, 85);
}

void TestDataAwareEdits::clockFace_bevelShades()
{
    QFETCH(QColor, border);
    QFETCH(QColor, light);
    QFETCH(QColor, dark);
    QCOMPARE(ClockFace::lightShade(border), light);
    QCOMPARE(ClockFace::darkShade(border), dark);
}

void TestDataAwareEdits::clockFace_handLines_data()
{
    // Centre (88,88), radius 78, a hand of 80 %: 62 pixels long, tail 62/7.
    QTest::addColumn<double>("angle");
    // The line runs from the tail through the centre to the tip, and QLine compares its ends in
    // that order. At twelve the tail is rounded to 9 pixels below the centre, 88 + 9 = 97, and the
    // tip lies at 88 - 62 = 26, as y grows downwards. Angles turn clockwise from the top.
    QTest::addColumn<QLine>("line");
    QTest::newRow("twelve") << 0.0 << QLine(88, 97, 88, 26);
    QTest::newRow("three") << 90.0 << QLine(79, 88, 150, 88);
    QTest::newRow("six") << 180.0 << QLine(88, 79, 88, 150);
    QTest::newRow("nine") << 270.0 << QLine(97, 88, 26, 88);
}

void TestDataAwareEdits::clockFace_handLines()
{
    QFETCH(double, angle);
    QFETCH(QLine, line);
    QCOMPARE(ClockFace::handLine(QPoint(88, 88), 78, 80, angle), line);
}

void TestDataAwareEdits::clockFace_marks()
{
    // The hour hand creeps on with the minutes: 3.5 hours at 30 degrees each make 105. The minute
    // hand does so with the seconds: 30.5 * 6 = 183.
    QCOMPARE(ClockFace::hourAngle(QTime(15, 30)), 105.0);
    QCOMPARE(ClockFace::minuteAngle(QTime(15, 30, 30)), 183.0);
    QCOMPARE(ClockFace::secondAngle(QTime(15, 30, 45)), 270.0);
    QVERIFY(!ClockFace::handShown(0));
    QVERIFY(ClockFace::handShown(1));
    // Minute marks need a radius above 70; hour marks are always drawn.
    QVERIFY(!ClockFace::minuteMarksShown(70));
    QVERIFY(ClockFace::minuteMarksShown(71));
    QCOMPARE(ClockFace::minuteMarkHalfSize(139), 1);
    QCOMPARE(ClockFace::minuteMarkHalfSize(210), 2);
    QCOMPARE(ClockFace::hourPointRadius(50), 2);
    QCOMPARE(ClockFace::hourPointRadius(140), 3);
    // Hour positions run from the bottom of the dial: j = 0 is "6", j = 3 "3" on the right.
    const QStringList decimal = ClockFace::hourTexts(TJXRakamStyle::dsDecimalNumbers);
    QCOMPARE(decimal.size(), 12);
    QCOMPARE(decimal.at(0), QStringLiteral("6"));
    QCOMPARE(decimal.at(6), QStringLiteral("12"));
    // The index counts against the clock from the bottom, so the hour is 6 - j, plus 12 when that
    // is below 1. For j = 8 this gives 10, the Roman X.
    QCOMPARE(ClockFace::hourTexts(TJXRakamStyle::dsRomanNumbers).at(8), QStringLiteral("X"));
    // Points need no text, so the list is empty here and must not be indexed by hour.
    QVERIFY(ClockFace::hourTexts(TJXRakamStyle::dsPoints).isEmpty());
    // Unlike handLine, this angle starts at the bottom and turns against the clock, matching the
    // order of hourTexts: 0 gives 88 + 76 = 164 downwards, and j = 3 at 30 degrees a step gives
    // the same distance to the right.
    QCOMPARE(ClockFace::dialPoint(QPoint(88, 88), 76, 0.0), QPoint(88, 164));
    QCOMPARE(ClockFace::dialPoint(QPoint(88, 88), 76, 3 * 30.0), QPoint(164, 88));
}

void TestDataAwareEdits::clock_inactiveShowsMidnightAndRunningFollowsTime()
{
    TJXSaat clock;
    auto* timer = clock.findChild<QTimer*>();
    // Stops the test here if there is no timer, because the pointer is used further down.
    QVERIFY(timer);
    QCOMPARE(clock.size(), QSize(177, 177));
    QVERIFY(!clock.Active());
    QCOMPARE(clock.shownTime(), QTime(0, 0));
    QCOMPARE(clock.timeText(), QStringLiteral("00:00:00"));

    QDateTime now(QDate(2025, 6, 20), QTime(10, 15, 30));
    // The lambda holds a reference, so changing the variable moves the clock's time. It is set
    // before setActive(), which reads the time at once: the text is right before any tick.
    clock.setTimeSource([&now] { return now; });
    clock.setActive(true);
    QVERIFY(timer->isActive());
    // Four looks a second, so a new second shows at most about a quarter of a second late while
    // events are handled in time.
    QCOMPARE(timer->interval(), 250);
    QCOMPARE(clock.timeText(), QStringLiteral("10:15:30"));
    now = now.addMSecs(200);
    QVERIFY(!clock.tick());  // same second: nothing to repaint
    // Together with the 200 ms before, this makes exactly 10:15:31.000. tick() is called by hand
    // and no event loop runs in between, so the real timer can't interfere.
    now = now.addMSecs(800);
    QVERIFY(clock.tick());
    QCOMPARE(clock.timeText(), QStringLiteral("10:15:31"));

    // Stopping does more than halt the timer: the shown time goes back to midnight instead of
    // freezing at the last second.
    clock.setActive(false);
    QVERIFY(!timer->isActive());
    QCOMPARE(clock.timeText(), QStringLiteral("00:00:00"));
}

void TestDataAwareEdits::clock_paintsFrameAndCentreDisc_data()
{
    QTest::addColumn<bool>("digital");
    QTest::newRow("analogue") << false;
    QTest::newRow("digital") << true;
}

void TestDataAwareEdits::clock_paintsFrameAndCentreDisc()
{
    QFETCH(bool, digital);
    TJXSaat clock;
    clock.setSaatStyle(digital ? TJXSaatStyle::csDigital : TJXSaatStyle::csAnalog);
    clock.setGunuGoster(false);
    // grab() paints the widget without showing it. The size check below assumes one image pixel
    // per widget pixel.
    const QImage face = clock.grab().toImage();
    QCOMPARE(face.size(), QSize(177, 177));
    // The clock's border is silver by default, so these are the light and dark shades of the
    // silver row in clockFace_bevelShades. The inner bevel is lowered, which puts the dark shade
    // at its top left.
    QCOMPARE(QColor(face.pixel(0, 0)), QColor(239, 239, 239));              // raised outer bevel
    QCOMPARE(QColor(face.pixel(176, 176)), QColor(128, 128, 128));          // its dark side
    QCOMPARE(QColor(face.pixel(1, 1)), QColor(128, 128, 128));              // lowered inner bevel
    // 177 / 2 = 88 is the centre. It is checked for the analogue style only, the one with hands to
    // cover.
    if (!digital) QCOMPARE(QColor(face.pixel(88, 88)), QColor(255, 0, 0));  // the disc over the hands' pin
}

void TestDataAwareEdits::steadyText_fitsEveryTextAndNeverNarrows_data()
{
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("texts");
    // Texts of the same length whose letters are wider, a shorter one after a
    // longer one, a second line.
    const QStringList amounts{
        QStringLiteral("Borç : 1.111,11"), QStringLiteral("Borç : 11,11"), QStringLiteral("Borç : 8.888,88"),
        QStringLiteral("Borç : WWWW,WW"),  QStringLiteral("iiii"),         QStringLiteral("Borç : WWWW,WW")};
    QTest::newRow("panel") << true << QString() << amounts;
    QTest::newRow("bold") << false << QStringLiteral("font-weight: bold;") << amounts;
    // Passes through longer and shorter texts, so both growing and keeping the width are
    // exercised.
    QTest::newRow("position") << false << QString()
                              << QStringList{QStringLiteral("1 / 200"), QStringLiteral("11 / 200"),
                                             QStringLiteral("9 / 200"), QStringLiteral("188 / 200")};
    // The second text needs more height, and the short last one must give back neither height nor
    // width.
    QTest::newRow("second line") << true << QString()
                                 << QStringList{QStringLiteral("Kaydedildi"), QStringLiteral("İki\nsatır"),
                                                QStringLiteral("Bir")};
}

// Sets the texts one after another on a single label, and compares its size with that of a new
// label made for each text and with its own size before.
void TestDataAwareEdits::steadyText_fitsEveryTextAndNeverNarrows()
{
    QFETCH(bool, framed);
    QFETCH(QString, style);
    QFETCH(QStringList, texts);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* label = new QLabel(&window);
    if (framed) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setStyleSheet(style);
    row->addWidget(label);
    // Takes up the spare width of the row, so it isn't left to the label.
    row->addStretch(1);
    window.show();
    QSize before(0, 0);
    for (const QString& text : texts) {
        shell::setSteadyText(label, text);
        // The room a label of that look asks for the text alone.
        QLabel alone(text);
        if (framed) alone.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        alone.setStyleSheet(style);
        // This label is never shown, so its style has to be applied by hand before sizeHint();
        // otherwise the bold font might not be counted.
        alone.ensurePolished();
        QCOMPARE(label->text(), text);
        const QSize size = label->minimumSize();
        // Equal minimum and maximum fix the size, so the layout can neither stretch nor squeeze
        // the label.
        QCOMPARE(label->maximumSize(), size);
        QVERIFY2(size.width() >= alone.sizeHint().width() && size.height() >= alone.sizeHint().height(),
                 qPrintable(text));
        QVERIFY2(size.width() >= before.width() && size.height() >= before.height(), qPrintable(text));
        // As the size may only grow, the last one is also the largest so far, and comparing with
        // it alone is enough.
        before = size;
    }
}

// Returns what qExec() returns: 0 when all tests pass, otherwise not 0. The tests create widgets,
// so the caller must have a QApplication running before this is called.
int runTestDataAwareEdits(int argc, char** argv)
{
    TestDataAwareEdits test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tst_dataawareedits

#include "tst_dataawareedits.moc"
