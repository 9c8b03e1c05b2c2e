/*
 * Describes the columns of the fixed-asset register and lists, saves and deletes its rows. The
 * column table drives both the check of the input and the writing of the row, so a column added
 * there takes part in both. The list functions only build statements, while a save or delete runs
 * in a unit of work of its own.
 */
#include "fixedassets.h"

#include "database.h"
#include "displayformat.h"
#include "query.h"
#include "stockcard.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::stock {

const TableRecords& fixedAssetRecords()
{
    static const TableRecords records(QStringLiteral("DEMIRBAS"), QStringLiteral("KAYITNO"),
                                      {{QStringLiteral("KAYITNO"), ColumnType::Key, 0, QStringLiteral("Kayıt No")},
                                       textColumn("DEMIRBASNO", 15, "Demirbaş No"),
                                       textColumn("DEMIRBASADI", 30, "Demirbas Adı"),
                                       textColumn("DEMIRBASTURU", 15, "Demirbas Türü"),
                                       textColumn("DEMIRBASCINSI", 25, "Demirbas Cinsi"),
                                       numberColumn("ADETI", "Adeti"),
                                       textColumn("BIRIMI", 5, "Birimi"),
                                       textColumn("BULUNDUGUYER", 30, "Bulundugu Yer"),
                                       textColumn("SORUMLUSU", 20, "Sorumlusu"),
                                       dateColumn("GIRISTARIHI", "Giriş Tarihi"),
                                       textColumn("ALINDIGIYER", 25, "Alindigi Yer"),
                                       numberColumn("GIRISTUTARI", "Tutarı"),
                                       textColumn("ACIKLAMA", 250, "Aciklama"),
                                       textColumn("OZELLIKLERI", 250, "Özellikleri"),
                                       dateColumn("CIKISTARIHI", "Cikiş Tarihi"),
                                       textColumn("CIKISNEDENI", 100, "Cikiş Nedeni")});
    return records;
}

FixedAssets::FixedAssets(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

ListStatement FixedAssets::all()
{
    return {QStringLiteral("select * from demirbas order by kayitno"), {}};
}

ListStatement FixedAssets::chosen(const QList<qint64>& keys)
{
    // An empty "in ()" is not valid SQL, so no keys gives a condition that matches no row.
    if (keys.isEmpty()) return {QStringLiteral("select * from demirbas where 1 = 0"), {}};
    QStringList marks;
    QVariantHash params;
    for (int i = 0; i < keys.size(); ++i) {
        // Each key gets its own parameter: the keys 7 and 9 give "in (:k0,:k1)" with k0 = 7 and k1
        // = 9.
        marks << QStringLiteral(":k%1").arg(i);
        params.insert(QStringLiteral("k%1").arg(i), keys.at(i));
    }
    return {QStringLiteral("select * from demirbas where kayitno in (%1) order by kayitno").arg(marks.join(u',')),
            params};
}

shell::RecordOutcome FixedAssets::save(const RecordValues& input, bool isNew)
{
    RecordValues row = input;
    // The conversion is run only for its ok flag, and columns the input lacks are passed over. The
    // first bad value ends the save before the unit opens, so nothing is written, and the refusal
    // names the column.
    for (const TableColumn& c : fixedAssetRecords().columns()) {
        bool ok = true;
        if (row.has(c.name)) (void)fixedAssetRecords().stored(c, row.values.value(c.name), &ok);
        if (!ok)
            return shell::RecordOutcome::refused(
                c.caption + QStringLiteral(": ") +
                    (c.type == ColumnType::Date ? stocktext::kNotADate : displayformat::kInvalidNumber),
                c.name);
    }
    UnitOfWork unit(m_tr);
    if (isNew) {
        // A positive key that came with a new row is kept; only zero or less draws one from the
        // generator.
        if (row.key <= 0) row.key = m_db.genId(m_tr, QStringLiteral("AUTOINCDEMIRBAS"));
        fixedAssetRecords().insert(m_db, m_tr, row.key, row);
    } else {
        // The key column leaves the values, so the row is identified by row.key and the update has
        // no KAYITNO value to write.
        row.values.remove(QStringLiteral("KAYITNO"));
        fixedAssetRecords().update(m_db, m_tr, row);
    }
    unit.commit();
    return shell::RecordOutcome::ok({}, row.key);
}

// The number of deleted rows is not looked at, so a key without a row also ends in ok.
shell::RecordOutcome FixedAssets::remove(qint64 key)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from demirbas where kayitno = :k"), {{QStringLiteral("k"), key}});
    unit.commit();
    return shell::RecordOutcome::ok({}, key);
}

}  // namespace nor::stock
