#pragma once

#include <QString>

/// @brief What the production windows are opened with.
namespace nor::shell {

/// The recipe window. The production order's "Recete Bilgisi" lists only
/// the recipe of its number; the main menu and "Ü.R" list all of them.
struct RecipeWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_urunrecetesi");
    QString receteno;  ///< empty: every recipe of the company
};

/// The production order window, opened from the menu or on one order (a
/// stock movement's source).
struct ProductionOrderRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_uretimemri");
    qint64 key = 0;  ///< the order shown first; 0: the newest
};

/// The packaging order window, opened from the menu.
struct PackagingOrderRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_ambalaj");
    qint64 key = 0;  ///< the order shown first; 0: the first of the list
};

/// ".. Ambalaj Raporları ::.": the packaging lines of every order under a filter, opened from the packaging window.
struct PackagingReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_ambalajraporlari");
};

/// "Üretim Raporu": the company's production orders under a filter.
struct ProductionReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_uretimrapor");
};

/// The subcontracting window, opened from the menu or on one job (a stock movement's source).
struct SubcontractingRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_fason");
    qint64 key = 0;  ///< the job shown first; 0: the newest
};

/// The dye-works window, opened from the menu or on one batch (an account movement's source).
struct DyeWorksRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_boyahane");
    qint64 key = 0;  ///< the batch shown first; 0: the newest
};

/// The printing-house window, opened from the menu.
struct PrintingOrderRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_matbaa");
};

}  // namespace nor::shell
