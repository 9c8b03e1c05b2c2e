#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ibase.h>

#include <deque>
#include <memory>
#include <vector>

namespace nor {

class Database;
class Transaction;

/// Kind of a result column, as the program uses it.
enum class FieldType { Text, Integer, Float, DateTime, Date, Time, TextBlob, BinaryBlob, Boolean, Unknown };

struct FieldInfo {
    QString name;      ///< alias as the select names it (upper case)
    QString column;    ///< underlying column name, empty for expressions
    QString relation;  ///< underlying table, empty for expressions
    FieldType type = FieldType::Unknown;
    int size = 0;  ///< characters for text columns
    int scale = 0;
};

struct PreparedStatement;

/// One SQL statement with bound named parameters (":borc"). Every value
/// reaches the server as a parameter, never as part of the statement text.
/// A select opens a cursor read with next(); values come back as QVariant:
/// text as QString, DATE (a timestamp in dialect 1) as QDateTime, numbers as
/// double or qint64, NUMERIC columns as double as dialect 1 stores them.
class Query {
public:
    Query(Database& db, Transaction& tr);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    /// Prepares the statement; named parameters (":name") and "?" are accepted.
    void prepare(const QString& sql);
    [[nodiscard]] const QString& sql() const { return m_sql; }
    [[nodiscard]] bool isPrepared() const { return m_stmt != 0; }
    /// The statement's handle (0 when none), for calls this class does not wrap.
    [[nodiscard]] isc_stmt_handle handle() const { return m_stmt; }

    /// Binds a value to every occurrence of a named parameter; a null QVariant
    /// binds SQL NULL. Unknown names are an error.
    void bind(const QString& name, const QVariant& value);
    /// The same for a name given as Latin-1 text (the column lists' names).
    void bind(QLatin1StringView name, const QVariant& value);
    void bind(int position, const QVariant& value);
    /// Binds every value of `params` by its name.
    void bindAll(const QVariantHash& params);
    [[nodiscard]] QStringList parameterNames() const;
    [[nodiscard]] int parameterCount() const;

    /// Executes the statement; a select opens its cursor.
    void execute();
    /// Fetches the next row of an open cursor; false at the end.
    bool next();
    void close();

    [[nodiscard]] bool isSelect() const { return m_isSelect; }
    [[nodiscard]] int fieldCount() const { return static_cast<int>(m_fields.size()); }
    [[nodiscard]] const FieldInfo& field(int index) const { return m_fields[index]; }
    [[nodiscard]] int fieldIndex(const QString& name) const;
    [[nodiscard]] QVariant value(int index) const;
    [[nodiscard]] QVariant value(const QString& name) const;
    [[nodiscard]] bool isNull(int index) const;

    // The current row as raw bytes: a dataset keeps copies of fetched rows and
    // decodes a cell only when it is read.
    [[nodiscard]] int rowSize() const { return m_rowSize; }
    [[nodiscard]] const char* rowData() const { return m_row.data(); }
    [[nodiscard]] QVariant decode(const char* row, int index) const;
    [[nodiscard]] bool isNullIn(const char* row, int index) const;
    // The current row packed for keeping: a table of where each column
    // starts, then each non-null column's bytes, a varying text only as long
    // as it is. A ledger row of 1.2 KB as described packs into about 250 bytes.
    [[nodiscard]] int packedSize() const;
    void pack(char* out) const;
    [[nodiscard]] QVariant decodePacked(const char* packed, int index) const;
    [[nodiscard]] bool hasBlobs() const;
    [[nodiscard]] bool isCursorOpen() const { return m_cursorOpen; }
    /// Rows inserted, updated or deleted by the last execution.
    [[nodiscard]] qint64 rowsAffected() const;

    /// Prepares, binds the given values by name, executes; convenience for DML.
    static qint64 exec(Database& db, Transaction& tr, const QString& sql, const QVariantHash& params = {});
    /// exec() for a statement that writes a row another user's save holds for
    /// a moment (an account card's cached balance, a bank account's totals):
    /// while the row is held, the statement is run again after a short pause,
    /// for at most kLockWaitMs, and only then is the lock conflict thrown. The
    /// failed tries leave nothing: the engine undoes a failed statement alone.
    static qint64 execWaiting(Database& db, Transaction& tr, const QString& sql, const QVariantHash& params = {});
    /// How long execWaiting waits for a held row, in milliseconds.
    static constexpr int kLockWaitMs = 5000;
    /// Runs a select and returns the first column of its first row (null if none).
    static QVariant scalar(Database& db, Transaction& tr, const QString& sql, const QVariantHash& params = {});

    /// Splits named parameters out of a statement: returns the text with "?" in
    /// their place and fills names with the parameter name of each position.
    static QString parseParameters(const QString& sql, QStringList& names);

private:
    struct Buffer;
    friend struct PreparedStatement;
    friend class Transaction;
    /// Whether the statement only reads (a select) or may write.
    [[nodiscard]] bool onlyReads() const;
    /// Reads the rest of an open cursor into memory and closes it on the
    /// server: its transaction part is ending. next() goes on from memory.
    void readAhead();
    void freeStatement();
    /// Prepares m_sql on the connection (no kept statement taken).
    void prepareNew();
    /// Whether a call failed because the server no longer knows the statement.
    [[nodiscard]] static bool statementGone(const ISC_STATUS* status);
    /// Lets go of a statement the server no longer knows, without closing,
    /// freeing or keeping it.
    void forgetStatement();
    /// Prepares a kept statement the server no longer knows anew, keeping the values bound.
    void renewStatement();
    void adopt(std::unique_ptr<PreparedStatement> prepared);
    [[nodiscard]] std::unique_ptr<PreparedStatement> release();
    void describe();
    void setParam(int position, const QVariant& value);
    /// Binds every parameter whose stored name (in capitals) is `name` without its colon, in any case.
    template <class View>
    void bindNamed(View name, const QVariant& value);
    QVariant readBlob(const ISC_QUAD& id, bool text) const;
    ISC_QUAD writeBlob(const QByteArray& data);

    Database& m_db;
    Transaction& m_tr;
    isc_stmt_handle m_stmt = 0;
    bool m_inWritePart = false;  // the open cursor runs in the transaction's writing part
    bool m_readAhead = false;    // the open cursor's rows are in m_ahead, the server's cursor closed
    std::deque<std::vector<char>> m_ahead;
    bool m_prepared = false;  ///< prepare went through: the handle can be kept for reuse
    bool m_adopted = false;   ///< the statement was taken from the connection's kept ones
    QString m_sql;
    QStringList m_paramNames;
    bool m_isSelect = false;
    bool m_cursorOpen = false;
    int m_stmtType = 0;
    std::unique_ptr<Buffer> m_in;
    std::unique_ptr<Buffer> m_out;
    struct Column {
        int indOffset = 0, dataOffset = 0;
        short type = 0, length = 0, scale = 0, subType = 0;
    };
    [[nodiscard]] QVariant decodeData(const Column& c, const char* data) const;
    [[nodiscard]] int dataSize(const Column& c) const;

    std::vector<Column> m_columns;
    std::vector<char> m_row;
    int m_rowSize = 0;
    bool m_wideOffsets = false;  // packed rows address their columns with 4 bytes (rows past 64 KiB)
    std::vector<FieldInfo> m_fields;
    QHash<QString, int> m_fieldIndex;
};

}  // namespace nor
