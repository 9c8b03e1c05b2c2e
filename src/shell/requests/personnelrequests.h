#pragma once

#include <QString>

/// @brief What the personnel windows are opened with by other windows.
namespace nor::personnel {

/// "PERSONEL MODÜLÜ", the personnel cards. The main menu opens it with no
/// values (every card of the company); the account card opens it on one
/// account: the list holds that account's cards and a new card starts with
/// the account's code, number and title. The caller has checked its own right.
struct PersonnelCardRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_ekbilgiler");
    QString carikod;
    qint64 firmakodu = 0;
    QString cariunvan;
};

/// "BODRO", the payrolls of one employee's account (module "bodro"), opened
/// from the personnel card.
struct PayrollWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_bodro");
    QString carikodu;  ///< the payrolls posted to this account
};

/// "Personel Takip Raporu", opened from the attendance window (module "personeltakip").
struct AttendanceReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_personeltakiprapor");
};

}  // namespace nor::personnel
