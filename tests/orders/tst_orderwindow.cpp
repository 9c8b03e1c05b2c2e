// The order window as the program opens it: through the real opener from
// the main menu and the quick menu, with its real pickers; its conversion
// opening the invoice window; partial deliveries through "Siparişler"
// into the invoice and the delivery note open for entry; and the order
// picker the invoice window takes its order numbers from.

#include "accountwindows.h"
#include "currencytotals.h"
#include "database.h"
#include "dayrate.h"
#include "deliverynoterepository.h"
#include "documentlinegrid.h"
#include "documentwindow.h"
#include "invoicerepository.h"
#include "invoicewindows.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "orderrepository.h"
#include "ordersettings.h"
#include "ordersvocabulary.h"
#include "orderwindows.h"
#include "pickerwindow.h"
#include "query.h"
#include "requests/invoicerequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_fatura.h"
#include "tfrm_firmaadi_ara.h"
#include "tfrm_irsaliye.h"
#include "tfrm_siparis.h"
#include "tfrm_siparisler.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <functional>

namespace tst_orderwindow {

using namespace nor;
using namespace nor::orders;
using nor::shell::Rights;
using nor::test::TestDatabase;

namespace {

// The fixture's account and stock cards are created under this company and the repositories are
// queried with it. The window titles expected below end in the same code, so changing it here
// means changing those literals too.
const QString kCompany = QStringLiteral("01");

// Arms a step for a modal window that is not open yet. Opening a window here blocks until it is
// closed, so the step has to be queued before the call that opens it. It then runs inside that
// window's own event loop. Calls nest: a step may arm another one for the picker its next click
// opens. The step has to see to it that its window closes, or the opening call does not return.
template <typename W>
void whenShown(std::function<void(W&)> step)
{
    // With a delay of zero the timer fires as soon as an event loop runs, which is normally the
    // loop of the modal window about to open. The step is copied into the lambda, but what the
    // step itself captured by reference must still be alive then. It is, because the caller is
    // still waiting in the opening call.
    QTimer::singleShot(0, qApp, [step] {
        // The timer may fire before the wanted window is the active modal one, so this polls while
        // processing events, for five seconds by default. When it gives up it returns from this
        // lambda alone and the step does not run. That is why tests keep a flag or a recorded
        // value and check it after the opening call.
        QTRY_VERIFY(qobject_cast<W*>(QApplication::activeModalWidget()));
        step(*qobject_cast<W*>(QApplication::activeModalWidget()));
    });
}

// One running program for one test: database, login, recorded messages, opener and registered
// windows. The members are built in the order they are declared, and several take an earlier one
// as argument (the session takes the database, the opener the session and the messages), so
// reordering them breaks the construction.
struct Program {
    TestDatabase t;
    Database& db = t.db();
    shell::Session session{db, test::login(QStringLiteral("mehmet"))};
    // Collects what the program tells the user, so nothing waits for a click. Tests read the texts
    // from shown, clear it before the action they are interested in, and put replies to questions
    // into answers.
    RecordedMessages messages;
    shell::ModuleOpener opener{session, messages};
    // The same object goes to the invoice and to the order registration below. Two separate ones
    // would leave the two sets of windows without this common ground.
    stock::OpenDocuments documents;

    Program()
    {
        accounts::registerAccountWindows(opener);
        invoicing::registerInvoiceWindows(opener, documents);
        registerOrderWindows(opener, documents);
        // The tests open all three of these modules, so each gets full rights. A test that goes
        // further adds its own: the one opening the account cards also grants "cari".
        for (const char* module : {"siparis", "irsaliye", "fatura"})
            test::grantRights(db, QString::fromLatin1(module), Rights::full());
        // The single account is a buyer kept in TL. Tests about foreign currency change
        // hesapparabirimi to USD with an update before they open a window. Since there is no
        // second account, accepting the account picker without choosing anything ends with C1.
        QVariantHash account{{QStringLiteral("musteritipi"), QStringLiteral("ALICI")},
                             {QStringLiteral("hesapparabirimi"), QStringLiteral("TL")}};
        account.insert(test::noBalance());
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, account});
        // The expected amounts in this file rest on these two cards: S1 at 2.50 and S2 at 4.00,
        // both with 20 % VAT and an opening stock of 100. Four pieces of S1 therefore come to 4 ×
        // 2.5 × 1.20 = 12.00.
        for (const auto& [code, name, price] : {std::tuple{"S1", "Vida", 2.5}, std::tuple{"S2", "Somun", 4.0}}) {
            QVariantHash card = test::openingStock(100);
            card.insert(QStringLiteral("satisfiyati1"), price);
            card.insert(QStringLiteral("kdv"), 20);
            card.insert(QStringLiteral("birim"), QStringLiteral("Adet"));
            test::addStock(db, {QString::fromLatin1(code), QString::fromLatin1(name), kCompany, card});
        }
    }

    // Runs outside the windows on the default transaction, so it shows what was written and not
    // what a window holds. A null result converts to 0, so an expected 0 does not tell an empty
    // sum from a zero one.
    qint64 count(const QString& sql) { return Query::scalar(db, db.defaultTransaction(), sql).toLongLong(); }

    // One text per stored line, in the form code:remaining/delivered/result. An order line of 10
    // pieces with 4 delivered reads "S1:6/4/Beklemede". The lines come from the repository and not
    // from an open window, so two calls can be compared to prove that a step left the order alone.
    QStringList lineStates(qint64 key)
    {
        QStringList out;
        for (const OrderLine& l : OrderRepository(db, db.defaultTransaction()).lines(kCompany, key))
            out << QStringLiteral("%1:%2/%3/%4").arg(l.STOKKODU).arg(l.KALANMIKTAR).arg(l.TESLIMMIKTARI).arg(l.SONUC);
        return out;
    }
};

/// The item a menu path names ("İşlemler/Kopyalama/Aktarma"); null when there is none.
QAction* menuItem(QWidget& window, QString path)
{
    // "grid:" names an item of the line grid's pop-up.
    auto* bar = window.findChild<QMenuBar*>();
    // The line grid carries its pop-up's items as its own widget actions, which is why they are
    // read from grid->actions() below and not from a menu object.
    auto* grid = window.findChild<QWidget*>(QStringLiteral("cxGrid1"));
    // A window without a menu bar or without the grid gives null, even for a path that needs just
    // one of the two.
    if (!bar || !grid) return nullptr;
    QList<QAction*> level = bar->actions();
    // The prefix replaces the starting level only; the walk afterwards is the same for the bar and
    // the pop-up. The 5 cut off is the length of "grid:".
    if (path.startsWith(QStringLiteral("grid:"))) {
        level = grid->actions();
        path = path.mid(5);
    }
    // A caption may hold a slash itself ("Barkod Sistemi Ac / Kapa"): each step takes the longest caption that fits.
    QAction* found = nullptr;
    // Takes one caption off the front of the path per round. For "Detaylar/Rapor" the first round
    // finds the menu "Detaylar" and leaves "Rapor", the second finds that item and leaves nothing.
    // A path that is empty from the start ends with null.
    while (!path.isEmpty()) {
        found = nullptr;
        for (QAction* a : level) {
            // A caption matches when it is the whole rest of the path or is followed by a slash.
            // Without the slash "Rapor" would also match the start of "Raporlama". Blanks count,
            // so " Sipariş Bas " has to be written with both of its own.
            const QString text = a->text();
            if (!text.isEmpty() && (path == text || path.startsWith(text + QLatin1Char('/'))) &&
                (!found || text.size() > found->text().size()))
                found = a;
        }
        if (!found) return nullptr;
        // The extra 1 skips the slash. After the last step there is none, and mid() past the end
        // gives an empty text, which ends the loop.
        path = path.mid(found->text().size() + 1);
        // An item without a submenu leaves an empty level. If some path remains, the next round
        // finds nothing and returns null instead of stopping at the parent.
        level = found->menu() ? found->menu()->actions() : QList<QAction*>{};
    }
    return found;
}

/// Types a line into the order window's empty last row.
void typeLine(Tfrm_siparis& w, const QString& code, const QString& quantity)
{
    // The grid keeps one empty row at its end, and that row becomes the new line. Its number is
    // taken once, before the code is written, because the grid may add the next empty row as soon
    // as this one is filled; the quantity must still land beside its code.
    const int row = w.cxGrid1->rowCount() - 1;
    // Setting an item's text emits the table's change signals, so the window reacts as it does to
    // typing. The code goes first because it makes the row a line, with the card's price, for the
    // quantity to multiply.
    w.cxGrid1->item(row, Tfrm_siparis::ColStokKodu)->setText(code);
    w.cxGrid1->item(row, Tfrm_siparis::ColMiktar)->setText(quantity);
}

/// In "Siparişler": types the quantities delivered now, by line, and runs the transfer.
void deliver(Tfrm_siparisler& list, const QStringList& quantities, bool intoInvoice)
{
    // Quantities go to the rows by position, so the caller lists them in the order of the order's
    // lines. Fewer quantities than rows are allowed, and the remaining rows stay blank. A failure
    // here leaves deliver() alone, not the test that called it.
    QVERIFY(list.grd_detay->rowCount() >= quantities.size());
    for (int r = 0; r < quantities.size(); ++r)
        list.grd_detay->item(r, Tfrm_siparisler::ColTeslim)->setText(quantities[r]);
    // Both commands return true when the lines were transferred. The callers do not close the list
    // after a successful transfer, whereas the test that expects a refusal closes the list itself.
    QVERIFY(intoInvoice ? list.Faturalastir1Click() : list.Irsaliyelestir1Click());
}

}  // namespace

// Qt Test runs the private slots in this order and calls a slot once per row of the slot with the
// same name and "_data". Each test builds its own Program, so accounts, rates and orders made in
// one are not there in the next. Most of them arm their steps with whenShown(), make one opening
// call that runs them, and then check the database or the recorded values.
class TestOrderWindow : public QObject {
    Q_OBJECT
private slots:
    void menuAndQuickMenuOpenTheWindow();
    void documentWindows_titleButtonsAndEmptyLines_data();
    void documentWindows_titleButtonsAndEmptyLines();
    void lineColumns_parameterRowsHideAndName_data();
    void lineColumns_parameterRowsHideAndName();
    void headerBoxes_row26HidesThePurchaseAndProfitTotals_data();
    void headerBoxes_row26HidesThePurchaseAndProfitTotals();
    void road_orderOnAccountDeliveredInPartsIntoInvoiceThenNote();
    void usdAccount_orderTotalBookedOnceInTheAccountsCurrency();
    void fractionalLines_storedToTheKurusAndTotalledAsStored_data();
    void fractionalLines_storedToTheKurusAndTotalledAsStored();
    void usdLine_orderHeaderTakesTheSellingRateItsLinesTake();
    void usdLinePricedWithoutTheDaysRate_isRefusedNotStoredAtOne();
    void siparisler_usdLineRate_data();
    void siparisler_usdLineRate();
    void faturalastir_opensTheNewInvoiceInItsWindow();
    void usdAccountsOrder_convertedIntoAUsdInvoiceAtItsRateOrANoteInTl_data();
    void usdAccountsOrder_convertedIntoAUsdInvoiceAtItsRateOrANoteInTl();
    void siparisler_todaysRateBoxWithoutARate_refusesTheUsdLine();
    void faturalastir_lineWithoutAPurchaseRate_isNotGivenOne_data();
    void faturalastir_lineWithoutAPurchaseRate_isNotGivenOne();
    void headerTabsPriceToolsAndCardButtons();
    void commands_standInTheirMenusWithTheirKeysAndCtrlEWasHeldTwice_data();
    void commands_standInTheirMenusWithTheirKeysAndCtrlEWasHeldTwice();
    void invoiceTakesOrderNumbersFromTheOrderPicker();
};

// Opens the window by two roads: the main menu's caption "Sipariş" and the quick menu's key
// "siparis". The values are recorded inside the step and compared after the window has closed,
// because a failed check inside the step would skip the close().
void TestOrderWindow::menuAndQuickMenuOpenTheWindow()
{
    Program p;
    // Two different questions: whether the menu entry can be opened with the rights granted, and
    // whether a window is registered under the class name that order list requests use.
    QVERIFY(p.opener.isAvailable(QStringLiteral("Sipariş")));
    QVERIFY(p.opener.isRegistered(OrderListRequest::kWindowClass));
    QString caption;
    QSize opened;
    int lineRows = 0;
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        caption = w.lbl_kilit->text();
        // Opened unmaximised, it fits the screen and shows its lines.
        QApplication::processEvents();
        opened = w.size();
        // Whole rows that fit into the visible part of the grid. The division drops a partly
        // visible row: a viewport of 190 pixels with rows of 30 counts as 6, which is the least
        // accepted below.
        lineRows = w.cxGrid1->viewport()->height() / w.cxGrid1->verticalHeader()->defaultSectionSize();
        w.close();
    });
    // Returns after the window has been closed, so caption, opened and lineRows are filled by the
    // time they are compared.
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(caption, ordertext::kLockedCaption);
    // An upper limit for the unmaximised window. The message prints the real size, since the
    // condition alone would not show which side is too large.
    QVERIFY2(opened.width() <= 1280 && opened.height() <= 870,
             qPrintable(QStringLiteral("%1×%2").arg(opened.width()).arg(opened.height())));
    QVERIFY2(lineRows >= 6, qPrintable(QString::number(lineRows)));
    whenShown<Tfrm_siparis>([](Tfrm_siparis& w) { w.close(); });
    QCOMPARE(p.opener.OpenQuickMenuModule(QStringLiteral("siparis")), shell::ModuleOpener::Outcome::Opened);
}

// One row per document window, since the three share a base window. A hint is the exact tooltip,
// blanks included. "btn_yazdir=" with nothing after the sign demands a button that exists and has
// no tooltip.
void TestOrderWindow::documentWindows_titleButtonsAndEmptyLines_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("emptyText");    ///< empty: the window declares none
    QTest::addColumn<QStringList>("buttons");  ///< "name=hint"
    QTest::addColumn<QStringList>("pickers");  ///< buttons whose command opens a picker
    QTest::addColumn<QStringList>("greyed");   ///< menu items shown without a command
    QTest::newRow("invoice") << QStringLiteral("Fatura")
                             << QStringLiteral("Fatura              N O R E L S A            ŞİRKET : 01")
                             << QStringLiteral(
                                    "<Faturada Ürün Yok. Yeni Faturada Tabloda Entera Basarak İlk Ürünü "
                                    "Girebilirsiniz .>")
                             << QStringList{QStringLiteral("btn_yeni=   Yeni Fatura [F2]   "),
                                            QStringLiteral("btn_degistir=Faturayı Değiştir / Yeniden Düzenle [F4]"),
                                            QStringLiteral("btn_iptal=İşlemi İptal [F3] "),
                                            QStringLiteral("btn_ara=Fatura Ara  Ctrl+F")}
                             << QStringList{QStringLiteral("btn_ara")} << QStringList{};
    // This window declares no text for an empty grid, so the column stays empty and the test skips
    // that comparison. It is also the one row with an item that must be shown greyed.
    QTest::newRow("order") << QStringLiteral("Sipariş")
                           << QStringLiteral("Sipariş              N O R E L S A            ŞİRKET : 01") << QString()
                           << QStringList{QStringLiteral("btn_siparisara=Sipariş Ara  Ctrl+F"),
                                          QStringLiteral("btn_yazdir=")}
                           << QStringList{QStringLiteral("btn_siparisara")}
                           << QStringList{QStringLiteral("El Terminalı")};
    QTest::newRow("delivery note")
        << QStringLiteral("İrsaliye") << QStringLiteral("İrsaliye              N O R E L S A            ŞİRKET : 01")
        << QStringLiteral("<İrsaliyede Ürün Yok. Yeni İrsaliyede Tabloda Entera Basarak İlk Ürünü Girebilirsiniz .>")
        << QStringList{QStringLiteral("btn_irsaliyeara=İrsaliye Ara    Ctrl+F")}
        << QStringList{QStringLiteral("btn_irsaliyeara")} << QStringList{};
}

// The same walk serves all three windows because it works on their common base and finds buttons
// and grid by object name. What differs on the way is that an account picker may appear before the
// window, which nextModal below deals with.
void TestOrderWindow::documentWindows_titleButtonsAndEmptyLines()
{
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QString, emptyText);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, pickers);
    QFETCH(QStringList, greyed);
    Program p;
    bool walked = false;
    // Runs inside the document window's event loop. A failed check returns from this lambda before
    // walked is set, so the last line of the test also tells whether the walk came to its end.
    const auto walk = [&](shell::DocumentWindow& w) {
        // A company without invoices starts one at once: it is left, so the window is locked with none.
        if (w.ptal1->isEnabled() && w.lbl_kilit->text() != w.definition().texts.locked) w.ptal1->trigger();
        QCOMPARE(w.windowTitle(), title);
        // Searched by type as well as by name: emptyText() belongs to the line grid class, and a
        // plain table named cxGrid1 would not do.
        const auto* lines = w.findChild<shell::DocumentLineGrid*>(QStringLiteral("cxGrid1"));
        QVERIFY(lines);
        if (!emptyText.isEmpty()) QCOMPARE(lines->emptyText(), emptyText);
        for (const QString& b : buttons) {
            auto* button = w.findChild<QPushButton*>(b.section(QLatin1Char('='), 0, 0));
            QVERIFY2(button, qPrintable(b));
            // Takes everything behind the first equals sign, so a hint may contain that sign
            // itself. The name in the search above is the part before it.
            QCOMPARE(button->toolTip(), b.section(QLatin1Char('='), 1));
        }
        for (const QString& name : pickers) {
            // The search button opens its picker; the picker is closed unchosen.
            QWidget* opened = nullptr;
            // A timer object is used instead of whenShown() because it can be stopped. When the
            // button opens nothing, click() returns at once and the timer must not fire later,
            // when the variable opened that it writes to is gone.
            QTimer closer;
            closer.setSingleShot(true);
            connect(&closer, &QTimer::timeout, &w, [&opened, &w] {
                // The document window is itself the active modal window, so the wait is for that
                // to change. On a timeout opened stays null and the check after the click names
                // the button. Five seconds is the longest it waits.
                if (QTest::qWaitFor([&w] { return QApplication::activeModalWidget() != &w; }, 5000))
                    opened = QApplication::activeModalWidget();
                if (auto* picker = qobject_cast<QDialog*>(opened)) picker->reject();
            });
            closer.start(0);
            // Does not return while the picker is open; the timer armed above closes it from
            // inside the picker's loop.
            w.findChild<QPushButton*>(name)->click();
            closer.stop();
            QVERIFY2(opened, qPrintable(name));
        }
        for (const QString& caption : greyed) {
            QAction* item = nullptr;
            // These items are found by caption among the window's actions, at whatever depth of
            // the menus they stand. A caption that is not found fails the same check as an item
            // that is enabled.
            for (QAction* a : w.findChildren<QAction*>())
                if (a->text() == caption) item = a;
            QVERIFY2(item && !item->isEnabled(), qPrintable(caption));
        }
        walked = true;
        w.close();
    };
    // The account picker a new invoice opens at once is closed unchosen.
    std::function<void()> nextModal;
    // Handles the next modal window and arms itself again while account pickers come up. It is a
    // std::function held in a variable because the lambda has to name itself. It is captured by
    // reference, which holds because opener.open() below does not return before the windows are
    // closed.
    nextModal = [&] {
        QTimer::singleShot(0, qApp, [&] {
            QWidget* shown = nullptr;
            // Waits for whichever of the two windows comes first and keeps it in shown, so the
            // branch below looks at the same widget the condition accepted.
            QTRY_VERIFY(
                (shown = QApplication::activeModalWidget()) &&
                (qobject_cast<accounts::Tfrm_firmaadi_ara*>(shown) || qobject_cast<shell::DocumentWindow*>(shown)));
            if (auto* picker = qobject_cast<accounts::Tfrm_firmaadi_ara*>(shown)) {
                picker->reject();
                nextModal();
                return;
            }
            walk(*qobject_cast<shell::DocumentWindow*>(shown));
        });
    };
    // Armed before the window is opened. After open() has started, this function gets no turn
    // until the window is gone.
    nextModal();
    QCOMPARE(p.opener.open(menu), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// Each row changes some of the window's numbered parameters and lists the columns that must be
// hidden, shown or renamed as a result. Columns not named in a row are not checked by it.
void TestOrderWindow::lineColumns_parameterRowsHideAndName_data()
{
    using W = Tfrm_siparis;
    QTest::addColumn<QStringList>("changes");  ///< "position=value"
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QStringList>("captions");  ///< "column=caption"
    // With no change, the columns hidden by default are the special field, the purchase price, the
    // profit, the multipliers, the ledger code and the warehouse. The later rows switch these on,
    // so this one proves that they start out hidden.
    QTest::newRow("defaults") << QStringList{} << QList<int>{W::ColOzelAlan,    W::ColAlisBirimFiyati, W::ColKarTutari,
                                                             W::ColOzelCarpan1, W::ColMuhasebeKodu,    W::ColDepoKodu}
                              << QList<int>{W::ColIskonto2, W::ColBirimFiyati, W::ColToplam,     W::ColNet,
                                            W::ColMiktar2,  W::ColMarka,       W::ColVadeTarihi, W::ColGrupKodu}
                              << QStringList{};
    // These parameters are switched with "0", while the ones from 22 on are switched with "E" and
    // "H". The first discount and the VAT column stand on the shown side to prove that the switch
    // does not take their neighbours along.
    QTest::newRow("5 to 13 hide on 0") << QStringList{"5=0", "8=0", "11=0", "12=0", "13=0"}
                                       << QList<int>{W::ColIskonto2, W::ColBirimFiyati,  W::ColToplam,      W::ColBurut,
                                                     W::ColDovizli,  W::ColBirimCarpani, W::ColIkinciBirim, W::ColMarka}
                                       << QList<int>{W::ColIskonto1, W::ColKdv} << QStringList{};
    // The caption is expected as "number of the column=text". The number comes from the
    // enumeration, so the row follows if the columns are reordered.
    QTest::newRow("22 shows the special field under the name of 21")
        << QStringList{"22=E", "21=Ebat"} << QList<int>{} << QList<int>{W::ColOzelAlan}
        << QStringList{QStringLiteral("%1=Ebat").arg(W::ColOzelAlan)};
    QTest::newRow("23 and 24 show the purchase and the profit")
        << QStringList{"23=E", "24=E"} << QList<int>{}
        << QList<int>{W::ColAlisIskonto, W::ColAlisBirimFiyati, W::ColVadeliTutar,
                      W::ColKarTutari,   W::ColKarOrani,        W::ColAlisToplam}
        << QStringList{};
    QTest::newRow("25 and 29 hide the due date, group and maker")
        << QStringList{"25=H", "29=H"} << QList<int>{W::ColVadeTarihi, W::ColGrupKodu, W::ColUretici} << QList<int>{}
        << QStringList{};
    // All three multiplier columns must appear, but only the first and the third are given a name
    // here. The second is therefore checked for being visible and not for its caption.
    QTest::newRow("31 shows the multipliers under the names of 19, 20 and 32")
        << QStringList{"31=E", "19=En", "32=Boy"} << QList<int>{}
        << QList<int>{W::ColOzelCarpan1, W::ColOzelCarpan2, W::ColOzelCarpan3}
        << QStringList{QStringLiteral("%1=En").arg(W::ColOzelCarpan1), QStringLiteral("%1=Boy").arg(W::ColOzelCarpan3)};
    QTest::newRow("33 and 41 show the ledger code and the warehouse")
        << QStringList{"33=E", "41=E"} << QList<int>{} << QList<int>{W::ColMuhasebeKodu, W::ColDepoKodu}
        << QStringList{};
}

// The parameters are written as rows for the module and the user group "SISTEM" before the window
// is opened, and the grid is then inspected. Values start from the defaults so that a row has to
// state just its own changes.
void TestOrderWindow::lineColumns_parameterRowsHideAndName()
{
    QFETCH(QStringList, changes);
    QFETCH(QList<int>, hidden);
    QFETCH(QList<int>, shown);
    QFETCH(QStringList, captions);
    Program p;
    // Positions count from 1 and the list from 0, hence the minus one below: "5=0" writes "0" into
    // values[4].
    QStringList values = OrderSettings::defaults().values;
    for (const QString& c : changes)
        values[c.section(QLatin1Char('='), 0, 0).toInt() - 1] = c.section(QLatin1Char('='), 1);
    test::addWindowParameterRows(p.db, kOrderModule, QStringLiteral("SISTEM"), values);
    bool walked = false;
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        for (int c : hidden) QVERIFY2(w.cxGrid1->isColumnHidden(c), qPrintable(QString::number(c)));
        for (int c : shown) QVERIFY2(!w.cxGrid1->isColumnHidden(c), qPrintable(QString::number(c)));
        // The caption entries go through the same "left=right" split, with the left side turned
        // back into a column number.
        for (const QString& caption : captions)
            QCOMPARE(w.cxGrid1->horizontalHeaderItem(caption.section(QLatin1Char('='), 0, 0).toInt())->text(),
                     caption.section(QLatin1Char('='), 1));
        walked = true;
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// The empty row matters as much as the two letters: a parameter stored without a value must count
// as "show" and not as "hide".
void TestOrderWindow::headerBoxes_row26HidesThePurchaseAndProfitTotals_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("H hides") << QStringLiteral("H") << false;
    QTest::newRow("E shows") << QStringLiteral("E") << true;
    QTest::newRow("empty shows") << QString() << true;
}

void TestOrderWindow::headerBoxes_row26HidesThePurchaseAndProfitTotals()
{
    QFETCH(QString, value);
    QFETCH(bool, shown);
    Program p;
    QStringList values = OrderSettings::defaults().values;
    // Parameter 26 in a list that starts at 0, so the value goes into index 25.
    values[26 - 1] = value;
    test::addWindowParameterRows(p.db, kOrderModule, QStringLiteral("SISTEM"), values);
    bool walked = false;
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        QStringList seen;
        // A label is tied to its input box as the box's buddy. Going through that link checks the
        // pair: a box hidden while its label stays, or the other way round, fails.
        for (QLabel* l : w.findChildren<QLabel*>()) {
            if (!l->buddy()) continue;
            if (l->buddy() != w.edt_alistoplamtutari && l->buddy() != w.edt_kartutari && l->buddy() != w.edt_karorani)
                continue;
            seen << l->text();
            // isHidden() tells whether the widget itself was hidden. isVisible() would also be
            // false for a box on a tab that is not in front, and would say nothing about the
            // parameter.
            QCOMPARE(!l->isHidden(), shown);
            QCOMPARE(!l->buddy()->isHidden(), shown);
        }
        // The order in which the labels are found is of no interest, so the captions are sorted.
        // Comparing them proves that three labels were found; a loop that met none would have
        // passed without checking anything.
        seen.sort();
        QCOMPARE(seen, (QStringList{QStringLiteral("Alış Toplam Tutar"), QStringLiteral("Kar Orani"),
                                    QStringLiteral("Kar Tutarı")}));
        walked = true;
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// Follows one order through the program: saved on the account, delivered in part into an invoice,
// the rest into a delivery note. After each stage the stored order lines are read again, so a
// stage that moves them too early, too late or twice is seen.
void TestOrderWindow::road_orderOnAccountDeliveredInPartsIntoInvoiceThenNote()
{
    Program p;
    qint64 orderKey = 0;
    // The order: three lines, saved on the account.
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        // The account picker opens inside btn_yeniClick(), so its step is armed one line earlier.
        // The new order is ready for lines once the picker has been accepted.
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        QCOMPARE(w.edt_carikod->text(), QStringLiteral("C1"));
        typeLine(w, QStringLiteral("S1"), QStringLiteral("10"));
        typeLine(w, QStringLiteral("S2"), QStringLiteral("2"));
        // The same code a second time on purpose. It must stay a line of its own with its own
        // remaining quantity, and not be added to the line before it.
        typeLine(w, QStringLiteral("S2"), QStringLiteral("3"));
        QCOMPARE(w.controller().order().lines.size(), 3);
        // Asks for the order's total to be booked on the account when it is saved. The 54 checked
        // below come from that booking.
        w.chb_carihareket->setChecked(true);
        QVERIFY(w.btn_kaydetClick());
        QCOMPARE(w.lbl_kilit->text(), ordertext::kLockedCaption);
        // The key is read after the save, since it is what the later stages use to find the stored
        // order.
        orderKey = w.controller().header().KAYITNO;
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    // (10 × 2.5 + 5 × 4) × 1.20
    QCOMPARE(p.count(QStringLiteral("select borc from cari_hareket where evrakcinsi = 'SİP'")), 54);
    // Taken after the order was saved and before the invoice touches it. It is compared again
    // while the invoice holds the lines but is not saved.
    const QStringList untouched = p.lineStates(orderKey);

    // An invoice for the account takes two lines in part through "Siparişler".
    invoicing::InvoiceWindowRequest newInvoice;
    // The request opens the invoice window on a new sales invoice for C1, instead of opening the
    // window and pressing its button.
    newInvoice.newInvoiceKind = QStringLiteral("SATIŞ FATURASI");
    newInvoice.startNew = true;
    newInvoice.carikod = QStringLiteral("C1");
    // The new invoice asks for its account first, then the window is there.
    const auto invoiceShown = [&](invoicing::Tfrm_fatura& invoice) {
        // The lines can be taken only into a document that is being entered, so this is checked
        // before "Siparişler" is opened.
        QVERIFY(invoice.controller().isOpenForEntry());
        whenShown<Tfrm_siparisler>([](Tfrm_siparisler& list) {
            QCOMPARE(list.grd_siparis->rowCount(), 1);
            // "İşlemler" writes the listed orders and the current order's lines into workbooks.
            QStringList written;
            // Replaces the step that would open the finished workbook in another program. It notes
            // the path, has the file removed at exit and reports success.
            list.workbookOpener = [&written](const QString& path) {
                nor::test::removeAtExit(path);
                written << path;
                return true;
            };
            // The actions are found by object name and triggered like menu items. Each writes one
            // workbook, hence the two paths expected below, and an empty file counts as a failure.
            for (const char* item : {"SiparisleriExceleAktar1", "SiparisDetayiniExceleAktar1"})
                list.findChild<QAction*>(QString::fromLatin1(item))->trigger();
            QCOMPARE(written.size(), 2);
            for (const QString& path : written) QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
            // 4 of the 10 S1 and 1 of the 2 in the first S2 line. The third line gets no quantity
            // and must not reach the invoice.
            deliver(list, {QStringLiteral("4"), QStringLiteral("1")}, true);
        });
        // Blocks until the list window is gone. The step armed above makes the transfer, so the
        // lines are in the invoice when this returns.
        invoice.Sipariler1Click();
        QVERIFY2(invoice.controller().invoice().lines.size() == 2, qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        const invoicing::InvoiceLine& first = invoice.controller().invoice().lines.at(0);
        // MIKTAR is the quantity delivered now, not the 10 ordered, and TUTAR is the price of one
        // piece, not the line's total.
        QCOMPARE(first.MIKTAR, 4.0);
        QCOMPARE(first.TUTAR, 2.5);
        // The transfer only carried the lines: the order moves with the invoice's save.
        QCOMPARE(p.lineStates(orderKey), untouched);
        // setCurrentText() does not emit the combo box's activated signal, which Qt sends for a
        // choice by the user. The handler is therefore called by hand on the next line.
        invoice.edt_acikkapali->setCurrentText(QStringLiteral("Acık"));
        invoice.edt_acikkapaliActivated();
        // The save is what moves the order's lines. The expected states after the window has
        // closed differ from untouched because of this call.
        QVERIFY2(invoice.btn_kaydetClick(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        invoice.close();
    };
    // The account picker shows only when it cannot take the account at once.
    std::function<void()> nextModal;
    // Works like the chain in the walk over the document windows, with one difference: the picker
    // is accepted, so the invoice goes on with the account.
    nextModal = [&] {
        QTimer::singleShot(0, qApp, [&] {
            QWidget* shown = nullptr;
            QTRY_VERIFY(
                (shown = QApplication::activeModalWidget()) &&
                (qobject_cast<accounts::Tfrm_firmaadi_ara*>(shown) || qobject_cast<invoicing::Tfrm_fatura*>(shown)));
            if (auto* picker = qobject_cast<accounts::Tfrm_firmaadi_ara*>(shown)) {
                picker->accept();
                nextModal();
                return;
            }
            invoiceShown(*qobject_cast<invoicing::Tfrm_fatura*>(shown));
        });
    };
    nextModal();
    QCOMPARE(p.opener.open(newInvoice), shell::ModuleOpener::Outcome::Opened);
    // S1 had 10 pieces and gave 4, so 6 remain and 4 are delivered. The first S2 line goes from 2
    // to 1 and 1. The second S2 line keeps its 3, which shows that the delivery went by line and
    // not by stock code.
    QCOMPARE(p.lineStates(orderKey),
             (QStringList{QStringLiteral("S1:6/4/Beklemede"), QStringLiteral("S2:1/1/Beklemede"),
                          QStringLiteral("S2:3/0/Beklemede")}));

    // The rest into a delivery note through the note window's "Siparişler".
    const QStringList afterInvoice = p.lineStates(orderKey);
    // Two notes in one window: the first is cancelled after taking lines, the second is saved.
    // Comparing the order between them proves that taking lines into a note writes nothing to the
    // order.
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& note) {
        // A note that takes lines and is then cancelled leaves the order as it was.
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(note.btn_yeniClick());
        whenShown<Tfrm_siparisler>([](Tfrm_siparisler& list) {
            deliver(list, {QStringLiteral("6"), QStringLiteral("1")}, false);
        });
        note.action(QStringLiteral("Siparisler1"))->trigger();
        QCOMPARE(note.controller().note().lines.size(), 2);
        QVERIFY(note.btn_iptalClick());
        // Compared with the state after the invoice, not with the untouched order, because the
        // invoice's delivery has to survive the cancelled note.
        QCOMPARE(p.lineStates(orderKey), afterInvoice);

        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(note.btn_yeniClick());
        whenShown<Tfrm_siparisler>([](Tfrm_siparisler& list) {
            // Nothing is proposed: the window shows what remains and waits for the quantities.
            QCOMPARE(list.grd_detay->item(0, Tfrm_siparisler::ColTeslim)->text(), QString());
            // Exactly what the invoice left: 6, 1 and 3. With these no line has a remainder.
            deliver(list, {QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("3")}, false);
        });
        note.action(QStringLiteral("Siparisler1"))->trigger();
        QCOMPARE(note.controller().note().lines.size(), 3);
        QVERIFY(note.btn_kaydetClick());
        note.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    // The delivered quantities add up over both documents: 4 + 6 = 10, 1 + 1 = 2 and 0 + 3 = 3. A
    // line's result turns to "Tamam" when nothing remains.
    QCOMPARE(p.lineStates(orderKey), (QStringList{QStringLiteral("S1:0/10/Tamam"), QStringLiteral("S2:0/2/Tamam"),
                                                  QStringLiteral("S2:0/3/Tamam")}));
    // The order as a whole gets its result once its lines are complete. header() returns an
    // optional that is used directly here, since the order was found by the same key a moment
    // before.
    QCOMPARE(OrderRepository(p.db, p.db.defaultTransaction()).header(kCompany, orderKey)->SONUC, orderresult::kOlumlu);
    // 6 + 1 + 3 = 10 from the saved note. Had the cancelled note left its 6 + 1 behind, the sum
    // would be 17.
    QCOMPARE(p.count(QStringLiteral("select sum(miktar) from irsaliyehareketi")), 10);
}

// An order for an account kept in USD, saved on the account: its TL total is
// booked once, in USD at the order's rate, never the TL total times the rate.
void TestOrderWindow::usdAccount_orderTotalBookedOnceInTheAccountsCurrency()
{
    // The account is switched to USD and the day's rates are entered before the window opens, so
    // that the new order finds both when it takes the account.
    Program p;
    Query::exec(p.db, p.db.defaultTransaction(), QStringLiteral("update firmalar set hesapparabirimi = 'USD'"));
    // A rate counts for a day, a currency and a kind; here it is the "NORMAL" selling rate of
    // today. The day is the database's own 'TODAY', so the test does not depend on a fixed date.
    Query::exec(p.db, p.db.defaultTransaction(),
                QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) values "
                               "(gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 42, cast('TODAY' as date))"));
    Query::exec(p.db, p.db.defaultTransaction(),
                QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) values "
                               "(gen_id(AUTOINCKURTAKIBI, 1), 'EURO', 'NORMAL', 48, cast('TODAY' as date))"));
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        // Shows that the order took over the account's currency. Without this check a wrong
        // booking below could come from the header as well as from the conversion.
        QCOMPARE(w.controller().header().DOVIZPARABIRIMI, QStringLiteral("USD"));
        typeLine(w, QStringLiteral("S1"), QStringLiteral("4"));
        w.chb_carihareket->setChecked(true);
        QVERIFY2(w.btn_kaydetClick(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    // 4 × 2.5 × 1.20 = 12 TL, at 42 TL for one USD: 0.29 USD.
    QCOMPARE(test::rowTexts(p.db, p.db.defaultTransaction(),
                            QStringLiteral("select borc, alacak, parabirimi, dovizkuru "
                                           "from cari_hareket where evrakcinsi = 'SİP'")),
             QStringList{QStringLiteral("0.29|0|USD|42")});
}

namespace {

/// A document's stored amounts: each line's money in whole kuruş, and its
/// goods, VAT and grand total the sums of its stored lines.
template <typename Header, typename Line>
void addsUpAsStored(const Header& h, const QList<Line>& lines)
{
    // Written as a template because orders, delivery notes and invoices use the same field names
    // for these amounts. It expects exactly the two lines that the calling test enters.
    QCOMPARE(lines.size(), 2);
    qint64 net = 0, vat = 0, total = 0;
    for (const Line& l : lines) {
        // An amount times 100 must be a whole number up to the inaccuracy of a double. 11.93
        // passes, while 11.925 gives 1192.5, half a kuruş away, and fails with its 17 digits
        // printed.
        for (const double v :
             {l.BURUTTUTAR, l.ISKONTOTUTARI, l.ISKONTOTUTARI2, l.NETTUTAR, l.KDVTUTARI, l.TOPLAMTUTAR, l.DOVIZLITUTAR})
            QVERIFY2(std::abs(v * 100.0 - std::round(v * 100.0)) < 1e-6, qPrintable(QString::number(v, 'g', 17)));
        // The sums are kept in whole kuruş as integers, so adding them brings no inaccuracy of its
        // own and the header can be compared exactly.
        net += qRound64(l.NETTUTAR * 100.0);
        vat += qRound64(l.KDVTUTARI * 100.0);
        total += qRound64(l.TOPLAMTUTAR * 100.0);
    }
    QCOMPARE(qRound64(h.MALZEMETUTARI * 100.0), net);
    QCOMPARE(qRound64(h.KDVTUTARI * 100.0), vat);
    QCOMPARE(qRound64(h.GENELTOPLAM * 100.0), total);
}

}  // namespace

void TestOrderWindow::fractionalLines_storedToTheKurusAndTotalledAsStored_data()
{
    QTest::addColumn<QString>("road");
    // 3 × 3,3125 at 20 % and 7 × 7,1525 at 10 % were stored as 11,925 and
    // 55,07425 (shown 11,93 and 55,07), their sums read beside them from the
    // unrounded values. Each amount is kept to the kuruş as computed: 9,94 +
    // 1,99 = 11,93 and 50,07 + 5,01 = 55,08, 67,01 in all.
    QTest::newRow("Sipariş") << "Sipariş";
    QTest::newRow("İrsaliye") << "İrsaliye";
    // A USD account's order made a USD invoice at 42,50: its lines each to the
    // cent, and its TL value the one its per-currency totals give.
    QTest::newRow("Faturalaştır") << "Faturalaştır";
}

// The same two lines go through three roads: an order, a delivery note, and a USD account's order
// converted into an invoice. The amounts are read back from the database and checked by
// addsUpAsStored(), not taken from the window.
void TestOrderWindow::fractionalLines_storedToTheKurusAndTotalledAsStored()
{
    QFETCH(QString, road);
    Program p;
    Transaction& tr = p.db.defaultTransaction();
    // Prices with four decimals make the products fall between two kuruş: 3 × 3.3125 = 9.9375 and
    // 7 × 7.1525 = 50.0675. With round prices the stored sums would agree whether or not the lines
    // had been rounded.
    Query::exec(p.db, tr, QStringLiteral("update stok set satisfiyati1 = 3.3125 where stokno = 'S1'"));
    Query::exec(p.db, tr, QStringLiteral("update stok set satisfiyati1 = 7.1525, kdv = 10 where stokno = 'S2'"));
    const bool intoInvoice = road == QStringLiteral("Faturalaştır");
    if (intoInvoice) {
        Query::exec(p.db, tr, QStringLiteral("update firmalar set hesapparabirimi = 'USD'"));
        // Both currencies get a rate although the account uses USD. Buying and selling are equal
        // here, so this test does not depend on which of the two is taken.
        for (const auto& [currency, rate] : {std::pair{"USD", 42.5}, std::pair{"EURO", 49.0}})
            test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                            QStringLiteral("AUTOINCKURTAKIBI"),
                            {{QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                             {QStringLiteral("DOVIZ_BIRIMI"), QString::fromLatin1(currency)},
                             {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                             {QStringLiteral("ALISTUTARI"), rate},
                             {QStringLiteral("SATISTUTARI"), rate}});
    }
    // Prices, account currency and rates are committed before a window opens, so the windows work
    // on finished data.
    tr.commitWrites();
    qint64 key = 0;
    if (road == QStringLiteral("İrsaliye")) {
        whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
            whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
            QVERIFY(w.btn_yeniClick());
            // The note window has its own column numbers, and typeLine() takes an order window, so
            // the two lines are typed here in the same manner: last row, code first, then
            // quantity.
            for (const auto& [code, quantity] : {std::pair{"S1", "3"}, std::pair{"S2", "7"}}) {
                const int row = w.cxGrid1->rowCount() - 1;
                w.cxGrid1->item(row, Tfrm_irsaliye::ColStokKodu)->setText(QString::fromLatin1(code));
                w.cxGrid1->item(row, Tfrm_irsaliye::ColMiktar)->setText(QString::fromLatin1(quantity));
            }
            QVERIFY2(w.btn_kaydetClick(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
            key = w.controller().header().KAYITNO;
            w.close();
        });
        QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
        DeliveryNoteRepository notes(p.db, tr);
        addsUpAsStored(*notes.header(kCompany, key), notes.lines(kCompany, key));
        // The note's road ends here. What follows concerns the order and the invoice made from it.
        return;
    }
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        typeLine(w, QStringLiteral("S1"), QStringLiteral("3"));
        typeLine(w, QStringLiteral("S2"), QStringLiteral("7"));
        // Gives the order the invoice number and date that its conversion asks for. It has to be
        // done while the order is still open for entry, before the save.
        if (intoInvoice) QVERIFY(w.controller().autoDocumentNumber(true));
        QVERIFY2(w.btn_kaydetClick(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        key = w.controller().header().KAYITNO;
        if (intoInvoice) {
            // The conversion opens the new invoice in its own window. That window is closed at
            // once, because the amounts are read from the database further down.
            whenShown<invoicing::Tfrm_fatura>([](invoicing::Tfrm_fatura& invoice) { invoice.close(); });
            w.action(QStringLiteral("Faturalatr1"))->trigger();
        }
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    OrderRepository orders(p.db, tr);
    addsUpAsStored(*orders.header(kCompany, key), orders.lines(kCompany, key));
    if (!intoInvoice) return;
    // The database of this test holds the one invoice just made, so the highest key is that
    // invoice.
    const qint64 invoiceKey = Query::scalar(p.db, tr, QStringLiteral("select max(kayitno) from fatura")).toLongLong();
    invoicing::InvoiceRepository invoices(p.db, tr);
    const std::optional<invoicing::InvoiceHeader> h = invoices.header(kCompany, invoiceKey);
    QVERIFY(h);
    QCOMPARE(h->DOVIZPARABIRIMI, QStringLiteral("USD"));
    const QList<invoicing::InvoiceLine> lines = invoices.lines(kCompany, invoiceKey);
    addsUpAsStored(*h, lines);
    // The TL lines' per-currency total in TL is the invoice's TL value: the USD total at 42,50.
    const QList<invoicing::CurrencyTotals> totals = invoicing::parabiriminegoretoplam(lines);
    // Both lines were priced in TL, so there is one group. Its TTUTAR is in the invoice's currency
    // and its TDOVIZLITUTAR in the currency of the lines.
    QCOMPARE(totals.size(), 1);
    QCOMPARE(qRound64(totals.at(0).TTUTAR * 100.0), qRound64(h->GENELTOPLAM * 100.0));
    QCOMPARE(qRound64(totals.at(0).TDOVIZLITUTAR * 100.0), qRound64(h->TLTUTARI * 100.0));
    // The TL value has to follow from the rounded USD total and not from the unrounded lines. A
    // total of 1.00 USD, for example, must give 100 × 42.5 = 4250 kuruş.
    QCOMPARE(qRound64(h->TLTUTARI * 100.0), qRound64(std::round(h->GENELTOPLAM * 100.0) * 42.5));
}

// The main menu keeps the buying rate in the login context; the order's lines
// are priced at the day's selling rate, and so is its header: one rate per order.
void TestOrderWindow::usdLine_orderHeaderTakesTheSellingRateItsLinesTake()
{
    Program p;
    // The login holds the buying rates while the table below holds both kinds. The two differ on
    // purpose, 42.3 against 42.5, so the stored figure tells which of them was used.
    p.session.ctx.dolarkuru = 42.3;
    p.session.ctx.eurokuru = 48.1;
    for (const auto& [currency, buying, selling] : {std::tuple{"USD", 42.3, 42.5}, std::tuple{"EURO", 48.1, 48.4}})
        test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                         {QStringLiteral("DOVIZ_BIRIMI"), QString::fromLatin1(currency)},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("ALISTUTARI"), buying},
                         {QStringLiteral("SATISTUTARI"), selling}});
    // A card priced in USD. The fixture's cards would give a TL line, and the rate on the line
    // would not be put to the test.
    QVariantHash card = test::openingStock(100);
    card.insert(QStringLiteral("satisfiyati1"), 10.0);
    card.insert(QStringLiteral("parabirimi"), QStringLiteral("USD"));
    test::addStock(p.db, {QStringLiteral("S3"), QStringLiteral("Pompa"), kCompany, card});
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        typeLine(w, QStringLiteral("S3"), QStringLiteral("2"));
        QVERIFY2(w.btn_kaydetClick(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    // Joins the header to its line so that one row shows both rates side by side: the header's USD
    // rate and the line's rate must both be 42.5. The header's EURO rate, 48.4, is the selling one
    // as well.
    QCOMPARE(test::rowTexts(p.db, p.db.defaultTransaction(),
                            QStringLiteral("select s.usdkuru, s.eurokuru, h.parabirimi, h.dovizkuru from siparis s "
                                           "join siparishareketi h on h.sipariskayitno = s.kayitno")),
             QStringList{QStringLiteral("42.5|48.4|USD|42.5")});
}

// The window opened on a day without a USD rate prices a USD line at 1; the
// rate entered before the save gave the header its rate, while the line was
// stored at 1: 2 × 10 USD as 20 TL.
void TestOrderWindow::usdLinePricedWithoutTheDaysRate_isRefusedNotStoredAtOne()
{
    Program p;
    QVariantHash card = test::openingStock(100);
    card.insert(QStringLiteral("satisfiyati1"), 10.0);
    card.insert(QStringLiteral("parabirimi"), QStringLiteral("USD"));
    test::addStock(p.db, {QStringLiteral("S3"), QStringLiteral("Pompa"), kCompany, card});
    // Starts as true, so that the check after the window fails if the step did not get as far as
    // the save.
    bool saved = true;
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        typeLine(w, QStringLiteral("S3"), QStringLiteral("2"));
        // The rate is entered after the line was typed and before the save. This order is the
        // point of the test: the line was priced while the day had no rate, and the header could
        // now find one.
        test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                         {QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("SATISTUTARI"), 42.5}});
        p.messages.shown.clear();
        // The save is expected to be refused. The result is kept and judged after the window has
        // closed, so the order can be cancelled and the window closed first.
        saved = w.btn_kaydetClick();
        QVERIFY(w.btn_iptalClick());
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(!saved);
    // The expected text is built by the same function the program uses, with the stock code and
    // currency of the line. Other messages may stand beside it.
    QVERIFY2(p.messages.shown.join(QLatin1Char('\n'))
                 .contains(shell::DayRate::unpriced(QStringLiteral("S3"), QStringLiteral("USD"))),
             qPrintable(p.messages.shown.join(QLatin1Char('|'))));
    // The refusal has to come before anything is written, so no line may be left in the table.
    QCOMPARE(p.count(QStringLiteral("select count(*) from siparishareketi")), 0);
}

void TestOrderWindow::siparisler_usdLineRate_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<QString>("dollarBox");
    QTest::addColumn<double>("rate");
    // The order line's own rate, or with "Güncel Kurdan İşlem Yap" the box's.
    QTest::newRow("order line's rate") << false << QStringLiteral("32,5") << 30.0;
    // Both rows put 32,5 into the box, with the decimal comma the window uses. Only the tick
    // differs: without it the line's own 30 is taken, with it the box's 32.5.
    QTest::newRow("today's rate") << true << QStringLiteral("32,5") << 32.5;
}

// An order is saved in TL and its line is then turned into a USD line by an update, so that it
// carries a known rate of 30. A delivery note takes 4 pieces of it, and the rate of the note's
// line is compared.
void TestOrderWindow::siparisler_usdLineRate()
{
    QFETCH(bool, current);
    QFETCH(QString, dollarBox);
    QFETCH(double, rate);
    Program p;
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        typeLine(w, QStringLiteral("S1"), QStringLiteral("10"));
        QVERIFY(w.btn_kaydetClick());
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    // A line priced in dollars at the order's day.
    Query::exec(p.db, p.db.defaultTransaction(),
                QStringLiteral("update siparishareketi set parabirimi = 'USD', dovizkuru = 30"));
    // Filled inside the note's step. Neither expected rate is 0, so a step that did not reach the
    // transfer fails the comparison.
    double taken = 0;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& note) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(note.btn_yeniClick());
        whenShown<Tfrm_siparisler>([&](Tfrm_siparisler& list) {
            list.chb_guncelkur->setChecked(current);
            list.edt_dolar->setText(dollarBox);
            deliver(list, {QStringLiteral("4")}, false);
        });
        note.action(QStringLiteral("Siparisler1"))->trigger();
        QCOMPARE(note.controller().note().lines.size(), 1);
        taken = note.controller().note().lines[0].DOVIZKURU;
        // The note is cancelled, since its line in memory is what was wanted. The order is not
        // changed by this test.
        QVERIFY(note.btn_iptalClick());
        note.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(taken, rate);
}

// "Güncel Kurdan İşlem Yap" on a day without rates: the USD box held a
// stand-in 1 and the USD line went to the note at a rate of 1.
void TestOrderWindow::siparisler_todaysRateBoxWithoutARate_refusesTheUsdLine()
{
    // The order is prepared as in the rate test before it, with a USD line at 30. Here the box has
    // no rate to offer, and the transfer must be refused instead of going through.
    Program p;
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        typeLine(w, QStringLiteral("S1"), QStringLiteral("10"));
        QVERIFY(w.btn_kaydetClick());
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    Query::exec(p.db, p.db.defaultTransaction(),
                QStringLiteral("update siparishareketi set parabirimi = 'USD', dovizkuru = 30"));
    // The day has no rate: the login holds its stand-in 1.
    p.session.ctx.dolarkuru = 1.0;
    p.session.ctx.eurokuru = 1.0;
    // Starts at -1, so that an expected 0 means "the note was looked at and took nothing" and not
    // "the step did not run".
    int lines = -1;
    QString box;
    whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& note) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(note.btn_yeniClick());
        whenShown<Tfrm_siparisler>([&](Tfrm_siparisler& list) {
            // Closes the list on every way out of this step, including a check that fails and
            // returns early. Without it the modal list would stay open and the trigger below would
            // not return.
            const auto closing = qScopeGuard([&list] { list.close(); });
            // Text and placeholder joined by a bar. The expected "|kur yok" has nothing before the
            // bar: the box is empty and says so in its placeholder, instead of showing the 1.
            box = list.edt_dolar->text() + QLatin1Char('|') + list.edt_dolar->placeholderText();
            list.chb_guncelkur->setChecked(true);
            QVERIFY(list.grd_detay->rowCount() >= 1);
            list.grd_detay->item(0, Tfrm_siparisler::ColTeslim)->setText(QStringLiteral("4"));
            p.messages.shown.clear();
            // deliver() cannot be used here because it demands success. The quantity is typed the
            // same way and the command must return false.
            QVERIFY(!list.Irsaliyelestir1Click());
            // Compared as the whole list, cleared just before, so the refusal has to give this one
            // message and no other.
            QCOMPARE(p.messages.shown,
                     QStringList{shell::DayRate::missing(QStringLiteral("USD"), QDate::currentDate())});
        });
        note.action(QStringLiteral("Siparisler1"))->trigger();
        lines = static_cast<int>(note.controller().note().lines.size());
        QVERIFY(note.btn_iptalClick());
        note.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("İrsaliye")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(box, QStringLiteral("|kur yok"));
    QCOMPARE(lines, 0);
}

void TestOrderWindow::faturalastir_opensTheNewInvoiceInItsWindow()
{
    // First the refusal without an invoice number, then the same order changed, numbered, saved
    // and converted. The refusal in between must leave the order usable, or the second half could
    // not follow.
    Program p;
    QString shown;
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        typeLine(w, QStringLiteral("S1"), QStringLiteral("2"));
        QVERIFY(w.btn_kaydetClick());
        // Without an invoice number and date the conversion is refused.
        QVERIFY(!w.Faturalastir1Click());
        QCOMPARE(p.messages.last(), ordertext::kInvoiceNumberRequired);
        // A saved order is locked, so it is opened for change before it can take the number, and
        // saved again afterwards.
        QVERIFY(w.btn_degistirClick());
        QVERIFY(w.controller().autoDocumentNumber(true));
        QVERIFY(w.btn_kaydetClick());
        whenShown<invoicing::Tfrm_fatura>([&shown](invoicing::Tfrm_fatura& invoice) {
            const invoicing::InvoiceHeader& h = invoice.controller().header();
            // Number, status and count of lines in one text, put together inside the invoice
            // window because its controller is gone once it has closed.
            shown = h.FATURANO + QLatin1Char('|') + h.FATURADURUMU + QLatin1Char('|') +
                    QString::number(invoice.controller().invoice().lines.size());
            invoice.close();
        });
        w.action(QStringLiteral("Faturalatr1"))->trigger();
        // Read after the trigger has returned, that is after the invoice window was closed. The
        // order window's own header already shows the result, without the order being opened
        // again.
        QCOMPARE(w.controller().header().SONUC, orderresult::kOlumlu);
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    // The number is the one the order was given automatically, and the single line is S1.
    QCOMPARE(shown, QStringLiteral("SIP1|YENİ FATURA|1"));
    QVERIFY(p.messages.shown.contains(ordertext::kInvoiced));
}

// The two rows convert the same order by the two roads. 12.00 TL / 40 = 0.30 USD for the invoice.
// The note keeps 12.00, and its stored row shows the account's USD beside the TL amount.
void TestOrderWindow::usdAccountsOrder_convertedIntoAUsdInvoiceAtItsRateOrANoteInTl_data()
{
    QTest::addColumn<bool>("intoInvoice");
    QTest::addColumn<QString>("total");   ///< the new document's window's grand total
    QTest::addColumn<QString>("stored");  ///< its currency, grand total and first line's total as stored
    // The order's lines and totals are TL: 4 × 2,50 × 1,20 = 12,00 TL. The
    // invoice is kept in the account's USD at the order's rate of 40, as an
    // invoice made from a delivery note is; the note keeps the order's TL amounts.
    QTest::newRow("Faturalaştır") << true << "0,30"
                                  << "USD|0.3|0.3";
    QTest::newRow("İrsaliyeleştir") << false << "Genel Toplam: 12,00"
                                    << "USD|12|12";
}

void TestOrderWindow::usdAccountsOrder_convertedIntoAUsdInvoiceAtItsRateOrANoteInTl()
{
    // A USD account's 12 TL order became a "USD" invoice of 12,00: its TL
    // amounts labelled USD, 480 TL at the rate.
    QFETCH(bool, intoInvoice);
    QFETCH(QString, total);
    QFETCH(QString, stored);
    Program p;
    Query::exec(p.db, p.db.defaultTransaction(), QStringLiteral("update firmalar set hesapparabirimi = 'USD'"));
    for (const auto& [currency, rate] : {std::pair{"USD", 40.0}, std::pair{"EURO", 48.0}})
        test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                         {QStringLiteral("DOVIZ_BIRIMI"), QString::fromLatin1(currency)},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("ALISTUTARI"), rate},
                         {QStringLiteral("SATISTUTARI"), rate}});
    QString shown;
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        typeLine(w, QStringLiteral("S1"), QStringLiteral("4"));
        // The argument follows the target: true before the conversion into an invoice, false
        // before the one into a delivery note.
        QVERIFY(w.controller().autoDocumentNumber(intoInvoice));
        QVERIFY2(w.btn_kaydetClick(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        // The starting point for both roads. If the order itself were not 12.00, the comparison of
        // the new document below would say nothing about the conversion.
        QCOMPARE(w.controller().header().GENELTOPLAM, 12.0);
        if (intoInvoice) {
            whenShown<invoicing::Tfrm_fatura>([&shown](invoicing::Tfrm_fatura& invoice) {
                // The window's label is taken as the user sees it, with the decimal comma. The
                // stored row is compared separately, so a right display over wrong data does not
                // pass.
                shown = invoice.lbl_geneltoplam->text();
                invoice.close();
            });
            w.action(QStringLiteral("Faturalatr1"))->trigger();
        } else {
            whenShown<Tfrm_irsaliye>([&shown](Tfrm_irsaliye& note) {
                shown = note.lbl_geneltoplam->text();
                note.close();
            });
            w.action(QStringLiteral("rsaliyeletir1"))->trigger();
        }
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, total);
    // The two documents have tables of the same build, so one query serves both: the table's name
    // stands before "hareketi" for its lines, and the link is the column that leads back to the
    // header.
    const QString table = intoInvoice ? QStringLiteral("fatura") : QStringLiteral("irsaliye");
    const QString link = intoInvoice ? QStringLiteral("faturakayitno") : QStringLiteral("irsaliyekayitno");
    QCOMPARE(test::rowTexts(p.db, p.db.defaultTransaction(),
                            QStringLiteral("select b.dovizparabirimi, b.geneltoplam, h.toplamtutar from %1 b join "
                                           "%1hareketi h on h.%2 = b.kayitno")
                                .arg(table, link)),
             QStringList{stored});
}

// An order line kept without a purchase rate became an invoice line at a
// purchase rate of 1, for a USD line as well as a TL one.
void TestOrderWindow::faturalastir_lineWithoutAPurchaseRate_isNotGivenOne_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("kept");      // the order line's purchase rate
    QTest::addColumn<double>("invoiced");  // the invoice line's; 0: none
    QTest::newRow("TL line without one: a TL price needs none") << "TL" << 0.0 << 1.0;
    QTest::newRow("USD line without one stays without") << "USD" << 0.0 << 0.0;
    QTest::newRow("USD line at its rate") << "USD" << 30.0 << 30.0;
}

void TestOrderWindow::faturalastir_lineWithoutAPurchaseRate_isNotGivenOne()
{
    QFETCH(QString, currency);
    QFETCH(double, kept);
    QFETCH(double, invoiced);
    Program p;
    bool converted = false;
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        typeLine(w, QStringLiteral("S1"), QStringLiteral("2"));
        // The number that the conversion needs is given before the save, and the line is rewritten
        // in the database after it. A save following the rewrite could replace the values again.
        QVERIFY(w.controller().autoDocumentNumber(true));
        QVERIFY(w.btn_kaydetClick());
        // The line as an older program kept it.
        Query::exec(p.db, p.db.defaultTransaction(),
                    QStringLiteral("update siparishareketi set parabirimi = :c, alisdovizkuru = :a, alisbirimfiyati = "
                                   "2, dovizkuru = :d"),
                    {{QStringLiteral("c"), currency},
                     {QStringLiteral("a"), kept},
                     {QStringLiteral("d"), currency == QLatin1String("TL") ? 1.0 : 30.0}});
        // Committed so that the conversion started from the window finds the rewritten line and
        // not the one that was saved.
        p.db.defaultTransaction().commitWrites();
        whenShown<invoicing::Tfrm_fatura>([&](invoicing::Tfrm_fatura& invoice) {
            // Closed without saving: the conversion wrote what is checked here.
            const auto closing = qScopeGuard([&] {
                p.messages.answers = {false};
                invoice.close();
            });
            // Set before the comparisons: it records that the invoice window opened at all. The
            // comparisons report their own failures.
            converted = true;
            // The invoice as its window shows it and as it was written.
            QCOMPARE(invoice.controller().invoice().lines.size(), 1);
            QCOMPARE(invoice.controller().invoice().lines.at(0).ALISDOVIZKURU, invoiced);
            // The same figure from the table. A value put right in the window alone would pass the
            // line above and fail here.
            QCOMPARE(Query::scalar(p.db, p.db.defaultTransaction(),
                                   QStringLiteral("select alisdovizkuru from faturahareketi where stokkodu = 'S1'"))
                         .toDouble(),
                     invoiced);
        });
        w.action(QStringLiteral("Faturalatr1"))->trigger();
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    // When the conversion was refused there is no invoice window and the comparisons above did not
    // run. The recorded messages are printed then, as they hold the reason.
    QVERIFY2(converted, qPrintable(p.messages.shown.join(QLatin1Char('|'))));
}

// Goes through the order window's tools in one long entry: prices, discounts, pop-up items, extra
// header tabs and account cards. The steps build on one another, so the number and order of lines
// at each point matters to what follows.
void TestOrderWindow::headerTabsPriceToolsAndCardButtons()
{
    Program p;
    // The account cards opened near the end belong to a module the fixture grants no rights for.
    test::grantRights(p.db, QStringLiteral("cari"), Rights::full());
    qint64 orderKey = 0;
    QString cardsOpened;
    whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.btn_yeniClick());
        typeLine(w, QStringLiteral("S1"), QStringLiteral("4"));
        // A typed code shows its card in the status bar.
        QVERIFY2(w.lbl_stokbilgi->text().startsWith(
                     QStringLiteral("Stk.Bakiyesi: 100,00   1.Satış Fiyatı: 2,50   1.Alış Fiyatı: 0,00")),
                 qPrintable(w.lbl_stokbilgi->text()));
        QVERIFY(w.lbl_stokbilgi->text().endsWith(QStringLiteral("   S1   Vida")));
        typeLine(w, QStringLiteral("S2"), QStringLiteral("1"));
        // Returns a copy of the line as it is at the moment of the call, so the checks after a
        // command see its result and not an earlier state.
        const auto line = [&w](int row) { return w.controller().order().lines.at(row); };

        // "Kdv Düş": the price without its VAT; "Fiyatlandır": the card's price again.
        w.cxGrid1->setCurrentCell(0, Tfrm_siparis::ColTutar);
        QVERIFY(w.KdvDus1Click());
        // 2.5 / 1.2 = 2.08333…, compared at four decimals as 20833. The last digits of the
        // division are left out of it.
        QCOMPARE(qRound64(line(0).TUTAR * 10000), qRound64(2.5 / 1.2 * 10000));
        QVERIFY(w.Fiyatlandir1Click());
        QCOMPARE(line(0).TUTAR, 2.5);
        // "Tüm Fiyatlar" shows the card's prices; a sub-item puts one on the line.
        w.cxGrid1->item(0, Tfrm_siparis::ColTutar)->setText(QStringLiteral("7"));
        QCOMPARE(line(0).TUTAR, 7.0);
        QVERIFY(w.TumFiyatlar1Click());
        // The item's caption carries the card's price of 2,50 although the line holds 7 at this
        // point, which shows that it comes from the card.
        QCOMPARE(w.action(QStringLiteral("SatisFiyati1"))->text(), QStringLiteral("Satış Fıyatı 1 :  2,50  "));
        QVERIFY(w.FiyatSec1Click(QStringLiteral("SATISFIYATI1")));
        QCOMPARE(line(0).TUTAR, 2.5);
        // The first discount of the current line goes to every line of its brand.
        w.cxGrid1->item(0, Tfrm_siparis::ColIskonto1)->setText(QStringLiteral("10"));
        QVERIFY(w.TopluIskonto1Click());
        QCOMPARE(line(1).ISKONTOORANI, 10.0);
        // Without a discount one piece of S2 costs 4.00 × 1.20 = 4.80. The total must now be below
        // that, which proves that the amount was worked out again and not just the rate written.
        QVERIFY(line(1).TOPLAMTUTAR < 4.0 * 1.2);
        // The line pop-up: "Sil" removes the current line, "Yeni" goes to the empty line's stock code.
        typeLine(w, QStringLiteral("S1"), QStringLiteral("2"));
        QCOMPARE(w.controller().order().lines.size(), 3);
        // The third line is the one just added. The pop-up's "Sil" works on the current row, so
        // the wrong cell here would remove another line.
        w.cxGrid1->setCurrentCell(2, Tfrm_siparis::ColMiktar);
        w.action(QStringLiteral("SatirSil1"))->trigger();
        QCOMPARE(w.controller().order().lines.size(), 2);
        QCOMPARE(line(1).STOKKODU, QStringLiteral("S2"));
        w.action(QStringLiteral("SatirYeni1"))->trigger();
        // The last row is the empty one, where typing begins a new line.
        QCOMPARE(w.cxGrid1->currentRow(), w.cxGrid1->rowCount() - 1);
        QCOMPARE(w.cxGrid1->currentColumn(), static_cast<int>(Tfrm_siparis::ColStokKodu));
        // "İptal" drops the code typed into the open cell, "Kaydet" takes it as a new line.
        for (const bool take : {false, true}) {
            w.action(QStringLiteral("SatirYeni1"))->trigger();
            // The editor open in the current cell is found as the widget the grid shows at that
            // index. Its text is not in the grid's item yet, which is the state the two commands
            // have to deal with.
            auto* editor = qobject_cast<QLineEdit*>(w.cxGrid1->indexWidget(w.cxGrid1->currentIndex()));
            QVERIFY(editor);
            editor->setText(QStringLiteral("S1"));
            w.action(take ? QStringLiteral("SatirKaydet1") : QStringLiteral("SatirIptal1"))->trigger();
            QCOMPARE(w.controller().order().lines.size(), take ? 3 : 2);
        }
        // Removes the line the loop added. The order is saved with two lines, and the check in the
        // locked window counts on that.
        w.cxGrid1->setCurrentCell(2, Tfrm_siparis::ColMiktar);
        w.action(QStringLiteral("SatirSil1"))->trigger();

        // The header fields of "Acıklamalar" and "Ek Bilgi" reach the stored order.
        w.edt_aciklama3->setText(QStringLiteral("Üçüncü satır"));
        // setText() does not emit editingFinished, which Qt sends when the user leaves the field
        // or presses Enter. The signal is sent by hand here so that the window takes over the
        // value, and likewise for the fields below.
        emit w.edt_aciklama3->editingFinished();
        w.edt_firmayetkilisi->setText(QStringLiteral("Ayşe Yılmaz"));
        emit w.edt_firmayetkilisi->editingFinished();
        w.edt_odemesekli->setCurrentText(QStringLiteral("Havale"));
        // For the combo box the signal comes from the line edit inside it.
        emit w.edt_odemesekli->lineEdit()->editingFinished();
        w.edt_sevktarihi->setText(QStringLiteral("20.03.2026"));
        emit w.edt_sevktarihi->editingFinished();
        w.chb_onay->setChecked(true);
        QVERIFY(w.btn_kaydetClick());
        orderKey = w.controller().header().KAYITNO;
        // Locked, the pop-up's "Sil" removes nothing.
        w.cxGrid1->setCurrentCell(0, Tfrm_siparis::ColMiktar);
        // Triggers the item although the window is locked. The count after it must be the same as
        // before the save.
        w.action(QStringLiteral("SatirSil1"))->trigger();
        QCOMPARE(w.controller().order().lines.size(), 2);
        // Locked: the extra tabs stay readable but take no input.
        QVERIFY(!w.HeaderTabs->widget(2)->isEnabled());
        QCOMPARE(w.edt_firmayetkilisi->text(), QStringLiteral("Ayşe Yılmaz"));

        // The account cards open through the program's opener.
        QTimer::singleShot(0, qApp, [&cardsOpened] {
            QWidget* shown = nullptr;
            QTRY_VERIFY((shown = QApplication::activeModalWidget()) &&
                        shown->objectName() == QLatin1String("frm_firma_girisi"));
            cardsOpened = shown->objectName();
            shown->close();
        });
        w.btn_cariClick();
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(cardsOpened, QStringLiteral("frm_firma_girisi"));
    // Read anew from the database after the window has closed. The header fields are thus proved
    // to be stored, and not just still standing in the boxes.
    const std::optional<OrderHeader> h = OrderRepository(p.db, p.db.defaultTransaction()).header(kCompany, orderKey);
    QVERIFY(h);
    QCOMPARE(h->ACIKLAMA3, QStringLiteral("Üçüncü satır"));
    QCOMPARE(h->FIRMAYETKILISI, QStringLiteral("Ayşe Yılmaz"));
    QCOMPARE(h->ODEMESEKLI, QStringLiteral("Havale"));
    // Typed as "20.03.2026", day first, and stored as a date.
    QCOMPARE(h->SEVKTARIHI.date(), QDate(2026, 3, 20));
    QCOMPARE(h->ONAY, QStringLiteral("E"));
}

// "Sipariş Arama" beside the invoice's order number and the button of the
// line's "Sipariş No": the order picker of this subsystem, as the program wires it.
void TestOrderWindow::commands_standInTheirMenusWithTheirKeysAndCtrlEWasHeldTwice_data()
{
    // An entry is the path for menuItem(), a bar and the key. Nothing after the bar means that the
    // item must have no key. The captions are compared letter by letter, so spellings and double
    // blanks in them belong to the expectation.
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("items");  // "menu path|key"
    QTest::newRow("order") << QStringLiteral("Sipariş")
                           << QStringList{"Arama/Sipariş Arama|Ctrl+F",
                                          "Arama/Malzeme Adı Arama|F10",
                                          "Arama/Malzeme Kodu Arama|F11",
                                          "Arama/Malzeme Arama|F12",
                                          "Arama/Stok Hareketinden Sipariş Bul|",
                                          "Detaylar/Stok Çıkışları|F7",
                                          "Detaylar/Carı Çıkışları|F8",
                                          "Detaylar/Stok-Cari Çıkışı|F9",
                                          "Detaylar/Sipariş Raporları|",
                                          "Detaylar/Raporlama|Ctrl+Alt+W",
                                          "Detaylar/Rapor|Ctrl+Alt+P",
                                          "Detaylar/Satış Şartları|Ctrl+Alt+S",
                                          "Detaylar/Tüm Sipariş Kayıtlarını Kilitle|",
                                          "Detaylar/Görev Ata|",
                                          "Detaylar/Dosya Yönetimi|",
                                          "Detaylar/Acıklama-Notlar|Ctrl+N",
                                          "İşlemler/Sipariş Çıktıları/2.Sipariş Formu|",
                                          "İşlemler/Sipariş Çıktıları/Sabıt Sipariş Dizaynı|",
                                          "İşlemler/Excel e Aktar|Ctrl+E",
                                          "İşlemler/Sipariş Durumunu  Eski Sipariş Olarak Kaydet|",
                                          "İşlemler/Sipariş Bilgilerini Mail Olarak Gönder|",
                                          "İşlemler/Başa Dön|Ctrl+Alt+H",
                                          "İşlemler/Stok Kartının Tüm Fiyatları|Shift+F8",
                                          "İşlemler/Kdv Düş|Ctrl+Q",
                                          "İşlemler/Kurlar|Ctrl+Alt+K",
                                          "İşlemler/Stok Resmini Göster|Ctrl+Alt+R",
                                          "İşlemler/Markaya Göre Toplu İskonto Değiştirme|Ctrl+Alt+I",
                                          "İşlemler/Fiyatlandır|F6",
                                          "İşlemler/Listeyi Güncelle|Ctrl+R",
                                          "İşlemler/Kopyalama/Aktarma|Ctrl+Alt+A",
                                          "İşlemler/Kopyalama/Üst Bilginin Kopayasını Oluştur|",
                                          "İşlemler/Kopyalama/Farklı Şirkete Kopyala|",
                                          "İşlemler/ Sipariş Bas |Ctrl+P",
                                          "Diğer/Faturalaştır|",
                                          "Diğer/İrsaliyeleştir|",
                                          "Diğer/Hesap Makinesi|Ctrl+H",
                                          "Diğer/Çoktan Secmelileri Düzenle|",
                                          "Diğer/Sipariş Kontrol|",
                                          "Diğer/Sipariş Al (Android)|",
                                          "Diğer/Ekran Parametrelerini Yükle|",
                                          "Kapat|Ctrl+K",
                                          "grid:Kaydet|",
                                          "grid:Yeni|",
                                          "grid:Sil|",
                                          "grid:İptal|",
                                          "grid:Malzeme Adı Arama|F10",
                                          "grid:Stok İşlemleri/Stok Hareketleri|",
                                          "grid:Stok İşlemleri/Stok Cari Hareketleri|",
                                          "grid:Stok İşlemleri/Stok Resmi Göster|",
                                          "grid:Stok İşlemleri/Stok Acıklama-Notları|Ctrl+Alt+N",
                                          "grid:Kdv Düş|Ctrl+Q",
                                          "grid:Tüm Fiyatlar/Satış Fiyatı 1 :|Ctrl+1",
                                          "grid:Tüm Fiyatlar/Alım Fiyatı 5 :|Shift+5"};
    // The same key may stand for different commands in the two windows: Ctrl+R is "Listeyi
    // Güncelle" in the order window and "İrsaliye Hareket Raporları" here. The check for doubled
    // keys works within one window.
    QTest::newRow("delivery note") << QStringLiteral("İrsaliye")
                                   << QStringList{"Arama/İrsaliye Arama|Ctrl+F",
                                                  "Arama/Stok Hareketinden İrsaliye Bul|",
                                                  "Detaylar/Acıklama-Notlar|Ctrl+N",
                                                  "Detaylar/Dosya Yönetimi|",
                                                  "Detaylar/İrsaliye Hareketleri|Shift+F1",
                                                  "Detaylar/İrsaliye Hareket Raporları|Ctrl+R",
                                                  "Detaylar/İrsaliye Raporları|",
                                                  "Detaylar/Yönetici Kodu|",
                                                  "İşlemler/Siparişler|Shift+F12",
                                                  "İşlemler/Raporlama|Ctrl+Alt+W",
                                                  "İşlemler/Rapor|Ctrl+Alt+P",
                                                  "İşlemler/Kopyalama/Aktarma|Ctrl+Alt+A",
                                                  "İşlemler/Başa Dön|Ctrl+Alt+H",
                                                  "İşlemler/Excel e Aktar|Ctrl+E",
                                                  "İşlemler/ İrsaliye Bas |Ctrl+P",
                                                  "İşlemler/İrsaliye Çıktıları/2.İrsaliye Çıktısı|",
                                                  "İşlemler/İrsaliye Çıktıları/Sabıt Dizayn|",
                                                  "İşlemler/İrsaliye Çıktıları/Resimli İrsaliye Çıktısı|",
                                                  "İşlemler/Stok Kartı Tüm Fıyatlar|Shift+F8",
                                                  "İşlemler/Satiş Şartları|Ctrl+Alt+S",
                                                  "İşlemler/Kdv Düş|Ctrl+Q",
                                                  "İşlemler/ Faturalaştır |",
                                                  "Diğer/Hesap Makinesi|Ctrl+H",
                                                  "Değiştir|F4",
                                                  "Kapat|Ctrl+K",
                                                  "grid:Kaydet|",
                                                  "grid:Yeni|",
                                                  "grid:Sil|",
                                                  "grid:İptal|",
                                                  "grid:Secilenleri Sil|",
                                                  "grid:Secilenleri Getir|",
                                                  "grid:Aynı Ürünlerin Miktarlarını Birleştir|",
                                                  "grid:Seri No|Ctrl+S",
                                                  "grid:Barkod Sistemi Ac / Kapa|Ctrl+B",
                                                  "grid:Malzeme Adı Arama|F10",
                                                  "grid:Stok İşlemleri/Stok Hareketleri|",
                                                  "grid:Stok İşlemleri/Stok Cari Hareketleri|",
                                                  "grid:Stok İşlemleri/Malzeme Kodu Arama|",
                                                  "grid:Stok İşlemleri/Stok Resmi Göster|",
                                                  "grid:Stok İşlemleri/Stok Acıklama-Notları|",
                                                  "grid:Özel İşlemler/Kdv Düş|Ctrl+Q",
                                                  "grid:Tüm Fiyatlar/Satış Fiyatı 5 :|Ctrl+5",
                                                  "grid:Tüm Fiyatlar/Alım Fiyatı 1 :|Shift+1",
                                                  "grid:En Son  Verilen Fiyatları Kullan|",
                                                  "grid:Özel İşlemler/Fiyatları % Olarak Otomatik Artır|",
                                                  "grid:Özel İşlemler/Toplu İskonto Yap|",
                                                  "grid:Özel İşlemler/Kdv Uygula|",
                                                  "grid:Stok İşlemleri/Stok-Cari Bazlı Satış Şartları|"};
}

// Walks one window: each listed item must be found and carry its key, no key may belong to two
// actions, and the bar's button must close the window.
void TestOrderWindow::commands_standInTheirMenusWithTheirKeysAndCtrlEWasHeldTwice()
{
    QFETCH(QString, module);
    QFETCH(QStringList, items);
    Program p;
    bool closed = false;
    const auto walk = [&](shell::DocumentWindow& w) {
        for (const QString& item : items) {
            const QString path = item.section(QLatin1Char('|'), 0, 0);
            QAction* a = menuItem(w, path);
            QVERIFY2(a, qPrintable(path));
            // An empty text makes an empty key sequence, which equals that of an action without a
            // shortcut. Entries that end in a bar are checked by the same comparison.
            QCOMPARE(a->shortcut(), QKeySequence(item.section(QLatin1Char('|'), 1)));
        }
        // A key two actions hold runs neither of them ("Excele Aktar" and "Excel e Aktar" both took Ctrl+E).
        QHash<QKeySequence, QAction*> holder;
        // Goes through all actions of the window, not just the listed ones, so a new action that
        // takes a used key is found as well. Actions without a shortcut have an empty list and do
        // not collide with each other.
        for (QAction* a : w.findChildren<QAction*>())
            for (const QKeySequence& key : a->shortcuts()) {
                // Null for a key seen for the first time. Meeting the same action again is
                // allowed; another action with the key fails, with both captions printed.
                QAction* other = holder.value(key);
                QVERIFY2(!other || other == a, qPrintable(key.toString() + QStringLiteral(": ") + a->text() +
                                                          QStringLiteral(" / ") + (other ? other->text() : QString())));
                holder.insert(key, a);
            }
        // The bar's "Kapat" closes the window as the menu item does.
        auto* kapat = w.findChild<QPushButton*>(QStringLiteral("btn_kapat"));
        QVERIFY(kapat);
        QCOMPARE(kapat->text(), QStringLiteral("Kapat"));
        kapat->click();
        // Read directly after the click. The guard in the step below closes the window in case the
        // button did not.
        closed = !w.isVisible();
    };
    // whenShown() needs the window's type when it is compiled, so the module name read from the
    // data row chooses between two calls with the same content.
    if (module == QStringLiteral("Sipariş"))
        whenShown<Tfrm_siparis>([&](Tfrm_siparis& w) {
            const auto closeAtEnd = qScopeGuard([&w] { w.close(); });
            walk(w);
        });
    else
        whenShown<Tfrm_irsaliye>([&](Tfrm_irsaliye& w) {
            const auto closeAtEnd = qScopeGuard([&w] { w.close(); });
            walk(w);
        });
    QCOMPARE(p.opener.open(module), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(closed);
}

void TestOrderWindow::invoiceTakesOrderNumbersFromTheOrderPicker()
{
    Program p;
    // The orders are inserted directly, with a number, the account and the kind of a received
    // order, since the picker needs nothing more of them. Two are there so that picking one proves
    // a choice.
    for (const char* number : {"SP-7", "SP-8"})
        Query::exec(p.db, p.db.defaultTransaction(),
                    QStringLiteral("insert into siparis (kayitno, sirketkodu, siparisno, carikod, siparisturu) "
                                   "values (gen_id(AUTOINCSIPARIS, 1), :s, :n, 'C1', 'ALINAN SİPARİŞ')"),
                    {{QStringLiteral("s"), kCompany}, {QStringLiteral("n"), QString::fromLatin1(number)}});
    p.db.defaultTransaction().commitWrites();
    // The picker's answer: the order typed into its search, or closed.
    const auto answer = [](const QString& number) {
        // Arms the answer for one picker, so it is called before each click that opens one. The
        // number is copied into the step, as answer() has returned long before the picker appears.
        whenShown<shell::PickerWindow>([number](shell::PickerWindow& picker) {
            // The picker class is general and the object name tells which list it shows. The name
            // makes sure that the order picker was opened and not another one.
            QCOMPARE(picker.objectName(), QStringLiteral("Tfrm_siparis_ara"));
            if (number.isEmpty()) {
                picker.reject();
                return;
            }
            picker.edt_ara->setText(number);
            picker.OKBtnClick();
        });
    };
    qint64 key = 0;
    const auto invoiceShown = [&](invoicing::Tfrm_fatura& invoice) {
        // A disabled button would ignore the mouse click, no picker would open, and the armed
        // answer would wait in vain. The check reports that state directly.
        QVERIFY(invoice.btn_siparisara->isEnabled());
        answer(QStringLiteral("SP-8"));
        QTest::mouseClick(invoice.btn_siparisara, Qt::LeftButton);
        QCOMPARE(invoice.edt_siparisno->text(), QStringLiteral("SP-8"));
        // A line starts with the header's order; its button picks another one.
        invoice.cxGrid1->item(0, invoicing::Tfrm_fatura::ColStokKodu)->setText(QStringLiteral("S1"));
        // A reference to the controller's own list, so the comparison after the second pick sees
        // the changed line without fetching it again.
        const QList<invoicing::InvoiceLine>& lines = invoice.controller().invoice().lines;
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).SIPARISNO, QStringLiteral("SP-8"));
        // The button for picking belongs to the current cell. It has to be visible for the order
        // number column before it can be clicked.
        invoice.cxGrid1->setCurrentCell(0, invoicing::Tfrm_fatura::ColSiparisNo);
        QVERIFY(invoice.btn_hucre->isVisible());
        answer(QStringLiteral("SP-7"));
        QTest::mouseClick(invoice.btn_hucre, Qt::LeftButton);
        // The line now has another order than the header. Both are compared again in the database
        // at the end, so the save must not level them.
        QCOMPARE(lines.at(0).SIPARISNO, QStringLiteral("SP-7"));
        answer(QString());
        // Closing the picker unchosen returns false and leaves the header's number, instead of
        // clearing it.
        QVERIFY(!invoice.btn_siparisaraClick());
        QCOMPARE(invoice.edt_siparisno->text(), QStringLiteral("SP-8"));
        invoice.edt_acikkapali->setCurrentText(QStringLiteral("Acık"));
        invoice.edt_acikkapaliActivated();
        QVERIFY2(invoice.btn_kaydetClick(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        // Read after the save. It stays 0 if the step fails earlier, which the check after the
        // opening call reports.
        key = invoice.controller().header().KAYITNO;
        // A saved invoice takes no order number until it is changed.
        QVERIFY(!invoice.btn_siparisaraClick());
        invoice.close();
    };
    invoicing::InvoiceWindowRequest request;
    request.newInvoiceKind = QStringLiteral("SATIŞ FATURASI");
    request.startNew = true;
    request.carikod = QStringLiteral("C1");
    std::function<void()> nextModal;
    // The same chain as in the delivery test: accept the account picker if one comes up, then run
    // the step on the invoice window.
    nextModal = [&] {
        QTimer::singleShot(0, qApp, [&] {
            QWidget* shown = nullptr;
            QTRY_VERIFY(
                (shown = QApplication::activeModalWidget()) &&
                (qobject_cast<accounts::Tfrm_firmaadi_ara*>(shown) || qobject_cast<invoicing::Tfrm_fatura*>(shown)));
            if (auto* picker = qobject_cast<accounts::Tfrm_firmaadi_ara*>(shown)) {
                picker->accept();
                nextModal();
                return;
            }
            invoiceShown(*qobject_cast<invoicing::Tfrm_fatura*>(shown));
        });
    };
    nextModal();
    QCOMPARE(p.opener.open(request), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(key > 0);
    // The header keeps SP-8, picked first, and the query after this one finds SP-7 on its line.
    // This shows that the later pick on the line did not reach the header.
    QCOMPARE(
        Query::scalar(p.db, p.db.defaultTransaction(),
                      QStringLiteral("select siparisno from fatura where kayitno = :k"), {{QStringLiteral("k"), key}})
            .toString(),
        QStringLiteral("SP-8"));
    QCOMPARE(Query::scalar(p.db, p.db.defaultTransaction(),
                           QStringLiteral("select siparisno from faturahareketi where faturakayitno = :k"),
                           {{QStringLiteral("k"), key}})
                 .toString(),
             QStringLiteral("SP-7"));
}

}  // namespace tst_orderwindow

// Stands outside the namespace and names both the namespace and the class. The generated moc file
// is included after it because a class with Q_OBJECT in a .cpp file needs its meta-object code in
// the same unit.
NORELSA_TEST_MAIN(tst_orderwindow, TestOrderWindow)

#include "tst_orderwindow.moc"
