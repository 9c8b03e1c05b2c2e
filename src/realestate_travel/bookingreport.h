#pragma once

#include "pickerdefinition.h"
#include "reportquery.h"

namespace nor::realestate {

/// The voucher of one booking, and the layouts of the booking lists.
inline const QString kBookingVoucherLayout = QStringLiteral("otelrezervasyon1.frf");
inline const QString kBookingReportLayout1 = QStringLiteral("otelrezervasyonraporu1.frf");
inline const QString kBookingReportLayout2 = QStringLiteral("otelrezervasyonraporu2.frf");
inline const QString kBookingCustomersLayout = QStringLiteral("otelmusteriraporu1.frf");
inline const QString kBookingHotelsLayout = QStringLiteral("rezarvasyonotelraporu1.frf");
inline const QString kBookingGroupLayout = QStringLiteral("otelrezervasyongrupraporu1.frf");

/// @brief "Rezervasyon Raporları": the company's hotel bookings by dates,
/// ranges of codes and numbers (text columns compared as texts, so voucher
/// "100" lies between "10" and "20"), the booking's marks and kinds;
/// ordered by a column of a fixed list, grouped by it with the customer's
/// and the hotel's TL totals and the rooms.
[[nodiscard]] shell::ReportDefinition bookingReportDefinition();

/// @brief "Rezervasyon Kayıt Arama" (`Tfrm_rezervasyon_ara`): the company's
/// bookings by key, searched by a chosen column against the upper-cased
/// text, from its start or anywhere in it.
[[nodiscard]] shell::PickerDefinition bookingPickerDefinition();

}  // namespace nor::realestate
