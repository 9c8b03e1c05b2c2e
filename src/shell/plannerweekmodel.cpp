/*
 * Lays planner items out as a read-only table of seven days by time slots. setItems and moveWeeks
 * change the inputs and call arrange(), which rebuilds m_cells from the full item list; data()
 * then only looks cells up. Each such change sits between beginResetModel and endResetModel,
 * because the row count and every cell may differ afterwards.
 */
#include "plannerweekmodel.h"

#include <QColor>

namespace nor::shell {

PlannerWeekModel::PlannerWeekModel(QObject* parent) : QAbstractTableModel(parent), m_firstDay(QDate::currentDate())
{
    // Gives the empty model its day columns before the first setItems.
    arrange();
}

void PlannerWeekModel::setItems(const QList<PlannerItem>& items, const QDate& firstDay, bool withTimes,
                                const PlannerDisplay& display)
{
    beginResetModel();
    m_items = items;
    m_display = display;
    m_firstDay = firstDay;
    m_withTimes = withTimes;
    // Must follow the assignments above, since arrange() reads the items, the first day and the
    // display.
    arrange();
    endResetModel();
}

void PlannerWeekModel::moveWeeks(int weeks)
{
    beginResetModel();
    // The items are not loaded again: -1 goes back 7 days, and a week outside the list given to
    // setItems shows empty.
    m_firstDay = m_firstDay.addDays(7 * weeks);
    arrange();
    endResetModel();
}

void PlannerWeekModel::arrange()
{
    const QList<QList<PlannerItem>> days = MenuPlanner::byDay(m_items, m_firstDay, kDays);
    m_cells.clear();
    for (const QList<PlannerItem>& day : days) {
        QList<QList<PlannerItem>> bySlot(m_display.slotCount());
        // slotOf must return an index from 0 to slotCount() - 1, as the list is indexed directly.
        // Appending keeps the order in which byDay gave the items.
        for (const PlannerItem& it : day) bySlot[m_display.slotOf(it.when.time())].append(it);
        m_cells.append(bySlot);
    }
}

QList<PlannerItem> PlannerWeekModel::items(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() >= m_cells.size()) return {};
    // value() gives an empty list for a row outside the slots, where at() would assert.
    return m_cells.at(index.column()).value(index.row());
}

QString PlannerWeekModel::dayName(const QDate& day)
{
    static const char* const names[] = {"Paz.", "P.tesi", "Salı", "Çrşb", "Perş", "Cuma", "C.tesi"};
    // Qt counts Monday as 1 and Sunday as 7, so 7 % 7 = 0 picks "Paz." and Monday picks "P.tesi".
    return QString::fromUtf8(names[day.dayOfWeek() % 7]);
}

int PlannerWeekModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : m_display.slotCount();
}

int PlannerWeekModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kDays;
}

QVariant PlannerWeekModel::data(const QModelIndex& index, int role) const
{
    const QList<PlannerItem> cell = items(index);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: {
            if (cell.isEmpty()) return {};
            QStringList lines;
            for (const PlannerItem& it : cell) {
                QString subject = it.subject;
                // An item at 09:30 reads "09:30 " and then its subject; the trailing space in the
                // format separates them.
                if (m_withTimes) subject = it.when.toString(QStringLiteral("HH:mm ")) + subject;
                lines << (it.notes.isEmpty() ? subject : subject + QLatin1Char('\n') + it.notes);
            }
            return lines.join(QLatin1Char('\n'));
        }
        case Qt::BackgroundRole:
            // A cell with items keeps its own colour, even outside the working time.
            if (!cell.isEmpty()) return QColor(0xe6, 0xef, 0xfa);
            // Outside the working time the slot is shaded, as in a paper diary.
            return m_display.isActive(index.row()) ? QColor(Qt::white) : QColor(0xee, 0xee, 0xee);
        default:
            return {};
    }
}

QVariant PlannerWeekModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical) return m_display.slotTime(section).toString(QStringLiteral("HH:mm"));
    const QDate day = m_firstDay.addDays(section);
    return dayName(day) + QLatin1Char('\n') + day.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace nor::shell
