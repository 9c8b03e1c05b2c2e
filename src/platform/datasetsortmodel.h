#pragma once

#include <QSortFilterProxyModel>

namespace nor {

/// @brief A view's own order of the rows a DatasetModel holds: a heading's
/// click sorts them as the data grid orders values (the Turkish alphabet,
/// numbers and dates by value), the dataset keeping its own order. The
/// view's rows are then no longer the dataset's: datasetRow() and viewRow()
/// map them, for a view over either model.
class DatasetSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit DatasetSortModel(QObject* parent = nullptr);

    /// The dataset row a view row of `model` shows; the row itself where the model sorts nothing.
    [[nodiscard]] static int datasetRow(const QAbstractItemModel* model, int viewRow);
    /// The view row of `model` that shows a dataset row; -1 when it is not shown.
    [[nodiscard]] static int viewRow(const QAbstractItemModel* model, int datasetRow);

protected:
    [[nodiscard]] bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace nor
