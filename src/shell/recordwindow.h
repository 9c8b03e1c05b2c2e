#pragma once

#include "modulewindow.h"
#include "recordoutcome.h"

#include <QHash>

#include <functional>

class QTabWidget;

namespace nor::shell {

/// @brief The frame of card and document editors: a module window whose
/// commands "Yeni", "Kaydet", "Değiştir", "İptal" and "Sil" run one record
/// cycle over the window's rules. The lock state is the frame's
/// (RecordFrame::State): locked, a new record being entered, or the current
/// record open for change.
///
/// A window derives from it and supplies its rules: start a new record,
/// save (new or changed), remove, and whether there is a current record.
/// Every rule returns a RecordOutcome, which the frame reports the same way
/// for every window: a refusal as a warning with the focus on the field it
/// names, a done command's message and notice as information.
class RecordWindow : public ModuleWindow {
    Q_OBJECT
public:
    using State = RecordFrame::State;

    RecordWindow(Session& session, Messages& messages, ModuleWindowDefinition definition, QWidget* parent = nullptr);
    ~RecordWindow() override;

    [[nodiscard]] State state() const { return const_cast<RecordWindow*>(this)->frame().state(); }
    [[nodiscard]] bool isNewRecord() const { return state() == State::Inserting; }
    [[nodiscard]] bool isRecordLocked() const { return state() == State::Locked; }

    // Commands, as the buttons, menu items and keys call them.
    virtual bool btn_yeniClick();
    virtual bool btn_kaydetClick();
    virtual bool btn_degistirClick();
    virtual bool btn_iptalClick();
    virtual bool btn_silClick();

    /// Shows an outcome; true when the command was done.
    bool report(const RecordOutcome& outcome);

protected:
    enum class Command { New, Save, Change, Remove };

    // The record's rules.
    /// Starts a new record and shows it; a refusal keeps the window locked.
    virtual RecordOutcome newRecord() = 0;
    /// Reads the controls and saves the record: new while inserting,
    /// otherwise the current one. `outcome.key` is the saved record.
    virtual RecordOutcome saveRecord(bool isNew) = 0;
    /// Removes the current record (after the question was answered yes).
    virtual RecordOutcome removeRecord() = 0;
    /// True when there is a current record to change or remove.
    [[nodiscard]] virtual bool hasRecord() = 0;
    /// True when the current record is locked against change (`KILIT` "E").
    [[nodiscard]] virtual bool recordLocked() { return false; }
    /// The control of a field a refusal names; nullptr: none.
    [[nodiscard]] virtual QWidget* fieldControl(const QString& field)
    {
        Q_UNUSED(field);
        return nullptr;
    }
    /// Closing on a new record or one open for change: the question, and a yes
    /// runs the window's "İptal".
    bool mayCloseWithEntry() override;
    /// Before a picked value goes into the record: a stored record is opened
    /// for change first. False when there is no record or it may not change.
    bool openForPickedValue() override;
    /// Moves in the window's list while a record is looked at: 0 first,
    /// 1 previous, 2 next, 3 last.
    void moveInList(int where);
    /// True when the user may run the command; otherwise says why. The
    /// default asks the window's rights: new YENIKAYIT, save KAYIT, change
    /// DEGISTIRME, remove SILME.
    virtual bool mayRun(Command command);

    // Steps after a command.
    virtual void afterSave(const RecordOutcome& outcome) { Q_UNUSED(outcome); }
    virtual void afterRemove(const RecordOutcome& outcome) { Q_UNUSED(outcome); }
    /// After "Değiştir" opened the current record for change.
    virtual void afterChangeStarted() {}
    /// After "İptal" locked the window: show the current record again.
    virtual void afterCancel() {}

    /// Where the message of a done command goes: a message box (the
    /// default) or the status bar.
    enum class DoneMessages { Box, StatusBar };
    void setDoneMessages(DoneMessages where) { m_doneMessages = where; }

    /// True while the save runs as the second press of "Değiştir".
    [[nodiscard]] bool savingByChange() const { return m_savingByChange; }

    /// Adds a page to `tabs` whose controls `build` makes the first time the
    /// page is shown or buildPage() asks for it, so that opening a window of
    /// many pages builds only the one it shows. The page (returned) exists at
    /// once, empty; `build` gets it and lays its controls into it.
    QWidget* addDeferredPage(QTabWidget* tabs, const QString& title, std::function<void(QWidget* page)> build);
    /// Builds a deferred page's controls now, unless they are built already.
    void buildPage(QWidget* page);

private:
    RecordOutcome guarded(const std::function<RecordOutcome()>& rule);
    /// Keeps the status line's words as a new or opened record left them.
    void noteEntryStatus();
    bool m_savingByChange = false;
    QString m_entryStatus;  ///< what the entry's start showed on the status line; "İptal" takes it away
    DoneMessages m_doneMessages = DoneMessages::Box;
    QHash<QWidget*, std::function<void(QWidget*)>> m_deferredPages;
};

}  // namespace nor::shell
