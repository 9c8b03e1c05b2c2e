// Writers on a Firebird server with and without the kept totals' triggers:
// four users saving documents at once (failed saves, time a ledger row), and
// one user writing ledger rows in one transaction (the bare cost of a row).
//
//     bench_writers <server>:<database> [--writers 4] [--saves 200] [--rows 10] [--single 20000]
//
// The server's SYSDBA password comes from NORELSA_TEST_PASSWORD. Every row
// written is deleted again, with the triggers as they were when it was
// written, so the kept totals stay equal to the rows.

#include "database.h"
#include "dberror.h"
#include "kepttotals.h"
#include "ledgerposting.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace nor;

namespace {

// The document kind of every row written here, and the first document key:
// no generated document of that kind comes near it.
const QString kKind = QStringLiteral("HKDS");
constexpr qint64 kFirstKey = 1'000'000;
const QString kCompany = QStringLiteral("01");

ConnectParams params()
{
    ConnectParams p;
    p.password = qEnvironmentVariable("NORELSA_TEST_PASSWORD", QStringLiteral("plintoval"));
    return p;
}

void setTriggers(const QString& database, bool active)
{
    Database db;
    db.attach(database, params());
    Transaction& tr = db.defaultTransaction();
    tr.ensureActive();
    for (const QString& trigger : data::KeptTotals::triggers())
        db.executeImmediate(tr, QStringLiteral("alter trigger %1 %2")
                                    .arg(trigger, active ? QStringLiteral("active") : QStringLiteral("inactive")));
    tr.commit();
    db.detach();
}

void removeRows(const QString& database)
{
    Database db;
    db.attach(database, params());
    Transaction& tr = db.defaultTransaction();
    tr.ensureActive();
    Query::exec(db, tr, QStringLiteral("delete from CARI_HAREKET where EVRAKCINSI = :k and EVRAKKAYITNO >= :n"),
                {{QStringLiteral("k"), kKind}, {QStringLiteral("n"), static_cast<double>(kFirstKey)}});
    tr.commit();
    db.detach();
}

QStringList accountsOf(const QString& database, int n)
{
    Database db;
    db.attach(database, params());
    Transaction& tr = db.defaultTransaction();
    tr.ensureActive();
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select first %1 CARIKOD, FIRMA_ADI from FIRMALAR where SIRKETKODU = :s order by FIRMA_KODU")
            .arg(n));
    q.bind(QStringLiteral("s"), kCompany);
    q.execute();
    QStringList out;
    while (q.next()) out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
    q.close();
    tr.commit();
    db.detach();
    return out;
}

accounts::PostingRow row(const QString& account, int i)
{
    accounts::PostingRow r;
    r.carikod = account.section(QLatin1Char('|'), 0, 0);
    r.cariunvan = account.section(QLatin1Char('|'), 1);
    r.evrakno = QStringLiteral("W-%1").arg(i);
    r.islemtarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
    r.islemturu = QStringLiteral("C.Hareket");
    r.borc = 10.0 + i % 7;
    r.parabirimi = QStringLiteral("TL");
    return r;
}

struct Result {
    int failed = 0;
    qint64 rows = 0;
    double ms = 0;
};

// Each user saves documents of `rows` ledger rows on accounts all users share.
Result users(const QString& database, int writers, int saves, int rows, const QStringList& accounts)
{
    std::atomic<int> failed{0};
    std::atomic<qint64> written{0};
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            Database db;
            db.attach(database, params());
            Transaction& tr = db.defaultTransaction();
            accounts::LedgerPosting posting(db, tr,
                                            accounts::PostingContext{QStringLiteral("BENCH"), QDate::currentDate()});
            for (int s = 0; s < saves; ++s) {
                QList<accounts::PostingRow> document;
                for (int r = 0; r < rows; ++r) document << row(accounts.at((w + s + r) % accounts.size()), r);
                try {
                    UnitOfWork unit(tr);
                    posting.replaceDocument({kCompany, kKind, kFirstKey * (w + 1) + s, {}}, document);
                    unit.commit();
                    written += rows;
                } catch (const DbError&) {
                    ++failed;
                }
            }
            db.detach();
        });
    for (std::thread& t : threads) t.join();
    return {failed.load(), written.load(), static_cast<double>(clock.nsecsElapsed()) / 1e6};
}

// One user's ledger rows in one transaction: the rows alone, no commit between them.
Result single(const QString& database, int rows, const QStringList& accounts)
{
    Database db;
    db.attach(database, params());
    Transaction& tr = db.defaultTransaction();
    accounts::LedgerPosting posting(db, tr, accounts::PostingContext{QStringLiteral("BENCH"), QDate::currentDate()});
    QElapsedTimer clock;
    clock.start();
    UnitOfWork unit(tr);
    for (int i = 0; i < rows; ++i)
        posting.insertRow({kCompany, kKind, kFirstKey * 9 + i, {}}, row(accounts.at(i % accounts.size()), i));
    unit.commit();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    db.detach();
    return {0, rows, ms};
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr,
                     "usage: bench_writers <server>:<database> [--writers N] [--saves N] [--rows N] [--single N]\n");
        return 2;
    }
    const QString database = args.takeFirst();
    int writers = 4, saves = 200, rows = 10, singleRows = 20000;
    for (int i = 0; i + 1 < args.size(); i += 2) {
        const int v = args.at(i + 1).toInt();
        if (args.at(i) == QLatin1String("--writers")) writers = v;
        if (args.at(i) == QLatin1String("--saves")) saves = v;
        if (args.at(i) == QLatin1String("--rows")) rows = v;
        if (args.at(i) == QLatin1String("--single")) singleRows = v;
    }
    try {
        // A few accounts every user posts to: a total kept in place would make them meet.
        const QStringList accounts = accountsOf(database, 4);
        if (accounts.isEmpty()) throw DbError(QStringLiteral("no account card in company 01"));
        removeRows(database);
        std::printf(
            "mode            users  saves  failed  ledger rows  wall ms  ms a row  single: rows  ms  us a row\n");
        for (const bool triggers : {false, true, false, true}) {
            setTriggers(database, triggers);
            const Result u = users(database, writers, saves, rows, accounts);
            const Result s = single(database, singleRows, accounts);
            removeRows(database);
            std::printf("%-15s %5d  %5d  %6d  %11lld  %7.0f  %8.3f  %12lld  %6.0f  %8.1f\n",
                        triggers ? "with triggers" : "without", writers, writers * saves, u.failed,
                        static_cast<long long>(u.rows), u.ms, u.ms / static_cast<double>(u.rows),
                        static_cast<long long>(s.rows), s.ms, s.ms * 1000.0 / static_cast<double>(s.rows));
            std::fflush(stdout);
        }
        setTriggers(database, true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        setTriggers(database, true);
        return 1;
    }
    return 0;
}
