/*
 * Turns rows held by column name into parameterized insert and update statements, and dataset or
 * query rows back into such records. The column list drives both directions: writing walks it,
 * passes each value the record holds through stored() and binds the result, while reading picks up
 * just the listed columns the source offers. A column absent from a record therefore stays out of
 * the statement, whereas one present with a null value writes NULL. Table and column names are
 * spliced into the SQL text, so they must come from the fixed lists and not from input.
 */
#include "tablerecords.h"

#include "dataset.h"
#include "displayformat.h"
#include "query.h"
#include "storedtext.h"
#include "typeddate.h"

namespace nor::columns {

void ListStatement::openIn(Dataset& ds) const
{
    // The same statement again (other values) is opened over the open one,
    // which the dataset closes quietly: its views keep their columns.
    if (ds.sql() != sql) ds.setSql(sql);
    ds.clearParams();
    ds.setParams(params);
    ds.open();
}

TableColumn textColumn(const char* name, int width, const char* caption)
{
    return {QString::fromLatin1(name), ColumnType::Text, width, QString::fromUtf8(caption)};
}

TableColumn numberColumn(const char* name, const char* caption)
{
    return {QString::fromLatin1(name), ColumnType::Number, 0, QString::fromUtf8(caption)};
}

TableColumn dateColumn(const char* name, const char* caption)
{
    return {QString::fromLatin1(name), ColumnType::Date, 0, QString::fromUtf8(caption)};
}

QString RecordValues::text(const QString& column) const
{
    return values.value(column).toString();
}

// A text goes through the same parser stored() uses, so a figure calculated from a record agrees
// with the one written. A missing column counts as 0.
double RecordValues::number(const QString& column) const
{
    const QVariant v = values.value(column);
    if (v.typeId() == QMetaType::QString) return displayformat::parseNumber(v.toString());
    return v.toDouble();
}

// A column `fresh` lacks is set to a null value rather than removed, so has() stays true and the
// next write clears it. The record's key is left alone; the caller assigns the new one.
void RecordValues::resetToNew(const RecordValues& fresh, std::initializer_list<const char*> columns)
{
    for (const char* c : columns) {
        const QString column = QString::fromLatin1(c);
        set(column, fresh.values.value(column));
    }
}

// A missing column is blank as well, but a numeric 0 is not, since its text is "0".
bool RecordValues::isBlank(const QString& column) const
{
    const QVariant v = values.value(column);
    return v.isNull() || v.toString().trimmed().isEmpty();
}

TableRecords::TableRecords(QString table, QString keyColumn, const QList<TableColumn>& columns)
    : m_table(std::move(table)), m_key(std::move(keyColumn)), m_columns(columns)
{
    // A column the windows show under no words of their own is headed by the words of its name.
    for (TableColumn& c : m_columns)
        if (c.caption.isEmpty()) c.caption = displayformat::columnCaption(c.name);
}

// Only the wanted name is upper-cased, so a list entry spelled in lower case would not be found.
// The pointer leads into this object's own list and must not outlive it.
const TableColumn* TableRecords::column(const QString& name) const
{
    const QString wanted = name.trimmed().toUpper();
    for (const TableColumn& c : m_columns)
        if (c.name == wanted) return &c;
    return nullptr;
}

QString TableRecords::known(const QString& name) const
{
    const TableColumn* c = column(name);
    return c ? c->name : QString();
}

// `ok` separates two kinds of null result: an empty text gives null with `ok` true, an unreadable
// number or date gives null with `ok` false. insert() and update() do not ask for it, so a caller
// that wants to reject such input checks here first.
QVariant TableRecords::stored(const TableColumn& column, const QVariant& value, bool* ok) const
{
    if (ok) *ok = true;
    if (value.isNull()) return {};
    switch (column.type) {
        case ColumnType::Key:
            return value.toLongLong();
        case ColumnType::Text: {
            // Trimming comes before the cut, so leading blanks use up no width: "  O'Brien" at
            // width 3 becomes "O`B".
            const QVariant v = storedText(value.toString());
            return v.isNull() || column.width <= 0 ? v : QVariant(v.toString().left(column.width));
        }
        case ColumnType::Number: {
            if (value.typeId() != QMetaType::QString) return value.toDouble();
            const QString text = value.toString().trimmed();
            if (text.isEmpty()) return {};
            bool parsed = false;
            const double d = displayformat::parseNumber(text, &parsed);
            if (ok) *ok = parsed;
            return parsed ? QVariant(d) : QVariant();
        }
        case ColumnType::Date: {
            if (value.typeId() == QMetaType::QDateTime) return value;
            if (value.typeId() == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0));
            const QString text = value.toString().trimmed();
            // A date input mask with nothing typed in leaves just its dots, which counts as no
            // date.
            if (text.isEmpty() || text == QLatin1String(".  .")) return {};
            const QDate d = displayformat::parseDate(text);
            if (ok) *ok = d.isValid();
            return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
        }
    }
    return {};
}

void TableRecords::insert(Database& db, Transaction& tr, qint64 key, const RecordValues& record) const
{
    QStringList names{m_key};
    QStringList params{QStringLiteral(":k0")};
    QVariantHash bound{{QStringLiteral("k0"), key}};
    int i = 0;
    for (const TableColumn& c : m_columns) {
        // The key is already bound as k0; naming its column again would list it twice. The
        // comparison is exact, so the key must be spelled as in the list.
        if (c.name == m_key || !record.has(c.name)) continue;
        const QString p = QStringLiteral("p%1").arg(++i);
        names << c.name;
        params << QLatin1Char(':') + p;
        bound.insert(p, stored(c, record.values.value(c.name)));
    }
    Query::exec(db, tr,
                QStringLiteral("insert into %1 (%2) values (%3)")
                    .arg(m_table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                bound);
}

qint64 TableRecords::update(Database& db, Transaction& tr, const RecordValues& record, const QString& company) const
{
    QStringList sets;
    QVariantHash bound{{QStringLiteral("k0"), record.key}};
    int i = 0;
    for (const TableColumn& c : m_columns) {
        if (c.name == m_key || !record.has(c.name)) continue;
        const QString p = QStringLiteral("p%1").arg(++i);
        sets << QStringLiteral("%1 = :%2").arg(c.name, p);
        bound.insert(p, stored(c, record.values.value(c.name)));
    }
    // With nothing to set, the statement would be malformed; 0 is also what a key or company
    // matching no row gives.
    if (sets.isEmpty()) return 0;
    QString sql =
        QStringLiteral("update %1 set %2 where %3 = :k0").arg(m_table, sets.join(QStringLiteral(", ")), m_key);
    if (!company.isEmpty()) {
        sql += QStringLiteral(" and sirketkodu = :sirket");
        bound.insert(QStringLiteral("sirket"), company);
    }
    return Query::exec(db, tr, sql, bound);
}

RecordValues TableRecords::fromDataset(const Dataset& ds) const
{
    RecordValues r;
    if (!ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0) return r;
    for (const TableColumn& c : m_columns)
        if (ds.hasField(c.name)) r.values.insert(c.name, ds.value(c.name));
    r.key = ds.value(m_key).toLongLong();
    return r;
}

RecordValues TableRecords::fromQuery(const Query& q) const
{
    RecordValues r;
    for (const TableColumn& c : m_columns) {
        const int i = q.fieldIndex(c.name);
        if (i >= 0) r.values.insert(c.name, q.value(i));
    }
    // The key is taken from the values just read, so it stays 0 unless the key column is both
    // listed and selected.
    r.key = r.values.value(m_key).toLongLong();
    return r;
}

}  // namespace nor::columns
