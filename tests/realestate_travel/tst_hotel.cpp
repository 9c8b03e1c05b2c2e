// The hotel bookings without a window: the nights and totals, the account
// rows a save posts and replaces, the checks of a save, the copy, the
// removal, and the invoice made from a booking with its stock exit.

#include "dberror.h"
#include "hotelbook.h"
#include "hotelinvoicing.h"
#include "hotelposting.h"
#include "hotelprices.h"
#include "invoicepostingerror.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

namespace tst_hotel {

using namespace nor;
using namespace nor::realestate;
using columns::RecordValues;
using shell::RecordOutcome;

// QtTest runs the private slots in the order declared and pairs each X_data slot with X, calling X
// once per data row. The tests that store something build an Agency of their own, so none of them
// sees rows left by another.
class TestHotel : public QObject {
    Q_OBJECT
private slots:
    void nightsAndTotals_data();
    void nightsAndTotals();
    void aSavePostsTheBookingsRowsAndASecondSaveReplacesThem();
    void theHotelsCostIsACreditOnTheHotel();
    void saveRefusesAtTheField_data();
    void saveRefusesAtTheField();
    void aRefusedPostingLeavesTheBookingAsItWas();
    void copyAndRemoval();
    void anInvoiceSellsEveryRoomForEveryNight();
    void anInvoiceWithoutServiceWritesNothing();
    void theHotelChargesItsCustomerTwiceWhenInvoiced();
    void theInvoiceLineKeptTheVatIncludedTotalAboveTheHeader_data();
    void theInvoiceLineKeptTheVatIncludedTotalAboveTheHeader();
};

namespace {

const QString& kCompany = test::kTestCompany;
// Passed as today to every save, copy, removal and invoicing, so the expected dates do not move
// with the clock. It is also the entry day of the default booking.
const QDate kToday(2027, 6, 10);

// Midnight in the same year as kToday, so two such days lie a whole number of nights apart.
QDateTime day(int month, int d)
{
    return QDateTime(QDate(2027, month, d), QTime(0, 0));
}

/// A database with customer M1, hotel H1 (kind "OTEL") and the service "KONAKLAMA" with 50 nights in stock.
struct Agency {
    // Members are initialised in the order declared: the database must come first, as db refers
    // into it and tr into db. It is also destroyed last, after everything that uses it.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext ctx = test::login(QStringLiteral("ali"));

    Agency()
    {
        test::addAccount(db, {QStringLiteral("M1"), QStringLiteral("Müşteri Ayşe"), kCompany, test::noBalance()});
        // The hotel's card starts from the same fields as the customer's and differs only in the
        // added KAYITTURU.
        QVariantHash hotel = test::noBalance();
        hotel.insert(QStringLiteral("KAYITTURU"), QStringLiteral("OTEL"));
        test::addAccount(db, {QStringLiteral("H1"), QStringLiteral("Deniz Otel"), kCompany, hotel});
        test::addStock(db,
                       {QStringLiteral("KONAKLAMA"), QStringLiteral("Konaklama"), kCompany, test::openingStock(50)});
    }

    // Each call makes a new HotelBook over the same database and login, so a test can keep one of
    // its own while booking() uses another. It has full rights, so the refusals tested here are
    // those of the checks and not of missing permission.
    HotelBook book() { return HotelBook(db, ctx, shell::Rights::full()); }

    /// A new booking of M1 at H1: 3 nights, 2 rooms at 100 TL (hotel 80 TL), VAT 18.
    RecordValues booking(const QVariantHash& changes = {})
    {
        // Nothing is stored here: the record exists only in memory until a test passes it to
        // save(). The tests then take the key from the outcome of that save.
        HotelBook b = book();
        RecordValues r = b.newBooking(b.nextKey(), kToday);
        // The VAT rate arrives with the customer's data instead of being set with the prices
        // below. The record also holds names besides codes, because the text of an account row
        // quotes the other party's name.
        HotelBook::takeCustomer(r, {{"CARIKOD", "M1"}, {"FIRMA_ADI", "Müşteri Ayşe"}, {"KDVORANI", 18.0}});
        HotelBook::takeHotel(r, {{"CARIKOD", "H1"}, {"FIRMA_ADI", "Deniz Otel"}});
        HotelBook::takeStock(r, QStringLiteral("KONAKLAMA"), QStringLiteral("Konaklama"));
        r.set(QStringLiteral("GIRISTARIHI"), day(6, 10));
        r.set(QStringLiteral("CIKISTARIHI"), day(6, 13));
        // Has to follow the two dates, since it derives KALINANGUN from them: 10 June to 13 June
        // gives 3.
        HotelPrices::takeNights(r);
        r.set(QStringLiteral("ODASAYISI"), 2.0);
        r.set(QStringLiteral("ODAFIYATITL"), 100.0);
        r.set(QStringLiteral("OTELBIRIMFIYATITL"), 80.0);
        r.set(QStringLiteral("ODATIPI"), QStringLiteral("DBL"));
        r.set(QStringLiteral("ODATURU"), QStringLiteral("DENİZ"));
        r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
        r.set(QStringLiteral("FATURANO"), QStringLiteral("OT001"));
        // Applied last, so a change wins over the defaults above, and a null QVariant empties a
        // field. Nothing is derived again here: a changed date would leave KALINANGUN at 3 unless
        // the caller changes that too.
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) r.set(it.key(), it.value());
        return r;
    }

    // Reads every account row as one text, cells separated by a bar. The sorting makes the order
    // predictable for comparisons: FTR rows come before OTEL rows, and within one kind H1 comes
    // before M1.
    QStringList ledger()
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select carikod, borc, alacak, parabirimi, islemturu, evrakcinsi, "
                                             "evrakno, aciklama, vadetarihi from cari_hareket order by evrakcinsi, "
                                             "carikod, kayitno"),
                              {}, test::CellText::Days);
    }
    // Reads the debit and credit kept on the account's card, not the sum of its rows, so a test
    // can check that the two agree. An unknown code gives an empty string, which fails the
    // comparison without an index error.
    QString balance(const char* code)
    {
        return test::rowTexts(
                   db, tr, QStringLiteral("select borc, alacak from firmalar where carikod = :c and sirketkodu = :s"),
                   {{QStringLiteral("c"), QString::fromLatin1(code)}, {QStringLiteral("s"), kCompany}},
                   test::CellText::Days)
            .value(0);
    }
    // A table name cannot be bound as a query parameter, so it is joined into the statement. Pass
    // literal table names only.
    int count(const QString& table)
    {
        return Query::scalar(db, tr, QStringLiteral("select count(*) from ") + table).toInt();
    }
};

// Builds a bare record holding just the given fields, with no defaults from newBooking(). The
// price calculation can therefore be tested without a database and with fields truly absent.
RecordValues values(const QVariantHash& given)
{
    RecordValues r;
    for (auto it = given.cbegin(); it != given.cend(); ++it) r.set(it.key(), it.value());
    return r;
}

}  // namespace

// The expected hash names only the fields a row is about; other fields of the result are not
// compared.
void TestHotel::nightsAndTotals_data()
{
    QTest::addColumn<QVariantHash>("given");
    QTest::addColumn<QVariantHash>("expected");
    // Earlier totals that a recomputation must not leave behind.
    const QVariantHash stale{{"GENELTOPLAMTL", 999.0},
                             {"TOPLAMTUTAR", 999.0},
                             {"KDVTUTARI", 999.0},
                             {"GENELTOPLAMUSD", 999.0},
                             {"OTELGENELTOPLAMTL", 999.0}};
    // Adds the stale totals to a row's input. An expected 0 then proves that the total was
    // written, because a field left alone would still read 999.
    const auto with = [&](QVariantHash h) {
        for (auto it = stale.cbegin(); it != stale.cend(); ++it) h.insert(it.key(), it.value());
        return h;
    };
    // 3 nights x 2 rooms x 1180 = 7080 with VAT included; 7080 / 1.18 = 6000 net, leaving 1080
    // VAT. The USD and hotel totals have no price behind them and must fall from 999 to 0.
    QTest::newRow("10 June to 13 June, 2 rooms at 1180 TL, VAT 18")
        << with({{"GIRISTARIHI", day(6, 10)},
                 {"CIKISTARIHI", day(6, 13)},
                 {"ODASAYISI", 2.0},
                 {"ODAFIYATITL", 1180.0},
                 {"KDVORANI", 18.0}})
        << QVariantHash{{"KALINANGUN", 3.0},   {"GENELTOPLAMTL", 7080.0}, {"TOPLAMTUTAR", 6000.0},
                        {"KDVTUTARI", 1080.0}, {"GENELTOPLAMUSD", 0.0},   {"OTELGENELTOPLAMTL", 0.0}};
    // 3800 / 1,18 = 3220,338…: net and VAT to the kuruş, adding up to the total.
    QTest::newRow("2 rooms, 2 nights at 950: net and VAT stored to the kuruş")
        << with({{"GIRISTARIHI", day(6, 1)},
                 {"CIKISTARIHI", day(6, 3)},
                 {"ODASAYISI", 2.0},
                 {"ODAFIYATITL", 950.0},
                 {"OTELBIRIMFIYATITL", 950.0},
                 {"KDVORANI", 18.0}})
        << QVariantHash{{"KALINANGUN", 2.0},
                        {"GENELTOPLAMTL", 3800.0},
                        {"TOPLAMTUTAR", 3220.34},
                        {"KDVTUTARI", 579.66},
                        {"OTELTOPLAMTUTAR", 3220.34}};
    // An explicit price of 0 is a value like any other: it must clear the earlier totals and not
    // be taken as nothing to compute.
    QTest::newRow("price set to 0: totals 0")
        << with({{"GIRISTARIHI", day(6, 10)}, {"CIKISTARIHI", day(6, 13)}, {"ODASAYISI", 2.0}, {"ODAFIYATITL", 0.0}})
        << QVariantHash{{"GENELTOPLAMTL", 0.0}, {"TOPLAMTUTAR", 0.0}, {"KDVTUTARI", 0.0}};
    QTest::newRow("the same day: no night, totals 0")
        << with({{"GIRISTARIHI", day(6, 10)}, {"CIKISTARIHI", day(6, 10)}, {"ODASAYISI", 1.0}, {"ODAFIYATITL", 500.0}})
        << QVariantHash{{"KALINANGUN", 0.0}, {"GENELTOPLAMTL", 0.0}, {"TOPLAMTUTAR", 0.0}};
    // The nights keep their sign, 8 June minus 10 June being -2, so the wrong dates stay visible.
    // The total stops at 0 and does not become -2 x 500 = -1000.
    QTest::newRow("exit before entry: negative nights, totals 0")
        << with({{"GIRISTARIHI", day(6, 10)}, {"CIKISTARIHI", day(6, 8)}, {"ODASAYISI", 1.0}, {"ODAFIYATITL", 500.0}})
        << QVariantHash{{"KALINANGUN", -2.0}, {"GENELTOPLAMTL", 0.0}};
    // 2 nights x 3 rooms x 40 = 240 USD for the customer and 2 x 3 x 25 = 150 EUR for the hotel,
    // with nothing converted into TL. A missing VAT rate gives a VAT of 0.
    QTest::newRow("USD only, no VAT rate: the currencies stay apart")
        << QVariantHash{{"GIRISTARIHI", day(6, 10)},
                        {"CIKISTARIHI", day(6, 12)},
                        {"ODASAYISI", 3.0},
                        {"ODAFIYATIUSD", 40.0},
                        {"OTELBIRIMFIYATIEURO", 25.0}}
        << QVariantHash{
               {"GENELTOPLAMUSD", 240.0}, {"GENELTOPLAMTL", 0.0}, {"OTELGENELTOPLAMEURO", 150.0}, {"KDVTUTARI", 0.0}};
    // Without an exit date there is nothing to derive the nights from, so the 4 entered must
    // survive takeNights(). They then count in full: 4 x 118 = 472, of which 400 is net and 72
    // VAT.
    QTest::newRow("no exit date: the nights typed stand")
        << QVariantHash{{"GIRISTARIHI", day(6, 10)},
                        {"KALINANGUN", 4.0},
                        {"ODASAYISI", 1.0},
                        {"ODAFIYATITL", 118.0},
                        {"KDVORANI", 18.0}}
        << QVariantHash{{"KALINANGUN", 4.0}, {"GENELTOPLAMTL", 472.0}, {"TOPLAMTUTAR", 400.0}, {"KDVTUTARI", 72.0}};
}

void TestHotel::nightsAndTotals()
{
    QFETCH(QVariantHash, given);
    QFETCH(QVariantHash, expected);
    RecordValues r = values(given);
    // The nights come first because the totals multiply by the KALINANGUN this call fills in.
    HotelPrices::takeNights(r);
    HotelPrices::totals(r);
    // The tolerance absorbs floating point noise only. It is far below a kuruş, so an unrounded
    // net of 3220.338 would fail against 3220.34, and the 17 digits in the message show such a
    // difference.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(qAbs(r.number(it.key()) - it.value().toDouble()) < 1e-9,
                 qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(r.number(it.key()), 0, 'g', 17)));
}

void TestHotel::aSavePostsTheBookingsRowsAndASecondSaveReplacesThem()
{
    Agency a;
    HotelBook b = a.book();
    // KALINANGUN is set to 2 although the dates still span 3 nights. The expected debit of 500 is
    // 2 x 1 x 250, so a save keeps the nights in the record and does not derive them from the
    // dates again.
    RecordValues r = a.booking({{"MCHATSINMI", "E"},
                                {"PARABIRIMI", "USD"},
                                {"ODAFIYATIUSD", 250.0},
                                {"KALINANGUN", 2.0},
                                {"ODASAYISI", 1.0},
                                {"VADETARIHI", QVariant()}});
    // The second argument tells a new booking (true) from a stored one saved again (false). The
    // key to use from here on is the one in the outcome.
    const RecordOutcome saved = b.save(r, true, kToday);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // The account row carries the booking's key as its document number, not VOUCHERNO or FATURANO.
    const QString voucher = QString::number(saved.key);
    const QStringList one{
        QStringLiteral("M1|500.00|0.00|USD|C.Hareket|OTEL|%1|Deniz Otel-DBL DENİZ|2027-06-10").arg(voucher)};
    QCOMPARE(a.ledger(), one);
    QVERIFY(saved.notice.isEmpty());

    // Saved again: still one row; the balance follows the rows.
    r.key = saved.key;
    // With false, the record's key selects the booking to overwrite, which is why it was set from
    // the first save.
    QVERIFY(b.save(r, false, kToday).done());
    QCOMPARE(a.ledger(), one);

    // An invoiced customer posted again is warned of, and still posted.
    r.set(QStringLiteral("MUSTERIFKESILDIMI"), QStringLiteral("E"));
    // MCHATSINMI is still E while the customer now counts as invoiced, and this pair brings the
    // notice. A notice does not stop a save: done() holds and the row is posted.
    const RecordOutcome twice = b.save(r, false, kToday);
    QVERIFY(twice.done());
    QCOMPARE(twice.notice, HotelBook::kDebitsTwice);
    QCOMPARE(a.ledger(), one);

    // A total of 0: the earlier row goes and none is written.
    r.set(QStringLiteral("ODAFIYATIUSD"), 0.0);
    QVERIFY(b.save(r, false, kToday).done());
    QCOMPARE(a.ledger(), QStringList());
    // The card's balance returns to zero along with the row, so taking rows away updates it just
    // as posting does.
    QCOMPARE(a.balance("M1"), QStringLiteral("0.00|0.00"));
}

void TestHotel::theHotelsCostIsACreditOnTheHotel()
{
    Agency a;
    HotelBook b = a.book();
    // Both sides are posted from one save: 3 nights x 2 rooms x 100 = 600 debited to M1, and 3 x 2
    // x 80 = 480 credited to H1. The text of each row names the other party.
    const RecordOutcome saved = b.save(a.booking({{"MCHATSINMI", "E"}, {"OCHATSINMI", "E"}}), true, kToday);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    const QString voucher = QString::number(saved.key);
    QCOMPARE(a.ledger(),
             (QStringList{
                 QStringLiteral("H1|0.00|480.00|TL|C.Hareket|OTEL|%1|Müşteri Ayşe-DBL DENİZ|2027-06-10").arg(voucher),
                 QStringLiteral("M1|600.00|0.00|TL|C.Hareket|OTEL|%1|Deniz Otel-DBL DENİZ|2027-06-10").arg(voucher)}));
    // The cached balances are the sums of the rows.
    QCOMPARE(a.balance("M1"), QStringLiteral("600.00|0.00"));
    QCOMPARE(a.balance("H1"), QStringLiteral("0.00|480.00"));
}

// The first two rows empty two fields at once and expect only one message. This fixes the order of
// the checks: voucher number before customer, customer before hotel.
void TestHotel::saveRefusesAtTheField_data()
{
    QTest::addColumn<QVariantHash>("changes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    QTest::newRow("voucher number") << QVariantHash{{"VOUCHERNO", QVariant()}, {"CARIKOD", QVariant()}}
                                    << HotelBook::kNoVoucher << QStringLiteral("VOUCHERNO");
    QTest::newRow("customer") << QVariantHash{{"CARIKOD", QVariant()}, {"OTELKOD", QVariant()}}
                              << HotelBook::kNoCustomer << QStringLiteral("CARIKOD");
    QTest::newRow("hotel") << QVariantHash{{"OTELKOD", QVariant()}} << HotelBook::kNoHotel << QStringLiteral("OTELKOD");
    // The booking asks for the customer's debit with MCHATSINMI, and that posting needs a
    // currency.
    QTest::newRow("a posting without a currency it can post in")
        << QVariantHash{{"MCHATSINMI", "E"}, {"PARABIRIMI", QVariant()}} << HotelBook::kNoCurrency
        << QStringLiteral("PARABIRIMI");
}

void TestHotel::saveRefusesAtTheField()
{
    QFETCH(QVariantHash, changes);
    QFETCH(QString, message);
    QFETCH(QString, field);
    Agency a;
    const RecordOutcome refused = a.book().save(a.booking(changes), true, kToday);
    QVERIFY(!refused.done());
    QCOMPARE(refused.message, message);
    QCOMPARE(refused.field, field);
    // A refusal must come before anything is written: neither the booking nor an account row may
    // remain.
    QCOMPARE(a.count(QStringLiteral("OTELREZERVASYON")), 0);
    QCOMPARE(a.count(QStringLiteral("CARI_HAREKET")), 0);
}

void TestHotel::aRefusedPostingLeavesTheBookingAsItWas()
{
    Agency a;
    HotelBook b = a.book();
    RecordValues r = a.booking({{"MCHATSINMI", "E"}});
    const RecordOutcome saved = b.save(r, true, kToday);
    QVERIFY(saved.done());
    const QStringList rows = a.ledger();
    // A stored booking saves without the new booking's checks: an empty voucher number is kept.
    r.key = saved.key;
    // The same empty voucher number is refused on a new booking, as saveRefusesAtTheField() shows.
    // Here the record is already stored and false is passed.
    r.set(QStringLiteral("VOUCHERNO"), QVariant());
    QVERIFY(b.save(r, false, kToday).done());
    QCOMPARE(b.read(saved.key).text(QStringLiteral("VOUCHERNO")), QString());
    // A row the ledger refuses (no date to post on) leaves the booking and its rows as they were.
    r.set(QStringLiteral("VOUCHERNO"), QStringLiteral("V-1"));
    // Both dates have to go. With only VADETARIHI empty the row is still posted, as the first save
    // test shows.
    r.set(QStringLiteral("SATISTARIHI"), QVariant());
    r.set(QStringLiteral("VADETARIHI"), QVariant());
    const RecordOutcome refused = b.save(r, false, kToday);
    QVERIFY(!refused.done());
    // V-1 was in the refused record, so finding the number still empty shows that the booking's
    // own update did not survive the failed posting. The two stand or fall together.
    QCOMPARE(b.read(saved.key).text(QStringLiteral("VOUCHERNO")), QString());
    QVERIFY(!b.read(saved.key).isBlank(QStringLiteral("SATISTARIHI")));
    QCOMPARE(a.ledger().size(), rows.size());
}

void TestHotel::copyAndRemoval()
{
    Agency a;
    HotelBook b = a.book();
    const RecordOutcome saved =
        b.save(a.booking({{"MCHATSINMI", "E"}, {"VOUCHERNO", "V-77"}, {"SONUC", "TAMAMLANDI"}}), true, kToday);
    QVERIFY(saved.done());
    // The copy is made from the stored booking by its key and saved at once under a new key, so no
    // further save() is needed.
    const RecordOutcome copied = b.copy(saved.key, kToday);
    QVERIFY2(copied.done(), qPrintable(copied.message));
    QCOMPARE(copied.message, HotelBook::kCopied);
    QVERIFY(copied.key != saved.key);
    const RecordValues source = b.read(saved.key);
    const RecordValues copy = b.read(copied.key);
    // The copy takes over the voucher number, the result and the invoice number unchanged.
    // MCHATSINMI comes along too, which is why the copy posts a debit of its own.
    for (const char* c : {"VOUCHERNO", "SONUC", "MCHATSINMI", "CARIKOD", "OTELKOD", "FATURANO"})
        QCOMPARE(copy.text(QString::fromLatin1(c)), source.text(QString::fromLatin1(c)));
    QCOMPARE(copy.number(QStringLiteral("GENELTOPLAMTL")), 600.0);
    // Each booking has its own row.
    QCOMPARE(Query::scalar(a.db, a.tr,
                           QStringLiteral("select count(distinct evrakkayitno) from cari_hareket where evrakcinsi = "
                                          "'OTEL'"))
                 .toInt(),
             2);

    // The removal takes the booking and its rows, the copy keeps its own.
    const RecordOutcome removed = b.remove(saved.key, kToday);
    QVERIFY(removed.done());
    QCOMPARE(removed.message, HotelBook::kDeleted);
    // Reading a key that no longer exists yields a record with key 0, not an error.
    QCOMPARE(b.read(saved.key).key, 0);
    QCOMPARE(a.count(QStringLiteral("OTELREZERVASYON")), 1);
    // The query has no condition: one row is expected to be left, and its evrakkayitno must be the
    // key of the copy.
    QCOMPARE(Query::scalar(a.db, a.tr, QStringLiteral("select evrakkayitno from cari_hareket")).toLongLong(),
             copied.key);
    QCOMPARE(a.balance("M1"), QStringLiteral("600.00|0.00"));
}

// The booking is saved without MCHATSINMI, so it posts no account row itself and the ledger read
// below holds the invoice's row alone. The quantity sold is 3 nights x 2 rooms = 6.
void TestHotel::anInvoiceSellsEveryRoomForEveryNight()
{
    Agency a;
    HotelBook b = a.book();
    // The booking's own invoice date is an older one: the invoice is dated today, its line alike.
    const RecordOutcome saved = b.save(a.booking({{"FATURATARIHI", day(6, 1)}}), true, kToday);
    QVERIFY(saved.done());
    QVERIFY(!HotelInvoicing::invoiced(b.read(saved.key)));
    HotelInvoicing invoicing(a.db, a.tr, a.ctx, {}, kToday);
    const qint64 invoice = invoicing.invoice(b.read(saved.key)).key;
    QVERIFY(invoice > 0);

    // Header and line: 6 nights sold at 100 TL with VAT included, numbered and dated alike.
    // The invoice stores its amounts to the kuruş: the line's base 600,00 / 1,18
    // is 508,47, its VAT at 18 % 91,52 and the invoice's total, debited to the
    // customer, the sum of the two, 599,99; the line adds up alike.
    QCOMPARE(test::rowTexts(a.db, a.tr,
                            QStringLiteral("select kayitno, faturano, faturatarihi, faturaturu, carikod, geneltoplam, "
                                           "kdvtutari, siparisno from fatura"),
                            {}, test::CellText::Days),
             QStringList{
                 QStringLiteral("%1|OT001|2027-06-10|SATIŞ FATURASI|M1|599.99|91.52|%2").arg(invoice).arg(saved.key)});
    // The line refers to its header through faturakayitno, a column read back with two decimals,
    // hence the .00 after the key.
    QCOMPARE(test::rowTexts(a.db, a.tr,
                            QStringLiteral("select faturakayitno, faturano, faturatarihi, stokkodu, miktar, birim, "
                                           "nettutar, toplamtutar from faturahareketi"),
                            {}, test::CellText::Days),
             QStringList{QStringLiteral("%1.00|OT001|2027-06-10|KONAKLAMA|6.00|Gece|508.47|599.99").arg(invoice)});
    // The stock exit carries the invoice's key and the card counts it.
    QCOMPARE(test::rowTexts(a.db, a.tr,
                            QStringLiteral("select stokhareketkodu, islemturu, cikismiktar, evrakno from stokhareketi"),
                            {}, test::CellText::Days),
             QStringList{QStringLiteral("%1|ÇIKIŞ|6.00|OT001").arg(invoice)});
    // 50 nights of opening stock less the 6 sold. The second invoice below takes another 6,
    // leaving 38.
    QCOMPARE(Query::scalar(a.db, a.tr, QStringLiteral("select kalanstokmiktari from stok where stokno = 'KONAKLAMA'"))
                 .toDouble(),
             44.0);
    // The invoice's own account row; the booking marked invoiced.
    QCOMPARE(a.ledger(), QStringList{QStringLiteral("M1|599.99|0.00|TL|Fatura|FTR|OT001|SATIŞ FATURASI|2027-06-10")});
    QVERIFY(HotelInvoicing::invoiced(b.read(saved.key)));

    // A second run (the window asks first) under the number the first
    // invoice holds is refused and writes nothing; under a number of its own
    // it writes a further invoice.
    QVERIFY_THROWS_EXCEPTION(invoicing::InvoicePostingError, invoicing.invoice(b.read(saved.key)));
    QCOMPARE(a.count(QStringLiteral("FATURA")), 1);
    RecordValues again = b.read(saved.key);
    // The new number is set in the record only, without saving the booking. That is enough,
    // because the invoice is made from the record passed in.
    again.set(QStringLiteral("FATURANO"), QStringLiteral("OT002"));
    QVERIFY(invoicing.invoice(again).key != invoice);
    QCOMPARE(a.count(QStringLiteral("FATURA")), 2);
    QCOMPARE(a.count(QStringLiteral("STOKHAREKETI")), 2);
    QCOMPARE(Query::scalar(a.db, a.tr, QStringLiteral("select kalanstokmiktari from stok where stokno = 'KONAKLAMA'"))
                 .toDouble(),
             38.0);
}

void TestHotel::anInvoiceWithoutServiceWritesNothing()
{
    Agency a;
    HotelBook b = a.book();
    // A booking may be saved without a service; only the invoice needs one, as the source of its
    // line and stock exit.
    const RecordOutcome saved = b.save(a.booking({{"STOKKODU", QVariant()}}), true, kToday);
    QVERIFY(saved.done());
    HotelInvoicing invoicing(a.db, a.tr, a.ctx, {}, kToday);
    // The checks that follow cover header, line, stock exit and the booking's mark, so a refused
    // invoice leaves no part of itself behind.
    QVERIFY_THROWS_EXCEPTION(invoicing::InvoicePostingError, invoicing.invoice(b.read(saved.key)));
    QCOMPARE(a.count(QStringLiteral("FATURA")), 0);
    QCOMPARE(a.count(QStringLiteral("FATURAHAREKETI")), 0);
    QCOMPARE(a.count(QStringLiteral("STOKHAREKETI")), 0);
    QVERIFY(!HotelInvoicing::invoiced(b.read(saved.key)));
}

void TestHotel::theHotelChargesItsCustomerTwiceWhenInvoiced()
{
    Agency a;
    HotelBook b = a.book();
    // 3 nights of 2 rooms at 1.180 TL: the customer is debited 7.080, the hotel credited 480.
    const RecordOutcome saved =
        b.save(a.booking({{"MCHATSINMI", "E"}, {"OCHATSINMI", "E"}, {"ODAFIYATITL", 1180.0}}), true, kToday);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    QCOMPARE(a.balance("M1"), QStringLiteral("7080.00|0.00"));

    // The invoice takes over the customer's debit; the hotel's credit stays.
    HotelInvoicing(a.db, a.tr, a.ctx, {}, kToday).invoice(b.read(saved.key));
    // One debit for M1 remains, now of kind FTR under the invoice number; the booking's own OTEL
    // debit is gone. The FTR row stands first because ledger() sorts by document kind.
    const QStringList once{
        QStringLiteral("M1|7080.00|0.00|TL|Fatura|FTR|OT001|SATIŞ FATURASI|2027-06-10"),
        QStringLiteral("H1|0.00|480.00|TL|C.Hareket|OTEL|%1|Müşteri Ayşe-DBL DENİZ|2027-06-10").arg(saved.key)};
    QCOMPARE(a.ledger(), once);
    QCOMPARE(a.balance("M1"), QStringLiteral("7080.00|0.00"));
    QCOMPARE(a.balance("H1"), QStringLiteral("0.00|480.00"));
    // Read again after invoicing, because the invoice changes the stored booking. A record read
    // earlier would still ask for the customer's debit.
    const RecordValues stored = b.read(saved.key);
    QVERIFY(HotelInvoicing::invoiced(stored));
    // Invoicing switches MCHATSINMI from E to H. This is what keeps a later save from posting the
    // debit again, and from giving the notice that an invoiced customer with E brings.
    QCOMPARE(stored.text(QStringLiteral("MCHATSINMI")).trimmed(), QStringLiteral("H"));

    // Saved again as stored: no second debit and nothing to warn of.
    const RecordOutcome again = b.save(stored, false, kToday);
    QVERIFY2(again.done(), qPrintable(again.message));
    QVERIFY(again.notice.isEmpty());
    QCOMPARE(a.ledger(), once);
    QCOMPARE(a.balance("M1"), QStringLiteral("7080.00|0.00"));
}

// The amounts are written in the order both queries of the test select them, so one string serves
// for the header and the line.
void TestHotel::theInvoiceLineKeptTheVatIncludedTotalAboveTheHeader_data()
{
    QTest::addColumn<double>("price");  // a night of a room, VAT included
    QTest::addColumn<double>("rooms");  // for 3 nights
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("amounts");  // net | VAT | total, header and line alike

    QTest::newRow("600,00 at 18 %: a kuruş less") << 100.0 << 2.0 << 18.0 << QStringLiteral("508.47|91.52|599.99");
    // 3 x 33.33 = 99.99; 99.99 / 1.2 = 83.325 is stored as 83.33, and 20 % of that, 16.666, as
    // 16.67. The sum is 100.00, a kuruş above the price, so the rounding can go either way.
    QTest::newRow("99,99 at 20 %: the VAT rounds up") << 33.33 << 1.0 << 20.0 << QStringLiteral("83.33|16.67|100.00");
    QTest::newRow("a net of whole kuruş") << 1180.0 << 2.0 << 18.0 << QStringLiteral("6000.00|1080.00|7080.00");
}

void TestHotel::theInvoiceLineKeptTheVatIncludedTotalAboveTheHeader()
{
    QFETCH(double, price);
    QFETCH(double, rooms);
    QFETCH(double, rate);
    QFETCH(QString, amounts);
    Agency a;
    HotelBook b = a.book();
    RecordValues booking = a.booking({{"ODAFIYATITL", price}, {"ODASAYISI", rooms}});
    booking.set(QStringLiteral("KDVORANI"), rate);
    const RecordOutcome saved = b.save(booking, true, kToday);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // The invoice is made from the stored booking, so the price, rooms and rate under test have
    // passed through a save first.
    HotelInvoicing(a.db, a.tr, a.ctx, {}, kToday).invoice(b.read(saved.key));
    // The line's total is its net and VAT as the header rounds them, not the
    // VAT-included price it was sold at.
    for (const QString& sql : {QStringLiteral("select malzemetutari, kdvtutari, geneltoplam from fatura"),
                               QStringLiteral("select nettutar, kdvtutari, toplamtutar from faturahareketi")})
        QCOMPARE(test::rowTexts(a.db, a.tr, sql, {}, test::CellText::Days), QStringList{amounts});
    // The first two cells of the ledger row are account and debit, and the last part of amounts is
    // the total. The customer thus owes what the invoice says, 599.99 in the first row and not
    // 600.00.
    QCOMPARE(a.ledger().value(0).section(QLatin1Char('|'), 0, 1), QStringLiteral("M1|") + amounts.section('|', 2));
}

}  // namespace tst_hotel

// The test class is declared in this source file, so its moc output has to be included here, after
// the class, for Q_OBJECT to link.
NORELSA_TEST_MAIN(tst_hotel, TestHotel)

#include "tst_hotel.moc"
