/*
 * Builds benchmark operations for an account's statement, the debit and credit report per title
 * and currency, and two listings of the ledger's last month. Each operation pairs a closure that
 * runs the program's own report classes with one that runs plain SQL, and each side reduces what
 * it read to a digest text. The digests go into two members shared by all the operations, so a
 * result has to be taken before another operation runs. Page line counts and the last month are
 * measured once and kept; the first-page statements are cut to those counts. The closures hold
 * `this`, so the object must outlive the operations it returns.
 */
#include "reportoperations.h"

#include "benchdocuments.h"
#include "firstscreenpaint.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "decimal.h"
#include "displayformat.h"
#include "messages.h"
#include "moneycolumns.h"
#include "movementreports.h"
#include "query.h"
#include "quickreports.h"
#include "reportdefinition.h"
#include "reportdocument.h"
#include "reportexporter.h"
#include "reportpainter.h"
#include "statementprints.h"
#include "transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <set>

namespace nor::bench {
namespace {

// Besides the painted cells, the statement digests use this pattern and compare the outcome with
// text lifted off a printed page, so it has to agree with how the layout writes amounts.
const QString kMoney = QStringLiteral("#,##0.00");

// Digests carry amounts as whole kuruş, 12.5 as "1250", so that the two sides do not differ by how
// a double is written out.
QString kurus(double v)
{
    return QString::number(toKurus(v));
}

// The master rows a page printed, in order (each instance of the data band is one line).
int masterLines(const ReportPage& page)
{
    // One printed row is made of several items with the same line number; the set counts them
    // once, so three rows of eleven texts give 3, not 33.
    std::set<int> lines;
    for (const ReportItem& it : page.items)
        if (it.band == ReportBand::Type::MasterData) lines.insert(it.line);
    return static_cast<int>(lines.size());
}

// The texts of a band on a page, left to right, top to bottom.
QStringList bandTexts(const ReportPage& page, ReportBand::Type band)
{
    std::vector<const ReportItem*> items;
    for (const ReportItem& it : page.items)
        if (it.band == band && it.kind == ReportItem::Kind::Text) items.push_back(&it);
    // Texts of one row come out side by side only when their tops are equal, since left decides
    // just between equal tops. Callers that cut the list into rows by position depend on this.
    std::sort(items.begin(), items.end(), [](const ReportItem* a, const ReportItem* b) {
        return std::pair(a->rect.top(), a->rect.left()) < std::pair(b->rect.top(), b->rect.left());
    });
    QStringList out;
    for (const ReportItem* it : items) out << it->text;
    return out;
}

// The right-aligned amounts of the statement's page footer: debit, credit, balance.
QString footerAmounts(const ReportPage& page)
{
    std::vector<const ReportItem*> items;
    for (const ReportItem& it : page.items)
        if (it.band == ReportBand::Type::PageFooter && it.kind == ReportItem::Kind::Text &&
            (it.align & Qt::AlignRight) && !it.text.startsWith(QStringLiteral("Sayfa")))
            items.push_back(&it);
    // Only the left edge orders the amounts, which puts them in the order the bare digest writes
    // them: debit, credit, balance. The page number text, which starts with "Sayfa", was left out
    // above, or it would add a further field.
    std::sort(items.begin(), items.end(),
              [](const ReportItem* a, const ReportItem* b) { return a->rect.left() < b->rect.left(); });
    QStringList out;
    for (const ReportItem* it : items) out << it->text;
    return out.join(QLatin1Char('|'));
}

QString money(double v)
{
    return displayformat::formatNumber(v, kMoney);
}

QString day(const QDate& d)
{
    // A row without a date gives an empty cell, so the later texts keep their positions.
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The first screen and the rows of the last page a statement printed, as
// the bare side sees them: its rows in ledger order, with the running balance.
struct StatementDigest {
    int rowsOnFirstPage = 0;
    QStringList firstPage;  // EVRAKNO|BORC|ALACAK in kuruş, per row
    QString lastBalance;    // the running balance of the last row of the first page, as printed
};

}  // namespace

ReportOperations::ReportOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx,
                                   QString layouts)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_ctx(std::move(ctx)), m_bare(db, tr)
{
    // The program folder holds the shipped layouts, as the installed program's does.
    for (const QString& f : QDir(layouts).entryList({QStringLiteral("*.frf"), QStringLiteral("*.fr3")}, QDir::Files))
        QFile::copy(QDir(layouts).filePath(f), QDir(m_scratch.path()).filePath(f));
    // Reports look for their layouts under this folder, and the PDF operations write into the same
    // one. `ctx` came in by value, so the caller's own context keeps its folder.
    m_ctx.programyolu = m_scratch.path();
}

ReportOperations::~ReportOperations() = default;

QList<BenchOperation> ReportOperations::operations()
{
    // Building the list runs no query and prepares no report; that work waits in the closures. The
    // PDF of the debit and credit report appears twice, once against the kept totals and once
    // against the ledger rows.
    return {statementFirstPage(), statementPdf(), borcAlacakFirstPage(), borcAlacakPdf(false),
            borcAlacakPdf(true),  monthEndList(), broughtForward()};
}

QDate ReportOperations::lastMonth()
{
    // An invalid m_month means the ledger has not been asked yet. A newest row of 17 March gives 1
    // March, and later calls return the kept day. A company without rows yields a null maximum,
    // which the check below turns into an error.
    if (!m_month.isValid()) {
        const QDateTime last =
            Query::scalar(m_db, m_tr, QStringLiteral("select max(islemtarihi) from cari_hareket where sirketkodu = :s"),
                          {{QStringLiteral("s"), m_landmarks.company}})
                .toDateTime();
        require(last.isValid(), QStringLiteral("the ledger is empty"));
        m_month = QDate(last.date().year(), last.date().month(), 1);
    }
    return m_month;
}

// ---- the busiest account's statement --------------------------------------

namespace {

// The columns the statement's pages print.
const QString kStatementRows = QStringLiteral(
    "select evrakno, borc, alacak, islemtarihi, vadetarihi, islemturu, ozelkod1, ozelkod2, aciklama, parabirimi,"
    " carikod, cariunvan from cari_hareket where sirketkodu = ? and carikod = ? order by islemtarihi, kayitno");
// Where the floor draws a statement row's eleven texts, millimetres from the margin (A4 across).
const std::vector<double> kStatementColumns{0, 20, 45, 65, 90, 115, 140, 190, 215, 240, 265};

// The print holds both the report and its rows. Callers declare it before the document they
// prepare from it, so the document is destroyed first.
std::unique_ptr<accounts::StatementPrint> statement(Database& db, Transaction& tr, const shell::LoginContext& ctx,
                                                    const QString& company, const QString& account)
{
    accounts::StatementTexts texts;
    texts.sideWord = QStringLiteral("Borc");
    return accounts::StatementPrints(db, tr, ctx)
        .form(accounts::StatementForm::Wide, accounts::StatementList::ofAccount({company, account}), texts);
}

}  // namespace

ReportOperations::PageRows ReportOperations::statementPageRows()
{
    // Zero in `first` marks the counts as not yet measured. The second page stands for all later
    // ones, as the first may hold a different number of lines. A one-page statement uses the first
    // page's count for both, which keeps `rest` above zero for the division in statementPdf.
    if (m_statementRows.first == 0) {
        auto print = statement(m_db, m_tr, m_ctx, m_landmarks.company, m_landmarks.heavyAccount);
        auto document = print->report.prepare();
        const auto first = document->page(1);
        require(first != nullptr, QStringLiteral("statement: no first page"));
        m_statementRows.first = masterLines(*first);
        const auto second = document->pageCount() > 1 ? document->page(2) : nullptr;
        m_statementRows.rest = second ? masterLines(*second) : m_statementRows.first;
        require(m_statementRows.first > 0 && m_statementRows.rest > 0, QStringLiteral("statement: empty pages"));
    }
    return m_statementRows;
}

BenchOperation ReportOperations::statementFirstPage()
{
    BenchOperation op;
    op.name = QStringLiteral("statement_first_page");
    op.caption = QStringLiteral("statement first page, 100,000-row account");
    op.goalRatio = 1.5;
    op.largeLimitMs = 500;
    op.note = QStringLiteral(
        "ours: \"Ekstre ( Bakiyeli Geniş-Sabıt )\" over the account's ledger, its first page drawn; bare: the "
        "first page's rows in ledger order through the (company, account, date, key) index");
    op.ours = [this] {
        auto print = statement(m_db, m_tr, m_ctx, m_landmarks.company, m_landmarks.heavyAccount);
        auto document = print->report.prepare();
        const auto page = document->page(1);
        // The image is thrown away after the null check; drawing it is part of the work being
        // measured, as the bare side paints a page too.
        require(page && !ReportPainter::image(*page, kPreviewDpi, document->totalPagesForText()).isNull(),
                QStringLiteral("statement: no first page"));
        const int n = masterLines(*page);
        Dataset& rows = *print->rows;
        QStringList digest;
        // The page prints the dataset's rows in order from the start, so the first n rows are the
        // ones on the page.
        for (int r = 0; r < n; ++r)
            digest << rows.value(r, rows.fieldIndex(QStringLiteral("EVRAKNO"))).toString() + QLatin1Char('|') +
                          kurus(rows.value(r, rows.fieldIndex(QStringLiteral("BORC"))).toDouble()) + QLatin1Char('|') +
                          kurus(rows.value(r, rows.fieldIndex(QStringLiteral("ALACAK"))).toDouble());
        // The running balance the last line printed.
        const QStringList last = bandTexts(*page, ReportBand::Type::MasterData).mid((n - 1) * 11, 11);
        // Each row prints eleven texts, and the tenth is the running balance. With n = 30 the
        // slice starts at text 319 and takes 319 to 329, of which index 9 is text 328. A shorter
        // slice gives an empty string here, which shows up as a difference between the digests.
        m_oursResult =
            QString::number(n) + QLatin1Char('\n') + digest.join(QLatin1Char('\n')) + QLatin1Char('\n') + last.value(9);
    };
    // The bare closure reads m_statementRows directly, without calling the method that fills it.
    // This step has to come first, or the statement would be built with "first 0"; it also keeps
    // the measuring of pages out of the bare run.
    op.beforeBare = [this] { (void)statementPageRows(); };
    op.bare = [this] {
        // mid(7) drops the seven characters of "select " so that the row limit can go in front of
        // the column list: 30 lines give "select first 30 evrakno, borc, ...".
        BareStatement& s =
            m_bare.run(QStringLiteral("select first %1 ").arg(m_statementRows.first) + kStatementRows.mid(7),
                       {m_landmarks.company, m_landmarks.heavyAccount});
        QStringList digest;
        double running = 0;
        QStringList heading;
        std::vector<QStringList> lines;
        while (s.fetchOne()) {
            digest << s.text(0) + QLatin1Char('|') + kurus(s.number(1)) + QLatin1Char('|') + kurus(s.number(2));
            // Debit raises the balance and credit lowers it: 100 debit followed by 30 credit
            // prints 100, then 70. Starting from zero is right because the cut begins at the
            // account's first ledger row, and the order by date and key decides each intermediate
            // figure.
            running += s.number(1) - s.number(2);
            if (heading.isEmpty()) heading << s.text(10) << s.text(11);
            // The order here is the page's, not the select's. It must supply eleven texts, one for
            // each position in kStatementColumns, with the balance tenth as on the printed page.
            lines.push_back({day(s.date(3)), s.text(0), day(s.date(4)), s.text(5), s.text(6), s.text(7), s.text(8),
                             money(s.number(1)), money(s.number(2)), money(running), s.text(9)});
        }
        s.close();
        require(paintPage(QSizeF(297, 210), heading, lines, kStatementColumns), QStringLiteral("statement: no page"));
        // Same shape as the other digest: number of lines, one line per row, then the closing
        // balance as formatted text.
        m_bareResult = QString::number(digest.size()) + QLatin1Char('\n') + digest.join(QLatin1Char('\n')) +
                       QLatin1Char('\n') + displayformat::formatNumber(running, kMoney);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

BenchOperation ReportOperations::statementPdf()
{
    BenchOperation op;
    op.name = QStringLiteral("statement_pdf");
    op.caption = QStringLiteral("statement PDF, 100,000-row account");
    op.largeLimitMs = 4000;
    op.note = QStringLiteral(
        "ours: the same statement written whole to a PDF; bare: every row of the account fetched in ledger "
        "order, the data the pages print");
    op.ours = [this] {
        auto print = statement(m_db, m_tr, m_ctx, m_landmarks.company, m_landmarks.heavyAccount);
        auto document = print->report.prepare();
        const QString pdf = QDir(m_scratch.path()).filePath(QStringLiteral("ekstre.pdf"));
        // The file name is fixed, so repeated runs write to the same path in the scratch folder
        // instead of gathering files.
        ReportExporter::pdf(*document, pdf);
        const int pages = document->pageCount();
        require(pages > 0 && QFileInfo(pdf).size() > 0, QStringLiteral("statement PDF: nothing written"));
        const auto last = document->page(pages);
        // Page count and footer amounts together check the whole document: a lost row changes the
        // sums, and a different layout of lines can change the number of pages.
        m_oursResult = QString::number(pages) + QLatin1Char('|') + footerAmounts(*last);
    };
    op.beforeBare = [this] { (void)statementPageRows(); };
    op.bare = [this] {
        BareStatement& s = m_bare.run(kStatementRows, {m_landmarks.company, m_landmarks.heavyAccount});
        double borc = 0, alacak = 0;
        qint64 n = 0;
        // Only sums and a count are kept, so the 100,000 rows are fetched without being held in
        // memory here.
        while (s.fetchOne()) {
            borc += s.number(1);
            alacak += s.number(2);
            ++n;
        }
        s.close();
        const PageRows per = m_statementRows;
        // Lines beyond the first page are divided by the later pages' capacity, rounding up. With
        // 28 lines on the first page, 32 on the rest and 100 rows, 72 remain and (72 + 31) / 32 =
        // 3, so 4 pages. An account with no rows counts as one page. beforeBare must have filled
        // m_statementRows, or `rest` would be zero.
        const qint64 pages = n <= per.first ? 1 : 1 + (n - per.first + per.rest - 1) / per.rest;
        // The balance is compared without its sign: 30 debit and 100 credit give 70.
        m_bareResult = QString::number(pages) + QLatin1Char('|') + displayformat::formatNumber(borc, kMoney) +
                       QLatin1Char('|') + displayformat::formatNumber(alacak, kMoney) + QLatin1Char('|') +
                       displayformat::formatNumber(std::abs(borc - alacak), kMoney);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// ---- "Borc Alacak Raporu" -------------------------------------------------

namespace {

// `messages` must really be a RecordedMessages, because the failure path casts it without a check
// to quote its last message. A null run, which is how a refused or failed report shows, becomes an
// error here, so callers can use the result at once.
std::unique_ptr<shell::QuickReportRun> borcAlacak(
    Database& db, const shell::LoginContext& ctx, Messages& messages,
    shell::QuickReportReading reading = shell::QuickReportReading::Preview)
{
    shell::Session session{db, ctx};
    auto run = shell::QuickReports(session, messages).run(shell::QuickReportKind::BorcAlacak, reading);
    require(run != nullptr, QStringLiteral("Borc Alacak: ") + static_cast<RecordedMessages&>(messages).last());
    return run;
}

// Per title and currency: rows, debit and credit, in kuruş.
QString groupDigest(const QString& title, const QString& currency, qint64 count, double borc, double alacak)
{
    // Three rows with 150.00 debit and 50.00 credit end in "3|15000|5000". The currency is part of
    // the line because the same title may appear once per currency.
    return title + QLatin1Char('|') + currency + QLatin1Char('|') + QString::number(count) + QLatin1Char('|') +
           kurus(borc) + QLatin1Char('|') + kurus(alacak);
}

// The report's lines from the kept totals: each account's base rows and
// deltas added up per title and currency, the currencies apart; the
// company's code is bound once per table.
const QString kGroups = QStringLiteral(
    "CARIUNVAN, PARABIRIMI, sum(ADET), sum(BORC), sum(ALACAK) from (select CARIUNVAN, PARABIRIMI, ADET, BORC, "
    "ALACAK from CARI_TOPLAM where SIRKETKODU = ? union all select CARIUNVAN, PARABIRIMI, ADET, BORC, ALACAK from "
    "CARI_TOPLAM_DELTA where SIRKETKODU = ?) group by 1, 2 having sum(ADET) <> 0 order by 2, 1");
// With no delta of the company left, the base rows alone, walked in the
// report's order through their index: the first page's lines come first.
const QString kBaseGroups = QStringLiteral(
    "CARIUNVAN, PARABIRIMI, sum(ADET), sum(BORC), sum(ALACAK) from CARI_TOPLAM where SIRKETKODU = ? group by "
    "PARABIRIMI, CARIUNVAN having sum(ADET) <> 0 plan (CARI_TOPLAM order CARI_TOPLAM_PARABIRIMI_UNVAN index "
    "(CARI_TOPLAM_PARABIRIMI_UNVAN)) order by PARABIRIMI, CARIUNVAN");
// The same lines from the ledger rows, as the report read them before the totals were kept.
const QString kRowGroups = QStringLiteral(
    "cariunvan, parabirimi, count(*), sum(borc), sum(alacak) from cari_hareket where sirketkodu = ? group by 1, 2 "
    "order by 2, 1");

}  // namespace

int ReportOperations::borcAlacakFirstPageRows()
{
    // Zero means not measured yet. The count comes from a real preview page, so a changed layout
    // moves the bare side's row limit with it.
    if (m_borcAlacakRows == 0) {
        RecordedMessages messages;
        auto run = borcAlacak(m_db, m_ctx, messages);
        const auto page = run->document->page(1);
        require(page != nullptr, QStringLiteral("Borc Alacak: no first page"));
        m_borcAlacakRows = masterLines(*page);
        require(m_borcAlacakRows > 0, QStringLiteral("Borc Alacak: an empty first page"));
    }
    return m_borcAlacakRows;
}

BenchOperation ReportOperations::borcAlacakFirstPage()
{
    BenchOperation op;
    op.name = QStringLiteral("borc_alacak_first_page");
    op.caption = QStringLiteral("\"Borc Alacak Raporu\" first page");
    op.goalRatio = 1.5;
    op.largeLimitMs = 500;
    op.note = QStringLiteral(
        "ours: the main menu's quick report (rights, layout, the deltas folded, the company's kept totals per "
        "title and currency), its first page drawn; bare: the first page's lines from the kept totals (the base "
        "walked in the report's order when the company has no delta left, else base and deltas added up per "
        "title and currency, sorted)");
    op.ours = [this] {
        RecordedMessages messages;
        auto run = borcAlacak(m_db, m_ctx, messages);
        const auto page = run->document->page(1);
        require(page && !ReportPainter::image(*page, kPreviewDpi, run->document->totalPagesForText()).isNull(),
                QStringLiteral("Borc Alacak: no first page"));
        const int n = masterLines(*page);
        Dataset& rows = *run->rows;
        // The report names its columns differently from the tables: the title is ACIKLAMA here and
        // CARIUNVAN in the bare statements, which are read by position instead.
        const int title = rows.fieldIndex(QStringLiteral("ACIKLAMA")),
                  currency = rows.fieldIndex(QStringLiteral("PARABIRIMI")),
                  count = rows.fieldIndex(QStringLiteral("ADET")),
                  borc = rows.fieldIndex(QStringLiteral("TOPLAM_BORC")),
                  alacak = rows.fieldIndex(QStringLiteral("TOPLAM_ALACAK"));
        QStringList digest;
        for (int r = 0; r < n; ++r)
            digest << groupDigest(rows.value(r, title).toString(), rows.value(r, currency).toString(),
                                  rows.value(r, count).toLongLong(), rows.value(r, borc).toDouble(),
                                  rows.value(r, alacak).toDouble());
        m_oursResult = digest.join(QLatin1Char('\n'));
    };
    // Fills m_borcAlacakRows, which the bare closure puts into its "first" clause without
    // measuring it itself.
    op.beforeBare = [this] { (void)borcAlacakFirstPageRows(); };
    op.bare = [this] {
        // As many lines as the first page prints.
        BareStatement& pending = m_bare.single(
            QStringLiteral("select count(*) from (select first 1 1 as N from CARI_TOPLAM_DELTA where SIRKETKODU = ?)"),
            {m_landmarks.company});
        // The inner "first 1" stops at the first delta found, so the count is 0 or 1 however many
        // deltas wait. The answer is copied before the statement is closed.
        const bool deltas = pending.number(0) > 0;
        pending.close();
        // With deltas, the company is bound twice, once for each half of the union; the base table
        // alone needs it once. Both texts sort by currency and then title, so cutting either to
        // the first lines gives the same page.
        BareStatement& s = deltas ? m_bare.run(QStringLiteral("select first %1 ").arg(m_borcAlacakRows) + kGroups,
                                               {m_landmarks.company, m_landmarks.company})
                                  : m_bare.run(QStringLiteral("select first %1 ").arg(m_borcAlacakRows) + kBaseGroups,
                                               {m_landmarks.company});
        QStringList digest;
        std::vector<QStringList> lines;
        while (s.fetchOne()) {
            digest << groupDigest(s.text(0), s.text(1), static_cast<qint64>(s.number(2)), s.number(3), s.number(4));
            // Five texts for the five positions passed to paintPage, the last being debit minus
            // credit. The currency goes into the digest but is not painted.
            lines.push_back({s.text(0), QString::number(static_cast<qint64>(s.number(2))), money(s.number(3)),
                             money(s.number(4)), money(s.number(3) - s.number(4))});
        }
        s.close();
        require(paintPage(QSizeF(210, 297), {}, lines, {0, 95, 115, 140, 165}), QStringLiteral("Borc Alacak: no page"));
        m_bareResult = digest.join(QLatin1Char('\n'));
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// `walk` picks both sides at once: the reading used for the report, and whether the bare lines
// come from the kept totals or from every ledger row. Only the run against the kept totals gets a
// time limit.
BenchOperation ReportOperations::borcAlacakPdf(bool walk)
{
    BenchOperation op;
    op.name = walk ? QStringLiteral("borc_alacak_pdf_walk") : QStringLiteral("borc_alacak_pdf");
    op.caption = walk ? QStringLiteral("\"Borc Alacak Raporu\" PDF through the preview against the ledger rows")
                      : QStringLiteral("\"Borc Alacak Raporu\" PDF");
    if (!walk) op.largeLimitMs = 3000;
    op.note = walk ? QStringLiteral(
                         "ours: the preview's reading (the kept totals) written whole; bare: the same lines from "
                         "every ledger row of the company, grouped per title and currency (what the report read "
                         "before the totals were kept; no floor)")
                   : QStringLiteral(
                         "ours: the preview's export, the deltas folded and the company's kept totals read per title "
                         "and currency, written to a PDF; bare: the same lines from the kept totals, every group "
                         "fetched");
    // `walk` is copied into the closure, which runs after this method has returned.
    op.ours = [this, walk] {
        RecordedMessages messages;
        auto run = borcAlacak(m_db, m_ctx, messages,
                              walk ? shell::QuickReportReading::Preview : shell::QuickReportReading::Whole);
        const QString pdf = QDir(m_scratch.path()).filePath(QStringLiteral("borcalacak.pdf"));
        ReportExporter::pdf(*run->document, pdf);
        require(run->document->pageCount() > 0 && QFileInfo(pdf).size() > 0,
                QStringLiteral("Borc Alacak PDF: nothing written"));
        Dataset& rows = *run->rows;
        const int countField = rows.fieldIndex(QStringLiteral("ADET")),
                  borcField = rows.fieldIndex(QStringLiteral("TOPLAM_BORC")),
                  alacakField = rows.fieldIndex(QStringLiteral("TOPLAM_ALACAK"));
        // Amounts of different currencies are added together, 100 TL and 50 USD giving 15000, so
        // the sums serve as a checksum and not as money. Each group is converted to kuruş before
        // it is added, on the bare side too, so that both convert at the same step.
        qint64 count = 0, borc = 0, alacak = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            count += rows.value(r, countField).toLongLong();
            borc += toKurus(rows.value(r, borcField).toDouble());
            alacak += toKurus(rows.value(r, alacakField).toDouble());
        }
        m_oursResult =
            QStringLiteral("%1 titles, %2 rows, %3 / %4").arg(rows.rowCount()).arg(count).arg(borc).arg(alacak);
    };
    op.bare = [this, walk] {
        // The group texts start without "select " so that a row limit can be put in where needed.
        // They all return title, currency, count, debit and credit in that order, which lets one
        // loop read whichever is chosen.
        BareStatement& s =
            walk ? m_bare.run(QStringLiteral("select ") + kRowGroups, {m_landmarks.company})
                 : m_bare.run(QStringLiteral("select ") + kGroups, {m_landmarks.company, m_landmarks.company});
        qint64 titles = 0, count = 0, borc = 0, alacak = 0;
        while (s.fetchOne()) {
            // Counts groups, so a title with movements in two currencies counts twice, just as it
            // fills two rows of the report.
            ++titles;
            count += static_cast<qint64>(s.number(2));
            borc += toKurus(s.number(3));
            alacak += toKurus(s.number(4));
        }
        s.close();
        m_bareResult = QStringLiteral("%1 titles, %2 rows, %3 / %4").arg(titles).arg(count).arg(borc).arg(alacak);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// ---- movement reports -------------------------------------------------------

namespace {

// Listing as the movement reports window lists ("Listele [F7]"): the
// condition (and the brought-forward figures when asked for), every row
// fetched, the totals.
QString listing(Database& db, Transaction& tr, const shell::LoginContext& ctx, const shell::CriteriaValues& c,
                bool shortStatement)
{
    // One rules object serves the whole listing. Its figures and brought-forward calls take no
    // criteria of their own and answer for those given to listele, so listele has to come first.
    accounts::MovementReports rules(db, tr, ctx);
    const accounts::StatementList list = rules.listele(c);
    Dataset rows(db, tr);
    rows.setSql(list.sql);
    rows.setParams(list.params);
    rows.open();
    // Without this, rowCount would cover just the rows fetched so far, and the digest would not
    // match the bare count.
    rows.fetchAll();
    // An empty list takes zero figures without asking the rules for them.
    const accounts::BalanceFigures t = rows.isEmpty() ? accounts::BalanceFigures{} : rules.figures();
    QString digest =
        QStringLiteral("%1 rows, %2 / %3").arg(rows.rowCount()).arg(toKurus(t.borc)).arg(toKurus(t.alacak));
    // The same tick that makes the rules work out the earlier balance adds it to the digest; the
    // bare side of the brought-forward operation appends the same wording.
    if (c.ticked(QStringLiteral("CheckBox2"))) {
        const accounts::BalanceFigures& b = rules.broughtForward();
        digest += QStringLiteral(", before %1 / %2").arg(toKurus(b.borc)).arg(toKurus(b.alacak));
    }
    if (shortStatement) {
        // "Cari Ekstra (Kısa)": the list under its brought-forward line, first page drawn.
        accounts::StatementTexts texts;
        // The side word follows the listing's own balance, unlike the full statement above, where
        // it is fixed.
        texts.sideWord = accounts::balanceSideWord(t.side());
        texts.broughtForward = rules.broughtForwardTexts();
        // The print is made from the same `list`, so the page covers the rows just counted.
        auto print = accounts::StatementPrints(db, tr, ctx).form(accounts::StatementForm::Narrow, list, texts);
        auto document = print->report.prepare();
        const auto page = document->page(1);
        require(page && !ReportPainter::image(*page, kPreviewDpi, document->totalPagesForText()).isNull(),
                QStringLiteral("short statement: no first page"));
    }
    return digest;
}

// The window's criteria as typed: the month's first and last day.
shell::CriteriaValues monthCriteria(const QDate& month)
{
    // `month` must be the first day of a month. From 1 February, adding a month and taking a day
    // off gives 28 or 29 February, whatever the length of the month.
    shell::CriteriaValues c;
    c.texts.insert(QStringLiteral("edt_islemtarihi1"), month.toString(QStringLiteral("dd.MM.yyyy")));
    c.texts.insert(QStringLiteral("edt_islemtarihi2"),
                   month.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    return c;
}

// `s` must already stand on its single row, with debit first and credit second; closing it is left
// to the caller.
QString bareTotals(BareStatement& s, qint64 rows)
{
    return QStringLiteral("%1 rows, %2 / %3").arg(rows).arg(toKurus(s.number(0))).arg(toKurus(s.number(1)));
}

}  // namespace

BenchOperation ReportOperations::monthEndList()
{
    BenchOperation op;
    op.name = QStringLiteral("month_end_list");
    op.caption = QStringLiteral("month-end list of the company");
    op.goalRatio = 1.5;
    op.largeLimitMs = 500;
    op.note = QStringLiteral(
        "ours: the movement reports' listing of the company's last month (every row fetched, the totals); "
        "bare: the month's rows and their sums through the (company, date) index");
    op.ours = [this] { m_oursResult = listing(m_db, m_tr, m_ctx, monthCriteria(lastMonth()), false); };
    op.bare = [this] {
        // The range is half open, up to but excluding the first of the next month. Movements late
        // on the last day are therefore included, which "<= last day" at midnight would miss.
        const QVariantList values{m_landmarks.company, QDateTime(lastMonth(), QTime(0, 0)),
                                  QDateTime(lastMonth().addMonths(1), QTime(0, 0))};
        const QString where =
            QStringLiteral(" from cari_hareket where sirketkodu = ? and islemtarihi >= ? and islemtarihi < ?");
        // Whole rows are fetched to match the listing, and the return value is their number across
        // every currency, while the sums below are limited to TL.
        const qint64 n = m_bare.select(QStringLiteral("select *") + where, values);
        // The totals are each currency's own; the figure compared is the TL one.
        BareStatement& s = m_bare.run(QStringLiteral("select parabirimi, sum(borc), sum(alacak)") + where +
                                          QStringLiteral(" group by parabirimi"),
                                      values);
        double borc = 0.0, alacak = 0.0;
        // The currency is tested here and not in the where clause, so that currencyOf decides what
        // counts as TL. More than one stored spelling may pass, hence the adding up instead of
        // taking one group.
        while (s.fetchOne())
            if (MoneyColumns::currencyOf(s.text(0)) == QLatin1String("TL")) {
                borc += s.number(1);
                alacak += s.number(2);
            }
        s.close();
        m_bareResult = QStringLiteral("%1 rows, %2 / %3").arg(n).arg(toKurus(borc)).arg(toKurus(alacak));
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

BenchOperation ReportOperations::broughtForward()
{
    BenchOperation op;
    op.name = QStringLiteral("movement_report_brought_forward");
    op.caption = QStringLiteral("movement report with brought-forward");
    op.goalRatio = 1.5;
    op.largeLimitMs = 500;
    op.note = QStringLiteral(
        "ours: the 100,000-row account's last month listed with \"Ekstrede Önceki Bakiyeyi Göster\" and its "
        "\"Cari Ekstra (Kısa)\" first page; bare: the sums before the month and the month's rows and sums "
        "through the (company, account, date, key) index");
    op.ours = [this] {
        shell::CriteriaValues c = monthCriteria(lastMonth());
        // The account criteria are a range; the same code at both ends narrows it to one account.
        c.texts.insert(QStringLiteral("edt_carikod1"), m_landmarks.heavyAccount);
        c.texts.insert(QStringLiteral("edt_carikod2"), m_landmarks.heavyAccount);
        c.ticks.insert(QStringLiteral("CheckBox2"), true);
        m_oursResult = listing(m_db, m_tr, m_ctx, c, true);
    };
    op.bare = [this] {
        // `from` closes the earlier period and opens the month: a row at midnight on the 1st
        // belongs to the month and not to the sums before it, so nothing is counted twice or left
        // out.
        const QDateTime from(lastMonth(), QTime(0, 0)), to(lastMonth().addMonths(1), QTime(0, 0));
        const QString account = QStringLiteral(" from cari_hareket where sirketkodu = ? and carikod = ?");
        const QString period = account + QStringLiteral(" and islemtarihi >= ? and islemtarihi < ?");
        const QVariantList values{m_landmarks.company, m_landmarks.heavyAccount, from, to};
        const qint64 n = m_bare.select(QStringLiteral("select *") + period, values);
        BareStatement& s = m_bare.single(QStringLiteral("select sum(borc), sum(alacak)") + period, values);
        // The sums are read into the digest before the statement is closed and the next one runs.
        QString digest = bareTotals(s, n);
        s.close();
        BareStatement& b = m_bare.single(
            QStringLiteral("select sum(borc), sum(alacak)") + account + QStringLiteral(" and islemtarihi < ?"),
            {m_landmarks.company, m_landmarks.heavyAccount, from});
        digest += QStringLiteral(", before %1 / %2").arg(toKurus(b.number(0))).arg(toKurus(b.number(1)));
        b.close();
        m_bareResult = digest;
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
