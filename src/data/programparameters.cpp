/*
 * Keeps named values in PARAMETRELER: one call overwrites, the other only fills a gap, and both
 * share one insert. Each puts its look at the table and its write in one unit of work.
 */
#include "programparameters.h"

#include "database.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::data {

namespace {

void insert(Database& db, Transaction& tr, const QString& name, const QVariant& value)
{
    Query::exec(db, tr,
                QStringLiteral("insert into PARAMETRELER (KAYIT_NO, PARAMETRE_ADI, PARAMETRE) values (:k, :n, :v)"),
                {{QStringLiteral("k"), db.genId(tr, QStringLiteral("AUTOINCPARAMETRELER"))},
                 {QStringLiteral("n"), name},
                 {QStringLiteral("v"), value}});
}

}  // namespace

void ProgramParameters::write(Database& db, Transaction& tr, const QString& name, const QVariant& value)
{
    UnitOfWork unit(tr);
    const qint64 updated =
        Query::exec(db, tr, QStringLiteral("update PARAMETRELER set PARAMETRE = :v where PARAMETRE_ADI = :n"),
                    {{QStringLiteral("v"), value}, {QStringLiteral("n"), name}});
    // Zero updated rows is the sign that the name is new, so no select is needed first.
    if (updated == 0) insert(db, tr, name, value);
    unit.commit();
}

bool ProgramParameters::addIfMissing(Database& db, Transaction& tr, const QString& name, const QVariant& value)
{
    UnitOfWork unit(tr);
    // count(*) returns a row even without a match, so a new name gives 0; a name stored with a
    // null value still counts as present.
    const bool missing =
        Query::scalar(db, tr, QStringLiteral("select count(*) from PARAMETRELER where PARAMETRE_ADI = :n"),
                      {{QStringLiteral("n"), name}})
            .toLongLong() == 0;
    if (missing) insert(db, tr, name, value);
    unit.commit();
    return missing;
}

}  // namespace nor::data
