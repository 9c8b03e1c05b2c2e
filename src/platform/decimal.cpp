#include "decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace nor {

namespace {

// The significant digits and the decimal exponent of a scientific text
// "d.ddd…e±XX": "1.25e+02" gives "125" and 2. Returns the number of digits.
int splitScientific(const char* text, char (&digits)[24], int& exponent)
{
    int count = 0;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.' && count < 23) digits[count++] = *p;
    digits[count] = '\0';
    exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    return count;
}

}  // namespace

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0.0) return value;
    const double magnitude = std::fabs(value);
    char buf[64];
    std::to_chars_result printed;
    if (magnitude < kExactFrom) {
        // The decimal the user typed or the program computed, as 15
        // significant digits: arithmetic noise beyond them is dropped
        // (2.675 stored as 2.67499999… still rounds up).
        printed = std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific, 14);
    } else {
        // From here up 15 digits reach too close to the kuruş: cutting a
        // value such as 10000000000.004999 there makes a false half. Round
        // from the exact decimal the double stands for (its shortest form).
        printed = std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific);
    }
    *printed.ptr = '\0';
    char digits[24];
    int exponent = 0;
    const int count = splitScientific(buf, digits, exponent);
    // Number of significant digits kept.
    const int keep = exponent + 1 + decimals;
    if (keep >= count) return value;
    if (keep < 0) return 0.0 * (value < 0 ? -1 : 1);
    long long mantissa = 0;
    for (int i = 0; i < keep; ++i) mantissa = mantissa * 10 + (digits[i] - '0');
    if (digits[keep] >= '5') ++mantissa;
    const int exp10 = exponent + 1 - keep;  // value of kept = kept * 10^exp10
    // Build the result from its decimal text so the double is the nearest one.
    char text[48] = {'-'};
    char* end = text + (value < 0 ? 1 : 0);
    end = std::to_chars(end, text + 24, mantissa).ptr;  // at most 17 digits
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, exp10).ptr;
    double result = 0;
    std::from_chars(text, end, result);
    return result;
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
