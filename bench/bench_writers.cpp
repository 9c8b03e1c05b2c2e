// Writers on a Firebird server with and without the kept totals' triggers:
// four users saving documents at once (failed saves, time a ledger row), and
// one user writing ledger rows in one transaction (the bare cost of a row).
// With --ledgers N, instead, the insert cost of a row of each ledger table:
// N rows inserted in one transaction, without and with the triggers, --runs
// times each; besides the time, the server's own counts for the attachment
// (pages fetched and marked, index reads), which a busy machine does not swing.
//
//     bench_writers <server>:<database> [--writers 4] [--saves 200] [--rows 10] [--single 20000]
//     bench_writers <server>:<database> --ledgers 5000 [--runs 5]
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

#include <algorithm>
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

// Every trigger that writes a kept total's delta table: the database's own
// list, so that a database made by an earlier version is measured whole.
QStringList deltaTriggers(Database& db, Transaction& tr)
{
    QStringList deltas;
    for (const data::KeptTotal& t : data::KeptTotals::all()) deltas << QLatin1Char('\'') + t.delta + QLatin1Char('\'');
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select distinct trim(RDB$DEPENDENT_NAME) from RDB$DEPENDENCIES where RDB$DEPENDENT_TYPE = 2 "
                       "and RDB$DEPENDED_ON_NAME in (%1)")
            .arg(deltas.join(QStringLiteral(", "))));
    q.execute();
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

void setTriggers(const QString& database, bool active)
{
    Database db;
    db.attach(database, params());
    Transaction& tr = db.defaultTransaction();
    tr.ensureActive();
    for (const QString& trigger : deltaTriggers(db, tr))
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

// The server's counts for this attachment so far, read in a transaction of
// their own (the monitoring tables are a snapshot per transaction).
struct Counts {
    double fetches = 0, marks = 0, indexReads = 0, inserts = 0;
    Counts operator-(const Counts& o) const
    {
        return {fetches - o.fetches, marks - o.marks, indexReads - o.indexReads, inserts - o.inserts};
    }
};

Counts countsOf(Database& db)
{
    Transaction look(db);
    look.start();
    Query q(db, look);
    q.prepare(QStringLiteral(
        "select io.MON$PAGE_FETCHES, io.MON$PAGE_MARKS, r.MON$RECORD_IDX_READS, r.MON$RECORD_INSERTS from "
        "MON$ATTACHMENTS a join MON$IO_STATS io on io.MON$STAT_ID = a.MON$STAT_ID join MON$RECORD_STATS r on "
        "r.MON$STAT_ID = a.MON$STAT_ID where a.MON$ATTACHMENT_ID = current_connection"));
    q.execute();
    Counts c;
    if (q.next()) c = {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
    q.close();
    look.commit();
    return c;
}

// One kind of ledger row: its insert (values: the row's number i, and the
// document it names, i / 2 on lines that share a document by two), the rows
// to insert first (the documents that voucher lines name) and the removal of
// every row written.
struct LedgerRow {
    const char* name;
    QString insert;
    QString remove;
    QString before = {};  ///< inserted first, not timed (values as `insert`)
};

constexpr qint64 kLedgerKey = 1'900'000'000;

QList<LedgerRow> ledgerRows()
{
    const QString key = QString::number(kLedgerKey);
    const QString cash =
        QStringLiteral(
            "insert into KASA (KAYITNO, SIRKETKODU, EVRAKTURU, EVRAKNO, PARABIRIMI, ISLEMTURU, ISLEMTARIHI, TUTAR) "
            "values (%1 + ?, '01', 'KASA', 'W', 'TL', 'TAHSILAT', cast('TODAY' as date), 10 + ? - ?)")
            .arg(key);
    const QString bank =
        QStringLiteral(
            "insert into BANKA (KAYITNO, SIRKETKODU, EVRAKCINSI, EVRAKNO, PARABIRIMI, ISLEMTURU, ISLEMTARIHI, TUTAR) "
            "values (%1 + ?, '01', 'BANKA', 'W', 'TL', 'HAVALE', cast('TODAY' as date), 10 + ? - ?)")
            .arg(key);
    const QString line = QStringLiteral(
        "insert into GMUHASEBE1 (KAYITNO, SIRKETKODU, HESAPKODU, FISTARIHI, EVRAKTURU, EVRAKKAYITNO, BORC) "
        "values (%1 + ?, '01', '100', cast('TODAY' as date), '%2', %1 + ?, 10 + ?)");
    return {
        {"cash row", cash, QStringLiteral("delete from KASA where SIRKETKODU = '01' and KAYITNO >= %1").arg(key)},
        {"bank row", bank, QStringLiteral("delete from BANKA where SIRKETKODU = '01' and KAYITNO >= %1").arg(key)},
        {"money voucher line", line.arg(key, QStringLiteral("KASA")),
         QStringLiteral("delete from GMUHASEBE1 where SIRKETKODU = '01' and KAYITNO >= %1").arg(key), cash},
        {"other voucher line", line.arg(key, QStringLiteral("FATURA")),
         QStringLiteral("delete from GMUHASEBE1 where SIRKETKODU = '01' and KAYITNO >= %1").arg(key)},
        {"account row",
         QStringLiteral("insert into CARI_HAREKET (KAYITNO, SIRKETKODU, CARIKOD, CARIUNVAN, PARABIRIMI, ISLEMTURU, "
                        "ISLEMTARIHI, EVRAKCINSI, EVRAKKAYITNO, BORC) values (%1 + ?, '01', 'W', 'W', 'TL', "
                        "'C.Hareket', cast('TODAY' as date), 'HKDS', %1 + ?, 10 + ?)")
             .arg(key),
         QStringLiteral("delete from CARI_HAREKET where SIRKETKODU = '01' and KAYITNO >= %1").arg(key)},
        {"stock row",
         QStringLiteral("insert into STOKHAREKETI (KAYIT_NO, SIRKETKODU, STOKNO, ISLEMTURU, GIRISMIKTAR, "
                        "GIRISIBIRIMFIYAT, EVRAKNO) values (%1 + ?, '01', 'W', 'ALIS', 1 + ?, 10 + ?, 'W')")
             .arg(key),
         QStringLiteral("delete from STOKHAREKETI where SIRKETKODU = '01' and KAYIT_NO >= %1").arg(key)},
    };
}

void execRows(Database& db, Transaction& tr, const QString& sql, int rows, bool lines)
{
    Query q(db, tr);
    q.prepare(sql);
    for (int i = 0; i < rows; ++i) {
        q.bind(0, i);
        q.bind(1, lines ? i / 2 : i);
        q.bind(2, i % 7);
        q.execute();
    }
}

// The same rows inserted by one statement on the server (a loop of
// EXECUTE BLOCK): the row's cost without the client's round trip.
void blockRows(Database& db, Transaction& tr, QString sql, int rows, bool lines)
{
    for (const char* name : {":i", ":d", ":m"}) sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1String(name));
    db.executeImmediate(
        tr, QStringLiteral("execute block as declare i integer = 0; declare d integer; declare m integer; begin while "
                           "(i < %1) do begin d = %2; m = mod(i, 7); %3; i = i + 1; end end")
                .arg(QString::number(rows), lines ? QStringLiteral("(i - mod(i, 2)) / 2") : QStringLiteral("i"), sql));
}

struct Cost {
    double us = 0, serverUs = 0;
    Counts counts;
};

Cost ledgerCost(const QString& database, const LedgerRow& kind, int rows)
{
    Database db;
    db.attach(database, params());
    Transaction& tr = db.defaultTransaction();
    tr.ensureActive();
    if (!kind.before.isEmpty()) {
        execRows(db, tr, kind.before, rows / 2, false);
        tr.commitWrites();
    }
    const Counts before = countsOf(db);
    QElapsedTimer clock;
    clock.start();
    execRows(db, tr, kind.insert, rows, !kind.before.isEmpty());
    const double us = static_cast<double>(clock.nsecsElapsed()) / 1e3 / rows;  // the commit left out
    tr.commitWrites();
    const Counts counts = countsOf(db) - before;
    Query::exec(db, tr, kind.remove);
    tr.commitWrites();
    clock.restart();
    blockRows(db, tr, kind.insert, rows, !kind.before.isEmpty());
    const double serverUs = static_cast<double>(clock.nsecsElapsed()) / 1e3 / rows;
    tr.commitWrites();
    Query::exec(db, tr, kind.remove);
    if (!kind.before.isEmpty())
        Query::exec(db, tr,
                    QStringLiteral("delete from KASA where SIRKETKODU = '01' and KAYITNO >= %1").arg(kLedgerKey));
    tr.commit();
    db.detach();
    return {us, serverUs, counts};
}

// Each ledger's insert cost without and with the triggers, the runs
// alternating so that a busy moment of the machine falls on both.
void ledgerCosts(const QString& database, int rows, int runs)
{
    std::printf(
        "ledger row            triggers  runs  us a row (min / median)  on the server (min / median)  "
        "fetches  marks  index reads  inserts  (a row)\n");
    for (const LedgerRow& kind : ledgerRows()) {
        QList<double> times[2], serverTimes[2];
        Counts counts[2];
        for (int run = 0; run < runs; ++run)
            for (const bool triggers : {false, true}) {
                setTriggers(database, triggers);
                const Cost c = ledgerCost(database, kind, rows);
                times[triggers] << c.us;
                serverTimes[triggers] << c.serverUs;
                counts[triggers] = c.counts;
            }
        setTriggers(database, true);
        for (const bool triggers : {false, true}) {
            QList<double>& t = times[triggers];
            QList<double>& st = serverTimes[triggers];
            std::sort(t.begin(), t.end());
            std::sort(st.begin(), st.end());
            const Counts& c = counts[triggers];
            std::printf("%-21s %-8s  %4d  %9.2f / %9.2f  %14.2f / %9.2f    %7.2f  %5.2f  %11.2f  %7.2f\n", kind.name,
                        triggers ? "with" : "without", runs, t.first(), t.at(t.size() / 2), st.first(),
                        st.at(st.size() / 2), c.fetches / rows, c.marks / rows, c.indexReads / rows, c.inserts / rows);
        }
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr,
                     "usage: bench_writers <server>:<database> [--writers N] [--saves N] [--rows N] [--single N]\n"
                     "       bench_writers <server>:<database> --ledgers N [--runs N]\n");
        return 2;
    }
    const QString database = args.takeFirst();
    int writers = 4, saves = 200, rows = 10, singleRows = 20000, ledgers = 0, runs = 5;
    for (int i = 0; i + 1 < args.size(); i += 2) {
        const int v = args.at(i + 1).toInt();
        if (args.at(i) == QLatin1String("--writers")) writers = v;
        if (args.at(i) == QLatin1String("--saves")) saves = v;
        if (args.at(i) == QLatin1String("--rows")) rows = v;
        if (args.at(i) == QLatin1String("--single")) singleRows = v;
        if (args.at(i) == QLatin1String("--ledgers")) ledgers = v;
        if (args.at(i) == QLatin1String("--runs")) runs = v;
    }
    try {
        if (ledgers > 0) {
            ledgerCosts(database, ledgers, runs);
            return 0;
        }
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
