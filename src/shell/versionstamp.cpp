/*
 * Writes the program's version constant as a parameter through the caller's transaction and
 * returns a caption built from the same constant, so the two cannot differ.
 */
#include "versionstamp.h"

#include "database.h"
#include "newdatabase.h"
#include "programparameters.h"

namespace nor::shell {

QString VersionStamp::message()
{
    return QStringLiteral(" NORELSA Versiyon : %1 ").arg(QString::fromLatin1(data::NewDatabase::kVersion));
}

QString VersionStamp::write(Database& db, Transaction& tr)
{
    const QString version = QString::fromLatin1(data::NewDatabase::kVersion);
    data::ProgramParameters::write(db, tr, QStringLiteral("Versiyon"), version);
    return message();
}

}  // namespace nor::shell
