#pragma once

#include "notesattachmentslist.h"

#include <functional>

namespace nor::shell {

/// The record whose files the attachments window shows: set by the opener,
/// cleared at close.
struct AttachmentTarget {
    qint64 evrakkayitno = 0;  ///< key of the record
    QString evrakturu;        ///< kind word ("Cari", "Kasa", "Cek", "Fatura", …)
    QString carikod;          ///< account given to new references
    QString cariunvan;
    QString aciklama;  ///< the opener's description: number, date and kind
};

/// @brief References from records to files (DOKUMANLAR): listing them per
/// record, company, account or kind, adding a file's path and opening it.
///
/// Only the reference is kept and deleted; the file stays where it is. A
/// path is opened only as a document, never started as a program.
class AttachmentsService : public NotesAttachmentsList {
public:
    AttachmentsService(Session& session, Messages& messages);

    void setTarget(const AttachmentTarget& target) { m_target = target; }
    [[nodiscard]] const AttachmentTarget& target() const { return m_target; }
    void clearTarget() { m_target = {}; }

    /// The references of the target record in the current company.
    bool openRecord();
    /// "Tüm Dosyalar" / "Tümünü Listele": every reference of the company.
    bool listAll();
    /// "Bu Cariye Ait Tüm Dosyalar": the company's references of the current row's account.
    bool listAccount();
    /// "Bu Evrak Türüne Ait Tüm Dosyalar": those of the current row's kind.
    bool listKind();

    /// A chosen file: its path into the row (cut to the column), which is
    /// put into edit (an insert stays one), and the result "EKLENDİ".
    bool setLocation(const QString& path);
    /// A picked account into the row; following new rows take it too.
    bool writeAccount(const QString& code, const QString& title);

    enum class OpenResult { Opened, NoPath, Missing, Refused, Failed };
    /// "Dosyayı Ac": opens the path as a document with the desktop's program
    /// for its type. Programs and scripts are refused; a missing file is
    /// reported. Each refusal is said to the user.
    OpenResult openPath(const QString& path);
    /// How a safe path is handed to the desktop (tests record it instead).
    std::function<bool(const QString&)> openDocument;

    static const QString kAdded;     ///< "EKLENDİ"
    static const QString kNotAdded;  ///< "EKLENMEDİ"

protected:
    void newRecord(Dataset& dataset) override;

private:
    AttachmentTarget m_target;
};

}  // namespace nor::shell
