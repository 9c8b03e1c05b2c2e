// The invoice window as a user works in it: opened through the program's
// own opener, the header filled, the lines typed with the keyboard, saved,
// printed, changed and saved again, over a real Firebird database with the
// day's rates in the rate table.

#include "accountcard.h"
#include "accountwindows.h"
#include "cari_hareket.h"
#include "cp1254.h"
#include "database.h"
#include "datagrid.h"
#include "datagridfilter.h"
#include "dataset.h"
#include "dayrate.h"
#include "dbchecks.h"
#include "decimal.h"
#include "defaultaccounts.h"
#include "displayformat.h"
#include "documentevents.h"
#include "documentplans.h"
#include "documentreminders.h"
#include "documentworkorders.h"
#include "firma_girisi.h"
#include "indexstatistics.h"
#include "invoiceduedates.h"
#include "invoicefollowups.h"
#include "invoicenewaccount.h"
#include "invoiceparameters.h"
#include "invoiceprints.h"
#include "invoicesidelists.h"
#include "invoicesms.h"
#include "invoicevocabulary.h"
#include "invoicewindowoutputs.h"
#include "invoicewindowparameters.h"
#include "invoicewindows.h"
#include "menuparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "onlinemonitor.h"
#include "opendocuments.h"
#include "pickerwindow.h"
#include "programwindows.h"
#include "query.h"
#include "reportdatasource.h"
#include "reportpreviewwindow.h"
#include "requests/accountrequests.h"
#include "requests/invoicerequests.h"
#include "requests/shellrequests.h"
#include "shellwindows.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_farkliolan.h"
#include "tfrm_fatura.h"
#include "tfrm_faturadetay.h"
#include "tfrm_firmaadi_ara.h"
#include "tfrm_kurara.h"
#include "tfrm_santiye_kaydi.h"
#include "tfrm_stokadi_arama.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cmath>

#include <functional>

namespace tst_invoiceentry {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

}  // namespace tst_invoiceentry

// QTest carries every data column as a QVariant, so addColumn<SideList> and QFETCH(SideList, list)
// only work once the enum is declared to the meta-type system. The macro specialises a Qt template
// and has to stand at global scope, which is why the namespace is closed before it and opened
// again after it.
Q_DECLARE_METATYPE(nor::invoicing::SideList)

namespace tst_invoiceentry {

namespace {

// The company the session works in. Fixture rows stored under this code are the ones the window
// lists; rows stored under "02" or "03" play the part of other companies, which the lists must
// leave out or show only where the user has a rights row.
const QString& kCompany = test::kTestCompany;

// Amounts are compared as whole kuruş, so two doubles that differ only in their last bits count as
// equal. It also lets an unrounded expectation meet a stored two-decimal amount: 3575.0 / 3 is
// 1191.666… and becomes 119167, the same as a stored 1191.67. An error smaller than half a kuruş
// therefore goes unseen, and tests that care about it check the distance themselves.
qint64 kurus(double amount)
{
    return qRound64(amount * 100.0);
}

/// A fresh database with a customer, two USD-priced stock cards, the day's
/// USD 32,5 and EURO 35 in the rate table, the user's rights and the
/// window's parameters; the program folder holds the invoice layout.
struct Books {
    // Members are initialised in the order they are declared, and the later ones use the earlier:
    // db and tr refer into t, and session takes db and the path of folder. Moving session above
    // folder would read a path from an object not yet built. Destruction runs the other way, so
    // the session goes before its database and its folder.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    // A test queues its replies to yes/no questions in answers before the command that asks them,
    // and reads what the user would have been told from shown or last(). Tests clear shown just
    // before the step they look at, so that its first entry or its whole list can be compared.
    RecordedMessages messages;
    // The login name turns up again in the line that deleting an invoice writes to log.txt, where
    // newInvoiceShowsNoFiguresOfTheOneBefore expects "----ali----". The temporary folder serves as
    // the program folder, so layouts, log, language files and saved table settings of one test do
    // not reach another.
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};

    /// `parameterChanges` as test::seedInvoiceParameters takes them ("72=E").
    explicit Books(const QStringList& parameterChanges = {})
    {
        // The window looks for its layout in the program folder, so the shipped one has to be
        // there before the first print. missingLayoutIsToldAndNothingMarked takes it away again,
        // and the series print adds fatura2.frf and fatura3.frf beside it.
        QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(QStringLiteral("fatura.frf")),
                    QDir(folder.path()).filePath(QStringLiteral("fatura.frf")));
        QVariantHash card{{QStringLiteral("adres"), QStringLiteral("Adres")},
                          {QStringLiteral("v_dairesi"), QStringLiteral("Kadıköy")},
                          {QStringLiteral("v_no"), QStringLiteral("1234567890")}};
        card.insert(test::noBalance());
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, card});
        // The two cards differ in price and in VAT rate, 11 USD at 20 % and 19 USD at 10 %, so a
        // line priced from the wrong card or taxed at the wrong rate shows in the totals. A price
        // typed into the line takes the place of the card's, as in "STK1\n5\n12,50\n"; an empty
        // Enter on the price keeps the card's.
        addStock(QStringLiteral("STK1"), 11, 20);
        addStock(QStringLiteral("STK2"), 19, 10);
        // The buying and the selling price get the same figure, so a test on these rates does not
        // depend on which of the two the window takes. lineRateFromThePickerOfTheInvoiceDay, where
        // the difference matters, inserts its own rows with 32,9 and 33,1. The rows are dated
        // today at midnight, the day a new invoice carries.
        for (const auto& [currency, rate] : {std::pair{"USD", 32.5}, std::pair{"EURO", 35.0}})
            Query::exec(db, tr,
                        QStringLiteral("insert into kurtakibi (kayit_no, doviz_aciklamasi, doviz_birimi, doviz_turu, "
                                       "alistutari, satistutari, tarih) values (gen_id(AUTOINCKURTAKIBI, 1), "
                                       "'MERKEZ BANKASI', :b, 'NORMAL', :r, :r, :t)"),
                        {{QStringLiteral("b"), QString::fromLatin1(currency)},
                         {QStringLiteral("r"), rate},
                         {QStringLiteral("t"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
        for (const QString& module : {QStringLiteral("fatura"), QStringLiteral("cari")})
            test::grantRights(db, module, shell::Rights::full());
        // The parameters have to be in the database before a window opens, because changes such as
        // "72=E" decide what the window shows and asks. A QVERIFY that fails here returns from the
        // constructor alone: the failure is recorded, but the test function that built the Books
        // runs on.
        QVERIFY(test::seedInvoiceParameters(db, messages, parameterChanges));
        // Whatever was said while the parameters were stored is dropped, so a test that reads
        // shown meets only the messages of its own steps.
        messages.shown.clear();
    }

    /// A stock card priced in USD, 100 in stock.
    void addStock(const QString& code, double price, double vat)
    {
        QVariantHash columns{{QStringLiteral("birim"), QStringLiteral("Adet")},
                             {QStringLiteral("kdv"), vat},
                             {QStringLiteral("satisfiyati1"), price},
                             {QStringLiteral("alisfiyati1"), price}};
        columns.insert(test::openingStock(100));
        // Inserted after the opening stock has been merged in, so USD is what the card ends up
        // with whatever columns the helper brought. Tests of TL-priced goods either change
        // parabirimi on all cards with an update or add a card of their own.
        columns.insert(QStringLiteral("parabirimi"), QStringLiteral("USD"));
        test::addStock(db, {code, {}, kCompany, columns});
    }

    /// One row of a statement as name → value.
    QVariantHash row(const QString& sql, const QVariantHash& params)
    {
        Query q(db, tr);
        q.prepare(sql);
        q.bindAll(params);
        q.execute();
        QVariantHash out;
        // Without a row the answer is an empty hash, and every value() taken from it is an invalid
        // QVariant that reads as 0 or as an empty text. A test that expects a zero or an empty
        // column should therefore also check a column that cannot be empty, or isEmpty() itself.
        if (!q.next()) return out;
        // Firebird folds unquoted names to upper case, and the keys follow the names the query
        // reports. The SQL may say kayitno or give an alias, as in "count(*) n", but the lookups
        // have to say "KAYITNO" and "N".
        for (int i = 0; i < q.fieldCount(); ++i) out.insert(q.field(i).name, q.value(i));
        return out;
    }

    // Serves for any statement that yields one number, sums as well as counts. A sum over no rows
    // is null in SQL and comes out as 0 here, so an expected sum of 7 also proves that rows exist,
    // while an expected 0 does not tell an empty table from a zero total.
    qint64 count(const QString& sql, const QVariantHash& params)
    {
        return Query::scalar(db, tr, sql, params).toLongLong();
    }
};

/// Runs `drive` on the invoice window once the program's opener shows it
/// through the main menu's "Fatura", and answers the dialogs it opens on
/// the way: the account picker a new invoice opens is closed, the print
/// preview is closed, the site-posting dialog is read and closed.
struct Road {
    Books& books;
    // Built from books, so books has to stay the first member. The opener is also where tests
    // register further windows, such as the account card or the shell's, before they call run().
    shell::ModuleOpener opener{books.session, books.messages};
    stock::OpenDocuments documents;
    QStringList previews;
    /// Answers to the input boxes the window asks, in order: the text typed,
    /// or the item chosen from a list.
    QStringList answers;
    // Filled for each input box that comes to the front, answered or cancelled, so a test can
    // check both which questions were asked and that no others were. The proposals list runs
    // parallel to it.
    QStringList asked;
    QStringList proposals;  ///< the text each input box offered
    QList<contracts::SiteMovementInputs> sitePostings;
    int pickersShown = 0;
    QStringList valuePickers;  ///< the column each distinct-value picker listed
    // Set once the driver has returned. It is what tells a test that passed from one whose window
    // never came to the front: run() fails at its end when this is still false.
    bool driven = false;

    /// `wholeProgram`: every window of the program is registered, as the
    /// program does, so the commands that open other modules' windows are live.
    explicit Road(Books& b, bool wholeProgram = false) : books(b)
    {
        // The small registration is enough for work inside the invoice window and keeps most tests
        // to one module. windowKeys_eachReachesItsOwnCommand asks for the whole program, because
        // two commands sharing a key only collide when both are live.
        if (wholeProgram)
            shell::registerProgramWindows(opener, documents);
        else
            registerInvoiceWindows(opener, documents);
        // The modules that follow an invoice's save, as the program subscribes them.
        shell::DocumentEvents& events = *opener.events();
        // The subscribers hang on this opener's own event hub, so each Road has to subscribe them
        // anew and before the window saves anything. Left out, an invoice would still be stored,
        // but its online-monitor row, its payment plan and its reminder would be missing.
        shell::OnlineMonitor::subscribe(events);
        cashbank::DocumentPlans::subscribe(events);
        messaging::DocumentReminders::subscribe(events);
        translation::DocumentWorkOrders::subscribe(events);
    }

    /// `open` opens the invoice window, by default the main menu's "Fatura".
    void run(const std::function<void(Tfrm_fatura&)>& drive,
             const std::function<shell::ModuleOpener::Outcome()>& open = {})
    {
        // A modal dialog blocks the code that opened it, yet its event loop goes on delivering
        // timers. This timer therefore fires while the driver is waiting inside a click or a save,
        // finds the dialog in front and answers it. It is a separate timer from the one that
        // starts the driver, because a timer does not fire again while its own slot is still
        // running.
        QTimer dialogs;
        dialogs.setInterval(10);
        QObject::connect(&dialogs, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // The dialog in front is recognised by its class and answered once per tick; a window
            // none of the branches knows is left alone, so tests that open other windows bring a
            // timer of their own. Rejecting the account picker means no account was chosen, and
            // the count lets a test prove that a picker did or did not appear.
            if (auto* picker = qobject_cast<accounts::Tfrm_firmaadi_ara*>(modal)) {
                ++pickersShown;
                picker->reject();
            } else if (auto* preview = qobject_cast<ReportPreviewWindow*>(modal)) {
                previews << preview->windowTitle();
                preview->reject();
            } else if (auto* values = qobject_cast<shell::Tfrm_farkliolan*>(modal)) {
                valuePickers << values->inputs.alan;
                values->reject();
            } else if (auto* sites = qobject_cast<shell::PickerWindow*>(modal);
                       sites && sites->objectName() == QLatin1String("Tfrm_santiyeara")) {
                sites->reject();  // the site picker of a first posting, over the dialog
            } else if (auto* site = qobject_cast<contracts::Tfrm_santiye_kaydi*>(modal)) {
                // The inputs are copied before the dialog is rejected, since the test reads them
                // after run() has ended and the dialog with it. Rejecting keeps the posting itself
                // from being made.
                sitePostings << site->inputs;
                site->reject();
            } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                asked << input->windowTitle();
                proposals << input->textValue();
                // An empty queue stands for a user who presses cancel.
                // followUpBoxesWriteWithTheSave uses exactly this for its row in which no reminder
                // may be written, so a test that expects an answer has to queue it before the
                // command runs.
                if (answers.isEmpty()) {
                    input->reject();
                    return;
                }
                // The replies are used up in order. For an instalment plan the queue {"3", "B1 -
                // Ziraat"} answers first the number of instalments and then the bank list, where
                // the text has to match an entry as it is shown.
                input->setTextValue(answers.takeFirst());
                input->accept();
            }
        });
        dialogs.start();
        // The window drives once it is the dialog in front (a new invoice
        // first opens the account picker over it).
        QTimer start;
        // The timer polls for the moment the invoice window is the active modal widget. While
        // another dialog lies over it the cast yields null and the tick passes; once the dialogs
        // timer has closed that one, a later tick finds the window itself.
        start.setInterval(20);
        bool started = false;
        QObject::connect(&start, &QTimer::timeout, [this, drive, &start, &started] {
            auto* w = qobject_cast<Tfrm_fatura*>(QApplication::activeModalWidget());
            if (!w || started) return;
            // Both guards are set before the driver starts, because the driver runs nested event
            // loops of its own. The lambda holds start and started by reference; they live on the
            // stack of run(), which stays there because the open call below does not return before
            // the window has closed.
            started = true;
            start.stop();
            w->activateWindow();
            // Key presses go to the focus widget, and there is none worth typing into before the
            // window is active. If it does not become active in time the driver is skipped, driven
            // stays false and run() reports the failure.
            if (QTest::qWaitForWindowActive(w)) {
                // A QVERIFY or QCOMPARE that fails inside the driver returns from that lambda
                // only. The failure is recorded, driven is still set, and the window is closed
                // below as after a good run.
                drive(*w);
                driven = true;
            }
            // Replaces whatever the driver left in the queue, so the questions an unsaved invoice
            // raises at closing are answered No and a leftover Yes cannot store it. Tests that set
            // their own answer as the last step of the driver are overruled here.
            books.messages.answers = {false, false};
            w->close();
            // A driver that stopped half-way leaves an invoice the close keeps open.
            if (w->isVisible()) w->hide();
        });
        start.start();
        // The open call blocks until the window has closed, with both timers working inside it. A
        // failed comparison leaves run() only, so callers that depend on a result, such as a saved
        // key, verify it again afterwards.
        QCOMPARE(open ? open() : opener.open(QStringLiteral("Fatura")), shell::ModuleOpener::Outcome::Opened);
        QVERIFY(driven);
    }
};

/// Types into whatever has the focus, as a user at the keyboard: "\n" is Enter.
void type(const QString& keys)
{
    // The focus widget is asked for afresh at each character, because typing opens an editor over
    // the cell and Enter moves on to another. In the line grid "STK1\n5\n12,50\nSTK2\n" goes code,
    // quantity, price and then the code of the next line, and ends on the quantity of the second
    // line.
    for (const QChar c : keys) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // Only characters of Latin-1 can be sent as a key here; toLatin1() gives 0 for any other,
        // and a question mark is typed in its place. Texts with letters such as ş or ğ therefore
        // go into a box through an input-method event or setText instead.
        if (c == QLatin1Char('\n'))
            QTest::keyClick(focus, Qt::Key_Return);
        else
            QTest::keyClick(focus, c.toLatin1() ? c.toLatin1() : '?', Qt::NoModifier);
    }
}

/// Types `text` into a box and leaves it with Tab.
void fill(QLineEdit* box, const QString& text)
{
    // Selecting everything first makes the typed text replace what the box holds rather than being
    // added to it; a rate box shows "32,5000" before a new rate is typed.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    // The entry ends with the Return key, on which a line edit reports that editing is finished;
    // the window then takes the value into the invoice. Without it the text would stand in the box
    // while the header kept its former value, so a test that reads the header should use fill() or
    // send the signal itself.
    QTest::keyClick(box, Qt::Key_Return);
}

/// A cell of the line grid, with the keyboard's focus; by default the code
/// cell of the grid's empty last line, ready for typing.
void focusLines(Tfrm_fatura& w, int row = -1, int column = Tfrm_fatura::ColStokKodu)
{
    // A closed preview or picker leaves the window to be activated again.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The grid needs the focus before the current cell is set, so that the characters type() sends
    // next arrive at that cell. Row -1 means the last row, which on an invoice open for entry is
    // the empty one waiting for a new code; callers working on a stored line pass its row.
    w.cxGrid1->setFocus();
    w.cxGrid1->setCurrentCell(row < 0 ? w.cxGrid1->rowCount() - 1 : row, column);
}

/// A sales invoice for C1 of the lines typed as `keys` (see type()), saved; its key, 0 when refused.
qint64 saveTyped(Tfrm_fatura& w, const QString& keys)
{
    fill(w.edt_carikod, QStringLiteral("C1"));
    focusLines(w);
    type(keys);
    // The key is read from the header the window holds after the save. With the parameter that
    // starts the next invoice straight away that header already belongs to the new one, so
    // savedInvoiceIsMonitoredAndBarcodeSaleStartsTheNext saves by hand instead of calling this.
    return w.btn_kaydetClick() ? w.controller().header().KAYITNO : 0;
}

/// A double click on row `row` of a list, as the mouse gives it.
void doubleClickRow(DataGrid* grid, int row)
{
    QTableView* view = grid->view();
    // The list read just now is laid out first, as it is before a user can click it.
    QApplication::processEvents();
    const QModelIndex index = view->model()->index(row, 0);
    // A row outside the visible part has no rectangle to click, so it is scrolled into view before
    // its place is measured. The events go to the viewport, which receives the mouse in an item
    // view, and an ordinary click precedes the double click as it does with a real mouse.
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

// QtTest runs the private slots in the order they are declared; a slot ending in _data supplies
// the rows for the slot of the same name, which then runs once per row. The class holds no
// members: each test builds its own Books and usually one Road, and where a second Road is opened
// over the same Books it sees what the first one stored.
class TestInvoiceEntry : public QObject {
    Q_OBJECT
private slots:
    void usdInvoiceTypedThroughTheWindowPostsHandComputedRows();
    void fractionalLines_storedToTheKurusTheTablesValuesAreTheHeaders_data();
    void fractionalLines_storedToTheKurusTheTablesValuesAreTheHeaders();
    void usdLinePricedWithoutTheDaysRate_isRefusedNotStoredAtOne();
    void tlPrintOfAUsdInvoiceWithoutItsRate_isRefusedNotPrintedAtOne_data();
    void tlPrintOfAUsdInvoiceWithoutItsRate_isRefusedNotPrintedAtOne();
    void dayWithoutRates_rateBoxesSayKurYokNotOne();
    void foreignLineOnADayWithoutRates_isNeverPricedAtOne_data();
    void foreignLineOnADayWithoutRates_isNeverPricedAtOne();
    void typedLinesLeaveTheHeaderAlone();
    void requestedRates_fromTheAccountTypedAndSaved();
    void newInvoiceOpensTheNamePickerWithTheWindowsSearchAndPriceFormat();
    void lineGridSearchesTypedLettersUnderItsParameter_data();
    void lineColumns_parameterRowsHideAndName_data();
    void lineColumns_parameterRowsHideAndName();
    void defaultAccountFile_readAtOpeningUnder58_data();
    void defaultAccountFile_readAtOpeningUnder58();
    void lineGridSearchesTypedLettersUnderItsParameter();
    void withholdingFollowsTheLinesAsTheVatDoes();
    void profitOfAUsdInvoiceOfATlPricedStockIsInUsd();
    void escapeLeavesTheLineAsItWas();
    void printingMarksTheInvoiceAndWarnsTheSecondTime();
    void sitePostingOpensWithTheInvoicesInputs();
    void changedQuantityIsSavedAndPrintedAgain();
    void unsavedEntryGoesOnlyAfterItsQuestion();
    void newInvoiceShowsNoFiguresOfTheOneBefore();
    void abandonedNewInvoice_takesItsStatusWordsAway();
    void currencyTotals_nameTheDocumentsCurrencyInTheirHeadings();
    void tlInvoicesCurrencyTotal_isTheInvoiceTotalWithItsVat_data();
    void tlInvoicesCurrencyTotal_isTheInvoiceTotalWithItsVat();
    void dueDateAndInstalmentsFromTheMenus();
    void cashInvoicePostsToTheChosenCashBox();
    void savedInvoiceIsMonitoredAndBarcodeSaleStartsTheNext();
    void missingLayoutIsToldAndNothingMarked();
    void windowReopensAtTheSizeItWasLeft();
    void oneInvoiceShownAlone_data();
    void oneInvoiceShownAlone();
    void ledgerRowDoubleClickShowsItsInvoice();
    void newInvoiceFromTheAccountCardStartsOnItsAccount();
    void accountInvoiceLinesFromTheAccountCard();
    void invoiceLinesFooterCoversLinesNotFetched_data();
    void invoiceLinesFooterCoversLinesNotFetched();
    void invoiceLines_openOnTheNewestLinesReadOneBatchByIndex_data();
    void invoiceLines_openOnTheNewestLinesReadOneBatchByIndex();
    void openerSetsTheKindAndPriceColumn_data();
    void openerSetsTheKindAndPriceColumn();
    void followUpBoxesWriteWithTheSave_data();
    void followUpBoxesWriteWithTheSave();
    void headerToolsThroughTheProgramsOpener();
    void enterInAHeaderBoxPressesNoButton();
    void newAccountCardRefusals_data();
    void newAccountCardRefusals();
    void newAccountCardFromTheHeader();
    void vatBoxIsRedWhileAnOpenInvoiceLeavesItEmpty();
    void vatBoxShowsTheLockedGreyAfterItsAlert();
    void preparedSmsTexts_data();
    void preparedSmsTexts();
    void sidePanelAndLowerTabs();
    void sideLists_openOnTheirFirstRowsReadOneBatchByIndex_data();
    void sideLists_openOnTheirFirstRowsReadOneBatchByIndex();
    void invoiceFormsOfTheToolsMenu();
    void instalmentSaleTakesTheSavedInvoice();
    void seriesPrintRunsEveryDesignOverEveryInvoice();
    void detailsAndListCommandsThroughTheProgram();
    void lineRateFromThePickerOfTheInvoiceDay_data();
    void lineRateFromThePickerOfTheInvoiceDay();
    void captionsInTheLoginsLanguage();
    void windowKeys_eachReachesItsOwnCommand();
    void lineMenuSavesOrCancelsTheCellBeingTyped();
};

// The window opened on a day without rates prices a USD card's line of a TL
// invoice at 1; a rate entered before the save gave the header its rate while
// the line stayed at 1: 5 USD of goods stored as 5 TL.
void TestInvoiceEntry::usdLinePricedWithoutTheDaysRate_isRefusedNotStoredAtOne()
{
    Books b;
    Query::exec(b.db, b.tr, QStringLiteral("delete from kurtakibi"));
    b.tr.commitWrites();
    Road road(b);
    // Starts at true so that a driver which stops before the save cannot make the check for a
    // refusal succeed.
    bool saved = true;
    road.run([&](Tfrm_fatura& w) {
        w.edt_doviz->setCurrentText(QStringLiteral("TL"));
        w.edt_dovizActivated();
        fill(w.edt_carikod, QStringLiteral("C1"));
        focusLines(w);
        // The price is left untouched, so the line takes the card's 11 USD. With the rate table
        // empty there is no rate to turn that into TL, and the line keeps its missing rate even
        // though the rates inserted next give the save a rate for the header.
        type(QStringLiteral("STK1\n5\n"));
        QCOMPARE(w.controller().invoice().lines.size(), 1);
        for (const auto& [currency, rate] : {std::pair{"USD", 32.5}, std::pair{"EURO", 35.0}})
            Query::exec(b.db, b.tr,
                        QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                                       "values (gen_id(AUTOINCKURTAKIBI, 1), :b, 'NORMAL', :r, :t)"),
                        {{QStringLiteral("b"), QString::fromLatin1(currency)},
                         {QStringLiteral("r"), rate},
                         {QStringLiteral("t"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
        b.tr.commitWrites();
        b.messages.shown.clear();
        saved = w.btn_kaydetClick();
    });
    QVERIFY(!saved);
    // The refusal has to name the stock code and its currency, so the user knows which line to
    // price again. All recorded messages are joined because the save may tell other things around
    // it.
    QVERIFY2(b.messages.shown.join(QLatin1Char('\n'))
                 .contains(shell::DayRate::unpriced(QStringLiteral("STK1"), QStringLiteral("USD"))),
             qPrintable(b.messages.shown.join(QLatin1Char('|'))));
    // Not even a header may remain: the refusal has to come before anything is written.
    QCOMPARE(b.count(QStringLiteral("select count(*) from fatura"), {}), 0);
}

// "TL Fatura Çıktısı Al" of a USD invoice kept without its rate printed its
// USD amounts as TL (the print took a missing rate as 1).
void TestInvoiceEntry::tlPrintOfAUsdInvoiceWithoutItsRate_isRefusedNotPrintedAtOne_data()
{
    QTest::addColumn<double>("keptRate");
    QTest::addColumn<bool>("printed");
    // Both 0 and 1 count as no rate for a USD invoice and must stop the TL print; the third row
    // proves that the check does not stop an invoice whose rate is known.
    QTest::newRow("no rate (0)") << 0.0 << false;
    QTest::newRow("the stand-in 1") << 1.0 << false;
    QTest::newRow("its rate 32,5") << 32.5 << true;
}

void TestInvoiceEntry::tlPrintOfAUsdInvoiceWithoutItsRate_isRefusedNotPrintedAtOne()
{
    QFETCH(double, keptRate);
    QFETCH(bool, printed);
    Books b;
    // The header is copied out of the window, since the controller it comes from is gone once
    // run() returns. The first Road sits in its own block, so its opener and window are finished
    // before the row is changed and the invoice opened again.
    InvoiceHeader saved;
    {
        Road road(b);
        road.run([&](Tfrm_fatura& w) {
            w.edt_doviz->setCurrentText(QStringLiteral("USD"));
            w.edt_dovizActivated();
            QVERIFY(saveTyped(w, QStringLiteral("STK1\n2\n10\n")) > 0);
            saved = w.controller().header();
        });
    }
    QVERIFY(saved.KAYITNO > 0);
    QCOMPARE(saved.DOVIZPARABIRIMI, QStringLiteral("USD"));
    // A row kept as an older program left it.
    Query::exec(b.db, b.tr, QStringLiteral("update fatura set usdkuru = :r where kayitno = :k"),
                {{QStringLiteral("r"), keptRate}, {QStringLiteral("k"), saved.KAYITNO}});
    b.tr.commitWrites();
    InvoiceWindowRequest invoice;
    invoice.invoice = saved.KAYITNO;
    Road road(b);
    road.run(
        [&](Tfrm_fatura& w) {
            QCOMPARE(w.controller().header().KAYITNO, saved.KAYITNO);
            // This box asks for the print in TL, which multiplies the USD amounts by the rate kept
            // with the invoice. Left unticked, the missing rate would not matter to the print and
            // the refusal could not be seen.
            w.CheckBox3->setChecked(true);
            b.messages.shown.clear();
            // The command itself says whether it printed. When it refuses, the message has to be
            // the only one shown and has to carry the currency and the invoice's own day, not
            // today's by chance, which is why the date is taken from the stored header.
            QCOMPARE(w.Raporla1Click(), printed);
            if (!printed)
                QCOMPARE(b.messages.shown,
                         QStringList{shell::DayRate::missing(QStringLiteral("USD"), saved.FATURATARIHI.date())});
        },
        [&] { return road.opener.open(invoice); });
    QCOMPARE(road.previews.isEmpty(), !printed);
    // A refused print marks nothing printed.
    QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select fyazildi from fatura where kayitno = :k"),
                           {{QStringLiteral("k"), saved.KAYITNO}})
                 .toString(),
             printed ? QStringLiteral("E") : QStringLiteral("H"));
}

// A day without rates: the invoice window showed "1,0000" as the USD and EURO
// rate, the stand-in it holds, as if it were the day's rate.
void TestInvoiceEntry::dayWithoutRates_rateBoxesSayKurYokNotOne()
{
    Books b;
    Query::exec(b.db, b.tr, QStringLiteral("delete from kurtakibi"));
    b.tr.commitWrites();
    // The session's own rates are set to 1 as well, the value it holds on a day without rates. The
    // boxes must then be empty and show their placeholder; an empty text alone would not tell the
    // user why there is no figure.
    b.session.ctx.dolarkuru = 1.0;
    b.session.ctx.eurokuru = 1.0;
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURAYI DÜZENLE"));
        for (QLineEdit* box : {w.edt_usdkuru, w.edt_eurokuru}) {
            QCOMPARE(box->text(), QString());
            QCOMPARE(box->placeholderText(), QStringLiteral("kur yok"));
        }
    });
}

// A day without rates: the window priced a USD card on a TL invoice, and a
// TL card on a USD invoice, at the stand-in rate 1 it held, so 425 TL read
// as 425 USD until the save refused it. A line of the invoice's own currency
// is rightly at 1; a rate typed into the header prices the others.
void TestInvoiceEntry::foreignLineOnADayWithoutRates_isNeverPricedAtOne_data()
{
    // The four columns describe one typed line in two states. Before a rate is typed the line of a
    // foreign card must carry 0, so its unit price in the invoice's currency is 0 too and cannot
    // be mistaken for a real one; after USD 42,50 is typed it must carry the rate between the two
    // currencies.
    QTest::addColumn<QString>("invoice");   ///< the invoice's currency
    QTest::addColumn<QString>("card");      ///< the card's price currency
    QTest::addColumn<double>("lineRate");   ///< the line's rate before a rate is typed
    QTest::addColumn<double>("typedRate");  ///< the line's rate once USD 42,50 is typed
    QTest::newRow("USD card on a TL invoice") << "TL"
                                              << "USD" << 0.0 << 42.5;
    // The rate runs from the card's currency to the invoice's. A TL card on a USD invoice
    // therefore gets the inverse, 1 / 42,5 = 0,0235…, while a USD card on a TL invoice gets 42,5
    // as it stands.
    QTest::newRow("TL card on a USD invoice") << "USD"
                                              << "TL" << 0.0 << 1.0 / 42.5;
    QTest::newRow("USD card on a USD invoice") << "USD"
                                               << "USD" << 1.0 << 1.0;
}

void TestInvoiceEntry::foreignLineOnADayWithoutRates_isNeverPricedAtOne()
{
    QFETCH(QString, invoice);
    QFETCH(QString, card);
    QFETCH(double, lineRate);
    QFETCH(double, typedRate);
    Books b;
    Query::exec(b.db, b.tr, QStringLiteral("delete from kurtakibi"));
    // Turns both cards to the row's currency and leaves the prices alone, so STK2 costs 19 of
    // whichever currency is tested.
    Query::exec(b.db, b.tr, QStringLiteral("update stok set parabirimi = :c"), {{QStringLiteral("c"), card}});
    b.tr.commitWrites();
    b.session.ctx.dolarkuru = 1.0;
    b.session.ctx.eurokuru = 1.0;
    Road road(b);
    qint64 saved = 0;
    road.run([&](Tfrm_fatura& w) {
        // No rate of the day: the invoice holds none, not 1.
        QCOMPARE(w.controller().header().USDKURU, 0.0);
        QCOMPARE(w.controller().header().EUROKURU, 0.0);
        w.edt_doviz->setCurrentText(invoice);
        w.edt_dovizActivated();
        fill(w.edt_carikod, QStringLiteral("C1"));
        focusLines(w);
        type(QStringLiteral("STK2\n2\n"));
        QCOMPARE(w.controller().invoice().lines.size(), 1);
        const InvoiceLine& l = w.controller().invoice().lines.first();
        QCOMPARE(l.PARABIRIMI, card);
        QCOMPARE(l.DOVIZKURU, lineRate);
        QCOMPARE(l.BIRIMFIYATI, l.TUTAR * lineRate);
        // The rate typed into the header prices the line.
        fill(w.edt_usdkuru, QStringLiteral("42,50"));
        QCOMPARE(w.controller().header().USDKURU, 42.5);
        // The line is fetched from the list again after the header changed, because a reference
        // taken earlier need not survive a change of the list. The comparison allows a tiny
        // difference, since 1 / 42,5 has no exact binary form.
        const InvoiceLine& priced = w.controller().invoice().lines.first();
        QVERIFY2(qAbs(priced.DOVIZKURU - typedRate) < 1e-12, qPrintable(QString::number(priced.DOVIZKURU)));
        saved = w.btn_kaydetClick() ? w.controller().header().KAYITNO : 0;
    });
    QVERIFY2(saved > 0, qPrintable(b.messages.shown.join(QLatin1Char('|'))));
    // 2 × 19 at its rate: the stored line and the invoice's rate agree.
    const QVariantHash line =
        b.row(QStringLiteral("select dovizkuru, birimfiyati from faturahareketi where faturakayitno = :k"),
              {{QStringLiteral("k"), saved}});
    // For the USD card 19 × 42,5 gives 807,50 TL. For the TL card 19 / 42,5 is 0,447… USD, which
    // counts as 45 kuruş, so the check holds whether the column keeps more decimals or two.
    QCOMPARE(kurus(line.value(QStringLiteral("BIRIMFIYATI")).toDouble()), kurus(19.0 * typedRate));
    QCOMPARE(b.row(QStringLiteral("select usdkuru from fatura where kayitno = :k"), {{QStringLiteral("k"), saved}})
                 .value(QStringLiteral("USDKURU"))
                 .toDouble(),
             42.5);
}

void TestInvoiceEntry::fractionalLines_storedToTheKurusTheTablesValuesAreTheHeaders_data()
{
    QTest::addColumn<QString>("currency");  ///< the invoice's
    QTest::addColumn<QString>("cards");     ///< the cards' price currency
    // The prices are chosen so that the products do not end on whole kuruş: 0,37 × 3 × 42,5 is
    // 47,175 and 0,2813 × 7 × 42,5 is 83,68675. Prices such as 10 or 12,50 would give the same
    // totals whether rounding happened per line or at the end, and would prove nothing.
    QTest::addColumn<double>("price1");     ///< the cards' sale prices, 20 % and 10 % VAT
    QTest::addColumn<double>("price2");
    // A line's amounts are a price × quantity × rate product: each is stored to
    // the kuruş, the totals are the sums of the stored lines, and the header's
    // value in a line currency is the per-currency table's (one rounded total
    // at the rate, never the sum of unrounded line values). 3 and 7 of each.
    QTest::newRow("TL invoice of USD cards at 42,50") << "TL"
                                                      << "USD" << 0.37 << 0.2813;
    // The other direction divides by the rate: 10,13 × 3 / 42,5 is 0,715… and 3,3125 × 7 / 42,5 is
    // 0,545…, again with decimals beyond the kuruş that have to be settled per line.
    QTest::newRow("USD invoice of TL cards at 42,50") << "USD"
                                                      << "TL" << 10.13 << 3.3125;
}

void TestInvoiceEntry::fractionalLines_storedToTheKurusTheTablesValuesAreTheHeaders()
{
    QFETCH(QString, currency);
    QFETCH(QString, cards);
    QFETCH(double, price1);
    QFETCH(double, price2);
    Books b;
    Query::exec(
        b.db, b.tr,
        QStringLiteral("update kurtakibi set alistutari = 42.5, satistutari = 42.5 where doviz_birimi = 'USD'"));
    // The two cards carry different VAT rates, 20 % and 10 %, so the tax is also rounded on two
    // lines separately. They get their opening stock and currency here instead of through
    // Books::addStock, which always stores USD.
    for (const auto& [code, vat, price] : {std::tuple{"K1", 20, price1}, std::tuple{"K2", 10, price2}}) {
        QVariantHash columns{{QStringLiteral("birim"), QStringLiteral("Adet")},
                             {QStringLiteral("kdv"), vat},
                             {QStringLiteral("satisfiyati1"), price}};
        columns.insert(test::openingStock(100));
        columns.insert(QStringLiteral("parabirimi"), cards);
        test::addStock(b.db, {QString::fromLatin1(code), {}, kCompany, columns});
    }
    b.tr.commitWrites();
    // The empty Enter after the quantity passes over the price and keeps the card's, because a
    // typed price would lose the decimals this test is about.
    const QString keys = QStringLiteral("K1\n3\n\nK2\n7\n\n");
    Road road(b);
    QStringList table;
    QString shownTotal, shownTl;
    road.run([&](Tfrm_fatura& w) {
        w.edt_doviz->setCurrentText(currency);
        w.edt_dovizActivated();
        QVERIFY(saveTyped(w, keys) > 0);
        shownTotal = w.lbl_geneltoplam->text();
        shownTl = w.lbl_tltutari->text();
        // Of the totals table the cells 0, 5 and 6 are read: the currency, the total in the
        // invoice's currency and the total in the line currency. They are collected while the
        // window lives and compared with the stored header afterwards.
        for (int r = 0; r < w.cxGridTtutarlari->rowCount(); ++r)
            table << w.cxGridTtutarlari->item(r, 0)->text() + QLatin1Char('|') +
                         w.cxGridTtutarlari->item(r, 5)->text() + QLatin1Char('|') +
                         w.cxGridTtutarlari->item(r, 6)->text();
    });
    QVERIFY(road.driven);
    const QVariantHash h = b.row(QStringLiteral("select geneltoplam, malzemetutari, kdvtutari, tltutari, dolartutari "
                                                "from fatura"),
                                 {});
    // Every amount of every line in whole kuruş; the goods, the VAT and the grand total their sums.
    Query q(b.db, b.tr);
    q.prepare(
        QStringLiteral("select buruttutar, iskontotutari, iskontotutari2, nettutar, kdvtutari, toplamtutar, "
                       "dovizlitutar from faturahareketi"));
    q.execute();
    qint64 net = 0, vat = 0, total = 0;
    int lines = 0;
    while (q.next()) {
        ++lines;
        // The distance from the nearest whole kuruş is measured directly, because comparing
        // through kurus() would round the difference away. A stored 47,175 lies half a kuruş off
        // and fails; 47,18 passes, with room only for binary noise.
        for (int c = 0; c < q.fieldCount(); ++c)
            QVERIFY2(std::abs(q.value(c).toDouble() * 100.0 - static_cast<double>(kurus(q.value(c).toDouble()))) < 1e-6,
                     qPrintable(q.field(c).name + QLatin1Char(' ') + q.value(c).toString()));
        // The positions follow the order of the select: 3 is the net, 4 the VAT and 5 the total of
        // the line. They are added as integers, so the sum brings no rounding error of its own
        // into the comparison with the header.
        net += kurus(q.value(3).toDouble());
        vat += kurus(q.value(4).toDouble());
        total += kurus(q.value(5).toDouble());
    }
    QCOMPARE(lines, 2);
    QCOMPARE(kurus(h.value(QStringLiteral("MALZEMETUTARI")).toDouble()), net);
    QCOMPARE(kurus(h.value(QStringLiteral("KDVTUTARI")).toDouble()), vat);
    QCOMPARE(kurus(h.value(QStringLiteral("GENELTOPLAM")).toDouble()), total);
    // One table row, the cards' currency: its total is the invoice's, its
    // own-currency total the header's value in that currency as the window shows it.
    const auto shown = [](const QVariant& v) {
        return displayformat::formatNumber(v.toDouble(), QStringLiteral("#,##0.00"));
    };
    // The header keeps the value of the invoice in each currency in a column of its own. For TL
    // cards the figure to match is the TL value the window shows, for USD cards the stored USD
    // value written in the same format, so the text in the table can be compared as it is.
    const QString own = cards == QLatin1String("TL") ? shownTl : shown(h.value(QStringLiteral("DOLARTUTARI")));
    QCOMPARE(table, QStringList{cards + QLatin1Char('|') + shownTotal + QLatin1Char('|') + own});
    QCOMPARE(shownTl, shown(h.value(QStringLiteral("TLTUTARI"))));
}

// The longest path of the class: header, two lines, two line discounts and a header discount are
// entered in the window, and after the save the header, the lines, the per-currency table and the
// account's posting are each read back by SQL. The figures are worked out by hand below, so the
// test does not repeat the program's own arithmetic.
void TestInvoiceEntry::usdInvoiceTypedThroughTheWindowPostsHandComputedRows()
{
    Books b;
    Road road(b);
    qint64 key = 0;
    road.run([&](Tfrm_fatura& w) {
        // The company has no invoice yet: the window starts a new one, at the day's rates.
        QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURAYI DÜZENLE"));
        QCOMPARE(w.controller().header().USDKURU, 32.5);
        QCOMPARE(w.controller().header().EUROKURU, 35.0);
        QCOMPARE(w.edt_usdkuru->text(), QStringLiteral("32,5000"));
        w.edt_doviz->setCurrentText(QStringLiteral("USD"));
        w.edt_dovizActivated();
        fill(w.edt_carikod, QStringLiteral("C1"));
        QCOMPARE(w.edt_cariunvan->text(), QStringLiteral("Müşteri A.Ş."));
        QCOMPARE(w.edt_vdairesi->currentText(), QStringLiteral("Kadıköy"));

        focusLines(w);
        // Both lines are typed without touching the mouse: the Enter after a price leads to the
        // code cell of the next, empty line. The typed prices, 12,50 and 20, replace the 11 and 19
        // of the cards.
        type(QStringLiteral("STK1\n5\n12,50\nSTK2\n3\n20\n"));
        QCOMPARE(w.controller().invoice().lines.size(), 2);
        // The discounts of the two lines, typed into their cells.
        w.cxGrid1->setCurrentCell(0, Tfrm_fatura::ColIskonto1);
        type(QStringLiteral("10\n"));
        // Enter takes the discount and carries the entry on to another cell. Escape gives that
        // cell up unchanged, so the next setCurrentCell starts from the grid and not from an open
        // editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        w.cxGrid1->setCurrentCell(1, Tfrm_fatura::ColIskonto1);
        type(QStringLiteral("5\n"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The header discount is an amount in the invoice's currency, not a percentage: 6 takes
        // 6,00 USD off the 113,25 that remain after the line discounts.
        fill(w.edt_iskonto1, QStringLiteral("6"));
        QCOMPARE(w.lbl_geneltoplam->text(), QStringLiteral("123,30"));

        QVERIFY(w.btn_kaydetClick());
        QCOMPARE(w.statusBar->currentMessage(), QStringLiteral("FATURA BAŞARIYLA KAYDEDİLDİ."));
        key = w.controller().header().KAYITNO;
        // The VAT tab showed the lines' VAT before the header discount (the print's was after it):
        // each rate as the invoice stores and prints it, 10,65 + 5,40 = 16,05.
        const QString caption = InvoiceSideLists::tabCaptions().at(static_cast<int>(InvoiceTab::KdvOranlari));
        for (int i = 0; i < w.PageControl2->count(); ++i)
            if (w.PageControl2->tabText(i) == caption) w.PageControl2->setCurrentIndex(i);
        // The tab's list is read as the tab is shown, so the page has to be made current before
        // its dataset is used. Collecting the rows by rate makes the check independent of their
        // order; before the header discount the figures would have been 5,70 and 11,25.
        Dataset& vat = *w.tabGrid(InvoiceTab::KdvOranlari)->dataset();
        QMap<double, double> byRate;
        for (int r = 0; r < vat.rowCount(); ++r)
            byRate.insert(vat.value(r, vat.fieldIndex(QStringLiteral("KDVORANI"))).toDouble(),
                          vat.value(r, vat.fieldIndex(QStringLiteral("KDVTUTARI"))).toDouble());
        QCOMPARE(byRate, (QMap<double, double>{{10.0, 5.40}, {20.0, 10.65}}));
    });
    QVERIFY(key > 0);

    // Hand-computed: a USD invoice of USD lines takes them at 1.
    // 5 × 12,50 = 62,50 less 10 % = 56,25 + 20 % VAT 11,25 = 67,50;
    // 3 × 20,00 = 60,00 less 5 % = 57,00 + 10 % VAT 5,70 = 62,70;
    // goods 122,50 − line discounts 9,25 − header 6,00 = 107,25; the header
    // discount lowers each rate's VAT by its share: 16,95 × 107,25 / 113,25 =
    // 16,05 (each rate to the kuruş: 10,65 + 5,40), grand total 123,30 USD =
    // 4.007,25 TL (the rounded total at 32,5) = 114,49 EURO.
    const QVariantHash h =
        b.row(QStringLiteral("select * from fatura where kayitno = :k"), {{QStringLiteral("k"), key}});
    QCOMPARE(h.value(QStringLiteral("DOVIZPARABIRIMI")).toString(), QStringLiteral("USD"));
    QCOMPARE(h.value(QStringLiteral("USDKURU")).toDouble(), 32.5);
    QCOMPARE(h.value(QStringLiteral("EUROKURU")).toDouble(), 35.0);
    QCOMPARE(h.value(QStringLiteral("FATURADURUMU")).toString(), status::kEski);
    QCOMPARE(h.value(QStringLiteral("CARIKOD")).toString(), QStringLiteral("C1"));
    QCOMPARE(h.value(QStringLiteral("VDAIRESI")).toString(), QStringLiteral("Kadıköy"));
    // NETTUTAR is the sum before any discount, ISKONTOTUTARI the discounts of the lines, 6,25 +
    // 3,00 = 9,25, ISKONTO1 the header's 6,00 and ISKONTO2 both together, 15,25. The EURO value
    // goes through TL: 4.007,25 / 35 = 114,49.
    const std::pair<const char*, double> header[] = {
        {"NETTUTAR", 122.50},      {"ISKONTOTUTARI", 9.25}, {"ISKONTO1", 6.00},      {"ISKONTO2", 15.25},
        {"MALZEMETUTARI", 107.25}, {"KDVTUTARI", 16.05},    {"GENELTOPLAM", 123.30}, {"TLTUTARI", 4007.25},
        {"DOLARTUTARI", 123.30},   {"EUROTUTARI", 114.49}};
    // The column name is passed as the failure text, so a wrong figure says at once which of the
    // ten it is.
    for (const auto& [column, value] : header)
        QVERIFY2(kurus(h.value(QString::fromLatin1(column)).toDouble()) == kurus(value), column);
    QCOMPARE(h.value(QStringLiteral("KDVORANI")).toDouble(), 0.0);

    // The lines are stored before the header discount is shared out. Their VAT adds up to 11,25 +
    // 5,70 = 16,95, not to the 16,05 of the header, and their totals to 130,20 rather than 123,30.
    const std::tuple<const char*, double, double, double, double, double, double, double> lines[] = {
        // code, quantity, price, discount, gross, discount amount, VAT, total
        {"STK1", 5, 12.5, 10, 62.5, 6.25, 11.25, 67.5},
        {"STK2", 3, 20, 5, 60, 3, 5.7, 62.7}};
    for (const auto& [code, quantity, price, discount, gross, discountAmount, vat, total] : lines) {
        // Each line is looked up by its code within this invoice, so the check does not lean on
        // the order in which the rows were written. The rate of a USD line in a USD invoice is 1,
        // although the header carries 32,5.
        const QVariantHash l =
            b.row(QStringLiteral("select * from faturahareketi where faturakayitno = :k and stokkodu = :c"),
                  {{QStringLiteral("k"), key}, {QStringLiteral("c"), QString::fromLatin1(code)}});
        QVERIFY2(!l.isEmpty(), code);
        QCOMPARE(l.value(QStringLiteral("MIKTAR")).toDouble(), quantity);
        QCOMPARE(l.value(QStringLiteral("TUTAR")).toDouble(), price);
        QCOMPARE(l.value(QStringLiteral("PARABIRIMI")).toString(), QStringLiteral("USD"));
        QCOMPARE(l.value(QStringLiteral("DOVIZKURU")).toDouble(), 1.0);
        QCOMPARE(l.value(QStringLiteral("ISKONTOORANI")).toDouble(), discount);
        QCOMPARE(kurus(l.value(QStringLiteral("BURUTTUTAR")).toDouble()), kurus(gross));
        QCOMPARE(kurus(l.value(QStringLiteral("ISKONTOTUTARI")).toDouble()), kurus(discountAmount));
        QCOMPARE(kurus(l.value(QStringLiteral("KDVTUTARI")).toDouble()), kurus(vat));
        QCOMPARE(kurus(l.value(QStringLiteral("TOPLAMTUTAR")).toDouble()), kurus(total));
        QCOMPARE(kurus(l.value(QStringLiteral("DOVIZLITUTAR")).toDouble()), kurus(total));
    }

    const QVariantHash t =
        b.row(QStringLiteral("select * from ttutarlari where evrakkayitno = :k and evrakcinsi = 'FTR'"),
              {{QStringLiteral("k"), key}});
    QCOMPARE(b.count(QStringLiteral("select count(*) from ttutarlari where evrakkayitno = :k"),
                     {{QStringLiteral("k"), key}}),
             qint64(1));
    QCOMPARE(t.value(QStringLiteral("PARABIRIMI")).toString(), QStringLiteral("USD"));
    // The per-currency row sums the lines, and so it too stands before the header discount: 122,50
    // less 9,25 is 113,25, with 16,95 VAT 130,20. Both totals are the same because lines and
    // invoice share one currency.
    const std::pair<const char*, double> sums[] = {{"TBURUT", 122.5}, {"TISKONTO", 9.25}, {"TNET", 113.25},
                                                   {"TKDV", 16.95},   {"TTUTAR", 130.2},  {"TDOVIZLITUTAR", 130.2}};
    for (const auto& [column, value] : sums)
        QVERIFY2(kurus(t.value(QString::fromLatin1(column)).toDouble()) == kurus(value), column);

    // "36-TL olarak atma" posts in TL: the invoice's TL value, its USD and
    // EURO values beside it, at its USD rate.
    QCOMPARE(b.count(QStringLiteral("select count(*) from cari_hareket where evrakkayitno = :k"),
                     {{QStringLiteral("k"), key}}),
             qint64(1));
    const QVariantHash c =
        b.row(QStringLiteral("select * from cari_hareket where evrakkayitno = :k"), {{QStringLiteral("k"), key}});
    QCOMPARE(c.value(QStringLiteral("EVRAKCINSI")).toString(), QStringLiteral("FTR"));
    QCOMPARE(c.value(QStringLiteral("ISLEMTURU")).toString(), QStringLiteral("Fatura"));
    QCOMPARE(c.value(QStringLiteral("PARABIRIMI")).toString(), QStringLiteral("TL"));
    // A sale debits the account, so the amount stands in BORC and ALACAK stays 0. The posting is
    // in TL, and its USD and EURO columns have to repeat the values of the header rather than be
    // worked out from the lines again.
    QCOMPARE(kurus(c.value(QStringLiteral("BORC")).toDouble()), kurus(4007.25));
    QCOMPARE(c.value(QStringLiteral("ALACAK")).toDouble(), 0.0);
    QCOMPARE(kurus(c.value(QStringLiteral("D_BORC")).toDouble()), kurus(123.30));
    QCOMPARE(c.value(QStringLiteral("D_PARABIRIMI")).toString(), QStringLiteral("USD"));
    QCOMPARE(kurus(c.value(QStringLiteral("E_BORC")).toDouble()), kurus(114.49));
    QCOMPARE(c.value(QStringLiteral("DOVIZKURU")).toDouble(), 32.5);
}

// Each step changes one thing, the rate, a new line, a quantity and the rate again, and records
// the stored figures together with the shown ones. The list is compared as a whole at the end, so
// a figure that lags one step behind is visible beside its neighbours.
void TestInvoiceEntry::withholdingFollowsTheLinesAsTheVatDoes()
{
    // The VAT withheld was computed only by a double click on its box: a
    // line typed after the rate left it at the VAT of the lines before.
    Books b;
    Road road(b);
    QStringList seen;
    road.run([&](Tfrm_fatura& w) {
        w.edt_doviz->setCurrentText(QStringLiteral("USD"));
        w.edt_dovizActivated();
        fill(w.edt_carikod, QStringLiteral("C1"));
        QLineEdit* rate = w.extras().edt_tevkifatorani;
        // Setting the text by code clears the box's modified mark and ends no editing, so both are
        // supplied by hand. The box then looks to the window as if a user had typed the rate and
        // left it.
        const auto typeRate = [rate](const QString& text) {
            rate->setText(text);
            rate->setModified(true);
            emit rate->editingFinished();
        };
        // Four figures in one text: the VAT and the withheld amount held by the header, then the
        // withheld amount and the grand total as the window shows them. Header and boxes are read
        // at the same moment, so one that is not refreshed stands out.
        const auto now = [&w] {
            const InvoiceHeader& h = w.controller().header();
            return QStringLiteral("%1|%2|%3|%4")
                .arg(QString::number(h.KDVTUTARI, 'f', 2), QString::number(h.TEVKIFATTUTARI, 'f', 2),
                     w.extras().edt_tevkifattutari->text(), w.lbl_geneltoplam->text());
        };
        focusLines(w);
        // 4 × 12,50 = 50,00 at 20 % VAT: 10,00, of which 40 % is withheld.
        type(QStringLiteral("STK1\n4\n12,50\n"));
        typeRate(QStringLiteral("40"));
        seen << now();
        // 3 × 20,00 = 60,00 at 10 % VAT: 6,00 more.
        focusLines(w);
        type(QStringLiteral("STK2\n3\n20\n"));
        seen << now();
        // The first line's quantity changed: 2 × 12,50 at 20 %: 5,00.
        w.cxGrid1->setCurrentCell(0, Tfrm_fatura::ColMiktar);
        type(QStringLiteral("2\n"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        seen << now();
        // No rate, no withholding.
        typeRate(QStringLiteral("0"));
        seen << now();
    });
    // The grand total is goods plus VAT less the withheld part. First 50 + 10 − 4 = 56; then 110 +
    // 16 − 6,40 = 119,60; with the quantity cut to 2 it is 85 + 11 − 4,40 = 91,60; and without
    // withholding 85 + 11 = 96.
    QCOMPARE(seen, (QStringList{QStringLiteral("10.00|4.00|4,00|56,00"), QStringLiteral("16.00|6.40|6,40|119,60"),
                                QStringLiteral("11.00|4.40|4,40|91,60"), QStringLiteral("11.00|0.00|0,00|96,00")}));
}

// The goods are bought and sold in TL but invoiced in USD, so both the price and the cost have to
// pass through the rate before they are subtracted. A cost left at 520 against a sale of 24 would
// turn the profit into a large loss.
void TestInvoiceEntry::profitOfAUsdInvoiceOfATlPricedStockIsInUsd()
{
    // The cost of a TL-priced stock was taken as TL against a USD sale: a
    // profitable sale stored a loss.
    Books b;
    QVariantHash card{{QStringLiteral("birim"), QStringLiteral("Adet")},
                      {QStringLiteral("kdv"), 20},
                      {QStringLiteral("satisfiyati1"), 325.0},
                      {QStringLiteral("alisfiyati1"), 260.0},
                      {QStringLiteral("parabirimi"), QStringLiteral("TL")}};
    card.insert(test::openingStock(100));
    test::addStock(b.db, {QStringLiteral("STK3"), {}, kCompany, card});
    Road road(b);
    qint64 key = 0;
    road.run([&](Tfrm_fatura& w) {
        w.edt_doviz->setCurrentText(QStringLiteral("USD"));
        w.edt_dovizActivated();
        fill(w.edt_carikod, QStringLiteral("C1"));
        focusLines(w);
        // The second empty Enter keeps the card's selling price of 325 TL; only the quantity is
        // typed.
        type(QStringLiteral("STK3\n2\n\n"));
        QVERIFY(w.btn_kaydetClick());
        key = w.controller().header().KAYITNO;
    });
    QVERIFY(key > 0);
    // 2 × 325 TL at 32,5 = 20,00 USD + 20 % = 24,00; cost 2 × 260 TL = 16,00 USD + 20 % = 19,20; profit 4,80 USD.
    const QVariantHash l =
        b.row(QStringLiteral("select * from faturahareketi where faturakayitno = :k"), {{QStringLiteral("k"), key}});
    QCOMPARE(kurus(l.value(QStringLiteral("TOPLAMTUTAR")).toDouble()), kurus(24.0));
    QCOMPARE(kurus(l.value(QStringLiteral("ALISTOPLAMTUTARI")).toDouble()), kurus(19.2));
    QCOMPARE(kurus(l.value(QStringLiteral("KARTUTARI")).toDouble()), kurus(4.8));
    const QVariantHash h =
        b.row(QStringLiteral("select * from fatura where kayitno = :k"), {{QStringLiteral("k"), key}});
    QCOMPARE(kurus(h.value(QStringLiteral("KARTUTARI")).toDouble()), kurus(4.8));
    // The profit rate is taken on the cost: 4,80 of 19,20 is 25 %. On the sale it would be 20 %.
    QCOMPARE(kurus(h.value(QStringLiteral("KARORANI")).toDouble()), kurus(25.0));
}

void TestInvoiceEntry::typedLinesLeaveTheHeaderAlone()
{
    Books b;
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        fill(w.edt_carikod, QStringLiteral("C1"));
        // A copy, not a reference: it has to keep the header as it was while the lines are typed,
        // and is compared afterwards with the live header field by field.
        const InvoiceHeader before = w.controller().header();
        focusLines(w);
        type(QStringLiteral("STK1\n5\n12,50\nSTK2\n"));
        // The focus never left the lines for the header.
        QVERIFY(w.cxGrid1->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w.cxGrid1);
        // After the Enter on the second code the entry waits on the quantity of that line. The
        // line already exists with its code and a quantity of 1, which is what it keeps if nothing
        // more is typed.
        QCOMPARE(w.cxGrid1->currentRow(), 1);
        QCOMPARE(w.cxGrid1->currentColumn(), int(Tfrm_fatura::ColMiktar));
        const QList<InvoiceLine>& lines = w.controller().invoice().lines;
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).MIKTAR, 5.0);
        QCOMPARE(lines.at(0).TUTAR, 12.5);
        QCOMPARE(lines.at(1).STOKKODU, QStringLiteral("STK2"));
        QCOMPARE(lines.at(1).MIKTAR, 1.0);
        const InvoiceHeader& after = w.controller().header();
        QCOMPARE(after.FATURANO, before.FATURANO);
        QCOMPARE(after.FATURATARIHI, before.FATURATARIHI);
        QCOMPARE(after.CARIKOD, before.CARIKOD);
        QCOMPARE(after.FATURATURU, before.FATURATURU);
        QCOMPARE(after.ISKONTO1, before.ISKONTO1);
        QCOMPARE(w.edt_faturano->text(), before.FATURANO);
        QCOMPARE(w.edt_carikod->text(), QStringLiteral("C1"));
        // A code no card holds is refused and keeps the entry on the code.
        w.cxGrid1->setCurrentCell(2, Tfrm_fatura::ColStokKodu);
        type(QStringLiteral("YOK\n"));
        QCOMPARE(b.messages.last(),
                 QStringLiteral("Bu Kodu İle Herhangi Bir Stok Kartı Yok. Lütfen Kontrol Edeniz..."));
        QCOMPARE(w.controller().invoice().lines.size(), 2);
        QCOMPARE(w.cxGrid1->currentRow(), 2);
        QCOMPARE(w.cxGrid1->currentColumn(), int(Tfrm_fatura::ColStokKodu));
        b.messages.answers = {false};  // "Fatura Bilgileri Kaydedilmemiş…": No
    });
}

// The account's own profit and discount rates are put on file first, then followed through the
// header: taken over with the account code, changed by typing, stored with the save. Rates other
// than 0 are needed, since an untouched box could not be told from a copied zero.
void TestInvoiceEntry::requestedRates_fromTheAccountTypedAndSaved()
{
    Books b;
    Query::exec(b.db, b.tr, QStringLiteral("update firmalar set karorani = 15, iskontoorani = 5 where carikod = 'C1'"));
    b.tr.commitWrites();
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        fill(w.edt_carikod, QStringLiteral("C1"));
        // The account's rates are the invoice's requested ones.
        QCOMPARE(w.edt_istenenkarorani->text(), QStringLiteral("15,00"));
        QCOMPARE(w.edt_istenenIskontoorani->text(), QStringLiteral("5,00"));
        // A text that is no number is refused at its box; a number is taken.
        b.messages.shown.clear();
        // The refused text leaves the value of the header at the account's 15, and the message
        // about the number is the only one shown. The correct entry that follows proves that the
        // refusal does not block the box.
        fill(w.edt_istenenkarorani, QStringLiteral("on"));
        QCOMPARE(b.messages.shown, QStringList{displayformat::kInvalidNumber});
        QCOMPARE(w.controller().header().ISTENENKARORANI, 15.0);
        fill(w.edt_istenenkarorani, QStringLiteral("12,5"));
        fill(w.edt_istenenIskontoorani, QStringLiteral("7"));
        focusLines(w);
        type(QStringLiteral("STK1\n1\n10\n"));
        QVERIFY(w.btn_kaydetClick());
        QCOMPARE(w.edt_istenenkarorani->text(), QStringLiteral("12,50"));
    });
    // Both columns are asked for in one condition, so the count is 1 only if the typed 12,5 and 7
    // were stored in the same row.
    QCOMPARE(b.count(QStringLiteral("select count(*) from fatura where istenenkarorani = 12.5 and "
                                    "istenenIskontoorani = 7"),
                     {}),
             qint64(1));
}

// The picker shows itself without a call from the test, so a timer of this test records its
// settings and closes it. Road cannot do that: its dialog timer has no branch for the stock name
// picker, and the window would stay behind it.
void TestInvoiceEntry::newInvoiceOpensTheNamePickerWithTheWindowsSearchAndPriceFormat()
{
    Books b({QStringLiteral("97=E"), QStringLiteral("44=E"), QStringLiteral("12=#,##0.000")});
    Road road(b);
    // Each stock picker shown: whether it searches inside words, and its price format.
    QStringList pickers;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&pickers] {
        auto* names = qobject_cast<stock::Tfrm_stokadi_arama*>(QApplication::activeModalWidget());
        if (!names) return;
        Dataset& cards = names->t_stok();
        // Two price columns are read, one selling and one buying, to show that the format of
        // parameter 12 reaches both kinds. The texts are joined with the search mode so a single
        // comparison covers the whole picker.
        pickers << QStringLiteral("%1|%2|%3")
                       .arg(names->CheckBox1->isChecked() ? QStringLiteral("içinde") : QStringLiteral("başta"),
                            cards.displayFormat(cards.fieldIndex(QStringLiteral("SATISFIYATI1"))),
                            cards.displayFormat(cards.fieldIndex(QStringLiteral("ALISFIYATI5"))));
        names->reject();
    });
    watch.start();
    road.run([&](Tfrm_fatura& w) {
        // The window opens on a new invoice of the empty company, or one is started.
        if (!w.controller().isOpenForEntry()) QVERIFY(w.btn_yeniClick());
        // The picker may come a moment after the invoice is open, so the comparison is repeated
        // while events run until it holds or time is up. The list must hold exactly one entry: a
        // picker that opens twice fails as well.
        QTRY_COMPARE(pickers, QStringList{QStringLiteral("içinde|#,##0.000|#,##0.000")});
    });
}

// Each row changes few parameters and names the columns that must then be hidden, and also a
// neighbour that must stay. Without the second list a parameter that hides too much would pass.
void TestInvoiceEntry::lineColumns_parameterRowsHideAndName_data()
{
    using W = Tfrm_fatura;
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QStringList>("captions");  ///< "column=caption"
    const QList<int> special{W::ColOzelCarpan1, W::ColOzelCarpan2, W::ColOzelCarpan3, W::ColOzelToplam, W::ColOzelAlan};
    QTest::newRow("defaults") << QStringList{} << special << QList<int>{W::ColIskonto2, W::ColToplam, W::ColMarka}
                              << QStringList{};
    QTest::newRow("15 hides the second discount") << QStringList{QStringLiteral("15=0")} << QList<int>{W::ColIskonto2}
                                                  << QList<int>{W::ColIskonto1} << QStringList{};
    QTest::newRow("22 hides the line amounts")
        << QStringList{QStringLiteral("22=0")}
        << QList<int>{W::ColToplam,         W::ColBurut,          W::ColNet,    W::ColKdvTutari,
                      W::ColIskontoTutari1, W::ColIskontoTutari2, W::ColDovizli}
        << QList<int>{W::ColTutar} << QStringList{};
    QTest::newRow("23 hides the second unit")
        << QStringList{QStringLiteral("23=0")} << QList<int>{W::ColBirimCarpani, W::ColMiktar2, W::ColIkinciBirim}
        << QList<int>{W::ColMiktar} << QStringList{};
    // The multipliers are hidden unless 74 is on, and 79 and 82 give two of the columns their
    // headings. ColOzelAlan belongs to parameter 52 and has to remain hidden here, just as the
    // multipliers remain hidden in the row for 52.
    QTest::newRow("74 shows the multipliers under the names of 79 and 82")
        << QStringList{QStringLiteral("74=E"), QStringLiteral("79=En"), QStringLiteral("82=Alan m2")}
        << QList<int>{W::ColOzelAlan} << QList<int>{W::ColOzelCarpan1, W::ColOzelCarpan3, W::ColOzelToplam}
        << QStringList{QStringLiteral("%1=En").arg(W::ColOzelCarpan1),
                       QStringLiteral("%1=Alan m2").arg(W::ColOzelToplam)};
    QTest::newRow("52 shows the special field") << QStringList{QStringLiteral("52=E")} << QList<int>{W::ColOzelCarpan1}
                                                << QList<int>{W::ColOzelAlan} << QStringList{};
}

void TestInvoiceEntry::lineColumns_parameterRowsHideAndName()
{
    QFETCH(QStringList, changes);
    QFETCH(QList<int>, hidden);
    QFETCH(QList<int>, shown);
    QFETCH(QStringList, captions);
    Books b(changes);
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        for (int c : hidden) QVERIFY2(w.cxGrid1->isColumnHidden(c), qPrintable(QString::number(c)));
        for (int c : shown) QVERIFY2(!w.cxGrid1->isColumnHidden(c), qPrintable(QString::number(c)));
        // Each entry is "column=caption", split at its first equals sign, so a caption may itself
        // contain one. "%1=En" with the column number filled in checks the heading text at that
        // number.
        for (const QString& caption : captions)
            QCOMPARE(w.cxGrid1->horizontalHeaderItem(caption.section(QLatin1Char('='), 0, 0).toInt())->text(),
                     caption.section(QLatin1Char('='), 1));
    });
}

// "58-Genel Muhasebe" "E": the window reads "GM\GMFATURA.txt" as it
// opens, lines 1 to 13 with the keys of lines 7 to 13; without the file it
// says so by name and opens all the same. Switched off, it reads nothing.
void TestInvoiceEntry::defaultAccountFile_readAtOpeningUnder58_data()
{
    QTest::addColumn<QString>("ledger");
    QTest::addColumn<bool>("file");
    QTest::addColumn<int>("read");
    QTest::addColumn<bool>("told");
    QTest::newRow("file read") << "E" << true << 13 << false;
    QTest::newRow("file missing") << "E" << false << 0 << true;
    QTest::newRow("switched off") << "H" << true << 0 << false;
}

// The file is written in the fixed layout the window reads: ten blanks, a key of 14 places, a code
// of 20 places and then the name, one account to a line. The accounts are copied out while the
// window is open, and the message about a missing file is looked for by its full path.
void TestInvoiceEntry::defaultAccountFile_readAtOpeningUnder58()
{
    QFETCH(QString, ledger);
    QFETCH(bool, file);
    QFETCH(int, read);
    QFETCH(bool, told);
    Books b({QStringLiteral("58=") + ledger});
    const QString path = ledger::DefaultAccounts::path(b.folder.path(), ledger::DefaultAccounts::kInvoice);
    if (file) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QString text;
        for (int i = 1; i <= 13; ++i) {
            const QString key = i >= 7 ? QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')) : QString();
            text += QString(10, QLatin1Char(' ')) + key.leftJustified(14) +
                    QStringLiteral("%1").arg(600 + i).leftJustified(20) + QStringLiteral(" HESAP ") +
                    QString::number(i) + QStringLiteral("\r\n");
        }
        out.write(cp1254::encode(text));
    }
    Road road(b);
    QList<ledger::DefaultAccount> accounts;
    road.run([&](Tfrm_fatura& w) { accounts = w.controller().defaultAccounts(); });
    QCOMPARE(accounts.size(), read);
    if (read > 0) {
        QCOMPARE(accounts.at(0).code, QStringLiteral("601"));
        QCOMPARE(accounts.at(0).key, QString());
        QCOMPARE(accounts.at(6).code, QStringLiteral("607"));
        QCOMPARE(accounts.at(6).key, QStringLiteral("K07"));
        QCOMPARE(accounts.at(12).name, QStringLiteral("HESAP 13"));
    }
    const QString missing =
        QStringLiteral("Genel muhasebe hesap dosyası bulunamadı: ") + QDir::toNativeSeparators(path);
    // One check serves all three rows: the message is due only when the parameter is on and the
    // file is absent. With the parameter off nothing may be said or read even though the file lies
    // there.
    QCOMPARE(b.messages.shown.contains(missing), told);
}

void TestInvoiceEntry::lineGridSearchesTypedLettersUnderItsParameter_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<int>("rowAfterTyping");
    QTest::newRow("101 E: the line found") << QStringList{QStringLiteral("101=E")} << 1;
    QTest::newRow("default: typing moves nothing") << QStringList{} << 0;
}

// The invoice is saved first, because on an invoice open for entry letters typed in the grid go
// into the cell. Locked, they either search the lines, moving from row 0 to the line of STK2 at
// row 1, or do nothing, depending on parameter 101.
void TestInvoiceEntry::lineGridSearchesTypedLettersUnderItsParameter()
{
    QFETCH(QStringList, changes);
    QFETCH(int, rowAfterTyping);
    Books b(changes);
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        fill(w.edt_carikod, QStringLiteral("C1"));
        focusLines(w);
        type(QStringLiteral("STK1\n1\n10\nSTK2\n1\n10\n"));
        QVERIFY(w.btn_kaydetClick());
        QVERIFY(!w.controller().isOpenForEntry());
        focusLines(w, 0, Tfrm_fatura::ColStokKodu);
        QTest::keyClicks(w.cxGrid1, QStringLiteral("STK2"));
        QCOMPARE(w.cxGrid1->currentRow(), rowAfterTyping);
    });
}

// The typed 7 is never confirmed: there is no Enter after it, so it exists in the editor alone
// when Escape is pressed. Both the invoice's line and the text in the grid have to show the 1 the
// line started with.
void TestInvoiceEntry::escapeLeavesTheLineAsItWas()
{
    Books b;
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        focusLines(w);
        type(QStringLiteral("STK1\n7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(w.controller().invoice().lines.at(0).MIKTAR, 1.0);
        QCOMPARE(w.cxGrid1->item(0, Tfrm_fatura::ColMiktar)->text(), QStringLiteral("1,00"));
        // Esc in the grid outside a cell keeps the window open.
        QTest::keyClick(w.cxGrid1, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        // A quantity that is no number is refused at its cell.
        w.cxGrid1->setCurrentCell(0, Tfrm_fatura::ColMiktar);
        type(QStringLiteral("x\n"));
        QCOMPARE(b.messages.last(), displayformat::kInvalidNumber);
        QCOMPARE(w.controller().invoice().lines.at(0).MIKTAR, 1.0);
        b.messages.answers = {false};
    });
}

// The same button is pressed twice. The first print has to mark the invoice so that the second one
// warns, and the warning must not appear the first time. Each click returns only after Road has
// closed the preview, so the two prints do not overlap.
void TestInvoiceEntry::printingMarksTheInvoiceAndWarnsTheSecondTime()
{
    // "09-farura dizaynı" left empty: "Yazdır" still prints the shipped layout.
    Books b({QStringLiteral("09=")});
    Road road(b);
    qint64 key = 0;
    road.run([&](Tfrm_fatura& w) {
        key = saveTyped(w, QStringLiteral("STK2\n2\n20\n"));
        QVERIFY(key > 0);
        QVERIFY(w.BitBtn4->isEnabled());
        b.messages.shown.clear();
        QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
        QVERIFY(!b.messages.shown.contains(InvoiceWindowOutputs::kPrintedBefore));
        QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
        QVERIFY(b.messages.shown.contains(InvoiceWindowOutputs::kPrintedBefore));
    });
    // Both clicks led to a preview: the warning on the second does not keep the invoice from being
    // printed again.
    QCOMPARE(road.previews.size(), 2);
    // The preview is named after the report ("FATURA"), not after its layout file.
    QVERIFY(road.previews.first().contains(QStringLiteral("FATURA")));
    QVERIFY(!road.previews.first().contains(QStringLiteral(".frf")));
    // 2 × 20 USD at 32,5 with 10 % VAT: 1.430 TL.
    const QVariantHash h = b.row(QStringLiteral("select fyazildi, tutaryazisi from fatura where kayitno = :k"),
                                 {{QStringLiteral("k"), key}});
    QCOMPARE(h.value(QStringLiteral("FYAZILDI")).toString(), QStringLiteral("E"));
    QCOMPARE(h.value(QStringLiteral("TUTARYAZISI")).toString(), QStringLiteral("BinDörtYüzOtuz TL"));
}

// Parameter 72 makes the save open the site-posting dialog. Road copies its inputs and rejects it,
// so this test reads what the dialog was given and not what it would store.
void TestInvoiceEntry::sitePostingOpensWithTheInvoicesInputs()
{
    Books b({QStringLiteral("72=E")});
    Road road(b);
    qint64 key = 0;
    QString number;
    road.run([&](Tfrm_fatura& w) {
        key = saveTyped(w, QStringLiteral("STK2\n1\n100\n"));
        QVERIFY(key > 0);
        number = w.controller().header().FATURANO;
    });
    QCOMPARE(road.sitePostings.size(), 1);
    const contracts::SiteMovementInputs& in = road.sitePostings.first();
    QCOMPARE(in.santiye_carikod, QStringLiteral("C1"));
    QCOMPARE(in.santiye_evrakno, number);
    // The dialog takes the key of the invoice as text, together with the document type "FTR",
    // which is how the posting finds its way back to the invoice.
    QCOMPARE(in.santiye_evrakkayitno, QString::number(key));
    QCOMPARE(in.santiye_evrakcinsi, QStringLiteral("FTR"));
    QCOMPARE(in.santiye_islemturu, QStringLiteral("Fatura"));
    // 100 USD at 32,5 + 10 % VAT: 3.575 TL.
    QCOMPARE(kurus(in.santiye_alacak), kurus(3575.0));
    QCOMPARE(in.santiye_parabirimi, QStringLiteral("TL"));
}

// The change goes through the same button twice: on a locked invoice it opens it, on an open one
// it saves. The postings are counted before and after, since a change that added its rows without
// removing the old ones would charge the account 3.575 and 14.300 TL.
void TestInvoiceEntry::changedQuantityIsSavedAndPrintedAgain()
{
    Books b;
    Road road(b);
    qint64 key = 0;
    road.run([&](Tfrm_fatura& w) {
        key = saveTyped(w, QStringLiteral("STK2\n1\n100\n"));
        QVERIFY(key > 0);
        QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
        // "Değiştir" opens the invoice; its postings stay until the change is saved.
        QVERIFY(w.btn_degistirClick());
        QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURAYI DÜZENLE"));
        QCOMPARE(b.count(QStringLiteral("select count(*) from cari_hareket where evrakkayitno = :k"),
                         {{QStringLiteral("k"), key}}),
                 qint64(1));
        focusLines(w, 0, Tfrm_fatura::ColMiktar);
        // The first Enter opens the cell on its present value, the 4 replaces that value, and the
        // second Enter takes it into the line. The line then reads 4 and not 14.
        type(QStringLiteral("\n4\n"));
        QCOMPARE(w.controller().invoice().lines.at(0).MIKTAR, 4.0);
        // "Değiştir" again saves it, with its summary shown first.
        b.messages.shown.clear();
        QVERIFY(w.btn_degistirClick());
        // The summary must come before anything else the save says, hence the first message and
        // not the last. value(0) yields an empty text when nothing was shown, so the check fails
        // cleanly instead of reading past the list.
        QVERIFY(b.messages.shown.value(0).startsWith(QStringLiteral("FATURA TÜRÜ = SATIŞ FATURASI")));
        QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURA KİLİTLİ"));
        QCOMPARE(w.statusBar->currentMessage(), QStringLiteral("FATURA BAŞARIYLA KAYDEDİLDİ."));
        QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    });
    QCOMPARE(road.previews.size(), 2);
    // 4 × 100 USD at 32,5 + 10 % VAT = 14.300 TL, posted once.
    QCOMPARE(b.count(QStringLiteral("select count(*) from cari_hareket where evrakkayitno = :k"),
                     {{QStringLiteral("k"), key}}),
             qint64(1));
    const QVariantHash c =
        b.row(QStringLiteral("select borc from cari_hareket where evrakkayitno = :k"), {{QStringLiteral("k"), key}});
    QCOMPARE(kurus(c.value(QStringLiteral("BORC")).toDouble()), kurus(14300.0));
    const QVariantHash h =
        b.row(QStringLiteral("select geneltoplam, tutaryazisi, fyazildi from fatura where kayitno = :k"),
              {{QStringLiteral("k"), key}});
    QCOMPARE(kurus(h.value(QStringLiteral("GENELTOPLAM")).toDouble()), kurus(14300.0));
    QCOMPARE(h.value(QStringLiteral("TUTARYAZISI")).toString(), QStringLiteral("OnDörtBinÜcYüz TL"));
    // The stock movement names its invoice by the key written as text. One row has to remain after
    // the change, so the goods leave the stock once.
    QCOMPARE(b.count(QStringLiteral("select count(*) from stokhareketi where stokhareketkodu = :k"),
                     {{QStringLiteral("k"), QString::number(key)}}),
             qint64(1));
}

// The discard command is tried in four situations: nothing unsaved, a change kept by No, a change
// dropped by Yes, and a new invoice dropped by Yes. After each one the lines, the lock caption and
// the invoice shown are checked, since discarding has to restore all of them together.
void TestInvoiceEntry::unsavedEntryGoesOnlyAfterItsQuestion()
{
    Books b;
    Road road(b);
    qint64 key = 0;
    road.run([&](Tfrm_fatura& w) {
        key = saveTyped(w, QStringLiteral("STK2\n1\n100\n"));
        QVERIFY(key > 0);
        QAction* discard = w.action(QStringLiteral("Vazgec1"));
        QVERIFY(discard);
        QCOMPARE(discard->text(), shell::DocumentWindow::kDiscardCaption);
        // Nothing unsaved on screen: nothing is asked.
        b.messages.shown.clear();
        // On a saved and locked invoice the command must run through without a question; the empty
        // message list proves it.
        discard->trigger();
        QVERIFY(b.messages.shown.isEmpty());
        // A change typed, then kept by the answer No.
        QVERIFY(w.btn_degistirClick());
        focusLines(w, 0, Tfrm_fatura::ColMiktar);
        type(QStringLiteral("\n4\n"));
        b.messages.answers = {false};
        discard->trigger();
        QCOMPARE(b.messages.last(), QStringLiteral("Bu Fatura Bilgilerini İPTAL etmek İstiyormusunuz ? "));
        QCOMPARE(w.controller().invoice().lines.at(0).MIKTAR, 4.0);
        QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURAYI DÜZENLE"));
        // Yes: the invoice as stored, locked, its grid showing the stored quantity.
        b.messages.answers = {true};
        discard->trigger();
        QCOMPARE(w.controller().invoice().lines.at(0).MIKTAR, 1.0);
        QCOMPARE(w.cxGrid1->item(0, Tfrm_fatura::ColMiktar)->text(), QStringLiteral("1,00"));
        QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURA KİLİTLİ"));
        // A new invoice, never stored, goes: the window shows the saved one again.
        QVERIFY(w.btn_yeniClick());
        fill(w.edt_carikod, QStringLiteral("C1"));
        b.messages.answers = {true};
        discard->trigger();
        QCOMPARE(w.controller().header().KAYITNO, key);
        QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURA KİLİTLİ"));
        QCOMPARE(
            w.statusBar->currentMessage(),
            QStringLiteral("Yeni Fatura girmek için YENİ ye,eski kayıtta değişiklik yapmak için DEĞİŞTİR e basınız"));
    });
    // The postings are the first save's, once: 100 USD at 32,5 + 10 % VAT.
    QCOMPARE(b.count(QStringLiteral("select count(*) from fatura"), {}), qint64(1));
    const QVariantHash c =
        b.row(QStringLiteral("select count(*) n, sum(borc) borc from cari_hareket where evrakkayitno = :k"),
              {{QStringLiteral("k"), key}});
    QCOMPARE(c.value(QStringLiteral("N")).toLongLong(), qint64(1));
    QCOMPARE(kurus(c.value(QStringLiteral("BORC")).toDouble()), kurus(3575.0));
    // The quantity of 4 that was typed and discarded must not have reached the table: the sum over
    // the invoice's lines is still the 1 of the first save.
    QCOMPARE(b.count(QStringLiteral("select sum(miktar) from faturahareketi where faturakayitno = :k"),
                     {{QStringLiteral("k"), key}}),
             qint64(1));
}

// The per-currency totals group the lines by their own currency, but their
// gross, discount, net, VAT and total are the invoice's: a USD invoice of
// TL-priced cards showed "TL  Brüt 20,00" for twenty dollars.
// A TL invoice's per-currency row: its "Toplam (TL)" is the invoice's total
// with its VAT, as the header's "TL Tutarı" shows it.
void TestInvoiceEntry::tlInvoicesCurrencyTotal_isTheInvoiceTotalWithItsVat_data()
{
    QTest::addColumn<QString>("keys");     ///< the lines typed (code, quantity, price)
    QTest::addColumn<QString>("net");      ///< "Net (TL)"
    QTest::addColumn<QString>("vat");      ///< "KDV (TL)"
    QTest::addColumn<QString>("total");    ///< "Toplam (TL)" and the invoice's total
    QTest::addColumn<QString>("changed");  ///< the first line's quantity typed after "Değiştir"; empty: none
    QTest::newRow("one line at 10%") << "STK2\n1\n100\n"
                                     << "100,00"
                                     << "10,00"
                                     << "110,00"
                                     << "";
    // Two rates in one currency give a single row: 2 × 50 = 100 at 20 % and 3 × 10 = 30 at 10 %
    // make 130 net, 20 + 3 = 23 VAT and 153 in all.
    QTest::newRow("lines at 20% and 10%") << "STK1\n2\n50\nSTK2\n3\n10\n"
                                          << "130,00"
                                          << "23,00"
                                          << "153,00"
                                          << "";
    // The line is saved at a quantity of 1 and then changed to 4, so the expected 400, 40 and 440
    // appear only if the table is worked out again with the second save.
    QTest::newRow("changed to 4 and saved again") << "STK2\n1\n100\n"
                                                  << "400,00"
                                                  << "40,00"
                                                  << "440,00"
                                                  << "4";
}

void TestInvoiceEntry::tlInvoicesCurrencyTotal_isTheInvoiceTotalWithItsVat()
{
    QFETCH(QString, keys);
    QFETCH(QString, net);
    QFETCH(QString, vat);
    QFETCH(QString, total);
    QFETCH(QString, changed);
    Books b;
    // With every card priced in TL the lines share the invoice's currency and no rate enters the
    // sums. The last column, the total in the line currency, then has to equal the total in the
    // invoice's.
    Query::exec(b.db, b.tr, QStringLiteral("update stok set parabirimi = 'TL'"));
    b.tr.commitWrites();
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        w.edt_doviz->setCurrentText(QStringLiteral("TL"));
        w.edt_dovizActivated();
        QVERIFY(saveTyped(w, keys) > 0);
        if (!changed.isEmpty()) {
            QVERIFY(w.btn_degistirClick());
            focusLines(w, 0, Tfrm_fatura::ColMiktar);
            type(QStringLiteral("\n") + changed + QStringLiteral("\n"));
            QVERIFY(w.btn_degistirClick());
            QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURA KİLİTLİ"));
        }
        QTableWidget& grid = *w.cxGridTtutarlari;
        QCOMPARE(grid.rowCount(), 1);
        QStringList row;
        // Heading and cell are joined into one text, so a figure standing under the wrong heading
        // fails just as a wrong figure does. There is no discount, which is why gross and net are
        // expected alike.
        for (int c = 0; c < grid.columnCount(); ++c)
            row << grid.horizontalHeaderItem(c)->text() + QLatin1Char('=') + grid.item(0, c)->text();
        QCOMPARE(row, (QStringList{"Para Birimi=TL", "Brüt (TL)=" + net, "İskonto (TL)=0,00", "Net (TL)=" + net,
                                   "KDV (TL)=" + vat, "Toplam (TL)=" + total, "Dövizli Toplam=" + total}));
        QCOMPARE(w.lbl_geneltoplam->text(), total);
        QCOMPARE(w.lbl_tltutari->text(), total);
    });
}

// The headings are read at three moments: before an invoice is stored, after the save and when the
// next one is begun. The last heading never gets the currency, because its column is in the
// currency of the lines and not in the invoice's.
void TestInvoiceEntry::currencyTotals_nameTheDocumentsCurrencyInTheirHeadings()
{
    Books b;
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        const auto headings = [&w] {
            QStringList out;
            for (int c = 0; c < w.cxGridTtutarlari->columnCount(); ++c)
                out << w.cxGridTtutarlari->horizontalHeaderItem(c)->text();
            return out;
        };
        QCOMPARE(headings(), (QStringList{"Para Birimi", "Brüt", "İskonto", "Net", "KDV", "Toplam", "Dövizli Toplam"}));
        fill(w.edt_carikod, QStringLiteral("C1"));
        focusLines(w);
        type(QStringLiteral("STK2\n1\n100\n"));
        QVERIFY(w.btn_kaydetClick());
        // The currency is taken from the saved header instead of being written into the test, so
        // the headings are checked against whatever currency the window chose for the new invoice.
        const QString invoice = w.controller().header().DOVIZPARABIRIMI;
        QVERIFY(!invoice.isEmpty());
        QCOMPARE(w.cxGridTtutarlari->rowCount(), 1);
        const QString in = QStringLiteral(" (") + invoice + QLatin1Char(')');
        QCOMPARE(headings(), (QStringList{"Para Birimi", "Brüt" + in, "İskonto" + in, "Net" + in, "KDV" + in,
                                          "Toplam" + in, "Dövizli Toplam"}));
        // A new invoice shows no totals, and no currency over them.
        QVERIFY(w.btn_yeniClick());
        QCOMPARE(headings().at(1), QStringLiteral("Brüt"));
    });
}

// An abandoned new invoice left the locked window ("FATURA KİLİTLİ") under
// "YENİ FATURA KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN".
void TestInvoiceEntry::abandonedNewInvoice_takesItsStatusWordsAway()
{
    Books b;
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        // The window opens on a new invoice.
        const QString entry = QStringLiteral("YENİ FATURA KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN");
        QCOMPARE(w.statusBar->currentMessage(), entry);
        b.messages.answers = {true};
        QVERIFY(w.IslemiIptal1Click());
        QVERIFY2(w.statusBar->currentMessage() != entry, qPrintable(w.statusBar->currentMessage()));
    });
}

// Three passages from one invoice to another are covered: to a new one, back to the saved one when
// the new one is abandoned, and to none after the delete. Totals, discount and lines have to
// follow each time, as figures left over would seem to belong to the invoice now on screen.
void TestInvoiceEntry::newInvoiceShowsNoFiguresOfTheOneBefore()
{
    Books b;
    // Deleting is logged when the program folder has a log.txt.
    QFile log(QDir(b.folder.path()).filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        fill(w.edt_carikod, QStringLiteral("C1"));
        focusLines(w);
        type(QStringLiteral("STK2\n1\n100\n"));
        fill(w.edt_iskonto1, QStringLiteral("10"));
        QVERIFY(w.btn_kaydetClick());
        const qint64 saved = w.controller().header().KAYITNO;
        // The stored invoice shows its per-currency sums, captioned as the lines' own.
        QCOMPARE(w.cxGridTtutarlari->rowCount(), 1);
        QVERIFY(w.PageControl2->tabText(0).contains(QStringLiteral("Genel İskonto Hariç")));
        QVERIFY(w.btn_yeniClick());
        QCOMPARE(w.cxGridTtutarlari->rowCount(), 0);
        QCOMPARE(w.lbl_geneltoplam->text(), QStringLiteral("0,00"));
        QCOMPARE(w.edt_iskonto1->text(), QStringLiteral("0,00"));
        // The one row is the empty line that waits for a code, not a line of the former invoice.
        QCOMPARE(w.cxGrid1->rowCount(), 1);
        // Abandoning it, then deleting the saved one: the status bar says so.
        b.messages.answers = {true};
        QVERIFY(w.IslemiIptal1Click());
        // The abandoned invoice gives the window back to the saved one.
        QCOMPARE(w.controller().header().KAYITNO, saved);
        QCOMPARE(w.cxGridTtutarlari->rowCount(), 1);
        b.messages.answers = {true};
        QVERIFY(w.btn_silClick());
        QCOMPARE(w.statusBar->currentMessage(), QStringLiteral("FATURA BAŞARIYLA SİLİNDİ."));
        QCOMPARE(w.lbl_geneltoplam->text(), QString());
    });
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString line = cp1254::decode(log.readAll());
    // The record starts with the event and the login name, its parts set apart by four dashes. The
    // amount is in TL: 100 USD are 3.250,00 TL, less the header's 10 leaves 3.240,00, and with 10
    // % VAT 3.564,00. The log is decoded from code page 1254 because of its Turkish letters.
    QVERIFY2(line.startsWith(QStringLiteral("FATURA SİLME----ali----")), qPrintable(line));
    // The line: 100 USD at 32,5 less the header's 10, with 10 % VAT.
    QVERIFY2(
        line.endsWith(QStringLiteral("----Müşteri A.Ş.----1----") +
                      QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("----3.564,00\r\n")),
        qPrintable(line));
}

// One invoice is taken through both date commands. The 30 days asked for the line become the
// line's due date, its average becomes the invoice's due date, and from that date the instalments
// are counted, so a mistake in the first step shows in the last.
void TestInvoiceEntry::dueDateAndInstalmentsFromTheMenus()
{
    // The lines' average due date computed and shown ("48-Vade Tarihi Göster ", "54-Kalem ort.Vade Hspla").
    Books b({QStringLiteral("48=E"), QStringLiteral("54=E")});
    test::insertRow(b.db, QStringLiteral("bankalar"), QStringLiteral("kayitno"), QStringLiteral("AUTOINCBANKALAR"),
                    {{QStringLiteral("bankakodu"), QStringLiteral("B1")},
                     {QStringLiteral("bankaadi"), QStringLiteral("Ziraat")},
                     {QStringLiteral("hesapno"), QStringLiteral("123-4")},
                     {QStringLiteral("subeadi"), QStringLiteral("Merkez")},
                     {QStringLiteral("sirketkodu"), kCompany}});
    Road road(b);
    qint64 key = 0;
    QString status;
    road.run([&](Tfrm_fatura& w) {
        fill(w.edt_carikod, QStringLiteral("C1"));
        focusLines(w);
        type(QStringLiteral("STK2\n1\n100\n"));
        // Ctrl+A on the line: its due date 30 days on.
        road.answers = {QStringLiteral("30")};
        focusLines(w, 0, Tfrm_fatura::ColStokAdi);
        // The shortcut is sent to the grid with the current cell on the item name, so that the
        // command applies to that line. Road answers the box it opens, and the call returns after
        // the date has been set.
        QTest::keyClick(w.cxGrid1, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(road.asked, QStringList{QStringLiteral("Vade Gün Sayısı ")});
        QCOMPARE(w.controller().invoice().lines.at(0).VADETARIHI.date(), QDate::currentDate().addDays(30));
        QVERIFY(w.btn_kaydetClick());
        key = w.controller().header().KAYITNO;
        const QDate due = QDate::currentDate().addDays(30);
        QVERIFY(w.edt_gunsayisi->isVisible());
        QCOMPARE(w.edt_gunsayisi->text(), QStringLiteral("30,00"));
        QCOMPARE(w.edt_ortalamavade->text(), due.toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(w.edt_vadetarihi->text(), due.toString(QStringLiteral("dd.MM.yyyy")));
        // Three monthly instalments paid through the bank chosen from the list.
        road.answers = {QStringLiteral("3"), QStringLiteral("B1 - Ziraat")};
        QVERIFY(w.action(QStringLiteral("demePlanOlutur1"))->isEnabled());
        w.action(QStringLiteral("demePlanOlutur1"))->trigger();
        // The text is kept at once, because the second, refused plan that follows may change the
        // status bar before the test compares it.
        status = w.statusBar->currentMessage();
        // A second plan for the same invoice is refused.
        road.answers = {QStringLiteral("2"), QStringLiteral("B1 - Ziraat")};
        w.action(QStringLiteral("demePlanOlutur1"))->trigger();
        QCOMPARE(b.messages.last(), InvoiceInstalments::kPlanExists);
    });
    QCOMPARE(status, InvoiceInstalments::kDone);
    const QVariantHash line = b.row(QStringLiteral("select vadetarihi from faturahareketi where faturakayitno = :k"),
                                    {{QStringLiteral("k"), key}});
    QCOMPARE(line.value(QStringLiteral("VADETARIHI")).toDateTime().date(), QDate::currentDate().addDays(30));
    Query q(b.db, b.tr);
    q.prepare(
        QStringLiteral("select alacak, vadetarihi, evraksirano, bankakodu from odemeplani where evrakkayitno = "
                       ":k and evrakcinsi = 'FTR' order by evraksirano"));
    q.bind(QStringLiteral("k"), key);
    q.execute();
    // 100 USD at 32,5 + 10 % VAT = 3.575 TL, a third each month from the invoice's due date.
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(q.next());
        // A third of 3.575 is 1.191,666…; it is compared after rounding, so each row has to hold
        // 1.191,67. The first instalment falls one month after the due date, not on it, and the
        // document number counts "3-1", "3-2", "3-3".
        QCOMPARE(kurus(q.value(0).toDouble()), kurus(3575.0 / 3));
        QCOMPARE(q.value(1).toDateTime().date(), QDate::currentDate().addDays(30).addMonths(i));
        QCOMPARE(q.value(2).toString(), QStringLiteral("3-%1").arg(i));
        QCOMPARE(q.value(3).toString(), QStringLiteral("B1"));
    }
    // A fourth row would mean that the refused second plan had stored something after all.
    QVERIFY(!q.next());
}

// A closed invoice is paid on the spot, so its amount must also arrive in a cash box. The box is
// picked from the list the button offers as "K1 - MERKEZ KASA"; of that text only the code goes
// into the field, and the save finds the name to store beside it.
void TestInvoiceEntry::cashInvoicePostsToTheChosenCashBox()
{
    Books b;
    test::insertRow(b.db, QStringLiteral("kasalar"), QStringLiteral("kayitno"), QStringLiteral("AUTOINCKASALAR"),
                    {{QStringLiteral("kasakodu"), QStringLiteral("K1")},
                     {QStringLiteral("kasaadi"), QStringLiteral("MERKEZ KASA")},
                     {QStringLiteral("sirketkodu"), kCompany}});
    Road road(b);
    qint64 key = 0;
    road.run([&](Tfrm_fatura& w) {
        fill(w.edt_carikod, QStringLiteral("C1"));
        w.edt_acikkapali->setCurrentText(payment::kKapali);
        w.edt_acikkapaliActivated();
        road.answers = {QStringLiteral("K1 - MERKEZ KASA")};
        QTest::mouseClick(w.payments().BitBtn8, Qt::LeftButton);
        QCOMPARE(w.payments().edt_kasakodu->currentText(), QStringLiteral("K1"));
        focusLines(w);
        type(QStringLiteral("STK2\n1\n100\n"));
        QVERIFY(w.btn_kaydetClick());
        key = w.controller().header().KAYITNO;
    });
    const QVariantHash k = b.row(QStringLiteral("select kasaadi, kasakodu, tutar, parabirimi from kasa where "
                                                "evrakkayitno = :k and evrakturu = 'FTR'"),
                                 {{QStringLiteral("k"), key}});
    QCOMPARE(k.value(QStringLiteral("KASAADI")).toString(), QStringLiteral("MERKEZ KASA"));
    QCOMPARE(k.value(QStringLiteral("KASAKODU")).toString(), QStringLiteral("K1"));
    // The cash row carries the invoice's value in TL: 100 USD at 32,5 are 3.250, with 10 % VAT
    // 3.575.
    QCOMPARE(kurus(k.value(QStringLiteral("TUTAR")).toDouble()), kurus(3575.0));
    QCOMPARE(k.value(QStringLiteral("PARABIRIMI")).toString(), QStringLiteral("TL"));
}

void TestInvoiceEntry::savedInvoiceIsMonitoredAndBarcodeSaleStartsTheNext()
{
    Books b({QStringLiteral("45=E"), QStringLiteral("42=C1")});
    QStringList menu(shell::MenuParameters::kCount, QStringLiteral("H"));
    // Parameters are numbered from 1 and the list from 0, so number 33 stands at index 32. All
    // others are set to "H" first, which keeps the rest of the menu's options switched off.
    menu[32] = QStringLiteral("E");  // "33-Online izleme Ekranına İşleme"
    test::addWindowParameterRows(b.db, QStringLiteral("menu"), QStringLiteral("SISTEM"), menu);
    Road road(b);
    qint64 key = 0;
    road.run([&](Tfrm_fatura& w) {
        fill(w.edt_carikod, QStringLiteral("C1"));
        focusLines(w);
        type(QStringLiteral("STK2\n1\n100\n"));
        QVERIFY(w.btn_kaydetClick());
        // The variable serves as a flag here, not as an invoice key: 0 says that the lines on
        // screen are gone because the next invoice has begun, −1 that the saved one is still
        // shown. It is checked after the window has closed.
        key = w.controller().invoice().lines.isEmpty() ? 0 : -1;
        // The next invoice is open for entry at once.
        QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURAYI DÜZENLE"));
        QCOMPARE(w.controller().header().FATURADURUMU, status::kYeni);
        QCOMPARE(w.controller().header().FATURANO, QStringLiteral("2"));
    });
    QCOMPARE(key, qint64(0));
    const QVariantHash m = b.row(QStringLiteral("select * from aciklamalar where sirketkodu = 'ONLINE'"), {});
    QCOMPARE(m.value(QStringLiteral("EVRAKTURU")).toString(), QStringLiteral("FATURA"));
    QCOMPARE(m.value(QStringLiteral("CARIKODU")).toString(), QStringLiteral("C1"));
    QCOMPARE(m.value(QStringLiteral("ACIKLAMA1")).toString(),
             QStringLiteral("Müşteri A.Ş. Firmasının SATIŞ FATURASI İşlendi."));
    QCOMPARE(m.value(QStringLiteral("UYARSINMI")).toString(), QStringLiteral("H"));
    // Only the stored invoice counts under this status; the one started after it is still marked
    // new and is given up when the window closes.
    QCOMPARE(b.count(QStringLiteral("select count(*) from fatura where faturadurumu = :s"),
                     {{QStringLiteral("s"), status::kEski}}),
             qint64(1));
}

// The layout is removed before the window opens. The print command has to report failure, the
// message has to name the file, and the printed mark must stay "H", because a mark set before the
// layout was found would make the next, real print warn for nothing.
void TestInvoiceEntry::missingLayoutIsToldAndNothingMarked()
{
    Books b;
    QVERIFY(QFile::remove(QDir(b.folder.path()).filePath(QStringLiteral("fatura.frf"))));
    Road road(b);
    qint64 key = 0;
    road.run([&](Tfrm_fatura& w) {
        key = saveTyped(w, QStringLiteral("STK2\n1\n100\n"));
        QVERIFY(key > 0);
        QVERIFY(!w.Raporla1Click());
        QVERIFY2(b.messages.last().startsWith(QStringLiteral("Rapor dosyası bulunamadı: ")),
                 qPrintable(b.messages.last()));
        QVERIFY(b.messages.last().contains(QStringLiteral("fatura.frf")));
    });
    QVERIFY(road.previews.isEmpty());
    // The print that never came leaves the invoice unprinted.
    const QVariantHash h =
        b.row(QStringLiteral("select fyazildi from fatura where kayitno = :k"), {{QStringLiteral("k"), key}});
    QCOMPARE(h.value(QStringLiteral("FYAZILDI")).toString(), QStringLiteral("H"));
}

// Two windows are opened one after the other over the same Books. They share nothing but the
// database and the program folder, so the second can only know the size if the first wrote it down
// when it closed.
void TestInvoiceEntry::windowReopensAtTheSizeItWasLeft()
{
    Books b({QStringLiteral("16=0")});  // not maximised
    Road first(b);
    first.run([](Tfrm_fatura& w) {
        // It opens with room for ten lines at least, within a 1280×900 screen under its title bar.
        QCOMPARE(w.size(), QSize(1280, 860));
        QVERIFY2(w.cxGrid1->viewport()->height() >= 10 * w.cxGrid1->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(w.cxGrid1->viewport()->height())));
        // The window is first brought out of any maximised state, as a maximised window would not
        // take the new size as its own.
        w.showNormal();
        w.resize(1320, 940);
    });
    Road second(b);
    QSize size;
    second.run([&size](Tfrm_fatura& w) { size = w.size(); });
    QCOMPARE(size, QSize(1320, 940));
}

void TestInvoiceEntry::oneInvoiceShownAlone_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("fromLedger");
    QTest::addColumn<bool>("shown");
    // An "FTR" row names its invoice by key, a delivery note's "IRSLY" row by number, day and account.
    QTest::newRow("ledger row by key") << QStringLiteral("FTR") << true << true;
    QTest::newRow("delivery-note row by number") << QStringLiteral("IRSLY") << true << true;
    QTest::newRow("ledger row of another company") << QStringLiteral("other") << true << false;
    QTest::newRow("delivery-note row of another number") << QStringLiteral("IRSLY-other") << true << false;
    // A report's row names the invoice by its key alone: every command works.
    QTest::newRow("report row") << QStringLiteral("report") << false << true;
    // A delivery note's or an order's invoice: every command works.
    QTest::newRow("caller's invoice") << QStringLiteral("invoice") << false << true;
}

// Two invoices are stored first, so that showing one alone means something. The second run opens
// the window from a ledger row, a report row or a caller's request, and checks what is listed,
// whether changing is allowed, and that the refused commands left the stored invoices as they
// were.
void TestInvoiceEntry::oneInvoiceShownAlone()
{
    QFETCH(QString, way);
    QFETCH(bool, fromLedger);
    QFETCH(bool, shown);
    Books b;
    InvoiceHeader first;
    qint64 second = 0;
    {
        Road road(b);
        road.run([&](Tfrm_fatura& w) {
            QVERIFY(saveTyped(w, QStringLiteral("STK1\n2\n10\n")) > 0);
            first = w.controller().header();
            QVERIFY(w.btn_yeniClick());
            second = saveTyped(w, QStringLiteral("STK2\n1\n5\n"));
        });
    }
    QVERIFY(first.KAYITNO > 0 && second > 0);
    // Moving the invoice to another company leaves its key valid but puts it out of this session's
    // reach, so the window has to open without an invoice.
    if (way == QLatin1String("other"))
        Query::exec(b.db, b.tr, QStringLiteral("update fatura set sirketkodu = 'BAŞKA' where kayitno = :k"),
                    {{QStringLiteral("k"), first.KAYITNO}});

    shell::SourceDocumentRequest row;
    row.evrakcinsi = way.startsWith(QLatin1String("IRSLY")) ? QStringLiteral("IRSLY") : QStringLiteral("FTR");
    // A delivery note's key is no invoice's: the second invoice's key must not be taken.
    row.evrakkayitno = row.evrakcinsi == QLatin1String("IRSLY") ? second : first.KAYITNO;
    row.evrakno = way == QLatin1String("IRSLY-other") ? QStringLiteral("X-1") : first.FATURANO;
    row.islemtarihi = first.FATURATARIHI;
    // The account is the single difference between the "report" row and the "FTR" row. With an
    // account the window treats the request as coming from the ledger and refuses changes; without
    // one every command works.
    if (way != QLatin1String("report")) row.carikod = first.CARIKOD;
    InvoiceWindowRequest invoice;
    invoice.invoice = first.KAYITNO;

    Road road(b);
    road.run(
        [&](Tfrm_fatura& w) {
            QCOMPARE(w.controller().hasInvoice(), shown);
            QCOMPARE(w.invoiceList().keys(), shown ? QList<qint64>{first.KAYITNO} : QList<qint64>{});
            if (!shown) return;
            QCOMPARE(w.controller().header().KAYITNO, first.KAYITNO);
            QCOMPARE(w.edt_faturano->text(), first.FATURANO);
            QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURA KİLİTLİ"));
            // The list holds the one invoice: there is nothing before or after it.
            QVERIFY(!w.invoiceList().previous());
            QVERIFY(!w.invoiceList().next());
            b.messages.shown.clear();
            b.messages.answers = {true};
            // The return value tells whether the command acted. From the ledger it must be false
            // with the explanation shown and the lock kept; otherwise the invoice opens, the
            // second press saves it unchanged, and a new one can be started and abandoned.
            QCOMPARE(w.btn_degistirClick(), !fromLedger);
            if (fromLedger) {
                QCOMPARE(b.messages.last(), text::kFromLedger);
                QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURA KİLİTLİ"));
                QVERIFY(!w.btn_yeniClick());
                QCOMPARE(b.messages.last(), text::kFromLedger);
                QCOMPARE(w.controller().header().KAYITNO, first.KAYITNO);
            } else {
                QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURAYI DÜZENLE"));
                QVERIFY(w.btn_degistirClick());
                QVERIFY(w.btn_yeniClick());
                b.messages.answers = {true};
                QVERIFY(w.IslemiIptal1Click());
            }
        },
        [&] {
            if (way == QLatin1String("invoice")) return road.opener.open(invoice);
            return road.opener.open(shell::WindowRequest::to(InvoiceWindowRequest::kWindowClass, row));
        });
    // Nothing the refused commands could have touched changed.
    QCOMPARE(b.count(QStringLiteral("select count(*) from fatura"), {}), qint64(2));
    // The change that was allowed saved the invoice a second time, and yet the account may hold
    // one posting for it.
    QCOMPARE(b.count(QStringLiteral("select count(*) from cari_hareket where evrakkayitno = :k"),
                     {{QStringLiteral("k"), first.KAYITNO}}),
             qint64(1));
}

void TestInvoiceEntry::ledgerRowDoubleClickShowsItsInvoice()
{
    Books b;
    qint64 first = 0;
    {
        Road road(b);
        road.run([&](Tfrm_fatura& w) {
            first = saveTyped(w, QStringLiteral("STK1\n2\n10\n"));
            QVERIFY(w.btn_yeniClick());
            QVERIFY(saveTyped(w, QStringLiteral("STK2\n1\n5\n")) > 0);
        });
    }
    QVERIFY(first > 0);
    // The ledger is a module with rights of its own, which Books does not grant. They are added
    // before the window is opened, because the opener decides by them.
    test::grantRights(b.db, QStringLiteral("cari hareket"), shell::Rights::full());

    // The account's ledger, opened through the program's opener; its first
    // row is the first invoice's, double-clicked as a user would.
    Road road(b);
    accounts::registerAccountWindows(road.opener);
    QTimer ledger;
    ledger.setInterval(20);
    bool clicked = false;
    QObject::connect(&ledger, &QTimer::timeout, [&] {
        auto* w = qobject_cast<accounts::Tfrm_cari_hareket*>(QApplication::activeModalWidget());
        if (!w || clicked) return;
        // The double click below blocks until the invoice window it opens has been driven and
        // closed, so the guard is set and the timer stopped beforehand. Only then does the ledger
        // close itself, which in turn lets the outer open call return to run().
        clicked = true;
        ledger.stop();
        QTableView* grid = w->cxGrid1->view();
        // Two invoices were saved for the account, so two rows are expected; the older one comes
        // first, and its key is what the invoice window has to show.
        QVERIFY(grid->model() && grid->model()->rowCount() == 2);
        const QRect cell = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        w->close();
    });
    ledger.start();
    qint64 shownKey = 0;
    road.run(
        [&](Tfrm_fatura& w) {
            shownKey = w.controller().header().KAYITNO;
            QCOMPARE(w.invoiceList().keys().size(), 1);
            QVERIFY(!w.btn_yeniClick());
            QCOMPARE(b.messages.last(), text::kFromLedger);
        },
        [&] {
            accounts::LedgerWindowRequest request;
            request.carikod = QStringLiteral("C1");
            request.cariunvan = QStringLiteral("Müşteri A.Ş.");
            return road.opener.open(request);
        });
    QVERIFY(clicked);
    QCOMPARE(shownKey, first);
}

// The way into the window is the account card: a timer finds the card in front, chooses its "Yeni
// Fatura" and closes it, while run() drives the invoice window that opens over it. The request
// carries the account, so no picker may be seen, neither for this invoice nor for the one started
// after it.
void TestInvoiceEntry::newInvoiceFromTheAccountCardStartsOnItsAccount()
{
    Books b;
    Road road(b);
    accounts::registerAccountWindows(road.opener);
    // The account card, opened through the program's opener, on C1; its
    // "Yeni Fatura" is chosen as a user would.
    QTimer card;
    card.setInterval(20);
    bool chosen = false;
    QObject::connect(&card, &QTimer::timeout, [&] {
        auto* w = qobject_cast<accounts::Tfrm_firma_girisi*>(QApplication::activeModalWidget());
        if (!w || chosen) return;
        chosen = true;
        card.stop();
        QCOMPARE(w->edt_carikod->text(), QStringLiteral("C1"));
        // The action is found by its caption, the way a user finds it. Triggering it does not
        // return before the invoice window is closed; the card is closed after that.
        for (QAction* a : w->findChildren<QAction*>()) {
            if (a->text() == QStringLiteral("Yeni Fatura")) a->trigger();
        }
        w->close();
    });
    card.start();
    road.run(
        [&](Tfrm_fatura& w) {
            // The new invoice is the card's account's, without the picker in between.
            QCOMPARE(road.pickersShown, 0);
            QCOMPARE(w.lbl_kilit->text(), QStringLiteral("FATURAYI DÜZENLE"));
            QCOMPARE(w.controller().header().CARIKOD, QStringLiteral("C1"));
            QCOMPARE(w.edt_cariunvan->text(), QStringLiteral("Müşteri A.Ş."));
            QCOMPARE(w.edt_vdairesi->currentText(), QStringLiteral("Kadıköy"));
            focusLines(w);
            type(QStringLiteral("STK1\n2\n10\n"));
            QVERIFY(w.btn_kaydetClick());
            // The window's next new invoice is for the same account.
            QVERIFY(w.btn_yeniClick());
            QCOMPARE(w.controller().header().CARIKOD, QStringLiteral("C1"));
            QCOMPARE(road.pickersShown, 0);
        },
        [&] { return road.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))); });
    QVERIFY(chosen);
    // The second invoice was begun but not saved, so one stored invoice remains for the account.
    QCOMPARE(b.count(QStringLiteral("select count(*) from fatura where carikod = 'C1' and faturadurumu = :s"),
                     {{QStringLiteral("s"), status::kEski}}),
             qint64(1));
}

// The account card and the list of lines come to the front in turn, and one timer serves both: it
// opens the list from the card, reads it for one company, for all and for one again, saves the
// table's layout and closes everything. The results are kept in locals and compared once the
// opener has returned.
void TestInvoiceEntry::accountInvoiceLinesFromTheAccountCard()
{
    Books b;
    // C1's lines: two here (the older first), one in company "02" where the user has a rights
    // row, one in "03" where not; and a line of another account.
    const QList<std::tuple<int, QString, QString, QDate>> lines{
        {11, kCompany, QStringLiteral("C1"), QDate(2026, 1, 5)},
        {12, kCompany, QStringLiteral("C1"), QDate(2026, 2, 5)},
        {13, QStringLiteral("02"), QStringLiteral("C1"), QDate(2026, 3, 5)},
        {14, QStringLiteral("03"), QStringLiteral("C1"), QDate(2026, 4, 5)},
        {15, kCompany, QStringLiteral("C9"), QDate(2026, 5, 5)}};
    for (const auto& [key, company, account, day] : lines)
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into faturahareketi (kayitno, sirketkodu, carikod, stokkodu, faturatarihi, "
                                   "tutar, toplamtutar) values (:k, :s, :c, 'STK1', :d, 10, 100)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), company},
                     {QStringLiteral("c"), account},
                     {QStringLiteral("d"), QDateTime(day, QTime(0, 0))}});
    b.tr.commitWrites();
    test::grantRights(b.db, QStringLiteral("fatura hareket raporu"), shell::Rights::full());
    test::grantRights(b.db, QStringLiteral("fatura"), shell::Rights::full(), QStringLiteral("02"));
    Road road(b);
    accounts::registerAccountWindows(road.opener);
    const auto keys = [](Tfrm_faturadetay& w) {
        QList<qint64> out;
        Dataset& ds = w.lines();
        ds.fetchAll();
        const int key = ds.fieldIndex(QStringLiteral("KAYITNO"));
        for (int i = 0; i < ds.rowCount(); ++i) out << ds.value(i, key).toLongLong();
        return out;
    };
    QList<qint64> ofCompany;
    QList<qint64> ofAll;
    bool layoutSaved = false;
    bool asked = false;
    QKeySequence shortcut;
    QString title;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(modal)) {
            // After the list has been closed the card is in front again and the timer meets it a
            // second time. Without this flag it would open the list over and over.
            if (asked) {
                card->close();
                return;
            }
            asked = true;
            for (QAction* a : card->findChildren<QAction*>()) {
                if (a->text() != QStringLiteral("Fatura Hareketleri")) continue;
                shortcut = a->shortcut();
                // Chosen once this tick is over: the timer does not fire within its own slot.
                QTimer::singleShot(0, a, &QAction::trigger);
            }
        } else if (auto* lines = qobject_cast<Tfrm_faturadetay*>(modal)) {
            title = lines->windowTitle();
            ofCompany = keys(*lines);
            lines->TumSirketlerHareketleri1Click();
            ofAll = keys(*lines);
            lines->CalisilanSirketHareketleri1Click();
            b.messages.shown.clear();
            layoutSaved = lines->TabloAyarlariniKaydet1Click();
            lines->reject();
        }
    });
    tick.start();
    QCOMPARE(road.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shortcut, QKeySequence(Qt::Key_F7));
    QVERIFY2(title.contains(QStringLiteral("Fatura Hareketleri")), qPrintable(title));
    // The later day comes first, so 12 stands before 11. With all companies, 13 of March leads; 14
    // lacks the rights and 15 belongs to another account.
    QCOMPARE(ofCompany, (QList<qint64>{12, 11}));
    QCOMPARE(ofAll, (QList<qint64>{13, 12, 11}));
    QVERIFY(layoutSaved);
    QVERIFY(QFile::exists(QDir(b.folder.path()).filePath(InvoiceLinesOfAccount::kLayoutFile)));
    QCOMPARE(b.messages.last(), QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
}

void TestInvoiceEntry::invoiceLinesFooterCoversLinesNotFetched_data()
{
    QTest::addColumn<bool>("allCompanies");  ///< F3 instead of F2
    QTest::addColumn<QString>("stock");      ///< a column filter on the stock code; empty: none
    QTest::newRow("current company") << false << QString();
    QTest::newRow("every company with a rights row") << true << QString();
    QTest::newRow("column filter on a stock") << false << QStringLiteral("STK2");
}

// The footer has to cover the whole list while only part of it has been fetched. The test
// therefore works out count, sum and average from the rows it inserted, opens the list without
// fetching the rest, and compares the footer's values with its own.
void TestInvoiceEntry::invoiceLinesFooterCoversLinesNotFetched()
{
    QFETCH(bool, allCompanies);
    QFETCH(QString, stock);
    Books b;
    // More lines than a first screen fetches: 450 of C1 here, 40 in "02" (a rights
    // row), 10 in "03" (none); every seventh without a unit price.
    struct Line {
        QString company;
        QString stock;
        QVariant tutar;
        double toplam;
    };
    QList<Line> lines;
    // Rows 0 to 449 belong to this company, 450 to 489 to "02" and 490 to 499 to "03". Every third
    // is of STK2 and every seventh has no unit price. The current company thus lists 450 lines,
    // all permitted companies 490, and the filter on STK2 leaves 150 of the 450.
    for (int i = 0; i < 500; ++i) {
        const QString company = i < 450 ? kCompany : i < 490 ? QStringLiteral("02") : QStringLiteral("03");
        lines.append({company, i % 3 == 0 ? QStringLiteral("STK2") : QStringLiteral("STK1"),
                      i % 7 == 0 ? QVariant() : QVariant(1.25 * i + 0.01), 3.5 * i + 0.33});
    }
    Query insert(b.db, b.tr);
    insert.prepare(
        QStringLiteral("insert into faturahareketi (kayitno, sirketkodu, carikod, stokkodu, faturatarihi, tutar, "
                       "toplamtutar) values (:k, :s, 'C1', :st, :d, :t, :tt)"));
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines.at(i);
        insert.bindAll({{QStringLiteral("k"), 1000 + i},
                        {QStringLiteral("s"), l.company},
                        {QStringLiteral("st"), l.stock},
                        {QStringLiteral("d"), QDateTime(QDate(2026, 1, 1).addDays(i % 300), QTime(0, 0))},
                        {QStringLiteral("t"), l.tutar},
                        {QStringLiteral("tt"), l.toplam}});
        insert.execute();
    }
    b.tr.commitWrites();
    test::grantRights(b.db, QStringLiteral("fatura hareket raporu"), shell::Rights::full());
    test::grantRights(b.db, QStringLiteral("fatura"), shell::Rights::full(), QStringLiteral("02"));
    // What the footer must show: every listed line, fetched or not.
    qint64 count = 0, toplam = 0, priced = 0;
    double tutar = 0.0;
    for (const Line& l : std::as_const(lines)) {
        if (l.company == QLatin1String("03") || (!allCompanies && l.company != kCompany)) continue;
        if (!stock.isEmpty() && l.stock != stock) continue;
        ++count;
        toplam += toKurus(l.toplam);
        // A line without a unit price is counted as a line but takes no part in the average, as
        // SQL's avg passes over nulls. Dividing by all lines instead would give a lower figure.
        if (!l.tutar.isNull()) {
            ++priced;
            tutar += l.tutar.toDouble();
        }
    }
    Road road(b);
    // Starts at true, so that the test fails if the list never came up. It has to end at false: if
    // every line had been fetched, the footer could have been added up from the screen and the
    // check would prove nothing.
    bool fetchedAll = true;
    QVariant shownCount, shownToplam, shownTutar;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        auto* w = qobject_cast<Tfrm_faturadetay*>(QApplication::activeModalWidget());
        if (!w) return;
        tick.stop();
        if (allCompanies) w->TumSirketlerHareketleri1Click();
        QApplication::processEvents();
        fetchedAll = w->lines().isAllFetched();
        if (!stock.isEmpty())
            w->cxGrid1->setColumnFilter(
                {QStringLiteral("STOKKODU"), QStringLiteral("STOK KODU"), GridFilter::Op::Equals, stock});
        // Each column sums up in its own way: the key column shows the number of lines, the total
        // column their sum, and the unit price its average. The total is compared in whole kuruş.
        shownCount = w->cxGrid1->footerValue(QStringLiteral("KAYITNO"));
        shownToplam = w->cxGrid1->footerValue(QStringLiteral("TOPLAMTUTAR"));
        shownTutar = w->cxGrid1->footerValue(QStringLiteral("TUTAR"));
        w->reject();
    });
    tick.start();
    QCOMPARE(road.opener.open(shell::WindowRequest(InvoiceLinesRequest{QStringLiteral("C1")})),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY2(!fetchedAll, "the footer alone fetched every line");
    QCOMPARE(shownCount.toLongLong(), count);
    QCOMPARE(toKurus(shownToplam.toDouble()), toplam);
    QCOMPARE(toKurus(shownTutar.toDouble()), toKurus(tutar / static_cast<double>(priced)));
}

void TestInvoiceEntry::invoiceLines_openOnTheNewestLinesReadOneBatchByIndex_data()
{
    QTest::addColumn<bool>("allCompanies");  ///< F3 instead of F2
    QTest::newRow("F2, the current company") << false;
    QTest::newRow("F3, every company with a rights row") << true;
}

void TestInvoiceEntry::invoiceLines_openOnTheNewestLinesReadOneBatchByIndex()
{
    // Twenty thousand lines of three companies and 25 accounts, the dates out
    // of step with the keys and up to four lines to a day: "Fatura
    // Hareketleri" lists the account's lines newest first (the key deciding
    // within a day), in this company (F2) or in those where the user has a
    // rights row (F3, not "03"), its first batch read through an index rather
    // than every line of the account sorted first; the rest follow in the same
    // order.
    QFETCH(bool, allCompanies);
    Books b;
    b.db.executeImmediate(
        b.tr, QStringLiteral("execute block as declare i integer = 1; declare d integer; begin "
                             "while (i <= 20000) do begin d = (i - mod(i, 25)) / 25; d = mod(d * 7, 800); "
                             "insert into faturahareketi (kayitno, sirketkodu, carikod, stokkodu, faturatarihi, "
                             "toplamtutar) values (:i, iif(mod(:i, 3) = 0, '02', iif(mod(:i, 7) = 0, '03', '%1')), "
                             "iif(mod(:i, 25) = 0, 'C1', 'A' || mod(:i, 25)), 'STK1', dateadd(cast((:d - mod(:d, 4)) "
                             "/ 4 as integer) day to cast('2024-01-01' as timestamp)), 1); i = i + 1; end end")
                  .arg(kCompany));
    b.tr.commitWrites();
    // As the program's weekly refresh does: a new database's indexes carry the figures of empty tables.
    data::IndexStatistics(b.db, b.tr).refresh(QDate::currentDate());
    test::grantRights(b.db, QStringLiteral("fatura hareket raporu"), shell::Rights::full());
    test::grantRights(b.db, QStringLiteral("fatura"), shell::Rights::full(), QStringLiteral("02"));
    struct Line {
        QDate day;
        qint64 key;
    };
    QList<Line> all;
    // Repeats the arithmetic of the SQL block for the lines of C1, which are the multiples of 25.
    // Number 25 gives 1 × 7 = 7 and 7 / 4 = 1, so 2 January 2024, in this company. Number 75 is
    // divisible by 3 and belongs to "02", number 175 to "03". A number divisible by both 3 and 7
    // goes to "02", which the block tests first.
    for (qint64 i = 25; i <= 20000; i += 25) {
        const bool here = i % 3 != 0 && i % 7 != 0;
        if (here || (allCompanies && i % 3 == 0)) all.append({QDate(2024, 1, 1).addDays((i / 25 * 7 % 800) / 4), i});
    }
    std::sort(all.begin(), all.end(),
              [](const Line& x, const Line& y) { return x.day != y.day ? x.day > y.day : x.key > y.key; });
    QList<qint64> expected;
    for (const Line& l : std::as_const(all)) expected << l.key;
    // Reads the keys of the rows present without fetching more, so it can be used both on the
    // opening batch and after fetchAll().
    const auto keys = [](Dataset& ds) {
        QList<qint64> out;
        const int key = ds.fieldIndex(QStringLiteral("KAYITNO"));
        for (int r = 0; r < ds.rowCount(); ++r) out << ds.value(r, key).toLongLong();
        return out;
    };
    Road road(b);
    bool shown = false;
    QList<qint64> opened, listed;
    QStringList headings;
    bool allFetched = true;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        auto* w = qobject_cast<Tfrm_faturadetay*>(QApplication::activeModalWidget());
        if (!w) return;
        tick.stop();
        shown = true;
        if (allCompanies) w->TumSirketlerHareketleri1Click();
        Dataset& lines = w->lines();
        allFetched = lines.isAllFetched();
        opened = keys(lines);
        const QAbstractItemModel* model = w->cxGrid1->view()->model();
        for (int c = 0; c < model->columnCount(); ++c) headings << model->headerData(c, Qt::Horizontal).toString();
        lines.fetchAll();
        listed = keys(lines);
        w->reject();
    });
    tick.start();
    QCOMPARE(road.opener.open(shell::WindowRequest(InvoiceLinesRequest{QStringLiteral("C1")})),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    QVERIFY(!opened.isEmpty() && !allFetched);
    // The batch shown at opening has to be the beginning of the full order, whatever its size. The
    // complete list is compared after it, which catches a row lost or repeated where one batch
    // follows another.
    QCOMPARE(opened, expected.mid(0, opened.size()));
    QCOMPARE(listed, expected);
    // The account code and the invoice's key are headed in words, not by their column names.
    for (const char* heading : {"CARI KOD", "FAT.KAYIT NO"}) QVERIFY(headings.contains(QString::fromLatin1(heading)));
    for (const char* raw : {"Carikod", "Faturakayitno"}) QVERIFY(!headings.contains(QString::fromLatin1(raw)));
    // What the list's own statement reads for its first batch (the window's
    // footer reads every line of the account apart, for its count and sums).
    const AccountLinesStatement statement =
        allCompanies ? InvoiceLinesOfAccount::ofAllCompanies(QStringLiteral("C1"), b.session.ctx.kullanicikodu)
                     : InvoiceLinesOfAccount::ofCompany(QStringLiteral("C1"), kCompany);
    // The list's own statement is run apart from the window so that the reads counted are its
    // alone.
    Dataset rows(b.db, b.tr);
    rows.setSql(statement.sql);
    rows.setParams(statement.params);
    const test::TableReads reads = test::readsOf(b.db, QStringLiteral("FATURAHAREKETI"), [&] { rows.open(); });
    // No row may be read by going through the table, and the rows reached through an index may be
    // at most twice those delivered. Sorting first would read every line of the account before the
    // first could be shown.
    QCOMPARE(reads.sequential, 0);
    // F3 passes by the lines of "03" (one in seven of the rest).
    QVERIFY2(reads.indexed <= 2 * rows.rowCount(), qPrintable(QString::number(reads.indexed)));
    QCOMPARE(keys(rows), expected.mid(0, rows.rowCount()));
}

void TestInvoiceEntry::openerSetsTheKindAndPriceColumn_data()
{
    QTest::addColumn<QString>("presetKind");  ///< the opener's kind; empty: the account card's "Yeni Fatura"
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("priceColumn");
    QTest::addColumn<double>("price");     ///< STK1 sells at 11 and is bought at 9
    QTest::addColumn<QString>("command");  ///< a main-menu entry run instead of the request
    QTest::newRow("expense opener") << kind::kGider << kind::kGider << QStringLiteral("SATISFIYATI1") << 11.0
                                    << QString();
    QTest::newRow("purchase opener") << kind::kAlim << kind::kAlim << QStringLiteral("ALISFIYATI1") << 9.0 << QString();
    // Here no kind is asked for: the account is of the type GİDER, and the new invoice has to
    // become an expense invoice because of it. The price still comes from the selling column, 11.
    QTest::newRow("account card of an expense account")
        << QString() << kind::kGider << QStringLiteral("SATISFIYATI1") << 11.0 << QString();
    QTest::newRow("menu's hidden sales invoice") << kind::kSatis << kind::kSatis << QStringLiteral("SATISFIYATI1")
                                                 << 11.0 << QStringLiteral("Diğer/[ İŞLEM ]/Fatura/Satış Faturası");
    QTest::newRow("menu's hidden purchase invoice") << kind::kAlim << kind::kAlim << QStringLiteral("ALISFIYATI1")
                                                    << 9.0 << QStringLiteral("Diğer/[ İŞLEM ]/Fatura/Alış Faturası");
}

// STK1 gets different buying and selling prices, 9 and 11, so the price taken by the line tells
// which column was used. The window is opened either by a request or by the text of a main-menu
// entry, and both ways have to end in the same state.
void TestInvoiceEntry::openerSetsTheKindAndPriceColumn()
{
    QFETCH(QString, presetKind);
    QFETCH(QString, kind);
    QFETCH(QString, priceColumn);
    QFETCH(double, price);
    QFETCH(QString, command);
    Books b;
    Query::exec(b.db, b.tr, QStringLiteral("update stok set alisfiyati1 = 9 where stokno = 'STK1'"), {});
    QVariantHash card{{QStringLiteral("musteritipi"), QStringLiteral("GİDER")}};
    card.insert(test::noBalance());
    test::addAccount(b.db, {QStringLiteral("G1"), QStringLiteral("Kira Gideri"), kCompany, card});
    InvoiceWindowRequest request;
    request.newInvoiceKind = presetKind;
    request.startNew = presetKind.isEmpty();
    request.carikod = presetKind.isEmpty() ? QStringLiteral("G1") : QString();
    Road road(b);
    road.run(
        [&](Tfrm_fatura& w) {
            QCOMPARE(w.controller().header().FATURATURU, kind);
            QCOMPARE(w.ComboBox1->currentText(), priceColumn);
            // A preset kind closes the type box.
            QCOMPARE(w.edt_faturaturu->isEnabled(), presetKind.isEmpty());
            // The first line is priced from that column.
            fill(w.edt_carikod, QStringLiteral("G1"));
            focusLines(w);
            // Only the code is typed, so the price in the line is the one the window proposes. The
            // price column is checked again after the account was entered, since choosing an
            // account must not switch it.
            type(QStringLiteral("STK1\n"));
            QCOMPARE(w.controller().invoice().lines.at(0).TUTAR, price);
            QCOMPARE(w.ComboBox1->currentText(), priceColumn);
        },
        [&] { return command.isEmpty() ? road.opener.open(request) : road.opener.open(command); });
}

void TestInvoiceEntry::followUpBoxesWriteWithTheSave_data()
{
    QTest::addColumn<QStringList>("typed");  ///< the reminder's subject box: none is a cancel
    QTest::addColumn<bool>("taskDone");      ///< the answer to the work-programme question
    QTest::newRow("subject typed, task marked done") << QStringList{QStringLiteral("Teslimatı sor")} << true;
    QTest::newRow("box cancelled: no reminder; task kept") << QStringList{} << false;
}

// Two boxes of the window ask for follow-ups when the invoice is saved. The test ticks both,
// answers or cancels the subject of the reminder, and then reads the payment plan, the reminder
// and the waiting task from their tables.
void TestInvoiceEntry::followUpBoxesWriteWithTheSave()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, taskDone);
    Books b;
    // C1 has a task waiting since yesterday.
    Query::exec(b.db, b.tr,
                QStringLiteral("insert into isprogrami (kayitno, sirketkodu, carikod, baslamatarihi, sonuc) values "
                               "(1, :s, 'C1', :t, 'BEKLIYOR')"),
                {{QStringLiteral("s"), kCompany}, {QStringLiteral("t"), QDate::currentDate().addDays(-1)}});
    b.tr.commitWrites();
    Road road(b);
    road.answers = typed;
    qint64 key = 0;
    QString itemName;
    road.run([&](Tfrm_fatura& w) {
        QVERIFY(!w.CheckBox9->isChecked() && !w.CheckBox14->isChecked());
        w.CheckBox9->click();
        w.CheckBox14->click();
        fill(w.edt_carikod, QStringLiteral("C1"));
        focusLines(w);
        type(QStringLiteral("STK1\n2\n10\nSTK2\n1\n5\n"));
        // The cursor on the second line: its item is the reminder's proposed subject.
        w.cxGrid1->setCurrentCell(1, Tfrm_fatura::ColStokKodu);
        itemName = w.controller().invoice().lines.at(1).STOKADI;
        b.messages.answers = {true, taskDone};  // the summary, then the task
        QVERIFY(w.btn_kaydetClick());
        key = w.controller().header().KAYITNO;
        // The plan is due in both rows of the test: cancelling the reminder must not take the
        // other follow-ups with it. The reminder's words appear in the status text only if a
        // subject was given.
        QVERIFY(w.controller().statusText().contains(cashbank::DocumentPlans::kPlanDone));
        QCOMPARE(w.controller().statusText().contains(messaging::DocumentReminders::kReminderDone), !typed.isEmpty());
    });
    QVERIFY(key > 0);
    QVERIFY(!itemName.isEmpty());
    QCOMPARE(road.asked, QStringList{InvoiceFollowUps::kReminderCaption});
    QCOMPARE(road.proposals, QStringList{itemName});
    const QVariantHash k{{QStringLiteral("k"), static_cast<double>(key)}};
    QCOMPARE(
        b.count(QStringLiteral("select count(*) from odemeplani where evrakkayitno = :k and evrakcinsi = 'FTR'"), k),
        qint64(1));
    const QVariantHash reminder = b.row(QStringLiteral("select * from genelhatirlatma where ozelkod1 = :k"),
                                        {{QStringLiteral("k"), QString::number(key)}});
    // A cancelled box leaves no row at all, not one with an empty subject. The reminder is found
    // by the key of the invoice, which it keeps as text.
    if (typed.isEmpty()) {
        QVERIFY(reminder.isEmpty());
    } else {
        QCOMPARE(reminder.value(QStringLiteral("ACIKLAMA")).toString(), typed.first());
        QCOMPARE(reminder.value(QStringLiteral("HATIRLATMATURU")).toString(), QStringLiteral("FATURADAN"));
    }
    const QVariantHash task = b.row(QStringLiteral("select sonuc, faturakesildimi from isprogrami"), {});
    QCOMPARE(task.value(QStringLiteral("SONUC")).toString(),
             taskDone ? QStringLiteral("TAMAMLANDI") : QStringLiteral("BEKLIYOR"));
    // An answer of No leaves the task as it was inserted: still waiting, and with its invoice mark
    // empty rather than "H".
    QCOMPARE(task.value(QStringLiteral("FATURAKESILDIMI")).toString(), taskDone ? QStringLiteral("E") : QString());
}

// Several tools of the header are run one after another through the double clicks that start them.
// The single queued answer, 15, is meant for the due-date question near the end; any input box
// opened before it would use it up and make the list of questions differ.
void TestInvoiceEntry::headerToolsThroughTheProgramsOpener()
{
    Books b;
    Road road(b);
    road.answers = {QStringLiteral("15")};
    road.run([&](Tfrm_fatura& w) {
        // The program gives the window its pickers.
        QVERIFY(w.links().pickValue);
        QVERIFY(w.links().pickLedgerCode);
        fill(w.edt_carikod, QStringLiteral("C1"));
        focusLines(w);
        type(QStringLiteral("STK2\n2\n20\n"));
        QVERIFY(w.action(QStringLiteral("MuhasebeKoduArama1"))->isEnabled());
        // "Ek Tutarlar": the stoppage rate typed, its amount of the net by a double click.
        w.PageControl1->setCurrentWidget(w.TabSheetEkBilgi);
        fill(w.extras().edt_stopajorani, QStringLiteral("20"));
        QTest::mouseDClick(w.extras().edt_stopajtutari, Qt::LeftButton);
        // A reference into the controller, so the checks further down see the header as it is
        // then: the due date compared near the end is the one set after this line. Of the net
        // amount, 2 × 20 USD at 32,5 = 1.300 TL, the 20 % make 260.
        const InvoiceHeader& h = w.controller().header();
        QCOMPARE(h.STOPAJBURUTU, h.NETTUTAR);
        QCOMPARE(h.STOPAJTUTARI, h.NETTUTAR * 0.2);
        QCOMPARE(b.messages.last(), InvoiceHeaderTools::kStopajFromNet);
        // The values already entered in a column, from the program's picker.
        QTest::mouseDClick(w.extras().DBEdit29, Qt::LeftButton);
        // The due date from a number of days asked.
        QTest::mouseDClick(w.edt_vadetarihi, Qt::LeftButton);
        QCOMPARE(h.FATURATARIHI.date().daysTo(h.VADETARIHI.date()), 15);
        b.messages.answers = {false, false};
    });
    QCOMPARE(road.valuePickers, QStringList{QStringLiteral("MUHASEBEKODU")});
    QCOMPARE(road.asked, QStringList{InvoiceHeaderTools::kDueDaysCaption});
}

// In a dialog Enter may press the default button, which here could save, print or open a window
// while a user is only moving through the header. The test listens to every button, walks a table
// of boxes, and compares where the focus lands after each Enter.
void TestInvoiceEntry::enterInAHeaderBoxPressesNoButton()
{
    Books b;
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        fill(w.edt_carikod, QStringLiteral("C1"));
        // Typing the account may already have shown a picker, so the count at this point is the
        // base for what follows.
        const int pickers = road.pickersShown;
        // Every button of the window counts its presses.
        QStringList pressed;
        for (QPushButton* button : w.findChildren<QPushButton*>())
            QObject::connect(button, &QPushButton::clicked, &w, [&pressed, button] {
                pressed << (button->objectName().isEmpty() ? button->text() : button->objectName());
            });
        // Box → where Enter leads: the next box on the screen past every
        // button, or the one the window chooses; no button is pressed.
        const QList<std::pair<QString, QString>> boxes = {
            {"edt_faturano", "edt_faturatarihi"},
            {"edt_faturatarihi", "edt_acikkapali"},
            {"edt_faturaturu", "edt_acikkapali"},
            {"edt_acikkapali", "edt_carikod"},
            {"edt_cariadres", "ComboBox1"},
            {"ComboBox1", "edt_irsaliyeno"},
            {"edt_irsaliyeno", "edt_irsaliyetarihi"},
            {"edt_irsaliyetarihi", "DBComboBox3"},
            {"DBComboBox3", "edt_ilgili"},
            {"edt_ilgili", "DBComboBox5"},
            {"DBComboBox5", "DBComboBox6"},
            {"DBComboBox6", "edt_aciklama"},
            {"edt_aciklama", "DBComboBox2"},
            {"DBComboBox2", "edt_doviz"},
            {"edt_doviz", "edt_usdkuru"},
            {"edt_usdkuru", "edt_eurokuru"},
            {"edt_eurokuru", "edt_iskontoorani"},
            {"edt_iskontoorani", "edt_kdvorani"},
            {"edt_kdvorani", "edt_istenenkarorani"},
            {"edt_istenenkarorani", "edt_istenenIskontoorani"},
            {"edt_istenenIskontoorani", "edt_vadetarihi"},
            {"edt_vadetarihi", "DBComboBox2"},
            {"edt_vadegun", "CheckBox2"},
            {"edt_vdairesi", "edt_vno"},
            {"edt_vno", "edt_sevkadresi"},
            {"edt_sevkadresi", "edt_depo"},
            {"edt_depo", "edt_siparisno"},
            {"edt_siparisno", "Chb_stokat"},
            {"edt_tevkifatorani", "edt_tevkifattutari"},
            {"edt_stopajorani", "edt_stopajtutari"},
            {"DBEdit29", "DBEdit37"},
            {"DBEdit37", "DBComboBox9"},
            {"DBComboBox9", "cxGrid1"},
            {"edt_kasakodu", "edt_nakittutar"},
            {"edt_nakittutar", "edt_bankatutari"},
            {"edt_bankatutari", "edt_kkkesintisi"},
            {"edt_kkkesintisi", "edt_taksitadeti"},
            {"edt_taksitadeti", "edt_toplamodeme"},
            {"edt_toplamodeme", "edt_odemeleriisle"},
            {"edt_odemeleriisle", "cxGrid1"},
        };
        // The later pages are built, as a user showing them builds them.
        w.payments();
        w.extras();
        QStringList wrong;
        for (const auto& [name, next] : boxes) {
            auto* box = w.findChild<QWidget*>(name);
            QVERIFY2(box, qPrintable(name));
            // A box on a page in the background cannot take the focus. Its parents are followed
            // upwards until one of them is a page of the tab control, and that page is shown
            // first.
            for (QWidget* page = box->parentWidget(); page; page = page->parentWidget())
                if (w.PageControl1->indexOf(page) >= 0) w.PageControl1->setCurrentWidget(page);
            box->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QWidget* now = QApplication::focusWidget();
            QString at = now ? now->objectName() : QString();
            // An editable combo box's line edit stands for the box.
            if (now && qobject_cast<QComboBox*>(now->parentWidget())) at = now->parentWidget()->objectName();
            // Mistakes are collected instead of ending the test at the first, so one run shows the
            // whole path of the focus. The list of pressed buttons is emptied after each box, so a
            // press is reported against the box that caused it.
            if (!pressed.isEmpty() || road.pickersShown != pickers || at != next)
                wrong << QStringLiteral("%1 → %2 %3").arg(name, at, pressed.join(QLatin1Char(',')));
            pressed.clear();
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QCOMPARE(w.controller().header().CARIKOD, QStringLiteral("C1"));
    });
}

void TestInvoiceEntry::newAccountCardRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("refused");
    QTest::newRow("no code") << ""
                             << "Yeni" << accounts::cardtext::kCodeEmpty;
    QTest::newRow("blank title") << "N1"
                                 << "  " << accounts::cardtext::kTitleEmpty;
    QTest::newRow("code on file") << "C1"
                                  << "Yeni" << accounts::cardtext::kCodeUsedNew;
    // The code has 11 characters. It is refused before anything is stored, with a message of the
    // invoice window's own instead of one of the account card's.
    QTest::newRow("code too long") << "N123456789X"
                                   << "Yeni" << InvoiceNewAccount::kTooLong;
    QTest::newRow("new code") << "N1"
                              << "Yeni"
                              << "";
}

// The check is called without a window. The first reason found comes back as text, and an empty
// text means the card may be stored; C1 is on file through Books, N1 is not. Beside code and title
// the fields are left empty, which shows that they are not required.
void TestInvoiceEntry::newAccountCardRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, refused);
    Books b;
    InvoiceNewAccount cards(b.db, b.tr, kCompany, QDate(2026, 3, 10));
    QCOMPARE(cards.refusal({code, title, {}, {}, {}, {}, {}, {}}), refused);
}

// The header itself is used to open an account: an attempt without a code, then a code the picker
// does not give, the title and two more fields, and the save of the card. At the end the row in
// the table is compared whole, including the columns no one typed, which have to get their
// standard values.
void TestInvoiceEntry::newAccountCardFromTheHeader()
{
    Books b;
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        // A new invoice without an account offers the new card.
        QVERIFY(w.lbl_bilgilerikaydet->isVisible());
        w.lbl_bilgilerikaydet->click();
        QCOMPARE(b.messages.last(), accounts::cardtext::kCodeEmpty);
        // A code the picker does not give stays in the box; the title is typed.
        const int pickers = road.pickersShown;
        fill(w.edt_carikod, QStringLiteral("N1"));
        QCOMPARE(road.pickersShown, pickers + 1);
        QCOMPARE(w.edt_carikod->text(), QStringLiteral("N1"));
        QVERIFY(!w.edt_cariunvan->isReadOnly());
        w.edt_cariunvan->setFocus();
        // The ş of the title cannot be sent as a key by type(). An input-method event brings the
        // finished text to the box as user input, whereas setText would not pass through the box's
        // handling of typed text and could hide that the box was read-only.
        QInputMethodEvent typing;
        typing.setCommitString(QStringLiteral("Yeni Müşteri"));
        QApplication::sendEvent(w.edt_cariunvan, &typing);
        w.edt_cariadres->setText(QStringLiteral("Atatürk Cad. 1"));
        w.edt_vno->setText(QStringLiteral("9876543210"));
        w.lbl_bilgilerikaydet->click();
        // The card is the invoice's account now, and the fields are closed again.
        QCOMPARE(w.controller().header().CARIKOD, QStringLiteral("N1"));
        QCOMPARE(w.controller().header().CARIUNVAN, QStringLiteral("Yeni Müşteri"));
        QVERIFY(!w.lbl_bilgilerikaydet->isVisible());
        QVERIFY(w.edt_cariunvan->isReadOnly());
        // Storing the card sets the account of the invoice directly; the code must not be looked
        // up again, which would open the picker once more.
        QCOMPARE(road.pickersShown, pickers + 1);
    });
    QCOMPARE(
        test::rowTexts(b.db, b.tr,
                       QStringLiteral("select carikod, firma_adi, adres, v_no, caridurumu, kayitturu, musteritipi, "
                                      "chesapturu, fkapaliacik, satisfiyatituru, kilit from firmalar where "
                                      "carikod = 'N1' and sirketkodu = :s"),
                       {{QStringLiteral("s"), kCompany}}),
        QStringList{"N1|Yeni Müşteri|Atatürk Cad. 1|9876543210|AKTİF|CARI KART|ALICI|ACIK|ACIK|SATISFIYATI1|H"});
}

// The red ground is a reminder for the user, not a refusal. It has to appear when the box is
// emptied, stay when the focus moves on, go as soon as a rate is set, and vanish with an invoice
// that is no longer open.
void TestInvoiceEntry::vatBoxIsRedWhileAnOpenInvoiceLeavesItEmpty()
{
    Books b;
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        const auto red = [&w] { return w.edt_kdvorani->palette().color(QPalette::Base) == QColor(Qt::red); };
        fill(w.edt_carikod, QStringLiteral("C1"));
        w.edt_kdvorani->clear();
        QVERIFY(red());
        // Going to another box keeps the alert.
        w.edt_vno->setFocus();
        QVERIFY(red());
        w.edt_kdvorani->setText(QStringLiteral("18"));
        QVERIFY(!red());
        w.edt_kdvorani->clear();
        QVERIFY(red());
        // An invoice not open for entry shows no alert.
        b.messages.answers = {true};
        w.IslemiIptal1Click();
        QVERIFY(!w.controller().isOpenForEntry());
        QVERIFY(!red());
    });
}

// Red and grey are both colours of the same palette role, so an alert could overwrite the grey of
// a locked box. The test raises the alert, saves, and compares the box with others that never had
// one.
void TestInvoiceEntry::vatBoxShowsTheLockedGreyAfterItsAlert()
{
    Books b;
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        const auto base = [](const QWidget* box, QPalette::ColorGroup group) {
            return box->palette().color(group, QPalette::Base);
        };
        fill(w.edt_carikod, QStringLiteral("C1"));
        w.edt_kdvorani->clear();
        QCOMPARE(base(w.edt_kdvorani, QPalette::Active), QColor(Qt::red));
        fill(w.edt_kdvorani, QStringLiteral("20"));
        focusLines(w);
        type(QStringLiteral("STK1\n5\n12,50\n"));
        QVERIFY(w.btn_kaydetClick());
        // Locked, the box shows the grey of every other locked box, the totals' discount box included.
        const QColor lockedGrey = base(w.panel, QPalette::Disabled);
        // A disabled box is painted from the disabled group of its palette and an enabled one from
        // the active group. The colour is read from the group in use, so boxes locked by disabling
        // and boxes locked as read-only can be compared.
        const auto shown = [&base](const QWidget* box) {
            return base(box, box->isEnabled() ? QPalette::Active : QPalette::Disabled);
        };
        for (const QWidget* box :
             std::initializer_list<const QWidget*>{w.edt_kdvorani, w.edt_vno, w.edt_faturano, w.edt_iskonto1})
            QCOMPARE(shown(box), lockedGrey);
        // Open again with its rate the box shows no alert; emptied, it does, and locks grey again.
        QVERIFY(w.btn_degistirClick());
        QVERIFY(base(w.edt_kdvorani, QPalette::Active) != QColor(Qt::red));
        w.edt_kdvorani->clear();
        QCOMPARE(base(w.edt_kdvorani, QPalette::Active), QColor(Qt::red));
        // While the alert is up the disabled colour must already be the grey, so that locking the
        // invoice is enough to show it and nothing has to be put back.
        QCOMPARE(base(w.edt_kdvorani, QPalette::Disabled), lockedGrey);
    });
}

void TestInvoiceEntry::preparedSmsTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // The four messages share their opening, with the amount written as 1.180,00 and the day as
    // 10.03.2026, and differ in what follows. They are written out in full, small differences such
    // as "Tutarindaki" and "tutarinda" included, since the customer receives the text exactly so.
    const QString invoice = QStringLiteral("Sayin Müşteri A.Ş.\n10.03.2026 Tarih ve A-100 nolu 1.180,00 TL");
    const QString sent = QStringLiteral("\nfaturaniz kesilip adresinize gonderildi.");
    QTest::newRow("sent") << int(InvoiceSmsText::Gonderildi) << invoice + " Tutarindaki" + sent;
    QTest::newRow("due date") << int(InvoiceSmsText::VadeTarihli)
                              << invoice + " tutarinda ve vadesi 09.04.2026 olan" + sent;
    QTest::newRow("stock") << int(InvoiceSmsText::Stoklu) << invoice + " tutarinda ve icerigi Vida olan" + sent;
    QTest::newRow("thanks") << int(InvoiceSmsText::Tesekkur)
                            << invoice +
                                   " Tutarinda\nfatura ile firmamizdan urun-hizmet satin aldiginiz icin tesekkur "
                                   "ederiz.";
}

// The message is made from a header filled by hand, without an invoice on file; only the account
// is in the database, for its title and mobile number. The date is given without a time, which
// QDateTime takes as midnight. The item name is passed to all four kinds, but only one of them
// mentions it.
void TestInvoiceEntry::preparedSmsTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    Books b;
    Query::exec(b.db, b.tr, QStringLiteral("update firmalar set cep_tel = '0532 111 22 33' where carikod = 'C1'"));
    InvoiceHeader h;
    h.CARIKOD = QStringLiteral("C1");
    h.FATURANO = QStringLiteral("A-100");
    h.FATURATARIHI = QDateTime(QDate(2026, 3, 10), QTime());
    h.VADETARIHI = QDateTime(QDate(2026, 4, 9), QTime());
    h.GENELTOPLAM = 1180;
    h.DOVIZPARABIRIMI = QStringLiteral("TL");
    const InvoiceSms sms =
        invoiceSmsText(b.db, b.tr, kCompany, h, static_cast<InvoiceSmsText>(kind), QStringLiteral("Vida"));
    QCOMPARE(sms.numbers, QStringList{"0532 111 22 33"});
    QCOMPARE(sms.text, text);
}

void TestInvoiceEntry::sideLists_openOnTheirFirstRowsReadOneBatchByIndex_data()
{
    QTest::addColumn<SideList>("list");
    QTest::addColumn<QString>("table");
    // A piece of SQL that the test puts into its block, where i, the company s and the padded
    // number n are variables. That lets one loop fill either table.
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("column");
    // Row i carries "i" zero-padded in `column`, so the newest row is also the highest text.
    QTest::newRow("stocks, by name from the end") << SideList::Stok << QStringLiteral("STOK")
                                                  << QStringLiteral(
                                                         "insert into stok (kayit_no, sirketkodu, stokno, "
                                                         "malzemeadi) values (:i, :s, :n, 'AD ' || :n)")
                                                  << QStringLiteral("STOKNO");
    QTest::newRow("invoice lines, newest first")
        << SideList::SonFaturaHareketleri << QStringLiteral("FATURAHAREKETI")
        << QStringLiteral(
               "insert into faturahareketi (kayitno, sirketkodu, stokkodu, stokadi) values (:i, :s, :n, "
               "'AD ' || :n)")
        << QStringLiteral("STOKKODU");
}

// Works on the statement of the list alone, without Books or a window, so the rows read are
// counted for nothing else. The table is filled with 3000 rows, every third of company "02", which
// leaves 2000 that may be listed.
void TestInvoiceEntry::sideLists_openOnTheirFirstRowsReadOneBatchByIndex()
{
    // Two companies' rows mixed: the side panel's list shows its company's
    // first rows read a batch at a time through an index rather than all of the
    // company's rows sorted first; the rest follow in the same order.
    QFETCH(SideList, list);
    QFETCH(QString, table);
    QFETCH(QString, fill);
    QFETCH(QString, column);
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("execute block as declare i integer = 1; declare s varchar(10); declare n "
                                           "varchar(25); begin while (i <= 3000) do begin s = iif(mod(i, 3) = 0, "
                                           "'02', '%1'); n = lpad(i, 5, '0'); %2; i = i + 1; end end")
                                .arg(kCompany, fill));
    tr.commitWrites();
    QStringList expected;
    // The highest number comes first; 3000 itself is divisible by 3 and belongs to "02", so the
    // list starts with "02999". The numbers have five places, and so their order as text is also
    // their order as numbers.
    for (int i = 3000; i >= 1; --i)
        if (i % 3 != 0) expected << QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    const auto texts = [&column](Dataset& rows) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, rows.fieldIndex(column)).toString();
        return out;
    };
    SideListContext c;
    c.company = kCompany;
    const SideListStatement statement = InvoiceSideLists::side(list, c);
    Dataset rows(db, tr);
    rows.setSql(statement.sql);
    rows.setParams(statement.params);
    const test::TableReads reads = test::readsOf(db, table, [&] { rows.open(); });
    // The first batch has to come through an index, and with a third of the rows passed over for
    // the other company the reads stay well under twice the rows delivered. That more rows remain
    // to be fetched shows it was a batch and not the whole list.
    QCOMPARE(reads.sequential, 0);
    QVERIFY2(reads.indexed <= 2 * rows.rowCount(), qPrintable(QString::number(reads.indexed)));
    QVERIFY(!rows.isAllFetched());
    QCOMPARE(texts(rows), expected.mid(0, rows.rowCount()));
    rows.fetchAll();
    QCOMPARE(texts(rows), expected);
}

// Two invoices of one account feed the lists around the lines. The first half follows the lower
// tabs as the invoice is locked, opened and saved; the second half opens the side panel and takes
// lines from it by double click.
void TestInvoiceEntry::sidePanelAndLowerTabs()
{
    Books b;
    test::addStock(b.db, {QStringLiteral("K1"),
                          QStringLiteral("KALEM"),
                          kCompany,
                          {{QStringLiteral("birim"), QStringLiteral("Adet")},
                           {QStringLiteral("kdv"), 20},
                           {QStringLiteral("satisfiyati1"), 5},
                           {QStringLiteral("parabirimi"), QStringLiteral("TL")}}});
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        const qint64 first = saveTyped(w, QStringLiteral("STK2\n1\n100\n"));
        QVERIFY(first);
        const double firstTotal = w.controller().header().GENELTOPLAM;
        QVERIFY(w.btn_yeniClick());
        const qint64 second = saveTyped(w, QStringLiteral("STK1\n2\n50\n"));
        QVERIFY(second);
        const double secondTotal = w.controller().header().GENELTOPLAM;

        // A lower tab's list, read as the tab is shown.
        const auto shown = [&w](InvoiceTab tab) -> Dataset& {
            const QString caption = InvoiceSideLists::tabCaptions().at(static_cast<int>(tab));
            // Going to the first page before the wanted one makes the change of page happen even
            // if that tab was already in view. The list is read when its tab is shown, and
            // choosing the current page again would not read it.
            w.PageControl2->setCurrentIndex(0);
            for (int i = 0; i < w.PageControl2->count(); ++i)
                if (w.PageControl2->tabText(i) == caption) w.PageControl2->setCurrentIndex(i);
            return *w.tabGrid(tab)->dataset();
        };
        Dataset& vat = shown(InvoiceTab::KdvOranlari);
        QCOMPARE(vat.rowCount(), 1);
        QCOMPARE(vat.asDouble(QStringLiteral("KDVORANI")), 20.0);
        QCOMPARE(vat.asInteger(QStringLiteral("ADET")), 1);
        // The account's purchases include the invoice shown while it is locked, not while it is changed.
        QCOMPARE(shown(InvoiceTab::GruplanmisHareketler).rowCount(), 2);
        Dataset& balance = shown(InvoiceTab::BakiyeDurumu);
        QCOMPARE(balance.rowCount(), 1);
        // 100 USD with 10 % VAT at 32,5 are 3.575 TL and 2 × 50 USD with 20 % are 3.900 TL. The
        // balance has to be both together, 7.475 TL.
        QCOMPARE(kurus(balance.asDouble(QStringLiteral("BAKIYE"))), kurus(firstTotal + secondTotal));
        // The tab in view follows the invoice: "Değiştir" reads it again.
        shown(InvoiceTab::GruplanmisHareketler);
        QVERIFY(w.btn_degistirClick());
        Dataset& grouped = *w.tabGrid(InvoiceTab::GruplanmisHareketler)->dataset();
        QCOMPARE(grouped.rowCount(), 1);
        QCOMPARE(grouped.asString(QStringLiteral("STOKKODU")), QStringLiteral("STK2"));
        // "Tüm Faturalar", newest first: a double click moves only a locked window.
        Dataset& all = shown(InvoiceTab::TumFaturalar);
        QCOMPARE(all.rowCount(), 2);
        // Row 1 is the older of the two invoices. While the second is being changed the double
        // click must not leave it, as the change would be lost; once it is saved, the same click
        // moves to the first.
        doubleClickRow(w.tabGrid(InvoiceTab::TumFaturalar), 1);
        QCOMPARE(w.controller().header().KAYITNO, second);
        QVERIFY(w.btn_kaydetClick());
        // Another page of the header is put in front on purpose, so the check can show that a
        // double click on the list also brings back the main page.
        w.PageControl1->setCurrentWidget(w.TabSheetOdemeler);
        doubleClickRow(w.tabGrid(InvoiceTab::TumFaturalar), 1);
        QCOMPARE(w.controller().header().KAYITNO, first);
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);

        // The side panel: the stock list, the search, lines by a double click.
        QVERIFY(!w.sidePanel());
        // The panel does not exist before the first press, so the pointer is null until then and
        // is asked for again after the click. The second press at the end hides the panel and
        // keeps it.
        QTest::mouseClick(w.btn_panel, Qt::LeftButton);
        Tfrm_fatura::SidePanel* side = w.sidePanel();
        QVERIFY(side && side->panel->isVisible());
        QCOMPARE(w.btn_panel->text(), QStringLiteral("<"));
        QCOMPARE(side->title->text(), QStringLiteral("Stok Listesi"));
        QCOMPARE(QApplication::focusWidget(), side->search);
        // Three cards are on file, the two of Books and K1. Searching "ka" finds KALEM although it
        // is typed in small letters, and narrows the list to that one row as it is typed.
        QCOMPARE(side->list->rowCount(), 3);
        QCOMPARE(side->list->value(0, side->list->fieldIndex(QStringLiteral("STOKNO"))).toString(),
                 QStringLiteral("STK2"));
        QTest::keyClicks(side->search, QStringLiteral("ka"));
        QCOMPARE(side->list->rowCount(), 1);
        // Locked: nothing is added.
        doubleClickRow(side->grid, 0);
        QCOMPARE(w.controller().invoice().lines.size(), 1);
        QVERIFY(w.btn_yeniClick());
        fill(w.edt_carikod, QStringLiteral("C1"));
        // The same double click that did nothing on the locked invoice now adds the item, with a
        // quantity of 1 and the card's price of 5 TL.
        doubleClickRow(side->grid, 0);
        QCOMPARE(w.controller().invoice().lines.size(), 1);
        const InvoiceLine& pen = w.controller().invoice().lines.at(0);
        QCOMPARE(pen.STOKKODU, QStringLiteral("K1"));
        QCOMPARE(pen.MIKTAR, 1.0);
        QCOMPARE(pen.TUTAR, 5.0);
        // "S.Fat.Har": the latest invoice line, taken as it was.
        QTest::mouseClick(side->tabs, Qt::LeftButton, {}, side->tabs->tabRect(1).center());
        QCOMPARE(side->title->text(), QStringLiteral("Son Fatura Hareketleri"));
        QCOMPARE(side->list->rowCount(), 2);
        // The newest line is that of the second invoice. It is taken over as it was sold, with its
        // quantity of 2 and price of 50, and not at the card's present price.
        doubleClickRow(side->grid, 0);
        QCOMPARE(w.controller().invoice().lines.size(), 2);
        const InvoiceLine& copied = w.controller().invoice().lines.at(1);
        QCOMPARE(copied.STOKKODU, QStringLiteral("STK1"));
        QCOMPARE(copied.MIKTAR, 2.0);
        QCOMPARE(copied.TUTAR, 50.0);
        // Pressed again, the panel goes.
        QTest::mouseClick(w.btn_panel, Qt::LeftButton);
        QVERIFY(!side->panel->isVisible());
        QCOMPARE(w.btn_panel->text(), QStringLiteral(">"));
    });
}

// Covers the prints of the tools menu that need more than the standard layout. The layouts, a
// picture and an empty log file are laid into the program folder first, two prints are run from
// the menu, and then the picture print is tried without its layout and finally built without a
// window to look at its data.
void TestInvoiceEntry::invoiceFormsOfTheToolsMenu()
{
    Books b;
    const QDir folder(b.folder.path());
    const QDir shipped(QStringLiteral(NORELSA_LAYOUTS_DIR));
    for (const QString& layout : {QStringLiteral("fatura.fr3"), InvoicePrints::kPictureLayout})
        QVERIFY(QFile::copy(shipped.filePath(layout), folder.filePath(layout)));
    QVERIFY(folder.mkpath(QStringLiteral("RESIMLER")));
    const QByteArray jpeg("\xFF\xD8 picture of STK2");
    // The picture is found by its name, made up of "Stok", the stock code and a number, in the
    // folder RESIMLER. The bytes written here are compared with the RESIM column at the end, so it
    // does not matter that they form no complete picture.
    QFile picture(folder.filePath(QStringLiteral("RESIMLER/StokSTK2-1.jpg")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write(jpeg);
    picture.close();
    QFile log(folder.filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    Road road(b);
    qint64 key = 0;
    road.run([&](Tfrm_fatura& w) {
        key = saveTyped(w, QStringLiteral("STK2\n1\n100\n"));
        QVERIFY(key);
        for (const char* name : {"FaturaFR31", "ResimliFaturaCiktisi1", "SabitDizayn2"})
            QVERIFY2(w.action(QString::fromLatin1(name))->isEnabled(), name);
        w.action(QStringLiteral("FaturaFR31"))->trigger();
        w.action(QStringLiteral("ResimliFaturaCiktisi1"))->trigger();
        // Without its layout in the program folder the picture print is told, not shown.
        QVERIFY(QFile::remove(folder.filePath(InvoicePrints::kPictureLayout)));
        QVERIFY(!w.ResimliFaturaCiktisi1Click());
        QVERIFY(b.messages.last().contains(InvoicePrints::kPictureLayout));
    });
    QCOMPARE(road.previews.size(), 2);
    // "Fatura (FR3)" writes the print's line into log.txt.
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).startsWith(InvoicePrints::kAuditEvent));
    // Each printed line carries its stock's picture.
    QVERIFY(
        QFile::copy(shipped.filePath(InvoicePrints::kPictureLayout), folder.filePath(InvoicePrints::kPictureLayout)));
    const std::unique_ptr<InvoicePrint> print =
        InvoicePrints(b.db, b.tr, b.session.ctx).pictures(key, QStringLiteral("yüz"));
    QVERIFY(print && print->lines);
    QVERIFY(print->lines->hasRow(0));
    QCOMPARE(print->lines->value(0, print->lines->fieldIndex(QStringLiteral("RESIM"))).toByteArray(), jpeg);
    // The invoice has one line, so a second row would mean that the picture was joined to the line
    // more than once.
    QVERIFY(!print->lines->hasRow(1));
}

// The window is opened as a helper of another sale: the request carries a function that takes
// total, number and date of the invoice. The save has to call it a single time, clear the mark
// that says the window was opened this way, and close the window by itself.
void TestInvoiceEntry::instalmentSaleTakesTheSavedInvoice()
{
    Books b;
    Road road(b);
    QStringList handed;
    road.run(
        [&](Tfrm_fatura& w) {
            QVERIFY(w.taksitlisatistanacildi);
            fill(w.edt_carikod, QStringLiteral("C1"));
            focusLines(w);
            type(QStringLiteral("STK2\n1\n100\n"));
            QVERIFY(w.btn_kaydetClick());
            // The save handed the invoice back once and closed the window.
            QVERIFY(!w.isVisible());
            QVERIFY(!w.taksitlisatistanacildi);
        },
        [&] {
            InvoiceWindowRequest request;
            request.startNew = true;
            // The results are written into a local of the test, which outlives the window. The
            // expected text is put together from the stored row with the same number format, so
            // the two can be compared as strings.
            request.handBack = [&handed](double total, const QString& number, const QDateTime& date) {
                handed << QStringLiteral("%1|%2|%3").arg(total).arg(number, date.date().toString(Qt::ISODate));
            };
            return road.opener.open(shell::WindowRequest(request));
        });
    const QVariantHash saved = b.row(QStringLiteral("select geneltoplam, faturano, faturatarihi from fatura"), {});
    QCOMPARE(handed, QStringList{QStringLiteral("%1|%2|%3")
                                     .arg(saved.value(QStringLiteral("GENELTOPLAM")).toDouble())
                                     .arg(saved.value(QStringLiteral("FATURANO")).toString(),
                                          saved.value(QStringLiteral("FATURATARIHI")).toDate().toString(Qt::ISODate))});
}

// Three invoices and two designs are needed to tell the order and the extent of the run. The
// series starts at the invoice shown, so the window is first moved to the first one; afterwards it
// stands on the last.
void TestInvoiceEntry::seriesPrintRunsEveryDesignOverEveryInvoice()
{
    Books b;
    for (const char* layout : {"fatura2.frf", "fatura3.frf"})
        QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(QString::fromLatin1(layout)),
                            QDir(b.folder.path()).filePath(QString::fromLatin1(layout))));
    Road road(b);
    QList<qint64> keys;
    road.run([&](Tfrm_fatura& w) {
        for (const char* lines : {"STK1\n1\n10\n", "STK2\n2\n20\n", "STK1\n3\n30\n"}) {
            if (!keys.isEmpty()) QVERIFY(w.btn_yeniClick());
            keys << saveTyped(w, QString::fromLatin1(lines));
            QVERIFY(keys.last() > 0);
        }
        // Without "Seri Bas" the button prints nothing.
        QVERIFY(w.btn_ilkClick());
        // These two boxes choose the designs; the one ticked further down switches the series
        // print itself on. The first click on the button, made without it, has to leave the list
        // of previews empty.
        w.CheckBox7->setChecked(true);
        w.CheckBox8->setChecked(true);
        const QString allInvoices = InvoiceSideLists::tabCaptions().at(static_cast<int>(InvoiceTab::TumFaturalar));
        for (int i = 0; i < w.PageControl2->count(); ++i)
            if (w.PageControl2->tabText(i) == allInvoices) w.PageControl2->setCurrentIndex(i);
        QVERIFY(w.BitBtn3);
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
        QVERIFY(road.previews.isEmpty());
        // "Dizayn 1  A5" for the three invoices from the first, then "Dizayn 2  A4" for the same three.
        w.CheckBox6->setChecked(true);
        b.messages.shown.clear();
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
        QCOMPARE(road.previews.size(), 6);
        // The first design marks all three invoices as printed, so the second meets the warning
        // three times. Six would mean that the invoices were marked before the run, none that the
        // first design did not mark them.
        QCOMPARE(b.messages.shown.count(InvoiceWindowOutputs::kPrintedBefore), 3);
        QCOMPARE(w.controller().header().KAYITNO, keys.last());
    });
    for (const qint64 key : keys)
        QCOMPARE(b.row(QStringLiteral("select fyazildi from fatura where kayitno = :k"), {{QStringLiteral("k"), key}})
                     .value(QStringLiteral("FYAZILDI"))
                     .toString(),
                 QStringLiteral("E"));
}

// Commands that reach beyond the invoice window are run here in one session: the button in a cell,
// the file window, the refreshed list and the warning about an account with overdue notes. The
// second account exists only for that warning.
void TestInvoiceEntry::detailsAndListCommandsThroughTheProgram()
{
    Books b;
    test::addAccount(b.db, {QStringLiteral("C2"), QStringLiteral("Borçlu Ltd."), kCompany, test::noBalance()});
    // C2 has a note in the portfolio that fell due long ago; C1 has nothing due.
    Query::exec(b.db, b.tr,
                QStringLiteral("insert into senetler (kayitno, sirketkodu, tarihi, giriscarikodu, odemedurumu) "
                               "values (gen_id(AUTOINCSENETLER, 1), :s, '01.01.2020', 'C2', 'PORTFÖY')"),
                {{QStringLiteral("s"), kCompany}});
    b.tr.commitWrites();
    Road road(b);
    shell::registerShellWindows(road.opener);
    std::optional<shell::AttachmentTarget> filesOf;
    road.run([&](Tfrm_fatura& w) {
        fill(w.edt_carikod, QStringLiteral("C1"));
        focusLines(w);
        type(QStringLiteral("STK1\n1\n10\n"));
        // The button inside the line's VAT cell lists the rates entered before.
        w.cxGrid1->setCurrentCell(0, Tfrm_fatura::ColKdv);
        QVERIFY(w.btn_hucre->isVisible());
        QTest::mouseClick(w.btn_hucre, Qt::LeftButton);
        QCOMPARE(road.valuePickers, QStringList{QStringLiteral("Kdvorani")});
        QVERIFY(w.btn_kaydetClick());
        const qint64 key = w.controller().header().KAYITNO;
        QVERIFY(key > 0);
        QVERIFY(!w.btn_hucre->isVisible());
        // "Detaylar" → "Dosya Yönetimi": the files of the invoice shown.
        QTimer::singleShot(0, [&] {
            if (auto* files = qobject_cast<shell::Tfrm_dosyayonetimi*>(QApplication::activeModalWidget())) {
                filesOf = files->attachments().target();
                files->reject();
            }
        });
        QAction* files = w.action(QStringLiteral("DosyaYonetimi1"));
        QVERIFY(files && files->isEnabled());
        files->trigger();
        QVERIFY(filesOf);
        QCOMPARE(filesOf->evrakkayitno, key);
        QCOMPARE(filesOf->evrakturu, QStringLiteral("Fatura"));
        QCOMPARE(filesOf->aciklama, w.edt_faturano->text() + QLatin1Char('-') + w.edt_faturatarihi->text() +
                                        QStringLiteral(" Tarihli Fatura"));

        // "Listeyi Güncelle" (Ctrl+R): what another user stored meanwhile shows.
        Query::exec(b.db, b.tr, QStringLiteral("update fatura set faturano = 'YENI-9' where kayitno = :k"),
                    {{QStringLiteral("k"), key}});
        // The key is drawn from the generator the program uses, so that it cannot meet the key of
        // an invoice saved later and lies after the one on screen.
        const qint64 other =
            Query::scalar(b.db, b.tr, QStringLiteral("select gen_id(AUTOINCFATURA, 1) from rdb$database")).toLongLong();
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into fatura (kayitno, sirketkodu, faturano, carikod, faturaturu) "
                                   "values (:k, :s, 'BASKA-1', 'C1', 'SATIŞ FATURASI')"),
                    {{QStringLiteral("k"), other}, {QStringLiteral("s"), kCompany}});
        b.tr.commitWrites();
        // Moving to the last invoice has to report that there is nothing further, although another
        // row is already in the table: the list is not read again by moving about. Only Ctrl+R
        // brings in both the new number and the new invoice.
        QVERIFY(!w.btn_sonClick());  // the list read at opening ends at the invoice shown
        focusLines(w, 0);
        QTest::keyClick(w.cxGrid1, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(w.edt_faturano->text(), QStringLiteral("YENI-9"));
        QVERIFY(w.btn_sonClick());
        QCOMPARE(w.controller().header().KAYITNO, other);

        // The warnings follow the account code typed while they are shown.
        QVERIFY(w.btn_yeniClick());
        fill(w.edt_carikod, QStringLiteral("C2"));
        QVERIFY(!w.GroupBox33->isHidden());
        w.edt_carikod->setFocus();
        w.edt_carikod->selectAll();
        // The code is typed without the Return that fill() sends, so the warning has to follow the
        // text in the box as it changes and not wait for the entry to be finished.
        QTest::keyClicks(w.edt_carikod, QStringLiteral("C1"));
        QVERIFY(w.GroupBox33->isHidden());
    });
}

// The language files are written by the test, shorter than the window needs, so that what is
// missing can be seen as well. The window opens in Turkish although the login's language is
// English, and changes when the menu entry is chosen.
void TestInvoiceEntry::captionsInTheLoginsLanguage()
{
    Books b;
    b.session.ctx.dil = QStringLiteral("English");
    const QDir folder(b.folder.path());
    QVERIFY(folder.mkpath(QStringLiteral("Diller/EN")));
    // Ten element captions, and a menu file whose first line names "Kaydet".
    const auto write = [&folder](const QString& name, const QStringList& lines) {
        QFile f(folder.filePath(QStringLiteral("Diller/EN/") + name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lines.join(QStringLiteral("\r\n")).toLatin1());
    };
    QStringList elements;
    for (int i = 0; i < 10; ++i) elements << QStringLiteral("E%1").arg(i);
    write(QStringLiteral("invoice.txt"), elements);
    write(QStringLiteral("topmenu.txt"), {QStringLiteral("Save"), QStringLiteral("New")});
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        // The menu parameter is not set: the window opened in Turkish.
        QCOMPARE(w.Kaydet1->text(), QStringLiteral("Kaydet"));
        QVERIFY(!w.windowTitle().startsWith(QStringLiteral("Invoice")));
        w.action(QStringLiteral("Ingilizce1"))->trigger();
        QCOMPARE(w.windowTitle(), QStringLiteral("Invoice            N O R E L S A             COMPANY : ") + kCompany);
        QCOMPARE(w.Kaydet1->text(), QStringLiteral("Save"));
        QCOMPARE(w.Yeni1->text(), QStringLiteral("New"));
        // The menu file has two lines, so the third entry has nothing to take its text from and
        // must keep its Turkish caption instead of becoming empty.
        QCOMPARE(w.Degistir1->text(), QStringLiteral("Değiştir"));
        QStringList shown;
        for (QLabel* l : w.findChildren<QLabel*>()) shown << l->text();
        // "Fatura Türü", "Fatura No", "Fatura Tarihi", the payment type and the account: lines 0 to 3 and 7.
        for (const char* caption : {"E0", "E1", "E2", "E3", "E4", "E5", "E7", "E9"})
            QVERIFY2(shown.contains(QString::fromLatin1(caption)), caption);
        // Elements past the file's end stay Turkish.
        QVERIFY(shown.contains(QStringLiteral("Satış Temsilcisi")));
        QVERIFY(!shown.contains(QStringLiteral("Fatura Türü")));
    });
}

void TestInvoiceEntry::lineRateFromThePickerOfTheInvoiceDay_data()
{
    QTest::addColumn<QString>("invoiceType");
    QTest::addColumn<QString>("offered");  // the kind the picker starts on
    QTest::addColumn<QString>("chosen");   // the kind the user leaves it on; empty: the picker closed
    QTest::addColumn<double>("rate");
    QTest::newRow("sales: the selling rate") << "SATIŞ FATURASI"
                                             << "Satış"
                                             << "Satış" << 33.1;
    QTest::newRow("purchase: the buying rate") << "ALIM FATURASI"
                                               << "Alış"
                                               << "Alış" << 32.9;
    QTest::newRow("the kind the user chose") << "SATIŞ FATURASI"
                                             << "Satış"
                                             << "Alış" << 32.9;
    // The picker is closed without a choice, and the line has to keep the 32,5 it got when its
    // code was entered, not the 32,9 that was on offer.
    QTest::newRow("closed: the line keeps its rate") << "ALIM FATURASI"
                                                     << "Alış"
                                                     << "" << 32.5;
}

// The button of the line's rate cell: the rates of the invoice's day (a
// holiday takes the last day before it), the kind by the invoice type.
void TestInvoiceEntry::lineRateFromThePickerOfTheInvoiceDay()
{
    QFETCH(QString, invoiceType);
    QFETCH(QString, offered);
    QFETCH(QString, chosen);
    QFETCH(double, rate);
    Books b;
    // The name tells the role, not the weekday: it is the day ten days ago that has rates. The day
    // before it has others, 31,0 and 31,2, and the invoice is dated two days later, for which
    // there are none. The picker has to go back to the last day with rates and stop there.
    const QDate friday = QDate::currentDate().addDays(-10);
    for (const auto& [day, alis, satis] : {std::tuple{friday, 32.9, 33.1}, std::tuple{friday.addDays(-1), 31.0, 31.2}})
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, alistutari, "
                                   "satistutari, tarih) values (gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', :a, "
                                   ":s, :t)"),
                    {{QStringLiteral("a"), alis},
                     {QStringLiteral("s"), satis},
                     {QStringLiteral("t"), QDateTime(day, QTime(0, 0))}});
    b.tr.commitWrites();
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        w.edt_faturaturu->setCurrentText(invoiceType);
        w.edt_faturaturuActivated();
        fill(w.edt_carikod, QStringLiteral("C1"));
        focusLines(w);
        type(QStringLiteral("STK1\n1\n10\n"));
        QCOMPARE(w.controller().invoice().lines.size(), 1);
        QCOMPARE(w.controller().invoice().lines.at(0).DOVIZKURU, 32.5);  // the day's rate of a USD card
        // Sunday's invoice.
        w.edt_faturatarihi->setText(friday.addDays(2).toString(QStringLiteral("dd.MM.yyyy")));
        int listed = -1;
        QString started;
        // Scheduled before the click that opens the picker, since that click does not return until
        // the picker is closed. The first look may come too early, so it is repeated until the
        // picker is in front.
        QTimer::singleShot(0, &w, [&] {
            QTRY_VERIFY(qobject_cast<ledger::Tfrm_kurara*>(QApplication::activeModalWidget()));
            auto* picker = qobject_cast<ledger::Tfrm_kurara*>(QApplication::activeModalWidget());
            listed = picker->list().rowCount();
            started = picker->cmb_kurturu->currentText();
            QStringList headings;
            for (int c = 0; c < picker->grid->view()->model()->columnCount(); ++c)
                headings << picker->grid->view()->model()->headerData(c, Qt::Horizontal).toString();
            for (const char* caption : {"K.NO", "ACIKLAMA", "DOVIZ TURU", "ALIŞ", "SATIŞ", "DOVIZ BIRIMI"})
                QVERIFY2(headings.contains(QString::fromUtf8(caption)), caption);
            if (chosen.isEmpty()) {
                picker->reject();
                return;
            }
            picker->cmb_kurturu->setCurrentText(chosen);
            picker->OKBtnClick();
        });
        w.cxGrid1->setCurrentCell(0, Tfrm_fatura::ColDovizKuru);
        QVERIFY(w.btn_hucre->isVisible());
        QTest::mouseClick(w.btn_hucre, Qt::LeftButton);
        // One row was listed: neither the older day nor today's rates, which Books also stored,
        // may be offered for this invoice date.
        QCOMPARE(listed, 1);  // Friday's USD row alone
        QCOMPARE(started, offered);
        QCOMPARE(w.controller().invoice().lines.at(0).DOVIZKURU, rate);
    });
}

// The invoice window's keys, as the program's opener shows it with every
// module registered: each key runs the one command of its caption (in Qt a
// key two live commands share reaches neither), on a saved invoice.
void TestInvoiceEntry::windowKeys_eachReachesItsOwnCommand()
{
    const auto keys = [](const char* text) { return QKeySequence(QString::fromLatin1(text)); };
    // The stateful keys come last: the change, with the keys of an invoice
    // open for entry, and the save, a new invoice abandoned, the delete and
    // the close.
    const QList<std::pair<QString, QKeySequence>> table{
        {QStringLiteral("Fatura Arama"), keys("Ctrl+F")},
        {QStringLiteral("Fatura Bilgileri Bölümüne Git"), keys("Ctrl+Alt+H")},
        {QStringLiteral("Fatura Hareket Tablosuna Git"), keys("Shift+G")},
        {QStringLiteral("Hesap Makinesi"), keys("Ctrl+H")},
        {QStringLiteral("Kurlar"), keys("Ctrl+Alt+K")},
        {QStringLiteral("Stok Hareketleri"), keys("F7")},
        {QStringLiteral("Carı Tüm Stok Hareketleri"), keys("F8")},
        {QStringLiteral("Stok Cari Hareketleri"), keys("F9")},
        {QStringLiteral("Seri No"), keys("Ctrl+S")},
        {QStringLiteral("Acıklama-Notlar"), keys("Ctrl+N")},
        {QStringLiteral("Stok Acıklama-Notları"), keys("Ctrl+Alt+N")},
        {QStringLiteral("Aktarma"), keys("Ctrl+Alt+A")},
        {QStringLiteral("Malzeme Adı Arama"), keys("F10")},
        {QStringLiteral("Malzeme Kodu Arama"), keys("F11")},
        {QStringLiteral("Fiyatlandır"), keys("F6")},
        {QStringLiteral("Stok Kartının Tüm Fiyatları"), keys("Shift+F8")},
        {QStringLiteral("Tutarı Miktara Böl-Birim Fiyat Bul"), keys("Ctrl+F2")},
        {QStringLiteral("Satis Şartları"), keys("Ctrl+Alt+S")},
        {QStringLiteral("Markaya Göre Toplu İskonto Değiştirme"), keys("Ctrl+Alt+I")},
        {QStringLiteral("Siparişler"), keys("Shift+F12")},
        {QStringLiteral("Vade Hesapla"), keys("Ctrl+Alt+V")},
        {QStringLiteral("Fatura Bas"), keys("Ctrl+P")},
        {QStringLiteral("Excel e Aktar"), keys("Ctrl+E")},
        {QStringLiteral("Fatura Hareket Raporları"), keys("Shift+F1")},
        {QStringLiteral("Kdv Düş"), keys("Ctrl+Q")},
        {QStringLiteral("Raporlama"), keys("Ctrl+Alt+W")},
        {QStringLiteral("Satış Fıyatı 1 :"), keys("Ctrl+1")},
        {QStringLiteral("Satış Fıyatı 5 :"), keys("Ctrl+5")},
        {QStringLiteral("Alım Fiyatı 1 :"), keys("Shift+1")},
        {QStringLiteral("Alım Fiyatı 5 :"), keys("Shift+5")},
        {QStringLiteral("Değiştir"), keys("F4")},
        {QStringLiteral("Malzeme Arama"), keys("F12")},
        {QStringLiteral("Vade Tarihi Oluştur"), keys("Ctrl+A")},
        {QStringLiteral("Kaydet"), keys("F5")},
        {QStringLiteral("Yeni"), keys("F2")},
        {QStringLiteral("İptal"), keys("F3")},
        {QStringLiteral("Sil"), keys("Ctrl+Del")},
        {QStringLiteral("Kapat"), keys("Ctrl+K")}};
    Books b;
    // Registers every window of the program, so that commands leading to other modules are enabled
    // and their keys compete as they do for a user.
    Road road(b, true);
    QStringList failures;
    road.run([&](Tfrm_fatura& w) {
        QVERIFY(saveTyped(w, QStringLiteral("STK1\n1\n10\n")) > 0);
        // Whatever window a command opens is closed at once.
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&w] {
            auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (other && other != &w) other->reject();
        });
        closer.start();
        QStringList ran;
        // Each action reports its caption when it is triggered, whatever it does afterwards. A key
        // shared by two live commands triggers neither, and then the list stays empty and the
        // failure shows an empty bracket.
        for (QAction* a : w.findChildren<QAction*>())
            QObject::connect(a, &QAction::triggered, &w, [&ran, a] { ran << a->text().trimmed(); });
        for (const auto& [caption, key] : table) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            // The last command may have left the focus or the current line elsewhere, so each key
            // starts from the grid on the first line, which the commands on a stock item need.
            w.cxGrid1->setFocus();
            w.cxGrid1->setCurrentCell(0, Tfrm_fatura::ColStokKodu);
            ran.clear();
            QTest::keySequence(QApplication::focusWidget(), key);
            if (ran.value(0) != caption)
                failures << key.toString() + QStringLiteral(" ran [") + ran.join(QStringLiteral(", ")) +
                                QStringLiteral("], not ") + caption;
            // The last key closes the window, and an earlier one that did so by mistake would
            // leave nothing to send keys to. The check after the loop then asks that the window
            // really is closed.
            if (!w.isVisible()) break;
        }
        QVERIFY(!w.isVisible());
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// The line menu, offered also by the cell being typed: its "Kaydet" takes
// the cell into its line, its "İptal" leaves the line as it was; on a
// locked invoice neither acts.
void TestInvoiceEntry::lineMenuSavesOrCancelsTheCellBeingTyped()
{
    Books b;
    Road road(b);
    road.run([&](Tfrm_fatura& w) {
        auto* save = w.findChild<QAction*>(QStringLiteral("Kaydet2"));
        auto* cancel = w.findChild<QAction*>(QStringLiteral("ptal2"));
        QVERIFY(save && cancel);
        QVERIFY(w.lineMenu->actions().contains(save) && w.lineMenu->actions().contains(cancel));
        fill(w.edt_carikod, QStringLiteral("C1"));
        focusLines(w);
        // The 7 is typed without an Enter, so it stands in the editor alone, and the menu's two
        // commands can show their difference: one takes it into the line, the other drops it.
        type(QStringLiteral("STK1\n7"));
        // The cell being typed offers the line menu.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // The request is made as if by the keyboard and sent to the editor, not to the grid,
        // because it is the cell being typed that has to offer the menu of the line instead of the
        // usual one of a text box.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2));
        QApplication::sendEvent(editor, &request);
        QVERIFY(w.lineMenu->isVisible());
        w.lineMenu->hide();
        // Opening and hiding the menu may have moved the focus. It is given back to the editor, so
        // the command finds the cell still being typed.
        editor->setFocus();
        save->trigger();
        QCOMPARE(w.controller().invoice().lines.at(0).MIKTAR, 7.0);
        focusLines(w, 0, Tfrm_fatura::ColMiktar);
        type(QStringLiteral("5"));
        cancel->trigger();
        QCOMPARE(w.controller().invoice().lines.at(0).MIKTAR, 7.0);
        QCOMPARE(w.cxGrid1->item(0, Tfrm_fatura::ColMiktar)->text(), QStringLiteral("7,00"));
        QVERIFY(w.btn_kaydetClick());
        focusLines(w, 0, Tfrm_fatura::ColMiktar);
        // After the save the invoice is locked, and both commands have to report that they did
        // nothing.
        QVERIFY(!w.Kaydet2Click());
        QVERIFY(!w.ptal2Click());
    });
    // The stored quantity is the 7 that was taken over; the 5 that was cancelled must not appear
    // in the sum.
    QCOMPARE(b.count(QStringLiteral("select sum(miktar) from faturahareketi"), {}), 7);
}

}  // namespace tst_invoiceentry

// The macro stands outside the namespace and takes its name as the first argument, because it has
// to name the class from global scope. The test class is declared in a source file and not in a
// header, so the code moc generates for it has to be included after it, as the line below does.
NORELSA_TEST_MAIN(tst_invoiceentry, TestInvoiceEntry)

#include "tst_invoiceentry.moc"
