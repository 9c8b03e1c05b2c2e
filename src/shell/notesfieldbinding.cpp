/*
 * Ties input controls to fields of a dataset's current row, in both directions. Dataset signals
 * lead to refresh, which fills the controls; user changes in combo boxes, plain texts and time
 * boxes lead to write, which puts the row into edit through the caller's beginEdit and stores the
 * value. m_updating keeps the two directions from triggering each other. TJXDBEdit controls hold
 * their own link to the dataset, so here they only need the row opened before a key arrives, and
 * flush before a save.
 */
#include "notesfieldbinding.h"

#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "tjxdbedit.h"

#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

namespace nor::shell {

NotesFieldBinding::NotesFieldBinding(Dataset& dataset, std::function<bool()> beginEdit, QObject* parent)
    : QObject(parent), m_dataset(dataset), m_beginEdit(std::move(beginEdit))
{
    connect(&m_dataset, &Dataset::currentRowChanged, this, &NotesFieldBinding::refresh);
    connect(&m_dataset, &Dataset::reset, this, &NotesFieldBinding::refresh);
    connect(&m_dataset, &Dataset::stateChanged, this, &NotesFieldBinding::refresh);
    connect(&m_dataset, &Dataset::rowChanged, this, &NotesFieldBinding::refresh);
}

bool NotesFieldBinding::hasRow() const
{
    return m_dataset.isOpen() && m_dataset.currentRow() >= 0;
}

void NotesFieldBinding::bind(TJXDBEdit* edit, const QString& field)
{
    edit->setDataField(&m_dataset, field);
    // The filter puts the row into edit at the first changing key; the edit's text does not go
    // through write.
    edit->installEventFilter(this);
    m_bindings.append({edit, field});
}

void NotesFieldBinding::bind(QComboBox* box, const QString& field)
{
    m_bindings.append({box, field});
    connect(box, &QComboBox::currentTextChanged, this, [this, field](const QString& text) {
        // The guard tells a change made by refresh from one made by the user; without it, merely
        // moving to another row would write to that row.
        if (!m_updating) write(field, text.isEmpty() ? QVariant() : QVariant(text));
    });
}

void NotesFieldBinding::bind(QPlainTextEdit* edit, const QString& field)
{
    m_bindings.append({edit, field});
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, field] {
        if (m_updating) return;
        const QString text = edit->toPlainText();
        write(field, text.isEmpty() ? QVariant() : QVariant(text));
    });
}

void NotesFieldBinding::bind(QTimeEdit* edit, const QString& field)
{
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    m_bindings.append({edit, field});
    connect(edit, &QTimeEdit::timeChanged, this, [this, field](const QTime& time) {
        if (m_updating || !hasRow()) return;
        const QDateTime old = m_dataset.asDateTime(field);
        // The control holds only hours and minutes, so the stored day is kept: 5 March 10:15
        // changed to 14:30 gives 5 March 14:30. A field without a valid date takes today.
        const QDate day = old.isValid() ? old.date() : QDate::currentDate();
        write(field, QDateTime(day, QTime(time.hour(), time.minute())));
    });
}

void NotesFieldBinding::write(const QString& field, const QVariant& value)
{
    if (!hasRow() || !m_dataset.hasField(field)) return;
    // Starting the edit shows the row again; what the user just entered
    // was read before, and is written after.
    m_updating = true;
    const Dataset::State state = m_dataset.state();
    const bool editing = state == Dataset::State::Insert || state == Dataset::State::Edit;
    // A row already in insert or edit skips m_beginEdit. When that call refuses, nothing is stored
    // and the refresh below puts the old value back into the control.
    if (editing || m_beginEdit()) m_dataset.setValue(field, value);
    m_updating = false;
    refresh();
}

void NotesFieldBinding::refresh()
{
    if (m_updating) return;
    // Filling a control emits its change signal, which would otherwise come back as a write.
    m_updating = true;
    const bool row = hasRow();
    for (const Binding& b : m_bindings) {
        if (!b.widget) continue;
        const bool known = row && m_dataset.hasField(b.field);
        if (auto* edit = qobject_cast<TJXDBEdit*>(b.widget)) {
            if (known) {
                const FieldInfo& info = m_dataset.fieldInfo(m_dataset.fieldIndex(b.field));
                // Setting the length again would drop the edit's modified mark.
                if (info.type == FieldType::Text && info.size > 0 && edit->maxLength() != info.size)
                    edit->setMaxLength(info.size);
            }
        } else if (auto* box = qobject_cast<QComboBox*>(b.widget)) {
            const QString text = known ? m_dataset.asString(b.field) : QString();
            // Equal values are left alone here and in the branches below, so the control the user
            // is typing in is not reset and keeps its cursor.
            if (box->currentText() == text) continue;
            // A fixed list can only show its own items: for a text it lacks, findText gives -1 and
            // the box shows no selection.
            if (box->isEditable())
                box->setCurrentText(text);
            else
                box->setCurrentIndex(box->findText(text));
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(b.widget)) {
            const QString text = known ? m_dataset.asString(b.field) : QString();
            if (plain->toPlainText() != text) plain->setPlainText(text);
        } else if (auto* time = qobject_cast<QTimeEdit*>(b.widget)) {
            const QDateTime value = known ? m_dataset.asDateTime(b.field) : QDateTime();
            // Seconds are dropped to match what the time box writes, so 10:15:42 compares as
            // 10:15. No row or no valid value shows as 00:00.
            const QTime shown = value.isValid() ? QTime(value.time().hour(), value.time().minute()) : QTime(0, 0);
            if (time->time() != shown) time->setTime(shown);
        }
    }
    m_updating = false;
}

void NotesFieldBinding::flush()
{
    // Only the TJXDBEdit controls need this; the other kinds write on each change.
    for (const Binding& b : m_bindings)
        if (auto* edit = qobject_cast<TJXDBEdit*>(b.widget)) edit->updateRecord();
}

bool NotesFieldBinding::flushForSave(Messages& messages)
{
    return runReportingErrors(messages, [this] { flush(); });
}

bool NotesFieldBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    // Control combinations such as Ctrl+C carry no printable text, so copying or moving the cursor
    // does not open the row for change.
    const bool changes = !key->text().isEmpty() && key->text().at(0).isPrint();
    // These change the text without bringing a printable character, so they are tested by key.
    const bool erases = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                        key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut);
    // Only the browse state needs opening; in insert or edit the key goes straight through.
    if (edit && (changes || erases) && hasRow() && m_dataset.state() == Dataset::State::Browse) {
        // The row goes into edit before the key reaches the edit; the edit
        // shows the row again then, so keep where the user was typing.
        const int position = edit->cursorPosition();
        const int selectionStart = edit->selectionStart();
        const int selectionLength = edit->selectedText().size();
        // When the row cannot be edited the key is swallowed, so the edit never shows text that
        // the row did not take.
        if (!m_beginEdit()) return true;
        // selectionStart is -1 without a selection. Restoring the selection matters because the
        // pending key must replace exactly the text that was marked.
        if (selectionStart >= 0)
            edit->setSelection(selectionStart, selectionLength);
        else
            edit->setCursorPosition(position);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nor::shell
