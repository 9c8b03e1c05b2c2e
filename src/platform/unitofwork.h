#pragma once

namespace nor {

class Transaction;

/// Guard for one unit of work on the shared transaction: a document's save
/// with all its postings. commit() makes it durable with commit retaining;
/// leaving the scope without commit() (an exception, an early return) rolls
/// every statement of the unit back with rollback retaining. Guards nest: an
/// inner guard joins the outer one, and only the outermost commits; a failed
/// inner guard dooms the whole unit.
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
