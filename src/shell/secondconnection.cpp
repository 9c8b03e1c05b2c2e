/*
 * Chooses the database a copy writes to and commits there; targetFor must run before commit, which
 * follows the choice it recorded.
 */
#include "secondconnection.h"

#include "transaction.h"

namespace nor::shell {

SecondConnection::SecondConnection(ConnectParams params)
    : m_params(std::move(params)), m_db(std::make_unique<Database>())
{}

SecondConnection::~SecondConnection() = default;

Database& SecondConnection::targetFor(Database& shared, const QString& targetPath, const QString& sharedPath)
{
    const QString target = targetPath.trimmed();
    // Cleared before attaching, so if attach throws, commit does not pick this connection.
    m_usesSecond = false;
    if (target.isEmpty() || target == sharedPath.trimmed()) return shared;
    if (m_db->isConnected()) m_db->detach();
    m_db->attach(target, m_params);
    m_db->defaultTransaction().ensureActive();
    m_usesSecond = true;
    return *m_db;
}

void SecondConnection::commit(Database& shared)
{
    Transaction& tr = m_usesSecond ? m_db->defaultTransaction() : shared.defaultTransaction();
    tr.ensureActive();
    tr.commitWrites();
}

}  // namespace nor::shell
