// The report windows of orders and delivery notes over a small fixture of
// two companies: the listing's conditions, totals, grouped reports and
// prints, the lines beside the list, and the windows as the program opens
// them (main menu, account card).

#include "accountwindows.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "documentreports.h"
#include "documentreportwindow.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "ordercontrol.h"
#include "orderwindows.h"
#include "printedtexts.h"
#include "query.h"
#include "reportdocument.h"
#include "requests/orderrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_irsaliyeler.h"
#include "tfrm_sipariskontrol.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_orderreports {

using namespace nor;
using namespace nor::orders;
using nor::test::TestDatabase;

namespace {

// The company of the session's own rows. Fixture::insert gives it to a row that names no
// SIRKETKODU, so a test marks a foreign row by passing kOther, and that row must then stay out of
// lists, totals and prints.
const QString kCompany = QStringLiteral("01");
const QString kOther = QStringLiteral("02");

// Midnight of day d in March 2024. Callers must keep d between 1 and 31, because QDate turns
// anything else into an invalid date. One month is enough here, since the tests compare dates only
// with each other.
QDateTime day(int d)
{
    return QDateTime(QDate(2024, 3, d), QTime(0, 0));
}

// The member order matters: db and tr are references taken from t, and session is built from db,
// so t has to be declared, and so initialised, before them. The messages the windows would show
// land in messages.shown, where the tests read them. Expected counts and lists assume tables that
// hold nothing but what the test inserted.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("mehmet"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
    RecordedMessages messages;

    // Inserts one row and returns its new KAYITNO, which callers use to attach lines to a
    // document. The table and column names go into the SQL text, so they must be literals of the
    // tests, while the values are bound by name. A KAYITNO passed in values is overwritten by the
    // generator's key.
    qint64 insert(const QString& table, const QString& generator, QVariantHash values)
    {
        const qint64 key = db.genId(tr, generator);
        values.insert(QStringLiteral("KAYITNO"), key);
        if (!values.contains(QStringLiteral("SIRKETKODU"))) values.insert(QStringLiteral("SIRKETKODU"), kCompany);
        QStringList columns, names;
        // A hash has no fixed order, so the column names and the parameter names are collected in
        // the same pass; that keeps the nth column beside the nth parameter.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            names << QLatin1Char(':') + it.key();
        }
        Query::exec(db, tr,
                    QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(table, columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
                    values);
        tr.commitWrites();
        return key;
    }

    // The arguments are written into extra last and win over the same keys there; only the date is
    // left alone when extra brings one. Without a date the order falls on 1 March.
    qint64 order(const QString& no, const QString& account, double total, QVariantHash extra = {})
    {
        extra.insert(QStringLiteral("SIPARISNO"), no);
        extra.insert(QStringLiteral("CARIKOD"), account);
        extra.insert(QStringLiteral("CARIUNVAN"), QStringLiteral("Ünvan ") + account);
        extra.insert(QStringLiteral("GENELTOPLAM"), total);
        // The tax is the part contained in a total that includes 20 percent: 120 gives 20, 60
        // gives 10 and 30 gives 5. The window test relies on their sum, 35.
        extra.insert(QStringLiteral("KDVTUTARI"), total / 6);
        if (!extra.contains(QStringLiteral("SIPARISTARIHI"))) extra.insert(QStringLiteral("SIPARISTARIHI"), day(1));
        return insert(QStringLiteral("SIPARIS"), QStringLiteral("AUTOINCSIPARIS"), extra);
    }

    // The order is given by its KAYITNO. The line does not take over the order's number or account
    // title, so a test that needs them on the line passes SIPARISNO and CARIUNVAN in extra. The
    // whole quantity counts as remaining, and the amount is ten per unit: 3 pieces make 30.
    qint64 orderLine(qint64 order, const QString& stock, double quantity, QVariantHash extra = {})
    {
        extra.insert(QStringLiteral("SIPARISKAYITNO"), order);
        extra.insert(QStringLiteral("STOKKODU"), stock);
        extra.insert(QStringLiteral("STOKADI"), QStringLiteral("Ürün ") + stock);
        extra.insert(QStringLiteral("MIKTAR"), quantity);
        extra.insert(QStringLiteral("KALANMIKTAR"), quantity);
        extra.insert(QStringLiteral("TOPLAMTUTAR"), quantity * 10);
        return insert(QStringLiteral("SIPARISHAREKETI"), QStringLiteral("AUTOINCSIPARISHAREKETI"), extra);
    }

    // Each note has the same total of 100, so the total of a note list is simply 100 times the
    // number of notes listed: two notes print as 200,00.
    qint64 note(const QString& no, const QString& account, QVariantHash extra = {})
    {
        extra.insert(QStringLiteral("IRSALIYEO"), no);
        extra.insert(QStringLiteral("CARIKOD"), account);
        extra.insert(QStringLiteral("CARIUNVAN"), QStringLiteral("Ünvan ") + account);
        extra.insert(QStringLiteral("GENELTOPLAM"), 100.0);
        // Without a date of its own a note is dated by the length of its number: "1" falls on 1
        // March, "10" on 2 March and "IRS-A" on 5 March. Tests that depend on the date order pass
        // the date themselves.
        if (!extra.contains(QStringLiteral("IRSALIYETARIHI")))
            extra.insert(QStringLiteral("IRSALIYETARIHI"), day(no.size()));
        return insert(QStringLiteral("IRSALIYE"), QStringLiteral("AUTOINCIRSALIYE"), extra);
    }

    /// Stock cards with their remaining stock.
    void stock(const QString& code, double remaining)
    {
        QVariantHash card = test::openingStock(remaining);
        test::addStock(db, {code, QStringLiteral("Ürün ") + code, kCompany, card});
    }

    /// Orders A (S1 × 3, S2 × 5 with a barcode) and B (S1 × 4, S9 without a card); S1 has 7, S2 has 2.
    std::pair<qint64, qint64> controlFixture()
    {
        // The numbers sit on both sides of the limit. S1 is ordered 3 + 4 = 7 against 7 in stock,
        // which is just enough, and S2 is ordered 5 against 2, which is short. S9 gets no card on
        // purpose, so there is no stock to compare it with.
        stock(QStringLiteral("S1"), 7);
        stock(QStringLiteral("S2"), 2);
        const qint64 a = order(QStringLiteral("A"), QStringLiteral("C1"), 10);
        const qint64 b = order(QStringLiteral("B"), QStringLiteral("C2"), 10);
        orderLine(a, QStringLiteral("S1"), 3, {{QStringLiteral("SIPARISNO"), QStringLiteral("A")}});
        // The only line with a barcode, and it belongs to A. Taking B alone must therefore not
        // find 869. The account title is stored on the line too.
        orderLine(a, QStringLiteral("S2"), 5,
                  {{QStringLiteral("SIPARISNO"), QStringLiteral("A")},
                   {QStringLiteral("CARIUNVAN"), QStringLiteral("Ünvan C1")},
                   {QStringLiteral("BARKODKODU"), QStringLiteral("869")}});
        orderLine(b, QStringLiteral("S1"), 4, {{QStringLiteral("SIPARISNO"), QStringLiteral("B")}});
        orderLine(b, QStringLiteral("S9"), 1, {{QStringLiteral("SIPARISNO"), QStringLiteral("B")}});
        return {a, b};
    }

    /// Two companies: three orders of ours (one quoted "O`Neil" as every writer stores it), one of the other.
    void orders()
    {
        // The three orders of ours cover the invoice states: "1" has neither number nor date, "10"
        // has both, and "2" has a number but no date, so it belongs to neither the invoiced nor
        // the uninvoiced list.
        order(QStringLiteral("1"), QStringLiteral("C1"), 120, {{QStringLiteral("KONU"), QStringLiteral("O`Neil")}});
        order(QStringLiteral("10"), QStringLiteral("C1"), 60,
              {{QStringLiteral("FATURANO"), QStringLiteral("F-1")}, {QStringLiteral("FATURATARIHI"), day(2)}});
        order(QStringLiteral("2"), QStringLiteral("C2"), 30, {{QStringLiteral("FATURANO"), QStringLiteral("F-2")}});
        // The foreign order shares account C1 and carries a large amount, so a listing that forgot
        // the company would show up in the row count and in C1's total: 1.179 instead of 180.
        order(QStringLiteral("3"), QStringLiteral("C1"), 999, {{QStringLiteral("SIRKETKODU"), kOther}});
    }
};

// Reads one field of all rows, in the dataset's order. It fetches the whole result first, because
// rowCount would otherwise cover only the rows read so far. A test that checks for a partly
// fetched list must therefore look at isAllFetched before calling this.
QStringList column(Dataset& ds, const QString& field)
{
    QStringList out;
    ds.fetchAll();
    for (int r = 0; r < ds.rowCount(); ++r) out << ds.value(r, ds.fieldIndex(field)).toString();
    return out;
}

// Builds the list statement from the criteria and runs it in a dataset of its own, so errors in
// the SQL surface here as DbError. The rules object is the caller's, which can afterwards ask it
// for the group report and the totals of this same listing.
QStringList listed(Fixture& f, shell::ReportQuery& rules, const shell::CriteriaValues& values, const QString& field)
{
    const columns::ListStatement l = rules.listele(values);
    Dataset ds(f.db, f.tr);
    l.openIn(ds);
    return column(ds, field);
}

/// Every text a print put on its pages.
QStringList printedTexts(shell::LayoutPrint& print)
{
    return test::printedTexts(print.report);
}

// Queues step to run on the modal window of type W that the next call opens. That call blocks in
// the window's own event loop, so whenShown has to come before it, and step has to close the
// window or the call does not return. Locals captured by reference stay valid because the test
// waits inside that call.
template <typename W>
void whenShown(std::function<void(W&)> step)
{
    QTimer::singleShot(0, qApp, [step] {
        // The timer may fire before the window is up, so this keeps processing events until the
        // active modal widget is a W or the time runs out. On a timeout it leaves the lambda and
        // step does not run; callers notice by a flag or a text that step should have set.
        QTRY_VERIFY(qobject_cast<W*>(QApplication::activeModalWidget()));
        step(*qobject_cast<W*>(QApplication::activeModalWidget()));
    });
}

}  // namespace

// Qt Test runs the private slots in the order declared here and feeds a slot from the one of the
// same name ending in _data, once per row. Each test builds its own Fixture, so none depends on
// rows or window state left by another.
class TestOrderReports : public QObject {
    Q_OBJECT
private slots:
    void windows_keepWithinTheScreenWidthWhenListing();
    void windows_openMaximisedWithAScreenfulOfRows();
    void orderList_conditions_data();
    void orderList_conditions();
    void orderList_companyFirstAndTypedTextsBound();
    void noteList_conditions_data();
    void noteList_conditions();
    void everyCriterionAndSortColumnReachesTheTable_data();
    void everyCriterionAndSortColumnReachesTheTable();
    void window_emptyListingShowsZeroCountAndTotals();
    void window_sortRefusalsAndGroupReport();
    void window_printsTheListAndTheGroups();
    void window_linesOfTheCurrentDocument();
    void detailAndLineGrids_showEveryColumnUnderItsHeading_data();
    void detailAndLineGrids_showEveryColumnUnderItsHeading();
    void window_everyLayoutPrints_data();
    void window_everyLayoutPrints();
    void program_menuAndAccountCardOpenTheReports();
    void orderControl_comparesWithTheOrdersTaken();
    void orderControl_missingListFindAndWalk();
    void orderControl_barcode_data();
    void orderControl_barcode();
    void orderControl_windowRoad();
    void noteList_fixedFormsPrintTheListedNotes();
    void longListings_comeAsScrolledWhileCountsTotalsAndFormsCoverEveryRow();
    void lineReports_pickersFillTheirBoxes_data();
    void lineReports_pickersFillTheirBoxes();
    void noteLinesForInvoice_theAccountsOpenNotesTotalledInTl();
};

void TestOrderReports::orderList_conditions_data()
{
    QTest::addColumn<QVariantHash>("texts");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("expected");
    // The expected lists are in text order, since orderList_conditions sorts by Siparisno: "10"
    // comes before "2".
    QTest::newRow("no filter: every order of the company")
        << QVariantHash{} << QStringList{} << QStringList{"1", "10", "2"};
    // The fixture stores a backtick where the user types an apostrophe, so the criterion has to be
    // converted in the same way before it is compared; otherwise O'Neil would find nothing.
    QTest::newRow("apostrophe compared as stored")
        << QVariantHash{{"edt_konu", "O'Neil"}} << QStringList{} << QStringList{"1"};
    // Order numbers are texts. From "1" to "1z" takes "1" and "10", because "10" sorts before
    // "1z", and leaves out "2", which sorts after it.
    QTest::newRow("number range compares texts")
        << QVariantHash{{"edt_siparisno1", "1"}, {"edt_siparisno2", "1z"}} << QStringList{} << QStringList{"1", "10"};
    // Order "2" has an invoice number without a date and so fails here as well as in the next row.
    // Treating either field alone as the sign of an invoice would move it into one of the two
    // lists.
    QTest::newRow("not invoiced: neither number nor date")
        << QVariantHash{} << QStringList{"chk_faturakesilmemis"} << QStringList{"1"};
    QTest::newRow("invoiced: number and date")
        << QVariantHash{} << QStringList{"chk_faturakesilmis"} << QStringList{"10"};
    // The conditions are joined with "and", so two ticks that exclude each other give an empty
    // list and not the whole one.
    QTest::newRow("both invoice ticks: nothing")
        << QVariantHash{} << QStringList{"chk_faturakesilmemis", "chk_faturakesilmis"} << QStringList{};
    // Of the totals 120, 60 and 30 only 60 lies between 50 and 100, and that is order "10".
    QTest::newRow("amount range") << QVariantHash{{"edt_tutar1", "50"}, {"edt_tutar2", "100"}} << QStringList{}
                                  << QStringList{"10"};
    // A box holding only spaces counts as filled in: the condition is applied, and no subject
    // matches it. An untouched box, as in the first row, adds no condition.
    QTest::newRow("blanks match nothing") << QVariantHash{{"edt_konu", "   "}} << QStringList{} << QStringList{};
}

void TestOrderReports::orderList_conditions()
{
    QFETCH(QVariantHash, texts);
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, expected);
    Fixture f;
    f.orders();
    DocumentReports rules(f.db, f.tr, f.session.ctx, orderReportDefinition());
    shell::CriteriaValues v;
    // The keys of texts and ticks are the names of the window's boxes, so the rules are tested
    // with the same input the window would hand over, without opening one.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) v.texts.insert(it.key(), it.value().toString());
    for (const QString& t : ticked) v.ticks.insert(t, true);
    // A fixed sort makes the result comparable as a list; without it the database could return the
    // rows in whatever order it likes.
    v.texts.insert(QStringLiteral("cmb_index1"), QStringLiteral("Siparisno"));
    QCOMPARE(listed(f, rules, v, QStringLiteral("SIPARISNO")), expected);
}

// Looks at the statement itself and not at its rows, since a wrongly quoted text could still
// return the right rows. No orders are inserted because the statement is never run.
void TestOrderReports::orderList_companyFirstAndTypedTextsBound()
{
    Fixture f;
    DocumentReports rules(f.db, f.tr, f.session.ctx, orderReportDefinition());
    shell::CriteriaValues v;
    v.texts.insert(QStringLiteral("edt_konu"), QStringLiteral("O'Neil"));
    v.texts.insert(QStringLiteral("edt_carikod1"), QStringLiteral("C1"));
    const columns::ListStatement l = rules.listele(v);
    // The company is the first condition; the typed texts are parameters, never SQL text.
    const qsizetype where = l.sql.indexOf(QStringLiteral(" where "));
    QVERIFY(where > 0);
    // The trailing "and" shows that the criteria follow the company condition, so they can narrow
    // the company's rows but not replace that condition.
    QVERIFY(l.sql.mid(where).startsWith(QStringLiteral(" where SIRKETKODU = :sirketkodu and ")));
    QVERIFY(!l.sql.contains(QStringLiteral("Neil")));
    // The bound value already has the backtick, so the conversion happens while the statement is
    // built and not in the database.
    QVERIFY(l.params.values().contains(QVariant(QStringLiteral("O`Neil"))));
}

void TestOrderReports::noteList_conditions_data()
{
    QTest::addColumn<QVariantHash>("texts");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("expected");
    // The range is compared as text: "10" lies between "1" and "2", while "3" lies after it. The
    // other company's note is also numbered "1", so a missing company condition would list "1"
    // twice.
    QTest::newRow("number range 1 to 2 takes 10") << QVariantHash{{"edt_irsaliyeno1", "1"}, {"edt_irsaliyeno2", "2"}}
                                                  << QStringList{} << QStringList{"1", "10", "2"};
    // Notes "2" and "3" each have only half of an invoice, the number or the date. They belong
    // neither here nor in the next row, which leaves "1" here and "10" there.
    QTest::newRow("not invoiced: neither number nor date")
        << QVariantHash{} << QStringList{"chk_faturalandirilmamis"} << QStringList{"1"};
    QTest::newRow("invoiced: both") << QVariantHash{} << QStringList{"chk_faturalandirilmis"} << QStringList{"10"};
    // The account criterion is a range, so one account is chosen by giving the same code at both
    // ends.
    QTest::newRow("account") << QVariantHash{{"edt_carikod1", "C2"}, {"edt_carikod2", "C2"}} << QStringList{}
                             << QStringList{"3"};
}

void TestOrderReports::noteList_conditions()
{
    QFETCH(QVariantHash, texts);
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, expected);
    Fixture f;
    f.note(QStringLiteral("1"), QStringLiteral("C1"));
    f.note(QStringLiteral("10"), QStringLiteral("C1"),
           {{QStringLiteral("FATURANO"), QStringLiteral("F-1")}, {QStringLiteral("FATURATARIHI"), day(3)}});
    f.note(QStringLiteral("2"), QStringLiteral("C1"), {{QStringLiteral("FATURANO"), QStringLiteral("F-9")}});
    f.note(QStringLiteral("3"), QStringLiteral("C2"), {{QStringLiteral("FATURATARIHI"), day(3)}});
    f.note(QStringLiteral("1"), QStringLiteral("C1"), {{QStringLiteral("SIRKETKODU"), kOther}});
    DocumentReports rules(f.db, f.tr, f.session.ctx, noteReportDefinition());
    shell::CriteriaValues v;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) v.texts.insert(it.key(), it.value().toString());
    for (const QString& t : ticked) v.ticks.insert(t, true);
    v.texts.insert(QStringLiteral("cmb_index1"), QStringLiteral("Irsaliyeo"));
    QCOMPARE(listed(f, rules, v, QStringLiteral("IRSALIYEO")), expected);
}

void TestOrderReports::everyCriterionAndSortColumnReachesTheTable_data()
{
    QTest::addColumn<QString>("windowClass");
    for (const QString& w :
         {reportwindows::kOrders, reportwindows::kNotes, reportwindows::kOrderLines, reportwindows::kNoteLines})
        QTest::newRow(qPrintable(w)) << w;
}

void TestOrderReports::everyCriterionAndSortColumnReachesTheTable()
{
    // A misspelt column in a criterion, a total, a group sum or the sort
    // list would make the database refuse the statement.
    QFETCH(QString, windowClass);
    Fixture f;
    DocumentReports rules(f.db, f.tr, f.session.ctx, documentReportDefinition(windowClass));
    const shell::ReportDefinition& d = rules.definition();
    shell::CriteriaValues v;
    // Fills in every criterion the report defines, so that each one adds its condition to the
    // statement. The values only need to suit their kind, a number, a date or a text; the tables
    // are empty and nothing has to match.
    for (const shell::Criterion& c : d.criteria) {
        switch (c.kind) {
            case shell::CriterionKind::Number:
                v.texts.insert(c.name, QStringLiteral("1"));
                break;
            case shell::CriterionKind::Date:
                v.texts.insert(c.name, QStringLiteral("01.03.2024"));
                break;
            case shell::CriterionKind::Flag:
                v.ticks.insert(c.name, true);
                break;
            default:
                v.texts.insert(c.name, QStringLiteral("X"));
        }
    }
    // Refusals are collected instead of stopping at the first, so one run names all the sort
    // columns the database rejects.
    QStringList refused;
    for (const QString& sort : d.sortColumns) {
        v.texts.insert(QStringLiteral("cmb_index1"), sort);
        try {
            QVERIFY2(listed(f, rules, v, QStringLiteral("KAYITNO")).isEmpty(), qPrintable(sort));
            // The group report is asked for after listed has run, because it groups the listing
            // the rules built last. It has to exist for every sort column on offer, and it names
            // its groups in ACIKLAMA.
            const std::optional<columns::ListStatement> grouped = rules.groupReport(sort);
            QVERIFY(grouped);
            Dataset ds(f.db, f.tr);
            grouped->openIn(ds);
            QVERIFY(ds.hasField(QStringLiteral("ACIKLAMA")));
        } catch (const DbError& e) {
            refused << sort + QStringLiteral(": ") + e.message();
        }
    }
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QLatin1Char('\n'))));
    // Over an empty listing the count is zero, but there is still one value for each total the
    // report defines, so the window's total boxes can be filled without a special case.
    const shell::ReportTotals totals = rules.totals();
    QCOMPARE(totals.count, 0);
    QCOMPARE(totals.values.size(), d.totals.size());
    if (rules.hasLines()) {
        // Key 1 belongs to no document here. Opening the statement is what tests its column names;
        // the empty result only confirms that nothing else was read.
        Dataset ds(f.db, f.tr);
        rules.lines(1).openIn(ds);
        QVERIFY(ds.isEmpty());
    }
}

void TestOrderReports::window_emptyListingShowsZeroCountAndTotals()
{
    Fixture f;
    f.orders();
    DocumentReportWindow w(f.session, f.messages, reportwindows::kOrders);
    w.edits.value(QStringLiteral("edt_carikod1"))->setText(QStringLiteral("YOK"));
    QVERIFY(w.listele());
    QCOMPARE(w.lbl_kayit->text(), QStringLiteral("0"));
    QCOMPARE(w.totalBoxes.size(), 7);
    // A sum over no rows is null in SQL, yet the boxes must show a formatted zero and not stay
    // blank.
    for (QLineEdit* box : w.totalBoxes) QCOMPARE(box->text(), QStringLiteral("0,00"));
    // The same window lists again with the box emptied, so this also shows that the earlier
    // condition and the zero totals do not linger. The totals are 120 + 60 + 30 = 210 and 20 + 10
    // + 5 = 35, without the other company's 999.
    w.edits.value(QStringLiteral("edt_carikod1"))->clear();
    QVERIFY(w.listele());
    QCOMPARE(w.lbl_kayit->text(), QStringLiteral("3"));
    QCOMPARE(w.totalBoxes.value(QStringLiteral("toplamtutar1"))->text(), QStringLiteral("210,00"));
    QCOMPARE(w.totalBoxes.value(QStringLiteral("toplamtutar3"))->text(), QStringLiteral("35,00"));
}

void TestOrderReports::window_sortRefusalsAndGroupReport()
{
    Fixture f;
    f.orders();
    DocumentReportWindow w(f.session, f.messages, reportwindows::kOrders);
    bool printed = false;
    // The preview callback stands in for the print preview, so the test can tell whether a print
    // was produced without any dialog opening.
    w.outputs().preview = [&printed](shell::LayoutPrint&) { printed = true; };
    // No sort column: the group report is refused, the focus goes to the sort box.
    QVERIFY(!w.IndexeGoreGrupRaporu1Click());
    // value(0) yields an empty text when no message came, so the comparison fails cleanly instead
    // of reading past the end of the list.
    QCOMPARE(f.messages.shown.value(0), QStringLiteral("Öncelikle İndex Secmelisiniz"));
    QVERIFY(!printed);
    // A sort text outside the list is refused, nothing listed.
    f.messages.shown.clear();
    // A column name in "order by" cannot be bound as a parameter, so the typed sort must be one of
    // the listed names. The text starts with a real column to show that the whole text is compared
    // and not just its beginning. The sort box has to be editable for setCurrentText to put an
    // unlisted text there.
    w.cmb_index1->setCurrentText(QStringLiteral("GENELTOPLAM desc; drop table siparis"));
    QVERIFY(!w.listele());
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY(f.messages.shown[0].startsWith(QStringLiteral("Sıralama Listede Olmayan Bir Alan")));
    // The dataset was never opened, so the refusal comes before any statement runs, not as an
    // error from the database.
    QVERIFY(!w.listDataset().isOpen());
}

void TestOrderReports::window_printsTheListAndTheGroups()
{
    Fixture f;
    f.orders();
    DocumentReportWindow w(f.session, f.messages, reportwindows::kOrders);
    QStringList texts;
    QString file;
    // Keeps only the latest print, overwriting file and texts on each call. Both are checked right
    // after the print they belong to. The path is cut off because the layout directory depends on
    // the build.
    w.outputs().preview = [&](shell::LayoutPrint& print) {
        file = QFileInfo(print.report.fileName()).fileName();
        texts = printedTexts(print);
    };
    w.cmb_index1->setCurrentText(QStringLiteral("Carikod"));
    // No listele before it: the group report makes the listing itself, which is why the grid has
    // three rows afterwards.
    QVERIFY(w.IndexeGoreGrupRaporu1Click());
    QCOMPARE(file, QStringLiteral("siparisgrupraporu1.frf"));
    QVERIFY(texts.contains(QStringLiteral("C1")));
    QVERIFY(texts.contains(QStringLiteral("C2")));
    QVERIFY(texts.contains(QStringLiteral("180,00")));  // C1: 120 + 60
    // The grid and the groups come from the same listing.
    QCOMPARE(w.listDataset().rowCount(), 3);
    // A list print right after prints the orders again.
    QVERIFY(w.yazdir(QStringLiteral("siparisrapor1.frf")));
    QCOMPARE(file, QStringLiteral("siparisrapor1.frf"));
    QVERIFY(texts.contains(QStringLiteral("Ünvan C2")));
    QVERIFY(texts.contains(QStringLiteral("210,00")));
    QVERIFY(f.messages.shown.isEmpty());
}

void TestOrderReports::window_everyLayoutPrints_data()
{
    // Each row pairs a window with a sort column whose value is the text to look for. The group
    // report prints the values of the sort column, so grouping by Carikod shows C1 and grouping by
    // Stokkodu shows S1, as the ordinary layouts do.
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("seen");  // a text every print of the window shows
    QTest::newRow("orders") << reportwindows::kOrders << "Carikod"
                            << "C1";
    QTest::newRow("notes") << reportwindows::kNotes << "Carikod"
                           << "C1";
    QTest::newRow("order lines") << reportwindows::kOrderLines << "Stokkodu"
                                 << "S1";
    QTest::newRow("note lines") << reportwindows::kNoteLines << "Stokkodu"
                                << "S1";
}

void TestOrderReports::window_everyLayoutPrints()
{
    QFETCH(QString, windowClass);
    QFETCH(QString, sort);
    QFETCH(QString, seen);
    Fixture f;
    const qint64 order = f.order(QStringLiteral("1"), QStringLiteral("C1"), 10);
    f.orderLine(order, QStringLiteral("S1"), 2, {{QStringLiteral("SIPARISNO"), QStringLiteral("1")}});
    const qint64 note = f.note(QStringLiteral("1"), QStringLiteral("C1"));
    // The number, account and stock name are stored on the line itself, as the line report reads
    // them from there and not from the note.
    f.insert(QStringLiteral("IRSALIYEHAREKETI"), QStringLiteral("AUTOINCIRSALIYEHAREKETI"),
             {{QStringLiteral("IRSALIYEKAYITNO"), note},
              {QStringLiteral("IRSALIYENO"), QStringLiteral("1")},
              {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
              {QStringLiteral("STOKKODU"), QStringLiteral("S1")},
              {QStringLiteral("STOKADI"), QStringLiteral("Ürün S1")},
              {QStringLiteral("MIKTAR"), 2.0},
              {QStringLiteral("TOPLAMTUTAR"), 20.0}});
    DocumentReportWindow w(f.session, f.messages, windowClass);
    QStringList prints;
    w.outputs().preview = [&prints](shell::LayoutPrint& print) {
        prints << printedTexts(print).join(QLatin1Char('|'));
    };
    w.cmb_index1->setCurrentText(sort);
    // Goes through the window's own list of layouts, so a layout added to the definition is tested
    // without a change here. No listele comes first; a print has to see to its own listing.
    for (const shell::PrintChoice& p : w.definition().layouts) QVERIFY2(w.yazdir(p.file), qPrintable(p.file));
    QVERIFY(w.IndexeGoreGrupRaporu1Click());
    // One print per layout and one for the group report. A lower count means that something
    // returned true without printing, a higher one that something printed twice.
    QCOMPARE(prints.size(), w.definition().layouts.size() + 1);
    for (const QString& printed : prints) QVERIFY2(printed.contains(seen), qPrintable(printed));
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
}

void TestOrderReports::window_linesOfTheCurrentDocument()
{
    Fixture f;
    const qint64 a = f.order(QStringLiteral("1"), QStringLiteral("C1"), 10);
    const qint64 b = f.order(QStringLiteral("2"), QStringLiteral("C1"), 10);
    f.orderLine(a, QStringLiteral("S1"), 2);
    f.orderLine(a, QStringLiteral("S2"), 3);
    f.orderLine(b, QStringLiteral("S3"), 4);
    // This line hangs on order a but belongs to the other company. It must not appear among a's
    // lines, so the detail list needs the company condition as well as the order's key.
    f.orderLine(a, QStringLiteral("S9"), 1, {{QStringLiteral("SIRKETKODU"), kOther}});
    DocumentReportWindow w(f.session, f.messages, reportwindows::kOrders);
    QVERIFY(w.chk_detay);
    w.cmb_index1->setCurrentText(QStringLiteral("Siparisno"));
    // Unticked: nothing is read.
    QVERIFY(w.listele());
    QVERIFY(!w.detailDataset()->isOpen());
    QVERIFY(w.detailGrid()->isHidden());
    // Docking the detail list also ticks chk_detay. The next listele then opens the lines of the
    // first order, which is the current row after listing.
    w.dockDetail(Qt::Horizontal);
    QVERIFY(w.chk_detay->isChecked());
    QVERIFY(w.listele());
    QCOMPARE(column(*w.detailDataset(), QStringLiteral("STOKKODU")), (QStringList{"S1", "S2"}));
    // Moving to another row is enough to read that order's lines; no new listele is needed.
    // Unticking the box hides the grid again.
    w.listDataset().setCurrentRow(1);
    QCOMPARE(column(*w.detailDataset(), QStringLiteral("STOKKODU")), QStringList{"S3"});
    w.chk_detay->setChecked(false);
    QVERIFY(w.detailGrid()->isHidden());
}

void TestOrderReports::detailAndLineGrids_showEveryColumnUnderItsHeading_data()
{
    // The exact number of columns is fixed on purpose: a column added to or dropped from the
    // detail grid has to be changed here too. The headings are compared letter by letter,
    // including the double space in "İsk 2  %" and the spellings as they stand.
    QTest::addColumn<bool>("order");
    QTest::addColumn<int>("detailColumns");
    QTest::addColumn<QStringList>("someHeadings");
    QTest::newRow("order report") << true << 49
                                  << QStringList{"Özel Carpan 3",  "Özel Alan",          "Temin Tarihi", "Kalan Miktar",
                                                 "Gün Vade Oranı", "Alış Toplam Tutarı", "Kar %",        "Depo Kodu"};
    QTest::newRow("note report") << false << 31 << QStringList{"Üretici", "Dövizli Tutar", "İsk 2  %",    "Bürüt Tutar",
                                                               "2.Birim", "Deg.Tarihi",    "İrs.Kayıt No"};
}

void TestOrderReports::detailAndLineGrids_showEveryColumnUnderItsHeading()
{
    QFETCH(bool, order);
    QFETCH(int, detailColumns);
    QFETCH(QStringList, someHeadings);
    Fixture f;
    const QString line = order ? QStringLiteral("SIPARISHAREKETI") : QStringLiteral("IRSALIYEHAREKETI");
    if (order) {
        f.orderLine(f.order(QStringLiteral("1"), QStringLiteral("C1"), 10), QStringLiteral("S1"), 2);
    } else {
        const qint64 note = f.note(QStringLiteral("1"), QStringLiteral("C1"));
        f.insert(line, QStringLiteral("AUTOINCIRSALIYEHAREKETI"),
                 {{QStringLiteral("IRSALIYEKAYITNO"), note},
                  {QStringLiteral("STOKKODU"), QStringLiteral("S1")},
                  {QStringLiteral("MIKTAR"), 2.0}});
    }
    // The headings a grid shows, in its order; no heading is a bare column name.
    const auto headings = [](QTableView* grid) {
        QStringList out;
        QHeaderView* header = grid->horizontalHeader();
        for (int v = 0; v < header->count(); ++v) {
            const int logical = header->logicalIndex(v);
            if (!header->isSectionHidden(logical)) out << grid->model()->headerData(logical, Qt::Horizontal).toString();
        }
        return out;
    };
    DocumentReportWindow w(f.session, f.messages, order ? reportwindows::kOrders : reportwindows::kNotes);
    w.dockDetail(Qt::Vertical);
    QVERIFY(w.listele());
    const QStringList detail = headings(w.detailGrid()->view());
    QCOMPARE(detail.size(), detailColumns);
    // As a set the headings must be just as many, so no two columns share a heading.
    QCOMPARE(QSet<QString>(detail.cbegin(), detail.cend()).size(), detailColumns);
    for (const QString& h : someHeadings) QVERIFY2(detail.contains(h), qPrintable(h));
    QVERIFY(!detail.contains(QStringLiteral("OZELCARPAN1")) && !detail.contains(QStringLiteral("DEPOKODU")));

    // The line report lists every one of those columns too.
    DocumentReportWindow lines(f.session, f.messages, order ? reportwindows::kOrderLines : reportwindows::kNoteLines);
    QVERIFY(lines.listele());
    const QStringList listed = headings(lines.grid().view());
    // The check goes one way only: the line report may have further columns, but none of the
    // detail grid's may be missing there.
    for (const QString& h : detail) {
        // The note lines' price shows under "FIYAT" there.
        const QString expected = !order && h == QLatin1String("Tutar") ? QStringLiteral("FIYAT") : h;
        QVERIFY2(listed.contains(expected), qPrintable(expected));
    }
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
}

void TestOrderReports::program_menuAndAccountCardOpenTheReports()
{
    Fixture f;
    f.orders();
    // Number 7 is dated after number 8, so the order by date, 8 then 7, differs from both the
    // order of the numbers and the order of entry. That is what proves the sort in the last check.
    f.note(QStringLiteral("7"), QStringLiteral("C1"), {{QStringLiteral("IRSALIYETARIHI"), day(9)}});
    f.note(QStringLiteral("8"), QStringLiteral("C1"), {{QStringLiteral("IRSALIYETARIHI"), day(4)}});
    f.note(QStringLiteral("9"), QStringLiteral("C2"));
    shell::ModuleOpener opener{f.session, f.messages};
    stock::OpenDocuments documents;
    accounts::registerAccountWindows(opener);
    registerOrderWindows(opener, documents);
    // The windows are opened through the rights of their modules, so the login is given full
    // rights to all four first.
    for (const char* module : {"siparis rapor", "irsaliye rapor", "siparis hareket raporu", "irsaliye hareket raporu"})
        test::grantRights(f.db, QString::fromLatin1(module), shell::Rights::full());

    // The main menu's report items.
    for (const QString& item :
         {QStringLiteral("Raporlar/Sipariş/Sipariş"), QStringLiteral("Raporlar/Sipariş/Sipariş Hareket"),
          QStringLiteral("Raporlar/İrsaliye/İrsaliye"), QStringLiteral("Raporlar/İrsaliye/İrsaliye Hareket")}) {
        QString title;
        // Queued before opener.open, which returns only once the window has closed. The title is
        // filled inside the step, so an empty title means that the expected kind of window did not
        // appear.
        whenShown<DocumentReportWindow>([&title](DocumentReportWindow& w) {
            title = w.windowTitle();
            w.close();
        });
        QCOMPARE(opener.open(item), shell::ModuleOpener::Outcome::Opened);
        QVERIFY2(!title.isEmpty(), qPrintable(item));
    }
    QString quickTitle;
    whenShown<DocumentReportWindow>([&quickTitle](DocumentReportWindow& w) {
        quickTitle = w.windowTitle();
        w.close();
    });
    // The quick menu opens a report by its module name instead of its menu path and must reach the
    // same window; the title tells the note report from the other three.
    QCOMPARE(opener.OpenQuickMenuModule(QStringLiteral("irsaliye rapor")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(quickTitle, QStringLiteral("İrsaliye Raporu"));

    // The account card's lists: the card's documents, listed with totals (notes by date).
    QStringList orders, notes;
    QString total;
    whenShown<DocumentReportWindow>([&](DocumentReportWindow& w) {
        // The rows and the total are copied out while the window is open. The request alone has to
        // list them, as the step does not call listele.
        orders = column(w.listDataset(), QStringLiteral("SIPARISNO"));
        total = w.totalBoxes.value(QStringLiteral("toplamtutar1"))->text();
        w.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest(OrderReportRequest{QStringLiteral("C1")})),
             shell::ModuleOpener::Outcome::Opened);
    // The sequence of the orders is not part of the test, so it is levelled out here; the notes
    // further down are compared unsorted because their date order is. The total is C1's 120 + 60,
    // without C2 and without the other company's 999.
    orders.sort();
    QCOMPARE(orders, (QStringList{"1", "10"}));
    QCOMPARE(total, QStringLiteral("180,00"));
    whenShown<DocumentReportWindow>([&](DocumentReportWindow& w) {
        notes = column(w.listDataset(), QStringLiteral("IRSALIYEO"));
        w.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest(NoteReportRequest{QStringLiteral("C1")})),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(notes, (QStringList{"8", "7"}));
}

void TestOrderReports::orderControl_comparesWithTheOrdersTaken()
{
    Fixture f;
    const auto [a, b] = f.controlFixture();
    OrderControl c(f.db, f.tr, f.session.ctx);
    const ControlLine s1{QStringLiteral("S1"), QStringLiteral("A"), QStringLiteral("Ünvan C1"),
                         QStringLiteral("Ürün S1")};
    const ControlLine s9{QStringLiteral("S9"), QStringLiteral("B"), QStringLiteral("Ünvan C2"),
                         QStringLiteral("Ürün S9")};
    (void)c.takeOrders({a, b});
    // The item of both orders: 3 + 4 ordered against 7 in stock, enough (equal is enough).
    StockCheck k = c.check(s1, a);
    QCOMPARE(k.ordered, 7.0);
    QCOMPARE(k.stock, std::optional<double>(7.0));
    QVERIFY(!k.shortOfStock());
    // No card: nothing decided, nothing listed.
    k = c.check(s9, b);
    QCOMPARE(k.ordered, 1.0);
    // A missing card is kept apart from a stock of zero: stock stays empty, and the line is not
    // reported as missing even though 1 is ordered.
    QVERIFY(!k.stock);
    QVERIFY(c.missing().isEmpty());
    // ">" on one order: the comparison scope is that order alone; the orders taken stay for the barcodes.
    (void)c.orderLines(b);
    QVERIFY(!c.selectionInForce());
    QCOMPARE(c.check(s1, b).ordered, 4.0);
    QCOMPARE(c.selection(), (QList<qint64>{a, b}));
    QVERIFY(c.barcodeListed(QStringLiteral("869")));
}

void TestOrderReports::orderControl_missingListFindAndWalk()
{
    Fixture f;
    const auto [a, b] = f.controlFixture();
    OrderControl c(f.db, f.tr, f.session.ctx);
    // The lines as the window would hand them over: stock code, order number, account title, stock
    // name. Only S2 is short, 5 against 2; S1 comes to 7 against 7 in both of its lines.
    const QList<ControlLine> lines{
        {QStringLiteral("S1"), QStringLiteral("A"), QStringLiteral("Ünvan C1"), QStringLiteral("Ürün S1")},
        {QStringLiteral("S2"), QStringLiteral("A"), QStringLiteral("Ünvan C1"), QStringLiteral("Ürün S2")},
        {QStringLiteral("S1"), QStringLiteral("B"), QStringLiteral("Ünvan C2"), QStringLiteral("Ürün S1")}};
    const QString shortLine = QStringLiteral("A---Ünvan C1---Ürün S2");
    (void)c.takeOrders({a, b});
    // findMissing builds the list anew, so running it twice still leaves one entry. checkAll below
    // appends instead: the entry already there plus one for each of its two runs makes three.
    c.findMissing(lines, a);
    QCOMPARE(c.missing(), QStringList{shortLine});
    c.findMissing(lines, a);
    QCOMPARE(c.missing(), QStringList{shortLine});
    // An empty list leaves the missing products as they are.
    c.findMissing({}, a);
    QCOMPARE(c.missing(), QStringList{shortLine});
    // The walk of ">" adds to the list: twice over one order lists its short lines twice.
    (void)c.orderLines(a);
    c.checkAll(lines.mid(0, 2), a);
    c.checkAll(lines.mid(0, 2), a);
    QCOMPARE(c.missing(), (QStringList{shortLine, shortLine, shortLine}));
}

void TestOrderReports::orderControl_barcode_data()
{
    QTest::addColumn<bool>("takeBoth");
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<bool>("listed");
    // takeBoth false takes only order B, whose lines carry no barcode, so 869 is unknown there
    // although the database holds it on A. The barcode with an apostrophe must simply not be
    // found; put into the SQL text it would break the statement.
    QTest::newRow("on a line of the orders taken") << true << QStringLiteral("869") << true;
    QTest::newRow("on no line") << true << QStringLiteral("000") << false;
    QTest::newRow("on a line of an order not taken") << false << QStringLiteral("869") << false;
    QTest::newRow("apostrophe bound") << true << QStringLiteral("8'69") << false;
}

void TestOrderReports::orderControl_barcode()
{
    QFETCH(bool, takeBoth);
    QFETCH(QString, barcode);
    QFETCH(bool, listed);
    Fixture f;
    const auto [a, b] = f.controlFixture();
    OrderControl c(f.db, f.tr, f.session.ctx);
    QVERIFY(!c.barcodeListed(barcode));  // nothing taken yet: nothing listed, no error
    (void)c.takeOrders(takeBoth ? QList<qint64>{a, b} : QList<qint64>{b});
    QCOMPARE(c.barcodeListed(barcode), listed);
}

void TestOrderReports::orderControl_windowRoad()
{
    Fixture f;
    f.controlFixture();
    shell::ModuleOpener opener{f.session, f.messages};
    stock::OpenDocuments documents;
    registerOrderWindows(opener, documents);
    test::grantRights(f.db, QStringLiteral("siparis rapor"), shell::Rights::full());
    // Set by the step. Without it the test would pass even if the window never came up, because
    // all the other checks are made inside the step.
    bool reached = false;
    whenShown<Tfrm_sipariskontrol>([&](Tfrm_sipariskontrol& w) {
        reached = true;
        QStringList prints;
        w.outputs().preview = [&prints](shell::LayoutPrint& print) {
            // Each print is kept as its file name, a colon and its texts joined by bars, so that
            // startsWith tells the layout and contains finds a text on the pages.
            prints << QFileInfo(print.report.fileName()).fileName() + QLatin1Char(':') +
                          printedTexts(print).join(QLatin1Char('|'));
        };
        // The sort box names "Siparisno" in words; the group report groups by the column chosen there.
        const int number = w.cmb_index1->findText(QStringLiteral("Sipariş No"));
        QVERIFY(number >= 0);
        w.cmb_index1->setCurrentIndex(number);
        QVERIFY(w.listele());
        QCOMPARE(w.listDataset().rowCount(), 2);
        // Both orders selected and taken: all their lines, the first one checked.
        QItemSelectionModel* sel = w.grid().view()->selectionModel();
        const QAbstractItemModel* model = w.grid().view()->model();
        // Select without clearing adds the second row to the first. Whole rows are selected, since
        // the window takes orders and not cells.
        sel->select(model->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        sel->select(model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w.SecilenleriGetirClick();
        // Two lines of A and two of B. The first of them is checked at once: S1 with 7 ordered and
        // 7 in stock, so the stock box must not turn red.
        QCOMPARE(w.linesDataset().rowCount(), 4);
        QCOMPARE(w.lbl_miktar->text(), QStringLiteral("7"));
        QCOMPARE(w.edt_stok->text(), QStringLiteral("7"));
        QVERIFY(!w.edt_stok->styleSheet().contains(QStringLiteral("red")));
        w.EksikStokBulClick();
        QCOMPARE(w.lst_eksik->count(), 1);
        QCOMPARE(w.lst_eksik->item(0)->text(), QStringLiteral("A---Ünvan C1---Ürün S2"));
        QCOMPARE(w.pc_detay->currentWidget(), static_cast<QWidget*>(w.lst_eksik));
        // A beginning of the stored barcode is not enough: "86" is not listed, "869" is. Setting
        // the text alone updates the label, without a button.
        w.edt_barkod->setText(QStringLiteral("86"));
        QCOMPARE(w.lbl_durum->text(), OrderControl::kNotListed);
        w.edt_barkod->setText(QStringLiteral("869"));
        QCOMPARE(w.lbl_durum->text(), OrderControl::kListed);
        // The items over the orders taken, grouped by stock name.
        QVERIFY(w.UrunBirlestirClick());
        QVERIFY(prints.last().startsWith(Tfrm_sipariskontrol::kLineGroups));
        QVERIFY(prints.last().contains(QStringLiteral("Ürün S1")));
        QVERIFY(w.printLines(Tfrm_sipariskontrol::kPickList));
        QVERIFY2(w.SiparisGrupRaporuClick(), qPrintable(f.messages.shown.join(QLatin1Char('|'))));
        QVERIFY(prints.last().startsWith(Tfrm_sipariskontrol::kLineGroups));
        QVERIFY(w.printLines(Tfrm_sipariskontrol::kPickList));
        QVERIFY(prints.last().contains(QStringLiteral("869")));
        // The line reports over the lines taken: their amounts are TL, and the
        // currency column says so though the lines are read from their own table.
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text().startsWith(QStringLiteral("Sipariş Hareket Raporu"))) {
                // The count before and after shows that triggering the action gave exactly one
                // print. The bars around TL make sure it stands as a text of its own and is not
                // part of a longer one.
                const qsizetype before = prints.size();
                a->trigger();
                QVERIFY2(prints.size() == before + 1, qPrintable(a->text() + f.messages.shown.join(QLatin1Char('|'))));
                QVERIFY2(prints.last().contains(QStringLiteral("|TL|")), qPrintable(prints.last()));
            }
        // ">" on the first order, twice: its short line twice.
        w.listDataset().setCurrentRow(0);
        w.btn_ileriClick();
        w.btn_ileriClick();
        // Only A's two lines are left in the grid. The missing list holds the entry found earlier
        // and one from each click, three in all.
        QCOMPARE(w.linesDataset().rowCount(), 2);
        QCOMPARE(w.lst_eksik->count(), 3);
        // The walk ends on A's last line, S2, and the boxes stay on it: 2 in stock against 5
        // ordered, hence red.
        QCOMPARE(w.edt_stok->text(), QStringLiteral("2"));
        QVERIFY(w.edt_stok->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(f.messages.shown.isEmpty());
        w.close();
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Sipariş/Sipariş Kontrol")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(reached);
}

void TestOrderReports::noteList_fixedFormsPrintTheListedNotes()
{
    Fixture f;
    const auto line = [&f](qint64 note, const char* stock, const QString& company = kCompany) {
        f.insert(QStringLiteral("IRSALIYEHAREKETI"), QStringLiteral("AUTOINCIRSALIYEHAREKETI"),
                 {{QStringLiteral("IRSALIYEKAYITNO"), note},
                  {QStringLiteral("SIRKETKODU"), company},
                  {QStringLiteral("STOKKODU"), QString::fromLatin1(stock)},
                  {QStringLiteral("STOKADI"), QStringLiteral("Ürün ") + QString::fromLatin1(stock)},
                  {QStringLiteral("MIKTAR"), 2.0},
                  {QStringLiteral("TOPLAMTUTAR"), 20.0}});
    };
    // C1's notes A and C around C2's note B; the other company's line lies in the same key range.
    const qint64 a = f.note(QStringLiteral("IRS-A"), QStringLiteral("C1"));
    line(a, "S1");
    line(a, "S2");
    const qint64 b = f.note(QStringLiteral("IRS-B"), QStringLiteral("C2"));
    line(b, "S3");
    // Inserted between the lines of B and C, under note A but for the other company. The form must
    // keep it out by company, since neither the note's key nor the range of keys does so.
    line(a, "S8", kOther);
    const qint64 c = f.note(QStringLiteral("IRS-C"), QStringLiteral("C1"));
    line(c, "S4");
    DocumentReportWindow w(f.session, f.messages, reportwindows::kNotes);
    QStringList texts;
    QString file;
    w.outputs().preview = [&](shell::LayoutPrint& print) {
        file = QFileInfo(print.report.fileName()).fileName();
        texts = printedTexts(print);
    };
    // The account is a range, so both ends are set to get C1 alone. Sorting by number puts IRS-A
    // before IRS-C, which the order of the printed texts is checked against.
    w.edits.value(QStringLiteral("edt_carikod1"))->setText(QStringLiteral("C1"));
    w.edits.value(QStringLiteral("edt_carikod2"))->setText(QStringLiteral("C1"));
    w.cmb_index1->setCurrentText(QStringLiteral("Irsaliyeo"));
    QVERIFY(w.GenelRapor1Click());
    QCOMPARE(file, QStringLiteral("rp_irsaliye.frf"));
    QVERIFY(texts.indexOf(QStringLiteral("IRS-A")) >= 0);
    QVERIFY(texts.indexOf(QStringLiteral("IRS-A")) < texts.indexOf(QStringLiteral("IRS-C")));
    QVERIFY(!texts.contains(QStringLiteral("IRS-B")));
    QVERIFY(texts.contains(QStringLiteral("200,00")));  // the two notes' total

    QVERIFY(w.IrsaliyeHareketRaporu1Click());
    QCOMPARE(file, QStringLiteral("rp_irsaliyemd.frf"));
    // Each listed note with its own lines, in the list's order; nothing of the others.
    const QStringList order{"IRS-A", "S1", "S2", "IRS-C", "S4"};
    int at = -1;
    for (const QString& t : order) {
        const int next = texts.indexOf(t);
        QVERIFY2(next > at, qPrintable(t));
        at = next;
    }
    for (const char* absent : {"IRS-B", "S3", "S8"}) QVERIFY2(!texts.contains(QString::fromLatin1(absent)), absent);
    // With nothing listed the forms still print, empty.
    w.edits.value(QStringLiteral("edt_carikod1"))->setText(QStringLiteral("YOK"));
    w.edits.value(QStringLiteral("edt_carikod2"))->setText(QStringLiteral("YOK"));
    // The preview replaces texts on each print. If the empty form were not printed, S1 from the
    // print before would still be there and the next check would fail.
    QVERIFY(w.IrsaliyeHareketRaporu1Click());
    QVERIFY(!texts.contains(QStringLiteral("S1")));
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
}

void TestOrderReports::longListings_comeAsScrolledWhileCountsTotalsAndFormsCoverEveryRow()
{
    // More documents than a first screen: the lists come as they are scrolled,
    // while the count, the totals and the note form cover every listed note.
    Fixture f;
    constexpr int kDocuments = 230;
    qint64 last = 0;
    for (int i = 1; i <= kDocuments; ++i) {
        // The numbers are padded to three digits, N001 to N230, so that their order as texts is
        // also their order as numbers.
        const QString no = QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0'));
        f.order(no, QStringLiteral("C1"), 10);
        last = f.note(no, QStringLiteral("C1"), {{QStringLiteral("IRSALIYETARIHI"), day(1)}});
    }
    // Only the last note gets a line. The stock code SZ can therefore reach the pages only if the
    // form reads past the rows the grid has fetched.
    f.insert(QStringLiteral("IRSALIYEHAREKETI"), QStringLiteral("AUTOINCIRSALIYEHAREKETI"),
             {{QStringLiteral("IRSALIYEKAYITNO"), last},
              {QStringLiteral("STOKKODU"), QStringLiteral("SZ")},
              {QStringLiteral("STOKADI"), QStringLiteral("Son Ürün")}});

    DocumentReportWindow orders(f.session, f.messages, reportwindows::kOrders);
    QVERIFY(orders.listele());
    // Checked straight after listele, before anything that would fetch the rest. The count and the
    // total, 230 × 10 = 2.300, must then come from somewhere other than the rows in the grid.
    QVERIFY2(!orders.listDataset().isAllFetched(), "the order listing fetched every order");
    QCOMPARE(orders.lbl_kayit->text(), QString::number(kDocuments));
    QCOMPARE(orders.totalBoxes.value(QStringLiteral("toplamtutar1"))->text(), QStringLiteral("2.300,00"));

    DocumentReportWindow notes(f.session, f.messages, reportwindows::kNotes);
    QStringList texts;
    notes.outputs().preview = [&texts](shell::LayoutPrint& print) { texts = printedTexts(print); };
    QVERIFY(notes.listele());
    QVERIFY2(!notes.listDataset().isAllFetched(), "the note listing fetched every note");
    QCOMPARE(notes.lbl_kayit->text(), QString::number(kDocuments));
    QVERIFY(notes.IrsaliyeHareketRaporu1Click());
    // The last note lies beyond the first screen; its line is printed under it.
    for (const char* text : {"N001", "N230", "SZ"}) QVERIFY2(texts.contains(QLatin1String(text)), text);
}

void TestOrderReports::lineReports_pickersFillTheirBoxes_data()
{
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("filled");  // "box=text" pairs; boxes not named stay empty
    // The two line reports differ on purpose: in the order lines the first stock picker sets both
    // ends of the range, in the note lines each picker sets only its own end. A picked document
    // number fills both ends in either window, which narrows the list to that document.
    QTest::newRow("order lines: first stock code fills both") << reportwindows::kOrderLines << "btn_stokkodu1ara"
                                                              << "edt_stokkodu1=S1;edt_stokkodu2=S1";
    QTest::newRow("note lines: first stock code") << reportwindows::kNoteLines << "btn_stokkodu1ara"
                                                  << "edt_stokkodu1=S1";
    QTest::newRow("note lines: second stock code") << reportwindows::kNoteLines << "btn_stokkodu2ara"
                                                   << "edt_stokkodu2=S1";
    QTest::newRow("order lines: stock name") << reportwindows::kOrderLines << "btn_stokadiara"
                                             << "edt_stokadi=Ürün S1";
    QTest::newRow("order lines: order number") << reportwindows::kOrderLines << "btn_evraknoara"
                                               << "edt_siparisno1=N-5;edt_siparisno2=N-5";
    QTest::newRow("note lines: note number") << reportwindows::kNoteLines << "btn_evraknoara"
                                             << "edt_irsaliyeno1=N-5;edt_irsaliyeno2=N-5";
    QTest::newRow("note lines: account title") << reportwindows::kNoteLines << "btn_cariunvanara"
                                               << "edt_cariunvan=Ünvan C1";
    QTest::newRow("note list: account title") << reportwindows::kNotes << "btn_cariunvanara"
                                              << "edt_cariunvan=Ünvan C1";
}

void TestOrderReports::lineReports_pickersFillTheirBoxes()
{
    QFETCH(QString, windowClass);
    QFETCH(QString, button);
    QFETCH(QString, filled);
    Fixture f;
    DocumentReportWindow w(f.session, f.messages, windowClass);
    // The pickers normally ask the user. Replaced by fixed answers, they let a click on the button
    // run straight through to the boxes.
    w.pickStock = [] { return std::pair{QStringLiteral("S1"), QStringLiteral("Ürün S1")}; };
    w.pickDocumentNumber = [] { return QStringLiteral("N-5"); };
    w.pickAccount = [] { return std::pair{QStringLiteral("C1"), QStringLiteral("Ünvan C1")}; };
    auto* b = w.findChild<QPushButton*>(button);
    QVERIFY(b);
    b->click();
    QHash<QString, QString> expected;
    for (const QString& pair : filled.split(QLatin1Char(';'))) {
        const QStringList kv = pair.split(QLatin1Char('='));
        expected.insert(kv[0], kv[1]);
    }
    for (const char* box : {"edt_stokkodu1", "edt_stokkodu2", "edt_stokadi", "edt_siparisno1", "edt_siparisno2",
                            "edt_irsaliyeno1", "edt_irsaliyeno2", "edt_cariunvan"}) {
        const QString name = QString::fromLatin1(box);
        // The four kinds of window do not have the same boxes, so those a window lacks are
        // skipped. For the others a box not named in the row is expected to be empty, which shows
        // that a picker writes nowhere else.
        if (QLineEdit* e = w.edits.value(name)) QCOMPARE(e->text(), expected.value(name));
    }
}

void TestOrderReports::windows_keepWithinTheScreenWidthWhenListing()
{
    // Six or more totals side by side made a report window wider than a
    // 1280-pixel screen, and each longer count widened it again.
    Fixture f;
    f.orders();
    for (const QString& name :
         {reportwindows::kOrders, reportwindows::kNotes, reportwindows::kOrderLines, reportwindows::kNoteLines}) {
        DocumentReportWindow w(f.session, f.messages, name);
        w.show();
        // Lets the layout settle after show, so that width is the window's real starting width.
        // The same is needed after listele, before the width is compared.
        QApplication::processEvents();
        const int width = w.width();
        QVERIFY2(w.minimumSizeHint().width() <= 1280,
                 qPrintable(QStringLiteral("%1: %2").arg(name).arg(w.minimumSizeHint().width())));
        QVERIFY(w.listele());
        QApplication::processEvents();
        QVERIFY(!w.lbl_kayit->text().isEmpty());
        // Filling in the count and the totals must not widen the window. The limit on
        // minimumSizeHint above is not enough for that, as a window can grow and still stay below
        // it.
        QCOMPARE(w.width(), width);
    }
}

void TestOrderReports::windows_openMaximisedWithAScreenfulOfRows()
{
    // The report windows opened at 1200x750, where the criteria panel left the list three to nine rows.
    Fixture f;
    f.orders();
    shell::ModuleOpener opener{f.session, f.messages};
    stock::OpenDocuments documents;
    registerOrderWindows(opener, documents);
    for (const char* module : {"siparis rapor", "irsaliye rapor", "siparis hareket raporu", "irsaliye hareket raporu"})
        test::grantRights(f.db, QString::fromLatin1(module), shell::Rights::full());
    for (const QString& item :
         {QStringLiteral("Raporlar/Sipariş/Sipariş"), QStringLiteral("Raporlar/Sipariş/Sipariş Hareket"),
          QStringLiteral("Raporlar/İrsaliye/İrsaliye"), QStringLiteral("Raporlar/İrsaliye/İrsaliye Hareket")}) {
        // The starting values fail the checks below, so a step that never ran cannot pass
        // unnoticed.
        bool maximised = false;
        int rows = 0;
        int panel = 0;
        whenShown<DocumentReportWindow>([&](DocumentReportWindow& w) {
            // Read first, because the window is then taken out of the maximised state to give it a
            // fixed size. That makes the row count independent of the screen the test runs on.
            maximised = w.isMaximized();
            // As maximised on a 1280x900 screen under a title bar.
            w.setWindowState(Qt::WindowNoState);
            w.resize(1280, 870);
            QApplication::processEvents();
            const QTableView* view = w.grid().view();
            // The number of whole rows of default height that fit into the visible part of the
            // list. It depends on the window's height only, so it makes no difference that some of
            // the reports have little or nothing to show.
            rows = view->viewport()->height() / view->verticalHeader()->defaultSectionSize();
            // The height of the splitter's first pane, the criteria. Together with the row count
            // it holds the balance from both sides: the list may not be squeezed by the panel, nor
            // the panel squeezed away by the list.
            panel = w.findChild<QSplitter*>(QStringLiteral("spl_kriterler"))->sizes().value(0);
            w.close();
        });
        QCOMPARE(opener.open(item), shell::ModuleOpener::Outcome::Opened);
        QVERIFY2(maximised, qPrintable(item));
        QVERIFY2(rows >= 20, qPrintable(QStringLiteral("%1: %2 rows").arg(item).arg(rows)));
        // The panel keeps a few rows of criteria in sight.
        QVERIFY2(panel >= 80, qPrintable(QStringLiteral("%1: panel %2 px").arg(item).arg(panel)));
    }
}

void TestOrderReports::noteLinesForInvoice_theAccountsOpenNotesTotalledInTl()
{
    Fixture f;
    // All four notes have the open status. The third differs from them only by its invoice number,
    // so it is that number which keeps it out.
    const QVariantHash open{{QStringLiteral("IRSALIYEDURUMU"), notestatus::kEski}};
    QVariantHash dollars = open;
    dollars.insert(QStringLiteral("DOVIZPARABIRIMI"), QStringLiteral("USD"));
    dollars.insert(QStringLiteral("USDKURU"), 30.0);
    QVariantHash invoiced = open;
    invoiced.insert(QStringLiteral("FATURANO"), QStringLiteral("F1"));
    // Returns the line's key, because the list is compared by the keys of lines and not of notes.
    // The account is stored on the line as well as on the note.
    const auto line = [&f](qint64 note, const char* account, double quantity, double amount) {
        return f.insert(QStringLiteral("IRSALIYEHAREKETI"), QStringLiteral("AUTOINCIRSALIYEHAREKETI"),
                        {{QStringLiteral("IRSALIYEKAYITNO"), note},
                         {QStringLiteral("CARIKOD"), QString::fromLatin1(account)},
                         {QStringLiteral("STOKKODU"), QStringLiteral("S1")},
                         {QStringLiteral("MIKTAR"), quantity},
                         {QStringLiteral("TOPLAMTUTAR"), amount}});
    };
    // C1's two open notes, one in TL and one in dollars; its invoiced note and C2's note stay out.
    const qint64 inTl = line(f.note(QStringLiteral("1"), QStringLiteral("C1"), open), "C1", 2, 100);
    // A note's lines are valued in TL whatever its account's currency: the dollar note's 300 is TL.
    const qint64 inUsd = line(f.note(QStringLiteral("2"), QStringLiteral("C1"), dollars), "C1", 3, 300);
    line(f.note(QStringLiteral("3"), QStringLiteral("C1"), invoiced), "C1", 5, 1000);
    line(f.note(QStringLiteral("4"), QStringLiteral("C2"), open), "C2", 7, 1000);

    stock::OpenDocuments documents;
    NoteLinesRequest request;
    request.carikod = QStringLiteral("C1");
    Tfrm_irsaliyeler w(f.session, f.messages, documents, request);
    QVERIFY2(w.listele(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(column(w.listDataset(), QStringLiteral("KAYITNO")),
             (QStringList{QString::number(inTl), QString::number(inUsd)}));
    QCOMPARE(w.lbl_kayit->text(), QStringLiteral("2"));
    // The amounts in TL as they stand, 100 + 300; never the dollar note's TL lines at its rate again.
    QCOMPARE(w.totalBoxes.value(QStringLiteral("toplamtutar"))->text(), QStringLiteral("400,00"));
    QCOMPARE(w.totalBoxes.value(QStringLiteral("toplammiktar1"))->text(), QStringLiteral("5,00"));
}

}  // namespace tst_orderreports

NORELSA_TEST_MAIN(tst_orderreports, TestOrderReports)

#include "tst_orderreports.moc"
