#include "currencyequivalents.h"

#include "ledgervocabulary.h"

#include <cmath>

namespace nor::accounts {
namespace {

// A rate not entered yet is stored as 0; dividing by it would give infinity.
double usableRate(double rate)
{
    return std::isfinite(rate) && rate != 0.0 ? rate : 1.0;
}

}  // namespace

std::optional<CurrencyEquivalents> currencyEquivalents(double amount, const QString& currency,
                                                       const ExchangeRates& rates)
{
    const double usd = usableRate(rates.usd);
    const double euro = usableRate(rates.euro);
    CurrencyEquivalents e;
    if (currency == currency::kTl) {
        e.tl = amount;
        e.usd = amount / usd;
        e.euro = amount / euro;
        e.rate = usd;
    } else if (currency == currency::kUsd) {
        e.tl = amount * usd;
        e.usd = amount;
        e.euro = e.tl / euro;
        e.rate = usd;
    } else if (currency == currency::kEuro) {
        e.tl = amount * euro;
        e.usd = e.tl / usd;
        e.euro = amount;
        e.rate = euro;
    } else {
        return std::nullopt;
    }
    return e;
}

void setCurrencyEquivalents(PostingRow& row, const ExchangeRates& rates)
{
    const auto debit = currencyEquivalents(row.borc, row.parabirimi, rates);
    const auto credit = currencyEquivalents(row.alacak, row.parabirimi, rates);
    if (!debit || !credit) {
        row.dBorc = row.dAlacak = row.eBorc = row.eAlacak = std::nullopt;
        row.dParabirimi.clear();
        row.eParabirimi.clear();
        row.dovizkuru = std::nullopt;
        return;
    }
    row.dBorc = debit->usd;
    row.dAlacak = credit->usd;
    row.dParabirimi = currency::kUsd;
    row.eBorc = debit->euro;
    row.eAlacak = credit->euro;
    row.eParabirimi = currency::kEuro;
    row.dovizkuru = debit->rate;
}

}  // namespace nor::accounts
