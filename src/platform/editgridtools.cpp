/*
 * Adds grouping and filtering to a QTableWidget without moving its data. Changes from the band,
 * the header menu or callers end in apply(), which first undoes its previous result through
 * beforeFill(), then hides the rows that fail the filter and appends heading rows for the groups.
 * Rows are reordered through the vertical header alone, so the logical numbers passed to the value
 * callback stay valid. m_base counts the table's own rows and m_added the headings behind them;
 * both hold until the next apply() or beforeFill().
 */
#include "editgridtools.h"

#include "datagridgrouppanel.h"
#include "datagridorder.h"
#include "displayformat.h"
#include "gridheadermenu.h"
#include "gridtexts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDrag>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace nor {
namespace {

QString gridText(const char* english)
{
    return gridtexts::cxGridToTr(QString::fromLatin1(english));
}

}  // namespace

EditGridTools::EditGridTools(QTableWidget* table, RecordCount records, Value value)
    : QObject(table), m_table(table), m_records(std::move(records)), m_value(std::move(value))
{}

void EditGridTools::switchOn()
{
    // A second call would add another band and label and connect everything twice.
    if (m_on) return;
    m_on = true;
    // The table must already have a parent with a layout. The cast gives null for a layout that is
    // not a box, and the band and label are then not placed in it.
    auto* box = qobject_cast<QBoxLayout*>(m_table->parentWidget()->layout());
    groupBand = new DataGridGroupPanel(m_table->parentWidget());
    groupBand->setObjectName(QStringLiteral("pnl_gruplama"));
    groupBand->setHint(gridText("Drag a column header here to group by that column"));
    filterBar = new QLabel(m_table->parentWidget());
    filterBar->setObjectName(QStringLiteral("lbl_filtre"));
    filterBar->hide();
    if (box) {
        // Inserting the band pushes the table down by one, so its index is asked for again: a
        // table at 2 moves to 3 and the label goes to 4.
        box->insertWidget(box->indexOf(m_table), groupBand);
        box->insertWidget(box->indexOf(m_table) + 1, filterBar);
    }
    groupBand->show();  // added to a window already shown
    connect(groupBand, &DataGridGroupPanel::fieldDropped, this, [this](const QString& field, int position) {
        // Fields are column numbers as text. The column is removed before the position is clamped,
        // since the list may have become shorter: dropping 2 at position 3 of [2, 5, 7] gives [5,
        // 7, 2].
        QList<int> groups = m_groups;
        const int column = field.toInt();
        groups.removeAll(column);
        groups.insert(std::clamp(position, 0, static_cast<int>(groups.size())), column);
        setGroupColumns(groups);
    });
    connect(groupBand, &DataGridGroupPanel::fieldRemoved, this, [this](const QString& field) {
        QList<int> groups = m_groups;
        groups.removeAll(field.toInt());
        setGroupColumns(groups);
    });
    QHeaderView* header = m_table->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, &EditGridTools::showHeaderMenu);
    // Mouse events of a header arrive at its viewport, so the filter sits there. The first
    // function names a column in the form that fieldDropped turns back with toInt().
    header->viewport()->installEventFilter(new HeadingDragToBand(
        header, [](int logical) { return QString::number(logical); }, [this] { return groupBand != nullptr; }));
    apply();
}

QString EditGridTools::caption(int column) const
{
    const QTableWidgetItem* h = m_table->horizontalHeaderItem(column);
    // A column without a header item is named by its number, counted from 1.
    return h ? h->text() : QString::number(column + 1);
}

void EditGridTools::setGroupColumns(const QList<int>& columns)
{
    // Out-of-range columns and repeats are dropped, so {3, 3, -1} gives {3}. The list is cleared
    // before `columns` is read, so callers must not pass m_groups itself.
    m_groups.clear();
    for (const int c : columns)
        if (c >= 0 && c < m_table->columnCount() && !m_groups.contains(c)) m_groups << c;
    if (groupBand) {
        QStringList fields, captions;
        for (const int c : m_groups) {
            fields << QString::number(c);
            captions << caption(c);
        }
        groupBand->setGroups(fields, captions);
    }
    apply();
}

void EditGridTools::setFilter(int column, GridFilter::Op op, const QVariant& value)
{
    m_filter.set({QString::number(column), caption(column), op, value});
    changed();
}

void EditGridTools::clearFilter(int column)
{
    // A negative column clears the conditions of all columns.
    if (column < 0)
        m_filter.clearAll();
    else
        m_filter.clear(QString::number(column));
    changed();
}

void EditGridTools::changed()
{
    apply();
    // The label does not exist before switchOn(), but the filter takes effect all the same.
    if (filterBar) {
        filterBar->setText(m_filter.text());
        filterBar->setVisible(m_filter.isActive());
    }
}

bool EditGridTools::isGroupRow(int row) const
{
    // With m_base 10 and m_added 3, rows 10 to 12 are headings.
    return row >= m_base && row < m_base + m_added;
}

void EditGridTools::beforeFill()
{
    // Silences the table's own signals, so listeners do not take the clean-up for edits. The
    // header's signals still reach the view, which needs them to follow moved rows.
    const QSignalBlocker block(m_table);
    // Rows are cut off only while the count is still what apply() left; after a refill to another
    // count the last rows may be data.
    if (m_added > 0 && m_table->rowCount() == m_base + m_added) m_table->setRowCount(m_base);
    m_added = 0;
    m_table->clearSpans();
    // Restores the natural order from the top: when row i is handled, rows 0 to i-1 are already in
    // place, and moving i up does not disturb them.
    QHeaderView* rows = m_table->verticalHeader();
    for (int i = 0; i < m_table->rowCount(); ++i)
        if (rows->visualIndex(i) != i) rows->moveSection(rows->visualIndex(i), i);
}

void EditGridTools::apply()
{
    beforeFill();
    const QSignalBlocker block(m_table);
    m_base = m_table->rowCount();
    QHeaderView* rows = m_table->verticalHeader();

    // Rows from `records` on, such as the entry row, hold no record: they are neither filtered nor
    // grouped. The minimum guards against a callback that counts more records than there are rows.
    const int records = std::min(m_records(), m_base);
    QList<int> shown, left;
    for (int r = 0; r < m_base; ++r) {
        bool show = true;
        if (r < records)
            for (const GridFilter::Condition& c : m_filter.conditions())
                show = show && GridFilter::matches(c, m_value(r, c.field.toInt()));
        m_table->setRowHidden(r, !show);
        if (r < records) (show ? shown : left) << r;
    }
    // Without groups the natural order restored by beforeFill() stands.
    if (m_groups.isEmpty()) {
        emit applied();
        return;
    }

    // The records by their groups, each group's rows in their own order.
    std::stable_sort(shown.begin(), shown.end(), [this](int a, int b) {
        // The first group column that differs decides. Records equal in all of them count as
        // equal, and the stable sort keeps their order.
        for (const int c : m_groups) {
            const int d = gridorder::compareValues(m_value(a, c), m_value(b, c));
            if (d != 0) return d < 0;
        }
        return false;
    });
    QList<int> order;
    QStringList previous;
    for (const int r : shown) {
        QStringList keys;
        for (const int c : m_groups) keys << gridorder::groupKey(m_value(r, c));
        for (int level = 0; level < m_groups.size(); ++level) {
            // Compares the whole path down to this level. From (Ankara, 2023) to (Izmir, 2023) the
            // city changes, so the year gets a new heading too, although its own key is the same.
            if (!previous.isEmpty() && previous.mid(0, level + 1) == keys.mid(0, level + 1)) continue;
            // Headings are appended behind the table's own rows, so no record changes its logical
            // number; the moves below bring them to their place.
            const int heading = m_base + m_added++;
            m_table->setRowCount(heading + 1);
            const int c = m_groups.at(level);
            auto* item = new QTableWidgetItem(QString(level * 4, QLatin1Char(' ')) + caption(c) +
                                              QStringLiteral(" : ") + displayformat::formatValue(m_value(r, c)));
            // Enabled but neither selectable nor editable.
            item->setFlags(Qt::ItemIsEnabled);
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setBackground(m_table->palette().alternateBase());
            m_table->setItem(heading, 0, item);
            m_table->setSpan(heading, 0, 1, m_table->columnCount());
            order << heading;
        }
        previous = keys;
        order << r;
    }
    // Hidden records need a position too, so that `order` covers all logical rows.
    order << left;
    for (int r = records; r < m_base; ++r) order << r;  // the entry row stays last
    // Filled from the top: the row to be placed lies at this position or further down, so finished
    // positions stay put.
    for (int position = 0; position < order.size(); ++position)
        rows->moveSection(rows->visualIndex(order.at(position)), position);
    // Sent by this object, so the blocker on the table does not hold it back.
    emit applied();
}

QVariantList EditGridTools::distinctValues(int column) const
{
    // Takes in records hidden by the current filter, so the menu can still offer their values.
    return gridmenu::distinctValues(std::min(m_records(), m_base),
                                    [this, column](int r) { return m_value(r, column); });
}

void EditGridTools::fillHeaderMenu(QMenu& menu, int column)
{
    gridmenu::addFilterMenu(menu, distinctValues(column), {},
                            {[this, column] { clearFilter(column); }, [this, column] { askCustomFilter(column); },
                             [this, column](GridFilter::Op op) { setFilter(column, op); },
                             [this, column](const QVariant& v) { setFilter(column, GridFilter::Op::Value, v); }});
    // Grouping from the menu appends the column as the innermost level; the last action removes
    // all groups.
    gridmenu::addGroupItems(
        menu, m_groups.contains(column), !m_groups.isEmpty(),
        [this, column] { setGroupColumns(m_groups + QList<int>{column}); }, [this] { setGroupColumns({}); });
}

void EditGridTools::showHeaderMenu(const QPoint& pos)
{
    QHeaderView* header = m_table->horizontalHeader();
    const int column = header->logicalIndexAt(pos);
    // A click beside the columns gives -1.
    if (!m_on || column < 0) return;
    QMenu menu(m_table);
    fillHeaderMenu(menu, column);
    menu.exec(header->viewport()->mapToGlobal(pos));
}

bool EditGridTools::askCustomFilter(int column)
{
    GridFilter::Op op = GridFilter::Op::Equals;
    QString value;
    // On cancel the present filter stays as it is.
    if (!askCustomCondition(m_table, caption(column), op, value)) return false;
    setFilter(column, op, value);
    return true;
}

bool EditGridTools::askCustomCondition(QWidget* parent, const QString& caption, GridFilter::Op& op, QString& value)
{
    // `op` and `value` are outputs: the dialog does not start from them and writes them only after
    // OK.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlg_ozelfiltre"));
    dialog.setWindowTitle(gridText("Custom Filter"));
    auto* form = new QFormLayout(&dialog);
    form->addRow(new QLabel(gridText("Show rows where:"), &dialog));
    auto* ops = new QComboBox(&dialog);
    ops->setObjectName(QStringLiteral("cmb_kosul"));
    // The operator travels as item data, so reading it back depends neither on the shown text nor
    // on the order of the list.
    for (const GridFilter::Op o : GridFilter::customOps()) ops->addItem(GridFilter::opText(o), static_cast<int>(o));
    auto* typed = new QLineEdit(&dialog);
    typed->setObjectName(QStringLiteral("edt_deger"));
    form->addRow(caption, ops);
    form->addRow(QString(), typed);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(gridText("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(gridText("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    op = static_cast<GridFilter::Op>(ops->currentData().toInt());
    value = typed->text();
    return true;
}

}  // namespace nor
