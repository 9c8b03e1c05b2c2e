#include "transaction.h"

#include "database.h"
#include "fbstatus.h"

namespace nor {
namespace {

/// Checks the status of a call on a transaction. When the server knows no
/// such transaction (it ended without this object taking part, as under a
/// failed commit), the handle is forgotten: the next use starts a new
/// transaction explicitly instead of failing again on the dead handle.
void checkOn(const ISC_STATUS* status, isc_tr_handle& handle)
{
    if (status[0] == 1 && status[1] == isc_bad_trans_handle) handle = 0;
    fb::check(status);
}

}  // namespace

Transaction::Transaction(Database& db, Isolation isolation) : m_db(db), m_isolation(isolation) {}

Transaction::~Transaction()
{
    if (m_handle) {
        ISC_STATUS_ARRAY status;
        isc_rollback_transaction(status, &m_handle);
        m_handle = 0;
    }
}

void Transaction::start()
{
    if (m_handle) return;
    static const char readCommitted[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                         isc_tpb_nowait};
    static const char snapshot[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_nowait};
    const char* tpb = m_isolation == Isolation::ReadCommitted ? readCommitted : snapshot;
    const short tpbLength = m_isolation == Isolation::ReadCommitted ? sizeof readCommitted : sizeof snapshot;
    ISC_STATUS_ARRAY status;
    isc_start_transaction(status, &m_handle, 1, m_db.handle(), tpbLength, tpb);
    fb::check(status);
}

void Transaction::ensureActive()
{
    if (!m_handle) start();
}

void Transaction::commit()
{
    if (!m_handle) return;
    ISC_STATUS_ARRAY status;
    isc_commit_transaction(status, &m_handle);
    checkOn(status, m_handle);
    m_handle = 0;
}

void Transaction::rollback()
{
    if (!m_handle) return;
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &m_handle);
    checkOn(status, m_handle);
    m_handle = 0;
}

void Transaction::commitRetaining()
{
    if (!m_handle) return;
    ISC_STATUS_ARRAY status;
    isc_commit_retaining(status, &m_handle);
    checkOn(status, m_handle);
}

void Transaction::rollbackRetaining()
{
    if (!m_handle) return;
    ISC_STATUS_ARRAY status;
    isc_rollback_retaining(status, &m_handle);
    checkOn(status, m_handle);
}

}  // namespace nor
