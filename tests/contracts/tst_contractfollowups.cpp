// The follow-ups of an installation contract: the promissory notes its
// first save makes, and the customer's balance cached on the contract and
// the account card, through the book and through the contract window as the
// program opens it.

#include "contractbook.h"
#include "contractnotes.h"
#include "craftsmanschedule.h"
#include "database.h"
#include "dataset.h"
#include "dbchecks.h"
#include "dberror.h"
#include "displayformat.h"
#include "frameparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "paperwindow.h"
#include "programwindows.h"
#include "projectfeeposting.h"
#include "query.h"
#include "reportdocument.h"
#include "reportoutputs.h"
#include "rights.h"
#include "rowbuilders.h"
#include "schedulepanel.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_sozlesme.h"
#include "tfrm_ustalar.h"
#include "transaction.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_contractfollowups {

using namespace nor;
using contracts::ContractBook;
using contracts::ContractNotes;
using contracts::Tfrm_sozlesme;

namespace {

// The accounts, ledger rows and contracts of these tests are stored under this company. The
// schedule test adds one job under "02" to show that companies stay apart.
const QString& kCompany = test::kTestCompany;
// One day serves as the contract date and as the date of the ledger rows. It lies before the 15
// January start of the note periods, so the contract precedes its first due date of 15 February.
const QDateTime kContractDay(QDate(2027, 1, 10), QTime(0, 0));

// Reads the notes in key order, so the expected lists can name them from the first to the last.
// The ninth column holds the contract's YETKILI.
const QString kNotes = QStringLiteral(
    "select senetsayisi, tarihi, vadelitutar, giriscarikodu, borclusu, senetturu, odemedurumu, senetevrakturu, "
    "ozelkod1 from senetler order by kayitno");
// The first column is a comparison, because the note's key is not known beforehand: "true" means
// the credit's document number is "S-" and that key. The brackets keep the leading blank of the
// description visible. The inner join drops a credit that has no note, so the tests count the
// 'SNT' rows separately.
const QString kNoteCredits = QStringLiteral(
    "select c.evrakno = 'S-' || s.kayitno, c.islemturu, c.alacak, c.borc, c.vadetarihi, '[' || c.aciklama || ']' "
    "from cari_hareket c "
    "join senetler s on s.kayitno = c.evrakkayitno and s.sirketkodu = c.sirketkodu where c.evrakcinsi = 'SNT' "
    "order by s.kayitno");

/// The window parameters with the notes switched on (row 21).
QStringList notesOn()
{
    // The list stands for all 57 parameter rows. Rows are numbered from 1 and the list from 0, so
    // row 21 is set at index 20; the other rows stay empty.
    QStringList p;
    for (int i = 1; i <= 57; ++i) p << QString();
    p[ContractNotes::kSwitchRow - 1] = QStringLiteral("E");
    return p;
}

// The database, session and messages a test works with. The members are initialised in the order
// they are declared: db needs t, tr needs db, and session needs db and the folder's path. Moving
// one above what it uses would read an object not yet built. Destruction runs the other way, so
// the session goes before the database and the folder goes last.
struct Desk {
    QTemporaryDir folder;
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // The login carries the temporary folder's path. The schedule test copies a print layout into
    // that folder before it opens its windows.
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    // Stands in for the user: it keeps the messages shown for the tests to compare, and takes
    // answers given in advance.
    RecordedMessages messages;

    Desk()
    {
        // Both accounts carry the same title, so here only the code tells them apart. The window
        // test renames C2 where it needs a title of its own.
        for (const char* code : {"C1", "C2"})
            test::addAccount(db, {QString::fromLatin1(code), QStringLiteral("Ayşe Kaya"), kCompany, test::noBalance()});
        // Rights are granted per module: contracts and notes. The schedule test grants "sozlesme"
        // again without RAPOR to see the print refused.
        test::grantRights(db, QStringLiteral("sozlesme"), shell::Rights::full());
        test::grantRights(db, QStringLiteral("senet"), shell::Rights::full());
        test::addCashBox(db);
    }
    // Builds a new book on each call. What setNotes gives a book belongs to that book, so a test
    // that wants notes has to keep the book it switched on and save through it.
    [[nodiscard]] ContractBook book() { return ContractBook(db, session.ctx, shell::Rights::full()); }
    /// A new contract of C1 paid by notes: price, down payment, count, first-period start.
    [[nodiscard]] columns::RecordValues contract(const QVariant& price, const QVariant& down, const QVariant& count,
                                                 const QDate& start, const QString& customer = QStringLiteral("C1"))
    {
        shell::ContractWindowRequest request{customer, QStringLiteral("Ayşe Kaya"), {}, {}, {}, {}};
        // Starts from the book's own defaults for a new contract and sets the fields the tests
        // depend on over them. Nothing is stored here; the caller saves the record through its own
        // book.
        columns::RecordValues r = book().newContract(request, {}, 0, kContractDay);
        // The number follows from the customer, "C1-S" for C1. A second contract of the same
        // customer would get the same number, so the zero-count case sets its own.
        r.set(QStringLiteral("SOZLESMENO"), customer + QStringLiteral("-S"));
        r.set(QStringLiteral("SOZLESMETARIHI"), kContractDay);
        r.set(QStringLiteral("YETKILI"), QStringLiteral("Temsilci"));
        // Price, down payment and count go in as given, so a null QVariant stays null. The balance
        // test uses this for a contract without a price.
        r.set(QStringLiteral("TOPLAMBEDEL"), price);
        r.set(QStringLiteral("PESINAT"), down);
        r.set(QStringLiteral("SENETSAYISI"), count);
        // An invalid date becomes a null value, not a QVariant holding an invalid QDateTime, so
        // the field is empty in the same way as an unset price.
        r.set(QStringLiteral("SENETBASTARIHI"), start.isValid() ? QVariant(QDateTime(start, QTime(0, 0))) : QVariant());
        return r;
    }
    // Gives one text per row with the cells joined by '|', amounts with two decimals and dates as
    // plain days. The expected values of the tests are written in this form.
    [[nodiscard]] QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }
    // Puts a debit (BORC) or credit (ALACAK) straight into the ledger table, not through the book.
    // The tests then check how a save, a refresh or the window sums such rows into the cached
    // balances.
    void ledgerRow(const QString& code, double borc, double alacak, const QString& currency)
    {
        test::insertRow(db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), code},
                         {QStringLiteral("ISLEMTARIHI"), kContractDay},
                         {QStringLiteral("ISLEMTURU"), QStringLiteral("C.Hareket")},
                         {QStringLiteral("BORC"), borc},
                         {QStringLiteral("ALACAK"), alacak},
                         {QStringLiteral("PARABIRIMI"), currency}});
    }
};

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The class holds no members: a test that needs a
// database builds its own Desk, so no test depends on what another stored or on their order.
class TestContractFollowUps : public QObject {
    Q_OBJECT
private slots:
    void notePlan_splitsTheOpenPriceIntoMonthlyNotes_data();
    void notePlan_splitsTheOpenPriceIntoMonthlyNotes();
    void notes_theFirstSaveWritesThemWithTheirCreditsOnce();
    void notes_aSaveThatFailsLeavesNoNote();
    void balance_isCachedInTlAndTheCardKeepsItsCurrency_data();
    void balance_isCachedInTlAndTheCardKeepsItsCurrency();
    void contractWindow_makesNotesShowsThemAndRefreshesBalances();
    void schedule_placesEachOpenJobOnItsDays();
    void craftsmanSchedule_dayHeadingsWereCut();
};

// Each row gives the four contract fields the plan is made from and either the expected notes or
// the expected refusal. A refusal goes with an empty list, and an empty refusal with a full one.
void TestContractFollowUps::notePlan_splitsTheOpenPriceIntoMonthlyNotes_data()
{
    // The amounts and the count are QVariant columns so that a row can also pass a missing value,
    // as "remainder on the last" does for the down payment.
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<QVariant>("down");
    QTest::addColumn<QVariant>("count");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QStringList>("notes");  // number|due|amount
    QTest::addColumn<QString>("refusal");
    // 10000 less 1000 leaves 9000, which makes three notes of 3000. The first falls due one month
    // after the start, 15 February for 15 January. The number is the count and the position: "3-1"
    // is the first of three.
    QTest::newRow("equal notes") << QVariant(10000.0) << QVariant(1000.0) << QVariant(3.0) << QDate(2027, 1, 15)
                                 << QStringList{"3-1|2027-02-15|3000.00", "3-2|2027-03-15|3000.00",
                                                "3-3|2027-04-15|3000.00"}
                                 << QString();
    // The missing down payment counts as zero. 1000 / 3 is cut to 333.33; three of those make
    // 999.99, so the last note takes the missing 0.01 and the notes add up to the price exactly.
    QTest::newRow("remainder on the last")
        << QVariant(1000.0) << QVariant() << QVariant(3.0) << QDate(2027, 1, 15)
        << QStringList{"3-1|2027-02-15|333.33", "3-2|2027-03-15|333.33", "3-3|2027-04-15|333.34"} << QString();
    // Each due day is counted from the start, not from the note before. 31 January gives 28
    // February, yet the next note is back on 31 March; counting on from 28 February would give 28
    // March.
    QTest::newRow("month end, common year")
        << QVariant(300.0) << QVariant(0.0) << QVariant(3.0) << QDate(2027, 1, 31)
        << QStringList{"3-1|2027-02-28|100.00", "3-2|2027-03-31|100.00", "3-3|2027-04-30|100.00"} << QString();
    // The same start in 2028 lands on 29 February, and the second note again returns to the 31st.
    QTest::newRow("month end, leap year") << QVariant(200.0) << QVariant(0.0) << QVariant(2.0) << QDate(2028, 1, 31)
                                          << QStringList{"2-1|2028-02-29|100.00", "2-2|2028-03-31|100.00"} << QString();
    // Zero is refused before the open price is divided by the count.
    QTest::newRow("count zero") << QVariant(1000.0) << QVariant(0.0) << QVariant(0.0) << QDate(2027, 1, 15)
                                << QStringList{} << ContractNotes::kBadCount;
    QTest::newRow("count negative") << QVariant(1000.0) << QVariant(0.0) << QVariant(-2.0) << QDate(2027, 1, 15)
                                    << QStringList{} << ContractNotes::kBadCount;
    // A count of 2.5 is refused as it stands; it is neither rounded to 3 nor cut to 2.
    QTest::newRow("count not whole") << QVariant(1000.0) << QVariant(0.0) << QVariant(2.5) << QDate(2027, 1, 15)
                                     << QStringList{} << ContractNotes::kBadCount;
    // The boundary case: 1000 less 1000 leaves exactly 0, and that already counts as nothing to
    // split.
    QTest::newRow("down payment is the price") << QVariant(1000.0) << QVariant(1000.0) << QVariant(2.0)
                                               << QDate(2027, 1, 15) << QStringList{} << ContractNotes::kNothingLeft;
    // Here 1000 less 1500 is -500. It gets the same refusal, so no note with a negative amount can
    // come out of the plan.
    QTest::newRow("down payment above the price") << QVariant(1000.0) << QVariant(1500.0) << QVariant(2.0)
                                                  << QDate(2027, 1, 15) << QStringList{} << ContractNotes::kNothingLeft;
}

// Calls the plan on a bare record holding only the four fields it needs, without a database, so
// the splitting is tested apart from the saving.
void TestContractFollowUps::notePlan_splitsTheOpenPriceIntoMonthlyNotes()
{
    QFETCH(QVariant, price);
    QFETCH(QVariant, down);
    QFETCH(QVariant, count);
    QFETCH(QDate, start);
    QFETCH(QStringList, notes);
    QFETCH(QString, refusal);
    columns::RecordValues r;
    r.set(QStringLiteral("TOPLAMBEDEL"), price);
    r.set(QStringLiteral("PESINAT"), down);
    r.set(QStringLiteral("SENETSAYISI"), count);
    r.set(QStringLiteral("SENETBASTARIHI"), QDateTime(start, QTime(0, 0)));
    const contracts::NotePlan plan = ContractNotes::plan(r);
    // Compared before the notes, so that a row refused by mistake reports the reason and not just
    // a shorter list. For the good rows both sides are empty.
    QCOMPARE(plan.refusal, refusal);
    QStringList got;
    // Each note becomes one text, such as "3-1|2027-02-15|3000.00". Amounts are compared as
    // printed with two decimals, so tiny floating-point differences do not matter.
    for (const contracts::PlannedNote& n : plan.notes)
        got << n.number + QLatin1Char('|') + n.due.toString(Qt::ISODate) + QLatin1Char('|') +
                   QString::number(n.amount, 'f', 2);
    QCOMPARE(got, notes);
}

// Follows contracts through the book: a save with the switch off, the first save with it on, a
// second save of the same contract, and a refused one. The steps share one Desk, so the later
// counts include what the earlier steps stored.
void TestContractFollowUps::notes_theFirstSaveWritesThemWithTheirCreditsOnce()
{
    Desk d;
    // Without the parameter the notes are not made, whatever the contract holds.
    {
        // This book has "H" in all 57 rows. The contract itself asks for notes through
        // OTOSENETOLUSTUR, which shows that the parameter decides. It belongs to C2 and stays
        // stored, so the count at the end has to ask for C1 only.
        ContractBook book = d.book();
        book.setNotes(QStringList(57, QStringLiteral("H")));
        columns::RecordValues r = d.contract(10000.0, 1000.0, 3.0, QDate(2027, 1, 15), QStringLiteral("C2"));
        r.set(QStringLiteral("OTOSENETOLUSTUR"), QStringLiteral("E"));
        const shell::RecordOutcome saved = book.save(r, true, {});
        // The contract is saved all the same. With no notes made there is also no notice.
        QVERIFY(saved.done());
        QVERIFY(saved.notice.isEmpty());
        QCOMPARE(d.rows(QStringLiteral("select count(*) from senetler")), QStringList{"0"});
    }
    ContractBook book = d.book();
    // From here one book with the switch on does the saves. The three outcomes below differ only
    // by the record and by the new or stored flag.
    book.setNotes(notesOn());
    columns::RecordValues r = d.contract(10000.0, 1000.0, 3.0, QDate(2027, 1, 15));
    const shell::RecordOutcome saved = book.save(r, true, {});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // A successful save can still have something to say: the notice comes with done() being true,
    // while message carries the reason of a refusal.
    QCOMPARE(saved.notice, ContractNotes::kCreated);
    // The debtor comes from the contract's customer and the last column from its YETKILI. The
    // fixed words give the note's kind, its state and the document it came from.
    QCOMPARE(d.rows(kNotes), (QStringList{"3-1|2027-02-15|3000.00|C1|Ayşe Kaya|MÜŞTERİ|PORTFÖY|SÖZLEŞME|Temsilci",
                                          "3-2|2027-03-15|3000.00|C1|Ayşe Kaya|MÜŞTERİ|PORTFÖY|SÖZLEŞME|Temsilci",
                                          "3-3|2027-04-15|3000.00|C1|Ayşe Kaya|MÜŞTERİ|PORTFÖY|SÖZLEŞME|Temsilci"}));
    // One distinct value equal to the saved key means that all three notes point to this contract.
    QCOMPARE(d.rows(QStringLiteral("select distinct cast(senetkayitno as integer) from senetler")),
             QStringList{QString::number(saved.key)});
    // Each note has one credit of its own amount, with no debit and the note's due day as its own.
    QCOMPARE(d.rows(kNoteCredits), (QStringList{"true|Senet|3000.00|0.00|2027-02-15|[ Ayşe Kaya]",
                                                "true|Senet|3000.00|0.00|2027-03-15|[ Ayşe Kaya]",
                                                "true|Senet|3000.00|0.00|2027-04-15|[ Ayşe Kaya]"}));
    // The credits changed C1's balance, so the cached figures had to be brought up to date in the
    // same save. An empty text is the expected answer.
    QCOMPARE(test::cacheMismatch(d.db, kCompany, QStringLiteral("C1")), QString());

    // Saving the stored contract again, even changed, never makes notes again.
    r.key = saved.key;
    // With six notes the plan would split 9000 into 1500 each. The false passed to save marks the
    // record as already stored, so the three notes made first must remain as they are.
    r.set(QStringLiteral("SENETSAYISI"), 6.0);
    const shell::RecordOutcome again = book.save(r, false, {});
    QVERIFY(again.done());
    QVERIFY(again.notice.isEmpty());
    QCOMPARE(d.rows(QStringLiteral("select count(*) from senetler")), QStringList{"3"});
    // The ledger is counted too: credits written a second time would double the customer's credit
    // even if the notes stayed at three.
    QCOMPARE(d.rows(QStringLiteral("select count(*) from cari_hareket where evrakcinsi = 'SNT'")), QStringList{"3"});

    // A count the notes cannot be made of stops the save before anything is written.
    columns::RecordValues zero = d.contract(1000.0, 0.0, 0.0, QDate(2027, 1, 15));
    // Gives this contract a number of its own, since contract() would repeat "C1-S" from the first
    // one.
    zero.set(QStringLiteral("SOZLESMENO"), QStringLiteral("C1-0"));
    const shell::RecordOutcome refused = book.save(zero, true, {});
    QVERIFY(!refused.done());
    QCOMPARE(refused.message, ContractNotes::kBadCount);
    // Only the first contract of C1 is there. The refusal stops the whole save, not just the
    // notes.
    QCOMPARE(d.rows(QStringLiteral("select count(*) from sozlesme where carikod = 'C1'")), QStringList{"1"});
}

// Makes the database refuse the contract row and checks that the contract, its notes, their
// credits and the account's balance stay untouched together.
void TestContractFollowUps::notes_aSaveThatFailsLeavesNoNote()
{
    Desk d;
    // The exception is created and committed first, because the trigger below names it.
    d.db.executeImmediate(d.tr, QStringLiteral("CREATE EXCEPTION NOR_TEST_HATA 'test failure'"));
    d.tr.commitWrites();
    // The trigger stops each insert into SOZLESME from here on, whichever way the book orders its
    // writes.
    d.db.executeImmediate(d.tr, QStringLiteral("CREATE TRIGGER NOR_TEST_TR FOR SOZLESME BEFORE INSERT AS BEGIN "
                                               "EXCEPTION NOR_TEST_HATA; END"));
    d.tr.commitWrites();
    ContractBook book = d.book();
    book.setNotes(notesOn());
    // The book may report the failure in its outcome or let the DbError through. The test accepts
    // either and only insists that the save did not succeed.
    bool failed = false;
    try {
        failed = !book.save(d.contract(10000.0, 1000.0, 3.0, QDate(2027, 1, 15)), true, {}).done();
    } catch (const DbError&) {
        failed = true;
    }
    QVERIFY(failed);
    // All three tables must be empty. A row left in any of them would mean that part of the save
    // was kept without the rest.
    for (const char* table : {"sozlesme", "senetler", "cari_hareket"})
        QCOMPARE(d.rows(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))), QStringList{"0"});
    // The balance kept on the account card must not have moved either.
    QCOMPARE(test::cacheMismatch(d.db, kCompany, QStringLiteral("C1")), QString());
}

// Each row gives ledger rows and the three places their sum shows up. The contract and the status
// bar count the TL rows only; the card counts the rows in the account's own currency.
void TestContractFollowUps::balance_isCachedInTlAndTheCardKeepsItsCurrency_data()
{
    QTest::addColumn<QString>("cardCurrency");
    QTest::addColumn<QStringList>("rows");  // debit|credit|currency
    QTest::addColumn<QString>("panels");    // the status bar's balance and side
    QTest::addColumn<QString>("contract");  // BAKIYE|BAKIYEDURUMU
    QTest::addColumn<QString>("card");      // BORC|ALACAK|BAKIYE|DURUM
    // 1500 debit less 2000 credit is -500. The tables keep the sign and the side "A", while the
    // status bar shows 500,00 without a sign and names the side in words.
    QTest::newRow("credit balance") << QString() << QStringList{"1500|0|TL", "0|2000|TL"}
                                    << QStringLiteral("Bakiye: 500,00|Alacak") << QStringLiteral("-500.00|A")
                                    << QStringLiteral("1500.00|2000.00|-500.00|A");
    // With nothing to sum the balance is a written 0.00 with the side "S", not an empty field.
    QTest::newRow("no rows") << QString() << QStringList{} << QStringLiteral("Bakiye: 0,00|Sıfır")
                             << QStringLiteral("0.00|S") << QStringLiteral("0.00|0.00|0.00|S");
    // The contract takes the single TL row, 100 less 0. The card takes the USD row, 700 less 200,
    // which is 500. Neither figure is converted or added to the other.
    QTest::newRow("USD customer") << QStringLiteral("USD") << QStringList{"700|200|USD", "100|0|TL"}
                                  << QStringLiteral("Bakiye: 100,00|Borc") << QStringLiteral("100.00|B")
                                  << QStringLiteral("700.00|200.00|500.00|B");
    // Without a TL row the contract shows zero although the card has 500 USD open. The two must
    // not be expected to agree for an account in another currency.
    QTest::newRow("USD rows only") << QStringLiteral("USD") << QStringList{"700|200|USD"}
                                   << QStringLiteral("Bakiye: 0,00|Sıfır") << QStringLiteral("0.00|S")
                                   << QStringLiteral("700.00|200.00|500.00|B");
}

// Saves a contract over prepared ledger rows and compares the balance in the book, on the contract
// and on the card; then spoils the stored balance and checks that a refresh restores it.
void TestContractFollowUps::balance_isCachedInTlAndTheCardKeepsItsCurrency()
{
    QFETCH(QString, cardCurrency);
    QFETCH(QStringList, rows);
    QFETCH(QString, panels);
    QFETCH(QString, contract);
    QFETCH(QString, card);
    Desk d;
    // An empty currency in the data row is stored as null. The cases without a currency thus also
    // check that such an account is summed in TL.
    Query::exec(d.db, d.tr, QStringLiteral("update firmalar set hesapparabirimi = :c where carikod = 'C1'"),
                {{QStringLiteral("c"), cardCurrency.isEmpty() ? QVariant() : QVariant(cardCurrency)}});
    d.tr.commitWrites();
    for (const QString& row : rows) {
        // The parts are debit, credit and currency: "700|200|USD" becomes one ledger row holding
        // both a debit and a credit.
        const QStringList f = row.split(QLatin1Char('|'));
        d.ledgerRow(QStringLiteral("C1"), f.at(0).toDouble(), f.at(1).toDouble(), f.at(2));
    }
    // A contract without price so that only the rows above make the balance.
    const QString cardSql = QStringLiteral("select borc, alacak, bakiye, durum from firmalar where carikod = 'C1'");
    ContractBook book = d.book();
    // All four values are empty, so the contract adds no amount of its own to the customer's
    // balance.
    const shell::RecordOutcome saved = book.save(d.contract({}, {}, {}, {}), true, {});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // Panels 3 and 4 of the status bar hold the balance and its side. value() gives an empty text
    // for a missing panel, so a shorter list fails the comparison and does not stop the program.
    const auto shownOf = [](const accounts::CardBalance& b) {
        const QStringList p = b.statusPanels();
        return p.value(3) + QLatin1Char('|') + p.value(4);
    };
    // The balance is an optional that has to be there after a save; it is checked before it is
    // read below.
    QVERIFY(book.customerBalance());
    QCOMPARE(shownOf(*book.customerBalance()), panels);
    const QString contractSql = QStringLiteral("select bakiye, bakiyedurumu from sozlesme");
    QCOMPARE(d.rows(contractSql), QStringList{contract});
    QCOMPARE(d.rows(cardSql), QStringList{card});

    // The refresh of a stored contract: the same figures, and nothing else of
    // the row is written (a change under way elsewhere is not stored by it).
    Query::exec(d.db, d.tr, QStringLiteral("update sozlesme set bakiye = 99, bakiyedurumu = 'X', aciklama = 'eski'"));
    // Committed so that the refresh starts from the wrong 99 and 'X' as stored values. It must
    // replace those two and leave 'eski' alone.
    d.tr.commitWrites();
    const std::optional<accounts::CardBalance> refreshed = book.refreshBalance(saved.key);
    QVERIFY(refreshed);
    QCOMPARE(shownOf(*refreshed), panels);
    QCOMPARE(d.rows(QStringLiteral("select bakiye, bakiyedurumu, aciklama from sozlesme")),
             QStringList{contract + QStringLiteral("|eski")});
    QCOMPARE(d.rows(cardSql), QStringList{card});
    // For a key no contract has, the refresh returns nothing and not a zero balance.
    QVERIFY(!book.refreshBalance(saved.key + 100));
}

// Plays a user's session in the contract window: balance on display, new contract with notes, the
// note window, the drawing fee and the menu that sums the balances. The steps run inside the
// shower callback and build on each other, so the figures at the end include the rows written
// earlier.
void TestContractFollowUps::contractWindow_makesNotesShowsThemAndRefreshesBalances()
{
    Desk d;
    // The parameter rows have to exist before the update below can switch any of them on.
    QVERIFY(shell::WindowParameters(d.db, d.tr)
                .seed(QStringLiteral("sozlesme"), Tfrm_sozlesme::windowDefinition().parameters, d.messages));
    // Row 21 makes the notes and row 23 sums the balance of the contract shown. The rows are found
    // by the number in front of their name, written with two digits and a dash: 21 gives "21-".
    for (const int row : {21, 23})
        Query::exec(d.db, d.tr,
                    QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'sozlesme' and "
                                   "PARAMETREADI starting with :n"),
                    {{QStringLiteral("n"), QStringLiteral("%1-").arg(row, 2, 10, QLatin1Char('0'))}});
    d.tr.commitWrites();
    // C2's contract was stored before C2's rows: its cached balance is stale.
    test::insertRow(d.db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSOZLESME"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("SOZLESMENO"), QStringLiteral("C2")},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C2")},
                     {QStringLiteral("KILIT"), QStringLiteral("E")}});
    // A debit of 250 that C2's contract does not know of yet. It is the 250.00|B expected once the
    // window is shown.
    d.ledgerRow(QStringLiteral("C2"), 250.0, 0.0, QStringLiteral("TL"));
    // The drawing firms: C2 under a title longer than the firm box, F3 a USD account.
    Query::exec(d.db, d.tr, QStringLiteral("update FIRMALAR set FIRMA_ADI = :t where CARIKOD = 'C2'"),
                {{QStringLiteral("t"), QStringLiteral("Ayşe Kaya Mühendislik ve Çizim")}});
    // Takes the empty balance columns and adds the currency. The fee booked to this account later
    // must come out in USD.
    QVariantHash usdCard = test::noBalance();
    usdCard.insert(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("USD"));
    test::addAccount(d.db, {QStringLiteral("F3"), QStringLiteral("Proje Çizim"), kCompany, usdCard});
    d.tr.commitWrites();

    // The opener and the documents are declared outside the callback because the windows opened
    // later are registered with both.
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList shown;
    QStringList notesListed;
    // The opener hands each dialog to this callback, where the test acts as the user. It is
    // entered again while the contract window is still at work, when "Senet" opens the note
    // window. A failed QVERIFY returns only from the callback, not from the test, so the lists
    // compared after open() also show a session that ended early.
    opener.setShower([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        dialog.show();
        // The note window is read, closed and left here, which returns control to the click in the
        // contract window.
        if (auto* notes = qobject_cast<portfolio::PaperWindow*>(&dialog)) {
            for (int i = 0; i < notes->dataset().rowCount(); ++i)
                notesListed
                    << notes->dataset().value(i, notes->dataset().fieldIndex(QStringLiteral("SENETSAYISI"))).toString();
            dialog.close();
            return;
        }
        auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        // Parameter 23: the contract shown has its balance summed as it becomes current.
        QCOMPARE(d.rows(QStringLiteral("select bakiye, bakiyedurumu from sozlesme")), QStringList{"250.00|B"});
        // Taken for change, it shows that balance, not the one the list was read with.
        const auto shownText = [w](const char* column) {
            return qobject_cast<QLineEdit*>(w->editor(QString::fromLatin1(column)))->text();
        };
        // Goes into change mode only to read the fields and cancels afterwards, so that the new
        // contract below starts from an unchanged window.
        QVERIFY(w->btn_degistirClick());
        QCOMPARE(QStringList({shownText("BAKIYE"), shownText("BAKIYEDURUMU")}), (QStringList{"250,00", "B"}));
        QVERIFY(w->btn_iptalClick());
        // Replaces the account picker. The caption tells the two uses apart: the drawing firm's
        // pick gives C2 and any other pick gives C1. Both returns name the optional type, since a
        // lambda needs the same type on each path.
        w->pickCard = [](const QString& caption, const QString&) {
            if (caption == contracts::ProjectFeePosting::kPickCaption)
                return std::optional<contracts::PickedAccount>(
                    {{QStringLiteral("CARIKOD"), QStringLiteral("C2")},
                     {QStringLiteral("FIRMA_ADI"), QStringLiteral("Ayşe Kaya Mühendislik ve Çizim")}});
            return std::optional<contracts::PickedAccount>(
                {{QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                 {QStringLiteral("FIRMA_ADI"), QStringLiteral("Ayşe Kaya")}});
        };
        QVERIFY(w->btn_yeniClick());
        // The values are typed as text into the editors, with the date in day.month.year order, so
        // the window's own reading of them is tested too. They are the figures of the book test:
        // three notes of 3000.
        for (const auto& [column, value] : {std::pair{"SOZLESMENO", "C1-1"},
                                            {"TOPLAMBEDEL", "10000"},
                                            {"PESINAT", "1000"},
                                            {"SENETSAYISI", "3"},
                                            {"SENETBASTARIHI", "15.01.2027"}})
            qobject_cast<QLineEdit*>(w->editor(QString::fromLatin1(column)))->setText(QString::fromLatin1(value));
        // Earlier messages are dropped so that last() below can only be one from this save. The
        // yes is there in case the save asks a question.
        d.messages.shown.clear();
        d.messages.answers = {true};
        QVERIFY2(w->btn_kaydetClick(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
        QCOMPARE(d.messages.shown.last(), ContractNotes::kCreated);
        QCOMPARE(d.rows(QStringLiteral("select count(*) from senetler")), QStringList{"3"});
        // Each note's account row reads a blank and the debtor.
        QCOMPARE(d.rows(QStringLiteral("select distinct '[' || aciklama || ']' from cari_hareket where evrakcinsi = "
                                       "'SNT'")),
                 QStringList{QStringLiteral("[ Ayşe Kaya]")});
        // The status bar shows the customer's TL balance after the save.
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("lbl_bakiye"))->text().contains(QStringLiteral("Bakiye: ")));

        // "Senet" opens the note window on this contract's notes.
        QVERIFY(w->btn_senet && w->Senet1 && w->Senet1->isEnabled());
        // The callback above runs for the note window during this click, so notesListed is filled
        // by the time it returns.
        w->btn_senet->click();

        // The drawing fee: the firm picked (its long title cut to the box), credited once per contract.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->btn_projefirma->isEnabled());
        // The picker returns C2, whose full title is longer than the box. The text below is its
        // first 20 characters.
        QVERIFY(w->ProjeFirmaAra1Click());
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("PROJEACIKLAMA")))->text(),
                 QStringLiteral("Ayşe Kaya Mühendisli"));
        // The fee is typed beside the policy number on the project's own page.
        auto* projectPage = w->pages->findChild<QWidget*>(QStringLiteral("Proje Bilgileri"));
        QVERIFY(projectPage);
        for (const auto& [column, caption] : {std::pair{"POLICENO", "Police No"}, {"POLICETUTARI", "Tutarı"}}) {
            // Having the two editors is not enough: they must lie on this page, beside their own
            // labels.
            QVERIFY(projectPage->isAncestorOf(w->editor(QString::fromLatin1(column))));
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl_") + QString::fromLatin1(column))->text(),
                     QString::fromUtf8(caption));
        }
        for (const auto& [column, value] :
             {std::pair{"PROJENO", "PR-7"}, {"PRJCIZTARIHI", "20.01.2027"}, {"POLICETUTARI", "750"}})
            qobject_cast<QLineEdit*>(w->editor(QString::fromLatin1(column)))->setText(QString::fromLatin1(value));
        QVERIFY2(w->ProjeTutari1Click(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
        // The second call must succeed as well and still leave a single 'PRJ' row of 750, not two
        // rows or 1500.
        QVERIFY(w->ProjeTutari1Click());
        QCOMPARE(d.rows(QStringLiteral("select carikod, evrakno, alacak from cari_hareket where evrakcinsi = 'PRJ'")),
                 QStringList{"C2|PR-7|750.00"});
        // A title typed over the picked one names the firm: the fee goes to that account, in its currency.
        auto* firmBox = qobject_cast<QLineEdit*>(w->editor(QStringLiteral("PROJEACIKLAMA")));
        firmBox->setText(QStringLiteral("Proje Çizim"));
        // The query below reads all 'PRJ' rows and finds only F3's, so the fee has moved: C2's row
        // is gone and not merely joined by a second one.
        QVERIFY2(w->ProjeTutari1Click(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
        QCOMPARE(d.rows(QStringLiteral("select carikod, cariunvan, alacak, parabirimi from cari_hareket where "
                                       "evrakcinsi = 'PRJ'")),
                 QStringList{"F3|Proje Çizim|750.00|USD"});
        // A title no account has is refused, whatever was picked before.
        QVERIFY(w->ProjeFirmaAra1Click());
        // This is the beginning of C2's title but two letters shorter than the cut text the pick
        // put there. It matches neither the pick nor a whole title, so the earlier pick must not
        // be used.
        firmBox->setText(QStringLiteral("Ayşe Kaya Mühendis"));
        QVERIFY(!w->ProjeTutari1Click());
        QCOMPARE(d.messages.shown.last(), contracts::ProjectFeePosting::kFirmUnknown);
        // Picked again, the long-titled firm is found by its pick.
        QVERIFY(w->ProjeFirmaAra1Click());
        // Posting again takes the fee from F3 back to C2, once more as the only row.
        QVERIFY(w->ProjeTutari1Click());
        QCOMPARE(d.rows(QStringLiteral("select carikod, evrakno, alacak from cari_hareket where evrakcinsi = 'PRJ'")),
                 QStringList{"C2|PR-7|750.00"});
        // Cancelling ends the change of the contract but does not take the posted fee back; the
        // sum below still counts it.
        QVERIFY(w->btn_iptalClick());

        // "Bakiye Güncelleme" sums every listed contract again.
        d.ledgerRow(QStringLiteral("C2"), 0.0, 400.0, QStringLiteral("TL"));
        QVERIFY(w->BakiyeGuncelleme1->isEnabled());
        w->BakiyeGuncelleme1->trigger();
        // 250 debit less 750 for the fee and 400 for the new row makes -900, the side "A".
        QCOMPARE(d.rows(QStringLiteral("select carikod, bakiye, bakiyedurumu from sozlesme where carikod = 'C2'")),
                 QStringList{"C2|-900.00|A"});  // the drawing fee above is C2's credit too
        w->close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_sozlesme"))),
             shell::ModuleOpener::Outcome::Opened);
    // The contract window comes first because its name is noted before the click that opens the
    // note window.
    QCOMPARE(shown, (QStringList{"nor::contracts::Tfrm_sozlesme", "nor::portfolio::Tfrm_senetler"}));
    // The note window lists the newest note first, the reverse of the order they were made in.
    QCOMPARE(notesListed, (QStringList{"3-3", "3-2", "3-1"}));
}

// Places a set of jobs on the 30 days from 1 March 2027 and checks the result in three places: the
// schedule object, the panel in the contract window, and the schedule window with its print.
void TestContractFollowUps::schedule_placesEachOpenJobOnItsDays()
{
    Desk d;
    const QDate first(2027, 3, 1);
    // Stores a contract as a job. Days count from 1, so day 29 is 29 March. The length is the
    // distance from start to end: 0 ends on the day it starts, 1 covers two days, and a negative
    // length leaves the end date out altogether.
    const auto job = [&](const QString& company, const char* customer, const char* craftsman, int startDay, int length,
                         const char* done = "H", int hour = 0) {
        test::Columns c = {{QStringLiteral("SIRKETKODU"), company},
                           {QStringLiteral("CARIUNVAN"), QString::fromUtf8(customer)},
                           {QStringLiteral("YAPANUSTA"), QString::fromUtf8(craftsman)},
                           {QStringLiteral("ISEBASLAMATARIHI"), QDateTime(first.addDays(startDay - 1), QTime(hour, 0))},
                           {QStringLiteral("USTAISIBITTIMI"), QString::fromLatin1(done)},
                           {QStringLiteral("KOLONISIBITTIMI"), QStringLiteral("H")}};
        if (length >= 0)
            c << std::pair{QStringLiteral("ISBITISTARIHI"),
                           QVariant(QDateTime(first.addDays(startDay - 1 + length), QTime(0, 0)))};
        test::insertRow(d.db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSOZLESME"),
                        c);
    };
    job(kCompany, "Gaz Sonu", "Ali", 29, 1);      // days 29 and 30
    job(kCompany, "Son Gün", "Ali", 30, 10);      // day 30 only, over the job before
    job(kCompany, "Tek Gün", "Veli", 1, 0);       // end = start: one day
    job(kCompany, "Bitişsiz", "Veli", 2, -1);     // no end: one day
    job(kCompany, "Uzun", "Veli", 3, 5);          // days 3..8 ...
    job(kCompany, "Sonra", "Veli", 5, 0);         // ... day 5 taken over
    job(kCompany, "Aynı Gün Geç", "Can", 10, 4);  // same start: the earlier end wins
    job(kCompany, "Aynı Gün Erken", "Can", 10, 1);
    job(kCompany, "Saatli", "Can", 15, 0, "H", 14);  // a start with a time counts for its day
    job(kCompany, "Bitmiş", "Can", 20, 0, "E");      // finished: never shown
    job(kCompany, "Çok Uzun Ünvanlı Bir Müşteri Firması Limited Şirketi", "Can", 25, 0);
    job(QStringLiteral("02"), "Başka Şirket", "Ali", 1, 3);
    const contracts::Schedule ours = contracts::CraftsmanSchedule(d.db, d.session.ctx).build(first);
    QStringList got;
    for (const contracts::ScheduleRow& r : ours.rows) {
        QStringList cells;
        // The days are numbered from 0 inside the row and from 1 in the expected text. Empty days
        // are left out, so a gap shows as a missing number.
        for (int k = 0; k < 30; ++k)
            if (!r.days[size_t(k)].isEmpty()) cells << QStringLiteral("%1=%2").arg(k + 1).arg(r.days[size_t(k)]);
        got << r.craftsman + QLatin1Char(':') + cells.join(QLatin1Char(','));
    }
    // Where jobs overlap, the one that starts later takes its days and the longer one goes on
    // behind it: "Uzun" returns on day 6. Of two jobs starting on the same day only the one ending
    // earlier stays, so days 12 to 14 are empty. The long customer name is cut to 40 characters in
    // a cell.
    QCOMPARE(got, (QStringList{
                      "Ali:29=Gaz Sonu,30=Son Gün",
                      "Can:10=Aynı Gün Erken,11=Aynı Gün Erken,15=Saatli,25=Çok Uzun Ünvanlı Bir Müşteri Firması Lim",
                      "Veli:1=Tek Gün,2=Bitişsiz,3=Uzun,4=Uzun,5=Sonra,6=Uzun,7=Uzun,8=Uzun"}));
    // A finished job is kept out of the customer list as well as out of the days.
    QVERIFY(!ours.customers.contains(QStringLiteral("Bitmiş")));
    // The window's offset (parameter row 18): "3" from 10 March is 7 March.
    QCOMPARE(contracts::CraftsmanSchedule::firstDay(QDate(2027, 3, 10), QStringLiteral("3")), QDate(2027, 3, 7));
    // "H" moves nothing and gives the day itself.
    QCOMPARE(contracts::CraftsmanSchedule::firstDay(QDate(2027, 3, 10), QStringLiteral("H")), QDate(2027, 3, 10));
    // Other text that is not a number gives no day at all, so a caller must check the result
    // before using it.
    QVERIFY(!contracts::CraftsmanSchedule::firstDay(QDate(2027, 3, 10), QStringLiteral("üç")));
    // Another company's user building at the same time keeps its own schedule and leaves ours as it is.
    shell::LoginContext other = d.session.ctx;
    // Only the company differs in the copied login; the database and the first day are the same.
    other.aktifsirketkodu = QStringLiteral("02");
    const contracts::Schedule theirs = contracts::CraftsmanSchedule(d.db, other).build(first);
    // The company "02" has a single job, so a second row would have come from the other company.
    QCOMPARE(theirs.rows.size(), 1);
    QCOMPARE(theirs.rows.first().days[0], QStringLiteral("Başka Şirket"));
    // The first schedule still holds its three craftsmen after the second one was built from the
    // same database.
    QCOMPARE(ours.rows.size(), 3);

    // The contract window's "Usta Programı" menu opens the schedule window, built at once; its button builds the panel.
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    // Puts the customers' layout into the folder the session was logged in with, before any window
    // prints.
    QVERIFY(
        QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(contracts::CraftsmanSchedule::kCustomersLayout),
                    QDir(d.folder.path()).filePath(contracts::CraftsmanSchedule::kCustomersLayout)));
    QStringList shown;
    QStringList printed;
    // Serves both windows. The menu entry in the contract window opens the schedule window, so the
    // second branch runs to its end while the first one waits in trigger().
    opener.setShower([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        dialog.show();
        if (auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog)) {
            QVERIFY(w->UstaProgram1->isEnabled());
            w->UstaProgram1->trigger();
            // The button builds the schedule into the panel under the list,
            // parameter 18's days before the chosen day.
            contracts::SchedulePanel* panel = w->pnl_ustaprogrami;
            // The menu entry opened the other window only; the panel stays hidden until its button
            // is clicked.
            QVERIFY(!panel->isVisible());
            QCOMPARE(w->edt_ustaprogramtarihi->text(), displayformat::formatDate(QDate::currentDate()));
            // The parameter is set to 3 further down, before the window opens, so 4 March builds a
            // schedule that starts on Monday, 1 March.
            w->edt_ustaprogramtarihi->setText(QStringLiteral("04.03.2027"));
            QVERIFY(w->btn_ustaprogrami->isEnabled());
            w->btn_ustaprogrami->click();
            QVERIFY(panel->isVisible());
            QCOMPARE(panel->tbl_program->horizontalHeaderItem(1)->text(), QStringLiteral("Pazartesi.01.03.27"));
            // Column 0 holds the craftsman, so the column number equals the day number: row 0 is
            // Ali and column 29 his day 29.
            QCOMPARE(panel->tbl_program->item(0, 29)->text(), QStringLiteral("Gaz Sonu"));
            QCOMPARE(panel->tbl_program->item(0, 29)->background().color(), QColor(0, 128, 128));
            // A filled day moves the list to its contract; a customer of the
            // period too, by its key, on "Genel Bilgiler".
            panel->cellClicked(0, 29);
            QCOMPARE(w->dataset().value(QStringLiteral("CARIUNVAN")).toString(), QStringLiteral("Gaz Sonu"));
            // The customer list keeps the whole title, although the cell in the grid holds only
            // its first 40 characters. An exact match therefore finds it here.
            const int longTitle = panel->lst_musteriler->row(
                panel->lst_musteriler
                    ->findItems(QStringLiteral("Çok Uzun Ünvanlı Bir Müşteri Firması Limited Şirketi"),
                                Qt::MatchExactly)
                    .value(0));
            panel->itemChosen(panel->lst_musteriler, longTitle);
            QCOMPARE(w->dataset().value(QStringLiteral("CARIUNVAN")).toString(),
                     QStringLiteral("Çok Uzun Ünvanlı Bir Müşteri Firması Limited Şirketi"));
            QCOMPARE(w->pages->tabText(w->pages->currentIndex()), QStringLiteral("Genel Bilgiler"));
            // "Gizle" hides the panel; an empty day asks again.
            panel->tbl_program->actions().value(0)->trigger();
            QVERIFY(!panel->isVisible());
            w->edt_ustaprogramtarihi->clear();
            // The emptied date makes the build fail with a message; it does not fall back to
            // today.
            QVERIFY(!w->UstaProgramiClick());
            QCOMPARE(d.messages.last(), contracts::CraftsmanSchedule::kNoDate);
        } else if (auto* s = qobject_cast<contracts::Tfrm_ustalar*>(&dialog)) {
            // This window takes the date as it is: 1 March is the first day, without the offset
            // the panel applies, and "Gaz Sonu" lands in the same column.
            s->edt_tarih->setText(QStringLiteral("01.03.2027"));
            QVERIFY(s->UstaProgramiClick());
            QCOMPARE(s->tbl_program->rowCount(), 3);
            QCOMPARE(s->tbl_program->item(0, 29)->text(), QStringLiteral("Gaz Sonu"));
            // Taken on the second opening, after the report right was withdrawn. It ends before
            // the preview is set, so the printed list keeps what the first opening put there.
            if (!s->rights().has(shell::Right::RAPOR)) {
                QVERIFY(!s->MusteriUstaProgramiBas1Click());
                QCOMPARE(d.messages.last(), contracts::Tfrm_ustalar::kNoPrintRight);
                dialog.close();
                return;
            }
            // "Müşteri-Usta Programı Bas": the company's open jobs starting in the period, by day.
            s->outputs().preview = [&](shell::LayoutPrint& print) {
                // Instead of showing the preview, the document is prepared and searched for five
                // customers. "Bitmiş" is finished and "Başka Şirket" belongs to the other company,
                // so neither may be found.
                const auto document = print.report.prepare();
                for (const char* customer : {"Gaz Sonu", "Tek Gün", "Saatli", "Bitmiş", "Başka Şirket"})
                    if (document->find(QString::fromUtf8(customer), 0, 0)) printed << QString::fromUtf8(customer);
            };
            QVERIFY(s->MusteriUstaProgramiBas1->isEnabled());
            QVERIFY2(s->MusteriUstaProgramiBas1Click(), qPrintable(d.messages.last()));
            // Done after the print, which needs the date that is cleared here.
            s->edt_tarih->clear();
            QVERIFY(!s->UstaProgramiClick());
            QCOMPARE(d.messages.last(), contracts::CraftsmanSchedule::kNoDate);
        }
        dialog.close();
    });
    // The callback is only set so far and runs at open(), so seeding the parameters here still
    // comes before the windows read them.
    QVERIFY(shell::WindowParameters(d.db, d.tr)
                .seed(QStringLiteral("sozlesme"), Tfrm_sozlesme::windowDefinition().parameters, d.messages));
    Query::exec(d.db, d.tr,
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = '3' where FORMADI = 'sozlesme' and "
                               "PARAMETREADI starting with '18-'"));
    d.tr.commitWrites();
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_sozlesme"))),
             shell::ModuleOpener::Outcome::Opened);
    // Also shows that both branches of the callback were reached; a window that did not open would
    // otherwise leave its checks out unnoticed.
    QCOMPARE(shown, (QStringList{"nor::contracts::Tfrm_sozlesme", "nor::contracts::Tfrm_ustalar"}));
    QCOMPARE(printed, (QStringList{"Gaz Sonu", "Tek Gün", "Saatli"}));
    // Without the report right the print is refused.
    test::grantRights(d.db, QStringLiteral("sozlesme"), test::rightsWithout({shell::Right::RAPOR}));
    // Opens the schedule window directly, without the contract window, in the same session. The
    // rights granted just before must already count.
    QCOMPARE(opener.open(shell::WindowRequest::to(contracts::Tfrm_ustalar::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(d.messages.last(), contracts::Tfrm_ustalar::kNoPrintRight);
}

// Passes when no day heading is cut, in the panel of the contract window and in the grid of the
// schedule window.
void TestContractFollowUps::craftsmanSchedule_dayHeadingsWereCut()
{
    Desk d;
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    // Every day heading ("Çarşamba.16.12.26", the widest weekday) fits its column.
    const auto headingsWhole = [](QTableWidget* grid) {
        // One column for the craftsman and 30 for the days.
        QCOMPARE(grid->columnCount(), 31);
        const QHeaderView* header = grid->horizontalHeader();
        // The style's header margin is needed on both sides of the text, hence twice. A column
        // exactly as wide as its text would still cut it.
        const int margins = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // Starts at 1 because column 0 is not a day. Each heading is measured in the header's own
        // font, and a failure names the heading that does not fit.
        for (int column = 1; column <= 30; ++column) {
            const QString heading = grid->horizontalHeaderItem(column)->text();
            QVERIFY2(grid->columnWidth(column) >= header->fontMetrics().horizontalAdvance(heading) + margins,
                     qPrintable(heading));
        }
        // The first column is the chosen day itself: no parameter is set in this test, so no days
        // are taken off.
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Çarşamba.16.12.26"));
    };
    QStringList shown;
    opener.setShower([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        // A fixed size before showing, so that the widths do not depend on the size the window
        // would otherwise open with.
        dialog.resize(1280, 900);
        dialog.show();
        if (auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog)) {
            // Opens the schedule window, whose checks in the other branch are finished before the
            // panel is built here.
            w->UstaProgram1->trigger();
            w->edt_ustaprogramtarihi->setText(QStringLiteral("16.12.2026"));
            w->btn_ustaprogrami->click();
            QVERIFY(w->pnl_ustaprogrami->isVisible());
            headingsWhole(w->pnl_ustaprogrami->tbl_program);
        } else if (auto* s = qobject_cast<contracts::Tfrm_ustalar*>(&dialog)) {
            s->edt_tarih->setText(QStringLiteral("16.12.2026"));
            QVERIFY(s->UstaProgramiClick());
            headingsWhole(s->tbl_program);
        }
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_sozlesme"))),
             shell::ModuleOpener::Outcome::Opened);
    // Both windows must have come up, or one of the two grids was never measured.
    QCOMPARE(shown, (QStringList{"nor::contracts::Tfrm_sozlesme", "nor::contracts::Tfrm_ustalar"}));
}

}  // namespace tst_contractfollowups

// The class carries Q_OBJECT and is defined in a source file and not a header, so the generated
// moc code is included at the end, after the full definition.
NORELSA_TEST_MAIN(tst_contractfollowups, TestContractFollowUps)

#include "tst_contractfollowups.moc"
