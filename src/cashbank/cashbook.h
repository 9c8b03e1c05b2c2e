#pragma once

#include "cashbookrow.h"
#include "moneybook.h"

namespace nor::cashbank {

/// @brief The cash book (`KASA`): rows linked to their document by
/// `EVRAKKAYITNO`, `SIRKETKODU` and `EVRAKTURU`, keys from `AUTOINCKASA`.
using CashBook = MoneyBook<CashBookRow>;
using CashBookEntry = BookEntry<CashBookRow>;

}  // namespace nor::cashbank
