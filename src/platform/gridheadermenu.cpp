/*
 * Fills a column heading's menu with its filter and grouping items and gathers the values the
 * filter list offers. Nothing here filters or groups: each pick is passed on to a function the
 * caller supplied.
 */
#include "gridheadermenu.h"

#include "datagridorder.h"
#include "displayformat.h"
#include "gridtexts.h"

#include <QMenu>
#include <QSet>

#include <algorithm>

namespace nor::gridmenu {
namespace {

QString gridTextHeaderMenu(const char* english)
{
    return gridtexts::cxGridToTr(QString::fromLatin1(english));
}

}  // namespace

QMenu* addFilterMenu(QMenu& menu, const QVariantList& values, const QString& format, const FilterActions& actions)
{
    QMenu* sub = menu.addMenu(gridTextHeaderMenu("Filter"));
    sub->setObjectName(QStringLiteral("mnu_filtre"));
    // The connection holds its own copy of the slot, so the menu works after the caller's
    // FilterActions has gone. The functions must not be empty: picking the item of an empty
    // std::function throws.
    const auto add = [sub](const QString& text, std::function<void()> slot) {
        QObject::connect(sub->addAction(text), &QAction::triggered, sub, [slot = std::move(slot)] { slot(); });
    };
    add(gridTextHeaderMenu("(All)"), actions.showAll);
    add(gridTextHeaderMenu("(Custom...)"), actions.custom);
    for (const GridFilter::Op op : {GridFilter::Op::Blank, GridFilter::Op::NotBlank})
        add(GridFilter::opText(op), [blank = actions.blank, op] { blank(op); });
    sub->addSeparator();
    for (const QVariant& v : values)
        add(displayformat::formatValue(v, format), [chosen = actions.value, v] { chosen(v); });
    return sub;
}

void addGroupItems(QMenu& menu, bool columnGrouped, bool anyGrouped, const std::function<void()>& group,
                   const std::function<void()>& ungroup)
{
    QAction* byColumn = menu.addAction(gridTextHeaderMenu("Group By This Field"));
    byColumn->setEnabled(!columnGrouped);
    QObject::connect(byColumn, &QAction::triggered, &menu, group);
    QAction* none = menu.addAction(gridTextHeaderMenu("Ungroup"));
    none->setEnabled(anyGrouped);
    QObject::connect(none, &QAction::triggered, &menu, ungroup);
}

QVariantList distinctValues(int rows, const std::function<QVariant(int row)>& valueAt, int limit)
{
    QVariantList out;
    QSet<QString> seen;
    for (int row = 0; row < rows; ++row) {
        const QVariant v = valueAt(row);
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) continue;
        // Values count as the same when their group keys are equal; the first one met stands for
        // the rest.
        const QString key = gridorder::groupKey(v);
        if (seen.contains(key)) continue;
        seen.insert(key);
        out << v;
    }
    std::sort(out.begin(), out.end(),
              [](const QVariant& a, const QVariant& b) { return gridorder::compareValues(a, b) < 0; });
    // Cut only after sorting, so a limit keeps the lowest values and not the first rows met: where
    // numbers sort by size, 5, 3, 5, 1 with limit 2 ends as 1, 3. A limit of 0 gives an empty
    // list.
    if (limit >= 0 && out.size() > limit) out.resize(limit);
    return out;
}

}  // namespace nor::gridmenu
