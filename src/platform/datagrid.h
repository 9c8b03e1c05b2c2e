#pragma once

#include "datagriddelegate.h"
#include "datagridexport.h"
#include "datagridfilter.h"
#include "datagridselectionorder.h"
#include "datagridsummary.h"
#include "dataset.h"
#include "gridlayout.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QItemSelection;
class QLabel;
class QMenu;
class QItemSelectionModel;
class QTableView;

namespace nor {

class DatasetModel;
class DataGridColumns;
class DataGridFooter;
class DataGridGroupModel;
class DataGridFilterBar;
class DataGridGroupPanel;
class DataGridView;
class Messages;

/// The grid every window shows its rows in: a read-only table over a
/// Dataset whose current row follows the grid's current row and back.
///
/// A plain list is lazy: rows are fetched as they are shown (and as the
/// incremental search needs them). Footer summaries, grouping, a client-side
/// sort and the export need every row and fetch them all when they are
/// switched on; footer summaries need none when the window gives the grid
/// footer totals the server computes.
///
/// Columns are addressed by field name. The grid keeps their order, widths
/// and visibility across reopening of the dataset, and saves them with the
/// grouping, the summaries and the sort into a layout file.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    /// Colours of a cell from its value and its dataset row.
    using ColourRule = std::function<CellColours(const QVariant& value, int datasetRow)>;

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // ---- data ----
    /// Shows the dataset (or nothing for nullptr); the grid does not own it.
    void setDataset(Dataset* dataset);
    [[nodiscard]] Dataset* dataset() const { return m_dataset; }
    [[nodiscard]] DatasetModel* datasetModel() const { return m_model; }
    [[nodiscard]] QTableView* view() const;
    /// Heading of a field's column (the field name by default).
    void setCaption(const QString& field, const QString& caption);
    /// Headings of many columns (field, heading) in one change of the header.
    void setCaptions(const QList<std::pair<QString, QString>>& captions);
    /// Where errors of moving the dataset's current row are shown (a refused post).
    void setMessages(Messages* messages) { m_messages = messages; }

    // ---- columns ----
    /// Shows these fields in this order and hides every other field.
    void setVisibleColumns(const QStringList& fields);
    void setColumnVisible(const QString& field, bool visible);
    [[nodiscard]] bool isColumnVisible(const QString& field) const;
    void setColumnWidth(const QString& field, int width);
    [[nodiscard]] int columnWidth(const QString& field) const;
    /// Moves a column to a display position (0 leftmost, hidden columns counted).
    void moveColumn(const QString& field, int position);
    /// The fields of the dataset in display order, hidden ones included.
    [[nodiscard]] QStringList columnOrder() const;
    /// Puts the current cell on the first column shown and the view at its
    /// left edge. The grid does it itself whenever its rows open again and
    /// whenever its columns are arranged (shown, hidden, a layout restored).
    void startAtFirstColumn();

    // ---- current row and selection ----
    /// Several rows can be selected with Ctrl and Shift (on by default).
    void setMultiSelect(bool on);
    [[nodiscard]] int currentDatasetRow() const;
    /// The dataset row shown in a row of the view; -1 for group and footer rows.
    [[nodiscard]] int datasetRowAt(int viewRow) const;
    /// The view row that shows a dataset row (opening its group); -1 when not shown.
    int viewRowOf(int datasetRow);
    /// Dataset rows of the selection in the order the user selected them.
    [[nodiscard]] QList<int> selectedDatasetRows() const;
    /// The field's values of the selected rows, in the order the user selected them.
    [[nodiscard]] QVariantList selectedKeys(const QString& field) const;

    // ---- marks ----
    /// A check column bound to no field (`field` names it in the layout,
    /// `caption` heads it), placed and shown like any column. A press on one
    /// of its cells ticks or unticks that row. The ticks are dataset row
    /// positions: they stay through a new listing until cleared.
    void setMarkColumn(const QString& field, const QString& caption);
    [[nodiscard]] const QString& markField() const { return m_markField; }
    void toggleMark(int datasetRow);
    [[nodiscard]] bool isMarked(int datasetRow) const { return m_marks.contains(datasetRow); }
    /// The ticked row positions in ascending order.
    [[nodiscard]] QList<int> markedRows() const;
    void clearMarks();

    // ---- incremental search ----
    /// Typing while the grid has the focus moves to the first row whose text
    /// in the field begins with the typed text; an empty field searches the
    /// column of the current cell.
    void setIncrementalSearch(bool on, const QString& field = {});
    [[nodiscard]] bool isIncrementalSearchOn() const { return m_searchOn; }
    /// Moves to the first row whose text in the search column begins with the
    /// text (Turkish case rules), fetching rows only as far as needed. Returns
    /// false, and stays, when no row matches.
    bool incrementalSearch(const QString& text);
    /// Moves to the next (or previous) row that matches the typed text.
    bool searchNext(bool forward = true);
    [[nodiscard]] const QString& searchText() const { return m_searchText; }

    // ---- summaries ----
    /// A footer summary of the field (one per field; a new one replaces it).
    void addFooterSummary(const QString& field, SummaryKind kind, const QString& format = {});
    void clearFooterSummaries();
    [[nodiscard]] const QList<SummaryItem>& footerSummaries() const { return m_footerItems; }
    /// The footer figures of every row the dataset's statement selects, by
    /// field, for the items asked; nullopt when they cannot be had so.
    using FooterTotals = std::function<std::optional<QHash<QString, QVariant>>(const QList<SummaryItem>& items)>;
    /// Takes the footer from `totals` (asked once each time the dataset
    /// opens or a row is changed through it), so the footer alone no longer
    /// fetches every row. While a column filter holds, or when `totals`
    /// gives nullopt, the grid sums the rows itself.
    void setFooterTotals(FooterTotals totals);
    /// The footer and group-footer summaries of the field follow `rule`
    /// rather than their kind's arithmetic (an empty rule gives them back).
    /// The rule reads the rows, so a footer with one is summed over the
    /// fetched rows, never taken from the footer totals.
    void setSummaryRule(const QString& field, SummaryRule rule);
    /// The money rules of the footer and group footers: the amount columns
    /// summed per currency, cancelled documents counted but summed nowhere.
    void setMoneyColumns(const MoneyColumns& money);
    [[nodiscard]] const MoneyColumns& moneyColumns() const { return m_money; }
    /// The raw footer summary of a field; null when it has none.
    [[nodiscard]] QVariant footerValue(const QString& field) const;
    /// The footer text of a field as shown.
    [[nodiscard]] QString footerText(const QString& field) const;
    /// A group-footer summary of the field, shown under each group.
    void addGroupSummary(const QString& field, SummaryKind kind, const QString& format = {});
    void clearGroupSummaries();
    [[nodiscard]] const QList<SummaryItem>& groupSummaries() const { return m_groupItems; }

    // ---- grouping ----
    /// Groups the rows by these fields, outermost first; an empty list ends the grouping.
    void setGroupFields(const QStringList& fields);
    [[nodiscard]] const QStringList& groupFields() const { return m_groupFields; }
    [[nodiscard]] bool isGrouped() const;
    void setGroupPanelVisible(bool visible);
    [[nodiscard]] bool isGroupPanelVisible() const;
    /// Hint of the group panel while nothing is grouped.
    void setGroupPanelText(const QString& text);
    void expandAll();
    void collapseAll();
    /// Group text of a group row ("CAPTION : value"); empty for other rows.
    [[nodiscard]] QString groupText(int viewRow) const;
    /// Raw group summary of a field for a group or group-footer row.
    [[nodiscard]] QVariant groupSummaryValue(int viewRow, const QString& field) const;
    [[nodiscard]] bool isGroupRow(int viewRow) const;
    [[nodiscard]] bool isGroupFooterRow(int viewRow) const;

    // ---- sorting ----
    /// Header clicks sort the rows on the client (fetching them all). Off by
    /// default: a window sorts by its own select when headerFieldClicked comes.
    void setClientSortEnabled(bool on);
    void sortBy(const QString& field, Qt::SortOrder order = Qt::AscendingOrder);
    void clearSort();
    [[nodiscard]] const QString& sortField() const { return m_sortField; }
    [[nodiscard]] Qt::SortOrder sortOrder() const { return m_sortOrder; }
    /// Shows the sort mark on a column without sorting anything (the window's
    /// own order); an empty field removes it.
    void setSortIndicator(const QString& field, Qt::SortOrder order);

    // ---- column filter ----
    /// Offers the column filter in the heading's menu ("Filtre": the
    /// column's values, "Özel...", "(Boş olanlar)", "(Boş olmayanlar)",
    /// "Hepsi") and shows the filter bar while a filter holds. Off by default;
    /// switching it off ends every filter.
    void setColumnFilterEnabled(bool on);
    [[nodiscard]] bool isColumnFilterEnabled() const { return m_filterEnabled; }
    /// Sets a column's condition (fetching every row); the grid, its footer
    /// and its export show only the rows that meet every condition.
    void setColumnFilter(const GridFilter::Condition& condition);
    /// Ends a column's condition; an empty field ends them all.
    void clearColumnFilter(const QString& field = {});
    [[nodiscard]] const GridFilter& columnFilter() const { return m_filter; }
    /// The filter bar's text ("Tutar büyük 100 ve …"); "<Filtre boş>" without a filter.
    [[nodiscard]] QString filterText() const;
    /// The values a column's filter list offers: its distinct values in order, at most `limit`.
    [[nodiscard]] QVariantList filterValues(const QString& field, int limit = 200) const;
    /// Shows the custom-condition dialog for a column; false when cancelled.
    bool editCustomFilter(const QString& field);

    // ---- colours ----
    /// Adds a colour rule for the cells of a field. Rules run in the order they
    /// were added; the first that gives a background (or a foreground) sets it.
    void addColourRule(const QString& field, ColourRule rule);
    void clearColourRules();
    [[nodiscard]] CellColours cellColours(int datasetRow, const QString& field) const;

    // ---- texts ----
    /// Text painted while the grid has no rows.
    void setEmptyText(const QString& text);
    [[nodiscard]] QString emptyText() const;

    // ---- layout ----
    [[nodiscard]] GridLayout gridLayout() const;
    void applyLayout(const GridLayout& layout);
    /// Writes the layout into the file's "GridView" section; false when it cannot.
    bool saveLayout(const QString& path) const;
    /// Restores the layout from the file; false, with nothing changed, when the
    /// file or its "GridView" section is missing. Fields the dataset no longer
    /// has are passed over; fields the file does not know keep their place at the end.
    bool restoreLayout(const QString& path);

    // ---- export ----
    /// Every row (all fetched, groups expanded) of the visible columns, with the
    /// group and footer summaries.
    [[nodiscard]] GridExport exportRows();

signals:
    /// A column heading was clicked.
    void headerFieldClicked(const QString& field);
    /// A data row was double-clicked (pickers accept with it).
    void rowDoubleClicked(int datasetRow);
    void selectionChanged();
    void groupFieldsChanged(const QStringList& fields);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Rule {
        QString field;
        ColourRule rule;
    };

    void connectDataset();
    void setViewModel(QAbstractItemModel* model);
    void updateMode();
    [[nodiscard]] bool needsAllRows() const;
    void fetchAllIfNeeded();
    void onDatasetReset();
    void onDatasetRowsChanged();
    void onDatasetRowsEdited();
    void onModelReset();
    void onCurrentChanged(const QModelIndex& current);
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onDatasetCurrentRowChanged(int row);
    void onHeaderClicked(int logical);
    void onRowsShifted(int first, int count);
    void moveViewTo(int datasetRow);
    void moveDatasetTo(int datasetRow);
    bool handleKey(QKeyEvent* event);
    int searchColumn() const;
    int findMatch(const QString& folded, int fromDatasetRow, bool forward);
    void showColumnMenu(const QPoint& pos);
    void addFilterItems(QMenu& menu, const QString& field);
    void filterChanged();
    void startHeaderDrag(int logical);
    void updateGroupPanel();
    void updateFooter();

    void applyColumns();
    void applySortIndicator();
    [[nodiscard]] int defaultWidth(int logical) const;
    /// The logical index of the leftmost column shown; -1 when none shows.
    [[nodiscard]] int firstShownColumn() const;
    [[nodiscard]] QString fieldOfLogical(int logical) const;

    void computeFooter() const;
    /// Whether the footer comes from the footer totals (asking them when not asked yet).
    [[nodiscard]] bool footerFromTotals() const;
    [[nodiscard]] CellColours coloursFor(const QModelIndex& index) const;
    [[nodiscard]] QString footerCell(int logical, bool* number) const;

    QPointer<Dataset> m_dataset;
    DatasetModel* m_model = nullptr;
    DataGridGroupModel* m_groupModel = nullptr;
    DataGridView* m_view = nullptr;
    DataGridFooter* m_footer = nullptr;
    DataGridGroupPanel* m_groupPanel = nullptr;
    Messages* m_messages = nullptr;
    QList<QMetaObject::Connection> m_datasetConnections;
    QList<QMetaObject::Connection> m_modelConnections;

    std::unique_ptr<DataGridColumns> m_columns;
    QHash<QString, QString> m_captions;

    QStringList m_groupFields;
    QString m_sortField;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_clientSort = false;
    QString m_indicatorField;
    Qt::SortOrder m_indicatorOrder = Qt::AscendingOrder;

    QList<SummaryItem> m_footerItems;
    QHash<QString, SummaryRule> m_summaryRules;  // by field in capitals
    MoneyColumns m_money;
    QList<SummaryItem> m_groupItems;
    mutable QHash<QString, QVariant> m_footerValues;
    mutable bool m_footerDirty = true;
    FooterTotals m_footerTotals;
    mutable std::optional<QHash<QString, QVariant>> m_givenFooter;  // the last answer of m_footerTotals
    mutable bool m_footerAsked = false;

    std::vector<Rule> m_rules;

    GridFilter m_filter;
    bool m_filterEnabled = false;
    DataGridFilterBar* m_filterBar = nullptr;

    QString m_markField;
    QString m_markCaption;
    QSet<int> m_marks;

    bool m_searchOn = false;
    QString m_searchField;
    QString m_searchText;
    bool m_searching = false;
    bool m_syncing = false;

    DataGridSelectionOrder m_selectionOrder;

    int m_headerPressed = -1;
    QPoint m_headerPressPos;
};

}  // namespace nor
