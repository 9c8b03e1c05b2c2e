/*
 * Turns a date and an offset into a craftsman schedule and draws it as a 30-day grid with three
 * customer lists. build computes a Schedule without touching a panel; showSchedule keeps a copy
 * and fills the widgets from it. The widgets hold only text, so a click is resolved by position:
 * its row and column index the kept copy, which gives the contract key that the signals carry.
 * Grid rows and list items must therefore stay in the schedule's order.
 */
#include "schedulepanel.h"

#include "displayformat.h"
#include "logincontext.h"
#include "messages.h"
#include "tfrm_ustalar.h"
#include "typeddate.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace nor::contracts {

namespace {

const QColor kFilledDay(0, 128, 128);  // teal

}  // namespace

SchedulePanel::SchedulePanel(bool withCommands, QWidget* parent) : QWidget(parent), m_commands(withCommands)
{
    setObjectName(QStringLiteral("pnl_ustaprogrami"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Column 0 is the craftsman, columns 1 to 30 are days 0 to 29 of the schedule.
    tbl_program = new QTableWidget(0, 31, this);
    tbl_program->setObjectName(QStringLiteral("tbl_program"));
    tbl_program->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl_program->setSelectionBehavior(QAbstractItemView::SelectRows);
    row->addWidget(tbl_program, 4);
    // Takes the member pointer by reference, since the list widget is created in here.
    const auto list = [this](QBoxLayout* into, QListWidget*& l, const char* name, const QString& caption) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(caption, this));
        l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        box->addWidget(l);
        into->addLayout(box);
    };
    auto* customers = new QHBoxLayout;
    list(customers, lst_musteriler, "lst_musteriler", QStringLiteral("Müşteri Adı"));
    row->addLayout(customers, 1);
    // The waiting lists get a widget of their own so that they can be hidden without the grid.
    pnl_bekleyenler = new QWidget(this);
    pnl_bekleyenler->setObjectName(QStringLiteral("pnl_bekleyenler"));
    auto* waiting = new QVBoxLayout(pnl_bekleyenler);
    waiting->setContentsMargins(0, 0, 0, 0);
    list(waiting, lst_dogalgaz, "lst_dogalgaz", QStringLiteral("Müşteri Adı - Dogalgaz"));
    list(waiting, lst_kolon, "lst_kolon", QStringLiteral("Müşteri Adı - Kolon"));
    row->addWidget(pnl_bekleyenler, 1);
    // A panel without commands ends here: it shows the schedule, but no click or pop-up is
    // connected.
    if (!m_commands) return;

    connect(tbl_program, &QTableWidget::cellClicked, this, &SchedulePanel::cellClicked);
    for (QListWidget* l : {lst_musteriler, lst_dogalgaz, lst_kolon})
        connect(l, &QListWidget::itemDoubleClicked, this,
                [this, l](QListWidgetItem* item) { itemChosen(l, l->row(item)); });
    // The pop-ups: the grids hide the whole panel, the waiting lists only themselves.
    for (QWidget* w : {static_cast<QWidget*>(tbl_program), static_cast<QWidget*>(lst_musteriler)}) {
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* hide = new QAction(QStringLiteral("Gizle"), w);
        connect(hide, &QAction::triggered, this, &QWidget::hide);
        auto* excel = new QAction(QStringLiteral("Excele Aktar"), w);
        connect(excel, &QAction::triggered, this, &SchedulePanel::exportWanted);
        w->addActions({hide, excel});
    }
    for (QListWidget* l : {lst_dogalgaz, lst_kolon}) {
        l->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* hide = new QAction(QStringLiteral("Gizle"), l);
        connect(hide, &QAction::triggered, pnl_bekleyenler, &QWidget::hide);
        auto* assign = new QAction(QStringLiteral("Secili Müşteriye Usta Programı Yap"), l);
        // With no item chosen currentRow is -1, for which keyOf gives 0 and nothing is emitted.
        connect(assign, &QAction::triggered, this, [this, l] { craftsmanFor(l, l->currentRow()); });
        l->addActions({hide, assign});
    }
}

std::optional<Schedule> SchedulePanel::build(shell::Session& session, Messages& messages, QLineEdit* date,
                                             const QString& offset)
{
    bool read = true;
    const QString text = date->text().trimmed();
    const QDate chosen = text.isEmpty() ? QDate() : displayformat::parseDate(text, QDate::currentDate(), &read);
    // An empty box leaves read true and is caught by the invalid date instead.
    if (!chosen.isValid() || !read) {
        messages.warning(CraftsmanSchedule::kNoDate);
        date->setFocus();
        return std::nullopt;
    }
    const std::optional<QDate> first = CraftsmanSchedule::firstDay(chosen, offset);
    if (!first) {
        messages.warning(Tfrm_ustalar::kBadOffset);
        return std::nullopt;
    }
    std::optional<Schedule> built;
    // The result is handed back only when the wrapper reports success, so a failed computation
    // reaches the caller as none.
    if (!runReportingErrors(messages, [&] { built = CraftsmanSchedule(session.db, session.ctx).build(*first); }))
        return std::nullopt;
    return built;
}

void SchedulePanel::showSchedule(const Schedule& schedule)
{
    // Kept together with the drawing, because clicks look up their keys here; a redraw without it
    // would choose contracts of the schedule shown before.
    m_schedule = schedule;
    QStringList headings{QStringLiteral("Usta Adı")};
    // Fixed to Turkish, so the day names do not follow the system's language.
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    for (int k = 0; k < 30; ++k)
        headings << turkish.toString(schedule.firstDay.addDays(k), QStringLiteral("dddd.dd.MM.yy"));
    tbl_program->setHorizontalHeaderLabels(headings);
    // Every heading shows whole ("Çarşamba.16.12.26" is wider than a default
    // column): a column is at least as wide as its heading, the grid scrolls.
    QHeaderView* header = tbl_program->horizontalHeader();
    for (int column = 0; column < headings.size(); ++column)
        tbl_program->setColumnWidth(column, std::max(header->sectionSizeHint(column), header->defaultSectionSize()));
    tbl_program->setRowCount(static_cast<int>(schedule.rows.size()));
    for (int r = 0; r < schedule.rows.size(); ++r) {
        const ScheduleRow& row = schedule.rows.at(r);
        tbl_program->setItem(r, 0, new QTableWidgetItem(row.craftsman));
        // Day k goes to column k + 1: the third day, k = 2, stands in column 3, and cellClicked
        // takes the 1 off again.
        for (int k = 0; k < 30; ++k) {
            auto* cell = new QTableWidgetItem(row.days[static_cast<size_t>(k)]);
            if (!cell->text().isEmpty()) cell->setBackground(kFilledDay);
            tbl_program->setItem(r, k + 1, cell);
        }
    }
    // The names are added in the order of the schedule's lists, as keyOf pairs item n with key n.
    for (const auto& [widget, names] :
         {std::pair{lst_musteriler, &schedule.customers}, std::pair{lst_dogalgaz, &schedule.waitingGas},
          std::pair{lst_kolon, &schedule.waitingColumn}}) {
        widget->clear();
        widget->addItems(*names);
    }
}

// Gives the contract key behind a list item. A list that is neither of the first two is taken for
// lst_kolon, and a row out of range gives 0, which the callers treat as no contract.
qint64 SchedulePanel::keyOf(QListWidget* list, int row) const
{
    const QList<qint64>& keys = list == lst_musteriler ? m_schedule.customerKeys
                                : list == lst_dogalgaz ? m_schedule.waitingGasKeys
                                                       : m_schedule.waitingColumnKeys;
    return row >= 0 && row < keys.size() ? keys.at(row) : 0;
}

void SchedulePanel::cellClicked(int row, int column)
{
    if (column == 0) {
        tbl_program->setSelectionBehavior(QAbstractItemView::SelectRows);
        return;
    }
    tbl_program->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Checked against the kept schedule rather than the widget, as the key is read from there.
    if (row < 0 || row >= m_schedule.rows.size() || column > 30) return;
    // The day's own contract, by its key: the cell shows the title cut short.
    const qint64 key = m_schedule.rows.at(row).dayKeys[static_cast<size_t>(column - 1)];
    // Only a positive key leads to a contract; a day without one changes the selection mode but
    // emits nothing.
    if (key > 0) emit contractChosen(key);
}

void SchedulePanel::itemChosen(QListWidget* list, int row)
{
    if (const qint64 key = keyOf(list, row); key > 0) emit contractChosen(key);
}

// The same lookup as itemChosen, but it asks for a craftsman instead of choosing the contract.
void SchedulePanel::craftsmanFor(QListWidget* list, int row)
{
    if (const qint64 key = keyOf(list, row); key > 0) emit craftsmanWanted(key);
}

}  // namespace nor::contracts
