#pragma once

#include "datagridfilter.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QStringList>

class QLabel;
class QMenu;
class QTableView;
class QWidget;

namespace nor {

class DataGrid;
class DataGridGroupModel;
class DataGridFilterBar;
class DataGridGroupPanel;
class DatasetModel;

/// @brief The table tools of a list over a dataset (a QTableView showing a
/// DatasetModel, as the record windows' lists are): once switched on, the
/// list holds every row its statement selects and the grid's own tools work
/// on them: a heading's click sorts (the next click the other way round),
/// the heading's menu filters a column ("Filtre") and groups by it, and the
/// group band above the list shows the grouping (a heading pulled onto it
/// groups, a box pulled off it ends that level). Filtered rows are left out
/// of the list, grouped rows come under a heading row per value.
///
/// The view then shows a DataGridGroupModel over the dataset's model: its
/// rows are no longer the dataset's, and DataGridGroupModel::datasetRowIn and
/// viewRowIn map them. The order, the groups and the filter hold when the
/// dataset is read again. The view should be a DataGridView, which paints the
/// heading rows across the list and opens and closes them.
class DatasetTableTools : public QObject {
    Q_OBJECT
public:
    DatasetTableTools(QTableView* view, DatasetModel* rows);

    /// Reads every row (a DbError goes to the caller) and, the first time,
    /// puts the tools around the view: the group band above it, the filter
    /// bar under it, in the place the view had in its layout or splitter.
    void switchOn();
    [[nodiscard]] bool isOn() const { return m_on; }

    /// Groups by these fields, outermost first; empty ends the grouping.
    void setGroupFields(const QStringList& fields);
    [[nodiscard]] const QStringList& groupFields() const { return m_groupFields; }
    /// Orders the rows by a field (within their groups); an empty field gives the dataset's order back.
    void sortBy(const QString& field, Qt::SortOrder order = Qt::AscendingOrder);
    [[nodiscard]] const QString& sortField() const { return m_sortField; }
    /// Sets a column's condition, replacing the one it had.
    void setColumnFilter(const GridFilter::Condition& condition);
    /// Ends a column's condition; an empty field ends them all.
    void clearColumnFilter(const QString& field = {});
    [[nodiscard]] const GridFilter& columnFilter() const { return m_filter; }
    /// The list becomes an entry grid: groups and filters end and the band
    /// goes; the order stays.
    void endGroupsAndFilters();
    /// Shows or hides the group band (while the tools are on).
    void setGroupBandVisible(bool visible);

    /// The heading menu of a column as it is offered (the tests read it).
    void fillHeaderMenu(QMenu& menu, int logical);

    DataGridGroupPanel* groupBand = nullptr;
    DataGridFilterBar* filterBar = nullptr;

private:
    void placeAroundView();
    void apply();
    void followCurrentRow();
    void showHeaderMenu(const QPoint& pos);
    void headingClicked(int logical);
    [[nodiscard]] QString fieldOf(int logical) const;
    [[nodiscard]] QString captionOf(const QString& field) const;

    QTableView* m_view;
    DatasetModel* m_rows;
    DataGridGroupModel* m_groups = nullptr;
    bool m_on = false;
    QStringList m_groupFields;
    QString m_sortField;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    GridFilter m_filter;
};

/// The same tools of a data grid ("Tablo Özelliklerini Ac", "Tabloda
/// Filtrelemeyi Aktif Et"): every row fetched (a DbError goes to the
/// caller), a heading's click sorts, the group panel is shown, the
/// heading's menu filters a column and groups by it.
void openTableTools(DataGrid& grid);

}  // namespace nor
