/*
 * Decides whether the rows of an open dataset can be written back to their table, and sets the
 * dataset up for it. enable() reads the origin of the listed columns, asks keyOf() for the table's
 * key and, when all fits, keeps table, keys and editable columns in the object. checkSingleRow()
 * builds its count from these kept names, so it throws until an enable() has succeeded.
 */
#include "resultroweditor.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "query.h"

#include <QSet>

namespace nor::admin {

const QString ResultRowEditor::kNotEditable = QStringLiteral(
    "Bu Liste Düzenlenemez. Düzenleme İçin Satırlar Tek Bir Tablodan, Anahtar Alanlarıyla Birlikte "
    "Listelenmelidir.");
const QString ResultRowEditor::kKeyNotUnique =
    QStringLiteral("Bu Satırın Anahtarı Tabloda Tek Bir Kaydı Göstermiyor. İşlem Yapılmadı.");

ResultRowEditor::ResultRowEditor(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// Reads the primary key columns from the Firebird catalogue in key order, so a key of two columns
// gives two names. An empty list means that no usable key was found.
QStringList ResultRowEditor::keyOf(const QString& table) const
{
    QStringList keys;
    Query pk(m_db, m_tr);
    pk.prepare(
        QStringLiteral("select trim(s.rdb$field_name) from rdb$relation_constraints c "
                       "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                       "where c.rdb$relation_name = :t and c.rdb$constraint_type = :k "
                       "order by s.rdb$field_position"));
    pk.bind(QStringLiteral("t"), table);
    pk.bind(QStringLiteral("k"), QStringLiteral("PRIMARY KEY"));
    pk.execute();
    while (pk.next()) keys << pk.value(0).toString().trimmed();
    if (!keys.isEmpty()) return keys;
    // The older tables have no declared key: their running number is the
    // first column, declared NOT NULL.
    Query first(m_db, m_tr);
    first.prepare(
        QStringLiteral("select first 1 trim(rdb$field_name), coalesce(rdb$null_flag, 0) "
                       "from rdb$relation_fields where rdb$relation_name = :t order by rdb$field_position"));
    first.bind(QStringLiteral("t"), table);
    first.execute();
    // NOT NULL alone does not prove that the values are unique, which is why checkSingleRow()
    // counts the rows before a write.
    if (first.next() && first.value(1).toInt() == 1) keys << first.value(0).toString().trimmed();
    return keys;
}

bool ResultRowEditor::enable(Dataset& rows)
{
    if (!rows.isOpen()) return false;
    QSet<QString> tables;
    for (int i = 0; i < rows.fieldCount(); ++i)
        if (!rows.fieldInfo(i).relation.isEmpty()) tables.insert(rows.fieldInfo(i).relation.trimmed());
    // Computed columns have no relation and were not counted, so an expression beside the columns
    // of one table does not stop the editing. A join that lists columns of two tables gives 2 and
    // is refused.
    if (tables.size() != 1) return false;
    const QString table = *tables.cbegin();
    if (!Database::isIdentifier(table)) return false;
    const QStringList keys = keyOf(table);
    if (keys.isEmpty()) return false;
    // Each key column must be listed under its own name: the update finds the
    // row by the field's name.
    const auto listedAsItself = [&rows, &table](const QString& column) {
        const int i = rows.fieldIndex(column);
        return i >= 0 && rows.fieldInfo(i).relation.trimmed() == table && rows.fieldInfo(i).column == column;
    };
    for (const QString& k : keys)
        if (!Database::isIdentifier(k) || !listedAsItself(k)) return false;
    QStringList editable;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const FieldInfo& f = rows.fieldInfo(i);
        // A column listed under an alias is left out: "ACIKLAMA as A" has the column ACIKLAMA but
        // the name A, and the write goes by the name.
        if (f.relation.trimmed() != table || f.column != f.name || keys.contains(f.name)) continue;
        if (f.type == FieldType::BinaryBlob || f.type == FieldType::Unknown) continue;
        editable << f.name;
    }
    // Nothing is set before this point, so a refused dataset stays as it was.
    rows.setUpdateTable(table, keys);
    rows.setAutoCommit(true);
    m_table = table;
    m_keys = keys;
    m_editable = editable;
    return true;
}

void ResultRowEditor::checkSingleRow(const Dataset& rows) const
{
    if (m_table.isEmpty()) throw DbError(kNotEditable);
    QStringList where;
    QVariantHash params;
    for (int i = 0; i < m_keys.size(); ++i) {
        // Parameters are numbered by position, so two keys A and B give "A = :k0 and B = :k1".
        const QString name = QStringLiteral("k%1").arg(i);
        where << m_keys.at(i) + QStringLiteral(" = :") + name;
        params.insert(name, rows.value(m_keys.at(i)));
    }
    // The table and key names are the server's own (enable()).
    const qint64 found = Query::scalar(m_db, m_tr,
                                       QStringLiteral("select count(*) from ") + m_table + QStringLiteral(" where ") +
                                           where.join(QStringLiteral(" and ")),
                                       params)
                             .toLongLong();
    // A count of 0 means the row is no longer there under this key, 2 or more that a write would
    // hit several rows. Both are refused.
    if (found != 1) throw DbError(kKeyNotUnique);
}

}  // namespace nor::admin
