/*
 * Colours a list's cells as the view prepares to draw them: the base class fills the style option,
 * then the rules overwrite its background and text colour.
 */
#include "cellcolourdelegate.h"

#include "datagridgroupmodel.h"
#include "dataset.h"
#include "datasetmodel.h"

namespace nor::shell {

CellColourDelegate::CellColourDelegate(Rule rule, QObject* parent, Rule textRule)
    : QStyledItemDelegate(parent), m_rule(std::move(rule)), m_textRule(std::move(textRule))
{}

void CellColourDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QString field =
        index.model()->headerData(index.column(), Qt::Horizontal, DatasetModel::FieldNameRole).toString();
    // The rules read the dataset's row, which the grid's groups and order may show elsewhere.
    const int row = DataGridGroupModel::datasetRowIn(index.model(), index.row());
    // A negative row has no dataset row behind it, so the rules are not asked.
    if (row < 0) return;
    const QColor colour = m_rule(row, field);
    if (!colour.isValid()) return;
    option->backgroundBrush = colour;
    const QColor text = m_textRule ? m_textRule(row, field) : QColor();
    // Without a valid second colour the text turns black, whatever the view's palette holds.
    option->palette.setColor(QPalette::Text, text.isValid() ? text : QColor(Qt::black));
}

}  // namespace nor::shell
