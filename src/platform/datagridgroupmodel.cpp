/*
 * Turns the rows of a dataset model into a flat table in which group heading rows and, if
 * summaries are set, group footer rows stand between the data rows. A rebuild ranks the key
 * columns, sorts the dataset rows into an order of positions, drops filtered rows, cuts the order
 * into nested groups and flattens these into the visible rows. Three numberings therefore meet
 * here: dataset row, position in the order, and view row. Opening or closing a group only flattens
 * again, while a changed key value rebuilds everything. Group sums are computed when first asked
 * for after a change.
 */
#include "datagridgroupmodel.h"

#include "datagridorder.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "displayformat.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace nor {

DataGridGroupModel::DataGridGroupModel(DatasetModel* source, QObject* parent)
    : QAbstractTableModel(parent), m_source(source)
{
    connect(source, &QAbstractItemModel::modelReset, this, &DataGridGroupModel::rebuild);
    connect(source, &QAbstractItemModel::rowsInserted, this, &DataGridGroupModel::rebuild);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &DataGridGroupModel::rebuild);
    connect(source, &QAbstractItemModel::layoutChanged, this, &DataGridGroupModel::rebuild);
    connect(source, &QAbstractItemModel::dataChanged, this, &DataGridGroupModel::onSourceDataChanged);
    connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
}

DatasetModel* DataGridGroupModel::datasetModel() const
{
    return m_source;
}

Dataset* DataGridGroupModel::dataset() const
{
    return m_source ? m_source->dataset() : nullptr;
}

// When only the sorting changes, m_collapsed is kept, so closed groups are still closed after the
// rebuild.
void DataGridGroupModel::configure(const QStringList& groupFields, const QString& sortField, Qt::SortOrder order)
{
    // A new grouping starts with every group open.
    if (groupFields != m_groupFields) m_collapsed.clear();
    m_groupFields = groupFields;
    m_sortField = sortField;
    m_sortOrder = order;
    rebuild();
}

// Gaining the first summary or losing the last one adds or removes footer rows, so the row list
// must be built again. Otherwise the rows stay and only their contents are announced as changed.
void DataGridGroupModel::setGroupSummaries(const QList<SummaryItem>& items)
{
    const bool footersBefore = hasGroupFooters();
    m_summaryItems = items;
    m_summariesDirty = true;
    if (footersBefore != hasGroupFooters())
        showRows(flatten(false));
    else if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The rules are looked up by the exact field text of the summary item, and a rule takes precedence
// over the money columns and the plain accumulator.
void DataGridGroupModel::setSummaryRules(const QHash<QString, SummaryRule>& rules)
{
    m_summaryRules = rules;
    m_summariesDirty = true;
    if (!m_rows.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DataGridGroupModel::setMoneyColumns(const MoneyColumns& money)
{
    m_money = money;
    m_summariesDirty = true;
    if (!m_rows.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool DataGridGroupModel::hasGroupFooters() const
{
    return m_levels > 0 && !m_summaryItems.isEmpty();
}

// A model reset makes attached views drop their selection and current cell; showRows exists to
// avoid that where the groups themselves stay the same.
void DataGridGroupModel::rebuild()
{
    beginResetModel();
    compute();
    endResetModel();
}

// The order of the steps matters: ranking needs every dataset row in m_order, buildLevel needs the
// order sorted and filtered, and flatten needs the groups. A missing or closed dataset yields an
// empty table.
void DataGridGroupModel::compute()
{
    m_keys.clear();
    m_groups.clear();
    m_rows.clear();
    m_rootCount = 0;
    m_levels = 0;
    m_sorted = false;
    m_summariesDirty = true;
    Dataset* ds = dataset();
    const int n = ds && ds->isOpen() ? ds->rowCount() : 0;
    m_order.resize(static_cast<size_t>(n));
    std::iota(m_order.begin(), m_order.end(), 0);
    if (ds && ds->isOpen()) {
        for (const QString& f : m_groupFields) {
            const int col = ds->fieldIndex(f);
            // A group field the dataset lacks is skipped, so a level counts the fields found and
            // need not equal the index in m_groupFields.
            if (col < 0) continue;
            KeyColumn k;
            k.column = col;
            m_keys.push_back(std::move(k));
        }
        m_levels = static_cast<int>(m_keys.size());
        // The sort column goes in last, after m_levels is fixed. The comparison below relies on
        // finding it at m_keys.back().
        const int sortCol = m_sortField.isEmpty() ? -1 : ds->fieldIndex(m_sortField);
        if (sortCol >= 0) {
            KeyColumn k;
            k.column = sortCol;
            m_keys.push_back(std::move(k));
            m_sorted = true;
        }
    }
    for (KeyColumn& k : m_keys) rankColumn(k);
    if (!m_keys.empty()) {
        const bool descending = m_sortOrder == Qt::DescendingOrder;
        // Groups always run in ascending rank; the sort direction applies only among rows of the
        // same innermost group. Descending swaps the comparison instead of reversing the result,
        // so rows with equal values keep their dataset order both ways.
        std::stable_sort(m_order.begin(), m_order.end(), [this, descending](int a, int b) {
            for (int l = 0; l < m_levels; ++l) {
                const int ra = m_keys[static_cast<size_t>(l)].rank[static_cast<size_t>(a)];
                const int rb = m_keys[static_cast<size_t>(l)].rank[static_cast<size_t>(b)];
                if (ra != rb) return ra < rb;
            }
            if (!m_sorted) return false;
            const KeyColumn& s = m_keys.back();
            const int ra = s.rank[static_cast<size_t>(a)];
            const int rb = s.rank[static_cast<size_t>(b)];
            return descending ? ra > rb : ra < rb;
        });
    }
    // Rows the column filter refuses take no place in the order, the groups or their sums.
    if (m_rowFilter) std::erase_if(m_order, [this](int row) { return !m_rowFilter(row); });
    const int shown = static_cast<int>(m_order.size());
    // Inverse of m_order, with -1 for a row the filter refused. With three dataset rows and the
    // order [2, 0], it becomes [1, -1, 0].
    m_posOfDataset.assign(static_cast<size_t>(n), -1);
    for (int pos = 0; pos < shown; ++pos) m_posOfDataset[static_cast<size_t>(m_order[static_cast<size_t>(pos)])] = pos;
    // The top level is stored first, so its groups are the indices 0 to m_rootCount - 1.
    if (m_levels > 0) m_rootCount = buildLevel(0, -1, 0, shown).second;
    m_rows = flatten(false);
    indexRows();
}

// Fills key.rank per dataset row, and key.keys and key.values per rank. Values B, A, B get the ids
// 0, 1, 0 by first appearance; sorting makes perm [1, 0], and the rows end with the ranks 1, 0, 1.
// Values whose keys differ but which compare as equal keep separate ranks, in order of appearance.
void DataGridGroupModel::rankColumn(KeyColumn& key) const
{
    // Rank the distinct values once and give each row its value's rank, so
    // that grouping and sorting compare integers, not texts.
    Dataset* ds = dataset();
    // Equals the dataset's row count only while m_order is still unfiltered, so this must run
    // before the filter. onSourceDataChanged depends on refused rows having a rank too.
    const int n = static_cast<int>(m_order.size());
    QHash<QString, int> ids;
    std::vector<QString> keys;
    std::vector<QVariant> values;
    std::vector<int> idOfRow(static_cast<size_t>(n));
    for (int row = 0; row < n; ++row) {
        QVariant v = ds->value(row, key.column);
        QString k = gridorder::groupKey(v);
        auto it = ids.constFind(k);
        int id;
        if (it == ids.constEnd()) {
            id = static_cast<int>(values.size());
            ids.insert(k, id);
            // The key may be moved away only now, after the hash has taken its own copy.
            keys.push_back(std::move(k));
            values.push_back(std::move(v));
        } else {
            id = it.value();
        }
        idOfRow[static_cast<size_t>(row)] = id;
    }
    std::vector<int> perm(values.size());
    std::iota(perm.begin(), perm.end(), 0);
    std::stable_sort(perm.begin(), perm.end(), [&values](int a, int b) {
        return gridorder::compareValues(values[static_cast<size_t>(a)], values[static_cast<size_t>(b)]) < 0;
    });
    // perm leads from rank to id; this is the way back, from id to rank.
    std::vector<int> rankOfId(values.size());
    key.keys.resize(values.size());
    key.values.resize(values.size());
    for (size_t r = 0; r < perm.size(); ++r) {
        const auto id = static_cast<size_t>(perm[r]);
        rankOfId[id] = static_cast<int>(r);
        key.keys[r] = std::move(keys[id]);
        // A group shows the first value met for its key, even if later rows hold a differently
        // written value with the same key.
        key.values[r] = std::move(values[id]);
    }
    key.rank.resize(static_cast<size_t>(n));
    for (int row = 0; row < n; ++row)
        key.rank[static_cast<size_t>(row)] = rankOfId[static_cast<size_t>(idOfRow[static_cast<size_t>(row)])];
}

// Cuts the positions begin to end (end excluded) into runs of equal rank and returns the index of
// the first new group and their number. The range must already be sorted by this level, or one
// value would give several groups. Ranks 0, 0, 1 from position 0 give one group with first 0 and
// count 2, and one with first 2 and count 1.
std::pair<int, int> DataGridGroupModel::buildLevel(int level, int parent, int begin, int end)
{
    // The groups of one level are stored side by side, so a group's children
    // are a contiguous run of indices after it.
    const KeyColumn& key = m_keys[static_cast<size_t>(level)];
    const int first = static_cast<int>(m_groups.size());
    for (int i = begin; i < end;) {
        const int rank = key.rank[static_cast<size_t>(m_order[static_cast<size_t>(i)])];
        int j = i + 1;
        while (j < end && key.rank[static_cast<size_t>(m_order[static_cast<size_t>(j)])] == rank) ++j;
        Group g;
        g.parent = parent;
        g.level = level;
        g.rank = rank;
        g.first = i;
        g.count = j - i;
        const QString& k = key.keys[static_cast<size_t>(rank)];
        // The path joins the keys from the outermost group inwards, so the same value under two
        // parents gives two paths. Group indices change with a rebuild but paths do not, which is
        // why m_collapsed remembers paths.
        g.path = parent >= 0 ? m_groups[static_cast<size_t>(parent)].path + QChar(0x1F) + k : k;
        g.expanded = !m_collapsed.contains(g.path);
        m_groups.push_back(std::move(g));
        i = j;
    }
    const int count = static_cast<int>(m_groups.size()) - first;
    // The children are built only after the whole level is stored; recursing inside the loop above
    // would scatter the siblings.
    if (level + 1 < m_levels) {
        for (int gi = first; gi < first + count; ++gi) {
            // Copied out, and the group indexed afresh each time, because the recursive call
            // appends to m_groups and may move its elements.
            const int b = m_groups[static_cast<size_t>(gi)].first;
            const int e = b + m_groups[static_cast<size_t>(gi)].count;
            const auto [fc, cc] = buildLevel(level + 1, gi, b, e);
            m_groups[static_cast<size_t>(gi)].firstChild = fc;
            m_groups[static_cast<size_t>(gi)].childCount = cc;
        }
    }
    return {first, count};
}

// Appends a group's heading, its contents and its footer. A closed group gives its heading alone,
// without a footer. Inner footers come before the outer one, since each follows its group's
// contents.
void DataGridGroupModel::appendGroup(int group, bool allExpanded, std::vector<Node>& out) const
{
    const Group& g = m_groups[static_cast<size_t>(group)];
    out.push_back({RowKind::Group, group});
    if (!allExpanded && !g.expanded) return;
    if (g.level == m_levels - 1) {
        for (int pos = g.first; pos < g.first + g.count; ++pos) out.push_back({RowKind::Data, pos});
    } else {
        for (int c = g.firstChild; c < g.firstChild + g.childCount; ++c) appendGroup(c, allExpanded, out);
    }
    if (hasGroupFooters()) out.push_back({RowKind::GroupFooter, group});
}

// Only computes the list and leaves m_rows alone, so the caller can swap it in during a reset,
// pass it to showRows or use it for an export.
std::vector<DataGridGroupModel::Node> DataGridGroupModel::flatten(bool allExpanded) const
{
    std::vector<Node> out;
    // Room for the largest case: each position once, and per group a heading and perhaps a footer.
    out.reserve(m_order.size() + m_groups.size() * (hasGroupFooters() ? 2 : 1));
    if (m_levels == 0) {
        for (int pos = 0; pos < static_cast<int>(m_order.size()); ++pos) out.push_back({RowKind::Data, pos});
    } else {
        for (int g = 0; g < m_rootCount; ++g) appendGroup(g, allExpanded, out);
    }
    return out;
}

// Must follow each change of m_rows. Positions and groups inside a closed group keep -1, meaning
// that they have no row in the view; footers are not indexed.
void DataGridGroupModel::indexRows()
{
    m_rowOfPos.assign(m_order.size(), -1);
    m_rowOfGroup.assign(m_groups.size(), -1);
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        const Node& node = m_rows[static_cast<size_t>(r)];
        if (node.kind == RowKind::Data)
            m_rowOfPos[static_cast<size_t>(node.index)] = r;
        else if (node.kind == RowKind::Group)
            m_rowOfGroup[static_cast<size_t>(node.index)] = r;
    }
}

// Compares the old and new lists from both ends and replaces what lies between. Closing the first
// group of [G0, D0, D1, G1] gives [G0, G1]: prefix 1 and suffix 1, so rows 1 and 2 are removed and
// nothing is inserted. Equal lists announce nothing.
void DataGridGroupModel::showRows(std::vector<Node> rows)
{
    // Expanding or collapsing changes one run of rows; announce it as a
    // removal and an insertion there, so the rows around keep their selection.
    const size_t oldN = m_rows.size(), newN = rows.size();
    size_t prefix = 0;
    while (prefix < oldN && prefix < newN && m_rows[prefix] == rows[prefix]) ++prefix;
    size_t suffix = 0;
    // The bounds leave out the rows already counted in the prefix, so that no row is counted twice
    // when equal rows repeat at the seam.
    while (suffix < oldN - prefix && suffix < newN - prefix && m_rows[oldN - 1 - suffix] == rows[newN - 1 - suffix])
        ++suffix;
    const size_t removed = oldN - prefix - suffix;
    const size_t inserted = newN - prefix - suffix;
    if (removed > 0) {
        beginRemoveRows({}, static_cast<int>(prefix), static_cast<int>(prefix + removed - 1));
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(prefix),
                     m_rows.begin() + static_cast<std::ptrdiff_t>(prefix + removed));
        // The index must be right before the end call, because views and other listeners may query
        // the model from its signal.
        indexRows();
        endRemoveRows();
    }
    if (inserted > 0) {
        beginInsertRows({}, static_cast<int>(prefix), static_cast<int>(prefix + inserted - 1));
        // m_rows now holds just the common prefix and suffix, so taking the full list adds exactly
        // the announced rows.
        m_rows = std::move(rows);
        indexRows();
        endInsertRows();
    }
}

// A flat table: a valid parent has no children, and groups are told apart by RowKindRole and
// LevelRole instead.
int DataGridGroupModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int DataGridGroupModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_source ? 0 : m_source->columnCount();
}

// A row out of range also answers Data, so this is no test of whether a row exists; datasetRow
// returns -1 for it.
DataGridGroupModel::RowKind DataGridGroupModel::rowKind(int row) const
{
    if (row < 0 || row >= rowCount()) return RowKind::Data;
    return m_rows[static_cast<size_t>(row)].kind;
}

// Group levels run from 0 to m_levels - 1, and a data row answers m_levels, one step deeper than
// its innermost group.
int DataGridGroupModel::level(int row) const
{
    if (row < 0 || row >= rowCount()) return 0;
    const Node& node = m_rows[static_cast<size_t>(row)];
    return node.kind == RowKind::Data ? m_levels : m_groups[static_cast<size_t>(node.index)].level;
}

int DataGridGroupModel::datasetRow(int row) const
{
    if (row < 0 || row >= rowCount()) return -1;
    const Node& node = m_rows[static_cast<size_t>(row)];
    return node.kind == RowKind::Data ? m_order[static_cast<size_t>(node.index)] : -1;
}

// The place in the sorted and filtered order, counted without headings and footers and regardless
// of closed groups.
int DataGridGroupModel::positionOf(int datasetRow) const
{
    if (datasetRow < 0 || datasetRow >= static_cast<int>(m_posOfDataset.size())) return -1;
    return m_posOfDataset[static_cast<size_t>(datasetRow)];
}

// Finds the view row and, if the row lies in closed groups, opens them. It can therefore insert
// rows, and view rows the caller noted before may no longer hold. Returns -1 for a row that is out
// of range or filtered out.
int DataGridGroupModel::rowOfDatasetRow(int datasetRow)
{
    if (datasetRow < 0 || datasetRow >= static_cast<int>(m_posOfDataset.size())) return -1;
    const int pos = m_posOfDataset[static_cast<size_t>(datasetRow)];
    if (pos < 0) return -1;  // a row the column filter leaves out
    if (m_rowOfPos[static_cast<size_t>(pos)] >= 0) return m_rowOfPos[static_cast<size_t>(pos)];
    // Open every group around the row, from the outermost in.
    int begin = 0, count = m_rootCount;
    bool changed = false;
    for (int l = 0; l < m_levels; ++l) {
        int found = -1;
        for (int g = begin; g < begin + count; ++g) {
            const Group& grp = m_groups[static_cast<size_t>(g)];
            if (pos >= grp.first && pos < grp.first + grp.count) {
                found = g;
                break;
            }
        }
        if (found < 0) break;
        Group& grp = m_groups[static_cast<size_t>(found)];
        if (!grp.expanded) {
            grp.expanded = true;
            // Forgotten here as well, or the next rebuild would close the group again.
            m_collapsed.remove(grp.path);
            changed = true;
        }
        begin = grp.firstChild;
        count = grp.childCount;
    }
    // One update after all levels are open, instead of one for each level. It also refreshes
    // m_rowOfPos, which the return reads.
    if (changed) showRows(flatten(false));
    return m_rowOfPos[static_cast<size_t>(pos)];
}

bool DataGridGroupModel::isExpanded(int row) const
{
    if (row < 0 || row >= rowCount()) return false;
    const Node& node = m_rows[static_cast<size_t>(row)];
    return node.kind != RowKind::Data && m_groups[static_cast<size_t>(node.index)].expanded;
}

// Also accepts a footer row, which stands for its group.
void DataGridGroupModel::setExpanded(int row, bool expanded)
{
    if (row < 0 || row >= rowCount() || m_rows[static_cast<size_t>(row)].kind == RowKind::Data) return;
    // The group's index is kept because the view row may mean another row after showRows; the
    // groups themselves are not moved by it.
    const int g = m_rows[static_cast<size_t>(row)].index;
    Group& grp = m_groups[static_cast<size_t>(g)];
    if (grp.expanded == expanded) return;
    grp.expanded = expanded;
    if (expanded)
        m_collapsed.remove(grp.path);
    else
        m_collapsed.insert(grp.path);
    showRows(flatten(false));
    // The heading stays in place while the rows below it come and go, so its changed ExpandedRole
    // needs its own signal.
    const int header = m_rowOfGroup[static_cast<size_t>(g)];
    if (header >= 0) emit dataChanged(index(header, 0), index(header, columnCount() - 1));
}

// Sets groups of every level, including those hidden in a closed parent, so opening one group
// after closing all shows its subgroups closed.
void DataGridGroupModel::setAllExpanded(bool expanded)
{
    for (Group& g : m_groups) {
        g.expanded = expanded;
        if (expanded)
            m_collapsed.remove(g.path);
        else
            m_collapsed.insert(g.path);
    }
    showRows(flatten(false));
    if (!m_rows.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Gives a text such as "Grup : A": the source's column heading, then the group's value in the
// dataset's display format.
QString DataGridGroupModel::groupTextOf(int group) const
{
    const Group& g = m_groups[static_cast<size_t>(group)];
    const KeyColumn& key = m_keys[static_cast<size_t>(g.level)];
    Dataset* ds = dataset();
    const QString caption = m_source->headerData(key.column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QString format = ds ? ds->displayFormat(key.column) : QString();
    const QString value = displayformat::formatValue(key.values[static_cast<size_t>(g.rank)], format);
    return caption + QStringLiteral(" : ") + value;
}

QString DataGridGroupModel::groupText(int row) const
{
    if (row < 0 || row >= rowCount() || m_rows[static_cast<size_t>(row)].kind == RowKind::Data) return {};
    return groupTextOf(m_rows[static_cast<size_t>(row)].index);
}

// Returns the first item whose field is this column, or -1, which leaves the footer cell empty.
int DataGridGroupModel::summaryItemOf(int column) const
{
    Dataset* ds = dataset();
    if (!ds) return -1;
    for (int i = 0; i < m_summaryItems.size(); ++i)
        if (ds->fieldIndex(m_summaryItems[i].field) == column) return i;
    return -1;
}

// Does nothing until something marks the sums dirty, so painting many footer cells costs one pass.
// compute() sets the mark too, because m_summaries is indexed by group and must match the size of
// m_groups.
void DataGridGroupModel::computeSummaries() const
{
    if (!m_summariesDirty) return;
    m_summariesDirty = false;
    Dataset* ds = dataset();
    const int columns = columnCount();
    m_summaries.assign(m_groups.size(), std::vector<QVariant>(static_cast<size_t>(columns)));
    if (!ds || m_summaryItems.isEmpty()) return;
    for (const SummaryItem& item : m_summaryItems) {
        const int col = ds->fieldIndex(item.field);
        if (col < 0 || col >= columns) continue;
        const auto rule = m_summaryRules.constFind(item.field);
        // Each group is summed from its own rows and not from its subgroups' results, so averages
        // and special rules are right at every level.
        for (size_t g = 0; g < m_groups.size(); ++g) {
            const Group& grp = m_groups[g];
            QVariant& summary = m_summaries[g][static_cast<size_t>(col)];
            if (rule != m_summaryRules.cend()) {
                QList<int> rows;
                // Positions are turned into dataset rows through m_order; refused rows are not in
                // it and so do not count.
                for (int pos = grp.first; pos < grp.first + grp.count; ++pos) rows << m_order[static_cast<size_t>(pos)];
                summary = (*rule)(*ds, rows);
                continue;
            }
            if (m_money.isSet()) {
                QList<int> rows;
                for (int pos = grp.first; pos < grp.first + grp.count; ++pos) rows << m_order[static_cast<size_t>(pos)];
                summary = moneySummary(*ds, rows, col, item.kind, m_money);
                continue;
            }
            SummaryAccumulator acc;
            for (int pos = grp.first; pos < grp.first + grp.count; ++pos)
                acc.add(ds->value(m_order[static_cast<size_t>(pos)], col));
            summary = acc.result(item.kind);
        }
    }
}

// Answers for a heading row as well as a footer, and gives an invalid value for a data row or a
// column without a summary.
QVariant DataGridGroupModel::groupSummary(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    const Node& node = m_rows[static_cast<size_t>(row)];
    if (node.kind == RowKind::Data) return {};
    computeSummaries();
    return m_summaries[static_cast<size_t>(node.index)][static_cast<size_t>(column)];
}

// The three structure roles are answered for every row. Other roles go to the source for a data
// row, while headings and footers answer only the few handled here.
QVariant DataGridGroupModel::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid() || !m_source || idx.row() >= rowCount()) return {};
    const Node& node = m_rows[static_cast<size_t>(idx.row())];
    switch (role) {
        case RowKindRole:
            return static_cast<int>(node.kind);
        case LevelRole:
            return level(idx.row());
        case ExpandedRole:
            return isExpanded(idx.row());
        default:
            break;
    }
    if (node.kind == RowKind::Data)
        return m_source->data(m_source->index(m_order[static_cast<size_t>(node.index)], idx.column()), role);
    if (node.kind == RowKind::Group) {
        // The text exists in column 0 alone; the other cells of a heading are empty.
        if (role == Qt::DisplayRole && idx.column() == 0) return groupTextOf(node.index);
        return {};
    }
    // Group footer: the group's summary of the column.
    const int item = summaryItemOf(idx.column());
    if (item < 0) return {};
    switch (role) {
        case Qt::DisplayRole: {
            Dataset* ds = dataset();
            return formatSummary(groupSummary(idx.row(), idx.column()), m_summaryItems[item],
                                 ds ? ds->displayFormat(idx.column()) : QString());
        }
        // The unformatted sum, for callers that need the value and not its text.
        case DatasetModel::ValueRole:
            return groupSummary(idx.row(), idx.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant DataGridGroupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && m_source) return m_source->headerData(section, orientation, role);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataGridGroupModel::flags(const QModelIndex& idx) const
{
    if (!idx.isValid() || idx.row() >= rowCount()) return Qt::NoItemFlags;
    // Only data rows can be selected; group and footer rows are stepped over by a selection.
    if (m_rows[static_cast<size_t>(idx.row())].kind != RowKind::Data) return Qt::ItemIsEnabled;
    const Qt::ItemFlags own = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_source) return own;
    // Of the source's flags only the editable one is taken over, so a cell can be edited here only
    // where the source allows it.
    return own | (m_source->flags(m_source->index(datasetRow(idx.row()), idx.column())) & Qt::ItemIsEditable);
}

// Headings and footers have no dataset row and refuse the edit. The view is not updated here: that
// follows from the source's own dataChanged, through onSourceDataChanged.
bool DataGridGroupModel::setData(const QModelIndex& idx, const QVariant& value, int role)
{
    if (!idx.isValid() || !m_source) return false;
    const int row = datasetRow(idx.row());
    if (row < 0) return false;
    return m_source->setData(m_source->index(row, idx.column()), value, role);
}

// Lets callers treat a grouped and a plain model alike: in a plain one the view row is taken to be
// the dataset row.
int DataGridGroupModel::datasetRowIn(const QAbstractItemModel* model, int viewRow)
{
    if (const auto* groups = qobject_cast<const DataGridGroupModel*>(model)) return groups->datasetRow(viewRow);
    if (!model || viewRow < 0 || viewRow >= model->rowCount()) return -1;
    return viewRow;
}

// The way back from datasetRowIn. The model is not const because a grouped one may have to open
// groups to show the row.
int DataGridGroupModel::viewRowIn(QAbstractItemModel* model, int datasetRow)
{
    if (auto* groups = qobject_cast<DataGridGroupModel*>(model)) return groups->rowOfDatasetRow(datasetRow);
    if (!model || datasetRow < 0 || datasetRow >= model->rowCount()) return -1;
    return datasetRow;
}

void DataGridGroupModel::onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    Dataset* ds = dataset();
    if (!ds || m_rows.empty()) return;
    // A changed row moves only when a value it is grouped or sorted by changed.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        if (row < 0 || row >= static_cast<int>(m_posOfDataset.size())) continue;
        for (const KeyColumn& k : m_keys) {
            // Compares the present key with the one recorded when the row was ranked. If a row
            // grouped under A now holds B, the order and the groups no longer fit and are rebuilt.
            const QString now = gridorder::groupKey(ds->value(row, k.column));
            if (now != k.keys[static_cast<size_t>(k.rank[static_cast<size_t>(row)])]) {
                rebuild();
                return;
            }
        }
    }
    // One changed value can alter the footers of every group around its row, so the whole table is
    // announced and not just the changed cells.
    m_summariesDirty = true;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Lists the rows as if every group were open, without touching the expanded state or the view.
// Data rows carry their dataset row, headings their text and footers one summary per column.
std::vector<DataGridGroupModel::ExportRow> DataGridGroupModel::exportRows() const
{
    std::vector<ExportRow> out;
    const std::vector<Node> all = flatten(true);
    out.reserve(all.size());
    // The loop reads m_summaries directly and not through groupSummary, so the sums must be up to
    // date beforehand.
    if (hasGroupFooters()) computeSummaries();
    for (const Node& node : all) {
        ExportRow r;
        r.kind = node.kind;
        if (node.kind == RowKind::Data) {
            r.level = m_levels;
            r.datasetRow = m_order[static_cast<size_t>(node.index)];
        } else {
            r.level = m_groups[static_cast<size_t>(node.index)].level;
            if (node.kind == RowKind::Group)
                r.text = groupTextOf(node.index);
            else
                r.summaries = m_summaries[static_cast<size_t>(node.index)];
        }
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace nor
