#include "decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace nor {

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0.0) return value;
    // The decimal the user typed or the program computed, as 15 significant digits.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.dddddddddddddde±XX
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    // Position of the last kept digit, counted from the first significant one.
    const int keep = exponent + 1 + decimals;  // number of significant digits kept
    if (keep >= static_cast<int>(digits.size())) return value;
    if (keep < 0) return 0.0 * (value < 0 ? -1 : 1);
    std::string kept = digits.substr(0, static_cast<size_t>(keep));
    const bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
    int exp10 = exponent + 1 - keep;  // value of kept = kept * 10^exp10
    long long mantissa = kept.empty() ? 0 : std::stoll(kept);
    if (roundUp) ++mantissa;
    // Build the result from its decimal text so the double is the nearest one.
    std::snprintf(buf, sizeof buf, "%s%llde%d", value < 0 ? "-" : "", mantissa, exp10);
    return std::strtod(buf, nullptr);
}

qint64 toKurus(double amount)
{
    return static_cast<qint64>(std::llround(roundHalfAway(amount, 2) * 100.0));
}

}  // namespace nor
