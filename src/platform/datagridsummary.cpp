/*
 * Computes column summaries for the grid and turns them into text. Values go one at a time into a
 * SummaryAccumulator, which gathers what the different kinds need in one pass, so result() can be
 * asked for any of them afterwards. For money columns MoneyAccumulator keeps one such accumulator
 * per currency, so different currencies are not added together, and moneySummary() feeds it from
 * dataset rows. formatSummary() then combines the raw result with the item's format.
 */
#include "datagridsummary.h"

#include "datagridorder.h"
#include "dataset.h"
#include "displayformat.h"

#include <QDateTime>

#include <cmath>

namespace nor {
namespace {

struct KindName {
    SummaryKind kind;
    const char* name;
};

constexpr KindName kKindNames[] = {{SummaryKind::Count, "Count"},
                                   {SummaryKind::Sum, "Sum"},
                                   {SummaryKind::Average, "Average"},
                                   {SummaryKind::Min, "Min"},
                                   {SummaryKind::Max, "Max"}};

bool isIntegral(const QVariant& v)
{
    return gridorder::isNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

QDateTime asDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    return v.toDateTime();
}

}  // namespace

QString summaryKindName(SummaryKind kind)
{
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return QString::fromLatin1(k.name);
    return {};
}

bool summaryKindFromName(const QString& name, SummaryKind* kind)
{
    for (const KindName& k : kKindNames) {
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

// The running total is m_sum + m_compensation. Adding 1 to 1e16 leaves m_sum at 1e16 and puts the
// lost 1 into m_compensation. The order of operations matters: a compiler allowed to reassociate
// floating-point terms could reduce the correction to zero.
void SummaryAccumulator::addDouble(double v)
{
    // Neumaier's compensated sum.
    const double t = m_sum + v;
    if (std::abs(m_sum) >= std::abs(v))
        m_compensation += (m_sum - t) + v;
    else
        m_compensation += (v - t) + m_sum;
    m_sum = t;
}

// NULL counts as a row but goes into nothing else, so 10, NULL, 20 has Count 3 and Average 15.
// Whole numbers are summed apart from doubles, so an all-integer column gets an integer Sum.
// Besides Count, texts and bare times take part in Min and Max only.
void SummaryAccumulator::add(const QVariant& value)
{
    ++m_rows;
    if (value.isNull() || !value.isValid()) return;
    if (gridorder::isNumber(value)) {
        ++m_numbers;
        if (isIntegral(value))
            m_intSum += value.toLongLong();
        else {
            m_allIntegral = false;
            addDouble(value.toDouble());
        }
    } else if (gridorder::isDateTime(value) && value.typeId() != QMetaType::QTime) {
        ++m_dates;
        m_dateSum += static_cast<double>(asDateTime(value).toMSecsSinceEpoch());
    }
    if (m_min.isNull() || gridorder::compareValues(value, m_min) < 0) m_min = value;
    if (m_max.isNull() || gridorder::compareValues(value, m_max) > 0) m_max = value;
}

// Has the effect of adding the other's values here, up to rounding; its sum goes through
// addDouble() so that the loss of this addition is caught too.
void SummaryAccumulator::merge(const SummaryAccumulator& other)
{
    m_rows += other.m_rows;
    m_numbers += other.m_numbers;
    m_intSum += other.m_intSum;
    m_allIntegral = m_allIntegral && other.m_allIntegral;
    addDouble(other.m_sum);
    m_compensation += other.m_compensation;
    m_dates += other.m_dates;
    m_dateSum += other.m_dateSum;
    if (!other.m_min.isNull() && (m_min.isNull() || gridorder::compareValues(other.m_min, m_min) < 0))
        m_min = other.m_min;
    if (!other.m_max.isNull() && (m_max.isNull() || gridorder::compareValues(other.m_max, m_max) > 0))
        m_max = other.m_max;
}

QVariant SummaryAccumulator::result(SummaryKind kind) const
{
    switch (kind) {
        case SummaryKind::Count:
            return m_rows;
        case SummaryKind::Sum:
            if (m_numbers == 0) return {};
            if (m_allIntegral) return m_intSum;
            return m_sum + m_compensation + static_cast<double>(m_intSum);
        case SummaryKind::Average:
            if (m_numbers > 0) {
                const double total = m_sum + m_compensation + static_cast<double>(m_intSum);
                return total / static_cast<double>(m_numbers);
            }
            // Numbers win over dates: a date average is given only when no number was added,
            // rounded to the millisecond.
            if (m_dates > 0)
                return QDateTime::fromMSecsSinceEpoch(std::llround(m_dateSum / static_cast<double>(m_dates)));
            return {};
        case SummaryKind::Min:
            return m_min;
        case SummaryKind::Max:
            return m_max;
    }
    return {};
}

// A cancelled row still counts, but its value reaches no accumulator; that is why result() answers
// Count from m_rows and not from the accumulators.
void MoneyAccumulator::add(const QVariant& value, const QString& currency, bool cancelled)
{
    ++m_rows;
    if (cancelled) return;
    if (!m_amount) {
        m_plain.add(value);
        return;
    }
    for (auto& [c, acc] : m_byCurrency) {
        if (c != currency) continue;
        acc.add(value);
        return;
    }
    // First value in this currency: currencies keep the order in which they turned up.
    m_byCurrency.append({currency, SummaryAccumulator()});
    m_byCurrency.last().second.add(value);
}

QVariant MoneyAccumulator::result(SummaryKind kind) const
{
    if (kind == SummaryKind::Count) return m_rows;
    if (!m_amount) return m_plain.result(kind);
    // Each currency is summarised by itself, so Max gives the largest amount per currency;
    // currencies without a numeric result are passed over.
    CurrencyAmounts out;
    for (const auto& [currency, acc] : m_byCurrency) {
        const QVariant v = acc.result(kind);
        if (!v.isNull() && gridorder::isNumber(v)) out.add(currency, v.toDouble());
    }
    if (out.isEmpty()) return {};
    return out.toVariant();
}

QVariant moneySummary(const Dataset& dataset, const QList<int>& rows, int column, SummaryKind kind,
                      const MoneyColumns& money)
{
    // -1 stands for no such field: without a currency field the amounts are taken as TL, without a
    // state field no row is cancelled.
    const int currency = money.currency.isEmpty() ? -1 : dataset.fieldIndex(money.currency);
    const int state = money.state.isEmpty() ? -1 : dataset.fieldIndex(money.state);
    MoneyAccumulator acc(money.isAmount(dataset.fieldInfo(column).name));
    for (int row : rows)
        acc.add(dataset.value(row, column),
                currency < 0 ? QStringLiteral("TL") : MoneyColumns::currencyOf(dataset.value(row, currency)),
                state >= 0 && money.isCancelled(dataset.value(row, state)));
    return acc.result(kind);
}

SummaryRule sumInOwnCurrency(const QString& amount, const QString& currency, const QString& state)
{
    const MoneyColumns money{currency, state, {amount}};
    // Captures copies, so the rule may outlive the arguments, and looks the field up at each call,
    // so it is not tied to one dataset's column order; a dataset without the field gives null.
    return [amount, money](const Dataset& dataset, const QList<int>& rows) -> QVariant {
        const int column = dataset.fieldIndex(amount);
        if (column < 0) return {};
        return moneySummary(dataset, rows, column, SummaryKind::Sum, money);
    };
}

// The format is cut at its first # or 0: "Total: #,##0.00" gives the caption "Total: " and the
// pattern "#,##0.00". A format with neither is all caption, and the column's format can fill in.
QString formatSummary(const QVariant& value, const SummaryItem& item, const QString& columnFormat)
{
    qsizetype start = 0;
    while (start < item.format.size() && item.format.at(start) != QLatin1Char('#') &&
           item.format.at(start) != QLatin1Char('0'))
        ++start;
    const QString caption = item.format.left(start);
    QString pattern = item.format.mid(start);
    if (value.isNull() || !value.isValid()) return caption;
    if (CurrencyAmounts::holds(value))
        return caption +
               value.value<CurrencyAmounts>().text(pattern.isEmpty() ? columnFormat : pattern, QStringLiteral("; "));
    if (gridorder::isNumber(value)) {
        // A count is not in the column's unit, so it does not borrow the column's format.
        if (pattern.isEmpty() && item.kind != SummaryKind::Count) pattern = columnFormat;
        if (pattern.isEmpty() && isIntegral(value)) return caption + QString::number(value.toLongLong());
        return caption + displayformat::formatNumber(value.toDouble(), pattern);
    }
    if (gridorder::isDateTime(value) && value.typeId() != QMetaType::QTime)
        return caption + displayformat::formatDate(asDateTime(value).date());
    return caption + displayformat::formatValue(value);
}

}  // namespace nor
