#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QString>
#include <QVariantHash>
#include <QWidget>

#include <utility>

class QTableView;

namespace nor {
class Dataset;
}

namespace nor::ledger {

/// A grid column: the field and its heading.
using GridColumn = std::pair<QString, QString>;

/// Shows only the listed fields of the grid's dataset, in their order and
/// under their headings.
void showColumns(QTableView* grid, const QList<GridColumn>& columns);

/// Adds a menu command with its shortcut, active anywhere in `owner`'s window.
template <class Slot>
QAction* addCommand(QWidget* owner, QMenu* menu, const QString& text, const QKeySequence& key, Slot slot)
{
    QAction* a = menu->addAction(text);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(a);
    QObject::connect(a, &QAction::triggered, owner, slot);
    return a;
}

/// The items of a pick-list file of the program folder ("GM_ANAHKODU.txt"):
/// an empty item first, then each non-empty line. A missing file gives the empty item.
[[nodiscard]] QStringList readPickList(const QString& folder, const QString& file);

/// The pick-list file of each classification column of the chart and the voucher lines.
[[nodiscard]] QString pickListFileOf(const QString& column);

/// Opens a list statement with its bound values on the dataset and fetches every row.
void openList(Dataset& dataset, const QString& sql, const QVariantHash& params);

}  // namespace nor::ledger
