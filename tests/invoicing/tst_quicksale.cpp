// The quick-sale counter's rules over a real Firebird database: numbering,
// line entry, totals and tender, the posting by payment type as one unit
// of work, the change toggle, abandoning a sale and a posting that fails.

#include "database.h"
#include "dberror.h"
#include "decimal.h"
#include "invoicepostingerror.h"
#include "invoicevocabulary.h"
#include "invoicewindowstock.h"
#include "query.h"
#include "quicksale.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

namespace tst_quicksale {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

namespace {

const QString kCompany = QStringLiteral("01");
// The sale's context and the exchange rates from addRate share this fixed day, so a rate lookup
// gives the same result whenever the tests run.
const QDate kToday(2026, 3, 14);
const QString kCustomer = QStringLiteral("C1");

// Carries the code of the account row that the Counter constructor stores, so later postings find
// a matching card. The discount is the account's own share; lineDiscounts shows it being added to
// that of the stock.
AccountChoice customer(double discount = 0)
{
    AccountChoice c;
    c.CARIKOD = kCustomer;
    c.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
    c.ISKONTOORANI = discount;
    return c;
}

// One quick-sale counter over its own test database. The order of the members matters: db and tr
// refer into t, and sale is built from both, so t must be declared first and is destroyed last.
struct Counter {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QuickSale sale;

    // The sale object is built in the initialiser list, before the account and the cash box exist.
    // No sale is opened here; a test calls start() or newSale() once the rows it needs are stored.
    explicit Counter(const QStringList& changes = {})
        : sale(db, tr, InvoiceContext{kCompany, QStringLiteral("ali"), kToday}, parameters(changes))
    {
        // The account is kept in TL and begins with no balance, so the debit and credit a test
        // reads from the card afterwards come from its own postings.
        QVariantHash columns{{QStringLiteral("hesapparabirimi"), QStringLiteral("TL")}};
        columns.insert(test::noBalance());
        test::addAccount(db, {kCustomer, QStringLiteral("Müşteri A.Ş."), kCompany, columns});
        test::addCashBox(db);
    }

    /// The seeded parameters with some changed: "1=20" sets row 1 to "20".
    static QuickSaleParameters parameters(const QStringList& changes)
    {
        // Begins with the defaults, so a test names just the rows it changes and the others keep
        // their values.
        QuickSaleParameters p = QuickSaleParameters::defaults();
        for (const QString& c : changes) {
            // The first equals sign separates row and value, so a value may contain another one.
            // An entry needs the sign: without it indexOf gives -1, and the whole text would serve
            // as both row and value.
            const qsizetype eq = c.indexOf(QLatin1Char('='));
            p.set(c.left(eq).toInt(), c.mid(eq + 1));
        }
        return p;
    }

    // Stores a card of the test company with an opening stock of 10. The price is net of VAT: 10
    // at 18 % gives a line total of 11.80.
    void addStock(const QString& code, double price, double vat = 18, const QString& barcode = {},
                  const QString& currency = QStringLiteral("TL"), double discount = 0)
    {
        QVariantHash c = test::openingStock(10);
        c.insert(QStringLiteral("satisfiyati1"), price);
        c.insert(QStringLiteral("kdv"), vat);
        c.insert(QStringLiteral("parabirimi"), currency);
        c.insert(QStringLiteral("satisiskontoorani"), discount);
        // A card without a barcode gets NULL instead of an empty text, so such cards do not share
        // one empty barcode.
        c.insert(QStringLiteral("barkodkodu"), barcode.isEmpty() ? QVariant() : QVariant(barcode));
        test::addStock(db, {code, {}, kCompany, c});
    }

    // Buying and selling rate are the same, so the price a test expects does not depend on which
    // of the two is read.
    void addRate(const QString& currency, double rate)
    {
        test::insertRow(db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("TARIH"), QDateTime(kToday, QTime(9, 0))},
                         {QStringLiteral("DOVIZ_BIRIMI"), currency},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("ALISTUTARI"), rate},
                         {QStringLiteral("SATISTUTARI"), rate}});
    }

    /// A new sale of the customer with the given payment type.
    void start(const QString& payment = payment::kKapali)
    {
        // The sale is opened before anything is set on it, because account and payment type belong
        // to its header, and newSale() is what stores that header's row.
        sale.newSale();
        sale.setAccount(customer(), true);
        sale.setPaymentType(payment);
    }

    // Runs a query whose :k is the key of the current sale and gives one text per row, its columns
    // joined by "|". It reads through the sale's own transaction and so sees what that transaction
    // has not yet committed.
    QStringList rows(const QString& sql)
    {
        return test::rowTexts(db, tr, sql, {{QStringLiteral("k"), static_cast<double>(sale.header().KAYITNO)}},
                              test::CellText::Days);
    }

    // The key is passed as a QVariant because the tables do not agree on its type: stokhareketi
    // holds the sale's key as text, the others as a number.
    qint64 count(const QString& sql, const QVariant& key)
    {
        return Query::scalar(db, tr, sql, {{QStringLiteral("k"), key}}).toLongLong();
    }

    /// Every row the sale owns, by table.
    QStringList owned(qint64 key)
    {
        const QVariant k = static_cast<double>(key);
        // The order of the entries is fixed and tests rely on it:
        // changeToggle_unpostsAndPostsAgain reads index 5 as kasa. A new table therefore belongs
        // at the end. Except for fatura, a table is matched by the column that refers to the sale,
        // not by its own key.
        return {
            QStringLiteral("fatura %1").arg(count(QStringLiteral("select count(*) from fatura where kayitno = :k"), k)),
            QStringLiteral("faturahareketi %1")
                .arg(count(QStringLiteral("select count(*) from faturahareketi where faturakayitno = :k"), k)),
            QStringLiteral("ttutarlari %1")
                .arg(count(QStringLiteral("select count(*) from ttutarlari where evrakkayitno = :k"), k)),
            QStringLiteral("stokhareketi %1")
                .arg(count(QStringLiteral("select count(*) from stokhareketi where stokhareketkodu = :k"),
                           QString::number(key))),
            QStringLiteral("cari_hareket %1")
                .arg(count(QStringLiteral("select count(*) from cari_hareket where evrakkayitno = :k"), k)),
            QStringLiteral("kasa %1").arg(
                count(QStringLiteral("select count(*) from kasa where evrakkayitno = :k"), k)),
            QStringLiteral("banka %1")
                .arg(count(QStringLiteral("select count(*) from banka where evrakkayitno = :k"), k)),
            QStringLiteral("serinolar %1")
                .arg(count(QStringLiteral("select count(*) from serinolar where evrakkayitno = :k"), k)),
        };
    }

    // The expected result of owned() for a sale that is completely gone. It is built from the
    // names in owned() itself, so the two lists keep the same tables in the same order.
    QStringList nothingOf(qint64 key)
    {
        QStringList none;
        // The part before the first space is the table name, so "kasa 1" becomes "kasa 0".
        for (const QString& table : owned(key)) none << table.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" 0");
        return none;
    }

    // Snapshot of the figures a posting moves on the cards. The accounts come first, then the
    // stocks by key; with the one account of the Counter, index 0 is the account and index 1 the
    // first stock added.
    QStringList cards()
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select carikod, borc, alacak, bakiye, durum from firmalar "
                                             "order by firma_kodu"),
                              {}, test::CellText::Days) +
               test::rowTexts(db, tr,
                              QStringLiteral("select stokno, kalanstokmiktari, toplamcikismiktari from stok "
                                             "order by kayit_no"),
                              {}, test::CellText::Days);
    }

    // Makes each later insert into the table raise a database error, to break a posting midway.
    // The table name is put into the statement as it is, so it must be a plain identifier.
    void failOn(const QString& table)
    {
        // A transaction of its own lets the two definitions be committed without committing the
        // open work of the sale.
        Transaction ddl(db);
        ddl.start();
        db.executeImmediate(ddl, QStringLiteral("CREATE EXCEPTION DEFTER_KAPALI 'ledger unavailable'"));
        ddl.commit();
        // The trigger names the exception, so the exception is committed first and the trigger is
        // created in a second round.
        ddl.start();
        db.executeImmediate(ddl, QStringLiteral("CREATE TRIGGER DEFTER_ARIZA FOR ") + table +
                                     QStringLiteral(" BEFORE INSERT AS BEGIN EXCEPTION DEFTER_KAPALI; END"));
        ddl.commit();
    }
};

// Sorted by key, so the invoice's debit comes before the payment's credit, the order in which the
// expected lists give them.
const QString kLedger = QStringLiteral(
    "select islemturu, borc, alacak, parabirimi, aciklama from cari_hareket where evrakkayitno = :k order by kayitno");

}  // namespace

// Qt Test calls each slot by itself and feeds it the rows of the slot with the same name plus
// "_data". A test that needs a database builds its own Counter, so no test sees the rows of
// another and their order does not matter.
class TestQuickSale : public QObject {
    Q_OBJECT

private slots:
    void newSale_neverReusesTheNumberOfAStoredInvoice_data();
    void newSale_neverReusesTheNumberOfAStoredInvoice();
    void tenderSuggestion_data();
    void tenderSuggestion();
    void banknoteAfterSuggestion_givesChangeToTheKurus();
    void lineDiscounts_data();
    void lineDiscounts();
    void barcode_exactCodeOnly_prefixNeverBooksAnotherItem();
    void barcode_sharedByCards_booksTheCompanysFirstCardByKey();
    void typedStock_overAStoredLine_data();
    void typedStock_overAStoredLine();
    void foreignStock_soldAtTheDaysRate_orRefusedWithoutOne();
    void totals_severalLinesWithDiscounts();
    void saleDiscount_sharedOverTheVatRates();
    void priceTools_data();
    void priceTools();
    void wantedTotal_reachedByTheNextRetotal();
    void amountInWords_data();
    void amountInWords();
    void post_rowsByPaymentType_data();
    void post_rowsByPaymentType();
    void saveProblems_data();
    void saveProblems();
    void postingTwice_writesEachRowOnce();
    void changeToggle_unpostsAndPostsAgain();
    void abandon_leavesNoTraceOfTheSale();
    void failedPosting_leavesNoRowOfTheSaleAndTheCardsAsTheyWere();
    void zeroBalance_showsZeroSideAndStoresS();
    void mergeLines_sumsTheQuantitiesOfOneStock();
    void storedLines_followEveryChangeOfTheCounter();
};

void TestQuickSale::newSale_neverReusesTheNumberOfAStoredInvoice_data()
{
    // Stored invoices as "company/number/kind" ("S" a sale, "A" a purchase), the number deleted, the next number.
    QTest::addColumn<QStringList>("stored");
    // In both cases the company's sales 2 and 3 are left after the deletion, so the next number is
    // 4. The purchase 70 and the other company's 90 must not push it to 71 or 91.
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("next");
    // Counting the two invoices left would give "3" a second time.
    QTest::newRow("the first of three deleted")
        << QStringList{QStringLiteral("01/1/S"), QStringLiteral("01/2/S"), QStringLiteral("01/3/S")}
        << QStringLiteral("1") << QStringLiteral("4");
    // An incoming invoice carries its issuer's number; another company keeps its own series.
    QTest::newRow("beside a purchase and another company")
        << QStringList{QStringLiteral("01/1/S"), QStringLiteral("01/2/S"), QStringLiteral("01/3/S"),
                       QStringLiteral("01/70/A"), QStringLiteral("02/90/S")}
        << QStringLiteral("1") << QStringLiteral("4");
}

// Stores the invoices directly, deletes one and then checks the number twice: as nextNumber()
// announces it and as newSale() stores it.
void TestQuickSale::newSale_neverReusesTheNumberOfAStoredInvoice()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, deleted);
    QFETCH(QString, next);
    Counter c;
    for (const QString& invoice : stored) {
        // "01/70/A" gives company 01, number 70 and the kind A. A kind other than "S" is stored as
        // a purchase.
        const QStringList p = invoice.split(QLatin1Char('/'));
        test::insertRow(
            c.db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCFATURA"),
            {{QStringLiteral("SIRKETKODU"), p.at(0)},
             {QStringLiteral("FATURANO"), p.at(1)},
             {QStringLiteral("FATURATURU"),
              p.at(2) == QLatin1String("S") ? QStringLiteral("SATIŞ FATURASI") : QStringLiteral("ALIM FATURASI")}});
    }
    Query::exec(c.db, c.tr, QStringLiteral("delete from fatura where sirketkodu = :s and faturano = :n"),
                {{QStringLiteral("s"), kCompany}, {QStringLiteral("n"), deleted}});
    // Asking for the number does not use it up: the newSale() that follows stores the very same
    // one.
    QCOMPARE(c.sale.nextNumber(), next);
    c.sale.newSale();
    // Opening a sale already writes its invoice row, before an account or a line is entered. This
    // fixes the values the row begins with, among them payment type Kapalı and a VAT rate of 18.
    QCOMPARE(c.rows(QStringLiteral("select faturano, aciklama, acikkapali, evrakcinsi, faturaturu, faturadurumu, "
                                   "kdvorani from fatura where kayitno = :k")),
             QStringList{next + QStringLiteral("|HIZLI SATIŞ|Kapalı|FTR|SATIŞ FATURASI|YENİ FATURA|18.00")});
    // Counts over all companies and kinds, so the new number must occur exactly once in the whole
    // table.
    QCOMPARE(Query::scalar(c.db, c.tr, QStringLiteral("select count(*) from fatura where faturano = :n"),
                           {{QStringLiteral("n"), next}})
                 .toInt(),
             1);
}

// A total equal to one of the amounts moves on to the next: 4.99 suggests 5, but 5.00 suggests 10.
// From 200 upwards the result is 0, meaning no suggestion, while an empty sale of 0 still suggests
// 5.
void TestQuickSale::tenderSuggestion_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("suggested");
    QTest::newRow("nothing") << 0.0 << 5.0;
    QTest::newRow("just under five") << 4.99 << 5.0;
    QTest::newRow("five") << 5.0 << 10.0;
    QTest::newRow("just under two hundred") << 199.99 << 200.0;
    QTest::newRow("two hundred") << 200.0 << 0.0;
    QTest::newRow("above") << 350.0 << 0.0;
}

// The function is static and works on the total alone, so this test needs no database.
void TestQuickSale::tenderSuggestion()
{
    QFETCH(double, total);
    QFETCH(double, suggested);
    QCOMPARE(QuickSale::tenderSuggestion(total), suggested);
}

// The suggestion counts as money tendered, so a banknote is added on top of it. 37.50 suggests 50,
// another 50 makes 100, and the change is 100 - 37.50 = 62.50.
void TestQuickSale::banknoteAfterSuggestion_givesChangeToTheKurus()
{
    Counter c;
    c.addStock(QStringLiteral("S1"), 37.5, 0);
    c.start();
    // A card with VAT 0 would otherwise take the default line rate, and the total would not be
    // 37.50. It is set before the line is added.
    c.sale.setZeroVat(true);
    QVERIFY(c.sale.addByCode(QStringLiteral("S1"), 1).stored);
    QCOMPARE(c.sale.header().GENELTOPLAM, 37.5);
    QCOMPARE(c.sale.header().NAKITTUTAR, 50.0);
    c.sale.addMoney(50);
    QCOMPARE(c.sale.header().NAKITTUTAR, 100.0);
    QCOMPARE(c.sale.change(), 62.5);
    // The tendered amount is written to the invoice row at once, without a posting.
    QCOMPARE(c.rows(QStringLiteral("select nakittutar from fatura where kayitno = :k")),
             QStringList{QStringLiteral("100.00")});
}

// The line's rate is the sum of both discounts, 5 + 10 = 15, and it is compared with the highest
// rate allowed. The limit itself is still accepted: 15 passes at 15 and fails at 14.
void TestQuickSale::lineDiscounts_data()
{
    QTest::addColumn<QString>("maxDiscount");
    QTest::addColumn<double>("accountDiscount");
    QTest::addColumn<double>("stockDiscount");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<double>("rate");
    QTest::newRow("account and stock add up") << QStringLiteral("100") << 5.0 << 10.0 << true << 15.0;
    QTest::newRow("equal to the highest") << QStringLiteral("15") << 5.0 << 10.0 << true << 15.0;
    QTest::newRow("above the highest") << QStringLiteral("14") << 5.0 << 10.0 << false << 0.0;
    QTest::newRow("full discount") << QStringLiteral("100") << 0.0 << 100.0 << true << 100.0;
}

void TestQuickSale::lineDiscounts()
{
    QFETCH(QString, maxDiscount);
    QFETCH(double, accountDiscount);
    QFETCH(double, stockDiscount);
    QFETCH(bool, stored);
    QFETCH(double, rate);
    // Row 1 of the parameters holds the highest discount a line may have.
    Counter c({QStringLiteral("1=") + maxDiscount});
    c.addStock(QStringLiteral("S1"), 100, 18, {}, QStringLiteral("TL"), stockDiscount);
    // start() is not used here because it sets an account without a discount. The account must be
    // set before the line is added, as its rate goes into the line.
    c.sale.newSale();
    c.sale.setAccount(customer(accountDiscount), true);
    const QuickSaleLineOutcome out = c.sale.addByCode(QStringLiteral("S1"), 1);
    QCOMPARE(out.stored, stored);
    if (!stored) {
        // A refused line names the reason and leaves no row behind; its discount is not cut down
        // to the limit.
        QCOMPARE(out.problem, QuickSale::kMaxDiscount);
        QCOMPARE(c.rows(QStringLiteral("select count(*) from faturahareketi where faturakayitno = :k")),
                 QStringList{QStringLiteral("0")});
        return;
    }
    QCOMPARE(c.rows(QStringLiteral("select iskontoorani from faturahareketi where faturakayitno = :k")),
             QStringList{QString::number(rate, 'f', 2)});
    // A discount of 100 % is a valid line: it is stored and its net amount is zero.
    if (rate == 100.0) QCOMPARE(c.sale.lines().first().NETTUTAR, 0.0);
}

// The code 869 of card A is also the beginning of B's 8690, so a search by prefix could book the
// wrong item. The short code 86 begins both and must match neither.
void TestQuickSale::barcode_exactCodeOnly_prefixNeverBooksAnotherItem()
{
    Counter c;
    c.addStock(QStringLiteral("A"), 10, 18, QStringLiteral("869"));
    c.addStock(QStringLiteral("B"), 20, 18, QStringLiteral("8690"));
    c.start();
    QVERIFY(c.sale.addByBarcode(QStringLiteral("8690"), 1).stored);
    // A partial code finds nothing and says nothing: the scanner goes on.
    const QuickSaleLineOutcome partial = c.sale.addByBarcode(QStringLiteral("86"), 1);
    QVERIFY(!partial.stored);
    QVERIFY(partial.problem.isEmpty());
    // Checked after both scans, so one row proves that the full code booked B and the partial one
    // added nothing.
    QCOMPARE(c.rows(QStringLiteral("select stokkodu, barkodkodu from faturahareketi where faturakayitno = :k")),
             QStringList{QStringLiteral("B|8690")});
}

// When several cards share a barcode, those of other companies drop out first, then the lowest key
// wins. Of the keys 30 and 20 in company 01 and 10 in company 02, the line must take 20.
void TestQuickSale::barcode_sharedByCards_booksTheCompanysFirstCardByKey()
{
    Counter c;
    // Counter::addStock always stores for the test company and takes no key, so this test sets
    // both itself.
    const auto card = [&c](const QString& code, const QString& company, qint64 key) {
        QVariantHash columns = test::openingStock(10);
        columns.insert(QStringLiteral("satisfiyati1"), 10);
        columns.insert(QStringLiteral("barkodkodu"), QStringLiteral("8691234"));
        test::addStock(c.db, {code, {}, company, columns, key});
    };
    // Stored out of key order, and another company's card with a lower key.
    card(QStringLiteral("LATER"), kCompany, 30);
    card(QStringLiteral("FIRST"), kCompany, 20);
    card(QStringLiteral("OTHER"), QStringLiteral("02"), 10);
    c.start();
    QVERIFY(c.sale.addByBarcode(QStringLiteral("8691234"), 1).stored);
    QCOMPARE(c.rows(QStringLiteral("select stokkodu from faturahareketi where faturakayitno = :k")),
             QStringList{QStringLiteral("FIRST")});
}

void TestQuickSale::typedStock_overAStoredLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("barcodeColumn");
    // A replaced stock starts again with quantity 1: the three of A at 35.40 become one of B, 20 x
    // 1.18 = 23.60. A refused entry leaves A's line exactly as it was.
    QTest::addColumn<QString>("stored");  // the sale's lines afterwards: stock|barcode|quantity|line total
    QTest::addColumn<bool>("refused");
    QTest::newRow("stock number") << "B" << false << "B|8690|1.00|23.60" << false;
    QTest::newRow("barcode in the number column") << "8690" << false << "B|8690|1.00|23.60" << false;
    QTest::newRow("barcode in its column") << "8690" << true << "B|8690|1.00|23.60" << false;
    // The barcode column looks in barcodes only.
    QTest::newRow("number in the barcode column") << "B" << true << "A|869|3.00|35.40" << true;
    QTest::newRow("unknown") << "ZZ" << false << "A|869|3.00|35.40" << true;
}

void TestQuickSale::typedStock_overAStoredLine()
{
    QFETCH(QString, typed);
    QFETCH(bool, barcodeColumn);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    Counter c;
    c.addStock(QStringLiteral("A"), 10, 18, QStringLiteral("869"));
    c.addStock(QStringLiteral("B"), 20, 18, QStringLiteral("8690"));
    c.start();
    QVERIFY(c.sale.addByBarcode(QStringLiteral("869"), 3).stored);
    const QuickSaleLineOutcome out = c.sale.typeStock(0, typed, barcodeColumn);
    QCOMPARE(out.stored, !refused);
    // Unlike a scan that finds nothing, a typed code that finds nothing is answered with a
    // message.
    QCOMPARE(out.problem, refused ? InvoiceWindowStock::kUnknownCode : QString());
    // The line is changed in place (no second line) and the sale re-totalled, on screen and stored.
    QCOMPARE(c.sale.lines().size(), 1);
    QCOMPARE(c.rows(QStringLiteral("select stokkodu, barkodkodu, miktar, toplamtutar from faturahareketi "
                                   "where faturakayitno = :k")),
             QStringList{stored});
    // The sale has one line, so its total must equal the line's, which is the fourth field of the
    // expected text.
    QCOMPARE(c.rows(QStringLiteral("select geneltoplam from fatura where kayitno = :k")),
             QStringList{stored.section(QLatin1Char('|'), 3)});
}

// The card price is turned into TL with the day's rate: 2 USD at 30 gives a unit price of 60,
// while DOVIZLITUTAR keeps the 2 in foreign currency.
void TestQuickSale::foreignStock_soldAtTheDaysRate_orRefusedWithoutOne()
{
    Counter c;
    c.addStock(QStringLiteral("U"), 2, 0, {}, QStringLiteral("USD"));
    c.addStock(QStringLiteral("E"), 3, 0, {}, QStringLiteral("EURO"));
    c.addRate(QStringLiteral("USD"), 30);
    c.start();
    c.sale.setZeroVat(true);
    QVERIFY(c.sale.addByCode(QStringLiteral("U"), 1).stored);
    // The reference points into the sale's own list of lines, so it is read before the next line
    // is added.
    const InvoiceLine& usd = c.sale.lines().first();
    QCOMPARE(usd.DOVIZKURU, 30.0);
    QCOMPARE(usd.BIRIMFIYATI, 60.0);
    QCOMPARE(usd.DOVIZLITUTAR, 2.0);
    // No EURO rate for the day: the line is refused, never sold at rate 1.
    const QuickSaleLineOutcome euro = c.sale.addByCode(QStringLiteral("E"), 1);
    QVERIFY(!euro.stored);
    QCOMPARE(euro.problem, QuickSale::kNoRate.arg(QStringLiteral("EURO")));
    // The refused EURO line is not kept on the counter either; the USD line is still the one line
    // of the sale.
    QCOMPARE(c.sale.lines().size(), 1);
}

// Gross is 2 x 100 + 50 + 0 = 250. The 10 % on S1 takes off 20, which leaves 230 before the sale
// discount. VAT is 180 x 18 % = 32.40 for S1 and 50 x 8 % = 4 for S2.
void TestQuickSale::totals_severalLinesWithDiscounts()
{
    Counter c;
    c.addStock(QStringLiteral("S1"), 100, 18, {}, QStringLiteral("TL"), 10);
    c.addStock(QStringLiteral("S2"), 50, 8);
    c.addStock(QStringLiteral("S3"), 0, 0);  // VAT 0 on the card: the default line rate
    c.start();
    QVERIFY(c.sale.addByCode(QStringLiteral("S1"), 2).stored);
    QVERIFY(c.sale.addByCode(QStringLiteral("S2"), 1).stored);
    QVERIFY(c.sale.addByCode(QStringLiteral("S3"), 1).stored);
    // S3 costs nothing, so the rate it falls back to shows on the line but adds no VAT to the
    // total.
    QCOMPARE(c.sale.lines().at(2).KDVORANI, 18.0);
    // The sale discount is an amount, not a percentage: 230 becomes 220, where 10 % would give
    // 207.
    c.sale.setSaleDiscount(10);
    const InvoiceHeader& h = c.sale.header();
    // Gross 250, line discount 20, sale discount 10; VAT: the lines' (several
    // rates) 32.4 + 4 = 36.4, each rate's share lowered by the sale discount: × 220 / 230.
    QCOMPARE(h.ISKONTOTUTARI, 20.0);
    // ISKONTO2 holds both discounts together, 20 from the lines and 10 from the sale, whereas
    // ISKONTOTUTARI holds the lines' part alone.
    QCOMPARE(h.ISKONTO2, 30.0);
    QCOMPARE(h.MALZEMETUTARI, 220.0);
    QCOMPARE(toKurus(h.KDVTUTARI), toKurus(36.4 * 220 / 230));
    // 36.4 x 220 / 230 is 34.817, rounded to 34.82, and 220 + 34.82 = 254.82.
    QCOMPARE(h.GENELTOPLAM, 254.82);
    QCOMPARE(h.NAKITTUTAR, 0.0);  // 200 and more: no banknote suggested
}

// Before the discount the VAT is 8 + 18 = 26 on 200. A discount of 20 lowers each rate's share by
// a tenth, to 7.20 and 16.20, and the total is 180 + 23.40 = 203.40.
void TestQuickSale::saleDiscount_sharedOverTheVatRates()
{
    Counter c;
    c.addStock(QStringLiteral("A"), 100, 8);
    c.addStock(QStringLiteral("B"), 100, 18);
    c.start();
    QVERIFY(c.sale.addByCode(QStringLiteral("A"), 1).stored);
    QVERIFY(c.sale.addByCode(QStringLiteral("B"), 1).stored);
    c.sale.setSaleDiscount(20);
    // A reference to the live header, not a copy: the last check reads through it the total that
    // setWantedTotal() has changed in the meantime.
    const InvoiceHeader& h = c.sale.header();
    // 7.20 + 16.20: the VAT of the discounted 180, not of the 200 before it.
    QCOMPARE(h.MALZEMETUTARI, 180.0);
    QCOMPARE(toKurus(h.KDVTUTARI), toKurus(23.4));
    QCOMPARE(h.GENELTOPLAM, 203.4);
    // A wanted total is reached with several rates as with one.
    c.sale.setWantedTotal(180);
    QCOMPARE(h.GENELTOPLAM, 180.0);
}

// Removing the VAT gives 118 / 1.18 = 100. Dividing takes the 90 as the amount for all three
// pieces and gives 30 each. Raising turns 50 into 55, and the last case takes the card's second
// price, 12.
void TestQuickSale::priceTools_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("expected");
    QTest::newRow("Kdv Düş") << QStringLiteral("kdv") << 118.0 << 1.0 << 100.0;
    QTest::newRow("amount over quantity") << QStringLiteral("divide") << 90.0 << 3.0 << 30.0;
    QTest::newRow("raise by 10 %") << QStringLiteral("raise") << 50.0 << 1.0 << 55.0;
    QTest::newRow("a card price") << QStringLiteral("card") << 10.0 << 1.0 << 12.0;
}

void TestQuickSale::priceTools()
{
    QFETCH(QString, tool);
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(double, expected);
    Counter c;
    c.addStock(QStringLiteral("S1"), price, 18);
    // Has no condition because a single card exists. It gives the card a second price for the
    // "card" tool to pick.
    Query::exec(c.db, c.tr, QStringLiteral("update stok set satisfiyati2 = 12"));
    c.start();
    QVERIFY(c.sale.addByCode(QStringLiteral("S1"), quantity).stored);
    // The final branch stands for "card": index 1 of the card prices is the second one,
    // satisfiyati2. raisePrices() takes no line number and answers with a list of problems, empty
    // on success, while the other tools return the outcome of one line.
    if (tool == QLatin1String("kdv"))
        QVERIFY(c.sale.kdvDus(0).stored);
    else if (tool == QLatin1String("divide"))
        QVERIFY(c.sale.divideByQuantity(0).stored);
    else if (tool == QLatin1String("raise"))
        QVERIFY(c.sale.raisePrices(10).isEmpty());
    else
        QVERIFY(c.sale.setLinePrice(0, c.sale.cardPrices(0)->at(1)).stored);
    // Compared in whole kuruş, because a division by 1.18 need not come out exactly in a double.
    QCOMPARE(toKurus(c.sale.lines().first().TUTAR), toKurus(expected));
    QCOMPARE(c.rows(QStringLiteral("select tutar from faturahareketi where faturakayitno = :k")),
             QStringList{QString::number(expected, 'f', 2)});
}

void TestQuickSale::wantedTotal_reachedByTheNextRetotal()
{
    Counter c;
    c.addStock(QStringLiteral("S1"), 100, 18);
    c.start();
    QVERIFY(c.sale.addByCode(QStringLiteral("S1"), 1).stored);
    QCOMPARE(c.sale.header().GENELTOPLAM, 118.0);
    // The sale discount makes up the difference: 110 / 1.18 is about 93.22, so about 6.78 comes
    // off the 100, and VAT of about 16.78 brings the total back to 110.
    c.sale.setWantedTotal(110);
    QCOMPARE(c.sale.header().GENELTOPLAM, 110.0);
    // Another line keeps the discount: the total is the wanted one plus the new line.
    c.sale.setSaleDiscount(c.sale.header().ISKONTO1);
    QCOMPARE(c.sale.header().GENELTOPLAM, 110.0);
    // Nothing asked for: nothing changes.
    c.sale.setWantedTotal(0);
    QCOMPARE(c.sale.header().GENELTOPLAM, 110.0);
}

void TestQuickSale::amountInWords_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("words");
    QTest::newRow("whole") << 12.0 << QStringLiteral("OnIki TL");
    // The two spaces before Kr belong to the expected text, so the comparison fails if one is
    // dropped. 12.50 is spelled as 12 TL and 50 kuruş.
    QTest::newRow("with kuruş") << 12.5 << QStringLiteral("OnIki TL Elli  Kr");
}

void TestQuickSale::amountInWords()
{
    QFETCH(double, price);
    QFETCH(QString, words);
    Counter c;
    c.addStock(QStringLiteral("S1"), price, 0);
    c.start();
    // Without this the card's VAT of 0 would be replaced by the default rate, and 12 would no
    // longer be the amount spelled out.
    c.sale.setZeroVat(true);
    QVERIFY(c.sale.addByCode(QStringLiteral("S1"), 1).stored);
    QCOMPARE(c.sale.amountInWords(), words);
    // The words are stored with the invoice as soon as the line is entered, not first at the
    // posting.
    QCOMPARE(c.rows(QStringLiteral("select tutaryazisi from fatura where kayitno = :k")), QStringList{words});
}

void TestQuickSale::post_rowsByPaymentType_data()
{
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QStringList>("ledger");
    QTest::addColumn<QStringList>("cash");
    QTest::addColumn<QStringList>("bank");
    QTest::addColumn<QString>("card");
    // The sale entered below comes to (50 + 60) x 1.18 = 129.80, and each payment type debits the
    // account with it. What differs is whether a credit and a cash or bank row follow.
    const QString debit = QStringLiteral("Fatura|129.80|0.00|TL|SATIŞ FATURASI");
    QTest::newRow("open account") << payment::kAcik << QStringList{debit} << QStringList{} << QStringList{}
                                  << QStringLiteral("C1|129.80|0.00|129.80|B");
    QTest::newRow("instalments") << payment::kTaksit << QStringList{debit} << QStringList{} << QStringList{}
                                 << QStringLiteral("C1|129.80|0.00|129.80|B");
    // A cash sale settles itself: the credit equals the debit, the balance is 0 with status S, and
    // the money goes into the cash box. An unpaid sale leaves the balance at 129.80 with status B.
    QTest::newRow("cash") << payment::kKapali
                          << QStringList{QStringLiteral("Fatura|129.80|0.00|TL|SATIŞ FATURASI ve Kapalı Fatura"),
                                         QStringLiteral("Nakit|0.00|129.80|TL|SATIŞ FATURASI ve Kapalı Fatura")}
                          << QStringList{QStringLiteral("KASA|Gelir|Nakit|129.80|TL|FTR")} << QStringList{}
                          << QStringLiteral("C1|129.80|129.80|0.00|S");
    // A card payment also settles the account, but the money goes to the bank and the cash box
    // gets no row. The invoice debit keeps its plain text, and the credit carries that of the
    // quick sale.
    QTest::newRow("card") << payment::kKrediKarti
                          << QStringList{debit, QStringLiteral("Havale|0.00|129.80|TL|HIZLI SATIŞ")} << QStringList{}
                          << QStringList{QStringLiteral("B1|Giriş|Nakit|129.80|TL|FTR")}
                          << QStringLiteral("C1|129.80|129.80|0.00|S");
}

void TestQuickSale::post_rowsByPaymentType()
{
    QFETCH(QString, payment);
    QFETCH(QStringList, ledger);
    QFETCH(QStringList, cash);
    QFETCH(QStringList, bank);
    QFETCH(QString, card);
    Counter c;
    c.addStock(QStringLiteral("S1"), 50, 18);
    c.addStock(QStringLiteral("S2"), 25, 18, {}, QStringLiteral("TL"), 20);
    c.start(payment);
    // The bank is set for every payment type, although the card case alone expects a bank row: a
    // chosen bank must not cause a bank entry by itself.
    c.sale.setBank({QStringLiteral("B1"), QStringLiteral("Banka Bir")});
    QVERIFY(c.sale.addByCode(QStringLiteral("S1"), 1).stored);
    QVERIFY(c.sale.addByCode(QStringLiteral("S2"), 3).stored);  // 75 less 20 % = 60
    // Has to be empty for each of the four payment types; the card case passes because a bank was
    // chosen above.
    QVERIFY(c.sale.saveProblems(shell::Rights::full(), false).isEmpty());
    c.sale.post();
    // The header changes from new to stored with the posting, which is the state
    // failedPosting_leavesNoRowOfTheSaleAndTheCardsAsTheyWere expects not to be reached.
    QCOMPARE(c.sale.header().FATURADURUMU, status::kEski);
    QCOMPARE(c.rows(kLedger), ledger);
    QCOMPARE(c.rows(QStringLiteral("select kasaadi, islemturu, islemcinsi, tutar, parabirimi, evrakturu from kasa "
                                   "where evrakkayitno = :k")),
             cash);
    QCOMPARE(c.rows(QStringLiteral("select bankakodu, islemturu, islemcinsi, giris, parabirimi, evrakcinsi from "
                                   "banka where evrakkayitno = :k")),
             bank);
    // Needs no key because this sale is the one posting in a fresh database. The amounts are after
    // discount and with VAT: 50 x 1.18 = 59.00 and 60 x 1.18 = 70.80.
    QCOMPARE(test::rowTexts(c.db, c.tr,
                            QStringLiteral("select stokno, islemturu, cikismiktar, cikistutar from stokhareketi "
                                           "order by kayit_no"),
                            {}, test::CellText::Days),
             (QStringList{QStringLiteral("S1|ÇIKIŞ|1.00|59.00"), QStringLiteral("S2|ÇIKIŞ|3.00|70.80")}));
    // One totals row for the currency: gross 50 + 75 = 125, discount 15, net 110, VAT 19.80, total
    // 129.80.
    QCOMPARE(c.rows(QStringLiteral("select parabirimi, tburut, tiskonto, tnet, tkdv, ttutar from ttutarlari where "
                                   "evrakkayitno = :k")),
             QStringList{QStringLiteral("TL|125.00|15.00|110.00|19.80|129.80")});
    QCOMPARE(c.cards().first(), card);
}

// Each case breaks at most one rule, so the expected list shows which check answers. A bank is
// demanded for a card payment, not for cash.
void TestQuickSale::saveProblems_data()
{
    QTest::addColumn<QString>("payment");
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<bool>("withBank");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("cash sale") << payment::kKapali << true << false << false << QStringList{};
    QTest::newRow("no account") << payment::kKapali << false << false << false << QStringList{QuickSale::kNoAccount};
    QTest::newRow("card without bank") << payment::kKrediKarti << true << false << false
                                       << QStringList{QuickSale::kNoBank};
    QTest::newRow("card with bank") << payment::kKrediKarti << true << true << false << QStringList{};
    QTest::newRow("unknown payment") << QStringLiteral("Çek") << true << false << false
                                     << QStringList{QuickSale::kWrongPayment};
    QTest::newRow("locked") << payment::kKapali << true << false << true << QStringList{QuickSale::kLocked};
}

void TestQuickSale::saveProblems()
{
    QFETCH(QString, payment);
    QFETCH(bool, withAccount);
    QFETCH(bool, withBank);
    QFETCH(bool, locked);
    QFETCH(QStringList, problems);
    Counter c;
    // The steps of start() are repeated by hand so that the account can be left out. The sale has
    // no lines, and the cash case still expects no problem.
    c.sale.newSale();
    if (withAccount) c.sale.setAccount(customer(), true);
    c.sale.setPaymentType(payment);
    if (withBank) c.sale.setBank({QStringLiteral("B1"), QStringLiteral("Banka Bir")});
    QCOMPARE(c.sale.saveProblems(shell::Rights::full(), locked), problems);
    // Rights built by default allow nothing. The refusal then stands alone: even where account or
    // bank would also be reported, no other problem is listed beside it.
    shell::Rights none;
    QCOMPARE(c.sale.saveProblems(none, locked), QStringList{shell::refusal::kNotAuthorised});
}

// Compares the row counts and the card figures after one posting and after two. The cards matter
// as much as the rows, since stock and balance could move twice even if the rows did not.
void TestQuickSale::postingTwice_writesEachRowOnce()
{
    Counter c;
    c.addStock(QStringLiteral("S1"), 10, 18);
    c.start(payment::kKapali);
    QVERIFY(c.sale.addByCode(QStringLiteral("S1"), 2).stored);
    c.sale.post();
    const QStringList once = c.owned(c.sale.header().KAYITNO);
    const QStringList cardsOnce = c.cards();
    c.sale.post();
    QCOMPARE(c.owned(c.sale.header().KAYITNO), once);
    QCOMPARE(c.cards(), cardsOnce);
    // The two rows in cari_hareket are the debit and the credit of a cash sale; the counts also
    // make sure that the first posting wrote something at all.
    QCOMPARE(once, (QStringList{QStringLiteral("fatura 1"), QStringLiteral("faturahareketi 1"),
                                QStringLiteral("ttutarlari 1"), QStringLiteral("stokhareketi 1"),
                                QStringLiteral("cari_hareket 2"), QStringLiteral("kasa 1"), QStringLiteral("banka 0"),
                                QStringLiteral("serinolar 0")}));
}

void TestQuickSale::changeToggle_unpostsAndPostsAgain()
{
    Counter c;
    c.addStock(QStringLiteral("S1"), 10, 18);
    c.start(payment::kKapali);
    QVERIFY(c.sale.addByCode(QStringLiteral("S1"), 2).stored);
    // A sale that was never posted has nothing to take back, so the toggle asks for saving first.
    // After post() the same call returns no value, which means that the change is allowed.
    QCOMPARE(c.sale.changeProblem(shell::Rights::full()), std::optional<QString>(QuickSale::kSaveFirst));
    c.sale.post();
    QVERIFY(!c.sale.changeProblem(shell::Rights::full()));
    const qint64 key = c.sale.header().KAYITNO;
    c.sale.unpost();
    // Unposting removes the ledger and totals rows but keeps the invoice and its line, so the sale
    // can be edited and posted again under the same key.
    QCOMPARE(c.owned(key), (QStringList{QStringLiteral("fatura 1"), QStringLiteral("faturahareketi 1"),
                                        QStringLiteral("ttutarlari 0"), QStringLiteral("stokhareketi 0"),
                                        QStringLiteral("cari_hareket 0"), QStringLiteral("kasa 0"),
                                        QStringLiteral("banka 0"), QStringLiteral("serinolar 0")}));
    // The two pieces sold are back in stock, and the issued quantity is zero again.
    QCOMPARE(c.cards().at(1), QStringLiteral("S1|10.00|0.00"));
    // Changed to an open-account sale and posted again: the cash side is gone.
    c.sale.setPaymentType(payment::kAcik);
    c.sale.post();
    // One debit of 2 x 10 x 1.18 = 23.60 without a credit: the second posting follows the new
    // payment type, and nothing of the cash posting remains.
    QCOMPARE(c.rows(kLedger), QStringList{QStringLiteral("Fatura|23.60|0.00|TL|SATIŞ FATURASI")});
    QCOMPARE(c.owned(key).at(5), QStringLiteral("kasa 0"));
    QCOMPARE(c.cards().at(1), QStringLiteral("S1|8.00|2.00"));
}

void TestQuickSale::abandon_leavesNoTraceOfTheSale()
{
    Counter c;
    c.addStock(QStringLiteral("S1"), 10, 18);
    // Taken before the sale is opened, as the state the cards must return to at the end.
    const QStringList before = c.cards();
    c.start(payment::kKapali);
    QVERIFY(c.sale.addByCode(QStringLiteral("S1"), 2).stored);
    // The key is kept because the counter has no sale any more after remove(), while the tables
    // must still be searched for it.
    const qint64 key = c.sale.header().KAYITNO;
    // A quick sale does not write a serial number in these tests, so one is stored by hand under
    // the sale's key. Otherwise the serinolar count would be zero without remove() having done
    // anything.
    test::insertRow(c.db, QStringLiteral("SERINOLAR"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCSERINOLAR"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("EVRAKKAYITNO"), static_cast<double>(key)},
                     {QStringLiteral("EVRAKTURU"), QStringLiteral("FATURA")},
                     {QStringLiteral("SERINO"), QStringLiteral("SN1")}});
    c.sale.post();  // closing with Yes posted it before
    // Called on a posted sale without unpost() before it, so remove() itself has to take back the
    // ledgers, the stock and the balance along with the invoice.
    c.sale.remove();
    QVERIFY(!c.sale.hasSale());
    QCOMPARE(c.owned(key), c.nothingOf(key));
    QCOMPARE(c.cards(), before);
}

void TestQuickSale::failedPosting_leavesNoRowOfTheSaleAndTheCardsAsTheyWere()
{
    Counter c;
    c.addStock(QStringLiteral("S1"), 10, 18);
    c.addStock(QStringLiteral("S2"), 5, 8);
    // It must be a cash sale, because the payment type decides whether the posting reaches KASA at
    // all.
    c.start(payment::kKapali);
    QVERIFY(c.sale.addByCode(QStringLiteral("S1"), 2).stored);
    QVERIFY(c.sale.addByCode(QStringLiteral("S2"), 1).stored);
    const qint64 key = c.sale.header().KAYITNO;
    // The counts include the invoice and its two lines, which were stored while entering. A failed
    // posting must leave these in place and take back just what it added.
    const QStringList before = c.owned(key);
    const QStringList cardsBefore = c.cards();
    c.failOn(QStringLiteral("KASA"));  // the last ledger the posting writes
    bool failed = false;
    try {
        c.sale.post();
    } catch (const InvoicePostingError&) {
        // Either error type counts as the expected failure; another kind of exception would leave
        // the test and fail it.
        failed = true;
    } catch (const DbError&) {
        failed = true;
    }
    QVERIFY(failed);
    // The header in memory must go back too, or the counter would treat the sale as posted while
    // the tables say otherwise.
    QCOMPARE(c.sale.header().FATURADURUMU, status::kYeni);
    QCOMPARE(c.owned(key), before);
    QCOMPARE(c.cards(), cardsBefore);
    // Seen from another connection: nothing of the failed posting was committed.
    std::unique_ptr<Database> other = c.t.connectAgain();
    QCOMPARE(test::rowTexts(*other, other->defaultTransaction(), QStringLiteral("select count(*) from stokhareketi")),
             QStringList{QStringLiteral("0")});
}

void TestQuickSale::zeroBalance_showsZeroSideAndStoresS()
{
    Counter c;
    c.sale.newSale();
    c.sale.setAccount(customer(), true);
    // The counter reads the balance from the account's card, which was stored without movements.
    const accounts::CardBalance b = c.sale.balance();
    QCOMPARE(b.statusPanels().at(3), QStringLiteral("Bakiye: 0,00"));
    // The screen spells the side of a zero balance out as a word, while the card's column holds
    // the single letter S, checked in the next line.
    QCOMPARE(b.statusPanels().at(4), QStringLiteral("Sıfır"));
    QCOMPARE(c.cards().first(), QStringLiteral("C1|0.00|0.00|0.00|S"));
}

// The lines of B become one with 1 + 2 = 3 pieces, 3 x 20 x 1.18 = 70.80, and A stays untouched at
// 11.80. Together they make 82.60, the same total as before the merge.
void TestQuickSale::mergeLines_sumsTheQuantitiesOfOneStock()
{
    Counter c;
    c.addStock(QStringLiteral("A"), 10, 18);
    c.addStock(QStringLiteral("B"), 20, 18);
    c.start();
    QVERIFY(c.sale.addByCode(QStringLiteral("B"), 1).stored);
    QVERIFY(c.sale.addByCode(QStringLiteral("B"), 2).stored);
    QVERIFY(c.sale.addByCode(QStringLiteral("A"), 1).stored);
    c.sale.mergeLines();
    // Sorted by key, so the check also shows that the merged line still stands before A, which was
    // added after both lines of B.
    QCOMPARE(c.rows(QStringLiteral("select stokkodu, miktar, toplamtutar from faturahareketi where faturakayitno = "
                                   ":k order by kayitno")),
             (QStringList{QStringLiteral("B|3.00|70.80"), QStringLiteral("A|1.00|11.80")}));
    QCOMPARE(c.sale.header().GENELTOPLAM, 82.6);
}

// Each change writes only the lines that differ from what the counter last
// stored; the stored lines must still be the sale's after every kind of
// change, after a change the database refused and after the sale is
// loaded again.
void TestQuickSale::storedLines_followEveryChangeOfTheCounter()
{
    Counter c;
    c.addStock(QStringLiteral("A"), 10, 18, QStringLiteral("111"));
    c.addStock(QStringLiteral("B"), 20, 8);
    {
        // A quantity of 99 is refused by the database, whether inserted or rewritten.
        Transaction ddl(c.db);
        ddl.start();
        c.db.executeImmediate(ddl, QStringLiteral("CREATE EXCEPTION SATIR_RED 'line refused'"));
        ddl.commit();
        ddl.start();
        c.db.executeImmediate(ddl,
                              QStringLiteral("CREATE TRIGGER SATIR_RED FOR FATURAHAREKETI BEFORE INSERT OR "
                                             "UPDATE AS BEGIN IF (NEW.MIKTAR = 99) THEN EXCEPTION SATIR_RED; END"));
        ddl.commit();
    }
    c.start();
    // Builds the same texts from the counter's memory and from the tables and compares them. The
    // sale is a parameter because a second, loaded counter is checked as well. The tables are read
    // by key, so the lines on the counter must be in key order too.
    const auto same = [&c](QuickSale& sale, const char* step) {
        QStringList shown;
        for (const InvoiceLine& l : sale.lines())
            shown << QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(l.KAYITNO)
                         .arg(l.STOKKODU)
                         .arg(l.MIKTAR, 0, 'f', 2)
                         .arg(l.TUTAR, 0, 'f', 2)
                         .arg(l.KDVORANI, 0, 'f', 2)
                         .arg(l.TOPLAMTUTAR, 0, 'f', 2);
        const InvoiceHeader& h = sale.header();
        // The header goes last, as in the stored list below. The two texts are filled in by one
        // call, so a percent sign in the first is not taken for a place marker.
        shown << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(h.GENELTOPLAM, 0, 'f', 2)
                     .arg(h.ISKONTO1, 0, 'f', 2)
                     .arg(h.NAKITTUTAR, 0, 'f', 2)
                     .arg(h.TUTARYAZISI, h.ACIKKAPALI);
        const QVariantHash key{{QStringLiteral("k"), static_cast<double>(h.KAYITNO)}};
        const QStringList stored =
            test::rowTexts(c.db, c.tr,
                           QStringLiteral("select kayitno, stokkodu, miktar, tutar, kdvorani, toplamtutar from "
                                          "faturahareketi where faturakayitno = :k order by kayitno"),
                           key, test::CellText::Days) +
            test::rowTexts(c.db, c.tr,
                           QStringLiteral("select geneltoplam, iskonto1, nakittutar, tutaryazisi, acikkapali from "
                                          "fatura where kayitno = :k"),
                           key, test::CellText::Days);
        // QVERIFY reports just that the result was false, so both lists are printed here together
        // with the name of the step.
        if (stored != shown) qWarning() << step << "stored" << stored << "shown" << shown;
        return stored == shown;
    };
    QVERIFY(c.sale.addByBarcode(QStringLiteral("111"), 1).stored);
    QVERIFY(c.sale.addByCode(QStringLiteral("B"), 2).stored);
    // Scanning the same barcode again adds a line of its own, so the counter now holds A 1, B 2
    // and A 3.
    QVERIFY(c.sale.addByBarcode(QStringLiteral("111"), 3).stored);
    QVERIFY(same(c.sale, "added"));
    QVERIFY(c.sale.setLinePrice(1, 25).stored);
    QVERIFY(same(c.sale, "price"));
    c.sale.removeLine(0);
    QVERIFY(same(c.sale, "removed"));
    // The trigger refuses the insert, and the database error reaches the caller. The line must not
    // remain in memory, so the count stays at the B and A left after the removal.
    QVERIFY_THROWS_EXCEPTION(DbError, (void)c.sale.addByCode(QStringLiteral("A"), 99));
    QCOMPARE(c.sale.lines().size(), 2);
    QVERIFY(same(c.sale, "refused insert"));
    // Merged, the two lines of B would make 99: the rewrite and the removal are refused together.
    QVERIFY(c.sale.addByCode(QStringLiteral("B"), 97).stored);
    QVERIFY_THROWS_EXCEPTION(DbError, c.sale.mergeLines());
    // The lines are B 2, A 3 and B 97 again, as before the merge. Had the counter kept the merged
    // state, later changes would be compared with lines that were never stored.
    QCOMPARE(c.sale.lines().size(), 3);
    QVERIFY(same(c.sale, "refused rewrite"));
    // Takes away the B of 97, so that the next merge gives 2 + 1 = 3 and passes the trigger.
    c.sale.removeLine(2);
    QVERIFY(c.sale.addByCode(QStringLiteral("B"), 1).stored);
    c.sale.mergeLines();
    QVERIFY(same(c.sale, "merged"));
    // The VAT rate is changed on the lines as a whole, and an empty list means that no line
    // objected.
    QVERIFY(c.sale.applyVat(1).isEmpty());
    QVERIFY(same(c.sale, "vat"));
    // Three changes in a row that touch the header; the check after them finds a field that one
    // change stored and a later one overwrote.
    c.sale.setSaleDiscount(5);
    c.sale.setMoney(200);
    c.sale.setPaymentType(payment::kAcik);
    QVERIFY(same(c.sale, "header"));

    // Loaded again, the first change reads what is stored.
    QuickSale again(c.db, c.tr, InvoiceContext{kCompany, QStringLiteral("ali"), kToday}, Counter::parameters({}));
    QVERIFY(again.load(c.sale.header().KAYITNO));
    // A price change, a removal and a new line, each right after loading: the counter must know
    // the loaded rows as already stored, or it would insert them again.
    QVERIFY(again.setLinePrice(0, 40).stored);
    again.removeLine(1);
    QVERIFY(again.addByBarcode(QStringLiteral("111"), 2).stored);
    QVERIFY(same(again, "loaded"));
    // Two lines were loaded, one was removed and one added, so two rows must remain; a line
    // written twice would show here.
    QCOMPARE(c.count(QStringLiteral("select count(*) from faturahareketi where faturakayitno = :k"),
                     static_cast<double>(again.header().KAYITNO)),
             2);
}

}  // namespace tst_quicksale

// Runs the class without a GUI. The class is declared in this source file, so its moc output has
// to be included below.
NORELSA_TEST_GUILESS_MAIN(tst_quicksale, TestQuickSale)

#include "tst_quicksale.moc"
