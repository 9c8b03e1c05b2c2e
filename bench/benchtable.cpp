/*
 * Gathers benchmark results and writes them out in three shapes: an aligned console table, BENCH
 * lines with key=value fields, and a Markdown table. Results and unmeasured operations wait in two
 * lists in the order they were added, and print() and writeMarkdown() walk those lists without
 * changing them, so everything has to be added before either is called. Both ask
 * BenchResult::goalMet() for the verdict, and the size name matters there: the millisecond limit
 * counts for a size called "large" and no other.
 */
#include "benchtable.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace nor::bench {
namespace {

// The limit for the large size is shown for every size, although goalMet() applies it to large
// runs alone. A ratio goal of 1.5 with a limit of 1000 gives "≤ 1.5×, large < 1000 ms".
QString goalText(const BenchOperation& op)
{
    QStringList parts;
    if (op.goalRatio)
        parts << QStringLiteral("≤ %1×%2").arg(*op.goalRatio, 0, 'f', 1).arg(op.qtFloor ? " Qt floor" : "");
    if (op.largeLimitMs) parts << QStringLiteral("large < %1 ms").arg(*op.largeLimitMs, 0, 'f', 0);
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(QStringLiteral(", "));
}

// Pads by characters, where a printf width would count encoded bytes and misplace the columns
// after "≤" or a Turkish letter in a multi-byte encoding. Longer text is kept whole, so it pushes
// the rest of its row to the right.
QString padded(const QString& text, int width)
{
    return text.leftJustified(width);
}

}  // namespace

// An empty result means there is nothing to judge: no warm run, or no goal that applies to this
// size.
std::optional<bool> BenchResult::goalMet(bool largeSize) const
{
    // Goals are on the warm figures; an operation measured only cold is judged on those;
    // one not measured warm in this run (--cold-only) is not judged.
    const bool warm = !operation.coldOnly;
    if (warm && runs == 0) return std::nullopt;
    const double ours = warm ? oursMs : oursColdMs.value_or(0.0);
    // A window with a Qt floor is judged against that floor.
    const double bare = warm ? qtFloorMs.value_or(bareMs) : bareColdMs.value_or(0.0);
    std::optional<bool> met;
    // A floor of 0 fails the goal instead of leaving it open. With a goal of 1.5 and a floor of
    // 100 ms, 150 ms still passes.
    if (operation.goalRatio) met = bare > 0 && ours <= *operation.goalRatio * bare;
    // Both goals have to hold. value_or(true) lets the limit decide alone when there is no ratio
    // goal, and a time equal to the limit fails.
    if (largeSize && operation.largeLimitMs) met = met.value_or(true) && ours < *operation.largeLimitMs;
    return met;
}

BenchTable::BenchTable(QString size, int runs, int coldRuns)
    : m_size(std::move(size)), m_runs(runs), m_coldRuns(coldRuns)
{}

void BenchTable::add(const BenchResult& result)
{
    m_results << result;
}

namespace {

QString ms(const std::optional<double>& v)
{
    return v ? QString::number(*v, 'f', 2) : QStringLiteral("-");
}

}  // namespace

// The widths, 42 and 24 included, are repeated in printRow() and have to change there too.
void BenchTable::printHeader() const
{
    std::printf("%s %10s %10s %7s %10s %7s %10s %10s %9s  %s %s\n", qPrintable(padded(QStringLiteral("operation"), 42)),
                "warm ours", "warm bare", "ratio", "Qt floor", "Qt ratio", "cold ours", "cold bare", "peak MiB",
                qPrintable(padded(QStringLiteral("goal"), 24)), "met");
}

void BenchTable::printRow(const BenchResult& r) const
{
    const std::optional<bool> met = r.goalMet(m_size == QLatin1String("large"));
    QString caption = r.operation.caption;
    const bool warm = !r.operation.coldOnly && r.runs > 0;
    // Marks a row whose warm figures rest on another number of runs than print() announces above
    // the table, for example " (1 run)" or " (3 runs)".
    if (warm && r.runs != m_runs) caption += QStringLiteral(" (%1 run%2)").arg(r.runs).arg(r.runs == 1 ? "" : "s");
    const double peakValue = std::max(r.peakMib, r.coldPeakMib);
    const QString peak = peakValue <= 0.0 ? QStringLiteral("-") : QString::number(peakValue, 'f', 1);
    const std::optional<double> oursWarm = warm ? std::optional<double>(r.oursMs) : std::nullopt;
    const std::optional<double> bareWarm = warm ? std::optional<double>(r.bareMs) : std::nullopt;
    const QString ratio = warm && r.bareMs > 0 ? QString::number(r.ratio(), 'f', 2) : QStringLiteral("-");
    const std::optional<double> qtRatio = warm ? r.qtRatio() : std::nullopt;
    std::printf("%s %10s %10s %7s %10s %7s %10s %10s %9s  %s %s\n", qPrintable(padded(caption, 42)),
                qPrintable(ms(oursWarm)), qPrintable(ms(bareWarm)), qPrintable(ratio),
                qPrintable(ms(warm ? r.qtFloorMs : std::nullopt)), qPrintable(ms(qtRatio)),
                qPrintable(ms(r.oursColdMs)), qPrintable(ms(r.bareColdMs)), qPrintable(peak),
                qPrintable(padded(goalText(r.operation), 24)), met ? (*met ? "yes" : "NO") : "-");
}

void BenchTable::printListRow(const BenchOperation& op)
{
    // An operation with a notCold text is listed as warm alone; coldOnly is looked at first, so it
    // wins when both are set.
    const char* timing = op.coldOnly ? "cold" : op.notCold.isEmpty() ? "warm+cold" : "warm";
    std::printf("%s\t%s\t%s\t%s\n", qPrintable(op.name), timing, qPrintable(goalText(op)), qPrintable(op.caption));
    std::fflush(stdout);
}

void BenchTable::notMeasured(const QString& name, const QString& reason)
{
    m_notMeasured << std::pair{name, reason};
}

void BenchTable::print() const
{
    const bool large = m_size == QLatin1String("large");
    const QString warm =
        m_runs > 0 ? QStringLiteral("median of %1 runs after a warm-up").arg(m_runs) : QStringLiteral("not measured");
    const QString cold =
        m_coldRuns > 0 ? QStringLiteral("median of %1 new processes").arg(m_coldRuns) : QStringLiteral("not measured");
    std::printf("\nsize %s, warm: %s; cold: %s\n", qPrintable(m_size), qPrintable(warm), qPrintable(cold));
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
        // Missing times are written as -1 so that each time field still holds a number for
        // scripts; the verdict becomes "none" when goalMet() has nothing to judge.
        std::printf(
            "BENCH op=%s size=%s ours_ms=%.3f bare_ms=%.3f ratio=%.3f cold_ours_ms=%.3f cold_bare_ms=%.3f "
            "peak_mib=%.1f runs=%d goal_met=%s qt_floor_ms=%.3f qt_ratio=%.3f\n",
            qPrintable(r.operation.name), qPrintable(m_size), r.runs > 0 ? r.oursMs : -1.0,
            r.runs > 0 ? r.bareMs : -1.0, r.runs > 0 ? r.ratio() : -1.0, r.oursColdMs.value_or(-1),
            r.bareColdMs.value_or(-1), std::max(r.peakMib, r.coldPeakMib), r.runs, met ? (*met ? "yes" : "no") : "none",
            r.runs > 0 ? r.qtFloorMs.value_or(-1) : -1.0, r.runs > 0 ? r.qtRatio().value_or(-1) : -1.0);
    }
    for (const auto& [name, reason] : m_notMeasured)
        std::printf("BENCH op=%s size=%s not_measured=1\n", qPrintable(name), qPrintable(m_size));
    std::fflush(stdout);
}

bool BenchTable::writeMarkdown(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
    QTextStream out(&file);
    const bool large = m_size == QLatin1String("large");
    // A pipe inside a cell would end it.
    const auto cell = [](QString text) { return text.replace(QLatin1Char('|'), QStringLiteral("\\|")); };
    out << "| # | operation | what a user does | ours ms | floor ms | ratio | Qt floor ms | ratio to Qt floor | cold "
           "ours / floor ms | peak MiB | goal | met |\n";
    out << "|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---|---|\n";
    int n = 0;
    for (const BenchResult& r : m_results) {
        const bool warm = !r.operation.coldOnly && r.runs > 0;
        const std::optional<bool> met = r.goalMet(large);
        const double peakValue = std::max(r.peakMib, r.coldPeakMib);
        // The cold cell depends on our own figure; if just the floor is missing, it reads like
        // "12.00 / -".
        const QString cold =
            r.oursColdMs ? ms(r.oursColdMs) + QStringLiteral(" / ") + ms(r.bareColdMs) : QStringLiteral("-");
        out << "| " << ++n << " | `" << r.operation.name << "` | " << cell(r.operation.caption) << " | "
            << (warm ? ms(r.oursMs) : QStringLiteral("-")) << " | " << (warm ? ms(r.bareMs) : QStringLiteral("-"))
            << " | " << (warm && r.bareMs > 0 ? QString::number(r.ratio(), 'f', 2) : QStringLiteral("-")) << " | "
            << ms(warm ? r.qtFloorMs : std::nullopt) << " | " << ms(warm ? r.qtRatio() : std::nullopt) << " | " << cold
            << " | " << (peakValue > 0.0 ? QString::number(peakValue, 'f', 0) : QStringLiteral("-")) << " | "
            << cell(goalText(r.operation)) << " | " << (met ? (*met ? "yes" : "**no**") : "-") << " |\n";
    }
    // These rows stay unnumbered, and the nine empty cells fill them up to the header's twelve
    // columns.
    for (const auto& [name, reason] : m_notMeasured)
        out << "| | `" << name << "` | not measured: " << cell(reason) << " | | | | | | | | | |\n";
    // Text may sit in the stream's buffer until here, so the error state is meaningful after the
    // flush and not before.
    out.flush();
    return file.error() == QFileDevice::NoError;
}

}  // namespace nor::bench
