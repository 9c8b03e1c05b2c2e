/*
 * Gives grid cells a line edit for dates and writes the result back as text. createEditor() limits
 * the length, setModelData() parses what was typed, and attach() sets one delegate on the chosen
 * columns.
 */
#include "datecelldelegate.h"

#include "dateinput.h"
#include "displayformat.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace nor::shell {

namespace {

constexpr int kDateLength = 10;  // "dd.MM.yyyy", the longest typed form

}  // namespace

QWidget* DateCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(kDateLength);
    return e;
}

void DateCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* e = qobject_cast<QLineEdit*>(editor);
    // An editor of another type is left to the base class.
    if (!e) return QStyledItemDelegate::setModelData(editor, model, index);
    const QString typed = e->text().trimmed();
    const DateInput read = DateInput::parse(typed);
    model->setData(index, read.kind == DateInput::Kind::Date ? displayformat::formatDate(read.date) : typed,
                   Qt::EditRole);
}

void DateCellDelegate::attach(QAbstractItemView* view, const QList<int>& columns)
{
    // A view does not own its column delegates, so this one is made the view's child; the columns
    // share it.
    auto* delegate = new DateCellDelegate(view);
    for (int c : columns) view->setItemDelegateForColumn(c, delegate);
}

}  // namespace nor::shell
