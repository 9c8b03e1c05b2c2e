// The cheque, note and plan windows as the program opens and drives them:
// the main menu's and the quick menu's commands, the account card's and the
// ledger window's buttons and a ledger row's source through the program's
// opener; a customer cheque taken from the account card, seen in the ledger
// and collected into the cash box; a note of twelve instalments with one
// collected in part; a plan instalment settled and opened again; the prints
// of a paper and the instalment-sale document of a note's account.

#include "accountpicker.h"
#include "accountwindows.h"
#include "cari_hareket.h"
#include "cashboxes.h"
#include "cashposting.h"
#include "cp1254.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "datednotebox.h"
#include "dayrate.h"
#include "defaultaccounts.h"
#include "displayformat.h"
#include "elidedlabel.h"
#include "entryaids.h"
#include "firma_girisi.h"
#include "frameparameters.h"
#include "httplistener.h"
#include "kepttotals.h"
#include "menuparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "moneybalances.h"
#include "moneylists.h"
#include "moneyprints.h"
#include "moneyreports.h"
#include "opendocuments.h"
#include "paperanalysiswindow.h"
#include "paperlisttools.h"
#include "papermessages.h"
#include "paperprints.h"
#include "paperquickview.h"
#include "paperstore.h"
#include "paperwindow.h"
#include "paymentplans.h"
#include "pickerquery.h"
#include "pickerwindow.h"
#include "planlisttabs.h"
#include "planpicker.h"
#include "portfoliowords.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "reportoutputs.h"
#include "requests/accountrequests.h"
#include "requests/cashbankrequests.h"
#include "requests/portfoliorequests.h"
#include "rowbuilders.h"
#include "settingsfiles.h"
#include "smsrequests.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_cekler.h"
#include "tfrm_emailgonderme.h"
#include "tfrm_odemeplani.h"
#include "tfrm_santiye_kaydi.h"
#include "tfrm_senetler.h"
#include "tfrm_smsgonderme.h"
#include "tfrm_vadehesapla.h"
#include "transaction.h"
#include "unvoucheredmoney.h"
#include "usercommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_portfoliowindows {

using namespace nor;
using namespace nor::portfolio;
using nor::test::TestDatabase;

namespace {

// The company code under which the fixture stores its accounts and cash boxes, and under which the
// tests insert their own rows. Rows put under "02" belong to another company and must stay out of
// every list checked here. The test of the lock-all command spells this code out as "01" in its
// expected rows, so a change of the constant has to be carried there as well.
const QString kCompany = test::kTestCompany;

// Each test builds its own Fixture, so no test sees what another one stored. Windows and openers
// take references to the session and the messages, so the Fixture has to be declared before them
// in a test; it is then destroyed after them.
struct Fixture {
    TestDatabase t;
    // Built from t.db(), and members are initialised in the order they are declared, so `t` has to
    // stay above this line. The user's name "ali" comes back in the audit lines that a deletion
    // writes.
    shell::Session session{t.db(), test::login(QStringLiteral("ali"))};
    // What a window would tell the user is collected in `shown` instead of stopping the test in a
    // message box. The list keeps growing through a test, so a step whose messages are compared as
    // a whole, or by position, clears it first.
    RecordedMessages messages;
    // Each opener hands it to registerProgramWindows. Kept in the fixture, it outlasts an Opener
    // declared after the fixture.
    stock::OpenDocuments documents;

    Fixture()
    {
        // C1 and C2 start without a balance, so the sums a test reads for them come from its own
        // postings. C1 is usually the customer who hands over a paper, C2 the party it is passed
        // on to or the account that must not turn up in C1's list.
        test::addAccount(db(), {QStringLiteral("C1"), QStringLiteral("Müşteri A"), kCompany, test::noBalance()});
        test::addAccount(db(), {QStringLiteral("C2"), QStringLiteral("Müşteri B"), kCompany, test::noBalance()});
        // Full rights on the modules these tests walk through. A test that needs a refusal grants
        // the module again with one right taken away; the report windows are not in this list, so
        // the test that opens them grants their rights itself.
        for (const char* module : {"cek", "senet", "odemeplani", "cari", "cari hareket", "kasa", "banka"})
            test::grantRights(db(), QString::fromUtf8(module), shell::Rights::full());
        // The cash window's default box and another one.
        for (const auto& [code, name] : {std::pair{"100.01", "KASA"}, std::pair{"100.02", "MERKEZ"}})
            Query::exec(db(), db().defaultTransaction(),
                        QStringLiteral("insert into kasalar (kayitno, kasakodu, kasaadi, parabirimi, sirketkodu) "
                                       "values (gen_id(AUTOINCKASALAR, 1), :c, :n, 'TL', :s)"),
                        {{QStringLiteral("c"), QString::fromLatin1(code)},
                         {QStringLiteral("n"), QString::fromLatin1(name)},
                         {QStringLiteral("s"), kCompany}});
        // Committed before any window opens, so a rollback on the default transaction during a
        // test cannot take the accounts, rights and boxes away again.
        db().defaultTransaction().commitWrites();
    }

    // The answer of a box picker in which the user takes the second box. It is static so that its
    // address can be given to a window's chooseBox hook, and its three values have to match the
    // MERKEZ row inserted by the constructor, because the cash rows are compared with that code
    // and name.
    static std::optional<cashbank::BoxChoice> merkez()
    {
        return cashbank::BoxChoice{QStringLiteral("100.02"), QStringLiteral("MERKEZ"), QStringLiteral("TL")};
    }

    Database& db() { return t.db(); }

    // Each row comes back as one string with its columns joined by '|': money with two decimals
    // and a point, a null as "<null>", a date as "2026-01-31". The query runs on the default
    // transaction, so it also sees what that transaction has written but not yet committed. The
    // order of the rows is the query's own affair, hence the "order by" wherever several are
    // expected.
    QStringList rows(const QString& sql)
    {
        return test::rowTexts(db(), db().defaultTransaction(), sql, {}, test::CellText::Days);
    }

    // Builds a window straight on the session, past the opener and its rights check, and shows it
    // without blocking. The caller owns it; a call whose result is dropped shows the window and
    // destroys it at once, which one test uses to run the steps of opening and nothing more.
    template <class Window>
    std::unique_ptr<Window> shown()
    {
        auto w = std::make_unique<Window>(session, messages);
        w->show();
        return w;
    }
};

/// What a window opened through the opener showed.
struct Opened {
    // The class name as Qt's meta object gives it, namespace included, for example
    // "nor::portfolio::Tfrm_cekler". Tests compare it whole, so moving a window to another
    // namespace changes what they expect.
    QString window;
    // The record the paper window stood on when it was shown. It stays 0 for windows of other
    // kinds and for a window that a test drove itself.
    qint64 key = 0;
    // Read before record() starts a paper of its own, so it tells how the window came up: locked
    // on its list, or already in entry.
    cashbank::MoneyWindow::State mode = cashbank::MoneyWindow::State::Locked;
    QStringList listed;  ///< the account code of every listed paper
    QString newAccount;  ///< the account a new paper starts on
};

/// The program's opener as the program builds it; the windows it shows are
/// recorded and closed instead of run modally.
struct Opener {
    // The opener under test. Its shower is replaced by the constructor, so every window it would
    // run goes through record() instead.
    shell::ModuleOpener opener;
    // One entry per window, added at different moments: a window a test handles is added after
    // onShow has run, so windows opened from inside it come before it, while a ledger is added
    // before onLedger runs and so comes before the paper opened from it. Tests that read an entry
    // by its index rely on this.
    QList<Opened> opened;
    // Runs once the ledger window has been recorded and while it is still on screen, so a test can
    // press its buttons or open a row's source; the windows opened that way pass through record()
    // again, nested in this call.
    std::function<void(accounts::Tfrm_cari_hareket&)> onLedger;
    /// Drives a shown window itself; `handled` set: it is then only closed, not recorded further.
    std::function<void(QDialog&, bool& handled)> onShow;

    // The windows are registered first and the shower set afterwards. The shower keeps the address
    // of this object, so an Opener must not be copied or moved once built.
    Opener(Fixture& f) : opener(f.session, f.messages)
    {
        shell::registerProgramWindows(opener, f.documents);
        opener.setShower([this](QDialog& w) { record(w); });
    }

    // Stands in for the modal run of a window: shows it, lets the test drive it, notes what it
    // held and closes it before returning. The opener's call therefore comes back to the test with
    // the window already closed. A window opened from within another goes through here a second
    // time, one call inside the other.
    void record(QDialog& w)
    {
        // show() returns at once where exec() would wait for a user. The window is visible from
        // here on, which the checks of focus, layout and reachable buttons need.
        w.show();
        bool handled = false;
        if (onShow) onShow(w, handled);
        if (handled) {
            // Only the class name is kept for a handled window; its key, list and new account stay
            // empty because the test has already looked for itself.
            opened << Opened{QString::fromLatin1(w.metaObject()->className()), 0, {}, {}, {}};
            w.close();
            return;
        }
        Opened seen{QString::fromLatin1(w.metaObject()->className()), 0, {}, {}, {}};
        // Only paper windows have a key, a state and a list to note. The account codes are
        // gathered before a new paper is started below, while the list is still the one the window
        // opened with.
        if (auto* paper = qobject_cast<PaperWindow*>(&w)) {
            seen.key = paper->currentKey();
            seen.mode = paper->state();
            Dataset& rows = paper->dataset();
            rows.fetchAll();
            // fetchAll has run just before, so the count covers the whole list and not the rows
            // loaded so far. A single code in the result means that one paper was listed, and not
            // merely that the papers belong to one account.
            for (int i = 0; i < rows.rowCount(); ++i)
                seen.listed << rows.value(i, rows.fieldIndex(QStringLiteral("GIRISCARIKODU"))).toString();
            if (paper->state() == cashbank::MoneyWindow::State::Locked && paper->btn_yeniClick())
                seen.newAccount = paper->text(QStringLiteral("GIRISCARIKODU"));
        }
        // Added before the ledger's callback below, which keeps the ledger at index 0 and the
        // paper opened from its row at index 1.
        opened << seen;
        if (auto* ledger = qobject_cast<accounts::Tfrm_cari_hareket*>(&w); ledger && onLedger) onLedger(*ledger);
        // A paper still in entry is cancelled first, as the user does: the window refuses to close over it.
        if (auto* paper = qobject_cast<PaperWindow*>(&w); paper && !paper->isRecordLocked()) paper->btn_iptalClick();
        w.close();
    }
};

/// Runs a command of a paper window (a menu item or a button by its name)
/// and returns what it printed, laid out while the print lives.
QStringList printBy(PaperWindow& w, const QString& command)
{
    // Filled by the showPrint hook during the press. Still empty on return, it tells that no print
    // was made, which is how the tests recognise a refused print or a layout that was not found.
    QStringList texts;
    w.showPrint = [&texts](cashbank::MoneyPrint& print) { texts = test::printedTexts(*print.report.prepare()); };
    // A print is reached through a menu item or through a button, and the caller gives just the
    // object name. The action is looked for first, then the button.
    QObject* target = w.findChild<QAction*>(command);
    if (!target) target = w.findChild<QPushButton*>(command);
    // Only what the user can reach prints: a hidden or disabled command prints nothing.
    if (!test::press(target))
        QTest::qFail(qPrintable(command + QStringLiteral(": ") + test::unreachable(target)), __FILE__, __LINE__);
    return texts;
}

// Enters the values as a user types them: a decimal comma in amounts and day.month.year in dates.
// They go in one after the other in the order listed and nothing is saved, so a value the window
// rejects shows up only when btn_kaydetClick returns false.
void fill(cashbank::MoneyWindow& w, const QList<QPair<QString, QString>>& values)
{
    for (const auto& [field, value] : values) w.setText(field, value);
}

/// A customer cheque typed into the cheque window and saved.
qint64 enterCheque(Tfrm_cekler& w, const QString& number, const QString& currency = QStringLiteral("TL"))
{
    // Zero stands both for a window that refuses a new paper and for a save that was refused, so
    // callers check the returned key before they use it. No real record is expected to have key 0.
    if (!w.btn_yeniClick()) return 0;
    // A complete customer cheque of 1.500 due on 31.05.2026: all the boxes the save asks for are
    // filled, and only the number and the currency vary. Tests that collect, endorse or print it
    // expect these very values.
    fill(w, {{"GIRISCARIKODU", "C1"},
             {"GIRISCARIUNVAN", "Müşteri A"},
             {"BORCLUSU", "Ahmet Yılmaz"},
             {"BANKA", "ZİRAAT"},
             {"SUBE", "KADIKÖY"},
             {"HESAPNO", "12345"},
             {"CEKNO", number},
             {"TARIHI", "31.05.2026"},
             {"VADELITUTAR", "1500"},
             {"PARABIRIMI", currency}});
    return w.btn_kaydetClick() ? w.currentKey() : 0;
}

/// The account picker's answer: the card of C1 as the picker hands it back.
std::function<std::optional<accounts::AccountPick>()> pickC1(Database& db)
{
    // The card is read when the window asks, not when the hook is made, so an update of C1 made in
    // between is part of the answer. The picked row is built while the dataset stands on the card.
    // The function keeps a reference to the database, which therefore has to outlive the window.
    return [&db]() -> std::optional<accounts::AccountPick> {
        Dataset card(db, db.defaultTransaction());
        card.setSql(QStringLiteral("select * from firmalar where carikod = 'C1'"));
        card.open();
        // An empty answer is what a cancelled picker gives, so a card that is not there looks to
        // the window like a user who changed his mind.
        if (!card.first()) return std::nullopt;
        return accounts::AccountPick{0, QStringLiteral("C1"), QStringLiteral("Müşteri A"), shell::PickedRow(card)};
    };
}

/// Chooses, in the picker the next step opens, the row whose `field` holds
/// `value`; an invalid value cancels the picker.
void chooseInNextPicker(const QString& field, const QVariant& value)
{
    // Must be called just before the step that opens the picker. That step blocks inside the
    // picker's own event loop, and the zero timer fires there. It serves one picker; if the step
    // opens none, the timer fires later, finds no picker in front and does nothing.
    QTimer::singleShot(0, [field, value] {
        auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
        if (!picker) return;
        // A row that is not found cancels the picker as well. The step then returns as if the user
        // had given up and the test fails at its next check, instead of waiting for ever in a
        // dialog nobody closes.
        if (value.isValid() && picker->list().locate(field, value))
            picker->OKBtnClick();
        else
            picker->reject();
    });
}

/// Leaves the company two cash boxes and neither of them the cash window's default one.
void leaveNoDefaultBox(Fixture& f)
{
    // The box KASA is renamed to ANA with code 100.03 while MERKEZ stays. Two boxes are left, so
    // neither is the obvious choice and neither bears the default name; a window that needs a box
    // has to ask for one.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update kasalar set kasakodu = '100.03', kasaadi = 'ANA' where kasaadi = 'KASA'"));
    f.db().defaultTransaction().commitWrites();
}

/// Runs a command by the name of its menu item or button.
void runCommand(QWidget& w, const QString& name)
{
    // Commands are known by object name and may be a menu action or any kind of button. A failed
    // check in here ends just this helper: Qt Test marks the test as failed, but the caller goes
    // on to its next line.
    QObject* command = w.findChild<QAction*>(name);
    if (!command) command = w.findChild<QAbstractButton*>(name);
    if (!command) QFAIL(qPrintable(QStringLiteral("no command ") + name));
    // Only what the user can reach is pressed.
    QVERIFY2(test::press(command), qPrintable(test::unreachable(command)));
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name, so the two have to be renamed together. The checks
// inside a window mostly sit in an onShow function, and a check that fails there leaves that
// function but not the test.
class TestPortfolioWindows : public QObject {
    Q_OBJECT
private slots:
    void titleNamesWindowCompanyAndCaller_data();
    void planUsdInstalment_settledIntoCash_storesTheDaysRateOrIsRefused_data();
    void planUsdInstalment_settledIntoCash_storesTheDaysRateOrIsRefused();
    void planForeignInstalment_settledByPaper_storesTheDaysRateOrIsRefused_data();
    void planForeignInstalment_settledByPaper_storesTheDaysRateOrIsRefused();
    void planWindowOpensInTheLoginLanguage_data();
    void planWindowOpensInTheLoginLanguage();
    void titleNamesWindowCompanyAndCaller();
    void commandButtonsKeepTheWindowsMargin_data();
    void commandButtonsKeepTheWindowsMargin();
    void menuCommandsOpenTheWindows_data();
    void menuCommandsOpenTheWindows();
    void newPaperAsksForItsAccountAtOnce_data();
    void newPaperAsksForItsAccountAtOnce();
    void newPaperOfAnAccountTakesItsCurrency_data();
    void newPaperOfAnAccountTakesItsCurrency();
    void planWindowShowsEveryCaptionAndBoxWhole_data();
    void planWindowShowsEveryCaptionAndBoxWhole();
    void moneyWindowsSayOnceThatTheyWriteNoVoucher();
    void chequeStatusTextsDoNotCoverEachOther();
    void usdChequeOfAUsdAccount_keepsItsCardInDollars_throughTheOpener();
    void paperListHeadingsNameEachColumnApart_data();
    void paperListHeadingsNameEachColumnApart();
    void accountButtonsListTheAccountsPapers_data();
    void accountButtonsListTheAccountsPapers();
    void transitionsRefusedThroughTheMenu_data();
    void exitTabConversionAndClearButton_data();
    void exitTabConversionAndClearButton();
    void transitionsRefusedThroughTheMenu();
    void entryStepsTellTheUserThroughTheOpener();
    void cancelledEntry_statusLineFollowsTheLock_data();
    void cancelledEntry_statusLineFollowsTheLock();
    void chequeFromTheCardSeenInTheLedgerAndCollected();
    void debtorBoxHoldsWhatItsColumnHolds();
    void noteOfTwelveCollectedInPart();
    void noteEntry_accountPickedAgainAndCancelClearsTheScreen();
    void planInstalmentSettledAndOpenedAgain();
    void planCashInstalmentGoesIntoTheChosenBox();
    void collectionWithNoDefaultBox_asksTheUserForTheBox_data();
    void collectionWithNoDefaultBox_asksTheUserForTheBox();
    void planCashInstalmentWithNoDefaultBox_asksTheUserForTheBox();
    void planInstalment_settledWithoutAPickedBox_goesIntoABoxOfItsCurrency_data();
    void paperCollectedInCash_withoutAPickedBox_goesIntoABoxOfItsCurrency_data();
    void paperCollectedInCash_withoutAPickedBox_goesIntoABoxOfItsCurrency();
    void planInstalment_settledWithoutAPickedBox_goesIntoABoxOfItsCurrency();
    void planInstalmentNotApproved_isStoredAndTheUserTold();
    void planCashRowCountedBothWays_kindFollowsTheSideAndEveryBalanceAgrees();
    void paperPrintedOnItsLayout_data();
    void paperPrintedOnItsLayout();
    void instalmentSaleDocumentOfTheNotesAccount();
    void reportChooserOfBothWindows();
    void datedNoteBoxMakesTheNotesAndSeriesExitWalksThem();
    void closingWithAMissingAccountRowKeepsTheWindowOpen();
    void sitePostingsWarningsAndAnalysisFollowTheWindow();
    void chequeCaptionsInEnglish();
    void noteCaptionsInFrench();
    void bordroOfThreeNotesReportedAndHandedOver();
    void bordroTypedByHandWithItsWeights();
    void bordroOfATlAndAUsdCheque_weighsEachAtItsTlValue();
    void quickViewCollectsADueCheque();
    void chequeListSearchedAndLocked();
    void paperLinksOpenTheirWindows_data();
    void paperLinksOpenTheirWindows();
    void paperListColours_data();
    void paperListColours();
    void planPickerFindsTheCompanysRows();
    void planWindowThroughTheOpener_titleEmptyListCurrenciesAndSearchButton();
    void planSeriesAndRemindersThroughTheWindow();
    void planCardModeAndCompletedFromThePopup();
    void planKindTabsAndReportTab();
    void planGridColours_data();
    void planGridColours();
    void mailAndSmsGoToTheSharedDialogs_data();
    void mailAndSmsGoToTheSharedDialogs();
    void thanksSmsAfterANewCustomerCheque_data();
    void thanksSmsAfterANewCustomerCheque();
    void defaultAccountFile_readAtShowUnderTheLedgerSwitch_data();
    void defaultAccountFile_readAtShowUnderTheLedgerSwitch();
    void userAndBankPickersFillTheirBoxes_data();
    void userAndBankPickersFillTheirBoxes();
    void paperPagesHoldTheBoxesAndRefuseTheExitOfANewPaper_data();
    void paperPagesHoldTheBoxesAndRefuseTheExitOfANewPaper();
    void previousStateOffersItsWordsOrTheProgramFoldersList_data();
    void previousStateOffersItsWordsOrTheProgramFoldersList();
};

void TestPortfolioWindows::commandButtonsKeepTheWindowsMargin_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("cheques") << QStringLiteral("Çek");
    QTest::newRow("notes") << QStringLiteral("Senet");
    QTest::newRow("payment plans") << QStringLiteral("Ödeme Planı");
}

// Every button of the windows, "SMS Gönder" at the end of the command row
// too, keeps the window's margin.
void TestPortfolioWindows::commandButtonsKeepTheWindowsMargin()
{
    QFETCH(QString, command);
    Fixture f;
    Opener o(f);
    // Set as the last statement of the function below. A check that fails inside it returns from
    // there alone, so the final look at this flag is what shows that the window came up and that
    // the measuring ran to its end.
    bool looked = false;
    o.onShow = [&](QDialog& w, bool& handled) {
        handled = true;
        // The plan window may have no such button, which the check allows. Where the button exists
        // it has to be visible, because the loop below passes over hidden buttons and would
        // otherwise measure nothing at the end of the row.
        auto* sms = w.findChild<QWidget*>(QStringLiteral("cxButton1"));
        QVERIFY(!sms || sms->isVisible());
        // The first column of the window's right margin. The check after it makes sure that there
        // is a margin at all, as a width of zero would make the comparison of the buttons say
        // nothing.
        const int right = w.width() - w.layout()->contentsMargins().right();
        QVERIFY(right < w.width());
        int buttons = 0;
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->text().isEmpty()) continue;
            // Buttons sit in nested panels, so their position is mapped to the window before it is
            // compared. QRect::right() is the last column inside the rectangle: in a window 1000
            // wide with a margin of 9 the limit is 991, and a button at 900 that is 91 wide ends
            // at 990 and passes.
            const QRect at(b->mapTo(&w, QPoint(0, 0)), b->size());
            QVERIFY2(at.right() < right,
                     qPrintable(b->text() + QStringLiteral(": %1 of %2").arg(at.right()).arg(right)));
            ++buttons;
        }
        // A loop that skipped every button would pass without having checked anything; this count
        // rules that out.
        QVERIFY(buttons > 0);
        looked = true;
    };
    QCOMPARE(o.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(looked);
}

void TestPortfolioWindows::menuCommandsOpenTheWindows_data()
{
    // The prefix "quick:" is the test's own mark for the quick menu and is cut off before the
    // opener is called. The window column holds the class name with its namespace; the plan window
    // lives in the cashbank namespace while the other two are in portfolio.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("menu Çek") << "Çek"
                              << "nor::portfolio::Tfrm_cekler";
    QTest::newRow("menu Senet") << "Senet"
                                << "nor::portfolio::Tfrm_senetler";
    QTest::newRow("menu Ödeme Planı") << "Ödeme Planı"
                                      << "nor::cashbank::Tfrm_odemeplani";
    QTest::newRow("quick cek") << "quick:cek"
                               << "nor::portfolio::Tfrm_cekler";
    QTest::newRow("quick senet") << "quick:senet"
                                 << "nor::portfolio::Tfrm_senetler";
}

void TestPortfolioWindows::planWindowShowsEveryCaptionAndBoxWhole_data()
{
    // Besides the plan window the cash and bank windows are measured, in the size they open in. An
    // invalid QSize stands for that; the one real size widens the plan window to the full 1280
    // that the test allows as a maximum.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QSize>("size");  // empty: as the window opens
    QTest::newRow("plan as opened") << "Ödeme Planı" << QSize();
    QTest::newRow("plan maximised on a 1280x900 screen") << "Ödeme Planı" << QSize(1280, 870);
    QTest::newRow("cash as opened") << "Kasa" << QSize();
    QTest::newRow("bank as opened") << "Banka" << QSize();
}

void TestPortfolioWindows::planWindowShowsEveryCaptionAndBoxWhole()
{
    // "Yeni Cari Kart Aç" (and the cash window's "Bu Carinin Tüm Carı
    // Hareketleri") touched its frame and lost its last letters, and
    // the report page's second date boxes were slivers: a caption needs the
    // room its style draws it in, a box the room of what is typed in it.
    QFETCH(QString, command);
    QFETCH(QSize, size);
    Fixture f;
    Opener o(f);
    // Everything too narrow is collected here with its room and its need, so one run names all the
    // places at once instead of stopping at the first.
    QStringList cut;
    o.onShow = [&](QDialog& w, bool& handled) {
        handled = true;
        // A default QSize is -1 by -1 and counts as invalid, which leaves the window as it opened.
        if (size.isValid()) w.resize(size);
        // The report page too, the widest of the list tabs.
        if (auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("tabs"))) tabs->setCurrentIndex(tabs->count() - 1);
        // Resizing and changing the tab only mark the layout as out of date. Activating it and
        // running the waiting events gives the children their final widths before they are
        // measured.
        w.layout()->activate();
        QCoreApplication::processEvents();
        // A window that made room for its captions by growing past 1280 would not fit the screen,
        // so its width is checked along with the captions.
        QVERIFY2(w.width() <= 1280, qPrintable(QString::number(w.width())));
        for (QPushButton* b : w.findChildren<QPushButton*>()) {
            // isVisibleTo leaves out buttons on the tab pages that are not in front; their
            // geometry is not settled yet. Buttons without a caption have nothing that could be
            // cut.
            if (!b->isVisibleTo(&w) || b->text().isEmpty()) continue;
            // QPushButton::initStyleOption is protected, so the option is put together by hand
            // from what affects the room: the state, the text, the default-button frame and the
            // menu arrow. The style is then asked for the rectangle in which it would draw the
            // caption.
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            if (b->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
            if (b->menu()) option.features |= QStyleOptionButton::HasMenu;
            int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
            // The arrow of a button with a menu is drawn inside the contents rectangle, so its
            // width is not available to the caption.
            if (b->menu()) room -= b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, b);
            QString text = b->text();
            // An ampersand marks the shortcut letter and is not drawn, so it must not count
            // towards the width.
            text.remove(QLatin1Char('&'));
            // The caption keeps clear of the frame by a letter or so on either side.
            const int need = b->fontMetrics().horizontalAdvance(text) + 2 * b->fontMetrics().averageCharWidth();
            // The need is the caption plus one average letter on each side: a caption 100 pixels
            // wide in a font averaging 6 needs 112, and a room of 111 is reported.
            if (room < need) cut << QStringLiteral("%1: %2 < %3").arg(text).arg(room).arg(need);
        }
        // A box shows a typed date whole.
        for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
            // The edit inside an editable combo box is left out, because its width is what the
            // arrow leaves of the combo and not a width of its own.
            if (!e->isVisibleTo(&w) || qobject_cast<QComboBox*>(e->parentWidget())) continue;
            // Ten characters, the length of a whole date in the program's format. The same need is
            // put to every line edit in view, so no box may be narrower than a date.
            const int need = e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000"));
            if (e->width() < need) cut << QStringLiteral("%1: %2 < %3").arg(e->objectName()).arg(e->width()).arg(need);
        }
        for (QLabel* l : w.findChildren<QLabel*>()) {
            if (!l->isVisibleTo(&w) || l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText)
                continue;
            // Labels that wrap and labels with rich text were skipped above, since a single-line
            // width says nothing about them. For the rest the whole text has to fit the contents
            // rectangle.
            if (l->contentsRect().width() < l->fontMetrics().horizontalAdvance(l->text())) cut << l->text();
        }
    };
    QCOMPARE(o.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(o.opened.size(), 1);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void TestPortfolioWindows::menuCommandsOpenTheWindows()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    Fixture f;
    Opener o(f);
    // mid(6) drops the six characters of "quick:"; what is left is the word the quick menu knows
    // the module by. The same choice is made again below for the refused opening.
    const auto outcome = command.startsWith(QLatin1String("quick:")) ? o.opener.OpenQuickMenuModule(command.mid(6))
                                                                     : o.opener.open(command);
    QCOMPARE(outcome, shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(o.opened.size(), 1);
    QCOMPARE(o.opened.first().window, window);
    // A window that opens with a message on its way would stop the user, so the list must be empty
    // here. Comparing with an empty list also prints the stray message when the check fails.
    QCOMPARE(f.messages.shown, QStringList());

    // Without the module's entry right the window stays shut.
    const QString module = window.contains(QLatin1String("cekler"))     ? QStringLiteral("cek")
                           : window.contains(QLatin1String("senetler")) ? QStringLiteral("senet")
                                                                        : QStringLiteral("odemeplani");
    // Granting again replaces the fixture's full rights by the same ones with "H" for FORMGIRISI.
    // The opener is expected to answer Refused without calling the shower, so the list of opened
    // windows stays empty.
    test::grantRights(f.db(), module, test::fullWith(shell::Right::FORMGIRISI, QStringLiteral("H")));
    o.opened.clear();
    QCOMPARE(command.startsWith(QLatin1String("quick:")) ? o.opener.OpenQuickMenuModule(command.mid(6))
                                                         : o.opener.open(command),
             shell::ModuleOpener::Outcome::Refused);
    QVERIFY(o.opened.isEmpty());
}

void TestPortfolioWindows::newPaperAsksForItsAccountAtOnce_data()
{
    // After the account is chosen the two windows differ: the cheque takes the account's title as
    // its drawer and waits at the bank, while the note writes "AYNI" and waits at the drawer box.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("next");  ///< the box the keyboard is on once the account is chosen
    QTest::addColumn<QString>("drawer");
    QTest::newRow("cheque") << "Çek"
                            << "BANKA"
                            << "Müşteri A";
    QTest::newRow("note") << "Senet"
                          << "BORCLUSU"
                          << "AYNI";
}

// A new cheque or note waited for the user to find the account's "..."; the
// account is asked for at once, then the keyboard is on the cheque's bank or
// the note's drawer, and that box alone shows the focus colour.
void TestPortfolioWindows::newPaperAsksForItsAccountAtOnce()
{
    QFETCH(QString, command);
    QFETCH(QString, next);
    QFETCH(QString, drawer);
    Fixture f;
    Opener o(f);
    bool ran = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        handled = true;
        // Both windows share the PaperWindow base, so one function serves both rows. The cast
        // gives null for any other window, and the check after it stops this function there.
        auto* w = qobject_cast<PaperWindow*>(&d);
        QVERIFY(w);
        // As the program shows it: modal, the window the user works in.
        w->hide();
        // Qt takes a change of modality into account only when a window is shown, hence the hide()
        // before it and the show() after it.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        int asked = 0;
        // The hook replaces the program's picker and counts how often it is asked. It holds its
        // own copy of the function pickC1 returned; the rest it reaches by reference, so it must
        // not outlive this function's local variables.
        w->pickEntryAccount = [&, pick = pickC1(f.db())] {
            ++asked;
            // The picker is a window of its own: the paper's window is left meanwhile.
            QDialog picker(w);
            picker.setWindowModality(Qt::ApplicationModal);
            // The zero timer belongs to the dialog and accepts it as soon as its event loop runs,
            // so exec() returns. The paper's window has by then lost and regained its place in
            // front, as it does behind a real picker.
            QTimer::singleShot(0, &picker, &QDialog::accept);
            picker.exec();
            return pick();
        };
        QVERIFY(w->btn_yeniClick());
        // Exactly one question: a second one would make the user pick the account twice for a
        // single paper.
        QCOMPARE(asked, 1);
        QCOMPARE(w->text(QStringLiteral("GIRISCARIKODU")), QStringLiteral("C1"));
        QCOMPARE(w->text(QStringLiteral("BORCLUSU")), drawer);
        QWidget* box = w->box(next);
        QVERIFY(box);
        // The window is asked for its own focus child instead of the application for the focused
        // widget, so the check does not depend on the window being the active one on the screen.
        QCOMPARE(w->focusWidget(), box);
        for (QLineEdit* edit : w->findChildren<QLineEdit*>()) {
            if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly()) continue;
            // Aqua as the base colour is the mark of the box that has the keyboard. Boxes that are
            // hidden, disabled or read-only were passed over above, because nothing can be typed
            // there.
            const bool aqua = edit->palette().color(QPalette::Active, QPalette::Base) == QColor(0, 255, 255);
            // The box may be a combo whose edit is a child of it, so both cases count as the box.
            // The comparison works both ways: the right box must be coloured and each other one
            // must not be.
            QVERIFY2(aqua == (edit == box || box->isAncestorOf(edit)), qPrintable(edit->objectName()));
        }
        // The first paper is cancelled so that the window is locked again; only then can the
        // second way into a new paper be tried.
        QVERIFY(w->btn_iptalClick());
        // Opened for an account, a new paper is that account's without asking.
        asked = 0;
        // An account given by the caller makes the question needless. The counter was set to 0
        // just before, so any call of the hook shows.
        QVERIFY(w->newForAccount(QStringLiteral("C1"), QStringLiteral("Müşteri A")));
        QCOMPARE(asked, 0);
        QVERIFY(w->btn_iptalClick());
        ran = true;
    };
    QCOMPARE(o.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QVERIFY2(ran, qPrintable(f.messages.shown.join(QStringLiteral(" | "))));
}

void TestPortfolioWindows::newPaperOfAnAccountTakesItsCurrency_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("road");             ///< "picked", "new for the account", "the account's list"
    QTest::addColumn<QString>("accountCurrency");  ///< the card's HESAPPARABIRIMI; empty: none
    QTest::addColumn<QString>("currency");         ///< the new paper's "Para Birimi"
    // Both windows go through the same cases. The four cards are tried where the account is
    // picked; the two other roads are tried with a USD card, the one that differs from the
    // window's own TL.
    for (const char* w : {"Tfrm_cekler", "Tfrm_senetler"}) {
        const auto row = [w](const char* road, const char* accountCurrency, const char* currency) {
            // An empty currency gets a name of its own here, so that the row can be told apart in
            // the report and chosen from the command line.
            QTest::addRow("%s, %s, %s", w, road, *accountCurrency ? accountCurrency : "no currency")
                << QString::fromLatin1(w) << QString::fromLatin1(road) << QString::fromLatin1(accountCurrency)
                << QString::fromLatin1(currency);
        };
        row("picked", "USD", "USD");
        row("picked", "EURO", "EURO");
        row("picked", "TL", "TL");
        // A card without a currency leaves the window's own.
        row("picked", "", "TL");
        row("new for the account", "USD", "USD");
        row("the account's list", "USD", "USD");
    }
}

// A new cheque or note for a USD account started in TL: saved so, the
// account's dollar debt was paid off by a TL paper.
void TestPortfolioWindows::newPaperOfAnAccountTakesItsCurrency()
{
    QFETCH(QString, window);
    QFETCH(QString, road);
    QFETCH(QString, accountCurrency);
    QFETCH(QString, currency);
    Fixture f;
    // An empty currency in the row is bound as an invalid QVariant and stored as null, which
    // stands for a card that never had one. C2 is used, so C1's card stays as the fixture made it.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update firmalar set hesapparabirimi = :c where carikod = 'C2'"),
                {{QStringLiteral("c"), accountCurrency.isEmpty() ? QVariant() : QVariant(accountCurrency)}});
    f.db().defaultTransaction().commitWrites();
    Opener o(f);
    bool ran = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        handled = true;
        auto* w = qobject_cast<PaperWindow*>(&d);
        QVERIFY(w);
        // On this road the caller asked for a new paper, so entry has begun before onShow runs. On
        // the other two roads the window comes up locked and the test starts the paper itself.
        if (road == QLatin1String("new for the account")) {
            // Opened by the account card: the new paper is already in entry.
            QVERIFY(!w->isRecordLocked());
        } else {
            w->hide();
            w->setWindowModality(Qt::ApplicationModal);
            w->show();
            // The program's account picker, answered with the card C2.
            QTimer picking;
            // btn_yeniClick blocks while the picker is open, so the answer has to come from a
            // timer running inside the picker's loop. It repeats every 10 ms, as the moment at
            // which the picker comes to the front is not known.
            picking.setInterval(10);
            QObject::connect(&picking, &QTimer::timeout, [&] {
                auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
                if (!picker) return;
                // The row is looked up in the real picker's list, so this also checks that the
                // program's own picker hands the card with its currency to the window. A card that
                // is not found cancels it and ends the wait.
                if (picker->list().locate(QStringLiteral("CARIKOD"), QStringLiteral("C2")))
                    picker->OKBtnClick();
                else
                    picker->reject();
            });
            picking.start();
            QVERIFY(w->btn_yeniClick());
            // Stopped as soon as the entry has begun, so that the timer cannot answer a later
            // dialog.
            picking.stop();
        }
        QCOMPARE(w->text(QStringLiteral("GIRISCARIKODU")), QStringLiteral("C2"));
        QCOMPARE(w->text(QStringLiteral("PARABIRIMI")), currency);
        // Nothing is saved. The cancel locks the window again, so it can be closed while the test
        // has no paper left in entry.
        QVERIFY(w->btn_iptalClick());
        ran = true;
    };
    const QString title = QStringLiteral("Müşteri B");
    // The three roads differ in the request: a bare window name for the picked account, otherwise
    // a cheque or note request that carries the code, the title and a flag. The flag is true for a
    // new paper and false for the account's list.
    if (road == QLatin1String("picked"))
        QCOMPARE(o.opener.open(shell::WindowRequest::to(window)), shell::ModuleOpener::Outcome::Opened);
    else if (window == QLatin1String("Tfrm_cekler"))
        QCOMPARE(o.opener.open(
                     ChequeWindowRequest{QStringLiteral("C2"), title, road == QLatin1String("new for the account")}),
                 shell::ModuleOpener::Outcome::Opened);
    else
        QCOMPARE(
            o.opener.open(NoteWindowRequest{QStringLiteral("C2"), title, road == QLatin1String("new for the account")}),
            shell::ModuleOpener::Outcome::Opened);
    QVERIFY2(ran, qPrintable(f.messages.shown.join(QStringLiteral(" | "))));
}

void TestPortfolioWindows::moneyWindowsSayOnceThatTheyWriteNoVoucher()
{
    // The notice is looked for four times: without a chart of accounts, with one, again in the
    // same session, and in a new session in which one switch is on.
    Fixture f;
    // What each window opened through the program's opener says above its panel; empty when nothing.
    const auto notices = [&f](shell::Session& session, const QStringList& commands) {
        // Each call builds an opener of its own but uses the session it is given. The silence on
        // the second opening is thereby shown to belong to the session and not to the opener.
        shell::ModuleOpener opener(session, f.messages);
        shell::registerProgramWindows(opener, f.documents);
        QStringList said;
        opener.setShower([&said](QDialog& w) {
            w.show();
            const QLabel* line = w.findChild<QLabel*>(QStringLiteral("lbl_fisyok"));
            // A window without a visible notice adds an empty string, so the list keeps one entry
            // per command and can be compared by position.
            said << (line && line->isVisibleTo(&w) ? line->text() : QString());
            w.close();
        });
        for (const QString& c : commands) opener.open(c);
        return said;
    };
    // The order of this list fixes the order of the expected notices: cash 8, bank 7, cheque 7,
    // note 11.
    const QStringList all{QStringLiteral("Kasa"), QStringLiteral("Banka"), QStringLiteral("Çek"),
                          QStringLiteral("Senet")};
    // Without a chart of accounts nothing is said: there is no ledger to miss.
    QCOMPARE(notices(f.session, all), (QStringList{{}, {}, {}, {}}));

    // One account in the chart is enough for the company to have a ledger, and from then on the
    // windows have something to say.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("insert into hesapplani (kayitno, muhasebekodu, hesapadi, sirketkodu) values "
                               "(gen_id(AUTOINCHESAPPLANI, 1), '100', 'KASA', :s)"),
                {{QStringLiteral("s"), kCompany}});
    f.db().defaultTransaction().commitWrites();
    // The number is the place of the ledger switch among the settings of that window. The expected
    // text comes from the same function the program uses, so one notice is checked further down by
    // a literal part of it.
    const auto notice = [](int position) { return ledger::UnvoucheredMoney::switchOffNotice(position); };
    // Each kind says it once, naming its own switch; opened again in the session it is silent.
    QCOMPARE(notices(f.session, all + all), (QStringList{notice(8), notice(7), notice(7), notice(11), {}, {}, {}, {}}));
    // A literal part of the text, independent of the function: the notice must name the switch as
    // the user finds it in the settings.
    QVERIFY(notice(8).contains(QStringLiteral("\"08-Genel Muhasebe\"")));
    QCOMPARE(f.messages.shown, QStringList());

    // Another session says it again, but not for a window whose switch is on.
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(QStringLiteral("cek"), PaperParameters::definitions(PaperType::Cheque), f.messages));
    // The seeding above has written the default settings, so there is a row to switch on. Setting
    // names begin with a two-digit place, and the condition on "07-" reaches this one without
    // spelling out the rest.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'cek' and "
                               "PARAMETREADI starting with '07-'"));
    f.db().defaultTransaction().commitWrites();
    // A second login of the same user on the same database. What was said in the first session
    // must not silence this one.
    shell::Session next{f.db(), test::login(QStringLiteral("ali"))};
    // The cheque window is quiet because its own switch is on; the note window speaks since its
    // switch is a separate one and still off.
    QCOMPARE(notices(next, {QStringLiteral("Çek"), QStringLiteral("Senet")}), (QStringList{{}, notice(11)}));
}

void TestPortfolioWindows::paperListHeadingsNameEachColumnApart_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("headings");  // headings the list must show, each once
    // The two date columns are asked for by name because they are the ones a user would mix up.
    // The note list adds the column of what has been paid in part.
    QTest::newRow("Çek") << "Çek" << QStringList{"Vade Tarihi", "İşlem Tarihi", "Tutar"};
    QTest::newRow("Senet") << "Senet" << QStringList{"Vade Tarihi", "İşlem Tarihi", "Tutar", "KISMI ÖDENEN"};
}

void TestPortfolioWindows::paperListHeadingsNameEachColumnApart()
{
    QFETCH(QString, command);
    QFETCH(QStringList, headings);
    Fixture f;
    Opener o(f);
    QStringList shown;
    o.onShow = [&shown](QDialog& w, bool& handled) {
        auto* list = w.findChild<QTableView*>(QStringLiteral("grid"));
        QVERIFY(list);
        // Hidden columns are passed over: their headings may repeat one another, as the user does
        // not see them.
        for (int c = 0; c < list->model()->columnCount(); ++c)
            if (!list->isColumnHidden(c)) shown << list->model()->headerData(c, Qt::Horizontal).toString();
        handled = true;
    };
    QCOMPARE(o.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    // No two columns share a heading: a user tells each apart by its heading alone.
    QStringList repeated;
    // A heading that occurs three times is still reported once, because it is added only when it
    // is not in the result yet.
    for (const QString& h : shown)
        if (shown.count(h) > 1 && !repeated.contains(h)) repeated << h;
    QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(QStringLiteral(", "))));
    for (const QString& h : headings)
        QVERIFY2(shown.contains(h), qPrintable(h + QStringLiteral(" in ") + shown.join('|')));
}

// A USD cheque from a USD account left the account's card at 0,00 USD and
// showed "Bakiye: 0,00 Sıfır": the window summed the account's TL rows into it.
void TestPortfolioWindows::usdChequeOfAUsdAccount_keepsItsCardInDollars_throughTheOpener()
{
    Fixture f;
    // The third account differs from the fixture's two by its currency alone, and that is what
    // decides in which money its card is kept.
    test::addAccount(f.db(), {QStringLiteral("C3"),
                              QStringLiteral("Döviz Müşterisi"),
                              kCompany,
                              {{QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("USD")}}});
    f.db().defaultTransaction().commitWrites();
    f.session.ctx.dolarkuru = 42.5;  // the day's rate the cheque takes
    Opener o(f);
    QString shown;
    o.onShow = [&](QDialog& d, bool& handled) {
        auto* w = qobject_cast<Tfrm_cekler*>(&d);
        if (!w) return;
        QVERIFY(w->newForAccount(QStringLiteral("C3"), QStringLiteral("Döviz Müşterisi")));
        // The odd amount makes a mix-up visible. Turned into lira at 42.5 it would be about
        // 21.265,73, which cannot be taken for 500,37 in the card or on the label.
        fill(*w, {{"BANKA", "ZİRAAT"},
                  {"SUBE", "MERKEZ"},
                  {"HESAPNO", "12345"},
                  {"CEKNO", "C-0002"},
                  {"TARIHI", "16.02.2027"},
                  {"PARABIRIMI", "USD"},
                  {"VADELITUTAR", "500,37"}});
        QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('|'))));
        // Read after the save and while the window is open; the label belongs to the window and is
        // gone once the window has been destroyed.
        shown = w->findChild<QLabel*>(QStringLiteral("lbl_bakiye"))->text();
        handled = true;
    };
    QCOMPARE(o.opener.open(QStringLiteral("Çek")), shell::ModuleOpener::Outcome::Opened);
    // The stored card and the label are checked apart. The card holds a debit of 0, a credit of
    // 500.37 and "A" for the side the balance is on; the label says the same in words and with a
    // decimal comma.
    QCOMPARE(f.rows(QStringLiteral("select borc, alacak, durum from firmalar where carikod = 'C3'")),
             QStringList{"0.00|500.37|A"});
    QCOMPARE(shown, QStringLiteral("T.Borc: 0,00   T.Alacak: 500,37   Bakiye: 500,37   Alacak"));
}

void TestPortfolioWindows::chequeStatusTextsDoNotCoverEachOther()
{
    Fixture f;
    auto w = f.shown<Tfrm_cekler>();
    // A fixed size, so that the places of the labels do not hang on how large the window happens
    // to open.
    w->resize(1280, 900);
    // A large cheque: its balance, the average of the list and a long gateway reply all in the status bar.
    QVERIFY(w->newForAccount(QStringLiteral("C1"), QStringLiteral("Müşteri A")));
    // The amount is chosen for its width: 7.654.321,99 appears in the balance and in the average,
    // so both texts are long at the same time.
    fill(*w, {{"BANKA", "ZİRAAT"},
              {"SUBE", "KADIKÖY"},
              {"HESAPNO", "12345"},
              {"CEKNO", "778"},
              {"TARIHI", "31.05.2027"},
              {"VADELITUTAR", "7654321,99"}});
    QVERIFY(w->btn_kaydetClick());
    // The command writes the totals and the average of the listed papers into the status bar, the
    // third text competing for the room.
    runCommand(*w, QStringLiteral("VadeHesapla1"));
    // Written as the thank-you SMS writes the gateway's reply.
    showStatusText(w->lbl_smsyaniti,
                   QStringLiteral("<?xml version=\"1.0\"?><sonuc><kod>00</kod><mesajid>123456789012</mesajid>"
                                  "<aciklama>Mesaj gönderildi</aciklama></sonuc>"));
    w->layout()->activate();
    QCoreApplication::processEvents();

    // The amount has to be in the balance text, or the measuring below would be done on a short
    // label and prove little.
    const auto* balance = w->findChild<QLabel*>(QStringLiteral("lbl_bakiye"));
    QVERIFY(balance->text().contains(QStringLiteral("7.654.321,99")));
    const QString average = w->statusBar->currentMessage();
    QVERIFY2(average.startsWith(QStringLiteral("Toplam Tutar: 7.654.321,99")), qPrintable(average));
    // The labels are compared with the bar's own rectangle. Their geometry is given in the
    // coordinates of their parent, so the comparison holds because they sit in the status bar.
    const QRect bar = w->statusBar->rect();
    const QRect balanceBox = balance->geometry();
    const QRect replyBox = w->lbl_smsyaniti->geometry();
    QVERIFY(bar.contains(balanceBox));
    QVERIFY(bar.contains(replyBox));
    // The two labels may touch but not overlap; intersects() is true from one shared pixel on.
    QVERIFY(!balanceBox.intersects(replyBox));
    // The message is written left of the first of them, and fits there whole.
    const QRect messageBox(0, 0, w->statusBar->fontMetrics().horizontalAdvance(average) + 8, bar.height());
    // The message is drawn by the status bar and has no widget to measure, so its rectangle is
    // built from the width of its text plus 8 pixels. The failure text lists the right edge of the
    // message and the left edges of both labels.
    QVERIFY2(
        !messageBox.intersects(balanceBox) && !messageBox.intersects(replyBox),
        qPrintable(QStringLiteral("%1 / %2 / %3").arg(messageBox.right()).arg(balanceBox.left()).arg(replyBox.left())));
    // Cut to its width, the reply stays whole in the label.
    QVERIFY(w->lbl_smsyaniti->text().endsWith(QStringLiteral("</sonuc>")));
}

void TestPortfolioWindows::accountButtonsListTheAccountsPapers_data()
{
    // The two buttons have the same object names on the card and on the ledger window, so the rows
    // differ only in where the button is pressed and which window must come up.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("card Çek") << "card"
                              << "BitBtn6"
                              << "nor::portfolio::Tfrm_cekler";
    QTest::newRow("card Senet") << "card"
                                << "BitBtn9"
                                << "nor::portfolio::Tfrm_senetler";
    QTest::newRow("ledger Çek") << "ledger"
                                << "BitBtn6"
                                << "nor::portfolio::Tfrm_cekler";
    QTest::newRow("ledger Senet") << "ledger"
                                  << "BitBtn9"
                                  << "nor::portfolio::Tfrm_senetler";
}

void TestPortfolioWindows::accountButtonsListTheAccountsPapers()
{
    QFETCH(QString, from);
    QFETCH(QString, button);
    QFETCH(QString, window);
    Fixture f;
    {
        // These windows live in a block of their own and are gone before the opener starts, so the
        // listing is read afresh from the database.
        auto cheques = f.shown<Tfrm_cekler>();
        QVERIFY(enterCheque(*cheques, QStringLiteral("1")));
        auto notes = f.shown<Tfrm_senetler>();
        // The note of C1 is followed by one of C2 further down. Without the second one, a list
        // that ignored the account would still show a single row.
        QVERIFY(notes->btn_yeniClick());
        fill(*notes, {{"GIRISCARIKODU", "C1"},
                      {"GIRISCARIUNVAN", "Müşteri A"},
                      {"TARIHI", "30.04.2026"},
                      {"VADELITUTAR", "200"}});
        QVERIFY(notes->btn_kaydetClick());
        // Another account's papers are not listed for C1.
        QVERIFY(notes->btn_yeniClick());
        fill(*notes, {{"GIRISCARIKODU", "C2"},
                      {"GIRISCARIUNVAN", "Müşteri B"},
                      {"TARIHI", "30.04.2026"},
                      {"VADELITUTAR", "300"}});
        QVERIFY(notes->btn_kaydetClick());
    }
    // Entering the papers may have left messages; they are dropped so that the later check sees
    // what the account buttons cause.
    f.messages.shown.clear();
    Opener o(f);
    if (from == QLatin1String("card")) {
        // The card is built directly and connected to the opener by wireAccountCard, which gives
        // its buttons a place to send their requests. FormShow is called by hand because the
        // window itself is not shown.
        accounts::Tfrm_firma_girisi card(f.session, f.messages);
        accounts::wireAccountCard(card, o.opener);
        card.FormShow();
        // The buttons work on the row the card stands on, so it is put on C1 first.
        QVERIFY(card.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
        // click() on a disabled button does nothing. Without this check the test would merely
        // report that no window was opened, not why.
        QVERIFY(card.findChild<QPushButton*>(button)->isEnabled());
        card.findChild<QPushButton*>(button)->click();
        QCOMPARE(o.opened.size(), 1);
    } else {
        o.onLedger = [&](accounts::Tfrm_cari_hareket& ledger) {
            o.onLedger = nullptr;
            ledger.findChild<QPushButton*>(button)->click();
        };
        o.opener.open(accounts::LedgerWindowRequest{QStringLiteral("C1"), QStringLiteral("Müşteri A"), {}, false});
        // Two windows: the ledger and, from inside it, the paper window. From the card there is
        // one, because the card was not shown through the opener.
        QCOMPARE(o.opened.size(), 2);
    }
    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(o.opened.last().window, window);
    // A single entry shows that the list is held to the account: each table has one paper of C1,
    // and the notes also have one of C2.
    QCOMPARE(o.opened.last().listed, QStringList{QStringLiteral("C1")});
    // record() starts a new paper in the locked window and reads its account, so a list opened for
    // C1 must also propose C1 for a new paper, without a question.
    QCOMPARE(o.opened.last().newAccount, QStringLiteral("C1"));
}

void TestPortfolioWindows::transitionsRefusedThroughTheMenu_data()
{
    // A stored customer paper in a state, locked or not, with one right taken
    // away; the command of the menu "İşlemler" either refuses with the message
    // or asks for its exit party in a picker of that title ("picker:").
    QTest::addColumn<QString>("window");
    // The state is written into the paper's own columns, while `withoutRight` names the one right
    // taken away after the paper has been stored. `command` is the object name of the menu item,
    // and `shown` is the first message expected, or "picker:" and the title of the picker.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("exitKind");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("withoutRight");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("shown");
    // Empty in the exit column it is stored as null; empty in the right column it leaves all
    // rights in place.
    const QString none;
    // The wording for the same lack of a right differs from command to command, down to the
    // punctuation in the brackets. The texts are therefore compared row by row and cannot be
    // replaced by one shared message.
    QTest::newRow("cheque collect without extra operations") << "Çek"
                                                             << "PORTFÖY" << none << false << "EKISLEMYAP"
                                                             << "ahsilEt1"
                                                             << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki.EkİşlemYap)";
    QTest::newRow("cheque to the bank without extra operations")
        << "Çek"
        << "PORTFÖY" << none << false << "EKISLEMYAP"
        << "BankayaVer1"
        << "Bu İşlem İçin Yetkili Değilsiniz. (Yetki:EkİşlemYap)";
    QTest::newRow("cheque exit cleared without extra operations")
        << "Çek"
        << "PORTFÖY" << none << false << "EKISLEMYAP"
        << "kleminiTemizle1"
        << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkİslamYap)";
    QTest::newRow("cheque endorsed without extra operations") << "Çek"
                                                              << "PORTFÖY" << none << false << "EKISLEMYAP"
                                                              << "CiroIslemiYap1"
                                                              << "Bu İşlem İçin Yetkili Değilsiniz";
    QTest::newRow("cheque at the bank endorsed") << "Çek"
                                                 << "BANKA"
                                                 << "BANKA" << false << none << "CiroIslemiYap1"
                                                 << "Bu Çek BANKADA Görünüyor. CİRO EDEMEZSİNİZ";
    // Such a cheque can still be collected, but by the bank's command and not by the cash one, and
    // the message says so.
    QTest::newRow("cheque at the bank collected in cash")
        << "Çek"
        << "BANKA"
        << "BANKA" << false << none << "ahsilEt1"
        << "Bu Çek BANKADA Görünüyor. Ancak BANKADAN TAHSİL Edebilirsiniz";
    QTest::newRow("cheque collected endorsed") << "Çek"
                                               << "TAHSİL" << none << false << none << "CiroIslemiYap1"
                                               << "Bu Çek Daha Önceden Tahsil Edilmiş. CİRO EDEMEZSİNİZ";
    QTest::newRow("cheque endorsed again")
        << "Çek"
        << "PORTFÖY"
        << "CİRO" << false << none << "CiroIslemiYap1"
        << "Bu Çek CİRO Görünüyor. CİRO EDEMEZSİNİZ.Değişiklik yapmak için Değiştire basıp Çek Çıkışından "
           "düzeltmenizi yapınız.";
    QTest::newRow("locked cheque given to the bank, no picker asked")
        << "Çek"
        << "PORTFÖY" << none << true << "TAMYETKI"
        << "BankayaVer1" << QString(message::kChequeLocked);
    QTest::newRow("locked cheque exit cleared") << "Çek"
                                                << "PORTFÖY" << none << true << "TAMYETKI"
                                                << "kleminiTemizle1" << QString(message::kChequeLocked);
    QTest::newRow("cheque to the bank asks for the bank") << "Çek"
                                                          << "PORTFÖY" << none << false << none << "BankayaVer1"
                                                          << "picker:ÇIKIŞ İŞLEMİ YAPILACAK BANKA ARAMA";
    QTest::newRow("cheque collected at a bank asks for the bank")
        << "Çek"
        << "PORTFÖY" << none << false << none << "BankadanTahsilEt1"
        << "picker:ÇIKIŞ İŞLEMİ YAPILACAK BANKA ARAMA";
    QTest::newRow("note endorsed without extra operations") << "Senet"
                                                            << "PORTFÖY" << none << false << "EKISLEMYAP"
                                                            << "CiroIslemiYap1"
                                                            << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkİşlemYap)";
    QTest::newRow("note rest collected without extra operations")
        << "Senet"
        << "PORTFÖY" << none << false << "EKISLEMYAP"
        << "KalanSenetTutarnTahsilEt1"
        << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkİşlemYap)";
    QTest::newRow("locked note rest collected") << "Senet"
                                                << "PORTFÖY" << none << true << "TAMYETKI"
                                                << "KalanSenetTutarnTahsilEt1" << QString(message::kNoteLocked);
    QTest::newRow("note collected at the bank again")
        << "Senet"
        << "BANKA TAH."
        << "BANKA" << false << none << "BankadanTahsilEt1"
        << "Bu Senet Daha Önceden Bankadan Tahsil Edilmiş. TEKRAR TAHSİL EDEMEZSİNİZ";
    QTest::newRow("note at the bank endorsed") << "Senet"
                                               << "BANKA"
                                               << "BANKA" << false << none << "CiroIslemiYap1"
                                               << "Bu Senet BANKADA Görünüyor. CİRO EDEMEZSİNİZ";
    QTest::newRow("note endorsed collected") << "Senet"
                                             << "CİRO"
                                             << "CİRO" << false << none << "ahsilEt1"
                                             << "Bu Senet CIROLANMIŞ Görünüyor. Tahsil Edemezsiniz";
    QTest::newRow("note to the bank asks for the bank") << "Senet"
                                                        << "PORTFÖY" << none << false << none << "BankayaVer1"
                                                        << "picker:ÇIKIŞ İŞLEMİ YAPILACAK BANKA ARAMA";
    QTest::newRow("note endorsed asks for the account") << "Senet"
                                                        << "PORTFÖY" << none << false << none << "CiroIslemiYap1"
                                                        << "picker:ÇIKIŞ İŞLEMİ YAPILACAK CARI ARAMA";
}

void TestPortfolioWindows::transitionsRefusedThroughTheMenu()
{
    QFETCH(QString, window);
    QFETCH(QString, state);
    QFETCH(QString, exitKind);
    QFETCH(bool, locked);
    QFETCH(QString, withoutRight);
    QFETCH(QString, command);
    QFETCH(QString, shown);
    Fixture f;
    // The menu text doubles as the key for the whole test: it opens the window and decides the
    // table and the rights module.
    const bool cheque = window == QStringLiteral("Çek");
    const QString table = cheque ? QStringLiteral("cekler") : QStringLiteral("senetler");
    // The paper is entered with every right, then stored in its state.
    qint64 key = 0;
    {
        Opener o(f);
        o.onShow = [&](QDialog& d, bool& handled) {
            handled = true;
            // btn_yeniClick is part of the same check, so a window that refuses a new paper stops
            // here, before the boxes are filled.
            auto* w = qobject_cast<PaperWindow*>(&d);
            QVERIFY(w && w->btn_yeniClick());
            fill(*w, {{"GIRISCARIKODU", "C1"},
                      {"GIRISCARIUNVAN", "Müşteri A"},
                      {"BORCLUSU", "Ahmet Yılmaz"},
                      {"TARIHI", "31.05.2026"},
                      {"VADELITUTAR", "1500"}});
            // These four boxes exist for a cheque only; a note has no bank, branch, account or
            // number of this kind to fill.
            if (cheque) fill(*w, {{"BANKA", "ZİRAAT"}, {"SUBE", "KADIKÖY"}, {"HESAPNO", "1"}, {"CEKNO", "9"}});
            QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(u'|')));
            // Taken while the window is open, as the second opener below has to find the same
            // paper again.
            key = w->currentKey();
        };
        QCOMPARE(o.opener.open(window), shell::ModuleOpener::Outcome::Opened);
    }
    QVERIFY(key != 0);
    // The state is set by an update instead of the window's own commands, so a row can start from
    // any state without passing the transitions that lead to it. No cash or account rows come with
    // it, which is why only the paper's own columns are compared afterwards.
    Query::exec(
        f.db(), f.db().defaultTransaction(),
        QStringLiteral("update %1 set odemedurumu = :s, cikisturu = :k, kilit = :l where kayitno = :n").arg(table),
        {{QStringLiteral("s"), state},
         {QStringLiteral("k"), exitKind.isEmpty() ? QVariant() : QVariant(exitKind)},
         {QStringLiteral("l"), locked ? QStringLiteral("E") : QStringLiteral("H")},
         {QStringLiteral("n"), key}});
    f.db().defaultTransaction().commitWrites();
    if (!withoutRight.isEmpty())
        test::grantRights(f.db(), cheque ? QStringLiteral("cek") : QStringLiteral("senet"),
                          test::fullWith(withoutRight == QLatin1String("TAMYETKI") ? shell::Right::TAMYETKI
                                                                                   : shell::Right::EKISLEMYAP,
                                         QStringLiteral("H")));
    // State and exit side before the command is given. The same query is run at the end, and the
    // two texts must be equal.
    const QString before = f.rows(QStringLiteral("select odemedurumu, cikisturu from %1").arg(table)).join(u';');

    Opener o(f);
    QString pickerTitle;
    o.onShow = [&](QDialog& d, bool& handled) {
        handled = true;
        auto* w = qobject_cast<PaperWindow*>(&d);
        QVERIFY(w && w->showKey(key));
        // Cleared after the paper has been shown, so that the first message in the list is the
        // answer to the command.
        f.messages.shown.clear();
        // Set before the command, because a picker would block inside it. The function notes the
        // title of whatever modal dialog is in front and cancels it. With a plain refusal no
        // dialog opens; the timer then fires in processEvents below and leaves the title empty.
        QTimer::singleShot(0, [&pickerTitle] {
            if (auto* picker = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                pickerTitle = picker->windowTitle();
                picker->reject();
            }
        });
        runCommand(*w, command);
        QCoreApplication::processEvents();
    };
    QCOMPARE(o.opener.open(window), shell::ModuleOpener::Outcome::Opened);
    // mid(7) skips the seven characters of "picker:".
    if (shown.startsWith(QLatin1String("picker:"))) {
        QCOMPARE(pickerTitle, shown.mid(7));
    } else {
        QCOMPARE(pickerTitle, QString());
        // value(0) gives an empty string when no message came, so the comparison fails with a
        // readable text instead of running off the list.
        QCOMPARE(f.messages.shown.value(0), shown);
    }
    // Neither a refusal nor a cancelled picker changes the paper.
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu, cikisturu from %1").arg(table)).join(u';'), before);
}

void TestPortfolioWindows::exitTabConversionAndClearButton_data()
{
    // The two windows differ in one caption only, that of the exit currency, which the note
    // shortens.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("exitCurrencyCaption");
    QTest::newRow("cheque") << "Çek"
                            << "Cevrilecek Para Birimi";
    QTest::newRow("note") << "Senet"
                          << "Cevrilecek P. Birimi";
}

// The conversion boxes of both tabs, opened through the program's opener: the
// cheque window computes the second amount as a rate is left, the note window
// takes it as typed; both are stored and the entry side's is what the account
// row carries; a second amount needs its currency. The exit tab's
// "Çıkış / Tahsil İşlemini Temizle" clears the exit of the paper open for
// change, which only the save then stores; on a locked paper it cannot be pressed.
void TestPortfolioWindows::exitTabConversionAndClearButton()
{
    QFETCH(QString, window);
    QFETCH(QString, exitCurrencyCaption);
    Fixture f;
    const bool cheque = window == QStringLiteral("Çek");
    const QString table = cheque ? QStringLiteral("cekler") : QStringLiteral("senetler");
    // setText does not emit editingFinished; that signal comes when the user leaves the box. It is
    // emitted by hand here, since leaving the rate box is what makes the cheque window work out
    // the second amount.
    const auto rate = [](PaperWindow& w, const char* box, const char* value) {
        auto* edit = qobject_cast<QLineEdit*>(w.box(QString::fromLatin1(box)));
        QVERIFY(edit);
        edit->setText(QString::fromLatin1(value));
        emit edit->editingFinished();
    };
    Opener o(f);
    o.onShow = [&](QDialog& d, bool& handled) {
        handled = true;
        auto* w = qobject_cast<PaperWindow*>(&d);
        QVERIFY(w);
        // Both sides have the same three boxes. The loop looks each label up by its name, so a
        // renamed label fails with its own name in the message.
        for (const auto& [label, caption] : {std::pair{"lbl_girisparabirimi", QStringLiteral("Cevrilecek Para Birimi")},
                                             std::pair{"lbl_girisdovizkuru", QStringLiteral("Doviz Kuru")},
                                             std::pair{"lbl_girisdoviztutari", QStringLiteral("2.Tutar")},
                                             std::pair{"lbl_cikisparabirimi", exitCurrencyCaption},
                                             std::pair{"lbl_cikisdovizkuru", QStringLiteral("Doviz Kuru")},
                                             std::pair{"lbl_cikisdoviztutari", QStringLiteral("2.Tutar")}}) {
            auto* l = w->findChild<QLabel*>(QString::fromLatin1(label));
            QVERIFY2(l, label);
            QCOMPARE(l->text(), caption);
        }
        auto* exitPage = w->findChild<QWidget*>(QStringLiteral("tab_cikis"));
        auto* clear = w->findChild<QPushButton*>(QStringLiteral("btn_cikistemizle"));
        // The button has to sit on the exit page itself, because it acts on that side of the paper
        // alone.
        QVERIFY(clear && exitPage && exitPage->isAncestorOf(clear));
        QCOMPARE(clear->text(), QStringLiteral("Çıkış / Tahsil İşlemini Temizle"));

        QVERIFY(w->btn_yeniClick());
        fill(*w, {{"GIRISCARIKODU", "C1"},
                  {"GIRISCARIUNVAN", "Müşteri A"},
                  {"BORCLUSU", "Ahmet Yılmaz"},
                  {"TARIHI", "31.05.2026"},
                  {"VADELITUTAR", "1500"},
                  {"PARABIRIMI", "TL"},
                  {"GIRISPARABIRIMI", "USD"}});
        if (cheque) fill(*w, {{"BANKA", "ZİRAAT"}, {"SUBE", "KADIKÖY"}, {"HESAPNO", "1"}, {"CEKNO", "9"}});
        // The paper is 1.500 TL and its second currency USD. At a rate of 30 the cheque shows 1500
        // / 30 = 50,00 of its own accord; the note's box stays empty until the amount is typed in
        // on the next line but one.
        rate(*w, "GIRISDOVIZKURU", "30");
        QCOMPARE(w->text(QStringLiteral("GIRISDOVIZTUTARI")), cheque ? QStringLiteral("50,00") : QString());
        if (!cheque) w->setText(QStringLiteral("GIRISDOVIZTUTARI"), QStringLiteral("50"));
        QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(u'|')));
        const qint64 key = w->currentKey();
        QCOMPARE(f.rows(QStringLiteral("select girisparabirimi, girisdovizkuru, girisdoviztutari from %1").arg(table)),
                 QStringList{QStringLiteral("USD|30.00|50.00")});
        // The account is credited with the converted amount and currency, 50 USD and not 1.500 TL.
        QCOMPARE(f.rows(QStringLiteral("select alacak, parabirimi from cari_hareket where carikod = 'C1'")),
                 QStringList{QStringLiteral("50.00|USD")});

        // Changed: the exit and its conversion, a foreign amount into TL.
        QVERIFY(w->btn_degistirClick());
        fill(*w, {{"ODEMEDURUMU", "CİRO"},
                  {"CIKISTURU", "CİRO"},
                  {"CIKISCARIKODU", "C2"},
                  {"CIKISCARIUNVAN", "Müşteri B"},
                  {"CIKISTARIHI", "01.04.2026"},
                  {"CIKISPARABIRIMI", "EURO"}});
        // For the cheque 1500 / 2 gives 750,00 EURO as the exit's second amount. The note's amount
        // is typed below, so both windows go into the save with the same figures.
        rate(*w, "CIKISDOVIZKURU", "2");
        // The note's stored second amount stays as it was (0), whatever the rate.
        QCOMPARE(w->text(QStringLiteral("CIKISDOVIZTUTARI")),
                 cheque ? QStringLiteral("750,00") : QStringLiteral("0,00"));
        if (!cheque) w->setText(QStringLiteral("CIKISDOVIZTUTARI"), QStringLiteral("750"));
        // A second amount with no currency to post it in is refused at its box.
        w->setText(QStringLiteral("GIRISPARABIRIMI"), QString());
        // From here on the entry side has an amount and a rate but no currency. The messages are
        // cleared so that their positions can be relied on.
        f.messages.shown.clear();
        QVERIFY(!w->btn_kaydetClick());
        // The second message is the one that names the box; value(1) yields an empty text if there
        // are fewer than two.
        QCOMPARE(f.messages.shown.value(1), QStringLiteral("Cevrilecek Para Birimi Boş Olamaz"));
        // With the currency back, the same paper saves. The refusal before it must have left the
        // typed values in place, as nothing else is entered again.
        w->setText(QStringLiteral("GIRISPARABIRIMI"), QStringLiteral("USD"));
        QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(u'|')));
        QCOMPARE(f.rows(QStringLiteral("select odemedurumu, cikisturu, cikiscarikodu, cikisparabirimi, cikisdovizkuru, "
                                       "cikisdoviztutari from %1")
                            .arg(table)),
                 QStringList{QStringLiteral("CİRO|CİRO|C2|EURO|2.00|750.00")});

        // Locked, the button cannot be pressed; opened for change it clears the boxes only.
        QVERIFY(!clear->isEnabled());
        QVERIFY(w->btn_degistirClick());
        // The button lies on the exit tab, and a mouse click can reach it only while that page is
        // in front.
        w->entryTabs()->setCurrentWidget(exitPage);
        QVERIFY(clear->isEnabled());
        f.messages.shown.clear();
        // A real mouse click and not a direct call, so that a disabled or covered button would be
        // noticed.
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(f.messages.shown, QStringList{QStringLiteral("Çıkış İşlemi Temizlendi")});
        for (const char* cleared : {"CIKISTURU", "CIKISCARIKODU", "CIKISCARIUNVAN", "CIKISTARIHI"})
            QCOMPARE(w->text(QString::fromLatin1(cleared)), QString());
        // Clearing the exit also sets the paper's state back to the portfolio, since an endorsed
        // paper without an endorsee would make no sense.
        QCOMPARE(w->text(QStringLiteral("ODEMEDURUMU")), QStringLiteral("PORTFÖY"));
        // The table still holds the endorsement: the clearing has touched the boxes and nothing
        // else until the save.
        QCOMPARE(f.rows(QStringLiteral("select odemedurumu, cikiscarikodu from %1").arg(table)),
                 QStringList{QStringLiteral("CİRO|C2")});
        QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(u'|')));
        // The save goes into the same record; a different key would mean that a second paper had
        // been made.
        QCOMPARE(w->currentKey(), key);
        // coalesce makes a null and an empty string look alike, because either of them means that
        // there is no exit.
        QCOMPARE(f.rows(QStringLiteral("select odemedurumu, coalesce(cikisturu, ''), coalesce(cikiscarikodu, '') "
                                       "from %1")
                            .arg(table)),
                 QStringList{QStringLiteral("PORTFÖY||")});
        // With the exit gone, the row that the endorsement had posted to C2 must be gone too, or
        // the supplier's balance would keep a payment that was taken back.
        QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket where carikod = 'C2'")), QStringList{"0"});
    };
    QCOMPARE(o.opener.open(window), shell::ModuleOpener::Outcome::Opened);
}

void TestPortfolioWindows::cancelledEntry_statusLineFollowsTheLock_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("change");  ///< the entry opens the saved paper ("Değiştir"); else a new one
    // Two windows with two ways into entry give four rows. The new paper never reaches the table,
    // while the changed one has been saved before it is opened.
    for (const char* window : {"Çek", "Senet"}) {
        QTest::addRow("%s, new", window) << QString::fromUtf8(window) << false;
        QTest::addRow("%s, change", window) << QString::fromUtf8(window) << true;
    }
}

// "İptal" locked the cheque window again ("ÇEK KİLİTLİ") while its status line
// still said "ŞİMDİ ÇEKTE DEĞİŞİKLİK YAPABİLİRSİNİZ…".
void TestPortfolioWindows::cancelledEntry_statusLineFollowsTheLock()
{
    QFETCH(QString, window);
    QFETCH(bool, change);
    Fixture f;
    Opener o(f);
    bool ran = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        handled = true;
        auto* w = qobject_cast<PaperWindow*>(&d);
        QVERIFY(w);
        const bool cheque = w->type() == PaperType::Cheque;
        if (change) {
            QVERIFY(w->btn_yeniClick());
            fill(*w, {{"GIRISCARIKODU", "C1"},
                      {"GIRISCARIUNVAN", "Müşteri A"},
                      {"BORCLUSU", "Ahmet Yılmaz"},
                      {"TARIHI", "31.05.2026"},
                      {"VADELITUTAR", "1500"}});
            if (cheque) fill(*w, {{"BANKA", "ZİRAAT"}, {"SUBE", "KADIKÖY"}, {"HESAPNO", "1"}, {"CEKNO", "9"}});
            QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(u'|')));
            QVERIFY(w->btn_degistirClick());
        } else {
            QVERIFY(w->btn_yeniClick());
        }
        // The text the window is expected to show while it is in entry; there is one each for the
        // new and the changed paper in either window.
        const QString entry = change ? (cheque ? message::kChequeOpened : message::kNoteOpened)
                                     : (cheque ? message::kNewCheque : message::kNewNote);
        QCOMPARE(w->statusBar->currentMessage(), entry);
        QVERIFY(w->btn_iptalClick());
        QVERIFY(w->isRecordLocked());
        // What the line says after the cancel is left open. It just must not be the sentence about
        // the entry that has ended.
        QVERIFY2(w->statusBar->currentMessage() != entry, qPrintable(w->statusBar->currentMessage()));
        ran = true;
    };
    QCOMPARE(o.opener.open(window), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// The new and change steps say so in the status bar; a cheque
// collected at a bank before it went there, an own paper in the portfolio and
// an own note leaving a balance are told; a deleted paper leaves its audit line.
void TestPortfolioWindows::entryStepsTellTheUserThroughTheOpener()
{
    Fixture f;
    QTemporaryDir folder;
    // The program folder is a temporary one, so the audit lines of this test go into a file of
    // their own that disappears with it.
    f.session.ctx.programyolu = folder.path();
    QFile log(folder.filePath(QStringLiteral("log.txt")));
    // The file is created empty before the windows open. Whatever it holds at the end was written
    // by the two deletions.
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    Opener o(f);
    o.onShow = [&](QDialog& d, bool& handled) {
        handled = true;
        auto* w = qobject_cast<PaperWindow*>(&d);
        QVERIFY(w);
        const bool cheque = w->type() == PaperType::Cheque;
        QVERIFY(w->btn_yeniClick());
        QCOMPARE(w->statusBar->currentMessage(), cheque ? message::kNewCheque : message::kNewNote);
        fill(*w, {{"GIRISCARIKODU", "C1"},
                  {"GIRISCARIUNVAN", "Müşteri A"},
                  {"BORCLUSU", "Ahmet Yılmaz"},
                  {"TARIHI", "31.05.2026"},
                  {"VADELITUTAR", "1500"}});
        if (cheque) fill(*w, {{"BANKA", "ZİRAAT"}, {"SUBE", "KADIKÖY"}, {"HESAPNO", "1"}, {"CEKNO", "9"}});
        // An own paper: the supplier's account is debited and owes the amount.
        w->setText(cheque ? QStringLiteral("CEKTURU") : QStringLiteral("SENETTURU"), words::kFirma);
        f.messages.shown.clear();
        QVERIFY(w->btn_kaydetClick());
        // This text belongs to the note window: its own paper of 1.500 leaves that balance open.
        // The check compares two truth values, so the note has to show it and the cheque must not.
        const QString balance =
            QStringLiteral("Acık Bakiye Kalıyor . (Kalan Bakiye : 1.500,00 TL ). Senet Tutarlarını Kontrol Edin.");
        QVERIFY2(f.messages.shown.contains(balance) == !cheque, qPrintable(f.messages.shown.join(u'|')));

        // The note shows its key as the entry panel's record number.
        if (!cheque) QCOMPARE(w->text(QStringLiteral("KAYITNO")), QString::number(w->currentKey()));
        QVERIFY(w->btn_degistirClick());
        QCOMPARE(w->statusBar->currentMessage(), cheque ? message::kChequeOpened : message::kNoteOpened);
        if (cheque) {
            auto* state = qobject_cast<QComboBox*>(w->box(QStringLiteral("ODEMEDURUMU")));
            QVERIFY(state);
            // setCurrentText does not emit activated, which stands for a choice made by the user.
            // The signal is sent by hand, as the window answers to it.
            state->setCurrentText(words::kBankaTah);
            emit state->activated(state->currentIndex());
            QCOMPARE(f.messages.last(), message::kChequeBankCollectFirst);
            // The refused choice does not stay in the box: the company's own cheque falls back to
            // the state it had before.
            QCOMPARE(state->currentText(), words::kFirma);
        }
        w->setText(QStringLiteral("ODEMEDURUMU"), words::kPortfoy);
        f.messages.shown.clear();
        // The window is already open for change, and a second "Değiştir" saves it. The warning
        // about an own paper in the portfolio appears at that moment, and the save still succeeds.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(f.messages.shown.contains(cheque ? message::kOwnChequeInPortfolio : message::kOwnNoteInPortfolio));

        // The deletion writes the audit line that is read after both windows have closed.
        QVERIFY(w->btn_silClick());
    };
    for (const QString& window : {QStringLiteral("Çek"), QStringLiteral("Senet")})
        QCOMPARE(o.opener.open(window), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The file is in the Turkish Windows code page with CRLF line ends, so it is decoded before it
    // is split. The empty part after the last line end is dropped.
    const QStringList lines = cp1254::decode(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One line for each deleted paper, the cheque first because its window was opened first.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("ÇEK SİLME----ali----")), qPrintable(lines[0]));
    // The line closes with the account's title, the number, the due date, the amount, the drawer
    // and the bank, separated by four dashes. The beginning is checked apart, as a part that may
    // vary stands between the two.
    QVERIFY2(lines[0].endsWith(QStringLiteral("Müşteri A----9----31.05.2026----1500,00----Ahmet Yılmaz----ZİRAAT")),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("SENET SİLME----ali----")), qPrintable(lines[1]));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cekler")), QStringList{QStringLiteral("0")});
}

void TestPortfolioWindows::chequeFromTheCardSeenInTheLedgerAndCollected()
{
    Fixture f;
    Opener o(f);
    // The account card opens the cheque window on the account; a cheque is taken there.
    auto w = f.shown<Tfrm_cekler>();
    // The window is held to the papers of C1 before the new one is started, as the account card
    // does it.
    w->showAccount(QStringLiteral("C1"));
    QVERIFY(w->newForAccount(QStringLiteral("C1"), QStringLiteral("Müşteri A")));
    // A cheque taken from the customer himself is the usual case, so the title is proposed as the
    // drawer.
    QCOMPARE(w->text(QStringLiteral("BORCLUSU")), QStringLiteral("Müşteri A"));
    fill(*w, {{"BANKA", "ZİRAAT"},
              {"SUBE", "KADIKÖY"},
              {"HESAPNO", "12345"},
              {"TARIHI", "31.05.2026"},
              {"VADELITUTAR", "1500"}});
    // No number: refused at the field.
    QVERIFY(!w->btn_kaydetClick());
    QVERIFY(f.messages.shown.contains(QStringLiteral("Çek No Boş Olamaz")));
    w->setText(QStringLiteral("CEKNO"), QStringLiteral("777"));
    // With this box set to yes, the save also writes a line into the payment plan, which the user
    // is told about and which is checked below.
    w->setText(QStringLiteral("ODEMEPLANI"), words::kYes);
    QVERIFY(w->btn_kaydetClick());
    QCOMPARE(w->statusBar->currentMessage(), message::kChequeSaved);
    QVERIFY(f.messages.shown.contains(message::kPlanWritten));
    const qint64 key = w->currentKey();
    QVERIFY(key != 0);
    // The plan row is marked "Ç" for a cheque, carries the amount on the credit side and is
    // pending, because the cheque has not been collected yet.
    QCOMPARE(f.rows(QStringLiteral("select evrakturu, alacak, sonuc from odemeplani")),
             QStringList{QStringLiteral("Ç|1500.00|BEKLEMEDE")});

    // The ledger shows the cheque's row and opens the cheque from it.
    o.onLedger = [&](accounts::Tfrm_cari_hareket& ledger) {
        o.onLedger = nullptr;
        // The ledger is placed on the cheque's row by its document kind; the double click that
        // follows opens the source of the row it stands on.
        QVERIFY(ledger.dataset().locate(QStringLiteral("EVRAKCINSI"), QStringLiteral("CEK")));
        QCOMPARE(ledger.dataset().value(QStringLiteral("ALACAK")).toDouble(), 1500.0);
        ledger.cxGrid1DblClick();
    };
    o.opener.open(accounts::LedgerWindowRequest{QStringLiteral("C1"), QStringLiteral("Müşteri A"), {}, false});
    QCOMPARE(o.opened.size(), 2);
    QCOMPARE(o.opened[1].window, QStringLiteral("nor::portfolio::Tfrm_cekler"));
    // The window must stand on the very cheque behind the row and not merely on the cheque list.
    QCOMPARE(o.opened[1].key, key);

    // Collected into the cash box.
    f.messages.shown.clear();
    QVERIFY(w->collectClick());
    // Collection changes the state of the paper and writes one income row into the default cash
    // box, with the cheque's number as the document number.
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu from cekler")), QStringList{QStringLiteral("TAHSİL")});
    QCOMPARE(f.rows(QStringLiteral("select islemturu, kasaadi, tutar, evrakno from kasa")),
             QStringList{QStringLiteral("Gelir|KASA|1500.00|777")});
    // A second collection would put the same money into the box twice. It is refused with a
    // message of its own.
    QVERIFY(!w->collectClick());
    QCOMPARE(f.messages.last(), QStringLiteral("Bu Çek Daha Önceden Tahsil Edilmiş. TEKRAR TAHSİL EDEMEZSİNİZ"));
}

void TestPortfolioWindows::debtorBoxHoldsWhatItsColumnHolds()
{
    // A picked account's title is longer than the debtor's column (25): the box
    // shows the part the save stores, not the whole title.
    Fixture f;
    Opener o(f);
    auto w = f.shown<Tfrm_cekler>();
    // The title has 38 characters. The first 25 end after the first letter of its fifth word, so a
    // cut at the wrong place is easy to see.
    const QString title = QStringLiteral("ÖZDEMİR OTO YEDEK PARÇA PAZARLAMA A.Ş.");
    QVERIFY(w->newForAccount(QStringLiteral("C1"), title));
    // The box is compared right after the account was taken over and again after the save as
    // stored, so screen and table agree.
    QCOMPARE(w->text(QStringLiteral("BORCLUSU")), title.left(25));
    fill(*w, {{"BANKA", "ZİRAAT"},
              {"SUBE", "KADIKÖY"},
              {"HESAPNO", "12345"},
              {"CEKNO", "778"},
              {"TARIHI", "31.05.2026"},
              {"VADELITUTAR", "250"}});
    QVERIFY(w->btn_kaydetClick());
    QCOMPARE(f.rows(QStringLiteral("select borclusu from cekler")), QStringList{title.left(25)});
}

void TestPortfolioWindows::noteOfTwelveCollectedInPart()
{
    Fixture f;
    auto w = f.shown<Tfrm_senetler>();
    QVERIFY(w->btn_yeniClick());
    // One note is typed with a count of 12 and the series mark. The save turns it into twelve
    // notes of 1.000 each.
    fill(*w, {{"GIRISCARIKODU", "C1"},
              {"GIRISCARIUNVAN", "Müşteri A"},
              {"TARIHI", "31.01.2026"},
              {"VADELITUTAR", "1000"},
              {"SENETSAYISI", "12"},
              {"SERIYAP", "E"}});
    QVERIFY(w->btn_kaydetClick());
    const QStringList notes = f.rows(QStringLiteral("select senetsayisi, tarihi from senetler order by kayitno"));
    // The notes are numbered "12-1" to "12-12". The day falls from 31 January to 28 February and
    // stays at 28 from then on, so the last note is due on 28 December and not on the 31st.
    QCOMPARE(notes.size(), 12);
    QCOMPARE(notes.first(), QStringLiteral("12-1|2026-01-31"));
    QCOMPARE(notes.last(), QStringLiteral("12-12|2026-12-28"));

    // The first note is paid in part through "Değiştir", into the box the user chose
    // over the default one the window showed first.
    QVERIFY(w->showKey(f.rows(QStringLiteral("select min(kayitno) from senetler")).first().toLongLong()));
    // The proposed box is checked first, so that the change to MERKEZ below is known to come from
    // the pick.
    QCOMPARE(w->text(QStringLiteral("KASAADI")), QStringLiteral("KASA"));
    w->chooseBox = &Fixture::merkez;
    w->pickBoxClick();
    QCOMPARE(w->text(QStringLiteral("KASAADI")), QStringLiteral("MERKEZ"));
    QVERIFY(w->btn_degistirClick());
    // A part payment is entered as the amount received and its day. The amount of the note itself
    // is left alone.
    fill(*w, {{"TUTAR", "400"}, {"KISMIODEMETARIHI", "10.02.2026"}});
    QVERIFY(w->btn_kaydetClick());
    QVERIFY(f.messages.shown.contains(message::kPartlyCollected));
    // 1000 - 400 leaves 600 to pay. The note stays in the portfolio, as it is not fully collected.
    QCOMPARE(f.rows(QStringLiteral("select kalansenettutari, odemedurumu from senetler where senetsayisi = '12-1'")),
             QStringList{QStringLiteral("600.00|PORTFÖY")});
    QCOMPARE(f.rows(QStringLiteral("select kasakodu, kasaadi, tutar from kasa")),
             QStringList{QStringLiteral("100.02|MERKEZ|400.00")});
    // Twelve notes of 1.000 have credited the account with 12.000 in twelve rows. The part payment
    // adds no thirteenth row: the customer was credited when the note was taken.
    QCOMPARE(f.rows(QStringLiteral("select count(*), sum(alacak) from cari_hareket")),
             QStringList{QStringLiteral("12|12000.00")});
}

void TestPortfolioWindows::noteEntry_accountPickedAgainAndCancelClearsTheScreen()
{
    Fixture f;
    // The account picker, once in front, takes the card asked for.
    QString wanted;
    QTimer picking;
    picking.setInterval(20);
    // The function reads `wanted` each time it runs, so the test steers it by changing the
    // variable before each pick. It keeps running for the whole test, and with an empty or unknown
    // code it cancels the picker, so no picker is left waiting.
    QObject::connect(&picking, &QTimer::timeout, [&wanted] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* picker = qobject_cast<shell::PickerWindow*>(modal);
        if (!picker) return;
        if (picker->list().locate(QStringLiteral("CARIKOD"), wanted))
            picker->accept();
        else
            picker->reject();
    });
    picking.start();
    auto w = f.shown<Tfrm_senetler>();
    // `wanted` is still empty here. Should the new note ask for its account at once, that picker
    // is cancelled and the note has to stay in entry.
    QVERIFY(w->btn_yeniClick());
    wanted = QStringLiteral("C1");
    w->pickAccountClick();
    QCOMPARE(w->text(QStringLiteral("GIRISCARIKODU")), QStringLiteral("C1"));
    // A wrong pick is picked again, without cancelling the note.
    wanted = QStringLiteral("C2");
    w->pickAccountClick();
    QCOMPARE(w->text(QStringLiteral("GIRISCARIKODU")), QStringLiteral("C2"));
    // The title changes along with the code. A second pick that replaced only the code would post
    // to one account under the name of the other.
    QCOMPARE(w->text(QStringLiteral("GIRISCARIUNVAN")), QStringLiteral("Müşteri B"));
    // An amount is typed as well, so that the cancel has more to clear than the account.
    fill(*w, {{"VADELITUTAR", "250"}});
    // "İptal" with no note stored: nothing of the cancelled one stays on screen.
    w->btn_iptalClick();
    QCOMPARE(f.rows(QStringLiteral("select count(*) from senetler")), QStringList{QStringLiteral("0")});
    QCOMPARE(w->text(QStringLiteral("GIRISCARIKODU")), QString());
    QCOMPARE(w->text(QStringLiteral("GIRISCARIUNVAN")), QString());
    // An empty amount box shows "0,00", not an empty text, once the window has no note to show.
    QCOMPARE(w->text(QStringLiteral("VADELITUTAR")), QStringLiteral("0,00"));
}

void TestPortfolioWindows::planInstalmentSettledAndOpenedAgain()
{
    Fixture f;
    auto w = f.shown<cashbank::Tfrm_odemeplani>();
    QVERIFY(w->btn_yeniClick());
    // A bank instalment paid out: approved and completed, so the save settles it at once. The last
    // two values decide that; without either of them only the plan row would be stored.
    fill(*w, {{"CARIKOD", "C2"},
              {"CARIUNVAN", "Müşteri B"},
              {"EVRAKTURU", "B"},
              {"ISLEMTURU", "Çıkış"},
              {"BANKAKODU", "B1"},
              {"BANKAADI", "Vakıf"},
              {"BORC", "1000"},
              {"ALINANVADEFARKI", "5"},
              {"ONAYDURUMU", "E"},
              {"SONUC", "TAMAMLANDI"}});
    QVERIFY(w->btn_kaydetClick());
    // The 5 is a percentage on the amount: 1000 plus 5% gives the 1050 in the total column, while
    // the outgoing side keeps 1000. "OPLN" marks the row as written by the plan.
    QCOMPARE(f.rows(QStringLiteral("select cikis, tutar, evrakcinsi from banka")),
             QStringList{QStringLiteral("1000.00|1050.00|OPLN")});
    // The account is debited with the plain 1000, without the late charge.
    QCOMPARE(f.rows(QStringLiteral("select borc, evrakcinsi from cari_hareket")),
             QStringList{QStringLiteral("1000.00|OPLN")});
    // Opened for change: the settlement goes until the row is saved again.
    QVERIFY(w->btn_degistirClick());
    // Opening for change takes the bank row and the account row away together, so a changed amount
    // cannot stand beside the old posting.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from banka")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{QStringLiteral("0")});
    // Pressed a second time, the button saves the row, and the settlement is written again, once.
    QVERIFY(w->btn_degistirClick());
    QCOMPARE(f.rows(QStringLiteral("select count(*) from banka")), QStringList{QStringLiteral("1")});
}

void TestPortfolioWindows::planCashInstalmentGoesIntoTheChosenBox()
{
    Fixture f;
    auto w = f.shown<cashbank::Tfrm_odemeplani>();
    QVERIFY(w->btn_yeniClick());
    // The default box first; the user takes another.
    QCOMPARE(w->text(QStringLiteral("KASAADI")), QStringLiteral("KASA"));
    w->chooseBox = &Fixture::merkez;
    // The pick replaces the proposed box before the values are typed, so the entry that follows
    // must not bring the default one back.
    w->pickBoxClick();
    fill(*w, {{"CARIKOD", "C1"},
              {"CARIUNVAN", "Müşteri A"},
              {"EVRAKTURU", "K"},
              {"ISLEMTURU", "Gelir"},
              {"ALACAK", "750"},
              {"ONAYDURUMU", "E"},
              {"SONUC", "TAMAMLANDI"}});
    QVERIFY(w->btn_kaydetClick());
    // Code and name are those of the picked box, and the amount stands in the income column
    // because the row is a credit of the account.
    QCOMPARE(f.rows(QStringLiteral("select kasakodu, kasaadi, tutar, gelir, evrakturu from kasa")),
             QStringList{QStringLiteral("100.02|MERKEZ|750.00|750.00|OPLN")});
    // Shown again, the row names the box its cash went into.
    QVERIFY(w->showKey(f.rows(QStringLiteral("select kayitno from odemeplani")).first().toLongLong()));
    // The plan row is read again from the table, so the box shown has to come from what was stored
    // and not from the earlier pick.
    QCOMPARE(w->text(QStringLiteral("KASAADI")), QStringLiteral("MERKEZ"));
}

void TestPortfolioWindows::collectionWithNoDefaultBox_asksTheUserForTheBox_data()
{
    // The rows are the menu texts. The test takes the table of the papers from them too.
    QTest::addColumn<QString>("command");
    QTest::newRow("cheque") << "Çek";
    QTest::newRow("note") << "Senet";
}

void TestPortfolioWindows::collectionWithNoDefaultBox_asksTheUserForTheBox()
{
    QFETCH(QString, command);
    Fixture f;
    leaveNoDefaultBox(f);
    Opener o(f);
    bool walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        handled = true;
        auto* w = qobject_cast<PaperWindow*>(&d);
        QVERIFY(w);
        // Set before the steps and not after them. It tells that the window came up as a paper
        // window, while the steps report their own failures.
        walked = true;
        QVERIFY(w->btn_yeniClick());
        fill(*w, {{"GIRISCARIKODU", "C1"},
                  {"GIRISCARIUNVAN", "Müşteri A"},
                  {"BORCLUSU", "Ahmet Yılmaz"},
                  {"BANKA", "ZİRAAT"},
                  {"SUBE", "KADIKÖY"},
                  {"HESAPNO", "12345"},
                  {"CEKNO", "901"},
                  {"TARIHI", "31.05.2026"},
                  {"VADELITUTAR", "1500"}});
        QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
        // No box chosen and none to take: the box stays empty until a collection needs one.
        QCOMPARE(w->text(QStringLiteral("KASAADI")), QString());
        const QString paperTable =
            command == QStringLiteral("Çek") ? QStringLiteral("cekler") : QStringLiteral("senetler");

        // The user is asked for the box; without a choice nothing is written and he is told so
        // (never that the company has no box).
        f.messages.shown.clear();
        // An invalid value makes the helper cancel the picker that collectClick is about to open.
        chooseInNextPicker(QStringLiteral("KASAADI"), QVariant());
        QVERIFY(!w->collectClick());
        // The message says that no box was chosen. Nothing may have been written by then: no cash
        // row, and the paper still in the portfolio.
        QCOMPARE(f.messages.last(), cashbank::CashBoxes::kNoBoxChosen);
        QCOMPARE(f.rows(QStringLiteral("select count(*) from kasa")), QStringList{QStringLiteral("0")});
        QCOMPARE(f.rows(QStringLiteral("select odemedurumu from ") + paperTable),
                 QStringList{QStringLiteral("PORTFÖY")});

        // The box picked from the company's boxes takes the cash; it stays chosen for the next papers.
        chooseInNextPicker(QStringLiteral("KASAADI"), QStringLiteral("MERKEZ"));
        // The same collection again, now with an answer. The earlier refusal must not have left a
        // half-done step that stands in its way.
        QVERIFY(w->collectClick());
        // The picked box stays on the screen, so the next paper collected in this window goes
        // there without a question.
        QCOMPARE(w->text(QStringLiteral("KASAADI")), QStringLiteral("MERKEZ"));
        QCOMPARE(f.rows(QStringLiteral("select kasakodu, kasaadi, islemturu, tutar, carikod from kasa")),
                 QStringList{QStringLiteral("100.02|MERKEZ|Gelir|1500.00|C1")});
        QCOMPARE(f.rows(QStringLiteral("select odemedurumu from ") + paperTable),
                 QStringList{QStringLiteral("TAHSİL")});
        // No cash row names a box the company does not have.
        QCOMPARE(f.rows(QStringLiteral("select count(*) from kasa k where not exists (select 1 from kasalar b "
                                       "where b.sirketkodu = k.sirketkodu and b.kasakodu = k.kasakodu and "
                                       "b.kasaadi = k.kasaadi)")),
                 QStringList{QStringLiteral("0")});
    };
    QCOMPARE(o.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

void TestPortfolioWindows::planCashInstalmentWithNoDefaultBox_asksTheUserForTheBox()
{
    Fixture f;
    leaveNoDefaultBox(f);
    Opener o(f);
    bool walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        handled = true;
        auto* w = qobject_cast<cashbank::Tfrm_odemeplani*>(&d);
        QVERIFY(w);
        walked = true;
        QVERIFY(w->btn_yeniClick());
        // With the default box gone, the new instalment proposes none. The row is typed in full
        // all the same, so only the question for the box stands between it and the settlement.
        QCOMPARE(w->text(QStringLiteral("KASAADI")), QString());
        fill(*w, {{"CARIKOD", "C1"},
                  {"CARIUNVAN", "Müşteri A"},
                  {"EVRAKTURU", "K"},
                  {"ISLEMTURU", "Gelir"},
                  {"ALACAK", "750"},
                  {"ONAYDURUMU", "E"},
                  {"SONUC", "TAMAMLANDI"}});
        // Cancelled: neither the instalment nor any of its rows is stored.
        chooseInNextPicker(QStringLiteral("KASAADI"), QVariant());
        // The save needs the box, as an approved and completed cash row is settled at once.
        // Cancelling the picker cancels the whole save.
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(f.messages.last(), cashbank::CashBoxes::kNoBoxChosen);
        // The plan row, the cash row and the account row belong together, so all three tables are
        // looked at. A plan row left behind here would be doubled by the next attempt.
        for (const char* table : {"odemeplani", "kasa", "cari_hareket"})
            QCOMPARE(f.rows(QStringLiteral("select count(*) from ") + QString::fromLatin1(table)),
                     QStringList{QStringLiteral("0")});
        // Picked: the instalment once, its cash in the box picked.
        chooseInNextPicker(QStringLiteral("KASAADI"), QStringLiteral("MERKEZ"));
        QVERIFY(w->btn_kaydetClick());
        // One row and 750 in total: the cancelled attempt has left nothing, and the second one has
        // stored the instalment once.
        QCOMPARE(f.rows(QStringLiteral("select count(*), sum(alacak) from odemeplani")),
                 QStringList{QStringLiteral("1|750.00")});
        QCOMPARE(f.rows(QStringLiteral("select kasakodu, kasaadi, tutar, gelir, evrakturu from kasa")),
                 QStringList{QStringLiteral("100.02|MERKEZ|750.00|750.00|OPLN")});
    };
    QCOMPARE(o.opener.open(QStringLiteral("Ödeme Planı")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

void TestPortfolioWindows::planInstalment_settledWithoutAPickedBox_goesIntoABoxOfItsCurrency_data()
{
    // The box column holds name, currency, amount and TL value, written as rows() returns them.
    // 100,37 USD at 42.5 is 4265.725, stored as 4265.73; in TL the two amounts are equal.
    QTest::addColumn<QString>("currency");
    QTest::addColumn<bool>("pendingFirst");  ///< saved waiting first, settled by a change later
    QTest::addColumn<QString>("box");        ///< the box shown and the cash row as stored
    QTest::newRow("TL, settled at once") << "TL" << false << "KASA|TL|100.37|100.37";
    QTest::newRow("USD, settled at once") << "USD" << false << "DÖVİZ KASASI|USD|100.37|4265.73";
    QTest::newRow("USD, settled later") << "USD" << true << "DÖVİZ KASASI|USD|100.37|4265.73";
}

// A USD instalment settled into cash went into the TL box "KASA", the box a
// new row proposes while its currency is still TL (the box picked for a waiting
// row was also forgotten once it was saved): the TL box then held dollars.
void TestPortfolioWindows::planInstalment_settledWithoutAPickedBox_goesIntoABoxOfItsCurrency()
{
    QFETCH(QString, currency);
    QFETCH(bool, pendingFirst);
    QFETCH(QString, box);
    Fixture f;
    // The buying rate 42.3 and the selling rate 42.5 differ on purpose of the check: a TL value of
    // 4265.73 is reached with the selling rate only. The row is dated today, the day of the
    // instalment.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, alistutari, "
                               "satistutari, tarih) values (gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 42.3, "
                               "42.5, :t)"),
                {{QStringLiteral("t"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    // A third box, kept in dollars. The program has to find it by its currency, because nobody
    // picks it in this test.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("insert into kasalar (kayitno, kasakodu, kasaadi, parabirimi, sirketkodu) values "
                               "(gen_id(AUTOINCKASALAR, 1), '100.05', 'DÖVİZ KASASI', 'USD', :s)"),
                {{QStringLiteral("s"), kCompany}});
    f.db().defaultTransaction().commitWrites();
    Opener o(f);
    bool walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        handled = true;
        auto* w = qobject_cast<cashbank::Tfrm_odemeplani*>(&d);
        QVERIFY(w);
        QVERIFY(w->btn_yeniClick());
        // At this point the row's currency is still TL, so the default box is right. It has to
        // change when the dollar is entered and the row is settled.
        QCOMPARE(w->text(QStringLiteral("KASAADI")), QStringLiteral("KASA"));
        fill(*w, {{"CARIKOD", "C1"},
                  {"CARIUNVAN", "Müşteri A"},
                  {"EVRAKTURU", "K"},
                  {"ISLEMTURU", "Gelir"},
                  {"ALACAK", "100,37"},
                  {"PARABIRIMI", currency},
                  {"ONAYDURUMU", "E"},
                  {"SONUC", pendingFirst ? "BEKLEMEDE" : "TAMAMLANDI"}});
        QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
        // Saved while pending, the row moves no cash. It is then opened and completed, and the box
        // has to be settled on anew at that second save.
        if (pendingFirst) {
            QCOMPARE(f.rows(QStringLiteral("select count(*) from kasa")), QStringList{QStringLiteral("0")});
            QVERIFY(w->btn_degistirClick());
            w->setText(QStringLiteral("SONUC"), QStringLiteral("TAMAMLANDI"));
            QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
        }
        // The first part of the expected text is the box name. It is compared with the screen
        // first and then, with the rest, with the stored cash row.
        QCOMPARE(w->text(QStringLiteral("KASAADI")), box.section(QLatin1Char('|'), 0, 0));
        QCOMPARE(f.rows(QStringLiteral("select kasaadi, parabirimi, tutar, tltutari from kasa")), QStringList{box});
        walked = true;
    };
    QCOMPARE(o.opener.open(QStringLiteral("Ödeme Planı")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY2(walked, qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
}

void TestPortfolioWindows::paperCollectedInCash_withoutAPickedBox_goesIntoABoxOfItsCurrency_data()
{
    // Here the expected text is name, code, currency and amount, in the order of the query at the
    // end of the test. It is not the same layout as in the plan's test above.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("box");  ///< the box shown for the saved paper and its cash row as stored
    QTest::newRow("TL cheque") << "Çek"
                               << "TL"
                               << "KASA|100.01|TL|200.00";
    QTest::newRow("USD cheque") << "Çek"
                                << "USD"
                                << "DÖVİZ KASASI|100.05|USD|200.00";
    QTest::newRow("TL note") << "Senet"
                             << "TL"
                             << "KASA|100.01|TL|200.00";
    QTest::newRow("USD note") << "Senet"
                              << "USD"
                              << "DÖVİZ KASASI|100.05|USD|200.00";
}

// A USD cheque or note collected in cash without a box picked went into the
// TL box "KASA", the window's default: the TL box then held dollars that no
// box's totals counted. It goes into a box kept in its currency, as a plan's
// instalment does; a TL paper still goes into the default box.
void TestPortfolioWindows::paperCollectedInCash_withoutAPickedBox_goesIntoABoxOfItsCurrency()
{
    QFETCH(QString, command);
    QFETCH(QString, currency);
    QFETCH(QString, box);
    Fixture f;
    // The rate is needed to save a dollar paper. It is entered for the TL rows too, so the four
    // rows differ in nothing but window and currency.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, alistutari, "
                               "satistutari, tarih) values (gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 42.3, "
                               "42.5, :t)"),
                {{QStringLiteral("t"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("insert into kasalar (kayitno, kasakodu, kasaadi, parabirimi, sirketkodu) values "
                               "(gen_id(AUTOINCKASALAR, 1), '100.05', 'DÖVİZ KASASI', 'USD', :s)"),
                {{QStringLiteral("s"), kCompany}});
    f.db().defaultTransaction().commitWrites();
    Opener o(f);
    bool walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        handled = true;
        auto* w = qobject_cast<PaperWindow*>(&d);
        QVERIFY(w);
        QVERIFY(w->btn_yeniClick());
        fill(*w, {{"GIRISCARIKODU", "C1"},
                  {"GIRISCARIUNVAN", "Müşteri A"},
                  {"BORCLUSU", "Ahmet Yılmaz"},
                  {"BANKA", "ZİRAAT"},
                  {"SUBE", "KADIKÖY"},
                  {"HESAPNO", "12345"},
                  {"CEKNO", "902"},
                  {"TARIHI", displayformat::formatDate(QDate::currentDate().addDays(30))},
                  {"VADELITUTAR", "200"},
                  {"PARABIRIMI", currency}});
        QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
        // The box already shows after the save and before the collection, so the user can see
        // where the cash will go.
        QCOMPARE(w->text(QStringLiteral("KASAADI")), box.section(QLatin1Char('|'), 0, 0));
        // No box is picked and no picker is answered here: a question at this point would leave
        // the test waiting.
        QVERIFY2(w->collectClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
        QCOMPARE(f.rows(QStringLiteral("select kasaadi, kasakodu, parabirimi, tutar from kasa")), QStringList{box});
        walked = true;
    };
    QCOMPARE(o.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QVERIFY2(walked, qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
}

void TestPortfolioWindows::planCashRowCountedBothWays_kindFollowsTheSideAndEveryBalanceAgrees()
{
    Fixture f;
    Database& db = f.db();
    Transaction& tr = db.defaultTransaction();
    // The company, the user and the day under which the postings and the totals of this test are
    // made. The same context is given to each of the ways of counting.
    const cashbank::MoneyContext context{kCompany, QStringLiteral("ali"), QDate::currentDate()};
    // MERKEZ holds 650 collected from another customer.
    cashbank::CashRecord collected;
    collected.row.kasakodu = QStringLiteral("100.02");
    collected.row.kasaadi = QStringLiteral("MERKEZ");
    collected.row.carikod = QStringLiteral("C2");
    collected.row.cariunvan = QStringLiteral("Müşteri B");
    collected.row.islemturu = QStringLiteral("Gelir");
    collected.row.islemcinsi = QStringLiteral("Nakit");
    collected.row.islemtarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
    collected.row.tutar = 650;
    collected.row.parabirimi = QStringLiteral("TL");
    // Saved through the posting class instead of a window, so the box holds money before the plan
    // window opens. The save also posts to the account of C2, which shows in the account rows
    // below.
    cashbank::CashPosting(db, tr, context).save(collected);

    auto w = f.shown<cashbank::Tfrm_odemeplani>();
    QVERIFY(w->btn_yeniClick());
    w->chooseBox = &Fixture::merkez;
    w->pickBoxClick();
    // Paid out of MERKEZ (a debit of the customer) but called income: refused, nothing stored.
    fill(*w, {{"CARIKOD", "C1"},
              {"CARIUNVAN", "Müşteri A"},
              {"EVRAKTURU", "K"},
              {"ISLEMTURU", "Gelir"},
              {"BORC", "300"},
              {"ONAYDURUMU", "E"},
              {"SONUC", "TAMAMLANDI"}});
    f.messages.shown.clear();
    // The kind says income while the amount stands on the debit side. Stored like that, the row
    // would be counted once by its kind and once by its side, with different results, so it is
    // refused as a whole.
    QVERIFY(!w->btn_kaydetClick());
    QCOMPARE(f.messages.last(), QStringLiteral("İşlem Türü Gelir İse Tutar Alacak Kısmına Yazılmalıdır. Borc Boş "
                                               "Olmalıdır."));
    // No plan row either: the instalment is not stored as unsettled but not at all.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from odemeplani")), QStringList{QStringLiteral("0")});
    // Called what it is, it settles as an expense of MERKEZ and a debit of the customer.
    w->setText(QStringLiteral("ISLEMTURU"), QStringLiteral("Gider"));
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.last()));
    // The key of the instalment, needed because the account row's document number is built from it
    // as "Ö-" and the key.
    const QString plan = f.rows(QStringLiteral("select kayitno from odemeplani")).value(0);
    // Each row has its amount in the column that fits its kind: 650 in income for the first, 300
    // in expense for the second. The plan's row is marked OPLN, the directly posted one KASA.
    QCOMPARE(f.rows(QStringLiteral("select kasaadi, islemturu, tutar, gelir, gider, evrakturu, carikod from kasa "
                                   "order by kayitno")),
             (QStringList{QStringLiteral("MERKEZ|Gelir|650.00|650.00|0.00|KASA|C2"),
                          QStringLiteral("MERKEZ|Gider|300.00|0.00|300.00|OPLN|C1")}));
    QCOMPARE(f.rows(QStringLiteral("select carikod, borc, alacak, evrakno from cari_hareket order by kayitno")),
             (QStringList{QStringLiteral("C2|0.00|650.00|") +
                              f.rows(QStringLiteral("select evrakno from kasa where carikod = 'C2'")).value(0),
                          QStringLiteral("C1|300.00|0.00|Ö-") + plan}));

    // 650 in, 300 out: 350, by the window, its analysis, the report and the kept totals alike.
    const double window = cashbank::MoneyBalances(db, tr, context).cashTotals({{}, {}, QStringLiteral("TL")}).balance();
    QCOMPARE(window, 350.0);
    // The same figure read from the list's own summary, which also has to keep the income of 650
    // apart from the balance.
    Dataset summary(db, tr);
    cashbank::MoneyLists(cashbank::MoneyLists::Book::Cash, context, false).summary().openIn(summary);
    QVERIFY(summary.first());
    QCOMPARE(summary.value(QStringLiteral("BAKIYE")).toDouble(), 350.0);
    QCOMPARE(summary.value(QStringLiteral("GELIR")).toDouble(), 650.0);
    // The cash report is run without any criteria, so its figures cover the whole book. Both the
    // figures of the report and the overall ones must come to 350.
    cashbank::MoneyReports report(db, tr, f.session.ctx, cashbank::MoneyLists::Book::Cash,
                                  {false, QStringLiteral("kasa raporu")});
    report.listele(shell::CriteriaValues{});
    QCOMPARE(report.figures().bakiye(), 350.0);
    QCOMPARE(report.overall().bakiye(), 350.0);
    // The fourth way reads the totals that the database keeps. unionSql gives a sub-select with
    // the two columns named here and takes the company condition along, so :s is bound after the
    // text has been prepared. Income counts as plus and the rest as minus: 650 - 300 = 350.
    double kept = 0.0;
    QVERIFY(data::KeptTotals::read(db, tr, [&] {
        Query q(db, tr);
        q.prepare(QStringLiteral("select sum(case when ISLEMTURU = 'Gelir' then TUTAR else -TUTAR end) from ") +
                  data::KeptTotals::unionSql(data::KeptTotals::of(QStringLiteral("KASA_TOPLAM")),
                                             {QStringLiteral("ISLEMTURU"), QStringLiteral("TUTAR")},
                                             QStringLiteral(" and SIRKETKODU = :s")));
        q.bind(QStringLiteral("s"), kCompany);
        q.execute();
        kept = q.next() ? q.value(0).toDouble() : 0.0;
    }));
    QCOMPARE(kept, 350.0);
    // The columns say the same.
    QCOMPARE(f.rows(QStringLiteral("select sum(gelir) - sum(gider) from kasa")), QStringList{QStringLiteral("350.00")});
}

// A USD instalment settled into a USD cash box was once stored without its
// rate and TL value, and the cash report then valued it at 1.
void TestPortfolioWindows::planUsdInstalment_settledIntoCash_storesTheDaysRateOrIsRefused_data()
{
    // The same instalment with and without a rate for its day. The first must be stored with its
    // rate and lira value, the second not at all.
    QTest::addColumn<bool>("dayHasRate");
    QTest::newRow("the day's rate in the rate table") << true;
    QTest::newRow("a day without rates") << false;
}

void TestPortfolioWindows::planUsdInstalment_settledIntoCash_storesTheDaysRateOrIsRefused()
{
    QFETCH(bool, dayHasRate);
    Fixture f;
    const QDate today = QDate::currentDate();
    // The other row leaves the rate table as the test database has it, without a rate entered by
    // this test.
    if (dayHasRate)
        Query::exec(f.db(), f.db().defaultTransaction(),
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, alistutari, "
                                   "satistutari, tarih) values (gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 42.3, "
                                   "42.5, :t)"),
                    {{QStringLiteral("t"), QDateTime(today, QTime(0, 0))}});
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("insert into kasalar (kayitno, kasakodu, kasaadi, parabirimi, sirketkodu) values "
                               "(gen_id(AUTOINCKASALAR, 1), '100.05', 'DÖVİZ KASASI', 'USD', :s)"),
                {{QStringLiteral("s"), kCompany}});
    f.db().defaultTransaction().commitWrites();

    auto w = f.shown<cashbank::Tfrm_odemeplani>();
    // The hook stands for a user who picks the dollar box himself, so this test is about the rate
    // and not about how the box is found.
    w->chooseBox = [] {
        return cashbank::BoxChoice{QStringLiteral("100.05"), QStringLiteral("DÖVİZ KASASI"), QStringLiteral("USD")};
    };
    QVERIFY(w->btn_yeniClick());
    w->pickBoxClick();
    fill(*w, {{"CARIKOD", "C1"},
              {"CARIUNVAN", "Müşteri A"},
              {"EVRAKTURU", "K"},
              {"ISLEMTURU", "Gelir"},
              {"ALACAK", "100,37"},
              {"PARABIRIMI", "USD"},
              {"ONAYDURUMU", "E"},
              {"SONUC", "TAMAMLANDI"}});
    f.messages.shown.clear();
    const bool saved = w->btn_kaydetClick();
    if (dayHasRate) {
        QVERIFY2(saved, qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
        // 100.37 at 42.50 gives 4265.725, kept as 4265.73. The dollar value of a dollar row is its
        // own amount.
        QCOMPARE(f.rows(QStringLiteral("select kasaadi, parabirimi, tutar, usdkuru, tltutari, dolartutari from kasa")),
                 QStringList{QStringLiteral("DÖVİZ KASASI|USD|100.37|42.50|4265.73|100.37")});
    } else {
        // Refused whole, in words that name the currency and the day.
        QVERIFY(!saved);
        QVERIFY2(
            f.messages.shown.join(QLatin1Char('\n')).contains(shell::DayRate::missing(QStringLiteral("USD"), today)),
            qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
        // A refusal must not leave a part of the work behind, so the plan, the cash and the
        // account tables are all expected to be empty.
        for (const char* table : {"odemeplani", "kasa", "cari_hareket"})
            QCOMPARE(f.rows(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))),
                     QStringList{QStringLiteral("0")});
    }
}

// A cheque or note a USD or EURO instalment wrote into the portfolio was
// stored with no rate and no TL value: the portfolio's TL figures then left
// it out or took it at 1.
void TestPortfolioWindows::planForeignInstalment_settledByPaper_storesTheDaysRateOrIsRefused_data()
{
    // `paper` holds the table name followed by the columns of the final query, and is empty where
    // a refusal is expected.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<bool>("dayHasRate");
    // A paper carries both of the day's rates and its value in each currency.
    QTest::addColumn<QString>("paper");  ///< the paper's currency, amount, rates and values as stored
    // For 100.37 USD the lira value is 100.37 x 42.5 = 4265.73 and the euro value 4265.725 / 49 =
    // 87.06.
    QTest::newRow("USD cheque") << "Ç"
                                << "USD" << true << "cekler|USD|100.37|42.50|49.00|4265.73|100.37|87.06";
    // For 100.59 EURO the lira value is 100.59 x 49 = 4928.91 and the dollar value 4928.91 / 42.5
    // = 115.97.
    QTest::newRow("EURO note") << "S"
                               << "EURO" << true << "senetler|EURO|100.59|42.50|49.00|4928.91|115.97|100.59";
    QTest::newRow("USD cheque, a day without rates") << "Ç"
                                                     << "USD" << false << "";
    QTest::newRow("EURO note, a day without rates") << "S"
                                                    << "EURO" << false << "";
}

void TestPortfolioWindows::planForeignInstalment_settledByPaper_storesTheDaysRateOrIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, currency);
    QFETCH(bool, dayHasRate);
    QFETCH(QString, paper);
    Fixture f;
    const QDate today = QDate::currentDate();
    // Both currencies get a rate even though the paper uses one, because a stored paper carries
    // the two of them and its value in each.
    if (dayHasRate)
        for (const auto& [unit, rate] : {std::pair{"USD", 42.5}, std::pair{"EURO", 49.0}})
            Query::exec(f.db(), f.db().defaultTransaction(),
                        QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                                       "values (gen_id(AUTOINCKURTAKIBI, 1), :b, 'NORMAL', :r, :t)"),
                        {{QStringLiteral("b"), QString::fromLatin1(unit)},
                         {QStringLiteral("r"), rate},
                         {QStringLiteral("t"), QDateTime(today, QTime(0, 0))}});
    f.db().defaultTransaction().commitWrites();
    // The kind typed into the plan decides where the paper goes: "Ç" writes a cheque, the other
    // value a note.
    const QString table = kind == QStringLiteral("Ç") ? QStringLiteral("cekler") : QStringLiteral("senetler");
    Opener o(f);
    bool walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        handled = true;
        auto* w = qobject_cast<cashbank::Tfrm_odemeplani*>(&d);
        QVERIFY(w);
        walked = true;
        QVERIFY(w->btn_yeniClick());
        // The instalment is settled by a paper, so it is typed with a customer's kind, a document
        // number and a due date of its own.
        fill(*w, {{"CARIKOD", "C1"},
                  {"CARIUNVAN", "Müşteri A"},
                  {"EVRAKTURU", kind},
                  {"ISLEMTURU", "MÜŞTERİ"},
                  {"EVRAKNO", "CK-77"},
                  {"VADETARIHI", today.addDays(30).toString(QStringLiteral("dd.MM.yyyy"))},
                  {"ALACAK", currency == QLatin1String("USD") ? "100,37" : "100,59"},
                  {"PARABIRIMI", currency},
                  {"ONAYDURUMU", "E"},
                  {"SONUC", "TAMAMLANDI"}});
        f.messages.shown.clear();
        const bool saved = w->btn_kaydetClick();
        // The messages are joined once after the save, so both branches can show them when a check
        // fails.
        const QString told = f.messages.shown.join(QLatin1Char('\n'));
        if (dayHasRate) {
            QVERIFY2(saved, qPrintable(told));
            // arg() replaces each place marked %1, the quoted one and the one after "from". The
            // table's name therefore comes back as the first column and is compared along with the
            // figures.
            QCOMPARE(f.rows(QStringLiteral("select '%1', parabirimi, vadelitutar, usdkuru, eurokuru, tltutari, "
                                           "dolartutari, eurotutari from %1")
                                .arg(table)),
                     QStringList{paper});
        } else {
            // Refused whole, in words that name the currency and the day.
            QVERIFY(!saved);
            QVERIFY2(told.contains(shell::DayRate::missing(currency, today)), qPrintable(told));
            // The paper's own table is in the list too: a refused instalment must not leave a
            // cheque or note in the portfolio.
            for (const QString& t : {QStringLiteral("odemeplani"), QStringLiteral("cari_hareket"), table})
                QCOMPARE(f.rows(QStringLiteral("select count(*) from %1").arg(t)), QStringList{QStringLiteral("0")});
        }
    };
    QCOMPARE(o.opener.open(QStringLiteral("Ödeme Planı")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

void TestPortfolioWindows::planInstalmentNotApproved_isStoredAndTheUserTold()
{
    Fixture f;
    auto w = f.shown<cashbank::Tfrm_odemeplani>();
    QVERIFY(w->btn_yeniClick());
    // Completed but not approved. The save succeeds, yet the approval decides whether any money
    // moves.
    fill(*w, {{"CARIKOD", "C1"},
              {"CARIUNVAN", "Müşteri A"},
              {"EVRAKTURU", "K"},
              {"ISLEMTURU", "Gelir"},
              {"ALACAK", "750"},
              {"ONAYDURUMU", "H"},
              {"SONUC", "TAMAMLANDI"}});
    f.messages.shown.clear();
    QVERIFY(w->btn_kaydetClick());
    QCOMPARE(f.messages.last(), cashbank::plan::kNotApproved);
    // The row keeps "TAMAMLANDI" although nothing was posted, so the state alone does not tell
    // that an instalment has been settled.
    QCOMPARE(f.rows(QStringLiteral("select onaydurumu, sonuc from odemeplani")),
             QStringList{QStringLiteral("H|TAMAMLANDI")});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from kasa")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{QStringLiteral("0")});
    // Approved, the same instalment posts and nothing more is said.
    QVERIFY(w->btn_degistirClick());
    w->setText(QStringLiteral("ONAYDURUMU"), QStringLiteral("E"));
    f.messages.shown.clear();
    // The second press saves the change. With the approval given, the cash row appears and the
    // notice about the approval must stay away.
    QVERIFY(w->btn_degistirClick());
    QVERIFY(!f.messages.shown.contains(cashbank::plan::kNotApproved));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from kasa")), QStringList{QStringLiteral("1")});
}

void TestPortfolioWindows::paperPrintedOnItsLayout_data()
{
    // `printed` lists texts that the page has to show and `absent` one that it must not. The
    // absent text tells the layouts apart: a cheque advice has no "#" around its words, the note
    // shows no "SENET DEKONTU", and its advice no "BONO".
    QTest::addColumn<bool>("cheque");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("rapor");
    QTest::addColumn<QStringList>("printed");  // texts the print must show
    QTest::addColumn<QString>("absent");       // a text it must not show
    QTest::addColumn<QString>("currency");

    // The amount of 1.500 in words, with the currency at its end, exactly as it is printed.
    const QString words = QStringLiteral("BinBesYüz TL");
    const QString usd = QStringLiteral("BinBesYüz ABD Doları");
    QTest::newRow("cheque advice, Ctrl+P")
        << true << "CekDekontuBas1" << true << QStringList{"ÇEK DEKONTU", "ZİRAAT / KADIKÖY", "1.500,00", words} << "#"
        << "TL";
    QTest::newRow("cheque advice, button") << true << "btn_yazdir" << true << QStringList{"ÇEK DEKONTU", words} << "#"
                                           << "TL";
    QTest::newRow("note, Ctrl+P") << false << "SenetBas1" << true
                                  << QStringList{"# " + words + "   #", "Firma Adı :Deneme Ltd.  Adres :Kadıköy"}
                                  << "SENET DEKONTU"
                                  << "TL";
    QTest::newRow("note advice") << false << "DekontYazdir1" << true
                                 << QStringList{"SENET DEKONTU", "# " + words + "   #"} << "BONO"
                                 << "TL";
    // No text is required in this row. The title of the advice must not appear, because the print
    // is refused.
    QTest::newRow("no report right") << true << "CekDekontuBas1" << false << QStringList{} << "ÇEK DEKONTU"
                                     << "TL";
    // A foreign paper's words name its own currency, never lira.
    QTest::newRow("USD cheque advice") << true << "CekDekontuBas1" << true << QStringList{"ÇEK DEKONTU", usd} << words
                                       << "USD";
    QTest::newRow("USD note advice") << false << "DekontYazdir1" << true
                                     << QStringList{"SENET DEKONTU", "# " + usd + "   #"} << words << "USD";
}

void TestPortfolioWindows::paperPrintedOnItsLayout()
{
    QFETCH(bool, cheque);
    QFETCH(QString, command);
    QFETCH(bool, rapor);
    QFETCH(QStringList, printed);
    QFETCH(QString, absent);
    QFETCH(QString, currency);

    Fixture f;
    // A dollar paper needs a rate of the day in order to be saved; the lira rows leave the session
    // as it is.
    if (currency != QLatin1String("TL")) f.session.ctx.dolarkuru = 42.5;  // the day's rate the paper takes
    // The layouts shipped with the program are used, so the test reads the real forms and not a
    // copy made for it.
    f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    f.session.ctx.sirketunvani = QStringLiteral("Deneme Ltd.");
    f.session.ctx.sirketadresi = QStringLiteral("Kadıköy");
    const QString module = cheque ? QStringLiteral("cek") : QStringLiteral("senet");
    // Taken away before the window is built. The command stays in reach, since printBy fails on
    // one that is hidden or disabled; the refusal comes as a message once it is pressed.
    if (!rapor) test::grantRights(f.db(), module, test::rightsWithout({shell::Right::RAPOR}));
    // Held by the base class so that both branches end with the same variable. The cheque goes
    // through a pointer of its own type first, because enterCheque asks for the cheque window.
    std::unique_ptr<PaperWindow> w;
    if (cheque) {
        auto c = f.shown<Tfrm_cekler>();
        QVERIFY(enterCheque(*c, QStringLiteral("901"), currency));
        w = std::move(c);
    } else {
        w = f.shown<Tfrm_senetler>();
        QVERIFY(w->btn_yeniClick());
        fill(*w, {{"GIRISCARIKODU", "C1"},
                  {"GIRISCARIUNVAN", "Müşteri A"},
                  {"TARIHI", "31.05.2026"},
                  {"VADELITUTAR", "1500"},
                  {"PARABIRIMI", currency}});
        QVERIFY(w->btn_kaydetClick());
    }

    // The texts are joined with line ends, and each expected text is looked for anywhere in them.
    // The order on the page is not checked.
    const QString texts = printBy(*w, command).join(QLatin1Char('\n'));
    for (const QString& t : printed) QVERIFY2(texts.contains(t), qPrintable(t + QStringLiteral(" in:\n") + texts));
    QVERIFY2(!texts.contains(absent), qPrintable(texts));
    // The refused print has to tell the user why, and not just do nothing.
    if (!rapor) QCOMPARE(f.messages.last(), shell::refusal::kNotAuthorised);
}

void TestPortfolioWindows::reportChooserOfBothWindows()
{
    Fixture f;
    f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    // Notes which layout each window offers when it opens the chooser; the two names are compared
    // at the end.
    QStringList locations;
    // The cheque window offers the chooser on its advice and prints nothing after it.
    auto c = f.shown<Tfrm_cekler>();
    QVERIFY(enterCheque(*c, QStringLiteral("88")));
    // The hook answers with a layout that does exist. The empty result below therefore means that
    // the cheque window prints nothing after the choice, and not that the user cancelled.
    c->chooseReport = [&](const QString& location) {
        locations << QFileInfo(location).fileName();
        return QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(PaperPrints::kChequeAdvice);
    };
    QVERIFY(printBy(*c, QStringLiteral("Raporlama1")).isEmpty());
    // The note window prints the note shown on the layout chosen.
    auto n = f.shown<Tfrm_senetler>();
    // The note window goes the other way: it has one note on screen and must print it on the
    // layout the hook returns.
    QVERIFY(n->btn_yeniClick());
    fill(*n,
         {{"GIRISCARIKODU", "C1"}, {"GIRISCARIUNVAN", "Müşteri A"}, {"TARIHI", "31.05.2026"}, {"VADELITUTAR", "90"}});
    QVERIFY(n->btn_kaydetClick());
    n->chooseReport = [&](const QString& location) {
        locations << QFileInfo(location).fileName();
        return QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(PaperPrints::kNoteAdvice);
    };
    const QString texts = printBy(*n, QStringLiteral("Raporlama1")).join(QLatin1Char('\n'));
    QVERIFY2(texts.contains(QStringLiteral("SENET DEKONTU")), qPrintable(texts));
    // The note window offers the plain note but prints the advice, the layout chosen. What is
    // offered and what is printed are thus checked as two things.
    QCOMPARE(locations, (QStringList{PaperPrints::kChequeAdvice, PaperPrints::kNote}));
}

void TestPortfolioWindows::instalmentSaleDocumentOfTheNotesAccount()
{
    Fixture f;
    f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    // Three notes of the buyer, one note of another account.
    auto w = f.shown<Tfrm_senetler>();
    QVERIFY(w->btn_yeniClick());
    // The note of C2 comes first, so that it lies among the rows from which the document has to
    // pick C1's.
    fill(*w,
         {{"GIRISCARIKODU", "C2"}, {"GIRISCARIUNVAN", "Müşteri B"}, {"TARIHI", "10.01.2026"}, {"VADELITUTAR", "77"}});
    QVERIFY(w->btn_kaydetClick());
    QVERIFY(w->btn_yeniClick());
    fill(*w, {{"GIRISCARIKODU", "C1"},
              {"GIRISCARIUNVAN", "Müşteri A"},
              {"TARIHI", "31.01.2026"},
              {"VADELITUTAR", "400"},
              {"SENETSAYISI", "3"},
              {"SERIYAP", "E"}});
    // The series of three is saved last, and the window stands on one of its notes. That is how
    // the document knows whose notes to print.
    QVERIFY(w->btn_kaydetClick());
    // An older invoice and the latest one of the buyer; the latest one's lines are printed.
    auto line = [&](const char* number, const char* day, const char* item) {
        // The lines go straight into the table, as no invoice window is part of this test. Number
        // and date are what separate the older invoice from the latest.
        test::insertRow(f.db(), QStringLiteral("FATURAHAREKETI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCFATURAHAREKETI"),
                        {{"SIRKETKODU", kCompany},
                         {"CARIKOD", "C1"},
                         {"FATURANO", number},
                         {"FATURATARIHI", QDate::fromString(QString::fromLatin1(day), Qt::ISODate)},
                         {"STOKADI", QString::fromUtf8(item)},
                         {"MIKTAR", 1.0},
                         {"TOPLAMTUTAR", 1200.0}});
    };
    line("A-1", "2025-12-01", "Eski Mal");
    // Two lines with one number and one day: the latest invoice has more than one item, and both
    // have to be printed.
    line("A-2", "2026-01-15", "Buzdolabı");
    line("A-2", "2026-01-15", "Fırın");
    // An account row with a document number and the mark PORTFÖY; its number P-55 is expected on
    // the page.
    test::insertRow(f.db(), QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCCARIHAREKET"),
                    {{"SIRKETKODU", kCompany}, {"CARIKOD", "C1"}, {"EVRAKNO", "P-55"}, {"OZELKOD2", "PORTFÖY"}});

    // The page must show the last of the three instalments as "3. Taksit  3-3". The sum 1.200,00
    // is three notes of 400, and also the amount given to each invoice line.
    const QString texts = printBy(*w, QStringLiteral("TaksitliSatisEvragi1")).join(QLatin1Char('\n'));
    for (const QString& t :
         {QStringLiteral("TAKSİTLİ SATIŞ EVRAKI"), QStringLiteral("Buzdolabı"), QStringLiteral("Fırın"),
          QStringLiteral("3. Taksit  3-3"), QStringLiteral("P-55"), QStringLiteral("1.200,00")})
        QVERIFY2(texts.contains(t), qPrintable(t + QStringLiteral(" in:\n") + texts));
    // Three things must stay off the page: the item of the older invoice, a fourth instalment and
    // the 77,00 of the other account's note.
    QVERIFY2(!texts.contains(QStringLiteral("Eski Mal")), qPrintable(texts));
    QVERIFY2(!texts.contains(QStringLiteral("4. Taksit")), qPrintable(texts));
    QVERIFY2(!texts.contains(QStringLiteral("77,00")), qPrintable(texts));

    // Without the layout in the program folder nothing is printed and the user is told.
    f.session.ctx.programyolu = f.t.folder();
    QVERIFY(printBy(*w, QStringLiteral("TaksitliSatisEvragi1")).isEmpty());
    // The message has to contain the file's name, so that the user can tell which layout to put
    // back.
    QVERIFY(f.messages.last().contains(PaperPrints::kInstalmentSale));
}

void TestPortfolioWindows::datedNoteBoxMakesTheNotesAndSeriesExitWalksThem()
{
    Fixture f;
    auto w = f.shown<Tfrm_senetler>();
    DatedNoteBox* box = w->datedNoteBox();
    // The box belongs to a new note and is hidden as long as none is being entered. It shows again
    // with btn_yeniClick.
    QVERIFY(box && !box->isVisible());
    QVERIFY(w->btn_yeniClick());
    QVERIFY(box->isVisible());
    fill(*w, {{"GIRISCARIKODU", "C1"}, {"GIRISCARIUNVAN", "Müşteri A"}});
    box->edt_senettarihi->setText(QStringLiteral("31.01.2026"));
    // Three notes over a total of 900 at a rate of 2. The rate counts per note: 2% for three of
    // them makes 6% of 900, the 54,00 checked below.
    box->edt_senetadeti->setText(QStringLiteral("3"));
    box->edt_toplamtutar->setText(QStringLiteral("900"));
    box->edt_vadeorani->setText(QStringLiteral("2"));
    box->chk_c->setChecked(true);
    // The calculation fills only the two result boxes; the notes are made by the other button.
    box->findChild<QPushButton*>(QStringLiteral("btn_hesapla"))->click();
    QCOMPARE(box->edt_vadefarki->text(), QStringLiteral("54,00"));
    // 900 + 54 = 954. Divided by three this makes the 318.00 that each stored note has.
    QCOMPARE(box->edt_vadelitutar->text(), QStringLiteral("954,00"));
    box->findChild<QPushButton*>(QStringLiteral("btn_isle"))->click();
    // The button has stored the notes itself, so the window leaves entry without a separate save,
    // and the box disappears with it.
    QCOMPARE(w->state(), cashbank::MoneyWindow::State::Locked);
    QVERIFY(!box->isVisible());
    // The days run 31 January, 28 February, 28 March: each date follows from the one before it, so
    // the day lost in February does not come back.
    QCOMPARE(f.rows(QStringLiteral("select senetsayisi, tarihi, vadelitutar from senetler order by kayitno")),
             (QStringList{QStringLiteral("3-1|2026-01-31|318.00"), QStringLiteral("3-2|2026-02-28|318.00"),
                          QStringLiteral("3-3|2026-03-28|318.00")}));
    // The late charge stands on the account as one debit of 54 in a row of its own, not spread
    // over the three notes.
    QCOMPARE(f.rows(QStringLiteral("select borc from cari_hareket where islemturu = 'C.Hareket'")),
             QStringList{QStringLiteral("54.00")});

    // The first note is endorsed; "Seri Senet Çık" hands the same exit to the next listed note.
    const QStringList keys = f.rows(QStringLiteral("select kayitno from senetler order by kayitno desc"));
    // The keys are sorted downwards, so the first is the newest note, "3-3", the one at the top of
    // the list.
    QVERIFY(w->showKey(keys.first().toLongLong()));
    QVERIFY(w->endorseTo(ExitParty{QStringLiteral("C2"), QStringLiteral("Müşteri B"), {}}));
    QVERIFY(w->findChild<QAction*>(QStringLiteral("SeriSenetCik1")));
    // The command repeats the exit just made, with the same party, on the next note of the list.
    // Nothing is asked a second time.
    QVERIFY(w->seriesExitClick());
    // The window moves along to the note it has handled. Pressing the command again would
    // therefore go on down the list.
    QCOMPARE(w->currentKey(), keys.at(1).toLongLong());
    // Two notes went to C2, and "3-1", at the end of the list, has not been touched: its party is
    // null.
    QCOMPARE(f.rows(QStringLiteral("select senetsayisi, odemedurumu, cikiscarikodu from senetler order by kayitno")),
             (QStringList{QStringLiteral("3-1|PORTFÖY|<null>"), QStringLiteral("3-2|CİRO|C2"),
                          QStringLiteral("3-3|CİRO|C2")}));
}

void TestPortfolioWindows::closingWithAMissingAccountRowKeepsTheWindowOpen()
{
    Fixture f;
    auto w = f.shown<Tfrm_cekler>();
    QVERIFY(enterCheque(*w, QStringLiteral("404")));
    // The cheque stays while its account row goes, the mismatch that the window looks for when it
    // is closed.
    Query::exec(f.db(), f.db().defaultTransaction(), QStringLiteral("delete from cari_hareket"));
    w->close();
    // close() has been refused and the window is still there, so the user can put the cheque right
    // at once.
    QVERIFY(w->isVisible());
    QVERIFY(f.messages.last().startsWith(QStringLiteral("Cari Hareket ile Çek Modülü arasında sorun oluşmuş.")));
    // Saved again through "Değiştir", the cheque has its row back and the window closes.
    QVERIFY(w->btn_degistirClick());
    QVERIFY(w->btn_kaydetClick());
    w->close();
    QVERIFY(!w->isVisible());
}

void TestPortfolioWindows::sitePostingsWarningsAndAnalysisFollowTheWindow()
{
    Fixture f;
    // The login's title. It equals PERSONELKODU in the jobs below, and that is how a job is known
    // to be meant for this user.
    f.session.ctx.unvan = QStringLiteral("P1");
    // Two waiting jobs of the cheque module for this title (shown oldest first), one of another module.
    auto job = [&](qint64 key, const char* module, const char* customer, int daysAgo) {
        // A waiting job with the mark that asks for a warning in its module. The key is given by
        // the caller, so no generator is named.
        test::insertRow(f.db(), QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"), {},
                        {{"SIRKETKODU", kCompany},
                         {"BASLAMATARIHI", QDate::currentDate().addDays(-daysAgo)},
                         {"SONUC", "BEKLIYOR"},
                         {"PERSONELKODU", "P1"},
                         {"PERSONELSONUC1", "BEKLIYOR"},
                         {"MODULADI", module},
                         {"MODULUYARISI", "E"},
                         {"CARIUNVAN", customer}},
                        key);
    };
    // Stored out of order: the job of yesterday first, the one of three days ago last. The
    // warnings must come by date, so "Birinci" is told before "İkinci"; the job of the invoice
    // module is not told here.
    job(1, "CEK", "İkinci", 1);
    job(2, "FATURA", "Fatura İşi", 2);
    job(3, "CEK", "Birinci", 3);
    // Seeded as "Ekran Parametrelerini Yükle" does, the warning is off; the site posting and the warning are then
    // switched on.
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(QStringLiteral("cek"), PaperParameters::definitions(PaperType::Cheque), f.messages));
    // The window is opened for its opening steps only and is gone after this line. With the
    // warning switched off, it must not mention a job.
    f.shown<Tfrm_cekler>();
    QVERIFY(!f.messages.shown.join(QString()).contains(QStringLiteral("P R O G R A M")));
    // The two settings are found by the number at the start of their names and switched on
    // together: one governs the warnings, the other the postings to a site.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'cek' and "
                               "(PARAMETREADI starting with '14-' or PARAMETREADI starting with '16-')"));
    f.db().defaultTransaction().commitWrites();

    auto w = f.shown<Tfrm_cekler>();
    QStringList warnings;
    // The heading in spaced letters marks a job's warning among the other messages. section('\n',
    // 2, 2) takes its third line, the one with the customer.
    for (const QString& m : f.messages.shown)
        if (m.contains(QStringLiteral("P R O G R A M"))) warnings << m.section(QLatin1Char('\n'), 2, 2);
    QCOMPARE(warnings, (QStringList{QStringLiteral("MÜŞTERİ ADI = Birinci"), QStringLiteral("MÜŞTERİ ADI = İkinci")}));

    QList<contracts::SiteMovementInputs> sites;
    QStringList windows;
    // Windows that the paper window opens itself come through this hook instead of running
    // modally. Each site window is read for the values it was opened with.
    w->showWindow = [&](QDialog& d) {
        windows << QString::fromLatin1(d.metaObject()->className());
        if (auto* site = qobject_cast<contracts::Tfrm_santiye_kaydi*>(&d)) sites << site->inputs;
        if (auto* analysis = qobject_cast<PaperAnalysisWindow*>(&d)) {
            analysis->grid(2).fetchAll();
            QCOMPARE(analysis->grid(2).rowCount(), 1);
        }
    };
    const qint64 key = enterCheque(*w, QStringLiteral("606"));
    QVERIFY(key);
    // One site window for one saved cheque, opened by the save.
    QCOMPARE(sites.size(), 1);
    // The window gets the account, the number, the kind and the key of the cheque. The amount
    // stands on the credit side, because the customer has paid with it.
    QCOMPARE(sites[0].santiye_carikod, QStringLiteral("C1"));
    QCOMPARE(sites[0].santiye_evrakno, QStringLiteral("606"));
    QCOMPARE(sites[0].santiye_evrakcinsi, QStringLiteral("CEK"));
    QCOMPARE(sites[0].santiye_evrakkayitno, QString::number(key));
    QCOMPARE(sites[0].santiye_alacak, 1500.0);
    QCOMPARE(sites[0].santiye_borc, 0.0);
    // The endorsement hands the endorsee's side to the site.
    QVERIFY(w->endorseTo(ExitParty{QStringLiteral("C2"), QStringLiteral("Müşteri B"), {}}));
    QCOMPARE(sites.size(), 2);
    QCOMPARE(sites[1].santiye_carikod, QStringLiteral("C2"));
    // The endorsee is paid with the cheque, so the amount now stands on the debit side, and the
    // document kind is CİRO.
    QCOMPARE(sites[1].santiye_borc, 1500.0);
    QCOMPARE(sites[1].santiye_evrakturu, QStringLiteral("CİRO"));

    QVERIFY(w->analysisClick());
    // The analysis is a page of the window itself, so it comes to the front there and is not
    // opened through the hook.
    QCOMPARE(w->pages->currentWidget(), w->analysis);
    w->analysis->grid(2).fetchAll();
    QCOMPARE(w->analysis->grid(2).rowCount(), 1);
}

void TestPortfolioWindows::titleNamesWindowCompanyAndCaller_data()
{
    // The titles are compared to the last blank. The number of spaces around the program's name
    // differs from window to window and between the languages, so each row has its whole title.
    QTest::addColumn<bool>("cheque");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("newPaper");
    QTest::addColumn<QString>("title");
    // What follows the company when the window was opened for an account: the same tail in all
    // languages, since the expected titles add it unchanged.
    const QString caller = QStringLiteral("         Carı Ünvan :Müşteri A");
    QTest::newRow("cheque, Turkish") << true << "Türkçe" << false
                                     << QStringLiteral("Çek              N O R E L S A             ŞİRKET : ") +
                                            kCompany + caller;
    QTest::newRow("note, Turkish") << false << "Türkçe" << true
                                   << QStringLiteral("Senet              N O R E L S A            ŞİRKET : ") +
                                          kCompany + caller;
    // A language without its files keeps the Turkish title.
    QTest::newRow("cheque, German without files")
        << true << "Deutsch" << false
        << QStringLiteral("Çek              N O R E L S A             ŞİRKET : ") + kCompany + caller;
    QTest::newRow("cheque, English") << true << "English" << false
                                     << QStringLiteral(
                                            "Check Document             N O R E L S A             COMPANY : ") +
                                            kCompany + caller;
    QTest::newRow("note, English") << false << "English" << false
                                   << QStringLiteral("Bond           N O R E L S A             COMPANY : ") + kCompany +
                                          caller;
}

// The title is the window's word, the spaced program name and the company, in
// the language whose captions are shown, and names the caller's account.
void TestPortfolioWindows::titleNamesWindowCompanyAndCaller()
{
    QFETCH(bool, cheque);
    QFETCH(QString, language);
    QFETCH(bool, newPaper);
    QFETCH(QString, title);
    Fixture f;
    const QString folder = f.t.folder();
    // Caption files lie in a folder per language below the program folder. Only English is laid
    // out here, so German has a language without files.
    QVERIFY(QDir(folder).mkpath(QStringLiteral("Diller/EN")));
    for (const char* name : {"check.txt", "bond.txt", "topmenu.txt"}) {
        QFile file(folder + QStringLiteral("/Diller/EN/") + QString::fromLatin1(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One line is enough, as only the title is looked at and not the captions read from the
        // files.
        file.write("Code\n");
    }
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(QStringLiteral("menu"), shell::MenuParameters::defaults(), f.messages));
    // The windows follow the login's language only while this setting of the main menu is on. It
    // is on in all rows, so the language and its files make the difference.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'menu' and "
                               "PARAMETREADI starting with '34-'"));
    f.db().defaultTransaction().commitWrites();
    f.session.ctx.programyolu = folder;
    f.session.ctx.dil = language;
    Opener o(f);
    QString seen;
    o.onShow = [&](QDialog& w, bool& handled) {
        handled = true;
        // The title is read after the waiting events have run, so a title that is set a moment
        // after the window is shown is seen as well.
        QCoreApplication::processEvents();
        seen = w.windowTitle();
    };
    const QString code = QStringLiteral("C1"), name = QStringLiteral("Müşteri A");
    // The caller's name comes from the request. Whether a new paper is started makes no difference
    // to the title.
    const auto outcome = cheque ? o.opener.open(ChequeWindowRequest{code, name, newPaper})
                                : o.opener.open(NoteWindowRequest{code, name, newPaper});
    QCOMPARE(outcome, shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, title);
}

void TestPortfolioWindows::chequeCaptionsInEnglish()
{
    Fixture f;
    const QString folder = f.t.folder();
    QVERIFY(QDir(folder).mkpath(QStringLiteral("Diller/EN")));
    auto write = [&](const QString& name, const QByteArray& lines) {
        QFile file(folder + QStringLiteral("/Diller/EN/") + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
    };
    // A caption belongs to a line by its place in the file: the first goes to the account code and
    // the third to the kind of cheque. The file stops there, so all captions after it have no line
    // of their own.
    write(QStringLiteral("check.txt"), "Account Code\nAccount Title\nCheque Kind\n");
    write(QStringLiteral("topmenu.txt"), "Save\nNew\nDelete\nCancel\nChange\n-\nOther\n-\nOperations\nClose\nSearch\n");
    // The window opens in the login's language only while the main menu works in other languages.
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(QStringLiteral("menu"), shell::MenuParameters::defaults(), f.messages));
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'menu' and "
                               "PARAMETREADI starting with '34-'"));
    f.db().defaultTransaction().commitWrites();
    f.session.ctx.programyolu = folder;
    f.session.ctx.dil = QStringLiteral("English");
    auto w = f.shown<Tfrm_cekler>();
    // The names and texts of all labels, collected so that a failed search can show what the
    // window does have.
    QStringList names;
    for (QLabel* l : w->findChildren<QLabel*>()) names << l->objectName() + "=" + l->text();
    QVERIFY2(w->findChild<QLabel*>(QStringLiteral("lbl_giriscarikodu")), qPrintable(names.join(", ")));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl_giriscarikodu"))->text(), QStringLiteral("Account Code"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl_cekturu"))->text(), QStringLiteral("Cheque Kind"));
    // A line the file does not have leaves the Turkish caption.
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl_borclusu"))->text(), QStringLiteral("Borclusu"));
    // One menu item and one menu heading, the first line and the ninth, to show that the places
    // are counted rightly over the dashes.
    QCOMPARE(w->Kaydet1->text(), QStringLiteral("Save"));
    QCOMPARE(w->Islemler1->title(), QStringLiteral("Operations"));
    QCOMPARE(w->windowTitle(),
             QStringLiteral("Check Document             N O R E L S A             COMPANY : ") + kCompany);

    // Turkish keeps every caption.
    f.session.ctx.dil = QStringLiteral("Türkçe");
    // The files and the setting are still there, so the Turkish captions can only come from the
    // language of the login.
    auto tr = f.shown<Tfrm_cekler>();
    QCOMPARE(tr->findChild<QLabel*>(QStringLiteral("lbl_giriscarikodu"))->text(), QStringLiteral("Cari Kod"));
    QCOMPARE(tr->Kaydet1->text().contains(QStringLiteral("Save")), false);
}

void TestPortfolioWindows::planCardModeAndCompletedFromThePopup()
{
    Fixture f;
    const QDate today = QDate::currentDate();
    // Puts a plan row straight into the table and returns its key. What varies is what the listing
    // goes by: account, due day counted from today, and state. All rows are approved and unlocked.
    auto row = [&](const char* number, const char* account, int dueIn, const char* sonuc) {
        return test::insertRow(f.db(), QStringLiteral("ODEMEPLANI"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCODEMEPLANI"),
                               {{"SIRKETKODU", kCompany},
                                {"CARIKOD", account},
                                {"CARIUNVAN", "Müşteri"},
                                {"EVRAKNO", number},
                                {"EVRAKTURU", "K"},
                                {"ISLEMTURU", "Gelir"},
                                {"BORC", 100.0},
                                {"ALACAK", 0.0},
                                {"PARABIRIMI", "TL"},
                                {"ISLEMTARIHI", today},
                                {"VADETARIHI", today.addDays(dueIn)},
                                {"ONAYDURUMU", "E"},
                                {"KILITDURUMU", "H"},
                                {"SONUC", sonuc}});
    };
    // P2 is stored before P1 though it is due later, so the order P1, P2 in the list must come
    // from the due date. P3 is not due, P4 is completed and P5 belongs to the other account; each
    // of them misses one condition.
    const qint64 due = row("P2", "C1", -1, "BEKLEMEDE");
    row("P1", "C1", -5, "BEKLEMEDE");
    row("P3", "C1", 3, "BEKLEMEDE");
    row("P4", "C1", -2, "TAMAMLANDI");
    row("P5", "C2", -2, "BEKLEMEDE");

    // The account card's way in lists the account's due, uncompleted rows by due date and takes no new row.
    Opener o(f);
    QStringList listed;
    // Starts as true so that the check fails when the plan window has not come up at all.
    bool newTaken = true;
    // The opener's shower is replaced once more, because this test wants to press "new" in the
    // window and close it without the record that the usual one makes.
    o.opener.setShower([&](QDialog& d) {
        d.show();
        if (auto* plan = qobject_cast<cashbank::Tfrm_odemeplani*>(&d)) {
            Dataset& rows = plan->dataset();
            rows.fetchAll();
            for (int i = 0; i < rows.rowCount(); ++i)
                listed << rows.value(i, rows.fieldIndex(QStringLiteral("EVRAKNO"))).toString();
            newTaken = plan->btn_yeniClick();
        }
        d.close();
    });
    // A request with an account is the card's way in: a list of what is due, with no new rows. The
    // empty request used by other tests opens the whole plan.
    o.opener.open(cashbank::PlanWindowRequest{QStringLiteral("C1")});
    QCOMPARE(listed, (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    QVERIFY(!newTaken);
    QCOMPARE(f.messages.last(), cashbank::Tfrm_odemeplani::kCardModeRefusal);

    // "Tamamlandı" marks the approved row completed and settles nothing.
    auto w = f.shown<cashbank::Tfrm_odemeplani>();
    QVERIFY(w->showKey(due));
    QAction* tamamlandi = w->findChild<QAction*>(QStringLiteral("Tamamlandi1"));
    QVERIFY(tamamlandi);
    // The action is triggered directly; it marks the row on which the window stands.
    tamamlandi->trigger();
    QCOMPARE(f.rows(QStringLiteral("select sonuc from odemeplani where evrakno = 'P2'")),
             QStringList{QStringLiteral("TAMAMLANDI")});
    // Marking alone does not post: this row is approved and completed now, and yet the account has
    // no entry.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{QStringLiteral("0")});
}

void TestPortfolioWindows::planKindTabsAndReportTab()
{
    Fixture f;
    const QDate today = QDate::currentDate();
    // The last two parameters are optional, and an empty company means the fixture's. The amounts
    // stand on the credit side, so the sums of the report can be read from one column.
    auto row = [&](const char* number, const char* kind, double alacak, int dueIn, const char* sonuc,
                   const char* aciklama = "", const char* company = "") {
        return test::insertRow(f.db(), QStringLiteral("ODEMEPLANI"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCODEMEPLANI"),
                               {{"SIRKETKODU", *company ? QString::fromLatin1(company) : kCompany},
                                {"CARIKOD", "C1"},
                                {"CARIUNVAN", "Müşteri A"},
                                {"EVRAKNO", number},
                                {"EVRAKTURU", QString::fromUtf8(kind)},
                                {"ISLEMTURU", "Gelir"},
                                {"BORC", 0.0},
                                {"ALACAK", alacak},
                                {"PARABIRIMI", "TL"},
                                {"ISLEMTARIHI", today},
                                {"VADETARIHI", today.addDays(dueIn)},
                                {"ACIKLAMA", QString::fromUtf8(aciklama)},
                                {"ONAYDURUMU", "H"},
                                {"KILITDURUMU", "H"},
                                {"SONUC", sonuc}});
    };
    // P1 is cash, due today, 100. P2 is an overdue note of 250. P3 is a completed note of 300 with
    // a description. P4 is a note of another company and must appear nowhere; its 999 would show
    // in any sum.
    row("P1", "K", 100, 0, "BEKLEMEDE");
    row("P2", "S", 250, -3, "BEKLEMEDE");
    row("P3", "S", 300, 10, "TAMAMLANDI", "PEŞİNAT ÖDEMESİ");
    row("P4", "S", 999, 1, "BEKLEMEDE", "", "02");
    // The document numbers of a list in the order shown. It reads all rows first, so it serves the
    // list of a kind as well as the window's own.
    const auto numbers = [](Dataset& rows) {
        rows.fetchAll();
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, rows.fieldIndex(QStringLiteral("EVRAKNO"))).toString();
        return out;
    };
    Opener o(f);
    bool walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        // Any other window shown through the opener is left to the usual recording.
        auto* w = qobject_cast<cashbank::Tfrm_odemeplani*>(&d);
        if (!w) return;
        cashbank::PlanListTabs& t = *w->listTabs;
        QStringList captions;
        for (int i = 0; i < t.tabs->count(); ++i) captions << t.tabs->tabText(i);
        // The captions are compared with their blanks, and their order fixes the index by which
        // the tabs are chosen below.
        QCOMPARE(captions, (QStringList{QStringLiteral("Tüm Ödeme Planı "), QStringLiteral("Senet Ödeme Planı"),
                                        QStringLiteral("Çek Ödeme Planı"), QStringLiteral("Banka Ödeme Planı"),
                                        QStringLiteral("Kasa Ödeme Planı"), QStringLiteral("Raporlar")}));
        // A kind tab: the company's rows of that kind, by due date.
        t.tabs->setCurrentIndex(1);
        QCOMPARE(numbers(t.kindRows()), (QStringList{QStringLiteral("P2"), QStringLiteral("P3")}));
        // There is one list for the kinds, and it is put on whichever tab is in front. Its parent
        // therefore changes with the tab.
        QCOMPARE(t.grd_tur->parentWidget(), t.tabs->widget(1));
        t.tabs->setCurrentIndex(4);
        QCOMPARE(numbers(t.kindRows()), QStringList{QStringLiteral("P1")});

        // The report tab lists into the window's list, by its filters and order.
        t.tabs->setCurrentIndex(5);
        // The filter leaves out the completed P3. P2 was due three days ago and P1 is due today,
        // so P2 comes first.
        t.chk_tamamlanmamis->setChecked(true);
        // The order box names its columns in words.
        t.cmb_siralama->setCurrentText(QStringLiteral("Vade Tarihi"));
        QCOMPARE(t.cmb_siralama->currentText(), QStringLiteral("Vade Tarihi"));
        QVERIFY(t.listeleClick());
        QCOMPARE(numbers(w->dataset()), (QStringList{QStringLiteral("P2"), QStringLiteral("P1")}));
        // The footer adds up what is listed: 250 + 100 = 350,00.
        QCOMPARE(t.grd_rapor->footerText(QStringLiteral("ALACAK")), QStringLiteral("350,00"));
        t.chk_tamamlanmamis->setChecked(false);
        // "ÖDEME" stands in the middle of P3's description. It is found because the box next to it
        // asks for the text anywhere and not just at the beginning.
        t.edt_aciklama->setText(QStringLiteral("ÖDEME"));
        t.chk_icinde->setChecked(true);
        QVERIFY(t.listeleClick());
        QCOMPARE(numbers(w->dataset()), QStringList{QStringLiteral("P3")});
        t.edt_aciklama->clear();
        // Letters in an amount box stop the listing with a message; the list is not run with that
        // filter left out.
        t.edt_borc1->setText(QStringLiteral("abc"));
        QVERIFY(!t.listeleClick());
        QCOMPARE(f.messages.last(), displayformat::kInvalidNumber);
        t.edt_borc1->clear();
        // A double click on the first box of a range takes this month.
        QTest::mouseDClick(t.edt_vadetarihi1, Qt::LeftButton);
        // The first day of this month, and from it the last one: one month on and a day back. In
        // March that is 01.03. to 31.03., and the length of the month need not be known.
        const QDate first(today.year(), today.month(), 1);
        QCOMPARE(t.edt_vadetarihi1->text(), displayformat::formatDate(first));
        QCOMPARE(t.edt_vadetarihi2->text(), displayformat::formatDate(first.addMonths(1).addDays(-1)));
        t.edt_vadetarihi1->clear();
        t.edt_vadetarihi2->clear();
        // With all filters cleared, the three rows of the company are listed again. The prints
        // below are made from this list.
        QVERIFY(t.listeleClick());

        // Each report layout prints the listed rows.
        QStringList printed;
        // The hook keeps the texts of the page instead of opening a preview. Each turn of the loop
        // clears them first, so a layout that prints nothing cannot pass on the texts of the one
        // before.
        t.outputs().preview = [&printed](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
        // The program folder is changed to the layouts for the prints alone and put back after the
        // loop.
        const QString folder = f.session.ctx.programyolu;
        f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
        // The layout, its title and whether it sums the amounts.
        const QList<std::tuple<const char*, const char*, bool>> layouts{
            {"odemeplaniraporu1.frf", "ÖDEME PLANI", false},
            {"odemeplaniraporu2.frf", "ÖDEME PLANI - CARİ BAZINDA", true},
            {"odemeplaniraporu3.frf", "ÖDEME PLANI - VADE TARİHİNE GÖRE", true},
            {"odemeplaniraporu4.frf", "ÖDEME PLANI DÖKÜMÜ", true}};
        // Each layout is chosen by its file name in the box and printed with the button. The
        // amount of P2 has to be on each page.
        for (const auto& [layout, title, sums] : layouts) {
            printed.clear();
            t.cmb_rapor->setCurrentText(QString::fromLatin1(layout));
            t.btn_yazdir->click();
            const QString all = printed.join(QLatin1Char('|'));
            QVERIFY2(printed.contains(QString::fromUtf8(title)), qPrintable(all));
            QVERIFY2(printed.contains(QStringLiteral("250,00")), qPrintable(all));
            // 100 + 250 + 300 = 650,00, asked for only in the layouts marked as summing.
            QVERIFY2(!sums || printed.contains(QStringLiteral("650,00")), qPrintable(all));
        }
        // `printed` still holds the page of the last layout, the one that also counts its rows.
        QVERIFY2(printed.contains(QStringLiteral("Kayıt sayısı: 3")), qPrintable(printed.join(QLatin1Char('|'))));
        f.session.ctx.programyolu = folder;

        // "Secilenleri Getir": nothing selected is told; a selected row is listed alone.
        w->grid->clearSelection();
        QVERIFY(!t.secilenleriGetirClick());
        QCOMPARE(f.messages.last(), QStringLiteral("Listeden Kayıt Seciniz."));
        w->grid->selectRow(0);
        QVERIFY(t.secilenleriGetirClick());
        // One row was selected, so one remains. Which one depends on the order of the list, and
        // the test leaves that open.
        QCOMPARE(numbers(w->dataset()).size(), 1);
        walked = true;
        return void(handled = true);
    };
    QCOMPARE(o.opener.open(QStringLiteral("Ödeme Planı")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

void TestPortfolioWindows::planGridColours_data()
{
    // `field` is the column being drawn and `sonuc` the state of its row. An invalid QColor means
    // that the cell keeps the colour of the list.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("sonuc");
    QTest::addColumn<bool>("kindGrid");
    QTest::addColumn<QColor>("background");
    // A fixed day, the same one the test hands to the colouring function, so the rows do not hang
    // on the day they are run.
    const QDate today(2026, 3, 10);
    const auto at = [&today](int days) { return QVariant(QDateTime(today.addDays(days), QTime(0, 0))); };
    QTest::newRow("completed") << "SONUC" << QVariant(QStringLiteral("TAMAMLANDI")) << "" << false << QColor(Qt::red);
    QTest::newRow("approved, kind grid") << "ONAYDURUMU" << QVariant(QStringLiteral("E")) << "" << true
                                         << QColor(Qt::blue);
    QTest::newRow("cash kind") << "EVRAKTURU" << QVariant(QStringLiteral("K")) << "" << false
                               << QColor(0xC0, 0xDC, 0xC0);
    QTest::newRow("note kind") << "EVRAKTURU" << QVariant(QStringLiteral("S")) << "" << false
                               << QColor(0xC0, 0xC0, 0xC0);
    QTest::newRow("kind not coloured in kind grids")
        << "EVRAKTURU" << QVariant(QStringLiteral("K")) << "" << true << QColor();
    // Due today is coloured even when the instalment is completed. An overdue day is coloured only
    // while it is pending, as the next rows show.
    QTest::newRow("due today") << "VADETARIHI" << at(0) << "TAMAMLANDI" << false << QColor(Qt::red);
    QTest::newRow("overdue and pending") << "VADETARIHI" << at(-1) << "BEKLEMEDE" << false << QColor(253, 228, 225);
    QTest::newRow("overdue but completed") << "VADETARIHI" << at(-1) << "TAMAMLANDI" << false << QColor();
    QTest::newRow("not yet due") << "VADETARIHI" << at(1) << "BEKLEMEDE" << false << QColor();
}

void TestPortfolioWindows::planGridColours()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, sonuc);
    QFETCH(bool, kindGrid);
    QFETCH(QColor, background);
    // The last two arguments are two switches that exclude each other in this test: either the
    // colours of a kind list or those of the other list are asked for.
    const CellColours c = cashbank::PlanListTabs::colours(field, value, sonuc, QDate(2026, 3, 10), kindGrid, !kindGrid);
    QCOMPARE(c.background, background);
}

void TestPortfolioWindows::mailAndSmsGoToTheSharedDialogs_data()
{
    // `command` is the object name of a button or menu item. The subject matters for mails alone;
    // the SMS rows leave it empty and it is not compared there.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("sms");
    QTest::addColumn<PaperNotice>("notice");
    QTest::addColumn<QString>("subject");
    const QString cheque = QStringLiteral("Tfrm_cekler");
    const QString note = QStringLiteral("Tfrm_senetler");
    QTest::newRow("cheque mail button") << cheque << "btn_mail" << false << PaperNotice::Reminder << "Cek Bilgisi";
    QTest::newRow("cheque mail item") << cheque << "CekBilgileriniMailOlarakGonder1" << false << PaperNotice::Reminder
                                      << "Cek Bilgisi";
    QTest::newRow("cheque SMS unpaid") << cheque << "cxButton11" << true << PaperNotice::Unpaid << "";
    QTest::newRow("cheque SMS thanks") << cheque << "cxButton12" << true << PaperNotice::Thanks << "";
    QTest::newRow("note mail button") << note << "btn_mail" << false << PaperNotice::Reminder << "Senet Ödemeniz Var";
    QTest::newRow("note mail item") << note << "MailOlarakGonder1" << false << PaperNotice::Reminder
                                    << "Senet Ödemeniz Var";
    // The note window has a mail for each stage, and each has its own subject. The number at the
    // end of the button's name is not the number of the notice.
    QTest::newRow("note mail unpaid") << note << "btn_mail1" << false << PaperNotice::Unpaid << "Senet Uyarı";
    QTest::newRow("note mail legal") << note << "btn_mail3" << false << PaperNotice::Legal << "Senet Icra Uyari";
    QTest::newRow("note SMS reminder") << note << "cxButton10" << true << PaperNotice::Reminder << "";
    QTest::newRow("note SMS legal") << note << "cxButton13" << true << PaperNotice::Legal << "";
}

void TestPortfolioWindows::mailAndSmsGoToTheSharedDialogs()
{
    QFETCH(QString, window);
    QFETCH(QString, command);
    QFETCH(bool, sms);
    QFETCH(PaperNotice, notice);
    QFETCH(QString, subject);
    Fixture f;
    // The company's name and address close each mail as its signature, so both are set before the
    // window is opened.
    f.session.ctx.sirketunvani = QStringLiteral("Norelsa Ltd");
    f.session.ctx.sirketadresi = QStringLiteral("Kadıköy İstanbul");
    // The card gets what the two dialogs need: a mail address, a mobile number and an address in
    // three parts, which the note puts together into one line.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update firmalar set e_mail = 'c1@example.com', cep_tel = '5321112233', adres = 'Moda "
                               "Cd. 5', ilce = 'Kadıköy', il = 'İstanbul' where carikod = 'C1'"));
    f.db().defaultTransaction().commitWrites();
    const bool cheque = window == QStringLiteral("Tfrm_cekler");
    Opener o(f);
    // What a dialog held when it was shown. The window is closed right afterwards, so the texts
    // are copied out of it.
    struct Seen {
        QString to, subject, body;
    };
    QList<Seen> dialogs;
    std::optional<Paper> paper;
    PaperWindow* shown = nullptr;
    o.onShow = [&](QDialog& d, bool& handled) {
        // The same function serves the paper window and the dialogs opened from it: the command
        // runs inside the paper's turn and brings the dialog through here as an inner call. The
        // type of the window decides which part runs.
        if (auto* m = qobject_cast<messaging::Tfrm_emailgonderme*>(&d)) {
            dialogs << Seen{m->Edit5->toPlainText(), m->Edit6->text(), m->Memo2->toPlainText()};
            return void(handled = true);
        }
        if (auto* s = qobject_cast<messaging::Tfrm_smsgonderme*>(&d)) {
            dialogs << Seen{s->edt_cepnolari->text(), {}, s->Memo3->toPlainText()};
            return void(handled = true);
        }
        auto* w = qobject_cast<PaperWindow*>(&d);
        if (!w) return;
        shown = w;
        // The paper's own mobile number is what its SMS goes to: typed for a cheque, a note takes the card's.
        w->pickEntryAccount = pickC1(f.db());
        if (!w->btn_yeniClick()) return void(handled = true);
        // The account is picked and not typed, so the values of the card come into the paper with
        // it.
        w->pickAccountClick();
        if (cheque)
            fill(*w, {{"BANKA", "ZİRAAT"},
                      {"SUBE", "KADIKÖY"},
                      {"HESAPNO", "12345"},
                      {"CEKNO", "901"},
                      {"CEPTEL", "5321112233"}});
        else
            QCOMPARE(w->text(QStringLiteral("ADRES")), QStringLiteral("Moda Cd. 5 Kadıköy İstanbul"));
        fill(*w, {{"TARIHI", "31.05.2026"}, {"VADELITUTAR", "800"}});
        if (!w->btn_kaydetClick()) return void(handled = true);
        const qint64 key = w->currentKey();
        // Read back from the table after the save. The expected texts are built from the stored
        // paper and not from what was typed.
        paper = PaperStore(f.db(), f.db().defaultTransaction(), cheque ? PaperType::Cheque : PaperType::Note)
                    .read(kCompany, key);
        runCommand(*w, command);
        return void(handled = true);
    };
    const QString menuItem = cheque ? QStringLiteral("Çek") : QStringLiteral("Senet");
    QCOMPARE(o.opener.open(menuItem), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    QVERIFY(paper);
    // One dialog for one command. A command wired twice would show here.
    QCOMPARE(dialogs.size(), 1);
    const Seen seen = dialogs.first();
    if (sms) {
        QCOMPARE(seen.to, QStringLiteral("5321112233"));
        // The body is compared with the text that the program's own class builds for this notice.
        // The literal beginning checked on the next line keeps the comparison from resting on that
        // class alone.
        QCOMPARE(seen.body, PaperMessages::sms(*paper, notice).Memo3);
        QVERIFY(seen.body.startsWith(QStringLiteral("Sayin Müşteri A\n31.05.2026 Vade tarihli ")));
    } else {
        QCOMPARE(seen.to, QStringLiteral("c1@example.com"));
        QCOMPARE(seen.subject, subject);
        PaperMessages texts(f.db(), f.db().defaultTransaction(), kCompany);
        const MailSignature signature{QStringLiteral("Norelsa Ltd"), QStringLiteral("Kadıköy İstanbul")};
        // A cheque has one mail text, a note one for each notice, hence the two calls.
        QCOMPARE(seen.body,
                 (cheque ? texts.chequeMail(*paper, signature) : texts.noteMail(*paper, notice, signature)).Memo2);
        QVERIFY(seen.body.endsWith(QStringLiteral("\nNorelsa Ltd\nKadıköy İstanbul")));
    }

    // The cheque's data mail needs the right to use the network.
    if (cheque && !sms) {
        // The paper was stored with full rights; only the network right is taken away before the
        // window is opened a second time.
        test::grantRights(f.db(), QStringLiteral("cek"),
                          test::fullWith(shell::Right::NETUYGULAMA, QStringLiteral("H")));
        dialogs.clear();
        f.messages.shown.clear();
        // A new function for the second opening. It just counts mail dialogs, of which there must
        // be none, and presses the same command on the paper that is already stored.
        o.onShow = [&](QDialog& d, bool& handled) {
            if (qobject_cast<messaging::Tfrm_emailgonderme*>(&d)) dialogs << Seen{};
            auto* w = qobject_cast<PaperWindow*>(&d);
            if (!w) return;
            QVERIFY(w->showKey(paper->kayitno));
            runCommand(*w, command);
            return void(handled = true);
        };
        QCOMPARE(o.opener.open(menuItem), shell::ModuleOpener::Outcome::Opened);
        QVERIFY(dialogs.isEmpty());
        // The command can still be pressed, and the refusal comes as a message. runCommand would
        // have failed on a disabled one.
        QCOMPARE(f.messages.last(), shell::refusal::kNotAuthorised);
    }
}

void TestPortfolioWindows::thanksSmsAfterANewCustomerCheque_data()
{
    // `autoSms` and `provider` go into two settings of the cheque window, `kind` into the first
    // cheque. A message is expected for a customer's cheque, with the setting on and one of the
    // two supported providers.
    QTest::addColumn<QString>("autoSms");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sends");
    QTest::newRow("Mobildev") << "E"
                              << "Mobildev" << words::kMusteri << true;
    QTest::newRow("Ekomesaj") << "E"
                              << "Ekomesaj" << words::kMusteri << true;
    QTest::newRow("company cheque keeps the number") << "E"
                                                     << "Mobildev" << words::kFirma << false;
    QTest::newRow("switched off") << "H"
                                  << "Mobildev" << words::kMusteri << false;
    QTest::newRow("another operator") << "E"
                                      << "Aracı SMS 1" << words::kMusteri << false;
}

void TestPortfolioWindows::thanksSmsAfterANewCustomerCheque()
{
    QFETCH(QString, autoSms);
    QFETCH(QString, provider);
    QFETCH(QString, kind);
    QFETCH(bool, sends);
    Fixture f;
    QTemporaryDir folder;
    f.session.ctx.programyolu = folder.path();
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update firmalar set cep_tel = '5329998877' where carikod = 'C1'"));
    // The settings have to be in the table before they can be changed, so the defaults are written
    // first.
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(QStringLiteral("cek"), PaperParameters::definitions(PaperType::Cheque), f.messages));
    // The number at the start of a setting's name finds it: 08 is the switch and 09 the name of
    // the provider.
    for (const auto& [position, value] : {std::pair{"08-", autoSms}, std::pair{"09-", provider}}) {
        Query q(f.db(), f.db().defaultTransaction());
        q.prepare(
            QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = :v where FORMADI = 'cek' and "
                           "PARAMETREADI starting with :p"));
        q.bind(QStringLiteral("v"), value);
        q.bind(QStringLiteral("p"), QString::fromLatin1(position));
        q.execute();
    }
    f.db().defaultTransaction().commitWrites();
    shell::SaveSmsAccount(QStringLiteral("ali"), QStringLiteral("gizli"), QStringLiteral("77"), QString(),
                          folder.path());
    // Every gateway is the local peer; an unexpected send finds nobody there and says so.
    std::optional<test::HttpListener> peer;
    // The addresses of the gateways are read from a settings file in the program folder. Writing
    // them there turns all of them to one local server, so no message leaves the machine.
    auto gateways = [&](const QString& server) {
        QSettings ini(QDir(folder.path()).filePath(QStringLiteral("norelsa.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Sms/MobildevAdres"), server + QStringLiteral("/com.mobilus"));
        ini.setValue(QStringLiteral("Sms/EkomesajAdres"), server + QStringLiteral("/"));
        ini.setValue(QStringLiteral("Sms/Araci1Adres"), server);
    };
    // First a port where nobody listens, for the rows that must not send. If the program sent all
    // the same, it would get an error and say so in a message that the checks below look for.
    gateways(QStringLiteral("http://127.0.0.1:1"));
    if (sends) {
        // The listener is made only where a message is expected, and the addresses are written
        // again with its port. The bytes given to it are the reply that the window has to show.
        peer.emplace(QByteArray("ID:48213 00"));
        gateways(peer->server());
    }

    Opener o(f);
    QString reply;
    QStringList told;
    o.onShow = [&](QDialog& d, bool& handled) {
        auto* w = qobject_cast<Tfrm_cekler*>(&d);
        if (!w) return;
        w->pickEntryAccount = pickC1(f.db());
        // Enters and saves one cheque. With `pick` the account comes from the card and brings the
        // mobile number along; without it, code and title are typed and no number arrives.
        auto enter = [&](const QString& number, const QString& chequeKind, bool pick) {
            QVERIFY(w->btn_yeniClick());
            if (pick)
                w->pickAccountClick();
            else
                fill(*w, {{"GIRISCARIKODU", "C1"}, {"GIRISCARIUNVAN", "Müşteri A"}, {"BORCLUSU", "Müşteri A"}});
            // The date of the entry is fixed, because the message names it; the expected text has
            // the same day.
            fill(*w, {{"CEKTURU", chequeKind},
                      {"BANKA", "ZİRAAT"},
                      {"SUBE", "KADIKÖY"},
                      {"HESAPNO", "12345"},
                      {"CEKNO", number},
                      {"TARIHI", "31.05.2026"},
                      {"ISLEMTARIHI", "14.03.2026"},
                      {"VADELITUTAR", "1500"}});
            QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('|'))));
            QCOMPARE(w->statusBar->currentMessage(), message::kChequeSaved);
        };
        enter(QStringLiteral("1"), kind, true);
        // Waits for the request to be complete before the window's label is read.
        if (peer) peer->finish();
        reply = w->lbl_smsyaniti->text();
        // Copied, as the list of messages is cleared for the second cheque.
        told = f.messages.shown;
        // One pick serves one message: a second cheque sends nothing.
        f.messages.shown.clear();
        enter(QStringLiteral("2"), words::kMusteri, false);
        const QString second = f.messages.shown.join(QLatin1Char('|'));
        // The company's own cheque sends nothing and leaves the picked number unused. The
        // customer's cheque after it then does try to send, and the port without a listener makes
        // that visible as a message.
        if (kind == words::kFirma) {
            // The company cheque kept the number for the customer cheque after it (to nobody here).
            QVERIFY2(second.contains(QStringLiteral("Mobildev Operatörüne")), qPrintable(second));
        } else {
            QVERIFY2(!second.contains(QStringLiteral("Operatör")), qPrintable(second));
        }
        return void(handled = true);
    };
    QCOMPARE(o.opener.open(QStringLiteral("Çek")), shell::ModuleOpener::Outcome::Opened);
    // These rows end here: no reply on the label and no word of an operator among the messages.
    if (!sends) {
        QCOMPARE(reply, QString());
        QVERIFY2(!told.join(QLatin1Char('|')).contains(QStringLiteral("Operatör")), qPrintable(told.join('|')));
        return;
    }
    // The same login data as was stored in the program folder above. With it the expected request
    // can be built by the class that the program uses.
    messaging::SmsAccount account;
    account.clientCode = QStringLiteral("77");
    account.password = QStringLiteral("gizli");
    account.userName = QStringLiteral("ali");
    account.provider = provider;
    const QString text = QStringLiteral(
        "Sayın Müşteri A 14.03.2026 tarihinde 1.500,00 tutarında cek ödemesi yaptığınız için teşekkür ederiz.");
    const bool mobildev = provider == QStringLiteral("Mobildev");
    // The two providers differ in the path they are called on, so the request line shows that the
    // right one was chosen.
    QCOMPARE(peer->requestLine, mobildev ? QByteArray("POST /com.mobilus HTTP/1.1") : QByteArray("POST / HTTP/1.1"));
    QCOMPARE(peer->requestBody,
             mobildev ? messaging::SmsRequests::mobildevSend(account, text, QStringLiteral("5329998877"))
                      : messaging::SmsRequests::ekomesajSend(account, text, QStringLiteral("5329998877")));
    QCOMPARE(reply, QStringLiteral("ID:48213 00"));
    // The last message names the provider, which is put before the fixed sentence.
    QCOMPARE(told.last(), provider + QStringLiteral(" Operatöründen Mesajlarınız Başarıyla Gönderilmiştir"));
}

// Under the ledger switch (cheques 07, notes 11) the window reads lines 1
// and 2 of its default-account file as it is shown; a file that is missing
// or cannot be read is told by name, and the window opens all the same.
void TestPortfolioWindows::defaultAccountFile_readAtShowUnderTheLedgerSwitch_data()
{
    // `file` tells what lies at the path of the default accounts: a proper file, nothing, or a
    // folder of that name. `told` is the beginning of the message; the path is added by the test.
    QTest::addColumn<bool>("note");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("told");
    QTest::newRow("cheque file") << false << "present"
                                 << "";
    QTest::newRow("note file") << true << "present"
                               << "";
    QTest::newRow("cheque file missing") << false << "missing"
                                         << "Genel muhasebe hesap dosyası bulunamadı: ";
    QTest::newRow("note file missing") << true << "missing"
                                       << "Genel muhasebe hesap dosyası bulunamadı: ";
    QTest::newRow("a folder in its place") << false << "folder"
                                           << "Genel muhasebe hesap dosyası okunamadı: ";
}

void TestPortfolioWindows::defaultAccountFile_readAtShowUnderTheLedgerSwitch()
{
    QFETCH(bool, note);
    QFETCH(QString, file);
    QFETCH(QString, told);
    Fixture f;
    QTemporaryDir folder;
    f.session.ctx.programyolu = folder.path();
    const PaperType type = note ? PaperType::Note : PaperType::Cheque;
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(PaperParameters::windowKey(type), PaperParameters::definitions(type), f.messages));
    // The ledger switch has a different number in the two windows, 11 for notes and 07 for
    // cheques. While it is off, the file is not expected to be read at all.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = :w and "
                               "PARAMETREADI starting with :p"),
                {{QStringLiteral("w"), PaperParameters::windowKey(type)},
                 {QStringLiteral("p"), note ? QStringLiteral("11-") : QStringLiteral("07-")}});
    f.db().defaultTransaction().commitWrites();
    const QString path = ledger::DefaultAccounts::path(
        folder.path(), note ? ledger::DefaultAccounts::kNote : ledger::DefaultAccounts::kCheque);
    // The folder above the file is made in all cases. In the second case it is therefore only the
    // file that is not there.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    if (file == QLatin1String("present")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Code in characters 25 to 44, name from 46; a third line is not used.
        const auto line = [](const QString& code, const QString& name) {
            // Columns are counted from 1: 24 blanks, the code padded to 20 characters in 25 to 44,
            // a blank in 45, the name from 46. The code 101.01 fills 25 to 30, and 14 blanks
            // follow it.
            return QString(24, QLatin1Char(' ')) + code.leftJustified(20) + QLatin1Char(' ') + name +
                   QStringLiteral("\r\n");
        };
        // Written in the Turkish Windows code page, since the names have letters that differ
        // between it and UTF-8. The third line is there to show that it is passed over.
        out.write(cp1254::encode(line(QStringLiteral("101.01"), QStringLiteral("ALINAN ÇEKLER")) +
                                 line(QStringLiteral("103.01"), QStringLiteral("VERİLEN ÇEKLER")) +
                                 line(QStringLiteral("999"), QStringLiteral("FAZLA"))));
    } else if (file == QLatin1String("folder")) {
        // A folder at this path exists but cannot be opened as a file, so the window has to tell
        // the failure to read from the failure to find.
        QVERIFY(QDir().mkpath(path));
    }
    // Writing the default settings may have left messages, and the list is compared as a whole
    // below.
    f.messages.shown.clear();
    Opener o(f);
    QList<ledger::DefaultAccount> read;
    bool shown = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        auto* w = qobject_cast<PaperWindow*>(&d);
        if (!w) return;
        shown = w->isVisible();
        // Copied while the window lives; the checks are made after it has been closed.
        read = w->defaultAccounts();
        handled = true;
    };
    QCOMPARE(o.opener.open(note ? QStringLiteral("Senet") : QStringLiteral("Çek")),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    if (told.isEmpty()) {
        QCOMPARE(f.messages.shown, QStringList());
        // Two accounts from a file of three lines.
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(0).code, QStringLiteral("101.01"));
        QCOMPARE(read.at(0).name, QStringLiteral("ALINAN ÇEKLER"));
        QCOMPARE(read.at(1).code, QStringLiteral("103.01"));
        return;
    }
    QCOMPARE(read.size(), 0);
    // A single message with the path written as the platform shows it. The window has opened all
    // the same, as was checked above.
    QCOMPARE(f.messages.shown, QStringList{told + QDir::toNativeSeparators(path)});
}

void TestPortfolioWindows::noteCaptionsInFrench()
{
    Fixture f;
    const QString folder = f.t.folder();
    for (const char* sub : {"Diller/EN", "Diller/FR"}) QVERIFY(QDir(folder).mkpath(QString::fromLatin1(sub)));
    auto write = [&](const QString& name, const QByteArray& lines) {
        QFile file(folder + QStringLiteral("/Diller/") + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
    };
    // The note captions of every language sit in the English folder; the menu file in the language's own.
    write(QStringLiteral("EN/effet.txt"), "Code\nTitre\nType\nDebiteur\n-\n-\n-\n-\n-\n-\n-\nSerie\n");
    // The menu file has two lines, so only the first two items change their caption.
    write(QStringLiteral("FR/menuhaut.txt"), "Enregistrer\nNouveau\n");
    f.session.ctx.programyolu = folder;
    f.session.ctx.dil = QStringLiteral("Français");
    // Reads the caption of a label, a button or a check box by object name. A name that is not
    // there gives "(none)" and fails the comparison, instead of ending the run on a null pointer.
    auto caption = [](QWidget& w, const char* name) {
        QWidget* c = w.findChild<QWidget*>(QString::fromLatin1(name));
        if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
        return QStringLiteral("(none)");
    };
    const QString frenchTitle = QStringLiteral("Effet           N O R E L S A             COMPANY : ") + kCompany;

    // Without the main menu's "other language" switch the window opens in Turkish; "İngilizce" loads the captions.
    auto w = f.shown<Tfrm_senetler>();
    // The login is French and the files are in place, yet the window opens in Turkish, because the
    // setting of the main menu has not been switched on.
    QCOMPARE(caption(*w, "lbl_giriscarikodu"), QStringLiteral("Cari Kod"));
    runCommand(*w, QStringLiteral("Ingilizce1"));
    QCOMPARE(caption(*w, "lbl_giriscarikodu"), QStringLiteral("Code"));
    QCOMPARE(caption(*w, "lbl_borclusu"), QStringLiteral("Debiteur"));
    QCOMPARE(caption(*w, "chk_seriyap"), QStringLiteral("Serie"));
    // Lines beyond the file keep the Turkish caption.
    QCOMPARE(caption(*w, "lbl_aciklama"), QStringLiteral("Acıklama"));
    QCOMPARE(w->Kaydet1->text(), QStringLiteral("Enregistrer"));
    QCOMPARE(w->Yeni1->text(), QStringLiteral("Nouveau"));
    // The title changes together with the captions, so command and opening must lead to the same
    // one; it is compared again below.
    QCOMPARE(w->windowTitle(), frenchTitle);

    // With the switch on, the window opens in French.
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(QStringLiteral("menu"), shell::MenuParameters::defaults(), f.messages));
    // The same setting that the cheque test switches on. It decides whether the language is
    // applied at opening, without the command.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'menu' and "
                               "PARAMETREADI starting with '34-'"));
    f.db().defaultTransaction().commitWrites();
    auto opened = f.shown<Tfrm_senetler>();
    QCOMPARE(caption(*opened, "lbl_senetturu"), QStringLiteral("Type"));
    QCOMPARE(opened->windowTitle(), frenchTitle);

    // A Turkish login changes nothing, whatever the switch.
    f.session.ctx.dil = QStringLiteral("Türkçe");
    auto turkish = f.shown<Tfrm_senetler>();
    // For a Turkish login the command finds no other language to load, so the captions stay.
    runCommand(*turkish, QStringLiteral("Ingilizce1"));
    QCOMPARE(caption(*turkish, "lbl_giriscarikodu"), QStringLiteral("Cari Kod"));
}

void TestPortfolioWindows::bordroOfThreeNotesReportedAndHandedOver()
{
    Fixture f;
    Opener o(f);
    QList<qint64> keys;
    bool walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        auto* w = qobject_cast<Tfrm_senetler*>(&d);
        if (!w) return;
        // Three notes of 1.000 due in 10, 20 and 30 days. With equal amounts the average is the
        // middle day, 20.
        for (int days : {10, 20, 30}) {
            if (!w->btn_yeniClick()) return void(handled = true);
            fill(*w, {{"GIRISCARIKODU", "C1"}, {"GIRISCARIUNVAN", "Müşteri A"}, {"VADELITUTAR", "1000"}});
            w->setDate(QStringLiteral("TARIHI"), QDateTime(QDate::currentDate().addDays(days), QTime(0, 0)));
            if (!w->btn_kaydetClick()) return void(handled = true);
            keys << w->currentKey();
        }
        // Without an open bordro nothing is added.
        runCommand(*w, QStringLiteral("EkranaAktar1"));
        QCOMPARE(f.messages.last(), QStringLiteral("Önce Vade Ekranını Açınız"));
        runCommand(*w, QStringLiteral("VadeEkrani1"));
        // There is a bordro window only after the command has opened it. The pointer belongs to
        // the paper window and turns null once the bordro has been closed and deleted.
        Tfrm_vadehesapla* bordro = w->bordroWindow();
        if (!bordro) return void(handled = true);
        // The notes are put in one at a time: the command adds the paper on which the window
        // stands.
        for (const qint64 key : keys) {
            QVERIFY(w->showKey(key));
            runCommand(*w, QStringLiteral("EkranaAktar1"));
        }
        QCOMPARE(bordro->rows().rowCount(), 3);
        QCOMPARE(bordro->edt_kayit_sayisi->text(), QStringLiteral("3"));
        const QString status = w->statusBar->currentMessage();
        // (10 + 20 + 30) / 3 = 20 days, and 3 x 1.000 = 3.000,00, shown in the status bar of the
        // note window as well.
        for (const char* part : {"Toplam Tutar: 3.000,00", "Gün Farkı: 20,00", "Evrak Sayısı: 3"})
            QVERIFY2(status.contains(QString::fromUtf8(part)), qPrintable(status));
        QVERIFY(status.contains(QStringLiteral("Ortalama Vade: ") +
                                displayformat::formatDate(QDate::currentDate().addDays(20))));
        // The window still stands on the last note added. A paper must not be in the bordro twice,
        // as it would be weighed and handed over twice.
        QVERIFY(!w->addToBordroClick());
        QCOMPARE(f.messages.last(), portfolio::Bordro::kTwice);

        // Handed to C2 in one step; the notes are endorsed and leave the portfolio.
        QVERIFY(!bordro->BitBtn2Click());
        QCOMPARE(f.messages.last(), portfolio::Bordro::kNoParty);
        // The picker's answer is the party that is to receive the notes.
        bordro->pickAccount = [] {
            return std::optional<ExitParty>(ExitParty{QStringLiteral("C2"), QStringLiteral("Müşteri B"), {}});
        };
        bordro->BitBtn1Click();
        // The printed bordro: its rows with the receiving party and the credit figures.
        QStringList printed;
        // Takes the texts of the print from the bordro window. This hook is the bordro's own; the
        // one of the note window is not involved.
        bordro->showPrint = [&printed](cashbank::MoneyPrint& print) { printed = test::printedTexts(print.report); };
        const QString folder = f.session.ctx.programyolu;
        f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
        runCommand(*bordro, QStringLiteral("BodroCikar1"));
        f.session.ctx.programyolu = folder;
        for (const char* part : {"C2", "Müşteri B", "3.000,00", "20,00", "1.000,00"})
            QVERIFY2(printed.contains(QString::fromUtf8(part)), qPrintable(printed.join(QLatin1Char('|'))));
        // "Excele Aktar": the bordro's rows into a new workbook; "Raporlama": the chooser.
        QString workbook;
        // The workbook would be opened in another program. The hook keeps its path and sets the
        // file down for removal at the end of the run.
        bordro->outputs().workbookOpener = [&workbook](const QString& path) {
            nor::test::removeAtExit(path);
            workbook = path;
            return true;
        };
        runCommand(*bordro, QStringLiteral("ExceleAktar1"));
        // The file exists and has content; what is in it is not looked at here.
        QVERIFY2(QFileInfo(workbook).size() > 0, qPrintable(workbook));
        bool chooserShown = false;
        bordro->outputs().chooseReport = [&chooserShown] { chooserShown = true; };
        runCommand(*bordro, QStringLiteral("Raporlama1"));
        QVERIFY(chooserShown);
        // The hand-over is made last, after print and export, since the notes then leave the
        // portfolio.
        QVERIFY(bordro->BitBtn2Click());
        QCOMPARE(f.messages.last(), QStringLiteral("Senet Çıkış İşlemi Tamamlandı"));
        // distinct leaves one row when all three notes have the same state and party.
        QCOMPARE(f.rows(QStringLiteral("select distinct odemedurumu, cikiscarikodu from senetler")),
                 QStringList{QStringLiteral("CİRO|C2")});
        // Closing the bordro empties it.
        bordro->close();
        // A window closed with deleteLater is deleted when its event loop comes round, and within
        // this function none does. The waiting deletions are carried out by hand so that the
        // pointer can be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w->bordroWindow());
        // The rows of a bordro are working data; closing must leave none behind for the next one.
        QCOMPARE(f.rows(QStringLiteral("select count(*) from vadehareket")), QStringList{QStringLiteral("0")});
        // The average of the listed papers, in the window itself.
        runCommand(*w, QStringLiteral("VadeHesapla1"));
        QVERIFY2(w->statusBar->currentMessage().contains(QStringLiteral("Gün Farkı: 20,00")),
                 qPrintable(w->statusBar->currentMessage()));

        // The account's notes with their totals; the selected ones with their average.
        runCommand(*w, QStringLiteral("BuCariyeAitTmSenetler1"));
        w->dataset().fetchAll();
        // All three notes are listed although they have been endorsed, because the command goes by
        // the account and not by the state.
        QCOMPARE(w->dataset().rowCount(), 3);
        QVERIFY2(w->statusBar->currentMessage().startsWith(QStringLiteral("Toplam Tutar: 3.000,00")),
                 qPrintable(w->statusBar->currentMessage()));
        w->grid->clearSelection();
        runCommand(*w, QStringLiteral("SecilenleriGetir1"));
        QCOMPARE(f.messages.last(), QStringLiteral("Listeden Kayıt Seciniz."));
        w->grid->selectRow(0);
        runCommand(*w, QStringLiteral("SecilenleriGetir1"));
        w->dataset().fetchAll();
        // The selected row is the first of the list. Its average is its own 10 days, so the note
        // due first stands at the top.
        QCOMPARE(w->dataset().rowCount(), 1);
        QVERIFY2(w->statusBar->currentMessage().contains(QStringLiteral("Gün Farkı: 10,00    Evrak Sayısı: 1")),
                 qPrintable(w->statusBar->currentMessage()));
        walked = true;
        return void(handled = true);
    };
    QCOMPARE(o.opener.open(QStringLiteral("Senet")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// A bordro of a 1.000 TL cheque due in 10 days and a 500 USD cheque at 42,5
// due in 40 days, through the cheque window the program opens: the total is
// shown per currency, never "1.500,00", and the average weighs the USD
// cheque by its 21.250 TL: (10.000 + 850.000) / 22.250 = 38,65… → 39 days.
// The window's own "Vade Hesapla" over the listed cheques gives the same, and
// the printed bordro totals each currency on its own.
void TestPortfolioWindows::bordroOfATlAndAUsdCheque_weighsEachAtItsTlValue()
{
    Fixture f;
    const QDate today = QDate::currentDate();
    QList<qint64> keys;
    // The two cheques are written into the table with their rates, so the day's rate of the
    // session plays no part. The dollar cheque is worth 500 x 42.5 = 21.250 TL.
    for (const auto& [number, amount, currency, days] :
         {std::tuple{"801", 1000.0, "TL", 10}, std::tuple{"802", 500.0, "USD", 40}})
        keys << test::insertRow(f.db(), QStringLiteral("CEKLER"), QStringLiteral("KAYITNO"),
                                QStringLiteral("AUTOINCCEKLER"),
                                {{"SIRKETKODU", kCompany},
                                 {"CEKNO", QString::fromLatin1(number)},
                                 {"GIRISCARIKODU", "C1"},
                                 {"GIRISCARIUNVAN", "Müşteri A"},
                                 {"CEKTURU", "MÜŞTERİ"},
                                 {"ODEMEDURUMU", "PORTFÖY"},
                                 {"VADELITUTAR", amount},
                                 {"TUTAR", amount},
                                 {"PARABIRIMI", QString::fromLatin1(currency)},
                                 {"USDKURU", 42.5},
                                 {"EUROKURU", 46.0},
                                 {"ISLEMTARIHI", QDateTime(today, QTime(0, 0))},
                                 {"TARIHI", QDateTime(today.addDays(days), QTime(0, 0))}});
    f.db().defaultTransaction().commitWrites();
    Opener o(f);
    bool walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        auto* w = qobject_cast<Tfrm_cekler*>(&d);
        if (!w) return;
        runCommand(*w, QStringLiteral("VadeEkrani1"));
        Tfrm_vadehesapla* bordro = w->bordroWindow();
        if (!bordro) return void(handled = true);
        // The bordro is filled through the cheque window as a user does it, one shown cheque after
        // the other.
        for (const qint64 key : keys) {
            QVERIFY(w->showKey(key));
            runCommand(*w, QStringLiteral("EkranaAktar1"));
        }
        QCOMPARE(bordro->rows().rowCount(), 2);
        // The amounts are kept apart by currency, divided by a semicolon. A plain 1.500,00 would
        // add lira and dollars.
        QCOMPARE(bordro->edt_talacak->text(), QStringLiteral("1.000,00 TL; 500,00 USD"));
        QCOMPARE(bordro->edt_aortgun->text(), QStringLiteral("39,00"));
        // The average day is today plus the rounded 39 days.
        QCOMPARE(bordro->edt_aorttarih->text(), displayformat::formatDate(today.addDays(39)));
        const QString status = w->statusBar->currentMessage();
        for (const QString& part :
             {QStringLiteral("Toplam Tutar: 1.000,00 TL; 500,00 USD"), QStringLiteral("Gün Farkı: 39,00"),
              QStringLiteral("Ortalama Vade: ") + displayformat::formatDate(today.addDays(39))})
            QVERIFY2(status.contains(part), qPrintable(status));
        // "Bodro Çıkar": the printed total is per currency as well.
        QStringList printed;
        bordro->showPrint = [&printed](cashbank::MoneyPrint& print) { printed = test::printedTexts(print.report); };
        const QString folder = f.session.ctx.programyolu;
        f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
        runCommand(*bordro, QStringLiteral("BodroCikar1"));
        f.session.ctx.programyolu = folder;
        const QString page = printed.join(QLatin1Char('|'));
        // `printed` is a list, so contains() looks for a text that is exactly this sum. The next
        // checks search the joined page, where "Toplam" and the lira total must stand side by
        // side.
        QVERIFY2(!printed.contains(QStringLiteral("1.500,00")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("Toplam|1.000,00 TL")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("500,00 USD")), qPrintable(page));
        bordro->close();
        // The bordro is deleted before the window's own command runs, so the average that follows
        // cannot come from it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        runCommand(*w, QStringLiteral("VadeHesapla1"));
        QVERIFY2(w->statusBar->currentMessage().contains(QStringLiteral("Gün Farkı: 39,00")),
                 qPrintable(w->statusBar->currentMessage()));
        QVERIFY2(w->statusBar->currentMessage().contains(QStringLiteral("Toplam Tutar: 1.000,00 TL; 500,00 USD")),
                 qPrintable(w->statusBar->currentMessage()));
        walked = true;
        return void(handled = true);
    };
    QCOMPARE(o.opener.open(QStringLiteral("Çek")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

void TestPortfolioWindows::bordroTypedByHandWithItsWeights()
{
    Fixture f;
    Opener o(f);
    bool walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        auto* w = qobject_cast<Tfrm_cekler*>(&d);
        if (!w) return;
        runCommand(*w, QStringLiteral("VadeEkrani1"));
        Tfrm_vadehesapla* bordro = w->bordroWindow();
        if (!bordro) return void(handled = true);
        // The bordro's number shows whole, also on a busy server ("30.12.1899 14:35:07 /15" showed cut).
        bordro->layout()->activate();
        // The number is made of a moment and a counter. Both the text as it is and the longest one
        // to expect have to fit the box.
        QLineEdit* box = bordro->edt_bodrono;
        QVERIFY2(box->text().contains(QStringLiteral(" /")), qPrintable(box->text()));
        // The counter is replaced by one of five digits, as it grows with the connections to the
        // server. What stands before the slash is taken as the window made it.
        const QString number = box->text().section(QStringLiteral(" /"), 0, 0) + QStringLiteral(" /12345");
        QStyleOptionFrame frame;
        frame.initFrom(box);
        // The frame is drawn inside the edit on both sides, so its width is taken off twice from
        // the room for the text.
        const int border = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
        const int room = box->contentsRect().width() - 2 * border - 4;  // the edit's own margin of 2 a side
        QVERIFY2(box->fontMetrics().horizontalAdvance(number) <= room,
                 qPrintable(QStringLiteral("%1 in %2 px").arg(number).arg(room)));
        runCommand(*bordro, QStringLiteral("ElleVadeGirisi1"));
        QVERIFY(bordro->manualEntry());
        // A bordro typed by hand has a fixed number in place of the one made from the moment.
        QCOMPARE(bordro->edt_bodrono->text(), QStringLiteral("300-999"));
        // The hand-over needs papers that are stored, so its button, the account box and the
        // choice next to it are hidden in this mode.
        QVERIFY(bordro->BitBtn2->isHidden() && bordro->edt_carikod1->isHidden() && bordro->ComboBox1->isHidden());

        // Two lines typed in the grid: 1,000 due in 10 days and 3,000 due in 30.
        const QDate today = QDate::currentDate();
        for (const auto& [amount, days] : {std::pair{"1000", 10}, std::pair{"3000", 30}}) {
            // Adds a row with default values at the end; the two cells are then written into it
            // through the call that the grid uses.
            QVERIFY(bordro->SatirEkle1Click());
            const int row = bordro->rows().rowCount() - 1;
            QVERIFY(bordro->setManualCell(row, QStringLiteral("ALACAK"), QString::fromLatin1(amount)));
            QVERIFY(bordro->setManualCell(row, QStringLiteral("VADETARIHI"),
                                          displayformat::formatDate(today.addDays(days))));
        }
        QCOMPARE(f.rows(QStringLiteral("select carikod, cariunvan, evrakno, islemturu, parabirimi, bodrono, "
                                       "alacak from vadehareket order by kayitno")),
                 (QStringList{QStringLiteral("300|DENEME VADE|000|CH|YTL|300-999|1000.00"),
                              QStringLiteral("300|DENEME VADE|000|CH|YTL|300-999|3000.00")}));
        // What a column cannot hold is refused and the stored value stays.
        const QList<std::pair<const char*, QString>> refused{
            {"BORC", displayformat::kInvalidNumber},
            {"VADETARIHI", displayformat::kInvalidDate},
            {"PARABIRIMI", QStringLiteral("PARABIRIMI En Fazla 5 Karakter Olabilir")}};
        // One text that breaks all three rules: it is neither a number nor a date, and with eight
        // characters it is too long for a currency of five.
        for (const auto& [column, message] : refused) {
            QVERIFY(!bordro->setManualCell(0, QString::fromLatin1(column), QStringLiteral("abcdefgh")));
            QCOMPARE(f.messages.last(), message);
        }
        // Typed in the grid itself, the cell is written once the edit ends.
        QStandardItemModel* model = qobject_cast<QStandardItemModel*>(bordro->grd_elle->model());
        model->item(0, Bordro::manualColumns().indexOf(QStringLiteral("ACIKLAMA")))->setText(QStringLiteral("elle"));
        // The edit is written by an event that is still waiting. Without running it here, the
        // table would be read before the write.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.rows(QStringLiteral("select aciklama from vadehareket where alacak = 1000")),
                 QStringList{QStringLiteral("elle")});

        runCommand(*bordro, QStringLiteral("VadeHesapla1"));
        // 1000 x 10 + 3000 x 30 = 100.000, divided by the total of 4000, gives 25 days. The larger
        // amount pulls the average towards its own 30.
        QCOMPARE(bordro->edt_talacak->text(), QStringLiteral("4.000,00"));
        QCOMPARE(bordro->edt_aortgun->text(), QStringLiteral("25,00"));
        QCOMPARE(bordro->edt_aorttarih->text(), displayformat::formatDate(today.addDays(25)));
        // "Vadeler": the weight of every row.
        QCOMPARE(bordro->tabs->tabText(1), QStringLiteral("Vadeler"));
        QStringList weights;
        // Walks the weights with first() and next(), which return false at the end of the rows.
        for (bool more = bordro->weights().first(); more; more = bordro->weights().next())
            weights << QStringLiteral("%1|%2|%3")
                           .arg(bordro->weights().asString(QStringLiteral("CARI_NO")))
                           .arg(bordro->weights().asDouble(QStringLiteral("GUN_FARKI")))
                           .arg(bordro->weights().asDouble(QStringLiteral("TOPLAM_ALACAK")));
        // Each weight is days times amount: 10 x 1000 = 10000 and 30 x 3000 = 90000.
        QCOMPARE(weights, (QStringList{QStringLiteral("300-999|10|10000"), QStringLiteral("300-999|30|90000")}));

        // The row chosen in the grid leaves the bordro; closing empties the rest.
        bordro->grd_elle->setCurrentIndex(model->index(1, 0));
        runCommand(*bordro, QStringLiteral("HareketSil1"));
        QCOMPARE(bordro->edt_kayit_sayisi->text(), QStringLiteral("1"));
        // The second row has been removed from the table too, not merely from the grid.
        QCOMPARE(f.rows(QStringLiteral("select alacak from vadehareket")), QStringList{QStringLiteral("1000.00")});
        bordro->close();
        QCOMPARE(f.rows(QStringLiteral("select count(*) from vadehareket")), QStringList{QStringLiteral("0")});
        walked = true;
        return void(handled = true);
    };
    QCOMPARE(o.opener.open(QStringLiteral("Çek")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

void TestPortfolioWindows::quickViewCollectsADueCheque()
{
    Fixture f;
    auto w = f.shown<Tfrm_cekler>();
    // The cheque is entered as usual and its due date moved by an update, three days back for this
    // one and 30 days ahead for the next. The dates then hold on any day the test is run.
    const qint64 due = enterCheque(*w, QStringLiteral("501"));
    QVERIFY(due);
    Query::exec(
        f.db(), f.db().defaultTransaction(), QStringLiteral("update cekler set tarihi = :d where kayitno = :k"),
        {{QStringLiteral("d"), QDateTime(QDate::currentDate().addDays(-3), QTime(0, 0))}, {QStringLiteral("k"), due}});
    const qint64 later = enterCheque(*w, QStringLiteral("502"));
    QVERIFY(later);
    Query::exec(f.db(), f.db().defaultTransaction(), QStringLiteral("update cekler set tarihi = :d where kayitno = :k"),
                {{QStringLiteral("d"), QDateTime(QDate::currentDate().addDays(30), QTime(0, 0))},
                 {QStringLiteral("k"), later}});
    QStringList seen;
    // The quick view would run modally. The hook works in it while the command waits, so the list
    // is filtered, read and collected before runCommand returns.
    w->showWindow = [&](QDialog& d) {
        auto* view = qobject_cast<PaperQuickView*>(&d);
        QVERIFY(view);
        // This choice lists the cheques that are due and still to be collected; the one due in 30
        // days must not be there.
        view->ComboBox3->setCurrentText(QStringLiteral("VADESİ GELMİŞ ÇEKLER"));
        for (bool more = view->rows().first(); more; more = view->rows().next())
            seen << view->rows().value(QStringLiteral("CEKNO")).toString();
        QVERIFY(view->collectClick());
        // The collected cheque leaves the list of the view at once, so it cannot be collected a
        // second time from there.
        QCOMPARE(view->rows().rowCount(), 0);
    };
    runCommand(*w, QStringLiteral("HizliBakis1"));
    QCOMPARE(seen, QStringList{QStringLiteral("501")});
    // Cheque 501 is collected and 502 is untouched.
    QCOMPARE(f.rows(QStringLiteral("select cekno, odemedurumu from cekler order by cekno")),
             (QStringList{QStringLiteral("501|TAHSİL"), QStringLiteral("502|PORTFÖY")}));
}

void TestPortfolioWindows::chequeListSearchedAndLocked()
{
    Fixture f;
    // A paper of another company. It must not fill the list, must not be found and must not be
    // locked.
    test::insertRow(f.db(), QStringLiteral("CEKLER"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCCEKLER"),
                    {{"SIRKETKODU", "02"}, {"GIRISCARIUNVAN", "BETA DIŞ"}, {"ODEMEDURUMU", "PORTFÖY"}});
    Opener o(f);
    bool walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        auto* w = qobject_cast<Tfrm_cekler*>(&d);
        if (!w) return;
        // The table has a row, yet the list tells the user that it is empty, because that row
        // belongs to the other company.
        QVERIFY(w->lbl_bos->text().startsWith(QStringLiteral("<Hiç Kayıt Yok. Yeni Çek Girişi")));
        const qint64 first = enterCheque(*w, QStringLiteral("701"));
        const qint64 second = enterCheque(*w, QStringLiteral("702"));
        QVERIFY(first && second);
        // The second cheque gets a title of its own, so the search has something to tell the two
        // apart by.
        Query::exec(f.db(), f.db().defaultTransaction(),
                    QStringLiteral("update cekler set giriscariunvan = 'BETA İNŞAAT' where kayitno = :k"),
                    {{QStringLiteral("k"), second}});
        // The cheque numbers in the order of the list. It is called again after each search, so it
        // reads the list as it then stands.
        const auto listed = [w] {
            w->dataset().fetchAll();
            QStringList out;
            for (int i = 0; i < w->dataset().rowCount(); ++i)
                out << w->dataset().value(i, w->dataset().fieldIndex(QStringLiteral("CEKNO"))).toString();
            return out;
        };
        // Typed in lower case, searched in capitals; an empty box lists the company's papers, newest first.
        PaperListTools& t = *w->listTools;
        // The small "i" has to become the Turkish "İ" for "BETA İ" to match the stored title. A
        // plain English upper case would give "BETA I" and find nothing.
        QTest::keyClicks(t.edt_ara, QStringLiteral("beta i"));
        QCOMPARE(listed(), QStringList{QStringLiteral("702")});
        t.edt_ara->clear();
        // The empty search is run directly, without waiting for the box to start it.
        t.typeAhead(QString());
        QCOMPARE(listed(), (QStringList{QStringLiteral("702"), QStringLiteral("701")}));

        // Lock all: the company's papers only.
        QAction* lock = w->Islemler1->findChild<QAction*>(QStringLiteral("TumKayitlariKilitle1"));
        QVERIFY(lock);
        lock->trigger();
        QCOMPARE(f.messages.last(), QStringLiteral("Tüm Kayıtlar Kilitlendi."));
        // Both cheques of the company are locked; the paper of company 02 keeps its null.
        QCOMPARE(f.rows(QStringLiteral("select sirketkodu, kilit from cekler order by sirketkodu, kayitno")),
                 (QStringList{QStringLiteral("01|E"), QStringLiteral("01|E"), QStringLiteral("02|<null>")}));
        QStringList tablo;
        for (QAction* a : t.TABLO1->actions()) tablo << a->text();
        QCOMPARE(tablo, (QStringList{QStringLiteral("Tablo Özelliğini Ac"), QStringLiteral("Tablo Ayarlarını Yükle"),
                                     QStringLiteral("Tablo Bilgilerini Dışarıya Ver")}));

        // Entry aids: a value of the column picked by a double-click, the pick-list files of the program folder.
        w->aids->pickDistinct = [](const QString& table, const QString& column, const QString&) {
            return std::optional<QString>(table + QLatin1Char('.') + column);
        };
        // A new paper is opened for this step, because the help is for a box in which something
        // can be typed.
        QVERIFY(w->btn_yeniClick());
        QTest::mouseDClick(w->box(QStringLiteral("BORCLUSU")), Qt::LeftButton);
        // The hook answers with the table and column it was asked for, so the text in the box
        // shows that the right pair was passed.
        QCOMPARE(w->text(QStringLiteral("BORCLUSU")), QStringLiteral("CEKLER.BORCLUSU"));
        QVERIFY(w->btn_iptalClick());
        QString handed;
        // Stands for the editor in which the file would be opened. It keeps the path and reports
        // success.
        w->aids->openFile = [&handed](const QString& path) {
            handed = path;
            return true;
        };
        QVERIFY(w->aids->editPickList(QStringLiteral("SUBELER.txt")));
        // The list is looked for in the program folder of the session.
        QCOMPARE(handed, QDir(f.session.ctx.programyolu).filePath(QStringLiteral("SUBELER.txt")));
        walked = true;
        return void(handled = true);
    };
    QCOMPARE(o.opener.open(QStringLiteral("Çek")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

void TestPortfolioWindows::paperLinksOpenTheirWindows_data()
{
    // `module` opens the paper window, `command` is pressed in it, and `window` is the class that
    // must have been opened because of it.
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    const QList<std::tuple<const char*, const char*, const char*>> rows{
        {"Çek", "btn_carihareket", "nor::accounts::Tfrm_cari_hareket"},
        {"Çek", "SpeedButton1", "nor::accounts::Tfrm_firmabilgisi"},
        {"Çek", "PaperReports1", "nor::portfolio::Tfrm_cekrapor"},
        {"Çek", "DosyaYonetimi1", "nor::shell::Tfrm_dosyayonetimi"},
        {"Çek", "Notlar", "nor::shell::Tfrm_notlar"},
        {"Senet", "btn_carihareket", "nor::accounts::Tfrm_cari_hareket"},
        {"Senet", "btn_cari", "nor::accounts::Tfrm_firma_girisi"},
        {"Senet", "PaperReports1", "nor::portfolio::Tfrm_senetrapor"},
        {"Senet", "DosyaYonetimi1", "nor::shell::Tfrm_dosyayonetimi"}};
    for (const auto& [module, command, window] : rows)
        QTest::addRow("%s %s", module, command)
            << QString::fromUtf8(module) << QString::fromLatin1(command) << QString::fromLatin1(window);
}

void TestPortfolioWindows::paperLinksOpenTheirWindows()
{
    QFETCH(QString, module);
    QFETCH(QString, command);
    QFETCH(QString, window);
    Fixture f;
    // The report windows are modules with rights of their own, which the fixture does not grant.
    for (const char* reports : {"cek rapor", "senet raporu"})
        test::grantRights(f.db(), QString::fromLatin1(reports), shell::Rights::full());
    Opener o(f);
    bool ran = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        // The window opened by the command comes through this function too. It is not a paper
        // window, so it is left to the usual recording and closed there.
        auto* w = qobject_cast<PaperWindow*>(&d);
        if (!w) return;
        handled = true;
        // A paper is saved first, as several of the links lead to the account or the files of the
        // paper shown.
        if (!w->btn_yeniClick()) return;
        fill(*w, {{"GIRISCARIKODU", "C1"},
                  {"GIRISCARIUNVAN", "Müşteri A"},
                  {"BORCLUSU", "Ahmet Yılmaz"},
                  {"CEKNO", "801"},
                  {"BANKA", "ZİRAAT"},
                  {"SUBE", "KADIKÖY"},
                  {"HESAPNO", "12345"},
                  {"VADELITUTAR", "1000"}});
        w->setDate(QStringLiteral("TARIHI"), QDateTime(QDate::currentDate().addDays(30), QTime(0, 0)));
        QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('|'))));
        // This item is reached through the window's member and not by its object name, so the row
        // carries a word that the test knows.
        if (command == QLatin1String("Notlar"))
            w->Notlar1->trigger();
        else
            runCommand(*w, command);
        ran = true;
    };
    QCOMPARE(o.opener.open(module), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // The linked window was recorded before the paper window, whose turn ends later. The list is
    // therefore searched and not read by position.
    QStringList opened;
    for (const Opened& seen : o.opened) opened << seen.window;
    QVERIFY2(opened.contains(window),
             qPrintable(opened.join(QLatin1Char('|')) + QLatin1Char('|') + f.messages.shown.join(QLatin1Char('|'))));
}

void TestPortfolioWindows::paperListColours_data()
{
    // `state` is the state of the paper in the same row and matters for the date column. `note`
    // tells the two lists apart, which colour an overdue date differently.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("note");
    QTest::addColumn<QColor>("background");
    const QDate today(2026, 3, 10);
    const auto at = [&today](int days, QTime time = QTime(0, 0)) {
        return QVariant(QDateTime(today.addDays(days), time));
    };
    const auto text = [](const char* s) { return QVariant(QString::fromUtf8(s)); };
    QTest::newRow("portfolio") << "ODEMEDURUMU" << text("PORTFÖY") << "" << false << QColor(192, 220, 192);
    QTest::newRow("endorsed") << "ODEMEDURUMU" << text("CİRO") << "" << false << QColor(0xFF, 0xFF, 0xE1);
    QTest::newRow("at the bank") << "ODEMEDURUMU" << text("BANKA") << "" << false << QColor(192, 192, 192);
    QTest::newRow("protested") << "ODEMEDURUMU" << text("PROTESTO") << "" << false << QColor(Qt::red);
    QTest::newRow("other state") << "ODEMEDURUMU" << text("KREDİ") << "" << false << QColor();
    // A paper due today is red whatever its state.
    QTest::newRow("due today, collected") << "TARIHI" << at(0) << "TAHSİL" << false << QColor(Qt::red);
    // The comparison is made with midnight, so a due date with a time of day does not count as
    // today.
    QTest::newRow("due today with a time") << "TARIHI" << at(0, QTime(10, 0)) << "PORTFÖY" << false << QColor();
    QTest::newRow("overdue cheque") << "TARIHI" << at(-2) << "PORTFÖY" << false << QColor();
    // Overdue is coloured for notes still in the portfolio. A cheque, or a note that has been
    // passed on, keeps the colour of the list.
    QTest::newRow("overdue note in the portfolio") << "TARIHI" << at(-2) << "PORTFÖY" << true << QColor(253, 228, 225);
    QTest::newRow("overdue note endorsed") << "TARIHI" << at(-2) << "CİRO" << true << QColor();
    QTest::newRow("partly collected note") << "TUTAR" << QVariant(250.0) << "" << true << QColor(160, 160, 164);
    QTest::newRow("note not collected") << "TUTAR" << QVariant(0.0) << "" << true << QColor();
}

void TestPortfolioWindows::paperListColours()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, state);
    QFETCH(bool, note);
    QFETCH(QColor, background);
    // The day is passed in, the same one the rows were built with, so the result does not depend
    // on the clock.
    QCOMPARE(PaperListTools::colours(field, value, state, QDate(2026, 3, 10), note).background, background);
}

void TestPortfolioWindows::planPickerFindsTheCompanysRows()
{
    Fixture f;
    // The titles are chosen for the two kinds of search: one begins with "AB", one has it inside,
    // and one begins with it but belongs to another company.
    const QList<std::tuple<qint64, QString, QString>> plans{{1, QStringLiteral("ABC LTD"), kCompany},
                                                            {2, QStringLiteral("XABY AŞ"), kCompany},
                                                            {3, QStringLiteral("ABD"), "02"}};
    for (const auto& [key, title, company] : plans)
        test::insertRow(f.db(), QStringLiteral("ODEMEPLANI"), QStringLiteral("KAYITNO"), {},
                        {{"CARIKOD", "C1"}, {"CARIUNVAN", title}, {"SIRKETKODU", company}, {"BORC", 100.0}}, key);
    // The picker's query is tested without its window, on the definition that the plan's search
    // uses.
    shell::PickerQuery q(f.db(), f.db().defaultTransaction(), f.session.ctx, cashbank::planPickerDefinition());
    auto listed = [&q] {
        QStringList keys;
        Dataset& rows = q.list();
        rows.fetchAll();
        for (bool more = rows.first(); more; more = rows.next())
            keys << rows.value(QStringLiteral("KAYITNO")).toString();
        return keys.join(QLatin1Char(','));
    };
    // Newest first, the company's rows only.
    q.openFirstList();
    // The higher key comes first, and row 3 of the other company is left out.
    QCOMPARE(listed(), QStringLiteral("2,1"));
    shell::PickerSearch search;
    search.text = QStringLiteral("AB");
    search.column = QStringLiteral("Cariunvan");
    QVERIFY(q.search(search) > 0);
    // By default the text has to stand at the beginning of the title, so only "ABC LTD" is found.
    QCOMPARE(listed(), QStringLiteral("1"));
    search.contains = true;
    QVERIFY(q.search(search) > 0);
    // Asked for anywhere in the title, "XABY AŞ" is found too. The third row still is not, as the
    // company limits both searches.
    QCOMPARE(listed(), QStringLiteral("2,1"));

    // The plan window goes to the row picked; a cancelled picker leaves it where it was.
    auto w = f.shown<cashbank::Tfrm_odemeplani>();
    // The hook answers with a key, as the picker does, and the window has to go to that row.
    w->pickPlan = [] { return std::optional<qint64>(1); };
    QVERIFY(w->searchClick());
    QCOMPARE(w->currentKey(), 1);
    w->pickPlan = [] { return std::optional<qint64>(); };
    QVERIFY(!w->searchClick());
    // The cancelled picker has returned no key, so the window stays on the row it was on.
    QCOMPARE(w->currentKey(), 1);
}

// The plan window as the program opens it: its own title, the list's text
// while it has no rows, the four currencies, and the bar's search button,
// which goes to the row picked.
void TestPortfolioWindows::planWindowThroughTheOpener_titleEmptyListCurrenciesAndSearchButton()
{
    Fixture f;
    Opener o(f);
    bool seen = false;
    // A shower of its own, since this test looks at the window in the state it opens in and closes
    // it itself.
    o.opener.setShower([&](QDialog& d) {
        d.show();
        auto* plan = qobject_cast<cashbank::Tfrm_odemeplani*>(&d);
        QVERIFY(plan);
        seen = true;
        QCOMPARE(plan->windowTitle(),
                 QStringLiteral("Ödeme Planı             N O R E L S A             ŞİRKET : ") + kCompany);
        auto* empty = plan->findChild<QLabel*>(QStringLiteral("lbl_bos"));
        QVERIFY(empty);
        QCOMPARE(empty->text(), cashbank::plan::kEmptyList);
        // The text is visible because the plan has no rows yet; further down it has to give way.
        QVERIFY(empty->isVisible());
        auto* currency = qobject_cast<QComboBox*>(plan->box(QStringLiteral("PARABIRIMI")));
        QVERIFY(currency);
        QStringList items;
        for (int i = 0; i < currency->count(); ++i) items << currency->itemText(i);
        QCOMPARE(items, (QStringList{"TL", "USD", "EURO", "PAUND"}));

        // The row is stored while the window is open, so the empty list has been seen first. Its
        // key 7 is the one the search will return.
        test::insertRow(f.db(), QStringLiteral("ODEMEPLANI"), QStringLiteral("KAYITNO"), {},
                        {{"CARIKOD", "C1"}, {"CARIUNVAN", "ABC"}, {"SIRKETKODU", kCompany}, {"BORC", 100.0}}, 7);
        auto* search = plan->findChild<QPushButton*>(QStringLiteral("btn_ara"));
        QVERIFY(search);
        QCOMPARE(search->toolTip(), QStringLiteral("Ödeme Planı Arama  Ctrl+F"));
        plan->pickPlan = [] { return std::optional<qint64>(7); };
        // The button itself is clicked, which also shows that it is connected to the search.
        search->click();
        QCOMPARE(plan->currentKey(), 7);
        // With a row in the list, the text for the empty plan must be gone.
        QVERIFY(!empty->isVisible());
        d.close();
    });
    o.opener.open(cashbank::PlanWindowRequest{});
    QVERIFY(seen);
}

void TestPortfolioWindows::planWindowOpensInTheLoginLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");  ///< of "Cari Kodu", then "Acıklama", the notes tab, "Ödeme Planı Arama"
    const QString turkish = QStringLiteral("Ödeme Planı             N O R E L S A             ŞİRKET : ");
    QTest::newRow("English") << "English" << true
                             << QStringLiteral("Payment Plan            N O R E L S A             COMPANY : ")
                             << "Code|Note|Bonds|Find plan";
    // The French title uses the same words as the English one with other spacing. Since both
    // languages get the same caption file in this test, the captions are equal as well.
    QTest::newRow("French") << "Français" << true
                            << QStringLiteral("Payment Plan          N O R E L S A             COMPANY : ")
                            << "Code|Note|Bonds|Find plan";
    // The files are there and the login is English, but with the setting off the window stays
    // Turkish.
    QTest::newRow("English, switch off") << "English" << false << turkish
                                         << "Cari Kodu|Acıklama|Senet Ödeme Planı|Ödeme Planı Arama";
    QTest::newRow("Turkish") << "Türkçe" << true << turkish << "Cari Kodu|Acıklama|Senet Ödeme Planı|Ödeme Planı Arama";
}

// With the main menu's "other language" switch, the plan window takes the
// captions, menu lines and title of the login's language.
void TestPortfolioWindows::planWindowOpensInTheLoginLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, switchOn);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    Fixture f;
    const QString folder = f.t.folder();
    // The file has thirty lines, and only 2, 14 and 26 have a telling text. The others say their
    // own number, so a caption taken from the wrong line shows which one it was.
    QByteArray captions;
    for (int line = 1; line <= 30; ++line)
        captions += line == 2    ? QByteArray("Code\n")
                    : line == 14 ? QByteArray("Note\n")
                    : line == 26 ? QByteArray("Bonds\n")
                                 : "Line " + QByteArray::number(line) + "\n";
    // The caption file has the same name in both folders, while the menu file has a name of its
    // own in each language.
    for (const auto& [sub, menuFile] : {std::pair{"EN", "topmenu.txt"}, {"FR", "menuhaut.txt"}}) {
        QVERIFY(QDir(folder).mkpath(QStringLiteral("Diller/") + QString::fromLatin1(sub)));
        QFile file(folder + QStringLiteral("/Diller/%1/payment.txt").arg(QString::fromLatin1(sub)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(captions);
        QFile menu(folder +
                   QStringLiteral("/Diller/%1/%2").arg(QString::fromLatin1(sub), QString::fromLatin1(menuFile)));
        QVERIFY(menu.open(QIODevice::WriteOnly));
        // "Find plan" is the eleventh line and goes to the search item; the first one, "Save", is
        // compared further down.
        menu.write("Save\nNew\nDelete\nCancel\nChange\nFind\n-\n-\nOperations\nClose\nFind plan\n");
    }
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(QStringLiteral("menu"), shell::MenuParameters::defaults(), f.messages));
    // The setting is written in both cases, as "E" or "H", so the row does not rely on the
    // default.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = :v where FORMADI = 'menu' and "
                               "PARAMETREADI starting with '34-'"),
                {{QStringLiteral("v"), switchOn ? QStringLiteral("E") : QStringLiteral("H")}});
    f.db().defaultTransaction().commitWrites();
    f.session.ctx.programyolu = folder;
    f.session.ctx.dil = language;
    Opener o(f);
    bool seen = false;
    o.opener.setShower([&](QDialog& d) {
        d.show();
        auto* plan = qobject_cast<cashbank::Tfrm_odemeplani*>(&d);
        QVERIFY(plan);
        seen = true;
        QCOMPARE(plan->windowTitle(), title + kCompany);
        auto* tabs = plan->findChild<QTabWidget*>(QStringLiteral("tabs"));
        auto* search = plan->findChild<QAction*>(QStringLiteral("OdemePlaniArama1"));
        QVERIFY(tabs && search);
        // Four captions from two files: two labels and a tab from the caption file, the search
        // item from the menu file.
        QStringList shown{plan->findChild<QLabel*>(QStringLiteral("lbl_carikod"))->text(),
                          plan->findChild<QLabel*>(QStringLiteral("lbl_aciklama"))->text(), tabs->tabText(1),
                          search->text()};
        QCOMPARE(shown.join(u'|'), caption);
        // Two more checks for the rows in which the language applies; in the others these captions
        // are Turkish.
        if (switchOn && language != QStringLiteral("Türkçe")) {
            // "Karşı Hesaba İşle" shares its line with "Acıklama".
            QCOMPARE(plan->findChild<QLabel*>(QStringLiteral("lbl_karsihesapdurumu"))->text(), QStringLiteral("Note"));
            QCOMPARE(plan->Kaydet1->text(), QStringLiteral("Save"));
        }
        d.close();
    });
    o.opener.open(cashbank::PlanWindowRequest{});
    QVERIFY(seen);
}

void TestPortfolioWindows::planSeriesAndRemindersThroughTheWindow()
{
    Fixture f;
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update firmalar set e_mail = 'b@example.com', cep_tel = '5337654321' where carikod = "
                               "'C2'"));
    // The first instalment is due on 31 January, a day that February does not have, so the dates
    // of the series are put to the test. Its key is fixed at 7 so that the steps below can go back
    // to it.
    test::insertRow(f.db(), QStringLiteral("ODEMEPLANI"), QStringLiteral("KAYITNO"), {},
                    {{"SIRKETKODU", kCompany},
                     {"CARIKOD", "C2"},
                     {"CARIUNVAN", "Müşteri B"},
                     {"EVRAKTURU", "K"},
                     {"ALACAK", 300.0},
                     {"PARABIRIMI", "TL"},
                     {"VADETARIHI", QDateTime(QDate(2026, 1, 31), QTime(0, 0))}},
                    7);
    Opener o(f);
    QStringList dialogs;
    bool walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        // Mail and SMS dialogs come through this function as inner calls and leave one line each:
        // the receiver and what is said.
        if (auto* m = qobject_cast<messaging::Tfrm_emailgonderme*>(&d)) {
            dialogs << m->Edit5->toPlainText() + QLatin1Char('|') + m->Edit6->text();
            return void(handled = true);
        }
        if (auto* s = qobject_cast<messaging::Tfrm_smsgonderme*>(&d)) {
            // section from part 2 on skips the first two lines of the message and keeps the
            // sentence that tells this notice from others.
            dialogs << s->edt_cepnolari->text() + QLatin1Char('|') +
                           s->Memo3->toPlainText().section(QLatin1Char('\n'), 2);
            return void(handled = true);
        }
        auto* w = qobject_cast<cashbank::Tfrm_odemeplani*>(&d);
        if (!w) return;
        if (!w->showKey(7)) return void(handled = true);
        // A window in entry refuses the series with its message, never in silence.
        QVERIFY(w->btn_yeniClick());
        f.messages.shown.clear();
        // The hook stands for the question how many instalments to add. It would answer with 2, so
        // the refusal comes from the window being in entry and not from the count.
        w->askCount = [] { return std::optional<int>(2); };
        QVERIFY(!w->seriesClick());
        QCOMPARE(f.messages.shown, QStringList{QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz")});
        // Entry is left and the row shown again, because the series starts from the instalment on
        // which the window stands.
        w->btn_iptalClick();
        QVERIFY(w->showKey(7));
        // A cancelled count writes nothing; two more instalments follow the row.
        w->askCount = [] { return std::optional<int>(); };
        QVERIFY(!w->seriesClick());
        w->askCount = [] { return std::optional<int>(2); };
        runCommand(*w, QStringLiteral("SeriOdemePlaniOlustur1"));
        // Two more instalments make a series of three, numbered from 3-2. The days are 28 February
        // and 28 March, counted on from the one before.
        QCOMPARE(f.rows(QStringLiteral("select evraksirano, vadetarihi from odemeplani where kayitno <> 7 order by "
                                       "kayitno")),
                 (QStringList{QStringLiteral("3-2|2026-02-28"), QStringLiteral("3-3|2026-03-28")}));
        // Making the series may have moved the window, so the first row is shown again before the
        // reminders are sent for it.
        QVERIFY(w->showKey(7));
        runCommand(*w, QStringLiteral("btn_mail"));
        runCommand(*w, QStringLiteral("btn_sms2"));
        runCommand(*w, QStringLiteral("TumOdemePlanlariniKilitle1"));
        QCOMPARE(f.messages.last(), QStringLiteral("Tüm Kayıtlar Kilitlendi."));
        // The lock reaches the new instalments as well: distinct leaves the single value "E".
        QCOMPARE(f.rows(QStringLiteral("select distinct kilitdurumu from odemeplani")),
                 QStringList{QStringLiteral("E")});
        walked = true;
        return void(handled = true);
    };
    QCOMPARE(o.opener.open(QStringLiteral("Ödeme Planı")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    // The mail comes before the SMS, in the order in which the commands were run. Their contents
    // are compared to the last blank.
    QCOMPARE(dialogs, (QStringList{QStringLiteral("b@example.com| Ödeme Hatirlatma"),
                                   QStringLiteral("5337654321|borcunuzu odediginiz icin tesekkur ederiz. ")}));
}

void TestPortfolioWindows::userAndBankPickersFillTheirBoxes_data()
{
    // `expected` holds pairs of field and value, and the test reads just those fields back. An
    // empty value means that the pick must leave the box empty.
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("pickerField");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QStringList>("expected");  ///< field=value after the pick
    // Name and surname are joined with a blank, while the picker is searched by the name alone.
    const QStringList representative{QStringLiteral("SATISTEMSILCISI=AYŞE KAYA")};
    QTest::newRow("cash: İlgili Kişi Arama") << "Kasa"
                                             << "btn_satistemsilcisi"
                                             << "KULLANICI_ADI"
                                             << "AYŞE" << representative;
    QTest::newRow("bank: İlgili Kişi Arama") << "Banka"
                                             << "btn_satistemsilcisi"
                                             << "KULLANICI_ADI"
                                             << "AYŞE" << representative;
    QTest::newRow("note: İlgili Kişi Arama") << "Senet"
                                             << "btn_satistemsilcisi"
                                             << "KULLANICI_ADI"
                                             << "AYŞE" << representative;
    QTest::newRow("note: collector") << "Senet"
                                     << "btn_tahsildar"
                                     << "KULLANICI_ADI"
                                     << "AYŞE" << QStringList{QStringLiteral("TAHSILDAR=AYŞE KAYA")};
    // The drawn-on bank leaves the cheque's exit alone.
    QTest::newRow("cheque: bank account")
        << "Çek"
        << "btn_banka"
        << "BANKAKODU"
        << "B1"
        << QStringList{QStringLiteral("BANKA=AKBANK"), QStringLiteral("SUBE=KADIKÖY"), QStringLiteral("HESAPNO=12345"),
                       QStringLiteral("CIKISCARIKODU="), QStringLiteral("CIKISCARIUNVAN=")};
}

void TestPortfolioWindows::userAndBankPickersFillTheirBoxes()
{
    QFETCH(QString, module);
    QFETCH(QString, button);
    QFETCH(QString, pickerField);
    QFETCH(QString, picked);
    QFETCH(QStringList, expected);
    Fixture f;
    // The user and the bank account that the pickers are to find. They are not part of the
    // fixture, as no other test needs them.
    test::insertRow(f.db(), QStringLiteral("ELEMANLAR"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCELEMANLAR"),
                    {{"KULLANICI_KODU", 7.0}, {"KULLANICI_ADI", "AYŞE"}, {"KULLANICI_SOYADI", "KAYA"}});
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany},
                     {"BANKAKODU", "B1"},
                     {"BANKAADI", "AKBANK"},
                     {"SUBEADI", "KADIKÖY"},
                     {"HESAPNO", "12345"},
                     {"HESAPTURU", "TL"}});
    // The picker the next step opens: the row chosen (an empty value cancels) and the picker's name.
    QString pickerName;
    // Works like the shared helper above, and also notes the object name of the picker, so the
    // test can tell that the right one was opened. It is armed just before the click that opens
    // the picker.
    const auto chooseNext = [&pickerName](const QString& field, const QString& value) {
        pickerName.clear();
        QTimer::singleShot(0, [&pickerName, field, value] {
            auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
            if (!picker) return;
            pickerName = picker->objectName();
            if (!value.isEmpty() && picker->list().locate(field, value))
                picker->OKBtnClick();
            else
                picker->reject();
        });
    };
    // Builds the same "field=value" texts from the window, in the order of the expected list, so
    // the two lists can be compared directly.
    const auto fieldsOf = [&expected](cashbank::MoneyWindow& w) {
        QStringList out;
        for (const QString& e : expected) {
            const QString field = e.section(QLatin1Char('='), 0, 0);
            out << field + QLatin1Char('=') + w.text(field);
        }
        return out;
    };
    Opener o(f);
    bool walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        auto* w = qobject_cast<cashbank::MoneyWindow*>(&d);
        if (!w || walked) return;
        walked = true;
        handled = true;
        auto* pick = w->findChild<QPushButton*>(button);
        QVERIFY(pick);
        QVERIFY(w->btn_yeniClick());
        chooseNext(pickerField, picked);
        pick->click();
        QCOMPARE(fieldsOf(*w), expected);
        // The pickers for persons are all the same window, whatever module asks for it.
        if (pickerField == QLatin1String("KULLANICI_ADI")) QCOMPARE(pickerName, QStringLiteral("Tfrm_eleman_ara"));
        // A cancelled picker changes nothing.
        const QString first = expected.first().section(QLatin1Char('='), 0, 0);
        // A text typed by hand goes into the first field, and the picker opened next is cancelled.
        // The text has to be still there.
        w->setText(first, QStringLiteral("ELLE"));
        chooseNext(pickerField, {});
        pick->click();
        QCOMPARE(w->text(first), QStringLiteral("ELLE"));
        QVERIFY(w->btn_iptalClick());
    };
    QCOMPARE(o.opener.open(module), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    QCOMPARE(f.messages.shown, QStringList());
    // The part below is about a stored cash row and is run in the one row of the table that opens
    // the cash window.
    if (module != QLatin1String("Kasa")) return;

    // A saved row in change takes the pick, and its save keeps the name (the window once dropped it).
    cashbank::CashBookRow row;
    row.kasaadi = QStringLiteral("KASA");
    row.carikod = QStringLiteral("C1");
    row.cariunvan = QStringLiteral("Müşteri A");
    row.islemturu = QStringLiteral("Gelir");
    row.islemcinsi = QStringLiteral("Nakit");
    row.parabirimi = QStringLiteral("TL");
    row.tutar = 25;
    row.islemtarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
    cashbank::BookRecord<cashbank::CashBookRow> saved{0, {}, row};
    // The record's key is filled in by the save, and the window opened next is expected to stand
    // on it.
    cashbank::CashPosting(f.db(), f.db().defaultTransaction(), {kCompany, QStringLiteral("ali"), QDate::currentDate()})
        .save(saved);
    f.db().defaultTransaction().commitWrites();
    walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        auto* w = qobject_cast<cashbank::MoneyWindow*>(&d);
        if (!w || walked) return;
        walked = true;
        handled = true;
        QCOMPARE(w->currentKey(), saved.kayitno);
        QVERIFY(w->btn_degistirClick());
        // In change the button has to work as it does in entry, and the picked name has to go into
        // the save.
        chooseNext(pickerField, picked);
        w->findChild<QPushButton*>(button)->click();
        QVERIFY(w->btn_kaydetClick());
    };
    QCOMPARE(o.opener.open(module), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    // The amount is read along with the name, so a save that kept the one and lost the other would
    // be seen.
    QCOMPARE(f.rows(QStringLiteral("select satistemsilcisi, tutar from kasa")), QStringList{"AYŞE KAYA|25.00"});
}

void TestPortfolioWindows::paperPagesHoldTheBoxesAndRefuseTheExitOfANewPaper_data()
{
    // `pages` are the pages of the whole window and `tabs` those of the entry panel, with their
    // trailing blanks. `onEachTab` names one column for each tab, in the same order.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QStringList>("onEachTab");  // a box of each tab, by column
    QTest::addColumn<QString>("refusal");
    QTest::newRow("Çek") << "Çek" << QStringList{"Bilgi Girişi  ", "Analiz"}
                         << QStringList{"Çek Girişi", "Çek Çıkışı", "Ek Bilgiler"}
                         << QStringList{"CEKNO", "CIKISCARIKODU", "BIRONCEKICIRO"} << message::kChequeExitBeforeSave;
    QTest::newRow("Senet") << "Senet" << QStringList{"Bilgi Girişi    ", "Analiz"}
                           << QStringList{"Senet Girişi", "Senet Çıkışı", "Ek Bilgiler"}
                           << QStringList{"KISMIODEMETARIHI", "TAHSILDAR", "SENETNO"} << message::kNoteExitBeforeSave;
}

// The window's pages and the panel's tabs hold the boxes once each; the exit
// tab of a paper still being entered is refused; the money values of a saved
// paper are on its extra tab; the analysis page lists the company's papers.
void TestPortfolioWindows::paperPagesHoldTheBoxesAndRefuseTheExitOfANewPaper()
{
    QFETCH(QString, command);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, tabs);
    QFETCH(QStringList, onEachTab);
    QFETCH(QString, refusal);
    Fixture f;
    Opener o(f);
    bool walked = false;
    o.onShow = [&](QDialog& d, bool& handled) {
        handled = true;
        auto* w = qobject_cast<PaperWindow*>(&d);
        QVERIFY(w);
        walked = true;
        const auto captions = [](QTabWidget* t) {
            QStringList out;
            for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
            return out;
        };
        QCOMPARE(captions(w->pages), pages);
        QCOMPARE(captions(w->entryTabs()), tabs);
        // Box number i must lie somewhere inside tab number i. The box is found by its column, so
        // one put on the wrong tab fails with the column's name.
        for (int i = 0; i < onEachTab.size(); ++i)
            QVERIFY2(w->entryTabs()->widget(i)->isAncestorOf(w->box(onEachTab[i])), qPrintable(onEachTab[i]));
        // The mobile number stands on one tab only. A second box of that name would leave it open
        // which of the two is saved.
        QCOMPARE(w->findChildren<QWidget*>(QStringLiteral("edt_ceptel")).size(), 1);

        // A new paper stays on its entry tab until it is saved.
        QVERIFY(w->btn_yeniClick());
        // The tab is changed as by a click, and the window puts it back to the first one, with a
        // message that the paper has to be saved.
        w->entryTabs()->setCurrentIndex(1);
        QCOMPARE(w->entryTabs()->currentIndex(), 0);
        QCOMPARE(f.messages.shown.last(), refusal);
        QVERIFY(w->btn_iptalClick());
        // The number of messages so far. Outside entry the exit tab must open without adding one.
        const qsizetype told = f.messages.shown.size();
        w->entryTabs()->setCurrentIndex(1);
        QCOMPARE(w->entryTabs()->currentIndex(), 1);
        QCOMPARE(f.messages.shown.size(), told);

        // A saved paper shows its values in TL, USD and EURO at the day's rates.
        f.session.ctx.dolarkuru = 30.0;
        // Rates for both currencies, set after the window has opened, so they are taken when the
        // paper is entered and not when the window comes up.
        f.session.ctx.eurokuru = 32.0;
        QVERIFY(w->btn_yeniClick());
        // The exit tab was left in front above. A new paper has to bring back the entry page and
        // its first tab.
        QCOMPARE(w->pages->currentIndex(), 0);
        QCOMPARE(w->entryTabs()->currentIndex(), 0);
        fill(*w, {{"GIRISCARIKODU", "C1"},
                  {"GIRISCARIUNVAN", "Müşteri A"},
                  {"BORCLUSU", "Ahmet Yılmaz"},
                  {"BANKA", "ZİRAAT"},
                  {"SUBE", "KADIKÖY"},
                  {"HESAPNO", "12345"},
                  {"CEKNO", "77"},
                  {"TARIHI", "31.05.2026"},
                  {"VADELITUTAR", "1500"}});
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(w->number(QStringLiteral("TLTUTARI")), std::optional<double>(1500.0));
        // 1.500 TL at 30 makes 50 dollars.
        QCOMPARE(w->number(QStringLiteral("DOLARTUTARI")), std::optional<double>(50.0));

        // The analysis page lists the paper by its state.
        QVERIFY(w->analysisClick());
        QCOMPARE(w->pages->currentWidget(), w->analysis);
        w->analysis->grid(2).fetchAll();
        QCOMPARE(w->analysis->grid(2).rowCount(), 1);
        // "Değiştir" brings the entry page back.
        QVERIFY(w->btn_degistirClick());
        // The analysis page was in front; changing a paper leads back to the page with its boxes.
        QCOMPARE(w->pages->currentIndex(), 0);
        QVERIFY(w->btn_iptalClick());
    };
    QCOMPARE(o.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

void TestPortfolioWindows::previousStateOffersItsWordsOrTheProgramFoldersList_data()
{
    // The same box has another column in each table and takes its words from another file.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("file");
    QTest::newRow("Çek") << "Çek"
                         << "BIRONCEKICEKDURUMU"
                         << "CEK3.txt";
    QTest::newRow("Senet") << "Senet"
                           << "BIRONCEKISENETDURUMU"
                           << "SENET3.txt";
}

// The previous-state box offers the ten state words ("CİRO TAHSİL" among
// them) and keeps a word it does not offer; a pick list in the program folder
// takes the place of the words.
void TestPortfolioWindows::previousStateOffersItsWordsOrTheProgramFoldersList()
{
    QFETCH(QString, command);
    QFETCH(QString, field);
    QFETCH(QString, file);
    Fixture f;
    Opener o(f);
    QStringList offered;
    // Null until the first opening has stored a paper. The second opening sees that it is set and
    // stops after reading the words.
    QString stored;
    o.onShow = [&](QDialog& d, bool& handled) {
        handled = true;
        auto* w = qobject_cast<PaperWindow*>(&d);
        QVERIFY(w);
        auto* box = qobject_cast<QComboBox*>(w->box(field));
        QVERIFY(box);
        // The function runs for both openings, so the words of the first one are dropped before
        // the list is read again.
        offered.clear();
        for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
        if (!stored.isNull()) return;
        QVERIFY(w->btn_yeniClick());
        // The last pair puts the word under test into the box whose name comes from the row of the
        // table.
        fill(*w, {{"GIRISCARIKODU", "C1"},
                  {"GIRISCARIUNVAN", "Müşteri A"},
                  {"BORCLUSU", "Ahmet Yılmaz"},
                  {"BANKA", "ZİRAAT"},
                  {"SUBE", "KADIKÖY"},
                  {"HESAPNO", "12345"},
                  {"CEKNO", "78"},
                  {"TARIHI", "31.05.2026"},
                  {"VADELITUTAR", "10"},
                  {field, words::kCiroTahsil}});
        QVERIFY(w->btn_kaydetClick());
        // The paper is read again from the table, so the word below is the stored one and not what
        // was left in the box.
        QVERIFY(w->showKey(w->currentKey()));
        stored = w->text(field);
    };
    QCOMPARE(o.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    // An empty entry comes first, so that the box can also be left without a previous state.
    QCOMPARE(offered, QStringList{QString()} + words::previousStates());
    QVERIFY(offered.contains(QStringLiteral("CİRO TAHSİL")));
    QCOMPARE(stored, QStringLiteral("CİRO TAHSİL"));

    f.session.ctx.programyolu = f.t.folder();
    QFile list(f.t.folder() + QLatin1Char('/') + file);
    QVERIFY(list.open(QIODevice::WriteOnly));
    // Lines end with CRLF as in the program's other text files; the carriage returns must not end
    // up in the words.
    list.write("ESKI 1\r\nESKI 2\r\n");
    list.close();
    QCOMPARE(o.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    // The file takes the place of the whole list, the empty entry included.
    QCOMPARE(offered, (QStringList{QStringLiteral("ESKI 1"), QStringLiteral("ESKI 2")}));
}

}  // namespace tst_portfoliowindows

// The test class is declared in this source file and has Q_OBJECT, so moc's output is included
// after it, at the very end.
NORELSA_TEST_MAIN(tst_portfoliowindows, TestPortfolioWindows)

#include "tst_portfoliowindows.moc"
