#pragma once

#include <QString>

/// @brief What the cheque and note windows are opened with by other windows.
namespace nor::portfolio {

/// The average due-date window over an account-code range.
struct DueDateRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_vade");
    QString carikod1;
    QString carikod2;
    QString cariunvan;
};

}  // namespace nor::portfolio
