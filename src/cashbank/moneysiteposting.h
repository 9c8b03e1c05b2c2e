#pragma once

#include "bankposting.h"
#include "cashposting.h"
#include "sitemovementposting.h"

namespace nor::cashbank {

/// @brief What a cash or bank row hands the construction-site posting
/// dialog: its account, dates, number and amount, on the side its direction
/// gives (income and inflow are what the site collects, expense and outflow
/// what it spends), whatever the means of the movement.
class MoneySitePosting {
public:
    static const QString kCashKind;  ///< `EVRAKCINSI` "KASA"
    static const QString kBankKind;  ///< `EVRAKCINSI` "BANKA"

    [[nodiscard]] static contracts::SiteMovementInputs cash(const CashRecord& record);
    [[nodiscard]] static contracts::SiteMovementInputs bank(const BankRecord& record);
};

}  // namespace nor::cashbank
