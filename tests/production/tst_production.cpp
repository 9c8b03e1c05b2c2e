// Recipes and production orders: the arithmetic as tables of hand-computed
// cases, the saves with all their lines (and the order's stock rows by its
// status) in one unit of work, the copies that keep their sources' lines,
// and both windows as the main menu opens them.

#include "cp1254.h"
#include "database.h"
#include "datagridfooter.h"
#include "dataset.h"
#include "dayrate.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentlinegrid.h"
#include "dyeworks.h"
#include "fieldkind.h"
#include "frameparameters.h"
#include "ledgerwindowlist.h"
#include "menuparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "movementreports.h"
#include "opendocuments.h"
#include "ordersvocabulary.h"
#include "packagingorders.h"
#include "pickerwindow.h"
#include "printingorders.h"
#include "productionorders.h"
#include "programwindows.h"
#include "query.h"
#include "recipebook.h"
#include "report.h"
#include "reportexporter.h"
#include "reportwindow.h"
#include "requests/shellrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "settingsfiles.h"
#include "sharedcommands.h"
#include "stockcardmovements.h"
#include "subcontracting.h"
#include "tabletools.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_ambalaj.h"
#include "tfrm_ambalajraporlari.h"
#include "tfrm_boyahane.h"
#include "tfrm_farkliolan.h"
#include "tfrm_fason.h"
#include "tfrm_matbaa.h"
#include "tfrm_uretimemri.h"
#include "tfrm_urunrecetesi.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_production {

using namespace nor;
using columns::RecordValues;
using production::RecipeBook;
using production::Tfrm_urunrecetesi;

namespace {

using Rows = QHash<int, QString>;  // window parameter rows: position → stored value
// A reference to the test library's constant, so rows inserted by hand carry the same company code
// as the rows the program writes. The tests that insert a row under 'X9' rely on this difference:
// such a row has to stay out of lists and counts.
const QString& kCompany = test::kTestCompany;
// The menu path as the opener takes it, its parts joined with "/". Tests that open the window with
// this string go through the same gate as the menu, rights row included. A changed menu caption
// therefore shows up here as a window that does not open.
const QString kRecipeCommand = QStringLiteral("[Sektörel]/Üretim Modülü/Ürün Recetesi");

// The world of a test: a fresh database, a login, the message recorder and the window opener. The
// order of the members matters, since C++ initialises them as declared: db and tr refer into t,
// the session needs db and the folder's path, and the opener needs the session and the messages.
// They are destroyed in reverse, so the opener goes before what it refers to.
struct Program {
    // Owns the database. It comes first because the two references below bind into it, and because
    // it must outlive every member that reads through them.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // The program folder of the login, temporary and removed with the struct. Layouts, caption
    // files and saved table settings are put here or looked up here, so one test's files do not
    // reach another.
    QTemporaryDir folder;
    RecordedMessages messages;
    // Built from a login whose folder is the temporary one above. It has to follow db and folder
    // in the declaration, as both are read while it is constructed.
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    // Handed to the window registration in the constructor body and declared before the opener, so
    // it is still alive while the opener is being destroyed.
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    // Registers the program's windows before anything can be opened, then stores three stock
    // cards. The cards differ on purpose: a product without a price, a component with two prices,
    // and a card with no values at all.
    Program()
    {
        shell::registerProgramWindows(opener, documents);
        // The finished product has a VAT rate, a unit and a currency but no price. A recipe or
        // order that shows a price for it must therefore have taken the price from somewhere else,
        // such as the recipe's unit cost.
        QVariantHash product{{QStringLiteral("KDV"), 18.0},
                             {QStringLiteral("BIRIM"), QStringLiteral("Adet")},
                             {QStringLiteral("MARKA"), QStringLiteral("NOR")},
                             {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                             {QStringLiteral("STOKTURU"), QStringLiteral("TİCARİ ÜRÜN")}};
        productKey = test::addStock(db, {QStringLiteral("MAMUL"), QStringLiteral("Masa"), kCompany, product});
        // Two price columns with different values, so a test can tell which one a pick read: 5.0
        // gives a VAT of 0.9 a unit at 18 %, and 7.5 gives 1.35.
        QVariantHash flour{{QStringLiteral("KDV"), 18.0},
                           {QStringLiteral("BIRIM"), QStringLiteral("Kg")},
                           {QStringLiteral("ALISFIYATI1"), 5.0},
                           {QStringLiteral("SATISFIYATI2"), 7.5},
                           {QStringLiteral("STOKTURU"), QStringLiteral("HAMMADDE")}};
        flourKey = test::addStock(db, {QStringLiteral("UN"), QStringLiteral("Un"), kCompany, flour});
        // A card with no values beyond code, name and company. Picking it shows that blank prices
        // and rates are taken without a message, and it is also the product for which no recipe
        // exists.
        saltKey = test::addStock(db, {QStringLiteral("TUZ"), QStringLiteral("Tuz"), kCompany, {}});
    }

    // Each call makes a new RecipeBook over this world's database and login context. Two calls
    // share only what is stored, so a test that wants to check the stored state can simply ask for
    // another one.
    [[nodiscard]] RecipeBook book() { return RecipeBook(db, session.ctx); }
    // The keys the windows' take… methods expect, not the stock codes. The default 0 is set before
    // the constructor body runs, which then writes the keys of the stored cards over it.
    qint64 productKey = 0;
    qint64 flourKey = 0;
    qint64 saltKey = 0;
};

// A recipe line with its inputs only. The VAT and the amount are left blank, so
// RecipeBook::computeLine or a save has to work them out. The rate defaults to 1 because it
// multiplies the whole line: at a rate of 0 the amount would be 0.
RecordValues line(const char* code, double miktar, double price, double kdv, double rate = 1.0)
{
    RecordValues r;
    r.set(QStringLiteral("STOKKODU"), QString::fromLatin1(code));
    r.set(QStringLiteral("MIKTAR"), miktar);
    r.set(QStringLiteral("BIRIMFIYAT"), price);
    r.set(QStringLiteral("KDV"), kdv);
    r.set(QStringLiteral("DOVIZKURU"), rate);
    return r;
}

// A header the save accepts: newRecipe gives the key, the number and a quantity, and the three
// values set here are the ones a save refuses to do without. Tests of a refusal start from this
// and spoil one value, so that the refusal has a single cause.
RecordValues header(RecipeBook& book)
{
    RecordValues h = book.newRecipe();
    h.set(QStringLiteral("RECETEADI"), QStringLiteral("Masa Recetesi"));
    h.set(QStringLiteral("URUNKODU"), QStringLiteral("MAMUL"));
    h.set(QStringLiteral("URUNADI"), QStringLiteral("Masa"));
    return h;
}

// Types into a box of the recipe window as far as the window can tell. QLineEdit::setText does not
// emit editingFinished, which only a user's Enter or leaving the box does, so the signal is
// emitted by hand. Without it the window would not compute its totals again.
void type(Tfrm_urunrecetesi& w, const char* column, const QString& text)
{
    auto* e = qobject_cast<QLineEdit*>(w.editor(QLatin1String(column)));
    // Returns from this helper only, not from the calling test. The test is marked failed all the
    // same, but its next lines still run.
    QVERIFY(e);
    e->setText(text);
    emit e->editingFinished();
}

// What a box shows, whether it is a line edit or a combo box. A column without a box gives a null
// widget, both casts give null, and the answer is an empty text. A misspelt column therefore reads
// like an empty box, so compare with a text that is not empty.
QString shown(Tfrm_urunrecetesi& w, const char* column)
{
    QWidget* e = w.editor(QLatin1String(column));
    if (auto* l = qobject_cast<QLineEdit*>(e)) return l->text();
    if (auto* c = qobject_cast<QComboBox*>(e)) return c->currentText();
    return {};
}

// A packaging order's world: a buyer and a seller, the stock cards of the
// program, and the order rules with the switches a test sets.
struct Packaging : Program {
    // Read at each call of orders(). A test sets its switches first and asks for the orders
    // afterwards, as the numbering test does when it turns numberByCount over and calls orders()
    // again.
    production::PackagingSettings settings;
    qint64 buyerKey = 0;
    // Adds the two accounts and the cash box to the stock cards of Program, whose constructor has
    // already run by now. The buyer carries an address and a city because the print order's card
    // test expects them joined into one line.
    Packaging()
    {
        QVariantHash buyer = test::noBalance();
        buyer.insert(QStringLiteral("MUSTERITIPI"), QStringLiteral("ALICI"));
        buyer.insert(QStringLiteral("ADRES"), QStringLiteral("Cadde 1"));
        buyer.insert(QStringLiteral("IL"), QStringLiteral("ANKARA"));
        // Only the buyer's key is kept. A test that needs the seller's key looks it up by the code
        // C2.
        buyerKey = test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Alıcı A.Ş."), kCompany, buyer});
        test::addAccount(db, {QStringLiteral("C2"), QStringLiteral("Satıcı Ltd."), kCompany, test::noBalance()});
        // The company's only box, which takes a fee paid in cash.
        test::addCashBox(db);
    }
    // The braces construct the returned PackagingOrders from the database, the login context and
    // the present settings, so the object is made in place for each call.
    [[nodiscard]] production::PackagingOrders orders() { return {db, session.ctx, settings}; }
    // The first cell of the statement as a number. A null or missing value becomes 0 through
    // toInt, so use it for counts and not to tell null from 0.
    [[nodiscard]] int count(const QString& sql, const QVariantHash& params = {})
    {
        return Query::scalar(db, tr, sql, params).toInt();
    }
    /// A new order of the buyer, of `type`, with its number and invoice number.
    RecordValues newOrder(const QString& type = production::PackagingOrders::kSalesOrder)
    {
        // Dated with the fixed day below, not the clock, so a number made from the date and time
        // is the same in each run.
        RecordValues h = orders().newOrder(kPackagingDay);
        h.set(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        h.set(QStringLiteral("CARIUNVAN"), QStringLiteral("Alıcı A.Ş."));
        h.set(QStringLiteral("SIPARISTURU"), type);
        // A header rate of 0 makes the totals use the lines' own VAT. Lines of 100 and 150 at 18 %
        // then give 45 and a grand total of 295, the figure many of the tests below expect. Any
        // other rate would tax the material total instead.
        h.set(QStringLiteral("KDVORANI"), 0.0);
        return h;
    }
    // 5 March 2024, 14:07:09. The seconds matter, because the number made from it is
    // "240305-140709" down to the second.
    static inline const QDateTime kPackagingDay{QDate(2024, 3, 5), QTime(14, 7, 9)};
};

/// A packaging line of `gross` in TL: quantity 10 at gross / 10, VAT 18.
RecordValues packagingLine(const char* code, double gross)
{
    // A gross of 100 becomes quantity 10 at 10, VAT 18 and a total of 118. The line comes with its
    // amounts filled in, so a save that only copied them and one that computed them would agree;
    // tests of the computing start from a line with blank or zero amounts.
    RecordValues l;
    l.set(QStringLiteral("STOKKODU"), QString::fromLatin1(code));
    l.set(QStringLiteral("STOKADI"), QString::fromLatin1(code));
    l.set(QStringLiteral("MIKTAR"), 10.0);
    // The price in the line's currency and the one in TL are equal here because the rate set below
    // is 1. A test that changes the rate or the currency has to change one of the two as well.
    l.set(QStringLiteral("TUTAR"), gross / 10.0);
    l.set(QStringLiteral("BIRIMFIYATI"), gross / 10.0);
    l.set(QStringLiteral("DOVIZKURU"), 1.0);
    l.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    // Gross and net are the same, as the line has no discount. Tests that need one set
    // ISKONTOTUTARI on the finished line themselves.
    l.set(QStringLiteral("BURUTTUTAR"), gross);
    l.set(QStringLiteral("NETTUTAR"), gross);
    l.set(QStringLiteral("KDVORANI"), 18.0);
    // Not rounded here. A gross of 9.9375 gives a VAT of 1.78875, which lets the rounding test see
    // that the save keeps 1.79.
    l.set(QStringLiteral("KDVTUTARI"), gross * 0.18);
    l.set(QStringLiteral("TOPLAMTUTAR"), gross * 1.18);
    return l;
}

/// The text of a prepared report's pages, as a PDF reader reads it back.
QString pdfText(Report& report, const QString& folder, const QString& name)
{
    // Prepares the report, writes it as a PDF file and lets the external pdftotext read it back,
    // so the check covers what stands on the page and not what the report object holds. The
    // program has to be on the search path of the machine that runs the tests.
    const QString path = QDir(folder).filePath(name);
    const auto document = report.prepare();
    ReportExporter::pdf(*document, path);
    QProcess p;
    // The final "-" sends the text to standard output, which is read below. "-layout" keeps words
    // that stand side by side on one line, so a row of a table can be found as a row.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // waitForFinished is false when the program could not be started or needs over a minute, and a
    // wrong exit code is caught as well. The marker text then fails the caller's search for its
    // words, and the failure message shows the reason.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

/// The shipped layouts copied into the program folder, where the windows look them up.
void shipLayouts(const QString& folder, const QStringList& files)
{
    // Copies layouts to where the windows search for them. QFile::copy does not overwrite, so
    // shipping the same layout twice into one folder fails the check.
    for (const QString& f : files)
        QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(f), QDir(folder).filePath(f)));
}

// A subcontracting job of the acceptance: 100 UN given at 2.50 with VAT 18
// to C1, 80 received as TUZ with 15 delivered last (waste 5), 100 paid in cash.
RecordValues subcontractingJob(production::Subcontracting& book)
{
    // A job with fixed times: given out on 11 December at 14:35:12 and computed on the 12th. The
    // job number and the arrival date are thus the same in each run.
    RecordValues job = book.newJob(QDateTime(QDate(2024, 12, 11), QTime(14, 35, 12)));
    // The state before the values are set. recompute compares the two and stamps the arrival date
    // because the received quantity went from blank to 80; with a copy taken after the loop it
    // would see no change.
    const RecordValues before = job;
    // The first pair names its type in full and so fixes the element type of the list. The pairs
    // after it are bare braces that convert to it, which is why texts and numbers can stand in one
    // list as QVariant.
    for (const auto& [column, value] : {std::pair<const char*, QVariant>{"PARTINO", QStringLiteral("P-1")},
                                        {"FASONCARIKODU", QStringLiteral("C1")},
                                        {"FASONCARIUNVAN", QStringLiteral("Fasoncu")},
                                        {"TEDARIKCICARIKODU", QStringLiteral("C2")},
                                        {"VERILENURUNKODU", QStringLiteral("UN")},
                                        {"VERILENURUNADI", QStringLiteral("Un")},
                                        {"ALINANURUNKODU", QStringLiteral("TUZ")},
                                        {"ALINANURUNADI", QStringLiteral("Tuz")},
                                        {"BIRIM", QStringLiteral("KG")},
                                        {"FASONGRUBU", QStringLiteral("BOYA")},
                                        {"YAPILACAKISLEM", QStringLiteral("Boyama")},
                                        {"VERILENMIKTAR", 100.0},
                                        {"BIRIMFIYAT", 2.5},
                                        {"KDVORANI", 18.0},
                                        {"GELENMIKTAR", 80.0},
                                        {"SONTESLIMMIKTARI", 15.0},
                                        {"ODENENTUTAR", 100.0},
                                        {"ODEMECH", QStringLiteral("E")},
                                        {"STOKISLE", QStringLiteral("E")}})
        job.set(QLatin1String(column), value);
    // Fills the derived figures: the fee 100 × 2.5 = 250 plus VAT 45 gives 295, less the 100 paid
    // leaves 195. Of the 100 given, 80 came back, so 20 are out; the last delivery of 15 leaves 5
    // as waste.
    production::Subcontracting::recompute(job, before, QDate(2024, 12, 12));
    return job;
}

}  // namespace

// Each private slot is a test that Qt Test calls by itself. A slot ending in _data runs first and
// fills the table, then its partner runs once per row. The class has no fields: a test that needs
// a database builds its own world as a local, so the tests do not depend on each other's order.
class TestProduction : public QObject {
    Q_OBJECT
private slots:
    void recipeLineAmounts_data();
    void recipeLineAmounts();
    void recipeTotals_data();
    void recipeTotals();
    void aRecipeIsSavedWithAllItsLinesInOneUnit();
    void aRecipeSaveIsRefusedBeforeAnythingIsWritten_data();
    void aRecipeSaveIsRefusedBeforeAnythingIsWritten();
    void aCopiedRecipeHasLinesOfItsOwnAndTheSourceKeepsItsLines();
    void theRecipeWindowIsReachedFromTheMenuAndSavesARecipe();
    void aUsdComponentIsValuedAtTheDaysRate_data();
    void aUsdComponentIsValuedAtTheDaysRate();
    void aTypedRecipeFigureShowsInItsFormWhenItsBoxIsLeft_data();
    void aTypedRecipeFigureShowsInItsFormWhenItsBoxIsLeft();
    void theMenuRefusesTheRecipeWindowWithoutItsRightsRow();
    void productionArithmetic_data();
    void productionArithmetic();
    void orderFiguresAsTheAcceptanceGivesThem();
    void aRecipeExplodesIntoTheOrderWithWasteAndCover();
    void theOrdersStockRowsFollowItsStatus();
    void aRefusedStockPostingLeavesNoPartOfTheOrder();
    void anOrderSaveIsRefusedForWhatItCannotKeep_data();
    void anOrderSaveIsRefusedForWhatItCannotKeep();
    void aCopiedOrderHasItsOwnNumberAndLinesAndPostsNothing();
    void theOrderWindowIsReachedFromTheMenuAndCompletesAnOrder();
    void aUsdComponentsStockRowCarriesItsRate();
    void anOrdersLinesShowTheirFiguresAsTheirBoxesDo();
    void aPackagingOrdersLinesShowTheirFiguresByTheirKind();
    void anOrdersValuePickerHeadedItsValuesWithTheColumnsBareName();
    void packagingTotals_data();
    void packagingTotals();
    void aPackagingOrderIsSavedWithItsLinesAndTotalsInOneUnit();
    void packagingLinesAreStoredToTheKurusAndTotalledAsStored();
    void aPackagingOrderNumberIsNeverRepeated();
    void aNewPackagingOrderMeetsTheCreditLimitAndTheBlackList_data();
    void aNewPackagingOrderMeetsTheCreditLimitAndTheBlackList();
    void aPackagingOrderBecomesOneInvoice();
    void aLineWithItsTlPriceOnlyIsInvoicedAtThatPriceAndTheDaysRates();
    void thePackagingWindowIsReachedFromTheMenuAndInvoicesAnOrder();
    void thePackagingLinesShowTheirCountsWhole();
    void aUsdStockOnAPackagingLineIsPricedAtTheDaysRate_data();
    void aUsdStockOnAPackagingLineIsPricedAtTheDaysRate();
    void aUsdPackagingOrderIsInvoicedAtItsDaysRateOrRefused_data();
    void aUsdPackagingOrderIsInvoicedAtItsDaysRateOrRefused();
    void aUsdPackagingInvoiceChargedItsTlLinesAsDollars_data();
    void aUsdPackagingInvoiceChargedItsTlLinesAsDollars();
    void aPackagingLineOf100x250HadAmount0();
    void thePackagingLineGridHeldASumsRowThatIgnoredItsFilter();
    void thePackagingWindowListsAllOrdersAndOpensTheChosenOne();
    void thePackagingLineGridFiltersItsLinesOnceItsTableToolsAreOpen();
    void packagingSwitches_data();
    void packagingSwitches();
    void thePackagingWindowSeedsItsParametersAndFollowsThem();
    void thePackagingWindowTakesTheCaptionsOfTheLoginLanguage();
    void thePackagingWindowShipsItsCaptionFiles_data();
    void thePackagingWindowShipsItsCaptionFiles();
    void thePackagingWindowMovesTheMailPasswordOutOfItsRows();
    void aPackagingOrderBecomesOnePostedDeliveryNote();
    void aFailedDeliveryNoteConversionLeavesNothing();
    void thePackagingWindowTurnsAnOrderIntoADeliveryNote();
    void thePackagingOrderPrintsShowTheOrderAndItsLines_data();
    void thePackagingOrderPrintsShowTheOrderAndItsLines();
    void thePackagingReportListsGroupsAndPrintsTheLines();
    void thePackagingReportDesignsItsLayoutsAndCloses();
    void theNextOrderNumberCountsTheNumbersHoldingTheTypedText_data();
    void theNextOrderNumberCountsTheNumbersHoldingTheTypedText();
    void thePackagingWindowFindsCopiesMarksAndLocksOrders();
    void thePackagingWindowsGuardedCommandsNeedTheirRights();
    void subcontractingFigures_data();
    void subcontractingFigures();
    void aSubcontractingJobPostsItsFeePaymentAndStockInOneUnit();
    void aRefusedSubcontractingPostingLeavesNoPartOfTheJob();
    void twoJobsWithOneNumberKeepEachOthersRows();
    void theSubcontractingWindowIsReachedFromTheMenuAndSavesAJob();
    void aUsdSubcontractingJobsStockRowsCarryItsRate_data();
    void aUsdSubcontractingJobsStockRowsCarryItsRate();
    void dyeWorksFigures_data();
    void dyeWorksFigures();
    void aDyeWorksBatchPostsItsRecomputedFeeOnceAndRemovesItWhenAsked();
    void theDyeWorksWindowIsReachedFromTheMenuAndSavesABatch();
    void theDyeWorksSearchMovesTheListToTheBatchFound();
    void aPrintOrderTakesItsCustomerAndIntermediaryFromTheirCards();
    void thePrintingWindowRefusesAnOrderWithoutCustomer();
    void thePrintingWindowsCardButtonsOpenTheCardWindowsUnderTheirOwnRights();
    void aMovementRowOpensTheProductionDocumentThatWroteIt_data();
    void aMovementRowOpensTheProductionDocumentThatWroteIt();
    void theProductionWindowsOfferTheirCommandsAndTexts_data();
    void theProductionWindowsOfferTheirCommandsAndTexts();
    void theRecordCommandsRefusalsNameTheRightTheyAsk_data();
    void theRecordCommandsRefusalsNameTheRightTheyAsk();
    void theSubcontractingListHoldsOnlyTheSelectedJobs();
    void theJobWindowsShowedTheKeyAsAnAmountTheTitlesEndAndTheCodes_data();
    void theJobWindowsShowedTheKeyAsAnAmountTheTitlesEndAndTheCodes();
    void aPickedValueGoesIntoTheRecordOpenedForIt();
    void thePackagingTotalsPageShowsTheOrdersCurrencyTotals();
    void aPackagingOrderIsTakenBackForChangeOnlyWhenItsOwnAndAsked_data();
    void aPackagingOrderIsTakenBackForChangeOnlyWhenItsOwnAndAsked();
    void theHeaderBoxesWereSqueezedUntilADateNoLongerShowed_data();
    void theHeaderBoxesWereSqueezedUntilADateNoLongerShowed();
};

// The hand-computed cases of one recipe line. At 10 × 5 and VAT 18, the VAT is that of one unit, 5
// × 0.18 = 0.9, and the amount is 50 + 0.9 = 50.9. It is not the 59 that a VAT on the whole line
// would give.
void TestProduction::recipeLineAmounts_data()
{
    QTest::addColumn<double>("miktar");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("kdv");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("amount");
    // The VAT is that of one unit; the rate multiplies the whole line.
    QTest::newRow("10 at 5, VAT 18") << 10.0 << 5.0 << 18.0 << 1.0 << 0.9 << 50.9;
    // The rate multiplies the amount, VAT included: 50.9 × 2 = 101.8. The VAT column stays at 0.9
    // because it is kept before the rate is applied.
    QTest::newRow("the same at rate 2") << 10.0 << 5.0 << 18.0 << 2.0 << 0.9 << 101.8;
    QTest::newRow("no VAT") << 3.0 << 2.5 << 0.0 << 1.0 << 0.0 << 7.5;
    // A rate of 0 is used as it stands and makes the amount 0. It does not fall back to 1, so a
    // foreign price without a rate does not pass for an amount in TL.
    QTest::newRow("no rate typed") << 3.0 << 2.5 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestProduction::recipeLineAmounts()
{
    QFETCH(double, miktar);
    QFETCH(double, price);
    QFETCH(double, kdv);
    QFETCH(double, rate);
    QFETCH(double, vat);
    QFETCH(double, amount);
    // A pure function, so the case needs no database. QCOMPARE on doubles compares with a relative
    // tolerance, which lets 101.8 be written as a plain literal.
    const production::RecipeLineAmounts a = production::recipeLineAmounts(miktar, price, kdv, rate);
    QCOMPARE(a.KDVTUTARI, vat);
    QCOMPARE(a.TUTAR, amount);
}

// Each row is a recipe quantity, how many of the two prepared lines count, and the totals
// expected. The cost fields are the same for all rows, so the lines alone move the material and
// the recipe total.
void TestProduction::recipeTotals_data()
{
    QTest::addColumn<double>("miktar");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<double>("material");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("unitCost");  ///< -1: none
    // Two lines 50.9 and 101.8, costs 10 + 20 + 0 + 5 + 4.3 = 39.3.
    QTest::newRow("two lines, quantity 2") << 2.0 << 2 << 152.7 << 192.0 << 96.0;
    // Without lines the material is 0 and the costs remain: the total is 39.3, and divided by a
    // quantity of 1 the unit cost is the same.
    QTest::newRow("the last line deleted") << 1.0 << 0 << 0.0 << 39.3 << 39.3;
    // The unit cost is the total divided by the recipe's quantity. At 0 there is no value at all,
    // which is not the same as a cost of 0.
    QTest::newRow("quantity 0 divides nothing") << 0.0 << 2 << 152.7 << 192.0 << -1.0;
}

void TestProduction::recipeTotals()
{
    QFETCH(double, miktar);
    QFETCH(int, lineCount);
    QFETCH(double, material);
    QFETCH(double, total);
    QFETCH(double, unitCost);
    RecordValues h;
    h.set(QStringLiteral("MIKTAR"), miktar);
    h.set(QStringLiteral("URETIMGIDERI"), 10.0);
    // Given as text on purpose: a value that arrives as a text counts in the sum like the numbers
    // beside it, and the total of 39.3 only comes out if it does.
    h.set(QStringLiteral("ISCILIKGIDERI"), QStringLiteral("20"));
    h.set(QStringLiteral("FAALIYETGIDERI"), 5.0);
    h.set(QStringLiteral("DIGERGIDER"), 4.3);
    QList<RecordValues> lines{line("UN", 10, 5, 18), line("TUZ", 10, 5, 18, 2)};
    // totals adds up what the lines hold, so each line has to be computed first. The second line
    // has rate 2, which gives the 50.9 and 101.8 of the table.
    for (RecordValues& l : lines) RecipeBook::computeLine(l);
    // Cut to the row's count only after the computing. A count of 0 leaves an empty list, the case
    // of a recipe whose last line was deleted.
    lines = lines.mid(0, lineCount);
    const production::RecipeTotals t = RecipeBook::totals(h, lines);
    QCOMPARE(t.MALZEMETUTAR, material);
    QCOMPARE(t.GIDERTOPLAMI, 39.3);
    QCOMPARE(t.RECETETUTARI, total);
    // Whether there is a unit cost is compared first. The next line reads the optional only when
    // it holds a value.
    QCOMPARE(t.MALZEMEBIRIMFIYAT.has_value(), unitCost >= 0);
    if (t.MALZEMEBIRIMFIYAT) QCOMPARE(*t.MALZEMEBIRIMFIYAT, unitCost);
}

void TestProduction::aRecipeIsSavedWithAllItsLinesInOneUnit()
{
    Program p;
    RecipeBook book = p.book();
    RecordValues h = header(book);
    // newRecipe has already given the key, and the save keeps it. That is why the test can expect
    // it on the header and on each line before anything is stored.
    const qint64 key = h.key;
    // The recipe's number starts as its key in text form, so this one text stands for both in the
    // expected rows.
    const QString k = QString::number(key);
    // An empty row the grid left at the end is no line.
    const shell::RecordOutcome saved = book.save(h, {line("UN", 10, 5, 18), line("TUZ", 2, 1, 0, 2), RecordValues{}});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    QCOMPARE(saved.key, key);
    // The material is 50.90 + 4.00 = 54.90: the second line is 2 × 1 at a rate of 2, without VAT.
    // No costs were entered and the quantity is 1, so the recipe total and the unit cost are the
    // same 54.90.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select receteno, receteadi, malzemetutar, malzemekdvtutari, recetetutari, "
                                           "malzemebirimfiyat from urunrecetesi"),
                            {}, test::CellText::Days),
             QStringList{k + QStringLiteral("|Masa Recetesi|54.90|0.90|54.90|54.90")});
    // Every line carries the recipe's key, number, name and product.
    const auto lines = [&] {
        // Reads the stored lines again on each call. Ordering by the key also shows that the lines
        // are stored in the order in which they were handed over.
        return test::rowTexts(p.db, p.tr,
                              QStringLiteral("select recetekayitno, receteno, receteadi, stokkodu, miktar, tutar, "
                                             "urunkodu from recetelistesi order by kayitno"),
                              {}, test::CellText::Days);
    };
    QCOMPARE(lines(), (QStringList{k + "|" + k + "|Masa Recetesi|UN|10.00|50.90|MAMUL",
                                   k + "|" + k + "|Masa Recetesi|TUZ|2.00|4.00|MAMUL"}));

    // A second save replaces the lines: a renamed recipe reaches every line, a removed line is gone.
    h.set(QStringLiteral("RECETEADI"), QStringLiteral("Masa 2"));
    h.set(QStringLiteral("RECETENO"), QStringLiteral("R-2"));
    // Only one line is handed over, and the two earlier ones have to go. The lines passed to a
    // save are the whole new set and not an addition.
    QVERIFY(book.save(h, {line("TUZ", 3, 1, 0)}).done());
    // The number and the name are kept on each line too, so a line written before the rename would
    // still show "Masa Recetesi" here.
    QCOMPARE(lines(), QStringList{k + QStringLiteral("|R-2|Masa 2|TUZ|3.00|3.00|MAMUL")});
    QCOMPARE(book.linesOf(key).size(), 1);
}

void TestProduction::aRecipeSaveIsRefusedBeforeAnythingIsWritten_data()
{
    // An empty column name leaves the header whole; the fault is then in the line's quantity. In
    // the other rows the line is good and the named header value is spoilt.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("lineQuantity");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << "RECETENO" << QVariant() << 1.0 << "Recete no Boş Olamaz";
    // A name of blanks only is refused like a missing one, so the check looks at the text without
    // its surrounding spaces.
    QTest::newRow("no name") << "RECETEADI" << QVariant(QStringLiteral("  ")) << 1.0 << "Recete Adı Boş Olamaz";
    QTest::newRow("no product code") << "URUNKODU" << QVariant() << 1.0 << "Ürün Kodu Boş Olamaz";
    QTest::newRow("no product name") << "URUNADI" << QVariant() << 1.0 << "Ürün Adı Boş Olamaz";
    QTest::newRow("recipe quantity 0") << "MIKTAR" << QVariant(0.0) << 1.0 << "Miktar Sıfırdan Büyük Olmalı";
    // The message names the line by its place counted from 1, so the user can find it in the grid.
    QTest::newRow("line quantity 0") << "" << QVariant() << 0.0 << "Satır 1: Miktar Sıfırdan Büyük Olmalı";
    QTest::newRow("line quantity below 0") << "" << QVariant() << -2.0 << "Satır 1: Miktar Sıfırdan Büyük Olmalı";
}

void TestProduction::aRecipeSaveIsRefusedBeforeAnythingIsWritten()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(double, lineQuantity);
    QFETCH(QString, message);
    Program p;
    RecipeBook book = p.book();
    RecordValues h = header(book);
    // Sets over the good header. An invalid QVariant clears the value, which is how the rows for a
    // missing field work.
    if (!column.isEmpty()) h.set(column, value);
    const shell::RecordOutcome out = book.save(h, {line("UN", lineQuantity, 5, 18)});
    QVERIFY(!out.done());
    QCOMPARE(out.message, message);
    // Both tables are counted, because a header left without lines or lines left without a header
    // would each be a half-written recipe.
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from urunrecetesi")).toInt(), 0);
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from recetelistesi")).toInt(), 0);
}

void TestProduction::aCopiedRecipeHasLinesOfItsOwnAndTheSourceKeepsItsLines()
{
    Program p;
    RecipeBook book = p.book();
    RecordValues h = header(book);
    QVERIFY(book.save(h, {line("UN", 10, 5, 18), line("TUZ", 1, 1, 0)}).done());
    // copy stores the new recipe with its lines at once. What follows reads it back by the
    // returned key, just as the window does when it opens the copy.
    const shell::RecordOutcome copied = book.copy(h.key);
    QVERIFY(copied.done());
    QCOMPARE(copied.message, RecipeBook::kCopied);
    QVERIFY(copied.key != h.key);
    // The copy is saved with one line less: the source's two lines stay.
    RecordValues copy = *book.recipe(copied.key);
    QCOMPARE(copy.text(QStringLiteral("RECETEADI")), QStringLiteral("Masa Recetesi"));
    QList<RecordValues> copyLines = book.linesOf(copied.key);
    QCOMPARE(copyLines.size(), 2);
    // One line is dropped so the two recipes differ. If the copy still shared the source's lines,
    // the save below would shorten the source as well.
    copyLines.removeLast();
    QVERIFY(book.save(copy, copyLines).done());
    QCOMPARE(book.linesOf(h.key).size(), 2);
    QCOMPARE(book.linesOf(copied.key).size(), 1);
    // Removing the copy removes its own line only.
    QVERIFY(book.remove(copied.key).done());
    // The two that are left are the source's: deletion goes by the recipe's key and not by the
    // product or the number.
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from recetelistesi")).toInt(), 2);
}

// A figure typed into the recipe's boxes stayed as typed ("18" beside a
// stored "39,80"): it takes its column's form when its box is left.
void TestProduction::aTypedRecipeFigureShowsInItsFormWhenItsBoxIsLeft_data()
{
    // What is typed and what the box shows after it is left. The form depends on the column: a
    // rate or a cost gets two places and a dot for thousands, while a quantity keeps its third
    // place, so 2,125 is not cut to 2,13.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a VAT rate") << QStringLiteral("KDV") << QStringLiteral("18") << QStringLiteral("18,00");
    QTest::newRow("a quantity") << QStringLiteral("MIKTAR") << QStringLiteral("2,125") << QStringLiteral("2,125");
    QTest::newRow("a cost") << QStringLiteral("ISCILIKGIDERI") << QStringLiteral("1250") << QStringLiteral("1.250,00");
}

void TestProduction::aTypedRecipeFigureShowsInItsFormWhenItsBoxIsLeft()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Program p;
    test::grantRights(p.db, QStringLiteral("urunrecetesi"), shell::Rights::full());
    // Set inside the shower. The checks in the lambda return from the lambda only, and a window
    // that was never shown would run none of them, so the test asks at its end whether the body
    // was reached.
    bool ran = false;
    // The opener hands the finished window to this function instead of running it as a modal
    // dialog. The test can thus work the window from inside while open() is still waiting, and
    // open() returns once the function is done.
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_urunrecetesi*>(&dialog);
        QVERIFY(w);
        ran = true;
        w->show();
        // Windows open with the record locked. A new record unlocks the boxes, and without it
        // there would be nothing to type into.
        QVERIFY(w->btn_yeniClick());
        auto* box = qobject_cast<QLineEdit*>(w->editor(column));
        QVERIFY(box);
        // A new recipe already shows figures such as a quantity of 1,00. The keys would be added
        // to that text if the box were not emptied.
        box->clear();
        QTest::keyClicks(box, typed);
        // Keys sent by the test do not move the focus away, so leaving the box is signalled by
        // hand. Until then the text stays as it was typed.
        emit box->editingFinished();
        QCOMPARE(box->text(), shown);
        w->close();
    });
    QCOMPARE(p.opener.open(kRecipeCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// With a rate: (1 × 10 + 1.8) × 34.5 = 407.1 TL for one unit of a 10 USD component with 18 % VAT.
// Without a rate the line keeps the rate blank and the amount 0, and nothing is stored.
void TestProduction::aUsdComponentIsValuedAtTheDaysRate_data()
{
    QTest::addColumn<bool>("rated");      ///< the rate table has today's USD rate
    QTest::addColumn<QString>("line");    ///< the component line: rate and TL amount (10 USD + 18 % VAT)
    QTest::addColumn<QString>("stored");  ///< the recipe lines stored: currency, rate and amount
    QTest::newRow("the day's rate") << true << QStringLiteral("34.5|407.1") << QStringLiteral("USD|34.5|407.1");
    QTest::newRow("no rate") << false << QStringLiteral("|0") << QString();
}

// A USD component kept the new line's rate of 1: its 10 USD were costed as 10 TL.
void TestProduction::aUsdComponentIsValuedAtTheDaysRate()
{
    QFETCH(bool, rated);
    QFETCH(QString, line);
    QFETCH(QString, stored);
    Program p;
    test::grantRights(p.db, QStringLiteral("urunrecetesi"), shell::Rights::full());
    // A card priced in USD. With VAT at 18 % the unit's VAT is 1.8 USD, which the rate has to
    // multiply as well.
    const QVariantHash yarn{{QStringLiteral("PARABIRIMI"), QStringLiteral("USD")},
                            {QStringLiteral("ALISFIYATI1"), 10.0},
                            {QStringLiteral("KDV"), 18.0}};
    const qint64 yarnKey = test::addStock(p.db, {QStringLiteral("IPLIK"), QStringLiteral("İplik"), kCompany, yarn});
    // The purchase rate is 34.0 and the selling rate 34.5. The expected 407.1 comes out only with
    // the selling rate; the other one would give 401.2.
    if (rated)
        test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("ALISTUTARI"), 34.0},
                         {QStringLiteral("SATISTUTARI"), 34.5},
                         {QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    // Committed before the window opens, so the window finds the card and the rate as stored data
    // and not as part of a transaction the test still holds.
    p.tr.commitWrites();
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_urunrecetesi*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->btn_yeniClick());
        // The product fills the header fields a save asks for, so in the row without a rate the
        // missing rate is the reason left for the refusal.
        QVERIFY(w->takeProduct(p.productKey));
        // The second argument is the row to replace; -1 adds a new line at the end.
        QVERIFY(w->takeComponent(yarnKey, -1));
        const RecordValues& l = w->recipeLines().first();
        // A blank rate is told apart from a rate of 0. Both would read as 0 through number(), but
        // only a blank says that no rate was found.
        const QString rate =
            l.isBlank(QStringLiteral("DOVIZKURU")) ? QString() : QString::number(l.number(QStringLiteral("DOVIZKURU")));
        // Ten significant digits print the amount as 407.1 and still hide the noise of a
        // floating-point product.
        QCOMPARE(rate + QLatin1Char('|') + QString::number(l.number(QStringLiteral("TUTAR")), 'g', 10), line);
        // The answers given to the questions that follow. One question is asked at a save, and
        // true stands for yes.
        p.messages.answers = {true};
        p.messages.shown.clear();
        // The save goes through exactly when the day has a rate.
        QCOMPARE(w->btn_kaydetClick(), rated);
        // The message must name the stock and its currency. The recorded messages are joined first
        // because more than one may have been shown.
        if (!rated)
            QVERIFY2(p.messages.shown.join(QLatin1Char('\n'))
                         .contains(shell::DayRate::unpriced(QStringLiteral("IPLIK"), QStringLiteral("USD"))),
                     qPrintable(p.messages.shown.join(QLatin1Char('\n'))));
        QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select parabirimi, dovizkuru, tutar from recetelistesi")),
                 stored.isEmpty() ? QStringList() : QStringList{stored});
        ran = true;
        w->close();
    });
    // Opened by its class name as other windows ask for it, not by the menu path. The rights row
    // is granted above all the same.
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_urunrecetesi"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestProduction::theRecipeWindowIsReachedFromTheMenuAndSavesARecipe()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("urunrecetesi"), shell::Rights::full());
    // Stays false if the opener refuses the window, in which case none of the checks inside would
    // have run.
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_urunrecetesi*>(&dialog);
        QVERIFY(w);
        ran = true;
        w->show();
        // The window opens with its record locked, and nothing can be typed until a new record or
        // a change is asked for.
        QVERIFY(w->isRecordLocked());
        QVERIFY(w->btn_yeniClick());
        // The number the window proposes for the new recipe. It is kept here because the stored
        // row is compared with it after the save.
        const QString number = shown(*w, "RECETENO");
        QVERIFY(!number.isEmpty());
        QCOMPARE(shown(*w, "MIKTAR"), QStringLiteral("1,00"));
        // The product pick names the recipe after it; the component pick takes the pricing column.
        // Empty number boxes are no typing errors: the pick says nothing.
        p.messages.shown.clear();
        QVERIFY(w->takeProduct(p.productKey));
        QCOMPARE(p.messages.shown, QStringList{});
        QCOMPARE(shown(*w, "URUNKODU"), QStringLiteral("MAMUL"));
        QCOMPARE(shown(*w, "RECETEADI"), QStringLiteral("Masa"));
        QCOMPARE(shown(*w, "KDV"), QStringLiteral("18,00"));
        // Taken while the pricing column is still the one the window opens with, which reads the
        // purchase price of 5.
        QVERIFY(w->takeComponent(p.flourKey, -1));
        // The chosen column counts for the picks after it. The line already entered keeps its 5,
        // as the stored rows show at the end.
        w->cmb_fiyatlandirma->setCurrentText(QStringLiteral("SATISFIYATI2"));
        // A card without prices goes in as the second line, and the next call replaces it.
        QVERIFY(w->takeComponent(p.saltKey, -1));
        // A row number in place of -1 replaces that line. There are still two lines afterwards,
        // and the second now has the flour at its other price of 7.5.
        QVERIFY(w->takeComponent(p.flourKey, 1));
        QCOMPARE(w->recipeLines().size(), 2);
        // The quantity typed into the grid: 4 × 5 + 0.9 = 20.9; the second line 7.5 + 1.35 = 8.85.
        w->DBGrid1->item(0, 2)->setText(QStringLiteral("4"));
        // Editing the quantity cell computes its line again at once. The VAT stays that of one
        // unit, 0.9, while the price is multiplied by 4.
        QCOMPARE(w->recipeLines().at(0).number(QStringLiteral("TUTAR")), 20.9);
        QCOMPARE(w->recipeLines().at(1).number(QStringLiteral("BIRIMFIYAT")), 7.5);
        // Typed through the helper, which signals that the box was left. That makes the window add
        // the cost: 20.9 + 8.85 = 29.75 of material and 39.75 in all.
        type(*w, "URETIMGIDERI", QStringLiteral("10"));
        QCOMPARE(shown(*w, "MALZEMETUTAR"), QStringLiteral("29,75"));
        QCOMPARE(shown(*w, "RECETETUTARI"), QStringLiteral("39,75"));
        // A quantity that is no number is refused in its cell and changes nothing.
        w->DBGrid1->item(0, 2)->setText(QStringLiteral("dört"));
        QCOMPARE(p.messages.last(), QStringLiteral("Geçerli bir sayı giriniz"));
        // The record keeps its 4 although the cell held a word. The refused text does not reach
        // the line, so the totals do not change either.
        QCOMPARE(w->recipeLines().at(0).number(QStringLiteral("MIKTAR")), 4.0);

        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        // A save that succeeds locks the record again. The same call without success would leave
        // it open for the user to go on.
        QVERIFY(w->isRecordLocked());
        QCOMPARE(test::rowTexts(p.db, p.tr,
                                QStringLiteral("select receteno, urunkodu, malzemetutar, gidertoplami, recetetutari "
                                               "from urunrecetesi"),
                                {}, test::CellText::Days),
                 QStringList{number + QStringLiteral("|MAMUL|29.75|10.00|39.75")});
        // The amounts written are the ones the grid showed, with each line's own price: 4 × 5.00 +
        // 0.90 and 1 × 7.50 + 1.35.
        QCOMPARE(test::rowTexts(p.db, p.tr,
                                QStringLiteral("select stokkodu, miktar, birimfiyat, tutar from recetelistesi "
                                               "order by kayitno"),
                                {}, test::CellText::Days),
                 (QStringList{"UN|4.00|5.00|20.90", "UN|1.00|7.50|8.85"}));
        // The list is read again after the save, so the new recipe stands in it.
        QCOMPARE(w->dataset().rowCount(), 1);

        // The copy opens for change with lines of its own.
        QVERIFY(w->SpeedButton3Click());
        QVERIFY(!w->isRecordLocked());
        QCOMPARE(w->recipeLines().size(), 2);
        // The delete command works on the current row, so a cell has to be chosen first.
        w->DBGrid1->setCurrentCell(0, 0);
        QVERIFY(w->SatirSilClick());
        // On a record that is already open, the change button ends the change: the record is
        // stored and locked. The line counts at the end show that the deletion was kept.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->isRecordLocked());
        w->close();
    });
    QCOMPARE(p.opener.open(kRecipeCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // The saved recipe and its copy. The lines are 2 + 1, as one of the copy's two was deleted.
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from urunrecetesi")).toInt(), 2);
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from recetelistesi")).toInt(), 3);
}

// No rights row is stored in this world. The command is known to the opener, yet opening it is
// refused: a missing row counts as no permission.
void TestProduction::theMenuRefusesTheRecipeWindowWithoutItsRightsRow()
{
    Program p;
    QVERIFY(p.opener.isAvailable(kRecipeCommand));
    // Fails the test if the opener gets as far as showing the window. The refusal has to come
    // before the window is handed over.
    p.opener.setShower([](QDialog&) { QFAIL("the window opened"); });
    QCOMPARE(p.opener.open(kRecipeCommand), shell::ModuleOpener::Outcome::Refused);
    // The message names the module whose right is missing, which is the name the rights row has to
    // carry.
    QCOMPARE(p.messages.last(), QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:urunrecetesi)"));
}

// ---- production orders ----

namespace {

// The menu path of the production order window, used wherever a test has to pass the same gate as
// the menu.
const QString kOrderCommand = QStringLiteral("[Sektörel]/Üretim Modülü/Üretim Emri");
// The start of each order made here. The production number is built from it, "240305-140709", so
// the expected rows can name it.
const QDateTime kBegun(QDate(2024, 3, 5), QTime(14, 7, 9));

/// The recipe of MAMUL: 2 of UN and, as rework, 0.5 of MAMUL itself per unit.
/// UN has 150 in stock, MAMUL opens with 10.
struct Plant : Program {
    // The key of the one recipe, kept for takeRecipe.
    qint64 recipeKey = 0;
    // Sets the stock first and stores the recipe after it. The cover of each line is computed when
    // an order takes the recipe, so both have to be in place before a test asks for an order.
    Plant()
    {
        // Opening and remaining quantity are set together. A posting counts the remaining stock
        // again from the opening quantity, so a remaining figure without its opening would vanish
        // at the first posting.
        Query::exec(db, tr,
                    QStringLiteral("update stok set stokacilismiktari = 10, kalanstokmiktari = 10 "
                                   "where stokno = 'MAMUL'"));
        Query::exec(db, tr,
                    QStringLiteral("update stok set stokacilismiktari = 150, kalanstokmiktari = 150 "
                                   "where stokno = 'UN'"));
        // The changed cards are committed before the recipe is saved, which runs a unit of work of
        // its own.
        tr.commitWrites();
        RecipeBook recipes = book();
        RecordValues h = header(recipes);
        // A cost of 4 on top of 2 × 3 for the components gives a unit cost of 10, which makes the
        // order figures easy to read: 100 pieces are worth 1,000.
        h.set(QStringLiteral("URETIMGIDERI"), 4.0);
        // The product is a component of itself. An order of it therefore writes both an issue and
        // a receipt for the same card, so the tests can see whether the two are kept apart.
        RecordValues rework = line("MAMUL", 0.5, 0, 0);
        QVERIFY(recipes.save(h, {line("UN", 2, 3, 0), rework}).done());
        recipeKey = h.key;
    }
    // A new object for each call, over the same database and login as the rest of the world.
    [[nodiscard]] production::ProductionOrders orders() { return {db, session.ctx}; }
    // The production rows of the stock ledger as texts. Ordered by kind and then by stock code, so
    // the expected lists do not depend on the order in which a save writes them.
    [[nodiscard]] QStringList stockRows()
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select stokno, islemturu, girismiktar, cikismiktar, giristutar, "
                                             "cikistutar, evrakno, ozelalan, firmaadi from stokhareketi "
                                             "where islemcinsi = 'ÜRETİM' order by islemturu, stokno"),
                              {}, test::CellText::Days);
    }
    // The quantity left on a card. Comparing it after each save shows that the cards are counted
    // again along with the rows and do not keep an old figure.
    [[nodiscard]] double remaining(const char* code)
    {
        return Query::scalar(db, tr, QStringLiteral("select kalanstokmiktari from stok where stokno = :c"),
                             {{QStringLiteral("c"), QString::fromLatin1(code)}})
            .toDouble();
    }
    /// A new order of 100 MAMUL from the recipe, waste "YÜZDE" 2.
    RecordValues newOrder(QList<RecordValues>& lines, const QString& status)
    {
        // Fills in an order ready to be saved. The quantity is set before the recipe is taken,
        // because taking it computes the lines from that quantity: 100 pieces need 200 of UN and
        // 50 of MAMUL.
        production::ProductionOrders o = orders();
        RecordValues h = o.newOrder(kBegun);
        h.set(QStringLiteral("ISTENENMIKTAR"), 100.0);
        h.set(QStringLiteral("URETIMACIKLAMA"), QStringLiteral("Mart Üretimi"));
        // The header's waste lowers what the finished product brings in, 100 less 2 % = 98. The
        // components' issues do not change with it and stay at 200 and 50.
        h.set(QStringLiteral("FIRETURU"), QStringLiteral("YÜZDE"));
        h.set(QStringLiteral("FIREMIKTARI"), 2.0);
        h.set(QStringLiteral("SONUC"), status);
        const shell::RecordOutcome took = o.takeRecipe(recipeKey, h, lines);
        // This helper returns a value, and QVERIFY can only be used where a plain return is
        // possible. A recipe that was not taken is therefore reported as a warning, and the
        // caller's checks fail after it.
        if (!took.done()) qWarning() << took.message;
        return h;
    }
};

}  // namespace

// The columns follow the computing: waste total, then the requirement, then what the stock covers
// and what is missing. For the first row 0.5 × 10 = 5, 2 × 10 + 5 = 25, and a stock of 20 covers
// 20 and leaves 5.
void TestProduction::productionArithmetic_data()
{
    QTest::addColumn<double>("perUnit");
    QTest::addColumn<double>("requested");
    QTest::addColumn<double>("waste");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("stock");
    QTest::addColumn<double>("wasteTotal");  ///< -1: none
    QTest::addColumn<double>("requirement");
    QTest::addColumn<double>("covered");
    QTest::addColumn<double>("missing");
    QTest::newRow("count waste, stock 20") << 2.0 << 10.0 << 0.5 << "ADET" << 20.0 << 5.0 << 25.0 << 20.0 << 5.0;
    QTest::newRow("count waste, stock 30") << 2.0 << 10.0 << 0.5 << "ADET" << 30.0 << 5.0 << 25.0 << 25.0 << 0.0;
    QTest::newRow("stock exactly the requirement")
        << 2.0 << 10.0 << 0.5 << "ADET" << 25.0 << 5.0 << 25.0 << 25.0 << 0.0;
    QTest::newRow("stock 22") << 2.0 << 10.0 << 0.5 << "ADET" << 22.0 << 5.0 << 25.0 << 22.0 << 3.0;
    // As a percentage the waste is taken of the need, 10 % of 2 × 10 = 2. As a count it would be
    // 10 for each piece, or 100.
    QTest::newRow("percent waste") << 2.0 << 10.0 << 10.0 << "YÜZDE" << 100.0 << 2.0 << 22.0 << 22.0 << 0.0;
    // A component without a card has a stock of 0, so the whole requirement is missing.
    QTest::newRow("no card") << 2.0 << 10.0 << 0.5 << "ADET" << 0.0 << 5.0 << 25.0 << 0.0 << 25.0;
    // A kind that is neither a count nor a percentage gives no waste total at all, and the
    // requirement is the bare 20.
    QTest::newRow("a kind that counts no waste") << 2.0 << 10.0 << 3.0 << "KG" << 100.0 << -1.0 << 20.0 << 20.0 << 0.0;
}

void TestProduction::productionArithmetic()
{
    QFETCH(double, perUnit);
    QFETCH(double, requested);
    QFETCH(double, waste);
    QFETCH(QString, kind);
    QFETCH(double, stock);
    QFETCH(double, wasteTotal);
    QFETCH(double, requirement);
    QFETCH(double, covered);
    QFETCH(double, missing);
    // The kind is turned from its stored text into a value first, so the table also checks how the
    // texts are read.
    const production::LineQuantities q =
        production::lineQuantities(perUnit, requested, waste, production::wasteKindOf(kind), stock);
    // The -1 of the table stands for a missing value. Presence is compared before the value, which
    // the next line reads only if there is one.
    QCOMPARE(q.FIRETOPLAMI.has_value(), wasteTotal >= 0);
    if (q.FIRETOPLAMI) QCOMPARE(*q.FIRETOPLAMI, wasteTotal);
    QCOMPARE(q.requirement, requirement);
    QCOMPARE(q.STOKKARSILANANMIKTAR, covered);
    QCOMPARE(q.EKSIKMIKTAR, missing);
}

void TestProduction::orderFiguresAsTheAcceptanceGivesThem()
{
    // Year, month, day, then hour, minute and second, two digits each, so two orders started a
    // second apart get different numbers.
    QCOMPARE(production::productionNumber(kBegun), QStringLiteral("240305-140709"));
    // Reads the optional without a check, so the lambda is only for sizes above 0. The case of
    // size 0 is tested on the function itself below.
    const auto runs = [](double requested, double size) { return *production::machineRuns(requested, size); };
    // Full machine loads only: 100 / 40 = 2.5 becomes 2 runs and 80 pieces, and 100 / 30 becomes 3
    // runs and 90. The rest is not made into a run of its own.
    QCOMPARE(*runs(100, 40).MAKINAADETI, 2.0);
    QCOMPARE(runs(100, 40).TMAKINAMIKTARI, 80.0);
    QCOMPARE(*runs(100, 30).MAKINAADETI, 3.0);
    QCOMPARE(runs(100, 30).TMAKINAMIKTARI, 90.0);
    // A size of 0 gives no value, so nothing is divided by it.
    QVERIFY(!production::machineRuns(100, 0));
    // Packages are rounded to the nearest and not cut like the runs: 100 / 12 = 8.33 gives 8,
    // while 102 / 12 = 8.5 gives 9.
    QCOMPARE(*production::packages(100, 12), 8.0);
    QCOMPARE(*production::packages(102, 12), 9.0);
    QVERIFY(!production::packages(100, 0));
    // The amount is the plain product 5 × 10. The VAT is taken out of it and not added to it.
    const production::OrderAmount a = production::orderAmount(5, 10, 18);
    QCOMPARE(a.TUTAR, 50.0);
    // The VAT held in 50 at 18%, to the kuruş: 50 less its rounded net 42,37.
    QCOMPARE(a.KDVTUTARI, 7.63);
    // The quantity received and the note beside it, both for 100 pieces. The kind goes through
    // UTF-8 because "YÜZDE" is no plain ASCII.
    const auto receipt = [](double waste, const char* kind) {
        return production::receiptQuantity(100, waste, production::wasteKindOf(QString::fromUtf8(kind)));
    };
    // As a percentage 2 takes off 2 of 100; as a count 3 takes off 3. The two differ once the
    // order is not for 100 pieces.
    QCOMPARE(receipt(2, "YÜZDE").GIRISMIKTAR, 98.0);
    QCOMPARE(receipt(2, "YÜZDE").OZELALAN, QStringLiteral("FİRE :2"));
    QCOMPARE(receipt(3, "ADET").GIRISMIKTAR, 97.0);
    // The note writes the figure with a decimal comma and without needless zeros, "2,5" here and
    // "2" above.
    QCOMPARE(receipt(2.5, "ADET").OZELALAN, QStringLiteral("FİRE :2,5"));
    // Without a kind the waste is left out: the whole 100 is received and no note is written.
    QCOMPARE(receipt(3, "").GIRISMIKTAR, 100.0);
    QCOMPARE(receipt(3, "").OZELALAN, QString());
}

void TestProduction::aRecipeExplodesIntoTheOrderWithWasteAndCover()
{
    Plant p;
    production::ProductionOrders o = p.orders();
    QList<RecordValues> lines{production::ProductionOrders::newLine({})};  // replaced by the recipe
    RecordValues h = o.newOrder(kBegun);
    // The quantities the recipe is multiplied by, set before it is taken. Machine size and package
    // size are given too, so that one call has to fill all derived figures.
    h.set(QStringLiteral("ISTENENMIKTAR"), 100.0);
    h.set(QStringLiteral("MAKINAMIKTARI"), 40.0);
    h.set(QStringLiteral("AMBALAKBIRIMMIKTARI"), 12.0);
    QVERIFY(o.takeRecipe(p.recipeKey, h, lines).done());
    // The header takes the recipe's unit cost: (2 × 3 + 0.5 × 0 + 4) / 1 = 10.
    QCOMPARE(h.number(QStringLiteral("BIRIMFIYAT")), 10.0);
    QCOMPARE(h.text(QStringLiteral("URETIMACIKLAMA")), QStringLiteral("Masa Recetesi"));
    // 100 pieces at the unit cost of 10. The runs and packages after it follow from the same 100:
    // 100 / 40 gives 2 runs with 80 pieces, 100 / 12 gives 8 packages.
    QCOMPARE(h.number(QStringLiteral("TUTAR")), 1000.0);
    QCOMPARE(h.number(QStringLiteral("MAKINAADETI")), 2.0);
    QCOMPARE(h.number(QStringLiteral("TMAKINAMIKTARI")), 80.0);
    QCOMPARE(h.number(QStringLiteral("TAMBALAJMIKTARI")), 8.0);
    QCOMPARE(lines.size(), 2);
    // UN: 200 needed, 150 in stock; MAMUL: 50 needed, 10 in stock.
    QCOMPARE(lines.at(0).text(QStringLiteral("STOKKODU")), QStringLiteral("UN"));
    // 2 for each piece × 100. The recipe line brings no waste, so the requirement is the bare
    // product.
    QCOMPARE(lines.at(0).number(QStringLiteral("URETIMMIKTARI")), 200.0);
    QCOMPARE(lines.at(0).number(QStringLiteral("STOKKARSILANANMIKTAR")), 150.0);
    QCOMPARE(lines.at(0).number(QStringLiteral("EKSIKMIKTAR")), 50.0);
    // The product as its own component: 0.5 × 100 = 50 needed, 10 in stock, 40 missing.
    QCOMPARE(lines.at(1).number(QStringLiteral("EKSIKMIKTAR")), 40.0);

    // The stock cover of UN allows 75; the lines follow, waste included.
    QVERIFY(o.adjustToStock(0, h, lines).done());
    // The chosen line decides: 150 in stock divided by the 2 each piece needs gives 75. The
    // header's quantity is changed, and all lines are computed again from it.
    QCOMPARE(h.number(QStringLiteral("ISTENENMIKTAR")), 75.0);
    QCOMPARE(lines.at(0).number(QStringLiteral("EKSIKMIKTAR")), 0.0);
    // A line that needs nothing for a piece cannot say how many pieces its stock allows, so the
    // call is refused instead of dividing by 0.
    lines[1].set(QStringLiteral("BIRIMMIKTARI"), 0.0);
    QVERIFY(!o.adjustToStock(1, h, lines).done());

    // A product pick replaces the lines as the recipe pick does; a product without recipe is refused.
    QVERIFY(o.takeProduct(p.productKey, h, lines).done());
    QCOMPARE(lines.size(), 2);
    // The card exists but no recipe names it as its product. The refusal comes before the lines
    // are touched, as the count after it shows.
    const shell::RecordOutcome none = o.takeProduct(p.saltKey, h, lines);
    QVERIFY(!none.done());
    QCOMPARE(none.message, production::ProductionOrders::kNoRecipe);
    QCOMPARE(lines.size(), 2);
}

// Walks one order through its statuses and compares the ledger after each save. The status alone
// decides: waiting posts nothing, in production posts the issues, completed adds the receipt, and
// cancelled removes them all.
void TestProduction::theOrdersStockRowsFollowItsStatus()
{
    Plant p;
    production::ProductionOrders o = p.orders();
    QList<RecordValues> lines;
    RecordValues h = p.newOrder(lines, production::ProductionOrders::kAwaitingApproval);
    QCOMPARE(lines.size(), 2);
    QVERIFY(o.save(h, lines).done());
    // An order that waits for approval is stored with its lines but moves no stock.
    QCOMPARE(p.stockRows(), QStringList{});

    h.set(QStringLiteral("SONUC"), production::ProductionOrders::kInProduction);
    // The same header and lines with another status. The document number in the ledger is cut to
    // ten characters, "240305-140", so it cannot identify an order by itself.
    QVERIFY(o.save(h, lines).done());
    // Issues only: 50 of the product at a price of 0 and 200 of UN at 3, which is 600. The receipt
    // comes with the completed status.
    QCOMPARE(p.stockRows(), (QStringList{"MAMUL|ÇIKIŞ|<null>|50.00|<null>|0.00|240305-140|<null>|ÜRETİM",
                                         "UN|ÇIKIŞ|<null>|200.00|<null>|600.00|240305-140|<null>|ÜRETİM"}));

    // Completed, twice: one issue row per line and one receipt of 98, valued 98 × 10.
    h.set(QStringLiteral("SONUC"), production::ProductionOrders::kCompleted);
    QVERIFY(o.save(h, lines).done());
    // The second save must leave the ledger as the first did. The order's earlier rows are
    // replaced, not added to.
    QVERIFY(o.save(h, lines).done());
    const QStringList completed{"MAMUL|GİRİŞ|98.00|<null>|980.00|<null>|240305-140|FİRE :2|ÜRETİM",
                                "MAMUL|ÇIKIŞ|<null>|50.00|<null>|0.00|240305-140|<null>|ÜRETİM",
                                "UN|ÇIKIŞ|<null>|200.00|<null>|600.00|240305-140|<null>|ÜRETİM"};
    QCOMPARE(p.stockRows(), completed);
    // 10 at the opening, 98 received and 50 used up as rework leave 58.
    QCOMPARE(p.remaining("MAMUL"), 58.0);
    // 150 less 200. The issue is the whole requirement, although the line's cover said that only
    // 150 were there; the stock may go below zero.
    QCOMPARE(p.remaining("UN"), -50.0);
    // The lines are replaced at a save like the stock rows, so after four saves the order still
    // has two.
    QCOMPARE(o.linesOf(h.key).size(), 2);

    // Taken back into production: the receipt stays.
    h.set(QStringLiteral("SONUC"), production::ProductionOrders::kInProduction);
    // The lines are read back from the database here, which checks that stored lines can be saved
    // again as they are.
    QVERIFY(o.save(h, o.linesOf(h.key)).done());
    QCOMPARE(p.stockRows(), completed);

    // Cancelled: no row of the order stays and every card is back at its opening.
    h.set(QStringLiteral("SONUC"), production::ProductionOrders::kCancelled);
    QVERIFY(o.save(h, o.linesOf(h.key)).done());
    QCOMPARE(p.stockRows(), QStringList{});
    // Back at the opening quantity. The cards are counted again when the rows are removed and not
    // only when they are written.
    QCOMPARE(p.remaining("MAMUL"), 10.0);
    QCOMPARE(p.remaining("UN"), 150.0);
}

// The refusal comes late, while the stock is being posted, when the header and the lines are
// already written. Only a save that is one unit of work can leave the three tables empty
// afterwards.
void TestProduction::aRefusedStockPostingLeavesNoPartOfTheOrder()
{
    Plant p;
    production::ProductionOrders o = p.orders();
    QList<RecordValues> lines;
    RecordValues h = p.newOrder(lines, production::ProductionOrders::kCompleted);
    // A currency the ledger cannot hold: refused after the header and the lines were written.
    lines[0].set(QStringLiteral("PARABIRIMI"), QStringLiteral("DOLAR"));
    lines[1].set(QStringLiteral("PARABIRIMI"), QStringLiteral("EURO-X"));
    const shell::RecordOutcome out = o.save(h, lines);
    QVERIFY(!out.done());
    QCOMPARE(out.message, QStringLiteral("Satır 2: Para Birimi En Fazla 5 Karakter Olabilir"));
    // The header, the lines and the stock rows in one loop, so a table that kept its part of the
    // refused order fails the test by itself.
    for (const char* table : {"uretimemri", "uretimlistesi", "stokhareketi"})
        QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(),
                 0);
    // The cards have to be as before too, not just the rows.
    QCOMPARE(p.remaining("MAMUL"), 10.0);
}

// One spoilt value per row with the message it must give. The last row uses the number of the
// order the test stores first, which is the one made from kBegun.
void TestProduction::anOrderSaveIsRefusedForWhatItCannotKeep_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << "URETIMFISNO" << QVariant() << "Üretim no Boş Olamaz";
    QTest::newRow("no production name") << "URETIMACIKLAMA" << QVariant() << "Üretim Adı Boş Olamaz";
    QTest::newRow("no product") << "URUNKODU" << QVariant() << "Ürün Kodu Boş Olamaz";
    QTest::newRow("quantity 0") << "ISTENENMIKTAR" << QVariant(0.0) << "İstenen Miktar Sıfırdan Büyük Olmalı";
    QTest::newRow("a number taken") << "URETIMFISNO" << QVariant(QStringLiteral("240305-140709"))
                                    << "Bu Üretim No Daha Önce Kullanılmış. Başka Bir No Giriniz";
}

void TestProduction::anOrderSaveIsRefusedForWhatItCannotKeep()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    Plant p;
    production::ProductionOrders o = p.orders();
    QList<RecordValues> first;
    QVERIFY(o.save(p.newOrder(first, production::ProductionOrders::kAwaitingApproval), first).done());
    QList<RecordValues> lines;
    RecordValues h = p.newOrder(lines, production::ProductionOrders::kCompleted);
    // The second order first gets a free number, so that the spoilt column is its only fault. For
    // the row of the taken number, the next line writes the taken one over it.
    h.set(QStringLiteral("URETIMFISNO"), QStringLiteral("240305-150000"));
    h.set(column, value);
    const shell::RecordOutcome out = o.save(h, lines);
    QVERIFY(!out.done());
    QCOMPARE(out.message, message);
    // Only the first order is stored. It waits for approval and has no stock rows, so the ledger
    // has to be empty as well, although the refused order was marked completed.
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select count(*) from uretimemri")).toInt(), 1);
    QCOMPARE(p.stockRows(), QStringList{});
}

// A copy takes the status along but posts nothing by itself. Stock rows are written when an order
// is saved, and the copy has not been saved by its user yet.
void TestProduction::aCopiedOrderHasItsOwnNumberAndLinesAndPostsNothing()
{
    Plant p;
    production::ProductionOrders o = p.orders();
    QList<RecordValues> lines;
    RecordValues h = p.newOrder(lines, production::ProductionOrders::kCompleted);
    QVERIFY(o.save(h, lines, kBegun).done());
    const QStringList rows = p.stockRows();
    // One second later than the source, which is enough for a number of its own, "240305-140710".
    const shell::RecordOutcome copied = o.copy(h.key, kBegun.addSecs(1));
    QVERIFY(copied.done());
    const RecordValues copy = *o.order(copied.key);
    QCOMPARE(copy.text(QStringLiteral("URETIMFISNO")), QStringLiteral("240305-140710"));
    QCOMPARE(copy.text(QStringLiteral("SONUC")), production::ProductionOrders::kCompleted);
    QCOMPARE(o.linesOf(copied.key).size(), 2);
    // The copy says completed, yet the ledger shows the source's rows only.
    QCOMPARE(p.stockRows(), rows);
    // Removing the copy leaves the source's lines and rows.
    QVERIFY(o.remove(copied.key).done());
    // The source keeps its lines and rows, so a removal goes by the order's key. The document
    // number would not do, as both numbers are cut to the same ten characters.
    QCOMPARE(o.linesOf(h.key).size(), 2);
    QCOMPARE(p.stockRows(), rows);
}

// The picker of the values entered before in "Üretim Acıklama" headed them "Uretimaciklama".
void TestProduction::anOrdersValuePickerHeadedItsValuesWithTheColumnsBareName()
{
    Plant p;
    test::grantRights(p.db, QStringLiteral("uretimemri"), shell::Rights::full());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_uretimemri*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->btn_yeniClick());
        shell::SharedCommands& shared = w->sharedCommands();
        // The place of the picker among the declared shared commands, found by the control it
        // belongs to. pickValue takes that place and not a name.
        int picker = -1;
        for (int i = 0; i < shared.declared().size(); ++i)
            if (shared.declared().at(i).control == QLatin1String("URETIMACIKLAMA")) picker = i;
        QVERIFY(picker >= 0);
        QString heading;
        // Set before pickValue, which waits inside the picker until it is closed. The timer fires
        // in the picker's own event loop, reads the heading and rejects the dialog; without it the
        // test would hang there.
        QTimer::singleShot(200, [&] {
            if (auto* list = qobject_cast<shell::Tfrm_farkliolan*>(QApplication::activeModalWidget())) {
                heading = list->grid->model()->headerData(0, Qt::Horizontal).toString();
                list->reject();
            }
        });
        // A rejected picker gives no value, so the call answers false and the box keeps its text.
        QVERIFY(!shared.pickValue(picker));
        QCOMPARE(heading, QStringLiteral("Üretim Acıklama"));
        // Gives up the new order, so the window is closed with a locked record.
        QVERIFY(w->btn_iptalClick());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kOrderCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// A completed order's stock row of a USD component was stored without its
// currency: stock figures counted its 3 USD a unit as 3 TL.
void TestProduction::aUsdComponentsStockRowCarriesItsRate()
{
    Plant p;
    for (const char* module : {"uretimemri", "urunrecetesi"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    // A second recipe of the same product beside the one Plant stores. The test takes it by its
    // key, so it does not matter which one a pick by product would find.
    RecipeBook recipes = p.book();
    RecordValues h = header(recipes);
    h.set(QStringLiteral("RECETEADI"), QStringLiteral("USD Recetesi"));
    // Two units at 3 USD with a rate of 34.5. The currency is set apart because the helper has no
    // argument for it.
    RecordValues usd = line("UN", 2, 3, 0, 34.5);
    usd.set(QStringLiteral("PARABIRIMI"), QStringLiteral("USD"));
    const shell::RecordOutcome saved = recipes.save(h, {usd});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_uretimemri*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->btn_yeniClick());
        // The quantity has to stand in its box before the recipe is taken, as the lines are
        // computed from it at that moment.
        qobject_cast<QLineEdit*>(w->editor(QStringLiteral("ISTENENMIKTAR")))->setText(QStringLiteral("10"));
        QVERIFY(w->takeRecipe(h.key));
        qobject_cast<QComboBox*>(w->editor(QStringLiteral("SONUC")))->setCurrentText(QStringLiteral("TAMAMLANDI"));
        p.messages.answers = {true};
        QVERIFY2(w->btn_kaydetClick(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        // Only the issue of UN is asked for; the receipt of the product is a row of its own. The
        // currency and the rate beside the amount are what lets a later reader turn it into TL.
        QCOMPARE(test::rowTexts(p.db, p.tr,
                                QStringLiteral("select evrakparabirimi, evrakkuru from stokhareketi where islemcinsi = "
                                               "'ÜRETİM' and stokno = 'UN'")),
                 QStringList{QStringLiteral("USD|34.5")});
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(kOrderCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// The order's line grid wrote every figure with two places: a quantity of
// 0,3333 a unit read "0,33" and a price of 2,3456 read "2,35", while the
// order's own boxes show such figures with their places.
void TestProduction::anOrdersLinesShowTheirFiguresAsTheirBoxesDo()
{
    Plant p;
    for (const char* module : {"uretimemri", "urunrecetesi"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    RecipeBook recipes = p.book();
    RecordValues h = header(recipes);
    // Four decimals in the quantity and in the price, which a form with two places would cut to
    // 0,33 and 2,35.
    const shell::RecordOutcome saved = recipes.save(h, {line("UN", 0.3333, 2.3456, 18)});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    QMap<QString, QString> shown;
    QMap<QString, QString> wanted;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_uretimemri*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->btn_yeniClick());
        qobject_cast<QLineEdit*>(w->editor(QStringLiteral("ISTENENMIKTAR")))->setText(QStringLiteral("3"));
        QVERIFY(w->takeRecipe(h.key));
        QCOMPARE(w->orderLines().size(), 1);
        // The grid's columns in their order. A cell is found by the column's name here, so the
        // test does not break when columns are moved.
        const QStringList columns = production::ProductionOrders::lineGridColumns();
        for (const char* c : {"BIRIMMIKTARI", "BIRIMFIYAT", "ISTENENMIKTAR", "KDV"}) {
            const QString column = QString::fromLatin1(c);
            shown.insert(column, w->DBGrid1->item(0, static_cast<int>(columns.indexOf(column)))->text());
            // The text the column's own form gives, which is the one the boxes use. The grid is
            // compared with it, and the literals at the end make sure that both are not wrong in
            // the same way.
            wanted.insert(column, displayformat::formatNumber(w->orderLines().first().number(column),
                                                              displayformat::fieldPattern(column, QMetaType::Double)));
        }
        QVERIFY(w->btn_iptalClick());
        w->close();
    });
    QCOMPARE(p.opener.open(kOrderCommand), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, wanted);
    QCOMPARE(shown.value(QStringLiteral("BIRIMMIKTARI")), QStringLiteral("0,3333"));
    // 0.3333 for a piece × 3 pieces = 0.9999, shown with its four places and not rounded up to
    // 1,00.
    QCOMPARE(shown.value(QStringLiteral("ISTENENMIKTAR")), QStringLiteral("0,9999"));
    QCOMPARE(shown.value(QStringLiteral("BIRIMFIYAT")), QStringLiteral("2,3456"));
}

// The packaging order's line grid wrote every figure but the prices with two
// places: a count of 2 pieces read "2,00" and a quantity of 0,3333 "0,33".
void TestProduction::aPackagingOrdersLinesShowTheirFiguresByTheirKind()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    // The quantity and the count are changed after the amounts were set. The save keeps amounts
    // that are already there, so the total stays at 118,00.
    RecordValues l = packagingLine("UN", 100.0);
    l.set(QStringLiteral("ADET"), 2.0);
    l.set(QStringLiteral("MIKTAR"), 0.3333);
    const shell::RecordOutcome saved = p.orders().save(p.newOrder(), {l});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    QMap<QString, QString> shown;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        QVERIFY(w);
        w->show();
        for (const char* c : {"ADET", "MIKTAR", "KDVORANI", "TOPLAMTUTAR"}) {
            const QString column = QString::fromLatin1(c);
            QTableWidgetItem* cell = w->DBGrid1->item(0, w->lineColumn(column));
            // A missing cell gives an empty text, and the comparison below then names the column
            // instead of the test crashing.
            shown.insert(column, cell ? cell->text() : QString());
        }
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    // Each column has the form of its kind: a count without decimals, a quantity with as many
    // places as it has, a rate and an amount with two.
    QCOMPARE(shown, (QMap<QString, QString>{{QStringLiteral("ADET"), QStringLiteral("2")},
                                            {QStringLiteral("MIKTAR"), QStringLiteral("0,3333")},
                                            {QStringLiteral("KDVORANI"), QStringLiteral("18,00")},
                                            {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("118,00")}}));
}

void TestProduction::theOrderWindowIsReachedFromTheMenuAndCompletesAnOrder()
{
    Plant p;
    for (const char* module : {"uretimemri", "urunrecetesi"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    // The class names in the order in which the windows are opened. The order window asks for the
    // recipe window itself, so both pass through the one shower.
    QStringList opened;
    p.opener.setShower([&](QDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        auto* w = qobject_cast<production::Tfrm_uretimemri*>(&dialog);
        // The recipe window, opened from the order window at the end of the test. It is not shown
        // here, so its FormShow is called by hand to make it read its list.
        if (!w) {
            auto* recipes = qobject_cast<Tfrm_urunrecetesi*>(&dialog);
            QVERIFY(recipes);
            recipes->FormShow();
            // The one recipe of Plant, whichever way the window was told what to show.
            QCOMPARE(recipes->dataset().rowCount(), 1);
            dialog.close();
            return;
        }
        w->show();
        w->grid->setFocus();
        QVERIFY(w->btn_yeniClick());
        // The keyboard goes on the order's first box, off the list that closed.
        QCOMPARE(w->focusWidget(), w->editor(QStringLiteral("URETIMFISNO")));
        QCOMPARE(qobject_cast<QComboBox*>(w->editor(QStringLiteral("SONUC")))->currentText(),
                 production::ProductionOrders::kAwaitingApproval);
        // Set without leaving the box. takeRecipe reads the box itself, so the 100 counts although
        // no signal was sent.
        qobject_cast<QLineEdit*>(w->editor(QStringLiteral("ISTENENMIKTAR")))->setText(QStringLiteral("100"));
        QVERIFY(w->takeRecipe(p.recipeKey));
        QCOMPARE(w->orderLines().size(), 2);
        // 100 × the unit cost of 10, in the form the box gives amounts.
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("TUTAR")))->text(), QStringLiteral("1.000,00"));
        // The line navigator under the lines moves over them while the order is entered, as after
        // its save; the orders' own navigator waits for the lock.
        const auto moveLines = [w](const char* button) {
            auto* b = w->findChild<QPushButton*>(QStringLiteral("btn_%1_DBGrid1").arg(QLatin1String(button)));
            // -2 for a button that is missing or switched off, because -1 already means that a
            // table has no current row.
            if (!b || !b->isEnabled()) return -2;
            b->click();
            return w->DBGrid1->currentRow();
        };
        // While an order is being entered, moving to another order would leave it half typed, so
        // the orders' own buttons are off. Those of the lines work.
        QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("btn_ilk"))->isEnabled());
        // Each step with the row it must reach. Going back from row 0 and forward from row 1 stays
        // where it is, so the moves stop at the ends and do not go round.
        const QList<std::pair<const char*, int>> walk{{"son", 1},   {"geri", 0},  {"geri", 0},
                                                      {"ileri", 1}, {"ileri", 1}, {"ilk", 0}};
        for (const auto& [button, row] : walk) QCOMPARE(moveLines(button), row);
        qobject_cast<QComboBox*>(w->editor(QStringLiteral("SONUC")))->setCurrentText(QStringLiteral("TAMAMLANDI"));
        // The order is its window's first page; a list page clicked while the order is open brings
        // the order's page back and keeps what was typed.
        QTabWidget* pages = w->PageControl1;
        QCOMPARE(pages->tabText(0), QStringLiteral("Üretim Emri Bilgileri"));
        QCOMPARE(pages->count(), 5);
        QVERIFY(w->DBGrid1->isVisible());
        // Asking for a list page while the order is open. The window sends the tab back to page 0,
        // and showPage answers false for the same reason.
        pages->setCurrentIndex(3);
        QCOMPARE(pages->currentIndex(), 0);
        QVERIFY(!w->showPage(3));
        QCOMPARE(qobject_cast<QComboBox*>(w->editor(QStringLiteral("SONUC")))->currentText(),
                 QStringLiteral("TAMAMLANDI"));
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        // Two issues and one receipt, as this order is stored as completed at its first save.
        QCOMPARE(p.stockRows().size(), 3);
        QCOMPARE(moveLines("son"), 1);
        QCOMPARE(p.remaining("MAMUL"), 60.0);  // 10 + 100 − 50: no waste on this order
        // Each list page lists its status in the one order list, shown on that page.
        pages->setCurrentIndex(3);
        // The page of the completed orders. The page after it, for another status, is empty, and
        // the first list page has the order again.
        QCOMPARE(w->dataset().rowCount(), 1);
        QVERIFY(w->grid->isVisible());
        QVERIFY(!w->DBGrid1->isVisible());
        QVERIFY(w->showPage(4));
        QCOMPARE(w->dataset().rowCount(), 0);
        QVERIFY(w->grid->isVisible());
        pages->setCurrentIndex(1);
        QCOMPARE(w->dataset().rowCount(), 1);
        // The start time lists as its box shows it.
        const int startTime = w->dataset().fieldIndex(QStringLiteral("BASLAMASAATI"));
        QCOMPARE(w->grid->model()->index(0, startTime).data().toString(),
                 qobject_cast<QLineEdit*>(w->editor(QStringLiteral("BASLAMASAATI")))->text());
        // A double-clicked order is shown on the first page.
        emit w->grid->doubleClicked(w->grid->model()->index(0, 0));
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(w->dataset().rowCount(), 1);
        // The lines belong to the order shown. They are read again for the double-clicked row, so
        // an empty grid here would mean that the order was shown without them.
        QCOMPARE(w->orderLines().size(), 2);
        // Opens the recipe the order was made from. This call runs the shower again, and the
        // branch at its top closes that window before this line returns.
        QVERIFY(w->ReceteBilgisiClick());
        w->close();
    });
    QCOMPARE(p.opener.open(kOrderCommand), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opened, (QStringList{"nor::production::Tfrm_uretimemri", "nor::production::Tfrm_urunrecetesi"}));
}

// Totals of a packaging order, from the lines' gross amounts down to the grand total. Line
// discounts are given once and used for both discount columns of each line.
void TestProduction::packagingTotals_data()
{
    QTest::addColumn<QList<double>>("gross");
    QTest::addColumn<double>("lineDiscount");  // first and second discount of every line, each
    QTest::addColumn<double>("headerDiscount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("ISKONTO2");
    QTest::addColumn<double>("MALZEMETUTARI");
    QTest::addColumn<double>("KDVTUTARI");
    QTest::addColumn<double>("GENELTOPLAM");
    // Rate 0 takes the lines' own VAT (18 % of each gross); any other rate taxes the material total.
    QTest::newRow("two lines, lines' VAT")
        << QList<double>{100, 150} << 0.0 << 0.0 << 0.0 << 0.0 << 250.0 << 45.0 << 295.0;
    // Two lines with 5 + 5 each make 20, and the header's 30 brings the discount to 50. From 250
    // that leaves 200, the rate of 10 % takes 20 of it, and the total is 220.
    QTest::newRow("header rate after the discounts")
        << QList<double>{100, 150} << 5.0 << 30.0 << 10.0 << 50.0 << 200.0 << 20.0 << 220.0;
    // An order without lines still subtracts its header discount: the material is -10, and 18 % of
    // it makes the VAT -1.8 and the total -11.8.
    QTest::newRow("no lines: minus the header discount")
        << QList<double>{} << 0.0 << 10.0 << 18.0 << 10.0 << -10.0 << -1.8 << -11.8;
}

void TestProduction::packagingTotals()
{
    QFETCH(QList<double>, gross);
    QFETCH(double, lineDiscount);
    QFETCH(double, headerDiscount);
    QFETCH(double, rate);
    RecordValues h;
    h.set(QStringLiteral("ISKONTO1"), headerDiscount);
    h.set(QStringLiteral("KDVORANI"), rate);
    QList<RecordValues> lines;
    for (double g : gross) {
        RecordValues l = packagingLine("UN", g);
        l.set(QStringLiteral("ISKONTOTUTARI"), lineDiscount);
        l.set(QStringLiteral("ISKONTOTUTARI2"), lineDiscount);
        lines << l;
    }
    // Writes the results into the header it is given. The fields checked below are the ones it
    // fills.
    production::PackagingOrders::totals(h, lines);
    // QFETCH declares a variable named like its column. The lambda gives it a scope of its own and
    // hands the value to the comparison.
    QCOMPARE(h.number(QStringLiteral("ISKONTO2")), ([&] {
                 QFETCH(double, ISKONTO2);
                 return ISKONTO2;
             })());
    QFETCH(double, MALZEMETUTARI);
    QFETCH(double, KDVTUTARI);
    QFETCH(double, GENELTOPLAM);
    QCOMPARE(h.number(QStringLiteral("MALZEMETUTARI")), MALZEMETUTARI);
    // Compared with a fixed tolerance: the VAT is a sum of products, whose last digits need not
    // match the literal.
    QVERIFY(qAbs(h.number(QStringLiteral("KDVTUTARI")) - KDVTUTARI) < 1e-9);
    QVERIFY(qAbs(h.number(QStringLiteral("GENELTOPLAM")) - GENELTOPLAM) < 1e-9);
    QCOMPARE(h.number(QStringLiteral("KARORANI")), 0.0);
}

// Lines handed over with amounts of many decimals (9,9375 + VAT 1,78875) were
// stored so: each amount is kept to the kuruş, the header's totals their sums.
void TestProduction::packagingLinesAreStoredToTheKurusAndTotalledAsStored()
{
    Packaging p;
    RecordValues h = p.newOrder();
    // Each amount is rounded by itself: 9.9375 to 9.94 and the VAT of 1.78875 to 1.79. The total
    // then is 11.73, the sum of what is stored.
    const shell::RecordOutcome saved = p.orders().save(h, {packagingLine("UN", 9.9375), packagingLine("TUZ", 9.9375)});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select buruttutar, nettutar, kdvtutari, toplamtutar from ambalajhareket")),
             (QStringList{"9.94|9.94|1.79|11.73", "9.94|9.94|1.79|11.73"}));
    // The header adds the rounded lines: 2 × 9.94 = 19.88 and 2 × 1.79 = 3.58. The unrounded
    // figures would add up to 19.875 and 3.5775, and the header would differ from its printed
    // lines.
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select malzemetutari, kdvtutari, geneltoplam from siparis")),
             QStringList{"19.88|3.58|23.46"});
}

void TestProduction::aPackagingOrderIsSavedWithItsLinesAndTotalsInOneUnit()
{
    Packaging p;
    production::PackagingOrders o = p.orders();
    RecordValues h = p.newOrder();
    // An order without lines is refused before a row is written, so its number is not used up
    // either.
    QCOMPARE(o.save(h, {}).message, production::PackagingOrders::kNoLines);
    QCOMPARE(p.count(QStringLiteral("select count(*) from siparis")), 0);

    const shell::RecordOutcome saved = o.save(h, {packagingLine("UN", 100), packagingLine("TUZ", 150)});
    QVERIFY(saved.done());
    QCOMPARE(saved.message, QStringLiteral("SİPARİŞ BAŞARIYLA KAYDEDİLDİ."));
    // Read back by the key the save returned. What the test checks from here on is the stored
    // order and not the record it filled in.
    const RecordValues stored = *o.order(saved.key);
    QCOMPARE(stored.number(QStringLiteral("MALZEMETUTARI")), 250.0);
    QCOMPARE(stored.text(QStringLiteral("SIPARISDURUMU")), production::PackagingOrders::kSavedOrder);
    QCOMPARE(stored.text(QStringLiteral("EVRAKCINSI")), QStringLiteral("SPRS"));
    // The order names itself as its document. Rows in other tables carry this key, and that is how
    // the totals and account rows are found later.
    QCOMPARE(stored.number(QStringLiteral("EVRAKKAYITNO")), double(saved.key));
    // Passed as a double, the form in which the document key is stored in these tables.
    const QVariantHash key{{QStringLiteral("k"), double(saved.key)}};
    // Account rows: the order's sector rows go with the save, rows of any other kind stay.
    for (const auto& [kind, movement] : {std::pair{"SİP", "C.Hareket"}, {"FTR", "C.Hareket"}, {"SİP", "Virman"}})
        test::insertRow(p.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("EVRAKKAYITNO"), double(saved.key)},
                         {QStringLiteral("ISLEMTURU"), QString::fromUtf8(movement)},
                         {QStringLiteral("EVRAKCINSI"), QString::fromUtf8(kind)},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")}});

    // Saved again (changed): one line set, one totals row, the header's number on every line.
    RecordValues again = stored;
    // A new number on a stored order. It has to reach the lines as well, since each of them keeps
    // a copy of it.
    again.set(QStringLiteral("SIPARISNO"), QStringLiteral("A-1"));
    QVERIFY(o.save(again, o.linesOf(saved.key)).done());
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select siparisno, stokkodu, carikod from ambalajhareket where "
                                           "sipariskayitno = :k order by kayitno"),
                            key),
             (QStringList{"A-1|UN|C1", "A-1|TUZ|C1"}));
    // One row for each currency, and one only after two saves: 250 gross, 250 net, 45 VAT and 295
    // in all. The kind is "SPR" in this table, while the header has "SPRS".
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select evrakcinsi, parabirimi, tburut, tnet, tkdv, ttutar from ttutarlari "
                                           "where evrakkayitno = :k"),
                            key),
             QStringList{"SPR|TL|250|250|45|295"});
    // Of the three rows put in by hand only the one matching in both kind and movement is gone.
    // The same kind with another movement stays, and so does the same movement with another kind.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select evrakcinsi, islemturu from cari_hareket where evrakkayitno = :k "
                                           "order by kayitno"),
                            key),
             (QStringList{"FTR|C.Hareket", "SİP|Virman"}));
    QCOMPARE(p.count(QStringLiteral("select count(*) from ambalajhareket")), 2);
}

void TestProduction::aPackagingOrderNumberIsNeverRepeated()
{
    Packaging p;
    // The numbering follows a switch. Off, the number is made from the order's date and time.
    p.settings.numberByCount = false;
    QCOMPARE(p.orders().newOrder(Packaging::kPackagingDay).text(QStringLiteral("SIPARISNO")),
             QStringLiteral("240305-140709"));
    // Changed before orders() is called again, because the object made there works with the
    // settings of that moment.
    p.settings.numberByCount = true;
    production::PackagingOrders o = p.orders();
    RecordValues first = p.newOrder();
    // No order is stored yet, so counting gives 1.
    QCOMPARE(first.text(QStringLiteral("SIPARISNO")), QStringLiteral("1"));
    // An order of another window took "2": the count's number is taken, the next free one given.
    first.set(QStringLiteral("SIPARISNO"), QStringLiteral("2"));
    QVERIFY(o.save(first, {packagingLine("UN", 100)}).done());
    RecordValues second = p.newOrder();
    // One order is stored, so the count would offer 2. That number is taken, and the next free one
    // is 3.
    QCOMPARE(second.text(QStringLiteral("SIPARISNO")), QStringLiteral("3"));
    second.set(QStringLiteral("SIPARISNO"), QStringLiteral("2"));
    // A number typed by the user is checked again at the save. The proposal alone cannot rule out
    // a number that was stored in the meantime.
    const shell::RecordOutcome refused = o.save(second, {packagingLine("UN", 100)});
    QVERIFY(!refused.done());
    // The refusal names the field at fault, so a window can put the cursor into its box.
    QCOMPARE(refused.field, QStringLiteral("SIPARISNO"));
    QCOMPARE(p.count(QStringLiteral("select count(*) from siparis")), 1);
}

void TestProduction::aNewPackagingOrderMeetsTheCreditLimitAndTheBlackList_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("limit");  // credit limit of the buyer, balance 100
    QTest::addColumn<QString>("word");  // black-list word of the buyer, limit 200
    QTest::addColumn<QString>("refusal");
    // The balance of 100 and the order of 295 make 395, above a limit of 300. The row with a limit
    // of 400 passes, and a limit of 0 counts as no limit.
    const QString credit = QStringLiteral(
        "Girmiş Olduğunuz Sipariş Tutarı  (295,00)  ile Birlikte Toplam Kredi Tutarını  (300,00) Geçtiğinden Kaydetme "
        "işlemi Başarısız.");
    const QString amount = QStringLiteral(
        "UYARI ... BU CARI KARA LİSTEDE... BELİRLENEN ( 200,00 ) TUTARDAN YÜKSEK SATIŞ YAPMAYA İZİN VERİLMİYOR. ");
    const QString noOrders = QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... SİPARİŞ ALMAYA İZİN VERİLMİYOR. ");
    QTest::newRow("over the credit limit") << "SATIŞ SİPARİŞİ" << 300.0 << QString() << credit;
    QTest::newRow("no limit set") << "SATIŞ SİPARİŞİ" << 0.0 << QString() << QString();
    QTest::newRow("within the limit") << "SATIŞ SİPARİŞİ" << 400.0 << QString() << QString();
    // The word on the black-list row sets the rule. Here orders are allowed up to 200, and 295 is
    // above it; with the word of the next row no order is taken at all.
    QTest::newRow("above the black-list amount") << "SATIŞ SİPARİŞİ" << 0.0 << "TUTARDAN BÜYÜK SİPARİŞ ALMA" << amount;
    QTest::newRow("no orders") << "SATIŞ SİPARİŞİ" << 0.0 << "SİPARİŞ ALMA" << noOrders;
    // The order rule is for sales orders. A quote with the same word passes.
    QTest::newRow("a quote passes the order rule") << "SATIŞ TEKLİFİ" << 0.0 << "SİPARİŞ ALMA" << QString();
    QTest::newRow("a purchase is not checked") << "ALIM SİPARİŞİ" << 0.0 << "SİPARİŞ ALMA" << QString();
}

void TestProduction::aNewPackagingOrderMeetsTheCreditLimitAndTheBlackList()
{
    QFETCH(QString, type);
    QFETCH(double, limit);
    QFETCH(QString, word);
    QFETCH(QString, refusal);
    Packaging p;
    // Both checks are switches that are turned on here. They have to be set before the orders
    // object is made further down.
    p.settings.creditCheck = true;
    p.settings.blackListCheck = true;
    Query::exec(p.db, p.tr, QStringLiteral("update firmalar set KREDITUTARI = :l, bakiye = 100 where carikod = 'C1'"),
                {{QStringLiteral("l"), limit}});
    p.tr.commitWrites();
    // Rows without a word get no black-list entry, so the account is not on the list at all.
    if (!word.isEmpty())
        test::insertRow(p.db, QStringLiteral("KARALISTE"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCKARALISTE"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("MODULADI"), QStringLiteral("SİPARİŞ")},
                         {QStringLiteral("ISLEMTURU"), word},
                         {QStringLiteral("ISLEMTUTARI"), 200.0}});
    production::PackagingOrders o = p.orders();
    RecordValues h = p.newOrder(type);
    const QList<RecordValues> lines{packagingLine("UN", 100), packagingLine("TUZ", 150)};
    const shell::RecordOutcome out = o.save(h, lines);
    QCOMPARE(out.message, refusal.isEmpty() ? production::PackagingOrders::kSaved : refusal);
    // A refused order leaves no row. The message alone would not show that.
    QCOMPARE(p.count(QStringLiteral("select count(*) from siparis")), refusal.isEmpty() ? 1 : 0);
    // The rest is about an order that was stored, so the refused rows end here.
    if (!out.done()) return;
    // A saved order changed again is checked by neither rule.
    Query::exec(p.db, p.tr, QStringLiteral("update firmalar set KREDITUTARI = 1 where carikod = 'C1'"));
    p.tr.commitWrites();
    // The limit of 1 would stop any new order. A stored one passes, because both rules are asked
    // only when an order is first saved.
    QVERIFY(o.save(*o.order(out.key), lines).done());
}

// The invoice made from an order kept rates of 1 and priced a line typed
// with its TL unit price only at 0.
void TestProduction::aLineWithItsTlPriceOnlyIsInvoicedAtThatPriceAndTheDaysRates()
{
    Packaging p;
    // The day the conversion is told is today. The rates are stored under its date at midnight,
    // the form in which the rate table keeps its days.
    const QDateTime day(QDate(2024, 3, 6), QTime(10, 0));
    // The purchase rates lie half a unit below the selling rates, so an invoice that took the
    // wrong column would show 34 or 36.75.
    for (const auto& [currency, rate] : {std::pair{"USD", 34.5}, std::pair{"EURO", 37.25}})
        test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("DOVIZ_BIRIMI"), QString::fromLatin1(currency)},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("ALISTUTARI"), rate - 0.5},
                         {QStringLiteral("SATISTUTARI"), rate},
                         {QStringLiteral("TARIH"), QDateTime(day.date(), QTime(0, 0))}});
    production::PackagingOrders o = p.orders();
    RecordValues h = p.newOrder();
    // A record with the TL unit price only: no price in the line's currency, no rate and no
    // amounts. It hides the helper function of the same name inside this test.
    RecordValues line;
    line.set(QStringLiteral("STOKKODU"), QStringLiteral("UN"));
    line.set(QStringLiteral("STOKADI"), QStringLiteral("UN"));
    line.set(QStringLiteral("MIKTAR"), 100.0);
    line.set(QStringLiteral("BIRIMFIYATI"), 5.0);
    const shell::RecordOutcome saved = o.save(h, {line});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // The conversion reads the stored order, so the invoice number and date are written to the
    // table and committed before it is called.
    Query::exec(p.db, p.tr,
                QStringLiteral("update siparis set faturano = 'F-9', faturatarihi = '2024-03-06' where kayitno = :k"),
                {{QStringLiteral("k"), saved.key}});
    p.tr.commitWrites();
    const shell::RecordOutcome invoiced = o.toInvoice(saved.key, true, day);
    QVERIFY2(invoiced.done(), qPrintable(invoiced.message));
    const QVariantHash key{{QStringLiteral("k"), invoiced.key}};
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select usdkuru, eurokuru from fatura where kayitno = :k"), key),
             QStringList{"34.5|37.25"});
    // The price given in TL appears in both price columns, and 100 × 5 makes the 500 of the header
    // below.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select tutar, birimfiyati, miktar from faturahareketi where "
                                           "faturakayitno = :k"),
                            key),
             QStringList{"5|5|100"});
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select malzemetutari from fatura where kayitno = :k"), key)
                 .toDouble(),
             500.0);
}

void TestProduction::aPackagingOrderBecomesOneInvoice()
{
    Packaging p;
    production::PackagingOrders o = p.orders();
    // A purchase order, so the kind of the invoice has to follow the order's: the result must be a
    // purchase invoice and not the sales invoice of the other tests.
    RecordValues h = p.newOrder(production::PackagingOrders::kPurchaseOrder);
    const shell::RecordOutcome saved = o.save(h, {packagingLine("UN", 100), packagingLine("TUZ", 150)});
    // Refused without an invoice number. The text is shown to the user as it stands.
    QVERIFY(saved.done());
    QCOMPARE(o.toInvoice(saved.key, true).message,
             QStringLiteral("Fatura No Boş Gecemezsiniz.Fatura Numarası Vermelisiniz"));
    Query::exec(p.db, p.tr,
                QStringLiteral("update siparis set faturano = 'F-1', faturatarihi = '2024-03-06' where kayitno = :k"),
                {{QStringLiteral("k"), saved.key}});
    p.tr.commitWrites();
    // Without the change right nothing is written.
    QCOMPARE(o.toInvoice(saved.key, false).message, QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    // Neither refusal may leave an invoice behind, not even an empty header.
    QCOMPARE(p.count(QStringLiteral("select count(*) from fatura")), 0);

    const shell::RecordOutcome invoiced = o.toInvoice(saved.key, true);
    QVERIFY2(invoiced.done(), qPrintable(invoiced.message));
    const QVariantHash key{{QStringLiteral("k"), invoiced.key}};
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select faturano, faturaturu, faturadurumu, acikkapali, carikod, "
                                           "dovizparabirimi from fatura where kayitno = :k"),
                            key),
             QStringList{"F-1|ALIM FATURASI|ESKİ FATURA|Acık|C1|TL"});
    // The header's total is compared with the sum of its lines first and with the literal after
    // that. A mistake in both would pass the first check but not the second.
    const double total =
        Query::scalar(p.db, p.tr, QStringLiteral("select geneltoplam from fatura where kayitno = :k"), key).toDouble();
    const double lines = Query::scalar(p.db, p.tr,
                                       QStringLiteral("select sum(toplamtutar) from faturahareketi where "
                                                      "faturakayitno = :k"),
                                       key)
                             .toDouble();
    QCOMPARE(p.count(QStringLiteral("select count(*) from faturahareketi where faturakayitno = :k"), key), 2);
    QCOMPARE(total, lines);
    QCOMPARE(total, 295.0);
    // The order itself is marked in the same step: its result and the way it was sent tell that an
    // invoice was made from it.
    const RecordValues order = *o.order(saved.key);
    QCOMPARE(order.text(QStringLiteral("SONUC")), QStringLiteral("Olumlu"));
    QCOMPARE(order.text(QStringLiteral("SEVKSEKLI")), QStringLiteral("FATURA"));
    // A second conversion is refused, also after the order's invoice number changed.
    QCOMPARE(o.toInvoice(saved.key, true).message, production::PackagingOrders::kSecondInvoice);
    // The invoice number on the order is changed so that no invoice has it. A check by number
    // alone would now let a second invoice through.
    Query::exec(p.db, p.tr, QStringLiteral("update siparis set faturano = 'F-2' where kayitno = :k"),
                {{QStringLiteral("k"), saved.key}});
    p.tr.commitWrites();
    QCOMPARE(o.toInvoice(saved.key, true).message, production::PackagingOrders::kSecondInvoice);
    QCOMPARE(p.count(QStringLiteral("select count(*) from fatura")), 1);
}

void TestProduction::thePackagingWindowIsReachedFromTheMenuAndInvoicesAnOrder()
{
    Packaging p;
    // Rights for both windows, as the invoice window is opened after the conversion and has a gate
    // of its own.
    for (const char* module : {"ambalaj", "fatura"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    QStringList opened;
    p.opener.setShower([&](QDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        // The invoice window. The test only needs to know that it was opened, so it is closed at
        // once.
        if (!w) {
            dialog.close();
            return;
        }
        w->show();
        // Yeni opens the account picker at once; it is cancelled here and the account taken below.
        QTimer::singleShot(0, [] {
            // Runs inside the picker's event loop, as the picker blocks the call that opened it.
            // The check for null covers the case that no picker came up.
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        QVERIFY(w->btn_yeniClick());
        // The order's own lock captions, not the other production windows'.
        QCOMPARE(w->lbl_durum->text(), QStringLiteral("SİPARİŞİ DÜZENLE"));
        // The account is put in by its key, which does what a choice in the cancelled picker would
        // have done.
        QVERIFY(w->takeAccount(p.buyerKey));
        QCOMPARE(qobject_cast<QComboBox*>(w->editor(QStringLiteral("SIPARISTURU")))->currentText(),
                 production::PackagingOrders::kSalesOrder);
        // The column a stock's price is read from, here the first selling price, as the order is a
        // sale.
        QCOMPARE(w->cmb_fiyatlandirma->currentText(), QStringLiteral("SATISFIYATI1"));
        QVERIFY(w->takeStock(p.flourKey, -1));
        QCOMPARE(w->orderLines().size(), 1);
        // A picked stock starts with a quantity of 1, so the line can be saved without typing
        // anything.
        QCOMPARE(w->orderLines().first().number(QStringLiteral("MIKTAR")), 1.0);
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        QCOMPARE(w->lbl_durum->text(), QStringLiteral("SİPARİŞ KİLİTLİ"));
        QCOMPARE(p.count(QStringLiteral("select count(*) from ambalajhareket")), 1);
        // Written into the table after the save. The conversion works on the stored order, so the
        // box in the window need not show the number.
        Query::exec(p.db, p.tr, QStringLiteral("update siparis set faturano = 'F-9', faturatarihi = '2024-03-06'"));
        p.tr.commitWrites();
        p.messages.answers = {true};
        QVERIFY(w->FaturalastirClick());
        QCOMPARE(p.count(QStringLiteral("select count(*) from fatura where faturano = 'F-9'")), 1);
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    // The order in which the windows came up. The invoice window opens from the packaging window
    // while that one is still on the screen.
    QCOMPARE(opened, (QStringList{"nor::production::Tfrm_ambalaj", "nor::invoicing::Tfrm_fatura"}));
}

void TestProduction::aUsdStockOnAPackagingLineIsPricedAtTheDaysRate_data()
{
    QTest::addColumn<bool>("rated");      ///< the rate table has the order day's USD rate
    QTest::addColumn<QString>("line");    ///< the line in the grid: rate and TL unit price
    QTest::addColumn<QString>("stored");  ///< the stored lines: rate, price and TL unit price
    // 10 USD × 34.5 = 345 TL. The stored line keeps all three figures: the rate, the price in USD
    // and the price in TL.
    QTest::newRow("the day's rate") << true << QStringLiteral("34.5|345") << QStringLiteral("34.5|10|345");
    // Without a rate the line has neither a rate nor a TL price, and the save is refused, so no
    // line is stored.
    QTest::newRow("no rate") << false << QStringLiteral("|") << QString();
}

// A packaging line of 2 pieces read "Adet 2,00" in the line grid and its
// footer, a count shown as an amount; the lines show each figure by its
// column's kind, and the footer sums it in the same form.
void TestProduction::thePackagingLinesShowTheirCountsWhole()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    // Counts and quantities are chosen so that a wrong form is seen: 2 must not become 2,00, and
    // 0,125 must not be cut to two places.
    RecordValues first = packagingLine("UN", 100.0);
    first.set(QStringLiteral("ADET"), 2.0);
    first.set(QStringLiteral("MIKTAR"), 2.5);
    RecordValues second = packagingLine("TUZ", 40.0);
    second.set(QStringLiteral("ADET"), 1250.0);
    second.set(QStringLiteral("MIKTAR"), 0.125);
    const shell::RecordOutcome saved = p.orders().save(p.newOrder(), {first, second});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    QStringList shown;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        if (!w) {
            dialog.close();
            return;
        }
        w->show();
        // Lets events that are waiting run first, so the footer has its sums before they are read.
        QApplication::processEvents();
        const QStringList columns = production::PackagingOrders::lineGridColumns();
        const int count = static_cast<int>(columns.indexOf(QStringLiteral("ADET")));
        const int quantity = static_cast<int>(columns.indexOf(QStringLiteral("MIKTAR")));
        QVERIFY(count >= 0 && quantity >= 0);
        auto* footer = w->findChild<DataGridFooter*>(QStringLiteral("pnl_satirtoplamlari"));
        QVERIFY(footer);
        // One text for each line and then one for the footer: 2 + 1250 = 1252 pieces and 2,5 +
        // 0,125 = 2,625.
        for (int row = 0; row < 2; ++row)
            shown << w->DBGrid1->item(row, count)->text() + QLatin1Char('|') + w->DBGrid1->item(row, quantity)->text();
        shown << footer->cellText(count) + QLatin1Char('|') + footer->cellText(quantity);
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown,
             (QStringList{QStringLiteral("2|2,50"), QStringLiteral("1250|0,125"), QStringLiteral("1252|2,625")}));
}

// A USD stock on a packaging line kept the new line's rate of 1: its 10 USD
// were priced and stored as 10 TL.
void TestProduction::aUsdStockOnAPackagingLineIsPricedAtTheDaysRate()
{
    QFETCH(bool, rated);
    QFETCH(QString, line);
    QFETCH(QString, stored);
    Packaging p;
    for (const char* module : {"ambalaj", "fatura"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    // Priced in USD and without a VAT rate. Only the selling price is given, which is the column
    // the window reads for a sale.
    const QVariantHash yarn{{QStringLiteral("PARABIRIMI"), QStringLiteral("USD")},
                            {QStringLiteral("SATISFIYATI1"), 10.0}};
    const qint64 yarnKey = test::addStock(p.db, {QStringLiteral("IPLIK"), QStringLiteral("İplik"), kCompany, yarn});
    // Dated today, because the window gives a new order the present day and looks for that day's
    // rate.
    if (rated)
        test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("ALISTUTARI"), 34.0},
                         {QStringLiteral("SATISTUTARI"), 34.5},
                         {QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    p.tr.commitWrites();
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        if (!w) {
            dialog.close();
            return;
        }
        w->show();
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->takeAccount(p.buyerKey));
        QVERIFY(w->takeStock(yarnKey, -1));
        const RecordValues& l = w->orderLines().first();
        // An empty text for a blank field, so that a rate that was not found is not taken for a
        // rate of 0.
        const auto cell = [&l](const char* c) {
            return l.isBlank(QLatin1String(c)) ? QString() : QString::number(l.number(QLatin1String(c)));
        };
        QCOMPARE(cell("DOVIZKURU") + QLatin1Char('|') + cell("BIRIMFIYATI"), line);
        p.messages.answers = {true};
        p.messages.shown.clear();
        // The refusal has to come at the save. The line itself may be entered without a rate, and
        // the user still sees it in the grid.
        QCOMPARE(w->btn_kaydetClick(), rated);
        if (!rated)
            QVERIFY2(p.messages.shown.join(QLatin1Char('\n'))
                         .contains(shell::DayRate::unpriced(QStringLiteral("IPLIK"), QStringLiteral("USD"))),
                     qPrintable(p.messages.shown.join(QLatin1Char('\n'))));
        QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select dovizkuru, tutar, birimfiyati from ambalajhareket")),
                 stored.isEmpty() ? QStringList() : QStringList{stored});
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestProduction::aUsdPackagingOrderIsInvoicedAtItsDaysRateOrRefused_data()
{
    QTest::addColumn<bool>("dayHasRate");
    QTest::addColumn<QStringList>("invoice");  ///< the invoices stored: currency and USD rate
    // The rate on the invoice is the one of the invoice's day and not of the order's. The order is
    // dated a day earlier, for which no rate is stored.
    QTest::newRow("the day's rate") << true << QStringList{"USD|34.5"};
    // A USD order invoiced on a day without rates was stored at a USD rate of 1.
    QTest::newRow("a day without rates") << false << QStringList{};
}

void TestProduction::aUsdPackagingOrderIsInvoicedAtItsDaysRateOrRefused()
{
    QFETCH(bool, dayHasRate);
    QFETCH(QStringList, invoice);
    Packaging p;
    // The same day as the invoice date written to the order below. If one is changed, the other
    // has to follow.
    const QDate day(2024, 3, 6);
    if (dayHasRate)
        test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("ALISTUTARI"), 34.0},
                         {QStringLiteral("SATISTUTARI"), 34.5},
                         {QStringLiteral("TARIH"), QDateTime(day, QTime(0, 0))}});
    for (const char* module : {"ambalaj", "fatura"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    const shell::RecordOutcome saved = p.orders().save(p.newOrder(), {packagingLine("UN", 100.0)});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // The order is saved in TL and then turned into a USD one in the table. Its own rate is set to
    // null, so the rate table is the only place a rate can come from.
    Query::exec(p.db, p.tr,
                QStringLiteral("update siparis set dovizparabirimi = 'USD', usdkuru = null, faturano = 'F-9', "
                               "faturatarihi = '2024-03-06'"));
    p.tr.commitWrites();
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        if (!w) {
            dialog.close();
            return;
        }
        w->show();
        ran = true;
        p.messages.shown.clear();
        p.messages.answers = {true};
        // True when the day has a rate. Otherwise the conversion is refused and the message names
        // the currency and the day.
        QCOMPARE(w->FaturalastirClick(), dayHasRate);
        if (!dayHasRate)
            QVERIFY2(p.messages.shown.contains(shell::DayRate::missing(QStringLiteral("USD"), day)),
                     qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // Without a rate the list of invoices is empty: the refusal leaves no header behind.
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select dovizparabirimi, usdkuru from fatura")), invoice);
    if (!dayHasRate) return;
    // The order's 118,00 TL (100 + 18 % VAT) is a USD invoice of 118 / 34,5 USD: its TL lines were
    // written as USD amounts, 118 USD worth 4.071 TL.
    const double total = Query::scalar(p.db, p.tr, QStringLiteral("select geneltoplam from fatura")).toDouble();
    QVERIFY2(qAbs(total - 118.0 / 34.5) < 0.01, qPrintable(QString::number(total)));
    // The line to the cent: 118 / 34,5 = 3,4203 USD, kept as 3,42.
    const double line = Query::scalar(p.db, p.tr, QStringLiteral("select toplamtutar from faturahareketi")).toDouble();
    QCOMPARE(line, 3.42);
}

void TestProduction::aUsdPackagingInvoiceChargedItsTlLinesAsDollars_data()
{
    QTest::addColumn<QString>("currency");     ///< the order's (its account's) currency
    QTest::addColumn<QStringList>("invoice");  ///< currency, gross, VAT, grand total, TL value
    // For the USD row the TL amounts are divided by 34.5: 100 gives 2.90, 18 gives 0.52 and 118
    // gives 3.42. The TL value is worked out from the rounded total, 3.42 × 34.5 = 117.99, so it
    // is a little off 118.
    QTest::addColumn<QStringList>("lines");    ///< rate, unit price, total
    // The line's rate is 1 / 34.5 = 0.029, as it is a TL line on a USD invoice. Its price of 10 TL
    // becomes 0.29 USD.
    QTest::addColumn<QStringList>("account");  ///< the account row: debit and currency
    // A line of 10 × 10 TL + 18 % VAT: 118 TL, or 118 / 34,5 = 3,42 USD.
    QTest::newRow("TL order") << "TL" << QStringList{"TL|100|18|118|118"} << QStringList{"1|10|118"}
                              << QStringList{"118|TL"};
    // The USD invoice took the TL lines as dollars: 118 USD, worth 4.071 TL.
    QTest::newRow("USD order") << "USD" << QStringList{"USD|2.9|0.52|3.42|117.99"} << QStringList{"0.029|0.29|3.42"}
                               << QStringList{"3.42|USD"};
}

void TestProduction::aUsdPackagingInvoiceChargedItsTlLinesAsDollars()
{
    QFETCH(QString, currency);
    QFETCH(QStringList, invoice);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, account);
    Packaging p;
    // Stored for both rows. The TL order must not be touched by it, which is what the first row of
    // the table shows.
    test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCKURTAKIBI"),
                    {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                     {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                     {QStringLiteral("ALISTUTARI"), 34.0},
                     {QStringLiteral("SATISTUTARI"), 34.5},
                     {QStringLiteral("TARIH"), QDateTime(QDate(2024, 3, 6), QTime(0, 0))}});
    for (const char* module : {"ambalaj", "fatura"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    const shell::RecordOutcome saved = p.orders().save(p.newOrder(), {packagingLine("UN", 100.0)});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    Query::exec(
        p.db, p.tr,
        QStringLiteral("update siparis set dovizparabirimi = :c, faturano = 'F-9', faturatarihi = '2024-03-06'"),
        {{QStringLiteral("c"), currency}});
    p.tr.commitWrites();
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        if (!w) {
            dialog.close();
            return;
        }
        w->show();
        ran = true;
        p.messages.answers = {true};
        // The messages are printed on a failure, because a refused conversion explains itself
        // there.
        QVERIFY2(w->FaturalastirClick(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // Rounded in the statement so the expected texts stay short. The exact places of the stored
    // figures are checked by other tests.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select dovizparabirimi, round(malzemetutari, 2), round(kdvtutari, 2), "
                                           "round(geneltoplam, 2), round(tltutari, 2) from fatura")),
             invoice);
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select round(dovizkuru, 3), round(birimfiyati, 2), round(toplamtutar, 2) "
                                           "from faturahareketi")),
             lines);
    // The account is charged in the currency of the invoice: 3.42 with USD beside it and not the
    // TL value.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select round(borc, 2), parabirimi from cari_hareket where evrakcinsi = "
                                           "'FTR'")),
             account);
}

// The line grid's tools are open as the window shows, as "Tablo Özelliklerini Aç" of its pop-up opens
// them: the filter hides the lines it leaves out, keeps them hidden when the lines are shown again, and
// the footer counts and sums the lines shown.
void TestProduction::thePackagingLineGridFiltersItsLinesOnceItsTableToolsAreOpen()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    const shell::RecordOutcome saved =
        p.orders().save(p.newOrder(), {packagingLine("UN", 100.0), packagingLine("TUZ", 40.0)});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        QVERIFY(w);
        w->show();
        QCOMPARE(w->orderLines().size(), 2);
        // The tools that belong to this grid. There is one object for each grid, and the test
        // keeps the pointer to compare it later.
        EditGridTools* tools = shell::lineToolsOf(w->DBGrid1);
        QVERIFY(tools);
        QCOMPARE(w->DBGrid1->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("pnl_satirtoplamlari"))->isVisible());
        // The pop-up's command keeps the tools already open.
        QAction* open = nullptr;
        for (QAction* a : w->DBGrid1->actions())
            if (a->text() == QStringLiteral("Tablo Özelliklerini Aç")) open = a;
        QVERIFY(open);
        // Asking again for tools that are open must not build a second set, which would bring a
        // second footer and lose the filter.
        open->trigger();
        QCOMPARE(shell::lineToolsOf(w->DBGrid1), tools);
        const int code = w->lineColumn(QStringLiteral("STOKKODU"));
        tools->setFilter(code, GridFilter::Op::Equals, QStringLiteral("TUZ"));
        // Goes over the order's lines only and not over the rows of the grid, as the grid has an
        // entry row below them while the order is open.
        const auto shownCodes = [&] {
            QStringList codes;
            for (int row = 0; row < w->orderLines().size(); ++row)
                if (!w->DBGrid1->isRowHidden(row)) codes << w->DBGrid1->item(row, code)->text();
            return codes;
        };
        QCOMPARE(shownCodes(), QStringList{QStringLiteral("TUZ")});
        // The lines read again keep the filter.
        QVERIFY(w->btn_degistirClick());
        // Opening and giving up a change reads the lines twice. The filter belongs to the tools
        // and not to the rows, so it is put on the new rows as well.
        QVERIFY(w->btn_iptalClick());
        QCOMPARE(shownCodes(), QStringList{QStringLiteral("TUZ")});
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("pnl_satirtoplamlari")));
        tools->clearFilter();
        // Clearing the filter brings both lines back, so it had only hidden the other one and not
        // taken it out.
        QCOMPARE(shownCodes().size(), 2);
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// The sums belong to the footer alone: the grid holds the lines and, while the order is open, the entry
// row; no row of sums of every line stands among them while a filter shows fewer.
void TestProduction::thePackagingLineGridHeldASumsRowThatIgnoredItsFilter()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    const shell::RecordOutcome saved =
        p.orders().save(p.newOrder(), {packagingLine("UN", 100.0), packagingLine("TUZ", 40.0)});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        QVERIFY(w);
        w->show();
        const int quantity = w->lineColumn(QStringLiteral("MIKTAR"));
        // Goes over all rows the grid has, entry row included. A row of sums would turn up here as
        // one text too many.
        const auto shownQuantities = [&] {
            QStringList texts;
            for (int row = 0; row < w->DBGrid1->rowCount(); ++row)
                if (!w->DBGrid1->isRowHidden(row))
                    texts << (w->DBGrid1->item(row, quantity) ? w->DBGrid1->item(row, quantity)->text() : QString());
            return texts;
        };
        QCOMPARE(shownQuantities(), (QStringList{QStringLiteral("10,00"), QStringLiteral("10,00")}));
        shell::lineToolsOf(w->DBGrid1)
            ->setFilter(w->lineColumn(QStringLiteral("STOKKODU")), GridFilter::Op::Equals, QStringLiteral("TUZ"));
        QCOMPARE(shownQuantities(), QStringList{QStringLiteral("10,00")});
        QVERIFY(w->btn_degistirClick());
        // The line the filter lets through and the empty entry row. That row stays visible
        // whatever the filter says, or the user could not add a line.
        QCOMPARE(shownQuantities(), (QStringList{QStringLiteral("10,00"), QString()}));
        QVERIFY(w->btn_iptalClick());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestProduction::thePackagingWindowListsAllOrdersAndOpensTheChosenOne()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    // The keys in the order of saving, which is also their order in the list of all orders.
    QList<qint64> keys;
    for (int i = 0; i < 2; ++i) {
        const shell::RecordOutcome saved = p.orders().save(p.newOrder(), {packagingLine("UN", 100.0 * (i + 1))});
        QVERIFY2(saved.done(), qPrintable(saved.message));
        keys << saved.key;
    }
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        QVERIFY(w);
        w->show();
        auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("PageControl2"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Tüm Siparişler"));
        // A third order stored elsewhere shows the next time the page is shown.
        QVERIFY(p.orders().save(p.newOrder(), {packagingLine("UN", 300.0)}).done());
        // The list is read when its page comes to the front, so the order stored just before is in
        // it: three rows and not two.
        tabs->setCurrentIndex(1);
        Dataset& all = w->allOrders();
        QCOMPARE(all.rowCount(), 3);
        // The list begins with the oldest order.
        QCOMPARE(all.value(0, all.fieldIndex(QStringLiteral("KAYITNO"))).toLongLong(), keys.at(0));
        const QAbstractItemModel* model = w->grd_tumsiparisler->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("K.NO"));
        QCOMPARE(model->headerData(all.fieldIndex(QStringLiteral("DOVIZPARABIRIMI")), Qt::Horizontal).toString(),
                 QStringLiteral("P.B"));
        QVERIFY(w->grd_tumsiparisler->isEnabled());
        // Chosen while locked: that order on "Genel".
        QVERIFY(w->allOrdersRowChosen(1));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex(), 0);
        // Row 1 of the list is the second order. The window's own list has moved to it, so its
        // boxes and lines belong to that order.
        QCOMPARE(w->dataset().value(QStringLiteral("KAYITNO")).toLongLong(), keys.at(1));
        // While open for change a choice does nothing.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->grd_tumsiparisler->isEnabled());
        // Moving away would drop what is being changed, so the choice is refused and the order
        // shown stays.
        QVERIFY(!w->allOrdersRowChosen(0));
        QCOMPARE(w->dataset().value(QStringLiteral("KAYITNO")).toLongLong(), keys.at(1));
        QVERIFY(w->btn_iptalClick());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestProduction::aPackagingLineOf100x250HadAmount0()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        QVERIFY(w);
        w->show();
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->takeAccount(p.buyerKey));
        QVERIFY(w->takeStock(p.flourKey, -1));
        const QStringList columns = production::PackagingOrders::lineGridColumns();
        // Writes a cell as the user would. Changing the item's text is enough for the grid to take
        // the value over, and the line is computed again after each cell.
        const auto typeCell = [&](const char* column, const QString& text) {
            w->DBGrid1->item(0, static_cast<int>(columns.indexOf(QLatin1String(column))))->setText(text);
        };
        // 100 × 2,50 with 10 % discount and 18 % VAT, typed in the grid.
        typeCell("MIKTAR", QStringLiteral("100"));
        typeCell("TUTAR", QStringLiteral("2,50"));
        typeCell("ISKONTOORANI", QStringLiteral("10"));
        typeCell("KDVORANI", QStringLiteral("18"));
        // A copy of the line after the four entries. The checks below do not change when the price
        // is typed again further on.
        const RecordValues line = w->orderLines().first();
        // The TL unit price follows from the typed price and the rate of 1.
        QCOMPARE(line.number(QStringLiteral("BIRIMFIYATI")), 2.5);
        QCOMPARE(line.number(QStringLiteral("BURUTTUTAR")), 250.0);
        // 10 % of the gross of 250. The net is 225, its VAT 40.5 and the total 265.5, so the VAT
        // is taken after the discount.
        QCOMPARE(line.number(QStringLiteral("ISKONTOTUTARI")), 25.0);
        QCOMPARE(line.number(QStringLiteral("NETTUTAR")), 225.0);
        QCOMPARE(line.number(QStringLiteral("KDVTUTARI")), 40.5);
        QCOMPARE(line.number(QStringLiteral("TOPLAMTUTAR")), 265.5);
        // The unit price typed in TL gives the line's price back, and the amounts follow.
        typeCell("BIRIMFIYATI", QStringLiteral("3"));
        QCOMPARE(w->orderLines().first().number(QStringLiteral("TUTAR")), 3.0);
        QCOMPARE(w->orderLines().first().number(QStringLiteral("BURUTTUTAR")), 300.0);
        // Back to 2,50, so that the saved order has the figures checked at the end.
        typeCell("BIRIMFIYATI", QStringLiteral("2,50"));
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // The header totals: 250 gross less 25 discount, the lines' VAT (header rate 0).
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select h.iskontotutari, h.malzemetutari, h.kdvtutari, h.geneltoplam, "
                                           "l.miktar, l.buruttutar, l.toplamtutar from siparis h join ambalajhareket "
                                           "l on l.sipariskayitno = h.kayitno")),
             QStringList{"25|225|40.5|265.5|100|250|265.5"});
    // A priced line stored without amounts takes them at the save.
    RecordValues bare = packagingLine("TUZ", 0.0);
    // A price and a quantity, but amounts of 0. The save takes the zeros as not computed and works
    // them out: 250 + 45 = 295.
    bare.set(QStringLiteral("TUTAR"), 2.5);
    bare.set(QStringLiteral("BIRIMFIYATI"), QVariant());
    bare.set(QStringLiteral("MIKTAR"), 100.0);
    const shell::RecordOutcome saved = p.orders().save(p.newOrder(), {bare});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    QCOMPARE(p.orders().order(saved.key)->number(QStringLiteral("GENELTOPLAM")), 295.0);
}

// The rows of window parameters and the settings that must come out of them. Only the positions a
// case needs are given, and the test leaves the others empty.
void TestProduction::packagingSwitches_data()
{
    QTest::addColumn<Rows>("rows");  // the rest empty
    QTest::addColumn<bool>("byCount");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("vatRate");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("purchaseTotals");
    QTest::addColumn<bool>("newestFirst");
    QTest::addColumn<QStringList>("hidden");
    // No rows: every switch empty, and the empty numbering row numbers by count.
    QTest::newRow("no rows") << Rows{} << true << QStringLiteral("SİPARİŞ") << QString() << true << true << true
                             << QStringList{};
    // The defaults as the window itself would store them. Parameter positions count from 1, the
    // list of definitions from 0, hence the + 1.
    Rows seeded;
    const QList<shell::ParameterDef> defs = production::PackagingSettings::definitions();
    for (int i = 0; i < defs.size(); ++i) seeded.insert(i + 1, defs[i].defaultValue);
    QTest::newRow("seeded") << seeded << true << QStringLiteral("SİPARİŞ") << QStringLiteral("18") << true << false
                            << true << QStringList{};
    // Position 51 gives the window's title and 14 the VAT rate. An "E" at 50 turns counting off,
    // so the number is made from the date and time.
    QTest::newRow("switched") << Rows{{4, "0"},  {7, "0"},       {11, "0"}, {13, "0"}, {26, "E"},
                                      {50, "E"}, {51, "TEKLİF"}, {55, "H"}, {14, "20"}}
                              << false << QStringLiteral("TEKLİF") << QStringLiteral("20") << false << true << false
                              << QStringList{"KDVORANI",  "TOPLAMTUTAR",   "BURUTTUTAR",     "NETTUTAR",
                                             "KDVTUTARI", "ISKONTOTUTARI", "ISKONTOTUTARI2", "MARKA"};
    // Only the exact texts switch: "e" is no "E", "00" no "0".
    QTest::newRow("exact texts") << Rows{{4, "00"}, {26, "h"}, {50, "h"}} << false << QStringLiteral("SİPARİŞ")
                                 << QString() << true << true << true << QStringList{};
}

void TestProduction::packagingSwitches()
{
    QFETCH(Rows, rows);
    QStringList values;
    // fromParameters wants all positions in order. A position that is not in the table gives an
    // empty text, the same as a row without a value.
    for (int position = 1; position <= production::PackagingSettings::kCount; ++position)
        values << rows.value(position);
    // Works on the texts alone, so no database is needed for these cases.
    const production::PackagingSettings s = production::PackagingSettings::fromParameters(values);
    // QTEST compares with the column of that name in the present row, which saves a QFETCH for
    // each switch.
    QTEST(s.numberByCount, "byCount");
    QTEST(s.title, "title");
    QTEST(s.vatRate, "vatRate");
    QTEST(s.maximized, "maximized");
    QTEST(s.purchaseTotals, "purchaseTotals");
    QTEST(s.newestFirst, "newestFirst");
    QTEST(s.hiddenLineColumns, "hidden");
}

void TestProduction::thePackagingWindowSeedsItsParametersAndFollowsThem()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    // Tells the two openings apart. The shower is the same for both, but the first sees no
    // parameter rows and the second sees the stored ones.
    bool shown = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        QVERIFY(w);
        w->show();
        if (!shown) {
            // No rows yet: a new order is numbered by count and taxed at 0.
            shown = true;
            // The window fits a 1280×900 screen with its commands, boxes and lines.
            QVERIFY2(w->minimumSizeHint().width() <= 1280 && w->minimumSizeHint().height() <= 900,
                     qPrintable(
                         QStringLiteral("%1x%2").arg(w->minimumSizeHint().width()).arg(w->minimumSizeHint().height())));
            QVERIFY(!w->DBGrid1->isColumnHidden(w->lineColumn(QStringLiteral("KDVORANI"))));
            QCOMPARE(w->orders().newOrder().text(QStringLiteral("SIPARISNO")), QStringLiteral("1"));
            QCOMPARE(w->orders().newOrder().number(QStringLiteral("KDVORANI")), 0.0);
            // Found by its caption, as the menu's entries are not members of the window.
            QAction* seed = nullptr;
            for (QAction* a : w->Diger1->actions())
                if (a->text() == QStringLiteral("Ekran Parametrelerini Yükle")) seed = a;
            QVERIFY(seed);
            // Stores the default rows. The window that is open keeps working as before, and the
            // second opening shows the change.
            seed->trigger();
            QCOMPARE(p.messages.last(), QStringLiteral("Parametreler Başarıyla Yüklendi."));
        } else {
            QVERIFY(w->DBGrid1->isColumnHidden(w->lineColumn(QStringLiteral("KDVORANI"))));
            QVERIFY(w->DBGrid1->isColumnHidden(w->lineColumn(QStringLiteral("MARKA"))));
            QVERIFY(!w->DBGrid1->isColumnHidden(w->lineColumn(QStringLiteral("TUTAR"))));
            // The purchase totals are off in the seeded rows, so their box is hidden, while it was
            // there without any rows.
            QVERIFY(w->editor(QStringLiteral("ALISTOPLAMTUTARI"))->isHidden());
            // The seeded VAT rate of 18 reaches new orders. Without rows it was 0 in the first
            // opening.
            QCOMPARE(w->orders().newOrder().number(QStringLiteral("KDVORANI")), 18.0);
        }
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    const QStringList stored = test::rowTexts(
        p.db, p.tr,
        QStringLiteral("select parametreadi, parametredegeri from formparemetreleri where formadi = 'ambalaj' and "
                       "sirketkodu = 'SISTEM' order by kayitno"));
    // One row for each parameter, stored once under the company name the statement asks for.
    QCOMPARE(stored.size(), 57);
    // The fifteenth row stands at place 14. The name begins with its number, so the order of the
    // rows can be read from the text.
    QCOMPARE(stored.at(14), QStringLiteral("15-Birimcarpani x miktar|E"));
    QCOMPARE(stored.at(49), QStringLiteral("50-Sip.Noyu Oto. Tarihli Ver|H"));
    // The seeded rows take effect the next time the window is shown.
    Query::exec(p.db, p.tr,
                QStringLiteral("update formparemetreleri set parametredegeri = '0' where formadi = 'ambalaj' and "
                               "parametreadi in ('07-Kdv oranı göster', '13-Marka göster')"));
    p.tr.commitWrites();
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
}

void TestProduction::thePackagingWindowTakesTheCaptionsOfTheLoginLanguage()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    // A row for each menu parameter, "H" in all of them, so that the one switched on below is the
    // only difference.
    QStringList menu(shell::MenuParameters::kCount, QStringLiteral("H"));
    menu[33] = QStringLiteral("E");  // the windows take the other language's captions
    test::addWindowParameterRows(p.db, QStringLiteral("menu"), QStringLiteral("SISTEM"), menu);
    // Set in the login context before the window opens, since the captions are chosen while it is
    // shown.
    p.session.ctx.dil = QStringLiteral("English");
    const QDir program(p.folder.path());
    // Writes a caption file the way the program reads it: Windows-1254 text with CR LF at the end
    // of each line. UTF-8 would spoil the Turkish letters.
    const auto write = [](const QString& path, const QStringList& lines) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(cp1254::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    };
    // A file shorter than the caption table changes only the captions it reaches.
    write(program.filePath(QStringLiteral("Diller/EN/order.txt")),
          {QStringLiteral("Order Type"), QStringLiteral("Order No"), QStringLiteral("Order Date"),
           QStringLiteral("Account Code")});
    // The menu's captions are in a file of their own, apart from those of the order.
    write(program.filePath(QStringLiteral("Diller/EN/topmenu.txt")), {QStringLiteral("Save"), QStringLiteral("New")});
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        QVERIFY(w);
        w->show();
        QStringList labels;
        for (QLabel* l : w->findChildren<QLabel*>()) labels << l->text();
        // The first four come from the file. "Genel Toplam" lies beyond its last line and has to
        // keep its Turkish text.
        for (const char* caption : {"Order Type", "Order No", "Order Date", "Account Code", "Genel Toplam"})
            QVERIFY2(labels.contains(QLatin1String(caption)), caption);
        QVERIFY(!labels.contains(QStringLiteral("Sipariş Türü")));
        // The start and the end of the title are compared apart, because the part between them
        // depends on the login.
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("Order\t            N O R E L S A")));
        QVERIFY(w->windowTitle().endsWith(QStringLiteral("COMPANY : 01")));
        QCOMPARE(w->Kaydet1->text(), QStringLiteral("Save"));
        QCOMPARE(w->Yeni1->text(), QStringLiteral("New"));
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
}

void TestProduction::thePackagingWindowShipsItsCaptionFiles_data()
{
    // One row for each language that is shipped. Only a few captions of each kind are checked,
    // enough to see that the lines of the file and the boxes have not shifted against each other.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("labels");  // order type, order number, grand total, heading
    QTest::addColumn<QStringList>("tabs");    // "Genel", "Ek Bilgi"
    QTest::addColumn<QStringList>("menu");    // Kaydet, Arama, İşlemler, Kapat, Sipariş Arama, Detaylar
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << QStringLiteral("English")
                             << QStringList{"Order Type", "Order No", "Grand Total", "Heading"}
                             << QStringList{"General", "Additional Info"}
                             << QStringList{"Save", "Search", "Operations", "Close", "Find", "Details"}
                             << QStringLiteral("Order\t            N O R E L S A");
    QTest::newRow("Français") << QStringLiteral("Français")
                              << QStringList{"Type de commande", "N° de commande", "Total général", "Titre"}
                              << QStringList{"Général", "Infos supplémentaires"}
                              << QStringList{"Enregistrer", "Recherche",  "Opérations",
                                             "Fermer",      "Rechercher", "Détails"}
                              << QStringLiteral("Order\t          N O R E L S A");
    QTest::newRow("Deutsch") << QStringLiteral("Deutsch")
                             << QStringList{"Auftragsart", "Auftragsnr.", "Endsumme", "Titel"}
                             << QStringList{"Allgemein", "Zusatzinfo"}
                             << QStringList{"Speichern", "Suche", "Vorgänge", "Schließen", "Suchen", "Details"}
                             << QStringLiteral("Order\t            N O R E L S A");
}

void TestProduction::thePackagingWindowShipsItsCaptionFiles()
{
    QFETCH(QString, language);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, tabs);
    QFETCH(QStringList, menu);
    QFETCH(QString, title);
    Packaging p;
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    // As in the test above, the one switch at place 33 lets the window take the captions of the
    // login's language.
    QStringList menuRows(shell::MenuParameters::kCount, QStringLiteral("H"));
    menuRows[33] = QStringLiteral("E");  // the windows take the other language's captions
    test::addWindowParameterRows(p.db, QStringLiteral("menu"), QStringLiteral("SISTEM"), menuRows);
    // The program folder as the build ships it.
    const QDir shipped(QStringLiteral(NORELSA_PROGRAM_DIR "/Diller"));
    const QDir program(p.folder.path());
    // All language folders are copied and not just the one tested, so a window that read the wrong
    // folder would show another language and fail.
    for (const QString& folder : shipped.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QVERIFY(program.mkpath(QStringLiteral("Diller/") + folder));
        for (const QString& file : QDir(shipped.filePath(folder)).entryList(QDir::Files))
            QVERIFY(QFile::copy(shipped.filePath(folder + QLatin1Char('/') + file),
                                program.filePath(QStringLiteral("Diller/%1/%2").arg(folder, file))));
    }
    p.session.ctx.dil = language;
    bool shown = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        QVERIFY(w);
        w->show();
        shown = true;
        // The texts of all labels in the window, whether visible or not, since some stand on pages
        // that are not in front.
        QStringList seen;
        for (QLabel* l : w->findChildren<QLabel*>()) seen << l->text();
        for (const QString& caption : labels) QVERIFY2(seen.contains(caption), qPrintable(caption));
        // The Turkish captions must be gone. A label that was added and not replaced would pass
        // the check above but not this one.
        for (const char* turkish : {"Sipariş Türü", "Sipariş No", "Genel Toplam", "Başlık"})
            QVERIFY2(!seen.contains(QString::fromUtf8(turkish)), turkish);
        QStringList tabTexts;
        for (QTabWidget* t : w->findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i) tabTexts << t->tabText(i);
        for (const QString& tab : tabs) QVERIFY2(tabTexts.contains(tab), qPrintable(tab));
        QVERIFY(!tabTexts.contains(QStringLiteral("Ek Bilgi")));
        // The title of a menu found by its object name. A menu that does not exist gives an empty
        // text, which matches no caption.
        const auto menuText = [w](const char* name) {
            QMenu* m = w->findChild<QMenu*>(QLatin1String(name));
            return m ? m->title() : QString();
        };
        QCOMPARE(w->Kaydet1->text(), menu.at(0));
        QCOMPARE(menuText("Arama2"), menu.at(1));
        QCOMPARE(menuText("Islemler1"), menu.at(2));
        QCOMPARE(w->Kapat1->text(), menu.at(3));
        QCOMPARE(w->findChild<QAction*>(QStringLiteral("SiparisArama1"))->text(), menu.at(4));
        QCOMPARE(menuText("Detaylar1"), menu.at(5));
        QVERIFY(w->windowTitle().startsWith(title));
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

void TestProduction::thePackagingWindowMovesTheMailPasswordOutOfItsRows()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    // The rows have to exist before one of them can be given its text. Seeding them here does what
    // the window's own command does.
    QVERIFY(shell::WindowParameters(p.db, p.tr)
                .seed(QStringLiteral("ambalaj"), production::PackagingSettings::definitions(), p.messages));
    // Row 40 as older installations filled it: the password in the clear, in ACIKLAMA.
    Query::exec(p.db, p.tr,
                QStringLiteral("update formparemetreleri set aciklama = 'gizli' where formadi = 'ambalaj' and "
                               "parametreadi starting with '40-'"));
    p.tr.commitWrites();
    int shown = 0;
    // Showing the window is enough, since the text is moved while it opens. Nothing is clicked.
    p.opener.setShower([&](QDialog& dialog) {
        ++shown;
        dialog.show();
        dialog.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, 1);
    // Read once into the protected store, then blanked; the rows beside it keep their values.
    QCOMPARE(shell::LoadMailPassword(QStringLiteral("ambalaj"), p.folder.path()), QStringLiteral("gizli"));
    // CONTAINING is Firebird's search for a part of a text, whatever the case of the letters. It
    // looks at all of the window's rows and not at row 40 alone.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select count(*) from formparemetreleri where formadi = 'ambalaj' and "
                                           "aciklama containing 'gizli'")),
             QStringList{"0"});
    // Still one row for each parameter, so the row was emptied and not deleted.
    QCOMPARE(
        test::rowTexts(p.db, p.tr, QStringLiteral("select count(*) from formparemetreleri where formadi = 'ambalaj'")),
        QStringList{"57"});
}

void TestProduction::aPackagingOrderBecomesOnePostedDeliveryNote()
{
    Packaging p;
    production::PackagingOrders o = p.orders();
    const shell::RecordOutcome saved = o.save(p.newOrder(), {packagingLine("UN", 100), packagingLine("TUZ", 150)});
    QVERIFY(saved.done());
    // As with the invoice, the conversion needs a number on the stored order first.
    QCOMPARE(o.toDeliveryNote(saved.key, true).message,
             QStringLiteral("İrsaliye No Boş Gecemezsiniz.İrsaliye Numarası Vermelisiniz"));
    // The stored order. Inside this test the name hides the helper function header.
    RecordValues header = *o.order(saved.key);
    // The number the window offers for a delivery note: the order's own number after "SIP".
    QCOMPARE(production::PackagingOrders::deliveryNumber(header), QStringLiteral("SIP") + header.text("SIPARISNO"));
    Query::exec(
        p.db, p.tr,
        QStringLiteral("update siparis set irsaliyeo = 'I-1', irsaliyetarihi = '2024-03-07' where kayitno = :k"),
        {{QStringLiteral("k"), saved.key}});
    p.tr.commitWrites();
    // The false stands for a missing change right. It is asked after the number, so the order has
    // to have one for this message to come.
    QCOMPARE(o.toDeliveryNote(saved.key, false).message, QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    QCOMPARE(p.count(QStringLiteral("select count(*) from irsaliye")), 0);

    const shell::RecordOutcome noted = o.toDeliveryNote(saved.key, true);
    QVERIFY2(noted.done(), qPrintable(noted.message));
    const QVariantHash key{{QStringLiteral("k"), noted.key}};
    // The note takes over the order's number, account and totals. Its kind follows from the sales
    // order.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select irsaliyeo, irsaliyeturu, irsaliyedurumu, carikod, siparisno, "
                                           "malzemetutari, geneltoplam from irsaliye where kayitno = :k"),
                            key, test::CellText::Days),
             QStringList{QStringLiteral("I-1|SATIŞ İRSALİYESİ|ESKİ İRSALİYE|C1|") + header.text("SIPARISNO") +
                         QStringLiteral("|250.00|295.00")});
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select stokkodu, miktar, toplamtutar from irsaliyehareketi where "
                                           "irsaliyekayitno = :k order by kayitno"),
                            key, test::CellText::Days),
             (QStringList{"UN|10.00|118.00", "TUZ|10.00|177.00"}));
    // One stock exit per line, dated the note's day, with the cards recounted.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select stokno, islemturu, cikismiktar, islemtarihi from stokhareketi "
                                           "order by stokno"),
                            {}, test::CellText::Days),
             (QStringList{"TUZ|ÇIKIŞ|10.00|2024-03-07", "UN|ÇIKIŞ|10.00|2024-03-07"}));
    // The card opened at 0 and 10 went out. The card is counted again in the same step as the
    // rows.
    QCOMPARE(
        Query::scalar(p.db, p.tr, QStringLiteral("select kalanstokmiktari from stok where stokno = 'UN'")).toDouble(),
        -10.0);
    // The order is marked like an invoiced one, but the way of sending says that it went out with
    // a note.
    const RecordValues order = *o.order(saved.key);
    QCOMPARE(order.text(QStringLiteral("SONUC")), QStringLiteral("Olumlu"));
    QCOMPARE(order.text(QStringLiteral("SEVKSEKLI")), QStringLiteral("İRSALİYE"));
    QCOMPARE(order.values.value(QStringLiteral("SEVKTARIHI")).toDate(), QDate(2024, 3, 7));

    // A second conversion is refused, also after the order's note number changed.
    QCOMPARE(o.toDeliveryNote(saved.key, true).message, orders::ordertext::kSecondNote);
    // Another number on the order, as in the invoice test: the refusal has to know the order and
    // not its number.
    Query::exec(p.db, p.tr, QStringLiteral("update siparis set irsaliyeo = 'I-2' where kayitno = :k"),
                {{QStringLiteral("k"), saved.key}});
    p.tr.commitWrites();
    QCOMPARE(o.toDeliveryNote(saved.key, true).message, orders::ordertext::kSecondNote);
    QCOMPARE(p.count(QStringLiteral("select count(*) from irsaliye")), 1);
    // One stock row for each line and no more, so the refused conversions posted nothing.
    QCOMPARE(p.count(QStringLiteral("select count(*) from stokhareketi")), 2);
}

void TestProduction::aFailedDeliveryNoteConversionLeavesNothing()
{
    Packaging p;
    production::PackagingOrders o = p.orders();
    RecordValues h = p.newOrder();
    // The number and the date are given with the order here, so the conversion gets past its first
    // checks and fails only where the trigger stops it.
    h.set(QStringLiteral("IRSALIYEO"), QStringLiteral("I-1"));
    h.set(QStringLiteral("IRSALIYETARIHI"), QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
    const shell::RecordOutcome saved = o.save(h, {packagingLine("UN", 100)});
    QVERIFY(saved.done());
    // The order's mark, the last step, fails: the note, its lines and its stock rows go with it.
    Query::exec(p.db, p.tr, QStringLiteral("create exception NOTE_REFUSED 'refused'"));
    // Committed before the trigger is made. In Firebird a definition takes effect with its commit,
    // and the trigger refers to the exception.
    p.tr.commitWrites();
    // Lets each update of an order through except the one that sets its result to "Olumlu". That
    // is the conversion's mark on the order.
    Query::exec(p.db, p.tr,
                QStringLiteral("create trigger SIPARIS_REFUSE for SIPARIS before update as begin if (new.SONUC = "
                               "'Olumlu') then exception NOTE_REFUSED; end"));
    p.tr.commitWrites();
    // The error is not turned into a refused outcome but reaches the caller. The cast to void says
    // that the result is not used.
    QVERIFY_THROWS_EXCEPTION(DbError, (void)o.toDeliveryNote(saved.key, true));
    // The note, its lines and the stock rows were written before the mark failed, so empty tables
    // show that the whole conversion was undone.
    for (const char* table : {"irsaliye", "irsaliyehareketi", "stokhareketi"})
        QCOMPARE(p.count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), 0);
    QCOMPARE(o.order(saved.key)->text(QStringLiteral("SONUC")), QStringLiteral("Beklemede"));
    // The card's remaining quantity may be null when nothing was posted, hence the coalesce.
    QCOMPARE(
        Query::scalar(p.db, p.tr, QStringLiteral("select coalesce(kalanstokmiktari, 0) from stok where stokno = 'UN'"))
            .toDouble(),
        0.0);
}

void TestProduction::thePackagingWindowTurnsAnOrderIntoADeliveryNote()
{
    Packaging p;
    // The delivery note has a window and a right of its own, and it is opened after the
    // conversion.
    for (const char* module : {"ambalaj", "irsaliye"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    production::PackagingOrders o = p.orders();
    const shell::RecordOutcome saved = o.save(p.newOrder(), {packagingLine("UN", 100)});
    QVERIFY(saved.done());
    QStringList opened;
    p.opener.setShower([&](QDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        if (!w) {
            dialog.close();
            return;
        }
        w->show();
        // A double-click on the note number does nothing while the order is locked.
        QVERIFY(!w->IrsaliyeNoDoubleClick());
        QVERIFY(w->btn_degistirClick());
        // A real double-click on the box and not a call of the method, so the connection between
        // the two is tested too.
        QTest::mouseDClick(w->editor(QStringLiteral("IRSALIYEO")), Qt::LeftButton);
        // Built from the number of the order shown, the same way as deliveryNumber does it.
        const QString number = QStringLiteral("SIP") + w->shownOrder().text(QStringLiteral("SIPARISNO"));
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("IRSALIYEO")))->text(), number);
        // The number has to be stored before the conversion, which reads the order from the table.
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        p.messages.answers = {true};
        QVERIFY(w->btn_irsaliyelestir->isEnabled());
        QVERIFY(w->IrsaliyelestirClick());
        QCOMPARE(p.count(QStringLiteral("select count(*) from irsaliye where irsaliyeo = :n"),
                         {{QStringLiteral("n"), number}}),
                 1);
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opened, (QStringList{"nor::production::Tfrm_ambalaj", "nor::orders::Tfrm_irsaliye"}));
}

void TestProduction::thePackagingOrderPrintsShowTheOrderAndItsLines_data()
{
    QTest::addColumn<QString>("item");
    // The layout file the command prints. The test copies only this one, so a command that asked
    // for another would find no file.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("needsReportRight");
    QTest::newRow("2.Sipariş Formu") << QStringLiteral("2.Sipariş Formu") << QStringLiteral("siparis2.frf") << true;
    QTest::newRow("Sipariş (FR3)") << QStringLiteral("Sipariş (FR3)") << QStringLiteral("siparis.fr3") << true;
    QTest::newRow("Resimli Sipariş Formu")
        << QStringLiteral("Resimli Sipariş Formu") << QStringLiteral("siparisresimli1.fr3") << false;
}

void TestProduction::thePackagingOrderPrintsShowTheOrderAndItsLines()
{
    QFETCH(QString, item);
    QFETCH(QString, layout);
    QFETCH(bool, needsReportRight);
    Packaging p;
    shipLayouts(p.folder.path(), {layout});
    // A name that differs from the code, so that finding it on the page shows that the name is
    // printed. For the second line both are the same.
    RecordValues film = packagingLine("FILM", 120);
    film.set(QStringLiteral("STOKADI"), QStringLiteral("Streç Film"));
    const shell::RecordOutcome saved = p.orders().save(p.newOrder(), {film, packagingLine("TUZ", 150)});
    QVERIFY(saved.done());
    const QString number = p.orders().order(saved.key)->text(QStringLiteral("SIPARISNO"));
    // Without the report right first and then with it, on the same stored order.
    for (const bool reportRight : {false, true}) {
        test::grantRights(p.db, QStringLiteral("ambalaj"),
                          test::fullWith(shell::Right::RAPOR, reportRight ? "E" : "H"));
        QString text;
        int prints = 0;
        p.messages.shown.clear();
        p.opener.setShower([&](QDialog& dialog) {
            auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
            QVERIFY(w);
            w->show();
            // Takes the place of the print preview. The report is read back as text, and the
            // counter shows whether the command got this far.
            w->showPrint = [&](production::PackagingPrint& print) {
                ++prints;
                text = pdfText(print.report, p.folder.path(), QStringLiteral("order.pdf"));
            };
            // The command is found by its caption in the menu of the prints. If two had the same
            // caption, the last would be taken.
            QAction* command = nullptr;
            for (QAction* a : w->findChild<QMenu*>(QStringLiteral("SiparisCiktilari1"))->actions())
                if (a->text() == item) command = a;
            QVERIFY(command);
            command->trigger();
            w->close();
        });
        QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
        // The command must stop before it builds the print. The form with the pictures asks for no
        // report right and goes on in both rounds.
        if (needsReportRight && !reportRight) {
            QCOMPARE(prints, 0);
            QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
            continue;
        }
        QCOMPARE(prints, 1);
        // The number and the account come from the order, the other two from its lines, so both
        // parts of the layout have to be filled.
        for (const QString& shown :
             {number, QStringLiteral("Alıcı A.Ş."), QStringLiteral("Streç Film"), QStringLiteral("TUZ")})
            QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" not in:\n") + text));
    }
}

void TestProduction::thePackagingReportDesignsItsLayoutsAndCloses()
{
    Packaging p;
    shipLayouts(p.folder.path(), {QStringLiteral("ambalajraporu1.frf"), QStringLiteral("ambalajraporu2.frf"),
                                  QStringLiteral("ambalajraporu3.frf")});
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    QStringList designed;
    bool closed = false;
    p.opener.setShower([&](QDialog& dialog) {
        // The shower sees two windows. The order window opens the report window and waits for it,
        // so the part below runs before this branch closes the order window.
        if (auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog)) {
            w->show();
            QVERIFY(w->AmbalajRaporlariClick(false));
            w->close();
            return;
        }
        auto* r = qobject_cast<production::Tfrm_ambalajraporlari*>(&dialog);
        QVERIFY(r);
        r->show();
        // Takes the place of the designer and only notes which layout it was given.
        r->openDesigner = [&](Report& report) { designed << QFileInfo(report.fileName()).fileName(); };
        // "Düzenle": each layout in the designer, in the menu's order.
        const QList<QAction*> items = r->mnu_duzenle->actions();
        // One entry for each of the three layouts copied above.
        QCOMPARE(items.size(), 3);
        for (QAction* a : items) a->trigger();
        // The list's pop-up: its tools, and its layout kept in the program folder.
        const QList<QAction*> popup = r->pm_grid->actions();
        // The pop-up of the list has two entries: the first opens the tools, the second stores the
        // layout of the table.
        QCOMPARE(popup.size(), 2);
        QCOMPARE(popup.at(0)->text(), QStringLiteral("Tablo Özeliklerini Aç"));
        popup.at(1)->trigger();
        QCOMPARE(p.messages.last(), QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
        QVERIFY(QFile::exists(QDir(p.folder.path()).filePath(QStringLiteral("AMBALAJRAPORTABLOAYAR.ini"))));
        QAction* close = nullptr;
        for (QAction* a : r->findChildren<QAction*>())
            if (a->text() == QLatin1String("Kapat")) close = a;
        QVERIFY(close);
        QCOMPARE(close->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        close->trigger();
        // The window has to have gone after the command. The value is read here because the window
        // may not exist once open() has returned.
        closed = !r->isVisible();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(designed, (QStringList{"ambalajraporu1.frf", "ambalajraporu2.frf", "ambalajraporu3.frf"}));
    QVERIFY(closed);
}

void TestProduction::thePackagingReportListsGroupsAndPrintsTheLines()
{
    Packaging p;
    shipLayouts(p.folder.path(), {QStringLiteral("ambalajraporu1.frf"), QStringLiteral("ambalajgrupraporu1.frf")});
    production::PackagingOrders o = p.orders();
    RecordValues film = packagingLine("FILM", 120);
    film.set(QStringLiteral("STOKADI"), QStringLiteral("Streç Film"));
    QVERIFY(o.save(p.newOrder(), {film, packagingLine("TUZ", 150)}).done());
    // An order of the other account with a number that is easy to find. It must be missing from
    // the report once the list is limited to C1.
    RecordValues other = p.newOrder();
    other.set(QStringLiteral("CARIKOD"), QStringLiteral("C2"));
    other.set(QStringLiteral("SIPARISNO"), QStringLiteral("B-7"));
    QVERIFY(o.save(other, {packagingLine("UN", 100)}).done());
    // A line of another company stays out of every list.
    Query::exec(p.db, p.tr,
                QStringLiteral("insert into ambalajhareket (kayitno, sirketkodu, carikod, stokkodu, miktar) values "
                               "(999, 'X9', 'C1', 'GIZLI', 5)"));
    p.tr.commitWrites();

    // Without both special rights "Detaylar" opens nothing; "Diğer" opens the report for everybody.
    test::grantRights(p.db, QStringLiteral("ambalaj"), test::fullWith(shell::Right::OZELYETKI2, "H"));
    QStringList opened;
    QStringList texts;
    p.opener.setShower([&](QDialog& dialog) {
        opened << dialog.objectName();
        if (auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog)) {
            w->show();
            // The argument tells the two menu entries apart. With true the special right is asked
            // and refused here; with false the report opens without it.
            QVERIFY(!w->AmbalajRaporlariClick(true));
            QVERIFY(w->AmbalajRaporlariClick(false));
            w->close();
            return;
        }
        auto* r = qobject_cast<shell::ReportWindow*>(&dialog);
        QVERIFY(r);
        r->show();
        // Takes the place of the preview and keeps the text of each print. The count in the file
        // name keeps the second print from being written over the first.
        r->outputs().preview = [&](shell::LayoutPrint& print) {
            texts << pdfText(print.report, p.folder.path(), QStringLiteral("report%1.pdf").arg(texts.size()));
        };
        QVERIFY(r->listele());
        // The two lines of the first order and the one of the second. The line of company X9 is
        // not among them.
        QCOMPARE(r->listDataset().rowCount(), 3);
        // An account picked from the values entered fills both ends of the range.
        QStringList asked;
        // Takes the place of the picker and notes which table and column were asked for.
        r->pickDistinctValue = [&](const QString& table, const QString& column) -> std::optional<QString> {
            asked << table + QLatin1Char('.') + column;
            return QStringLiteral("C1");
        };
        r->distinctValueDblClick(QStringLiteral("edt_carikod2"));
        QCOMPARE(asked, QStringList{"AMBALAJHAREKET.CARIKOD"});
        // The double-click was on the upper end of the range, and the lower end has the same
        // value. The list is then limited to this one account.
        QCOMPARE(r->edits.value(QStringLiteral("edt_carikod1"))->text(), QStringLiteral("C1"));
        QVERIFY(r->listele());
        QCOMPARE(r->listDataset().rowCount(), 2);
        QVERIFY(r->yazdir(QStringLiteral("ambalajraporu1.frf")));
        // The group report needs a sort column first.
        QVERIFY(!r->IndexeGoreGrupRaporu1Click());
        QCOMPARE(p.messages.last(), QStringLiteral("Öncelikle İndex Secmelisiniz"));
        // Both ends are emptied, so the group report covers all accounts again.
        r->edits.value(QStringLiteral("edt_carikod1"))->clear();
        r->edits.value(QStringLiteral("edt_carikod2"))->clear();
        r->cmb_index1->setCurrentText(QStringLiteral("CARIKOD"));
        QVERIFY(r->IndexeGoreGrupRaporu1Click());
        r->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opened, (QStringList{"Tfrm_ambalaj", "Tfrm_ambalajraporlari"}));
    QCOMPARE(texts.size(), 2);
    // The first print follows the limited list: the film of C1 is there, while the order of C2 and
    // the line of the other company are not.
    QVERIFY2(texts[0].contains(QStringLiteral("Streç Film")) && !texts[0].contains(QStringLiteral("B-7")) &&
                 !texts[0].contains(QStringLiteral("GIZLI")),
             qPrintable(texts[0]));
    // One row per account: C1 with its two lines and 20 pieces, C2 with one line and 10.
    const QString grouped = texts[1].simplified();
    // In each group row the account is followed by its number of lines. The 30 is the sum of all
    // pieces, 20 for C1 and 10 for C2.
    QVERIFY2(grouped.contains(QStringLiteral("C1 2")) && grouped.contains(QStringLiteral("C2 1")) &&
                 grouped.contains(QStringLiteral("20")) && grouped.contains(QStringLiteral("30")),
             qPrintable(grouped));
}

void TestProduction::theNextOrderNumberCountsTheNumbersHoldingTheTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("next");
    // A-1 and A-2 hold the text, which makes two, so the next is 3. The number counts the orders
    // and does not look for the highest one.
    QTest::newRow("two hold it") << QStringLiteral("A-") << QStringLiteral("A-3");
    QTest::newRow("none holds it") << QStringLiteral("Z") << QStringLiteral("Z1");
    // The typed text's "_" and "%" are letters, not wildcards.
    QTest::newRow("underscore") << QStringLiteral("A_") << QStringLiteral("A_2");
    // No number holds a percent sign. As a wildcard it would match all four and give "%5".
    QTest::newRow("percent") << QStringLiteral("%") << QStringLiteral("%1");
}

void TestProduction::theNextOrderNumberCountsTheNumbersHoldingTheTypedText()
{
    QFETCH(QString, typed);
    Packaging p;
    production::PackagingOrders o = p.orders();
    // A_1 is there for the underscore. Read as a wildcard, "A_" would also match A-1 and A-2 and
    // give "A_4" instead of "A_2".
    for (const char* number : {"A-1", "A-2", "B-1", "A_1"}) {
        RecordValues h = p.newOrder();
        h.set(QStringLiteral("SIPARISNO"), QString::fromLatin1(number));
        QVERIFY(o.save(h, {packagingLine("UN", 100)}).done());
    }
    // Another company's order holding the text does not count.
    Query::exec(p.db, p.tr,
                QStringLiteral("insert into siparis (kayitno, sirketkodu, siparisno) values (900, 'X9', 'A-9')"));
    p.tr.commitWrites();
    QTEST(o.nextNumberAfter(typed), "next");
}

void TestProduction::thePackagingWindowFindsCopiesMarksAndLocksOrders()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    production::PackagingOrders o = p.orders();
    QList<qint64> keys;
    for (const char* number : {"A-1", "A-2"}) {
        RecordValues h = p.newOrder();
        h.set(QStringLiteral("SIPARISNO"), QString::fromLatin1(number));
        const shell::RecordOutcome saved = o.save(h, {packagingLine("UN", 100), packagingLine("TUZ", 150)});
        QVERIFY(saved.done());
        keys << saved.key;
    }
    // The first order is set back to a new one and its lock mark to null, so that the commands
    // further down have something to change.
    Query::exec(p.db, p.tr,
                QStringLiteral("update siparis set siparisdurumu = 'YENİ SİPARİŞ', kilit = null where kayitno = :k"),
                {{QStringLiteral("k"), keys[0]}});
    p.tr.commitWrites();
    QStringList files;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        QVERIFY(w);
        w->show();
        // "Sipariş Arama" moves the list to the picked order.
        QString searchedBy;
        // Takes the place of the order picker and notes the column it was to search by.
        w->pickOrder = [&](const QString& column) -> std::optional<qint64> {
            searchedBy = column;
            return keys[0];
        };
        QVERIFY(w->SiparisAramaClick());
        QCOMPARE(w->shownOrder().key, keys[0]);
        QCOMPARE(searchedBy, QString());  // no parameter rows: the picker's own first column

        // "Sonraki Sipariş Nosunu Ver" only while the order is open.
        auto* number = qobject_cast<QLineEdit*>(w->editor(QStringLiteral("SIPARISNO")));
        // The order is still locked, so its number may not be changed.
        QVERIFY(!w->SonrakiSiparisNoClick());
        QVERIFY(w->btn_degistirClick());
        // While an order is being changed the search is refused, as it would move the list away
        // from it.
        QVERIFY(!w->SiparisAramaClick());
        number->setText(QStringLiteral("A-"));
        QVERIFY(w->SonrakiSiparisNoClick());
        // A-1 and A-2 are stored, so "A-" is completed to A-3. The order being changed counts as
        // it is stored and not as it is typed.
        QCOMPARE(number->text(), QStringLiteral("A-3"));
        // A value entered before, while the order is open.
        w->pickDistinct = [](const shell::DistinctValueRequest& r) -> std::optional<QString> {
            return r.alan == QLatin1String("SATISTEMSILCISI") ? std::optional<QString>(QStringLiteral("AHMET"))
                                                              : std::nullopt;
        };
        QVERIFY(w->pickValue(QStringLiteral("SATISTEMSILCISI")));
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("SATISTEMSILCISI")))->text(),
                 QStringLiteral("AHMET"));
        // A copy needs the order saved first.
        QVERIFY(!w->UstBilgiKopyasiClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        // Gives up the typed number as well, so the order keeps its A number in the table.
        QVERIFY(w->btn_iptalClick());

        // The header copy: a new order of its own number, saved with its own lines.
        QVERIFY(w->UstBilgiKopyasiClick());
        QCOMPARE(p.messages.last(), production::PackagingOrders::kCopied);
        const RecordValues copy = w->shownOrder();
        // A key of its own, above those of the stored orders. The header has been copied, but it
        // is a new record.
        QVERIFY(copy.key > keys[1]);
        QCOMPARE(number->text(), QString::number(copy.key));
        QCOMPARE(copy.text(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
        QVERIFY(w->orderLines().isEmpty());
        // The copy brings no lines, and an order without lines cannot be saved. It is not refused
        // for good: the same order is saved below once it has one.
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(), production::PackagingOrders::kNoLines);
        QVERIFY(w->takeStock(p.flourKey, -1));
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(p.count(QStringLiteral("select count(*) from ambalajhareket where sipariskayitno = :k"),
                         {{QStringLiteral("k"), copy.key}}),
                 1);
        // The source keeps its two lines. The copy's line was stored under the copy's own key.
        QCOMPARE(p.count(QStringLiteral("select count(*) from ambalajhareket where sipariskayitno = :k"),
                         {{QStringLiteral("k"), keys[0]}}),
                 2);

        // Marked saved, then every order locked, the one without a lock mark too.
        w->pickOrder = [&](const QString&) -> std::optional<qint64> { return keys[0]; };
        QVERIFY(w->SiparisAramaClick());
        QVERIFY(w->EskiSiparisOlarakKaydetClick());
        // Read through the orders object and not from the window, so the change has to be in the
        // table.
        QCOMPARE(o.order(keys[0])->text(QStringLiteral("SIPARISDURUMU")), production::PackagingOrders::kSavedOrder);
        QVERIFY(w->TumSiparisleriKilitleClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Tüm Kayıtlar Kilitlendi."));
        // Null is asked for separately, because in SQL a null is neither equal to 'E' nor
        // different from it. Such an order would otherwise be missed by the check.
        QCOMPARE(p.count(QStringLiteral("select count(*) from siparis where kilit is null or kilit <> 'E'")), 0);

        // The pick-list files: only the window's own, in the program folder.
        w->openFile = [&](const QString& path) {
            files << path;
            return true;
        };
        QVERIFY(w->editPickList(QStringLiteral("TSONUC.txt")));
        // A name with a way out of the folder is refused before openFile is called, which is why
        // the list at the end holds one path.
        QVERIFY(!w->editPickList(QStringLiteral("../TSONUC.txt")));
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(files, QStringList{QDir(p.folder.path()).filePath(QStringLiteral("TSONUC.txt"))});
}

void TestProduction::thePackagingWindowsGuardedCommandsNeedTheirRights()
{
    Packaging p;
    // All rights but three. Each command below needs one of these, so its refusal has one cause.
    test::grantRights(p.db, QStringLiteral("ambalaj"),
                      test::rightsWithout({shell::Right::TAMYETKI, shell::Right::VERIVER, shell::Right::YENIKAYIT}));
    QVERIFY(p.orders().save(p.newOrder(), {packagingLine("UN", 100)}).done());
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        QVERIFY(w);
        w->show();
        int picked = 0;
        // Counts its calls. It has to stay at 0, which shows that the right is asked before the
        // picker is opened.
        w->pickDistinct = [&](const shell::DistinctValueRequest&) -> std::optional<QString> {
            ++picked;
            return QStringLiteral("D1");
        };
        QVERIFY(w->btn_degistirClick());
        // Both boxes ask for a right before they offer their values, although the order itself is
        // open for change.
        for (const char* column : {"DEPOKODU", "ONAYVEREN"}) {
            QVERIFY(!w->pickValue(QLatin1String(column)));
            QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
        }
        QCOMPARE(picked, 0);
        QVERIFY(w->btn_iptalClick());
        QVERIFY(!w->TabloBilgileriniDisariyaVerClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.VeriVer)"));
        // Storing the table's layout is refused too. The file is looked for at the end, because a
        // refusal that still wrote it would not be seen here.
        QVERIFY(!w->saveGridLayout());
        QVERIFY(!w->UstBilgiKopyasiClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(!QFile::exists(QDir(p.folder.path()).filePath(QStringLiteral("AMBALAJTABLOAYAR.ini"))));
    // The refused copy of the header left no second order.
    QCOMPARE(p.count(QStringLiteral("select count(*) from siparis")), 1);
}

void TestProduction::subcontractingFigures_data()
{
    QTest::addColumn<double>("received");
    QTest::addColumn<double>("lastDelivery");
    QTest::addColumn<double>("KALANMIKTAR");
    QTest::addColumn<double>("FIREMIKTARI");
    QTest::addColumn<bool>("arrivalStamped");
    // 100 were given: 100 - 80 = 20 are still out, and 20 - 15 = 5 count as waste.
    QTest::newRow("received 80, last delivery 15") << 80.0 << 15.0 << 20.0 << 5.0 << true;
    QTest::newRow("no last delivery: all that is out is waste") << 80.0 << 0.0 << 20.0 << 20.0 << true;
    // As long as nothing has come back, no arrival date is set.
    QTest::newRow("nothing received: no arrival date") << 0.0 << 0.0 << 100.0 << 100.0 << false;
}

void TestProduction::subcontractingFigures()
{
    QFETCH(double, received);
    QFETCH(double, lastDelivery);
    // Month, day, minute and second, without the hour: 12, 11, 35, 12. Two jobs of one day can
    // therefore get the same number, so the number does not identify a job.
    QCOMPARE(production::Subcontracting::jobNumber(QDateTime(QDate(2024, 12, 11), QTime(14, 35, 12))),
             QStringLiteral("12113512"));
    // An empty record as the state before. Each value in the job counts as changed against it.
    RecordValues before;
    RecordValues job;
    for (const auto& [c, v] :
         {std::pair{"VERILENMIKTAR", 100.0}, {"BIRIMFIYAT", 2.5}, {"KDVORANI", 18.0}, {"ODENENTUTAR", 100.0}})
        job.set(QLatin1String(c), v);
    job.set(QStringLiteral("GELENMIKTAR"), received);
    job.set(QStringLiteral("SONTESLIMMIKTARI"), lastDelivery);
    const QDate today(2024, 12, 12);
    // Computes in place. The day is passed in and not read from the clock, so the arrival date can
    // be compared.
    production::Subcontracting::recompute(job, before, today);
    QCOMPARE(job.number(QStringLiteral("KDVTUTARI")), 45.0);
    QCOMPARE(job.number(QStringLiteral("TOPLAMTUTAR")), 295.0);
    QCOMPARE(job.number(QStringLiteral("KALANTUTAR")), 195.0);
    QFETCH(double, KALANMIKTAR);
    QFETCH(double, FIREMIKTARI);
    QFETCH(bool, arrivalStamped);
    QCOMPARE(job.number(QStringLiteral("KALANMIKTAR")), KALANMIKTAR);
    QCOMPARE(job.number(QStringLiteral("FIREMIKTARI")), FIREMIKTARI);
    // Without a stamp the value is empty and its date is the null date, which is what QDate()
    // gives.
    QCOMPARE(job.values.value(QStringLiteral("URUNGELISTARIHI")).toDateTime().date(), arrivalStamped ? today : QDate());
    // Left again unchanged a day later: the arrival date stays.
    const RecordValues stamped = job;
    production::Subcontracting::recompute(job, stamped, today.addDays(1));
    QCOMPARE(job.values.value(QStringLiteral("URUNGELISTARIHI")),
             stamped.values.value(QStringLiteral("URUNGELISTARIHI")));
}

void TestProduction::aSubcontractingJobPostsItsFeePaymentAndStockInOneUnit()
{
    Packaging p;
    // Without a condition, so all cards open at 10. The remaining quantities below start from
    // there.
    Query::exec(p.db, p.tr, QStringLiteral("update stok set stokacilismiktari = 10, kalanstokmiktari = 10"));
    p.tr.commitWrites();
    production::Subcontracting book(p.db, p.session.ctx);
    RecordValues job = subcontractingJob(book);
    const shell::RecordOutcome saved = book.save(job);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    const QVariantHash key{{QStringLiteral("k"), double(saved.key)}};
    // The key of the cash row itself. The account row of the payment points to it, while the row
    // of the fee points to the job.
    const QString cashKey =
        Query::scalar(p.db, p.tr, QStringLiteral("select kayitno from kasa where evrakkayitno = :k"), key).toString();
    const auto ledger = [&] {
        return test::rowTexts(p.db, p.tr,
                              QStringLiteral("select evrakcinsi, islemturu, borc, alacak, ozelkod1, evrakkayitno "
                                             "from cari_hareket where carikod = 'C1' order by kayitno"));
    };
    // The fee is a credit of 295 on the subcontractor's account and the payment a debit of 100.
    // They are two rows with sources of their own.
    QCOMPARE(ledger(), (QStringList{QStringLiteral("FASON|C.Hareket|0|295|FASON HAKEDİŞ|%1").arg(saved.key),
                                    QStringLiteral("KASA|Nakit|100|0|FASON ÖDEMESİ|%1").arg(cashKey)}));
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select islemturu, tutar, gelir, gider, ozelkod1 from kasa")),
             QStringList{"Gider|100|0|100|FASON ÖDEMESİ"});
    const auto stockRows = [&] {
        return test::rowTexts(p.db, p.tr,
                              QStringLiteral("select stokno, islemturu, girismiktar, giristutar, cikismiktar, "
                                             "cikistutar, miktar2, ozelalan from stokhareketi where islemcinsi = "
                                             "'FASON' order by stokno"));
    };
    // 80 were received, of which the waste of 5 is taken off: 75 come into stock, valued at 75 ×
    // 2.5 = 187.5, with the 80 kept beside it. The goods given out leave in full.
    QCOMPARE(stockRows(),
             (QStringList{"TUZ|GİRİŞ|75|187.5|<null>|<null>|80|FİRE :5", "UN|ÇIKIŞ|<null>|<null>|100|250|100|<null>"}));
    const auto remaining = [&](const char* code) {
        return Query::scalar(p.db, p.tr, QStringLiteral("select kalanstokmiktari from stok where stokno = :c"),
                             {{QStringLiteral("c"), QString::fromLatin1(code)}})
            .toDouble();
    };
    // 10 - 100 = -90 for what was given out and 10 + 75 = 85 for what came back.
    QCOMPARE(remaining("UN"), -90.0);
    QCOMPARE(remaining("TUZ"), 85.0);
    // 100 paid less the fee of 295. The account's balance is counted again with its rows.
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select bakiye from firmalar where carikod = 'C1'")).toDouble(),
             -195.0);

    // Saved again: one row of each kind. Then no payment, no fee and no stock rows: every earlier row goes.
    RecordValues again = *book.job(saved.key);
    QVERIFY(book.save(again).done());
    QCOMPARE(ledger().size(), 2);
    QCOMPARE(stockRows().size(), 2);
    // The payment, the fee and the stock are switched off one by one. A save without them must
    // take back what earlier saves posted, and not just post nothing.
    again.set(QStringLiteral("ODENENTUTAR"), 0.0);
    again.set(QStringLiteral("FASONCH"), QStringLiteral("H"));
    again.set(QStringLiteral("STOKISLE"), QStringLiteral("H"));
    QVERIFY(book.save(again).done());
    QCOMPARE(ledger(), QStringList{});
    QCOMPARE(p.count(QStringLiteral("select count(*) from kasa")), 0);
    QCOMPARE(stockRows(), QStringList{});
    QCOMPARE(remaining("UN"), 10.0);
    // With its rows gone the account is back at 0.
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select bakiye from firmalar where carikod = 'C1'")).toDouble(),
             0.0);
}

void TestProduction::aRefusedSubcontractingPostingLeavesNoPartOfTheJob()
{
    Packaging p;
    production::Subcontracting book(p.db, p.session.ctx);
    RecordValues job = subcontractingJob(book);
    // The missing batch number is found before anything is written. The second case below gets
    // further and has to be undone.
    job.set(QStringLiteral("PARTINO"), QVariant());
    QCOMPARE(book.save(job).message, QStringLiteral("Parti no Boş Olamaz"));
    // A stock row without a stock code is refused by the stock ledger after the job and its
    // account rows were written: the unit rolls back whole.
    job = subcontractingJob(book);
    job.set(QStringLiteral("VERILENURUNKODU"), QVariant());
    // Only the outcome is checked and not its text, as the reason comes from the stock ledger. The
    // empty tables after it are what counts.
    QVERIFY(!book.save(job).done());
    QCOMPARE(p.count(QStringLiteral("select count(*) from fason")), 0);
    QCOMPARE(p.count(QStringLiteral("select count(*) from cari_hareket")), 0);
    QCOMPARE(p.count(QStringLiteral("select count(*) from kasa")), 0);
    QCOMPARE(p.count(QStringLiteral("select count(*) from stokhareketi")), 0);
}

void TestProduction::twoJobsWithOneNumberKeepEachOthersRows()
{
    Packaging p;
    production::Subcontracting book(p.db, p.session.ctx);
    const shell::RecordOutcome first = book.save(subcontractingJob(book));
    QVERIFY(first.done());
    // The copy keeps the job number of its source, so the two can only be told apart by their
    // keys.
    const shell::RecordOutcome copy = book.copy(first.key);
    QVERIFY(copy.done());
    QCOMPARE(book.job(copy.key)->text(QStringLiteral("FASONISNO")),
             book.job(first.key)->text(QStringLiteral("FASONISNO")));
    QCOMPARE(p.count(QStringLiteral("select count(*) from kasa")), 1);  // the copy posts nothing yet
    QVERIFY(book.save(*book.job(copy.key)).done());
    // Saving the first again must replace its own rows. If rows were found by the job number, this
    // save would remove those of the copy.
    QVERIFY(book.save(*book.job(first.key)).done());
    QCOMPARE(p.count(QStringLiteral("select count(*) from kasa")), 2);
    QCOMPARE(p.count(QStringLiteral("select count(*) from cari_hareket where evrakcinsi = 'KASA'")), 2);
    // Two stock rows for each of the two jobs.
    QCOMPARE(p.count(QStringLiteral("select count(*) from stokhareketi where islemcinsi = 'FASON'")), 4);
    // Takes the copy's cash row, its two account rows and its two stock rows along. What is left
    // belongs to the first job.
    QVERIFY(book.remove(copy.key).done());
    QCOMPARE(p.count(QStringLiteral("select count(*) from kasa")), 1);
    QCOMPARE(p.count(QStringLiteral("select count(*) from cari_hareket")), 2);
    QCOMPARE(p.count(QStringLiteral("select count(*) from stokhareketi where islemcinsi = 'FASON'")), 2);
}

void TestProduction::theSubcontractingWindowIsReachedFromTheMenuAndSavesAJob()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("fason"), shell::Rights::full());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_fason*>(&dialog);
        QVERIFY(w);
        w->show();
        // Yeni opens the subcontractor picker at once; it is cancelled here and the accounts taken below.
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->takeAccount(QStringLiteral("C1"), QStringLiteral("Alıcı A.Ş."), false));
        // The flag picks the side: false is the subcontractor and true the supplier.
        QVERIFY(w->takeAccount(QStringLiteral("C2"), QStringLiteral("Satıcı Ltd."), true));
        // False puts the stock into the place of the goods given out, the ones that leave the
        // stock when the job is posted.
        QVERIFY(w->takeStock(p.flourKey, false));
        for (const auto& [c, v] :
             {std::pair{"PARTINO", "P-7"}, {"VERILENMIKTAR", "100"}, {"BIRIMFIYAT", "2,5"}, {"KDVORANI", "18"}})
            qobject_cast<QLineEdit*>(w->editor(QLatin1String(c)))->setText(QString::fromUtf8(v));
        // The boxes were filled by setText, which does not signal that they were left. This call
        // makes the window read them and compute the figures.
        w->fieldLeft();
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("TOPLAMTUTAR")))->text(), QStringLiteral("295,00"));
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        // The fee was posted by the window's save, with the marks a new job has by default.
        QCOMPARE(p.count(QStringLiteral("select count(*) from cari_hareket where evrakcinsi = 'FASON'")), 1);
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Üretim Modülü/Fason Takip")),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestProduction::aUsdSubcontractingJobsStockRowsCarryItsRate_data()
{
    QTest::addColumn<bool>("rated");      ///< the rate table has the job day's USD rate
    QTest::addColumn<QString>("stored");  ///< the job's stock row: currency, rate and amount
    // 100 × 2.5 = 250, kept in USD with the rate beside it and not turned into TL.
    QTest::newRow("the day's rate") << true << QStringLiteral("USD|34.5|250");
    // Without a rate the save is refused, so there is no stock row to look at.
    QTest::newRow("no rate") << false << QString();
}

// The stock rows of a USD subcontracting job were stored without their
// currency: stock figures counted 250 USD as 250 TL.
void TestProduction::aUsdSubcontractingJobsStockRowsCarryItsRate()
{
    QFETCH(bool, rated);
    QFETCH(QString, stored);
    Packaging p;
    test::grantRights(p.db, QStringLiteral("fason"), shell::Rights::full());
    // Today, since the window dates a new job with the present day. The same day is expected in
    // the message about the missing rate.
    const QDate day = QDate::currentDate();
    if (rated)
        test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("ALISTUTARI"), 34.0},
                         {QStringLiteral("SATISTUTARI"), 34.5},
                         {QStringLiteral("TARIH"), QDateTime(day, QTime(0, 0))}});
    p.tr.commitWrites();
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_fason*>(&dialog);
        QVERIFY(w);
        w->show();
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->takeAccount(QStringLiteral("C1"), QStringLiteral("Alıcı A.Ş."), false));
        QVERIFY(w->takeAccount(QStringLiteral("C2"), QStringLiteral("Satıcı Ltd."), true));
        QVERIFY(w->takeStock(p.flourKey, false));
        for (const auto& [c, v] : {std::pair{"PARTINO", "P-8"}, {"VERILENMIKTAR", "100"}, {"BIRIMFIYAT", "2,5"}})
            qobject_cast<QLineEdit*>(w->editor(QLatin1String(c)))->setText(QString::fromUtf8(v));
        // The stock mark is switched on as well, because without it the job would write no stock
        // row.
        for (const auto& [c, v] : {std::pair{"PARABIRIMI", "USD"}, {"STOKISLE", "E"}})
            qobject_cast<QComboBox*>(w->editor(QLatin1String(c)))->setCurrentText(QString::fromUtf8(v));
        w->fieldLeft();
        p.messages.answers = {true};
        p.messages.shown.clear();
        // The job is refused as a whole when its day has no rate, and not stored without the stock
        // rows.
        QCOMPARE(w->btn_kaydetClick(), rated);
        if (!rated)
            QVERIFY2(
                p.messages.shown.join(QLatin1Char('\n')).contains(shell::DayRate::missing(QStringLiteral("USD"), day)),
                qPrintable(p.messages.shown.join(QLatin1Char('\n'))));
        QCOMPARE(test::rowTexts(p.db, p.tr,
                                QStringLiteral("select evrakparabirimi, evrakkuru, cikistutar from stokhareketi where "
                                               "islemcinsi = 'FASON'")),
                 stored.isEmpty() ? QStringList() : QStringList{stored});
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Üretim Modülü/Fason Takip")),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestProduction::dyeWorksFigures_data()
{
    QTest::addColumn<QString>("basis");
    QTest::addColumn<double>("typed");  // an amount typed before
    QTest::addColumn<double>("TOPLAMTUTAR");
    QTest::addColumn<double>("KDVTUTARI");
    QTest::addColumn<double>("GENELTOPLAM");
    // 500 × 3 = 1500, with 270 VAT. On the quantity out it is 470 × 3 = 1410 and 253.8.
    QTest::newRow("on the quantity in") << "GİRİŞ" << 0.0 << 1500.0 << 270.0 << 1770.0;
    QTest::newRow("on the quantity out") << "ÇIKIŞ" << 0.0 << 1410.0 << 253.8 << 1663.8;
    // Without a basis the amount typed before stays as it is, and only the VAT and the total are
    // worked out from it.
    QTest::newRow("no basis keeps the typed amount") << "" << 1000.0 << 1000.0 << 180.0 << 1180.0;
}

void TestProduction::dyeWorksFigures()
{
    QFETCH(QString, basis);
    QFETCH(double, typed);
    RecordValues b;
    for (const auto& [c, v] :
         {std::pair{"GIRISMIKTARI", 500.0}, {"CIKISMIKTARI", 470.0}, {"BIRIMFIYAT", 3.0}, {"KDVORANI", 18.0}})
        b.set(QLatin1String(c), v);
    b.set(QStringLiteral("HESAPSEKLI"), basis);
    // Set before the computing. With a basis it is written over; without one it is what the rest
    // is computed from.
    b.set(QStringLiteral("TOPLAMTUTAR"), typed);
    production::DyeWorks::recompute(b);
    QFETCH(double, TOPLAMTUTAR);
    QFETCH(double, KDVTUTARI);
    QFETCH(double, GENELTOPLAM);
    // 500 in less 470 out. The waste is the same for all rows, whatever the amount is based on.
    QCOMPARE(b.number(QStringLiteral("FIREMIKTARI")), 30.0);
    QCOMPARE(b.number(QStringLiteral("TOPLAMTUTAR")), TOPLAMTUTAR);
    QVERIFY(qAbs(b.number(QStringLiteral("KDVTUTARI")) - KDVTUTARI) < 1e-9);
    QVERIFY(qAbs(b.number(QStringLiteral("GENELTOPLAM")) - GENELTOPLAM) < 1e-9);
}

void TestProduction::aDyeWorksBatchPostsItsRecomputedFeeOnceAndRemovesItWhenAsked()
{
    Packaging p;
    production::DyeWorks book(p.db, p.session.ctx);
    RecordValues b = book.newBatch(Packaging::kPackagingDay);
    // The slip number starts as the batch's key.
    QCOMPARE(b.text(QStringLiteral("FISNO")), QString::number(b.key));
    // A new batch posts nothing to the account until this mark is set to "E".
    QCOMPARE(b.text(QStringLiteral("BCH")), QStringLiteral("H"));
    for (const auto& [c, v] : {std::pair<const char*, QVariant>{"BOYAHANECARIKODU", QStringLiteral("C1")},
                               {"BOYAHANECARIUNVAN", QStringLiteral("Boyacı")},
                               {"KUMASCICARIUNVAN", QStringLiteral("Çok Uzun Ünvanlı Kumaşçı Tekstil A.Ş.")},
                               {"SONUC", QStringLiteral("BOYAHANEDEN ALINDI")},
                               {"GIRISMIKTARI", 500.0},
                               {"BIRIMFIYAT", 3.0},
                               {"KDVORANI", 18.0},
                               {"BCH", QStringLiteral("E")},
                               // A total left over from before the price was typed: the save computes it again.
                               {"GENELTOPLAM", 10.0}})
        b.set(QLatin1String(c), v);
    QVERIFY(book.save(b).done());
    // Reads all account rows and not only those of the batch, so a row left over from an earlier
    // save would be seen.
    const auto rows = [&] {
        return test::rowTexts(p.db, p.tr,
                              QStringLiteral("select evrakcinsi, islemturu, evrakno, borc, alacak, ozelkod1, "
                                             "evrakdurumu from cari_hareket order by kayitno"));
    };
    // 500 × 3 = 1500 plus 270 VAT is the credit of 1770. The long title and the status are cut to
    // what the ledger's columns take, the status to 15 characters.
    const QString row = QStringLiteral("Bhane|C.Hareket|%1|0|1770|Çok Uzun Ünvanlı Kumaşçı|BOYAHANEDEN ALI").arg(b.key);
    QCOMPARE(rows(), QStringList{row});
    // The leftover total of 10 was replaced, so the record and its account row agree.
    QCOMPARE(book.batch(b.key)->number(QStringLiteral("GENELTOPLAM")), 1770.0);
    // A second save replaces the row and does not add another.
    QVERIFY(book.save(*book.batch(b.key)).done());
    QCOMPARE(rows(), QStringList{row});
    RecordValues off = *book.batch(b.key);
    // Taking the mark off removes the row at the next save, and the balance below goes back to 0.
    off.set(QStringLiteral("BCH"), QStringLiteral("H"));
    QVERIFY(book.save(off).done());
    QCOMPARE(rows(), QStringList{});
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select bakiye from firmalar where carikod = 'C1'")).toDouble(),
             0.0);
}

void TestProduction::theDyeWorksWindowIsReachedFromTheMenuAndSavesABatch()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("boyahane"), shell::Rights::full());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_boyahane*>(&dialog);
        QVERIFY(w);
        w->show();
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        QVERIFY(w->btn_yeniClick());
        // False stands for the dye works' account, the one the fee is posted to.
        QVERIFY(w->takeAccount(QStringLiteral("C1"), QStringLiteral("Boyacı"), false));
        QVERIFY(w->takeStock(p.flourKey));
        for (const auto& [c, v] : {std::pair{"GIRISMIKTARI", "500"}, {"BIRIMFIYAT", "3"}, {"KDVORANI", "18"}})
            qobject_cast<QLineEdit*>(w->editor(QLatin1String(c)))->setText(QString::fromUtf8(v));
        // The window's own mark for posting, which a new batch has at "H".
        qobject_cast<QComboBox*>(w->editor(QStringLiteral("BCH")))->setCurrentText(QStringLiteral("E"));
        w->fieldLeft();
        // Computed by the window from the boxes when they are left, before anything is saved.
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("GENELTOPLAM")))->text(),
                 QStringLiteral("1.770,00"));
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        QCOMPARE(p.count(QStringLiteral("select count(*) from cari_hareket where evrakcinsi = 'Bhane'")), 1);
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Üretim Modülü/Boyahane")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// "Kayıt Ara Ctrl+F" and the menu's "Arama" (Ctrl+F) find a batch by its dye works' title and show it; while a
// batch is entered the search stays shut.
void TestProduction::theDyeWorksSearchMovesTheListToTheBatchFound()
{
    Packaging p;
    shell::Rights rights = shell::Rights::full();
    // The batches inserted below name no user who entered them. With this right at "H" the window
    // lists them.
    rights.set(shell::Right::KENDIKAYDINIGOR, QStringLiteral("H"));
    test::grantRights(p.db, QStringLiteral("boyahane"), rights);
    for (const auto& [key, works] : {std::pair{901, "MAVİ BOYA"}, {902, "KIRMIZI BOYA"}, {903, "YEŞİL BOYA"}})
        Query::exec(p.db, p.tr,
                    QStringLiteral("insert into boyahane (kayitno, sirketkodu, fisno, boyahanecariunvan, kilit) "
                                   "values (:k, :c, :f, :u, 'H')"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("c"), kCompany},
                     {QStringLiteral("f"), QStringLiteral("F-%1").arg(key)},
                     {QStringLiteral("u"), QString::fromUtf8(works)}});
    p.tr.commitWrites();
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_boyahane*>(&dialog);
        QVERIFY(w);
        w->show();
        // The window opens at the batch with the highest key.
        QCOMPARE(w->shownBatch().key, 903);
        QCOMPARE(w->btn_ara->text(), QStringLiteral("Kayıt Ara Ctrl+F"));
        // Prepares the answer to a picker that is not open yet. The timer fires once the picker
        // runs its event loop, so this has to be called before the click that opens it.
        const auto findIn = [](const QString& text) {
            QTimer::singleShot(0, [text] {
                auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
                QVERIFY(picker);
                QCOMPARE(picker->windowTitle(), QStringLiteral("Boyahane Kayıt Arama"));
                picker->edt_ara->setText(text);
                // The typed text narrows the list down to the one batch, so accepting the picker
                // takes that one.
                QCOMPARE(picker->list().rowCount(), 1);
                picker->OKBtnClick();
            });
        };
        findIn(QStringLiteral("KIR"));
        w->btn_ara->click();
        QCOMPARE(w->shownBatch().key, 902);
        QCOMPARE(w->shownBatch().text(QStringLiteral("FISNO")), QStringLiteral("F-902"));
        findIn(QStringLiteral("MAV"));
        // The menu's command leads to the same search as the button.
        w->Arama1->trigger();
        QCOMPARE(w->shownBatch().key, 901);
        // A batch being entered keeps the list where it is.
        QVERIFY(w->btn_degistirClick());
        // The button is off while a batch is open, and the method behind it refuses by itself as
        // well.
        QVERIFY(!w->btn_ara->isEnabled());
        QVERIFY(!w->KayitAraClick());
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Üretim Modülü/Boyahane")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestProduction::aPrintOrderTakesItsCustomerAndIntermediaryFromTheirCards()
{
    Packaging p;
    // The parts the print order joins: district, tax office and number, and two phone numbers. The
    // city and street come from the account as it was added.
    Query::exec(p.db, p.tr,
                QStringLiteral("update firmalar set ilce = 'Çankaya', v_dairesi = 'Kızılbey', v_no = '123', tel1 = "
                               "'3121', cep_tel = '5321', ilgili = 'Ayşe' where carikod = 'C1'"));
    p.tr.commitWrites();
    production::PrintingOrders book(p.db, p.session.ctx);
    RecordValues order = book.newOrder(Packaging::kPackagingDay);
    QCOMPARE(order.text(QStringLiteral("SIPARISNO")), QString::number(order.key));
    // A print order without a customer is refused. The same record is saved further down once it
    // has one.
    QCOMPARE(book.save(order).message, QStringLiteral("Müşteri Boş Olamaz"));
    QVERIFY(book.takeAccount(order, p.buyerKey, false));
    // The seller's key was not kept by the world, so it is looked up here.
    const qint64 seller =
        Query::scalar(p.db, p.tr, QStringLiteral("select firma_kodu from firmalar where carikod = 'C2'")).toLongLong();
    QVERIFY(book.takeAccount(order, seller, true));
    // A key that no account has. The answer is false, and the seller taken before stays in the
    // order, as the stored row shows.
    QVERIFY(!book.takeAccount(order, 999999, true));
    order.set(QStringLiteral("TUTAR"), 500.0);
    QVERIFY(book.save(order).done());
    // The parts are joined with blanks in the address and with a hyphen in the tax and phone
    // fields. The seller has no phone numbers, so only the hyphen is left of his.
    QCOMPARE(test::rowTexts(p.db, p.tr,
                            QStringLiteral("select carikod, cariadres, vdairesino, tel, satistemsilcisi, aracicarikod, "
                                           "aracitel, tutar, kartutari from maatbaa")),
             QStringList{"C1|Cadde 1 Çankaya ANKARA|Kızılbey-123|3121-5321|Ayşe|C2|-|500|<null>"});
    // A print order is stored without a row on the customer's account, even with an amount of 500.
    QCOMPARE(p.count(QStringLiteral("select count(*) from cari_hareket")), 0);
}

void TestProduction::thePrintingWindowRefusesAnOrderWithoutCustomer()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("matbaa"), shell::Rights::full());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<production::Tfrm_matbaa*>(&dialog);
        QVERIFY(w);
        w->show();
        // The customer picker opens with Yeni and is cancelled.
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        QVERIFY(w->btn_yeniClick());
        p.messages.answers = {true};
        p.messages.shown.clear();
        // The picker was cancelled, so the order has no customer yet. The window passes the
        // refusal on as a message and keeps the order open.
        QVERIFY(!w->btn_kaydetClick());
        QVERIFY(p.messages.shown.contains(QStringLiteral("Müşteri Boş Olamaz")));
        // The order that was refused is given its customer and saved. Nothing has to be entered
        // twice.
        QVERIFY(w->takeAccount(p.buyerKey, false));
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        QCOMPARE(w->dataset().rowCount(), 1);
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Matbaa-Basım")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// The stock and account card buttons open their windows through the opener, whose gate asks the
// card windows' own rights: without the "cari" right the account cards stay shut.
void TestProduction::thePrintingWindowsCardButtonsOpenTheCardWindowsUnderTheirOwnRights()
{
    Packaging p;
    for (const char* module : {"matbaa", "stok"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    shell::Rights noCards = shell::Rights::full();
    // The account cards get a rights row, but with the right to open the window taken out of it.
    noCards.set(shell::Right::FORMGIRISI, QStringLiteral("H"));
    test::grantRights(p.db, QStringLiteral("cari"), noCards);
    QStringList opened;
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        // The part after the last "::", so the names can be compared without their namespaces.
        opened << QString::fromLatin1(dialog.metaObject()->className()).section(QStringLiteral("::"), -1);
        auto* w = qobject_cast<production::Tfrm_matbaa*>(&dialog);
        // A card window opened by one of the buttons. It is noted and closed at once, so the click
        // returns to the test.
        if (!w) {
            dialog.close();
            return;
        }
        w->show();
        QVERIFY(w->btn_stokkartlari->isEnabled());
        QVERIFY(w->btn_carikartlar->isEnabled());
        QCOMPARE(w->btn_stokkartlari->toolTip(), QStringLiteral("Stok Kartları - Yeni Stok Kart Açma - Düzeltme"));
        w->btn_stokkartlari->click();
        QCOMPARE(opened.last(), QStringLiteral("Tfrm_stok_girisi"));
        p.messages.shown.clear();
        w->btn_carikartlar->click();
        // Still the stock cards, so the account window was not opened.
        QCOMPARE(opened.last(), QStringLiteral("Tfrm_stok_girisi"));
        QVERIFY(!p.messages.shown.isEmpty());
        QVERIFY2(p.messages.last().startsWith(QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz")),
                 qPrintable(p.messages.last()));
        // Granted while the print window is open. The next click succeeds, so the right is read at
        // each opening and not kept from the start.
        test::grantRights(p.db, QStringLiteral("cari"), shell::Rights::full());
        w->btn_carikartlar->click();
        QCOMPARE(opened.last(), QStringLiteral("Tfrm_firma_girisi"));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Matbaa-Basım")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestProduction::aMovementRowOpensTheProductionDocumentThatWroteIt_data()
{
    // The part before the colon says which ledger the row is from, the part after it is the kind
    // of document that row carries.
    QTest::addColumn<QString>("source");  // "cari:<kind>" or "stok:<kind>"
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("module");
    QTest::newRow("account row of a job") << "cari:FASON"
                                          << "nor::production::Tfrm_fason"
                                          << "fason";
    QTest::newRow("account row of a batch") << "cari:Bhane"
                                            << "nor::production::Tfrm_boyahane"
                                            << "boyahane";
    QTest::newRow("stock row of a production order") << "stok:ÜRETİM"
                                                     << "nor::production::Tfrm_uretimemri"
                                                     << "uretimemri";
    QTest::newRow("stock row of a job") << "stok:FASON"
                                        << "nor::production::Tfrm_fason"
                                        << "fason";
}

void TestProduction::aMovementRowOpensTheProductionDocumentThatWroteIt()
{
    QFETCH(QString, source);
    QFETCH(QString, window);
    QFETCH(QString, module);
    Packaging p;
    test::grantRights(p.db, module, shell::Rights::full());
    // No such document is stored. The test checks which window is asked for and which key it is
    // given, not what it shows.
    const qint64 key = 42;
    const QString kind = source.section(QLatin1Char(':'), 1);
    QString windowClass;
    if (source.startsWith(QLatin1String("cari"))) {
        // The account ledger's rows give the window's class directly.
        const std::optional<accounts::SourceDocument> doc = accounts::MovementReports::sourceDocument(kind, key);
        QVERIFY(doc);
        // The list of windows and the report have to name the same window for a kind, as both
        // offer to open it.
        QCOMPARE(accounts::LedgerList::sourceWindow(kind), doc->windowClass);
        windowClass = doc->windowClass;
    } else {
        // The stock ledger passes its document key as text and gives back a number and a kind. The
        // kind is turned into a window below.
        const std::optional<stock::SourceDocument> doc =
            stock::StockCardMovements(p.db, p.tr, kCompany).sourceDocument(kind, {}, {}, {}, QStringLiteral("42"));
        QVERIFY(doc);
        QCOMPARE(doc->key, key);
        windowClass = doc->kind == stock::SourceDocument::Kind::Production ? QStringLiteral("Tfrm_uretimemri")
                                                                           : QStringLiteral("Tfrm_fason");
    }
    QString opened;
    // Stays 0 if no cast matches or the window was not given the key, and the last comparison then
    // fails.
    qint64 startKey = 0;
    // The window is not shown here. It only has to exist, with the key it is to start at.
    p.opener.setShower([&](QDialog& dialog) {
        opened = QString::fromLatin1(dialog.metaObject()->className());
        if (auto* w = qobject_cast<production::Tfrm_fason*>(&dialog)) startKey = w->startKey;
        if (auto* w = qobject_cast<production::Tfrm_boyahane*>(&dialog)) startKey = w->startKey;
        if (auto* w = qobject_cast<production::Tfrm_uretimemri*>(&dialog)) startKey = w->startKey;
    });
    // The request carries nothing but the key; the window is chosen by the class name.
    shell::SourceDocumentRequest request;
    request.evrakkayitno = key;
    QCOMPARE(p.opener.open(shell::WindowRequest::to(windowClass, request)), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opened, window);
    QCOMPARE(startKey, key);
}

namespace {

/// The texts a window shows: labels, group titles, buttons, menu items, tab titles and the list's headings.
QStringList shownTexts(QWidget& w)
{
    // Takes hidden widgets along, since findChildren does not ask whether they can be seen. Texts
    // on pages that are not in front are found as well.
    QStringList texts;
    for (auto* l : w.findChildren<QLabel*>()) texts << l->text();
    for (auto* g : w.findChildren<QGroupBox*>()) texts << g->title();
    for (auto* b : w.findChildren<QAbstractButton*>()) texts << b->text();
    for (auto* a : w.findChildren<QAction*>()) texts << a->text();
    for (auto* t : w.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
    for (auto* c : w.findChildren<QComboBox*>()) texts << c->currentText();
    for (auto* v : w.findChildren<QTableView*>())
        if (v->model())
            for (int i = 0; i < v->model()->columnCount(); ++i)
                texts << v->model()->headerData(i, Qt::Horizontal).toString();
    return texts;
}

}  // namespace

void TestProduction::theProductionWindowsOfferTheirCommandsAndTexts_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("commands");  // captions of the shared commands declared
    // The list is compared as a whole and in its order, while commands and texts only have to be
    // among those found. A new picker therefore needs an entry here.
    QTest::addColumn<QStringList>("pickers");   // boxes a double-click offers the column's values in
    QTest::addColumn<QStringList>("texts");     // texts the window shows
    QTest::newRow("recipe") << kRecipeCommand << "urunrecetesi" << QStringList{"İlk"}
                            << QStringList{"RECETEADI", "URUNTURU", "URETIMASAMASI", "MARKA",
                                           "GRUPKODU",  "ACIKLAMA", "BIRIM"}
                            << QStringList{"Geri",
                                           "İleri",
                                           "Son",
                                           "İşlemler",
                                           "Stok Ara",
                                           "Excele Aktar",
                                           "Yazıcıya Gönder",
                                           "Acıklama-Notlar",
                                           "Ürün Recetesi Yazdır"};
    QTest::newRow("production order") << "[Sektörel]/Üretim Modülü/Üretim Emri"
                                      << "uretimemri" << QStringList{"İlk", "Hızlı Menu", "Raporlama", "Dosya Yönetimi"}
                                      << QStringList{"URETIMACIKLAMA", "URUNTURU",        "URETIMASAMASI",
                                                     "SONUC",          "URETIMEMRIVEREN", "URETIMSORUMLUSU",
                                                     "URETIMEYERI",    "URETIMTURU",      "URETIMGRUPKODU",
                                                     "URETIMOZELKOD",  "MAKINAADI",       "ACIKLAMA",
                                                     "BIRIM"}
                                      << QStringList{"Sipariş Arama",        "Üretici Firma Arama", "Raporlama",
                                                     "Dosya Yönetimi",       "EMRİ VEREN",          "BİT. TARİHİ",
                                                     "Üretim Emri Bilgileri"};
    QTest::newRow("subcontracting")
        << "[Sektörel]/Üretim Modülü/Fason Takip"
        << "fason" << QStringList{"Raporlama", "Rapor", "Dosya Yönetimi", "Fason Cari Hareketleri   Ctrl+H"}
        << QStringList{"FASONTURU", "FASONGRUBU", "PARTINO", "YAPILACAKISLEM", "URUNDURUMU", "URUNACIKLAMA"}
        << QStringList{"Kayıtno:",          "Fason Cari kodu:",       "Tedarikçi Carikodu:", "Veriliş Tar.:",
                       "Stok İşle:",        " Tedarikci Bilgileri  ", "Fason Bilgileri ",    " Ek Bilgiler ",
                       "Secilenleri Getir", "GELIS TARIHI",           "SON MIKTARI"};
    // A caption with its shortcut is one text, and the blanks between the two belong to it.
    QTest::newRow("dye works") << "[Sektörel]/Üretim Modülü/Boyahane"
                               << "boyahane"
                               << QStringList{"Rapor", "Raporlama", "Dosya Yönetimi",
                                              "Boyahane Cari Hareketleri   Ctrl+H"}
                               << QStringList{"KUMASCINSI", "BASKIACIKLAMA", "EMRIVEREN", "SONUC"}
                               << QStringList{"KAYIT TARIHI", "G.MIKTARI",   "C.MIKTARI",
                                              "KUMAS ADI",    "HESAP SEKLI", "Kayıt Ara Ctrl+F"};
    QTest::newRow("printing house") << "[Sektörel]/Matbaa-Basım"
                                    << "matbaa"
                                    << QStringList{"İlk",
                                                   "Rapor",
                                                   "Raporlama",
                                                   "Dosya Yönetimi",
                                                   "C.H",
                                                   "Firma Bilgisi Göster",
                                                   "Aracı Firma Bilgisi Göster",
                                                   "Hızlı Menu",
                                                   "Sipariş Cinsi",
                                                   "Ebat",
                                                   "Nusha",
                                                   "Kagıt",
                                                   "Renk",
                                                   "Cilt Şekli",
                                                   "Diğer"}
                                    << QStringList{}
                                    << QStringList{"Çoktan Secmelileri Düzenle", "Stok Kartları", "Cari Kartlar"};
    QTest::newRow("packaging") << "[Sektörel]/Ambalaj-Plastik"
                               << "ambalaj" << QStringList{"Tablo Özelliklerini Aç"} << QStringList{}
                               << QStringList{"Sipariş Arama", "İsk%-Kalem Isk.Tutarı", "Kdv %-Tutarı"};
}

// Each production window, opened through the program's menu, declares its shared commands (built, and run
// by the program's wiring test) and shows its own texts; the lock is said once.
void TestProduction::theProductionWindowsOfferTheirCommandsAndTexts()
{
    QFETCH(QString, command);
    QFETCH(QString, module);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, pickers);
    QFETCH(QStringList, texts);
    Packaging p;
    test::grantRights(p.db, module, shell::Rights::full());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        // Only a direct child, so that an object of the same class deeper in the window is not
        // taken for the window's own.
        auto* shared = dialog.findChild<shell::SharedCommands*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(shared);
        QStringList captions;
        QStringList boxes;
        for (int i = 0; i < shared->declared().size(); ++i) {
            const shell::SharedCommand& c = shared->declared()[i];
            // Each command that is declared must have at least one control, or the user could not
            // reach it.
            QVERIFY2(!shared->controlsOf(i).isEmpty(), qPrintable(shell::captionOf(c) + c.control));
            // The pickers belong to boxes and are named by them. The other commands are named by
            // their captions.
            if (c.kind == shell::SharedKind::ValuePicker)
                boxes << c.control;
            else
                captions << shell::captionOf(c);
        }
        for (const QString& c : commands) QVERIFY2(captions.contains(c), qPrintable(c));
        QCOMPARE(boxes, pickers);
        const QStringList shown = shownTexts(dialog);
        for (const QString& t : texts) QVERIFY2(shown.contains(t), qPrintable(t));
        // Only labels that can be seen count here. At most one may say that the record is locked.
        int lockCaptions = 0;
        for (auto* l : dialog.findChildren<QLabel*>())
            if (l->isVisible() && l->text() == QStringLiteral("KAYIT KİLİTLİ")) ++lockCaptions;
        QVERIFY(lockCaptions <= 1);
        // Counts the menu bars' entries with this caption. More than one would be the window's own
        // search beside a shared one.
        int searchMenus = 0;
        for (auto* bar : dialog.findChildren<QMenuBar*>())
            for (QAction* a : bar->actions()) searchMenus += a->text() == QStringLiteral("Arama") ? 1 : 0;
        QVERIFY(searchMenus <= 1);
        ran = true;
        dialog.close();
    });
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestProduction::theRecordCommandsRefusalsNameTheRightTheyAsk_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("module");
    // The right as a number, as the table's columns need a type that Qt's meta system knows.
    QTest::addColumn<int>("right");        // the one right withheld
    QTest::addColumn<QString>("caption");  // the menu command run
    QTest::addColumn<QString>("message");
    const QString refused = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz");
    // Converted by hand, because the test has to turn the number back into a right.
    const auto yeni = int(shell::Right::YENIKAYIT);
    const auto veriver = int(shell::Right::VERIVER);
    for (const auto& [name, path, module] :
         {std::tuple{"subcontracting", "[Sektörel]/Üretim Modülü/Fason Takip", "fason"},
          std::tuple{"dye works", "[Sektörel]/Üretim Modülü/Boyahane", "boyahane"}}) {
        const QString row = QString::fromLatin1(name);
        // The name of the row is built from the window and the command, so a failure says which of
        // the two windows it was.
        QTest::newRow(qPrintable(row + QStringLiteral(" new")))
            << QString::fromUtf8(path) << QString::fromLatin1(module) << yeni << "Yeni"
            << refused + ".(Yetki:YeniKayıt)";
        QTest::newRow(qPrintable(row + QStringLiteral(" spreadsheet")))
            << QString::fromUtf8(path) << QString::fromLatin1(module) << veriver << "Excele Aktar"
            << refused + ".(Yetki.VeriVer)";
        QTest::newRow(qPrintable(row + QStringLiteral(" export dialog")))
            << QString::fromUtf8(path) << QString::fromLatin1(module) << veriver << "Tablo Bilgilerini Dışarıya Ver"
            << refused + ".(Yetki.VeriVer)";
    }
    // The other module windows keep the bare refusal.
    QTest::newRow("printing house spreadsheet") << "[Sektörel]/Matbaa-Basım"
                                                << "matbaa" << veriver << "Excele Aktar" << refused;
}

void TestProduction::theRecordCommandsRefusalsNameTheRightTheyAsk()
{
    QFETCH(QString, command);
    QFETCH(QString, module);
    QFETCH(int, right);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    Packaging p;
    shell::Rights rights = shell::Rights::full();
    // All rights are given but this one, so the refusal can have no other reason.
    rights.set(shell::Right(right), QStringLiteral("H"));
    test::grantRights(p.db, module, rights);
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<production::ProductionWindow*>(&dialog);
        QVERIFY(w);
        QList<QAction*> found;
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text().trimmed() == caption) found << a;
        // Exactly one entry with this caption, so the command that is run is the one that was
        // meant.
        QCOMPARE(found.size(), 1);
        p.messages.shown.clear();
        found.first()->trigger();
        // One message and no other. A command that went on after the refusal would add its own.
        QCOMPARE(p.messages.shown, QStringList{message});
        QVERIFY(w->isRecordLocked());
        ran = true;
        dialog.close();
    });
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestProduction::theJobWindowsShowedTheKeyAsAnAmountTheTitlesEndAndTheCodes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("first");   // the list's first columns, left to right
    // Columns the list does not show: codes and marks that the boxes show or that mean nothing to
    // the reader.
    QTest::addColumn<QStringList>("hidden");  // columns the list leaves out
    QTest::addColumn<QString>("keyBox");      // the box showing the key, if any
    QTest::addColumn<QString>("titleBox");    // a box whose text is longer than the box
    QTest::newRow("subcontracting") << "[Sektörel]/Üretim Modülü/Fason Takip"
                                    << "fason" << QStringList{"KAYITNO",       "PARTINO", "FASONISNO",
                                                              "VERILISTARIHI", "SONUC",   "FASONCARIUNVAN"}
                                    << QStringList{"SIRKETKODU", "FASONCARIKODU", "TEDARIKCICARIKODU",
                                                   "VERILENURUNKODU", "BIRIM"}
                                    << "KAYITNO"
                                    << "FASONCARIUNVAN";
    QTest::newRow("dye works") << "[Sektörel]/Üretim Modülü/Boyahane"
                               << "boyahane"
                               << QStringList{"KAYITNO", "KAYITTARIHI", "FISNO", "BOYAHANECARIUNVAN", "GIRISTARIHI"}
                               << QStringList{"SIRKETKODU",    "BOYAHANECARIKODU", "KUMASCICARIKOD",
                                              "KUMASSTOKKODU", "PARABIRIMI",       "KILIT"}
                               << QString() << "BOYAHANECARIUNVAN";
}

void TestProduction::theJobWindowsShowedTheKeyAsAnAmountTheTitlesEndAndTheCodes()
{
    QFETCH(QString, command);
    QFETCH(QString, table);
    QFETCH(QStringList, first);
    QFETCH(QStringList, hidden);
    QFETCH(QString, keyBox);
    QFETCH(QString, titleBox);
    Packaging p;
    test::grantRights(p.db, table, shell::Rights::full());
    // Longer than its box, so it matters which end of the text is shown.
    const QString title = QStringLiteral("Öztürk Fason Dikim Konfeksiyon Sanayi Ticaret Ltd.");
    // The table and column names come from the fixed rows above.
    Query::exec(p.db, p.tr,
                QStringLiteral("insert into %1 (kayitno, sirketkodu, kilit, %2) values (1234, :c, 'H', :t)")
                    .arg(table, titleBox),
                {{QStringLiteral("c"), kCompany}, {QStringLiteral("t"), title}});
    p.tr.commitWrites();
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<production::ProductionWindow*>(&dialog);
        QVERIFY(w);
        QHeaderView* header = w->grid->horizontalHeader();
        QStringList shown;
        // Goes by the place on the screen and asks for the field that stands there. Columns can be
        // moved, so the order of the fields in the dataset says nothing about the order in view.
        for (int place = 0; place < header->count() && shown.size() < first.size(); ++place) {
            const int field = header->logicalIndex(place);
            if (!w->grid->isColumnHidden(field)) shown << w->dataset().fieldInfo(field).name;
        }
        QCOMPARE(shown, first);
        for (const QString& column : hidden)
            QVERIFY2(w->grid->isColumnHidden(w->dataset().fieldIndex(column)), qPrintable(column));
        // The key as a plain number, without the dot for thousands or decimals that an amount
        // would have.
        if (!keyBox.isEmpty()) QCOMPARE(qobject_cast<QLineEdit*>(w->editor(keyBox))->text(), QStringLiteral("1234"));
        auto* titleShown = qobject_cast<QLineEdit*>(w->editor(titleBox));
        QCOMPARE(titleShown->text(), title);
        // The cursor at the start keeps the beginning of a long title in view. At the end of the
        // text the box would show its last letters.
        QCOMPARE(titleShown->cursorPosition(), 0);
        ran = true;
        dialog.close();
    });
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestProduction::theSubcontractingListHoldsOnlyTheSelectedJobs()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("fason"), shell::Rights::full());
    for (const auto& [key, batch] : {std::pair{901, "P-1"}, {902, "P-2"}, {903, "P-3"}})
        Query::exec(p.db, p.tr, QStringLiteral("insert into fason (kayitno, sirketkodu, partino) values (:k, :c, :p)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("c"), kCompany},
                     {QStringLiteral("p"), QString::fromLatin1(batch)}});
    p.tr.commitWrites();
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<production::Tfrm_fason*>(&dialog);
        QVERIFY(w);
        QCOMPARE(w->dataset().rowCount(), 3);
        w->grid->selectionModel()->clearSelection();
        // Without a selection the command is refused, and the list is not emptied.
        QVERIFY(!w->SecilenleriGetirClick());  // nothing selected: the list stays
        QCOMPARE(w->dataset().rowCount(), 3);
        w->grid->selectRow(0);
        const QModelIndex third = w->grid->model()->index(2, 0);
        // Select adds to the row already chosen and Rows takes the whole row. selectRow a second
        // time would replace the first choice.
        w->grid->selectionModel()->select(third, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(w->SecilenleriGetirClick());
        QCOMPARE(w->dataset().rowCount(), 2);
        QStringList batches;
        for (int row = 0; row < 2; ++row)
            batches << w->dataset().value(row, w->dataset().fieldIndex(QStringLiteral("PARTINO"))).toString();
        // The list shows the newest job first, so rows 0 and 2 are P-3 and P-1. The order is kept
        // after the list was narrowed down.
        QCOMPARE(batches, (QStringList{"P-3", "P-1"}));
        ran = true;
        dialog.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Üretim Modülü/Fason Takip")),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// A double-click on a box of a stored recipe opens the recipe for change and writes the picked value in.
void TestProduction::aPickedValueGoesIntoTheRecordOpenedForIt()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("urunrecetesi"), shell::Rights::full());
    RecipeBook book = p.book();
    RecordValues h = header(book);
    QVERIFY(book.save(h, {line("UN", 2, 5, 18)}).done());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<Tfrm_urunrecetesi*>(&dialog);
        QVERIFY(w);
        // The recipe is locked when the double-click comes, so the click has to open it for change
        // by itself.
        QVERIFY(w->isRecordLocked());
        QString table;
        QString column;
        // Takes the place of the picker, notes what it was asked for and answers at once with a
        // value.
        w->sharedCommands().pickDistinctValue = [&](const shell::DistinctValueRequest& r, const QString&) {
            table = r.tablo;
            column = r.alan;
            return std::optional<QString>(QStringLiteral("ŞEKER"));
        };
        QWidget* box = w->editor(QStringLiteral("URUNTURU"));
        // Built by hand and sent straight to the box, so it arrives even though the box belongs to
        // a locked record.
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(box, &click);
        QCOMPARE(table + QLatin1Char('.') + column, QStringLiteral("urunrecetesi.URUNTURU"));
        QVERIFY(!w->isRecordLocked());
        // The picked value stands in the box but is not stored yet. The save after it writes it
        // into the table.
        QCOMPARE(shown(*w, "URUNTURU"), QStringLiteral("ŞEKER"));
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select urunturu from urunrecetesi")).toString(),
                 QStringLiteral("ŞEKER"));
        ran = true;
        dialog.close();
    });
    QCOMPARE(p.opener.open(kRecipeCommand), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// The "Toplamlar" page lists the per-currency totals the order's save wrote: 100 × 1 + 150 × 1 in TL, VAT 18 %;
// the total in the lines' own currency is the TL total at their rate of 1 (it read 0,00).
void TestProduction::thePackagingTotalsPageShowsTheOrdersCurrencyTotals()
{
    Packaging p;
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    RecordValues h = p.newOrder();
    const shell::RecordOutcome saved = p.orders().save(h, {packagingLine("UN", 100), packagingLine("TUZ", 150)});
    QVERIFY(saved.done());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        QVERIFY(w);
        auto* pages = w->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(pages);
        // The totals are on the last page, and the page is filled once it is shown.
        pages->setCurrentIndex(pages->count() - 1);
        QCOMPARE(pages->tabText(pages->currentIndex()), QStringLiteral("Toplamlar"));
        // Both lines are in TL, so there is one row. Each further currency would bring its own.
        QCOMPARE(w->grd_toplamlar->rowCount(), 1);
        QStringList row;
        for (int c = 0; c < w->grd_toplamlar->columnCount(); ++c) row << w->grd_toplamlar->item(0, c)->text();
        // The total in the lines' own currency, gross, discount, net, VAT and the total in TL.
        // With a rate of 1 the first and the last total are the same 295,00.
        QCOMPARE(row, (QStringList{"TL", "295,00", "250,00", "0,00", "250,00", "45,00", "295,00"}));
        QCOMPARE(w->grd_toplamlar->horizontalHeaderItem(6)->text(), QStringLiteral("Toplam Tutar TL"));
        ran = true;
        dialog.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestProduction::aPackagingOrderIsTakenBackForChangeOnlyWhenItsOwnAndAsked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("answer");
    // The two last rows expect the reason and no question. In these the answer of true is not
    // used, and the order stays locked all the same.
    QTest::addColumn<QString>("message");  ///< the refusal; empty: the question, whose answer decides
    QTest::newRow("own order, yes") << "SPRS"
                                    << "ESKİ SİPARİŞ" << true << "";
    QTest::newRow("own order, no") << "SPRS"
                                   << "ESKİ SİPARİŞ" << false << "";
    QTest::newRow("an invoice's order") << "FTR"
                                        << "ESKİ SİPARİŞ" << true << orders::ordertext::kOtherKind;
    QTest::newRow("cancelled") << "SPRS"
                               << "İPTAL" << true << orders::ordertext::kCancelled;
}

// "Değiştir" on a stored order: an order another window wrote or a cancelled one is refused with its reason,
// its own order is asked about first and opens only on "Evet".
void TestProduction::aPackagingOrderIsTakenBackForChangeOnlyWhenItsOwnAndAsked()
{
    QFETCH(QString, kind);
    QFETCH(QString, status);
    QFETCH(bool, answer);
    QFETCH(QString, message);
    Packaging p;
    test::grantRights(p.db, QStringLiteral("ambalaj"), shell::Rights::full());
    RecordValues h = p.newOrder();
    QVERIFY(p.orders().save(h, {packagingLine("UN", 100)}).done());
    // The kind and the status are changed in the table after the save, because a save writes its
    // own values for both.
    Query::exec(p.db, p.tr, QStringLiteral("update siparis set evrakcinsi = :k, siparisdurumu = :s"),
                {{QStringLiteral("k"), kind}, {QStringLiteral("s"), status}});
    p.tr.commitWrites();
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<production::Tfrm_ambalaj*>(&dialog);
        QVERIFY(w);
        QVERIFY(w->isRecordLocked());
        p.messages.shown.clear();
        p.messages.answers = {answer};
        // Opens only if nothing forbids it and the user said yes.
        const bool opens = message.isEmpty() && answer;
        QCOMPARE(w->btn_degistirClick(), opens);
        QCOMPARE(w->isRecordLocked(), !opens);
        // One message in each case: either the question or the refusal, and not both.
        QCOMPARE(p.messages.shown, QStringList{message.isEmpty() ? orders::ordertext::kChangeQuestion : message});
        // A change that was opened is given up again, so the window can be closed.
        if (opens) QVERIFY(w->btn_iptalClick());
        ran = true;
        dialog.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Ambalaj-Plastik")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

void TestProduction::theHeaderBoxesWereSqueezedUntilADateNoLongerShowed_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("module");
    QTest::newRow("packaging") << "[Sektörel]/Ambalaj-Plastik"
                               << "ambalaj";
    QTest::newRow("production order") << "[Sektörel]/Üretim Modülü/Üretim Emri"
                                      << "uretimemri";
    QTest::newRow("subcontracting") << "[Sektörel]/Üretim Modülü/Fason Takip"
                                    << "fason";
    QTest::newRow("dye works") << "[Sektörel]/Üretim Modülü/Boyahane"
                               << "boyahane";
    QTest::newRow("printing house") << "[Sektörel]/Matbaa-Basım"
                                    << "matbaa";
}

// On a 1280×900 screen the window opened at its own least size, where a crowded header row gave its boxes
// what its labels left, some 55 pixels: a date showed "31.12.2" and a title its first letters. At the
// window's least size and filling the screen, every header box, on whichever page it stands, shows its
// content whole: a date, a time, an amount in the millions or a rate beside it, a code of ten letters, the
// items of a list; and the least size fits the screen.
void TestProduction::theHeaderBoxesWereSqueezedUntilADateNoLongerShowed()
{
    QFETCH(QString, command);
    QFETCH(QString, module);
    Packaging p;
    test::grantRights(p.db, module, shell::Rights::full());
    // The smallest screen the windows have to fit on.
    const QSize screen(1280, 900);
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<production::ProductionWindow*>(&dialog);
        QVERIFY(w);
        // A maximised window does not keep the size it is given by resize, so this state is taken
        // off first.
        dialog.setWindowState(Qt::WindowNoState);
        // Carries out the waiting layout requests and lays the window out again. Without it the
        // widths read afterwards could be those from before the resize.
        const auto laidOut = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            dialog.layout()->activate();
        };
        // Checks all boxes at one size. The checks in here return from the lambda only, so the
        // caller asks after each call whether one has failed.
        const auto boxesShowWhole = [&](const QSize& size) {
            dialog.resize(size);
            int boxes = 0;
            for (QWidget* box : dialog.findChildren<QWidget*>()) {
                // Only the boxes the window gives out as its editors. Qt's inner widgets, such as
                // the line edit in a combo box, are left out.
                if (box->objectName().isEmpty() || w->editor(box->objectName()) != box) continue;
                // The page the box stands on comes to the front.
                for (QWidget* up = box; up && up != &dialog; up = up->parentWidget())
                    if (auto* tabs = qobject_cast<QTabWidget*>(up->parentWidget() ? up->parentWidget()->parentWidget()
                                                                                  : nullptr);
                        tabs && tabs->indexOf(up) >= 0)
                        tabs->setCurrentWidget(up);
                // Bringing another page to the front changes the layout, so it has to be finished
                // before a width is read.
                laidOut();
                if (!box->isVisible()) continue;
                ++boxes;
                const QString where =
                    QStringLiteral("%1 at %2×%3").arg(box->objectName()).arg(dialog.width()).arg(dialog.height());
                // A list must show its widest entry, measured in pixels and not in letters.
                if (auto* combo = qobject_cast<QComboBox*>(box)) {
                    QString widest;
                    for (int i = 0; i < combo->count(); ++i)
                        if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) >
                            combo->fontMetrics().horizontalAdvance(widest))
                            widest = combo->itemText(i);
                    // An editable list shows its text in a line edit, whose room is smaller than
                    // the list's own width because of the arrow. The 4 pixels are the margin
                    // beside the text.
                    if (QLineEdit* typed = combo->lineEdit()) {
                        typed->setText(widest);
                        QVERIFY2(typed->contentsRect().width() - 4 >= typed->fontMetrics().horizontalAdvance(widest),
                                 qPrintable(where + QStringLiteral(": ") + widest));
                    } else {
                        // A list that cannot be typed into knows its own least width, which takes
                        // in the entries and the arrow.
                        QVERIFY2(combo->width() >= combo->minimumSizeHint().width(), qPrintable(where));
                    }
                    continue;
                }
                auto* e = qobject_cast<QLineEdit*>(box);
                QVERIFY2(e, qPrintable(where));
                QString content;
                // The kind of a box is read from what it shows: the hint of a date or a time,
                // right alignment for figures, and a limited width for a rate that stands beside
                // its amount.
                if (e->placeholderText() == QStringLiteral("gg.aa.yyyy"))
                    content = QStringLiteral("31.12.2026");
                else if (e->placeholderText() == QStringLiteral("ss:dd"))
                    content = QStringLiteral("23:59");
                else if ((e->alignment() & Qt::AlignRight) && e->maximumWidth() < QWIDGETSIZE_MAX)
                    content = QStringLiteral("100,00");  // a rate, narrow beside its amount
                else if (e->alignment() & Qt::AlignRight)
                    content = QStringLiteral("9.999.999,99");
                else
                    content = QStringLiteral("ŞİRKET-001").left(e->maxLength());
                // Replaces what is in the box. The test does not save, so the record keeps its
                // values.
                e->setText(content);
                const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
                // The room for the text: the inside of the box less the frame on both sides and
                // the 4 pixels that a line edit keeps free.
                const int room = e->contentsRect().width() - 2 * frame - 4;
                QVERIFY2(room >= e->fontMetrics().horizontalAdvance(content),
                         qPrintable(QStringLiteral("%1: %2 in %3 px").arg(where, content).arg(room)));
            }
            // Makes sure that the loop found the boxes at all. Without it a window with no editors
            // would pass.
            QVERIFY(boxes > 10);
        };
        // The least size the window takes, whichever page is in front.
        laidOut();
        // Read after the layout is finished, when the window's own limit is known.
        const QSize least = dialog.minimumSize();
        QVERIFY2(least.width() <= screen.width() && least.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1×%2").arg(least.width()).arg(least.height())));
        boxesShowWhole(least);
        // A failed check inside the lambda does not end this function. Without this line the
        // second size would be tried on a test that has already failed.
        if (QTest::currentTestFailed()) return;
        boxesShowWhole(screen);
        if (QTest::currentTestFailed()) return;
        // The window has really taken the size of the screen, so the second round was not run at
        // some other one.
        QCOMPARE(dialog.size(), screen);
        ran = true;
        dialog.close();
    });
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

}  // namespace tst_production

// Stands after the namespace is closed, as it defines the program's entry. The moc file included
// below it is needed because the class with Q_OBJECT is defined in this source file and not in a
// header.
NORELSA_TEST_MAIN(tst_production, TestProduction)

#include "tst_production.moc"
