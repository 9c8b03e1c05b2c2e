// The data grid over a real Firebird dataset: incremental search, selection
// order, footer and group summaries, colour rules, layout files, laziness,
// export and the Turkish grid texts. Windows run on the offscreen platform.

#include "datagrid.h"
#include "datagriddelegate.h"
#include "datagridgrouppanel.h"
#include "datagridview.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "datasettabletools.h"
#include "editgridtools.h"
#include "footertotalsquery.h"
#include "gridlayout.h"
#include "gridtexts.h"
#include "measuredcombobox.h"
#include "measuredheader.h"
#include "measuredlabel.h"
#include "query.h"
#include "tablerecords.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"
#include "windowrules.h"

#include <QBackingStore>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSettings>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_datagrid {

using namespace nor;
using nor::test::TestDatabase;

namespace {

// What a list has selected, besides one row.
constexpr int kNothing = -1;
// Both marks are negative, so they cannot be mistaken for a row number.
constexpr int kEveryRow = -2;

// Tests fill it by position, in the order key, name, city, amount, count, date; moving a field
// would change the meaning of their lists. An invalid date stands for an empty cell, as a null
// variant does in amount.
struct Row {
    int key;
    QString name;
    QString city;
    QVariant amount;  // null for an empty cell
    int count;
    QDate date;
};

// A grid test's world: an embedded database with one small table and a dataset over it.
class World {
public:
    // The dataset is made over the database member, so that member has to be declared before it,
    // as it is below.
    World() : dataset(t.db(), t.db().defaultTransaction())
    {
        Transaction& tr = t.db().defaultTransaction();
        t.db().executeImmediate(tr, QStringLiteral("CREATE TABLE HAREKET (KAYITNO INTEGER NOT NULL, AD VARCHAR(40), "
                                                   "SEHIR VARCHAR(20), TUTAR DOUBLE PRECISION, ADET INTEGER, "
                                                   "TARIH DATE)"));
        // Firebird needs the new table committed before later statements can use it.
        tr.commitWrites();
    }

    // Prepares the statement once and binds all six values anew for each row. The rows are
    // committed together at the end, and a dataset that is already open has to be refreshed to
    // show them.
    void insert(const QList<Row>& rows)
    {
        Query ins(t.db(), t.db().defaultTransaction());
        ins.prepare(
            QStringLiteral("insert into HAREKET (KAYITNO, AD, SEHIR, TUTAR, ADET, TARIH) "
                           "values (:k, :ad, :sehir, :tutar, :adet, :tarih)"));
        for (const Row& r : rows) {
            ins.bind(QStringLiteral("k"), r.key);
            ins.bind(QStringLiteral("ad"), r.name);
            ins.bind(QStringLiteral("sehir"), r.city);
            ins.bind(QStringLiteral("tutar"), r.amount);
            ins.bind(QStringLiteral("adet"), r.count);
            // An invalid date is bound as an empty variant and so stored as null, not as some
            // default day.
            ins.bind(QStringLiteral("tarih"), r.date.isValid() ? QVariant(r.date) : QVariant());
            ins.execute();
        }
        t.db().defaultTransaction().commitWrites();
    }

    // Rows 1..n named "Cari n", amount n * 1.5, in city by key.
    void insertPlain(int n, const QHash<int, QString>& names = {})
    {
        // The city is the key modulo 3: key 1 is İZMİR, 2 ISPARTA, 3 ANKARA, 4 İZMİR again. From
        // three rows on there are three groups, a number the grouping checks rely on.
        static const QStringList cities = {QStringLiteral("ANKARA"), QStringLiteral("İZMİR"),
                                           QStringLiteral("ISPARTA")};
        QList<Row> rows;
        for (int i = 1; i <= n; ++i)
            rows << Row{i, names.value(i, QStringLiteral("Cari %1").arg(i)), cities[i % 3], i * 1.5, i, {}};
        insert(rows);
    }

    // The batch size is how many rows are fetched at a time and is set before opening. The default
    // order by KAYITNO makes dataset row n hold key n + 1 wherever the keys run from 1 without
    // gaps, and many checks count on it.
    void open(int batch = 50, const QString& sql = QStringLiteral("select * from HAREKET order by KAYITNO"))
    {
        dataset.setBatchSize(batch);
        dataset.setSql(sql);
        dataset.open();
    }

    // Declared before the dataset and therefore destroyed after it, so the dataset never outlives
    // its database.
    TestDatabase t{TestDatabase::Kind::Empty};
    Dataset dataset;
};

// Types text into a widget one character at a time, Turkish letters included.
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // The event carries the character as text and no key code, because letters such as ı or İ
        // have no key that every keyboard layout shares. It is sent straight to the widget, so the
        // widget needs neither focus nor an exposed window.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Clicks in column 1, so that column has to be visible. The row is one of the view: in an
// ungrouped, unsorted list of keys from 1, view row 29 is key 30.
void clickRow(DataGrid& grid, int viewRow, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTableView* view = grid.view();
    const QModelIndex index = view->model()->index(viewRow, 1);
    // Scrolled to first, because visualRect is in viewport coordinates and a row outside the view
    // would be clicked beyond its edge.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, view->visualRect(index).center());
}

QVariantList keys(std::initializer_list<qint64> values)
{
    QVariantList out;
    for (qint64 v : values) out << v;
    return out;
}

QList<qint64> asIntegers(const QVariantList& values)
{
    QList<qint64> out;
    for (const QVariant& v : values) out << v.toLongLong();
    return out;
}

// The grid's delegate with every cell left to the style (as Qt's own delegate paints).
class StyleDrawnDelegate : public DataGridDelegate {
public:
    using DataGridDelegate::DataGridDelegate;
    // The call names QStyledItemDelegate and so steps over DataGridDelegate's painting. The
    // constructors are inherited, and virtual functions that the painting calls are still those of
    // DataGridDelegate.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
    }
};

}  // namespace

// A slot ending in _data fills a table, and the slot of the same name runs once for each of its
// rows, reading the columns by name with QFETCH. Tests over records build their own World, so the
// order of the slots does not matter.
class TestDataGrid : public QObject {
    Q_OBJECT
private slots:
    void columnFilter_conditions_data();
    void columnFilter_conditions();
    void columnFilter_gridFooterExportAndBarFollowIt();
    void incrementalSearch_findsRowBeyondFirstBatchByTurkishCase_data();
    void incrementalSearch_findsRowBeyondFirstBatchByTurkishCase();
    void incrementalSearch_keyNoRowContinuesIsRefused();
    void selectedKeys_comeInTheOrderTheUserSelected();
    void footerSummaries_data();
    void footerSummaries();
    void grouping_groupsInTurkishOrderWithGroupSummaries();
    void footer_widensAColumnTooNarrowForItsSummaryOnce();
    void summaryRule_readsTheRowsOfTheFooterEachGroupAndTheFilter();
    void moneyFooter_addedCurrenciesAndCancelledDocumentsIntoOneTotal();
    void export_givesRawValuesOfVisibleColumns();
    void colourRule_paintsOnlyMatchingCells();
    void cells_paintAsTheStyleDrawsThem_data();
    void cells_paintAsTheStyleDrawsThem();
    void gridLines_paintAsTheTableDrawsThem_data();
    void gridLines_paintAsTheTableDrawsThem();
    void scrollBar_atRestPaintsAsQScrollBar_data();
    void scrollBar_atRestPaintsAsQScrollBar();
    void layout_comesBackInANewGrid();
    void layout_restoreSkipsVanishedFieldsAndKeepsNewOnesVisible();
    void reopen_tellsTheGridOnceAndKeepsItsColumns_data();
    void reopen_tellsTheGridOnceAndKeepsItsColumns();
    void reopen_failingStatementLeavesTheGridClosed();
    void lazyList_fetchesAllRowsOnlyWhenAFeatureNeedsThem_data();
    void lazyList_fetchesAllRowsOnlyWhenAFeatureNeedsThem();
    void headerClick_sortsOnlyWhenAsked();
    void groupPanel_showsHintAndGroupsByDroppedColumns();
    void gridTexts_data();
    void gridTexts();
    void emptyGrid_paintsItsText();
    void captions_manyAtOnceShowAndSizeTheHeader();
    void headings_openAsWideAsTheHeaderDrawsThem();
    void headings_fittedAsAPageOfAnyWindowIsShown();
    void cutTexts_getTheRoomBesideTheLastColumn_data();
    void cutTexts_getTheRoomBesideTheLastColumn();
    void cutTexts_roomIsTakenBackAndAWidthTheUserSetKept();
    void calendar_showsItsDayNamesWhole();
    void measuredHeader_sizesAsQtAfterEachChange_data();
    void measuredHeader_sizesAsQtAfterEachChange();
    void measuredHeader_repaintsWhenTheHighlightChanges_data();
    void measuredHeader_repaintsWhenTheHighlightChanges();
    void measuredComboBox_sizesAsQtAfterEachChange_data();
    void measuredComboBox_sizesAsQtAfterEachChange();
    void measuredLabel_sizesAsQtAfterEachChange_data();
    void measuredLabel_sizesAsQtAfterEachChange();
    void entryGridTools_filterAndGroupWithoutMovingRecords();
};

// The keys are those of the names that the test puts among its 300 rows. Because the search takes
// the first match, a wrong folding of i and ı shows up as another key.
void TestDataGrid::incrementalSearch_findsRowBeyondFirstBatchByTurkishCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    // Lower-case i is the small of İ, not of I: "is" finds İstanbul, not the earlier ISPARTA.
    QTest::newRow("i finds İ") << QStringLiteral("is") << 180;
    // Dotless ı is the small form of I, so this reaches ISPARTA at key 120 and must not wait for
    // İstanbul at 180.
    QTest::newRow("ı finds I") << QStringLiteral("ıs") << 120;
    QTest::newRow("capital İ") << QStringLiteral("İST") << 180;
    // Two names match, ışık at key 240 and IŞIK at 270; the earlier one is expected.
    QTest::newRow("capital I finds ı") << QStringLiteral("IŞ") << 240;
    // Key 299 lies in the sixth batch of 50, so the search has to fetch the whole list to reach
    // it.
    QTest::newRow("plain text, last batch") << QStringLiteral("cari 299") << 299;
}

// Types a text letter by letter into a list of which one batch is loaded, then checks the row
// found and how much had to be read for it.
void TestDataGrid::incrementalSearch_findsRowBeyondFirstBatchByTurkishCase()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    World w;
    w.insertPlain(300, {{120, QStringLiteral("ISPARTA Gıda")},
                        {180, QStringLiteral("İstanbul Pazarlama")},
                        {240, QStringLiteral("ışık Elektrik")},
                        {270, QStringLiteral("IŞIK Yapı")}});
    w.open(50);
    DataGrid grid;
    grid.setDataset(&w.dataset);
    grid.setIncrementalSearch(true, QStringLiteral("AD"));
    grid.resize(600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    // Each letter continues the search from the text so far, so the intermediate texts must find a
    // row as well; a letter that no row continues would be refused.
    typeText(grid.view(), typed);

    QCOMPARE(grid.searchText(), typed);
    const int row = grid.currentDatasetRow();
    QVERIFY(row >= 0);
    // The search reports a dataset row. The dataset's current row and the view's current cell must
    // have moved to the same place, since windows act on the dataset's row.
    QCOMPARE(w.dataset.value(row, w.dataset.fieldIndex(QStringLiteral("KAYITNO"))).toInt(), key);
    QCOMPARE(w.dataset.currentRow(), row);
    QCOMPARE(grid.view()->currentIndex().row(), row);
    // Only the batches up to the match were fetched.
    QCOMPARE(w.dataset.rowCount(), ((key - 1) / 50 + 1) * 50);
}

void TestDataGrid::incrementalSearch_keyNoRowContinuesIsRefused()
{
    World w;
    // The other rows are called "Cari n", so "d" and "de" stop at key 70 and "dem" has to go on to
    // key 90, which is dataset row 89.
    w.insertPlain(120, {{70, QStringLiteral("Deniz Nakliyat")}, {90, QStringLiteral("Demir Çelik")}});
    w.open(50);
    DataGrid grid;
    grid.setDataset(&w.dataset);
    grid.setIncrementalSearch(true, QStringLiteral("AD"));
    typeText(grid.view(), QStringLiteral("dem"));
    QCOMPARE(grid.currentDatasetRow(), 89);
    // No name begins with "demx", so the letter is dropped: the text and the row both stay, and
    // the next key continues from "dem".
    typeText(grid.view(), QStringLiteral("x"));
    QCOMPARE(grid.searchText(), QStringLiteral("dem"));
    QCOMPARE(grid.currentDatasetRow(), 89);
    // Backspace widens the search again: "de" finds the earlier row.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(grid.view(), &back);
    QCOMPARE(grid.searchText(), QStringLiteral("de"));
    QCOMPARE(grid.currentDatasetRow(), 69);
    // Ctrl+Down goes on to the next match.
    QKeyEvent next(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
    // The search text is still "de", which keys 70 and 90 both match, so the step goes from row 69
    // to row 89.
    QApplication::sendEvent(grid.view(), &next);
    QCOMPARE(grid.currentDatasetRow(), 89);
}

// Ctrl+click adds a row or takes it out, and the keys must come back in the order of the clicks,
// not in the order of the rows.
void TestDataGrid::selectedKeys_comeInTheOrderTheUserSelected()
{
    World w;
    w.insertPlain(40);
    w.open(50);
    DataGrid grid;
    grid.setDataset(&w.dataset);
    grid.resize(600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    // View rows 29, 6 and 11 hold the keys 30, 7 and 12. They are clicked out of row order on
    // purpose, so that a sorted answer would fail.
    clickRow(grid, 29);
    clickRow(grid, 6, Qt::ControlModifier);
    clickRow(grid, 11, Qt::ControlModifier);
    QCOMPARE(asIntegers(grid.selectedKeys(QStringLiteral("KAYITNO"))), QList<qint64>({30, 7, 12}));
    // The dataset follows the row clicked last, even though the selection began elsewhere.
    QCOMPARE(w.dataset.currentRow(), 11);

    // Taking a row out and selecting it again puts it last.
    clickRow(grid, 6, Qt::ControlModifier);
    QCOMPARE(asIntegers(grid.selectedKeys(QStringLiteral("KAYITNO"))), QList<qint64>({30, 12}));
    clickRow(grid, 6, Qt::ControlModifier);
    // Asked for in small letters this time: field names are found whatever their case.
    QCOMPARE(grid.selectedKeys(QStringLiteral("kayitno")), keys({30, 12, 7}));

    // A plain click starts a new selection.
    clickRow(grid, 2);
    QCOMPARE(grid.selectedKeys(QStringLiteral("KAYITNO")), keys({3}));
}

// The values belong to the four rows of the test below. The last column tells whether the totals
// query can give the summary, which decides if the rows may stay unread.
void TestDataGrid::footerSummaries_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<SummaryKind>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("serverSums");  ///< the footer totals can give it without the rows
    // TUTAR: 1234.5, 100.25, 0.5 and one empty cell.
    QTest::newRow("sum") << "TUTAR" << SummaryKind::Sum << "#,##0.00" << QVariant(1335.25) << "1.335,25" << true;
    // Counting takes every row, the one with the empty amount too, and gives an integer that the
    // format still shows with two decimals.
    QTest::newRow("count counts rows") << "TUTAR" << SummaryKind::Count << "#,##0.00" << QVariant(qint64(4)) << "4,00"
                                       << true;
    // The empty cell counts neither in the sum nor in the divisor: 1335.25 / 3 is 445.083, shown
    // as 445,08. Dividing by four rows would give 333,81.
    QTest::newRow("average skips empty") << "TUTAR" << SummaryKind::Average << "#,##0.00" << QVariant(1335.25 / 3)
                                         << "445,08" << true;
    QTest::newRow("plain count") << "KAYITNO" << SummaryKind::Count << "" << QVariant(qint64(4)) << "4" << true;
    // 1000 + 100 + 10 + 0. A sum of integers stays an integer, and its type is compared as well.
    QTest::newRow("integer sum") << "ADET" << SummaryKind::Sum << "#,##0" << QVariant(qint64(1110)) << "1.110" << true;
    QTest::newRow("caption before value")
        << "TUTAR" << SummaryKind::Max << "En Çok: #,##0.00" << QVariant(1234.5) << "En Çok: 1.234,50" << true;
    // The mean of 10 and 30 January is 20 January; the two rows without a date are left out. The
    // format has no number pattern and is put before the date as it is. This one is worked out
    // over the rows even when server totals are on offer.
    QTest::newRow("average date") << "TARIH" << SummaryKind::Average
                                  << "VADE:" << QVariant(QDateTime(QDate(2024, 1, 20), QTime(0, 0)))
                                  << "VADE:20.01.2024" << false;
    QTest::newRow("latest date") << "TARIH" << SummaryKind::Max << ""
                                 << QVariant(QDateTime(QDate(2024, 1, 30), QTime(0, 0))) << "30.01.2024" << true;
    // The lowest text is not taken from the server either: this row also expects the rows to be
    // read.
    QTest::newRow("lowest text") << "AD" << SummaryKind::Min << "" << QVariant(QStringLiteral("A")) << "A" << false;
}

// Runs the same summary twice, without and with the server totals, and wants the same value and
// text both times. What differs is whether the rows were fetched.
void TestDataGrid::footerSummaries()
{
    QFETCH(QString, field);
    QFETCH(SummaryKind, kind);
    QFETCH(QString, format);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(bool, serverSums);
    World w;
    w.insert({{1, QStringLiteral("A"), QStringLiteral("X"), 1234.5, 1000, QDate(2024, 1, 10)},
              {2, QStringLiteral("B"), QStringLiteral("X"), 100.25, 100, QDate(2024, 1, 30)},
              {3, QStringLiteral("C"), QStringLiteral("Y"), 0.5, 10, {}},
              {4, QStringLiteral("D"), QStringLiteral("Y"), QVariant(), 0, {}}});
    // Summed by the grid over every row, then taken from the server's totals
    // without the rows (or, where the server cannot give it alike, summed again).
    for (const bool fromServer : {false, true}) {
        // Closed first, so the second round starts with one batch again and not with the rows the
        // first round has read.
        w.dataset.close();
        w.open(2);  // the summary must see past the first batch
        DataGrid grid;
        grid.setDataset(&w.dataset);
        // Set before the summary is added. Adding a summary already works it out, and without this
        // source it would read every row, which the last check of the loop would notice.
        if (fromServer)
            grid.setFooterTotals([&](const QList<SummaryItem>& items) {
                return FooterTotalsQuery(w.t.db(), w.t.db().defaultTransaction(), QStringLiteral("from HAREKET"), {})
                    .totals(w.dataset, items);
            });
        grid.addFooterSummary(field, kind, format);

        const QVariant got = grid.footerValue(field);
        // A mean may differ in its last bits between the grid's sum and the server's, so doubles
        // are compared with a tolerance. The type is checked first, so an integer or a text cannot
        // slip through as a number.
        if (value.typeId() == QMetaType::Double) {
            QCOMPARE(got.typeId(), QMetaType::Double);
            QVERIFY(qAbs(got.toDouble() - value.toDouble()) < 1e-9);
        } else {
            QCOMPARE(got, value);
        }
        QCOMPARE(grid.footerText(field), text);
        QVERIFY(!grid.footerText(field).isEmpty());
        // False is wanted in just one case: the totals came from the server and the server can
        // give this summary. Otherwise the whole list has been read.
        QCOMPARE(w.dataset.isAllFetched(), !(fromServer && serverSums));
    }
}

// Checks two opposite rules: a footer text too wide for its column widens it when the grid is
// shown, and a later narrowing is respected.
void TestDataGrid::footer_widensAColumnTooNarrowForItsSummaryOnce()
{
    World w;
    w.insert({{1, QStringLiteral("A"), QStringLiteral("X"), 1234.5, 1000, QDate(2027, 1, 31)},
              {2, QStringLiteral("B"), QStringLiteral("X"), 100.25, 100, QDate(2027, 2, 15)}});
    w.open(50);
    DataGrid grid;
    grid.setDataset(&w.dataset);
    grid.addFooterSummary(QStringLiteral("TARIH"), SummaryKind::Average, QStringLiteral("ORT:"));
    // Only the beginning of the text is checked: 31 January and 15 February are 15 days apart, so
    // their mean falls between two days.
    const QString text = grid.footerText(QStringLiteral("TARIH"));
    QVERIFY(text.startsWith(QStringLiteral("ORT:")));
    const int column = w.dataset.fieldIndex(QStringLiteral("TARIH"));
    QVERIFY(column >= 0);
    QHeaderView* header = grid.view()->horizontalHeader();
    // Made far too narrow before the grid is shown, so the widening has something to do.
    header->resizeSection(column, 30);
    grid.resize(900, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The whole average date shows under its column, not "ORT:0…", whatever width the column came with.
    QTRY_VERIFY(header->sectionSize(column) > grid.fontMetrics().horizontalAdvance(text));
    // A column the user narrows afterwards stays as the user left it.
    header->resizeSection(column, 40);
    // Waits a fixed time, because the point is that nothing happens. A QTRY check would pass at
    // once, before a belated widening could show itself.
    QTest::qWait(50);
    QCOMPARE(header->sectionSize(column), 40);
}

// Flattens the grouped view into a list of texts and compares its whole shape, then collapses it,
// moves the dataset into a closed group, nests a second level and ungroups.
void TestDataGrid::grouping_groupsInTurkishOrderWithGroupSummaries()
{
    World w;
    w.insert({{1, QStringLiteral("a"), QStringLiteral("İZMİR"), 10.0, 1, {}},
              {2, QStringLiteral("b"), QStringLiteral("ANKARA"), 20.0, 1, {}},
              {3, QStringLiteral("c"), QStringLiteral("ISPARTA"), 30.0, 1, {}},
              {4, QStringLiteral("d"), QStringLiteral("İZMİR"), 40.5, 1, {}},
              {5, QStringLiteral("e"), QStringLiteral("ÇORUM"), 50.0, 1, {}},
              {6, QStringLiteral("f"), QStringLiteral("ANKARA"), 60.25, 1, {}}});
    // With two rows to a batch the groups would be incomplete unless grouping fetches the rest,
    // which is checked after the groups are set.
    w.open(2);
    DataGrid grid;
    grid.setDataset(&w.dataset);
    grid.setCaption(QStringLiteral("SEHIR"), QStringLiteral("ŞEHİR"));
    grid.addGroupSummary(QStringLiteral("TUTAR"), SummaryKind::Sum, QStringLiteral("#,##0.00"));
    grid.addGroupSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
    grid.addFooterSummary(QStringLiteral("TUTAR"), SummaryKind::Sum, QStringLiteral("#,##0.00"));
    // The summaries were added before, so each group closes with a footer row. Without a group
    // summary there is none, as the row counts of the lazy list test show.
    grid.setGroupFields({QStringLiteral("SEHIR")});
    QVERIFY(w.dataset.isAllFetched());

    // Group row, its rows in dataset order, its footer; groups by the Turkish alphabet (I before İ).
    const QAbstractItemModel* model = grid.view()->model();
    const int tutar = w.dataset.fieldIndex(QStringLiteral("TUTAR"));
    const int kayitno = w.dataset.fieldIndex(QStringLiteral("KAYITNO"));
    QStringList shape;
    // A group row gives its text, a group's footer its sum and count, and a record its KAYITNO
    // from column 0. The kind is asked first, because all three are ordinary rows of the view's
    // model.
    for (int r = 0; r < model->rowCount(); ++r) {
        if (grid.isGroupRow(r))
            shape << grid.groupText(r);
        else if (grid.isGroupFooterRow(r))
            shape << QStringLiteral("Σ %1 / %2")
                         .arg(model->index(r, tutar).data().toString(), model->index(r, kayitno).data().toString());
        else
            shape << model->index(r, 0).data().toString();
    }
    // ÇORUM stands after ANKARA and before ISPARTA, and ISPARTA before İZMİR. The sums are 20 +
    // 60.25 for ANKARA and 10 + 40.5 for İZMİR, whose keys 1 and 4 keep the dataset's order.
    QCOMPARE(shape, QStringList({"ŞEHİR : ANKARA", "2", "6", "Σ 80,25 / 2", "ŞEHİR : ÇORUM", "5", "Σ 50,00 / 1",
                                 "ŞEHİR : ISPARTA", "3", "Σ 30,00 / 1", "ŞEHİR : İZMİR", "1", "4", "Σ 50,50 / 2"}));
    // The first argument is a row of the view, and it must be a group row; row 0 is ANKARA.
    QCOMPARE(grid.groupSummaryValue(0, QStringLiteral("TUTAR")).toDouble(), 80.25);
    QCOMPARE(grid.footerText(QStringLiteral("TUTAR")), QStringLiteral("210,75"));

    // Collapsing hides a group's rows and footer; the dataset still moves into it.
    grid.collapseAll();
    // What remains are the four group rows; records and group footers are hidden.
    QCOMPARE(model->rowCount(), 4);
    w.dataset.setCurrentRow(3);  // KAYITNO 4, in İZMİR
    QCOMPARE(grid.currentDatasetRow(), 3);
    // Moving the dataset to a hidden record opens its group alone: two records and a footer are
    // added to the four group rows.
    QCOMPARE(model->rowCount(), 4 + 3);

    // A second level nests inside the first.
    grid.setGroupFields({QStringLiteral("SEHIR"), QStringLiteral("AD")});
    // Row 0 is the city and row 1 the first name inside it, so regrouping shows the groups open
    // again.
    QCOMPARE(grid.groupText(1), QStringLiteral("Ad : b"));  // the column's heading in words
    grid.setGroupFields({});
    QVERIFY(!grid.isGrouped());
    // Without groups the view is back to the six records, with no group or footer rows among them.
    QCOMPARE(grid.view()->model()->rowCount(), 6);
}

// A rule replaces the way a column is summed. This one returns the keys of the rows it was handed,
// so each check shows exactly which rows the footer, a group or the filter passed to it.
void TestDataGrid::summaryRule_readsTheRowsOfTheFooterEachGroupAndTheFilter()
{
    World w;
    w.insert({{1, QStringLiteral("a"), QStringLiteral("İZMİR"), 10.0, 1, {}},
              {2, QStringLiteral("b"), QStringLiteral("ANKARA"), 20.0, 1, {}},
              {3, QStringLiteral("c"), QStringLiteral("İZMİR"), 30.0, 1, {}},
              {4, QStringLiteral("d"), QStringLiteral("ANKARA"), 40.0, 1, {}}});
    w.open(2);
    DataGrid grid;
    grid.setDataset(&w.dataset);
    // The server could sum the column, but a rule reads the rows themselves.
    grid.setFooterTotals([&](const QList<SummaryItem>& items) {
        return FooterTotalsQuery(w.t.db(), w.t.db().defaultTransaction(), QStringLiteral("from HAREKET"), {})
            .totals(w.dataset, items);
    });
    grid.addFooterSummary(QStringLiteral("TUTAR"), SummaryKind::Sum);
    grid.addGroupSummary(QStringLiteral("TUTAR"), SummaryKind::Sum);
    // The rule names the rows it was given, by key.
    grid.setSummaryRule(QStringLiteral("tutar"), [](const Dataset& d, const QList<int>& rows) {
        QStringList keys;
        for (int row : rows) keys << d.value(row, d.fieldIndex(QStringLiteral("KAYITNO"))).toString();
        return QVariant(keys.join(QLatin1Char(',')));
    });
    QVERIFY(w.dataset.isAllFetched());
    QCOMPARE(grid.footerValue(QStringLiteral("TUTAR")).toString(), QStringLiteral("1,2,3,4"));

    grid.setGroupFields({QStringLiteral("SEHIR")});
    // Each group has its heading, two records and a footer, so the second heading stands in view
    // row 4.
    QVERIFY(grid.isGroupRow(0) && grid.isGroupRow(4));
    QCOMPARE(grid.groupSummaryValue(0, QStringLiteral("TUTAR")).toString(), QStringLiteral("2,4"));  // ANKARA
    QCOMPARE(grid.groupSummaryValue(4, QStringLiteral("TUTAR")).toString(), QStringLiteral("1,3"));  // İZMİR
    grid.setGroupFields({});

    grid.setColumnFilterEnabled(true);
    // 15 is exceeded by 20, 30 and 40, so the rule is handed keys 2, 3 and 4. A footer still built
    // over the whole list would name key 1 too.
    grid.setColumnFilter({QStringLiteral("TUTAR"), {}, GridFilter::Op::Greater, QStringLiteral("15")});
    QCOMPARE(grid.footerValue(QStringLiteral("TUTAR")).toString(), QStringLiteral("2,3,4"));
    grid.setColumnFilterEnabled(false);

    // Without its rule the column sums again.
    grid.setSummaryRule(QStringLiteral("TUTAR"), {});
    QCOMPARE(grid.footerValue(QStringLiteral("TUTAR")).toDouble(), 100.0);
}

void TestDataGrid::moneyFooter_addedCurrenciesAndCancelledDocumentsIntoOneTotal()
{
    // "GENEL TOPLAM" read 2.973,63: 405,90 TL, 137,23 USD and a cancelled 240 as one figure.
    // Here SEHIR holds the rows' currency and AD their document's state.
    World w;
    // The fourth row has neither a currency nor a state and counts as TL, giving 405.90 + 10 =
    // 415.90. The USD row stays a figure of its own, and the 240 of the cancelled row appears
    // nowhere.
    w.insert({{1, QString(), QStringLiteral("TL"), 405.90, 1, {}},
              {2, QString(), QStringLiteral("USD"), 137.23, 1, {}},
              {3, QStringLiteral("İPTAL"), QStringLiteral("TL"), 240.0, 1, {}},
              {4, QString(), QString(), 10.0, 2, {}}});
    // Names the currency field, the field with the document's state, and the amounts that must be
    // kept apart by currency.
    const MoneyColumns money{QStringLiteral("SEHIR"), QStringLiteral("AD"), {QStringLiteral("TUTAR")}};
    // Summed by the grid over the rows, then by the server per currency without them.
    for (const bool fromServer : {false, true}) {
        w.dataset.close();
        // Two rows to a batch, so reading the whole list and leaving it unread can be told apart
        // at the end.
        w.open(2);
        DataGrid grid;
        grid.setDataset(&w.dataset);
        grid.setMoneyColumns(money);
        // The query is given the same money columns as the grid. Otherwise the server would add
        // the currencies together and the two rounds would not agree.
        if (fromServer)
            grid.setFooterTotals([&](const QList<SummaryItem>& items) {
                FooterTotalsQuery q(w.t.db(), w.t.db().defaultTransaction(), QStringLiteral("from HAREKET"), {});
                q.setMoneyColumns(money);
                return q.totals(w.dataset, items);
            });
        grid.addFooterSummary(QStringLiteral("TUTAR"), SummaryKind::Sum, QStringLiteral("#,##0.00"));
        grid.addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
        grid.addFooterSummary(QStringLiteral("ADET"), SummaryKind::Sum);
        QCOMPARE(grid.footerText(QStringLiteral("TUTAR")), QStringLiteral("415,90 TL; 137,23 USD"));
        // Every row is counted; a quantity adds up without the cancelled one.
        QCOMPARE(grid.footerValue(QStringLiteral("KAYITNO")).toLongLong(), 4);
        // The same figure as the count above, for another reason: the count takes four rows, while
        // the quantity is 1 + 1 + 2 without the cancelled row's 1. With it the sum would be 5.
        QCOMPARE(grid.footerValue(QStringLiteral("ADET")).toLongLong(), 4);
        QCOMPARE(w.dataset.isAllFetched(), !fromServer);
        // Each group apart.
        grid.addGroupSummary(QStringLiteral("TUTAR"), SummaryKind::Sum, QStringLiteral("#,##0.00"));
        // ADET 1 holds the two currencies and the cancelled row, ADET 2 just the last row. The
        // second heading is view row 5, after one heading, three records and a footer.
        grid.setGroupFields({QStringLiteral("ADET")});
        QVERIFY(grid.isGroupRow(0));
        // Amounts in several currencies travel in one variant, which CurrencyAmounts unpacks for
        // display.
        QCOMPARE(CurrencyAmounts::fromValue(grid.groupSummaryValue(0, QStringLiteral("TUTAR")))
                     .text(QStringLiteral("#,##0.00"), QStringLiteral("; ")),
                 QStringLiteral("405,90 TL; 137,23 USD"));
        // A group with a single currency gives a value that still reads as a plain number.
        QCOMPARE(grid.groupSummaryValue(5, QStringLiteral("TUTAR")).toDouble(), 10.0);
    }
}

// Exports a grouped, captioned and partly hidden grid, and checks the kinds of the rows, their
// order and that the values are raw.
void TestDataGrid::export_givesRawValuesOfVisibleColumns()
{
    World w;
    w.insert({{1, QStringLiteral("a"), QStringLiteral("ANKARA"), 10.5, 3, QDate(2024, 5, 1)},
              {2, QStringLiteral("b"), QStringLiteral("BURSA"), 20.0, 4, {}},
              {3, QStringLiteral("c"), QStringLiteral("ANKARA"), 1234.25, 5, {}}});
    w.open(1);
    DataGrid grid;
    grid.setDataset(&w.dataset);
    grid.setCaption(QStringLiteral("TUTAR"), QStringLiteral("Tutar (TL)"));
    // The order given here is also the order of the exported columns: the amount first, then the
    // key and the date.
    grid.setVisibleColumns({QStringLiteral("TUTAR"), QStringLiteral("KAYITNO"), QStringLiteral("TARIH")});
    grid.setGroupFields({QStringLiteral("SEHIR")});
    grid.addGroupSummary(QStringLiteral("TUTAR"), SummaryKind::Sum);
    grid.addFooterSummary(QStringLiteral("TUTAR"), SummaryKind::Sum);
    grid.collapseAll();  // the export shows every group expanded all the same

    const GridExport out = grid.exportRows();
    QCOMPARE(out.fields, QStringList({"TUTAR", "KAYITNO", "TARIH"}));
    // One caption was set by hand; the other two are made from the field names.
    QCOMPARE(out.captions, QStringList({"Tutar (TL)", "Kayıt No", "Tarih"}));
    QList<GridExport::RowKind> kinds;
    for (const GridExport::Row& r : out.rows) kinds << r.kind;
    using K = GridExport::RowKind;
    // ANKARA has two records and BURSA one, each group closed by its footer, with the grid's own
    // footer as the last row.
    QCOMPARE(kinds,
             QList<K>({K::Group, K::Data, K::Data, K::GroupFooter, K::Group, K::Data, K::GroupFooter, K::Footer}));
    QCOMPARE(out.rows[0].values.value(0).toString(), QStringLiteral("Şehir : ANKARA"));
    // Values keep their types instead of the shown text: the amount is a double, the key a 64-bit
    // integer, the date a moment at midnight. A spreadsheet can then calculate with them.
    const QVariantList first = out.rows[1].values;
    QCOMPARE(first.size(), 3);
    QCOMPARE(first[0].typeId(), QMetaType::Double);
    QCOMPARE(first[0].toDouble(), 10.5);
    QCOMPARE(first[1].typeId(), QMetaType::LongLong);
    QCOMPARE(first[1].toLongLong(), 1);
    QCOMPARE(first[2].toDateTime(), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    QCOMPARE(out.rows[2].values[0].toDouble(), 1234.25);
    // ANKARA is 10.5 + 1234.25 = 1244.75, and BURSA's 20 brings the last row to 1264.75.
    QCOMPARE(out.rows[3].values[0].toDouble(), 1244.75);
    QCOMPARE(out.rows.last().values[0].toDouble(), 1264.75);
}

// Asks the grid for the colours of chosen cells and then reads pixels of the painted view, so a
// rule that is known but not drawn would fail too.
void TestDataGrid::colourRule_paintsOnlyMatchingCells()
{
    World w;
    w.insertPlain(10);  // TUTAR = key * 1.5
    w.open(50);
    DataGrid grid;
    grid.setDataset(&w.dataset);
    const QColor red(200, 0, 0), yellow(255, 255, 0);
    // A rule gets the cell's value and its row. Returning empty CellColours leaves the cell as the
    // style draws it.
    grid.addColourRule(QStringLiteral("TUTAR"), [red](const QVariant& v, int) {
        return v.toDouble() > 10 ? CellColours{red, Qt::white} : CellColours{};
    });
    // A rule may look at other fields of the same row.
    const int tutar = w.dataset.fieldIndex(QStringLiteral("TUTAR"));
    // Ignores its own value and decides by the amount in the same row: key 1 has 1.5 and is
    // marked, key 2 has exactly 3.0 and is not.
    grid.addColourRule(QStringLiteral("AD"), [&w, yellow, tutar](const QVariant&, int row) {
        return w.dataset.value(row, tutar).toDouble() < 3 ? CellColours{yellow, {}} : CellColours{};
    });
    grid.resize(700, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    QCOMPARE(grid.cellColours(8, QStringLiteral("TUTAR")).background, red);  // 13.5
    QCOMPARE(grid.cellColours(8, QStringLiteral("TUTAR")).foreground, QColor(Qt::white));
    QVERIFY(!grid.cellColours(5, QStringLiteral("TUTAR")).background.isValid());  // 9.0
    QCOMPARE(grid.cellColours(0, QStringLiteral("AD")).background, yellow);       // 1.5
    QVERIFY(!grid.cellColours(1, QStringLiteral("AD")).background.isValid());     // 3.0 is not below 3

    // The painted cells show it (row 0 is current and selected, so look below it).
    QTableView* view = grid.view();
    const QImage image = view->viewport()->grab().toImage();
    // Reads a point 3 pixels inside the left edge at half height, to meet the background rather
    // than a letter.
    auto pixel = [&](int row, int column) {
        const QRect cell = view->visualRect(view->model()->index(row, column));
        return QColor(image.pixel(cell.left() + 3, cell.center().y()));
    };
    QCOMPARE(pixel(8, tutar), red);
    QVERIFY(pixel(5, tutar) != red);
    // Row 1 holds 3.0 and stays uncoloured, so the red is not spread over the whole column.
    QVERIFY(pixel(1, tutar) != red);
}

void TestDataGrid::cells_paintAsTheStyleDrawsThem_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::newRow("one line a cell") << false;
    QTest::newRow("words wrapped") << true;
}

// The grid's delegate paints cells in its own way and must give the same picture as the style. The
// view is painted with each of the two delegates and compared pixel by pixel.
void TestDataGrid::cells_paintAsTheStyleDrawsThem()
{
    QFETCH(bool, wordWrap);
    World w;
    // Chosen to meet the cases where the two could part: empty cells, blanks at both ends,
    // negative amounts and zero, a single letter with marks above and below, and names far too
    // long for their column.
    w.insert({{1, QStringLiteral("Şükrü Öztürk"), QStringLiteral("İZMİR"), 1234.5, 3, QDate(2026, 1, 2)},
              {2, QStringLiteral("Çağlayan Isıtma Doğalgaz Tesisat Şti."), QString(), {}, 0, {}},
              {3, QStringLiteral("ğ"), QStringLiteral("ISPARTA"), -7.25, 12, QDate(2026, 12, 31)},
              {4, QStringLiteral("  iki boşluklu  "), QStringLiteral("ANKARA "), 0.0, -4, QDate(2025, 2, 28)},
              {5, QStringLiteral("Öğüt Çelik Döküm Makina San. Tic. A.Ş."), QStringLiteral("İÇEL"), -98765.43, 7,
               QDate(2026, 6, 15)}});
    w.open();
    DataGrid grid;
    grid.setDataset(&w.dataset);
    grid.setColumnWidth(QStringLiteral("AD"), 120);  // the long names are elided
    grid.setColumnWidth(QStringLiteral("TUTAR"), 40);
    grid.view()->setWordWrap(wordWrap);  // a long name wraps, a short one stays one line
    // Coloured cells take part as well; -7.25 and -98765.43 match the rule.
    grid.addColourRule(QStringLiteral("TUTAR"), [](const QVariant& v, int) {
        return v.toDouble() < 0 ? CellColours{QColor(255, 255, 0), QColor(200, 0, 0)} : CellColours{};
    });
    grid.resize(700, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // A selected row, and the current cell with the focus on another.
    clickRow(grid, 0);
    clickRow(grid, 2, Qt::ControlModifier);
    clickRow(grid, 4, Qt::ControlModifier);  // a selected row with elided cells
    QTableView* view = grid.view();
    // A cell with the focus is drawn differently, so both pictures must be taken while the view
    // has it.
    view->setFocus();

    // Kept for switching back: the view does not own its delegate, and setItemDelegate does not
    // delete the old one.
    QAbstractItemDelegate* own = view->itemDelegate();
    // Looks the colours up by the field name that the model keeps for the column. The view's row
    // can be passed on as it is, because this grid is neither grouped nor sorted. The view owns
    // the new delegate.
    auto* styleDrawn = new StyleDrawnDelegate(
        [&grid, view](const QModelIndex& index) {
            return grid.cellColours(
                index.row(),
                view->model()->headerData(index.column(), Qt::Horizontal, DatasetModel::FieldNameRole).toString());
        },
        view);
    // Texts too wide are elided as the view asks, at either end or between.
    for (const Qt::TextElideMode mode : {Qt::ElideRight, Qt::ElideLeft, Qt::ElideMiddle}) {
        view->setTextElideMode(mode);
        view->setItemDelegate(own);
        const QImage ours = view->viewport()->grab().toImage();
        view->setItemDelegate(styleDrawn);
        const QImage styled = view->viewport()->grab().toImage();
        // Equal sizes are needed before the loop, which reads both images at the same coordinates.
        QCOMPARE(ours.size(), styled.size());
        int differing = 0;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x) differing += ours.pixel(x, y) != styled.pixel(x, y);
        // Not one pixel may differ, so a shift of a text by one pixel fails as well.
        QCOMPARE(differing, 0);
    }
}

void TestDataGrid::gridLines_paintAsTheTableDrawsThem_data()
{
    QTest::addColumn<int>("width");
    // An empty list of parts means the whole view; otherwise just those rectangles are painted, as
    // after a partial update.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("scrolledBy");
    QTest::addColumn<QList<QRect>>("dirty");
    // Columns wider than the view or narrower, rows fewer than its height or
    // more; the whole view and parts of it, some past the last column or row.
    QTest::newRow("whole view") << 420 << 4 << 0 << QList<QRect>{};
    QTest::newRow("scrolled sideways") << 420 << 30 << 37 << QList<QRect>{};
    // Scrolled by 11 pixels, with rectangles that begin and end inside cells, so lines cut off at
    // either end are compared too.
    QTest::newRow("parts") << 420 << 4 << 11
                           << QList<QRect>{QRect(5, 3, 60, 50), QRect(90, 40, 300, 9), QRect(10, 150, 200, 40)};
    QTest::newRow("columns end short") << 900 << 4 << 0 << QList<QRect>{};
    QTest::newRow("parts past the columns")
        << 900 << 30 << 0 << QList<QRect>{QRect(300, 20, 560, 30), QRect(700, 60, 100, 100), QRect(0, 170, 880, 7)};
}

// Paints the same region twice, first with the grid's own lines and then with those of QTableView,
// and wants identical pictures.
void TestDataGrid::gridLines_paintAsTheTableDrawsThem()
{
    QFETCH(int, width);
    QFETCH(int, rows);
    QFETCH(int, scrolledBy);
    QFETCH(QList<QRect>, dirty);
    World w;
    w.insertPlain(rows);
    w.open();
    DataGrid grid;
    grid.setDataset(&w.dataset);
    // The hidden column leaves a gap in the logical numbers, so lines placed by logical position
    // would stand in the wrong places.
    grid.setColumnVisible(QStringLiteral("SEHIR"), false);
    grid.setColumnWidth(QStringLiteral("AD"), 150);
    grid.resize(width, 220);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    clickRow(grid, 1);
    QTableView* view = grid.view();
    view->horizontalScrollBar()->setValue(scrolledBy);
    QWidget* port = view->viewport();
    QRegion region;
    // The rectangles are united into one region. With none given the region is empty and the whole
    // viewport is taken.
    for (const QRect& r : dirty) region += r;
    if (region.isEmpty()) region = port->rect();
    // Magenta shows through wherever nothing is painted, so a pixel that one way paints and the
    // other leaves is counted. DrawChildren without DrawWindowBackground keeps the widget's
    // background from covering it.
    const auto paint = [&] {
        QImage image(port->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        port->render(&image, QPoint(), region, QWidget::DrawChildren);
        return image;
    };
    const QImage ours = paint();
    // The qualified name reaches QTableView's own setter. It changes the view for good, so the
    // grid's own picture has to be taken before it.
    view->QTableView::setGridStyle(Qt::SolidLine);  // the table draws its own lines
    const QImage table = paint();
    int differing = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) differing += ours.pixel(x, y) != table.pixel(x, y);
    QCOMPARE(differing, 0);
    // The lines are there: a grid cell's right edge differs from its inside.
    const QRect cell = view->visualRect(view->model()->index(1, grid.view()->horizontalHeader()->logicalIndexAt(60)));
    // Two pictures without lines would be equal as well, hence this check. It applies where the
    // whole view was painted, since a partial region may miss the cell.
    QVERIFY(!dirty.isEmpty() || ours.pixel(cell.right() + 1, cell.center().y()) != ours.pixel(cell.center()));
}

void TestDataGrid::scrollBar_atRestPaintsAsQScrollBar_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QRect>("dirty");
    // Heights, values and ranges vary the length and place of the handle. An empty rectangle
    // stands for painting the whole bar.
    QTest::newRow("tall, at the top") << 635 << 0 << 40 << true << QRect();
    QTest::newRow("tall, between") << 635 << 17 << 40 << true << QRect();
    QTest::newRow("tall, at the end, long list") << 700 << 5000 << 5000 << true << QRect();
    QTest::newRow("a part across two bands") << 635 << 17 << 40 << true << QRect(0, 50, 14, 100);
    QTest::newRow("not a whole band long") << 150 << 3 << 10 << true << QRect();
    // A range from 0 to 0 leaves nothing to scroll, and the bar is switched off as well.
    QTest::newRow("disabled") << 400 << 0 << 0 << false << QRect();
}

// Gives a plain QScrollBar and a BandedScrollBar the same settings and the same region, and
// compares what each one paints.
void TestDataGrid::scrollBar_atRestPaintsAsQScrollBar()
{
    QFETCH(int, height);
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(bool, enabled);
    QFETCH(QRect, dirty);
    QScrollBar plain(Qt::Vertical);
    BandedScrollBar banded(Qt::Vertical);
    QImage images[2];
    int i = 0;
    for (QScrollBar* bar : {&plain, static_cast<QScrollBar*>(&banded)}) {
        // The range has to be set before the value, because QScrollBar keeps a value inside its
        // range. With the default maximum of 99, a value of 5000 would be cut.
        bar->setRange(0, maximum);
        bar->setPageStep(30);
        bar->setValue(value);
        bar->setEnabled(enabled);
        // As wide as the bar itself asks to be. The height alone comes from the case, so a
        // differing width hint would also come to light.
        bar->resize(bar->sizeHint().width(), height);
        QImage& image = images[i++];
        image = QImage(bar->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        bar->render(&image, QPoint(), dirty.isNull() ? QRegion(bar->rect()) : QRegion(dirty));
    }
    int differing = 0;
    for (int y = 0; y < images[0].height(); ++y)
        for (int x = 0; x < images[0].width(); ++x) differing += images[0].pixel(x, y) != images[1].pixel(x, y);
    QCOMPARE(differing, 0);
    // The bar was painted where asked.
    QVERIFY(images[1].pixel(images[1].width() / 2, dirty.isNull() ? height / 2 : dirty.center().y()) !=
            QColor(Qt::magenta).rgba());
}

// Arranges one grid by code and by its header, saves it, and restores the file into a second grid
// over a new dataset. Nothing but the file joins the two.
void TestDataGrid::layout_comesBackInANewGrid()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("CARITABLOAYAR.ini"));
    World w;
    w.insertPlain(5);
    w.open();
    {
        DataGrid grid;
        grid.setDataset(&w.dataset);
        // The opening order is KAYITNO, AD, SEHIR, TUTAR, ADET, TARIH. The first move puts TUTAR
        // at the front; the second takes KAYITNO to place 3, giving TUTAR, AD, SEHIR, KAYITNO,
        // ADET, TARIH.
        grid.moveColumn(QStringLiteral("TUTAR"), 0);
        grid.moveColumn(QStringLiteral("KAYITNO"), 3);
        grid.setColumnWidth(QStringLiteral("AD"), 234);
        grid.setColumnWidth(QStringLiteral("TUTAR"), 77);
        grid.setColumnVisible(QStringLiteral("SEHIR"), false);
        grid.setGroupFields({QStringLiteral("ADET")});
        grid.addFooterSummary(QStringLiteral("TUTAR"), SummaryKind::Sum, QStringLiteral("#,##0.00"));
        grid.addGroupSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
        // A user dragging a column in the header is kept as well.
        QHeaderView* header = grid.view()->horizontalHeader();
        // moveSection takes visual places, so the logical index of TARIH is converted first. Going
        // through the header stands for a user's drag, which the grid learns of without its own
        // moveColumn.
        header->moveSection(header->visualIndex(w.dataset.fieldIndex(QStringLiteral("TARIH"))), 1);
        // SEHIR is hidden but keeps its place in the order, so it comes back there when it is
        // shown again.
        QCOMPARE(grid.columnOrder(), QStringList({"TUTAR", "TARIH", "AD", "SEHIR", "KAYITNO", "ADET"}));
        QVERIFY(grid.saveLayout(file));
    }
    // Read past the grid's own loader, so the name of the section in the file is itself part of
    // what is checked.
    QSettings ini(file, QSettings::IniFormat);
    QVERIFY(ini.childGroups().contains(QStringLiteral("GridView")));

    Dataset again(w.t.db(), w.t.db().defaultTransaction());
    again.setSql(QStringLiteral("select * from HAREKET order by KAYITNO"));
    again.open();
    DataGrid grid;
    grid.setDataset(&again);
    // Before restoring, the grid has the order of the select, so the order checked next can only
    // come from the file.
    QCOMPARE(grid.columnOrder(), QStringList({"KAYITNO", "AD", "SEHIR", "TUTAR", "ADET", "TARIH"}));
    QVERIFY(grid.restoreLayout(file));
    QCOMPARE(grid.columnOrder(), QStringList({"TUTAR", "TARIH", "AD", "SEHIR", "KAYITNO", "ADET"}));
    QCOMPARE(grid.columnWidth(QStringLiteral("AD")), 234);
    QCOMPARE(grid.columnWidth(QStringLiteral("TUTAR")), 77);
    QVERIFY(!grid.isColumnVisible(QStringLiteral("SEHIR")));
    QVERIFY(grid.isColumnVisible(QStringLiteral("TARIH")));
    QCOMPARE(grid.groupFields(), QStringList({"ADET"}));
    QVERIFY(grid.isGrouped());
    QCOMPARE(grid.footerSummaries(),
             QList<SummaryItem>({{QStringLiteral("TUTAR"), SummaryKind::Sum, QStringLiteral("#,##0.00")}}));
    QCOMPARE(grid.groupSummaries(), QList<SummaryItem>({{QStringLiteral("KAYITNO"), SummaryKind::Count, {}}}));
    // The restored summary also calculates: 1.5 * (1 + 2 + 3 + 4 + 5) = 22.5.
    QCOMPARE(grid.footerText(QStringLiteral("TUTAR")), QStringLiteral("22,50"));

    // The layout outlives reopening the dataset.
    again.refresh();
    QCOMPARE(grid.columnOrder(), QStringList({"TUTAR", "TARIH", "AD", "SEHIR", "KAYITNO", "ADET"}));
    QCOMPARE(grid.columnWidth(QStringLiteral("AD")), 234);
    QVERIFY(!grid.isColumnVisible(QStringLiteral("SEHIR")));
}

void TestDataGrid::reopen_tellsTheGridOnceAndKeepsItsColumns_data()
{
    QTest::addColumn<QString>("sql");  // empty: open() again on the open statement
    QTest::addColumn<bool>("sameStatement");
    QTest::newRow("opened again") << QString() << true;
    QTest::newRow("the same statement") << QStringLiteral("select * from HAREKET order by KAYITNO") << true;
    // All six fields in another order. Columns arranged by number would now belong to other
    // fields.
    QTest::newRow("its columns in another order")
        << QStringLiteral("select TARIH, ADET, TUTAR, SEHIR, AD, KAYITNO from HAREKET order by KAYITNO") << false;
    QTest::newRow("fewer columns") << QStringLiteral("select KAYITNO, AD, TUTAR, SEHIR from HAREKET order by KAYITNO")
                                   << false;
}

// A shown and arranged grid is opened again in several ways. The test counts the signals the views
// receive and then checks that the arrangement, which is tied to field names, is still there.
void TestDataGrid::reopen_tellsTheGridOnceAndKeepsItsColumns()
{
    QFETCH(QString, sql);
    QFETCH(bool, sameStatement);
    World w;
    w.insertPlain(5);
    w.open();
    DataGrid grid;
    grid.setDataset(&w.dataset);
    // Also puts these three columns at the front in this order, which the check after the
    // reopening expects.
    grid.setVisibleColumns({QStringLiteral("AD"), QStringLiteral("TUTAR"), QStringLiteral("KAYITNO")});
    grid.setColumnWidth(QStringLiteral("AD"), 150);
    grid.resize(600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    // The spies are attached after the first opening, so they count nothing but the reopening.
    QSignalSpy resets(&w.dataset, &Dataset::reset);
    QSignalSpy sections(grid.view()->horizontalHeader(), &QHeaderView::sectionCountChanged);
    QList<int> states;
    connect(&w.dataset, &Dataset::stateChanged, &grid, [&states](Dataset::State s) { states << int(s); });
    // A plain open() repeats the statement already set. Otherwise ListStatement sets its text and
    // opens it, which has to notice by itself that the statement is the same.
    if (sql.isEmpty())
        w.dataset.open();
    else
        columns::ListStatement{sql, {}}.openIn(w.dataset);

    // The same statement again: one reset for the closing and the opening, so
    // the header keeps its sections. Another statement closes first.
    QCOMPARE(resets.count(), sameStatement ? 1 : 2);
    QCOMPARE(states, sameStatement ? QList<int>({int(Dataset::State::Browse)})
                                   : QList<int>({int(Dataset::State::Inactive), int(Dataset::State::Browse)}));
    // No change in the number of sections is announced for the same statement. For another one the
    // sections vanish with the closing and come back with the opening.
    QCOMPARE(sections.isEmpty(), sameStatement);
    QCOMPARE(grid.columnOrder().mid(0, 3), QStringList({"AD", "TUTAR", "KAYITNO"}));
    QCOMPARE(grid.columnWidth(QStringLiteral("AD")), 150);
    QVERIFY(grid.isColumnVisible(QStringLiteral("TUTAR")));
    QVERIFY(!grid.isColumnVisible(QStringLiteral("SEHIR")));
    QCOMPARE(grid.currentDatasetRow(), 0);
    const QAbstractItemModel* model = grid.view()->model();
    QCOMPARE(model->rowCount(), 5);
    // The column is looked up by name because its number differs between the statements; row 4
    // holds key 5.
    QCOMPARE(model->index(4, w.dataset.fieldIndex(QStringLiteral("AD"))).data().toString(), QStringLiteral("Cari 5"));
    QCOMPARE(
        model->headerData(w.dataset.fieldIndex(QStringLiteral("KAYITNO")), Qt::Horizontal, DatasetModel::FieldNameRole)
            .toString(),
        QStringLiteral("KAYITNO"));
}

// An opening that fails half way must leave the dataset and the grid both closed and empty, with
// no rows of the earlier opening still shown.
void TestDataGrid::reopen_failingStatementLeavesTheGridClosed()
{
    World w;
    w.insertPlain(3);
    const QString sql = QStringLiteral("select * from HAREKET where KAYITNO >= :k order by KAYITNO");
    // The value is set before the opening, which binds it: 2 leaves keys 2 and 3 of the three.
    w.dataset.setParam(QStringLiteral("k"), 2);
    w.open(50, sql);
    DataGrid grid;
    grid.setDataset(&w.dataset);
    QCOMPARE(grid.view()->model()->rowCount(), 2);
    QSignalSpy resets(&w.dataset, &Dataset::reset);
    QList<int> states;
    connect(&w.dataset, &Dataset::stateChanged, &grid, [&states](Dataset::State s) { states << int(s); });
    bool failed = false;
    // The text is unchanged and "iki" cannot be compared with an INTEGER column. This is the path
    // on which the closing is normally not announced apart, so the failure has to announce it. The
    // kind of exception does not matter to the test.
    try {
        // The same statement with a value the server cannot take.
        columns::ListStatement{sql, {{QStringLiteral("k"), QStringLiteral("iki")}}}.openIn(w.dataset);
    } catch (...) {
        failed = true;
    }
    QVERIFY(failed);
    QVERIFY(!w.dataset.isOpen());
    // The views hear of the closing even though the opening failed.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(states, QList<int>({int(Dataset::State::Inactive)}));
    QCOMPARE(grid.view()->model()->rowCount(), 0);
    // The columns are gone along with the rows, since a closed dataset has no fields to show.
    QCOMPARE(grid.view()->model()->columnCount(), 0);
}

void TestDataGrid::layout_restoreSkipsVanishedFieldsAndKeepsNewOnesVisible()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("CHTABLOAYAR.ini"));
    // Written by hand and not by a grid, to have a file that does not fit the list: ESKIALAN is
    // not in the select below, and the select's TUTAR is not in the file.
    GridLayout saved;
    saved.columns = {{QStringLiteral("ESKIALAN"), 50, true},
                     {QStringLiteral("AD"), 120, true},
                     {QStringLiteral("KAYITNO"), 60, false}};
    saved.groupFields = {QStringLiteral("ESKIALAN")};
    saved.footerSummaries = {{QStringLiteral("ESKIALAN"), SummaryKind::Sum, {}}};
    QVERIFY(saved.save(file));

    World w;
    w.insertPlain(3);
    w.open(50, QStringLiteral("select KAYITNO, AD, TUTAR from HAREKET"));
    DataGrid grid;
    grid.setDataset(&w.dataset);
    // A missing file gives false and leaves the columns as they were.
    QVERIFY(!grid.restoreLayout(dir.filePath(QStringLiteral("YOKTABLOAYAR.ini"))));
    QCOMPARE(grid.columnOrder(), QStringList({"KAYITNO", "AD", "TUTAR"}));

    QVERIFY(grid.restoreLayout(file));
    // The known fields take the file's order, and TUTAR, which the file does not name, follows
    // after them and is visible.
    QCOMPARE(grid.columnOrder(), QStringList({"AD", "KAYITNO", "TUTAR"}));
    QCOMPARE(grid.view()->model()->columnCount(), 3);
    QVERIFY(grid.isColumnVisible(QStringLiteral("TUTAR")));
    QVERIFY(!grid.isColumnVisible(QStringLiteral("KAYITNO")));
    QCOMPARE(grid.columnWidth(QStringLiteral("AD")), 120);
    // The grouping and the summary named just the vanished field, so both end up empty and do not
    // point at a column that is not there.
    QVERIFY(grid.groupFields().isEmpty());
    QVERIFY(grid.footerSummaries().isEmpty());
    // Nothing of the vanished field is written back.
    QVERIFY(grid.saveLayout(file));
    const std::optional<GridLayout> back = GridLayout::load(file);
    QVERIFY(back);
    QStringList fields;
    for (const GridColumnLayout& c : back->columns) fields << c.field;
    QCOMPARE(fields, QStringList({"AD", "KAYITNO", "TUTAR"}));
}

void TestDataGrid::lazyList_fetchesAllRowsOnlyWhenAFeatureNeedsThem_data()
{
    QTest::addColumn<QString>("feature");
    QTest::newRow("footer summary") << "summary";
    QTest::newRow("grouping") << "group";
    QTest::newRow("export") << "export";
    QTest::newRow("the grid's own tools") << "tools";
}

// Opens 500 rows with a batch of 50 and shows the grid, which must not read further by itself.
// Then one feature is used, and all rows must be there.
void TestDataGrid::lazyList_fetchesAllRowsOnlyWhenAFeatureNeedsThem()
{
    QFETCH(QString, feature);
    World w;
    w.insertPlain(500);
    w.open(50);
    DataGrid grid;
    grid.setDataset(&w.dataset);
    // A colour rule looks at the cells being painted, so having one is no reason to read the whole
    // list.
    grid.addColourRule(QStringLiteral("TUTAR"), [](const QVariant&, int) { return CellColours{Qt::green, {}}; });
    grid.resize(500, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();
    QVERIFY(!w.dataset.isAllFetched());
    QCOMPARE(w.dataset.rowCount(), 50);

    if (feature == QLatin1String("summary")) {
        grid.addFooterSummary(QStringLiteral("TUTAR"), SummaryKind::Sum);
        QVERIFY(w.dataset.isAllFetched());
        // The amounts are 1.5 times the keys, and the keys 1 to 500 add up to 500 * 501 / 2 =
        // 125250, so the sum is 187875.
        QCOMPARE(grid.footerValue(QStringLiteral("TUTAR")).toDouble(), 1.5 * 500 * 501 / 2);
    } else if (feature == QLatin1String("group")) {
        grid.setGroupFields({QStringLiteral("SEHIR")});
        QVERIFY(w.dataset.isAllFetched());
        // 500 records and a heading for each of the three cities. No group summary was set, so
        // there are no footer rows to count.
        QCOMPARE(grid.view()->model()->rowCount(), 503);
    } else if (feature == QLatin1String("tools")) {
        // "Tablo Özelliklerini Ac": every row, and the heading's menu filters and groups.
        openTableTools(grid);
        QVERIFY(w.dataset.isAllFetched());
        QVERIFY(grid.isGroupPanelVisible());
        QVERIFY(grid.isColumnFilterEnabled());
        grid.setGroupFields({QStringLiteral("SEHIR")});
        QCOMPARE(grid.view()->model()->rowCount(), 503);
    } else {
        // Neither groups nor a footer are set, so the export has exactly one row for each record.
        QCOMPARE(grid.exportRows().rows.size(), 500);
    }
    QCOMPARE(w.dataset.rowCount(), 500);
    QVERIFY(grid.view()->model()->rowCount() >= 500);
}

// By default a click on a heading is just reported, since the window orders by its select. With
// client sorting on, the grid reorders its own rows as well.
void TestDataGrid::headerClick_sortsOnlyWhenAsked()
{
    World w;
    w.insertPlain(6, {{1, QStringLiteral("Zeynep")},
                      {2, QStringLiteral("İlker")},
                      {3, QStringLiteral("Çağrı")},
                      {4, QStringLiteral("Işık")},
                      {5, QStringLiteral("Ceren")},
                      {6, QStringLiteral("Ahmet")}});
    w.open(2);
    DataGrid grid;
    grid.setDataset(&w.dataset);
    grid.resize(600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicked(&grid, &DataGrid::headerFieldClicked);
    QHeaderView* header = grid.view()->horizontalHeader();
    const int ad = w.dataset.fieldIndex(QStringLiteral("AD"));
    // Clicks 10 pixels inside the section's left edge, away from the border where a press would
    // resize it.
    auto clickHeader = [&] {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(ad) + 10, header->height() / 2));
    };
    // Reads the names through the view's model, so it gives the order shown and not that of the
    // dataset.
    auto names = [&] {
        QStringList out;
        for (int r = 0; r < grid.view()->model()->rowCount(); ++r)
            out << grid.view()->model()->index(r, ad).data().toString();
        return out;
    };

    // The window ordered by its select and marks that column; a click only tells it.
    grid.setSortIndicator(QStringLiteral("KAYITNO"), Qt::AscendingOrder);
    const QStringList selected = names();
    clickHeader();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toString(), QStringLiteral("AD"));
    QCOMPARE(names(), selected);
    QCOMPARE(names().first(), QStringLiteral("Zeynep"));
    // The mark stays on the column the window ordered by, although Qt's header would by itself
    // move it to the clicked one.
    QCOMPARE(header->sortIndicatorSection(), w.dataset.fieldIndex(QStringLiteral("KAYITNO")));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // From here on the same click sorts: the first time ascending, the second time descending.
    grid.setClientSortEnabled(true);
    clickHeader();
    QCOMPARE(names(), QStringList({"Ahmet", "Ceren", "Çağrı", "Işık", "İlker", "Zeynep"}));
    clickHeader();
    QCOMPARE(names(), QStringList({"Zeynep", "İlker", "Işık", "Çağrı", "Ceren", "Ahmet"}));
    // The click is still reported when the grid sorts: one from before the switch and two after
    // it.
    QCOMPARE(clicked.count(), 3);
    QCOMPARE(header->sortIndicatorSection(), ad);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

// Checks the panel's text and then drops columns on it at different places; the place decides the
// level of the group.
void TestDataGrid::groupPanel_showsHintAndGroupsByDroppedColumns()
{
    World w;
    w.insertPlain(6);
    w.open();
    DataGrid grid;
    grid.setDataset(&w.dataset);
    grid.setGroupPanelVisible(true);
    auto* panel = grid.findChild<DataGridGroupPanel*>();
    QVERIFY(panel);
    QCOMPARE(panel->hint(), QStringLiteral("Gruplamak istediğiniz kolonu buraya sürükleyin"));
    grid.setGroupPanelText(QStringLiteral("Gruplamak istediğiniz sutunu buraya sürükleyin"));
    QCOMPARE(panel->hint(), QStringLiteral("Gruplamak istediğiniz sutunu buraya sürükleyin"));
    grid.resize(600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    // Sends the events straight to the panel, as a real drag would run its own event loop. The
    // payload is the field name in UTF-8 under the panel's type, and the enter event comes before
    // the drop as Qt delivers them.
    auto drop = [&](const QString& field, QPoint at) {
        QMimeData mime;
        mime.setData(DataGridGroupPanel::mimeType(), field.toUtf8());
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &enter);
        QDropEvent event(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &event);
    };
    drop(QStringLiteral("SEHIR"), QPoint(300, 5));
    QCOMPARE(grid.groupFields(), QStringList({"SEHIR"}));
    QVERIFY(grid.isGrouped());
    drop(QStringLiteral("AD"), QPoint(1, 5));  // before the first box: outermost
    QCOMPARE(grid.groupFields(), QStringList({"AD", "SEHIR"}));
    // AD is already a group, so the drop moves it and does not add it a second time.
    drop(QStringLiteral("AD"), QPoint(590, 5));  // moved behind SEHIR
    QCOMPARE(grid.groupFields(), QStringList({"SEHIR", "AD"}));
}

void TestDataGrid::gridTexts_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("turkish");
    QTest::newRow("group box") << "Drag a column header here to group by that column"
                               << "Gruplamak istediğiniz kolonu buraya sürükleyin";
    QTest::newRow("empty grid") << "<No data to display>"
                                << "<Gösterilecek kayıt yok>";
    QTest::newRow("delete selected") << "Delete all selected records?"
                                     << "Seçili tüm kayıtlar silinsin mi ?";
    QTest::newRow("all") << "(All)"
                         << "Hepsi";
    QTest::newRow("blanks") << "(NonBlanks)"
                            << "(Boş olmayanlar)";
    QTest::newRow("is not blank") << "is not blank"
                                  << "boşluk değil";
    // Upper and lower case texts are separate entries: this one is answered in capitals, the next
    // in small letters.
    QTest::newRow("not and") << "NOT AND"
                             << "VE DEĞİL";
    QTest::newRow("and lower") << "and"
                               << "ve";
    QTest::newRow("show rows") << "Show rows where:"
                               << "Satırları goster";
    // The part after the bar is the file pattern and must come through untouched, or the file
    // dialog would find nothing.
    QTest::newRow("filter files") << "Filters (*.flt)|*.flt"
                                  << "Filtreler (*.flt)|*.flt";
    QTest::newRow("cancel") << "Cancel"
                            << "İptal";
    // A text that the table does not know comes back as it was given, so it is still shown, though
    // in English.
    QTest::newRow("unknown stays") << "Something else"
                                   << "Something else";
}

void TestDataGrid::gridTexts()
{
    QFETCH(QString, english);
    QFETCH(QString, turkish);
    QCOMPARE(gridtexts::cxGridToTr(english), turkish);
}

// Compares pictures of the viewport with and without the text. They must differ while the list is
// empty and be equal as soon as there is a row.
void TestDataGrid::emptyGrid_paintsItsText()
{
    World w;
    w.open();
    DataGrid grid;
    grid.setDataset(&w.dataset);
    QCOMPARE(grid.emptyText(), QStringLiteral("<Gösterilecek kayıt yok>"));
    grid.setEmptyText(gridtexts::entryEmptyText());
    QCOMPARE(grid.emptyText(), QStringLiteral("<Hiç Kayıt Yok. Yeni Kayıt İçin YENİ yazısına-ikonuna basın ve "
                                              "bilgileri girip kaydedin.>"));
    grid.resize(500, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Taken with the longer entry text set, to be compared with the picture after the text is
    // removed.
    const QImage withText = grid.view()->viewport()->grab().toImage();
    grid.setEmptyText(QString());
    const QImage blank = grid.view()->viewport()->grab().toImage();
    QVERIFY(withText != blank);
    // With rows there is nothing to say.
    grid.setEmptyText(gridtexts::listEmptyText());
    w.insertPlain(1);
    // The row was added after the opening, so the dataset has to read again before the grid knows
    // of it.
    w.dataset.refresh();
    QCOMPARE(grid.view()->model()->rowCount(), 1);
    const QImage rows = grid.view()->viewport()->grab().toImage();
    grid.setEmptyText(QString());
    // Removing the text changes nothing in the picture now, which shows that it was not painted
    // behind the rows either.
    QCOMPARE(grid.view()->viewport()->grab().toImage(), rows);
}

namespace {

// The rows every filter case runs over.
const QList<Row> kFilterRows = {
    {1, QStringLiteral("Satış faturası"), QStringLiteral("ANKARA"), 1234.5, 1, QDate(2024, 3, 1)},
    {2, QStringLiteral("İade"), QStringLiteral("İZMİR"), -99.0, 2, QDate(2024, 3, 2)},
    {3, QStringLiteral("Tahsilat"), QStringLiteral("ISPARTA"), QVariant(), 3, {}},
    {4, QStringLiteral("iade 2"), QString(), 100.0, 4, QDate(2024, 4, 1)},
};

}  // namespace

void TestDataGrid::columnFilter_conditions_data()
{
    // The operator travels as an int and is cast back in the test. An empty value goes with the
    // two conditions that need none, blank and not blank.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("op");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QList<int>>("keys");
    /// What the filter's statement form selects where it is not `keys`: the
    /// server compares texts as stored, without the Turkish folding.
    QTest::addColumn<QVariant>("fromServer");
    using Op = GridFilter::Op;
    // Fills one line of the table. Without the last argument fromServer stays invalid, and the
    // statement must select the same keys as the grid.
    const auto row = [](const char* name, const char* field, Op op, const QVariant& value, QList<int> keys,
                        const QVariant& fromServer = {}) {
        QTest::newRow(name) << QString::fromLatin1(field) << static_cast<int>(op) << value << keys << fromServer;
    };
    // Numbers compare as numbers, typed with Turkish separators; an empty cell never compares.
    row("number greater", "TUTAR", Op::Greater, QStringLiteral("100"), {1});
    // The limit itself belongs to the result: key 4 has exactly 100, so it is in here and missing
    // from the line above.
    row("number greater or equal", "TUTAR", Op::GreaterOrEqual, QStringLiteral("100"), {1, 4});
    // The dot groups thousands and the comma begins the decimals, so this is 1234.5.
    row("number typed with separators", "TUTAR", Op::Equals, QStringLiteral("1.234,50"), {1});
    row("number less", "TUTAR", Op::Less, QStringLiteral("0"), {2});
    row("not a number matches nothing", "TUTAR", Op::Equals, QStringLiteral("abc"), {});
    // In SQL a null compared with 100 is not true, so a plain "<>" would lose key 3. The same keys
    // are expected of the statement, which must therefore let the empty cell through.
    row("not equal keeps the empty cell", "TUTAR", Op::NotEquals, QStringLiteral("100"), {1, 2, 3});
    // Dates compare as days.
    row("date from", "TARIH", Op::GreaterOrEqual, QStringLiteral("02.03.2024"), {2, 4});
    row("date equal", "TARIH", Op::Equals, QStringLiteral("01.03.2024"), {1});
    // Texts by the Turkish rules, "i" and "İ" alike.
    row("begins with, Turkish i", "AD", Op::BeginsWith, QStringLiteral("iade"), {2, 4},
        QVariant::fromValue(QList<int>{4}));
    // In the grid İADE also covers "İade" and "iade 2", which leaves 1 and 3. In the database no
    // name begins with those capitals, so all four rows pass.
    row("does not begin with", "AD", Op::NotBeginsWith, QStringLiteral("İADE"), {1, 3},
        QVariant::fromValue(QList<int>{1, 2, 3, 4}));
    // Typed as stored, the text does exclude key 2 on the server, but "iade 2" begins with another
    // letter there and stays.
    row("does not begin with, as stored", "AD", Op::NotBeginsWith, QStringLiteral("İade"), {1, 3},
        QVariant::fromValue(QList<int>{1, 3, 4}));
    // A typed quote or pattern sign is a value like any other.
    row("a quote is a value", "AD", Op::Equals, QStringLiteral("x' or '1'='1"), {});
    // Taken as a pattern it would match every name. As a plain character it matches none, since no
    // name ends with it.
    row("a pattern sign is a value", "AD", Op::EndsWith, QStringLiteral("%"), {});
    row("contains", "AD", Op::Contains, QStringLiteral("fatura"), {1});
    // All four names contain an a, so nothing is left.
    row("does not contain", "AD", Op::NotContains, QStringLiteral("a"), {});
    row("ends with", "AD", Op::EndsWith, QStringLiteral("2"), {4});
    row("blanks", "SEHIR", Op::Blank, QVariant(), {4});
    row("non-blanks", "TUTAR", Op::NotBlank, QVariant(), {1, 2, 4});
    row("one value of the list", "SEHIR", Op::Value, QStringLiteral("İZMİR"), {2});
}

// Applies one condition twice, in the grid and as a statement over the same table, and compares
// the keys each way gives.
void TestDataGrid::columnFilter_conditions()
{
    QFETCH(QString, field);
    QFETCH(int, op);
    QFETCH(QVariant, value);
    QFETCH(QList<int>, keys);
    World w;
    w.insert(kFilterRows);
    w.open();
    DataGrid grid;
    grid.setDataset(&w.dataset);
    QFETCH(QVariant, fromServer);
    grid.setColumnFilter({field, {}, static_cast<GridFilter::Op>(op), value});
    // Goes from the view's row to the dataset's, because hidden rows make the two numbers differ.
    // Column 0 is KAYITNO.
    QList<int> shown;
    for (int r = 0; r < grid.view()->model()->rowCount(); ++r)
        shown << w.dataset.value(grid.datasetRowAt(r), 0).toInt();
    QCOMPARE(shown, keys);

    // The same filter read again from the database, every value bound.
    const GridFilter::Sql sql = grid.columnFilter().toSql(w.dataset);
    nor::Query q(w.t.db(), w.t.db().defaultTransaction());
    q.prepare(QStringLiteral("select KAYITNO from HAREKET where %1 order by KAYITNO").arg(sql.sql));
    q.bindAll(sql.params);
    q.execute();
    QList<int> selected;
    while (q.next()) selected << q.value(0).toInt();
    // The database folds no Turkish letters, so the cases that depend on folding bring a list of
    // their own.
    QCOMPARE(selected, fromServer.isValid() ? fromServer.value<QList<int>>() : keys);
}

// Follows one grid through setting, combining, replacing and clearing conditions. The rows, the
// footer, the export and the bar with the filter's text must agree at each stage.
void TestDataGrid::columnFilter_gridFooterExportAndBarFollowIt()
{
    World w;
    w.insert(kFilterRows);
    w.open(2);  // a first batch only: the filter reads every row
    DataGrid grid;
    grid.setDataset(&w.dataset);
    grid.setCaption(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
    grid.addFooterSummary(QStringLiteral("TUTAR"), SummaryKind::Sum);
    grid.setVisibleColumns({QStringLiteral("AD"), QStringLiteral("TUTAR")});
    QVERIFY(!grid.isColumnFilterEnabled());
    QCOMPARE(grid.filterText(), QStringLiteral("<Filtre boş>"));
    auto* bar = grid.findChild<QWidget*>(QStringLiteral("filterBar"));
    QVERIFY(bar);
    QVERIFY(bar->isHidden());

    // The heading's list offers the column's values once each, in order, empty cells left out.
    grid.setColumnFilterEnabled(true);
    // ISPARTA comes before İZMİR by the Turkish alphabet, and the missing city of key 4 gives no
    // entry.
    QCOMPARE(grid.filterValues(QStringLiteral("SEHIR")),
             (QVariantList{QStringLiteral("ANKARA"), QStringLiteral("ISPARTA"), QStringLiteral("İZMİR")}));

    // Conditions on different columns are joined by "and": above 0 are keys 1 and 4, and both
    // names contain an a in either case. The footer is then 1234.5 + 100.
    grid.setColumnFilter({QStringLiteral("TUTAR"), {}, GridFilter::Op::Greater, QStringLiteral("0")});
    grid.setColumnFilter({QStringLiteral("AD"), {}, GridFilter::Op::Contains, QStringLiteral("A")});
    QCOMPARE(grid.view()->model()->rowCount(), 2);  // "Satış faturası" and "iade 2"
    QCOMPARE(grid.footerValue(QStringLiteral("TUTAR")).toDouble(), 1334.5);
    // The text is put together from the captions and the Turkish words for the conditions: "Tutar"
    // was set above, "Ad" comes from the field's name.
    QCOMPARE(grid.filterText(), QStringLiteral("Tutar büyük 0 ve Ad içeren A"));
    QVERIFY(!bar->isHidden());
    const GridExport out = grid.exportRows();
    QCOMPARE(out.rows.size(), 3);  // the two rows and the footer
    // AD and TUTAR are the visible columns, so place 1 of the footer row is the amount.
    QCOMPARE(out.rows.last().values.at(1).toDouble(), 1334.5);

    // A column's condition is replaced, then ended; the bar's button ends them all.
    grid.setColumnFilter({QStringLiteral("AD"), {}, GridFilter::Op::Equals, QStringLiteral("iade 2")});
    QCOMPARE(grid.view()->model()->rowCount(), 1);
    grid.clearColumnFilter(QStringLiteral("AD"));
    QCOMPARE(grid.view()->model()->rowCount(), 2);
    bar->findChild<QToolButton*>()->click();
    QCOMPARE(grid.view()->model()->rowCount(), 4);
    // The whole list again, its negative amount included: 1234.5 - 99 + 100 = 1235.5.
    QCOMPARE(grid.footerValue(QStringLiteral("TUTAR")).toDouble(), 1235.5);
    QVERIFY(bar->isHidden());

    // Switching the filter off ends it.
    grid.setColumnFilter({QStringLiteral("SEHIR"), {}, GridFilter::Op::Blank, {}});
    QCOMPARE(grid.view()->model()->rowCount(), 1);
    // Leaves no hidden condition behind: with the switch off the single row grows back to four.
    grid.setColumnFilterEnabled(false);
    QCOMPARE(grid.view()->model()->rowCount(), 4);
}

// The header that keeps each section's measure must size itself and each
// section as Qt's own header after whatever changes a section's measure or
// which sections count.
void TestDataGrid::captions_manyAtOnceShowAndSizeTheHeader()
{
    // Headings given together, before the opening and to the open list: each
    // shows, the header learns of them in one change and measures them as
    // Qt's own header does, and headings it already shows change nothing.
    World w;
    w.insertPlain(3);
    DataGrid grid;
    grid.setDataset(&w.dataset);
    // Given before the dataset is open, when there are no columns yet, and in small letters. The
    // caption has to wait and be matched once the fields are known.
    grid.setCaptions({{QStringLiteral("ad"), QStringLiteral("Adı")}});
    w.open();
    grid.resize(700, 300);
    grid.show();
    QAbstractItemModel* model = grid.view()->model();
    const auto caption = [&](const char* field) {
        return model->headerData(w.dataset.fieldIndex(QString::fromLatin1(field)), Qt::Horizontal).toString();
    };
    QCOMPARE(caption("AD"), QStringLiteral("Adı"));
    QHeaderView* header = grid.view()->horizontalHeader();
    // The height with single-line captions, kept for comparison after a caption of two lines has
    // been given.
    const QSize oneLine = header->sizeHint();

    QSignalSpy changes(model, &QAbstractItemModel::headerDataChanged);
    grid.setCaptions({{QStringLiteral("TARIH"), QStringLiteral("İşlem Tarihi")},
                      {QStringLiteral("AD"), QStringLiteral("Adı")},
                      {QStringLiteral("ADET"), QStringLiteral("Adet\nMiktarı")},
                      {QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No")}});
    // Four captions but a single signal. It runs from the first to the last changed column,
    // KAYITNO to TARIH, and so also covers columns between them that did not change.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes[0][1].toInt(), w.dataset.fieldIndex(QStringLiteral("KAYITNO")));
    QCOMPARE(changes[0][2].toInt(), w.dataset.fieldIndex(QStringLiteral("TARIH")));
    QCOMPARE(caption("TARIH"), QStringLiteral("İşlem Tarihi"));
    QCOMPARE(caption("KAYITNO"), QStringLiteral("Kayıt No"));
    QCOMPARE(caption("ADET"), QStringLiteral("Adet\nMiktarı"));
    QCOMPARE(caption("AD"), QStringLiteral("Adı"));
    // A plain Qt header made now, over the same model, has no earlier measure and serves as the
    // yardstick.
    QHeaderView plain(Qt::Horizontal);
    plain.setModel(model);
    QCOMPARE(header->sizeHint(), plain.sizeHint());
    QVERIFY(header->sizeHint().height() > oneLine.height());
    for (int c = 0; c < model->columnCount(); ++c) QCOMPARE(header->sectionSizeHint(c), plain.sectionSizeHint(c));

    changes.clear();
    grid.setCaptions(
        {{QStringLiteral("AD"), QStringLiteral("Adı")}, {QStringLiteral("TARIH"), QStringLiteral("İşlem Tarihi")}});
    // Both captions are already shown, so nothing is announced and the header need not measure
    // again.
    QCOMPARE(changes.size(), 0);
}

// A date or count column headed by a long caption opened a few pixels short
// of its heading ("Değiştirme Tarihi" cut to "Değiştirme Tari…"): only the
// caption's text was measured, not the header's margins and sort indicator.
void TestDataGrid::headings_openAsWideAsTheHeaderDrawsThem()
{
    World w;
    w.insertPlain(3);
    DataGrid grid;
    grid.setDataset(&w.dataset);
    // Long headings over narrow contents: the dates are empty and the numbers have one digit, so
    // the heading decides the width.
    grid.setCaptions({{QStringLiteral("TARIH"), QStringLiteral("Değiştirme Tarihi")},
                      {QStringLiteral("ADET"), QStringLiteral("Toplam Çıkış Miktarı")},
                      {QStringLiteral("KAYITNO"), QStringLiteral("Evrak Kayıt No")}});
    // The marked column needs room for the sort arrow as well, so its heading is the hardest to
    // fit.
    grid.setSortIndicator(QStringLiteral("TARIH"), Qt::AscendingOrder);
    w.open();
    grid.resize(900, 300);
    grid.show();
    QHeaderView* header = grid.view()->horizontalHeader();
    for (const char* field : {"TARIH", "ADET", "KAYITNO"}) {
        const int c = w.dataset.fieldIndex(QString::fromLatin1(field));
        QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), field);
    }
}

// A list on a page shown later, filled while hidden, or a window that is not
// built on a frame of its own: its columns are as wide as their headings once
// the page is shown.
void TestDataGrid::headings_fittedAsAPageOfAnyWindowIsShown()
{
    // A plain widget on purpose: the rules have to work for any window given to followWindowRules.
    QWidget window;
    auto* tabs = new QTabWidget(&window);
    (new QVBoxLayout(&window))->addWidget(tabs);
    tabs->addTab(new QLabel(QStringLiteral("İlk sayfa")), QStringLiteral("Genel"));
    auto* list = new QTableView;
    tabs->addTab(list, QStringLiteral("Durum"));
    auto* model = new QStandardItemModel(0, 3, list);
    list->setModel(model);
    // Put in force before the window is shown and before the list has headings, so the list must
    // be noticed when its page appears.
    followWindowRules(&window);
    window.resize(900, 400);
    window.show();
    QApplication::processEvents();
    // Headings and rows come while the page is hidden.
    model->setHorizontalHeaderLabels({QStringLiteral("Tutarlar Cariye İşlesin mi ?"),
                                      QStringLiteral("Değerlendirme Açıklaması"), QStringLiteral("Kod")});
    model->appendRow({new QStandardItem(QStringLiteral("E")), new QStandardItem(QStringLiteral("İyi")),
                      new QStandardItem(QStringLiteral("1"))});
    // Shows the page for the first time. The fitting may follow in later events, which the next
    // line lets run.
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    QHeaderView* header = list->horizontalHeader();
    for (int c = 0; c < 3; ++c)
        QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), qPrintable(QString::number(c)));
    // The first column is wider than the default. So the check above does not pass merely because
    // the headings fit anyway.
    QVERIFY(header->sectionSize(0) > header->defaultSectionSize());
}

namespace {

/// A list of one row of three columns 60 px wide, its texts given, room
/// for a scroll bar beside them and `room` more.
struct CutTexts {
    // Declared before the view, so the view is destroyed while its model still exists.
    QStandardItemModel model{1, 3};
    QTableView view;
    QList<int> needs;  // the width each column's text needs, as Qt measures it

    // The default of 60 gives each of the three columns its starting width. The minimum of 20 lets
    // a test narrow a column to 40, which a larger minimum of the style could prevent.
    explicit CutTexts(const QStringList& texts)
    {
        for (int c = 0; c < 3; ++c) model.setItem(0, c, new QStandardItem(texts[c]));
        view.setModel(&model);
        view.verticalHeader()->hide();
        view.horizontalHeader()->setDefaultSectionSize(60);
        view.horizontalHeader()->setMinimumSectionSize(20);
        // QTableView makes sizeHintForColumn protected while its base class has it public, hence
        // the cast.
        for (int c = 0; c < 3; ++c) needs << static_cast<QAbstractItemView&>(view).sizeHintForColumn(c);
    }

    /// The view as wide as its columns, a scroll bar's room and `room` more.
    void widen(int room)
    {
        const int bar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
        // The vertical header is hidden, so the width is made up of the columns, a scroll bar, the
        // frame on both sides and the room. It starts from the present width of the columns, so a
        // second call adds to what they have been given.
        view.resize(view.horizontalHeader()->length() + bar + 2 * view.frameWidth() + room, 200);
        // Several rounds, because the fitting may answer one event by posting another.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    [[nodiscard]] int width(int c) const { return view.horizontalHeader()->sectionSize(c); }
    // A column wider than its text counts as whole too.
    [[nodiscard]] bool whole(int c) const { return width(c) >= needs[c]; }
};

}  // namespace

void TestDataGrid::cutTexts_getTheRoomBesideTheLastColumn_data()
{
    // 0: none; -1: room for every text; -2: for the shortest and half the
    // other; -3: the list narrower than its columns, scrolling sideways;
    // -4: less room beside the columns than a scroll bar takes.
    QTest::addColumn<int>("room");
    QTest::addColumn<QList<bool>>("whole");
    // The flags tell, column by column, whether the text is whole in the end. The third column's
    // "E" fits from the start.
    QTest::newRow("room for every text") << -1 << QList<bool>{true, true, true};
    QTest::newRow("room for the text missing least first") << -2 << QList<bool>{false, true, true};
    QTest::newRow("no room: the columns stay") << 0 << QList<bool>{false, false, true};
    QTest::newRow("scrolling sideways anyway: up to half its width") << -3 << QList<bool>{true, false, true};
    QTest::newRow("less room than a scroll bar's: the columns stay") << -4 << QList<bool>{false, false, true};
}

// The parameters window cut "01-Mailde Görünür İsmi" to "01-Mailde …" with
// most of its list's width empty beside the last column: a cut text gets
// that room, the text missing least first, and the list never scrolls sideways.
void TestDataGrid::cutTexts_getTheRoomBesideTheLastColumn()
{
    // Gives the same list a different amount of spare width in each case and checks which texts
    // are whole, the untouched third column and the sideways scroll bar.
    QFETCH(int, room);
    QFETCH(QList<bool>, whole);
    CutTexts list({QStringLiteral("MARMARA YILDIZI GEMİSİ"), QStringLiteral("01-Mailde İsmi"), QStringLiteral("E")});
    // What each cut text lacks beyond its starting 60 pixels.
    const int missingLong = list.needs[0] - 60;
    const int missingShort = list.needs[1] - 60;
    // The cases assume that both texts are cut and that the first lacks more. With a font where
    // that does not hold, the test stops here and does not judge the fitting.
    QVERIFY(missingLong > missingShort && missingShort > 0);
    list.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list.view));
    list.widen(0);
    fitColumnsToTexts(&list.view);
    // For -1 both texts fit with 30 pixels to spare. For -2 the shorter one fits and the longer
    // one gets half of what it lacks. The other cases are set apart below or get no room.
    const int given = room == -1 ? missingLong + missingShort + 30 : room == -2 ? missingShort + missingLong / 2 : 0;
    if (room == -3) {
        // 179 px for 180 px of columns: a cut text takes what it needs, up
        // to half of what is left beside a scroll bar the rows may yet need.
        const int half = (179 - list.view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list.view)) / 2;
        // The shorter word needs more than 60 but no more than half, so its column takes just what
        // it needs. The second text needs more than half and is held there. Its need is measured
        // again because the text has changed.
        list.model.item(0, 0)->setText(QStringLiteral("MARMARA"));
        list.needs[0] = static_cast<QAbstractItemView&>(list.view).sizeHintForColumn(0);
        QVERIFY(list.needs[0] > 60 && list.needs[0] <= half && list.needs[1] > half);
        list.view.resize(179 + 2 * list.view.frameWidth(), 200);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QCOMPARE(list.width(1), half);
    } else if (room == -4) {
        // A negative room takes half a scroll bar off the width. The columns still fit, but no
        // spare width can be counted on should a vertical bar appear.
        list.widen(-list.view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list.view) / 2);
    } else {
        list.widen(given);
    }
    for (int c = 0; c < 3; ++c) QVERIFY2(list.whole(c) == whole[c], qPrintable(QString::number(c)));
    QCOMPARE(list.width(2), 60);
    // The sideways scroll bar is allowed in the one case where the list was too narrow from the
    // outset.
    QCOMPARE(list.view.horizontalScrollBar()->isVisible(), room == -3);
    if (room != -3) QVERIFY(list.view.horizontalHeader()->length() <= list.view.viewport()->width());
    if (room == -2) QCOMPARE(list.width(0), 60 + missingLong / 2);  // what is left goes to the longer text
}

// Room given is room the list had: as it narrows again it is taken back, so
// the list never scrolls sideways where it did not. A column the user has
// sized keeps its width.
void TestDataGrid::cutTexts_roomIsTakenBackAndAWidthTheUserSetKept()
{
    CutTexts list({QStringLiteral("MARMARA YILDIZI GEMİSİ"), QStringLiteral("01-Mailde İsmi"), QStringLiteral("E")});
    list.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list.view));
    list.widen(0);
    fitColumnsToTexts(&list.view);
    // Enough for both cut texts, so that there is widening to take back afterwards.
    list.widen(400);
    QVERIFY(list.whole(0) && list.whole(1));
    // 400 pixels of room were added and 380 go again, so the columns may keep at most 20 more than
    // they started with.
    list.view.resize(list.view.width() - 380, 200);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    QVERIFY(list.view.horizontalHeader()->length() <= list.view.viewport()->width());
    QVERIFY(!list.view.horizontalScrollBar()->isVisible());
    // The user narrows the first column by its heading's edge: it is not widened again.
    list.view.horizontalHeader()->resizeSection(0, 40);
    list.widen(400);
    QCOMPARE(list.width(0), 40);
    QVERIFY(list.whole(1));
}

// A month calendar given a narrow fixed width showed Friday's "Cum" as "C…".
void TestDataGrid::calendar_showsItsDayNamesWhole()
{
    QWidget window;
    auto* calendar = new QCalendarWidget(&window);
    // Sets Turkish day names whatever the language of the machine running the test.
    calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Fixes the minimum and the maximum width at 120, so the rules have to lift a limit and not
    // merely ask for more room.
    calendar->setFixedWidth(120);
    // The width given is too narrow for the day names.
    QVERIFY(calendar->minimumSizeHint().width() > 120);
    (new QVBoxLayout(&window))->addWidget(calendar);
    followWindowRules(&window);
    window.show();
    QApplication::processEvents();
    // A second round, for work that the first one has posted.
    QApplication::processEvents();
    QVERIFY2(calendar->width() >= calendar->minimumSizeHint().width(),
             qPrintable(QStringLiteral("%1 < %2").arg(calendar->width()).arg(calendar->minimumSizeHint().width())));
}

void TestDataGrid::measuredHeader_sizesAsQtAfterEachChange_data()
{
    // The number selects a case of the switch in the test; 0 has no case of its own and compares
    // the headers unchanged.
    QTest::addColumn<int>("change");
    QTest::newRow("as made") << 0;
    QTest::newRow("most columns hidden") << 1;
    QTest::newRow("a two-line caption") << 2;
    QTest::newRow("a two-line caption on a hidden column") << 3;
    QTest::newRow("a two-line caption made one line again") << 4;
    // Qt's header measures up to a hundred visible sections from each end. Of the 230 columns,
    // number 180 is among the last hundred, so its caption must count.
    QTest::newRow("a long caption past the first hundred") << 5;
    QTest::newRow("a larger font") << 6;
    QTest::newRow("columns inserted before a two-line caption") << 7;
    QTest::newRow("sort indicator shown") << 8;
    QTest::newRow("the model reset with new captions") << 9;
}

// Makes a plain and a measured header over one model, measures both, changes something and
// measures again. A stored measure that was not dropped makes the two differ.
void TestDataGrid::measuredHeader_sizesAsQtAfterEachChange()
{
    QFETCH(int, change);
    QWidget parent;
    // More than twice a hundred, so some sections in the middle do not enter Qt's size hint. The
    // measured header has to leave out the same ones.
    QStandardItemModel model(1, 230);
    for (int c = 0; c < model.columnCount(); ++c)
        model.setHeaderData(c, Qt::Horizontal, QStringLiteral("KOLON %1").arg(c));
    QHeaderView plain(Qt::Horizontal, &parent);
    auto* measured = MeasuredHeader::forTable(Qt::Horizontal, &parent);
    plain.setModel(&model);
    measured->setModel(&model);
    // Measured once before the change, so a stale measure would show.
    QCOMPARE(measured->sizeHint(), plain.sizeHint());
    // Hiding and fonts belong to the header and have to be set on both. Captions and columns
    // belong to the model, which the two share.
    const auto bothHeaders = [&](const std::function<void(QHeaderView&)>& apply) {
        apply(plain);
        apply(*measured);
    };
    switch (change) {
        case 1:
            bothHeaders([](QHeaderView& h) {
                // Leaves 30 visible columns. Hidden ones are not measured, so the sections that
                // count are now others than before.
                for (int c = 0; c < 200; ++c) h.setSectionHidden(c, true);
            });
            break;
        case 2:
            model.setHeaderData(7, Qt::Horizontal, QStringLiteral("İKİ\nSATIR"));
            break;
        case 3:
            bothHeaders([](QHeaderView& h) { h.setSectionHidden(7, true); });
            // Measured between the two steps, so the caption changes while a size without that
            // column is already stored.
            QCOMPARE(measured->sizeHint(), plain.sizeHint());
            model.setHeaderData(7, Qt::Horizontal, QStringLiteral("İKİ\nSATIR"));
            break;
        case 4:
            model.setHeaderData(7, Qt::Horizontal, QStringLiteral("İKİ\nSATIR"));
            // Measured while the caption has two lines. The header must be able to shrink again
            // and not just grow.
            QCOMPARE(measured->sizeHint(), plain.sizeHint());
            model.setHeaderData(7, Qt::Horizontal, QStringLiteral("BİR SATIR"));
            break;
        case 5:
            model.setHeaderData(180, Qt::Horizontal, QStringLiteral("ÇOK UZUN BİR KOLON BAŞLIĞI ").repeated(4));
            break;
        case 6:
            bothHeaders([](QHeaderView& h) {
                QFont f = h.font();
                f.setPointSize(f.pointSize() + 6);
                h.setFont(f);
            });
            break;
        case 7:
            model.setHeaderData(3, Qt::Horizontal, QStringLiteral("İKİ\nSATIR"));
            QCOMPARE(measured->sizeHint(), plain.sizeHint());
            // Column 3 becomes column 153 of 380 and falls between the first and the last hundred,
            // so its two lines no longer count for the height.
            model.insertColumns(0, 150);
            break;
        case 8: {
            // Qt's own header keeps its old size here; a header made anew shows the true one.
            measured->setSortIndicatorShown(true);
            QHeaderView fresh(Qt::Horizontal, &parent);
            fresh.setModel(&model);
            fresh.setSortIndicatorShown(true);
            QCOMPARE(measured->sizeHint(), fresh.sizeHint());
            for (int c = 0; c < model.columnCount(); ++c)
                QCOMPARE(measured->sectionSizeHint(c), fresh.sectionSizeHint(c));
            // The common check at the end compares with the plain header, which does not fit this
            // case.
            return;
        }
        case 9:
            // Clearing the model resets it and takes every section away; measures stored for the
            // 230 old ones must not be used for the three new ones.
            model.clear();
            model.setColumnCount(3);
            model.setHeaderData(1, Qt::Horizontal, QStringLiteral("ÜÇ\nSATIRLI\nBAŞLIK"));
            break;
        default:
            break;
    }
    QCOMPARE(measured->sizeHint(), plain.sizeHint());
    // Each section's own measure too, as a column widened to its heading asks for it.
    for (int c = 0; c < model.columnCount(); ++c) QCOMPARE(measured->sectionSizeHint(c), plain.sectionSizeHint(c));
}

void TestDataGrid::measuredHeader_repaintsWhenTheHighlightChanges_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("from");  // a row, or kNothing, kEveryRow
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("repaints");
    // With whole rows selected each column meets the selection before and after, so the header
    // looks the same and must not repaint.
    QTest::newRow("row to row") << 3 << 0 << 1 << false;
    // The only row is also every row, so the columns go from no highlight to that of a fully
    // selected column.
    QTest::newRow("nothing to the only row") << 1 << kNothing << 0 << true;
    QTest::newRow("row to nothing") << 3 << 1 << kNothing << true;
    QTest::newRow("row to every row") << 3 << 0 << kEveryRow << true;
    // The columns change from fully selected to partly selected, which a header may draw
    // differently.
    QTest::newRow("every row to a row") << 3 << kEveryRow << 2 << true;
}

void TestDataGrid::measuredHeader_repaintsWhenTheHighlightChanges()
{
    // The column header shows which columns the selection meets: a list whose
    // current row moves leaves it as it is, any other change repaints it, and
    // the screen always shows what the header draws.
    QFETCH(int, rows);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, repaints);
    QStandardItemModel model(rows, 4);
    for (int c = 0; c < model.columnCount(); ++c)
        model.setHeaderData(c, Qt::Horizontal, QStringLiteral("KOLON %1").arg(c));
    QTableView view;
    // Put in place before the model is set, so the header follows the model and the selection from
    // the start.
    view.setHorizontalHeader(MeasuredHeader::forTable(Qt::Horizontal, &view));
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.resize(420, 200);
    const auto select = [&view](int which) {
        if (which == kNothing)
            view.clearSelection();
        else if (which == kEveryRow)
            view.selectAll();
        else
            view.selectRow(which);
    };
    // The starting selection is made before the window is shown and is part of its first painting.
    select(from);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Lets the paintings that belong to showing finish, so that they are not counted.
    QApplication::processEvents();
    QWidget* sections = view.horizontalHeader()->viewport();
    // Counts paint events and returns false, so that each one still reaches the header and is
    // carried out.
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } count;
    sections->installEventFilter(&count);
    select(to);
    QApplication::processEvents();
    // Removed before the grab further down, which paints the header itself and would raise the
    // count.
    sections->removeEventFilter(&count);
    QCOMPARE(count.paints > 0, repaints);
    // The window's own pixels, as they were left by the paintings so far. On the offscreen
    // platform they are held in a QImage; elsewhere the cast may give null.
    const auto* shown = dynamic_cast<QImage*>(view.backingStore()->paintDevice());
    QVERIFY(shown);
    // The view is the window here, so the header's place in it is also its place in the window's
    // picture.
    const QRect area(sections->mapTo(&view, QPoint(0, 0)), sections->size());
    // grab() draws the header anew. A highlight that changed without a repaint would leave the
    // stored picture different. Both are brought to one format, since the comparison is of pixels.
    QCOMPARE(shown->copy(area).convertToFormat(QImage::Format_RGB32),
             view.grab().toImage().copy(area).convertToFormat(QImage::Format_RGB32));
}

void TestDataGrid::measuredComboBox_sizesAsQtAfterEachChange_data()
{
    // The number selects the case in the test; 0 falls to the default, which just shows the
    // window.
    QTest::addColumn<int>("change");
    QTest::newRow("nothing: as Qt's box") << 0;
    QTest::newRow("the same items in another box") << 1;
    QTest::newRow("a longer item added before the first showing") << 2;
    QTest::newRow("a longer item added after it: the shown size stays") << 3;
    QTest::newRow("a larger font after it") << 4;
    QTest::newRow("editable, an item removed before it") << 5;
}

// A QComboBox by default takes its size from its contents until it is first shown and then keeps
// it. The cases change items, font and kind on both sides of that moment and compare with a box of
// Qt's own.
void TestDataGrid::measuredComboBox_sizesAsQtAfterEachChange()
{
    QFETCH(int, change);
    const QStringList items{QStringLiteral("NAKIT"), QStringLiteral("ÇEK SENET"), QStringLiteral("KREDI KARTI")};
    const QString longer = QStringLiteral("ÇOK UZUN BİR ÖDEME ŞEKLİ ADI");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* measured = new MeasuredComboBox(&window);
    layout->addWidget(measured);
    measured->addItems(items);
    // What Qt gives a box made with the same items, font and kind from the start.
    const auto asQt = [&](const QComboBox& like) {
        QComboBox plain(&window);
        plain.setFont(like.font());
        plain.setEditable(like.isEditable());
        for (int i = 0; i < like.count(); ++i) plain.addItem(like.itemText(i));
        return std::pair{plain.sizeHint(), plain.minimumSizeHint()};
    };
    const auto hints = [](const QComboBox& b) { return std::pair{b.sizeHint(), b.minimumSizeHint()}; };
    // Not called in advance, because whether a change comes before or after the first showing is
    // what the cases are about.
    const auto show = [&window] {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    };
    // Measured once before the change, so a stale measure would show.
    QCOMPARE(hints(*measured), asQt(*measured));
    switch (change) {
        case 1: {
            // A second box with equal items and font, measured after the first. If it takes over a
            // measure, that must still be what Qt gives.
            auto* other = new MeasuredComboBox(&window);
            other->addItems(items);
            QCOMPARE(hints(*other), asQt(*other));
            break;
        }
        case 2:
            measured->addItem(longer);
            QVERIFY(show());
            break;
        case 3: {
            QVERIFY(show());
            const auto shown = hints(*measured);
            measured->addItem(longer);
            // Compared with its own earlier size: a new plain box would count the longer item,
            // while a shown one does not.
            QCOMPARE(hints(*measured), shown);
            return;
        }
        case 4: {
            QVERIFY(show());
            // The added item alone leaves the size as it was; the new font makes the box measure
            // again, and then the longer item counts as well.
            measured->addItem(longer);
            QFont f = measured->font();
            f.setPointSize(f.pointSize() + 6);
            measured->setFont(f);
            break;
        }
        case 5:
            // Becoming editable changes the frame and the room for the text, and the item list is
            // shorter, all before the first showing.
            measured->setEditable(true);
            measured->removeItem(1);
            QVERIFY(show());
            break;
        default:
            QVERIFY(show());
            break;
    }
    QCOMPARE(hints(*measured), asQt(*measured));
}

void TestDataGrid::measuredLabel_sizesAsQtAfterEachChange_data()
{
    // The number selects the case in the test. Every case ends in the same comparison, made once
    // before showing and once after.
    QTest::addColumn<int>("change");
    QTest::newRow("nothing: as Qt's label") << 0;
    QTest::newRow("the same caption in another label") << 1;
    QTest::newRow("a longer caption") << 2;
    QTest::newRow("a larger font") << 3;
    QTest::newRow("a buddy shows the & as a mnemonic") << 4;
    QTest::newRow("an indent and a frame") << 5;
    QTest::newRow("rich text") << 6;
}

// Changes one property that a label's size depends on and compares the size with a new QLabel that
// has the same properties.
void TestDataGrid::measuredLabel_sizesAsQtAfterEachChange()
{
    QFETCH(int, change);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* measured = new MeasuredLabel(QStringLiteral("Fatura &Tarihi"), &window);
    auto* field = new QLineEdit(&window);
    layout->addWidget(measured);
    layout->addWidget(field);
    // What Qt gives a label made with the same text, font, buddy, indent and frame.
    const auto asQt = [&window](const QLabel& like) {
        QLabel plain(like.text(), &window);
        plain.setFont(like.font());
        plain.setIndent(like.indent());
        plain.setFrameShape(like.frameShape());
        plain.setBuddy(like.buddy());
        return std::pair{plain.sizeHint(), plain.minimumSizeHint()};
    };
    const auto hints = [](const QLabel& l) { return std::pair{l.sizeHint(), l.minimumSizeHint()}; };
    // Measured once before the change, so a stale measure would show.
    QCOMPARE(hints(*measured), asQt(*measured));
    // Made with the same text after the first label has been measured. Case 1 points the
    // comparisons at this one.
    MeasuredLabel other(measured->text(), &window);
    switch (change) {
        case 1:
            measured = &other;
            break;
        case 2:
            measured->setText(QStringLiteral("Fatura Tarihi ve Saati"));
            break;
        case 3: {
            QFont larger = measured->font();
            larger.setPointSize(larger.pointSize() + 6);
            measured->setFont(larger);
            break;
        }
        case 4:
            // With a buddy the "&" marks the shortcut letter and is not drawn; without one it is
            // an ordinary character with a width of its own.
            measured->setBuddy(field);
            break;
        case 5:
            measured->setIndent(12);
            measured->setFrameShape(QFrame::Box);
            break;
        case 6:
            // The tags make QLabel treat the text as rich text, which is laid out and measured in
            // another way than plain text.
            measured->setText(QStringLiteral("<b>Fatura</b> Tarihi"));
            break;
        default:
            break;
    }
    QCOMPARE(hints(*measured), asQt(*measured));
    // Showing gives the label its final style and font, which may ask for a new measure, so the
    // comparison is repeated.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(hints(*measured), asQt(*measured));
}

// The tools hide rows and change their visual order but leave the logical rows alone, because row
// i of the table has to stay record i for the code that saves edits.
void TestDataGrid::entryGridTools_filterAndGroupWithoutMovingRecords()
{
    // Four records and the entry row of a new one: unit and quantity.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* table = new QTableWidget(5, 2, &window);
    table->setHorizontalHeaderLabels({QStringLiteral("Birim"), QStringLiteral("Miktar")});
    layout->addWidget(table);
    const QList<std::pair<QString, double>> records{
        {QStringLiteral("KG"), 5}, {QStringLiteral("AD"), 10}, {QStringLiteral("KG"), 1}, {QStringLiteral("AD"), 2}};
    for (int r = 0; r < records.size(); ++r) {
        table->setItem(r, 0, new QTableWidgetItem(records[r].first));
        table->setItem(r, 1, new QTableWidgetItem(QString::number(records[r].second)));
    }
    // The tools read the records through two functions: how many there are, and the value of a
    // cell. Rows from that number on are not records, which leaves out the entry row. The quantity
    // is handed over as a number, so it is compared as one and not as text.
    EditGridTools tools(
        table, [&records] { return static_cast<int>(records.size()); },
        [&records](int r, int c) { return c == 0 ? QVariant(records[r].first) : QVariant(records[r].second); });
    tools.switchOn();
    QVERIFY(tools.groupBand && tools.groupBand->parentWidget() == &window);
    // Walks the rows from top to bottom as shown, going from the visual to the logical row and
    // skipping hidden ones. A row without items, such as the entry row, gives "/", and a group row
    // gives its text and an empty quantity.
    const auto shownOrder = [table] {
        QStringList rows;
        for (int v = 0; v < table->rowCount(); ++v) {
            const int r = table->verticalHeader()->logicalIndex(v);
            if (table->isRowHidden(r)) continue;
            const QTableWidgetItem* first = table->item(r, 0);
            rows << (first ? first->text() : QString()) + QLatin1Char('/') +
                        (table->item(r, 1) ? table->item(r, 1)->text() : QString());
        }
        return rows;
    };

    // A value of the heading's filter list: the other records are hidden, the entry row stays.
    QMenu menu;
    // Builds the menu without opening it, since an open menu would wait for the user. The values
    // are in a submenu found by its object name.
    tools.fillHeaderMenu(menu, 0);
    auto* filterMenu = menu.findChild<QMenu*>(QStringLiteral("mnu_filtre"));
    QVERIFY(filterMenu);
    QAction* kg = nullptr;
    for (QAction* a : filterMenu->actions())
        if (a->text() == QStringLiteral("KG")) kg = a;
    QVERIFY(kg);
    // Triggering the entry is the same as choosing it: the two KG records stay, in their own
    // order.
    kg->trigger();
    QCOMPARE(shownOrder(), (QStringList{"KG/5", "KG/1", "/"}));
    QCOMPARE(tools.filterBar->text(), QStringLiteral("Birim eşit KG"));
    QVERIFY(!tools.filterBar->isHidden());

    // Grouped by unit in Turkish order, each group's records in their own order, the entry row last;
    // every record keeps its row, so an edit still reaches record i.
    tools.clearFilter();
    tools.setGroupColumns({0});
    QCOMPARE(shownOrder(), (QStringList{"Birim : AD/", "AD/10", "AD/2", "Birim : KG/", "KG/5", "KG/1", "/"}));
    // The group rows are appended below the five existing rows and moved up only visually, so the
    // first one is logical row 5 and records keep rows 0 to 3.
    QVERIFY(tools.isGroupRow(5));
    QVERIFY(!(table->item(5, 0)->flags() & Qt::ItemIsEditable));
    // Logical row 1 is still the second record, though the screen shows it at the top of its
    // group.
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("10"));
    // With the filter on a number too, and after the table is filled again.
    tools.setFilter(1, GridFilter::Op::Greater, QStringLiteral("2"));
    // To be called before the table is filled, and apply() after it. Setting five rows cuts off
    // the group rows at the end, so they, the order and the filter have to be put back.
    tools.beforeFill();
    table->setRowCount(5);
    tools.apply();
    QCOMPARE(shownOrder(), (QStringList{"Birim : AD/", "AD/10", "Birim : KG/", "KG/5", "/"}));
    tools.setGroupColumns({});
    tools.clearFilter();
    QCOMPARE(shownOrder(), (QStringList{"KG/5", "AD/10", "KG/1", "AD/2", "/"}));
    // The group rows are really gone and not merely hidden: the four records and the entry row
    // remain.
    QCOMPARE(table->rowCount(), 5);
}

}  // namespace tst_datagrid

NORELSA_TEST_MAIN(tst_datagrid, TestDataGrid)

#include "tst_datagrid.moc"
