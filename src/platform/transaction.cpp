#include "transaction.h"

#include "database.h"
#include "fbstatus.h"

namespace nor {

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
    fb::check(status);
    m_handle = 0;
}

void Transaction::rollback()
{
    if (!m_handle) return;
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &m_handle);
    fb::check(status);
    m_handle = 0;
}

void Transaction::commitRetaining()
{
    if (!m_handle) return;
    ISC_STATUS_ARRAY status;
    isc_commit_retaining(status, &m_handle);
    fb::check(status);
}

void Transaction::rollbackRetaining()
{
    if (!m_handle) return;
    ISC_STATUS_ARRAY status;
    isc_rollback_retaining(status, &m_handle);
    fb::check(status);
}

}  // namespace nor
