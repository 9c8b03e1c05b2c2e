#pragma once

#include "reportwindow.h"

namespace nor::personnel {

/// @brief "Personel Takip Raporu": the company's attendance rows by the
/// panel's filters, their totals, the group report and the prints; the
/// "..." button puts a chosen card's number into both number boxes.
class Tfrm_personeltakiprapor : public shell::ReportWindow {
    Q_OBJECT
public:
    Tfrm_personeltakiprapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// "..." (Personel Kart Arama).
    void btn_personelaraClick();
};

}  // namespace nor::personnel
