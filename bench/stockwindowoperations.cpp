/*
 * Builds two timed comparisons, each setting one of the program's stock windows against bare SQL
 * over the same tables. An operation is a set of callbacks that capture this object, so the object
 * must outlive the operations it hands out. For the window side, beforeOurs opens the window into
 * a member, ours drives it and marks the end of the time before composing a digest, and afterOurs
 * destroys it. The bare callback composes a digest with the same layout, so equal data gives equal
 * text. The movement operation also needs the busiest stock number, found by prepare or put back
 * by restore, before either side runs.
 */
#include "stockwindowoperations.h"

#include "benchdocuments.h"
#include "benchmeasure.h"

#include "datagrid.h"
#include "dataset.h"
#include "decimal.h"
#include "displayformat.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "query.h"
#include "stockcardledgerview.h"
#include "stockvocabulary.h"
#include "tfrm_stok_girisi.h"
#include "tfrm_stokrapor.h"

#include <QApplication>
#include <QLineEdit>

namespace nor::bench {
namespace {

// Passed to keysOf and to bareKeys alike, so both digests are cut at the same limit. Different
// limits would make equal data compare as different.
constexpr qint64 kFirstScreen = 200;  // the dataset's first batch

// The report's total boxes, in the order the bare side sums them.
const QStringList kTotalBoxes = {QStringLiteral("edt_toplamgiris"), QStringLiteral("edt_toplamcikis"),
                                 QStringLiteral("edt_toplamkalan"), QStringLiteral("edt_toplamacilis")};

// A shown amount ("1.234,50", "0") in kuruş.
qint64 shownKurus(const QString& text)
{
    // Formatted text and database doubles are both brought to whole kuruş before they are
    // compared, so "1.234,50" parses to 1234.5 and becomes 123450.
    return toKurus(displayformat::parseNumber(text.trimmed()));
}

}  // namespace

// Members are destroyed in reverse order of declaration, so the window goes before the session and
// messages it was constructed with. Keep the window last.
struct StockWindowOperations::OpenReport {
    shell::Session session;
    RecordedMessages messages;
    std::unique_ptr<stock::Tfrm_stokrapor> window;
    OpenReport(Database& db, const shell::LoginContext& ctx) : session{db, ctx}
    {
        window = std::make_unique<stock::Tfrm_stokrapor>(session, messages);
        window->show();
        // Handles the pending show and paint events here, so that the opening is finished before
        // the timed call begins.
        QApplication::processEvents();
    }
};

// The stock card with the program's opener and every subsystem's windows, as the main menu opens it.
struct StockWindowOperations::OpenCard {
    // The order of these members matters twice: the opener is constructed from the session and
    // messages above it, and the window, declared last, is destroyed while the opener it points to
    // still exists.
    shell::Session session;
    RecordedMessages messages;
    shell::ModuleOpener opener;
    stock::OpenDocuments documents;
    std::unique_ptr<stock::Tfrm_stok_girisi> window;
    OpenCard(Database& db, const shell::LoginContext& ctx) : session{db, ctx}, opener(session, messages)
    {
        shell::registerProgramWindows(opener, documents);
        window = std::make_unique<stock::Tfrm_stok_girisi>(session, messages);
        // The card receives the address of a member, so this struct must stay where it was built.
        // Holding it through m_card keeps it at one place on the heap.
        window->setOpener(&opener);
        window->FormShow();
        window->show();
        QApplication::processEvents();
    }
};

// The database and transaction are kept as references and must outlive this object. The bare
// statements are bound to that same transaction.
StockWindowOperations::StockWindowOperations(Database& db, Transaction& tr, BenchLandmarks landmarks,
                                             shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_ctx(std::move(ctx)), m_bare(db, tr)
{}

// Defined here, not in the header, because OpenReport and OpenCard are complete types only in this
// file and unique_ptr needs the complete type to delete them.
StockWindowOperations::~StockWindowOperations() = default;

QList<BenchOperation> StockWindowOperations::operations()
{
    return {stockReport(), stockCardMovements()};
}

// An empty m_busyStock means not found yet, so a company without movements is searched again on
// the next call. When two stocks tie, the statement leaves the choice to the database; that does
// not affect the comparison, since both sides use the one number kept here.
const QString& StockWindowOperations::busyStock()
{
    if (m_busyStock.isEmpty())
        m_busyStock = Query::scalar(m_db, m_tr,
                                    QStringLiteral("select first 1 stokno from stokhareketi where sirketkodu = :s "
                                                   "group by stokno order by count(*) desc"),
                                    {{QStringLiteral("s"), m_landmarks.company}})
                          .toString();
    return m_busyStock;
}

// ---- "Stok Raporu" -------------------------------------------------------------

BenchOperation StockWindowOperations::stockReport()
{
    BenchOperation op;
    op.name = QStringLiteral("stock_report_list");
    op.caption = QStringLiteral("\"Stok Raporu\" listing the company's cards");
    op.goalRatio = 1.5;
    op.largeLimitMs = 500;
    op.note = QStringLiteral(
        "ours: \"Listele\" on the open \"Stok Raporu\" (opened outside the time) with its first criteria (the "
        "current company), to the painting of the list, its count, the four quantity totals and the value of the "
        "remaining stock at the first sale price; bare: the first screen of the company's cards in the same order "
        "and one statement for the count, the four totals and the value");
    // Ours dereferences m_report without a test and so depends on this hook having run. It also
    // means that the listing starts on a freshly built window.
    op.beforeOurs = [this] { m_report = std::make_unique<OpenReport>(m_db, m_ctx); };
    op.afterOurs = [this] { m_report.reset(); };
    op.ours = [this] {
        stock::Tfrm_stokrapor& w = *m_report->window;
        // A refused listing ends the run here, with the window's last recorded message as the
        // reason, so an empty list is not measured as a fast one.
        require(w.listele(), QStringLiteral("Stok Raporu: not listed (%1)").arg(m_report->messages.last()));
        // The painting happens inside processEvents, so the mark must come after it. What follows
        // the mark only reads the window for the digest and is kept out of the time.
        QApplication::processEvents();
        BenchMeasure::markDone();
        QStringList totals;
        // The totals are read back from the boxes' text, so the digest checks what the user sees,
        // formatting included. Each name in kTotalBoxes must be a key of totalBoxes.
        for (const QString& box : kTotalBoxes) totals << QString::number(shownKurus(w.totalBoxes.value(box)->text()));
        m_oursResult = QStringLiteral("%1 cards; totals %2; value %3\n%4")
                           .arg(w.grid().footerValue(QStringLiteral("KAYIT_NO")).toLongLong())
                           .arg(totals.join(QLatin1Char('/')))
                           .arg(shownKurus(w.edt_kalantutar->text()))
                           .arg(keysOf(w.listDataset(), QStringLiteral("KAYIT_NO"), kFirstScreen));
    };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        BareStatement& cards = m_bare.run(QStringLiteral("select * from stok where sirketkodu = ?"), {s});
        const QString keys = bareKeys(cards, QStringLiteral("KAYIT_NO"), kFirstScreen);
        BareStatement& sums = m_bare.single(
            QStringLiteral("select count(*), sum(toplamgirismiktari), sum(toplamcikismiktari), "
                           "sum(kalanstokmiktari), sum(stokacilismiktari), sum(satisfiyati1 * kalanstokmiktari) "
                           "from stok where sirketkodu = ?"),
            {s});
        QStringList totals;
        // Columns 1 to 4 follow the order of kTotalBoxes: in, out, remaining, opening. Changing
        // one list without the other makes the digests differ.
        for (int i = 1; i <= 4; ++i) totals << QString::number(toKurus(sums.number(i)));
        m_bareResult = QStringLiteral("%1 cards; totals %2; value %3\n%4")
                           .arg(static_cast<qint64>(sums.number(0)))
                           .arg(totals.join(QLatin1Char('/')))
                           .arg(toKurus(sums.number(5)))
                           .arg(keys);
        // Closed only now because the digest above still reads columns 0 and 5 from the open row.
        sums.close();
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// ---- the stock card's movement tab ------------------------------------------

BenchOperation StockWindowOperations::stockCardMovements()
{
    BenchOperation op;
    op.name = QStringLiteral("stock_card_movements");
    op.caption = QStringLiteral("stock card's movement tab, the busiest stock");
    op.goalRatio = 1.5;
    op.largeLimitMs = 500;
    op.note = QStringLiteral(
        "ours: the open stock card (opened outside the time) shows the company's busiest stock in its movement "
        "tab, to the painting: the in and out grids' first screens and the stock per warehouse; bare: the first "
        "screen of the stock's in rows and of its out rows in date order, and the warehouse sums in one statement");
    // Finding the busiest stock counts every movement of the company: once, before the runs.
    op.prepare = [this] { busyStock(); };
    // The number leaves as text here and returns through restore, which spares a restored run the
    // grouping query. This reads the member and does not search, so it is empty until prepare or
    // restore has run.
    op.prepared = [this] { return m_busyStock; };
    op.restore = [this](const QString& stock) { m_busyStock = stock; };
    op.beforeOurs = [this] { m_card = std::make_unique<OpenCard>(m_db, m_ctx); };
    op.afterOurs = [this] { m_card.reset(); };
    op.ours = [this] {
        stock::StockCardLedgerView& view = m_card->window->ledger();
        view.showCard(m_busyStock, {});
        // The warehouse sums are part of the result (the card reads them when their tab shows).
        Dataset& depots = view.warehouseRows();
        QApplication::processEvents();
        BenchMeasure::markDone();
        QStringList warehouses;
        // Columns are read by position as code, in and out. A warehouse D1 with 12.5 in and 3 out
        // becomes "D1 1250/300".
        for (int r = 0; r < depots.rowCount(); ++r)
            warehouses << QStringLiteral("%1 %2/%3")
                              .arg(depots.value(r, 0).toString())
                              .arg(toKurus(depots.value(r, 1).toDouble()))
                              .arg(toKurus(depots.value(r, 2).toDouble()));
        // The three texts go in with one arg call, which substitutes in a single pass, so a
        // percent sign inside a warehouse code is not taken for a placeholder.
        m_oursResult = QStringLiteral("in %1\nout %2\n%3")
                           .arg(keysOf(view.rows(stock::Direction::In), QStringLiteral("KAYIT_NO"), kFirstScreen),
                                keysOf(view.rows(stock::Direction::Out), QStringLiteral("KAYIT_NO"), kFirstScreen),
                                warehouses.join(QLatin1Char('|')));
    };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        // Runs one statement text for either direction. The keys are already copied into a string
        // when it returns, so nothing of the in rows is needed once the out rows are run.
        const auto side = [&](stock::Direction d) {
            BareStatement& rows =
                m_bare.run(QStringLiteral("select * from stokhareketi where sirketkodu = ? and stokno = ? and "
                                          "islemturu = ? order by islemtarihi, kayit_no"),
                           {s, m_busyStock, stock::directionText(d)});
            return bareKeys(rows, QStringLiteral("KAYIT_NO"), kFirstScreen);
        };
        const QString in = side(stock::Direction::In), out = side(stock::Direction::Out);
        BareStatement& depots = m_bare.run(QStringLiteral("select depokodu, sum(girismiktar), sum(cikismiktar) from "
                                                          "stokhareketi where sirketkodu = ? and stokno = ? group by "
                                                          "depokodu"),
                                           {s, m_busyStock});
        QStringList warehouses;
        while (depots.fetchOne())
            warehouses << QStringLiteral("%1 %2/%3")
                              .arg(depots.text(0))
                              .arg(toKurus(depots.number(1)))
                              .arg(toKurus(depots.number(2)));
        depots.close();
        m_bareResult = QStringLiteral("in %1\nout %2\n%3").arg(in, out, warehouses.join(QLatin1Char('|')));
    };
    // Both operations of this class write to the same two result members, so a result has to be
    // collected before the other operation runs.
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
