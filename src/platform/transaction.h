#pragma once

#include <ibase.h>

#include <vector>

namespace nor {

class Database;
class Query;

/// A Firebird transaction as the program uses it.
///
/// Read committed (the program's shared transaction and most others) is two
/// engine transactions: a reading part, read only, read committed with
/// record versions, which the engine starts as already committed, so it
/// holds back neither garbage collection nor the oldest snapshot however
/// long a list keeps its cursor open in it; and a writing part, read-write,
/// started by the first statement that may write (or any statement inside a
/// unit of work) and ended by a hard commit or rollback. While the writing
/// part runs, every statement goes to it, so a read sees the writes before
/// it. A select that runs in the reading part sees what others committed up
/// to that moment: a list opened again shows the rows committed since.
///
/// Snapshot is one read-write engine transaction (no wait) that sees the
/// database as it was when it started; its commit ends it, and the next
/// statement starts a new one.
///
/// Commit retaining, which would keep an engine transaction (and the oldest
/// snapshot with it) for the whole run, is never used.
class Transaction {
public:
    enum class Isolation { ReadCommitted, Snapshot };
    /// What a statement may do: a select reads, anything else may write.
    enum class Use { Read, Write };

    explicit Transaction(Database& db, Isolation isolation = Isolation::ReadCommitted);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// Makes the transaction ready for statements: the reading part of a read
    /// committed one, the one engine transaction of a snapshot.
    void start();
    [[nodiscard]] bool isActive() const { return m_write != 0 || m_read != 0; }
    /// The writing part runs: writes since the last commit wait for one.
    [[nodiscard]] bool isWriting() const { return m_write != 0; }
    /// Starts the transaction when it is not running.
    void ensureActive();
    /// Ends the transaction: the writes committed, the reading part let go
    /// (the rows of its open cursors read first, see addCursor()).
    void commit();
    /// Ends the transaction: the writes undone, the reading part let go.
    void rollback();
    /// Makes the writes so far durable with a hard commit of the writing
    /// part; the reading part and the lists reading in it stay as they are.
    /// No engine transaction is kept open by this commit.
    void commitWrites();
    /// Undoes the writes since the last commit (a rollback of the writing
    /// part); the reading part stays.
    void rollbackWrites();

    Database& database() { return m_db; }
    [[nodiscard]] Isolation isolation() const { return m_isolation; }
    /// Whether a handle from handle() is the writing part (or the snapshot).
    [[nodiscard]] bool isWritingPart(const isc_tr_handle* handle) const { return handle == &m_write; }
    /// The engine transaction a statement of this use runs in, started when needed.
    isc_tr_handle* handle(Use use = Use::Read);
    /// Forgets a part the server no longer knows (ended under a failed
    /// commit, or from outside): its next use starts a new one.
    void forget(Use use);

    // Nesting of units of work (see UnitOfWork): only the outermost commits.
    int& unitDepth() { return m_unitDepth; }
    bool& unitFailed() { return m_unitFailed; }

    /// Ends the reading part (its cursors read to their end first). A schema
    /// change runs after it: the engine refuses to drop or alter what another
    /// running transaction of the connection has used.
    void releaseReading();

    // A select's open cursor, in the writing part or not: read to its end
    // before that part ends, so that its rows stay readable (a list opened
    // inside a unit of work keeps them after the commit).
    void addCursor(Query* query, bool writingPart);
    void removeCursor(Query* query);

private:
    struct Cursor {
        Query* query;
        bool writingPart;
    };
    void endWrite(bool commitIt);
    void endRead();
    void drainCursors(bool writingPart);

    Database& m_db;
    Isolation m_isolation;
    isc_tr_handle m_read = 0;   // read committed only: the reading part
    isc_tr_handle m_write = 0;  // the writing part, or the snapshot
    int m_unitDepth = 0;
    bool m_unitFailed = false;
    std::vector<Cursor> m_cursors;
};

}  // namespace nor
