/*
 * Moves a document between three states (none, locked, open for entry) held in three flags, with a
 * fourth fact, unsaved entry, in the dirty flag. Each command checks its preconditions, then hands
 * the real work to a virtual hook whose false result ends the command. The flags normally move
 * only after the hook succeeds; Yeni1Click() opens the document first. Saving on close and by
 * Kaydet1Click() both end in saveThrough().
 */
#include "documentframe.h"

#include "messages.h"
#include "recordframe.h"

namespace nor::shell {

DocumentFrame::DocumentFrame(Messages& messages, DocumentTexts texts) : m_messages(messages), m_texts(std::move(texts))
{}

DocumentFrame::~DocumentFrame() = default;

bool DocumentFrame::refuse(const QString& text)
{
    // An empty text refuses silently; the result is false either way, so callers can return this
    // call directly.
    if (!text.isEmpty()) m_messages.warning(text);
    return false;
}

bool DocumentFrame::guardEntry()
{
    if (!m_has || !m_open) return refuse(m_texts.entryLocked);
    return true;
}

void DocumentFrame::showStored(bool open)
{
    m_has = true;
    m_dirty = false;
    // Comes last because it calls lockChanged(), which then sees the other two flags already up to
    // date.
    setLocked(!open);
}

void DocumentFrame::showNone()
{
    m_has = false;
    m_dirty = false;
    setLocked(true);
}

void DocumentFrame::setLocked(bool locked)
{
    m_open = !locked;
    lockChanged(locked);
}

bool DocumentFrame::Yeni1Click()
{
    if (!m_rights.has(Right::YENIKAYIT)) return refuse(refusal::kNotAuthorised);
    if (const std::optional<QString> refused = newRefusal()) return refuse(*refused);
    if (holdsEntry()) return refuse(RecordFrame::kSaveFirst);
    // The new document opens before its rules start it: the account picker
    // runs while its header is being entered.
    m_has = true;
    m_open = true;
    if (!startNew()) {
        showNone();
        return false;
    }
    // Set after startNew(), because a showStored() call inside that hook would clear it.
    m_dirty = true;
    afterNew();
    return true;
}

bool DocumentFrame::saveThrough(SaveRoad road)
{
    // On failure the flags are not touched here, so the entry stays open and unsaved for another
    // try.
    if (!saveEntry(road)) return false;
    m_dirty = false;
    setLocked(true);
    afterSave(road);
    return true;
}

bool DocumentFrame::Kaydet1Click()
{
    if (!m_has) return refuse(m_texts.saveWithoutDocument);
    if (!m_open) return refuse(m_texts.saveWhileLocked);
    if (!m_rights.has(Right::KAYIT)) return refuse(refusal::kNotAuthorised);
    return saveThrough(SaveRoad::Save);
}

bool DocumentFrame::Degistir1Click()
{
    if (!m_has) return false;
    if (m_open) return saveChange();
    if (!startChange()) return false;
    // Opening does not mark the document dirty, so closing it straight away with no
    // closeChangedQuestion set saves nothing.
    setLocked(false);
    return true;
}

bool DocumentFrame::SilClick()
{
    if (!m_has || !removable()) return false;
    if (!mayRemove()) return refuse(refusal::kNotAuthorised);
    if (!m_messages.confirmDelete(m_texts.deleteQuestion)) return false;
    if (!removeStored()) return false;
    showNone();
    afterRemove();
    return true;
}

bool DocumentFrame::discardEntry()
{
    if (m_texts.discardQuestion.isEmpty() || !unsavedEntry()) return false;
    if (!m_messages.confirmLoss(m_texts.discardQuestion)) return false;
    return revertEntry();
}

DocumentFrame::CloseOutcome DocumentFrame::FormClose()
{
    bool closes = true;
    if (m_has && m_open) {
        const bool isNew = isNewDocument();
        if (!isNew && m_texts.closeChangedQuestion.isEmpty()) {
            if (m_dirty) closes = saveThrough(SaveRoad::Close);
        } else {
            switch (m_messages.askBeforeClose(isNew ? m_texts.closeNewQuestion : m_texts.closeChangedQuestion)) {
                case CloseAnswer::Save:
                    closes = saveThrough(SaveRoad::Close);
                    break;
                case CloseAnswer::Discard:
                    // Only a new document needs a hook to go away, and its failure keeps the
                    // window open; for a stored one, closing without saving is enough.
                    closes = isNew ? abandonNew() : true;
                    break;
                case CloseAnswer::Stay:
                    closes = false;
                    break;
            }
        }
    }
    if (!closes) return CloseOutcome::KeptOpen;
    closed();
    return CloseOutcome::Closed;
}

}  // namespace nor::shell
