// Every sector road that turns its own document into an invoice, side by
// side: the customer is charged once, whether or not the document charged
// him before its invoice, and the invoice's number follows the invoices' one
// rule (a number the document gives is refused when another invoice holds
// it; a document without one takes the series' next free number).

#include "airjobbook.h"
#include "airjobinvoicing.h"
#include "dbchecks.h"
#include "hotelbook.h"
#include "hotelinvoicing.h"
#include "hotelprices.h"
#include "intljobbook.h"
#include "intljobinvoicing.h"
#include "invoicenumbers.h"
#include "invoicepostingerror.h"
#include "jobbook.h"
#include "jobinvoicing.h"
#include "materiallist.h"
#include "packagingorders.h"
#include "query.h"
#include "recordreads.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"
#include "translationinvoicing.h"
#include "translationjobs.h"
#include "workorderinvoicing.h"
#include "workorders.h"

#include <QtTest>

#include <cmath>
#include <functional>

namespace tst_sectorinvoices {

using namespace nor;
using columns::RecordValues;
using shell::RecordOutcome;

// Takes one document per road from its save to its invoice on a test database of its own, then
// checks the customer's balance, the invoice's sums and its number. The differences between roads
// sit in two switches over Road: Sector::save builds and stores the document, and Sector::invoice
// hands the key it returned to that road's invoicing. The test bodies are therefore the same for
// every row. Sector's constructor adds the accounts and stocks that save refers to. Amounts are
// compared as whole kuruş, and a refusal reaches the tests as an InvoicePostingError.
class TestSectorInvoices : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs the test once
    // for each row that slot adds.
    void theCustomerIsChargedOnceWhenTheDocumentIsInvoiced_data();
    void theCustomerIsChargedOnceWhenTheDocumentIsInvoiced();
    void anInvoiceNumberInUseIsRefusedOnEveryRoad_data();
    void anInvoiceNumberInUseIsRefusedOnEveryRoad();
    void aDocumentWithoutANumberTakesTheNextFreeOne_data();
    void aDocumentWithoutANumberTakesTheNextFreeOne();
};

namespace {

const QString& kCompany = test::kTestCompany;
// Read once at start-up, so a document and its invoicing are given the same day even when a run
// passes midnight.
const QDate kToday = QDate::currentDate();

// Each value picks a case in both save and invoice. A value without one falls through to their
// closing return 0, which the tests reject as a key. PaidWorkOrder and TranslationTypedTotal share
// the case of the value above them and differ in a few fields only.
enum class Road {
    WorkOrder,
    PaidWorkOrder,
    Translation,
    TranslationTypedTotal,
    Hotel,
    TransportJob,
    IntlJob,
    AirJob,
    Packaging
};

/// Customer C1 and the parties of every road, the company's cash box and the stocks the invoices sell.
struct Sector {
    // Declared first because db and tr refer into it: members are built in the order of their
    // declaration and destroyed in reverse, so the database outlasts both references.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext ctx = test::login(QStringLiteral("ali"));

    Sector()
    {
        // C1 is the customer charged, C2 the holder of the invoices already stored in the two
        // number tests, T1 the translator and D1 the driver. They start without a balance, so the
        // figures in roads() count from zero.
        for (const char* code : {"C1", "C2", "P1", "T1", "D1"}) {
            QVariantHash card = test::noBalance();
            card.insert(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL"));
            test::addAccount(
                db, {QString::fromLatin1(code), QStringLiteral("Ünvan ") + QLatin1String(code), kCompany, card});
        }
        QVariantHash hotel = test::noBalance();
        hotel.insert(QStringLiteral("KAYITTURU"), QStringLiteral("OTEL"));
        test::addAccount(db, {QStringLiteral("H1"), QStringLiteral("Deniz Otel"), kCompany, hotel});
        test::addCashBox(db);
        // One stock for each road that names its own: KONAKLAMA for the hotel booking, N01 for the
        // domestic transport job, UN for the packaging order.
        for (const char* code : {"KONAKLAMA", "N01", "UN"})
            test::addStock(db,
                           {QString::fromLatin1(code), QString::fromLatin1(code), kCompany, test::openingStock(1000)});
        // The work order's material, priced so that the sum is easy to follow: two pieces at 150
        // make 300, and 20 % VAT adds 60, which gives the 360 of its invoice.
        QVariantHash material = test::openingStock(10);
        material.insert(QStringLiteral("parabirimi"), QStringLiteral("TL"));
        material.insert(QStringLiteral("satisfiyati1"), 150.0);
        material.insert(QStringLiteral("kdv"), 20);
        material.insert(QStringLiteral("birim"), QStringLiteral("Adet"));
        // The key is kept because the material list takes a stock by its card's key, not by its
        // code.
        materialCard = test::addStock(db, {QStringLiteral("MLZ"), QStringLiteral("Malzeme"), kCompany, material});
    }

    // This initialiser runs before the constructor's body although it stands below it, so the key
    // assigned there is not reset to 0.
    qint64 materialCard = 0;

    /// C1's balance as its rows give it, in kuruş; the card's cached balance must agree.
    qint64 balance()
    {
        // Debit less credit, so what C1 owes is positive. The coalesce calls turn the null sum of
        // an account without rows into 0. Rounding after the multiplication gives a whole number
        // that compares exactly: 708.0 becomes 70800.
        return std::llround(Query::scalar(db, tr,
                                          QStringLiteral("select coalesce(sum(borc), 0) - coalesce(sum(alacak), 0) "
                                                         "from cari_hareket where carikod = 'C1' and sirketkodu = :s"),
                                          {{QStringLiteral("s"), kCompany}})
                                .toDouble() *
                            100.0);
    }
    /// The row's figures of the invoice `key`, in kuruş.
    QList<qint64> kurus(const QString& sql, qint64 key)
    {
        // The statement must select at least five columns, since the loop reads the values 0 to 4.
        // Without a row the list comes back empty, which is why the caller checks its size before
        // it indexes.
        Query q(db, tr);
        q.prepare(sql);
        q.bind(QStringLiteral("k"), key);
        q.execute();
        QList<qint64> out;
        if (!q.next()) return out;
        for (int i = 0; i < 5; ++i) out << std::llround(q.value(i).toDouble() * 100.0);
        return out;
    }
    // Counts the whole table without a filter on company, which holds as a check because each test
    // row builds a Sector of its own.
    int invoices() { return Query::scalar(db, tr, QStringLiteral("select count(*) from fatura"), {}).toInt(); }
    // Trimmed, so that blanks around the stored number do not count in a comparison.
    QString numberOf(qint64 invoice)
    {
        return Query::scalar(db, tr, QStringLiteral("select faturano from fatura where kayitno = :k"),
                             {{QStringLiteral("k"), invoice}})
            .toString()
            .trimmed();
    }

    /// Saves the road's document of C1 with the invoice number `number` (empty: none) and returns its key.
    qint64 save(Road road, const QString& number);
    /// Invoices the saved document; returns the invoice's key.
    qint64 invoice(Road road, qint64 key);
};

// Every road's book or order class makes a new record, the case fills in what matters for the
// charge, and the save's outcome becomes a key. The customer's code goes into CARIKOD,
// MUSTERICARIKOD or MSUTERICARIKOD depending on the road, and the names must stay as they are
// written here.
qint64 Sector::save(Road road, const QString& number)
{
    const QDateTime now(kToday, QTime(10, 0));
    // A failed save turns into key 0 with its message in the test's output, so the caller's check
    // for a positive key fails with the reason beside it.
    const auto done = [](const RecordOutcome& o) {
        if (!o.done()) qWarning() << o.message;
        return o.done() ? o.key : 0;
    };
    switch (road) {
        case Road::WorkOrder:
        case Road::PaidWorkOrder: {
            // Labour 500 and a material list of 2 × 150 + 20 % VAT = 360: the work order charges 860.
            translation::WorkOrders book(db, ctx, shell::Rights::full());
            RecordValues r = book.newWorkOrder({}, book.nextKey(), now);
            r.set(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
            r.set(QStringLiteral("CARIUNVAN"), QStringLiteral("Ünvan C1"));
            r.set(QStringLiteral("ISCILIKTUTARI"), 500.0);
            r.set(QStringLiteral("FATURANO"), number);
            // Saved a first time without its material, because the material list is created for
            // the key of a stored work order.
            const qint64 key = done(book.save(r, true, now));
            translation::MaterialList list(db, tr, ctx);
            const orders::OrderHeader h = list.create(key);
            orders::OrderLine line = list.newLine(h);
            // The card goes onto the line first and the quantity after it; storeLine then stores
            // both, 2 × 150 and the VAT on them.
            list.putStock(line, materialCard, true);
            line.MIKTAR = 2.0;
            list.storeLine(h, line);
            // Read back from the table because the material's total came into being with the
            // stored line; the record r from before the first save does not have it.
            RecordValues stored = *columns::readRecord(db, translation::WorkOrders::records(), key, kCompany);
            stored.key = key;
            // Labour and material with VAT: 500 + 360 = 860, the balance roads() expects before
            // the invoice.
            stored.set(QStringLiteral("TOPLAMTUTAR"), 500.0 + stored.number(QStringLiteral("MALZEMEGENELTUTAR")));
            // Set only on this second save, when the total to be charged is complete.
            stored.set(QStringLiteral("MUSTERICH"), QStringLiteral("E"));
            // Paid on the spot: the payment of 860 cancels the charge of 860, so C1 stands at 0
            // before the invoice and has to stay there after it.
            if (road == Road::PaidWorkOrder) stored.set(QStringLiteral("MUSTERIODEMEATMA"), QStringLiteral("E"));
            // The outcome passes through done for its warning alone; the key returned is the first
            // save's.
            done(book.save(stored, false, now));
            return key;
        }
        case Road::Translation:
        case Road::TranslationTypedTotal: {
            translation::TranslationJobs book(db, ctx, shell::Rights::full(), {});
            RecordValues r = book.newJob(book.nextKey(), kToday);
            // Only the first entry spells out its types. It fixes the list's element as a pair of
            // const char* and QVariant, and the braced entries after it convert to that; moved out
            // of first place it would leave them without a type. The figures are 1000 net, 18 %
            // VAT of 180 and a total of 1180. The currency columns take T here, while the invoice
            // is later checked for TL.
            for (const auto& [column, value] : {std::pair{"MUSTERICARIKOD", QVariant(QStringLiteral("C1"))},
                                                {"MUSTERICARIUNVAN", QStringLiteral("Ünvan C1")},
                                                {"MPARABIRIMI", QStringLiteral("T")},
                                                {"TPARABIRIMI", QStringLiteral("T")},
                                                {"KDVORANI", 18.0},
                                                {"MUSTERITUTARI", 1000.0},
                                                {"MUSTERIKDVTUTARI", 180.0},
                                                {"MUSTERIGENELTOPLAM", 1180.0},
                                                {"CEVIRMENCARIKOD", QStringLiteral("T1")},
                                                {"CEVIRMENCARIUNVAN", QStringLiteral("Ünvan T1")},
                                                {"CEVIRMENTUTARI", 300.0},
                                                {"ORJINALDIL", QStringLiteral("İNGİLİZCE")},
                                                {"CEVRILECEKDIL", QStringLiteral("TÜRKÇE")},
                                                {"FATURANO", number}})
                r.set(QString::fromLatin1(column), value);
            // The total typed by hand, the unit price not worked anew: no net or VAT beside it.
            if (road == Road::TranslationTypedTotal)
                for (const char* column : {"MUSTERITUTARI", "MUSTERIKDVTUTARI"})
                    r.set(QString::fromLatin1(column), 0.0);
            // With the typed total the record goes in holding 1180 as its total beside a net and
            // VAT of 0. The invoice made from it must still have a net and a VAT that add up to
            // 1180.
            return done(book.save(r, true));
        }
        case Road::Hotel: {
            // 3 nights of 2 rooms at 118 TL, VAT included: 708.
            realestate::HotelBook book(db, ctx, shell::Rights::full());
            RecordValues r = book.newBooking(book.nextKey(), kToday);
            // The VAT rate comes to the booking with the customer's card values, not through a set
            // of its own further down.
            realestate::HotelBook::takeCustomer(r, {{"CARIKOD", "C1"}, {"FIRMA_ADI", "Ünvan C1"}, {"KDVORANI", 18.0}});
            realestate::HotelBook::takeHotel(r, {{"CARIKOD", "H1"}, {"FIRMA_ADI", "Deniz Otel"}});
            realestate::HotelBook::takeStock(r, QStringLiteral("KONAKLAMA"), QStringLiteral("KONAKLAMA"));
            r.set(QStringLiteral("GIRISTARIHI"), QDateTime(kToday, QTime(0, 0)));
            r.set(QStringLiteral("CIKISTARIHI"), QDateTime(kToday.addDays(3), QTime(0, 0)));
            // Has to follow both dates, as the nights are worked out from them: today to three
            // days later gives 3, and 3 × 2 rooms × 118 makes 708.
            realestate::HotelPrices::takeNights(r);
            r.set(QStringLiteral("ODASAYISI"), 2.0);
            r.set(QStringLiteral("ODAFIYATITL"), 118.0);
            // The hotel's own price for a room. It plays no part in C1's 708.
            r.set(QStringLiteral("OTELBIRIMFIYATITL"), 80.0);
            r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
            // The booking is to charge C1 by itself, before any invoice; the row in roads()
            // expects 708 at that point.
            r.set(QStringLiteral("MCHATSINMI"), QStringLiteral("E"));
            r.set(QStringLiteral("FATURANO"), number);
            return done(book.save(r, true, kToday));
        }
        case Road::TransportJob: {
            // 10 × 100 at 18 %: 1180 charged to the sender.
            QStringList parameters;
            while (parameters.size() < 29) parameters << QString();
            // The list is padded to 29 entries first so that this index exists. Sector::invoice
            // builds the same list, and the two must stay alike for the job to be saved and
            // invoiced under the same parameters.
            parameters[20] = QStringLiteral("0");
            transport::JobBook book(db, ctx, shell::Rights::full(), parameters);
            RecordValues r = book.newRecord(book.nextKey(), kToday);
            // The total of 1180 is set as it stands, VAT included: 10 × 100 = 1000 plus 180. The
            // 800 belongs to the driver D1 and must not show in C1's balance.
            for (const auto& [column, value] : {std::pair{"MSUTERICARIKOD", QVariant(QStringLiteral("C1"))},
                                                {"MUSTERICARIUNVAN", QStringLiteral("Ünvan C1")},
                                                {"SOFORCARIKOD", QStringLiteral("D1")},
                                                {"SOFORCARIUNVAN", QStringLiteral("Ünvan D1")},
                                                {"NAKLIYEMMIKTARI", 10.0},
                                                {"NAKLIYEBIRIMFIYATI", 100.0},
                                                {"MUSTERINAKLIYETUTARI", 1180.0},
                                                {"SOFORNAKLIYETUTARI", 800.0},
                                                {"STOKKODU", QStringLiteral("N01")},
                                                {"STOKADI", QStringLiteral("N01")},
                                                {"FATURANO", number}})
                r.set(QString::fromLatin1(column), value);
            return done(book.save(r, true, kToday));
        }
        case Road::IntlJob: {
            QStringList parameters;
            // The parameters are passed by position, so the defaults are taken in the order of
            // their definitions.
            for (const shell::ParameterDef& d : transport::IntlJobBook::parameterDefinitions())
                parameters << d.defaultValue;
            transport::IntlJobBook book(db, ctx, shell::Rights::full(), parameters);
            RecordValues r = book.newRecord(book.nextKey(), kToday);
            r.set(QStringLiteral("MSUTERICARIKOD"), QStringLiteral("C1"));
            r.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Ünvan C1"));
            // The amount is net. Its invoice makes 1000 × 1.18 = 1180 of it, and until then C1's
            // balance stays at 0.
            r.set(QStringLiteral("MUSTERINAKLIYETUTARI"), 1000.0);
            r.set(QStringLiteral("KDVORANI"), 18.0);
            r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
            r.set(QStringLiteral("FATURANO"), number);
            return done(book.save(r, true, {}, kToday));
        }
        case Road::AirJob: {
            // Freight 1000 TL charged; its invoice adds 18 % VAT.
            transport::AirJobBook book(db, ctx, {QStringLiteral("TL"), {}, QStringLiteral("H")});
            RecordValues r = book.newRecord(book.nextKey(), kToday);
            r.set(QStringLiteral("POZISYONNO"), QStringLiteral("HV-001"));
            r.set(QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1"));
            r.set(QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("Ünvan C1"));
            r.set(QStringLiteral("MUSTERICH"), QStringLiteral("E"));
            r.set(QStringLiteral("NAVLUNBEDELI"), 1000.0);
            r.set(QStringLiteral("NAVLUNPARABIRIMI"), QStringLiteral("TL"));
            // Counts in the invoice only. The job's own charge is the bare 1000; the invoice puts
            // 1000 × 1.18 = 1180 in its place, where a second charge on top would give 2180.
            r.set(QStringLiteral("KDVORANI"), 18.0);
            r.set(QStringLiteral("FATURANO"), number);
            return done(book.save(r, true));
        }
        case Road::Packaging: {
            // A sales order of 10 × 10 at 18 %: nothing charged until its invoice.
            production::PackagingOrders orders(db, ctx);
            RecordValues h = orders.newOrder(now);
            h.set(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
            h.set(QStringLiteral("CARIUNVAN"), QStringLiteral("Ünvan C1"));
            h.set(QStringLiteral("SIPARISTURU"), production::PackagingOrders::kSalesOrder);
            // The header's rate is 0 while the line carries 18 %, so the 118 expected after the
            // invoice can only come from the line.
            h.set(QStringLiteral("KDVORANI"), 0.0);
            h.set(QStringLiteral("FATURANO"), number);
            h.set(QStringLiteral("FATURATARIHI"), QDateTime(kToday, QTime(0, 0)));
            // The line's figures agree with each other: 10 pieces at 10 make 100 gross, nothing is
            // taken off for the net, and 18 of VAT gives 118.
            RecordValues l;
            for (const auto& [column, value] : {std::pair{"STOKKODU", QVariant(QStringLiteral("UN"))},
                                                {"STOKADI", QStringLiteral("UN")},
                                                {"MIKTAR", 10.0},
                                                {"TUTAR", 10.0},
                                                {"BIRIMFIYATI", 10.0},
                                                {"DOVIZKURU", 1.0},
                                                {"PARABIRIMI", QStringLiteral("TL")},
                                                {"BURUTTUTAR", 100.0},
                                                {"NETTUTAR", 100.0},
                                                {"KDVORANI", 18.0},
                                                {"KDVTUTARI", 18.0},
                                                {"TOPLAMTUTAR", 118.0}})
                l.set(QString::fromLatin1(column), value);
            return done(orders.save(h, {l}));
        }
    }
    // Reached only by a value that has no case above; 0 counts as a failed save.
    return 0;
}

// The roads answer in different shapes: a result holding the key, a bare key or a RecordOutcome.
// Each is reduced here to the invoice's key. Nothing is caught, so an InvoicePostingError goes
// straight to the test that wants its text.
qint64 Sector::invoice(Road road, qint64 key)
{
    switch (road) {
        case Road::WorkOrder:
        case Road::PaidWorkOrder:
            return translation::WorkOrderInvoicing(db, tr, ctx).invoice(key).invoiceKey;
        case Road::Translation:
        case Road::TranslationTypedTotal: {
            // Needed only for its posting context; the job itself is named by its key.
            translation::TranslationJobs book(db, ctx, shell::Rights::full(), {});
            return translation::TranslationInvoicing(db, tr, ctx, book.postingContext(kToday)).invoice(key).invoiceKey;
        }
        case Road::Hotel: {
            const realestate::HotelBook book(db, ctx, shell::Rights::full());
            // This invoicing takes the booking as a record, so it is read back from the table
            // first and carries what the save stored, not what the test typed.
            return realestate::HotelInvoicing(db, tr, ctx, {}, kToday).invoice(book.read(key)).key;
        }
        case Road::TransportJob: {
            QStringList parameters;
            while (parameters.size() < 29) parameters << QString();
            parameters[20] = QStringLiteral("0");
            const transport::JobBook book(db, ctx, shell::Rights::full(), parameters);
            return transport::JobInvoicing(db, ctx, kToday).invoice(book.read(key));
        }
        case Road::IntlJob: {
            QStringList parameters;
            for (const shell::ParameterDef& d : transport::IntlJobBook::parameterDefinitions())
                parameters << d.defaultValue;
            const transport::IntlJobBook book(db, ctx, shell::Rights::full(), parameters);
            return transport::IntlJobInvoicing(db, ctx, book, kToday).invoice(key);
        }
        case Road::AirJob:
            return transport::AirJobInvoicing(db, ctx, kToday).invoice(key);
        case Road::Packaging: {
            // Here a refusal comes back as an outcome. It is thrown on as the exception the other
            // roads use, so one catch in the tests serves them all.
            const RecordOutcome o = production::PackagingOrders(db, ctx).toInvoice(key, true);
            if (!o.done()) throw invoicing::InvoicePostingError({o.message});
            return o.key;
        }
    }
    return 0;
}

// Shared by two tests; the one about numbers in use fetches only the road and leaves the amounts
// alone. The balances are in TL and turned into kuruş where they are compared.
void roads()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<double>("before");  // C1's balance after the document's save
    QTest::addColumn<double>("after");   // and after its invoice
    // 860 charged; the material's invoice of 360 stands in for that part of the charge.
    QTest::newRow("work order's material") << Road::WorkOrder << 860.0 << 860.0;
    QTest::newRow("work order's material, the work order paid in cash") << Road::PaidWorkOrder << 0.0 << 0.0;
    QTest::newRow("translation job") << Road::Translation << 1180.0 << 1180.0;
    QTest::newRow("translation job of a typed total") << Road::TranslationTypedTotal << 1180.0 << 1180.0;
    // A charge made twice would show as 1416 after the invoice instead of 708.
    QTest::newRow("hotel booking") << Road::Hotel << 708.0 << 708.0;
    QTest::newRow("domestic transport job") << Road::TransportJob << 1180.0 << 1180.0;
    // The position charges no one on its own; its invoice charges the customer.
    QTest::newRow("international transport job") << Road::IntlJob << 0.0 << 1180.0;
    // The freight without VAT, then the invoice with it.
    QTest::newRow("air cargo job") << Road::AirJob << 1000.0 << 1180.0;
    QTest::newRow("packaging order") << Road::Packaging << 0.0 << 118.0;
}

}  // namespace

void TestSectorInvoices::theCustomerIsChargedOnceWhenTheDocumentIsInvoiced_data()
{
    roads();
}

// The balance is taken on both sides of the invoice. The first comparison proves what the document
// charged by itself, so the second can tell an invoice that replaces the charge from one that adds
// to it.
void TestSectorInvoices::theCustomerIsChargedOnceWhenTheDocumentIsInvoiced()
{
    QFETCH(Road, road);
    QFETCH(double, before);
    QFETCH(double, after);
    Sector s;
    // Every road's document names its invoice's number (a packaging order must).
    const qint64 key = s.save(road, QStringLiteral("77"));
    QVERIFY(key > 0);
    QCOMPARE(s.balance(), std::llround(before * 100.0));
    const qint64 invoice = s.invoice(road, key);
    QVERIFY(invoice > 0);
    QCOMPARE(s.balance(), std::llround(after * 100.0));
    // A TL invoice stores its total as its TL value.
    QCOMPARE(
        test::rowTexts(s.db, s.tr,
                       QStringLiteral("select dovizparabirimi, tltutari - geneltoplam from fatura where kayitno = :k"),
                       {{QStringLiteral("k"), invoice}}),
        QStringList{QStringLiteral("TL|0")});
    // The invoice adds up to the kuruş: its header's net and VAT, and its lines', make its total.
    const QList<qint64> kurus =
        s.kurus(QStringLiteral(
                    "select h.malzemetutari, h.kdvtutari, h.geneltoplam, (select sum(l.nettutar) from faturahareketi l "
                    "where l.faturakayitno = h.kayitno), (select sum(l.kdvtutari) from faturahareketi l "
                    "where l.faturakayitno = h.kayitno) from fatura h where h.kayitno = :k"),
                invoice);
    // Must stand before the indexing below: a failed QCOMPARE leaves the test, so an invoice that
    // was not found never leads to a read past the end of the list.
    QCOMPARE(kurus.size(), 5);
    // The hotel's 708 at 18 % included, for example, splits into 600 and 108: 60000 + 10800 =
    // 70800. The work order's invoice covers its material alone: 30000 + 6000 = 36000.
    QCOMPARE(kurus[0] + kurus[1], kurus[2]);
    // The header can be right while the lines are not, for instance when VAT is rounded line by
    // line, so their sums are held to the same total.
    QCOMPARE(kurus[3] + kurus[4], kurus[2]);
    // An empty text means that the card's cached balance and its rows agree. The hotel, the
    // translator and the driver are checked as well as the customer, since a document may post to
    // them too.
    for (const char* code : {"C1", "H1", "T1", "D1"})
        QCOMPARE(test::cacheMismatch(s.db, kCompany, QString::fromLatin1(code)), QString());
}

void TestSectorInvoices::anInvoiceNumberInUseIsRefusedOnEveryRoad_data()
{
    roads();
}

void TestSectorInvoices::anInvoiceNumberInUseIsRefusedOnEveryRoad()
{
    QFETCH(Road, road);
    Sector s;
    // A sales invoice "2" of another customer, saved in the invoice window.
    test::insertRow(s.db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCFATURA"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("FATURANO"), QStringLiteral("2")},
                     {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                     {QStringLiteral("FATURATARIHI"), QDateTime(kToday, QTime(0, 0))},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C2")}});
    // The save goes through although the number is taken; it is the invoicing that refuses it.
    const qint64 key = s.save(road, QStringLiteral("2"));
    QVERIFY(key > 0);
    // Taken after the save, so the comparison below shows the failed invoicing alone and not the
    // document's own charge.
    const qint64 before = s.balance();

    // The document's number is taken: refused in words, nothing written.
    QString refusal;
    // If the invoice went through after all, the text would stay empty and the comparison with
    // kNumberInUse would fail.
    try {
        s.invoice(road, key);
    } catch (const invoicing::InvoicePostingError& e) {
        refusal = e.message();
    }
    QCOMPARE(refusal, invoicing::InvoiceNumbers::kNumberInUse);
    // The one invoice left is C2's.
    QCOMPARE(s.invoices(), 1);
    QCOMPARE(s.balance(), before);

    // A free number of its own is the invoice's.
    Query::exec(s.db, s.tr, QStringLiteral("update fatura set faturano = '1' where faturano = '2' and carikod = 'C2'"),
                {});
    // Committed before the second try, so that an invoicing working in another transaction also
    // finds the number 2 free.
    s.tr.commitWrites();
    // The same document is invoiced again without a new save, which shows that the refusal left it
    // fit to be invoiced.
    const qint64 invoice = s.invoice(road, key);
    QCOMPARE(s.numberOf(invoice), QStringLiteral("2"));
    QCOMPARE(s.invoices(), 2);
}

void TestSectorInvoices::aDocumentWithoutANumberTakesTheNextFreeOne_data()
{
    // The roads whose document may leave its invoice's number empty and take the invoices' own.
    QTest::addColumn<Road>("road");
    QTest::newRow("hotel booking") << Road::Hotel;
    QTest::newRow("domestic transport job") << Road::TransportJob;
    QTest::newRow("international transport job") << Road::IntlJob;
    QTest::newRow("air cargo job") << Road::AirJob;
}

void TestSectorInvoices::aDocumentWithoutANumberTakesTheNextFreeOne()
{
    QFETCH(Road, road);
    Sector s;
    // A sales invoice "1" of another customer, as the first document of any road would have the key 1.
    test::insertRow(s.db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCFATURA"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("FATURANO"), QStringLiteral("1")},
                     {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                     {QStringLiteral("FATURATARIHI"), QDateTime(kToday, QTime(0, 0))},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C2")}});
    const qint64 key = s.save(road, QString());
    QVERIFY(key > 0);
    // Asked before the invoicing, because afterwards this number is taken and the proposal would
    // be another one.
    const QString next =
        invoicing::InvoiceNumbers(s.db, s.tr, kCompany, invoicing::InvoiceSettings::load(s.db, s.tr, kCompany))
            .proposed(QStringLiteral("SATIŞ FATURASI"));
    // Makes sure the test can tell the two numbers apart: 1 is C2's, and it is also what a number
    // copied from a first document's key would be.
    QVERIFY(next != QStringLiteral("1"));

    // Invoiced, not refused: the series' next free number is the invoice's.
    qint64 invoice = 0;
    QString refusal;
    // Caught so that an unwanted refusal appears with its words in the comparison below instead of
    // ending the test as a stray exception.
    try {
        invoice = s.invoice(road, key);
    } catch (const invoicing::InvoicePostingError& e) {
        refusal = e.message();
    }
    QCOMPARE(refusal, QString());
    QCOMPARE(s.numberOf(invoice), next);
    QCOMPARE(s.invoices(), 2);
}

}  // namespace tst_sectorinvoices

// Lets a QVariant carry a Road, which addColumn and QFETCH depend on. It stands outside the
// namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(tst_sectorinvoices::Road)

NORELSA_TEST_GUILESS_MAIN(tst_sectorinvoices, TestSectorInvoices)

#include "tst_sectorinvoices.moc"
