#include "unitofwork.h"

#include "database.h"
#include "dberror.h"
#include "transaction.h"

namespace nor {

UnitOfWork::UnitOfWork(Transaction& tr) : m_tr(tr), m_outermost(tr.unitDepth() == 0)
{
    if (m_outermost) {
        // Whatever the transaction wrote before the unit began is made
        // durable first, so a rollback of the unit undoes only the unit.
        if (m_tr.isWriting()) m_tr.commitWrites();
        m_tr.unitFailed() = false;
    }
    ++m_tr.unitDepth();
}

UnitOfWork::~UnitOfWork()
{
    --m_tr.unitDepth();
    if (m_done) {
        // The work that follows a commit runs once the unit is over.
        if (m_outermost) m_tr.database().afterWrite();
        return;
    }
    m_tr.unitFailed() = true;
    if (m_outermost) {
        try {
            m_tr.rollbackWrites();
        } catch (...) {
            // The connection is gone; nothing of the unit was committed.
        }
        m_tr.unitFailed() = false;
    }
}

void UnitOfWork::commit()
{
    if (m_done) return;
    if (m_outermost) {
        if (m_tr.unitFailed()) {
            m_tr.unitFailed() = false;
            throw DbError(QStringLiteral("İşlem yarıda kaldı; hiçbir değişiklik kaydedilmedi."));
        }
        m_tr.commitWrites();
    }
    m_done = true;
}

}  // namespace nor
