#pragma once

#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// @brief The writes of the account cards (`FIRMALAR`) that modules below
/// the accounts ask for: a card made from a call-list entry. Runs on the
/// caller's transaction, inside the caller's unit of work.
class AccountBook {
public:
    AccountBook(Database& db, Transaction& tr);

    /// Inserts a card of the given columns and values; the column names
    /// come from the caller's fixed list, never from input.
    void insertCard(const QVariantHash& values);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::accounts
