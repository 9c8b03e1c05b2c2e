/*
 * Builds an entry box for a table column, shows a row in the boxes and turns what the user typed
 * back into column values. add() settles the column's kind and number pattern, which show() and
 * read() then go by. fill() keeps the row in m_row and the text each box really displays in
 * m_shownTexts; read() works on a copy of that row and parses the boxes whose text has changed
 * since. One event filter serves the double-clicks, mapping a watched widget back to its column.
 */
#include "recordboxes.h"

#include "displayformat.h"
#include "fieldkind.h"
#include "messages.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace nor::realestate {

using columns::RecordValues;

namespace {

QString textOf(QWidget* box)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    return {};
}

void setTextOf(QWidget* box, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->setText(text);
    if (auto* c = qobject_cast<QComboBox*>(box)) {
        // A list without typing can show only its own items: findText() gives -1 for any other
        // text and the box goes blank.
        if (c->isEditable())
            c->setCurrentText(text);
        else
            c->setCurrentIndex(c->findText(text));
    }
}

// A plain date counts from midnight. A null value gives an invalid QDateTime, which show()
// displays as an empty box.
QDateTime dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

/// Calls back with the column of a box the user double-clicked.
class DoubleClicks : public QObject {
public:
    explicit DoubleClicks(std::function<void(const QString&)> picked) : m_picked(std::move(picked)) {}
    QHash<QObject*, QString> columns;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true swallows the double-click, so the line edit does not also select the word
        // under the pointer. Widgets that are not in the map keep their normal handling.
        if (event->type() == QEvent::MouseButtonDblClick && columns.contains(watched)) {
            m_picked(columns.value(watched));
            return true;
        }
        return false;
    }

private:
    std::function<void(const QString&)> m_picked;
};

}  // namespace

// The table is held by reference and must outlive the boxes.
RecordBoxes::RecordBoxes(const columns::TableRecords& table) : m_table(table) {}

// Defined here because destroying the unique_ptr needs the full QObject type, which the header
// only forward-declares.
RecordBoxes::~RecordBoxes() = default;

void RecordBoxes::onDoubleClick(const QStringList& columns, std::function<void(const QString& column)> picked)
{
    // Must come before the loop, as watchDoubleClick() writes into this object. A second call
    // destroys the former filter, and Qt then drops it from the widgets it watched.
    m_doubleClicks = std::make_unique<DoubleClicks>(std::move(picked));
    m_doubleClickColumns = columns;
    for (const QString& c : columns)
        if (QWidget* w = m_boxes.value(c)) watchDoubleClick(c, w);
}

void RecordBoxes::watchDoubleClick(const QString& column, QWidget* box)
{
    // A combo box's typing line takes the clicks.
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) box = combo->lineEdit();
    // The key is the widget that receives the event, for an editable combo box its typing line,
    // because eventFilter() looks up the watched object. The cast holds since m_doubleClicks is
    // only ever given a DoubleClicks.
    static_cast<DoubleClicks*>(m_doubleClicks.get())->columns.insert(box, column);
    box->installEventFilter(m_doubleClicks.get());
}

QString RecordBoxes::caption(const QString& column) const
{
    const columns::TableColumn* c = m_table.column(column);
    return c ? c->caption : column;
}

QWidget* RecordBoxes::add(QWidget* parent, const QString& column, const QStringList& items, bool amount)
{
    const columns::TableColumn* c = m_table.column(column);
    Kind kind = Kind::Text;
    if (c && c->type == columns::ColumnType::Number) kind = amount ? Kind::Amount : Kind::Count;
    // A time of day kept in a date column is a time, shown and asked for as one.
    if (c && c->type == columns::ColumnType::Date)
        kind = column.contains(QLatin1String("SAAT")) ? Kind::Time : Kind::Date;
    // A kind already recorded for the column, as by an earlier setKind(), wins over the one
    // derived from the column's type.
    if (m_kinds.contains(column)) kind = m_kinds.value(column);
    // A figure shows by what its column holds (a rate or a quantity with its
    // places, a count whole); a column the window says is no money is never
    // shown as one.
    if (c && c->type == columns::ColumnType::Number)
        m_patterns.insert(column, displayformat::numberBoxPattern(column, amount));
    QWidget* w = nullptr;
    // Items count for text columns only; a number or date column gets a line edit even when items
    // are passed.
    if (!items.isEmpty() && kind == Kind::Text) {
        auto* combo = new QComboBox(parent);
        // A switch holds a letter; other lists accept what the user types.
        const bool letters = items == QStringList{QStringLiteral("E"), QStringLiteral("H")};
        combo->setEditable(!letters);
        // The blank entry lets the user empty a switch again, as nothing can be typed into it.
        combo->addItems(letters ? QStringList{QString(), QStringLiteral("E"), QStringLiteral("H")} : items);
        // Adding items to an empty combo box makes the first one current, so it has to be
        // deselected here.
        combo->setCurrentIndex(-1);
        if (combo->isEditable() && c && c->width > 0) combo->lineEdit()->setMaxLength(c->width);
        w = combo;
    } else {
        auto* e = new QLineEdit(parent);
        if (c && c->width > 0) e->setMaxLength(c->width);
        if (kind == Kind::Date) makeTypedBox(e);
        if (kind == Kind::Time) makeTypedBox(e, TypedBox::Time);
        if (kind == Kind::Amount || kind == Kind::Count) e->setAlignment(Qt::AlignRight);
        if (m_patterns.contains(column)) shell::showTypedFigures(e, m_patterns.value(column));
        w = e;
    }
    w->setObjectName(column);
    m_boxes.insert(column, w);
    if (!m_kinds.contains(column)) m_kinds.insert(column, kind);
    if (m_doubleClicks && m_doubleClickColumns.contains(column)) watchDoubleClick(column, w);
    if (m_filled) {
        // The flag is raised as in fill(), so signals from this late box are not taken for the
        // user's typing.
        m_filling = true;
        show(column, w);
        m_filling = false;
    }
    return w;
}

void RecordBoxes::fill(const RecordValues& row)
{
    m_filling = true;
    m_filled = true;
    m_row = row;
    m_shownTexts.clear();
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) show(it.key(), it.value());
    m_filling = false;
}

void RecordBoxes::show(const QString& column, QWidget* box)
{
    const QVariant v = m_row.values.value(column);
    QString text;
    switch (m_kinds.value(column)) {
        case Kind::Text:
            text = v.toString();
            break;
        case Kind::Amount:
        case Kind::Count:
            text = v.isNull() ? QString() : displayformat::formatNumber(v.toDouble(), m_patterns.value(column));
            break;
        case Kind::Date:
            text = dateOf(v).isValid() ? displayformat::formatDate(dateOf(v).date()) : QString();
            break;
        case Kind::Time:
            text = dateOf(v).isValid() ? dateOf(v).time().toString(QStringLiteral("HH:mm")) : QString();
            break;
    }
    setTextOf(box, text);
    // The text is read back from the box, not taken from the variable, because the box may not
    // show all of it. A stored "X" in an E/H switch shows as blank; blank is remembered, so read()
    // sees no change and keeps "X".
    m_shownTexts.insert(column, textOf(box));
}

std::optional<RecordValues> RecordBoxes::read(Messages& messages) const
{
    // Values of columns without a box travel along in the copy. m_row stays as filled, so a
    // refused read can simply be repeated.
    RecordValues r = m_row;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QString column = it.key();
        QWidget* w = it.value();
        const QString text = textOf(w);
        if (text == m_shownTexts.value(column)) continue;  // as filled: the stored value stands
        const QString typed = text.trimmed();
        auto* edit = qobject_cast<QLineEdit*>(w);
        switch (m_kinds.value(column)) {
            case Kind::Text:
                r.set(column, typed.isEmpty() ? QVariant() : QVariant(typed));
                break;
            case Kind::Amount:
            case Kind::Count: {
                // An emptied box is an empty value, which the rules read as 0 and the checks as missing.
                if (typed.isEmpty()) {
                    r.set(column, QVariant());
                    break;
                }
                const std::optional<double> n =
                    edit ? shell::typedinput::number(edit, messages) : shell::typedinput::number(typed, messages);
                // One refused entry gives up the whole read; no partly changed row is returned.
                if (!n) return std::nullopt;
                r.set(column, *n);
                break;
            }
            case Kind::Date: {
                const std::optional<QDate> day =
                    edit ? shell::typedinput::date(edit, messages) : shell::typedinput::date(typed, messages);
                if (!day) return std::nullopt;
                // An invalid day inside a filled optional is not a refusal: it stores an empty
                // value.
                r.set(column, day->isValid() ? QVariant(QDateTime(*day, QTime(0, 0))) : QVariant());
                break;
            }
            case Kind::Time: {
                if (typed.isEmpty()) {
                    r.set(column, QVariant());
                    break;
                }
                // "H:mm" takes the hour with one or two digits, so both "9:05" and "09:05" are
                // read.
                QTime time = QTime::fromString(typed, QStringLiteral("H:mm"));
                if (!time.isValid()) {
                    messages.warning(QStringLiteral("Geçerli bir saat giriniz"));
                    w->setFocus();
                    return std::nullopt;
                }
                // The box shows only the time, so the day comes from the stored value: 08:00
                // retyped as 9:30 stays on the same day. Without a stored day it is today.
                QDate day = dateOf(m_row.values.value(column)).date();
                if (!day.isValid()) day = QDate::currentDate();
                r.set(column, QDateTime(day, time));
                break;
            }
        }
    }
    return r;
}

}  // namespace nor::realestate
