/*
 * Runs a select, keeps the fetched rows in memory and writes a changed row back with an INSERT,
 * UPDATE or DELETE built from the field descriptions. A row is held either packed in m_store,
 * decoded through m_query when read, or as a vector of values once it has been edited or inserted.
 * Public row numbers are visible positions; under a filter sourceIndex() maps them through
 * m_visible to places in m_rows. open() leads to Browse, insert(), append() and edit() to Insert
 * or Edit, and post() or cancel() back. Moving to another row posts a pending change first.
 */
#include "dataset.h"

#include "database.h"
#include "dberror.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "transaction.h"

#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>
#include <cstring>

namespace nor {

namespace {

/// The type a field's values come as.
int metaTypeOf(FieldType type)
{
    // Only used to pick a default display pattern in open(); a type without a case of its own is
    // treated as text.
    switch (type) {
        case FieldType::Float:
            return QMetaType::Double;
        case FieldType::Integer:
            return QMetaType::LongLong;
        case FieldType::DateTime:
            return QMetaType::QDateTime;
        case FieldType::Date:
            return QMetaType::QDate;
        case FieldType::Time:
            return QMetaType::QTime;
        default:
            return QMetaType::QString;
    }
}

}  // namespace

Dataset::Dataset(Database& db, Transaction& tr, QObject* parent) : QObject(parent), m_db(db), m_tr(tr) {}

Dataset::~Dataset() = default;

void Dataset::setSql(const QString& sql)
{
    // The rows and the cached column lists belong to the old statement, so both go. Parameters and
    // display formats are kept by name and stay.
    if (isOpen()) close();
    m_sql = sql;
    m_allColumns.clear();
    m_readColumns.clear();
    m_narrowable = false;
}

// Takes effect at the next open(); rows already loaded stay as they are. An empty list means the
// statement runs unchanged.
void Dataset::setReadColumns(const QStringList& columns)
{
    m_wantedColumns.clear();
    for (const QString& c : columns) m_wantedColumns << c.toUpper();
    m_allColumns.clear();
    m_readColumns.clear();
    m_narrowable = false;
}

// Narrows a plain "select * from ..." to the wanted columns. With ID and TUTAR wanted from a table
// that also has ACIKLAMA, "select * from KASA where ID = :ID" becomes "select ID, TUTAR from KASA
// where ID = :ID". A statement of another form is returned as it is.
QString Dataset::statementText()
{
    if (m_wantedColumns.isEmpty()) return m_sql;
    static const QRegularExpression selectAll(
        QStringLiteral("^\\s*select\\s+\\*\\s+(from\\s.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = selectAll.match(m_sql);
    if (!m.hasMatch()) return m_sql;
    if (m_allColumns.isEmpty()) {
        // The statement's own columns, as the database describes them: only
        // those names go into the narrowed text, and only from one table
        // (a join may have a name twice).
        Query all(m_db, m_tr);
        // Prepared but not executed: the description of the columns is all that is needed here. It
        // is cached in m_allColumns until the statement or the wanted columns change.
        all.prepare(m_sql);
        QSet<QString> relations;
        for (int i = 0; i < all.fieldCount(); ++i) {
            const FieldInfo& f = all.field(i);
            relations.insert(f.relation);
            m_allColumns << f.name;
        }
        // Two relations, or a column without one, rule narrowing out. So does a name that is not a
        // plain identifier, because the names are joined into the SQL text unquoted.
        m_narrowable = relations.size() == 1 && !relations.contains(QString()) &&
                       std::all_of(m_allColumns.cbegin(), m_allColumns.cend(),
                                   [](const QString& c) { return Database::isIdentifier(c); });
    }
    if (!m_narrowable) return m_sql;
    if (m_readColumns.isEmpty()) {
        // The table's column order is kept, not that of the wanted list, and wanted names the
        // table lacks drop out.
        for (const QString& c : std::as_const(m_allColumns))
            if (m_wantedColumns.contains(c)) m_readColumns << c;
        // With no match the select list would be empty, which is not valid SQL, so the first
        // column stands in.
        if (m_readColumns.isEmpty()) m_readColumns << m_allColumns.first();
    }
    return QStringLiteral("select ") + m_readColumns.join(QStringLiteral(", ")) + QLatin1Char(' ') + m.captured(1);
}

// Makes a column available that narrowing left out. Returns false when the dataset is closed, the
// statement was not narrowable or the table has no such column.
bool Dataset::readColumn(const QString& name)
{
    if (fieldIndex(name) >= 0) return true;
    const QString upper = name.toUpper();
    if (!isOpen() || !m_narrowable || !m_allColumns.contains(upper)) return false;
    m_readColumns << upper;
    // The select runs again with the longer list, so the current row goes back to the first and an
    // unposted change is dropped. statementText() keeps using the extended m_readColumns.
    open();
    return true;
}

void Dataset::setParam(const QString& name, const QVariant& value)
{
    // ":id", "id" and "ID" all end up under the key ID. The value is read at the next open().
    m_params.insert(name.startsWith(QLatin1Char(':')) ? name.mid(1).toUpper() : name.toUpper(), value);
}

void Dataset::setParams(const QVariantHash& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) setParam(it.key(), it.value());
}

void Dataset::setUpdateTable(const QString& table, const QStringList& keyFields)
{
    // The names go into the SQL text of post() and remove(), where they cannot be bound as
    // parameters. Checking them all before the first assignment leaves the earlier settings whole
    // when one is refused.
    if (!Database::isIdentifier(table)) throw DbError(QStringLiteral("Geçersiz tablo adı: %1").arg(table));
    for (const QString& k : keyFields)
        if (!Database::isIdentifier(k)) throw DbError(QStringLiteral("Geçersiz alan adı: %1").arg(k));
    m_updateTable = table.toUpper();
    m_keyFields.clear();
    for (const QString& k : keyFields) m_keyFields << k.toUpper();
}

void Dataset::setGenerator(const QString& keyField, const QString& generator)
{
    if (!Database::isIdentifier(generator)) throw DbError(QStringLiteral("Geçersiz üreteç adı: %1").arg(generator));
    // The generator is asked in post(), and only when a new row's key field is still null.
    m_generatorField = keyField.toUpper();
    m_generator = generator;
}

void Dataset::open()
{
    // An open dataset is closed without a word: the views hear one reset for
    // the closing and the opening (a view told of the closing first drops its
    // columns and builds them again). When the select fails they hear of the
    // closing after all.
    const bool wasOpen = isOpen();
    dropRows();
    // Held locally until it has been executed, so m_query never points to a statement that failed
    // halfway.
    auto q = std::make_unique<Query>(m_db, m_tr);
    try {
        q->prepare(statementText());
        const QStringList names = q->parameterNames();
        // A parameter that was never set is bound as a null QVariant.
        for (const QString& n : names) q->bind(n, m_params.value(n));
        q->execute();
    } catch (...) {
        // The old rows are already gone at this point, so views that were showing them must hear
        // of it before the exception goes on. A dataset that was closed before has nothing to
        // announce.
        if (wasOpen) {
            emit reset();
            emit stateChanged(m_state);
        }
        throw;
    }
    m_fields.clear();
    m_fieldIndex.clear();
    for (int i = 0; i < q->fieldCount(); ++i) {
        m_fields.push_back(q->field(i));
        // When a name occurs twice the first column keeps it; the later one can be reached by its
        // index only.
        if (!m_fieldIndex.contains(q->field(i).name)) m_fieldIndex.insert(q->field(i).name, i);
        // A column the window gives no format of its own shows by its kind;
        // a window's format set later replaces it.
        const QString key = q->field(i).name.toUpper();
        if (!m_formats.contains(key))
            if (const QString kind =
                    displayformat::fieldPattern(key, metaTypeOf(q->field(i).type), q->field(i).relation);
                !kind.isEmpty())
                m_formats.insert(key, kind);
    }
    m_cursorOpen = q->isSelect();
    m_eagerRows = q->hasBlobs();
    // The query lives on after the last row has been fetched, since cell() decodes packed rows
    // through it.
    m_query = std::move(q);
    m_state = State::Browse;
    {
        // The first rows arrive unannounced: the views hear of them with the reset below. Announced as
        // appended, a view would move its current cell past the rows before it heard of the new list.
        const QSignalBlocker quiet(this);
        fetchMore();
    }
    m_current = rowCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = rowCount() == 0;
    emit reset();
    emit stateChanged(m_state);
    emit currentRowChanged(m_current);
}

void Dataset::close()
{
    // A pending insert or edit is discarded with the rows; neither post() nor the cancel hooks
    // run.
    if (m_state == State::Inactive) return;
    dropRows();
    emit reset();
    emit stateChanged(m_state);
}

// Empties everything that depends on the running query without emitting a signal; the caller
// announces the change. The fields stay described until the next open() replaces them.
void Dataset::dropRows()
{
    m_query.reset();
    m_cursorOpen = false;
    m_store.clear();
    m_rows.clear();
    m_visible.clear();
    m_editBackup.clear();
    m_editSource = -1;
    m_state = State::Inactive;
    m_current = -1;
    m_eof = m_bof = true;
}

void Dataset::refresh()
{
    QVariantList key;
    if (hasCurrent()) {
        // Copied out before open() destroys the rows and the query that decodes them.
        const Row r = materialize(m_rows[static_cast<size_t>(sourceIndex(m_current))]);
        for (const QString& k : m_keyFields) key << keyValue(r, k);
    }
    open();
    // Without key fields there is nothing to search for, and the current row stays the first, as
    // open() left it. The same holds when the key is not found below.
    if (key.isEmpty() || m_keyFields.isEmpty()) return;
    // Look for the same key among the rows, fetching further as needed.
    for (int row = 0;; ++row) {
        if (row >= rowCount() && fetchMore() == 0) break;
        if (row >= rowCount()) break;
        const Row r = materialize(m_rows[static_cast<size_t>(sourceIndex(row))]);
        bool same = true;
        for (int i = 0; i < m_keyFields.size() && same; ++i) same = keyValue(r, m_keyFields[i]) == key[i];
        if (same) {
            setCurrentRow(row);
            return;
        }
    }
}

// Fetches up to m_batch rows and returns how many became visible. With a filter that can be fewer:
// of 100 fetched rows 30 may pass, and then 30 is returned and only those are announced.
int Dataset::fetchMore()
{
    if (!m_cursorOpen) return 0;
    const int before = rowCount();
    int fetched = 0;
    while (fetched < m_batch) {
        if (!m_query->next()) {
            m_cursorOpen = false;
            break;
        }
        storeFetched();
        ++fetched;
    }
    const int after = rowCount();
    if (after > before) {
        // The cursor had stopped on what was the last row; now that others follow, it is no longer
        // at the end.
        if (m_eof && m_current == before - 1 && before > 0) m_eof = false;
        emit rowsAppended(before, after - 1);
    }
    return after - before;
}

void Dataset::fetchAll()
{
    const int saved = m_batch;
    // A limit of 1048576 lets one fetchMore() take a long result in one go, so the views get one
    // rowsAppended instead of one for a small batch at a time.
    m_batch = 1 << 20;
    while (m_cursorOpen) fetchMore();
    m_batch = saved;
}

void Dataset::storeFetched()
{
    Entry e;
    if (m_eagerRows) {
        // Blob ids are read at once, while the cursor that produced them is open.
        auto row = std::make_shared<Row>(m_fields.size());
        for (int i = 0; i < fieldCount(); ++i) (*row)[static_cast<size_t>(i)] = m_query->value(i);
        e.values = std::move(row);
    } else {
        // The row is stored in the query's packed form and its values are decoded only when cell()
        // asks for them.
        m_query->pack(m_store.append(static_cast<size_t>(m_query->packedSize())));
        e.slot = m_store.size() - 1;
    }
    m_rows.push_back(std::move(e));
    const int src = static_cast<int>(m_rows.size()) - 1;
    // The entry has to be in m_rows before this call, because the filter is given its index there.
    // Appending in source order also keeps m_visible ascending.
    if (m_filter && m_filter(*this, src)) m_visible.push_back(src);
}

QVariant Dataset::cell(const Entry& e, int column) const
{
    // Decoded values take precedence over the slot: an edited row still has its packed original,
    // which is no longer read. Inserted rows have slot -1 and live by their values alone.
    if (e.values) return (*e.values)[static_cast<size_t>(column)];
    return m_query->decodePacked(m_store.row(e.slot), column);
}

Dataset::Row Dataset::materialize(const Entry& e) const
{
    if (e.values) return *e.values;
    Row row(m_fields.size());
    for (int i = 0; i < fieldCount(); ++i) row[static_cast<size_t>(i)] = cell(e, i);
    return row;
}

Dataset::Row& Dataset::writable(int sourceRow)
{
    Entry& e = m_rows[static_cast<size_t>(sourceRow)];
    // Copy on write: a packed row is decoded, and a row of values that someone else also holds is
    // copied, so a write does not show through the other holder.
    if (!e.values || e.values.use_count() > 1) e.values = std::make_shared<Row>(materialize(e));
    return *e.values;
}

QVariant Dataset::sourceValue(int sourceRow, int column) const
{
    // Takes a position in m_rows, not a visible one. That is the number a filter receives, so a
    // filter can read its row here while m_visible is still being built.
    if (sourceRow < 0 || sourceRow >= static_cast<int>(m_rows.size()) || column < 0 || column >= fieldCount())
        return {};
    return cell(m_rows[static_cast<size_t>(sourceRow)], column);
}

int Dataset::rowCount() const
{
    return m_filter ? static_cast<int>(m_visible.size()) : static_cast<int>(m_rows.size());
}

int Dataset::sourceIndex(int row) const
{
    // With m_visible holding 2, 5, 7, visible row 1 is source row 5. There is no range check; the
    // caller must pass an existing row.
    return m_filter ? m_visible[static_cast<size_t>(row)] : row;
}

bool Dataset::hasCurrent() const
{
    return m_current >= 0 && m_current < rowCount();
}

void Dataset::moveTo(int row)
{
    // Posting comes before the move because post() works on m_current. If it throws, the current
    // row stays where it was.
    if (m_state == State::Insert || m_state == State::Edit) post();
    if (row != m_current) {
        m_current = row;
        emit currentRowChanged(m_current);
    }
}

void Dataset::setCurrentRow(int row)
{
    if (row < 0 || row >= rowCount()) return;
    m_eof = m_bof = false;
    moveTo(row);
}

bool Dataset::first()
{
    m_bof = true;
    if (rowCount() == 0) {
        m_eof = true;
        return false;
    }
    m_eof = false;
    moveTo(0);
    return true;
}

bool Dataset::next()
{
    // Reaching the end of the loaded rows brings in the next batch. If none comes, the current row
    // stays on the last one and only m_eof changes.
    if (m_current + 1 >= rowCount()) fetchMore();
    if (m_current + 1 >= rowCount()) {
        m_eof = true;
        return false;
    }
    m_bof = false;
    moveTo(m_current + 1);
    return true;
}

bool Dataset::prior()
{
    if (m_current <= 0) {
        m_bof = true;
        return false;
    }
    m_eof = false;
    moveTo(m_current - 1);
    return true;
}

bool Dataset::last()
{
    // The last row is known only after the rest of the result has been read, which can take long
    // for a big one.
    fetchAll();
    m_eof = true;
    if (rowCount() == 0) return false;
    m_bof = false;
    moveTo(rowCount() - 1);
    return true;
}

// Searches from the first row, not from the current one, and fetches while it goes. A hit becomes
// the current row through setCurrentRow(), which posts a pending change; without a hit the current
// row stays.
bool Dataset::locate(const QString& field, const QVariant& value, Match match)
{
    const int col = requireField(field);
    const QString text = value.toString();
    auto matches = [&](const QVariant& v) {
        switch (match) {
            case Match::Exact:
                if (v.metaType() == value.metaType()) return v == value;
                // Values of different types are compared as text, so the number 5 finds a field
                // holding "5".
                return v.toString() == text;
            case Match::CaseInsensitive:
                return v.toString().compare(text, Qt::CaseInsensitive) == 0;
            case Match::Prefix:
                // An empty search text is a prefix of any text, so it matches the first row.
                return v.toString().startsWith(text);
            case Match::PrefixCaseInsensitive:
                return v.toString().startsWith(text, Qt::CaseInsensitive);
        }
        return false;
    };
    for (int row = 0;; ++row) {
        if (row >= rowCount() && fetchMore() == 0) return false;
        if (matches(cell(m_rows[static_cast<size_t>(sourceIndex(row))], col))) {
            setCurrentRow(row);
            return true;
        }
    }
}

int Dataset::fieldIndex(const QString& name) const
{
    return m_fieldIndex.value(name.toUpper(), -1);
}

int Dataset::requireField(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(name));
    return i;
}

QVariant Dataset::value(const QString& field) const
{
    // Looked up before the row is, so that an unknown field name throws even when there is no
    // current row.
    const int col = requireField(field);
    return hasCurrent() ? cell(m_rows[static_cast<size_t>(sourceIndex(m_current))], col) : QVariant();
}

QVariant Dataset::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= fieldCount()) return {};
    return cell(m_rows[static_cast<size_t>(sourceIndex(row))], column);
}

bool Dataset::isNull(const QString& field) const
{
    return value(field).isNull();
}
QString Dataset::asString(const QString& field) const
{
    return value(field).toString();
}
double Dataset::asDouble(const QString& field) const
{
    // A null reads as 0 here; use isNull() to tell the two apart.
    return value(field).toDouble();
}
qint64 Dataset::asInteger(const QString& field) const
{
    return value(field).toLongLong();
}
QDateTime Dataset::asDateTime(const QString& field) const
{
    return value(field).toDateTime();
}

void Dataset::setValue(const QString& field, const QVariant& v)
{
    if (m_state != State::Insert && m_state != State::Edit)
        throw DbError(QStringLiteral("Kayıt düzenleme durumunda değil."));
    const int col = requireField(field);
    // Changes the row in memory only. post() later finds the change by comparing with m_editBackup
    // or, for a new row, by the value not being null.
    writable(sourceIndex(m_current))[static_cast<size_t>(col)] = v;
    emit rowChanged(m_current);
}

void Dataset::showStoredValues(const QVariantHash& values)
{
    // Refused during an edit: the values would differ from m_editBackup, and post() would write
    // them as changes made by the user.
    if (m_state == State::Insert || m_state == State::Edit || !hasCurrent()) return;
    bool changed = false;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int col = fieldIndex(it.key());
        if (col < 0) continue;
        // A value the row already shows changes nothing: the lists would repaint the row for it.
        const QVariant shown = sourceValue(sourceIndex(m_current), col);
        // Null is compared separately, so going from null to a value counts as a change even where
        // == takes the two as equal.
        if (shown == it.value() && shown.isNull() == it.value().isNull()) continue;
        writable(sourceIndex(m_current))[static_cast<size_t>(col)] = it.value();
        changed = true;
    }
    if (changed) emit rowChanged(m_current);
}

void Dataset::setDisplayFormat(const QString& field, const QString& pattern)
{
    // Kept by name: a format set before the dataset is opened (when its
    // fields are not known yet) holds once it is, and follows its field
    // when the statement changes.
    m_formats.insert(field.toUpper(), pattern);
}

QString Dataset::displayFormat(int column) const
{
    if (column < 0 || column >= static_cast<int>(m_fields.size()) || m_formats.isEmpty()) return {};
    return m_formats.value(m_fields[static_cast<size_t>(column)].name.toUpper());
}

QString Dataset::displayText(int row, int column) const
{
    return displayformat::formatValue(value(row, column), displayFormat(column));
}

QString Dataset::displayText(const QString& field) const
{
    // The current row is already a visible position, which is what the overload expects.
    return displayText(m_current, requireField(field));
}

void Dataset::runHook(const Hook& hook)
{
    // Hooks are optional. One that throws before the change, such as beforePost, stops the
    // operation with the state as it was.
    if (hook) hook(*this);
}

void Dataset::insert()
{
    if (!isOpen()) throw DbError(QStringLiteral("Veri kümesi açık değil."));
    if (m_state == State::Insert || m_state == State::Edit) post();
    runHook(beforeInsert);
    // Worked out after the hook, so the new row goes in front of whichever row is current by then.
    const int at = m_current < 0 ? 0 : m_current;
    // When the filter hides all rows, or there are none, the new row goes to the end of m_rows.
    const int src = rowCount() == 0 ? static_cast<int>(m_rows.size()) : sourceIndex(at);
    m_rows.insert(m_rows.begin() + src, Entry{-1, std::make_shared<Row>(m_fields.size())});
    if (m_filter) {
        // Source rows from src on have moved down by one. With 2, 5, 7 visible and row 1 current,
        // src is 5: the list becomes 2, 6, 8 and then 2, 5, 6, 8. The filter is not asked, so the
        // new row shows even if it would not pass.
        for (int& v : m_visible)
            if (v >= src) ++v;
        m_visible.insert(m_visible.begin() + at, src);
    }
    m_state = State::Insert;
    m_current = at;
    m_eof = m_bof = false;
    // The views hear of the row before onNewRecord runs, because defaults set there with
    // setValue() emit rowChanged for it.
    emit rowInserted(at);
    emit stateChanged(m_state);
    emit currentRowChanged(m_current);
    runHook(onNewRecord);
    runHook(afterInsert);
}

void Dataset::append()
{
    if (!isOpen()) throw DbError(QStringLiteral("Veri kümesi açık değil."));
    if (m_state == State::Insert || m_state == State::Edit) post();
    // Rows fetched later would otherwise be added behind the new one, and it would no longer be
    // the last.
    fetchAll();
    runHook(beforeInsert);
    m_rows.push_back(Entry{-1, std::make_shared<Row>(m_fields.size())});
    if (m_filter) m_visible.push_back(static_cast<int>(m_rows.size()) - 1);
    m_state = State::Insert;
    m_current = rowCount() - 1;
    m_eof = m_bof = false;
    emit rowInserted(m_current);
    emit stateChanged(m_state);
    emit currentRowChanged(m_current);
    runHook(onNewRecord);
    runHook(afterInsert);
}

void Dataset::edit()
{
    if (m_state == State::Insert || m_state == State::Edit) return;
    if (!hasCurrent()) throw DbError(QStringLiteral("Düzenlenecek kayıt yok."));
    runHook(beforeEdit);
    m_editSource = sourceIndex(m_current);
    // The decoded copy serves twice: cancel() puts it back, and post() takes from it the columns
    // that changed and the key to update by.
    m_editBackup = materialize(m_rows[static_cast<size_t>(m_editSource)]);
    m_state = State::Edit;
    emit stateChanged(m_state);
    runHook(afterEdit);
}

QVariant Dataset::keyValue(const Row& row, const QString& key) const
{
    const int col = fieldIndex(key);
    // A key field the select does not return gives a null QVariant.
    return col < 0 ? QVariant() : row[static_cast<size_t>(col)];
}

void Dataset::post()
{
    if (m_state != State::Insert && m_state != State::Edit) return;
    if (m_updateTable.isEmpty() || m_keyFields.isEmpty())
        throw DbError(QStringLiteral("Bu veri kümesi değiştirilemez (tablo tanımı yok)."));
    // The state is still Insert or Edit, so the hook may set further values; the row is looked up
    // only afterwards.
    runHook(beforePost);
    const int src = sourceIndex(m_current);
    Row& row = writable(src);

    // Only the update table's own columns are written; their names come from
    // the server's description of the select, never from outside input.
    std::vector<int> columns;
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldInfo& f = m_fields[static_cast<size_t>(i)];
        if (f.relation == m_updateTable && !f.column.isEmpty() && Database::isIdentifier(f.column))
            columns.push_back(i);
    }

    if (m_state == State::Insert) {
        if (!m_generatorField.isEmpty()) {
            const int keyCol = fieldIndex(m_generatorField);
            // A key the window has filled in is kept. A generated one is stored in the row too, so
            // a later update or delete can find the record by it.
            if (keyCol >= 0 && row[static_cast<size_t>(keyCol)].isNull())
                row[static_cast<size_t>(keyCol)] = m_db.genId(m_tr, m_generator);
        }
        QStringList names, marks;
        for (int c : columns) {
            // Null columns are left out so that the table's own defaults apply. With AD null among
            // ID, AD and TUTAR the text is "(ID,TUTAR) VALUES (?,?)".
            if (row[static_cast<size_t>(c)].isNull()) continue;
            names << m_fields[static_cast<size_t>(c)].column;
            marks << QStringLiteral("?");
        }
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_updateTable, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        int p = 0;
        // Must skip the same columns as the loop above, or the values would be bound to the wrong
        // marks.
        for (int c : columns)
            if (!row[static_cast<size_t>(c)].isNull()) q.bind(p++, row[static_cast<size_t>(c)]);
        q.execute();
    } else {
        QStringList sets;
        std::vector<int> changed;
        for (int c : columns) {
            const QVariant& now = row[static_cast<size_t>(c)];
            const QVariant& before = m_editBackup[static_cast<size_t>(c)];
            if (now.isNull() != before.isNull() || now != before) {
                sets << m_fields[static_cast<size_t>(c)].column + QStringLiteral(" = ?");
                changed.push_back(c);
            }
        }
        // When nothing differs no statement is sent, but the edit still ends as a normal post.
        if (!sets.isEmpty()) {
            QStringList where;
            for (const QString& k : m_keyFields) where << k + QStringLiteral(" = ?");
            Query q(m_db, m_tr);
            q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(m_updateTable, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))));
            int p = 0;
            for (int c : changed) q.bind(p++, row[static_cast<size_t>(c)]);
            // The key as it was before the edit: the record is stored under that value even if the
            // user has just changed it. These marks follow the SET ones, so p simply counts on.
            for (const QString& k : m_keyFields) q.bind(p++, keyValue(m_editBackup, k));
            q.execute();
        }
    }
    commitIfNeeded();
    // Reached only when the statement and the commit went through. An exception leaves the row in
    // Insert or Edit with its values, to be corrected or cancelled.
    m_state = State::Browse;
    m_editBackup.clear();
    emit rowChanged(m_current);
    emit stateChanged(m_state);
    runHook(afterPost);
}

void Dataset::cancel()
{
    if (m_state != State::Insert && m_state != State::Edit) return;
    runHook(beforeCancel);
    const int src = sourceIndex(m_current);
    if (m_state == State::Insert) {
        // removeSource() erases the visible entry at m_current, so it has to run before m_current
        // is adjusted.
        removeSource(src);
        const int removed = m_current;
        m_state = State::Browse;
        // After removing the last row the current one is the row before it, or -1 when none is
        // left.
        if (m_current >= rowCount()) m_current = rowCount() - 1;
        emit rowRemoved(removed);
    } else {
        m_rows[static_cast<size_t>(src)].values = std::make_shared<Row>(m_editBackup);
        m_state = State::Browse;
        emit rowChanged(m_current);
    }
    m_editBackup.clear();
    emit stateChanged(m_state);
    emit currentRowChanged(m_current);
    runHook(afterCancel);
}

void Dataset::remove()
{
    if (m_state == State::Insert) {
        // A row still being inserted has not been written to the database, so there is nothing to
        // delete there.
        cancel();
        return;
    }
    // Brings back the stored values first, so the key used below is the one in the database.
    if (m_state == State::Edit) cancel();
    if (!hasCurrent()) throw DbError(QStringLiteral("Silinecek kayıt yok."));
    const Row current = materialize(m_rows[static_cast<size_t>(sourceIndex(m_current))]);
    const Row* r = &current;
    if (m_updateTable.isEmpty() || m_keyFields.isEmpty())
        throw DbError(QStringLiteral("Bu veri kümesi değiştirilemez (tablo tanımı yok)."));
    runHook(beforeDelete);
    QStringList where;
    for (const QString& k : m_keyFields) where << k + QStringLiteral(" = ?");
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_updateTable, where.join(QStringLiteral(" AND "))));
    int p = 0;
    for (const QString& k : m_keyFields) q.bind(p++, keyValue(*r, k));
    q.execute();
    commitIfNeeded();
    // The row leaves memory only after the DELETE and the commit; if either throws, it stays in
    // the list.
    removeSource(sourceIndex(m_current));
    const int removed = m_current;
    if (m_current >= rowCount()) m_current = rowCount() - 1;
    if (rowCount() == 0) m_eof = m_bof = true;
    emit rowRemoved(removed);
    emit currentRowChanged(m_current);
    runHook(afterDelete);
}

void Dataset::commitIfNeeded()
{
    // Inside a unit of work the unit's own commit makes the row durable.
    if (m_autoCommit && m_tr.unitDepth() == 0) m_tr.commitWrites();
}

void Dataset::removeSource(int src)
{
    // The row at the current visible position is the one removed.
    m_rows.erase(m_rows.begin() + src);
    if (m_filter) {
        // Undoes the shift that insert() makes: from 2, 5, 6, 8 with src 5 at position 1, the
        // entry goes and 6 and 8 become 5 and 7.
        m_visible.erase(m_visible.begin() + m_current);
        for (int& v : m_visible)
            if (v > src) --v;
    }
}

void Dataset::setFilter(Filter filter)
{
    // An empty function shows all rows again. Rows fetched later are tested as they arrive, in
    // storeFetched().
    m_filter = std::move(filter);
    rebuildVisible();
}

void Dataset::rebuildVisible()
{
    m_visible.clear();
    if (m_filter)
        for (int i = 0; i < static_cast<int>(m_rows.size()); ++i)
            if (m_filter(*this, i)) m_visible.push_back(i);
    // The old position means nothing in the new list, so the current row starts again at the first
    // visible one, or at -1 when nothing passes.
    m_current = rowCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = rowCount() == 0;
    emit reset();
    emit currentRowChanged(m_current);
}

}  // namespace nor
