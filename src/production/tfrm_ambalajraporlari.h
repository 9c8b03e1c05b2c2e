#pragma once

#include "reportwindow.h"
#include "requests/productionrequests.h"

namespace nor::production {

/// @brief ".. Ambalaj Raporları ::.": the packaging lines' report on the
/// criteria-report frame, with the designer of its three layouts
/// ("Düzenle"), "Kapat" and the list's pop-up (its tools and its kept
/// layout). It changes no record.
class Tfrm_ambalajraporlari : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = shell::PackagingReportRequest::kWindowClass;

    Tfrm_ambalajraporlari(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    QMenu* mnu_duzenle;  ///< "Düzenle"
    QMenu* pm_grid;      ///< the list's pop-up: "Tablo Özeliklerini Aç", "Tablo Özeliklerini Kaydet"
};

}  // namespace nor::production
