/*
 * Shows a table's rows in a grid with the current row in entry boxes, and passes edits to rules
 * supplied by the derived window. Lists are opened through `openList`, which remembers the
 * statement so that saving, removing and refreshing can run it again. The record lock decides who
 * owns the boxes: while locked they follow the grid, while unlocked they hold the user's typing
 * and nothing here refills them from the list.
 */
#include "stockrecordwindow.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"

#include <QAction>
#include <QGridLayout>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::stock {

StockRecordWindow::StockRecordWindow(shell::Session& session, Messages& messages,
                                     shell::ModuleWindowDefinition definition, const TableRecords& table,
                                     QWidget* parent)
    : RecordWindow(session, messages, std::move(definition), parent),
      m_session(session),
      m_table(table),
      m_fields(table)
{
    grid->hide();
    cxGrid1 = new DataGrid(this);
    cxGrid1->setMessages(&messages);
    cxGrid1->setMultiSelect(false);
    cxGrid1->setDataset(&dataset());
    for (const TableColumn& c : table.columns()) cxGrid1->setCaption(c.name, c.caption);
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    // Takes the hidden grid's place in the base window's layout, which has to be a `QVBoxLayout`.
    main->insertWidget(main->indexOf(grid), cxGrid1, 1);
    m_formLayout = new QGridLayout(panel);
    connect(cxGrid1, &DataGrid::headerFieldClicked, this, [this](const QString& f) { headerClick(f); });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

StockRecordWindow::~StockRecordWindow() = default;

void StockRecordWindow::loadData()
{
    openList(listStatement());
}

void StockRecordWindow::openList(const ListStatement& list, qint64 key)
{
    try {
        // Remembered before opening, so a list that fails with a database error is still the one
        // the next refresh tries.
        m_current = list;
        list.openIn(dataset());
        cxGrid1->setDataset(&dataset());
        // Keys start above 0; 0 means no row is asked for.
        if (key > 0) dataset().locate(m_table.keyColumn(), QVariant(key));
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void StockRecordWindow::rowChanged()
{
    if (!isRecordLocked()) return;
    m_fields.fill(m_table.fromDataset(dataset()));
}

RecordValues StockRecordWindow::readControls() const
{
    // A new row is read over the defaults `newRow` gave, an existing one over the current row's
    // key alone.
    RecordValues base = isNewRecord() ? m_newRow : RecordValues{};
    if (!isNewRecord()) base.key = m_table.fromDataset(const_cast<StockRecordWindow*>(this)->dataset()).key;
    return m_fields.read(base);
}

shell::RecordOutcome StockRecordWindow::newRecord()
{
    RecordValues row;
    const shell::RecordOutcome outcome = newRow(row);
    // On a refusal the boxes and `m_newRow` stay as they were.
    if (!outcome.done()) return outcome;
    m_newRow = row;
    m_fields.fill(m_newRow);
    afterNew();
    return outcome;
}

shell::RecordOutcome StockRecordWindow::saveRecord(bool isNew)
{
    return saveRow(readControls(), isNew);
}

shell::RecordOutcome StockRecordWindow::removeRecord()
{
    return removeRow(m_table.fromDataset(dataset()).key);
}

bool StockRecordWindow::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

QWidget* StockRecordWindow::fieldControl(const QString& field)
{
    return field.isEmpty() ? nullptr : m_fields.field(field);
}

void StockRecordWindow::afterSave(const shell::RecordOutcome& outcome)
{
    openList(m_current, outcome.key);
}

void StockRecordWindow::refreshList()
{
    if (!isRecordLocked()) return;
    const Dataset& ds = dataset();
    // Without an open list or a current row the key is 0, and the list is reopened without a
    // search.
    const qint64 key =
        ds.isOpen() && !ds.isEmpty() && ds.currentRow() >= 0 ? ds.value(m_table.keyColumn()).toLongLong() : 0;
    openList(m_current, key);
}

void StockRecordWindow::afterRemove(const shell::RecordOutcome&)
{
    openList(m_current);
}

void StockRecordWindow::afterCancel()
{
    rowChanged();
}

void StockRecordWindow::headerClick(const QString& field)
{
    if (!isRecordLocked()) return;
    // The sorted list becomes `m_current`, so later refreshes, saves and prints keep its order.
    if (const auto list = sortedList(field)) openList(*list);
}

}  // namespace nor::stock
