#include "dberror.h"

#include <ibase.h>

namespace nor {

DbError::DbError(const QString& message, long sqlCode, QList<long> gdsCodes)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode), m_gdsCodes(std::move(gdsCodes))
{}

bool DbError::isLockConflict() const
{
    return hasCode(isc_lock_conflict) || hasCode(isc_update_conflict) || hasCode(isc_deadlock);
}

bool DbError::isAlreadyExists() const
{
    // -607 unsuccessful metadata update: "already exists" for tables, generators,
    // indexes and columns alike.
    return m_message.contains(QLatin1String("already exists"), Qt::CaseInsensitive) ||
           m_message.contains(QLatin1String("duplicate"), Qt::CaseInsensitive);
}

}  // namespace nor
