#pragma once

#include "database.h"

#include <QString>

#include <memory>

namespace nor::shell {

/// @brief The second database connection the copy-to-another-company
/// commands write through when the target company keeps its data in
/// another database.
///
/// It signs on like the shared connection (user, password from the
/// settings, WIN1254, dialect 1) and has its own read-committed, no-wait
/// transaction, its writes made durable by a hard commit. It stays attached to the
/// last target until the next copy moves it.
class SecondConnection {
public:
    explicit SecondConnection(ConnectParams params);
    ~SecondConnection();
    SecondConnection(const SecondConnection&) = delete;
    SecondConnection& operator=(const SecondConnection&) = delete;

    /// The database a copy writes to: the shared one when the target path is
    /// empty or the shared connection's own, otherwise this connection,
    /// attached anew to the target (DbError when it cannot be opened).
    Database& targetFor(Database& shared, const QString& targetPath, const QString& sharedPath);
    /// True when the last targetFor chose this connection.
    [[nodiscard]] bool usesSecond() const { return m_usesSecond; }
    /// The copy's commit of its writes on whichever database it wrote to.
    void commit(Database& shared);

    [[nodiscard]] Database& database() { return *m_db; }

private:
    ConnectParams m_params;
    std::unique_ptr<Database> m_db;
    bool m_usesSecond = false;
};

}  // namespace nor::shell
