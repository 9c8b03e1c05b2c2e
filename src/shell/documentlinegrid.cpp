#include "documentlinegrid.h"

#include "figurecell.h"

#include "displayformat.h"
#include "messages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace nor::shell {
namespace {

bool plainKey(const QKeyEvent* key)
{
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

/// Ends a cell's entry on Enter: the typed value is taken, the editor
/// closes and the grid goes on to the next cell. Esc keeps the delegate's
/// own handling: the cell is left as it was.
class LineEntryDelegate : public QStyledItemDelegate {
public:
    explicit LineEntryDelegate(DocumentLineGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_editing = index;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (m_grid->editorOpened) m_grid->editorOpened(index.row(), index.column(), qobject_cast<QLineEdit*>(editor));
        return editor;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (isEnter(key) && plainKey(key)) {
                const QPersistentModelIndex at = m_editing;
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                if (at.isValid()) m_grid->enterFrom(at.row(), at.column());
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    DocumentLineGrid* m_grid;
    mutable QPersistentModelIndex m_editing;
};

}  // namespace

DocumentLineGrid::DocumentLineGrid(const QStringList& captions, EntryColumns entry, QWidget* parent)
    : QTableWidget(0, static_cast<int>(captions.size()), parent), m_entry(entry)
{
    setObjectName(QStringLiteral("cxGrid1"));
    setHorizontalHeaderLabels(captions);
    setItemDelegate(new LineEntryDelegate(this));
}

void DocumentLineGrid::put(int row, int column, const QString& text, bool editable)
{
    QTableWidgetItem* cell = item(row, column);
    const bool fresh = !cell;
    // A new cell is filled before it joins the grid; a shown one is told only
    // what changed (each change repaints it).
    if (fresh) cell = new QTableWidgetItem;
    if (fresh || cell->text() != text) cell->setText(text);
    const Qt::ItemFlags flags = editable ? cell->flags() | Qt::ItemIsEditable : cell->flags() & ~Qt::ItemIsEditable;
    if (fresh || cell->flags() != flags) cell->setFlags(flags);
    if (fresh && figureColumns.contains(column)) cell->setTextAlignment(kFigureAlignment);
    if (fresh) setItem(row, column, cell);
}

std::optional<double> DocumentLineGrid::typedNumber(const QTableWidgetItem* item, Messages& messages)
{
    const QString typed = item ? item->text().trimmed() : QString();
    if (typed.isEmpty()) return 0.0;
    bool ok = false;
    const double value = displayformat::parseNumber(typed, &ok);
    if (ok) return value;
    // A value that is no number is refused at its cell, never read as 0.
    messages.warning(displayformat::kInvalidNumber);
    return std::nullopt;
}

bool DocumentLineGrid::typable(int row, int column) const
{
    if (column < 0 || column >= columnCount() || isColumnHidden(column)) return false;
    const QTableWidgetItem* cell = item(row, column);
    return cell && (cell->flags() & Qt::ItemIsEditable);
}

std::pair<int, int> DocumentLineGrid::nextEntryCell(int row, int column) const
{
    const bool taken = row >= 0 && lineCount && row < lineCount();
    const std::pair<int, int> nextLine{row + 1, m_entry.code};
    if (column == m_entry.code) {
        // A code that found no card keeps the entry on the code.
        if (!taken) return {row, m_entry.code};
        if (typable(row, m_entry.quantity)) return {row, m_entry.quantity};
        if (typable(row, m_entry.price)) return {row, m_entry.price};
        return {row, m_entry.code};
    }
    if (column == m_entry.quantity) return typable(row, m_entry.price) ? std::pair{row, m_entry.price} : nextLine;
    if (column == m_entry.price) return nextLine;
    for (int c = column + 1; c < columnCount(); ++c)
        if (typable(row, c)) return {row, c};
    return nextLine;
}

void DocumentLineGrid::enterFrom(int row, int column)
{
    if (entryOpen && !entryOpen()) return;
    const auto [nextRow, nextColumn] = nextEntryCell(row, column);
    if (nextRow >= rowCount()) return;
    setCurrentCell(nextRow, nextColumn);
    setFocus();
    if (QTableWidgetItem* cell = item(nextRow, nextColumn); cell && (cell->flags() & Qt::ItemIsEditable))
        editItem(cell);
}

void DocumentLineGrid::keyboardSearch(const QString& search)
{
    if (m_incrementalSearch) QTableWidget::keyboardSearch(search);
}

void DocumentLineGrid::setEmptyText(const QString& text)
{
    m_emptyText = text;
    viewport()->update();
}

void DocumentLineGrid::paintEvent(QPaintEvent* event)
{
    QTableWidget::paintEvent(event);
    const int lines = lineCount ? lineCount() : rowCount();
    if (m_emptyText.isEmpty() || lines > 0) return;
    // Below the entry row, when the document is open for its first line.
    QRect area = viewport()->rect().adjusted(8, 8, -8, -8);
    if (rowCount() > 0) area.setTop(rowViewportPosition(rowCount() - 1) + rowHeight(rowCount() - 1) + 8);
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_emptyText);
}

void DocumentLineGrid::keyPressEvent(QKeyEvent* event)
{
    if (plainKey(event) && isEnter(event)) {
        // Enter opens the current cell, or goes on to the next one; it never
        // sends the focus to the header.
        QTableWidgetItem* cell = currentItem();
        if (cell && (!entryOpen || entryOpen()) && (cell->flags() & Qt::ItemIsEditable))
            editItem(cell);
        else if (cell)
            enterFrom(cell->row(), cell->column());
        event->accept();
        return;
    }
    // Esc leaves the line as it is and the window open.
    if (plainKey(event) && event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace nor::shell
