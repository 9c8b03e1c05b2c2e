#pragma once

#include <QString>

#include <ibase.h>

#include <functional>
#include <list>
#include <memory>
#include <utility>

namespace nor {

class Transaction;

/// How a connection signs on. The password is not built into the code: it
/// comes from the program's settings (see ConnectionSettings), with the
/// historic value as its default so existing databases keep opening.
struct ConnectParams {
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString charset = QStringLiteral("WIN1254");
    int dialect = 1;
    /// Pages of the database's page cache; 0 leaves the database as it is.
    /// Written into the database's header as it is opened (as "gfix
    /// -buffers" does: the engine of this version takes no cache size per
    /// attachment), so it sizes the cache the next time the database is
    /// opened with no other attachment: at once for the program's embedded
    /// engine, after the last user leaves for a server. A server takes it
    /// only from SYSDBA or the owner.
    int pageBuffers = 0;
};

/// One attachment to a Firebird database, in SQL dialect 1 with connection
/// character set WIN1254. A plain file path opens the file with the embedded
/// engine; "host:path" or "host/port:path" reaches a Firebird server.
struct PreparedStatement;  // a statement's prepared state, kept by Query

/// Statements prepared on one attachment and not in use, kept for the next
/// Query of the same text: preparing costs more than most executions.
class StatementCache {
public:
    StatementCache();
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    [[nodiscard]] std::unique_ptr<PreparedStatement> take(const QString& sql);
    void keep(const QString& sql, std::unique_ptr<PreparedStatement> statement);
    /// Frees every kept statement (before a change of the schema, or detaching).
    void clear();
    [[nodiscard]] int size() const { return static_cast<int>(m_items.size()); }

private:
    static constexpr int kLimit = 256;
    std::list<std::pair<QString, std::unique_ptr<PreparedStatement>>> m_items;  // most recent first
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void attach(const QString& path, const ConnectParams& params);
    /// Creates a new database file (dialect 1, default character set WIN1254) and
    /// stays attached to it.
    void create(const QString& path, const ConnectParams& params, int pageSize = 8192);
    void detach();
    [[nodiscard]] bool isConnected() const { return m_handle != 0; }
    [[nodiscard]] const QString& path() const { return m_path; }
    [[nodiscard]] const ConnectParams& params() const { return m_params; }
    [[nodiscard]] int dialect() const { return m_params.dialect; }

    /// The shared transaction every dataset of the program is bound to:
    /// read committed, record versions, no wait; its lists read in a read-only
    /// part and each unit of work writes in a part of its own (see Transaction).
    [[nodiscard]] Transaction& defaultTransaction() { return *m_default; }

    /// Work to do on this connection after each hard commit of a read
    /// committed transaction's writes (the kept totals fold what piled up).
    /// It runs once at a time; what it throws is logged, never passed on:
    /// the writes it follows are committed.
    void setAfterWrite(std::function<void(Database&)> work) { m_afterWrite = std::move(work); }
    /// Runs that work (called by Transaction).
    void afterWrite();

    /// Next value of a generator ("select gen_id(NAME, step) from RDB$DATABASE").
    /// The name must be a plain identifier; anything else is refused.
    qint64 genId(const QString& generator, int step = 1);
    qint64 genId(Transaction& tr, const QString& generator, int step = 1);

    /// Executes one statement without parameters in the given transaction.
    void executeImmediate(Transaction& tr, const QString& sql);

    isc_db_handle* handle() { return &m_handle; }
    /// How many connections this object has closed. A statement remembers the
    /// number it was allocated under: under an earlier one it died with its
    /// connection and may be neither freed nor kept for reuse.
    [[nodiscard]] quint64 connectionNumber() const { return m_closedConnections; }
    [[nodiscard]] StatementCache& statements() { return m_statements; }

    /// The Firebird client ends every connection of the process when the
    /// process is sent SIGTERM or SIGINT, and the program went on with dead
    /// ones: each kept statement then answered "invalid statement handle" and
    /// every new one "invalid database handle" until the program was started
    /// again. Called at start: the connections stay, and `instead` (if any)
    /// runs on the client's own thread.
    static void keepConnectionsOnSignal(std::function<void()> instead);

    /// True when the text is a plain SQL identifier (letters, digits, '_' and '$').
    [[nodiscard]] static bool isIdentifier(const QString& name);

private:
    isc_db_handle m_handle = 0;
    quint64 m_closedConnections = 0;
    QString m_path;
    ConnectParams m_params;
    std::unique_ptr<Transaction> m_default;
    StatementCache m_statements;
    std::function<void(Database&)> m_afterWrite;
    bool m_inAfterWrite = false;
};

}  // namespace nor
