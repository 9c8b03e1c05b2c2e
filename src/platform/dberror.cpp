#include "dberror.h"

#include <ibase.h>

namespace nor {

namespace {

bool lockCodes(const QList<long>& codes)
{
    return codes.contains(isc_lock_conflict) || codes.contains(isc_update_conflict) || codes.contains(isc_deadlock);
}

// What the user reads: a row another user holds is said in one Turkish
// sentence, whatever the engine's English words; any other error keeps them.
QString userText(const QString& serverText, const QList<long>& codes)
{
    return lockCodes(codes) ? DbError::kBusy : serverText;
}

}  // namespace

const QString DbError::kBusy =
    QStringLiteral("Bu Kayıt Şu Anda Başka Bir Kullanıcının İşleminde. Lütfen Biraz Sonra Tekrar Deneyiniz.");

DbError::DbError(const QString& message, long sqlCode, QList<long> gdsCodes)
    : std::runtime_error(userText(message, gdsCodes).toStdString()),
      m_message(userText(message, gdsCodes)),
      m_serverText(message),
      m_sqlCode(sqlCode),
      m_gdsCodes(std::move(gdsCodes))
{}

bool DbError::isLockConflict() const
{
    return lockCodes(m_gdsCodes);
}

bool DbError::isDuplicateKey() const
{
    return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup);
}

bool DbError::isAlreadyExists() const
{
    // -607 unsuccessful metadata update: "already exists" for tables, generators,
    // indexes and columns alike.
    return m_message.contains(QLatin1String("already exists"), Qt::CaseInsensitive) ||
           m_message.contains(QLatin1String("duplicate"), Qt::CaseInsensitive);
}

}  // namespace nor
