/*
 * Selects rows of the table a TableRecords describes, limited to one company, in the database's
 * default transaction, and lets fromQuery() turn each fetched row into values.
 */
#include "recordreads.h"

#include "database.h"
#include "query.h"

namespace nor::columns {

std::optional<RecordValues> readRecord(Database& db, const TableRecords& records, qint64 key, const QString& company)
{
    Query q(db, db.defaultTransaction());
    // Table and column names cannot be bound as parameters, so they are put into the text; the key
    // and the company are bound.
    q.prepare(QStringLiteral("select * from %1 where %2 = :key and SIRKETKODU = :company")
                  .arg(records.table(), records.keyColumn()));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), company);
    q.execute();
    if (!q.next()) return std::nullopt;
    return records.fromQuery(q);
}

QList<RecordValues> readLines(Database& db, const TableRecords& records, const QString& headerColumn, qint64 headerKey,
                              const QString& company)
{
    QList<RecordValues> out;
    // Returns before a query is prepared: a header key of 0 or below stands for no stored lines.
    if (headerKey <= 0) return out;
    Query q(db, db.defaultTransaction());
    q.prepare(QStringLiteral("select * from %1 where %2 = :key and SIRKETKODU = :company order by %3")
                  .arg(records.table(), headerColumn, records.keyColumn()));
    q.bind(QStringLiteral("key"), headerKey);
    q.bind(QStringLiteral("company"), company);
    q.execute();
    while (q.next()) out << records.fromQuery(q);
    return out;
}

}  // namespace nor::columns
