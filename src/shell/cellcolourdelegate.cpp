#include "cellcolourdelegate.h"

#include "dataset.h"
#include "datasetmodel.h"

namespace nor::shell {

CellColourDelegate::CellColourDelegate(Rule rule, QObject* parent)
    : QStyledItemDelegate(parent), m_rule(std::move(rule))
{}

void CellColourDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QString field =
        index.model()->headerData(index.column(), Qt::Horizontal, DatasetModel::FieldNameRole).toString();
    const QColor colour = m_rule(index.row(), field);
    if (!colour.isValid()) return;
    option->backgroundBrush = colour;
    option->palette.setColor(QPalette::Text, Qt::black);
}

}  // namespace nor::shell
