/*
 * Turns a column name into a pick-list file and that file into items, and turns a statement with
 * its values into a filled dataset shown in a grid. Column names must be upper case, both as keys
 * of the file table and in the grid lists. The grid step arranges the columns the model has at the
 * time of the call, so columns that appear later need another call.
 */
#include "ledgerwindowparts.h"

#include "dataset.h"
#include "datasetmodel.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <QTextStream>

namespace nor::ledger {

QStringList readPickList(const QString& folder, const QString& file)
{
    QFile f(QDir(folder).filePath(file));
    QStringList items{QString()};
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return items;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty()) items << line;
    }
    return items;
}

QString pickListFileOf(const QString& column)
{
    static const QHash<QString, QString> files{
        {QStringLiteral("ANAHESAPKODU"), QStringLiteral("GM_ANAHKODU.txt")},
        {QStringLiteral("MUAVINHESAPKODU"), QStringLiteral("GM_MUAVVINKODU.txt")},
        {QStringLiteral("GRUPKODU"), QStringLiteral("GM_GRUPKODU.txt")},
        {QStringLiteral("ALTTALIKODU"), QStringLiteral("GM_TALIKODU.txt")},
        {QStringLiteral("SINIFKODU"), QStringLiteral("GM_SINIFKODU.txt")},
        {QStringLiteral("HIYERARSIKODU"), QStringLiteral("GM_HIYERARSIKODU.txt")},
        {QStringLiteral("HESAPTIPI"), QStringLiteral("GM_HESAPTIPI.txt")},
        {QStringLiteral("HESAPCINSI"), QStringLiteral("GM_HESAPCINSI.txt")},
        {QStringLiteral("EFLASYONHTIPI"), QStringLiteral("GM_EFLASYONTIPI.txt")},
        {QStringLiteral("EFLASYONHCINSI"), QStringLiteral("GM_EFLASYONCINSI.txt")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("GM_OZELKOD1.txt")},
        {QStringLiteral("OZELKOD2"), QStringLiteral("GM_OZELKOD2.txt")},
    };
    // An unlisted or lower-case column gives an empty file name.
    return files.value(column);
}

void showColumns(QTableView* grid, const QList<GridColumn>& columns)
{
    auto* model = qobject_cast<DatasetModel*>(grid->model());
    if (!model) return;
    for (const GridColumn& c : columns) model->setCaption(c.first, c.second);
    QHeaderView* header = grid->horizontalHeader();
    const int count = model->columnCount();
    int visual = 0;
    for (const GridColumn& c : columns) {
        for (int logical = 0; logical < count; ++logical) {
            // The model's field name is raised to upper case but the listed one is not. A listed
            // field the model lacks takes up no position.
            if (model->headerData(logical, Qt::Horizontal, DatasetModel::FieldNameRole).toString().toUpper() != c.first)
                continue;
            // Moving a section shifts the others, so the current visual position is looked up
            // anew. With model columns A, B, C and the list B, A, B moves from 1 to 0, and A is
            // then found at 1, where it stays.
            header->moveSection(header->visualIndex(logical), visual++);
            break;
        }
    }
    for (int logical = 0; logical < count; ++logical) {
        const QString field = model->headerData(logical, Qt::Horizontal, DatasetModel::FieldNameRole).toString();
        const bool shown = std::any_of(columns.begin(), columns.end(),
                                       [&field](const GridColumn& c) { return c.first == field.toUpper(); });
        grid->setColumnHidden(logical, !shown);
    }
}

void openList(Dataset& dataset, const QString& sql, const QVariantHash& params)
{
    // The dataset is closed before its statement changes, and the old values are cleared so that
    // none carries over.
    dataset.close();
    dataset.setSql(sql);
    dataset.clearParams();
    dataset.setParams(params);
    dataset.open();
    dataset.fetchAll();
}

}  // namespace nor::ledger
