#pragma once

#include <QString>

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

}  // namespace nor::data
