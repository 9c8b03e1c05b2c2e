#pragma once

#include <QVariant>

#include <memory>

namespace nor {
class Database;
class Query;
class Transaction;
}  // namespace nor

namespace nor::contracts {

/// @brief The contracts copied from one company into another (the
/// administration's company transfer): a contract is copied with its own
/// columns under a new key from `AUTOINCSOZLESME`, its empty amounts 0, and
/// with `closeLedger` its ledger mark (`CHATMA`) "H". Every call runs on the
/// caller's transaction, inside its unit of work; each value as the caller stores it.
class ContractCopy {
public:
    ContractCopy(Database& db, Transaction& tr, bool closeLedger);
    ~ContractCopy();

    /// Deletes every contract of the company; returns how many went.
    qint64 removeCompany(const QVariant& company);
    /// Copies the contract with key `key` of `source` into `target`.
    void copy(qint64 key, const QVariant& source, const QVariant& target);

private:
    Database& m_db;
    Transaction& m_tr;
    bool m_closeLedger;
    std::unique_ptr<Query> m_copy;  // prepared once
};

}  // namespace nor::contracts
