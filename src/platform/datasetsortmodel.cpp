/*
 * Orders a dataset's rows for one view while the dataset keeps its own order, and translates row
 * numbers between the two. The mapping functions also accept an unsorted model, whose row numbers
 * they return unchanged.
 */
#include "datasetsortmodel.h"

#include "datagridorder.h"
#include "dataset.h"
#include "datasetmodel.h"

namespace nor {

DatasetSortModel::DatasetSortModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Rows typed into or read again keep to the order chosen.
    setDynamicSortFilter(true);
}

int DatasetSortModel::datasetRow(const QAbstractItemModel* model, int viewRow)
{
    const auto* sorted = qobject_cast<const QAbstractProxyModel*>(model);
    if (!sorted || viewRow < 0) return viewRow;
    return sorted->mapToSource(sorted->index(viewRow, 0)).row();
}

int DatasetSortModel::viewRow(const QAbstractItemModel* model, int datasetRow)
{
    const auto* sorted = qobject_cast<const QAbstractProxyModel*>(model);
    if (!sorted || datasetRow < 0) return datasetRow;
    const QAbstractItemModel* source = sorted->sourceModel();
    // The bound is checked against the rows the source has announced so far.
    if (!source || datasetRow >= source->rowCount()) return -1;
    return sorted->mapFromSource(source->index(datasetRow, 0)).row();
}

bool DatasetSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Compares raw values, not shown text, in which "10" would come before "9".
    return gridorder::compareValues(left.data(DatasetModel::ValueRole), right.data(DatasetModel::ValueRole)) < 0;
}

}  // namespace nor
