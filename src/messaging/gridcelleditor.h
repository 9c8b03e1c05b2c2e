#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>

#include <functional>

class QModelIndex;
class QTableView;

namespace nor {
class DataGrid;
}

namespace nor::messaging {

/// @brief In-place editing of a grid's cells: a double-click or F2 on
/// a cell of one of the editable columns opens a line editor over the cell
/// with its text; Enter or leaving the editor hands the typed text to
/// `commit`, Esc drops it. Refreshing the grid's rows is the caller's.
class GridCellEditor : public QObject {
    Q_OBJECT
public:
    /// Writes one cell: the dataset row, the field and the typed text; true when written.
    using Commit = std::function<bool(int datasetRow, const QString& field, const QString& text)>;

    /// Over a table view whose rows are the dataset's rows.
    GridCellEditor(QTableView* view, QStringList fields, Commit commit);
    /// Over a data grid (its rows may be grouped).
    GridCellEditor(DataGrid* grid, QStringList fields, Commit commit);

    /// Opens the editor on a cell of the grid's view; false when its column is not editable.
    bool edit(const QModelIndex& index);
    /// The open editor, or nullptr.
    [[nodiscard]] QLineEdit* editor() const { return m_editor; }
    /// Closes the editor: the typed text is committed unless `cancel`,
    /// and only when it differs from the cell's. True when a cell was written.
    bool finish(bool cancel = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* m_view;
    DataGrid* m_grid = nullptr;
    QStringList m_fields;
    Commit m_commit;
    QPointer<QLineEdit> m_editor;
    QPersistentModelIndex m_index;
    int m_row = -1;
    QString m_field;
    QString m_original;
};

}  // namespace nor::messaging
