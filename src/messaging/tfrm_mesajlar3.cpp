/*
 * Shows the messages between the signed-in user and a chosen partner, sends and deletes them, and
 * polls for new ones even while the window is hidden. Timer1 and the check button run
 * mesajkontrolet, which first adjusts to a change of user, then refreshes the conversation, opens
 * pop-ups and rebuilds the list of senders. chooseUser sets the partner that reload reads. reload
 * keeps m_conversation, the grid and the stamp in step, and the commands that work on the current
 * row depend on that. The database work runs inside runReportingErrors, so a failure is reported
 * to the user.
 */
#include "tfrm_mesajlar3.h"

#include "dberror.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "logincontext.h"
#include "messages.h"
#include "messagingwindowparts.h"
#include "tfrm_mesajuyari.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace nor::messaging {

namespace {

// Both intervals are in milliseconds, as QTimer takes them: one minute normally, three seconds in
// live mode.
constexpr int kSlowPoll = 60000;
constexpr int kLivePoll = 3000;

// Whole rows are selected, one at a time, because the commands act on the grid's current row. The
// cells cannot be edited, so the grid shows what was read from the database.
QTableWidget* messageGrid(QWidget* parent, const char* name, const QStringList& captions)
{
    auto* g = new QTableWidget(0, captions.size(), parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels(captions);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// A list of names under its heading, as the grids beside it are headed.
QWidget* headedList(QWidget* parent, QListWidget* list, const QString& heading, int width)
{
    auto* box = new QWidget(parent);
    // The names of the box and the title derive from the list's, so the list needs its object name
    // before this call: "lst_kullanicilar" gives "lst_kullanicilar_kutu" and
    // "lst_kullanicilar_baslik".
    box->setObjectName(list->objectName() + QStringLiteral("_kutu"));
    box->setMaximumWidth(width);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* title = new QLabel(heading, box);
    title->setObjectName(list->objectName() + QStringLiteral("_baslik"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    column->addWidget(list, 1);
    return box;
}

QString titleFor(const QString& user)
{
    return QStringLiteral("My Mesaj - NORELSA Yazılım -  Kullanıcı : ") + user;
}

}  // namespace

Tfrm_mesajlar3::Tfrm_mesajlar3(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_userCode(session.ctx.kullanicikodu),
      m_lastCheck(QDateTime::currentDateTime())
{
    setObjectName(QStringLiteral("Tfrm_mesajlar3"));
    setWindowTitle(titleFor(session.ctx.kullanici));
    auto* layout = new QVBoxLayout(this);
    // The menu: send, delete and close, each with its key.
    menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    // Adds one menu entry with its shortcut. The action is also added to the dialog itself, so the
    // key is tied to the whole window and not just to the menu bar; the menu bar remains its
    // owner.
    const auto item = [this](const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = menu->addAction(text);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
    };
    item(QStringLiteral("Gönder"), QKeySequence(Qt::Key_F5), [this] { sendClick(); });
    item(QStringLiteral("Sil"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteClick(); });
    item(QStringLiteral("Kapat"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { close(); });
    auto* bar = new QHBoxLayout;
    lbl_kontrol = new QLabel(this);
    auto* okundu = button(this, "btn_okundu", QStringLiteral("Okundu"), QStringLiteral("Okundu"));
    auto* sil = button(this, "btn_sil", QStringLiteral("Sil"), QStringLiteral("Sil"));
    auto* kontrol = button(this, "btn_kontrol", QStringLiteral("Kontrol Et"), QStringLiteral("Kontol  Et"));
    btn_rapor = button(this, "btn_rapor", QStringLiteral("Rapor Göster"));
    for (QWidget* w : std::initializer_list<QWidget*>{okundu, sil, kontrol, btn_rapor}) bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(lbl_kontrol);
    layout->addLayout(bar);

    auto* body = new QHBoxLayout;
    lst_kullanicilar = new QListWidget(this);
    lst_kullanicilar->setObjectName(QStringLiteral("lst_kullanicilar"));
    body->addWidget(headedList(this, lst_kullanicilar, QStringLiteral("Kullanıcılar"), 170));
    auto* middle = new QVBoxLayout;
    // The order of these captions must match the cells showList builds for this grid. Column 0
    // must stay the read mark, since showList colours that cell red.
    grd_mesajlar = messageGrid(this, "grd_mesajlar",
                               {QStringLiteral("Okundu"), QStringLiteral("Kimden"), QStringLiteral("Mesaj"),
                                QStringLiteral("Saat"), QStringLiteral("Tarih"), QStringLiteral("Kime")});
    middle->addWidget(grd_mesajlar, 1);
    auto* who = new QHBoxLayout;
    who->addWidget(new QLabel(QStringLiteral("Mesajlaşına Kişi : "), this));
    lbl_kisi = new QLabel(this);
    lbl_kisi->setObjectName(QStringLiteral("lbl_kisi"));
    who->addWidget(lbl_kisi, 1);
    chk_canli = new QCheckBox(QStringLiteral("Canlı Mesajlaşma"), this);
    chk_canli->setObjectName(QStringLiteral("chk_canli"));
    who->addWidget(chk_canli);
    middle->addLayout(who);
    auto* send = new QHBoxLayout;
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(70);
    pnl_gonder = button(this, "pnl_gonder", QStringLiteral("G Ö N D E R"));
    send->addWidget(Memo1, 1);
    send->addWidget(pnl_gonder);
    middle->addLayout(send);
    body->addLayout(middle, 1);
    lst_yenigonderenler = new QListWidget(this);
    lst_yenigonderenler->setObjectName(QStringLiteral("lst_yenigonderenler"));
    m_sendersBox = headedList(this, lst_yenigonderenler, QStringLiteral("Yeni Mesaj Gönderenler"), 150);
    m_sendersBox->hide();
    body->addWidget(m_sendersBox);
    layout->addLayout(body, 1);

    pnl_rapor = new QWidget(this);
    auto* report = new QVBoxLayout(pnl_rapor);
    auto* range = new QHBoxLayout;
    edt_tarih1 = lineEdit(pnl_rapor, "edt_tarih1");
    edt_tarih2 = lineEdit(pnl_rapor, "edt_tarih2");
    makeTypedBox(edt_tarih1);
    makeTypedBox(edt_tarih2);
    auto* listele = button(pnl_rapor, "btn_listele", QStringLiteral("Listele"));
    range->addWidget(new QLabel(QStringLiteral("Tarih"), pnl_rapor));
    range->addWidget(edt_tarih1);
    range->addWidget(edt_tarih2);
    range->addWidget(listele);
    range->addStretch();
    report->addLayout(range);
    // The report has a column order of its own, which showList picks by comparing the grid pointer
    // with grd_rapor; a change here needs the same change there.
    grd_rapor = messageGrid(pnl_rapor, "grd_rapor",
                            {QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Kime"),
                             QStringLiteral("Kimden"), QStringLiteral("Mesaj"), QStringLiteral("Okundu")});
    report->addWidget(grd_rapor);
    pnl_rapor->hide();
    layout->addWidget(pnl_rapor, 1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(kSlowPoll);
    // A poll that fails says so in a box; the next poll waits for that box
    // to close. Left running under it, the timer stacked a box per poll,
    // each taking an Esc before the main window answered again.
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        mesajkontrolet();
        Timer1->start();
    });
    Timer1->start();

    connect(pnl_gonder, &QPushButton::clicked, this, [this] { sendClick(); });
    connect(okundu, &QPushButton::clicked, this, [this] { markReadClick(); });
    connect(sil, &QPushButton::clicked, this, [this] { deleteClick(); });
    connect(kontrol, &QPushButton::clicked, this, [this] { mesajkontrolet(); });
    connect(listele, &QPushButton::clicked, this, [this] { listeleClick(); });
    connect(btn_rapor, &QPushButton::clicked, this, [this] {
        // isHidden tells whether the panel itself was hidden. isVisible would also be false
        // whenever the dialog is hidden, even with the report switched on.
        const bool show = pnl_rapor->isHidden();
        pnl_rapor->setVisible(show);
        btn_rapor->setText(show ? QStringLiteral("Rapor Gizle") : QStringLiteral("Rapor Göster"));
    });
    connect(chk_canli, &QCheckBox::toggled, this, [this] { liveChanged(); });
    connect(lst_kullanicilar, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { chooseUser(item->data(Qt::UserRole).toString(), item->text()); });
    connect(lst_yenigonderenler, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { chooseUser(item->data(Qt::UserRole).toString(), item->text(), true); });
    connect(grd_mesajlar, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row < 0 || row >= m_conversation.size()) return;
        markReadClick();
        m_messages.information(m_conversation.value(row).text);
    });

    showPopup = [](Tfrm_mesajuyari& popup) {
        // show() does not wait for the pop-up to close, so mesajkontrolet can open several in one
        // run. The function is a replaceable member, and mesajkontrolet leaves the pop-ups unshown
        // when it is empty.
        popup.show();
        popup.raise();
    };
    // A failed read here is reported and the window is still built. The users come first, so when
    // they cannot be read the conversation is not tried either.
    runReportingErrors(m_messages, [this] {
        loadUsers();
        reload();
    });
    // The messages keep five rows in sight when the report is shown under
    // them: the window grows rather than squeezing them to two.
    keepRowsInSight(grd_mesajlar);
    keepRowsInSight(grd_rapor);
    resize(780, 480);
}

// The pop-ups get no parent when they are made, and their callback captures this window, so they
// must not outlive it. A QPointer whose pop-up is already gone holds null, and deleting null does
// nothing.
Tfrm_mesajlar3::~Tfrm_mesajlar3()
{
    for (const QPointer<Tfrm_mesajuyari>& p : m_popups) delete p.data();
}

// Built anew for each use from the session's database and context, so that a caller works with the
// current session and keeps no older object.
UserMessages Tfrm_mesajlar3::rules() const
{
    return UserMessages(m_session.db, m_session.ctx);
}

// The list shows names, while the code travels in Qt::UserRole; a double click hands both to
// chooseUser, and messages are sent by that code.
void Tfrm_mesajlar3::loadUsers()
{
    lst_kullanicilar->clear();
    for (const auto& [code, name] : rules().users()) {
        auto* item = new QListWidgetItem(name, lst_kullanicilar);
        item->setData(Qt::UserRole, code);
    }
}

// Fills either grid, the conversation or the report, with one row per message in the order given.
// The grid is not sorted afterwards, so row r of grd_mesajlar stays m_conversation[r].
void Tfrm_mesajlar3::showList(QTableWidget* grid, const QList<UserMessage>& rows)
{
    const bool report = grid == grd_rapor;
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const UserMessage& m = rows[r];
        const QString date = displayformat::formatDate(m.sent.date());
        // The hour and minute, as every time the program lists.
        const QString time = m.sent.time().toString(displayformat::kindPattern(displayformat::FieldKind::Time));
        const QStringList cells = report ? QStringList{date, time, m.recipientName, m.senderName, m.text, m.read}
                                         : QStringList{m.read, m.senderName, m.text, time, date, m.recipientName};
        // setItem takes ownership of the new item and deletes the one it replaces, so filling the
        // grid again leaks nothing.
        for (int c = 0; c < cells.size(); ++c) grid->setItem(r, c, new QTableWidgetItem(cells[c]));
        // A message the user sent that its recipient has not read yet.
        if (!report && m.read == UserMessages::kNotRead && m.recipientCode != m_session.ctx.kullanicikodu)
            grid->item(r, 0)->setBackground(Qt::red);
    }
    // The last row becomes the current one: with 5 messages that is row 4. After a reload the read
    // and delete commands therefore act on the last message until another row is chosen.
    if (!rows.isEmpty()) grid->setCurrentCell(static_cast<int>(rows.size()) - 1, 0);
}

void Tfrm_mesajlar3::reload()
{
    // The stamp is taken first: a message written meanwhile makes the next poll read again.
    const UserMessages r = rules();
    m_stamp = r.conversationStamp(m_otherCode, m_unreadOnly);
    // Replaces the list that the row numbers refer to, so an index taken before a reload must not
    // be used on the new list without a fresh check.
    m_conversation = r.conversation(m_otherCode, m_unreadOnly);
    showList(grd_mesajlar, m_conversation);
}

// Makes the given user the partner of the conversation. A double click in the user list shows the
// whole exchange, one in the list of new senders asks for the unread messages only.
void Tfrm_mesajlar3::chooseUser(const QString& code, const QString& name, bool unreadOnly)
{
    m_otherCode = code;
    m_otherName = name;
    m_unreadOnly = unreadOnly;
    // The colour of the name flips at each choice, so a change of partner catches the eye even
    // when the names look alike.
    m_red = !m_red;
    lbl_kisi->setText(name);
    lbl_kisi->setStyleSheet(m_red ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
    runReportingErrors(m_messages, [this] { reload(); });
}

// Returns true only when the message was written and the conversation read again. Blank text is
// dropped without a word, while a missing partner brings a warning.
bool Tfrm_mesajlar3::sendClick()
{
    const QString text = Memo1->toPlainText();
    if (text.trimmed().isEmpty()) return false;
    if (m_otherCode.isEmpty()) {
        m_messages.warning(UserMessages::kNoRecipient);
        return false;
    }
    if (!runReportingErrors(m_messages, [&] {
            rules().send(m_otherCode, m_otherName, text);
            reload();
        }))
        return false;
    // Reached only after success, so a message that failed to go stays in the box for another try.
    Memo1->clear();
    return true;
}

// Adapts the window when another user has signed in since the last poll, as the window can live on
// across sign-ins. It does nothing while the code is the same. Otherwise it clears what belonged
// to the former user, the chosen partner and the unsent text included, and then loads the new
// user's lists.
void Tfrm_mesajlar3::followUser()
{
    if (m_session.ctx.kullanicikodu == m_userCode) return;
    m_userCode = m_session.ctx.kullanicikodu;
    setWindowTitle(titleFor(m_session.ctx.kullanici));
    // The former user's messages leave the screen with him.
    for (const QPointer<Tfrm_mesajuyari>& p : std::as_const(m_popups)) delete p.data();
    m_popups.clear();
    m_otherCode.clear();
    m_otherName.clear();
    m_unreadOnly = false;
    m_listMode = false;
    lbl_kisi->clear();
    Memo1->clear();
    grd_rapor->setRowCount(0);
    lst_yenigonderenler->clear();
    showSenders(false);
    // Messages that reached the new user before he signed in stay in his lists, not in pop-ups.
    m_lastCheck = QDateTime::currentDateTime();
    runReportingErrors(m_messages, [this] {
        loadUsers();
        reload();
    });
}

void Tfrm_mesajlar3::showSenders(bool shown)
{
    // The list goes and comes with its heading.
    lst_yenigonderenler->setVisible(shown);
    m_sendersBox->setVisible(shown);
}

// Runs one poll and returns the pop-ups it opened; they stay owned through m_popups, so the caller
// must not delete them. The list is empty when nothing arrived, in live mode, or when the query
// for arrivals failed.
QList<Tfrm_mesajuyari*> Tfrm_mesajlar3::mesajkontrolet()
{
    // Must come before the queries: they work with the session's current user, and m_lastCheck and
    // the chosen partner have to belong to that user.
    followUser();
    QList<Tfrm_mesajuyari*> opened;
    runReportingErrors(m_messages, [&] {
        const UserMessages r = rules();
        // The conversation is read again only when it changed since it was shown.
        if (!m_listMode && r.conversationStamp(m_otherCode, m_unreadOnly) != m_stamp) reload();
        // In live mode the arrivals open no pop-up and m_lastCheck does not move, so the first
        // poll after the box is unticked asks from the same moment again.
        const QList<UserMessage> arrived = r.arrivedSince(m_lastCheck);
        if (!arrived.isEmpty() && !chk_canli->isChecked()) {
            // The next poll starts after the newest message shown, so a
            // message written while this poll ran is not passed over.
            for (const UserMessage& m : arrived)
                if (m.sent > m_lastCheck) m_lastCheck = m.sent;
            // The label gives the time of the newest message shown, not that of the poll: arrivals
            // sent at 10:01 and 10:03 leave 10:03 here and in m_lastCheck.
            lbl_kontrol->setText(displayformat::formatDate(m_lastCheck.date()) + QLatin1Char(' ') +
                                 displayformat::formatTime(m_lastCheck.time()));
            QApplication::beep();
            // Every message that arrived pops up on its own and is marked read by it.
            for (const UserMessage& m : arrived) {
                // The count in the title covers the whole batch, so three arrivals give three
                // pop-ups that each begin with "3 Yeni Mesaj". The sender's name is filled in
                // last, so a "%1" inside a name is not taken for a placeholder.
                auto* popup = new Tfrm_mesajuyari(
                    m.key, QStringLiteral("%1 Yeni Mesaj( %2 )").arg(arrived.size()).arg(m.senderName), m.text,
                    [this](qint64 key) { runReportingErrors(m_messages, [&] { rules().markRead(key); }); });
                m_popups << popup;
                opened << popup;
                if (showPopup) showPopup(*popup);
            }
        }
        // Rebuilt at every poll, in live mode too, so a sender whose messages have been read since
        // drops out. With no senders left, the list and its heading disappear.
        lst_yenigonderenler->clear();
        const auto senders = r.unreadSenders();
        for (const auto& [code, name] : senders) {
            auto* item = new QListWidgetItem(name, lst_yenigonderenler);
            item->setData(Qt::UserRole, code);
        }
        showSenders(!senders.isEmpty());
        // Takes the place of the pop-ups in live mode, and sounds again at each poll for as long
        // as unread senders remain.
        if (!senders.isEmpty() && chk_canli->isChecked()) QApplication::beep();
    });
    return opened;
}

// Marks the current row's message and returns whether that took effect. With no row selected, or
// when the database call fails, the result is false; the conversation is read again only after a
// change.
bool Tfrm_mesajlar3::markReadClick()
{
    const int row = grd_mesajlar->currentRow();
    if (row < 0 || row >= m_conversation.size()) return false;
    bool marked = false;
    runReportingErrors(m_messages, [&] {
        marked = rules().markRead(m_conversation[row].key);
        if (marked) reload();
    });
    return marked;
}

// Deletes the current message after a confirmation, but only one addressed to the signed-in user;
// for a message the user sent, nothing happens and the result is false.
bool Tfrm_mesajlar3::deleteClick()
{
    // The confirmation box keeps the event loop running. A poll during it could reload
    // m_conversation, and the row taken below would then point at a different message.
    Timer1->stop();
    bool removed = false;
    const int row = grd_mesajlar->currentRow();
    if (row >= 0 && row < m_conversation.size() && m_conversation[row].recipientCode == m_session.ctx.kullanicikodu &&
        m_messages.confirmDelete(QStringLiteral("Bu Kaydı Silmek İstiyormusunuz ? "))) {
        runReportingErrors(m_messages, [&] {
            removed = rules().remove(m_conversation[row].key);
            reload();
        });
    }
    // Reached on every normal path, a refused deletion included; without it the polling would stay
    // off. The interval starts again from zero.
    Timer1->start();
    return removed;
}

void Tfrm_mesajlar3::listeleClick()
{
    // No result means a date did not read, and the report then stays as it was. The days come back
    // in the order of the boxes, so at(0) is edt_tarih1 and at(1) is edt_tarih2.
    const std::optional<QList<QDate>> days = shell::typedinput::dates({edt_tarih1, edt_tarih2}, m_messages);
    if (!days) return;
    m_listMode = true;
    runReportingErrors(m_messages, [&] { showList(grd_rapor, rules().report(days->at(0), days->at(1))); });
}

void Tfrm_mesajlar3::liveChanged()
{
    // Changing the interval of a running QTimer restarts it, so the first live poll comes three
    // seconds after the tick and not at the end of the old minute.
    Timer1->setInterval(chk_canli->isChecked() ? kLivePoll : kSlowPoll);
}

void Tfrm_mesajlar3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // followUser can move m_lastCheck without touching the label, so the label is brought up to
    // date each time the window appears.
    lbl_kontrol->setText(displayformat::formatDate(m_lastCheck.date()) + QLatin1Char(' ') +
                         displayformat::formatTime(m_lastCheck.time()));
}

// Esc and the other ways of ending a dialog arrive here. The base version is not called, so the
// window is only hidden and finished() is not emitted.
void Tfrm_mesajlar3::done(int result)
{
    setResult(result);
    hide();
}

void Tfrm_mesajlar3::closeEvent(QCloseEvent* event)
{
    // The window only hides: its poll goes on while the program runs.
    event->ignore();
    hide();
}

}  // namespace nor::messaging
