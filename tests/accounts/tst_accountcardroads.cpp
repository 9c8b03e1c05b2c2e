// The account card as the program opens it, with every window registered:
// the windows it opens for its account and what the card shows once they
// have closed.

#include "accountcardlist.h"
#include "accountcardmessages.h"
#include "accountwarnings.h"
#include "customeranalysispage.h"
#include "database.h"
#include "datagridfilterbar.h"
#include "datagridgroupmodel.h"
#include "datagridgrouppanel.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "datasettabletools.h"
#include "firma_girisi.h"
#include "invoiceparameters.h"
#include "kepttotals.h"
#include "ledgerposting.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "query.h"
#include "recordframe.h"
#include "requests/accountrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "sharedcommands.h"
#include "tabletools.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_emailgonderme.h"
#include "tfrm_fatura.h"
#include "tfrm_firmaadi_ara.h"
#include "tfrm_isprogrami.h"
#include "tfrm_smsgonderme.h"
#include "transaction.h"
#include "usercommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace tst_accountcardroads {

using namespace nor;
using nor::test::TestDatabase;

namespace {

// Company code put on the rows of these tests. The lock test reads it back as "01", and its card
// of company "02" is there to show that another company stays untouched.
const QString& kCompany = test::kTestCompany;

/// A fresh database with customer C1 (no movements), a TL-priced stock card
/// with 20 % VAT, the user's rights and the invoice window's parameters; the
/// opener as the program builds it.
struct Program {
    // Members are built in the order written and destroyed in reverse, and the later ones hold on
    // to the earlier ones: db and tr come from t, the session needs db and the folder's path, and
    // the opener needs the session and the messages. Moving a line up would hand a reference to
    // something not yet built.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    // The login name "ali" is what the tests later expect in the KULLANICI columns of saved cards
    // and work orders. The folder is temporary and is removed with the Program; the picture test
    // expects the card's picture under it.
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    // The data, the rights and the parameters are in place before the windows are registered, so a
    // test may call opener.open() straight away. A failed QVERIFY in here returns from the
    // constructor only; the test counts as failed but its body still runs.
    Program()
    {
        // The customer starts at a balance of 0, which the invoice test checks before it books
        // anything.
        QVariantHash card = test::noBalance();
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, card});
        // Price 10 and VAT 20 are the figures behind the invoice test: two pieces make 2 × 10 =
        // 20, plus 20 % VAT of 4, so 24 on the account. Changing either number here changes that
        // expected balance.
        QVariantHash stock{{QStringLiteral("birim"), QStringLiteral("Adet")},
                           {QStringLiteral("kdv"), 20},
                           {QStringLiteral("satisfiyati1"), 10},
                           {QStringLiteral("alisfiyati1"), 10}};
        stock.insert(test::openingStock(100));
        test::addStock(db, {QStringLiteral("STK1"), {}, kCompany, stock});
        // Only the invoice and account modules get rights here. A test that opens work orders, the
        // ledger window or the black list grants "isemri", "cari hareket" or "karaliste" itself,
        // before the window is opened.
        for (const QString& module : {QStringLiteral("fatura"), QStringLiteral("cari")})
            test::grantRights(db, module, shell::Rights::full());
        QVERIFY(test::seedInvoiceParameters(db, messages));
        // Whatever the seeding reported is dropped, so a test that compares messages.shown with an
        // exact list starts from an empty one.
        messages.shown.clear();
        shell::registerProgramWindows(opener, documents);
    }

    // Debit minus credit over the account's movement rows, so a positive figure is what the
    // account owes. The sums are null when there is no row and coalesce turns that into 0. It
    // reads the movements themselves and not the kept totals, which makes it an independent check
    // on the balance a card shows.
    double ledgerBalance(const QString& code)
    {
        return Query::scalar(
                   db, tr,
                   QStringLiteral("select coalesce(sum(borc), 0) - coalesce(sum(alacak), 0) from cari_hareket "
                                  "where carikod = :c"),
                   {{QStringLiteral("c"), code}})
            .toDouble();
    }
};

/// Runs a drive on each window of its class that comes to the front while
/// the program runs its windows modally; pickers and input boxes on the way
/// are cancelled. Each window class has a timer of its own: a timer does not
/// fire again while its own drive runs a nested window.
class Driver {
public:
    // Call this before opener.open(): open() does not return until the modal window has closed, so
    // from then on only timer events can reach the window. Each call adds one timer for one window
    // class, and several may run side by side, which is how a card's drive can open an invoice
    // that the invoice's own drive then handles.
    template <class W>
    void on(std::function<void(W&)> drive)
    {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(20);
        // The lambda keeps this and a copy of the drive. Both stay valid while it can fire,
        // because the timers belong to m_timers and stop when the Driver is destroyed. What the
        // drive itself captured by reference must live until open() has returned.
        QObject::connect(timer.get(), &QTimer::timeout, [this, drive] {
            QWidget* modal = QApplication::activeModalWidget();
            // Every timer does this, whatever its class, so a picker opened in the middle of a
            // drive is rejected by the timer of another class or by the drive's own if that is
            // free. The code that opened the picker then goes on as if the user had cancelled.
            if (qobject_cast<accounts::Tfrm_firmaadi_ara*>(modal) || qobject_cast<QInputDialog*>(modal)) {
                static_cast<QDialog*>(modal)->reject();
                return;
            }
            // The cast gives null both when no modal window is up and when the one in front is of
            // another class; the timer then just waits for its next tick, 20 ms later.
            auto* window = qobject_cast<W*>(modal);
            if (!window || m_driven.contains(window)) return;
            // The window is noted before its drive runs. It may still be the active modal one at
            // the next tick, and without the note it would be driven a second time.
            m_driven.append(window);
            drive(*window);
        });
        timer->start();
        // Moving the pointer into the list hands over ownership but leaves the QTimer where it is,
        // so the timer just started keeps running with its connection.
        m_timers.push_back(std::move(timer));
    }

private:
    std::vector<std::unique_ptr<QTimer>> m_timers;
    QList<QWidget*> m_driven;
};

/// Closes a driven window however its drive ends (a failed check returns
/// early), so the program's modal loop never waits for a window left open.
struct CloseAtEnd {
    // Not owned: the window has to outlive this guard. Declare the guard first in a drive, so that
    // it is destroyed last, after the drive's other locals, and also when a QVERIFY returns early.
    QWidget* window;
    // Optional step run just before the close, while the window still stands. The invoice test
    // uses it to queue the answers to what the close may ask; an empty function is skipped.
    std::function<void()> before;
    ~CloseAtEnd()
    {
        if (before) before();
        window->close();
    }
};

/// Types into whatever has the focus, as a user at the keyboard: "\n" is Enter.
void type(const QString& keys)
{
    // The focus is looked up again for each character, because a key can move it: the first letter
    // typed into a grid cell may open an editor, and Enter may close it and go on to the next
    // cell. Only Latin-1 characters can be sent this way, since toLatin1() gives 0 for letters
    // such as ş or ğ; typeText() is there for those.
    for (const QChar c : keys) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (c == QLatin1Char('\n'))
            QTest::keyClick(focus, Qt::Key_Return);
        else
            QTest::keyClick(focus, c.toLatin1(), Qt::NoModifier);
    }
}

/// Types a text into whatever has the focus, letter by letter, Turkish letters included.
void typeText(const QString& text)
{
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // The letter travels as the text of the key event, with no key code. An edit box inserts
        // that text, so ş, ı or İ arrive as they are, though there is no Latin-1 character for
        // them.
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Sends the double-click event straight to the widget and returns once it has been handled, so the
// caller can check the result on the next line. No press or release goes with it, and the point
// lies 2 pixels inside the widget's corner. For an editable combo box pass its line edit, as that
// is the part a user would hit.
void doubleClick(QWidget* w)
{
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

/// A work order of `account` started `days` from today, in a state, for a staff member.
void addWorkOrder(Program& p, const QString& account, int days, const QString& result, const QString& staff = {})
{
    // SONUC is the caller's, while PERSONELSONUC1 is always BEKLIYOR, so a work order can be
    // finished as a whole and still wait on its staff side. Negative days lie in the past: -2 is
    // the day before yesterday, 3 is still to come.
    test::insertRow(p.db, QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCISPROGRAMI"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("CARIKOD"), account},
                     {QStringLiteral("CARIUNVAN"), QStringLiteral("Ünvan ") + account},
                     {QStringLiteral("BASLAMATARIHI"), QDate::currentDate().addDays(days)},
                     {QStringLiteral("SONUC"), result},
                     {QStringLiteral("PERSONELKODU"), staff},
                     {QStringLiteral("PERSONELSONUC1"), QStringLiteral("BEKLIYOR")},
                     {QStringLiteral("MODULADI"), QStringLiteral("CARI")},
                     {QStringLiteral("MODULUYARISI"), QStringLiteral("E")}});
    // Committed at once, so that a window reading in a transaction of its own finds the row too.
    p.tr.commitWrites();
}

/// The work orders a window lists, as "CARIKOD|SONUC".
QStringList listed(translation::Tfrm_isprogrami& w)
{
    QStringList out;
    Dataset& ds = w.dataset();
    // Rows may come in portions, so everything is fetched before rowCount() is used as the limit.
    // The result keeps the order of the dataset, and the tests compare that order as well.
    ds.fetchAll();
    for (int i = 0; i < ds.rowCount(); ++i)
        out << ds.value(i, ds.fieldIndex(QStringLiteral("CARIKOD"))).toString() + QLatin1Char('|') +
                   ds.value(i, ds.fieldIndex(QStringLiteral("SONUC"))).toString();
    return out;
}

/// Every row of a dataset, its cells joined by "|".
QStringList rowsOf(Dataset& ds)
{
    QStringList out;
    ds.fetchAll();
    for (int r = 0; r < ds.rowCount(); ++r) {
        QStringList cells;
        // Cells follow the column order of the dataset's query, so an expected text depends on
        // that order. A null cell becomes an empty text and cannot be told from an empty string
        // here.
        for (int f = 0; f < ds.fieldCount(); ++f) cells << ds.value(r, f).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Searches all levels below the window for the first action whose text is exactly the given one;
// spaces and Turkish letters count, as in "Tablo Ayarlarını Ac". Returns null when there is none,
// so callers check the result or pass it to press().
QAction* commandOf(QWidget& window, const QString& text)
{
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

/// Chooses a menu item as the user does: only one he can reach.
void press(QAction* item)
{
    // A failure here returns from press() and not from the caller: the test is marked as failed,
    // with the reason the item could not be reached, while the steps after the call still run.
    QVERIFY2(test::press(item), qPrintable(test::unreachable(item)));
}

}  // namespace

// Each test builds its own Program, so none sees the rows, rights or messages of another and their
// order does not matter. Many checks stand inside lambdas, where a failed QVERIFY leaves only the
// lambda; the tests therefore also compare values or flags after open() has returned, which
// catches a window that was never shown.
class TestAccountCardRoads : public QObject {
    Q_OBJECT
private slots:
    void cardShowsTheBalanceAnInvoiceItOpenedLeft();
    void cardOpenRepairsItsAccountsKeptTotals();
    void workOrderFromTheCardTakesItsCustomerAndLightsTheWarning();
    void workOrderListsTheCardOpens_data();
    void workOrderListsTheCardOpens();
    void workOrderStateCommandsAndSaveChecks();
    void analysisPageSumsTheAccountByYearAndMonth();
    void preparedMessages_data();
    void preparedMessages();
    void messageButtonsFillTheSharedDialogs();
    void fieldToolsFillTheOpenCardOnly();
    void itemListsPictureAndCodeHint();
    void cardListSearchLockAndLayout();
    void cardListOpenedForEntrySavesEachValueAsTheCardSaves();
    void cardListTableSettingsSortByTheClickedHeading();
    void cardListTableSettingsFilterAndGroupTheRows();
    void saveKeyRunsTheExitOfTheBoxBeingTyped_data();
    void saveKeyRunsTheExitOfTheBoxBeingTyped();
    void provinceCompletesAsTurkishLettersAreTyped_data();
    void provinceCompletesAsTurkishLettersAreTyped();
    void windowsFitA1280PixelScreen_data();
    void windowsFitA1280PixelScreen();
    void cardListShowedOneAndAHalfRowsOnA1280By900Screen();
    void paymentInfoListsShowedOneAndAHalfRowsEach();
    void commandsCarryTheirKeys_data();
    void commandsCarryTheirKeys();
};

// Two modal windows are nested here. The card's drive presses "Yeni Fatura", which does not return
// until the invoice window has closed; meanwhile the invoice's own timer finds that window, fills
// it and saves it. Only then does the card's drive go on and read the new balance.
void TestAccountCardRoads::cardShowsTheBalanceAnInvoiceItOpenedLeft()
{
    Program p;
    Driver driver;
    // No balance in this test is -1, so a drive that never ran shows up in the comparisons at the
    // end.
    double before = -1;
    double after = -1;
    QString balanceColumn;
    driver.on<invoicing::Tfrm_fatura>([&](invoicing::Tfrm_fatura& w) {
        // The close asks nothing more of a saved invoice; a stopped one is left unsaved.
        const CloseAtEnd close{&w, [&] { p.messages.answers = {false, false}; }};
        // Keys go to QApplication::focusWidget(), and there is none until the window is active, so
        // the test waits for that before it types.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The invoice must already carry the card's customer; nothing below types an account.
        QCOMPARE(w.controller().header().CARIKOD, QStringLiteral("C1"));
        w.cxGrid1->setFocus();
        w.cxGrid1->setCurrentCell(w.cxGrid1->rowCount() - 1, invoicing::Tfrm_fatura::ColStokKodu);
        // Starting in the stock code cell of the last row, each Enter ends one entry and goes on
        // to the next: code STK1, quantity 2, price 10. The row comes to 20 before VAT.
        type(QStringLiteral("STK1\n2\n10\n"));
        // Queued before the save, because the question is asked while btn_kaydetClick() runs.
        p.messages.answers = {true};
        QVERIFY(w.btn_kaydetClick());
    });
    driver.on<accounts::Tfrm_firma_girisi>([&](accounts::Tfrm_firma_girisi& card) {
        const CloseAtEnd close{&card, {}};
        Dataset& ds = card.dataset();
        // The balance is read from the current record, so the card is first put on C1.
        QVERIFY(ds.locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
        before = ds.value(QStringLiteral("BAKIYE")).toDouble();
        QAction* newInvoice = commandOf(card, QStringLiteral("Yeni Fatura"));
        QVERIFY(newInvoice && newInvoice->isEnabled());
        press(newInvoice);  // runs the invoice window to its close
        // Read without locating C1 again or refreshing by hand: the card has to bring the new
        // figure itself once the invoice window is gone.
        after = ds.value(QStringLiteral("BAKIYE")).toDouble();
        // Holds the account code, in spite of its name. It shows that the card still stood on C1
        // when the balance was read, so 24 is not another card's figure.
        balanceColumn = ds.value(QStringLiteral("CARIKOD")).toString();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    // 2 × 10 and 20 % VAT on the account's side.
    QCOMPARE(p.ledgerBalance(QStringLiteral("C1")), 24.0);
    QCOMPARE(before, 0.0);
    QCOMPARE(balanceColumn, QStringLiteral("C1"));
    QCOMPARE(after, 24.0);
}

// Totals gone astray (a base row changed by hand): the card that opens
// compares its account's kept totals with the rows and shows the rows' figure.
void TestAccountCardRoads::cardOpenRepairsItsAccountsKeptTotals()
{
    // The steps build a known error and then open the card: post a debit of 40, fold it into the
    // totals, add 5 to the kept debit by hand, and make sure the check sees the difference. The
    // card must then show 40, from the rows, and not 45, from the totals.
    Program p;
    accounts::PostingRow row;
    row.carikod = QStringLiteral("C1");
    row.cariunvan = QStringLiteral("Müşteri A.Ş.");
    // Midnight of today; the posting works with the date and the time plays no part in this test.
    row.islemtarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
    row.islemturu = QStringLiteral("C.Hareket");
    row.borc = 40;
    row.parabirimi = QStringLiteral("TL");
    accounts::LedgerPosting(p.db, p.tr, accounts::PostingContext{QStringLiteral("ali"), QDate::currentDate()})
        .insertRow({kCompany, QString(), std::nullopt, {}}, row);
    p.tr.commitWrites();
    // The posting has to reach the kept totals first. Otherwise the update that follows would not
    // be adding 5 to a total that includes the 40.
    QCOMPARE(data::KeptTotals(p.db).fold(), data::KeptTotals::Outcome::Done);
    Query::exec(p.db, p.tr, QStringLiteral("update CARI_TOPLAM set BORC = BORC + 5 where CARIKOD = 'C1'"));
    p.tr.commitWrites();
    // This variable has the same name as the namespace. The accounts:: in the lines below still
    // means the namespace, because a name before :: is looked up among namespaces and types and
    // never among variables.
    const data::KeptTotal& accounts = data::KeptTotals::of(QStringLiteral("CARI_TOPLAM"));
    // Makes sure that there is something to repair: exactly one difference before the card opens.
    // Without this the last check could pass with totals that were never wrong.
    QCOMPARE(data::KeptTotals(p.db).check(accounts, kCompany).differences.size(), 1);
    Driver driver;
    double shown = -1;
    driver.on<accounts::Tfrm_firma_girisi>([&](accounts::Tfrm_firma_girisi& card) {
        const CloseAtEnd close{&card, {}};
        // No locate is needed, as C1 is the only card. The figure is read as it stands on opening,
        // so the repair must have been done by then.
        shown = card.dataset().value(QStringLiteral("BAKIYE")).toDouble();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, 40.0);
    QVERIFY(data::KeptTotals(p.db).check(accounts, kCompany).differences.isEmpty());
}

// The shower takes the place of the modal showing: the opener calls it for each window, and the
// window counts as closed when it returns. Pressing "İş Programı" inside the card's branch
// therefore calls the same lambda again for the work order window, and comes back to the card
// after that one has been closed.
void TestAccountCardRoads::workOrderFromTheCardTakesItsCustomerAndLightsTheWarning()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("isemri"), shell::Rights::full());
    // Address and phones are filled so that the new work order can be seen to copy them; the final
    // query expects each of them in the ISPROGRAMI row.
    Query::exec(p.db, p.tr,
                QStringLiteral("update firmalar set adres = 'Bağdat Cad. 5', tel1 = '02165551234', cep_tel = "
                               "'05321234567' where carikod = 'C1'"),
                {});
    p.tr.commitWrites();
    // There is one card in the database, so the query needs no condition. The key is expected
    // twice in the work order, as EVRAKNO and as EVRAKKAYITNO.
    const qint64 firmaKodu =
        Query::scalar(p.db, p.tr, QStringLiteral("select firma_kodu from firmalar"), {}).toLongLong();
    QStringList shown;
    // Both flags start at the opposite of what is expected, so the test cannot pass if the card's
    // branch was never reached.
    bool warningBefore = true;
    bool warningAfter = false;
    p.opener.setShower([&](QDialog& w) {
        shown << QString::fromLatin1(w.metaObject()->className());
        w.show();
        if (auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w)) {
            QVERIFY(card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
            const QLabel* due = card->warningLabels.at(accounts::AccountWarnings::WorkProgramme);
            // isHidden() tells whether the label itself was hidden. isVisible() would also be
            // false when a page or window above it is not on screen, and would say nothing about
            // the warning.
            warningBefore = !due->isHidden();
            QAction* workPlan = commandOf(*card, QStringLiteral("İş Programı"));
            QVERIFY(workPlan && workPlan->isEnabled());
            QCOMPARE(workPlan->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
            press(workPlan);
            warningAfter = !due->isHidden();
        } else if (auto* orders = qobject_cast<translation::Tfrm_isprogrami*>(&w)) {
            QVERIFY(listed(*orders).isEmpty());
            QStringList picks;
            // Takes the place of the picker window, notes what was asked for and answers with
            // staff member P1. A question for a customer would appear in picks as an extra entry
            // and fail the comparison below.
            orders->pickCard = [&](const QString& caption, const QString&, const QString& kind) {
                picks << caption + QLatin1Char('/') + kind;
                return std::optional<translation::PickedCard>(
                    translation::PickedCard{QStringLiteral("P1"), QStringLiteral("Usta Ali"), {}});
            };
            // The card's customer: no customer picker, only the staff picker.
            QVERIFY(orders->btn_yeniClick());
            QCOMPARE(picks, QStringList{QStringLiteral("PERSONEL ARAMA/PERSONEL")});
            // Answer for the question the save asks; it has to be queued before the click.
            p.messages.answers = {true};
            QVERIFY(orders->btn_kaydetClick());
            QCOMPARE(listed(*orders), QStringList{QStringLiteral("C1|BEKLIYOR")});
        }
        w.close();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    // className() includes the namespaces. The order shows that the card came first and the work
    // orders second, and that no other window was opened on the way.
    QCOMPARE(shown, (QStringList{"nor::accounts::Tfrm_firma_girisi", "nor::translation::Tfrm_isprogrami"}));
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select carikod, cariunvan, adres, tel1, ceptel, evrakno, evrakkayitno, "
                                           "evrakkayitturu, personelkodu, personeladi, personelsonuc1, durumu, sonuc, "
                                           "kullanici from isprogrami")),
             QStringList{QStringLiteral("C1|Müşteri A.Ş.|Bağdat Cad. 5|02165551234|05321234567|%1|%1|CARI|P1|Usta "
                                        "Ali|BEKLIYOR|SERVİSTE|BEKLIYOR|ali")
                             .arg(firmaKodu)});
    // The new work order starts today and waits: the card, refreshed, says so.
    QVERIFY(!warningBefore);
    QVERIFY(warningAfter);
}

void TestAccountCardRoads::workOrderListsTheCardOpens_data()
{
    // Holds one of three things, and the test tells them apart in this order: the text of the due
    // label, the name BitBtn7, or the text of a menu item.
    QTest::addColumn<QString>("command");  ///< the card's command
    QTest::addColumn<bool>("ekIslemYap");
    // Expected rows in the order listed, as "CARIKOD|SONUC". A single "-" stands for a work order
    // window that never opened.
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("messages");
    // The test makes three work orders for C1, at -40, -2 and 3 days. They are expected oldest
    // first, and the finished one and the future one belong to the list as well.
    QTest::newRow("İş Programı: the account's work orders")
        << "İş Programı" << true << QStringList{"C1|TAMAMLANDI", "C1|BEKLIYOR", "C1|BEKLIYOR"} << QStringList();
    QTest::newRow("Bu Cariye Ait İş Emri- Servisler: the account's work orders by registration")
        << "BitBtn7" << true << QStringList{"C1|TAMAMLANDI", "C1|BEKLIYOR", "C1|BEKLIYOR"} << QStringList();
    // Of the three for C1 only the one at -2 days qualifies: the one at -40 is finished and the
    // one at 3 days has not started yet.
    QTest::newRow("due label: the account's waiting ones started by today")
        << "Günü Gelmiş İş Programı Var" << true << QStringList{"C1|BEKLIYOR"} << QStringList();
    // The work order of C2 is the only one given to TEKNIK1, so it comes up although the card
    // stands on C1, and those of C1, which have no staff member, stay out.
    QTest::newRow("pending: the user's, of any account")
        << "Bekleyen Tüm İş Programlarım" << true << QStringList{"C2|BEKLIYOR"} << QStringList();
    QTest::newRow("pending without EKISLEMYAP: refused") << "Bekleyen Tüm İş Programlarım" << false << QStringList{"-"}
                                                         << QStringList{"Bu İşlem İçin Yetkili Değilsiniz"};
}

void TestAccountCardRoads::workOrderListsTheCardOpens()
{
    QFETCH(QString, command);
    QFETCH(bool, ekIslemYap);
    // This local hides the function listed() of the same name, which is why the function is called
    // below with its namespace in front.
    QFETCH(QStringList, listed);
    QFETCH(QStringList, messages);
    Program p;
    // The pending list looks for this value in PERSONELKODU. It is set before the card opens, so
    // it is in force when the command runs.
    p.session.ctx.unvan = QStringLiteral("TEKNIK1");
    test::grantRights(p.db, QStringLiteral("isemri"), shell::Rights::full());
    test::grantRights(p.db, QStringLiteral("cari"),
                      ekIslemYap ? shell::Rights::full() : test::rightsWithout({shell::Right::EKISLEMYAP}));
    test::addAccount(p.db, {QStringLiteral("C2"), QStringLiteral("İkinci"), kCompany, test::noBalance()});
    addWorkOrder(p, QStringLiteral("C1"), -40, QStringLiteral("TAMAMLANDI"));
    addWorkOrder(p, QStringLiteral("C1"), -2, QStringLiteral("BEKLIYOR"));
    addWorkOrder(p, QStringLiteral("C1"), 3, QStringLiteral("BEKLIYOR"));
    addWorkOrder(p, QStringLiteral("C2"), -1, QStringLiteral("BEKLIYOR"), QStringLiteral("TEKNIK1"));
    // Replaced only when a work order window is shown, so the refused case keeps the "-" that its
    // row expects.
    QStringList seen{QStringLiteral("-")};
    p.opener.setShower([&](QDialog& w) {
        w.show();
        if (auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w)) {
            QVERIFY(card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
            p.messages.shown.clear();  // the alarm of the card's opening
            QLabel* due = card->warningLabels.at(accounts::AccountWarnings::WorkProgramme);
            if (command == due->text()) {
                QVERIFY(!due->isHidden());
                // A label has no click() to call, so the double click is sent to it as an event.
                doubleClick(due);
            } else if (command == QLatin1String("BitBtn7")) {
                QCOMPARE(card->BitBtn7->toolTip(), QStringLiteral("Bu Cariye Ait İş Emri- Servisler"));
                card->BitBtn7->click();
            } else {
                press(commandOf(*card, command));
            }
        } else if (auto* orders = qobject_cast<translation::Tfrm_isprogrami*>(&w)) {
            seen = tst_accountcardroads::listed(*orders);
        }
        w.close();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, listed);
    QCOMPARE(p.messages.shown, messages);
}

// Works in the work order window itself, opened from the menu: first a waiting order is ended,
// then a new one is tried twice, once with the confirmation given and once with it refused.
// Neither try may add a row.
void TestAccountCardRoads::workOrderStateCommandsAndSaveChecks()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("isemri"), shell::Rights::full());
    // Started two days ago with two days allowed. Both the first and the last day count, so ending
    // it today gives 3 days against 2 and ZAMANINDAYAPILDI becomes H.
    addWorkOrder(p, QStringLiteral("C1"), -2, QStringLiteral("BEKLIYOR"));
    Query::exec(p.db, p.tr, QStringLiteral("update isprogrami set verilengunsayisi = 2"), {});
    p.tr.commitWrites();
    p.opener.setShower([&](QDialog& w) {
        auto* orders = qobject_cast<translation::Tfrm_isprogrami*>(&w);
        QVERIFY(orders);
        w.show();
        // "Tamamlandı" (Ctrl+T): ended today, three days counted for two allowed: not in time.
        QCOMPARE(orders->Tamamlandi1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        orders->Tamamlandi1->trigger();
        QCOMPARE(listed(*orders), QStringList{QStringLiteral("C1|TAMAMLANDI")});
        QCOMPARE(test::rowTexts(p.db, p.tr,
                                QStringLiteral("select gunsayisi, zamanindayapildi, bitistarihi from isprogrami"), {},
                                test::CellText::Days),
                 QStringList{QStringLiteral("3.00|H|") + QDate::currentDate().toString(Qt::ISODate)});
        // A new work order without its registration date is refused and stays in entry.
        orders->pickCard = [](const QString&, const QString&, const QString&) {
            return std::optional<translation::PickedCard>();
        };
        QVERIFY(orders->btn_yeniClick());
        // Emptied by hand after the new record was made, since the save is to be tried without
        // this date.
        qobject_cast<QLineEdit*>(orders->editor(QStringLiteral("ISLEMTARIHI")))->clear();
        // The user says yes to saving, so the refusal that follows comes from the check of the
        // date and not from the question.
        p.messages.answers = {true};
        QVERIFY(!orders->btn_kaydetClick());
        QCOMPARE(p.messages.last(), translation::WorkOrders::kNoRegistrationDate);
        QVERIFY(orders->isNewRecord());
        // "No" to the question keeps the row in entry, nothing written.
        p.messages.answers = {false};
        QVERIFY(!orders->btn_kaydetClick());
        QVERIFY(orders->isNewRecord());
        // The one row is the order added at the start of the test; the new one still stands in the
        // window only.
        QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from isprogrami"), {}).toInt(), 1);
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
}

void TestAccountCardRoads::analysisPageSumsTheAccountByYearAndMonth()
{
    Program p;
    // Builds the amounts from the net value: VAT is a fifth of it and the total 1.2 times it. A
    // net of 100 gives 20 and 120, the figures of March 2023 below.
    const auto invoice = [&](const QString& account, const QDate& day, const QString& currency, double net) {
        test::insertRow(p.db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCFATURA"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), account},
                         {QStringLiteral("FATURATARIHI"), day},
                         {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                         {QStringLiteral("DOVIZPARABIRIMI"), currency},
                         {QStringLiteral("NETTUTAR"), net},
                         {QStringLiteral("KDVTUTARI"), net / 5},
                         {QStringLiteral("GENELTOPLAM"), net * 1.2}});
    };
    // March of two years stays two months; another currency and another account stay out.
    invoice(QStringLiteral("C1"), QDate(2023, 3, 10), QStringLiteral("TL"), 100);
    // With the next row this makes March 2024: 200 + 50 = 250 net, 50 VAT, 300 in total from two
    // invoices.
    invoice(QStringLiteral("C1"), QDate(2024, 3, 5), QStringLiteral("TL"), 200);
    invoice(QStringLiteral("C1"), QDate(2024, 3, 20), QStringLiteral("TL"), 50);
    invoice(QStringLiteral("C1"), QDate(2024, 4, 1), QStringLiteral("USD"), 10);
    invoice(QStringLiteral("C2"), QDate(2024, 3, 1), QStringLiteral("TL"), 999);
    // A cash row as well as the invoices, so that the cash part of the page has one entry to sum:
    // Gelir, one row, 40.
    test::insertRow(p.db, QStringLiteral("KASA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKASA"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("ISLEMTURU"), QStringLiteral("Gelir")},
                     {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                     {QStringLiteral("TUTAR"), 40.0}});
    p.tr.commitWrites();
    QStringList months;
    QStringList monthHeadings;
    QStringList bars;
    QStringList usdBars;
    QStringList cash;
    QStringList refused;
    p.opener.setShower([&](QDialog& w) {
        auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w);
        QVERIFY(card);
        w.show();
        QVERIFY(card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
        // The page is brought to the front first, so that it is filled for C1 by the time its rows
        // are read.
        card->PageControl1->setCurrentWidget(card->TabSheet3);
        accounts::CustomerAnalysisPage& page = card->analysisPage();
        QCOMPARE(page.ComboBox1->currentText(), QStringLiteral("TL"));
        months = rowsOf(page.rows(accounts::CustomerAnalysis::Months));
        auto* monthly = page.findChild<QTableView*>(QStringLiteral("grid_analiz7"));
        QVERIFY(monthly);
        for (int c = 0; c < monthly->model()->columnCount(); ++c)
            monthHeadings << monthly->model()->headerData(c, Qt::Horizontal).toString();
        bars = page.bars();
        cash = rowsOf(page.rows(accounts::CustomerAnalysis::Cash));
        // The choice is followed by a click on the page's button, as a user would do it, and the
        // bars are read after that. The only invoice in USD is the one of April 2024, 10 net and
        // 12 with VAT.
        page.ComboBox1->setCurrentText(QStringLiteral("USD"));
        page.SpeedButton3->click();
        usdBars = page.bars();
        // Without OZELYETKI1 the page keeps what it showed.
        page.showFor(QStringLiteral("C2"), QString(), QStringLiteral("TL"),
                     test::rightsWithout({shell::Right::OZELYETKI1}));
        // The call before this asked for C2 in TL, whose single invoice of 999 net would give
        // quite another bar. That the USD bar of C1 is still there shows that the refused call
        // changed nothing.
        refused = page.bars();
        w.close();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    // The columns are year, month, total, number of invoices, VAT, net and currency. In the second
    // row 250 + 50 = 300, from two invoices. The same month of two years must give two rows;
    // grouping by month alone would merge them.
    QCOMPARE(months, (QStringList{"2023|3|120|1|20|100|TL", "2024|3|300|2|50|250|TL"}));
    // The monthly grid counts the invoices as operations.
    QVERIFY2(monthHeadings.contains(QStringLiteral("İŞLEM SAYISI")) && !monthHeadings.contains(QStringLiteral("ADET")),
             qPrintable(monthHeadings.join(QLatin1Char('|'))));
    // Month and year with the total including VAT, oldest first.
    QCOMPARE(bars, (QStringList{"03.2023=120.00", "03.2024=300.00"}));
    QCOMPARE(cash, QStringList{"Gelir|1|40"});
    QCOMPARE(usdBars, QStringList{"04.2024=12.00"});
    QCOMPARE(refused, usdBars);
}

void TestAccountCardRoads::preparedMessages_data()
{
    // The number is turned into the enum value of the mail or SMS, so these rows depend on the
    // order in which those enums are declared.
    QTest::addColumn<QString>("kind");  ///< "mail N" or "sms N"
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QStringList>("lines");
    // The recipient is empty because the card values of the test hold no address; the message is
    // made all the same. The lines holding a single space are the blank lines of the text and are
    // compared exactly.
    QTest::newRow("standard mail without an address")
        << "mail 0"
        << ""
        << "" << QStringList{"Sayın ACME", " ", "Saygılarımızla ", " ", "Norelsa A.Ş.", "Kadıköy"};
    // The balance of -1150 is in the customer's favour, yet the text is the same reminder and
    // prints the amount with its minus sign. Two decimals, a comma and a dot for the thousands are
    // expected, as in -1.150,00.
    QTest::newRow("balance reminder mail in credit")
        << "mail 1"
        << ""
        << "Ödeme Bilgisi"
        << QStringList{
               "Sayın ACME",
               " ",
               "Firmamıza  -1.150,00  Borc Bakiyeniz Bulunmakta. Ödemenizi en kısa zamanda  yaparsanız seviniriz.",
               " ",
               "Ödeme yapmışsanız bu hatırlatmayı dikkate almayınız.",
               " ",
               "İlginizden dolayı teşekkür ederiz.",
               " ",
               "Saygılarımızla ",
               " ",
               "Norelsa A.Ş.",
               "Kadıköy"};
    QTest::newRow("balance reminder SMS without a mobile")
        << "sms 1"
        << ""
        << ""
        << QStringList{"Sayin ACME",
                       "Firmamiza  -1.150,00 TL Borc Bakiyeniz Bulunmakta. Ilginiz icin simdiden tesekkur ederiz."};
    // With no contact person the greeting falls back to the title of the card, and with no date of
    // birth the brackets stay empty.
    QTest::newRow("birthday without contact or date")
        << "sms 3"
        << ""
        << ""
        << QStringList{"Sayin ACME", " Dogum gunuzu () kutlar sizin icin mutluluk ve esenlik dolu omur dileriz. "};
}

void TestAccountCardRoads::preparedMessages()
{
    QFETCH(QString, kind);
    QFETCH(QString, recipient);
    QFETCH(QString, subject);
    QFETCH(QStringList, lines);
    // Fields not set here keep their defaults: no mail address, no mobile, no contact and no date
    // of birth. The rows count on that for their empty recipients.
    accounts::CardMessageValues card;
    card.hasCard = true;
    card.title = QStringLiteral("ACME");
    card.currency = QStringLiteral("TL");
    card.balance = -1150;
    card.companyTitle = QStringLiteral("Norelsa A.Ş.");
    card.companyAddress = QStringLiteral("Kadıköy");
    // The part after the space: "mail 1" gives 1. A kind without a number would give 0, the first
    // message of its enum.
    const int n = kind.section(QLatin1Char(' '), 1).toInt();
    if (kind.startsWith(QLatin1String("mail"))) {
        const auto r = accounts::cardmessages::mail(static_cast<accounts::cardmessages::Mail>(n), card);
        QCOMPARE(r.Edit5, recipient);
        QCOMPARE(r.Edit6, subject);
        QCOMPARE(r.Memo2.split(QLatin1Char('\n')), lines);
    } else {
        // An SMS has no subject, so that column of the row is not compared.
        const auto r = accounts::cardmessages::sms(static_cast<accounts::cardmessages::Sms>(n), card);
        QCOMPARE(r.edt_cepnolari, recipient);
        QCOMPARE(r.Memo3.split(QLatin1Char('\n')), lines);
    }
}

// Checks the way from the buttons to the dialogs, where the test before it checked the texts
// alone. Both dialogs come through the same shower as the card and are closed at the end of it, so
// the second button is pressed once the first dialog is gone.
void TestAccountCardRoads::messageButtonsFillTheSharedDialogs()
{
    Program p;
    Query::exec(
        p.db, p.tr,
        QStringLiteral("update firmalar set e_mail = 'info@acme.com.tr', cep_tel = '0532 123 45 67', yetkili1 = "
                       "'Ayşe Kaya', dogumtarihi = '1980-05-04' where carikod = 'C1'"),
        {});
    p.tr.commitWrites();
    QStringList seen;
    p.opener.setShower([&](QDialog& w) {
        w.show();
        if (auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w)) {
            QVERIFY(card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
            card->btn_mail->click();                              // the button itself: "Standart Mail"
            card->cxButton1->menu()->actions().at(3)->trigger();  // "Doğum Günü  Kutla"
        } else if (auto* mail = qobject_cast<messaging::Tfrm_emailgonderme*>(&w)) {
            // Only the first line of the mail is kept; the rest would bring in the company's own
            // lines.
            seen << mail->Edit5->toPlainText() + QLatin1Char('|') + mail->Memo2->toPlainText().section('\n', 0, 0);
        } else if (auto* sms = qobject_cast<messaging::Tfrm_smsgonderme*>(&w)) {
            seen << sms->edt_cepnolari->text() + QLatin1Char('|') + sms->Memo3->toPlainText();
        }
        w.close();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    // The mail greets the title of the card, the SMS the contact person, as this card has one. The
    // date stored as 1980-05-04 is printed as 04.05.1980. The fixed words of the SMS are without
    // Turkish letters, but the name keeps its ş.
    QCOMPARE(seen, (QStringList{"info@acme.com.tr|Sayın Müşteri A.Ş.",
                                "0532 123 45 67|Sayin Ayşe Kaya\n Dogum gunuzu (04.05.1980) kutlar sizin icin mutluluk "
                                "ve esenlik dolu omur dileriz. "}));
}

// The boxes' value pickers, the pickers of the ledger and stock modules, the
// web and mail shortcuts and the record date: a locked card keeps its
// values, an open one takes them, and the save stores them.
void TestAccountCardRoads::fieldToolsFillTheOpenCardOnly()
{
    Program p;
    // The province is needed for the district picker, which offers values for that province only.
    // The record date is set to a known day so that a change to it would show at the end.
    Query::exec(
        p.db, p.tr,
        QStringLiteral("update firmalar set il = 'İSTANBUL', web_adresi = 'www.acme.com.tr', "
                       "yetkiliemaili = 'ali@acme.com.tr', kayitturu = 'CARI KART', kayit_tarihi = '2026-01-15' "
                       "where carikod = 'C1'"),
        {});
    p.tr.commitWrites();
    QList<shell::DistinctValueRequest> asked;
    QStringList opened;
    bool programPickers = false;
    p.opener.setShower([&](QDialog& w) {
        auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w);
        if (!card) return;
        w.show();
        const CloseAtEnd close{card, {}};
        // The program gives the pickers of the other modules.
        programPickers = card->stokkodu_arama && card->pickLedgerCode && card->sharedCommands().openDocument;
        // From here on no picker window opens: each tool gets a fixed answer at once, and asked
        // records how often and with which filter the district was requested.
        card->sharedCommands().pickDistinctValue = [&](const shell::DistinctValueRequest& r, const QString&) {
            asked << r;
            return QStringLiteral("KADIKÖY");
        };
        card->pickLedgerCode = [] { return std::optional<QString>(QStringLiteral("320.01")); };
        card->stokkodu_arama = [] { return QStringLiteral("STK1"); };
        // Records the address and reports success, so no browser or mail program is started by the
        // test.
        card->openAddress = [&](const QString& a) {
            opened << a;
            return true;
        };
        QVERIFY(card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
        const auto control = [&](const char* column) { return card->field(QString::fromLatin1(column)); };
        const auto clickOn = [&](const char* column) {
            // A combo box is covered by its line edit, so the double click has to go there; for
            // other boxes the control itself is the target. This w hides the window of the same
            // name inside the lambda.
            QWidget* w = control(column);
            if (auto* box = qobject_cast<QComboBox*>(w)) w = box->lineEdit();
            doubleClick(w);
        };
        clickOn("ILCE");
        card->BitBtn8Click();
        card->btn_numunearaClick();
        QCOMPARE(card->fieldText(QStringLiteral("ILCE")), QString());
        QCOMPARE(card->fieldText(QStringLiteral("ALIMMUHASEBEKODU")), QString());
        QCOMPARE(card->fieldText(QStringLiteral("OTOSTOKKODU")), QString());
        doubleClick(control("WEB_ADRESI"));
        doubleClick(control("YETKILIEMAILI"));
        QCOMPARE(opened, (QStringList{"http://www.acme.com.tr", "mailto:ali@acme.com.tr"}));

        QVERIFY(card->btn_degistirClick());
        // The same tools as before, now on an open card; what they bring is checked after all of
        // them have run.
        clickOn("ILCE");
        clickOn("CARIKOD");  // the code of a saved card is not typed: no picker
        card->BitBtn8Click();
        card->btn_numunearaClick();
        QCOMPARE(asked.size(), 1);  // a locked card offers no picker
        // The request names the column to choose from and the column and value that narrow it:
        // districts where IL is İSTANBUL.
        QCOMPARE((QStringList{asked.last().alan, asked.last().filtrealan1, asked.last().filtredeger1}),
                 (QStringList{"ILCE", "IL", "İSTANBUL"}));
        QCOMPARE(card->fieldText(QStringLiteral("ILCE")), QStringLiteral("KADIKÖY"));
        // A saved card's record date stays as it was made.
        card->edt_kayit_tarihiDblClick();
        QVERIFY(qobject_cast<QLineEdit*>(control("KAYIT_TARIHI"))->isReadOnly());
        p.messages.answers = {true};
        QVERIFY2(card->btn_kaydetClick(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));

        // A new card's record date may be typed; a text that is no date is refused where it was typed.
        QVERIFY(card->btn_yeniClick());
        p.messages.shown.clear();
        auto* kayit = qobject_cast<QLineEdit*>(control("KAYIT_TARIHI"));
        doubleClick(kayit);
        QVERIFY(!kayit->isReadOnly());
        // February has no 31st, so the text has the form of a date but is none. setText() does not
        // send editingFinished, so the signal is sent by hand as if the box had been left.
        kayit->setText(QStringLiteral("31.02.2026"));
        emit kayit->editingFinished();
        QCOMPARE(p.messages.shown, QStringList{"Geçerli bir tarih giriniz"});
        // A valid date in the same box, day first: 01.02.2026 is stored as 2026-02-01.
        kayit->setText(QStringLiteral("01.02.2026"));
        emit kayit->editingFinished();
        card->edt_carikod->setText(QStringLiteral("C7"));
        card->edt_firma_adi->setPlainText(QStringLiteral("YENİ"));
        p.messages.answers = {true};
        QVERIFY(card->btn_kaydetClick());
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(programPickers);
    // C1 took all three picked values and kept its record date. On C7 the fields that were never
    // filled are stored as null, not as empty text.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select carikod, ilce, alimmuhasebekodu, otostokkodu, kayit_tarihi "
                                           "from firmalar order by carikod"),
                            {}, test::CellText::Days),
             (QStringList{"C1|KADIKÖY|320.01|STK1|2026-01-15", "C7|<null>|<null>|<null>|2026-02-01"}));
}

// The pick-list files go to the editor only with the extra-operations
// right; the picture is copied over the card's (a failed copy is told);
// leaving a new card's code shows the greatest code containing it.
void TestAccountCardRoads::itemListsPictureAndCodeHint()
{
    Program p;
    // Codes for the hint test: both contain a C and belong to the card's company. The card of
    // company "02" below them would be the greatest of all, and must not be offered.
    for (const char* code : {"AC9", "XC2"}) test::addAccount(p.db, {QString::fromLatin1(code), {}, kCompany, {}});
    test::addAccount(p.db, {QStringLiteral("ZC1"), {}, QStringLiteral("02"), {}});
    shell::Rights rights = shell::Rights::full();
    // "H" takes this one right away from a user who otherwise has all of them; "E" further down
    // gives it back.
    rights.set(shell::Right::EKISLEMYAP, QStringLiteral("H"));
    test::grantRights(p.db, QStringLiteral("cari"), rights);
    p.tr.commitWrites();
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString source = p.folder.filePath(QStringLiteral("foto.png"));
    // A real picture file, because the test later expects the card to show it and not merely to
    // copy it.
    QVERIFY(picture.save(source));
    QStringList files;
    QString hintAfterC, hintAfterPercent, pictureFile;
    p.opener.setShower([&](QDialog& w) {
        auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w);
        if (!card) return;
        w.show();
        const CloseAtEnd close{card, {}};
        // Keeps the file name only, as the folder differs from run to run, and reports success
        // without starting an editor.
        card->sharedCommands().openDocument = [&](const QString& path) {
            files << QFileInfo(path).fileName();
            return true;
        };
        QAction* kinds = commandOf(*card, QStringLiteral("Kayıt Türü"));
        QVERIFY(kinds);
        press(kinds);
        QCOMPARE(p.messages.shown, QStringList{shell::refusal::kNotAuthorised});
        rights.set(shell::Right::EKISLEMYAP, QStringLiteral("E"));
        // The rights are changed in the open window, so the same menu item that was refused a
        // moment ago can be tried again without opening the card anew.
        card->frame().setRights(rights);
        press(kinds);
        press(commandOf(*card, QStringLiteral("Vergi Daireleri")));

        QVERIFY(card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
        const qint64 key = card->dataset().value(QStringLiteral("FIRMA_KODU")).toLongLong();
        // The picture of a card is found by the card's key and not by its code: CARI, the key,
        // then -1.jpg, in the RESIMLER folder.
        pictureFile = p.folder.filePath(QStringLiteral("RESIMLER/CARI%1-1.jpg").arg(key));
        // This file does not exist, so the copy has to fail. It must leave a message and no file
        // behind.
        card->choosePictureFile = [&] { return p.folder.filePath(QStringLiteral("yok.png")); };
        doubleClick(card->img_resim);
        // The first of the two is the refusal of the item list above; nothing has cleared the
        // messages since.
        QCOMPARE(p.messages.shown.size(), 2);  // the copy that failed is told
        QVERIFY(!QFile::exists(pictureFile));
        card->choosePictureFile = [&] { return source; };
        press(commandOf(*card, QStringLiteral("Resim Ekle-Düzenle")));
        QVERIFY(!card->img_resim->pixmap().isNull());

        QVERIFY(card->btn_yeniClick());
        card->edt_carikod->setText(QStringLiteral("C"));
        // The hint comes when the code box is left, and setText() alone does not send that signal.
        // Among C1, AC9 and XC2 the greatest as text is XC2.
        emit card->edt_carikod->editingFinished();
        hintAfterC = card->lbl_soncarikod->text();
        // Emptied so that the second answer cannot be the first one left standing.
        card->lbl_soncarikod->clear();
        // Taken as a wildcard, % would match every code and bring a hint. As a plain character it
        // is in none of them, so the hint stays empty.
        card->edt_carikod->setText(QStringLiteral("%"));
        emit card->edt_carikod->editingFinished();
        hintAfterPercent = card->lbl_soncarikod->text();
        // The new card was only begun for the hint; cancelling it leaves no entry open when the
        // window closes.
        QVERIFY(card->btn_iptalClick());
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(files, (QStringList{"KAYITTURU.txt", "VDAIRELERI.txt"}));
    QVERIFY(QFile::exists(pictureFile));
    QCOMPARE(hintAfterC, QStringLiteral("XC2"));
    QCOMPARE(hintAfterPercent, QString());
}

// The card list's tools: the quick search (Turkish capitals, a typed
// wildcard is only a character, at most 100 cards), locking every card of
// the company, the movement grid beside or under the list, the list closed
// and full screen; the marks of the list's cells.
void TestAccountCardRoads::cardListSearchLockAndLayout()
{
    Program p;
    // 101 cards whose titles contain ABC, one more than the search may list.
    for (int i = 0; i < 101; ++i)
        test::addAccount(p.db, {QStringLiteral("B%1").arg(i), QStringLiteral("ABC %1").arg(i), kCompany, {}});
    test::addAccount(p.db, {QStringLiteral("I1"), QStringLiteral("İZMİR TİCARET"), kCompany, {}});
    test::addAccount(p.db, {QStringLiteral("P1"), QStringLiteral("%50 İNDİRİM"), kCompany, {}});
    test::addAccount(p.db, {QStringLiteral("Z1"), QStringLiteral("ABC ZZ"), QStringLiteral("02"), {}});
    // One card says outright that it is not locked, while the others have no value at all, so
    // locking is tried on both.
    Query::exec(p.db, p.tr, QStringLiteral("update firmalar set kilit = 'H' where carikod = 'B1'"));
    p.tr.commitWrites();
    QList<int> listed;
    QString message;
    bool besideThenUnder = false, closedAndFull = false;
    p.opener.setShower([&](QDialog& w) {
        auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w);
        if (!card) return;
        w.show();
        const CloseAtEnd close{card, {}};
        const Dataset& ds = card->dataset();
        // The four results: "ab" fits 101 cards and is cut at 100; "iz" finds İZMİR TİCARET alone;
        // "%" finds only the title that has the character in it; the empty text lists all 104
        // cards of the company (C1, the 101, I1 and P1) with no limit of 100.
        for (const char* typed : {"ab", "iz", "%", ""}) {
            card->edt_ara->setText(QString::fromUtf8(typed));
            listed << ds.rowCount();
        }
        p.messages.shown.clear();
        QAction* lockAll = commandOf(*card, QStringLiteral("Tüm Cari Kartları Kilitle"));
        QVERIFY(lockAll && lockAll->isEnabled());
        press(lockAll);
        message = p.messages.shown.value(0);

        // The first button shows the movements beside the list and ticks the box. The second shows
        // them under the list and hides the status bar. Unticking the box must undo both:
        // movements hidden, status bar back.
        card->BitBtn13Click();
        const bool beside = card->cxGrid2()->isVisible() && card->CheckBox10->isChecked();
        card->BitBtn14Click();
        const bool under = card->cxGrid2()->isVisible() && card->statusBar->isHidden();
        card->CheckBox10->setChecked(false);
        besideThenUnder = beside && under && card->cxGrid2()->isHidden() && !card->statusBar->isHidden();
        // A switch: the first press hides the panel with the card, the second brings it back. It
        // is pressed twice before the list is closed, so that closing the list starts from the
        // normal layout.
        press(commandOf(*card, QStringLiteral("Tam Ekran Cari Liste")));
        const bool full = card->panel->isHidden() && card->PageControl1->isVisible();
        press(commandOf(*card, QStringLiteral("Tam Ekran Cari Liste")));
        press(commandOf(*card, QStringLiteral("Cari Listeyi Kapat")));
        closedAndFull = full && !card->panel->isHidden() && card->PageControl1->isHidden();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(listed, (QList<int>{100, 1, 1, 104}));
    QCOMPARE(message, QStringLiteral("Tüm Cariler Kilitlendi."));
    // All 104 cards of company 01 are locked, including the one that said "H". The single card of
    // company 02 still has no value, shown here as "-".
    QCOMPARE(
        test::rowTexts(p.db, p.tr,
                       QStringLiteral("select sirketkodu, coalesce(kilit, '-'), count(*) from firmalar group by 1, 2"),
                       {}, test::CellText::Days),
        (QStringList{"01|E|104", "02|-|1"}));
    QVERIFY(besideThenUnder);
    QVERIFY(closedAndFull);
    using Mark = accounts::AccountCardList::Mark;
    // The two values have to be opposite letters for a mark: B against A marks a debtor, A against
    // B a creditor. With the second one empty there is no mark.
    QCOMPARE(accounts::AccountCardList::durumMark(QStringLiteral("B"), QStringLiteral("A")), Mark::Debtor);
    QCOMPARE(accounts::AccountCardList::durumMark(QStringLiteral("A"), QStringLiteral("B")), Mark::Creditor);
    QCOMPARE(accounts::AccountCardList::durumMark(QStringLiteral("B"), QString()), Mark::None);
    // One kuruş is already unpaid; exactly 0 is not.
    QCOMPARE(accounts::AccountCardList::unpaidMark(0.01), Mark::Unpaid);
    QCOMPARE(accounts::AccountCardList::unpaidMark(0), Mark::None);
}

void TestAccountCardRoads::cardListOpenedForEntrySavesEachValueAsTheCardSaves()
{
    Program p;
    test::addAccount(p.db, {QStringLiteral("K1"), QStringLiteral("Kilitli Ltd."), kCompany, {}});
    // This card is locked in the database beforehand, so that the list has a locked row to refuse.
    Query::exec(p.db, p.tr, QStringLiteral("update firmalar set kilit = 'E' where carikod = 'K1'"));
    // Each value is saved as the card is saved: with the checks a card passes.
    Query::exec(p.db, p.tr, QStringLiteral("update firmalar set kayitturu = 'MÜŞTERİ'"));
    p.tr.commitWrites();
    // Without full rights a locked card stays as it is.
    test::grantRights(p.db, QStringLiteral("cari"), test::fullWith(shell::Right::TAMYETKI, QStringLiteral("H")));
    // Reads the card from the database and not from the list, so it tells what was really saved.
    // The parts are counted from 0: province, district, title, lock, user; the section() calls
    // below use those numbers.
    const auto stored = [&p](const QString& code) {
        return test::rowTexts(
            p.db, p.tr,
            QStringLiteral("select il, ilce, firma_adi, coalesce(kilit, '-'), kullanici from firmalar "
                           "where carikod = :c"),
            {{QStringLiteral("c"), code}}, test::CellText::Days);
    };
    const QStringList lockedBefore = stored(QStringLiteral("K1"));
    bool walked = false;
    p.opener.setShower([&](QDialog& w) {
        auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w);
        if (!card) return;
        w.show();
        const CloseAtEnd close{card, {}};
        Dataset& ds = card->dataset();
        // Works because the table settings are not open in this test: the grid then shows the
        // dataset's model directly, and its row numbers are those of the dataset.
        auto* model = qobject_cast<DatasetModel*>(card->grid->model());
        QVERIFY(model);
        // Looks the row up by its code each time, since a save may read the list again and move
        // it. If the code is missing the row stays -1 and the index is invalid.
        const auto cell = [&](const QString& code, const char* field) {
            int row = -1;
            for (int r = 0; r < ds.rowCount(); ++r)
                if (ds.value(r, ds.fieldIndex(QStringLiteral("CARIKOD"))).toString() == code) row = r;
            return model->index(row, ds.fieldIndex(QString::fromLatin1(field)));
        };
        QVERIFY(!(model->flags(cell(QStringLiteral("C1"), "IL")) & Qt::ItemIsEditable));
        QAction* entry = commandOf(*card, QStringLiteral("Tabloyu Bilgi Girişine Aç"));
        QVERIFY(entry);
        press(entry);
        // The command opens some columns only: the province can be typed, the title cannot and has
        // to be changed on the card.
        QVERIFY(model->flags(cell(QStringLiteral("C1"), "IL")) & Qt::ItemIsEditable);
        QVERIFY(!(model->flags(cell(QStringLiteral("C1"), "FIRMA_ADI")) & Qt::ItemIsEditable));

        // Typed into the grid as a user types: the value is saved with the
        // user's name, and the row shows it.
        const QModelIndex il = cell(QStringLiteral("C1"), "IL");
        card->grid->setFocus();
        card->grid->setCurrentIndex(il);
        card->grid->edit(il);
        // The editor of a cell is a child of the grid's viewport and exists only after edit() was
        // called.
        auto* editor = card->grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("İZMİR"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits a typed cell once the key is handled.
        QTRY_COMPARE(stored(QStringLiteral("C1")).value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("İZMİR"));
        QCOMPARE(stored(QStringLiteral("C1")).value(0).section(QLatin1Char('|'), 4), QStringLiteral("ali"));
        QCOMPARE(ds.value(il.row(), il.column()).toString(), QStringLiteral("İZMİR"));

        // Refusals leave the card as stored, each told: a column the list
        // does not take, a text longer than its column, a locked card.
        const QStringList before = stored(QStringLiteral("C1"));
        QVERIFY(!model->setData(cell(QStringLiteral("C1"), "FIRMA_ADI"), QStringLiteral("Başka")));
        p.messages.shown.clear();
        // One character more than the district column holds. It is refused with a message and not
        // cut to length.
        QVERIFY(!model->setData(cell(QStringLiteral("C1"), "ILCE"), QString(21, QLatin1Char('A'))));
        QCOMPARE(p.messages.shown.size(), 1);
        QVERIFY(p.messages.last().contains(QStringLiteral("En Fazla 20 Karakter")));
        QCOMPARE(stored(QStringLiteral("C1")), before);
        // The user has no TAMYETKI, so the locked card refuses the value. That C1 can be locked
        // through the list further down is no contradiction: it was still open at that moment.
        QVERIFY(!model->setData(cell(QStringLiteral("K1"), "IL"), QStringLiteral("ANKARA")));
        QCOMPARE(p.messages.last(), accounts::cardtext::kRowLocked);
        QCOMPARE(stored(QStringLiteral("K1")), lockedBefore);
        // The lock itself is one of the columns.
        QVERIFY(model->setData(cell(QStringLiteral("C1"), "KILIT"), QStringLiteral("E")));
        QCOMPARE(stored(QStringLiteral("C1")).value(0).section(QLatin1Char('|'), 3, 3), QStringLiteral("E"));
        // Reached only if no check above has failed, as each of those would have left the lambda.
        walked = true;
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// "Tablo Ayarlarını Ac": the list holds its rows and a heading's click
// orders them by the Turkish alphabet, again the other way round; the
// current card stays the same record and the order holds when the quick
// search reads the list again. Before the command a click orders nothing.
void TestAccountCardRoads::cardListTableSettingsSortByTheClickedHeading()
{
    Program p;
    // Added in an order that is not alphabetical, with first letters that plain character codes
    // would sort wrongly: Ç and Ş would come after Z.
    for (const auto& [code, title] : {std::pair{"S1", "ŞEKER A.Ş."}, std::pair{"C2", "ÇINAR LTD."},
                                      std::pair{"D3", "DEMİR"}, std::pair{"A4", "ÇAM"}})
        test::addAccount(p.db, {QString::fromLatin1(code), QString::fromUtf8(title), kCompany, {}});
    QStringList before, ascending, descending, reread;
    QString current, currentShown;
    p.opener.setShower([&](QDialog& w) {
        auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w);
        if (!card) return;
        w.show();
        const CloseAtEnd close{card, {}};
        const Dataset& ds = card->dataset();
        const int column = ds.fieldIndex(QStringLiteral("FIRMA_ADI"));
        // The titles in the order the grid shows them.
        const auto titles = [&] {
            QStringList t;
            // The model is asked for at each call, because the command puts another one in front
            // of the dataset's. A pointer kept from before would go on showing the unsorted rows.
            const QAbstractItemModel* m = card->grid->model();
            for (int r = 0; r < m->rowCount(); ++r) t << m->index(r, column).data().toString();
            return t;
        };
        QHeaderView* header = card->grid->horizontalHeader();
        // Brings the title column into view; a click on a heading scrolled out of the viewport
        // would not reach it.
        card->grid->scrollTo(card->grid->model()->index(0, column));
        const auto clickHeading = [&] {
            // The position is worked out at each click, as the column may have moved since the
            // last one.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        };
        const QStringList listed = titles();
        clickHeading();
        before = titles();
        QCOMPARE(before, listed);
        QAction* open = commandOf(*card, QStringLiteral("Tablo Ayarlarını Ac"));
        QVERIFY(open);
        press(open);
        QVERIFY(!header->isSectionHidden(column));
        // A row from the middle of the alphabet is made current, so that sorting really moves the
        // rows around it.
        QVERIFY(card->dataset().locate(QStringLiteral("FIRMA_ADI"), QStringLiteral("DEMİR")));
        clickHeading();
        ascending = titles();
        // The current record is asked for in two ways, from the dataset and from the grid, because
        // after sorting their row numbers no longer agree. Both must still say DEMİR.
        current = ds.value(ds.currentRow(), column).toString();
        currentShown = card->grid->currentIndex().siblingAtColumn(column).data().toString();
        clickHeading();
        descending = titles();
        // A row picked in the grid is the current card.
        card->grid->setCurrentIndex(card->grid->model()->index(0, column));
        // The other direction: row 0 of the grid is now the last title of the alphabet, and
        // picking it must make that very record current, not row 0 of the dataset.
        QCOMPARE(ds.value(ds.currentRow(), column).toString(), descending.value(0));
        // Each change of the text reads the list again, so after the second one all cards are
        // back, in rows read anew.
        card->edt_ara->setText(QStringLiteral("x"));
        card->edt_ara->setText(QString());
        reread = titles();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    // Ç comes between C and D and Ş after S. ÇAM precedes ÇINAR, since A comes before I.
    const QStringList alphabet{"ÇAM", "ÇINAR LTD.", "DEMİR", "Müşteri A.Ş.", "ŞEKER A.Ş."};
    QCOMPARE(before.size(), alphabet.size());
    // Makes sure that the list was not in this order by chance, as the sort would then prove
    // nothing.
    QVERIFY(before != alphabet);
    QCOMPARE(ascending, alphabet);
    QCOMPARE(current, QStringLiteral("DEMİR"));
    QCOMPARE(currentShown, QStringLiteral("DEMİR"));
    QCOMPARE(descending, QStringList(alphabet.rbegin(), alphabet.rend()));
    QCOMPARE(reread, descending);
}

// "Tablo Ayarlarını Ac": the heading's menu filters the list by a value
// and groups it by a column, under one heading row per value; the current
// card follows the grid through the groups, the groups and the filter hold
// when the list is read again, and opening the list for entry ends them.
void TestAccountCardRoads::cardListTableSettingsFilterAndGroupTheRows()
{
    Program p;
    for (const auto& [code, title] : {std::pair{"A1", "ANKA LTD."}, std::pair{"A2", "BOZKIR"}, std::pair{"I1", "EGE"}})
        test::addAccount(p.db, {QString::fromLatin1(code), QString::fromUtf8(title), kCompany, {}});
    // Two cards share ANKARA, so one group has more than one card and the filter leaves more than
    // one row. İZMİR, with its capital İ, comes last.
    for (const auto& [code, province] :
         {std::pair{"C1", "BURSA"}, std::pair{"A1", "ANKARA"}, std::pair{"A2", "ANKARA"}, std::pair{"I1", "İZMİR"}})
        Query::exec(
            p.db, p.tr, QStringLiteral("update firmalar set il = :il where carikod = :c"),
            {{QStringLiteral("il"), QString::fromUtf8(province)}, {QStringLiteral("c"), QString::fromLatin1(code)}});
    p.tr.commitWrites();
    bool walked = false;
    p.opener.setShower([&](QDialog& w) {
        auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w);
        if (!card) return;
        w.show();
        const CloseAtEnd close{card, {}};
        Dataset& ds = card->dataset();
        const int il = ds.fieldIndex(QStringLiteral("IL"));
        const int code = ds.fieldIndex(QStringLiteral("CARIKOD"));
        // Shows the grid as the user sees it: a card by its code, a heading row by its text in
        // square brackets. A heading belongs to no dataset row, which datasetRowIn() tells by a
        // negative number.
        const auto shownCodes = [&] {
            QStringList t;
            const QAbstractItemModel* m = card->grid->model();
            for (int r = 0; r < m->rowCount(); ++r) {
                const int row = DataGridGroupModel::datasetRowIn(m, r);
                t << (row < 0 ? QStringLiteral("[") + m->index(r, 0).data().toString() + QStringLiteral("]")
                              : ds.value(row, code).toString());
            }
            return t;
        };
        // The menu is filled afresh for each question, since its items depend on the filter and
        // groups then in force. It belongs to the card, so the action returned stays valid after
        // the lambda has ended. Items of submenus are found too.
        const auto menuItem = [&](const QString& text) -> QAction* {
            auto* menu = new QMenu(card);
            shell::listToolsOf(card->grid)->fillHeaderMenu(*menu, il);
            for (QAction* a : menu->findChildren<QAction*>())
                if (a->text() == text) return a;
            return nullptr;
        };
        // The tools do not exist until the command has been given; a grid without them returns
        // null.
        QVERIFY(!shell::listToolsOf(card->grid));
        QAction* open = commandOf(*card, QStringLiteral("Tablo Ayarlarını Ac"));
        QVERIFY(open);
        press(open);
        DatasetTableTools* tools = shell::listToolsOf(card->grid);
        QVERIFY(tools);
        QVERIFY(tools->groupBand && tools->groupBand->isVisible());
        QCOMPARE(shownCodes().size(), 4);
        // The groups are ordered by province; this fixes the order of the cards inside each, so
        // that the lists below can be compared exactly.
        tools->sortBy(QStringLiteral("CARIKOD"));  // the cards by their codes, within their groups too

        // A value of the column's filter list: only its rows, the bar tells the condition.
        QAction* ankara = menuItem(QStringLiteral("ANKARA"));
        QVERIFY(ankara);
        // Two of the four cards are in ANKARA. The bar is to appear with the filter and go with
        // it, whichever way the filter is ended.
        ankara->trigger();
        QCOMPARE(shownCodes(), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
        QVERIFY(tools->filterBar->isVisible());
        QVERIFY(tools->filterBar->text().contains(QStringLiteral("ANKARA")));
        menuItem(QStringLiteral("Hepsi"))->trigger();
        QCOMPARE(shownCodes().size(), 4);
        QVERIFY(!tools->filterBar->isVisible());
        // The bar's own button ends the filter as the grid's does.
        menuItem(QStringLiteral("ANKARA"))->trigger();
        QCOMPARE(shownCodes().size(), 2);
        tools->filterBar->findChild<QToolButton*>(QStringLiteral("btn_filtretemizle"))->click();
        QCOMPARE(shownCodes().size(), 4);
        QVERIFY(!tools->filterBar->isVisible());

        // Grouped by the province: a heading row per value, the cards under it.
        const QString caption = shell::datasetModelOf(card->grid)->headerData(il, Qt::Horizontal).toString();
        menuItem(QStringLiteral("Bu Alana Göre Grupla"))->trigger();
        // The text of a heading row is the column's caption, " : " and the value, here in the
        // brackets that shownCodes() adds.
        const auto heading = [&caption](const QString& value) {
            return QStringLiteral("[") + caption + QStringLiteral(" : ") + value + QStringLiteral("]");
        };
        // Seven rows for four cards: the headings at 0, 3 and 5, the cards at 1, 2, 4 and 6. The
        // current-row checks below look their rows up in this list.
        const QStringList grouped{heading(QStringLiteral("ANKARA")),
                                  QStringLiteral("A1"),
                                  QStringLiteral("A2"),
                                  heading(QStringLiteral("BURSA")),
                                  QStringLiteral("C1"),
                                  heading(QStringLiteral("İZMİR")),
                                  QStringLiteral("I1")};
        QCOMPARE(shownCodes(), grouped);
        QCOMPARE(tools->groupFields(), QStringList{QStringLiteral("IL")});
        // A row picked in the grid is the current card, and the grid follows the card.
        card->grid->setCurrentIndex(card->grid->model()->index(grouped.indexOf(QStringLiteral("I1")), code));
        // Row 6 of the grid is I1, though the dataset has only four rows. The grid's row number
        // must be translated and not used as it is.
        QCOMPARE(ds.value(ds.currentRow(), code).toString(), QStringLiteral("I1"));
        // The other direction: the dataset moves to A2 and the grid has to follow to row 2, under
        // the ANKARA heading.
        QVERIFY(ds.locate(QStringLiteral("CARIKOD"), QStringLiteral("A2")));
        QCOMPARE(card->grid->currentIndex().row(), grouped.indexOf(QStringLiteral("A2")));
        // A heading row is no card: picking it leaves the current card as it was.
        card->grid->setCurrentIndex(card->grid->model()->index(0, code));
        QCOMPARE(ds.value(ds.currentRow(), code).toString(), QStringLiteral("A2"));

        // Read again by the quick search: the groups and the filter hold.
        ankara = menuItem(QStringLiteral("ANKARA"));
        ankara->trigger();
        // Two readings of the list with the filter and the groups both on. Afterwards only the
        // ANKARA heading and its two cards may be there.
        card->edt_ara->setText(QStringLiteral("x"));
        card->edt_ara->setText(QString());
        QCOMPARE(shownCodes(),
                 (QStringList{heading(QStringLiteral("ANKARA")), QStringLiteral("A1"), QStringLiteral("A2")}));

        // An entry grid groups and filters nothing.
        QAction* entry = commandOf(*card, QStringLiteral("Tabloyu Bilgi Girişine Aç"));
        QVERIFY(entry);
        press(entry);
        // Four cards and no headings: the filter has ended as well as the groups.
        QCOMPARE(shownCodes().size(), 4);
        QVERIFY(tools->groupFields().isEmpty());
        QVERIFY(!tools->groupBand->isVisible());
        // Its cells are typed into through the grid's tools.
        QVERIFY(card->grid->model()->flags(card->grid->model()->index(0, il)) & Qt::ItemIsEditable);
        walked = true;
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// F5 pressed in a box saves what the boxes show once that box is left: its
// exit (the province from the phone's area code, the title in capitals) runs
// before the card is read, not after it was saved.
void TestAccountCardRoads::saveKeyRunsTheExitOfTheBoxBeingTyped_data()
{
    // The box in which the user is still typing when F5 is pressed; the other boxes are filled
    // beforehand.
    QTest::addColumn<QString>("lastBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");  // FIRMA_ADI|IL|TEL_ALAN_KODU|TEL1
    // The area code 312 belongs to ANKARA. The card had BURSA until then, so the saved province
    // shows that the exit of the phone box ran before the save.
    QTest::newRow("Tel 1 fills the province") << "TEL1"
                                              << "03125551234"
                                              << "DENEME|ANKARA|312|03125551234";
    // In Turkish capitals i becomes İ, so "yeni iş" is saved as YENİ İŞ. No phone was typed, so
    // BURSA stays and both phone columns are null.
    QTest::newRow("the title in capitals") << "FIRMA_ADI"
                                           << "yeni iş"
                                           << "YENİ İŞ|BURSA|<null>|<null>";
}

void TestAccountCardRoads::saveKeyRunsTheExitOfTheBoxBeingTyped()
{
    QFETCH(QString, lastBox);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    Program p;
    QString shown;
    p.opener.setShower([&](QDialog& w) {
        auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w);
        if (!card) return;
        w.show();
        const CloseAtEnd close{card, {}};
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The key is sent to the window, as it starts a new card wherever the focus is.
        QTest::keyClick(&w, Qt::Key_F2);  // "Yeni"
        QVERIFY(card->isNewRecord());
        card->edt_carikod->setText(QStringLiteral("C9"));
        // The title is needed for the card to be saved. In the row where it is the box being typed
        // it is left empty here, so that the typed text stands alone.
        if (lastBox != QLatin1String("FIRMA_ADI")) card->edt_firma_adi->setPlainText(QStringLiteral("DENEME"));
        card->setFieldText(QStringLiteral("IL"), QStringLiteral("BURSA"));
        card->field(lastBox)->setFocus();
        typeText(typed);
        p.messages.answers = {true, true};
        // Sent to the box that has the focus, with nothing done to leave it first. Moving the
        // focus or sending editingFinished before the key would run the exit anyway and hide the
        // fault this test looks for.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        // After a successful save the card is locked again. If it is not, the messages shown tell
        // why.
        QVERIFY2(card->isRecordLocked(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        shown = QStringList{card->fieldText(QStringLiteral("FIRMA_ADI")), card->fieldText(QStringLiteral("IL"))}.join(
            QLatin1Char('|'));
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select firma_adi, il, tel_alan_kodu, tel1 from firmalar "
                                           "where carikod = 'C9'"),
                            {}),
             QStringList{saved});
    // The first two parts of the expected row, title and province: the boxes must show the same as
    // was saved.
    QCOMPARE(shown, saved.section(QLatin1Char('|'), 0, 1));
}

// The province box completes what a Turkish user types: I and ı, İ and i
// are pairs, and a plain I stands for İ on a keyboard without Turkish
// letters; the box then shows the province as the list spells it.
void TestAccountCardRoads::provinceCompletesAsTurkishLettersAreTyped_data()
{
    // What is typed has one character for each character it completes, which the check of the
    // selected rest relies on.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain I for İ") << "IST"
                                   << "İSTANBUL";
    QTest::newRow("small i") << "ist"
                             << "İSTANBUL";
    QTest::newRow("İ") << "İzm"
                       << "İZMİR";
    QTest::newRow("dotless ı") << "ısp"
                               << "ISPARTA";
    QTest::newRow("Ğ") << "ığd"
                       << "IĞDIR";
    QTest::newRow("no i") << "kahr"
                          << "KAHRAMANMARAŞ";
}

void TestAccountCardRoads::provinceCompletesAsTurkishLettersAreTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Program p;
    QString inBox, completed;
    p.opener.setShower([&](QDialog& w) {
        auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w);
        if (!card) return;
        w.show();
        const CloseAtEnd close{card, {}};
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(card->btn_yeniClick());
        auto* il = qobject_cast<QComboBox*>(card->field(QStringLiteral("IL")));
        QVERIFY(il);
        // The box gets the focus first, since typeText() types into whatever has it.
        il->setFocus();
        typeText(typed);
        inBox = il->lineEdit()->text();
        // Completion writes the whole province into the box and selects what was not typed, so the
        // next letter replaces it.
        completed = il->lineEdit()->selectedText();
        QVERIFY(card->btn_iptalClick());
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(inBox, shown);
    // For "IST" the box shows İSTANBUL with ANBUL selected.
    QCOMPARE(completed, shown.mid(typed.size()));  // the rest stays selected for typing on
}

void TestAccountCardRoads::windowsFitA1280PixelScreen_data()
{
    QTest::addColumn<bool>("ledger");
    QTest::newRow("account card") << false;
    QTest::newRow("ledger window") << true;
}

// Measures the real window after layout: its smallest width, the width it takes and the place of
// each visible widget. Problems are collected in outside by object name, so one run reports them
// all and not only the first.
void TestAccountCardRoads::windowsFitA1280PixelScreen()
{
    // Both windows needed more than 1280 pixels: on such a screen their
    // right edge (buttons, the third column of boxes) was off the screen.
    QFETCH(bool, ledger);
    Program p;
    test::grantRights(p.db, QStringLiteral("cari hareket"), shell::Rights::full());
    constexpr int kScreen = 1280;
    int minimum = 0;
    int width = 0;
    QStringList outside;
    p.opener.setShower([&](QDialog& w) {
        // Every tab built and shown once: a page is built when first shown.
        for (auto* tabs : w.findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i) tabs->setCurrentIndex(i);
        w.show();
        // As maximised on a 1280x900 screen under a title bar.
        w.setWindowState(Qt::WindowNoState);
        // A window cannot become smaller than its content allows, so the width read below stays
        // above 1280 if something in it is too wide.
        w.resize(kScreen, 870);
        QApplication::processEvents();
        minimum = w.minimumSizeHint().width();
        width = w.width();
        for (auto* tabs : w.findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                // The layout of a newly shown page is done through events; without this the
                // positions would be those from before.
                QApplication::processEvents();
                for (QWidget* c : tabs->widget(i)->findChildren<QWidget*>()) {
                    if (!c->isVisible()) continue;
                    const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
                    // QRect::right() is the last pixel inside, left + width - 1. On a screen 1280
                    // wide the last column is 1279, so 1280 is already off it.
                    if (r.right() >= kScreen) outside << c->objectName();
                }
            }
        }
        // A second walk over the whole window, which also takes in the menu, the bars and the
        // buttons outside the tabs. Each button is compared with those met before it, so a pair is
        // tested once.
        QList<std::pair<QAbstractButton*, QRect>> buttons;
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (!c->isVisible()) continue;
            const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
            if (r.right() >= kScreen) outside << c->objectName();
            auto* b = qobject_cast<QAbstractButton*>(c);
            if (!b) continue;
            // Narrower than its own text means that the caption is cut off.
            if (b->width() < b->fontMetrics().horizontalAdvance(b->text()))
                outside << QStringLiteral("cut: ") + b->objectName();
            // A bar going on in a second line must not lie over the row below it.
            for (const auto& [other, at] : std::as_const(buttons))
                if (at.intersects(r))
                    outside << QStringLiteral("over: %1 %2").arg(b->objectName(), other->objectName());
            buttons.append({b, r});
        }
        w.close();
    });
    const shell::WindowRequest request =
        ledger ? shell::WindowRequest(accounts::LedgerWindowRequest{
                     QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), QStringLiteral("TL")})
               : shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"));
    QCOMPARE(p.opener.open(request), shell::ModuleOpener::Outcome::Opened);
    // A widget inside a tab can be found by both walks and would be named twice.
    outside.removeDuplicates();
    QVERIFY2(minimum <= kScreen, qPrintable(QString::number(minimum)));
    // Exactly the width asked for: wider would mean that the content pushed the window out.
    QCOMPARE(width, kScreen);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char(' '))));
}

void TestAccountCardRoads::commandsCarryTheirKeys_data()
{
    // A menu item by its path ("Menu/Item"), or a button by its object name
    // ("#name"), with the key it answers to.
    QTest::addColumn<int>("window");  // 0 the account card, 1 the ledger, 2 the black list
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("key");
    // The item texts are compared exactly, so the spaces in "    Kapat   " and " Aramalar  /Firma
    // Ara" belong to them. The texts of the three windows differ in spelling too, as in "Değiştir"
    // and "Değistir".
    const QList<std::tuple<const char*, const char*, const char*>> card = {
        {"save", "Kaydet", "F5"},
        {"new", "Yeni", "F2"},
        {"delete", "Sil", "Ctrl+Del"},
        {"cancel", "İptal", "F3"},
        {"change", "Değiştir", "F4"},
        {"find", " Aramalar  /Firma Ara", "Ctrl+F"},
        {"calculator", "Diğer/Hesap Makinesi", "Ctrl+Alt+H"},
        {"ledger", "İşlemler/Cari Hareket", "Ctrl+H"},
        {"movement reports", "Raporlar/Carı Hareket Raporları", "Ctrl+R"},
        {"report chooser", "Raporlar/Raporlama", "Ctrl+Alt+W"},
        {"statement", "Raporlar/Cari Ekstre Yazdır", "Ctrl+P"},
        {"spreadsheet", "Raporlar/Excele Aktar", "Ctrl+E"},
        {"new invoice", "İşlemler/Yeni Fatura", "Shift+F"},
        {"contracts", "İşlemler/Sözleşmeler", "F12"},
        {"staff information", "İşlemler/Ek Bilgiler", "Ctrl+Alt+E"},
        {"notes", "İşlemler/Aciklama-Notlar", "Ctrl+N"},
        {"work programme", "İşlemler/İş Programı", "Ctrl+I"},
        {"close", "    Kapat   ", "Ctrl+K"},
    };
    for (const auto& [row, command, key] : card)
        QTest::newRow(qPrintable(QStringLiteral("card ") + QLatin1String(row)))
            << 0 << QString::fromUtf8(command) << QString::fromLatin1(key);
    // The same key can mean something else here: Ctrl+H is the calculator in this window and opens
    // the ledger from the card.
    const QList<std::tuple<const char*, const char*, const char*>> ledgerRows = {
        {"save", "Kaydet", "F5"},
        {"new", "Yeni", "F2"},
        {"delete", "Sil", "Ctrl+Del"},
        {"cancel", "İptal", "F3"},
        {"change", "Değistir", "F4"},
        {"find", "Cari Hareket Arama", "Ctrl+F"},
        {"cash", "#BitBtn5", "F7"},
        {"cheques", "#BitBtn6", "F8"},
        {"notes", "#BitBtn9", "F9"},
        {"bank", "#BitBtn10", "F10"},
        {"collect note", "İşlemler/Senet Tahsil Et", "Ctrl+T"},
        {"spreadsheet", "Diğer/Excele Aktar", "Ctrl+E"},
        {"calculator", "Diğer/Hesap Makinesi", "Ctrl+H"},
        {"row notes", "Diğer/Acıklama-Notlar", "Ctrl+N"},
        {"statement", "Ekstreler/Rapor (Ekstre)", "Ctrl+P"},
        {"close", "Kapat", "Ctrl+K"},
    };
    for (const auto& [row, command, key] : ledgerRows)
        QTest::newRow(qPrintable(QStringLiteral("ledger ") + QLatin1String(row)))
            << 1 << QString::fromUtf8(command) << QString::fromLatin1(key);
    // An empty key means that the item must have no shortcut, which is checked just like the
    // others.
    const QList<std::tuple<const char*, const char*, const char*>> blackList = {
        {"save", "Kaydet", "F5"},
        {"new", "Yeni", "F2"},
        {"delete", "Sil", "Ctrl+Del"},
        {"cancel", "İptal", "F3"},
        {"spreadsheet", "İşlemler/Excele Aktar", "Ctrl+E"},
        {"list all", "İşlemler/Tümünü Listele", ""},
        {"print", "İşlemler/Kara Liste Raporu", ""},
        {"rows of the account", "İşlemler/Bu Cari Karta Ait Tüm Kayıtları Getir", ""},
        {"close", "Kapat", "Ctrl+K"},
    };
    for (const auto& [row, command, key] : blackList)
        QTest::newRow(qPrintable(QStringLiteral("black list ") + QLatin1String(row)))
            << 2 << QString::fromUtf8(command) << QString::fromLatin1(key);
}

void TestAccountCardRoads::commandsCarryTheirKeys()
{
    // Each command of the card, the ledger and the black list is where users
    // look for it, enabled, under the key the menus and buttons name.
    QFETCH(int, window);
    QFETCH(QString, command);
    QFETCH(QString, key);
    Program p;
    test::grantRights(p.db, QStringLiteral("cari hareket"), shell::Rights::full());
    test::grantRights(p.db, QStringLiteral("karaliste"), shell::Rights::full());
    bool shown = false;
    p.opener.setShower([&](QDialog& w) {
        shown = true;
        w.show();
        QKeySequence found;
        bool enabled = false;
        bool present = false;
        // A button is found by its object name, as some have no text of their own to look for.
        // Both branches end with the same two facts, the key and whether it is enabled.
        if (command.startsWith(u'#')) {
            auto* b = w.findChild<QAbstractButton*>(command.mid(1));
            QVERIFY2(b, qPrintable(command));
            present = true;
            found = b->shortcut();
            enabled = b->isEnabled();
        } else {
            const QStringList path = command.split(u'/');
            // Walks down the path from the menu bar. "İşlemler/Yeni Fatura" is first looked for
            // among the bar's entries, then in the menu of the one found. An entry with no menu,
            // like "Kaydet", ends the path at once.
            QList<QAction*> level = w.findChild<QMenuBar*>()->actions();
            QAction* at = nullptr;
            for (const QString& step : path) {
                // Cleared at each step, so that a missing item fails under its own name and the
                // parent is not taken for it.
                at = nullptr;
                for (QAction* a : level)
                    if (a->text() == step) at = a;
                QVERIFY2(at, qPrintable(step));
                if (at->menu()) level = at->menu()->actions();
            }
            present = true;
            found = at->shortcut();
            enabled = at->isEnabled();
        }
        QVERIFY(present);
        // toString() gives the key in its portable form, such as "Ctrl+Del", whatever the language
        // of the system.
        QCOMPARE(found.toString(), key);
        QVERIFY2(enabled, qPrintable(command));
        w.close();
    });
    const shell::WindowRequest request =
        window == 1 ? shell::WindowRequest(accounts::LedgerWindowRequest{
                          QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), QStringLiteral("TL")})
                    : shell::WindowRequest::to(window == 0 ? QStringLiteral("Tfrm_firma_girisi")
                                                           : QStringLiteral("Tfrm_karaliste"));
    QCOMPARE(p.opener.open(request), shell::ModuleOpener::Outcome::Opened);
    // A window that never came up would leave all the checks inside the lambda undone.
    QVERIFY(shown);
}

void TestAccountCardRoads::cardListShowedOneAndAHalfRowsOnA1280By900Screen()
{
    // Opened from the main menu, the entry tabs took the window and the card
    // list under them showed one row and a half.
    Program p;
    // Eleven cards and C1 make twelve, more than the list has to show, so its height and not the
    // number of cards is what is measured.
    for (int n = 2; n <= 12; ++n)
        test::addAccount(p.db, {QStringLiteral("C%1").arg(n), QStringLiteral("Müşteri %1").arg(n), kCompany, {}});
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<accounts::Tfrm_firma_girisi*>(&dialog);
        QVERIFY(w);
        w->show();
        // As maximised on a 1280x900 screen under a title bar.
        w->setWindowState(Qt::WindowNoState);
        w->resize(1280, 870);
        QApplication::processEvents();
        // The window must really have this size, or the row counts below would be for another
        // screen.
        QCOMPARE(w->size(), QSize(1280, 870));
        QCOMPARE(w->dataset().rowCount(), 12);
        QVERIFY(w->grid->isVisible());
        const int rowHeight = w->grid->rowHeight(0);
        QVERIFY(rowHeight > 0);
        // Whole rows only, as the division drops the rest: a view one and a half rows high counts
        // as 1.
        const int rows = w->grid->viewport()->height() / rowHeight;
        QVERIFY2(rows >= 5, qPrintable(QString::number(rows)));
        // Every entry tab still shows each of its boxes whole.
        for (int i = 0; i < w->PageControl2->count(); ++i) {
            w->PageControl2->setCurrentIndex(i);
            QApplication::processEvents();
            QWidget* page = w->PageControl2->currentWidget();
            const QRect seen = page->rect();
            for (QWidget* box : page->findChildren<QWidget*>()) {
                // Only the direct children of the page are compared; the inner parts of a box,
                // such as a combo's line edit, move with it.
                if (!box->isVisible() || box->parentWidget() != page) continue;
                const QRect at(box->mapTo(page, QPoint(0, 0)), box->size());
                QVERIFY2(seen.contains(at),
                         qPrintable(w->PageControl2->tabText(i) + QLatin1Char(' ') + box->objectName()));
            }
            // Checked again on each tab, since a taller page could take its height from the list.
            QVERIFY(w->grid->viewport()->height() / rowHeight >= 5);
        }
        // A window left at its smallest still shows the rows.
        w->resize(w->minimumSizeHint());
        QApplication::processEvents();
        // The smallest size may not need more height than the screen leaves, and the list must
        // keep its five rows even then.
        QVERIFY2(w->height() <= 870, qPrintable(QString::number(w->height())));
        QVERIFY2(w->grid->viewport()->height() / rowHeight >= 5,
                 qPrintable(QString::number(w->grid->viewport()->height())));
        // The movements under the list leave the window inside the screen.
        w->BitBtn14Click();
        QApplication::processEvents();
        // The movements need room of their own, and the smallest height grows with them; beyond
        // 870 the lower edge could not be brought onto the screen.
        QVERIFY2(w->minimumSizeHint().height() <= 870, qPrintable(QString::number(w->minimumSizeHint().height())));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Cari")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// "Ödeme Bilgileri" put its two lists one under the other in the page under
// the card, each a row and a half high.
void TestAccountCardRoads::paymentInfoListsShowedOneAndAHalfRowsEach()
{
    Program p;
    test::addAccount(p.db, {QStringLiteral("C2"), QStringLiteral("Müşteri 2"), kCompany, {}});
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<accounts::Tfrm_firma_girisi*>(&dialog);
        QVERIFY(w);
        w->show();
        w->setWindowState(Qt::WindowNoState);
        w->resize(1280, 870);
        QApplication::processEvents();
        const QSize opened = w->size();
        // The third page of the tabs, chosen by its position.
        w->PageControl1->setCurrentIndex(2);
        QApplication::processEvents();
        // The page has to fit into the window as it is. Had the window grown to make room, the row
        // counts would look good for the wrong reason.
        QCOMPARE(w->size(), opened);
        for (QTableWidget* list : {w->grid_dovizler, w->grid_islemturleri}) {
            QVERIFY(list && list->isVisible());
            // The lists may have no rows here, so the height of a row is taken from the header's
            // default and not from a first row.
            const int rows = list->viewport()->height() / list->verticalHeader()->defaultSectionSize();
            QVERIFY2(rows >= 5, qPrintable(list->objectName() + QLatin1Char(' ') + QString::number(rows)));
        }
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Cari")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

}  // namespace tst_accountcardroads

NORELSA_TEST_MAIN(tst_accountcardroads, TestAccountCardRoads)

#include "tst_accountcardroads.moc"
