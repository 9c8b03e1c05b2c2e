/*
 * Lays controls out left to right and wraps them onto further lines, measuring and placing with
 * the same pass. Qt asks heightForWidth() for the height at a width, then calls setGeometry() with
 * the final rectangle; both run arrange(), so the height asked for matches the lines drawn. Items
 * whose isEmpty() is true, such as hidden controls, take no room and no gap.
 */
#include "wrappingrow.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace nor {

WrappingRow::WrappingRow(QWidget* parent) : QLayout(parent) {}

// QLayout leaves its items to the subclass, so they are deleted here; a QWidgetItem does not own
// its widget, which lives on.
WrappingRow::~WrappingRow()
{
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void WrappingRow::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

void WrappingRow::insertWidget(int index, QWidget* widget)
{
    addChildWidget(widget);
    auto* item = new QWidgetItem(widget);
    if (index < 0 || index >= m_items.size())
        m_items.append(item);
    else
        m_items.insert(index, item);
    // Sizes cached by the enclosing layouts are stale after a direct insert into m_items.
    invalidate();
}

int WrappingRow::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* WrappingRow::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem* WrappingRow::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations WrappingRow::expandingDirections() const
{
    return {};
}

bool WrappingRow::hasHeightForWidth() const
{
    return true;
}

int WrappingRow::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize WrappingRow::sizeHint() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        width += hint.width() + (shown++ > 0 ? gap(Qt::Horizontal) : 0);
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

// The height covers one line only; the further lines of a narrow row are asked for through
// heightForWidth().
QSize WrappingRow::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void WrappingRow::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrappingRow::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        // QRect::right() is x + width - 1, hence the + 1: in an area 100 wide from 0, a control of
        // 40 at x 60 ends at 100 and still fits.
        QSize hint = item->sizeHint();
        // A control that does not fit starts a new line, unless it is the line's first.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + gap(Qt::Vertical);
            lineHeight = 0;
        }
        // Narrowed to the row, a control that wraps its own contents (a row
        // like this one) takes the height they need at that width.
        if (hint.width() > area.width() && item->hasHeightForWidth())
            hint.setHeight(std::max(hint.height(), item->heightForWidth(std::max(0, area.width()))));
        if (place) item->setGeometry(QRect(QPoint(x, y), QSize(std::min(hint.width(), area.width()), hint.height())));
        // Advances by the full hint even where the control was narrowed, so whatever follows an
        // overwide control starts a new line.
        x += hint.width() + gap(Qt::Horizontal);
        lineHeight = std::max(lineHeight, hint.height());
    }
    const QMargins m = contentsMargins();
    return y + lineHeight - rect.y() + m.bottom();
}

int WrappingRow::gap(Qt::Orientation orientation) const
{
    // A spacing set on the layout wins for both directions; the style may answer negative too, and
    // then 6 is used.
    if (spacing() >= 0) return spacing();
    const QWidget* owner = parentWidget();
    if (!owner) return 6;
    const int spacingOfStyle = owner->style()->pixelMetric(
        orientation == Qt::Horizontal ? QStyle::PM_LayoutHorizontalSpacing : QStyle::PM_LayoutVerticalSpacing, nullptr,
        owner);
    return spacingOfStyle >= 0 ? spacingOfStyle : 6;
}

}  // namespace nor
