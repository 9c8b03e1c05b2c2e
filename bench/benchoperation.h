#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace nor::bench {

/// @brief One measured operation: what the program does for it (ours) and
/// the least the client API must do for the same result (bare), with the
/// goals its issue set.
struct BenchOperation {
    QString name;     ///< op= of the machine-readable line
    QString caption;  ///< the table's wording
    std::function<void()> ours;
    std::function<void()> bare;
    /// Data the operation needs in the database, made once and committed by
    /// the runner before the operation's first run, warm or cold. A cold
    /// run's child does not run it: what it reads stays out of that child's
    /// page cache.
    std::function<void()> prepare;
    /// What prepare found that the runs need (the busiest stock, say), as
    /// text: the runner hands it to a cold run's child, which gives it to
    /// restore in place of running prepare.
    std::function<QString()> prepared;
    std::function<void(const QString&)> restore;
    /// Run before and after each timed run of ours (bare), outside the
    /// time: the state a run needs and the cleaning up after it.
    std::function<void()> beforeOurs, afterOurs, beforeBare, afterBare;
    /// A window's second floor: the bare side's reading with a plain Qt
    /// window of the same visible controls built and painted in place of the
    /// drawn image (unset: none). Run between beforeBare and afterBare, with
    /// its own before and after inside those. Where it is set, the ratio goal
    /// is judged against it.
    std::function<void()> qtFloor, beforeQtFloor, afterQtFloor;
    std::optional<double> goalRatio;     ///< ours ≤ goal × bare (× the Qt floor where there is one)
    std::optional<double> largeLimitMs;  ///< on the large size: ours under this many ms
    /// Ours runs another process: this gives that process's peak memory in MiB, from a run of its own.
    std::function<double()> childPeak;
    QString note;  ///< shown under the table
    /// What the last run of each side produced (counts, keys, sums in
    /// kuruş, pages): after the runs the two must be equal, or the
    /// operation counts as failed. Unset: only the sides' own checks.
    std::function<QString()> oursResult, bareResult;
    /// Why the operation cannot be measured cold (each side once as the
    /// first thing a new process does); empty: it can, as every operation
    /// should.
    QString notCold;
    /// Measured only so, after the runner's attachment is closed: both sides
    /// start what they need themselves (the program start).
    bool coldOnly = false;
};

/// The figures of one operation.
struct BenchResult {
    BenchOperation operation;
    double oursMs = 0.0;
    double bareMs = 0.0;
    std::optional<double> qtFloorMs;  ///< the median of the Qt floor's warm runs
    double peakMib = 0.0;
    int runs = 0;                                  ///< timed warm runs of each side (0: not measured warm)
    QString mismatch;                              ///< the two results when they differ
    std::optional<double> oursColdMs, bareColdMs;  ///< medians of the cold runs
    double coldPeakMib = 0.0;                      ///< the largest peak of a cold run of ours
    [[nodiscard]] double ratio() const { return bareMs > 0.0 ? oursMs / bareMs : 0.0; }
    [[nodiscard]] std::optional<double> qtRatio() const
    {
        return qtFloorMs && *qtFloorMs > 0.0 ? std::optional<double>(oursMs / *qtFloorMs) : std::nullopt;
    }
    /// Whether every goal that applies at this size is met; none: no goal.
    [[nodiscard]] std::optional<bool> goalMet(bool largeSize) const;
};

}  // namespace nor::bench
