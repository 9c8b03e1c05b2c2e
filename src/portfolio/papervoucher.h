#pragma once

#include "moneycontext.h"
#include "paper.h"
#include "voucherline.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::portfolio {

/// The ledger accounts of the module: received papers and papers given out
/// (the window parameters "Müşteri … Muh.Kodu" and "Firma … Muh.Kodu").
struct PaperAccounts {
    QString customer;
    QString company;
};

/// @brief The two-line general-ledger voucher of a cheque or note: a
/// customer paper debits the module's received-papers account and credits
/// the customer's ledger account ("TAHSİL"); an own paper credits the
/// module's given-papers account and debits the supplier ("TEDİYE"). The
/// amount is the paper's, in its own currency, to the kuruş. Written
/// through the general ledger's voucher writer: the paper's earlier voucher
/// is replaced whole, the journal number is the writer's, and an account
/// missing from the chart refuses the voucher.
class PaperVoucher {
public:
    PaperVoucher(Database& db, Transaction& tr, cashbank::MoneyContext context, PaperType type);

    /// "Entegrasyon YAPILMADI!…" when a module account is empty; none when both are set.
    [[nodiscard]] static std::optional<QString> refusal(PaperType type, const PaperAccounts& accounts);
    [[nodiscard]] static ledger::VoucherDraft draft(const Paper& p, const PaperAccounts& accounts);
    /// Writes the paper's voucher in place of its earlier one; throws ledger::VoucherError when refused.
    ledger::PostedVoucher write(const Paper& p, const PaperAccounts& accounts);

private:
    Database& m_db;
    Transaction& m_tr;
    cashbank::MoneyContext m_context;
    PaperType m_type;
};

}  // namespace nor::portfolio
