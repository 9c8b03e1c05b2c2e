// The invoice's save over a real Firebird database: the save checks, the
// posting into the stock, account, bank and cash ledgers as one unit of
// work, change and cancel, the numbering, the average due dates and the
// delivery note made from an invoice.

#include "database.h"
#include "decimal.h"
#include "documenttotals.h"
#include "invoiceduedates.h"
#include "invoiceledgerrows.h"
#include "invoicelifecycle.h"
#include "invoicenumbers.h"
#include "invoiceparameters.h"
#include "invoiceposting.h"
#include "invoicepostingerror.h"
#include "invoicerepository.h"
#include "invoicesave.h"
#include "invoicesavechecks.h"
#include "invoicesettings.h"
#include "invoicesms.h"
#include "invoicevocabulary.h"
#include "linearithmetic.h"
#include "query.h"
#include "rights.h"
#include "rowbuilders.h"
#include "stockvocabulary.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

namespace tst_invoiceposting {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

namespace {

// Company, user and day make up the InvoiceContext handed to the services. Many expected texts
// depend on this day, such as "14.03.2026" in the SMS and 08.04.2026 for a due date 25 days later,
// so changing it means changing those too.
const QString kCompany = QStringLiteral("01");
const QString kUser = QStringLiteral("ali");
const QDate kToday(2026, 3, 14);
const QString kCustomer = QStringLiteral("C1");

// The header's date fields are QDateTime, so a plain date becomes midnight of that day.
// Comparisons with stored dates rely on both sides having the same time part.
QDateTime day(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

/// The invoice window's parameters as seeded, with some changed: "14=100"
/// sets parameter 14 to "100".
InvoiceSettings settings(const QStringList& changes = {})
{
    return test::invoiceSettings(changes);
}

shell::Rights fullRights()
{
    return shell::Rights::full();
}

// Filled by position in the tests, for example {"S1", 10, 100, 18} is ten pieces at 100 with 18 %
// VAT. A new field therefore belongs at the end, with a default, or the existing lists would shift
// their values.
struct LineInput {
    QString code;
    double quantity = 1;
    double price = 0;
    double vat = 18;
    QString currency = QStringLiteral("TL");
    // Multiplies the foreign price into the invoice's currency: 100 USD at rate 30 counts as 3000
    // in a TL invoice. An invoice that is itself in USD uses 1 for its USD lines.
    double rate = 1;
    double dueDays = 0;
};

/// A fresh database with the full schema, one customer card and the
/// services on the shared transaction.
struct Books {
    // The references below are bound to this object, and members initialise in declaration order,
    // so it has to stay the first one.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    InvoiceContext context{kCompany, kUser, kToday};
    // Held as a field so that a test can replace it midway. post(), save() and lifecycle() build
    // their service anew on each call, so a new value, like a new context.today, takes effect from
    // the next call.
    InvoiceSettings params = settings();

    // The customer starts without a balance and with a credit limit of 0, which the credit rule
    // does not treat as a limit. The cash box is needed by the invoices paid in cash, whose rows
    // name it KASA.
    Books()
    {
        addAccount(kCustomer, QStringLiteral("Müşteri A.Ş."), 0, QStringLiteral("5321234567"));
        test::addCashBox(db);
    }

    // The columns from test::noBalance() are merged in so that the cached balance starts empty and
    // agrees with a ledger without rows. An empty mobile number is stored as NULL, not as an empty
    // text.
    void addAccount(const QString& code, const QString& title, double creditLimit = 0, const QString& mobile = {})
    {
        QVariantHash columns{{QStringLiteral("hesapparabirimi"), QStringLiteral("TL")},
                             {QStringLiteral("kreditutari"), creditLimit},
                             {QStringLiteral("cep_tel"), mobile.isEmpty() ? QVariant() : QVariant(mobile)}};
        columns.insert(test::noBalance());
        test::addAccount(db, {code, title, kCompany, columns});
    }

    // Sets the opening quantity from which verifyCaches recounts the stock. Posting does not
    // depend on a card being there: several tests sell S1 without calling this, and then only the
    // movement rows can be checked.
    void addStock(const QString& code, double opening)
    {
        test::addStock(db, {code, {}, kCompany, test::openingStock(opening)});
    }

    /// A new invoice as the window holds it before the save: lines computed,
    /// header totals computed, status "YENİ FATURA".
    InvoiceDocument invoice(const QString& kind, const QString& payment, const QList<LineInput>& lineCases,
                            const QString& number = QStringLiteral("1"))
    {
        InvoiceDocument d;
        InvoiceHeader& h = d.header;
        h.SIRKETKODU = kCompany;
        h.FATURANO = number;
        h.FATURATARIHI = day(kToday);
        h.FATURATURU = kind;
        // Marks the invoice as not yet saved. KAYITNO is left at 0 as well, so the first save has
        // to draw a key.
        h.FATURADURUMU = status::kYeni;
        h.ACIKKAPALI = payment;
        h.CARIKOD = kCustomer;
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.DOVIZPARABIRIMI = QStringLiteral("TL");
        // Fixed rates behind the foreign columns of the account rows: 1180 TL is 39.33 USD at 30
        // and 36.88 EURO at 32.
        h.USDKURU = 30;
        h.EUROKURU = 32;
        h.EVRAKCINSI = kDocumentKind;
        // No delivery note and no lock unless a test asks for it;
        // deliveryNoteMadeOnlyWhenInvoiceAsks sets the first of the two to "E".
        h.IRSALIYEOLUSTUR = QStringLiteral("H");
        h.KILIT = QStringLiteral("H");
        // A bank is filled in whatever the payment type, so a test that expects no bank row shows
        // that the payment type decides and not the presence of a bank.
        h.BANKAKODU = QStringLiteral("B1");
        h.BANKAADI = QStringLiteral("Banka Bir");
        for (const LineInput& s : lineCases) {
            InvoiceLine l;
            l.STOKKODU = s.code;
            l.STOKADI = QStringLiteral("Malzeme ") + s.code;
            l.MIKTAR = s.quantity;
            l.TUTAR = s.price;
            l.KDVORANI = s.vat;
            l.PARABIRIMI = s.currency;
            l.DOVIZKURU = s.rate;
            l.ALISDOVIZKURU = 1;
            l.BIRIMCARPANI = 1;
            l.SATISVADEGUN = s.dueDays;
            // Computes the line's amounts, which the header totals are then built from, so it has
            // to run for each line before toplama1. Ten at 100 with 18 % give 1000 net, 180 VAT
            // and 1180 in total.
            topla(l, params.arithmetic, kToday);
            d.lines << l;
        }
        toplama1(h, d.lines);
        return d;
    }

    // Posts directly, without the checks of InvoiceSave. Rules enforced by the posting itself
    // reach the caller as an InvoicePostingError. The document receives its key, so a second call
    // with the same document posts the same invoice again.
    PostingResult post(InvoiceDocument& d, const PostingOptions& options = {})
    {
        return InvoicePosting(db, tr, context, params).faturakaydi(d, options);
    }

    /// The save and, after its commit, the customer's SMS, as the invoice window runs them.
    SaveOutcome save(InvoiceDocument& d, InvoiceSmsSender* sms = nullptr, const SaveRequest& request = defaultRequest())
    {
        // The sender may be null, for the tests that are not about the SMS. sendSms is called
        // after a refused save too and has to decide from the outcome that nothing goes out.
        InvoiceSave save(db, tr, context, params, sms);
        SaveOutcome out = save.save(d, request);
        save.sendSms(d, out);
        return out;
    }

    // Static because save() uses it as a default argument, where a non-static member could not be
    // called. Tests that need a manager override start from this request and change it.
    static SaveRequest defaultRequest()
    {
        SaveRequest r;
        r.checks.rights = fullRights();
        return r;
    }

    // A new service for each call, holding the context and parameters of that moment.
    InvoiceLifecycle lifecycle() { return InvoiceLifecycle(db, tr, context, params); }

    // One text per row with the columns joined by "|" and NULL written as <null>, so a ledger can
    // be compared with a list of plain strings. Without an "order by" the row order is up to the
    // database, so queries that expect several rows should name one.
    QStringList rows(const QString& sql, const QVariantHash& params = {})
    {
        return test::rowTexts(db, tr, sql, params);
    }

    // Table and condition go into the statement as they are, and only values are bound; an empty
    // condition counts the whole table.
    qint64 count(const QString& table, const QString& condition = {}, const QVariantHash& params = {})
    {
        return Query::scalar(db, tr,
                             QStringLiteral("select count(*) from ") + table +
                                 (condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition),
                             params)
            .toLongLong();
    }

    /// Every row an invoice key owns anywhere, by table.
    QStringList ownedRows(qint64 key)
    {
        // Stock movements refer to their invoice through a text column, the other tables through a
        // number, hence the same key in two forms.
        const QVariantHash k{{QStringLiteral("k"), static_cast<double>(key)}};
        const QVariantHash ks{{QStringLiteral("k"), QString::number(key)}};
        // The order of these entries is fixed, because tests compare the complete list with
        // expected texts such as "fatura 1" and "kasa 0". Adding a table means extending those
        // lists.
        return {
            QStringLiteral("fatura %1").arg(count(QStringLiteral("fatura"), QStringLiteral("kayitno = :k"), k)),
            QStringLiteral("faturahareketi %1")
                .arg(count(QStringLiteral("faturahareketi"), QStringLiteral("faturakayitno = :k"), k)),
            QStringLiteral("ttutarlari %1")
                .arg(count(QStringLiteral("ttutarlari"), QStringLiteral("evrakkayitno = :k"), k)),
            QStringLiteral("stokhareketi %1")
                .arg(count(QStringLiteral("stokhareketi"), QStringLiteral("stokhareketkodu = :k"), ks)),
            QStringLiteral("cari_hareket %1")
                .arg(count(QStringLiteral("cari_hareket"), QStringLiteral("evrakkayitno = :k"), k)),
            QStringLiteral("kasa %1").arg(count(QStringLiteral("kasa"), QStringLiteral("evrakkayitno = :k"), k)),
            QStringLiteral("banka %1").arg(count(QStringLiteral("banka"), QStringLiteral("evrakkayitno = :k"), k)),
            QStringLiteral("irsaliye %1")
                .arg(count(QStringLiteral("irsaliye"), QStringLiteral("evrakkayitno = :k"), k)),
        };
    }

    // A snapshot of the cached figures on all account and stock cards. Both queries are ordered,
    // so two snapshots are equal exactly when the figures are, which lets a test compare the state
    // before an invoice with the state after its cancellation.
    QStringList cards()
    {
        return rows(QStringLiteral("select carikod, borc, alacak, bakiye, durum from firmalar order by firma_kodu")) +
               rows(QStringLiteral("select stokno, kalanstokmiktari, toplamgirismiktari, toplamcikismiktari from "
                                   "stok order by kayit_no"));
    }

    /// The caches agree with the ledgers: every card's balance is the full
    /// balance of its currency, every stock's remaining quantity its opening
    /// plus its movements.
    void verifyCaches()
    {
        // A failing QVERIFY2 ends only this helper: the failure is recorded, but the calling test
        // carries on. An account without rows sums to NULL, which reads as 0 and so matches an
        // empty balance. Rows in another currency than the card's are left out of the sum.
        Query q(db, tr);
        q.prepare(
            QStringLiteral("select f.carikod, f.bakiye, (select sum(borc) - sum(alacak) from cari_hareket c "
                           "where c.carikod = f.carikod and c.sirketkodu = f.sirketkodu and c.parabirimi = "
                           "f.hesapparabirimi) from firmalar f"));
        q.execute();
        // Amounts are compared as whole kuruş, since sums of doubles can differ in their last bits
        // depending on the order of addition.
        while (q.next())
            QVERIFY2(toKurus(q.value(1).toDouble()) == toKurus(q.value(2).toDouble()),
                     qPrintable(QStringLiteral("card %1 holds %2, its rows sum to %3")
                                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())));
        // For a card opened with 10, sold 3 and bought 5, this gives 10 + 5 - 3 = 12. Each part is
        // wrapped in coalesce because a stock without movements in one direction would turn the
        // whole expression into NULL.
        Query s(db, tr);
        s.prepare(QStringLiteral(
            "select k.stokno, k.kalanstokmiktari, coalesce(k.stokacilismiktari, 0) + coalesce((select "
            "sum(girismiktar) from stokhareketi h where h.stokno = k.stokno and h.sirketkodu = k.sirketkodu), 0) - "
            "coalesce((select sum(cikismiktar) from stokhareketi h where h.stokno = k.stokno and h.sirketkodu = "
            "k.sirketkodu), 0) from stok k"));
        s.execute();
        while (s.next())
            QVERIFY2(toKurus(s.value(1).toDouble()) == toKurus(s.value(2).toDouble()),
                     qPrintable(QStringLiteral("stock %1 holds %2, its movements give %3")
                                    .arg(s.value(0).toString(), s.value(1).toString(), s.value(2).toString())));
    }

    /// A failure injected into the bank ledger: every insert into BANKA fails.
    void breakBankLedger()
    {
        // Uses a transaction of its own so that the schema change is committed apart from the
        // shared transaction. The exception is committed first because the trigger refers to it.
        // Nothing removes the trigger again; the database belongs to the one test that calls this.
        Transaction ddl(db);
        ddl.start();
        db.executeImmediate(ddl, QStringLiteral("CREATE EXCEPTION BANKA_KAPALI 'bank ledger unavailable'"));
        ddl.commit();
        ddl.start();
        db.executeImmediate(ddl, QStringLiteral("CREATE TRIGGER BANKA_ARIZA FOR BANKA BEFORE INSERT AS BEGIN "
                                                "EXCEPTION BANKA_KAPALI; END"));
        ddl.commit();
    }
};

/// Records the SMS handed over.
class RecordingSms : public InvoiceSmsSender {
public:
    // Holds the messages in the order they were handed over, so a test can check both that nothing
    // went out and what exactly did.
    QList<InvoiceSms> sent;
    void send(const InvoiceSms& sms) override { sent << sms; }
};

// Ordered by key, so the rows come in the order they were written: the invoice's own row first,
// then the payment's opposite row. Expected texts list type, debit, credit, currency, description,
// document kind and lock in this sequence.
const QString kLedgerColumns = QStringLiteral(
    "select islemturu, borc, alacak, parabirimi, aciklama, evrakcinsi, kilit from cari_hareket where evrakkayitno = "
    ":k order by kayitno");

}  // namespace

// Qt Test finds the tests through these slots and pairs each with its _data slot by name. There
// are no fields, so nothing carries over from one test to the next and their order does not
// matter.
class TestInvoicePosting : public QObject {
    Q_OBJECT

private slots:
    void save_openSalesInvoicePostsOneStatementRow();
    void foreignInvoicePostedInTl_carriesItsTlValue();
    void foreignPurchaseRow_tlValueInWholeKurus_data();
    void foreignPurchaseRow_tlValueInWholeKurus();
    void instalmentsWithoutDueDate_countFromTheInvoiceDate();
    void save_paymentRows_data();
    void save_paymentRows();
    void stock_purchaseAfterSaleLeavesTwelve();
    void postingTwiceKeepsOneRowPerCurrency_data();
    void postingTwiceKeepsOneRowPerCurrency();
    void cachedBalanceRefreshedByChangeAndCancel_data();
    void cachedBalanceRefreshedByChangeAndCancel();
    void cancel_secondCancelRefused();
    void cancelledInvoiceKeptItsSerialRows();
    void delete_removesTheInvoiceWithEverythingPostedForIt();
    void numbering_data();
    void numbering();
    void numbering_typedNumbersSteppedOverAndNeverRepeated();
    void bankPostingFailureLeavesNoRowOfTheInvoice();
    void cachedBalanceIsFullBalanceDespiteBalanceRuleBound_data();
    void cachedBalanceIsFullBalanceDespiteBalanceRuleBound();
    void removingStockRowsRecountsStockCards_data();
    void removingStockRowsRecountsStockCards();
    void deliveryNoteMadeOnlyWhenInvoiceAsks_data();
    void deliveryNoteMadeOnlyWhenInvoiceAsks();
    void negativeStockCheckComparesEachLinesOwnStock_data();
    void negativeStockCheckComparesEachLinesOwnStock();
    void customerSmsOnlyAfterSuccessfulPosting();
    void dueDateScratchRowsKeyedPerComputation();
    void saveChecks_reportedOnce_data();
    void saveChecks_reportedOnce();
    void creditRule_data();
    void creditRule();
    void creditRule_cardBalanceAfterPosting_data();
    void creditRule_cardBalanceAfterPosting();
    void creditRule_accountChanged();
    void change_refusals_data();
    void change_refusals();
    void change_thenSaveRestoresThePostings();
    void islemiIptal_deletesNewInvoice();
    void eskiFaturaOlarakKaydet_marksWithoutPosting();
    void instalments_monthlyRowsOnce();
    void summaryAndDuplicateWarning();
    void earlierPaymentTypeRowsGoWhenPostedAgain();
};

// The simplest posting, checked column by column: ten pieces at 100 with 18 % VAT put 1180 in the
// debit column, with the same debit as 39.33 USD and 36.88 EURO. Saving also turns the status to
// "ESKİ FATURA" and writes the invoice's own key into its evrakkayitno.
void TestInvoicePosting::save_openSalesInvoicePostsOneStatementRow()
{
    Books b;
    InvoiceDocument d = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 10, 100, 18}});
    QCOMPARE(d.header.GENELTOPLAM, 1180.0);

    const SaveOutcome out = b.save(d);
    QVERIFY2(out.saved(), qPrintable(out.message()));
    QCOMPARE(out.statusText, QStringLiteral("FATURA BAŞARIYLA KAYDEDİLDİ."));
    // The posting result is read only after the check above, because a refused save has no posting
    // to look at.
    const qint64 key = out.posting->KAYITNO;

    QCOMPARE(b.rows(QStringLiteral("select islemturu, borc, alacak, parabirimi, aciklama, evrakno, evrakcinsi, kilit, "
                                   "d_borc, d_alacak, d_parabirimi, e_borc, e_alacak, e_parabirimi, evrakdurumu, "
                                   "carikod, kullanici from cari_hareket where evrakkayitno = :k"),
                    {{QStringLiteral("k"), static_cast<double>(key)}}),
             QStringList{QStringLiteral("Fatura|1180|0|TL|SATIŞ FATURASI|1|FTR|H|39.33|0|USD|36.88|0|EURO|ESKİ "
                                        "FATURA|C1|ali")});
    QCOMPARE(b.rows(QStringLiteral("select faturadurumu, evrakcinsi, evrakkayitno from fatura where kayitno = :k"),
                    {{QStringLiteral("k"), key}}),
             QStringList{QStringLiteral("ESKİ FATURA|FTR|%1").arg(key)});
    QCOMPARE(b.rows(QStringLiteral("select carikod, bakiye, durum from firmalar")),
             QStringList{QStringLiteral("C1|1180|B")});
    // On account means exactly that: the customer owes the amount, and neither the cash nor the
    // bank ledger gets a row.
    QCOMPARE(b.count(QStringLiteral("kasa")) + b.count(QStringLiteral("banka")), qint64(0));
    b.verifyCaches();
}

void TestInvoicePosting::save_paymentRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QStringList>("ledger");
    QTest::addColumn<QStringList>("cash");
    QTest::addColumn<QStringList>("bank");
    QTest::addColumn<double>("balance");

    // The debit of 1180 is met by a credit of 1180 for the cash received, so the account ends at 0
    // while the cash box gains the income. Both account rows carry the description with the
    // closed-invoice addition.
    QTest::newRow("sale paid in cash")
        << kind::kSatis << payment::kKapali
        << QStringList{QStringLiteral("Fatura|1180|0|TL|SATIŞ FATURASI ve Kapalı Fatura|FTR|H"),
                       QStringLiteral("Nakit|0|1180|TL|SATIŞ FATURASI ve Kapalı Fatura|FTR|H")}
        << QStringList{QStringLiteral("Gelir|1180|1180|0|TL|FTR|KASA|1")} << QStringList{} << 0.0;
    // A purchase runs the other way: credit for the invoice, debit for the payment, money out of
    // the bank. The outgoing bank row is numbered "F-" plus the invoice key, which is not known
    // until the save, so %KEY% marks its place.
    QTest::newRow("purchase by bank") << kind::kAlim << payment::kBanka
                                      << QStringList{QStringLiteral("Fatura|0|1180|TL|ALIM FATURASI|FTR|H"),
                                                     QStringLiteral("Havale|1180|0|TL|<null>|FTR|H")}
                                      << QStringList{}
                                      << QStringList{QStringLiteral("Çıkış|F-%KEY%|0|1180|1180|TL|FTR")} << 0.0;
    // Paying by card takes the bank's path, with money coming in. Unlike the outgoing row, this
    // one carries the invoice's own number, 1.
    QTest::newRow("sale by card") << kind::kSatis << payment::kKrediKarti
                                  << QStringList{QStringLiteral("Fatura|1180|0|TL|SATIŞ FATURASI|FTR|H"),
                                                 QStringLiteral("Havale|0|1180|TL|<null>|FTR|H")}
                                  << QStringList{} << QStringList{QStringLiteral("Giriş|1|1180|0|1180|TL|FTR")} << 0.0;
    QTest::newRow("sale on account") << kind::kSatis << payment::kAcik
                                     << QStringList{QStringLiteral("Fatura|1180|0|TL|SATIŞ FATURASI|FTR|H")}
                                     << QStringList{} << QStringList{} << 1180.0;
    // Goods sent back to the supplier are posted like a sale: debit on the account and income in
    // the cash box.
    QTest::newRow("purchase return in cash")
        << kind::kAlimIade << payment::kKapali
        << QStringList{QStringLiteral("Fatura|1180|0|TL|ALIM İADE FATURASI ve Kapalı Fatura|FTR|H"),
                       QStringLiteral("Nakit|0|1180|TL|ALIM İADE FATURASI ve Kapalı Fatura|FTR|H")}
        << QStringList{QStringLiteral("Gelir|1180|1180|0|TL|FTR|KASA|1")} << QStringList{} << 0.0;
}

// Runs one payment type through the full save and compares the rows in all three ledgers, then the
// cached balance. The stock card is there so that verifyCaches checks the quantity along with the
// money.
void TestInvoicePosting::save_paymentRows()
{
    QFETCH(QString, kind);
    QFETCH(QString, payment);
    QFETCH(QStringList, ledger);
    QFETCH(QStringList, cash);
    QFETCH(QStringList, bank);
    QFETCH(double, balance);

    Books b;
    b.addStock(QStringLiteral("S1"), 50);
    InvoiceDocument d = b.invoice(kind, payment, {{QStringLiteral("S1"), 10, 100, 18}});
    const SaveOutcome out = b.save(d);
    QVERIFY2(out.saved(), qPrintable(out.message()));
    const qint64 key = out.posting->KAYITNO;
    const QVariantHash k{{QStringLiteral("k"), static_cast<double>(key)}};

    QCOMPARE(b.rows(kLedgerColumns, k), ledger);
    QCOMPARE(b.rows(QStringLiteral("select islemturu, tutar, gelir, gider, parabirimi, evrakturu, kasaadi, evrakno "
                                   "from kasa where evrakkayitno = :k"),
                    k),
             cash);
    QStringList expectedBank;
    // The replacement works on a copy, as QString::replace changes its object and the fetched list
    // is only read here.
    for (const QString& row : bank) expectedBank << QString(row).replace(QStringLiteral("%KEY%"), QString::number(key));
    QCOMPARE(b.rows(QStringLiteral("select islemturu, evrakno, giris, cikis, tutar, parabirimi, evrakcinsi from banka "
                                   "where evrakkayitno = :k"),
                    k),
             expectedBank);
    QCOMPARE(b.rows(QStringLiteral("select bakiye from firmalar")), QStringList{QString::number(balance)});
    b.verifyCaches();
}

// A sale of 3 from an opening of 10 leaves 7, and the purchase of 5 brings it to 12. The card's
// totals keep the directions apart, 5 in and 3 out, and each movement fills only its own quantity
// column, leaving the other NULL.
void TestInvoicePosting::stock_purchaseAfterSaleLeavesTwelve()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    InvoiceDocument sale = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 3, 100, 18}});
    QVERIFY(b.save(sale).saved());
    InvoiceDocument purchase =
        b.invoice(kind::kAlim, payment::kAcik, {{QStringLiteral("S1"), 5, 60, 18}}, QStringLiteral("A-1"));
    QVERIFY(b.save(purchase).saved());

    QCOMPARE(b.rows(QStringLiteral("select kalanstokmiktari, toplamgirismiktari, toplamcikismiktari from stok")),
             QStringList{QStringLiteral("12|5|3")});
    QCOMPARE(b.rows(QStringLiteral("select islemturu, girismiktar, cikismiktar, islemcinsi, aciklama, carikodu from "
                                   "stokhareketi order by kayit_no")),
             (QStringList{QStringLiteral("ÇIKIŞ|<null>|3|FATURA|SATIŞ FATURASI|C1"),
                          QStringLiteral("GİRİŞ|5|<null>|FATURA|ALIM FATURASI|C1")}));
    b.verifyCaches();
}

// Parameter 11 chooses between one account row in TL and a row per currency. The TL line makes
// 118; the USD line makes 106 USD, or 3180 TL at 30. One row therefore holds 118 + 3180 = 3298,
// and separate rows hold 118 TL and 106 USD.
void TestInvoicePosting::postingTwiceKeepsOneRowPerCurrency_data()
{
    QTest::addColumn<QString>("perCurrency");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("ledger");

    QTest::newRow("one row in TL") << QStringLiteral("0") << kind::kSatis
                                   << QStringList{QStringLiteral("Fatura|3298|0|TL|SATIŞ FATURASI|FTR|H")};
    QTest::newRow("a row per currency, sale") << QStringLiteral("1") << kind::kSatis
                                              << QStringList{QStringLiteral("Fatura|118|0|TL|SATIŞ FATURASI|FTR|H"),
                                                             QStringLiteral("Fatura|106|0|USD|SATIŞ FATURASI|FTR|H")};
    QTest::newRow("a row per currency, purchase")
        << QStringLiteral("1") << kind::kAlim
        << QStringList{QStringLiteral("Fatura|0|118|TL|ALIM FATURASI|FTR|H"),
                       QStringLiteral("Fatura|0|106|USD|ALIM FATURASI|FTR|H")};
}

// Posts the same document twice and expects the rows of a single posting everywhere: one total per
// currency, the account rows of the chosen mode, two movements and two invoice lines. Rows piling
// up would show as double counts here and as wrong caches in verifyCaches.
void TestInvoicePosting::postingTwiceKeepsOneRowPerCurrency()
{
    QFETCH(QString, perCurrency);
    QFETCH(QString, kind);
    QFETCH(QStringList, ledger);

    Books b;
    b.params = settings({QStringLiteral("11=") + perCurrency});
    b.addStock(QStringLiteral("S1"), 100);
    b.addStock(QStringLiteral("S2"), 100);
    InvoiceDocument d =
        b.invoice(kind, payment::kAcik,
                  {{QStringLiteral("S1"), 1, 100, 18}, {QStringLiteral("S2"), 1, 100, 6, QStringLiteral("USD"), 30}});
    // The document now holds its key, which is how the second call knows whose earlier rows to
    // replace.
    b.post(d);
    const PostingResult second = b.post(d);
    const QVariantHash k{{QStringLiteral("k"), static_cast<double>(second.KAYITNO)}};

    QCOMPARE(b.rows(QStringLiteral("select parabirimi, tburut, tnet, tkdv, ttutar, tdovizlitutar from ttutarlari "
                                   "where evrakkayitno = :k order by parabirimi"),
                    k),
             (QStringList{QStringLiteral("TL|100|100|18|118|118"), QStringLiteral("USD|3000|3000|180|3180|106")}));
    QCOMPARE(b.rows(kLedgerColumns, k), ledger);
    QCOMPARE(b.count(QStringLiteral("stokhareketi")), qint64(2));
    QCOMPARE(b.count(QStringLiteral("faturahareketi")), qint64(2));
    b.verifyCaches();
}

void TestInvoicePosting::cachedBalanceRefreshedByChangeAndCancel_data()
{
    QTest::addColumn<QString>("payment");
    QTest::newRow("cash") << payment::kKapali;
    QTest::newRow("bank") << payment::kBanka;
    QTest::newRow("card") << payment::kKrediKarti;
    QTest::newRow("on account") << payment::kAcik;
}

// Follows one invoice through save, change, second save and cancel, comparing card snapshots at
// each step. S1 goes from 10 to 7 and S2 from 20 to 16 at first; changing the first line to 5
// pieces leaves 5 of S1. After the cancel every figure has to equal the snapshot taken before the
// invoice.
void TestInvoicePosting::cachedBalanceRefreshedByChangeAndCancel()
{
    QFETCH(QString, payment);
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    b.addStock(QStringLiteral("S2"), 20);
    const QStringList before = b.cards();

    InvoiceDocument d =
        b.invoice(kind::kSatis, payment, {{QStringLiteral("S1"), 3, 100, 18}, {QStringLiteral("S2"), 4, 50, 18}});
    QVERIFY(b.save(d).saved());
    const qint64 key = d.header.KAYITNO;
    QVERIFY(b.cards() != before);

    // The change alone writes nothing: the invoice stays posted while it is edited.
    const QStringList posted = b.cards();
    const QStringList postedRows = b.ownedRows(key);
    // The request carries the user's rights and a flag left false here. Success means only that
    // the invoice may be edited, which is why both snapshots must still match afterwards.
    const LifecycleResult changed = b.lifecycle().degistir(key, {fullRights(), false});
    QVERIFY2(changed.done(), qPrintable(changed.message()));
    QCOMPARE(b.cards(), posted);
    QCOMPARE(b.ownedRows(key), postedRows);

    // Its save replaces the postings and refreshes the cards.
    InvoiceDocument again = *InvoiceRepository(b.db, b.tr).document(kCompany, key);
    again.lines[0].MIKTAR = 5;
    QVERIFY(b.save(again).saved());
    QVERIFY(b.cards() != posted);
    QVERIFY(b.cards() != before);
    // The amounts differ now, but the number of rows in each table does not: the new rows took the
    // place of the old ones.
    QCOMPARE(b.ownedRows(key), postedRows);
    b.verifyCaches();

    // Cancelled: every balance is as before the invoice.
    const LifecycleResult cancelled = b.lifecycle().faturaiptali(key, fullRights());
    QVERIFY2(cancelled.done(), qPrintable(cancelled.message()));
    QCOMPARE(cancelled.statusText, QStringLiteral("FATURA BAŞARIYLA İPTAL EDİLDİ."));
    QCOMPARE(b.cards(), before);
    // A cancelled invoice stays on record with its header, its two lines and its currency total.
    // Only what it posted into the stock, account, cash and bank ledgers is gone.
    QCOMPARE(b.ownedRows(key), (QStringList{QStringLiteral("fatura 1"), QStringLiteral("faturahareketi 2"),
                                            QStringLiteral("ttutarlari 1"), QStringLiteral("stokhareketi 0"),
                                            QStringLiteral("cari_hareket 0"), QStringLiteral("kasa 0"),
                                            QStringLiteral("banka 0"), QStringLiteral("irsaliye 0")}));
    QCOMPARE(b.rows(QStringLiteral("select faturadurumu from fatura")), QStringList{status::kIptal});
    b.verifyCaches();
}

// Two refusals of the same action: an invoice already cancelled, and a user whose right OZELYETKI2
// is "H". The single account row left at the end belongs to the second invoice, so the first
// cancel removed its rows and the refused one removed none.
void TestInvoicePosting::cancel_secondCancelRefused()
{
    Books b;
    InvoiceDocument d = b.invoice(kind::kSatis, payment::kKapali, {{QStringLiteral("S1"), 1, 100, 18}});
    QVERIFY(b.save(d).saved());
    QVERIFY(b.lifecycle().faturaiptali(d.header.KAYITNO, fullRights()).done());
    const LifecycleResult again = b.lifecycle().faturaiptali(d.header.KAYITNO, fullRights());
    QCOMPARE(again.problems, QStringList{QStringLiteral("Bu Fatura Zaten İPTAL Edilmiş. Yeniden İptal Edemessiniz ")});

    shell::Rights noSpecial = fullRights();
    noSpecial.set(shell::Right::OZELYETKI2, QStringLiteral("H"));
    InvoiceDocument other =
        b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 1, 100, 18}}, QStringLiteral("2"));
    QVERIFY(b.save(other).saved());
    QCOMPARE(b.lifecycle().faturaiptali(other.header.KAYITNO, noSpecial).problems,
             QStringList{QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz")});
    QCOMPARE(b.count(QStringLiteral("cari_hareket")), qint64(1));
}

void TestInvoicePosting::cancelledInvoiceKeptItsSerialRows()
{
    // A cancelled invoice gives its serials back (its exit rows go, the entry
    // rows of other documents stay); a new invoice cancelled away takes all
    // the serial rows it wrote with it.
    Books b;
    InvoiceDocument kept = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 2, 100, 18}});
    QVERIFY(b.save(kept).saved());
    // Writes a serial row directly, drawing the key from the generator. The direction is passed
    // in, because the cancel has to tell exit rows from entry rows.
    const auto addSerial = [&b](qint64 key, const QString& direction, const QString& serial) {
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into serinolar (kayit_no, sirketkodu, stokno, serino, evrakkayitno, "
                                   "evrakturu, islemturu) values (gen_id(AUTOINCSERINOLAR, 1), :s, 'S1', :n, :k, "
                                   "'FATURA', :d)"),
                    {{QStringLiteral("s"), kCompany},
                     {QStringLiteral("n"), serial},
                     {QStringLiteral("k"), static_cast<double>(key)},
                     {QStringLiteral("d"), direction}});
    };
    // The entry row of SN1 belongs to another document key, 999. It has to outlive the cancel of
    // the sale that took the same serial out again.
    addSerial(999, stock::directionText(stock::Direction::In), QStringLiteral("SN1"));
    addSerial(kept.header.KAYITNO, stock::directionText(stock::Direction::Out), QStringLiteral("SN1"));
    addSerial(kept.header.KAYITNO, stock::directionText(stock::Direction::Out), QStringLiteral("SN2"));
    b.tr.commitWrites();
    QVERIFY(b.lifecycle().faturaiptali(kept.header.KAYITNO, fullRights()).done());
    // Three rows were written; the two exit rows of the cancelled invoice are gone and the entry
    // row is left.
    QCOMPARE(b.count(QStringLiteral("serinolar")), qint64(1));

    InvoiceDocument fresh =
        b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 1, 100, 18}}, QStringLiteral("2"));
    // The invoice is stored through the repository without a save, so its status is still that of
    // a new one. That makes the cancel below delete it outright and report this in the deleted
    // flag.
    fresh.header.KAYITNO = InvoiceRepository(b.db, b.tr).newKey();
    fresh.header.SIRKETKODU = kCompany;
    fresh.header.EVRAKCINSI = kDocumentKind;
    InvoiceRepository(b.db, b.tr).writeHeader(fresh.header);
    addSerial(fresh.header.KAYITNO, stock::directionText(stock::Direction::Out), QStringLiteral("SN3"));
    b.tr.commitWrites();
    const LifecycleResult gone = b.lifecycle().faturaiptali(fresh.header.KAYITNO, fullRights());
    QVERIFY(gone.done() && gone.deleted);
    QCOMPARE(b.count(QStringLiteral("serinolar")), qint64(1));
}

// The invoice kept aside gives the counts to return to: one account row and one movement. The
// second invoice, paid in cash with two lines, adds two of each, and deleting it must take away
// exactly its own rows in every table, the header included.
void TestInvoicePosting::delete_removesTheInvoiceWithEverythingPostedForIt()
{
    Books b;
    InvoiceDocument kept = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 1, 50, 18}});
    QVERIFY(b.save(kept).saved());
    const qint64 ledgerBefore = b.count(QStringLiteral("cari_hareket"));
    const qint64 movementsBefore = b.count(QStringLiteral("stokhareketi"));

    InvoiceDocument d =
        b.invoice(kind::kSatis, payment::kKapali,
                  {{QStringLiteral("S1"), 2, 100, 18}, {QStringLiteral("S2"), 1, 40, 8}}, QStringLiteral("2"));
    QVERIFY(b.save(d).saved());
    QVERIFY(b.count(QStringLiteral("cari_hareket")) > ledgerBefore);

    // A user without SILME may delete only a new invoice.
    shell::Rights noDelete = fullRights();
    noDelete.set(shell::Right::SILME, QStringLiteral("H"));
    QCOMPARE(b.lifecycle().sil(d.header.KAYITNO, noDelete).problems,
             QStringList{QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz")});
    QCOMPARE(b.count(QStringLiteral("fatura")), qint64(2));

    const LifecycleResult r = b.lifecycle().sil(d.header.KAYITNO, fullRights());
    QVERIFY2(r.done() && r.deleted, qPrintable(r.message()));
    const QVariantHash key{{QStringLiteral("k"), static_cast<double>(d.header.KAYITNO)}};
    QCOMPARE(b.count(QStringLiteral("fatura")), qint64(1));
    QCOMPARE(b.count(QStringLiteral("faturahareketi"), QStringLiteral("faturakayitno = :k"), key), qint64(0));
    QCOMPARE(b.count(QStringLiteral("ttutarlari"), QStringLiteral("evrakkayitno = :k"), key), qint64(0));
    QCOMPARE(b.count(QStringLiteral("kasa"), QStringLiteral("evrakkayitno = :k"), key), qint64(0));
    QCOMPARE(b.count(QStringLiteral("cari_hareket")), ledgerBefore);
    QCOMPARE(b.count(QStringLiteral("stokhareketi")), movementsBefore);
    b.verifyCaches();
    // Deleting the same key again finds no invoice and is answered with a message, not with a
    // success that did nothing.
    QCOMPARE(b.lifecycle().sil(d.header.KAYITNO, fullRights()).problems,
             QStringList{QStringLiteral("Fatura Bulunamadı")});
}

void TestInvoicePosting::numbering_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("erase");  ///< the number of a stored invoice deleted before
    QTest::addColumn<bool>("reseed");    ///< the series' row is gone: it starts again from the invoices
    QTest::addColumn<QString>("expected");

    // Five sales invoices numbered 1 to 5 and a purchase invoice under its
    // supplier's number 458213 are stored.
    QTest::newRow("offset 100 for a sale")
        << QStringList{QStringLiteral("14=100")} << kind::kSatis << QString() << false << QStringLiteral("101");
    // Parameter 14 does not reach purchases, so the number continues after the highest own number:
    // 5 + 1 = 6.
    QTest::newRow("offset only for sales")
        << QStringList{QStringLiteral("14=100")} << kind::kAlim << QString() << false << QStringLiteral("6");
    // With 99=E alone the number would come from the generator; the offset takes precedence over
    // it.
    QTest::newRow("offset wins over the generator") << QStringList{QStringLiteral("14=100"), QStringLiteral("99=E")}
                                                    << kind::kSatis << QString() << false << QStringLiteral("101");
    // The supplier's number went on to 458214 here.
    QTest::newRow("highest + 1, the supplier's number not counted")
        << QStringList{} << kind::kSatis << QString() << false << QStringLiteral("6");
    QTest::newRow("started again from the invoices, the supplier's number not counted")
        << QStringList{} << kind::kSatis << QString() << true << QStringLiteral("6");
    // Counting the company's own invoices gave 5 here, the number of a stored invoice.
    QTest::newRow("after a deletion") << QStringList{} << kind::kSatis << QStringLiteral("3") << false
                                      << QStringLiteral("6");
    // The generator's value is known only at run time, so %GEN% stands for it until the test fills
    // it in.
    QTest::newRow("generator: the key the invoice draws")
        << QStringList{QStringLiteral("99=E")} << kind::kSatis << QString() << false << QStringLiteral("F-%GEN%");
}

// Builds the stored invoices, applies the row's setting and asks for the proposed number, then
// saves an invoice with it. Proposing must not use the number up: the save afterwards has to get
// exactly the number shown.
void TestInvoicePosting::numbering()
{
    QFETCH(QStringList, changes);
    QFETCH(QString, kind);
    QFETCH(QString, erase);
    QFETCH(bool, reseed);
    QFETCH(QString, expected);

    Books b;
    const QString supplierNumber = QStringLiteral("458213");
    for (int i = 1; i <= 6; ++i) {
        InvoiceDocument d =
            b.invoice(i <= 5 ? kind::kSatis : kind::kAlim, payment::kAcik, {{QStringLiteral("S1"), 1, 10, 18}},
                      i <= 5 ? QString::number(i) : supplierNumber);
        QVERIFY(b.save(d).saved());
        // Deletes right after the save of the matching number, so later invoices are numbered with
        // the gap already there. The empty text of the other rows matches no invoice.
        if (d.header.FATURANO == erase) QVERIFY(b.lifecycle().sil(d.header.KAYITNO, fullRights()).done());
    }
    // Removes the stored state of the series, which must then be rebuilt from the invoices
    // themselves.
    if (reseed) Query::exec(b.db, b.tr, QStringLiteral("delete from evraknumaralari"));
    b.params = settings(changes);
    // A step of 0 reads the generator without advancing it, so the next key drawn is this value
    // plus one.
    const qint64 generator = b.db.genId(b.tr, QStringLiteral("AUTOINCFATURA"), 0);
    expected.replace(QStringLiteral("%GEN%"), QString::number(generator + 1));
    QCOMPARE(InvoiceNumbers(b.db, b.tr, kCompany, b.params).proposed(kind), expected);
    // The last number used is a different question from the next one proposed: it is the number of
    // the invoice stored last, here the supplier's.
    QCOMPARE(InvoiceRepository(b.db, b.tr).lastNumber(kCompany), supplierNumber);

    // The save takes the number it showed, and the next one moves on.
    InvoiceDocument next = b.invoice(kind, payment::kAcik, {{QStringLiteral("S1"), 1, 10, 18}}, expected);
    next.autoNumber = true;
    QVERIFY2(b.save(next).saved(), qPrintable(b.save(next).message()));
    QCOMPARE(next.header.FATURANO, expected);
    // Numbers from the generator do not follow one from the other by adding 1 to the text, so the
    // next step is checked only for the plain series.
    if (!expected.startsWith(QStringLiteral("F-"))) {
        QCOMPARE(InvoiceNumbers(b.db, b.tr, kCompany, b.params).proposed(kind),
                 QString::number(expected.toLongLong() + 1));
    }
}

void TestInvoicePosting::numbering_typedNumbersSteppedOverAndNeverRepeated()
{
    Books b;
    // Returns the number the invoice got, or the refusal's message, so that each step of the
    // sequence is one comparison. The automatic flag separates a proposed number, which may move
    // on, from a typed one, which is taken as it stands.
    const auto saveNumbered = [&](const QString& number, bool automatic) {
        InvoiceDocument d = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 1, 10, 18}}, number);
        d.autoNumber = automatic;
        const SaveOutcome out = b.save(d);
        return out.saved() ? d.header.FATURANO : out.message();
    };
    QCOMPARE(saveNumbered(QStringLiteral("1"), true), QStringLiteral("1"));
    QCOMPARE(saveNumbered(QStringLiteral("2"), true), QStringLiteral("2"));
    // Numbers typed by hand ahead of the series are stepped over, not repeated.
    QCOMPARE(saveNumbered(QStringLiteral("3"), false), QStringLiteral("3"));
    QCOMPARE(saveNumbered(QStringLiteral("4"), false), QStringLiteral("4"));
    // The window still showed 3, which was typed in meanwhile, as was 4. An automatic number may
    // be replaced during the save, so the invoice gets 5.
    QCOMPARE(saveNumbered(QStringLiteral("3"), true), QStringLiteral("5"));
    // A number typed again is refused under "13-aynı fatura no kullanma".
    QCOMPARE(saveNumbered(QStringLiteral("4"), false),
             QStringLiteral("Bu Fatura No Önceden Kullanılmış. Lütfen Farklı Bir Fatura No Kullanınız"));
    // A refused save gives its number back.
    InvoiceDocument refused = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 1, 10, 18}});
    // Without an account the save is refused. Had the refused save used up a number, the next
    // automatic one would be 7 and not 6.
    refused.header.CARIKOD.clear();
    refused.autoNumber = true;
    QVERIFY(!b.save(refused).saved());
    QCOMPARE(saveNumbered(QString(), true), QStringLiteral("6"));
}

// The sale is paid by bank, so it writes into several ledgers and then fails at the bank's insert.
// Everything of the unit of work has to disappear: rows, cached card figures, the key and status
// in the document, and no SMS may go out.
void TestInvoicePosting::bankPostingFailureLeavesNoRowOfTheInvoice()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    InvoiceDocument first = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 2, 100, 18}});
    QVERIFY(b.save(first).saved());
    const QStringList cardsBefore = b.cards();
    const qint64 ledgerBefore = b.count(QStringLiteral("cari_hareket"));

    b.breakBankLedger();
    RecordingSms sms;
    // The SMS is switched on so that the empty list further down is due to the failed posting and
    // not to the setting.
    b.params = settings({QStringLiteral("71=E")});
    InvoiceDocument failing =
        b.invoice(kind::kSatis, payment::kBanka, {{QStringLiteral("S1"), 3, 100, 18}}, QStringLiteral("2"));
    const SaveOutcome out = b.save(failing, &sms);

    QVERIFY(!out.saved());
    // Either the exception's name or its text may appear in the message, depending on how the
    // database error is worded.
    QVERIFY2(out.message().contains(QStringLiteral("BANKA_KAPALI")) || out.message().contains(QStringLiteral("bank")),
             qPrintable(out.message()));
    // The invoice is as it was before the save: still new, without a key.
    QCOMPARE(failing.header.FATURADURUMU, status::kYeni);
    QCOMPARE(failing.header.KAYITNO, qint64(0));
    // Firebird generators are not rolled back with a transaction, so the current value is still
    // the key the failed save drew. That makes it possible to look for leftover rows under exactly
    // this key.
    const qint64 failedKey = b.db.genId(b.tr, QStringLiteral("AUTOINCFATURA"), 0);
    QVERIFY(failedKey > first.header.KAYITNO);
    QCOMPARE(b.ownedRows(failedKey), (QStringList{QStringLiteral("fatura 0"), QStringLiteral("faturahareketi 0"),
                                                  QStringLiteral("ttutarlari 0"), QStringLiteral("stokhareketi 0"),
                                                  QStringLiteral("cari_hareket 0"), QStringLiteral("kasa 0"),
                                                  QStringLiteral("banka 0"), QStringLiteral("irsaliye 0")}));
    QCOMPARE(b.cards(), cardsBefore);
    QCOMPARE(b.count(QStringLiteral("cari_hareket")), ledgerBefore);
    QVERIFY(sms.sent.isEmpty());
    b.verifyCaches();

    // Seen from another connection too: nothing of the failed save was committed.
    auto other = b.t.connectAgain();
    Transaction otherTr(*other);
    otherTr.start();
    QCOMPARE(Query::scalar(*other, otherTr, QStringLiteral("select count(*) from fatura")).toLongLong(), qint64(1));
}

// The earlier invoice is ten days old: a period of 30 days covers it, a period of 2 does not. Past
// the period, parameter 34 decides whether the save goes through with a notice or is refused.
void TestInvoicePosting::cachedBalanceIsFullBalanceDespiteBalanceRuleBound_data()
{
    QTest::addColumn<QString>("graceDays");
    QTest::addColumn<QString>("allowWithBalance");
    QTest::addColumn<bool>("saved");

    QTest::newRow("inside the grace period") << QStringLiteral("30") << QStringLiteral("0") << true;
    QTest::newRow("past it, allowed with a message") << QStringLiteral("2") << QStringLiteral("1") << true;
    QTest::newRow("past it, refused") << QStringLiteral("2") << QStringLiteral("0") << false;
}

// The customer owes 250 from a movement dated 60 days ahead and 500 from the earlier invoice. The
// card must show 750 when the save is refused and 850 with the new 100 added, so the cached
// balance has to include the future movement whatever bound the rule itself works with.
void TestInvoicePosting::cachedBalanceIsFullBalanceDespiteBalanceRuleBound()
{
    QFETCH(QString, graceDays);
    QFETCH(QString, allowWithBalance);
    QFETCH(bool, saved);

    Books b;
    // A movement dated after the rule's bound, and an earlier invoice ten days ago.
    Query::exec(b.db, b.tr,
                QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, carikod, islemturu, islemtarihi, borc, "
                               "alacak, parabirimi) values (gen_id(AUTOINCCARIHAREKET, 1), :s, :c, 'C.Hareket', :t, "
                               "250, 0, 'TL')"),
                {{QStringLiteral("s"), kCompany},
                 {QStringLiteral("c"), kCustomer},
                 {QStringLiteral("t"), day(kToday.addDays(60))}});
    b.tr.commitWrites();
    // The context's day is moved back for the earlier invoice and restored afterwards, so that it
    // is saved as if on that day. VAT is 0 in both invoices to keep the sums round.
    b.context.today = kToday.addDays(-10);
    InvoiceDocument earlier = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 1, 500, 0}});
    earlier.header.FATURATARIHI = day(kToday.addDays(-10));
    QVERIFY(b.save(earlier).saved());
    b.context.today = kToday;

    b.params =
        settings({QStringLiteral("32=1"), QStringLiteral("33=") + graceDays, QStringLiteral("34=") + allowWithBalance});
    InvoiceDocument d =
        b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 1, 100, 0}}, QStringLiteral("2"));
    const SaveOutcome out = b.save(d);
    QCOMPARE(out.saved(), saved);
    QCOMPARE(out.checks.ensonfaturatarihi, QStringLiteral("04.03.2026"));
    const QString message = QStringLiteral(
        "En Son 04.03.2026 Tarihinde Kesilen Faturadan Dolayı Bakiye (750,00 ) Göründüğünden Çıkış İşlemi "
        "Yapamazsınız");
    // The wording is the same in both outcomes; only its place differs, among the notices when the
    // save is allowed and among the problems when it is refused.
    if (graceDays == QStringLiteral("2")) QVERIFY((saved ? out.checks.notices : out.problems).contains(message));
    QCOMPARE(b.rows(QStringLiteral("select bakiye from firmalar")),
             QStringList{saved ? QStringLiteral("850") : QStringLiteral("750")});
    b.verifyCaches();
}

// Two reasons for an invoice to have no stock rows: the option is switched off, or its description
// says it was made from delivery notes.
void TestInvoicePosting::removingStockRowsRecountsStockCards_data()
{
    QTest::addColumn<bool>("stockBox");
    QTest::addColumn<QString>("description");
    QTest::newRow("stock box cleared") << false << QString();
    QTest::newRow("made from delivery notes") << true << QStringLiteral("TOPLU İRSALİYE");
}

// The first posting takes 4 of 10 and leaves 6. Posting again without stock rows must delete the
// old movement and also recount the card to 10 with nothing taken out; removing the rows alone
// would leave the card at 6.
void TestInvoicePosting::removingStockRowsRecountsStockCards()
{
    QFETCH(bool, stockBox);
    QFETCH(QString, description);

    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    InvoiceDocument d = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 4, 100, 18}});
    b.post(d);
    QCOMPARE(b.rows(QStringLiteral("select kalanstokmiktari from stok")), QStringList{QStringLiteral("6")});

    d.header.ACIKLAMA = description;
    PostingOptions options;
    options.stokHareketi = stockBox;
    b.post(d, options);
    QCOMPARE(b.count(QStringLiteral("stokhareketi")), qint64(0));
    QCOMPARE(b.rows(QStringLiteral("select kalanstokmiktari, toplamcikismiktari from stok")),
             QStringList{QStringLiteral("10|0")});
    b.verifyCaches();
}

// The last number in each expected text is the count of the note's lines, two as in the invoice.
// An expense has no matching note type and gets NULL. Number and date are filled in every case, so
// they alone must not lead to a note.
void TestInvoicePosting::deliveryNoteMadeOnlyWhenInvoiceAsks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("asks");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("notes");

    QTest::newRow("asked") << kind::kSatis << QStringLiteral("E") << QString()
                           << QStringList{QStringLiteral("IR-7|SATIŞ İRSALİYESİ|ESKİ İRSALİYE|FTR|2")};
    QTest::newRow("purchase, asked") << kind::kAlim << QStringLiteral("E") << QString()
                                     << QStringList{QStringLiteral("IR-7|ALIM İRSALİYESİ|ESKİ İRSALİYE|FTR|2")};
    QTest::newRow("expense: no type") << kind::kGider << QStringLiteral("E") << QString()
                                      << QStringList{QStringLiteral("IR-7|<null>|ESKİ İRSALİYE|FTR|2")};
    QTest::newRow("not asked, number and date filled")
        << kind::kSatis << QStringLiteral("H") << QString() << QStringList{};
    QTest::newRow("made from delivery notes")
        << kind::kSatis << QStringLiteral("E") << QStringLiteral("TOPLU İRSALİYE") << QStringList{};
}

// Checks the note at four moments: after the save, after a second posting, after the change and
// after a save that no longer asks for it. The stock must be moved by the invoice alone, since
// rows from the note as well would count the goods twice.
void TestInvoicePosting::deliveryNoteMadeOnlyWhenInvoiceAsks()
{
    QFETCH(QString, kind);
    QFETCH(QString, asks);
    QFETCH(QString, description);
    QFETCH(QStringList, notes);

    Books b;
    InvoiceDocument d =
        b.invoice(kind, payment::kAcik, {{QStringLiteral("S1"), 1, 100, 18}, {QStringLiteral("S2"), 2, 10, 18}});
    d.header.IRSALIYEO = QStringLiteral("IR-7");
    d.header.IRSALIYETARIHI = day(kToday);
    d.header.IRSALIYEOLUSTUR = asks;
    d.header.ACIKLAMA = description;
    QVERIFY(b.save(d).saved());
    const QString noteQuery = QStringLiteral(
        "select i.irsaliyeo, i.irsaliyeturu, i.irsaliyedurumu, i.evrakcinsi, (select count(*) from irsaliyehareketi h "
        "where h.irsaliyekayitno = i.kayitno) from irsaliye i");
    QCOMPARE(b.rows(noteQuery), notes);
    // A saved note is a record only: the stock rows are the invoice's own.
    QCOMPARE(b.count(QStringLiteral("stokhareketi"), QStringLiteral("islemcinsi <> 'FATURA'")), qint64(0));

    // Posting again replaces the note rather than adding one.
    b.post(d);
    QCOMPARE(b.rows(noteQuery), notes);

    // The rest concerns taking a note away, so the cases that made none end here.
    if (notes.isEmpty()) return;
    // The change says the note goes; it goes with the change's save, where
    // the invoice asks for it again.
    const qint64 noteRows = b.count(QStringLiteral("irsaliye")) + b.count(QStringLiteral("irsaliyehareketi"));
    const LifecycleResult changed = b.lifecycle().degistir(d.header.KAYITNO, {fullRights(), false});
    QVERIFY(changed.done());
    QVERIFY(changed.notices.contains(InvoiceLifecycle::kDeliveryNoteRemoved));
    QVERIFY(changed.deliveryNoteGoes);
    QCOMPARE(b.count(QStringLiteral("irsaliye")) + b.count(QStringLiteral("irsaliyehareketi")), noteRows);
    InvoiceDocument stored = *InvoiceRepository(b.db, b.tr).document(kCompany, d.header.KAYITNO);
    // The stored invoice still asks for its note, so the request is withdrawn before the save to
    // see the note go for good.
    stored.header.IRSALIYEOLUSTUR = QStringLiteral("H");
    QVERIFY(b.save(stored).saved());
    QCOMPARE(b.count(QStringLiteral("irsaliye")) + b.count(QStringLiteral("irsaliyehareketi")), qint64(0));
}

void TestInvoicePosting::negativeStockCheckComparesEachLinesOwnStock_data()
{
    QTest::addColumn<QList<double>>("quantities");  // of S-LOW (2 left) then S-HIGH (100 left) by line code
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("problems");

    QTest::newRow("short stock before a plentiful one")
        << QList<double>{5, 1} << QStringList{QStringLiteral("S-LOW"), QStringLiteral("S-HIGH")}
        << QStringList{QStringLiteral("Satır 1: Stok Miktarı Eksiye (-) Düşemez")};
    QTest::newRow("plentiful before short")
        << QList<double>{1, 5} << QStringList{QStringLiteral("S-HIGH"), QStringLiteral("S-LOW")}
        << QStringList{QStringLiteral("Satır 2: Stok Miktarı Eksiye (-) Düşemez")};
    // Taking exactly what is left is allowed: 2 of 2 and 100 of 100 end at 0, which is not below
    // it.
    QTest::newRow("enough of each") << QList<double>{2, 100}
                                    << QStringList{QStringLiteral("S-LOW"), QStringLiteral("S-HIGH")} << QStringList{};
    // Each line alone would fit into the 100 pieces. The check has to add up the lines of one
    // stock: after 60 only 40 are left, so the second line is the one reported.
    QTest::newRow("two lines of one stock together too much")
        << QList<double>{60, 60} << QStringList{QStringLiteral("S-HIGH"), QStringLiteral("S-HIGH")}
        << QStringList{QStringLiteral("Satır 2: Stok Miktarı Eksiye (-) Düşemez")};
}

// The refusal names the line number, so a check that compared a line with another line's stock
// would report the wrong line or none. A refused save must leave no movement at all, also for the
// line that had enough.
void TestInvoicePosting::negativeStockCheckComparesEachLinesOwnStock()
{
    QFETCH(QList<double>, quantities);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, problems);

    Books b;
    b.addStock(QStringLiteral("S-LOW"), 2);
    b.addStock(QStringLiteral("S-HIGH"), 100);
    b.params = settings({QStringLiteral("08=1")});
    QList<LineInput> lines;
    for (qsizetype i = 0; i < codes.size(); ++i) lines << LineInput{codes.at(i), quantities.at(i), 10, 18};
    InvoiceDocument d = b.invoice(kind::kSatis, payment::kAcik, lines);
    const SaveOutcome out = b.save(d);
    QCOMPARE(out.problems, problems);
    QCOMPARE(out.saved(), problems.isEmpty());
    QCOMPARE(b.count(QStringLiteral("stokhareketi")), problems.isEmpty() ? qint64(codes.size()) : qint64(0));
}

// The account has a limit of 100 and owes 50; an invoice of 118 would bring it to 168 and is
// refused. With the limit set to 0 the rule no longer applies, and the invoice of 1180 is saved
// and announced once.
void TestInvoicePosting::customerSmsOnlyAfterSuccessfulPosting()
{
    Books b;
    b.params = settings({QStringLiteral("71=E"), QStringLiteral("40=E")});
    RecordingSms sms;

    // Refused by the credit rule: nothing goes out.
    Query::exec(b.db, b.tr, QStringLiteral("update firmalar set kreditutari = 100"));
    Query::exec(
        b.db, b.tr,
        QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, carikod, islemturu, islemtarihi, borc, "
                       "alacak, parabirimi) values (gen_id(AUTOINCCARIHAREKET, 1), :s, :c, 'DEVİR', :t, 50, 0, "
                       "'TL')"),
        {{QStringLiteral("s"), kCompany}, {QStringLiteral("c"), kCustomer}, {QStringLiteral("t"), day(kToday)}});
    b.tr.commitWrites();
    InvoiceDocument refused = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 1, 100, 18}});
    QVERIFY(!b.save(refused, &sms).saved());
    QVERIFY(sms.sent.isEmpty());

    Query::exec(b.db, b.tr, QStringLiteral("update firmalar set kreditutari = 0"));
    b.tr.commitWrites();
    InvoiceDocument d =
        b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 10, 100, 18}}, QStringLiteral("F-9"));
    const SaveOutcome out = b.save(d, &sms);
    QVERIFY(out.saved());
    QVERIFY(out.smsSent);
    QCOMPARE(sms.sent.size(), 1);
    // The number is the mobile number that Books gives the customer card.
    QCOMPARE(sms.sent.first().numbers, QStringList{QStringLiteral("5321234567")});
    QCOMPARE(sms.sent.first().text,
             QStringLiteral("Sayin Müşteri A.Ş.\n14.03.2026 Tarih ve F-9 nolu 1.180,00 TL Tutarindaki\nfaturaniz "
                            "islendi. Bizi tercih ettiginiz icin tesekkur ederiz."));

    // A saved invoice posted again sends nothing.
    QVERIFY(b.save(d, &sms).saved());
    QCOMPARE(sms.sent.size(), 1);
}

// The average due date is weighted by amount: (100 x 10 + 300 x 30) / 400 = 25 days, which from 14
// March is 8 April. The other user's row, with its large amount and 500 days, must neither enter
// this average nor be deleted when the computation clears its own rows.
void TestInvoicePosting::dueDateScratchRowsKeyedPerComputation()
{
    Books b;
    b.params = settings({QStringLiteral("54=E")});
    // Another user's computation in progress, in the form the older program keeps.
    Query::exec(b.db, b.tr,
                QStringLiteral("insert into vade (kayit_no, cari_no, gun_farki, toplam_borc, toplam_alacak) values "
                               "(gen_id(AUTOINCVADE, 1), '100', 500, 0, 999999)"));
    b.tr.commitWrites();

    InvoiceDocument d = b.invoice(kind::kSatis, payment::kAcik,
                                  {{QStringLiteral("S1"), 1, 100, 0, QStringLiteral("TL"), 1, 10},
                                   {QStringLiteral("S2"), 1, 300, 0, QStringLiteral("TL"), 1, 30}});
    const PostingResult r = b.post(d);
    QCOMPARE(r.salesDue.gunSayisi, QStringLiteral("25,00"));
    QCOMPARE(r.salesDue.ortalamaVade, QStringLiteral("08.04.2026"));
    // The result goes into the stored header too, so the window and later instalments can start
    // from it.
    QCOMPARE(InvoiceRepository(b.db, b.tr).header(kCompany, r.KAYITNO)->VADETARIHI, day(kToday.addDays(25)));
    QCOMPARE(b.rows(QStringLiteral("select cari_no, toplam_alacak from vade")),
             QStringList{QStringLiteral("100|999999")});
    // The account row is due on the average date too.
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select vadetarihi from cari_hareket")).toDateTime(),
             day(kToday.addDays(25)));
}

void TestInvoicePosting::saveChecks_reportedOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("blackList");
    QTest::addColumn<QStringList>("problems");

    // All problems have to come back from one attempt, in this order, so that the user can correct
    // them together.
    QTest::newRow("every entry missing at once")
        << QString() << QStringLiteral("Peşin") << QString() << QString() << QStringList{}
        << QStringList{text::kWrongKind, text::kWrongPayment,
                       QStringLiteral("Fatura No Boş Gecemezsiniz.Fatura Numarası Vermelisiniz"),
                       QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz")};
    // The listing concerns sales, so a purchase from the same account goes through.
    QTest::newRow("listed for sales, buying") << kind::kAlim << payment::kAcik << QStringLiteral("9") << kCustomer
                                              << QStringList{QStringLiteral("FATURALI SATIŞ YAPMA")} << QStringList{};
    // Both listings apply to a sale on account. The open-account message comes first although its
    // row is inserted second, so the order follows the checks and not the table.
    QTest::newRow("listed for sales, selling")
        << kind::kSatis << payment::kAcik << QStringLiteral("9") << kCustomer
        << QStringList{QStringLiteral("FATURALI SATIŞ YAPMA"), QStringLiteral("ACIK FATURALI SATIŞ YAPMA")}
        << QStringList{
               QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... ACIK FATURALI SATIŞ YAPMAYA İZİN VERİLMİYOR. "),
               QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... FATURALI SATIŞ YAPMAYA İZİN VERİLMİYOR. ")};
    // The amount listing holds for purchases as well: 1180 lies above the 1000 stored with the
    // listing.
    QTest::newRow("amount limit, purchase above it")
        << kind::kAlim << payment::kAcik << QStringLiteral("9") << kCustomer
        << QStringList{QStringLiteral("TUTARDAN BÜYÜK SATIŞ YAPMA")}
        << QStringList{QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... BELİRLENEN ( 1.000,00 ) TUTARDAN YÜKSEK SATIŞ "
                                      "YAPMAYA İZİN VERİLMİYOR. ")};
    QTest::newRow("sales number already used")
        << kind::kSatis << payment::kAcik << QStringLiteral("1") << kCustomer << QStringList{}
        << QStringList{QStringLiteral("Bu Fatura No Önceden Kullanılmış. Lütfen Farklı Bir Fatura No "
                                      "Kullanınız")};
    // The number on a purchase is the supplier's, so it may coincide with one of the company's own
    // sales numbers.
    QTest::newRow("purchase may carry a sales number")
        << kind::kAlim << payment::kAcik << QStringLiteral("1") << kCustomer << QStringList{} << QStringList{};
}

// An invoice with number 1 is saved first, which the two cases about used numbers rely on. The
// amount of 1000 is written into every listing, although only the amount listing is expected to
// report it. Refused invoices must leave the number of stored ones unchanged.
void TestInvoicePosting::saveChecks_reportedOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, payment);
    QFETCH(QString, number);
    QFETCH(QString, account);
    QFETCH(QStringList, blackList);
    QFETCH(QStringList, problems);

    Books b;
    b.params = settings({QStringLiteral("86=E")});
    InvoiceDocument first = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 1, 10, 18}});
    QVERIFY(b.save(first).saved());
    for (const QString& op : blackList)
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into karaliste (kayitno, sirketkodu, carikod, moduladi, islemturu, "
                                   "islemtutari) values (gen_id(AUTOINCKARALISTE, 1), :s, :c, 'FATURA', :o, 1000)"),
                    {{QStringLiteral("s"), kCompany}, {QStringLiteral("c"), kCustomer}, {QStringLiteral("o"), op}});
    b.tr.commitWrites();

    InvoiceDocument d = b.invoice(kind, payment, {{QStringLiteral("S1"), 10, 100, 18}}, number);
    d.header.CARIKOD = account;
    const qint64 invoicesBefore = b.count(QStringLiteral("fatura"));
    const SaveOutcome out = b.save(d);
    QCOMPARE(out.problems, problems);
    QCOMPARE(out.saved(), problems.isEmpty());
    if (!problems.isEmpty()) QCOMPARE(b.count(QStringLiteral("fatura")), invoicesBefore);
}

// With a limit of 1000 and an invoice of 600, an opening debt of 300 gives 900 and passes, while
// 500 gives 1100 and is refused unless the manager's code overrides it.
void TestInvoicePosting::creditRule_data()
{
    QTest::addColumn<double>("opening");
    QTest::addColumn<bool>("managerOverride");
    QTest::addColumn<bool>("saved");

    QTest::newRow("within the limit") << 300.0 << false << true;
    QTest::newRow("above the limit") << 500.0 << false << false;
    QTest::newRow("above, manager code") << 500.0 << true << true;
}

void TestInvoicePosting::creditRule()
{
    QFETCH(double, opening);
    QFETCH(bool, managerOverride);
    QFETCH(bool, saved);

    Books b;
    b.params = settings({QStringLiteral("40=E")});
    Query::exec(b.db, b.tr, QStringLiteral("update firmalar set kreditutari = 1000"));
    Query::exec(b.db, b.tr,
                QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, carikod, islemturu, islemtarihi, borc, "
                               "alacak, parabirimi) values (gen_id(AUTOINCCARIHAREKET, 1), :s, :c, 'DEVİR', :t, :b, 0, "
                               "'TL')"),
                {{QStringLiteral("s"), kCompany},
                 {QStringLiteral("c"), kCustomer},
                 {QStringLiteral("t"), day(kToday)},
                 {QStringLiteral("b"), opening}});
    b.tr.commitWrites();

    InvoiceDocument d = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 1, 600, 0}});
    SaveRequest request = Books::defaultRequest();
    // The override goes into both parts of the request, because the checks before the save and the
    // posting each look at it.
    request.checks.managerOverride = managerOverride;
    request.posting.managerOverride = managerOverride;
    const SaveOutcome out = b.save(d, nullptr, request);
    QCOMPARE(out.saved(), saved);
    if (!saved)
        QCOMPARE(out.problems,
                 QStringList{QStringLiteral("Girmiş Olduğunuz Fatura Tutarı  (600,00)  ile Birlikte Toplam "
                                            "Kredi Tutarını  (1.000,00)  Aşıyorsunuz")});

    // Posting a saved invoice again does not count its own rows against the limit.
    if (saved && !managerOverride) {
        const PostingResult again = b.post(d);
        QCOMPARE(again.KAYITNO, d.header.KAYITNO);
    }
    if (saved) b.verifyCaches();
}

void TestInvoicePosting::creditRule_cardBalanceAfterPosting_data()
{
    QTest::addColumn<QString>("payment");

    QTest::newRow("on account") << payment::kAcik;
    QTest::newRow("paid in cash: the opposite row on the account") << payment::kKapali;
    QTest::newRow("paid by card: the bank's opposite row") << payment::kKrediKarti;
}

// One USD row is on the account only to be left out of the TL sums. On account, the final TL
// figures are 250.25 + 354 = 604.25 debit and 40.10 credit; a payment adds another 354 to the
// credit.
void TestInvoicePosting::creditRule_cardBalanceAfterPosting()
{
    // The credit rule sums the account before the posting; the card written
    // after it must still hold every row of the account, the invoice's own
    // rows (and the rows a payment adds) included, once each.
    QFETCH(QString, payment);

    Books b;
    b.params = settings({QStringLiteral("40=E")});
    Query::exec(b.db, b.tr, QStringLiteral("update firmalar set kreditutari = 100000"));
    for (const auto& [debit, credit, currency] :
         {std::tuple{250.25, 0.0, QStringLiteral("TL")}, std::tuple{0.0, 40.1, QStringLiteral("TL")},
          std::tuple{999.0, 0.0, QStringLiteral("USD")}})
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, carikod, islemturu, islemtarihi, "
                                   "borc, alacak, parabirimi) values (gen_id(AUTOINCCARIHAREKET, 1), :s, :c, 'DEVİR', "
                                   ":t, :b, :a, :p)"),
                    {{QStringLiteral("s"), kCompany},
                     {QStringLiteral("c"), kCustomer},
                     {QStringLiteral("t"), day(kToday)},
                     {QStringLiteral("b"), debit},
                     {QStringLiteral("a"), credit},
                     {QStringLiteral("p"), currency}});
    b.tr.commitWrites();

    InvoiceDocument d = b.invoice(kind::kSatis, payment, {{QStringLiteral("S1"), 2, 100, 18}});
    QVERIFY(b.save(d).saved());
    // Posted again with another quantity: its earlier rows give way to the new ones.
    d.lines[0].MIKTAR = 3;
    // The quantity was changed by hand, so the line and then the totals have to be computed again;
    // 3 x 118 gives 354 in place of 236.
    topla(d.lines[0], b.params.arithmetic, kToday);
    toplama1(d.header, d.lines);
    const PostingResult again = b.post(d);

    // In kuruş: the card and a fresh sum may add the same doubles in another order.
    const auto kurus = [&b](const QString& sql) {
        // Returns debit and credit in whole kuruş, or an empty list when the query gives no row.
        // Both queries bind the same customer as :c.
        Query q(b.db, b.tr);
        q.prepare(sql);
        q.bind(QStringLiteral("c"), kCustomer);
        q.execute();
        if (!q.next()) return QList<qint64>{};
        return QList<qint64>{toKurus(q.value(0).toDouble()), toKurus(q.value(1).toDouble())};
    };
    QCOMPARE(kurus(QStringLiteral("select borc, alacak from firmalar where carikod = :c")),
             kurus(QStringLiteral("select sum(borc), sum(alacak) from cari_hareket where carikod = :c and parabirimi = "
                                  "'TL'")));
    QVERIFY(!again.balances.isEmpty());
    // The row count in the result has to equal the rows really stored: three TL rows on account,
    // four when a payment adds its own. A row of the first posting counted again would show up
    // here.
    QCOMPARE(again.balances.first().figures.rowCount,
             b.count(QStringLiteral("cari_hareket"), QStringLiteral("carikod = :c and parabirimi = 'TL'"),
                     {{QStringLiteral("c"), kCustomer}}));
    b.verifyCaches();
}

// The second account owes 500 against a limit of 1000, so the invoice of 600 makes 1100. Taking
// the invoice's old 600 off this account as well would give 500 and let it pass by mistake.
void TestInvoicePosting::creditRule_accountChanged()
{
    // An invoice moved to another account: its rows still on the first
    // account are no part of the second account's balance.
    Books b;
    b.params = settings({QStringLiteral("40=E")});
    b.addAccount(QStringLiteral("C2"), QStringLiteral("İkinci Müşteri"), 1000);
    Query::exec(b.db, b.tr,
                QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, carikod, islemturu, islemtarihi, borc, "
                               "alacak, parabirimi) values (gen_id(AUTOINCCARIHAREKET, 1), :s, 'C2', 'DEVİR', :t, 500, "
                               "0, 'TL')"),
                {{QStringLiteral("s"), kCompany}, {QStringLiteral("t"), day(kToday)}});
    b.tr.commitWrites();
    InvoiceDocument d = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 1, 600, 0}});
    QVERIFY(b.save(d).saved());

    d.header.CARIKOD = QStringLiteral("C2");
    d.header.CARIUNVAN = QStringLiteral("İkinci Müşteri");
    QStringList refused;
    // post() reports a refusal by throwing. If it does not throw, the list stays empty and the
    // comparison below fails, so a missing refusal does not go unnoticed.
    try {
        b.post(d);
    } catch (const InvoicePostingError& e) {
        refused = e.problems();
    }
    QCOMPARE(refused, QStringList{QStringLiteral("Girmiş Olduğunuz Fatura Tutarı  (600,00)  ile Birlikte Toplam Kredi "
                                                 "Tutarını  (1.000,00)  Aşıyorsunuz")});
}

void TestInvoicePosting::change_refusals_data()
{
    QTest::addColumn<int>("lastChangedDaysAgo");
    QTest::addColumn<QString>("documentKind");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("problems");

    // Parameter 50 is "0" in this test, which leaves only the day of the last change itself: the
    // same day passes and one day later is refused.
    QTest::newRow("changed today") << 0 << QStringLiteral("FTR") << status::kEski << QStringList{};
    QTest::newRow("changed yesterday") << 1 << QStringLiteral("FTR") << status::kEski
                                       << QStringList{
                                              QStringLiteral("Değişiklik Yapmanız İçin Tanınan Süre Dolmuştur.")};
    QTest::newRow("made by another window")
        << 0 << QStringLiteral("IRSLY") << status::kEski
        << QStringList{QStringLiteral("Bu Ekranda Yanlızca Fatura (FTR) Kaynaklı Kayıtlarda Değişiklik Yapabilirsiniz. "
                                      "Değişiklik İçin Dosyanının İşlendiği Kaynak Ekrana Gitmelisiniz ")};
    QTest::newRow("cancelled") << 0 << QStringLiteral("FTR") << status::kIptal
                               << QStringList{QStringLiteral("Fatura İPTAL edilmiş. Değişiklik Yapamassınız ")};
    QTest::newRow("not saved yet") << 0 << QStringLiteral("FTR") << status::kYeni
                                   << QStringList{QStringLiteral("Önce Faturayı Kaydetmelisiniz ! ")};
}

// The state is written straight into the stored invoice after a normal save, as some of these
// states could not be reached from here in another way. The update has no condition because there
// is just one invoice.
void TestInvoicePosting::change_refusals()
{
    QFETCH(int, lastChangedDaysAgo);
    QFETCH(QString, documentKind);
    QFETCH(QString, state);
    QFETCH(QStringList, problems);

    Books b;
    b.params = settings({QStringLiteral("50=0")});
    InvoiceDocument d = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 1, 100, 18}});
    QVERIFY(b.save(d).saved());
    Query::exec(b.db, b.tr,
                QStringLiteral("update fatura set degistirmetarihi = :d, evrakcinsi = :e, faturadurumu = :s"),
                {{QStringLiteral("d"), day(kToday.addDays(-lastChangedDaysAgo))},
                 {QStringLiteral("e"), documentKind},
                 {QStringLiteral("s"), state}});
    b.tr.commitWrites();

    const LifecycleResult r = b.lifecycle().degistir(d.header.KAYITNO, {fullRights(), false});
    QCOMPARE(r.problems, problems);
    // Refused or not, the change itself takes nothing back.
    QCOMPARE(b.count(QStringLiteral("cari_hareket")), qint64(1));
}

// A change followed by a save without any edit must give back the same postings and card figures.
// The invoice is paid in cash and has two lines, so account, cash, stock and total rows are all
// involved.
void TestInvoicePosting::change_thenSaveRestoresThePostings()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    InvoiceDocument d = b.invoice(kind::kSatis, payment::kKapali,
                                  {{QStringLiteral("S1"), 2, 100, 18}, {QStringLiteral("S2"), 1, 50, 8}});
    QVERIFY(b.save(d).saved());
    // Puts four tables into one list of five columns, with a letter telling them apart. It is
    // sorted by content and leaves out the keys, since a second posting may write the same rows
    // under new keys.
    const QString rowsQuery = QStringLiteral(
        "select 'C', islemturu, borc, alacak, parabirimi from cari_hareket union all select 'K', islemturu, tutar, "
        "gelir, parabirimi from kasa union all select 'S', stokno, girismiktar, cikismiktar, islemturu from "
        "stokhareketi union all select 'T', parabirimi, ttutar, tdovizlitutar, evrakcinsi from ttutarlari "
        "order by 1, 2, 3, 4");
    const QStringList postedRows = b.rows(rowsQuery);
    const QStringList postedCards = b.cards();

    QVERIFY(b.lifecycle().degistir(d.header.KAYITNO, {fullRights(), false}).done());
    QCOMPARE(b.rows(rowsQuery), postedRows);
    InvoiceDocument stored = *InvoiceRepository(b.db, b.tr).document(kCompany, d.header.KAYITNO);
    QCOMPARE(stored.header.FATURADURUMU, status::kEski);
    QCOMPARE(stored.lines.size(), 2);
    QVERIFY(b.save(stored).saved());
    QCOMPARE(b.rows(rowsQuery), postedRows);
    QCOMPARE(b.cards(), postedCards);
    b.verifyCaches();
}

// A new invoice is simulated with the repository alone: header, lines and a serial row, but no
// postings. Giving it up deletes all of them. A saved invoice is refused by the same call and
// keeps its stock movement, since it has to go through the cancel instead.
void TestInvoicePosting::islemiIptal_deletesNewInvoice()
{
    Books b;
    b.addStock(QStringLiteral("S1"), 10);
    InvoiceDocument d = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 2, 100, 18}});
    InvoiceRepository repository(b.db, b.tr);
    // The key is drawn first because the header, the lines and the serial row all refer to it.
    d.header.KAYITNO = repository.newKey();
    repository.writeHeader(d.header);
    repository.writeLines(d.header, d.lines);
    Query::exec(b.db, b.tr,
                QStringLiteral("insert into serinolar (kayit_no, sirketkodu, evrakkayitno, evrakturu) values "
                               "(gen_id(AUTOINCSERINOLAR, 1), :s, :k, 'FATURA')"),
                {{QStringLiteral("s"), kCompany}, {QStringLiteral("k"), static_cast<double>(d.header.KAYITNO)}});
    b.tr.commitWrites();

    const LifecycleResult r = b.lifecycle().islemiIptal(d.header.KAYITNO);
    QVERIFY(r.done());
    QVERIFY(r.deleted);
    QCOMPARE(b.count(QStringLiteral("fatura")) + b.count(QStringLiteral("faturahareketi")) +
                 b.count(QStringLiteral("serinolar")),
             qint64(0));

    InvoiceDocument saved =
        b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 2, 100, 18}}, QStringLiteral("2"));
    QVERIFY(b.save(saved).saved());
    QCOMPARE(b.lifecycle().islemiIptal(saved.header.KAYITNO).problems,
             QStringList{QStringLiteral(
                 "Eski Faturayı İptal Etmek İçin İşlemler Bölümündeki Faturayı İptal Kısmını Kullanmanız Lazım ")});
    QCOMPARE(b.count(QStringLiteral("stokhareketi")), qint64(1));
}

// Kind and payment are left empty to see the defaults filled in: a sale on account. The status
// becomes that of a saved invoice without anything reaching the account ledger or the totals. A
// user whose right EKISLEMYAP is "H" is refused.
void TestInvoicePosting::eskiFaturaOlarakKaydet_marksWithoutPosting()
{
    Books b;
    InvoiceDocument d = b.invoice(QString(), QString(), {{QStringLiteral("S1"), 2, 100, 18}});
    InvoiceRepository repository(b.db, b.tr);
    repository.writeHeader(d.header);

    shell::Rights limited = fullRights();
    limited.set(shell::Right::EKISLEMYAP, QStringLiteral("H"));
    QCOMPARE(b.lifecycle().eskiFaturaOlarakKaydet(d.header.KAYITNO, limited).problems,
             QStringList{QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkİşlemYap)")});
    QVERIFY(b.lifecycle().eskiFaturaOlarakKaydet(d.header.KAYITNO, fullRights()).done());
    QCOMPARE(b.rows(QStringLiteral("select faturadurumu, acikkapali, faturaturu from fatura")),
             QStringList{QStringLiteral("ESKİ FATURA|Acık|SATIŞ FATURASI")});
    QCOMPARE(b.count(QStringLiteral("cari_hareket")) + b.count(QStringLiteral("ttutarlari")), qint64(0));
}

void TestInvoicePosting::foreignInvoicePostedInTl_carriesItsTlValue()
{
    // A USD invoice of a USD line (rate 1 into the invoice's currency),
    // 100 USD, paid in cash, "36-TL olarak atma" "E": every row posted in TL
    // carries 3.000 TL, never 100 under the TL label.
    Books b;
    InvoiceDocument d =
        b.invoice(kind::kSatis, payment::kKapali, {{QStringLiteral("S1"), 1, 100, 0, QStringLiteral("USD"), 1}});
    // invoice() computes its totals for a TL invoice, so after switching the currency they are
    // computed again; the TL value is then 100 x 30 = 3000.
    d.header.DOVIZPARABIRIMI = QStringLiteral("USD");
    toplama1(d.header, d.lines);
    QCOMPARE(d.header.GENELTOPLAM, 100.0);
    QCOMPARE(d.header.TLTUTARI, 3000.0);
    QVERIFY(b.save(d).saved());
    // The foreign amount is not lost: it stands in the d_ columns beside the TL figures, on the
    // same side as the amount it belongs to.
    QCOMPARE(b.rows(QStringLiteral("select islemturu, borc, alacak, parabirimi, d_borc, d_alacak, d_parabirimi from "
                                   "cari_hareket order by kayitno")),
             (QStringList{QStringLiteral("Fatura|3000|0|TL|100|0|USD"), QStringLiteral("Nakit|0|3000|TL|0|100|USD")}));
    QCOMPARE(b.rows(QStringLiteral("select tutar, gelir, parabirimi from kasa")),
             QStringList{QStringLiteral("3000|3000|TL")});
}

// A purchase posted in its own foreign currency carries its TL value beside
// it; 100,37 USD at 42,50 once stood as 4265.725, a fraction of a kuruş the
// voucher of the same invoice never posts.
void TestInvoicePosting::foreignPurchaseRow_tlValueInWholeKurus_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("tl");
    // The product 100.37 x 42.5 is 4265.725 and has to become 4265.73. In the next case 33.33 x
    // 45.15 is 1504.8495, which rounds to 1504.85.
    QTest::newRow("100,37 USD at 42,50") << "USD" << 100.37 << 4265.73;
    QTest::newRow("33,33 EURO at 45,15") << "EURO" << 33.33 << 1504.85;
}

// Needs no database, because ledgerRows builds the rows from the header, the currency totals and
// the settings. Both rates are set, so the currency of the row has to choose the right one. A
// purchase stands on the credit side, in the foreign currency and in TL alike.
void TestInvoicePosting::foreignPurchaseRow_tlValueInWholeKurus()
{
    QFETCH(QString, currency);
    QFETCH(double, amount);
    QFETCH(double, tl);
    InvoiceHeader h;
    h.FATURATURU = kind::kAlim;
    h.ACIKKAPALI = payment::kAcik;
    h.CARIKOD = kCustomer;
    h.DOVIZPARABIRIMI = currency;
    h.GENELTOPLAM = amount;
    h.USDKURU = 42.5;
    h.EUROKURU = 45.15;
    CurrencyTotals t;
    t.PARABIRIMI = currency;
    t.TDOVIZLITUTAR = amount;
    const InvoiceLedgerRows rows = ledgerRows(h, {t}, settings({QStringLiteral("11=1")}), std::nullopt);
    QCOMPARE(rows.invoiceRows.size(), 1);
    const accounts::PostingRow& r = rows.invoiceRows.first();
    QCOMPARE(r.alacak, amount);
    QCOMPARE(r.dParabirimi, QStringLiteral("TL"));
    // An exact comparison, without the tolerance QCOMPARE allows for doubles. If the TL value is
    // missing, the message prints -1 instead of reading an empty optional.
    QVERIFY2(r.dAlacak && *r.dAlacak == tl, qPrintable(QString::number(r.dAlacak.value_or(-1), 'f', 6)));
}

// With no due date in the header the plan starts from the invoice date, 14 March, and the first
// instalment falls one month later: 14 April, then 14 May. An empty optional from taksitlendirme
// means the plan was written.
void TestInvoicePosting::instalmentsWithoutDueDate_countFromTheInvoiceDate()
{
    Books b;
    InvoiceDocument d = b.invoice(kind::kSatis, payment::kTaksit, {{QStringLiteral("S1"), 1, 1000, 0}});
    QVERIFY(!d.header.VADETARIHI.isValid());
    QVERIFY(b.save(d).saved());
    const InstalmentBank bank{QStringLiteral("B1"), QStringLiteral("Banka Bir"), QString(), QString()};
    QCOMPARE(InvoiceInstalments(b.db, b.tr, b.context).taksitlendirme(d.header, 2, bank, QStringLiteral("TL")),
             std::nullopt);
    QCOMPARE(b.rows(QStringLiteral("select evraksirano, extract(month from vadetarihi), extract(day from vadetarihi) "
                                   "from odemeplani order by kayitno")),
             (QStringList{QStringLiteral("2-1|4|14"), QStringLiteral("2-2|5|14")}));
}

void TestInvoicePosting::instalments_monthlyRowsOnce()
{
    Books b;
    InvoiceDocument d = b.invoice(kind::kSatis, payment::kTaksit, {{QStringLiteral("S1"), 1, 1000, 0}});
    // The due date takes precedence over the invoice date: counting from 15 January gives 15
    // February, March and April, although the invoice is dated in March.
    d.header.VADETARIHI = day(QDate(2026, 1, 15));
    QVERIFY(b.save(d).saved());
    InvoiceInstalments instalments(b.db, b.tr, b.context);
    const InstalmentBank bank{QStringLiteral("B1"), QStringLiteral("Banka Bir"), QStringLiteral("TR1"),
                              QStringLiteral("Merkez")};
    QCOMPARE(instalments.taksitlendirme(d.header, 3, bank, QStringLiteral("TL")), std::nullopt);
    QCOMPARE(b.rows(QStringLiteral("select evraksirano, extract(month from vadetarihi), extract(day from "
                                   "vadetarihi), bankakodu, evrakcinsi, sonuc, borc from odemeplani order by kayitno")),
             (QStringList{QStringLiteral("3-1|2|15|B1|FTR|BEKLEMEDE|0"), QStringLiteral("3-2|3|15|B1|FTR|BEKLEMEDE|0"),
                          QStringLiteral("3-3|4|15|B1|FTR|BEKLEMEDE|0")}));
    // Each instalment is the total over three, not rounded.
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select min(alacak) from odemeplani")).toDouble(), 1000.0 / 3);
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select max(alacak) from odemeplani")).toDouble(), 1000.0 / 3);
    // A second plan for the same invoice is refused with a message, even with another number of
    // instalments, and the three rows already there stay as they are.
    QCOMPARE(instalments.taksitlendirme(d.header, 2, bank, QStringLiteral("TL")),
             std::optional<QString>(InvoiceInstalments::kPlanExists));
    QCOMPARE(b.count(QStringLiteral("odemeplani")), qint64(3));
}

void TestInvoicePosting::summaryAndDuplicateWarning()
{
    Books b;
    InvoiceDocument first = b.invoice(kind::kSatis, payment::kAcik, {{QStringLiteral("S1"), 10, 100, 18}});
    QVERIFY(b.save(first).saved());

    CurrencyTotals tl;
    tl.PARABIRIMI = QStringLiteral("TL");
    // Differs from the invoice's total of 1180 on purpose, so that the summary ends with the
    // paragraph warning about the difference.
    tl.TDOVIZLITUTAR = 1000;
    const QString summary = InvoiceSaveChecks::summary(first.header, settings({QStringLiteral("11=1")}), tl);
    QCOMPARE(summary, QStringLiteral("FATURA TÜRÜ = SATIŞ FATURASI\n\nFATURA NO = 1\n\nFATURA TARİHİ = 14.03.2026\n\n"
                                     "CARI ÜNVAN = Müşteri A.Ş.\n\nACIK KAPALI = Acık\n\nKDV ORANI = 18\n\n"
                                     "FATURA TOPLAMI = 1.180,00\n\nGENEL TOPLAM İLE ARKASINDAKI (TOPLAMLAR KISMINDAKI) "
                                     "\nTDOVIZLITUTAR AYNI DEĞİL. DÖVİZLİ İŞLEMLERDE KONRTOL EDİN.\n\n"));

    InvoiceSaveChecks checks(b.db, b.tr, b.context, b.params);
    // A new invoice with the same number, date and account as the stored one, which is what the
    // duplicate check compares. It has no lines, since the header is all that is passed on.
    InvoiceDocument same = b.invoice(kind::kSatis, payment::kAcik, {}, QStringLiteral("1"));
    QCOMPARE(checks.aynifaturavarmi(same.header).statusMessage, QStringLiteral("Bu Fatura Önceden Girilmiş"));
    QCOMPARE(checks.aynifaturavarmi(first.header).statusMessage, QString());  // saved: not asked
    // Without the account the comparison is impossible, so the answer changes from a warning to a
    // refusal that names the entries needed.
    same.header.CARIKOD.clear();
    QCOMPARE(checks.aynifaturavarmi(same.header).refusal,
             QStringLiteral("Fatura No,Tarihi ve Carı Kodu Mutlaka ve Öncelikle Doldurmalısınız"));
}

// The payment type is changed twice on a posted invoice, and each posting has to remove the rows
// of the type before it. In the end a single account row of 1180 is left; an opposite row
// remaining from an earlier payment would make the customer's debt look settled.
void TestInvoicePosting::earlierPaymentTypeRowsGoWhenPostedAgain()
{
    Books b;
    InvoiceDocument d = b.invoice(kind::kSatis, payment::kKapali, {{QStringLiteral("S1"), 10, 100, 18}});
    QVERIFY(b.save(d).saved());
    QCOMPARE(b.count(QStringLiteral("kasa")), qint64(1));

    // Paid by bank instead: the cash row goes with its opposite account row.
    d.header.ACIKKAPALI = payment::kBanka;
    b.post(d);
    QCOMPARE(b.count(QStringLiteral("kasa")), qint64(0));
    QCOMPARE(b.count(QStringLiteral("banka")), qint64(1));
    // On account after all: the bank row goes too.
    d.header.ACIKKAPALI = payment::kAcik;
    b.post(d);
    QCOMPARE(b.count(QStringLiteral("banka")), qint64(0));
    QCOMPARE(b.rows(kLedgerColumns, {{QStringLiteral("k"), static_cast<double>(d.header.KAYITNO)}}),
             QStringList{QStringLiteral("Fatura|1180|0|TL|SATIŞ FATURASI|FTR|H")});
    b.verifyCaches();
}

}  // namespace tst_invoiceposting

// This variant goes without a GUI: the services are called directly and no window is opened.
NORELSA_TEST_GUILESS_MAIN(tst_invoiceposting, TestInvoicePosting)

#include "tst_invoiceposting.moc"
