#pragma once

#include <QtGlobal>

namespace nor {

/// Rounds a money or quantity value to the given decimals on its decimal
/// value (the shortest 15-digit decimal the double stands for), halves away
/// from zero: 100.125 → 100.13, 2.675 → 2.68, -0.5 → -1. The one rounding
/// routine of the program.
[[nodiscard]] double roundHalfAway(double value, int decimals);

/// Whole kuruş of an amount (rounded as above): for sums and comparisons
/// that must be exact.
[[nodiscard]] qint64 toKurus(double amount);
[[nodiscard]] inline double fromKurus(qint64 kurus)
{
    return static_cast<double>(kurus) / 100.0;
}

}  // namespace nor
