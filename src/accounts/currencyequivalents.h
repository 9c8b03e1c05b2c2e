#pragma once

#include "postingrow.h"

#include <QString>

#include <optional>

/// @brief Values of an amount in TL, USD and EURO at the day's rates, and the
/// second- and third-currency columns of a ledger row built from them.
namespace nor::accounts {

/// The day's rates: TL for one USD and for one EURO (the login context's
/// `dolarkuru` and `eurokuru`, or the rates a document carries).
struct ExchangeRates {
    double usd = 1.0;
    double euro = 1.0;
};

struct CurrencyEquivalents {
    double tl = 0.0;
    double usd = 0.0;
    double euro = 0.0;
    /// The rate a row in this currency records as `DOVIZKURU`: the USD rate
    /// for "TL" and "USD" rows, the EURO rate for "EURO" rows.
    double rate = 1.0;
};

/// The amount in TL, USD and EURO. A rate that is zero (not yet entered)
/// counts as 1. Nothing is rounded: the equivalents are stored as computed.
/// A currency other than "TL", "USD" and "EURO" has no equivalents.
[[nodiscard]] std::optional<CurrencyEquivalents> currencyEquivalents(double amount, const QString& currency,
                                                                     const ExchangeRates& rates);

/// Fills `D_BORC`/`D_ALACAK` with the USD value and `E_BORC`/`E_ALACAK` with
/// the EURO value of the row's amount, each on the row's own side (0 on the
/// other), `D_PARABIRIMI` "USD", `E_PARABIRIMI` "EURO" and `DOVIZKURU`. A row
/// in another currency keeps those columns empty.
void setCurrencyEquivalents(PostingRow& row, const ExchangeRates& rates);

}  // namespace nor::accounts
