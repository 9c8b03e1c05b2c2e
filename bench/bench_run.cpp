// Measures the program's operations on a generated benchmark database:
// each one several times after a warm-up, the median of ours beside the
// median of the bare client API in the same run, their ratio and the peak
// memory; then, with its own attachment closed, every operation cold: each
// side once as the first thing a new process does, in --cold-runs processes.
// First and last it checks the program's invariants on a sample.
//
//   bench_run <database> [--runs N] [--cold-runs N] [--cold-only] [--long seconds] [--only op1,op2]
//             [--page-buffers N] [--program path] [--layouts folder] [--list]
//
// --runs N        warm runs of each side after the warm-up (default 5).
// --cold-runs N   new processes a side for the cold figures (default 3); 0
//                 measures nothing cold (the program start, measured only
//                 cold, is then left out).
// --cold-only     the cold figures only, no warm runs (e.g. a cold pass at the
//                 large size after a warm one).
// --list          prints the operations a run would measure (name, warm
//                 and/or cold, goals, caption; with --only, those named) and
//                 measures nothing.
//
// An operation whose warm-up takes longer than --long seconds (default 60)
// is timed once only; the table says so.
//
// Cold: the runner starts itself as "--child <operation> --provider <name>
// --side ours|bare" with its own attachment closed. The child attaches (the
// engine's page cache empty; the system's file cache as it is), builds only
// the provider the operation belongs to, runs the side's before-hook, times
// the one call, runs the after-hook and prints its time, its peak and the
// digest of what the side produced; the runner compares the two sides'
// digests of each cold run as it does the warm ones. The data an operation
// needs made once (its prepare) is made by the runner before any run, so the
// child does not read it first; what prepare found (its prepared text) is
// handed to the child. An operation that cannot be measured cold says why
// in its notCold.

#include "accountanalysisoperations.h"
#include "adminoperations.h"
#include "benchchecks.h"
#include "benchlandmarks.h"
#include "benchlogin.h"
#include "benchmeasure.h"
#include "benchtable.h"
#include "cashoperations.h"
#include "connectionsettings.h"
#include "contractoperations.h"
#include "contractreportoperations.h"
#include "customsoperations.h"
#include "database.h"
#include "dberror.h"
#include "documentreportoperations.h"
#include "invoiceoperations.h"
#include "kepttotals.h"
#include "ledgeroperations.h"
#include "localtimezone.h"
#include "loginservice.h"
#include "messagingoperations.h"
#include "moneyreportoperations.h"
#include "noteoperations.h"
#include "orderoperations.h"
#include "paperoperations.h"
#include "payrolloperations.h"
#include "productionoperations.h"
#include "query.h"
#include "quicksaleoperations.h"
#include "readoperations.h"
#include "reportoperations.h"
#include "schema.h"
#include "schemarunner.h"
#include "siteledgeroperations.h"
#include "stockwindowoperations.h"
#include "ticketoperations.h"
#include "transaction.h"
#include "translationoperations.h"
#include "transportoperations.h"
#include "windowoperations.h"
#include "workorderinvoiceoperation.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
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
    QString childOperation, childProvider, childSide;
    bool coldOnly = false;
    bool list = false;
    QString markdown;  ///< where the table also goes as Markdown
};

int usage()
{
    std::fprintf(
        stderr,
        "usage: bench_run <database> [--runs N] [--cold-runs N] [--cold-only] [--long seconds] [--only op1,op2] "
        "[--page-buffers N] [--program path] [--layouts folder] [--markdown file] [--list]\n");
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
    // The Qt floor's warm-up comes after ours', which records the window it builds.
    const auto qtFloor = [&op] {
        call(op.beforeBare);
        call(op.beforeQtFloor);
        const double ms = BenchMeasure::once(op.qtFloor);
        call(op.afterQtFloor);
        call(op.afterBare);
        return ms;
    };
    if (op.qtFloor) (void)qtFloor();
    // An operation whose warm-up alone takes longer than the limit is timed once more only.
    if (warmBare + warmOurs > longMs) runs = 1;
    result.runs = runs;
    BenchMeasure::resetPeak();
    std::vector<double> ours, bare, qt;
    for (int r = 0; r < runs; ++r) {
        call(op.beforeBare);
        bare.push_back(BenchMeasure::once(op.bare));
        call(op.afterBare);
        if (op.qtFloor) qt.push_back(qtFloor());
        call(op.beforeOurs);
        ours.push_back(BenchMeasure::once(op.ours));
        call(op.afterOurs);
    }
    result.oursMs = BenchMeasure::median(ours);
    result.bareMs = BenchMeasure::median(bare);
    if (!qt.empty()) result.qtFloorMs = BenchMeasure::median(qt);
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
    tr.commitWrites();
    return password;
}

void restorePassword(Database& db, Transaction& tr, const StoredLogin& before)
{
    if (before.user == 0) return;
    Query::exec(
        db, tr, QStringLiteral("update ELEMANLAR set SIFREHASH = :h, SIFRE = :s where KAYIT_NO = :n"),
        {{QStringLiteral("h"), before.hash}, {QStringLiteral("s"), before.clear}, {QStringLiteral("n"), before.user}});
    tr.commitWrites();
}

// Every provider of operations the runner knows, by name, each operation
// with the provider it belongs to. The runner builds them all; the child of
// a cold run builds only its operation's provider, so the page cache holds
// no more than that provider's own setup read before the timed call.
class Providers {
public:
    struct Entry {
        QString provider;
        BenchOperation operation;
    };

    Providers(Database& db, Transaction& tr, const BenchLandmarks& landmarks, const Options& o, const QString& password,
              const QString& only = {})
        : m_only(only)
    {
        const auto ctx = [&] { return BenchLogin::context(db, tr, landmarks); };
        // Built in this order; their operations listed in the order of the second argument.
        m_reads = add<ReadOperations>(QStringLiteral("reads"), 0,
                                      [&] { return std::make_shared<ReadOperations>(db, tr, landmarks, o.folders); });
        add<ReportOperations>(QStringLiteral("reports"), 3, [&] {
            return std::make_shared<ReportOperations>(db, tr, landmarks, ctx(), o.folders.layouts);
        });
        add<WindowOperations>(QStringLiteral("windows"), 1,
                              [&] { return std::make_shared<WindowOperations>(db, tr, landmarks, ctx(), password); });
        add<StockWindowOperations>(QStringLiteral("stock windows"), 2,
                                   [&] { return std::make_shared<StockWindowOperations>(db, tr, landmarks, ctx()); });
        add<LedgerOperations>(QStringLiteral("ledger"), 4,
                              [&] { return std::make_shared<LedgerOperations>(db, tr, landmarks); });
        add<MoneyReportOperations>(QStringLiteral("money reports"), 5,
                                   [&] { return std::make_shared<MoneyReportOperations>(db, tr, landmarks, ctx()); });
        add<DocumentReportOperations>(QStringLiteral("document reports"), 6, [&] {
            return std::make_shared<DocumentReportOperations>(db, tr, landmarks, ctx());
        });
        add<InvoiceOperations>(QStringLiteral("invoices"), 7,
                               [&] { return std::make_shared<InvoiceOperations>(db, tr, landmarks); });
        add<NoteOperations>(QStringLiteral("notes"), 8,
                            [&] { return std::make_shared<NoteOperations>(db, tr, landmarks); });
        add<CashOperations>(QStringLiteral("cash"), 9,
                            [&] { return std::make_shared<CashOperations>(db, tr, landmarks); });
        add<OrderOperations>(QStringLiteral("orders"), 10,
                             [&] { return std::make_shared<OrderOperations>(db, tr, landmarks); });
        add<PaperOperations>(QStringLiteral("papers"), 11,
                             [&] { return std::make_shared<PaperOperations>(db, tr, landmarks); });
        add<QuickSaleOperations>(QStringLiteral("quick sale"), 12,
                                 [&] { return std::make_shared<QuickSaleOperations>(db, tr, landmarks); });
        add<AdminOperations>(QStringLiteral("admin"), 13,
                             [&] { return std::make_shared<AdminOperations>(db, tr, landmarks); });
        add<PayrollOperations>(QStringLiteral("payroll"), 17,
                               [&] { return std::make_shared<PayrollOperations>(db, tr, landmarks); });
        add<MessagingOperations>(QStringLiteral("messaging"), 14,
                                 [&] { return std::make_shared<MessagingOperations>(db, tr, landmarks); });
        add<AccountAnalysisOperations>(QStringLiteral("account analysis"), 15,
                                       [&] { return std::make_shared<AccountAnalysisOperations>(db, tr, landmarks); });
        add<TranslationOperations>(QStringLiteral("translation"), 16,
                                   [&] { return std::make_shared<TranslationOperations>(db, tr, landmarks, ctx()); });
        add<WorkOrderInvoiceOperation>(QStringLiteral("work orders"), 21, [&] {
            return std::make_shared<WorkOrderInvoiceOperation>(db, tr, landmarks, ctx());
        });
        add<TicketOperations>(QStringLiteral("tickets"), 18,
                              [&] { return std::make_shared<TicketOperations>(db, tr, landmarks, ctx()); });
        add<ProductionOperations>(QStringLiteral("production"), 19,
                                  [&] { return std::make_shared<ProductionOperations>(db, tr, landmarks, ctx()); });
        add<TransportOperations>(QStringLiteral("transport"), 20,
                                 [&] { return std::make_shared<TransportOperations>(db, tr, landmarks, ctx()); });
        add<CustomsOperations>(QStringLiteral("customs"), 22,
                               [&] { return std::make_shared<CustomsOperations>(db, tr, landmarks, ctx()); });
        add<SiteLedgerOperations>(QStringLiteral("site ledger"), 23,
                                  [&] { return std::make_shared<SiteLedgerOperations>(db, tr, landmarks, ctx()); });
        add<ContractOperations>(QStringLiteral("contracts"), 24,
                                [&] { return std::make_shared<ContractOperations>(db, tr, landmarks, ctx()); });
        add<ContractReportOperations>(QStringLiteral("contract report"), 25, [&] {
            return std::make_shared<ContractReportOperations>(db, tr, landmarks, ctx());
        });
        std::stable_sort(m_built.begin(), m_built.end(),
                         [](const Built& a, const Built& b) { return a.listOrder < b.listOrder; });
        for (Built& b : m_built)
            for (const BenchOperation& op : b.operations()) m_entries << Entry{b.name, op};
    }

    [[nodiscard]] const QList<Entry>& entries() const { return m_entries; }
    /// The read provider when built (its count of balances written after the runs).
    [[nodiscard]] ReadOperations* reads() const { return m_reads.get(); }
    /// Frees the providers not named: their operations must not be called after.
    void keepOnly(const QSet<QString>& names)
    {
        for (Built& b : m_built)
            if (!names.contains(b.name)) b.owner.reset();
        if (!names.contains(QStringLiteral("reads"))) m_reads.reset();
    }

private:
    struct Built {
        QString name;
        int listOrder = 0;
        std::shared_ptr<void> owner;
        std::function<QList<BenchOperation>()> operations;
    };

    template <class T>
    std::shared_ptr<T> add(const QString& name, int listOrder, const std::function<std::shared_ptr<T>()>& make)
    {
        if (!m_only.isEmpty() && name != m_only) return {};
        std::shared_ptr<T> p = make();
        T* raw = p.get();
        m_built.push_back(Built{name, listOrder, p, [raw] { return raw->operations(); }});
        return p;
    }

    QString m_only;
    std::vector<Built> m_built;
    QList<Entry> m_entries;
    std::shared_ptr<ReadOperations> m_reads;
};

// One side of an operation, once, in this new process: its provider built,
// the before-hook, the timed call, the after-hook. Prints the time and the
// process's peak, then what the side produced (the digest both sides are
// compared by), base64 on one line.
int runChild(const Options& o, const BenchLandmarks& landmarks)
{
    const auto line = [] {
        std::string text;
        std::getline(std::cin, text);
        return QString::fromStdString(text);
    };
    const QString password = line();
    const QString prepared = QString::fromUtf8(QByteArray::fromBase64(line().toLatin1()));
    Database db;
    db.attach(landmarks.databasePath, connectParams(o));
    Transaction& tr = db.defaultTransaction();
    tr.ensureActive();
    Providers providers(db, tr, landmarks, o, password, o.childProvider);
    for (const Providers::Entry& entry : providers.entries()) {
        const BenchOperation& op = entry.operation;
        if (op.name != o.childOperation) continue;
        if (op.restore) op.restore(prepared);
        const bool ours = o.childSide == QLatin1String("ours");
        call(ours ? op.beforeOurs : op.beforeBare);
        const double ms = BenchMeasure::once(ours ? op.ours : op.bare);
        call(ours ? op.afterOurs : op.afterBare);
        std::printf("CHILD %.3f %.1f\n", ms, BenchMeasure::peakMib());
        if (op.oursResult && op.bareResult) {
            const QString result = ours ? op.oursResult() : op.bareResult();
            std::printf("RESULT %s\n", result.toUtf8().toBase64().constData());
        }
        return 0;
    }
    std::fprintf(stderr, "no operation %s in %s\n", qPrintable(o.childOperation), qPrintable(o.childProvider));
    return 2;
}

// One cold run of one side in a new process.
struct ColdRun {
    double ms = 0;
    double peakMib = 0;
    std::optional<QString> result;
};

ColdRun coldRun(const Options& o, const Providers::Entry& entry, const QString& side, const QString& password,
                const QString& prepared)
{
    const QString& operation = entry.operation.name;
    QProcess p;
    const QStringList args{o.path,
                           QStringLiteral("--child"),
                           operation,
                           QStringLiteral("--provider"),
                           entry.provider,
                           QStringLiteral("--side"),
                           side,
                           QStringLiteral("--page-buffers"),
                           QString::number(o.pageBuffers),
                           QStringLiteral("--program"),
                           o.folders.program,
                           QStringLiteral("--layouts"),
                           o.folders.layouts};
    p.start(QCoreApplication::applicationFilePath(), args);
    p.write(password.toUtf8() + '\n' + prepared.toUtf8().toBase64() + '\n');
    p.closeWriteChannel();
    // No limit: a cold run of a long operation at the large size takes as long as it takes.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw DbError(
            QStringLiteral("cold run of %1 (%2) failed (%3): %4")
                .arg(operation, side, p.errorString(), QString::fromLocal8Bit(p.readAllStandardError().right(2000))));
    ColdRun run;
    bool timed = false;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() >= 3 && words[0] == "CHILD") {
            run.ms = words[1].toDouble();
            run.peakMib = words[2].toDouble();
            timed = true;
        } else if (!words.isEmpty() && words[0] == "RESULT") {
            run.result = QString::fromUtf8(QByteArray::fromBase64(words.value(1)));
        }
    }
    if (!timed) throw DbError(QStringLiteral("cold run of %1 (%2): no time").arg(operation, side));
    return run;
}

// The cold figures of one operation: each side once in each of --cold-runs new
// processes, floor first as in the warm runs. Returns the two digests of the
// first run whose sides differ, empty when every run agreed.
QString measureCold(const Options& o, const Providers::Entry& entry, const QString& password, const QString& prepared,
                    BenchResult& result)
{
    std::vector<double> ours, bare;
    QString mismatch;
    for (int r = 0; r < o.coldRuns; ++r) {
        const ColdRun b = coldRun(o, entry, QStringLiteral("bare"), password, prepared);
        const ColdRun w = coldRun(o, entry, QStringLiteral("ours"), password, prepared);
        bare.push_back(b.ms);
        ours.push_back(w.ms);
        result.coldPeakMib = std::max(result.coldPeakMib, w.peakMib);
        if (mismatch.isEmpty() && b.result && w.result && *b.result != *w.result)
            mismatch = QStringLiteral("cold run %1: %2").arg(r + 1).arg(difference(*w.result, *b.result));
        if (b.result.has_value() != w.result.has_value())
            throw DbError(QStringLiteral("cold run of %1: one side gave no result").arg(entry.operation.name));
    }
    result.oursColdMs = BenchMeasure::median(ours);
    result.bareColdMs = BenchMeasure::median(bare);
    return mismatch;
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
            o.coldRuns = qMax(0, args[++i].toInt());
        else if (a == QLatin1String("--cold-only"))
            o.coldOnly = true;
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
        else if (a == QLatin1String("--provider") && hasValue)
            o.childProvider = args[++i];
        else if (a == QLatin1String("--side") && hasValue)
            o.childSide = args[++i];
        else if (a == QLatin1String("--list"))
            o.list = true;
        else if (a == QLatin1String("--markdown") && hasValue)
            o.markdown = args[++i];
        else if (a.startsWith(QLatin1String("--")) || !o.path.isEmpty())
            return usage();
        else
            o.path = a;
    }
    if (o.path.isEmpty() || !QFileInfo::exists(o.path)) return usage();
    if (o.coldOnly && o.coldRuns == 0) return usage();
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
        // As the program's connection: a commit that finds kFoldAfter deltas pending folds them right after it.
        data::KeptTotals::foldAfterWrites(db);
        // As the program does at every start: the whole schema, its own
        // indexes included, is in place whatever generator version made the database.
        data::SchemaRunner(db, tr).run(data::Schema::fullList());

        if (!o.list) {
            // As the program does on its first start with a database made
            // without kept totals (in the background there), and at every
            // start: built, folded; the checks compare them with the rows.
            QElapsedTimer built;
            built.start();
            data::KeptTotals totals(db);
            if (totals.build() == data::KeptTotals::Outcome::Done)
                std::printf("kept totals built in %lld ms\n", static_cast<long long>(built.elapsed()));
            totals.fold();
            BenchChecks checks(db, tr, landmarks);
            for (const QString& line : checks.run()) std::printf("%s\n", qPrintable(line));
            failures += static_cast<int>(checks.problems().size());
            std::fflush(stdout);
        }
        password = newPassword(db, tr, landmarks, storedLogin);

        BenchTable table(landmarks.size, o.coldOnly ? 0 : o.runs, o.coldRuns);
        QList<BenchResult> results;
        QList<Providers::Entry> coldOnes;
        int balancesWritten = 0;
        // Those providers outlive the attachment whose operations run after it is closed (the program start).
        Providers providers(db, tr, landmarks, o, password);
        QSet<QString> neededAfter;
        QHash<QString, QString> handedOver;  // what each operation's prepare found, for its cold runs
        for (const Providers::Entry& entry : providers.entries()) {
            const BenchOperation& op = entry.operation;
            if (!wanted(op)) continue;
            if (o.list) {
                BenchTable::printListRow(op);
                continue;
            }
            try {
                // The program's upkeep folds the kept totals' deltas once they
                // pass its mark, beside the user's work: here between two
                // operations, outside their time.
                data::KeptTotals(db).fold(data::KeptTotals::kFoldAfter);
                call(op.prepare);
                if (op.prepared) handedOver.insert(op.name, op.prepared());
            } catch (const std::exception& e) {
                std::printf("failed: %s: its data: %s\n", qPrintable(op.name), qPrintable(errorText(e)));
                table.notMeasured(op.name, QStringLiteral("failed: ") + errorText(e));
                ++failures;
                if (tr.isActive()) tr.rollbackWrites();
                continue;
            }
            if (op.coldOnly) neededAfter << entry.provider;
            if (o.coldRuns > 0 && (op.coldOnly || op.notCold.isEmpty()))
                coldOnes << entry;
            else if (o.coldRuns > 0)
                table.notMeasured(op.name + QStringLiteral(" (cold)"), op.notCold);
            if (op.coldOnly || o.coldOnly) continue;
            std::fprintf(stderr, "measuring %s\n", qPrintable(op.name));
            try {
                BenchResult result = measure(op, o.runs, o.longSeconds * 1000.0);
                if (!result.mismatch.isEmpty()) {
                    std::printf("failed: %s: the results differ\n%s\n", qPrintable(op.name),
                                qPrintable(result.mismatch));
                    ++failures;
                }
                std::fprintf(stderr, "  %s warm: ours %.3f ms, bare %.3f ms, Qt floor %.3f ms\n", qPrintable(op.name),
                             result.oursMs, result.bareMs, result.qtFloorMs.value_or(-1.0));
                results << result;
            } catch (const std::exception& e) {
                std::printf("failed: %s: %s\n", qPrintable(op.name), qPrintable(errorText(e)));
                table.notMeasured(op.name, QStringLiteral("failed: ") + errorText(e));
                ++failures;
                if (tr.isActive()) tr.rollbackWrites();
            }
        }
        if (o.list) {
            restorePassword(db, tr, storedLogin);
            return 0;
        }
        if (providers.reads()) balancesWritten = providers.reads()->lastBalancesWritten();
        // The others are freed while the attachment their statements belong to is open.
        providers.keepOnly(neededAfter);

        // Cold: the runner lets go of the database (the embedded engine keeps
        // it for one process at a time) and each side runs in a new process.
        db.detach();
        for (const Providers::Entry& entry : coldOnes) {
            const BenchOperation& op = entry.operation;
            std::fprintf(stderr, "measuring %s cold\n", qPrintable(op.name));
            BenchResult* result = nullptr;
            for (BenchResult& r : results)
                if (r.operation.name == op.name) result = &r;
            if (!result) {
                BenchResult fresh;
                fresh.operation = op;
                results << fresh;
                result = &results.last();
            }
            try {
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
                } else if (const QString mismatch = measureCold(o, entry, password, handedOver.value(op.name), *result);
                           !mismatch.isEmpty()) {
                    std::printf("failed: %s cold: the results differ\n%s\n", qPrintable(op.name), qPrintable(mismatch));
                    ++failures;
                }
                const bool compared = op.oursResult && op.bareResult && !op.coldOnly;
                std::fprintf(stderr, "  %s cold: ours %.3f ms, bare %.3f ms%s\n", qPrintable(op.name),
                             result->oursColdMs.value_or(-1), result->bareColdMs.value_or(-1),
                             compared ? ", results compared" : "");
            } catch (const std::exception& e) {
                std::printf("failed: %s cold: %s\n", qPrintable(op.name), qPrintable(errorText(e)));
                table.notMeasured(op.name + QStringLiteral(" (cold)"), QStringLiteral("failed: ") + errorText(e));
                ++failures;
            }
        }
        for (const BenchResult& r : results)
            if (r.runs > 0 || r.oursColdMs) table.add(r);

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
        if (!o.markdown.isEmpty() && !table.writeMarkdown(o.markdown)) {
            std::fprintf(stderr, "failed: the table could not be written to %s\n", qPrintable(o.markdown));
            ++failures;
        }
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
