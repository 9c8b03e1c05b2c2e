#pragma once

#include <QString>
#include <QVariant>

#include <ibase.h>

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
    /// A numeric column of the row fetched last (0 when NULL).
    [[nodiscard]] double number(int column) const;

    /// Prepares, binds, executes and fetches up to `limit` rows, then drops
    /// the statement: a select as a window's first open runs it.
    static qint64 select(Database& db, Transaction& tr, const QString& sql, const QVariantList& values,
                         qint64 limit = -1);

private:
    void free();

    isc_db_handle* m_db;
    isc_tr_handle* m_tr;
    isc_stmt_handle m_stmt = 0;
    XSQLDA* m_out = nullptr;
    XSQLDA* m_in = nullptr;
    std::vector<std::vector<char>> m_outData, m_inData;
    std::vector<short> m_outNull, m_inNull;
    bool m_open = false;
};

}  // namespace nor::bench
