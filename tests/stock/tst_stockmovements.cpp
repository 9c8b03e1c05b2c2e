// Hand-entered stock movements over a real Firebird database: the new row's
// defaults and entry rules, save and delete as one unit of work with the card
// recounted, statistics, the movement list's queries and transfers, and the
// detailed material search.

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dayrate.h"
#include "detailedsearch.h"
#include "detailedsearchline.h"
#include "logincontext.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "printedtexts.h"
#include "query.h"
#include "report.h"
#include "reportdocument.h"
#include "reportpreviewwindow.h"
#include "requests/stockrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "sheetreader.h"
#include "stockledger.h"
#include "stockledgererror.h"
#include "stockmovementlistservice.h"
#include "stockmovementwindowservice.h"
#include "stockvocabulary.h"
#include "stockwindows.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_stokdetayliarama.h"
#include "tfrm_stokhareketi_detay.h"
#include "tfrm_stokhareketi_listesi.h"
#include "transaction.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace tst_stockmovements {

using namespace nor;
using namespace nor::stock;
using nor::test::TestDatabase;

namespace {

// The company code shared by the card helpers, the ledger links and the sessions. A movement saved
// under another code would not be found by card() or verifyCardMatchesLedger(), which both filter
// on it.
const QString kCompany = QStringLiteral("01");
// A fixed day, so that row dates and date filters give the same result whenever the tests run. The
// typed-row rate test uses the real current date instead, because there the window is built by the
// opener and this constant never reaches it.
const QDate kToday(2026, 3, 14);

// The order of the members matters: db refers into t, tr into db, and service is built from both.
// C++ initialises members from top to bottom and destroys them in reverse, so the database
// outlives the service that uses it.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    StockMovementWindowService service{db, tr, kCompany, kToday};
};

// Puts the opening quantity in stokacilismiktari but leaves kalanstokmiktari at 0. The remaining
// quantity therefore becomes opening plus movements only once a save has recounted the card: with
// an opening of 10 it reads 0 at first, and 15 after an in row of 5.
void addCard(Database& db, const QString& code, double opening, const QString& name = {}, const QVariant& price3 = {})
{
    test::addStock(db, {code,
                        name,
                        kCompany,
                        {{QStringLiteral("stokacilismiktari"), opening},
                         {QStringLiteral("parabirimi"), QStringLiteral("USD")},
                         {QStringLiteral("birimcarpani"), 1},
                         {QStringLiteral("kdv"), 18},
                         {QStringLiteral("birim"), QStringLiteral("Adet")},
                         {QStringLiteral("satisfiyati1"), 12.5},
                         {QStringLiteral("satisfiyati3"), price3},
                         {QStringLiteral("kalanstokmiktari"), 0}}});
}

// Comparing doubles with == works here because the quantities in these tests are small whole
// numbers, which a double holds exactly.
struct CardTotals {
    double in = 0, out = 0, remaining = 0;
    bool operator==(const CardTotals& o) const { return in == o.in && out == o.out && remaining == o.remaining; }
};

// Reads through the default transaction, so it also sees work that is not committed yet. An
// unknown card comes back as three zeros, the same as a card that was never recounted, so zeros
// alone don't prove that the card exists.
CardTotals card(Database& db, const QString& code)
{
    Query q(db, db.defaultTransaction());
    q.prepare(
        QStringLiteral("select toplamgirismiktari, toplamcikismiktari, kalanstokmiktari from stok "
                       "where stokno = :c and sirketkodu = :s"));
    q.bind(QStringLiteral("c"), code);
    q.bind(QStringLiteral("s"), kCompany);
    q.execute();
    if (!q.next()) return {};
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
}

// The card must always count exactly what the ledger holds.
void verifyCardMatchesLedger(Database& db, const QString& code, double opening)
{
    Query q(db, db.defaultTransaction());
    q.prepare(
        QStringLiteral("select sum(girismiktar), sum(cikismiktar) from stokhareketi "
                       "where stokno = :c and sirketkodu = :s"));
    q.bind(QStringLiteral("c"), code);
    q.bind(QStringLiteral("s"), kCompany);
    q.execute();
    // A sum without grouping returns one row even when nothing matches, so this holds for a card
    // with no movements too. A failed check here leaves only this helper; the test is marked as
    // failed but its body goes on.
    QVERIFY(q.next());
    // With no matching rows the sums are null and read as 0, so a card without movements must show
    // just its opening quantity.
    const double in = q.value(0).toDouble(), out = q.value(1).toDouble();
    const CardTotals c = card(db, code);
    QCOMPARE(c.in, in);
    QCOMPARE(c.out, out);
    // For example, an opening of 10, in rows of 8 and 5 and an out row of 4 must leave 13 - 4 + 10
    // = 19 on the card.
    QCOMPARE(c.remaining, in - out + opening);
}

// Counts by stock code alone, across companies. The tests that use it write their movements for
// kCompany only, so the number is that card's own.
qint64 rowCount(Database& db, const QString& code)
{
    return Query::scalar(db, db.defaultTransaction(),
                         QStringLiteral("select count(*) from stokhareketi where stokno = :c"),
                         {{QStringLiteral("c"), code}})
        .toLongLong();
}

// Stands for the card data a caller hands to the movement window. The price of 12.5 and the tax
// rate of 18 reappear in the defaults newRow() fills in. The currency is TL although addCard()
// stores USD on the card; a TL row needs no entry in the rate table, so rows built from this can
// be saved without one.
StockMovementInputs inputs(const QString& code)
{
    StockMovementInputs s;
    s.STOKNO = code;
    s.MALZEMEADI = QStringLiteral("Malzeme ") + code;
    s.SATISFIYATI1 = 12.5;
    s.KDV = 18;
    s.BIRIMCARPANI = 1;
    s.PARABIRIMI = QStringLiteral("TL");
    return s;
}

// Builds a hand row by the same steps a user's entry goes through. The order counts: newRow()
// starts as an in row of 1, applyDirection() empties the side that does not belong to the
// direction, and only then are quantity and price set. recomputeAmounts() comes last because it
// works from them; 5 at 2 gives an amount of 10.
ManualMovement manual(const QString& code, Direction d, double qty, double price)
{
    ManualMovement m = StockMovementWindowService::newRow(inputs(code), kToday);
    m.movement.ISLEMTURU = directionText(d);
    StockMovementWindowService::applyDirection(m.movement);
    if (d == Direction::In) {
        m.movement.GIRISMIKTAR = qty;
        m.movement.GIRISIBIRIMFIYAT = price;
    } else {
        m.movement.CIKISMIKTAR = qty;
        m.movement.CIKISBIRIMFIYAT = price;
    }
    StockMovementWindowService::recomputeAmounts(m.movement);
    return m;
}

// Makes a document line without company, document kind or key, since those come from the link
// passed to replaceDocument(). The account code C1 is the one the account query test looks for.
StockMovement invoiceRow(const QString& code, Direction d, double qty, double price)
{
    StockMovement m;
    m.setMovement(d, qty, price, qty * price);
    m.STOKNO = code;
    m.ISLEMTARIHI = QDateTime(kToday, QTime(0, 0));
    m.CARIKODU = QStringLiteral("C1");
    return m;
}

// A card update that fails for one stock code: the recount, late in a save, breaks.
void breakRecountOf(Database& db, const QString& code)
{
    // Call this after the card has its starting rows, because from here on a save that recounts
    // this card fails. Other stock codes are not affected.
    Transaction& tr = db.defaultTransaction();
    // The exception is committed before the trigger is created, because the trigger's body refers
    // to it and Firebird makes such definitions final at commit.
    db.executeImmediate(tr, QStringLiteral("create exception e_test_patla 'recount broken'"));
    tr.commitWrites();
    // The trigger sits on updates of stok, not on stokhareketi, so the movement row itself can
    // still be written and the failure comes afterwards, at the card. The code is joined into the
    // text because a definition statement takes no parameters.
    db.executeImmediate(
        tr, QStringLiteral("create trigger t_test_patla for stok before update as begin if (new.stokno = '") + code +
                QStringLiteral("') then exception e_test_patla; end"));
    tr.commitWrites();
}

// Counts by fetching the rows instead of wrapping the statement in a count. That also proves that
// the real SQL runs and that its parameters match.
qint64 count(const ListStatement& s, Database& db)
{
    Query q(db, db.defaultTransaction());
    q.prepare(s.sql);
    q.bindAll(s.params);
    q.execute();
    qint64 n = 0;
    while (q.next()) ++n;
    return n;
}

// Sets just the company and the program folder, which is enough for windows a test constructs
// itself. Tests that go through the module opener use test::login() with a user name, together
// with granted rights.
shell::LoginContext login(const QString& folder)
{
    shell::LoginContext ctx;
    ctx.aktifsirketkodu = kCompany;
    ctx.programyolu = folder;
    return ctx;
}

// An invoice line as the detailed search sees it.
struct FakeLine : DetailedSearchLine {
    // The window reads target to learn what the line needs, and its answers collect in fills, so a
    // test can check both how often the line was filled and with what.
    DetailedSearchTarget target;
    QList<DetailedSearchFill> fills;
    DetailedSearchTarget detailedSearchTarget() const override { return target; }
    void fillCurrentLine(const DetailedSearchFill& fill) override { fills << fill; }
};

}  // namespace

// Qt Test runs the private slots one by one and pairs a slot with its table through the _data
// suffix. The pairing goes by name, so the two need not stand next to each other, but renaming one
// without the other breaks the pair.
class TestStockMovements : public QObject {
    Q_OBJECT

private slots:
    void newRowDefaults();
    void entryRules_data();
    void entryRules();
    void saveRecountsCard();
    void postThenDeleteLeavesCardAsItWas_data();
    void postThenDeleteLeavesCardAsItWas();
    void failureHalfwayLeavesNothing_data();
    void failureHalfwayLeavesNothing();
    void editingInvoiceRowKeepsTheRestOfTheInvoice();
    void refusedRowWritesNothing();
    void statisticsWithoutOutRows();
    void filterNeedsStockCode();
    void listAccountQuery_data();
    void listAccountQuery();
    void transferQuantities_data();
    void transferQuantities();
    void lockedDocumentGetsNothingFromSelectedTransfer();
    void listDeletesOnlyCarriedOverRows();
    void detailedSearchWordIsCaseSensitive();
    void detailedSearchFill_data();
    void detailedSearchFill();
    void replacedStockLosesItsSerialsOnThisInvoiceOnly();
    void windowNewSaveAndDelete_data();
    void windowNewSaveAndDelete();
    void loadGivesOlderRowALinkOfItsOwn();
    void typedRowIsValuedAtItsCurrencysDayRate_data();
    void savedAgainRowKeepsOrTakesItsCurrency_data();
    void savedAgainRowKeepsOrTakesItsCurrency();
    void rowGridsNameTheAmountsCurrency_data();
    void rowGridsNameTheAmountsCurrency();
    void entryPanelNamesTheAmountsCurrency_data();
    void entryPanelNamesTheAmountsCurrency();
    void typedRowIsValuedAtItsCurrencysDayRate();
    void program_statisticsAmountsAreTlAndNameRowsWithoutRate_data();
    void program_statisticsAmountsAreTlAndNameRowsWithoutRate();
    void movementListPrints();
    void movementListExportsToAWorkbook();
    void movementListPrint_addsEachCurrencyApart();
    void detailedSearchWindowFillsCallersLine();
};

void TestStockMovements::newRowDefaults()
{
    const ManualMovement m = StockMovementWindowService::newRow(inputs(QStringLiteral("S1")), kToday);
    QCOMPARE(m.ISLEMCINSI, QStringLiteral("DEVİR"));
    QCOMPARE(m.movement.ISLEMTURU, QStringLiteral("GİRİŞ"));
    // The row starts as one piece at the card's first sales price, so the in amount is 1 x 12.5 =
    // 12.5. The out amount must be a real 0 and not an empty value.
    QCOMPARE(*m.movement.GIRISMIKTAR, 1.0);
    QCOMPARE(*m.movement.GIRISIBIRIMFIYAT, 12.5);
    QCOMPARE(*m.movement.GIRISTUTAR, 12.5);
    QCOMPARE(*m.movement.CIKISTUTAR, 0.0);
    QCOMPARE(*m.movement.KDVORANI, 18.0);
    QCOMPARE(*m.movement.DOVIZKURU, 1.0);
    QCOMPARE(m.movement.ISLEMTARIHI.date(), kToday);
    // A hand-entered row belongs to no document and no account, so both stay blank.
    QVERIFY(m.movement.EVRAKNO.isEmpty());
    QVERIFY(m.movement.CARIKODU.isEmpty());
}

void TestStockMovements::entryRules_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<double>("inAmount");
    QTest::addColumn<double>("outAmount");
    QTest::newRow("out clears in") << QStringLiteral("ÇIKIŞ") << 0.0 << 12.0;
    QTest::newRow("in clears out") << QStringLiteral("GİRİŞ") << 12.5 << 0.0;
}

void TestStockMovements::entryRules()
{
    QFETCH(QString, direction);
    QFETCH(double, inAmount);
    QFETCH(double, outAmount);
    ManualMovement m = StockMovementWindowService::newRow(inputs(QStringLiteral("S1")), kToday);
    // Both sides are filled on purpose: newRow() already gave in 1 x 12.5, and this adds out 3 x
    // 4. Choosing ÇIKIŞ must leave 0 and 12, choosing GİRİŞ must leave 12.5 and 0. With one side
    // empty from the start, the clearing would go unnoticed.
    m.movement.CIKISMIKTAR = 3;
    m.movement.CIKISBIRIMFIYAT = 4;
    m.movement.ISLEMTURU = direction;
    StockMovementWindowService::applyDirection(m.movement);
    // The amounts are worked out after the direction has cleared its opposite side, so the cleared
    // side ends at 0 instead of keeping the amount from before.
    StockMovementWindowService::recomputeAmounts(m.movement);
    QCOMPARE(*m.movement.GIRISTUTAR, inAmount);
    QCOMPARE(*m.movement.CIKISTUTAR, outAmount);
}

void TestStockMovements::saveRecountsCard()
{
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 10);
    // Two invoice rows go in through the ledger first. Saving a hand row must then recount the
    // card over rows of other documents too, not just add its own quantity.
    StockLedger(f.db, f.tr, kToday)
        .replaceDocument({kCompany, QStringLiteral("FATURA"), 7},
                         {invoiceRow(QStringLiteral("S1"), Direction::In, 8, 2),
                          invoiceRow(QStringLiteral("S1"), Direction::Out, 4, 3)},
                         RecountShape::TwoQueryWithAverages);
    const qint64 key = f.service.save(manual(QStringLiteral("S1"), Direction::In, 5, 2));
    QVERIFY(key > 0);
    // Opening 10, plus 8 in, minus 4 out, plus the hand row of 5 in, makes 19.
    QCOMPARE(card(f.db, QStringLiteral("S1")).remaining, 19.0);
    verifyCardMatchesLedger(f.db, QStringLiteral("S1"), 10);
    // The saved row survives a fresh connection: the unit committed.
    auto again = f.t.connectAgain();
    QCOMPARE(Query::scalar(*again, again->defaultTransaction(),
                           QStringLiteral("select islemcinsi from stokhareketi where kayit_no = :k"),
                           {{QStringLiteral("k"), key}})
                 .toString(),
             QStringLiteral("DEVİR"));
}

void TestStockMovements::postThenDeleteLeavesCardAsItWas_data()
{
    QTest::addColumn<bool>("out");
    QTest::addColumn<double>("quantity");
    QTest::newRow("in row") << false << 5.0;
    QTest::newRow("out row") << true << 3.0;
}

void TestStockMovements::postThenDeleteLeavesCardAsItWas()
{
    QFETCH(bool, out);
    QFETCH(double, quantity);
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 10);
    // A first row is saved so that the card has been recounted once before the snapshot. Without
    // it the snapshot would hold the uncounted 0, and removing the second row would lead to the
    // opening of 10 instead.
    f.service.save(manual(QStringLiteral("S1"), Direction::In, 7, 1));
    const CardTotals before = card(f.db, QStringLiteral("S1"));
    const qint64 rowsBefore = rowCount(f.db, QStringLiteral("S1"));

    // The card stands at 17 here. The in case takes it to 22 and the out case to 14, and removing
    // the row must bring back 17 along with the same in and out totals.
    const qint64 key = f.service.save(manual(QStringLiteral("S1"), out ? Direction::Out : Direction::In, quantity, 2));
    verifyCardMatchesLedger(f.db, QStringLiteral("S1"), 10);
    // Makes sure the save really moved the card; otherwise a save that did nothing would pass the
    // comparison after the delete.
    QVERIFY(!(card(f.db, QStringLiteral("S1")) == before));

    f.service.remove(key);
    QVERIFY(card(f.db, QStringLiteral("S1")) == before);
    QCOMPARE(rowCount(f.db, QStringLiteral("S1")), rowsBefore);
    verifyCardMatchesLedger(f.db, QStringLiteral("S1"), 10);
}

void TestStockMovements::failureHalfwayLeavesNothing_data()
{
    QTest::addColumn<bool>("editExisting");
    QTest::newRow("new row") << false;
    QTest::newRow("changed row") << true;
}

void TestStockMovements::failureHalfwayLeavesNothing()
{
    QFETCH(bool, editExisting);
    Fixture f;
    addCard(f.db, QStringLiteral("PATLA"), 10);
    // A key of 0 marks a new row for save(), while a stored key makes it change that row. The one
    // variable thus drives both cases of the table.
    qint64 existing = 0;
    // This save has to run before the trigger exists, since it updates the card as well.
    if (editExisting) existing = f.service.save(manual(QStringLiteral("PATLA"), Direction::In, 4, 1));
    // For the new row this is the untouched card, all zeros; for the changed row it is 4 in and 14
    // remaining.
    const CardTotals before = card(f.db, QStringLiteral("PATLA"));
    breakRecountOf(f.db, QStringLiteral("PATLA"));

    ManualMovement m = manual(QStringLiteral("PATLA"), Direction::In, 9, 1);
    m.KAYIT_NO = existing;
    // Accepts any standard exception, because the failure is raised by the database and not by one
    // of the ledger's own entry rules.
    QVERIFY_THROWS_EXCEPTION(std::exception, f.service.save(m));

    // The row was written before the card update failed; the unit took it back.
    QCOMPARE(rowCount(f.db, QStringLiteral("PATLA")), editExisting ? 1 : 0);
    // The card and the rows are read through the same transaction that the save used, so a
    // half-finished change still pending in it would show up here.
    QVERIFY(card(f.db, QStringLiteral("PATLA")) == before);
    // The row count is 1 with or without a rollback when a row is changed, so the quantity must be
    // checked as well: 4 is the old value, 9 the refused one.
    if (editExisting) {
        QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select girismiktar from stokhareketi where kayit_no = :k"),
                               {{QStringLiteral("k"), existing}})
                     .toDouble(),
                 4.0);
    }
}

void TestStockMovements::editingInvoiceRowKeepsTheRestOfTheInvoice()
{
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 0);
    addCard(f.db, QStringLiteral("S2"), 0);
    const StockDocumentLink invoice{kCompany, QStringLiteral("FATURA"), 42};
    StockLedger ledger(f.db, f.tr, kToday);
    // The two lines use different cards, so that changing one line can be checked for effects on
    // the other line and on the other card.
    ledger.replaceDocument(invoice,
                           {invoiceRow(QStringLiteral("S1"), Direction::Out, 2, 10),
                            invoiceRow(QStringLiteral("S2"), Direction::Out, 3, 10)},
                           RecountShape::OneQueryWithAverages);
    const QList<StockLedgerRow> rows = ledger.documentRows(invoice);

    // The row is saved by its own key but keeps its kind FATURA and its link to invoice 42. save()
    // therefore has to treat it as one line of that invoice and leave its neighbour alone.
    ManualMovement changed{rows.at(1).KAYIT_NO, QStringLiteral("FATURA"), rows.at(1).movement};
    changed.movement.CIKISMIKTAR = 5;
    f.service.save(changed);

    const QList<StockLedgerRow> after = ledger.documentRows(invoice);
    // Both lines must still be there and in the same order. The cards opened at 0, so the
    // remaining quantities are -2 and -5; a card is allowed to go below zero.
    QCOMPARE(after.size(), 2);
    QCOMPARE(after.at(0).movement.STOKNO, QStringLiteral("S1"));
    QCOMPARE(*after.at(0).movement.CIKISMIKTAR, 2.0);
    QCOMPARE(after.at(1).movement.STOKNO, QStringLiteral("S2"));
    QCOMPARE(*after.at(1).movement.CIKISMIKTAR, 5.0);
    verifyCardMatchesLedger(f.db, QStringLiteral("S1"), 0);
    verifyCardMatchesLedger(f.db, QStringLiteral("S2"), 0);
}

void TestStockMovements::refusedRowWritesNothing()
{
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 0);
    ManualMovement m = manual(QStringLiteral("S1"), Direction::In, 1, 1);
    // The code is cleared only after manual() has built a complete row, so the empty stock code is
    // the one thing left to refuse.
    m.movement.STOKNO.clear();
    // Expects the ledger's own error type, which tells a refusal by rule from an error raised by
    // the database.
    QVERIFY_THROWS_EXCEPTION(StockLedgerError, f.service.save(m));
    // Counts the whole table, because a row written without a stock code would not be found by a
    // count per code.
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from stokhareketi")).toLongLong(), 0);
}

void TestStockMovements::statisticsWithoutOutRows()
{
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 0);
    f.service.save(manual(QStringLiteral("S1"), Direction::In, 4, 10));
    f.service.save(manual(QStringLiteral("S1"), Direction::In, 6, 20));
    // The row filter's last member is left empty, so company and stock code alone choose the rows.
    const MovementStatistics s = f.service.statistics({kCompany, QStringLiteral("S1"), {}});
    QCOMPARE(s.in.highestPrice, 20.0);
    QCOMPARE(s.in.lowestPrice, 10.0);
    QCOMPARE(s.in.averagePrice, 15.0);  // plain mean over rows, not weighted
    QCOMPARE(s.in.quantity, 10.0);
    // The amount is 4 x 10 + 6 x 20 = 160. A weighted average price would be 16, which is how the
    // 15 above shows that the mean is taken over rows.
    QCOMPARE(s.in.amount, 160.0);
    // There is no out row at all, so highest price, quantity and amount must come back as 0 and
    // not as an empty value or an error.
    QCOMPARE(s.out.quantity, 0.0);
    QCOMPARE(s.out.highestPrice, 0.0);
    QCOMPARE(s.out.amount, 0.0);
    QCOMPARE(s.quantityBalance(), 10.0);
}

void TestStockMovements::filterNeedsStockCode()
{
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 0);
    f.service.save(manual(QStringLiteral("S1"), Direction::In, 1, 1));
    f.service.save(manual(QStringLiteral("S1"), Direction::Out, 1, 1));
    // Without a stock code there is no statement at all, so the caller gets an empty optional
    // instead of a list over all stock.
    QVERIFY(!StockMovementWindowService::filterQuery({{kCompany, {}, {}}, {}, {}, {}}));
    // Both rows are dated kToday, and the range starts and ends on that day, so both limits
    // include their own day. The direction then leaves one of the two rows.
    const auto q = StockMovementWindowService::filterQuery(
        {{kCompany, QStringLiteral("S1"), {}}, QStringLiteral("ÇIKIŞ"), kToday, kToday});
    QVERIFY(q);
    QCOMPARE(count(*q, f.db), 1);
    QCOMPARE(count(f.service.listQuery(QStringLiteral("S1")), f.db), 2);
}

void TestStockMovements::listAccountQuery_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("rows");
    // The test stores two rows for company 01 and one each for 02, 03 and 04. An empty range means
    // the current company, giving 2. A start without an end runs upward from 02, giving 3. The
    // range 01 to 03 includes both ends, giving 2 + 1 + 1 = 4.
    QTest::newRow("current company") << QString() << QString() << 2;
    QTest::newRow("from 02 upward") << QStringLiteral("02") << QString() << 3;
    QTest::newRow("01 to 03") << QStringLiteral("01") << QStringLiteral("03") << 4;
}

void TestStockMovements::listAccountQuery()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, rows);
    Fixture f;
    // Each row gets a document key of its own. With a shared key the second row of company 01
    // would replace the first, since replaceDocument() swaps the full content of the document it
    // is given.
    int key = 1;
    for (const auto& [company, n] : {std::pair{QStringLiteral("01"), 2},
                                     {QStringLiteral("02"), 1},
                                     {QStringLiteral("03"), 1},
                                     {QStringLiteral("04"), 1}}) {
        for (int i = 0; i < n; ++i) {
            StockMovement m = invoiceRow(QStringLiteral("S%1").arg(i), Direction::Out, 1, 1);
            StockLedger(f.db, f.tr, kToday)
                .replaceDocument({company, QStringLiteral("FATURA"), key++}, {m}, RecountShape::TwoQuery);
        }
    }
    // An account code is required: a company range alone yields no statement.
    QVERIFY(!StockMovementListService::accountQuery({kCompany, from, to, {}, {}, {}, {}}));
    const auto q = StockMovementListService::accountQuery({kCompany, from, to, QStringLiteral("C1"), {}, {}, {}});
    QVERIFY(q);
    QCOMPARE(count(*q, f.db), rows);
}

void TestStockMovements::transferQuantities_data()
{
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    QTest::addColumn<double>("selected");
    QTest::addColumn<double>("picked");
    // The two transfers choose their quantity differently. The selected transfer takes the in
    // quantity whenever it is present, even when it is 0, so 0 in and 6 out gives 0. Picking for
    // an invoice takes the side that holds a quantity, which gives 6 for the same row.
    QTest::newRow("in 4 out 0") << 4.0 << 0.0 << 4.0 << 4.0;
    QTest::newRow("in 0 out 6") << 0.0 << 6.0 << 0.0 << 6.0;
}

void TestStockMovements::transferQuantities()
{
    QFETCH(double, in);
    QFETCH(double, out);
    QFETCH(double, selected);
    QFETCH(double, picked);
    StockMovement m;
    m.STOKNO = QStringLiteral("S1");
    m.GIRISMIKTAR = in;
    m.CIKISMIKTAR = out;
    // An in price of 0 is not the same as no in price. The selected transfer takes the 0, while
    // the pick transfer arrives at the out price of 10.
    m.GIRISIBIRIMFIYAT = 0.0;
    m.CIKISBIRIMFIYAT = 10.0;
    m.KARORANI = 5.0;
    const auto a = StockMovementListService::transferLines({m}, MovementTransfer::SelectedToOpenDocument,
                                                           DocumentKind::Invoice, false);
    const auto b = StockMovementListService::transferLines({m}, MovementTransfer::PickAndTransferToInvoice,
                                                           DocumentKind::Invoice, false);
    QCOMPARE(a.size(), size_t(1));
    QCOMPARE(b.size(), size_t(1));
    QCOMPARE(a.front().MIKTAR, selected);
    QCOMPARE(b.front().MIKTAR, picked);
    // The movement carries no unit, so the line falls back to Adet.
    QCOMPARE(a.front().BIRIM, QStringLiteral("Adet"));
    QCOMPARE(a.front().TUTAR, 0.0);  // the in price is present (0) and wins
    QCOMPARE(b.front().TUTAR, 10.0);
    // The profit rate travels with the selected transfer only; a picked line leaves it empty.
    QCOMPARE(*a.front().KARORANI, 5.0);
    QVERIFY(!b.front().KARORANI);
}

void TestStockMovements::lockedDocumentGetsNothingFromSelectedTransfer()
{
    // The in fields are left empty here, not 0 as in the test above. That is why the selected
    // transfer can fall back to the out quantity and price, 5 at 12 for the second row.
    StockMovement a, b;
    a.STOKNO = QStringLiteral("S1");
    a.CIKISMIKTAR = 3;
    a.CIKISBIRIMFIYAT = 10;
    b.STOKNO = QStringLiteral("S2");
    b.CIKISMIKTAR = 5;
    b.CIKISBIRIMFIYAT = 12;
    // The last argument says that the open document is locked. The selected transfer then yields
    // no lines, while picking for an invoice still yields both, because the lock does not apply to
    // it.
    QVERIFY(StockMovementListService::transferLines({a, b}, MovementTransfer::SelectedToOpenDocument,
                                                    DocumentKind::Invoice, true)
                .empty());
    const auto lines = StockMovementListService::transferLines({a, b}, MovementTransfer::PickAndTransferToInvoice,
                                                               DocumentKind::Invoice, true);
    QCOMPARE(lines.size(), size_t(2));
    QCOMPARE(lines.at(0).MIKTAR, 3.0);
    QCOMPARE(lines.at(1).TUTAR, 12.0);
    // The same rows with the lock lifted, which shows that the empty result above came from the
    // lock and not from the rows.
    const auto unlocked = StockMovementListService::transferLines({a, b}, MovementTransfer::SelectedToOpenDocument,
                                                                  DocumentKind::Invoice, false);
    QCOMPARE(unlocked.size(), size_t(2));
    QCOMPARE(unlocked.at(1).MIKTAR, 5.0);
    QCOMPARE(unlocked.at(1).TUTAR, 12.0);
}

void TestStockMovements::listDeletesOnlyCarriedOverRows()
{
    // An empty text means the row may be deleted; otherwise the text is the reason to show the
    // user.
    QVERIFY(StockMovementListService::deleteRefusal(QStringLiteral("DEVİR")).isEmpty());
    QCOMPARE(StockMovementListService::deleteRefusal(QStringLiteral("FATURA")),
             QStringLiteral("Yalnız DEVİR Olarak Girdiklerinizi Silebilirsiniz."));
}

void TestStockMovements::detailedSearchWordIsCaseSensitive()
{
    Fixture f;
    // One name has the word in small letters, one in capitals and one not at all. Searching for
    // vida must therefore find S1 alone, while an empty word lists all three cards of the company
    // and none for company 02.
    addCard(f.db, QStringLiteral("S1"), 0, QStringLiteral("Ahşap vida 4mm"));
    addCard(f.db, QStringLiteral("S2"), 0, QStringLiteral("VIDA ÇELİK"));
    addCard(f.db, QStringLiteral("S3"), 0, QStringLiteral("Somun"));
    QCOMPARE(count(DetailedSearch::searchStatement(kCompany, QStringLiteral("vida")), f.db), 1);
    QCOMPARE(count(DetailedSearch::searchStatement(kCompany, QString()), f.db), 3);
    QCOMPARE(count(DetailedSearch::searchStatement(QStringLiteral("02"), QString()), f.db), 0);
}

void TestStockMovements::detailedSearchFill_data()
{
    QTest::addColumn<bool>("invoice");
    QTest::addColumn<QString>("priceColumn");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("rate");
    // The card is priced in USD. An invoice line takes the target's USD rate, 38.5, while a
    // delivery note line keeps the rate it already has, 2.0.
    QTest::newRow("invoice takes USD rate") << true << QStringLiteral("SATISFIYATI1") << 12.5 << 38.5;
    QTest::newRow("delivery note keeps rate") << false << QStringLiteral("SATISFIYATI1") << 12.5 << 2.0;
    QTest::newRow("empty third price") << true << QStringLiteral("SATISFIYATI3") << 0.0 << 38.5;
    // KAYIT_NO does hold a number on this card, 99, so a price of 0 proves that the column name is
    // checked and not just looked up.
    QTest::newRow("unknown column") << true << QStringLiteral("KAYIT_NO") << 0.0 << 38.5;
}

void TestStockMovements::detailedSearchFill()
{
    QFETCH(bool, invoice);
    QFETCH(QString, priceColumn);
    QFETCH(double, price);
    QFETCH(double, rate);
    RecordValues card;
    card.set(QStringLiteral("STOKNO"), QStringLiteral("S1"));
    card.set(QStringLiteral("MALZEMEADI"), QStringLiteral("Vida"));
    card.set(QStringLiteral("PARABIRIMI"), QStringLiteral("USD"));
    card.set(QStringLiteral("KDV"), 18.0);
    card.set(QStringLiteral("SATISFIYATI1"), 12.5);
    card.set(QStringLiteral("SATISFIYATI3"), QVariant());
    card.set(QStringLiteral("KALANSTOKMIKTARI"), 7.0);
    card.set(QStringLiteral("KAYIT_NO"), 99.0);
    DetailedSearchTarget t;
    t.kind = invoice ? DocumentKind::Invoice : DocumentKind::DeliveryNote;
    t.priceColumn = priceColumn;
    t.currentRate = 2.0;
    t.usdRate = 38.5;
    const DetailedSearchFill fill = DetailedSearch::fill(card, t);
    QCOMPARE(fill.line.number(QStringLiteral("TUTAR")), price);
    QCOMPARE(fill.line.number(QStringLiteral("DOVIZKURU")), rate);
    QCOMPARE(fill.line.number(QStringLiteral("KDVORANI")), 18.0);
    QCOMPARE(fill.line.text(QStringLiteral("STOKADI")), QStringLiteral("Vida"));
    // The last stock code is handed back for invoices only and stays empty for a delivery note.
    QCOMPARE(fill.sonstokkodu, invoice ? QStringLiteral("S1") : QString());
    QCOMPARE(fill.remainingQuantity, 7.0);
}

void TestStockMovements::replacedStockLosesItsSerialsOnThisInvoiceOnly()
{
    Fixture f;
    auto serial = [&](double invoiceKey, const QString& direction, const QString& stock, const QString& no) {
        Query::exec(f.db, f.tr,
                    QStringLiteral("insert into serinolar (kayit_no, sirketkodu, stokno, serino, evrakturu, "
                                   "evrakkayitno, islemturu) values (gen_id(AUTOINCSERINOLAR, 1), :s, :k, :n, "
                                   "'FATURA', :e, :d)"),
                    {{QStringLiteral("s"), kCompany},
                     {QStringLiteral("k"), stock},
                     {QStringLiteral("n"), no},
                     {QStringLiteral("e"), invoiceKey},
                     {QStringLiteral("d"), direction}});
    };
    // Two of the five serials match the line to be replaced: invoice 5, out, stock A. The other
    // three each differ in a single point, the invoice, the direction or the stock, so a condition
    // dropped from the delete would show as a wrong count.
    serial(5, QStringLiteral("ÇIKIŞ"), QStringLiteral("A"), QStringLiteral("1"));
    serial(5, QStringLiteral("ÇIKIŞ"), QStringLiteral("A"), QStringLiteral("2"));
    serial(6, QStringLiteral("ÇIKIŞ"), QStringLiteral("A"), QStringLiteral("3"));
    serial(5, QStringLiteral("GİRİŞ"), QStringLiteral("A"), QStringLiteral("4"));
    serial(5, QStringLiteral("ÇIKIŞ"), QStringLiteral("B"), QStringLiteral("5"));
    // Committed first, so that the second connection further down can see the three serials that
    // must remain.
    f.tr.commitWrites();

    DetailedSearch search(f.db, f.tr);
    DetailedSearchTarget t;
    t.company = kCompany;
    t.invoiceKey = 5;
    // The invoice type decides which direction's serials are meant: for a sales invoice the ÇIKIŞ
    // ones, so serial 4 with GİRİŞ stays.
    t.invoiceType = QStringLiteral("SATIŞ FATURASI");
    QCOMPARE(search.removeSerialsOfReplacedStock(t), 0);  // an empty line deletes nothing
    t.currentStockCode = QStringLiteral("A");
    QCOMPARE(search.removeSerialsOfReplacedStock(t), 2);
    // A second connection sees committed data only, so a count of 3 proves that the delete was
    // committed and not just pending.
    auto again = f.t.connectAgain();
    QCOMPARE(Query::scalar(*again, again->defaultTransaction(), QStringLiteral("select count(*) from serinolar"))
                 .toLongLong(),
             3);
}

void TestStockMovements::windowNewSaveAndDelete_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("Yes deletes") << true;
    QTest::newRow("No keeps the row") << false;
}

void TestStockMovements::windowNewSaveAndDelete()
{
    QFETCH(bool, confirm);
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 10);
    shell::Session session{f.db, login(f.t.folder())};
    RecordedMessages messages;
    Tfrm_stok_detay window(session, messages);
    // The inputs are set before show(), because the window takes the stock code in its title from
    // them as it opens.
    window.inputs = inputs(QStringLiteral("S1"));
    window.show();
    QCOMPARE(window.lbl_kilit->text(), QStringLiteral("KAYIT KİLİTLİ"));
    QVERIFY(window.windowTitle().contains(QStringLiteral("Stok Kodu: S1")));

    // The window opens locked. New both unlocks it and fills the panel from newRow(), which is why
    // the kind reads DEVİR and the price 12.5 without any typing.
    window.btn_yeniClick();
    QCOMPARE(window.lbl_kilit->text(), QStringLiteral("KAYIT DÜZENLE"));
    QCOMPARE(window.cmb_islemcinsi->currentText(), QStringLiteral("DEVİR"));
    QCOMPARE(window.edt_girisbirimfiyat->value(), 12.5);
    window.edt_girismiktar->setValue(5);
    // Takes the place of the focus leaving the quantity box, the moment at which the window works
    // out the amount: 5 x 12.5 = 62.5.
    window.quantityExit();
    QCOMPARE(window.edt_giristutar->value(), 62.5);
    window.btn_kaydetClick();
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(u'|')));
    // A successful save locks the record again. The card then stands at the opening 10 plus 5, so
    // 15.
    QVERIFY(window.isLocked());
    QCOMPARE(window.qry_stokhareketi().rowCount(), 1);
    QCOMPARE(card(f.db, QStringLiteral("S1")).remaining, 15.0);

    // The answer must be in place before the click, because the delete asks its question during
    // btn_silClick() and takes the reply from here.
    messages.answers = {confirm};
    window.btn_silClick();
    QCOMPARE(messages.shown.size(), 1);  // the question
    QCOMPARE(window.qry_stokhareketi().rowCount(), confirm ? 0 : 1);
    // Yes removes the row and the card returns to 10. No leaves both the row and the 15 as they
    // were.
    QCOMPARE(card(f.db, QStringLiteral("S1")).remaining, confirm ? 10.0 : 15.0);
    verifyCardMatchesLedger(f.db, QStringLiteral("S1"), 10);
}

void TestStockMovements::loadGivesOlderRowALinkOfItsOwn()
{
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 0);
    // Two hand rows as older data holds them: no link.
    for (int i = 0; i < 2; ++i)
        Query::exec(f.db, f.tr,
                    QStringLiteral("insert into stokhareketi (kayit_no, sirketkodu, stokno, islemturu, islemcinsi, "
                                   "islemtarihi, girismiktar, girisibirimfiyat) values (gen_id(AUTOINCSTOKHAREKETI, "
                                   "1), :s, 'S1', 'GİRİŞ', 'DEVİR', '2026-01-01', 3, 1)"),
                    {{QStringLiteral("s"), kCompany}});
    f.tr.commitWrites();
    // The lower key picks one of the two equal rows. The other one serves as the witness that must
    // not change.
    const qint64 first =
        Query::scalar(f.db, f.tr, QStringLiteral("select min(kayit_no) from stokhareketi")).toLongLong();
    ManualMovement m = f.service.load(first);
    QCOMPARE(*m.movement.GIRISMIKTAR, 3.0);
    m.movement.GIRISMIKTAR = 7;
    f.service.save(m);
    // Only the changed row changed; the other older row stays as it was.
    QCOMPARE(rowCount(f.db, QStringLiteral("S1")), 2);
    // The changed row holds 7 and the other still 3, together 10. If all rows without a link were
    // treated as one document, saving this one would touch its neighbour and the sum would differ.
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select sum(girismiktar) from stokhareketi")).toDouble(), 10.0);
    verifyCardMatchesLedger(f.db, QStringLiteral("S1"), 0);
}

void TestStockMovements::typedRowIsValuedAtItsCurrencysDayRate_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("dayRate");   // the rate table's rate of today; 0: none
    QTest::addColumn<double>("tlAmount");  // the in amount the statistics count; -1: refused
    // The typed row is 5 x 2 = 10 in its own currency, so the expected figure is 10 times the
    // day's rate: 425 at 42.5, 490 at 49. TL counts as it stands.
    QTest::newRow("TL row") << QStringLiteral("TL") << 0.0 << 10.0;
    QTest::newRow("USD row at the day's rate") << QStringLiteral("USD") << 42.5 << 425.0;
    QTest::newRow("EURO row at the day's rate") << QStringLiteral("EURO") << 49.0 << 490.0;
    QTest::newRow("USD row without a rate is refused") << QStringLiteral("USD") << 0.0 << -1.0;
}

void TestStockMovements::typedRowIsValuedAtItsCurrencysDayRate()
{
    // A row typed in the movement window as 5 × 2 USD was stored without a
    // document currency and so counted as 10 TL in every TL figure.
    QFETCH(QString, currency);
    QFETCH(double, dayRate);
    QFETCH(double, tlAmount);
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 0);
    // The window comes from the opener and is not given kToday, so the rate has to be stored for
    // the real current day for the window to find it.
    const QDate today = QDate::currentDate();
    // A rate of 0 in the table means that no rate is stored, which sets up both the TL case and
    // the refused USD case.
    if (dayRate > 0)
        Query::exec(f.db, f.tr,
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                                   "values (gen_id(AUTOINCKURTAKIBI, 1), :c, 'NORMAL', :r, :t)"),
                    {{QStringLiteral("c"), currency},
                     {QStringLiteral("r"), dayRate},
                     {QStringLiteral("t"), QDateTime(today, QTime(0, 0))}});
    // The window is opened for a named user, so that user's rights on the stok module have to be
    // in the database before open() is called.
    test::grantRights(f.db, QStringLiteral("stok"), shell::Rights::full());
    f.tr.commitWrites();
    shell::Session session{f.db, test::login(QStringLiteral("ZUL"), f.t.folder())};
    RecordedMessages messages;
    OpenDocuments documents;
    shell::ModuleOpener opener(session, messages);
    registerStockWindows(opener, documents);
    bool shown = false;
    // The opener hands the finished window to this function instead of running it as a dialog, so
    // the typing takes place inside open(). A failed check in here leaves only the lambda, and the
    // shown flag proves afterwards that it ran.
    opener.setShower([&](QDialog& window) {
        auto* entry = qobject_cast<Tfrm_stok_detay*>(&window);
        QVERIFY(entry);
        shown = true;
        entry->show();
        entry->btn_yeniClick();
        entry->edt_girismiktar->setValue(5);
        entry->edt_girisbirimfiyat->setValue(2);
        entry->cmb_parabirimi->setCurrentText(currency);
        entry->quantityExit();
        entry->btn_kaydetClick();
        if (tlAmount < 0) {
            // The refusal must name the currency and the day, and the window must stay unlocked so
            // that the typed values are not lost.
            QCOMPARE(messages.shown, QStringList{shell::DayRate::missing(currency, today)});
            QVERIFY(!entry->isLocked());
        } else {
            QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(u'|')));
            QCOMPARE(entry->qry_stokhareketi().rowCount(), 1);
        }
    });
    QCOMPARE(opener.open(StockMovementEntryRequest{inputs(QStringLiteral("S1"))}),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);

    if (tlAmount < 0) {
        QCOMPARE(rowCount(f.db, QStringLiteral("S1")), 0);
        return;
    }
    Query q(f.db, f.tr);
    q.prepare(QStringLiteral("select evrakparabirimi, evrakkuru from stokhareketi where stokno = 'S1'"));
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), currency);
    // A TL row is stored with a rate of 1, not with an empty one.
    QCOMPARE(q.value(1).toDouble(), dayRate > 0 ? dayRate : 1.0);
    const MovementStatistics s = f.service.statistics({kCompany, QStringLiteral("S1"), {}});
    QCOMPARE(s.in.amount, tlAmount);
    // The average price is in TL as well: 425 / 5 = 85 for the USD row that was typed at 2.
    QCOMPARE(s.in.averagePrice, tlAmount / 5);
    verifyCardMatchesLedger(f.db, QStringLiteral("S1"), 0);
}

void TestStockMovements::savedAgainRowKeepsOrTakesItsCurrency_data()
{
    QTest::addColumn<QVariant>("documentCurrency");  // EVRAKPARABIRIMI as stored; null: written before rows carried it
    QTest::addColumn<QString>("currency");           // PARABIRIMI as stored
    QTest::addColumn<QString>("shown");              // EVRAKPARABIRIMI|EVRAKKURU after the row is saved again
    // The rate table says 42.5 and the stored documents say 40, so the result shows which source
    // was used. A row without a document currency takes its price currency and the day's rate; a
    // row that has one keeps both its currency and its 40.
    QTest::newRow("older USD hand row takes USD at the day's rate")
        << QVariant() << QStringLiteral("USD") << QStringLiteral("USD|42.5");
    QTest::newRow("TL-priced line of a USD invoice keeps USD at its rate")
        << QVariant(QStringLiteral("USD")) << QStringLiteral("TL") << QStringLiteral("USD|40");
    QTest::newRow("USD row of a USD document keeps its rate")
        << QVariant(QStringLiteral("USD")) << QStringLiteral("USD") << QStringLiteral("USD|40");
}

void TestStockMovements::savedAgainRowKeepsOrTakesItsCurrency()
{
    QFETCH(QVariant, documentCurrency);
    QFETCH(QString, currency);
    QFETCH(QString, shown);
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 0);
    // The rate and the row share this date, which lies before the service's kToday, so the row
    // under test really is an older one.
    const QDate day(2026, 3, 2);
    Query::exec(f.db, f.tr,
                QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                               "values (gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 42.5, :t)"),
                {{QStringLiteral("t"), QDateTime(day, QTime(0, 0))}});
    Query::exec(f.db, f.tr,
                QStringLiteral("insert into stokhareketi (kayit_no, sirketkodu, stokno, islemturu, islemcinsi, "
                               "islemtarihi, girismiktar, girisibirimfiyat, giristutar, parabirimi, "
                               "evrakparabirimi, evrakkuru) values (gen_id(AUTOINCSTOKHAREKETI, 1), :s, 'S1', "
                               "'GİRİŞ', 'DEVİR', :t, 5, 2, 10, :pb, :epb, :kur)"),
                {{QStringLiteral("s"), kCompany},
                 {QStringLiteral("t"), QDateTime(day, QTime(0, 0))},
                 {QStringLiteral("pb"), currency},
                 {QStringLiteral("epb"), documentCurrency},
                 {QStringLiteral("kur"), documentCurrency.isNull() ? QVariant() : QVariant(40.0)}});
    f.tr.commitWrites();
    const qint64 key = Query::scalar(f.db, f.tr, QStringLiteral("select kayit_no from stokhareketi")).toLongLong();
    // The row has to come from load(), so that the currency and rate already stored travel with it
    // into the save. The quantity is changed only to give the save something to do.
    ManualMovement m = f.service.load(key);
    m.movement.GIRISMIKTAR = 6;
    f.service.save(m);
    // rowTexts() gives one text per row with the columns joined by a bar, which is the form the
    // expected values are written in.
    QCOMPARE(test::rowTexts(f.db, f.tr,
                            QStringLiteral("select evrakparabirimi, evrakkuru from stokhareketi where stokno = 'S1'")),
             QStringList{shown});
}

void TestStockMovements::rowGridsNameTheAmountsCurrency_data()
{
    QTest::addColumn<QString>("windowClass");
    QTest::newRow("movement entry") << StockMovementEntryRequest::kWindowClass;
    QTest::newRow("movement list") << StockMovementsRequest::kWindowClass;
}

void TestStockMovements::rowGridsNameTheAmountsCurrency()
{
    // A TL-priced card sold on a USD invoice: the row's amounts are USD, its
    // price currency TL. The grids showed the amounts beside "P.B" TL only.
    QFETCH(QString, windowClass);
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 0);
    StockMovement sold = invoiceRow(QStringLiteral("S1"), Direction::Out, 85, 0.2353);
    // The two currencies differ on purpose: TL is the price currency, USD that of the document. A
    // grid that filled both columns from one field would fail one of the two checks at the end.
    sold.PARABIRIMI = QStringLiteral("TL");
    sold.setDocumentCurrency(QStringLiteral("USD"), 42.5, 49.0);
    StockLedger(f.db, f.tr, kToday)
        .replaceDocument(StockDocumentLink{kCompany, QStringLiteral("FATURA"), 7}, {sold},
                         RecountShape::OneQueryWithAverages);
    test::grantRights(f.db, QStringLiteral("stok"), shell::Rights::full());
    f.tr.commitWrites();
    shell::Session session{f.db, test::login(QStringLiteral("ZUL"), f.t.folder())};
    RecordedMessages messages;
    OpenDocuments documents;
    shell::ModuleOpener opener(session, messages);
    registerStockWindows(opener, documents);
    // Both stay empty if their heading is not found among the visible columns, so a lost column
    // fails the final comparison as surely as a wrong value.
    QString underDocument, underPrice;
    opener.setShower([&](QDialog& window) {
        window.show();
        auto* grid = window.findChild<DataGrid*>();
        QVERIFY(grid);
        const QAbstractItemModel* model = grid->view()->model();
        QVERIFY(model->rowCount() > 0);
        for (int c = 0; c < model->columnCount(); ++c) {
            // Hidden columns are passed over, since a currency the user cannot see does not count
            // as named.
            if (grid->view()->isColumnHidden(c)) continue;
            const QString heading = model->headerData(c, Qt::Horizontal).toString();
            if (heading == QLatin1String("EVRAK P.B")) underDocument = model->index(0, c).data().toString();
            if (heading == QLatin1String("P.B")) underPrice = model->index(0, c).data().toString();
        }
    });
    // Both branches are wrapped in WindowRequest because the two sides of a conditional expression
    // need a common type.
    const shell::WindowRequest request =
        windowClass == StockMovementEntryRequest::kWindowClass
            ? shell::WindowRequest(StockMovementEntryRequest{inputs(QStringLiteral("S1"))})
            : shell::WindowRequest(StockMovementsRequest{kCompany, QStringLiteral("S1"), {}, {}, false});
    QCOMPARE(opener.open(request), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(underDocument, QStringLiteral("USD"));
    QCOMPARE(underPrice, QStringLiteral("TL"));
}

void TestStockMovements::entryPanelNamesTheAmountsCurrency_data()
{
    QTest::addColumn<QString>("documentCurrency");
    QTest::addColumn<double>("unitPrice");
    QTest::addColumn<QString>("shown");
    // A TL-priced card on a USD invoice: the panel showed its USD amounts
    // (0,2353 a unit) under "Para Birimi" TL alone.
    QTest::newRow("USD invoice") << QStringLiteral("USD") << 0.2353 << QStringLiteral("USD");
    QTest::newRow("TL invoice") << QStringLiteral("TL") << 10.0 << QStringLiteral("TL");
}

void TestStockMovements::entryPanelNamesTheAmountsCurrency()
{
    QFETCH(QString, documentCurrency);
    QFETCH(double, unitPrice);
    QFETCH(QString, shown);
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 0);
    StockMovement sold = invoiceRow(QStringLiteral("S1"), Direction::Out, 85, unitPrice);
    // The price currency is TL in both cases. The USD case can therefore pass only if the box
    // shows the document's currency and not the price's.
    sold.PARABIRIMI = QStringLiteral("TL");
    sold.setDocumentCurrency(documentCurrency, 42.5, 49.0);
    StockLedger(f.db, f.tr, kToday)
        .replaceDocument(StockDocumentLink{kCompany, QStringLiteral("FATURA"), 7}, {sold},
                         RecountShape::OneQueryWithAverages);
    test::grantRights(f.db, QStringLiteral("stok"), shell::Rights::full());
    f.tr.commitWrites();
    shell::Session session{f.db, test::login(QStringLiteral("ZUL"), f.t.folder())};
    RecordedMessages messages;
    OpenDocuments documents;
    shell::ModuleOpener opener(session, messages);
    registerStockWindows(opener, documents);
    QString amounts;
    opener.setShower([&](QDialog& window) {
        window.show();
        // The box is looked up by its object name, so renaming the widget in the window breaks
        // this test.
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("edt_evrakparabirimi"));
        QVERIFY(box);
        amounts = box->text();
    });
    QCOMPARE(opener.open(shell::WindowRequest(StockMovementEntryRequest{inputs(QStringLiteral("S1"))})),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(amounts, shown);
}

void TestStockMovements::program_statisticsAmountsAreTlAndNameRowsWithoutRate_data()
{
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QStringList>("parts");
    // Two USD exits of 10,01 at 42,50 (425,425: 425,43 each, 850,86; one
    // product summed in the statement gave 850,85), a TL exit of 100,00 and
    // a USD exit of 7,00 whose document has no rate: it is in no TL figure
    // and is named beside the exits' amount.
    QTest::newRow("stock movement entry")
        << StockMovementEntryRequest::kWindowClass
        << QStringList{"Tutar (TL) 950,86; kur yok: 7,00 USD", "Tutar (TL) -950,86", "Tutar (TL) 0,00"};
    // The figures are the exits' total and the balance of entries minus exits: 425,43 + 425,43 +
    // 100,00 = 950,86, and 0 - 950,86 with no entries. The 7,00 USD is left out of both.
    QTest::newRow("stock movement list") << StockMovementsRequest::kWindowClass
                                         << QStringList{"Tutar (TL) 950,86; kur yok: 7,00 USD", "Tutar (TL) -950,86"};
}

void TestStockMovements::program_statisticsAmountsAreTlAndNameRowsWithoutRate()
{
    QFETCH(QString, windowClass);
    QFETCH(QStringList, parts);
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 0);
    QList<StockMovement> rows;
    // A rate of 0 in this list stands for no rate and is passed on as an empty value.
    for (const auto& [price, currency, rate] : {std::tuple{10.01, "USD", 42.5}, std::tuple{10.01, "USD", 42.5},
                                                std::tuple{100.0, "TL", 0.0}, std::tuple{7.0, "USD", 0.0}}) {
        StockMovement sold = invoiceRow(QStringLiteral("S1"), Direction::Out, 1, price);
        sold.setDocumentCurrency(QString::fromLatin1(currency), rate > 0 ? std::optional<double>(rate) : std::nullopt,
                                 49.0);
        rows << sold;
    }
    StockLedger(f.db, f.tr, kToday)
        .replaceDocument(StockDocumentLink{kCompany, QStringLiteral("FATURA"), 7}, rows,
                         RecountShape::OneQueryWithAverages);
    // Sets the rate of the 7,00 exit to 0 directly in the table, after the ledger has written it,
    // so that the row certainly has no usable rate. The amount picks it out, as no other exit
    // comes to 7.
    Query::exec(f.db, f.tr, QStringLiteral("update stokhareketi set evrakkuru = 0 where cikistutar = 7"));
    test::grantRights(f.db, QStringLiteral("stok"), shell::Rights::full());
    f.tr.commitWrites();
    shell::Session session{f.db, test::login(QStringLiteral("ZUL"), f.t.folder())};
    RecordedMessages messages;
    OpenDocuments documents;
    shell::ModuleOpener opener(session, messages);
    registerStockWindows(opener, documents);
    QString figures;
    opener.setShower([&](QDialog& window) {
        window.show();
        // Lets the events posted by show() run before the window is worked on.
        QApplication::processEvents();
        // The button is clicked only in a window that has it, and the label is read after that
        // click. One function can thus serve both windows.
        if (auto* figuresButton = window.findChild<QPushButton*>(QStringLiteral("btn_ac"))) figuresButton->click();
        if (const auto* l = window.findChild<QLabel*>(QStringLiteral("lbl_istatistik"))) figures = l->text();
    });
    const shell::WindowRequest request =
        windowClass == StockMovementEntryRequest::kWindowClass
            ? shell::WindowRequest(StockMovementEntryRequest{inputs(QStringLiteral("S1"))})
            : shell::WindowRequest(StockMovementsRequest{kCompany, QStringLiteral("S1"), {}, {}, false});
    QCOMPARE(opener.open(request), shell::ModuleOpener::Outcome::Opened);
    // The label holds more text than these parts, so each part is searched for, and the full text
    // is printed if one is not found.
    for (const QString& part : parts) QVERIFY2(figures.contains(part), qPrintable(figures));
}

void TestStockMovements::movementListPrints()
{
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 0);
    f.service.save(manual(QStringLiteral("S1"), Direction::In, 8, 2));
    f.service.save(manual(QStringLiteral("S1"), Direction::Out, 3, 4));
    Dataset list(f.db, f.tr);
    f.service.listQuery(QStringLiteral("S1")).openIn(list);
    Report report;
    // The layout folder is a string macro joined to the slash by the compiler, so it has to be
    // defined as a quoted literal.
    prepareMovementReport(report, QStringLiteral(NORELSA_LAYOUTS_DIR "/") + movementReportLayout(), list);
    QCOMPARE(report.title(), QStringLiteral("S T O K  H A R E K E T    R A P O R U"));
    const auto document = report.prepare();
    QCOMPARE(document->pageCount(), 1);
}

// "Excele Gönder" of the movement list a card or document opens: the listed
// rows into a workbook handed to the desktop.
void TestStockMovements::movementListExportsToAWorkbook()
{
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 0);
    f.service.save(manual(QStringLiteral("S1"), Direction::In, 8, 2));
    f.service.save(manual(QStringLiteral("S1"), Direction::Out, 3, 4));
    f.tr.commitWrites();
    shell::Session session{f.db, test::login(QStringLiteral("mehmet"), f.t.folder())};
    RecordedMessages messages;
    shell::ModuleOpener opener{session, messages};
    OpenDocuments documents;
    registerStockWindows(opener, documents);
    test::grantRights(f.db, QStringLiteral("stok"), shell::Rights::full());
    QString handed;
    // The value -1 tells a workbook that was never read from one that was read and found empty.
    int sheetRows = -1;
    // No shower is set here, so open() runs the window as a real modal dialog and does not return
    // until it closes. The steps must be queued beforehand; the timer fires inside the dialog's
    // own event loop.
    QTimer::singleShot(0, qApp, [&] {
        QTRY_VERIFY(qobject_cast<Tfrm_stokdetayi*>(QApplication::activeModalWidget()));
        auto& w = *qobject_cast<Tfrm_stokdetayi*>(QApplication::activeModalWidget());
        // Replaces the hand-over to the desktop, so no spreadsheet program starts. It keeps the
        // path for the check, has the file removed at exit, and returns true to report that
        // opening succeeded.
        w.workbookOpener = [&handed](const QString& path) {
            nor::test::removeAtExit(path);
            handed = path;
            return true;
        };
        w.findChild<QPushButton*>(QStringLiteral("btn_excel"))->click();
        if (!handed.isEmpty()) sheetRows = static_cast<int>(SheetReader::readFirstSheet(handed, 100, 5).size());
        // Closing the window ends the modal loop; without it open() would wait forever.
        w.close();
    });
    StockMovementsRequest request;
    request.sirketkodu = kCompany;
    request.stokno = QStringLiteral("S1");
    // By the time this returns the window is closed, so the path and the row count have already
    // been set.
    QCOMPARE(opener.open(shell::WindowRequest::to(StockMovementsRequest::kWindowClass, request)),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY2(!handed.isEmpty(), qPrintable(messages.shown.join(u'|')));
    QCOMPARE(sheetRows, 3);  // the heading and the two movements
}

// "Stok Hareketleri Yazdır" of the movement list printed "T.Çıkış Tutarı
// 300,37" for a 200,00 TL exit and a 100,37 USD one: its footer added the
// rows' amounts as they stand. Through the opener, each currency apart.
void TestStockMovements::movementListPrint_addsEachCurrencyApart()
{
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 0);
    struct Row {
        const char* kind;
        double in, inAmount, out, outAmount;
        const char* currency;
        double rate;
    };
    // One in row of 1.000,00 TL and two exits in different currencies. Added as plain numbers the
    // exits give 200,00 + 100,37 = 300,37, the figure that must not appear.
    const Row rows[] = {{"GİRİŞ", 10, 1000.0, 0, 0, "TL", 1.0},
                        {"ÇIKIŞ", 0, 0, 2, 200.0, "TL", 1.0},
                        {"ÇIKIŞ", 0, 0, 1, 100.37, "USD", 42.5}};
    for (const Row& r : rows)
        test::insertRow(f.db, QStringLiteral("STOKHAREKETI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCSTOKHAREKETI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("STOKNO"), QStringLiteral("S1")},
                         {QStringLiteral("ISLEMTURU"), QString::fromUtf8(r.kind)},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(kToday, QTime())},
                         // The side a row is not on is empty, as the ledger writes it.
                         {QStringLiteral("GIRISMIKTAR"), r.in > 0 ? QVariant(r.in) : QVariant()},
                         {QStringLiteral("GIRISTUTAR"), r.in > 0 ? QVariant(r.inAmount) : QVariant()},
                         {QStringLiteral("CIKISMIKTAR"), r.out > 0 ? QVariant(r.out) : QVariant()},
                         {QStringLiteral("CIKISTUTAR"), r.out > 0 ? QVariant(r.outAmount) : QVariant()},
                         {QStringLiteral("EVRAKPARABIRIMI"), QString::fromLatin1(r.currency)},
                         {QStringLiteral("EVRAKKURU"), r.rate}});
    f.tr.commitWrites();
    // The session's folder is the layouts directory here, not the test database's folder, because
    // printing from the window needs the report layout.
    shell::Session session{f.db, test::login(QStringLiteral("mehmet"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
    RecordedMessages messages;
    shell::ModuleOpener opener{session, messages};
    OpenDocuments documents;
    registerStockWindows(opener, documents);
    test::grantRights(f.db, QStringLiteral("stok"), shell::Rights::full());
    QStringList printed;
    QTimer::singleShot(0, qApp, [&] {
        QTRY_VERIFY(qobject_cast<Tfrm_stokdetayi*>(QApplication::activeModalWidget()));
        auto& w = *qobject_cast<Tfrm_stokdetayi*>(QApplication::activeModalWidget());
        // Queued before the print button is clicked, because the preview is a second modal window
        // and click() does not return until it has closed. The inner function closes the preview,
        // and only then does the outer one go on to close the list.
        QTimer::singleShot(0, qApp, [&printed] {
            QTRY_VERIFY(qobject_cast<ReportPreviewWindow*>(QApplication::activeModalWidget()));
            auto& preview = *qobject_cast<ReportPreviewWindow*>(QApplication::activeModalWidget());
            // The texts are collected while the preview is still open, since the document is
            // reached through that window.
            printed = test::printedTexts(preview.document());
            preview.close();
        });
        // The button is found by its caption, which has two spaces before the last word. A change
        // to that caption leaves nothing printed, and the checks below fail.
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Stok Hareketleri  Yazdır")) b->click();
        w.close();
    });
    StockMovementsRequest request;
    request.sirketkodu = kCompany;
    request.stokno = QStringLiteral("S1");
    QCOMPARE(opener.open(shell::WindowRequest::to(StockMovementsRequest::kWindowClass, request)),
             shell::ModuleOpener::Outcome::Opened);
    const QString text = printed.join(QLatin1Char('|'));
    // Looks for one whole printed text, so both currencies must stand together in a single field,
    // each on its own line.
    QVERIFY2(printed.contains(QStringLiteral("200,00 TL\n100,37 USD")), qPrintable(text));
    QVERIFY2(printed.contains(QStringLiteral("1.000,00")), qPrintable(text));
    // Searches all printed texts joined together, so the mixed sum may not appear anywhere, not
    // even as part of a longer text.
    QVERIFY2(!text.contains(QStringLiteral("300,37")), qPrintable(text));
}

void TestStockMovements::detailedSearchWindowFillsCallersLine()
{
    Fixture f;
    addCard(f.db, QStringLiteral("S1"), 4, QStringLiteral("Ahşap vida"));
    addCard(f.db, QStringLiteral("S2"), 9, QStringLiteral("Somun"));
    shell::Session session{f.db, login(f.t.folder())};
    RecordedMessages messages;
    FakeLine line;
    line.target.kind = DocumentKind::Invoice;
    line.target.priceColumn = QStringLiteral("SATISFIYATI1");
    line.target.usdRate = 38.5;
    Tfrm_like_arama window(session, messages, &line);
    window.show();
    // Before any word is entered the window lists both cards of the company.
    QCOMPARE(window.qry_stok().rowCount(), 2);
    window.edt_ara->setText(QStringLiteral("vida"));
    window.BitBtn1Click();
    QCOMPARE(window.qry_stok().rowCount(), 1);
    // The search has left S1 as the only row, so OK takes that one.
    window.OKBtnClick();
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(line.fills.size(), 1);
    QCOMPARE(line.fills.at(0).line.text(QStringLiteral("STOKKODU")), QStringLiteral("S1"));
    // The card is in USD and the target is an invoice, so the line gets the target's USD rate.
    QCOMPARE(line.fills.at(0).line.number(QStringLiteral("DOVIZKURU")), 38.5);
    // The card opened with 4 but has never been recounted, so its stored remaining quantity is
    // still the 0 that addCard() wrote, and that stored value is what the fill passes on.
    QCOMPARE(line.fills.at(0).remainingQuantity, 0.0);
}

}  // namespace tst_stockmovements

NORELSA_TEST_MAIN(tst_stockmovements, TestStockMovements)

#include "tst_stockmovements.moc"
