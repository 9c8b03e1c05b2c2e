#pragma once

#include <QString>

/// @brief What the general-ledger windows are opened with by other windows.
namespace nor::ledger {

/// The ledger voucher window on one voucher.
struct VoucherRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_gmuhasebe1");
    QString yevmiyeno;
};

}  // namespace nor::ledger
