#pragma once

#include "decimal.h"
#include "tablerecords.h"

#include <optional>

namespace nor::transport {

/// @brief The amounts of a transport job as the job window computes them
/// when a box is left: the sender's, receiver's and driver's amounts with
/// VAT, the remainders, and the fuel and kilometre control. Every figure
/// is in the job's currency and read from and written to the job's columns;
/// a percentage p of an amount a is added as a + p × a / 100, each to the
/// kuruş as the job stores them (withVat).
class JobAmounts {
public:
    /// Quantities, the three amounts with their VAT, the crossover of the
    /// transported and the delivery-note quantity, and the driver's remainder.
    static void amounts(columns::RecordValues& job);
    /// `MUSTERIKALANTUTAR` = the sender's amount less the advance received.
    static void senderRemainder(columns::RecordValues& job);
    /// The driver's remainder typed: the cash paid is what the fee leaves
    /// after fuel, commission, bank and that remainder.
    static void cashFromRemainder(columns::RecordValues& job);
    /// The fuel control: distance, litres needed, their cost, the fuel
    /// bought, the distance it allows (kept when litres per km is 0) and
    /// the three differences.
    static void fuelControl(columns::RecordValues& job);
    /// Whether the delivery-note quantity differs from the transported one;
    /// none when either is not above 0 (the warning stays as it is).
    [[nodiscard]] static std::optional<bool> tonnageDiffers(const columns::RecordValues& job);
    /// An amount plus its VAT percentage: the amount to the kuruş and the VAT of it to the kuruş.
    [[nodiscard]] static double withVat(double amount, double rate)
    {
        const double net = roundHalfAway(amount, 2);
        return net + roundHalfAway(rate * net / 100.0, 2);
    }
};

}  // namespace nor::transport
