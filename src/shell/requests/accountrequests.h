#pragma once

#include <QDate>
#include <QString>

#include <functional>

/// @brief What the current-account windows are opened with by other windows.
namespace nor::accounts {

/// "Cari Kartlar", the account cards window, opened on its first card.
struct AccountCardsRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_firma_girisi");
};

/// "Cari Hareket", the ledger of one account (module "cari hareket").
struct LedgerWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_cari_hareket");
    QString carikod;
    QString cariunvan;
    QString parabirimi;  ///< the account's currency; empty: none given
    /// The account's undated rows take today's date before the list shows
    /// (the account card's way in).
    bool fillEmptyDates = false;
};

/// The account movement reports (module "cari hareket rapor"), with the
/// criteria the caller sets before the window shows.
struct MovementReportsRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_carihareketrapor");
    QString order;  ///< the order box's item, any letter case; empty: as the window starts
    QDate from;     ///< transaction dates; invalid: left as they are
    QDate to;
    QString islemturu;        ///< the movement kind box's item; empty: as it is
    bool listAtOnce = false;  ///< list before the window shows
};

/// The account reports (module "cari rapor").
struct AccountReportsRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_rehberrapor");
};

/// The summary of one account; the caller has checked its own
/// `CARIBILGIGOR`.
struct AccountSummaryRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_firmabilgisi");
    QString carikod;
};

/// "Cari Kayıt", the quick account entry; the caller has checked its own
/// `EKISLEMYAP`.
struct QuickAccountEntryRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_insertsqlcari");
    /// Called with the new card's code once it is saved, so that the caller
    /// can take it into its account box; unset: nothing comes back.
    std::function<void(const QString& carikod)> created;
};

}  // namespace nor::accounts
