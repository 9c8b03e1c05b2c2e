#include "linecolumnswitches.h"

#include <QTableWidget>

namespace nor::shell {

LineColumnSwitches::LineColumnSwitches(QList<LineColumnSwitch> switches, QList<LineColumnCaption> captions)
    : m_switches(std::move(switches)), m_captions(std::move(captions))
{}

QSet<int> LineColumnSwitches::hidden(const Parameter& parameter) const
{
    QSet<int> out;
    for (const LineColumnSwitch& s : m_switches) {
        const QString value = parameter(s.position);
        bool hides = false;
        switch (s.rule) {
            case ShownUnless::Zero:
                hides = value == QLatin1String("0");
                break;
            case ShownUnless::H:
                hides = value == QLatin1String("H");
                break;
            case ShownUnless::NotE:
                hides = value != QLatin1String("E");
                break;
        }
        if (hides)
            for (int c : s.columns) out.insert(c);
    }
    return out;
}

QList<std::pair<int, QString>> LineColumnSwitches::captions(const Parameter& parameter) const
{
    QList<std::pair<int, QString>> out;
    for (const LineColumnCaption& c : m_captions) {
        if (c.onlyWhen > 0 && parameter(c.onlyWhen) != QLatin1String("E")) continue;
        const QString text = parameter(c.position).trimmed();
        if (!text.isEmpty()) out.append({c.column, text});
    }
    return out;
}

void LineColumnSwitches::apply(QTableWidget& grid, const Parameter& parameter) const
{
    const QSet<int> hiddenColumns = hidden(parameter);
    for (int c = 0; c < grid.columnCount(); ++c) grid.setColumnHidden(c, hiddenColumns.contains(c));
    for (const auto& [column, text] : captions(parameter))
        if (QTableWidgetItem* header = grid.horizontalHeaderItem(column)) header->setText(text);
}

}  // namespace nor::shell
