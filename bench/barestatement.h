#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <ibase.h>

#include <map>
#include <memory>
#include <vector>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief One statement straight through the client API (DSQL calls, raw
/// buffers, no conversion of what is fetched): the baseline each measured
/// operation is set beside.
///
/// Parameters are "?" marks bound by position, each value sent in its own
/// type (text as Windows-1254 bytes, numbers as doubles or 64-bit integers,
/// dates as timestamps). Fetched rows land in one set of buffers and are
/// only counted. Every failure throws DbError.
class BareStatement {
public:
    BareStatement(Database& db, Transaction& tr);
    ~BareStatement();
    BareStatement(const BareStatement&) = delete;
    BareStatement& operator=(const BareStatement&) = delete;

    void prepare(const QString& sql);
    void bind(int position, const QVariant& value);
    /// Executes; a select opens its cursor.
    void execute();
    /// Fetches up to `limit` rows (all with a negative limit); returns how many came.
    qint64 fetch(qint64 limit = -1);
    void close();
    /// Fetches the next row; false after the last one.
    bool fetchOne();
    /// A numeric column of the row fetched last (0 when NULL).
    [[nodiscard]] double number(int column) const;
    /// A text column of the row fetched last (empty when NULL).
    [[nodiscard]] QString text(int column) const;
    [[nodiscard]] bool isNull(int column) const;
    /// The day of a date or timestamp column of the row fetched last (invalid when NULL).
    [[nodiscard]] QDate date(int column) const;
    /// The time of day of a timestamp or time column of the row fetched last (invalid when NULL).
    [[nodiscard]] QTime time(int column) const;
    [[nodiscard]] int columnCount() const { return m_out ? m_out->sqld : 0; }
    /// The position of a column by its name (as the select names it), -1 when there is none.
    [[nodiscard]] int columnIndex(const QString& name) const;

    /// Prepares, binds, executes and fetches up to `limit` rows, then drops
    /// the statement: a select as a window's first open runs it.
    static qint64 select(Database& db, Transaction& tr, const QString& sql, const QVariantList& values,
                         qint64 limit = -1);

private:
    void free();

    isc_db_handle* m_db;
    Transaction& m_tr;
    bool m_select = false;
    isc_stmt_handle m_stmt = 0;
    XSQLDA* m_out = nullptr;
    XSQLDA* m_in = nullptr;
    std::vector<std::vector<char>> m_outData, m_inData;
    std::vector<short> m_outNull, m_inNull;
    bool m_open = false;
};

}  // namespace nor::bench

namespace nor::bench {

/// @brief Statements prepared once and executed again at every warm run,
/// as the program keeps its own prepared statements per connection; a cold
/// run starts in a new process with none.
class BarePrepared {
public:
    BarePrepared(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}
    /// The statement of this text, prepared at its first use.
    BareStatement& get(const QString& sql);
    /// Binds the values in order and executes.
    BareStatement& run(const QString& sql, const QVariantList& values);
    /// Executes and fetches up to `limit` rows (all with a negative limit); returns how many came.
    qint64 select(const QString& sql, const QVariantList& values, qint64 limit = -1);
    /// Executes and fetches the one row of an aggregate.
    BareStatement& single(const QString& sql, const QVariantList& values);

private:
    Database& m_db;
    Transaction& m_tr;
    std::map<QString, std::unique_ptr<BareStatement>> m_statements;
};

}  // namespace nor::bench
