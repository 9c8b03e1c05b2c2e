#include "stockformfields.h"

#include "dateinput.h"
#include "displayformat.h"
#include "editablebox.h"
#include "fieldkind.h"
#include "measuredcombobox.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace nor::stock {

namespace {

/// A price shows with the window's price places.
bool isPrice(const QString& column)
{
    return column.contains(QLatin1String("FIYATI")) || column.endsWith(QLatin1String("NETTUTAR"));
}

}  // namespace

StockFormFields::StockFormFields(const TableRecords& table) : m_table(table) {}

QWidget* StockFormFields::add(QGridLayout* layout, int row, int column, const QString& name, const QStringList& items,
                              bool list)
{
    const TableColumn* c = m_table.column(name);
    if (!c) return nullptr;
    QWidget* parent = layout->parentWidget();
    auto* caption = new QLabel(c->caption, parent);
    QWidget* box = nullptr;
    if (!items.isEmpty() || list) {
        // Measured once for the program, its completion tied to its list at
        // the first use: most boxes of a card are never opened.
        auto* combo = new MeasuredComboBox(parent);
        shell::makeEditable(combo);
        combo->addItems(items);
        combo->setCurrentText(QString());
        if (c->type == ColumnType::Text && c->width > 0) combo->lineEdit()->setMaxLength(c->width);
        box = combo;
    } else {
        auto* edit = new QLineEdit(parent);
        if (c->type == ColumnType::Text && c->width > 0) edit->setMaxLength(c->width);
        if (c->type == ColumnType::Number) edit->setAlignment(Qt::AlignRight);
        // A date column named as a time of day ("GIRISSAATI") is no day's box.
        if (c->type == ColumnType::Date && m_timesOfDay.contains(c->name))
            makeTypedBox(edit, TypedBox::Time);
        else if (c->type == ColumnType::Date && !c->name.endsWith(QLatin1String("SAATI")))
            makeTypedBox(edit);
        // A price's places are the window's, given when a row is shown.
        if (c->type == ColumnType::Number && !isPrice(c->name))
            shell::showTypedFigures(edit, displayformat::fieldPattern(c->name, QMetaType::Double));
        box = edit;
    }
    box->setObjectName(QStringLiteral("edt_") + c->name.toLower());
    caption->setBuddy(box);
    layout->addWidget(caption, row, column * 2);
    layout->addWidget(box, row, column * 2 + 1);
    m_fields.insert(c->name, box);
    m_labels.insert(c->name, caption);
    // A column announced earlier takes what it was given meanwhile.
    if (m_later.remove(c->name)) {
        if (const auto text = m_pendingTexts.constFind(c->name); text != m_pendingTexts.cend()) setText(c->name, *text);
        if (const auto shown = m_pendingCaptions.constFind(c->name); shown != m_pendingCaptions.cend())
            caption->setText(*shown);
        m_pendingTexts.remove(c->name);
        m_pendingCaptions.remove(c->name);
    } else {
        m_order << c->name;
    }
    return box;
}

void StockFormFields::addLater(const QString& name, int page)
{
    const TableColumn* c = m_table.column(name);
    if (!c || m_fields.contains(c->name) || m_later.contains(c->name)) return;
    m_later.insert(c->name, page);
    m_order << c->name;
}

void StockFormFields::buildPageOf(const QString& column)
{
    if (m_fields.contains(column) || !m_buildPage) return;
    const auto page = m_later.constFind(column);
    if (page != m_later.cend()) m_buildPage(*page);
}

QWidget* StockFormFields::field(const QString& column)
{
    buildPageOf(column);
    return m_fields.value(column);
}

QLabel* StockFormFields::label(const QString& column)
{
    buildPageOf(column);
    return m_labels.value(column);
}

void StockFormFields::setCaption(const QString& column, const QString& text)
{
    if (QLabel* l = m_labels.value(column))
        l->setText(text);
    else if (m_later.contains(column))
        m_pendingCaptions.insert(column, text);
}

QString StockFormFields::text(const QString& column) const
{
    QWidget* w = m_fields.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (!w && m_later.contains(column)) return m_pendingTexts.value(column);
    return {};
}

void StockFormFields::setText(const QString& column, const QString& text)
{
    QWidget* w = m_fields.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentText(text);
    } else if (!w && m_later.contains(column)) {
        // What the box will show: a text column's box holds no more than the column.
        const TableColumn* c = m_table.column(column);
        const bool cut = c && c->type == ColumnType::Text && c->width > 0;
        m_pendingTexts.insert(column, cut ? text.left(c->width) : text);
    }
}

void StockFormFields::fill(const RecordValues& row, const QString& pricePattern)
{
    for (const QString& name : m_order) {
        const TableColumn* c = m_table.column(name);
        const QVariant v = row.values.value(name);
        QString shown;
        if (!v.isNull() && c) {
            if (c->type == ColumnType::Number) {
                // Prices by the window's price places, every other figure by what its column holds.
                shown = displayformat::formatNumber(
                    v.toDouble(), isPrice(name) ? pricePattern : displayformat::fieldPattern(name, QMetaType::Double));
            } else if (c->type == ColumnType::Date && m_timesOfDay.contains(name)) {
                shown = v.toDateTime().time().toString(QStringLiteral("HH:mm"));
            } else if (c->type == ColumnType::Date) {
                shown = displayformat::formatDate(v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date());
            } else {
                shown = v.toString();
            }
        }
        setText(name, shown);
        // What the box shows now, to know later whether the user changed it.
        m_shown.insert(name, {text(name), v});
    }
}

RecordValues StockFormFields::read(const RecordValues& base) const
{
    RecordValues row = base;
    for (const QString& name : m_order) {
        const QString t = text(name);
        // A figure left as it was shown keeps its stored value: the places it
        // is shown with never round what nobody typed.
        if (const auto shown = m_shown.constFind(name); shown != m_shown.cend() && shown->text == t &&
                                                        !shown->value.isNull() &&
                                                        shown->value.typeId() != QMetaType::QString) {
            row.set(name, shown->value);
            continue;
        }
        QVariant value = t.trimmed().isEmpty() ? QVariant() : QVariant(t);
        // Dates are read the program's one way; a text that is no date stays
        // text, which the card's checks refuse by name.
        const TableColumn* c = m_table.column(name);
        if (c && c->type == ColumnType::Date && !value.isNull() && m_timesOfDay.contains(name)) {
            // A time of day stands on the day zero; a text that is no time stays, to be refused.
            QTime time = QTime::fromString(t.trimmed(), QStringLiteral("H:mm"));
            if (!time.isValid()) time = QTime::fromString(t.trimmed(), QStringLiteral("H:mm:ss"));
            if (time.isValid()) value = QDateTime(displayformat::kDayZero, time);
        } else if (c && c->type == ColumnType::Date && !value.isNull()) {
            const shell::DateInput typed = shell::DateInput::parse(t);
            if (typed.kind == shell::DateInput::Kind::Date) value = QDateTime(typed.date, QTime(0, 0));
        }
        row.set(name, value);
    }
    return row;
}

void StockFormFields::clear()
{
    for (const QString& name : m_order) setText(name, QString());
}

}  // namespace nor::stock
