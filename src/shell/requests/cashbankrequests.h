#pragma once

#include <QString>

#include <functional>

/// @brief What the cash and bank windows are opened with by other windows.
namespace nor::cashbank {

/// How the cash window starts for an account.
enum class CashEntry {
    List,     ///< the account's cash rows are listed
    New,      ///< a new row of the account starts with the window's own kind
    Receipt,  ///< a new income row of the account starts ("Yeni Kasa" for a customer)
    Payment,  ///< a new expense row of the account starts ("Yeni Kasa" for a supplier or an expense)
};

/// "Kasa" (module "kasa") on one account's rows, or on a new row for it.
struct CashWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_kasa");
    QString carikod;
    QString cariunvan;
    CashEntry entry = CashEntry::List;
};

/// "Banka" (module "banka") on one account's rows.
struct BankWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_banka");
    QString carikod;
    QString cariunvan;
};

/// "Ödeme Planı" (module "odemeplani") in the account card's mode: the
/// account's instalments due by today and not completed, by due date; the
/// window refuses new rows and changes there.
struct PlanWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_odemeplani");
    QString carikod;
};

/// "Kredi Kartları" of one account (the account card's opener).
struct CreditCardsRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_kredikartlari");
    QString carikod;
    QString cariunvan;
};

/// A cash box of the company as the user picks it.
struct PickedCashBox {
    QString kasakodu;
    QString kasaadi;
    QString parabirimi;
};

/// "Kasa Ara" over the company's cash boxes, for a document that pays in
/// cash and has no box to take: `chosen` gets the box picked; nothing comes
/// back when the user cancels. It passes its caller's gate: the box goes with
/// the caller's document.
struct CashBoxPickRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_kasaara");
    std::function<void(const PickedCashBox&)> chosen;
};

/// The cash report (module "kasa raporu"), opened as it is.
struct CashReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_kasarapor");
};

/// The bank report (module "banka raporu"), opened as it is.
struct BankReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_bankarapor");
};

}  // namespace nor::cashbank
