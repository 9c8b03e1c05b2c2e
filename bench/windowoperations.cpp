/*
 * Measures the program's own windows and queries against the least database and painting work that
 * yields the same figures. In each operation `ours` drives the program's code and `bare` runs
 * plain statements; both leave a text of the same pattern, in m_oursResult and m_bareResult, for
 * comparison. For a newly opened window FirstPaint ends the time at the first painting, has the
 * result read and closes a dialog. The operations share these two texts, so a result must be read
 * before another operation runs. Where an operation sets prepare or before hooks, its timed
 * functions rely on what those leave behind.
 */
#include "windowoperations.h"

#include "barekept.h"

#include "benchdocuments.h"
#include "firstscreenpaint.h"
#include "plainwindow.h"

#include "accountcard.h"
#include "accountwindows.h"
#include "benchmeasure.h"
#include "cari_hareket.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "decimal.h"
#include "firma_girisi.h"
#include "loginservice.h"
#include "menudesktop.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "passwordhash.h"
#include "programwindows.h"
#include "query.h"
#include "requests/invoicerequests.h"
#include "stockcardledgerview.h"
#include "tfrm_fatura.h"
#include "tfrm_faturadetay.h"
#include "tfrm_menu.h"
#include "tfrm_stok_girisi.h"
#include "tfrmlogin.h"
#include "transaction.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <map>
#include <tuple>

namespace nor::bench {
namespace {

constexpr qint64 kFirstScreen = 200;  // the dataset's first batch

// Watches the application for the first painting of a top-level window of
// the kind asked for; then ends the measured time, runs `painted` on it and
// closes it.
class FirstPaint : public QObject {
public:
    // The filter sits on the application, not on a window, because the window to be watched does
    // not exist yet when the watcher is made. Build the watcher before the call that shows the
    // window, or its first painting goes unseen.
    FirstPaint(bool mainWindow, std::function<void(QWidget&)> painted)
        : m_mainWindow(mainWindow), m_painted(std::move(painted))
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

    // Returns false on every path, so the event still reaches its widget and the window paints as
    // usual. Child widgets are passed over by isWindow, and the cast tells the kind: a main window
    // for the menu, a dialog for the windows opened from it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_done || event->type() != QEvent::Paint) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || (m_mainWindow ? !qobject_cast<QMainWindow*>(w) : !qobject_cast<QDialog*>(w)))
            return false;
        // Set at once and not in the timer below, so that further paint events arriving before the
        // timer runs do not start a second one.
        m_done = true;
        // After the painting of this round (the window's children paint in it too).
        QPointer<QWidget> window(w);
        // A zero timer runs when control is back in the event loop, after the current painting.
        // With the window as its context it is dropped if the window is destroyed first. The
        // lambda also uses the watcher itself, which must therefore live until the loop has ended.
        QTimer::singleShot(0, w, [this, window] {
            // The time ends before anything else happens here, so that the hook, the reading of
            // results and the closing are not counted.
            BenchMeasure::markDone();
            if (!window) return;
            if (const auto& hook = firstPaintHook()) hook(*window);
            if (m_painted) m_painted(*window);
            // Rejecting a dialog ends its exec(), which hands control back to the operation. A
            // main window has no such loop; there the loop given through setLoop is ended instead.
            if (auto* d = qobject_cast<QDialog*>(window.data())) d->reject();
            if (m_loop) m_loop->quit();
        });
        return false;
    }
    [[nodiscard]] bool done() const { return m_done; }
    // Needed just for a window shown without exec(). The loop is not owned and has to outlive the
    // watcher's timer.
    void setLoop(QEventLoop* loop) { m_loop = loop; }

private:
    bool m_mainWindow;
    std::function<void(QWidget&)> m_painted;
    bool m_done = false;
    QEventLoop* m_loop = nullptr;
};

// The program's opener with every subsystem's windows, as the main menu has it.
struct Program {
    shell::Session session;
    RecordedMessages messages;
    shell::ModuleOpener opener;
    stock::OpenDocuments documents;

    // The opener's constructor takes the session and the messages, so both are declared, and thus
    // built, before it. The windows are registered in the body, when the documents they share
    // exist as well.
    Program(Database& db, const shell::LoginContext& ctx) : session{db, ctx}, opener(session, messages)
    {
        shell::registerProgramWindows(opener, documents);
    }
};

// The limit is tested before the fetch, so no row beyond it is read. The statement is closed here,
// and the caller gets the keys joined with commas, the form in which they are compared with the
// program's list.
QString bareKeys(BareStatement& s, int column, qint64 limit)
{
    QStringList keys;
    for (qint64 n = 0; n < limit && s.fetchOne(); ++n) keys << QString::number(static_cast<qint64>(s.number(column)));
    s.close();
    return keys.join(QLatin1Char(','));
}

// The least a card move asks about due items: one statement, one indexed
// probe per kind (notes, cheques, work programmes, instalments, reminders).
const QString kBareDue = QStringLiteral(
    "select (select first 1 1 from senetler where sirketkodu = ? and tarihi <= ? and giriscarikodu = ? and "
    "odemedurumu = ?), (select first 1 1 from cekler where sirketkodu = ? and tarihi <= ? and giriscarikodu = ? "
    "and odemedurumu = ?), (select first 1 1 from isprogrami where sirketkodu = ? and baslamatarihi <= ? and "
    "carikod = ? and sonuc = 'BEKLIYOR'), (select first 1 1 from odemeplani where sirketkodu = ? and vadetarihi "
    "<= ? and carikod = ? and sonuc <> 'TAMAMLANDI'), (select first 1 1 from aciklamalar where sirketkodu = ? and "
    "tarih2 <= ? and carikodu = ? and uyarsinmi = 'EVET') from rdb$database");

QString bareDue(BarePrepared& bare, const QString& company, const QString& code)
{
    const QDate today = QDate::currentDate();
    const QString portfolio = QStringLiteral("PORTFÖY");
    // The values follow the question marks of kBareDue in order: four each for notes and cheques,
    // then three each for work programmes, instalments and reminders, 17 in all. A change to one
    // of the subqueries has to be repeated here.
    BareStatement& due = bare.single(kBareDue, {company, today, code, portfolio, company, today, code, portfolio,
                                                company, today, code, company, today, code, company, today, code});
    QString flags;
    // A subquery without a matching row gives null, so each flag tells whether something is due.
    // An account with a due note and a due reminder gives "10001". The order is that of the
    // subqueries, and the card-move operation compares it with the card's warning labels in their
    // order.
    for (int kind = 0; kind < 5; ++kind) flags += due.isNull(kind) ? QLatin1Char('0') : QLatin1Char('1');
    due.close();
    return flags;
}

// The customer notes still in the portfolio, in the home currency: the card's unpaid-papers figure.
double bareNotesTotal(BarePrepared& bare, const QString& company, const QString& code)
{
    BareStatement& notes = bare.single(
        QStringLiteral("select sum(vadelitutar) from senetler where sirketkodu = ? and giriscarikodu = ? and "
                       "parabirimi = ? and odemedurumu = ? and senetturu = ?"),
        {company, code, QStringLiteral("TL"), QStringLiteral("PORTFÖY"), QStringLiteral("MÜŞTERİ")});
    const double total = notes.number(0);
    notes.close();
    return total;
}

// Where the named columns sit in a statement's row.
QList<int> columnsOf(const BareStatement& s, const QStringList& names)
{
    QList<int> at;
    for (const QString& name : names) {
        at << s.columnIndex(name);
        require(at.last() >= 0, QStringLiteral("no column %1").arg(name));
    }
    return at;
}

// The texts of the current row's columns `at`.
QStringList texts(const BareStatement& row, const QList<int>& at)
{
    QStringList out;
    for (int c : at) out << row.text(c);
    return out;
}

// The ledger window as the account card opens it, maximised: its size, the
// rows its list has room for, the list's columns that fit and the entry
// panel's boxes (the first row's values).
const QSize kLedgerWindow(796, 796);
constexpr int kLedgerListRows = 18;
const QStringList kLedgerBoxes = {
    "CARIKOD",      "CARIUNVAN", "ISLEMTARIHI",     "EVRAKNO",  "ISLEMTURU",  "VADETARIHI",   "OZELKOD1",
    "OZELKOD2",     "BORC",      "ALACAK",          "ACIKLAMA", "PARABIRIMI", "EKACIKLAMA",   "EVRAKDURUMU",
    "MUHASEBEKODU", "KILIT",     "SATISTEMSILCISI", "D_BORC",   "D_ALACAK",   "D_PARABIRIMI", "KAYITNO"};

// Amounts are compared as whole kuruş, so that the tiny differences between two ways of adding up
// doubles do not count as different results. Three rows with a debit of 12.50 and no credit give
// "3 rows 1250 / 0".
QString figures(qint64 count, double borc, double alacak)
{
    return QStringLiteral("%1 rows %2 / %3").arg(count).arg(toKurus(borc)).arg(toKurus(alacak));
}

}  // namespace

WindowOperations::WindowOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx,
                                   QString password)
    : m_db(db),
      m_tr(tr),
      m_landmarks(std::move(landmarks)),
      m_ctx(std::move(ctx)),
      m_password(std::move(password)),
      m_bare(db, tr)
{}

WindowOperations::~WindowOperations() = default;

// The functions inside the returned operations keep a pointer to this object, so it has to outlive
// the list. They also share its result texts, prepared statements and transaction, which is why
// two of them cannot run at the same time.
QList<BenchOperation> WindowOperations::operations()
{
    return {ledgerWindow(),  accountCard(), accountCardMove(), invoiceLines(), invoiceLinesAllCompanies(),
            invoiceWindow(), stockCard(),   menuSalesTotals(), loginToMenu()};
}

// For a dialog the operation builds itself. exec() blocks until the watcher rejects the dialog
// after its first painting, and `painted` runs just before that, while the window still holds its
// data. The window remains the caller's to delete.
void WindowOperations::showUntilPainted(QDialog& window, const std::function<void()>& painted)
{
    FirstPaint watch(false, [&](QWidget&) {
        if (painted) painted();
    });
    window.exec();
}

// ---- the ledger window -------------------------------------------------------

BenchOperation WindowOperations::ledgerWindow()
{
    BenchOperation op;
    op.name = QStringLiteral("ledger_window_open");
    op.caption = QStringLiteral("ledger window open, 100,000-row account");
    op.goalRatio = 1.5;
    op.largeLimitMs = 300;
    op.note = QStringLiteral(
        "ours: \"Cari Hareket\" as the account card opens it, to its first painting: rights, parameters, the "
        "list's first screen, its totals, the currency check, the balance cached on the card, the consistency "
        "check; bare: the rights row, the parameters, the first screen through the (company, account, date, "
        "key) index, one pass over the account's rows for totals, currencies and balance, the card written, "
        "the consistency sums through the (company, account, kind) index and the modules' account indexes");
    op.ours = [this] {
        // A new Program for each run, so that the session, the opener and the registered windows
        // are set up inside the time and nothing opened earlier is reused.
        Program program(m_db, m_ctx);
        auto* window = new accounts::Tfrm_cari_hareket(program.session, program.messages);
        accounts::wireLedgerWindow(*window, program.opener);
        // The account must be set before the window is shown, because showing it is what reads the
        // ledger.
        window->inputs.carikod = m_landmarks.heavyAccount;
        window->inputs.cariunvan = m_landmarks.heavyAccount;
        showUntilPainted(*window, [&] {
            const accounts::LedgerListTotals& t = window->listTotals();
            const accounts::LedgerBalanceView& b = window->balanceView();
            QStringList shown = program.messages.shown;
            // The notice about several currencies is expected on some accounts and goes on a line
            // of its own. What remains in this copy of the messages is reported as differences of
            // the consistency check, so another message shown while opening also makes the results
            // differ.
            const bool many = shown.removeAll(accounts::LedgerList::kManyCurrencies) > 0;
            m_oursResult = QStringList{figures(t.count, t.borc, t.alacak),
                                       QStringLiteral("balance %1 ").arg(b.shown.currency) +
                                           figures(b.shown.rowCount, b.shown.borc, b.shown.alacak),
                                       QStringLiteral("card ") +
                                           figures(b.card.figures.rowCount, b.card.figures.borc, b.card.figures.alacak),
                                       many ? QStringLiteral("currencies: several") : QStringLiteral("currencies: one"),
                                       QStringLiteral("differences: ") +
                                           (shown.isEmpty() ? QStringLiteral("none") : shown.join(QLatin1Char('|'))),
                                       keysOf(window->dataset(), QStringLiteral("KAYITNO"), kFirstScreen)}
                               .join(QLatin1Char('\n'));
        });
        // Deleted after exec() has returned, hence after the time was stopped, and before the
        // Program whose session and messages it was built with goes out of scope.
        delete window;
    };
    op.bare = [this] {
        const QString s = m_landmarks.company, c = m_landmarks.heavyAccount;
        // The window's rights row and its parameters.
        m_bare.select(QStringLiteral("select * from kullanicilar where kullanici_kodu = ? and moduladi = ? and "
                                     "sirketkodu = ?"),
                      {m_ctx.kullanicikodu, QStringLiteral("cari hareket"), s});
        m_bare.select(QStringLiteral("select * from formparemetreleri where formadi = ? and sirketkodu = ? order by "
                                     "kayitno"),
                      {QStringLiteral("cari hareket"), QStringLiteral("SISTEM")});
        // The first screen, in ledger order; the first row's currency is the one the balance shows.
        BareStatement& list =
            m_bare.run(QStringLiteral("select * from cari_hareket where sirketkodu = ? and carikod = ? order by "
                                      "islemtarihi, kayitno"),
                       {s, c});
        const int keyColumn = list.columnIndex(QStringLiteral("KAYITNO"));
        // As many list columns as fit side by side in the window's width, taken from the window's
        // own column list, so the bare side draws the columns the user would see. The list must
        // have at least that many.
        const QList<int> shownColumns = columnsOf(
            list, accounts::Tfrm_cari_hareket::listColumns().first(kLedgerWindow.width() / kPaintedCellWidth));
        const QList<int> boxColumns = columnsOf(list, kLedgerBoxes);
        QStringList keys, boxes;
        QList<QStringList> listRows;
        QString firstCurrency;
        // The statement has no row limit; reading stops after 200 rows and the close below gives
        // up the rest. All 200 keys are kept for the comparison, but texts are taken from just the
        // 18 rows that have room. For an account without rows the currency and the boxes stay
        // empty.
        for (qint64 n = 0; n < kFirstScreen && list.fetchOne(); ++n) {
            if (n == 0) {
                firstCurrency = list.text(list.columnIndex(QStringLiteral("PARABIRIMI")));
                boxes = texts(list, boxColumns);
            }
            if (n < kLedgerListRows) listRows << texts(list, shownColumns);
            keys << QString::number(static_cast<qint64>(list.number(keyColumn)));
        }
        list.close();
        const QString shownCurrency =
            firstCurrency.trimmed().isEmpty() ? QStringLiteral("TL") : firstCurrency.trimmed();
        BareStatement& card = m_bare.single(
            QStringLiteral("select hesapparabirimi from firmalar where sirketkodu = ? and carikod = ?"), {s, c});
        // Two fallbacks in a row: a card without a currency takes the one shown for the list, and
        // that is TL when the first row has none either.
        const QString cardCurrency = card.text(0).trimmed().isEmpty() ? shownCurrency : card.text(0).trimmed();
        card.close();
        // One pass: the totals, and whether the rows are in one currency (then
        // the balance's and the card's sums are the totals themselves).
        BareStatement& sums =
            m_bare.single(QStringLiteral("select count(*), sum(borc), sum(alacak), min(parabirimi), max(parabirimi), "
                                         "count(parabirimi) from cari_hareket where sirketkodu = ? and carikod = ?"),
                          {s, c});
        const auto count = static_cast<qint64>(sums.number(0));
        const double borc = sums.number(1), alacak = sums.number(2);
        const QString lowest = sums.text(3);
        // Two different codes make the lowest and highest differ. Rows without a code are ignored
        // by min and max, so they are found by counting: of 10 rows, 8 in TL and 2 without a code,
        // both ends are TL, but 8 is less than 10. When no row has a code the account counts as
        // being in one currency.
        const bool several =
            sums.text(3) != sums.text(4) || (sums.number(5) > 0 && static_cast<qint64>(sums.number(5)) < count);
        sums.close();
        // With a single currency the totals above already answer the question and no statement is
        // run; otherwise the sums are read for that currency. The statement returns debit, credit
        // and count, and the tuple puts the count first.
        const auto inCurrency = [&](const QString& currency) -> std::tuple<qint64, double, double> {
            if (!several && currency == lowest) return {count, borc, alacak};
            BareStatement& one = m_bare.single(kept::kAccountSums, kept::twice({s, c, currency}));
            const std::tuple<qint64, double, double> f{static_cast<qint64>(one.number(2)), one.number(0),
                                                       one.number(1)};
            one.close();
            return f;
        };
        const QString totals = figures(count, borc, alacak);
        const auto [shownCount, shownBorc, shownAlacak] = inCurrency(shownCurrency);
        const QString shown =
            QStringLiteral("balance %1 ").arg(shownCurrency) + figures(shownCount, shownBorc, shownAlacak);
        const auto [cardCount, cardBorc, cardAlacak] = inCurrency(cardCurrency);
        const QString cardFigures = QStringLiteral("card ") + figures(cardCount, cardBorc, cardAlacak);
        const double balance = cardBorc - cardAlacak;
        // The sign is taken from the whole kuruş, so that a remainder far below one kuruş is not
        // written as a debt. A debit of 1500 against a credit of 1200 gives a balance of 300 and
        // B; the reverse gives A, and equal sums give S.
        m_bare.run(QStringLiteral("update firmalar set borc = ?, alacak = ?, bakiye = ?, durum = ? where "
                                  "sirketkodu = ? and carikod = ?"),
                   {cardBorc, cardAlacak, balance,
                    toKurus(balance) > 0   ? QStringLiteral("B")
                    : toKurus(balance) < 0 ? QStringLiteral("A")
                                           : QStringLiteral("S"),
                    s, c});
        // The window stores the balance on the card too, so writing and committing it belong to
        // the time of both sides.
        m_tr.commitWrites();
        // The consistency check: the ledger's rows of each module kind through
        // the (company, account, kind) index, and the modules' rows.
        std::map<QString, std::pair<qint64, qint64>> ledger;  // kind → count, total in kuruş
        for (const QString& kind : {QStringLiteral("Nakit"), QStringLiteral("Senet"), QStringLiteral("Çek"),
                                    QStringLiteral("Fatura"), QStringLiteral("Havale")}) {
            BareStatement& k = m_bare.single(
                QStringLiteral("select count(*), sum(borc), sum(alacak) from cari_hareket where sirketkodu = ? and "
                               "carikod = ? and islemturu = ?"),
                {s, c, kind});
            // Debit and credit are added, not set off, because a paper may be posted on either
            // side while the module's table holds one plain amount. A note of 500 in credit and
            // one of 300 in debit must match a module total of 800.
            ledger[kind] = {static_cast<qint64>(k.number(0)), toKurus(k.number(1)) + toKurus(k.number(2))};
            k.close();
        }
        const auto module = [&](const QString& sql, const QVariantList& values) {
            BareStatement& m = m_bare.single(sql, values);
            const std::pair<qint64, qint64> r{static_cast<qint64>(m.number(0)), toKurus(m.number(1))};
            m.close();
            return r;
        };
        QStringList differences;
        // A kind differs when either the number of rows or the total does, so two errors that
        // cancel out in the sum are still seen through the count. The five kinds compared below
        // are those filled in above; another name would be compared with zeros.
        const auto compare = [&](const QString& kind, std::pair<qint64, qint64> moduleSide) {
            const auto l = ledger[kind];
            if (l.first != moduleSide.first || l.second != moduleSide.second) differences << kind;
        };
        compare(QStringLiteral("Nakit"),
                module(QStringLiteral("select count(*), sum(tutar) from kasa where carikod = ? and sirketkodu = ? "
                                      "and evrakturu in (?, ?, ?, ?, ?)"),
                       {c, s, QStringLiteral("KASA"), QStringLiteral("FTR"), QStringLiteral("IRSLY"),
                        QStringLiteral("SZLSM"), QStringLiteral("OPLN")}));
        // The papers received from and endorsed to the account, each through
        // its account index (the company condition kept off the company index,
        // which an empty endorsement column would otherwise win).
        const auto papers = [&](const QString& table) {
            const auto in = module(QStringLiteral("select count(*), sum(vadelitutar) from %1 where sirketkodu = ? "
                                                  "and giriscarikodu = ?")
                                       .arg(table),
                                   {s, c});
            // A paper received from the account and endorsed back to it was counted in the first
            // statement, so it is left out here. "is distinct from" also keeps papers whose
            // receiving account is null, which a plain "<>" would drop.
            const auto out =
                module(QStringLiteral("select count(*), sum(vadelitutar) from %1 where sirketkodu || '' = ? and "
                                      "cikiscarikodu = ? and giriscarikodu is distinct from ?")
                           .arg(table),
                       {s, c, c});
            return std::pair<qint64, qint64>{in.first + out.first, in.second + out.second};
        };
        compare(QStringLiteral("Senet"), papers(QStringLiteral("senetler")));
        compare(QStringLiteral("Çek"), papers(QStringLiteral("cekler")));
        compare(QStringLiteral("Fatura"),
                module(QStringLiteral("select count(*), sum(geneltoplam) from fatura where carikod = ? and "
                                      "sirketkodu = ? and faturadurumu <> ?"),
                       {c, s, QStringLiteral("İPTAL")}));
        compare(QStringLiteral("Havale"),
                module(QStringLiteral("select count(*), sum(tutar) from banka where carikod = ? and sirketkodu = ? "
                                      "and evrakcinsi in (?, ?, ?)"),
                       {c, s, QStringLiteral("BANKA"), QStringLiteral("FTR"), QStringLiteral("OPLN")}));
        // The window's first painting: the list's rows, the entry panel's
        // boxes, the totals line and the balance under the list.
        paintFirstScreen(
            kLedgerWindow, listRows,
            boxes + QStringList{QString::number(count), QString::number(borc, 'f', 2), QString::number(alacak, 'f', 2),
                                QString::number(shownBorc, 'f', 2), QString::number(shownAlacak, 'f', 2),
                                QString::number(shownBorc - shownAlacak, 'f', 2), shownCurrency});
        // The six lines stand in the same order as in the program's result above: totals, balance,
        // card, currencies, differences, keys. Change the wording or the order on both sides
        // together.
        m_bareResult =
            QStringList{totals,
                        shown,
                        cardFigures,
                        several ? QStringLiteral("currencies: several") : QStringLiteral("currencies: one"),
                        QStringLiteral("differences: ") +
                            (differences.isEmpty() ? QStringLiteral("none") : differences.join(QLatin1Char('|'))),
                        keys.join(QLatin1Char(','))}
                .join(QLatin1Char('\n'));
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return withQtFloor(std::move(op));
}

// ---- windows the main menu opens -------------------------------------------

namespace {

// Opens a menu command through the program's opener and measures it to the window's first painting.
void openCommand(Database& db, const shell::LoginContext& ctx, const QString& command,
                 const std::function<void(QWidget&)>& painted)
{
    // The watcher is declared after the program and so goes first, taking its filter off the
    // application before the opener and the messages are destroyed.
    Program program(db, ctx);
    FirstPaint watch(false, painted);
    const shell::ModuleOpener::Outcome outcome = program.opener.open(command);
    // Opening must not return before the window has been painted and closed; a window that is
    // refused, or never paints, fails here with the last message shown, instead of giving a time
    // for nothing.
    require(outcome == shell::ModuleOpener::Outcome::Opened && watch.done(),
            QStringLiteral("%1: not opened (%2)").arg(command, program.messages.last()));
}

}  // namespace

namespace {

// The account card as the menu opens it: its size, the rows its list shows
// there, the columns of that list that fit, and the boxes of its first tab.
const QSize kCardWindow(796, 796);
constexpr int kCardListRows = 4;
const QStringList kCardListColumns = {"FIRMA_KODU", "CARIKOD", "FIRMA_ADI", "YETKILI1",
                                      "TEL1",       "CEP_TEL", "ALACAK",    "BORC"};
const QStringList kCardBoxes = {
    "CARIKOD",    "FIRMA_ADI",     "KAYITTURU",  "MUSTERITIPI",  "FIRMA_ADI2", "V_DAIRESI", "V_NO",
    "TCKIMLIKNO", "TEL_ALAN_KODU", "TEL1",       "TEL2",         "TEL3",       "CEP_TEL",   "FAX_TEL",
    "YETKILI1",   "YETKILI2",      "YETKILI3",   "YETKILICEPNO", "ILGILI",     "ADRES",     "ILCE",
    "IL",         "ULKE",          "POSTA_KODU", "SEVKADRESI",   "SEKTOR"};

// Where a card row's shown values sit in a statement's columns.
struct CardColumns {
    int key;
    QList<int> list, boxes;
    // The positions belong to the statement passed in, so build one for each statement that
    // selects cards. The list and box columns are checked by columnsOf.
    explicit CardColumns(const BareStatement& cards) : key(cards.columnIndex(QStringLiteral("FIRMA_KODU")))
    {
        list = columnsOf(cards, kCardListColumns);
        boxes = columnsOf(cards, kCardBoxes);
    }
};

// The card's status texts: its balance and which due items it has.
QStringList balanceTexts(double borc, double alacak, const QString& due)
{
    return {QString::number(borc, 'f', 2), QString::number(alacak, 'f', 2), QString::number(borc - alacak, 'f', 2),
            due};
}

}  // namespace

BenchOperation WindowOperations::accountCard()
{
    BenchOperation op;
    op.name = QStringLiteral("account_card_open");
    op.caption = QStringLiteral("account card open");
    op.goalRatio = 1.5;
    op.largeLimitMs = 500;
    op.note = QStringLiteral(
        "ours: \"Cari\" from the menu to the card's first painting (the company's cards, newest first, the "
        "first one's balance summed and cached, its due items looked up); bare: the first screen of cards "
        "through the (company, key) index, the first card's sums and its write, the due items in one statement");
    op.ours = [this] {
        openCommand(m_db, m_ctx, QStringLiteral("Cari"), [this](QWidget& w) {
            m_oursResult =
                keysOf(static_cast<shell::ModuleWindow&>(w).dataset(), QStringLiteral("FIRMA_KODU"), kFirstScreen);
        });
    };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        BareStatement& cards =
            m_bare.run(QStringLiteral("select * from firmalar where sirketkodu = ? order by firma_kodu desc"), {s});
        const CardColumns columns(cards);
        QStringList keys;
        QList<QStringList> listRows;
        QStringList boxes;
        for (qint64 n = 0; n < kFirstScreen && cards.fetchOne(); ++n) {
            keys << QString::number(static_cast<qint64>(cards.number(columns.key)));
            if (n < kCardListRows) listRows << texts(cards, columns.list);
            if (n == 0) boxes = texts(cards, columns.boxes);
        }
        cards.close();
        // The first card's code and currency are read again by key, a small statement of its own.
        // In a company without cards keys.value(0) is an empty text, which turns into key 0.
        BareStatement& code = m_bare.single(
            QStringLiteral("select carikod, hesapparabirimi from firmalar where sirketkodu = ? and firma_kodu = ?"),
            {s, keys.value(0).toLongLong()});
        const QString carikod = code.text(0),
                      currency = code.text(1).trimmed().isEmpty() ? QStringLiteral("TL") : code.text(1).trimmed();
        code.close();
        BareStatement& sums = m_bare.single(kept::kAccountSums, kept::twice({s, carikod, currency}));
        const double borc = sums.number(0), alacak = sums.number(1);
        sums.close();
        const double notes = bareNotesTotal(m_bare, s, carikod);
        // The sums are written to the card as the program caches them, here with the unpaid-papers
        // figure as well. Opening a card is therefore not a pure read, and the commit that follows
        // is part of the cost.
        m_bare.run(QStringLiteral("update firmalar set borc = ?, alacak = ?, bakiye = ?, odenmemisevraktutari = ? "
                                  "where sirketkodu = ? and carikod = ?"),
                   {borc, alacak, borc - alacak, notes, s, carikod});
        m_tr.commitWrites();
        const QString due = bareDue(m_bare, s, carikod);
        paintFirstScreen(kCardWindow, listRows, boxes + balanceTexts(borc, alacak, due));
        m_bareResult = keys.join(QLatin1Char(','));
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return withQtFloor(std::move(op));
}

// ---- the account card's moves ----------------------------------------------

struct WindowOperations::OpenCard {
    // Declared before the window, so it is built first and destroyed last; the window is created
    // with its session and messages.
    Program program;
    std::unique_ptr<accounts::Tfrm_firma_girisi> window;
    OpenCard(Database& db, const shell::LoginContext& ctx) : program(db, ctx)
    {
        window = std::make_unique<accounts::Tfrm_firma_girisi>(program.session, program.messages);
        accounts::wireAccountCard(*window, program.opener);
        window->FormShow();
        window->show();
        // Lets the first painting happen here, in the untimed preparation. Without it the cost of
        // opening would fall into the first of the measured moves.
        QApplication::processEvents();
    }
};

namespace {
// Used by both sides. The bare side loads one card more, the one the moves start from.
constexpr int kCardMoves = 20;
}

BenchOperation WindowOperations::accountCardMove()
{
    BenchOperation op;
    op.name = QStringLiteral("account_card_move");
    op.caption = QStringLiteral("account card, 20 moves to the next card");
    op.goalRatio = 1.5;
    op.note = QStringLiteral(
        "ours: the open card (opened outside the time) moved 20 times to the next card of its list, each move "
        "shown and painted: the card's fields, its balance summed and written, its due items; bare: for each of "
        "the same 20 cards (their rows already fetched, as the list holds them) the sums in the card's currency, "
        "the customer notes in the portfolio, the card's write and commit, the due items in one statement");
    op.beforeOurs = [this] { m_card = std::make_unique<OpenCard>(m_db, m_ctx); };
    op.afterOurs = [this] { m_card.reset(); };
    op.ours = [this] {
        accounts::Tfrm_firma_girisi& w = *m_card->window;
        // The controls are recorded a single time, from the first open card, and the Qt floor
        // builds its plain card from that record. So this function has to run before
        // beforeQtFloor.
        if (m_cardShape.empty()) m_cardShape.record(w);
        Dataset& ds = w.dataset();
        QStringList visited;
        // A company with fewer cards ends the moves early. The starting card itself is not
        // recorded, so 20 moves list the second to the twenty-first card.
        for (int n = 0; n < kCardMoves && ds.next(); ++n) {
            // Paints the card after each move. Without it Qt would gather the repaints, and most
            // of the 20 cards would not be drawn.
            QApplication::processEvents();
            QString flags;
            // isHidden tells whether the label itself was hidden, whatever the state of its
            // parents. The labels have to come in the order of the kinds in kBareDue for the flags
            // to match.
            for (const QLabel* label : w.warningLabels)
                flags += label->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
            visited << QStringLiteral("%1 %2 %3/%4 %5")
                           .arg(ds.value(QStringLiteral("FIRMA_KODU")).toString(),
                                ds.value(accounts::col::kCariKod).toString())
                           .arg(toKurus(ds.value(QStringLiteral("BORC")).toDouble()))
                           .arg(toKurus(ds.value(QStringLiteral("ALACAK")).toDouble()))
                           .arg(flags);
        }
        m_oursResult = visited.join(QLatin1Char('\n'));
    };
    op.beforeBare = [this] {
        // The list's first screen, as the open card holds it.
        m_bareCards.clear();
        BareStatement& cards =
            m_bare.run(QStringLiteral("select * from firmalar where sirketkodu = ? order by firma_kodu desc"),
                       {m_landmarks.company});
        const CardColumns columns(cards);
        const int code = cards.columnIndex(QStringLiteral("CARIKOD")),
                  currency = cards.columnIndex(QStringLiteral("HESAPPARABIRIMI"));
        // The "<=" reads 21 cards for 20 moves: card 0 is where the first move starts, and its
        // list row is repainted when the highlight leaves it.
        for (int n = 0; n <= kCardMoves && cards.fetchOne(); ++n)
            m_bareCards << CardRow{static_cast<qint64>(cards.number(columns.key)), cards.text(code),
                                   cards.text(currency).trimmed(), texts(cards, columns.list),
                                   texts(cards, columns.boxes)};
        cards.close();
    };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        QStringList visited;
        // Starts at 1 because card 0 is not moved to. With a single card or none the loop does
        // nothing and the result is empty.
        for (int n = 1; n < m_bareCards.size(); ++n) {
            const CardRow& card = m_bareCards.at(n);
            const QString currency = card.currency.isEmpty() ? QStringLiteral("TL") : card.currency;
            BareStatement& sums = m_bare.single(kept::kAccountSums, kept::twice({s, card.code, currency}));
            const double borc = sums.number(0), alacak = sums.number(1);
            sums.close();
            const double notes = bareNotesTotal(m_bare, s, card.code);
            m_bare.run(QStringLiteral("update firmalar set borc = ?, alacak = ?, bakiye = ?, odenmemisevraktutari = ? "
                                      "where sirketkodu = ? and carikod = ?"),
                       {borc, alacak, borc - alacak, notes, s, card.code});
            // Committed card by card and not once at the end, since each move of the user stands
            // alone; a full run has 20 commits.
            m_tr.commitWrites();
            const QString due = bareDue(m_bare, s, card.code);
            // The move repaints the list's two rows whose highlight changes and the card's boxes.
            paintFirstScreen(kCardWindow, {m_bareCards.at(n - 1).listCells, card.listCells},
                             card.boxes + balanceTexts(borc, alacak, due));
            visited << QStringLiteral("%1 %2 %3/%4 %5")
                           .arg(card.key)
                           .arg(card.code)
                           .arg(toKurus(borc))
                           .arg(toKurus(alacak))
                           .arg(due);
        }
        m_bareResult = visited.join(QLatin1Char('\n'));
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    // The Qt floor: the same reads with a plain card of the open card's
    // controls (built and shown outside the time, its list holding the same
    // cards) moved at each read card: the list's current row, the card's
    // texts in the boxes that show them, its position and balance figures.
    op.beforeQtFloor = [this] {
        // Needs the shape recorded by `ours` and the cards loaded by beforeBare. The same cards
        // also drive the bare statements that the floor runs, so the rows of the plain list and
        // the cards read stay in step.
        m_plainCard = m_cardShape.build({});
        QList<QStringList> rows;
        for (const CardRow& card : std::as_const(m_bareCards)) rows << card.listCells;
        m_cardShape.holdRows(*m_plainCard, rows);
        m_plainCard->show();
        QApplication::processEvents();
    };
    op.afterQtFloor = [this] { m_plainCard.reset(); };
    // Keeps its own copy of the bare function, since `op` is a local that is gone when the floor
    // runs. op.bare must therefore be set before this line.
    op.qtFloor = [this, bare = op.bare] {
        // The hook is global and its function refers to the local variables below. Clearing it in
        // a destructor takes it away on every way out, including an exception from a statement,
        // before anything else can call it.
        struct Reset {
            ~Reset() { firstScreenHook() = {}; }
        } reset;
        // The position's total is the list's length as the recorded card showed it.
        const auto* position = m_plainCard->findChild<QLabel*>(QStringLiteral("Label32"));
        // Everything after the first " / " of the recorded position: "1 / 200" gives "200".
        // Without the label the total stays empty.
        const QString total = position ? position->text().section(QStringLiteral(" / "), 1) : QString();
        int row = 0;
        // Takes the place of the plain drawing when the bare function reports a card through
        // paintFirstScreen. The row is raised first, as the first card reported is the second of
        // the list: row 1, shown as position 2.
        firstScreenHook() = [this, &row, &total](const QSize&, const QList<QStringList>&, const QStringList& figures) {
            ++row;
            QHash<QString, QString> shown;
            for (int i = 0; i < kCardBoxes.size() && i < figures.size(); ++i)
                shown.insert(QStringLiteral("edt_") + kCardBoxes.at(i).toLower(), figures.at(i));
            // The figures after the boxes: debit, credit, balance (balanceTexts).
            const QStringList balance = figures.mid(kCardBoxes.size());
            // figures.value(0) is the account code because CARIKOD is the first entry of
            // kCardBoxes.
            shown.insert(QStringLiteral("pnl_durum1"), QStringLiteral("C.Kodu: ") + figures.value(0));
            shown.insert(QStringLiteral("pnl_durum2"), QStringLiteral("T.Borc: ") + balance.value(0));
            shown.insert(QStringLiteral("pnl_durum3"), QStringLiteral("T.Alacak: ") + balance.value(1));
            shown.insert(QStringLiteral("pnl_durum4"), QStringLiteral("Bakiye: ") + balance.value(2));
            shown.insert(QStringLiteral("Label32"), QStringLiteral("%1 / %2").arg(row + 1).arg(total));
            PlainWindowShape::showRecord(*m_plainCard, row, shown);
        };
        bare();
    };
    return op;
}

// ---- one account's invoice lines -------------------------------------------

namespace {
// The account whose invoice lines the list reads: lines of no invoice,
// copied once from the other accounts' lines (the generated accounts have a
// thousand at most; a small database gives fewer than 100,000).
const QString kLinesAccount = QStringLiteral("FDETAY0001");
constexpr qint64 kAccountLines = 100000;
// The bare statements have this number written into their text as "first 40", so both must change
// together or the compared keys differ in length.
constexpr qint64 kLinesScreen = 40;

// The footer's count, total and average price of the lines `where` picks, as the list gives them: each
// line with its invoice's currency and state, the figures one per currency, a cancelled invoice's lines
// counted and adding nothing. The generated lines are all in one currency, so the groups add up.
QString lineSums(BarePrepared& bare, const QString& where, const QVariantList& values)
{
    // The left join keeps lines that belong to no invoice, as those of kLinesAccount do. Their
    // invoice state is null, the test for a cancelled one is not true, and their amounts count.
    // For a cancelled invoice the case gives null, which sum and the last count skip while
    // count(*) does not. Three lines, one of them cancelled, with prices 10 and 20 on the others,
    // give 3 lines and an average of 15.
    BareStatement& sums = bare.run(
        QStringLiteral("select f.dovizparabirimi, count(*), sum(case when f.faturadurumu = 'İPTAL' then null else "
                       "h.toplamtutar end), sum(case when f.faturadurumu = 'İPTAL' then null else h.tutar end), "
                       "count(case when f.faturadurumu = 'İPTAL' then null else h.tutar end) from faturahareketi h "
                       "left join fatura f on f.kayitno = h.faturakayitno and f.sirketkodu = h.sirketkodu where %1 "
                       "group by f.dovizparabirimi")
            .arg(where),
        values);
    qint64 count = 0, priced = 0;
    double total = 0, prices = 0;
    // The average is worked out from the added-up prices and counts after the loop; an average of
    // the groups' averages would be wrong for groups of unequal size. When no line has a price it
    // is 0 and nothing is divided.
    while (sums.fetchOne()) {
        count += static_cast<qint64>(sums.number(1));
        total += sums.number(2);
        prices += sums.number(3);
        priced += static_cast<qint64>(sums.number(4));
    }
    sums.close();
    return QStringLiteral("%1 lines, %2 total, %3 average\n")
        .arg(count)
        .arg(toKurus(total))
        .arg(toKurus(priced > 0 ? prices / static_cast<double>(priced) : 0.0));
}
}  // namespace

void WindowOperations::ensureAccountLines()
{
    // Two operations ask for these lines in their preparation; the flag saves the second one the
    // look into the database.
    if (m_accountLinesReady) return;
    m_accountLinesReady = true;
    const QString s = m_landmarks.company;
    const qint64 have = BareStatement::select(
        m_db, m_tr, QStringLiteral("select first 1 kayitno from faturahareketi where sirketkodu = ? and carikod = ?"),
        {s, kLinesAccount});
    // Filled once, in one statement: a company with fewer lines than that to
    // copy (the small size) gives what it has, and copying again would add
    // the same lines at every run.
    if (have > 0) return;
    // Every other column as it stands; the names come from the catalogue.
    QStringList columns;
    {
        // Reading the column list from the catalogue keeps the copy complete when the table gains
        // a column. The names are trimmed because the catalogue pads them with blanks.
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = "
                           "'FATURAHAREKETI' order by rdb$field_position"));
        q.execute();
        while (q.next()) {
            const QString name = q.value(0).toString();
            // The names are joined into the text of the insert, where they cannot be bound as
            // values, so each has to be a plain identifier.
            require(Database::isIdentifier(name), QStringLiteral("column name %1").arg(name));
            // These three get values of their own in the insert: a new key, the account and no
            // invoice. Left in the list they would appear twice.
            if (name != QLatin1String("KAYITNO") && name != QLatin1String("CARIKOD") &&
                name != QLatin1String("FATURAKAYITNO"))
                columns << name;
        }
    }
    // The highest key before the copy. It limits the source to lines that were there already, so
    // the statement does not go on reading the lines it adds.
    const qint64 top =
        Query::scalar(m_db, m_tr, QStringLiteral("select max(kayitno) from faturahareketi")).toLongLong();
    Query insert(m_db, m_tr);
    // %1 stands in both the insert and the select list and is replaced in one go, so the columns
    // line up. The keys come from the table's generator, which keeps them apart from later lines,
    // and the invoice key 0 leaves the copies out of existing invoices' own lists.
    insert.prepare(QStringLiteral("insert into faturahareketi (kayitno, carikod, faturakayitno, %1) "
                                  "select first %2 gen_id(AUTOINCFATURAHAREKETI, 1), :c, 0, %1 from faturahareketi "
                                  "where sirketkodu = :s and kayitno <= :top and carikod <> :c")
                       .arg(columns.join(QLatin1Char(',')))
                       .arg(kAccountLines));
    insert.bind(QStringLiteral("c"), kLinesAccount);
    insert.bind(QStringLiteral("s"), s);
    insert.bind(QStringLiteral("top"), top);
    insert.execute();
    // Committed before the measurement, so that the copy is finished work and not an open change
    // during the timed reads.
    m_tr.commitWrites();
}

BenchOperation WindowOperations::invoiceLines()
{
    BenchOperation op;
    op.name = QStringLiteral("invoice_lines_open");
    op.caption = QStringLiteral("\"Fatura Hareketleri\", 100,000-line account");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    op.note = QStringLiteral(
        "ours: \"Fatura Hareketleri\" through the program's opener (as the account card's F7) on an account with "
        "100,000 invoice lines, to its first painting with the footer's count, total and average price; bare: the "
        "first 40 lines newest first through the descending (company, account, date, key) index and one statement "
        "for the count, total and average of the account's lines, grouped by their invoices' currency, a "
        "cancelled invoice's lines adding nothing");
    op.prepare = [this] { ensureAccountLines(); };
    op.ours = [this] {
        Program program(m_db, m_ctx);
        FirstPaint watch(false, [this](QWidget& w) {
            // The footer's figure under KAYITNO is the number of lines, under TOPLAMTUTAR the
            // total and under TUTAR the average price. The text follows the pattern of lineSums,
            // with the keys of the first 40 lines after it.
            const DataGrid& grid = *static_cast<invoicing::Tfrm_faturadetay&>(w).cxGrid1;
            const Dataset& ds = *grid.dataset();
            m_oursResult = QStringLiteral("%1 lines, %2 total, %3 average\n%4")
                               .arg(grid.footerValue(QStringLiteral("KAYITNO")).toLongLong())
                               .arg(toKurus(grid.footerValue(QStringLiteral("TOPLAMTUTAR")).toDouble()))
                               .arg(toKurus(grid.footerValue(QStringLiteral("TUTAR")).toDouble()))
                               .arg(keysOf(ds, QStringLiteral("KAYITNO"), kLinesScreen));
        });
        // Opened with a request that carries the account, not by a menu command, hence the check
        // of openCommand is repeated here.
        const shell::ModuleOpener::Outcome outcome =
            program.opener.open(shell::WindowRequest(invoicing::InvoiceLinesRequest{kLinesAccount}));
        require(outcome == shell::ModuleOpener::Outcome::Opened && watch.done(),
                QStringLiteral("Fatura Hareketleri: not opened (%1)").arg(program.messages.last()));
    };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        BareStatement& lines = m_bare.run(
            QStringLiteral("select first 40 * from faturahareketi where carikod = ? and sirketkodu = ? order by "
                           "faturatarihi desc, kayitno desc"),
            {kLinesAccount, s});
        // The keys are read first and their statement closed by bareKeys before the sums are run,
        // though the result names the sums first.
        const QString keys = bareKeys(lines, lines.columnIndex(QStringLiteral("KAYITNO")), kLinesScreen);
        m_bareResult =
            lineSums(m_bare, QStringLiteral("h.carikod = ? and h.sirketkodu = ?"), {kLinesAccount, s}) + keys;
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

struct WindowOperations::OpenLines {
    Program program;
    std::unique_ptr<invoicing::Tfrm_faturadetay> window;
    // The account is set before the window becomes visible, because that is when it lists the
    // lines. The events are processed here so that the first painting stays outside the measured
    // time, leaving just the change to all companies to be timed.
    OpenLines(Database& db, const shell::LoginContext& ctx, const QString& account) : program(db, ctx)
    {
        window = std::make_unique<invoicing::Tfrm_faturadetay>(program.session, program.messages);
        window->faturadetay_carikod = account;
        window->setVisible(true);  // lists the current company's lines
        QApplication::processEvents();
    }
};

namespace {
// Same pattern as lineSums followed by the keys: count, total and average in whole kuruş, a line
// break, then at most 40 keys. A change in one needs the same change in the other.
QString linesDigest(const DataGrid& grid)
{
    return QStringLiteral("%1 lines, %2 total, %3 average\n%4")
        .arg(grid.footerValue(QStringLiteral("KAYITNO")).toLongLong())
        .arg(toKurus(grid.footerValue(QStringLiteral("TOPLAMTUTAR")).toDouble()))
        .arg(toKurus(grid.footerValue(QStringLiteral("TUTAR")).toDouble()))
        .arg(keysOf(*grid.dataset(), QStringLiteral("KAYITNO"), kLinesScreen));
}
}  // namespace

BenchOperation WindowOperations::invoiceLinesAllCompanies()
{
    BenchOperation op;
    op.name = QStringLiteral("invoice_lines_all_companies");
    op.caption = QStringLiteral("\"Fatura Hareketleri\" F3, 100,000-line account");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    op.note = QStringLiteral(
        "ours: F3 \"Tüm Şirketler Hareketleri\" on the open window (opened outside the time) to its repainting "
        "with the footer; bare: the first 40 lines of the account in the companies where the user has a rights "
        "row, newest first through the descending (account, date, key) index, and one statement for their count, "
        "total and average price, grouped by their invoices' currency, a cancelled invoice's lines adding nothing");
    op.prepare = [this] { ensureAccountLines(); };
    op.beforeOurs = [this] { m_lines = std::make_unique<OpenLines>(m_db, m_ctx, kLinesAccount); };
    op.afterOurs = [this] { m_lines.reset(); };
    op.ours = [this] {
        m_lines->window->TumSirketlerHareketleri1Click();
        // The click alone does not paint; the repainting waits in the event queue and is carried
        // out here, inside the time.
        QApplication::processEvents();
        m_oursResult = linesDigest(*m_lines->window->cxGrid1);
    };
    op.bare = [this] {
        // Begins with the bare column name on purpose: the sums below put "h." in front of the
        // whole condition, giving "h.sirketkodu in (…)", while the key list uses it as it stands.
        // The inner sirketkodu is that of kullanicilar.
        const QString companies =
            QStringLiteral("sirketkodu in (select sirketkodu from kullanicilar where kullanici_kodu = ?)");
        const int user = m_ctx.kullanicikodu.toInt();
        BareStatement& lines = m_bare.run(
            QStringLiteral("select first 40 * from faturahareketi where carikod = ? and %1 order by faturatarihi "
                           "desc, kayitno desc")
                .arg(companies),
            {kLinesAccount, user});
        const QString keys = bareKeys(lines, lines.columnIndex(QStringLiteral("KAYITNO")), kLinesScreen);
        m_bareResult =
            lineSums(m_bare, QStringLiteral("h.carikod = ? and h.%1").arg(companies), {kLinesAccount, user}) + keys;
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

namespace {

// The invoice window as the menu opens it: its size, the lines its grid has
// room for, the grid's columns that fit, the header's boxes and the row of
// the totals strip.
const QSize kInvoiceWindow(1280, 900);
constexpr int kInvoiceLineRows = 10;
const QStringList kInvoiceLineColumns = {"STOKKODU",     "STOKADI",       "MIKTAR",    "BIRIM",
                                         "TUTAR",        "PARABIRIMI",    "DOVIZKURU", "BIRIMFIYATI",
                                         "ISKONTOORANI", "ISKONTOORANI2", "KDVORANI"};
const QStringList kInvoiceBoxes = {"FATURANO",        "FATURATARIHI", "FATURATURU", "ACIKKAPALI",     "CARIKOD",
                                   "CARIUNVAN",       "CARIADRES",    "IRSALIYEO",  "IRSALIYETARIHI", "IRSALIYEOLUSTUR",
                                   "SATISTEMSILCISI", "FOZELGRUBU",   "OZELKOD",    "ACIKLAMA",       "ODEMESEKLI",
                                   "DOVIZPARABIRIMI", "USDKURU",      "EUROKURU",   "ISKONTOORANI",   "KDVORANI",
                                   "VADETARIHI",      "VDAIRESI",     "VNO",        "SEVKADRESI",     "DEPOKODU",
                                   "SIPARISNO",       "ISKONTO1"};
const QStringList kInvoiceTotals = {"DOVIZPARABIRIMI", "MALZEMETUTARI", "ISKONTOTUTARI", "NETTUTAR",
                                    "KDVTUTARI",       "GENELTOPLAM",   "DOVIZLITURAR"};

}  // namespace

BenchOperation WindowOperations::invoiceWindow()
{
    BenchOperation op;
    op.name = QStringLiteral("invoice_window_open");
    op.caption = QStringLiteral("invoice window open on its last invoice");
    op.goalRatio = 1.5;
    op.largeLimitMs = 500;
    op.note = QStringLiteral(
        "ours: \"Fatura\" from the menu to the window's first painting on the company's last invoice; bare: "
        "the last page of the company's invoice keys, the invoice and its lines");
    op.ours = [this] {
        openCommand(m_db, m_ctx, QStringLiteral("Fatura"), [this](QWidget& w) {
            // The cast is unchecked and relies on the command "Fatura" opening this window. The
            // result is the invoice's key with its number of lines, such as "512: 7 lines".
            const invoicing::InvoiceDocument& doc = static_cast<invoicing::Tfrm_fatura&>(w).controller().invoice();
            m_oursResult = QStringLiteral("%1: %2 lines").arg(doc.header.KAYITNO).arg(doc.lines.size());
        });
    };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        BareStatement& keys = m_bare.run(
            QStringLiteral("select first 500 kayitno from fatura where sirketkodu = ? order by kayitno desc"), {s});
        // Newest first, so the first key is the last invoice. A company without invoices gives 0,
        // and the header and line reads then find nothing unless a row has that key.
        const qint64 last = keys.fetchOne() ? static_cast<qint64>(keys.number(0)) : 0;
        // The rest of the page of keys is read as well; the floor counts the whole page, not just
        // the one key it goes on with.
        keys.fetch();
        keys.close();
        BareStatement& header =
            m_bare.run(QStringLiteral("select * from fatura where kayitno = ? and sirketkodu = ?"), {last, s});
        QStringList boxes, totals;
        if (header.fetchOne()) {
            boxes = texts(header, columnsOf(header, kInvoiceBoxes));
            totals = texts(header, columnsOf(header, kInvoiceTotals));
        }
        header.fetch();
        header.close();
        BareStatement& rows = m_bare.run(
            QStringLiteral("select * from faturahareketi where faturakayitno = ? and sirketkodu = ? order by kayitno"),
            {last, s});
        const QList<int> shown = columnsOf(rows, kInvoiceLineColumns);
        QList<QStringList> cells;
        qint64 lines = 0;
        // All lines are fetched, as the document holds all of them and their number is part of the
        // result. Texts are taken from just the first 10, which is what the grid has room for.
        for (; rows.fetchOne(); ++lines)
            if (lines < kInvoiceLineRows) cells << texts(rows, shown);
        rows.close();
        // The totals strip is drawn as one more row under the lines.
        cells << totals;
        paintFirstScreen(kInvoiceWindow, cells, boxes);
        m_bareResult = QStringLiteral("%1: %2 lines").arg(last).arg(lines);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return withQtFloor(std::move(op));
}

namespace {

// The stock card as the menu opens it, maximised on a 1280x900 screen: the
// rows its list has room for above the card, the list's columns that fit,
// the boxes of its first tab (the card's own list of them) with the price
// including VAT, and under the card the first rows of the card's in and out
// movements that the two grids have room for, in the columns that fit.
const QSize kStockWindow(1280, 900);
constexpr int kStockListRows = 2;
const QStringList kStockListColumns = {"KAYIT_NO", "SIRKETKODU", "STOKNO",     "MALZEMEADI", "BIRIM",
                                       "MARKA",    "URETICI",    "PARABIRIMI", "KDV"};
constexpr int kStockMovementRows = 2;
const QStringList kStockMovementColumns = {"EVRAKNO", "ISLEMCINSI", "ISLEMTARIHI", "CARIKODU", "FIRMAADI"};

}  // namespace

BenchOperation WindowOperations::stockCard()
{
    BenchOperation op;
    op.name = QStringLiteral("stock_card_open");
    op.caption = QStringLiteral("stock card open");
    op.goalRatio = 1.5;
    op.largeLimitMs = 500;
    op.note = QStringLiteral(
        "ours: \"Stok\" from the menu to the card's first painting; bare: the first screen of the company's "
        "stock cards in the card's order through the descending (company, key) index, the first card's first "
        "in and out movements through the (company, stock, date) index, the list rows, the first card's boxes "
        "and the movement rows the window has room for drawn as plain text");
    op.ours = [this] {
        openCommand(m_db, m_ctx, QStringLiteral("Stok"), [this](QWidget& w) {
            // Unchecked cast, which relies on the command "Stok" opening the stock card. Three
            // lines are compared: the card keys, then the keys of the first movements in and out.
            auto& card = static_cast<stock::Tfrm_stok_girisi&>(w);
            m_oursResult = QStringLiteral("%1\nin %2\nout %3")
                               .arg(keysOf(card.dataset(), QStringLiteral("KAYIT_NO"), kFirstScreen),
                                    keysOf(card.ledger().rows(stock::Direction::In), QStringLiteral("KAYIT_NO"),
                                           kStockMovementRows),
                                    keysOf(card.ledger().rows(stock::Direction::Out), QStringLiteral("KAYIT_NO"),
                                           kStockMovementRows));
        });
    };
    op.bare = [this] {
        BareStatement& cards = m_bare.run(
            QStringLiteral("select * from stok where sirketkodu = ? order by kayit_no desc"), {m_landmarks.company});
        const int key = cards.columnIndex(QStringLiteral("KAYIT_NO"));
        // The boxes come from the card's own list, so a box added to its first tab is drawn on the
        // bare side too.
        const QList<int> list = columnsOf(cards, kStockListColumns),
                         boxes = columnsOf(cards, stock::Tfrm_stok_girisi::generalBoxes());
        const int code = cards.columnIndex(QStringLiteral("STOKNO")),
                  price = cards.columnIndex(QStringLiteral("SATISFIYATI1")),
                  vat = cards.columnIndex(QStringLiteral("KDV"));
        QStringList keys;
        QList<QStringList> listRows;
        QStringList boxTexts;
        QString firstCode;
        for (qint64 n = 0; n < kFirstScreen && cards.fetchOne(); ++n) {
            keys << QString::number(static_cast<qint64>(cards.number(key)));
            if (n < kStockListRows) listRows << texts(cards, list);
            if (n == 0) {
                boxTexts = texts(cards, boxes);
                // The price including VAT is worked out, not read: 100 with a rate of 18 gives
                // 118.00. It goes last, after the boxes read from the row.
                boxTexts << QString::number(cards.number(price) * (1 + cards.number(vat) / 100), 'f', 2);
                firstCode = cards.text(code);
            }
        }
        cards.close();
        // The card's first in and out movements, as many as their grids show.
        QStringList movementKeys;
        // In comes before Out because the result takes movementKeys by position. Each direction
        // adds one entry, an empty one if it has no movements, so both positions exist even in a
        // company without stock cards.
        for (const stock::Direction side : {stock::Direction::In, stock::Direction::Out}) {
            BareStatement& rows =
                m_bare.run(QStringLiteral("select first %1 * from stokhareketi where sirketkodu = ? and stokno = ? and "
                                          "islemturu = ? order by islemtarihi, kayit_no")
                               .arg(kStockMovementRows),
                           {m_landmarks.company, firstCode, stock::directionText(side)});
            const int rowKey = rows.columnIndex(QStringLiteral("KAYIT_NO"));
            const QList<int> shown = columnsOf(rows, kStockMovementColumns);
            QStringList sideKeys;
            while (rows.fetchOne()) {
                sideKeys << QString::number(static_cast<qint64>(rows.number(rowKey)));
                // The movement rows follow the card rows in the same list, though they have other
                // columns; the painting takes them as plain rows of texts.
                listRows << texts(rows, shown);
            }
            rows.close();
            movementKeys << sideKeys.join(QLatin1Char(','));
        }
        paintFirstScreen(kStockWindow, listRows, boxTexts);
        m_bareResult = QStringLiteral("%1\nin %2\nout %3")
                           .arg(keys.join(QLatin1Char(',')), movementKeys.at(0), movementKeys.at(1));
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return withQtFloor(std::move(op));
}

// ---- the main menu's sales totals --------------------------------------------

BenchOperation WindowOperations::menuSalesTotals()
{
    BenchOperation op;
    op.name = QStringLiteral("menu_sales_totals");
    op.caption = QStringLiteral("main menu sales totals");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    op.note = QStringLiteral(
        "ours: the menu's five sums (today, week, month, year of sales, month of purchases) as the menu shows "
        "them, with the user's right on the invoice reports, on the day of the company's last invoice; bare: "
        "the rights row and one pass over the saved invoices of the year through the (company, date) index");
    // The day of the last invoice is used in place of today, so that the sums find data however
    // old the generated invoices are. Without invoices max gives null and today is taken.
    const auto day = [this] {
        const QVariant last =
            Query::scalar(m_db, m_tr, QStringLiteral("select max(faturatarihi) from fatura where sirketkodu = :s"),
                          {{QStringLiteral("s"), m_landmarks.company}});
        return last.isNull() ? QDate::currentDate() : last.toDateTime().date();
    };
    op.beforeOurs = [this, day] { m_salesDay = day(); };
    // Set before either side, so that each can run without the other and both add up the same
    // periods.
    op.beforeBare = [this, day] { m_salesDay = day(); };
    op.ours = [this] {
        const std::optional<shell::SalesTotals> t = shell::MenuDesktop(m_db, m_tr, m_ctx).salesTotals(m_salesDay);
        // No value means the user has no right on the reports; the run stops, as there would be
        // nothing to compare.
        require(t.has_value(), QStringLiteral("menu sales totals: no right on the invoice reports"));
        // TL first, then each other currency on its own line, as the menu shows them.
        const auto line = [](const QString& currency, const shell::SalesFigures& f) {
            return QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(currency)
                .arg(toKurus(f.today))
                .arg(toKurus(f.thisWeek))
                .arg(toKurus(f.thisMonth))
                .arg(toKurus(f.thisYear))
                .arg(toKurus(f.purchasesMonth));
        };
        QStringList lines{line(QStringLiteral("TL"), *t)};
        // The bare side sorts its currencies by code, so the lines match when this map is walked
        // in key order.
        for (auto it = t->otherCurrencies.cbegin(); it != t->otherCurrencies.cend(); ++it)
            lines << line(it.key(), it.value());
        m_oursResult = lines.join(QLatin1Char('\n'));
    };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        m_bare.select(QStringLiteral("select * from kullanicilar where kullanici_kodu = ? and moduladi = ? and "
                                     "sirketkodu = ?"),
                      {m_ctx.kullanicikodu, QStringLiteral("fatura rapor"), s});
        const QDate today = m_salesDay;
        const QDate year(today.year(), 1, 1), month(today.year(), today.month(), 1);
        // Goes back to Monday, as Qt counts the days from Monday = 1 to Sunday = 7: a Wednesday is
        // 3 and goes back two days, a Monday none.
        const QDate week = today.addDays(1 - today.dayOfWeek());
        // The ends are the first day after each period and are compared with "<", so an invoice
        // with a time on the last day still belongs to it.
        const QDate nextYear = year.addYears(1), nextWeek = week.addDays(7), nextMonth = month.addMonths(1);
        const QString sale = QStringLiteral("SATIŞ FATURASI"), purchase = QStringLiteral("ALIM FATURASI");
        const QString period = QStringLiteral(
            "sum(iif(faturaturu = ? and faturatarihi >= ? and faturatarihi < ?, "
            "geneltoplam, 0))");
        // The five sums take three values each, then come six for the condition. Its range runs
        // from the earlier of year and week start to the later of their ends, since the week
        // around New Year lies in two years; the year alone would cut off days the week's sum
        // needs. Each sum still tests its own period, so the wider range adds nothing to the year.
        BareStatement& sums = m_bare.run(
            QStringLiteral("select %1, %1, %1, %1, %1, coalesce(nullif(trim(dovizparabirimi), ''), 'TL') as pb from "
                           "fatura where sirketkodu = ? and faturadurumu = ? and faturaturu in (?, ?) and faturatarihi "
                           ">= ? and faturatarihi < ? group by 6")
                .arg(period),
            {sale,
             today,
             today.addDays(1),
             sale,
             week,
             nextWeek,
             sale,
             month,
             nextMonth,
             sale,
             year,
             nextYear,
             purchase,
             month,
             nextMonth,
             s,
             QStringLiteral("ESKİ FATURA"),
             sale,
             purchase,
             std::min(year, week),
             std::max(nextYear, nextWeek)});
        // One row a currency, an invoice without one counted as TL; TL first, then the others by code.
        QMap<QString, QString> others;
        // The program's result has a TL line in any case, so one with zeros stands ready for a
        // company with no TL invoices.
        QString home = QStringLiteral("TL 0 0 0 0 0");
        while (sums.fetchOne()) {
            const QString currency = sums.text(5).trimmed();
            const QString line = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                     .arg(currency)
                                     .arg(toKurus(sums.number(0)))
                                     .arg(toKurus(sums.number(1)))
                                     .arg(toKurus(sums.number(2)))
                                     .arg(toKurus(sums.number(3)))
                                     .arg(toKurus(sums.number(4)));
            if (currency == QLatin1String("TL"))
                home = line;
            else
                others.insert(currency, line);
        }
        sums.close();
        // A QMap gives its values in the order of the keys, so the other currencies follow TL
        // sorted by code.
        m_bareResult = (QStringList{home} + others.values()).join(QLatin1Char('\n'));
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// ---- login to the main menu -------------------------------------------------

BenchOperation WindowOperations::loginToMenu()
{
    BenchOperation op;
    op.name = QStringLiteral("login_to_menu");
    op.caption = QStringLiteral("login to main menu");
    op.note = QStringLiteral(
        "ours: the login window's company, user and password, OK, the opener with every window registered "
        "and the main menu to its first painting; bare: the user row, the password's slow hash checked, the "
        "company row, the menu's second attachment and its parameters");
    op.ours = [this] {
        // Starts with an empty login context apart from the program path, so the company and user
        // in the result are those the login itself filled in, not the ones the benchmark was
        // given.
        shell::Session session{m_db, {}};
        session.ctx.programyolu = m_ctx.programyolu;
        RecordedMessages messages;
        shell::TfrmLogin login(session, messages);
        const QString company = m_landmarks.company;
        // Stands in for the user's choice from the company list. Without the wanted company it
        // returns nothing, as if no choice had been made. It has to be set before the company
        // search is clicked below.
        login.setCompanyPicker(
            [company](const QList<shell::CompanyRecord>& list) -> std::optional<shell::CompanyRecord> {
                for (const shell::CompanyRecord& c : list)
                    if (c.code == company) return c;
                return std::nullopt;
            });
        login.show();
        login.btn_faturaaraClick();
        login.edt_kullanici_adi->setText(m_landmarks.user);
        login.edt_sifre->setText(m_password);
        // A refused login would leave nothing to open the menu with, so the run stops with the
        // reason shown.
        require(login.btnOkeyClick(), QStringLiteral("login refused: %1").arg(messages.last()));
        // What the program does after a login.
        shell::ModuleOpener opener(session, messages);
        stock::OpenDocuments documents;
        shell::registerProgramWindows(opener, documents);
        // Declared after the session, the messages and the opener it is built with, so it is
        // destroyed before them.
        auto menu = std::make_unique<shell::Tfrm_menu>(session, opener, messages);
        // The menu is a main window and has no exec() of its own. This loop lets its painting
        // happen, and the watcher ends it after the first one. It is declared before the watcher,
        // which keeps a pointer to it.
        QEventLoop loop;
        FirstPaint watch(true, {});
        watch.setLoop(&loop);
        menu->show();
        if (!watch.done()) loop.exec();
        m_oursResult = session.ctx.aktifsirketkodu + QLatin1Char('|') + session.ctx.kullanicikodu;
    };
    op.bare = [this] {
        BareStatement& user =
            m_bare.single(QStringLiteral("select kullanici_kodu, sifrehash from elemanlar where kullanici_adi = ?"),
                          {m_landmarks.user});
        // The user's code is a number column; the login context keeps it as the whole number.
        const QString code = QString::number(static_cast<qint64>(user.number(0))), hash = user.text(1);
        user.close();
        // The slow hash is a cost no login can avoid, so it belongs to the floor. A wrong password
        // stops the run and is not timed.
        require(PasswordHash::verify(m_password, hash), QStringLiteral("bare login: the password does not match"));
        m_bare.select(QStringLiteral("select * from sirketler where sirketkodu = ?"), {m_landmarks.company});
        // The main menu's own connection and its parameters.
        Database own;
        // A second attachment to the same database with the same parameters as the first.
        // Attaching is itself part of what is measured, so the open one is not used here.
        own.attach(m_db.path(), m_db.params());
        Transaction& tr = own.defaultTransaction();
        // The new attachment's transaction has to be started before the select can run in it.
        tr.ensureActive();
        BareStatement::select(own, tr,
                              QStringLiteral("select * from formparemetreleri where formadi = ? and sirketkodu = ? "
                                             "order by kayitno"),
                              {QStringLiteral("menu"), QStringLiteral("SISTEM")});
        m_bareResult = m_landmarks.company + QLatin1Char('|') + code;
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
