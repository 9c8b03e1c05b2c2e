// Open and fetch of a 100,000-row result: through our dataset layer, and
// through the bare client API (prepare, execute, fetch into raw buffers) in
// the same run. Prints the median of several runs and their ratio.
//
//   bench_dataset [rows] [runs]

#include "database.h"
#include "dataset.h"
#include "query.h"
#include "transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <ibase.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace nor;

namespace {

// Both measured paths run this same text, so they read the same rows. It names eight columns, and
// bare() allocates its descriptor for eight: adding a column here means raising that number in
// both places there.
const char* kSelect = "select KAYITNO, EVRAKNO, TARIH, CARIKOD, ACIKLAMA, BORC, ALACAK, PARABIRIMI from HAREKET";

void fill(Database& db, int rows)
{
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE HAREKET (KAYITNO INTEGER NOT NULL, EVRAKNO VARCHAR(20), TARIH "
                                           "DATE, CARIKOD VARCHAR(10), ACIKLAMA VARCHAR(60), BORC DOUBLE PRECISION, "
                                           "ALACAK DOUBLE PRECISION, PARABIRIMI VARCHAR(5))"));
    // Firebird makes a new table usable only once its creation is committed, so this comes before
    // the insert is prepared.
    tr.commitWrites();
    Query ins(db, tr);
    ins.prepare(QStringLiteral("insert into HAREKET values (:k, :no, :t, :c, :a, :b, :al, 'TL')"));
    const QDateTime base(QDate(2016, 1, 1), QTime(0, 0));
    for (int i = 0; i < rows; ++i) {
        ins.bind(QStringLiteral("k"), i + 1);
        ins.bind(QStringLiteral("no"), QStringLiteral("F-%1").arg(i + 1));
        ins.bind(QStringLiteral("t"), base.addDays(i % 3650));
        // Padded to five digits: i = 42 gives C00042. The codes repeat after 5,000, so 100,000
        // rows put 20 on each code.
        ins.bind(QStringLiteral("c"), QStringLiteral("C%1").arg(i % 5000, 5, 10, QLatin1Char('0')));
        ins.bind(QStringLiteral("a"), QStringLiteral("Satış faturası ÇĞİÖŞÜ %1").arg(i));
        // One row in three carries BORC, the rest ALACAK: i = 3 gives 128.5 and 0, i = 4 gives 0
        // and 102.25.
        ins.bind(QStringLiteral("b"), (i % 3) ? 0.0 : 125.5 + i % 1000);
        ins.bind(QStringLiteral("al"), (i % 3) ? 98.25 + i % 700 : 0.0);
        ins.execute();
    }
    tr.commitWrites();
}

// The least the client API needs: prepare, describe, execute, fetch every row.
qint64 bare(Database& db)
{
    Transaction& tr = db.defaultTransaction();
    ISC_STATUS_ARRAY st;
    isc_stmt_handle stmt = 0;
    isc_dsql_allocate_statement(st, db.handle(), &stmt);
    XSQLDA* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(8)));
    da->version = SQLDA_VERSION1;
    da->sqln = 8;
    // Length 0 means the text ends at its null byte, and the 1 after it is the SQL dialect.
    // Prepare also describes the columns into da, so no separate describe call is needed before
    // sqld is read.
    isc_dsql_prepare(st, tr.handle(), &stmt, 0, kSelect, 1, da);
    std::vector<std::vector<char>> buffers(static_cast<size_t>(da->sqld));
    std::vector<short> inds(static_cast<size_t>(da->sqld));
    for (int i = 0; i < da->sqld; ++i) {
        // The two extra bytes take the length that a VARCHAR value arrives with, which sqllen does
        // not count: a sqllen of 20 gets 22 bytes.
        buffers[static_cast<size_t>(i)].resize(static_cast<size_t>(da->sqlvar[i].sqllen) + 2);
        da->sqlvar[i].sqldata = buffers[static_cast<size_t>(i)].data();
        da->sqlvar[i].sqlind = &inds[static_cast<size_t>(i)];
    }
    isc_dsql_execute(st, tr.handle(), &stmt, 1, nullptr);
    // Each fetch overwrites the same buffers and returns 0 for a row; any other status, the end of
    // the cursor included, stops the count.
    qint64 n = 0;
    while (isc_dsql_fetch(st, &stmt, 1, da) == 0) ++n;
    isc_dsql_free_statement(st, &stmt, DSQL_drop);
    std::free(da);
    return n;
}

// A new Dataset on each call makes every run pay for its own prepare, as bare() does.
qint64 ours(Database& db)
{
    Dataset ds(db, db.defaultTransaction());
    ds.setSql(QString::fromLatin1(kSelect));
    ds.open();
    ds.fetchAll();
    return ds.rowCount();
}

template <typename F>
double median(F f, int runs, qint64 expect)
{
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        if (f() != expect) std::fprintf(stderr, "row count differs\n");
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // With seven runs this is index 3, the fourth fastest; with an even number it is the upper of
    // the two middle times.
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    QTemporaryDir dir;
    Database db;
    ConnectParams p;
    p.password = QStringLiteral("bench");
    db.create(QDir(dir.path()).filePath(QStringLiteral("BENCH.GDB")), p);
    db.defaultTransaction().start();
    fill(db, rows);
    bare(db);  // warm the page cache
    ours(db);
    const double b = median([&] { return bare(db); }, runs, rows);
    const double o = median([&] { return ours(db); }, runs, rows);
    std::printf("%-28s %12s %12s %8s\n", "operation", "ours ms", "bare ms", "ratio");
    std::printf("%-28s %12.1f %12.1f %8.2f\n", "open+fetch all rows", o, b, o / b);
    // A ratio above 1 means the dataset layer is slower: 150 ms against 100 ms prints 1.500.
    std::printf("BENCH op=dataset_fetch rows=%d ours_ms=%.1f bare_ms=%.1f ratio=%.3f\n", rows, o, b, o / b);
    return 0;
}
