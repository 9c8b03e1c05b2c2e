#pragma once

#include "moneycontext.h"
#include "moneylists.h"
#include "rowcolumns.h"
#include "voucherline.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// @brief The commands of the cash and bank windows that work over rows
/// already stored: the running balance of the listed rows ("Bakiye
/// Güncelle"), the income and expense sides set again from the amounts
/// ("Gelir-Gider Bölümünü Düzenle", "Giriş-Çıkış Tutarını Düzenle") and the
/// ledger voucher of one row on demand ("Muhasebeleştir", "Banka Kaydını
/// Muhasebeleştir"). Each is one unit of work.
class MoneyRepairs {
public:
    MoneyRepairs(Database& db, Transaction& tr, MoneyContext context, MoneyLists::Book book);

    /// Each listed row's `BAKIYE`: its net movement added to the rows listed
    /// before it, in the list's order, in whole kuruş. Returns the rows set.
    int runningBalance(const columns::ListStatement& list);
    /// The income and expense sides of the listed rows from their amounts and
    /// kinds; a row of another kind stays as it is. Returns the rows set.
    qint64 repairSides(const columns::ListStatement& list);

    /// Why the stored row cannot have a voucher ("Entegrasyon YAPILMADI!…"
    /// without its own or counter code); none when it can or is not stored.
    [[nodiscard]] std::optional<QString> voucherRefusal(qint64 kayitno);
    /// Writes the stored row's voucher in place of its earlier one; none when
    /// the company holds no such row. Throws ledger::VoucherError when refused.
    std::optional<ledger::PostedVoucher> writeVoucher(qint64 kayitno);

private:
    Database& m_db;
    Transaction& m_tr;
    MoneyContext m_context;
    MoneyLists::Book m_book;
};

}  // namespace nor::cashbank
