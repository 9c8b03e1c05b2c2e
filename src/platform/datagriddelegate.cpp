#include "datagriddelegate.h"

#include "datagridgroupmodel.h"

#include <QApplication>
#include <QCommonStyle>
#include <QPainter>
#include <QTextLayout>

namespace nor {
namespace {

DataGridGroupModel::RowKind kindOf(const QModelIndex& index)
{
    const QVariant k = index.data(DataGridGroupModel::RowKindRole);
    return k.isValid() ? static_cast<DataGridGroupModel::RowKind>(k.toInt()) : DataGridGroupModel::RowKind::Data;
}

// Draws a cell whose text is one line that fits as the common style draws
// it; false, with nothing drawn, for any other cell.
bool paintPlainText(QPainter* painter, const QStyleOptionViewItem& opt, QStyle* style)
{
    // The style lays a cell's text out three times to find the rect of a cell
    // without icon or tick (the whole cell), a fourth to elide it and a fifth
    // to draw it. A one-line text that fits is drawn here as the common style
    // draws it, laid out once; anything else is left to the style. A table
    // that wraps words draws a text that fits on one line as one that does
    // not wrap: only a text too long for its cell is the style's then.
    constexpr auto kOwnFeatures = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if ((opt.features & kOwnFeatures) || (opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) ||
        opt.direction != Qt::LeftToRight || !qobject_cast<QCommonStyle*>(style) || style->inherits("QStyleSheetStyle"))
        return false;
    const Qt::Alignment horizontal = opt.displayAlignment & Qt::AlignHorizontal_Mask;
    const bool right = horizontal & (Qt::AlignRight | Qt::AlignTrailing);
    if (!right && horizontal != Qt::AlignLeft && horizontal != Qt::AlignLeading && horizontal != 0) return false;
    const Qt::Alignment vertical = opt.displayAlignment & Qt::AlignVertical_Mask;
    if (vertical != Qt::AlignVCenter) return false;
    for (const QChar c : opt.text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::Tabulation)
            return false;
    // Trailing blanks are left out of a right-aligned line's width.
    if (right && !opt.text.isEmpty() && opt.text.back().isSpace()) return false;

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    QTextLayout layout(opt.text, opt.font);
    int lineHeight = 0;
    if (!opt.text.isEmpty()) {
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(opt.direction);
        textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        layout.setTextOption(textOption);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        bool fits = line.isValid();
        if (fits) {
            line.setLineWidth(textRect.width());
            line.setPosition(QPointF(0, 0));
            lineHeight = int(line.height());
            fits = line.naturalTextWidth() <= textRect.width() && !layout.createLine().isValid();
        }
        layout.endLayout();
        if (!fits) return false;
    }

    painter->save();
    painter->setClipRegion(painter->hasClipping() ? (painter->clipRegion() & opt.rect) : QRegion(opt.rect));
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    if (!opt.text.isEmpty()) {
        QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
        painter->setPen(
            opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect band =
            QStyle::alignedRect(opt.direction, Qt::AlignVCenter, QSize(textRect.width(), lineHeight), textRect);
        layout.draw(painter, QPointF(textRect.x(), band.top()));
    }
    painter->restore();
    return true;
}

}  // namespace

void PlainTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (!paintPlainText(painter, opt, style)) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

DataGridDelegate::DataGridDelegate(ColourLookup colours, QObject* parent)
    : PlainTextDelegate(parent), m_colours(std::move(colours))
{}

void DataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (kindOf(index) == DataGridGroupModel::RowKind::Group) return;
    PlainTextDelegate::paint(painter, option, index);
}

void DataGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (kindOf(index) == DataGridGroupModel::RowKind::GroupFooter) {
        option->backgroundBrush = option->palette.color(QPalette::Button);
        option->font.setBold(true);
        return;
    }
    if (!m_colours) return;
    const CellColours c = m_colours(index);
    if (c.background.isValid()) option->backgroundBrush = c.background;
    if (c.foreground.isValid()) {
        option->palette.setColor(QPalette::Text, c.foreground);
        option->palette.setColor(QPalette::WindowText, c.foreground);
    }
}

}  // namespace nor
