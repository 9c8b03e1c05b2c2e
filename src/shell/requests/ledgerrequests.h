#pragma once

#include <QDate>
#include <QString>

/// @brief What the general-ledger windows are opened with by other windows.
namespace nor::ledger {

/// The ledger voucher window on one voucher.
struct VoucherRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_gmuhasebe1");
    QString yevmiyeno;
};

/// The account statement and line editor on the lines of one journal
/// voucher or one account; empty values add no condition.
struct StatementRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_gmuhasebe2");
    QString fisno;
    QString yevmiyeno;  ///< an invoice's `GMFISNO`
    QDate fistarihi;
    QString hesapkodu;
};

/// The chart of accounts, opened as it is.
struct ChartOfAccountsRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_hesapplani");
};

/// The subsidiary-ledger report ("Muavin"), opened as it is.
struct SubsidiaryLedgerRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_muavinrapor");
};

}  // namespace nor::ledger
