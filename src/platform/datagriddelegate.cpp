#include "datagriddelegate.h"

#include "datagridgroupmodel.h"

#include <QApplication>
#include <QCommonStyle>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <optional>

namespace nor {
namespace {

DataGridGroupModel::RowKind kindOf(const QModelIndex& index)
{
    const QVariant k = index.data(DataGridGroupModel::RowKindRole);
    return k.isValid() ? static_cast<DataGridGroupModel::RowKind>(k.toInt()) : DataGridGroupModel::RowKind::Data;
}

// Lays a one-line text out in the layout; false when it does not fit width.
bool layOutLine(QTextLayout& layout, const QStyleOptionViewItem& opt, int width, int& lineHeight)
{
    // The layout keeps the glyphs it shaped for the drawing: without its cache
    // it lets them go at the end of the layout, and drawing shapes the text again.
    layout.setCacheEnabled(true);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    bool fits = line.isValid();
    if (fits) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
        lineHeight = int(line.height());
        fits = line.naturalTextWidth() <= width && !layout.createLine().isValid();
    }
    layout.endLayout();
    return fits;
}

// Draws a cell whose text is one line as the common style draws it, whole or
// elided; false, with nothing drawn, for any other cell.
bool paintPlainText(QPainter* painter, const QStyleOptionViewItem& opt, QStyle* style)
{
    // The style lays a cell's text out three times to find the rect of a cell
    // without icon or tick (the whole cell), a fourth to elide it and a fifth
    // to draw it. A one-line text is drawn here as the common style draws it:
    // laid out once when it fits, and when it does not, elided as the style
    // elides it and laid out once more. A table that wraps words draws a text
    // that fits on one line as one that does not wrap; a longer one it wraps
    // is the style's, as is anything else.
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
            c == QChar::ParagraphSeparator || c == QChar::Tabulation || c == QChar(0x9c))
            return false;
    // Trailing blanks are left out of a right-aligned line's width.
    if (right && !opt.text.isEmpty() && opt.text.back().isSpace()) return false;

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    std::optional<QTextLayout> layout(std::in_place, opt.text, opt.font);
    int lineHeight = 0;
    if (!opt.text.isEmpty() && !layOutLine(*layout, opt, textRect.width(), lineHeight)) {
        // Too wide: the style elides the text as the font's metrics do and
        // places the shorter line in the band of the whole text's line.
        if ((opt.features & QStyleOptionViewItem::WrapText) || opt.textElideMode == Qt::ElideNone ||
            layout->lineCount() != 1 || lineHeight <= 0)
            return false;
        const QString elided = QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, textRect.width());
        layout.emplace(elided, opt.font);
        int elidedHeight = 0;
        if (!layOutLine(*layout, opt, textRect.width(), elidedHeight)) return false;
    }

    painter->save();
    painter->setClipRect(opt.rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    if (!opt.text.isEmpty()) {
        QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
        painter->setPen(
            opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect band =
            QStyle::alignedRect(opt.direction, Qt::AlignVCenter, QSize(textRect.width(), lineHeight), textRect);
        layout->draw(painter, QPointF(textRect.x(), band.top()));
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
