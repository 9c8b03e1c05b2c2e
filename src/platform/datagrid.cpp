/*
 * Shows a dataset's rows in a table view and adds grouping, client-side sorting, column filters,
 * footer totals, marks, incremental search, colours, saved layouts and export. The view sits on
 * the plain dataset model, or on a group model once grouping, sorting or filtering is in force;
 * updateMode makes that choice, and changes to those settings end there. The current row runs both
 * ways between view and dataset, with m_syncing stopping one side from echoing the other. Footer
 * values are worked out on demand: a change marks them dirty, and m_footerAsked records whether
 * the totals callback has already been asked.
 */
#include "datagrid.h"

#include "datagridcolumns.h"
#include "datagridfilterbar.h"
#include "datagridfooter.h"
#include "datagridgroupmodel.h"
#include "datagridgrouppanel.h"
#include "datagridorder.h"
#include "datagridview.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "displayformat.h"
#include "editgridtools.h"
#include "gridheadermenu.h"
#include "gridtexts.h"
#include "measuredheader.h"
#include "messages.h"
#include "windowrules.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDrag>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nor {
namespace {

// Keeps at most one summary per field: an item for a field already listed takes that entry's
// place, and another goes to the end. With A:sum and B:count in the list, adding A:max gives
// A:max, B:count. The list comes in by value, so the caller's own list changes only when the
// result is assigned back. Field names are compared as they stand, so callers pass them in upper
// case.
QList<SummaryItem> withItem(QList<SummaryItem> items, const SummaryItem& item)
{
    for (SummaryItem& i : items) {
        if (i.field == item.field) {
            i = item;
            return items;
        }
    }
    items << item;
    return items;
}

}  // namespace

// Builds the child widgets and wires them together. The order matters: the view comes before the
// column keeper and the footer, which are handed the view or its header, and the measured header
// is installed before horizontalHeader() is read, since the table replaces its former header then.
DataGrid::DataGrid(QWidget* parent) : QWidget(parent)
{
    m_groupPanel = new DataGridGroupPanel(this);
    m_groupPanel->setHint(gridtexts::cxGridToTr(QStringLiteral("Drag a column header here to group by that column")));
    m_groupPanel->hide();

    m_view = new DataGridView(this);
    m_view->setHorizontalHeader(MeasuredHeader::forTable(Qt::Horizontal, m_view));
    m_view->setItemDelegate(
        new DataGridDelegate([this](const QModelIndex& index) { return coloursFor(index); }, m_view));
    m_view->setEmptyText(gridtexts::cxGridToTr(QStringLiteral("<No data to display>")));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);
    m_view->setWordWrap(false);
    // The table's own sorting stays off, because a header click is handled by onHeaderClicked,
    // which either orders the rows through the group model or leaves the order to the window.
    m_view->setSortingEnabled(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->keyHandler = [this](QKeyEvent* event) { return handleKey(event); };

    QHeaderView* header = m_view->horizontalHeader();
    m_columns = std::make_unique<DataGridColumns>(header, [this](int logical) { return defaultWidth(logical); });
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events of a header arrive at its viewport, not at the header itself, so the filter
    // that detects a drag to the group panel has to sit there.
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionClicked, this, &DataGrid::onHeaderClicked);
    // Moves and resizes by the user are recorded at once, so that a later change of model can put
    // the same arrangement back.
    connect(header, &QHeaderView::sectionMoved, this, [this] { m_columns->capture(); });
    connect(header, &QHeaderView::sectionResized, this, [this] { m_columns->capture(); });
    connect(header, &QHeaderView::customContextMenuRequested, this, &DataGrid::showColumnMenu);
    // The sort indicator, shown once the columns stand, widens every heading.
    fitColumnsToHeadings(m_view);
    // A text cut while the grid has room beside its last column gets that room.
    fitColumnsToTexts(m_view);

    connect(m_view, &DataGridView::groupExpandRequested, this, [this](int row, bool expand) {
        if (m_groupModel && m_view->model() == m_groupModel) m_groupModel->setExpanded(row, expand);
    });
    // A press on the mark column turns the mark over. Rows that stand for no dataset row, which
    // datasetRowAt reports as negative, are passed by. Field names are held in upper case, which
    // is why a plain comparison is enough.
    connect(m_view, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        if (m_markField.isEmpty() || fieldOfLogical(index.column()) != m_markField) return;
        const int row = datasetRowAt(index.row());
        if (row >= 0) toggleMark(row);
    });
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = datasetRowAt(index.row());
        if (row >= 0) emit rowDoubleClicked(row);
    });

    m_footer = new DataGridFooter(
        m_view, [this](int logical, bool* number) { return footerCell(logical, number); }, this);
    m_footer->hide();

    connect(m_groupPanel, &DataGridGroupPanel::fieldDropped, this, [this](const QString& field, int position) {
        setGroupFields(DataGridGroupPanel::droppedAt(m_groupFields, field, position));
    });
    connect(m_groupPanel, &DataGridGroupPanel::fieldRemoved, this, [this](const QString& field) {
        QStringList groups = m_groupFields;
        groups.removeAll(field);
        setGroupFields(groups);
    });

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_groupPanel);
    box->addWidget(m_view, 1);
    box->addWidget(m_footer);

    // The filter bar: what the column filter holds, and its end.
    m_filterBar = new DataGridFilterBar(this);
    connect(m_filterBar, &DataGridFilterBar::clearRequested, this, [this] { clearColumnFilter(); });
    box->addWidget(m_filterBar);
    setFocusProxy(m_view);
}

DataGrid::~DataGrid()
{
    // The view and the models go with the widget; nothing of theirs may call back into a half-destroyed grid.
    for (const auto& c : std::as_const(m_datasetConnections)) disconnect(c);
    for (const auto& c : std::as_const(m_modelConnections)) disconnect(c);
    // The key handler captures this grid, and the view is a child that is destroyed only after
    // this destructor body has run, so the handler is taken away here.
    m_view->keyHandler = nullptr;
    m_view->horizontalHeader()->viewport()->removeEventFilter(this);
    m_view->setModel(nullptr);
}

QTableView* DataGrid::view() const
{
    return m_view;
}

// ---- data ----

void DataGrid::setDataset(Dataset* dataset)
{
    // The present arrangement is recorded while the old header sections still exist; once the
    // model is gone there is nothing left to read it from.
    m_columns->capture();
    for (const auto& c : std::as_const(m_datasetConnections)) disconnect(c);
    m_datasetConnections.clear();
    DatasetModel* oldModel = m_model;
    DataGridGroupModel* oldGroups = m_groupModel;
    // The view lets go of its model before either model is deleted, and the group model goes
    // before the dataset model it was built on. Changing this order would leave the view or the
    // group model pointing at a deleted object.
    setViewModel(nullptr);
    m_groupModel = nullptr;
    delete oldGroups;
    delete oldModel;
    m_dataset = dataset;
    m_model = dataset ? new DatasetModel(dataset, this) : nullptr;
    if (m_model) {
        // Captions and the mark column are remembered by the grid itself, so a new dataset's model
        // receives them again without the window having to repeat its calls.
        for (auto it = m_captions.cbegin(); it != m_captions.cend(); ++it) m_model->setCaption(it.key(), it.value());
        if (!m_markField.isEmpty())
            m_model->setMarkColumn(m_markField, m_markCaption, [this](int row) { return m_marks.contains(row); });
    }
    // Totals of the former dataset mean nothing for the new one: the values are computed afresh
    // and the totals callback may be asked again.
    m_footerDirty = true;
    m_footerAsked = false;
    connectDataset();
    updateMode();
}

// Ties the grid to the dataset's signals, keeping each connection so that setDataset can cut
// exactly these. Appended rows take a different handler from inserted, removed or changed ones,
// because fetching more rows leaves the totals given by the callback valid while an edit does not.
void DataGrid::connectDataset()
{
    if (!m_dataset) return;
    // Connected after the model's own handlers, so the model has caught up when these run.
    m_datasetConnections << connect(m_dataset, &Dataset::reset, this, &DataGrid::onDatasetReset);
    m_datasetConnections << connect(m_dataset, &Dataset::rowsAppended, this, &DataGrid::onDatasetRowsChanged);
    m_datasetConnections << connect(m_dataset, &Dataset::rowInserted, this, &DataGrid::onDatasetRowsEdited);
    m_datasetConnections << connect(m_dataset, &Dataset::rowRemoved, this, &DataGrid::onDatasetRowsEdited);
    m_datasetConnections << connect(m_dataset, &Dataset::rowChanged, this, &DataGrid::onDatasetRowsEdited);
    m_datasetConnections << connect(m_dataset, &Dataset::currentRowChanged, this,
                                    &DataGrid::onDatasetCurrentRowChanged);
}

void DataGrid::setCaption(const QString& field, const QString& caption)
{
    setCaptions({{field, caption}});
}

// Stores captions under upper-case field names, so they outlast the model and find their field
// however the caller spelled it. The group panel is refreshed too, since its entries show the same
// headings.
void DataGrid::setCaptions(const QList<std::pair<QString, QString>>& captions)
{
    for (const auto& [field, caption] : captions) m_captions.insert(field.toUpper(), caption);
    if (m_model) m_model->setCaptions(captions);
    m_view->horizontalHeader()->viewport()->update();
    updateGroupPanel();
}

// Puts another model, or none, under the view and moves the connections over to it. Each model
// gets its own selection model, so the selection signals must be connected again after every
// switch.
void DataGrid::setViewModel(QAbstractItemModel* model)
{
    m_columns->capture();
    for (const auto& c : std::as_const(m_modelConnections)) disconnect(c);
    m_modelConnections.clear();
    QItemSelectionModel* oldSelection = m_view->selectionModel();
    m_view->setModel(model);
    // QAbstractItemView::setModel creates a new selection model but does not delete the one it
    // replaces, so that is done here. The comparison guards the case where the view kept the same
    // one.
    if (oldSelection && oldSelection != m_view->selectionModel()) delete oldSelection;
    m_selectionOrder.clear();
    m_columns->forget();
    if (model) {
        m_modelConnections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                                      [this] { m_columns->forget(); });
        m_modelConnections << connect(model, &QAbstractItemModel::modelReset, this, &DataGrid::onModelReset);
        // A row range becomes a first row and a signed count. Rows 5 to 7 inserted give 5 and +3;
        // the same rows removed give 5 and -3.
        m_modelConnections << connect(
            model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { onRowsShifted(first, last - first + 1); });
        m_modelConnections << connect(
            model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { onRowsShifted(first, -(last - first + 1)); });
        QItemSelectionModel* selection = m_view->selectionModel();
        m_modelConnections << connect(selection, &QItemSelectionModel::currentChanged, this,
                                      &DataGrid::onCurrentChanged);
        m_modelConnections << connect(selection, &QItemSelectionModel::selectionChanged, this,
                                      &DataGrid::onSelectionChanged);
    }
    // Columns are arranged before the current row is set: with no current cell, moveViewTo starts
    // on the first shown column, and that is known only once hidden and moved columns are in
    // place.
    applyColumns();
    if (m_dataset) moveViewTo(m_dataset->currentRow());
}

// True whenever the group model is the one on view. That includes a list that is merely sorted or
// filtered with no group fields, because the same model serves all three; read it as "view rows
// are not dataset rows".
bool DataGrid::isGrouped() const
{
    return m_groupModel && m_view->model() == m_groupModel;
}

// Chooses the model that suits the present settings: none without a dataset, the group model when
// there are group fields, a sort field or an active filter, and the plain dataset model otherwise.
// Missing rows are fetched first, so that grouping and sorting work on the complete set.
void DataGrid::updateMode()
{
    fetchAllIfNeeded();
    if (!m_model) {
        setViewModel(nullptr);
    } else if (!m_groupFields.isEmpty() || !m_sortField.isEmpty() || m_filter.isActive()) {
        if (!m_groupModel) {
            m_groupModel = new DataGridGroupModel(m_model, this);
            // The row filter reads m_filter each time it is called, so a changed condition needs
            // no new callback, only another configure(). With no active condition it lets every
            // row through.
            m_groupModel->setRowFilter(
                [this](int row) { return !m_filter.isActive() || (m_dataset && m_filter.accepts(*m_dataset, row)); });
            m_groupModel->setGroupSummaries(m_groupItems);
            m_groupModel->setSummaryRules(m_summaryRules);
            m_groupModel->setMoneyColumns(m_money);
            m_groupModel->configure(m_groupFields, m_sortField, m_sortOrder);
            // The group model goes under the view only after its filter, summaries and order are
            // set, so the view attaches to rows that are already arranged.
            setViewModel(m_groupModel);
        } else {
            m_groupModel->configure(m_groupFields, m_sortField, m_sortOrder);
        }
    } else if (m_view->model() != m_model) {
        // The view is moved to the plain model first and the group model deleted afterwards, so
        // the view never holds a deleted model. Clearing the pointer makes the next grouping, sort
        // or filter build a new one.
        setViewModel(m_model);
        delete m_groupModel;
        m_groupModel = nullptr;
    }
    updateGroupPanel();
    updateFooter();
}

// Tells whether a partly fetched dataset would give wrong results. Grouping, sorting and filtering
// need the complete set; a footer needs it only when the totals callback cannot supply the values.
// Asking this may therefore run that callback, through footerFromTotals.
bool DataGrid::needsAllRows() const
{
    return (!m_footerItems.isEmpty() && !footerFromTotals()) || !m_groupFields.isEmpty() || !m_sortField.isEmpty() ||
           m_filter.isActive();
}

void DataGrid::fetchAllIfNeeded()
{
    if (needsAllRows() && m_dataset && m_dataset->isOpen() && !m_dataset->isAllFetched()) m_dataset->fetchAll();
}

// Reopened data invalidates both the computed values and the given totals. Rows are fetched before
// the footer is refreshed, and the view is brought back to its first shown column.
void DataGrid::onDatasetReset()
{
    m_footerDirty = true;
    m_footerAsked = false;
    fetchAllIfNeeded();
    updateFooter();
    startAtFirstColumn();
}

// Serves appended rows directly and edits through onDatasetRowsEdited. The values are only marked
// dirty here; the next paint or footerValue call computes them. Since m_footerAsked is left alone,
// totals given for the whole set are not asked for again with each fetched batch.
void DataGrid::onDatasetRowsChanged()
{
    m_footerDirty = true;
    m_footer->update();
}

void DataGrid::onDatasetRowsEdited()
{
    // The rows the totals were taken over have changed.
    m_footerAsked = false;
    onDatasetRowsChanged();
}

// A model reset drops the view's current cell and selection, so the columns, the current row and
// the group captions are put back, and the remembered selection order starts empty.
void DataGrid::onModelReset()
{
    applyColumns();
    m_selectionOrder.clear();
    if (m_dataset) moveViewTo(m_dataset->currentRow());
    updateGroupPanel();
    m_footer->update();
}

// ---- current row and selection ----

void DataGrid::setMultiSelect(bool on)
{
    m_view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Translates a view row into a dataset row. In the plain list the numbers are the same and only
// the range is checked; under the group model that model decides. Callers must take a negative
// result as "no dataset row here".
int DataGrid::datasetRowAt(int viewRow) const
{
    if (isGrouped()) return m_groupModel->datasetRow(viewRow);
    if (!m_model || viewRow < 0 || viewRow >= m_model->rowCount()) return -1;
    return viewRow;
}

// The reverse of datasetRowAt. A result of -1 means the row has no place in the view now, for
// instance because the plain model does not hold that row yet.
int DataGrid::viewRowOf(int datasetRow)
{
    if (datasetRow < 0) return -1;
    if (isGrouped()) return m_groupModel->rowOfDatasetRow(datasetRow);
    if (!m_model || datasetRow >= m_model->rowCount()) return -1;
    return datasetRow;
}

int DataGrid::currentDatasetRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? datasetRowAt(current.row()) : -1;
}

// Makes the view follow the dataset. The current column is kept, so moving through records does
// not throw the user sideways. Nothing happens when the view already stands on the row, which also
// leaves a selection of several rows untouched.
void DataGrid::moveViewTo(int datasetRow)
{
    QAbstractItemModel* model = m_view->model();
    if (!model || datasetRow < 0) return;
    const int row = viewRowOf(datasetRow);
    if (row < 0) return;
    const QModelIndex current = m_view->currentIndex();
    const int column = current.isValid() ? current.column() : firstShownColumn();
    if (column < 0) return;
    const QModelIndex target = model->index(row, column);
    if (current.isValid() && current.row() == row) return;
    // While this flag is set, onCurrentChanged does not pass the move on, so the dataset is not
    // asked to go where it already is.
    m_syncing = true;
    m_view->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
    m_view->scrollTo(target);
}

// Takes the user's move in the view to the dataset. A move that does not come from the search ends
// the search, so the next typed letter begins a new text.
void DataGrid::onCurrentChanged(const QModelIndex& current)
{
    if (!m_searching) m_searchText.clear();
    if (m_syncing || !current.isValid()) return;
    moveDatasetTo(datasetRowAt(current.row()));
}

// Moves the dataset, which may first have to post an edited row. An AbortOperation is a silent
// refusal: the message stays empty and nothing is shown. Other exceptions are reported to the
// message service if there is one and to the log if not.
void DataGrid::moveDatasetTo(int row)
{
    if (!m_dataset || row < 0 || row == m_dataset->currentRow()) return;
    // Moving away from a row in edit posts it; a refused post keeps the dataset where it was.
    QString error;
    bool refused = false;
    // The dataset announces its new row during the call; the flag keeps onDatasetCurrentRowChanged
    // from moving the view in answer to a move that began there.
    m_syncing = true;
    try {
        m_dataset->setCurrentRow(row);
    } catch (const AbortOperation&) {
        refused = true;
    } catch (const DbError& e) {
        refused = true;
        error = e.message();
    } catch (const std::exception& e) {
        refused = true;
        error = QString::fromLocal8Bit(e.what());
    }
    m_syncing = false;
    if (!refused) return;
    if (!error.isEmpty()) {
        if (m_messages)
            m_messages->error(error);
        else
            qWarning("%s", qPrintable(error));
    }
    // After a refusal the view stands on a row the dataset did not accept. It is put back from the
    // event loop, because this code may be running inside the view's own currentChanged signal,
    // where another move would nest. The grid is the timer's context, so nothing runs if it is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (m_dataset) moveViewTo(m_dataset->currentRow());
    });
}

void DataGrid::onDatasetCurrentRowChanged(int row)
{
    if (!m_syncing) moveViewTo(row);
}

// Keeps the order in which rows were picked, which Qt's selection does not record. Deselected rows
// are taken out before new ones are entered. Both lists hold ranges of view rows, so each row is
// translated, and rows without a dataset row are passed by.
void DataGrid::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    for (const QItemSelectionRange& range : deselected)
        for (int r = range.top(); r <= range.bottom(); ++r) {
            const int row = datasetRowAt(r);
            if (row >= 0) m_selectionOrder.deselected(row);
        }
    for (const QItemSelectionRange& range : selected)
        for (int r = range.top(); r <= range.bottom(); ++r) {
            const int row = datasetRowAt(r);
            if (row >= 0) m_selectionOrder.selected(row);
        }
    emit selectionChanged();
}

void DataGrid::onRowsShifted(int first, int count)
{
    // Rows inserted or removed in a plain list move the rows after them; a
    // grouped list is rebuilt and loses its selection anyway.
    if (!isGrouped()) m_selectionOrder.shift(first, count);
}

// Gathers the selected dataset rows in the order they were picked. The set takes care of a row
// that lies in more than one selection range; its own order is arbitrary, so m_selectionOrder
// supplies the final one.
QList<int> DataGrid::selectedDatasetRows() const
{
    QItemSelectionModel* selection = m_view->selectionModel();
    if (!selection) return {};
    QSet<int> rows;
    for (const QItemSelectionRange& range : selection->selection())
        for (int r = range.top(); r <= range.bottom(); ++r) {
            const int row = datasetRowAt(r);
            if (row >= 0) rows.insert(row);
        }
    return m_selectionOrder.ordered(QList<int>(rows.cbegin(), rows.cend()));
}

// ---- marks ----

void DataGrid::setMarkColumn(const QString& field, const QString& caption)
{
    m_columns->capture();
    m_markField = field.toUpper();
    m_markCaption = caption;
    if (m_model) m_model->setMarkColumn(m_markField, m_markCaption, [this](int row) { return m_marks.contains(row); });
}

// QSet::remove returns false when the row was not there, and that is the case in which it is
// inserted; one lookup thus serves both directions. The model is told, so that it can show the new
// state.
void DataGrid::toggleMark(int datasetRow)
{
    if (datasetRow < 0) return;
    if (!m_marks.remove(datasetRow)) m_marks.insert(datasetRow);
    if (m_model) m_model->markChanged(datasetRow);
}

QList<int> DataGrid::markedRows() const
{
    QList<int> rows(m_marks.cbegin(), m_marks.cend());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Announces the whole mark column as changed in one signal instead of one per row. The row count
// is tested first because an empty model has no valid indexes for the range.
void DataGrid::clearMarks()
{
    m_marks.clear();
    if (m_model && m_model->rowCount() > 0 && m_model->markColumn() >= 0)
        emit m_model->dataChanged(m_model->index(0, m_model->markColumn()),
                                  m_model->index(m_model->rowCount() - 1, m_model->markColumn()));
}

// Reads one field from the selected rows, in the order they were picked. An unknown field gives an
// empty list, the same answer as an empty selection.
QVariantList DataGrid::selectedKeys(const QString& field) const
{
    QVariantList keys;
    if (!m_dataset) return keys;
    const int column = m_dataset->fieldIndex(field);
    if (column < 0) return keys;
    const QList<int> rows = selectedDatasetRows();
    keys.reserve(rows.size());
    for (int row : rows) keys << m_dataset->value(row, column);
    return keys;
}

// ---- incremental search ----

void DataGrid::setIncrementalSearch(bool on, const QString& field)
{
    m_searchOn = on;
    m_searchField = field.toUpper();
    m_searchText.clear();
}

// The search runs in the configured field or, if none is set, in the column of the current cell.
// It returns -1 when the dataset is closed or that column belongs to no dataset field, and the
// search then does nothing.
int DataGrid::searchColumn() const
{
    if (!m_dataset || !m_dataset->isOpen()) return -1;
    const QString field = m_searchField.isEmpty() ? fieldOfLogical(m_view->currentIndex().column()) : m_searchField;
    return field.isEmpty() ? -1 : m_dataset->fieldIndex(field);
}

// Finds the nearest row, the starting row included, whose displayed text begins with the folded
// text; it returns a dataset row or -1. Under the group model it walks the rows in their shown
// order: with order 4, 0, 2 and a start at row 0, going forward tests 0 and then 2, going back
// tests 0 and then 4. There is no wrapping round at the ends.
int DataGrid::findMatch(const QString& folded, int fromDatasetRow, bool forward)
{
    const int column = searchColumn();
    if (column < 0) return -1;
    auto matches = [&](int row) { return gridorder::startsWithFolded(m_dataset->displayText(row, column), folded); };
    if (isGrouped()) {
        const std::vector<int>& order = m_groupModel->orderedDatasetRows();
        const int n = static_cast<int>(order.size());
        int pos = fromDatasetRow < 0 ? (forward ? 0 : n - 1) : m_groupModel->positionOf(fromDatasetRow);
        for (; pos >= 0 && pos < n; pos += forward ? 1 : -1)
            if (matches(order[static_cast<size_t>(pos)])) return order[static_cast<size_t>(pos)];
        return -1;
    }
    if (!forward) {
        for (int row = std::min(fromDatasetRow, m_dataset->rowCount() - 1); row >= 0; --row)
            if (matches(row)) return row;
        return -1;
    }
    // Further rows are fetched only while no fetched row matches.
    for (int row = std::max(fromDatasetRow, 0);; ++row) {
        while (row >= m_dataset->rowCount() && !m_dataset->isAllFetched()) m_dataset->fetchMore();
        // Reached without a row only when everything has been fetched, so this is the true end of
        // the data and also what ends the loop.
        if (row >= m_dataset->rowCount()) return -1;
        if (matches(row)) return row;
    }
}

// Looks for a row beginning with the text and goes there. The text is stored only after a match,
// so a failed attempt leaves the earlier search as it was.
bool DataGrid::incrementalSearch(const QString& text)
{
    if (text.isEmpty() || searchColumn() < 0) return false;
    const int row = findMatch(gridorder::foldTurkish(text), 0, true);
    if (row < 0) return false;
    m_searchText = text;
    // The flag keeps onCurrentChanged from clearing the text that was just stored. Because
    // moveViewTo does not pass its move on to the dataset, the dataset is moved separately
    // afterwards.
    m_searching = true;
    moveViewTo(row);
    m_searching = false;
    moveDatasetTo(row);
    return true;
}

// Steps one row away from the current one before searching, since findMatch tests its starting row
// and would otherwise find the same row again. With rows 3 and 8 matching and row 3 current,
// forward starts at 4 and finds 8. Running off either end returns false and moves nothing.
bool DataGrid::searchNext(bool forward)
{
    if (m_searchText.isEmpty()) return false;
    const int current = currentDatasetRow();
    int from = current < 0 ? -1 : current;
    if (from >= 0) {
        if (isGrouped()) {
            const std::vector<int>& order = m_groupModel->orderedDatasetRows();
            const int pos = m_groupModel->positionOf(from) + (forward ? 1 : -1);
            if (pos < 0 || pos >= static_cast<int>(order.size())) return false;
            from = order[static_cast<size_t>(pos)];
        } else {
            from += forward ? 1 : -1;
            if (from < 0) return false;
        }
    }
    const int row = findMatch(gridorder::foldTurkish(m_searchText), from, forward);
    if (row < 0) return false;
    m_searching = true;
    moveViewTo(row);
    m_searching = false;
    moveDatasetTo(row);
    return true;
}

// Handles the keys of the incremental search and returns true for a key it has used up; false
// leaves the key to the view. With the search switched off, every key is left to the view.
bool DataGrid::handleKey(QKeyEvent* event)
{
    if (!m_searchOn) return false;
    // Shift and the keypad flag are ignored, so capital letters and keypad digits count as plain
    // typing. Any other modifier rules out typing, and Ctrl with Up or Down steps between matches.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::ControlModifier && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
        !m_searchText.isEmpty()) {
        searchNext(event->key() == Qt::Key_Down);
        return true;
    }
    if (mods != Qt::NoModifier) return false;
    if (event->key() == Qt::Key_Backspace) {
        if (m_searchText.isEmpty()) return false;
        // Backspace searches again with one letter less, so "abc" becomes "ab" and the current row
        // may go back to an earlier match. Removing the last letter ends the search without
        // moving.
        const QString shorter = m_searchText.left(m_searchText.size() - 1);
        if (shorter.isEmpty())
            m_searchText.clear();
        else
            incrementalSearch(shorter);
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        if (m_searchText.isEmpty()) return false;
        m_searchText.clear();
        return true;
    }
    const QString text = event->text();
    // Keys without printable text, such as the arrows, end the search and go on to the view, which
    // still needs them for moving about.
    if (text.isEmpty() || !text.at(0).isPrint()) {
        m_searchText.clear();
        return false;
    }
    // A key that no row continues is swallowed; the text and the row stay.
    incrementalSearch(m_searchText + text);
    return true;
}

// ---- summaries ----

void DataGrid::addFooterSummary(const QString& field, SummaryKind kind, const QString& format)
{
    // A second summary for the same field replaces the first. The totals callback is given the
    // complete list of items, so a changed list means it has to be asked again.
    m_footerItems = withItem(m_footerItems, {field.toUpper(), kind, format});
    m_footerDirty = true;
    m_footerAsked = false;
    fetchAllIfNeeded();
    updateFooter();
}

void DataGrid::clearFooterSummaries()
{
    m_footerItems.clear();
    m_footerDirty = true;
    updateFooter();
}

void DataGrid::addGroupSummary(const QString& field, SummaryKind kind, const QString& format)
{
    m_groupItems = withItem(m_groupItems, {field.toUpper(), kind, format});
    if (m_groupModel) m_groupModel->setGroupSummaries(m_groupItems);
}

// An empty rule removes the one set before. Rules read the rows themselves, so setting one on a
// footer field rules out the given totals; the remaining rows are fetched here for that reason.
void DataGrid::setSummaryRule(const QString& field, SummaryRule rule)
{
    if (rule)
        m_summaryRules.insert(field.toUpper(), std::move(rule));
    else
        m_summaryRules.remove(field.toUpper());
    if (m_groupModel) m_groupModel->setSummaryRules(m_summaryRules);
    m_footerDirty = true;
    m_footerAsked = false;
    fetchAllIfNeeded();
    updateFooter();
}

void DataGrid::setMoneyColumns(const MoneyColumns& money)
{
    m_money = money;
    if (m_groupModel) m_groupModel->setMoneyColumns(m_money);
    m_footerDirty = true;
    updateFooter();
}

void DataGrid::clearGroupSummaries()
{
    m_groupItems.clear();
    if (m_groupModel) m_groupModel->setGroupSummaries(m_groupItems);
}

// Installs the callback that can supply footer totals without the rows being summed here. It may
// be called at once, since updateMode has to know whether all rows must be fetched.
void DataGrid::setFooterTotals(FooterTotals totals)
{
    m_footerTotals = std::move(totals);
    m_footerDirty = true;
    m_footerAsked = false;
    updateMode();
}

// Tells whether the callback's totals can stand in for summing the rows. They cannot while a
// filter is active, because they do not follow it, nor when any footer field has its own rule. The
// answer is kept in m_givenFooter.
bool DataGrid::footerFromTotals() const
{
    if (!m_footerTotals || m_footerItems.isEmpty() || m_filter.isActive() || !m_dataset || !m_dataset->isOpen())
        return false;
    for (const SummaryItem& item : m_footerItems)
        if (m_summaryRules.contains(item.field)) return false;
    if (!m_footerAsked) {
        // Set before the call, so that an empty or failed answer also counts as asked. The
        // callback is then not run again at every paint, only after something resets the flag.
        m_footerAsked = true;
        try {
            m_givenFooter = m_footerTotals(m_footerItems);
        } catch (const DbError&) {
            // The rows themselves are still there to be summed.
            m_givenFooter.reset();
        }
    }
    return m_givenFooter.has_value();
}

// Brings m_footerValues up to date if they are dirty; otherwise it returns at once, which makes
// calls from painting cheap. The values come from the totals callback where possible and otherwise
// from one pass over the rows that feeds every item together.
void DataGrid::computeFooter() const
{
    if (!m_footerDirty) return;
    m_footerDirty = false;
    m_footerValues.clear();
    if (!m_dataset || !m_dataset->isOpen() || m_footerItems.isEmpty()) return;
    if (footerFromTotals()) {
        for (const SummaryItem& item : m_footerItems)
            if (m_dataset->hasField(item.field)) m_footerValues.insert(item.field, m_givenFooter->value(item.field));
        return;
    }
    std::vector<int> columns;
    // The column numbers, the accumulators and m_footerItems run in parallel, one entry per item.
    // A field the dataset lacks keeps its place with column -1 and is skipped later, so the
    // indexes stay in step.
    for (const SummaryItem& item : m_footerItems) columns.push_back(m_dataset->fieldIndex(item.field));
    std::vector<MoneyAccumulator> acc;
    for (const SummaryItem& item : m_footerItems) acc.emplace_back(m_money.isAmount(item.field));
    const int currency = m_money.currency.isEmpty() ? -1 : m_dataset->fieldIndex(m_money.currency);
    const int state = m_money.state.isEmpty() ? -1 : m_dataset->fieldIndex(m_money.state);
    QList<int> summed;  // the rows a rule reads
    // Feeds one row to all accumulators. Currency and cancelled state belong to the row, so they
    // are read once and handed on with each value. Without a currency column the row counts as TL;
    // without a state column it counts as not cancelled.
    const auto add = [&](int row) {
        summed << row;
        const QString rowCurrency =
            currency < 0 ? QStringLiteral("TL") : MoneyColumns::currencyOf(m_dataset->value(row, currency));
        const bool cancelled = state >= 0 && m_money.isCancelled(m_dataset->value(row, state));
        for (size_t i = 0; i < acc.size(); ++i)
            if (columns[i] >= 0) acc[i].add(m_dataset->value(row, columns[i]), rowCurrency, cancelled);
    };
    if (m_filter.isActive() && m_groupModel) {
        // The sums of the rows the filter shows.
        for (int row : m_groupModel->orderedDatasetRows()) add(row);
    } else {
        const int rows = m_dataset->rowCount();
        for (int row = 0; row < rows; ++row) add(row);
    }
    for (size_t i = 0; i < acc.size(); ++i) {
        const SummaryItem& item = m_footerItems[static_cast<qsizetype>(i)];
        if (columns[i] < 0) continue;
        const auto rule = m_summaryRules.constFind(item.field);
        // A field's own rule takes the place of the accumulated result and receives the list of
        // rows that were summed, so under a filter it sees just the rows shown.
        m_footerValues.insert(item.field,
                              rule != m_summaryRules.cend() ? (*rule)(*m_dataset, summed) : acc[i].result(item.kind));
    }
}

QVariant DataGrid::footerValue(const QString& field) const
{
    computeFooter();
    return m_footerValues.value(field.toUpper());
}

QString DataGrid::footerText(const QString& field) const
{
    const QString name = field.toUpper();
    for (const SummaryItem& item : m_footerItems) {
        if (item.field != name) continue;
        const int column = m_dataset ? m_dataset->fieldIndex(name) : -1;
        if (column < 0) return {};
        return formatSummary(footerValue(name), item, m_dataset->displayFormat(column));
    }
    return {};
}

// Supplies the footer widget with the text of one column. The number flag is written only when the
// section has a field, so the caller has to give it a starting value.
QString DataGrid::footerCell(int logical, bool* number) const
{
    const QString field = fieldOfLogical(logical);
    if (field.isEmpty()) return {};
    const QVariant value = footerValue(field);
    *number = gridorder::isNumber(value) || CurrencyAmounts::holds(value);
    return footerText(field);
}

void DataGrid::updateFooter()
{
    m_footer->setVisible(!m_footerItems.isEmpty());
    m_footer->update();
}

// ---- grouping ----

void DataGrid::setGroupFields(const QStringList& fields)
{
    // Names are turned to upper case, and empty or repeated ones dropped: "a", "A", "" becomes
    // just "A". The comparison after this means that setting the same groups again neither
    // rebuilds the rows nor sends the signal.
    QStringList upper;
    for (const QString& f : fields)
        if (!f.isEmpty() && !upper.contains(f.toUpper())) upper << f.toUpper();
    if (upper == m_groupFields) return;
    m_groupFields = upper;
    updateMode();
    emit groupFieldsChanged(m_groupFields);
}

void DataGrid::setGroupPanelVisible(bool visible)
{
    m_groupPanel->setVisible(visible);
}

bool DataGrid::isGroupPanelVisible() const
{
    // Asks isHidden() instead of isVisible(), because a child of a window that is not yet on
    // screen is not visible even when it has been switched on.
    return !m_groupPanel->isHidden();
}

void DataGrid::setGroupPanelText(const QString& text)
{
    m_groupPanel->setHint(text);
}

// Shows each group under its column heading, or under the bare field name while the dataset is
// closed or lacks the field.
void DataGrid::updateGroupPanel()
{
    QStringList captions;
    for (const QString& f : m_groupFields) {
        const int column = m_dataset && m_dataset->isOpen() ? m_dataset->fieldIndex(f) : -1;
        captions << (column >= 0 && m_model ? m_model->headerData(column, Qt::Horizontal).toString() : f);
    }
    m_groupPanel->setGroups(m_groupFields, captions);
}

void DataGrid::expandAll()
{
    if (isGrouped()) m_groupModel->setAllExpanded(true);
}

void DataGrid::collapseAll()
{
    if (isGrouped()) m_groupModel->setAllExpanded(false);
}

bool DataGrid::isGroupRow(int viewRow) const
{
    return isGrouped() && m_groupModel->rowKind(viewRow) == DataGridGroupModel::RowKind::Group;
}

bool DataGrid::isGroupFooterRow(int viewRow) const
{
    return isGrouped() && m_groupModel->rowKind(viewRow) == DataGridGroupModel::RowKind::GroupFooter;
}

QString DataGrid::groupText(int viewRow) const
{
    return isGrouped() ? m_groupModel->groupText(viewRow) : QString();
}

QVariant DataGrid::groupSummaryValue(int viewRow, const QString& field) const
{
    if (!isGrouped() || !m_dataset) return {};
    return m_groupModel->groupSummary(viewRow, m_dataset->fieldIndex(field));
}

// ---- sorting ----

void DataGrid::setClientSortEnabled(bool on)
{
    // Switching client sorting off also removes a sort in force, so the rows return to the
    // dataset's order. In the other cases only the header's mark has to be drawn again.
    m_clientSort = on;
    if (!on && !m_sortField.isEmpty())
        clearSort();
    else
        applySortIndicator();
}

void DataGrid::sortBy(const QString& field, Qt::SortOrder order)
{
    m_sortField = field.toUpper();
    m_sortOrder = order;
    updateMode();
    applySortIndicator();
}

void DataGrid::clearSort()
{
    if (m_sortField.isEmpty()) return;
    m_sortField.clear();
    updateMode();
    applySortIndicator();
}

// Sets the mark for an order the window itself provides; no row is moved. While a client sort is
// in force, its own field and direction are shown instead.
void DataGrid::setSortIndicator(const QString& field, Qt::SortOrder order)
{
    m_indicatorField = field.toUpper();
    m_indicatorOrder = order;
    applySortIndicator();
}

void DataGrid::onHeaderClicked(int logical)
{
    const QString field = fieldOfLogical(logical);
    // The mark column has no value to order by.
    if (field.isEmpty() || field == m_markField) return;
    emit headerFieldClicked(field);
    if (!m_clientSort) {
        // The header turned its mark over on the click; the window's own order decides it.
        applySortIndicator();
        return;
    }
    // The first click on a column sorts upward, the next one downward, the third upward again; a
    // click on another column starts upward there. Clicks alone never lead back to the unsorted
    // state.
    const bool ascending = m_sortField != field || m_sortOrder == Qt::DescendingOrder;
    sortBy(field, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// ---- colours ----

void DataGrid::addColourRule(const QString& field, ColourRule rule)
{
    m_rules.push_back({field.toUpper(), std::move(rule)});
    m_view->viewport()->update();
}

void DataGrid::clearColourRules()
{
    m_rules.clear();
    m_view->viewport()->update();
}

// Combines the rules of a field. For background and foreground separately, the first rule that
// gives a valid colour wins: if rule 1 sets only red text and rule 2 blue text on yellow, the cell
// is red on yellow. The loop ends once both are settled.
CellColours DataGrid::cellColours(int datasetRow, const QString& field) const
{
    CellColours out;
    if (!m_dataset || datasetRow < 0 || datasetRow >= m_dataset->rowCount()) return out;
    const QString name = field.toUpper();
    const int column = m_dataset->fieldIndex(name);
    if (column < 0) return out;
    bool read = false;
    QVariant value;
    for (const Rule& r : m_rules) {
        if (r.field != name || !r.rule) continue;
        // The value is read only when a rule for this field is found, and then once for all its
        // rules, since this runs for every painted cell.
        if (!read) {
            value = m_dataset->value(datasetRow, column);
            read = true;
        }
        const CellColours c = r.rule(value, datasetRow);
        if (!out.background.isValid()) out.background = c.background;
        if (!out.foreground.isValid()) out.foreground = c.foreground;
        if (out.background.isValid() && out.foreground.isValid()) break;
    }
    return out;
}

CellColours DataGrid::coloursFor(const QModelIndex& index) const
{
    if (m_rules.empty()) return {};
    const int row = datasetRowAt(index.row());
    if (row < 0) return {};
    return cellColours(row, fieldOfLogical(index.column()));
}

// ---- texts ----

void DataGrid::setEmptyText(const QString& text)
{
    m_view->setEmptyText(text);
}

QString DataGrid::emptyText() const
{
    return m_view->emptyText();
}

// ---- columns ----

QString DataGrid::fieldOfLogical(int logical) const
{
    return m_columns->fieldAt(logical);
}

// Estimates an opening width from the field type, in widths of the digit 0 plus 12 pixels, and
// never goes below the width of the heading. Sections beyond the dataset's fields keep the general
// 12 characters.
int DataGrid::defaultWidth(int logical) const
{
    const QFont& font = m_view->font();
    int chars = 12;
    if (m_dataset && m_dataset->isOpen() && logical < m_dataset->fieldCount()) {
        const FieldInfo& f = m_dataset->fieldInfo(logical);
        switch (f.type) {
            case FieldType::Text:
                // Very short and very long text fields are held to a sensible width. With a digit
                // 7 pixels wide, size 50 counts as 30 characters and gives 222 pixels, while size
                // 2 counts as 4 and gives 40.
                chars = std::clamp(f.size, 4, 30);
                break;
            case FieldType::Integer:
                chars = 8;
                break;
            case FieldType::Float:
                chars = 12;
                break;
            case FieldType::Date:
            case FieldType::DateTime:
                chars = 10;
                break;
            default:
                break;
        }
    }
    const int byType = QFontMetrics(font).horizontalAdvance(QLatin1Char('0')) * chars + 12;
    // A column opens at least as wide as its heading as the header draws it,
    // with the header's margins and sort indicator ("Değiştirme Tarihi" was
    // cut by a few pixels when only its text was measured).
    const auto* header = qobject_cast<const MeasuredHeader*>(m_view->horizontalHeader());
    return std::max(byType,
                    header ? header->headingWidth(logical) : m_view->horizontalHeader()->sectionSizeHint(logical));
}

void DataGrid::applyColumns()
{
    m_columns->apply();
    applySortIndicator();
    m_footer->update();
}

void DataGrid::applySortIndicator()
{
    QHeaderView* header = m_view->horizontalHeader();
    const bool sorted = m_clientSort && !m_sortField.isEmpty();
    // A client sort in force takes precedence over the mark set by the window. If the chosen field
    // has no section, the result is negative and the mark is hidden.
    const int at = m_columns->logicalOf(sorted ? m_sortField : m_indicatorField);
    header->setSortIndicatorShown(at >= 0);
    if (at >= 0) header->setSortIndicator(at, sorted ? m_sortOrder : m_indicatorOrder);
}

void DataGrid::setVisibleColumns(const QStringList& fields)
{
    m_columns->showOnly(fields);
    m_footer->update();
    startAtFirstColumn();
}

// Walks the sections from left to right as shown and returns the logical number of the first one
// not hidden, which after a move need not be the lowest number. It returns -1 when no column is
// shown.
int DataGrid::firstShownColumn() const
{
    const QHeaderView* header = m_view->horizontalHeader();
    for (int v = 0; v < header->count(); ++v)
        if (!header->isSectionHidden(header->logicalIndex(v))) return header->logicalIndex(v);
    return -1;
}

void DataGrid::startAtFirstColumn()
{
    // The current cell is put on a column when the rows open, before the
    // window arranges its columns: it may then stand on the table's first
    // column, which the arrangement hides or moves to the far right (the
    // key), and the view would scroll after it on the next move.
    const int first = firstShownColumn();
    const QModelIndex current = m_view->currentIndex();
    if (first >= 0 && current.isValid() && current.column() != first) {
        m_syncing = true;
        // NoUpdate moves only the current cell and leaves the selected rows as they are. The row
        // stays the same, and m_syncing keeps the change from reaching the dataset.
        m_view->selectionModel()->setCurrentIndex(m_view->model()->index(current.row(), first),
                                                  QItemSelectionModel::NoUpdate);
        m_syncing = false;
    }
    m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->minimum());
}

void DataGrid::setColumnVisible(const QString& field, bool visible)
{
    m_columns->setVisible(field, visible);
    m_footer->update();
}

bool DataGrid::isColumnVisible(const QString& field) const
{
    return m_columns->isVisible(field);
}

void DataGrid::setColumnWidth(const QString& field, int width)
{
    m_columns->setWidth(field, width);
}

int DataGrid::columnWidth(const QString& field) const
{
    return m_columns->width(field);
}

void DataGrid::moveColumn(const QString& field, int position)
{
    m_columns->move(field, position);
}

QStringList DataGrid::columnOrder() const
{
    return m_columns->order();
}

void DataGrid::showColumnMenu(const QPoint& pos)
{
    QHeaderView* header = m_view->horizontalHeader();
    QMenu menu(this);
    const int at = header->logicalIndexAt(pos);
    // Filter and group entries make sense only on a column with data: a click beside the last
    // section or on the mark column gets just the list of columns.
    const bool bound = at >= 0 && fieldOfLogical(at) != m_markField;
    if (m_filterEnabled && bound) addFilterItems(menu, fieldOfLogical(at));
    if (isGroupPanelVisible() && bound) {
        const QString field = fieldOfLogical(at);
        gridmenu::addGroupItems(
            menu, m_groupFields.contains(field), !m_groupFields.isEmpty(),
            [this, field] { setGroupFields(m_groupFields + QStringList{field}); }, [this] { setGroupFields({}); });
    }
    menu.addSection(gridtexts::cxGridToTr(QStringLiteral("Columns")));
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        const QString field = fieldOfLogical(logical);
        QAction* action = menu.addAction(m_view->model()->headerData(logical, Qt::Horizontal).toString());
        action->setCheckable(true);
        action->setChecked(!header->isSectionHidden(logical));
        // Connected after setChecked, so giving the entry its first state does not count as the
        // user switching the column. The field name is captured by value because the action runs
        // after this loop pass has ended.
        connect(action, &QAction::toggled, this, [this, field](bool on) { setColumnVisible(field, on); });
    }
    menu.exec(header->viewport()->mapToGlobal(pos));
}

// ---- column filter ----

void DataGrid::setColumnFilterEnabled(bool on)
{
    m_filterEnabled = on;
    // With the filter menu gone the user could no longer change a condition from there, so an
    // active filter is removed along with it.
    if (!on && m_filter.isActive()) clearColumnFilter();
}

void DataGrid::setColumnFilter(const GridFilter::Condition& condition)
{
    GridFilter::Condition c = condition;
    c.field = c.field.toUpper();
    // A condition without a caption borrows the column's present heading, so that the filter bar
    // can show the name the user sees in the header.
    if (c.caption.isEmpty() && m_model) {
        const int column = m_dataset ? m_dataset->fieldIndex(c.field) : -1;
        if (column >= 0) c.caption = m_model->headerData(column, Qt::Horizontal).toString();
    }
    m_filter.set(c);
    filterChanged();
}

// An empty field name clears the conditions of every column, as the filter bar's button asks for;
// otherwise just that field's condition goes.
void DataGrid::clearColumnFilter(const QString& field)
{
    if (field.isEmpty())
        m_filter.clearAll();
    else
        m_filter.clear(field);
    filterChanged();
}

void DataGrid::filterChanged()
{
    // The values have to be computed anew, but m_footerAsked is left alone: given totals are not
    // used while a filter is active and still hold for the full set once it is cleared.
    m_footerDirty = true;
    updateMode();  // the rows are ordered (and grouped) again through the filter
    m_filterBar->showFilter(filterText(), m_filter.isActive());
    m_footer->update();
}

QString DataGrid::filterText() const
{
    return m_filter.isActive() ? m_filter.text() : gridtexts::cxGridToTr(QStringLiteral("<Filter is Empty>"));
}

// Collects the distinct values offered in the filter menu. It reads the dataset and not the view,
// so values hidden by the present filter can still be chosen, and it fetches all rows first, so
// that none is missing from the list.
QVariantList DataGrid::filterValues(const QString& field, int limit) const
{
    if (!m_dataset || !m_dataset->isOpen()) return {};
    const int column = m_dataset->fieldIndex(field.toUpper());
    if (column < 0) return {};
    if (!m_dataset->isAllFetched()) m_dataset->fetchAll();
    return gridmenu::distinctValues(
        m_dataset->rowCount(), [this, column](int row) { return m_dataset->value(row, column); }, limit);
}

void DataGrid::addFilterItems(QMenu& menu, const QString& field)
{
    menu.addSection(gridtexts::cxGridToTr(QStringLiteral("Filter")));
    const int column = m_dataset ? m_dataset->fieldIndex(field) : -1;
    const QString format = column >= 0 ? m_dataset->displayFormat(column) : QString();
    gridmenu::addFilterMenu(menu, filterValues(field), format,
                            {[this, field] { clearColumnFilter(field); }, [this, field] { editCustomFilter(field); },
                             [this, field](GridFilter::Op op) {
                                 setColumnFilter({field, {}, op, {}});
                             },
                             [this, field](const QVariant& v) {
                                 setColumnFilter({field, {}, GridFilter::Op::Value, v});
                             }});
}

// Lets the user enter a condition and returns false, with the filter unchanged, if the field is
// unknown or the dialog is not accepted. The caption is left empty because setColumnFilter fills
// it in.
bool DataGrid::editCustomFilter(const QString& field)
{
    const int column = m_dataset ? m_dataset->fieldIndex(field.toUpper()) : -1;
    if (column < 0 || !m_model) return false;
    GridFilter::Op op = GridFilter::Op::Equals;
    QString value;
    if (!EditGridTools::askCustomCondition(this, m_model->headerData(column, Qt::Horizontal).toString(), op, value))
        return false;
    setColumnFilter({field, {}, op, value});
    return true;
}

// ---- header drag onto the group panel ----

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Watches the header for a column being dragged up to the group panel. Press and release are
    // only noted and passed on, so ordinary clicking, moving and resizing still work; just the
    // move that starts such a drag is kept from the header.
    QHeaderView* header = m_view->horizontalHeader();
    if (watched != header->viewport()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                m_headerPressPos = e->position().toPoint();
                m_headerPressed = header->logicalIndexAt(m_headerPressPos);
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (m_headerPressed < 0 || !(e->buttons() & Qt::LeftButton) || m_groupPanel->isHidden()) break;
            // Dragged up out of the header: the column goes to the group panel
            // instead of moving among the columns.
            if (e->position().y() > -QApplication::startDragDistance()) break;
            const int logical = m_headerPressed;
            // Cleared before the two made-up events are sent, because they come through this same
            // filter; with no pressed section noted, they go straight on to the header.
            m_headerPressed = -1;
            // End the header's own press where it began and off any section, so
            // it neither moves nor clicks the column.
            QMouseEvent back(QEvent::MouseMove, QPointF(m_headerPressPos), e->globalPosition(), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &back);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), e->globalPosition(), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &release);
            startHeaderDrag(logical);
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_headerPressed = -1;
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// Carries the field name to the group panel under the panel's own MIME type. The drag object takes
// ownership of the MIME data. The call to exec lasts until the button is let go, and a drop on the
// panel comes back through its fieldDropped signal.
void DataGrid::startHeaderDrag(int logical)
{
    const QString field = fieldOfLogical(logical);
    if (field.isEmpty()) return;
    auto* mime = new QMimeData;
    mime->setData(DataGridGroupPanel::mimeType(), field.toUtf8());
    auto* drag = new QDrag(m_view->horizontalHeader());
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

// ---- layout ----

GridLayout DataGrid::gridLayout() const
{
    // Collects what a saved layout holds: columns, groups, summaries and the client sort. An
    // active filter, marks and the window's own sort mark are not part of it.
    GridLayout l;
    l.columns = m_columns->arrangement();
    l.groupFields = m_groupFields;
    l.footerSummaries = m_footerItems;
    l.groupSummaries = m_groupItems;
    l.sortField = m_sortField;
    l.sortOrder = m_sortOrder;
    return l;
}

// Applies a saved layout, leaving out fields the open dataset does not have. With no open dataset
// there is nothing to check against, so every name is accepted as it stands.
void DataGrid::applyLayout(const GridLayout& layout)
{
    const bool known = m_dataset && m_dataset->isOpen();
    auto exists = [&](const QString& field) { return !known || m_dataset->hasField(field); };
    // Put onto the present header first: switching to grouped rows records what it shows.
    m_columns->restore(layout.columns, exists);

    // Drops items of unknown fields and passes the rest through withItem, so a layout that lists a
    // field twice ends with the later entry.
    auto existing = [&](const QList<SummaryItem>& items) {
        QList<SummaryItem> out;
        for (const SummaryItem& i : items)
            if (exists(i.field)) out = withItem(out, i);
        return out;
    };
    m_footerItems = existing(layout.footerSummaries);
    m_groupItems = existing(layout.groupSummaries);
    m_footerDirty = true;
    m_footerAsked = false;
    if (m_groupModel) m_groupModel->setGroupSummaries(m_groupItems);
    QStringList groups;
    for (const QString& f : layout.groupFields)
        if (exists(f)) groups << f;
    // Assigned directly and not through setGroupFields, so that groups, summaries and sort take
    // effect in the single updateMode below. The signal at the end is therefore sent even if the
    // groups are the same as before.
    m_groupFields = groups;
    // A saved client sort comes back only where the window lets the user sort.
    if (m_clientSort) {
        m_sortField = exists(layout.sortField) ? layout.sortField : QString();
        m_sortOrder = layout.sortOrder;
    }
    updateMode();
    // updateMode may keep the model already on view, in which case it arranges no columns, so the
    // restored arrangement is applied here in any case.
    applyColumns();
    startAtFirstColumn();
    emit groupFieldsChanged(m_groupFields);
}

bool DataGrid::saveLayout(const QString& path) const
{
    return gridLayout().save(path);
}

// Returns false and leaves the grid as it was when no layout can be loaded from the path.
bool DataGrid::restoreLayout(const QString& path)
{
    const std::optional<GridLayout> l = GridLayout::load(path);
    if (!l) return false;
    applyLayout(*l);
    return true;
}

// ---- export ----

GridExport DataGrid::exportRows()
{
    // Builds a copy of what the grid shows: visible columns from left to right, rows in their
    // shown order, with group rows and footer. A closed dataset gives an empty result; otherwise
    // all rows are fetched first, so the export does not stop at what has been scrolled to.
    GridExport out;
    if (!m_dataset || !m_dataset->isOpen()) return out;
    if (!m_dataset->isAllFetched()) m_dataset->fetchAll();
    const QHeaderView* header = m_view->horizontalHeader();
    std::vector<int> columns;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        // Hidden columns are left out, and so are sections beyond the dataset's fields, which have
        // no value to read there.
        if (header->isSectionHidden(logical) || logical >= m_dataset->fieldCount()) continue;
        columns.push_back(logical);
        out.fields << m_dataset->fieldInfo(logical).name;
        out.captions << m_view->model()->headerData(logical, Qt::Horizontal).toString();
        out.formats << m_dataset->displayFormat(logical);
    }
    auto dataRow = [&](int row) {
        GridExport::Row r;
        for (int c : columns) r.values << m_dataset->value(row, c);
        return r;
    };
    if (isGrouped()) {
        for (const DataGridGroupModel::ExportRow& e : m_groupModel->exportRows()) {
            GridExport::Row r;
            switch (e.kind) {
                case DataGridGroupModel::RowKind::Data:
                    r = dataRow(e.datasetRow);
                    break;
                case DataGridGroupModel::RowKind::Group:
                    r.kind = GridExport::RowKind::Group;
                    // The group's text goes into the first cell and empty values fill the rest, so
                    // the row is as wide as the others: with four columns, one text and three
                    // blanks.
                    r.values << e.text;
                    while (r.values.size() < static_cast<qsizetype>(columns.size())) r.values << QVariant();
                    break;
                case DataGridGroupModel::RowKind::GroupFooter:
                    r.kind = GridExport::RowKind::GroupFooter;
                    // The summaries are indexed by dataset column and not by position in the
                    // export, so the column number is used to pick each one.
                    for (int c : columns) r.values << e.summaries[static_cast<size_t>(c)];
                    break;
            }
            r.level = e.level;
            out.rows << r;
        }
    } else if (m_filter.isActive() && m_groupModel) {
        // The rows the filter shows, in the grid's order.
        for (int row : m_groupModel->orderedDatasetRows()) out.rows << dataRow(row);
    } else {
        const int rows = m_dataset->rowCount();
        out.rows.reserve(rows + 1);
        for (int row = 0; row < rows; ++row) out.rows << dataRow(row);
    }
    if (!m_footerItems.isEmpty()) {
        GridExport::Row r;
        r.kind = GridExport::RowKind::Footer;
        // Goes through footerValue, so the export carries the same totals as the grid's footer; a
        // column without a summary gets an empty value.
        for (int c : columns) r.values << footerValue(m_dataset->fieldInfo(c).name);
        out.rows << r;
    }
    return out;
}

}  // namespace nor
