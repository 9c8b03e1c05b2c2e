#include "transaction.h"

#include "database.h"
#include "fbstatus.h"
#include "query.h"

#include <algorithm>

namespace nor {
namespace {

const char kReading[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
const char kWriting[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
const char kSnapshot[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_nowait};

/// Checks the status of a call on a transaction. When the server knows no
/// such transaction (it ended without this object taking part, as under a
/// failed commit), the handle is forgotten: the next use starts a new
/// transaction explicitly instead of failing again on the dead handle.
void checkOn(const ISC_STATUS* status, isc_tr_handle& handle)
{
    if (status[0] == 1 && status[1] == isc_bad_trans_handle) handle = 0;
    fb::check(status);
}

void startOn(Database& db, isc_tr_handle& handle, const char* tpb, short length)
{
    ISC_STATUS_ARRAY status;
    isc_start_transaction(status, &handle, 1, db.handle(), length, tpb);
    if (status[0] == 1 && status[1]) handle = 0;
    fb::check(status);
}

}  // namespace

Transaction::Transaction(Database& db, Isolation isolation) : m_db(db), m_isolation(isolation) {}

Transaction::~Transaction()
{
    drainCursors(true);
    drainCursors(false);
    for (isc_tr_handle* h : {&m_write, &m_read}) {
        if (*h) {
            ISC_STATUS_ARRAY status;
            isc_rollback_transaction(status, h);
            *h = 0;
        }
    }
}

void Transaction::start()
{
    if (m_isolation == Isolation::Snapshot) {
        if (!m_write) startOn(m_db, m_write, kSnapshot, sizeof kSnapshot);
    } else if (!m_read) {
        startOn(m_db, m_read, kReading, sizeof kReading);
    }
}

void Transaction::ensureActive()
{
    if (!isActive()) start();
}

isc_tr_handle* Transaction::handle(Use use)
{
    if (m_isolation == Isolation::Snapshot) {
        start();
        return &m_write;
    }
    if (use == Use::Write || m_write || m_unitDepth > 0) {
        if (!m_write) startOn(m_db, m_write, kWriting, sizeof kWriting);
        return &m_write;
    }
    if (!m_read) startOn(m_db, m_read, kReading, sizeof kReading);
    return &m_read;
}

void Transaction::forget(Use use)
{
    if (use == Use::Write || m_isolation == Isolation::Snapshot) {
        drainCursors(true);
        m_write = 0;
    } else {
        drainCursors(false);
        m_read = 0;
    }
}

void Transaction::addCursor(Query* query, bool writingPart)
{
    removeCursor(query);
    m_cursors.push_back({query, writingPart});
}

void Transaction::removeCursor(Query* query)
{
    m_cursors.erase(
        std::remove_if(m_cursors.begin(), m_cursors.end(), [query](const Cursor& c) { return c.query == query; }),
        m_cursors.end());
}

void Transaction::drainCursors(bool writingPart)
{
    // Each query is taken off the list before it reads ahead.
    for (;;) {
        const auto it = std::find_if(m_cursors.begin(), m_cursors.end(),
                                     [writingPart](const Cursor& c) { return c.writingPart == writingPart; });
        if (it == m_cursors.end()) return;
        Query* q = it->query;
        m_cursors.erase(it);
        q->readAhead();
    }
}

void Transaction::endWrite(bool commitIt)
{
    if (!m_write) return;
    drainCursors(true);
    ISC_STATUS_ARRAY status;
    if (commitIt)
        isc_commit_transaction(status, &m_write);
    else
        isc_rollback_transaction(status, &m_write);
    checkOn(status, m_write);
    m_write = 0;
    // Inside a unit of work the unit runs it when it is over.
    if (commitIt && m_isolation == Isolation::ReadCommitted && m_unitDepth == 0) m_db.afterWrite();
}

void Transaction::endRead()
{
    if (!m_read) return;
    drainCursors(false);
    ISC_STATUS_ARRAY status;
    isc_commit_transaction(status, &m_read);
    m_read = 0;  // a reading part ends with nothing to keep, whatever the server says
}

void Transaction::releaseReading()
{
    endRead();
}

void Transaction::commit()
{
    endWrite(true);
    endRead();
}

void Transaction::rollback()
{
    try {
        endWrite(false);
    } catch (...) {
        endRead();
        throw;
    }
    endRead();
}

void Transaction::commitWrites()
{
    endWrite(true);
}

void Transaction::rollbackWrites()
{
    endWrite(false);
}

}  // namespace nor
