// The order's life over a real Firebird database: the save with its totals,
// lines and account row as one unit of work, the delete, the conversions into
// an invoice and a delivery note, partial deliveries and the parameters.
#include "database.h"
#include "deliverynoteerror.h"
#include "deliverynoteposting.h"
#include "deliverynoterepository.h"
#include "invoicelifecycle.h"
#include "invoiceparameters.h"
#include "invoiceposting.h"
#include "invoicepostingerror.h"
#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "linearithmetic.h"
#include "orderconversion.h"
#include "orderdelivery.h"
#include "orderlinelinks.h"
#include "orderposting.h"
#include "orderrepository.h"
#include "ordersettings.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

namespace tst_orderposting {

using namespace nor;
using namespace nor::orders;
using nor::test::TestDatabase;

namespace {

// Company, customer and day are shared by the whole fixture; Books puts this customer and the
// stock cards under this company.
const QString kCompany = QStringLiteral("01");
const QString kCustomer = QStringLiteral("C1");
// A fixed day handed to the postings as their current date, so that no result depends on the day
// the tests run.
const QDate kToday(2026, 3, 14);
const QDateTime kDay(kToday, QTime(0, 0));

// An unsaved order line with 20 % VAT and a unit factor of 1. Unless a currency is given it is in
// TL at rate 1; with "USD" and 30, a price of 5 counts as 150 TL.
OrderLine line(const QString& code, double quantity, double price, const QString& currency = QStringLiteral("TL"),
               double rate = 1.0)
{
    OrderLine l;
    l.STOKKODU = code;
    l.STOKADI = QStringLiteral("Malzeme ") + code;
    l.MIKTAR = quantity;
    l.TUTAR = price;
    l.PARABIRIMI = currency;
    l.DOVIZKURU = rate;
    l.KDVORANI = 20;
    l.BIRIMCARPANI = 1;
    return l;
}

// The books of one test: a database with one customer and the stock cards A, B and C at an opening
// stock of 100, and helpers that take an order through saving, carrying and delivering. Most tests
// build one and check the tables through it.
struct Books {
    TestDatabase t;
    // db and tr are references into t, and members are initialised in the order they are declared.
    // TestDatabase therefore has to stay first.
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    DocumentContext context{kCompany, QStringLiteral("ali"), kToday};
    // Passed to the invoice side by invoicePosting(), while notePosting() gets the plain context
    // without it. An invoice posting that did not get this object could not tell the subscribed
    // order links about its lines.
    std::shared_ptr<shell::DocumentEvents> events = std::make_shared<shell::DocumentEvents>();

    // Without parameters the order settings are the defaults. A non-empty list is taken as the
    // complete set of values, by position, which is why the tests copy the default values first
    // and change one entry.
    explicit Books(double creditLimit = 0, const QStringList& parameters = {})
        : settings(parameters.isEmpty() ? OrderSettings::defaults() : OrderSettings::fromParameters(parameters))
    {
        // The account starts without a balance, so balances read later come from the test's own
        // documents. The credit limit is stored on the account card, apart from the parameter that
        // switches its check on.
        QVariantHash columns = test::noBalance();
        columns.insert(QStringLiteral("kreditutari"), creditLimit);
        columns.insert(QStringLiteral("hesapparabirimi"), QStringLiteral("TL"));
        test::addAccount(db, {kCustomer, QStringLiteral("Müşteri A.Ş."), kCompany, columns});
        for (const char* code : {"A", "B", "C"})
            test::addStock(db, {QString::fromLatin1(code), {}, kCompany, test::openingStock(100)});
        // As the program does when it registers the order windows.
        OrderLineLinks::subscribe(*events);
    }
    OrderSettings settings;
    invoicing::InvoiceSettings invoiceSettings = test::invoiceSettings();
    int documents = 0;  // numbers the documents apart

    // Makes a new posting for each call on the same database and transaction, so nothing is
    // remembered between two saves except what the tables hold.
    OrderPosting posting() { return OrderPosting(db, tr, context, settings); }

    /// A new order of three lines stored as "YENİ SİPARİŞ", not saved yet.
    Order newOrder(const QString& type = ordertype::kSatisSiparisi)
    {
        OrderPosting p = posting();
        Order o;
        // The rates are 30 for USD and 35 for EUR. Line C is priced in USD and uses the same 30.
        o.header = p.newHeader({30, 35}, QDateTime(kToday, QTime(10, 0)));
        o.header.SIPARISTURU = type;
        o.header.CARIKOD = kCustomer;
        o.header.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        o.header.DOVIZPARABIRIMI = QStringLiteral("TL");
        // Stores only the header; the lines added below exist in memory until sipariskaydi. From
        // here on the order can be looked up by its KAYITNO.
        p.storeNew(o.header);
        // Net in TL: 10 x 10 = 100, 2 x 50 = 100 and 1 x 5 x 30 = 150, together 350. With 20 % VAT
        // that is 420, the total the tests expect.
        o.lines << line(QStringLiteral("A"), 10, 10) << line(QStringLiteral("B"), 2, 50)
                << line(QStringLiteral("C"), 1, 5, QStringLiteral("USD"), 30);
        return o;
    }

    // Returns the order after its first save, with the line keys the delivery tests use. With
    // onAccount the save also writes the customer's account row.
    Order saved(bool onAccount = false, const QString& type = ordertype::kSatisSiparisi)
    {
        Order o = newOrder(type);
        const OrderSaveResult r = posting().sipariskaydi(o, {onAccount, {30, 35}});
        // A refusal here means the fixture itself is wrong, so the program is stopped instead of
        // letting later checks fail for an unclear reason.
        if (r.refusal) qFatal("refused: %s", qPrintable(*r.refusal));
        return o;
    }

    // Takes the first column of the first row as a whole number. Besides counts, it serves for
    // balances and amounts, which are whole numbers in these books.
    qint64 count(const QString& sql, const QVariantHash& params = {})
    {
        return Query::scalar(db, tr, sql, params).toLongLong();
    }

    // One text for each stored line: stock code, remaining, delivered and result.
    // "A:6/4/Beklemede" means that 4 of 10 are delivered and 6 still wait. The lines are read from
    // the database, so an unsaved change does not show.
    QStringList lineStates(qint64 key)
    {
        QStringList out;
        for (const OrderLine& l : OrderRepository(db, tr).lines(kCompany, key))
            out << QStringLiteral("%1:%2/%3/%4").arg(l.STOKKODU).arg(l.KALANMIKTAR).arg(l.TESLIMMIKTARI).arg(l.SONUC);
        return out;
    }

    // The header is used without a check, so the order has to exist.
    QString orderResult(qint64 key) { return OrderRepository(db, tr).header(kCompany, key)->SONUC; }

    /// What "Siparişler" carries into the document open for entry for `quantities`.
    DeliveryOutcome take(const Order& o, const QHash<qint64, double>& quantities)
    {
        // Keys are order line keys and values the quantities to carry. Taking does not move the
        // order; its remaining quantities change when a document holding the lines is saved.
        return OrderDelivery(db, tr, context).take(o.header.KAYITNO, quantities);
    }

    /// A new invoice holding the carried lines as its window takes them (not saved).
    invoicing::InvoiceDocument invoiceOf(const DeliveryOutcome& taken)
    {
        // Nothing is written here. The caller saves the result, possibly after other documents,
        // which is how two invoices can hold the same order line.
        invoicing::InvoiceDocument d;
        invoicing::InvoiceHeader& h = d.header;
        // The counter is shared with noteOf and raised for each document, so within one set of
        // books no two documents get the same number: an invoice F1 may be followed by a note I2.
        h.FATURANO = QStringLiteral("F%1").arg(++documents);
        h.FATURATARIHI = kDay;
        h.FATURATURU = invoicing::kind::kSatis;
        h.FATURADURUMU = invoicing::status::kYeni;
        h.ACIKKAPALI = invoicing::payment::kAcik;
        h.CARIKOD = kCustomer;
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.DOVIZPARABIRIMI = QStringLiteral("TL");
        h.USDKURU = 30;
        h.EUROKURU = 35;
        h.EVRAKCINSI = invoicing::kDocumentKind;
        h.IRSALIYEOLUSTUR = QStringLiteral("H");
        h.KILIT = QStringLiteral("H");
        for (const DeliveredLine& delivered : taken.delivered) {
            // Most values come from the picked line, but the exchange rate is read from the order
            // line behind it, so a USD line keeps the order's rate.
            const stock::PickedStock p = OrderDelivery::documentLine(delivered);
            invoicing::InvoiceLine l;
            l.STOKKODU = p.STOKKODU;
            l.STOKADI = p.STOKADI;
            l.MIKTAR = p.MIKTAR;
            l.TUTAR = p.TUTAR;
            l.PARABIRIMI = p.PARABIRIMI;
            l.DOVIZKURU = delivered.line.DOVIZKURU;
            l.KDVORANI = p.KDVORANI;
            l.BIRIMCARPANI = 1;
            l.ALISDOVIZKURU = 1;
            // This key ties the invoice line to its order line. It has to be carried over for the
            // save to lower the order and for a later change or removal to give the quantity back.
            l.orderLineKey = p.orderLineKey;
            // Each line is worked out before it is added, because toplama1 below is given the
            // finished lines for the header.
            invoicing::topla(l, invoiceSettings.arithmetic, kToday);
            d.lines << l;
        }
        invoicing::toplama1(h, d.lines);
        return d;
    }

    /// A new delivery note holding the carried lines (not saved).
    DeliveryNote noteOf(const DeliveryOutcome& taken)
    {
        // Built like the invoice, but without working out lines or totals here; the note goes to
        // its posting with just the carried values.
        DeliveryNote n;
        DeliveryNoteHeader& h = n.header;
        h.IRSALIYEO = QStringLiteral("I%1").arg(++documents);
        h.IRSALIYETARIHI = kDay;
        h.IRSALIYETURU = QStringLiteral("SATIŞ İRSALİYESİ");
        h.ACIKKAPALI = notepayment::kAcik;
        h.CARIKOD = kCustomer;
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.DOVIZPARABIRIMI = QStringLiteral("TL");
        h.EVRAKCINSI = kNoteKind;
        h.FATURAOLUSTUR = QStringLiteral("H");
        h.KILIT = QStringLiteral("H");
        h.USDKURU = 30;
        h.EUROKURU = 35;
        for (const DeliveredLine& delivered : taken.delivered) {
            const stock::PickedStock p = OrderDelivery::documentLine(delivered);
            DeliveryNoteLine l;
            l.STOKKODU = p.STOKKODU;
            l.STOKADI = p.STOKADI;
            l.MIKTAR = p.MIKTAR;
            l.TUTAR = p.TUTAR;
            l.PARABIRIMI = p.PARABIRIMI;
            l.DOVIZKURU = delivered.line.DOVIZKURU;
            l.KDVORANI = p.KDVORANI;
            l.BIRIMCARPANI = 1;
            l.ALISDOVIZKURU = 1;
            // The three factors are set to 1, as the unit factor is, because nothing was carried
            // for them.
            l.OZELCARPAN1 = l.OZELCARPAN2 = l.OZELCARPAN3 = 1;
            // The same tie to the order line as in invoiceOf; without it the note would be an
            // ordinary one with no order behind it.
            l.orderLineKey = p.orderLineKey;
            n.lines << l;
        }
        return n;
    }

    invoicing::InvoicePosting invoicePosting()
    {
        // The events object goes in as the fourth part of the context. The tests that build an
        // InvoiceLifecycle hand over the same one, so removals reach the order as well.
        return {db, tr, {kCompany, QStringLiteral("ali"), kToday, events}, invoiceSettings};
    }
    DeliveryNotePosting notePosting() { return {db, tr, context, DeliveryNoteSettings::defaults()}; }
    // Full rights and fixed rates, so only the stock flag differs between tests. With false the
    // note is saved without stock movements, which convert() needs for its check that stokhareketi
    // is empty.
    static NoteSaveOptions noteOptions(bool stock = true)
    {
        NoteSaveOptions o;
        o.stokHareketi = stock;
        o.rates = NoteRates{30, 35};
        o.rights = shell::Rights::full();
        return o;
    }

    /// Saves an invoice or a delivery note of the carried lines; returns its key.
    qint64 saveInto(bool invoice, const DeliveryOutcome& taken, bool stock = true)
    {
        // A refused take carries nothing. Saving an empty document would hide the mistake, so the
        // run stops with the refusal's text.
        if (taken.refusal) qFatal("refused: %s", qPrintable(*taken.refusal));
        if (invoice) {
            invoicing::InvoiceDocument d = invoiceOf(taken);
            invoicing::PostingOptions options;
            options.stokHareketi = stock;
            // The invoice's key comes from the result of the save, the note's below from its own
            // header, which the save has filled in.
            return invoicePosting().faturakaydi(d, options).KAYITNO;
        }
        DeliveryNote n = noteOf(taken);
        notePosting().irsaliyekaydi(n, noteOptions(stock));
        return n.header.KAYITNO;
    }

    /// Delivers the quantities through a saved document.
    qint64 deliver(bool invoice, const Order& o, const QHash<qint64, double>& quantities, bool stock = true)
    {
        // Take and save in one step, for tests where only the finished delivery matters.
        return saveInto(invoice, take(o, quantities), stock);
    }
};

}  // namespace

// Each test builds its own Books, so order numbers start again at 1 and the counts over whole
// tables speak for that test alone.
class TestOrderPosting : public QObject {
    Q_OBJECT
private slots:
    void newOrder_isStoredAtOnceWithItsDefaults();
    void save_writesTotalsHeaderLinesAndAccountRow();
    void save_failureHalfwayLeavesNothingAndTheOrderNew();
    void save_refusals_data();
    void save_refusals();
    void save_creditLimitHoldsOnTheSecondSave();
    void save_changedQuantityKeepsWhatWasDelivered();
    void delete_removesLinesRowTotalsAndHeader();
    void convert_data();
    void convert();
    void convert_refusals();
    void deliver_data();
    void deliver();
    void deliver_followsTheDocumentSavedChangedAndRemoved_data();
    void deliver_followsTheDocumentSavedChangedAndRemoved();
    void deliver_failedSaveLowersNothing_data();
    void deliver_failedSaveLowersNothing();
    void deliver_moreThanRemainsIsRefusedAndWritesNothing();
    void list_filtersAreBound();
    void settings_emptyTableAndPassword();
};

// Reads the header back from the database after storeNew alone, without a sipariskaydi.
void TestOrderPosting::newOrder_isStoredAtOnceWithItsDefaults()
{
    Books b;
    const Order o = b.newOrder();
    const std::optional<OrderHeader> h = OrderRepository(b.db, b.tr).header(kCompany, o.header.KAYITNO);
    QVERIFY(h);
    QCOMPARE(h->SIPARISDURUMU, orderstatus::kYeni);
    // The number comes from counting: the first order is 1, and the second call below gives 2
    // because the first is already stored.
    QCOMPARE(h->SIPARISNO, QStringLiteral("1"));
    QCOMPARE(h->EVRAKCINSI, kOrderKind);
    QCOMPARE(h->SONUC, orderresult::kBeklemede);
    QCOMPARE(h->BASLIK, QStringLiteral("SİPARİŞ"));
    // The header's default rate of 18 is separate from the lines' 20. The saved total of 420 in
    // the next test follows the lines.
    QCOMPARE(h->KDVORANI, 18.0);
    QCOMPARE(h->USDKURU, 30.0);
    // The next new order counts the stored one.
    QCOMPARE(b.newOrder().header.SIPARISNO, QStringLiteral("2"));
}

// Saves with the account box ticked and checks header, lines, totals rows, account row and
// balance, then saves again unticked to see that rows are replaced or removed and not added.
void TestOrderPosting::save_writesTotalsHeaderLinesAndAccountRow()
{
    Books b;
    Order o = b.saved(true);
    const qint64 key = o.header.KAYITNO;
    const OrderHeader h = *OrderRepository(b.db, b.tr).header(kCompany, key);
    // The first save turns the status from new to kEski; the copy checked here was read back from
    // the table.
    QCOMPARE(h.SIPARISDURUMU, orderstatus::kEski);
    QCOMPARE(h.EVRAKKAYITNO, double(key));
    // 100 + 100 + 150 net, 20 % VAT.
    QCOMPARE(h.GENELTOPLAM, 420.0);
    QCOMPARE(b.lineStates(key), (QStringList{QStringLiteral("A:10/0/Beklemede"), QStringLiteral("B:2/0/Beklemede"),
                                             QStringLiteral("C:1/0/Beklemede")}));
    // The totals rows carry the kind 'SPR', while the account row below is found under 'SİP'. The
    // two codes are not interchangeable in queries.
    QCOMPARE(b.count(QStringLiteral("select count(*) from ttutarlari where evrakcinsi = 'SPR' and evrakkayitno = :k"),
                     {{QStringLiteral("k"), key}}),
             2);
    // The total goes into the debit column borc, as this is a sales order.
    QCOMPARE(b.count(QStringLiteral("select count(*) from cari_hareket where evrakcinsi = 'SİP' and borc = 420")), 1);
    // The card's cached balance follows its rows.
    QCOMPARE(b.count(QStringLiteral("select bakiye from firmalar where carikod = 'C1'")), 420);
    // Saved again unticked: the row goes and the balance with it; nothing doubles.
    QVERIFY(!b.posting().sipariskaydi(o, {false, {}}).refusal);
    // With the box unticked, the row of the first save is removed and the balance returns to 0. It
    // is not left standing and not balanced by a counter entry.
    QCOMPARE(b.count(QStringLiteral("select count(*) from cari_hareket")), 0);
    QCOMPARE(b.count(QStringLiteral("select bakiye from firmalar where carikod = 'C1'")), 0);
    // Still three lines and two totals rows after two saves, so a repeated save does not add a
    // second set.
    QCOMPARE(b.count(QStringLiteral("select count(*) from siparishareketi")), 3);
    QCOMPARE(b.count(QStringLiteral("select count(*) from ttutarlari")), 2);
}

void TestOrderPosting::save_failureHalfwayLeavesNothingAndTheOrderNew()
{
    Books b;
    Order o = b.newOrder();
    // The trigger refers to this exception, so the exception is committed first. The trigger is
    // then committed too, before the save that has to meet it.
    Query::exec(b.db, b.tr, QStringLiteral("create exception order_line_refused 'refused'"));
    b.tr.commit();
    // Only stock code C is refused, and that is the last of the three lines. The save is therefore
    // already under way when it fails.
    Query::exec(b.db, b.tr,
                QStringLiteral("create trigger order_line_fails for siparishareketi before insert as "
                               "begin if (new.stokkodu = 'C') then exception order_line_refused; end"));
    b.tr.commit();
    // The error has to reach the caller. The counts that follow show that lines, totals and
    // account row went back together.
    QVERIFY_THROWS_EXCEPTION(std::exception, b.posting().sipariskaydi(o, {true, {}}));
    QCOMPARE(b.count(QStringLiteral("select count(*) from siparishareketi")), 0);
    QCOMPARE(b.count(QStringLiteral("select count(*) from ttutarlari")), 0);
    QCOMPARE(b.count(QStringLiteral("select count(*) from cari_hareket")), 0);
    // The header itself is still there because newOrder stored it earlier, and it is still marked
    // as new.
    QCOMPARE(OrderRepository(b.db, b.tr).header(kCompany, o.header.KAYITNO)->SIPARISDURUMU, orderstatus::kYeni);
    // The object in memory has to agree with the table, or a second attempt would treat the order
    // as saved already.
    QCOMPARE(o.header.SIPARISDURUMU, orderstatus::kYeni);
}

void TestOrderPosting::save_refusals_data()
{
    // The number picks the case of the switch in save_refusals, which damages a good order in
    // exactly one place.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no line") << 0 << ordertext::kNoLines;
    QTest::newRow("line without stock code") << 1 << notetext::kStockCodeRequired;
    QTest::newRow("zero price under parameter 18 H") << 2 << notetext::kPriceRequired;
    QTest::newRow("no number") << 3 << ordertext::kNumberRequired;
    QTest::newRow("no account") << 4 << ordertext::kAccountRequired;
}

void TestOrderPosting::save_refusals()
{
    QFETCH(int, fault);
    QFETCH(QString, refusal);
    QStringList parameters;
    for (const shell::ParameterDef& d : OrderSettings::definitions()) parameters << d.defaultValue;
    // Parameters are counted from 1 and the list from 0, so index 17 is parameter 18. It is set
    // for all the cases, but only the zero price depends on it.
    parameters[17] = QStringLiteral("H");
    Books b(0, parameters);
    Order o = b.newOrder();
    switch (fault) {
        case 0:
            o.lines.clear();
            break;
        case 1:
            // One bad line out of three is enough to refuse the whole order.
            o.lines[1].STOKKODU.clear();
            break;
        case 2:
            o.lines[2].TUTAR = 0;
            break;
        case 3:
            // Blanks alone count as no number.
            o.header.SIPARISNO = QStringLiteral("  ");
            break;
        case 4:
            o.header.CARIKOD.clear();
            break;
    }
    // A refusal is returned as a text, not thrown. value_or turns a save that went through into an
    // empty text, which fails the comparison.
    QCOMPARE(b.posting().sipariskaydi(o, {true, {}}).refusal.value_or(QString()), refusal);
    QCOMPARE(b.count(QStringLiteral("select count(*) from siparishareketi")), 0);
    QCOMPARE(o.header.SIPARISDURUMU, orderstatus::kYeni);
}

void TestOrderPosting::save_creditLimitHoldsOnTheSecondSave()
{
    QStringList parameters;
    for (const shell::ParameterDef& d : OrderSettings::definitions()) parameters << d.defaultValue;
    // Index 55 is parameter 56; with "E" it switches the credit limit check on, as the settings
    // test at the end also shows.
    parameters[55] = QStringLiteral("E");
    Books b(500, parameters);
    // The first save has to pass: 420 is below the limit of 500.
    Order o = b.saved(true);  // 420 on the account
    // Line A becomes 20 x 10 = 200, so the net is 200 + 100 + 150 = 450 and the total with VAT
    // 540, which is above 500.
    o.lines[0].MIKTAR = 20;   // raised to 540
    const OrderSaveResult r = b.posting().sipariskaydi(o, {true, {}});
    QVERIFY(r.refusal);
    // Only the beginning of the message is compared. It gives the raised total with a decimal
    // comma and two places.
    QVERIFY(r.refusal->startsWith(QStringLiteral("Girmiş Olduğunuz Sipariş Tutarı  (540,00)")));
    // The account row of the first save must stay as it was, so the refusal may not leave the new
    // amount behind.
    QCOMPARE(b.count(QStringLiteral("select borc from cari_hareket")), 420);
}

// The remaining quantity is the ordered quantity less what was delivered, and a save of the order
// has to work it out again without losing the delivery.
void TestOrderPosting::save_changedQuantityKeepsWhatWasDelivered()
{
    Books b;
    Order o = b.saved();
    const qint64 a = o.lines[0].KAYITNO;
    b.deliver(false, o, {{a, 4}});
    // The object from before the delivery still believes that nothing has left. It is read again
    // so that the save starts from the current line, as a reopened window would.
    o = *OrderRepository(b.db, b.tr).document(kCompany, o.header.KAYITNO);
    // 12 ordered less 4 delivered leaves 8, where before it was 10 less 4.
    o.lines[0].MIKTAR = 12;
    QVERIFY(!b.posting().sipariskaydi(o, {}).refusal);
    QCOMPARE(b.lineStates(o.header.KAYITNO).first(), QStringLiteral("A:8/4/Beklemede"));
}

void TestOrderPosting::delete_removesLinesRowTotalsAndHeader()
{
    Books b;
    Order o = b.saved(true);
    // The second order has the same customer and the same lines, so a delete that went by account
    // or stock code instead of the order's key would show in the counts below.
    b.saved(true);  // another order stays
    b.posting().deleteOrder(o.header);
    QCOMPARE(b.count(QStringLiteral("select count(*) from siparis")), 1);
    QCOMPARE(b.count(QStringLiteral("select count(*) from siparishareketi")), 3);
    QCOMPARE(b.count(QStringLiteral("select count(*) from ttutarlari")), 2);
    QCOMPARE(b.count(QStringLiteral("select count(*) from cari_hareket")), 1);
    // Both orders together stood at 840; taking one away leaves the other's 420.
    QCOMPARE(b.count(QStringLiteral("select bakiye from firmalar where carikod = 'C1'")), 420);
}

// The four rows cover orders and quotations, sales and purchase, and both targets. The order's
// type decides the kind of document, and a quotation is converted like an order.
void TestOrderPosting::convert_data()
{
    QTest::addColumn<bool>("invoice");
    QTest::addColumn<QString>("orderType");
    QTest::addColumn<double>("usd");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("storedUsd");
    QTest::newRow("sales order into an invoice")
        << true << ordertype::kSatisSiparisi << 30.0 << QStringLiteral("SATIŞ FATURASI") << 30.0;
    // An order without a USD rate gives an invoice without one, never the stand-in 1 it once took.
    QTest::newRow("purchase quotation into an invoice")
        << true << ordertype::kAlimTeklifi << 0.0 << QStringLiteral("ALIM FATURASI") << 0.0;
    QTest::newRow("purchase order into a note")
        << false << ordertype::kAlimSiparisi << 0.0 << QStringLiteral("ALIM İRSALİYESİ") << 0.0;
    QTest::newRow("sales quotation into a note")
        << false << ordertype::kSatisTeklifi << 30.0 << QStringLiteral("SATIŞ İRSALİYESİ") << 30.0;
}

// Converts an order of which 4 of line A are already delivered, checks the new document and the
// order, then abandons the document and checks that just this conversion is undone.
void TestOrderPosting::convert()
{
    QFETCH(bool, invoice);
    QFETCH(QString, orderType);
    QFETCH(double, usd);
    QFETCH(QString, type);
    QFETCH(double, storedUsd);
    Books b;
    Order o = b.newOrder(orderType);
    o.header.USDKURU = usd;
    // An order without a USD rate is saved only when none of its lines is in USD.
    if (usd == 0.0) {
        // Line C becomes 5 TL at rate 1, so the order can be saved with a USD rate of 0.
        o.lines[2].PARABIRIMI = QStringLiteral("TL");
        o.lines[2].DOVIZKURU = 1.0;
    }
    QVERIFY(!b.posting().sipariskaydi(o, {}).refusal);
    // One line was delivered in part before: only what remains goes.
    b.deliver(false, o, {{o.lines[0].KAYITNO, 4}}, false);
    OrderConversion conversion(b.db, b.tr, b.context);
    const ConversionInput input{QStringLiteral("F-1"), kDay};
    // Both conversions take the same input and give the same kind of outcome, so the checks below
    // are shared and differ only in table names and texts.
    const ConversionOutcome out =
        invoice ? conversion.faturalastir(o.header.KAYITNO, input) : conversion.irsaliyelestir(o.header.KAYITNO, input);
    QVERIFY(!out.refusal);
    const QString table = invoice ? QStringLiteral("fatura") : QStringLiteral("irsaliye");
    const QString prefix = invoice ? QStringLiteral("fatura") : QStringLiteral("irsaliye");
    Query q(b.db, b.tr);
    // The names are put together from the prefix: faturaturu and faturadurumu for an invoice,
    // irsaliyeturu and irsaliyedurumu for a note. Only the key is a bound value.
    q.prepare(QStringLiteral("select %1turu, %1durumu, acikkapali, evrakcinsi, usdkuru, siparisno, dovizparabirimi "
                             "from %2 where kayitno = :k")
                  .arg(prefix, table));
    q.bind(QStringLiteral("k"), out.key);
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), type);
    QCOMPARE(q.value(1).toString(), invoice ? QStringLiteral("YENİ FATURA") : QStringLiteral("YENİ İRSALİYE"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("Acık"));
    QCOMPARE(q.value(3).toString(), invoice ? QStringLiteral("FTR") : QStringLiteral("IRSLY"));
    QCOMPARE(q.value(4).toDouble(), storedUsd);
    QCOMPARE(q.value(5).toString(), o.header.SIPARISNO);
    QCOMPARE(q.value(6).toString(), QStringLiteral("TL"));
    q.close();
    const QString lines = invoice ? QStringLiteral(
                                        "select sum(miktar), count(*) from faturahareketi "
                                        "where faturakayitno = :k")
                                  : QStringLiteral(
                                        "select sum(miktar), count(*) from irsaliyehareketi "
                                        "where irsaliyekayitno = :k");
    Query l(b.db, b.tr);
    l.prepare(lines);
    l.bind(QStringLiteral("k"), double(out.key));
    l.execute();
    QVERIFY(l.next());
    // Line A gives 6 of its 10, B its 2 and C its 1, so the document holds 9 in three lines.
    QCOMPARE(l.value(0).toDouble(), 6.0 + 2 + 1);
    QCOMPARE(l.value(1).toInt(), 3);
    l.close();
    // The order is finished at once by the conversion and does not wait for the new document to be
    // saved in its window.
    QCOMPARE(b.orderResult(o.header.KAYITNO), orderresult::kOlumlu);
    QCOMPARE(b.lineStates(o.header.KAYITNO), (QStringList{QStringLiteral("A:0/10/Tamam"), QStringLiteral("B:0/2/Tamam"),
                                                          QStringLiteral("C:0/1/Tamam")}));
    // The order notes how and when it was shipped: the kind of document and the date given in the
    // conversion input.
    const OrderHeader h = *OrderRepository(b.db, b.tr).header(kCompany, o.header.KAYITNO);
    QCOMPARE(h.SEVKSEKLI, invoice ? QStringLiteral("FATURA") : QStringLiteral("İRSALİYE"));
    QCOMPARE(h.SEVKTARIHI, kDay);
    // Nothing was posted: the document's own window does that with its save.
    QCOMPARE(b.count(QStringLiteral("select count(*) from stokhareketi")), 0);
    QCOMPARE(b.count(QStringLiteral("select count(*) from cari_hareket")), 0);

    // Abandoned in its window, the new document gives the order back.
    if (invoice) {
        // An invoice is abandoned through the lifecycle by its key, a note through its posting
        // with the stored header. The invoice side needs the events object to give the order its
        // quantities back.
        QVERIFY(invoicing::InvoiceLifecycle(b.db, b.tr, {kCompany, QStringLiteral("ali"), kToday, b.events},
                                            b.invoiceSettings)
                    .islemiIptal(out.key)
                    .deleted);
    } else {
        b.notePosting().deleteNote(*DeliveryNoteRepository(b.db, b.tr).header(kCompany, out.key));
    }
    // Line A returns to 6 remaining and 4 delivered, not to 10 and 0: the 4 belong to the earlier
    // note, which still exists.
    QCOMPARE(b.lineStates(o.header.KAYITNO),
             (QStringList{QStringLiteral("A:6/4/Beklemede"), QStringLiteral("B:2/0/Beklemede"),
                          QStringLiteral("C:1/0/Beklemede")}));
    QCOMPARE(b.orderResult(o.header.KAYITNO), orderresult::kBeklemede);
}

// Goes through the refusals in an order where each step prepares the next. The conversions that
// succeed in between create the documents the later refusals depend on.
void TestOrderPosting::convert_refusals()
{
    Books b;
    OrderConversion conversion(b.db, b.tr, b.context);
    const ConversionInput input{QStringLiteral("F-1"), kDay};
    // Stored by newOrder but never saved, so the order exists in the table and is still refused.
    Order fresh = b.newOrder();
    QCOMPARE(conversion.faturalastir(fresh.header.KAYITNO, input).refusal.value_or(QString()), ordertext::kSaveFirst);
    Order o = b.saved();
    // Number and date are tested one at a time, the other being valid, so each refusal has just
    // one possible cause.
    QCOMPARE(conversion.faturalastir(o.header.KAYITNO, {QString(), kDay}).refusal.value_or(QString()),
             ordertext::kInvoiceNumberRequired);
    QCOMPARE(conversion.faturalastir(o.header.KAYITNO, {QStringLiteral("F-1"), {}}).refusal.value_or(QString()),
             ordertext::kInvoiceDateRequired);
    QCOMPARE(conversion.irsaliyelestir(o.header.KAYITNO, {QString(), kDay}).refusal.value_or(QString()),
             ordertext::kNoteNumberRequired);
    // An invoice of that number, date and account exists: no second one.
    Order other = b.saved();
    QVERIFY(!conversion.faturalastir(other.header.KAYITNO, input).refusal);
    // Order o is still open and complete; what stops it is the invoice just made from the other
    // order under the same number, date and account.
    QCOMPARE(conversion.faturalastir(o.header.KAYITNO, input).refusal.value_or(QString()), ordertext::kSecondInvoice);
    // A note with the same number and date passes although the invoice exists, so the search for a
    // second document looks at one kind at a time.
    QVERIFY(!conversion.irsaliyelestir(o.header.KAYITNO, input).refusal);
    Order third = b.saved();
    QCOMPARE(conversion.irsaliyelestir(third.header.KAYITNO, input).refusal.value_or(QString()),
             ordertext::kSecondNote);
    // A converted order is "Olumlu" and converts no more.
    QCOMPARE(conversion.faturalastir(o.header.KAYITNO, {QStringLiteral("F-9"), kDay}).refusal.value_or(QString()),
             ordertext::kAlreadyDone);
    // One invoice and one note from the two successful conversions; the refused ones left no
    // document behind.
    QCOMPARE(b.count(QStringLiteral("select count(*) from fatura")), 1);
    QCOMPARE(b.count(QStringLiteral("select count(*) from irsaliye")), 1);
}

// first and second are read side by side: the entries at the same position go into one document.
// {4, 6} with an empty second list therefore means two documents for line A alone.
void TestOrderPosting::deliver_data()
{
    QTest::addColumn<bool>("intoInvoice");
    QTest::addColumn<QList<double>>("first");   // deliveries of line A (of 10), one document each
    QTest::addColumn<QList<double>>("second");  // deliveries of line B (of 2)
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("result");
    // Line C is delivered only together with B, so it stays untouched in the cases where the
    // second list is empty.
    const QString waitingC = QStringLiteral("C:1/0/Beklemede");
    for (const bool invoice : {true, false}) {
        const char* into = invoice ? " into invoices" : " into notes";
        QTest::addRow("4 of 10%s", into) << invoice << QList<double>{4} << QList<double>{}
                                         << QStringList{QStringLiteral("A:6/4/Beklemede"),
                                                        QStringLiteral("B:2/0/Beklemede"), waitingC}
                                         << orderresult::kBeklemede;
        QTest::addRow("4 then the remaining 6%s", into)
            << invoice << QList<double>{4, 6} << QList<double>{}
            << QStringList{QStringLiteral("A:0/10/Tamam"), QStringLiteral("B:2/0/Beklemede"), waitingC}
            << orderresult::kBeklemede;
        // Only when the last line is complete does the order itself become kOlumlu. In the case
        // above, line A is finished and the order still waits.
        QTest::addRow("every line complete%s", into)
            << invoice << QList<double>{10} << QList<double>{2}
            << QStringList{QStringLiteral("A:0/10/Tamam"), QStringLiteral("B:0/2/Tamam"), QStringLiteral("C:0/1/Tamam")}
            << orderresult::kOlumlu;
    }
}

void TestOrderPosting::deliver()
{
    QFETCH(bool, intoInvoice);
    QFETCH(QList<double>, first);
    QFETCH(QList<double>, second);
    QFETCH(QStringList, lines);
    QFETCH(QString, result);
    Books b;
    Order o = b.saved();
    const qint64 a = o.lines[0].KAYITNO;
    const qint64 bLine = o.lines[1].KAYITNO;
    // Runs up to the longer of the two lists, with one document in each round.
    for (int i = 0; i < std::max(first.size(), second.size()); ++i) {
        QHash<qint64, double> quantities;
        if (i < first.size()) quantities.insert(a, first[i]);
        if (i < second.size()) {
            quantities.insert(bLine, second[i]);
            // C's single piece goes along with B, so the case with 10 and 2 completes all three
            // lines in one document.
            quantities.insert(o.lines[2].KAYITNO, 1);
        }
        const DeliveryOutcome taken = b.take(o, quantities);
        QVERIFY(!taken.refusal);
        // Every line asked for has to be carried; a line left out silently would be noticed here
        // before the save.
        QCOMPARE(taken.delivered.size(), quantities.size());
        b.saveInto(intoInvoice, taken);
    }
    QCOMPARE(b.lineStates(o.header.KAYITNO), lines);
    QCOMPARE(b.orderResult(o.header.KAYITNO), result);
    // A later save of the order keeps what was delivered.
    Order again = *OrderRepository(b.db, b.tr).document(kCompany, o.header.KAYITNO);
    // The order is read afresh, changed in nothing and saved. Remaining, delivered and result have
    // to come out of the save as they went in.
    QVERIFY(!b.posting().sipariskaydi(again, {}).refusal);
    QCOMPARE(b.lineStates(o.header.KAYITNO), lines);
    // Reopened, the waiting lines are only those with something left.
    for (const OrderLine& l : OrderDelivery(b.db, b.tr, b.context).lines(o.header.KAYITNO, true))
        QVERIFY(l.KALANMIKTAR > 0);
}

void TestOrderPosting::deliver_followsTheDocumentSavedChangedAndRemoved_data()
{
    // Each document kind is removed in two ways, "sil" for deleting and "iptal" for cancelling,
    // and the order has to end up the same after all four.
    QTest::addColumn<bool>("intoInvoice");
    QTest::addColumn<QString>("removal");
    QTest::newRow("invoice deleted") << true << QStringLiteral("sil");
    QTest::newRow("invoice cancelled") << true << QStringLiteral("iptal");
    QTest::newRow("note deleted") << false << QStringLiteral("sil");
    QTest::newRow("note cancelled") << false << QStringLiteral("iptal");
}

// Follows one document through its life and checks the order after each step: carried, saved,
// changed, removed and delivered once more.
void TestOrderPosting::deliver_followsTheDocumentSavedChangedAndRemoved()
{
    QFETCH(bool, intoInvoice);
    QFETCH(QString, removal);
    Books b;
    const Order o = b.saved();
    // Kept as the reference for two later checks: after carrying and after the removal, the lines
    // have to read exactly like this.
    const QStringList untouched = b.lineStates(o.header.KAYITNO);
    const qint64 a = o.lines[0].KAYITNO;

    // Carried into the open document: the order does not move until the document is saved.
    const DeliveryOutcome taken = b.take(o, {{a, 4}, {o.lines[1].KAYITNO, 2}});
    QVERIFY(!taken.refusal);
    QCOMPARE(b.lineStates(o.header.KAYITNO), untouched);
    const qint64 key = b.saveInto(intoInvoice, taken);
    // Only A and B are compared, as C is not part of the document.
    QCOMPARE(b.lineStates(o.header.KAYITNO).mid(0, 2),
             (QStringList{QStringLiteral("A:6/4/Beklemede"), QStringLiteral("B:0/2/Tamam")}));

    // Changed and saved again (read back as its window reads it): the order
    // moves by the difference; a line taken out gives its quantity back.
    if (intoInvoice) {
        // Read back from the database and not reused from memory, so the tie between invoice line
        // and order line has to survive storing and loading.
        invoicing::InvoiceDocument d = *invoicing::InvoiceRepository(b.db, b.tr).document(kCompany, key);
        QCOMPARE(d.lines.size(), 2);
        // Delivered goes from 4 to 3, so line A moves from 6/4 to 7/3. Adding the new quantity to
        // the old would give 3/7 instead.
        d.lines[0].MIKTAR = 3;
        // Removing line B from the document has to return its 2 pieces and turn the line from
        // Tamam back to Beklemede.
        d.lines.removeAt(1);
        b.invoicePosting().faturakaydi(d, {});
    } else {
        DeliveryNote n = *DeliveryNoteRepository(b.db, b.tr).document(kCompany, key);
        QCOMPARE(n.lines.size(), 2);
        n.lines[0].MIKTAR = 3;
        n.lines.removeAt(1);
        b.notePosting().irsaliyekaydi(n, Books::noteOptions());
    }
    QCOMPARE(b.lineStates(o.header.KAYITNO).mid(0, 2),
             (QStringList{QStringLiteral("A:7/3/Beklemede"), QStringLiteral("B:2/0/Beklemede")}));

    // Deleted or cancelled: everything it delivered is given back.
    const shell::Rights rights = shell::Rights::full();
    invoicing::InvoiceLifecycle lifecycle(b.db, b.tr, {kCompany, QStringLiteral("ali"), kToday, b.events},
                                          b.invoiceSettings);
    // The removal of a note is given the stored header, that of an invoice only the key. For an
    // invoice the header stays empty and is not used.
    const DeliveryNoteHeader noteHeader =
        intoInvoice ? DeliveryNoteHeader{} : *DeliveryNoteRepository(b.db, b.tr).header(kCompany, key);
    // The calls on the lifecycle report their outcome, which is checked with done(); for the note
    // calls, the state of the order afterwards is the check.
    if (!intoInvoice && removal == QLatin1String("sil"))
        b.notePosting().deleteNote(noteHeader);
    else if (!intoInvoice)
        b.notePosting().cancelNote(noteHeader);
    else if (removal == QLatin1String("sil"))
        QVERIFY(lifecycle.sil(key, rights).done());
    else
        QVERIFY(lifecycle.faturaiptali(key, rights).done());
    QCOMPARE(b.lineStates(o.header.KAYITNO), untouched);
    QCOMPARE(b.orderResult(o.header.KAYITNO), orderresult::kBeklemede);
    // The table with the single deliveries has to be empty as well, not just the quantities on the
    // order lines restored.
    QCOMPARE(b.count(QStringLiteral("select count(*) from siparisteslim")), 0);
    // The whole order can be delivered again.
    b.deliver(false, o, {{a, 10}});
    // Delivering the full 10 succeeds only if no quantity was left booked by the removed document.
    QCOMPARE(b.lineStates(o.header.KAYITNO).value(0), QStringLiteral("A:0/10/Tamam"));
}

void TestOrderPosting::deliver_failedSaveLowersNothing_data()
{
    QTest::addColumn<bool>("intoInvoice");
    QTest::newRow("invoice") << true;
    QTest::newRow("note") << false;
}

void TestOrderPosting::deliver_failedSaveLowersNothing()
{
    QFETCH(bool, intoInvoice);
    Books b;
    const Order o = b.saved();
    const qint64 a = o.lines[0].KAYITNO;
    const QStringList untouched = b.lineStates(o.header.KAYITNO);
    // Tries to save a document that has to fail with an exception. For an invoice it also checks
    // that the object in memory is still marked as new.
    const auto refusedSave = [&](const DeliveryOutcome& taken) {
        if (intoInvoice) {
            invoicing::InvoiceDocument d = b.invoiceOf(taken);
            QVERIFY_THROWS_EXCEPTION(std::exception, b.invoicePosting().faturakaydi(d, {}));
            QCOMPARE(d.header.FATURADURUMU, invoicing::status::kYeni);
        } else {
            DeliveryNote n = b.noteOf(taken);
            QVERIFY_THROWS_EXCEPTION(std::exception, b.notePosting().irsaliyekaydi(n, Books::noteOptions()));
        }
    };

    // The save fails after its lines delivered the order (the stock rows are refused): all of it goes back.
    Query::exec(b.db, b.tr, QStringLiteral("create exception stock_row_refused 'refused'"));
    b.tr.commit();
    // This trigger refuses any stock movement. The orders and the carried lines are not affected,
    // so the failure comes from inside the document's save.
    Query::exec(b.db, b.tr,
                QStringLiteral("create trigger stock_row_fails for stokhareketi before insert as "
                               "begin exception stock_row_refused; end"));
    b.tr.commit();
    refusedSave(b.take(o, {{a, 4}}));
    QCOMPARE(b.lineStates(o.header.KAYITNO), untouched);
    // The lines and the delivery table are checked separately, since a save undone in part could
    // leave a delivery row without its quantity.
    QCOMPARE(b.count(QStringLiteral("select count(*) from siparisteslim")), 0);
    // Without the trigger, saves can succeed again, which the second half of the test needs.
    Query::exec(b.db, b.tr, QStringLiteral("drop trigger stock_row_fails"));
    b.tr.commit();

    // Two documents carried 6 each of the same 10: the second save is refused whole.
    const DeliveryOutcome one = b.take(o, {{a, 6}});
    // Both takes are accepted, because each sees the full 10 and carrying reserves nothing. The
    // limit therefore has to be checked again at the save.
    const DeliveryOutcome two = b.take(o, {{a, 6}});
    b.saveInto(intoInvoice, one);
    // Counted after the first save, so that the second one can be shown to have left no document
    // line.
    const qint64 linesBefore = b.count(intoInvoice ? QStringLiteral("select count(*) from faturahareketi")
                                                   : QStringLiteral("select count(*) from irsaliyehareketi"));
    // The first document has taken 6 and 4 remain, so another 6 is too much. Invoice and note
    // report this with their own exception types but with the same problem text.
    try {
        if (intoInvoice) {
            invoicing::InvoiceDocument d = b.invoiceOf(two);
            b.invoicePosting().faturakaydi(d, {});
        } else {
            DeliveryNote n = b.noteOf(two);
            b.notePosting().irsaliyekaydi(n, Books::noteOptions());
        }
        // QFAIL ends the test, so the checks below run only after a refusal.
        QFAIL("the second save went through");
    } catch (const invoicing::InvoicePostingError& e) {
        QCOMPARE(e.problems(), QStringList{ordertext::kOverDelivery + QStringLiteral("A")});
    } catch (const DeliveryNoteError& e) {
        QCOMPARE(e.problems(), QStringList{ordertext::kOverDelivery + QStringLiteral("A")});
    }
    // 4 remain and 6 are delivered, the result of the first document alone.
    QCOMPARE(b.lineStates(o.header.KAYITNO).first(), QStringLiteral("A:4/6/Beklemede"));
    QCOMPARE(b.count(intoInvoice ? QStringLiteral("select count(*) from faturahareketi")
                                 : QStringLiteral("select count(*) from irsaliyehareketi")),
             linesBefore);
}

void TestOrderPosting::deliver_moreThanRemainsIsRefusedAndWritesNothing()
{
    Books b;
    Order o = b.saved();
    const qint64 a = o.lines[0].KAYITNO;
    // Leaves 6 of line A's 10.
    b.deliver(true, o, {{a, 4}});
    // 7 of A is one more than remains, while 1 of B would be possible. The refusal names A and
    // covers the whole request.
    const DeliveryOutcome out = b.take(o, {{a, 7}, {o.lines[1].KAYITNO, 1}});
    QCOMPARE(out.refusal.value_or(QString()), ordertext::kOverDelivery + QStringLiteral("A"));
    // Nothing is carried, not even B's piece, so a caller cannot fill a document with half of a
    // refused request.
    QVERIFY(out.delivered.isEmpty());
    // An empty selection is a refusal of its own and not a delivery without lines.
    QCOMPARE(b.take(o, {}).refusal.value_or(QString()), ordertext::kNothingToDeliver);
}

void TestOrderPosting::list_filtersAreBound()
{
    Books b;
    b.saved();
    b.saved();
    OrderDelivery delivery(b.db, b.tr, b.context);
    OrderListCriteria c;
    // Both orders are saved but undelivered, so they are still waiting, and both belong to the one
    // customer; these filters keep them both.
    c.sonuc = orderresult::kBeklemede;
    c.accountFrom = kCustomer;
    c.accountTo = kCustomer;
    QCOMPARE(delivery.list(c).size(), 2);
    // The criteria add up: with the earlier filters still set, the lower bound 2 leaves only the
    // second order.
    c.numberFrom = QStringLiteral("2");
    QCOMPARE(delivery.list(c).size(), 1);
    // A description with quotes in it. Taken as a value it matches no order; pasted into the
    // statement, it would end the text early and change the condition.
    c.aciklama = QStringLiteral("x' or '1'='1");
    QCOMPARE(delivery.list(c).size(), 0);
}

void TestOrderPosting::settings_emptyTableAndPassword()
{
    Books b;
    // The test database has no parameter rows for the orders yet, so what comes back are the
    // built-in defaults.
    const OrderSettings empty = OrderSettings::load(b.db, b.tr);
    // The number of values does not depend on the rows found, so positions such as 56 can be read
    // even from an empty table.
    QCOMPARE(empty.values.size(), OrderSettings::kCount);
    QCOMPARE(empty.numaralama(), QStringLiteral("H"));
    QCOMPARE(empty.baslik(), QStringLiteral("SİPARİŞ"));
    QCOMPARE(empty.siralama(), QStringLiteral("kayitno"));
    QVERIFY(empty.sonKayitOnce());
    QCOMPARE(empty.kdvOrani(), 0);
    QVERIFY(!empty.kurUyarisi());
    QCOMPARE(empty.dizayn(), QString());
    QCOMPARE(OrderSettings::definitions().size(), OrderSettings::kCount);
    // Seeded rows with a mail password in row 40's description: never read.
    for (int i = 1; i <= OrderSettings::kCount; ++i)
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into formparemetreleri (kayitno, sirketkodu, formadi, parametreadi, "
                                   "parametredegeri, aciklama) values (:k, 'SISTEM', 'siparis', :n, :v, :a)"),
                    {{QStringLiteral("k"), i},
                     {QStringLiteral("n"), QString::number(i)},
                     {QStringLiteral("v"), i == 56 ? QStringLiteral("E") : QStringLiteral("v")},
                     {QStringLiteral("a"), i == 40 ? QStringLiteral("secret") : QStringLiteral("mail%1").arg(i)}});
    // Loaded again, because the first object was read before the rows were added and does not
    // follow the table.
    const OrderSettings seeded = OrderSettings::load(b.db, b.tr);
    // For parameter 38 the value is taken from the description column, "mail38", and not from
    // parametredegeri, which holds "v".
    QCOMPARE(seeded.value(38), QStringLiteral("mail38"));
    // Row 40 has a description too, but its text must not appear anywhere among the loaded values.
    QVERIFY(!seeded.values.contains(QStringLiteral("secret")));
    // Row 56 was seeded with "E" and switches the credit limit on. The other rows hold "v", which
    // does not count as yes, so karaListe stays off.
    QVERIFY(seeded.saveSettings().krediLimiti);
    QVERIFY(!seeded.saveSettings().karaListe);
}

}  // namespace tst_orderposting

NORELSA_TEST_MAIN(tst_orderposting, TestOrderPosting)

#include "tst_orderposting.moc"
