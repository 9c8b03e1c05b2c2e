#pragma once

#include "reportwindow.h"
#include "requests/productionrequests.h"

namespace nor::production {

/// @brief ".. Ambalaj Raporları ::.": the packaging lines' report on the
/// criteria-report frame, with the designer of its three layouts
/// ("Düzenle") and "Kapat". It changes no record.
class Tfrm_ambalajraporlari : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = shell::PackagingReportRequest::kWindowClass;

    Tfrm_ambalajraporlari(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    QMenu* mnu_duzenle;  ///< "Düzenle"
};

}  // namespace nor::production
