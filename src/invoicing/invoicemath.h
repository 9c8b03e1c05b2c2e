#pragma once

#include "invoicearithmeticsettings.h"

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

}  // namespace nor::invoicing::math
