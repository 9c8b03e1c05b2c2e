// Every search box and report criterion fed what users really type: long
// texts, quotes, wildcards, Turkish and Chinese letters, emoji. No statement
// error and no row that does not hold the text; letters typed against a
// number or date are a message, never a statement error.

#include "accountpicker.h"
#include "accountreports.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "distinctvaluequery.h"
#include "invoicepicker.h"
#include "logincontext.h"
#include "movementreports.h"
#include "pickerquery.h"
#include "query.h"
#include "reportdefinition.h"
#include "rowbuilders.h"
#include "stockmovementpicker.h"
#include "stockpickerquery.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <tuple>

namespace tst_searchinputs {

using namespace nor;
using nor::test::TestDatabase;

namespace {

// Login, distinct value queries and seeded rows share this one company, so a filter on the company
// cannot be what hides a row.
const QString kCompany = test::kTestCompany;

shell::LoginContext login()
{
    shell::LoginContext ctx;
    ctx.aktifsirketkodu = kCompany;
    ctx.kullanici = QStringLiteral("ali");
    return ctx;
}

/// A distinct-value request over a column of the account cards.
shell::DistinctValueRequest cards(const QString& column)
{
    shell::DistinctValueRequest r;
    r.tablo = QStringLiteral("firmalar");
    r.alan = column;
    return r;
}

/// What a search gave: the rows it found, or the message it gave instead.
struct Outcome {
    // Counts only when refusal is empty; a refused search leaves it at 0, the same number as a
    // search that found nothing.
    int rows = 0;
    QString refusal;
};

using Search = std::function<Outcome(Database&, const QString& typed)>;

// Fetches to the end instead of asking for a count, so the statement runs as the program would run
// it and an error raised during a fetch surfaces too.
int rowsOf(Database& db, const QString& sql, const QVariantHash& params)
{
    Query q(db, db.defaultTransaction());
    q.prepare(sql);
    q.bindAll(params);
    q.execute();
    int n = 0;
    while (q.next()) ++n;
    return n;
}

// Goes back to the first row before counting and leaves the list at its end; an empty list is at
// its end at once and gives 0.
int rowsOf(Dataset& list)
{
    int n = 0;
    for (list.first(); !list.eof(); list.next()) ++n;
    return n;
}

// The error must stay a reference: callers pass the search and the text it fills in one call, and
// C++ does not fix which argument is evaluated first. Read here, after both, the text is complete;
// a copy could be taken before the search wrote it.
Outcome fromStatement(Database& db, const std::optional<shell::DistinctValueStatement>& s, const QString& error)
{
    return s ? Outcome{rowsOf(db, s->sql, s->params), {}} : Outcome{0, error};
}

/// A report of the criteria frame with one box typed (and a tick set).
template <class Report>
Outcome report(Database& db, const QString& box, const QString& typed, const QString& tick = {})
{
    shell::CriteriaValues v;
    v.texts.insert(box, typed);
    if (!tick.isEmpty()) v.ticks.insert(tick, true);
    // A refused criterion leaves listele as a CriteriaError, so the refusal returned below is
    // always empty and the caller has to catch.
    const columns::ListStatement l = Report(db, db.defaultTransaction(), login()).listele(v);
    return {rowsOf(db, l.sql, l.params), {}};
}

Outcome picker(Database& db, const shell::PickerDefinition& definition, const QString& column, const QString& typed,
               bool contains)
{
    // A new query for each call, so neither the text nor the rows of an earlier search can carry
    // over into the next count.
    shell::PickerQuery q(db, db.defaultTransaction(), login(), definition);
    shell::PickerSearch s;
    s.text = typed;
    s.column = column;
    s.contains = contains;
    (void)q.search(s);
    return {rowsOf(q.list()), {}};
}

Outcome stockPicker(Database& db, const QString& typed, bool contains)
{
    // The stock picker has a query class of its own and shows its rows through t_stok(), so it
    // cannot go through picker() as the others do.
    stock::StockPickerQuery q(db, db.defaultTransaction(), login(), stock::StockPickerKind::ByName);
    stock::StockSearch s;
    s.text = typed;
    s.contains = contains;
    (void)q.search(s);
    return {rowsOf(q.t_stok()), {}};
}

Outcome movementPicker(Database& db, const QString& typed, bool contains)
{
    return picker(db, stock::stockMovementPickerDefinition(), QStringLiteral("Malzemeadi"), typed, contains);
}

/// Every search box and report criterion with a text, and a text each finds in the seeded rows.
QList<std::tuple<QString, Search, QString>> searches()
{
    const QString title = QStringLiteral("ACME TİCARET");
    return {
        {QStringLiteral("distinct values, typed search"),
         [](Database& db, const QString& typed) {
             shell::DistinctValueQuery q(db, db.defaultTransaction(), kCompany);
             QString error;
             return fromStatement(db, q.search(cards(QStringLiteral("FIRMA_ADI")), typed, &error), error);
         },
         title},
        {QStringLiteral("distinct values, containing"),
         [](Database& db, const QString& typed) {
             // Here the typed text travels inside the request, in benzer, and list() builds the
             // statement; the entry above hands it to search() as an argument of its own.
             shell::DistinctValueQuery q(db, db.defaultTransaction(), kCompany);
             shell::DistinctValueRequest r = cards(QStringLiteral("FIRMA_ADI"));
             r.benzer = typed;
             QString error;
             return fromStatement(db, q.list(r, shell::DistinctValueQuery::Kind::Normal, &error), error);
         },
         title},
        {QStringLiteral("account report, title"),
         [](Database& db, const QString& typed) {
             return report<accounts::AccountReports>(db, QStringLiteral("edt_firma_adi"), typed);
         },
         title},
        {QStringLiteral("account report, address containing"),
         [](Database& db, const QString& typed) {
             // The tick goes with this box. The stored address is "Merkez Mah. 5", so the text
             // expected to be found is a part of the value, not the whole.
             return report<accounts::AccountReports>(db, QStringLiteral("edt_adres"), typed,
                                                     QStringLiteral("CheckBox1"));
         },
         QStringLiteral("Merkez")},
        {QStringLiteral("account report, note"),
         [](Database& db, const QString& typed) {
             return report<accounts::AccountReports>(db, QStringLiteral("edt_notu"), typed);
         },
         QStringLiteral("düzenli müşteri")},
        {QStringLiteral("movement report, title"),
         [](Database& db, const QString& typed) {
             return report<accounts::MovementReports>(db, QStringLiteral("edt_cariunvan"), typed);
         },
         title},
        {QStringLiteral("movement report, description containing"),
         [](Database& db, const QString& typed) {
             // The text expected to be found is the whole stored description, so its question
             // marks must reach the server as plain characters.
             return report<accounts::MovementReports>(db, QStringLiteral("edt_aciklama"), typed,
                                                      QStringLiteral("CheckBox3"));
         },
         QStringLiteral("tahsilat ??")},
        {QStringLiteral("account picker"),
         [](Database& db, const QString& typed) {
             return picker(db, accounts::accountPickerDefinition(), QStringLiteral("FIRMA_ADI"), typed, false);
         },
         title},
        {QStringLiteral("account picker, containing"),
         [](Database& db, const QString& typed) {
             return picker(db, accounts::accountPickerDefinition(), QStringLiteral("FIRMA_ADI"), typed, true);
         },
         QStringLiteral("TİCARET")},
        {QStringLiteral("invoice picker"),
         [](Database& db, const QString& typed) {
             return picker(db, invoicing::invoicePickerDefinition(), QStringLiteral("Cariunvan"), typed, false);
         },
         title},
        {QStringLiteral("invoice picker, containing"),
         [](Database& db, const QString& typed) {
             return picker(db, invoicing::invoicePickerDefinition(), QStringLiteral("Cariunvan"), typed, true);
         },
         QStringLiteral("TİCARET")},
        {QStringLiteral("stock picker"),
         [](Database& db, const QString& typed) { return stockPicker(db, typed, false); }, QStringLiteral("VİDA")},
        {QStringLiteral("stock picker, containing"),
         [](Database& db, const QString& typed) { return stockPicker(db, typed, true); }, QStringLiteral("??")},
        {QStringLiteral("stock movement picker"),
         [](Database& db, const QString& typed) { return movementPicker(db, typed, false); }, QStringLiteral("VİDA")},
        {QStringLiteral("stock movement picker, containing"),
         [](Database& db, const QString& typed) { return movementPicker(db, typed, true); }, QStringLiteral("??")},
    };
}

/// Two of each searched row, none holding any of the typed texts; some hold
/// question marks, which a text the code page lacks would turn into.
void seed(Database& db)
{
    const std::pair<QString, QString> rows[] = {{QStringLiteral("C1"), QStringLiteral("ACME TİCARET")},
                                                {QStringLiteral("C2"), QStringLiteral("ÇAĞ? 100 LTD")}};
    for (const auto& [code, title] : rows) {
        // Both accounts start from the same balance columns; the number check further down counts
        // on their balances being equal.
        QVariantHash columns = test::noBalance();
        columns.insert(QStringLiteral("adres"), QStringLiteral("Merkez Mah. 5"));
        columns.insert(QStringLiteral("notu"), QStringLiteral("düzenli müşteri"));
        test::addAccount(db, {code, title, kCompany, columns});
        // The movement and the invoice repeat the title of the account, so one text serves the
        // searches over all three tables.
        test::insertRow(db, QStringLiteral("cari_hareket"), QStringLiteral("kayitno"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("sirketkodu"), kCompany},
                         {QStringLiteral("carikod"), code},
                         {QStringLiteral("cariunvan"), title},
                         {QStringLiteral("islemturu"), QStringLiteral("Nakit")},
                         {QStringLiteral("aciklama"), QStringLiteral("tahsilat ??")},
                         {QStringLiteral("borc"), 10.0},
                         {QStringLiteral("alacak"), 0.0},
                         {QStringLiteral("parabirimi"), QStringLiteral("TL")}});
        test::insertRow(db, QStringLiteral("fatura"), QStringLiteral("kayitno"), QStringLiteral("AUTOINCFATURA"),
                        {{QStringLiteral("sirketkodu"), kCompany},
                         {QStringLiteral("faturano"), code},
                         {QStringLiteral("carikod"), code},
                         {QStringLiteral("cariunvan"), title}});
    }
    for (const QString& name : {QStringLiteral("VİDA ??"), QStringLiteral("ÇİVİ? 5")}) {
        test::addStock(db, {name.left(4), name, kCompany, {}, 0});
        test::insertRow(db, QStringLiteral("stokhareketi"), QStringLiteral("kayit_no"),
                        QStringLiteral("AUTOINCSTOKHAREKETI"),
                        {{QStringLiteral("sirketkodu"), kCompany},
                         {QStringLiteral("stokno"), name.left(4)},
                         {QStringLiteral("malzemeadi"), name}});
    }
}

}  // namespace

// Qt Test runs initTestCase once, then each test slot once for every row of the slot with the same
// name plus _data. Renaming one of such a pair without the other leaves the test without its rows.
class TestSearchInputs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typedText_noStatementErrorNoExtraRow_data();
    void typedText_noStatementErrorNoExtraRow();
    void lettersAgainstNumbersAndDates_message_data();
    void lettersAgainstNumbersAndDates_message();

private:
    // The searches only read: one seeded database serves every case.
    std::unique_ptr<TestDatabase> m_t;
};

void TestSearchInputs::initTestCase()
{
    // Built here rather than in a constructor, so a failure to open or seed the database is
    // reported as a failed initTestCase and the tests that dereference m_t do not run.
    m_t = std::make_unique<TestDatabase>();
    seed(m_t->db());
}

void TestSearchInputs::typedText_noStatementErrorNoExtraRow_data()
{
    QTest::addColumn<QString>("typed");
    // Even cut short to two characters this stays a run of the letter A, which no seeded text
    // holds, so a silent cut still finds nothing.
    QTest::newRow("600 characters") << QString(600, QLatin1Char('A'));
    QTest::newRow("61 characters") << QString(61, QLatin1Char('A'));
    // Pasted into a statement, the apostrophe would end the string literal early and make the rest
    // a syntax error.
    QTest::newRow("apostrophe") << QStringLiteral("O'Brien");
    // The title holds ACME without quotes, so a search that dropped them would find a row.
    QTest::newRow("double quotes") << QStringLiteral("\"ACME\"");
    // Taken as a LIKE wildcard, this would match every title instead of none.
    QTest::newRow("percent") << QStringLiteral("%");
    QTest::newRow("underscore") << QStringLiteral("_");
    QTest::newRow("backslash") << QStringLiteral("\\");
    // Read as a pattern, this fits the start of "ACME TİCARET": AC, then M for the percent sign,
    // then E.
    QTest::newRow("wildcards and text") << QStringLiteral("AC%E");
    // Seeded rows hold some of these letters, but none holds the text as a whole.
    QTest::newRow("Turkish letters") << QStringLiteral("ŞİŞLİ ığüşöç");
    QTest::newRow("Chinese") << QStringLiteral("東京");
    // This character lies outside the basic plane and takes two units in a QString, so a lossy
    // conversion may leave one or two question marks; the seeded rows hold both.
    QTest::newRow("emoji") << QStringLiteral("😀");
    // With an escape character before each sign the 400 characters grow to 800, so a length
    // checked before escaping is not the length sent.
    QTest::newRow("percent doubled past every width") << QString(400, QLatin1Char('%'));
}

void TestSearchInputs::typedText_noStatementErrorNoExtraRow()
{
    QFETCH(QString, typed);
    TestDatabase& t = *m_t;
    // A failed check returns from the slot, so the first search to fail ends the run for this
    // text; the name in each message tells which one it was.
    for (const auto& [name, search, present] : searches()) {
        try {
            const Outcome o = search(t.db(), typed);
            // Checked before the count because a refusal also carries 0 rows and would otherwise
            // pass as a search that found nothing.
            QVERIFY2(o.refusal.isEmpty(), qPrintable(name + QStringLiteral(": ") + o.refusal));
            // No stored text holds any of these: every row would be one too many.
            QVERIFY2(o.rows == 0, qPrintable(name + QStringLiteral(": %1 rows").arg(o.rows)));
            // The same search finds what is there.
            QVERIFY2(search(t.db(), present).rows >= 1, qPrintable(name + QStringLiteral(" finds nothing")));
        } catch (const DbError& e) {
            // The catch sits inside the loop so that the failing search can still be named.
            QFAIL(qPrintable(name + QStringLiteral(": ") + e.serverText()));
        } catch (const accounts::CriteriaError& e) {
            QFAIL(qPrintable(name + QStringLiteral(": ") + e.message()));
        }
    }
}

void TestSearchInputs::lettersAgainstNumbersAndDates_message_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters for an amount") << "BAKIYE"
                                           << "iki" << displayformat::kInvalidNumber;
    // Qt's own text to double conversion accepts "nan" as a number, so a successful conversion
    // alone is not enough to refuse it.
    QTest::newRow("nan for an amount") << "BAKIYE"
                                       << "nan" << displayformat::kInvalidNumber;
    // The form is right and only the calendar rules it out: February 2026 has 28 days.
    QTest::newRow("an impossible date") << "KAYIT_TARIHI"
                                        << "31.02.2026" << displayformat::kInvalidDate;
    QTest::newRow("letters for a date") << "KAYIT_TARIHI"
                                        << "東京" << displayformat::kInvalidDate;
}

void TestSearchInputs::lettersAgainstNumbersAndDates_message()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestDatabase& t = *m_t;
    shell::DistinctValueQuery q(t.db(), t.db().defaultTransaction(), kCompany);
    QString error;
    // A refusal is an empty optional with the message in error, so there is no statement to run.
    QVERIFY(!q.search(cards(column), typed, &error));
    QCOMPARE(error, message);
    // A number typed for it searches.
    if (message == displayformat::kInvalidNumber) {
        // The error still holds the message of the refused search, so the result is judged by the
        // returned statement alone.
        const auto s = q.search(cards(column), QStringLiteral("0"), &error);
        QVERIFY(s);
        // Two accounts share the balance, and a list of distinct values folds them into one row.
        QCOMPARE(rowsOf(t.db(), s->sql, s->params), 1);
    }
    // The report criteria say it the same way.
    shell::CriteriaValues c;
    // Fixed to an amount, whatever the data row says, so this part repeats unchanged for each of
    // them.
    c.texts.insert(QStringLiteral("edt_bakiye"), QStringLiteral("iki"));
    try {
        (void)accounts::AccountReports(t.db(), t.db().defaultTransaction(), login()).listele(c);
        // Reached only when listele returned normally; a refusal jumps straight to the handler.
        QFAIL("letters taken for an amount");
    } catch (const accounts::CriteriaError& e) {
        QCOMPARE(e.message(), displayformat::kInvalidNumber);
    }
}

}  // namespace tst_searchinputs

// The class with Q_OBJECT lives in a source file, so the moc output has to be included below,
// after the class is defined.
NORELSA_TEST_GUILESS_MAIN(tst_searchinputs, TestSearchInputs)

#include "tst_searchinputs.moc"
