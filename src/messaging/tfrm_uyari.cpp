/*
 * Shows the reminder board as a fixed set of rows, of which only those with something due are
 * visible. The constructor creates each row hidden and ends with refresh(), which asks
 * ReminderBoard what is due and switches the rows on or off. The row number ties everything
 * together: it selects the caption, the widget in the arrays, the evaluation result and the action
 * behind the button. details() then either opens a module window or prints the row's list.
 */
#include "tfrm_uyari.h"

#include "database.h"
#include "logincontext.h"
#include "messages.h"
#include "moduleopener.h"
#include "reportoutputs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nor::messaging {

namespace {

const QString kAnnouncements = QStringLiteral("[Sektörel]/Ofis Yönetimi/Duyurular");
const QString kTasks = QStringLiteral("[Sektörel]/Ofis Yönetimi/Görev Takibi");

}  // namespace

// The board is bound to the default transaction and to the company, user and department of the
// session. Because refresh() runs at the end, hasAnythingDue() can be asked right after
// construction, before the window is shown.
Tfrm_uyari::Tfrm_uyari(shell::Session& session, Messages& messages, shell::ModuleOpener& opener, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_opener(opener),
      m_board(std::make_unique<ReminderBoard>(
          session.db, session.db.defaultTransaction(),
          ReminderBoard::Viewer{session.ctx.aktifsirketkodu, session.ctx.kullanicikodu, session.ctx.departman},
          QDate::currentDate())),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("Tfrm_uyari"));
    setWindowTitle(QStringLiteral("Uyarı -  Hatırlatma Sistemi"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    btn_kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    btn_kapat->setObjectName(QStringLiteral("btn_kapat"));
    edt_tarih = new QLineEdit(this);
    edt_tarih->setObjectName(QStringLiteral("edt_tarih"));
    edt_tarih->setReadOnly(true);
    edt_tarih->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    edt_tarih->setMaximumWidth(140);
    bar->addWidget(btn_kapat);
    bar->addStretch();
    bar->addWidget(edt_tarih);
    layout->addLayout(bar);

    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    auto* list = new QWidget(area);
    auto* rowsLayout = new QVBoxLayout(list);
    // Rows count from 1, so slot 0 of both arrays stays null. Row 3, for example, is pnl_uyari3
    // with btn_ayrinti3, kept in rows[3] and buttons[3].
    for (int r = 1; r <= ReminderBoard::kRows; ++r) {
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("pnl_uyari%1").arg(r));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(4, 2, 4, 2);
        auto* caption = new QLabel(ReminderBoard::caption(r), row);
        caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
        auto* button = new QPushButton(QStringLiteral("Ayrıntılar"), row);
        button->setObjectName(QStringLiteral("btn_ayrinti%1").arg(r));
        h->addWidget(caption, 1);
        h->addWidget(button);
        rowsLayout->addWidget(row);
        row->hide();
        rows.at(r) = row;
        buttons.at(r) = button;
        connect(button, &QPushButton::clicked, this, [this, r] { details(r); });
    }
    rowsLayout->addStretch();
    area->setWidget(list);
    layout->addWidget(area, 1);
    connect(btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 520);
    refresh();
}

// Defined here because the header only forward-declares ReportOutputs, and unique_ptr needs the
// complete type to delete it.
Tfrm_uyari::~Tfrm_uyari() = default;

void Tfrm_uyari::refresh()
{
    edt_tarih->setText(QLocale(QLocale::Turkish).toString(QDate::currentDate(), QStringLiteral("dd.MM.yyyy")));
    // All rows are hidden before the database is read, so a failed read leaves an empty board
    // instead of rows from the last refresh.
    for (int r = 1; r <= ReminderBoard::kRows; ++r) rows.at(r)->hide();
    QStringList problems;
    runReportingErrors(m_messages, [&] {
        m_board->loadDayCounts();
        const ReminderBoard::Evaluation e = m_board->evaluate();
        for (int r = 1; r <= ReminderBoard::kRows; ++r) rows.at(r)->setVisible(e.shown.at(r));
        problems = e.problems;
    });
    // Problems are collected and shown as one message, after the rows are set. They stay empty if
    // the read failed before evaluate() returned.
    if (!problems.isEmpty()) m_messages.error(problems.join(QLatin1Char('\n')));
}

bool Tfrm_uyari::isRowShown(int row) const
{
    // isHidden() tells whether the row itself was hidden, even while the dialog is not on screen;
    // isVisible() would be false for every row then. The row must lie between 1 and kRows.
    return !rows.at(row)->isHidden();
}

bool Tfrm_uyari::hasAnythingDue() const
{
    for (int r = 1; r <= ReminderBoard::kRows; ++r)
        if (isRowShown(r)) return true;
    return false;
}

bool Tfrm_uyari::details(int row)
{
    if (row == ReminderBoard::kAnnouncements || row == ReminderBoard::kTasks) {
        // The unqualified kTasks and kAnnouncements are the menu paths at the top; those of
        // ReminderBoard are row numbers.
        const auto outcome = m_opener.open(row == ReminderBoard::kTasks ? kTasks : kAnnouncements, this);
        if (outcome == shell::ModuleOpener::Outcome::NotAvailable)
            m_messages.warning(QStringLiteral("Bu pencere bu kurulumda yok."));
        return outcome == shell::ModuleOpener::Outcome::Opened;
    }
    // Stays false when building the list or printing throws, so the caller sees a failed print as
    // not printed.
    bool printed = false;
    runReportingErrors(
        m_messages, [&] { printed = m_outputs->printLayout(ReminderBoard::layoutFile(row), m_board->details(row)); });
    return printed;
}

}  // namespace nor::messaging
