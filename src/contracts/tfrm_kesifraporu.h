#pragma once

#include "reportwindow.h"
#include "surveyreports.h"

#include <functional>
#include <optional>

namespace nor::contracts {

/// @brief "Keşif Raporu": the survey report (surveyReportDefinition) with
/// its pickers beside the criteria: the customer for both "Müşteri No"
/// boxes, the surveyor's account name, the appliance's stock name and the
/// user who took the survey. A cancelled picker writes nothing.
class Tfrm_kesifraporu : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = kSurveyReportWindow;

    Tfrm_kesifraporu(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    void btn_musteriaraClick();     ///< "Müşteri No Arama": the account code into both "Müşteri No" boxes
    void btn_kesfegidenaraClick();  ///< "Keşfe Giden Arama": the account's name into "Keşfe Giden"
    void btn_stokaraClick();        ///< "Stok Arama": the stock's name into "Cihaz Adı"
    void btn_yetkiliaraClick();     ///< "Yetkili Arama": the user's name and surname into "Kaydı Alan"

    /// The stock picker by name: the chosen card's name. Unset: the program's picker.
    std::function<std::optional<QString>()> pickStockName;
};

}  // namespace nor::contracts
