// Reports over a 10,000-row result: time to the first preview page and to a
// whole PDF, each from opening the rows, next to the bare query (open and
// fetch every row through the dataset). Prints the median of several runs.
//
//   bench_report [rows] [runs]

#include "database.h"
#include "dataset.h"
#include "query.h"
#include "report.h"
#include "reportdocument.h"
#include "reportexporter.h"
#include "reportpainter.h"
#include "transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace nor;

namespace {

// Ordered by the primary key, so the listing prints in the order the rows were numbered. The
// baseline uses the same text and carries the same cost of ordering.
const char* kSelect = "select KAYITNO, EVRAKNO, TARIH, ACIKLAMA, BORC, ALACAK from HAREKET order by KAYITNO";

void fill(Database& db, int rows)
{
    Transaction& tr = db.defaultTransaction();
    db.executeImmediate(
        tr, QStringLiteral("CREATE TABLE HAREKET (KAYITNO INTEGER NOT NULL PRIMARY KEY, EVRAKNO VARCHAR(20), "
                           "TARIH DATE, ACIKLAMA VARCHAR(60), BORC DOUBLE PRECISION, ALACAK DOUBLE PRECISION)"));
    // The insert below can be prepared only once the table's creation is committed.
    tr.commitWrites();
    Query ins(db, tr);
    ins.prepare(QStringLiteral("insert into HAREKET values (:k, :no, :t, :a, :b, :al)"));
    const QDateTime base(QDate(2016, 1, 1), QTime(0, 0));
    for (int i = 0; i < rows; ++i) {
        ins.bind(QStringLiteral("k"), i + 1);
        ins.bind(QStringLiteral("no"), QStringLiteral("F-%1").arg(i + 1));
        // The dates start again after 3,650 rows, so the default 10,000 rows run through the range
        // almost three times.
        ins.bind(QStringLiteral("t"), base.addDays(i % 3650));
        ins.bind(QStringLiteral("a"), QStringLiteral("Satış faturası ÇĞİÖŞÜ %1").arg(i));
        ins.bind(QStringLiteral("b"), (i % 3) ? 0.0 : 125.5 + i % 1000);
        ins.bind(QStringLiteral("al"), (i % 3) ? 98.25 + i % 700 : 0.0);
        ins.execute();
    }
    tr.commitWrites();
}

// Every object starts at the top of its band with a height of 4.5; a caller wanting a second line
// has to move it. A format also sets right alignment, so amounts line up at the right edge while
// captions and plain fields keep the default.
ReportObject text(const QString& content, double x, double w, const QString& format = {})
{
    ReportObject o;
    o.rect = QRectF(x, 0, w, 4.5);
    o.text = content;
    o.format = format;
    if (!format.isEmpty()) o.align = ReportObject::HAlign::Right;
    return o;
}

// A ledger listing as windows print them: captions on every page, one row a
// line, page totals and running totals at the foot, "page / pages".
ReportLayout ledger()
{
    ReportLayout l;
    l.title = QStringLiteral("Hareket listesi");
    const QString money = QStringLiteral("#,##0.00");
    ReportBand header;
    header.type = ReportBand::Type::PageHeader;
    header.height = 8;
    // Each column starts where the one before ends: 0 + 25, 25 + 22 = 47, 47 + 73 = 120, 120 + 35
    // = 155, ending at 190. The row band repeats these figures and the totals reuse them, so a
    // changed width has to be carried through all the bands.
    header.objects = {text(QStringLiteral("Evrak No"), 0, 25), text(QStringLiteral("Tarih"), 25, 22),
                      text(QStringLiteral("Açıklama"), 47, 73), text(QStringLiteral("Borç"), 120, 35),
                      text(QStringLiteral("Alacak"), 155, 35)};
    ReportBand rows;
    rows.type = ReportBand::Type::MasterData;
    // Has to match the name passed to setDataset() in the two measured report runs, or the band
    // has no rows to print.
    rows.dataset = QStringLiteral("hareket");
    rows.height = 4.5;
    rows.objects = {text(QStringLiteral("[EVRAKNO]"), 0, 25), text(QStringLiteral("[TARIH]"), 25, 22),
                    text(QStringLiteral("[ACIKLAMA]"), 47, 73), text(QStringLiteral("[BORC]"), 120, 35, money),
                    text(QStringLiteral("[ALACAK]"), 155, 35, money)};
    ReportBand footer;
    footer.type = ReportBand::Type::PageFooter;
    footer.height = 10;
    footer.objects = {text(QStringLiteral("Nakli yekün"), 47, 73),
                      text(QStringLiteral("[RUNSUM([BORC])]"), 120, 35, money),
                      text(QStringLiteral("[RUNSUM([ALACAK])]"), 155, 35, money),
                      text(QStringLiteral("Sayfa [PAGE] / [TOTALPAGES]"), 150, 40)};
    // Moves the page number, which must stay the last object in the list, to a second line below
    // the running totals. It then ends at 5 + 4.5 = 9.5, inside the band's height of 10.
    footer.objects.back().rect.moveTop(5);
    ReportBand summary;
    summary.type = ReportBand::Type::Summary;
    summary.height = 6;
    summary.objects = {text(QStringLiteral("Toplam"), 47, 73), text(QStringLiteral("[SUM([BORC])]"), 120, 35, money),
                       text(QStringLiteral("[SUM([ALACAK])]"), 155, 35, money)};
    l.bands = {header, rows, summary, footer};
    return l;
}

double median(const std::function<void()>& f, int runs)
{
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // Five runs give index 2, the third fastest, so a single slow run does not shift the result.
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    // Qt picks its platform plugin when the application object is constructed, so this has to come
    // first. Offscreen lets the benchmark run without a display, and a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir dir;
    Database db;
    ConnectParams p;
    p.password = QStringLiteral("bench");
    db.create(QDir(dir.path()).filePath(QStringLiteral("BENCH.GDB")), p);
    db.defaultTransaction().start();
    fill(db, rows);
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("liste.pdf"));
    // Filled in by wholePdf through its reference capture, so it holds the real count only after
    // that has run.
    int pages = 0;

    // The baseline for both report figures: it reads every row but lays out and draws nothing.
    const auto bare = [&] {
        Dataset ds(db, db.defaultTransaction());
        ds.setSql(QString::fromLatin1(kSelect));
        ds.open();
        ds.fetchAll();
        if (ds.rowCount() != rows) std::fprintf(stderr, "row count differs\n");
    };
    // Times everything from opening the rows to a drawn image, including building the layout. The
    // dataset is declared before the report and so outlives it.
    const auto firstPage = [&] {
        Dataset ds(db, db.defaultTransaction());
        ds.setSql(QString::fromLatin1(kSelect));
        ds.open();
        Report report;
        report.setLayout(ledger());
        report.setDataset(QStringLiteral("hareket"), ds);
        auto doc = report.prepare();
        const auto page = doc->page(1);
        // The footer prints [TOTALPAGES] on page one as well, so drawing a single page still needs
        // a total handed in.
        const QImage shown = ReportPainter::image(*page, 96.0, doc->totalPagesForText());
        if (shown.isNull()) std::fprintf(stderr, "no first page\n");
    };
    const auto wholePdf = [&] {
        Dataset ds(db, db.defaultTransaction());
        ds.setSql(QString::fromLatin1(kSelect));
        ds.open();
        Report report;
        report.setLayout(ledger());
        report.setDataset(QStringLiteral("hareket"), ds);
        auto doc = report.prepare();
        // Each run writes to the same path in the temporary folder, which is removed together with
        // its contents when dir goes out of scope.
        ReportExporter::pdf(*doc, pdf);
        pages = doc->pageCount();
    };
    bare();  // warm the page cache and the fonts
    firstPage();
    // Measured once and used for both ratios, so the two report figures can be compared with each
    // other.
    const double b = median(bare, runs);
    const double f = median(firstPage, runs);
    const double w = median(wholePdf, runs);
    std::printf("%-34s %12s %12s %8s\n", "operation", "ours ms", "bare ms", "ratio");
    std::printf("%-34s %12.1f %12.1f %8.2f\n", "first preview page", f, b, f / b);
    // The page count is read here, after the timed runs have set it. The temporary string behind
    // qPrintable lives until the whole printf call is done.
    std::printf("%-34s %12.1f %12.1f %8.2f\n", qPrintable(QStringLiteral("whole PDF (%1 pages)").arg(pages)), w, b,
                w / b);
    std::printf("BENCH op=report_first_page rows=%d ours_ms=%.1f bare_ms=%.1f ratio=%.3f\n", rows, f, b, f / b);
    // Repeats the table's figures as key=value pairs on one line per operation, which a script can
    // pick out by the leading BENCH.
    std::printf("BENCH op=report_pdf_export rows=%d pages=%d ours_ms=%.1f bare_ms=%.1f ratio=%.3f\n", rows, pages, w, b,
                w / b);
    return 0;
}
