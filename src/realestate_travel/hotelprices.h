#pragma once

#include "tablerecords.h"

#include <QDate>

#include <optional>

namespace nor::realestate {

/// @brief The price arithmetic of a hotel booking (`OTELREZERVASYON`): the
/// nights between the stay's dates, and the customer's and the hotel's
/// totals per currency as nights × price per room and night × rooms. The
/// prices include VAT; only the TL totals are split into the amount without
/// VAT and the VAT, both sides at the booking's one rate. The currencies are
/// independent (no rate converts one into another); amounts keep full
/// precision and an empty value reads as 0.
class HotelPrices {
public:
    enum class Currency { TL, USD, EURO };

    /// The nights from `entry` to `exit` (negative for an exit before the
    /// entry); none when either date is missing.
    [[nodiscard]] static std::optional<double> nights(const QDate& entry, const QDate& exit);
    /// `KALINANGUN` from `GIRISTARIHI` and `CIKISTARIHI`; false, and nothing
    /// changed, when either date is empty.
    static bool takeNights(columns::RecordValues& booking);

    /// Every total from the nights, rooms, prices and VAT rate as they stand
    /// now: a price, a room count or nights of 0 (or an exit on or before the
    /// entry) make their totals 0, never leave an earlier figure behind.
    static void totals(columns::RecordValues& booking);

    /// A price agreement chosen for a currency: the customer's price per room
    /// and night becomes its sales price, the hotel's its purchase price.
    static void takeAgreement(columns::RecordValues& booking, Currency currency, double salePrice, double costPrice);

    /// The customer's (`GENELTOPLAM…`) and the hotel's (`OTELGENELTOPLAM…`)
    /// total in a currency named "TL", "USD" or "EURO"; none for any other name.
    [[nodiscard]] static std::optional<double> customerTotal(const columns::RecordValues& booking,
                                                             const QString& currency);
    [[nodiscard]] static std::optional<double> hotelTotal(const columns::RecordValues& booking,
                                                          const QString& currency);
    /// The divisor that takes the VAT out of an amount including it at the booking's rate.
    [[nodiscard]] static double vatDivisor(const columns::RecordValues& booking);
};

}  // namespace nor::realestate
