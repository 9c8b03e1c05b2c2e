#pragma once

#include <QString>

namespace nor::shell {

/// The installation-contract window ("Sözleşme"). The main menu and the
/// quick menu open it with no values: every contract of the company. The
/// account card opens it on its customer: the list holds that customer's
/// contracts and a new contract starts with the customer's values.
struct ContractWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_sozlesme");
    QString carikod;  ///< the customer's account code; empty: every contract
    QString cariunvan;
    QString adres;  ///< address, district and province joined by " - "
    QString tel1;
    QString ceptel;
    QString ilgili;      ///< the customer's contact person, the new contract's sales representative
    qint64 kayitno = 0;  ///< one contract only (a report's row); 0: as the customer says
};

/// The craftsman schedule ("İş Programı"): from the contract window's menu
/// it starts on the chosen day, from its "Usta Programı" button that many
/// days before it (the contract window's parameter 18).
struct CraftsmanScheduleRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_ustalar");
    QString offset;  ///< whole days; "" or "H": none
};

/// "Sözleşme Raporu": the company's contracts under a filter.
struct ContractReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_sozlesmerapor");
};

/// "Keşif Raporları": the surveys under a filter.
struct SurveyReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_kesifraporu");
};

/// The progress payments ("Hakediş"): the main menu opens every payment of
/// the company, a site card those of its site.
struct ProgressPaymentsRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_hakedis");
    QString santiyeno;  ///< the site's number; empty: every payment
};

/// The site ledger ("Proje-Şantiye Cari Hareketleri") of one site, as its card opens it.
struct SiteLedgerRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_santiyehareket");
    QString projeno;
    QString projeadi;
};

/// The project stock movements (".:: Proje Stok Hareket ::."): a site card's
/// rows of its project; without a project every row of the company.
struct ProjectStockRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_projehareket");
    QString projeno;
    QString projeadi;
};

}  // namespace nor::shell

namespace nor::shell {

/// The material list of a contract or a survey ("Malzeme Listesi"): a
/// priced bill of quantities kept as an order of the kind "SÖZLEŞME". The
/// opener hands over the document's number, date, customer and special code.
struct MaterialListRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_malzemelistesi");
    QString number;       ///< the contract's number (a survey's key): the list's `SIPARISNO`
    QString date;         ///< the document's date as text; kept for the window, not used
    QString account;      ///< the customer's account code: the list's `CARIKOD`
    QString title;        ///< the customer's name: a new list's `CARIUNVAN`
    QString specialCode;  ///< a new list's `OZELKOD`
};

}  // namespace nor::shell
