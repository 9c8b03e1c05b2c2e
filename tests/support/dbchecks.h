#pragma once

#include <QString>

#include <functional>

namespace nor {
class Database;
}

namespace nor::test {

/// Sequential and indexed record reads of one table.
struct TableReads {
    qint64 sequential = 0;
    qint64 indexed = 0;
};

/// The record reads of `table` (as the database names it) by this connection while `work` runs.
[[nodiscard]] TableReads readsOf(Database& db, const QString& table, const std::function<void()>& work);

/// Empty when every card of the account carries the balance its ledger rows
/// in `currency` give, summed here row by row in kuruş; otherwise what differs.
[[nodiscard]] QString cacheMismatch(Database& db, const QString& company, const QString& code,
                                    const QString& currency = QStringLiteral("TL"));

}  // namespace nor::test
