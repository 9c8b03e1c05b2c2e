#include "benchtable.h"

#include <cstdio>
#include <utility>

namespace nor::bench {
namespace {

QString goalText(const BenchOperation& op)
{
    QStringList parts;
    if (op.goalRatio) parts << QStringLiteral("≤ %1×").arg(*op.goalRatio, 0, 'f', 1);
    if (op.largeLimitMs) parts << QStringLiteral("large < %1 ms").arg(*op.largeLimitMs, 0, 'f', 0);
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(QStringLiteral(", "));
}

QString padded(const QString& text, int width)
{
    return text.leftJustified(width);
}

}  // namespace

std::optional<bool> BenchResult::goalMet(bool largeSize) const
{
    std::optional<bool> met;
    if (operation.goalRatio) met = ratio() <= *operation.goalRatio;
    if (largeSize && operation.largeLimitMs) met = met.value_or(true) && oursMs < *operation.largeLimitMs;
    return met;
}

BenchTable::BenchTable(QString size, int runs) : m_size(std::move(size)), m_runs(runs) {}

void BenchTable::add(const BenchResult& result)
{
    if (m_results.isEmpty()) printHeader();
    m_results << result;
    printRow(result);
    std::fflush(stdout);
}

void BenchTable::printHeader() const
{
    std::printf("%s %10s %10s %7s %9s  %s %s\n", qPrintable(padded(QStringLiteral("operation"), 42)), "ours ms",
                "bare ms", "ratio", "peak MiB", qPrintable(padded(QStringLiteral("goal"), 24)), "met");
}

void BenchTable::printRow(const BenchResult& r) const
{
    const std::optional<bool> met = r.goalMet(m_size == QLatin1String("large"));
    QString caption = r.operation.caption;
    if (r.runs != m_runs) caption += QStringLiteral(" (%1 run%2)").arg(r.runs).arg(r.runs == 1 ? "" : "s");
    const QString peak = r.peakMib < 0.0 ? QStringLiteral("-") : QString::number(r.peakMib, 'f', 1);
    std::printf("%s %10.2f %10.2f %7.2f %9s  %s %s\n", qPrintable(padded(caption, 42)), r.oursMs, r.bareMs, r.ratio(),
                qPrintable(peak), qPrintable(padded(goalText(r.operation), 24)), met ? (*met ? "yes" : "NO") : "-");
}

void BenchTable::notMeasured(const QString& name, const QString& reason)
{
    m_notMeasured << std::pair{name, reason};
}

void BenchTable::print() const
{
    const bool large = m_size == QLatin1String("large");
    std::printf("\nsize %s, median of %d runs after a warm-up\n", qPrintable(m_size), m_runs);
    printHeader();
    for (const BenchResult& r : m_results) printRow(r);
    for (const BenchResult& r : m_results)
        if (!r.operation.note.isEmpty())
            std::printf("  %s: %s\n", qPrintable(r.operation.name), qPrintable(r.operation.note));
    for (const auto& [name, reason] : m_notMeasured)
        std::printf("not measured: %s (%s)\n", qPrintable(name), qPrintable(reason));
    std::printf("\n");
    for (const BenchResult& r : m_results) {
        const std::optional<bool> met = r.goalMet(large);
        std::printf("BENCH op=%s size=%s ours_ms=%.3f bare_ms=%.3f ratio=%.3f peak_mib=%.1f runs=%d goal_met=%s\n",
                    qPrintable(r.operation.name), qPrintable(m_size), r.oursMs, r.bareMs, r.ratio(), r.peakMib, r.runs,
                    met ? (*met ? "yes" : "no") : "none");
    }
    for (const auto& [name, reason] : m_notMeasured)
        std::printf("BENCH op=%s size=%s not_measured=1\n", qPrintable(name), qPrintable(m_size));
    std::fflush(stdout);
}

}  // namespace nor::bench
