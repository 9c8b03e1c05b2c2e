/*
 * Runs the SQL for one company-owned table, whose name and columns come from the given
 * TableRecords. Reads, updates and deletes are limited to the company of the login context, so a
 * key of another company finds no row. A new row gets its key from the generator before it is
 * stored, which lets a window fill and show it first. The writing methods work in the default
 * transaction under a UnitOfWork and commit before they answer ok.
 */
#include "companyrecords.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::transport {

using columns::RecordValues;
using shell::RecordOutcome;

CompanyRecords::CompanyRecords(Database& db, shell::LoginContext ctx, const columns::TableRecords& records,
                               QString generator)
    : m_db(db), m_ctx(std::move(ctx)), m_records(records), m_generator(std::move(generator))
{}

columns::ListStatement CompanyRecords::list(const std::optional<std::pair<QString, QString>>& filter) const
{
    QString sql = QStringLiteral("select * from %1 where sirketkodu = :s").arg(m_records.table());
    QVariantHash params{{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}};
    if (filter) {
        const QString column = m_records.known(filter->first);
        // The filter's column name reaches the SQL text only through known(). When that gives an
        // empty name the filter is dropped, and the company's whole list comes back rather than an
        // error.
        if (!column.isEmpty()) {
            sql += QStringLiteral(" and %1 = :v").arg(column);
            params.insert(QStringLiteral("v"), shell::sqlValue(filter->second));
        }
    }
    return {sql + QStringLiteral(" order by kayitno desc"), params};
}

qint64 CompanyRecords::count() const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select count(*) from %1 where sirketkodu = :s").arg(m_records.table()));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    return q.next() ? q.value(0).toLongLong() : 0;
}

qint64 CompanyRecords::nextKey() const
{
    return m_db.genId(m_db.defaultTransaction(), m_generator);
}

RecordValues CompanyRecords::newRecord(qint64 key, const QDate& today) const
{
    RecordValues r;
    r.key = key;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(today, QTime(0, 0)));
    return r;
}

RecordOutcome CompanyRecords::save(const RecordValues& given, bool isNew, const QList<RequiredColumn>& required)
{
    // A value of blanks counts as empty. The order of `required` decides which message is shown
    // when several are missing.
    for (const RequiredColumn& c : required)
        if (given.text(c.column).trimmed().isEmpty()) return RecordOutcome::refused(c.message, c.column);
    RecordValues row = given;
    // Set again whatever the caller's row holds, so a save cannot move a row to another company.
    row.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // An update that matches no row, for instance one deleted meanwhile, leaves before the commit.
    if (isNew)
        m_records.insert(m_db, tr, row.key, row);
    else if (m_records.update(m_db, tr, row, m_ctx.aktifsirketkodu) == 0)
        return RecordOutcome::nothing();
    unit.commit();
    return RecordOutcome::ok({}, row.key);
}

RecordOutcome CompanyRecords::copy(qint64 key, const QString& message)
{
    RecordValues row = read(key);
    // read() answers key 0 for a row it did not find. Otherwise only the key is replaced below:
    // the copy keeps the source's user and entry day too.
    if (row.key == 0) return RecordOutcome::nothing();
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    row.key = m_db.genId(tr, m_generator);
    m_records.insert(m_db, tr, row.key, row);
    unit.commit();
    return RecordOutcome::ok(message, row.key);
}

RecordOutcome CompanyRecords::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query::exec(m_db, tr,
                QStringLiteral("delete from %1 where kayitno = :k and sirketkodu = :s").arg(m_records.table()),
                {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}});
    unit.commit();
    return RecordOutcome::ok({}, key);
}

RecordValues CompanyRecords::read(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from %1 where kayitno = :k and sirketkodu = :s").arg(m_records.table()));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    if (!q.next()) return {};
    RecordValues r = m_records.fromQuery(q);
    r.key = key;
    return r;
}

}  // namespace nor::transport
