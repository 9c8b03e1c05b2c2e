#pragma once

#include <QtGlobal>

namespace nor {

/// Values from here up are rounded from their exact decimal (see roundHalfAway).
inline constexpr double kExactFrom = 1e10;

/// Rounds a money or quantity value to the given decimals on its decimal
/// value, halves away from zero: 100.125 → 100.13, 2.675 → 2.68, -0.5 → -1.
/// Below kExactFrom the decimal is the 15-digit one the double stands for
/// (binary noise of arithmetic dropped); from kExactFrom up, where 15 digits
/// reach too close to the kuruş, it is the exact shortest decimal of the
/// double. The one rounding routine of the program.
[[nodiscard]] double roundHalfAway(double value, int decimals);

/// Whole kuruş of an amount (rounded as above): for sums and comparisons
/// that must be exact. A value beyond qint64 saturates, keeping its sign.
[[nodiscard]] qint64 toKurus(double amount);
[[nodiscard]] inline double fromKurus(qint64 kurus)
{
    return static_cast<double>(kurus) / 100.0;
}

}  // namespace nor
