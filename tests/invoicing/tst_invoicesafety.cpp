// Invoices on their users' worst days: the program killed at random while it
// saves, changes, cancels and deletes invoices, and two users saving at once
// on the server. After every kill each invoice is whole or absent, every
// cache agrees with its ledger and no number is given twice.

#include "database.h"
#include "dbchecks.h"
#include "decimal.h"
#include "invoicelifecycle.h"
#include "invoiceparameters.h"
#include "invoicerepository.h"
#include "invoicesave.h"
#include "invoicesettings.h"
#include "invoicevocabulary.h"
#include "linearithmetic.h"
#include "query.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <thread>

namespace tst_invoicesafety {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

namespace {

// The company that cards, invoices and checks here share. The checks filter their fatura rows by
// it, so an invoice stored under another company would go unseen.
const QString kCompany = QStringLiteral("01");
const QString kWorkerSwitch = QStringLiteral("--invoice-worker");
// The worker and the whole-invoice test index these lists with fixed bounds, 3 accounts and 4
// stocks. Shorten a list and an index can run past its end; lengthen it and the new entries are
// never drawn.
const QStringList kAccounts{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")};
const QStringList kStocks{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4")};

InvoiceSettings settings()
{
    return test::invoiceSettings();
}

// Dates the context with the current day, as newInvoice dates its header. The test of two users
// passes its own user names, u0 and u1.
InvoiceContext context(const QString& user = QStringLiteral("ali"))
{
    return {kCompany, user, QDate::currentDate()};
}

// Adds the cards that invoices refer to; it must run before the first save. Accounts start with no
// balance. Each stock opens with 1000000 pieces, far above what the runs sell: one worker invoice
// takes at most 4 lines of 9, 36 pieces.
void addCards(Database& db, const QStringList& accounts, const QStringList& stocks)
{
    for (const QString& code : accounts) {
        QVariantHash columns = test::noBalance();
        columns.insert(QStringLiteral("hesapparabirimi"), QStringLiteral("TL"));
        test::addAccount(db, {code, QStringLiteral("Cari ") + code, kCompany, columns});
    }
    for (const QString& code : stocks) {
        QVariantHash columns = test::openingStock(1000000);
        columns.insert(QStringLiteral("kdv"), 18.0);
        columns.insert(QStringLiteral("satisfiyati1"), 10.0);
        test::addStock(db, {code, {}, kCompany, columns});
    }
}

/// A new invoice for `account` as the window holds it: the proposed number
/// left in place, so its save takes the next free one.
InvoiceDocument newInvoice(const QString& account, const QString& payment, const QList<std::pair<QString, int>>& lines,
                           const InvoiceSettings& params)
{
    InvoiceDocument d;
    InvoiceHeader& h = d.header;
    h.SIRKETKODU = kCompany;
    h.FATURANO = QStringLiteral("?");
    h.FATURATARIHI = QDateTime(QDate::currentDate(), QTime(0, 0));
    h.FATURATURU = kind::kSatis;
    h.FATURADURUMU = status::kYeni;
    h.ACIKKAPALI = payment;
    h.CARIKOD = account;
    h.CARIUNVAN = QStringLiteral("Cari ") + account;
    h.DOVIZPARABIRIMI = QStringLiteral("TL");
    h.USDKURU = 1;
    h.EUROKURU = 1;
    h.EVRAKCINSI = kDocumentKind;
    h.IRSALIYEOLUSTUR = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    for (const auto& [code, quantity] : lines) {
        InvoiceLine l;
        l.STOKKODU = code;
        l.STOKADI = QStringLiteral("Malzeme ") + code;
        l.MIKTAR = quantity;
        l.TUTAR = 12.35;
        l.KDVORANI = 18;
        l.PARABIRIMI = QStringLiteral("TL");
        l.DOVIZKURU = 1;
        l.ALISDOVIZKURU = 1;
        l.BIRIMCARPANI = 1;
        // Each line is calculated before it joins the document, because toplama1 below draws the
        // header's totals from the finished lines. Swap the two and the header would sum amounts
        // not yet worked out.
        topla(l, params.arithmetic, QDate::currentDate());
        d.lines << l;
    }
    toplama1(h, d.lines);
    d.autoNumber = true;
    return d;
}

// Full rights, so that no save in these tests is turned down for want of a right.
SaveRequest fullRequest()
{
    SaveRequest r;
    r.checks.rights = shell::Rights::full();
    return r;
}

// Keys of the company's invoices in one state, read in the default transaction, which the caller
// must have started. The list is empty when there are none.
QList<qint64> storedKeys(Database& db, const QString& state)
{
    QList<qint64> keys;
    Query q(db, db.defaultTransaction());
    q.prepare(QStringLiteral("select kayitno from fatura where sirketkodu = :s and faturadurumu = :d"));
    q.bind(QStringLiteral("s"), kCompany);
    q.bind(QStringLiteral("d"), state);
    q.execute();
    while (q.next()) keys << q.value(0).toLongLong();
    return keys;
}

/// The child process: saves, changes, cancels and deletes invoices until it is killed.
int runWorker(const QString& path, quint32 seed)
{
    Database db;
    db.attach(path, TestDatabase::params());
    db.defaultTransaction().start();
    Transaction& tr = db.defaultTransaction();
    QRandomGenerator random(seed);
    const InvoiceSettings params = settings();
    const InvoiceContext ctx = context();
    // Needs a list with at least one key, which the posted.isEmpty() test below ensures.
    const auto pick = [&](const QList<qint64>& keys) { return keys.at(random.bounded(int(keys.size()))); };
    for (int done = 0;; ++done) {
        if (done == 1) {
            // The first operation reads the metadata of every table; the
            // parent's clock starts once the worker is up to speed.
            std::fputs("ready\n", stdout);
            // Standard output is a pipe here and therefore buffered. Without the flush the word
            // would stay in the worker and the parent would give up after its 60 seconds.
            std::fflush(stdout);
        }
        // Shares out the work once invoices exist: 0 to 44 saves a new one, 45 to 74 changes, 75
        // to 89 cancels and 90 to 99 deletes. A draw of 80 with nothing posted falls back to a
        // save.
        const int op = random.bounded(100);
        // Read anew each round, since earlier rounds may have cancelled or deleted invoices whose
        // keys an older list would still hold.
        const QList<qint64> posted = storedKeys(db, status::kEski);
        // Every run starts with a save, so each kill falls after real work.
        if (done == 0 || op < 45 || posted.isEmpty()) {
            QList<std::pair<QString, int>> lines;
            const int count = 1 + random.bounded(4);
            // The same stock can be drawn more than once, so an invoice may carry several lines of
            // one stock. That is why the checks compare row counts as well as summed quantities.
            for (int i = 0; i < count; ++i) lines << std::pair{kStocks.at(random.bounded(4)), 1 + random.bounded(9)};
            const QString payment = random.bounded(2) ? payment::kKapali : payment::kAcik;
            InvoiceDocument d = newInvoice(kAccounts.at(random.bounded(3)), payment, lines, params);
            InvoiceSave(db, tr, ctx, params).save(d, fullRequest());
        } else if (op < 75) {
            // The change command, an edited line, the change's save.
            const qint64 key = pick(posted);
            InvoiceLifecycle lifecycle(db, tr, ctx, params);
            if (!lifecycle.degistir(key, {shell::Rights::full(), false}).done()) continue;
            // Loaded after the change command, so the edit starts from the invoice as that command
            // left it.
            std::optional<InvoiceDocument> d = InvoiceRepository(db, tr).document(kCompany, key);
            if (!d || d->lines.isEmpty()) continue;
            d->lines[random.bounded(int(d->lines.size()))].MIKTAR = 1 + random.bounded(9);
            // About one change in three draws an account again, possibly the same one. When it
            // differs, the ledger entries have to move with it, which the ledger check tests by
            // allowing no row under any other account.
            if (random.bounded(3) == 0) d->header.CARIKOD = kAccounts.at(random.bounded(3));
            InvoiceSave(db, tr, ctx, params).save(*d, fullRequest());
        } else if (op < 90) {
            InvoiceLifecycle(db, tr, ctx, params).faturaiptali(pick(posted), shell::Rights::full());
        } else {
            InvoiceLifecycle(db, tr, ctx, params).sil(pick(posted), shell::Rights::full());
        }
    }
}

/// Everything that is not as it must be after a kill, one line each.
QStringList brokenInvoices(Database& db)
{
    QStringList broken;
    Transaction& tr = db.defaultTransaction();
    // Binds only :s, so each statement passed to it has to name the company through that parameter
    // and take no other.
    const auto rows = [&](const QString& sql) { return test::rowTexts(db, tr, sql, {{"s", kCompany}}); };
    // A posted invoice: lines, totals, stock, ledger and cash agree with its
    // header and with one another.
    const QString posted = QStringLiteral(
        "select 'invoice ' || f.faturano || ': %1' from fatura f where f.sirketkodu = "
        ":s and f.faturadurumu = 'ESKİ FATURA' and not (%2)");
    const QString key = QStringLiteral("f.kayitno");
    // stokhareketkodu holds the invoice's key as text, so the key is cast before comparing. The
    // search for orphaned rows further down casts the other way, from text to number.
    const QString stockKey = QStringLiteral("cast(f.kayitno as varchar(20))");
    // In these conditions %1 stands for the numeric key and %2 for its text form. Amounts are
    // compared within half a kuruş or a little more, not for equality, so that floating-point
    // remainders do not count as faults.
    const QList<std::pair<QString, QString>> whole{
        {QStringLiteral("no lines"),
         QStringLiteral("(select count(*) from faturahareketi h where h.faturakayitno = %1) > 0").arg(key)},
        {QStringLiteral("stock rows differ from its lines"),
         QStringLiteral("(select count(*) from stokhareketi m where m.stokhareketkodu = %2 and m.islemcinsi = "
                        "'FATURA') = (select count(*) from faturahareketi h where h.faturakayitno = %1) and "
                        "(select sum(m.cikismiktar) from stokhareketi m where m.stokhareketkodu = %2 and "
                        "m.islemcinsi = 'FATURA') = (select sum(h.miktar) from faturahareketi h where "
                        "h.faturakayitno = %1)")
             .arg(key, stockKey)},
        {QStringLiteral("header differs from its lines"),
         QStringLiteral("abs((select sum(h.buruttutar) from faturahareketi h where h.faturakayitno = %1) - "
                        "f.nettutar) < 0.005")
             .arg(key)},
        // One totals row per line currency, each the sum of its lines to the kuruş.
        {QStringLiteral("totals differ from its lines"),
         QStringLiteral("(select count(*) from ttutarlari t where t.evrakkayitno = %1 and t.evrakcinsi = 'FTR') = "
                        "(select count(distinct h.parabirimi) from faturahareketi h where h.faturakayitno = %1) and "
                        "abs((select sum(t.ttutar) from ttutarlari t where t.evrakkayitno = %1 and t.evrakcinsi = "
                        "'FTR') - (select sum(h.toplamtutar) from faturahareketi h where h.faturakayitno = %1)) < "
                        "0.005")
             .arg(key)},
        // The grand total takes one rate's VAT on the goods' total, the lines
        // each their own VAT to the kuruş: the two part by at most half a
        // kuruş a line and the grand total's own rounding.
        {QStringLiteral("totals differ from its grand total"),
         QStringLiteral("abs((select sum(t.ttutar) from ttutarlari t where t.evrakkayitno = %1 and t.evrakcinsi = "
                        "'FTR') - f.geneltoplam) < 0.005 * (select count(*) from faturahareketi h where "
                        "h.faturakayitno = %1) + 0.0051")
             .arg(key)},
        {QStringLiteral("ledger differs from its grand total"),
         QStringLiteral("abs((select sum(c.borc) from cari_hareket c where c.evrakkayitno = %1 and c.evrakcinsi = "
                        "'FTR' and c.carikod = f.carikod) - f.geneltoplam) < 0.011 and not exists (select 1 from "
                        "cari_hareket c where c.evrakkayitno = %1 and c.carikod <> f.carikod)")
             .arg(key)},
        {QStringLiteral("cash rows differ from its payment"),
         QStringLiteral("(select count(*) from kasa k where k.evrakkayitno = %1 and k.evrakturu = 'FTR') = "
                        "iif(f.acikkapali = 'Kapalı', 1, 0)")
             .arg(key)},
    };
    // Both texts go in with one call to arg, which fills the two places in a single pass. Chained
    // calls would also search the text already inserted for place markers.
    for (const auto& [fault, condition] : whole) broken << rows(posted.arg(fault, condition));
    // A cancelled invoice keeps lines and totals and nothing posted.
    broken << rows(QStringLiteral(
        "select 'cancelled invoice ' || f.faturano || ' still posted' from fatura f where f.sirketkodu = :s and "
        "f.faturadurumu = 'İPTAL' and ((select count(*) from stokhareketi m where m.stokhareketkodu = "
        "cast(f.kayitno as varchar(20))) + (select count(*) from cari_hareket c where c.evrakkayitno = f.kayitno) + "
        "(select count(*) from kasa k where k.evrakkayitno = f.kayitno) > 0)"));
    // The worker stores no invoice half-way: no new header is left behind.
    broken << rows(
        QStringLiteral("select 'unsaved invoice ' || kayitno from fatura where sirketkodu = :s and "
                       "faturadurumu not in ('ESKİ FATURA', 'İPTAL')"));
    // Nothing remains of an invoice that is gone.
    for (const auto& [table, link] :
         {std::pair{QStringLiteral("faturahareketi"), QStringLiteral("faturakayitno")},
          std::pair{QStringLiteral("ttutarlari"), QStringLiteral("evrakkayitno")},
          std::pair{QStringLiteral("cari_hareket"), QStringLiteral("evrakkayitno")},
          std::pair{QStringLiteral("kasa"), QStringLiteral("evrakkayitno")},
          std::pair{QStringLiteral("stokhareketi"), QStringLiteral("cast(stokhareketkodu as double precision)")}})
        broken << rows(QStringLiteral("select '%1 row of a missing invoice: ' || %2 from %1 x where x.sirketkodu = :s "
                                      "and not exists (select 1 from fatura f where f.kayitno = %2)")
                           .arg(table, link));
    // No state is filtered out, so a cancelled invoice keeps its claim on its number: giving that
    // number to a new one is reported too.
    broken << rows(
        QStringLiteral("select 'number ' || faturano || ' given ' || count(*) || ' times' from fatura "
                       "where sirketkodu = :s group by faturano having count(*) > 1"));
    for (const QString& account : kAccounts) {
        const QString mismatch = test::cacheMismatch(db, kCompany, account);
        if (!mismatch.isEmpty()) broken << mismatch;
    }
    // The remaining quantity must equal the opening one plus what came in less what went out. With
    // 1000000 at opening and one sale of 2, the card must hold 999998: 999998 - 1000000 - (0 - 2)
    // = 0. The outer coalesce covers a stock without movements, whose sum is null; the inner ones
    // keep a movement with only one side filled from dropping out of the sum.
    broken << rows(QStringLiteral(
        "select 'stock ' || k.stokno || ' holds ' || k.kalanstokmiktari from stok k where k.sirketkodu = :s and "
        "abs(k.kalanstokmiktari - k.stokacilismiktari - coalesce((select sum(coalesce(girismiktar, 0) - "
        "coalesce(cikismiktar, 0)) from stokhareketi h where h.stokno = k.stokno and h.sirketkodu = "
        "k.sirketkodu), 0)) > 0.0001"));
    return broken;
}

}  // namespace

// The first test shows that brokenInvoices accepts a sound invoice and notices damage; the kill
// test rests on that, since it takes an empty list as proof. Q_OBJECT in a .cpp file is why the
// .moc file is included at the very end.
class TestInvoiceSafety : public QObject {
    Q_OBJECT
private slots:
    void wholenessChecks_passAWholeInvoiceAndCatchABrokenOne_data();
    void wholenessChecks_passAWholeInvoiceAndCatchABrokenOne();
    void killedWhileSavingChangingAndCancelling_leavesEveryInvoiceWholeOrAbsent();
    void twoUsersSavingAtOnce_neverShareANumber();
};

// Each row gives a statement that damages the saved invoice and the fault expected for it. Both
// are empty for the invoice that is left alone and must pass.
void TestInvoiceSafety::wholenessChecks_passAWholeInvoiceAndCatchABrokenOne_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("fault");
    // Four lines of 2 × 12,35 at 18%: each line's VAT 4,446 is kept as 4,45,
    // the header's VAT on their 98,80 is 17,78; the lines total 116,60 and
    // the invoice 116,58. A whole invoice whatever its lines' roundings.
    QTest::newRow("whole, its lines' VAT roundings adding up") << QString() << QString();
    // The totals row becomes 116,61 against lines of 116,60, a gap of 0.01 where less than 0.005
    // is allowed.
    QTest::newRow("a totals row a kuruş off its lines")
        << QStringLiteral("update ttutarlari set ttutar = ttutar + 0.01 where evrakcinsi = 'FTR'")
        << QStringLiteral("totals differ from its lines");
    // Caught by the row count, 0 against 1 currency. The sum over no rows is null, and a
    // comparison with null alone would report nothing.
    QTest::newRow("no totals row") << QStringLiteral("delete from ttutarlari where evrakcinsi = 'FTR'")
                                   << QStringLiteral("totals differ from its lines");
    QTest::newRow("a header off its lines") << QStringLiteral("update fatura set nettutar = nettutar + 0.01")
                                            << QStringLiteral("header differs from its lines");
    // The grand total becomes 116,63 against totals of 116,60. The gap of 0.03 exceeds the limit
    // for four lines, 4 × 0.005 + 0.0051 = 0.0251, while the undamaged gap of 0.02 stays within
    // it.
    QTest::newRow("a grand total off its totals")
        << QStringLiteral("update fatura set geneltoplam = geneltoplam + 0.05")
        << QStringLiteral("totals differ from its grand total");
}

void TestInvoiceSafety::wholenessChecks_passAWholeInvoiceAndCatchABrokenOne()
{
    QFETCH(QString, damage);
    QFETCH(QString, fault);
    TestDatabase t;
    Database& db = t.db();
    addCards(db, kAccounts, kStocks);
    Transaction& tr = db.defaultTransaction();
    tr.ensureActive();
    const InvoiceSettings params = settings();
    const QList<std::pair<QString, int>> lines{
        {kStocks.at(0), 2}, {kStocks.at(1), 2}, {kStocks.at(2), 2}, {kStocks.at(3), 2}};
    InvoiceDocument d = newInvoice(kAccounts.at(0), payment::kAcik, lines, params);
    const SaveOutcome out = InvoiceSave(db, tr, context(), params).save(d, fullRequest());
    QVERIFY2(out.saved(), qPrintable(out.problems.join('\n')));
    // The damage rows are measured from this amount. If it changed, the 0.05 added to the grand
    // total might no longer cross the limit.
    QCOMPARE(d.header.GENELTOPLAM, 116.58);
    if (!damage.isEmpty()) {
        Query::exec(db, tr, damage);
        tr.commitWrites();
    }
    const QStringList broken = brokenInvoices(db);
    if (fault.isEmpty()) {
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
    } else {
        // Counts only the lines that name the expected fault, because one damage can break several
        // rules: a grand total raised by 0.05 also parts from the ledger, where less than 0.011 is
        // allowed.
        QVERIFY2(broken.filter(fault).size() == 1, qPrintable(broken.join('\n')));
    }
}

// Starts a worker on one database file, kills it at a random moment, opens the file and runs all
// checks, 24 times over. The file is never reset, so each worker carries on from what the last
// kill left behind.
void TestInvoiceSafety::killedWhileSavingChangingAndCancelling_leavesEveryInvoiceWholeOrAbsent()
{
    TestDatabase t;
    addCards(t.db(), kAccounts, kStocks);
    const QString path = t.path();
    // Parent and worker take turns with the file: the parent is attached only while no worker
    // runs.
    t.db().detach();

    constexpr int kKills = 24;
    // The fixed seed repeats the same worker seeds and waiting times in each run. Where a kill
    // lands still depends on the speed of the machine.
    QRandomGenerator random(20260314);
    // Each worker finishes its first operation, a save, before it reports ready, so 24 kills must
    // leave the generator at 24 or more.
    int invoicesBegun = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        QProcess worker;
        // The worker's error messages appear in the test's own output, while its standard output
        // stays readable here for the ready signal.
        worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The test program runs the test its first argument names.
        worker.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("tst_invoicesafety"), kWorkerSwitch, path, QString::number(random.generate())});
        QVERIFY2(worker.waitForStarted(), qPrintable(worker.errorString()));
        QVERIFY2(worker.waitForReadyRead(60000), "the worker did not get to work");
        // Then at any moment of its work.
        QTest::qWait(random.bounded(600));
        // A worker that had already ended would make the kill meaningless and let the round pass
        // without testing anything. The wait above processes events, so the state is up to date.
        QVERIFY2(worker.state() == QProcess::Running, "the worker stopped by itself");
        // Kill, unlike terminate, leaves the worker no chance to roll back or detach. The wait
        // that follows makes sure the process is gone before the file is opened again.
        worker.kill();
        QVERIFY(worker.waitForFinished(10000));

        Database db;
        db.attach(path, TestDatabase::params());
        db.defaultTransaction().start();
        const QStringList broken = brokenInvoices(db);
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("after kill %1:\n%2").arg(kill).arg(broken.join('\n'))));
        // Headers ever begun, kept or not: the generator is outside every transaction.
        invoicesBegun = int(db.genId(db.defaultTransaction(), QStringLiteral("AUTOINCFATURA"), 0));
        db.detach();
    }
    // The kills fell among real work.
    QVERIFY2(invoicesBegun >= kKills, qPrintable(QString::number(invoicesBegun)));
}

// Two threads save 200 invoices each through the server, each over its own connection. Afterwards
// the numbers must form a single series with no repeats.
void TestInvoiceSafety::twoUsersSavingAtOnce_neverShareANumber()
{
    const QString prefix = test::serverPrefix();
    QVERIFY2(!prefix.isEmpty(), "NORELSA_TEST_SERVER is not set: the test command starts the Firebird server");
    TestDatabase t;
    // Each user sells to his own customer from his own stock: only the numbers are shared.
    addCards(t.db(), {QStringLiteral("A1"), QStringLiteral("A2")}, {QStringLiteral("T1"), QStringLiteral("T2")});
    t.db().detach();

    constexpr int kEach = 200;
    // Shared by both threads, hence atomic. Each thread writes only its own element of
    // firstFailure, and the main thread reads them after both joins, so these need no lock.
    std::atomic<int> failures{0};
    QStringList firstFailure[2];
    // Counts failures instead of using QVERIFY, which on failure would return from this lambda
    // only and not from the test.
    const auto user = [&](int n) {
        Database db;
        db.attach(prefix + t.path(), TestDatabase::params());
        db.defaultTransaction().start();
        const InvoiceSettings params = settings();
        const QString account = n == 0 ? QStringLiteral("A1") : QStringLiteral("A2");
        const QString stock = n == 0 ? QStringLiteral("T1") : QStringLiteral("T2");
        for (int i = 0; i < kEach; ++i) {
            InvoiceDocument d = newInvoice(account, payment::kAcik, {{stock, 1}}, params);
            const SaveOutcome out =
                InvoiceSave(db, db.defaultTransaction(), context(QStringLiteral("u%1").arg(n)), params)
                    .save(d, fullRequest());
            if (!out.saved()) {
                // The old value is 0 for just one increment, so a single message is kept even when
                // both threads fail.
                if (failures++ == 0) firstFailure[n] << out.message();
            }
        }
        db.detach();
    };
    std::thread first(user, 0), second(user, 1);
    first.join();
    second.join();
    QVERIFY2(failures == 0, qPrintable((firstFailure[0] + firstFailure[1]).join('\n')));

    Database db;
    db.attach(t.path(), TestDatabase::params());
    Transaction& tr = db.defaultTransaction();
    tr.start();
    // With every save successful, 400 rows show that none was lost. The distinct count then rules
    // out a repeat: one number given twice would make it 399.
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(*) from fatura")).toInt(), 2 * kEach);
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(distinct faturano) from fatura")).toInt(), 2 * kEach);
    // One series without gaps: 1 to 400.
    QCOMPARE(Query::scalar(db, tr, QStringLiteral("select max(cast(faturano as integer)) from fatura")).toInt(),
             2 * kEach);
}

// Serves as test and as worker. The parent passes the test's name, the switch, the path and the
// seed; the name has been used up by the time this runs, which leaves the program, the switch, the
// path and the seed, so argc is 4. The worker branch comes first, so a worker never reaches the
// tests and cannot start workers of its own.
int runTests(int argc, char* argv[])
{
    if (argc == 4 && QString::fromLocal8Bit(argv[1]) == kWorkerSwitch)
        return runWorker(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toUInt());
    QCoreApplication app(argc, argv);
    TestInvoiceSafety test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tst_invoicesafety

// The name given here has to match the first argument that the kill test passes to its worker, or
// the worker would not arrive at runTests.
NORELSA_TEST_ENTRY(tst_invoicesafety, runTests)

#include "tst_invoicesafety.moc"
