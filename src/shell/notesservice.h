#pragma once

#include "notesattachmentslist.h"

#include <QDateTime>

namespace nor::shell {

/// The record a notes window shows: set by the opener, cleared at close.
struct NotesTarget {
    qint64 evrakkayitno = 0;  ///< key of the record (999999999 general notes, 0 templates)
    QString evrakturu;        ///< kind word of the record ("Cari", "Kasa", "Fatura", …)
    QString carikod;          ///< account of the record, given to new notes
    QString cariunvan;
};

/// @brief Notes and reminders of records (ACIKLAMALAR): the notes of one
/// record, of the company, of an account, the template libraries, and what
/// the notes window does to a note.
///
/// A record's notes are those of the current company only: two companies
/// may use the same record key and kind, and neither sees the other's.
class NotesService : public NotesAttachmentsList {
public:
    static constexpr qint64 kGeneralKey = 999999999;

    NotesService(Session& session, Messages& messages);

    void setTarget(const NotesTarget& target) { m_target = target; }
    [[nodiscard]] const NotesTarget& target() const { return m_target; }
    /// The window forgets its record when it closes.
    void clearTarget() { m_target = {}; }

    /// The notes of the target record in the current company.
    bool openRecord();
    /// General notes of the company (main menu): key 999999999, kind "Genel".
    [[nodiscard]] static NotesTarget general();
    /// A template library ("EMAIL", "SMS", "SQLLER"): its notes whatever the
    /// key; the target carries the word and the library's title.
    bool openTemplates(const QString& word);
    [[nodiscard]] static QString templateTitle(const QString& word);
    /// "Tümünü Listele": every note of the company.
    bool listAll();
    /// "Bu Cari Karta Ait Tüm Notları Getir": the company's notes of the
    /// target's account; nothing when the target has no account.
    bool listAccount();
    /// Due reminders of an account (account card): reminder date reached,
    /// reminding on, oldest first.
    bool openDueReminders(const QString& accountCode, const QDateTime& now = QDateTime::currentDateTime());

    /// "Kopyasını Oluştur": a new note with every column of the current one
    /// but the key, posted.
    bool copyCurrent();

    /// Writes a picked account into the current note: title, code, contact
    /// person, authorised person, phone, mobile.
    bool writeAccount(const PickedAccount& account);
    /// The account as a line of text; `withTax` adds tax office, number and
    /// delivery address (the long note text).
    [[nodiscard]] static QString accountText(const PickedAccount& account, bool withTax);
    /// Account text into the first note line, or into the long text.
    bool writeAccountText(const PickedAccount& account, bool longText);
    /// "Cari Hareket" needs the note's account code; without one it says so.
    [[nodiscard]] bool mayShowAccountSummary();

    static const QString kNoAccount;  ///< "Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"

protected:
    void newRecord(Dataset& dataset) override;

private:
    NotesTarget m_target;
};

}  // namespace nor::shell
