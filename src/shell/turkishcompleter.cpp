#include "turkishcompleter.h"

#include "datagridorder.h"

#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QPointer>
#include <QStringListModel>

namespace nor::shell {
namespace {

// The role under which the folding view gives an item's folded text.
constexpr int kFoldedRole = Qt::UserRole + 0x7f1;

// The items with their folded texts beside them, for the completer's comparison.
class FoldingView : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != kFoldedRole) return QIdentityProxyModel::data(index, role);
        return TurkishCompleter::folded(QIdentityProxyModel::data(index, Qt::DisplayRole).toString());
    }
};

}  // namespace

TurkishCompleter::TurkishCompleter(QObject* parent) : QCompleter(parent)
{
    // Both sides are folded: the comparison itself is exact.
    setCaseSensitivity(Qt::CaseSensitive);
    setCompletionRole(kFoldedRole);
}

TurkishCompleter::TurkishCompleter(const QStringList& items, QObject* parent) : TurkishCompleter(parent)
{
    setItems(new QStringListModel(items, this));
}

void TurkishCompleter::setItems(QAbstractItemModel* model, int column)
{
    // The completer deletes a view it had before, as its child.
    auto* view = new FoldingView(this);
    view->setSourceModel(model);
    setModel(view);
    setCompletionColumn(column);
}

void TurkishCompleter::attach(QLineEdit* edit)
{
    edit->setCompleter(this);
    // The edit connects its own handling at each focus, after this one: either may run first.
    connect(this, qOverload<const QString&>(&QCompleter::highlighted), this,
            [this, edit = QPointer<QLineEdit>(edit)](const QString& item) {
                if (edit) showAsListed(edit, item);
            });
}

void TurkishCompleter::showAsListed(QLineEdit* edit, const QString& item)
{
    if (completionMode() != QCompleter::InlineCompletion || edit->completer() != this) return;
    // The typed letters end where the selected rest begins (before the edit's
    // own handling: at the cursor, nothing selected).
    const QString shown = edit->text();
    const int typed = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (typed > item.size() || folded(QStringView(shown).left(typed)) != folded(QStringView(item).left(typed))) return;
    const QString listed = item.left(typed) + shown.mid(typed);
    if (listed == shown) return;
    edit->setText(listed);
    if (listed.size() > typed)
        edit->setSelection(static_cast<int>(listed.size()), typed - static_cast<int>(listed.size()));
    else
        edit->setCursorPosition(typed);
}

QString TurkishCompleter::folded(QStringView text)
{
    QString out = gridorder::foldTurkish(text);
    out.replace(QChar(u'\u0131'), QLatin1Char('i'));  // ı
    return out;
}

QStringList TurkishCompleter::splitPath(const QString& path) const
{
    return {folded(path)};
}

QString TurkishCompleter::pathFromIndex(const QModelIndex& index) const
{
    return index.data(Qt::DisplayRole).toString();
}

}  // namespace nor::shell
