#pragma once

#include "query.h"
#include "rowstore.h"

#include <QHash>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace nor {

class Database;
class Transaction;

/// A select's rows held on the client for a window or a report: fetched
/// lazily in batches (all rows only on demand), with a current row, fields by
/// name, a client-side filter and, when given its table and key, insert,
/// edit, post, cancel and delete of single rows. The select runs in its
/// transaction's reading part (see Transaction), whose open cursor holds
/// nothing back on the server. Each post and delete is committed at once
/// (a hard commit of the writing part; the rows and the cursor stay) unless
/// a unit of work is running, in which case the unit's commit makes it
/// durable.
///
/// Event hooks run around each operation; a "before" hook abandons the
/// operation silently by throwing AbortOperation, or with a message by
/// throwing any other exception.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Insert, Edit };
    using Row = std::vector<QVariant>;
    using Hook = std::function<void(Dataset&)>;

    Dataset(Database& db, Transaction& tr, QObject* parent = nullptr);
    ~Dataset() override;

    // ---- statement ----
    void setSql(const QString& sql);
    [[nodiscard]] const QString& sql() const { return m_sql; }
    void setParam(const QString& name, const QVariant& value);
    /// setParam for every value of `params`.
    void setParams(const QVariantHash& params);
    void clearParams() { m_params.clear(); }
    /// Rows fetched per batch (first screen and each further batch).
    void setBatchSize(int rows) { m_batch = rows > 0 ? rows : 1; }
    /// Of a statement "select * from TABLE …" over one table, reads only
    /// these of its columns (in the table's order), from the next open();
    /// names it does not have are passed over. Any other statement reads as
    /// written. Reading fewer columns is what makes a long print cheap.
    void setReadColumns(const QStringList& columns);
    /// Makes a column of an open statement narrowed by setReadColumns() readable:
    /// when it was left out, the rows are read again with it added after
    /// the others (fields keep their indexes). False when the statement
    /// has no such column.
    bool readColumn(const QString& name);

    /// Table written by insert/edit/delete, and its key columns. Only columns of
    /// that table (as the select describes them) are written.
    void setUpdateTable(const QString& table, const QStringList& keyFields);
    /// Key column filled from a generator when a new row is posted with it empty.
    void setGenerator(const QString& keyField, const QString& generator);
    /// Commit after each post and delete (default on).
    void setAutoCommit(bool on) { m_autoCommit = on; }

    // ---- lifecycle ----
    void open();
    void close();
    /// Runs the select again and moves to the row with the same key when it is still there.
    void refresh();
    [[nodiscard]] bool isOpen() const { return m_state != State::Inactive; }
    [[nodiscard]] State state() const { return m_state; }
    /// Fetches the next batch; returns the number of rows added.
    int fetchMore();
    void fetchAll();
    [[nodiscard]] bool isAllFetched() const { return !m_cursorOpen; }

    // ---- navigation (over the rows that pass the filter) ----
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] bool isEmpty() const { return rowCount() == 0; }
    [[nodiscard]] int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    bool first();
    bool next();
    bool prior();
    bool last();
    [[nodiscard]] bool eof() const { return m_eof; }
    [[nodiscard]] bool bof() const { return m_bof; }
    enum class Match { Exact, CaseInsensitive, Prefix, PrefixCaseInsensitive };
    /// Moves to the first row whose field matches, fetching further rows as needed.
    bool locate(const QString& field, const QVariant& value, Match match = Match::Exact);

    // ---- fields ----
    [[nodiscard]] int fieldCount() const { return static_cast<int>(m_fields.size()); }
    [[nodiscard]] const FieldInfo& fieldInfo(int column) const { return m_fields[column]; }
    [[nodiscard]] int fieldIndex(const QString& name) const;
    [[nodiscard]] bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    [[nodiscard]] QVariant value(const QString& field) const;
    [[nodiscard]] QVariant value(int row, int column) const;
    [[nodiscard]] bool isNull(const QString& field) const;
    [[nodiscard]] QString asString(const QString& field) const;
    [[nodiscard]] double asDouble(const QString& field) const;
    [[nodiscard]] qint64 asInteger(const QString& field) const;
    [[nodiscard]] QDateTime asDateTime(const QString& field) const;
    /// Sets a field of the current row; the dataset must be inserting or editing.
    void setValue(const QString& field, const QVariant& value);
    /// Shows in the current row what the database now holds for columns the
    /// program itself rewrote (a cached balance), without editing the row or
    /// reopening the list. Fields the dataset lacks are passed by; nothing
    /// happens while a row is being edited or inserted, nor (no rowChanged)
    /// when the row already shows every value.
    void showStoredValues(const QVariantHash& values);
    void setDisplayFormat(const QString& field, const QString& pattern);
    [[nodiscard]] QString displayFormat(int column) const;
    [[nodiscard]] QString displayText(int row, int column) const;
    [[nodiscard]] QString displayText(const QString& field) const;

    // ---- editing ----
    void insert();  ///< new row before the current one
    void append();  ///< new row at the end
    void edit();
    void post();
    void cancel();
    void remove();

    // ---- client-side filter ----
    /// Decides whether a fetched row shows; read its cells with sourceValue().
    using Filter = std::function<bool(const Dataset&, int sourceRow)>;
    [[nodiscard]] QVariant sourceValue(int sourceRow, int column) const;
    void setFilter(Filter filter);
    void clearFilter() { setFilter({}); }

    Hook beforeInsert, afterInsert, onNewRecord, beforeEdit, afterEdit, beforePost, afterPost, beforeDelete,
        afterDelete, beforeCancel, afterCancel;

    Database& database() { return m_db; }
    Transaction& transaction() { return m_tr; }

signals:
    void currentRowChanged(int row);
    void stateChanged(nor::Dataset::State state);
    void reset();
    void rowsAppended(int first, int last);
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);

private:
    // A row is either a slot of the raw store (fetched, decoded when read) or,
    // once inserted or changed, its values.
    struct Entry {
        int slot = -1;
        std::shared_ptr<Row> values;
    };

    [[nodiscard]] int sourceIndex(int row) const;
    [[nodiscard]] bool hasCurrent() const;
    [[nodiscard]] QVariant cell(const Entry& e, int column) const;
    [[nodiscard]] Row materialize(const Entry& e) const;
    Row& writable(int sourceRow);
    void storeFetched();
    void moveTo(int row);
    void commitIfNeeded();
    void runHook(const Hook& hook);
    void rebuildVisible();
    void removeSource(int src);
    [[nodiscard]] int requireField(const QString& name) const;
    [[nodiscard]] QVariant keyValue(const Row& row, const QString& key) const;
    /// Leaves the dataset closed: no statement, rows, edit in hand or current
    /// row. Tells nobody; close() and open() emit what their callers hear.
    void dropRows();
    /// The statement open() runs: m_sql, or its narrowed form.
    [[nodiscard]] QString statementText();

    Database& m_db;
    Transaction& m_tr;
    QString m_sql;
    QVariantHash m_params;
    // Narrowed reading of a "select * from" statement: the columns wanted,
    // the statement's own columns (known once described) and those read.
    QStringList m_wantedColumns;
    QStringList m_allColumns;
    QStringList m_readColumns;
    bool m_narrowable = false;
    int m_batch = 200;
    std::unique_ptr<Query> m_query;  // decodes stored rows; its cursor may be closed
    bool m_cursorOpen = false;
    bool m_eagerRows = false;  // blob columns: rows are decoded at fetch
    std::vector<FieldInfo> m_fields;
    QHash<QString, int> m_fieldIndex;
    RowStore m_store;
    std::vector<Entry> m_rows;
    std::vector<int> m_visible;  // used when a filter is set
    Filter m_filter;
    QHash<QString, QString> m_formats;  // by upper-case field name
    QString m_updateTable;
    QStringList m_keyFields;
    QString m_generatorField, m_generator;
    bool m_autoCommit = true;

    State m_state = State::Inactive;
    int m_current = -1;
    bool m_eof = true, m_bof = true;
    Row m_editBackup;  // the row as it was before edit()
    int m_editSource = -1;
};

}  // namespace nor
