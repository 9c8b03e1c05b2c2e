#pragma once

#include <QString>

class QTableView;

namespace nor::shell {

/// @brief A grid's table settings ("…TABLOAYAR.ini") in the program folder:
/// the columns' order, widths and hidden columns under the section
/// "GridView", for a module window's plain grid (a DataGrid keeps its own
/// layout by field: DataGrid::saveLayout / restoreLayout).
class GridLayoutFiles {
public:
    /// Replaces `file` in `folder` with the layout `view` shows now; false when it could not be written.
    static bool save(const QTableView& view, const QString& folder, const QString& file);
    /// Puts the layout stored in `file` on `view`; false when there is none or it does not fit.
    static bool restore(QTableView& view, const QString& folder, const QString& file);
};

}  // namespace nor::shell
