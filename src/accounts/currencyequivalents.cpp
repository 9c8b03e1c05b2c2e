#include "currencyequivalents.h"

#include "dayrate.h"
#include "decimal.h"
#include "ledgervocabulary.h"

namespace nor::accounts {
namespace {

std::optional<double> times(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b) return std::nullopt;
    return *a * *b;
}

std::optional<double> over(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b) return std::nullopt;
    return *a / *b;
}

/// An equivalent is money: whole kuruş (cents), as the ledger voucher posts it.
std::optional<double> money(std::optional<double> value)
{
    if (!value) return std::nullopt;
    return roundHalfAway(*value, 2);
}

}  // namespace

std::optional<double> knownRate(std::optional<double> rate)
{
    // A rate not entered is stored as 0 or empty, and the login's stand-in
    // is 1: dividing by the one gives infinity, taking the other values a
    // dollar at a lira. The rule is the one every save follows (DayRate).
    if (shell::DayRate::isGiven(rate)) return rate;
    return std::nullopt;
}

std::optional<CurrencyEquivalents> currencyEquivalents(double amount, const QString& currency,
                                                       const ExchangeRates& rates)
{
    const std::optional<double> usd = knownRate(rates.usd);
    const std::optional<double> euro = knownRate(rates.euro);
    CurrencyEquivalents e;
    // The amount itself stays as given; each value computed from it is
    // rounded once, the cross values from the unrounded TL product.
    if (currency == currency::kTl) {
        e.tl = amount;
        e.usd = money(over(amount, usd));
        e.euro = money(over(amount, euro));
        e.rate = usd;
    } else if (currency == currency::kUsd) {
        const std::optional<double> tl = times(amount, usd);
        e.tl = money(tl);
        e.usd = amount;
        e.euro = money(over(tl, euro));
        e.rate = usd;
    } else if (currency == currency::kEuro) {
        const std::optional<double> tl = times(amount, euro);
        e.tl = money(tl);
        e.usd = money(over(tl, usd));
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
    row.dBorc = row.dAlacak = row.eBorc = row.eAlacak = std::nullopt;
    row.dParabirimi.clear();
    row.eParabirimi.clear();
    row.dovizkuru = std::nullopt;
    if (!debit || !credit) return;
    if (debit->usd && credit->usd) {
        row.dBorc = debit->usd;
        row.dAlacak = credit->usd;
        row.dParabirimi = currency::kUsd;
    }
    if (debit->euro && credit->euro) {
        row.eBorc = debit->euro;
        row.eAlacak = credit->euro;
        row.eParabirimi = currency::kEuro;
    }
    row.dovizkuru = debit->rate;
}

}  // namespace nor::accounts

namespace nor::accounts {

namespace {

QDate dayOf(const PostingRow& row)
{
    return row.islemtarihi.date().isValid() ? row.islemtarihi.date() : QDate::currentDate();
}

}  // namespace

ExchangeRates dayRates(Database& db, Transaction& tr, const QDate& day)
{
    shell::DayRate rates(db, tr);
    return {rates.ofDay(currency::kUsd, day), rates.ofDay(currency::kEuro, day)};
}

QString valueAtRates(PostingRow& row, ExchangeRates known)
{
    row.parabirimi = row.parabirimi.trimmed().toUpper();
    if (shell::DayRate::isForeign(row.parabirimi)) {
        std::optional<double>& own = row.parabirimi == currency::kEuro ? known.euro : known.usd;
        // The rate the row carries, else its day's.
        if (const std::optional<double> carried = knownRate(row.dovizkuru)) own = carried;
        if (!own) return shell::DayRate::missing(row.parabirimi, dayOf(row));
    }
    setCurrencyEquivalents(row, known);
    return {};
}

QString valueAtDayRate(Database& db, Transaction& tr, PostingRow& row)
{
    return valueAtRates(row, dayRates(db, tr, dayOf(row)));
}

}  // namespace nor::accounts
