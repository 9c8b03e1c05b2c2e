#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

namespace nor {

class Dataset;

/// A QTableView model over a Dataset. Rows are fetched as the view scrolls
/// (canFetchMore/fetchMore), so a long list costs only the rows shown.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset* dataset, QObject* parent = nullptr);

    [[nodiscard]] Dataset* dataset() const { return m_dataset; }
    /// Caption shown in the header for a field (defaults to the field name).
    void setCaption(const QString& field, const QString& caption);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    /// Role giving the raw value of a cell (a number stays a number).
    static constexpr int ValueRole = Qt::UserRole + 1;
    /// Role giving the field name of a column (header).
    static constexpr int FieldNameRole = Qt::UserRole + 2;

private:
    QPointer<Dataset> m_dataset;
    QHash<QString, QString> m_captions;
    bool m_appending = false;
};

}  // namespace nor
