#include "plannerweekmodel.h"

#include <QColor>

#include <algorithm>

namespace nor::shell {

PlannerWeekModel::PlannerWeekModel(QObject* parent) : QAbstractTableModel(parent), m_firstDay(QDate::currentDate())
{
    arrange();
}

void PlannerWeekModel::setItems(const QList<PlannerItem>& items, const QDate& firstDay, bool withTimes)
{
    beginResetModel();
    m_items = items;
    m_firstDay = firstDay;
    m_withTimes = withTimes;
    arrange();
    endResetModel();
}

void PlannerWeekModel::moveWeeks(int weeks)
{
    beginResetModel();
    m_firstDay = m_firstDay.addDays(7 * weeks);
    arrange();
    endResetModel();
}

void PlannerWeekModel::arrange()
{
    m_days = MenuPlanner::byDay(m_items, m_firstDay, kDays);
}

const PlannerItem* PlannerWeekModel::item(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() >= m_days.size()) return nullptr;
    const QList<PlannerItem>& day = m_days.at(index.column());
    return index.row() < day.size() ? &day.at(index.row()) : nullptr;
}

QString PlannerWeekModel::dayName(const QDate& day)
{
    static const char* const names[] = {"Paz.", "P.tesi", "Salı", "Çrşb", "Perş", "Cuma", "C.tesi"};
    return QString::fromUtf8(names[day.dayOfWeek() % 7]);
}

int PlannerWeekModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    qsizetype most = 0;
    for (const QList<PlannerItem>& day : m_days) most = std::max(most, day.size());
    return static_cast<int>(most);
}

int PlannerWeekModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kDays;
}

QVariant PlannerWeekModel::data(const QModelIndex& index, int role) const
{
    const PlannerItem* it = item(index);
    if (!it) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: {
            QString subject = it->subject;
            if (m_withTimes) subject = it->when.toString(QStringLiteral("HH:mm ")) + subject;
            return it->notes.isEmpty() ? subject : subject + QLatin1Char('\n') + it->notes;
        }
        case Qt::BackgroundRole:
            return QColor(0xe6, 0xef, 0xfa);
        default:
            return {};
    }
}

QVariant PlannerWeekModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QDate day = m_firstDay.addDays(section);
    return dayName(day) + QLatin1Char('\n') + day.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace nor::shell
