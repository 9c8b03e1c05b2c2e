/*
 * Builds the list statements for the sales terms of product groups and writes or deletes single
 * rows. The list methods only return SQL with its parameters, and running it is left to the
 * caller. Saving and deleting check the user's right first, then work inside a unit of work on the
 * transaction given at construction. The column table from salesTermRecords serves both the check
 * of the input and the write.
 */
#include "salesterms.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::stock {

const TableRecords& salesTermRecords()
{
    // Built on the first call and shared by all later ones.
    static const TableRecords records(QStringLiteral("SATISSARTI"), QStringLiteral("KAYITNO"),
                                      {{QStringLiteral("KAYITNO"), ColumnType::Key, 0, QStringLiteral("K.No")},
                                       textColumn("URUNGRUBU", 20, "Grup Kodu"),
                                       dateColumn("LISTETARIHI", "Liste tarihi"),
                                       dateColumn("DUZENLEMETARIHI", "Düz.Tarihi"),
                                       textColumn("DUZENLIYEN", 20, "Düzenleyen"),
                                       textColumn("NAKIT", 15, "Nakit"),
                                       textColumn("NAKIT_MAX", 15, "Nakit Max"),
                                       textColumn("OTUZGUN", 15, "30 Gün"),
                                       textColumn("KIRKBESGUN", 15, "45 Gün"),
                                       textColumn("ATMISGUN", 15, "60 Gün"),
                                       textColumn("DOKSANGUN", 15, "90 Gün"),
                                       textColumn("ACIKLAMA", 250, "Acıklama")});
    return records;
}

// The database and transaction are kept as references and must outlive this object. The date is
// taken once, here, and used by each save.
SalesTerms::SalesTerms(Database& db, Transaction& tr, shell::Rights rights, QDate today)
    : m_db(db), m_tr(tr), m_rights(std::move(rights)), m_today(today)
{}

ListStatement SalesTerms::all(Order order)
{
    QString sql = QStringLiteral("select * from satissarti");
    if (order == Order::DateAndGroup) sql += QStringLiteral(" order by duzenlemetarihi, urungrubu");
    if (order == Order::Author) sql += QStringLiteral(" order by duzenliyen, duzenlemetarihi, urungrubu");
    return {sql, {}};
}

ListStatement SalesTerms::ofGroup(const QString& group)
{
    return {QStringLiteral("select * from satissarti where urungrubu = cast(:g as varchar(250))"),
            {{QStringLiteral("g"), shell::sqlValue(group)}}};
}

shell::RecordOutcome SalesTerms::save(const RecordValues& input, bool isNew)
{
    if (!m_rights.has(isNew ? shell::Right::YENIKAYIT : shell::Right::DEGISTIRME))
        return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    RecordValues row = input;
    // A trial conversion: the stored value is thrown away and only the flag counts. A value the
    // column cannot take is refused under the column's caption before anything is written; columns
    // missing from the input are skipped.
    for (const TableColumn& c : salesTermRecords().columns()) {
        bool ok = true;
        if (row.has(c.name)) (void)salesTermRecords().stored(c, row.values.value(c.name), &ok);
        if (!ok) return shell::RecordOutcome::refused(c.caption + QStringLiteral(": ") + stocktext::kNotADate, c.name);
    }
    // Replaces whatever date the caller sent, with the time set to midnight.
    row.set(QStringLiteral("DUZENLEMETARIHI"), QDateTime(m_today, QTime(0, 0)));
    UnitOfWork unit(m_tr);
    if (isNew) {
        row.key = m_db.genId(m_tr, QStringLiteral("AUTOINCSATISSARTI"));
        salesTermRecords().insert(m_db, m_tr, row.key, row);
    } else {
        // The key column is dropped from the values to write; row.key still tells which row to
        // update.
        row.values.remove(QStringLiteral("KAYITNO"));
        salesTermRecords().update(m_db, m_tr, row);
    }
    unit.commit();
    return shell::RecordOutcome::ok({}, row.key);
}

shell::RecordOutcome SalesTerms::remove(qint64 key)
{
    if (!m_rights.has(shell::Right::SILME)) return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    UnitOfWork unit(m_tr);
    // The number of deleted rows is not looked at, so a key without a row also ends in ok.
    Query::exec(m_db, m_tr, QStringLiteral("delete from satissarti where kayitno = :k"), {{QStringLiteral("k"), key}});
    unit.commit();
    return shell::RecordOutcome::ok({}, key);
}

}  // namespace nor::stock
