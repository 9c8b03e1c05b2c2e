#pragma once

#include "menuplanner.h"

#include <QAbstractTableModel>
#include <QDate>

namespace nor::shell {

/// The planner's days side by side: one column a day from the first day, one
/// row a time slot of the display; a cell holds the day's items of that slot
/// one under another, read-only. The row header gives the slot's time.
class PlannerWeekModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kDays = 7;

    explicit PlannerWeekModel(QObject* parent = nullptr);

    /// Shows the items from `firstDay` on; `withTimes` puts each item's time before its subject.
    void setItems(const QList<PlannerItem>& items, const QDate& firstDay, bool withTimes,
                  const PlannerDisplay& display = {});
    /// Moves the first day by whole weeks (negative: back), the items kept.
    void moveWeeks(int weeks);
    [[nodiscard]] const QDate& firstDay() const { return m_firstDay; }
    [[nodiscard]] const PlannerDisplay& display() const { return m_display; }
    /// The items of a cell, in their order.
    [[nodiscard]] QList<PlannerItem> items(const QModelIndex& index) const;
    /// The short day name ("Paz.", "P.tesi", …) of a date.
    [[nodiscard]] static QString dayName(const QDate& day);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

private:
    void arrange();

    QList<PlannerItem> m_items;
    QList<QList<QList<PlannerItem>>> m_cells;  // [day][slot]
    PlannerDisplay m_display;
    QDate m_firstDay;
    bool m_withTimes = false;
};

}  // namespace nor::shell
