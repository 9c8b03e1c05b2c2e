#include "equivalentdiscount.h"

#include "decimal.h"

namespace nor::invoicing {

EquivalentDiscount EquivalentDiscount::of(const std::array<double, 4>& rates)
{
    EquivalentDiscount d;
    double before = kSample;
    for (std::size_t k = 0; k < rates.size(); ++k) {
        // Each step starts from the amount as the step before shows it.
        const double after = roundHalfAway(before - before * rates[k] / 100.0, 2);
        d.remaining[k] = after;
        d.taken[k] = roundHalfAway(kSample - after, 2);
        before = after;
    }
    d.rate = d.taken.back();
    return d;
}

}  // namespace nor::invoicing
