#pragma once

#include "tablerecords.h"

#include <QDate>

namespace nor::realestate {

/// @brief The office's earnings on a real-estate deal, derived inside the
/// record: the commission charged to the seller and the service fee charged
/// to the buyer, each with its VAT and total, and the sale and service
/// bonuses of up to five staff members. Rates are percentages, computed in
/// floating point and kept at full precision; an empty amount reads as 0.
class CommissionRules {
public:
    static constexpr int kStaffGroups = 5;

    /// The column of staff group `group` (1 to 5): group 1 has the bare name,
    /// the others the group's digit appended ("SATICIPERSONELKODU3").
    [[nodiscard]] static QString staffColumn(const char* base, int group);

    /// Recomputes the record in the order the office's rules run: the
    /// commission (form "ORAN": rate of the seller's amount; "TUTAR": the
    /// typed amount stands and the rate becomes 0; any other form: nothing),
    /// the service fee's VAT and total (always), the staff sale bonuses
    /// (base "SATIS": the seller's amount, "KOMISYON": the commission; any
    /// other: typed amounts stand) and the staff service bonuses ("ORAN":
    /// rate of the fee without VAT; "TUTAR": the rates become 0).
    static void recompute(columns::RecordValues& record);

    /// The sale's completion: a buyer with code, title and an amount above 0
    /// makes the commission the margin (buyer's amount less the seller's and
    /// the expenses), the state "SATILDI" and fills the empty deal dates with
    /// `today`; no buyer at all and no amount makes the commission 0. The
    /// record is then recomputed, so a rate form replaces the margin.
    static void completeSale(columns::RecordValues& record, const QDate& today);

    /// "SATILDI", the state of a completed sale.
    static const QString kSold;
};

}  // namespace nor::realestate
