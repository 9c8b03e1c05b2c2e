#pragma once

#include "attachmentsservice.h"
#include "notesservice.h"

#include <QDateTime>
#include <QString>

/// @brief What the shell's shared windows are opened with.
namespace nor::shell {

/// "Acıklama-Notlar" on the notes of one record. The caller has checked
/// its own `EKVERIGIR`; the main menu opens the company's general notes.
struct NotesWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_notlar");
    NotesTarget record;
};

/// "Dosya-Evrak Yönetimi" on the files of one record. The caller has
/// checked its own `EKVERIGIR`.
struct AttachmentsWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_dosyayonetimi");
    AttachmentTarget record;
};

/// A document shown in the window that keeps it, opened from a row the
/// document posted (a ledger row's source): its key, number, date and
/// account. The window is chosen by the row's kind (WindowRequest::to).
struct SourceDocumentRequest {
    qint64 evrakkayitno = 0;
    /// The row's document kind ("FTR", "IRSLY" …); a window that keeps
    /// documents made from others finds its own by this link.
    QString evrakcinsi;
    QString evrakno;
    QDateTime islemtarihi;
    QString carikod;
};

}  // namespace nor::shell
