#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "transaction.h"

namespace nor {
class Database;
struct ConnectParams;
}  // namespace nor

namespace nor::data {

/// One kept total: a base table and its delta table with the same key and
/// sum columns, and how a row of its ledger table gives each of them. The
/// first key is the company (`SIRKETKODU`); the first sum is the number of
/// rows (`ADET`).
struct KeptTotal {
    QString base;         ///< "CARI_TOPLAM"
    QString delta;        ///< "CARI_TOPLAM_DELTA"
    QString ledger;       ///< "CARI_HAREKET"
    QStringList keys;     ///< key columns of both tables
    QStringList keyOf;    ///< each key as a ledger row gives it
    QStringList sums;     ///< sum columns of both tables
    QStringList sumOf;    ///< each sum as a ledger row adds it
    QStringList amounts;  ///< the sums compared to half a kuruş (the others are counts, compared exactly)
    /// The `TOPLAM_DURUM` row that marks its base built: "KURULUM" for the
    /// totals made together, its own for a total added later (an older
    /// database builds it alone on its next start).
    QString mark = QStringLiteral("KURULUM");
    /// The tables its rows come from, when `ledger` is a select of several
    /// ("(select … from KASA … union all …)") rather than one table.
    QStringList tables = {};
    /// For a total whose changes ride on other totals' delta rows: the select
    /// ("(select … )") that turns them, with its own delta table's rows, into
    /// changes of its sums per key, `condition` (" and …" over its key columns
    /// or the deltas' `KAYITNO`) applied to every delta row read. Null: its
    /// delta table holds the changes itself.
    QString (*deltaRows)(const QString& condition) = nullptr;
};

/// @brief A date range of ledger rows ("from" and "up to" days, either
/// open) split into the whole months the monthly totals give and the days
/// at its ends that the rows give.
struct MonthSplit {
    /// A bound was given: rows without a date are outside the range.
    bool bounded = false;
    /// Some whole month lies in the range: the totals of `AY` from
    /// `fromMonth` to `toMonth` (year * 100 + month, both included; none: open).
    bool wholeMonths = false;
    std::optional<int> fromMonth, toMonth;
    /// The rest, as [from, before) ranges of the row's date.
    QList<std::pair<QDateTime, QDateTime>> rowSpans;

    /// `to` is the last day included; an invalid date is no bound.
    [[nodiscard]] static MonthSplit of(const QDate& from, const QDate& to);
    /// " and AY >= :ayilk and AY <= :aysonuncu" for the bounds there are, their values added to `params`.
    [[nodiscard]] QString monthCondition(QVariantHash& params) const;
};

/// @brief The ledgers' whole-history sums kept by the database: each ledger
/// table's trigger appends delta rows (−OLD, +NEW) in the writer's own
/// transaction; a figure is its key's base row plus its deltas. This class
/// folds the deltas into the base, builds the base once from the ledgers,
/// compares the kept sums with the rows and repairs a difference. It writes
/// nothing else; the readers (balances, reports) live beside their ledgers
/// and read through `read`.
///
/// Folds and the build run in transactions of their own (snapshot, no
/// wait) and begin by updating the lock row `TOPLAM_DURUM.KATLAMA`: a second
/// one at the same time meets the lock and is skipped. The lock row counts
/// the folds; `read` uses the count to see that no fold committed while a
/// figure was read in a read-committed transaction.
class KeptTotals {
public:
    /// The kept totals, in the order the schema makes them.
    [[nodiscard]] static const QList<KeptTotal>& all();
    /// The kept total of a base table; throws std::out_of_range for any other name.
    [[nodiscard]] static const KeptTotal& of(const QString& base);

    /// The ledger tables' triggers that append the deltas.
    [[nodiscard]] static const QStringList& triggers();

    /// The TL rate of a stock movement (`STOKHAREKETI`) as an expression over
    /// its row: 1 for a row of a TL document, or of none (rows written before
    /// movements carried their document's currency); the document's rate
    /// (`EVRAKKURU`) for a USD or EURO document; NULL for a foreign document
    /// without a rate, which no TL figure counts. The stock totals, the card
    /// averages and the stock reports value a row's amounts with it, as the
    /// trigger of the stock totals does.
    static inline const QString kStockRowTlRate = QStringLiteral(
        "iif(coalesce(upper(trim(EVRAKPARABIRIMI)), '') in ('', 'TL', 'YTL'), 1, "
        "iif(EVRAKKURU > 0, EVRAKKURU, null))");

    /// Deltas after which the program folds on its own.
    static constexpr qint64 kFoldAfter = 5000;
    /// Pending deltas past which a reader folds before it reads (see read()).
    static constexpr qint64 kReadBound = 2 * kFoldAfter;

    enum class Outcome {
        Done,      ///< folded (or built) and committed
        Busy,      ///< another fold or build held the lock row: skipped
        NotBuilt,  ///< the base has not been built yet: nothing folded
        Nothing,   ///< no delta since the last fold (fold), or already built (build)
    };

    explicit KeptTotals(Database& db);

    /// Whether every base has been built (their mark rows are there).
    [[nodiscard]] bool built();
    /// Deltas appended since the last fold (an upper bound: rolled-back
    /// saves took numbers too).
    [[nodiscard]] qint64 deltasSinceFold();
    /// Whether a company has deltas of a total not folded yet (committed, or
    /// the running transaction's own).
    [[nodiscard]] bool hasDeltas(const KeptTotal& total, const QString& company);

    /// Adds every delta its snapshot sees to its key's base row (inserting
    /// the row when missing, removing it when no ledger row is left), then
    /// deletes those deltas; one snapshot transaction. With `atLeast`, only
    /// when that many deltas came since the last fold. The snapshot is what
    /// makes the sums and the deletion cover the same deltas: read
    /// committed (for the test that shows it) loses deltas committed meanwhile.
    Outcome fold(qint64 atLeast = 1, Transaction::Isolation isolation = Transaction::Isolation::Snapshot);
    /// fold(), tried again when it fails with an error, each failure logged
    /// with `when` (say "after a commit"); Busy when it kept failing.
    Outcome foldRetrying(qint64 atLeast, const char* when);
    /// Folds on the connection right after a commit of its own once
    /// kFoldAfter deltas are pending, whoever added them (a bulk unit of
    /// work: a transfer of cards with their openings, an import, a copy; or
    /// many small saves between two looks of the upkeep), so the readers do
    /// not meet them unfolded and each fold stays small. The check is one
    /// statement a commit; the program's connection and the benchmark's set it.
    static void foldAfterWrites(Database& db);
    /// Builds the bases not built yet from the ledger rows its snapshot sees
    /// and deletes their deltas it sees (they are in the rows already), then
    /// marks them built; one snapshot transaction, nothing left by a failure.
    /// `again`: every base, built or not (after a load that bypassed the triggers).
    Outcome build(bool again = false);

    /// A key whose kept sums differ from its ledger rows: the difference,
    /// rows minus kept, in the order of the total's sums.
    struct Difference {
        QVariantList key;
        QList<double> difference;
    };
    struct Check {
        QString base;
        QList<Difference> differences;
        bool repaired = false;
    };
    /// Compares each key of a company (and of the given key values, say one
    /// account's `CARIKOD`) with its ledger rows in one snapshot
    /// transaction; with `repair`, each difference gets one corrective
    /// delta in the same transaction.
    Check check(const KeptTotal& total, const QString& company, const QVariantHash& keyValues = {},
                bool repair = false);
    /// check() of every kept total of a company.
    QList<Check> checkCompany(const QString& company, bool repair);

    /// Runs `read` in `tr` (the program's read-committed transaction) so
    /// that what it reads of the totals belongs to one moment: when a fold
    /// committed while it read, it reads again. With kReadBound deltas or
    /// more pending it folds them first (in a snapshot transaction of its
    /// own), so a reading never scans more. False, without reading, while
    /// the totals are not built: the caller reads the ledger rows.
    static bool read(Database& db, Transaction& tr, const std::function<void()>& read);
    /// The same for a total with a mark of its own: false while that total is not built.
    static bool read(Database& db, Transaction& tr, const KeptTotal& total, const std::function<void()>& read);

    /// "select <columns> from DELTA where 1=1<condition>": a total's changes
    /// not folded yet, one row a change (or, for a total with `deltaRows`,
    /// one row a key and document).
    [[nodiscard]] static QString deltaSql(const KeptTotal& total, const QStringList& columns, const QString& condition);
    /// "(select <columns> from BASE where 1=1<condition> union all select
    /// <columns> from DELTA where 1=1<condition>)": the rows a figure sums.
    [[nodiscard]] static QString unionSql(const KeptTotal& total, const QStringList& columns, const QString& condition);
    /// The select of a total's figures: the group columns (key columns of
    /// the total) and the sums, over the base and delta rows that satisfy
    /// `condition` (" and …" over the key columns, bound by the caller);
    /// keys with no ledger row left are left out.
    [[nodiscard]] static QString figuresSql(const KeptTotal& total, const QStringList& groupBy,
                                            const QString& condition, const QStringList& sums = {});

private:
    /// Takes the lock row in a snapshot transaction; false when another holds it.
    bool lock(Transaction& tr, double bound);

    Database& m_db;
};

/// @brief The kept totals' upkeep beside the user's work, on a connection
/// of its own in a thread of its own: builds the base once when a database
/// has none yet (the readers use the rows meanwhile), then folds whenever
/// the deltas pass KeptTotals::kFoldAfter. Letting go of it (the program's
/// end) cancels a build under way, which leaves nothing and runs again at
/// the next start.
class BackgroundTotals {
public:
    BackgroundTotals() = default;
    ~BackgroundTotals();
    BackgroundTotals(const BackgroundTotals&) = delete;
    BackgroundTotals& operator=(const BackgroundTotals&) = delete;

    /// Attaches to the database at `path` and keeps the totals until stopped.
    /// Errors end a step quietly (logged); the next step tries again.
    void start(const QString& path, const ConnectParams& params, int foldCheckSeconds = 60);
    /// Stops and waits for the thread.
    void stop();
    /// Whether the base was built when the thread looked last (for a test).
    [[nodiscard]] bool built() const { return m_built; }

private:
    void run(const QString& path, const ConnectParams& params, int foldCheckSeconds);

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    Database* m_db = nullptr;  // the thread's connection while it is attached
    std::atomic_bool m_built{false};
};

}  // namespace nor::data
