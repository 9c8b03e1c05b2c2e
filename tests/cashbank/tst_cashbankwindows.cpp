// The cash and bank windows as the program opens and drives them: the main
// menu, the quick menu, the account card's and the ledger window's commands
// and a ledger row's source through the real opener, a cash receipt entered,
// saved, changed and printed, the command gates, the bank window without a
// bank account, a transfer between two bank accounts, and the box card
// with its chart row and its code change.

#include "accountwindows.h"
#include "bankimportwindow.h"
#include "cari_hareket.h"
#include "cashbankwindows.h"
#include "cashbankwords.h"
#include "cashposting.h"
#include "cp1254.h"
#include "creditcards.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasettabletools.h"
#include "defaultaccounts.h"
#include "displayformat.h"
#include "firma_girisi.h"
#include "frameparameters.h"
#include "httplistener.h"
#include "layoutprint.h"
#include "menuparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "moneybook.h"
#include "moneycardwindow.h"
#include "moneylinks.h"
#include "moneylistfilter.h"
#include "moneylistprints.h"
#include "moneylisttools.h"
#include "moneyparameters.h"
#include "moneyrules.h"
#include "moneyvoucher.h"
#include "notecollection.h"
#include "pickerwindow.h"
#include "query.h"
#include "reportchooserwindow.h"
#include "reportdocument.h"
#include "reportoutputs.h"
#include "reportpreviewwindow.h"
#include "reportselection.h"
#include "requests/accountrequests.h"
#include "rowbuilders.h"
#include "schemarunner.h"
#include "settingsfiles.h"
#include "smsrequests.h"
#include "tabletools.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_banka.h"
#include "tfrm_detay.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_kasa.h"
#include "tfrm_kredikartlari.h"
#include "tfrm_notlar.h"
#include "tfrm_odemeplani.h"
#include "tfrm_santiye_kaydi.h"
#include "transaction.h"
#include "usercommands.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_cashbankwindows {

using namespace nor;
using namespace nor::cashbank;
using nor::shell::Right;
using nor::test::TestDatabase;

namespace {

// Company code that the fixtures' rows carry. Several tests spell the same code as the literal 01,
// in SQL such as the chart lookup of the box card test and in expected texts such as "01|E", so a
// new value here has to be carried into those as well. Rows under 02 stand for another company and
// have to stay out of lists, figures and changes.
const QString kCompany = test::kTestCompany;

// Gathers what a laid-out report would show as text, so that a test can search it with contains().
// Items of another kind than Text are skipped. The result follows page order and, within a page,
// item order, one entry per text item.
QStringList printedTexts(ReportDocument& doc)
{
    QStringList out;
    // The page total is needed twice: as the last page number, since pages count from 1 here, and
    // as the argument of finalText(), which can settle a text only once the number of pages is
    // known. A report without pages gives an empty list.
    const int pages = doc.pageCount();
    for (int p = 1; p <= pages; ++p)
        for (const ReportItem& item : doc.page(p)->items)
            if (item.kind == ReportItem::Kind::Text) out << item.finalText(pages);
    return out;
}

/// A company with two accounts, the test user with full rights on the cash
/// and bank modules and the layouts folder as the program folder.
struct Fixture {
    // Declared before the session because members are built in this order: the session takes
    // t.db() in its initializer. Members are destroyed in reverse, so the session goes before the
    // database it works on.
    TestDatabase t;
    // The login the windows run under. Its ctx holds the day's rates, the program folder, the
    // user's title and the language; a test that needs other values changes them here before it
    // opens its window, since the window gets this session by reference.
    shell::Session session{t.db(), test::login(QStringLiteral("ali"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
    // Stands in for the message boxes. Texts and questions are collected in `shown`, and `answers`
    // can be filled beforehand with the replies to questions, in order. Windows keep using this
    // object while they live, so a test declares its Fixture before its windows.
    RecordedMessages messages;

    /// With `box`, the company has the box a new cash row proposes: "KASA", without a code.
    explicit Fixture(bool box = true)
    {
        // A box with an empty code is enough for a receipt but not for a ledger voucher, which
        // needs a box code; the tests on refused vouchers rest on that. Tests that define their
        // own boxes pass false, because the proposal of a new row depends on which boxes exist.
        if (box) addBox({}, QStringLiteral("KASA"));
        // Both accounts start without a balance, so the BORC, ALACAK and BAKIYE a test later reads
        // come from the rows it wrote itself.
        test::addAccount(db(), {QStringLiteral("C1"), QStringLiteral("Müşteri A"), kCompany, test::noBalance()});
        test::addAccount(db(), {QStringLiteral("C2"), QStringLiteral("Müşteri B"), kCompany, test::noBalance()});
        // Full rights on the four modules the cash and bank windows and their reports ask for. The
        // account card, the ledger and the payment plan have modules of their own, which the tests
        // concerned grant separately.
        for (const char* module : {"kasa", "banka", "kasa raporu", "banka raporu"})
            test::grantRights(db(), QString::fromLatin1(module), shell::Rights::full());
        // Expected values further down are worked out from these two rates: 100 USD without a
        // typed rate is worth 100 x 29 = 2900 TL, and 425 TL are 425 / 29 = 14.66 USD and 425 / 31
        // = 13.71 EURO. Changing a rate shifts those figures.
        session.ctx.dolarkuru = 29;
        session.ctx.eurokuru = 31;
    }

    Database& db() { return t.db(); }

    /// Defines a cash box of the company.
    void addBox(const QString& code, const QString& name, const QString& currency = QStringLiteral("TL"))
    {
        test::insertRow(db(), QStringLiteral("KASALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKASALAR"),
                        {{"SIRKETKODU", kCompany}, {"KASAKODU", code}, {"KASAADI", name}, {"PARABIRIMI", currency}});
    }

    // Runs a statement on the same default transaction the windows write to. Each row comes back
    // as one text with its columns joined by "|", a missing value as "<null>" and an amount with
    // its decimals, as in "100.00|3000.00|100.00|93.75".
    QStringList rows(const QString& sql)
    {
        // CellText::Days gives date columns as plain days, such as 2026-02-01, so a comparison
        // does not depend on how a time of day would be printed.
        return test::rowTexts(db(), db().defaultTransaction(), sql, {}, test::CellText::Days);
    }

    /// A shown window, as the opener shows it.
    template <class Window>
    std::unique_ptr<Window> shown()
    {
        // The window is only shown, not run as a modal dialog, and control returns to the test at
        // once. In this state the tests call btn_yeniClick() with nothing there to answer a
        // picker; the tests about the pickers of a new row make the window modal first.
        auto w = std::make_unique<Window>(session, messages);
        w->show();
        return w;
    }
};

/// What a window opened through the opener showed.
struct Opened {
    QString window;  ///< class name
    // Keeps this default for a window that is not a MoneyWindow, such as the ledger, so it says
    // something only when `window` names a cash or bank window.
    MoneyWindow::State mode = MoneyWindow::State::Locked;
    qint64 key = 0;      ///< the row the form shows
    QString carikod;     ///< the form's account
    QString kind;        ///< the form's ISLEMTURU
    QStringList listed;  ///< CARIKOD of every listed row
};

/// The program's opener with the account and money windows registered; the
/// windows it shows are shown, recorded and closed instead of run modally.
/// A ledger window shown goes on to the source of its current row.
struct Opener {
    // Built from the session and messages of the test's Fixture, so those have to outlive this
    // object. A test can also replace the shower on this member, and then record() and both hooks
    // below are out of play.
    shell::ModuleOpener opener;
    // Filled in the order the windows were shown. A window opened from inside a hook comes after
    // the window the hook was called for.
    QList<Opened> opened;
    // Called with the shown ledger window, between recording and closing it. Unset, the ledger is
    // just recorded and closed.
    std::function<void(accounts::Tfrm_cari_hareket&)> onLedger;
    // The place where most tests do their work: it gets the open cash, bank or plan window before
    // record() cancels and closes it. A QVERIFY that fails in such a hook leaves the hook alone,
    // not the test function, and a refused opening never reaches it. That is why tests set a flag
    // such as `walked` or `ran` in the hook and check it after the opener returns.
    std::function<void(MoneyWindow&)> onMoney;

    // Registers the account windows as well as the money windows, so that commands leading from
    // one to the other, such as the ledger's double-click, find their target in the same opener.
    Opener(shell::Session& session, Messages& messages) : opener(session, messages)
    {
        accounts::registerAccountWindows(opener);
        registerCashBankWindows(opener);
        // The lambda holds `this`, so the Opener must stay at one address while its opener is in
        // use; the tests keep it as a local variable that is neither copied nor moved.
        opener.setShower([this](QDialog& w) { record(w); });
    }

    // Takes the place of the modal run. The order matters: show the window, note what it displays,
    // let the hooks work on it, cancel a row still in entry, close. Noting first means that Opened
    // describes the window as it opened, not as the hook left it.
    void record(QDialog& w)
    {
        w.show();
        // The meta-object's class name includes the namespaces, so the tests compare with the full
        // form nor::cashbank::Tfrm_kasa. The remaining fields are blank until the window proves to
        // be a money window.
        Opened seen{QString::fromLatin1(w.metaObject()->className()), {}, 0, {}, {}, {}};
        if (auto* money = qobject_cast<MoneyWindow*>(&w)) {
            seen.mode = money->state();
            seen.key = money->currentKey();
            seen.carikod = money->text(QStringLiteral("CARIKOD"));
            seen.kind = money->text(QStringLiteral("ISLEMTURU"));
            Dataset& rows = money->dataset();
            // The whole list is fetched before its rows are counted, so that rowCount() stands for
            // the complete list and not for the part loaded so far.
            rows.fetchAll();
            for (int i = 0; i < rows.rowCount(); ++i)
                seen.listed << rows.value(i, rows.fieldIndex(QStringLiteral("CARIKOD"))).toString();
        }
        // Appended before the hooks run. In the ledger test the ledger therefore stands at index 0
        // and the three windows it opens follow at 1 to 3.
        opened << seen;
        // The hook may be replaced between two openings; analyses and filters are tested twice on
        // one Opener this way, the second time under other rights.
        if (auto* money = qobject_cast<MoneyWindow*>(&w); money && onMoney) onMoney(*money);
        if (auto* ledger = qobject_cast<accounts::Tfrm_cari_hareket*>(&w); ledger && onLedger) onLedger(*ledger);
        // A row still in entry is cancelled first, as the user does: the window refuses to close over it.
        if (auto* money = qobject_cast<MoneyWindow*>(&w); money && !money->isRecordLocked()) money->btn_iptalClick();
        // Reached after the hooks return. A hook that already closed its window, as the print
        // tests do, makes this a second close on a hidden window.
        w.close();
    }
};

/// A saved cash row of an account, with its account rows.
qint64 saveCash(Database& db, const QString& carikod, double amount, const QString& title = {}, int ageDays = 0,
                const QString& kind = QStringLiteral("Gelir"))
{
    // Goes through the posting class rather than a plain insert, so the account's ledger row and
    // the balance on its card are written along with the cash row. insertCash() below writes the
    // bare row when the ledger does not matter.
    CashBookRow row;
    row.kasaadi = QStringLiteral("KASA");
    row.carikod = carikod;
    // Without a title the row is called "Müşteri " plus the account code, for instance "Müşteri
    // C1", which is not the name on the fixture's card ("Müşteri A"). The quick search test passes
    // titles of its own because it looks for them.
    row.cariunvan = title.isEmpty() ? QStringLiteral("Müşteri ") + carikod : title;
    row.islemturu = kind;
    row.islemcinsi = QStringLiteral("Nakit");
    row.parabirimi = QStringLiteral("TL");
    row.tutar = amount;
    // Stored at midnight of the chosen day. The list's colour for today matches midnight only, as
    // the colour test shows, and age 0 means today, 3 means three days back.
    row.islemtarihi = QDateTime(QDate::currentDate().addDays(-ageDays), QTime(0, 0));
    // A key of 0 marks a row not stored yet; save() puts the generated KAYITNO into the record,
    // and the function returns it from there.
    BookRecord<CashBookRow> r{0, {}, row};
    CashPosting(db, db.defaultTransaction(), {kCompany, QStringLiteral("ali"), QDate::currentDate()}).save(r);
    // Committed here so that the row is settled before a test opens a window on it or reads it
    // back.
    db.defaultTransaction().commitWrites();
    return r.kayitno;
}

/// A cash row as stored by another program part: company, account, kind,
/// amount, currency, age in days and the user who wrote it.
qint64 insertCash(Database& db, const QString& company, const QString& carikod, const QString& kind, double amount,
                  const QString& currency, int ageDays, const QString& user = QStringLiteral("ali"))
{
    // A row carries its amount on one side: 40 as "Gider" becomes GELIR 0 and GIDER 40. Any other
    // kind than "Gelir" counts as an expense here. No ledger row and no card balance are written,
    // so tests using this read lists and figures, not balances.
    const bool income = kind == QLatin1String("Gelir");
    return test::insertRow(db, QStringLiteral("KASA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKASA"),
                           {{"SIRKETKODU", company},
                            {"CARIKOD", carikod},
                            {"CARIUNVAN", carikod},
                            {"ISLEMTURU", kind},
                            {"ISLEMCINSI", "Nakit"},
                            {"TUTAR", amount},
                            {"GELIR", income ? amount : 0.0},
                            {"GIDER", income ? 0.0 : amount},
                            {"PARABIRIMI", currency},
                            {"KULLANICI", user},
                            {"EVRAKTURU", "KASA"},
                            {"ISLEMTARIHI", QDateTime(QDate::currentDate().addDays(-ageDays), QTime(0, 0))}});
}

/// Runs a command of a window by the name of its menu item or button.
void runCommandOf(QWidget& w, const QString& name)
{
    // Menu items are tried first and buttons second, under the same object name. If a window has
    // both, the menu item is the one pressed.
    QObject* command = w.findChild<QAction*>(name);
    if (!command) command = w.findChild<QPushButton*>(name);
    // QFAIL ends this helper and marks the test as failed, but the calling test function goes on
    // with its next statement.
    if (!command) QFAIL(qPrintable(QStringLiteral("no command ") + name));
    // Only what the user can reach is pressed.
    QVERIFY2(test::press(command), qPrintable(test::unreachable(command)));
}

/// The keys of the rows a money window lists, in list order.
QList<qint64> listedKeys(MoneyWindow& w)
{
    // Keeps the list's own order, which is what the sorting checks need; a test that cares about
    // the set alone has to sort the result itself.
    QList<qint64> out;
    Dataset& ds = w.dataset();
    ds.fetchAll();
    for (int i = 0; i < ds.rowCount(); ++i) out << ds.value(i, ds.fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
    return out;
}

/// Chooses, in the picker the next step opens, the row whose `field` holds
/// `value`; an invalid value cancels the picker.
void chooseInNextPicker(const QString& field, const QVariant& value)
{
    // A picker runs its own modal loop and blocks the call that opens it, so the choice has to be
    // queued before that call. The zero timer fires once that loop handles events, when the picker
    // is the active modal widget. One call serves one picker.
    QTimer::singleShot(0, [field, value] {
        auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
        // With no picker in front, the queued choice does nothing, which lets a test queue one to
        // show that no picker opens.
        if (!picker) return;
        // A value that is not in the list ends in reject() too, so a missing row closes the picker
        // and shows up as a failed check instead of a test that waits forever.
        if (value.isValid() && picker->list().locate(field, value))
            picker->OKBtnClick();
        else
            picker->reject();
    });
}

// Writes the boxes in the given order through setText(). That does not count as leaving a box: the
// exchange tests have to emit editingFinished themselves before the second amount is worked out
// from the rate.
void fill(MoneyWindow& w, const QList<QPair<QString, QString>>& values)
{
    for (const auto& [field, value] : values) w.setText(field, value);
}

}  // namespace

// Qt Test runs these private slots in the order they are declared and calls a slot ending in _data
// first to get the rows for its namesake. The tests do not share data: those that need a database
// make their own Fixture, so they can be run singly or in another order.
class TestCashBankWindows : public QObject {
    Q_OBJECT
private slots:
    void accountBalanceIsInTheAccountsOwnCurrency_data();
    void accountBalanceIsInTheAccountsOwnCurrency();
    void moneyWindows_listShowFiveRowsAndTheAccountsCurrencyInWords_data();
    void moneyWindows_listShowFiveRowsAndTheAccountsCurrencyInWords();
    void newRowOpensItsPickersAtOnce_data();
    void newRowOpensItsPickersAtOnce();
    void newRowOfAnAccountTakesItsCurrency_data();
    void newRowOfAnAccountTakesItsCurrency();
    void bankNewRow_isDueToday();
    void dateBoxes_takeOneDate_data();
    void dateBoxes_takeOneDate();
    void comboLists_keepTheirOwnBackgroundUnderTheFocusColour_data();
    void comboLists_keepTheirOwnBackgroundUnderTheFocusColour();
    void bankNewRow_statusLineSaysWhatToDo();
    void cardWindows_showTheirTotalsAndTheirLists();
    void cardWindows_chartOptionShownOnlyUnderTheBankLedgerSwitch();
    void cardWindows_totalsLookReadOnlyInEntry_data();
    void cardWindows_totalsLookReadOnlyInEntry();
    void cardWindows_newCardStartsAtItsCode_data();
    void cardWindows_newCardStartsAtItsCode();
    void planWindow_kindNarrowsTheDirectionsAndNamesTheAmounts();
    void typedAmount_takesTheAmountFormWhenLeft_data();
    void typedAmount_takesTheAmountFormWhenLeft();
    void planSettlement_cashRowCarriesAllTheDaysRates_data();
    void planSettlement_cashRowCarriesAllTheDaysRates();
    void cashRow_postsToItsSiteUnderParameter15();
    void entryPageHoldsThePanelAndTheRowsMoneyValues_data();
    void entryPageHoldsThePanelAndTheRowsMoneyValues();
    void openers_data();
    void openers();
    void accountCardCommands_data();
    void accountCardCommands();
    void ledgerWindow_opensTheSourceRowAndTheAccountsWindows();
    void cashReceipt_savedChangedAndPrinted();
    void foreignAccountCard_cachedInItsOwnCurrency_throughTheOpener_data();
    void foreignAccountCard_cachedInItsOwnCurrency_throughTheOpener();
    void cashReceipt_printedAndExportedThenTheNextReceiptSaves();
    void cashDate_everyShortFormIsSavedAsTheDayItNames_data();
    void cashDate_everyShortFormIsSavedAsTheDayItNames();
    void cashGates_data();
    void cashGates();
    void cashDelete_removesTheRowAndItsPostings();
    void cashDelete_auditLine_data();
    void cashDelete_auditLine();
    void voucherRefused_savingTwiceStoresNothing_data();
    void voucherRefused_savingTwiceStoresNothing();
    void foreignRowVoucher_isWrittenInTlAtTheRowsRate_data();
    void foreignRowVoucher_isWrittenInTlAtTheRowsRate();
    void foreignReceipt_storedTlValueIsTheVoucherLinesAmount_data();
    void foreignReceipt_storedTlValueIsTheVoucherLinesAmount();
    void tlReceipt_onADayWithoutRates_valuesNothingAtOne();
    void storedRowCommands_throughTheOpener_data();
    void storedRowCommands_throughTheOpener();
    void noteLink_marksANoteTheCashRowCanPayCollected();
    void workProgramme_warnsAtOpeningUnderParameter17_data();
    void workProgramme_warnsAtOpeningUnderParameter17();
    void newRow_writesItsOnlineMonitorLine_data();
    void newRow_writesItsOnlineMonitorLine();
    void newCashIncome_sendsTheThankYouSms_data();
    void newCashIncome_sendsTheThankYouSms();
    void defaultAccountFile_givesANewRowItsBoxLedgerCode();
    void bankWithoutBankAccount_sendsTheUserToDefineOne();
    void bankTransfer_writesTheCounterRowOnTheOtherAccount();
    void bankAdvice_readsTheAmountOutInItsOwnCurrency();
    void bankExchange_writesTheConvertedAmountIntoTheOtherCurrencysAccount();
    void runningBalance_onePerBoxAndCurrency_data();
    void runningBalance_onePerBoxAndCurrency();
    void bankAccountCurrency_isPickedFromTheCashBoxesList();
    void boxCard_savedWithItsChartRowAndRecoded();
    void cardCodeChange_fromTheCardWindowsMenu_data();
    void cardCodeChange_fromTheCardWindowsMenu();
    void boxList_showsEachBoxsIncomeExpenseAndBalance();
    void bankWindow_showsTheFiguresOfTheBankOnScreenAtOpen();
    void bankWindow_aSideWithoutRowsIsAZeroInTheBanksCurrency_data();
    void bankWindow_aSideWithoutRowsIsAZeroInTheBanksCurrency();
    void cashQuickKinds_data();
    void cashQuickKinds();
    void cashQuickKind_changedDuringEntry_keepsAPickedAccount();
    void cashExchange_savesTheExpenseAndTheIncomeOfTheOtherCurrency();
    void cashBox_onlyADefinedBoxIsProposedAndWritten_data();
    void cashBox_onlyADefinedBoxIsProposedAndWritten();
    void cashTransfer_movesTheAmountToThePickedBox();
    void paymentToASupplier_takesItsKindFromTheAccount();
    void bankQuickKinds_data();
    void bankQuickKinds();
    void bankToCash_needsNoAccountCardAndNamesTheBoxAndTheBank();
    void cashToBank_bankRowNamesTheBoxAndEveryRowItsNumber();
    void quickFilters_reloadTheList();
    void listColours_data();
    void listColours();
    void analysisTab_quickLooksAndGroups();
    void bankImport_throughTheWindow();
    void accountCard_showsTheNewBalanceWhenTheCashWindowCloses();
    void cashAttachments_openForTheRowShown();
    void moneyEntryAidsThroughTheOpener_data();
    void moneyEntryAidsThroughTheOpener();
    void moneyStatusClearedOnCancel_data();
    void moneyStatusClearedOnCancel();
    void moneyNotesFilesAndBanks_openForTheRowShown();
    void emptyList_showsTheWindowsEmptyGridText();
    void creditCards_keptPerAccountMaskedWithoutSecurityCode();
    void creditCards_openFromTheAccountCard();
    void cashLinks_openTheirWindowsLockAndPick();
    void cashFilter_listsItsRowsWithTheirFigures();
    void cashListPrints_listWithItsFiguresTodaysRowsAndTheChooser();
    void bankReport_printsTheChosenLayoutWithTheCompanysName();
    void bankFilter_oneAccountThenEveryRow();
    void analysisDrillDowns_monthsOfALineAndTheRowOfAMovement();
    void captionsOfTheLoginLanguage();
    void accountWarnings_followTheAccountShownUntilHidden();
};

// The prefix "quick:" belongs to this test, not to the program: it tells openers() to use the
// quick menu's entry point with the rest of the text. The other commands are handed to open() as
// they stand, the reports under their menu path.
void TestCashBankWindows::openers_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("menu Kasa") << "Kasa"
                               << "nor::cashbank::Tfrm_kasa";
    QTest::newRow("menu Banka") << "Banka"
                                << "nor::cashbank::Tfrm_banka";
    QTest::newRow("quick kasa") << "quick:kasa"
                                << "nor::cashbank::Tfrm_kasa";
    QTest::newRow("quick banka") << "quick:banka"
                                 << "nor::cashbank::Tfrm_banka";
    QTest::newRow("menu Raporlar/Kasa") << "Raporlar/Kasa"
                                        << "nor::cashbank::Tfrm_kasarapor";
    QTest::newRow("menu Raporlar/Banka") << "Raporlar/Banka"
                                         << "nor::cashbank::Tfrm_bankarapor";
}

// Here the opener keeps its own way of showing windows, so open() runs a real modal dialog and
// does not return until something closes it.
void TestCashBankWindows::openers()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    Fixture f;
    shell::ModuleOpener opener(f.session, f.messages);
    registerCashBankWindows(opener);
    // Checks the registration itself, apart from whether the windows open under the user's rights.
    QVERIFY(opener.isAvailable(QStringLiteral("Kasa")));
    QVERIFY(opener.isAvailable(QStringLiteral("Banka")));

    QString seen;
    // Queued before the opening because open() blocks. When the dialog's loop starts, the timer
    // notes the class of the window in front and closes it, which lets open() return its outcome.
    QTimer::singleShot(0, [&seen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    // mid(6) cuts off "quick:", which is six characters long, leaving "kasa" or "banka".
    const auto outcome =
        command.startsWith(QLatin1String("quick:")) ? opener.OpenQuickMenuModule(command.mid(6)) : opener.open(command);
    QCOMPARE(outcome, shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, window);
    // An opening that put up a notice would still count as Opened, so the absence of messages is
    // checked on its own.
    QCOMPARE(f.messages.shown, QStringList());
}

// The two kinds of command differ in what the window lists: "Kasa" and "Banka" show the rows of
// the account alone, while "Yeni Kasa" opens a new row over the complete list. The kind of that
// new row follows the account's type, "Gelir" for a customer and "Gider" for a supplier.
void TestCashBankWindows::accountCardCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("musteritipi");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("mode");  // MoneyWindow::State
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("listed");

    // The states travel as int because a test data column needs a type Qt's meta-type system
    // knows; the test casts the recorded state the same way before comparing.
    const int locked = static_cast<int>(MoneyWindow::State::Locked);
    const int inserting = static_cast<int>(MoneyWindow::State::Inserting);
    QTest::newRow("Kasa: the card's cash rows")
        << "BitBtn5"
        << "ALICI"
        << "nor::cashbank::Tfrm_kasa" << locked << "Gelir" << QStringList{"C1", "C1"};
    // No bank row is saved in this test, so the bank window opens on an empty list with no kind in
    // the form.
    QTest::newRow("Banka: the card's bank rows") << "BitBtn10"
                                                 << "ALICI"
                                                 << "nor::cashbank::Tfrm_banka" << locked << "" << QStringList();
    // Three rows were saved, C1, C1 and then C2, and the list runs newest first: C2, C1, C1. The
    // new row itself is not in the list while it is in entry.
    QTest::newRow("Yeni Kasa for a customer")
        << "YeniKasa1"
        << "ALICI"
        << "nor::cashbank::Tfrm_kasa" << inserting << "Gelir" << QStringList{"C2", "C1", "C1"};
    QTest::newRow("Yeni Kasa for a supplier")
        << "YeniKasa1"
        << "SATICI"
        << "nor::cashbank::Tfrm_kasa" << inserting << "Gider" << QStringList{"C2", "C1", "C1"};
}

// Goes the way of a user on the account card: choose an account, press the command, and look at
// the window that comes up. The second half repeats one command without the entry right.
void TestCashBankWindows::accountCardCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, musteritipi);
    QFETCH(QString, window);
    QFETCH(int, mode);
    QFETCH(QString, kind);
    QFETCH(QStringList, listed);
    Fixture f;
    // Sets the account's type before the card loads. The saves below commit, and this change goes
    // with them.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update firmalar set musteritipi = :t where carikod = 'C1'"),
                {{QStringLiteral("t"), musteritipi}});
    saveCash(f.db(), QStringLiteral("C1"), 10);
    saveCash(f.db(), QStringLiteral("C1"), 20);
    saveCash(f.db(), QStringLiteral("C2"), 30);
    // The card itself asks for the rights of the module "cari", which the Fixture does not grant.
    test::grantRights(f.db(), QStringLiteral("cari"), shell::Rights::full());
    Opener o(f.session, f.messages);
    accounts::Tfrm_firma_girisi card(f.session, f.messages);
    // The card does not know the money windows by itself; this call connects its buttons and menu
    // items to the opener, so without it the clicks below would lead nowhere.
    accounts::wireAccountCard(card, o.opener);
    card.FormShow();
    // The commands work for the card's current account, so the list has to stand on C1 before one
    // is pressed.
    QVERIFY(card.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));

    if (command == QLatin1String("BitBtn5"))
        card.BitBtn5->click();
    else if (command == QLatin1String("BitBtn10"))
        card.BitBtn10->click();
    else
        card.YeniKasa1->trigger();

    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(o.opened.size(), 1);
    const Opened& seen = o.opened.first();
    QCOMPARE(seen.window, window);
    QCOMPARE(static_cast<int>(seen.mode), mode);
    QCOMPARE(seen.listed, listed);
    // The bank window is left out because its list is empty here and its form shows no account.
    if (window == QLatin1String("nor::cashbank::Tfrm_kasa")) {
        QCOMPARE(seen.carikod, QStringLiteral("C1"));
        QCOMPARE(seen.kind, kind);
    }

    // Without the cash module's entry right the window stays shut.
    test::grantRights(f.db(), QStringLiteral("kasa"), test::fullWith(Right::FORMGIRISI, QStringLiteral("H")));
    // FORMGIRISI set to "H" is what closes the door. Card and opener stay the same objects as
    // above, so the refusal shows that the right is looked up at the opening, not remembered from
    // the time they were made.
    test::grantRights(f.db(), QStringLiteral("banka"), test::fullWith(Right::FORMGIRISI, QStringLiteral("H")));
    o.opened.clear();
    card.BitBtn5->click();
    QVERIFY(o.opened.isEmpty());
    QCOMPARE(f.messages.last(), shell::refusal::kNoEntry);
}

// Two rows of one account make the double-click meaningful: the cash window has to come up on the
// second row's key, not merely on some row of C1.
void TestCashBankWindows::ledgerWindow_opensTheSourceRowAndTheAccountsWindows()
{
    Fixture f;
    saveCash(f.db(), QStringLiteral("C1"), 10);
    // The later of the two keys; the ledger row that came from it carries the same number in
    // EVRAKKAYITNO.
    const qint64 key = saveCash(f.db(), QStringLiteral("C1"), 20);
    test::grantRights(f.db(), QStringLiteral("cari hareket"), shell::Rights::full());
    Opener o(f.session, f.messages);
    o.onLedger = [key, &o](accounts::Tfrm_cari_hareket& ledger) {
        o.onLedger = nullptr;
        Dataset& rows = ledger.dataset();
        // A ledger row has its own key, so the row is searched by the key of its source,
        // EVRAKKAYITNO.
        QVERIFY(rows.locate(QStringLiteral("EVRAKKAYITNO"), key));
        ledger.cxGrid1DblClick();
        ledger.BitBtn5->click();
        ledger.BitBtn10->click();
    };
    // The ledger is asked for with a request object that carries the account's code and title, not
    // with a menu name.
    QCOMPARE(o.opener.open(accounts::LedgerWindowRequest{QStringLiteral("C1"), QStringLiteral("Müşteri A"), {}, false}),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(f.messages.shown, QStringList());
    // One ledger plus the three windows its double-click and two buttons opened.
    QCOMPARE(o.opened.size(), 4);
    QCOMPARE(o.opened[0].window, QStringLiteral("nor::accounts::Tfrm_cari_hareket"));
    // The source row: the cash window on that very row.
    QCOMPARE(o.opened[1].window, QStringLiteral("nor::cashbank::Tfrm_kasa"));
    QCOMPARE(o.opened[1].key, key);
    // "Kasa" and "Banka": the account's rows.
    QCOMPARE(o.opened[2].window, QStringLiteral("nor::cashbank::Tfrm_kasa"));
    QCOMPARE(o.opened[2].listed, (QStringList{"C1", "C1"}));
    QCOMPARE(o.opened[3].window, QStringLiteral("nor::cashbank::Tfrm_banka"));
}

// The same day in four spellings. A separator may be a dot or a slash or be missing, and a day and
// month without a year fall in the current year, which is why that row's expected date is
// computed.
void TestCashBankWindows::cashDate_everyShortFormIsSavedAsTheDayItNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("saved");
    QTest::newRow("d.M.yyyy") << "1.2.2026" << QDate(2026, 2, 1);
    QTest::newRow("ddMMyyyy") << "01022026" << QDate(2026, 2, 1);
    QTest::newRow("d/M/yyyy") << "1/2/2026" << QDate(2026, 2, 1);
    QTest::newRow("d.M: this year") << "1.2" << QDate(QDate::currentDate().year(), 2, 1);
}

// A date typed in any form the shared date input reads is the row's date,
// as the invoice window reads it.
void TestCashBankWindows::cashDate_everyShortFormIsSavedAsTheDayItNames()
{
    QFETCH(QString, typed);
    QFETCH(QDate, saved);
    Fixture f;
    // The date is typed through the form and read back from the table, so the reading of the short
    // form and the saving are checked together.
    auto w = f.shown<Tfrm_kasa>();
    QVERIFY(w->btn_yeniClick());
    fill(*w, {{"CARIKOD", "C1"}, {"CARIUNVAN", "Müşteri A"}, {"TUTAR", "100"}, {"ISLEMTARIHI", typed}});
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(f.rows(QStringLiteral("select islemtarihi from kasa")),
             QStringList{saved.toString(QStringLiteral("yyyy-MM-dd"))});
}

// One receipt followthrough its life in a single window: started, saved, changed, saved again and
// printed. Account rows are compared after each save, because a second save has to replace the
// postings of the first.
void TestCashBankWindows::cashReceipt_savedChangedAndPrinted()
{
    Fixture f;
    auto w = f.shown<Tfrm_kasa>();
    // The command buttons stay usable while the entry panel is locked.
    auto* yeni = w->findChild<QPushButton*>(QStringLiteral("btn_yeni"));
    // The panel holds the entry boxes; with it disabled the buttons outside still react, otherwise
    // nobody could start a row.
    QVERIFY(yeni && yeni->isEnabled() && !w->panel->isEnabled());
    // Pressed as a button here, while most tests call btn_yeniClick() directly; this covers the
    // connection between the two.
    yeni->click();
    QCOMPARE(w->state(), MoneyWindow::State::Inserting);
    QVERIFY(w->panel->isEnabled());
    // The new row starts from the window's defaults and the login's rates.
    QCOMPARE(w->text(QStringLiteral("ISLEMTURU")), QStringLiteral("Gelir"));
    QCOMPARE(w->text(QStringLiteral("KASAADI")), QStringLiteral("KASA"));
    // The typed rates 30 and 32 differ on purpose from the login's 29 and 31, so the stored values
    // reveal which pair was used. KARSIHESAP "E" asks for a second, balancing account row.
    fill(*w, {{"CARIKOD", "C1"},
              {"CARIUNVAN", "Müşteri A"},
              {"EVRAKNO", "M-1"},
              {"TUTAR", "100"},
              {"PARABIRIMI", "USD"},
              {"USDKURU", "30"},
              {"EUROKURU", "32"},
              {"KARSIHESAP", "E"}});
    QVERIFY(w->btn_kaydetClick());
    QCOMPARE(w->state(), MoneyWindow::State::Locked);
    QCOMPARE(w->statusBar->currentMessage(), QStringLiteral("KASA KAYDI BAŞARIYLA KAYDEDİLDİ."));
    // 100 USD at 30 are 3000 TL; 3000 / 32 gives 93.75 EURO. The dollar value is the amount itself
    // because the row is in USD.
    QCOMPARE(f.rows(QStringLiteral("select gelir, tltutari, dolartutari, eurotutari from kasa")),
             QStringList{"100.00|3000.00|100.00|93.75"});
    // The list shows the amounts as money.
    const Dataset& list = w->dataset();
    // The stored values are plain numbers; displayText() is what the list paints, with a dot for
    // thousands and a comma for decimals.
    QCOMPARE(list.displayText(0, list.fieldIndex(QStringLiteral("TUTAR"))), QStringLiteral("100,00"));
    QCOMPARE(list.displayText(0, list.fieldIndex(QStringLiteral("TLTUTARI"))), QStringLiteral("3.000,00"));
    const QString ledger = QStringLiteral(
        "select islemturu, borc, alacak, d_alacak, e_alacak, evrakcinsi from cari_hareket order by kayitno");
    const QStringList posted{"Nakit|0.00|100.00|100.00|93.75|KASA", "C.Hareket|100.00|0.00|<null>|<null>|KASA"};
    // The first row credits the account with 100, the second, kind "C.Hareket", debits it by the
    // same amount, as KARSIHESAP "E" asked. The balancing row has no dollar or euro credit, hence
    // the two nulls.
    QCOMPARE(f.rows(ledger), posted);
    // The row's rates are its own: the login keeps its rates.
    QCOMPARE(f.session.ctx.dolarkuru, 29.0);
    QCOMPARE(f.session.ctx.eurokuru, 31.0);

    // Changed and saved again: the same two account rows, never doubled.
    QVERIFY(w->btn_degistirClick());
    // "Open" is the state of a stored row being changed, "Inserting" that of a new one; both end
    // in "Locked" after a save.
    QCOMPARE(w->state(), MoneyWindow::State::Open);
    w->setText(QStringLiteral("ACIKLAMA"), QStringLiteral("düzeltme"));
    QVERIFY(w->btn_kaydetClick());
    // Same two texts as after the first save. If the change added postings instead of replacing
    // them, four rows would come back.
    QCOMPARE(f.rows(ledger), posted);
    QCOMPARE(f.rows(QStringLiteral("select count(*), max(aciklama) from kasa")), QStringList{"1|düzeltme"});

    // The receipt prints the row with its amount in words, in the row's own
    // currency: 100 USD is never read out as lira.
    // Pages are laid out while the print and its rows live, as the preview does.
    QString texts;
    // The hook replaces the preview. It lays the report out and copies its texts while the print
    // object is still alive, since nothing of it may be used once printClick() has returned.
    w->showPrint = [&texts](MoneyPrint& print) {
        texts = printedTexts(*print.report.prepare()).join(QLatin1Char('\n'));
    };
    QVERIFY(w->printClick());
    QVERIFY2(texts.contains(QStringLiteral("Yüz ABD Doları")), qPrintable(texts));
    QVERIFY2(!texts.contains(QStringLiteral("Yüz TL")), qPrintable(texts));
    QVERIFY2(texts.contains(QStringLiteral("Müşteri A")), qPrintable(texts));
}

// The card caches a balance in the account's own currency. A receipt credits the account, so
// 100.37 gives ALACAK 100.37 and BAKIYE = 0 - 100.37 = -100.37 with DURUM "A"; the line under the
// form shows the same balance without its sign and the word "Alacak".
void TestCashBankWindows::foreignAccountCard_cachedInItsOwnCurrency_throughTheOpener_data()
{
    QTest::addColumn<QString>("cardCurrency");  // HESAPPARABIRIMI of the account card
    QTest::addColumn<QString>("rowCurrency");   // PARABIRIMI of the cash row
    QTest::addColumn<QString>("card");          // BORC|ALACAK|BAKIYE|DURUM of the card after the save
    QTest::addColumn<QString>("status");        // the balance shown under the form

    QTest::newRow("USD account, USD receipt") << "USD"
                                              << "USD"
                                              << "0.00|100.37|-100.37|A"
                                              << "T.Borc: 0,00   T.Alacak: 100,37   Bakiye: 100,37   Alacak";
    QTest::newRow("EURO account, EURO receipt") << "EURO"
                                                << "EURO"
                                                << "0.00|50.59|-50.59|A"
                                                << "T.Borc: 0,00   T.Alacak: 50,59   Bakiye: 50,59   Alacak";
    // A row in another currency than the card's does not enter the cached balance: the sums stay 0
    // and DURUM is "S".
    QTest::newRow("TL account, USD receipt: the dollars stay out of its TL balance")
        << "TL"
        << "USD"
        << "0.00|0.00|0.00|S"
        << "T.Borc: 0,00   T.Alacak: 0,00   Bakiye: 0,00   Sıfır";
    // An account without a currency is treated as a TL account, so its TL receipt counts.
    QTest::newRow("account without a currency, TL receipt")
        << ""
        << "TL"
        << "0.00|100.37|-100.37|A"
        << "T.Borc: 0,00   T.Alacak: 100,37   Bakiye: 100,37   Alacak";
}

// A receipt from a USD account left its card at 0,00 USD: the cash window
// rewrote the card's cached balance from the account's TL rows alone, and the
// pickers and lists then showed the USD account with nothing on it.
void TestCashBankWindows::foreignAccountCard_cachedInItsOwnCurrency_throughTheOpener()
{
    QFETCH(QString, cardCurrency);
    QFETCH(QString, rowCurrency);
    QFETCH(QString, card);
    QFETCH(QString, status);
    Fixture f;
    // The account is made with its currency as an extra field, apart from C1 and C2, which have
    // none set here.
    test::addAccount(f.db(), {QStringLiteral("C3"),
                              QStringLiteral("Döviz Müşterisi"),
                              kCompany,
                              {{QStringLiteral("HESAPPARABIRIMI"), cardCurrency}}});
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    QString shown;
    // The save happens in a window the opener brought up, so the path from the menu to the card's
    // stored balance is covered as a whole.
    o.onMoney = [&](MoneyWindow& w) {
        w.findChild<QPushButton*>(QStringLiteral("btn_yeni"))->click();
        fill(w, {{"CARIKOD", "C3"},
                 {"CARIUNVAN", "Döviz Müşterisi"},
                 {"EVRAKNO", "M-1"},
                 {"TUTAR", "100,37"},
                 {"PARABIRIMI", rowCurrency},
                 {"USDKURU", "42,5"},
                 {"EUROKURU", "50"}});
        // The EURO row uses another amount than the others; it is written over the 100,37 filled
        // in above.
        if (rowCurrency == QLatin1String("EURO")) w.setText(QStringLiteral("TUTAR"), QStringLiteral("50,59"));
        QVERIFY(w.btn_kaydetClick());
        // Read inside the hook, because record() closes the window afterwards.
        shown = w.findChild<QLabel*>(QStringLiteral("lbl_bakiye"))->text();
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    // Read from the account table after the window closed: this is the balance the pickers and
    // lists take, not the label's text.
    QCOMPARE(f.rows(QStringLiteral("select borc, alacak, bakiye, durum from firmalar where carikod = 'C3'")),
             QStringList{card});
    QCOMPARE(shown, status);
}

// The receipt is printed through the preview and written to a PDF; the next
// receipts of the window save as the first did, even when a statement the
// save reuses is gone on the server ("invalid statement handle" on every
// later save until the program ended).
void TestCashBankWindows::cashReceipt_printedAndExportedThenTheNextReceiptSaves()
{
    // Three receipts in one window, with a print and an export after the first and the loss of two
    // server statements before the second.
    Fixture f;
    auto w = f.shown<Tfrm_kasa>();
    // Enters and saves one receipt; the number is what tells them apart. A failed check leaves
    // this lambda only, so the count of stored rows at the end is what proves that the three saves
    // went through.
    const auto receipt = [&](const QString& number) {
        QVERIFY(w->btn_yeniClick());
        fill(*w, {{"CARIKOD", "C1"},
                  {"CARIUNVAN", "Müşteri A"},
                  {"EVRAKNO", number},
                  {"TUTAR", "100"},
                  {"PARABIRIMI", "USD"},
                  {"USDKURU", "42,50"},
                  {"KARSIHESAP", "E"}});
        QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    };
    receipt(QStringLiteral("M-1"));
    // The folder and the PDF in it are removed when the variable goes out of scope.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("makbuz.pdf"));
    bool exported = false;
    // The preview window is built inside the hook because it works on the print's report, which
    // lives only during printClick(). exportTo() is called without showing the window.
    w->showPrint = [&](MoneyPrint& print) {
        ReportPreviewWindow preview(print.report.prepare(), &print.report, f.messages, w.get());
        exported = preview.exportTo(pdf);
    };
    QVERIFY(w->printClick());
    QVERIFY(exported && QFileInfo(pdf).size() > 0);
    // The box lookup's kept statements are freed behind the window's back, as
    // the server lets go of a statement: the next save prepares them anew.
    for (const char* by : {"kasaadi", "kasakodu"}) {
        // Raw server handle of the kept statement, copied out so that it can be used after the
        // Query object is gone.
        isc_stmt_handle handle = 0;
        {
            Query q(f.db(), f.db().defaultTransaction());
            // To reach the statement the next save will reuse, this has to be the text the box
            // lookup prepares. If the lookup's wording changes, this copy has to follow, or the
            // loop would drop a statement nobody else uses and the test would prove nothing.
            q.prepare(QStringLiteral("select first 1 kasakodu, kasaadi, parabirimi from kasalar where sirketkodu = :s "
                                     "and %1 = :v order by kayitno")
                          .arg(QLatin1String(by)));
            // Taken inside the block so that the Query has let go of the statement before it is
            // dropped.
            handle = q.handle();
        }
        ISC_STATUS_ARRAY status;
        // DSQL_drop frees the statement on the server while the program's own record of it stays.
        // Nothing checks the status, since the saves that follow show the effect.
        isc_dsql_free_statement(status, &handle, DSQL_drop);
    }
    receipt(QStringLiteral("M-2"));
    receipt(QStringLiteral("M-3"));
    // Three rows stand for three completed saves, the last of them after the statements had been
    // prepared anew.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from kasa")), QStringList{"3"});
}

// Each row is a stored cash row and the answer "Değiştir" gives for it; an empty refusal means
// that the row opens. The age limit is inclusive: 365 days still opens, 366 does not. A lock stops
// a user without TAMYETKI and lets one with it through.
void TestCashBankWindows::cashGates_data()
{
    QTest::addColumn<QString>("source");  // EVRAKTURU of the stored row
    QTest::addColumn<int>("ageDays");
    QTest::addColumn<QString>("kilit");
    QTest::addColumn<QString>("rights");  // "full", "noTamyetki", "noDegistirme"
    QTest::addColumn<QString>("refusal");

    QTest::newRow("own row") << "KASA" << 0 << "H"
                             << "full"
                             << "";
    QTest::newRow("exactly 365 days") << "KASA" << 365 << "H"
                                      << "full"
                                      << "";
    QTest::newRow("older than 365 days") << "KASA" << 366 << "H"
                                         << "full" << message::kTimeIsUp;
    QTest::newRow("invoice's row") << "FTR" << 0 << "H"
                                   << "full" << message::kOtherSource;
    QTest::newRow("locked, no full rights") << "KASA" << 0 << "E"
                                            << "noTamyetki" << message::kCashLockedRow;
    QTest::newRow("locked, full rights") << "KASA" << 0 << "E"
                                         << "full"
                                         << "";
}

void TestCashBankWindows::cashGates()
{
    QFETCH(QString, source);
    QFETCH(int, ageDays);
    QFETCH(QString, kilit);
    QFETCH(QString, rights);
    QFETCH(QString, refusal);
    Fixture f;
    // The Fixture already granted full rights, so only the restricted case replaces them, and does
    // so before the window is made.
    if (rights == QLatin1String("noTamyetki"))
        test::grantRights(f.db(), QStringLiteral("kasa"), test::rightsWithout({Right::TAMYETKI}));
    CashBookRow row;
    row.kasaadi = QStringLiteral("KASA");
    row.carikod = QStringLiteral("C1");
    row.islemturu = QStringLiteral("Gelir");
    row.islemcinsi = QStringLiteral("Nakit");
    row.parabirimi = QStringLiteral("TL");
    row.tutar = 10;
    row.kilit = kilit;
    row.islemtarihi = QDateTime(QDate::currentDate().addDays(-ageDays), QTime(0, 0));
    // The record's origin names the company and the EVRAKTURU under test. With "FTR" the row
    // belongs to an invoice and has to be changed there, which is what the refusal says.
    BookRecord<CashBookRow> record{0, {kCompany, source, std::nullopt}, row};
    CashBook(f.db(), f.db().defaultTransaction()).writeRecord(record);
    f.db().defaultTransaction().commitWrites();

    auto w = f.shown<Tfrm_kasa>();
    // It is the only row, so the window stands on it at once and the button needs no search.
    QCOMPARE(w->currentKey(), record.kayitno);
    const bool opened = w->btn_degistirClick();
    // The return value, the message and the state have to agree: a refused change leaves the
    // window locked with exactly one message.
    QCOMPARE(opened, refusal.isEmpty());
    QCOMPARE(f.messages.shown, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(w->state(), refusal.isEmpty() ? MoneyWindow::State::Open : MoneyWindow::State::Locked);
}

// Saves a receipt through the window and deletes it again, first from a window opened under lesser
// rights.
void TestCashBankWindows::cashDelete_removesTheRowAndItsPostings()
{
    Fixture f;
    auto w = f.shown<Tfrm_kasa>();
    QVERIFY(w->btn_yeniClick());
    fill(*w, {{"CARIKOD", "C2"}, {"CARIUNVAN", "Müşteri B"}, {"EVRAKNO", "M-2"}, {"TUTAR", "250"}});
    QVERIFY(w->btn_kaydetClick());
    // One posting, not two, because KARSIHESAP was not set to "E" this time.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{"1"});

    // Without the delete right nothing goes.
    test::grantRights(f.db(), QStringLiteral("kasa"), test::rightsWithout({Right::SILME}));
    // A second window is needed: the first one, opened with full rights, still deletes further
    // down, so a window goes by the rights it found when it was made.
    auto limited = f.shown<Tfrm_kasa>();
    QVERIFY(!limited->btn_silClick());
    QCOMPARE(f.messages.last(), shell::refusal::kNotAuthorised);

    f.messages.shown.clear();
    // No answers are queued, and the question counts as answered with yes; the recorded texts are
    // the question followed by the notice that the row is gone.
    QVERIFY(w->btn_silClick());
    QCOMPARE(f.messages.shown, (QStringList{shell::RecordFrame::kDeleteQuestion, shell::RecordFrame::kDeleted}));
    // rdb$database is Firebird's one-row system table, used to get three results as one line. The
    // account's balance back at 0.00 shows that deletion undoes the posting and the card's figure,
    // not just the cash row.
    QCOMPARE(f.rows(QStringLiteral("select (select count(*) from kasa), (select count(*) from cari_hareket), "
                                   "(select bakiye from firmalar where carikod = 'C2') from rdb$database")),
             QStringList{"0|0|0.00"});
}

// Both windows run through the same three states of the log file. The file is a switch as well as
// a target: without it nothing is logged, and with it the deletion depends on the line being
// written.
void TestCashBankWindows::cashDelete_auditLine_data()
{
    QTest::addColumn<bool>("bank");
    QTest::addColumn<QString>("log");  // "none", "empty" or "unwritable" (a folder of that name)
    for (const bool bank : {false, true}) {
        const char* window = bank ? "bank" : "cash";
        QTest::addRow("%s, no log.txt: nothing written, no file made", window) << bank << QStringLiteral("none");
        QTest::addRow("%s, empty log.txt: one line", window) << bank << QStringLiteral("empty");
        QTest::addRow("%s, log.txt cannot be written: nothing deleted", window) << bank << QStringLiteral("unwritable");
    }
}

// The outcome of the deletion is read from the database and the file, since the three cases differ
// in both.
void TestCashBankWindows::cashDelete_auditLine()
{
    QFETCH(bool, bank);
    QFETCH(QString, log);
    Fixture f;
    // The bank window refuses a new row while the company has no bank account, so one is defined
    // first.
    if (bank)
        test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCBANKALAR"),
                        {{"SIRKETKODU", kCompany}, {"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    f.db().defaultTransaction().commitWrites();
    QTemporaryDir folder;
    // Points the program folder at an empty directory before the window exists, so that the
    // log.txt found or missing is this test's own.
    f.session.ctx.programyolu = folder.path();
    const QString path = QDir(folder.path()).filePath(QStringLiteral("log.txt"));
    if (log == QLatin1String("empty")) {
        QFile file(path);
        // Opening for writing creates the file with no content, and it is closed at the end of
        // this block, before the window writes to it.
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (log == QLatin1String("unwritable")) {
        // A folder cannot be opened as a file for writing, which makes the log line fail on any
        // platform without touching file permissions.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("log.txt")));
    }
    // Held as the base class, because the steps that follow are the same for both windows.
    std::unique_ptr<MoneyWindow> w;
    if (bank)
        w = f.shown<Tfrm_banka>();
    else
        w = f.shown<Tfrm_kasa>();
    QVERIFY(w->btn_yeniClick());
    fill(*w, {{"CARIKOD", "C2"},
              {"CARIUNVAN", "Müşteri B"},
              {"EVRAKNO", "M-2"},
              {"TUTAR", "1250,5"},
              {"ACIKLAMA", "Peşinat"}});
    if (bank) fill(*w, {{"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}});
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('|'))));
    // Date and kind are kept before the deletion, since the form no longer shows the row
    // afterwards and the log line has to contain them as they were shown.
    const QString shownDate = w->text(QStringLiteral("ISLEMTARIHI"));
    const QString shownKind = w->text(QStringLiteral("ISLEMTURU"));
    const QString table = bank ? QStringLiteral("banka") : QStringLiteral("kasa");
    f.messages.shown.clear();
    // The return value is not looked at here: the counts below tell the cases apart, with one row
    // and one posting left when the log could not be written.
    w->btn_silClick();
    const QStringList left =
        f.rows(QStringLiteral("select (select count(*) from %1), (select count(*) from cari_hareket) from rdb$database")
                   .arg(table));
    if (log == QLatin1String("unwritable")) {
        QCOMPARE(left, QStringList{"1|1"});
        QVERIFY(!f.messages.shown.contains(shell::RecordFrame::kDeleted));
        return;
    }
    QCOMPARE(left, QStringList{"0|0"});
    if (log == QLatin1String("none")) {
        QVERIFY(!QFile::exists(path));
        return;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The log is written in the Turkish Windows code page, not in UTF-8, so the bytes are decoded
    // before the text is split.
    const QString text = cp1254::decode(file.readAll());
    // Exactly one line break, at the end, means exactly one complete line.
    QVERIFY2(text.endsWith(QStringLiteral("\r\n")) && text.count(QStringLiteral("\r\n")) == 1, qPrintable(text));
    // The line's parts are joined by four hyphens. Index 0 is the heading, 1 the user, 4 the
    // company, and from 5 on come the title, kind, date and amount, plus the description for a
    // cash row.
    const QStringList parts = text.trimmed().split(QStringLiteral("----"));
    QCOMPARE(parts.first(), bank ? QStringLiteral("BANKA SİLME") : QStringLiteral("KASA SİLME"));
    QCOMPARE(parts[1], QStringLiteral("ali"));
    QCOMPARE(parts[4], kCompany);
    // The amount typed as 1250,5 appears with two decimals and a comma but without a thousands
    // dot, unlike the amounts on screen.
    QStringList fields{QStringLiteral("Müşteri B"), shownKind, shownDate, QStringLiteral("1250,50")};
    if (!bank) fields << QStringLiteral("Peşinat");  // the bank line has no description
    QCOMPARE(parts.mid(5), fields);
    QCOMPARE(shownKind, QString::fromUtf8(bank ? "Giriş" : "Gelir"));
}

// Each window lacks one of its two codes in a way of its own: the fixture's box has no code, and
// the bank row has no counter code.
void TestCashBankWindows::voucherRefused_savingTwiceStoresNothing_data()
{
    QTest::addColumn<bool>("bank");
    QTest::newRow("cash window, no box code") << false;
    QTest::newRow("bank window, no ledger code") << true;
}

// With "Genel Muhasebe" on, the row and its voucher are one unit of work: a
// refused voucher stores nothing, the user is told why and the window stays
// in entry, so pressing "Kaydet" again cannot store the row a second time.
void TestCashBankWindows::voucherRefused_savingTwiceStoresNothing()
{
    QFETCH(bool, bank);
    Fixture f;
    const MoneyParameters::Window kind = bank ? MoneyParameters::Window::Bank : MoneyParameters::Window::Cash;
    // Parameters have to be stored before one can be switched: the UPDATE below finds its row by
    // name and would change nothing in an empty table.
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(MoneyParameters::windowKey(kind), MoneyParameters::definitions(kind), f.messages));
    // Parameters are found by the number their name starts with, which differs between the
    // windows: 07 for the bank and 08 for cash.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = :w and "
                               "PARAMETREADI starting with :n"),
                {{QStringLiteral("w"), MoneyParameters::windowKey(kind)},
                 {QStringLiteral("n"), bank ? QStringLiteral("07-") : QStringLiteral("08-")}});
    if (bank)
        test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCBANKALAR"),
                        {{"SIRKETKODU", kCompany}, {"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    f.db().defaultTransaction().commitWrites();
    // Full contents of the tables a save could touch, including the cards of the account and the
    // bank. Comparing whole rows also catches a balance that was changed and left behind.
    const auto everything = [&f] {
        QStringList out;
        for (const char* t : {"kasa", "banka", "cari_hareket", "gmuhasebe1", "firmalar", "bankalar"})
            out << f.rows(QStringLiteral("select * from %1 order by 1").arg(QString::fromLatin1(t)));
        return out;
    };
    // Taken after the setup is committed and before the window opens, so a difference found later
    // is the save's doing.
    const QStringList before = everything();

    std::unique_ptr<MoneyWindow> w;
    if (bank)
        w = f.shown<Tfrm_banka>();
    else
        w = f.shown<Tfrm_kasa>();
    QVERIFY(w->btn_yeniClick());
    fill(*w, {{"CARIKOD", "C1"}, {"CARIUNVAN", "Müşteri A"}, {"EVRAKNO", "M-1"}, {"TUTAR", "100"}});
    if (bank)
        fill(*w, {{"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}});
    else
        QCOMPARE(w->text(QStringLiteral("KASAKODU")), QString());
    // The second press matters as much as the first: the row is still in entry, and a part stored
    // by the first attempt would show up here or be doubled.
    for (int press = 0; press < 2; ++press) {
        f.messages.shown.clear();
        QVERIFY(!w->btn_kaydetClick());
        // The user is told which two codes the voucher lacks, not the voucher writer's line number.
        QVERIFY2(f.messages.shown.contains(bank ? MoneyVoucher::kBankMissingCodes : MoneyVoucher::kCashMissingCodes),
                 qPrintable(f.messages.shown.join(QLatin1Char('|'))));
        QCOMPARE(w->state(), MoneyWindow::State::Inserting);
        QCOMPARE(everything(), before);
    }
}

// With "08-Genel Muhasebe" (cash) or "07-…" (bank) on, a 100 USD receipt
// worth 4.250 TL once wrote voucher lines of 100,00 into the TL ledger.
void TestCashBankWindows::foreignRowVoucher_isWrittenInTlAtTheRowsRate_data()
{
    QTest::addColumn<bool>("bank");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("tl");
    QTest::newRow("cash, 100 USD at 42,50") << false << "USD"
                                            << "100"
                                            << "4250.00";
    QTest::newRow("bank, 100 USD at 42,50") << true << "USD"
                                            << "100"
                                            << "4250.00";
    QTest::newRow("cash, 10,59 EURO at 45,00") << false << "EURO"
                                               << "10,59"
                                               << "476.55";
    QTest::newRow("cash, TL as it stands") << false << "TL"
                                           << "100"
                                           << "100.00";
}

// Reads the ledger voucher that a save writes when the ledger switch is on, for a cash and a bank
// row, and compares both of its lines.
void TestCashBankWindows::foreignRowVoucher_isWrittenInTlAtTheRowsRate()
{
    QFETCH(bool, bank);
    QFETCH(QString, currency);
    QFETCH(QString, amount);
    QFETCH(QString, tl);
    Fixture f;
    const MoneyParameters::Window kind = bank ? MoneyParameters::Window::Bank : MoneyParameters::Window::Cash;
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(MoneyParameters::windowKey(kind), MoneyParameters::definitions(kind), f.messages));
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = :w and "
                               "PARAMETREADI starting with :n"),
                {{QStringLiteral("w"), MoneyParameters::windowKey(kind)},
                 {QStringLiteral("n"), bank ? QStringLiteral("07-") : QStringLiteral("08-")}});
    // The ledger accounts the voucher lines name: the bank's code, the box's code and the counter
    // account.
    for (const char* code : {"BA", "100.01", "120.01"})
        test::insertRow(f.db(), QStringLiteral("HESAPPLANI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCHESAPPLANI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("MUHASEBEKODU"), QString::fromLatin1(code)},
                         {QStringLiteral("HESAPADI"), QString::fromLatin1(code)}});
    if (bank)
        test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCBANKALAR"),
                        {{"SIRKETKODU", kCompany}, {"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "USD"}});
    f.db().defaultTransaction().commitWrites();

    std::unique_ptr<MoneyWindow> w;
    if (bank)
        w = f.shown<Tfrm_banka>();
    else
        w = f.shown<Tfrm_kasa>();
    QVERIFY(w->btn_yeniClick());
    // The rates are typed into the row, so the result does not rest on the login's 29 and 31.
    // MUHASEBEKODU is the counter side of the voucher.
    fill(*w, {{"CARIKOD", "C1"},
              {"CARIUNVAN", "Müşteri A"},
              {"EVRAKNO", "M-1"},
              {"TUTAR", amount},
              {"PARABIRIMI", currency},
              {"USDKURU", "42,5"},
              {"EUROKURU", "45"},
              {"MUHASEBEKODU", "120.01"}});
    // The window's own side of the voucher comes from the bank's code or from the box's code, so
    // each window gets the one it needs.
    if (bank)
        fill(*w, {{"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}});
    else
        fill(*w, {{"KASAKODU", "100.01"}});
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('|'))));
    const QString own = bank ? QStringLiteral("BA") : QStringLiteral("100.01");
    // Money coming in debits the bank or box and credits the counter account. Ordered by
    // EVRAKSIRANO, the window's own line is first, for instance "100.01|4250.00|0.00" and then
    // "120.01|0.00|4250.00".
    QCOMPARE(f.rows(QStringLiteral("select hesapkodu, borc, alacak from gmuhasebe1 order by evraksirano")),
             (QStringList{own + QLatin1Char('|') + tl + QStringLiteral("|0.00"), QStringLiteral("120.01|0.00|") + tl}));
}

// A 100,37 USD receipt at 42,50 once stored TLTUTARI 4265.725 while its
// voucher lines and the screen said 4.265,73: the stored values are money,
// in whole kuruş, and the TL value is the voucher line's amount exactly.
void TestCashBankWindows::foreignReceipt_storedTlValueIsTheVoucherLinesAmount_data()
{
    // The TL value is rounded first and the others follow from it. 100.37 x 42.50 = 4265.725
    // becomes 4265.73, and 4265.73 / 45.15 = 94.48. 33.33 x 45.15 = 1504.8495 becomes 1504.85, and
    // 1504.85 / 42.50 = 35.41. 1000 TL give 23.53 and 22.15.
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("tl");
    QTest::addColumn<double>("usd");
    QTest::addColumn<double>("euro");
    QTest::newRow("100,37 USD at 42,50") << "USD"
                                         << "100,37" << 4265.73 << 100.37 << 94.48;
    QTest::newRow("33,33 EURO at 45,15") << "EURO"
                                         << "33,33" << 1504.85 << 35.41 << 33.33;
    QTest::newRow("1.000 TL") << "TL"
                              << "1000" << 1000.0 << 23.53 << 22.15;
}

// Compares doubles with ==, which works because a value stored in whole kuruş and the literal in
// the table are the nearest double to the same decimal number.
void TestCashBankWindows::foreignReceipt_storedTlValueIsTheVoucherLinesAmount()
{
    QFETCH(QString, currency);
    QFETCH(QString, amount);
    QFETCH(double, tl);
    QFETCH(double, usd);
    QFETCH(double, euro);
    Fixture f;
    const MoneyParameters::Window kind = MoneyParameters::Window::Cash;
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(MoneyParameters::windowKey(kind), MoneyParameters::definitions(kind), f.messages));
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = :w and "
                               "PARAMETREADI starting with '08-'"),
                {{QStringLiteral("w"), MoneyParameters::windowKey(kind)}});
    for (const char* code : {"100.01", "120.01"})
        test::insertRow(f.db(), QStringLiteral("HESAPPLANI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCHESAPPLANI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("MUHASEBEKODU"), QString::fromLatin1(code)},
                         {QStringLiteral("HESAPADI"), QString::fromLatin1(code)}});
    f.db().defaultTransaction().commitWrites();

    Opener o(f.session, f.messages);
    // The row gets both ledger codes, so that the save also writes the voucher whose amounts are
    // compared below.
    o.onMoney = [&](MoneyWindow& w) {
        QVERIFY(w.btn_yeniClick());
        fill(w, {{"CARIKOD", "C1"},
                 {"CARIUNVAN", "Müşteri A"},
                 {"EVRAKNO", "M-1"},
                 {"TUTAR", amount},
                 {"PARABIRIMI", currency},
                 {"USDKURU", "42,5"},
                 {"EUROKURU", "45,15"},
                 {"MUHASEBEKODU", "120.01"},
                 {"KASAKODU", "100.01"}});
        QVERIFY2(w.btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('|'))));
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);

    Database& db = f.db();
    Transaction& tr = db.defaultTransaction();
    // Reads one number without going through text, because rows() would print two decimals and
    // hide a third.
    const auto value = [&](const char* sql) { return Query::scalar(db, tr, QString::fromLatin1(sql)).toDouble(); };
    const double storedTl = value("select tltutari from kasa");
    // Exact comparisons: a fraction of a kuruş is the fault.
    QVERIFY2(storedTl == tl, qPrintable(QString::number(storedTl, 'f', 6)));
    const double storedUsd = value("select dolartutari from kasa");
    const double storedEuro = value("select eurotutari from kasa");
    QVERIFY2(storedUsd == usd, qPrintable(QString::number(storedUsd, 'f', 6)));
    QVERIFY2(storedEuro == euro, qPrintable(QString::number(storedEuro, 'f', 6)));
    QVERIFY2(value("select borc from gmuhasebe1 where evraksirano = 1") == storedTl,
             qPrintable(f.rows(QStringLiteral("select borc from gmuhasebe1")).join('|')));
    QVERIFY(value("select alacak from gmuhasebe1 where evraksirano = 2") == storedTl);
}

// A TL receipt of 1.000 on a day without rates once showed "Usd 1000,00"
// and "Euro 1000,00" beside "USD Kuru 1,00": the login's stand-in rate of 1
// was taken for the day's rate.
void TestCashBankWindows::tlReceipt_onADayWithoutRates_valuesNothingAtOne()
{
    Fixture f;
    // Set before the window is made, since a new row takes its rates from the login.
    f.session.ctx.dolarkuru = 1.0;  // the login's stand-in of a day without rates
    f.session.ctx.eurokuru = 1.0;
    auto w = f.shown<Tfrm_kasa>();
    QVERIFY(w->btn_yeniClick());
    // A rate of 1 is treated as "no rate", so the boxes stay empty instead of offering a rate of
    // 1,00.
    QCOMPARE(w->text(QStringLiteral("USDKURU")), QString());
    QCOMPARE(w->text(QStringLiteral("EUROKURU")), QString());
    fill(*w, {{"CARIKOD", "C1"}, {"CARIUNVAN", "Müşteri A"}, {"EVRAKNO", "M-9"}, {"TUTAR", "1000"}});
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('|'))));
    // Without rates the foreign values are null and not 0: a zero would claim that the receipt was
    // worth nothing in dollars.
    QCOMPARE(f.rows(QStringLiteral("select tltutari, dolartutari, eurotutari, usdkuru, eurokuru from kasa")),
             QStringList{QStringLiteral("1000.00|<null>|<null>|<null>|<null>")});
    // "İşlemin Parasal Değerleri": the TL value, and no dollar taken for a lira.
    QCOMPARE(w->text(QStringLiteral("TLTUTARI")), QStringLiteral("1.000,00"));
    QCOMPARE(w->text(QStringLiteral("DOLARTUTARI")), QString());
    QCOMPARE(w->text(QStringLiteral("EUROTUTARI")), QString());
    QCOMPARE(w->text(QStringLiteral("USDKURU")), QString());
}

// The commands over stored rows, as the program opens the cash and bank
// windows: "Bakiye Güncelle" writes the running balance in the list's order
// over stale balances, the side repair sets income and expense from the
// amounts, "Muhasebeleştir" refuses a row without its two codes and writes
// the voucher of one that has them, and Ctrl+P prints the row shown.
// "Senet ile İlişkilendir" in the cash window: the row's account's notes in
// the portfolio its amount can pay, one of them confirmed as collected; the
// cash row itself stays as it is.
void TestCashBankWindows::noteLink_marksANoteTheCashRowCanPayCollected()
{
    // The cash row is inserted directly with an income of 600, and the notes around it are chosen
    // so that just one of them qualifies.
    Fixture f;
    const qint64 cash =
        test::insertRow(f.db(), QStringLiteral("KASA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKASA"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A")},
                         {QStringLiteral("KASAADI"), QStringLiteral("KASA")},
                         {QStringLiteral("ISLEMTURU"), QStringLiteral("Gelir")},
                         {QStringLiteral("ISLEMCINSI"), QStringLiteral("Nakit")},
                         {QStringLiteral("TUTAR"), 600.0},
                         {QStringLiteral("GELIR"), 600.0},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                         {QStringLiteral("EVRAKTURU"), QStringLiteral("KASA")},
                         {QStringLiteral("KILIT"), QStringLiteral("H")},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    // Of C1's notes only the 500 fits the 600; C2's note is another account's.
    const std::tuple<const char*, double> notes[] = {{"C1", 500.0}, {"C1", 800.0}, {"C2", 100.0}};
    // All three notes are in the portfolio and five days past their date. The 800 is more than the
    // row's 600, and the 100 would fit but belongs to C2, so amount and account are both put to
    // the test.
    for (const auto& [account, amount] : notes)
        test::insertRow(f.db(), QStringLiteral("SENETLER"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCSENETLER"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("GIRISCARIKODU"), QString::fromLatin1(account)},
                         {QStringLiteral("TARIHI"), QDateTime(QDate::currentDate().addDays(-5), QTime(0, 0))},
                         {QStringLiteral("VADELITUTAR"), amount},
                         {QStringLiteral("ODEMEDURUMU"), QStringLiteral("PORTFÖY")}});
    f.db().defaultTransaction().commitWrites();
    // Full copy of the cash rows, compared at the end to show that linking changes the note and
    // leaves the cash row alone.
    const QStringList cashBefore = f.rows(QStringLiteral("select * from kasa"));

    Opener o(f.session, f.messages);
    // Starts at -1 so that a detail window that did not appear cannot be mistaken for one with an
    // empty list.
    int listed = -1;
    QString caption;
    o.onMoney = [&](MoneyWindow& w) {
        // The command works for the row the window stands on.
        QVERIFY(w.dataset().locate(QStringLiteral("KAYITNO"), cash));
        auto* command = w.findChild<QAction*>(QStringLiteral("Senetilelikilendir1"));
        QVERIFY(command && command->isEnabled());
        QCOMPARE(command->text(), QStringLiteral("Senet ile İlişkilendir"));
        // Queued ahead of the command, because the command blocks while the detail window is open.
        // Naming the window as context drops the timer if the window goes away first.
        QTimer::singleShot(0, &w, [&] {
            auto* detail = qobject_cast<shell::Tfrm_detay*>(QApplication::activeModalWidget());
            QVERIFY(detail);
            // Closes the detail window on the way out of the lambda, so that the modal call
            // returns control even if the steps below end early.
            const auto closeAtEnd = qScopeGuard([detail] { detail->close(); });
            caption = detail->windowTitle();
            listed = detail->collection().list().rowCount();
            // The confirmation applies to the current row of the collection, so the row is chosen
            // before Onayla1 is pressed.
            detail->collection().list().setCurrentRow(0);
            detail->Onayla1->trigger();
        });
        // Returns once the queued lambda has closed the detail window; caption and count are set
        // by then.
        command->trigger();
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(caption, shell::NoteCollection::kCaption);
    QCOMPARE(listed, 1);
    // Confirming moves the one note to "TAHSİL"; the other two stay "PORTFÖY".
    QCOMPARE(f.rows(QStringLiteral("select giriscarikodu, vadelitutar, odemedurumu from senetler order by kayitno")),
             (QStringList{"C1|500.00|TAHSİL", "C1|800.00|PORTFÖY", "C2|100.00|PORTFÖY"}));
    QCOMPARE(f.rows(QStringLiteral("select * from kasa")), cashBefore);
}

// The customer's name identifies the warning. Each window has exactly one waiting job of its own,
// so a second name would betray a job meant for another module, title or day.
void TestCashBankWindows::workProgramme_warnsAtOpeningUnderParameter17_data()
{
    QTest::addColumn<bool>("bank");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("customers");  ///< of the warnings shown, in order
    QTest::newRow("cash window, switch on") << false << "E" << QStringList{"Kasa Müşterisi"};
    QTest::newRow("cash window, switch off") << false << "H" << QStringList{};
    QTest::newRow("bank window, switch on") << true << "E" << QStringList{"Banka Müşterisi"};
}

// The jobs of the work programme waiting for the user's title and addressed
// to the window's module are shown one by one when the window opens.
void TestCashBankWindows::workProgramme_warnsAtOpeningUnderParameter17()
{
    // The switch is parameter 17 in both windows, unlike the ledger switch, whose number differs
    // between them.
    QFETCH(bool, bank);
    QFETCH(QString, value);
    QFETCH(QStringList, customers);
    Fixture f;
    // The login's title decides which jobs concern the user; the jobs name it in PERSONELKODU.
    f.session.ctx.unvan = QStringLiteral("MUHASEBE");
    const MoneyParameters::Window kind = bank ? MoneyParameters::Window::Bank : MoneyParameters::Window::Cash;
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(MoneyParameters::windowKey(kind), MoneyParameters::definitions(kind), f.messages));
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = :v where FORMADI = :w and "
                               "PARAMETREADI starting with '17-'"),
                {{QStringLiteral("v"), value}, {QStringLiteral("w"), MoneyParameters::windowKey(kind)}});
    // A job for each module, one for another title and one not due yet.
    const std::tuple<const char*, const char*, const char*, int> jobs[] = {{"Kasa Müşterisi", "KASA", "MUHASEBE", -2},
                                                                           {"Banka Müşterisi", "BANKA", "MUHASEBE", -1},
                                                                           {"Başkasının", "KASA,BANKA", "SATIŞ", -1},
                                                                           {"Yarının", "KASA,BANKA", "MUHASEBE", 1}};
    for (const auto& [customer, module, staff, days] : jobs)
        test::insertRow(f.db(), QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCISPROGRAMI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("CARIUNVAN"), QString::fromUtf8(customer)},
                         {QStringLiteral("BASLAMATARIHI"), QDate::currentDate().addDays(days)},
                         {QStringLiteral("SONUC"), QStringLiteral("BEKLIYOR")},
                         {QStringLiteral("PERSONELKODU"), QString::fromUtf8(staff)},
                         {QStringLiteral("PERSONELSONUC1"), QStringLiteral("BEKLIYOR")},
                         {QStringLiteral("MODULADI"), QString::fromLatin1(module)},
                         {QStringLiteral("MODULUYARISI"), QStringLiteral("E")}});
    // The seeding above may leave messages of its own, so they are cleared after this commit and
    // before the window opens.
    f.db().defaultTransaction().commitWrites();
    f.messages.shown.clear();
    Opener o(f.session, f.messages);
    QCOMPARE(o.opener.open(bank ? QStringLiteral("Banka") : QStringLiteral("Kasa")),
             shell::ModuleOpener::Outcome::Opened);
    QStringList shown;
    // A warning is recognised by its spaced-out heading, which lets other messages pass unnoticed.
    // The name is cut out between "MÜŞTERİ ADI = " and the end of that line.
    for (const QString& m : std::as_const(f.messages.shown))
        if (m.startsWith(QStringLiteral("İ Ş     P R O G R A M I")))
            shown << m.section(QStringLiteral("MÜŞTERİ ADI = "), 1).section(QLatin1Char('\n'), 0, 0);
    QCOMPARE(shown, customers);
}

// The cash and the bank window share these commands but name them differently and keep them over
// different columns, so both are run through the same steps.
void TestCashBankWindows::storedRowCommands_throughTheOpener_data()
{
    QTest::addColumn<bool>("bank");
    QTest::newRow("cash window") << false;
    QTest::newRow("bank window") << true;
}

// The steps build on each other inside the hook: repair the sides, write the balances, try the
// voucher without codes, add the codes, try again with three answers, print.
void TestCashBankWindows::storedRowCommands_throughTheOpener()
{
    QFETCH(bool, bank);
    Fixture f;
    const QString table = bank ? QStringLiteral("banka") : QStringLiteral("kasa");
    // The bank's columns and kinds differ from the cash window's only by name; the rest of the
    // test works on these five words.
    const QString in = bank ? QStringLiteral("giris") : QStringLiteral("gelir");
    const QString out = bank ? QStringLiteral("cikis") : QStringLiteral("gider");
    const QString inKind = bank ? QStringLiteral("Giriş") : QStringLiteral("Gelir");
    const QString outKind = bank ? QStringLiteral("Çıkış") : QStringLiteral("Gider");
    // Three stored rows of one box or bank account with stale balances and one income without its side.
    QList<qint64> keys;
    // Kind, TUTAR, and the value on its side. The third row has an amount of 5.5 but 0 on the
    // income side, which is what the side repair has to put right.
    const std::tuple<const char*, double, double> rows[] = {
        {"in", 100.0, 100.0}, {"out", 30.0, 30.0}, {"in", 5.5, 0.0}};
    for (const auto& [kind, amount, side] : rows) {
        const bool income = QString::fromLatin1(kind) == QLatin1String("in");
        // Each row also gets a balance of 999, a figure the correct running balance does not reach
        // at any point, so a row that was passed over stands out.
        keys << test::insertRow(f.db(), table.toUpper(), QStringLiteral("KAYITNO"),
                                QStringLiteral("AUTOINC") + table.toUpper(),
                                {{QStringLiteral("SIRKETKODU"), kCompany},
                                 {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                                 {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A")},
                                 {bank ? QStringLiteral("BANKAKODU") : QStringLiteral("KASAADI"),
                                  bank ? QStringLiteral("BA") : QStringLiteral("KASA")},
                                 {QStringLiteral("ISLEMTURU"), income ? inKind : outKind},
                                 {QStringLiteral("ISLEMCINSI"), QStringLiteral("Nakit")},
                                 {QStringLiteral("TUTAR"), amount},
                                 {in.toUpper(), income ? side : 0.0},
                                 {out.toUpper(), income ? 0.0 : side},
                                 {QStringLiteral("BAKIYE"), 999.0},
                                 {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                                 {QStringLiteral("EVRAKTURU"), table.toUpper()},
                                 {QStringLiteral("KILIT"), QStringLiteral("H")},
                                 {QStringLiteral("KULLANICI"), QStringLiteral("ali")},
                                 {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    }
    // The bank window needs its account card; the cash window finds the fixture's box.
    if (bank)
        test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCBANKALAR"),
                        {{"SIRKETKODU", kCompany}, {"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    for (const char* code : {"BA", "100.01", "120.01"})
        test::insertRow(f.db(), QStringLiteral("HESAPPLANI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCHESAPPLANI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("MUHASEBEKODU"), QString::fromLatin1(code)},
                         {QStringLiteral("HESAPADI"), QString::fromLatin1(code)}});
    f.db().defaultTransaction().commitWrites();

    Opener o(f.session, f.messages);
    bool walked = false;
    o.onMoney = [&](MoneyWindow& w) {
        // Triggers the menu item directly after checking that it exists and is enabled. A failed
        // check leaves this small lambda, so the database reads that follow show the missing
        // effect.
        const auto run = [&w](const char* name) {
            auto* a = w.findChild<QAction*>(QString::fromLatin1(name));
            QVERIFY2(a && a->isEnabled(), name);
            a->trigger();
        };
        // The list runs newest first: the running balance follows it.
        QCOMPARE(listedKeys(w), (QList<qint64>{keys[2], keys[1], keys[0]}));
        // After the repair the third row reads "5.50|0.00"; the two rows that were right already
        // are unchanged.
        run(bank ? "GirisCikisTutariniDuzenle1" : "GelirGiderBolumunuDuzenle1");
        QCOMPARE(f.rows(QStringLiteral("select %1, %2 from %3 order by kayitno").arg(in, out, table)),
                 (QStringList{"100.00|0.00", "0.00|30.00", "5.50|0.00"}));
        // Read newest first, the balance builds up along the list: 5.50, then 5.50 - 30 = -24.50,
        // then -24.50 + 100 = 75.50.
        run("BakiyeGuncelle1");
        QCOMPARE(f.rows(QStringLiteral("select bakiye from %1 order by kayitno desc").arg(table)),
                 (QStringList{"5.50", "-24.50", "75.50"}));

        // The newest row has no counter code: the voucher is refused and nothing asked.
        QVERIFY(w.dataset().locate(QStringLiteral("KAYITNO"), keys[2]));
        f.messages.shown.clear();
        // The codes are checked before the question is put, so a row that cannot have a voucher
        // gets the refusal alone.
        run(bank ? "BankaKaydiniMuhasebelestir1" : "Muhasebelestir1");
        QCOMPARE(f.messages.shown,
                 QStringList{bank ? MoneyVoucher::kBankMissingCodes : MoneyVoucher::kCashMissingCodes});
        // Gives the row its two codes behind the window's back. For the bank the counter code is
        // enough, since BANKAKODU already serves as its own side.
        Query::exec(f.db(), f.db().defaultTransaction(),
                    QStringLiteral("update %1 set muhasebekodu = '120.01'%2 where kayitno = :k")
                        .arg(table, bank ? QString() : QStringLiteral(", kasakodu = '100.01'")),
                    {{QStringLiteral("k"), keys[2]}});
        f.db().defaultTransaction().commitWrites();
        // Asked and answered "Hayır": nothing; "Evet": the row's two lines, written again in place.
        f.messages.answers = {false, true, true};
        f.messages.shown.clear();
        // Three presses for three answers. The "no" writes nothing, the first "yes" writes the
        // voucher and the second writes it again.
        for (int i = 0; i < 3; ++i) run(bank ? "BankaKaydiniMuhasebelestir1" : "Muhasebelestir1");
        QCOMPARE(f.messages.shown, QStringList(3, MoneyVoucher::kQuestion));
        // Two lines after two confirmed runs mean that the voucher was replaced. They are found by
        // the key of the cash or bank row in EVRAKKAYITNO.
        QCOMPARE(f.rows(QStringLiteral("select hesapkodu, borc, alacak, evrakturu from gmuhasebe1 where "
                                       "evrakkayitno = %1 order by evraksirano")
                            .arg(keys[2])),
                 (QStringList{(bank ? QStringLiteral("BA") : QStringLiteral("100.01")) + QStringLiteral("|5.50|0.00|") +
                                  table.toUpper(),
                              QStringLiteral("120.01|0.00|5.50|") + table.toUpper()}));

        // Ctrl+P prints the row shown.
        int printed = 0;
        // Counting the calls is enough here: the point is that the shortcut's action reaches the
        // print, and the receipt's contents are covered elsewhere.
        w.showPrint = [&printed](MoneyPrint&) { ++printed; };
        auto* print = w.findChild<QAction*>(QStringLiteral("Yazdir1"));
        QVERIFY(print);
        QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        print->trigger();
        QCOMPARE(printed, 1);
        // The last step of the hook. If the window was refused, or a check above ended the hook,
        // the flag stays false and the test fails below.
        walked = true;
    };
    QCOMPARE(o.opener.open(bank ? QStringLiteral("Banka") : QStringLiteral("Kasa")),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// A new cash or bank row writes its line on the online monitor when the
// window's switch and the main menu's parameter 33 are both on; a change writes none.
void TestCashBankWindows::newRow_writesItsOnlineMonitorLine_data()
{
    // The amount in the sentence keeps the typed precision, 12,5 and not 12,50, and the bank's
    // sentence also names the bank.
    QTest::addColumn<bool>("bank");
    QTest::addColumn<QString>("text");
    QTest::newRow("cash window") << false << "Müşteri A Carisinden 12,5 TL Gelir Kaydedildi.";
    QTest::newRow("bank window") << true << "Müşteri A Carisinden AKBANK ile 12,5 TL Giriş Kaydedildi.";
}

// The cash window's parameter 15 opens the site-posting dialog after each
// save: the first posting asks for the site, a later one refreshes the row.
void TestCashBankWindows::cashRow_postsToItsSiteUnderParameter15()
{
    // Counts the dialogs and the site searches separately, because the second save opens the
    // dialog again without a new search.
    Fixture f;
    const MoneyParameters::Window kind = MoneyParameters::Window::Cash;
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(MoneyParameters::windowKey(kind), MoneyParameters::definitions(kind), f.messages));
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = :w and "
                               "PARAMETREADI starting with '15-'"),
                {{QStringLiteral("w"), MoneyParameters::windowKey(kind)}});
    // The site that the stubbed search below returns; its project number is what the posted row
    // refers to.
    test::insertRow(f.db(), QStringLiteral("SANTIYELER"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCSANTIYELER1"),
                    {{"SIRKETKODU", kCompany}, {"PROJENO", "P-1"}, {"PROJEADI", "Merkez"}, {"SANTIYETURU", "KONUT"}});
    auto w = f.shown<Tfrm_kasa>();
    int dialogs = 0;
    int picks = 0;
    // Takes the place of running the dialog: the dialog is filled and confirmed by code, and the
    // save goes on when this returns.
    w->showWindow = [&](QDialog& window) {
        auto* site = qobject_cast<contracts::Tfrm_santiye_kaydi*>(&window);
        QVERIFY(site);
        ++dialogs;
        // Stands for the search window of the dialog. It is called when the row has no site yet,
        // so `picks` tells a first posting from a refresh.
        site->santiyeara = [&picks] {
            ++picks;
            return std::optional<contracts::SiteChoice>(
                contracts::SiteChoice{QStringLiteral("P-1"), QStringLiteral("Merkez"), QStringLiteral("KONUT"), 1});
        };
        site->FormShow();
        // OK writes the posting and hands back the shared input block emptied, so that the next
        // dialog does not start with this row's account.
        QVERIFY(site->OKBtnClick());
        QVERIFY(site->inputs.santiye_carikod.isEmpty());  // the block is cleared on close
    };
    QVERIFY(w->btn_yeniClick());
    fill(*w, {{"CARIKOD", "C1"}, {"CARIUNVAN", "Müşteri A"}, {"EVRAKNO", "M-1"}, {"TUTAR", "250"}});
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('|'))));
    // The key column is cast to integer so that it prints as a plain number and can be compared
    // with currentKey().
    const QString site = QStringLiteral(
        "select evrakcinsi, cast(evrakkayitno as integer), islemturu, carikod, borc, alacak, projeno from "
        "santiyehareket");
    // Template for the one posting: %1 is the cash row's key and %2 the amount, which the two
    // checks fill with 250.00 and then 300.00.
    const QString row = QStringLiteral("KASA|%1|Nakit|C1|0.00|%2|P-1");
    QCOMPARE(f.rows(site), QStringList{row.arg(w->currentKey()).arg(QStringLiteral("250.00"))});
    // Changed and saved again: the same row with the new amount, the site not asked again.
    QVERIFY(w->btn_degistirClick());
    w->setText(QStringLiteral("TUTAR"), QStringLiteral("300"));
    QVERIFY(w->btn_kaydetClick());
    QCOMPARE(f.rows(site), QStringList{row.arg(w->currentKey()).arg(QStringLiteral("300.00"))});
    // Two saves gave two dialogs, but the site was asked for once.
    QCOMPARE(dialogs, 2);
    QCOMPARE(picks, 1);
}

// Switches on the window's own parameter and the main menu's, saves one new row, then changes it,
// and reads the monitor's table after each save.
void TestCashBankWindows::newRow_writesItsOnlineMonitorLine()
{
    QFETCH(bool, bank);
    QFETCH(QString, text);
    Fixture f;
    const MoneyParameters::Window kind = bank ? MoneyParameters::Window::Bank : MoneyParameters::Window::Cash;
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(MoneyParameters::windowKey(kind), MoneyParameters::definitions(kind), f.messages));
    // The main menu keeps its parameters under its own window key, "menu", and needs them stored
    // just like the money window's.
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(QStringLiteral("menu"), shell::MenuParameters::defaults(), f.messages));
    // One statement for both switches: 19 in the bank window or 21 in the cash window, and 33 in
    // the main menu.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where (FORMADI = :w and "
                               "PARAMETREADI starting with :n) or (FORMADI = 'menu' and PARAMETREADI starting with "
                               "'33-')"),
                {{QStringLiteral("w"), MoneyParameters::windowKey(kind)},
                 {QStringLiteral("n"), bank ? QStringLiteral("19-") : QStringLiteral("21-")}});
    if (bank)
        test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCBANKALAR"),
                        {{"SIRKETKODU", kCompany}, {"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    f.db().defaultTransaction().commitWrites();

    std::unique_ptr<MoneyWindow> w;
    if (bank)
        w = f.shown<Tfrm_banka>();
    else
        w = f.shown<Tfrm_kasa>();
    QVERIFY(w->btn_yeniClick());
    fill(*w, {{"CARIKOD", "C1"}, {"CARIUNVAN", "Müşteri A"}, {"EVRAKNO", "M-1"}, {"TUTAR", "12,5"}});
    if (bank) fill(*w, {{"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}});
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('|'))));
    const QString monitor = QStringLiteral(
        "select sirketkodu, evrakturu, cast(evrakkayitno as integer), carikodu, aciklama1, kullanici "
        "from aciklamalar order by kayitno");
    // The monitor's rows are stored under the company "ONLINE", not under the company of the cash
    // row; the real row is named by EVRAKTURU and its key. The text goes in last, after the key.
    const QString line = QStringLiteral("ONLINE|%1|%2|C1|%3|ali")
                             .arg(bank ? QStringLiteral("BANKA") : QStringLiteral("KASA"))
                             .arg(w->currentKey())
                             .arg(text);
    QCOMPARE(test::rowTexts(f.db(), f.db().defaultTransaction(), monitor), QStringList{line});
    // A change of the saved row writes no second line.
    QVERIFY(w->btn_degistirClick());
    w->setText(QStringLiteral("ACIKLAMA"), QStringLiteral("düzeltme"));
    QVERIFY(w->btn_kaydetClick());
    // Still the one line: the monitor reports new rows, and changing the description is not one.
    QCOMPARE(test::rowTexts(f.db(), f.db().defaultTransaction(), monitor), QStringList{line});
}

// A new cash income saved with parameter 9 "E" and an operator in 10 thanks
// the account picked through the account button by SMS, through the XML
// gateway of that operator; the picked number serves one row. An expense,
// the switch off or another operator sends nothing.
void TestCashBankWindows::newCashIncome_sendsTheThankYouSms_data()
{
    // Two operators have an XML gateway here; the third is an operator name without one. The last
    // column says whether a message goes out for the account chosen with the account button.
    QTest::addColumn<QString>("autoSms");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sends");
    QTest::newRow("Mobildev") << "E"
                              << "Mobildev" << words::kGelir << true;
    QTest::newRow("Ekomesaj") << "E"
                              << "Ekomesaj" << words::kGelir << true;
    QTest::newRow("an expense") << "E"
                                << "Mobildev" << words::kGider << false;
    QTest::newRow("switched off") << "H"
                                  << "Mobildev" << words::kGelir << false;
    QTest::newRow("another operator") << "E"
                                      << "Aracı SMS 1" << words::kGelir << false;
}

// Enters two incomes in one window. The first takes the account from the picker and with it the
// phone number, the second types the account code, and only the first may send.
void TestCashBankWindows::newCashIncome_sendsTheThankYouSms()
{
    QFETCH(QString, autoSms);
    QFETCH(QString, provider);
    QFETCH(QString, kind);
    QFETCH(bool, sends);
    Fixture f;
    QTemporaryDir folder;
    // The SMS account and the gateway addresses are kept in the program folder, so a temporary one
    // holds them apart from those of the installation running the test.
    f.session.ctx.programyolu = folder.path();
    const MoneyParameters::Window cash = MoneyParameters::Window::Cash;
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(MoneyParameters::windowKey(cash), MoneyParameters::definitions(cash), f.messages));
    // Parameter 09 is the automatic SMS switch and 10 the operator's name.
    for (const auto& [position, value] : {std::pair{"09-", autoSms}, std::pair{"10-", provider}})
        Query::exec(f.db(), f.db().defaultTransaction(),
                    QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = :v where FORMADI = :w and "
                                   "PARAMETREADI starting with :p"),
                    {{QStringLiteral("v"), value},
                     {QStringLiteral("w"), MoneyParameters::windowKey(cash)},
                     {QStringLiteral("p"), QString::fromLatin1(position)}});
    // The number the picker hands over with the account; without one there would be nobody to send
    // to.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update firmalar set cep_tel = '5329998877' where carikod = 'C1'"));
    f.db().defaultTransaction().commitWrites();
    shell::SaveSmsAccount(QStringLiteral("ali"), QStringLiteral("gizli"), QStringLiteral("77"), QString(),
                          folder.path());
    // Every gateway is the local peer; an unexpected send finds nobody there and says so.
    std::optional<test::HttpListener> peer;
    // Writes the three gateway addresses into the settings file. The QSettings object is destroyed
    // at the end of the lambda, which writes the file out before the window reads it.
    const auto gateways = [&](const QString& server) {
        QSettings ini(QDir(folder.path()).filePath(QStringLiteral("norelsa.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Sms/MobildevAdres"), server + QStringLiteral("/com.mobilus"));
        ini.setValue(QStringLiteral("Sms/EkomesajAdres"), server + QStringLiteral("/"));
        ini.setValue(QStringLiteral("Sms/Araci1Adres"), server);
    };
    // Points the gateways at a local port where nobody answers. A message sent against expectation
    // then fails and leaves a notice with the word "Operatör", which the checks below look for.
    gateways(QStringLiteral("http://127.0.0.1:1"));
    if (sends) {
        // The listener gets a canned reply before the window opens, and the settings are written
        // again, now with the listener's address.
        peer.emplace(QByteArray("ID:48213 00"));
        gateways(peer->server());
    }

    Opener o(f.session, f.messages);
    QString reply;
    QStringList told, second;
    o.onMoney = [&](MoneyWindow& money) {
        auto* w = qobject_cast<Tfrm_kasa*>(&money);
        QVERIFY(w);
        // Enters and saves one row; `pick` says whether the account comes from the picker or from
        // the keyboard.
        const auto enter = [&](bool pick) {
            QVERIFY(w->btn_yeniClick());
            if (pick) {
                // Has to come before the click, which blocks until the picker is closed.
                chooseInNextPicker(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
                w->pickAccountClick();
                QCOMPARE(w->text(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
            } else {
                fill(*w, {{"CARIKOD", "C1"}, {"CARIUNVAN", "Müşteri A"}});
            }
            // Filled after the account, because picking an account can set the kind by itself. The
            // fixed date has to reappear in the message's text.
            fill(*w, {{"ISLEMTURU", kind}, {"ISLEMTARIHI", "14.03.2026"}, {"EVRAKNO", "M-1"}, {"TUTAR", "1500"}});
            QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('|'))));
        };
        f.messages.shown.clear();
        enter(true);
        // Lets the listener take in the whole request before its contents are compared.
        if (peer) peer->finish();
        reply = w->lbl_smsyaniti->text();
        told = f.messages.shown;
        f.messages.shown.clear();
        // The second income names the same account but brings no picked number, and the number of
        // the first row has been used up.
        enter(false);
        second = f.messages.shown;
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    // Holds in all cases, sending or not: the second row leaves no word of an operator.
    QVERIFY2(!second.join(QLatin1Char('|')).contains(QStringLiteral("Operatör")), qPrintable(second.join('|')));
    if (!sends) {
        QCOMPARE(reply, QString());
        QVERIFY2(!told.join(QLatin1Char('|')).contains(QStringLiteral("Operatör")), qPrintable(told.join('|')));
        return;
    }
    // Rebuilt from the values saved above, so the expected request can be made by the same builder
    // that serves the program.
    messaging::SmsAccount account;
    account.clientCode = QStringLiteral("77");
    account.password = QStringLiteral("gizli");
    account.userName = QStringLiteral("ali");
    account.provider = provider;
    const QString text = QStringLiteral(
        "Sayın Müşteri A 14.03.2026 tarihinde 1.500,00 tutarında nakit ödeme yaptığınız için teşekkür ederiz.");
    const bool mobildev = provider == QStringLiteral("Mobildev");
    // The two gateways differ in path: one is addressed under /com.mobilus, the other at the root.
    QCOMPARE(peer->requestLine, mobildev ? QByteArray("POST /com.mobilus HTTP/1.1") : QByteArray("POST / HTTP/1.1"));
    // The body is compared whole, so a change of account, text or number shows up, as does a
    // message with more than one number.
    QCOMPARE(peer->requestBody,
             mobildev ? messaging::SmsRequests::mobildevSend(account, text, QStringLiteral("5329998877"))
                      : messaging::SmsRequests::ekomesajSend(account, text, QStringLiteral("5329998877")));
    // The label shows the gateway's answer word for word; the message box only reports success.
    QCOMPARE(reply, QStringLiteral("ID:48213 00"));
    QCOMPARE(told.last(), provider + QStringLiteral(" Operatöründen Mesajlarınız Başarıyla Gönderilmiştir"));
}

// "GM\GMKASA.txt" under the ledger switch: its lines read by position (a short
// line gives empty fields, blanks and control characters trimmed), and its
// first account is the ledger code of a new row whose window names no box code.
void TestCashBankWindows::defaultAccountFile_givesANewRowItsBoxLedgerCode()
{
    // First reads the file on its own, then checks what the cash window makes of it with the
    // ledger switch on and off.
    Fixture f;
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("GM")));
    // Builds a line of fixed columns: 24 characters for the heading, 20 for the code, one blank,
    // then the name, which therefore starts at character 45 counted from 0.
    const auto line = [](const QString& head, const QString& code, const QString& name) {
        return head.leftJustified(24, QLatin1Char(' ')) + code.leftJustified(20, QLatin1Char(' ')) + QLatin1Char(' ') +
               name;
    };
    QFile file(ledger::DefaultAccounts::path(program.path(), ledger::DefaultAccounts::kCash));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Four lines go in, in the Turkish code page: a plain one, one with a tab before the code and
    // a control character after the name, one too short to have a code, and a last one.
    file.write(cp1254::encode(
        QStringList{line(QStringLiteral("KASA"), QStringLiteral("100.01.001"), QStringLiteral("MERKEZ KASA")),
                    line(QStringLiteral("ALICI"), QStringLiteral("\t120.01"), QStringLiteral("ALICILAR\x01")),
                    QStringLiteral("KISA SATIR"), QStringLiteral("fazla satır")}
            .join(QStringLiteral("\r\n"))));
    file.close();
    const QList<ledger::DefaultAccount> read =
        ledger::DefaultAccounts::read(program.path(), ledger::DefaultAccounts::kCash);
    // Three accounts come back from the four lines: the last line is not among them, while the
    // short one is, as an account with an empty code and name.
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[0].code + QLatin1Char('|') + read[0].name, QStringLiteral("100.01.001|MERKEZ KASA"));
    // The tab and the control character next to the values are gone; blanks used for padding are
    // trimmed in the same way.
    QCOMPARE(read[1].code + QLatin1Char('|') + read[1].name, QStringLiteral("120.01|ALICILAR"));
    QCOMPARE(read[2].code + QLatin1Char('|') + read[2].name, QStringLiteral("|"));

    QVERIFY(
        shell::WindowParameters(f.db(), f.db().defaultTransaction())
            .seed(MoneyParameters::kCashKey, MoneyParameters::definitions(MoneyParameters::Window::Cash), f.messages));
    // Rewrites the switch between two windows and commits, so that the next window made reads the
    // new value.
    const auto ledgerSwitch = [&f](const char* value) {
        Query::exec(f.db(), f.db().defaultTransaction(),
                    QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = :v where FORMADI = 'kasa' and "
                                   "PARAMETREADI starting with '08-'"),
                    {{QStringLiteral("v"), QString::fromLatin1(value)}});
        f.db().defaultTransaction().commitWrites();
    };
    // From here on the window looks for the default accounts under the temporary folder and not
    // among the layouts.
    f.session.ctx.programyolu = program.path();
    // With the switch on, the new row gets the first account's code; with it off, the same file is
    // ignored and the code stays empty, as the fixture's box has none.
    for (const auto& [on, code] : {std::pair{"E", "100.01.001"}, std::pair{"H", ""}}) {
        ledgerSwitch(on);
        // A fresh window in each pass, because the parameter has to be in place when the window is
        // made.
        auto w = f.shown<Tfrm_kasa>();
        QVERIFY(w->btn_yeniClick());
        QCOMPARE(w->text(QStringLiteral("KASAKODU")), QString::fromLatin1(code));
    }
}

void TestCashBankWindows::bankWithoutBankAccount_sendsTheUserToDefineOne()
{
    Fixture f;
    auto w = f.shown<Tfrm_banka>();
    QStringList opened;
    // Records which window would open and returns at once, so that no dialog waits for input.
    w->showWindow = [&opened](QDialog& window) { opened << QString::fromLatin1(window.metaObject()->className()); };
    // The refusal comes before the entry starts: the state stays Locked, and the user is led to
    // the bank-account window after the message.
    QVERIFY(!w->btn_yeniClick());
    QCOMPARE(f.messages.shown, QStringList{message::kNoBankAccount});
    QCOMPARE(opened, QStringList{QStringLiteral("nor::cashbank::Tfrm_bankagirisi")});
    QCOMPARE(w->state(), MoneyWindow::State::Locked);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from banka")), QStringList{"0"});
}

void TestCashBankWindows::bankTransfer_writesTheCounterRowOnTheOtherAccount()
{
    Fixture f;
    // Two bank accounts defined in the bank-account window.
    auto banks = f.shown<Tfrm_bankagirisi>();
    // The accounts are entered through their own window and not inserted, so the transfer runs on
    // cards as the program stores them.
    for (const auto& [code, name] : {std::pair{"BA", "AKBANK"}, std::pair{"BB", "GARANTI"}}) {
        QVERIFY(banks->btn_yeniClick());
        fill(*banks, {{"BANKAKODU", code}, {"BANKAADI", name}, {"HESAPTURU", "TL"}});
        QVERIFY2(banks->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    }

    // Opened on an account's rows, as the account card opens it: the saved
    // transfer names no account, yet the window stays on it.
    auto w = f.shown<Tfrm_banka>();
    // The window now lists the rows of C1. The transfer's CARIKOD will be BB, so without extra
    // care the saved row would fall out of this list.
    w->showAccount(QStringLiteral("C1"));
    QVERIFY(w->btn_yeniClick());
    // With the means "Banka" the account boxes hold the other bank account, BB, instead of a
    // customer.
    fill(*w, {{"BANKAKODU", "BA"},
              {"BANKAADI", "AKBANK"},
              {"EVRAKNO", "V-1"},
              {"ISLEMTURU", "Çıkış"},
              {"ISLEMCINSI", "Banka"},
              {"CARIKOD", "BB"},
              {"CARIUNVAN", "GARANTI"},
              {"TUTAR", "500"},
              {"OZELKOD1", "PARA BOZMA"}});
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    // The typed row takes 500 out of BA; the mirrored row, written by the save, brings 500 into BB
    // with the opposite kind.
    QCOMPARE(f.rows(QStringLiteral("select bankakodu, islemturu, giris, cikis from banka order by kayitno")),
             (QStringList{"BA|Çıkış|0.00|500.00", "BB|Giriş|500.00|0.00"}));
    // Each bank card keeps its totals: BA ends at 0 - 500 = -500 and BB at 500 - 0 = 500.
    QCOMPARE(f.rows(QStringLiteral("select bankakodu, gelen, giden, bakiye from bankalar order by bankakodu")),
             (QStringList{"BA|0.00|500.00|-500.00", "BB|500.00|0.00|500.00"}));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{"0"});
    // The key of the typed row, looked up by its bank, so that the check below tells it from the
    // key of the mirrored row written in the same save.
    const QString saved = f.rows(QStringLiteral("select kayitno from banka where bankakodu = 'BA'")).value(0);
    QCOMPARE(QString::number(w->currentKey()), saved);
    // One row in the list: the saved transfer is shown, without its counterpart on the other
    // account.
    QCOMPARE(w->dataset().rowCount(), 1);
    QCOMPARE(w->text(QStringLiteral("EVRAKNO")), QStringLiteral("V-1"));
    // A transfer touches no account card: no account balance is shown.
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl_bakiye"))->text(), QString());

    // The advice prints.
    QString texts;
    w->showPrint = [&texts](MoneyPrint& print) {
        texts = printedTexts(*print.report.prepare()).join(QLatin1Char('\n'));
    };
    QVERIFY(w->printClick());
    // Two spellings are accepted, since the words for 500 may be printed with or without the
    // cedilla.
    QVERIFY2(texts.contains(QStringLiteral("BeşYüz TL")) || texts.contains(QStringLiteral("BesYüz TL")),
             qPrintable(texts));
}

// "Dekont Bas" once read a USD row out as lira ("Yüz TL").
void TestCashBankWindows::bankAdvice_readsTheAmountOutInItsOwnCurrency()
{
    // The amount has a fraction on purpose: 100,37 has to be read out as dollars and cents. The
    // doubled blanks in the expected text are part of how the words are put together.
    Fixture f;
    auto banks = f.shown<Tfrm_bankagirisi>();
    QVERIFY(banks->btn_yeniClick());
    // The account's currency is USD, the same as the row's, so the advice has no reason to mention
    // lira.
    fill(*banks, {{"BANKAKODU", "BU"}, {"BANKAADI", "AKBANK USD"}, {"HESAPTURU", "USD"}});
    QVERIFY2(banks->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));

    auto w = f.shown<Tfrm_banka>();
    QVERIFY(w->btn_yeniClick());
    fill(*w, {{"BANKAKODU", "BU"},
              {"BANKAADI", "AKBANK USD"},
              {"EVRAKNO", "V-2"},
              {"ISLEMTURU", "Giriş"},
              {"ISLEMCINSI", "Nakit"},
              {"CARIKOD", "C1"},
              {"CARIUNVAN", "Müşteri A"},
              {"TUTAR", "100,37"},
              {"PARABIRIMI", "USD"},
              {"USDKURU", "42,5"},
              {"EUROKURU", "45"}});
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));

    QString texts;
    w->showPrint = [&texts](MoneyPrint& print) {
        texts = printedTexts(*print.report.prepare()).join(QLatin1Char('\n'));
    };
    QVERIFY(w->printClick());
    QVERIFY2(texts.contains(QStringLiteral("Yüz ABD Doları  OtuzYedi  Cent")), qPrintable(texts));
    QVERIFY2(!texts.contains(QStringLiteral("Yüz TL")), qPrintable(texts));
}

// Both windows are opened by menu name; the check on the heading applies to the bank window alone.
void TestCashBankWindows::moneyWindows_listShowFiveRowsAndTheAccountsCurrencyInWords_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("cash window") << "Kasa";
    QTest::newRow("bank window") << "Banka";
}

// The bank window opened with its list showing about three rows, and its
// accounts' summary headed the account's currency "Hesap Türü".
void TestCashBankWindows::moneyWindows_listShowFiveRowsAndTheAccountsCurrencyInWords()
{
    // Measures the layout the user gets on opening, before anything is resized.
    QFETCH(QString, window);
    Fixture f;
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany}, {"BANKAKODU", "BD"}, {"BANKAADI", "AKBANK USD"}, {"HESAPTURU", "USD"}});
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    bool walked = false;
    o.onMoney = [&](MoneyWindow& w) {
        // Lets the layout settle, because the viewport has its final height only after the pending
        // resize events.
        QApplication::processEvents();
        // Whole rows only: integer division drops a row that is cut off at the bottom edge.
        const int rows = w.grid->viewport()->height() / w.grid->verticalHeader()->defaultSectionSize();
        QVERIFY2(rows >= 5, qPrintable(QString::number(rows)));
        // Keeps the five rows from being gained by a window taller than a common screen.
        QVERIFY(w.height() <= 900);
        if (window == QLatin1String("Banka")) {
            auto* tools = w.findChild<MoneyListTools*>();
            QVERIFY(tools);
            // Group 4 is the summary of the bank accounts in this window; in the cash window the
            // same number means the summary by currency.
            tools->group(4);
            const QAbstractItemModel* m = tools->grd_analiz->view()->model();
            QStringList headings;
            for (int c = 0; c < m->columnCount(); ++c) headings << m->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(headings.contains(QStringLiteral("Para Birimi")), qPrintable(headings.join(QLatin1Char('|'))));
            QVERIFY(!headings.contains(QStringLiteral("Hesap Türü")));
        }
        walked = true;
    };
    QCOMPARE(o.opener.open(window), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// "PARA BOZMA" of 425 TL from a TL bank account to a USD one, through the
// window the program opens: the conversion boxes the cash window has give the
// second amount, and the USD account receives it, never the 425 TL.
void TestCashBankWindows::bankExchange_writesTheConvertedAmountIntoTheOtherCurrencysAccount()
{
    // One account in TL and one in USD, so that the amount written on the second shows whether it
    // was converted.
    Fixture f;
    for (const auto& [code, name, currency] :
         {std::tuple{"BA", "AKBANK TL", "TL"}, std::tuple{"BD", "AKBANK USD", "USD"}})
        test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCBANKALAR"),
                        {{"SIRKETKODU", kCompany}, {"BANKAKODU", code}, {"BANKAADI", name}, {"HESAPTURU", currency}});
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    bool walked = false;
    o.onMoney = [&](MoneyWindow& money) {
        auto* w = qobject_cast<Tfrm_banka*>(&money);
        QVERIFY(w);
        for (const char* caption : {"Doviz Kuru", "2.Tutar", "Cevrilecek Para Birimi"}) {
            // The captions are searched among the labels' texts, since the point is what the user
            // reads and not how the labels are named.
            bool found = false;
            for (QLabel* l : w->findChildren<QLabel*>()) found = found || l->text() == QString::fromUtf8(caption);
            QVERIFY2(found, caption);
        }
        // The quick kind is set before "Yeni", so the new row starts as a payment out of one bank
        // account into another.
        w->cmb_bankaislemturu->setCurrentText(words::bankquick::kExchange);
        QVERIFY(w->btn_yeniClick());
        // TUTAR and PARABIRIMI are what is given away, PARABIRIMI2 is what is bought. The
        // converted amount is missing for now.
        fill(*w, {{"BANKAKODU", "BA"},
                  {"BANKAADI", "AKBANK TL"},
                  {"CARIKOD", "BD"},
                  {"CARIUNVAN", "AKBANK USD"},
                  {"TUTAR", "425"},
                  {"PARABIRIMI", "TL"},
                  {"PARABIRIMI2", "USD"}});
        // Without the converted amount an exchange is refused: nothing is written.
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(f.rows(QStringLiteral("select count(*) from banka")), QStringList{"0"});
        w->setText(QStringLiteral("DOVIZKURU"), QStringLiteral("42,5"));
        // setText() alone does not count as leaving the box. The signal makes the window divide
        // 425 by 42,5 and show 10,00.
        emit qobject_cast<QLineEdit*>(w->box(QStringLiteral("DOVIZKURU")))->editingFinished();
        QCOMPARE(w->text(QStringLiteral("DOVIZTUTARI")), QStringLiteral("10,00"));
        QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
        walked = true;
    };
    QCOMPARE(o.opener.open(QStringLiteral("Banka")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    // The USD account's row carries its worth at its rates (29 and 31 in this login), as the TL one does.
    QCOMPARE(f.rows(QStringLiteral("select bankakodu, islemturu, tutar, parabirimi, doviztutari, parabirimi2, "
                                   "usdkuru, tltutari, dolartutari, eurotutari from banka order by kayitno")),
             (QStringList{"BA|Çıkış|425.00|TL|10.00|USD|29.00|425.00|14.66|13.71",
                          "BD|Giriş|10.00|USD|0.00|<null>|29.00|290.00|10.00|9.35"}));
    // The cards move in their own currencies: -425.00 on the TL account and 10.00 on the USD
    // account.
    QCOMPARE(f.rows(QStringLiteral("select bankakodu, gelen, giden, bakiye from bankalar order by bankakodu")),
             (QStringList{"BA|0.00|425.00|-425.00", "BD|10.00|0.00|10.00"}));
}

void TestCashBankWindows::runningBalance_onePerBoxAndCurrency_data()
{
    QTest::addColumn<bool>("bank");
    QTest::newRow("cash window") << false;
    QTest::newRow("bank window") << true;
}

// "Bakiye Güncelle" keeps one running balance per box or bank account and
// currency: a 500 USD row never carries the TL rows before it, nor a row of
// one box another box's.
void TestCashBankWindows::runningBalance_onePerBoxAndCurrency()
{
    // The rows are written so that two boxes and two currencies interleave; a balance carried
    // across either border would change at least one figure.
    QFETCH(bool, bank);
    Fixture f;
    const QString table = bank ? QStringLiteral("BANKA") : QStringLiteral("KASA");
    const QString inKind = bank ? QStringLiteral("Giriş") : QStringLiteral("Gelir");
    const QString outKind = bank ? QStringLiteral("Çıkış") : QStringLiteral("Gider");
    // In key order; the window lists them newest first.
    const std::tuple<const char*, const char*, bool, double> rows[] = {
        {"A", "TL", true, 800.0}, {"A", "USD", true, 500.0}, {"B", "TL", true, 200.0}, {"A", "TL", false, 100.0}};
    // The rows have no income or expense side and no balance, so the result rests on ISLEMTURU and
    // TUTAR.
    for (const auto& [place, currency, income, amount] : rows)
        test::insertRow(f.db(), table, QStringLiteral("KAYITNO"), QStringLiteral("AUTOINC") + table,
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {bank ? QStringLiteral("BANKAKODU") : QStringLiteral("KASAKODU"), QString::fromLatin1(place)},
                         {bank ? QStringLiteral("BANKAADI") : QStringLiteral("KASAADI"), QString::fromLatin1(place)},
                         {QStringLiteral("ISLEMTURU"), income ? inKind : outKind},
                         {QStringLiteral("ISLEMCINSI"), QStringLiteral("Nakit")},
                         {QStringLiteral("TUTAR"), amount},
                         {QStringLiteral("PARABIRIMI"), QString::fromLatin1(currency)},
                         {QStringLiteral("EVRAKTURU"), table},
                         {QStringLiteral("KILIT"), QStringLiteral("H")},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    bool walked = false;
    o.onMoney = [&](MoneyWindow& w) {
        auto* a = w.findChild<QAction*>(QStringLiteral("BakiyeGuncelle1"));
        QVERIFY(a && a->isEnabled());
        a->trigger();
        walked = true;
    };
    QCOMPARE(o.opener.open(bank ? QStringLiteral("Banka") : QStringLiteral("Kasa")),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    // Newest first within box A and TL: -100, then -100 + 800 = 700. The USD row and box B start
    // from nothing and show 500 and 200. Read back in key order this gives 700, 500, 200, -100.
    QCOMPARE(f.rows(QStringLiteral("select bakiye from %1 order by kayitno").arg(table)),
             (QStringList{"700.00", "500.00", "200.00", "-100.00"}));
}

// "Çalışılan Bankalar" once stored a currency typed as free text ("TLABC"),
// which no bank row sums with; the box card's list is its list too.
void TestCashBankWindows::bankAccountCurrency_isPickedFromTheCashBoxesList()
{
    Fixture f;
    // Lists the choices of a combo box. An editable box, or one that is no combo box, yields "free
    // text", which cannot equal the list of currencies, so the comparison fails with a readable
    // reason.
    const auto items = [](QWidget* box) {
        auto* combo = qobject_cast<QComboBox*>(box);
        QStringList out;
        if (!combo || combo->isEditable()) return QStringList{QStringLiteral("free text")};
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    };
    auto banks = f.shown<Tfrm_bankagirisi>();
    auto boxes = f.shown<Tfrm_kasalar>();
    // Both cards are compared with the program's own list of currencies, which keeps them the same
    // even when a currency is added.
    QCOMPARE(items(banks->box(QStringLiteral("HESAPTURU"))), words::currencies());
    QCOMPARE(items(boxes->box(QStringLiteral("PARABIRIMI"))), words::currencies());

    QVERIFY(banks->btn_yeniClick());
    fill(*banks, {{"BANKAKODU", "BD"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "USD"}});
    QVERIFY2(banks->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(f.rows(QStringLiteral("select hesapturu from bankalar where bankakodu = 'BD'")), QStringList{"USD"});
}

// Starts without the fixture's box, so that the box entered here is the only one and the window
// stands on it when the code is changed.
void TestCashBankWindows::boxCard_savedWithItsChartRowAndRecoded()
{
    Fixture f{false};
    auto boxes = f.shown<Tfrm_kasalar>();
    QVERIFY(boxes->btn_yeniClick());
    fill(*boxes, {{"KASAKODU", "100.02"}, {"KASAADI", "ŞUBE KASA"}, {"PARABIRIMI", "TL"}});
    QVERIFY2(boxes->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    // Saving the box made a ledger account with the box's code in the chart; nobody entered it.
    QCOMPARE(f.rows(QStringLiteral("select muhasebekodu from hesapplani where sirketkodu = '01'")),
             QStringList{"100.02"});

    // A cash row of the box, then the box gets a new code: the row follows.
    auto cash = f.shown<Tfrm_kasa>();
    QVERIFY(cash->btn_yeniClick());
    fill(*cash, {{"KASAKODU", "100.02"}, {"KASAADI", "ŞUBE KASA"}, {"CARIKOD", "C1"}, {"TUTAR", "5"}});
    QVERIFY(cash->btn_kaydetClick());

    // Refreshes the card list before the change, as the cash window has written a row of this box
    // since the list was loaded.
    boxes->reloadList();
    // Answers the input box for the new code. Returning a value stands for OK; the old code and
    // the title it gets are not looked at here.
    boxes->askCode = [](const QString&, const QString&) { return std::optional<QString>(QStringLiteral("100.03")); };
    QVERIFY2(boxes->kodDegistirClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(f.rows(QStringLiteral("select kasakodu from kasalar")), QStringList{"100.03"});
    QCOMPARE(f.rows(QStringLiteral("select kasakodu from kasa")), QStringList{"100.03"});
}

// Both card windows run through the same four cases; the message texts differ in one word. A code
// of blanks counts as empty, and "X2" is taken because the test defines that card too. For "not
// wanted" the refusal is empty although nothing changes, since the "No" ends the matter without a
// message.
void TestCashBankWindows::cardCodeChange_fromTheCardWindowsMenu_data()
{
    QTest::addColumn<bool>("box");
    QTest::addColumn<bool>("yes");         // the answer to the question
    QTest::addColumn<QString>("typed");    // the new code typed into the box
    QTest::addColumn<QString>("refusal");  // empty: the change is done
    for (const bool box : {true, false}) {
        const QString word = box ? QStringLiteral("Kasa") : QStringLiteral("Banka");
        const QByteArray tag = box ? "box " : "bank ";
        QTest::newRow(tag + "changed") << box << true << "Y9" << QString();
        QTest::newRow(tag + "not wanted") << box << false << "Y9" << QString();
        QTest::newRow(tag + "empty") << box << true << "  " << word + QStringLiteral(" Kod Boş Olamaz");
        QTest::newRow(tag + "in use") << box << true << "X2"
                                      << QStringLiteral(
                                             "Bu  Kod ile Kayıtlı %1 Var. %1 Kodu Değiştirirken Lütfen "
                                             "Farklı Bir %1 Kod Kullanınız")
                                             .arg(word);
    }
}

// "Kasa Kodunu Değiştir" and "Banka Kodunu Değiştir" in the menu "İşlemler" of
// the card windows the cash and bank windows open: the question, the box
// titled for the new code offering the card's own, then the card and the
// company's rows carrying the old code take the new one; a refusal or a "No"
// changes nothing.
void TestCashBankWindows::cardCodeChange_fromTheCardWindowsMenu()
{
    // Opens the card window from the cash or bank window, presses its menu item and compares the
    // recorded questions and the four tables touched.
    QFETCH(bool, box);
    QFETCH(bool, yes);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    Fixture f{false};
    // The same word serves as the menu name to open, as part of the command's object name and in
    // the messages.
    const QString word = box ? QStringLiteral("Kasa") : QStringLiteral("Banka");
    const QString cards = box ? QStringLiteral("KASALAR") : QStringLiteral("BANKALAR");
    const QString code = box ? QStringLiteral("KASAKODU") : QStringLiteral("BANKAKODU");
    const QString book = box ? QStringLiteral("KASA") : QStringLiteral("BANKA");
    // X1 is the card to be renamed and X2 the one whose code is already taken. X1 comes first, so
    // the card window stands on it.
    for (const char* card : {"X1", "X2"})
        test::insertRow(f.db(), cards, QStringLiteral("KAYITNO"), QStringLiteral("AUTOINC") + cards,
                        {{"SIRKETKODU", kCompany},
                         {code, QString::fromLatin1(card)},
                         {box ? "KASAADI" : "BANKAADI", QString::fromLatin1(card)},
                         {box ? "PARABIRIMI" : "HESAPTURU", "TL"}});
    // A row of the card in this company, one in another company, and an invoice paid through it.
    for (const QString& company : {kCompany, QStringLiteral("02")})
        test::insertRow(f.db(), book, QStringLiteral("KAYITNO"), QStringLiteral("AUTOINC") + book,
                        {{"SIRKETKODU", company}, {code, "X1"}, {"TUTAR", 5.0}});
    // An invoice paid through the card carries its code too and has to follow the change.
    test::insertRow(f.db(), QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCFATURA"),
                    {{"SIRKETKODU", kCompany}, {code, "X1"}});
    f.db().defaultTransaction().commitWrites();

    Opener o(f.session, f.messages);
    QStringList asked;
    // Two levels of windows: the money window gives up its way of showing dialogs, and the card
    // window it opens is shown, worked on and closed in here.
    o.onMoney = [&](MoneyWindow& m) {
        m.showWindow = [&](QDialog& d) {
            auto* w = qobject_cast<MoneyCardWindow*>(&d);
            QVERIFY(w);
            w->show();
            QCOMPARE(w->text(code), QStringLiteral("X1"));
            // Records the title and the code offered, then returns the typed text. After a "No"
            // this is not reached, so `asked` stays empty.
            w->askCode = [&](const QString& title, const QString& current) {
                asked << title << current;
                return std::optional<QString>(typed);
            };
            // Cleared so that the messages recorded afterwards are those of the code change alone.
            f.messages.shown.clear();
            f.messages.answers = {yes};
            auto* command = w->findChild<QAction*>(word + QStringLiteral("KodunuDegistir1"));
            QVERIFY(command);
            QCOMPARE(command->text(), word + QStringLiteral(" Kodunu Değiştir"));
            // The command has to be in the menu "İşlemler", not merely exist as an object.
            QVERIFY(w->Islemler1->actions().contains(command));
            command->trigger();
            w->close();
        };
        runCommandOf(m, box ? QStringLiteral("KasaTanimlama1") : QStringLiteral("Bankalar1"));
    };
    QCOMPARE(o.opener.open(word), shell::ModuleOpener::Outcome::Opened);

    const QString question = QStringLiteral("Bu %1 Kodunu Değiştirmek İstiyormusunuz ? ").arg(word);
    // The change happens when the question was answered with yes and the typed code was accepted;
    // the expected texts and codes below are derived from this.
    const bool done = yes && refusal.isEmpty();
    const QString closing = done ? word + QStringLiteral(" Kodu Değiştirme İşlemi Tamamlandı") : refusal;
    // A "No" leaves the question alone in the record. Otherwise the question is followed by one
    // closing text, either the refusal or the notice of completion.
    const QStringList said = yes ? QStringList{question, closing} : QStringList{question};
    QCOMPARE(f.messages.shown, said);
    QCOMPARE(asked,
             yes ? (QStringList{QStringLiteral("Yeni %1 Kodu Girin").arg(word), QStringLiteral("X1")}) : QStringList{});
    const QString now = done ? typed : QStringLiteral("X1");
    QCOMPARE(f.rows(QStringLiteral("select %1 from %2 order by kayitno").arg(code, cards)),
             (QStringList{now, QStringLiteral("X2")}));
    // The row of company 02 has the same code X1 but keeps it, because the card belongs to the
    // first company.
    QCOMPARE(f.rows(QStringLiteral("select sirketkodu, %1 from %2 order by sirketkodu").arg(code, book)),
             (QStringList{QStringLiteral("01|") + now, QStringLiteral("02|X1")}));
    QCOMPARE(f.rows(QStringLiteral("select %1 from fatura").arg(code)), QStringList{now});
}

void TestCashBankWindows::boxList_showsEachBoxsIncomeExpenseAndBalance()
{
    Fixture f{false};
    // Three boxes have a code and one has none. The box in USD shows that the figures are kept in
    // the box's own currency.
    for (const auto& [code, name, currency] : {std::tuple{"100.01", "KASA", "TL"}, std::tuple{"100.02", "ŞUBE", "TL"},
                                               std::tuple{"100.04", "DÖVİZ", "USD"}, std::tuple{"", "ESKİ", "TL"}})
        test::insertRow(f.db(), QStringLiteral("KASALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKASALAR"),
                        {{"SIRKETKODU", kCompany},
                         {"KASAKODU", QString::fromUtf8(code)},
                         {"KASAADI", QString::fromUtf8(name)},
                         {"PARABIRIMI", currency}});
    // Inserts a cash row with its amount on the side its kind asks for, so the listed totals can
    // be added up by hand.
    const auto cashRow = [&](const QString& company, const char* code, const char* name, const char* kind,
                             double amount, const char* currency) {
        const bool income = QString::fromLatin1(kind) == QStringLiteral("Gelir");
        test::insertRow(f.db(), QStringLiteral("KASA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKASA"),
                        {{"SIRKETKODU", company},
                         {"KASAKODU", QString::fromUtf8(code)},
                         {"KASAADI", QString::fromUtf8(name)},
                         {"ISLEMTURU", kind},
                         {"TUTAR", amount},
                         {"GELIR", income ? amount : 0.0},
                         {"GIDER", income ? 0.0 : amount},
                         {"PARABIRIMI", currency},
                         {"ISLEMTARIHI", QDateTime(QDate::currentDate(), QTime(0, 0))}});
    };
    cashRow(kCompany, "100.01", "KASA", "Gelir", 250.25, "TL");
    // With the 250.25 above, box 100.01 has 250,25 in and 50,00 out, leaving 200,25. The rows in
    // USD, without a code and of the other company share its name or code and must not be added.
    cashRow(kCompany, "100.01", "KASA", "Gider", 50, "TL");
    cashRow(kCompany, "100.01", "KASA", "Gelir", 9, "USD");  // another currency than the box's
    cashRow(kCompany, "100.02", "ŞUBE", "Gider", 10, "TL");
    cashRow(kCompany, "100.04", "DÖVİZ", "Gelir", 7, "USD");
    cashRow(kCompany, "", "ESKİ", "Gelir", 3, "TL");                      // a box without a code, by its name
    cashRow(kCompany, "", "KASA", "Gelir", 1000, "TL");                   // a box nobody made
    cashRow(QStringLiteral("02"), "100.01", "KASA", "Gelir", 500, "TL");  // another company's

    // "Kasa Tanımlama" from the cash window lists every box with its figures.
    Opener o(f.session, f.messages);
    QStringList listed;
    o.onMoney = [&](MoneyWindow& m) {
        auto* cash = qobject_cast<Tfrm_kasa*>(&m);
        if (!cash) return;
        // Reads the box window while it is shown and closes it again, so that the command in the
        // cash window returns.
        cash->showWindow = [&](QDialog& d) {
            auto* boxes = qobject_cast<Tfrm_kasalar*>(&d);
            if (!boxes) return;
            boxes->show();
            Dataset& ds = boxes->dataset();
            ds.fetchAll();
            for (int i = 0; i < ds.rowCount(); ++i) {
                QStringList line;
                // The four columns are formatted like the list shows them, so the expected texts
                // are the user's figures.
                for (const char* column : {"KASAADI", "GELIR", "GIDER", "KALAN"})
                    line << displayformat::formatValue(ds.value(i, ds.fieldIndex(QString::fromLatin1(column))),
                                                       QStringLiteral("#,##0.00"));
                listed << line.join(QLatin1Char('|'));
            }
            boxes->close();
        };
        runCommandOf(*cash, QStringLiteral("KasaTanimlama1"));
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    // The row "KASA" without a code finds no box: a coded box is matched by its code, and the name
    // counts only where the box itself has none, as for "ESKİ".
    QCOMPARE(listed, (QStringList{QStringLiteral("KASA|250,25|50,00|200,25"), QStringLiteral("ŞUBE|0,00|10,00|-10,00"),
                                  QStringLiteral("DÖVİZ|7,00|0,00|7,00"), QStringLiteral("ESKİ|3,00|0,00|3,00")}));
}

// One account with 500 in and 120,50 out gives 500 - 120,50 = 379,50. The figures are read as soon
// as the window is shown, without a search or a filter.
void TestCashBankWindows::bankWindow_showsTheFiguresOfTheBankOnScreenAtOpen()
{
    Fixture f;
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany}, {"BANKAKODU", "B1"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    for (const auto& [kind, amount] : {std::pair{"Giriş", 500.0}, std::pair{"Çıkış", 120.5}}) {
        const bool in = QString::fromUtf8(kind) == QStringLiteral("Giriş");
        test::insertRow(f.db(), QStringLiteral("BANKA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKA"),
                        {{"SIRKETKODU", kCompany},
                         {"BANKAKODU", "B1"},
                         {"BANKAADI", "AKBANK"},
                         {"ISLEMTURU", QString::fromUtf8(kind)},
                         {"TUTAR", amount},
                         {"GIRIS", in ? amount : 0.0},
                         {"CIKIS", in ? 0.0 : amount},
                         {"PARABIRIMI", "TL"},
                         {"ISLEMTARIHI", QDateTime(QDate::currentDate(), QTime(0, 0))}});
    }
    Opener o(f.session, f.messages);
    QStringList figures;
    o.onMoney = [&](MoneyWindow& m) {
        auto* w = qobject_cast<Tfrm_banka*>(&m);
        if (!w) return;
        const MoneyListFilter& filter = *w->tools->filter;
        // The labels belong to the filter beside the list; the bank's code is read along with them
        // to show whose figures they are.
        figures = {w->text(QStringLiteral("BANKAKODU")), filter.lbl_toplamgelir->text(), filter.lbl_toplamgider->text(),
                   filter.lbl_toplambakiye->text()};
    };
    QCOMPARE(o.opener.open(QStringLiteral("Banka")), shell::ModuleOpener::Outcome::Opened);
    // Before any "Listele" or "Banka Ara": the figures of the bank the window shows, in its currency by name
    // while the currency box is empty.
    QCOMPARE(figures, (QStringList{QStringLiteral("B1"), QStringLiteral("500,00 TL"), QStringLiteral("120,50 TL"),
                                   QStringLiteral("379,50 TL")}));
}

// One side of each account is empty. The sum over no rows has to appear as a zero with the
// account's currency, not as an empty text or in TL.
void TestCashBankWindows::bankWindow_aSideWithoutRowsIsAZeroInTheBanksCurrency_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QStringList>("figures");  // Toplam Giriş, Toplam Çıkış, Bakiye
    QTest::newRow("USD bank, money in only") << "USD"
                                             << "Giriş" << 200.0 << QStringList{"200,00 USD", "0,00 USD", "200,00 USD"};
    QTest::newRow("EURO bank, money out only")
        << "EURO"
        << "Çıkış" << 50.0 << QStringList{"0,00 EURO", "50,00 EURO", "-50,00 EURO"};
    QTest::newRow("TL bank, money in only") << "TL"
                                            << "Giriş" << 75.0 << QStringList{"75,00 TL", "0,00 TL", "75,00 TL"};
}

// The row is in the same currency as its account, so the whole amount counts towards the figures.
void TestCashBankWindows::bankWindow_aSideWithoutRowsIsAZeroInTheBanksCurrency()
{
    QFETCH(QString, currency);
    QFETCH(QString, kind);
    QFETCH(double, amount);
    QFETCH(QStringList, figures);
    Fixture f;
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany}, {"BANKAKODU", "B1"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", currency}});
    const bool in = kind == QStringLiteral("Giriş");
    test::insertRow(f.db(), QStringLiteral("BANKA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKA"),
                    {{"SIRKETKODU", kCompany},
                     {"BANKAKODU", "B1"},
                     {"BANKAADI", "AKBANK"},
                     {"ISLEMTURU", kind},
                     {"TUTAR", amount},
                     {"GIRIS", in ? amount : 0.0},
                     {"CIKIS", in ? 0.0 : amount},
                     {"PARABIRIMI", currency},
                     {"ISLEMTARIHI", QDateTime(QDate::currentDate(), QTime(0, 0))}});
    Opener o(f.session, f.messages);
    QStringList shown;
    o.onMoney = [&](MoneyWindow& m) {
        auto* w = qobject_cast<Tfrm_banka*>(&m);
        if (!w) return;
        const MoneyListFilter& filter = *w->tools->filter;
        // Order as in the table: money in, money out, balance.
        shown = {filter.lbl_toplamgelir->text(), filter.lbl_toplamgider->text(), filter.lbl_toplambakiye->text()};
    };
    QCOMPARE(o.opener.open(QStringLiteral("Banka")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, figures);
}

// What each quick kind puts into a new row. The kinds that need a partner leave the account empty
// for the user, while the last three bring their own account code and can be saved without a
// customer.
void TestCashBankWindows::cashQuickKinds_data()
{
    QTest::addColumn<QString>("kind");
    // ISLEMCINSI|ISLEMTURU|CARIKOD|CARIUNVAN|PARABIRIMI|TUTAR|ACIKLAMA|OZELKOD1 of the new row
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("saves");  // the kind names its own account: saved as it stands, no account row

    // The closing and opening kinds write today's date into the description, so the expected text
    // is put together on the day of the run.
    const QString day = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    QTest::newRow("prompt: the window's defaults") << words::cashquick::kPrompt << "Nakit|Gelir|||TL|||" << false;
    QTest::newRow("income from an account") << words::cashquick::kIncomeFromAccount << "Nakit|Gelir|||TL|||" << false;
    QTest::newRow("expense to an account") << words::cashquick::kExpenseToAccount << "Nakit|Gider|||TL|||" << false;
    QTest::newRow("currency exchange") << words::cashquick::kExchange << "Nakit|Gider|KASA|KASA|TL|||" << false;
    QTest::newRow("to a bank") << words::cashquick::kToBank << "Banka|Gider|||TL|||" << false;
    // The box received 250 and paid 50, so the closing proposes 200,00 as an expense that empties
    // it. The opening below has no such figure and leaves the amount to the user.
    QTest::newRow("daily closing takes the TL balance")
        << words::cashquick::kDailyClosing << "KASA KAPAMA|Gider|100KASA|KASA|TL|200,00|" + day + " KASA KAPAMA|"
        << true;
    QTest::newRow("daily opening") << words::cashquick::kDailyOpening
                                   << "KASA ACMA|Gelir|100KASA|KASA|TL||" + day + " KASA ACMA|" << true;
    QTest::newRow("expense without an account")
        << words::cashquick::kExpenseWithoutAccount << "Nakit|Gider|MASRAF|MASRAFLAR|TL|||MASRAF" << true;
}

// Writes two real postings first, so that the closing has a balance to take and the account rows
// have a number to compare with.
void TestCashBankWindows::cashQuickKinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, form);
    QFETCH(bool, saves);
    Fixture f;
    // The TL box holds 250 in and 50 out; a USD row stays out of the closing.
    saveCash(f.db(), QStringLiteral("C1"), 250);
    saveCash(f.db(), QStringLiteral("C2"), 50, {}, 0, QStringLiteral("Gider"));
    // Counted before the window saves: the check at the end wants no account row added, not none
    // at all.
    const int ledgerRows = f.rows(QStringLiteral("select count(*) from cari_hareket")).value(0).toInt();
    auto w = f.shown<Tfrm_kasa>();
    // Chosen before "Yeni", when it decides how the row starts.
    w->cmb_kasaislemturu->setCurrentText(kind);
    QVERIFY(w->btn_yeniClick());
    QStringList seen;
    for (const char* field :
         {"ISLEMCINSI", "ISLEMTURU", "CARIKOD", "CARIUNVAN", "PARABIRIMI", "TUTAR", "ACIKLAMA", "OZELKOD1"})
        seen << w->text(QString::fromLatin1(field));
    // The eight boxes in one text, so an unexpected value in a box the kind should not touch is
    // caught as well.
    QCOMPARE(seen.join(QLatin1Char('|')), form);
    // The remaining kinds wait for an account, a bank or a second currency, and tests of their own
    // save them.
    if (!saves) return;

    // Opening and expense propose no amount, so 10 is entered; the closing keeps its 200,00.
    if (w->text(QStringLiteral("TUTAR")).isEmpty()) w->setText(QStringLiteral("TUTAR"), QStringLiteral("10"));
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")).value(0).toInt(), ledgerRows);
    // Index 2 is CARIKOD in the list of fields above, the code the kind brought along.
    QCOMPARE(f.rows(QStringLiteral("select carikod from kasa where kayitno = ") + QString::number(w->currentKey())),
             QStringList{seen.at(2)});
}

// With rate 40 the second amount was not computed, and the USD row kept no
// box code and rate 1: its TL value was 2,5 instead of 100.
void TestCashBankWindows::cashExchange_savesTheExpenseAndTheIncomeOfTheOtherCurrency()
{
    // The steps take away one obstacle at a time: first the second currency is missing, then the
    // second amount, and only then does the save go through.
    Fixture f;
    // The box for the bought currency is found by its name, "KASA" followed by the currency; the
    // test on defined boxes below shows the refusal when KASAUSD does not exist.
    f.addBox(QStringLiteral("100.03"), QStringLiteral("KASAUSD"), QStringLiteral("USD"));
    auto w = f.shown<Tfrm_kasa>();
    w->cmb_kasaislemturu->setCurrentText(words::cashquick::kExchange);
    QVERIFY(w->btn_yeniClick());
    // The rate is set but the box was not left, so no second amount has been worked out yet.
    fill(*w, {{"EVRAKNO", "E-1"}, {"TUTAR", "100"}, {"DOVIZKURU", "40"}});
    // Without the currency it buys the exchange would write an empty income.
    QVERIFY(!w->btn_kaydetClick());
    QCOMPARE(f.messages.last(), message::kNoTargetCurrency);
    QCOMPARE(w->state(), MoneyWindow::State::Inserting);
    w->setText(QStringLiteral("PARABIRIMI2"), QStringLiteral("USD"));
    // With the currency named, the next thing missing is the amount it buys. The count below
    // confirms that neither attempt wrote a row.
    QVERIFY(!w->btn_kaydetClick());
    QCOMPARE(f.messages.last(), message::kNoAmount);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from kasa")), QStringList{"0"});

    // Leaving the rate computes what 100 TL buy at 40.
    emit qobject_cast<QLineEdit*>(w->box(QStringLiteral("DOVIZKURU")))->editingFinished();
    QCOMPARE(w->text(QStringLiteral("DOVIZTUTARI")), QStringLiteral("2,50"));
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    // The second row is the income: 2.50 USD in the box KASAUSD. Its dollar rate is the exchange
    // rate, 40, and its TL value is 2.50 x 40 = 100, the same worth as the expense.
    QCOMPARE(f.rows(QStringLiteral("select kasakodu, kasaadi, evrakno, carikod, islemturu, tutar, gelir, gider, "
                                   "parabirimi, usdkuru, tltutari from kasa order by kayitno"))
                 .value(1),
             QStringLiteral("100.03|KASAUSD|E-1|KASA|Gelir|2.50|2.50|0.00|USD|40.00|100.00"));
    // The first row is the expense: 100 TL out of KASA, under the same document number as the
    // income.
    QCOMPARE(f.rows(QStringLiteral("select kasaadi, evrakno, carikod, islemturu, tutar, gelir, gider, parabirimi, "
                                   "tltutari from kasa order by kayitno"))
                 .value(0),
             QStringLiteral("KASA|E-1|KASA|Gider|100.00|0.00|100.00|TL|100.00"));
    // The money stays in the company's boxes: no account is touched.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{"0"});
    // The window ends locked on the income row.
    QCOMPARE(w->state(), MoneyWindow::State::Locked);
    // After the save the form shows the second of the two rows, recognisable by its box.
    QCOMPARE(w->text(QStringLiteral("KASAADI")), QStringLiteral("KASAUSD"));
}

// The proposal follows three steps seen in these rows: the window's usual box "KASA" if the
// company has it, else the company's only box, else nothing. The save then insists on a box that
// is defined, whether it was proposed or typed.
void TestCashBankWindows::cashBox_onlyADefinedBoxIsProposedAndWritten_data()
{
    QTest::addColumn<QStringList>("boxes");  // "code|name|currency" of the company's boxes
    QTest::addColumn<bool>("exchange");      // the quick kind "PARA BOZMA" into USD
    QTest::addColumn<QString>("typed");      // box name typed over the proposal (empty keeps it)
    QTest::addColumn<QString>("proposed");   // the new row's "Kasa Adı"
    QTest::addColumn<QString>("refusal");    // the save's message; empty when it saves
    const QString missing = QStringLiteral("%1 Adlı Kasa Tanımlı Değil. Lütfen Tanımlı Bir Kasa Seçiniz.");
    const QString empty = QStringLiteral("Kasa Adı Boş Olamaz");
    QTest::newRow("no box: none proposed") << QStringList{} << false << QString() << QString() << empty;
    QTest::newRow("no box: the usual name typed")
        << QStringList{} << false << QStringLiteral("KASA") << QString() << missing.arg(QStringLiteral("KASA"));
    QTest::newRow("the window's box defined")
        << QStringList{"100.01|KASA|TL", "100.02|ŞUBE|TL"} << false << QString() << QStringLiteral("KASA") << QString();
    QTest::newRow("the company's only box")
        << QStringList{"100.05|MERKEZ|TL"} << false << QString() << QStringLiteral("MERKEZ") << QString();
    QTest::newRow("two boxes, neither the window's")
        << QStringList{"100.05|MERKEZ|TL", "100.06|ŞUBE|TL"} << false << QString() << QString() << empty;
    QTest::newRow("a name typed that is no box")
        << QStringList{"100.05|MERKEZ|TL"} << false << QStringLiteral("MERKEZ2") << QStringLiteral("MERKEZ")
        << missing.arg(QStringLiteral("MERKEZ2"));
    // The expense side has its box, but the income would need KASAUSD. The whole exchange is
    // refused, so the expense is not written either.
    QTest::newRow("exchange into a currency without its box")
        << QStringList{"100.01|KASA|TL"} << true << QString() << QStringLiteral("KASA")
        << missing.arg(QStringLiteral("KASAUSD"));
    QTest::newRow("exchange into a defined box") << QStringList{"100.01|KASA|TL", "100.02|KASAUSD|USD"} << true
                                                 << QString() << QStringLiteral("KASA") << QString();
}

// Starts without the fixture's box, since the set of boxes is what is under test.
void TestCashBankWindows::cashBox_onlyADefinedBoxIsProposedAndWritten()
{
    QFETCH(QStringList, boxes);
    QFETCH(bool, exchange);
    QFETCH(QString, typed);
    QFETCH(QString, proposed);
    QFETCH(QString, refusal);
    Fixture f{false};
    for (const QString& box : boxes) {
        // Splits "code|name|currency" in the order addBox() takes them.
        const QStringList b = box.split(QLatin1Char('|'));
        f.addBox(b[0], b[1], b[2]);
    }
    // The cash window as the main menu opens it.
    Opener o(f.session, f.messages);
    bool ran = false;
    o.onMoney = [&](MoneyWindow& m) {
        auto* w = qobject_cast<Tfrm_kasa*>(&m);
        QVERIFY(w);
        // Set before "Yeni", like a user who chooses the kind and then starts the row.
        if (exchange) w->cmb_kasaislemturu->setCurrentText(words::cashquick::kExchange);
        QVERIFY(w->btn_yeniClick());
        QCOMPARE(w->text(QStringLiteral("KASAADI")), proposed);
        if (!typed.isEmpty()) {
            // The proposed box may have brought its code along. It is emptied so that the typed
            // name alone has to find a box.
            w->setText(QStringLiteral("KASAKODU"), QString());
            w->setText(QStringLiteral("KASAADI"), typed);
        }
        // DOVIZTUTARI is typed in directly, so the exchange does not depend on the calculation
        // when the rate box is left.
        if (exchange)
            fill(*w, {{"TUTAR", "100"}, {"PARABIRIMI2", "USD"}, {"DOVIZKURU", "40"}, {"DOVIZTUTARI", "2,5"}});
        else
            fill(*w, {{"CARIKOD", "C1"}, {"CARIUNVAN", "Müşteri A"}, {"TUTAR", "100"}});
        const bool saved = w->btn_kaydetClick();
        QCOMPARE(saved, refusal.isEmpty());
        if (!saved) {
            QCOMPARE(f.messages.last(), refusal);
            // After a refusal the row is still there to be corrected.
            QCOMPARE(w->state(), MoneyWindow::State::Inserting);
        }
        ran = true;
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // Every row written names a box of the company; a refusal writes nothing at all.
    const QStringList written = f.rows(QStringLiteral("select kasaadi from kasa order by kayitno"));
    if (!refusal.isEmpty()) {
        QCOMPARE(written, QStringList());
        QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{"0"});
    } else {
        // An exchange writes two rows, the expense first; an ordinary receipt writes one, in the
        // box that was proposed.
        QCOMPARE(written, exchange ? (QStringList{"KASA", "KASAUSD"}) : QStringList{proposed});
    }
}

// Moves 75 between two boxes. The destination is asked for during the save, which the two stubs of
// chooseBox answer, once with nothing and once with a box.
void TestCashBankWindows::cashTransfer_movesTheAmountToThePickedBox()
{
    Fixture f;
    auto w = f.shown<Tfrm_kasa>();
    w->cmb_kasaislemturu->setCurrentText(words::cashquick::kTransfer);
    QVERIFY(w->btn_yeniClick());
    f.addBox(QStringLiteral("100.01"), QStringLiteral("MERKEZ"));
    // The box the money leaves; the account boxes stay empty because the save fills them.
    fill(*w, {{"KASAKODU", "100.01"}, {"KASAADI", "MERKEZ"}, {"TUTAR", "75"}});

    // A cancelled destination saves nothing and keeps the row in entry.
    w->chooseBox = [] { return std::optional<BoxChoice>(); };
    QVERIFY(!w->btn_kaydetClick());
    QCOMPARE(w->state(), MoneyWindow::State::Inserting);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from kasa")), QStringList{"0"});

    w->chooseBox = [] { return std::optional<BoxChoice>(BoxChoice{"100.02", "ŞUBE", "TL"}); };
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    // Each row names its own box as its account, with the expense from 100.01 first and the income
    // into 100.02 second.
    QCOMPARE(f.rows(QStringLiteral("select kasakodu, carikod, islemturu, gelir, gider from kasa order by kayitno")),
             (QStringList{"100.01|100.01|Gider|0.00|75.00", "100.02|100.02|Gelir|75.00|0.00"}));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{"0"});
    // The quick kind returns to its prompt, so the next row is an ordinary one.
    QCOMPARE(w->cmb_kasaislemturu->currentText(), words::cashquick::kPrompt);
    // The window has left the entry, so the transfer counts as finished and the next "Yeni" starts
    // a fresh row.
    QCOMPARE(w->state(), MoneyWindow::State::Locked);
}

// Picks the same supplier in both windows. A new row begins as money coming in and has to turn
// round once the account is known to be a supplier.
void TestCashBankWindows::paymentToASupplier_takesItsKindFromTheAccount()
{
    Fixture f;
    // Makes C2 a supplier with a ledger code for purchases, which the pick has to bring into the
    // row.
    Query::exec(
        f.db(), f.db().defaultTransaction(),
        QStringLiteral("update firmalar set musteritipi = 'SATICI', alimmuhasebekodu = '320.01' where carikod = "
                       "'C2'"));
    f.db().defaultTransaction().commitWrites();
    // The account picker, once in front, takes the supplier; anything else in front is closed.
    QStringList seen;
    QTimer picking;
    // A repeating timer, not a single shot, because the test goes through two pickers at moments
    // it does not know beforehand. It keeps looking every 20 ms while a picker's loop runs.
    picking.setInterval(20);
    QObject::connect(&picking, &QTimer::timeout, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        // The money window itself may be in front as well and must not be closed by mistake.
        if (!modal || qobject_cast<MoneyWindow*>(modal)) return;
        // Every foreign window is noted before it is dealt with, so the final comparison reveals a
        // window that nobody expected.
        seen << QString::fromLatin1(modal->metaObject()->className());
        auto* picker = qobject_cast<shell::PickerWindow*>(modal);
        if (picker && picker->list().locate(QStringLiteral("CARIKOD"), QStringLiteral("C2")))
            picker->accept();
        else
            modal->close();
    });
    picking.start();
    auto cash = f.shown<Tfrm_kasa>();
    QVERIFY(cash->btn_yeniClick());
    QCOMPARE(cash->text(QStringLiteral("ISLEMTURU")), QStringLiteral("Gelir"));
    cash->pickAccountClick();
    QCOMPARE(cash->text(QStringLiteral("CARIKOD")), QStringLiteral("C2"));
    QCOMPARE(cash->text(QStringLiteral("ISLEMTURU")), QStringLiteral("Gider"));
    // The purchase code 320.01 is taken over as the counter account of the row.
    QCOMPARE(cash->text(QStringLiteral("MUHASEBEKODU")), QStringLiteral("320.01"));
    // Ends the entry so that the cash window is out of the way before the bank window takes its
    // turn.
    cash->btn_iptalClick();

    // Added just before the bank window is opened, as that one refuses a new row without an
    // account.
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany}, {"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    auto bank = f.shown<Tfrm_banka>();
    QVERIFY(bank->btn_yeniClick());
    bank->pickAccountClick();
    QCOMPARE(bank->text(QStringLiteral("ISLEMTURU")), QStringLiteral("Çıkış"));
    // One picker for each window, both of the account search's class. A bank picker or an extra
    // question would have left its name here.
    QCOMPARE(seen, (QStringList{"nor::accounts::Tfrm_firmaadi_ara", "nor::accounts::Tfrm_firmaadi_ara"}));
}

// Means and direction that each kind stands for. The three kinds that move money within the
// company, to a box, between accounts and as an exchange, all start as money going out.
void TestCashBankWindows::bankQuickKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("means");
    QTest::addColumn<QString>("direction");
    QTest::newRow("incoming") << words::bankquick::kIncoming << "Nakit"
                              << "Giriş";
    QTest::newRow("outgoing") << words::bankquick::kOutgoing << "Nakit"
                              << "Çıkış";
    QTest::newRow("to a box") << words::bankquick::kToCash << "Kasaya"
                              << "Çıkış";
    QTest::newRow("between accounts") << words::bankquick::kTransfer << "Banka"
                                      << "Çıkış";
    QTest::newRow("exchange") << words::bankquick::kExchange << "Banka"
                              << "Çıkış";
}

// The kind is tried at two moments, before "Yeni" and during the entry, and has to give the same
// pair of values.
void TestCashBankWindows::bankQuickKinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, means);
    QFETCH(QString, direction);
    Fixture f;
    // The bank window needs an account card before it lets a row begin.
    auto banks = f.shown<Tfrm_bankagirisi>();
    QVERIFY(banks->btn_yeniClick());
    fill(*banks, {{"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    QVERIFY(banks->btn_kaydetClick());

    auto w = f.shown<Tfrm_banka>();
    // Chosen before "Yeni" it starts the new row; chosen during entry it sets the row in entry.
    w->cmb_bankaislemturu->setCurrentText(kind);
    QVERIFY(w->btn_yeniClick());
    QCOMPARE(w->text(QStringLiteral("ISLEMCINSI")) + "|" + w->text(QStringLiteral("ISLEMTURU")),
             means + "|" + direction);
    w->btn_iptalClick();
    // Index 0 is the neutral entry of the list, so the second row starts with the window's
    // defaults and the kind chosen afterwards has something to change.
    w->cmb_bankaislemturu->setCurrentIndex(0);
    QVERIFY(w->btn_yeniClick());
    QCOMPARE(w->text(QStringLiteral("ISLEMCINSI")), QStringLiteral("Nakit"));
    w->cmb_bankaislemturu->setCurrentText(kind);
    QCOMPARE(w->text(QStringLiteral("ISLEMCINSI")) + "|" + w->text(QStringLiteral("ISLEMTURU")),
             means + "|" + direction);
}

// The row written in the bank has a twin in the cash book. The box is asked for during the save,
// so the form needs no account.
void TestCashBankWindows::bankToCash_needsNoAccountCardAndNamesTheBoxAndTheBank()
{
    Fixture f;
    auto banks = f.shown<Tfrm_bankagirisi>();
    QVERIFY(banks->btn_yeniClick());
    fill(*banks, {{"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    QVERIFY(banks->btn_kaydetClick());

    auto w = f.shown<Tfrm_banka>();
    // The kind "to a box" is what makes the save ask for a box.
    w->cmb_bankaislemturu->setCurrentText(words::bankquick::kToCash);
    QVERIFY(w->btn_yeniClick());
    fill(*w, {{"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}, {"TUTAR", "300"}});
    // No box picked: nothing is saved and the row stays in entry.
    w->chooseBox = [] { return std::optional<BoxChoice>(); };
    QVERIFY(!w->btn_kaydetClick());
    QCOMPARE(w->state(), MoneyWindow::State::Inserting);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from banka")), QStringList{"0"});
    // No account card: the bank row names the box, the cash row names the bank.
    w->chooseBox = [] { return std::optional<BoxChoice>(BoxChoice{"100.02", "ŞUBE", "TL"}); };
    // The bank row is typed without a number, so the save has to supply one from the row's key.
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    const QString key = QString::number(w->currentKey());
    // The bank row shows the box as its partner and gets the number "B-" plus its own key.
    QCOMPARE(f.rows(QStringLiteral("select bankakodu, carikod, cariunvan, islemcinsi, cikis, evrakno from banka")),
             QStringList{"BA|100.02|ŞUBE|Kasaya|300.00|B-" + key});
    // The cash row's means is the bank, and its number the bank row's key.
    QCOMPARE(
        f.rows(QStringLiteral("select kasakodu, kasaadi, carikod, cariunvan, gelir, islemcinsi, evrakno from kasa")),
        QStringList{"100.02|ŞUBE|BA|AKBANK|300.00|Banka|" + key});
    // The money stayed within the company, so no customer's ledger is touched.
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{"0"});
    // The figures follow the save for the bank on screen, in its currency by name.
    QCOMPARE(w->tools->filter->lbl_toplamgider->text(), QStringLiteral("300,00 TL"));
}

// The counterpart of the test above, from the box to the bank; the cash window's account boxes
// hold the bank here.
void TestCashBankWindows::cashToBank_bankRowNamesTheBoxAndEveryRowItsNumber()
{
    Fixture f;
    f.addBox(QStringLiteral("100.02"), QStringLiteral("ŞUBE"));
    auto w = f.shown<Tfrm_kasa>();
    // Proposes the means "Banka" and the kind "Gider"; the account boxes are left for the bank.
    w->cmb_kasaislemturu->setCurrentText(words::cashquick::kToBank);
    QVERIFY(w->btn_yeniClick());
    // The bank picked into the account boxes, the money taken from ŞUBE, no number typed.
    fill(*w,
         {{"CARIKOD", "BA"}, {"CARIUNVAN", "AKBANK"}, {"KASAKODU", "100.02"}, {"KASAADI", "ŞUBE"}, {"TUTAR", "500"}});
    QVERIFY2(w->btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    // The numbers of both rows are made from this key: "K-" for the cash row and "C-" for the bank
    // row it caused.
    const QString key = QString::number(w->currentKey());
    QCOMPARE(
        f.rows(QStringLiteral("select kasakodu, kasaadi, carikod, islemturu, islemcinsi, gider, evrakno from kasa")),
        QStringList{"100.02|ŞUBE|BA|Gider|Banka|500.00|K-" + key});
    // The bank row: the bank's own, naming the box the money came from.
    QCOMPARE(f.rows(QStringLiteral("select bankakodu, bankaadi, carikod, cariunvan, islemturu, giris, evrakno from "
                                   "banka")),
             QStringList{"BA|AKBANK|100.02|ŞUBE|Giriş|500.00|C-" + key});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{"0"});
}

// Goes through the quick ways to narrow the list in one window. Between two steps the search is
// reset with an empty text, so each step starts from the full list.
void TestCashBankWindows::quickFilters_reloadTheList()
{
    Fixture f;
    const qint64 demir = saveCash(f.db(), QStringLiteral("C1"), 10, QStringLiteral("DEMİR TİCARET"));
    const qint64 demirOld = saveCash(f.db(), QStringLiteral("C1"), 20, QStringLiteral("DEMİR TİCARET"), 3);
    const qint64 deniz = saveCash(f.db(), QStringLiteral("C2"), 30, QStringLiteral("Deniz Ltd"));
    auto w = f.shown<Tfrm_kasa>();
    // Sorted by key, because these checks ask which rows are listed and not in what order; the
    // order has tests of its own.
    auto keys = [&w] {
        QList<qint64> out;
        Dataset& ds = w->dataset();
        ds.fetchAll();
        for (int i = 0; i < ds.rowCount(); ++i)
            out << ds.value(i, ds.fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
        std::sort(out.begin(), out.end());
        return out;
    };
    QCOMPARE(keys(), (QList<qint64>{demir, demirOld, deniz}));

    // The quick search: titles that begin with the typed text in capitals.
    w->tools->edt_ara->setText(QStringLiteral("de"));
    // The typed "de" is compared as "DE" with the beginning of the title, letter case included:
    // "DEMİR TİCARET" fits and "Deniz Ltd" does not.
    w->tools->typeAhead(QStringLiteral("de"));
    QCOMPARE(keys(), (QList<qint64>{demir, demirOld}));
    w->tools->typeAhead(QString());
    QCOMPARE(keys(), (QList<qint64>{demir, demirOld, deniz}));

    // Today's rows, then every row of the account the form shows.
    w->findChild<QAction*>(QStringLiteral("BuGnnKasaHareketleriniGeitir1"))->trigger();
    // The row from three days ago drops out.
    QCOMPARE(keys(), (QList<qint64>{demir, deniz}));
    QVERIFY(w->dataset().locate(QStringLiteral("KAYITNO"), demir));
    QCOMPARE(w->text(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
    // Takes the account from the row the form shows, C1, and lists its rows of every day, the
    // older one included.
    w->findChild<QAction*>(QStringLiteral("BuCariyeAitTmKasalemleri1"))->trigger();
    QCOMPARE(keys(), (QList<qint64>{demir, demirOld}));

    // Only the selected rows; none selected says so and keeps the list.
    w->tools->typeAhead(QString());
    QItemSelectionModel* selection = w->grid->selectionModel();
    selection->clearSelection();
    // An empty selection is refused with a message; the list keeps its three rows.
    QVERIFY(!w->tools->selectedRows());
    QCOMPARE(f.messages.last(), message::kNothingSelected);
    QCOMPARE(keys().size(), 3);
    w->dataset().fetchAll();
    // Selects the two rows other than demirOld by their keys. The grid shows the list ungrouped at
    // this point, so row numbers of the dataset and of the grid agree.
    for (int row = 0; row < w->dataset().rowCount(); ++row)
        if (w->dataset().value(row, w->dataset().fieldIndex(QStringLiteral("KAYITNO"))).toLongLong() != demirOld)
            selection->select(w->grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(w->tools->selectedRows());
    QCOMPARE(keys(), (QList<qint64>{demir, deniz}));

    // The grid's own tools from the list's pop-up: grouped by the account, the
    // grid's rows are no longer the list's, and the selected row is still the
    // one listed alone.
    w->tools->typeAhead(QString());
    // The menu item is found by its caption; if several carried the same one, the last found would
    // be used.
    QAction* tableTools = nullptr;
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == QStringLiteral("Tablo Özelliklerini Ac")) tableTools = a;
    QVERIFY(tableTools);
    tableTools->trigger();
    QVERIFY(shell::listToolsOf(w->grid));
    // Groups the grid by account, which puts a heading row above each account's rows. From here
    // on, grid rows and list rows no longer have the same numbers.
    shell::listToolsOf(w->grid)->setGroupFields({QStringLiteral("CARIKOD")});
    QCOMPARE(w->grid->model()->rowCount(), 5);  // two headings, three rows
    selection->clearSelection();
    QVERIFY(w->dataset().locate(QStringLiteral("KAYITNO"), deniz));
    const int shownAt = w->grid->currentIndex().row();
    // Grid rows: 0 heading of C1, 1 and 2 its rows, 3 heading of C2, 4 the row of Deniz Ltd. In
    // the list itself that row stands elsewhere.
    QCOMPARE(shownAt, 4);  // under the second heading
    // Selected by its place in the grid, so selectedRows() has to translate the place back to the
    // list's row.
    selection->select(w->grid->model()->index(shownAt, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(w->tools->selectedRows());
    QCOMPARE(keys(), (QList<qint64>{deniz}));

    // "Listeyi Güncelle" shows a row another window wrote meanwhile.
    w->tools->typeAhead(QString());
    const qint64 later = saveCash(f.db(), QStringLiteral("C2"), 40);
    // The list is a snapshot: the row saved in between does not appear until the refresh.
    QVERIFY(keys().size() == 3);
    w->findChild<QAction*>(QStringLiteral("ListeyiGncelle1"))->trigger();
    QCOMPARE(keys(), (QList<qint64>{demir, demirOld, deniz, later}));
}

// An invalid QColor stands for "no colour of its own". Money in is blue and money out is red in
// both windows, by the words of either book, and today's date is green if it is stored at
// midnight.
void TestCashBankWindows::listColours_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QColor>("background");
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
    QTest::newRow("cash income") << "ISLEMTURU" << QVariant(QStringLiteral("Gelir")) << QColor(153, 180, 209);
    QTest::newRow("bank inflow") << "ISLEMTURU" << QVariant(QStringLiteral("Giriş")) << QColor(153, 180, 209);
    QTest::newRow("cash expense") << "ISLEMTURU" << QVariant(QStringLiteral("Gider")) << QColor(248, 196, 190);
    QTest::newRow("bank outflow") << "ISLEMTURU" << QVariant(QStringLiteral("Çıkış")) << QColor(248, 196, 190);
    QTest::newRow("other kind") << "ISLEMTURU" << QVariant(QStringLiteral("Havale")) << QColor();
    QTest::newRow("dated today") << "ISLEMTARIHI" << QVariant(midnight) << QColor(192, 220, 192);
    QTest::newRow("today with a time of day") << "ISLEMTARIHI" << QVariant(midnight.addSecs(3600)) << QColor();
    QTest::newRow("yesterday") << "ISLEMTARIHI" << QVariant(midnight.addDays(-1)) << QColor();
    QTest::newRow("another column") << "TUTAR" << QVariant(QStringLiteral("Gelir")) << QColor();
}

void TestCashBankWindows::listColours()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QColor, background);
    // colours() is a static function of field, value and day, so the rules are checked without a
    // window or a database.
    QCOMPARE(MoneyListTools::colours(field, value, QDate::currentDate()).background, background);
}

// Three rows: C1 in 100 today, C2 out 40 today, C1 in 60 five days ago. Each view leaves out
// different ones, so its totals tell which rows it used.
void TestCashBankWindows::analysisTab_quickLooksAndGroups()
{
    Fixture f;
    saveCash(f.db(), QStringLiteral("C1"), 100);
    saveCash(f.db(), QStringLiteral("C2"), 40, {}, 0, QStringLiteral("Gider"));
    saveCash(f.db(), QStringLiteral("C1"), 60, {}, 5);
    // Opened on one account's rows, the quick looks keep to that account.
    auto w = f.shown<Tfrm_kasa>();
    // From now on the quick looks count the rows of C1 alone.
    w->showAccount(QStringLiteral("C1"));
    MoneyListTools& tools = *w->tools;
    QVERIFY(tools.ComboBox3->findText(QStringLiteral("GELİR HAREKETLERİ")) > 0);
    // Incomes of C1: 100 + 60 = 160, in two rows.
    tools.quickLook(QStringLiteral("GELİR HAREKETLERİ"));
    QCOMPARE(tools.grd_analiz->dataset()->rowCount(), 2);
    QCOMPARE(tools.grd_analiz->footerValue(QStringLiteral("GELIR")).toDouble(), 160.0);
    // The cash of today for C1 is the one row of 100; the older income and the expense of C2 are
    // out.
    tools.quickLook(QStringLiteral("GÜNLÜK KASA"));
    QCOMPARE(tools.grd_analiz->dataset()->rowCount(), 1);
    QVERIFY(tools.lbl_analizbaslik->text().isEmpty());

    // A group of the whole book, by means.
    tools.group(tools.cmb_gruplar->findText(QStringLiteral("İşlem Türüne Göre")));
    // The dataset is fetched from the grid again after grouping, because the view shows the groups
    // now and has other columns.
    Dataset& groups = *tools.grd_analiz->dataset();
    QStringList lines;
    for (int i = 0; i < groups.rowCount(); ++i)
        lines << groups.value(i, groups.fieldIndex(QStringLiteral("ISLEMTURU"))).toString() + "|" +
                     groups.value(i, groups.fieldIndex(QStringLiteral("TOPLAMI"))).toString();
    // Sorted so that the check does not depend on the order of the groups.
    lines.sort();
    QCOMPARE(lines, (QStringList{"Gelir|160", "Gider|40"}));
    // The groups cover both accounts: 160 in and 40 out. The title ends in " - " with nothing
    // behind it while no currency is chosen.
    QCOMPARE(tools.lbl_analizbaslik->text(), QStringLiteral("Kasa İşlem Türüne Göre - "));
    tools.cmb_analizparabirimi->setCurrentText(QStringLiteral("TL"));
    tools.group(tools.cmb_gruplar->findText(QStringLiteral("İşlem Cinsine Göre")));
    // The chosen currency fills the end of the title.
    QCOMPARE(tools.lbl_analizbaslik->text(), QStringLiteral("Kasa İşlem Cinsine Göre - TL"));
    tools.group(4);
    QCOMPARE(tools.lbl_analizbaslik->text(), QStringLiteral("Para Birimlerine Göre Kasa Özeti "));
    // Choosing a group puts the list of quick looks back to its first entry, so that the two lists
    // do not both claim to describe the view.
    QCOMPARE(tools.ComboBox3->currentIndex(), 0);
    QCOMPARE(f.messages.shown, QStringList());
}

// Imports a small statement file through the wizard, first as a user who may not and then with
// full rights.
void TestCashBankWindows::bankImport_throughTheWindow()
{
    Fixture f;
    const QString file = f.t.folder() + QStringLiteral("/ekstre.csv");
    {
        // The file object lives in its own block, so the file is closed and complete before the
        // wizard reads it.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The headings mix captions such as "Tutar" with a plain column name, CARIKOD, as both are
        // accepted. The second row's amount is a word, so it has to be left out and reported.
        out.write("Banka Kodu;CARIKOD;İşlem Türü;Tutar\nBA;C1;Giriş;1.250,50\nBA;C2;Çıkış;yüz\n");
    }
    // Without the import right the wizard stays shut.
    test::grantRights(f.db(), QStringLiteral("banka"), test::rightsWithout({Right::VERIAL}));
    auto refused = f.shown<Tfrm_banka>();
    QVERIFY(!refused->importClick());
    // The message names the missing right in brackets after the usual text.
    QCOMPARE(f.messages.last(), shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki.VeriAl)"));

    test::grantRights(f.db(), QStringLiteral("banka"), shell::Rights::full());
    // error.log is written to the program folder, so the folder is moved to the test's own before
    // the import.
    f.session.ctx.programyolu = f.t.folder();
    auto w = f.shown<Tfrm_banka>();
    // The grid's pop-up menu offers the import too.
    QAction* item = w->tools->gridMenu->findChild<QAction*>(QStringLiteral("IceriyeVeriAl1"));
    QVERIFY(item);
    QStringList popup;
    for (const QAction* a : w->tools->gridMenu->actions()) popup << a->text();
    QVERIFY2(popup.contains(QStringLiteral("Tablo Bilgilerini Dışarı Ver")), qPrintable(popup.join(QLatin1Char('|'))));
    QStringList previewed;
    // Runs the wizard's steps by code: choose the file, read the preview, import.
    w->showWindow = [&](QDialog& d) {
        auto* wizard = qobject_cast<BankImportWindow*>(&d);
        QVERIFY(wizard);
        // Replaces the file dialog with the path written above.
        wizard->chooseFile = [file] { return file; };
        wizard->btn_dosya->click();
        // Each header cell names a field (by caption or column); the other fields stay empty.
        QCOMPARE(wizard->mapping().sources.size(), 4);
        // Column 1 of the preview holds the verdict on each row, "Hazır" or the reason it cannot
        // be taken.
        for (int r = 0; r < wizard->tbl_onizleme->rowCount(); ++r)
            previewed << wizard->tbl_onizleme->item(r, 1)->text();
        // One row that cannot be read does not block the rest.
        QVERIFY(wizard->btn_iceral->isEnabled());
        wizard->btn_iceral->click();
    };
    item->trigger();
    QCOMPARE(previewed, (QStringList{"Hazır", "Tutar Sayı Değil: yüz"}));
    QCOMPARE(f.messages.last(), QStringLiteral("1 Kayıt Aktarıldı. 1 Satır Aktarılamadı (error.log)."));
    // The amount 1.250,50 in Turkish notation is stored as 1250.50 and, since the kind is "Giriş",
    // on the incoming side.
    QCOMPARE(f.rows(QStringLiteral("select bankakodu, carikod, islemturu, giris from banka")),
             QStringList{"BA|C1|Giriş|1250.50"});
    QVERIFY(QFile::exists(f.t.folder() + QStringLiteral("/error.log")));
    // The window lists the imported row.
    QCOMPARE(w->dataset().rowCount(), 1);
}

// The account card stays open while the cash window changes the account's balance, so it has to
// load the figure anew when that window closes.
void TestCashBankWindows::accountCard_showsTheNewBalanceWhenTheCashWindowCloses()
{
    Fixture f;
    test::grantRights(f.db(), QStringLiteral("cari"), shell::Rights::full());
    Opener o(f.session, f.messages);
    o.onMoney = [](MoneyWindow& w) {
        // "Yeni Kasa" opens the window with a new row for C1 already in entry; only the amount is
        // missing.
        w.setText(QStringLiteral("TUTAR"), QStringLiteral("150"));
        QVERIFY(w.btn_kaydetClick());
    };
    accounts::Tfrm_firma_girisi card(f.session, f.messages);
    accounts::wireAccountCard(card, o.opener);
    card.FormShow();
    QVERIFY(card.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
    card.YeniKasa1->trigger();
    QCOMPARE(o.opened.size(), 1);
    // The card's list shows what the cash row left on the account.
    QCOMPARE(card.dataset().value(QStringLiteral("CARIKOD")).toString(), QStringLiteral("C1"));
    // An income of 150 credits the account, which gives a balance of 0 - 150 = -150. The card also
    // stayed on C1 while it loaded again.
    QCOMPARE(card.dataset().value(QStringLiteral("BAKIYE")).toDouble(), -150.0);
}

// Changes the quick kind three ways in one row and watches the account box: kept for a kind that
// needs a customer, replaced by a kind with its own code, emptied when that code no longer fits.
void TestCashBankWindows::cashQuickKind_changedDuringEntry_keepsAPickedAccount()
{
    Fixture f;
    auto w = f.shown<Tfrm_kasa>();
    QVERIFY(w->btn_yeniClick());
    // Set before the kind is changed, as if the user had picked the account first.
    fill(*w, {{"CARIKOD", "C1"}, {"CARIUNVAN", "Müşteri A"}});
    w->cmb_kasaislemturu->setCurrentText(words::cashquick::kExpenseToAccount);
    QCOMPARE(w->text(QStringLiteral("CARIKOD")) + "|" + w->text(QStringLiteral("ISLEMTURU")),
             QStringLiteral("C1|Gider"));
    // A kind with its own account replaces it; going back leaves no marker behind.
    w->cmb_kasaislemturu->setCurrentText(words::cashquick::kExpenseWithoutAccount);
    // This kind brings its own code, "MASRAF", which takes the place of C1.
    QCOMPARE(w->text(QStringLiteral("CARIKOD")), QStringLiteral("MASRAF"));
    w->cmb_kasaislemturu->setCurrentText(words::cashquick::kIncomeFromAccount);
    // C1 does not come back. An empty box makes the user choose an account, where "MASRAF" left
    // standing would be saved as if it were one.
    QCOMPARE(w->text(QStringLiteral("CARIKOD")), QString());
}

// The bank row expects empty texts where its window has no such button or box, and for the status
// line, since no bank row exists to be changed here.
void TestCashBankWindows::moneyEntryAidsThroughTheOpener_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("labels");  ///< of the account code and title boxes
    QTest::addColumn<QStringList>("hints");   ///< of "İşlem Türü", "İşlem Cinsi", the print button, the box code
    QTest::addColumn<QStringList>("status");  ///< after "Yeni", then after "Değiştir" on a saved row
    QTest::newRow("cash") << "Kasa" << QStringList{"Cari / Banka Kod", "Carı / Banka Ünvan"}
                          << QStringList{"Müşteri size ödeme yapmışsa Gelir, siz ödeme yapmışsanız Gider olarak secin",
                                         "Kasaya para girişi ve çıkışında işlem cinsi Nakit kalmalıdır. Diğer "
                                         "secenekler özel durumlar içindir.",
                                         "Tahsilat/Tediye Makbuzu Yazdır  Ctrl+P",
                                         "Kasa Kodlarını Görmek için Cift tıklayın."}
                          << QStringList{"YENİ KASA KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN",
                                         "ŞİMDİ KASA BİLGİLERİNİ DEĞİŞTİREBİLİRSİNİZ.SONRA KAYDETE BASARAK İŞLEMİ "
                                         "TAMMALAYINIZ."};
    QTest::newRow("bank") << "Banka" << QStringList{"Banka / Cari Kod", "Banka / Carı Ünvan"}
                          << QStringList{"Müşteri size ödeme yapmışsa Giriş, siz firmaya ödeme yapmışsanız Çıkış "
                                         "olarak secin",
                                         "Bankaya para girişi ve çıkışında işlem cinsi Nakit kalmalıdır. Diğer "
                                         "secenekler özel durumlar içindir.",
                                         "", ""}
                          << QStringList{"", ""};
}

// The cash and bank windows as the program opens them: the captions and hints
// of their entry boxes and the status line's word on a new row and on a row
// opened for change.
void TestCashBankWindows::moneyEntryAidsThroughTheOpener()
{
    // Collects three sets of texts in one opening and compares them after the window is closed.
    QFETCH(QString, module);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, hints);
    QFETCH(QStringList, status);
    Fixture f;
    // Gives the cash window a stored row, without which "Değiştir" could not be tried. The bank's
    // list stays empty.
    saveCash(f.db(), QStringLiteral("C1"), 10);
    Opener o(f.session, f.messages);
    QStringList seenLabels, seenHints, seenStatus;
    o.onMoney = [&](MoneyWindow& w) {
        for (const char* name : {"lbl_carikod", "lbl_cariunvan"})
            seenLabels << w.findChild<QLabel*>(QString::fromLatin1(name))->text();
        seenHints << w.box(QStringLiteral("ISLEMTURU"))->toolTip() << w.box(QStringLiteral("ISLEMCINSI"))->toolTip();
        // May be missing in the bank window; the text is then recorded as empty instead of ending
        // the test.
        const auto* print = w.findChild<QPushButton*>(QStringLiteral("btn_makbuz"));
        seenHints << (print ? print->toolTip() : QString());
        const QWidget* boxCode = w.box(QStringLiteral("KASAKODU"));
        seenHints << (boxCode ? boxCode->toolTip() : QString());
        w.statusBar->clearMessage();
        // No row on screen, as in the bank window here: two empty texts keep the lists the same
        // length as the table's.
        if (w.currentKey() == 0) {
            seenStatus << QString() << QString();
            return;
        }
        QVERIFY(w.btn_degistirClick());
        // Kept at once, because cancelling and starting a new row both change the status line.
        const QString change = w.statusBar->currentMessage();
        QVERIFY(w.btn_iptalClick());
        w.statusBar->clearMessage();
        QVERIFY(w.btn_yeniClick());
        // The table lists the text of the new row first, although the change was tried first.
        seenStatus << w.statusBar->currentMessage() << change;
        QVERIFY(w.btn_iptalClick());
    };
    QCOMPARE(o.opener.open(module), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seenLabels, labels);
    QCOMPARE(seenHints, hints);
    QCOMPARE(seenStatus, status);
}

// Only the cash window is listed; the flag chooses between the two ways of starting an entry.
void TestCashBankWindows::moneyStatusClearedOnCancel_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("change");  ///< "Değiştir" on the saved row instead of "Yeni"
    QTest::newRow("cash, new row") << "Kasa" << false;
    QTest::newRow("cash, change") << "Kasa" << true;
}

// "İptal" ends the new row or the change: the status line no longer tells
// the user to enter the row and save it.
void TestCashBankWindows::moneyStatusClearedOnCancel()
{
    QFETCH(QString, module);
    QFETCH(bool, change);
    Fixture f;
    saveCash(f.db(), QStringLiteral("C1"), 10);
    Opener o(f.session, f.messages);
    QString during, after;
    bool ran = false;
    o.onMoney = [&](MoneyWindow& w) {
        // Emptied first so that the text seen during the entry comes from the entry itself.
        w.statusBar->clearMessage();
        if (change) {
            QVERIFY(w.btn_degistirClick());
        } else {
            QVERIFY(w.btn_yeniClick());
        }
        during = w.statusBar->currentMessage();
        QVERIFY(w.btn_iptalClick());
        after = w.statusBar->currentMessage();
        ran = true;
    };
    QCOMPARE(o.opener.open(module), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // Without this check an entry that says nothing at all would satisfy the comparison below.
    QVERIFY(!during.isEmpty());
    QCOMPARE(after, QString());
}

// Asks the window which files belong to the row instead of opening the file manager.
void TestCashBankWindows::cashAttachments_openForTheRowShown()
{
    Fixture f;
    const qint64 key = saveCash(f.db(), QStringLiteral("C1"), 10);
    auto w = f.shown<Tfrm_kasa>();
    QCOMPARE(w->currentKey(), key);
    // "Dosya Yönetimi" is the declared command; the files it opens are the row's.
    QVERIFY(w->findChild<QAction*>(QStringLiteral("D1")));
    const std::optional<shell::AttachmentTarget> seen = w->attachmentTarget();
    // A target exists because a stored row is on screen; in entry the function returns an empty
    // optional.
    QVERIFY(seen);
    QCOMPARE(seen->evrakkayitno, key);
    QCOMPARE(seen->evrakturu, QStringLiteral("Kasa"));
    QCOMPARE(seen->carikod, QStringLiteral("C1"));
    // The description is built from the document number and the row's date, with "Tarihli Dekont"
    // behind it.
    QCOMPARE(seen->aciklama, w->text(QStringLiteral("EVRAKNO")) + "-" +
                                 QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + " Tarihli Dekont");

    // A row in entry has no files yet.
    QVERIFY(w->btn_yeniClick());
    QVERIFY(!w->attachmentTarget());
}

// "Acıklama-Notlar" (Ctrl+N) shows the notes of the row on screen (a row in entry has none);
// the bank window's "Dosya Yönetimi" and "Çalışılan Bankalar".
void TestCashBankWindows::moneyNotesFilesAndBanks_openForTheRowShown()
{
    Fixture f;
    const qint64 key = saveCash(f.db(), QStringLiteral("C1"), 10);
    auto w = f.shown<Tfrm_kasa>();
    QCOMPARE(w->currentKey(), key);
    std::optional<shell::NotesTarget> seen;
    // Queues an answer for one notes window: it reads the target and closes the window. It has to
    // be called before each command, since the command blocks while the window is open.
    const auto answer = [&seen] {
        QTimer::singleShot(0, [&seen] {
            if (auto* notes = qobject_cast<shell::Tfrm_notlar*>(QApplication::activeModalWidget())) {
                seen = notes->notes().target();
                notes->close();
            }
        });
    };
    // Queued ahead of the trigger below.
    answer();
    QVERIFY(w->Notlar1);
    QCOMPARE(w->Notlar1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    w->Notlar1->trigger();
    QVERIFY(seen);
    QCOMPARE(seen->evrakkayitno, key);
    QCOMPARE(seen->evrakturu, QStringLiteral("Kasa"));
    QCOMPARE(seen->carikod, QStringLiteral("C1"));

    // Emptied so that the next check cannot be met by the target of the previous window.
    seen.reset();
    QVERIFY(w->btn_yeniClick());
    answer();
    w->Notlar1->trigger();
    // The row in entry has no key to hang notes on, so no notes window came up.
    QVERIFY(!seen);
    QVERIFY(w->btn_iptalClick());
    w->close();

    // The bank window: its row's notes, its files described by the bank's name, and "Çalışılan Bankalar".
    const qint64 bank =
        test::insertRow(f.db(), QStringLiteral("BANKA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKA"),
                        {{"SIRKETKODU", kCompany},
                         {"BANKAKODU", "BA"},
                         {"BANKAADI", "AKBANK"},
                         {"EVRAKNO", "V-1"},
                         {"CARIKOD", "C1"},
                         {"ISLEMTURU", "Giriş"},
                         {"TUTAR", 50.0},
                         {"ISLEMTARIHI", QDateTime(QDate::currentDate(), QTime(0, 0))}});
    auto b = f.shown<Tfrm_banka>();
    // Puts the window on the inserted row by its key.
    QVERIFY(b->showKey(bank));
    answer();
    b->Notlar1->trigger();
    QVERIFY(seen);
    QCOMPARE(seen->evrakkayitno, bank);
    QCOMPARE(seen->evrakturu, QStringLiteral("Banka"));
    QVERIFY(b->findChild<QAction*>(QStringLiteral("D1")));
    const std::optional<shell::AttachmentTarget> files = b->attachmentTarget();
    QVERIFY(files);
    QCOMPARE(files->evrakkayitno, bank);
    QCOMPARE(files->evrakturu, QStringLiteral("Banka"));
    // The bank's description starts with the bank's name, followed by number and date as the form
    // shows them.
    QCOMPARE(files->aciklama, QStringLiteral("AKBANK-V-1-") + b->text(QStringLiteral("ISLEMTARIHI")) +
                                  QStringLiteral(" Tarihli Dekont"));
    QString opened;
    // Closes the bank-account window, which runs modally from this button, and notes its class
    // first.
    QTimer::singleShot(0, [&opened] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    });
    b->btn_bankalar->click();
    QCOMPARE(opened, QStringLiteral("nor::cashbank::Tfrm_bankagirisi"));
}

// An empty list shows the window's own text over the grid; the first row hides it.
void TestCashBankWindows::emptyList_showsTheWindowsEmptyGridText()
{
    // Both lists are empty at first, since the fixture has accounts and a box but no movements.
    Fixture f;
    auto bank = f.shown<Tfrm_banka>();
    QVERIFY(bank->lbl_bos->isVisible());
    QCOMPARE(bank->lbl_bos->text(), QStringLiteral("<Hiç Kayıt Yok. Yeni Banka Hareketi için YENİ yazısına-ikonuna "
                                                   "basın ve bilgileri girip kaydedin.>"));
    auto cash = f.shown<Tfrm_kasa>();
    QVERIFY(cash->lbl_bos->isVisible());
    QCOMPARE(cash->lbl_bos->text(), QStringLiteral("<Gösterilecek kayıt yok>"));
    // The row is written past the window, which learns of it at the reload.
    saveCash(f.db(), QStringLiteral("C1"), 10);
    cash->reloadList();
    QVERIFY(!cash->lbl_bos->isVisible());
}

// A card belongs to its account in its company; its number is shown masked,
// a change without a number keeps it, and no security code is kept.
void TestCashBankWindows::creditCards_keptPerAccountMaskedWithoutSecurityCode()
{
    // Works on the card store itself, without a window. Two objects on one database, for two
    // companies, show that the company given at construction limits what each of them sees.
    Fixture f;
    Database& db = f.db();
    CreditCards cards(db, db.defaultTransaction(), kCompany, QStringLiteral("ali"));
    CreditCards other(db, db.defaultTransaction(), QStringLiteral("02"), QStringLiteral("ali"));
    // The number is typed with blanks and a hyphen and is stored as digits only, as the comparison
    // after the change shows.
    const qint64 key = cards.add(QStringLiteral("C1"), QStringLiteral("Müşteri A"),
                                 {QStringLiteral("AKBANK"), QStringLiteral("4111 1111-1111 1234"),
                                  QStringLiteral("12/29"), QStringLiteral("VISA"), QString()});
    cards.add(QStringLiteral("C2"), QStringLiteral("Müşteri B"),
              {QStringLiteral("GARANTI"), QStringLiteral("5500000000009876"), {}, {}, {}});
    // Opens the store's list the way a window would and puts bank and number of each card into one
    // text.
    const auto listed = [&f](const columns::ListStatement& list) {
        Dataset rows(f.db(), f.db().defaultTransaction());
        list.openIn(rows);
        rows.fetchAll();
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i) {
            // asString() reads the current row, so the loop moves the dataset along instead of
            // naming the row.
            rows.setCurrentRow(i);
            out << rows.asString(QStringLiteral("BANKASI")) + "|" + rows.asString(QStringLiteral("KARTNO"));
        }
        return out;
    };
    // Only the last four digits can be read in the list; the rest is masked by the list statement
    // itself.
    QCOMPARE(listed(cards.list(QStringLiteral("C1"))), QStringList{"AKBANK|**** **** **** 1234"});
    // The other company has the same account code but none of the cards.
    QCOMPARE(listed(other.list(QStringLiteral("C1"))), QStringList());
    // Another account's or company's key changes and deletes nothing.
    QVERIFY(!cards.change(QStringLiteral("C2"), key, {QStringLiteral("X"), {}, {}, {}, {}}));
    QVERIFY(!other.remove(QStringLiteral("C1"), key));
    // The number is left empty, which means "unchanged": the window shows it masked and cannot
    // send it back.
    QVERIFY(cards.change(
        QStringLiteral("C1"), key,
        {QStringLiteral("YAPI KREDI"), QString(), QStringLiteral("01/30"), QStringLiteral("MASTER"), QString()}));
    QCOMPARE(f.rows(QStringLiteral("select bankasi, kartno, sonkulanmatarihi, kayittarihi, degistirmetarihi, guvenlik "
                                   "from kredikartlari where carikodu = 'C1'")),
             QStringList{"YAPI KREDI|4111111111111234|01/30|" + QDate::currentDate().toString(Qt::ISODate) +
                         "|<null>|<null>"});
    // A security code an older version stored is blanked by the schema statements.
    Query::exec(db, db.defaultTransaction(), QStringLiteral("update kredikartlari set guvenlik = '123'"));
    // Runs the program's own schema statements, which set the column to null for all cards.
    data::SchemaRunner(db, db.defaultTransaction()).run(data::Schema::ownStatements());
    QCOMPARE(f.rows(QStringLiteral("select count(*) from kredikartlari where guvenlik is not null")), QStringList{"0"});
    QVERIFY(cards.remove(QStringLiteral("C1"), key));
    QCOMPARE(listed(cards.list(QStringLiteral("C1"))), QStringList());
}

// Two ways through the same menu item, with and without the right to the additional entries.
void TestCashBankWindows::creditCards_openFromTheAccountCard()
{
    Fixture f;
    CreditCards(f.db(), f.db().defaultTransaction(), kCompany, QStringLiteral("ali"))
        .add(QStringLiteral("C1"), QStringLiteral("Müşteri A"),
             {QStringLiteral("AKBANK"), QStringLiteral("4111111111111234"), {}, {}, {}});
    test::grantRights(f.db(), QStringLiteral("cari"), shell::Rights::full());
    Opener o(f.session, f.messages);
    QString shown;
    // Takes the place of the usual recorder. The window is read without being shown or closed, and
    // its account, number of cards and first number go into one text.
    o.opener.setShower([&shown](QDialog& w) {
        if (auto* cards = qobject_cast<Tfrm_kredikartlari*>(&w)) {
            Dataset& rows = cards->cards();
            shown = cards->edt_carikodu->text() + " " + QString::number(rows.rowCount()) + " " +
                    (rows.rowCount() ? rows.asString(QStringLiteral("KARTNO")) : QString());
        }
    });
    accounts::Tfrm_firma_girisi card(f.session, f.messages);
    accounts::wireAccountCard(card, o.opener);
    card.FormShow();
    QVERIFY(card.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
    QVERIFY(card.KrediKartlari1->isEnabled());
    card.KrediKartlari1->trigger();
    QCOMPARE(shown, QStringLiteral("C1 1 **** **** **** 1234"));
    // Without the card's `EKVERIGIR` the window stays shut.
    shown.clear();
    // A card window made after this change is needed, because the first one was built under the
    // full rights.
    test::grantRights(f.db(), QStringLiteral("cari"), test::rightsWithout({shell::Right::EKVERIGIR}));
    accounts::Tfrm_firma_girisi limited(f.session, f.messages);
    accounts::wireAccountCard(limited, o.opener);
    limited.FormShow();
    // The menu item can still be triggered; the refusal comes as a message, and no window reaches
    // the shower.
    limited.KrediKartlari1->trigger();
    QCOMPARE(shown, QString());
    QVERIFY(f.messages.last().startsWith(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz")));
}

// One walk through the links of the cash window: to the account's windows, to the source of a row,
// the pick aids of the boxes, the pick-list files and the lock on all rows.
void TestCashBankWindows::cashLinks_openTheirWindowsLockAndPick()
{
    Fixture f;
    // The window's own row, saved by posting, has no other row as its source.
    saveCash(f.db(), QStringLiteral("C1"), 100);
    // A cash row a bank row posted, and another company's row.
    const qint64 bank =
        test::insertRow(f.db(), QStringLiteral("BANKA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKA"),
                        {{"SIRKETKODU", kCompany}, {"BANKAKODU", "102.01"}, {"TUTAR", 50.0}});
    // EVRAKTURU "BANKA" and EVRAKKAYITNO name the bank row as the source; the double-click follows
    // these two columns.
    test::insertRow(f.db(), QStringLiteral("KASA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKASA"),
                    {{"SIRKETKODU", kCompany},
                     {"CARIKOD", "C1"},
                     {"ISLEMTURU", "Gelir"},
                     {"TUTAR", 50.0},
                     {"ISLEMTARIHI", QDateTime(QDate::currentDate(), QTime(0, 0))},
                     {"EVRAKTURU", "BANKA"},
                     {"EVRAKKAYITNO", bank}});
    test::insertRow(f.db(), QStringLiteral("KASA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKASA"),
                    {{"SIRKETKODU", "02"}, {"TUTAR", 5.0}});
    for (const char* module : {"cari", "cari hareket"})
        test::grantRights(f.db(), QString::fromLatin1(module), shell::Rights::full());
    Opener o(f.session, f.messages);
    bool walked = false;
    o.onMoney = [&](MoneyWindow& m) {
        auto* w = qobject_cast<Tfrm_kasa*>(&m);
        // The hook is called for the bank window opened below too, which is not a cash window and
        // is left alone.
        if (!w || walked) return;
        walked = true;
        MoneyLinks& links = *w->links;
        // Runs an action and tells what came of it: the class of the last window opened, or the
        // recorded messages if none was, which makes a refusal readable in the failed comparison.
        const auto opens = [&](const std::function<void()>& act) {
            o.opened.clear();
            act();
            return o.opened.isEmpty() ? f.messages.shown.join(QLatin1Char('|')) : o.opened.last().window;
        };
        // The row a bank row posted: its account's windows and, by a double-click, the bank row.
        QVERIFY(w->dataset().locate(QStringLiteral("EVRAKTURU"), QStringLiteral("BANKA")));
        QCOMPARE(opens([&] { links.btn_carihareket->click(); }), QStringLiteral("nor::accounts::Tfrm_cari_hareket"));
        QCOMPARE(opens([&] { links.btn_caribilgi->click(); }), QStringLiteral("nor::accounts::Tfrm_firmabilgisi"));
        QCOMPARE(opens([&] { emit w->grid->doubleClicked(w->grid->currentIndex()); }),
                 QStringLiteral("nor::cashbank::Tfrm_banka"));
        // The right window is not enough; it has to stand on the very row that posted the cash
        // row.
        QCOMPARE(o.opened.last().key, bank);
        // The window's own row opens nothing.
        QVERIFY(w->dataset().locate(QStringLiteral("TUTAR"), 100.0));
        QVERIFY(!links.sourceClick());

        // A value picked for a box goes in only while a row is entered.
        links.aids->pickDistinct = [](const QString& table, const QString& column, const QString&) {
            // The stub returns "table.column" instead of a stored value, so the text in the box
            // shows what the window asked for.
            return std::optional<QString>(table + QLatin1Char('.') + column);
        };
        // Refused because the window is locked: a picked value would otherwise change a stored
        // row's form.
        QVERIFY(!links.aids->pickValue(QStringLiteral("OZELKOD1")));
        QVERIFY(w->btn_yeniClick());
        // The double-click on the box leads to the same pick, now during the entry.
        QTest::mouseDClick(w->box(QStringLiteral("OZELKOD1")), Qt::LeftButton);
        QCOMPARE(w->text(QStringLiteral("OZELKOD1")), QStringLiteral("kasa.OZELKOD1"));
        QVERIFY(w->btn_iptalClick());

        // The pick-list files: only the book's own, from the program folder.
        QString handed;
        links.aids->openFile = [&handed](const QString& path) {
            // Keeps the path instead of starting an editor and reports success.
            handed = path;
            return true;
        };
        // A bare file name of this book is joined to the program folder.
        QVERIFY(links.aids->editPickList(QStringLiteral("KASA2.txt")));
        QCOMPARE(handed, QDir(f.session.ctx.programyolu).filePath(QStringLiteral("KASA2.txt")));
        // A name that leaves the program folder, and belongs to the bank's book as well, is turned
        // down.
        QVERIFY(!links.aids->editPickList(QStringLiteral("../BANKA1.txt")));

        // Lock all: the company's rows only.
        QVERIFY(links.lockAllClick());
        QCOMPARE(f.messages.last(), QStringLiteral("Tüm Kayıtlar Kilitlendi."));
        // The lock is "E" for the first company's rows. The other company's row has no lock value,
        // shown as "-" by the coalesce.
        QCOMPARE(f.rows(QStringLiteral("select distinct sirketkodu, coalesce(kilit, '-') from kasa order by 1")),
                 (QStringList{QStringLiteral("01|E"), QStringLiteral("02|-")}));
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// Three rows, one of them two days old, so that the print of the full list and the print of the
// day have different counts.
void TestCashBankWindows::cashListPrints_listWithItsFiguresTodaysRowsAndTheChooser()
{
    Fixture f;
    insertCash(f.db(), kCompany, QStringLiteral("C1"), QStringLiteral("Gelir"), 100.10, "TL", 2);
    const qint64 sale = insertCash(f.db(), kCompany, QStringLiteral("C1"), QStringLiteral("Gelir"), 7.5, "TL", 0);
    const qint64 rent = insertCash(f.db(), kCompany, QStringLiteral("C2"), QStringLiteral("Gider"), 40, "TL", 0);
    Opener o(f.session, f.messages);
    bool walked = false;
    o.onMoney = [&](MoneyWindow& m) {
        auto* w = qobject_cast<Tfrm_kasa*>(&m);
        if (!w || walked) return;
        walked = true;
        // Returns the action only if it is in the menu "İşlemler"; otherwise null, which the
        // QVERIFY before each trigger reports.
        const auto command = [w](const char* name) {
            auto* a = w->findChild<QAction*>(QString::fromLatin1(name));
            return a && w->Islemler1->actions().contains(a) ? a : nullptr;
        };
        QStringList titles;
        QString texts;
        int printedRows = -1;
        // Stands in for the preview and keeps the title, texts and number of rows of each print.
        // The report is laid out here because its rows live only during the call.
        w->prints->outputs().preview = [&](shell::LayoutPrint& print) {
            titles << print.report.title();
            texts = printedTexts(*print.report.prepare()).join(QLatin1Char('\n'));
            printedRows = print.rows->rowCount();
        };
        MoneyListFilter& filter = *w->tools->filter;

        // "Kasa Listesi": the list shown, with the filter's figures and carried-forward labels.
        QVERIFY(command("KasaListesi1"));
        command("KasaListesi1")->trigger();
        QCOMPARE(titles, QStringList{MoneyListPrints::kCashList});
        QCOMPARE(printedRows, 3);
        // Compares the print with the labels on screen rather than with fixed numbers, so it holds
        // whatever the filter shows. An empty label is refused first, since an empty text is
        // contained in any print.
        for (QLabel* figure :
             {filter.lbl_toplamgelir, filter.lbl_toplamgider, filter.lbl_toplambakiye, filter.lbl_devirbakiye})
            QVERIFY2(!figure->text().isEmpty() && texts.contains(figure->text()), qPrintable(figure->text()));

        // "Günlük Kasa Raporu": the filter set to today, today's rows listed and printed.
        filter.edt_tarih1->setText(QDate::currentDate().addDays(-30).toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(command("GunlukKasaRaporu1"));
        // The range set above starts 30 days back; the command has to overwrite it and not print
        // under it.
        command("GunlukKasaRaporu1")->trigger();
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(filter.edt_tarih1->text(), today);
        QCOMPARE(filter.edt_tarih2->text(), today);
        // Both of today's rows remain, in key order, and the row of 100,10 is gone.
        QCOMPARE(listedKeys(*w), (QList<qint64>{sale, rent}));
        QCOMPARE(titles.last(), MoneyListPrints::kDailyCash);
        QCOMPARE(printedRows, 2);

        // "Raporlama": the chooser starts at the receipt's layout; the chosen layout is printed over the list.
        QString preset;
        // Reads the layout the chooser proposes and cancels it. Queued first, because the chooser
        // is modal.
        QTimer::singleShot(0, [&] {
            if (auto* chooser = qobject_cast<Tfrm_freeMainForm*>(QApplication::activeModalWidget())) {
                preset = chooser->edt_konum->text();
                chooser->reject();
            }
        });
        QVERIFY(command("Raporlama1"));
        command("Raporlama1")->trigger();
        // Both paths are normalised, as they may differ in separators or dots and still name the
        // same file.
        QCOMPARE(QDir::cleanPath(preset),
                 QDir::cleanPath(QDir(f.session.ctx.programyolu).filePath(MoneyListPrints::kCashLayout)));
        QCOMPARE(titles.size(), 2);  // nothing chosen, nothing printed
        // Instead of showing the chooser, sets a layout as chosen, the way a confirmed choice
        // would.
        w->prints->outputs().chooseReport = [w, &f] {
            w->prints->outputs().selection().setSecilenrapor(
                QDir(f.session.ctx.programyolu).filePath(MoneyListPrints::kCashList));
        };
        QVERIFY(w->prints->Raporlama1Click());
        QCOMPARE(titles.size(), 3);
        // The chosen layout is printed over the rows listed now, which are still today's two.
        QCOMPARE(printedRows, 2);
        w->close();
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);

    // Without the report right the chooser is refused; the list prints need no right.
    test::grantRights(f.db(), QStringLiteral("kasa"), test::fullWith(Right::RAPOR, QStringLiteral("H")));
    // The same Opener serves a second opening, so the guard is reset along with a new hook.
    walked = false;
    o.onMoney = [&](MoneyWindow& m) {
        auto* w = qobject_cast<Tfrm_kasa*>(&m);
        if (!w || walked) return;
        walked = true;
        int prints = 0;
        w->prints->outputs().preview = [&prints](shell::LayoutPrint&) { ++prints; };
        bool chooserShown = false;
        w->prints->outputs().chooseReport = [&chooserShown] { chooserShown = true; };
        f.messages.shown.clear();
        // Refused before the chooser appears. The plain list print below goes through under the
        // same rights.
        QVERIFY(!w->prints->Raporlama1Click());
        QVERIFY(!chooserShown);
        QCOMPARE(f.messages.shown, QStringList{QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz")});
        QVERIFY(w->prints->KasaListesi1Click());
        QCOMPARE(prints, 1);
        w->close();
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

void TestCashBankWindows::bankReport_printsTheChosenLayoutWithTheCompanysName()
{
    Fixture f;
    // The company's name and address come from the login; the second print has to carry them in
    // one line.
    f.session.ctx.sirketunvani = QStringLiteral("Deneme Ticaret");
    f.session.ctx.sirketadresi = QStringLiteral("Kızılay Ankara");
    test::insertRow(f.db(), QStringLiteral("BANKA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKA"),
                    {{"SIRKETKODU", kCompany},
                     {"BANKAKODU", "BA"},
                     {"BANKAADI", "AKBANK"},
                     {"CARIKOD", "C1"},
                     {"ISLEMTURU", "Giriş"},
                     {"TUTAR", 50.0},
                     {"ISLEMTARIHI", QDateTime(QDate::currentDate(), QTime(0, 0))}});
    // A layout of the user's own: the company line on top, the bank rows under it.
    QTemporaryDir folder;
    const QString layout = folder.filePath(QStringLiteral("bankalar.frf"));
    {
        QFile file(layout);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A small layout with two bands. Memo7 in the title band is empty, so text found there was
        // put in by the window, and Memo1 prints the bank's name from each row of the data band.
        file.write(R"({"format": "norelsa-rapor", "version": 1, "title": "BANKALAR",
            "page": {"width": 210, "height": 297, "left": 10, "top": 10, "right": 10, "bottom": 10},
            "font": {"family": "DejaVu Sans", "size": 9},
            "bands": [
              {"type": "reportTitle", "name": "ReportTitle1", "height": 8, "objects": [
                {"type": "text", "name": "Memo7", "x": 0, "y": 0, "w": 190, "h": 6, "text": ""}]},
              {"type": "masterData", "name": "MasterData1", "dataset": "frDBDataSet1", "height": 6, "objects": [
                {"type": "text", "name": "Memo1", "x": 0, "y": 0, "w": 90, "h": 6, "text": "[BANKAADI]"}]}]})");
    }
    Opener o(f.session, f.messages);
    bool walked = false;
    o.onMoney = [&](MoneyWindow& m) {
        auto* w = qobject_cast<Tfrm_banka*>(&m);
        if (!w || walked) return;
        walked = true;
        QList<QPair<QString, QString>> printed;  // title, texts
        // Keeps title and texts together, since "Rapor" prints twice and the two prints are told
        // apart by them.
        w->prints->outputs().preview = [&printed](shell::LayoutPrint& print) {
            printed.append({print.report.title(), printedTexts(*print.report.prepare()).join(QLatin1Char('\n'))});
        };
        // Puts the test's own layout in as the user's choice.
        w->prints->outputs().chooseReport = [w, layout] { w->prints->outputs().selection().setSecilenrapor(layout); };
        // "Rapor" (Ctrl+Alt+P) shows the chosen layout as "Raporlama" does, then again named after
        // its file and with the company's name and address.
        auto* rapor = w->findChild<QAction*>(QStringLiteral("Rapor1"));
        QVERIFY(rapor && w->Islemler1->actions().contains(rapor));
        QCOMPARE(rapor->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
        rapor->trigger();
        QVERIFY2(printed.size() == 2, qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
        QVERIFY(printed[0].second.contains(QStringLiteral("AKBANK")));
        // The first print leaves the title's memo empty.
        QVERIFY(!printed[0].second.contains(QStringLiteral("Firma Adı :")));
        // The second print is named by the full path of the layout file.
        QCOMPARE(printed[1].first, layout);
        QVERIFY2(printed[1].second.contains(QStringLiteral("Firma Adı :Deneme Ticaret  Adres :Kızılay Ankara")),
                 qPrintable(printed[1].second));
        // "Raporlama" alone shows it once.
        printed.clear();
        // One print and no company line: the second pass belongs to "Rapor" alone.
        w->findChild<QAction*>(QStringLiteral("Raporlama1"))->trigger();
        QCOMPARE(printed.size(), 1);
        w->close();
    };
    QCOMPARE(o.opener.open(QStringLiteral("Banka")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// Six rows that differ in age, currency, kind, user and company. The sums are picked so that a row
// taken in or left out by mistake changes a figure.
void TestCashBankWindows::cashFilter_listsItsRowsWithTheirFigures()
{
    Fixture f;
    const qint64 sale = insertCash(f.db(), kCompany, QStringLiteral("C1"), QStringLiteral("Gelir"), 100.10, "TL", 2);
    const qint64 rent = insertCash(f.db(), kCompany, QStringLiteral("C2"), QStringLiteral("Gider"), 140.25, "TL", 1);
    const qint64 old = insertCash(f.db(), kCompany, QStringLiteral("C1"), QStringLiteral("Gelir"), 60, "TL", 40);
    const qint64 dollars = insertCash(f.db(), kCompany, QStringLiteral("C1"), QStringLiteral("Gelir"), 7, "USD", 1);
    const qint64 veli =
        insertCash(f.db(), kCompany, QStringLiteral("C2"), QStringLiteral("Gelir"), 5, "TL", 1, QStringLiteral("veli"));
    // The 999 of the other company would stand out in any total.
    insertCash(f.db(), QStringLiteral("02"), QStringLiteral("C1"), QStringLiteral("Gelir"), 999, "TL", 1);
    const QString from = QDate::currentDate().addDays(-10).toString(QStringLiteral("dd.MM.yyyy"));
    Opener o(f.session, f.messages);
    bool walked = false;
    o.onMoney = [&](MoneyWindow& m) {
        auto* w = qobject_cast<Tfrm_kasa*>(&m);
        if (!w || walked) return;
        walked = true;
        MoneyListFilter& filter = *w->tools->filter;
        // Income, expense, balance and the balance carried forward, in that order, as the labels
        // show them.
        const auto figures = [&filter] {
            return QStringList{filter.lbl_toplamgelir->text(), filter.lbl_toplamgider->text(),
                               filter.lbl_toplambakiye->text(), filter.lbl_devirbakiye->text()};
        };
        // Shown with the filter's defaults: every TL row, and what lay before today.
        QCOMPARE(figures(), (QStringList{"165,10", "140,25", "24,85", "24,85"}));

        // The last ten days in TL by amount: the figures are the listed rows', the carried-forward balance the rows
        // before.
        filter.edt_tarih1->setText(from);
        // What an emptied date box with an input mask holds: blanks between the dots. It means "no
        // limit" and not an invalid date.
        filter.edt_tarih2->setText(QStringLiteral("  .  .    "));
        filter.cmb_siralama->setCurrentText(QStringLiteral("Tutar"));
        QVERIFY(filter.listeleClick());
        // By amount: 5, 100.10, 140.25. The row of 40 days ago is outside the range and the
        // dollars are outside the currency.
        QCOMPARE(listedKeys(*w), (QList<qint64>{veli, sale, rent}));
        // 100,10 + 5 = 105,10 in and 140,25 out leave -35,15. The 60,00 carried forward is the row
        // that lies before the range.
        QCOMPARE(figures(), (QStringList{"105,10", "140,25", "-35,15", "60,00"}));
        // A negative balance is written in red.
        QCOMPARE(filter.lbl_toplambakiye->palette().color(QPalette::WindowText), QColor(Qt::red));

        // One kind in every currency, in key order; the list stays after a row's change.
        filter.cmb_islemturu->setCurrentText(QStringLiteral("Gelir"));
        // Index 0 is the empty choice of the currency list, so rows of all currencies are listed.
        filter.cmb_parabirimi->setCurrentIndex(0);
        filter.cmb_siralama->setCurrentText(QStringLiteral("SIRALAMA SECIN"));
        QVERIFY(filter.listeleClick());
        QCOMPARE(listedKeys(*w), (QList<qint64>{sale, dollars, veli}));
        // Every currency: each apart by name, never 105,10 TL and 7 USD as one "112,10".
        QCOMPARE(figures(), (QStringList{"105,10 TL; 7,00 USD", "0,00 TL", "105,10 TL; 7,00 USD", "60,00 TL"}));
        // Called like after a change of that row. The filter is applied again, so neither the
        // expense nor the old row comes back.
        w->reloadList(sale);
        QCOMPARE(listedKeys(*w), (QList<qint64>{sale, dollars, veli}));

        // A box that holds no date lists nothing new and says so.
        filter.edt_tarih2->setText(QStringLiteral("31.13.2026"));
        QVERIFY(!filter.listeleClick());
        QCOMPARE(f.messages.last(), QStringLiteral("Geçersiz Tarih : 31.13.2026"));
        // The rows and the filter from before stay in place after the refused date.
        QCOMPARE(listedKeys(*w), (QList<qint64>{sale, dollars, veli}));

        // A double-click on the first date box puts this month into the range.
        QTest::mouseDClick(filter.edt_tarih1, Qt::LeftButton);
        const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        QCOMPARE(filter.edt_tarih1->text(), first.toString(QStringLiteral("dd.MM.yyyy")));
        // The last day of the month is the day before the first of the next, which needs no table
        // of month lengths.
        QCOMPARE(filter.edt_tarih2->text(), first.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
        Q_UNUSED(old);
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);

    // A user who sees only his own rows sees only them after "Listele" too, and their figures.
    test::grantRights(f.db(), QStringLiteral("kasa"), test::fullWith(Right::KENDIKAYDINIGOR, QStringLiteral("E")));
    // The rights were changed for the second opening, so the window is opened anew with a hook
    // that looks at the other user's row.
    walked = false;
    o.onMoney = [&](MoneyWindow& m) {
        auto* w = qobject_cast<Tfrm_kasa*>(&m);
        if (!w || walked) return;
        walked = true;
        MoneyListFilter& filter = *w->tools->filter;
        filter.edt_tarih1->setText(from);
        filter.cmb_islemturu->setCurrentText(QStringLiteral("Gelir"));
        QVERIFY(filter.listeleClick());
        QVERIFY(!listedKeys(*w).contains(veli));
        // Of the incomes in TL within ten days, 100,10 and 5, the second was written by another
        // user, so 100,10 remains.
        QCOMPARE(filter.lbl_toplamgelir->text(), QStringLiteral("100,10"));
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// Two accounts, one in TL and one in USD, with a USD row on the TL account as well. The steps
// follow one user session and each starts from the filter the last one left.
void TestCashBankWindows::bankFilter_oneAccountThenEveryRow()
{
    Fixture f;
    for (const auto& [code, name, currency] : {std::tuple{"B1", "AKBANK", "TL"}, std::tuple{"B2", "GARANTI", "USD"}})
        test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCBANKALAR"),
                        {{"SIRKETKODU", kCompany}, {"BANKAKODU", code}, {"BANKAADI", name}, {"HESAPTURU", currency}});
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    // One number sets both dates: a row with dueDays 30 is dated 30 days ago and falls due in 30
    // days. This keeps the order by date and the choice by due date apart.
    const auto bankRow = [&](const char* code, const char* kind, double amount, const char* currency, int dueDays) {
        const bool in = QString::fromUtf8(kind) == QStringLiteral("Giriş");
        return test::insertRow(f.db(), QStringLiteral("BANKA"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCBANKA"),
                               {{"SIRKETKODU", kCompany},
                                {"BANKAKODU", code},
                                {"ISLEMTURU", QString::fromUtf8(kind)},
                                {"TUTAR", amount},
                                {"GIRIS", in ? amount : 0.0},
                                {"CIKIS", in ? 0.0 : amount},
                                {"PARABIRIMI", currency},
                                {"ISLEMTARIHI", today.addDays(-dueDays)},
                                {"VADETARIHI", today.addDays(dueDays)}});
    };
    const qint64 in1 = bankRow("B1", "Giriş", 500, "TL", 30);
    const qint64 out1 = bankRow("B1", "Çıkış", 200.5, "TL", 5);
    const qint64 usd = bankRow("B1", "Giriş", 9, "USD", 1);
    const qint64 other = bankRow("B2", "Giriş", 70, "USD", 1);
    Opener o(f.session, f.messages);
    bool walked = false;
    o.onMoney = [&](MoneyWindow& m) {
        auto* w = qobject_cast<Tfrm_banka*>(&m);
        if (!w || walked) return;
        walked = true;
        MoneyListFilter& filter = *w->tools->filter;
        // Nothing to list before an account is chosen or shown; "Tümü" waits for one.
        w->setText(QStringLiteral("BANKAKODU"), QString());
        // The code in the form was emptied above, and the filter has none of its own, so there is
        // no account to list.
        QVERIFY(!filter.listeleClick());
        QCOMPARE(f.messages.last(), QStringLiteral("Öncelikle Banka Secin"));
        QVERIFY(!filter.btn_tumu->isEnabled());
        QVERIFY(!filter.tumuClick());

        // "Banka Ara" through the bank-account picker: its code, name and currency, then its rows by date.
        chooseInNextPicker(QStringLiteral("BANKAKODU"), QStringLiteral("B1"));
        // Goes through the picker queued above, then fills the filter and lists in one step.
        QVERIFY(filter.bankaAraClick());
        QCOMPARE(filter.edt_bankaadi->text(), QStringLiteral("AKBANK"));
        QCOMPARE(filter.cmb_parabirimi->currentText(), QStringLiteral("TL"));
        // Oldest first. The USD row of the same account is missing, because the filter took over
        // the account's currency, TL.
        QCOMPARE(listedKeys(*w), (QList<qint64>{in1, out1}));
        // 500 - 200,50 = 299,50.
        QCOMPARE(filter.lbl_toplambakiye->text(), QStringLiteral("299,50"));

        // Due dates narrow the list and its figures; a cancelled picker changes nothing.
        filter.edt_vade1->setText(QDate::currentDate().addDays(10).toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(filter.listeleClick());
        // Due from ten days on: the row due in 30 days stays and the one due in 5 goes, so the
        // figure for money out falls to 0,00.
        QCOMPARE(listedKeys(*w), QList<qint64>{in1});
        QCOMPARE(filter.lbl_toplamgider->text(), QStringLiteral("0,00"));
        // An invalid value makes the helper cancel the picker.
        chooseInNextPicker(QStringLiteral("BANKAKODU"), QVariant());
        QVERIFY(!filter.bankaAraClick());
        QCOMPARE(filter.edt_bankakodu->text(), QStringLiteral("B1"));

        // With the currency box emptied the account lists nothing.
        filter.edt_vade1->clear();
        // Clears the currency, which for the bank list is part of the search and not an open
        // choice.
        filter.cmb_parabirimi->setCurrentIndex(0);
        QVERIFY(filter.listeleClick());
        QCOMPARE(listedKeys(*w), QList<qint64>{});

        // "Tümü": every row of the company, the last one current, the account boxes emptied.
        QVERIFY(filter.btn_tumu->isEnabled());
        filter.btn_tumu->click();
        // The rows of both accounts in key order, the currency and the due date no longer
        // counting.
        QCOMPARE(listedKeys(*w), (QList<qint64>{in1, out1, usd, other}));
        QCOMPARE(w->currentKey(), other);
        QCOMPARE(filter.edt_bankakodu->text(), QString());
        QCOMPARE(filter.edt_bankaadi->text(), QString());
        // The figures are the shown bank's, no longer those of B1's empty list.
        QCOMPARE((QStringList{filter.lbl_toplamgelir->text(), filter.lbl_toplamgider->text(),
                              filter.lbl_toplambakiye->text()}),
                 (QStringList{"70,00 USD", "0,00 USD", "70,00 USD"}));

        // With a bank on screen "Listele" needs no search: the bank shown is listed.
        filter.cmb_parabirimi->setCurrentText(QStringLiteral("USD"));
        QVERIFY(filter.listeleClick());
        // The code came from the form's current row, since the filter's own box had been emptied.
        QCOMPARE(filter.edt_bankakodu->text(), QStringLiteral("B2"));
        QCOMPARE(listedKeys(*w), QList<qint64>{other});
        QCOMPARE(filter.lbl_toplamgelir->text(), QStringLiteral("70,00"));

        // "..." takes the bank of the filter without a picker (one would choose B1).
        QVERIFY(w->btn_degistirClick());
        // Queued as a trap: if a picker did open, it would choose B1 and the check below would
        // fail.
        chooseInNextPicker(QStringLiteral("BANKAKODU"), QStringLiteral("B1"));
        w->pickBankClick();
        QCOMPARE(w->text(QStringLiteral("BANKAKODU")), QStringLiteral("B2"));
    };
    QCOMPARE(o.opener.open(QStringLiteral("Banka")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// Opens a cash and a bank window on one Opener; the hook tells them apart and works through the
// analysis page of each.
void TestCashBankWindows::analysisDrillDowns_monthsOfALineAndTheRowOfAMovement()
{
    Fixture f;
    insertCash(f.db(), kCompany, QStringLiteral("C1"), QStringLiteral("Gelir"), 100, "TL", 0);
    insertCash(f.db(), kCompany, QStringLiteral("C2"), QStringLiteral("Gider"), 30, "TL", 0);
    insertCash(f.db(), kCompany, QStringLiteral("C1"), QStringLiteral("Gelir"), 7, "USD", 0);
    // Outside the last twelve months. It serves the months' view, where it may share a month with
    // today, and the jump to a row the list has to fetch.
    const qint64 oldest = insertCash(f.db(), kCompany, QStringLiteral("C1"), QStringLiteral("Gelir"), 5, "TL", 400);
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany}, {"BANKAKODU", "B1"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    // Two incomes on one TL account, one in each currency, so that the months show which currency
    // was counted.
    for (const auto& [currency, amount] : {std::pair{"TL", 80.0}, std::pair{"USD", 3.0}})
        test::insertRow(f.db(), QStringLiteral("BANKA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKA"),
                        {{"SIRKETKODU", kCompany},
                         {"BANKAKODU", "B1"},
                         {"ISLEMTURU", "Giriş"},
                         {"TUTAR", amount},
                         {"GIRIS", amount},
                         {"CIKIS", 0.0},
                         {"PARABIRIMI", currency},
                         {"ISLEMTARIHI", QDateTime(QDate::currentDate(), QTime(0, 0))}});
    // Puts the number of rows and the balance of each line into one text, such as "2|70".
    const auto lines = [](MoneyListTools& tools) {
        Dataset& ds = *tools.grd_analiz->dataset();
        QStringList out;
        for (int i = 0; i < ds.rowCount(); ++i)
            out << ds.value(i, ds.fieldIndex(QStringLiteral("ADET"))).toString() + "|" +
                       ds.value(i, ds.fieldIndex(QStringLiteral("TBAKIYE"))).toString();
        return out;
    };
    // Finds a line of the analysis by a column's value; -1 if it is missing. The value is trimmed
    // because a grouped text column may come back padded.
    const auto rowOf = [](MoneyListTools& tools, const QString& field, const QString& value) {
        Dataset& ds = *tools.grd_analiz->dataset();
        for (int i = 0; i < ds.rowCount(); ++i)
            if (ds.value(i, ds.fieldIndex(field)).toString().trimmed() == value) return i;
        return -1;
    };
    Opener o(f.session, f.messages);
    int walked = 0;
    o.onMoney = [&](MoneyWindow& m) {
        if (auto* w = qobject_cast<Tfrm_kasa*>(&m)) {
            ++walked;
            MoneyListTools& tools = *w->tools;
            // The per-currency line of TL opens the months of TL alone.
            tools.group(4);
            QVERIFY(tools.analysisDoubleClick(rowOf(tools, QStringLiteral("PARABIRIMI"), QStringLiteral("TL"))));
            QCOMPARE(tools.lbl_analizbaslik->text(), QStringLiteral("Aylara Göre TLKasa Raporu "));
            const QStringList months = lines(tools);
            // The months are counted by number without the year. If 400 days ago had the same
            // month number as today, the old 5 falls into today's line, giving one line "3|75";
            // otherwise today's line is "2|70", from 100 - 30, and the old row has its own.
            QCOMPARE(months.size(), QDate::currentDate().month() == QDate::currentDate().addDays(-400).month() ? 1 : 2);
            QVERIFY(months.contains(QStringLiteral("2|70")) || months.contains(QStringLiteral("3|75")));
            // A line of the months leads nowhere further.
            QVERIFY(!tools.analysisDoubleClick(0));

            // A movement of a quick look becomes the window's row, listed alone when the list leaves it out.
            tools.quickLook(QStringLiteral("GELİR HAREKETLERİ"));
            // The old income is in the quick look although it lies far back; its place there is
            // found by key.
            const int row = rowOf(tools, QStringLiteral("KAYITNO"), QString::number(oldest));
            QVERIFY(row >= 0);
            QVERIFY(w->btn_yeniClick());
            // While a row is in entry the jump is refused, since it would leave the unsaved row.
            QVERIFY(!tools.analysisDoubleClick(row));
            QVERIFY(w->btn_iptalClick());
            QVERIFY(tools.analysisDoubleClick(row));
            // The window stands on the old row and has turned back to the page with the list.
            QCOMPARE(w->currentKey(), oldest);
            QCOMPARE(tools.tabs->currentIndex(), 0);
        } else if (auto* b = qobject_cast<Tfrm_banka*>(&m)) {
            ++walked;
            MoneyListTools& tools = *b->tools;
            // The bank account's line: its months in the analysis currency, else in the account's own.
            tools.group(4);
            QCOMPARE(tools.lbl_analizbaslik->text(), QStringLiteral("Banka Hesap Özeti "));
            // Opens the months of the bank account B1.
            QVERIFY(tools.analysisDoubleClick(rowOf(tools, QStringLiteral("BANKAKODU"), QStringLiteral("B1"))));
            QCOMPARE(tools.lbl_analizbaslik->text(), QStringLiteral("Aylara Göre AKBANK Rapor "));
            // No currency is chosen for the analysis, so the account's own, TL, counts: one row of
            // 80.
            QCOMPARE(lines(tools), QStringList{QStringLiteral("1|80")});
            tools.cmb_analizparabirimi->setCurrentText(QStringLiteral("USD"));
            tools.group(4);
            QVERIFY(tools.analysisDoubleClick(rowOf(tools, QStringLiteral("BANKAKODU"), QStringLiteral("B1"))));
            // With USD chosen the same account gives its one USD row of 3.
            QCOMPARE(lines(tools), QStringList{QStringLiteral("1|3")});
        }
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(o.opener.open(QStringLiteral("Banka")), shell::ModuleOpener::Outcome::Opened);
    // Counts both windows; a refused opening would leave it at 1.
    QCOMPARE(walked, 2);
    QCOMPARE(f.messages.shown, QStringList());
}

// Language files are read from the program folder: one file per window with one caption per line,
// in a fixed order. Three logins are tried on them: German with the switch, English by the menu
// item, and Turkish.
void TestCashBankWindows::captionsOfTheLoginLanguage()
{
    Fixture f;
    const QString folder = f.t.folder();
    for (const char* sub : {"Diller/EN", "Diller/DE"}) QVERIFY(QDir(folder).mkpath(QString::fromLatin1(sub)));
    // Writes one language file into the test's folder; the name includes the language's directory.
    const auto write = [&](const QString& name, const QByteArray& lines) {
        QFile file(folder + QStringLiteral("/Diller/") + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
    };
    write(QStringLiteral("DE/bank.txt"), "Bankcode\nBankname\nKonto\n");
    write(QStringLiteral("DE/toptmenu.txt"), "Speichern\nNeu\n");
    // A line with a single hyphen fills a place that is of no interest here, so that the sixth
    // line lands on the sales representative's label.
    write(QStringLiteral("EN/cash.txt"), "Account\nTitle\nBox\n-\n-\nRepresentative\n");
    f.session.ctx.programyolu = folder;
    // A label that does not exist gives "(none)" instead of a crash, and the comparison shows
    // which one it was.
    const auto caption = [](QWidget& w, const char* name) {
        auto* label = w.findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("(none)");
    };
    Opener o(f.session, f.messages);
    QStringList seen;
    // Takes the title, three labels and the text of the menu's save command in one go.
    o.onMoney = [&](MoneyWindow& w) {
        seen << w.windowTitle() << caption(w, "lbl_bankakodu") << caption(w, "lbl_carikod") << caption(w, "lbl_evrakno")
             << w.Kaydet1->text();
    };

    // Opened with a German login and the main menu's switch on: the German captions, title and menu.
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(QStringLiteral("menu"), shell::MenuParameters::defaults(), f.messages));
    // Parameter 34 of the main menu turns on the translation at opening; without it the language
    // waits for the menu item.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'menu' and "
                               "PARAMETREADI starting with '34-'"));
    f.db().defaultTransaction().commitWrites();
    f.session.ctx.dil = QStringLiteral("Deutsch");
    QCOMPARE(o.opener.open(QStringLiteral("Banka")), shell::ModuleOpener::Outcome::Opened);
    // The title is rebuilt too, with the window's name and the word for the company, and ends in
    // the company's code.
    QCOMPARE(seen, (QStringList{QStringLiteral("Bank             N O R E L S A             COMPANY : ") + kCompany,
                                "Bankcode", "Konto", "Evrak No", "Speichern"}));

    // "İngilizce" of an English login without the switch: the cash window's own file; lines past it keep Turkish.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'H' where FORMADI = 'menu' and "
                               "PARAMETREADI starting with '34-'"));
    f.db().defaultTransaction().commitWrites();
    f.session.ctx.dil = QStringLiteral("English");
    auto cash = f.shown<Tfrm_kasa>();
    QCOMPARE(caption(*cash, "lbl_carikod"), QStringLiteral("Cari / Banka Kod"));
    // The command does what the switch did for the bank window, in the language of the login.
    cash->findChild<QAction*>(QStringLiteral("Ingilizce1"))->trigger();
    QCOMPARE(caption(*cash, "lbl_carikod"), QStringLiteral("Account"));
    QCOMPARE(caption(*cash, "lbl_kasaadi"), QStringLiteral("Box"));
    QCOMPARE(caption(*cash, "lbl_satistemsilcisi"), QStringLiteral("Representative"));
    // The file has six lines and the amount's label comes later, so it stays Turkish.
    QCOMPARE(caption(*cash, "lbl_tutar"), QStringLiteral("Tutar"));
    QCOMPARE(cash->windowTitle(), QStringLiteral("Cash             N O R E L S A             COMPANY : ") + kCompany);

    // A Turkish login: "İngilizce" changes nothing.
    f.session.ctx.dil = QStringLiteral("Türkçe");
    // There is no directory for Turkish, the language the windows are built in.
    auto turkish = f.shown<Tfrm_banka>();
    const QString title = turkish->windowTitle();
    // Leaves captions and title as they were, compared with the title taken before the command.
    turkish->findChild<QAction*>(QStringLiteral("Ingilizce1"))->trigger();
    QCOMPARE(caption(*turkish, "lbl_bankakodu"), QStringLiteral("Banka Kodu"));
    QCOMPARE(turkish->windowTitle(), title);
}

// The box of warnings has to follow the account on screen, whether it changes by moving in the
// list, by typing or by hiding the box.
void TestCashBankWindows::accountWarnings_followTheAccountShownUntilHidden()
{
    Fixture f;
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    // Notes and cheques have the same columns here, so one helper writes both: in the portfolio,
    // on the given account, with the given due date.
    const auto paper = [&](const char* table, const char* generator, const QString& carikod, const QDateTime& due) {
        test::insertRow(f.db(), QString::fromLatin1(table), QStringLiteral("KAYITNO"), QString::fromLatin1(generator),
                        {{"SIRKETKODU", kCompany},
                         {"GIRISCARIKODU", carikod},
                         {"TARIHI", due},
                         {"ODEMEDURUMU", "PORTFÖY"},
                         {"VADELITUTAR", 100.0}});
    };
    // C1 has a note and a cheque come due; C2 only a cheque due tomorrow.
    paper("SENETLER", "AUTOINCSENETLER", QStringLiteral("C1"), today.addDays(-3));
    // Due today already counts as come due, while tomorrow's cheque of C2 does not.
    paper("CEKLER", "AUTOINCCEKLER", QStringLiteral("C1"), today);
    paper("CEKLER", "AUTOINCCEKLER", QStringLiteral("C2"), today.addDays(1));
    const qint64 first = insertCash(f.db(), kCompany, QStringLiteral("C1"), QStringLiteral("Gelir"), 10, "TL", 0);
    const qint64 second = insertCash(f.db(), kCompany, QStringLiteral("C2"), QStringLiteral("Gelir"), 20, "TL", 0);
    const QStringList captions{"Vadesi Gelmiş Senedi Var", "Vadesi Gelmiş Çeki Var", "Günü Gelmiş İş Programı Var",
                               "Günü Gelmiş Ödeme Planı Var", "Günü Gelmiş Hatırlatma Var"};
    // The captions of the labels not hidden.
    const auto raised = [](Tfrm_kasa& w) {
        // isHidden() asks whether the label itself was hidden. isVisible() would also be false
        // when a parent is hidden, and the last check looks at the labels after the whole box is
        // gone.
        QStringList out;
        for (QLabel* label : w.lbl_uyarilar)
            if (!label->isHidden()) out << label->text();
        return out;
    };
    const QStringList c1Due{captions.at(0), captions.at(1)};
    Opener o(f.session, f.messages);
    int walks = 0;
    o.onMoney = [&](MoneyWindow& m) {
        auto* w = qobject_cast<Tfrm_kasa*>(&m);
        if (!w) return;
        ++walks;
        QVERIFY(w->grp_cariuyari->isVisible());
        QCOMPARE(w->lbl_gizle->text(), QStringLiteral("Gizle"));
        QStringList all;
        // All five captions in their order, raised or not; the constant above supplies the two
        // expected for C1.
        for (QLabel* label : w->lbl_uyarilar) all << label->text();
        QCOMPARE(all, captions);
        Dataset& rows = w->dataset();
        // The list moving from row to row asks for the account of each.
        QVERIFY(rows.locate(QStringLiteral("KAYITNO"), first));
        QCOMPARE(raised(*w), c1Due);
        QVERIFY(rows.locate(QStringLiteral("KAYITNO"), second));
        // C2 has nothing due, so the warnings of C1 have to disappear with the change of row.
        QCOMPARE(raised(*w), QStringList{});
        // The second opening checks the start only. The rest would hide the box again.
        if (walks > 1) return;
        // A code typed into a new row; an emptied code shows no account's warnings.
        QVERIFY(w->btn_yeniClick());
        // Typing the code is enough; the row does not have to be saved.
        w->setText(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        QCOMPARE(raised(*w), c1Due);
        w->setText(QStringLiteral("CARIKOD"), QString());
        QCOMPARE(raised(*w), QStringList{});
        QVERIFY(w->btn_iptalClick());
        // "Gizle" hides the box, and no account is asked about any more.
        QVERIFY(rows.locate(QStringLiteral("KAYITNO"), first));
        QCOMPARE(raised(*w), c1Due);
        // "Gizle" reacts to a double-click.
        QTest::mouseDClick(w->lbl_gizle, Qt::LeftButton);
        QVERIFY(w->grp_cariuyari->isHidden());
        QVERIFY(rows.locate(QStringLiteral("KAYITNO"), second));
        // The list stands on C2 now, yet the labels still hold the state of C1: nothing was asked
        // after the box was hidden.
        QCOMPARE(raised(*w), c1Due);
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    // Opened again, the box is back and asks again.
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    // The second opening ran its checks too, so hiding the box lasts only as long as its window.
    QCOMPARE(walks, 2);
}

// One row for each window; the bank needs an account card and two more boxes filled.
void TestCashBankWindows::entryPageHoldsThePanelAndTheRowsMoneyValues_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("bank");
    QTest::newRow("Kasa") << "Kasa" << false;
    QTest::newRow("Banka") << "Banka" << true;
}

// The panel stands on the page "Bilgi Girişi " above the list, beside
// "Analiz"; a new row is typed on that page; a saved row in USD shows its TL,
// USD and EURO values under "İşlemin Parasal Değerleri", never typed.
void TestCashBankWindows::entryPageHoldsThePanelAndTheRowsMoneyValues()
{
    QFETCH(QString, command);
    QFETCH(bool, bank);
    Fixture f;
    if (bank) {
        test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCBANKALAR"),
                        {{"SIRKETKODU", kCompany}, {"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
        f.db().defaultTransaction().commitWrites();
    }
    Opener o(f.session, f.messages);
    bool walked = false;
    o.onMoney = [&](MoneyWindow& w) {
        walked = true;
        // The pages are found by the object name "tabs", the same pages the analysis tests turn.
        auto* pages = w.findChild<QTabWidget*>(QStringLiteral("tabs"));
        QVERIFY(pages);
        QCOMPARE(pages->tabText(0), QStringLiteral("Bilgi Girişi "));
        QCOMPARE(pages->tabText(1), QStringLiteral("Analiz"));
        // The panel and the list are both on the first page, so changing to "Analiz" hides them
        // together.
        QVERIFY(pages->widget(0)->isAncestorOf(w.panel));
        QVERIFY(pages->widget(0)->isAncestorOf(w.grid));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lbl_parasaldegerler"))->text(),
                 QStringLiteral("İşlemin Parasal Değerleri"));

        // Starts from the analysis page, so that the return to page 0 can only be the work of
        // "Yeni".
        pages->setCurrentIndex(1);
        QVERIFY(w.btn_yeniClick());
        QCOMPARE(pages->currentIndex(), 0);
        // No rate is typed, so the login's rates make the values below.
        fill(w, {{"CARIKOD", "C1"},
                 {"CARIUNVAN", "Müşteri A"},
                 {"EVRAKNO", "M-1"},
                 {"TUTAR", "100"},
                 {"PARABIRIMI", "USD"}});
        if (bank) fill(w, {{"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}});
        // The three boxes show results of the save and take no typing, even while the row is in
        // entry.
        for (const char* value : {"TLTUTARI", "DOLARTUTARI", "EUROTUTARI"})
            QVERIFY(qobject_cast<QLineEdit*>(w.box(QString::fromLatin1(value)))->isReadOnly());
        QVERIFY(w.btn_kaydetClick());
        // 100 USD at the login's rate of 29. The euro value, 2900 / 31, is checked for being there
        // and not for its digits.
        QCOMPARE(w.number(QStringLiteral("TLTUTARI")), std::optional<double>(2900.0));
        QCOMPARE(w.number(QStringLiteral("DOLARTUTARI")), std::optional<double>(100.0));
        QVERIFY(w.number(QStringLiteral("EUROTUTARI")).has_value());
    };
    QCOMPARE(o.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// The account and the row have the same currency in each case, so the balance shown is the same
// 100,00 throughout and the table proves that the currency plays no part in whether it counts.
void TestCashBankWindows::accountBalanceIsInTheAccountsOwnCurrency_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("bank");
    QTest::addColumn<QString>("currency");  ///< the account's and the row's
    QTest::addColumn<QString>("panels");    ///< the balance the window shows after the save
    QTest::newRow("cash, USD account") << "Kasa" << false << "USD"
                                       << "T.Borc: 0,00   T.Alacak: 100,00   Bakiye: 100,00   Alacak";
    QTest::newRow("bank, USD account") << "Banka" << true << "USD"
                                       << "T.Borc: 0,00   T.Alacak: 100,00   Bakiye: 100,00   Alacak";
    QTest::newRow("cash, TL account") << "Kasa" << false << "TL"
                                      << "T.Borc: 0,00   T.Alacak: 100,00   Bakiye: 100,00   Alacak";
}

// A USD account paying 100 USD in cash or at the bank showed, and kept on its
// card, a balance of 0: only TL rows made the balance, whatever the account's
// currency. The card's balance is in its own currency, as the account card keeps it.
void TestCashBankWindows::accountBalanceIsInTheAccountsOwnCurrency()
{
    QFETCH(QString, command);
    QFETCH(bool, bank);
    QFETCH(QString, currency);
    QFETCH(QString, panels);
    Fixture f;
    // C9 is made with its own currency; the fixture's accounts have none.
    test::addAccount(f.db(), {QStringLiteral("C9"), QStringLiteral("Dış Müşteri"), kCompany,
                              QVariantHash{{QStringLiteral("HESAPPARABIRIMI"), currency}}});
    if (bank)
        test::insertRow(
            f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
            {{"SIRKETKODU", kCompany}, {"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", currency}});
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    bool saved = false;
    o.onMoney = [&](MoneyWindow& w) {
        QVERIFY(w.btn_yeniClick());
        fill(w, {{"CARIKOD", "C9"}, {"CARIUNVAN", "Dış Müşteri"}, {"TUTAR", "100"}, {"PARABIRIMI", currency}});
        if (bank) fill(w, {{"BANKAKODU", "BA"}, {"BANKAADI", "AKBANK"}});
        QVERIFY(w.btn_kaydetClick());
        // Read while the window is still open: the label shows the balance the save produced.
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lbl_bakiye"))->text(), panels);
        saved = true;
    };
    QCOMPARE(o.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QVERIFY2(saved, qPrintable(f.messages.shown.join(QStringLiteral(" | "))));
    // One expected line for all three cases, in the account's currency and without naming it.
    QCOMPARE(f.rows(QStringLiteral("select borc, alacak, bakiye, durum from firmalar where carikod = 'C9'")),
             QStringList{QStringLiteral("0.00|100.00|-100.00|A")});
    // Compares the card's stored balance with what the account's rows in that currency add up to;
    // an empty text means that they agree.
    QCOMPARE(test::cacheMismatch(f.db(), kCompany, QStringLiteral("C9"), currency), QString());
}

// The bank window asks for the bank and then for the account. A payment into a box skips the
// account, because its partner is the box asked for at the save.
void TestCashBankWindows::newRowOpensItsPickersAtOnce_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("pickers");  ///< the titles of the pickers that open, in order
    QTest::addColumn<QString>("next");         ///< the box the keyboard is on once they closed
    QTest::addColumn<QString>("quickKind");    ///< the bank window's quick kind chosen first; empty: none
    QTest::newRow("cash") << QStringLiteral("Tfrm_kasa")
                          << QStringList{QStringLiteral("Kasa İşlemi İçin Müşteri-Firma Seciniz")}
                          << QStringLiteral("TUTAR") << QString();
    QTest::newRow("bank") << QStringLiteral("Tfrm_banka")
                          << QStringList{QStringLiteral("Banka Arama"),
                                         QStringLiteral("Banka İşlemi İçin Müşteri-Firma Seciniz")}
                          << QStringLiteral("TUTAR") << QString();
    // Money from the bank into a box names the box, asked for at the save:
    // an account card picked here was thrown away by the save.
    QTest::newRow("bank to a box") << QStringLiteral("Tfrm_banka") << QStringList{QStringLiteral("Banka Arama")}
                                   << QStringLiteral("TUTAR") << QStringLiteral("BANKADAN KASAYA PARA ÇIKIŞI");
    QTest::newRow("payment plan") << QStringLiteral("Tfrm_odemeplani") << QStringList{QStringLiteral("Firma Adı Arama")}
                                  << QStringLiteral("EVRAKTURU") << QString();
}

// A new row waited for the user to find the "..." of the account (and, in the
// bank window, of the bank) before anything could be typed.
void TestCashBankWindows::newRowOpensItsPickersAtOnce()
{
    // The pickers are refused one by one while "Yeni" is still running, and then the keyboard has
    // to be in the box where typing goes on.
    QFETCH(QString, window);
    QFETCH(QStringList, pickers);
    QFETCH(QString, next);
    QFETCH(QString, quickKind);
    Fixture f;
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany}, {"BANKAKODU", "B1"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    test::grantRights(f.db(), QStringLiteral("odemeplani"), shell::Rights::full());
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    // The payment plan has its own registration, which the Opener's constructor does not do.
    registerPlanWindows(o.opener);
    bool ran = false;
    // Replaces the recorder, because this test has to decide when and how the window is shown.
    o.opener.setShower([&](QDialog& d) {
        auto* w = qobject_cast<MoneyWindow*>(&d);
        QVERIFY(w);
        // As the program shows it: modal, the window the user works in.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        QStringList seen;
        QTimer closer;
        closer.setInterval(10);
        // Looks again every 10 ms, since one "Yeni" can open two pickers in a row, and notes the
        // title before it refuses the picker.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* picker = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // The window itself is modal here and would be the active one between two pickers.
            if (!picker || picker == w) return;
            seen << picker->windowTitle();
            picker->reject();
        });
        if (!quickKind.isEmpty()) {
            auto* kinds = w->findChild<QComboBox*>(QStringLiteral("cmb_bankaislemturu"));
            QVERIFY(kinds);
            // Chosen before "Yeni", as the kind decides whether the account is asked for at all.
            // The check after it would catch a wording that is not in the list, which would leave
            // the choice unchanged.
            kinds->setCurrentText(quickKind);
            QCOMPARE(kinds->currentText(), quickKind);
        }
        closer.start();
        // Blocks until the timer has closed the pickers, so their titles are complete when it
        // returns.
        QVERIFY(w->btn_yeniClick());
        closer.stop();
        // The number is compared first, which also keeps the loop below from reading past the end
        // of `seen`.
        QVERIFY2(seen.size() == pickers.size(), qPrintable(seen.join(QStringLiteral(" | "))));
        for (int i = 0; i < pickers.size(); ++i)
            QVERIFY2(seen.at(i).startsWith(pickers.at(i)), qPrintable(seen.join(QStringLiteral(" | "))));
        // focusWidget() is asked of the window, so it does not matter whether the window is the
        // active one on the desktop.
        QCOMPARE(w->focusWidget(), w->box(next));
        // The box the keyboard is on is the one shown in the focus colour, and
        // no other: the first box was painted before the pickers took the keyboard.
        for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
            const bool aqua = box->palette().color(QPalette::Active, QPalette::Base) == QColor(0, 255, 255);
            // The focused box may be a combo box with a line edit inside, as for the kind of a
            // plan; the inner edit then has the colour, and being inside the expected box counts
            // as being it.
            QVERIFY2(aqua == (box == w->box(next) || w->box(next)->isAncestorOf(box)), qPrintable(box->objectName()));
        }
        QVERIFY(w->btn_iptalClick());
        ran = true;
        w->close();
    });
    // The outcome is not compared; `ran` shows that the window came up and passed through the
    // whole hook.
    o.opener.open(shell::WindowRequest::to(window));
    QVERIFY2(ran, qPrintable(f.messages.shown.join(QStringLiteral(" | "))));
}

// The payment plan takes part because it shares the date boxes, under a module of its own.
void TestCashBankWindows::dateBoxes_takeOneDate_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("cash") << QStringLiteral("Tfrm_kasa");
    QTest::newRow("bank") << QStringLiteral("Tfrm_banka");
    QTest::newRow("payment plan") << QStringLiteral("Tfrm_odemeplani");
}

// A date typed into a date box after the date it showed ran on to
// "15.01.202715.01.2027"; a date box takes one date.
void TestCashBankWindows::dateBoxes_takeOneDate()
{
    // The entry is started first, since the date boxes can be typed into only while the panel is
    // open.
    QFETCH(QString, window);
    Fixture f;
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany}, {"BANKAKODU", "B1"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    test::grantRights(f.db(), QStringLiteral("odemeplani"), shell::Rights::full());
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    registerPlanWindows(o.opener);
    bool ran = false;
    o.onMoney = [&](MoneyWindow& w) {
        QVERIFY(w.btn_yeniClick());
        auto* date = qobject_cast<QLineEdit*>(w.box(QStringLiteral("ISLEMTARIHI")));
        QVERIFY(date);
        QCOMPARE(date->placeholderText(), QStringLiteral("gg.aa.yyyy"));
        int typed = 0;
        // Finds the date boxes by their hint text, so a date box added later is covered without
        // naming it here. Boxes that cannot be typed into are passed over.
        for (QLineEdit* box : w.findChildren<QLineEdit*>()) {
            if (box->placeholderText() != QLatin1String("gg.aa.yyyy") || box->isReadOnly() || !box->isEnabled())
                continue;
            box->setText(QStringLiteral("15.01.2027"));
            box->setFocus();
            // Puts the cursor behind the shown date without selecting it; text that was selected
            // would be replaced and would not show what happens to a second date.
            box->end(false);
            QTest::keyClicks(box, QStringLiteral("15.01.2027"));
            QVERIFY2(box->text() == QStringLiteral("15.01.2027"), qPrintable(box->objectName() + ": " + box->text()));
            ++typed;
        }
        // The loop would pass without a single date box; the count rules that out.
        QVERIFY(typed > 0);
        QVERIFY(w.btn_iptalClick());
        ran = true;
    };
    o.opener.open(shell::WindowRequest::to(window));
    QVERIFY2(ran, qPrintable(f.messages.shown.join(QStringLiteral(" | "))));
}

// The three windows have combo boxes of different kinds, and all of them are walked through.
void TestCashBankWindows::comboLists_keepTheirOwnBackgroundUnderTheFocusColour_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("cash") << QStringLiteral("Tfrm_kasa");
    QTest::newRow("bank") << QStringLiteral("Tfrm_banka");
    QTest::newRow("payment plan") << QStringLiteral("Tfrm_odemeplani");
}

// The focus colour of a combo box reached its drop-down list, painted aqua
// from end to end; the list keeps the program's background.
void TestCashBankWindows::comboLists_keepTheirOwnBackgroundUnderTheFocusColour()
{
    QFETCH(QString, window);
    Fixture f;
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany}, {"BANKAKODU", "B1"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    test::grantRights(f.db(), QStringLiteral("odemeplani"), shell::Rights::full());
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    registerPlanWindows(o.opener);
    const QColor aqua(0, 255, 255);
    bool ran = false;
    o.onMoney = [&](MoneyWindow& w) {
        QVERIFY(w.btn_yeniClick());
        // The focus colour shows in an active window, so the test waits for the window to become
        // active before it moves the keyboard.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        int looked = 0;
        for (QComboBox* combo : w.findChildren<QComboBox*>()) {
            if (!combo->isVisible() || !combo->isEnabled()) continue;
            // Focus as by the Tab key, followed by the pending events, so that the colour has been
            // applied when it is read.
            combo->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            // A box that did not turn aqua tells nothing about its list and is left out; `looked`
            // makes sure that some did.
            if (combo->palette().color(QPalette::Active, QPalette::Base) != aqua) continue;  // took no focus
            ++looked;
            // A drop-down list is a window of its own and may be painted with the colours of the
            // active or the inactive state, so both are checked.
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                QVERIFY2(combo->view()->palette().color(group, QPalette::Base) != aqua,
                         qPrintable(combo->objectName()));
        }
        QVERIFY(looked > 0);
        QVERIFY(w.btn_iptalClick());
        ran = true;
    };
    o.opener.open(shell::WindowRequest::to(window));
    QVERIFY2(ran, qPrintable(f.messages.shown.join(QStringLiteral(" | "))));
}

// Twelve cases: four currencies of the card in three windows. A card without one leaves the row at
// TL.
void TestCashBankWindows::newRowOfAnAccountTakesItsCurrency_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("accountCurrency");  ///< the picked card's HESAPPARABIRIMI; empty: none
    QTest::addColumn<QString>("currency");         ///< the new row's "Para Birimi" once the pickers closed
    for (const char* w : {"Tfrm_kasa", "Tfrm_banka", "Tfrm_odemeplani"}) {
        QTest::addRow("%s, USD account", w) << QString::fromLatin1(w) << QStringLiteral("USD") << QStringLiteral("USD");
        QTest::addRow("%s, EURO account", w)
            << QString::fromLatin1(w) << QStringLiteral("EURO") << QStringLiteral("EURO");
        QTest::addRow("%s, TL account", w) << QString::fromLatin1(w) << QStringLiteral("TL") << QStringLiteral("TL");
        // A card without a currency leaves the row's own.
        QTest::addRow("%s, no currency", w) << QString::fromLatin1(w) << QString() << QStringLiteral("TL");
    }
}

// A new cash, bank or plan row for a USD account started in TL: saved so, the
// account's USD debt was paid off in TL figures.
void TestCashBankWindows::newRowOfAnAccountTakesItsCurrency()
{
    // Answers the pickers this time, so the account's data reaches the row the way the user brings
    // it there.
    QFETCH(QString, window);
    QFETCH(QString, accountCurrency);
    QFETCH(QString, currency);
    Fixture f;
    // An empty currency is stored as null and not as an empty text, which is how an account
    // without one looks.
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update firmalar set hesapparabirimi = :c where carikod = 'C2'"),
                {{QStringLiteral("c"), accountCurrency.isEmpty() ? QVariant() : QVariant(accountCurrency)}});
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany}, {"BANKAKODU", "B1"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    test::grantRights(f.db(), QStringLiteral("odemeplani"), shell::Rights::full());
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    registerPlanWindows(o.opener);
    bool ran = false;
    o.opener.setShower([&](QDialog& d) {
        auto* w = qobject_cast<MoneyWindow*>(&d);
        QVERIFY(w);
        // Makes the window modal so that "Yeni" opens its pickers, as in the test of the pickers.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        // Each picker that opens takes its row: the bank B1, the account C2.
        QTimer picking;
        picking.setInterval(10);
        QObject::connect(&picking, &QTimer::timeout, [&] {
            auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
            if (!picker) return;
            // The bank picker is known by the start of its title. Any other picker is taken for
            // the account's, and one that holds neither row is refused so that it does not stay
            // open.
            const bool bank = picker->windowTitle().startsWith(QStringLiteral("Banka Arama"));
            if (bank ? picker->list().locate(QStringLiteral("BANKAKODU"), QStringLiteral("B1"))
                     : picker->list().locate(QStringLiteral("CARIKOD"), QStringLiteral("C2")))
                picker->OKBtnClick();
            else
                picker->reject();
        });
        picking.start();
        QVERIFY(w->btn_yeniClick());
        picking.stop();
        // First makes sure that the account came in; without it the TL of the untouched row could
        // pass for the right currency.
        QCOMPARE(w->text(QStringLiteral("CARIKOD")), QStringLiteral("C2"));
        QCOMPARE(w->text(QStringLiteral("PARABIRIMI")), currency);
        QVERIFY(w->btn_iptalClick());
        ran = true;
        w->close();
    });
    o.opener.open(shell::WindowRequest::to(window));
    QVERIFY2(ran, qPrintable(f.messages.shown.join(QStringLiteral(" | "))));
}

// A new bank row left the status line at the last save's words; the cash
// window tells the user what to do next, and so does the bank window.
void TestCashBankWindows::bankNewRow_statusLineSaysWhatToDo()
{
    Fixture f;
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany}, {"BANKAKODU", "B1"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    bool ran = false;
    o.onMoney = [&](MoneyWindow& w) {
        // Puts an old notice into the status line, so that the new row has something to replace.
        w.statusBar->showMessage(QStringLiteral("KAYIT BAŞARIYLA KAYDEDİLDİ."));
        QVERIFY(w.btn_yeniClick());
        QCOMPARE(w.statusBar->currentMessage(),
                 QStringLiteral("YENİ BANKA KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN"));
        QVERIFY(w.btn_iptalClick());
        ran = true;
    };
    o.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_banka")));
    QVERIFY(ran);
}

// A new bank row left "Vade Tarihi" empty; the due-date lists left such a row out without a word.
void TestCashBankWindows::bankNewRow_isDueToday()
{
    Fixture f;
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany}, {"BANKAKODU", "B1"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    bool ran = false;
    o.onMoney = [&](MoneyWindow& w) {
        // The due date is read from the form before anything is typed, so it is the window's own
        // proposal.
        QVERIFY(w.btn_yeniClick());
        QCOMPARE(w.date(QStringLiteral("VADETARIHI")).date(), QDate::currentDate());
        QCOMPARE(w.date(QStringLiteral("ISLEMTARIHI")).date(), QDate::currentDate());
        QVERIFY(w.btn_iptalClick());
        ran = true;
    };
    o.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_banka")));
    QVERIFY(ran);
}

// The cash-box and bank-account windows showed "Gelen", "Giden" and "Kalan"
// only in the list; "Banka Adı" and "Hesap Tipi" were free text, while the
// invoice tells a card account by the exact "K.KARTI".
// The box and bank-account windows showed "Muhasebe Kodunu Kontrol Et ve Ac"
// to be ticked by hand: the box window always makes a new box's ledger
// account and keeps the option hidden; the bank window shows it, ticked, only
// under its "07-Genel Muhasebe" switch, and hidden and unticked otherwise.
void TestCashBankWindows::cardWindows_chartOptionShownOnlyUnderTheBankLedgerSwitch()
{
    Fixture f;
    // The option depends on a parameter of the bank window, which has to exist before it can be
    // switched.
    QVERIFY(
        shell::WindowParameters(f.db(), f.db().defaultTransaction())
            .seed(MoneyParameters::kBankKey, MoneyParameters::definitions(MoneyParameters::Window::Bank), f.messages));
    QStringList seen;  // window|switch|shown|ticked
    // Becomes part of the recorded text, so each line says under which switch the card window was
    // seen.
    QString bankSwitch = QStringLiteral("H");
    Opener o(f.session, f.messages);
    o.onMoney = [&](MoneyWindow& m) {
        // Shows the card window, notes whether the option can be seen and whether it is ticked,
        // and closes the window. It serves both money windows.
        const auto look = [&](QDialog& d) {
            auto* cards = qobject_cast<MoneyCardWindow*>(&d);
            if (!cards) return;
            cards->show();
            auto* chart = qobject_cast<QCheckBox*>(cards->box(QStringLiteral("MUHASEBE")));
            QVERIFY(chart);
            // Strips the namespaces from the class name and joins the four facts, giving for
            // instance "Tfrm_bankagirisi|E|shown|ticked".
            seen << QStringList{QString::fromLatin1(cards->metaObject()->className()).section(QLatin1String("::"), -1),
                                bankSwitch, chart->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                                chart->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked")}
                        .join(QLatin1Char('|'));
            cards->close();
        };
        if (auto* cash = qobject_cast<Tfrm_kasa*>(&m)) {
            cash->showWindow = look;
            runCommandOf(*cash, QStringLiteral("KasaTanimlama1"));
        }
        if (auto* bank = qobject_cast<Tfrm_banka*>(&m)) {
            bank->showWindow = look;
            // The cash window's cards are opened by its menu item, the bank's by this method.
            QVERIFY(bank->openBanks());
        }
    };
    QCOMPARE(o.opener.open(QStringLiteral("Kasa")), shell::ModuleOpener::Outcome::Opened);
    // The bank window is opened anew for each value, because a window reads its parameters when it
    // is made.
    for (const char* on : {"H", "E"}) {
        bankSwitch = QString::fromLatin1(on);
        Query::exec(f.db(), f.db().defaultTransaction(),
                    QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = :v where FORMADI = 'banka' and "
                                   "PARAMETREADI starting with '07-'"),
                    {{QStringLiteral("v"), bankSwitch}});
        f.db().defaultTransaction().commitWrites();
        QCOMPARE(o.opener.open(QStringLiteral("Banka")), shell::ModuleOpener::Outcome::Opened);
    }
    // The box window's tick is set though the option is hidden, as its ledger account is made in
    // any case. The bank's tick follows the switch.
    QCOMPARE(seen, (QStringList{QStringLiteral("Tfrm_kasalar|H|hidden|ticked"),
                                QStringLiteral("Tfrm_bankagirisi|H|hidden|unticked"),
                                QStringLiteral("Tfrm_bankagirisi|E|shown|ticked")}));
}

// For the bank the branch name serves as the ordinary box: the bank's name is a combo box, while
// the colour check below reads line edits.
void TestCashBankWindows::cardWindows_totalsLookReadOnlyInEntry_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("totals");
    QTest::newRow("cash boxes") << QStringLiteral("Tfrm_kasalar") << QStringLiteral("KASAKODU")
                                << QStringLiteral("KASAADI") << QStringList{"GELIR", "GIDER", "KALAN"};
    QTest::newRow("bank accounts") << QStringLiteral("Tfrm_bankagirisi") << QStringLiteral("BANKAKODU")
                                   << QStringLiteral("SUBEADI") << QStringList{"GELEN", "GIDEN", "BAKIYE"};
}

// In a new card "Gelen", "Giden" and "Kalan" were drawn white beside the
// boxes open for typing, as if they took a figure; they only show one.
void TestCashBankWindows::cardWindows_totalsLookReadOnlyInEntry()
{
    // Compares three kinds of boxes in a new card: the one with the keyboard, an open one and the
    // totals.
    QFETCH(QString, window);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QStringList, totals);
    Fixture f;
    Opener o(f.session, f.messages);
    bool ran = false;
    o.opener.setShower([&](QDialog& d) {
        auto* w = qobject_cast<MoneyCardWindow*>(&d);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        // The colours depend on the active window, so the test waits until it is.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(w->btn_yeniClick());
        QApplication::processEvents();
        // The background a line edit would paint with; a box that is no line edit gives an invalid
        // colour, which matches none of the expected ones.
        const auto base = [&](const QString& field) {
            auto* box = qobject_cast<QLineEdit*>(w->box(field));
            return box ? box->palette().color(QPalette::Active, QPalette::Base) : QColor();
        };
        QCOMPARE(w->focusWidget(), w->box(code));
        QCOMPARE(base(code), QColor(0, 255, 255));
        QCOMPARE(base(name), QColor(Qt::white));
        // The totals are to look like the window around them, so the expected colour is the
        // program's window colour and not a fixed one.
        const QColor figure = QApplication::palette(w).color(QPalette::Active, QPalette::Window);
        for (const QString& total : totals) {
            auto* box = qobject_cast<QLineEdit*>(w->box(total));
            // Read-only but enabled: the figures can still be selected and copied, and are not
            // greyed out.
            QVERIFY2(box && box->isEnabled() && box->isReadOnly(), qPrintable(total));
            QVERIFY2(base(total) == figure, qPrintable(total + QLatin1Char(' ') + base(total).name()));
        }
        QVERIFY(w->btn_iptalClick());
        ran = true;
        w->close();
    });
    o.opener.open(shell::WindowRequest::to(window));
    QVERIFY2(ran, qPrintable(f.messages.shown.join(QStringLiteral(" | "))));
}

// Both card windows are checked in one shower, with the differences chosen by the window's kind.
void TestCashBankWindows::cardWindows_showTheirTotalsAndTheirLists()
{
    Fixture f;
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany},
                     {"BANKAKODU", "B1"},
                     {"BANKAADI", "YEREL BANKA"},
                     {"HESAPTURU", "TL"},
                     {"HESAPTIPI", "K.KARTI"},
                     {"GELEN", 100.0},
                     {"GIDEN", 40.0},
                     {"BAKIYE", 60.0}});
    // The box card has no stored totals in this test: its 250 is summed from this cash row. The
    // bank card takes its figures from its own columns, set above.
    test::insertRow(f.db(), QStringLiteral("KASA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCKASA"),
                    {{"SIRKETKODU", kCompany},
                     {"KASAADI", "KASA"},
                     {"PARABIRIMI", "TL"},
                     {"ISLEMTURU", "Gelir"},
                     {"TUTAR", 250.0},
                     {"GELIR", 250.0},
                     {"GIDER", 0.0}});
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    QStringList seen;
    o.opener.setShower([&](QDialog& d) {
        auto* w = qobject_cast<MoneyCardWindow*>(&d);
        QVERIFY(w);
        w->show();
        const bool bank = w->kind() == MoneyCards::Kind::Bank;
        const QList<std::pair<QString, QString>> totals =
            bank ? QList<std::pair<QString, QString>>{{"GELEN", "Gelen"}, {"GIDEN", "Giden"}, {"BAKIYE", "Bakiye"}}
                 : QList<std::pair<QString, QString>>{{"GELIR", "Gelen"}, {"GIDER", "Giden"}, {"KALAN", "Kalan"}};
        // Bank: 100 in, 40 out, 60 left. Box: 250 in, 0 out, 250 left.
        const QList<double> expected = bank ? QList<double>{100, 40, 60} : QList<double>{250, 0, 250};
        for (int i = 0; i < totals.size(); ++i) {
            const auto& [field, caption] = totals.at(i);
            auto* box = qobject_cast<QLineEdit*>(w->box(field));
            QVERIFY2(box && box->isReadOnly(), qPrintable(field));
            // The label belongs to the box by name: lbl_ and the field in small letters.
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl_") + field.toLower())->text(), caption);
            QCOMPARE(w->number(field), std::optional<double>(expected.at(i)));
        }
        // The list heads its columns as the entry boxes are labelled.
        auto* list = w->findChild<QTableView*>();
        QVERIFY(list && list->model());
        QStringList headings;
        for (int c = 0; c < list->model()->columnCount(); ++c)
            headings << list->model()->headerData(c, Qt::Horizontal).toString();
        // The list uses the same words as the labels, taken from the table above, so the two
        // cannot drift apart unnoticed.
        for (const QString& heading : {QStringLiteral("Para Birimi"), totals.at(0).second, totals.at(1).second})
            QVERIFY2(headings.contains(heading), qPrintable(headings.join(QLatin1Char('|'))));
        QVERIFY2(!headings.contains(QStringLiteral("Hesap Türü")), qPrintable(headings.join(QLatin1Char('|'))));
        if (bank) {
            auto* names = qobject_cast<QComboBox*>(w->box(QStringLiteral("BANKAADI")));
            QVERIFY(names && names->isEditable());
            // The list of banks offers common names; since the box can be edited, a name outside
            // it is possible too.
            QVERIFY(names->findText(QStringLiteral("GARANTİ BANKASI")) >= 0);
            // The stored name is not in the list and has to be shown nevertheless.
            QCOMPARE(names->currentText(), QStringLiteral("YEREL BANKA"));
            auto* type = qobject_cast<QComboBox*>(w->box(QStringLiteral("HESAPTIPI")));
            // Not editable, so the type can hold one of two words and nothing else. The value
            // counts elsewhere by its exact spelling.
            QVERIFY(type && !type->isEditable());
            QCOMPARE(type->count(), 2);
            QCOMPARE(type->itemText(0), QStringLiteral("BANKA"));
            QCOMPARE(type->itemText(1), QStringLiteral("K.KARTI"));
            QCOMPARE(w->text(QStringLiteral("HESAPTIPI")), QStringLiteral("K.KARTI"));
            QVERIFY(w->btn_yeniClick());
            QCOMPARE(w->text(QStringLiteral("HESAPTIPI")), QStringLiteral("BANKA"));
            // A new card has no totals, which is an empty box and not a zero.
            QVERIFY(w->number(QStringLiteral("GELEN")) == std::nullopt);
            QVERIFY(w->btn_iptalClick());
        }
        seen << QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    o.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_kasalar")));
    o.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_bankagirisi")));
    QCOMPARE(seen, (QStringList{"nor::cashbank::Tfrm_kasalar", "nor::cashbank::Tfrm_bankagirisi"}));
}

// Here the bank's name box itself is used, since the test only moves the keyboard and reads no
// colours.
void TestCashBankWindows::cardWindows_newCardStartsAtItsCode_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("cash boxes") << "Tfrm_kasalar"
                                << "KASAKODU"
                                << "KASAADI";
    QTest::newRow("bank accounts") << "Tfrm_bankagirisi"
                                   << "BANKAKODU"
                                   << "BANKAADI";
}

// After a card was saved from its name box, "Yeni" left the keyboard in the
// name box: the next card's code was typed into its name.
void TestCashBankWindows::cardWindows_newCardStartsAtItsCode()
{
    // Two cards are started one after the other in the same window, with a save from the name box
    // between them.
    QFETCH(QString, window);
    QFETCH(QString, code);
    QFETCH(QString, name);
    Fixture f;
    Opener o(f.session, f.messages);
    bool ran = false;
    o.opener.setShower([&](QDialog& d) {
        auto* w = qobject_cast<MoneyCardWindow*>(&d);
        QVERIFY(w);
        w->show();
        QVERIFY(w->btn_yeniClick());
        QCOMPARE(w->focusWidget(), w->box(code));
        fill(*w, {{code, "100.09"}, {name, "YENİ KART"}});
        // Puts the keyboard where the user would have it after typing the name; the second "Yeni"
        // has to move it back to the code.
        w->focusBox(w->box(name));
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->btn_yeniClick());
        // Checked a second time, because the first card starts in a fresh window and proves little
        // about the keyboard's way back.
        QCOMPARE(w->focusWidget(), w->box(code));
        QVERIFY(w->btn_iptalClick());
        ran = true;
        w->close();
    });
    o.opener.open(shell::WindowRequest::to(window));
    QVERIFY2(ran, qPrintable(f.messages.shown.join(QStringLiteral(" | "))));
}

// The plan window offered every direction for every kind, both amounts for
// every direction and no "Kayıt No"; a new row's cash kind was shown without
// its narrowing.
void TestCashBankWindows::planWindow_kindNarrowsTheDirectionsAndNamesTheAmounts()
{
    // Follows one new row through the kinds K, B, Ç and K again, and reads the directions offered,
    // the captions and which of the two amounts is shown.
    Fixture f;
    test::grantRights(f.db(), QStringLiteral("odemeplani"), shell::Rights::full());
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    registerPlanWindows(o.opener);
    bool ran = false;
    o.onMoney = [&](MoneyWindow& w) {
        auto* key = qobject_cast<QLineEdit*>(w.box(QStringLiteral("KAYITNO")));
        QVERIFY(key && key->isReadOnly());
        QVERIFY(w.btn_yeniClick());
        auto* kind = qobject_cast<QComboBox*>(w.box(QStringLiteral("EVRAKTURU")));
        auto* direction = qobject_cast<QComboBox*>(w.box(QStringLiteral("ISLEMTURU")));
        QVERIFY(kind && direction);
        // The directions offered at the moment of the call; the list is filled anew when the kind
        // changes.
        const auto items = [direction] {
            QStringList out;
            for (int i = 0; i < direction->count(); ++i) out << direction->itemText(i);
            return out;
        };
        const auto caption = [&w](const char* field) {
            return w.findChild<QLabel*>(QStringLiteral("lbl_") + QString::fromLatin1(field).toLower())->text();
        };
        // A new row shows the cash kind, and with it that kind's directions and amounts
        // (the window showed "K" beside all six directions, both amounts and their plain names).
        QCOMPARE(kind->currentText(), QStringLiteral("K"));
        // The cash kind offers two directions and begins with "Gelir", so the row shows the
        // incoming amount and hides the outgoing one.
        QCOMPARE(items(), (QStringList{QStringLiteral("Gelir"), QStringLiteral("Gider")}));
        QCOMPARE(caption("ALACAK"), QStringLiteral("Gelir"));
        QCOMPARE(w.text(QStringLiteral("ISLEMTURU")), QStringLiteral("Gelir"));
        QVERIFY(w.box(QStringLiteral("BORC"))->isHidden());
        QVERIFY(!w.box(QStringLiteral("ALACAK"))->isHidden());
        kind->setCurrentText(QStringLiteral("B"));
        // The bank's words replace the cash book's, in the list and in both captions.
        QCOMPARE(items(), (QStringList{QStringLiteral("Giriş"), QStringLiteral("Çıkış")}));
        QCOMPARE(caption("ALACAK"), QStringLiteral("Gelen"));
        QCOMPARE(caption("BORC"), QStringLiteral("Giden"));
        // The direction alone decides which amount is shown: money out shows BORC and hides
        // ALACAK.
        w.setText(QStringLiteral("ISLEMTURU"), QStringLiteral("Çıkış"));
        QVERIFY(!w.box(QStringLiteral("BORC"))->isHidden());
        QVERIFY(w.box(QStringLiteral("ALACAK"))->isHidden());
        kind->setCurrentText(QStringLiteral("Ç"));
        QCOMPARE(items(), (QStringList{QStringLiteral("MÜŞTERİ"), QStringLiteral("FİRMA")}));
        QCOMPARE(caption("ALACAK"), QStringLiteral("Alınan Tutar"));
        // "Çıkış" does not exist for cheques, so the row falls back to the first direction
        // offered, and with it the other amount returns.
        QCOMPARE(w.text(QStringLiteral("ISLEMTURU")), QStringLiteral("MÜŞTERİ"));
        QVERIFY(w.box(QStringLiteral("BORC"))->isHidden());
        QVERIFY(!w.box(QStringLiteral("ALACAK"))->isHidden());
        kind->setCurrentText(QStringLiteral("K"));
        QCOMPARE(items(), (QStringList{QStringLiteral("Gelir"), QStringLiteral("Gider")}));
        // Back at cash the first kind's words are there again, so the change works in both
        // directions.
        QCOMPARE(caption("BORC"), QStringLiteral("Gider"));
        QVERIFY(w.btn_iptalClick());
        ran = true;
    };
    o.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_odemeplani")));
    QVERIFY(ran);
}

// Four amount boxes with two numbers each, one with a fraction and one whole, both ending in two
// decimals.
void TestCashBankWindows::typedAmount_takesTheAmountFormWhenLeft_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  ///< the box's text once it is left
    for (const auto& [window, field] : {std::pair{"Tfrm_kasa", "TUTAR"},
                                        {"Tfrm_banka", "TUTAR"},
                                        {"Tfrm_odemeplani", "ALACAK"},
                                        {"Tfrm_kasa", "DOVIZTUTARI"}}) {
        QTest::addRow("%s %s, a fraction", window, field)
            << QString::fromLatin1(window) << QString::fromLatin1(field) << "1250,5"
            << "1.250,50";
        QTest::addRow("%s %s, whole", window, field)
            << QString::fromLatin1(window) << QString::fromLatin1(field) << "555"
            << "555,00";
    }
    // A text that is no number stays for the save to refuse.
    QTest::newRow("cash, no number") << "Tfrm_kasa"
                                     << "TUTAR"
                                     << "12a"
                                     << "12a";
}

// The cash window showed a typed "4250,00" or "1250,5" beside stored figures
// such as "1.000,00": a typed amount kept its raw form after the box was left.
void TestCashBankWindows::typedAmount_takesTheAmountFormWhenLeft()
{
    // Types with the keyboard instead of using setText(), because the form of the amount is made
    // when the box is left and setText() does not leave it.
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Fixture f;
    test::insertRow(f.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{"SIRKETKODU", kCompany}, {"BANKAKODU", "B1"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
    test::grantRights(f.db(), QStringLiteral("odemeplani"), shell::Rights::full());
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    registerPlanWindows(o.opener);
    bool ran = false;
    o.onMoney = [&](MoneyWindow& w) {
        QVERIFY(w.btn_yeniClick());
        auto* box = qobject_cast<QLineEdit*>(w.box(field));
        QVERIFY(box && !box->isReadOnly());
        // Emptied first, so the typed digits do not join a figure already there.
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, typed);
        // Return ends the typing and moves on, which is what makes the box rewrite its text.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), shown);
        QVERIFY(w.btn_iptalClick());
        ran = true;
    };
    o.opener.open(shell::WindowRequest::to(window));
    QVERIFY2(ran, qPrintable(f.messages.shown.join(QStringLiteral(" | "))));
}

// All from an instalment of 150 at 42.50 and 49.00. USD: 150 x 42.50 = 6375 TL and 6375 / 49 =
// 130.10 EURO. EURO: 150 x 49 = 7350 TL and 7350 / 42.50 = 172.94 USD. TL: 3.53 USD and 3.06 EURO.
void TestCashBankWindows::planSettlement_cashRowCarriesAllTheDaysRates_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("stored");  ///< the settlement's cash row: rates, then TL, USD and EURO values
    QTest::newRow("USD") << QStringLiteral("USD") << QStringLiteral("42.50|49.00|6375.00|150.00|130.10");
    QTest::newRow("EURO") << QStringLiteral("EURO") << QStringLiteral("42.50|49.00|7350.00|172.94|150.00");
    QTest::newRow("TL") << QStringLiteral("TL") << QStringLiteral("42.50|49.00|150.00|3.53|3.06");
}

// An approved and completed 150 USD cash instalment wrote its cash row with
// the USD rate only: no EURO rate and no EURO value, where the cash window's
// own rows of the day carry both.
void TestCashBankWindows::planSettlement_cashRowCarriesAllTheDaysRates()
{
    // The cash row is written by the save of a plan row, without a cash window, and has to be as
    // complete as one entered by hand.
    QFETCH(QString, currency);
    QFETCH(QString, stored);
    Fixture f;
    f.session.ctx.dolarkuru = 1.0;  // the login came before the day's rates were entered
    f.session.ctx.eurokuru = 1.0;
    for (const auto& [code, rate] : {std::pair{"USD", 42.5}, {"EURO", 49.0}})
        test::insertRow(f.db(), QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("DOVIZ_BIRIMI"), QString::fromLatin1(code)},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("SATISTUTARI"), rate},
                         {QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    test::grantRights(f.db(), QStringLiteral("odemeplani"), shell::Rights::full());
    f.db().defaultTransaction().commitWrites();
    Opener o(f.session, f.messages);
    registerPlanWindows(o.opener);
    bool ran = false;
    o.onMoney = [&](MoneyWindow& w) {
        QVERIFY(w.btn_yeniClick());
        // Approved with "E" and finished with "TAMAMLANDI" in a single save, which is what turns
        // the cash instalment into a cash row.
        fill(w, {{"CARIKOD", "C1"},
                 {"CARIUNVAN", "Müşteri A"},
                 {"EVRAKTURU", "K"},
                 {"ISLEMTURU", "Gelir"},
                 {"PARABIRIMI", currency},
                 {"ALACAK", "150"},
                 {"ONAYDURUMU", "E"},
                 {"SONUC", "TAMAMLANDI"}});
        QVERIFY2(w.btn_kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('|'))));
        ran = true;
    };
    o.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_odemeplani")));
    QVERIFY2(ran, qPrintable(f.messages.shown.join(QStringLiteral(" | "))));
    // One line is expected, so the settlement wrote a single cash row.
    QCOMPARE(f.rows(QStringLiteral("select usdkuru, eurokuru, tltutari, dolartutari, eurotutari from kasa")),
             QStringList{stored});
}

}  // namespace tst_cashbankwindows

// Makes the class known to the test runner under the name of its namespace. The .moc file included
// after it is needed because the class with Q_OBJECT is defined in this source file and not in a
// header.
NORELSA_TEST_MAIN(tst_cashbankwindows, TestCashBankWindows)

#include "tst_cashbankwindows.moc"
