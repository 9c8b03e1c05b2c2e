/*
 * Event filters on the view, its viewport and the line editor turn double-clicks and key presses
 * into calls of edit and finish. edit lays a line editor over the cell and remembers the dataset
 * row, the field and the starting text; finish closes it and passes a changed text to the commit
 * callback. At most one editor is open, since edit finishes the previous one first, and a null
 * m_editor marks that none is.
 */
#include "gridcelleditor.h"

#include "datagrid.h"
#include "datasetmodel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

namespace nor::messaging {

GridCellEditor::GridCellEditor(QTableView* view, QStringList fields, Commit commit)
    : QObject(view), m_view(view), m_fields(std::move(fields)), m_commit(std::move(commit))
{
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);
}

GridCellEditor::GridCellEditor(DataGrid* grid, QStringList fields, Commit commit)
    : GridCellEditor(grid->view(), std::move(fields), std::move(commit))
{
    m_grid = grid;
}

bool GridCellEditor::edit(const QModelIndex& index)
{
    finish();
    if (!index.isValid()) return false;
    QTableView* view = m_view;
    const QString field =
        view->model()->headerData(index.column(), Qt::Horizontal, DatasetModel::FieldNameRole).toString();
    // With a data grid the view's row is translated, because grouping can shift it away from the
    // dataset's row; a negative result opens nothing.
    const int row = m_grid ? m_grid->datasetRowAt(index.row()) : index.row();
    if (row < 0 || !m_fields.contains(field)) return false;
    m_index = index;
    m_row = row;
    m_field = field;
    m_original = index.data(Qt::DisplayRole).toString();
    m_editor = new QLineEdit(view->viewport());
    m_editor->setObjectName(QStringLiteral("cellEditor"));
    m_editor->setText(m_original);
    m_editor->setGeometry(view->visualRect(index));
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::editingFinished, this, [this] { finish(); });
    m_editor->show();
    m_editor->setFocus();
    m_editor->selectAll();
    return true;
}

bool GridCellEditor::finish(bool cancel)
{
    if (!m_editor) return false;
    // The editor goes first: the commit may open the grid's rows again.
    QLineEdit* editor = m_editor;
    // Hiding the editor or moving the focus can raise editingFinished again; with m_editor already
    // null that nested finish returns at once, so a text is not committed twice.
    m_editor = nullptr;
    const QString text = editor->text();
    editor->hide();
    editor->deleteLater();
    m_view->setFocus();
    if (cancel || text == m_original || !m_commit) return false;
    return m_commit(m_row, m_field, text);
}

bool GridCellEditor::eventFilter(QObject* watched, QEvent* event)
{
    QTableView* view = m_view;
    // The event's type first: the viewport still sends events while the view's
    // destructor deletes it, when the view is no scroll area any more.
    if (event->type() == QEvent::MouseButtonDblClick && watched == view->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (edit(view->indexAt(mouse->position().toPoint()))) return true;
    } else if (watched == view && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (edit(view->currentIndex())) return true;
    } else if (watched == m_editor && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        finish(true);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nor::messaging
