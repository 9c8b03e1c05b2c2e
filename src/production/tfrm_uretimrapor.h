#pragma once

#include "reportwindow.h"

namespace nor::production {

/// @brief "Üretim Raporu": the production orders by the filters of its
/// definition, their count and sums, the order layouts and the group report
/// under "Özel Raporlar", with the order and account pickers of the number
/// and code ranges.
class Tfrm_uretimrapor : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_uretimrapor");

    Tfrm_uretimrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// "Ü.Fiş No" "...": the chosen order's number into both ends of the range.
    void btn_uretimaraClick();
    /// "Numune Arama Yap" of a code range: the chosen account's code into both ends.
    void pickAccountInto(const QString& from, const QString& to);
};

}  // namespace nor::production
