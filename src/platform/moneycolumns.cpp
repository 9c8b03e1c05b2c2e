/*
 * Keeps money apart by currency and brings it to TL where a rate or a stored value allows. Cells
 * enter through Money::of, which reduces currency names to one spelling; MoneySum then puts each
 * row into its per-currency sums and into either the TL total or the amounts without a rate.
 * CurrencyAmounts holds a sorted list with one entry per currency, and insertion, comparison and
 * the order of printing all lean on that.
 */
#include "moneycolumns.h"

#include "decimal.h"
#include "displayformat.h"

#include <algorithm>

namespace nor {

namespace {

const QString kTl = QStringLiteral("TL");

// TL first, the others by name.
bool before(const QString& a, const QString& b)
{
    // Equal names do not come before each other, "TL" against "TL" included: std::lower_bound
    // needs such a strict order to find an existing entry.
    if (a == b) return false;
    if (a == kTl) return true;
    if (b == kTl) return false;
    return a < b;
}

}  // namespace

double roundMoney(double amount)
{
    return roundHalfAway(amount, 2);
}

void roundMoney(std::initializer_list<double*> amounts)
{
    for (double* a : amounts) *a = roundMoney(*a);
}

// The amount is rounded before the multiplication too: 10.004 at a rate of 3 gives 30.00, where
// rounding only the product would give 30.01.
double atRate(double amount, double rate)
{
    return roundMoney(roundMoney(amount) * rate);
}

// Going back need not return the start: 100.00 by a rate of 3 is 33.33, which atRate turns into
// 99.99.
double byRate(double amount, double rate)
{
    return rate == 0.0 ? 0.0 : roundMoney(roundMoney(amount) / rate);
}

// Finds the currency's place in the sorted list and adds there, or inserts at that place, so order
// and uniqueness hold without a later sort. The name is taken as given; the overload for Money is
// the one that normalises it.
void CurrencyAmounts::add(const QString& currency, double amount)
{
    const auto at =
        std::lower_bound(m_parts.begin(), m_parts.end(), currency,
                         [](const QPair<QString, double>& p, const QString& c) { return before(p.first, c); });
    if (at != m_parts.end() && at->first == currency)
        at->second += amount;
    else
        m_parts.insert(at, {currency, amount});
}

Money Money::of(const QVariant& amount, const QVariant& currency, const QVariant& rate, const QVariant& tlValue)
{
    Money m;
    m.amount = amount.toDouble();
    m.currency = MoneyColumns::currencyOf(currency);
    // A rate of 0 is stored as none, so that inTl() reports a missing rate instead of a value of
    // 0.
    if (!rate.isNull() && rate.toDouble() != 0.0) m.rate = rate.toDouble();
    if (!tlValue.isNull()) m.tlValue = tlValue.toDouble();
    return m;
}

bool Money::isTl() const
{
    return MoneyColumns::currencyOf(currency) == kTl;
}

// A stored value of 0 beside an amount that is not 0 counts as not stored: 100 USD with a TL value
// of 0 and a rate of 30 gives 3,000.
std::optional<double> Money::inTl() const
{
    if (isTl()) return amount;
    if (tlValue && (*tlValue != 0.0 || amount == 0.0)) return tlValue;
    if (rate) return atRate(amount, *rate);
    return std::nullopt;
}

void CurrencyAmounts::add(const Money& money)
{
    add(MoneyColumns::currencyOf(money.currency), money.amount);
}

bool CurrencyAmounts::onlyTl() const
{
    return std::all_of(m_parts.cbegin(), m_parts.cend(), [](const auto& p) { return p.first == kTl; });
}

double CurrencyAmounts::of(const QString& currency) const
{
    for (const auto& [c, amount] : m_parts)
        if (c == currency) return amount;
    return 0.0;
}

QVariant CurrencyAmounts::toVariant() const
{
    // With one entry per currency, a list that is all TL has its whole sum in the first entry.
    if (onlyTl()) return m_parts.isEmpty() ? QVariant(0.0) : QVariant(m_parts.first().second);
    return QVariant::fromValue(*this);
}

bool CurrencyAmounts::holds(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<CurrencyAmounts>();
}

CurrencyAmounts CurrencyAmounts::fromValue(const QVariant& value)
{
    if (holds(value)) return value.value<CurrencyAmounts>();
    CurrencyAmounts out;
    // A null adds no entry at all, so the result is empty, not a TL amount of 0.
    if (!value.isNull()) out.add(kTl, value.toDouble());
    return out;
}

QString CurrencyAmounts::text(const QString& pattern, const QString& separator) const
{
    if (onlyTl()) return displayformat::formatNumber(of(kTl), pattern);
    QStringList out;
    for (const auto& [currency, amount] : m_parts)
        out << displayformat::formatNumber(amount, pattern) + QLatin1Char(' ') + currency;
    return out.join(separator);
}

QString CurrencyAmounts::labelled(const QString& pattern, const QString& separator) const
{
    QStringList out;
    for (const auto& [currency, amount] : m_parts)
        out << displayformat::formatNumber(amount, pattern) + QLatin1Char(' ') + currency;
    if (out.isEmpty()) out << displayformat::formatNumber(0.0, pattern) + QLatin1Char(' ') + kTl;
    return out.join(separator);
}

// A row without a TL value is still in the per-currency sums; it is also counted and summed apart,
// so that tlText() can name what the TL figure lacks.
void MoneySum::add(const Money& money)
{
    m_amounts.add(money);
    if (const std::optional<double> tl = money.inTl()) {
        m_tl += *tl;
    } else {
        ++m_withoutRate;
        m_unrated.add(money);
    }
}

QString MoneySum::text(const QString& pattern) const
{
    return m_amounts.labelled(pattern);
}

QString MoneySum::tlText(const QString& pattern) const
{
    const QString note = TlFigure::noRateNote(m_unrated, pattern);
    return displayformat::formatNumber(m_tl, pattern) + QLatin1Char(' ') + kTlLabel +
           (note.isEmpty() ? QString() : QStringLiteral("; ") + note);
}

QString TlFigure::noRateNote(const CurrencyAmounts& withoutRate, const QString& pattern)
{
    if (withoutRate.isEmpty()) return {};
    return kNoRate + QStringLiteral(": ") + withoutRate.labelled(pattern);
}

QString TlFigure::text(const QString& pattern) const
{
    const QString note = noRateNote(withoutRate, pattern);
    const QString figure = displayformat::formatNumber(tl, pattern);
    return note.isEmpty() ? figure : figure + QStringLiteral("; ") + note;
}

CurrencyAmounts CurrencyAmounts::operator+(const CurrencyAmounts& other) const
{
    CurrencyAmounts out = *this;
    for (const auto& [currency, amount] : other.m_parts) out.add(currency, amount);
    return out;
}

// A currency found only in the other operand enters with its sign turned, and one that cancels out
// stays listed at 0.
CurrencyAmounts CurrencyAmounts::operator-(const CurrencyAmounts& other) const
{
    CurrencyAmounts out = *this;
    for (const auto& [currency, amount] : other.m_parts) out.add(currency, -amount);
    return out;
}

bool MoneyColumns::isAmount(const QString& field) const
{
    return amounts.contains(field, Qt::CaseInsensitive);
}

bool MoneyColumns::isCancelled(const QVariant& value) const
{
    return !state.isEmpty() && value.toString().trimmed() == kCancelled;
}

QString MoneyColumns::currencyOf(const QVariant& value)
{
    // Trimmed and in upper case before comparing, so " usd " and "u" both become USD. A name not
    // listed here is kept as its own currency.
    const QString c = value.toString().trimmed().toUpper();
    if (c.isEmpty() || c == QLatin1String("YTL") || c == QLatin1String("T")) return kTl;
    // The translation jobs keep their currencies as a letter: "T", "U", "E".
    if (c == QLatin1String("U")) return QStringLiteral("USD");
    if (c == QLatin1String("E")) return QStringLiteral("EURO");
    return c;
}

}  // namespace nor
