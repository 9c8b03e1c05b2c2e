// The stock card's code change and field propagation, its ledger grids,
// warehouse stock, monthly analysis, running balance and row deletion, over
// a real Firebird database, with the card window reached through the
// program's opener and driven offscreen.

#include "barchart.h"
#include "cp1254.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dbchecks.h"
#include "filedialogs.h"
#include "frameparameters.h"
#include "layoutprint.h"
#include "menuparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "printedtexts.h"
#include "query.h"
#include "reportoutputs.h"
#include "rowbuilders.h"
#include "stockcardledgerview.h"
#include "stockcardmovements.h"
#include "stockcardparameters.h"
#include "stockcardtools.h"
#include "stockcodechange.h"
#include "stockmovementwindowservice.h"
#include "stockwindows.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_stok_girisi.h"
#include "tfrm_stokhareketi_detay.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QValueAxis>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace tst_stockcardtools {

using namespace nor;
using namespace nor::stock;
using nor::test::TestDatabase;

namespace {

// The company the tests act as; kOther holds rows that must stay untouched. Several SQL statements
// below spell out '01' and '02' instead of binding these constants, and one window title ends in
// 01, so a changed value has to be changed there too.
const QString kCompany = QStringLiteral("01");
const QString kOther = QStringLiteral("02");

// The state one test works on. Members are initialised in the order they are declared, and each of
// the first four needs those before it: the database object, a reference to its connection, that
// connection's default transaction, then a session logged in over both the connection and the test
// folder. Reordering them would bind references to members not yet built. Destruction runs the
// other way, so the session goes before the database.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ZUL"), t.folder())};
    // Handed to the module opener as the place for the program's messages, so a test can read the
    // latest one with last() instead of meeting a message box.
    RecordedMessages messages;

    // Adds a stock card and returns its key. Every card carries the brand MRK, which later tests
    // rely on when they check that a brand survived or reached another window. Cards added later
    // get higher keys, and the card list opens on the highest, so the order of calls decides which
    // card a window shows first.
    qint64 card(const QString& code, const QString& company = kCompany, double opening = 0)
    {
        QVariantHash columns = test::openingStock(opening);
        columns.insert(QStringLiteral("marka"), QStringLiteral("MRK"));
        return test::addStock(db, {code, QString(), company, columns});
    }

    /// A ledger row; returns its key.
    qint64 movement(const QString& code, bool in, double quantity, const QVariant& depot = {},
                    const QDate& day = QDate(2024, 1, 15), const QString& company = kCompany, double amount = 0)
    {
        // The quantity and the amount go to the in columns or the out columns by direction; the
        // other side stays null, not zero. The row is written straight to the table, so tests that
        // need matching totals on the card set them themselves. Document number F1, account C1 and
        // type FATURA are the same on every row, and a warehouse left out is stored as null.
        return test::insertRow(db, QStringLiteral("STOKHAREKETI"), QStringLiteral("KAYIT_NO"),
                               QStringLiteral("AUTOINCSTOKHAREKETI"),
                               {{QStringLiteral("SIRKETKODU"), company},
                                {QStringLiteral("STOKNO"), code},
                                {QStringLiteral("ISLEMTURU"), in ? QStringLiteral("GİRİŞ") : QStringLiteral("ÇIKIŞ")},
                                {QStringLiteral("ISLEMTARIHI"), QDateTime(day, QTime())},
                                {QStringLiteral("ISLEMCINSI"), QStringLiteral("FATURA")},
                                {QStringLiteral("EVRAKNO"), QStringLiteral("F1")},
                                {QStringLiteral("CARIKODU"), QStringLiteral("C1")},
                                {QStringLiteral("GIRISMIKTAR"), in ? QVariant(quantity) : QVariant()},
                                {QStringLiteral("CIKISMIKTAR"), in ? QVariant() : QVariant(quantity)},
                                {QStringLiteral("GIRISTUTAR"), in ? QVariant(amount) : QVariant()},
                                {QStringLiteral("CIKISTUTAR"), in ? QVariant() : QVariant(amount)},
                                {QStringLiteral("DEPOKODU"), depot}});
    }

    /// A line of one of the line tables carrying a stock code.
    void line(const QString& table, const QString& code, const QString& company = kCompany, const QString& type = {})
    {
        // Only invoice and delivery note lines get a document type, each in its own column. The
        // other tables are written without one, so a type passed for them is ignored.
        Columns columns = {{QStringLiteral("SIRKETKODU"), company}, {QStringLiteral("STOKKODU"), code}};
        if (table == QLatin1String("FATURAHAREKETI")) columns.append({QStringLiteral("FATURATURU"), type});
        if (table == QLatin1String("IRSALIYEHAREKETI")) columns.append({QStringLiteral("IRSALIYETURU"), type});
        // The generator name is empty here and the key is passed in, unlike the ledger rows above,
        // which name a generator.
        test::insertRow(db, table, QStringLiteral("KAYITNO"), QString(), columns, nextKey++);
    }
    using Columns = test::Columns;
    // One counter for all the tables that take explicit keys. Because it only rises, ordering a
    // line table by KAYITNO gives back the order in which the test added its lines.
    qint64 nextKey = 1000;

    // Counts one company's rows carrying a code. The table and column names are put into the SQL
    // text because a statement parameter cannot stand for an identifier; the company and the code
    // are bound. The count runs in the fixture's transaction, so it sees that transaction's own
    // uncommitted writes unless the test rolls them back first.
    qint64 count(const QString& table, const QString& column, const QString& code, const QString& company = kCompany)
    {
        return Query::scalar(
                   db, tr,
                   QStringLiteral("select count(*) from %1 where sirketkodu = :s and %2 = :c").arg(table, column),
                   {{QStringLiteral("s"), company}, {QStringLiteral("c"), code}})
            .toLongLong();
    }

    // Gives full rights on the stock module. The tests that open the card window call this before
    // opening it; the ones that use the ledger and code change classes directly do without.
    void grantAll() { test::grantRights(db, QStringLiteral("stok"), shell::Rights::full()); }
};

// Every table that carries the code, with the code column.
const QList<std::pair<QString, QString>> kCodeTables = {
    {"STOKHAREKETI", "STOKNO"},      {"FATURAHAREKETI", "STOKKODU"},   {"IRSALIYEHAREKETI", "STOKKODU"},
    {"SIPARISHAREKETI", "STOKKODU"}, {"CARIBAZLISARTLAR", "STOKKODU"}, {"SERINOLAR", "STOKNO"}};

/// Writes a text file of the program folder in the program's code page.
void writeFile(const QString& path, const QStringList& lines)
{
    // Language files go to subfolders such as Diller/EN, so the path is made before the file is
    // opened; opening a file for writing does not create its folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // QVERIFY returns from the function it stands in, so a failure here ends only this helper: it
    // is recorded, and the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QStringList crlf = lines;
    // Lines are joined with CR LF and no line end follows the last one. An empty entry in the list
    // therefore becomes a blank line in the middle of the file, which the pick-list test uses.
    f.write(cp1254::encode(crlf.join(QStringLiteral("\r\n"))));
}

/// Opens the card through the program's opener and runs `drive` on it.
void onCard(Fixture& f, const std::function<void(Tfrm_stok_girisi&)>& drive)
{
    // The document registry, the opener and the flag live on this stack frame and the callback
    // captures by reference, so the card passed to `drive` must not be kept after this function
    // returns.
    OpenDocuments documents;
    shell::ModuleOpener opener(f.session, f.messages);
    registerStockWindows(opener, documents);
    bool shown = false;
    // The opener hands the finished window to this callback instead of showing it to a user, so
    // the test drives the card from inside open(). A failed check in here leaves only the
    // callback, which is why success is also tested after open() returns.
    opener.setShower([&](QDialog& window) {
        auto* card = qobject_cast<Tfrm_stok_girisi*>(&window);
        QVERIFY(card);
        shown = true;
        // Called by hand because the callback takes the place of showing the window. The tests
        // read the current card, its fields and its ledger right after it, so it has to come
        // before `drive`.
        card->FormShow();
        drive(*card);
    });
    // The outcome alone would not prove that the card was driven. The flag checked next is set
    // only once the callback has received a window of the expected class.
    QCOMPARE(opener.open(QStringLiteral("Stok")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

// Lists the entries of a combo box. A null pointer or a widget of another class gives an empty
// list, so a field that is missing or of the wrong kind shows up as a failed comparison and not as
// a crash.
QStringList items(QWidget* box)
{
    QStringList out;
    if (auto* combo = qobject_cast<QComboBox*>(box))
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

}  // namespace

// QtTest runs the private slots, and feeds a slot named with the suffix _data to the test of the
// same name, once per row. Each test, and each data row, builds its own Fixture, so no test
// depends on what another one wrote and they can be run singly.
class TestStockCardTools : public QObject {
    Q_OBJECT
private slots:
    void renameMovesEveryRowOfTheCompany();
    void theCardListShowsFiveRowsAsTheCardOpens();
    void renameRefusals_data();
    void renameRefusals();
    void renameRollsBackWhole();
    void propagation_data();
    void propagation();
    void accountsOnlyMatchingTypes();
    void warehousesAndMonths();
    void cardAnalysis_salesAmountInTlAtEachRowsRate_data();
    void cardAnalysis_salesAmountInTlAtEachRowsRate();
    void runningBalance();
    void deleteRowNeedsRightsAndCode_data();
    void deleteRowNeedsRightsAndCode();
    void deleteRow_takesOnlyARowOfTheCardShown();
    void sourceDocument();
    void cardWindowThroughOpener();
    void cardLedgerGridNamesTheAmountsCurrency();
    void cardWindow_opensOnTheNewestCardsReadOneBatchByIndex();
    void cardWindow_savesWhatTabsNeverShownHold();
    void cardMovements_firstScreensReadOneBatchByIndex();
    void combinedGridWithParameter47();
    void cardPickListsAndPickers();
    void cardQuickSearch_data();
    void cardQuickSearch();
    void cardExportPrintAndCaptions();
    void cardGridCommandsAndNetPricesFirst();
};

// The stock card opened with its card list one row and a half high over the
// card's pages; the list of a window is at least five rows high.
void TestStockCardTools::theCardListShowsFiveRowsAsTheCardOpens()
{
    Fixture f;
    f.grantAll();
    // The figures are taken inside the callback and checked after it, so the window is already
    // closed when a check fails.
    int rows = 0;
    QSize size;
    onCard(f, [&](Tfrm_stok_girisi& card) {
        // The viewport's height is meaningful only after the layout has run, so this test really
        // shows the window and lets the pending events be handled before measuring.
        card.show();
        QApplication::processEvents();
        QTableView* list = card.cxGrid1->view();
        // Integer division drops a row that is only partly visible: with rows of 30 pixels a
        // viewport of 149 gives 4 and one of 150 gives 5. The lower bound of 1 keeps a zero
        // section size from dividing by zero.
        rows = list->viewport()->height() / std::max(1, list->verticalHeader()->defaultSectionSize());
        size = card.size();
        card.close();
    });
    QVERIFY2(rows >= 5, qPrintable(QString::number(rows)));
    // Keeps the five rows from being won by simply growing the window: it must still fit in 1280
    // by 900.
    QVERIFY2(size.width() <= 1280 && size.height() <= 900,
             qPrintable(QStringLiteral("%1×%2").arg(size.width()).arg(size.height())));
}

void TestStockCardTools::renameMovesEveryRowOfTheCompany()
{
    Fixture f;
    const qint64 key = f.card(QStringLiteral("A1"));
    f.card(QStringLiteral("A1"), kOther);
    // Both companies get the same set of rows, one per table, so after the rename each table must
    // count exactly 1 under the new code for one company and 1 under the old code for the other. A
    // statement that forgot the company filter would move both.
    for (const QString& company : {kCompany, kOther}) {
        f.movement(QStringLiteral("A1"), true, 5, {}, QDate(2024, 1, 1), company);
        for (const QString& t : {QStringLiteral("FATURAHAREKETI"), QStringLiteral("IRSALIYEHAREKETI"),
                                 QStringLiteral("SIPARISHAREKETI"), QStringLiteral("CARIBAZLISARTLAR")})
            f.line(t, QStringLiteral("A1"), company);
        // The serial number table names its columns STOKNO and KAYIT_NO, where line() writes
        // STOKKODU and KAYITNO, so its row is inserted directly. The key still comes from the
        // shared counter.
        test::insertRow(f.db, QStringLiteral("SERINOLAR"), QStringLiteral("KAYIT_NO"), QString(),
                        {{QStringLiteral("SIRKETKODU"), company}, {QStringLiteral("STOKNO"), QStringLiteral("A1")}},
                        f.nextKey++);
    }
    // The new code is given with blanks around it. The counts below look for plain B1, so they
    // pass only if the blanks were trimmed before the code was stored.
    const shell::RecordOutcome outcome =
        StockCodeChange(f.db, f.tr, kCompany).rename(key, QStringLiteral("A1"), QStringLiteral(" B1 "));
    QVERIFY2(outcome.done(), qPrintable(outcome.message));
    QCOMPARE(outcome.message, QStringLiteral("Stok Kodu Değiştirme İşlemi Tamamlandı"));
    for (const auto& [table, column] : kCodeTables) {
        QCOMPARE(f.count(table, column, QStringLiteral("A1")), 0);
        QCOMPARE(f.count(table, column, QStringLiteral("B1")), 1);
        // The other company's rows keep their code.
        QCOMPARE(f.count(table, column, QStringLiteral("A1"), kOther), 1);
    }
    // The card's own table is not in kCodeTables, so it is checked apart, again for both
    // companies.
    QCOMPARE(f.count(QStringLiteral("STOK"), QStringLiteral("STOKNO"), QStringLiteral("B1")), 1);
    QCOMPARE(f.count(QStringLiteral("STOK"), QStringLiteral("STOKNO"), QStringLiteral("A1"), kOther), 1);
}

// Each row is a new code that must be refused together with the exact message. The test starts
// from card A1 and a second card B1.
void TestStockCardTools::renameRefusals_data()
{
    QTest::addColumn<QString>("newCode");
    QTest::addColumn<QString>("message");
    // Two blanks, not an empty string: the code is judged after trimming, so blanks alone count as
    // no code.
    QTest::newRow("empty") << "  "
                           << "Stok Kod Boş Olamaz";
    // Renaming a card to the code it already has is refused like a clash with another card; it
    // does not pass as a change that does nothing.
    QTest::newRow("its own code") << "A1" << StockCodeChange::kCodeExists;
    QTest::newRow("another card's code") << "B1" << StockCodeChange::kCodeExists;
    // 26 characters, one more than the 25 the message allows, so the case sits right on the limit.
    QTest::newRow("wider than the code column")
        << QString(26, QLatin1Char('X')) << "Stok Kodu En Fazla 25 Karakter Olabilir";
}

void TestStockCardTools::renameRefusals()
{
    QFETCH(QString, newCode);
    QFETCH(QString, message);
    Fixture f;
    const qint64 key = f.card(QStringLiteral("A1"));
    f.card(QStringLiteral("B1"));
    f.movement(QStringLiteral("A1"), true, 5);
    f.line(QStringLiteral("FATURAHAREKETI"), QStringLiteral("A1"));
    const shell::RecordOutcome outcome =
        StockCodeChange(f.db, f.tr, kCompany).rename(key, QStringLiteral("A1"), newCode);
    QVERIFY(!outcome.done());
    QCOMPARE(outcome.message, message);
    // A refusal must leave everything as it was, so the ledger, the invoice lines and the card
    // itself are each still counted under the old code.
    QCOMPARE(f.count(QStringLiteral("STOKHAREKETI"), QStringLiteral("STOKNO"), QStringLiteral("A1")), 1);
    QCOMPARE(f.count(QStringLiteral("FATURAHAREKETI"), QStringLiteral("STOKKODU"), QStringLiteral("A1")), 1);
    QCOMPARE(f.count(QStringLiteral("STOK"), QStringLiteral("STOKNO"), QStringLiteral("A1")), 1);
}

void TestStockCardTools::renameRollsBackWhole()
{
    // The order lines refuse the update, after the ledger and invoice lines
    // have moved: the whole change rolls back.
    Fixture f;
    const qint64 key = f.card(QStringLiteral("A1"));
    f.movement(QStringLiteral("A1"), true, 5);
    f.line(QStringLiteral("FATURAHAREKETI"), QStringLiteral("A1"));
    f.line(QStringLiteral("SIPARISHAREKETI"), QStringLiteral("A1"));
    // The exception is created and committed before the trigger, because the trigger's body names
    // it. The trigger is then committed as well, together with the rows added above, so the rename
    // starts from a settled state and its rollback cannot take the test's own rows along.
    f.db.executeImmediate(f.tr, QStringLiteral("create exception E_REFUSED 'refused'"));
    f.tr.commitWrites();
    f.db.executeImmediate(f.tr, QStringLiteral("create trigger T_REFUSE for siparishareketi before update as "
                                               "begin exception E_REFUSED; end"));
    f.tr.commitWrites();
    const shell::RecordOutcome outcome =
        StockCodeChange(f.db, f.tr, kCompany).rename(key, QStringLiteral("A1"), QStringLiteral("B1"));
    QVERIFY(!outcome.done());
    // The text comes from the failed update and is not fixed here; the test asks only that the
    // user is told something.
    QVERIFY(!outcome.message.isEmpty());
    // The card is in this list too. Finding it under A1 shows that its own row went back with the
    // lines, so no line is left pointing at a code that has no card.
    for (const auto& [table, column] : QList<std::pair<QString, QString>>{{"STOK", "STOKNO"},
                                                                          {"STOKHAREKETI", "STOKNO"},
                                                                          {"FATURAHAREKETI", "STOKKODU"},
                                                                          {"SIPARISHAREKETI", "STOKKODU"}})
        QCOMPARE(f.count(table, column, QStringLiteral("A1")), 1);
}

// Each row gives a field by its caption, the text typed, and the column it lands in for the ledger
// and for the document lines. An empty ledger column means the ledger must stay as it is, and a
// null stored value means the column must be cleared.
void TestStockCardTools::propagation_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("ledgerColumn");
    QTest::addColumn<QString>("lineColumn");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("brand") << "Marka"
                           << "YENI"
                           << "MARKA"
                           << "MARKA" << QVariant(QStringLiteral("YENI"));
    // Empty text is a valid value: it is expected to be stored as null, not as an empty string and
    // not skipped.
    QTest::newRow("empty brand clears") << "Marka"
                                        << ""
                                        << "MARKA"
                                        << "MARKA" << QVariant();
    // The same field has two column names, MALZEMEADI in the ledger and STOKADI in the document
    // lines, so the two must not be taken for one.
    QTest::newRow("name into STOKADI") << "Stok Adı"
                                       << "Vida"
                                       << "MALZEMEADI"
                                       << "STOKADI" << QVariant(QStringLiteral("Vida"));
    // The text is typed with a decimal comma and must reach the numeric column as 18.5.
    QTest::newRow("VAT with a comma") << "Kdv"
                                      << "18,5"
                                      << "KDVORANI"
                                      << "KDVORANI" << QVariant(18.5);
    // The unit goes to the document lines alone. For this row the test checks that the ledger
    // still holds the old brand.
    QTest::newRow("unit: lines only") << "Birim"
                                      << "Kg"
                                      << ""
                                      << "BIRIM" << QVariant(QStringLiteral("Kg"));
}

void TestStockCardTools::propagation()
{
    QFETCH(QString, caption);
    QFETCH(QString, value);
    QFETCH(QString, ledgerColumn);
    QFETCH(QString, lineColumn);
    QFETCH(QVariant, stored);
    Fixture f;
    f.card(QStringLiteral("A1"));
    f.movement(QStringLiteral("A1"), true, 5);
    f.movement(QStringLiteral("A1"), true, 5, {}, QDate(2024, 1, 1), kOther);
    for (const QString& t :
         {QStringLiteral("FATURAHAREKETI"), QStringLiteral("IRSALIYEHAREKETI"), QStringLiteral("SIPARISHAREKETI")}) {
        f.line(t, QStringLiteral("A1"));
        f.line(t, QStringLiteral("A1"), kOther);
    }
    // Gives the ledger an old brand and name first. Without them a cleared column could not be
    // told from one that was never filled, and the unit case would have nothing to find unchanged.
    Query::exec(f.db, f.tr, QStringLiteral("update stokhareketi set marka = 'ESKI', malzemeadi = 'ESKI'"));
    // Looks the field up by its caption in the list the class offers. If no caption matches, the
    // field stays default-built and the comparison of line columns below stops the test before
    // anything is propagated.
    PropagatedField field;
    for (const PropagatedField& p : StockCodeChange::fields())
        if (p.caption == caption) field = p;
    QCOMPARE(field.lineColumn, lineColumn);
    const shell::RecordOutcome outcome = StockCodeChange(f.db, f.tr, kCompany).propagate(field, "A1", value);
    QVERIFY2(outcome.done(), qPrintable(outcome.message));
    f.tr.rollbackWrites();  // only what the unit committed stays
    // Reads one value of a company's row for a code. The ledger keeps the code in STOKNO and the
    // document lines in STOKKODU, so the column is chosen by table. Each company has one such row
    // per table here, so a scalar is enough.
    const auto read = [&f](const QString& table, const QString& column, const QString& code, const QString& company) {
        return Query::scalar(
            f.db, f.tr,
            QStringLiteral("select %2 from %1 where sirketkodu = :s and %3 = :c")
                .arg(table, column,
                     table == QLatin1String("STOKHAREKETI") ? QStringLiteral("STOKNO") : QStringLiteral("STOKKODU")),
            {{QStringLiteral("s"), company}, {QStringLiteral("c"), code}});
    };
    // Null equals only null. Other values are compared as text, so the 18.5 expected as a number
    // matches whatever numeric type the column comes back as.
    const auto same = [](const QVariant& a, const QVariant& b) {
        if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
        return a.toString() == b.toString();
    };
    for (const QString& t :
         {QStringLiteral("FATURAHAREKETI"), QStringLiteral("IRSALIYEHAREKETI"), QStringLiteral("SIPARISHAREKETI")}) {
        QVERIFY2(same(read(t, lineColumn, "A1", kCompany), stored), qPrintable(t));
        // The other company's lines must not have taken the value. Their columns were never filled
        // and read as null, so when the expected value is itself null the two look alike and the
        // check is let through.
        QVERIFY2(!same(read(t, lineColumn, "A1", kOther), stored) || stored.isNull(), qPrintable(t));
    }
    if (!ledgerColumn.isEmpty())
        QVERIFY(same(read("STOKHAREKETI", ledgerColumn, "A1", kCompany), stored));
    else
        QCOMPARE(read("STOKHAREKETI", "MARKA", "A1", kCompany).toString(), QStringLiteral("ESKI"));
}

void TestStockCardTools::accountsOnlyMatchingTypes()
{
    Fixture f;
    // Three cases side by side: a sales invoice, a sales return invoice that must be left alone
    // although its type also begins with SATIŞ, and a purchase delivery note. The order line has
    // no type at all. No card is added, since the accounts are spread by stock code.
    f.line(QStringLiteral("FATURAHAREKETI"), "A1", kCompany, QStringLiteral("SATIŞ FATURASI"));
    f.line(QStringLiteral("FATURAHAREKETI"), "A1", kCompany, QStringLiteral("SATIŞ İADE FATURASI"));
    f.line(QStringLiteral("IRSALIYEHAREKETI"), "A1", kCompany, QStringLiteral("ALIM İRSALİYESİ"));
    f.line(QStringLiteral("SIPARISHAREKETI"), "A1");
    // In the results below, sales lines take 600 with 391 as the VAT account, and purchase lines
    // take 153 with 191.
    CardLedgerAccounts a{"600", "391", "153", "191"};
    QVERIFY(StockCodeChange(f.db, f.tr, kCompany).propagateAccounts("A1", a).done());
    // Puts the three account columns of each line into one string, with a dash for null, so one
    // comparison covers all three. Ordering by KAYITNO keeps the lines in the order they were
    // added.
    const auto codes = [&f](const QString& table) {
        Query q(f.db, f.tr);
        q.prepare(QStringLiteral("select coalesce(muhasebekodu, '-') || '/' || coalesce(muhasebekodustok, '-') || "
                                 "'/' || coalesce(muhasebekodukdv, '-') from %1 order by kayitno")
                      .arg(table));
        q.execute();
        QStringList out;
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    // The goods account is written to both MUHASEBEKODU and MUHASEBEKODUSTOK, the VAT account to
    // the third column. The return line stays without accounts.
    QCOMPARE(codes("FATURAHAREKETI"), (QStringList{"600/600/391", "-/-/-"}));
    QCOMPARE(codes("IRSALIYEHAREKETI"), (QStringList{"153/153/191"}));
    QCOMPARE(codes("SIPARISHAREKETI"), (QStringList{"-/-/-"}));
}

void TestStockCardTools::warehousesAndMonths()
{
    Fixture f;
    // The card opens with 5 in stock, but the opening belongs to no warehouse: D1 below still has
    // to come out as 10 in less 5 out, which is 5 and not 10.
    f.card(QStringLiteral("S1"), kCompany, 5);
    f.movement("S1", true, 10, "D1", QDate(2024, 1, 10), kCompany, 100);
    f.movement("S1", false, 4, "D1", QDate(2025, 1, 20), kCompany, 60);
    f.movement("S1", false, 1, "D1", QDate(2024, 3, 2), kCompany, 15);
    f.movement("S1", true, 3, "D2", QDate(2024, 3, 5), kCompany, 30);
    // The other company's row has no warehouse and falls in March. Counted by mistake, it would
    // add a third warehouse and raise the March purchases from 3 to 10.
    f.movement("S1", true, 7, {}, QDate(2024, 3, 6), kOther, 70);
    StockCardMovements ledger(f.db, f.tr, kCompany);
    const QList<WarehouseStock> w = ledger.warehouses("S1");
    QCOMPARE(w.size(), 2);
    QCOMPARE(w[0].DEPO, QStringLiteral("D1"));
    QCOMPARE(w[0].GIRIS, 10.0);
    // The two exits of D1, 4 and 1, fall in different years. The warehouse totals take every date.
    QCOMPARE(w[0].CIKIS, 5.0);
    QCOMPARE(w[0].KALAN, 5.0);
    // A warehouse with in rows only: its remaining is its in total.
    QCOMPARE(w[1].DEPO, QStringLiteral("D2"));
    QCOMPARE(w[1].CIKIS, 0.0);
    QCOMPARE(w[1].KALAN, 3.0);
    // January 2024 and January 2025 add up in one month.
    const QList<MonthTotals> sales = ledger.monthly("S1", Direction::Out);
    // Only months with movements are returned, in month order: January and March, with nothing in
    // place of February. AYLAR holds the number of the month, TGENEL the amount and TMIKTAR the
    // quantity.
    QCOMPARE(sales.size(), 2);
    QCOMPARE(sales[0].AYLAR, 1);
    QCOMPARE(sales[0].TGENEL, 60.0);
    QCOMPARE(sales[1].AYLAR, 3);
    QCOMPARE(sales[1].TMIKTAR, 1.0);
    const QList<MonthTotals> purchases = ledger.monthly("S1", Direction::In);
    QCOMPARE(purchases.size(), 2);
    QCOMPARE(purchases[1].TMIKTAR, 3.0);
    // An empty code gives an empty list, so a window without a current card shows no warehouses.
    QVERIFY(ledger.warehouses(QString()).isEmpty());
}

void TestStockCardTools::cardAnalysis_salesAmountInTlAtEachRowsRate_data()
{
    // The three lists run in parallel, one entry per sale, and must have the same length because
    // the test reads them with one index.
    QTest::addColumn<QList<double>>("amounts");   ///< each sale's exit amount, in its document's currency
    QTest::addColumn<QStringList>("currencies");  ///< each sale's document currency
    QTest::addColumn<QList<double>>("rates");     ///< each sale's document rate
    QTest::addColumn<double>("expected");         ///< the month's bar, in TL
    // The empty currency and the rate of 0 are written as nulls by the test below. A row without a
    // document currency is taken as TL at its own amount.
    QTest::newRow("TL alone") << QList<double>{100.0} << QStringList{QString()} << QList<double>{0.0} << 100.0;
    // A USD invoice of a TL-priced card: its row's 24,072 USD is 24,07 USD
    // to the kuruş, 1.022,975 TL at 42,50: 1.022,98 TL, the row's TL figure by
    // the money model (each row's amount to the kuruş in its currency, times
    // its rate, to the kuruş), as the movement report's chart and totals take
    // it. The bar once multiplied first and read 1.023,06.
    QTest::newRow("TL and USD") << QList<double>{100.0, 24.072} << QStringList{"TL", "USD"} << QList<double>{1.0, 42.5}
                                << 1122.98;
    // Two USD rows of 10,01 at 42,50, each 425,425: 425,43 apiece, as each
    // row is valued; multiplied inside one sum they came to 850,85.
    QTest::newRow("two USD rows") << QList<double>{10.01, 10.01} << QStringList{"USD", "USD"}
                                  << QList<double>{42.5, 42.5} << 850.86;
    // A foreign row without its rate counts in no TL figure.
    QTest::newRow("USD without a rate") << QList<double>{100.0, 50.37} << QStringList{"TL", "USD"}
                                        << QList<double>{1.0, 0.0} << 100.0;
}

void TestStockCardTools::cardAnalysis_salesAmountInTlAtEachRowsRate()
{
    // The card's "Aylara Göre Satış TUTAR" drew 24.072 for a USD sale worth
    // 1.022,98 TL and added it as it stood to the month's TL sales.
    QFETCH(QList<double>, amounts);
    QFETCH(QStringList, currencies);
    QFETCH(QList<double>, rates);
    QFETCH(double, expected);
    Fixture f;
    f.grantAll();
    f.card(QStringLiteral("A1"));
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        // Every sale falls in February 2024, so the chart must hold a single bar, for month 2. The
        // quantity of 85 is the same each time and has no part in the expected amounts.
        const qint64 key = f.movement("A1", false, 85, "D1", QDate(2024, 2, 10), kCompany, amounts[i]);
        // The document's currency and rate are not among the columns movement() fills, so they are
        // set on the row afterwards by its key, as null where the data row gives none.
        Query::exec(f.db, f.tr,
                    QStringLiteral("update stokhareketi set evrakparabirimi = :c, evrakkuru = :r where kayit_no = :k"),
                    {{QStringLiteral("c"), currencies[i].isEmpty() ? QVariant() : QVariant(currencies[i])},
                     {QStringLiteral("r"), rates[i] > 0 ? QVariant(rates[i]) : QVariant()},
                     {QStringLiteral("k"), key}});
    }
    f.tr.commitWrites();
    onCard(f, [&](Tfrm_stok_girisi& card) {
        StockCardLedgerView& view = card.ledger();
        QCOMPARE(view.code(), QStringLiteral("A1"));
        view.tabs->setCurrentWidget(view.analiz);
        // The first chart is the one of sales. Its bars are pairs of month number and value, and a
        // month without sales has no pair.
        const QList<std::pair<int, double>> bars = view.chartBars().at(0);
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars.first().first, 2);
        // Both sides are rounded to whole kuruş before they are compared: 1122.98 becomes 112298,
        // so the last binary digits of a double cannot fail the test.
        QCOMPARE(qRound64(bars.first().second * 100), qRound64(expected * 100));
        // The bar's figure reads with a decimal comma: "24.072" read as twenty-four thousand.
        auto* chart = view.findChild<QChartView*>(QStringLiteral("chart0"));
        QVERIFY(chart);
        QVERIFY(chart->chart()->localizeNumbers());
        // The sample has a thousands part and a decimal part, so it shows both separators: a point
        // for thousands and a comma before the decimals.
        QCOMPARE(chart->chart()->locale().toString(1123.06, 'f', 2), QStringLiteral("1.123,06"));
        // Each figure stands whole above its bar, dark on the light chart, with
        // room above the tallest: inside a narrow bar "1.122,98" ran past its
        // edges in white on white and read ".122,9".
        auto* series = qobject_cast<QBarSeries*>(chart->chart()->series().value(0));
        QVERIFY(series);
        QCOMPARE(series->labelsPosition(), QAbstractBarSeries::LabelsOutsideEnd);
        const QColor label = series->barSets().at(0)->labelColor();
        // Lightness runs from 0 to 255, so a value under 128 puts the colour in the dark half.
        QVERIFY2(label.lightness() < 128, qPrintable(label.name()));
        auto* axis = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(axis);
        // The top of the axis has to stand above the bar by the factor kBarLabelRoom. An axis
        // ending at the bar's own height would leave no place for a label drawn outside its end.
        QVERIFY2(axis->max() >= expected * kBarLabelRoom, qPrintable(QString::number(axis->max())));
    });
}

void TestStockCardTools::runningBalance()
{
    Fixture f;
    f.card(QStringLiteral("S1"));
    // The rows are added out of date order on purpose. By key the balance would run -4, 6, 8; by
    // date it is 10, then 10 - 4 = 6, then 6 + 2 = 8, which is what is expected below.
    f.movement("S1", false, 4, {}, QDate(2024, 2, 1));
    f.movement("S1", true, 10, {}, QDate(2024, 1, 1));
    f.movement("S1", true, 2, {}, QDate(2024, 3, 1));
    f.movement("S1", true, 99, {}, QDate(2024, 1, 1), kOther);
    // The result is the number of rows that were given a balance: the three of this company, not
    // the fourth of the other one.
    QCOMPARE(StockCardMovements(f.db, f.tr, kCompany).runningBalance("S1"), 3);
    // Drops whatever was not committed, so the balances read next are those the class committed
    // itself.
    f.tr.rollbackWrites();
    Query q(f.db, f.tr);
    q.prepare(QStringLiteral("select bakiye from stokhareketi where sirketkodu = '01' order by islemtarihi"));
    q.execute();
    QList<double> balances;
    while (q.next()) balances << q.value(0).toDouble();
    QCOMPARE(balances, (QList<double>{10, 6, 8}));
    // The other company's row has the same code and must still have no balance at all.
    QVERIFY(
        Query::scalar(f.db, f.tr, QStringLiteral("select bakiye from stokhareketi where sirketkodu = '02'")).isNull());
}

// A row is deleted only with both rights, SILME and OZELYETKI2, and with the manager's code
// entered, which `unlocked` stands for. Each of the last three rows takes away one of the three
// conditions.
void TestStockCardTools::deleteRowNeedsRightsAndCode_data()
{
    QTest::addColumn<QStringList>("granted");
    QTest::addColumn<bool>("unlocked");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("rights and code") << QStringList{"SILME", "OZELYETKI2"} << true << true;
    QTest::newRow("no manager code") << QStringList{"SILME", "OZELYETKI2"} << false << false;
    QTest::newRow("no OZELYETKI2") << QStringList{"SILME"} << true << false;
    QTest::newRow("no SILME") << QStringList{"OZELYETKI2"} << true << false;
}

void TestStockCardTools::deleteRowNeedsRightsAndCode()
{
    QFETCH(QStringList, granted);
    QFETCH(bool, unlocked);
    QFETCH(bool, deleted);
    Fixture f;
    f.card(QStringLiteral("S1"));
    f.movement("S1", true, 10);
    const qint64 row = f.movement("S1", false, 4);
    // The rights are passed in, not read from the database, so this test needs no granted rights
    // and no window. The direction selects the message, here the one for an exit.
    const shell::RecordOutcome outcome =
        StockCardMovements(f.db, f.tr, kCompany)
            .deleteRow(row, "S1", Direction::Out, test::rightsGranting(granted), unlocked);
    QCOMPARE(outcome.done(), deleted);
    QCOMPARE(outcome.message, deleted ? StockCardMovements::kOutDeleted : shell::refusal::kNotAuthorised);
    f.tr.rollbackWrites();
    // Of the two ledger rows the entry always stays, so 1 means the exit was deleted and 2 that
    // nothing was. The rollback before it makes sure that a deletion counts only if it was
    // committed.
    QCOMPARE(f.count(QStringLiteral("STOKHAREKETI"), QStringLiteral("STOKNO"), QStringLiteral("S1")), deleted ? 1 : 2);
    // The card's totals follow the deletion at once.
    const double remaining =
        Query::scalar(f.db, f.tr, QStringLiteral("select kalanstokmiktari from stok where stokno = 'S1'")).toDouble();
    // With the exit of 4 gone only the entry of 10 is left, and the card's stored total must say
    // so. After a refusal there is no recount to check.
    if (deleted) QCOMPARE(remaining, 10.0);
}

// The key of another card's row, or of the same card in another company,
// deletes nothing; the shown card is still recounted.
void TestStockCardTools::deleteRow_takesOnlyARowOfTheCardShown()
{
    Fixture f;
    f.card(QStringLiteral("S1"));
    f.card(QStringLiteral("S2"));
    f.movement("S1", true, 10);
    const qint64 otherCard = f.movement("S2", false, 4);
    // This row has the shown card's code and differs only in company, so a deletion checked by key
    // and code alone would take it.
    const qint64 otherCompany = f.movement("S1", false, 3, {}, QDate(2024, 1, 1), kOther);
    StockCardMovements ledger(f.db, f.tr, kCompany);
    const QStringList all = {QStringLiteral("SILME"), QStringLiteral("OZELYETKI2")};
    // The outcome is ignored deliberately: what counts here is which rows are left, not how the
    // call reports a key that matches nothing.
    for (const qint64 row : {otherCard, otherCompany})
        (void)ledger.deleteRow(row, "S1", Direction::Out, test::rightsGranting(all), true);
    f.tr.rollbackWrites();
    QCOMPARE(f.count(QStringLiteral("STOKHAREKETI"), QStringLiteral("STOKNO"), QStringLiteral("S2")), 1);
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from stokhareketi where sirketkodu = :s"),
                           {{QStringLiteral("s"), kOther}})
                 .toInt(),
             1);
    // Only the entry of 10 belongs to S1 in this company. Had the other company's exit of 3 been
    // counted, the total would be 7. The company is part of the condition because both could use
    // the same code.
    QCOMPARE(Query::scalar(f.db, f.tr,
                           QStringLiteral("select kalanstokmiktari from stok where stokno = 'S1' and "
                                          "sirketkodu = '01'"))
                 .toDouble(),
             10.0);
}

void TestStockCardTools::sourceDocument()
{
    Fixture f;
    // The invoice has the number, date and account given in the calls below, and its key is set to
    // 41 so that the lookup can be checked exactly.
    test::insertRow(f.db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QString(),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("FATURANO"), QStringLiteral("F1")},
                     {QStringLiteral("FATURATARIHI"), QDateTime(QDate(2024, 1, 15), QTime())},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C1")}},
                    41);
    StockCardMovements ledger(f.db, f.tr, kCompany);
    const QDateTime day(QDate(2024, 1, 15), QTime());
    const auto invoice = ledger.sourceDocument(QStringLiteral("FATURA"), "F1", day, "C1");
    QVERIFY(invoice);
    QCOMPARE(invoice->kind, SourceDocument::Kind::Invoice);
    // The document is found by its number, date and account together, as the ledger row in these
    // calls carries no key of it.
    QCOMPARE(invoice->key, 41);
    // Another account: no document (the window opens on none).
    QCOMPARE(ledger.sourceDocument(QStringLiteral("FATURA"), "F1", day, "C2")->key, 0);
    // No delivery note was added, so only the kind is checked. The two ways of finding nothing
    // differ: a known kind without a matching document still gives a result, with key 0, while a
    // movement type that has no source document, as in the next check, gives no result.
    QCOMPARE(ledger.sourceDocument(QStringLiteral("İRSALİYE"), "F1", day, "C1")->kind,
             SourceDocument::Kind::DeliveryNote);
    QVERIFY(!ledger.sourceDocument(QStringLiteral("DEVİR"), "F1", day, "C1"));
}

void TestStockCardTools::cardWindowThroughOpener()
{
    // The road a user takes: the menu opens the card, its warehouse tab and
    // chart show the card's ledger, and "Stok Kodu Değiştir" renames it.
    Fixture f;
    f.grantAll();
    // An older card kept in another warehouse.
    const qint64 older = f.card(QStringLiteral("A2"), kCompany);
    // The older card has to be added first. The list opens on the newest card, so A1 is current at
    // the start and A2 is there to move to later.
    f.movement("A2", true, 3, "D2", QDate(2024, 1, 12), kCompany, 30);
    const qint64 key = f.card(QStringLiteral("A1"), kCompany, 5);
    f.movement("A1", true, 10, "D1", QDate(2024, 1, 10), kCompany, 100);
    f.movement("A1", false, 4, "D1", QDate(2024, 2, 10), kCompany, 80);
    // Ledger rows inserted directly leave the card's totals alone, so they are set by hand: 5
    // opening, 10 in and 4 out leave 11. The statement has no condition and writes the same
    // figures to both cards.
    Query::exec(f.db, f.tr, QStringLiteral("update stok set kalanstokmiktari = 11, toplamgirismiktari = 10"));
    f.tr.commitWrites();
    OpenDocuments documents;
    shell::ModuleOpener opener(f.session, f.messages);
    registerStockWindows(opener, documents);
    bool shown = false;
    opener.setShower([&](QDialog& window) {
        auto* card = qobject_cast<Tfrm_stok_girisi*>(&window);
        QVERIFY(card);
        shown = true;
        card->FormShow();
        StockCardLedgerView& view = card->ledger();
        QCOMPARE(view.code(), QStringLiteral("A1"));
        QCOMPARE(view.rows(Direction::In).rowCount(), 1);
        QCOMPARE(view.rows(Direction::Out).rowCount(), 1);
        Dataset& depots = view.warehouseRows();
        QCOMPARE(depots.rowCount(), 1);
        QCOMPARE(depots.asString(QStringLiteral("DEPO")), QStringLiteral("D1"));
        // 6, where the label checked next says 11: the warehouse has 10 in less 4 out, and the
        // opening stock of 5 appears only in the card's own total.
        QCOMPARE(depots.value(QStringLiteral("KALAN")).toDouble(), 6.0);
        QCOMPARE(view.lbl_kalan->text(), QStringLiteral("11,00"));
        view.tabs->setCurrentWidget(view.analiz);
        // The two charts measure different things. The first draws the amount of the February
        // exit, 80, and the second the quantity of the January entry, 10, whose amount was 100.
        QCOMPARE(view.chartBars().at(0), (QList<std::pair<int, double>>{{2, 80.0}}));
        QCOMPARE(view.chartBars().at(1), (QList<std::pair<int, double>>{{1, 10.0}}));

        // Stands in for the input box. It answers B1 only when asked with the expected caption and
        // the current code as the preset; for any other question it returns nothing, like a
        // cancelled box, and the rename then fails the checks below.
        card->inputText = [](const QString& caption, const QString&, const QString& preset) {
            return caption == StockCodeChange::kInputCaption && preset == QLatin1String("A1")
                       ? std::optional<QString>(QStringLiteral("B1"))
                       : std::nullopt;
        };
        card->StokKoduDegistir1->trigger();
        QCOMPARE(f.messages.last(), StockCodeChange::kChanged);

        // "Kdv Düş" takes the VAT out of the first sale price, only while unlocked.
        QVERIFY(card->btn_degistirClick());
        // The price includes VAT at 18 percent: 118 / 1.18 is 100. The card must first be unlocked
        // with the change button, or the command leaves the price alone, as the second half shows.
        card->fields().setText(QStringLiteral("SATISFIYATI1"), QStringLiteral("118"));
        card->fields().setText(QStringLiteral("KDV"), QStringLiteral("18"));
        card->KdvDus1->trigger();
        QCOMPARE(card->fields().text(QStringLiteral("SATISFIYATI1")), QStringLiteral("100"));
        // Cancelling locks the card again and discards the typed price. The text is read after
        // that, and the second trigger must leave it exactly as it was.
        QVERIFY(card->btn_iptalClick());
        const QString locked = card->fields().text(QStringLiteral("SATISFIYATI1"));
        card->KdvDus1->trigger();
        QCOMPARE(card->fields().text(QStringLiteral("SATISFIYATI1")), locked);
        QCOMPARE(view.code(), QStringLiteral("B1"));
        QCOMPARE(view.rows(Direction::In).rowCount(), 1);

        // "Depo Durumu" shows the warehouses of the card on screen: the card
        // the list moved to, then, while the tab stays up, the card moved back to.
        const auto shownDepots = [&view] {
            auto* grid = view.findChild<DataGrid*>(QStringLiteral("cxGridDepo"));
            QStringList out;
            if (!grid || !grid->dataset()) return out;
            const Dataset& rows = *grid->dataset();
            for (int r = 0; r < rows.rowCount(); ++r)
                out << QStringLiteral("%1 %2").arg(rows.value(r, 0).toString()).arg(rows.value(r, 3).toDouble());
            return out;
        };
        // Moving the dataset to another record is what selecting a card in the list does; the
        // ledger has to follow without any further call.
        card->dataset().locate(stokcol::kKayitNo, older);
        QCOMPARE(view.code(), QStringLiteral("A2"));
        view.tabs->setCurrentWidget(view.depoDurumu);
        QCOMPARE(shownDepots(), QStringList{QStringLiteral("D2 3")});
        // The lookup is by key, which the rename did not change, so it still finds the first card
        // although its code is now B1.
        card->dataset().locate(stokcol::kKayitNo, key);
        QCOMPARE(shownDepots(), QStringList{QStringLiteral("D1 6")});
    });
    QCOMPARE(opener.open(QStringLiteral("Stok")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
    QCOMPARE(f.count(QStringLiteral("STOKHAREKETI"), QStringLiteral("STOKNO"), QStringLiteral("B1")), 2);
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select stokno from stok where kayit_no = :k"),
                           {{QStringLiteral("k"), key}})
                 .toString(),
             QStringLiteral("B1"));
}

void TestStockCardTools::cardLedgerGridNamesTheAmountsCurrency()
{
    // A TL-priced card sold on a USD invoice: its out grid showed the USD
    // amounts beside "P.B" TL only.
    Fixture f;
    f.grantAll();
    f.card(QStringLiteral("A1"));
    const qint64 row = f.movement("A1", false, 85, {}, QDate(2024, 1, 15), kCompany, 20);
    Query::exec(f.db, f.tr,
                QStringLiteral("update stokhareketi set parabirimi = 'TL', evrakparabirimi = 'USD', evrakkuru = 42.5 "
                               "where kayit_no = :k"),
                {{QStringLiteral("k"), row}});
    f.tr.commitWrites();
    // Both start empty and are filled only if a visible column has the heading, so a missing or
    // hidden column fails the comparison at the end.
    QString underDocument, underPrice;
    onCard(f, [&](Tfrm_stok_girisi& card) {
        StockCardLedgerView& view = card.ledger();
        DataGrid* grid = nullptr;
        // The view holds several grids. The wanted one is recognised by the dataset it shows, so
        // the test does not depend on object names or on the order of the children.
        for (DataGrid* g : view.findChildren<DataGrid*>())
            if (g->dataset() == &view.rows(Direction::Out)) grid = g;
        QVERIFY(grid);
        const QAbstractItemModel* model = grid->view()->model();
        QCOMPARE(model->rowCount(), 1);
        for (int c = 0; c < model->columnCount(); ++c) {
            // A column that exists but is hidden does not help the user, so it is not counted.
            if (grid->view()->isColumnHidden(c)) continue;
            const QString heading = model->headerData(c, Qt::Horizontal).toString();
            if (heading == QLatin1String("EVRAK P.B")) underDocument = model->index(0, c).data().toString();
            if (heading == QLatin1String("P.B")) underPrice = model->index(0, c).data().toString();
        }
    });
    QCOMPARE(underDocument, QStringLiteral("USD"));
    QCOMPARE(underPrice, QStringLiteral("TL"));
}

void TestStockCardTools::cardWindow_savesWhatTabsNeverShownHold()
{
    // The detail and ledger-account tabs build their boxes when first shown.
    // A card changed and saved without them keeps what they hold, a value
    // given to a box of theirs meanwhile is saved and shown as that box
    // would hold it (cut to its column), and the tab then shows the card.
    Fixture f;
    f.grantAll();
    const qint64 key = f.card(QStringLiteral("T1"));
    // Fills columns whose boxes lie on the tabs not yet built, with text, a number, a date and
    // accounts, so that a save which wrote empty values for unbuilt boxes would be noticed in any
    // of them.
    Query::exec(f.db, f.tr,
                QStringLiteral("update stok set depokodu = 'D9', ozelkod1 = 'ÖZEL KOD', satiskarorani = 12.5, "
                               "sonkultarihi = '2025-03-31', satismuhasebekodu = '600.02', "
                               "url1 = 'https://ornek.com.tr/t1' where kayit_no = :k"),
                {{QStringLiteral("k"), key}});
    f.tr.commitWrites();
    // Reads a column of the card from the database, not from the window. The key is copied into
    // the lambda and the transaction is reached through the fixture.
    const auto stored = [&f, key](const char* column) {
        return Query::scalar(f.db, f.tr, QStringLiteral("select %1 from stok where kayit_no = :k").arg(column),
                             {{QStringLiteral("k"), key}});
    };
    OpenDocuments documents;
    shell::ModuleOpener opener(f.session, f.messages);
    registerStockWindows(opener, documents);
    bool shown = false;
    opener.setShower([&](QDialog& window) {
        auto* card = qobject_cast<Tfrm_stok_girisi*>(&window);
        QVERIFY(card);
        shown = true;
        card->FormShow();
        StockFormFields& fields = card->fields();
        // builtField() only reports a box that already exists and gives null otherwise, while
        // field() builds the tab the box is on. The checks before a tab is shown must use the
        // first, or they would build the very tab they expect to be missing.
        QVERIFY(!fields.builtField(QStringLiteral("DEPOKODU")));
        QVERIFY(card->btn_degistirClick());
        fields.setText(QStringLiteral("MALZEMEADI"), QStringLiteral("YENİ AD"));
        fields.setText(QStringLiteral("AMBALAJSEKLI"), QStringLiteral("KOLİ İÇİNDE ONİKİ ADET PAKET"));
        QVERIFY(card->btn_kaydetClick());
        QCOMPARE(stored("malzemeadi").toString(), QStringLiteral("YENİ AD"));
        QCOMPARE(stored("depokodu").toString(), QStringLiteral("D9"));
        QCOMPARE(stored("ozelkod1").toString(), QStringLiteral("ÖZEL KOD"));
        QCOMPARE(stored("satiskarorani").toDouble(), 12.5);
        QCOMPARE(stored("sonkultarihi").toDate(), QDate(2025, 3, 31));
        QCOMPARE(stored("satismuhasebekodu").toString(), QStringLiteral("600.02"));
        QCOMPARE(stored("url1").toString(), QStringLiteral("https://ornek.com.tr/t1"));
        // The text given was longer: "KOLİ İÇİNDE ONİKİ ADET PAKET" is cut after 20 characters, in
        // the middle of the word ADET. The same cut text must appear in the box once the tab is
        // built.
        QCOMPARE(stored("ambalajsekli").toString(), QStringLiteral("KOLİ İÇİNDE ONİKİ AD"));

        // Taken while the box does not exist. Once it is built, it has to show exactly this text,
        // so a number is formatted the same way with and without its box.
        const QString margin = fields.text(QStringLiteral("SATISKARORANI"));
        QVERIFY(margin.startsWith(QStringLiteral("12,5")));
        // Shows the detail tab. The ledger-account tab stays unbuilt, which the check on
        // SATISMUHASEBEKODU below confirms: each tab is built by itself.
        card->PageControl1->setCurrentIndex(1);
        const auto box = [&fields](const char* column) {
            return qobject_cast<QLineEdit*>(fields.builtField(QString::fromLatin1(column)));
        };
        QVERIFY(box("DEPOKODU"));
        QCOMPARE(box("DEPOKODU")->text(), QStringLiteral("D9"));
        QCOMPARE(box("AMBALAJSEKLI")->text(), QStringLiteral("KOLİ İÇİNDE ONİKİ AD"));
        QCOMPARE(fields.text(QStringLiteral("OZELKOD1")), QStringLiteral("ÖZEL KOD"));
        QCOMPARE(box("SATISKARORANI")->text(), margin);
        QVERIFY(!fields.builtField(QStringLiteral("SATISMUHASEBEKODU")));
        // A box asked for by name builds its tab with the card's value.
        QCOMPARE(qobject_cast<QLineEdit*>(fields.field(QStringLiteral("URL1")))->text(),
                 QStringLiteral("https://ornek.com.tr/t1"));
        // The sales account box, still missing a moment ago, now exists as well: asking for URL1
        // built the whole tab they share, filled with the card's values.
        QCOMPARE(box("SATISMUHASEBEKODU")->text(), QStringLiteral("600.02"));
    });
    QCOMPARE(opener.open(QStringLiteral("Stok")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

void TestStockCardTools::cardWindow_opensOnTheNewestCardsReadOneBatchByIndex()
{
    // Two companies' cards mixed: the window shows its company's newest cards
    // first, read a batch at a time through an index rather than all of the
    // company's cards sorted before the first one shows; the rest follow in
    // the same order as the grid asks for them.
    Fixture f;
    f.grantAll();
    // Of the 3,000 cards every third goes to the other company, so 2,000 belong to the one shown
    // and the two are mixed along the key. A block run on the server does this in one statement
    // instead of 3,000.
    f.db.executeImmediate(
        f.tr, QStringLiteral("execute block as declare i integer = 0; begin while (i < 3000) do begin "
                             "insert into stok (kayit_no, sirketkodu, stokno, malzemeadi) values "
                             "(gen_id(AUTOINCSTOK, 1), iif(mod(:i, 3) = 0, '02', '01'), 'S' || lpad(:i, 5, '0'), "
                             "'CIVATA'); i = i + 1; end end"));
    f.tr.commitWrites();
    QList<qint64> newestFirst;
    {
        Query q(f.db, f.tr);
        q.prepare(QStringLiteral("select kayit_no from stok where sirketkodu = :s"));
        q.bind(QStringLiteral("s"), kCompany);
        q.execute();
        while (q.next()) newestFirst << q.value(0).toLongLong();
    }
    // The expected order is sorted here and not by the database, so it does not depend on the plan
    // the window's own query uses.
    std::sort(newestFirst.begin(), newestFirst.end(), std::greater<>());
    QCOMPARE(newestFirst.size(), 2000);
    // Returns the keys of the rows loaded so far; it fetches nothing itself, so it can show the
    // first batch as it stands.
    const auto keys = [](Dataset& cards) {
        QList<qint64> out;
        const int key = cards.fieldIndex(QStringLiteral("KAYIT_NO"));
        for (int r = 0; r < cards.rowCount(); ++r) out << cards.value(r, key).toLongLong();
        return out;
    };

    OpenDocuments documents;
    shell::ModuleOpener opener(f.session, f.messages);
    registerStockWindows(opener, documents);
    bool shown = false;
    opener.setShower([&](QDialog& window) {
        auto* card = qobject_cast<Tfrm_stok_girisi*>(&window);
        QVERIFY(card);
        shown = true;
        // Only the reads made on the stock table while the window fills are counted. The keys
        // above were read earlier and do not weigh in.
        const test::TableReads reads = test::readsOf(f.db, QStringLiteral("STOK"), [&] { card->FormShow(); });
        Dataset& cards = card->dataset();
        QCOMPARE(reads.sequential, 0);
        // The limit grows with the batch, so it holds for any batch size. A walk down the key
        // passes one foreign card for every two shown, about 1.5 reads each, which fits under 2;
        // reading all the company's cards first would not.
        QVERIFY2(reads.indexed <= 2 * cards.rowCount(), qPrintable(QString::number(reads.indexed)));
        QVERIFY(!cards.isAllFetched());
        // The batch must be a real part of the list. If all 2,000 cards were loaded at once, the
        // limit on reads above would prove nothing.
        QVERIFY(cards.rowCount() > 0 && cards.rowCount() < 2000);
        QCOMPARE(keys(cards), newestFirst.mid(0, cards.rowCount()));
        QCOMPARE(card->fields().text(QStringLiteral("STOKNO")),
                 cards.value(0, cards.fieldIndex(QStringLiteral("STOKNO"))).toString());
        // Loads the rest and compares the whole list, so a card skipped or repeated where two
        // batches meet would show.
        cards.fetchAll();
        QCOMPARE(keys(cards), newestFirst);
    });
    QCOMPARE(opener.open(QStringLiteral("Stok")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

void TestStockCardTools::cardMovements_firstScreensReadOneBatchByIndex()
{
    // Three thousand rows of the card's stock, in and out by turns, the dates
    // out of step with the keys and four rows to a day, beside another
    // company's and another stock's: the movement tab's in and out grids show
    // the stock's rows in date order (the key deciding within a day), each
    // first batch read through an index rather than every row of the stock
    // sorted first; the rest follow in the same order.
    Fixture f;
    f.grantAll();
    f.card(QStringLiteral("A1"));
    // Even keys are entries and odd ones exits; every 7th belongs to the other company and every
    // 11th to another stock. The day is the key times 7, modulo 3000, divided by 4 without
    // remainder: key 1 gives 7, less its remainder 3, by 4, so one day after 1 January 2024.
    // Consecutive keys thus land on different days.
    f.db.executeImmediate(
        f.tr, QStringLiteral("execute block as declare i integer = 1; begin while (i <= 3000) do begin "
                             "insert into stokhareketi (kayit_no, sirketkodu, stokno, islemturu, islemtarihi, "
                             "girismiktar, cikismiktar) values (:i, iif(mod(:i, 7) = 0, '%1', '%2'), "
                             "iif(mod(:i, 11) = 0, 'B1', 'A1'), iif(mod(:i, 2) = 0, '%3', '%4'), "
                             "dateadd(cast((mod(:i * 7, 3000) - mod(:i * 7, 4)) / 4 as integer) day to "
                             "cast('2024-01-01' as timestamp)), 1, 1); i = i + 1; end end")
                  .arg(kOther, kCompany, directionText(Direction::In), directionText(Direction::Out)));
    f.tr.commitWrites();
    // Rebuilds in C++ the rows the block above wrote for one side, with the same rules, so the two
    // must be changed together. Pairs sort by date first and by key within a day, which is the
    // order the grids must show.
    const auto expected = [](Direction side) {
        QList<std::pair<QDate, qint64>> rows;
        for (qint64 i = 1; i <= 3000; ++i)
            if (i % 7 != 0 && i % 11 != 0 && (i % 2 == 0) == (side == Direction::In))
                rows.append({QDate(2024, 1, 1).addDays((i * 7 % 3000) / 4), i});
        std::sort(rows.begin(), rows.end());
        QList<qint64> keys;
        for (const auto& row : std::as_const(rows)) keys << row.second;
        return keys;
    };
    const auto keys = [](Dataset& rows) {
        QList<qint64> out;
        const int key = rows.fieldIndex(QStringLiteral("KAYIT_NO"));
        for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, key).toLongLong();
        return out;
    };
    OpenDocuments documents;
    shell::ModuleOpener opener(f.session, f.messages);
    registerStockWindows(opener, documents);
    bool shown = false;
    opener.setShower([&](QDialog& window) {
        auto* card = qobject_cast<Tfrm_stok_girisi*>(&window);
        QVERIFY(card);
        shown = true;
        card->FormShow();
        StockCardLedgerView& view = card->ledger();
        QCOMPARE(view.code(), QStringLiteral("A1"));
        for (const Direction side : {Direction::In, Direction::Out}) {
            Dataset& rows = view.rows(side);
            const QList<qint64> all = expected(side);
            // Checked once on the rows the window loaded by itself, before the dataset is closed
            // and reopened for the measurement.
            QCOMPARE(keys(rows), all.mid(0, rows.rowCount()));
            // The grid's own statement again: what it reads for the first batch.
            rows.close();
            const test::TableReads reads = test::readsOf(f.db, QStringLiteral("STOKHAREKETI"), [&] { rows.open(); });
            QCOMPARE(reads.sequential, 0);
            // Walked in date order, a side passes by the other side's rows
            // (about one for each of its own); sorted first, it reads all 2,338.
            QVERIFY2(reads.indexed <= 3 * rows.rowCount(), qPrintable(QString::number(reads.indexed)));
            // A batch that already held every row would make the limit above meaningless, so some
            // rows must still be waiting.
            QVERIFY(rows.rowCount() > 0 && !rows.isAllFetched());
            QCOMPARE(keys(rows), all.mid(0, rows.rowCount()));
            rows.fetchAll();
            QCOMPARE(keys(rows), all);
        }
    });
    QCOMPARE(opener.open(QStringLiteral("Stok")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

void TestStockCardTools::combinedGridWithParameter47()
{
    // Window parameter 47 "E": one grid of every row of the card in date
    // order, in cells green, out cells pink, with the running balance.
    Fixture f;
    f.grantAll();
    f.card(QStringLiteral("A1"));
    // The balance print further down needs its layout file, and it is put in the program folder
    // before the window opens.
    QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/rp_stokhareket.frf"),
                f.t.folder() + QStringLiteral("/rp_stokhareket.frf"));
    // The exit of a USD invoice (100,37 USD at 42,50), the entry of a TL one.
    const qint64 exit = f.movement("A1", false, 4, {}, QDate(2024, 2, 10), kCompany, 100.37);
    f.movement("A1", true, 10, {}, QDate(2024, 1, 10), kCompany, 1000.0);
    f.movement("A1", true, 7, {}, QDate(2024, 1, 10), kOther);
    Query::exec(f.db, f.tr,
                QStringLiteral("update stokhareketi set evrakparabirimi = 'USD', evrakkuru = 42.5 where kayit_no = :k"),
                {{QStringLiteral("k"), exit}});
    QStringList values(StockCardParameters::kCount);
    // Parameters are numbered from 1 and the list from 0, so parameter 47 is entry 46. The rest
    // are left empty.
    values[46] = QStringLiteral("E");
    test::addWindowParameterRows(f.db, StockCardParameters::kWindowKey, kCompany, values);
    f.tr.commitWrites();
    OpenDocuments documents;
    shell::ModuleOpener opener(f.session, f.messages);
    registerStockWindows(opener, documents);
    bool shown = false;
    opener.setShower([&](QDialog& window) {
        auto* card = qobject_cast<Tfrm_stok_girisi*>(&window);
        QVERIFY(card);
        shown = true;
        card->FormShow();
        StockCardLedgerView& view = card->ledger();
        QVERIFY(view.isCombined());
        // isHidden() tells whether the widget itself was hidden, whatever the state of the window
        // around it. isVisible() would also be false for a widget whose window is not on screen.
        QVERIFY(view.DBGrid2->isHidden());
        QVERIFY(view.Panel6->isHidden());
        QVERIFY(!view.cxGrid2()->isHidden());
        Dataset& all = view.allRows();
        QCOMPARE(all.rowCount(), 2);
        QCOMPARE(all.value(0, all.fieldIndex(QStringLiteral("GIRISMIKTAR"))).toDouble(), 10.0);
        // The colour belongs to the cell and not to the row: in the entry's row the in quantity is
        // coloured while the out quantity has no colour of its own, and the exit's row has its out
        // cell coloured.
        QCOMPARE(view.cxGrid2()->cellColours(0, QStringLiteral("GIRISMIKTAR")).background, QColor(192, 220, 192));
        QVERIFY(!view.cxGrid2()->cellColours(0, QStringLiteral("CIKISMIKTAR")).background.isValid());
        QCOMPARE(view.cxGrid2()->cellColours(1, QStringLiteral("CIKISMIKTAR")).background, QColor(252, 226, 228));
        // Every ledger column under its heading.
        QStringList headings;
        const QAbstractItemModel* model = view.cxGrid2()->view()->model();
        for (int c = 0; c < model->columnCount(); ++c) headings << model->headerData(c, Qt::Horizontal).toString();
        for (const char* h : {"Evrak No", "ALIS ISK %", "A.BIRIM F.", "A.D.KURU", "A.TOPLAM", "KAR", "KAR%",
                              "ALIS VADE", "SATIS VADE", "VADE", "VADE%", "ALIM V.TARIH", "V.TUTAR"})
            QVERIFY2(headings.contains(QString::fromUtf8(h)), h);
        // Fills the running balance: 10 after the entry and 10 - 4 = 6 after the exit. The dataset
        // is asked for again afterwards, so the check reads the refreshed rows.
        card->YuruyenBakiye1->trigger();
        QCOMPARE(view.allRows().rowCount(), 2);
        QCOMPARE(view.allRows().value(1, view.allRows().fieldIndex(QStringLiteral("BAKIYE"))).toDouble(), 6.0);

        // The card's balance print: its rows by date, the quantity running on.
        QStringList printed;
        // Takes the place of the preview window and keeps the printed texts. It has to be set
        // before the print command runs.
        card->outputs().preview = [&printed](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
        card->BakiyeliStokRaporu1->trigger();
        QVERIFY(printed.contains(QStringLiteral("S T O K  H A R E K E T    R A P O R U")));
        QVERIFY(printed.contains(QStringLiteral("10")));
        QVERIFY(printed.contains(QStringLiteral("6")));
        // Its totals name each amount's currency: the USD exit is no TL figure.
        QVERIFY2(printed.contains(QStringLiteral("100,37 USD")), qPrintable(printed.join(QLatin1Char('|'))));
        QVERIFY2(printed.contains(QStringLiteral("1.000,00")), qPrintable(printed.join(QLatin1Char('|'))));
    });
    QCOMPARE(opener.open(QStringLiteral("Stok")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

void TestStockCardTools::cardPickListsAndPickers()
{
    // The pick-list files fill their boxes (the price-level currencies keep
    // theirs); a picked value lands only while the card is open, in the box
    // that was double-clicked; the account "..." and the net prices fill
    // their boxes, and the save keeps them.
    Fixture f;
    f.grantAll();
    const qint64 key = f.card(QStringLiteral("A1"));
    const QString folder = f.t.folder();
    // Four currencies are written, but the price-level box checked below still offers only three:
    // GBP reaches the card's main currency box and not that one.
    writeFile(folder + QStringLiteral("/PARABIRIMI.txt"),
              {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO"), QStringLiteral("GBP")});
    // The blank line in the middle must be skipped. The box is expected to offer two brands and no
    // empty entry.
    writeFile(folder + QStringLiteral("/MARKA.txt"), {QStringLiteral("ACME"), QString(), QStringLiteral("ÇELİK")});
    onCard(f, [&](Tfrm_stok_girisi& card) {
        StockFormFields& fields = card.fields();
        StockCardTools& tools = card.tools();
        QCOMPARE(items(fields.field(QStringLiteral("PARABIRIMI"))), (QStringList{"TL", "USD", "EURO", "GBP"}));
        QCOMPARE(items(fields.field(QStringLiteral("PARABIRIMI2"))), (QStringList{"TL", "USD", "EURO"}));
        QCOMPARE(items(fields.field(QStringLiteral("MARKA"))), (QStringList{"ACME", "ÇELİK"}));
        QCOMPARE(items(fields.field(QStringLiteral("DEPOLAMAYERI"))).size(), 29);
        // The card still shows its own brand after the list is read again.
        QCOMPARE(fields.text(QStringLiteral("MARKA")), QStringLiteral("MRK"));
        writeFile(folder + QStringLiteral("/MARKA.txt"), {QStringLiteral("YENİ")});
        // Reading the lists again replaces the old entries and does not add to them. The card's
        // brand is not in the new list either, yet it stays in the box.
        tools.CoktanSecmelileriGuncelle1->trigger();
        QCOMPARE(items(fields.field(QStringLiteral("MARKA"))), (QStringList{"YENİ"}));
        QCOMPARE(fields.text(QStringLiteral("MARKA")), QStringLiteral("MRK"));

        QString opened;
        // Replaces the opening of a file in an outside program, noting the path and reporting
        // success.
        tools.openDocument = [&opened](const QString& path) {
            opened = path;
            return true;
        };
        // The menu has one action per pick-list file; the tenth must open RENK.txt in the program
        // folder. Inserting an action before it shifts this index.
        tools.CoktanSecmeliDuzenle1->actions().at(9)->trigger();
        QCOMPARE(opened, QDir(folder).filePath(QStringLiteral("RENK.txt")));

        QStringList asked;
        // Captured by reference in the picker below, so a later assignment changes what the next
        // pick returns.
        std::optional<QString> answer = QStringLiteral("ZETA");
        tools.pickDistinctValue = [&](const QString& table, const QString& column) {
            asked << table + QLatin1Char('.') + column;
            return answer;
        };
        // Locked: the pick is dropped.
        QVERIFY(!tools.pickValue(QStringLiteral("MARKA")));
        QCOMPARE(fields.text(QStringLiteral("MARKA")), QStringLiteral("MRK"));
        QVERIFY(card.btn_degistirClick());
        QVERIFY(tools.pickValue(QStringLiteral("MARKA")));
        QCOMPARE(fields.text(QStringLiteral("MARKA")), QStringLiteral("ZETA"));
        // The purchase VAT account box takes the value itself; the return account stays.
        answer = QStringLiteral("191.01");
        QVERIFY(tools.pickValue(QStringLiteral("ALIMKDVMUHASEBEKODU")));
        QCOMPARE(fields.text(QStringLiteral("ALIMKDVMUHASEBEKODU")), QStringLiteral("191.01"));
        QCOMPARE(fields.text(QStringLiteral("ALIMIADEMUHASEBEKODU")), QString());
        // An empty optional means the user closed the picker. The call returns false and the box
        // keeps ZETA, so cancelling is not the same as choosing an empty value.
        answer = std::nullopt;  // the picker cancelled
        QVERIFY(!tools.pickValue(QStringLiteral("MARKA")));
        QCOMPARE(fields.text(QStringLiteral("MARKA")), QStringLiteral("ZETA"));
        QCOMPARE(asked, (QStringList{"stok.MARKA", "stok.MARKA", "stok.ALIMKDVMUHASEBEKODU", "stok.MARKA"}));

        tools.pickLedgerAccount = [] { return std::optional<QString>(QStringLiteral("600.01")); };
        // The account buttons sit on the ledger-account tab, beside the boxes picked into above.
        QCOMPARE(fields.text(QStringLiteral("ALIMKDVMUHASEBEKODU")), QStringLiteral("191.01"));
        // The account was picked before this tab had been built. Showing the tab must carry the
        // value into its box.
        card.PageControl1->setCurrentIndex(2);
        QCOMPARE(qobject_cast<QLineEdit*>(fields.builtField(QStringLiteral("ALIMKDVMUHASEBEKODU")))->text(),
                 QStringLiteral("191.01"));
        tools.ledgerButtons.value(QStringLiteral("SATISMUHASEBEKODU"))->click();
        QCOMPARE(fields.text(QStringLiteral("SATISMUHASEBEKODU")), QStringLiteral("600.01"));

        auto* price = qobject_cast<QLineEdit*>(fields.field(QStringLiteral("SATISFIYATI1")));
        // The discount is set first, then the price. 200 less 10 percent gives the net 180 below.
        fields.setText(QStringLiteral("SATISISKONTOORANI"), QStringLiteral("10"));
        price->setText(QStringLiteral("200"));
        // QLineEdit emits editingFinished when the user leaves the box, not when setText() is
        // called, so the test sends it itself to start the calculation.
        emit price->editingFinished();
        QCOMPARE(fields.text(QStringLiteral("SATISNETTUTAR")), QStringLiteral("180"));
        fields.setText(QStringLiteral("ALISFIYATI1"), QStringLiteral("50"));
        fields.setText(QStringLiteral("ALISISKONTOORANI"), QStringLiteral("12,5"));
        // On the purchase side the signal comes from the discount box, so either figure starts the
        // calculation: 50 less 12.5 percent is 43.75, shown with a comma.
        emit qobject_cast<QLineEdit*>(fields.field(QStringLiteral("ALISISKONTOORANI")))->editingFinished();
        QCOMPARE(fields.text(QStringLiteral("ALISNETTUTAR")), QStringLiteral("43,75"));
        QVERIFY(card.btn_kaydetClick());
    });
    // Read back by key after the window is gone. The net prices are compared as numbers, though
    // the boxes held them as text with a comma.
    QVariantList saved;
    for (const char* column : {"marka", "alimkdvmuhasebekodu", "satismuhasebekodu", "satisnettutar", "alisnettutar"})
        saved << Query::scalar(f.db, f.tr,
                               QStringLiteral("select %1 from stok where kayit_no = :k").arg(QLatin1String(column)),
                               {{QStringLiteral("k"), key}});
    QCOMPARE(saved,
             (QVariantList{QStringLiteral("ZETA"), QStringLiteral("191.01"), QStringLiteral("600.01"), 180.0, 43.75}));
}

void TestStockCardTools::cardQuickSearch_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    // The expected codes are listed in alphabetical order, because the test sorts what it finds.
    // The column travels as an int and is cast back to the enumeration in the test.
    QTest::addColumn<QStringList>("found");
    using Q = StockCardService::QuickSearch;
    // Lower-case typing finds the names stored in capitals that begin with it.
    QTest::newRow("name") << int(Q::Name) << QStringLiteral("kalem") << QStringList{"K1", "K2"};
    // Upper-casing must follow Turkish rules: "iğne" becomes "İĞNE" with a dotted capital. Plain
    // rules would give "IĞNE" and find nothing.
    QTest::newRow("name, Turkish i") << int(Q::Name) << QStringLiteral("iğne") << QStringList{"I1"};
    QTest::newRow("code") << int(Q::Code) << QStringLiteral("k") << QStringList{"K1", "K2", "K3"};
    QTest::newRow("barcode, whole") << int(Q::Barcode) << QStringLiteral("869") << QStringList{"K2"};
    // A barcode is matched whole: 86 is the beginning of 869 and still finds nothing, unlike a
    // name or a code, where the beginning is enough.
    QTest::newRow("barcode, no part") << int(Q::Barcode) << QStringLiteral("86") << QStringList{};
    QTest::newRow("empty: every card") << int(Q::Name) << QString() << QStringList{"I1", "K1", "K2", "K3"};
}

void TestStockCardTools::cardQuickSearch()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    Fixture f;
    f.grantAll();
    // K3 has its name in small letters and is not expected for "kalem": the typed text is
    // capitalised and then compared with the name as stored. K9, added next in the other company,
    // would match and must not appear, not even in the empty search.
    const QList<std::pair<QString, QString>> cards = {
        {"K1", "KALEM MAVİ"}, {"K2", "KALEM KIRMIZI"}, {"K3", "kalem küçük"}, {"I1", "İĞNE"}};
    for (const auto& [code, name] : cards) test::addStock(f.db, {code, name, kCompany, {}});
    test::addStock(f.db, {QStringLiteral("K9"), QStringLiteral("KALEM"), kOther, {}});
    Query::exec(f.db, f.tr, QStringLiteral("update stok set barkodkodu = '869' where stokno = 'K2'"));
    f.tr.commitWrites();
    onCard(f, [&](Tfrm_stok_girisi& card) {
        card.tools().setQuickSearchColumn(static_cast<StockCardService::QuickSearch>(column));
        card.tools().edt_hizliarama->setText(typed);
        // The search reports whether any card was found, so an empty search, which lists all of
        // them, counts as a success.
        QCOMPARE(card.tools().hizliAra(), !found.isEmpty());
        Dataset& listed = card.dataset();
        // The list is read in batches, so it is loaded to the end before the codes are collected.
        listed.fetchAll();
        QStringList codes;
        for (int r = 0; r < listed.rowCount(); ++r) codes << listed.value(r, listed.fieldIndex("STOKNO")).toString();
        codes.sort();
        QCOMPARE(codes, found);
    });
}

void TestStockCardTools::cardExportPrintAndCaptions()
{
    // The card in English captions, exported with two-decimal prices (for
    // the rest of the window's life), printed as the picture sheet, and the
    // combined movement grid's layout kept in its file.
    Fixture f;
    f.grantAll();
    f.card(QStringLiteral("A1"));
    Query::exec(f.db, f.tr, QStringLiteral("update stok set satisfiyati1 = 12.5"));
    f.tr.commitWrites();
    const QString folder = f.t.folder();
    QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/rp_stokresimli.frf"),
                folder + QStringLiteral("/rp_stokresimli.frf"));
    // The English files, followed with the main menu's switch 34.
    QStringList stockLines{QStringLiteral("Stock Code"), QStringLiteral("Name")};
    for (int line = 2; line < 65; ++line) stockLines << QStringLiteral("L%1").arg(line);
    writeFile(folder + QStringLiteral("/Diller/EN/stock.txt"), stockLines);
    writeFile(folder + QStringLiteral("/Diller/EN/topmenu.txt"),
              {"Save", "New", "Delete", "Cancel", "Change", "Search", "Other", "-", "Tools", "Close", "Find by name"});
    // The main menu's parameters have to exist before one can be switched on, so the defaults are
    // written first and the update after it changes the row whose name begins with "34-".
    QVERIFY(shell::WindowParameters(f.db, f.tr)
                .seed(QStringLiteral("menu"), shell::MenuParameters::defaults(), f.messages));
    Query::exec(f.db, f.tr,
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'menu' and "
                               "PARAMETREADI starting with '34-'"));
    f.tr.commitWrites();
    // The session's language has to be set before the card is opened, since the captions are
    // checked as soon as the window is up.
    f.session.ctx.dil = QStringLiteral("English");
    const QString file = folder + QStringLiteral("/cards.xlsx");
    onCard(f, [&](Tfrm_stok_girisi& card) {
        QCOMPARE(card.fields().label(QStringLiteral("STOKNO"))->text(), QStringLiteral("Stock Code"));
        QCOMPARE(card.fields().label(QStringLiteral("MALZEMEADI"))->text(), QStringLiteral("Name"));
        QCOMPARE(card.fields().label(QStringLiteral("PARABIRIMI2"))->text(), QStringLiteral("L13"));
        QCOMPARE(card.fields().label(QStringLiteral("ALISISKONTOORANI"))->text(), QStringLiteral("L19"));
        QCOMPARE(card.fields().label(QStringLiteral("SATISKDVMUHASEBEKODU"))->text(), QStringLiteral("L52"));
        QCOMPARE(card.CheckBox_otokod->text(), QStringLiteral("L21"));
        QCOMPARE(card.GroupBox_net->title(), QStringLiteral("L28"));
        QCOMPARE(card.ResmiEkleDuzenle1->text(), QStringLiteral("L57"));
        QCOMPARE(card.PageControl1->tabText(0), QStringLiteral("L59"));
        QCOMPARE(card.PageControl1->tabText(3), QStringLiteral("L62"));
        QCOMPARE(card.languageLines().size(), 65);
        QCOMPARE(card.windowTitle(), QStringLiteral("Stock            N O R E L S A             COMPANY : 01"));
        QCOMPARE(card.Kaydet1->text(), QStringLiteral("Save"));
        QCOMPARE(card.AramaMenu1->title(), QStringLiteral("Search"));
        QCOMPARE(card.Islemler1->title(), QStringLiteral("Tools"));
        QCOMPARE(card.Kapat1->text(), QStringLiteral("Close"));
        QCOMPARE(card.MalzemeAdiAra1->text(), QStringLiteral("Find by name"));
        // The export opens a modal file dialog and does not return from trigger() until it is
        // answered. The timer keeps firing inside the dialog's own event loop, finds the dialog as
        // the active modal widget and fills in the path. It is stopped afterwards so that it
        // cannot answer anything else.
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&file] {
            if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                test::answerFileDialog(files, file);
            }
        });
        answer.start();
        card.ExceleAktar1->trigger();
        answer.stop();
        QVERIFY(QFileInfo::exists(file));
        // After the export the price of 12.5 must read 12,50, also in a list loaded anew. That is
        // why the list is shown again before the text is read.
        card.showCards(StockCardService::cardList(card.context()));
        QCOMPARE(card.dataset().displayText(QStringLiteral("SATISFIYATI1")), QStringLiteral("12,50"));
        Query::exec(f.db, f.tr, QStringLiteral("update stok set guncellemetarihi = '2024-03-05 14:07:00'"));
        f.tr.commitWrites();
        card.showCards(StockCardService::cardList(card.context()));
        // The stored value has a time of 14:07; the list shows the date alone.
        QCOMPARE(card.dataset().displayText(QStringLiteral("GUNCELLEMETARIHI")), QStringLiteral("05.03.2024"));

        int previews = 0;
        // Counts the previews instead of opening them. The button and the menu command must each
        // print once, which makes 2.
        card.outputs().preview = [&previews](shell::LayoutPrint&) { ++previews; };
        card.tools().btn_yazdir->click();
        QVERIFY(card.Islemler1->actions().contains(card.tools().StokKartiBas1));
        card.tools().StokKartiBas1->trigger();
        QCOMPARE(previews, 2);

        // The product tab looks for the picture without "-1": only the card's
        // own picture exists, so it shows the placeholder.
        QDir(folder).mkpath(QStringLiteral("RESIMLER"));
        // The placeholder is red and the card's own picture blue, so a single pixel tells which
        // one was loaded.
        QImage red(4, 4, QImage::Format_RGB32), blue(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        blue.fill(Qt::blue);
        QVERIFY(red.save(folder + QStringLiteral("/RESIMLER/bos.jpg")));
        QVERIFY(blue.save(folder + QStringLiteral("/RESIMLER/StokA1-1.jpg")));
        card.showProductPicture();
        // JPEG does not keep colours exactly, hence the margin of 20 around full red. The blue
        // picture would give a red part near 0.
        QVERIFY(qAbs(card.img_urun->pixmap().toImage().pixelColor(2, 2).red() - 255) < 20);
        card.ResmiGizle1->trigger();
        QVERIFY(card.img_resim->isHidden());
        card.ResmiGoster1->trigger();
        QVERIFY(!card.img_resim->isHidden());

        // Saving the layout must both report success and leave the file in the program folder.
        QVERIFY(card.tools().StokHareketTabloAyarlariniKaydet1Click());
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/STOKHAREKETTABLOAYAR.ini")));
    });
}

void TestStockCardTools::cardGridCommandsAndNetPricesFirst()
{
    // Parameter 33 "E" shows the net prices on the first tab; the grid's
    // "Secilenleri Getir" lists only the selected cards; the movement entry
    // opens on the current card from the menu, the pop-up and the
    // double-click, and "Devir Gir" and the button only under OZELYETKI1;
    // "Resim Göster" and "Stok Tablosunu Gizle" hide what they name.
    // An English login without the main menu's language switch stays Turkish.
    Fixture f;
    f.grantAll();
    // The keys rise with the codes, so the list, newest first, reads A3, A2, A1. The row numbers
    // used below depend on this order.
    for (const char* code : {"A1", "A2", "A3"}) f.card(QString::fromLatin1(code));
    QStringList values(StockCardParameters::kCount);
    // The constant counts parameters from 1, the list from 0.
    values[StockCardParameters::kNetPricesFirst - 1] = QStringLiteral("E");
    test::addWindowParameterRows(f.db, StockCardParameters::kWindowKey, kCompany, values);
    f.tr.commitWrites();
    // The English caption file is there and the login is English, so the label could change; only
    // the main menu's switch is missing. The Turkish label checked below shows that the switch
    // decides.
    writeFile(f.t.folder() + QStringLiteral("/Diller/EN/stock.txt"), {QStringLiteral("Stock Code")});
    f.session.ctx.dil = QStringLiteral("English");
    OpenDocuments documents;
    shell::ModuleOpener opener(f.session, f.messages);
    registerStockWindows(opener, documents);
    QStringList entries;
    bool shown = false;
    opener.setShower([&](QDialog& window) {
        // The same callback also receives the movement entry windows, opened from the card while
        // it is still being driven. They are noted as code and brand and left at once, which
        // closes them as far as the card is concerned.
        if (auto* entry = qobject_cast<Tfrm_stok_detay*>(&window)) {
            entries << entry->inputs.STOKNO + QLatin1Char('/') + entry->inputs.MARKA;
            return;
        }
        auto* card = qobject_cast<Tfrm_stok_girisi*>(&window);
        QVERIFY(card);
        shown = true;
        card->FormShow();
        QCOMPARE(card->fields().label(QStringLiteral("STOKNO"))->text(), QStringLiteral("Stok Kodu"));
        QVERIFY(card->PageControl1->widget(0)->isAncestorOf(card->GroupBox_net));
        QVERIFY(card->GroupBox_net->isAncestorOf(card->fields().field(QStringLiteral("SATISNETTUTAR"))));
        QCOMPARE(card->cxGrid1->emptyText(), stocktext::kNoCards);

        // The list runs by key, newest first: A3, A2, A1.
        Dataset& cards = card->dataset();
        QCOMPARE(cards.rowCount(), 3);
        QTableView* view = card->cxGrid1->view();
        QVERIFY(view->actions().contains(card->SecilenleriGetir1));
        // Rows 0 and 2 are A3 and A1. The Select flag adds to the selection without clearing it,
        // so both stay selected and A2 between them is left out.
        for (int r : {0, 2})
            view->selectionModel()->select(view->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        card->SecilenleriGetir1->trigger();
        QStringList codes;
        for (int r = 0; r < cards.rowCount(); ++r) codes << cards.value(r, cards.fieldIndex("STOKNO")).toString();
        QCOMPARE(codes, (QStringList{"A3", "A1"}));
        view->clearSelection();
        // Without a selection the command returns false and the list stays as it is; it does not
        // become empty.
        QVERIFY(!card->SecilenleriGetir1Click());
        QCOMPARE(cards.rowCount(), 2);

        // The entry opens on the current card, which stays current after it.
        cards.last();
        card->StokDetayi1->trigger();
        card->StokHareketleri1->trigger();
        emit card->cxGrid1->rowDoubleClicked(0);
        card->DevirGir1->trigger();
        QCOMPARE(entries, QStringList(4, QStringLiteral("A1/MRK")));
        // Full rights with a single one refused, so the refusals below can come only from
        // OZELYETKI1. The number of entries must stay at 4 and the message must name the missing
        // right.
        shell::Rights limited = shell::Rights::full();
        limited.set(shell::Right::OZELYETKI1, QStringLiteral("H"));
        card->frame().setRights(limited);
        card->DevirGir1->trigger();
        card->btn_stokhareketleri->click();
        QCOMPARE(entries.size(), 4);
        QCOMPARE(f.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:özelyetki1)"));

        card->StokHareketEkranlariniKapat1->trigger();
        QVERIFY(card->ledger().isHidden());
        card->CheckBox_resim->setChecked(false);
        QVERIFY(card->img_resim1->isHidden());
        QVERIFY(card->PageControl1->actions().contains(card->StokTablosunuGizle1));
        // Hiding the card list also hides the picture check box, which is checked last.
        card->StokTablosunuGizle1->trigger();
        QVERIFY(card->cxGrid1->isHidden());
        QVERIFY(card->CheckBox_resim->isHidden());
    });
    QCOMPARE(opener.open(QStringLiteral("Stok")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

}  // namespace tst_stockcardtools

// Stands outside the namespace, so the namespace is passed together with the class. The moc
// include after it is needed because a class with Q_OBJECT is defined in this source and not in a
// header.
NORELSA_TEST_MAIN(tst_stockcardtools, TestStockCardTools)

#include "tst_stockcardtools.moc"
