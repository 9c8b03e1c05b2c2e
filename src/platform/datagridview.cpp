/*
 * Paints and drives the table of a grouped grid on top of QTableView. A paint first lets the base
 * class draw the cells, then lays solid grid lines over them, and last either writes the empty
 * text or covers the group rows with bands of their own. Whether a row is a group, its level and
 * whether it is open are read from the model through the roles of DataGridGroupModel and not
 * cached here. Mouse and keyboard input on a group only emits groupExpandRequested; the view does
 * not change the model itself.
 */
#include "datagridview.h"

#include "datagridgroupmodel.h"

#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace nor {

void BandedScrollBar::paintEvent(QPaintEvent* event)
{
    // At rest no part of the bar is hovered or pressed: the style option is
    // what QScrollBar builds. Otherwise its own painting knows the part.
    const bool vertical = orientation() == Qt::Vertical;
    // The bands are drawn with no active part, which would lose the hovered and pressed look, so
    // in those cases the base class paints. A bar no taller than one band gains nothing from being
    // split.
    if (!vertical || height() <= kBand || underMouse() || isSliderDown() || QWidget::mouseGrabber() == this) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    // The style sets clips of its own: each band is drawn on an image of the
    // band's size, which no clip reaches past.
    const qreal ratio = devicePixelRatio();
    // The image is sized in device pixels and told its ratio, so the painting below stays in
    // logical ones: at ratio 2 a bar 17 wide gets an image of 34 by 128.
    QImage band(QSize(width(), kBand) * ratio, QImage::Format_ARGB32_Premultiplied);
    band.setDevicePixelRatio(ratio);
    QPainter painter(this);
    const QRect dirty = event->rect();
    // Bands start at multiples of kBand whatever part is dirty. For dirty rows 150 to 200 the
    // first top is 150 - 22 = 128 and the second 192; 256 is past the end.
    for (int top = dirty.top() - dirty.top() % kBand; top <= dirty.bottom(); top += kBand) {
        // One image serves the whole loop, so what the previous band left in it is wiped first.
        band.fill(Qt::transparent);
        QPainter bandPainter(&band);
        // Shifts the bar up so that its pixel row top falls on row 0 of the image. The style still
        // lays out the whole bar, so the slider joins up across bands.
        bandPainter.translate(0, -top);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &bandPainter, this);
        bandPainter.end();
        painter.drawImage(QPoint(0, top), band);
    }
}

DataGridView::DataGridView(QWidget* parent) : QTableView(parent)
{
    setVerticalScrollBar(new BandedScrollBar(Qt::Vertical, this));
    // The table keeps its one-pixel grid between the cells and draws no line
    // of it: paintGrid() draws the solid lines as filled rects.
    QTableView::setGridStyle(Qt::NoPen);
}

void DataGridView::setGridStyle(Qt::PenStyle style)
{
    m_gridStyle = style;
    // The base class gets NoPen for solid lines, or they would be drawn twice. Its grid style can
    // therefore differ from m_gridStyle, and paintGrid() tests both.
    QTableView::setGridStyle(style == Qt::SolidLine ? Qt::NoPen : style);
}

void DataGridView::setEmptyText(const QString& text)
{
    m_emptyText = text;
    viewport()->update();
}

bool DataGridView::isGroupRow(int row) const
{
    // Callers pass the results of rowAt() and of the current index unchecked, so -1 has to come
    // out as false.
    if (!model() || row < 0) return false;
    const QVariant k = model()->index(row, 0).data(DataGridGroupModel::RowKindRole);
    // A model that does not know the role returns an invalid value, and its rows count as ordinary
    // ones.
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
    // Drawn before the group rows, whose bands then hide the column lines running through them.
    paintGrid(painter, event->region());
    if (!model() || model()->rowCount() == 0) {
        if (m_emptyText.isEmpty()) return;
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        const QRect area = viewport()->rect().adjusted(8, 8, -8, -8);
        painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_emptyText);
        return;
    }
    const int first = rowAt(0);
    if (first < 0) return;
    // No row at the bottom edge means the rows end above it, so the loop runs to the model's last
    // row.
    int last = rowAt(viewport()->height() - 1);
    if (last < 0) last = model()->rowCount() - 1;
    for (int row = first; row <= last; ++row)
        if (!isRowHidden(row) && isGroupRow(row)) paintGroupRow(painter, row);
}

void DataGridView::paintGrid(QPainter& painter, const QRegion& region)
{
    // The lines QTableView draws, at the same places, over the same stretches
    // of each dirty rect: its one-pixel pen blends every pixel of a line as a
    // span of its own, where a filled rect of one pixel's width is one fill.
    if (!showGrid() || m_gridStyle != Qt::SolidLine || QTableView::gridStyle() != Qt::NoPen) return;
    const QHeaderView* columns = horizontalHeader();
    const QHeaderView* rows = verticalHeader();
    if (!model() || columns->count() == 0 || rows->count() == 0 || !itemDelegate()) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rightToLeft = isRightToLeft();
    // Columns 500 wide in all and scrolled by 120 end at x = 500 - 120 - 1 = 379. Right to left
    // they end on the left side, where lastX is subtracted from the viewport width to give the
    // first covered pixel, hence no - 1.
    const int lastX = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int lastY = rows->length() - rows->offset() - 1;
    for (QRect dirty : region) {
        dirty.setBottom(std::min(dirty.bottom(), lastY));
        if (rightToLeft)
            dirty.setLeft(std::max(dirty.left(), viewport()->width() - lastX));
        else
            dirty.setRight(std::min(dirty.right(), lastX));
        if (!dirty.isValid()) continue;
        int left = columns->visualIndexAt(dirty.left());
        int right = columns->visualIndexAt(dirty.right());
        // Right to left, the left edge of the rect holds the higher visual index.
        if (rightToLeft) std::swap(left, right);
        if (left == -1) left = 0;
        if (right == -1) right = columns->count() - 1;
        int bottom = rows->visualIndexAt(dirty.bottom());
        if (bottom == -1) bottom = rows->count() - 1;
        const int top = rows->visualIndexAt(dirty.top());
        if (top == -1 || top > bottom) continue;
        while (bottom > top && rows->isSectionHidden(rows->logicalIndex(bottom))) --bottom;
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (rows->isSectionHidden(row)) continue;
            // The line lies on the row's own last pixel: a row at 40 with height 20 has it at y =
            // 59.
            const int y = rowViewportPosition(row) + rowHeight(row) - 1;
            painter.fillRect(QRect(QPoint(dirty.left(), y), QPoint(dirty.right(), y)), colour);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column)) continue;
            const int x = columnViewportPosition(column) + (rightToLeft ? 0 : columnWidth(column) - 1);
            painter.fillRect(QRect(QPoint(x, dirty.top()), QPoint(x, dirty.bottom())), colour);
        }
    }
}

void DataGridView::paintGroupRow(QPainter& painter, int row)
{
    // The band spans the viewport, not the columns, so scrolling sideways moves only the arrow and
    // the text, through indent.
    const QRect rect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
    const bool current = currentIndex().isValid() && currentIndex().row() == row;
    painter.fillRect(rect, current ? palette().color(QPalette::Highlight) : palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    // Level 2 scrolled by 10 gives 2 * 16 - 10 = 22. mousePressEvent() repeats this sum to find
    // the arrow, so the two must change together.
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
    // Without a current index the row is -1 and this fails. With a modifier held the keys keep
    // their QTableView meaning.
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
        // With indent 22 the arrow answers from x = 22 to 41, slightly wider than it is drawn. A
        // press elsewhere on the row is handled by QTableView.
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
    // The whole width of a group row answers a double click, not just the arrow.
    if (event->button() == Qt::LeftButton && isGroupRow(row)) {
        emit groupExpandRequested(row, !isExpanded(row));
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

}  // namespace nor
