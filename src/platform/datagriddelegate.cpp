#include "datagriddelegate.h"

#include "datagridgroupmodel.h"

#include <QPainter>

namespace nor {
namespace {

DataGridGroupModel::RowKind kindOf(const QModelIndex& index)
{
    const QVariant k = index.data(DataGridGroupModel::RowKindRole);
    return k.isValid() ? static_cast<DataGridGroupModel::RowKind>(k.toInt()) : DataGridGroupModel::RowKind::Data;
}

}  // namespace

DataGridDelegate::DataGridDelegate(ColourLookup colours, QObject* parent)
    : QStyledItemDelegate(parent), m_colours(std::move(colours))
{}

void DataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (kindOf(index) == DataGridGroupModel::RowKind::Group) return;
    QStyledItemDelegate::paint(painter, option, index);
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
