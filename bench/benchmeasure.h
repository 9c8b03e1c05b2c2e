#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace nor::bench {

/// @brief Wall time and peak memory of repeated runs.
///
/// Times come from a monotonic clock (QElapsedTimer). The peak is the
/// process's resident high-water mark: where the kernel lets a process
/// reset it (/proc/self/clear_refs), it is reset before an operation's runs
/// so the figure belongs to that operation; otherwise it is getrusage's
/// ru_maxrss, the peak of the whole run so far.
class BenchMeasure {
public:
    /// Milliseconds of one call, or up to its call of markDone() when it made one.
    [[nodiscard]] static double once(const std::function<void()>& f);
    /// Ends the time of the call being measured here: what follows (closing
    /// a window, freeing what it held) is work the user does not wait for.
    static void markDone();
    /// The median of the values (the upper middle one of an even count).
    [[nodiscard]] static double median(std::vector<double> values);

    static void resetPeak();
    /// Peak resident memory of this process since the last reset, in MiB.
    [[nodiscard]] static double peakMib();
    /// Peak resident memory of a program run to its end, in MiB: the
    /// program runs under /usr/bin/time, so the figure is its own and not
    /// that of this process it was started from. Negative when it cannot be
    /// told (no /usr/bin/time, or the program failed).
    [[nodiscard]] static double programPeakMib(const QString& program, const QStringList& arguments);
};

}  // namespace nor::bench
