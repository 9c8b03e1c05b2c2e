#pragma once

#include "bankbookrow.h"
#include "cashbookrow.h"
#include "moneycontext.h"
#include "voucherline.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// @brief The two-line general-ledger voucher of a cash or bank row
/// (`muhasebelestirme_kasa`, `muhasebelestirme_banka`): line 1 on the ledger
/// account of the box or bank account (its code), line 2 on the row's
/// `MUHASEBEKODU`. Money received debits line 1 and credits line 2 ("TAHSİL");
/// money paid out does the reverse ("TEDİYE"). The amount is the row's
/// `TUTAR` in its own currency, to the kuruş. Written through the general
/// ledger's voucher writer: the row's earlier voucher is replaced whole,
/// journal and voucher numbers are the company's highest + 1, and an
/// account missing from the chart refuses the voucher.
class MoneyVoucher {
public:
    static const QString kCashMissingCodes;  ///< "Entegrasyon YAPILMADI!... Kasa Kodu ve Muhasebe Kodu …"
    static const QString kBankMissingCodes;  ///< "Entegrasyon YAPILMADI!... Banka Kodu ve Muhasebe Kodu …"
    static const QString kQuestion;          ///< "Bu Kaydın Muhasebe Entegrasyonunu Yapmak İstiyor musunuz ? "

    MoneyVoucher(Database& db, Transaction& tr, MoneyContext context);

    /// The refusal of a row whose own or counter account code is empty; none when both are there.
    [[nodiscard]] static std::optional<QString> cashRefusal(const CashBookRow& row);
    [[nodiscard]] static std::optional<QString> bankRefusal(const BankBookRow& row);

    /// The voucher's two lines.
    [[nodiscard]] static ledger::VoucherDraft cashDraft(const CashBookRow& row);
    [[nodiscard]] static ledger::VoucherDraft bankDraft(const BankBookRow& row);

    /// Writes the row's voucher in place of its earlier one. Throws
    /// ledger::VoucherError when refused (nothing changes then).
    ledger::PostedVoucher writeCash(qint64 kayitno, const CashBookRow& row);
    ledger::PostedVoucher writeBank(qint64 kayitno, const BankBookRow& row);

private:
    Database& m_db;
    Transaction& m_tr;
    MoneyContext m_context;
};

}  // namespace nor::cashbank
