#pragma once

#include <QDate>
#include <QString>

/// @brief What the work-order window is opened with.
namespace nor::shell {

/// The work orders a caller lists in the window.
enum class WorkOrderList {
    Default,         ///< the company's work orders, newest first
    Account,         ///< the account's work orders by start date
    DueOfAccount,    ///< the account's waiting work orders started by `day`
    PendingOfStaff,  ///< the waiting work orders the accounts module raises for `staff` by `day`
};

/// The work-order window. An account card fills the presets a new work
/// order takes ("İş Programı") or only the account code of the list it
/// asks for (the due and pending lists); the main menu fills nothing.
struct WorkOrderRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_isprogrami");
    WorkOrderList list = WorkOrderList::Default;
    QString listAccount;  ///< the account of the list; the customer picker starts on it
    QDate day;            ///< the day of the due and pending lists
    QString staff;        ///< the staff title of the pending list
    // The presets of a new work order; an empty code and title: the customer picker runs.
    QString carikod;
    QString cariunvan;
    QString evrakno;
    QDate evraktarihi;
    double evrakkayitno = 0;
    QString evrakkayitturu;
    QString adres;
    QString tel1;
    QString ceptel;
};

/// "İş Programı Raporu": the company's work orders by a filter; opened
/// with nothing preset.
struct WorkOrderReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_isprogramiraporu");
};

}  // namespace nor::shell
