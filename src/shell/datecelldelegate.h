#pragma once

#include <QList>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace nor::shell {

/// @brief The editor of a grid's date cells: a box that takes the longest
/// form a date is typed in. A date typed short ("15012027", "1.2") goes into
/// the cell as the date it is read as (DateInput); a text that is no date
/// goes in as typed, for the window to refuse with typedinput::date.
class DateCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    /// Gives the date columns `columns` of `view` this editor.
    static void attach(QAbstractItemView* view, const QList<int>& columns);
};

}  // namespace nor::shell
