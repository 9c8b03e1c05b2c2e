/*
 * Turns window parameters into hidden columns, column captions and hidden header boxes. One rule
 * check serves both the grid and the boxes; the grid's hidden columns and captions are worked out
 * first and then applied together. Values are asked for through the caller's callback on each run,
 * so nothing is cached and a changed parameter shows at the next apply.
 */
#include "linecolumnswitches.h"

#include <QTableWidget>
#include <QWidget>

namespace nor::shell {

// An empty value hides under NotE but not under Zero or H; "h" does not hide under H either.
bool hides(ShownUnless rule, const QString& value)
{
    switch (rule) {
        case ShownUnless::Zero:
            return value == QLatin1String("0");
        case ShownUnless::H:
            return value == QLatin1String("H");
        case ShownUnless::NotE:
            return value != QLatin1String("E");
    }
    return false;
}

LineColumnSwitches::LineColumnSwitches(QList<LineColumnSwitch> switches, QList<LineColumnCaption> captions)
    : m_switches(std::move(switches)), m_captions(std::move(captions))
{}

QSet<int> LineColumnSwitches::hidden(const Parameter& parameter) const
{
    QSet<int> out;
    for (const LineColumnSwitch& s : m_switches) {
        if (hides(s.rule, parameter(s.position)))
            for (int c : s.columns) out.insert(c);
    }
    return out;
}

QList<std::pair<int, QString>> LineColumnSwitches::captions(const Parameter& parameter) const
{
    QList<std::pair<int, QString>> out;
    for (const LineColumnCaption& c : m_captions) {
        // An onlyWhen of 0 means the caption has no condition, as positions start at 1.
        if (c.onlyWhen > 0 && parameter(c.onlyWhen) != QLatin1String("E")) continue;
        const QString text = parameter(c.position).trimmed();
        if (!text.isEmpty()) out.append({c.column, text});
    }
    return out;
}

void LineColumnSwitches::apply(QTableWidget& grid, const Parameter& parameter) const
{
    const QSet<int> hiddenColumns = hidden(parameter);
    // Sets both states, so a column hidden by an earlier apply comes back once its parameter
    // allows it.
    for (int c = 0; c < grid.columnCount(); ++c) grid.setColumnHidden(c, hiddenColumns.contains(c));
    // A column without a header item is skipped; when two captions name one column, the later
    // wins.
    for (const auto& [column, text] : captions(parameter))
        if (QTableWidgetItem* header = grid.horizontalHeaderItem(column)) header->setText(text);
}

void applyHeaderBoxSwitches(const QList<HeaderBoxSwitch>& switches, const LineColumnSwitches::Parameter& parameter)
{
    // A box that two rows switch stays hidden while either hides it.
    QSet<QWidget*> hidden;
    for (const HeaderBoxSwitch& s : switches)
        if (hides(s.rule, parameter(s.position)))
            for (QWidget* w : s.boxes) hidden.insert(w);
    for (const HeaderBoxSwitch& s : switches)
        for (QWidget* w : s.boxes) w->setVisible(!hidden.contains(w));
}

}  // namespace nor::shell
