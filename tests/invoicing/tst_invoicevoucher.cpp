// The ledger voucher made from a saved invoice and the invoice's expenses,
// over a real Firebird database.

#include "database.h"
#include "decimal.h"
#include "documenttotals.h"
#include "invoiceexpenses.h"
#include "invoicelifecycle.h"
#include "invoiceparameters.h"
#include "invoicerepository.h"
#include "invoicesave.h"
#include "invoicesettings.h"
#include "invoicevocabulary.h"
#include "invoicevoucher.h"
#include "linearithmetic.h"
#include "query.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

namespace tst_invoicevoucher {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

namespace {

// The second company has voucher rows of its own, so the tests can tell that numbering and
// deletion keep to the invoice's company.
const QString kCompany = QStringLiteral("01");
const QString kOther = QStringLiteral("02");
const QString kUser = QStringLiteral("ali");
// A fixed day, because it shows up as 14.03.2026 in the description that row() expects. It is both
// the invoice date and the day of the context.
const QDate kToday(2026, 3, 14);
const QString kCustomer = QStringLiteral("C1");
const QString kAccountCode = QStringLiteral("120.01");
const QString kVatCode = QStringLiteral("391.01");

InvoiceSettings settings()
{
    return test::invoiceSettings();
}

// The tests fill this by position, so the order of the fields matters. They stop after stockLedger
// and leave vatLedger at its default, which puts the VAT of each line on the same account.
struct LineInput {
    QString code;
    double quantity = 1;
    double price = 0;
    double vat = 18;
    QString stockLedger;
    QString vatLedger = kVatCode;
};

/// A fresh database with one customer, two stocks, a chart of accounts and
/// forty voucher rows of the company (ten vouchers) besides five of another.
struct Books {
    // The members are initialised in the order they are declared: db refers into t, and tr into
    // db. Moving t below them would leave both references without an object to point to.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    InvoiceContext context{kCompany, kUser, kToday};
    InvoiceSettings params = settings();

    Books()
    {
        QVariantHash customer{{QStringLiteral("hesapparabirimi"), QStringLiteral("TL")},
                              {QStringLiteral("kreditutari"), 0}};
        // Merges the columns of an account without balance into the customer's own before the card
        // is inserted.
        customer.insert(test::noBalance());
        test::addAccount(db, {kCustomer, QStringLiteral("Müşteri A.Ş."), kCompany, customer});
        for (const QString& code : {QStringLiteral("S1"), QStringLiteral("S2")})
            test::addStock(db, {code, code, kCompany, test::openingStock(100)});
        // The voucher copies the name and the main account of each code from this chart into its
        // rows. The refusal tests later delete one of these four entries.
        addChart(kAccountCode, QStringLiteral("ALICILAR"), QStringLiteral("120"));
        addChart(QStringLiteral("600.01"), QStringLiteral("YURT İÇİ SATIŞLAR"), QStringLiteral("600"));
        addChart(QStringLiteral("600.02"), QStringLiteral("YURT DIŞI SATIŞLAR"), QStringLiteral("600"));
        addChart(kVatCode, QStringLiteral("HESAPLANAN KDV"), QStringLiteral("391"));
        // Rows 0 to 39 go to the own company, four to a number: i / 4 + 1 runs from 1 to 10,
        // written as 0000000001 to 0000000010. Rows 40 to 44 give the other company the numbers 11
        // and 12. The next own voucher must still be 0000000011, which shows that the other
        // company's numbers are not counted.
        for (int i = 0; i < 45; ++i)
            exec(QStringLiteral("insert into gmuhasebe1 (kayitno, sirketkodu, yevmiyeno, fisno, borc, alacak) values "
                                "(gen_id(AUTOINCGMUHASEBE1, 1), :s, :y, :f, 1, 1)"),
                 {{QStringLiteral("s"), i < 40 ? kCompany : kOther},
                  {QStringLiteral("y"), QString::number(i / 4 + 1).rightJustified(10, QLatin1Char('0'))},
                  {QStringLiteral("f"), QString::number(i + 1)}});
    }

    // Runs one statement and commits it at once, so the seeded rows are in place before the code
    // under test begins its work.
    void exec(const QString& sql, const QVariantHash& p = {})
    {
        Query::exec(db, tr, sql, p);
        tr.commitWrites();
    }

    void addChart(const QString& code, const QString& name, const QString& main)
    {
        exec(QStringLiteral("insert into hesapplani (kayitno, sirketkodu, muhasebekodu, hesapadi, anahesapkodu) values "
                            "(gen_id(AUTOINCHESAPPLANI, 1), :s, :c, :a, :m)"),
             {{QStringLiteral("s"), kCompany},
              {QStringLiteral("c"), code},
              {QStringLiteral("a"), name},
              {QStringLiteral("m"), main}});
    }

    /// A saved invoice of `kind` with the given lines; returns its key.
    qint64 savedInvoice(const QString& kind, const QList<LineInput>& lineCases,
                        const QString& accountCode = kAccountCode)
    {
        // The document is built by hand in the order the totals need: header fields, then each
        // line computed by topla, then toplama1 over the finished lines, then the save.
        InvoiceDocument d;
        InvoiceHeader& h = d.header;
        h.SIRKETKODU = kCompany;
        h.FATURANO = QStringLiteral("A-7");
        h.FATURATARIHI = QDateTime(kToday, QTime(0, 0));
        h.FATURATURU = kind;
        h.FATURADURUMU = status::kYeni;
        h.ACIKKAPALI = payment::kAcik;
        h.CARIKOD = kCustomer;
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.DOVIZPARABIRIMI = QStringLiteral("TL");
        h.USDKURU = 30;
        h.EUROKURU = 32;
        h.EVRAKCINSI = kDocumentKind;
        h.IRSALIYEOLUSTUR = QStringLiteral("H");
        h.KILIT = QStringLiteral("H");
        // An empty code here is what makes an invoice end in the NoLedgerCode outcome.
        h.MUHASEBEKODU = accountCode;
        for (const LineInput& s : lineCases) {
            InvoiceLine l;
            l.STOKKODU = s.code;
            l.STOKADI = s.code;
            l.MIKTAR = s.quantity;
            l.TUTAR = s.price;
            l.KDVORANI = s.vat;
            l.PARABIRIMI = QStringLiteral("TL");
            // The lines are in TL like the invoice, so the rates and the unit factor are 1 and the
            // amounts pass through unchanged.
            l.DOVIZKURU = 1;
            l.ALISDOVIZKURU = 1;
            l.BIRIMCARPANI = 1;
            l.MUHASEBEKODUSTOK = s.stockLedger;
            l.MUHASEBEKODUKDV = s.vatLedger;
            // The line's amounts must be computed before it is appended, because the list takes a
            // copy and toplama1 sums what the list holds.
            topla(l, params.arithmetic, kToday);
            d.lines << l;
        }
        toplama1(h, d.lines);
        SaveRequest r;
        r.checks.rights = shell::Rights::full();
        const SaveOutcome out = InvoiceSave(db, tr, context, params, nullptr).save(d, r);
        // QVERIFY expands to a plain return and cannot be used in a function with a result.
        // Stopping the run also keeps a test from going on with the key of an invoice that was not
        // stored.
        if (!out.saved()) qFatal("invoice not saved: %s", qPrintable(out.message()));
        // The save writes the new key into the document it was given, so it is read after the save
        // and not before.
        return d.header.KAYITNO;
    }

    // The standard invoice of these tests: 10 x 100 = 1000 on 600.01 and 4 x 50 = 200 on 600.02.
    // VAT is 18 % of 1200 = 216 on one shared account, and the customer's side is 1416. That makes
    // four voucher rows.
    qint64 twoStocksOneVat(const QString& kind = kind::kSatis)
    {
        return savedInvoice(kind, {{QStringLiteral("S1"), 10, 100, 18, QStringLiteral("600.01")},
                                   {QStringLiteral("S2"), 4, 50, 18, QStringLiteral("600.02")}});
    }

    // Makes a new object for each call, so a second run knows of the first one only through the
    // database.
    InvoiceVoucher voucher() { return InvoiceVoucher(db, tr, context); }

    // Runs the voucher for a saved invoice. With replace an existing voucher is written anew;
    // without it the existing one is kept.
    VoucherResult integrate(qint64 key, bool replace = false)
    {
        return voucher().gm_stokkdv(key, VoucherOptions{false, replace});
    }

    QStringList rows(const QString& sql, const QVariantHash& p = {}) { return test::rowTexts(db, tr, sql, p); }

    /// The voucher rows of an invoice, every column the voucher writes.
    QStringList voucherTable(qint64 key)
    {
        // The columns stand in the order of the text that row() builds, and a change to one needs
        // the same change in the other. Ordering by kayitno gives the rows as they were inserted.
        return rows(QStringLiteral("select yevmiyeno, fisno, fisturu, aciklama, hesapkodu, hesapaciklamasi, "
                                   "anahesapkodu, borc, alacak, sirketkodu, evrakturu, evrakno, evraksirano, "
                                   "kullanici, kilit, donemkilidi, kasakodu, fisdurumu from gmuhasebe1 where "
                                   "evrakkayitno = :k order by kayitno"),
                    {{QStringLiteral("k"), static_cast<double>(key)}});
    }

    // The invoice's voucher number and flag as one text: <null>|<null> before the first voucher,
    // 0000000011|E while it has one, 0000000011|H once the voucher is gone. A key without an
    // invoice gives an empty string.
    QString mark(qint64 key)
    {
        return rows(QStringLiteral("select gmfisno, gm from fatura where kayitno = :k"), {{QStringLiteral("k"), key}})
            .value(0);
    }

    // Starts at 40 for the own company and 5 for the other. A voucher of the standard invoice
    // brings the own company to 44.
    qint64 companyRows(const QString& company = kCompany)
    {
        return Query::scalar(db, tr, QStringLiteral("select count(*) from gmuhasebe1 where sirketkodu = :s"),
                             {{QStringLiteral("s"), company}})
            .toLongLong();
    }
};

// Builds the text voucherTable() returns for one row of an invoice numbered A-7. What is the same
// in each row is fixed in the pattern. The arguments are replaced in a single pass, so a percent
// sign in an account name would not be taken for a placeholder.
QString row(const QString& fisNo, const QString& code, const QString& name, const QString& main, const QString& borc,
            const QString& alacak, int sira)
{
    return QStringLiteral(
               "0000000011|%1|MAHSUP|14.03.2026 A-7 Müşteri A.Ş.|%2|%3|%4|%5|%6|01|FATURA|A-7|%7|ali|H|H|"
               "<null>|<null>")
        .arg(fisNo, code, name, main, borc, alacak, QString::number(sira));
}

}  // namespace

// Each test makes its own Books and thus its own database, saves an invoice through InvoiceSave
// and then runs the voucher, lifecycle or expense code on it. The results are read back from the
// tables and not only from the returned object, since a refusal must leave the tables as they
// were.
class TestInvoiceVoucher : public QObject {
    Q_OBJECT

private slots:
    void voucher_rowsAndLineNumbers_data();
    void voucher_rowsAndLineNumbers();
    void secondRun_data();
    void secondRun();
    void changeOrCancelLeftLedgerVoucherBehind_data();
    void changeOrCancelLeftLedgerVoucherBehind();
    void voucherWithAccountMissingFromChartRefused_data();
    void voucherWithAccountMissingFromChartRefused();
    void refusedReplacementKeepsEarlierVoucher();
    void invoiceWithoutLedgerCodeGetsNoVoucher();
    void expenses_hesapla_data();
    void expenses_hesapla();
    void expenses_saveHandsTotalToOpenInvoice_data();
    void expenses_saveHandsTotalToOpenInvoice();
    void expenses_newRowRefusals_data();
    void expenses_newRowRefusals();
};

void TestInvoiceVoucher::voucher_rowsAndLineNumbers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected");
    // A sale debits the customer with 1416 and credits the two sales accounts and the VAT: 1000 +
    // 200 + 216 = 1416. The expected numbers in the second column step from 41 to 43, and both 44
    // and line number 2 occur twice; the test holds these values exactly.
    QTest::newRow("outgoing") << kind::kSatis
                              << QStringList{
                                     row("41", kAccountCode, "ALICILAR", "120", "1416", "0", 1),
                                     row("43", "600.01", "YURT İÇİ SATIŞLAR", "600", "0", "1000", 2),
                                     row("44", "600.02", "YURT DIŞI SATIŞLAR", "600", "0", "200", 2),
                                     row("44", kVatCode, "HESAPLANAN KDV", "391", "0", "216", 3),
                                 };
    // A purchase has the same accounts, names and numbers. Just the debit and credit columns
    // change places.
    QTest::newRow("incoming") << kind::kAlim
                              << QStringList{
                                     row("41", kAccountCode, "ALICILAR", "120", "0", "1416", 1),
                                     row("43", "600.01", "YURT İÇİ SATIŞLAR", "600", "1000", "0", 2),
                                     row("44", "600.02", "YURT DIŞI SATIŞLAR", "600", "200", "0", 2),
                                     row("44", kVatCode, "HESAPLANAN KDV", "391", "216", "0", 3),
                                 };
}

void TestInvoiceVoucher::voucher_rowsAndLineNumbers()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    Books b;
    const qint64 key = b.twoStocksOneVat(kind);
    // Still 40, so saving the invoice posts nothing to this table and the rows counted later come
    // from the voucher.
    QCOMPARE(b.companyRows(), qint64(40));

    const VoucherResult r = b.integrate(key);
    QVERIFY2(r.written(), qPrintable(r.message()));
    QCOMPARE(r.yevmiyeNo, QStringLiteral("0000000011"));
    QCOMPARE(b.voucherTable(key), expected);
    QCOMPARE(b.mark(key), QStringLiteral("0000000011|E"));
    // Debit less credit over the whole voucher must be zero, whatever the single rows hold.
    QCOMPARE(b.rows(QStringLiteral("select sum(borc) - sum(alacak) from gmuhasebe1 where evrakkayitno = :k"),
                    {{QStringLiteral("k"), static_cast<double>(key)}}),
             QStringList{QStringLiteral("0")});
    QCOMPARE(b.companyRows(kOther), qint64(5));
}

void TestInvoiceVoucher::secondRun_data()
{
    QTest::addColumn<bool>("replace");
    QTest::addColumn<int>("outcome");
    // The outcome travels as an int, and both sides are cast the same way, so a failure prints the
    // two numbers.
    QTest::newRow("yes") << true << int(VoucherResult::Outcome::Written);
    QTest::newRow("no") << false << int(VoucherResult::Outcome::KeptExisting);
}

void TestInvoiceVoucher::secondRun()
{
    QFETCH(bool, replace);
    QFETCH(int, outcome);
    Books b;
    const qint64 key = b.twoStocksOneVat();
    QVERIFY(b.integrate(key).written());
    const QStringList first = b.voucherTable(key);
    QCOMPARE(first.size(), 4);
    // The header is read again after the first run, because the voucher's number and flag were
    // written to the database and not to a header held here.
    InvoiceHeader h = *InvoiceRepository(b.db, b.tr).header(kCompany, key);
    QVERIFY(b.voucher().hasVoucher(h));

    const VoucherResult again = b.integrate(key, replace);
    QCOMPARE(int(again.outcome), outcome);
    // Either way one voucher with the invoice's own number and the same lines.
    QCOMPARE(b.voucherTable(key), first);
    // 40 seeded rows and one voucher of four. A second voucher beside the first would make it 48.
    QCOMPARE(b.companyRows(), qint64(44));
    QCOMPARE(b.mark(key), QStringLiteral("0000000011|E"));
}

void TestInvoiceVoucher::changeOrCancelLeftLedgerVoucherBehind_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("change") << false;
    QTest::newRow("cancel") << true;
}

// Both ways of withdrawing a posted invoice must take its voucher along. A cancel removes it at
// once, while a change leaves it until the changed invoice is saved, so the two branches differ
// and the checks after them are shared.
void TestInvoiceVoucher::changeOrCancelLeftLedgerVoucherBehind()
{
    QFETCH(bool, cancel);
    Books b;
    const qint64 key = b.twoStocksOneVat();
    QVERIFY(b.integrate(key).written());
    QCOMPARE(b.companyRows(), qint64(44));

    InvoiceLifecycle lifecycle(b.db, b.tr, b.context, b.params);
    if (cancel) {
        const LifecycleResult r = lifecycle.faturaiptali(key, shell::Rights::full());
        QVERIFY2(r.done(), qPrintable(r.message()));
    } else {
        // The voucher stays while the invoice is edited and goes with the change's save.
        const LifecycleResult r = lifecycle.degistir(key, {shell::Rights::full()});
        QVERIFY2(r.done(), qPrintable(r.message()));
        QCOMPARE(b.companyRows(), qint64(44));
        // The document is read after degistir, so the save gets the invoice in the state that call
        // left it in.
        InvoiceDocument changed = *InvoiceRepository(b.db, b.tr).document(kCompany, key);
        SaveRequest request;
        request.checks.rights = shell::Rights::full();
        const SaveOutcome saved = InvoiceSave(b.db, b.tr, b.context, b.params).save(changed, request);
        QVERIFY2(saved.saved(), qPrintable(saved.message()));
    }

    QCOMPARE(b.voucherTable(key), QStringList{});
    QCOMPARE(b.companyRows(), qint64(40));
    QCOMPARE(b.companyRows(kOther), qint64(5));
    // The number stays with the invoice for the next voucher; the mark goes.
    QCOMPARE(b.mark(key), QStringLiteral("0000000011|H"));
    if (cancel)
        QCOMPARE(
            b.rows(QStringLiteral("select faturadurumu from fatura where kayitno = :k"), {{QStringLiteral("k"), key}}),
            QStringList{status::kIptal});
    // Durable: a second connection sees the same.
    std::unique_ptr<Database> other = b.t.connectAgain();
    // Another connection sees just what was committed. A deletion still pending in the first
    // transaction would leave the four rows visible here.
    QCOMPARE(Query::scalar(*other, other->defaultTransaction(),
                           QStringLiteral("select count(*) from gmuhasebe1 where evrakkayitno = :k"),
                           {{QStringLiteral("k"), static_cast<double>(key)}})
                 .toLongLong(),
             qint64(0));
}

void TestInvoiceVoucher::voucherWithAccountMissingFromChartRefused_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("message");
    // Every account of the voucher must be in the chart, the invoice's own
    // account too (a line without its account would have no code at all).
    QTest::newRow("stock code not in chart")
        << QStringLiteral("600.02") << QStringLiteral("Hesap Planında Bulunamayan Muhasebe Kodları: 600.02");
    // Both lines of the invoice carry this code, yet the message names it once.
    QTest::newRow("vat code not in chart")
        << kVatCode << QStringLiteral("Hesap Planında Bulunamayan Muhasebe Kodları: 391.01");
    QTest::newRow("account code not in chart")
        << kAccountCode << QStringLiteral("Hesap Planında Bulunamayan Muhasebe Kodları: 120.01");
}

void TestInvoiceVoucher::voucherWithAccountMissingFromChartRefused()
{
    QFETCH(QString, missing);
    QFETCH(QString, message);
    Books b;
    const qint64 key = b.twoStocksOneVat();
    // The entry is deleted after the invoice was saved, so it is the voucher run and not the save
    // that meets the missing code.
    b.exec(QStringLiteral("delete from hesapplani where muhasebekodu = :c"), {{QStringLiteral("c"), missing}});

    const VoucherResult r = b.integrate(key);
    QVERIFY(!r.written());
    QCOMPARE(int(r.outcome), int(VoucherResult::Outcome::Refused));
    QCOMPARE(r.message(), message);
    // The other accounts of the voucher are still in the chart, but none of their rows may remain:
    // a voucher is written whole or not at all.
    QCOMPARE(b.voucherTable(key), QStringList{});
    QCOMPARE(b.companyRows(), qint64(40));
    // A refused voucher does not use up a number either.
    QCOMPARE(b.mark(key), QStringLiteral("<null>|<null>"));
}

void TestInvoiceVoucher::refusedReplacementKeepsEarlierVoucher()
{
    Books b;
    const qint64 key = b.twoStocksOneVat();
    QVERIFY(b.integrate(key).written());
    const QStringList first = b.voucherTable(key);
    // The first voucher was written with a full chart. Removing the VAT code now makes its
    // replacement fail.
    b.exec(QStringLiteral("delete from hesapplani where muhasebekodu = :c"), {{QStringLiteral("c"), kVatCode}});

    const VoucherResult r = b.integrate(key, true);
    QCOMPARE(int(r.outcome), int(VoucherResult::Outcome::Refused));
    QCOMPARE(r.message(), QStringLiteral("Hesap Planında Bulunamayan Muhasebe Kodları: 391.01"));
    // The replacement must not cost the invoice its earlier voucher, so the four old rows and the
    // mark stand as before the refusal.
    QCOMPARE(b.voucherTable(key), first);
    QCOMPARE(b.mark(key), QStringLiteral("0000000011|E"));
}

void TestInvoiceVoucher::invoiceWithoutLedgerCodeGetsNoVoucher()
{
    Books b;
    const qint64 key =
        b.savedInvoice(kind::kSatis, {{QStringLiteral("S1"), 1, 100, 18, QStringLiteral("600.01")}}, QString());
    const VoucherResult r = b.integrate(key);
    // An invoice without an account code has an outcome of its own, apart from Refused, which is
    // for codes that the chart lacks.
    QCOMPARE(int(r.outcome), int(VoucherResult::Outcome::NoLedgerCode));
    QCOMPARE(b.companyRows(), qint64(40));
}

void TestInvoiceVoucher::expenses_hesapla_data()
{
    QTest::addColumn<QList<double>>("rates");
    QTest::addColumn<double>("net");
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<double>("total");
    // Each rate is taken of the same net amount and the results are added: 2 % of 1000 is 20, 1.5
    // % is 15, together 35.
    QTest::newRow("two rates") << QList<double>{2, 1.5, 0, 0} << 1000.0 << QList<double>{20, 15, 0, 0} << 35.0;
    // The rates do not chain. 5 % of the full 200 is 10, where 5 % of the 180 left after the first
    // rate would be 9.
    QTest::newRow("four rates") << QList<double>{10, 5, 2.5, 1} << 200.0 << QList<double>{20, 10, 5, 2} << 37.0;
    QTest::newRow("no net") << QList<double>{2, 1.5, 0, 0} << 0.0 << QList<double>{0, 0, 0, 0} << 0.0;
}

void TestInvoiceVoucher::expenses_hesapla()
{
    QFETCH(QList<double>, rates);
    QFETCH(double, net);
    QFETCH(QList<double>, amounts);
    QFETCH(double, total);
    InvoiceExpenseRow r;
    for (int k = 0; k < 4; ++k) {
        r.GIDERORAN[k] = rates[k];
        r.GIDERTUTAR[k] = 999;  // typed by hand: replaced
    }
    InvoiceExpenses::hesapla(r, net);
    // Compared in whole hundredths, since sums of doubles need not match to the last bit.
    for (int k = 0; k < 4; ++k) QCOMPARE(toKurus(r.GIDERTUTAR[k]), toKurus(amounts[k]));
    QCOMPARE(toKurus(r.GIDERLERTOPLAMI), toKurus(total));
}

void TestInvoiceVoucher::expenses_saveHandsTotalToOpenInvoice_data()
{
    QTest::addColumn<bool>("locked");
    QTest::newRow("invoice open") << false;
    QTest::newRow("invoice locked") << true;
}

void TestInvoiceVoucher::expenses_saveHandsTotalToOpenInvoice()
{
    QFETCH(bool, locked);
    Books b;
    const qint64 key = b.savedInvoice(kind::kSatis, {{QStringLiteral("S1"), 10, 100, 18, QStringLiteral("600.01")}});
    const InvoiceHeader h = *InvoiceRepository(b.db, b.tr).header(kCompany, key);
    // The expense rates below are taken of this net amount, so it is checked first.
    QCOMPARE(h.NETTUTAR, 1000.0);
    const QStringList invoiceBefore =
        b.rows(QStringLiteral("select iskonto1, geneltoplam from fatura where kayitno = :k"), {{"k", key}});

    InvoiceExpenses expenses(b.db, b.tr, kCompany);
    InvoiceExpenseRow row = expenses.newRow(h, {2, 1.5, 0, 0});
    const ExpenseSaveResult r = expenses.save(row, locked);
    QVERIFY2(r.saved(), qPrintable(r.message()));
    // The total is offered as a header discount only while the invoice is open. For a locked one
    // the expense row is still saved, but the optional stays empty.
    QCOMPARE(r.headerDiscount.has_value(), !locked);
    // 2 % and 1.5 % of 1000 are 20 + 15 = 35.00, which is 3500 in hundredths.
    if (!locked) QCOMPARE(toKurus(*r.headerDiscount), qint64(3500));
    // The invoice itself changes only with its own save.
    QCOMPARE(b.rows(QStringLiteral("select iskonto1, geneltoplam from fatura where kayitno = :k"), {{"k", key}}),
             invoiceBefore);
    QCOMPARE(b.rows(QStringLiteral("select sirketkodu, carikod, cariunvan, faturano, faturakayitno, gideroran1, "
                                   "gideroran2, gideroran3, gideroran4, gidertutar1, gidertutar2, gidertutar3, "
                                   "gidertutar4, giderlertoplami from faturagiderler")),
             QStringList{QStringLiteral("01|C1|Müşteri A.Ş.|A-7|%1|2|1.5|0|0|20|15|0|0|35").arg(key)});
    QCOMPARE(expenses.rows(key).size(), 1);

    expenses.remove(row.KAYITNO);
    QCOMPARE(expenses.rows(key).size(), 0);
}

void TestInvoiceVoucher::expenses_newRowRefusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("all given") << "A-7"
                               << "C1"
                               << "Müşteri" << QStringList{};
    QTest::newRow("no number") << ""
                               << "C1"
                               << "Müşteri" << QStringList{QStringLiteral("Fatura No Boş Olamaz")};
    // A number of one blank counts as empty. The problems are gathered in a list, so the user is
    // told of all three together and in this order.
    QTest::newRow("nothing") << " "
                             << ""
                             << ""
                             << QStringList{QStringLiteral("Fatura No Boş Olamaz"),
                                            QStringLiteral("Cari Kod Boş Olamaz"),
                                            QStringLiteral("Cari Ünvan Boş Olamaz")};
}

void TestInvoiceVoucher::expenses_newRowRefusals()
{
    QFETCH(QString, number);
    QFETCH(QString, account);
    QFETCH(QString, title);
    QFETCH(QStringList, problems);
    Books b;
    InvoiceExpenseRow row;
    row.SIRKETKODU = kCompany;
    row.FATURANO = number;
    row.CARIKOD = account;
    row.CARIUNVAN = title;
    // No invoice is stored in this database, and the row with all fields given is saved all the
    // same: the save does not look the key up.
    row.FATURAKAYITNO = QStringLiteral("1");
    const ExpenseSaveResult r = InvoiceExpenses(b.db, b.tr, kCompany).save(row, false);
    QCOMPARE(r.problems, problems);
    // A single problem is enough to keep the row out of the table.
    QCOMPARE(b.rows(QStringLiteral("select count(*) from faturagiderler")),
             QStringList{QString::number(problems.isEmpty() ? 1 : 0)});
}

}  // namespace tst_invoicevoucher

NORELSA_TEST_GUILESS_MAIN(tst_invoicevoucher, TestInvoiceVoucher)

#include "tst_invoicevoucher.moc"
