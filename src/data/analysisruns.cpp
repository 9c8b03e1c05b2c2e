#include "analysisruns.h"

#include "database.h"
#include "query.h"

namespace nor::data {

qint64 newAnalysisRun(Database& db, Transaction& tr, const QString& table, qint64 previousRun)
{
    const QString name = table.toUpper();
    if (name != QLatin1String("ANALIZ1") && name != QLatin1String("ANALIZ2")) return 0;
    if (previousRun > 0)
        Query::exec(db, tr, QStringLiteral("delete from %1 where calisma = :run").arg(name),
                    {{QStringLiteral("run"), previousRun}});
    return db.genId(tr, QStringLiteral("AUTOINCANALIZCALISMA"));
}

}  // namespace nor::data
