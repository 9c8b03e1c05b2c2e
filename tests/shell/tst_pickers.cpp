// The picker frame over a small table of its own: the scopes of a caller's
// conditions, the letter-case rules of a typed search, number columns,
// tables without companies, the window's protocol and its refusals.

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "messages.h"
#include "pickerquery.h"
#include "pickerwindow.h"
#include "query.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace tst_pickers {

using namespace nor;
using namespace nor::shell;
using nor::test::TestDatabase;

namespace {

// Both the login context and the default company of add() use this value, so rows added without a
// company belong to the session's own company.
const QString kCompany = QStringLiteral("ABC");

// A fresh database, session and message recorder for each test. The members initialise in
// declaration order and build on one another: db refers into t, tr comes from db, and session
// takes db, so reordering them would bind references to objects that do not exist yet.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    Session session{db, context()};
    RecordedMessages messages;

    Fixture()
    {
        db.executeImmediate(tr, QStringLiteral("CREATE TABLE SECIM (KAYITNO INTEGER NOT NULL, SIRKETKODU VARCHAR(10), "
                                               "KOD VARCHAR(10), AD VARCHAR(30), TUR VARCHAR(10), TUTAR DOUBLE "
                                               "PRECISION, KULLANICI VARCHAR(10))"));
        // The new table is committed before the first insert uses it.
        tr.commitWrites();
        // Oldest first.
        add(1, "K1", "ABC LTD", "A", 125.5);
        // The only name in small letters. It tells the folding rules apart: "ab" as typed finds
        // this row, while "AB" finds K1 and K3.
        add(2, "K2", "abd ltd", "B", 12.0);
        add(3, "K3", "ABX LTD", "A", 7.0);
        // "ABZ" stands inside the name and not at its start, so only a search that looks anywhere
        // in the text can reach this row.
        add(4, "K4", "XY ABZ", "B", 1200.0);
        // A row of another company that would otherwise fit: its TUR is "A" and its name begins
        // with "ABC". If the company condition were lost, it would turn up in the lists and add
        // 1.0 to the totals.
        add(5, "D1", "ABC DIŞ", "A", 1.0, QStringLiteral("XYZ"));
    }

    static LoginContext context()
    {
        LoginContext ctx;
        ctx.aktifsirketkodu = kCompany;
        ctx.kullanici = QStringLiteral("ZUL");
        return ctx;
    }

    // Inserts one row through bound parameters and commits it at once. The texts go through
    // fromUtf8 because names such as "ABC DIŞ" hold letters outside ASCII.
    void add(int key, const char* code, const char* name, const char* kind, double amount,
             const QString& company = kCompany)
    {
        Query::exec(db, tr,
                    QStringLiteral("insert into SECIM (KAYITNO, SIRKETKODU, KOD, AD, TUR, TUTAR, KULLANICI) values "
                                   "(:k, :s, :c, :a, :t, :u, 'ZUL')"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), company},
                     {QStringLiteral("c"), QString::fromUtf8(code)},
                     {QStringLiteral("a"), QString::fromUtf8(name)},
                     {QStringLiteral("t"), QString::fromUtf8(kind)},
                     {QStringLiteral("u"), amount}});
        tr.commitWrites();
    }
};

// The picker most tests share; they vary the folding or change single fields of the returned copy.
// The company field is left at its default, which tableWithoutCompanies_listsEveryRow clears.
PickerDefinition definition(PickerFolding folding = PickerFolding::AsTyped)
{
    PickerDefinition d;
    d.title = QStringLiteral("Seçim");
    d.table = QStringLiteral("SECIM");
    d.keyField = QStringLiteral("KAYITNO");
    // Each entry pairs a field with its heading, and TUTAR adds a number format. That format is
    // why the totals line reads "1.344,50" and not the bare number.
    d.columns = {{QStringLiteral("KOD"), QStringLiteral("Kod")},
                 {QStringLiteral("AD"), QStringLiteral("Ad")},
                 {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), QStringLiteral("#,###.00")}};
    d.searchColumns = {QStringLiteral("Ad"), QStringLiteral("Kod"), QStringLiteral("Tutar")};
    d.searchColumn = QStringLiteral("Ad");
    // The two orders run opposite ways, so the expected lists show which one applied: K3 before K1
    // is the descending order, K1 before K3 an ascending one.
    d.order = QStringLiteral("SECIM.KAYITNO desc");
    d.fallbackOrder = QStringLiteral("SECIM.KAYITNO");
    d.folding = folding;
    d.totalFields = {QStringLiteral("TUTAR")};
    return d;
}

// The KOD values in list order, so that one comparison checks both which rows are listed and how
// they are sorted. fetchAll() comes first because the loop is bounded by rowCount().
QStringList codes(Dataset& ds)
{
    ds.fetchAll();
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r) out << ds.value(r, ds.fieldIndex(QStringLiteral("KOD"))).toString();
    return out;
}

// Builds a search on the start of the text unless contains is set. The letter case of the first
// attempt keeps its default; typedSearch_byFolding sets it itself.
PickerSearch typed(const QString& text, const QString& column = QStringLiteral("AD"), bool contains = false)
{
    PickerSearch s;
    s.text = text;
    s.column = column;
    s.contains = contains;
    return s;
}

// Which list is checked against the caller's limits: the one first opened, the one after a typed
// search, or the one after a sort.
enum class ListKind { First, Search, Sort };

}  // namespace

}  // namespace tst_pickers

// QTest's data tables store their cells as QVariant, so these types must be known to the meta-type
// system. The macro specialises a template at global scope, which is why the namespace is closed
// above and opened again below.
Q_DECLARE_METATYPE(tst_pickers::PickerScope)
Q_DECLARE_METATYPE(tst_pickers::PickerFolding)
Q_DECLARE_METATYPE(tst_pickers::LetterCase)
Q_DECLARE_METATYPE(tst_pickers::ListKind)

namespace tst_pickers {

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. As the Q_OBJECT class is defined in a .cpp file, the moc output has to be
// included at the end.
class TestPickers : public QObject {
    Q_OBJECT
private slots:
    void callerLimits_keepTheirScope_data();
    void callerLimits_keepTheirScope();
    void typedSearch_byFolding_data();
    void typedSearch_byFolding();
    void numberColumn_searchedAsItsText_andTotalsFollowTheList();
    void totals_addedCurrenciesAndCancelledDocumentsIntoOneFigure();
    void columnsOutsideTheLists_changeNothing();
    void tableWithoutCompanies_listsEveryRow();
    void window_pickReturnsTheRowOrNothing();
    void window_presetThatNamesARow_takesItWithoutShowing();
    void window_unknownSearchColumn_isRefusedWithItsMessage();
    void window_searchColumnsAreListedUnderTheirHeadings();
};

void TestPickers::callerLimits_keepTheirScope_data()
{
    QTest::addColumn<PickerScope>("scope");
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<QStringList>("listed");

    // TUR = "A" leaves K1 and K3, newest first.
    QTest::newRow("first list: first") << PickerScope::FirstList << ListKind::First << QStringList{"K3", "K1"};
    QTest::newRow("first list: search drops it")
        << PickerScope::FirstList << ListKind::Search << QStringList{"K3", "K1"};
    // All four codes show that the limit on TUR is gone after the sort; had it been kept, only K1
    // and K3 would be listed, as in the next row.
    QTest::newRow("first list: sort drops it")
        << PickerScope::FirstList << ListKind::Sort << QStringList{"K1", "K2", "K3", "K4"};
    QTest::newRow("and sort: sort keeps it")
        << PickerScope::FirstListAndSort << ListKind::Sort << QStringList{"K1", "K3"};
    QTest::newRow("every list: search keeps it")
        << PickerScope::EveryList << ListKind::Search << QStringList{"K3", "K1"};
    QTest::newRow("every list: sort keeps it") << PickerScope::EveryList << ListKind::Sort << QStringList{"K1", "K3"};
}

void TestPickers::callerLimits_keepTheirScope()
{
    QFETCH(PickerScope, scope);
    QFETCH(ListKind, kind);
    QFETCH(QStringList, listed);
    Fixture f;
    PickerQuery q(f.db, f.tr, f.session.ctx, definition(PickerFolding::UpperText));
    // The limits are set before the first list opens, since a FirstList limit has to be in force
    // for that very statement.
    q.limit(scope, QStringLiteral("TUR"), QStringLiteral("="), QStringLiteral("A"));
    q.limit(scope, QStringLiteral("KOD"), QStringLiteral("="), QString());  // an empty text limits nothing
    q.openFirstList();
    // search() returns how many statements it ran. Under UpperText the text "ab" is looked for as
    // "AB", which begins the names of K1 and K3 but not "abd ltd".
    if (kind == ListKind::Search) QCOMPARE(q.search(typed(QStringLiteral("ab"))), 1);
    if (kind == ListKind::Sort) QVERIFY(q.sortBy(QStringLiteral("KOD")));
    // Another company's row never shows, whatever the scope.
    QCOMPARE(codes(q.list()), listed);
}

void TestPickers::typedSearch_byFolding_data()
{
    QTest::addColumn<PickerFolding>("folding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<LetterCase>("letterCase");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<int>("statements");
    QTest::addColumn<QStringList>("listed");

    const auto asTyped = PickerFolding::AsTyped;
    const auto upper = PickerFolding::UpperText;
    const auto attempts = PickerFolding::CaseAttempts;
    // The text is searched as "ab" even though the first attempt is set to Upper: this folding
    // does not look at that setting, and only "abd ltd" matches.
    QTest::newRow("as typed: case counts") << asTyped << "ab" << LetterCase::Upper << false << 1 << QStringList{"K2"};
    QTest::newRow("as typed: contains") << asTyped << "LTD" << LetterCase::Upper << true << 1
                                        << QStringList{"K3", "K1"};
    QTest::newRow("upper text: capitals found by lower case")
        << upper << "ab" << LetterCase::Lower << false << 1 << QStringList{"K3", "K1"};
    // The first attempt already finds "abd ltd", so the search stops there and K1 and K3, which
    // only the folded text would match, are not listed.
    QTest::newRow("attempts: keyboard case first")
        << attempts << "ab" << LetterCase::Lower << false << 1 << QStringList{"K2"};
    // No name begins with "abx", so a second statement looks for "ABX" and finds K3.
    QTest::newRow("attempts: folded second, oldest first")
        << attempts << "abx" << LetterCase::Lower << false << 2 << QStringList{"K3"};
    // Neither "abz" nor "ABZ" begins a name, so the third statement looks anywhere in the text and
    // finds "XY ABZ".
    QTest::newRow("attempts: anywhere third")
        << attempts << "abz" << LetterCase::Lower << false << 3 << QStringList{"K4"};
    // With contains set, both letter cases are already searched anywhere in the text, so a third
    // statement would have nothing new to try.
    QTest::newRow("attempts: contains stops at the second")
        << attempts << "qq" << LetterCase::Lower << true << 2 << QStringList();
    // No name holds a percent sign, so the list is empty. Passed on as a wildcard, it would match
    // all four rows.
    QTest::newRow("a wildcard is a character") << upper << "%" << LetterCase::Lower << true << 1 << QStringList();
}

void TestPickers::typedSearch_byFolding()
{
    QFETCH(PickerFolding, folding);
    QFETCH(QString, text);
    QFETCH(LetterCase, letterCase);
    QFETCH(bool, contains);
    QFETCH(int, statements);
    QFETCH(QStringList, listed);
    Fixture f;
    PickerQuery q(f.db, f.tr, f.session.ctx, definition(folding));
    q.openFirstList();
    PickerSearch s = typed(text, QStringLiteral("Ad"), contains);
    s.firstAttempt = letterCase;
    QCOMPARE(q.search(s), statements);
    QCOMPARE(codes(q.list()), listed);
    // key() gives "-1" exactly when the list is empty; with rows listed it must be something else.
    QCOMPARE(q.key() == QLatin1String("-1"), listed.isEmpty());
}

void TestPickers::numberColumn_searchedAsItsText_andTotalsFollowTheList()
{
    Fixture f;
    PickerQuery q(f.db, f.tr, f.session.ctx, definition());
    q.openFirstList();
    QCOMPARE(q.totals().count, 4);
    // 125.5 + 12 + 7 + 1200 = 1344.5; the 1.0 of the other company's row is not in the sum.
    QCOMPARE(q.totals().sums.value(QStringLiteral("TUTAR")), 1344.5);
    // The number is matched by the start of its text: 1200, 12 and 125.5 begin with "12" and 7
    // does not. The column is given in small letters on purpose, as names are accepted in either
    // case.
    QCOMPARE(q.search(typed(QStringLiteral("12"), QStringLiteral("tutar"))), 1);
    QCOMPARE(codes(q.list()), (QStringList{"K4", "K2", "K1"}));
    const PickerTotals t = q.totals();
    QCOMPARE(t.count, 3);
    // 1200 + 12 + 125.5 = 1337.5, so the totals cover the searched list and not the first one.
    QCOMPARE(t.sums.value(QStringLiteral("TUTAR")), 1337.5);
    // The chosen row keeps every column, under its key.
    const std::optional<PickedRow> row = q.current();
    QVERIFY(row);
    QCOMPARE(row->key, QStringLiteral("4"));
    QCOMPARE(row->text(QStringLiteral("ad")), QStringLiteral("XY ABZ"));
    QCOMPARE(row->number(QStringLiteral("TUTAR")), 1200.0);
}

void TestPickers::totals_addedCurrenciesAndCancelledDocumentsIntoOneFigure()
{
    // Here TUR holds the rows' currency and AD their document's state.
    Fixture f;
    // K2 and K4 become USD and the rest TL, while K3's name becomes the cancelled state.
    Query::exec(f.db, f.tr,
                QStringLiteral("update SECIM set TUR = case when KOD in ('K2', 'K4') then 'USD' else 'TL' end, AD = "
                               "case when KOD = 'K3' then :iptal else AD end"),
                {{QStringLiteral("iptal"), QStringLiteral("İPTAL")}});
    f.tr.commitWrites();
    PickerDefinition d = definition();
    // The currency field, the document state field, and the amounts to be split by them.
    d.money = {QStringLiteral("TUR"), QStringLiteral("AD"), {QStringLiteral("TUTAR")}};
    PickerWindow picker(f.session, f.messages, d);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // TL holds only K1's 125.50, because the 7.00 of the cancelled K3 is left out; USD is 12 +
    // 1200. The cancelled row still counts among the four records.
    QCOMPARE(picker.lbl_toplamlar->text(), QStringLiteral("Kayıt Sayısı: 4    Tutar: 125,50 TL; 1.212,00 USD"));
}

void TestPickers::columnsOutsideTheLists_changeNothing()
{
    Fixture f;
    // A name of the lists that is no column of the table ("Unvan") is refused like any other.
    PickerDefinition d = definition();
    d.searchColumns << QStringLiteral("Unvan");
    d.moreSortable << QStringLiteral("UNVAN");
    PickerQuery q(f.db, f.tr, f.session.ctx, d);
    q.openFirstList();
    // The statement is kept so that the end of the test can show that no refused call replaced it.
    const QString sql = q.list().sql();
    // An existing column outside the lists, SQL text, an expression, a column with a direction, an
    // empty name, and a listed name the table lacks. Each must give 0 statements from search() and
    // false from sortBy().
    for (const char* bad : {"KULLANICI", "AD; delete from SECIM", "upper(AD)", "AD desc", "", "Unvan"}) {
        QCOMPARE(q.search(typed(QStringLiteral("A"), QString::fromLatin1(bad))), 0);
        QVERIFY(!q.sortBy(QString::fromLatin1(bad)));
    }
    // An empty text on a permitted column runs no statement either.
    QCOMPARE(q.search(typed(QString())), 0);
    QCOMPARE(q.list().sql(), sql);
    // Counted without a company condition, so all five rows are expected, D1 included.
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from SECIM")).toInt(), 5);
}

void TestPickers::tableWithoutCompanies_listsEveryRow()
{
    Fixture f;
    PickerDefinition d = definition(PickerFolding::UpperText);
    // With no company field the query has no company condition, and D1 joins the list.
    d.companyField.clear();
    PickerQuery q(f.db, f.tr, f.session.ctx, d);
    q.openFirstList();
    QCOMPARE(codes(q.list()), (QStringList{"D1", "K4", "K3", "K2", "K1"}));
    QCOMPARE(q.search(typed(QStringLiteral("abc"))), 1);
    QCOMPARE(codes(q.list()), (QStringList{"D1", "K1"}));
}

void TestPickers::window_pickReturnsTheRowOrNothing()
{
    Fixture f;
    {
        // Typed as a user types: the row whose name is the text takes the focus.
        PickerWindow picker(f.session, f.messages, definition(PickerFolding::UpperText));
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QCOMPARE(picker.windowTitle(), QStringLiteral("Seçim"));
        QCOMPARE(picker.lbl_toplamlar->text(), QStringLiteral("Kayıt Sayısı: 4    Tutar: 1.344,50"));
        QCOMPARE(QApplication::focusWidget(), picker.edt_ara);
        QTest::keyClicks(picker.edt_ara, QStringLiteral("ABX"));
        // "ABX" already narrows the list to K3, but the focus stays in the edit so that typing can
        // go on. Only the complete name "ABX LTD" moves it to the grid.
        QCOMPARE(QApplication::focusWidget(), picker.edt_ara);
        QTest::keyClicks(picker.edt_ara, QStringLiteral(" LTD"));
        QCOMPARE(QApplication::focusWidget(), picker.grid->view());
        QCOMPARE(picker.lbl_toplamlar->text(), QStringLiteral("Kayıt Sayısı: 1    Tutar: 7,00"));
    }
    for (const bool accept : {true, false}) {
        PickerWindow picker(f.session, f.messages, definition(PickerFolding::UpperText));
        bool shown = false;
        // pick() blocks in a modal loop, so the steps of the user are queued beforehand and run
        // once that loop turns. Without them the call would never return.
        QTimer::singleShot(0, &picker, [&] {
            shown = QApplication::activeModalWidget() == &picker;
            picker.edt_ara->setText(QStringLiteral("abx"));
            if (accept)
                QTest::keyClick(picker.grid->view(), Qt::Key_Return);
            else
                picker.CancelBtn->click();
        });
        const std::optional<PickedRow> row = picker.pick();
        QVERIFY(shown);
        QCOMPARE(row.has_value(), accept);
        if (accept) QCOMPARE(row->text(QStringLiteral("KOD")), QStringLiteral("K3"));
    }
    // "Evet" on an empty list is no choice.
    PickerWindow picker(f.session, f.messages, definition(PickerFolding::UpperText));
    // Prepares the window without showing it, so the test can go on without a modal loop.
    picker.FormShow();
    picker.edt_ara->setText(QStringLiteral("YOK"));
    QVERIFY(picker.list().isEmpty());
    picker.OKBtn->click();
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    QCOMPARE(picker.resultFor(picker.result()), QStringLiteral("-1"));
    QVERIFY(f.messages.shown.isEmpty());
}

void TestPickers::window_presetThatNamesARow_takesItWithoutShowing()
{
    Fixture f;
    for (const bool found : {true, false}) {
        PickerWindow picker(f.session, f.messages, definition());
        // The limit is placed on the window's own query before kayitsec() opens the list. "K2"
        // leaves one row, "YOK" none.
        picker.query().limit(PickerScope::FirstList, QStringLiteral("KOD"), QStringLiteral("="),
                             found ? QStringLiteral("K2") : QStringLiteral("YOK"));
        picker.setAcceptAtOnce(true);
        bool shown = false;
        // Needed for the "YOK" case, where the window does open and must be closed for kayitsec()
        // to return.
        QTimer::singleShot(0, &picker, [&] {
            shown = QApplication::activeModalWidget() == &picker;
            picker.reject();
        });
        QCOMPARE(picker.kayitsec(), found ? QStringLiteral("2") : QStringLiteral("-1"));
        // When the row is taken at once no event loop has run, so the timer is still waiting. It
        // is run here, while the window still exists; it then finds no modal window and leaves
        // shown false.
        QCoreApplication::processEvents();
        QCOMPARE(shown, !found);
    }
}

void TestPickers::window_unknownSearchColumn_isRefusedWithItsMessage()
{
    Fixture f;
    PickerDefinition d = definition();
    d.unknownColumnMessage = QStringLiteral("Bu Alanda Arama Yapılamaz");
    PickerWindow picker(f.session, f.messages, d);
    picker.FormShow();
    // The combo box is editable, so a user can put any text in place of a heading. The search that
    // setText() sets off must refuse it, with the message shown once.
    picker.cbx_aranacak->setEditText(QStringLiteral("AD like '%' or 1=1 --"));
    picker.edt_ara->setText(QStringLiteral("A"));
    QCOMPARE(f.messages.shown, QStringList{d.unknownColumnMessage});
    QCOMPARE(picker.list().rowCount(), 4);  // the list stays as it was
    // A header click sorts and makes its column the search column.
    picker.headerClick(QStringLiteral("TUTAR"));
    QCOMPARE(picker.searchColumn().toUpper(), QStringLiteral("TUTAR"));
    QCOMPARE(picker.cbx_aranacak->currentText(), QStringLiteral("Tutar"));
    // Ascending by value: 7, 12, 125.5, 1200. Sorted as text, 7 would come last.
    QCOMPARE(codes(picker.list()), (QStringList{"K3", "K2", "K1", "K4"}));
}

// The search list showed column names ("FIRMA_ADI", "KDVORANI"): each
// column is listed under its heading, and the heading chosen searches it.
void TestPickers::window_searchColumnsAreListedUnderTheirHeadings()
{
    Fixture f;
    PickerDefinition d = definition();
    // SIRA_NO is neither a grid column nor a field of the table. It is here only for its caption
    // and is never searched.
    d.searchColumns = {QStringLiteral("AD"), QStringLiteral("KOD"), QStringLiteral("SIRA_NO")};
    d.searchColumn = QStringLiteral("KOD");
    PickerWindow picker(f.session, f.messages, d);
    picker.FormShow();
    QStringList shown;
    for (int i = 0; i < picker.cbx_aranacak->count(); ++i) shown << picker.cbx_aranacak->itemText(i);
    // A column of the grid under its caption, another by the one caption rule.
    QCOMPARE(shown, (QStringList{QStringLiteral("Ad"), QStringLiteral("Kod"), QStringLiteral("Sıra No")}));
    QCOMPARE(picker.cbx_aranacak->currentText(), QStringLiteral("Kod"));
    QCOMPARE(picker.searchColumn(), QStringLiteral("KOD"));
    // Index 0 is the heading "Ad". searchColumn() must answer with the field name AD, since the
    // heading is only what the user sees.
    picker.cbx_aranacak->setCurrentIndex(0);
    picker.edt_ara->setText(QStringLiteral("B"));
    QCOMPARE(picker.searchColumn(), QStringLiteral("AD"));
    QVERIFY(f.messages.shown.isEmpty());
}

}  // namespace tst_pickers

NORELSA_TEST_MAIN(tst_pickers, TestPickers)

#include "tst_pickers.moc"
