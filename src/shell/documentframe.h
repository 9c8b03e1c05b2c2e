#pragma once

#include "rights.h"

#include <QString>

#include <optional>

namespace nor {
class Messages;
}

namespace nor::shell {

/// The captions, refusals and questions of a document's cycle.
struct DocumentTexts {
    QString lockedCaption;  ///< "FATURA KİLİTLİ"
    QString openCaption;    ///< "FATURAYI DÜZENLE"
    /// An entry (a header box, a line, a picker) while the document is locked or absent.
    QString entryLocked;
    /// "Kaydet" with no document on screen; empty: nothing is said.
    QString saveWithoutDocument;
    /// "Kaydet" on a locked document.
    QString saveWhileLocked;
    /// The question before "Sil" (Enter answers "Hayır").
    QString deleteQuestion;
    /// Closing on a new document: Yes saves it through the checks, No abandons it.
    QString closeNewQuestion;
    /// Closing on a document open for change: Yes saves it. Empty: a changed
    /// document is saved without a question, an unchanged one is left as stored.
    QString closeChangedQuestion;
    /// The question before the entry not yet stored is dropped; No keeps
    /// it. Empty: the window offers no such command.
    QString discardQuestion;
};

/// @brief The life of a document with lines (an invoice, a delivery note,
/// an order, a quick sale), without its widgets: whether one is on screen,
/// locked or open for entry, and changed since it was stored; and the
/// commands "Yeni", "Kaydet", "Değiştir", "Sil" and the close questions,
/// each with its order of rights, refusals and questions.
///
/// A document's controller derives from it and supplies its rules through
/// the hooks below: start a new document, save (with the road that asked),
/// take a stored one back for change, remove, abandon a new one. It keeps
/// no lock or change flags of its own: it reads them here and moves them
/// through showStored(), showNone() and touched().
class DocumentFrame {
public:
    enum class CloseOutcome { Closed, KeptOpen };
    /// What asked for a save: "Kaydet", the second press of "Değiştir", or
    /// the close question's Yes (no question of the save's own).
    enum class SaveRoad { Save, Change, Close };

    DocumentFrame(Messages& messages, DocumentTexts texts);
    virtual ~DocumentFrame();
    DocumentFrame(const DocumentFrame&) = delete;
    DocumentFrame& operator=(const DocumentFrame&) = delete;

    [[nodiscard]] bool hasDocument() const { return m_has; }
    [[nodiscard]] bool isOpenForEntry() const { return m_open; }
    /// Something was entered or changed since the document was last stored.
    [[nodiscard]] bool isDirty() const { return m_dirty; }
    /// "evet" while open for entry, "hayır" while locked.
    [[nodiscard]] QString ekranacik() const { return m_open ? QStringLiteral("evet") : QStringLiteral("hayır"); }
    [[nodiscard]] QString lockCaption() const { return m_open ? m_texts.openCaption : m_texts.lockedCaption; }
    [[nodiscard]] const DocumentTexts& texts() const { return m_texts; }
    [[nodiscard]] const Rights& rights() const { return m_rights; }
    void setRights(const Rights& rights) { m_rights = rights; }

    /// "Yeni": the new-record right, the window's own refusal, the document
    /// being entered first; then a new document, open and changed.
    bool Yeni1Click();
    /// "Kaydet": a document on screen, open for entry, the save right; then
    /// the save. Locks the document when it was stored.
    bool Kaydet1Click();
    /// "Değiştir": a locked document is taken back for change and opens; the
    /// second press saves what was changed.
    bool Degistir1Click();
    /// "Sil": the remove right, the question, then the rules' removal.
    bool SilClick();
    /// Closing the window: a new document is saved or abandoned, a changed
    /// one saved as the texts say. A refused save keeps the window open.
    CloseOutcome FormClose();
    /// Drops the entry not yet stored, after the texts' question (No keeps
    /// it): the stored document is shown again, a new one never stored
    /// goes. Nothing is asked while nothing unsaved is on screen.
    bool discardEntry();

    /// An entry is refused (`texts().entryLocked`) unless a document is open for entry.
    [[nodiscard]] bool guardEntry();

protected:
    Messages& frameMessages() { return m_messages; }

    // The state, as the rules move it.
    /// A stored document is on screen, as stored: open for entry or locked.
    void showStored(bool open);
    /// No document on screen.
    void showNone();
    /// The document on screen was changed.
    void touched() { m_dirty = true; }
    /// Locks the document on screen (a save, a cancellation) or opens it.
    void setLocked(bool locked);
    /// The document on screen holds entry that was not stored.
    [[nodiscard]] bool unsavedEntry() const { return m_has && m_open && m_dirty; }
    /// Runs a save of `road` through the rules; on success the document is
    /// stored: unchanged and locked, then the steps after the commit run.
    bool saveThrough(SaveRoad road);
    bool refuse(const QString& text);

    // The document's rules.
    /// A refusal of "Yeni" the window adds after the right; none by default.
    [[nodiscard]] virtual std::optional<QString> newRefusal() const { return std::nullopt; }
    /// True when "Yeni" must wait for the document on screen to be saved
    /// (`RecordFrame::kSaveFirst`); by default when it holds unsaved entry.
    [[nodiscard]] virtual bool holdsEntry() const { return unsavedEntry(); }
    /// Builds the new document (defaults, number, a header stored at once
    /// where the window keeps one). The document is already open; false
    /// when none was started (the window then shows none).
    virtual bool startNew() = 0;
    /// After the new document opened, changed (the account a window was opened for is taken).
    virtual void afterNew() {}
    /// True while the document on screen is still a new one (never saved as a whole).
    [[nodiscard]] virtual bool isNewDocument() const = 0;
    /// The save's checks, questions and unit of work; true when it committed.
    virtual bool saveEntry(SaveRoad road) = 0;
    /// After a save committed and the document locked: what follows the
    /// commit (a voucher, a monitoring row, a window to open).
    virtual void afterSave(SaveRoad road) { (void)road; }
    /// The second press of "Değiştir": by default as "Kaydet".
    virtual bool saveChange() { return Kaydet1Click(); }
    /// "Değiştir" on a locked document: the checks, the question and what
    /// taking it back for change does; true when it opens for change.
    virtual bool startChange() = 0;
    /// Whether "Sil" applies to the document shown at all (nothing said otherwise).
    [[nodiscard]] virtual bool removable() const { return true; }
    /// The right "Sil" needs: `SILME` by default.
    [[nodiscard]] virtual bool mayRemove() const { return m_rights.has(Right::SILME); }
    /// Removes the document shown (the question was answered yes); true when done.
    virtual bool removeStored() = 0;
    /// After a removal: the document is gone from the screen; show the next one.
    virtual void afterRemove() {}
    /// Closing on a new document without saving it: it goes; false when that failed.
    virtual bool abandonNew() = 0;
    /// Shows the document again as stored (the question was answered yes),
    /// moving the state through showStored() or showNone(); false when that
    /// failed. Without it the command does nothing.
    virtual bool revertEntry() { return false; }
    /// The window closed (nothing kept it open).
    virtual void closed() {}
    /// The document locked or opened (not at "Yeni", which opens the new
    /// document as the window stands).
    virtual void lockChanged(bool locked) { (void)locked; }

    Rights m_rights;

private:
    Messages& m_messages;
    DocumentTexts m_texts;
    bool m_has = false;
    bool m_open = false;
    bool m_dirty = false;
};

}  // namespace nor::shell
