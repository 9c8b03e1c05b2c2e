/*
 * Runs the repair commands of the cash and bank windows over stored rows. runningBalance() and
 * repairSides() read the listed rows through listed() and hand balances or keys to CashBook or
 * BankBook, while the voucher methods load one record by its key and pass it to MoneyVoucher.
 * m_book picks the book in each case. The writing methods open a UnitOfWork before their first
 * read and commit after their last write, so the rows read and the values written belong to one
 * unit.
 */
#include "moneyrepairs.h"

#include "bankbook.h"
#include "booksides.h"
#include "cashbook.h"
#include "dataset.h"
#include "moneybalances.h"
#include "moneyvoucher.h"
#include "unitofwork.h"

namespace nor::cashbank {
namespace {

/// The listed rows' keys with their in and out sides, in list order.
struct Listed {
    QList<qint64> keys;
    QList<MoneyBalances::BookMovement> movements;
};

Listed listed(Database& db, Transaction& tr, const columns::ListStatement& list, bool cash)
{
    Dataset rows(db, tr);
    list.openIn(rows);
    // The loop below runs to rowCount(), so the rows have to be fetched in full first.
    rows.fetchAll();
    // The list statement has to select KAYITNO, ISLEMTURU, TUTAR, PARABIRIMI and the code and name
    // columns of its own book, because each is looked up by name here.
    const int key = rows.fieldIndex(QStringLiteral("KAYITNO"));
    const int kind = rows.fieldIndex(QStringLiteral("ISLEMTURU"));
    const int amount = rows.fieldIndex(QStringLiteral("TUTAR"));
    const int code = rows.fieldIndex(cash ? QStringLiteral("KASAKODU") : QStringLiteral("BANKAKODU"));
    const int name = rows.fieldIndex(cash ? QStringLiteral("KASAADI") : QStringLiteral("BANKAADI"));
    const int currency = rows.fieldIndex(QStringLiteral("PARABIRIMI"));
    Listed l;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const qint64 k = rows.value(i, key).toLongLong();
        l.keys << k;
        // Each row moves the balance as every figure of the books counts it: by its kind.
        l.movements.append({k, MoneyBalances::placeOf(rows.value(i, code), rows.value(i, name)),
                            rows.value(i, currency).toString(),
                            sides::net(cash, rows.value(i, kind).toString(), rows.value(i, amount).toDouble())});
    }
    return l;
}

}  // namespace

MoneyRepairs::MoneyRepairs(Database& db, Transaction& tr, MoneyContext context, MoneyLists::Book book)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_book(book)
{}

// The balance is carried from row to row, so the list's order decides the result: net movements of
// 100, -30 and 50 in one box and currency give 100, 70 and 120. Rows that the list leaves out do
// not count.
int MoneyRepairs::runningBalance(const columns::ListStatement& list)
{
    const bool cash = m_book == MoneyLists::Book::Cash;
    UnitOfWork unit(m_tr);
    const Listed rows = listed(m_db, m_tr, list, cash);
    const QList<QPair<qint64, double>> balances = MoneyBalances::runningBalances(rows.movements);
    if (cash)
        CashBook(m_db, m_tr).writeRunningBalances(m_context.company, balances);
    else
        BankBook(m_db, m_tr).writeRunningBalances(m_context.company, balances);
    unit.commit();
    return static_cast<int>(balances.size());
}

// The list supplies only the keys; the book receives the company from the context beside them.
qint64 MoneyRepairs::repairSides(const columns::ListStatement& list)
{
    const bool cash = m_book == MoneyLists::Book::Cash;
    UnitOfWork unit(m_tr);
    const Listed rows = listed(m_db, m_tr, list, cash);
    const qint64 set = cash ? CashBook(m_db, m_tr).repairSides(m_context.company, rows.keys)
                            : BankBook(m_db, m_tr).repairSides(m_context.company, rows.keys);
    unit.commit();
    return set;
}

// Only reads, so it opens no unit of work. An empty result has two meanings, no objection or no
// such row, and a caller cannot tell them apart from it alone.
std::optional<QString> MoneyRepairs::voucherRefusal(qint64 kayitno)
{
    if (m_book == MoneyLists::Book::Cash) {
        const std::optional<BookRecord<CashBookRow>> r = CashBook(m_db, m_tr).record(m_context.company, kayitno);
        return r ? MoneyVoucher::cashRefusal(r->row) : std::nullopt;
    }
    const std::optional<BookRecord<BankBookRow>> r = BankBook(m_db, m_tr).record(m_context.company, kayitno);
    return r ? MoneyVoucher::bankRefusal(r->row) : std::nullopt;
}

// When the row is not found, posted stays empty and the commit closes a unit that wrote nothing.
// An exception from the voucher writer leaves the method before commit() is reached.
std::optional<ledger::PostedVoucher> MoneyRepairs::writeVoucher(qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    std::optional<ledger::PostedVoucher> posted;
    MoneyVoucher voucher(m_db, m_tr, m_context);
    if (m_book == MoneyLists::Book::Cash) {
        if (const std::optional<BookRecord<CashBookRow>> r = CashBook(m_db, m_tr).record(m_context.company, kayitno))
            posted = voucher.writeCash(kayitno, r->row);
    } else if (const std::optional<BookRecord<BankBookRow>> r =
                   BankBook(m_db, m_tr).record(m_context.company, kayitno)) {
        posted = voucher.writeBank(kayitno, r->row);
    }
    unit.commit();
    return posted;
}

}  // namespace nor::cashbank
