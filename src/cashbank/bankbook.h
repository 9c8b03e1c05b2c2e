#pragma once

#include "bankbookrow.h"
#include "moneybook.h"

namespace nor::cashbank {

/// @brief The bank book (`BANKA`): rows linked to their document by
/// `EVRAKKAYITNO`, `SIRKETKODU` and `EVRAKCINSI`, keys from `AUTOINCBANKA`.
using BankBook = MoneyBook<BankBookRow>;
using BankBookEntry = BookEntry<BankBookRow>;

}  // namespace nor::cashbank
