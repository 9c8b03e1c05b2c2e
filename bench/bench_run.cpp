// Measures the program's operations on a generated benchmark database:
// each one several times after a warm-up, the median of ours beside the
// median of the bare client API in the same run, their ratio and the peak
// memory; then, with its own attachment closed, the operations that open
// something a user waits for once each in a new process (cold). First and
// last it checks the program's invariants on a sample.
//
//   bench_run <database> [--runs N] [--cold-runs N] [--long seconds] [--only op1,op2] [--page-buffers N]
//             [--program path] [--layouts folder] [--list]
//
// --list prints the operations a run would measure (name, warm and/or cold,
// goals, caption; with --only, those named) and measures nothing.
//
// An operation whose warm-up takes longer than --long seconds (default 60)
// is timed once only; the table says so. The runner starts itself as
// "--child <operation> --side ours|bare" for a cold run.

#include "accountanalysisoperations.h"
#include "adminoperations.h"
#include "benchchecks.h"
#include "benchlandmarks.h"
#include "benchlogin.h"
#include "benchmeasure.h"
#include "benchtable.h"
#include "cashoperations.h"
#include "connectionsettings.h"
#include "database.h"
#include "dberror.h"
#include "documentreportoperations.h"
#include "invoiceoperations.h"
#include "ledgeroperations.h"
#include "localtimezone.h"
#include "loginservice.h"
#include "messagingoperations.h"
#include "moneyreportoperations.h"
#include "noteoperations.h"
#include "orderoperations.h"
#include "paperoperations.h"
#include "query.h"
#include "quicksaleoperations.h"
#include "readoperations.h"
#include "reportoperations.h"
#include "schema.h"
#include "schemarunner.h"
#include "stockwindowoperations.h"
#include "transaction.h"
#include "windowoperations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace nor;
using namespace nor::bench;

namespace {

struct Options {
    QString path;
    int runs = 5;
    int coldRuns = 3;
    double longSeconds = 60.0;
    QStringList only;
    // The page cache the program asks for, unless told otherwise.
    int pageBuffers = shell::ConnectionSettings::kDefaultPageBuffers;
    RunnerFolders folders{QStringLiteral(NORELSA_PROGRAM_PATH), QStringLiteral(NORELSA_LAYOUTS_DIR)};
    QString childOperation, childSide;
    bool list = false;
};

int usage()
{
    std::fprintf(stderr,
                 "usage: bench_run <database> [--runs N] [--cold-runs N] [--long seconds] [--only op1,op2] "
                 "[--page-buffers N] [--program path] [--layouts folder] [--list]\n");
    return 2;
}

void call(const std::function<void()>& f)
{
    if (f) f();
}

QString errorText(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->message();
    return QString::fromLocal8Bit(e.what());
}

// The lines one side left and the other did not, the first few of each.
QString difference(const QString& ours, const QString& bare)
{
    const QStringList o = ours.split(QLatin1Char('\n')), b = bare.split(QLatin1Char('\n'));
    const auto only = [](const QStringList& in, const QStringList& other) {
        QStringList out;
        for (qsizetype i = 0; i < in.size() && out.size() < 20; ++i)
            if (i >= other.size() || in[i] != other[i]) out << QStringLiteral("%1: %2").arg(i + 1).arg(in[i]);
        return out.join(QLatin1Char('\n'));
    };
    return QStringLiteral("%1 lines against %2; ours:\n%3\nbare:\n%4")
        .arg(o.size())
        .arg(b.size())
        .arg(only(o, b), only(b, o));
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
    if (op.oursResult && op.bareResult) {
        const QString o = op.oursResult(), b = op.bareResult();
        if (o != b) result.mismatch = difference(o, b);
    }
    return result;
}

ConnectParams connectParams(const Options& o)
{
    ConnectParams params;
    params.password = QStringLiteral("bench");
    params.pageBuffers = o.pageBuffers;
    return params;
}

// What the benchmark user's row held before the run: put back after it, so the
// password bench_generate printed keeps working for a person who logs in later.
struct StoredLogin {
    qint64 user = 0;
    QVariant hash;
    QVariant clear;
};

// A password of the benchmark user known to this run only, for the login.
QString newPassword(Database& db, Transaction& tr, const BenchLandmarks& landmarks, StoredLogin& before)
{
    QString password;
    for (int i = 0; i < 16; ++i)
        password += QChar(u'a' + static_cast<char16_t>(QRandomGenerator::system()->bounded(26)));
    {
        Query q(db, tr);
        q.prepare(QStringLiteral("select KAYIT_NO, SIFREHASH, SIFRE from ELEMANLAR where KULLANICI_ADI = :ad"));
        q.bind(QStringLiteral("ad"), landmarks.user);
        q.execute();
        if (q.next()) before = {q.value(0).toLongLong(), q.value(1), q.value(2)};
    }
    shell::LoginService(db, tr).setPassword(before.user, password);
    tr.commitRetaining();
    return password;
}

void restorePassword(Database& db, Transaction& tr, const StoredLogin& before)
{
    if (before.user == 0) return;
    Query::exec(
        db, tr, QStringLiteral("update ELEMANLAR set SIFREHASH = :h, SIFRE = :s where KAYIT_NO = :n"),
        {{QStringLiteral("h"), before.hash}, {QStringLiteral("s"), before.clear}, {QStringLiteral("n"), before.user}});
    tr.commitRetaining();
}

// The operations that need no more than the attachment and a login: those a cold run may ask for.
struct ReadProviders {
    ReadOperations reads;
    ReportOperations reports;
    WindowOperations windows;
    StockWindowOperations stockWindows;
    LedgerOperations ledger;
    MoneyReportOperations moneyReports;
    DocumentReportOperations documentReports;

    ReadProviders(Database& db, Transaction& tr, const BenchLandmarks& landmarks, const Options& o,
                  const QString& password)
        : reads(db, tr, landmarks, o.folders),
          reports(db, tr, landmarks, BenchLogin::context(db, tr, landmarks), o.folders.layouts),
          windows(db, tr, landmarks, BenchLogin::context(db, tr, landmarks), password),
          stockWindows(db, tr, landmarks, BenchLogin::context(db, tr, landmarks)),
          ledger(db, tr, landmarks),
          moneyReports(db, tr, landmarks, BenchLogin::context(db, tr, landmarks)),
          documentReports(db, tr, landmarks, BenchLogin::context(db, tr, landmarks))
    {}
    [[nodiscard]] QList<BenchOperation> operations()
    {
        return reads.operations() + windows.operations() + stockWindows.operations() + reports.operations() +
               ledger.operations() + moneyReports.operations() + documentReports.operations();
    }
};

// One side of an operation, once, in this new process: prints its time and the process's peak.
int runChild(const Options& o, const BenchLandmarks& landmarks)
{
    const QString password = QString::fromStdString([] {
        std::string line;
        std::getline(std::cin, line);
        return line;
    }());
    Database db;
    db.attach(landmarks.databasePath, connectParams(o));
    Transaction& tr = db.defaultTransaction();
    tr.ensureActive();
    ReadProviders providers(db, tr, landmarks, o, password);
    for (const BenchOperation& op : providers.operations()) {
        if (op.name != o.childOperation) continue;
        const bool ours = o.childSide == QLatin1String("ours");
        call(ours ? op.beforeOurs : op.beforeBare);
        const double ms = BenchMeasure::once(ours ? op.ours : op.bare);
        call(ours ? op.afterOurs : op.afterBare);
        std::printf("CHILD %.3f %.1f\n", ms, BenchMeasure::peakMib());
        return 0;
    }
    std::fprintf(stderr, "no operation %s\n", qPrintable(o.childOperation));
    return 2;
}

// Cold runs of one side in new processes: the median time and the largest peak.
std::pair<double, double> coldRuns(const Options& o, const QString& operation, const QString& side,
                                   const QString& password)
{
    std::vector<double> times;
    double peak = 0;
    for (int r = 0; r < o.coldRuns; ++r) {
        QProcess p;
        QStringList args{o.path,
                         QStringLiteral("--child"),
                         operation,
                         QStringLiteral("--side"),
                         side,
                         QStringLiteral("--page-buffers"),
                         QString::number(o.pageBuffers),
                         QStringLiteral("--program"),
                         o.folders.program,
                         QStringLiteral("--layouts"),
                         o.folders.layouts};
        p.start(QCoreApplication::applicationFilePath(), args);
        p.write(password.toUtf8() + '\n');
        p.closeWriteChannel();
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            throw DbError(QStringLiteral("cold run of %1 (%2) failed: %3")
                              .arg(operation, side, QString::fromLocal8Bit(p.readAllStandardError().right(2000))));
        const QList<QByteArray> words = p.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        if (words.size() < 3 || words[0] != "CHILD")
            throw DbError(QStringLiteral("cold run of %1: no time").arg(operation));
        times.push_back(words[1].toDouble());
        peak = std::max(peak, words[2].toDouble());
    }
    return {BenchMeasure::median(times), peak};
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    cacheLocalTimeZone();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--runs") && hasValue)
            o.runs = qMax(1, args[++i].toInt());
        else if (a == QLatin1String("--cold-runs") && hasValue)
            o.coldRuns = qMax(1, args[++i].toInt());
        else if (a == QLatin1String("--long") && hasValue)
            o.longSeconds = args[++i].toDouble();
        else if (a == QLatin1String("--only") && hasValue)
            o.only = args[++i].split(QLatin1Char(','));
        else if (a == QLatin1String("--page-buffers") && hasValue)
            o.pageBuffers = args[++i].toInt();
        else if (a == QLatin1String("--program") && hasValue)
            o.folders.program = args[++i];
        else if (a == QLatin1String("--layouts") && hasValue)
            o.folders.layouts = args[++i];
        else if (a == QLatin1String("--child") && hasValue)
            o.childOperation = args[++i];
        else if (a == QLatin1String("--side") && hasValue)
            o.childSide = args[++i];
        else if (a == QLatin1String("--list"))
            o.list = true;
        else if (a.startsWith(QLatin1String("--")) || !o.path.isEmpty())
            return usage();
        else
            o.path = a;
    }
    if (o.path.isEmpty() || !QFileInfo::exists(o.path)) return usage();
    const BenchLandmarks landmarks = BenchLandmarks::load(o.path);

    if (!o.childOperation.isEmpty()) {
        try {
            return runChild(o, landmarks);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(errorText(e)));
            return 1;
        }
    }

    int failures = 0;
    StoredLogin storedLogin;
    QString password;
    const auto wanted = [&](const BenchOperation& op) { return o.only.isEmpty() || o.only.contains(op.name); };
    try {
        Database db;
        db.attach(landmarks.databasePath, connectParams(o));
        Transaction& tr = db.defaultTransaction();
        tr.ensureActive();
        // As the program does at every start: its own indexes are in place
        // whatever generator version made the database.
        data::SchemaRunner(db, tr).run(data::Schema::ownStatements());

        if (!o.list) {
            BenchChecks checks(db, tr, landmarks);
            for (const QString& line : checks.run()) std::printf("%s\n", qPrintable(line));
            failures += static_cast<int>(checks.problems().size());
            std::fflush(stdout);
        }
        password = newPassword(db, tr, landmarks, storedLogin);

        BenchTable table(landmarks.size, o.runs, o.coldRuns);
        QList<BenchResult> results;
        QList<BenchOperation> coldOnes;
        int balancesWritten = 0;
        // The providers outlive the cold runs: their operations are called then too.
        ReadProviders providers(db, tr, landmarks, o, password);
        {
            InvoiceOperations invoices(db, tr, landmarks);
            NoteOperations notes(db, tr, landmarks);
            CashOperations cash(db, tr, landmarks);
            OrderOperations orderOps(db, tr, landmarks);
            PaperOperations papers(db, tr, landmarks);
            QuickSaleOperations quickSales(db, tr, landmarks);
            AdminOperations admin(db, tr, landmarks);
            MessagingOperations messaging(db, tr, landmarks);
            AccountAnalysisOperations accountAnalyses(db, tr, landmarks);
            const QList<BenchOperation> operations =
                providers.operations() + invoices.operations() + notes.operations() + cash.operations() +
                orderOps.operations() + papers.operations() + quickSales.operations() + admin.operations() +
                messaging.operations() + accountAnalyses.operations();
            for (const BenchOperation& op : operations) {
                if (!wanted(op)) continue;
                if (o.list) {
                    BenchTable::printListRow(op);
                    continue;
                }
                if (op.cold || op.coldOnly) coldOnes << op;
                if (op.coldOnly) continue;
                std::fprintf(stderr, "measuring %s\n", qPrintable(op.name));
                try {
                    BenchResult result = measure(op, o.runs, o.longSeconds * 1000.0);
                    if (!result.mismatch.isEmpty()) {
                        std::printf("failed: %s: the results differ\n%s\n", qPrintable(op.name),
                                    qPrintable(result.mismatch));
                        ++failures;
                    }
                    results << result;
                } catch (const std::exception& e) {
                    std::printf("failed: %s: %s\n", qPrintable(op.name), qPrintable(errorText(e)));
                    table.notMeasured(op.name, QStringLiteral("failed: ") + errorText(e));
                    ++failures;
                    if (tr.isActive()) tr.rollbackRetaining();
                }
            }
        }
        if (o.list) {
            restorePassword(db, tr, storedLogin);
            return 0;
        }
        balancesWritten = providers.reads.lastBalancesWritten();

        // Cold: the runner lets go of the database (the embedded engine keeps
        // it for one process at a time) and each side runs in a new process.
        db.detach();
        for (const BenchOperation& op : coldOnes) {
            std::fprintf(stderr, "measuring %s cold\n", qPrintable(op.name));
            try {
                BenchResult* result = nullptr;
                for (BenchResult& r : results)
                    if (r.operation.name == op.name) result = &r;
                if (!result) {
                    BenchResult fresh;
                    fresh.operation = op;
                    results << fresh;
                    result = &results.last();
                }
                if (op.coldOnly) {
                    // Both sides start their own process or attachment.
                    std::vector<double> ours, bare;
                    for (int r = 0; r < o.coldRuns; ++r) {
                        bare.push_back(BenchMeasure::once(op.bare));
                        ours.push_back(BenchMeasure::once(op.ours));
                    }
                    result->oursColdMs = BenchMeasure::median(ours);
                    result->bareColdMs = BenchMeasure::median(bare);
                    result->coldPeakMib = op.childPeak ? op.childPeak() : 0.0;
                } else {
                    const auto [oursMs, peak] = coldRuns(o, op.name, QStringLiteral("ours"), password);
                    const auto [bareMs, barePeak] = coldRuns(o, op.name, QStringLiteral("bare"), password);
                    result->oursColdMs = oursMs;
                    result->bareColdMs = bareMs;
                    result->coldPeakMib = peak;
                    (void)barePeak;
                }
            } catch (const std::exception& e) {
                std::printf("failed: %s cold: %s\n", qPrintable(op.name), qPrintable(errorText(e)));
                table.notMeasured(op.name + QStringLiteral(" (cold)"), QStringLiteral("failed: ") + errorText(e));
                ++failures;
            }
        }
        for (const BenchResult& r : results) table.add(r);

        // The invoice runs cancelled and deleted what they saved: the
        // invariants hold as before.
        db.attach(landmarks.databasePath, connectParams(o));
        db.defaultTransaction().ensureActive();
        BenchChecks after(db, db.defaultTransaction(), landmarks);
        std::printf("after the runs:\n");
        for (const QString& line : after.run()) std::printf("%s\n", qPrintable(line));
        failures += static_cast<int>(after.problems().size());
        restorePassword(db, db.defaultTransaction(), storedLogin);
        if (balancesWritten != 0)
            std::printf("note: the ledger's running balances were not current (%d rows written)\n", balancesWritten);
        table.print();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(errorText(e)));
        if (!password.isEmpty())
            std::fprintf(stderr,
                         "login: user \"%s\", password \"%s\" (the run stopped before it put the old one back)\n",
                         qPrintable(landmarks.user), qPrintable(password));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
