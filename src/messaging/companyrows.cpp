/*
 * Inserts, updates and deletes single rows of one company, each call in its own unit of work on
 * the default transaction. An update or delete matches key and company together, so a row of
 * another company gives the same "nothing" as a missing one.
 */
#include "companyrows.h"

#include "database.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::messaging {

namespace {

const QString kCompany = QStringLiteral("SIRKETKODU");

}  // namespace

shell::RecordOutcome saveCompanyRow(Database& db, const columns::TableRecords& records, const QString& company,
                                    const QString& generator, columns::RecordValues row, const QStringList& kept)
{
    Transaction& tr = db.defaultTransaction();
    UnitOfWork unit(tr);
    if (row.key == 0) {
        // Overwrites whatever company the caller's values hold, so a new row lands in the given
        // company.
        row.set(kCompany, company);
        row.key = db.genId(tr, generator);
        records.insert(db, tr, row.key, row);
    } else {
        // Taken out of the values so that an update cannot move the row to another company; update
        // gets the company as a separate argument.
        row.values.remove(kCompany);
        for (const QString& column : kept) row.values.remove(column);
        // Returns before the commit, since no row was changed.
        if (records.update(db, tr, row, company) == 0) return shell::RecordOutcome::nothing();
    }
    unit.commit();
    return shell::RecordOutcome::ok({}, row.key);
}

shell::RecordOutcome removeCompanyRow(Database& db, const columns::TableRecords& records, const QString& company,
                                      qint64 key, const QString& message)
{
    Transaction& tr = db.defaultTransaction();
    UnitOfWork unit(tr);
    Query q(db, tr);
    // The table and key column come from the fixed column list, never from input.
    q.prepare(QStringLiteral("delete from %1 where %2 = :key and SIRKETKODU = :company")
                  .arg(records.table(), records.keyColumn()));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), company);
    q.execute();
    const qint64 removed = q.rowsAffected();
    unit.commit();
    return removed > 0 ? shell::RecordOutcome::ok(message, key) : shell::RecordOutcome::nothing();
}

}  // namespace nor::messaging
