// Measures the program's operations on a generated benchmark database:
// each one several times after a warm-up, the median of ours beside the
// median of the bare client API in the same run, their ratio and the peak
// memory; first it checks the program's invariants on a sample.
//
//   bench_run <database> [--runs N] [--long seconds] [--only op1,op2] [--program path] [--layouts folder]
//
// An operation whose warm-up takes longer than --long seconds (default 60)
// is timed once only; the table says so.

#include "benchchecks.h"
#include "benchlandmarks.h"
#include "benchmeasure.h"
#include "benchtable.h"
#include "cashoperations.h"
#include "database.h"
#include "dberror.h"
#include "invoiceoperations.h"
#include "ledgeroperations.h"
#include "noteoperations.h"
#include "readoperations.h"
#include "schema.h"
#include "schemarunner.h"
#include "transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <vector>

using namespace nor;
using namespace nor::bench;

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: bench_run <database> [--runs N] [--long seconds] [--only op1,op2] [--program path] "
                 "[--layouts folder]\n");
    return 2;
}

void call(const std::function<void()>& f)
{
    if (f) f();
}

BenchResult measure(const BenchOperation& op, int runs, double longMs)
{
    BenchResult result;
    result.operation = op;
    // The warm-up fills the caches and prepares what a first run makes once.
    call(op.beforeBare);
    const double warmBare = BenchMeasure::once(op.bare);
    call(op.afterBare);
    call(op.beforeOurs);
    const double warmOurs = BenchMeasure::once(op.ours);
    call(op.afterOurs);
    // An operation whose warm-up alone takes longer than the limit is timed once more only.
    if (warmBare + warmOurs > longMs) runs = 1;
    result.runs = runs;
    BenchMeasure::resetPeak();
    std::vector<double> ours, bare;
    for (int r = 0; r < runs; ++r) {
        call(op.beforeBare);
        bare.push_back(BenchMeasure::once(op.bare));
        call(op.afterBare);
        call(op.beforeOurs);
        ours.push_back(BenchMeasure::once(op.ours));
        call(op.afterOurs);
    }
    result.oursMs = BenchMeasure::median(ours);
    result.bareMs = BenchMeasure::median(bare);
    result.peakMib = op.childPeak ? op.childPeak() : BenchMeasure::peakMib();
    return result;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    int runs = 5;
    double longSeconds = 60.0;
    QStringList only;
    RunnerFolders folders{QStringLiteral(NORELSA_PROGRAM_PATH), QStringLiteral(NORELSA_LAYOUTS_DIR)};
    QString path;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--runs") && hasValue)
            runs = qMax(1, args[++i].toInt());
        else if (a == QLatin1String("--long") && hasValue)
            longSeconds = args[++i].toDouble();
        else if (a == QLatin1String("--only") && hasValue)
            only = args[++i].split(QLatin1Char(','));
        else if (a == QLatin1String("--program") && hasValue)
            folders.program = args[++i];
        else if (a == QLatin1String("--layouts") && hasValue)
            folders.layouts = args[++i];
        else if (a.startsWith(QLatin1String("--")) || !path.isEmpty())
            return usage();
        else
            path = a;
    }
    if (path.isEmpty() || !QFileInfo::exists(path)) return usage();

    const BenchLandmarks landmarks = BenchLandmarks::load(path);
    int failures = 0;
    try {
        Database db;
        ConnectParams params;
        params.password = QStringLiteral("bench");
        db.attach(landmarks.databasePath, params);
        Transaction& tr = db.defaultTransaction();
        tr.ensureActive();
        // As the program does at every start: its own indexes are in place
        // whatever generator version made the database.
        data::SchemaRunner(db, tr).run(data::Schema::ownStatements());

        BenchChecks checks(db, tr, landmarks);
        for (const QString& line : checks.run()) std::printf("%s\n", qPrintable(line));
        failures += static_cast<int>(checks.problems().size());
        std::fflush(stdout);

        ReadOperations reads(db, tr, landmarks, folders);
        InvoiceOperations invoices(db, tr, landmarks);
        LedgerOperations ledger(db, tr, landmarks);
        NoteOperations notes(db, tr, landmarks);
        CashOperations cash(db, tr, landmarks);
        QList<BenchOperation> operations = reads.operations();
        operations += invoices.operations();
        operations += ledger.operations();
        operations += notes.operations();
        operations += cash.operations();

        BenchTable table(landmarks.size, runs);
        for (const BenchOperation& op : operations) {
            if (!only.isEmpty() && !only.contains(op.name)) continue;
            std::fprintf(stderr, "measuring %s\n", qPrintable(op.name));
            try {
                table.add(measure(op, runs, longSeconds * 1000.0));
            } catch (const std::exception& e) {
                const QString message = dynamic_cast<const DbError*>(&e) ? static_cast<const DbError&>(e).message()
                                                                         : QString::fromLocal8Bit(e.what());
                std::printf("failed: %s: %s\n", qPrintable(op.name), qPrintable(message));
                table.notMeasured(op.name, QStringLiteral("failed: ") + message);
                ++failures;
                if (tr.isActive()) tr.rollbackRetaining();
            }
        }
        // The invoice runs cancelled and deleted what they saved: the
        // invariants hold as before.
        std::printf("after the runs:\n");
        for (const QString& line : checks.run()) std::printf("%s\n", qPrintable(line));
        failures += static_cast<int>(checks.problems().size());
        if (reads.lastBalancesWritten() != 0)
            std::printf("note: the ledger's running balances were not current (%d rows written)\n",
                        reads.lastBalancesWritten());
        table.print();
    } catch (const DbError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.message()));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
