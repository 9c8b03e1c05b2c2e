#pragma once

#include "postingrow.h"

#include <QDate>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

/// @brief Values of an amount in TL, USD and EURO at the day's rates, and the
/// second- and third-currency columns of a ledger row built from them.
namespace nor::accounts {

/// The day's rates: TL for one USD and for one EURO (the rates a row
/// carries). A rate that is missing, 0, 1 (the login's stand-in) or not a
/// number is not known.
struct ExchangeRates {
    std::optional<double> usd;
    std::optional<double> euro;
};

/// An amount's values. A value that needs a rate that is not known stays
/// empty: no amount is ever valued at a rate of 1 that nobody gave.
struct CurrencyEquivalents {
    std::optional<double> tl;
    std::optional<double> usd;
    std::optional<double> euro;
    /// The rate a row in this currency records as `DOVIZKURU`: the USD rate
    /// for "TL" and "USD" rows, the EURO rate for "EURO" rows.
    std::optional<double> rate;
};

/// A rate that may be used: one given (shell::DayRate::isGiven); none otherwise.
[[nodiscard]] std::optional<double> knownRate(std::optional<double> rate);

/// The amount in TL, USD and EURO. The amount in its own currency is kept as
/// given; every value computed from it is money and is rounded to 2 places,
/// halves away from zero (roundHalfAway), the way the ledger voucher posts
/// the same amount at the same rate, so a stored TL value and its voucher
/// line agree to the kuruş. A currency other than "TL", "USD" and "EURO" has
/// no equivalents.
[[nodiscard]] std::optional<CurrencyEquivalents> currencyEquivalents(double amount, const QString& currency,
                                                                     const ExchangeRates& rates);

/// Fills `D_BORC`/`D_ALACAK` with the USD value and `E_BORC`/`E_ALACAK` with
/// the EURO value of the row's amount, each on the row's own side (0 on the
/// other), `D_PARABIRIMI` "USD", `E_PARABIRIMI` "EURO" and `DOVIZKURU`. A row
/// in another currency keeps those columns empty, and so does a value whose
/// rate is not known.
void setCurrencyEquivalents(PostingRow& row, const ExchangeRates& rates);

/// A row written by hand (a manual ledger row, a transfer, an opening
/// balance) valued at the rates of its own day, in the writer's unit of
/// work: a USD or EURO row takes the rate it carries (`dovizkuru`, when
/// given) else the rate table's of its day, and without either it is
/// refused: the message naming the currency and the day is returned and
/// the row is left as it was. A TL row is never refused; it gets the
/// equivalents of the rates its day has. Empty when the row may be written.
[[nodiscard]] QString valueAtDayRate(Database& db, Transaction& tr, PostingRow& row);

/// The rate table's USD and EURO rates of `day` (shell::DayRate::ofDay).
[[nodiscard]] ExchangeRates dayRates(Database& db, Transaction& tr, const QDate& day);

/// valueAtDayRate with the rates of the row's day already read (`known`),
/// for writers of many rows of one day.
[[nodiscard]] QString valueAtRates(PostingRow& row, ExchangeRates known);

}  // namespace nor::accounts
