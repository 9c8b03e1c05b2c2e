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

/// "Masraf": the general expenses (module "genel masraf"), opened with nothing preset.
struct GeneralExpensesRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_genelmasraflar");
};

/// "Resim Göster", the picture browser, for one record's picture file
/// ("RESIMLER/" + prefix + key + the type's extension). The caller has
/// checked its own right and that its record is saved.
struct PictureBrowserRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_resimgoster");
    QString onek;     ///< "servis", "Prj", "Ekbil", "PER"
    QString kayitno;  ///< the record key (work orders: with the slot, "_1" … "_4")
    QString tur;      ///< "JPG", "BMP", "DWG", "ZPD" or "PDF"; empty: "JPG"
};

/// The camera window for one record's picture ("RESIMLER/" + prefix + key +
/// "-1.jpg"). The caller has checked its own `EKVERIGIR` and its key.
struct CameraWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_fotografcek");
    QString onek;     ///< "CARI", "Stok"
    QString kayitno;  ///< the account code, the stock number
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
