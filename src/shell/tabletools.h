#pragma once

#include <functional>

#include "editgridtools.h"

#include <QList>

class QTableView;
class QTableWidget;

namespace nor {
class DatasetModel;
class DatasetTableTools;
}  // namespace nor

namespace nor::shell {

class DocumentLineGrid;
class ModuleWindow;

/// @brief "Tablo Ayarlarını Ac" and the lists' "Tablo Özelliklerini Ac" of a
/// module window: its main grid holds every row, and the grid's own
/// sorting, column filter and groups work on them (DatasetTableTools over
/// the dataset's model). Null, with the error told, when the rows cannot be
/// read, or where the window shows no grid. Opened again, the tools stay and
/// read every row again.
DatasetTableTools* openListTools(ModuleWindow& window);
/// The list's tools once opened; null before.
[[nodiscard]] DatasetTableTools* listToolsOf(const QTableView* grid);
/// The dataset's own model under a list, whatever its tools put over it.
[[nodiscard]] DatasetModel* datasetModelOf(const QTableView* grid);
/// The dataset rows of a list's selection, in the order the list shows them.
[[nodiscard]] QList<int> selectedDatasetRows(const QTableView* grid);

/// "Tablo Özelliklerini Ac" of a document's line grid: several lines can be
/// selected, and the grid's own tools work on the lines (EditGridTools: the
/// heading's menu filters a column and groups by it, the group band shows
/// the groups), with a footer that counts the lines shown under
/// `countColumn` and sums their `summed` columns. `value` gives a line's
/// typed value in a column. A sum shows in `sumPattern`'s form for its
/// column (the form the column's lines show), an amount's without it. Once
/// they are on, the window calls the tools' beforeFill() before it fills the
/// grid and apply() after.
EditGridTools* openLineTools(DocumentLineGrid& grid, EditGridTools::Value value, const QList<int>& summed,
                             int countColumn, std::function<QString(int column)> sumPattern = {});
/// The line grid's tools once opened; null before.
[[nodiscard]] EditGridTools* lineToolsOf(const QTableWidget* grid);
/// A row of a line grid is a heading row of its tools' groups, no line.
[[nodiscard]] bool isLineGroupRow(const QTableWidget* grid, int row);

}  // namespace nor::shell
