#include "decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace nor {

namespace {

// The significant digits and the decimal exponent of a scientific text
// "d.ddd…e±XX": "1.25e+02" gives "125" and 2.
void splitScientific(const char* text, std::string& digits, int& exponent)
{
    digits.clear();
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    exponent = *p == 'e' ? std::atoi(p + 1) : 0;
}

}  // namespace

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0.0) return value;
    const double magnitude = std::fabs(value);
    char buf[64];
    std::string digits;
    int exponent = 0;
    if (magnitude < kExactFrom) {
        // The decimal the user typed or the program computed, as 15
        // significant digits: arithmetic noise beyond them is dropped
        // (2.675 stored as 2.67499999… still rounds up).
        std::snprintf(buf, sizeof buf, "%.14e", magnitude);
        splitScientific(buf, digits, exponent);
    } else {
        // From here up 15 digits reach too close to the kuruş: cutting a
        // value such as 10000000000.004999 there makes a false half. Round
        // from the exact decimal the double stands for (its shortest form).
        const auto end = std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific).ptr;
        *end = '\0';
        splitScientific(buf, digits, exponent);
    }
    // Number of significant digits kept.
    const int keep = exponent + 1 + decimals;
    if (keep >= static_cast<int>(digits.size())) return value;
    if (keep < 0) return 0.0 * (value < 0 ? -1 : 1);
    const std::string kept = digits.substr(0, static_cast<size_t>(keep));
    const bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
    const int exp10 = exponent + 1 - keep;  // value of kept = kept * 10^exp10
    long long mantissa = kept.empty() ? 0 : std::stoll(kept);
    if (roundUp) ++mantissa;
    // Build the result from its decimal text so the double is the nearest one.
    std::snprintf(buf, sizeof buf, "%s%llde%d", value < 0 ? "-" : "", mantissa, exp10);
    return std::strtod(buf, nullptr);
}

qint64 toKurus(double amount)
{
    const double kurus = roundHalfAway(amount, 2) * 100.0;
    // Beyond qint64 the conversion would wrap (a huge debit turning into a
    // credit); such a value keeps at least its sign.
    if (std::isnan(kurus)) return 0;
    if (kurus >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (kurus <= -9.2e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::llround(kurus));
}

}  // namespace nor
