// The invoice list and line reports: conditions, totals, the monthly and
// BA-BS reports, the list tools (rounding, closing, the ledger check) and the
// road through the program's opener to an exported workbook.

#include "amountformat.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "decimal.h"
#include "invoicelisttools.h"
#include "invoicereports.h"
#include "invoicereportwindow.h"
#include "invoicetoolwindows.h"
#include "messages.h"
#include "moduleopener.h"
#include "printedtexts.h"
#include "query.h"
#include "reportoutputs.h"
#include "requests/accountrequests.h"
#include "requests/invoicerequests.h"
#include "rights.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_invoicereports {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

namespace {

// Checks invoice and invoice-line reporting against a database filled with small figures that can
// be added up by hand. A Fixture supplies the database, session and recorded messages, its helpers
// write committed rows, and a test reads them back through the report rules, the list tools or a
// report window. The program_ tests go through ModuleOpener instead of building the window: rights
// are granted first, whenShown queues the work, and that work must close the modal window so that
// open can return. Several cases turn on a single kuruş, gained or lost by where the rounding to
// TL happens.
const QString kCompany = QStringLiteral("01");
// Rows written under this second company must stay out of listings, totals and tools run for
// kCompany.
const QString kOther = QStringLiteral("02");

// The year is fixed at 2024, a leap year, so 29.02.2024 is a valid upper limit for the February
// filter. Midnight keeps the stored value equal to the plain date typed into a date box.
QDateTime day(int month, int d)
{
    return QDateTime(QDate(2024, month, d), QTime(0, 0));
}

// Declaration order matters here: members initialise from top to bottom, db is a reference
// obtained from t, tr one obtained from db, and session is built on db. Moving one above the
// member it draws on would use something not yet constructed.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("mehmet"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
    // Message texts pile up in shown for the life of the fixture, so a test that checks two phases
    // has to clear the list between them.
    RecordedMessages messages;

    // Takes the values as a copy, so adding the key and company leaves the caller's hash alone;
    // two tests pass one shared hash for both of their USD invoices. The returned key is what
    // invoice lines store in FATURAKAYITNO.
    qint64 insert(const QString& table, const QString& generator, QVariantHash values)
    {
        const qint64 key = db.genId(tr, generator);
        values.insert(QStringLiteral("KAYITNO"), key);
        // The company is filled in just when the caller gave none, which is how a test writes a
        // row for kOther.
        if (!values.contains(QStringLiteral("SIRKETKODU"))) values.insert(QStringLiteral("SIRKETKODU"), kCompany);
        QStringList columns, names;
        // One pass fills both lists, so the nth column and the nth placeholder belong together
        // whatever order the hash yields. FATURANO and KAYITNO, for example, become (FATURANO,
        // KAYITNO) values (:FATURANO, :KAYITNO). Names go into the statement as text and just the
        // values are bound, so table and column names have to be literals of the tests.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            names << QLatin1Char(':') + it.key();
        }
        Query::exec(db, tr,
                    QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(table, columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
                    values);
        // Each row is committed at once, so a later rollback, as in the rounding test, can undo
        // what a tool left open but not the rows the test started from.
        tr.commitWrites();
        return key;
    }

    // Splits the total as goods plus 20 % VAT: 120 gives goods of 100 and tax of 20. The extra
    // values may set the goods total and the kind or add further columns, but number, account,
    // title, date, total and tax are written over whatever extra holds.
    qint64 invoice(const QString& no, const QString& account, const QDateTime& date, double total,
                   QVariantHash extra = {})
    {
        extra.insert(QStringLiteral("FATURANO"), no);
        extra.insert(QStringLiteral("CARIKOD"), account);
        extra.insert(QStringLiteral("CARIUNVAN"), QStringLiteral("Ünvan ") + account);
        extra.insert(QStringLiteral("FATURATARIHI"), date);
        extra.insert(QStringLiteral("GENELTOPLAM"), total);
        if (!extra.contains(QStringLiteral("MALZEMETUTARI")))
            extra.insert(QStringLiteral("MALZEMETUTARI"), total / 1.2);
        // The tax comes from the total and not from the goods column, so a caller's own
        // MALZEMETUTARI does not change it: a total of 12.01 with goods of 10.01 still stores
        // about 2.0017.
        extra.insert(QStringLiteral("KDVTUTARI"), total - total / 1.2);
        if (!extra.contains(QStringLiteral("FATURATURU")))
            extra.insert(QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI"));
        return insert(QStringLiteral("FATURA"), QStringLiteral("AUTOINCFATURA"), extra);
    }

    // Books the amount in BORC with ALACAK at zero. The ledger check test passes the same account,
    // number and date as the invoice's, and calling this twice for one number makes a double
    // booking.
    void ledgerRow(const QString& account, const QString& no, const QDateTime& date, double amount)
    {
        insert(QStringLiteral("CARI_HAREKET"), QStringLiteral("AUTOINCCARIHAREKET"),
               {{QStringLiteral("CARIKOD"), account},
                {QStringLiteral("ISLEMTURU"), QStringLiteral("Fatura")},
                {QStringLiteral("EVRAKNO"), no},
                {QStringLiteral("ISLEMTARIHI"), date},
                {QStringLiteral("BORC"), amount},
                {QStringLiteral("ALACAK"), 0.0}});
    }

    /// Four invoices of ours in two months (one titled "O`Neil" as every writer stores it), one of the other company.
    void invoices()
    {
        invoice(QStringLiteral("F1"), QStringLiteral("C1"), day(1, 5), 120);
        invoice(QStringLiteral("F2"), QStringLiteral("C1"), day(1, 20), 60);
        invoice(QStringLiteral("F3"), QStringLiteral("C2"), day(2, 3), 30,
                {{QStringLiteral("ACIKLAMA"), QStringLiteral("O`Neil")}});
        invoice(QStringLiteral("F4"), QStringLiteral("C3"), day(2, 9), 600,
                {{QStringLiteral("FATURATURU"), QStringLiteral("ALIM FATURASI")}});
        // F9 shares account C1 and the month of January with F1 and F2, so a report that lost its
        // company condition would give 1.179 for them instead of 180.
        invoice(QStringLiteral("F9"), QStringLiteral("C1"), day(1, 6), 999, {{QStringLiteral("SIRKETKODU"), kOther}});
    }
};

// Fetches the whole dataset before reading, because a listing may hold just its first rows.
// Afterwards the dataset is fully fetched, so a test about partial fetching must make its check
// before calling this.
QStringList column(Dataset& ds, const QString& field)
{
    QStringList out;
    ds.fetchAll();
    for (int r = 0; r < ds.rowCount(); ++r) out << ds.value(r, ds.fieldIndex(field)).toString();
    return out;
}

// Runs the statement built by the rules directly, with no window between, so a failure points at
// the conditions and not at the user interface.
QStringList listed(Fixture& f, InvoiceReports& rules, const shell::CriteriaValues& values, const QString& field)
{
    Dataset ds(f.db, f.tr);
    rules.listele(values).openIn(ds);
    return column(ds, field);
}

// Queues the step before the caller opens a modal window; the zero timer then fires inside that
// window's own event loop. The step has to close the window, or the blocking open call never
// returns. It runs once, so each open needs its own whenShown. Locals captured by reference stay
// valid because the caller is still waiting in open.
template <typename W>
void whenShown(std::function<void(W&)> step)
{
    QTimer::singleShot(0, qApp, [step] {
        // Waits until a window of the expected type is the active modal one. On failure the macro
        // returns from this lambda alone, so the step is skipped and the results it would have set
        // keep their initial values.
        QTRY_VERIFY(qobject_cast<W*>(QApplication::activeModalWidget()));
        step(*qobject_cast<W*>(QApplication::activeModalWidget()));
    });
}

}  // namespace

// Slots ending in _data supply the rows for the slot of the same name. The class holds no state
// and each test builds its own Fixture, so tests can run singly or in another order. Since a
// Q_OBJECT class is declared in a source file here, the generated moc file has to be included at
// the end.
class TestInvoiceReports : public QObject {
    Q_OBJECT
private slots:
    void windows_keepWithinTheScreenWidthWhenListing();
    void invoiceList_conditions_data();
    void invoiceList_conditions();
    void invoiceList_companyFirstAndTypedTextsBound();
    void window_emptyListingShowsZeroTotals();
    void program_tlTotalsAreTheSumOfEachInvoicesTlFigure_data();
    void program_tlTotalsAreTheSumOfEachInvoicesTlFigure();
    void program_groupFiguresAreTheSumOfTheirInvoicesTlFigures_data();
    void program_groupFiguresAreTheSumOfTheirInvoicesTlFigures();
    void program_lineProfitIsTheTotalLessThePurchaseShown();
    void program_lineTotalsAreTheSumOfEachInvoicesTlFigure_data();
    void program_lineTotalsAreTheSumOfEachInvoicesTlFigure();
    void window_longListingComesAsScrolledWhileCountTotalsAndFooterCoverEveryInvoice();
    void window_monthlyWeeklyAndBabsReports();
    void lineReport_rangesAndTotals();
    void kusuratDuzelt_roundsEachListedTotal();
    void cariKontrol_reportsCountsAndDifferencesOfOneOrMore();
    void window_toolsNeedTheChangeRightAndClose();
    void program_openersListAndExport();
    void program_menuItemsAndKeys_data();
    void program_menuItemsAndKeys();
};

// Each row lists box texts, ticked boxes and the invoice numbers expected in number order. The
// invoices are F1 120 and F2 60 in January, F3 30 and F4 600 in February.
void TestInvoiceReports::invoiceList_conditions_data()
{
    QTest::addColumn<QStringList>("texts");  // "box=text" pairs
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("no filter: every invoice of the company")
        << QStringList{} << QStringList{} << QStringList{"F1", "F2", "F3", "F4"};
    QTest::newRow("account range") << QStringList{"edt_carikod1=C1", "edt_carikod2=C1"} << QStringList{}
                                   << QStringList{"F1", "F2"};
    QTest::newRow("date range") << QStringList{"edt_faturatarihi1=01.02.2024", "edt_faturatarihi2=29.02.2024"}
                                << QStringList{} << QStringList{"F3", "F4"};
    QTest::newRow("kind") << QStringList{"cmb_faturaturu=ALIM FATURASI"} << QStringList{} << QStringList{"F4"};
    // Both limits are needed to get this answer: 50 shuts out F3 with 30 and 200 shuts out F4 with
    // 600.
    QTest::newRow("amount range") << QStringList{"edt_tutar1=50", "edt_tutar2=200"} << QStringList{}
                                  << QStringList{"F1", "F2"};
    // With CheckBox3 ticked the typed text may stand anywhere, so Nei finds O`Neil. The next row
    // types the same text without the tick and must find nothing.
    QTest::newRow("word anywhere in the description")
        << QStringList{"edt_aciklama=Nei"} << QStringList{"CheckBox3"} << QStringList{"F3"};
    QTest::newRow("description compared whole") << QStringList{"edt_aciklama=Nei"} << QStringList{} << QStringList{};
    // The two ticks exclude each other, and together they must give an empty list rather than
    // cancel out into the full one.
    QTest::newRow("with and without a delivery note: nothing")
        << QStringList{} << QStringList{"CheckBox1", "CheckBox2"} << QStringList{};
}

void TestInvoiceReports::invoiceList_conditions()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, numbers);
    Fixture f;
    f.invoices();
    InvoiceReports rules(f.db, f.tr, f.session.ctx, invoiceReportDefinition());
    shell::CriteriaValues values;
    // The box name is what stands before the first equals sign and the rest is the text, so a
    // value may itself contain one.
    for (const QString& pair : texts)
        values.texts.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    for (const QString& tick : ticks) values.ticks.insert(tick, true);
    // Sorting by number fixes the row order; the comparison below is of ordered lists and would
    // otherwise depend on the order the database happens to return.
    values.texts.insert(QStringLiteral("cmb_index1"), QStringLiteral("Faturano"));
    QCOMPARE(listed(f, rules, values, QStringLiteral("FATURANO")), numbers);
}

// Looks at the statement itself as well as its result: the company condition must open the where
// clause, and typed text must travel as a parameter and not inside the SQL.
void TestInvoiceReports::invoiceList_companyFirstAndTypedTextsBound()
{
    Fixture f;
    f.invoices();
    InvoiceReports rules(f.db, f.tr, f.session.ctx, invoiceReportDefinition());
    shell::CriteriaValues values;
    // Typed with an apostrophe while F3 is stored with a backtick. The rules must turn one into
    // the other before binding, or the whole-text comparison would miss the row.
    values.texts.insert(QStringLiteral("edt_aciklama"), QStringLiteral("O'Neil"));
    const columns::ListStatement l = rules.listele(values);
    QVERIFY(l.sql.contains(QStringLiteral("where SIRKETKODU = :sirketkodu")));
    QVERIFY(!l.sql.contains(QStringLiteral("Neil")));
    QVERIFY(l.params.values().contains(QVariant(QStringLiteral("O`Neil"))));
    QCOMPARE(listed(f, rules, values, QStringLiteral("FATURANO")), QStringList{"F3"});
    // A sort text outside the list is refused, not sent.
    values.texts.insert(QStringLiteral("cmb_index1"), QStringLiteral("faturano; delete from fatura"));
    QVERIFY_THROWS_EXCEPTION(shell::CriteriaError, rules.listele(values));
}

void TestInvoiceReports::window_emptyListingShowsZeroTotals()
{
    Fixture f;
    f.invoices();
    InvoiceReportWindow w(f.session, f.messages, invoicereportwindows::kInvoices);
    // The account codes are C1 to C3, so starting the range at YOK leaves no invoice. That must
    // still count as a successful listing, not as a refusal.
    w.edits.value(QStringLiteral("edt_carikod1"))->setText(QStringLiteral("YOK"));
    QVERIFY(w.listele());
    QCOMPARE(w.listDataset().rowCount(), 0);
    QCOMPARE(w.totalBoxes.size(), 6);
    // With nothing to sum, a box must not stay blank or keep an earlier figure; it reads zero in
    // the same two-decimal form as other amounts.
    for (QLineEdit* box : w.totalBoxes) QCOMPARE(box->text(), QStringLiteral("0,00"));
    QCOMPARE(w.lbl_kayit->text(), QStringLiteral("0"));
    // Headings in words, not the column names.
    const DatasetModel* model = w.grid().datasetModel();
    QStringList headings;
    for (int c = 0; c < model->columnCount(); ++c) headings << model->headerData(c, Qt::Horizontal).toString();
    for (const char* heading :
         {"Kar Tutarı", "Kar %", "Fatura Ağırlığı", "Ödeme Şekli", "Özel Grup", "Kapandı", "Değiştirme Tarihi"})
        QVERIFY2(headings.contains(QString::fromUtf8(heading)), heading);
}

void TestInvoiceReports::program_tlTotalsAreTheSumOfEachInvoicesTlFigure_data()
{
    // The box is the key into totalBoxes. The expected text is in display form, with a dot for
    // thousands and a comma for decimals, so 1140.86 is written 1.140,86.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    // Two USD invoices at 42,50 whose amounts land on half a kuruş in TL
    // (10,01 × 42,50 = 425,425: 425,43 each) and a TL invoice. Multiplied
    // inside one sum they came to 850,85 + the TL amount, a kuruş short of
    // the invoices' own TL figures.
    QTest::newRow("Toplam Kar Tutarı") << "edt_toplamtutar5"
                                       << "950,86";
    QTest::newRow("Toplam Alış Tutarı") << "edt_toplamtutar6"
                                        << "1.050,86";
    // 12,01 × 42,50 = 510,425: 510,43 each, and 120,00 TL.
    QTest::newRow("Toplam Fatura Tutarı") << "edt_toplamtutar1"
                                          << "1.140,86";
}

void TestInvoiceReports::program_tlTotalsAreTheSumOfEachInvoicesTlFigure()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    Fixture f;
    // The euro rate differs from the dollar rate on purpose: 10,01 at 49 would be 490,49 instead
    // of 425,43, so picking the wrong rate column shows in the totals.
    const QVariantHash usd{{QStringLiteral("DOVIZPARABIRIMI"), QStringLiteral("USD")},
                           {QStringLiteral("USDKURU"), 42.5},
                           {QStringLiteral("EUROKURU"), 49.0},
                           {QStringLiteral("KARTUTARI"), 10.01},
                           {QStringLiteral("ALISTOPLAMTUTARI"), 10.01}};
    f.invoice(QStringLiteral("U1"), QStringLiteral("C1"), day(1, 5), 12.01, usd);
    f.invoice(QStringLiteral("U2"), QStringLiteral("C1"), day(1, 6), 12.01, usd);
    f.invoice(QStringLiteral("T1"), QStringLiteral("C2"), day(1, 7), 120,
              {{QStringLiteral("DOVIZPARABIRIMI"), QStringLiteral("TL")},
               {QStringLiteral("KARTUTARI"), 100.0},
               {QStringLiteral("ALISTOPLAMTUTARI"), 200.0}});
    shell::ModuleOpener opener{f.session, f.messages};
    registerInvoiceToolWindows(opener);
    // The right is stored before open is called, under the report's own module name; the invoice
    // line report uses a different one.
    test::grantRights(f.db, QStringLiteral("fatura rapor"), shell::Rights::full());
    QString shown;
    whenShown<InvoiceReportWindow>([&](InvoiceReportWindow& w) {
        // If listing fails, shown stays empty and the comparison after open reports it. The box is
        // read before the window closes because the window is not used beyond this step.
        if (w.listele()) shown = w.totalBoxes.value(box)->text();
        w.close();
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Fatura/Fatura")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, text);
}

void TestInvoiceReports::program_groupFiguresAreTheSumOfTheirInvoicesTlFigures_data()
{
    // The report column selects the branch taken in the test, and printed is one figure that must
    // appear among the texts of that report.
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("printed");
    // Two USD invoices of January at 42,50 whose amounts land on half a
    // kuruş in TL: 12,01 × 42,50 = 510,425 (510,43 each), goods 10,01 ×
    // 42,50 = 425,425 (425,43 each); and a TL invoice of February. A group
    // of both USD invoices is worth 1.020,86 (goods 850,86), where one
    // product summed in the statement gave 1.020,85 (850,85).
    QTest::newRow("İndexe Göre Grup Raporu") << "group"
                                             << "1.020,86";
    QTest::newRow("Aylara Göre Rapor") << "month"
                                       << "1.020,86";
    // The threshold 850,86 keeps the account whose goods reach it to the kuruş.
    QTest::newRow("Ba-Bs Form Raporu") << "babs"
                                       << "850,86";
    QTest::newRow("Analiz") << "chart"
                            << "1.020,86";
}

// Runs the same three invoices through four ways of grouping. Each must round an invoice to TL
// first and add afterwards, so the two USD invoices give 510,43 + 510,43 = 1.020,86. T1 differs in
// both account and month, which keeps its 120 out of that group by account as well as by month.
void TestInvoiceReports::program_groupFiguresAreTheSumOfTheirInvoicesTlFigures()
{
    QFETCH(QString, report);
    QFETCH(QString, printed);
    Fixture f;
    const QVariantHash usd{{QStringLiteral("DOVIZPARABIRIMI"), QStringLiteral("USD")},
                           {QStringLiteral("USDKURU"), 42.5},
                           {QStringLiteral("EUROKURU"), 49.0},
                           {QStringLiteral("MALZEMETUTARI"), 10.01}};
    f.invoice(QStringLiteral("U1"), QStringLiteral("C1"), day(1, 5), 12.01, usd);
    f.invoice(QStringLiteral("U2"), QStringLiteral("C1"), day(1, 6), 12.01, usd);
    f.invoice(QStringLiteral("T1"), QStringLiteral("C2"), day(2, 7), 120,
              {{QStringLiteral("DOVIZPARABIRIMI"), QStringLiteral("TL")}});
    shell::ModuleOpener opener{f.session, f.messages};
    registerInvoiceToolWindows(opener);
    test::grantRights(f.db, QStringLiteral("fatura rapor"), shell::Rights::full());
    QStringList texts;
    bool done = false;
    whenShown<InvoiceReportWindow>([&](InvoiceReportWindow& w) {
        // Replaces the preview so that no print window opens; the texts of the finished report are
        // collected instead.
        w.outputs().preview = [&](shell::LayoutPrint& print) { texts = test::printedTexts(print.report); };
        // Answers the amount question as a user would type it. The two USD invoices have goods of
        // exactly 850,86 together, so the limit has to include equality, while T1 with goods of
        // 100 falls below it.
        w.askAmount = [](const QString&) { return QStringLiteral("850,86"); };
        if (w.listele()) {
            if (report == QLatin1String("group")) {
                // The index box also chooses what the group report groups by; account C1 holds
                // both USD invoices.
                w.cmb_index1->setCurrentText(QStringLiteral("Carikod"));
                done = w.IndexeGoreGrupRaporu1Click();
            } else if (report == QLatin1String("month")) {
                done = w.AylaraGoreRapor1Click();
            } else if (report == QLatin1String("babs")) {
                done = w.BaBsFormRaporu1Click();
            } else if (w.showCharts()) {
                done = true;
                // The chart is checked through its rows, not through printed text, so the raw sums
                // are formatted here to match the same expected string. Chart 0 holds the sales
                // invoices, the kind the fixture gives by default.
                for (const QString& value : column(*w.chartRows(0), QStringLiteral("TGENEL")))
                    texts << displayformat::formatAmount(value.toDouble());
            }
        }
        w.close();
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Fatura/Fatura")), shell::ModuleOpener::Outcome::Opened);
    // Tells a report that refused, or a step that never ran, apart from one that printed a wrong
    // figure.
    QVERIFY(done);
    // The report prints many texts, so the figure is looked for among them; on failure the message
    // lists them all.
    QVERIFY2(texts.contains(printed), qPrintable(texts.join(QLatin1Char('|'))));
}

void TestInvoiceReports::program_lineProfitIsTheTotalLessThePurchaseShown()
{
    // A USD invoice at 42,50 of a TL-priced card: its line's total 26,88 USD
    // is 1.142,40 TL, its purchase 11,29 USD is 479,825: 479,83, so the
    // profit shown beside them is 662,57, where its own 15,59 USD valued
    // alone came to 662,575: 662,58, a kuruş off the boxes beside it.
    Fixture f;
    // Currency and rates are set on the invoice and not on the line below, which is tied to it by
    // this key. The line's amounts can reach TL just through that link.
    const qint64 a = f.invoice(QStringLiteral("U1"), QStringLiteral("C1"), day(1, 5), 32.26,
                               {{QStringLiteral("DOVIZPARABIRIMI"), QStringLiteral("USD")},
                                {QStringLiteral("USDKURU"), 42.5},
                                {QStringLiteral("EUROKURU"), 49.0}});
    f.insert(QStringLiteral("FATURAHAREKETI"), QStringLiteral("AUTOINCFATURAHAREKETI"),
             {{QStringLiteral("FATURAKAYITNO"), a},
              {QStringLiteral("SIRKETKODU"), kCompany},
              {QStringLiteral("FATURANO"), QStringLiteral("U1")},
              {QStringLiteral("FATURATARIHI"), day(1, 5)},
              {QStringLiteral("STOKKODU"), QStringLiteral("S1")},
              {QStringLiteral("MIKTAR"), 1.0},
              {QStringLiteral("TUTAR"), 26.88},
              {QStringLiteral("TOPLAMTUTAR"), 26.88},
              {QStringLiteral("ALISTOPLAMTUTARI"), 11.29},
              {QStringLiteral("KARTUTARI"), 15.59}});
    shell::ModuleOpener opener{f.session, f.messages};
    registerInvoiceToolWindows(opener);
    test::grantRights(f.db, QStringLiteral("fatura hareket raporu"), shell::Rights::full());
    QStringList shown;
    whenShown<InvoiceReportWindow>([&](InvoiceReportWindow& w) {
        // The boxes are read in the order total, purchase, profit, to match the expected list:
        // 1.142,40 − 479,83 = 662,57. A failed listing leaves the list empty.
        if (w.listele())
            for (const char* box : {"edt_toplamtutar", "edt_toplamtutar6", "edt_toplamtutar5"})
                shown << w.totalBoxes.value(QString::fromLatin1(box))->text();
        w.close();
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Fatura/Fatura Hareket")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, (QStringList{"1.142,40", "479,83", "662,57"}));
}

void TestInvoiceReports::program_lineTotalsAreTheSumOfEachInvoicesTlFigure_data()
{
    QTest::addColumn<QStringList>("invoices");   ///< each line's invoice: "U…" USD at 42,50, "T…" TL
    QTest::addColumn<QList<double>>("amounts");  ///< each line's total, in its invoice's currency
    QTest::addColumn<QString>("total");          ///< "Toplam Tutar", the group report's grand total beside it
    // 10,01 USD at 42,50 is 425,425 TL: a line valued alone lands on half a
    // kuruş. Two such lines of one invoice are 20,02 USD, 850,85 TL; valued
    // line by line the box read 850,86, a kuruş off the invoice's own figure
    // and the group report's grand total.
    QTest::newRow("two lines of one USD invoice") << QStringList{"U1", "U1"} << QList<double>{10.01, 10.01} << "850,85";
    // One line in each of two invoices: each invoice is worth 425,43.
    QTest::newRow("a line in each of two USD invoices")
        << QStringList{"U1", "U2"} << QList<double>{10.01, 10.01} << "850,86";
    // 30,03 USD is 1.276,275: 1.276,28 (line by line 1.276,29), and 100,00 TL.
    QTest::newRow("three lines of one USD invoice and a TL invoice")
        << QStringList{"U1", "U1", "U1", "T1"} << QList<double>{10.01, 10.01, 10.01, 100.0} << "1.376,28";
}

// Builds invoices from parallel lists, line i belonging to invoices[i] with amounts[i], then
// compares the total box with the group report's grand total. Lines must be added per invoice in
// its own currency before rounding, so that both figures agree.
void TestInvoiceReports::program_lineTotalsAreTheSumOfEachInvoicesTlFigure()
{
    QFETCH(QStringList, invoices);
    QFETCH(QList<double>, amounts);
    QFETCH(QString, total);
    Fixture f;
    QHash<QString, qint64> keys;
    for (qsizetype i = 0; i < invoices.size(); ++i) {
        const QString& no = invoices[i];
        const bool usd = no.startsWith(QLatin1Char('U'));
        // The invoice is written once, when its number first appears, with the sum of all its
        // lines: U1, U1, U1, T1 gives U1 30,03 and T1 100. Later lines of the same number reuse
        // the stored key.
        if (!keys.contains(no)) {
            double sum = 0;
            for (qsizetype j = 0; j < invoices.size(); ++j)
                if (invoices[j] == no) sum += amounts[j];
            keys.insert(
                no, f.invoice(no, QStringLiteral("C1"), day(1, 5), sum,
                              {{QStringLiteral("DOVIZPARABIRIMI"), usd ? QStringLiteral("USD") : QStringLiteral("TL")},
                               {QStringLiteral("USDKURU"), 42.5},
                               {QStringLiteral("EUROKURU"), 49.0}}));
        }
        // Number and date are repeated on the line because the line table has its own columns for
        // them. The stock code takes the loop index, which keeps the lines of one invoice
        // distinct.
        f.insert(QStringLiteral("FATURAHAREKETI"), QStringLiteral("AUTOINCFATURAHAREKETI"),
                 {{QStringLiteral("FATURAKAYITNO"), keys.value(no)},
                  {QStringLiteral("FATURANO"), no},
                  {QStringLiteral("FATURATARIHI"), day(1, 5)},
                  {QStringLiteral("STOKKODU"), QStringLiteral("S%1").arg(i)},
                  {QStringLiteral("MIKTAR"), 1.0},
                  {QStringLiteral("TUTAR"), amounts[i]},
                  {QStringLiteral("TOPLAMTUTAR"), amounts[i]}});
    }
    shell::ModuleOpener opener{f.session, f.messages};
    registerInvoiceToolWindows(opener);
    test::grantRights(f.db, QStringLiteral("fatura hareket raporu"), shell::Rights::full());
    QString shown;
    QStringList printed;
    bool grouped = false;
    whenShown<InvoiceReportWindow>([&](InvoiceReportWindow& w) {
        if (w.listele()) shown = w.totalBoxes.value(QStringLiteral("edt_toplamtutar"))->text();
        w.outputs().preview = [&](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
        // Grouping by invoice number gives each invoice its own group, so the grand total is the
        // sum of the invoices' rounded figures.
        w.cmb_index1->setCurrentText(QStringLiteral("Faturano"));
        grouped = w.IndexeGoreGrupRaporu1Click();
        w.close();
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Fatura/Fatura Hareket")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shown, total);
    // The group report by invoice prints the same figure as its grand total.
    QVERIFY(grouped);
    QVERIFY2(printed.contains(total), qPrintable(printed.join(QLatin1Char('|'))));
}

// The grid may load rows as the user scrolls, but count, totals and footer must cover the full
// result. If they were taken from the loaded rows they would fall short of 230 invoices and
// 2.760,00.
void TestInvoiceReports::window_longListingComesAsScrolledWhileCountTotalsAndFooterCoverEveryInvoice()
{
    Fixture f;
    constexpr int kInvoices = 230;
    // 1 + i % 28 runs from 1 to 28, so each date is valid and lies inside March.
    for (int i = 1; i <= kInvoices; ++i)
        f.invoice(QStringLiteral("L%1").arg(i), QStringLiteral("C1"), day(3, 1 + i % 28), 12);
    // Lies outside the March range; if the date filter were dropped from the totals they would
    // read 3.260,00 and the count 231.
    f.invoice(QStringLiteral("M1"), QStringLiteral("C1"), day(4, 1), 500);
    InvoiceReportWindow w(f.session, f.messages, invoicereportwindows::kInvoices);
    w.edits.value(QStringLiteral("edt_faturatarihi1"))->setText(QStringLiteral("01.03.2024"));
    w.edits.value(QStringLiteral("edt_faturatarihi2"))->setText(QStringLiteral("31.03.2024"));
    QVERIFY(w.listele());
    // Has to come before anything that reads the list to its end. The checks after it mean little
    // unless part of the result is still unfetched.
    QVERIFY2(!w.listDataset().isAllFetched(), "the listing fetched every invoice");
    QCOMPARE(w.lbl_kayit->text(), QString::number(kInvoices));
    QCOMPARE(w.totalBoxes.value(QStringLiteral("edt_toplamtutar1"))->text(), QStringLiteral("2.760,00"));
    // A zero total is shown in the same format as the others, not as "0" beside "2.760,00".
    QCOMPARE(w.totalBoxes.value(QStringLiteral("edt_toplamtutar4"))->text(), QStringLiteral("0,00"));
    // The footer under the key column is a count, not a sum of keys.
    QCOMPARE(w.grid().footerValue(QStringLiteral("KAYITNO")).toLongLong(), qint64(kInvoices));
    // Compared in whole kuruş, 2.760,00 being 276000, so binary fractions in the double cannot
    // upset the equality.
    QCOMPARE(toKurus(w.grid().footerValue(QStringLiteral("GENELTOPLAM")).toDouble()), qint64(276000));
}

// Exercises the summary reports on a window where listele was not called, so each report has to
// build its own rows from the current criteria. The preview callback keeps just the last report's
// layout name and texts.
void TestInvoiceReports::window_monthlyWeeklyAndBabsReports()
{
    Fixture f;
    f.invoices();
    InvoiceReportWindow w(f.session, f.messages, invoicereportwindows::kInvoices);
    QStringList texts;
    QString file;
    w.outputs().preview = [&](shell::LayoutPrint& print) {
        file = QFileInfo(print.report.fileName()).fileName();
        texts = test::printedTexts(print.report);
    };
    // By month: January 120 + 60, February 30 + 600, each with its count.
    QVERIFY(w.AylaraGoreRapor1Click());
    QCOMPARE(file, QStringLiteral("faturagrupraporu1.frf"));
    QCOMPARE(column(*w.summaryRows(), QStringLiteral("ACIKLAMA")), (QStringList{"1", "2"}));
    QCOMPARE(column(*w.summaryRows(), QStringLiteral("ADET")), (QStringList{"2", "2"}));
    QCOMPARE(column(*w.summaryRows(), QStringLiteral("TGENELTOPLAM")), (QStringList{"180", "630"}));
    QVERIFY(texts.contains(QStringLiteral("630,00")));
    QVERIFY(w.HaftalaraGoreRapor1Click());
    // 5 and 20 January and 3 and 9 February 2024 fall in four different weeks, hence four rows.
    QCOMPARE(column(*w.summaryRows(), QStringLiteral("ADET")).size(), 4);
    // BA-BS: accounts whose goods total without VAT reaches the amount (C3: 500; C1: 150).
    w.askAmount = [](const QString&) { return QStringLiteral("400"); };
    QVERIFY(w.BaBsFormRaporu1Click());
    QCOMPARE(file, QStringLiteral("faturababsraporu1.frf"));
    QCOMPARE(column(*w.summaryRows(), QStringLiteral("ACIKLAMA")), QStringList{"Ünvan C3"});
    w.askAmount = [](const QString&) { return QStringLiteral("100"); };
    QVERIFY(w.BaBsFormRaporu1Click());
    // Goods are the total divided by 1.2: C1 has 180 / 1.2 = 150, C2 30 / 1.2 = 25 and C3 600 /
    // 1.2 = 500. A limit of 100 therefore keeps C1 and C3 and drops C2.
    QCOMPARE(column(*w.summaryRows(), QStringLiteral("ACIKLAMA")), (QStringList{"Ünvan C1", "Ünvan C3"}));
    // An empty answer must stop the report with a message rather than count as a limit of zero,
    // which would list all accounts.
    w.askAmount = [](const QString&) { return QString(); };
    QVERIFY(!w.BaBsFormRaporu1Click());
    QCOMPARE(f.messages.shown, QStringList{InvoiceReports::kNoAmount});
    // The charts: the listed invoices of each kind by month.
    QVERIFY(w.showCharts());
    // February's 630 from the monthly report splits here by kind: 30 of sales in chart 0 and 600
    // of purchases in chart 1. No invoice is of the third kind, so chart 2 is empty yet still
    // present.
    QCOMPARE(column(*w.chartRows(0), QStringLiteral("TGENEL")), (QStringList{"180", "30"}));
    QCOMPARE(column(*w.chartRows(1), QStringLiteral("TGENEL")), QStringList{"600"});
    QCOMPARE(w.chartRows(2)->rowCount(), 0);
}

void TestInvoiceReports::lineReport_rangesAndTotals()
{
    Fixture f;
    const qint64 a = f.invoice(QStringLiteral("F1"), QStringLiteral("C1"), day(1, 5), 120);
    // The two lines of our company come to 2 × 10 + 5 × 3 = 35 and a quantity of 7. The third
    // belongs to the other company though it hangs on the same invoice, so the line's own company
    // code has to be tested; otherwise its 450 would be added.
    for (const auto& [stock, quantity, price, company] :
         {std::tuple{"S1", 2.0, 10.0, kCompany}, std::tuple{"S2", 5.0, 3.0, kCompany},
          std::tuple{"S1", 9.0, 50.0, kOther}})
        f.insert(QStringLiteral("FATURAHAREKETI"), QStringLiteral("AUTOINCFATURAHAREKETI"),
                 {{QStringLiteral("FATURAKAYITNO"), a},
                  {QStringLiteral("SIRKETKODU"), company},
                  {QStringLiteral("FATURANO"), QStringLiteral("F1")},
                  {QStringLiteral("FATURATARIHI"), day(1, 5)},
                  {QStringLiteral("STOKKODU"), QString::fromLatin1(stock)},
                  {QStringLiteral("MIKTAR"), quantity},
                  {QStringLiteral("TUTAR"), price},
                  {QStringLiteral("TOPLAMTUTAR"), quantity * price}});
    InvoiceReportWindow w(f.session, f.messages, invoicereportwindows::kInvoiceLines);
    QVERIFY(w.listele());
    QCOMPARE(w.listDataset().rowCount(), 2);
    QCOMPARE(w.totalBoxes.value(QStringLiteral("edt_toplamtutar"))->text(), QStringLiteral("35,00"));
    QCOMPARE(w.totalBoxes.value(QStringLiteral("edt_toplammiktar1"))->text(), QStringLiteral("7,00"));
    // "Birim Fiyat" filters the unit price, "Tutar" the line total.
    w.edits.value(QStringLiteral("edt_birimfiyat1"))->setText(QStringLiteral("5"));
    // Unit prices are 10 and 3, line totals 20 and 15. A lower limit of 5 keeps S1 alone when
    // applied to the price, but would keep both lines if applied to the total.
    QVERIFY(w.listele());
    QCOMPARE(column(w.listDataset(), QStringLiteral("STOKKODU")), QStringList{"S1"});
    // Cleared so that the next result rests on the total filter alone. Its limit of 16 keeps the
    // 20 of S1 and drops the 15 of S2; applied to unit prices it would keep neither.
    w.edits.value(QStringLiteral("edt_birimfiyat1"))->clear();
    w.edits.value(QStringLiteral("edt_tutar1"))->setText(QStringLiteral("16"));
    QVERIFY(w.listele());
    QCOMPARE(column(w.listDataset(), QStringLiteral("STOKKODU")), QStringList{"S1"});
    // The stock pickers fill their boxes.
    w.pickStock = [] { return std::pair{QStringLiteral("S2"), QStringLiteral("Ürün S2")}; };
    // The picker is answered by the callback, so no dialog opens. Between them the two buttons
    // fill the upper stock code and the material name, while the lower stock code must stay empty.
    w.findChild<QPushButton*>(QStringLiteral("BitBtn4"))->click();
    w.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    QCOMPARE(w.edits.value(QStringLiteral("edt_stokno2"))->text(), QStringLiteral("S2"));
    QCOMPARE(w.edits.value(QStringLiteral("edt_stokno1"))->text(), QString());
    QCOMPARE(w.edits.value(QStringLiteral("edt_malzemeadi"))->text(), QStringLiteral("Ürün S2"));
    // Catches a warning shown along the way that did not make any of the calls fail.
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
}

// Covers a longer fraction, an exact half, a missing total and an invoice of another company in
// one call.
void TestInvoiceReports::kusuratDuzelt_roundsEachListedTotal()
{
    Fixture f;
    const qint64 a = f.invoice(QStringLiteral("F1"), QStringLiteral("C1"), day(1, 5), 12.3456);
    const qint64 b = f.invoice(QStringLiteral("F2"), QStringLiteral("C1"), day(1, 5), 0.125);
    const qint64 c = f.invoice(QStringLiteral("F3"), QStringLiteral("C1"), day(1, 5), 7);
    // The helper takes a plain double and cannot store null, so the total is emptied afterwards.
    Query::exec(f.db, f.tr, QStringLiteral("update fatura set geneltoplam = null where kayitno = :k"),
                {{QStringLiteral("k"), c}});
    const qint64 other = f.invoice(QStringLiteral("F4"), QStringLiteral("C1"), day(1, 5), 1.111,
                                   {{QStringLiteral("SIRKETKODU"), kOther}});
    InvoiceListTools tools(f.db, f.tr, kCompany);
    // The count covers the invoices of our company, including the null one that becomes zero; the
    // fourth key is passed in but skipped.
    QCOMPARE(tools.kusuratDuzelt({a, b, c, other}), 3);
    const auto total = [&f](qint64 key) {
        return Query::scalar(f.db, f.tr, QStringLiteral("select geneltoplam from fatura where kayitno = :k"),
                             {{QStringLiteral("k"), key}});
    };
    QCOMPARE(total(a).toDouble(), 12.35);
    // 0.125 is exact in binary, so this is a true half and shows that halves round up to 0.13
    // rather than to the even 0.12.
    QCOMPARE(total(b).toDouble(), 0.13);
    QCOMPARE(total(c).toDouble(), 0.0);
    QCOMPARE(total(other).toDouble(), 1.111);  // another company's invoice is not touched
    // Committed as one unit: a rollback of the shared transaction keeps it.
    f.tr.rollbackWrites();
    QCOMPARE(total(a).toDouble(), 12.35);
}

// Four invoices cover the cases: F1 has no ledger row, F2 differs by 0,50, F3 by exactly 1,00, and
// F4 is booked twice. F2 must not appear in the answer, which sets the tolerance at less than one.
void TestInvoiceReports::cariKontrol_reportsCountsAndDifferencesOfOneOrMore()
{
    Fixture f;
    const qint64 none = f.invoice(QStringLiteral("F1"), QStringLiteral("C1"), day(1, 5), 100);
    const qint64 half = f.invoice(QStringLiteral("F2"), QStringLiteral("C1"), day(1, 6), 100);
    f.ledgerRow(QStringLiteral("C1"), QStringLiteral("F2"), day(1, 6), 100.5);
    const qint64 one = f.invoice(QStringLiteral("F3"), QStringLiteral("C1"), day(1, 7), 100);
    f.ledgerRow(QStringLiteral("C1"), QStringLiteral("F3"), day(1, 7), 101);
    const qint64 two = f.invoice(QStringLiteral("F4"), QStringLiteral("C1"), day(1, 8), 50);
    f.ledgerRow(QStringLiteral("C1"), QStringLiteral("F4"), day(1, 8), 50);
    f.ledgerRow(QStringLiteral("C1"), QStringLiteral("F4"), day(1, 8), 80);
    // The findings follow the order of the keys passed in. F1 gives two lines, one for the count
    // and one for the amount. The texts are compared exactly, down to the spacing: count lines
    // have one space before CARI, amount lines have two.
    const QStringList found = InvoiceListTools(f.db, f.tr, kCompany).cariKontrol({none, half, one, two});
    QCOMPARE(found,
             (QStringList{
                 "FATURA NO=F1 FATURA TARIHI=05.01.2024 CARI ÜNVAN =Ünvan C1  Cari Hareketteki FATURA İşlem Adeti [ 0 ]"
                 "  İle FATURA Modülündeki İşlem Adeti [ 1 ] Aynı Değil",
                 "FATURA NO=F1 FATURA TARIHI=05.01.2024  CARI ÜNVAN =Ünvan C1  Cari Hareketteki Toplam FATURA Tutarı [ "
                 "0,00 ]  İle FATURA Modülündeki Toplam Tutar [ 100,00 ] Aynı Değil",
                 "FATURA NO=F3 FATURA TARIHI=07.01.2024  CARI ÜNVAN =Ünvan C1  Cari Hareketteki Toplam FATURA Tutarı [ "
                 "101,00 ]  İle FATURA Modülündeki Toplam Tutar [ 100,00 ] Aynı Değil",
                 "FATURA NO=F4 FATURA TARIHI=08.01.2024 CARI ÜNVAN =Ünvan C1  Cari Hareketteki FATURA İşlem Adeti [ 2 ]"
                 "  İle FATURA Modülündeki İşlem Adeti [ 1 ] Aynı Değil"}));
}

// Both list tools change invoices, so they ask for the change right of the invoice module itself,
// not for that of the report.
void TestInvoiceReports::window_toolsNeedTheChangeRightAndClose()
{
    Fixture f;
    f.invoices();
    shell::Rights noChange = shell::Rights::full();
    // Starts from full rights and takes away this single one, so a refusal can have no other
    // cause.
    noChange.set(shell::Right::DEGISTIRME, QStringLiteral("H"));
    test::grantRights(f.db, QStringLiteral("fatura"), noChange);
    InvoiceReportWindow w(f.session, f.messages, invoicereportwindows::kInvoices);
    w.edits.value(QStringLiteral("edt_carikod1"))->setText(QStringLiteral("C1"));
    w.edits.value(QStringLiteral("edt_carikod2"))->setText(QStringLiteral("C1"));
    QVERIFY(w.listele());
    QVERIFY(!w.ListedekiFaturalariKapat1Click());
    QVERIFY(!w.KusuratDuzelt1Click());
    QCOMPARE(f.messages.shown, QStringList(2, shell::refusal::kNotAuthorised));
    // The right is granted while the same window stays open, so the tools must look it up at the
    // click and not keep what they found when the window was built.
    test::grantRights(f.db, QStringLiteral("fatura"), shell::Rights::full());
    f.messages.shown.clear();
    QVERIFY(w.ListedekiFaturalariKapat1Click());
    QCOMPARE(f.messages.shown, QStringList{InvoiceListTools::kClosed});
    // listele is not called again here: the tool has to refresh the list itself for the new mark
    // to show.
    QCOMPARE(column(w.listDataset(), QStringLiteral("FKAPANDIMI")), (QStringList{"E", "E"}));
    // Counted over the whole table: F1 and F2 are closed, while F3 and F4 outside the listing and
    // the other company's F9 on the same account stay open.
    QCOMPARE(Query::scalar(f.db, f.tr, QStringLiteral("select count(*) from fatura where fkapandimi = 'E'")).toInt(),
             2);
}

void TestInvoiceReports::program_openersListAndExport()
{
    Fixture f;
    f.invoices();
    shell::ModuleOpener opener{f.session, f.messages};
    registerInvoiceToolWindows(opener);
    QList<shell::WindowRequest> ledgers;
    // Puts a plain dialog in place of the ledger window and records the request, so the test can
    // check which account was asked for without building that window.
    opener.registerWindow(accounts::LedgerWindowRequest::kWindowClass,
                          [&ledgers](const shell::ModuleRequest& r) -> QDialog* {
                              ledgers << r.request;
                              return new QDialog(r.parent);
                          });
    for (const char* module : {"fatura rapor", "fatura hareket raporu"})
        test::grantRights(f.db, QString::fromLatin1(module), shell::Rights::full());
    // The main menu's items.
    for (const QString& item :
         {QStringLiteral("Raporlar/Fatura/Fatura"), QStringLiteral("Raporlar/Fatura/Fatura Hareket")}) {
        QString title;
        // Queued anew for each menu item, since a step runs for one window. An empty title means
        // the step never ran or the window has no caption.
        whenShown<InvoiceReportWindow>([&title](InvoiceReportWindow& w) {
            title = w.windowTitle();
            w.close();
        });
        QCOMPARE(opener.open(item), shell::ModuleOpener::Outcome::Opened);
        QVERIFY2(!title.isEmpty(), qPrintable(item));
    }
    // The account card's "Fatura Listesi": the account's invoices by date, with totals; exported; its ledger.
    QStringList numbers;
    QString total, exported;
    whenShown<InvoiceReportWindow>([&](InvoiceReportWindow& w) {
        // The rows are read without calling listele: a window opened with an account in its
        // request must arrive already listed, restricted to that account and our company.
        numbers = column(w.listDataset(), QStringLiteral("FATURANO"));
        total = w.totalBoxes.value(QStringLiteral("edt_toplamtutar1"))->text();
        // Receives the finished workbook's path instead of handing it to a spreadsheet program,
        // and returns true to report that it was opened. The file is marked for removal when the
        // tests end.
        w.outputs().workbookOpener = [&exported](const QString& path) {
            nor::test::removeAtExit(path);
            exported = path;
            return true;
        };
        w.ExceleAktar21Click();
        // Replaced just now, when the report window is already on screen. Done before open, it
        // would keep the report window itself from being shown and the step from running; not done
        // at all, the ledger dialog would block this step.
        opener.setShower([](QDialog&) {});
        w.CariHareketiniIncele1Click();
        w.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest(InvoiceReportRequest{QStringLiteral("C1")})),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(numbers, (QStringList{"F1", "F2"}));
    QCOMPARE(total, QStringLiteral("180,00"));
    QVERIFY(exported.endsWith(QStringLiteral(".xlsx")));
    // Checks that a file was really written, not merely named; its contents are not examined.
    QVERIFY(QFileInfo(exported).size() > 0);
    QCOMPARE(ledgers.size(), 1);
    QCOMPARE(ledgers[0].as<accounts::LedgerWindowRequest>()->carikod, QStringLiteral("C1"));
}

void TestInvoiceReports::program_menuItemsAndKeys_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("commands");  // "caption|key", the key empty where there is none
    // Captions and keys both windows share; each row adds its own. They are matched letter by
    // letter, and the windows differ in small ways, such as Aylara Göre Raporu in one and Aylara
    // Göre Rapor in the other.
    const QStringList shared{
        "Excele Aktar|Ctrl+E",         "Raporlama|",  "Rapor|Ctrl+P", "Tablo Ayarlarını Kaydet|", "Listele [F7]|F7",
        "İndexe Göre Grup Raporları|", "Kapat|Ctrl+K"};
    QTest::newRow("Fatura Raporu")
        << QStringLiteral("Raporlar/Fatura/Fatura")
        << shared + QStringList{"Genel Rapor|",    "Fatura / Hareket Raporu|",    "Kdv Raporu|",
                                "Fatura Listesi|", "Aylara Göre Raporu|",         "Ba-Bs Form Raporu|",
                                "Kusurat Düzelt|", "Listedeki Faturaları Kapat|", "Cari hareketini İncele|"};
    QTest::newRow("Fatura Hareket Raporu") << QStringLiteral("Raporlar/Fatura/Fatura Hareket")
                                           << shared + QStringList{"Dışarıya Ver|", "Fatura Hareket Raporu 1|",
                                                                   "Fatura Hareket Raporu 2|", "Aylara Göre Rapor|"};
}

// Both report windows as the main menu opens them: every item their menus
// name, with its key.
void TestInvoiceReports::program_menuItemsAndKeys()
{
    QFETCH(QString, item);
    QFETCH(QStringList, commands);
    Fixture f;
    shell::ModuleOpener opener{f.session, f.messages};
    registerInvoiceToolWindows(opener);
    for (const char* module : {"fatura rapor", "fatura hareket raporu"})
        test::grantRights(f.db, QString::fromLatin1(module), shell::Rights::full());
    QHash<QString, QString> keys;
    whenShown<InvoiceReportWindow>([&keys](InvoiceReportWindow& w) {
        // The search goes through all levels, so actions in submenus are found too. Those without
        // a caption, such as separators, are skipped, and the portable form keeps key names the
        // same in any language. Two actions with one caption would leave a single entry, the later
        // one.
        for (QAction* a : w.findChildren<QAction*>())
            if (!a->text().trimmed().isEmpty())
                keys.insert(a->text().trimmed(), a->shortcut().toString(QKeySequence::PortableText));
        w.close();
    });
    QCOMPARE(opener.open(item), shell::ModuleOpener::Outcome::Opened);
    for (const QString& command : commands) {
        const QString caption = command.section(QLatin1Char('|'), 0, 0);
        // Must come before the key is compared: looking up an absent caption yields an empty
        // string, which would pass for a command that has no key. Actions beyond the expected ones
        // are not reported.
        QVERIFY2(keys.contains(caption), qPrintable(caption));
        QCOMPARE(keys.value(caption), command.section(QLatin1Char('|'), 1));
    }
}

void TestInvoiceReports::windows_keepWithinTheScreenWidthWhenListing()
{
    // Six or more totals side by side made a report window wider than a
    // 1280-pixel screen, and each longer count widened it again.
    Fixture f;
    f.invoices();
    for (const QString& name : {invoicereportwindows::kInvoices, invoicereportwindows::kInvoiceLines}) {
        InvoiceReportWindow w(f.session, f.messages, name);
        // The window is shown and pending events are processed so that the layout settles before
        // its width is taken; the same is done after listing, or a delayed resize would go
        // unnoticed.
        w.show();
        QApplication::processEvents();
        const int width = w.width();
        QVERIFY2(w.minimumSizeHint().width() <= 1280,
                 qPrintable(QStringLiteral("%1: %2").arg(name).arg(w.minimumSizeHint().width())));
        QVERIFY(w.listele());
        QApplication::processEvents();
        // Makes sure the count was really written, since an empty label could not have widened the
        // window.
        QVERIFY(!w.lbl_kayit->text().isEmpty());
        QCOMPARE(w.width(), width);
    }
}

}  // namespace tst_invoicereports

NORELSA_TEST_MAIN(tst_invoicereports, TestInvoiceReports)

#include "tst_invoicereports.moc"
