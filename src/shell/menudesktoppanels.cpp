/*
 * Shows the sales sums, the quick search and the online monitor on the main menu's desktop. One
 * grid serves two datasets: typing fills m_search, while choosing or double-clicking into the
 * monitor puts m_monitor in the grid and starts Timer3 to refresh it. The selector's text decides
 * which of the two is in force, and the handlers test it before they query. Each query builds a
 * new MenuDesktop from the session, so it works with the company and user of that moment. Database
 * errors are caught here and shown as messages.
 */
#include "menudesktoppanels.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "menudesktop.h"
#include "messages.h"
#include "transaction.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

namespace nor::shell {

MenuDesktopPanels::MenuDesktopPanels(Session& session, Messages& messages, QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_messages(messages),
      m_search(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_monitor(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // Sales totals.
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* totals = new QGridLayout(GroupBox1);
    Label8 = new QLabel(QStringLiteral("<a href='#'>Hedef Durumu</a>"), GroupBox1);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setToolTip(QStringLiteral("Güncellemesi İçin Tıklayın"));
    connect(Label8, &QLabel::linkActivated, this, [this] { hedefhesabi(); });
    totals->addWidget(Label8, 0, 0, 1, 2);
    // Pairs each caption with the address of its label member, so the loop below can create the
    // labels in display order. Row 0 already holds the link.
    const std::pair<const char*, QLabel**> rows[] = {{"Bugünkü Satış Tutarı :", &Label13},
                                                     {"Bu Haftaki Satış Tutarı :", &Label16},
                                                     {"Bu Ayki Satış Tutarı :", &Label15},
                                                     {"Yıllık Satış Tutarı :", &Label14},
                                                     {"Bu Ayki Alış Tutarı :", &Label5}};
    int row = 1;
    for (const auto& [caption, label] : rows) {
        *label = new QLabel(MenuDesktop::totalText(0.0), GroupBox1);
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(new QLabel(QString::fromUtf8(caption), GroupBox1), row, 0);
        totals->addWidget(*label, row++, 1);
    }
    Label13->setObjectName(QStringLiteral("Label13"));
    Label16->setObjectName(QStringLiteral("Label16"));
    Label15->setObjectName(QStringLiteral("Label15"));
    Label14->setObjectName(QStringLiteral("Label14"));
    Label5->setObjectName(QStringLiteral("Label5"));
    layout->addWidget(GroupBox1);

    // Quick search: the box, the selector (shown once something is typed) and the results.
    GroupBox2 = new QWidget(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* searchPanel = new QVBoxLayout(GroupBox2);
    searchPanel->setContentsMargins(0, 0, 0, 0);
    auto* search = new QHBoxLayout;
    edt_ara = new QLineEdit(GroupBox2);
    edt_ara->setObjectName(QStringLiteral("edt_ara"));
    edt_ara->setPlaceholderText(QStringLiteral("Hızlı Arama"));
    edt_ara->setMaxLength(60);
    ComboBox1 = new QComboBox(GroupBox2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(MenuDesktop::selectorItems());
    // addItems has made "ONLINE" current, as the first item. The change handlers are connected
    // further down, so neither that nor this correction opens the monitor or runs a search.
    ComboBox1->setCurrentText(QStringLiteral("CARI"));
    ComboBox1->hide();
    search->addWidget(edt_ara, 1);
    search->addWidget(ComboBox1);
    searchPanel->addLayout(search);
    DBGrid1 = new DataGrid(GroupBox2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setMessages(&m_messages);
    DBGrid1->setDataset(m_search.get());
    DBGrid1->hide();
    searchPanel->addWidget(DBGrid1, 1);
    layout->addWidget(GroupBox2, 1);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    // Only a starting value: both places that start the timer pass their own interval, 3000 ms
    // from the selector and 5000 ms from a double-click.
    Timer3->setInterval(3000);

    // The box shows typed letters in capitals, by the Turkish rules.
    connect(edt_ara, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = QLocale(QLocale::Turkish).toUpper(text);
        if (upper == text) return;
        // setText moves the cursor to the end, so its place is kept for typing in the middle of a
        // word. It raises textChanged but not textEdited, so this handler does not call itself.
        const int cursor = edt_ara->cursorPosition();
        edt_ara->setText(upper);
        edt_ara->setCursorPosition(cursor);
    });
    connect(edt_ara, &QLineEdit::textChanged, this, [this] { edt_araChange(); });
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
    connect(DBGrid1, &DataGrid::headerFieldClicked, this, &MenuDesktopPanels::DBGrid1TitleClick);
    connect(Timer3, &QTimer::timeout, this, &MenuDesktopPanels::Timer3Timer);
    edt_ara->installEventFilter(this);
}

// Defaulted here, where dataset.h is included, because the unique_ptr members need the complete
// Dataset type to delete it.
MenuDesktopPanels::~MenuDesktopPanels() = default;

// Only looks at the box's events and passes them on, so the line edit still handles the focus
// change and the double-click itself.
bool MenuDesktopPanels::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edt_ara) {
        if (event->type() == QEvent::FocusOut) edt_araExit();
        if (event->type() == QEvent::MouseButtonDblClick) OnlineHareketleriGr1Click();
    }
    return QWidget::eventFilter(watched, event);
}

// Closes both result sets, whichever one the grid shows; the grid's visibility and Timer3 stay as
// they are.
void MenuDesktopPanels::closeLists()
{
    m_search->close();
    m_monitor->close();
}

// All five labels are filled from one result. When the user lacks the right or the query fails,
// none of them is touched and they keep their last text.
void MenuDesktopPanels::hedefhesabi()
{
    try {
        Transaction& tr = m_session.db.defaultTransaction();
        tr.ensureActive();
        const std::optional<SalesTotals> t =
            MenuDesktop(m_session.db, tr, m_session.ctx).salesTotals(QDate::currentDate());
        if (!t) return;
        Label13->setText(t->text(&SalesFigures::today));
        Label16->setText(t->text(&SalesFigures::thisWeek));
        Label15->setText(t->text(&SalesFigures::thisMonth));
        Label14->setText(t->text(&SalesFigures::thisYear));
        Label5->setText(t->text(&SalesFigures::purchasesMonth));
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

// A search without rows hides the grid instead of showing it empty.
void MenuDesktopPanels::showSearch()
{
    if (DBGrid1->dataset() != m_search.get()) DBGrid1->setDataset(m_search.get());
    DBGrid1->setVisible(m_search->isOpen() && m_search->rowCount() > 0);
}

void MenuDesktopPanels::edt_araChange()
{
    const QString text = edt_ara->text();
    // Emptying the box leaves the last result standing; edt_araExit clears it away when the focus
    // leaves.
    if (text.isEmpty()) return;
    ComboBox1->show();
    const QString item = ComboBox1->currentText();
    // While the monitor is chosen, typed text starts no search and the grid stays with the
    // monitor.
    if (item == MenuDesktop::kOnline) return;
    try {
        Transaction& tr = m_session.db.defaultTransaction();
        tr.ensureActive();
        const std::optional<columns::ListStatement> s =
            MenuDesktop(m_session.db, tr, m_session.ctx).search(item, text, m_clickedColumn);
        if (!s) return;
        s->openIn(*m_search);
    } catch (const DbError& e) {
        // Closed before the message, so showSearch below finds no open result and hides the grid.
        m_search->close();
        m_messages.error(e.message());
    }
    showSearch();
}

// Acts only on an empty box: the list disappears, the refresh ends and the grid returns to the
// search dataset. With text in the box the list stays, so the user can move into it.
void MenuDesktopPanels::edt_araExit()
{
    if (!edt_ara->text().isEmpty()) return;
    DBGrid1->hide();
    Timer3->stop();
    if (DBGrid1->dataset() != m_search.get()) DBGrid1->setDataset(m_search.get());
}

void MenuDesktopPanels::ComboBox1Change()
{
    // A clicked title belongs to the former list. CARIKOD clicked under CARI would otherwise be
    // compared under KASA too, since both have that column.
    m_clickedColumn.clear();
    DBGrid1->hide();
    if (ComboBox1->currentText() != MenuDesktop::kOnline) {
        Timer3->stop();
        if (DBGrid1->dataset() != m_search.get()) DBGrid1->setDataset(m_search.get());
        return;
    }
    const bool opened = openMonitor();
    DBGrid1->show();
    // Started only after a successful open; on failure openMonitor has just stopped the timer, and
    // starting it here would bring the error boxes back.
    if (opened) Timer3->start(3000);
}

// Only remembers the column; the next change of the text searches by it, and MenuDesktop::search
// falls back to the default if the kind does not have it.
void MenuDesktopPanels::DBGrid1TitleClick(const QString& field)
{
    m_clickedColumn = field;
}

// The date is read at each call, so a monitor left open past midnight moves on to the new day at
// its next refresh.
bool MenuDesktopPanels::openMonitor()
{
    if (DBGrid1->dataset() != m_monitor.get()) DBGrid1->setDataset(m_monitor.get());
    try {
        MenuDesktop::monitor(QDate::currentDate()).openIn(*m_monitor);
        m_monitor->fetchAll();
        return true;
    } catch (const DbError& e) {
        // The refresh stops before the box: left running, the timer went on
        // under the box and opened one more every few seconds, each taking
        // an Esc. Choosing the monitor again starts it anew.
        Timer3->stop();
        m_messages.error(e.message());
        return false;
    }
}

void MenuDesktopPanels::OnlineHareketleriGr1Click()
{
    m_clickedColumn.clear();
    DBGrid1->show();
    ComboBox1->show();
    {
        // The selector's own change handling would stop the monitor's timer.
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setCurrentText(MenuDesktop::kOnline);
    }
    {
        // Blocked so that edt_araChange does not run for a text nobody typed. The text also keeps
        // the box from being empty, so edt_araExit leaves the list visible when the focus moves
        // on.
        const QSignalBlocker block(edt_ara);
        edt_ara->setText(MenuDesktop::kOnline);
    }
    const bool opened = openMonitor();
    DBGrid1->show();
    if (opened) Timer3->start(5000);
}

void MenuDesktopPanels::Timer3Timer()
{
    // isHidden is true only when the grid itself was hidden, not when its window is, so refreshing
    // goes on behind a hidden window. A skipped tick leaves the timer running.
    if (ComboBox1->currentText() != MenuDesktop::kOnline || DBGrid1->isHidden()) return;
    // The result can be ignored because openMonitor stops the timer itself on failure.
    openMonitor();
}

}  // namespace nor::shell
