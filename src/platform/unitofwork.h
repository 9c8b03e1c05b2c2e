#pragma once

namespace nor {

class Transaction;

/// Guard for one unit of work on a transaction: a document's save with all
/// its postings. Every statement of the unit runs in the transaction's
/// writing part; commit() ends that part with a hard commit, so no engine
/// transaction outlives the unit; leaving the scope without commit() (an
/// exception, an early return) rolls every statement of the unit back.
/// Writes the transaction held uncommitted before the unit began are
/// committed first, so a rollback of the unit undoes only the unit. Guards
/// nest: an inner guard joins the outer one, and only the outermost
/// commits; a failed inner guard dooms the whole unit.
class UnitOfWork {
public:
    explicit UnitOfWork(Transaction& tr);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    void commit();
    [[nodiscard]] bool isOutermost() const { return m_outermost; }

private:
    Transaction& m_tr;
    bool m_outermost;
    bool m_done = false;
};

}  // namespace nor
