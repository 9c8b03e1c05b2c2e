#pragma once

#include <ibase.h>

namespace nor {

class Database;

/// A Firebird transaction. The program's shared transaction is read committed
/// with record versions and does not wait on locks; it is kept open for the
/// whole run and made durable by commit retaining.
class Transaction {
public:
    enum class Isolation { ReadCommitted, Snapshot };

    explicit Transaction(Database& db, Isolation isolation = Isolation::ReadCommitted);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();
    [[nodiscard]] bool isActive() const { return m_handle != 0; }
    /// Starts the transaction when it is not running.
    void ensureActive();
    void commit();
    void rollback();
    void commitRetaining();
    void rollbackRetaining();

    Database& database() { return m_db; }
    isc_tr_handle* handle() { return &m_handle; }

    // Nesting of units of work (see UnitOfWork): only the outermost commits.
    int& unitDepth() { return m_unitDepth; }
    bool& unitFailed() { return m_unitFailed; }

private:
    Database& m_db;
    Isolation m_isolation;
    isc_tr_handle m_handle = 0;
    int m_unitDepth = 0;
    bool m_unitFailed = false;
};

}  // namespace nor
