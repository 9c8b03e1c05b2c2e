/*
 * Adds the extra commands of a cash or bank movement window to its menu and buttons, and carries
 * them out. The constructor ties the entries to the click methods, which take the row from the
 * window's boxes or the statement behind its list and pass the work to MoneyRepairs or
 * MoneyMessages. The book given at construction chooses the captions and which entries exist.
 * Database work runs inside the window's guarded(), and the click methods stop when it returns
 * false. showWorkProgramme() and monitorNewRow() are not tied to a button or menu entry here.
 */
#include "moneycommands.h"

#include "database.h"
#include "ledgerwindowlist.h"
#include "messages.h"
#include "moneymessages.h"
#include "moneyrepairs.h"
#include "moneyvoucher.h"
#include "moneywindow.h"
#include "requests/messagingrequests.h"
#include "rights.h"
#include "tfrm_detay.h"
#include "windowcommand.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

namespace nor::cashbank {

const QString MoneyCommands::kCashMailRefused = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.NetUygulama)");

// The window is also the QObject parent, so this object is deleted along with it and must not be
// used after it.
MoneyCommands::MoneyCommands(MoneyWindow& window, MoneyLists::Book book)
    : QObject(&window), m_window(window), m_book(book)
{
    const bool cash = book == MoneyLists::Book::Cash;
    // The buttons belong to the window, but nothing here puts them in a layout.
    const auto button = [&window](const QString& text, const char* name, const QString& hint) {
        auto* b = new QPushButton(text, &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        return b;
    };
    btn_mail = button(QStringLiteral("Mail"), "btn_mail", QStringLiteral("Mail Gönder"));
    window.linkWindow(btn_mail, shell::EmailWindowRequest::kWindowClass);
    // The button passes false and the menu entry further down passes true, so the check of
    // NETUYGULAMA inside mailClick() applies to the menu route.
    connect(btn_mail, &QPushButton::clicked, this, [this] { mailClick(false); });
    btn_smsgonder = button(QStringLiteral("SMS"), "btn_smsgonder", QStringLiteral("SMS"));
    window.linkWindow(btn_smsgonder, shell::SmsWindowRequest::kWindowClass);
    connect(btn_smsgonder, &QPushButton::clicked, this, [this] { smsClick(); });

    QMenu* menu = window.Islemler1;
    // Printing is the window's own command; only its caption depends on the book.
    shell::addWindowCommand(&window, menu, cash ? QStringLiteral("Makbuz") : QStringLiteral("Dekont Bas"),
                            QKeySequence(Qt::CTRL | Qt::Key_P), [&window] { window.printClick(); })
        ->setObjectName(QStringLiteral("Yazdir1"));
    menu->addAction(QStringLiteral("Bakiye Güncelle"), this, [this] { runningBalanceClick(); })
        ->setObjectName(QStringLiteral("BakiyeGuncelle1"));
    menu->addAction(
            cash ? QStringLiteral("Gelir-Gider Bölümünü Düzenle") : QStringLiteral("Giriş-Çıkış Tutarını Düzenle"),
            this, [this] { repairSidesClick(); })
        ->setObjectName(cash ? QStringLiteral("GelirGiderBolumunuDuzenle1")
                             : QStringLiteral("GirisCikisTutariniDuzenle1"));
    menu->addAction(cash ? QStringLiteral("Muhasebeleştir") : QStringLiteral("Banka Kaydını Muhasebeleştir"), this,
                    [this] { voucherClick(); })
        ->setObjectName(cash ? QStringLiteral("Muhasebelestir1") : QStringLiteral("BankaKaydiniMuhasebelestir1"));
    QAction* mail = menu->addAction(cash ? QStringLiteral("Kasa Bilgilerini Mail Olarak Gönder")
                                         : QStringLiteral("Banka Bilgilerini Mail Olarak Gönder"),
                                    this, [this] { mailClick(true); });
    mail->setObjectName(QStringLiteral("MailOlarakGonder1"));
    window.linkWindow(mail, shell::EmailWindowRequest::kWindowClass);
    // Linking to a note exists for the cash book only, just as the balance button below exists for
    // the bank book only. The menu entry for the balance is there in both.
    if (cash)
        menu->addAction(QStringLiteral("Senet ile İlişkilendir"), this, [this] { noteLinkClick(); })
            ->setObjectName(QStringLiteral("Senetilelikilendir1"));
    if (!cash) {
        btn_bakiyeguncelle = button(QStringLiteral("Bakiye"), "btn_bakiyeguncelle", QStringLiteral("Bakiye Güncelle"));
        connect(btn_bakiyeguncelle, &QPushButton::clicked, this, [this] { runningBalanceClick(); });
    }
}

// Returns how many reminders were shown. 0 can mean no title, the warning switched off, a failed
// read or nothing due.
int MoneyCommands::showWorkProgramme()
{
    const QString title = m_window.session().ctx.unvan;
    if (title.isEmpty() || !m_window.parameters().workProgrammeWarning()) return 0;
    QStringList reminders;
    Database& db = m_window.session().db;
    const QString module = m_book == MoneyLists::Book::Cash ? QStringLiteral("KASA") : QStringLiteral("BANKA");
    if (!m_window.guarded([&] {
            reminders = accounts::LedgerList(db, db.defaultTransaction())
                            .workProgrammeReminders(m_window.session().ctx.aktifsirketkodu, title, QDate::currentDate(),
                                                    module);
        }))
        return 0;
    // The messages come after the guarded read, so no box is open while the database is being
    // read.
    for (const QString& text : reminders) m_window.messages().information(text);
    return static_cast<int>(reminders.size());
}

bool MoneyCommands::noteLinkClick()
{
    const QString account = m_window.text(QStringLiteral("CARIKOD")).trimmed();
    // Needs a saved row and an account; a code of blanks counts as none because it is trimmed
    // first.
    if (m_window.currentKey() == 0 || account.isEmpty()) return false;
    // Made on first use and kept for later clicks; the window is its parent. Each click passes the
    // account and amount afresh.
    if (!m_noteLink) m_noteLink = new shell::Tfrm_detay(m_window.session(), m_window.messages(), &m_window);
    // An empty amount box is passed as 0.
    m_noteLink->showFor(account, m_window.number(QStringLiteral("TUTAR")).value_or(0.0));
    return true;
}

bool MoneyCommands::runningBalanceClick()
{
    // Tests the list's key, not the one in the entry panel, because the work is done on the list.
    if (m_window.listKey() == 0) return false;
    // The repair gets the same statement the list is showing, so it covers the rows the user has
    // in view.
    const columns::ListStatement list = m_window.shownStatement();
    Database& db = m_window.session().db;
    if (!m_window.guarded(
            [&] { MoneyRepairs(db, db.defaultTransaction(), m_window.context(), m_book).runningBalance(list); }))
        return false;
    // The stored balances have changed under the list; the reload shows them and keeps the current
    // row.
    m_window.reloadList(m_window.currentKey());
    return true;
}

// Same course as runningBalanceClick(): the shown statement goes in and the list is reloaded after
// success. The result of repairSides() is dropped, so the user is not told what it returned.
bool MoneyCommands::repairSidesClick()
{
    if (m_window.listKey() == 0) return false;
    const columns::ListStatement list = m_window.shownStatement();
    Database& db = m_window.session().db;
    if (!m_window.guarded(
            [&] { (void)MoneyRepairs(db, db.defaultTransaction(), m_window.context(), m_book).repairSides(list); }))
        return false;
    m_window.reloadList(m_window.currentKey());
    return true;
}

bool MoneyCommands::voucherClick()
{
    const qint64 key = m_window.currentKey();
    if (key == 0 || !m_window.isRecordLocked()) return false;
    Database& db = m_window.session().db;
    MoneyRepairs repairs(db, db.defaultTransaction(), m_window.context(), m_book);
    std::optional<QString> refusal;
    // The refusal is looked up before the question, so the user is not asked to confirm a voucher
    // that cannot be written. A failed lookup ends the command too, as its empty refusal would
    // otherwise read as permission.
    if (!m_window.guarded([&] { refusal = repairs.voucherRefusal(key); })) return false;
    if (refusal) {
        m_window.messages().warning(*refusal);
        return false;
    }
    if (!m_window.messages().question(MoneyVoucher::kQuestion)) return false;
    // True means that writeVoucher() ran through; what it returns is not used.
    return m_window.guarded([&] { (void)repairs.writeVoucher(key); });
}

bool MoneyCommands::mailClick(bool checkRight)
{
    const bool cash = m_book == MoneyLists::Book::Cash;
    if (checkRight && !m_window.rights().has(shell::Right::NETUYGULAMA)) {
        // The cash book has its own refusal text, while the bank book uses the general one.
        m_window.messages().warning(cash ? kCashMailRefused : shell::refusal::kNotAuthorised);
        return false;
    }
    if (m_window.currentKey() == 0) return false;
    // The notice is filled from the boxes on screen, not read from the database. Its second and
    // third members start empty, and a blank amount counts as 0.
    MoneyNotice row{m_window.text(QStringLiteral("CARIKOD")),
                    {},
                    {},
                    m_window.date(QStringLiteral("ISLEMTARIHI")),
                    m_window.number(QStringLiteral("TUTAR")).value_or(0.0),
                    m_window.text(QStringLiteral("PARABIRIMI")),
                    m_window.text(QStringLiteral("ISLEMTURU"))};
    std::optional<shell::EmailWindowRequest> mail;
    Database& db = m_window.session().db;
    const shell::LoginContext& ctx = m_window.session().ctx;
    if (!m_window.guarded([&] {
            mail = MoneyMessages(db, db.defaultTransaction(), ctx.aktifsirketkodu, m_book)
                       .mail(row, ctx.sirketunvani, ctx.sirketadresi);
        }))
        return false;
    // Reading the optional needs no test: its assignment is all the guarded step does, and a
    // failure has already returned.
    return m_window.openWindow(*mail);
}

// Goes the way of mailClick() but takes no checkRight, and needs neither the company's title nor
// its address.
bool MoneyCommands::smsClick()
{
    if (m_window.currentKey() == 0) return false;
    MoneyNotice row{m_window.text(QStringLiteral("CARIKOD")),
                    {},
                    {},
                    m_window.date(QStringLiteral("ISLEMTARIHI")),
                    m_window.number(QStringLiteral("TUTAR")).value_or(0.0),
                    m_window.text(QStringLiteral("PARABIRIMI")),
                    m_window.text(QStringLiteral("ISLEMTURU"))};
    std::optional<shell::SmsWindowRequest> sms;
    Database& db = m_window.session().db;
    if (!m_window.guarded([&] {
            sms = MoneyMessages(db, db.defaultTransaction(), m_window.session().ctx.aktifsirketkodu, m_book).sms(row);
        }))
        return false;
    return m_window.openWindow(*sms);
}

// The caller supplies the row and its key, so nothing is read from the boxes. The outcome of
// guarded() is not passed on, and the caller cannot tell whether the monitoring succeeded.
void MoneyCommands::monitorNewRow(const MoneyNotice& row, qint64 kayitno)
{
    Database& db = m_window.session().db;
    const shell::LoginContext& ctx = m_window.session().ctx;
    m_window.guarded([&] {
        (void)MoneyMessages(db, db.defaultTransaction(), ctx.aktifsirketkodu, m_book)
            .monitor(row, kayitno, m_window.parameters().onlineMonitor(), ctx.kullanici);
    });
}

}  // namespace nor::cashbank
