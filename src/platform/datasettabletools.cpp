/*
 * Puts a grouping, sorting and filtering model between a dataset's model and the table view
 * showing it, and sets a group band and a filter bar around the view. switchOn makes the swap
 * once; before that, apply returns at once. Afterwards a heading click, a menu choice or a drop on
 * the band ends in a setter that changes m_groupFields, m_sortField or m_filter and calls apply,
 * which brings model, band, bar and sort arrow into line. Field names are kept in upper case, so
 * they can be compared directly.
 */
#include "datasettabletools.h"

#include "datagrid.h"
#include "datagridfilterbar.h"
#include "datagridgroupmodel.h"
#include "datagridgrouppanel.h"
#include "datagridview.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "editgridtools.h"
#include "gridheadermenu.h"
#include "gridtexts.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace nor {

DatasetTableTools::DatasetTableTools(QTableView* view, DatasetModel* rows) : QObject(view), m_view(view), m_rows(rows)
{}

void DatasetTableTools::switchOn()
{
    // Stands before the m_on test, so a later call still reads the rest of a list that was opened
    // again. A DbError leaves from here before the view is touched.
    if (Dataset* ds = m_rows->dataset(); ds && ds->isOpen() && !ds->isAllFetched()) ds->fetchAll();
    if (m_on) return;
    m_on = true;
    Dataset* ds = m_rows->dataset();
    // Taken before the model under the view changes, because setModel leaves the view without a
    // current index. The row is selected again further down.
    const int current = ds && ds->isOpen() ? ds->currentRow() : -1;

    m_groups = new DataGridGroupModel(m_rows, this);
    // Reads m_filter at the time of the call, which is why apply need not pass it to configure.
    // With no active condition a row passes; with one, a missing dataset lets no row through.
    m_groups->setRowFilter([this](int row) {
        const Dataset* rows = m_rows->dataset();
        return !m_filter.isActive() || (rows && m_filter.accepts(*rows, row));
    });
    m_groups->configure({}, {}, Qt::AscendingOrder);
    // The view keeps its selection model, and with it whoever follows the
    // current row; only the model under it changes. A new model resets the
    // headings: their order, widths and hidden columns are kept.
    QItemSelectionModel* kept = m_view->selectionModel();
    QHeaderView* header = m_view->horizontalHeader();
    const QByteArray headings = header->saveState();
    m_view->setModel(m_groups);
    header->restoreState(headings);
    QItemSelectionModel* made = m_view->selectionModel();
    // The kept selection must work on the new model before the view gets it: a Qt view refuses a
    // selection model that belongs to another model.
    kept->setModel(m_groups);
    m_view->setSelectionModel(kept);
    // setModel made this one for the view, and the view does not delete it when it is replaced. It
    // goes only after the view has let go of it.
    if (made != kept) delete made;
    // A model reset drops the view's current index, so the dataset's row is selected again after
    // it.
    connect(m_groups, &QAbstractItemModel::modelReset, this, &DatasetTableTools::followCurrentRow);
    // A list read again holds every row again: the grid's order, groups and filter are over all of them.
    if (ds)
        connect(ds, &Dataset::reset, this, [this] {
            Dataset* rows = m_rows->dataset();
            if (!rows || !rows->isOpen() || rows->isAllFetched()) return;
            try {
                rows->fetchAll();
            } catch (const DbError&) {
                // The rows read so far stay listed.
            }
        });
    if (auto* painted = qobject_cast<DataGridView*>(m_view))
        connect(painted, &DataGridView::groupExpandRequested, m_groups,
                [this](int row, bool expand) { m_groups->setExpanded(row, expand); });
    if (current >= 0) m_view->selectRow(DataGridGroupModel::viewRowIn(m_groups, current));

    // No order until a heading is clicked.
    m_view->setSortingEnabled(false);
    // setSortingEnabled(false) has just hidden the arrow too, so it is shown again after that
    // call. Section -1 then leaves it on no heading.
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // Without clickable sections the header sends no sectionClicked.
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, &DatasetTableTools::headingClicked);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, &DatasetTableTools::showHeaderMenu);
    // The band is reached through a lambda because groupBand is still null here; placeAroundView
    // makes it below.
    header->viewport()->installEventFilter(new HeadingDragToBand(
        header, [this](int logical) { return fieldOf(logical); },
        [this] { return groupBand && groupBand->isVisible(); }));
    placeAroundView();
}

void DatasetTableTools::placeAroundView()
{
    QWidget* parent = m_view->parentWidget();
    auto* splitter = qobject_cast<QSplitter*>(parent);
    // A splitter takes a new widget only from outside; a layout adopts it.
    auto* holder = new QWidget(splitter ? nullptr : parent);
    holder->setObjectName(QStringLiteral("pnl_tablo"));
    if (splitter) {
        // Place and sizes are read while the view is still in the splitter. replaceWidget then
        // leaves the view without a parent until the box below adopts it.
        const int at = splitter->indexOf(m_view);
        const QList<int> sizes = splitter->sizes();
        splitter->replaceWidget(at, holder);
        splitter->setSizes(sizes);
    } else if (parent && parent->layout()) {
        // replaceWidget hands back the layout item that held the view, and the caller owns it.
        // Deleting the item does not delete the view.
        delete parent->layout()->replaceWidget(m_view, holder);
    }
    auto* box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    groupBand = new DataGridGroupPanel(holder);
    groupBand->setObjectName(QStringLiteral("pnl_gruplama"));
    groupBand->setHint(gridtexts::cxGridToTr(QStringLiteral("Drag a column header here to group by that column")));
    connect(groupBand, &DataGridGroupPanel::fieldDropped, this, [this](const QString& field, int position) {
        setGroupFields(DataGridGroupPanel::droppedAt(m_groupFields, field.toUpper(), position));
    });
    connect(groupBand, &DataGridGroupPanel::fieldRemoved, this, [this](const QString& field) {
        QStringList groups = m_groupFields;
        groups.removeAll(field.toUpper());
        setGroupFields(groups);
    });

    // The filter bar: what the column filter holds, and its end.
    filterBar = new DataGridFilterBar(holder);
    connect(filterBar, &DataGridFilterBar::clearRequested, this, [this] { clearColumnFilter(); });

    box->addWidget(groupBand);
    // The stretch of 1 gives the spare height to the view.
    box->addWidget(m_view, 1);
    box->addWidget(filterBar);
    // Added to a window already shown: nothing shows them on its own.
    groupBand->show();
    m_view->show();
    holder->show();
}

// Asks the dataset's own model, not the grouping one: a logical index is a column there and stays
// the same when headings are moved.
QString DatasetTableTools::fieldOf(int logical) const
{
    return m_rows->headerData(logical, Qt::Horizontal, DatasetModel::FieldNameRole).toString().toUpper();
}

// With a closed dataset or an unknown field the name itself serves as the caption.
QString DatasetTableTools::captionOf(const QString& field) const
{
    const Dataset* ds = m_rows->dataset();
    const int column = ds && ds->isOpen() ? ds->fieldIndex(field) : -1;
    return column >= 0 ? m_rows->headerData(column, Qt::Horizontal).toString() : field;
}

// The setters change their members first and end here, so groups and order reach the model in one
// configure call.
void DatasetTableTools::apply()
{
    if (!m_groups) return;
    m_groups->configure(m_groupFields, m_sortField, m_sortOrder);
    if (groupBand) {
        QStringList captions;
        for (const QString& f : std::as_const(m_groupFields)) captions << captionOf(f);
        groupBand->setGroups(m_groupFields, captions);
    }
    if (filterBar) filterBar->showFilter(m_filter.text(), m_filter.isActive());
    QHeaderView* header = m_view->horizontalHeader();
    const Dataset* ds = m_rows->dataset();
    // A section of -1 takes the arrow off the headings when there is no sort field.
    const int sorted = !m_sortField.isEmpty() && ds && ds->isOpen() ? ds->fieldIndex(m_sortField) : -1;
    header->setSortIndicator(sorted, m_sortOrder);
}

void DatasetTableTools::followCurrentRow()
{
    const Dataset* ds = m_rows->dataset();
    if (!ds || !ds->isOpen() || ds->currentRow() < 0) return;
    const int row = DataGridGroupModel::viewRowIn(m_groups, ds->currentRow());
    // A negative row means the dataset's row has no place in the view; the selection is then left
    // alone.
    if (row >= 0 && m_view->currentIndex().row() != row) m_view->selectRow(row);
}

// Keeps the given order and the first of equal names: "il", "", "IL", "kasa" become IL and KASA.
// Callers can therefore append a field without looking first.
void DatasetTableTools::setGroupFields(const QStringList& fields)
{
    QStringList upper;
    for (const QString& f : fields)
        if (!f.isEmpty() && !upper.contains(f.toUpper())) upper << f.toUpper();
    m_groupFields = upper;
    apply();
}

void DatasetTableTools::sortBy(const QString& field, Qt::SortOrder order)
{
    m_sortField = field.toUpper();
    m_sortOrder = order;
    apply();
}

void DatasetTableTools::headingClicked(int logical)
{
    const QString field = fieldOf(logical);
    if (field.isEmpty()) return;
    // Another field, or the same one now descending, sorts ascending. Three clicks on one heading
    // give ascending, descending, ascending.
    const bool ascending = m_sortField != field || m_sortOrder == Qt::DescendingOrder;
    sortBy(field, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void DatasetTableTools::setColumnFilter(const GridFilter::Condition& condition)
{
    GridFilter::Condition c = condition;
    c.field = c.field.toUpper();
    if (c.caption.isEmpty()) c.caption = captionOf(c.field);
    m_filter.set(c);
    apply();
}

void DatasetTableTools::clearColumnFilter(const QString& field)
{
    if (field.isEmpty())
        m_filter.clearAll();
    else
        m_filter.clear(field.toUpper());
    apply();
}

// Empties the members directly instead of calling the two setters, so apply runs once. The sort
// members are not touched.
void DatasetTableTools::endGroupsAndFilters()
{
    m_groupFields.clear();
    m_filter.clearAll();
    apply();
    if (groupBand) groupBand->hide();
}

void DatasetTableTools::setGroupBandVisible(bool visible)
{
    if (groupBand) groupBand->setVisible(visible);
}

void DatasetTableTools::fillHeaderMenu(QMenu& menu, int logical)
{
    const QString field = fieldOf(logical);
    Dataset* ds = m_rows->dataset();
    if (field.isEmpty() || !ds || !ds->isOpen()) return;
    const int column = ds->fieldIndex(field);
    // The values come from the dataset's rows, not the view's, so a value whose rows are filtered
    // out can still be offered. The callbacks below hold field by value, as they run after this
    // method has returned.
    const QVariantList values = gridmenu::distinctValues(
        ds->rowCount(), [ds, column](int row) { return ds->value(row, column); }, 200);
    gridmenu::addFilterMenu(menu, values, ds->displayFormat(column),
                            {[this, field] { clearColumnFilter(field); },
                             [this, field] {
                                 GridFilter::Op op = GridFilter::Op::Equals;
                                 QString typed;
                                 if (EditGridTools::askCustomCondition(m_view, captionOf(field), op, typed))
                                     setColumnFilter({field, {}, op, typed});
                             },
                             [this, field](GridFilter::Op op) {
                                 setColumnFilter({field, {}, op, {}});
                             },
                             [this, field](const QVariant& v) {
                                 setColumnFilter({field, {}, GridFilter::Op::Value, v});
                             }});
    gridmenu::addGroupItems(
        menu, m_groupFields.contains(field), !m_groupFields.isEmpty(),
        [this, field] {
            // Appended, so the field becomes the innermost level.
            setGroupFields(m_groupFields + QStringList{field});
            if (groupBand) groupBand->show();
        },
        [this] { setGroupFields({}); });
}

void DatasetTableTools::showHeaderMenu(const QPoint& pos)
{
    QHeaderView* header = m_view->horizontalHeader();
    const int logical = header->logicalIndexAt(pos);
    // logicalIndexAt gives -1 where there is no heading under the pointer.
    if (!m_on || logical < 0) return;
    QMenu menu(m_view);
    fillHeaderMenu(menu, logical);
    menu.exec(header->viewport()->mapToGlobal(pos));
}

void openTableTools(DataGrid& grid)
{
    // Fetched before the settings change, so a DbError leaves the grid's tools as they were.
    if (Dataset* rows = grid.dataset(); rows && rows->isOpen() && !rows->isAllFetched()) rows->fetchAll();
    grid.setClientSortEnabled(true);
    grid.setGroupPanelVisible(true);
    grid.setColumnFilterEnabled(true);
}

}  // namespace nor
