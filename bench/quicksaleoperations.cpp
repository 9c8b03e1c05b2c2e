/*
 * Times a 20-line cash sale's save and a barcode scan into a 99-line sale, each beside a bare
 * counterpart that writes the same tables directly. enteredSale() calls prepare() first, because
 * the account, the stocks and the barcode are empty until then, and builds its sales through
 * QuickSale. The before and after hooks set up and undo each run: a save gets a fresh sale in
 * m_current, while the scans share the one in m_scanned. After a save, written() reads the
 * database back as text, so that the two sides can be compared.
 */
#include "quicksaleoperations.h"

#include "bareinvoice.h"
#include "barestatement.h"
#include "benchdocuments.h"
#include "database.h"
#include "invoicerowvalues.h"
#include "invoicevocabulary.h"
#include "query.h"
#include "quicksaleparameters.h"
#include "rights.h"
#include "transaction.h"

#include <QSet>

#include <cmath>

namespace nor::bench {

using invoicing::QuickSale;

namespace {

// written() reads the cards of the first kSaleLines stocks, so this may not exceed kScanLines, the
// length prepare() gives m_stocks.
constexpr int kSaleLines = 20;
// Also the number of distinct barcoded stocks prepare() insists on.
constexpr int kScanLines = 100;
// The runs' own user: the sales a stopped run left are found by it.
const QString kUser = QStringLiteral("BENCH");

// Rounds instead of cutting off: 0.29 * 100.0 is 28.999999999999996 as a double, which a cast
// would turn into 28 and llround makes 29. A null amount, such as a sum over no rows, gives 0.
qint64 kurus(const QVariant& amount)
{
    return std::llround(amount.toDouble() * 100.0);
}

}  // namespace

QuickSaleOperations::QuickSaleOperations(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_bare(std::make_unique<BarePrepared>(db, tr))
{
    m_context.sirketkodu = m_landmarks.company;
    m_context.kullanici = kUser;
}

// An exception leaving a destructor would end the process, hence the catch around remove().
// m_scanned is null when no scan ran.
QuickSaleOperations::~QuickSaleOperations()
{
    // The scans' sale goes with the runner's operations; a failure here leaves it to the next start.
    try {
        if (m_scanned) m_scanned->remove();
    } catch (...) {
    }
}

// The operations' lambdas capture this, so the object must outlive the list.
QList<BenchOperation> QuickSaleOperations::operations()
{
    return {save(), scan()};
}

// Does its work once, at the first entered sale. Leftovers go before a new sale exists, since the
// search by user and marker could otherwise take in a sale of this run.
void QuickSaleOperations::prepare()
{
    if (m_prepared) return;
    removeLeftovers();
    const invoicing::InvoiceDocument big = bigInvoice(m_db, m_tr, m_landmarks, kScanLines);
    m_account.CARIKOD = big.header.CARIKOD;
    m_account.CARIUNVAN = big.header.CARIUNVAN;
    // Distinct stocks that carry a barcode, in the invoice's order.
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select first 1 barkodkodu from stok where stokno = :c and sirketkodu = :s"));
    QSet<QString> seen;
    for (const invoicing::InvoiceLine& l : big.lines) {
        // A stock already looked up is skipped whether or not it had a barcode: lines with A, B,
        // A, C query A, B and C. Once the list is full, the remaining lines pass without a query.
        if (m_stocks.size() == kScanLines || seen.contains(l.STOKKODU)) continue;
        seen.insert(l.STOKKODU);
        q.bind(QStringLiteral("c"), l.STOKKODU);
        q.bind(QStringLiteral("s"), m_landmarks.company);
        q.execute();
        // A missing card and a barcode of blanks both end as an empty string, and the stock is
        // left out.
        const QString barcode = q.next() ? q.value(0).toString().trimmed() : QString();
        q.close();
        if (barcode.isEmpty()) continue;
        m_stocks << l.STOKKODU;
        // The barcode kept is that of the hundredth stock, index 99. The sale scanned into holds
        // indexes 0 to 98, so the scanned stock is not among its lines.
        if (m_stocks.size() == kScanLines) m_barcode = barcode;
    }
    // enteredSale() and written() index m_stocks without a check of their own, so a short list has
    // to stop here.
    require(m_stocks.size() == kScanLines, QStringLiteral("fewer than %1 stocks with a barcode").arg(kScanLines));
    m_prepared = true;
}

std::unique_ptr<QuickSale> QuickSaleOperations::counter()
{
    return std::make_unique<QuickSale>(m_db, m_tr, m_context, invoicing::QuickSaleParameters::load(m_db, m_tr));
}

// The returned sale's lines are already stored in the database, so whoever takes it must also
// remove() it. The count may not exceed kScanLines; a line that is not stored throws with its
// stock code and problem.
std::unique_ptr<QuickSale> QuickSaleOperations::enteredSale(int lines)
{
    prepare();
    std::unique_ptr<QuickSale> sale = counter();
    sale->newSale();
    sale->setAccount(m_account, true);
    for (int i = 0; i < lines; ++i) {
        const invoicing::QuickSaleLineOutcome out = sale->addByCode(m_stocks.at(i), 1.0);
        require(out.stored, QStringLiteral("quick sale line %1: %2").arg(m_stocks.at(i), out.problem));
    }
    return sale;
}

// The keys are gathered in a block of their own, so that the query is gone before the sales are
// removed from the table it reads. A key that does not load is passed over.
void QuickSaleOperations::removeLeftovers()
{
    QList<qint64> keys;
    {
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select kayitno from fatura where sirketkodu = :s and kullanici = :u and aciklama = :a"));
        q.bind(QStringLiteral("s"), m_landmarks.company);
        q.bind(QStringLiteral("u"), kUser);
        q.bind(QStringLiteral("a"), QuickSale::kMarker);
        q.execute();
        while (q.next()) keys << q.value(0).toLongLong();
    }
    for (const qint64 key : keys) {
        std::unique_ptr<QuickSale> sale = counter();
        if (sale->load(key)) sale->remove();
    }
}

// Both sides' texts come from here, so equal rows give equal texts. It must run while the sale is
// still in the database.
QString QuickSaleOperations::written(const invoicing::InvoiceHeader& h)
{
    const QVariantHash link{{QStringLiteral("s"), m_landmarks.company},
                            {QStringLiteral("k"), h.KAYITNO},
                            {QStringLiteral("t"), QString::number(h.KAYITNO)},
                            {QStringLiteral("f"), invoicing::kDocumentKind},
                            {QStringLiteral("c"), h.CARIKOD}};
    QStringList out;
    const auto row = [&](const QString& sql) {
        Query q(m_db, m_tr);
        q.prepare(sql);
        // Each statement uses only some of the five links, so the names are taken from the
        // statement itself. They are lowered to match the hash's keys, whose lookup is
        // case-sensitive.
        for (const QString& name : q.parameterNames()) q.bind(name, link.value(name.toLower()));
        q.execute();
        QStringList cells;
        if (q.next())
            for (int i = 0; i < q.fieldCount(); ++i) {
                // Floating-point sums that differ only in their last digits become the same whole
                // number here: 1250.5 prints as 125050.
                const QVariant v = q.value(i);
                cells << (v.typeId() == QMetaType::Double ? QString::number(kurus(v)) : v.toString());
            }
        // A query without a row still adds an empty line, which keeps the following lines at the
        // same place in both texts.
        out << cells.join(QLatin1Char('|'));
    };
    row(QStringLiteral("select faturadurumu, geneltoplam from fatura where kayitno = :k and sirketkodu = :s"));
    row(
        QStringLiteral("select count(*), sum(tdovizlitutar) from ttutarlari where evrakkayitno = :k and "
                       "sirketkodu = :s and evrakcinsi = :f"));
    row(
        QStringLiteral("select count(*), sum(cikismiktar) from stokhareketi where stokhareketkodu = :t and "
                       "sirketkodu = :s"));
    row(
        QStringLiteral("select count(*), sum(borc), sum(alacak) from cari_hareket where evrakkayitno = :k and "
                       "sirketkodu = :s and evrakcinsi = :f"));
    row(
        QStringLiteral("select count(*), sum(gelir) from kasa where evrakkayitno = :k and sirketkodu = :s and "
                       "evrakturu = :f"));
    row(QStringLiteral("select borc, alacak, bakiye, durum from firmalar where carikod = :c and sirketkodu = :s"));
    Query card(m_db, m_tr);
    card.prepare(
        QStringLiteral("select kalanstokmiktari, toplamcikismiktari from stok where stokno = :c and "
                       "sirketkodu = :s"));
    for (int i = 0; i < kSaleLines; ++i) {
        card.bind(QStringLiteral("c"), m_stocks.at(i));
        card.bind(QStringLiteral("s"), m_landmarks.company);
        card.execute();
        // Quantities go through kurus() too and so compare at two decimals: 12.5 becomes 1250.
        if (card.next()) out << QStringLiteral("%1 %2").arg(kurus(card.value(0))).arg(kurus(card.value(1)));
        card.close();
    }
    return out.join(QLatin1Char('\n'));
}

BenchOperation QuickSaleOperations::save()
{
    BenchOperation op;
    op.name = QStringLiteral("quicksale_save_20");
    op.caption = QStringLiteral("quick sale: save, 20-line cash sale with all postings");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "ours: \"Kaydet\" on a 20-line sale the counter stored line by line (its checks, then the posting: "
        "per-currency totals, header, lines, stock rows with the cards recounted, the debit row, the cash row and "
        "its credit row, the cached balance; one unit of work); bare: the header marked, the rows inserted, each "
        "stock's card recounted and the balance summed, one commit");
    op.beforeOurs = [this] { m_current = enteredSale(kSaleLines); };
    op.ours = [this] {
        // The checks count as part of the save's work, and a problem stops the run before anything
        // is posted.
        const QStringList problems = m_current->saveProblems(shell::Rights::full(), false);
        require(problems.isEmpty(), QStringLiteral("quick sale save: %1").arg(problems.join(QLatin1Char(' '))));
        (void)m_current->post();
    };
    // The read-back comes before remove(), which takes away the sale it reads.
    op.afterOurs = [this] {
        m_oursResult = written(m_current->header());
        m_current->remove();
        m_current.reset();
    };
    // The bare save starts from an entered sale of the same 20 stocks, so the two results are
    // comparable.
    op.beforeBare = op.beforeOurs;
    op.bare = [this] { BareInvoice(m_tr, *m_bare).postCashSale(m_current->sale()); };
    op.afterBare = [this] {
        m_bareResult = written(m_current->header());
        m_current->remove();
        m_current.reset();
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

BenchOperation QuickSaleOperations::scan()
{
    BenchOperation op;
    op.name = QStringLiteral("quicksale_scan_100");
    op.caption = QStringLiteral("quick sale: barcode scanned into a 100-line sale");
    op.largeLimitMs = 100;
    op.note = QStringLiteral(
        "per scan, the 100th line; ours: the card found by its barcode, the line filled and computed, the sale "
        "re-totalled over its lines, the new line and the header stored in one unit of work; bare: the barcode "
        "select, one pass adding up the lines, the line inserted and the header's totals updated, one commit");
    // One sale serves all the scans, as entering it stores 99 lines; whichever side runs first
    // creates it.
    const auto ready = [this] {
        if (!m_scanned) m_scanned = enteredSale(kScanLines - 1);
    };
    op.beforeOurs = ready;
    op.ours = [this] {
        const invoicing::QuickSaleLineOutcome out = m_scanned->addByBarcode(m_barcode, 1.0);
        require(out.stored && m_scanned->lines().size() == kScanLines, QStringLiteral("quick sale scan"));
    };
    // Index 99 is the line just scanned. Without its removal the next scan would no longer add the
    // hundredth line, and the size check would fail.
    op.afterOurs = [this] { m_scanned->removeLine(kScanLines - 1); };
    op.beforeBare = ready;
    op.bare = [this] {
        const invoicing::InvoiceHeader& h = m_scanned->header();
        BareStatement& card = m_bare->get(QStringLiteral("select * from stok where sirketkodu = ? and barkodkodu = ?"));
        card.bind(0, m_landmarks.company);
        card.bind(1, m_barcode);
        card.execute();
        require(card.fetchOne(), QStringLiteral("quick sale scan: no card"));
        card.close();
        // The new row is a copy of the first line, so its amount starts the sum and the loop adds
        // the 99 standing lines. With each line at 10.00 that is 10 + 990 = 1000.
        invoicing::InvoiceLine line = m_scanned->lines().constFirst();
        double total = line.TOPLAMTUTAR;
        for (const invoicing::InvoiceLine& l : m_scanned->lines()) total += l.TOPLAMTUTAR;
        // Kept in a member because afterBare deletes the row by this key.
        m_bareLine = m_db.genId(m_tr, QStringLiteral("AUTOINCFATURAHAREKETI"));
        BareStatement& insert =
            m_bare->get(InvoiceRowValues::insertSql(QStringLiteral("FATURAHAREKETI"), InvoiceRowValues::lineColumns()));
        // The marks are bound by position, so these values must follow the order of lineColumns().
        const QVariantList values = InvoiceRowValues::line(m_bareLine, line);
        for (int i = 0; i < values.size(); ++i) insert.bind(i, values.at(i));
        insert.execute();
        BareStatement& header =
            m_bare->get(QStringLiteral("update fatura set geneltoplam = ? where kayitno = ? and sirketkodu = ?"));
        header.bind(0, total);
        header.bind(1, h.KAYITNO);
        header.bind(2, m_landmarks.company);
        header.execute();
        m_tr.commitWrites();
    };
    // The bare scan wrote past m_scanned, which still holds 99 lines and their total. Deleting the
    // row and writing that total back brings the tables in step with it again before the next run.
    op.afterBare = [this] {
        Query::exec(m_db, m_tr, QStringLiteral("delete from faturahareketi where kayitno = :k and sirketkodu = :s"),
                    {{QStringLiteral("k"), m_bareLine}, {QStringLiteral("s"), m_landmarks.company}});
        // The header as the counter keeps it.
        Query::exec(m_db, m_tr,
                    QStringLiteral("update fatura set geneltoplam = :g where kayitno = :k and sirketkodu = :s"),
                    {{QStringLiteral("g"), m_scanned->header().GENELTOPLAM},
                     {QStringLiteral("k"), m_scanned->header().KAYITNO},
                     {QStringLiteral("s"), m_landmarks.company}});
        m_tr.commitWrites();
    };
    return op;
}

}  // namespace nor::bench
