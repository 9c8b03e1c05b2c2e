#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>

#include <initializer_list>

namespace nor {
class Database;
class Dataset;
class Query;
class Transaction;
}  // namespace nor

namespace nor::columns {

enum class ColumnType { Key, Text, Number, Date };

/// @brief The row mapper's form for records kept by column name (a window's
/// dataset row, a card's values): one column list per table from which the
/// insert, update and read follow, widths checked against the database.
///
/// One column of such a table, with the caption the windows show it under.
/// Statements name only columns of such lists.
struct TableColumn {
    QString name;  ///< upper case, as the database names it
    ColumnType type = ColumnType::Text;
    int width = 0;  ///< characters of a text column
    QString caption;
};

/// Entries of a column list: names in ASCII, captions in UTF-8; a column
/// given no caption is headed by the words of its name ("FIRETURU" → "Fire Türü").
[[nodiscard]] TableColumn textColumn(const char* name, int width, const char* caption);
[[nodiscard]] TableColumn numberColumn(const char* name, const char* caption);
[[nodiscard]] TableColumn dateColumn(const char* name, const char* caption);

/// The values of one row by column name. A column missing from `values` is
/// left as the database holds it when the row is written; a null value
/// writes NULL.
struct RecordValues {
    qint64 key = 0;
    QHash<QString, QVariant> values;

    [[nodiscard]] bool has(const QString& column) const { return values.contains(column); }
    [[nodiscard]] QString text(const QString& column) const;
    [[nodiscard]] double number(const QString& column) const;
    [[nodiscard]] bool isBlank(const QString& column) const;
    void set(const QString& column, const QVariant& value) { values.insert(column, value); }
    /// A copy of a record is a new record: the `columns` (what links it to
    /// its invoice, its invoiced flag, its charge switches) take the values of
    /// `fresh`, the new record of its kind, whatever the source held; one that
    /// `fresh` lacks is cleared.
    void resetToNew(const RecordValues& fresh, std::initializer_list<const char*> columns);
};

/// A statement a window opens its dataset with: the text and its bound values.
struct ListStatement {
    QString sql;
    QVariantHash params;
    /// Closes the dataset, gives it the statement and opens it (rows fetched in batches).
    void openIn(Dataset& ds) const;
};

/// @brief Reads and writes rows of one table by a fixed column list: every
/// value is bound, texts are stored as every writer stores them (trimmed,
/// apostrophes as back-quotes, empty as NULL) and cut to their width.
class TableRecords {
public:
    TableRecords(QString table, QString keyColumn, const QList<TableColumn>& columns);

    [[nodiscard]] const QString& table() const { return m_table; }
    [[nodiscard]] const QString& keyColumn() const { return m_key; }
    [[nodiscard]] const QList<TableColumn>& columns() const { return m_columns; }
    /// The column of that name (any case), or nullptr.
    [[nodiscard]] const TableColumn* column(const QString& name) const;
    /// The upper-case name when it is one of the columns, else empty.
    [[nodiscard]] QString known(const QString& name) const;

    /// The value as it is written: texts through storedText and cut to the
    /// width, numbers as doubles (a text that is no number: nullopt), dates as dates.
    [[nodiscard]] QVariant stored(const TableColumn& column, const QVariant& value, bool* ok = nullptr) const;

    /// Inserts a row with the given key and the values of `record` that are columns.
    void insert(Database& db, Transaction& tr, qint64 key, const RecordValues& record) const;
    /// Updates the row of the key (and, when given, the company) with the values of `record`.
    /// Returns the rows changed.
    qint64 update(Database& db, Transaction& tr, const RecordValues& record, const QString& company = {}) const;

    /// The current row of a dataset, every known column.
    [[nodiscard]] RecordValues fromDataset(const Dataset& ds) const;
    /// The current row of a query, every known column.
    [[nodiscard]] RecordValues fromQuery(const Query& q) const;

private:
    QString m_table;
    QString m_key;
    QList<TableColumn> m_columns;
};

}  // namespace nor::columns
