// The criteria-report frame over a small table of its own: the condition
// each kind of criterion adds, the order, the totals and the group report,
// and the window's listing, its boxes and its refusals.

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "messages.h"
#include "query.h"
#include "reportquery.h"
#include "reportwindow.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace tst_reports {

using namespace nor;
using namespace nor::shell;
using nor::test::TestDatabase;

namespace {

// Rows are added under this company unless another is named, and the login context carries the
// same value, so a listing should return exactly the rows added with the default.
const QString kCompany = QStringLiteral("ABC");

// Each test builds its own Fixture, so changes to the rows in one test do not reach the next.
// Members are initialised in the order declared: db and tr refer into t, and session takes db, so
// moving t below them would bind references to an object not yet constructed.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    Session session{db, context()};
    RecordedMessages messages;

    Fixture()
    {
        db.executeImmediate(tr, QStringLiteral("CREATE TABLE RAPORDENEME (KAYITNO INTEGER NOT NULL, SIRKETKODU "
                                               "VARCHAR(10), KOD VARCHAR(10), TUR VARCHAR(10), NOTU VARCHAR(40), "
                                               "TUTAR DOUBLE PRECISION, TARIH DATE)"));
        // The table is committed before the first insert is prepared against it; add() then
        // commits each row for itself.
        tr.commitWrites();
        add(1, "K1", "Nakit", "ilk kayıt", 100.0, QDate(2024, 1, 5));
        add(2, "K2", "Çek", "ikinci", -250.5, QDate(2024, 2, 5));
        // The note is stored with a backtick where a user would type an apostrophe. The "O'Neil"
        // row of the criteria test relies on this spelling.
        add(3, "K3", "Senet", "O`Neil", 40.0, QDate(2024, 3, 5));
        // A note of blanks, neither null nor empty, for the case that compares blanks with the
        // empty text.
        add(4, "K4", "Nakit", "   ", 10.0, QDate(2024, 3, 6));
        // The other company's row shares its kind and date with K1 and has a large amount, so a
        // statement that lost the company condition would show up at once: the Nakit total would
        // be 1109 instead of 110.
        add(9, "D1", "Nakit", "dış", 999.0, QDate(2024, 1, 5), QStringLiteral("XYZ"));
    }

    // Static because it is called from the initialiser of session, while the Fixture is still
    // under construction. Only the company code is filled in; the rest of the context keeps its
    // defaults.
    static LoginContext context()
    {
        LoginContext ctx;
        ctx.aktifsirketkodu = kCompany;
        return ctx;
    }

    // Text arguments are read as UTF-8 so that the Turkish letters survive, and the day is bound
    // as midnight of that date. The amount is a plain double, so a null amount has to be set by a
    // separate update, as the on-demand test does.
    void add(int key, const char* code, const char* kind, const char* note, double amount, const QDate& day,
             const QString& company = kCompany)
    {
        Query::exec(db, tr,
                    QStringLiteral("insert into RAPORDENEME (KAYITNO, SIRKETKODU, KOD, TUR, NOTU, TUTAR, TARIH) "
                                   "values (:k, :s, :c, :t, :n, :u, :d)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), company},
                     {QStringLiteral("c"), QString::fromUtf8(code)},
                     {QStringLiteral("t"), QString::fromUtf8(kind)},
                     {QStringLiteral("n"), QString::fromUtf8(note)},
                     {QStringLiteral("u"), amount},
                     {QStringLiteral("d"), QDateTime(day, QTime(0, 0))}});
        tr.commitWrites();
    }
};

// Names, columns and operators are plain Latin-1 identifiers, while the caption is user text and
// is decoded as UTF-8. The operator defaults to equality; the two ends of a range pass ">=" and
// "<=".
Criterion criterion(CriterionKind kind, const char* name, const char* caption, const char* column, const char* op = "=")
{
    Criterion c;
    c.kind = kind;
    c.name = QString::fromLatin1(name);
    c.caption = QString::fromUtf8(caption);
    c.column = QString::fromLatin1(column);
    c.op = QString::fromLatin1(op);
    return c;
}

// One definition holds a criterion of each kind the tests use, all over the same table. The tests
// address boxes and ticks by the names given here, so renaming one means changing the test data as
// well.
ReportDefinition definition()
{
    ReportDefinition d;
    d.title = QStringLiteral("Deneme Raporu");
    d.table = QStringLiteral("RAPORDENEME");
    d.keyField = QStringLiteral("KAYITNO");
    Criterion tur = criterion(CriterionKind::Choice, "cmb_tur", "Tür", "TUR");
    // The blank first item is the state in which no kind is chosen; the on-demand test goes back
    // to it to list every row again.
    tur.items = {QString(), QStringLiteral("Nakit"), QStringLiteral("Çek")};
    tur.distinctColumn = QStringLiteral("TUR");
    Criterion notu = criterion(CriterionKind::TextOrContains, "edt_notu", "Not", "NOTU");
    // The box compares for equality until this tick is set, then it searches inside the text:
    // "kinci" finds "ikinci" only while chk_icinde is ticked.
    notu.toggle = QStringLiteral("chk_icinde");
    Criterion tarih1 = criterion(CriterionKind::Date, "edt_tarih1", "Tarih", "TARIH", ">=");
    // Names the box that closes the range. The window test calls monthRange on the first box and
    // expects the last day of the month in the second.
    tarih1.rangeTo = QStringLiteral("edt_tarih2");
    Criterion tarih2 = criterion(CriterionKind::Date, "edt_tarih2", "", "TARIH", "<=");
    // Both ends carry the same tick, so setting it drops the whole range. With the tick on one end
    // alone, the other bound would still narrow the listing.
    tarih1.unless = tarih2.unless = QStringLiteral("chk_tarihsiz");
    Criterion ticks = criterion(CriterionKind::Ticks, "turler", "Türler", "TUR");
    ticks.items = {QStringLiteral("Çek"), QStringLiteral("Senet")};
    Criterion artilar = criterion(CriterionKind::Flag, "chk_arti", "Artılar", "");
    artilar.condition = QStringLiteral("TUTAR > :sifir");
    // The value travels as a parameter beside the condition text; its name must match the :sifir
    // placeholder above.
    artilar.params = {{QStringLiteral("sifir"), 0.0}};
    Criterion kod = criterion(CriterionKind::Custom, "", "", "");
    // The condition is appended to text that is already there, hence the leading " and ". bind()
    // stores the value and returns what stands for it in the statement, so the value itself is not
    // pasted into the text.
    kod.build = [](const CriteriaValues& v, SqlConditions& k) {
        if (v.ticked(QStringLiteral("chk_k1"))) k.text += QStringLiteral(" and KOD = ") + k.bind(QStringLiteral("K1"));
    };
    d.criteria = {
        criterion(CriterionKind::Text, "edt_kod1", "Kod", "KOD", ">="),
        criterion(CriterionKind::Text, "edt_kod2", "", "KOD", "<="),
        tur,
        notu,
        criterion(CriterionKind::Option, "chk_icinde", "İçindeki Kelime İle Ara", ""),
        criterion(CriterionKind::Number, "edt_tutar1", "Tutar", "TUTAR", ">="),
        tarih1,
        tarih2,
        criterion(CriterionKind::Option, "chk_tarihsiz", "Tarihsiz", ""),
        ticks,
        artilar,
        criterion(CriterionKind::Option, "chk_k1", "Yalnız K1", ""),
        kod,
    };
    d.columns = {{QStringLiteral("KOD"), QStringLiteral("Kod")},
                 {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), QStringLiteral("#,###.00")}};
    d.noSort = QStringLiteral("SIRALAMA SECIN");
    // These are the columns a listing may be ordered or grouped by. The tests ask for "tutar" and
    // "tur" in lower case and expect a match, so the comparison ignores case.
    d.sortColumns = {QStringLiteral("Kod"), QStringLiteral("Tutar"), QStringLiteral("Tur")};
    d.groupSums = {QStringLiteral("sum(TUTAR) TTUTAR")};
    d.groupLayout = QStringLiteral("yok.frf");
    d.totals = {{QStringLiteral("edt_toplam"), QStringLiteral("Toplam"), QStringLiteral("sum(TUTAR)")}};
    d.balanceTotal = QStringLiteral("edt_toplam");
    // The window test expects the second word for a negative balance and the third for zero. The
    // total box shows the amount without its sign, so this word is what tells the side.
    d.sideWords = {QStringLiteral("Borc"), QStringLiteral("Alacak"), QStringLiteral("Sıfır")};
    return d;
}

// Runs the statement and returns the KOD column in the order the rows arrive, so a caller can
// check the sort order as well as the selection. All rows are fetched before rowCount() is used as
// the loop's bound.
QStringList codes(Database& db, const columns::ListStatement& list)
{
    Dataset ds(db, db.defaultTransaction());
    list.openIn(ds);
    ds.fetchAll();
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r) out << ds.value(r, ds.fieldIndex(QStringLiteral("KOD"))).toString();
    return out;
}

}  // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row
// of that table. Q_OBJECT in a source file needs the .moc include at the end of this file.
class TestReports : public QObject {
    Q_OBJECT
private slots:
    void criteria_addTheirConditions_data();
    void criteria_addTheirConditions();
    void typedValuesThatAreNoValues_areRefused_data();
    void typedValuesThatAreNoValues_areRefused();
    void rangeOfOneValue_isAskedForAsAnEquality();
    void totalsGroupAndSelection_followTheLastListing();
    void window_listsCountsTotalsAndFillsBoxes();
    void windowOnDemand_countTotalsAndFooterComeInOnePass();
};

// Each row gives the box texts by name, the ticks that are set, and the codes expected. A tick
// inside a list of ticks is named list/item, such as "turler/Çek".
void TestReports::criteria_addTheirConditions_data()
{
    QTest::addColumn<QVariantHash>("texts");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("listed");

    // With no criterion filled in, the company condition still applies: D1 of XYZ is missing from
    // the expected codes.
    QTest::newRow("nothing: the company's rows")
        << QVariantHash{} << QStringList{} << QStringList{"K1", "K2", "K3", "K4"};
    QTest::newRow("a text range") << QVariantHash{{"edt_kod1", "K2"}, {"edt_kod2", "K3"}} << QStringList{}
                                  << QStringList{"K2", "K3"};
    QTest::newRow("a choice") << QVariantHash{{"cmb_tur", "Nakit"}} << QStringList{} << QStringList{"K1", "K4"};
    // The two typed blanks are not taken for an empty box, which would list all four rows. They
    // match the three stored blanks of K4, as SQL comparison disregards trailing blanks.
    QTest::newRow("blanks compare with the empty text")
        << QVariantHash{{"edt_notu", "  "}} << QStringList{} << QStringList{"K4"};
    QTest::newRow("an apostrophe as it is stored")
        << QVariantHash{{"edt_notu", "O'Neil"}} << QStringList{} << QStringList{"K3"};
    QTest::newRow("contains while ticked")
        << QVariantHash{{"edt_notu", "kinci"}} << QStringList{"chk_icinde"} << QStringList{"K2"};
    // Taken as a wildcard, the sign would match every note. Taken as a character it matches none,
    // so the expected list is empty.
    QTest::newRow("a percent sign is a character")
        << QVariantHash{{"edt_notu", "%"}} << QStringList{"chk_icinde"} << QStringList{};
    // The decimal comma is read as 40.0 and the bound is inclusive: K1 with 100 and K3 with
    // exactly 40 are listed, K4 with 10 is not.
    QTest::newRow("a number, typed as the user types it")
        << QVariantHash{{"edt_tutar1", "40,00"}} << QStringList{} << QStringList{"K1", "K3"};
    // Both ends are inclusive, and days and months may be typed with one digit. K3 lies on the
    // last day, 5 March, and K4 one day after it.
    QTest::newRow("a date range") << QVariantHash{{"edt_tarih1", "01.02.2024"}, {"edt_tarih2", "5.3.2024"}}
                                  << QStringList{} << QStringList{"K2", "K3"};
    // The blanks around the second K2 are trimmed before the ends are compared, so both ends name
    // one value.
    QTest::newRow("a text range of one value")
        << QVariantHash{{"edt_kod1", "K2"}, {"edt_kod2", " K2 "}} << QStringList{} << QStringList{"K2"};
    QTest::newRow("a date range of one day")
        << QVariantHash{{"edt_tarih1", "05.02.2024"}, {"edt_tarih2", "5.2.2024"}} << QStringList{} << QStringList{"K2"};
    QTest::newRow("a range of one day left out by its tick")
        << QVariantHash{{"edt_tarih1", "05.02.2024"}, {"edt_tarih2", "05.02.2024"}} << QStringList{"chk_tarihsiz"}
        << QStringList{"K1", "K2", "K3", "K4"};
    // A date box holding separators and blanks but no digits counts as empty, not as a wrong date.
    QTest::newRow("a date box of separators only")
        << QVariantHash{{"edt_tarih1", "  .  .    "}} << QStringList{} << QStringList{"K1", "K2", "K3", "K4"};
    QTest::newRow("a tick that leaves the range out")
        << QVariantHash{{"edt_tarih1", "01.02.2024"}} << QStringList{"chk_tarihsiz"}
        << QStringList{"K1", "K2", "K3", "K4"};
    // The ticked kinds are alternatives among themselves, giving K2 and K3, while the code bound
    // is joined to them with "and", which leaves K3.
    QTest::newRow("ticks: one of them, with every other criterion")
        << QVariantHash{{"edt_kod1", "K3"}} << QStringList{"turler/Çek", "turler/Senet"} << QStringList{"K3"};
    QTest::newRow("a fixed condition with its value")
        << QVariantHash{} << QStringList{"chk_arti"} << QStringList{"K1", "K3", "K4"};
    QTest::newRow("a condition of the report's own") << QVariantHash{} << QStringList{"chk_k1"} << QStringList{"K1"};
    // Ascending amounts are -250.5, 10, 40 and 100, which gives K2, K4, K3, K1. This order differs
    // from the order of the codes, so an ignored sort would be noticed.
    QTest::newRow("the order from the fixed list")
        << QVariantHash{{"cmb_index1", "tutar"}} << QStringList{} << QStringList{"K2", "K4", "K3", "K1"};
    QTest::newRow("an order outside the list is none")
        << QVariantHash{{"cmb_index1", "TUTAR desc"}} << QStringList{} << QStringList{"K1", "K2", "K3", "K4"};
}

// A fresh Fixture and ReportQuery serve each data row, so no condition or bound value carries over
// from the row before.
void TestReports::criteria_addTheirConditions()
{
    QFETCH(QVariantHash, texts);
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, listed);
    Fixture f;
    ReportQuery q(f.db, f.tr, f.session.ctx, definition());
    CriteriaValues v;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) v.texts.insert(it.key(), it.value().toString());
    for (const QString& t : ticked) v.ticks.insert(t, true);
    QStringList found = codes(f.db, q.listele(v));
    // Without a valid sort column the server may return rows in any order, so the codes are sorted
    // before comparing. A box text with a blank in it, here "TUTAR desc", is the case of an order
    // that is refused; "tutar" has none and is compared as it arrives.
    if (!v.texts.contains(QStringLiteral("cmb_index1")) ||
        v.texts.value(QStringLiteral("cmb_index1")).contains(QLatin1Char(' ')))
        found.sort();
    QCOMPARE(found, listed);
}

void TestReports::rangeOfOneValue_isAskedForAsAnEquality()
{
    // An index over the column bounds what follows it only for an equality.
    Fixture f;
    ReportQuery q(f.db, f.tr, f.session.ctx, definition());
    CriteriaValues v;
    v.texts = {{QStringLiteral("edt_kod1"), QStringLiteral("K3")},
               {QStringLiteral("edt_kod2"), QStringLiteral("K3")},
               {QStringLiteral("edt_tarih1"), QStringLiteral("01.03.2024")},
               {QStringLiteral("edt_tarih2"), QStringLiteral("31.03.2024")}};
    // The March range alone would give K3 and K4; the code narrows it to K3. The listing must run
    // first, because condition() is then read for the text it built.
    QCOMPARE(codes(f.db, q.listele(v)), QStringList{QStringLiteral("K3")});
    // The custom criterion can also write "KOD = ", but chk_k1 is not ticked here, so the match
    // can come only from the range.
    QVERIFY2(q.condition().contains(QStringLiteral("KOD = ")), qPrintable(q.condition()));
    QVERIFY2(!q.condition().contains(QStringLiteral("KOD >=")), qPrintable(q.condition()));
    // A real range stays one.
    QVERIFY2(q.condition().contains(QStringLiteral("TARIH >=")), qPrintable(q.condition()));
    QVERIFY2(q.condition().contains(QStringLiteral("TARIH <=")), qPrintable(q.condition()));
}

void TestReports::typedValuesThatAreNoValues_areRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << "edt_tutar1"
                               << "on iki"
                               << "Geçerli bir sayı giriniz";
    // The text has the form of a date, but February has no 31st day, so the check must go beyond
    // the pattern.
    QTest::newRow("no day") << "edt_tarih1"
                            << "31.02.2024"
                            << "Geçerli bir tarih giriniz";
}

// A good listing comes first, so that there is a list to keep. The bad value must then make
// listele() return false, show exactly one message and leave the four rows in place.
void TestReports::typedValuesThatAreNoValues_areRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    // The window is declared after the Fixture and so destroyed before it, which keeps the
    // session, messages and database alive for as long as the window uses them.
    ReportWindow window(f.session, f.messages, std::make_unique<ReportQuery>(f.db, f.tr, f.session.ctx, definition()));
    window.FormShow();
    QVERIFY(window.listele());
    window.edits.value(box)->setText(typed);
    QVERIFY(!window.listele());
    QCOMPARE(f.messages.shown, QStringList{message});
    // The list of the last good listing stays.
    QCOMPARE(window.listDataset().rowCount(), 4);
}

void TestReports::totalsGroupAndSelection_followTheLastListing()
{
    Fixture f;
    ReportQuery q(f.db, f.tr, f.session.ctx, definition());
    CriteriaValues v;
    v.texts.insert(QStringLiteral("cmb_tur"), QStringLiteral("Nakit"));
    q.listele(v);
    // totals() takes no criteria of its own and sums what the last listele() selected: K1 with 100
    // and K4 with 10 give 110 over two rows.
    const ReportTotals t = q.totals();
    QCOMPARE(t.count, 2);
    QCOMPARE(t.values, QList<double>{110.0});
    const auto grouped = q.groupReport(QStringLiteral("tur"));
    QVERIFY(grouped);
    // The one group reads as kind, row count and sum; the Nakit row of the other company is not in
    // it.
    QCOMPARE(test::rowTexts(f.db, f.tr, grouped->sql, grouped->params), QStringList{QStringLiteral("Nakit|2|110")});
    // A column outside the sort list is never placed in a statement.
    QVERIFY(!q.groupReport(QStringLiteral("TUTAR) from RAPORDENEME --")));
    // With no keys chosen there is no statement to run, so the result is empty rather than a
    // listing of everything.
    QVERIFY(!q.selected({}, QStringLiteral("KOD")));
    // Chosen rows of another company stay out.
    QCOMPARE(codes(f.db, *q.selected({3, 9, 1}, QStringLiteral("KOD"))), (QStringList{"K1", "K3"}));
}

void TestReports::window_listsCountsTotalsAndFillsBoxes()
{
    Fixture f;
    ReportWindow window(f.session, f.messages, std::make_unique<ReportQuery>(f.db, f.tr, f.session.ctx, definition()));
    QStringList asked;
    // Stands in for the dialog that offers a column's values: it records which table and column
    // were asked for and answers with a fixed choice.
    window.pickDistinctValue = [&asked](const QString& table, const QString& column) {
        asked << table + QLatin1Char('.') + column;
        return QStringLiteral("Çek");
    };
    window.FormShow();
    QCOMPARE(window.windowTitle(), QStringLiteral("Deneme Raporu"));
    // This is the neutral text from before any listing; later checks expect one of the side words
    // in its place.
    QCOMPARE(window.lbl_durum->text(), QStringLiteral("B/A"));

    window.ticks.value(QStringLiteral("turler/Çek"))->setChecked(true);
    QVERIFY(window.listele());
    QCOMPARE(window.listDataset().rowCount(), 1);
    QCOMPARE(window.lbl_kayit->text(), QStringLiteral("1"));
    // K2 alone is listed with -250.5. The box shows the amount without the minus sign and the
    // label below carries the side.
    QCOMPARE(window.totalBoxes.value(QStringLiteral("edt_toplam"))->text(), QStringLiteral("250,50"));
    QCOMPARE(window.lbl_durum->text(), QStringLiteral("Alacak"));

    // The distinct values of a box's column; the first date box fills the month.
    window.distinctValueDblClick(QStringLiteral("cmb_tur"));
    QCOMPARE(asked, QStringList{QStringLiteral("RAPORDENEME.TUR")});
    QCOMPARE(window.combos.value(QStringLiteral("cmb_tur"))->currentText(), QStringLiteral("Çek"));
    window.monthRange(QStringLiteral("edt_tarih1"));
    const QDate today = QDate::currentDate();
    QCOMPARE(window.edits.value(QStringLiteral("edt_tarih1"))->text(),
             QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(window.edits.value(QStringLiteral("edt_tarih2"))->text(),
             QDate(today.year(), today.month(), today.daysInMonth()).toString(QStringLiteral("dd.MM.yyyy")));

    // No group report without a sort column.
    QVERIFY(!window.IndexeGoreGrupRaporu1Click());
    // The refusal must be the first message of this test, because the whole list of shown messages
    // is compared.
    QCOMPARE(f.messages.shown, QStringList{QStringLiteral("Öncelikle İndex Secmelisiniz")});
    // An empty listing shows zero, never the totals of the one before.
    window.ticks.value(QStringLiteral("turler/Çek"))->setChecked(false);
    // Every code sorts below "ZZ", so nothing can match. The kind box still holds Çek from the
    // double click, which can only narrow the listing further.
    window.edits.value(QStringLiteral("edt_kod1"))->setText(QStringLiteral("ZZ"));
    window.edits.value(QStringLiteral("edt_tarih1"))->clear();
    window.edits.value(QStringLiteral("edt_tarih2"))->clear();
    QVERIFY(window.listele());
    QCOMPARE(window.lbl_kayit->text(), QStringLiteral("0"));
    // A SQL sum over no rows is null, so the figure has to be turned into zero before it is shown.
    QCOMPARE(window.totalBoxes.value(QStringLiteral("edt_toplam"))->text(), QStringLiteral("0,00"));
    QCOMPARE(window.lbl_durum->text(), QStringLiteral("Sıfır"));
}

namespace {

// The frame's rules, counting the passes the window asks of them.
class CountingQuery : public ReportQuery {
public:
    using ReportQuery::ReportQuery;
    // Counts the calls that bring the count, the totals and the footer together; the override then
    // hands over to the base class, so the results are unchanged.
    int listingPasses = 0;
    // Mutable because footerTotals() is const and still has to count its calls.
    mutable int footerPasses = 0;
    ReportTotals listingTotals(const Dataset& rows, const QList<SummaryItem>& footer) override
    {
        ++listingPasses;
        return ReportQuery::listingTotals(rows, footer);
    }
    std::optional<QHash<QString, QVariant>> footerTotals(const Dataset& rows,
                                                         const QList<SummaryItem>& items) const override
    {
        ++footerPasses;
        return ReportQuery::footerTotals(rows, items);
    }
};

}  // namespace

void TestReports::windowOnDemand_countTotalsAndFooterComeInOnePass()
{
    Fixture f;
    f.add(5, "K5", "Nakit", "boş tutar", 0.0, QDate(2024, 4, 1));
    // A null amount, unlike 0.0, must be left out of the average: -100.5 / 4 is -25.125, whereas
    // counting the row would give -20.1.
    Query::exec(f.db, f.tr, QStringLiteral("update RAPORDENEME set TUTAR = null where KAYITNO = 5"));
    ReportDefinition d = definition();
    d.listOnDemand = true;
    // A count, an average and a maximum over three different columns, so the figures cannot be
    // mistaken for one another.
    d.footer = {{QStringLiteral("KAYITNO"), SummaryKind::Count},
                {QStringLiteral("TUTAR"), SummaryKind::Average, QStringLiteral("#,###.00")},
                {QStringLiteral("TARIH"), SummaryKind::Max}};
    auto owned = std::make_unique<CountingQuery>(f.db, f.tr, f.session.ctx, d);
    // The reference is taken before ownership moves to the window. The object itself stays where
    // it is, so the counters can be read for as long as the window lives.
    CountingQuery& rules = *owned;
    ReportWindow window(f.session, f.messages, std::move(owned));
    window.FormShow();
    QVERIFY(window.listele());
    // The count, the total and the footer of the company's five rows, the empty amount passed over.
    QCOMPARE(window.lbl_kayit->text(), QStringLiteral("5"));
    QCOMPARE(window.totalBoxes.value(QStringLiteral("edt_toplam"))->text(), QStringLiteral("100,50"));
    QCOMPARE(window.grid().footerValue(QStringLiteral("KAYITNO")).toLongLong(), 5);
    QCOMPARE(window.grid().footerValue(QStringLiteral("TUTAR")).toDouble(), -100.5 / 4);
    // 1 April belongs to K5, the row with the null amount, so that row still counts for the other
    // columns.
    QCOMPARE(window.grid().footerValue(QStringLiteral("TARIH")).toDate(), QDate(2024, 4, 1));
    // One combined pass has to serve all three figures; a separate footer query would raise the
    // second counter.
    QCOMPARE(rules.listingPasses, 1);
    QCOMPARE(rules.footerPasses, 0);

    // A narrower listing is summed anew, in its own one pass.
    window.combos.value(QStringLiteral("cmb_tur"))->setCurrentText(QStringLiteral("Çek"));
    QVERIFY(window.listele());
    QCOMPARE(window.lbl_kayit->text(), QStringLiteral("1"));
    QCOMPARE(window.grid().footerValue(QStringLiteral("TUTAR")).toDouble(), -250.5);
    QCOMPARE(window.grid().footerValue(QStringLiteral("TARIH")).toDate(), QDate(2024, 2, 5));
    // The counter runs on from the first listing, so two means exactly one more pass.
    QCOMPARE(rules.listingPasses, 2);
    QCOMPARE(rules.footerPasses, 0);

    // A footer figure the server cannot give as the grid sums it (a text's sum):
    // the footer is the grid's own over the rows, the totals still the server's.
    window.grid().addFooterSummary(QStringLiteral("NOTU"), SummaryKind::Sum, {});
    // Choosing the blank item lifts the condition on the kind and brings back all five rows. The
    // average must equal the server's earlier figure, so the grid's own sum has to pass over the
    // null amount too.
    window.combos.value(QStringLiteral("cmb_tur"))->setCurrentText(QString());
    QVERIFY(window.listele());
    QCOMPARE(window.lbl_kayit->text(), QStringLiteral("5"));
    QCOMPARE(window.grid().footerValue(QStringLiteral("TUTAR")).toDouble(), -100.5 / 4);
}

}  // namespace tst_reports

NORELSA_TEST_MAIN(tst_reports, TestReports)

#include "tst_reports.moc"
