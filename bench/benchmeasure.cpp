/*
 * Measures time inside this process, and peak memory for this process or for a program it starts.
 * once() and markDone() work together through the two file-level variables below, so only one
 * measurement can run at a time.
 */
#include "benchmeasure.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>

#include <sys/resource.h>

namespace nor::bench {
namespace {

double maxrssMib(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

namespace {
// Points at the clock inside once() while a call is being measured, and is null otherwise, which
// makes markDone() do nothing outside a measurement.
QElapsedTimer* running = nullptr;
// Negative means that the running call has not marked its end yet.
qint64 doneAt = -1;
}  // namespace

double BenchMeasure::once(const std::function<void()>& f)
{
    QElapsedTimer clock;
    clock.start();
    running = &clock;
    doneAt = -1;
    f();
    const qint64 elapsed = doneAt >= 0 ? doneAt : clock.nsecsElapsed();
    running = nullptr;
    return static_cast<double>(elapsed) / 1e6;
}

void BenchMeasure::markDone()
{
    // Only the first mark of a call counts; later ones leave the time unchanged.
    if (running && doneAt < 0) doneAt = running->nsecsElapsed();
}

double BenchMeasure::median(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BenchMeasure::resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 asks Linux to reset the peak resident size, the VmHWM value that peakMib() reads.
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

double BenchMeasure::peakMib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        // The line gives kilobytes: "VmHWM: 20480 kB" becomes 20 MiB.
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return maxrssMib(RUSAGE_SELF);
}

double BenchMeasure::programPeakMib(const QString& program, const QStringList& arguments)
{
    const QString time = QStringLiteral("/usr/bin/time");
    if (!QFile::exists(time)) return -1.0;
    QProcess p;
    // Keeps the program's normal output apart from the error output, where the figure is written.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // GNU time writes the maximum resident set size in kilobytes as the last line of its error output.
    p.start(time, QStringList{QStringLiteral("-f"), QStringLiteral("%M")} + QStringList{program} + arguments);
    if (!p.waitForFinished(300000) || p.exitCode() != 0) return -1.0;
    // The program may have written errors of its own first, so only the last line is read as the
    // figure.
    const QList<QByteArray> lines = p.readAllStandardError().trimmed().split('\n');
    bool ok = false;
    const double kilobytes = lines.isEmpty() ? 0.0 : lines.last().trimmed().toDouble(&ok);
    return ok ? kilobytes / 1024.0 : -1.0;
}

}  // namespace nor::bench
