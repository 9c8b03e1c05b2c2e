#include "editgridtools.h"

#include "datagridgrouppanel.h"
#include "datagridorder.h"
#include "displayformat.h"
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
    if (m_on) return;
    m_on = true;
    auto* box = qobject_cast<QBoxLayout*>(m_table->parentWidget()->layout());
    groupBand = new DataGridGroupPanel(m_table->parentWidget());
    groupBand->setObjectName(QStringLiteral("pnl_gruplama"));
    groupBand->setHint(gridText("Drag a column header here to group by that column"));
    filterBar = new QLabel(m_table->parentWidget());
    filterBar->setObjectName(QStringLiteral("lbl_filtre"));
    filterBar->hide();
    if (box) {
        box->insertWidget(box->indexOf(m_table), groupBand);
        box->insertWidget(box->indexOf(m_table) + 1, filterBar);
    }
    groupBand->show();  // added to a window already shown
    connect(groupBand, &DataGridGroupPanel::fieldDropped, this, [this](const QString& field, int position) {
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
    header->viewport()->installEventFilter(this);
    apply();
}

QString EditGridTools::caption(int column) const
{
    const QTableWidgetItem* h = m_table->horizontalHeaderItem(column);
    return h ? h->text() : QString::number(column + 1);
}

void EditGridTools::setGroupColumns(const QList<int>& columns)
{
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
    if (column < 0)
        m_filter.clearAll();
    else
        m_filter.clear(QString::number(column));
    changed();
}

void EditGridTools::changed()
{
    apply();
    if (filterBar) {
        filterBar->setText(m_filter.text());
        filterBar->setVisible(m_filter.isActive());
    }
}

bool EditGridTools::isGroupRow(int row) const
{
    return row >= m_base && row < m_base + m_added;
}

void EditGridTools::beforeFill()
{
    const QSignalBlocker block(m_table);
    if (m_added > 0 && m_table->rowCount() == m_base + m_added) m_table->setRowCount(m_base);
    m_added = 0;
    m_table->clearSpans();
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
    if (m_groups.isEmpty()) {
        emit applied();
        return;
    }

    // The records by their groups, each group's rows in their own order.
    std::stable_sort(shown.begin(), shown.end(), [this](int a, int b) {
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
            if (!previous.isEmpty() && previous.mid(0, level + 1) == keys.mid(0, level + 1)) continue;
            const int heading = m_base + m_added++;
            m_table->setRowCount(heading + 1);
            const int c = m_groups.at(level);
            auto* item = new QTableWidgetItem(QString(level * 4, QLatin1Char(' ')) + caption(c) +
                                              QStringLiteral(" : ") + displayformat::formatValue(m_value(r, c)));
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
    order << left;
    for (int r = records; r < m_base; ++r) order << r;  // the entry row stays last
    for (int position = 0; position < order.size(); ++position)
        rows->moveSection(rows->visualIndex(order.at(position)), position);
    emit applied();
}

QVariantList EditGridTools::distinctValues(int column) const
{
    QVariantList out;
    QSet<QString> seen;
    const int records = std::min(m_records(), m_base);
    for (int r = 0; r < records; ++r) {
        const QVariant v = m_value(r, column);
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) continue;
        const QString key = gridorder::groupKey(v);
        if (seen.contains(key)) continue;
        seen.insert(key);
        out << v;
    }
    std::sort(out.begin(), out.end(),
              [](const QVariant& a, const QVariant& b) { return gridorder::compareValues(a, b) < 0; });
    return out;
}

void EditGridTools::fillHeaderMenu(QMenu& menu, int column)
{
    QMenu* sub = menu.addMenu(gridText("Filter"));
    sub->setObjectName(QStringLiteral("mnu_filtre"));
    connect(sub->addAction(gridText("(All)")), &QAction::triggered, this, [this, column] { clearFilter(column); });
    connect(sub->addAction(gridText("(Custom...)")), &QAction::triggered, this,
            [this, column] { askCustomFilter(column); });
    for (const GridFilter::Op op : {GridFilter::Op::Blank, GridFilter::Op::NotBlank})
        connect(sub->addAction(GridFilter::opText(op)), &QAction::triggered, this,
                [this, column, op] { setFilter(column, op); });
    sub->addSeparator();
    for (const QVariant& v : distinctValues(column))
        connect(sub->addAction(displayformat::formatValue(v)), &QAction::triggered, this,
                [this, column, v] { setFilter(column, GridFilter::Op::Value, v); });
    QAction* group = menu.addAction(gridText("Group By This Field"));
    group->setEnabled(!m_groups.contains(column));
    connect(group, &QAction::triggered, this, [this, column] { setGroupColumns(m_groups + QList<int>{column}); });
    QAction* ungroup = menu.addAction(gridText("Ungroup"));
    ungroup->setEnabled(!m_groups.isEmpty());
    connect(ungroup, &QAction::triggered, this, [this] { setGroupColumns({}); });
}

void EditGridTools::showHeaderMenu(const QPoint& pos)
{
    QHeaderView* header = m_table->horizontalHeader();
    const int column = header->logicalIndexAt(pos);
    if (!m_on || column < 0) return;
    QMenu menu(m_table);
    fillHeaderMenu(menu, column);
    menu.exec(header->viewport()->mapToGlobal(pos));
}

bool EditGridTools::askCustomFilter(int column)
{
    GridFilter::Op op = GridFilter::Op::Equals;
    QString value;
    if (!askCustomCondition(m_table, caption(column), op, value)) return false;
    setFilter(column, op, value);
    return true;
}

bool EditGridTools::askCustomCondition(QWidget* parent, const QString& caption, GridFilter::Op& op, QString& value)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlg_ozelfiltre"));
    dialog.setWindowTitle(gridText("Custom Filter"));
    auto* form = new QFormLayout(&dialog);
    form->addRow(new QLabel(gridText("Show rows where:"), &dialog));
    auto* ops = new QComboBox(&dialog);
    ops->setObjectName(QStringLiteral("cmb_kosul"));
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

bool EditGridTools::eventFilter(QObject* watched, QEvent* event)
{
    QHeaderView* header = m_table->horizontalHeader();
    if (watched != header->viewport() || !groupBand) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        m_pressPos = e->position().toPoint();
        m_pressed = e->button() == Qt::LeftButton ? header->logicalIndexAt(m_pressPos) : -1;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressed = -1;
    } else if (event->type() == QEvent::MouseMove && m_pressed >= 0) {
        // A heading pulled up out of the header goes to the group band.
        auto* e = static_cast<QMouseEvent*>(event);
        if (!(e->buttons() & Qt::LeftButton) || e->position().y() > -QApplication::startDragDistance()) return false;
        const int column = m_pressed;
        m_pressed = -1;
        auto* mime = new QMimeData;
        mime->setData(DataGridGroupPanel::mimeType(), QByteArray::number(column));
        auto* drag = new QDrag(header);
        drag->setMimeData(mime);
        drag->exec(Qt::MoveAction);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nor
