#pragma once

#include <QString>

/// @brief What the real-estate and travel windows are opened with.
namespace nor::shell {

/// "Emlak": the office's property records; the menu fills nothing, a
/// ledger row's source the record to show.
struct RealEstateRequest {
    static inline const QString kWindowClass = QStringLiteral("TFRM_EMLAKLAR");
    qint64 kayitno = 0;  ///< the record shown first; 0: the newest
};

/// "Otel Rezervasyon": the agency's hotel bookings; the menu fills nothing,
/// a ledger row's source the booking to show.
struct HotelBookingRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_otelrezervasyon");
    qint64 kayitno = 0;  ///< the booking shown first; 0: the newest
};

/// "Emlak Raporları": the real-estate report, opened from the real-estate
/// window with nothing preset.
struct RealEstateReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_emlakraporlari");
};

/// "Rezervasyon Raporları": the booking lists, opened from the hotel-booking
/// window with nothing preset.
struct BookingReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_rezervasyonraporlari");
};

}  // namespace nor::shell
