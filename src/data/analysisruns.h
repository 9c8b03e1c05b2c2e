#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::data {

/// @brief The analysis scratch tables (`ANALIZ1`, `ANALIZ2`) are shared by
/// every user: each run writes its rows under a key of its own (`CALISMA`),
/// so two users' analyses never mix or wipe each other. A window keeps the
/// key of its last run and hands it back at the next one, which removes
/// those rows first. `table` is one of the two names (never user input).
qint64 newAnalysisRun(Database& db, Transaction& tr, const QString& table, qint64 previousRun);

/// One row of a month analysis: its title, its total as text and its twelve
/// month cells (a missing month is 0).
struct MonthAnalysisRow {
    QVariant aciklama1;  ///< `ACIKLAMA1`
    QVariant aciklama2;  ///< `ACIKLAMA2`
    QList<double> months;
};

/// Writes the rows of a month analysis into `ANALIZ1` under `run`, in order,
/// each with a key from `AUTOINCANALIZ1`, on the caller's transaction.
void writeMonthRows(Database& db, Transaction& tr, qint64 run, const QList<MonthAnalysisRow>& rows);

}  // namespace nor::data
