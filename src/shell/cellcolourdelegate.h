#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

namespace nor::shell {

/// @brief Paints a list's cells by its window's colour rule: a cell the rule
/// gives a colour (by its row and its field) gets that background with black
/// text, or the text colour of the second rule where it gives one; every
/// other cell keeps the view's own colours.
class CellColourDelegate : public QStyledItemDelegate {
public:
    /// The colour of the cell in `row` of the field `field`; invalid for none.
    using Rule = std::function<QColor(int row, const QString& field)>;

    CellColourDelegate(Rule rule, QObject* parent, Rule textRule = {});

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    Rule m_rule;
    Rule m_textRule;
};

}  // namespace nor::shell
