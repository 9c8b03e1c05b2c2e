// Reports: layout files, expressions, pagination over real rows, exports read
// back from their files, the preview, the designer and the report chooser.

#include "dataset.h"
#include "messages.h"
#include "query.h"
#include "report.h"
#include "reportchooser.h"
#include "reportchooserwindow.h"
#include "reportdatasource.h"
#include "reportdesigncanvas.h"
#include "reportdesignerwindow.h"
#include "reportdocument.h"
#include "reporterror.h"
#include "reportexporter.h"
#include "reportlayout.h"
#include "reportpdfwriter.h"
#include "reportpreviewwindow.h"
#include "reportselection.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "transaction.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <zip.h>

#include <map>
#include <set>

namespace tst_report {

using namespace nor;
using nor::test::TestDatabase;

namespace {

using Type = ReportBand::Type;

// Builds one text object 5 mm high, with its position and width in millimetres relative to its
// band. The font and alignment stay at the defaults of ReportObject, so a test that needs another
// kind, wrapping or stretching changes the returned object before putting it on a band.
ReportObject text(const QString& name, double x, double w, const QString& content, const QString& format = {},
                  double y = 0)
{
    ReportObject o;
    o.name = name;
    o.rect = QRectF(x, y, w, 5);
    o.text = content;
    o.format = format;
    return o;
}

// Builds a band whose name is its type name followed by 1, so two bands of one type in a layout
// would share a name. Tests that add a second band of a type, or refer to a band by name, set the
// name themselves, as the group and several-master-band tests do.
ReportBand band(Type type, double height, std::vector<ReportObject> objects, const QString& dataset = {})
{
    ReportBand b;
    b.type = type;
    b.name = ReportBand::typeName(type) + QLatin1Char('1');
    b.height = height;
    b.dataset = dataset;
    b.objects = std::move(objects);
    return b;
}

// Title, column captions, one row per ledger row, and the debit total.
ReportLayout ledgerLayout()
{
    // The columns start at 0, 80, 115 and 150 mm in the caption, row and total bands alike. The
    // exports depend on this: the total at 80 mm lands under the debit column, which the workbook
    // test reads back as cell B6.
    ReportLayout l;
    l.title = QStringLiteral("Cari Hareketler");
    const QString money = QStringLiteral("#,##0.00");
    l.bands.push_back(
        band(Type::ReportTitle, 10, {text(QStringLiteral("Memo1"), 0, 120, QStringLiteral("CARİ HAREKET LİSTESİ"))}));
    l.bands.push_back(band(Type::ColumnHeader, 6,
                           {text(QStringLiteral("Memo2"), 0, 80, QStringLiteral("Açıklama")),
                            text(QStringLiteral("Memo4"), 80, 35, QStringLiteral("Borç")),
                            text(QStringLiteral("Memo5"), 115, 35, QStringLiteral("Alacak")),
                            text(QStringLiteral("Memo6"), 150, 35, QStringLiteral("Bakiye"))}));
    // The row band names its fields in three ways on purpose: plain [ACIKLAMA], qualified and
    // quoted [carihareket."BORC"], and nested inside an expression. The last column is the row's
    // own difference, not a running balance: 200,25 less 50,00 prints 150,25 whatever the row
    // above held.
    l.bands.push_back(band(Type::MasterData, 5,
                           {text(QStringLiteral("Memo7"), 0, 80, QStringLiteral("[ACIKLAMA]")),
                            text(QStringLiteral("Memo8"), 80, 35, QStringLiteral("[carihareket.\"BORC\"]"), money),
                            text(QStringLiteral("Memo9"), 115, 35, QStringLiteral("[ALACAK]"), money),
                            text(QStringLiteral("Memo10"), 150, 35, QStringLiteral("[[BORC] - [ALACAK]]"), money)},
                           QStringLiteral("carihareket")));
    // SUM in a Summary band adds up the rows of the whole report. For kThreeRows that is 1000 +
    // 200.25 + 34.25 = 1234.5, printed as 1.234,50.
    l.bands.push_back(band(Type::Summary, 8,
                           {text(QStringLiteral("Memo11"), 0, 80, QStringLiteral("Toplam")),
                            text(QStringLiteral("Memo12"), 80, 35, QStringLiteral("[SUM([BORC])]"), money)}));
    return l;
}

// One row of the test ledger. The fields go to ACIKLAMA, BORC and ALACAK; the record number and
// the account code are not here because makeLedger derives them from the position in the list.
struct LedgerRow {
    QString description;
    double debit;
    double credit;
};

// Creates the CARIHAREKET table in an empty database and fills it, so it can run once per
// database. The table is committed before the insert is prepared against it, and the rows are
// committed at the end, so a dataset opened afterwards starts from finished data.
void makeLedger(Database& db, const QList<LedgerRow>& rows)
{
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(tr, QStringLiteral("CREATE TABLE CARIHAREKET (KAYITNO INTEGER NOT NULL, CARIKOD VARCHAR(10), "
                                           "ACIKLAMA VARCHAR(40), BORC DOUBLE PRECISION, ALACAK DOUBLE PRECISION)"));
    tr.commitWrites();
    Query ins(db, tr);
    ins.prepare(QStringLiteral("insert into CARIHAREKET values (:k, :c, :a, :b, :al)"));
    // KAYITNO counts from 1 in list order, which is the order ledgerDataset sorts by. The first
    // two rows belong to account C1 and the rest to C2; a ledger of three rows thus has accounts
    // C1, C1, C2.
    for (int i = 0; i < rows.size(); ++i) {
        ins.bind(QStringLiteral("k"), i + 1);
        ins.bind(QStringLiteral("c"), i < 2 ? QStringLiteral("C1") : QStringLiteral("C2"));
        ins.bind(QStringLiteral("a"), rows[i].description);
        ins.bind(QStringLiteral("b"), rows[i].debit);
        ins.bind(QStringLiteral("al"), rows[i].credit);
        ins.execute();
    }
    tr.commitWrites();
}

const QList<LedgerRow> kThreeRows = {{QStringLiteral("Satış faturası"), 1000.0, 0.0},
                                     {QStringLiteral("Nakliye gideri"), 200.25, 50.0},
                                     {QStringLiteral("Komisyon"), 34.25, 0.0}};

// Opens a dataset over the ledger in KAYITNO order. The batch size is how many rows one fetch
// brings; the tests that watch how far a report has read pass their own, while 200 takes the
// three-row ledger in one go. Callers declare the database before the dataset, so that the dataset
// is destroyed first.
std::unique_ptr<Dataset> ledgerDataset(Database& db, int batch = 200)
{
    auto ds = std::make_unique<Dataset>(db, db.defaultTransaction());
    ds->setSql(QStringLiteral("select KAYITNO, CARIKOD, ACIKLAMA, BORC, ALACAK from CARIHAREKET order by KAYITNO"));
    ds->setBatchSize(batch);
    ds->open();
    return ds;
}

// Texts of a page, top to bottom and left to right.
QStringList texts(const ReportPage& page, int totalPages = 0)
{
    // Collects pointers into page.items instead of copies, so the page must outlive the sort and
    // the loop below it. Items that aren't texts, such as pictures, are left out.
    std::vector<const ReportItem*> items;
    for (const ReportItem& it : page.items)
        if (it.kind == ReportItem::Kind::Text) items.push_back(&it);
    // Tops that differ by at most 0.01 mm count as the same line, so rounding in the layout cannot
    // push a left-hand text behind its right-hand neighbour. Texts at the same top and left keep
    // the order of the page, because the sort is stable.
    std::stable_sort(items.begin(), items.end(), [](const ReportItem* a, const ReportItem* b) {
        return a->rect.top() < b->rect.top() - 0.01 ||
               (std::abs(a->rect.top() - b->rect.top()) <= 0.01 && a->rect.left() < b->rect.left());
    });
    // finalText puts the total page count into texts that print it; the count is passed in because
    // a page can be laid out before the total is known.
    QStringList out;
    for (const ReportItem* it : items) out << it->finalText(totalPages);
    return out;
}

// One line per band row: its texts joined by " | ".
QStringList lines(const ReportPage& page, int totalPages = 0)
{
    // Groups texts by their top in tenths of a millimetre, so 26.0 and 26.04 both give key 260 and
    // end up on one line. The map hands the lines back from top to bottom. Within a line the parts
    // keep the order of the page's items; unlike texts, nothing sorts them by their left edge.
    std::map<int, QStringList> byTop;
    for (const ReportItem& it : page.items)
        if (it.kind == ReportItem::Kind::Text) byTop[qRound(it.rect.top() * 10)] << it.finalText(totalPages);
    QStringList out;
    for (const auto& [top, parts] : byTop) out << parts.join(QStringLiteral(" | "));
    return out;
}

// Reads one entry of a zip archive into memory. An archive that does not open and an entry that
// does not exist both give an empty array, so callers check for emptiness or look for content they
// expect. The archive is opened read-only, so closing it writes nothing back.
QByteArray zipEntry(const QString& archive, const char* name)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!z) return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            // The buffer is sized to the uncompressed length first and then cut to the number of
            // bytes zip_fread reports, so a short read leaves no unread tail in the result.
            data.resize(static_cast<qsizetype>(st.size));
            data.resize(static_cast<qsizetype>(zip_fread(f, data.data(), st.size)));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return data;
}

// One cell as it stands in the sheet's XML. The reference is the spreadsheet address, such as B3,
// and the value is kept as text so that the test can tell a stored number from a formatted one.
struct SheetCell {
    QString ref;
    QString type;  // "" or "n" for numbers, "inlineStr" or "s" for texts
    QString value;
};

// Walks the sheet XML once and returns its cells in document order. A cell opens at its c element,
// gathers text from the v and t elements inside and is stored when c closes. Shared string tables
// are not read, so a cell of type s would give its index there, not its text. Broken XML ends the
// loop, with the cells closed so far returned.
QList<SheetCell> sheetCells(const QByteArray& xml)
{
    QList<SheetCell> cells;
    QXmlStreamReader r(xml);
    SheetCell cell;
    bool inCell = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("c")) {
            cell = SheetCell{r.attributes().value(QLatin1String("r")).toString(),
                             r.attributes().value(QLatin1String("t")).toString(),
                             {}};
            inCell = true;
        } else if (inCell && r.isStartElement() && (r.name() == QLatin1String("v") || r.name() == QLatin1String("t"))) {
            // The text is appended, not assigned, because an inline string may be split into
            // several t runs. readElementText leaves the reader on the closing tag of v or t, so
            // the loop goes on with the rest of the cell.
            cell.value += r.readElementText();
        } else if (r.isEndElement() && r.name() == QLatin1String("c")) {
            cells << cell;
            inCell = false;
        }
    }
    return cells;
}

// Runs pdftotext, which must be on the path, and returns the text it writes to standard output.
// The -layout option keeps texts that stand side by side on one output line, which the row
// comparisons rely on. A failure comes back as a marker text, so the comparison that follows fails
// and shows the reason.
QString runPdfToText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished is also false when the program could not be started or is still running
    // after 60 seconds; the exit code is looked at only once the process has ended.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(p.errorString());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// QVERIFY in a helper returns from the helper alone: the running test is marked as failed, but its
// body goes on after the call. The file is flushed and closed when f goes out of scope, so the
// caller can open it straight after.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A ledger of n rows whose debits are 1, 2, … n; page header carries the
// running total over, page footer prints the page number and the totals.
ReportLayout pagedLayout()
{
    // The same function gives different totals by where it is printed. RUNSUM in the page header
    // runs before the page's rows and so gives the amount carried in; in the footer it includes
    // them. SUM in the footer covers that page alone, in the Summary band the whole report. Band
    // order matters too: tests reach the row band as bands[1].
    ReportLayout l;
    const QString money = QStringLiteral("#,##0.00");
    l.bands.push_back(
        band(Type::PageHeader, 10,
             {text(QStringLiteral("Devreden"), 0, 100, QStringLiteral("Devreden: [RUNSUM([BORC])]"), money)}));
    l.bands.push_back(band(Type::MasterData, 5,
                           {text(QStringLiteral("Satir"), 0, 80, QStringLiteral("[ACIKLAMA]")),
                            text(QStringLiteral("Borc"), 80, 35, QStringLiteral("[BORC]"), money)},
                           QStringLiteral("carihareket")));
    l.bands.push_back(
        band(Type::Summary, 5,
             {text(QStringLiteral("GenelToplam"), 0, 100, QStringLiteral("Genel toplam: [SUM([BORC])]"), money)}));
    l.bands.push_back(
        band(Type::PageFooter, 10,
             {text(QStringLiteral("Nakli"), 0, 80, QStringLiteral("Nakli yekün: [RUNSUM([BORC])]"), money),
              text(QStringLiteral("SayfaToplami"), 80, 60, QStringLiteral("Sayfa toplamı: [SUM([BORC])]"), money),
              text(QStringLiteral("Sayfa"), 150, 40, QStringLiteral("[PAGE] / [TOTALPAGES]"))}));
    return l;
}

// Makes debits of 1 to n, so the running total after row k is k * (k + 1) / 2 and can be worked
// out by hand: 1326 after row 51 and 7260 after row 120. The descriptions carry the same number,
// which shows where a page begins and ends.
void makeNumberedLedger(Database& db, int n)
{
    QList<LedgerRow> rows;
    for (int i = 1; i <= n; ++i) rows << LedgerRow{QStringLiteral("Satır %1").arg(i), static_cast<double>(i), 0.0};
    makeLedger(db, rows);
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name without the ending. The class has no members:
// each test builds its own report and whatever rows, folder or windows it needs, so tests can be
// added, moved or run alone.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    void moneyColumns_sumPerCurrencyAndLeaveCancelledDocumentsOut();
    void moneyColumns_aTotalThatPicksItsCurrencyPrintsThatCurrencyAlone();
    void preview_showsRowsAndDebitTotal();
    void pdfExport_readsBackRowsAndTotal();
    void pdfExport_manyPagesWrappedTextAndPicture();
    void pdfExport_textsOfMixedFontsKeepTheirPlaces();
    void xlsxExport_keepsAmountsAsNumbers();
    void pageExports_data();
    void pageExports();
    void namedObject_data();
    void namedObject();
    void pagination_pageNumbersAndCarriedTotals();
    void pagination_firstPageBeforeAllRowsAreRead();
    void firstPageRows_readInOneBatch_data();
    void firstPageRows_readInOneBatch();
    void foreignFile_givesClearErrorAndKeepsLayout_data();
    void foreignFile_givesClearErrorAndKeepsLayout();
    void layoutFile_roundTripsEveryProperty();
    void expressions_data();
    void expressions();
    void expressionErrors_data();
    void expressionErrors();
    void groupsAndDetails_totalPerGroup();
    void stretchingMemo_growsItsBand();
    void stretchingMemo_tallerThanAPage_splitsAcrossPages();
    void labelSheet_twoColumnsSideBySide();
    void widerLayout_scaledDownToItsPage();
    void severalMasterBands_printOneAfterTheOther();
    void previewWindow_closesWithTheFocusInItsPageBox();
    void previewWindow_navigatesFindsAndExports();
    void designer_addsObjectsAndPreviewsOverCallersRows();
    void designer_escOnTheCloseQuestionKeepsTheChangedDesign();
    void chooser_selectsOnlyAChoice();
    void chooser_choiceIsEmptyAgainAfterCallerCloses();
    void chooser_secondTabBrowsesTheCurrentFolder();
    void chooser_viewStyles_data();
    void chooser_viewStyles();
    void shippedLayouts_prepareOverTheirStatementColumns_data();
    void shippedLayouts_prepareOverTheirStatementColumns();
    void shippedLayouts_fixedTextsFitTheirBoxes();
};

void TestReport::moneyColumns_sumPerCurrencyAndLeaveCancelledDocumentsOut()
{
    // A list print added 137,23 USD and a cancelled 240 into the 405,90 TL of its documents as one total.
    ReportTableSource rows({QStringLiteral("NO"), QStringLiteral("PB"), QStringLiteral("DURUM"),
                            QStringLiteral("TUTAR"), QStringLiteral("MIKTAR")});
    // Four documents cover the cases: plain TL, another currency, a cancelled TL document and one
    // with no currency. The quantities 2, 3, 4 and 5 differ so that a wrongly included or dropped
    // row shows up in their sum.
    rows.addRow({1, QStringLiteral("TL"), QString(), 405.90, 2});
    rows.addRow({2, QStringLiteral("USD"), QString(), 137.23, 3});
    rows.addRow({3, QStringLiteral("TL"), QStringLiteral("İPTAL"), 240.0, 4});
    rows.addRow({4, QString(), QString(), 10.0, 5});  // no currency: TL
    const QString money = QStringLiteral("#,##0.00");
    ReportLayout l;
    // The row band prints RUNSUM as well, because a running total must also keep the currencies
    // apart: the USD row shows 137,23 and the cancelled row after it repeats the 405,90 of TL.
    l.bands.push_back(band(Type::MasterData, 5,
                           {text(QStringLiteral("No"), 0, 20, QStringLiteral("[NO]")),
                            text(QStringLiteral("Bakiye"), 20, 40, QStringLiteral("[RUNSUM([TUTAR])]"), money)},
                           QStringLiteral("liste")));
    l.bands.push_back(
        band(Type::Summary, 5,
             {text(QStringLiteral("Toplam"), 0, 40, QStringLiteral("[FORMATFLOAT('#,###.00', SUM(TUTAR))]")),
              text(QStringLiteral("Ortalama"), 40, 40, QStringLiteral("[AVG([TUTAR])]"), money),
              text(QStringLiteral("Fark"), 80, 40, QStringLiteral("[ABS(SUM([TUTAR]) - 2 * SUM([TUTAR]))]"), money),
              text(QStringLiteral("Miktar"), 120, 20, QStringLiteral("[SUM([MIKTAR])] / [COUNT()]"))}));

    // setMoneyColumns names the currency column, the status column and the list of amount columns
    // for one dataset alias. It is set on the report and not in the layout, so the same layout can
    // be prepared with and without it, as the end of this test does.
    Report report;
    report.setLayout(l);
    report.setDataSource(QStringLiteral("liste"), rows);
    report.setMoneyColumns(QStringLiteral("liste"),
                           {QStringLiteral("PB"), QStringLiteral("DURUM"), {QStringLiteral("TUTAR")}});
    const auto document = report.prepare();
    // Texts are sorted into rows and summary by the band that printed them, since both kinds stand
    // on one page. Within each group they keep the order in which the page lists them.
    std::map<QString, QStringList> printed;
    ReportItem total;
    for (const ReportItem& it : document->page(1)->items)
        if (it.kind == ReportItem::Kind::Text) {
            printed[it.band == Type::MasterData ? QStringLiteral("rows") : QStringLiteral("summary")] << it.text;
            // Both the sum and the ABS text begin with 415,90 TL, so the later one is the copy
            // kept. Either has two lines in a box drawn 5 mm high. The row text 415,90 carries no
            // currency and does not match.
            if (it.text.startsWith(QStringLiteral("415,90 TL"))) total = it;
        }
    // A row's running balance is its own currency's; a cancelled document's row adds nothing.
    QCOMPARE(printed[QStringLiteral("rows")],
             (QStringList{"1", "405,90", "2", "137,23", "3", "405,90", "4", "415,90"}));
    // The totals: a line per currency; a quantity adds up without the cancelled row; every row is counted.
    QCOMPARE(printed[QStringLiteral("summary")],
             (QStringList{"415,90 TL\n137,23 USD", "207,95 TL\n137,23 USD", "415,90 TL\n137,23 USD", "10 / 4"}));
    // The two lines fit their box, which grows with its band.
    QVERIFY(total.rect.height() > 5.0);
    // Without money columns the same layout adds up as it stands.
    report.setMoneyColumns(QStringLiteral("liste"), {});
    QStringList plain;
    const auto again = report.prepare();  // the page's items live as long as their document
    for (const ReportItem& it : again->page(1)->items)
        if (it.band == Type::Summary && it.kind == ReportItem::Kind::Text) plain << it.text;
    // Without money columns the cancelled row and the foreign currency are added in as plain
    // numbers: 405.90 + 137.23 + 240 + 10 = 793.13, on one line with no currency name.
    QCOMPARE(plain.first(), QStringLiteral("793,13"));
}

void TestReport::moneyColumns_aTotalThatPicksItsCurrencyPrintsThatCurrencyAlone()
{
    // "Toplam USD" of a layout that sums its own currency's rows printed a zero TL line above its dollars.
    ReportTableSource rows({QStringLiteral("PB"), QStringLiteral("DURUM"), QStringLiteral("TUTAR")});
    // The currency codes here are one letter, T and U, and the sum over both prints them as TL and
    // USD. The cancelled row has code U, so a total that let it in would show 350,00 where 300,00
    // is expected.
    rows.addRow({QStringLiteral("T"), QString(), 1200.0});
    rows.addRow({QStringLiteral("U"), QString(), 300.0});
    rows.addRow({QStringLiteral("U"), QStringLiteral("İPTAL"), 50.0});
    const QString money = QStringLiteral("#,##0.00");
    ReportLayout l;
    // The row band prints nothing, but it must be there: it binds the layout to the dataset, and
    // its rows are what the sums in the Summary band add up.
    l.bands.push_back(band(Type::MasterData, 5, {}, QStringLiteral("liste")));
    // The first three sums choose a currency inside the expression, so each prints one bare
    // amount, and the EURO sum prints 0,00 because no row has that code. The last sum chooses none
    // and gets a line per currency. No condition names the status İPTAL; the cancelled row is
    // dropped by the money columns, not by the layout.
    l.bands.push_back(
        band(Type::Summary, 5,
             {text(QStringLiteral("TL"), 0, 40,
                   QStringLiteral("[SUM(IF((NOT (PB = 'U' OR PB = 'E')) AND NOT (DURUM = 'X'), TUTAR, 0))]"), money),
              text(QStringLiteral("USD"), 40, 40, QStringLiteral("[SUM(IF(PB = 'U', TUTAR, 0))]"), money),
              text(QStringLiteral("EURO"), 80, 40, QStringLiteral("[SUM(IF(PB = 'E', TUTAR, 0))]"), money),
              text(QStringLiteral("Hepsi"), 120, 40, QStringLiteral("[SUM(TUTAR)]"), money)}));
    Report report;
    report.setLayout(l);
    report.setDataSource(QStringLiteral("liste"), rows);
    report.setMoneyColumns(QStringLiteral("liste"),
                           {QStringLiteral("PB"), QStringLiteral("DURUM"), {QStringLiteral("TUTAR")}});
    const auto document = report.prepare();
    QStringList printed;
    for (const ReportItem& it : document->page(1)->items)
        if (it.band == Type::Summary && it.kind == ReportItem::Kind::Text) printed << it.text;
    // The cancelled row stays out of each; a sum over every currency still shows them apart.
    QCOMPARE(printed, (QStringList{"1.200,00", "300,00", "0,00", "1.200,00 TL\n300,00 USD"}));
}

void TestReport::preview_showsRowsAndDebitTotal()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeLedger(t.db(), kThreeRows);
    auto ds = ledgerDataset(t.db());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("carihareket.frf"));
    // The layout goes through a file instead of setLayout, so saving, loading and previewing are
    // covered together. The file's path then serves as the report title, which the window shows as
    // its own title.
    ledgerLayout().save(file);

    Report report;
    report.load(file);
    report.setTitle(file);
    report.setDataset(QStringLiteral("carihareket"), *ds);
    // RecordedMessages stands in for message boxes: texts are stored in shown instead of being put
    // on screen, so a test can assert that nothing was said and does not wait for a user.
    RecordedMessages messages;
    // The window is handed the prepared document, a pointer to the report and the message sink. It
    // is declared after all of them, and after the dataset, so that it is destroyed first.
    ReportPreviewWindow preview(report.prepare(), &report, messages);
    preview.show();
    QCOMPARE(preview.windowTitle(), file);
    // Never taller than the screen it opens on.
    QVERIFY(preview.height() <= preview.screen()->availableGeometry().height());
    // The ledger fits on one page and the count is already known at this point, so the text has no
    // plus sign, unlike the long ledger in the navigation test.
    QCOMPARE(preview.pageText(), QStringLiteral("1 / 1"));
    const auto page = preview.document().page(1);
    QCOMPARE(lines(*page),
             (QStringList{QStringLiteral("CARİ HAREKET LİSTESİ"), QStringLiteral("Açıklama | Borç | Alacak | Bakiye"),
                          QStringLiteral("Satış faturası | 1.000,00 | 0,00 | 1.000,00"),
                          QStringLiteral("Nakliye gideri | 200,25 | 50,00 | 150,25"),
                          QStringLiteral("Komisyon | 34,25 | 0,00 | 34,25"), QStringLiteral("Toplam | 1.234,50")}));
    QVERIFY(messages.shown.isEmpty());
}

void TestReport::pdfExport_readsBackRowsAndTotal()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeLedger(t.db(), kThreeRows);
    auto ds = ledgerDataset(t.db());
    Report report;
    report.setLayout(ledgerLayout());
    report.setDataset(QStringLiteral("carihareket"), *ds);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    auto doc = report.prepare();
    ReportExporter::write(*doc, ReportExporter::Format::Pdf, pdf, QStringLiteral("Cari"));
    const QString content = runPdfToText(pdf);
    const QStringList rows = content.split(QLatin1Char('\n'));
    // Returns the first line containing s with runs of spaces squeezed to one, because -layout
    // pads the columns with a varying number of spaces. If no line contains s the result is empty,
    // and the comparison fails.
    const auto lineWith = [&](const QString& s) {
        for (const QString& r : rows)
            if (r.contains(s)) return r.simplified();
        return QString();
    };
    QCOMPARE(lineWith(QStringLiteral("Satış")), QStringLiteral("Satış faturası 1.000,00 0,00 1.000,00"));
    QCOMPARE(lineWith(QStringLiteral("Nakliye")), QStringLiteral("Nakliye gideri 200,25 50,00 150,25"));
    QCOMPARE(lineWith(QStringLiteral("Komisyon")), QStringLiteral("Komisyon 34,25 0,00 34,25"));
    QCOMPARE(lineWith(QStringLiteral("Toplam")), QStringLiteral("Toplam 1.234,50"));
    QVERIFY(content.contains(QStringLiteral("CARİ HAREKET LİSTESİ")));
}

// Output of a poppler tool over a PDF.
QString popplerOutput(const QString& tool, const QStringList& arguments)
{
    // Works like runPdfToText but for a tool and arguments of the caller's choice. The marker
    // returned on failure does not contain what the callers look for, so a missing tool fails the
    // test instead of passing unnoticed.
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(tool);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TestReport::pdfExport_manyPagesWrappedTextAndPicture()
{
    // Every row wraps a long Turkish text over lines of its box; the page
    // header draws a picture; the footer counts the pages.
    TestDatabase t(TestDatabase::Kind::Empty);
    QList<LedgerRow> rows;
    // The word uzun occurs once in each description and nowhere else in the layout, so counting it
    // later counts the rows. The texts are chosen for letters outside Latin-1, such as Ş, ğ and İ,
    // which a PDF with a poor font encoding would lose.
    for (int i = 1; i <= 90; ++i)
        rows << LedgerRow{QStringLiteral("Şubat İğdır çöğüş %1 uzun açıklama").arg(i), static_cast<double>(i), 0};
    makeLedger(t.db(), rows);
    auto ds = ledgerDataset(t.db());
    ReportLayout l;
    l.title = QStringLiteral("Sayfalı liste");
    ReportObject logo;
    logo.kind = ReportObject::Kind::Picture;
    logo.name = QStringLiteral("Logo");
    logo.rect = QRectF(150, 0, 20, 8);
    QTemporaryDir dir;
    // The picture is half transparent on purpose. A PDF stores transparency as a separate mask
    // image, which is why pdfimages lists two entries per page further down.
    QImage picture(16, 8, QImage::Format_ARGB32);
    picture.fill(QColor(200, 30, 30, 128));
    const QString picturePath = dir.filePath(QStringLiteral("logo.png"));
    QVERIFY(picture.save(picturePath));
    logo.file = picturePath;
    l.bands.push_back(
        band(Type::PageHeader, 10, {text(QStringLiteral("Baslik"), 0, 100, QStringLiteral("Liste")), logo}));
    // A 40 mm box is too narrow for the description, so wordWrap breaks it into lines and stretch
    // lets the row grow to hold them.
    ReportObject wrapped = text(QStringLiteral("Aciklama"), 0, 40, QStringLiteral("[ACIKLAMA]"));
    wrapped.wordWrap = true;
    wrapped.stretch = true;
    l.bands.push_back(
        band(Type::MasterData, 5,
             {wrapped, text(QStringLiteral("Borc"), 60, 30, QStringLiteral("[BORC]"), QStringLiteral("#,##0.00"))},
             QStringLiteral("carihareket")));
    l.bands.push_back(band(Type::PageFooter, 8,
                           {text(QStringLiteral("Sayfa"), 0, 60, QStringLiteral("Sayfa [PAGE] / [TOTALPAGES]"))}));
    Report report;
    report.setLayout(l);
    report.setDataset(QStringLiteral("carihareket"), *ds);
    auto doc = report.prepare();
    const QString pdf = dir.filePath(QStringLiteral("sayfali.pdf"));
    ReportExporter::pdf(*doc, pdf);
    const int pages = doc->pageCount();
    // The exact number depends on how the font wraps, so only a lower bound is fixed. It still
    // proves that rows grew: 90 rows of 5 mm take 450 mm, which two pages would hold, since 297 mm
    // less margins, header and footer leaves 259 mm each.
    QVERIFY(pages >= 3);
    // The pattern ends at the line break, so a count of 3 cannot be matched by 30 or more pages.
    // Comparing with pageCount shows that the file has as many pages as the document.
    QVERIFY(popplerOutput(QStringLiteral("pdfinfo"), {pdf})
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))));
    const QString content = runPdfToText(pdf);
    // The wrapped text keeps every word and letter; the last page knows the count.
    for (const QString& word : {QStringLiteral("Şubat"), QStringLiteral("İğdır"), QStringLiteral("çöğüş"),
                                QStringLiteral("açıklama"), QStringLiteral("90,00")})
        QVERIFY2(content.contains(word), qPrintable(word));
    // One hit per row: a row lost or printed twice at a page break would change the count.
    QCOMPARE(content.count(QStringLiteral("uzun")), 90);
    QVERIFY(content.contains(QStringLiteral("Sayfa %1 / %1").arg(pages)));
    // One picture, drawn on every page from one copy in the file.
    const QStringList images = popplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // For example, 3 pages give 2 + 3 + 3 = 8 lines.
    QCOMPARE(images.size(), 2 + pages + pages);  // two header lines, then each page's picture and its transparency
    // The font goes in once, as a subset.
    const QString fonts = popplerOutput(QStringLiteral("pdffonts"), {pdf});
    // The three yes columns of pdffonts say that the font is embedded, that it is a subset and
    // that it has a Unicode map. The map is what lets pdftotext return the Turkish letters.
    QVERIFY2(fonts.contains(QStringLiteral("CID TrueType")) && fonts.contains(QStringLiteral("yes yes yes")),
             qPrintable(fonts));
}

void TestReport::pdfExport_textsOfMixedFontsKeepTheirPlaces()
{
    // Sixty lines of texts in three fonts, right- and left-aligned, with a
    // clipped one (too long for its box), an underlined one and a frame
    // between them: each word comes back where its box puts it.
    constexpr double kPt = 72.0 / 25.4;
    // The family is named outright, so that the three fonts differ in weight and underline alone.
    // The items are placed on a page built by hand, without Report or a layout, so that their
    // positions are known exactly.
    QFont plain(QStringLiteral("DejaVu Sans"));
    plain.setPointSizeF(8);
    QFont bold = plain;
    bold.setBold(true);
    QFont underlined = plain;
    underlined.setUnderline(true);
    ReportPage page;
    page.number = 1;
    page.size = QSizeF(210, 297);
    // What a word should look like when read back, in points: PDF positions use 72 to the inch,
    // while the page items are in millimetres. Only one horizontal edge is kept, because the width
    // of a word depends on the font.
    struct Expected {
        QString word;
        double edgePt;  // left edge, or right edge of a right-aligned text
        double topPt;
        bool right;
    };
    std::vector<Expected> expected;
    // Puts one text on the page and notes where it has to come back. Each word passed in must be
    // unique and free of spaces, because the results are looked up by word and pdftotext splits at
    // spaces.
    const auto add = [&](const QString& word, const QRectF& rect, const QFont& font, Qt::Alignment align,
                         int frame = 0) {
        ReportItem it;
        it.rect = rect;
        it.text = word;
        it.font = font;
        it.align = align | Qt::AlignTop;
        it.frame = frame;
        page.items.push_back(it);
        const bool right = align & Qt::AlignRight;
        // The text is expected 0.5 mm inside its box. A left-aligned box starting at 10 mm gives
        // 10.5 mm, about 29.8 pt; a right-aligned one from 45 to 75 mm gives 74.5 mm, about 211.2
        // pt.
        expected.push_back({word, (right ? rect.right() - 0.5 : rect.left() + 0.5) * kPt, rect.top() * kPt, right});
    };
    // Sixty rows of 4.5 mm starting at 15 mm end at 285 mm, still inside the 297 mm page. The
    // fonts switch on different divisors (3, 2 and 4), so neighbouring texts keep changing font
    // and a font left over from the previous text would shift a word or change its width.
    for (int i = 0; i < 60; ++i) {
        const double y = 15 + i * 4.5;
        add(QStringLiteral("Satır%1").arg(i), QRectF(10, y, 30, 4.5), i % 3 ? plain : bold, Qt::AlignLeft);
        add(QStringLiteral("%1,25").arg(i * 1000 + 7), QRectF(45, y, 30, 4.5), i % 2 ? bold : plain, Qt::AlignRight,
            i % 7 == 0 ? ReportObject::FrameAll : 0);
        // This holds for 12 of the 60 rows. The clipped item is added without the add helper and
        // so is not in expected: its edges are not checked, only that it does not disturb its
        // neighbours.
        if (i % 5 == 0) {
            // Too long for its box: clipped to it, drawn from its left edge.
            ReportItem clipped;
            clipped.rect = QRectF(80, y, 8, 4.5);
            clipped.text = QStringLiteral("Kırpılmış%1").arg(i);
            clipped.font = plain;
            page.items.push_back(clipped);
        }
        add(QStringLiteral("Çizgili%1").arg(i), QRectF(100, y, 40, 4.5), i % 4 ? plain : underlined, Qt::AlignLeft);
        add(QStringLiteral("Sağ%1").arg(i), QRectF(150, y, 45, 4.5), plain, Qt::AlignRight);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("yerler.pdf"));
    // The writer is used directly, without ReportExporter, because the page was not prepared by a
    // report. finish must come before the file is read back; the tool below needs a complete PDF.
    ReportPdfWriter writer(pdf, QStringLiteral("Yerler"));
    writer.addPage(page, 1);
    writer.finish();
    // With -bbox pdftotext writes one word element per word with its box in points, measured from
    // the top left corner of the page. That is the same direction as the page items, so no axis
    // has to be flipped.
    const QString boxes =
        popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::map<QString, QRectF> found;
    for (auto m = word.globalMatch(boxes); m.hasNext();) {
        const auto w = m.next();
        // Keyed by the word itself; a repeated word would overwrite the earlier box and make the
        // count below come out short.
        found[w.captured(5)] = QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                      QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()));
    }
    // Four texts in each of 60 rows make 240, and the 12 clipped ones bring the total to 252. A
    // word split in two by wrong spacing would raise the count, and one lost or run into its
    // neighbour would lower it.
    QCOMPARE(found.size(), expected.size() + 12);  // the clipped words come back too
    for (const Expected& e : expected) {
        // This check has to come before the lookup, because operator[] on the map would insert an
        // empty box for a missing word and the failure would then speak of a wrong place.
        QVERIFY2(found.count(e.word), qPrintable(e.word));
        const QRectF& box = found[e.word];
        const double edge = e.right ? box.right() : box.left();
        // The tolerance of 0.6 pt is about 0.2 mm, enough for the side bearings of the glyphs but
        // far less than the width of a character at 8 pt.
        QVERIFY2(std::abs(edge - e.edgePt) < 0.6,
                 qPrintable(QStringLiteral("%1 at %2, not %3").arg(e.word).arg(edge).arg(e.edgePt)));
        // The height is checked loosely: the top of the word has to lie within the 4.5 mm of its
        // own row, about 12.8 pt, because the reported top depends on the font's ascent.
        QVERIFY2(box.top() >= e.topPt - 0.6 && box.top() < e.topPt + 4.5 * kPt,
                 qPrintable(QStringLiteral("%1 at the height %2, not %3").arg(e.word).arg(box.top()).arg(e.topPt)));
    }
}

void TestReport::xlsxExport_keepsAmountsAsNumbers()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeLedger(t.db(), kThreeRows);
    auto ds = ledgerDataset(t.db());
    Report report;
    report.setLayout(ledgerLayout());
    report.setDataset(QStringLiteral("carihareket"), *ds);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("liste.xlsx"));
    auto doc = report.prepare();
    // The sheet gets one row per printed line. The left edges 0, 80, 115 and 150 mm of the layout
    // become the columns A to D, which is where the addresses below come from.
    ReportExporter::write(*doc, ReportExporter::Format::Xlsx, xlsx);

    const QByteArray sheet = zipEntry(xlsx, "xl/worksheets/sheet1.xml");
    QVERIFY2(!sheet.isEmpty(), "the workbook has no first sheet");
    // Indexing by address keeps the checks independent of the order in which the exporter writes
    // the cells.
    QMap<QString, SheetCell> byRef;
    for (const SheetCell& c : sheetCells(sheet)) byRef.insert(c.ref, c);
    // Row 1 title, row 2 captions, rows 3-5 the ledger, row 6 the total; columns by position.
    const auto number = [&](const char* ref) {
        const SheetCell c = byRef.value(QLatin1String(ref));
        return c.type.isEmpty() || c.type == QLatin1String("n") ? c.value.toDouble() : -1.0;
    };
    QCOMPARE(number("B3"), 1000.0);
    QCOMPARE(number("B4"), 200.25);
    QCOMPARE(number("C4"), 50.0);
    QCOMPARE(number("D4"), 150.25);
    QCOMPARE(number("B5"), 34.25);
    QCOMPARE(number("B6"), 1234.5);
    QCOMPARE(byRef.value(QStringLiteral("A3")).value, QStringLiteral("Satış faturası"));
    // The description must be stored as a text: an empty type would mean a number, just as n does.
    QVERIFY(byRef.value(QStringLiteral("A3")).type != QLatin1String("n") &&
            !byRef.value(QStringLiteral("A3")).type.isEmpty());
    QCOMPARE(byRef.value(QStringLiteral("A6")).value, QStringLiteral("Toplam"));
    // In a spreadsheet footer &P is the page number and &N the page count; the ampersands are
    // escaped in the XML. The exporter adds this by itself, since ledgerLayout has no page footer
    // band.
    QVERIFY(sheet.contains("<oddFooter>Sayfa &amp;P / &amp;N</oddFooter>"));
    QVERIFY(zipEntry(xlsx, "xl/workbook.xml").contains("name=\"Sayfa1\""));
    // The amounts keep their display format.
    QVERIFY(zipEntry(xlsx, "xl/styles.xml").contains("formatCode=\"#,##0.00\""));
}

void TestReport::pageExports_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");
    // A break before and after an expected line proves that it is a whole record; the title is the
    // first one and so has no break in front. Fields are parted by semicolons because the amounts
    // use a comma as decimal mark. The total line has two fields: the empty columns after it are
    // not padded.
    QTest::newRow("csv") << static_cast<int>(ReportExporter::Format::Csv) << QStringLiteral("liste.csv")
                         << QStringList{QStringLiteral("CARİ HAREKET LİSTESİ\r\n"),
                                        QStringLiteral("\nAçıklama;Borç;Alacak;Bakiye\r\n"),
                                        QStringLiteral("\nSatış faturası;1.000,00;0,00;1.000,00\r\n"),
                                        QStringLiteral("\nNakliye gideri;200,25;50,00;150,25\r\n"),
                                        QStringLiteral("\nToplam;1.234,50\r\n")};
    // Amounts are checked without their line here, since the padding between the columns is up to
    // the exporter; pageExports compares one complete row after squeezing the spaces.
    QTest::newRow("text") << static_cast<int>(ReportExporter::Format::Text) << QStringLiteral("liste.txt")
                          << QStringList{QStringLiteral("CARİ HAREKET LİSTESİ\n"), QStringLiteral("\nSatış faturası"),
                                         QStringLiteral("1.000,00"), QStringLiteral("\nToplam")};
    // The closing bracket before and the tag after a text make sure that it fills an element by
    // itself and is not part of a longer one.
    QTest::newRow("html") << static_cast<int>(ReportExporter::Format::Html) << QStringLiteral("liste.html")
                          << QStringList{QStringLiteral("<div class=\"page\""), QStringLiteral(">Satış faturası</div>"),
                                         QStringLiteral(">1.234,50</div>"), QStringLiteral("<meta charset=\"utf-8\">")};
}

void TestReport::pageExports()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(QStringList, expected);
    TestDatabase t(TestDatabase::Kind::Empty);
    makeLedger(t.db(), kThreeRows);
    auto ds = ledgerDataset(t.db());
    Report report;
    report.setLayout(ledgerLayout());
    report.setDataset(QStringLiteral("carihareket"), *ds);
    QTemporaryDir dir;
    auto doc = report.prepare();
    // The format travels through the data table as an int and is cast back here, so the enum does
    // not have to be registered as a meta type.
    ReportExporter::write(*doc, static_cast<ReportExporter::Format>(format), dir.filePath(file));
    QFile f(dir.filePath(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Spreadsheet programs take a CSV for UTF-8 only by its byte order mark.
    if (format == static_cast<int>(ReportExporter::Format::Csv)) QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString content = QString::fromUtf8(bytes);
    // On failure the whole exported file is printed with the missing piece, since the piece alone
    // would not show what was written instead.
    for (const QString& e : expected)
        QVERIFY2(content.contains(e), qPrintable(e + QStringLiteral(" not in:\n") + content));
    if (format == static_cast<int>(ReportExporter::Format::Text)) {
        // A row's texts stay on one line, in their columns.
        const QStringList rows = content.split(QLatin1Char('\n'));
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [](const QString& r) { return r.contains(QStringLiteral("Nakliye")); });
        QVERIFY(row != rows.end());
        QCOMPARE(row->simplified(), QStringLiteral("Nakliye gideri 200,25 50,00 150,25"));
    }
}

void TestReport::namedObject_data()
{
    // The second row covers layouts that lack the object: setting its text must then report false
    // and leave the print otherwise unchanged.
    QTest::addColumn<bool>("layoutHasIt");
    QTest::newRow("layout has the object") << true;
    QTest::newRow("layout without it") << false;
}

void TestReport::namedObject()
{
    QFETCH(bool, layoutHasIt);
    ReportTableSource rows({QStringLiteral("ACIKLAMA"), QStringLiteral("BORC")});
    rows.addRow({QStringLiteral("Fatura"), 1234.5});
    ReportLayout l;
    l.bands.push_back(band(Type::MasterData, 5, {text(QStringLiteral("Memo1"), 0, 50, QStringLiteral("[ACIKLAMA]"))},
                           QStringLiteral("fatura")));
    // Memo3 starts with a placeholder that must not appear in the print, which shows that the text
    // given by code replaces the one drawn. The optional object stands to its right at 60 mm, so
    // texts returns it last.
    std::vector<ReportObject> summary{text(QStringLiteral("Memo3"), 0, 60, QStringLiteral("yer tutucu"))};
    if (layoutHasIt) summary.push_back(text(QStringLiteral("Mm_yaziylatutar"), 60, 120, QStringLiteral("-")));
    l.bands.push_back(band(Type::Summary, 6, summary));
    Report report;
    report.setLayout(l);
    report.setDataSource(QStringLiteral("fatura"), rows);
    const QString words = QStringLiteral("#BinİkiYüzOtuzDörtTürkLirasıElliKuruş#");
    // The return value tells whether the layout has an object of that name. A missing one is no
    // error, so a caller can set a text without knowing which layout the user picked.
    QCOMPARE(report.setObjectText(QStringLiteral("Mm_yaziylatutar"), words), layoutHasIt);
    // The brackets check that a text set by code is printed as it is. Were it read as an
    // expression, [sadece] would be an unknown field and prepare would throw, as expressionErrors
    // shows.
    QVERIFY(report.setObjectText(QStringLiteral("Memo3"), QStringLiteral("Yalnız [sadece] bu")));
    const auto page = report.prepare()->page(1);
    QVERIFY(page);
    const QStringList expected =
        layoutHasIt ? QStringList{QStringLiteral("Fatura"), QStringLiteral("Yalnız [sadece] bu"), words}
                    : QStringList{QStringLiteral("Fatura"), QStringLiteral("Yalnız [sadece] bu")};
    QCOMPARE(texts(*page), expected);
}

void TestReport::pagination_pageNumbersAndCarriedTotals()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    // The 120 rows do not fill a whole number of pages and the batch of 25 does not divide the 51
    // rows of a page, so page breaks and fetches fall in different places.
    makeNumberedLedger(t.db(), 120);
    auto ds = ledgerDataset(t.db(), 25);
    Report report;
    report.setLayout(pagedLayout());
    report.setDataset(QStringLiteral("carihareket"), *ds);
    auto doc = report.prepare();
    // With room for one page in the cache, asking for another page drops the one before. The loop
    // and the last comparison thus make the document lay pages out again.
    doc->setCacheSize(1);
    // 297 mm less margins (20), header (10) and footer (10) leaves 257 mm: 51 rows of 5 mm a page.
    QCOMPARE(doc->pageCount(), 3);
    const int total = doc->totalPagesForText();
    QCOMPARE(total, 3);
    // What one page must show. runningAtFoot less carried has to equal pageSum, for example 5253 -
    // 1326 = 3927 on page 2, and the running total at a page's foot is the amount carried onto the
    // next page.
    struct Expect {
        QString first, last, carried, runningAtFoot, pageSum, number;
    };
    const Expect pages[] = {
        {QStringLiteral("Satır 1"), QStringLiteral("Satır 51"), QStringLiteral("0,00"), QStringLiteral("1.326,00"),
         QStringLiteral("1.326,00"), QStringLiteral("1 / 3")},
        {QStringLiteral("Satır 52"), QStringLiteral("Satır 102"), QStringLiteral("1.326,00"),
         QStringLiteral("5.253,00"), QStringLiteral("3.927,00"), QStringLiteral("2 / 3")},
        {QStringLiteral("Satır 103"), QStringLiteral("Satır 120"), QStringLiteral("5.253,00"),
         QStringLiteral("7.260,00"), QStringLiteral("2.007,00"), QStringLiteral("3 / 3")},
    };
    QStringList firstPageSeen;
    for (int n = 1; n <= 3; ++n) {
        const auto page = doc->page(n);
        QVERIFY(page);
        const QStringList l = lines(*page, total);
        const Expect& e = pages[n - 1];
        QCOMPARE(l.first(), QStringLiteral("Devreden: ") + e.carried);
        QCOMPARE(l.at(1).section(QStringLiteral(" | "), 0, 0), e.first);
        QCOMPARE(l.last(),
                 QStringLiteral("Nakli yekün: %1 | Sayfa toplamı: %2 | %3").arg(e.runningAtFoot, e.pageSum, e.number));
        // Counted from the end, the footer is the last line, so the last row is the one before it.
        // On page 3 the grand total stands between the two and the row moves up by one more.
        const int lastRow = n == 3 ? static_cast<int>(l.size()) - 3 : static_cast<int>(l.size()) - 2;
        QCOMPARE(l.at(lastRow).section(QStringLiteral(" | "), 0, 0), e.last);
        if (n == 1) firstPageSeen = l;
        if (n == 3) QCOMPARE(l.at(l.size() - 2), QStringLiteral("Genel toplam: 7.260,00"));
    }
    // A page number past the end gives a null page and no error, so a caller has to check the
    // pointer.
    QVERIFY(!doc->page(4));
    // Laid out again from where it started, page 1 is the page it was.
    QCOMPARE(lines(*doc->page(1), total), firstPageSeen);
}

void TestReport::pagination_firstPageBeforeAllRowsAreRead()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeNumberedLedger(t.db(), 120);
    auto ds = ledgerDataset(t.db(), 25);
    Report report;
    report.setLayout(pagedLayout());
    report.setDataset(QStringLiteral("carihareket"), *ds);
    auto doc = report.prepare();
    const auto first = doc->page(1);
    QVERIFY(first);
    // The order of these checks matters: pageCount lays out the remaining pages and reads the
    // remaining rows, so it may not be called before the checks on isComplete, isAllFetched and
    // rowCount.
    QVERIFY(!doc->isComplete());
    QVERIFY2(!ds->isAllFetched(), "the first page needed every row");
    QCOMPARE(ds->rowCount(), 75);  // the rows of page 1 and the one that did not fit, in batches of 25
    // The page count prints once it is known.
    QCOMPARE(lines(*first, doc->totalPagesForText()).last().section(QStringLiteral(" | "), 2), QStringLiteral("1 / ?"));
    // After pageCount the total is known. The page in first was laid out before that and is not
    // fetched again; its text changes from 1 / ? to 1 / 3 because finalText fills in the total
    // when the text is read.
    QCOMPARE(doc->pageCount(), 3);
    QCOMPARE(lines(*first, doc->totalPagesForText()).last().section(QStringLiteral(" | "), 2), QStringLiteral("1 / 3"));
}

void TestReport::firstPageRows_readInOneBatch_data()
{
    // The shape is a plain word that firstPageRows_readInOneBatch turns into changes of
    // pagedLayout. The column count also sets how many rows the estimate may be off.
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("columns");
    QTest::newRow("page header and footer") << QStringLiteral("paged") << 1;
    QTest::newRow("title and column header, page header from the second page") << QStringLiteral("titled") << 1;
    QTest::newRow("drawn wider than its page") << QStringLiteral("wide") << 1;
    QTest::newRow("labels three to a line") << QStringLiteral("labels") << 3;
}

void TestReport::firstPageRows_readInOneBatch()
{
    // A print reads as many rows as the layout says the first page holds
    // before it shows that page: one batch must be enough, and not much more.
    QFETCH(QString, shape);
    QFETCH(int, columns);
    // The four shapes share this base, whose bands are page header, rows, summary and page footer,
    // in that order. The indexes below count on it.
    ReportLayout l = pagedLayout();
    if (shape == QLatin1String("titled")) {
        // Inserting the title in front moves the page header from index 0 to 1, so bands[1]
        // further down in this branch is the page header. In the other branches bands[1] is the
        // row band.
        l.bands.insert(l.bands.begin(),
                       band(Type::ReportTitle, 22, {text(QStringLiteral("Baslik"), 0, 80, QStringLiteral("Liste"))}));
        l.bands.push_back(
            band(Type::ColumnHeader, 6, {text(QStringLiteral("Sutun"), 0, 80, QStringLiteral("Açıklama"))}));
        l.bands[1].printOnFirstPage = false;
    } else if (shape == QLatin1String("wide")) {
        // This object ends at 310 mm while the page offers 190 mm between its margins, so the
        // print is scaled down to 190 / 310, about 0.61. Rows get lower by the same factor and
        // more of them fit, which the estimate has to take into account.
        l.bands[1].objects.push_back(text(QStringLiteral("Uzak"), 200, 110, QStringLiteral("[ALACAK]")));
    } else if (shape == QLatin1String("labels")) {
        // Three records share a line, so a page holds about three times as many rows. The objects
        // are narrowed because a label has only a third of the width.
        l.bands[1].columns = columns;
        for (ReportObject& o : l.bands[1].objects) o.rect.setWidth(25);
    }
    TestDatabase t(TestDatabase::Kind::Empty);
    makeNumberedLedger(t.db(), 400);
    // The estimate is taken from the layout alone, before a report or a dataset exists, and is
    // then used as the batch size. If the first page needs one more row than estimated, a second
    // batch is fetched and rowCount doubles.
    const int first = l.firstPageRows();
    QVERIFY(first > 0);
    auto ds = ledgerDataset(t.db(), first);
    Report report;
    report.setLayout(l);
    report.setDataset(QStringLiteral("carihareket"), *ds);
    auto doc = report.prepare();
    const auto page = doc->page(1);
    QVERIFY(page);
    // A row prints several texts that share one line number, so the set counts rows and not texts.
    std::set<int> masterLines;
    for (const ReportItem& it : page->items)
        if (it.band == Type::MasterData) masterLines.insert(it.line);
    const int printed = static_cast<int>(masterLines.size());
    QCOMPARE(ds->rowCount(), first);
    // The estimate may exceed the printed rows by one line of records plus one row, the row that
    // is read to find that the page is full. With one column, 51 printed rows allow an estimate of
    // up to 53.
    QVERIFY2(printed >= first - columns - 1,
             qPrintable(QStringLiteral("%1 rows read, %2 printed").arg(first).arg(printed)));
    // Shows that the page ended because it was full and not because the rows ran out. It has to
    // stand last, since counting the pages reads the whole dataset.
    QVERIFY(doc->pageCount() > 1);
}

void TestReport::foreignFile_givesClearErrorAndKeepsLayout_data()
{
    // The message column holds a %1 where the path goes, since the folder is created anew for each
    // row. kind is an int for the same reason as the format of the exports.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const int notOurs = static_cast<int>(ReportError::Kind::NotALayout);
    // The length is given because the bytes contain zeros: from the literal alone QByteArray would
    // stop at the first zero, after one byte, and the test would load a different file than
    // intended.
    QTest::newRow("binary layout of the old generation")
        << QByteArray("\x17\x00\x01\x02TfrMemoView\x00", 16) << true << notOurs
        << QStringLiteral("Rapor dosyası okunamadı: %1 (Norelsa rapor düzeni değil)");
    QTest::newRow("xml") << QByteArray("<?xml version=\"1.0\"?><TfrxReport/>") << true << notOurs
                         << QStringLiteral("Rapor dosyası okunamadı: %1 (Norelsa rapor düzeni değil)");
    QTest::newRow("other json") << QByteArray("{\"name\": \"x\"}") << true << notOurs
                                << QStringLiteral("Rapor dosyası okunamadı: %1 (Norelsa rapor düzeni değil)");
    // The text breaks off on its second line, and the message has to name that line, so that
    // someone who edited the layout by hand can find the place.
    QTest::newRow("cut short") << QByteArray("{\"format\": \"norelsa-rapor\",\n \"bands\": [") << true << notOurs
                               << QStringLiteral(
                                      "Rapor dosyası okunamadı: %1 (satır 2: metin bozuk ya da yarıda kesilmiş)");
    // The file is valid JSON with the right format mark; it is the content that is refused. The
    // message names the band type found instead of calling the file foreign.
    QTest::newRow("unknown band") << QByteArray(
                                         "{\"format\": \"norelsa-rapor\", \"bands\": [{\"type\": \"footnote\"}]}")
                                  << true << notOurs
                                  << QStringLiteral("Rapor dosyası okunamadı: %1 (bilinmeyen bant türü \"footnote\")");
    // A missing file has its own kind, so that callers can tell it from a file that exists but
    // cannot be read as a layout.
    QTest::newRow("missing") << QByteArray() << false << static_cast<int>(ReportError::Kind::FileMissing)
                             << QStringLiteral("Rapor dosyası bulunamadı: %1");
}

void TestReport::foreignFile_givesClearErrorAndKeepsLayout()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dekont1.frf"));
    if (exists) writeFile(path, content);
    // The source has one row with the columns ledgerLayout uses, so the report can still be
    // printed after the failed load.
    ReportTableSource rows({QStringLiteral("ACIKLAMA"), QStringLiteral("BORC"), QStringLiteral("ALACAK")});
    rows.addRow({QStringLiteral("Satış"), 10.0, 0.0});
    Report report;
    report.setLayout(ledgerLayout());
    report.setDataSource(QStringLiteral("carihareket"), rows);
    // The layout is compared by its text form, which covers its bands and objects in one go. load
    // has to leave the report as it was when it throws, so the new layout may take the old one's
    // place only after it was read completely.
    const QByteArray before = report.layout().toText();
    try {
        report.load(path);
        QFAIL("a file that is not a layout loaded");
    } catch (const ReportError& e) {
        // The kind is checked exactly but the message only by its beginning, because more detail
        // may follow the part given here.
        QCOMPARE(static_cast<int>(e.kind()), kind);
        QVERIFY2(e.message().startsWith(message.arg(path)), qPrintable(e.message()));
    }
    QCOMPARE(report.layout().toText(), before);
    // An equal text alone would not show that the report is still usable, so it is prepared once
    // more and its row has to print.
    QVERIFY(texts(*report.prepare()->page(1)).contains(QStringLiteral("Satış")));
}

void TestReport::layoutFile_roundTripsEveryProperty()
{
    // Starts from a working layout and then gives many properties a value unlike the one
    // ledgerLayout gives them, because a property that is not saved can be noticed only if its
    // value differs from the default after loading.
    ReportLayout l = ledgerLayout();
    l.pageWidth = 297;
    l.pageHeight = 210;
    l.marginLeft = 15;
    ReportBand& master = l.bands[2];
    master.startNewPage = true;
    master.columns = 2;
    // 79.9 has no exact binary form, so it also checks that numbers are written with enough digits
    // to come back as the same double.
    master.columnWidth = 79.9;
    master.columnGap = 0.5;
    ReportObject& o = master.objects[1];
    o.kind = ReportObject::Kind::Memo;
    o.font = ReportFont{QStringLiteral("DejaVu Serif"), 11, true, true, false};
    o.align = ReportObject::HAlign::Right;
    o.valign = ReportObject::VAlign::Center;
    o.stretch = true;
    o.frame = ReportObject::FrameLeft | ReportObject::FrameBottom;
    o.frameWidth = 1.5;
    o.color = QColor(0x20, 0x40, 0x60);
    o.fill = QColor(0xf0, 0xf0, 0xf0);
    // The picture's path is only carried along as text; no such file is created here, so saving
    // and loading must not depend on it being there.
    ReportObject picture;
    picture.kind = ReportObject::Kind::Picture;
    picture.name = QStringLiteral("Logo");
    picture.rect = QRectF(1, 2, 30, 20);
    picture.file = QStringLiteral("RESIMLER/firmalogosu.bmp");
    picture.fit = ReportObject::Fit::Center;
    // Adding to the title band leaves the references master and o valid, since they point into
    // bands[2], whose vector does not change.
    l.bands[0].objects.push_back(picture);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("carihareket.fr3"));
    l.save(path);
    const ReportLayout back = ReportLayout::load(path);
    // Equal text shows that what is written survives a round trip, but a property that toText
    // leaves out would be missing on both sides. The comparisons below therefore look at some
    // fields directly.
    QCOMPARE(back.toText(), l.toText());
    QCOMPARE(back.fileName, path);
    QCOMPARE(back.bands[2].objects[1].font, o.font);
    QCOMPARE(back.bands[2].columns, 2);
    QCOMPARE(back.bands[2].columnWidth, 79.9);
    QCOMPARE(back.bands[0].objects.back().file, picture.file);
}

void TestReport::expressions_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // The rows below are evaluated over one record with BORC 1234.5, ALACAK 234.5 and ADET 3. Here
    // 1234.5 - 234.5 = 1000, with the point for thousands and the comma for decimals.
    QTest::newRow("difference") << QStringLiteral("[[BORC] - [ALACAK]]") << QStringLiteral("#,##0.00")
                                << QStringLiteral("1.000,00");
    QTest::newRow("alias and quoted name")
        << QStringLiteral("[carihareket.\"BORC\"]") << QStringLiteral("#,###.00") << QStringLiteral("1.234,50");
    // 1234.5 / 2469 is 0.5. The format #,###.00 asks for no digit before the decimal mark, yet a
    // zero has to be printed there.
    QTest::newRow("below one with #,###.00")
        << QStringLiteral("[[BORC] / 2469]") << QStringLiteral("#,###.00") << QStringLiteral("0,50");
    // Multiplication comes first: 234.5 * 2 = 469, and 1234.5 - 469 = 765.5. Without a format the
    // number prints with the decimals it has. Fields may stand without their own brackets inside
    // an expression.
    QTest::newRow("precedence") << QStringLiteral("[BORC - ALACAK * 2]") << QString() << QStringLiteral("765,5");
    // One text may hold several expressions among fixed words. FORMATFLOAT formats a single value
    // where the object's format would not fit the rest; ADET prints as a plain 3.
    QTest::newRow("text with values") << QStringLiteral("Tutar: [FORMATFLOAT('#,##0.00', [BORC])] TL, [ADET] adet")
                                      << QString() << QStringLiteral("Tutar: 1.234,50 TL, 3 adet");
    QTest::newRow("condition") << QStringLiteral("[IF([BORC] > [ALACAK], 'Borçlu', 'Alacaklı')]") << QString()
                               << QStringLiteral("Borçlu");
    // Turkish casing turns i into İ and not into I, so the usual upper case rules would give
    // ISTANBUL here.
    QTest::newRow("turkish upper case") << QStringLiteral("[UPPER([ACIKLAMA])]") << QString()
                                        << QStringLiteral("İSTANBUL ŞUBESİ");
    QTest::newRow("joined texts") << QStringLiteral("[ACIKLAMA + ' / ' + [CARIKOD]]") << QString()
                                  << QStringLiteral("istanbul şubesi / C-01");
    // In this format mm stands for the month; read as minutes, as Qt's own date formats do, it
    // would print 00.
    QTest::newRow("date in historic format")
        << QStringLiteral("[TARIH]") << QStringLiteral("dd.mm.yyyy") << QStringLiteral("05.03.2024");
    QTest::newRow("date by default") << QStringLiteral("[TARIH]") << QString() << QStringLiteral("05.03.2024");
    // DATE gives the day of the print time set on the report, not that of the clock, so the
    // expected text stays the same on whatever day the test runs.
    QTest::newRow("print date") << QStringLiteral("[DATE]") << QString() << QStringLiteral("31.12.2024");
    // The variable is set as Firma and used as FIRMA, so names are matched without regard to case.
    QTest::newRow("value from code") << QStringLiteral("[FIRMA]") << QString() << QStringLiteral("Norvik Ltd.");
    QTest::newRow("count and running sum in the row band")
        << QStringLiteral("[COUNT()] / [RUNSUM([ADET])]") << QString() << QStringLiteral("1 / 3");
    // 2.675 is stored in binary as slightly less than that, so rounding the stored value as it is
    // would give 2,67. The expected 2,68 is what a person gets on paper.
    QTest::newRow("rounding halves away") << QStringLiteral("[ROUND(2.675, 2)]") << QString() << QStringLiteral("2,68");
    // A bracket without its partner is not an error; the text prints unchanged.
    QTest::newRow("unclosed bracket stays text") << QStringLiteral("a [b") << QString() << QStringLiteral("a [b");
}

void TestReport::expressions()
{
    QFETCH(QString, content);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    ReportTableSource rows({QStringLiteral("ACIKLAMA"), QStringLiteral("BORC"), QStringLiteral("ALACAK"),
                            QStringLiteral("ADET"), QStringLiteral("TARIH"), QStringLiteral("CARIKOD")});
    // The date carries a time of midnight; by default it must print without the time.
    rows.addRow({QStringLiteral("istanbul şubesi"), 1234.5, 234.5, qint64(3), QDateTime(QDate(2024, 3, 5), QTime(0, 0)),
                 QStringLiteral("C-01")});
    ReportLayout l;
    l.bands.push_back(band(Type::MasterData, 5, {text(QStringLiteral("Memo1"), 0, 180, content, format)},
                           QStringLiteral("carihareket")));
    Report report;
    report.setLayout(l);
    report.setDataSource(QStringLiteral("carihareket"), rows);
    report.setVariable(QStringLiteral("Firma"), QStringLiteral("Norvik Ltd."));
    report.setPrintTime(QDateTime(QDate(2024, 12, 31), QTime(10, 0)));
    // The layout has one object and the source one row, so the page must hold exactly one text.
    QCOMPARE(texts(*report.prepare()->page(1)), QStringList{expected});
}

void TestReport::expressionErrors_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("message");
    // The message gives the unknown name and then the whole expression in brackets. They are the
    // same here because the expression is nothing but the field.
    QTest::newRow("unknown field") << QStringLiteral("[BORCX]")
                                   << QStringLiteral("Rapor ifadesinde bilinmeyen alan: BORCX (BORCX)");
    QTest::newRow("unknown field of alias") << QStringLiteral("[carihareket.TUTAR]")
                                            << QStringLiteral("Rapor ifadesinde bilinmeyen alan: carihareket.TUTAR");
    // The expected text stops in the middle of the bracket, since the message goes on with detail
    // that is not compared.
    QTest::newRow("operand missing") << QStringLiteral("[BORC +]")
                                     << QStringLiteral("Rapor ifadesi hatalı: BORC + (ifade eksik");
    QTest::newRow("unknown function") << QStringLiteral("[TOPLA(BORC)]")
                                      << QStringLiteral("Rapor ifadesi hatalı: TOPLA(BORC) (bilinmeyen işlev TOPLA");
}

void TestReport::expressionErrors()
{
    QFETCH(QString, content);
    QFETCH(QString, message);
    ReportTableSource rows({QStringLiteral("BORC")});
    rows.addRow({1.0});
    ReportLayout l;
    // Expressions are checked by prepare already, before a page is asked for, so a user hears of a
    // mistake before anything prints. The try block below therefore covers prepare alone.
    l.bands.push_back(
        band(Type::MasterData, 5, {text(QStringLiteral("Memo1"), 0, 80, content)}, QStringLiteral("carihareket")));
    Report report;
    report.setLayout(l);
    report.setDataSource(QStringLiteral("carihareket"), rows);
    try {
        (void)report.prepare();
        QFAIL("a bad expression prepared");
    } catch (const ReportError& e) {
        QCOMPARE(e.kind(), ReportError::Kind::Expression);
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
}

void TestReport::groupsAndDetails_totalPerGroup()
{
    // The rows arrive already sorted by CARIKOD, so that each account forms one group. The
    // source's order decides the print order; the layout holds no sorting.
    ReportTableSource accounts({QStringLiteral("KAYITNO"), QStringLiteral("CARIKOD"), QStringLiteral("BORC")});
    accounts.addRow({1, QStringLiteral("C1"), 100.0});
    accounts.addRow({2, QStringLiteral("C1"), 200.5});
    accounts.addRow({3, QStringLiteral("C2"), 50.0});
    ReportTableSource lines_({QStringLiteral("HAREKETNO"), QStringLiteral("MALZEME")});
    // The detail rows are out of order on purpose: 2, 1, 2. They have to be matched to their
    // movement by key and keep their own order within it, so movement 2 prints Vida and then Pul.
    // Movement 3 has none.
    lines_.addRow({2, QStringLiteral("Vida")});
    lines_.addRow({1, QStringLiteral("Somun")});
    lines_.addRow({2, QStringLiteral("Pul")});
    const QString money = QStringLiteral("#,##0.00");
    ReportLayout l;
    ReportBand header =
        band(Type::GroupHeader, 5, {text(QStringLiteral("Grup"), 0, 40, QStringLiteral("Cari [CARIKOD]"))});
    // A new group starts when the value of this expression changes from one row to the next. The
    // name is set because the footer refers to its header by name.
    header.condition = QStringLiteral("CARIKOD");
    header.name = QStringLiteral("GrupCari");
    l.bands.push_back(header);
    l.bands.push_back(band(Type::MasterData, 5,
                           {text(QStringLiteral("No"), 0, 20, QStringLiteral("[KAYITNO]")),
                            text(QStringLiteral("Tutar"), 20, 30, QStringLiteral("[BORC]"), money)},
                           QStringLiteral("hareket")));
    ReportBand detail =
        band(Type::DetailData, 5, {text(QStringLiteral("Malzeme"), 10, 40, QStringLiteral("- [MALZEME]"))},
             QStringLiteral("satir"));
    // A detail row belongs to the master row whose KAYITNO equals its HAREKETNO.
    detail.masterField = QStringLiteral("KAYITNO");
    detail.detailField = QStringLiteral("HAREKETNO");
    l.bands.push_back(detail);
    // The footer mixes three scopes: SUM and COUNT() run over the movements of the group,
    // COUNT([MALZEME]) over the detail rows below them. For C1 that is 100 + 200.5 = 300.5, 2
    // movements and 3 lines.
    ReportBand footer = band(Type::GroupFooter, 5,
                             {text(QStringLiteral("GrupToplam"), 0, 80,
                                   QStringLiteral("[CARIKOD] toplamı [FORMATFLOAT('#,##0.00', SUM([BORC]))], [COUNT()] "
                                                  "hareket, [COUNT([MALZEME])] satır"))});
    footer.group = QStringLiteral("GrupCari");
    l.bands.push_back(footer);
    l.bands.push_back(
        band(Type::Summary, 5, {text(QStringLiteral("Genel"), 0, 80, QStringLiteral("Genel [SUM([BORC])]"), money)}));
    Report report;
    report.setLayout(l);
    report.setDataSource(QStringLiteral("hareket"), accounts);
    report.setDataSource(QStringLiteral("satir"), lines_);
    // The group totals start again at zero for C2, which shows 0 detail rows, while the Summary
    // band adds both groups: 300.5 + 50 = 350.5.
    QCOMPARE(lines(*report.prepare()->page(1)),
             (QStringList{QStringLiteral("Cari C1"), QStringLiteral("1 | 100,00"), QStringLiteral("- Somun"),
                          QStringLiteral("2 | 200,50"), QStringLiteral("- Vida"), QStringLiteral("- Pul"),
                          QStringLiteral("C1 toplamı 300,50, 2 hareket, 3 satır"), QStringLiteral("Cari C2"),
                          QStringLiteral("3 | 50,00"), QStringLiteral("C2 toplamı 50,00, 1 hareket, 0 satır"),
                          QStringLiteral("Genel 350,50")}));
}

void TestReport::stretchingMemo_growsItsBand()
{
    ReportTableSource rows({QStringLiteral("ACIKLAMA")});
    rows.addRow({QStringLiteral("kısa")});
    rows.addRow(
        {QStringLiteral("uzun bir açıklama ki dar bir kutuya sığmaz ve birkaç satıra taşar, bant da onunla uzar")});
    rows.addRow({QStringLiteral("son")});
    // Both flags are needed: wordWrap breaks the text at the 30 mm width, and stretch lets the box
    // and its band grow to hold the lines.
    ReportObject memo = text(QStringLiteral("Not"), 0, 30, QStringLiteral("[ACIKLAMA]"));
    memo.kind = ReportObject::Kind::Memo;
    memo.wordWrap = true;
    memo.stretch = true;
    ReportLayout l;
    l.bands.push_back(band(Type::MasterData, 5, {memo}, QStringLiteral("notlar")));
    Report report;
    report.setLayout(l);
    report.setDataSource(QStringLiteral("notlar"), rows);
    const auto page = report.prepare()->page(1);
    QCOMPARE(page->items.size(), size_t(3));
    // Each row prints one item, so the items stand in row order: short, long, short.
    const QRectF shortOne = page->items[0].rect, longOne = page->items[1].rect, last = page->items[2].rect;
    QCOMPARE(shortOne.height(), 5.0);
    // A bound instead of an exact height, because the number of lines depends on the font. Above
    // 10 mm the row has more than doubled its drawn height.
    QVERIFY2(longOne.height() > 10, qPrintable(QString::number(longOne.height())));
    // The next row starts exactly where the grown one ends, with neither a gap nor an overlap.
    QCOMPARE(last.top(), longOne.bottom());
}

void TestReport::stretchingMemo_tallerThanAPage_splitsAcrossPages()
{
    // Sixty numbered lines in one memo on a page that holds some twenty.
    QStringList lines;
    // The local list hides the helper function lines in this test, so page texts are read through
    // texts or item by item.
    for (int i = 1; i <= 60; ++i) lines << QStringLiteral("satır %1").arg(i);
    ReportTableSource rows({QStringLiteral("ACIKLAMA")});
    // A short row before and after the tall one shows that the split starts below what is already
    // printed and that the layout goes on normally after it.
    rows.addRow({QStringLiteral("önce")});
    rows.addRow({lines.join(QLatin1Char('\n'))});
    rows.addRow({QStringLiteral("sonra")});
    ReportObject memo = text(QStringLiteral("Not"), 0, 100, QStringLiteral("[ACIKLAMA]"));
    memo.kind = ReportObject::Kind::Memo;
    memo.wordWrap = true;
    memo.stretch = true;
    ReportObject mark = text(QStringLiteral("Isaret"), 120, 20, QStringLiteral("*"));
    ReportLayout l;
    l.pageHeight = 120;
    l.bands.push_back(band(Type::MasterData, 5, {memo, mark}, QStringLiteral("notlar")));
    l.bands.push_back(band(Type::PageFooter, 6, {text(QStringLiteral("Sayfa"), 0, 30, QStringLiteral("[PAGE#]"))}));
    Report report;
    report.setLayout(l);
    report.setDataSource(QStringLiteral("notlar"), rows);
    const auto doc = report.prepare();
    // The page is 120 mm high; margins and footer leave 94 mm for rows, so the memo has to
    // continue over at least two page breaks.
    QVERIFY2(doc->pageCount() >= 3, qPrintable(QString::number(doc->pageCount())));
    // Every line prints once, in order, and nothing leaves its page's body.
    QStringList printed;
    for (int p = 1; p <= doc->pageCount(); ++p) {
        const auto page = doc->page(p);
        for (const ReportItem& it : page->items) {
            if (it.band == Type::PageFooter) continue;
            // The lower limit is 120 - 10 - 6 = 104 mm: the page less its bottom margin and the 6
            // mm footer. The 0.01 allows for rounding.
            QVERIFY2(it.rect.bottom() <= l.pageHeight - l.marginBottom - 6 + 0.01,
                     qPrintable(QStringLiteral("page %1: %2").arg(p).arg(it.rect.bottom())));
            // Collects the parts of the tall memo alone. Each part holds the lines that fitted its
            // page, so splitting the parts and joining them in page order must give back the
            // original list.
            if (it.text != QLatin1String("*") && it.text != QStringLiteral("önce") && it.text != QLatin1String("sonra"))
                printed << it.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
    }
    QCOMPARE(printed, lines);
    // The row's other objects print once, with its first part; the next row follows the last part.
    int marks = 0;
    for (int p = 1; p <= doc->pageCount(); ++p)
        for (const ReportItem& it : doc->page(p)->items) marks += it.text == QLatin1String("*") ? 1 : 0;
    // Three rows make three marks. A mark repeated with each part of the split row would give
    // more.
    QCOMPARE(marks, 3);
    QVERIFY(texts(*doc->page(doc->pageCount())).contains(QStringLiteral("sonra")));
}

void TestReport::labelSheet_twoColumnsSideBySide()
{
    // The address labels: a 180 mm strip, two 79.9 mm labels side by side, one row per page.
    ReportTableSource rows({QStringLiteral("FIRMA_ADI")});
    // fromUtf8 is needed for the İ in the last name; a Latin-1 conversion would break it into two
    // characters.
    for (const char* name : {"ALFA", "BETA", "GAMA", "DELTA", "EPSİLON"}) rows.addRow({QString::fromUtf8(name)});
    ReportLayout l;
    l.pageWidth = 180;
    // With no top or bottom margin, 39 mm hold one label of 38.4 mm and not a second one below it.
    // Five names at two per page thus need three pages, the last with one name.
    l.pageHeight = 39;
    l.marginTop = l.marginBottom = 0;
    ReportBand label =
        band(Type::MasterData, 38.4, {text(QStringLiteral("Ad"), 2.1, 76.5, QStringLiteral("[FIRMA_ADI]"))},
             QStringLiteral("firmalar"));
    // No column width is given, so the width between the side margins is divided: 180 - 20 = 160
    // mm, or 80 mm per column. The second label's text then starts at 10 + 80 + 2.1 = 92.1 mm.
    label.columns = 2;
    l.bands.push_back(label);
    Report report;
    report.setLayout(l);
    report.setDataSource(QStringLiteral("firmalar"), rows);
    const auto doc = report.prepare();
    QCOMPARE(doc->pageCount(), 3);
    const auto first = doc->page(1);
    QCOMPARE(first->items.size(), size_t(2));
    QCOMPARE(first->items[0].text, QStringLiteral("ALFA"));
    QCOMPARE(first->items[1].text, QStringLiteral("BETA"));
    QCOMPARE(first->items[0].rect.left(), 10 + 2.1);
    QCOMPARE(first->items[1].rect.left(), 10 + 80 + 2.1);  // the content width shared by two columns
    QCOMPARE(first->items[1].rect.top(), first->items[0].rect.top());
    QCOMPARE(texts(*doc->page(3)), QStringList{QStringLiteral("EPSİLON")});
}

void TestReport::widerLayout_scaledDownToItsPage()
{
    // An A4 invoice's columns on an A5 page: the right-hand ones used to fall off the paper.
    ReportLayout l;
    l.pageWidth = 148;
    l.pageHeight = 210;
    // This size applies to objects that set none of their own. The price and code use it and the
    // total has 12, so the test sees both kinds of font being scaled.
    l.font.size = 9.5;
    ReportObject total = text(QStringLiteral("Toplam"), 150, 40, QStringLiteral("4.582,50"));
    total.font.size = 12;
    l.bands.push_back(band(Type::ReportTitle, 20,
                           {text(QStringLiteral("Kod"), 0, 30, QStringLiteral("STK1"), {}, 10),
                            text(QStringLiteral("Fiyat"), 110, 30, QStringLiteral("406,25"), {}, 10), total}));
    Report report;
    report.setLayout(l);
    const auto doc = report.prepare();
    const auto page = doc->page(1);
    QCOMPARE(page->items.size(), size_t(3));
    // The rightmost object ends at 150 + 40 = 190 mm, while an A5 page has 148 - 20 = 128 mm
    // between its margins, which makes a factor of about 0.674.
    const double s = 128.0 / 190.0;  // the content width over the width the layout uses
    const QRectF content(10, 10, 128, 190);
    for (const ReportItem& item : page->items)
        QVERIFY2(content.adjusted(-0.001, -0.001, 0.001, 0.001).contains(item.rect), qPrintable(item.text));
    QCOMPARE(page->items[2].text, QStringLiteral("4.582,50"));
    // Positions scale from the margin and not from the edge of the paper: the total's right edge
    // moves to 10 + 190 * s = 138 mm, exactly on the right margin. In the same way a top of 10 mm
    // inside the band becomes 10 + 10 * s, about 16.7 mm.
    QVERIFY(qAbs(page->items[2].rect.right() - 138) < 1e-9);
    QVERIFY(qAbs(page->items[1].rect.left() - (10 + 110 * s)) < 1e-9);
    QVERIFY(qAbs(page->items[0].rect.top() - (10 + 10 * s)) < 1e-9);
    // Fonts shrink with the boxes, 12 pt to about 8.1 pt; otherwise texts would no longer fit the
    // narrower boxes. The tolerance is wider than for positions, since a font may round its size.
    QVERIFY(qAbs(page->items[2].font.pointSizeF() - 12 * s) < 0.01);
    QVERIFY(qAbs(page->items[0].font.pointSizeF() - 9.5 * s) < 0.01);
    // The designer's layout is untouched.
    QCOMPARE(report.layout().bands[0].objects[2].rect.left(), 150.0);

    // A layout that fits prints where it was drawn.
    l.pageWidth = 210;
    report.setLayout(l);
    const auto fitting = report.prepare()->page(1);
    // On 210 mm the content width is 190 mm, just what the layout uses, so this is the limit where
    // no scaling happens: 10 + 150 = 160 mm from the left and the font unchanged.
    QCOMPARE(fitting->items[2].rect, QRectF(160, 10, 40, 5));
    QCOMPARE(fitting->items[2].font.pointSizeF(), 12.0);
}

void TestReport::severalMasterBands_printOneAfterTheOther()
{
    // An account's card, then its movements: two master bands over two row sets.
    ReportTableSource accounts({QStringLiteral("FIRMA_ADI")});
    accounts.addRow({QStringLiteral("ALFA")});
    accounts.addRow({QStringLiteral("BETA")});
    ReportTableSource movements({QStringLiteral("EVRAKNO"), QStringLiteral("BORC")});
    movements.addRow({QStringLiteral("F-1"), 10.0});
    movements.addRow({QStringLiteral("F-2"), 32.5});
    movements.addRow({QStringLiteral("F-3"), 7.5});
    ReportLayout l;
    l.bands.push_back(band(Type::MasterData, 6,
                           {text(QStringLiteral("Ad"), 0, 60, QStringLiteral("[firmalar.\"FIRMA_ADI\"]"))},
                           QStringLiteral("firmalar")));
    // LINE# counts the rows of its own band: the first movement is number 1 although two accounts
    // were printed before it.
    l.bands.push_back(band(Type::MasterData, 6,
                           {text(QStringLiteral("No"), 0, 30, QStringLiteral("[LINE#]. [carihareket.\"EVRAKNO\"]"))},
                           QStringLiteral("carihareket")));
    // The band helper gave both row bands the same name, so the second gets one of its own.
    l.bands.back().name = QStringLiteral("MasterData2");
    // With two row bands the sum names the dataset it means: 10 + 32.5 + 7.5 = 50.
    l.bands.push_back(band(Type::Summary, 6,
                           {text(QStringLiteral("Toplam"), 0, 40, QStringLiteral("[SUM([carihareket.\"BORC\"])]"),
                                 QStringLiteral("#,##0.00"))}));
    Report report;
    report.setLayout(l);
    report.setDataSource(QStringLiteral("firmalar"), accounts);
    report.setDataSource(QStringLiteral("carihareket"), movements);
    const auto doc = report.prepare();
    QCOMPARE(texts(*doc->page(1)),
             (QStringList{QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("1. F-1"),
                          QStringLiteral("2. F-2"), QStringLiteral("3. F-3"), QStringLiteral("50,00")}));
}

void TestReport::previewWindow_closesWithTheFocusInItsPageBox()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeLedger(t.db(), kThreeRows);
    auto ds = ledgerDataset(t.db());
    Report report;
    report.setLayout(pagedLayout());
    report.setDataset(QStringLiteral("carihareket"), *ds);
    RecordedMessages messages;
    // Held by a pointer so that the test can destroy the window at a chosen moment, while its page
    // box has the focus.
    auto preview = std::make_unique<ReportPreviewWindow>(report.prepare(), &report, messages);
    preview->show();
    preview->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the test waits for that before
    // setting it and then waits again until the box really has it.
    QVERIFY(QTest::qWaitForWindowActive(preview.get()));
    auto* pageBox = preview->findChild<QSpinBox*>();
    QVERIFY(pageBox);
    pageBox->setFocus();
    QTRY_VERIFY(pageBox->hasFocus());
    // Closing moves the focus out of the box while the window is torn down.
    preview.reset();
    QVERIFY(messages.shown.isEmpty());
}

void TestReport::previewWindow_navigatesFindsAndExports()
{
    TestDatabase t(TestDatabase::Kind::Empty);
    makeNumberedLedger(t.db(), 120);
    auto ds = ledgerDataset(t.db(), 25);
    Report report;
    report.setLayout(pagedLayout());
    report.setDataset(QStringLiteral("carihareket"), *ds);
    RecordedMessages messages;
    ReportPreviewWindow preview(report.prepare(), &report, messages);
    preview.show();
    // The plus sign says that at least one page exists and that the count is not final, since the
    // window opens before the whole ledger is laid out.
    QCOMPARE(preview.pageText(), QStringLiteral("1 / 1+"));
    // The count follows while the window idles.
    QTRY_COMPARE(preview.pageText(), QStringLiteral("1 / 3"));
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 2);
    preview.lastPage();
    QCOMPARE(preview.currentPage(), 3);
    // Going on from the last page stays there.
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 3);
    preview.firstPage();
    // The search starts from page 1, where firstPage put it, and ignores case: the rows are
    // written Satır. Row 60 lies on page 2, which holds rows 52 to 102.
    QVERIFY(preview.findNext(QStringLiteral("satır 60")));
    QCOMPARE(preview.currentPage(), 2);
    // The next search goes forward from the page found last and reaches the grand total on page 3.
    // A text that is nowhere gives false below.
    QVERIFY(preview.findNext(QStringLiteral("Genel toplam")));
    QCOMPARE(preview.currentPage(), 3);
    QVERIFY(!preview.findNext(QStringLiteral("yok böyle bir şey")));
    preview.setZoom(2.0);
    QCOMPARE(preview.zoom(), 2.0);

    QTemporaryDir dir;
    QVERIFY(preview.exportTo(dir.filePath(QStringLiteral("liste.csv"))));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("liste.csv"))).size() > 0);
    // The format is chosen by the file's extension. One that has no exporter makes exportTo return
    // false and tell the user, so callers need no message of their own.
    QVERIFY(!preview.exportTo(dir.filePath(QStringLiteral("liste.doc"))));
    QCOMPARE(messages.last(),
             QStringLiteral("Bu dosya türüne aktarılamaz: %1").arg(dir.filePath(QStringLiteral("liste.doc"))));

    // Loading a file that is not a layout keeps the report; a good one prepares it again.
    writeFile(dir.filePath(QStringLiteral("bozuk.frf")), QByteArray("\x17garbage"));
    // A refused file must change neither the report's layout nor, as the next steps show, the
    // window's ability to save and load.
    QVERIFY(!preview.loadLayout(dir.filePath(QStringLiteral("bozuk.frf"))));
    QVERIFY(messages.last().startsWith(QStringLiteral("Rapor dosyası okunamadı: ")));
    QCOMPARE(report.layout().toText(), pagedLayout().toText());
    // Saved before the other layout is loaded, so this file must hold the paged layout; the last
    // comparison of the test reads it back.
    QVERIFY(preview.saveLayout(dir.filePath(QStringLiteral("sayfali.frf"))));
    ledgerLayout().save(dir.filePath(QStringLiteral("liste.frf")));
    QVERIFY(preview.loadLayout(dir.filePath(QStringLiteral("liste.frf"))));
    // A newly loaded layout starts at page 1 again, since the old page number may not exist in it.
    QCOMPARE(preview.currentPage(), 1);
    QTRY_VERIFY(preview.document().isComplete());
    // 120 rows of 5 mm take 600 mm, more than the 554 mm that two pages offer between their
    // margins, so a third page is needed.
    QCOMPARE(preview.document().pageCount(), 3);  // 120 rows of the ledger layout
    QCOMPARE(ReportLayout::load(dir.filePath(QStringLiteral("sayfali.frf"))).toText(), [] {
        ReportLayout l = pagedLayout();
        return l.toText();
    }());
}

// Esc on "Rapor değişti. Kaydedilsin mi?" answered "Hayır" and the designer
// closed with the changes gone; it keeps them open now, "Hayır" drops them.
void TestReport::designer_escOnTheCloseQuestionKeepsTheChangedDesign()
{
    // The report starts without a layout, so the one band added below is the whole design, and
    // counting bands is enough to see whether it survived.
    Report report;
    RecordedMessages messages;
    ReportDesignerWindow designer(report, messages);
    designer.show();
    designer.addBand(Type::ReportTitle);
    QVERIFY(designer.editor().isModified());
    // The answer is queued before close is called, because the question is asked while close runs.
    messages.closeAnswers = {CloseAnswer::Stay};
    designer.close();
    QVERIFY(designer.isVisible());
    // The list also shows that the question came once and with these words.
    QCOMPARE(messages.askedBeforeClose, QStringList{QStringLiteral("Rapor değişti. Kaydedilsin mi?")});
    QCOMPARE(designer.editor().layout().bands.size(), size_t(1));
    // The second close asks again, since the design is still changed; this time the answer lets
    // the window go.
    messages.closeAnswers = {CloseAnswer::Discard};
    designer.close();
    QVERIFY(!designer.isVisible());
}

void TestReport::designer_addsObjectsAndPreviewsOverCallersRows()
{
    ReportTableSource rows({QStringLiteral("ACIKLAMA"), QStringLiteral("BORC")});
    rows.addRow({QStringLiteral("Fatura"), 1234.5});
    Report report;
    report.setDataSource(QStringLiteral("carihareket"), rows);
    RecordedMessages messages;
    ReportDesignerWindow designer(report, messages);
    designer.show();
    // An object has to stand on a band, so adding one to an empty design gives false and a
    // message.
    QVERIFY(!designer.addObject(ReportObject::Kind::Text));  // no band yet
    QCOMPARE(messages.last(), QStringLiteral("Önce bir bant ekleyin."));
    designer.addBand(Type::Summary);
    designer.addBand(Type::MasterData);
    designer.addBand(Type::ReportTitle);
    // The bands were added as summary, rows, title and are kept in printing order instead. Index 1
    // is therefore the row band in the rest of the test.
    const std::vector<ReportBand>& bands = designer.editor().layout().bands;
    QCOMPARE(bands.size(), size_t(3));
    QCOMPARE(bands[0].type, Type::ReportTitle);
    QCOMPARE(bands[1].type, Type::MasterData);
    QCOMPARE(bands[2].type, Type::Summary);
    designer.editor().band(1).dataset = QStringLiteral("carihareket");

    // A text on the master band, its field and format typed into the properties.
    designer.canvas().select({1, -1});
    // The selection {1, -1} just above means band 1 and no object in it; the new object goes onto
    // the selected band.
    QVERIFY(designer.addObject(ReportObject::Kind::Text));
    auto* field = designer.findChild<QLineEdit*>(QStringLiteral("edt_alan"));
    auto* format = designer.findChild<QLineEdit*>(QStringLiteral("edt_bicim"));
    QVERIFY(field && format);
    field->setText(QStringLiteral("BORC"));
    // setText on a line edit does not emit editingFinished, which comes from leaving the box or
    // pressing Enter. The test emits it to have the value taken over into the object.
    emit field->editingFinished();
    format->setText(QStringLiteral("#,##0.00"));
    emit format->editingFinished();
    // Adding the text left that object selected, so the band is selected again before the memo is
    // added.
    designer.canvas().select({1, -1});
    QVERIFY(designer.addObject(ReportObject::Kind::Memo));
    QCOMPARE(designer.editor().layout().objectNames(), (QStringList{QStringLiteral("Text1"), QStringLiteral("Memo1")}));
    designer.removeSelected();  // the memo just added
    QCOMPARE(designer.editor().layout().objectNames(), QStringList{QStringLiteral("Text1")});

    // The preview is refreshed by an explicit call here, so the page is there when the next line
    // looks at it. It prints over the rows attached to the report by the caller, with the format
    // just typed in.
    designer.refreshPreview();
    QVERIFY(designer.previewPage());
    QCOMPARE(texts(*designer.previewPage()), QStringList{QStringLiteral("1.234,50")});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("yeni.frf"));
    QVERIFY(designer.saveAs(path));
    const ReportLayout saved = ReportLayout::load(path);
    const ReportObject* o = saved.findObject(QStringLiteral("Text1"));
    QVERIFY(o);
    // A column typed into the field box is saved in field, not as a bracket expression in the
    // text.
    QCOMPARE(o->field, QStringLiteral("BORC"));
    QCOMPARE(o->format, QStringLiteral("#,##0.00"));
    // Saving under a new name also tells the report which file it now has.
    QCOMPARE(report.fileName(), path);

    // Moving keeps an object inside its band, on the half-millimetre grid.
    designer.editor().moveObject(1, 0, QPointF(500.26, 40));
    // The target lies far outside. The object is 30 by 5 mm in a band 190 mm wide and 6 mm high,
    // so the farthest place for its top left corner is (160, 1).
    QCOMPARE(designer.editor().object(1, 0).rect.topLeft(), QPointF(190 - 30, 6 - 5));
    // The point is 2 mm below the top of band 1 and at 170 mm, inside the object, which now covers
    // 160 to 190 mm across and 1 to 6 mm down.
    const ReportLayoutEditor::Hit hit = designer.editor().hitTest(QPointF(170, designer.editor().bandTop(1) + 2));
    QCOMPARE(hit.band, 1);
    QCOMPARE(hit.object, 0);
}

void TestReport::chooser_selectsOnlyAChoice()
{
    // The files get the same layout and hence the same title, so that the list has to add the file
    // names to tell them apart.
    QTemporaryDir dir;
    for (const char* name : {"carihareket.frf", "dekont1.frf", "gunlukraporu1.fr3", ".gizli.frf"})
        writeFile(dir.filePath(QLatin1String(name)), ledgerLayout().toText());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("RESIMLER")));
    ReportSelection selection;
    RecordedMessages messages;
    {
        Tfrm_freeMainForm chooser(dir.path(), selection, messages);
        chooser.show();
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Rapor   Sec - Düzenle - Oluştur"));
        // The layouts by their titles, told apart by their files where they share one; the
        // folder and the hidden file are no reports.
        QCOMPARE(chooser.itemCount(), 3);
        QCOMPARE(chooser.itemText(QStringLiteral("dekont1.frf")), QStringLiteral("Cari Hareketler (dekont1.frf)"));
        QCOMPARE(chooser.itemText(QStringLiteral("gunlukraporu1.fr3")),
                 QStringLiteral("Cari Hareketler (gunlukraporu1.fr3)"));
        QVERIFY(chooser.itemText(QStringLiteral(".gizli.frf")).isEmpty());
        // An empty name clears the selection. Pressing the choose button then must leave the
        // window open and the selection empty, without a message.
        chooser.selectItem(QString());
        chooser.findChild<QPushButton*>(QStringLiteral("btn_sec"))->click();
        QVERIFY(chooser.isVisible());
        QCOMPARE(chooser.result(), 0);
        QVERIFY(selection.isEmpty());

        chooser.selectItem(QStringLiteral("dekont1.frf"));
        chooser.findChild<QPushButton*>(QStringLiteral("btn_sec"))->click();
        // A choice closes the dialog as accepted and stores the full path in the shared selection
        // object, which the caller reads after the window is gone.
        QCOMPARE(chooser.result(), static_cast<int>(QDialog::Accepted));
        QVERIFY(!chooser.isVisible());
        QCOMPARE(selection.secilenrapor(), dir.filePath(QStringLiteral("dekont1.frf")));
    }
    // The selection outlives the window, so it is emptied here; otherwise the next part would
    // still see the first choice.
    selection.clear();
    {
        Tfrm_freeMainForm chooser(dir.path(), selection, messages);
        chooser.show();
        chooser.selectItem(QStringLiteral("carihareket.frf"));
        // An entry is selected, but the close button does not turn it into a choice.
        chooser.findChild<QPushButton*>(QStringLiteral("btn_kapat"))->click();
        QVERIFY(!chooser.isVisible());
        QVERIFY(selection.isEmpty());
    }
    QVERIFY(messages.shown.isEmpty());
    // A path typed into the location box is the choice; one that names no file is refused and said.
    {
        Tfrm_freeMainForm chooser(dir.path(), selection, messages);
        chooser.show();
        chooser.edt_konum->setText(dir.filePath(QStringLiteral("yok.frf")));
        chooser.findChild<QPushButton*>(QStringLiteral("btn_sec"))->click();
        QVERIFY(chooser.isVisible());
        QVERIFY(selection.isEmpty());
        QCOMPARE(messages.last(),
                 QStringLiteral("Rapor Dosyası Bulunamadı : ") + dir.filePath(QStringLiteral("yok.frf")));
        chooser.edt_konum->setText(QStringLiteral("gunlukraporu1.fr3"));  // a bare name is in the program folder
        chooser.findChild<QPushButton*>(QStringLiteral("btn_sec"))->click();
        QCOMPARE(chooser.result(), static_cast<int>(QDialog::Accepted));
        QCOMPARE(selection.secilenrapor(), dir.filePath(QStringLiteral("gunlukraporu1.fr3")));
    }
}

void TestReport::chooser_choiceIsEmptyAgainAfterCallerCloses()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("siparis.frf")), ledgerLayout().toText());
    RecordedMessages messages;
    QWidget caller;
    ReportSelection selection;
    selection.clearWhenClosed(&caller);
    caller.show();
    // The chooser has the caller as its parent and both are on the stack. Being declared later, it
    // is destroyed first and leaves its parent, so the caller does not try to delete it as a
    // child.
    Tfrm_freeMainForm chooser(dir.path(), selection, messages, &caller);
    // The location box holds the same file as the list entry, so the choice does not depend on
    // which of the two is looked at.
    chooser.edt_konum->setText(dir.filePath(QStringLiteral("siparis.frf")));
    chooser.selectItem(QStringLiteral("siparis.frf"));
    chooser.secClick();
    QCOMPARE(selection.secilenrapor(), dir.filePath(QStringLiteral("siparis.frf")));
    // The choice lasts while the caller is open…
    Report report;
    report.load(selection.secilenrapor());
    // ledgerLayout has four bands, which shows that the chosen file itself was loaded.
    QCOMPARE(report.layout().bands.size(), size_t(4));
    caller.close();
    // …and a new report command after reopening finds none.
    QVERIFY(selection.isEmpty());
    // Showing the caller again must not bring the old choice back.
    caller.show();
    QVERIFY(selection.isEmpty());
}

void TestReport::chooser_viewStyles_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("icons");
    QTest::addColumn<int>("iconSize");  // only for icons
    QTest::addColumn<bool>("wrapping");
    // The names are the texts offered in the box, as setViewStyle expects them. Both icon styles
    // wrap and differ in the icon size; the list style wraps without icons, the last one has one
    // entry per line.
    QTest::newRow("Büyük İkon") << QStringLiteral("Büyük İkon") << true << 48 << true;
    QTest::newRow("Küçük İkon") << QStringLiteral("Küçük İkon") << true << 16 << true;
    QTest::newRow("Liste") << QStringLiteral("Liste") << false << 0 << true;
    QTest::newRow("Repor") << QStringLiteral("Repor") << false << 0 << false;
}

void TestReport::chooser_viewStyles()
{
    QFETCH(QString, style);
    QFETCH(bool, icons);
    QFETCH(int, iconSize);
    QFETCH(bool, wrapping);
    QTemporaryDir dir;
    ReportSelection selection;
    RecordedMessages messages;
    Tfrm_freeMainForm chooser(dir.path(), selection, messages);
    // The box starts on the report view, named as the user reads it (not "vsReport").
    const QComboBox* box = nullptr;
    // The window has more than one combo box, or may get more; the right one is found by an entry
    // that belongs to the view styles.
    for (const QComboBox* c : chooser.findChildren<QComboBox*>())
        if (c->findText(QStringLiteral("Büyük İkon")) >= 0) box = c;
    QVERIFY(box);
    QCOMPARE(box->currentText(), QStringLiteral("Repor"));
    chooser.setViewStyle(style);
    const auto* list = chooser.findChild<QListWidget*>(QStringLiteral("ListView1"));
    QVERIFY(list);
    QCOMPARE(list->viewMode() == QListView::IconMode, icons);
    // The size is set in the table for the icon styles alone; for the others the 0 is a filler and
    // is not compared.
    if (icons) QCOMPARE(list->iconSize(), QSize(iconSize, iconSize));
    QCOMPARE(list->isWrapping(), wrapping);
}

void TestReport::chooser_secondTabBrowsesTheCurrentFolder()
{
    // browseFolder changes the current folder of the whole process, so the old one is noted here
    // and put back at the end for the tests that run afterwards.
    const QString before = QDir::currentPath();
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("BASKA")));
    const QString other = QDir(dir.path()).filePath(QStringLiteral("BASKA"));
    // The two files share their base name and differ in extension and content, which shows that
    // each file type lists its own.
    writeFile(QDir(other).filePath(QStringLiteral("irsaliye.frf")), ledgerLayout().toText());
    writeFile(QDir(other).filePath(QStringLiteral("irsaliye.fr3")), pagedLayout().toText());
    ReportSelection selection;
    RecordedMessages messages;
    Tfrm_freeMainForm chooser(dir.path(), selection, messages);
    chooser.show();
    chooser.browseFolder(other);
    // The canonical path is compared because the temporary folder may be reached through a link,
    // while currentPath gives the resolved one.
    QCOMPARE(QDir::currentPath(), QDir(other).canonicalPath());
    QCOMPARE(ReportChooser::layoutFiles(QDir::currentPath(), ReportChooser::FileType::FreeReport),
             QStringList{QStringLiteral("irsaliye.frf")});
    QCOMPARE(ReportChooser::layoutFiles(QDir::currentPath(), ReportChooser::FileType::FastReport),
             QStringList{QStringLiteral("irsaliye.fr3")});
    auto* sec = chooser.findChild<QPushButton*>(QStringLiteral("btn_sec"));
    chooser.selectFile(QString());
    QVERIFY(!sec->isEnabled());  // a file must be selected first on this tab
    chooser.selectFile(QStringLiteral("irsaliye.frf"));
    QVERIFY(sec->isEnabled());
    QCOMPARE(chooser.choicePath(), QDir(QDir(other).canonicalPath()).filePath(QStringLiteral("irsaliye.frf")));
    // A layout opened by its bare name is now looked up in the folder browsed to.
    Report report;
    // A relative name is resolved against the process's current folder, which browseFolder has
    // just moved. The content then proves that the .frf was opened and not its .fr3 neighbour.
    report.load(QStringLiteral("irsaliye.frf"));
    QCOMPARE(report.layout().toText(), [] {
        ReportLayout l = ledgerLayout();
        return l.toText();
    }());
    QVERIFY(QDir::setCurrent(before));
}

void TestReport::shippedLayouts_prepareOverTheirStatementColumns_data()
{
    // Each row lists the columns the program's own query gives for that layout. A field the layout
    // uses but the list lacks makes prepare throw, so a renamed column shows up here. An empty
    // alias means that no row source is attached.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QStringList>("columns");
    const QString alias = QStringLiteral("frDBDataSet1");
    QTest::newRow("debit-credit") << QStringLiteral("carihareket.frf") << alias
                                  << QStringList{QStringLiteral("ACIKLAMA"),      QStringLiteral("PARABIRIMI"),
                                                 QStringLiteral("ADET"),          QStringLiteral("TOPLAM_BORC"),
                                                 QStringLiteral("TOPLAM_ALACAK"), QStringLiteral("BAKIYE")};
    QTest::newRow("debit-credit per currency")
        << QStringLiteral("borcalacak.frf") << alias
        << QStringLiteral("ACIKLAMA PARABIRIMI ADET TOPLAM_BORC TOPLAM_ALACAK BAKIYE").split(QLatin1Char(' '));
    QTest::newRow("stock") << QStringLiteral("stokenvanteri1.frf") << alias
                           << QStringLiteral(
                                  "STOKNO MALZEMEADI KALANSTOKMIKTARI SATISFIYATI1 SATISFIYATI2 SATISFIYATI3 "
                                  "ALISFIYATI1 ALISFIYATI2 ALISFIYATI3 BIRIM MARKA GRUPKODU URETICI PARABIRIMI")
                                  .split(QLatin1Char(' '));
    QTest::newRow("cheques") << QStringLiteral("cekrapor1.frf") << alias
                             << QStringLiteral(
                                    "ISLEMTARIHI GIRISCARIUNVAN BANKA CEKNO TARIHI VADELITUTAR PARABIRIMI "
                                    "BORCLUSU ODEMEDURUMU ACIKLAMA")
                                    .split(QLatin1Char(' '));
    QTest::newRow("notes") << QStringLiteral("senetrapor1.frf") << alias
                           << QStringLiteral(
                                  "KAYITNO GIRISCARIKODU GIRISCARIUNVAN ISLEMTARIHI BORCLUSU TARIHI VADELITUTAR "
                                  "TUTAR ACIKLAMA SIRKETKODU ODEMEDURUMU PARABIRIMI")
                                  .split(QLatin1Char(' '));
    QTest::newRow("daily movements, no rows") << QStringLiteral("gunlukraporu1.fr3") << QString() << QStringList{};
}

void TestReport::shippedLayouts_prepareOverTheirStatementColumns()
{
    QFETCH(QString, file);
    QFETCH(QString, alias);
    QFETCH(QStringList, columns);
    ReportTableSource rows(columns);
    QVariantList values;
    // The columns get 10, 20, 30 and so on, names and dates included. The test is about the layout
    // finding its fields and filling one page, not about the values printed.
    for (int i = 0; i < columns.size(); ++i) values << QVariant(10.0 * (i + 1));
    rows.addRow(values);
    // The company's heading, which the program hands every print beside its rows.
    ReportTableSource company(QStringList{QStringLiteral("SIRKETUNVANI"), QStringLiteral("SIRKETADRESI"),
                                          QStringLiteral("VDAIRESI"), QStringLiteral("VNO")});
    company.addRow({QStringLiteral("Örnek A.Ş."), QStringLiteral("Ankara"), QStringLiteral("Çankaya"),
                    QStringLiteral("1234567890")});
    Report report;
    // The folder of the layouts comes from a macro set at build time, so the files tested are
    // those of the source tree, whatever the current folder is.
    report.load(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(file));
    if (!alias.isEmpty()) report.setDataSource(alias, rows);
    report.setDataSource(QStringLiteral("qry_sirket"), company);
    report.setTitle(file);
    auto doc = report.prepare();
    const auto page = doc->page(1);
    QVERIFY(page);
    // One row has to fit one page: a layout whose bands are too tall for its paper would run onto
    // a second.
    QCOMPARE(doc->pageCount(), 1);
    // The total is passed as 1 so that the page text can be completed.
    QVERIFY(texts(*page, 1).contains(QStringLiteral("Sayfa 1 / 1")));
}

void TestReport::shippedLayouts_fixedTextsFitTheirBoxes()
{
    // "Sabit Dizayn" printed its headings "İSK.1%", "İSK.2%" and "KDV%" cut to
    // "SK.1%", "SK.2%" and "(DV%": a fixed text wider than its box loses its
    // first letters on paper. Every fixed, one-line text of every shipped
    // layout is measured at its font as the engine measures it.
    QImage device(1, 1, QImage::Format_ARGB32);
    // A high resolution keeps the rounding of glyph widths small. Qt takes it in dots per metre,
    // so 720 per inch becomes 720 / 0.0254, about 28346.
    constexpr double kDpi = 720.0;
    constexpr double kPaddingMm = 0.5;  // the printer keeps this much free on either side of a text
    device.setDotsPerMeterX(qRound(kDpi / 0.0254));
    device.setDotsPerMeterY(qRound(kDpi / 0.0254));
    const QDir shipped(QStringLiteral(NORELSA_LAYOUTS_DIR));
    // Texts that do not fit are collected instead of failing at the first one, so a single run
    // names the file, the object and both widths for each of them.
    QStringList cut;
    for (const QString& file : shipped.entryList({QStringLiteral("*.frf"), QStringLiteral("*.fr3")}, QDir::Files)) {
        const ReportLayout l = ReportLayout::load(shipped.filePath(file));
        for (const ReportBand& b : l.bands)
            for (const ReportObject& o : b.objects) {
                // Skipped are objects whose width cannot be judged beforehand: those with a field
                // or a bracket expression, those that wrap or grow, and texts of several lines.
                if (!o.isTextual() || o.wordWrap || o.stretch || !o.field.isEmpty() || o.text.isEmpty() ||
                    o.text.contains(QLatin1Char('[')) || o.text.contains(QLatin1Char('\n')))
                    continue;
                // An object without a family or a size of its own takes that of the layout, as in
                // print. Measuring it at another size would give a wrong width.
                QFont font(o.font.family.isEmpty() ? l.font.family : o.font.family);
                font.setPointSizeF(o.font.size > 0 ? o.font.size : l.font.size);
                font.setBold(o.font.bold);
                font.setItalic(o.font.italic);
                // The advance comes in device dots: 720 dots are one inch, or 25.4 mm.
                const double widthMm = QFontMetricsF(font, &device).horizontalAdvance(o.text) / kDpi * 25.4;
                // The text has the box less 0.5 mm on both sides, and 0.05 mm is allowed for
                // rounding. A 30 mm box thus takes up to 29.05 mm.
                if (widthMm > o.rect.width() - 2 * kPaddingMm + 0.05)
                    cut << QStringLiteral("%1 %2 \"%3\": %4 mm in %5")
                               .arg(file, o.name, o.text)
                               .arg(widthMm, 0, 'f', 1)
                               .arg(o.rect.width());
            }
    }
    for (const QString& c : cut) qWarning("%s", qPrintable(c));
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 fixed texts cut by their boxes").arg(cut.size())));
}

}  // namespace tst_report

// Stands outside the namespace and gets its name and the class separately. Because the Q_OBJECT
// class is defined in a .cpp file, its moc output has to be included as well, after the class.
NORELSA_TEST_MAIN(tst_report, TestReport)

#include "tst_report.moc"
