#pragma once

#include "reportwindow.h"
#include "requests/realestaterequests.h"

#include <functional>
#include <optional>
#include <utility>

namespace nor::realestate {

/// @brief "Rezervasyon Raporları": the hotel bookings on the criteria-report
/// frame, with the customer and hotel pickers of the code ranges.
class Tfrm_rezervasyonraporlari : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = shell::BookingReportRequest::kWindowClass;

    Tfrm_rezervasyonraporlari(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// The account picker of "Müşteri Ara" (false) and "Çevirmen Ara"
    /// (true): the card's code, none when cancelled. Unset: the program's picker.
    std::function<std::optional<QString>(bool hotel)> pickAccount;
};

}  // namespace nor::realestate
