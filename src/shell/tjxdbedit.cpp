/*
 * Carries text between a line edit and one field of the current dataset row. Dataset signals bring
 * the field into the box through showField; Enter and loss of focus send a changed text back
 * through updateRecord and the virtual setFieldText. QLineEdit's modified flag links the two
 * directions: typing sets it, setText clears it, and it decides whether there is something to
 * write. Errors of a write started by a key or focus event end in a message, while a direct call
 * of updateRecord passes them to its caller.
 */
#include "tjxdbedit.h"

#include "dataset.h"
#include "dateinput.h"
#include "dberror.h"
#include "decimal.h"
#include "displayformat.h"
#include "formkeys.h"
#include "messages.h"
#include "windowrules.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace nor::shell {

TJXDBEdit::TJXDBEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    paintBase(m_deActiveColor);
}

TJXDBEdit::~TJXDBEdit() = default;

void TJXDBEdit::setDataField(Dataset* dataset, const QString& field)
{
    // Removes the old connections, the lambda's included since `this` is its context. Without this
    // a former dataset would still refresh the box, and binding the same one twice would double
    // each signal.
    if (m_dataset) disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    m_field = field;
    if (m_dataset) {
        // Unlike rowChanged below, these three signals replace even a typed text that is not yet
        // written.
        connect(m_dataset, &Dataset::currentRowChanged, this, &TJXDBEdit::showField);
        connect(m_dataset, &Dataset::reset, this, &TJXDBEdit::showField);
        connect(m_dataset, &Dataset::stateChanged, this, &TJXDBEdit::showField);
        // A change of the row keeps what the user is typing here.
        connect(m_dataset, &Dataset::rowChanged, this, [this] {
            if (!isModified()) showField();
        });
    }
    showField();
}

void TJXDBEdit::setUseColor(bool on)
{
    m_useColor = on;
    if (on) paintBase(hasFocus() ? m_activeColor : m_deActiveColor);
}

void TJXDBEdit::setActiveColor(const QColor& c)
{
    m_activeColor = c;
    if (hasFocus()) paintBase(c);
}

void TJXDBEdit::setDeActiveColor(const QColor& c)
{
    m_deActiveColor = c;
    if (!hasFocus()) paintBase(c);
}

// Nothing is written for an unmodified box, so tabbing through leaves the field alone. If the
// write throws, showField is not reached and the typed text stays, still marked as modified.
void TJXDBEdit::updateRecord()
{
    if (!isModified() || !m_dataset || m_field.isEmpty()) return;
    const Dataset::State state = m_dataset->state();
    // The state is tested first, so setFieldText is not called outside Edit and Insert; the typed
    // text is then dropped by showField below.
    if ((state == Dataset::State::Edit || state == Dataset::State::Insert) && !setFieldText(*m_dataset, text())) {
        // Refused: what was typed stays here to be put right.
        setFocus();
        selectAll();
        return;
    }
    // Shows the stored value in its display form and clears the modified flag, so the loss of
    // focus that follows Enter does not write a second time.
    showField();
}

void TJXDBEdit::reset()
{
    showField();
}

bool TJXDBEdit::setFieldText(Dataset& dataset, const QString& text)
{
    const int column = dataset.fieldIndex(m_field);
    const FieldType type = column >= 0 ? dataset.fieldInfo(column).type : FieldType::Unknown;
    switch (type) {
        case FieldType::Integer:
        case FieldType::Float: {
            // Blank input stores a null, which stays distinct from a typed 0.
            if (text.trimmed().isEmpty()) {
                dataset.setValue(m_field, QVariant());
                return true;
            }
            bool ok = false;
            const double number = displayformat::parseNumber(text, &ok);
            if (!ok) {
                messages().warning(displayformat::kInvalidNumber);
                return false;
            }
            // Rounded before the cast, which alone would cut the fraction: 2.7 would become 2.
            if (type == FieldType::Integer)
                dataset.setValue(m_field, static_cast<qint64>(roundHalfAway(number, 0)));
            else
                dataset.setValue(m_field, number);
            return true;
        }
        case FieldType::Date:
        case FieldType::DateTime:
            // writeDate gives no message itself, so an override of setFieldText can refuse a date
            // in its own words.
            if (writeDate(dataset, text)) return true;
            messages().warning(displayformat::kInvalidDate);
            return false;
        case FieldType::Text:
        case FieldType::TextBlob:
        case FieldType::Unknown:
            // Only a text of no characters becomes null; blanks are stored as typed, since nothing
            // is trimmed here.
            dataset.setValue(m_field, text.isEmpty() ? QVariant() : QVariant(text));
            return true;
        // Nothing is stored for these types. The true result makes updateRecord show the field's
        // own value again.
        case FieldType::Time:
        case FieldType::BinaryBlob:
        case FieldType::Boolean:
            return true;
    }
    return true;
}

bool TJXDBEdit::writeDate(Dataset& dataset, const QString& text)
{
    const DateInput input = DateInput::parse(text);
    switch (input.kind) {
        case DateInput::Kind::Invalid:
            return false;
        case DateInput::Kind::Empty:
            dataset.setValue(m_field, QVariant());
            return true;
        case DateInput::Kind::Date:
            break;
    }
    const int column = dataset.fieldIndex(m_field);
    const FieldType type = column >= 0 ? dataset.fieldInfo(column).type : FieldType::Unknown;
    // Keep the value of the type the field is read as: a dialect-1 DATE is a timestamp.
    if (type == FieldType::DateTime)
        dataset.setValue(m_field, QDateTime(input.date, QTime(0, 0)));
    else if (type == FieldType::Date)
        dataset.setValue(m_field, input.date);
    else
        dataset.setValue(m_field, displayformat::formatDate(input.date));
    return true;
}

// An object given to setMessages goes first and is not owned, so it must outlive its use here.
// Otherwise a dialog-based one is made at the first message and kept.
Messages& TJXDBEdit::messages()
{
    if (m_messages) return *m_messages;
    if (!m_ownMessages) m_ownMessages = std::make_unique<DialogMessages>(this);
    return *m_ownMessages;
}

void TJXDBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_useColor) paintBase(m_activeColor);
}

void TJXDBEdit::focusOutEvent(QFocusEvent* event)
{
    // Written before the base handler, which can emit editingFinished: its slots then find the
    // field already up to date.
    updateRecordReporting();
    QLineEdit::focusOutEvent(event);
    if (m_useColor) paintBase(m_deActiveColor);
}

void TJXDBEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Escape is consumed only while there is typed text to drop; on an unmodified box it goes on
    // to the base class.
    if (key == Qt::Key_Escape && isModified()) {
        reset();
        event->accept();
        return;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The write precedes returnPressed, which the base handler emits.
    if (enter) updateRecordReporting();
    QLineEdit::keyPressEvent(event);
    if (!m_pass) return;
    if (enter || key == Qt::Key_Down) {
        focusNextPrevChild(true);
        event->accept();  // the move is the answer to Enter: no default button as well
    } else if (key == Qt::Key_Up) {
        focusNextPrevChild(false);
        event->accept();
    }
}

void TJXDBEdit::showField()
{
    const Dataset* ds = m_dataset;
    if (!ds || !ds->isOpen() || !ds->hasField(m_field)) {
        clear();
        return;
    }
    const int column = ds->fieldIndex(m_field);
    const FieldInfo& info = ds->fieldInfo(column);
    if (ds->currentRow() < 0) {
        clear();
    } else {
        // Nothing is cut after typing: a text field takes what its column holds.
        setMaxLength(info.type == FieldType::Text && info.size > 0 ? info.size : 32767);
        // The length limit is set first, because one left from a narrower field would cut this
        // text.
        setText(ds->displayText(m_field));
        setCursorPosition(0);
    }
    // A box of a date or time column is a date or time box, empty rows included.
    switch (info.type) {
        case FieldType::Date:
            makeTypedBox(this, TypedBox::Date);
            break;
        case FieldType::DateTime: {
            const QString pattern = ds->displayFormat(column);
            // A pattern without an h, such as dd.MM.yyyy, gives a plain date box although the
            // column can hold a time.
            const bool withTime =
                displayformat::isDateTimePattern(pattern) && pattern.contains(QLatin1Char('h'), Qt::CaseInsensitive);
            makeTypedBox(this, withTime ? TypedBox::DateAndTime : TypedBox::Date);
            break;
        }
        case FieldType::Time:
            makeTypedBox(this, TypedBox::Time);
            break;
        default:
            break;
    }
}

void TJXDBEdit::paintBase(const QColor& c)
{
    paintOpenBackground(this, c);
}

// Used by the event handlers, since exceptions must not travel through Qt's event loop.
// AbortOperation ends the write without a message, and the specific types are caught ahead of
// std::exception.
void TJXDBEdit::updateRecordReporting()
{
    try {
        updateRecord();
    } catch (const AbortOperation&) {
    } catch (const DbError& e) {
        messages().error(e.message());
    } catch (const std::exception& e) {
        messages().error(QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace nor::shell
