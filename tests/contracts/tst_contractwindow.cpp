// Installation contracts: what a saved contract posts into the account
// ledger, the cash book and the work programme, and the contract window as
// the main menu and the account card open it, with every window registered.

#include "contractbook.h"
#include "contractpricing.h"
#include "contractstates.h"
#include "database.h"
#include "dataset.h"
#include "dayrate.h"
#include "dbchecks.h"
#include "dberror.h"
#include "firma_girisi.h"
#include "frameparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "pickerwindow.h"
#include "programwindows.h"
#include "query.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_eksikisler.h"
#include "tfrm_menu.h"
#include "tfrm_sozlesme.h"
#include "transaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_contractwindow {

using namespace nor;
using contracts::ContractBook;
using contracts::ContractSwitches;
using contracts::Tfrm_sozlesme;

namespace {

// The missing-works rows of the main-menu test spell out "01" for the same company, and its
// foreign contract uses "02". A different test company would need those literals changed too.
const QString& kCompany = test::kTestCompany;
// A fixed day, so that the expected rows can hold the literal 2026-05-12. Quantities that follow
// the clock, such as a quick step's date, are compared with QDate::currentDate() instead.
const QDateTime kContractDay(QDate(2026, 5, 12), QTime(0, 0));

/// Every account row the contracts posted, by account and amount.
const QString kLedger = QStringLiteral(
    "select carikod, islemturu, aciklama, borc, alacak, evrakno, ozelkod1, ozelkod2, islemtarihi from cari_hareket "
    "where evrakcinsi = 'SZLSM' order by carikod, borc, alacak");
// There is no "order by": the tests that compare these rows expect one cash row at most. A test
// with two would need an order before it could compare them.
const QString kCash = QStringLiteral(
    "select kasaadi, evrakno, carikod, islemturu, islemcinsi, tutar, aciklama, islemtarihi, evrakturu from kasa");

// The database, the session on it and the recorded messages one test works with. The member order
// matters, because C++ initialises members in the order they are declared: folder comes before
// session, whose login takes its path, and t before the references db and tr drawn from it.
// Destruction runs the other way, so the session goes before its database.
struct Desk {
    QTemporaryDir folder;
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    RecordedMessages messages;

    // Puts in what the posting needs to find: the accounts, the window's rights and a cash box.
    // The accounts start without a balance, so a balance found later comes from the contract's own
    // postings.
    Desk()
    {
        // C1 and C2 serve as customers, U1 and U2 as craftsmen, E1 as the third craftsman and S1
        // as the salesman.
        for (const char* code : {"C1", "C2", "U1", "U2", "E1", "S1"})
            test::addAccount(db, {QString::fromLatin1(code), {}, kCompany, test::noBalance()});
        // A test that needs fewer rights calls grantRights again for "sozlesme" before it builds
        // the window.
        test::grantRights(db, QStringLiteral("sozlesme"), shell::Rights::full());
        // The box the cash window proposes, which takes the down payments.
        test::addCashBox(db);
    }
    // The rights are handed over in full here, so the rows written by grantRights bear on the
    // windows and not on a book made this way. A fresh book has its pricing off. A test that wants
    // pricing lines keeps the book in a variable and calls setPricing on it before saving.
    [[nodiscard]] ContractBook book() { return ContractBook(db, session.ctx, shell::Rights::full()); }
    /// A new contract of C1 on kContractDay, posted to the accounts, with `values` on top.
    [[nodiscard]] columns::RecordValues contract(const QVariantHash& values = {})
    {
        // Code and name alone: the four empty fields leave the customer's other details blank, and
        // the expected "Temsilci" comes from YETKILI below.
        shell::ContractWindowRequest customer{QStringLiteral("C1"), QStringLiteral("Ayşe Kaya"), {}, {}, {}, {}};
        columns::RecordValues r = book().newContract(customer, {}, 0, QDateTime(kContractDay.date(), QTime(9, 0)));
        // Replaces whatever date newContract gave by midnight of the fixed day, the date the
        // ledger and cash rows are then expected to carry.
        r.set(QStringLiteral("SOZLESMETARIHI"), kContractDay);
        // "E" lets the contract post to the accounts. With "H" neither a ledger row nor a cash row
        // is written, as the "no account postings" case shows.
        r.set(QStringLiteral("CHATMA"), QStringLiteral("E"));
        // Comes back as ozelkod2 in the ledger rows.
        r.set(QStringLiteral("YETKILI"), QStringLiteral("Temsilci"));
        // Applied last, so a test can override the three defaults above as well, for example
        // CHATMA with "H".
        for (auto it = values.cbegin(); it != values.cend(); ++it) r.set(it.key(), it.value());
        return r;
    }
    // One text per row with its cells joined by "|": money with two decimals, a null as <null>, a
    // date as its day alone. The expected strings in the tests are written in this form.
    [[nodiscard]] QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }
};

// The fields of the main craftsman U1. The fee is posted to his credit and the deduction to his
// debit; a deduction of 0 gives no row, which the drawing-fee case relies on.
QVariantHash craftsman(double fee, double cut)
{
    return {{QStringLiteral("USTAKODU"), QStringLiteral("U1")},
            {QStringLiteral("YAPANUSTA"), QStringLiteral("Usta Bir")},
            {QStringLiteral("HAKEDIS"), fee},
            {QStringLiteral("DOGALGAZUSTAKESINTISI"), cut}};
}

// Merges two sets of fields. On a key both hold, b wins, since QHash::insert replaces the value.
// The first argument is taken by value, so the caller's own hash stays as it was.
QVariantHash with(QVariantHash a, const QVariantHash& b)
{
    for (auto it = b.cbegin(); it != b.cend(); ++it) a.insert(it.key(), it.value());
    return a;
}

QString text(Tfrm_sozlesme& w, const char* column)
{
    QWidget* e = w.editor(QString::fromLatin1(column));
    if (auto* line = qobject_cast<QLineEdit*>(e)) return line->text();
    if (auto* box = qobject_cast<QComboBox*>(e)) return box->currentText();
    return QStringLiteral("<none>");
}

// Fills an editor as if typed, but without leaving it: setText and setCurrentText don't emit
// editingFinished. A test that needs the reaction to leaving a field emits that signal itself
// afterwards.
void setText(Tfrm_sozlesme& w, const char* column, const QString& value)
{
    QWidget* e = w.editor(QString::fromLatin1(column));
    if (auto* line = qobject_cast<QLineEdit*>(e)) line->setText(value);
    if (auto* box = qobject_cast<QComboBox*>(e)) box->setCurrentText(value);
    // Comes last without harm, because qobject_cast of a null pointer gives null and both branches
    // are skipped. A failure here marks the test as failed but returns from this helper alone; the
    // calling test runs on.
    QVERIFY2(e, column);
}

// Keeps the dataset's row order, so a comparison with a list checks the sorting too, which the
// sort box test depends on.
QStringList listed(Dataset& ds, const QString& column)
{
    QStringList out;
    for (int i = 0; i < ds.rowCount(); ++i) out << ds.value(i, ds.fieldIndex(column)).toString();
    return out;
}

}  // namespace

// Works on three levels: the calculations called directly, the saving through ContractBook, and
// the windows as ModuleOpener opens them. A test that touches the database builds its own Desk, so
// no rows carry over from one test or data row to the next. Qt Test runs a slot once for each row
// its "_data" namesake adds.
class TestContractWindow : public QObject {
    Q_OBJECT
private slots:
    void contractPosting_writesTheRowsTheContractAndItsSwitchesCallFor_data();
    void contractPosting_writesTheRowsTheContractAndItsSwitchesCallFor();
    void contractSave_repostsInPlaceBooksJobsOnceAndCachesTheBalance();
    void contractSave_aRefusedPostingLeavesNothingOfTheSave();
    void contractWithoutPricing_wasDebitedThePriceLessItsDiscount();
    void contractSave_aFailingCashRowLeavesNothingOfTheSave();
    void contractSave_aChangedCraftsmanTakesOverTheWaitingJob();
    void contractSave_postsAgainWithTheSwitchesItWasSavedWith();
    void quickSteps_recordTheStepOnlyWithTheRightAndColourTheList();
    void theRegionNumberReadsAsANumber();
    void stateStyles_data();
    void stateStyles();
    void pricingLine_arithmetic_data();
    void pricingLine_arithmetic();
    void pricingTotals_data();
    void pricingTotals();
    void pricingLines_followTheWorkItemsAndLeaveHandAddedOnes();
    void pricedContract_postsThePriceItsLinesGive();
    void pricingGrid_linesTypedInPlacePickedAndTheirQuantityKeptAtSave();
    void pricingGrid_usdStockTakesTheDaysRateOrIsRefused_data();
    void pricingGrid_usdStockTakesTheDaysRateOrIsRefused();
    void applianceAndSecondSalesman_fillTheContractAndPriceTheAppliance();
    void cashNumber_fitsTheCashBookForAnyKey_data();
    void cashNumber_fitsTheCashBookForAnyKey();
    void contractWindow_fromTheMainMenuChecksSavesPostsAndOpensItsMissingWorks();
    void contractWindow_fromTheAccountCardListsItsCustomerAndStartsWithItsValues();
    void contractDownPaymentIntoABoxNobodyMade_goesIntoTheBoxTheUserPicks();
    void surveyDateChange_needsItsThreeRightsAndOpensTheDateAlone_data();
    void surveyDateChange_needsItsThreeRightsAndOpensTheDateAlone();
    void sortBox_namesItsColumnsInWordsAndSortsByTheOneChosen();
};

// "Bölge No" is a region's number kept in a double column: the contract
// window showed region 12 as the amount "12,00".
void TestContractWindow::theRegionNumberReadsAsANumber()
{
    // A contract with region 12 is saved through the book, then read back from the editor of the
    // window the main menu opens, which must show "12" without decimals.
    Desk d;
    const shell::RecordOutcome saved = d.book().save(d.contract({{QStringLiteral("BOLGE"), 12.0}}), true, {});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // Parameter 18 at "1" is what makes the menu offer the contract command. The other 34 rows are
    // there too, with a null value.
    for (int n = 1; n <= 35; ++n)
        Query::exec(
            d.db, d.tr,
            QStringLiteral("insert into FORMPAREMETRELERI (KAYITNO, FORMADI, PARAMETREADI, PARAMETREDEGERI, "
                           "SIRKETKODU) values (:k, 'menu', :ad, :v, 'SISTEM')"),
            {{"k", 1000 + n}, {"ad", QStringLiteral("%1-").arg(n)}, {"v", n == 18 ? QVariant("1") : QVariant()}});
    d.tr.commitWrites();
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    shell::Tfrm_menu menu(d.session, opener, d.messages);
    menu.FormShow();
    QStringList shown;
    // The opener hands the dialog to this function, which shows it, does its checks and closes it.
    // QVERIFY in a lambda returns from the lambda alone, so the result goes into shown and is
    // compared outside; had the window never come up, shown would be empty and that comparison
    // would fail.
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        w->show();
        // Moving the current row makes the editors show that contract. Each row's region text is
        // collected, so the comparison below also proves there was just the one contract.
        for (int row = 0; row < w->dataset().rowCount(); ++row) {
            w->dataset().setCurrentRow(row);
            shown << text(*w, "BOLGE");
        }
        w->close();
    });
    menu.menuAction(QStringLiteral("[Sektörel]/Dogalgaz/Sözleşme"))->trigger();
    QCOMPARE(shown, QStringList{QStringLiteral("12")});
}

// The ledger and cash lines carry "%1" where the contract's key belongs, since the key isn't known
// until the save. The ledger lines must be listed in kLedger's order: account, then debit, then
// credit.
void TestContractWindow::contractPosting_writesTheRowsTheContractAndItsSwitchesCallFor_data()
{
    QTest::addColumn<QVariantHash>("values");
    QTest::addColumn<QString>("feeSwitch");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QStringList>("ledger");
    QTest::addColumn<QStringList>("cash");

    const QVariantHash money{{QStringLiteral("TOPLAMBEDEL"), 10000.0}, {QStringLiteral("PESINAT"), 2000.0}};
    const QString day = QStringLiteral("2026-05-12");
    // The ledger stores texts trimmed, the last item's blank included.
    const QString work =
        QStringLiteral("Katkalorifer -Daire İçi -Teknik Tadilat -Kombi Montajı -Radyatör Montajı -Su Tesisatı ");
    // Adds the contract's day to a ledger line. Lines with a date of their own, or whose text
    // holds a long description, are written out in full instead.
    const auto row = [&](const QString& line) { return line + QLatin1Char('|') + day; };
    // The document number reads "Söz 5" in the cash book but "Söz-5" in the ledger. This form with
    // a blank holds for keys of up to six digits.
    const QString paid =
        QStringLiteral("KASA|Söz %1|C1|Gelir|Nakit|2000.00|Sözleşme Peşinatı|") + day + QStringLiteral("|SZLSM");
    // The full posting. C1 is debited 10000 and credited the 2000 paid; U1 is credited 1500 and
    // debited 100. The credit rows come first because their debit of 0.00 sorts lower. The fee's
    // text joins the work items, and "Daire İçi" is expected in it although DAIREICI is null here.
    QTest::newRow("price, down payment, fee and deduction")
        << with(money, with(craftsman(1500, 100), {{QStringLiteral("KATKALORIFERI"), QStringLiteral("E")},
                                                   {QStringLiteral("DAIREICI"), QVariant()},
                                                   {QStringLiteral("TADILAT"), QStringLiteral("E")},
                                                   {QStringLiteral("KOMBIMONTAJ"), QStringLiteral("E")},
                                                   {QStringLiteral("RADYATORMONTAJI"), QStringLiteral("E")},
                                                   {QStringLiteral("SUTESISATI"), QStringLiteral("E")}}))
        << "E"
        << "İŞ"
        << QStringList{row("C1|Nakit|Sözleşme Peşinatı|0.00|2000.00|Söz-%1|<null>|Temsilci"),
                       row("C1|C.Hareket|Sözleşme Bedeli|10000.00|0.00|Söz-%1|<null>|Temsilci"),
                       QStringLiteral("U1|C.Hareket|") + work.trimmed() +
                           QStringLiteral("|0.00|1500.00|Söz-%1|Ayşe Kaya|Temsilci|") + day,
                       row("U1|C.Hareket|Kesinti Bedeli|100.00|0.00|Söz-%1|Ayşe Kaya|Temsilci")}
        << QStringList{paid};
    // The debit is 10000.00 and not 9250.00: without pricing lines the discount beside a typed
    // price isn't taken off again. With nothing paid there is no cash row.
    QTest::newRow("a typed price: the customer is charged the price, its discount taken already")
        << QVariantHash{{QStringLiteral("TOPLAMBEDEL"), 10000.0}, {QStringLiteral("ISKONTOTUTARI"), 750.0}} << "E"
        << "İŞ" << QStringList{row("C1|C.Hareket|Sözleşme Bedeli|10000.00|0.00|Söz-%1|<null>|Temsilci")}
        << QStringList{};
    // The direction decides the side. With "İŞ" the 1500 is the craftsman's credit under the work
    // items' text, with "PRJ" it is his debit under "Proje Çizim Bedeli".
    QTest::newRow("drawing fee: the craftsman is charged")
        << craftsman(1500, 0) << "E"
        << "PRJ" << QStringList{row("U1|C.Hareket|Proje Çizim Bedeli|1500.00|0.00|Söz-%1|Ayşe Kaya|Temsilci")}
        << QStringList{};
    // The switch governs the fee of 1500 alone; the deduction of 100 is posted without regard to
    // it.
    QTest::newRow("fee switch off: the deduction alone")
        << craftsman(1500, 100) << "H"
        << "İŞ" << QStringList{row("U1|C.Hareket|Kesinti Bedeli|100.00|0.00|Söz-%1|Ayşe Kaya|Temsilci")}
        << QStringList{};
    // U2's row carries his own fee date, 2026-06-01, while E1, given none, is dated on the
    // contract's day. E1's fee takes its text from EKUSTAISTANIMI ("Boya"), the column fee has a
    // fixed one.
    QTest::newRow("column and third craftsman, fee dates")
        << QVariantHash{{QStringLiteral("KOLONUSTAKODU"), QStringLiteral("U2")},
                        {QStringLiteral("KOLONUSTAADI"), QStringLiteral("Kolon Usta")},
                        {QStringLiteral("KOLONHAKEDIS"), 400.0},
                        {QStringLiteral("KOLONHAKEDISTARIHI"), QDateTime(QDate(2026, 6, 1), QTime(0, 0))},
                        {QStringLiteral("EKUSTAKODU"), QStringLiteral("E1")},
                        {QStringLiteral("EKUSTAADI"), QStringLiteral("Ek Usta")},
                        {QStringLiteral("EKUSTAISTANIMI"), QStringLiteral("Boya")},
                        {QStringLiteral("EKUSTAHAKEDISI"), 300.0},
                        {QStringLiteral("EKUSTAKESINTISI"), 50.0}}
        << "E"
        << "İŞ"
        << QStringList{row("E1|C.Hareket|Boya|0.00|300.00|Söz-%1|Ayşe Kaya|Temsilci"),
                       row("E1|C.Hareket|Kesinti Bedeli|50.00|0.00|Söz-%1|Ayşe Kaya|Temsilci"),
                       QStringLiteral(
                           "U2|C.Hareket|Kolon Tesisat Ücreti|0.00|400.00|Söz-%1|Ayşe Kaya|Temsilci|2026-06-01")}
        << QStringList{};
    // The amount and the salesman are the same as in the next case; PRIMATMADURUMU alone decides
    // whether the 200 is credited to him.
    QTest::newRow("commission only with its flag")
        << QVariantHash{{QStringLiteral("SATISCIKODU"), QStringLiteral("S1")},
                        {QStringLiteral("SATISCIPRIMI"), 200.0},
                        {QStringLiteral("PRIMATMADURUMU"), QStringLiteral("E")}}
        << "E"
        << "İŞ" << QStringList{row("S1|C.Hareket|Sözleşme Primi|0.00|200.00|Söz-%1|Ayşe Kaya|Temsilci")}
        << QStringList{};
    QTest::newRow("commission flag off") << QVariantHash{{QStringLiteral("SATISCIKODU"), QStringLiteral("S1")},
                                                         {QStringLiteral("SATISCIPRIMI"), 200.0},
                                                         {QStringLiteral("PRIMATMADURUMU"), QStringLiteral("H")}}
                                         << "E"
                                         << "İŞ" << QStringList{} << QStringList{};
    // The outer call puts CHATMA at "H" over the default "E" of Desk::contract. Price, down
    // payment, fee and deduction are all present, so the empty lists show that CHATMA stops them
    // together, the cash row included.
    QTest::newRow("no account postings") << with(with(money, craftsman(1500, 100)),
                                                 {{QStringLiteral("CHATMA"), QStringLiteral("H")}})
                                         << "E"
                                         << "İŞ" << QStringList{} << QStringList{};
}

void TestContractWindow::contractPosting_writesTheRowsTheContractAndItsSwitchesCallFor()
{
    QFETCH(QVariantHash, values);
    QFETCH(QString, feeSwitch);
    QFETCH(QString, direction);
    QFETCH(QStringList, ledger);
    QFETCH(QStringList, cash);
    // Built anew for each data row, so the expected lists can be complete and needn't allow for
    // rows of an earlier case.
    Desk d;
    // The two switches that the data rows vary are set; the others keep their defaults, under
    // which the price and the down payment are posted.
    ContractSwitches s;
    s.craftsmanFee = feeSwitch;
    s.feeDirection = direction;
    const shell::RecordOutcome saved = d.book().save(d.contract(values), true, s);
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // Puts the contract's key in place of "%1" now that the save has given it.
    for (QString& line : ledger) line = line.arg(saved.key);
    for (QString& line : cash) line = line.arg(saved.key);
    QCOMPARE(d.rows(kLedger), ledger);
    QCOMPARE(d.rows(kCash), cash);
    // An empty text from cacheMismatch means the cached balance agrees with the ledger. The
    // accounts without a posting are checked as well, so a balance written to the wrong card would
    // show.
    for (const char* code : {"C1", "U1", "U2", "E1", "S1"})
        QCOMPARE(test::cacheMismatch(d.db, kCompany, QString::fromLatin1(code)), QString());
}

// Takes one contract through its life: first save, repeated save, completion with the postings
// turned off, postings on again, removal. At each stage the ledger, the cash book, the jobs and
// the cached balances have to agree.
void TestContractWindow::contractSave_repostsInPlaceBooksJobsOnceAndCachesTheBalance()
{
    Desk d;
    // U1 gets a second job through the column fields but no column fee, so the ledger keeps to
    // four rows: the price, the down payment, the fee and the deduction.
    const QVariantHash values = with(
        with({{QStringLiteral("TOPLAMBEDEL"), 10000.0}, {QStringLiteral("PESINAT"), 2000.0}}, craftsman(1500, 100)),
        {{QStringLiteral("ISEBASLAMATARIHI"), kContractDay},
         // The same craftsman on the column: a job for each work.
         {QStringLiteral("KOLONUSTAKODU"), QStringLiteral("U1")},
         {QStringLiteral("KOLONUSTAADI"), QStringLiteral("Usta Bir")}});
    columns::RecordValues contract = d.contract(values);
    ContractBook book = d.book();
    // The second argument tells a new contract (true) from a stored one (false). The empty braces
    // stand for the default switches.
    const shell::RecordOutcome first = book.save(contract, true, {});
    QVERIFY(first.done());
    // Without the key, the saves below would not refer to the contract just stored.
    contract.key = first.key;
    const QStringList ledger = d.rows(kLedger);
    QCOMPARE(ledger.size(), 4);
    // Kept to tell a repost from rows left untouched: kLedger doesn't select the key, so its lines
    // look the same either way.
    const QStringList keys = d.rows(QStringLiteral("select kayitno from cari_hareket order by kayitno"));
    // The customer owes 10000 less 2000: cached on the card and on the contract.
    QCOMPARE(d.rows(QStringLiteral("select bakiye, bakiyedurumu from sozlesme")), QStringList{"8000.00|B"});
    QCOMPARE(test::cacheMismatch(d.db, kCompany, QStringLiteral("C1")), QString());
    QVERIFY(book.customerBalance());

    // Saved again: the same rows under new keys, the job not booked twice.
    QVERIFY(book.save(contract, false, {}).done());
    QCOMPARE(d.rows(kLedger), ledger);
    // Different keys prove that the earlier rows were taken out and written again, not skipped.
    QVERIFY(d.rows(QStringLiteral("select kayitno from cari_hareket order by kayitno")) != keys);
    QCOMPARE(d.rows(kCash).size(), 1);
    // Sorted by the kind of work, so the gas job comes before the column job whatever their keys
    // are.
    const QString jobs = QStringLiteral(
        "select personelkodu, isturu, evrakno, evrakkayitturu, baslamatarihi, hakedis, fisno, sonuc from isprogrami "
        "order by isturu");
    // The column job has neither a start date nor a fee because the contract gave none for it. Two
    // saves have taken place by now, and there is still one job for each work.
    QCOMPARE(d.rows(jobs),
             (QStringList{QStringLiteral("U1|DOĞALGAZ|C1|SÖZLEŞME|2026-05-12|1500.00|%1|BEKLIYOR").arg(first.key),
                          QStringLiteral("U1|KOLON|C1|SÖZLEŞME|<null>|0.00|%1|BEKLIYOR").arg(first.key)}));

    // Completed: the jobs too. Postings off: every row goes, the balance follows.
    contract.set(QStringLiteral("SONUC"), QStringLiteral("17 TAMAMLANDI"));
    contract.set(QStringLiteral("CHATMA"), QStringLiteral("H"));
    QVERIFY(book.save(contract, false, {}).done());
    // The contract's state is "17 TAMAMLANDI", the jobs take the words without the number.
    QCOMPARE(d.rows(QStringLiteral("select sonuc from isprogrami")), (QStringList{"TAMAMLANDI", "TAMAMLANDI"}));
    QVERIFY(d.rows(kLedger).isEmpty());
    QVERIFY(d.rows(kCash).isEmpty());
    // With the postings gone nothing is owed: the balance falls from 8000.00 to 0.00 and its state
    // from B to S.
    QCOMPARE(d.rows(QStringLiteral("select bakiye, bakiyedurumu, devreyealmadurumu from sozlesme")),
             QStringList{"0.00|S|X"});
    for (const char* code : {"C1", "U1"})
        QCOMPARE(test::cacheMismatch(d.db, kCompany, QString::fromLatin1(code)), QString());

    // A deleted contract takes its rows with it.
    contract.set(QStringLiteral("CHATMA"), QStringLiteral("E"));
    // Posted once more before the removal. Otherwise the ledger and the cash book would be empty
    // already, and the checks after remove would prove nothing.
    QVERIFY(book.save(contract, false, {}).done());
    QVERIFY(book.remove(contract.key).done());
    QVERIFY(d.rows(kLedger).isEmpty());
    QVERIFY(d.rows(kCash).isEmpty());
    QVERIFY(d.rows(QStringLiteral("select kayitno from sozlesme")).isEmpty());
    QCOMPARE(test::cacheMismatch(d.db, kCompany, QStringLiteral("C1")), QString());
}

// The expected debit is the typed price itself, 1000.00 and not 900.00, whatever the test's name
// suggests. The typed price counts as already reduced, so taking off the 100 again would charge
// the customer too little.
void TestContractWindow::contractWithoutPricing_wasDebitedThePriceLessItsDiscount()
{
    Desk d;
    // Pricing lines off: the price 1.000 typed, a discount of 100 beside it, nothing paid.
    const shell::RecordOutcome saved = d.book().save(
        d.contract({{QStringLiteral("TOPLAMBEDEL"), 1000.0}, {QStringLiteral("ISKONTOTUTARI"), 100.0}}), true, {});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // The ledger, the cached balance and the report's two totals all say 1.000.
    QCOMPARE(d.rows(QStringLiteral("select carikod, borc, alacak from cari_hareket")), QStringList{"C1|1000.00|0.00"});
    // Nothing was paid, so the balance equals the debit, and B marks it as owed by the customer.
    QCOMPARE(d.rows(QStringLiteral("select bakiye, bakiyedurumu from sozlesme")), QStringList{"1000.00|B"});
    QCOMPARE(d.rows(QStringLiteral("select sum(toplambedel), sum(bakiye) from sozlesme")),
             QStringList{"1000.00|1000.00"});
    QCOMPARE(test::cacheMismatch(d.db, kCompany, QStringLiteral("C1")), QString());
}

// Checks that a save is all or nothing when the posting refuses: first for a new contract, where
// no row may remain, then for a stored one, where the earlier row and postings must come back
// unchanged.
void TestContractWindow::contractSave_aRefusedPostingLeavesNothingOfTheSave()
{
    Desk d;
    // A craftsman code wider than the ledger's account code is refused by the
    // ledger writer after the contract row was written: nothing stays.
    QVariantHash values = with({{QStringLiteral("TOPLAMBEDEL"), 10000.0}}, craftsman(1500, 0));
    // Replaces the "U1" that craftsman() put in, because insert overwrites an existing key. The
    // new code has 11 characters.
    values.insert(QStringLiteral("USTAKODU"), QStringLiteral("U1234567890"));
    const shell::RecordOutcome refused = d.book().save(d.contract(values), true, {});
    QVERIFY(!refused.done());
    // A refusal has to come with words the window can show to the user.
    QVERIFY(!refused.message.isEmpty());
    QVERIFY(d.rows(QStringLiteral("select kayitno from sozlesme")).isEmpty());
    QVERIFY(d.rows(kLedger).isEmpty());
    QVERIFY(d.rows(QStringLiteral("select kayitno from isprogrami")).isEmpty());

    // A stored contract keeps its row and its earlier postings.
    values.insert(QStringLiteral("USTAKODU"), QStringLiteral("U1"));
    columns::RecordValues contract = d.contract(values);
    const shell::RecordOutcome saved = d.book().save(contract, true, {});
    QVERIFY(saved.done());
    contract.key = saved.key;
    // Taken before the refused change. A repost removes the old rows first, so a save that was
    // undone only in part would be seen as a difference from this list.
    const QStringList ledger = d.rows(kLedger);
    contract.set(QStringLiteral("USTAKODU"), QStringLiteral("U1234567890"));
    // A second field is changed along with the code, so the check below shows that the whole
    // contract row was put back: 10000.00 and U1, not 12000.00 or the long code.
    contract.set(QStringLiteral("TOPLAMBEDEL"), 12000.0);
    QVERIFY(!d.book().save(contract, false, {}).done());
    QCOMPARE(d.rows(kLedger), ledger);
    QCOMPARE(d.rows(QStringLiteral("select toplambedel, ustakodu from sozlesme")), QStringList{"10000.00|U1"});
}

// The same all-or-nothing rule for an error raised by the database itself while the cash row is
// written.
void TestContractWindow::contractSave_aFailingCashRowLeavesNothingOfTheSave()
{
    Desk d;
    // Each definition is committed before it is needed: the trigger names the exception, and the
    // save has to meet the trigger.
    d.db.executeImmediate(d.tr, QStringLiteral("CREATE EXCEPTION NOR_TEST_HATA 'test failure'"));
    d.tr.commitWrites();
    d.db.executeImmediate(d.tr, QStringLiteral("CREATE TRIGGER NOR_TEST_TR FOR KASA BEFORE INSERT AS BEGIN "
                                               "EXCEPTION NOR_TEST_HATA; END"));
    d.tr.commitWrites();
    // The down payment of 2000 is essential here. Without it no cash row would be inserted, the
    // trigger wouldn't fire and the save would succeed.
    const QVariantHash values =
        with({{QStringLiteral("TOPLAMBEDEL"), 10000.0}, {QStringLiteral("PESINAT"), 2000.0}}, craftsman(1500, 100));
    bool failed = false;
    // The test accepts either way of failing, an outcome that isn't done or a DbError. What it
    // insists on is that the four tables are empty afterwards.
    try {
        failed = !d.book().save(d.contract(values), true, {}).done();
    } catch (const DbError&) {
        failed = true;
    }
    QVERIFY(failed);
    for (const char* table : {"sozlesme", "cari_hareket", "kasa", "isprogrami"})
        QCOMPARE(d.rows(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))), QStringList{"0"});
    // The cached balance must be undone with the rows, or the card would show a debt the ledger
    // doesn't have.
    QCOMPARE(test::cacheMismatch(d.db, kCompany, QStringLiteral("C1")), QString());
}

void TestContractWindow::contractSave_aChangedCraftsmanTakesOverTheWaitingJob()
{
    Desk d;
    columns::RecordValues contract = d.contract(craftsman(1500, 0));
    ContractBook book = d.book();
    const shell::RecordOutcome first = book.save(contract, true, {});
    QVERIFY(first.done());
    contract.key = first.key;
    // Sorted by key, so a job that was kept comes before the one added after it.
    const QString jobs = QStringLiteral("select personelkodu, isturu, sonuc from isprogrami order by kayitno");
    QCOMPARE(d.rows(jobs), QStringList{"U1|DOĞALGAZ|BEKLIYOR"});
    // U2 takes the work over before it began: his job replaces U1's.
    contract.set(QStringLiteral("USTAKODU"), QStringLiteral("U2"));
    contract.set(QStringLiteral("YAPANUSTA"), QStringLiteral("Usta İki"));
    QVERIFY(book.save(contract, false, {}).done());
    QCOMPARE(d.rows(jobs), QStringList{"U2|DOĞALGAZ|BEKLIYOR"});
    // A job already begun is the craftsman's record of work: it stays beside the new one.
    Query::exec(d.db, d.tr, QStringLiteral("update isprogrami set sonuc = 'BAŞLADI'"));
    d.tr.commitWrites();
    // The work goes back to U1. His first job was replaced by U2's, so the row expected for him
    // below is a new one with a higher key.
    contract.set(QStringLiteral("USTAKODU"), QStringLiteral("U1"));
    contract.set(QStringLiteral("YAPANUSTA"), QStringLiteral("Usta Bir"));
    QVERIFY(book.save(contract, false, {}).done());
    QCOMPARE(d.rows(jobs), (QStringList{"U2|DOĞALGAZ|BAŞLADI", "U1|DOĞALGAZ|BEKLIYOR"}));
}

// The switches belong to the contract once it is saved. The test gives the window opposite
// defaults and then changes the contract through it, so a save that used the defaults would lose
// rows.
void TestContractWindow::contractSave_postsAgainWithTheSwitchesItWasSavedWith()
{
    Desk d;
    // The window's defaults post neither the price, the down payment nor the fee.
    QVERIFY(shell::WindowParameters(d.db, d.tr)
                .seed(QStringLiteral("sozlesme"), Tfrm_sozlesme::windowDefinition().parameters, d.messages));
    // The rows are found by the number at the start of the parameter's name, so the wording after
    // "04-" doesn't matter here.
    Query::exec(d.db, d.tr,
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'H' where FORMADI = 'sozlesme' and "
                               "(PARAMETREADI starting with '04-' or PARAMETREADI starting with '05-' or "
                               "PARAMETREADI starting with '06-')"));
    d.tr.commitWrites();
    // Saved once with every switch on: the four account rows and the cash row.
    const QVariantHash values =
        with({{QStringLiteral("TOPLAMBEDEL"), 10000.0}, {QStringLiteral("PESINAT"), 2000.0}}, craftsman(1500, 100));
    const shell::RecordOutcome saved = d.book().save(d.contract(values), true, ContractSwitches{});
    QVERIFY(saved.done());
    const QStringList ledger = d.rows(kLedger);
    QCOMPARE(ledger.size(), 4);
    QCOMPARE(d.rows(kCash).size(), 1);
    QCOMPARE(d.rows(QStringLiteral("select kapora from sozlesme")), QStringList{"11111.00"});

    // The window shows the stored contract with its own switches, not its defaults,
    // and the change's save posts the same rows.
    Tfrm_sozlesme w(d.session, d.messages, {});
    w.FormShow();
    QCOMPARE(w.dataset().rowCount(), 1);
    QCOMPARE(w.switches().price, QStringLiteral("E"));
    QCOMPARE(w.switches().downPayment, QStringLiteral("E"));
    QCOMPARE(w.switches().craftsmanFee, QStringLiteral("E"));
    // The same button opens and saves: the first "Değiştir" unlocks the stored contract, the
    // second one saves it.
    QVERIFY(w.btn_degistirClick());
    QVERIFY2(w.btn_degistirClick(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
    // With the window's defaults, the price, the down payment and the fee would have gone, leaving
    // just the deduction of 100.
    QCOMPARE(d.rows(kLedger), ledger);
    QCOMPARE(d.rows(kCash).size(), 1);

    // A new contract starts from the defaults.
    w.pickCard = [](const QString&, const QString&) { return std::optional<contracts::PickedAccount>(); };
    QVERIFY(w.btn_yeniClick());
    QCOMPARE(w.switches().price, QStringLiteral("H"));
    // Leaves the new contract unsaved.
    QVERIFY(w.btn_iptalClick());
}

// A quick step records a stage straight from the list: it sets the flag, stamps today's date and
// moves the state on. The test covers when the step is allowed, when the list menu offers it, and
// the colours that follow from the state.
void TestContractWindow::quickSteps_recordTheStepOnlyWithTheRightAndColourTheList()
{
    Desk d;
    // The rows are inserted directly, so they can hold states in both forms, with a number and as
    // bare words. The contract numbers are the first two letters of the state, "01" and "TA",
    // which keeps them distinct.
    for (const char* state : {"01 BEKLEMEDE", "TAMAMLANDI"})
        test::insertRow(d.db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSOZLESME"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("SOZLESMENO"), QString::fromLatin1(state).left(2)},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("ROLEVEDURUMU"), QStringLiteral("H")},
                         {QStringLiteral("SONUC"), QString::fromLatin1(state)}});
    const QString steps = QStringLiteral("select rolevedurumu, rolevetarihi, sonuc from sozlesme order by kayitno");
    const QStringList before = d.rows(steps);

    // Without OZELYETKI2 the command does nothing and says nothing.
    test::grantRights(d.db, QStringLiteral("sozlesme"), test::rightsWithout({shell::Right::OZELYETKI2}));
    {
        Tfrm_sozlesme w(d.session, d.messages, {});
        w.FormShow();
        QVERIFY(!w.quickStep(QStringLiteral("Rolevesi Alındı")));
        // The refusal must be silent as well as without effect, so both the rows and the recorded
        // messages are checked.
        QCOMPARE(d.rows(steps), before);
        QVERIFY(d.messages.shown.isEmpty());
    }

    test::grantRights(d.db, QStringLiteral("sozlesme"), shell::Rights::full());
    // A new window after the new grant; the one above is closed by its block.
    Tfrm_sozlesme w(d.session, d.messages, {});
    w.FormShow();
    // Quick steps work on a locked contract, unlike typing in the fields.
    QVERIFY(w.isRecordLocked());
    // The menu's state is worked out by prepareListMenu, so it is called before each look. A
    // caption that isn't in the menu gives false, so the first check with true also proves that
    // the action exists.
    const auto visible = [&w](const QString& caption) {
        w.prepareListMenu();
        for (QAction* a : w.pm_liste->actions())
            if (a->text() == caption) return a->isVisible();
        return false;
    };
    QVERIFY(visible(QStringLiteral("Rolevesi Alındı")));
    QVERIFY(w.quickStep(QStringLiteral("Rolevesi Alındı")));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The contract in view goes from "01 BEKLEMEDE" to "03 PROJE CIZIMDE"; the second contract
    // must read as it did before.
    QCOMPARE(d.rows(steps), (QStringList{"E|" + today + "|03 PROJE CIZIMDE", before.at(1)}));
    // The step recorded is no longer offered; the appointment always is.
    QVERIFY(!visible(QStringLiteral("Rolevesi Alındı")));
    QVERIFY(visible(QStringLiteral("Gaz Günü Alındı")));
    // While a contract is being changed the commands do nothing.
    QVERIFY(w.btn_degistirClick());
    QVERIFY(!w.quickStep(QStringLiteral("Gaz Günü Alındı")));
    QVERIFY(w.btn_iptalClick());

    // The list: the completed contract (bare words) green, the waiting one red.
    const int state = w.dataset().fieldIndex(QStringLiteral("SONUC"));
    // The colour is asked for by the cell of the state column in the list's own model, the way the
    // grid asks when it paints.
    const auto style = [&](int row) { return w.cellStyle(w.grid->model()->index(row, state)); };
    QCOMPARE(style(1), (contracts::CellStyle{QColor(0, 128, 0), std::nullopt}));
    QCOMPARE(style(0)->background, QColor(Qt::yellow));  // "03 PROJE CIZIMDE" now
}

void TestContractWindow::stateStyles_data()
{
    // SONUC rows are judged by the state's words, rows of other columns by their flag.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QColor>("background");  // invalid: the default style
    QTest::newRow("waiting") << "SONUC"
                             << "01 BEKLEMEDE" << QColor(Qt::red);
    // The state is recognised without its leading number too.
    QTest::newRow("approval, bare words") << "SONUC"
                                          << "PROJE ONAYDA" << QColor(223, 227, 236);
    QTest::newRow("completed") << "SONUC"
                               << "17 TAMAMLANDI" << QColor(0, 128, 0);
    QTest::newRow("cancelled") << "SONUC"
                               << "16 İPTAL" << QColor(128, 64, 64);
    // A state the program has no colour for keeps the default style, as does an empty one.
    QTest::newRow("a state of the pick-list file") << "SONUC"
                                                   << "20 BAŞKA" << QColor();
    QTest::newRow("empty state") << "SONUC"
                                 << "" << QColor();
    QTest::newRow("work item ordered") << "TADILAT"
                                       << "E" << QColor(0, 128, 0);
    QTest::newRow("work item not ordered") << "TADILAT"
                                           << "H" << QColor();
    // The same "E" has a different meaning in each column: green for a work item that is ordered,
    // red for a finished craftsman, dark red for the balance state.
    QTest::newRow("craftsman finished") << "USTAISIBITTIMI"
                                        << "E" << QColor(Qt::red);
    QTest::newRow("balance state") << "BAKIYEDURUMU"
                                   << "E" << QColor(128, 0, 0);
}

void TestContractWindow::stateStyles()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QColor, background);
    // SONUC goes through stateStyle, the other columns through flagStyle, which needs the column's
    // name to choose the colour.
    const std::optional<contracts::CellStyle> style = column == QLatin1String("SONUC")
                                                          ? contracts::ContractStates::stateStyle(value)
                                                          : contracts::ContractStates::flagStyle(column, value);
    // An invalid colour in the data row stands for "no style", so both sides must agree on whether
    // there is one before the colour is compared.
    QCOMPARE(style.has_value(), background.isValid());
    if (style) QCOMPARE(style->background, background);
}

void TestContractWindow::pricingLine_arithmetic_data()
{
    QTest::addColumn<QVariantHash>("values");
    QTest::addColumn<QVariantHash>("expected");  // empty: refused
    // The interest is counted in months of 30 days: 60 days are two months, 2 % each on 1000 makes
    // 40, so the amount with interest is 1040. The total without interest stays at 1000.
    QTest::newRow("term interest: 2 % a month over 60 days")
        << QVariantHash{{"MIKTAR", 1.0},       {"TUTAR", 1000.0},      {"DOVIZKURU", 1.0},
                        {"GUNVADEORANI", 2.0}, {"SATISVADEGUN", 60.0}, {"ALISVADEGUN", 0.0}}
        << QVariantHash{{"TOPLAMTUTAR", 1000.0}, {"VADEGUNFARKI", 60.0}, {"VADELITUTAR", 1040.0}};
    // The second discount applies to what the first one left: 2 x 50 = 100, less 10 is 90, less 9
    // is 81. VAT of 18 % on 81 is 14.58, which gives 95.58. Without a purchase price the cost
    // equals the total, so the profit is 0. The second quantity is 2 x 3 = 6.
    QTest::newRow("two discounts and VAT")
        << QVariantHash{{"MIKTAR", 2.0},         {"TUTAR", 50.0},    {"DOVIZKURU", 1.0},   {"ISKONTOORANI", 10.0},
                        {"ISKONTOORANI2", 10.0}, {"KDVORANI", 18.0}, {"BIRIMCARPANI", 3.0}}
        << QVariantHash{{"BURUTTUTAR", 100.0}, {"ISKONTOTUTARI", 10.0}, {"ISKONTOTUTARI2", 9.0},
                        {"NETTUTAR", 81.0},    {"KDVTUTARI", 14.58},    {"TOPLAMTUTAR", 95.58},
                        {"KALANMIKTAR", 2.0},  {"MIKTAR2", 6.0},        {"ALISTOPLAMTUTARI", 95.58},
                        {"KARTUTARI", 0.0}};
    // The unit price is 10 x 30 = 300, so three pieces make 900; the amount in the foreign
    // currency is 3 x 10 = 30.
    QTest::newRow("a USD line at the day's rate")
        << QVariantHash{{"MIKTAR", 3.0}, {"TUTAR", 10.0}, {"DOVIZKURU", 30.0}}
        << QVariantHash{{"BIRIMFIYATI", 300.0}, {"TOPLAMTUTAR", 900.0}, {"DOVIZLITUTAR", 30.0}};
    // Sold for 200 plus 18 % = 236. Bought at 50 less 10 % = 45, twice is 90, plus 18 % = 106.20.
    // The profit is the difference, 129.80, with VAT on both sides.
    QTest::newRow("purchase price: cost and profit")
        << QVariantHash{{"MIKTAR", 2.0},       {"TUTAR", 100.0},          {"DOVIZKURU", 1.0},
                        {"KDVORANI", 18.0},    {"ALISBIRIMFIYATI", 50.0}, {"ALISISKONTOOARANI", 10.0},
                        {"ALISDOVIZKURU", 1.0}}
        << QVariantHash{{"TOPLAMTUTAR", 236.0}, {"ALISTOPLAMTUTARI", 106.2}, {"KARTUTARI", 129.8}};
    // A rate of 0 can't price a line. The line is refused with a message and not written with a
    // total of 0.
    QTest::newRow("no rate") << QVariantHash{{"MIKTAR", 1.0}, {"TUTAR", 10.0}, {"DOVIZKURU", 0.0}} << QVariantHash{};
}

void TestContractWindow::pricingLine_arithmetic()
{
    QFETCH(QVariantHash, values);
    QFETCH(QVariantHash, expected);
    columns::RecordValues line;
    for (auto it = values.cbegin(); it != values.cend(); ++it) line.set(it.key(), it.value());
    const QString problem = contracts::ContractPricing::computeLine(line, kContractDay.date());
    // The message must be empty exactly when results are expected. In the refused case the loop
    // below has nothing to compare.
    QCOMPARE(problem.isEmpty(), !expected.isEmpty());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(qAbs(line.number(it.key()) - it.value().toDouble()) < 1e-9,
                 qPrintable(it.key() + QStringLiteral(": ") + line.text(it.key())));
}

// The lines' totals with VAT add up to GENELTOPLAM, and the price is that sum less the contract's
// discount.
void TestContractWindow::pricingTotals_data()
{
    QTest::addColumn<QList<double>>("vatRates");  // one 100-net line each
    QTest::addColumn<double>("discount");         // the contract's ISKONTOTUTARI
    QTest::addColumn<double>("total");            // GENELTOPLAM
    QTest::addColumn<double>("price");            // TOPLAMBEDEL
    // Two lines of 118 make 236, less 36 is 200.
    QTest::newRow("two lines at 18 %, discount 36") << QList<double>{18, 18} << 36.0 << 236.0 << 200.0;
    // 108 and 118 make 226: each line keeps its own VAT rate, where one rate for the whole
    // contract would give 216 or 236.
    QTest::newRow("VAT is the lines' own: 8 % and 18 %") << QList<double>{8, 18} << 0.0 << 226.0 << 226.0;
    // 118 less 300 is -182. The negative price is written as it is, not cut off at 0.
    QTest::newRow("a discount above the total is written") << QList<double>{18} << 300.0 << 118.0 << -182.0;
    // The 5 and 7 are the figures the test puts into the contract beforehand. They must survive,
    // discount or not, so that a contract without lines keeps its typed price.
    QTest::newRow("no lines: the contract keeps its figures") << QList<double>{} << 36.0 << 5.0 << 7.0;
}

void TestContractWindow::pricingTotals()
{
    QFETCH(QList<double>, vatRates);
    QFETCH(double, discount);
    QFETCH(double, total);
    QFETCH(double, price);
    QList<columns::RecordValues> lines;
    for (const double rate : vatRates) {
        columns::RecordValues l;
        l.set(QStringLiteral("MIKTAR"), 1.0);
        l.set(QStringLiteral("TUTAR"), 100.0);
        l.set(QStringLiteral("DOVIZKURU"), 1.0);
        l.set(QStringLiteral("KDVORANI"), rate);
        // The totals are built from computed lines, since it is computeLine that fills in the VAT
        // and the line total.
        QVERIFY(contracts::ContractPricing::computeLine(l, kContractDay.date()).isEmpty());
        lines << l;
    }
    columns::RecordValues contract;
    contract.set(QStringLiteral("ISKONTOTUTARI"), discount);
    // Recognisable starting values: they show whether applyTotals wrote the figures or left them
    // alone.
    contract.set(QStringLiteral("GENELTOPLAM"), 5.0);
    contract.set(QStringLiteral("TOPLAMBEDEL"), 7.0);
    contracts::ContractPricing::applyTotals(contract, contracts::ContractPricing::totals(lines));
    QCOMPARE(contract.number(QStringLiteral("GENELTOPLAM")), total);
    QCOMPARE(contract.number(QStringLiteral("TOPLAMBEDEL")), price);
}

namespace {

/// The pricing rows of the contract window's parameters: work items "E"/"H",
/// stock codes of the column installation (25), the technical alteration (28)
/// and the alarm (38), pricing on (46).
QStringList pricingParameters()
{
    // The list counts from 0 and the parameters from 1, so p[18] is parameter 19. Entries not set
    // here stay empty. Tests that store these for a window read them back with p.at(row - 1).
    QStringList p(57);
    p[18] = QStringLiteral("E");
    p[19] = QStringLiteral("H");
    p[24] = QStringLiteral("KLN");
    p[27] = QStringLiteral("TDL");
    p[37] = QStringLiteral("ALR");
    p[45] = QStringLiteral("E");
    return p;
}

// Stock for the work items. "TDL" costs 500 TL plus 18 % VAT, so one of them makes 590; "KLN"
// costs 10 USD without VAT and needs a day's rate. "ALR" from pricingParameters gets no card on
// purpose: one test needs a code that isn't found.
void addPricedStock(Database& db)
{
    test::addStock(db, {QStringLiteral("TDL"),
                        QStringLiteral("Teknik Tadilat"),
                        kCompany,
                        {{QStringLiteral("SATISFIYATI1"), 500.0},
                         {QStringLiteral("KDV"), 18.0},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}}});
    test::addStock(db, {QStringLiteral("KLN"),
                        QStringLiteral("Kolon Tesisatı"),
                        kCompany,
                        {{QStringLiteral("SATISFIYATI1"), 10.0},
                         {QStringLiteral("KDV"), 0.0},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("USD")}}});
}

}  // namespace

// Runs the pricing without a window. Lines that come from a work item appear and vanish with it;
// lines the user added stay, even for the same stock code.
void TestContractWindow::pricingLines_followTheWorkItemsAndLeaveHandAddedOnes()
{
    Desk d;
    addPricedStock(d.db);
    // The day's selling rate prices the USD line; the login's (buying) rate of another day does not.
    d.session.ctx.dolarkuru = 29.5;
    test::insertRow(d.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"), QStringLiteral("AUTOINCKURTAKIBI"),
                    {{QStringLiteral("TARIH"), kContractDay},
                     {QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                     {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                     {QStringLiteral("ALISTUTARI"), 29.5},
                     {QStringLiteral("SATISTUTARI"), 30.0}});
    columns::RecordValues contract = d.contract();
    // Set by hand: the contract itself is never stored here, the lines just need a key to hang on.
    contract.key = 7;
    contracts::ContractPricing pricing(d.db, d.tr, d.session.ctx, kContractDay.date());
    // An automatic line carries its parameter's number in muhasebekodu, such as "OTO-28". A line
    // added by hand has null there, which the query turns into "ELLE".
    const QString lines = QStringLiteral(
        "select stokkodu, miktar, dovizkuru, toplamtutar, coalesce(muhasebekodu, 'ELLE'), siparisturu, ozelalan, "
        "sonuc from siparishareketi order by kayitno");
    // Sets the given fields on the shared contract and then syncs, so the steps below build on
    // each other. The result lists the stock codes for which no card was found; an empty list
    // means all went well.
    const auto sync = [&](const QVariantHash& fields) {
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) contract.set(it.key(), it.value());
        return pricing.syncAutomatic(contract, pricingParameters());
    };
    // Ticking the alteration adds its line of one; the user adds one by hand.
    QVERIFY(sync({{QStringLiteral("TADILAT"), QStringLiteral("E")}}).isEmpty());
    QVERIFY(pricing.addLine(contract, QStringLiteral("TDL"), 2.0));
    // 500 plus 18 % is 590.00 for the automatic line of one, and twice that for the two pieces
    // added by hand.
    QCOMPARE(d.rows(lines), (QStringList{"TDL|1.00|1.00|590.00|OTO-28|ÜCRETLENDİRME|SZLŞMUCRT|Beklemede",
                                         "TDL|2.00|1.00|1180.00|ELLE|ÜCRETLENDİRME|SZLŞMUCRT|Beklemede"}));
    // Synced again: nothing doubles. Taken back: its own line goes, the hand-added one stays.
    QVERIFY(sync({}).isEmpty());
    QCOMPARE(d.rows(lines).size(), 2);
    QVERIFY(sync({{QStringLiteral("TADILAT"), QStringLiteral("H")}}).isEmpty());
    // Both lines had the same stock code, so the removal must go by the "OTO-28" mark and not by
    // the code.
    QCOMPARE(d.rows(lines), QStringList{"TDL|2.00|1.00|1180.00|ELLE|ÜCRETLENDİRME|SZLŞMUCRT|Beklemede"});
    // The column installation: its metres as quantity, the USD price at the day's rate.
    QVERIFY(
        sync({{QStringLiteral("KOLONTESISATI"), QStringLiteral("E")}, {QStringLiteral("KOLANMT"), 12.5}}).isEmpty());
    QCOMPARE(d.rows(lines).last(), QStringLiteral("KLN|12.50|30.00|3750.00|OTO-25|ÜCRETLENDİRME|SZLŞMUCRT|Beklemede"));
    // A line already there keeps its quantity (the user may have typed it): the count only starts a new line.
    QVERIFY(sync({{QStringLiteral("KOLANMT"), 0.0}}).isEmpty());
    QCOMPARE(d.rows(lines).last().section(QLatin1Char('|'), 0, 1), QStringLiteral("KLN|12.50"));
    // An empty device field removes nothing; a code no card holds is named and adds nothing.
    QCOMPARE(sync({{QStringLiteral("ALARMCIHAZDURUMU"), QStringLiteral("Evet")}}), QStringList{"ALR"});
    QCOMPARE(d.rows(lines).size(), 2);
    // A contract without a customer has no lines.
    contract.set(QStringLiteral("CARIKOD"), QVariant());
    QVERIFY(pricing.lines(contract).isEmpty());
}

// With pricing on, the lines set the price and overrule what was typed. The test follows the price
// into the contract and the ledger, then into the window, and ends with pricing off.
void TestContractWindow::pricedContract_postsThePriceItsLinesGive()
{
    Desk d;
    addPricedStock(d.db);
    ContractBook book = d.book();
    // Has to come before the save, as a book without parameters makes no lines.
    book.setPricing(pricingParameters());
    // The typed price of 1 is there to be replaced: 590 from the line less the discount of 90 is
    // 500.
    columns::RecordValues contract = d.contract({{QStringLiteral("TADILAT"), QStringLiteral("E")},
                                                 {QStringLiteral("TOPLAMBEDEL"), 1.0},
                                                 {QStringLiteral("ISKONTOTUTARI"), 90.0}});
    const shell::RecordOutcome saved = book.save(contract, true, {});
    QVERIFY2(saved.done(), qPrintable(saved.message));
    // 500 and 18 % VAT less the contract's discount of 90.
    QCOMPARE(
        d.rows(QStringLiteral("select geneltoplam, toplambedel, sozlesmemaliyeti, sozlesmekartutari from sozlesme")),
        QStringList{"590.00|500.00|590.00|-90.00"});
    QCOMPARE(d.rows(QStringLiteral("select borc from cari_hareket where aciklama = 'Sözleşme Bedeli'")),
             QStringList{"500.00"});

    // The window with pricing on shows the line; taking the work item back in a change removes it.
    QVERIFY(shell::WindowParameters(d.db, d.tr)
                .seed(QStringLiteral("sozlesme"), Tfrm_sozlesme::windowDefinition().parameters, d.messages));
    const QStringList p = pricingParameters();
    // The words for yes and no, the alteration's stock code and the pricing switch: enough for
    // this contract's one line. The number is padded to two digits and followed by a dash, to
    // match the start of one parameter's name.
    for (const int row : {19, 20, 28, 46})
        Query::exec(d.db, d.tr,
                    QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = :v where FORMADI = 'sozlesme' and "
                                   "PARAMETREADI starting with :n"),
                    {{QStringLiteral("v"), p.at(row - 1)},
                     {QStringLiteral("n"), QStringLiteral("%1-").arg(row, 2, 10, QLatin1Char('0'))}});
    d.tr.commitWrites();
    {
        Tfrm_sozlesme w(d.session, d.messages, {});
        w.FormShow();
        // Asks isHidden and not isVisible: the window itself was never shown, and isVisible is
        // false for a widget inside a window that isn't on screen.
        QVERIFY(!w.box_ucretlendirme->isHidden());
        QCOMPARE(w.tbl_ucretlendirme->rowCount(), 1);
        QCOMPARE(w.tbl_ucretlendirme->item(0, 0)->text(), QStringLiteral("TDL"));
        // "Sözleşme Maliyeti": the stored cost and profit beside the contract's price, none of them typed.
        QVERIFY(!w.box_maliyet->isHidden());
        const auto box = [&w](const char* name) { return w.findChild<QLineEdit*>(QLatin1String(name)); };
        QCOMPARE(box("SOZLESMEMALIYETI")->text(), QStringLiteral("590,00"));
        QCOMPARE(box("SOZLESMEKARTUTARI")->text(), QStringLiteral("-90,00"));
        QCOMPARE(w.txt_maliyetbedel->text(), box("TOPLAMBEDEL")->text());
        QVERIFY(box("SOZLESMEMALIYETI")->isReadOnly() && w.txt_maliyetbedel->isReadOnly());
        // The first click opens the contract, the second saves it; the line goes when the work
        // item is taken back in between.
        QVERIFY(w.btn_degistirClick());
        setText(w, "TADILAT", QStringLiteral("H"));
        QVERIFY2(w.btn_degistirClick(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
        QCOMPARE(w.tbl_ucretlendirme->rowCount(), 0);
    }
    QCOMPARE(d.rows(QStringLiteral("select count(*) from siparishareketi")), QStringList{"0"});

    // Pricing off: the typed price stands and no line is made.
    contract = d.contract({{QStringLiteral("TADILAT"), QStringLiteral("E")}, {QStringLiteral("TOPLAMBEDEL"), 1.0}});
    // The first contract already holds the number proposed for this customer, and a number in use
    // is refused.
    contract.set(QStringLiteral("SOZLESMENO"), QStringLiteral("C1-2"));
    QVERIFY(d.book().save(contract, true, {}).done());
    QCOMPARE(d.rows(QStringLiteral("select count(*) from siparishareketi")), QStringList{"0"});
}

// Works through the pricing grid as a user would: typing a quantity, picking stock, deleting and
// adding by the pop-up, then saving and cancelling. The main thing to protect is the typed
// quantity, which the sync at the save must not reset to 1.
void TestContractWindow::pricingGrid_linesTypedInPlacePickedAndTheirQuantityKeptAtSave()
{
    Desk d;
    addPricedStock(d.db);
    const auto card = [&](const char* code, const char* name, double price, double vat, const QVariantHash& more) {
        QVariantHash values{{QStringLiteral("SATISFIYATI1"), price},
                            {QStringLiteral("KDV"), vat},
                            {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}};
        for (auto it = more.cbegin(); it != more.cend(); ++it) values.insert(it.key(), it.value());
        return test::addStock(d.db, {QString::fromLatin1(code), QString::fromUtf8(name), kCompany, values});
    };
    const qint64 stove = card("SOBA", "Soba Z", 1000.0, 18.0, {{QStringLiteral("ALISFIYATI1"), 600.0}});
    const qint64 radiator =
        card("RAD", "Panel Radyatör", 50.0, 18.0, {{QStringLiteral("MARKA"), QStringLiteral("Radi")}});
    // Its key isn't needed: this card is found by its code through parameter 44.
    card("EKU", "Ek Usta İşçiliği", 300.0, 0.0, {});
    QStringList p = pricingParameters();
    // Parameter 44, the stock code used to price the third craftsman's work.
    p[43] = QStringLiteral("EKU");
    QVERIFY(shell::WindowParameters(d.db, d.tr)
                .seed(QStringLiteral("sozlesme"), Tfrm_sozlesme::windowDefinition().parameters, d.messages));
    for (const int row : {19, 20, 28, 44, 46})
        Query::exec(d.db, d.tr,
                    QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = :v where FORMADI = 'sozlesme' and "
                                   "PARAMETREADI starting with :n"),
                    {{QStringLiteral("v"), p.at(row - 1)},
                     {QStringLiteral("n"), QStringLiteral("%1-").arg(row, 2, 10, QLatin1Char('0'))}});
    d.tr.commitWrites();
    // The main menu shows the contract command with its parameter 18 at "1".
    for (int n = 1; n <= 35; ++n)
        Query::exec(
            d.db, d.tr,
            QStringLiteral("insert into FORMPAREMETRELERI (KAYITNO, FORMADI, PARAMETREADI, PARAMETREDEGERI, "
                           "SIRKETKODU) values (:k, 'menu', :ad, :v, 'SISTEM')"),
            {{"k", 1000 + n}, {"ad", QStringLiteral("%1-").arg(n)}, {"v", n == 18 ? QVariant("1") : QVariant()}});
    d.tr.commitWrites();
    ContractBook book = d.book();
    book.setPricing(p);
    QVERIFY(book.save(d.contract({{QStringLiteral("TADILAT"), QStringLiteral("E")}}), true, {}).done());

    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    shell::Tfrm_menu menu(d.session, opener, d.messages);
    menu.FormShow();
    bool ran = false;
    // Holds the whole sequence, as the window exists just while it is shown. If a check fails the
    // lambda returns early, and the database checks after it still run.
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        w->show();
        ran = true;
        QTableWidget* g = w->tbl_ucretlendirme;
        // Finds a grid column by its field name, so the test survives a change in the order of the
        // columns.
        const auto column = [](const char* name) {
            const QList<contracts::ContractPricing::GridColumn>& c = contracts::ContractPricing::gridColumns();
            for (int i = 0; i < c.size(); ++i)
                if (c[i].column == QLatin1String(name)) return i;
            return -1;
        };
        const int quantity = column("MIKTAR"), total = column("TOPLAMTUTAR");
        // The work items show their state by the editor's background, so the base colour of its
        // palette is read.
        const auto colour = [w](const char* c) {
            return qobject_cast<QComboBox*>(w->editor(QString::fromLatin1(c)))->palette().color(QPalette::Base);
        };
        const QColor green(0, 128, 0);
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(g->horizontalHeaderItem(total)->text(), QStringLiteral("Toplam tutar"));
        // Locked: the lines are shown, not typed; an ordered work item is green.
        QVERIFY(!(g->item(0, quantity)->flags() & Qt::ItemIsEditable));
        QCOMPARE(colour("TADILAT"), green);
        QCOMPARE(colour("SUTESISATI"), QColor(Qt::white));

        QVERIFY(w->btn_degistirClick());
        setText(*w, "SUTESISATI", QStringLiteral("E"));
        QCOMPARE(colour("SUTESISATI"), green);
        // A double-click toggles the yes and no words.
        QTest::mouseDClick(qobject_cast<QComboBox*>(w->editor(QStringLiteral("SUTESISATI")))->lineEdit(),
                           Qt::LeftButton);
        QCOMPARE(text(*w, "SUTESISATI"), QStringLiteral("H"));
        QCOMPARE(colour("SUTESISATI"), QColor(Qt::white));
        // A quantity typed in place: the line and the contract's figures follow at once.
        QVERIFY(g->item(0, quantity)->flags() & Qt::ItemIsEditable);
        // Setting the item's text sets off the same change signal as typing does. The line becomes
        // 3 x 590 = 1770, and the contract's total follows before anything is saved.
        g->item(0, quantity)->setText(QStringLiteral("3"));
        QCOMPARE(g->item(0, total)->text(), QStringLiteral("1.770,00"));
        QCOMPARE(text(*w, "GENELTOPLAM"), QStringLiteral("1.770,00"));
        // Not a number: the message names the column, and the cell returns to the last good
        // quantity instead of becoming 0.
        g->item(0, quantity)->setText(QStringLiteral("üç"));
        QCOMPARE(d.messages.last(), QStringLiteral("Miktar: geçerli bir sayı değil."));
        QCOMPARE(g->item(0, quantity)->text(), QStringLiteral("3,00"));

        // The stove and the radiators picked as lines; the radiators for the contract's count, with their brand.
        w->pickStockKey = [stove] { return std::optional<qint64>(stove); };
        QVERIFY(w->SobaAra1Click());
        // Must be set before the pick, since the new line takes its quantity from this field at
        // that moment.
        setText(*w, "TOPLAMRADYOTOR", QStringLiteral("4"));
        w->pickStockKey = [radiator] { return std::optional<qint64>(radiator); };
        QVERIFY(w->RadyatorAra1Click());
        QCOMPARE(text(*w, "RADYATORMARKASI"), QStringLiteral("Radi"));
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->item(2, quantity)->text(), QStringLiteral("4,00"));
        // The third craftsman: picked twice, one line of his.
        QStringList captions;
        // Records the caption under which the window asks for an account and always chooses U2. It
        // stays in place, which matters when "Yeni" asks for a customer further down.
        w->pickCard = [&captions](const QString& caption, const QString&) {
            captions << caption;
            return std::optional<contracts::PickedAccount>({{QStringLiteral("CARIKOD"), QStringLiteral("U2")},
                                                            {QStringLiteral("FIRMA_ADI"), QStringLiteral("Usta İki")}});
        };
        QVERIFY(w->EkUstaAra1Click());
        QVERIFY(w->EkUstaAra1Click());
        QCOMPARE(captions, (QStringList{"3. USTA ARAMA", "3. USTA ARAMA"}));
        QCOMPARE(text(*w, "EKUSTAADI"), QStringLiteral("Usta İki"));
        // The grid now holds the alteration, the stove, the radiators and the craftsman's work. A
        // second pick of the craftsman must not add a fifth line.
        QCOMPARE(g->rowCount(), 4);
        // The pop-up: "Kaydı Sil" on the stove, "Yeni Ekle" brings it back at the end.
        const auto popUp = [w](const QString& caption) {
            for (QAction* a : w->pm_ucretlendirme->actions())
                if (a->text() == caption) a->trigger();
        };
        // "Kaydı Sil" works on the current row, and row 1 is the stove.
        g->setCurrentCell(1, 0);
        popUp(QStringLiteral("Kaydı Sil"));
        QCOMPARE(g->rowCount(), 3);
        w->pickStockKey = [stove] { return std::optional<qint64>(stove); };
        popUp(QStringLiteral("Yeni Ekle"));
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(g->item(3, 0)->text(), QStringLiteral("SOBA"));
        // The discount left: the price is what the lines give less it.
        setText(*w, "ISKONTOTUTARI", QStringLiteral("100"));
        // setText doesn't count as leaving the field, so the signal that recalculates the price is
        // sent by hand.
        emit qobject_cast<QLineEdit*>(w->editor(QStringLiteral("ISKONTOTUTARI")))->editingFinished();
        QCOMPARE(text(*w, "GENELTOPLAM"), QStringLiteral("3.486,00"));
        QCOMPARE(text(*w, "TOPLAMBEDEL"), QStringLiteral("3.386,00"));
        // Saved (the second "Değiştir"): the typed quantity stays, the price charged is the discounted one.
        QVERIFY2(w->btn_degistirClick(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
        QVERIFY(w->isRecordLocked());
        QVERIFY(!(g->item(0, quantity)->flags() & Qt::ItemIsEditable));
        QCOMPARE(g->item(0, quantity)->text(), QStringLiteral("3,00"));
        QCOMPARE(text(*w, "BAKIYE"), QStringLiteral("3.386,00"));
        // A new contract priced and then cancelled leaves no line behind.
        QVERIFY(w->btn_yeniClick());
        QCOMPARE(text(*w, "CARIKOD"), QStringLiteral("U2"));
        QVERIFY(w->SobaAra1Click());
        QCOMPARE(g->rowCount(), 1);
        // The line was written for a contract that doesn't come about, so the cancel has to take
        // it out again. The window then returns to the stored contract and its four lines.
        QVERIFY(w->btn_iptalClick());
        QCOMPARE(g->rowCount(), 4);
    });
    menu.menuAction(QStringLiteral("[Sektörel]/Dogalgaz/Sözleşme"))->trigger();
    QVERIFY(ran);
    // In the order of their keys: the stove comes last because it was deleted and added again.
    // Four rows also prove that the cancelled contract left none.
    QCOMPARE(d.rows(QStringLiteral("select stokkodu, miktar, toplamtutar from siparishareketi order by kayitno")),
             (QStringList{"TDL|3.00|1770.00", "RAD|4.00|236.00", "EKU|1.00|300.00", "SOBA|1.00|1180.00"}));
    QCOMPARE(d.rows(QStringLiteral("select geneltoplam, toplambedel, ekustakodu from sozlesme")),
             QStringList{"3486.00|3386.00|U2"});
    QCOMPARE(d.rows(QStringLiteral("select borc from cari_hareket where aciklama = 'Sözleşme Bedeli'")),
             QStringList{"3386.00"});
}

void TestContractWindow::pricingGrid_usdStockTakesTheDaysRateOrIsRefused_data()
{
    QTest::addColumn<bool>("dayHasRate");
    QTest::addColumn<QStringList>("lines");  ///< the pricing lines stored after the stove was picked
    // One stove of 100 USD at 42.5 is 4250, plus 18 % makes 5015.00.
    QTest::newRow("the day's rate") << true << QStringList{"TDL|1.00|590.00", "SOBA|42.50|5015.00"};
    // The login's stand-in 1 priced a 100 USD stove at 100 TL.
    QTest::newRow("a day without rates") << false << QStringList{"TDL|1.00|590.00"};
}

// A stock card priced in USD can't be turned into a line without a rate for the day. The pick is
// then refused with a message naming the currency and the day, and the rest of the contract can
// still be saved.
void TestContractWindow::pricingGrid_usdStockTakesTheDaysRateOrIsRefused()
{
    QFETCH(bool, dayHasRate);
    QFETCH(QStringList, lines);
    Desk d;
    addPricedStock(d.db);
    // The rate is stored for the current day and the refusal names it too, although the contract
    // is dated on kContractDay.
    const QDate today = QDate::currentDate();
    if (dayHasRate)
        test::insertRow(d.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("TARIH"), QDateTime(today, QTime(0, 0))},
                         {QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("ALISTUTARI"), 42.3},
                         {QStringLiteral("SATISTUTARI"), 42.5}});
    const qint64 stove = test::addStock(d.db, {QStringLiteral("SOBA"),
                                               QStringLiteral("Soba Z"),
                                               kCompany,
                                               {{QStringLiteral("SATISFIYATI1"), 100.0},
                                                {QStringLiteral("KDV"), 18.0},
                                                {QStringLiteral("PARABIRIMI"), QStringLiteral("USD")}}});
    const QStringList p = pricingParameters();
    QVERIFY(shell::WindowParameters(d.db, d.tr)
                .seed(QStringLiteral("sozlesme"), Tfrm_sozlesme::windowDefinition().parameters, d.messages));
    for (const int row : {19, 20, 28, 46})
        Query::exec(d.db, d.tr,
                    QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = :v where FORMADI = 'sozlesme' and "
                                   "PARAMETREADI starting with :n"),
                    {{QStringLiteral("v"), p.at(row - 1)},
                     {QStringLiteral("n"), QStringLiteral("%1-").arg(row, 2, 10, QLatin1Char('0'))}});
    for (int n = 1; n <= 35; ++n)
        Query::exec(
            d.db, d.tr,
            QStringLiteral("insert into FORMPAREMETRELERI (KAYITNO, FORMADI, PARAMETREADI, PARAMETREDEGERI, "
                           "SIRKETKODU) values (:k, 'menu', :ad, :v, 'SISTEM')"),
            {{"k", 1000 + n}, {"ad", QStringLiteral("%1-").arg(n)}, {"v", n == 18 ? QVariant("1") : QVariant()}});
    d.tr.commitWrites();
    ContractBook book = d.book();
    book.setPricing(p);
    QVERIFY(book.save(d.contract({{QStringLiteral("TADILAT"), QStringLiteral("E")}}), true, {}).done());

    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    shell::Tfrm_menu menu(d.session, opener, d.messages);
    menu.FormShow();
    bool ran = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        w->show();
        ran = true;
        QVERIFY(w->btn_degistirClick());
        // Emptied first, so that the comparison below sees the refusal's message alone.
        d.messages.shown.clear();
        w->pickStockKey = [stove] { return std::optional<qint64>(stove); };
        // The click reports whether a line was added.
        QCOMPARE(w->SobaAra1Click(), dayHasRate);
        QCOMPARE(w->tbl_ucretlendirme->rowCount(), lines.size());
        if (!dayHasRate) QCOMPARE(d.messages.shown, QStringList{shell::DayRate::missing(QStringLiteral("USD"), today)});
        // Saving works in both cases: the line already there is in TL and needs no rate.
        QVERIFY2(w->btn_degistirClick(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
    });
    menu.menuAction(QStringLiteral("[Sektörel]/Dogalgaz/Sözleşme"))->trigger();
    QVERIFY(ran);
    QCOMPARE(d.rows(QStringLiteral("select stokkodu, dovizkuru, toplamtutar from siparishareketi order by kayitno")),
             lines);
}

// Picks fill the contract's fields from the chosen card. The appliance also brings a pricing line,
// which then sets the price.
void TestContractWindow::applianceAndSecondSalesman_fillTheContractAndPriceTheAppliance()
{
    Desk d;
    const qint64 boiler = test::addStock(d.db, {QStringLiteral("KMB"),
                                                QStringLiteral("Kombi X"),
                                                kCompany,
                                                {{QStringLiteral("MARKA"), QStringLiteral("Marka Y")},
                                                 {QStringLiteral("SATISFIYATI1"), 2000.0},
                                                 {QStringLiteral("KDV"), 18.0},
                                                 {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}}});
    QVERIFY(shell::WindowParameters(d.db, d.tr)
                .seed(QStringLiteral("sozlesme"), Tfrm_sozlesme::windowDefinition().parameters, d.messages));
    Query::exec(d.db, d.tr,
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'sozlesme' and "
                               "PARAMETREADI starting with '46-'"));
    d.tr.commitWrites();
    // This book has no pricing, so the contract is stored without lines and the one counted below
    // can only come from the pick.
    QVERIFY(d.book().save(d.contract(), true, {}).done());
    Tfrm_sozlesme w(d.session, d.messages, {});
    w.FormShow();
    // The appliance: its name and brand on the contract, and a pricing line of one.
    w.pickApplianceKey = [boiler] { return std::optional<qint64>(boiler); };
    // Called on a locked contract: the pick itself opens it for change, which the next check
    // confirms. That is why a single "Değiştir" is enough to save at the end.
    QVERIFY(w.CihazAra1Click());
    QVERIFY(!w.isRecordLocked());
    QCOMPARE(text(w, "KOMBI"), QStringLiteral("Kombi X"));
    QCOMPARE(text(w, "CIHAZMARKASI"), QStringLiteral("Marka Y"));
    QCOMPARE(w.tbl_ucretlendirme->rowCount(), 1);
    // The second salesman button: the picker under its own caption, the salesman as the first button takes him.
    QStringList captions;
    w.pickCard = [&captions](const QString& caption, const QString&) {
        captions << caption;
        return std::optional<contracts::PickedAccount>({{QStringLiteral("CARIKOD"), QStringLiteral("S1")},
                                                        {QStringLiteral("FIRMA_ADI"), QStringLiteral("Satıcı")}});
    };
    QVERIFY(w.SaticiAra2Click());
    // One pick under an empty caption. The list has one entry, so this isn't the same as no picker
    // at all.
    QCOMPARE(captions, QStringList{QString()});
    QCOMPARE(text(w, "SATISCIKODU"), QStringLiteral("S1"));
    QVERIFY2(w.btn_degistirClick(), qPrintable(d.messages.shown.join(QLatin1Char('|'))));
    // 2000 plus 18 % VAT is 2360.00, and without a discount the price equals the total.
    QCOMPARE(d.rows(QStringLiteral("select kombi, cihazmarkasi, satiscikodu, geneltoplam, toplambedel from sozlesme")),
             QStringList{"Kombi X|Marka Y|S1|2360.00|2360.00"});
}

// None of the expected numbers is longer than 10 characters. The word gives way as the key grows:
// "Söz 123456" has 10, seven digits drop the blank, eight shorten the word to "S", and the widest
// key stands alone.
void TestContractWindow::cashNumber_fitsTheCashBookForAnyKey_data()
{
    QTest::addColumn<qint64>("key");
    QTest::addColumn<QString>("number");
    QTest::newRow("short key") << qint64(42) << "Söz 42";
    QTest::newRow("six digits") << qint64(123456) << "Söz 123456";
    QTest::newRow("seven digits") << qint64(1234567) << "Söz1234567";
    QTest::newRow("eight digits") << qint64(12345678) << "S12345678";
    QTest::newRow("widest key") << qint64(2147483647) << "2147483647";
}

// The format is checked twice: as the function returns it, and as the cash book holds it after a
// real save.
void TestContractWindow::cashNumber_fitsTheCashBookForAnyKey()
{
    QFETCH(qint64, key);
    QFETCH(QString, number);
    QCOMPARE(contracts::ContractPosting::cashNumber(key), number);
    // Stored as it is, never refused or cut.
    Desk d;
    // A down payment is enough to get a cash row; the contract has no price.
    columns::RecordValues contract = d.contract({{QStringLiteral("PESINAT"), 100.0}});
    // A new contract may bring its own key, which lets the test reach large keys without creating
    // that many contracts.
    contract.key = key;
    QVERIFY(d.book().save(contract, true, {}).done());
    QCOMPARE(d.rows(QStringLiteral("select evrakno from kasa")), QStringList{number});
}

// One long pass through the window as the main menu opens it: the list, a new contract with its
// picks and automatic fields, the refusals at the save, the save itself, and the missing works
// opened from it.
void TestContractWindow::contractWindow_fromTheMainMenuChecksSavesPostsAndOpensItsMissingWorks()
{
    Desk d;
    // The main menu shows the contract command with its parameter 18 at "1".
    for (int n = 1; n <= 35; ++n)
        Query::exec(d.db, d.tr,
                    QStringLiteral("insert into FORMPAREMETRELERI (KAYITNO, FORMADI, PARAMETREADI, PARAMETREDEGERI, "
                                   "SIRKETKODU) values (:k, 'menu', :ad, :v, 'SISTEM')"),
                    {{"k", n}, {"ad", QStringLiteral("%1-").arg(n)}, {"v", n == 18 ? QVariant("1") : QVariant()}});
    d.tr.commitWrites();
    // A contract of C1 numbered "C1" in the company and one of another company.
    test::insertRow(d.db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSOZLESME"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("SOZLESMENO"), QStringLiteral("C1")},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("CARIUNVAN"), QStringLiteral("Ayşe Kaya")}});
    test::insertRow(d.db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSOZLESME"),
                    {{QStringLiteral("SIRKETKODU"), QStringLiteral("02")},
                     {QStringLiteral("SOZLESMENO"), QStringLiteral("X9")},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C2")}});
    // The missing works of C1, of C2, and of C1 in another company.
    for (const auto& [contract, company] : {std::pair{"C1", "01"}, {"C2", "01"}, {"C1", "02"}})
        test::insertRow(d.db, QStringLiteral("EKSIKISLER"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCAEKSIKISLER"),
                        {{QStringLiteral("SIRKETKODU"), QString::fromLatin1(company)},
                         {QStringLiteral("SOZLESMENO"), QString::fromLatin1(contract)},
                         {QStringLiteral("MUSTERIADI"), QStringLiteral("Müşteri ") + QString::fromLatin1(contract)},
                         {QStringLiteral("SONUC"), QStringLiteral("BEKLEMEDE")}});
    test::grantRights(d.db, QStringLiteral("sozlesme"), test::rightsWithout({shell::Right::TAMYETKI}));

    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    shell::Tfrm_menu menu(d.session, opener, d.messages);
    menu.FormShow();
    QAction* item = menu.menuAction(QStringLiteral("[Sektörel]/Dogalgaz/Sözleşme"));
    QVERIFY(item && item->isVisible() && item->isEnabled());
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F12));
    auto* button = menu.findChild<QAbstractButton*>(QStringLiteral("btn_sozlesme"));
    // The menu window isn't on screen, so isVisible would be false; isVisibleTo asks whether the
    // button would show if the menu did.
    QVERIFY(button && button->isVisibleTo(&menu));

    QStringList shown;
    QStringList missingWorks;
    QStringList picks;
    // Called twice, the second time from within the first: triggering "Eksik İşler" below opens
    // the missing-works window through the same opener. That dialog is handled by the first
    // branch, which notes its list and returns.
    opener.setShower([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        if (auto* works = qobject_cast<messaging::Tfrm_eksikisler*>(&dialog)) {
            missingWorks = listed(works->list(), QStringLiteral("MUSTERIADI"));
            return;
        }
        auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        w->show();
        // The caption names the customer of the contract in view.
        QCOMPARE(w->windowTitle(), Tfrm_sozlesme::kCustomerCaption + QStringLiteral("Ayşe Kaya"));
        // The other company's contract X9 must not be listed.
        QCOMPARE(listed(w->dataset(), QStringLiteral("SOZLESMENO")), QStringList{"C1"});
        QVERIFY(w->isRecordLocked());
        w->pickCard = [&](const QString& caption, const QString&) {
            picks << caption;
            return std::optional<contracts::PickedAccount>({{QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                                                            {QStringLiteral("FIRMA_ADI"), QStringLiteral("Ayşe Kaya")},
                                                            {QStringLiteral("ADRES"), QStringLiteral("Gül Sokak 5")},
                                                            {QStringLiteral("ILCE"), QStringLiteral("Kadıköy")},
                                                            {QStringLiteral("IL"), QStringLiteral("İstanbul")},
                                                            {QStringLiteral("TEL1"), QStringLiteral("2161234567")},
                                                            {QStringLiteral("ILGILI"), QStringLiteral("Mehmet")}});
        };

        // "Yeni" without a customer handed over asks for one; the number follows it.
        QVERIFY(w->btn_yeniClick());
        QCOMPARE(picks, QStringList{"SÖZLEŞME YAPILACAK MÜŞTERİ ARAMA"});
        // The proposed number is the customer's code, here one that is already taken. That isn't
        // refused until the save.
        QCOMPARE(text(*w, "SOZLESMENO"), QStringLiteral("C1"));
        QCOMPARE(text(*w, "ADRES"), QStringLiteral("Gül Sokak 5 - Kadıköy - İstanbul"));
        QCOMPARE(text(*w, "YETKILI"), QStringLiteral("Mehmet"));
        QCOMPARE(text(*w, "SONUC"), QStringLiteral("01 BEKLEMEDE"));
        QCOMPARE(text(*w, "SOZLESMETARIHI"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

        // The engineer's name and surname, refused rather than cut when too long.
        w->pickEngineer = [] { return std::optional<QString>(QStringLiteral("Mühendisoğlu Abdurrahman")); };
        d.messages.shown.clear();
        QVERIFY(!w->MuhendisAra1Click());
        QCOMPARE(d.messages.shown, QStringList{"Mühendis en çok 20 karakter olabilir."});
        QVERIFY(text(*w, "MUHENDISADI").isEmpty());
        w->pickEngineer = [] { return std::optional<QString>(QStringLiteral("Ali Veli")); };
        QVERIFY(w->MuhendisAra1Click());
        QCOMPARE(text(*w, "MUHENDISADI"), QStringLiteral("Ali Veli"));

        // Leaving a radiator field adds up the rooms (not the towel rail) when asked
        // to; leaving a milestone at "E" stamps its date.
        setText(*w, "RADTOPLAMA", QStringLiteral("E"));
        setText(*w, "SALON", QStringLiteral("3"));
        setText(*w, "MUTFAK", QStringLiteral("2"));
        setText(*w, "ODA3", QStringLiteral("1,5"));
        setText(*w, "HAVLUPAN", QStringLiteral("4"));
        // 3 + 2 + 1.5 = 6.5; with the 4 of the towel rail it would be 10.5. The signal comes from
        // the towel rail's own field, so leaving that one sets off the sum even though it isn't
        // counted.
        emit qobject_cast<QLineEdit*>(w->editor(QStringLiteral("HAVLUPAN")))->editingFinished();
        QCOMPARE(text(*w, "TOPLAMRADYOTOR"), QStringLiteral("6,50"));
        setText(*w, "PROJEONAYI", QStringLiteral("E"));
        // The combo box has no such signal of its own; its line edit has.
        emit qobject_cast<QComboBox*>(w->editor(QStringLiteral("PROJEONAYI")))->lineEdit()->editingFinished();
        QCOMPARE(text(*w, "PRJONAYTARIHI"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        // Leaving one milestone stamps its own date and no other.
        QVERIFY(text(*w, "ROLEVETARIHI").isEmpty());
        // A date corrected by hand stays when the flag, still "E", is left again.
        setText(*w, "PRJONAYTARIHI", QStringLiteral("02.01.2026"));
        emit qobject_cast<QComboBox*>(w->editor(QStringLiteral("PROJEONAYI")))->lineEdit()->editingFinished();
        QCOMPARE(text(*w, "PRJONAYTARIHI"), QStringLiteral("02.01.2026"));
        // The satisfaction flag is no milestone.
        setText(*w, "MEMNUNIYETDURUMU", QStringLiteral("E"));
        emit qobject_cast<QComboBox*>(w->editor(QStringLiteral("MEMNUNIYETDURUMU")))->lineEdit()->editingFinished();
        QVERIFY(text(*w, "ROLEVETARIHI").isEmpty());

        // The checks of a new contract, each leaving it open; "No" asks nothing more.
        const auto refusedWith = [&](const QString& message) {
            d.messages.shown.clear();
            d.messages.answers = {true};
            QVERIFY(!w->btn_kaydetClick());
            QVERIFY(!w->isRecordLocked());
            QCOMPARE(d.messages.shown.value(1), message);
        };
        // The checks come one after the other: the number, then the price's form, then the date.
        // Each fault is put right before the next one is made, so just one can be the cause.
        refusedWith(ContractBook::kNumberUsed);
        setText(*w, "SOZLESMENO", QStringLiteral("C1-2"));
        setText(*w, "TOPLAMBEDEL", QStringLiteral("abc"));
        refusedWith(QStringLiteral("Sözleşme Bedeli: geçerli bir sayı değil."));
        setText(*w, "TOPLAMBEDEL", QStringLiteral("5000,50"));
        setText(*w, "SOZLESMETARIHI", {});
        refusedWith(ContractBook::kNoDate);
        setText(*w, "SOZLESMETARIHI", kContractDay.toString(QStringLiteral("dd.MM.yyyy")));
        d.messages.answers = {false};
        QVERIFY(!w->btn_kaydetClick());
        // Still the two contracts inserted at the start, so neither the refusals nor the "no"
        // stored anything.
        QCOMPARE(d.rows(QStringLiteral("select count(*) from sozlesme")), QStringList{"2"});

        d.messages.shown.clear();
        d.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        // The question alone: a successful save adds no message of its own.
        QCOMPARE(d.messages.shown, QStringList{Tfrm_sozlesme::kSaveQuestion});
        QVERIFY(w->isRecordLocked());
        // The list is read again after the save and stays on the new contract.
        QCOMPARE(listed(w->dataset(), QStringLiteral("SOZLESMENO")), (QStringList{"C1", "C1-2"}));
        QCOMPARE(text(*w, "SOZLESMENO"), QStringLiteral("C1-2"));
        // The customer's balance as money.
        QCOMPARE(text(*w, "BAKIYE"), QStringLiteral("5.000,50"));
        // Picking the customer again on the stored contract keeps its number.
        QVERIFY(w->MusteriAra1Click());
        QCOMPARE(text(*w, "SOZLESMENO"), QStringLiteral("C1-2"));
        QVERIFY(w->btn_iptalClick());
        // Picking the customer and cancelling has not touched the posting.
        QCOMPARE(d.rows(QStringLiteral("select carikod, aciklama, borc from cari_hareket")),
                 QStringList{"C1|Sözleşme Bedeli|5000.50"});
        // Saving while locked is refused with the contract's own words.
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(d.messages.last(), w->definition().texts.saveWhileLocked);

        // "Eksik İşler": the missing works of the contract's customer in this company.
        QVERIFY(w->EksikIsler1->isEnabled());
        QCOMPARE(w->EksikIsler1->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
        // Runs the shower again for the second window and returns when that is done, so
        // missingWorks is filled before this window closes.
        w->EksikIsler1->trigger();
        w->close();
    });
    button->click();
    QCOMPARE(shown, (QStringList{"nor::contracts::Tfrm_sozlesme", "nor::messaging::Tfrm_eksikisler"}));
    QCOMPARE(missingWorks, QStringList{"Müşteri C1"});
}

// The account card hands its customer to the contract window, which then lists that customer alone
// and fills a new contract without asking. The lambda handles both kinds of window.
void TestContractWindow::contractWindow_fromTheAccountCardListsItsCustomerAndStartsWithItsValues()
{
    Desk d;
    // The card's details, which the new contract must take over field by field further down.
    Query::exec(d.db, d.tr,
                QStringLiteral("update firmalar set adres = 'Gül Sokak 5', ilce = 'Kadıköy', il = 'İstanbul', tel1 = "
                               "'2161234567', cep_tel = '5321234567', ilgili = 'Mehmet', firma_adi = 'Ayşe Kaya' "
                               "where carikod = 'C1'"),
                {});
    d.tr.commitWrites();
    for (const char* code : {"C1", "C2"})
        test::insertRow(d.db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSOZLESME"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("SOZLESMENO"), QString::fromLatin1(code)},
                         {QStringLiteral("CARIKOD"), QString::fromLatin1(code)}});
    test::grantRights(d.db, QStringLiteral("cari"), shell::Rights::full());
    // Without the extra right the missing works stay shut.
    test::grantRights(d.db, QStringLiteral("sozlesme"), test::rightsWithout({shell::Right::EKISLEMYAP}));
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList shown;
    // Runs three times: for the card, and from within it for the contract window opened by the
    // menu entry and again by the pop-up. The checks on the contract window are therefore made
    // twice and must leave nothing behind.
    opener.setShower([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        dialog.show();
        if (auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&dialog)) {
            QVERIFY(card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
            QVERIFY(card->Sozlesmeler1->isEnabled());
            QCOMPARE(card->Sozlesmeler1->shortcut(), QKeySequence(Qt::Key_F12));
            card->Sozlesmeler1->trigger();
            // The card list's pop-up opens the same window on the same customer.
            auto* popup = card->findChild<QAction*>(QStringLiteral("Sozlesmeleri1"));
            QVERIFY(popup && popup->isEnabled());
            popup->trigger();
        } else if (auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog)) {
            // The contract in view names no customer of its own.
            QCOMPARE(w->windowTitle(), Tfrm_sozlesme::kCustomerCaption);
            QCOMPARE(listed(w->dataset(), QStringLiteral("CARIKOD")), QStringList{"C1"});
            bool picked = false;
            // Would note a call to the picker. With a customer handed over there must be none.
            w->pickCard = [&](const QString&, const QString&) {
                picked = true;
                return std::optional<contracts::PickedAccount>();
            };
            QVERIFY(w->btn_yeniClick());
            QVERIFY(!picked);
            // The address joins street, district and city with " - ", and the card's cep_tel
            // arrives as CEPTEL.
            QCOMPARE(QStringList({text(*w, "SOZLESMENO"), text(*w, "CARIKOD"), text(*w, "CARIUNVAN"), text(*w, "ADRES"),
                                  text(*w, "TEL1"), text(*w, "CEPTEL"), text(*w, "YETKILI")}),
                     (QStringList{"C1", "C1", "Ayşe Kaya", "Gül Sokak 5 - Kadıköy - İstanbul", "2161234567",
                                  "5321234567", "Mehmet"}));
            // Cancelled, so the second run finds the same single contract.
            QVERIFY(w->btn_iptalClick());
            QCOMPARE(text(*w, "SOZLESMENO"), QStringLiteral("C1"));
            d.messages.shown.clear();
            QVERIFY(!w->EksikIsler1Click());
            QCOMPARE(d.messages.shown, QStringList{Tfrm_sozlesme::kNeedsExtra});
        }
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, (QStringList{"nor::accounts::Tfrm_firma_girisi", "nor::contracts::Tfrm_sozlesme",
                                 "nor::contracts::Tfrm_sozlesme"}));
}

// When the default cash box doesn't exist, the window asks for one at the save. The choice must
// hold for later saves, so that a repost doesn't move the money or ask again.
void TestContractWindow::contractDownPaymentIntoABoxNobodyMade_goesIntoTheBoxTheUserPicks()
{
    Desk d;
    // Two boxes, neither the cash window's default one.
    Query::exec(d.db, d.tr, QStringLiteral("update kasalar set kasakodu = '100.03', kasaadi = 'ANA'"), {});
    test::addCashBox(d.db, QStringLiteral("MERKEZ"), QStringLiteral("100.02"));
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList pickers;
    bool ran = false;
    opener.setShower([&](QDialog& dialog) {
        dialog.show();
        // The picker comes up inside btn_kaydetClick, through the same opener. Choosing the box
        // and pressing OK here lets the save go on.
        if (auto* picker = qobject_cast<shell::PickerWindow*>(&dialog)) {
            pickers << picker->windowTitle();
            QVERIFY(picker->list().locate(QStringLiteral("KASAADI"), QStringLiteral("MERKEZ")));
            picker->OKBtnClick();
            return;
        }
        auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        w->pickCard = [](const QString&, const QString&) {
            return std::optional<contracts::PickedAccount>({{QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                                                            {QStringLiteral("FIRMA_ADI"), QStringLiteral("Ayşe")}});
        };
        QVERIFY(w->btn_yeniClick());
        setText(*w, "CHATMA", QStringLiteral("E"));
        setText(*w, "TOPLAMBEDEL", QStringLiteral("10000"));
        setText(*w, "PESINAT", QStringLiteral("2000"));
        QVERIFY2(w->btn_kaydetClick(), qPrintable(d.messages.last()));
        QCOMPARE(pickers, QStringList{QStringLiteral("Kasa Ara")});
        const QString cash = QStringLiteral("select kasakodu, kasaadi, carikod, islemturu, tutar, evrakturu from kasa");
        QCOMPARE(d.rows(cash), QStringList{QStringLiteral("100.02|MERKEZ|C1|Gelir|2000.00|SZLSM")});
        // Saved again, the down payment stays in its box and nobody is asked.
        QVERIFY(w->btn_degistirClick());
        // The second click saves. The repost writes the cash row again and has to take the box
        // from the row before.
        QVERIFY(w->btn_degistirClick());
        QCOMPARE(pickers.size(), 1);
        QCOMPARE(d.rows(cash), QStringList{QStringLiteral("100.02|MERKEZ|C1|Gelir|2000.00|SZLSM")});
        ran = true;
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_sozlesme"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// Takes away one right at a time, so that a check which forgot any of the three would open the
// contract in its case.
void TestContractWindow::surveyDateChange_needsItsThreeRightsAndOpensTheDateAlone_data()
{
    QTest::addColumn<int>("refused");  // the right taken away: 0 Değiştirme, 1 ÖzelYetki1, 2 ÖzelYetki2; -1 none
    QTest::addColumn<bool>("opens");
    QTest::newRow("all three rights") << -1 << true;
    QTest::newRow("without Değiştirme") << 0 << false;
    QTest::newRow("without ÖzelYetki1") << 1 << false;
    QTest::newRow("without ÖzelYetki2") << 2 << false;
}

// "Roleve Tarihi Değiştir" opens a locked contract for change with the survey date, read-only otherwise,
// typed in on "Proje Bilgileri"; the window's other commands sit where the menus name them.
void TestContractWindow::surveyDateChange_needsItsThreeRightsAndOpensTheDateAlone()
{
    QFETCH(int, refused);
    QFETCH(bool, opens);
    // The order must match the numbers in the data column: refused is the index into this array,
    // and -1 leaves the rights in full.
    const shell::Right kSurveyRights[] = {shell::Right::DEGISTIRME, shell::Right::OZELYETKI1, shell::Right::OZELYETKI2};
    Desk d;
    shell::Rights rights = shell::Rights::full();
    if (refused >= 0) rights.set(kSurveyRights[refused], QStringLiteral("H"));
    test::grantRights(d.db, QStringLiteral("sozlesme"), rights);
    test::insertRow(d.db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSOZLESME"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("SOZLESMENO"), QStringLiteral("C1")},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("CARIUNVAN"), QStringLiteral("Ayşe Kaya")}});
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    bool ran = false;
    opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        QCOMPARE(w->SeriSozlesmeOlustur1->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
        QCOMPARE(w->Ara1->title(), QStringLiteral("Ara"));
        QVERIFY(w->Ara1->actions().contains(w->UcretlendirmeKalemiArama1));
        QCOMPARE(w->UcretlendirmeKalemiArama1->text(), QStringLiteral("Ücretlendirme Kalemi Arama"));
        auto* survey = qobject_cast<QLineEdit*>(w->editor(QStringLiteral("ROLEVETARIHI")));
        // Read-only at the start even with full rights, so a change below is the command's doing.
        QVERIFY(survey && survey->isReadOnly());
        QVERIFY(w->isRecordLocked());
        QCOMPARE(w->RoleveTarihiDegistir1Click(), opens);
        // A refused command must leave the contract locked, not merely the date closed.
        QCOMPARE(!w->isRecordLocked(), opens);
        QCOMPARE(survey->isReadOnly(), !opens);
        if (opens) {
            QCOMPARE(w->pages->tabText(w->pages->currentIndex()), QStringLiteral("Proje Bilgileri"));
            // Open already: the command is refused.
            QVERIFY(!w->RoleveTarihiDegistir1Click());
            QVERIFY(w->btn_iptalClick());
            // The cancel must close the date field again, or it could be typed in at the next
            // ordinary change.
            QVERIFY(survey->isReadOnly());
        } else {
            QCOMPARE(d.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
        }
        ran = true;
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_sozlesme"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// Looks at the sort box's entries and at what choosing one does to the list.
void TestContractWindow::sortBox_namesItsColumnsInWordsAndSortsByTheOneChosen()
{
    // The list's sort box read the columns' names ("Toplambedel", "MUHENDISADI").
    Desk d;
    // By price the order is S2, S3, S1, which is neither the order of the numbers nor that of
    // saving. A sort that did nothing would be noticed.
    for (const auto& [number, price] : {std::pair{"S1", 900.0}, std::pair{"S2", 100.0}, std::pair{"S3", 500.0}})
        QVERIFY(d.book()
                    .save(d.contract({{QStringLiteral("SOZLESMENO"), QString::fromLatin1(number)},
                                      {QStringLiteral("TOPLAMBEDEL"), price}}),
                          true, {})
                    .done());
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    bool ran = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        w->show();
        for (int i = 0; i < w->cmb_index1->count(); ++i) {
            const QString text = w->cmb_index1->itemText(i);
            // A raw column name such as MUHENDISADI equals its own upper case; a caption in words
            // has small letters.
            QVERIFY2(text != text.toUpper(), qPrintable(text));
        }
        const int price = w->cmb_index1->findText(QStringLiteral("Toplam Bedel"));
        QVERIFY(price >= 0);
        w->cmb_index1->setCurrentIndex(price);
        // The quick search is filled and emptied again, so the order is checked on the full list
        // after a search and not just after the choice.
        w->edt_hizliarama->setText(QStringLiteral("S"));
        w->edt_hizliarama->clear();
        QCOMPARE(listed(w->dataset(), QStringLiteral("SOZLESMENO")),
                 (QStringList{QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S1")}));
        ran = true;
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_sozlesme"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

}  // namespace tst_contractwindow

// The class is declared with Q_OBJECT in a .cpp file, so its moc output has to be included here,
// after the class definition.
NORELSA_TEST_MAIN(tst_contractwindow, TestContractWindow)

#include "tst_contractwindow.moc"
