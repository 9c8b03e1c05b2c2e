#include "versionstamp.h"

#include "database.h"
#include "newdatabase.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::shell {

QString VersionStamp::message()
{
    return QStringLiteral(" NORELSA Versiyon : %1 ").arg(QString::fromLatin1(data::NewDatabase::kVersion));
}

QString VersionStamp::write(Database& db, Transaction& tr)
{
    const QString version = QString::fromLatin1(data::NewDatabase::kVersion);
    UnitOfWork unit(tr);
    const qint64 updated = Query::exec(db, tr,
                                       QStringLiteral("update PARAMETRELER set PARAMETRE = :v where PARAMETRE_ADI = "
                                                      "'Versiyon'"),
                                       {{QStringLiteral("v"), version}});
    if (updated == 0) {
        Query::exec(db, tr,
                    QStringLiteral("insert into PARAMETRELER (KAYIT_NO, PARAMETRE_ADI, PARAMETRE) values (:n, "
                                   "'Versiyon', :v)"),
                    {{QStringLiteral("n"), db.genId(tr, QStringLiteral("AUTOINCPARAMETRELER"))},
                     {QStringLiteral("v"), version}});
    }
    unit.commit();
    return message();
}

}  // namespace nor::shell
