#pragma once

#include "datagridsummary.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <vector>

namespace nor {

class Dataset;
class DatasetModel;

/// The data grid's rows when they are grouped or sorted on the client: a flat
/// table over a DatasetModel that holds every row of the dataset, with a
/// group row before each group, the group's rows (or its subgroups) while it
/// is expanded, and a group-footer row with the group summaries after them.
/// Groups follow the values of their fields in order (Turkish alphabet for
/// texts); within a group the rows keep the dataset's order unless a sort
/// field is given. New groups start expanded; a group the user collapsed
/// stays collapsed when the rows are rebuilt.
class DataGridGroupModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class RowKind { Data, Group, GroupFooter };
    /// Role giving the RowKind of a row (as int); models without it have data rows only.
    static constexpr int RowKindRole = Qt::UserRole + 20;
    /// Role giving the nesting level of a group or group-footer row (0 outermost).
    static constexpr int LevelRole = Qt::UserRole + 21;
    /// Role telling whether a group row is expanded.
    static constexpr int ExpandedRole = Qt::UserRole + 22;

    explicit DataGridGroupModel(DatasetModel* source, QObject* parent = nullptr);
    /// The dataset's model the rows come from.
    [[nodiscard]] DatasetModel* datasetModel() const;

    /// Groups by the fields (outermost first) and orders the rows within the
    /// groups by the sort field (none when empty); fields the dataset lacks
    /// are passed over. Rebuilds the rows.
    void configure(const QStringList& groupFields, const QString& sortField, Qt::SortOrder order);
    void setGroupSummaries(const QList<SummaryItem>& items);
    /// The fields (in capitals) whose group summaries follow a rule of the window.
    void setSummaryRules(const QHash<QString, SummaryRule>& rules);
    /// The money rules of the group summaries (DataGrid::setMoneyColumns).
    void setMoneyColumns(const MoneyColumns& money);
    /// Rows the predicate refuses are left out (the grid's column filter);
    /// takes effect at the next configure().
    void setRowFilter(std::function<bool(int datasetRow)> accepts) { m_rowFilter = std::move(accepts); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// A data row's cell is typed into the dataset's own model (where that
    /// model lets the field be edited); group and footer rows take nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    [[nodiscard]] RowKind rowKind(int row) const;
    [[nodiscard]] int level(int row) const;
    /// The dataset row shown in a data row; -1 for group and group-footer rows.
    [[nodiscard]] int datasetRow(int row) const;
    /// The row that shows a dataset row, expanding the groups around it; -1 when the row is not there.
    int rowOfDatasetRow(int datasetRow);
    /// Every dataset row in the order the grid shows them, collapsed groups included.
    [[nodiscard]] const std::vector<int>& orderedDatasetRows() const { return m_order; }
    /// Position of a dataset row in orderedDatasetRows(); -1 when not there.
    [[nodiscard]] int positionOf(int datasetRow) const;

    /// The dataset row a view row of `model` shows: through the groups when
    /// the model is a DataGridGroupModel, the row itself when it is the
    /// dataset's own model; -1 for group and footer rows.
    [[nodiscard]] static int datasetRowIn(const QAbstractItemModel* model, int viewRow);
    /// The view row of `model` that shows a dataset row, opening its groups;
    /// -1 when the row is not shown (left out by the filter, or not there).
    static int viewRowIn(QAbstractItemModel* model, int datasetRow);

    [[nodiscard]] bool isExpanded(int row) const;
    void setExpanded(int row, bool expanded);
    void setAllExpanded(bool expanded);

    /// "CAPTION : value" of a group row.
    [[nodiscard]] QString groupText(int row) const;
    /// Raw group summary of a column for a group or group-footer row; null where none.
    [[nodiscard]] QVariant groupSummary(int row, int column) const;
    [[nodiscard]] bool hasGroupFooters() const;

    /// One row as the export sees it: every group expanded.
    struct ExportRow {
        RowKind kind = RowKind::Data;
        int level = 0;
        int datasetRow = -1;              ///< data rows
        QString text;                     ///< group rows
        std::vector<QVariant> summaries;  ///< group-footer rows, one per column
    };
    [[nodiscard]] std::vector<ExportRow> exportRows() const;

private:
    std::function<bool(int datasetRow)> m_rowFilter;
    struct Group {
        int parent = -1;
        int level = 0;
        int rank = 0;
        int firstChild = -1, childCount = 0;
        int first = 0, count = 0;  // span of m_order
        QString path;
        bool expanded = true;
    };
    struct Node {
        RowKind kind;
        int index;  // group index, or a position in m_order
        friend bool operator==(const Node&, const Node&) = default;
    };
    // Distinct values of one key column, in order, and each row's rank among them.
    struct KeyColumn {
        int column = -1;
        std::vector<int> rank;
        std::vector<QString> keys;
        std::vector<QVariant> values;
    };

    [[nodiscard]] Dataset* dataset() const;
    void rebuild();
    void compute();
    void rankColumn(KeyColumn& key) const;
    std::pair<int, int> buildLevel(int level, int parent, int begin, int end);
    void appendGroup(int group, bool allExpanded, std::vector<Node>& out) const;
    [[nodiscard]] std::vector<Node> flatten(bool allExpanded) const;
    void showRows(std::vector<Node> rows);
    void indexRows();
    void computeSummaries() const;
    void onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    [[nodiscard]] int summaryItemOf(int column) const;
    [[nodiscard]] QString groupTextOf(int group) const;

    QPointer<DatasetModel> m_source;
    QStringList m_groupFields;
    QString m_sortField;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QList<SummaryItem> m_summaryItems;
    QHash<QString, SummaryRule> m_summaryRules;
    MoneyColumns m_money;

    std::vector<KeyColumn> m_keys;  // group levels, then the sort column
    int m_levels = 0;
    bool m_sorted = false;
    std::vector<int> m_order;         // dataset rows in display order
    std::vector<int> m_posOfDataset;  // dataset row -> position in m_order
    std::vector<Group> m_groups;
    int m_rootCount = 0;
    std::vector<Node> m_rows;
    std::vector<int> m_rowOfPos;  // position in m_order -> row, -1 while collapsed
    std::vector<int> m_rowOfGroup;
    QSet<QString> m_collapsed;

    mutable std::vector<std::vector<QVariant>> m_summaries;  // per group, per column
    mutable bool m_summariesDirty = true;
};

}  // namespace nor
