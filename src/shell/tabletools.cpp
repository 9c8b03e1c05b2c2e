/*
 * Puts the sorting, filter and group tools on a list's grid or a document's line grid, and finds
 * them again later. No separate record of them is kept: they are looked up among the grid's direct
 * children, which is how a second opening meets the first one's tools. The other functions lead
 * from what the grid shows back to the dataset's model and rows, or tell a group heading from a
 * line.
 */
#include "tabletools.h"

#include "datagridfooter.h"
#include "datagridgroupmodel.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "datasettabletools.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentlinegrid.h"
#include "messages.h"
#include "modulewindow.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace nor::shell {

DatasetTableTools* openListTools(ModuleWindow& window)
{
    QTableView* grid = window.grid;
    if (!grid) return nullptr;
    DatasetTableTools* tools = listToolsOf(grid);
    if (!tools) {
        DatasetModel* rows = datasetModelOf(grid);
        if (!rows) return nullptr;
        tools = new DatasetTableTools(grid, rows);
    }
    try {
        // Runs for tools found as well as for new ones, which is what reads the rows again on a
        // repeated opening.
        tools->switchOn();
    } catch (const DbError& e) {
        window.messages().error(e.message());
        return nullptr;
    }
    return tools;
}

DatasetTableTools* listToolsOf(const QTableView* grid)
{
    return grid ? grid->findChild<DatasetTableTools*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

DatasetModel* datasetModelOf(const QTableView* grid)
{
    if (!grid) return nullptr;
    // Once a group model lies over the dataset's model, the grid's model is no DatasetModel
    // itself, so the group model is asked for the one beneath.
    if (auto* groups = qobject_cast<DataGridGroupModel*>(grid->model())) return groups->datasetModel();
    return qobject_cast<DatasetModel*>(grid->model());
}

QList<int> selectedDatasetRows(const QTableView* grid)
{
    QList<int> rows;
    if (!grid || !grid->selectionModel()) return rows;
    QModelIndexList shown = grid->selectionModel()->selectedRows();
    // selectedRows() promises no order, so the rows are sorted by their place on the screen before
    // they are translated.
    std::sort(shown.begin(), shown.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : shown) {
        const int row = DataGridGroupModel::datasetRowIn(grid->model(), index.row());
        // A negative number means that no dataset row stands behind the shown one, so it is left
        // out of the result.
        if (row >= 0) rows << row;
    }
    return rows;
}

EditGridTools* openLineTools(DocumentLineGrid& grid, EditGridTools::Value value, const QList<int>& summed,
                             int countColumn, std::function<QString(int column)> sumPattern)
{
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    // A repeated call ends here, before a second footer could be added. The value, summed,
    // countColumn and sumPattern of the first call stay in force.
    if (EditGridTools* open = lineToolsOf(&grid)) return open;
    DocumentLineGrid* table = &grid;
    // The lambda outlives this call inside the tools and the footer, so it holds the grid by
    // pointer. lineCount is optional; without it every table row is a line.
    const auto lines = [table] { return table->lineCount ? table->lineCount() : table->rowCount(); };
    // The column filter and the groups work on the lines' own values.
    auto* tools = new EditGridTools(table, lines, value);
    tools->switchOn();
    // The footer counts and sums the lines the filter shows.
    auto* footer = new DataGridFooter(
        table,
        [table, lines, value, summed, countColumn, sumPattern](int column, bool* number) {
            *number = summed.contains(column);
            // Three lines of 10, 20 and 5.5 with the second hidden give a count of 2 and a sum of
            // 15.5.
            int shown = 0;
            double sum = 0.0;
            // Rows past the lines are not counted, and the table's own row count keeps the loop
            // within rows that exist.
            const int count = std::min(lines(), table->rowCount());
            for (int row = 0; row < count; ++row) {
                if (table->isRowHidden(row)) continue;
                ++shown;
                if (*number) sum += value(row, column).toDouble();
            }
            // A column that is both summed and the count column shows its sum.
            if (!*number) return column == countColumn ? QString::number(shown) : QString();
            const QString pattern = sumPattern ? sumPattern(column) : QString();
            return displayformat::formatNumber(sum, pattern.isEmpty() ? QStringLiteral("#,##0.00") : pattern);
        },
        table->parentWidget());
    footer->setObjectName(QStringLiteral("pnl_satirtoplamlari"));
    // Only a box layout has a place right below the grid to insert at; under another layout the
    // footer is just a child of the grid's parent.
    if (auto* box = qobject_cast<QBoxLayout*>(table->parentWidget()->layout()))
        box->insertWidget(box->indexOf(table) + 1, footer);
    footer->show();  // added to a window already shown
    // The totals are worked out in the lambda above, so an edited cell or a newly applied filter
    // only has to ask the footer to repaint.
    QObject::connect(table, &QTableWidget::itemChanged, footer, qOverload<>(&QWidget::update));
    QObject::connect(tools, &EditGridTools::applied, footer, qOverload<>(&QWidget::update));
    return tools;
}

EditGridTools* lineToolsOf(const QTableWidget* grid)
{
    return grid ? grid->findChild<EditGridTools*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool isLineGroupRow(const QTableWidget* grid, int row)
{
    const EditGridTools* tools = lineToolsOf(grid);
    return tools && tools->isGroupRow(row);
}

}  // namespace nor::shell
