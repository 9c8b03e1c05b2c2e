/*
 * Builds the benchmark operations that time the document report screens and totals against plain
 * SQL over the same rows. Each operation pairs an "ours" closure, which drives the program's own
 * window or rules, with a "bare" closure that runs hand-written statements, and each side leaves a
 * result text to be compared. The SQL fragments are assembled once as constants and read back by
 * column position, so a fragment and its reader must change together. The closures share one
 * window, one date range, one account and one pair of results through the object, so operations
 * must run one at a time.
 */
#include "documentreportoperations.h"

#include "benchdocuments.h"
#include "benchmeasure.h"
#include "reportfirstscreen.h"

#include "dataset.h"
#include "decimal.h"
#include "displayformat.h"
#include "documentreports.h"
#include "documentreportwindow.h"
#include "invoicereports.h"
#include "invoicereportwindow.h"
#include "messages.h"
#include "moneycolumns.h"
#include "opendocuments.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "tfrm_irsaliyeler.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace nor::bench {
namespace {

// A document's rate to TL by its currency; `document` is how the statement names the document's
// table ("b." in a join), empty where the document's table is the only one.
QString documentRate(const QString& document = {})
{
    // The nullif and coalesce pair turns a missing or zero rate into 1, so a USD document with
    // usdkuru 0 counts at its face amount instead of vanishing from the sum. A null or other
    // currency falls to the else branch, also 1. The prefix goes in front of every column, so it
    // must carry its own dot.
    return QStringLiteral(
               "case %1dovizparabirimi when 'USD' then coalesce(nullif(%1usdkuru, 0), 1) when 'EURO' then "
               "coalesce(nullif(%1eurokuru, 0), 1) else 1 end")
        .arg(document);
}

// The sums of a document report's total boxes, in their order: each amount
// in TL at the document's own rate, a cancelled document counting nothing.
QString documentSums(const char* status, std::initializer_list<const char*> columns)
{
    QStringList sums;
    // A null status compares as unknown and takes the else branch, so a document without a status
    // is counted. Writing 0 for cancelled documents, where a "where" clause would drop them, keeps
    // them in the count(*) selected beside these sums.
    for (const char* c : columns)
        sums << QStringLiteral("sum(case when %1 = 'İPTAL' then 0 else %2 * (%3) end)")
                    .arg(QString::fromLatin1(status), QString::fromLatin1(c), documentRate());
    return sums.join(QStringLiteral(", "));
}

// Seven sums, placed after count(*) in orderReport's statement, so geneltoplam is column 1 and
// vadelitutar column 7. Here alistoplamtutari comes before kartutari, the reverse of the invoice
// sums below.
const QString kOrderSums = documentSums("siparisdurumu", {"geneltoplam", "malzemetutari", "kdvtutari", "iskontotutari",
                                                          "alistoplamtutari", "kartutari", "vadelitutar"});
// The invoice report's six totals: a TL invoice's amounts as they stand, a cancelled one's in none. A USD or
// EURO invoice's amount adds its TL figure, to the kuruş at its rate, to the kuruş (kForeignInvoices).
const QString kInvoiceSums = [] {
    // Together with kForeignInvoices this splits the invoices in two without overlap: an
    // uncancelled USD or EURO invoice gives 0 here and is read there, while any other uncancelled
    // one, a null currency included, is summed here. Changing the currency list or the status test
    // in one of them means changing the other, or invoices are counted twice or lost.
    QStringList sums;
    // The order must match the amounts selected by kForeignInvoices, because addForeignInvoices
    // adds the two lists up by position.
    for (const char* c :
         {"geneltoplam", "malzemetutari", "kdvtutari", "iskontotutari", "kartutari", "alistoplamtutari"})
        sums << QStringLiteral(
                    "sum(case when faturadurumu = 'İPTAL' or dovizparabirimi in ('USD', 'EURO') then 0 else %1 end)")
                    .arg(QString::fromLatin1(c));
    return sums.join(QStringLiteral(", "));
}();
// Column 0 is the rate and columns 1 to 6 are the amounts. The explicit null test is needed
// because a null status compared with <> gives unknown, which "where" would reject, although
// kInvoiceSums treats such an invoice as not cancelled. The three parameters are company, first
// day and last day, the same list the sums statements bind.
const QString kForeignInvoices =
    QStringLiteral(
        "select %1, geneltoplam, malzemetutari, kdvtutari, iskontotutari, kartutari, alistoplamtutari from fatura "
        "where sirketkodu = ? and faturatarihi >= ? and faturatarihi <= ? and dovizparabirimi in ('USD', 'EURO') "
        "and (faturadurumu is null or faturadurumu <> 'İPTAL')")
        .arg(documentRate());

// Adds to `totals` the foreign invoices' TL figures, read from kForeignInvoices.
void addForeignInvoices(BareStatement& rows, QList<double>& totals)
{
    // Each amount is rounded before it is added, and the adding is done in whole kuruş, so the
    // order of the rows cannot change the result. Ten invoices worth 10.004 TL each give 100.00,
    // where rounding only their sum would give 100.04.
    QList<qint64> kurus(totals.size(), 0);
    while (rows.fetchOne())
        for (qsizetype i = 0; i < totals.size(); ++i) kurus[i] += toKurus(atRate(rows.number(1 + i), rows.number(0)));
    rows.close();
    // The figures are added to what is already there, so the caller must have put the TL sums in
    // `totals` first. Its size also decides how many columns are read, so it may not exceed the
    // six amounts.
    for (qsizetype i = 0; i < totals.size(); ++i) totals[i] += fromKurus(kurus[i]);
}

// The invoice report's list footer: a sum of each of nine amounts and of the profit rate with how many
// invoices give one (for its average), a cancelled invoice's amounts in none of them.
const QString kInvoiceFooterSums = [] {
    // Gives eleven columns: nine amounts, the sum of karorani, and the count that divides it.
    // Cancelled invoices give null here, not 0, which sum() and count() both skip.
    QStringList sums;
    for (const char* c : {"geneltoplam", "malzemetutari", "kdvtutari", "alistoplamtutari", "kartutari", "iskonto1",
                          "iskonto2", "nettutar", "faturaagirligi", "karorani"})
        sums << QStringLiteral("sum(case when faturadurumu = 'İPTAL' then null else %1 end)")
                    .arg(QString::fromLatin1(c));
    // Counts only the uncancelled invoices that have a karorani. With rates 10, 20 and null the
    // divisor is 2 and the average 15, not 10.
    sums << QStringLiteral("count(case when faturadurumu = 'İPTAL' then null else karorani end)");
    return sums.join(QStringLiteral(", "));
}();

// "İndexe Göre Grup Raporu" of the company's delivery-note lines by stock, as the report gives it: a
// line's amounts in TL at its note's rate, quantities as they are, a cancelled note's lines adding
// nothing; each line finds its note through the note's key.
const QString kNoteLineGroups = [] {
    // The left join below can leave a line without a note. Its status and currency are then null,
    // so the line is still added, at rate 1.
    const auto inTl = [](const char* column) {
        return QStringLiteral("sum(case when b.irsaliyedurumu = 'İPTAL' then 0 else h.%1 * (%2) end)")
            .arg(QString::fromLatin1(column), documentRate(QStringLiteral("b.")));
    };
    // Quantities are not money, so the note's rate must not touch them; only the test for a
    // cancelled note is shared with inTl.
    const auto asIs = [](const char* column) {
        return QStringLiteral("sum(case when b.irsaliyedurumu = 'İPTAL' then 0 else h.%1 end)")
            .arg(QString::fromLatin1(column));
    };
    // Column order: 0 stock code, 1 count, 2 alistoplamtutari, 3 miktar, 4 miktar2, 5 toplamtutar,
    // 6 nettutar, 7 kdvtutari. Lines of cancelled notes add 0 to the sums but are still counted by
    // count(*). A stock whose notes are all cancelled therefore keeps its row, with zero sums.
    return QStringLiteral(
               "select h.stokkodu, count(*), %1, %2, %3, %4, %5, %6 from irsaliyehareketi h left join "
               "irsaliye b on b.kayitno = h.irsaliyekayitno and b.sirketkodu = h.sirketkodu where "
               "h.sirketkodu = ? group by h.stokkodu")
        .arg(inTl("alistoplamtutari"), asIs("miktar"), asIs("miktar2"), inTl("toplamtutar"), inTl("nettutar"),
             inTl("kdvtutari"));
}();

// "İrsaliyeler"'s three totals over the lines joined to their notes ("i."): the amount in TL at its
// note's rate, the quantities as they are. The notes listed are saved ones, never cancelled.
const QString kNoteLineSums =
    QStringLiteral("sum(h.toplamtutar * (%1)), sum(h.miktar), sum(h.miktar2)").arg(documentRate(QStringLiteral("i.")));

}  // namespace

// Holds what a report window is constructed with, next to the window itself. Members are destroyed
// in reverse order of declaration, so `window` must stay last: it then goes before the session,
// messages and documents handed to it.
struct DocumentReportOperations::OpenWindow {
    shell::Session session;
    RecordedMessages messages;
    stock::OpenDocuments documents;
    std::unique_ptr<shell::ReportWindow> window;
    OpenWindow(Database& db, const shell::LoginContext& ctx) : session{db, ctx} {}
    // The operation must have set `window` before this call; the constructor leaves it null.
    void show()
    {
        window->show();
        // As maximised on the 1280x900 screen the bare side paints for.
        window->setWindowState(Qt::WindowNoState);
        // The size is set after the window state is cleared, since a maximised window takes its
        // size from the screen and not from resize().
        window->resize(kReportScreen);
        // Handles the pending show, resize and paint events now, in the untimed setup, so that
        // they do not fall into the first listing.
        QApplication::processEvents();
    }
    void listele()
    {
        // A listing that is refused stops the benchmark with the last recorded message, so a run
        // that listed nothing cannot pass for a fast one.
        require(window->listele(), QStringLiteral("%1: not listed (%2)").arg(window->windowTitle(), messages.last()));
        // The list's paint events are handled before the end is marked, so painting belongs to the
        // measured time. Reading the result back with reportShown comes after the mark.
        QApplication::processEvents();
        BenchMeasure::markDone();
    }
};

// m_notesInvoice is given the members m_landmarks and m_ctx because the parameters have been moved
// from by then. Members are initialised in the order the class declares them, so both must be
// declared before m_notesInvoice.
DocumentReportOperations::DocumentReportOperations(Database& db, Transaction& tr, BenchLandmarks landmarks,
                                                   shell::LoginContext ctx)
    : m_db(db),
      m_tr(tr),
      m_landmarks(std::move(landmarks)),
      m_ctx(std::move(ctx)),
      m_bare(db, tr),
      m_notesInvoice(db, tr, m_landmarks, m_ctx)
{}

// Defaulted here, where OpenWindow is a complete type, so that the window held by m_window can be
// destroyed.
DocumentReportOperations::~DocumentReportOperations() = default;

// The closures in these operations capture `this`, so this object must outlive the returned list.
QList<BenchOperation> DocumentReportOperations::operations()
{
    return {orderReport(),   noteLineGroups(),      invoiceReport(),
            invoiceTotals(), noteLinesForInvoice(), m_notesInvoice.operation()};
}

void DocumentReportOperations::invoiceRange()
{
    // The range is looked up once and then kept, so both sides of both invoice operations can ask
    // for it before each run at no cost and get the same days.
    if (m_to.isValid()) return;
    m_to = Query::scalar(m_db, m_tr, QStringLiteral("select max(faturatarihi) from fatura where sirketkodu = :s"),
                         {{QStringLiteral("s"), m_landmarks.company}})
               .toDate();
    // max() over no rows is null, which becomes an invalid date, so a company without invoices
    // stops here.
    require(m_to.isValid(), QStringLiteral("Fatura Raporu: the company has no invoice"));
    // Both ends are included in the comparisons, hence the added day: with a last invoice on 15
    // March 2024 the range starts on 16 March 2023, and 15 March falls in it once.
    m_from = m_to.addYears(-1).addDays(1);
}

const QString& DocumentReportOperations::noteAccount()
{
    // An empty string means not looked up yet. A value put back by the operation's `restore`
    // therefore skips the grouping query altogether.
    if (m_noteAccount.isEmpty())
        m_noteAccount =
            Query::scalar(
                m_db, m_tr,
                QStringLiteral("select first 1 h.carikod from irsaliyehareketi h join irsaliye i "
                               "on i.kayitno = h.irsaliyekayitno and i.sirketkodu = h.sirketkodu "
                               "where h.sirketkodu = :s and i.faturano is null and i.faturatarihi "
                               "is null and i.irsaliyedurumu = :d group by h.carikod order by "
                               "count(*) desc"),
                {{QStringLiteral("s"), m_landmarks.company}, {QStringLiteral("d"), orders::notestatus::kEski}})
                .toString();
    require(!m_noteAccount.isEmpty(), QStringLiteral("İrsaliyeler: no delivery note without an invoice"));
    return m_noteAccount;
}

// ---- "Sipariş Raporu" ------------------------------------------------------------

BenchOperation DocumentReportOperations::orderReport()
{
    BenchOperation op;
    op.name = QStringLiteral("order_report_first_screen");
    op.caption = QStringLiteral("\"Sipariş Raporu\" first screen, all the company's orders");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    op.note = QStringLiteral(
        "ours: \"Listele\" on the open \"Sipariş Raporu\" (opened outside the time) with an empty panel, to the "
        "painting of the list, its count and its seven totals; bare: the first screen of the company's orders and "
        "one statement for the count and the seven sums, the visible cells, count and sums drawn as plain text");
    // A new window is made for each run, so no list or criteria of an earlier run is left in it.
    // m_window must be filled before the report window is built, because that window takes its
    // session and messages from it.
    op.beforeOurs = [this] {
        m_window = std::make_unique<OpenWindow>(m_db, m_ctx);
        m_window->window = std::make_unique<orders::DocumentReportWindow>(m_window->session, m_window->messages,
                                                                          orders::reportwindows::kOrders);
        m_window->show();
    };
    op.afterOurs = [this] { m_window.reset(); };
    op.ours = [this] {
        m_window->listele();
        m_oursResult = reportShown(*m_window->window);
    };
    op.bare = [this] {
        const QVariantList s{m_landmarks.company};
        BareStatement& rows = m_bare.run(QStringLiteral("select * from siparis where sirketkodu = ?"), s);
        // One row of eight columns: the count, then the seven sums of kOrderSums. It has the same
        // condition as the list statement, so the figures cover the whole list and not just the
        // first screen.
        BareStatement& sums =
            m_bare.single(QStringLiteral("select count(*), %1 from siparis where sirketkodu = ?").arg(kOrderSums), s);
        // Built on the first call and kept, so later runs do not pay for making the report
        // definition again.
        static const QStringList fields = orders::orderReportDefinition().gridFields();
        m_bareResult = bareReportShown(rows, QStringLiteral("KAYITNO"), sums, fields);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// ---- "İrsaliye Hareket Raporu" grouped by stock ------------------------------------------------

BenchOperation DocumentReportOperations::noteLineGroups()
{
    BenchOperation op;
    op.name = QStringLiteral("note_line_group_totals");
    op.caption = QStringLiteral("\"İrsaliye Hareket Raporu\" grouped totals by stock");
    op.goalRatio = 1.5;
    op.note = QStringLiteral(
        "ours: the report's rules list the company's delivery-note lines sorted by \"Stokkodu\" and give the rows "
        "\"İndexe Göre Grup Raporu\" prints (count and six sums a stock), fetched whole; bare: one GROUP BY over "
        "the company's lines, each with its note's currency, rate and state (amounts in TL, cancelled notes "
        "adding nothing)");
    // No window is involved here, so the rules object is created inside the measured closure and
    // its construction and listing count as part of our side.
    op.ours = [this] {
        orders::DocumentReports rules(m_db, m_tr, m_ctx, orders::noteLineReportDefinition());
        shell::CriteriaValues values;
        // The sort choice is passed under the key "cmb_index1", and the same "Stokkodu" is given
        // to groupReport below; the two should be changed together.
        values.texts.insert(QStringLiteral("cmb_index1"), QStringLiteral("Stokkodu"));
        rules.listele(values);
        const std::optional<columns::ListStatement> grouped = rules.groupReport(QStringLiteral("Stokkodu"));
        // groupReport returns an optional, so its absence is turned into an error before it is
        // dereferenced.
        require(grouped.has_value(), QStringLiteral("İrsaliye Hareket Raporu: no group report"));
        Dataset rows(m_db, m_tr);
        grouped->openIn(rows);
        rows.fetchAll();
        QStringList groups;
        // Positions are looked up once by name, outside the row loop. Of the six sums only the
        // total and the first quantity go into the compared text.
        const int key = rows.fieldIndex(QStringLiteral("ACIKLAMA")), count = rows.fieldIndex(QStringLiteral("ADET")),
                  total = rows.fieldIndex(QStringLiteral("TGENELTOPLAM")),
                  quantity = rows.fieldIndex(QStringLiteral("TMIKTAR"));
        for (int r = 0; r < rows.rowCount(); ++r)
            groups << QStringLiteral("%1:%2:%3:%4")
                          .arg(rows.value(r, key).toString().trimmed())
                          .arg(rows.value(r, count).toLongLong())
                          .arg(toKurus(rows.value(r, total).toDouble()))
                          .arg(toKurus(rows.value(r, quantity).toDouble()));
        // Amounts and quantities are written as whole hundredths so that tiny floating-point
        // differences do not show. A stock A1 with 3 lines, 125.50 TL and quantity 2 reads
        // "A1:3:12550:200".
        m_oursResult = groups.join(QLatin1Char(','));
    };
    op.bare = [this] {
        // Columns 5 and 3 are toplamtutar and miktar, the counterparts of TGENELTOPLAM and TMIKTAR
        // on our side. The text must be put together in the same format as there.
        BareStatement& rows = m_bare.run(kNoteLineGroups, {m_landmarks.company});
        QStringList groups;
        while (rows.fetchOne())
            groups << QStringLiteral("%1:%2:%3:%4")
                          .arg(rows.text(0).trimmed())
                          .arg(static_cast<qint64>(rows.number(1)))
                          .arg(toKurus(rows.number(5)))
                          .arg(toKurus(rows.number(3)));
        rows.close();
        m_bareResult = groups.join(QLatin1Char(','));
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// ---- "Fatura Raporu" over a year ------------------------------------------------------------

BenchOperation DocumentReportOperations::invoiceReport()
{
    BenchOperation op;
    op.name = QStringLiteral("invoice_report_first_screen");
    op.caption = QStringLiteral("\"Fatura Raporu\" first screen, a year of invoices");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    op.note = QStringLiteral(
        "ours: \"Listele\" on the open \"Fatura Raporu\" (opened outside the time) with the invoice dates of the "
        "year up to the company's last invoice, to the painting of the list, its count and its six totals; bare: "
        "the first screen of those invoices and one statement, grouped by currency, for the count, the six sums "
        "and the list's footer (a sum of each of nine amounts and an average, cancelled invoices in none), one "
        "over the USD and EURO invoices for their TL figures (each amount at its invoice's rate, to the kuruş), the "
        "visible cells, count, sums and footer drawn as plain text");
    op.beforeOurs = [this] {
        // The range has to be known before the window's date boxes are filled below.
        invoiceRange();
        m_window = std::make_unique<OpenWindow>(m_db, m_ctx);
        m_window->window = std::make_unique<invoicing::InvoiceReportWindow>(m_window->session, m_window->messages,
                                                                            invoicing::invoicereportwindows::kInvoices);
        m_window->show();
        m_window->window->edits.value(QStringLiteral("edt_faturatarihi1"))->setText(displayformat::formatDate(m_from));
        m_window->window->edits.value(QStringLiteral("edt_faturatarihi2"))->setText(displayformat::formatDate(m_to));
    };
    op.afterOurs = [this] { m_window.reset(); };
    // The bare side binds m_from and m_to itself and may run before our side has, so it asks for
    // the range too.
    op.beforeBare = [this] { invoiceRange(); };
    op.ours = [this] {
        m_window->listele();
        m_oursResult = reportShown(*m_window->window);
    };
    op.bare = [this] {
        // One parameter list serves all three statements, so the list, its sums and the foreign
        // invoices cover the same days.
        const QVariantList v{m_landmarks.company, QDateTime(m_from, QTime(0, 0)), QDateTime(m_to, QTime(0, 0))};
        BareStatement& rows = m_bare.run(
            QStringLiteral("select * from fatura where sirketkodu = ? and faturatarihi >= ? and faturatarihi <= ?"), v);
        // The count and the six totals, and the list's footer one figure per currency: one statement
        // grouped by currency, its groups added up.
        BareStatement& sums = m_bare.run(
            QStringLiteral("select dovizparabirimi, count(*), %1, %2 from fatura where sirketkodu = ? and faturatarihi "
                           ">= ? and faturatarihi <= ? group by dovizparabirimi")
                .arg(kInvoiceSums, kInvoiceFooterSums),
            v);
        constexpr int kTotals = 6;
        qint64 count = 0;
        QList<double> totals(kTotals, 0.0);
        QStringList footer;
        // Column layout: 0 currency, 1 count, 2 to 7 the six totals, 8 to 16 the nine footer
        // amounts, 17 the sum of karorani, 18 its divisor. Totals are added up over the
        // currencies, while the footer keeps twelve texts for each.
        while (sums.fetchOne()) {
            const auto invoices = static_cast<qint64>(sums.number(1));
            count += invoices;
            for (int i = 0; i < kTotals; ++i) totals[i] += sums.number(2 + i);
            footer << sums.text(0) << QString::number(invoices);
            const int first = 2 + kTotals, averaged = first + 9;
            for (int i = first; i < averaged; ++i) footer << QString::number(sums.number(i), 'f', 2);
            // The divisor is 0 when a currency's invoices are all cancelled or none has a
            // karorani; the average is then shown as 0.00 instead of dividing by zero. A sum of 45
            // over 3 invoices gives 15.00.
            const double priced = sums.number(averaged + 1);
            footer << QString::number(priced > 0 ? sums.number(averaged) / priced : 0.0, 'f', 2);
        }
        sums.close();
        // Must follow the loop: the USD and EURO groups added only 0 to `totals` there, and their
        // TL figures come in here.
        addForeignInvoices(m_bare.run(kForeignInvoices, v), totals);
        static const QStringList fields = invoicing::invoiceReportDefinition().gridFields();
        m_bareResult = bareReportShown(rows, QStringLiteral("KAYITNO"), count, totals, footer, fields);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

BenchOperation DocumentReportOperations::invoiceTotals()
{
    BenchOperation op;
    op.name = QStringLiteral("invoice_report_totals");
    op.caption = QStringLiteral("\"Fatura Raporu\" totals, a year of invoices");
    op.goalRatio = 1.5;
    op.note = QStringLiteral(
        "ours: the report's rules give the count and the six totals of the year's invoices (the listing's "
        "condition built outside the time); bare: one statement for the count and the six sums of the TL "
        "invoices, one over the USD and EURO invoices for their TL figures (each amount at its invoice's rate, to "
        "the kuruş)");
    // The closures share one slot, which lives as long as any of them does. The outer pointer is
    // shared because std::function needs closures that can be copied, which a captured unique_ptr
    // would prevent; the inner one is replaced for each run.
    auto rules = std::make_shared<std::unique_ptr<invoicing::InvoiceReports>>();
    op.beforeOurs = [this, rules] {
        invoiceRange();
        *rules = std::make_unique<invoicing::InvoiceReports>(m_db, m_tr, m_ctx, invoicing::invoiceReportDefinition());
        // The listing is done here, before the timing, so the measured closure holds only totals()
        // and the making of its text.
        shell::CriteriaValues values;
        values.texts.insert(QStringLiteral("edt_faturatarihi1"), displayformat::formatDate(m_from));
        values.texts.insert(QStringLiteral("edt_faturatarihi2"), displayformat::formatDate(m_to));
        (*rules)->listele(values);
    };
    op.afterOurs = [rules] { rules->reset(); };
    op.beforeBare = [this] { invoiceRange(); };
    op.ours = [this, rules] {
        const shell::ReportTotals t = (*rules)->totals();
        QStringList totals;
        // Whole kuruş make the two texts comparable exactly: 1250.50 TL is written as 125050 on
        // both sides.
        for (double v : t.values) totals << QString::number(toKurus(v));
        m_oursResult = QStringLiteral("%1 rows; totals %2").arg(t.count).arg(totals.join(QLatin1Char('/')));
    };
    op.bare = [this] {
        const QVariantList v{m_landmarks.company, QDateTime(m_from, QTime(0, 0)), QDateTime(m_to, QTime(0, 0))};
        BareStatement& sums = m_bare.single(
            QStringLiteral(
                "select count(*), %1 from fatura where sirketkodu = ? and faturatarihi >= ? and faturatarihi <= ?")
                .arg(kInvoiceSums),
            v);
        const auto count = static_cast<qint64>(sums.number(0));
        QList<double> sixTotals;
        // Starts at 1 because column 0 is the count. The six values must be in the list before
        // addForeignInvoices runs, since it takes the number of amounts from the list's size.
        for (int i = 1; i < sums.columnCount(); ++i) sixTotals << sums.number(i);
        sums.close();
        addForeignInvoices(m_bare.run(kForeignInvoices, v), sixTotals);
        QStringList totals;
        for (double t : std::as_const(sixTotals)) totals << QString::number(toKurus(t));
        m_bareResult = QStringLiteral("%1 rows; totals %2").arg(count).arg(totals.join(QLatin1Char('/')));
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// ---- "İrsaliyeler" -------------------------------------------------------------------

BenchOperation DocumentReportOperations::noteLinesForInvoice()
{
    BenchOperation op;
    op.name = QStringLiteral("note_lines_for_invoice");
    op.caption = QStringLiteral("\"İrsaliyeler\" first screen, the lines an invoice may take");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    op.note = QStringLiteral(
        "ours: \"Listele\" on \"İrsaliyeler\" opened (outside the time) for the account with the most delivery-note "
        "lines not yet invoiced, to the painting of its lines in note-date order, their count and three totals; "
        "bare: the first screen of the account's notes without an invoice joined to their lines, and one "
        "statement for the count and the sums (the amount in TL at each note's rate), the visible cells, count "
        "and sums drawn as plain text");
    // Finding the account counts every open delivery-note line of the company: once, before the runs.
    op.prepare = [this] { noteAccount(); };
    // Hands out the account found by `prepare` as text, and `restore` takes such a text back, so
    // the search need not be repeated where the answer is already known.
    op.prepared = [this] { return m_noteAccount; };
    op.restore = [this](const QString& account) { m_noteAccount = account; };
    op.beforeOurs = [this] {
        orders::NoteLinesRequest request;
        request.carikod = noteAccount();
        m_window = std::make_unique<OpenWindow>(m_db, m_ctx);
        m_window->window = std::make_unique<orders::Tfrm_irsaliyeler>(m_window->session, m_window->messages,
                                                                      m_window->documents, request);
        m_window->show();
    };
    op.afterOurs = [this] { m_window.reset(); };
    op.ours = [this] {
        m_window->listele();
        m_oursResult = reportShown(*m_window->window);
    };
    op.bare = [this] {
        // Both statements share this text, so the count and sums describe exactly the lines
        // listed. The account is tested on the note and again on the line, which is why it is
        // bound twice.
        const QString from = QStringLiteral(
            "from irsaliye i join irsaliyehareketi h on h.irsaliyekayitno = i.kayitno and h.sirketkodu = i.sirketkodu "
            "where i.sirketkodu = ? and i.carikod = ? and i.irsaliyedurumu = ? and i.faturano is null and "
            "i.faturatarihi is null and h.carikod = ?");
        // Reads m_noteAccount directly, not through noteAccount(), so `prepare` or `restore` must
        // have run before; the bare side never starts the search itself.
        const QVariantList v{m_landmarks.company, m_noteAccount, orders::notestatus::kEski, m_noteAccount};
        // The line key settles the order of lines with the same date, so the first screen holds
        // the same rows in each run.
        BareStatement& rows = m_bare.run(
            QStringLiteral("select h.* ") + from + QStringLiteral(" order by h.irsaliyetarihi, h.kayitno"), v);
        BareStatement& sums = m_bare.single(QStringLiteral("select count(*), %1 ").arg(kNoteLineSums) + from, v);
        static const QStringList fields = orders::noteLinesForInvoiceDefinition().gridFields();
        m_bareResult = bareReportShown(rows, QStringLiteral("KAYITNO"), sums, fields);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
