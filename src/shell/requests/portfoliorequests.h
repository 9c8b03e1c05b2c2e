#pragma once

#include <QString>

/// @brief What the cheque and note windows are opened with by other windows.
namespace nor::portfolio {

/// "Çekler" (module "cek") or "Senetler" (module "senet") on one account's
/// papers, or on a new paper for it.
struct ChequeWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_cekler");
    QString carikod;
    QString cariunvan;
    bool newPaper = false;
};

struct NoteWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_senetler");
    QString carikod;
    QString cariunvan;
    bool newPaper = false;
    /// Set: only the notes written for this document (`SENETKAYITNO`, `SENETEVRAKTURU`).
    qint64 senetkayitno = 0;
    QString senetevrakturu;
};

/// The average due-date window over an account-code range.
struct DueDateRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_vade");
    QString carikod1;
    QString carikod2;
    QString cariunvan;
};

/// The cheque report, opened as it is.
struct ChequeReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_cekrapor");
};

/// The promissory-note report, opened as it is.
struct PromissoryNoteReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_senetrapor");
};

}  // namespace nor::portfolio
