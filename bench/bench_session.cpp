// A program-like session beside another user, measured from outside: the
// session keeps three lists open on its shared transaction (as open windows
// do), folds after its commits as the program does and has the program's
// upkeep beside it, and saves account documents; another connection, a
// program as well, saves one document every tenth save. A third connection reads the engine's
// transaction markers (MON$DATABASE) every --sample saves: the gap between
// the next transaction and the oldest snapshot is how much garbage the
// engine may not collect. An account balance is read through the kept
// totals (the first of --reads readings on a new attachment, and the
// median of the others) before the session, once every delta has been
// folded with the session still open, and after the session: the first
// reading then includes collecting the garbage of the folded deltas. Each
// save is timed with the fold its commit may run: the median, the 99th
// percentile and the longest of each connection's saves are printed.
//
//     bench_session <database> [--saves 10000] [--rows 10] [--sample 500] [--reads 200] [--retaining]
//
// --retaining keeps, besides, a read-write read-committed transaction open
// on the session's connection, made durable with commit retaining after
// every save: how a shared transaction held for the whole run behaves.
// Every row written is deleted again at the end and the deltas folded.
// A server's SYSDBA password comes from NORELSA_TEST_PASSWORD.

#include "accountbalance.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "fbstatus.h"
#include "kepttotals.h"
#include "ledgerposting.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace nor;

namespace {

const QString kKind = QStringLiteral("HKDS");
constexpr qint64 kFirstKey = 1'500'000'000;
const QString kCompany = QStringLiteral("01");

ConnectParams params()
{
    ConnectParams p;
    p.password = qEnvironmentVariable("NORELSA_TEST_PASSWORD", QStringLiteral("plintoval"));
    return p;
}

struct Markers {
    qint64 next = 0, oldestActive = 0, oldestSnapshot = 0;
};

Markers markers(Database& monitor)
{
    Transaction look(monitor);
    Markers m;
    Query q(monitor, look);
    q.prepare(QStringLiteral("select MON$NEXT_TRANSACTION, MON$OLDEST_ACTIVE, MON$OLDEST_SNAPSHOT from MON$DATABASE"));
    q.execute();
    if (q.next()) m = {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
    q.close();
    look.commit();
    return m;
}

QStringList accountsOf(Database& db, int n)
{
    Transaction tr(db);
    Query q(db, tr);
    q.prepare(QStringLiteral("select first %1 CARIKOD, FIRMA_ADI from FIRMALAR where SIRKETKODU = :s order by "
                             "FIRMA_KODU")
                  .arg(n));
    q.bind(QStringLiteral("s"), kCompany);
    q.execute();
    QStringList out;
    while (q.next()) out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
    q.close();
    tr.commit();
    return out;
}

accounts::PostingRow row(const QString& account, int i)
{
    accounts::PostingRow r;
    r.carikod = account.section(QLatin1Char('|'), 0, 0);
    r.cariunvan = account.section(QLatin1Char('|'), 1);
    r.evrakno = QStringLiteral("O-%1").arg(i);
    r.islemtarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
    r.islemturu = QStringLiteral("C.Hareket");
    r.borc = 10.0 + i % 7;
    r.parabirimi = QStringLiteral("TL");
    return r;
}

void save(Database& db, Transaction& tr, qint64 key, int rows, const QStringList& accounts)
{
    QList<accounts::PostingRow> document;
    for (int r = 0; r < rows; ++r) document << row(accounts.at(static_cast<qsizetype>((key + r) % accounts.size())), r);
    UnitOfWork unit(tr);
    accounts::LedgerPosting(db, tr, accounts::PostingContext{QStringLiteral("BENCH"), QDate::currentDate()})
        .replaceDocument({kCompany, kKind, key, {}}, document);
    unit.commit();
}

// The number of folds committed so far (the lock row's count).
qint64 folds(Database& monitor)
{
    Transaction look(monitor);
    const qint64 n = Query::scalar(monitor, look, QStringLiteral("select SAYAC from TOPLAM_DURUM where AD = 'KATLAMA'"))
                         .toLongLong();
    look.commit();
    return n;
}

// "median m ms, 99th percentile p ms, longest x ms" of a connection's save times.
QByteArray spread(std::vector<double> ms)
{
    if (ms.empty()) return "no saves";
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) { return ms.at(std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))); };
    return QStringLiteral("median %1 ms, 99th percentile %2 ms, longest %3 ms")
        .arg(at(0.5), 0, 'f', 2)
        .arg(at(0.99), 0, 'f', 2)
        .arg(ms.back(), 0, 'f', 2)
        .toUtf8();
}

struct Reading {
    double firstMs = 0, medianMs = 0;
};

// A new attachment's readings of one account's balance: the first, then the median of the others.
Reading balanceReadings(const QString& database, const QString& account, int reads)
{
    Database db;
    db.attach(database, params());
    Transaction& tr = db.defaultTransaction();
    accounts::AccountBalance balance(db, tr);
    const accounts::AccountRef ref{kCompany, account.section(QLatin1Char('|'), 0, 0)};
    std::vector<double> ms;
    for (int i = 0; i <= reads; ++i) {
        QElapsedTimer clock;
        clock.start();
        (void)balance.sum(ref, QStringLiteral("TL"));
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    tr.commit();
    db.detach();
    Reading r;
    r.firstMs = ms.front();
    std::vector<double> rest(ms.begin() + 1, ms.end());
    std::sort(rest.begin(), rest.end());
    r.medianMs = rest.empty() ? 0 : rest.at(rest.size() / 2);
    return r;
}

void removeRows(const QString& database)
{
    Database db;
    db.attach(database, params());
    Transaction& tr = db.defaultTransaction();
    {
        UnitOfWork unit(tr);
        Query::exec(db, tr, QStringLiteral("delete from CARI_HAREKET where EVRAKCINSI = :k and EVRAKKAYITNO >= :n"),
                    {{QStringLiteral("k"), kKind}, {QStringLiteral("n"), static_cast<double>(kFirstKey)}});
        unit.commit();
    }
    data::KeptTotals(db).fold();
    db.detach();
}

// Statements of the earlier shared transaction: one read-write read-committed
// transaction kept open for the whole run, made durable with commit retaining.
class RetainedTransaction {
public:
    explicit RetainedTransaction(Database& db) : m_db(db)
    {
        static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_nowait};
        ISC_STATUS_ARRAY status;
        isc_start_transaction(status, &m_handle, 1, m_db.handle(), sizeof tpb, tpb);
        fb::check(status);
    }
    ~RetainedTransaction()
    {
        ISC_STATUS_ARRAY status;
        if (m_handle) isc_commit_transaction(status, &m_handle);
    }
    void commitWrites()
    {
        ISC_STATUS_ARRAY status;
        isc_commit_retaining(status, &m_handle);
        fb::check(status);
    }

private:
    Database& m_db;
    isc_tr_handle m_handle = 0;
};

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr,
                     "usage: bench_session <database> [--saves N] [--rows N] [--sample N] [--reads N] "
                     "[--retaining]\n");
        return 2;
    }
    const QString database = args.takeFirst();
    int saves = 10000, rows = 10, sample = 500, reads = 200;
    bool retaining = false;
    for (int i = 0; i < args.size(); ++i) {
        const int v = i + 1 < args.size() ? args.at(i + 1).toInt() : 0;
        if (args.at(i) == QLatin1String("--saves")) saves = v;
        if (args.at(i) == QLatin1String("--rows")) rows = v;
        if (args.at(i) == QLatin1String("--sample")) sample = std::max(1, v);
        if (args.at(i) == QLatin1String("--reads")) reads = v;
        if (args.at(i) == QLatin1String("--retaining")) retaining = true;
    }
    try {
        removeRows(database);
        QStringList accounts;
        {
            Database db;
            db.attach(database, params());
            accounts = accountsOf(db, 20);
            db.detach();
        }
        if (accounts.isEmpty()) throw DbError(QStringLiteral("no account card in company 01"));
        const Reading fresh = balanceReadings(database, accounts.first(), reads);
        std::printf("balance reading before the session: first %.3f ms, median %.3f ms\n", fresh.firstMs,
                    fresh.medianMs);

        data::BackgroundTotals upkeep;
        upkeep.start(database, params(), 5);
        Database session, other, monitor;
        session.attach(database, params());
        other.attach(database, params());
        monitor.attach(database, params());
        data::KeptTotals::foldAfterWrites(session);
        data::KeptTotals::foldAfterWrites(other);  // the other user's program folds as this one does
        Transaction& tr = session.defaultTransaction();
        std::unique_ptr<RetainedTransaction> held;
        if (retaining) held = std::make_unique<RetainedTransaction>(session);

        // Three lists open, as windows hold them: their first screens read, the rest left to scroll.
        std::vector<std::unique_ptr<Dataset>> lists;
        const QStringList sqls{
            QStringLiteral("select * from FIRMALAR where SIRKETKODU = '01' order by FIRMA_KODU"),
            QStringLiteral("select * from CARI_HAREKET where SIRKETKODU = '01' and CARIKOD = :c order by ISLEMTARIHI"),
            QStringLiteral("select * from STOKHAREKETI where SIRKETKODU = '01' order by KAYIT_NO desc")};
        for (const QString& sql : sqls) {
            lists.push_back(std::make_unique<Dataset>(session, tr));
            lists.back()->setBatchSize(50);
            lists.back()->setSql(sql);
            lists.back()->setParam(QStringLiteral("c"), accounts.first().section(QLatin1Char('|'), 0, 0));
            lists.back()->open();
        }

        const Markers start = markers(monitor);
        const qint64 foldsBefore = folds(monitor);
        std::vector<double> sessionSaves, otherSaves;
        qint64 largestGap = start.next - start.oldestSnapshot, largestActiveGap = start.next - start.oldestActive;
        std::printf("saves  next transaction  oldest active  oldest snapshot  gap  pending deltas\n");
        QElapsedTimer clock;
        clock.start();
        for (int s = 1; s <= saves; ++s) {
            QElapsedTimer one;
            one.start();
            save(session, tr, kFirstKey + s, rows, accounts);
            if (held) held->commitWrites();
            sessionSaves.push_back(static_cast<double>(one.nsecsElapsed()) / 1e6);
            if (s % 10 == 0) {
                one.start();
                save(other, other.defaultTransaction(), kFirstKey + saves + s, rows, accounts);
                otherSaves.push_back(static_cast<double>(one.nsecsElapsed()) / 1e6);
            }
            if (s % 1000 == 0) lists.at(static_cast<size_t>(s / 1000 % 3))->refresh();
            if (s % sample == 0 || s == saves) {
                const Markers m = markers(monitor);
                largestGap = std::max(largestGap, m.next - m.oldestSnapshot);
                largestActiveGap = std::max(largestActiveGap, m.next - m.oldestActive);
                const qint64 pending = data::KeptTotals(monitor).deltasSinceFold();
                std::printf("%5d  %16lld  %13lld  %15lld  %3lld  %14lld\n", s, static_cast<long long>(m.next),
                            static_cast<long long>(m.oldestActive), static_cast<long long>(m.oldestSnapshot),
                            static_cast<long long>(m.next - m.oldestSnapshot), static_cast<long long>(pending));
                std::fflush(stdout);
            }
        }
        const double sessionMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        std::printf(
            "%d saves of %d account rows (%lld deltas) beside %d of the other user in %.0f ms; largest gap "
            "to the oldest snapshot %lld, to the oldest active %lld\n",
            saves, rows, static_cast<long long>(saves + saves / 10) * rows * 2, saves / 10, sessionMs,
            static_cast<long long>(largestGap), static_cast<long long>(largestActiveGap));
        std::printf("the session's saves: %s; the other user's: %s; %lld folds\n", spread(sessionSaves).constData(),
                    spread(otherSaves).constData(), static_cast<long long>(folds(monitor) - foldsBefore));
        // Every delta folded while the session still runs, its lists open:
        // what a reader meets then is the folded deltas' garbage, if the
        // engine may not collect it.
        upkeep.stop();
        data::KeptTotals(session).fold();
        const Reading during = balanceReadings(database, accounts.first(), reads);
        std::printf(
            "balance reading after the deltas were folded, the session open: first %.3f ms, median %.3f ms "
            "(%.2fx the reading before)\n",
            during.firstMs, during.medianMs, fresh.medianMs > 0 ? during.medianMs / fresh.medianMs : 0.0);
        // The session ends as the program does: its lists closed, its connections let go.
        lists.clear();
        held.reset();
        session.detach();
        other.detach();
        monitor.detach();

        const Reading after = balanceReadings(database, accounts.first(), reads);
        std::printf(
            "balance reading after the session: first %.3f ms (collecting what is left), median %.3f ms (%.2fx "
            "the reading before)\n",
            after.firstMs, after.medianMs, fresh.medianMs > 0 ? after.medianMs / fresh.medianMs : 0.0);
        removeRows(database);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
