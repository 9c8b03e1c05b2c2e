// The general-ledger voucher writer every document posts through, and the
// journal and voucher numbers it takes, over a real Firebird database.

#include "database.h"
#include "dayrate.h"
#include "dberror.h"
#include "displayformat.h"
#include "ledgerfixture.h"
#include "query.h"
#include "testregistry.h"
#include "transaction.h"
#include "unitofwork.h"
#include "vouchererror.h"
#include "vouchernumbers.h"
#include "voucherwriter.h"

#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>

// Runs the voucher writer and its number source against a database and compares the rows of
// gmuhasebe1 with expected text. A test that needs the ledger builds a Books, whose writer shares
// the fixture's connection and transaction, so rows can be read back before a commit. A draft goes
// in with a document link; the writer checks it, takes a journal number and voucher numbers, and
// replaces whatever that document had posted. Numbers come from the highest in use within one
// company, under a lock held until the transaction ends, which is why several tests commit or roll
// back between steps. The metatype declarations let links and lines travel through QTest data
// columns.
Q_DECLARE_METATYPE(nor::ledger::VoucherLink)
Q_DECLARE_METATYPE(nor::ledger::VoucherLine)

namespace tst_vouchers {

using namespace nor;
using namespace nor::ledger;
using namespace nor::test;

namespace {

// Midnight on the fixture's day; every line built here carries it, and the expected rows show it
// as 2026-03-14.
const QDateTime kDay(kToday, QTime(0, 0));

// The account code is also the tail of the description, so each written row can be traced back to
// its line. No currency or rate is set here, and such a line is posted at its own amounts.
VoucherLine line(const QString& code, double borc, double alacak, int sira = 1)
{
    VoucherLine l;
    l.hesapkodu = code;
    l.fistarihi = kDay;
    l.aciklama = QStringLiteral("14.03.2026 F-7 ") + code;
    l.borc = borc;
    l.alacak = alacak;
    l.evrakno = QStringLiteral("F-7");
    l.evraksirano = sira;
    return l;
}

/// A line of a document in `currency` at `rate`.
VoucherLine foreign(VoucherLine l, const QString& currency, std::optional<double> rate)
{
    l.parabirimi = currency;
    l.kur = rate;
    return l;
}

// Several queries below look for evrakkayitno = 7 as a literal, so the default key must stay in
// step with them.
VoucherLink invoiceLink(qint64 key = 7)
{
    return {kCompany, source::kInvoice, key};
}

// The writer is built from the base's db and tr, which exist by then because a base class is
// constructed before the members of the derived one.
struct Books : LedgerBooks {
    VoucherWriter writer{db, tr, VoucherContext{kUser, kToday}};

    // 120.01.001 is entered twice under different names, so a test can tell which of the two rows
    // was taken. 602.99 and 603.99 are left out on purpose: the missing-account case needs codes
    // the chart does not have. Tests that count the whole table rely on the ledger starting
    // without lines.
    Books()
    {
        addAccount(QStringLiteral("120.01.001"), QStringLiteral("ALICILAR"), kCompany, QStringLiteral("X"));
        addAccount(QStringLiteral("600.01.001"), QStringLiteral("YURT İÇİ SATIŞLAR"));
        addAccount(QStringLiteral("391.01.001"), QStringLiteral("HESAPLANAN KDV"));
        addAccount(QStringLiteral("120.01.001"), QStringLiteral("ALICILAR (ikinci)"));
    }

    // The column order here is the order of the fields in the expected strings, so a change must
    // be made in both places. Rows are sorted by kayitno but do not show it, so two snapshots
    // compare equal when content and order agree, whatever the keys are.
    QStringList table()
    {
        return rows(QStringLiteral(
            "select yevmiyeno, fisno, fistarihi, fisturu, hesapkodu, hesapaciklamasi, anahesapkodu, grupkodu, "
            "hesaptipi, ozelkod1, ozelkod2, aciklama, borc, alacak, evrakturu, evrakkayitno, evrakno, evraksirano, "
            "kullanici, degistirmetarihi, kilit, donemkilidi, sirketkodu from gmuhasebe1 order by kayitno"));
    }
};

}  // namespace

// QTest runs each private slot as a test and feeds it the rows of the slot with the same name plus
// _data. Q_OBJECT in a .cpp file needs the generated .moc included at the end.
class TestVouchers : public QObject {
    Q_OBJECT

private slots:
    void journalNumber_isHighestInUsePlusOne_data();
    void journalNumber_isHighestInUsePlusOne();
    void journalNumber_givenOutIsNotGivenAgain();
    void voucherNumber_isHighestInUsePlusOne();
    void twoUsersTakingNumbersAtOnceNeverGetTheSame();
    void numbersTakenInThreadsAreAllDifferent();

    void replaceDocument_writesLinesWithChartAttributesAndNumbers();
    void refusedVoucher_writesNothingAndKeepsEarlier_data();
    void refusedVoucher_writesNothingAndKeepsEarlier();
    void foreignLines_areWrittenInTlAtTheDocumentsRate_data();
    void foreignLines_areWrittenInTlAtTheDocumentsRate();
    void balance_comparedInWholeKurus_data();
    void balance_comparedInWholeKurus();
    void postThenCancel_restoresEveryLine();
    void writerJoinsTheCallersUnitOfWork();
    void journalDifference_data();
    void journalDifference();
};

void TestVouchers::journalNumber_isHighestInUsePlusOne_data()
{
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList{} << QStringLiteral("0000000001");
    // The missing 2 is not filled in: the result follows the highest number, not the first free
    // one.
    QTest::newRow("gap") << QStringList{QStringLiteral("0000000001"), QStringLiteral("0000000003")}
                         << QStringLiteral("0000000004");
    QTest::newRow("empty number") << QStringList{QStringLiteral("0000000001"), QString()}
                                  << QStringLiteral("0000000002");
    // The comparison is by value and the result is padded to ten digits again: 7 beats 0000000005
    // and gives 0000000008.
    QTest::newRow("typed short") << QStringList{QStringLiteral("0000000005"), QStringLiteral("7")}
                                 << QStringLiteral("0000000008");
    // As text "9" sorts above "10", and a text maximum would give 10 a second time. By value the
    // highest is 10, so 11 follows.
    QTest::newRow("renumbered plain") << QStringList{QStringLiteral("9"), QStringLiteral("10")}
                                      << QStringLiteral("0000000011");
    // Text that is not purely digits is passed over instead of failing the query or being read in
    // part; 12-3 must not count as 12, which would give 13.
    QTest::newRow("not numbers") << QStringList{QStringLiteral("0000000002"), QStringLiteral("ABC"),
                                                QStringLiteral("12-3"), QStringLiteral("  ")}
                                 << QStringLiteral("0000000003");
    // Ten digits is a minimum width, not a limit. This number does not fit in 32 bits either, so
    // the arithmetic has to be 64-bit.
    QTest::newRow("longer than ten") << QStringList{QStringLiteral("123456789012")} << QStringLiteral("123456789013");
}

void TestVouchers::journalNumber_isHighestInUsePlusOne()
{
    QFETCH(QStringList, numbers);
    QFETCH(QString, expected);
    Books b;
    for (const QString& n : numbers) b.addLine({.yevmiyeno = n, .hesapkodu = QStringLiteral("120.01.001")});
    // Another company's higher numbers do not count.
    b.addLine({.yevmiyeno = QStringLiteral("0000000099"), .company = kOtherCompany});
    QCOMPARE(VoucherNumbers(b.db, b.tr, kCompany).nextJournalNumber(), expected);
}

// Covers the difference between the two calls: giveJournalNumber records the number as used even
// when no line carries it, while nextJournalNumber only works it out.
void TestVouchers::journalNumber_givenOutIsNotGivenAgain()
{
    Books b;
    VoucherNumbers numbers(b.db, b.tr, kCompany);
    QCOMPARE(numbers.giveJournalNumber(), QStringLiteral("0000000001"));
    b.tr.commitWrites();
    // No line carries it yet, and still the next user gets the one after it,
    // a document's voucher too.
    QCOMPARE(VoucherNumbers(b.db, b.tr, kCompany).giveJournalNumber(), QStringLiteral("0000000002"));
    b.tr.commitWrites();
    // Asked twice with the same answer, because nextJournalNumber leaves no record of what it
    // returned.
    QCOMPARE(numbers.nextJournalNumber(), QStringLiteral("0000000003"));
    QCOMPARE(numbers.nextJournalNumber(), QStringLiteral("0000000003"));
    // A line in the ledger can overtake the recorded number: the last one given was 2, the line
    // holds 9, so 10 is next.
    b.addLine({.yevmiyeno = QStringLiteral("0000000009")});
    QCOMPARE(numbers.giveJournalNumber(), QStringLiteral("0000000010"));
    // A number given in a unit of work that is given up is given again.
    b.tr.rollbackWrites();
    // The rollback takes back the record of 10, but the answer also needs the line with 9 to
    // outlive it; were that line gone, counting would go on from 2 and give 3.
    QCOMPARE(numbers.giveJournalNumber(), QStringLiteral("0000000010"));
}

void TestVouchers::voucherNumber_isHighestInUsePlusOne()
{
    Books b;
    QCOMPARE(VoucherNumbers(b.db, b.tr, kCompany).nextVoucherNumber(), qint64(1));
    // fisno is text too, so the highest must be found by value: 12 beats 3 and the padded 11, X9
    // is skipped, and the result is a plain 13 without padding.
    for (const char* f : {"3", "12", "0000000011", "X9"}) b.addLine({.fisno = QString::fromLatin1(f)});
    b.addLine({.fisno = QStringLiteral("500"), .company = kOtherCompany});
    QCOMPARE(VoucherNumbers(b.db, b.tr, kCompany).nextVoucherNumber(), qint64(13));
}

void TestVouchers::twoUsersTakingNumbersAtOnceNeverGetTheSame()
{
    Books b;
    b.addLine({.yevmiyeno = QStringLiteral("0000000004"), .hesapkodu = QStringLiteral("120.01.001"), .fisno = "4"});
    // A second connection with its own transaction plays the other user. Both run in this one
    // thread, so the first cannot let go of the lock while the second waits; the second call must
    // give up with an error, or the test would hang.
    auto second = b.t.connectAgain();
    Transaction& tr2 = second->defaultTransaction();
    tr2.ensureActive();

    // The first user takes a number and is still writing his voucher.
    UnitOfWork first(b.tr);
    VoucherNumbers mine(b.db, b.tr, kCompany);
    // Asking for the next number already takes the lock, and the open unit of work keeps it until
    // the commit below.
    QCOMPARE(mine.nextJournalNumber(), QStringLiteral("0000000005"));

    // Meanwhile the second user cannot take one: he would get the same.
    VoucherNumbers theirs(*second, tr2, kCompany, 200);
    try {
        (void)theirs.nextJournalNumber();
        QFAIL("the second user got a number while the first held the lock");
    } catch (const VoucherError& e) {
        QVERIFY(e.message().contains(QStringLiteral("başka bir kullanıcı")));
    }
    // Ends the second user's failed attempt, so his next request starts in a fresh transaction.
    tr2.rollbackWrites();

    // He writes his line in his unit of work and commits.
    Query::exec(b.db, b.tr,
                QStringLiteral("insert into gmuhasebe1 (kayitno, sirketkodu, yevmiyeno, fisno) values "
                               "(gen_id(AUTOINCGMUHASEBE1, 1), :s, '0000000005', '5')"),
                {{QStringLiteral("s"), kCompany}});
    // The commit releases the lock and makes the line with 5 visible to the other connection. Both
    // numbers then move on to 6, since that line carries 5 as journal number and as voucher
    // number.
    first.commit();
    QCOMPARE(theirs.nextJournalNumber(), QStringLiteral("0000000006"));
    QCOMPARE(theirs.nextVoucherNumber(), qint64(6));
    tr2.commitWrites();
}

void TestVouchers::numbersTakenInThreadsAreAllDifferent()
{
    Books b;
    const QString path = b.t.path();
    constexpr int kPerThread = 8;
    std::atomic<int> failures{0};
    QStringList errors;
    std::mutex errorLock;
    // Everything captured by reference must outlive the threads, so both are joined before any
    // check that could leave the function; destroying a thread that is still joinable ends the
    // program.
    const auto work = [&](int user) {
        try {
            // Each thread attaches for itself, so the two compete through the database as separate
            // users would, not through a shared connection.
            Database db;
            db.attach(path, TestDatabase::params());
            Transaction& tr = db.defaultTransaction();
            tr.ensureActive();
            VoucherWriter w(db, tr, VoucherContext{QStringLiteral("u%1").arg(user), kToday, 30000});
            for (int i = 0; i < kPerThread; ++i) {
                VoucherDraft d;
                d.lines = {line(QStringLiteral("120.01.001"), 10, 0), line(QStringLiteral("600.01.001"), 0, 10)};
                // User 1 gets keys 100 to 107 and user 2 gets 200 to 207. With overlapping keys
                // one user's call would replace the other's voucher and the totals would fall
                // short.
                w.replaceDocument({kCompany, source::kCash, user * 100 + i}, d);
            }
            db.detach();
        } catch (const std::exception& e) {
            // An exception that leaves a thread's function terminates the process, so it is caught
            // here and its text is kept for the main thread to report.
            ++failures;
            const std::lock_guard<std::mutex> guard(errorLock);
            errors << QString::fromUtf8(e.what());
        }
    };
    std::thread one(work, 1), two(work, 2);
    one.join();
    two.join();
    // Both threads have been joined, so the error list can be read without the mutex.
    QVERIFY2(failures.load() == 0, qPrintable(errors.join(QLatin1Char('\n'))));
    // Ends this connection's current transaction before it reads what the other two have
    // committed.
    b.tr.commitWrites();
    // 2 users times 8 vouchers gives 16 journal numbers, one per voucher; with two lines each that
    // is 32 rows, and each row has its own voucher number.
    QCOMPARE(b.rows(QStringLiteral("select count(distinct yevmiyeno), count(distinct fisno), count(*) from "
                                   "gmuhasebe1"),
                    {}, CellText::Plain),
             QStringList{QStringLiteral("16|32|32")});
    // Together with the distinct counts this shows there are no gaps: 16 different numbers with 16
    // as the highest must be 1 to 16, and likewise 1 to 32. fisno is cast because as text 9 would
    // beat 32; the journal numbers are padded and sort correctly as they are.
    QCOMPARE(b.rows(QStringLiteral("select max(yevmiyeno), max(cast(fisno as integer)) from gmuhasebe1"), {},
                    CellText::Plain),
             QStringList{QStringLiteral("0000000016|32")});
}

void TestVouchers::replaceDocument_writesLinesWithChartAttributesAndNumbers()
{
    Books b;
    // Sets the starting point: journal number 2 and voucher number 40 are the highest in use.
    b.addLine({.yevmiyeno = QStringLiteral("0000000002"), .hesapkodu = QStringLiteral("120.01.001"), .fisno = "40"});
    VoucherDraft d;
    VoucherLine first = line(QStringLiteral("120.01.001"), 118, 0, 1);
    // Amounts are rounded to the kuruş before they are written: 100.004 becomes 100.00 and 17.996
    // becomes 18.00, which together match the debit of 118.
    VoucherLine second = line(QStringLiteral("600.01.001"), 0, 100.004, 2);
    // A line's voucher number is the highest in use plus its step. Without a step the line's
    // position counts, so the first gets 40 + 1 = 41, while two lines with step 3 share 43.
    second.fisnoStep = 3;
    VoucherLine third = line(QStringLiteral("391.01.001"), 0, 17.996, 3);
    third.fisnoStep = 3;
    d.lines = {first, second, third};
    const PostedVoucher p = b.writer.replaceDocument(invoiceLink(), d);
    QCOMPARE(p.yevmiyeno, QStringLiteral("0000000003"));
    QCOMPARE(p.fisno, (QList<QString>{QStringLiteral("41"), QStringLiteral("43"), QStringLiteral("43")}));
    const QStringList t = b.table();
    // The line added at the start plus the three just written; mid(1) below leaves the first one
    // out.
    QCOMPARE(t.size(), 4);
    // The first row of a doubled code is taken; OZELKOD2 is not copied.
    QCOMPARE(t.mid(1),
             (QStringList{
                 "0000000003|41|2026-03-14|MAHSUP|120.01.001|ALICILAR|120|G1|T1|Ö1-120|<null>|14.03.2026 F-7 "
                 "120.01.001|118.00|0.00|FATURA|7.00|F-7|1.00|ayse|2026-03-14|H|H|01",
                 "0000000003|43|2026-03-14|MAHSUP|600.01.001|YURT İÇİ SATIŞLAR|600|G6|T6|Ö1-600|<null>|14.03.2026 "
                 "F-7 600.01.001|0.00|100.00|FATURA|7.00|F-7|2.00|ayse|2026-03-14|H|H|01",
                 "0000000003|43|2026-03-14|MAHSUP|391.01.001|HESAPLANAN KDV|391|G3|T3|Ö1-391|<null>|14.03.2026 F-7 "
                 "391.01.001|0.00|18.00|FATURA|7.00|F-7|3.00|ayse|2026-03-14|H|H|01",
             }));
    // Written again, the document's lines are replaced under a journal number of its own choosing.
    d.yevmiyeno = QStringLiteral("0000000003");
    d.lines = {line(QStringLiteral("120.01.001"), 5, 0), line(QStringLiteral("600.01.001"), 0, 5)};
    b.writer.replaceDocument(invoiceLink(), d);
    // Voucher numbers start at 41 again, so the document's old lines must be gone before the
    // highest number is looked up. With 43 still in the table the new lines would begin at 44.
    QCOMPARE(b.rows(QStringLiteral("select yevmiyeno, fisno, borc, alacak from gmuhasebe1 where evrakkayitno = 7 "
                                   "order by kayitno")),
             (QStringList{"0000000003|41|5.00|0.00", "0000000003|42|0.00|5.00"}));
}

void TestVouchers::refusedVoucher_writesNothingAndKeepsEarlier_data()
{
    QTest::addColumn<VoucherLink>("link");
    QTest::addColumn<QList<VoucherLine>>("lines");
    QTest::addColumn<QStringList>("problems");
    const VoucherLine debit = line(QStringLiteral("120.01.001"), 100, 0);
    const VoucherLine credit = line(QStringLiteral("600.01.001"), 0, 100);
    // The difference is debit minus credit, 100 - 60 = 40,00, with a decimal comma in the message.
    QTest::newRow("unbalanced") << invoiceLink() << QList<VoucherLine>{debit, line("600.01.001", 0, 60)}
                                << QStringList{"Yevmiye Fişinin Alt Toplamları Tutmuyor. Kontrol Ediniz. Fark: 40,00"};
    // The amounts balance, so the codes are the only problem, and both are named in a single
    // message.
    QTest::newRow("missing accounts") << invoiceLink()
                                      << QList<VoucherLine>{debit, line("602.99", 0, 50), line("603.99", 0, 50)}
                                      << QStringList{"Hesap Planında Bulunamayan Muhasebe Kodları: 602.99, 603.99"};
    // Several faults in one draft show that checking goes on after the first: line problems come
    // first, numbered from 1, then the balance. One debit of 100 against two credits of 100 gives
    // -100,00.
    VoucherLine noCode = credit;
    noCode.hesapkodu.clear();
    VoucherLine noDate = credit;
    noDate.fistarihi = {};
    noDate.fisturu = QStringLiteral("XX");
    QTest::newRow("line checks") << invoiceLink() << QList<VoucherLine>{debit, noCode, noDate}
                                 << QStringList{"Satır 2: Hesap Kodu Boş Olamaz", "Satır 3: Fiş Tarihi Boş Olamaz",
                                                "Satır 3: Fiş Türü Tanınmıyor: XX",
                                                "Yevmiye Fişinin Alt Toplamları Tutmuyor. Kontrol Ediniz. Fark: "
                                                "-100,00"};
    // The lines are in order here; only the link is refused, once for its kind and once for the
    // absent key.
    QTest::newRow("link") << VoucherLink{kCompany, QStringLiteral("GM"), std::nullopt}
                          << QList<VoucherLine>{debit, credit}
                          << QStringList{"Evrak Türü Tanınmıyor: GM", "Evrak Kayıt No Boş Olamaz"};
    // An empty draft gives this one message, although its totals of zero and zero would balance.
    QTest::newRow("no lines") << invoiceLink() << QList<VoucherLine>{} << QStringList{"Muhasebe Fişinde Satır Yok"};
    // The ledger is in TL: a foreign line without its rate is never posted at 1.
    const QString usd = QStringLiteral("USD");
    // The expected text comes from the same function that words the message for the day, so this
    // test does not fix the wording.
    const QString noRate = shell::DayRate::missing(usd, kToday);
    // A rate of 1 on a USD line counts as no rate, just like nullopt, and each line is reported
    // separately. The next row does the same with a rate of 0 on one side only.
    QTest::newRow("foreign lines without a rate")
        << invoiceLink() << QList<VoucherLine>{foreign(debit, usd, std::nullopt), foreign(credit, usd, 1.0)}
        << QStringList{"Satır 1: " + noRate, "Satır 2: " + noRate};
    QTest::newRow("one side foreign without a rate")
        << invoiceLink() << QList<VoucherLine>{debit, foreign(credit, QStringLiteral("EURO"), 0.0)}
        << QStringList{"Satır 2: " + shell::DayRate::missing(QStringLiteral("EURO"), kToday)};
}

void TestVouchers::refusedVoucher_writesNothingAndKeepsEarlier()
{
    QFETCH(VoucherLink, link);
    QFETCH(QList<VoucherLine>, lines);
    QFETCH(QStringList, problems);
    Books b;
    VoucherDraft earlier;
    earlier.lines = {line(QStringLiteral("120.01.001"), 3, 0), line(QStringLiteral("600.01.001"), 0, 3)};
    // The same document is posted first, because replacing means removing its old lines: a check
    // made after that removal would lose them, and the comparison at the end would show it.
    b.writer.replaceDocument(invoiceLink(), earlier);
    const QStringList before = b.table();
    try {
        b.writer.replaceDocument(link, {QString(), lines});
        QFAIL("the voucher was written");
    } catch (const VoucherError& e) {
        // The whole list is compared, so an extra message, a missing one or a different order
        // fails the test.
        QCOMPARE(e.problems(), problems);
    }
    QCOMPARE(b.table(), before);
}

// A 100 USD receipt worth 4.250 TL once wrote voucher lines of 100,00: the
// trial balance then showed 100 for 4.250 TL.
void TestVouchers::foreignLines_areWrittenInTlAtTheDocumentsRate_data()
{
    QTest::addColumn<QList<VoucherLine>>("lines");
    QTest::addColumn<QStringList>("written");  // hesapkodu|borc|alacak
    const QString usd = QStringLiteral("USD");
    QTest::newRow("100 USD at 42,50") << QList<VoucherLine>{foreign(line("120.01.001", 100, 0), usd, 42.5),
                                                            foreign(line("600.01.001", 0, 100), usd, 42.5)}
                                      << QStringList{"120.01.001|4250.00|0.00", "600.01.001|0.00|4250.00"};
    // 100.37 × 42.5 = 4265.725, which lands on half a kuruş and goes up to 4265.73.
    QTest::newRow("cents: 100,37 USD at 42,50 rounds to the kuruş")
        << QList<VoucherLine>{foreign(line("120.01.001", 100.37, 0), usd, 42.5),
                              foreign(line("600.01.001", 0, 100.37), usd, 42.5)}
        << QStringList{"120.01.001|4265.73|0.00", "600.01.001|0.00|4265.73"};
    // The parts are rounded one by one: the kuruş the conversion rounds
    // away go to the largest line, and the voucher still balances.
    QTest::newRow("EURO split whose parts round apart")
        << QList<VoucherLine>{foreign(line("120.01.001", 10, 0), QStringLiteral("EURO"), 1.5),
                              foreign(line("600.01.001", 0, 3.33), QStringLiteral("EURO"), 1.5),
                              foreign(line("391.01.001", 0, 3.33), QStringLiteral("EURO"), 1.5),
                              foreign(line("600.01.001", 0, 3.34), QStringLiteral("EURO"), 1.5)}
        << QStringList{"120.01.001|15.01|0.00", "600.01.001|0.00|5.00", "391.01.001|0.00|5.00", "600.01.001|0.00|5.01"};
    // A line marked TL ignores its rate: 100 stays 100.00 and does not become 4250.00.
    QTest::newRow("TL lines stand as they are")
        << QList<VoucherLine>{line("120.01.001", 100, 0), foreign(line("600.01.001", 0, 100), "TL", 42.5)}
        << QStringList{"120.01.001|100.00|0.00", "600.01.001|0.00|100.00"};
}

// The description is checked on the first written row only, and only when the first line is
// foreign; the TL case has no rate there to read.
void TestVouchers::foreignLines_areWrittenInTlAtTheDocumentsRate()
{
    QFETCH(QList<VoucherLine>, lines);
    QFETCH(QStringList, written);
    Books b;
    b.writer.replaceDocument(invoiceLink(), {QString(), lines});
    QCOMPARE(b.rows(QStringLiteral("select hesapkodu, borc, alacak from gmuhasebe1 where evrakkayitno = 7 "
                                   "order by kayitno")),
             written);
    // In the EURO split the debit is 10 × 1.5 = 15.00, while the credits 4.995, 4.995 and 5.01
    // round to 5.00, 5.00 and 5.01, or 15.01 in all. The debit, as the largest line, takes the
    // missing kuruş and the sum is 0.00 again.
    QCOMPARE(b.rows(QStringLiteral("select sum(borc) - sum(alacak) from gmuhasebe1 where evrakkayitno = 7")),
             QStringList{QStringLiteral("0.00")});
    // The foreign amount stays beside the TL figures, in the description.
    if (!isTlLine(lines.first()))
        QVERIFY2(b.rows(QStringLiteral("select aciklama from gmuhasebe1 where evrakkayitno = 7 order by kayitno"))
                     .first()
                     .endsWith(QStringLiteral(" %1)").arg(
                         displayformat::formatNumber(*lines.first().kur, QStringLiteral("0.0000")))),
                 "the rate beside the amount");
}

void TestVouchers::balance_comparedInWholeKurus_data()
{
    QTest::addColumn<QList<double>>("debits");
    QTest::addColumn<QList<double>>("credits");
    QTest::addColumn<bool>("balanced");
    // As doubles 0.10 + 0.20 is slightly more than 0.30; in kuruş it is 10 + 20 = 30, which is
    // equal.
    QTest::newRow("0.10 + 0.20 against 0.30") << QList<double>{0.10, 0.20} << QList<double>{0.30} << true;
    // Each amount is rounded before adding, as it will be stored: 33 + 33 + 33 = 99 kuruş against
    // 100. Adding first and rounding afterwards would wrongly call this balanced.
    QTest::newRow("thirds each rounded") << QList<double>{1.0 / 3, 1.0 / 3, 1.0 / 3} << QList<double>{1.0} << false;
    QTest::newRow("one kuruş off") << QList<double>{100.01} << QList<double>{100.0} << false;
    QTest::newRow("half kuruş rounds up") << QList<double>{0.005} << QList<double>{0.01} << true;
}

void TestVouchers::balance_comparedInWholeKurus()
{
    QFETCH(QList<double>, debits);
    QFETCH(QList<double>, credits);
    QFETCH(bool, balanced);
    VoucherDraft d;
    for (double v : debits) d.lines << line(QStringLiteral("120.01.001"), v, 0);
    for (double v : credits) d.lines << line(QStringLiteral("600.01.001"), 0, v);
    // problems is static and gets no connection, so this check needs no Books and cannot look at
    // the chart of accounts.
    const QStringList problems = VoucherWriter::problems(invoiceLink(), d);
    QCOMPARE(problems.isEmpty(), balanced);
}

void TestVouchers::postThenCancel_restoresEveryLine()
{
    Books b;
    // A line that belongs to no document, to show that cancelling leaves such lines alone too.
    b.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("120.01.001"), .borc = 9});
    VoucherDraft other;
    other.lines = {line(QStringLiteral("120.01.001"), 4, 0), line(QStringLiteral("600.01.001"), 0, 4)};
    // Lines are found by kind and key together; matching on key 7 alone would delete this voucher
    // when the invoice is cancelled.
    b.writer.replaceDocument({kCompany, source::kCash, 7}, other);  // same key, another kind
    const QStringList before = b.table();

    VoucherDraft d;
    d.lines = {line(QStringLiteral("120.01.001"), 50, 0), line(QStringLiteral("600.01.001"), 0, 50)};
    b.writer.replaceDocument(invoiceLink(), d);
    QCOMPARE(b.writer.documentLines(invoiceLink()).size(), 2);
    // The return value is the number of lines removed, here the two of the invoice.
    QCOMPARE(b.writer.removeDocument(invoiceLink()), qint64(2));
    QCOMPARE(b.table(), before);
    QVERIFY(b.writer.documentLines(invoiceLink()).isEmpty());
}

// The writer must not commit on its own when the caller has a unit of work open: a document and
// its voucher are kept or dropped together.
void TestVouchers::writerJoinsTheCallersUnitOfWork()
{
    Books b;
    VoucherDraft d;
    d.lines = {line(QStringLiteral("120.01.001"), 50, 0), line(QStringLiteral("600.01.001"), 0, 50)};
    const qint64 lockValue = 0;
    {
        UnitOfWork unit(b.tr);
        b.writer.replaceDocument(invoiceLink(), d);
        // The count runs in the same transaction, so it sees the two lines before any commit.
        // Leaving the block without commit then rolls them back.
        QCOMPARE(b.count(), qint64(2));
        // The document's save fails after its voucher: nothing stays.
    }
    QCOMPARE(b.count(), qint64(0));
    // What the writer changed in the lock table has to go back as well, so no row may be left with
    // a kilitsayisi above 0.
    QCOMPARE(b.rows(QStringLiteral("select count(*) from gmnumarakilidi where kilitsayisi > :v"),
                    {{QStringLiteral("v"), lockValue}}, CellText::Plain),
             QStringList{QStringLiteral("0")});
    {
        UnitOfWork unit(b.tr);
        b.writer.replaceDocument(invoiceLink(), d);
        unit.commit();
    }
    // A rollback after the commit would remove lines that were only visible inside the
    // transaction; finding both afterwards shows they were really committed.
    b.tr.rollbackWrites();
    QCOMPARE(b.count(), qint64(2));
}

void TestVouchers::journalDifference_data()
{
    QTest::addColumn<QList<double>>("debits");
    QTest::addColumn<QList<double>>("credits");
    // The difference is in whole kuruş, debit minus credit, so 100 against 60 is 4000 and the
    // reverse is -4000.
    QTest::addColumn<qint64>("difference");
    QTest::addColumn<QString>("message");
    QTest::newRow("100 against 60") << QList<double>{100} << QList<double>{60} << qint64(4000)
                                    << QStringLiteral(
                                           "J1 Nolu Yevmiye Fişinin Alt Toplamları Tutmuyor. Kontrol "
                                           "Ediniz. Fark: 40,00");
    QTest::newRow("60 against 100") << QList<double>{60} << QList<double>{100} << qint64(-4000)
                                    << QStringLiteral(
                                           "J1 Nolu Yevmiye Fişinin Alt Toplamları Tutmuyor. Kontrol "
                                           "Ediniz. Fark: -40,00");
    QTest::newRow("100.50 against 100.25") << QList<double>{100.50} << QList<double>{100.25} << qint64(25)
                                           << QStringLiteral(
                                                  "J1 Nolu Yevmiye Fişinin Alt Toplamları Tutmuyor. "
                                                  "Kontrol Ediniz. Fark: 0,25");
    // The difference reads as money, thousands grouped.
    QTest::newRow("1000 against 0") << QList<double>{1000} << QList<double>{0} << qint64(100000)
                                    << QStringLiteral(
                                           "J1 Nolu Yevmiye Fişinin Alt Toplamları Tutmuyor. Kontrol "
                                           "Ediniz. Fark: 1.000,00");
    QTest::newRow("0.10 + 0.20 against 0.30")
        << QList<double>{0.10, 0.20} << QList<double>{0.30} << qint64(0) << QString();
}

void TestVouchers::journalDifference()
{
    QFETCH(QList<double>, debits);
    QFETCH(QList<double>, credits);
    QFETCH(qint64, difference);
    QFETCH(QString, message);
    Books b;
    // The lines go in through the fixture because the writer would refuse a voucher that does not
    // balance.
    for (double v : debits) b.addLine({.yevmiyeno = QStringLiteral("J1"), .borc = v});
    for (double v : credits) b.addLine({.yevmiyeno = QStringLiteral("J1"), .alacak = v});
    // Another company uses the same journal number; counting its debit of 1000 would add 100000
    // kuruş to each result.
    b.addLine({.yevmiyeno = QStringLiteral("J1"), .borc = 1000, .company = kOtherCompany});
    QCOMPARE(b.writer.journalDifference(kCompany, QStringLiteral("J1")), difference);
    // The balanced row has no message to compare, so its column is left empty and skipped.
    if (difference != 0) QCOMPARE(VoucherWriter::unbalancedMessage(QStringLiteral("J1"), difference), message);
    // No line carries J2. An SQL sum over no rows is null, and the result must still come back as
    // 0.
    QCOMPARE(b.writer.journalDifference(kCompany, QStringLiteral("J2")), qint64(0));
}

}  // namespace tst_vouchers

NORELSA_TEST_GUILESS_MAIN(tst_vouchers, TestVouchers)

#include "tst_vouchers.moc"
