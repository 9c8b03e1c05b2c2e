/*
 * Presents a dataset to Qt's item views as a table: cells are read from the dataset on request,
 * and its change signals become the model notifications that views listen for. Typed values go the
 * other way, through setData() to the writer given with setEditableFields(). An optional mark
 * column sits just past the last field, so column numbers below fieldCount() mean the same in the
 * model and the dataset. The dataset is held by a QPointer, and the methods cope with it being
 * gone.
 */
#include "datasetmodel.h"

#include "dataset.h"
#include "displayformat.h"

#include <algorithm>

namespace nor {

DatasetModel::DatasetModel(Dataset* dataset, QObject* parent) : QAbstractTableModel(parent), m_dataset(dataset)
{
    connect(dataset, &Dataset::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(dataset, &Dataset::rowsAppended, this, [this](int first, int last) {
        // fetchMore() of this model already announced the rows.
        if (m_appending) return;
        beginInsertRows({}, first, last);
        endInsertRows();
    });
    connect(dataset, &Dataset::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        endInsertRows();
    });
    connect(dataset, &Dataset::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        endRemoveRows();
    });
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        // A negative row names no cell and is dropped. Otherwise the whole row is announced, the
        // mark column included, because columnCount() counts it.
        if (row >= 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DatasetModel::setCaption(const QString& field, const QString& caption)
{
    setCaptions({{field, caption}});
}

void DatasetModel::setCaptions(const QList<std::pair<QString, QString>>& captions)
{
    int first = -1;
    int last = -1;
    for (const auto& [field, caption] : captions) {
        const QString key = field.toUpper();
        const auto known = m_captions.constFind(key);
        if (known != m_captions.cend() && *known == caption) continue;
        m_captions.insert(key, caption);
        // The caption is kept even when no column can show it yet: while the dataset is closed
        // columnCount() is 0, so nothing is announced and headerData() finds the caption later.
        const int column = m_dataset ? m_dataset->fieldIndex(key) : -1;
        if (column < 0 || column >= columnCount()) continue;
        // Widens one span over the changed columns: captions for columns 5 and then 2 give first 2
        // and last 5, so a single signal covers 2 to 5.
        first = first < 0 ? column : std::min(first, column);
        last = std::max(last, column);
    }
    // Headings given to an open list: the views size their columns again, the
    // header measuring and repainting once for them all, not once a heading.
    if (first >= 0) emit headerDataChanged(Qt::Horizontal, first, last);
}

void DatasetModel::setEditableFields(const QStringList& fields, CellWriter write)
{
    m_editable.clear();
    for (const QString& f : fields) m_editable << f.toUpper();
    // An empty field list also drops the writer, releasing whatever it captured.
    m_write = m_editable.isEmpty() ? CellWriter() : std::move(write);
    // Qt has no signal for changed item flags, so all cells are announced instead.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::EditRole});
}

void DatasetModel::setMarkColumn(const QString& field, const QString& caption, std::function<bool(int row)> marked)
{
    // A full reset covers adding, renaming and removing the column alike, since columnCount() may
    // change; views lose their selection with it.
    beginResetModel();
    m_markField = field.toUpper();
    m_markCaption = caption;
    m_marked = m_markField.isEmpty() ? std::function<bool(int)>() : std::move(marked);
    endResetModel();
}

int DatasetModel::markColumn() const
{
    if (m_markField.isEmpty() || !m_dataset || !m_dataset->isOpen()) return -1;
    // With 8 fields, numbered 0 to 7, the mark column is 8 and columnCount() gives 9.
    return m_dataset->fieldCount();
}

void DatasetModel::markChanged(int row)
{
    const int column = markColumn();
    if (column >= 0 && row >= 0 && row < rowCount()) emit dataChanged(index(row, column), index(row, column));
}

bool DatasetModel::isEditable(const QString& field) const
{
    return m_write && m_editable.contains(field.toUpper());
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The column bound keeps the mark column away from fieldInfo(), which indexes the field list
    // without a check.
    if (index.isValid() && m_dataset && index.column() < m_dataset->fieldCount() &&
        isEditable(m_dataset->fieldInfo(index.column()).name))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_dataset || index.column() >= m_dataset->fieldCount())
        return false;
    const QString field = m_dataset->fieldInfo(index.column()).name;
    if (!isEditable(field)) return false;
    // A cell left as it was (an empty cell left empty) writes nothing.
    const QVariant shown = m_dataset->value(index.row(), index.column());
    // Null and an empty string count as equal here, and true tells the view the edit was accepted.
    // Clearing a filled cell still reaches the writer.
    if ((shown.isNull() && value.toString().isEmpty()) || (!shown.isNull() && shown == value)) return true;
    // The model stores nothing itself. Views read the cell again through data(), so a new value
    // shows only once the writer has put it in the dataset.
    if (!m_write(index.row(), field, value)) return false;
    emit dataChanged(index, index);
    return true;
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataset) return 0;
    return m_dataset->rowCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataset || !m_dataset->isOpen()) return 0;
    return m_dataset->fieldCount() + (m_markField.isEmpty() ? 0 : 1);
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_dataset) return {};
    // The mark column has no field behind it, so it answers only the check state and ValueRole,
    // the role DatasetSortModel compares by.
    if (index.column() >= m_dataset->fieldCount()) {
        if (index.column() != markColumn()) return {};
        if (role == Qt::CheckStateRole) return m_marked && m_marked(index.row()) ? Qt::Checked : Qt::Unchecked;
        if (role == ValueRole) return m_marked && m_marked(index.row());
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            // The rule is asked first; when it returns nothing, the dataset's formatted text is
            // used. An empty string is still an answer and leaves the cell blank.
            if (m_textRule)
                if (std::optional<QString> text = m_textRule(*m_dataset, index.row(), index.column())) return *text;
            return m_dataset->displayText(index.row(), index.column());
        case Qt::EditRole:
        case ValueRole:
            return m_dataset->value(index.row(), index.column());
        case Qt::TextAlignmentRole: {
            const auto t = m_dataset->fieldInfo(index.column()).type;
            if (t == FieldType::Float || t == FieldType::Integer)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        }
        default:
            return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Without a mark column markColumn() is -1, so the test for a non-negative section stops
    // section -1 from matching it.
    if (orientation == Qt::Horizontal && section >= 0 && section == markColumn()) {
        if (role == Qt::DisplayRole) return m_markCaption;
        if (role == FieldNameRole) return m_markField;
        return {};
    }
    if (orientation != Qt::Horizontal || !m_dataset || section < 0 || section >= m_dataset->fieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString name = m_dataset->fieldInfo(section).name;
    if (role == Qt::DisplayRole) {
        const auto it = m_captions.constFind(name);
        // A missing caption is passed as nullopt, which keeps it distinct from a caption set to an
        // empty string.
        return displayformat::columnHeading(name, it == m_captions.cend() ? std::nullopt : std::optional(*it));
    }
    if (role == FieldNameRole) return name;
    return {};
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_dataset && m_dataset->isOpen() && !m_dataset->isAllFetched();
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_dataset) return;
    // Announce the rows before they exist would need their count; fetch first,
    // then insert the span that arrived.
    const int before = m_dataset->rowCount();
    // The flag must be up during the fetch, or the rowsAppended handler would announce the same
    // rows a second time.
    m_appending = true;
    m_dataset->fetchMore();
    m_appending = false;
    const int after = m_dataset->rowCount();
    // Going from 200 to 400 rows announces 200 to 399. When the dataset's filter hides the whole
    // batch the count stays the same and nothing is announced.
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        endInsertRows();
    }
}

}  // namespace nor
