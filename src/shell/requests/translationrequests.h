#pragma once

#include <QDate>
#include <QString>

/// @brief What the work-order window is opened with.
namespace nor::shell {

/// The work orders a caller lists in the window.
enum class WorkOrderList {
    Default,          ///< the company's work orders, newest first
    Account,          ///< the account's work orders by start date
    DueOfAccount,     ///< the account's waiting work orders started by `day`
    PendingOfStaff,   ///< the waiting work orders the accounts module raises for `staff` by `day`
    AccountServices,  ///< the account's work orders by registration ("Bu Cariye Ait İş Emri- Servisler")
    Document,         ///< the work orders made from one document of the account (a contract's)
    One,              ///< one work order by its number (a ledger row's source)
};

/// The work-order window. An account card fills the presets a new work
/// order takes ("İş Programı") or only the account code of the list it
/// asks for (the due and pending lists); the main menu fills nothing.
struct WorkOrderRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_isprogrami");
    WorkOrderList list = WorkOrderList::Default;
    QString listAccount;       ///< the account of the list; the customer picker starts on it
    QDate day;                 ///< the day of the due and pending lists
    QString staff;             ///< the staff title of the pending list
    double listSourceKey = 0;  ///< the document of the Document list: its key (`EVRAKKAYITNO`) …
    QString listSourceKind;    ///< … and its kind (`EVRAKKAYITTURU`, "SÖZLEŞME")
    qint64 key = 0;            ///< the work order of the One list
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

/// "Tercüme": the translation jobs; the menu fills nothing, a ledger row's
/// source the job to show.
struct TranslationJobRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_tercume");
    qint64 kayitno = 0;  ///< the job shown first; 0: the newest
};

/// "İş Programı Raporu": the company's work orders by a filter; opened
/// with nothing preset.
struct WorkOrderReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_isprogramiraporu");
};

/// "Tercüme Raporları": the translation jobs by a filter, opened from the
/// translation window with nothing preset.
struct TranslationReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_tercumeraporlari");
};

/// "Tercümanlar": the translator cards, opened from the translation window
/// with nothing preset.
struct TranslatorCardsRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_tercumanlar");
};

}  // namespace nor::shell
