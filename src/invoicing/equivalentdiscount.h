#pragma once

#include <array>

namespace nor::invoicing {

/// @brief The single discount rate that equals up to four discounts taken one
/// after another ("İskonto Bul"): on a sample amount of 100 each rate is taken
/// off what the one before left, each step kept to two decimals as it is
/// shown, and the total taken off is the equivalent rate in percent.
struct EquivalentDiscount {
    static constexpr double kSample = 100.0;

    std::array<double, 4> remaining{};  ///< the sample amount after each discount
    std::array<double, 4> taken{};      ///< the total discount after each step
    double rate = 0.0;                  ///< the equivalent rate, %

    /// The steps of `rates` (a rate of 0 leaves its step as it was).
    [[nodiscard]] static EquivalentDiscount of(const std::array<double, 4>& rates);
};

}  // namespace nor::invoicing
