#pragma once

#include "reportwindow.h"
#include "requests/translationrequests.h"

#include <functional>
#include <optional>

namespace nor::translation {

/// @brief "İş Programı Raporu": the company's work orders by a small filter,
/// printed on the two work layouts of "Özel Raporlar" or a chosen one.
class Tfrm_isprogramiraporu : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = shell::WorkOrderReportRequest::kWindowClass;

    Tfrm_isprogramiraporu(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// The account picker of "Müşteri Arama Yap" and "Personel Arama Yap":
    /// the chosen card's title. Unset: the program's picker.
    std::function<std::optional<QString>()> pickTitle;

    QMenu* mnu_ozel;  ///< "Özel Raporlar"
};

}  // namespace nor::translation
