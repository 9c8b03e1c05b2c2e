#include "datagridview.h"

#include "datagridgroupmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace nor {

DataGridView::DataGridView(QWidget* parent) : QTableView(parent) {}

void DataGridView::setEmptyText(const QString& text)
{
    m_emptyText = text;
    viewport()->update();
}

bool DataGridView::isGroupRow(int row) const
{
    if (!model() || row < 0) return false;
    const QVariant k = model()->index(row, 0).data(DataGridGroupModel::RowKindRole);
    return k.isValid() && static_cast<DataGridGroupModel::RowKind>(k.toInt()) == DataGridGroupModel::RowKind::Group;
}

bool DataGridView::isExpanded(int row) const
{
    return model() && model()->index(row, 0).data(DataGridGroupModel::ExpandedRole).toBool();
}

int DataGridView::levelOf(int row) const
{
    return model() ? model()->index(row, 0).data(DataGridGroupModel::LevelRole).toInt() : 0;
}

void DataGridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    if (!model() || model()->rowCount() == 0) {
        if (m_emptyText.isEmpty()) return;
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        const QRect area = viewport()->rect().adjusted(8, 8, -8, -8);
        painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_emptyText);
        return;
    }
    const int first = rowAt(0);
    if (first < 0) return;
    int last = rowAt(viewport()->height() - 1);
    if (last < 0) last = model()->rowCount() - 1;
    for (int row = first; row <= last; ++row)
        if (!isRowHidden(row) && isGroupRow(row)) paintGroupRow(painter, row);
}

void DataGridView::paintGroupRow(QPainter& painter, int row)
{
    const QRect rect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
    const bool current = currentIndex().isValid() && currentIndex().row() == row;
    painter.fillRect(rect, current ? palette().color(QPalette::Highlight) : palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    const int indent = levelOf(row) * kIndent - horizontalOffset();
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(rect.x() + indent + 2, rect.y(), kIndent - 2, rect.height());
    if (current) arrow.palette.setColor(QPalette::ButtonText, palette().color(QPalette::HighlightedText));
    style()->drawPrimitive(isExpanded(row) ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowRight, &arrow,
                           &painter, this);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(current ? QPalette::HighlightedText : QPalette::Text));
    const QRect textRect = rect.adjusted(indent + kIndent + 6, 0, -4, 0);
    const QString text = model()->index(row, 0).data(Qt::DisplayRole).toString();
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
}

void DataGridView::keyPressEvent(QKeyEvent* event)
{
    if (keyHandler && keyHandler(event)) return;
    const int row = currentIndex().row();
    if (isGroupRow(row) && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_Right:
            case Qt::Key_Plus:
                emit groupExpandRequested(row, true);
                return;
            case Qt::Key_Left:
            case Qt::Key_Minus:
                emit groupExpandRequested(row, false);
                return;
            default:
                break;
        }
    }
    QTableView::keyPressEvent(event);
}

void DataGridView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    if (event->button() == Qt::LeftButton && isGroupRow(row)) {
        const int indent = levelOf(row) * kIndent - horizontalOffset();
        if (pos.x() >= indent && pos.x() < indent + kIndent + 4) {
            emit groupExpandRequested(row, !isExpanded(row));
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void DataGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint().y());
    if (event->button() == Qt::LeftButton && isGroupRow(row)) {
        emit groupExpandRequested(row, !isExpanded(row));
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

}  // namespace nor
