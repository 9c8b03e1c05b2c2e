// Bad input through the saves of the invoice, the delivery note, the order,
// the cash row and the cheque, called as any caller may call them: a text
// longer than its column or an amount no column keeps to the kuruş is
// refused with a message that names it, and nothing is stored.

#include "cashposting.h"
#include "database.h"
#include "dayrate.h"
#include "deliverynoteerror.h"
#include "deliverynoteposting.h"
#include "deliverynoterepository.h"
#include "documentevents.h"
#include "invoiceparameters.h"
#include "invoicesave.h"
#include "invoicevocabulary.h"
#include "linearithmetic.h"
#include "moneycards.h"
#include "orderlinelinks.h"
#include "orderposting.h"
#include "ordersvocabulary.h"
#include "paperrules.h"
#include "portfoliowords.h"
#include "query.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

#include <functional>

namespace tst_savelimits {

using namespace nor;
using nor::test::TestDatabase;

namespace {

// The documents, the account and the postings share these values. The company and customer codes
// must match the rows the Books constructor adds, and the day must match the date of the rate row
// that the second test inserts.
const QString kCompany = QStringLiteral("01");
const QString kCustomer = QStringLiteral("C1");
const QString kUser = QStringLiteral("ali");
const QDate kToday(2026, 3, 14);
// Midnight of kToday. The documents and the rate row carry this QDateTime while the postings
// receive the plain date, so both have to stay on one day.
const QDateTime kDay(kToday, QTime(0, 0));
// Lies under the bound of 9.999.999.999.999,99, so a quantity or a price of this size is not
// refused for itself. Only their product, about 1e26, goes over.
const double kLargest = 9999999999999.0;  // 13 nines, as the entry boxes take them

// Picks both the member of Documents that a test fills and the branch that Books::save runs. The
// second test carries it through its data table as an int and casts it back.
enum class Save { Invoice, Note, Order, Cash, Cheque };

/// One valid document of each save, which a case spoils.
struct Documents {
    // Only the member that belongs to the case's Save is built; the others stay
    // default-constructed with no lines. A spoil function must therefore touch its own document
    // alone, since lines[0] of an unbuilt one does not exist.
    invoicing::InvoiceDocument invoice;
    orders::DeliveryNote note;
    orders::Order order;
    cashbank::CashRecord cash;
    portfolio::Paper cheque;
};

// One row of the first test. The valid document is built, spoil changes it in place, and the save
// must then refuse it with message among the lines of its text. An empty message turns the
// expectation round: the save has to succeed and store something.
struct Case {
    const char* name;
    Save save;
    std::function<void(Documents&)> spoil;
    QString message;  ///< one line of the refusal
};

// The arithmetic as the windows run it after an entry.
void recompute(invoicing::InvoiceDocument& d)
{
    // The lines are worked out first because toplama1 takes the header together with the lines. In
    // the other order the header would be totalled from lines not yet brought up to date.
    const invoicing::InvoiceSettings s = test::invoiceSettings();
    for (invoicing::InvoiceLine& l : d.lines) invoicing::topla(l, s.arithmetic, kToday);
    invoicing::toplama1(d.header, d.lines);
}

// Begins with a space because it is appended to a field's name, as in "Tutar En Fazla
// 9.999.999.999.999,99 Olabilir". An amount of 1e13 is over this bound by a single kuruş.
const QString kTooLargeAmount = QStringLiteral(" En Fazla 9.999.999.999.999,99 Olabilir");

const QList<Case>& cases()
{
    // Built on the first call, after the constants above are initialised, and kept for the whole
    // run. The data function and the test body therefore see the same order, and a row's index
    // finds its case again. The text cases mostly go one character past the limit, such as 61 for
    // 60 or 26 for 25, so a limit that is off by one shows up.
    static const QList<Case> list = {
        // Each document as entered is saved: the refusals below are their columns' alone.
        {"invoice: as entered", Save::Invoice, [](Documents&) {}, {}},
        {"delivery note: as entered", Save::Note, [](Documents&) {}, {}},
        {"order: as entered", Save::Order, [](Documents&) {}, {}},
        {"cash: as entered", Save::Cash, [](Documents&) {}, {}},
        {"cheque: as entered", Save::Cheque, [](Documents&) {}, {}},
        {"invoice: a description of 500 characters", Save::Invoice,
         [](Documents& d) { d.invoice.header.ACIKLAMA = QString(500, QLatin1Char('A')); },
         QStringLiteral("Açıklama En Fazla 40 Karakter Olabilir")},
        {"invoice: an account title of 61 characters", Save::Invoice,
         [](Documents& d) { d.invoice.header.CARIUNVAN = QString(61, QLatin1Char('B')); },
         QStringLiteral("Cari Ünvan En Fazla 60 Karakter Olabilir")},
        {"invoice: a stock name of 51 characters", Save::Invoice,
         [](Documents& d) { d.invoice.lines[0].STOKADI = QString(51, QLatin1Char('C')); },
         QStringLiteral("Satır 1: Stok Adı En Fazla 50 Karakter Olabilir")},
        {"invoice: 9.999.999.999.999 × 9.999.999.999.999", Save::Invoice,
         [](Documents& d) {
             // Quantity and price each stay within the bound, so the expected refusal names the
             // grand total and not the line. The recompute is needed because the document still
             // carries the totals that invoice() worked out from 2 × 12.5.
             d.invoice.lines[0].MIKTAR = kLargest;
             d.invoice.lines[0].TUTAR = kLargest;
             recompute(d.invoice);
         },
         QStringLiteral("Genel Toplam") + kTooLargeAmount},
        {"invoice: a price of 1e300", Save::Invoice,
         [](Documents& d) {
             // Here the price itself breaks the bound, so the expected line names the field and
             // its row. Rows are counted from 1 in the messages, which makes lines[0] "Satır 1".
             d.invoice.lines[0].TUTAR = 1e300;
             recompute(d.invoice);
         },
         QStringLiteral("Satır 1: Tutar") + kTooLargeAmount},
        {"delivery note: a description of 500 characters", Save::Note,
         [](Documents& d) { d.note.header.ACIKLAMA = QString(500, QLatin1Char('A')); },
         QStringLiteral("Açıklama En Fazla 40 Karakter Olabilir")},
        {"delivery note: 9.999.999.999.999 × 9.999.999.999.999", Save::Note,
         [](Documents& d) {
             // No totals are worked out here or in note(), unlike the invoice case. The expected
             // "Genel Toplam" refusal therefore depends on the total that the save itself reaches
             // from the lines.
             d.note.lines[0].MIKTAR = kLargest;
             d.note.lines[0].TUTAR = kLargest;
         },
         QStringLiteral("Genel Toplam") + kTooLargeAmount},
        {"order: an account title of 61 characters", Save::Order,
         [](Documents& d) { d.order.header.CARIUNVAN = QString(61, QLatin1Char('B')); },
         QStringLiteral("Cari Ünvan En Fazla 60 Karakter Olabilir")},
        {"order: a price of 1e300", Save::Order, [](Documents& d) { d.order.lines[0].TUTAR = 1e300; },
         QStringLiteral("Genel Toplam") + kTooLargeAmount},
        // A rate has the bound of every typed number, and the refusal names it in words.
        {"invoice: a discount rate of 1e300", Save::Invoice,
         [](Documents& d) { d.invoice.header.ISKONTOORANI = 1e300; },
         QStringLiteral("İskonto Oranı") + kTooLargeAmount},
        {"invoice: a desired profit of -1e300", Save::Invoice,
         [](Documents& d) { d.invoice.header.ISTENENKARORANI = -1e300; },
         QStringLiteral("İstenen Kar Oranı") + kTooLargeAmount},
        {"invoice: a withholding rate of 1e300", Save::Invoice,
         [](Documents& d) { d.invoice.header.TEVKIFATORANI = 1e300; },
         QStringLiteral("Tevkifat Oranı") + kTooLargeAmount},
        {"invoice: a header VAT rate of 1e300", Save::Invoice, [](Documents& d) { d.invoice.header.KDVORANI = 1e300; },
         QStringLiteral("KDV Oranı") + kTooLargeAmount},
        {"invoice: a due-day rate of 1e300", Save::Invoice,
         [](Documents& d) { d.invoice.lines[0].GUNVADEORANI = 1e300; },
         QStringLiteral("Satır 1: Gün Vade Oranı") + kTooLargeAmount},
        {"delivery note: a discount rate of -1e300", Save::Note,
         [](Documents& d) { d.note.header.ISKONTOORANI = -1e300; }, QStringLiteral("İskonto Oranı") + kTooLargeAmount},
        {"delivery note: a foreign total of 1e300", Save::Note,
         [](Documents& d) { d.note.header.DOVIZLITURAR = 1e300; }, QStringLiteral("Dövizli Tutar") + kTooLargeAmount},
        {"order: a desired profit of 1e300", Save::Order, [](Documents& d) { d.order.header.ISTENENKARORANI = 1e300; },
         QStringLiteral("İstenen Kar Oranı") + kTooLargeAmount},
        {"order: a header VAT rate of 1e300", Save::Order, [](Documents& d) { d.order.header.KDVORANI = 1e300; },
         QStringLiteral("KDV Oranı") + kTooLargeAmount},
        {"cash: a description of 41 characters", Save::Cash,
         [](Documents& d) { d.cash.row.aciklama = QString(41, QLatin1Char('A')); },
         QStringLiteral("Açıklama En Fazla 40 Karakter Olabilir")},
        {"cash: an amount of 10.000.000.000.000", Save::Cash, [](Documents& d) { d.cash.row.tutar = 1e13; },
         QStringLiteral("Tutar") + kTooLargeAmount},
        {"cheque: a drawer of 26 characters", Save::Cheque,
         [](Documents& d) { d.cheque.borclusu = QString(26, QLatin1Char('D')); },
         QStringLiteral("Borçlu En Fazla 25 Karakter Olabilir")},
        {"cheque: an amount of 1e300", Save::Cheque, [](Documents& d) { d.cheque.vadelitutar = 1e300; },
         QStringLiteral("Tutar") + kTooLargeAmount},
    };
    return list;
}

// The database and sample documents of one test row. Each row constructs its own Books, so nothing
// saved by one case is counted in another, and the queries without a where clause can rely on the
// few rows made here.
struct Books {
    TestDatabase t;
    // The members are initialised in the order they are declared: the database reference needs t,
    // and the transaction reference needs db. Moving them would bind a reference through a member
    // that does not exist yet.
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // The invoice save tells the order module, as the program's session does.
    std::shared_ptr<shell::DocumentEvents> events = std::make_shared<shell::DocumentEvents>();

    Books()
    {
        // Subscribed before any save can run. The same events object is handed to InvoiceSave in
        // save(), which is how the two are connected.
        orders::OrderLineLinks::subscribe(*events);
        QVariantHash columns = test::noBalance();
        columns.insert(QStringLiteral("hesapparabirimi"), QStringLiteral("TL"));
        test::addAccount(db, {kCustomer, QStringLiteral("Müşteri A.Ş."), kCompany, columns});
        // The invoice, note and order lines each take 2 of S1, well within the opening stock of
        // 100.
        test::addStock(db, {QStringLiteral("S1"), {}, kCompany, test::openingStock(100)});
    }

    qint64 count(const QString& sql) { return Query::scalar(db, tr, sql).toLongLong(); }

    // A sale of 2 × 12.5, so 25 before VAT at 20. It is built in memory only: unlike note() and
    // order() it writes no row, so whatever appears in FATURA comes from the save.
    invoicing::InvoiceDocument invoice()
    {
        invoicing::InvoiceDocument d;
        invoicing::InvoiceHeader& h = d.header;
        h.SIRKETKODU = kCompany;
        h.FATURANO = QStringLiteral("A-1");
        h.FATURATARIHI = kDay;
        h.FATURATURU = invoicing::kind::kSatis;
        h.FATURADURUMU = invoicing::status::kYeni;
        h.ACIKKAPALI = invoicing::payment::kAcik;
        h.CARIKOD = kCustomer;
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.DOVIZPARABIRIMI = QStringLiteral("TL");
        // Rates of 1 suit a document in TL. The second test changes only the currency to USD and
        // leaves this 1 in place, as the rate that must not be accepted for the day.
        h.USDKURU = 1;
        h.EUROKURU = 1;
        h.IRSALIYEOLUSTUR = QStringLiteral("H");
        h.KILIT = QStringLiteral("H");
        invoicing::InvoiceLine l;
        l.STOKKODU = QStringLiteral("S1");
        l.STOKADI = QStringLiteral("Malzeme S1");
        l.MIKTAR = 2;
        l.TUTAR = 12.5;
        l.KDVORANI = 20;
        l.PARABIRIMI = QStringLiteral("TL");
        l.DOVIZKURU = 1;
        l.ALISDOVIZKURU = 1;
        l.BIRIMCARPANI = 1;
        d.lines << l;
        // Fills in the line and header totals, so that the document reaches the save in the state
        // an entry window would leave it.
        recompute(d);
        return d;
    }

    orders::DeliveryNote note()
    {
        orders::DeliveryNote n;
        orders::DeliveryNoteHeader& h = n.header;
        h.IRSALIYEO = QStringLiteral("1");
        h.IRSALIYETARIHI = kDay;
        h.IRSALIYETURU = orders::notetype::kSatis;
        h.ACIKKAPALI = orders::notepayment::kAcik;
        h.CARIKOD = kCustomer;
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.DOVIZPARABIRIMI = QStringLiteral("TL");
        h.EVRAKCINSI = orders::kNoteKind;
        h.FATURAOLUSTUR = QStringLiteral("H");
        h.KILIT = QStringLiteral("H");
        h.USDKURU = 1;
        h.EUROKURU = 1;
        // Writes the header row before the note has any lines, as a new note does. The row is
        // there before the test takes its snapshot and remains after a refused save, which is why
        // stored() counts notes by their status.
        notePosting().storeNew(h);
        orders::DeliveryNoteLine l;
        l.STOKKODU = QStringLiteral("S1");
        l.STOKADI = QStringLiteral("Malzeme S1");
        l.MIKTAR = 2;
        l.TUTAR = 12.5;
        l.KDVORANI = 20;
        l.PARABIRIMI = QStringLiteral("TL");
        l.DOVIZKURU = 1;
        l.BIRIMCARPANI = 1;
        l.ALISDOVIZKURU = 1;
        l.OZELCARPAN1 = l.OZELCARPAN2 = l.OZELCARPAN3 = 1;
        n.lines << l;
        return n;
    }

    // Gives a new posting on each call, over the same database and transaction. What storeNew and
    // irsaliyekaydi have in common is the stored row and the note passed to them, not the posting
    // object.
    orders::DeliveryNotePosting notePosting()
    {
        return {db, tr, {kCompany, kUser, kToday}, orders::DeliveryNoteSettings::defaults()};
    }

    orders::OrderPosting orderPosting()
    {
        return {db, tr, {kCompany, kUser, kToday}, orders::OrderSettings::defaults()};
    }

    orders::Order order()
    {
        orders::OrderPosting p = orderPosting();
        orders::Order o;
        // newHeader returns a whole header, so the customer, type and currency have to be set
        // after it. They also have to be set before storeNew, which stores the header as it
        // stands.
        o.header = p.newHeader({30, 35}, kDay);
        o.header.SIPARISTURU = orders::ordertype::kSatisSiparisi;
        o.header.CARIKOD = kCustomer;
        o.header.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        o.header.DOVIZPARABIRIMI = QStringLiteral("TL");
        p.storeNew(o.header);
        orders::OrderLine l;
        l.STOKKODU = QStringLiteral("S1");
        l.STOKADI = QStringLiteral("Malzeme S1");
        l.MIKTAR = 2;
        l.TUTAR = 12.5;
        l.PARABIRIMI = QStringLiteral("TL");
        l.DOVIZKURU = 1;
        l.KDVORANI = 20;
        l.BIRIMCARPANI = 1;
        o.lines << l;
        return o;
    }

    // Static because it needs no database: the record exists only in memory until CashPosting
    // saves it. The USD rate is left unset, and the second test fills it in for its own case.
    static cashbank::CashRecord cash()
    {
        cashbank::CashRecord r;
        r.row.kasaadi = QStringLiteral("MERKEZ");
        r.row.kasakodu = QStringLiteral("100.01");
        r.row.carikod = kCustomer;
        r.row.cariunvan = QStringLiteral("Müşteri A.Ş.");
        r.row.islemcinsi = QStringLiteral("Nakit");
        r.row.islemturu = QStringLiteral("Gelir");
        r.row.islemtarihi = kDay;
        r.row.parabirimi = QStringLiteral("TL");
        r.row.tutar = 150;
        r.row.aciklama = QStringLiteral("Tahsilat");
        return r;
    }

    // Also built without the database. The paper's type has to agree with the PaperType::Cheque
    // that save() gives to PaperRules.
    static portfolio::Paper cheque()
    {
        portfolio::Paper p;
        p.type = portfolio::PaperType::Cheque;
        p.giriscarikodu = kCustomer;
        p.giriscariunvan = QStringLiteral("Müşteri A.Ş.");
        p.islemtarihi = kDay;
        p.borclusu = QStringLiteral("Ahmet Yılmaz");
        p.kendiciro = QStringLiteral("KENDİ");
        // The cheque's own date, 31 May 2026, lies after the transaction date of 14 March.
        p.tarihi = QDateTime(QDate(2026, 5, 31), QTime(0, 0));
        p.banka = QStringLiteral("ZİRAAT");
        p.sube = QStringLiteral("KADIKÖY");
        p.hesapno = QStringLiteral("12345");
        p.cekno = QStringLiteral("777");
        p.vadelitutar = 1000;
        p.parabirimi = QStringLiteral("TL");
        p.tur = portfolio::words::kMusteri;
        p.odemedurumu = portfolio::words::kPortfoy;
        p.cekdurumu = portfolio::words::kYeniCek;
        return p;
    }

    /// Saves the document of the case; the refusal's text, empty when it was saved.
    QString save(Save kind, Documents& d)
    {
        // The saves report a refusal in three ways: the invoice returns an outcome, the order
        // returns an optional text, and the note, the cash row and the cheque throw. Each is
        // turned into one string here so that the tests can treat them alike. Only the refusal
        // types named below are caught; any other exception leaves this function instead of being
        // taken for a refusal.
        switch (kind) {
            case Save::Invoice: {
                invoicing::SaveRequest request;
                // Full rights keep a missing permission from being the reason for a refusal, so
                // that the outcome depends on the document. The note and the cheque are given them
                // as well.
                request.checks.rights = shell::Rights::full();
                const invoicing::SaveOutcome out =
                    invoicing::InvoiceSave(db, tr, {kCompany, kUser, kToday, events}, test::invoiceSettings())
                        .save(d.invoice, request);
                return out.saved() ? QString() : out.message();
            }
            case Save::Note:
                try {
                    orders::NoteSaveOptions options;
                    options.rights = shell::Rights::full();
                    notePosting().irsaliyekaydi(d.note, options);
                    return {};
                } catch (const orders::DeliveryNoteError& e) {
                    // what() returns plain bytes. They are read as UTF-8 because the expected
                    // messages hold letters such as ç, ı and İ, and would not compare equal
                    // otherwise.
                    return QString::fromUtf8(e.what());
                }
            case Save::Order: {
                // The order is refused through a value, not an exception. An absent refusal
                // becomes the empty string that stands for saved. The pair {30, 35} is the one
                // order() passes to newHeader.
                const orders::OrderSaveResult r = orderPosting().sipariskaydi(d.order, {true, {30, 35}});
                return r.refusal.value_or(QString());
            }
            case Save::Cash:
                try {
                    cashbank::CashPosting(db, tr, {kCompany, kUser, kToday}).save(d.cash);
                    return {};
                } catch (const cashbank::MoneyRefusal& e) {
                    return e.message();
                }
            case Save::Cheque:
                try {
                    portfolio::PaperRules(db, tr, {kCompany, kUser, kToday}, portfolio::PaperType::Cheque,
                                          shell::Rights::full())
                        .save(d.cheque, false);
                    return {};
                } catch (const cashbank::MoneyRefusal& e) {
                    return e.message();
                }
        }
        // Each enumerator has returned by now; this line only ends the function for a value
        // outside the enum.
        return {};
    }

    /// What the saves store, beyond the headers "Yeni" stores for a note and an order.
    QStringList stored()
    {
        // A snapshot as text, taken before and after a save and compared whole. Each entry carries
        // its table's name, so a failed comparison shows where a row appeared.
        QStringList out;
        // The headers IRSALIYE and SIPARIS are missing from this list on purpose, since note() and
        // order() have already put a row there. The names are joined into the statement because
        // SQL does not take a table name as a bound parameter.
        for (const char* table : {"FATURA", "FATURAHAREKETI", "IRSALIYEHAREKETI", "SIPARISHAREKETI", "KASA", "CEKLER",
                                  "CARI_HAREKET", "STOKHAREKETI", "TTUTARLARI"})
            out << QStringLiteral("%1: %2")
                       .arg(QLatin1String(table))
                       .arg(count(QStringLiteral("select count(*) from ") + QLatin1String(table)));
        // A header still in its new state is left out, so the count goes from 0 to 1 only when the
        // save changes the status. A null status would not be counted either, because <> yields
        // unknown for null.
        out << QStringLiteral("saved notes: %1")
                   .arg(count(QStringLiteral("select count(*) from IRSALIYE where IRSALIYEDURUMU <> 'YENİ İRSALİYE'")));
        out << QStringLiteral("saved orders: %1")
                   .arg(count(QStringLiteral("select count(*) from SIPARIS where SIPARISDURUMU <> 'YENİ SİPARİŞ'")));
        // Row counts alone would miss a balance changed in place, so it is read as well, with null
        // taken as 0. The select has no where clause and relies on the constructor adding a single
        // account.
        out << QStringLiteral("balance: %1")
                   .arg(Query::scalar(db, tr, QStringLiteral("select coalesce(BAKIYE, 0) from FIRMALAR")).toDouble());
        return out;
    }
};

}  // namespace

// Two data-driven tests: Qt Test runs the slot ending in _data first and then calls its partner
// once for each row. Because the class is declared in a .cpp file with Q_OBJECT, the .moc include
// at the end of the file is required.
class TestSaveLimits : public QObject {
    Q_OBJECT
private slots:
    void everySaveRefusesWhatItsColumnsCannotKeep_data();
    void everySaveRefusesWhatItsColumnsCannotKeep();
    void foreignDocument_withoutItsDayRate_wasStoredAtOne_data();
    void foreignDocument_withoutItsDayRate_wasStoredAtOne();
};

void TestSaveLimits::everySaveRefusesWhatItsColumnsCannotKeep_data()
{
    // The table carries only the position in cases(), as a Case holds a std::function and is not a
    // type made for a data column. The case's name becomes the row's name, which identifies it in
    // the test output.
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i) QTest::newRow(cases().at(i).name) << i;
}

void TestSaveLimits::everySaveRefusesWhatItsColumnsCannotKeep()
{
    QFETCH(int, index);
    const Case& c = cases().at(index);
    Books b;
    Documents d;
    // Builds only the document under test. For a note or an order this already writes a header
    // row, so it has to come before the snapshot.
    switch (c.save) {
        case Save::Invoice:
            d.invoice = b.invoice();
            break;
        case Save::Note:
            d.note = b.note();
            break;
        case Save::Order:
            d.order = b.order();
            break;
        case Save::Cash:
            d.cash = Books::cash();
            break;
        case Save::Cheque:
            d.cheque = Books::cheque();
            break;
    }
    // Taken after the document is built and before the save. Any difference found later is then
    // the work of the save and not of the builders.
    const QStringList before = b.stored();
    c.spoil(d);
    const QString refusal = b.save(c.save, d);
    // The cases saved as entered are the control. They show that the sample is valid and that
    // stored() does notice a save of that kind; without them an unchanged snapshot would prove
    // nothing.
    if (c.message.isEmpty()) {
        QCOMPARE(refusal, QString());
        QVERIFY(b.stored() != before);
        return;
    }
    // A refusal may hold several lines, so it is split and a whole line has to match. "Satır 1:
    // Tutar…" does not satisfy a case that expects "Tutar…", and further complaints about the same
    // document do no harm.
    QVERIFY2(refusal.split(QLatin1Char('\n')).contains(c.message), qPrintable(refusal));
    QCOMPARE(b.stored(), before);
}

void TestSaveLimits::foreignDocument_withoutItsDayRate_wasStoredAtOne_data()
{
    QTest::addColumn<int>("save");
    QTest::addColumn<QString>("stored");  // where the document keeps its USD rate
    // The queries name no key: each row has its own Books, which holds just the one document being
    // saved.
    QTest::newRow("invoice") << int(Save::Invoice) << "select usdkuru from fatura";
    QTest::newRow("delivery note") << int(Save::Note) << "select usdkuru from irsaliye";
    QTest::newRow("order") << int(Save::Order) << "select usdkuru from siparis";
    QTest::newRow("cash") << int(Save::Cash) << "select usdkuru from kasa";
    QTest::newRow("cheque") << int(Save::Cheque) << "select usdkuru from cekler";
}

// Offline, a USD document took the login's stand-in rate of 1: a 50 USD
// receipt posted 50 into the TL ledger. Without its day's rate it is refused
// by currency and day; with the rate table's row of the day it is stored at it.
void TestSaveLimits::foreignDocument_withoutItsDayRate_wasStoredAtOne()
{
    QFETCH(int, save);
    QFETCH(QString, stored);
    // The local name stored is the query from the data table, while b.stored() is the snapshot of
    // the tables.
    const auto kind = static_cast<Save>(save);
    Books b;
    Documents d;
    const QString usd = QStringLiteral("USD");
    switch (kind) {
        case Save::Invoice:
            d.invoice = b.invoice();
            // Only the header turns to USD. USDKURU keeps the 1 from invoice(), and note()
            // likewise supplies it for the delivery note.
            d.invoice.header.DOVIZPARABIRIMI = usd;
            break;
        case Save::Note:
            d.note = b.note();
            d.note.header.DOVIZPARABIRIMI = usd;
            break;
        case Save::Order:
            d.order = b.order();
            d.order.header.DOVIZPARABIRIMI = usd;
            // Set here because order() does not choose a rate itself, and cash() and cheque()
            // leave it out too. All five documents thus arrive with a USD rate of 1.
            d.order.header.USDKURU = 1;
            break;
        case Save::Cash:
            d.cash = Books::cash();
            d.cash.row.parabirimi = usd;
            d.cash.row.usdkuru = 1;
            break;
        case Save::Cheque:
            d.cheque = Books::cheque();
            d.cheque.parabirimi = usd;
            d.cheque.usdkuru = 1;
            break;
    }
    const QStringList before = b.stored();
    const QString refusal = b.save(kind, d);
    // The expected line is made by DayRate::missing, so the test follows its wording while still
    // requiring the right currency and day.
    QVERIFY2(refusal.split(QLatin1Char('\n')).contains(shell::DayRate::missing(usd, kToday)), qPrintable(refusal));
    QCOMPARE(b.stored(), before);

    // The rate for the document's own day. Buying at 42.4 and selling at 42.5 differ deliberately,
    // so the last comparison can tell which of the two was stored.
    test::insertRow(b.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCKURTAKIBI"),
                    {{QStringLiteral("DOVIZ_BIRIMI"), usd},
                     {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                     {QStringLiteral("ALISTUTARI"), 42.4},
                     {QStringLiteral("SATISTUTARI"), 42.5},
                     {QStringLiteral("TARIH"), kDay}});
    // Saves the same document again without rebuilding it, so a refusal must leave it fit for
    // another attempt. The only thing that has changed in between is the rate row.
    QCOMPARE(b.save(kind, d), QString());
    // The document came in with 1, so reading back 42.5 shows that the save replaced it with the
    // selling rate of the day.
    QCOMPARE(Query::scalar(b.db, b.tr, stored).toDouble(), 42.5);
}

}  // namespace tst_savelimits

NORELSA_TEST_MAIN(tst_savelimits, TestSaveLimits)

#include "tst_savelimits.moc"
