#pragma once

#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The indexes a bulk load leaves off while it writes: the engine
/// then writes rows only, and at the end builds each index by one sort of
/// the filled table, which also gives it its real selectivity.
///
/// Only plain indexes go off: an index that holds a key, a unique or a
/// foreign-key rule keeps working.
class LoadIndexes {
public:
    /// Makes the active plain indexes of these tables inactive and commits;
    /// returns their names.
    static QStringList deactivate(Database& db, Transaction& tr, const QStringList& tables);
    /// Makes the indexes active again (each is built from the table's rows)
    /// and commits.
    static void activate(Database& db, Transaction& tr, const QStringList& names);
    /// The schema's inactive indexes (none once a load is done).
    [[nodiscard]] static QStringList inactive(Database& db, Transaction& tr);
};

}  // namespace nor::bench
