#pragma once

#include "bankbookrow.h"
#include "cashbookrow.h"

#include <QString>

namespace nor::cashbank {

/// @brief The quick movement kinds of the cash window (`cmb_kasaislemturu`)
/// and the bank window (`cmb_bankaislemturu`): what each one presets on a new
/// row, and how the cash window saves a row of that kind.
class QuickKinds {
public:
    /// How the cash window saves a row of a kind.
    enum class CashSave {
        Single,    ///< the row and its postings
        Exchange,  ///< "PARA BOZMA": the expense and the income of the target currency
        Transfer,  ///< "HESAPLAR ARASI VİRMAN": out of the source box, into the destination box
    };

    /// Presets of a cash kind on a new row. `cashBalance` is the TL balance
    /// the daily closing takes out of the box. Any other text (the box's
    /// prompt, the transfer) presets nothing.
    static void presetCash(const QString& kind, CashBookRow& row, double cashBalance);
    [[nodiscard]] static CashSave cashSave(const QString& kind);
    /// Whether the kind names its own account ("KASA", "100KASA", "MASRAF"),
    /// so no account is picked for it.
    [[nodiscard]] static bool cashNamesItsAccount(const QString& kind);

    /// Presets of a bank kind on a new row: its means and its direction.
    static void presetBank(const QString& kind, BankBookRow& row);
};

}  // namespace nor::cashbank
