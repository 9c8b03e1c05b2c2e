#pragma once

#include "benchoperation.h"

#include <QList>
#include <QString>

namespace nor::bench {

/// @brief The runner's output: a table for people, one `BENCH` line per
/// operation for scripts, and the operations not measured with the reason.
class BenchTable {
public:
    BenchTable(QString size, int runs, int coldRuns);

    void add(const BenchResult& result);
    void notMeasured(const QString& name, const QString& reason);
    void print() const;
    /// The table as Markdown, one row per operation in the run's order, for
    /// the benchmark page (`scripts/bench-page.sh`); false when the file
    /// cannot be written.
    [[nodiscard]] bool writeMarkdown(const QString& path) const;

    /// One line of `bench_run --list`: the operation's name, how it is timed
    /// (warm, warm+cold, cold), its goals and its caption, tab-separated.
    static void printListRow(const BenchOperation& op);

private:
    void printHeader() const;
    void printRow(const BenchResult& r) const;

    QString m_size;
    int m_runs;
    int m_coldRuns;
    QList<BenchResult> m_results;
    QList<std::pair<QString, QString>> m_notMeasured;
};

}  // namespace nor::bench
