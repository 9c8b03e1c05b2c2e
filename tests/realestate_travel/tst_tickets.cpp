// The tickets and the counter's quick lines without a window: the price
// rule, a new ticket's number, the save's checks, the day's totals and the
// day's transfer into the cash book.

#include "counterticketsale.h"
#include "dberror.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "ticketbook.h"
#include "transaction.h"

#include <QtTest>

namespace tst_tickets {

using namespace nor;
using namespace nor::realestate;
using columns::RecordValues;
using shell::RecordOutcome;

// Checks the ticket and counter rules straight against a test database, with no window in between.
// The price rule and the ticket number are pure calculations run over data tables. The other tests
// build a Counter, save tickets or counter lines through the rule classes, and read the outcome
// back from the returned RecordOutcome or from the tables. The transfer tests follow one path:
// saved lines are summed by totals(), one kind is handed to transfer(), and the rows in kasa are
// compared as text. Each test that needs a database makes its own Counter, so rows do not carry
// over between tests.
class TestTickets : public QObject {
    Q_OBJECT
private slots:
    void priceRule_data();
    void priceRule();
    void ticketNumber_data();
    void ticketNumber();
    void aTicketNumberIsRefusedTwice();
    void aCounterLineTakesItsStockInItsCurrency_data();
    void aCounterLineTakesItsStockInItsCurrency();
    void theDaysTransferWritesOneCashRowPerCurrencyAndReplacesItself();
    void theTransferAsksForItsKindAndSaysWhenThereIsNothing();
    void aFailedTransferLeavesTheCashBookAsItWas();
};

namespace {

const QString& kCompany = test::kTestCompany;
// A fixed day rather than today, so the expected texts can be written out: 270305 in a ticket
// number, 05.03.2027 in a message.
const QDate kDay(2027, 3, 5);

/// A fresh database and the ticket rules of user "ali".
struct Counter {
    // The members initialise in the order they are declared: db is taken from t and tr from db.
    // Moving t below them would bind the references to an object that is not built yet.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext ctx = test::login(QStringLiteral("ali"));

    // The company's only box, which takes the day's transfer.
    Counter() { test::addCashBox(db); }

    // Returns a new rule object at each call. What one call must pass on to the next therefore
    // goes through the database, as when lines are saved by one CounterTicketSale and summed by
    // another.
    TicketBook tickets() { return TicketBook(db, ctx, shell::Rights::full()); }
    CounterTicketSale counter() { return CounterTicketSale(db, ctx, shell::Rights::full()); }

    /// A saved counter line of the day.
    void line(const QString& kind, const QString& number, double tl, double usd, const QDate& day = kDay)
    {
        CounterTicketSale c = counter();
        // The key comes from the ticket book although the row is a counter line. The kind and the
        // day are set here, and they later decide which total the line falls into.
        RecordValues r = c.newLine(tickets().nextKey(), kind, day);
        r.set(QStringLiteral("BILETNO"), number);
        r.set(QStringLiteral("TLTUTAR"), tl);
        r.set(QStringLiteral("USDTUTAR"), usd);
        // The flag true marks a record that is not stored yet. An already stored ticket is saved
        // with false, as in aTicketNumberIsRefusedTwice.
        const RecordOutcome saved = c.save(r, true);
        QVERIFY2(saved.done(), qPrintable(saved.message));
    }
    /// The day's USD rate, 42,50, in the rate table: the transfer values its USD row at it.
    void usdRate()
    {
        test::insertRow(db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("SATISTUTARI"), 42.5},
                         {QStringLiteral("TARIH"), QDateTime(kDay, QTime(0, 0))}});
    }
    QStringList cash()
    {
        // Ordering by kayitno puts the rows in the order of their keys, so the tests can address
        // them by index. Each row becomes one text with its cells joined by "|", empty cells shown
        // as <null> and the date without its time.
        return test::rowTexts(db, tr,
                              QStringLiteral("select parabirimi, carikod, cariunvan, islemturu, tutar, tltutari, "
                                             "usdkuru, eurokuru, gelir, gider, aciklama, islemtarihi, evrakturu from "
                                             "kasa order by kayitno"),
                              {}, test::CellText::Days);
    }
};

// Builds a record from a table row's values. The order in which a hash is walked is arbitrary,
// which does no harm here because each field is set once.
RecordValues values(const QVariantHash& given)
{
    RecordValues r;
    for (auto it = given.cbegin(); it != given.cend(); ++it) r.set(it.key(), it.value());
    return r;
}

}  // namespace

// The expected columns follow one rule. The total is price times passengers, the VAT is its
// percentage of that, and the grand total adds the taxes and takes off the discount. The agency
// amount repeats the same sum with ACENTEFIYATI in place of FIYAT. Fields left out of a row count
// as zero.
void TestTickets::priceRule_data()
{
    QTest::addColumn<QVariantHash>("given");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("grandTotal");
    QTest::addColumn<double>("agency");
    // 100 x 2 = 200, VAT 36, and 200 + 36 + 10 - 5 = 241. For the agency 80 x 2 = 160, VAT 28.80,
    // and 160 + 28.80 + 10 - 5 = 193.80.
    QTest::newRow("two passengers") << QVariantHash{{"FIYAT", 100.0},   {"TOPLAMYOLCU", 2.0},   {"KDVORANI", 18.0},
                                                    {"VERGILER", 10.0}, {"INDIRIMTUTARI", 5.0}, {"ACENTEFIYATI", 80.0}}
                                    << 200.0 << 36.0 << 241.0 << 193.8;
    // Without an agency price the agency amount is still not zero: the taxes of 4 remain in it.
    QTest::newRow("no VAT") << QVariantHash{{"FIYAT", 50.0}, {"TOPLAMYOLCU", 3.0}, {"VERGILER", 4.0}} << 150.0 << 0.0
                            << 154.0 << 4.0;
    // The VAT was stored with fractions of a kuruş: 7,9992 under a printed 8,00.
    QTest::newRow("VAT and total to the kuruş")
        << QVariantHash{{"FIYAT", 33.33}, {"TOPLAMYOLCU", 3.0}, {"KDVORANI", 8.0}} << 99.99 << 8.0 << 107.99 << 0.0;
    // Nothing is held at zero: 10 - 30 gives a grand total of -20, and the agency side, with no
    // price of its own, gives -30.
    QTest::newRow("a discount beyond the rest")
        << QVariantHash{{"FIYAT", 10.0}, {"TOPLAMYOLCU", 1.0}, {"INDIRIMTUTARI", 30.0}} << 10.0 << 0.0 << -20.0
        << -30.0;
}

void TestTickets::priceRule()
{
    QFETCH(QVariantHash, given);
    QFETCH(double, total);
    QFETCH(double, vat);
    QFETCH(double, grandTotal);
    QFETCH(double, agency);
    RecordValues r = values(given);
    // price() writes its results into the same record it reads from, so the four amounts are read
    // back from r.
    TicketBook::price(r);
    QCOMPARE(r.number(QStringLiteral("TOPLAM")), total);
    QCOMPARE(r.number(QStringLiteral("KDVTUTARI")), vat);
    QCOMPARE(r.number(QStringLiteral("GENELTOPLAM")), grandTotal);
    // Compared by absolute difference, which also tolerates a tiny remainder where 0 is expected.
    // QCOMPARE on doubles is relative and leaves no such room around zero.
    QVERIFY(qAbs(r.number(QStringLiteral("ACENTETUTAR")) - agency) < 1e-9);
}

// The number is the day as yyMMdd, a dash and the key, as long as that stays within ten
// characters: 6 + 1 + 3 digits fills them. A key of 12345 would need twelve, so it stands alone
// without the day.
void TestTickets::ticketNumber_data()
{
    QTest::addColumn<qint64>("key");
    QTest::addColumn<QString>("number");
    QTest::newRow("key 9") << qint64(9) << "270305-9";
    QTest::newRow("three digits fit") << qint64(999) << "270305-999";
    QTest::newRow("a longer key alone") << qint64(12345) << "12345";
}

void TestTickets::ticketNumber()
{
    QFETCH(qint64, key);
    QFETCH(QString, number);
    QCOMPARE(TicketBook::ticketNumber(key, kDay), number);
    // The limit is checked apart from the expected text, so a row added later with too long a
    // number is caught even if its expected text agrees with the code.
    QVERIFY(number.size() <= 10);
}

// The same record is tried with one obstacle at a time: first a number already in use, then a free
// number without a customer. Only the first ticket may end up in biletsatis.
void TestTickets::aTicketNumberIsRefusedTwice()
{
    Counter c;
    TicketBook book = c.tickets();
    RecordValues first = book.newTicket(book.nextKey(), QDateTime(kDay, QTime(10, 0)));
    first.set(QStringLiteral("CARIKOD"), QStringLiteral("M1"));
    first.set(QStringLiteral("BILETURU"), QStringLiteral("UCAK"));
    QVERIFY(book.save(first, true).done());
    RecordValues second = book.newTicket(book.nextKey(), QDateTime(kDay, QTime(10, 0)));
    second.set(QStringLiteral("CARIKOD"), QStringLiteral("M1"));
    second.set(QStringLiteral("BILETURU"), QStringLiteral("UCAK"));
    // newTicket() has already given the second ticket a number of its own; copying the first one's
    // over it creates the duplicate.
    second.set(QStringLiteral("BILETNO"), first.text(QStringLiteral("BILETNO")));
    const RecordOutcome refused = book.save(second, true);
    QCOMPARE(refused.message, QStringLiteral("Bu Bilet no ile Kayıtlı Bilet Var"));
    // The refusal names the field as well as the reason, so a caller can tell which box the
    // message belongs to.
    QCOMPARE(refused.field, QStringLiteral("BILETNO"));
    // Saved again under its own number, the first ticket is no duplicate of itself.
    QVERIFY(book.save(first, false).done());
    // The number is made free in the same step, so that the missing customer is the only reason
    // left for a refusal.
    second.set(QStringLiteral("CARIKOD"), QVariant());
    second.set(QStringLiteral("BILETNO"), QStringLiteral("X-1"));
    QCOMPARE(book.save(second, true).message, QStringLiteral("Müşteri Boş Olamaz"));
    // Counts the stored rows: neither refused save left one behind, and saving the first ticket
    // again did not add a second copy.
    QCOMPARE(Query::scalar(c.db, c.tr, QStringLiteral("select count(*) from biletsatis")).toInt(), 1);
}

// The kind picks the price and the currency picks the column. An expense takes the purchase price,
// 3 x 80 = 240, and an income the sale price, 3 x 100 = 300. The VAT rate of 18 in the stock card
// is not added to either.
void TestTickets::aCounterLineTakesItsStockInItsCurrency_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("amount");
    QTest::newRow("an expense in TL at the purchase price") << "GİDER"
                                                            << "TL"
                                                            << "TLTUTAR" << 240.0;
    QTest::newRow("an income in USD at the sale price") << "GELİR"
                                                        << "USD"
                                                        << "USDTUTAR" << 300.0;
    // An empty column name matches none of the checked fields, so this row expects all three to
    // stay at zero.
    QTest::newRow("pounds: the user types the amount") << "GELİR"
                                                       << "POUND"
                                                       << "" << 0.0;
}

void TestTickets::aCounterLineTakesItsStockInItsCurrency()
{
    QFETCH(QString, kind);
    QFETCH(QString, currency);
    QFETCH(QString, column);
    QFETCH(double, amount);
    Counter c;
    RecordValues line = c.counter().newLine(1, kind, kDay);
    // The passenger count has to be in the line before takeStock() runs, since the amount is
    // multiplied by it.
    line.set(QStringLiteral("TOPLAMYOLCU"), 3.0);
    // An amount typed by hand beforehand, to show below that taking a stock card leaves the euro
    // field alone.
    line.set(QStringLiteral("EUROTUTAR"), 7.0);
    CounterTicketSale::takeStock(line, {{"STOKNO", QStringLiteral("B-IST")},
                                        {"MALZEMEADI", QStringLiteral("İstanbul Otobüs")},
                                        {"SATISFIYATI1", 100.0},
                                        {"ALISFIYATI1", 80.0},
                                        {"KDV", 18.0},
                                        {"PARABIRIMI", currency}});
    QCOMPARE(line.text(QStringLiteral("BILETADI")), QStringLiteral("İstanbul Otobüs"));
    // Only the column of the stock's currency may hold the amount. Checking the other two for zero
    // catches an amount written into several currencies at once. The loop's c hides the Counter of
    // the same name.
    for (const char* c : {"TLTUTAR", "USDTUTAR", "POUNDTUTAR"})
        QCOMPARE(line.number(QString::fromLatin1(c)), QString::fromLatin1(c) == column ? amount : 0.0);
    QCOMPARE(line.number(QStringLiteral("EUROTUTAR")), 7.0);
    // The purchase price is kept on the line for an income as well, where the amount itself came
    // from the sale price.
    QCOMPARE(line.number(QStringLiteral("GELISFIYATI")), 80.0);
}

void TestTickets::theDaysTransferWritesOneCashRowPerCurrencyAndReplacesItself()
{
    Counter c;
    // The USD row is valued at the day's rate (it was once stored at 1: 20 USD as 20 TL).
    c.usdRate();
    c.line(CounterTicketSale::kIncome, QStringLiteral("A1"), 100.0, 0.0);
    c.line(CounterTicketSale::kIncome, QStringLiteral("A2"), 50.0, 0.0);
    c.line(CounterTicketSale::kIncome, QStringLiteral("A3"), 0.0, 20.0);
    // The number A1 is already used by an income line. The save still goes through, so the same
    // number may stand once under each kind.
    c.line(CounterTicketSale::kExpense, QStringLiteral("A1"), 30.0, 0.0);
    // Dated a day later: its 999 must show up in neither the totals nor the transfer of kDay.
    c.line(CounterTicketSale::kIncome, QStringLiteral("A4"), 999.0, 0.0, kDay.addDays(1));
    const QList<CounterDayTotals> totals = c.counter().totals(kDay);
    // One entry per kind, not per currency: the income entry holds 100 + 50 = 150 TL and 20 USD
    // side by side.
    QCOMPARE(totals.size(), 2);
    QCOMPARE(totals.at(0).kind, CounterTicketSale::kIncome);
    QCOMPARE(totals.at(0).tl, 150.0);
    QCOMPARE(totals.at(0).usd, 20.0);
    QCOMPARE(totals.at(1).kind, CounterTicketSale::kExpense);

    const RecordOutcome done = c.counter().transfer(totals.at(0), CounterTicketSale::kIncome, kDay, kDay);
    QVERIFY(done.done());
    QCOMPARE(done.message, QStringLiteral("05.03.2027 Tarihli Gelirler Kasaya Aktarıldı"));
    // The TL row is worth its own amount. The USD row keeps 20.00 in its own currency and 20 x
    // 42.50 = 850.00 in TL. Both carry the day's USD rate, and the euro rate is null because none
    // was entered.
    const QStringList rows{
        QStringLiteral("TL|TLALINAN|TL ALINAN|Gelir|150.00|150.00|42.50|<null>|150.00|0.00|05.03.2027 Tarihli TL "
                       "TAHSILATI|2027-03-05|KASA"),
        QStringLiteral("USD|USDALINAN|USD ALINAN|Gelir|20.00|850.00|42.50|<null>|20.00|0.00|05.03.2027 Tarihli USD "
                       "TAHSILATI|2027-03-05|KASA")};
    QCOMPARE(c.cash(), rows);
    // Pressed again after another line: the day's income rows, once, with the new sum.
    QVERIFY(c.counter().transfer(totals.at(0), CounterTicketSale::kIncome, kDay, kDay).done());
    // The same transfer twice gives the same two rows: the earlier ones are replaced, not added
    // to.
    QCOMPARE(c.cash(), rows);
    c.line(CounterTicketSale::kIncome, QStringLiteral("A5"), 25.0, 0.0);
    // totals.at(0) was read before A5 and still says 150, yet 175 is expected below. The passed
    // entry selects the kind; the sums are read afresh from the saved lines, 100 + 50 + 25.
    QVERIFY(c.counter().transfer(totals.at(0), CounterTicketSale::kIncome, kDay, kDay).done());
    QCOMPARE(c.cash().size(), 2);
    QVERIFY(c.cash().at(0).startsWith(QStringLiteral("TL|TLALINAN|TL ALINAN|Gelir|175.00|175.00")));
    // The expenses go beside them.
    QVERIFY(c.counter().transfer(totals.at(1), CounterTicketSale::kExpense, kDay, kDay).done());
    // Two income rows plus one for the expenses, which had TL only. Replacing a day's rows is
    // limited to the kind being transferred, or the income rows would have gone here.
    QCOMPARE(c.cash().size(), 3);
    QVERIFY(
        c.cash().at(2).startsWith(QStringLiteral("TL|TLCIKAN|TL VERİLEN|Gider|30.00|30.00|42.50|<null>|0.00|30.00")));
}

void TestTickets::theTransferAsksForItsKindAndSaysWhenThereIsNothing()
{
    Counter c;
    c.line(CounterTicketSale::kExpense, QStringLiteral("G1"), 10.0, 0.0);
    c.line(CounterTicketSale::kIncome, QStringLiteral("G2"), -10.0, 0.0);
    // The expense was entered first but comes second: the income entry leads the list whatever the
    // order of entry.
    const QList<CounterDayTotals> totals = c.counter().totals(kDay);
    QCOMPARE(totals.size(), 2);
    const CounterDayTotals expense = totals.at(1);
    // The chosen entry and the requested kind must agree. A wrong entry and no entry at all get
    // the same request to pick the right row first.
    QCOMPARE(c.counter().transfer(expense, CounterTicketSale::kIncome, kDay).message,
             QStringLiteral("Yandaki Tablodan Önce GELİR yazan satırı Secin.)"));
    QCOMPARE(c.counter().transfer(std::nullopt, CounterTicketSale::kExpense, kDay).message,
             QStringLiteral("Yandaki Tablodan Önce GİDER yazan satırı Secin.)"));
    // A day's income of -10 TL: no cash row, and the user is told.
    const RecordOutcome nothing = c.counter().transfer(totals.at(0), CounterTicketSale::kIncome, kDay);
    // An amount below zero is refused in the same way as a day with nothing to transfer; it is not
    // booked as a negative income.
    QCOMPARE(nothing.status, RecordOutcome::Status::Refused);
    QCOMPARE(nothing.message, QStringLiteral("05.03.2027 Tarihli Aktarılacak Tutar Yok"));
    QCOMPARE(c.cash(), QStringList{});
}

void TestTickets::aFailedTransferLeavesTheCashBookAsItWas()
{
    Counter c;
    c.usdRate();
    // One line with both currencies makes the transfer write two rows, TL first, which the trigger
    // below depends on.
    c.line(CounterTicketSale::kIncome, QStringLiteral("F1"), 100.0, 20.0);
    const CounterDayTotals income = c.counter().totals(kDay).at(0);
    QVERIFY(c.counter().transfer(income, CounterTicketSale::kIncome, kDay).done());
    const QStringList before = c.cash();
    // The second transfer fails at its USD row: the first transfer's rows stay, none of the second's.
    c.db.executeImmediate(c.tr, QStringLiteral("CREATE EXCEPTION NOR_TEST_HATA 'test failure'"));
    // Committed on its own because the trigger refers to the exception by name, so the exception
    // has to exist first.
    c.tr.commitWrites();
    // Fires for USD only, so the TL row of the second transfer has already gone in when the error
    // comes. A transfer that did not undo its earlier steps would leave a changed cash book
    // behind.
    c.db.executeImmediate(c.tr, QStringLiteral("CREATE TRIGGER NOR_TEST_TR FOR KASA BEFORE INSERT AS BEGIN IF "
                                               "(NEW.PARABIRIMI = 'USD') THEN EXCEPTION NOR_TEST_HATA; END"));
    c.tr.commitWrites();
    bool failed = false;
    try {
        // Both ways of reporting failure count: a refused outcome or a DbError. The test is about
        // the rows left behind, not about how the error travels.
        failed = !c.counter().transfer(income, CounterTicketSale::kIncome, kDay).done();
    } catch (const DbError&) {
        failed = true;
    }
    QVERIFY(failed);
    QCOMPARE(c.cash(), before);
}

}  // namespace tst_tickets

NORELSA_TEST_MAIN(tst_tickets, TestTickets)

#include "tst_tickets.moc"
