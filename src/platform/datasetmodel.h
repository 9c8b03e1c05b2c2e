#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace nor {

class Dataset;

/// A QTableView model over a Dataset. Rows are fetched as the view scrolls
/// (canFetchMore/fetchMore), so a long list costs only the rows shown.
/// Read-only unless a window names the fields its users may type into and
/// the writer that stores what they type.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset* dataset, QObject* parent = nullptr);

    [[nodiscard]] Dataset* dataset() const { return m_dataset; }
    /// Caption shown in the header for a field (defaults to the field name).
    void setCaption(const QString& field, const QString& caption);
    /// Captions of many fields (field, caption): an open list's views learn of them in one change.
    void setCaptions(const QList<std::pair<QString, QString>>& captions);

    /// Stores one typed cell; true when the value was taken. A writer that
    /// refuses tells the user why; the cell keeps what it showed.
    using CellWriter = std::function<bool(int row, const QString& field, const QVariant& value)>;
    /// The cells of these fields take typed values, each handed to `write`;
    /// an empty list makes the model read-only again.
    void setEditableFields(const QStringList& fields, CellWriter write);
    [[nodiscard]] bool isEditable(const QString& field) const;

    /// A check column bound to no field, after the dataset's fields: named
    /// `field` (its FieldNameRole), headed `caption`, ticked on the rows
    /// `marked` names. An empty field removes it.
    void setMarkColumn(const QString& field, const QString& caption, std::function<bool(int row)> marked);
    /// The mark column's index; -1 without one or while the dataset is closed.
    [[nodiscard]] int markColumn() const;
    /// The mark of a row changed: its cell is drawn again.
    void markChanged(int row);

    /// A cell's shown text in place of its value's, where the window has
    /// one to say (a TL value a row cannot have); nothing: the value's own.
    using TextRule = std::function<std::optional<QString>(const Dataset& rows, int row, int column)>;
    void setTextRule(TextRule rule) { m_textRule = std::move(rule); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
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
    QStringList m_editable;  ///< upper-case field names
    CellWriter m_write;
    QString m_markField;
    QString m_markCaption;
    std::function<bool(int row)> m_marked;
    TextRule m_textRule;
};

}  // namespace nor
