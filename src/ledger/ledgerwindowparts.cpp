#include "ledgerwindowparts.h"

#include "dataset.h"
#include "datasetmodel.h"

#include <QHeaderView>
#include <QTableView>

namespace nor::ledger {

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
            if (model->headerData(logical, Qt::Horizontal, DatasetModel::FieldNameRole).toString().toUpper() != c.first)
                continue;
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
    dataset.close();
    dataset.setSql(sql);
    dataset.clearParams();
    dataset.setParams(params);
    dataset.open();
    dataset.fetchAll();
}

}  // namespace nor::ledger
