#include "newdatabase.h"

#include "adminseed.h"
#include "database.h"
#include "kepttotals.h"
#include "programparameters.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::data {

QStringList NewDatabase::defaultModules()
{
    return admin::AdminSeed::defaultModules();
}

SchemaRunner::Result NewDatabase::create(Database& db, const QString& path, const ConnectParams& params,
                                         const std::function<void(int done, int total)>& progress)
{
    db.create(path, params);
    Transaction& tr = db.defaultTransaction();
    tr.ensureActive();
    SchemaRunner runner(db, tr);
    // The same list every start runs on an existing database, in the same order.
    const QList<UpgradeStatement>& statements = Schema::fullList();
    if (progress) {
        const int total = int(statements.size());
        runner.stepDone = [&progress, total, done = 0]() mutable { progress(++done, total); };
    }
    SchemaRunner::Result result = runner.run(statements);
    // The version says the schema is complete: not written when a statement failed.
    seed(db, result.ok());
    // The ledgers are empty: the kept totals are built at once.
    if (result.ok()) KeptTotals(db).build();
    return result;
}

void NewDatabase::seed(Database& db, bool withVersion)
{
    Transaction& tr = db.defaultTransaction();
    UnitOfWork unit(tr);
    admin::AdminSeed::addSystemCompany(db, tr);
    if (withVersion) ProgramParameters::addIfMissing(db, tr, QStringLiteral("Versiyon"), QString::fromLatin1(kVersion));
    unit.commit();
    addMissingModules(db);
}

int NewDatabase::addMissingModules(Database& db)
{
    return admin::AdminSeed::addMissingModules(db);
}

}  // namespace nor::data
