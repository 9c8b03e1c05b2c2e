#pragma once

#include "datagridfilter.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QVariant>

#include <functional>

class QLabel;
class QMenu;
class QTableWidget;
class QWidget;

namespace nor {

class DataGridGroupPanel;

/// @brief The table tools of an entry grid that a window fills itself (a
/// QTableWidget whose row i is the window's record i): once switched on,
/// the heading's menu filters a column ("Filtre", the data grid's column
/// filter) and groups by it, and the group band above the grid shows the
/// grouping (a heading dragged onto it groups, a box dragged off it ends
/// that level).
///
/// The window's rows keep their place in the table, so row i stays record i
/// for every edit: a filtered-out row is hidden, groups are shown by
/// heading rows added after the records and by the order the rows are
/// shown in. Rows after the records (the entry row of a new record) stay
/// last and are neither filtered nor grouped. The window calls beforeFill()
/// and apply() around each fill of the table.
class EditGridTools : public QObject {
    Q_OBJECT
public:
    /// A record's value in a column, typed (numbers stay numbers) for the filter and the groups.
    using Value = std::function<QVariant(int record, int column)>;
    /// How many of the table's first rows are records.
    using RecordCount = std::function<int()>;

    EditGridTools(QTableWidget* table, RecordCount records, Value value);

    /// Shows the group band and the filter bar around the table and offers
    /// the heading's menu; the grid's layout must be a box layout.
    void switchOn();
    [[nodiscard]] bool isOn() const { return m_on; }

    /// Groups by these columns (logical indexes), outermost first; empty ends the grouping.
    void setGroupColumns(const QList<int>& columns);
    [[nodiscard]] const QList<int>& groupColumns() const { return m_groups; }
    /// Sets a column's filter condition (its field is the column's number).
    void setFilter(int column, GridFilter::Op op, const QVariant& value = {});
    /// Ends a column's filter; -1 ends them all.
    void clearFilter(int column = -1);
    [[nodiscard]] const GridFilter& filter() const { return m_filter; }

    /// Takes the heading rows out and gives the rows their own order back;
    /// before the window fills the table again.
    void beforeFill();
    /// Hides the records the filter leaves out and shows the groups; after each fill of the table.
    void apply();
    /// A row of the table is a group heading added here.
    [[nodiscard]] bool isGroupRow(int row) const;

    /// The heading menu of a column as it is offered (the tests read it).
    void fillHeaderMenu(QMenu& menu, int column);

    /// The grids' "Özel filtre" dialog for a column: the operator and the
    /// typed text; false when cancelled.
    static bool askCustomCondition(QWidget* parent, const QString& caption, GridFilter::Op& op, QString& value);

    DataGridGroupPanel* groupBand = nullptr;
    QLabel* filterBar = nullptr;

signals:
    /// The rows shown changed (a filter or a grouping, or a fill of the table).
    void applied();

private:
    void showHeaderMenu(const QPoint& pos);
    [[nodiscard]] QString caption(int column) const;
    [[nodiscard]] QVariantList distinctValues(int column) const;
    bool askCustomFilter(int column);
    void changed();

    QTableWidget* m_table;
    RecordCount m_records;
    Value m_value;
    bool m_on = false;
    QList<int> m_groups;
    GridFilter m_filter;
    int m_base = 0;   ///< rows of the window's own
    int m_added = 0;  ///< heading rows added after them
};

}  // namespace nor
