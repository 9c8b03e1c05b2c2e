#pragma once

#include "invoicearithmeticsettings.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <optional>

/// @brief The divisions and parameter operators of the invoice arithmetic.
namespace nor::invoicing::math {

/// a ÷ b, or 0 when b is 0: rates, multipliers and quantities come as typed,
/// and no line or header may store an infinite or undefined number.
[[nodiscard]] inline double quotient(double a, double b)
{
    if (b == 0.0) return 0.0;
    const double q = a / b;
    return std::isfinite(q) ? q : 0.0;
}

/// a op b for the operator a parameter names; none when it names none.
[[nodiscard]] inline std::optional<double> apply(Operation op, double a, double b)
{
    switch (op) {
        case Operation::Multiply:
            return a * b;
        case Operation::Divide:
            return quotient(a, b);
        case Operation::Add:
            return a + b;
        case Operation::Subtract:
            return a - b;
        case Operation::Keep:
            return a;
        case Operation::None:
            break;
    }
    return std::nullopt;
}

inline constexpr double kMsecsPerDay = 86400000.0;

[[nodiscard]] inline QDateTime midnight(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

/// Days from `earlier` to `later`, times of day included; 0 without both.
[[nodiscard]] inline double daysBetween(const QDateTime& later, const QDateTime& earlier)
{
    if (!later.isValid() || !earlier.isValid()) return 0.0;
    return static_cast<double>(earlier.msecsTo(later)) / kMsecsPerDay;
}

/// The calendar day of `today` + a number of days that may carry a fraction.
[[nodiscard]] inline QDate dayAfter(const QDate& today, double days)
{
    return midnight(today).addMSecs(static_cast<qint64>(std::llround(days * kMsecsPerDay))).date();
}

/// `today` + a number of days that may carry a fraction: the due-date
/// column keeps the time of day the fraction gives. A day count that is no
/// finite number counts as 0.
[[nodiscard]] inline QDateTime dayPlus(const QDate& today, double days)
{
    if (!std::isfinite(days)) days = 0.0;
    const double whole = std::floor(days);
    const int msecs = std::clamp(static_cast<int>(std::llround((days - whole) * kMsecsPerDay)), 0, 86399999);
    return QDateTime(today.addDays(static_cast<qint64>(whole)), QTime::fromMSecsSinceStartOfDay(msecs));
}

}  // namespace nor::invoicing::math
