// Site surveys: the status lists, the date stamps of the flags, the next
// customer code, the conversion into an account card and a contract, and
// the survey window as the main menu opens it. Over a real Firebird
// database, offscreen.

#include "contractbook.h"
#include "contractnotes.h"
#include "database.h"
#include "dataset.h"
#include "dbchecks.h"
#include "frameparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "paperwindow.h"
#include "programwindows.h"
#include "query.h"
#include "reportdocument.h"
#include "reportoutputs.h"
#include "reportselection.h"
#include "rights.h"
#include "rowbuilders.h"
#include "surveybook.h"
#include "surveyprints.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_kesif.h"
#include "tfrm_menu.h"
#include "tfrm_sozlesme.h"
#include "transaction.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_surveys {

using namespace nor;
using contracts::SurveyBook;
using contracts::SurveyPrints;
using contracts::Tfrm_kesif;

namespace {

// Bound by reference, so no copy is made and nothing is read from the other source file while
// static objects are still being initialised.
const QString& kCompany = test::kTestCompany;
// The one day the survey rows, contract dates and conversions share. Expected texts spell it out
// as 10.03.2027 or 2027-03-10, so moving this date means changing those too.
const QDateTime kDay(QDate(2027, 3, 10), QTime(0, 0));

// Everything a test needs around one test database. The order of the members is a rule: db refers
// into t, tr comes from db, and session takes both db and the path of folder. Members are built in
// the order they are declared and destroyed in reverse, so moving one up would use something not
// yet built.
struct Desk {
    QTemporaryDir folder;
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    RecordedMessages messages;

    Desk()
    {
        // The grant is stored in the database and matters to the tests that open the survey
        // window. book() does not depend on it, because it hands over full rights itself.
        test::grantRights(db, QStringLiteral("kesif"), shell::Rights::full());
        test::addCashBox(db);
    }
    // A new SurveyBook for each call, so two calls share only what the database and the session
    // hold. A test that calls convert() twice therefore checks what was stored, not what an object
    // remembered.
    [[nodiscard]] SurveyBook book() { return SurveyBook(db, session.ctx, shell::Rights::full()); }
    /// A stored survey of `name` with `values` on top of an agreed, dated contract number.
    qint64 survey(const QString& name, const test::Columns& values = {}, const QString& company = kCompany)
    {
        // These defaults are enough for a conversion to pass its checks on the agreement, the
        // number and the date. The contract number comes from the first three letters of the name,
        // "Ayşe Kaya" giving "S-Ayş", so two surveys in one test need names that differ there if
        // both are converted.
        test::Columns columns = {{QStringLiteral("SIRKETKODU"), company},
                                 {QStringLiteral("MUSTERIADI"), name},
                                 {QStringLiteral("KAYITTARIHI"), kDay},
                                 {QStringLiteral("SOZLESMEYAPILDIMI"), QStringLiteral("E")},
                                 {QStringLiteral("SOZLESMENO"), QStringLiteral("S-") + name.left(3)},
                                 {QStringLiteral("SOZLESMETARIHI"), kDay}};
        // A given value takes the place of the default for the same column. Simply appending it
        // would name the column twice in the insert. A null QVariant works as well: it replaces
        // the default and leaves the column empty, which is how the refusal cases take away the
        // number or the date.
        for (const auto& v : values) {
            bool replaced = false;
            for (auto& c : columns)
                if (c.first == v.first) {
                    c.second = v.second;
                    replaced = true;
                }
            if (!replaced) columns << v;
        }
        // The returned key is the KAYITNO of the new row, the one that convert() and the window's
        // locate() are given later.
        return test::insertRow(db, QStringLiteral("KESIFBILGILERI"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCKEFISBILGILERI"), columns);
    }
    // Each row becomes one text with its cells joined by "|", and a null cell reads "<null>".
    // Dates come out as days such as 2027-03-10, so no expected text carries a time.
    [[nodiscard]] QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }
    // Runs the statement the book builds for a status, with its own parameters, and keeps the
    // names in the order the rows arrive. The order is therefore part of what statusLists()
    // compares, not just the membership.
    [[nodiscard]] QStringList listed(SurveyBook::Status status)
    {
        const columns::ListStatement s = book().list(status);
        QStringList out;
        Query q(db, tr);
        q.prepare(s.sql);
        q.bindAll(s.params);
        q.execute();
        while (q.next()) out << q.value(QStringLiteral("MUSTERIADI")).toString();
        return out;
    }
};

}  // namespace

// Each test that touches the database makes its own Desk, so no test sees rows of another and they
// can run in any order or alone. A slot ending in _data feeds the rows to the slot of the same
// name. Because this Q_OBJECT class is defined in a .cpp, the moc output has to be included at the
// end of the file.
class TestSurveys : public QObject {
    Q_OBJECT
private slots:
    void statusLists_data();
    void statusLists();
    void flagStamps_data();
    void flagStamps();
    void nextCustomerCode_countsCardsAndSkipsTakenCodes();
    void conversion_refusalsLeaveNothingWritten_data();
    void conversion_refusalsLeaveNothingWritten();
    void conversion_writesCardContractAndOneChargeOnce();
    void conversion_postsNoChargeWithoutTheChoiceOrAPrice();
    void surveyWindow_fromTheMainMenuEntersAndConvertsASurvey();
    void convertedContract_getsItsNotesAtItsFirstSaveInTheContractWindow();
    void convertedContract_neverGotItsNotesAfterASaveWithoutTheirDate();
    void surveyWindow_printsTheSheetAndTheOfferOfTheCurrentSurvey();
    void surveyWindow_conversationsAndNotesOpenUnderTheirOwnCaptions();
};

// Expected names for the four surveys that statusLists() stores. Visit, offer and contract each
// split the four into two lists that together give "all" again. The status travels as an int and
// is cast back in the test, which spares registering the enum as a meta type.
void TestSurveys::statusLists_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("names");
    using S = SurveyBook::Status;
    QTest::newRow("all") << int(S::All) << QStringList{"Bekleyen", "Gidilen", "Teklifli", "Anlaşılan"};
    QTest::newRow("survey waiting") << int(S::SurveyWaiting) << QStringList{"Bekleyen"};
    QTest::newRow("survey made") << int(S::SurveyMade) << QStringList{"Gidilen", "Teklifli", "Anlaşılan"};
    QTest::newRow("offer missing") << int(S::OfferMissing) << QStringList{"Bekleyen", "Gidilen"};
    QTest::newRow("offer made") << int(S::OfferMade) << QStringList{"Teklifli", "Anlaşılan"};
    // Only "Teklifli" drops out, being the one survey with a date in ARAMATARIHI1. "Anlaşılan" has
    // the same visit and offer flags but no such date, and it stays in the list, so the date
    // decides and not the flags.
    QTest::newRow("not called") << int(S::NotCalled) << QStringList{"Bekleyen", "Gidilen", "Anlaşılan"};
    QTest::newRow("no contract") << int(S::ContractMissing) << QStringList{"Bekleyen", "Gidilen", "Teklifli"};
    QTest::newRow("contract made") << int(S::ContractMade) << QStringList{"Anlaşılan"};
}

void TestSurveys::statusLists()
{
    QFETCH(int, status);
    QFETCH(QStringList, names);
    Desk d;
    // Sets all three flags each time. Leaving out the contract flag would let the default "E" of
    // Desk::survey() through, and a survey meant to be waiting would be listed as agreed.
    const auto flags = [](const char* visit, const char* offer, const char* contract) {
        return test::Columns{{QStringLiteral("KESIFEGIDILMI"), QString::fromLatin1(visit)},
                             {QStringLiteral("TEKLIFHAZIRLANDIMI"), QString::fromLatin1(offer)},
                             {QStringLiteral("SOZLESMEYAPILDIMI"), QString::fromLatin1(contract)}};
    };
    d.survey(QStringLiteral("Bekleyen"), flags("H", "H", "H"));
    d.survey(QStringLiteral("Gidilen"), flags("E", "H", "H"));
    test::Columns called = flags("E", "E", "H");
    // The pair is spelled with a QVariant because its type is deduced from the arguments, and the
    // column list holds QVariant values.
    called << std::pair{QStringLiteral("ARAMATARIHI1"), QVariant(kDay)};
    d.survey(QStringLiteral("Teklifli"), called);
    d.survey(QStringLiteral("Anlaşılan"), flags("E", "E", "E"));
    // Another company's survey is never listed.
    d.survey(QStringLiteral("Yabancı"), flags("H", "H", "H"), QStringLiteral("02"));
    QCOMPARE(d.listed(SurveyBook::Status(status)), names);
}

// The flag's value before and after the edit, and the columns expected afterwards. A stamp is due
// when the flag arrives at "E" from something else; staying at "E" or moving to "H" writes none.
void TestSurveys::flagStamps_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QStringList>("stamped");  // column=value after the stamp
    QTest::newRow("visit made") << "KESIFEGIDILMI"
                                << "H"
                                << "E" << QStringList{"KESIFEGIDILENTARIH=10.03.2027"};
    // The offer number is the key of the survey itself: the test gives the record key 77, so
    // TEKLIFNO becomes 77.
    QTest::newRow("offer made") << "TEKLIFHAZIRLANDIMI"
                                << "H"
                                << "E" << QStringList{"TEKLIFNO=77", "TEKLIFTARIHI=10.03.2027"};
    // An empty earlier value counts as a change too, so a flag that was never filled in gets its
    // date just like one that stood at "H".
    QTest::newRow("contract agreed") << "SOZLESMEYAPILDIMI"
                                     << ""
                                     << "E" << QStringList{"SOZLESMETARIHI=10.03.2027"};
    QTest::newRow("stays E: a corrected date stays") << "KESIFEGIDILMI"
                                                     << "E"
                                                     << "E" << QStringList{"KESIFEGIDILENTARIH=01.01.2027"};
    // The record starts without an offer number or date, so the two empty texts say that going to
    // "H" stamped nothing.
    QTest::newRow("left H") << "TEKLIFHAZIRLANDIMI"
                            << "E"
                            << "H" << QStringList{"TEKLIFNO=", "TEKLIFTARIHI="};
}

// Works on a record in memory, with no database: stampFlag() is static and changes only the values
// it is handed. The day is passed in, which lets the test expect kDay instead of the current date.
void TestSurveys::flagStamps()
{
    QFETCH(QString, flag);
    QFETCH(QString, before);
    QFETCH(QString, now);
    QFETCH(QStringList, stamped);
    columns::RecordValues r;
    r.key = 77;
    r.set(flag, now);
    // An older visit date is put in for both visit rows. Going from "H" to "E" has to overwrite
    // 01.01.2027 with 10.03.2027, while "E" to "E" has to leave it alone. Without this value the
    // second row could not tell a kept date from a missing one.
    if (flag == QLatin1String("KESIFEGIDILMI"))
        r.set(QStringLiteral("KESIFEGIDILENTARIH"), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    SurveyBook::stampFlag(r, flag, before, kDay.date());
    QStringList got;
    // Only the column name is taken from the expected text; the value is read back from the
    // record. A column that was never set gives an invalid QVariant, whose text is empty, and so
    // matches "TEKLIFNO=". A stamp has to be a QDateTime to be written as dd.MM.yyyy, since a
    // plain QDate would read 2027-03-10 and fail.
    for (const QString& s : stamped) {
        const QString column = s.section(QLatin1Char('='), 0, 0);
        const QVariant v = r.values.value(column);
        got << column + QLatin1Char('=') +
                   (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("dd.MM.yyyy"))
                                                       : v.toString());
    }
    QCOMPARE(got, stamped);
}

void TestSurveys::nextCustomerCode_countsCardsAndSkipsTakenCodes()
{
    Desk d;
    // The letter counts wherever it stands in the code: A1, BA and CA are three cards, so the next
    // number is 3 + 1 and the code A4. Counting the card of company 02 as well would give A5.
    for (const char* code : {"A1", "BA", "CA"}) test::addAccount(d.db, {QString::fromLatin1(code), {}, kCompany, {}});
    test::addAccount(d.db, {QStringLiteral("A9"), {}, QStringLiteral("02"), {}});  // another company's card
    QCOMPARE(d.book().nextCustomerCode(QStringLiteral("A")), QStringLiteral("A4"));
    // A code the count gives may be taken: the next free one follows (four
    // cards hold "A", and "A5" is taken).
    test::addAccount(d.db, {QStringLiteral("A5"), {}, kCompany, {}});
    QCOMPARE(d.book().nextCustomerCode(QStringLiteral("A")), QStringLiteral("A6"));
    // The typed text is a text, not a pattern: "%" matches itself only.
    test::addAccount(d.db, {QStringLiteral("5%1"), {}, kCompany, {}});
    test::addAccount(d.db, {QStringLiteral("501"), {}, kCompany, {}});
    // One card holds the text "5%", so the next is number 2. If "%" were a wildcard, 501 would be
    // counted too and the number would be higher.
    QCOMPARE(d.book().nextCustomerCode(QStringLiteral("5%")), QStringLiteral("5%2"));
    // Blanks alone are no text to count by, so the result is an empty code rather than a bare
    // number.
    QCOMPARE(d.book().nextCustomerCode(QStringLiteral("  ")), QString());
}

// Each row spoils one condition of an otherwise convertible survey. An empty column name leaves
// the survey as it is, and the refusal then has to come from newCode. The rows for used values
// rely on contract "VAR" and card "C1", which the test stores first.
void TestSurveys::conversion_refusalsLeaveNothingWritten_data()
{
    QTest::addColumn<QString>("column");  // the survey's value changed for the case
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("newCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("not agreed") << "SOZLESMEYAPILDIMI" << QVariant(QStringLiteral("H")) << "K1"
                                << SurveyBook::kNotAgreed;
    QTest::newRow("no contract number") << "SOZLESMENO" << QVariant() << "K1" << SurveyBook::kNoContractNumber;
    QTest::newRow("no contract date") << "SOZLESMETARIHI" << QVariant() << "K1" << SurveyBook::kNoContractDate;
    QTest::newRow("contract number used")
        << "SOZLESMENO" << QVariant(QStringLiteral("VAR")) << "K1" << contracts::ContractBook::kNumberUsed;
    // Two blanks instead of an empty text, so the code has to be trimmed before it is judged
    // missing.
    QTest::newRow("no card code") << "" << QVariant() << "  " << SurveyBook::kNoCode;
    QTest::newRow("card code used") << "" << QVariant() << "C1" << SurveyBook::kCodeUsed;
}

void TestSurveys::conversion_refusalsLeaveNothingWritten()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, newCode);
    QFETCH(QString, message);
    Desk d;
    test::addAccount(d.db, {QStringLiteral("C1"), {}, kCompany, {}});
    test::insertRow(d.db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSOZLESME"),
                    {{QStringLiteral("SIRKETKODU"), kCompany}, {QStringLiteral("SOZLESMENO"), QStringLiteral("VAR")}});
    // The survey names no customer, so a conversion has to open a card and newCode matters. With a
    // price here and the posting choice on, a conversion that went ahead would add a card, a
    // contract and a charge, and the counts below would show it.
    test::Columns values = {{QStringLiteral("TOPLAMBEDEL"), 12500.0}};
    if (!column.isEmpty()) values << std::pair{column, value};
    const qint64 key = d.survey(QStringLiteral("Ayşe Kaya"), values);
    // Four counts in one row: cards, contracts, ledger entries and surveys linked to a customer.
    // The last one covers the survey itself, which a conversion changes without adding a row.
    // RDB$DATABASE is Firebird's one-row system table, used here to select plain expressions.
    const QString counts = QStringLiteral(
        "select (select count(*) from firmalar), (select count(*) from sozlesme), (select count(*) from "
        "cari_hareket), (select count(*) from kesifbilgileri where muterino is not null) from rdb$database");
    const QStringList before = d.rows(counts);
    const shell::RecordOutcome outcome = d.book().convert(key, true, newCode, kDay);
    QVERIFY(!outcome.done());
    QCOMPARE(outcome.message, message);
    QCOMPARE(d.rows(counts), before);
}

// One full conversion, followed from the survey into each table it writes: the new card, the
// contract, the charge, and the links stored back in the survey. Then the same survey is tried
// again, before and after a save, to show that the link holds.
void TestSurveys::conversion_writesCardContractAndOneChargeOnce()
{
    Desk d;
    const qint64 key = d.survey(QStringLiteral("Ayşe Kaya"), {{QStringLiteral("TOPLAMBEDEL"), 12500.0},
                                                              {QStringLiteral("PESINAT"), 2500.0},
                                                              {QStringLiteral("MAHAHALLE"), QStringLiteral("Merkez")},
                                                              {QStringLiteral("CADDE"), QStringLiteral("Atatürk")},
                                                              {QStringLiteral("SOKAK"), QStringLiteral("Gül")},
                                                              {QStringLiteral("KAPINO"), QStringLiteral("5")},
                                                              {QStringLiteral("DAIRENO"), QStringLiteral("3")},
                                                              {QStringLiteral("ILCE"), QStringLiteral("Çankaya")},
                                                              {QStringLiteral("IL"), QStringLiteral("ANKARA")},
                                                              {QStringLiteral("OZELKOD1"), QStringLiteral("Temsilci")},
                                                              {QStringLiteral("KOMBI"), QStringLiteral("Kombi X")}});
    const shell::RecordOutcome outcome = d.book().convert(key, true, QStringLiteral("K100"), kDay);
    QVERIFY2(outcome.done(), qPrintable(outcome.message));
    QCOMPARE(outcome.message, SurveyBook::kConverted);
    // The card and the contract build their addresses differently. The card stops at the door and
    // flat numbers and has two blanks before "No:", while the contract has one blank there and
    // goes on with district and city. Both texts are compared exactly, spaces included.
    QCOMPARE(d.rows(QStringLiteral("select carikod, firma_adi, adres, hesapparabirimi, caridurumu from firmalar")),
             QStringList{"K100|Ayşe Kaya|Merkez Atatürk Gül  No:5 D:3|TL|AKTİF"});
    QCOMPARE(d.rows(QStringLiteral("select carikod, cariunvan, sozlesmeno, adres, yetkili, toplambedel, pesinat, "
                                   "kombi, sonuc, chatma, kullanici from sozlesme")),
             QStringList{"K100|Ayşe Kaya|S-Ayş|Merkez Atatürk Gül No:5 D:3 Çankaya ANKARA|Temsilci|12500.00|"
                         "2500.00|Kombi X|01 BEKLEMEDE|E|<null>"});
    // The document number is "Söz-" followed by the contract's generated key, so the comparison is
    // made in SQL and comes back as true. The join ties the entry to its contract; an entry with a
    // wrong EVRAKKAYITNO would not appear at all.
    const QString charges = QStringLiteral(
        "select c.carikod, c.borc, c.alacak, c.evrakno = 'Söz-' || s.kayitno, c.evrakcinsi, c.islemturu, "
        "c.islemtarihi from cari_hareket c join sozlesme s on s.kayitno = c.evrakkayitno");
    // The whole price of 12500 is charged and the down payment of 2500 is not credited by the
    // conversion. The count of one ledger entry further down confirms that no second entry was
    // posted.
    QCOMPARE(d.rows(charges), QStringList{"K100|12500.00|0.00|true|SZLSM|C.Hareket|2027-03-10"});
    // The survey keeps both the customer code and the contract's key. The inner select works as a
    // single value only because this database holds one contract.
    QCOMPARE(d.rows(QStringLiteral("select muterino, sozlesmekayitno = (select kayitno from sozlesme) from "
                                   "kesifbilgileri")),
             QStringList{"K100|true"});
    QCOMPARE(test::cacheMismatch(d.db, kCompany, QStringLiteral("K100")), QString());

    // Converted once: a second conversion is refused and writes nothing.
    const shell::RecordOutcome again = d.book().convert(key, true, {}, kDay);
    // No code is passed this time and none is needed, because the survey now names card K100. The
    // refusal has to be about the earlier conversion.
    QVERIFY(!again.done());
    QCOMPARE(again.message, SurveyBook::kAlreadyConverted);
    QCOMPARE(d.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{"1"});
    QCOMPARE(d.rows(QStringLiteral("select count(*) from sozlesme")), QStringList{"1"});
    // Saving the survey in its window does not take the mark away.
    columns::RecordValues shown;
    shown.key = key;
    shown.set(QStringLiteral("MUSTERIADI"), QStringLiteral("Ayşe Kaya"));
    // A null contract key is what a window would still hold if it had loaded the survey before the
    // conversion. Saving such a record must not write the null over the stored link.
    shown.set(QStringLiteral("SOZLESMEKAYITNO"), QVariant());
    QVERIFY(d.book().save(shown, false).done());
    QVERIFY(!d.book().convert(key, true, {}, kDay).done());
}

// Both surveys already name customer C1, so an empty new code is accepted and the number of cards
// stays at one. The first has a price but the posting choice off, the second has the choice on but
// a price of zero.
void TestSurveys::conversion_postsNoChargeWithoutTheChoiceOrAPrice()
{
    Desk d;
    test::addAccount(d.db, {QStringLiteral("C1"), QStringLiteral("Ali"), kCompany, test::noBalance()});
    const qint64 unposted = d.survey(QStringLiteral("Birinci"), {{QStringLiteral("MUTERINO"), QStringLiteral("C1")},
                                                                 {QStringLiteral("TOPLAMBEDEL"), 900.0}});
    const qint64 free = d.survey(QStringLiteral("İkinci"), {{QStringLiteral("MUTERINO"), QStringLiteral("C1")},
                                                            {QStringLiteral("TOPLAMBEDEL"), 0.0}});
    QVERIFY(d.book().convert(unposted, false, {}, kDay).done());
    QVERIFY(d.book().convert(free, true, {}, kDay).done());
    // CHATMA records the choice, not whether an entry exists: the second contract says "E"
    // although a price of zero posts nothing. The parentheses around the list are needed because
    // QCOMPARE is a macro, and the commas inside bare braces would split its arguments.
    QCOMPARE(d.rows(QStringLiteral("select sozlesmeno, carikod, chatma from sozlesme order by kayitno")),
             (QStringList{"S-Bir|C1|H", "S-İki|C1|E"}));
    QCOMPARE(d.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{"0"});
    QCOMPARE(d.rows(QStringLiteral("select count(*) from firmalar")), QStringList{"1"});
}

// Goes the whole way a user would: menu entry, new survey, refused save, flags, save, cancelled
// conversion and finally a conversion that writes. The steps build on each other within one
// window, so their order cannot be changed freely.
void TestSurveys::surveyWindow_fromTheMainMenuEntersAndConvertsASurvey()
{
    Desk d;
    test::grantRights(d.db, QStringLiteral("sozlesme"), shell::Rights::full());
    // The main menu shows the gas entries with its parameter 18 at "1".
    for (int n = 1; n <= 35; ++n)
        Query::exec(d.db, d.tr,
                    QStringLiteral("insert into FORMPAREMETRELERI (KAYITNO, FORMADI, PARAMETREADI, PARAMETREDEGERI, "
                                   "SIRKETKODU) values (:k, 'menu', :ad, :v, 'SISTEM')"),
                    {{"k", n}, {"ad", QStringLiteral("%1-").arg(n)}, {"v", n == 18 ? QVariant("1") : QVariant()}});
    // Other Firebird transactions see only committed rows, so the parameters are committed before
    // the menu is built on them.
    d.tr.commitWrites();
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    shell::Tfrm_menu menu(d.session, opener, d.messages);
    // Called directly because the menu is never put on screen here. The action is looked up after
    // it, once the entries have been set up from the parameters.
    menu.FormShow();
    QAction* item = menu.menuAction(QStringLiteral("[Sektörel]/Dogalgaz/Keşif"));
    QVERIFY(item && item->isEnabled());
    QStringList shown;
    // The shower receives each window the opener would present and drives it from code, so nothing
    // waits for a user. It runs inside item->trigger(), while the captured locals are alive. A
    // failing QVERIFY leaves only the lambda; the test function itself carries on after the
    // trigger.
    opener.setShower([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        auto* w = qobject_cast<Tfrm_kesif*>(&dialog);
        QVERIFY(w);
        w->show();
        const auto text = [&](const char* column) {
            QWidget* e = w->editor(QString::fromLatin1(column));
            if (auto* l = qobject_cast<QLineEdit*>(e)) return l->text();
            if (auto* b = qobject_cast<QComboBox*>(e)) return b->currentText();
            return QStringLiteral("<none>");
        };
        // The counterpart of text(): only the cast that fits has an effect. On a combo box that is
        // not editable, setCurrentText() can only pick an entry that is already in the list.
        const auto set = [&](const char* column, const QString& value) {
            QWidget* e = w->editor(QString::fromLatin1(column));
            if (auto* l = qobject_cast<QLineEdit*>(e)) l->setText(value);
            if (auto* b = qobject_cast<QComboBox*>(e)) b->setCurrentText(value);
        };

        // A new survey: every room "0", every flag "H", the posting choice "H".
        QVERIFY(w->btn_yeniClick());
        QCOMPARE(QStringList({text("SALON"), text("ODA3"), text("KESIFEGIDILMI"), text("MONTAJ")}),
                 (QStringList{"0", "0", "H", "H"}));
        QCOMPARE(w->cmb_cariyeisle->currentText(), QStringLiteral("H"));
        // The replies are laid in before the click, because the handler asks its question while it
        // runs and no user is there to answer.
        d.messages.answers = {true};
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(d.messages.last(), SurveyBook::kNoName);
        set("MUSTERIADI", QStringLiteral("Veli Can"));
        // A double-click turns the flag; leaving it at "E" stamps its date and the offer number.
        QVERIFY(w->toggleFlag(QStringLiteral("TEKLIFHAZIRLANDIMI")));
        QCOMPARE(text("TEKLIFHAZIRLANDIMI"), QStringLiteral("E"));
        // The window stamps the current date, unlike the direct stampFlag() test, so the expected
        // text is computed here instead of being taken from kDay.
        QCOMPARE(text("TEKLIFTARIHI"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(!text("TEKLIFNO").isEmpty());
        // Turning this flag also stamps the contract date. The test types only the number and the
        // price, so the conversion below depends on this stamp for the date it requires.
        QVERIFY(w->toggleFlag(QStringLiteral("SOZLESMEYAPILDIMI")));
        set("SOZLESMENO", QStringLiteral("V1"));
        set("TOPLAMBEDEL", QStringLiteral("12500"));
        d.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        QCOMPARE(d.rows(QStringLiteral("select musteriadi, teklifhazirlandimi, sozlesmeyapildimi from kesifbilgileri")),
                 QStringList{"Veli Can|E|E"});
        // A flag does not turn while the window is locked.
        QVERIFY(!w->toggleFlag(QStringLiteral("MONTAJ")));

        // "Sözleşme Yap" without a customer: a cancelled code box makes nothing.
        w->cmb_cariyeisle->setCurrentText(QStringLiteral("E"));
        // askCode takes the place of the box that asks for a customer code. An empty optional
        // stands for a cancelled box, which differs from a box confirmed with an empty text.
        w->askCode = [](const QString&, const QString&) { return std::optional<QString>(); };
        d.messages.answers = {true, true};
        QVERIFY(!w->btn_sozlesmeyap->isHidden() && w->btn_sozlesmeyap->isEnabled());
        QVERIFY(!w->SozlesmeYapClick());
        QCOMPARE(d.rows(QStringLiteral("select count(*) from firmalar")), QStringList{"0"});
        // With a code the card, the contract and the charge are written.
        w->askCode = [](const QString& title, const QString& initial) {
            // Checks the box through its result. Only with the right title and the suggestion "1"
            // does it answer "V1"; otherwise the code is empty, the conversion is refused and the
            // check on SozlesmeYapClick() fails.
            return std::optional<QString>(
                title == SurveyBook::kCodeTitle && initial == QLatin1String("1") ? QStringLiteral("V1") : QString());
        };
        d.messages.answers = {true, true};
        // Messages from the earlier steps are dropped so that the confirmation found below can
        // only come from this conversion.
        d.messages.shown.clear();
        QVERIFY(w->SozlesmeYapClick());
        QVERIFY(d.messages.shown.contains(SurveyBook::kConverted));
        QCOMPARE(d.rows(QStringLiteral("select carikod, borc from cari_hareket")), QStringList{"V1|12500.00"});
        // The window has to show the customer it was just linked to, not merely store it.
        QCOMPARE(text("MUTERINO"), QStringLiteral("V1"));
        w->close();
    });
    item->trigger();
    QCOMPARE(shown, QStringList{"nor::contracts::Tfrm_kesif"});
}

void TestSurveys::convertedContract_getsItsNotesAtItsFirstSaveInTheContractWindow()
{
    Desk d;
    test::grantRights(d.db, QStringLiteral("sozlesme"), shell::Rights::full());
    test::grantRights(d.db, QStringLiteral("senet"), shell::Rights::full());
    test::addAccount(d.db, {QStringLiteral("K1"), QStringLiteral("Ayşe Kaya"), kCompany, test::noBalance()});
    // The contract window makes notes (its parameter 21 "E").
    QVERIFY(shell::WindowParameters(d.db, d.tr)
                .seed(QStringLiteral("sozlesme"), contracts::Tfrm_sozlesme::windowDefinition().parameters, d.messages));
    // The update works only after the seeding above, which creates the rows; before it there would
    // be nothing to change. The dash in '21-' ends the number, so the row is found by its number
    // whatever text follows.
    Query::exec(d.db, d.tr,
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'sozlesme' and "
                               "PARAMETREADI starting with '21-'"));
    d.tr.commitWrites();
    // The figures divide evenly: 10000 less 1000 down leaves 9000, which makes three notes of
    // 3000. The date from which the notes run is left out on purpose of the case, since it is
    // entered in the contract window.
    d.survey(QStringLiteral("Ayşe Kaya"), {{QStringLiteral("MUTERINO"), QStringLiteral("K1")},
                                           {QStringLiteral("TOPLAMBEDEL"), 10000.0},
                                           {QStringLiteral("PESINAT"), 1000.0},
                                           {QStringLiteral("SENETSAYISI"), 3.0}});

    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList shown;
    QStringList notesListed;
    qint64 contract = 0;
    // One shower serves three kinds of window and tells them apart by type. The survey branch
    // converts and remembers the contract key, the contract branch saves, and the notes branch
    // only reads. The notes window is opened from inside the contract branch, so this lambda is
    // entered again before its earlier call has returned.
    opener.setShower([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        dialog.show();
        if (auto* w = qobject_cast<Tfrm_kesif*>(&dialog)) {
            w->cmb_cariyeisle->setCurrentText(QStringLiteral("E"));
            d.messages.answers = {true};
            QVERIFY2(w->SozlesmeYapClick(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
            // The conversion charges the price and makes no notes: the first-period date is the contract's.
            QCOMPARE(d.rows(QStringLiteral("select count(*) from senetler")), QStringList{"0"});
            // The database holds one contract, so its key is simply read. If there were none,
            // value(0) would give an empty text and the key 0, which the check after the first
            // opening catches.
            contract = d.rows(QStringLiteral("select kayitno from sozlesme")).value(0).toLongLong();
        } else if (auto* notes = qobject_cast<portfolio::PaperWindow*>(&dialog)) {
            // Reads the rows as the notes window holds them, because its order is part of the
            // test: the last note comes first there, while the SQL checks order by key.
            for (int i = 0; i < notes->dataset().rowCount(); ++i)
                notesListed
                    << notes->dataset().value(i, notes->dataset().fieldIndex(QStringLiteral("SENETSAYISI"))).toString();
        } else if (auto* w = qobject_cast<contracts::Tfrm_sozlesme*>(&dialog)) {
            // The first save in the contract window makes the notes, as it does for a contract entered there.
            QVERIFY(w->btn_degistirClick());
            qobject_cast<QLineEdit*>(w->editor(QStringLiteral("SENETBASTARIHI")))
                ->setText(QStringLiteral("15.01.2027"));
            d.messages.shown.clear();
            d.messages.answers = {true};
            QVERIFY2(w->btn_kaydetClick(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
            QVERIFY(d.messages.shown.contains(contracts::ContractNotes::kCreated));
            // The entered date is the base and the first note falls one month later: 15.01 leads
            // to 15.02, 15.03 and 15.04. A note number is the count and the position, "3-1" to
            // "3-3". Each note also carries the contract's key, which is cast and compared as a
            // number.
            QCOMPARE(d.rows(QStringLiteral("select senetsayisi, tarihi, vadelitutar, giriscarikodu, "
                                           "cast(senetkayitno as integer) = %1 from senetler order by kayitno")
                                .arg(contract)),
                     (QStringList{"3-1|2027-02-15|3000.00|K1|true", "3-2|2027-03-15|3000.00|K1|true",
                                  "3-3|2027-04-15|3000.00|K1|true"}));
            // The sums close at zero: 10000 charged, 1000 paid down and 9000 in notes. The
            // conversion posts the price alone, so the down payment entry comes from the save in
            // the contract window, together with the three note entries.
            QCOMPARE(d.rows(QStringLiteral("select evrakcinsi, sum(borc), sum(alacak), count(*) from cari_hareket "
                                           "group by evrakcinsi order by evrakcinsi")),
                     (QStringList{"SNT|0.00|9000.00|3", "SZLSM|10000.00|1000.00|2"}));  // price and down payment
            QCOMPARE(test::cacheMismatch(d.db, kCompany, QStringLiteral("K1")), QString());
            // The price less the down payment less the notes: the customer's balance is nil.
            QVERIFY(w->findChild<QLabel*>(QStringLiteral("lbl_bakiye"))->text().contains(QStringLiteral("Sıfır")));
            // Saved once from the window, the contract never makes notes again.
            QVERIFY(w->btn_degistirClick());
            d.messages.answers = {true};
            QVERIFY(w->btn_kaydetClick());
            QCOMPARE(d.rows(QStringLiteral("select count(*) from senetler")), QStringList{"3"});
            QCOMPARE(d.rows(QStringLiteral("select count(*) from cari_hareket where evrakcinsi = 'SNT'")),
                     QStringList{"3"});
            // Opens the notes window while this call is still running; its rows are collected
            // before the click returns.
            w->btn_senet->click();
        }
        dialog.close();
    });
    // The survey window has to be opened first, because its branch makes the contract and sets the
    // key that the second request asks for.
    QCOMPARE(opener.open(shell::WindowRequest::to(Tfrm_kesif::kWindowClass)), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(contract > 0);
    shell::ContractWindowRequest one;
    one.kayitno = contract;
    QCOMPARE(opener.open(one), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, (QStringList{"nor::contracts::Tfrm_kesif", "nor::contracts::Tfrm_sozlesme",
                                 "nor::portfolio::Tfrm_senetler"}));
    QCOMPARE(notesListed, (QStringList{"3-3", "3-2", "3-1"}));
}

// Follows three saves of one converted contract: without the start date, with it, and once more.
// The notes wait for the first save that has the date, and a save without it does not use up the
// chance. After they are made, a further save adds neither notes nor ledger entries.
void TestSurveys::convertedContract_neverGotItsNotesAfterASaveWithoutTheirDate()
{
    Desk d;
    test::grantRights(d.db, QStringLiteral("sozlesme"), shell::Rights::full());
    test::addAccount(d.db, {QStringLiteral("K1"), QStringLiteral("Ayşe Kaya"), kCompany, test::noBalance()});
    QVERIFY(shell::WindowParameters(d.db, d.tr)
                .seed(QStringLiteral("sozlesme"), contracts::Tfrm_sozlesme::windowDefinition().parameters, d.messages));
    Query::exec(d.db, d.tr,
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'sozlesme' and "
                               "PARAMETREADI starting with '21-'"));
    d.tr.commitWrites();
    // 12.500 less 2.000 down: 10.500 in 4 notes; the survey holds no first-period date.
    const qint64 survey = d.survey(QStringLiteral("Ayşe Kaya"), {{QStringLiteral("MUTERINO"), QStringLiteral("K1")},
                                                                 {QStringLiteral("TOPLAMBEDEL"), 12500.0},
                                                                 {QStringLiteral("PESINAT"), 2000.0},
                                                                 {QStringLiteral("SENETSAYISI"), 4.0}});
    // Converts through the book rather than the survey window. The outcome's key is that of the
    // new contract and not the survey's, and it is used below to open the contract window.
    const shell::RecordOutcome converted = d.book().convert(survey, true, {}, kDay);
    QVERIFY2(converted.done(), qPrintable(converted.message));

    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    // Set at the very end of the shower. A check that fails inside returns early from the lambda
    // and leaves this false, as does a window that was never presented.
    bool ran = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<contracts::Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        dialog.show();
        // Saved first without the date: no notes yet, and the contract is not closed to them.
        QVERIFY(w->btn_degistirClick());
        d.messages.answers = {true};
        QVERIFY2(w->btn_kaydetClick(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
        QCOMPARE(d.rows(QStringLiteral("select count(*) from senetler")), QStringList{"0"});
        // Saved again with the date: the four notes, once.
        QVERIFY(w->btn_degistirClick());
        qobject_cast<QLineEdit*>(w->editor(QStringLiteral("SENETBASTARIHI")))->setText(QStringLiteral("15.01.2027"));
        d.messages.shown.clear();
        d.messages.answers = {true};
        QVERIFY2(w->btn_kaydetClick(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
        QVERIFY(d.messages.shown.contains(contracts::ContractNotes::kCreated));
        // 12500 less 2000 leaves 10500, and a quarter of that is 2625. The due dates again begin
        // one month after 15.01.2027 and run to 15.05.2027.
        QCOMPARE(d.rows(QStringLiteral("select senetsayisi, tarihi, vadelitutar from senetler order by kayitno")),
                 (QStringList{"4-1|2027-02-15|2625.00", "4-2|2027-03-15|2625.00", "4-3|2027-04-15|2625.00",
                              "4-4|2027-05-15|2625.00"}));
        QVERIFY(w->btn_degistirClick());
        d.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(d.rows(QStringLiteral("select count(*) from senetler")), QStringList{"4"});
        QCOMPARE(d.rows(QStringLiteral("select count(*), sum(alacak) from cari_hareket where evrakcinsi = 'SNT'")),
                 QStringList{"4|10500.00"});
        QCOMPARE(test::cacheMismatch(d.db, kCompany, QStringLiteral("K1")), QString());
        ran = true;
        dialog.close();
    });
    shell::ContractWindowRequest one;
    one.kayitno = converted.key;
    QCOMPARE(opener.open(one), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestSurveys::surveyWindow_printsTheSheetAndTheOfferOfTheCurrentSurvey()
{
    Desk d;
    test::addAccount(d.db, {QStringLiteral("K1"), QStringLiteral("Kaya Yapı Ltd"), kCompany, test::noBalance()});
    const qint64 key = d.survey(QStringLiteral("Ayşe Kaya"), {{QStringLiteral("MUTERINO"), QStringLiteral("K1")},
                                                              {QStringLiteral("TOPLAMBEDEL"), 12500.0},
                                                              {QStringLiteral("KOMBI"), QStringLiteral("Kombi X")}});
    // A second survey for contrast: its name must be missing from the sheet and the offer of the
    // first, and present in the report over the whole list.
    d.survey(QStringLiteral("Başka Müşteri"), {{QStringLiteral("TOPLAMBEDEL"), 777.0}});
    // Converted without posting a charge: the sheet needs a contract to take "01 BEKLEMEDE" from,
    // not a ledger entry.
    QVERIFY(d.book().convert(key, false, {}, kDay).done());
    const QString surveyList = QStringLiteral("kesifraporu1.frf");
    // The layouts are copied into the folder the session was logged in with, so the test can
    // delete one without touching the originals. QFile::copy() does not overwrite, so each target
    // must not exist yet.
    for (const QString& layout : {SurveyPrints::kSurveySheet, SurveyPrints::kOffer, surveyList})
        QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(layout),
                            QDir(d.folder.path()).filePath(layout)));

    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList printed;
    bool reportRight = true;
    // Used for both openings of the window. reportRight is captured by reference, so changing it
    // between the openings selects the short branch for the second.
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_kesif*>(&dialog);
        QVERIFY(w);
        w->show();
        // Takes the place of the preview and turns a print into one text: the layout's title
        // followed by those of the listed values that occur in the prepared document. The values
        // come in the order of this list, not in their order on the page.
        w->outputs().preview = [&](shell::LayoutPrint& print) {
            const auto document = print.report.prepare();
            QString seen = print.report.layout().title;
            // The survey's own values, its card's and its contract's; never another survey's.
            for (const char* text :
                 {"Ayşe Kaya", "Kaya Yapı Ltd", "Kombi X", "12.500,00", "01 BEKLEMEDE", "Başka Müşteri"})
                if (document->find(QString::fromUtf8(text), 0, 0)) seen += QLatin1Char('|') + QString::fromUtf8(text);
            printed << seen;
        };
        // The list holds two surveys and the prints follow the current row, so the wanted one is
        // selected by its key first.
        QVERIFY(w->dataset().locate(QStringLiteral("KAYITNO"), QVariant(key)));
        if (!reportRight) {
            // "Rapor" needs the report right; the survey's own prints do not.
            QVERIFY(!w->Rapor1Click());
            QCOMPARE(d.messages.last(), shell::refusal::kNotAuthorised);
            QVERIFY(w->TeklifClick());
            w->close();
            return;
        }
        w->btn_kesif->click();
        QVERIFY(w->TeklifClick());
        QVERIFY(w->KesifFormuBas1->isEnabled());
        // "Rapor": the chosen layout over the listed surveys, both of them.
        w->outputs().chooseReport = [&] {
            // Stands for a user picking a layout: the full path is put into the selection that
            // Rapor1Click() then prints from.
            w->outputs().selection().setSecilenrapor(QDir(d.folder.path()).filePath(surveyList));
        };
        QVERIFY(w->Rapor1Click());
        // A layout missing from the program folder is reported and nothing is shown.
        QVERIFY(QFile::remove(QDir(d.folder.path()).filePath(SurveyPrints::kOffer)));
        d.messages.shown.clear();
        QVERIFY(!w->TeklifClick());
        // Exactly one message, and no further entry in the printed list, since the preview is not
        // reached.
        QCOMPARE(d.messages.shown.size(), 1);
        // The offer layout is put back because the second opening prints the offer again.
        QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(SurveyPrints::kOffer),
                            QDir(d.folder.path()).filePath(SurveyPrints::kOffer)));
        w->close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(Tfrm_kesif::kWindowClass)), shell::ModuleOpener::Outcome::Opened);
    // The stored rights are replaced between the two openings. The second window has to go by the
    // new ones although the session has stayed the same.
    test::grantRights(d.db, QStringLiteral("kesif"), test::rightsWithout({shell::Right::RAPOR}));
    reportRight = false;
    QCOMPARE(opener.open(shell::WindowRequest::to(Tfrm_kesif::kWindowClass)), shell::ModuleOpener::Outcome::Opened);
    // Three prints from the first opening and one from the second. The sheet shows the contract's
    // status and the offer does not; the report names both customers but holds none of the other
    // values looked for. The refused report and the missing layout left no entry.
    QCOMPARE(printed, (QStringList{"KEŞİF FORMU (TL)|Ayşe Kaya|Kaya Yapı Ltd|Kombi X|12.500,00|01 BEKLEMEDE",
                                   "TEKLİF (TL)|Ayşe Kaya|Kaya Yapı Ltd|Kombi X|12.500,00",
                                   "KEŞİF RAPORU|Ayşe Kaya|Başka Müşteri",
                                   "TEKLİF (TL)|Ayşe Kaya|Kaya Yapı Ltd|Kombi X|12.500,00"}));
}

// "Görüşmeler" and "Acıklama-Notlar" open the same notes window, each under its own caption.
void TestSurveys::surveyWindow_conversationsAndNotesOpenUnderTheirOwnCaptions()
{
    Desk d;
    d.survey(QStringLiteral("Ayşe Kaya"), {{QStringLiteral("MUTERINO"), QStringLiteral("K1")}});
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList titles;
    // The survey window opens the other two from inside its own branch, so the lambda is entered
    // again for each. Those are recorded by title alone, in the order in which they were opened.
    opener.setShower([&](QDialog& dialog) {
        dialog.show();
        if (auto* w = qobject_cast<Tfrm_kesif*>(&dialog)) {
            QVERIFY(w->GorusmelerClick());
            w->btn_notlar->click();
        } else {
            titles << dialog.windowTitle();
        }
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(Tfrm_kesif::kWindowClass)), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(titles, (QStringList{QStringLiteral("Keşif ve Teklif Görüşmeleri"), QStringLiteral("Acıklama-Notlar")}));
}

}  // namespace tst_surveys

NORELSA_TEST_MAIN(tst_surveys, TestSurveys)

#include "tst_surveys.moc"
