#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace nor {
class Database;
class Query;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// @brief The account cards copied from one company into another (the
/// administration's company transfer): a card is copied with its own
/// columns under a new key from `AUTOINCFIRMALAR`, its rates zeroed when
/// empty and its balance carried or started at zero. Every call runs on the
/// caller's transaction, inside its unit of work.
class AccountCardCopy {
public:
    AccountCardCopy(Database& db, Transaction& tr);
    ~AccountCardCopy();

    /// The columns a copy takes over as they are, as one list.
    [[nodiscard]] static QString copiedColumns();

    /// Deletes every card of the company; returns how many went.
    qint64 removeCompany(const QString& company);
    /// Copies the card with key `sourceKey` into `company`; with
    /// `carryBalances` its debit, credit, balance and state go along,
    /// otherwise they start at zero ("S"). Returns the new key.
    qint64 copy(qint64 sourceKey, const QString& company, bool carryBalances);

private:
    [[nodiscard]] static QString statement(bool carryBalances);

    Database& m_db;
    Transaction& m_tr;
    // The copy statement, prepared once for the balances' choice it was made for.
    std::unique_ptr<Query> m_copy;
    std::optional<bool> m_copyCarries;
};

}  // namespace nor::accounts
