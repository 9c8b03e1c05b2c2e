/*
 * Times two jobs on a 50-line sales order, its save and its conversion into an invoice, each once
 * through the program's posting classes and once through hand-written statements. A "before" step
 * puts a fresh order into m_current, the timed step works on it, and the "after" step reads the
 * result with written() and then calls eraseCurrent(). The steps of a side must run in that order,
 * as they pass the order on only through m_current. Both sides start from the same header and
 * template lines, so their result texts can be compared. The constructor prepares that shared data
 * and clears the rows of earlier runs.
 */
#include "orderoperations.h"

#include "barekept.h"

#include "benchdocuments.h"

#include "database.h"
#include "dberror.h"
#include "decimal.h"
#include "documentarithmetic.h"
#include "invoicerepository.h"
#include "invoicerowvalues.h"
#include "ledgervocabulary.h"
#include "orderconversion.h"
#include "orderposting.h"
#include "orderrowvalues.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "transaction.h"

namespace nor::bench {
namespace {

// The number of every order the runs save; the rows of a run stopped halfway are found by it.
const QString kNumberPrefix = QStringLiteral("BENCHS");
// Every converted invoice gets this one number, and written() and eraseCurrent() find the invoice
// by it. An invoice must therefore be erased before the next conversion, or the check for an
// unused number in the bare conversion fails.
const QString kInvoiceNumber = QStringLiteral("BENCHSF");
constexpr int kLines = 50;

// The first of `n` keys taken from a generator in one step.
qint64 firstKeys(BarePrepared& bare, const char* generator, int n)
{
    // gen_id moves the generator by n and returns its new value, so the reserved keys run from
    // last - n + 1 to last. With the generator at 100 and n = 50 it returns 150, and the keys are
    // 101 to 150. The generator's name is put into the text because SQL takes no parameter for an
    // identifier.
    BareStatement& s =
        bare.single(QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(QLatin1String(generator)).arg(n), {});
    const auto last = static_cast<qint64>(s.number(0));
    s.close();
    return last - n + 1;
}

}  // namespace

OrderOperations::OrderOperations(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_bare(db, tr)
{
    // The context, settings, account and template must all be set before removeLeftovers() at the
    // end, which builds orders with newOrder() and deletes them through OrderPosting.
    m_context.sirketkodu = m_landmarks.company;
    m_context.kullanici = QStringLiteral("BENCH");
    // Loaded once for all runs, so this load falls into neither side's time.
    m_settings = orders::OrderSettings::load(m_db, m_tr);
    const invoicing::InvoiceDocument big = bigInvoice(m_db, m_tr, m_landmarks, kLines);
    copyAccount(big.header, m_account);
    m_template = templateLines<orders::OrderLine>(big, kLines);
    removeLeftovers();
}

// Deletes the orders of a stopped run by making each one m_current in turn and erasing it the way
// a normal run does.
void OrderOperations::removeLeftovers()
{
    QList<qint64> keys;
    {
        // The keys are gathered in a block of their own, so the query is gone before the first
        // delete touches the table it reads.
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral(
            "select kayitno from siparis where sirketkodu = :sirketkodu and siparisno starting with :no"));
        q.bind(QStringLiteral("sirketkodu"), m_landmarks.company);
        q.bind(QStringLiteral("no"), kNumberPrefix);
        q.execute();
        while (q.next()) keys << q.value(0).toLongLong();
    }
    for (qint64 key : keys) {
        // The stored header is not read back: newOrder() gives the company, number and account
        // that the runs use, and only the key comes from the found row.
        m_current = newOrder();
        m_current.header.KAYITNO = key;
        eraseCurrent();
    }
}

QList<BenchOperation> OrderOperations::operations()
{
    return {save(), invoice()};
}

// Builds the order in memory only. It sets no KAYITNO; startNew() and bareStart() deal with the
// key when they store the header.
orders::Order OrderOperations::newOrder() const
{
    orders::Order order;
    orders::OrderHeader& h = order.header;
    // This assignment replaces the whole header, so it must stay ahead of the single fields below,
    // or it would wipe them.
    h = m_account;
    h.SIRKETKODU = m_landmarks.company;
    // Gives "BENCHS50" for every order, which the search by prefix in removeLeftovers() matches.
    h.SIPARISNO = kNumberPrefix + QString::number(kLines);
    h.SIPARISTARIHI = QDateTime(m_context.today, QTime(0, 0));
    h.SIPARISTURU = orders::ordertype::kSatisSiparisi;
    h.SIPARISDURUMU = orders::orderstatus::kYeni;
    h.SONUC = orders::orderresult::kBeklemede;
    h.DOVIZPARABIRIMI = QStringLiteral("TL");
    h.KILIT = QStringLiteral("H");
    h.USDKURU = h.EUROKURU = 1.0;
    h.KULLANICI = m_context.kullanici;
    h.DEGISTIRMETARIHI = h.SIPARISTARIHI;
    order.lines = m_template;
    return order;
}

void OrderOperations::startNew()
{
    m_current = newOrder();
    m_invoiceKey = 0;
    // Passes the header of m_current itself, not a copy, since the later steps find the order by
    // m_current.header.KAYITNO.
    orders::OrderPosting(m_db, m_tr, m_context, m_settings).storeNew(m_current.header);
}

void OrderOperations::saveCurrent()
{
    orders::OrderSaveOptions options;
    // Asks for the order's account row, which the bare side inserts by hand and written() counts.
    options.cariHareket = true;
    const orders::OrderSaveResult r =
        orders::OrderPosting(m_db, m_tr, m_context, m_settings).sipariskaydi(m_current, options);
    // The message is built even when the save succeeds, so value_or is needed: reading an empty
    // refusal directly would not be valid.
    require(!r.refusal, QStringLiteral("order save: %1").arg(r.refusal.value_or(QString())));
}

// The bare counterpart of startNew(): it takes the key itself and inserts the header. This is
// committed as part of the setup, so the timed bareSave() has only to update that row.
void OrderOperations::bareStart()
{
    m_current = newOrder();
    m_invoiceKey = 0;
    orders::OrderHeader& h = m_current.header;
    h.KAYITNO = firstKeys(m_bare, "autoincsiparis", 1);
    m_bare.run(InvoiceRowValues::insertSql(QStringLiteral("SIPARIS"), OrderRowValues::headerColumns()),
               OrderRowValues::header(h));
    m_tr.commitWrites();
}

// The order's lines and header computed, its header, lines, totals and
// account row written, the account's balance summed from its rows.
void OrderOperations::bareSave()
{
    orders::Order& o = m_current;
    orders::OrderHeader& h = o.header;
    // The lines come first, because toplama1 is given them to work out the header's totals.
    for (orders::OrderLine& l : o.lines) orders::topla(l, m_settings.arithmetic, m_context.today);
    orders::toplama1(h, o.lines, orders::DocumentKind::Order);
    h.SIPARISDURUMU = orders::orderstatus::kEski;
    h.EVRAKCINSI = orders::kOrderKind;
    // A reference to a document's key is kept as a double, while KAYITNO itself is a 64-bit
    // integer. A double holds whole numbers exactly up to 2^53, so the cast loses nothing for keys
    // below that.
    h.EVRAKKAYITNO = static_cast<double>(h.KAYITNO);
    m_bare.run(QStringLiteral("update siparis set siparisdurumu = ?, evrakcinsi = ?, evrakkayitno = ?, "
                              "malzemetutari = ?, kdvtutari = ?, geneltoplam = ? where kayitno = ? and sirketkodu = ?"),
               {h.SIPARISDURUMU, h.EVRAKCINSI, h.EVRAKKAYITNO, h.MALZEMETUTARI, h.KDVTUTARI, h.GENELTOPLAM, h.KAYITNO,
                h.SIRKETKODU});
    // One generator step reserves the keys of all lines, instead of one round trip for each line.
    // The loop below must use exactly as many keys as it asked for here.
    qint64 key = firstKeys(m_bare, "autoincsiparishareketi", static_cast<int>(o.lines.size()));
    const QString lineSql =
        InvoiceRowValues::insertSql(QStringLiteral("SIPARISHAREKETI"), OrderRowValues::lineColumns());
    for (orders::OrderLine& l : o.lines) {
        l.KAYITNO = key++;
        l.SIRKETKODU = h.SIRKETKODU;
        l.SIPARISKAYITNO = static_cast<double>(h.KAYITNO);
        l.SIPARISNO = h.SIPARISNO;
        l.SIPARISTARIHI = h.SIPARISTARIHI;
        l.SIPARISTURU = h.SIPARISTURU;
        l.CARIKOD = h.CARIKOD;
        l.CARIUNVAN = h.CARIUNVAN;
        // Nothing is delivered yet, so the remaining quantity is the full one: a line of 10 starts
        // with 0 delivered and 10 remaining. The bare conversion later picks its open lines by
        // kalanmiktar > 0.
        l.TESLIMMIKTARI = 0.0;
        l.KALANMIKTAR = l.MIKTAR;
        l.SONUC = orders::orderresult::kBeklemede;
        m_bare.run(lineSql, OrderRowValues::line(l));
    }
    // One totals row is written for each currency found in the lines, so the number of keys to
    // reserve is known only after this call.
    const QList<invoicing::CurrencyTotals> totals = orders::parabiriminegoretoplam(o.lines);
    qint64 totalsKey = firstKeys(m_bare, "autoincttutarlari", static_cast<int>(totals.size()));
    for (const invoicing::CurrencyTotals& t : totals)
        m_bare.run(InvoiceRowValues::insertSql(QStringLiteral("TTUTARLARI"), InvoiceRowValues::totalsColumns()),
                   OrderRowValues::totals(totalsKey++, h, t));
    // The order's grand total goes in as debit with a credit of 0. This row must be written before
    // the sums below are read, or the new balance would leave this order out.
    m_bare.run(QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, evrakno, islemtarihi, carikod, "
                              "cariunvan, islemturu, borc, alacak, parabirimi, evrakkayitno, evrakcinsi, kullanici, "
                              "kilit) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {firstKeys(m_bare, "autoinccarihareket", 1), h.SIRKETKODU, h.SIPARISNO, h.SIPARISTARIHI, h.CARIKOD,
                h.CARIUNVAN, accounts::movementKindText(accounts::MovementKind::CHareket), h.GENELTOPLAM, 0.0,
                accounts::currency::kTl, static_cast<double>(h.KAYITNO),
                accounts::documentKindCode(accounts::DocumentKind::Order), m_context.kullanici, accounts::lock::kOpen});
    BareStatement& sums =
        m_bare.single(kept::kAccountSums, kept::twice({h.SIRKETKODU, h.CARIKOD, accounts::currency::kTl}));
    // Both sums are copied out before the statement is closed. The balance is debit less credit:
    // 1500 and 400 give 1100.
    const double debit = sums.number(0), credit = sums.number(1);
    sums.close();
    m_bare.run(QStringLiteral("update firmalar set borc = ?, alacak = ?, bakiye = ? where sirketkodu = ? and "
                              "carikod = ?"),
               {debit, credit, debit - credit, h.SIRKETKODU, h.CARIKOD});
    // A single commit covers the header, lines, totals, account row and card, and it is part of
    // the timed step.
    m_tr.commitWrites();
}

// Serves both operations: after a plain save no invoice is found and the first loop does nothing.
// It needs the key and account in m_current, so it must run before another order takes its place.
void OrderOperations::eraseCurrent()
{
    const orders::OrderHeader& h = m_current.header;
    const QVariantHash keys{{QStringLiteral("s"), m_landmarks.company}, {QStringLiteral("f"), kInvoiceNumber}};
    // The conversion's invoice is stored new and posts nothing: its rows are all
    // there is. Its key first, then its lines by their own index.
    QList<qint64> invoices;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select kayitno from fatura where sirketkodu = :s and faturano = :f"));
        q.bindAll(keys);
        q.execute();
        while (q.next()) invoices << q.value(0).toLongLong();
    }
    for (qint64 invoice : invoices) {
        // The lines go before their header. They hold the invoice's key as a double, while the
        // header's own key below is bound as an integer.
        Query::exec(m_db, m_tr,
                    QStringLiteral("delete from faturahareketi where sirketkodu = :s and faturakayitno = :k"),
                    {{QStringLiteral("s"), m_landmarks.company}, {QStringLiteral("k"), static_cast<double>(invoice)}});
        Query::exec(m_db, m_tr, QStringLiteral("delete from fatura where sirketkodu = :s and kayitno = :k"),
                    {{QStringLiteral("s"), m_landmarks.company}, {QStringLiteral("k"), invoice}});
    }
    orders::OrderPosting(m_db, m_tr, m_context, m_settings).deleteOrder(h);
}

// Gives one text block per query, joined by line breaks. It must run before eraseCurrent(), which
// removes the rows it reads. All queries share the one set of parameters, though each names only
// some of them.
QString OrderOperations::written()
{
    const orders::OrderHeader& h = m_current.header;
    const QVariantHash k{{QStringLiteral("s"), m_landmarks.company},
                         {QStringLiteral("k"), h.KAYITNO},
                         {QStringLiteral("c"), h.CARIKOD},
                         {QStringLiteral("f"), kInvoiceNumber}};
    QStringList out;
    const auto row = [&](const QString& sql) { out << rowsText(m_db, m_tr, sql, k); };
    row(
        QStringLiteral("select siparisdurumu, sonuc, malzemetutari, kdvtutari, geneltoplam from siparis where "
                       "sirketkodu = :s and kayitno = :k"));
    // Sums and a count stand for the single lines: a complete order shows a count of 50, and after
    // a conversion the remaining quantity should have moved into the delivered sum. Line keys are
    // left out, as they differ from run to run.
    row(
        QStringLiteral("select count(*), sum(toplamtutar), sum(kalanmiktar), sum(teslimmiktari), min(sonuc) from "
                       "siparishareketi where sirketkodu = :s and sipariskayitno = :k"));
    row(
        QStringLiteral("select count(*), sum(ttutar) from ttutarlari where sirketkodu = :s and evrakkayitno = :k "
                       "and evrakcinsi = 'SPR'"));
    // The account row is stored under 'SPRS', while the totals rows of the same order use 'SPR'.
    // The kind is part of each filter because evrakkayitno alone does not say which sort of
    // document a key belongs to.
    row(
        QStringLiteral("select count(*), sum(borc) from cari_hareket where sirketkodu = :s and evrakkayitno = :k "
                       "and evrakcinsi = 'SPRS'"));
    row(QStringLiteral("select borc, alacak, bakiye from firmalar where sirketkodu = :s and carikod = :c"));
    // After a plain save there is no invoice and this query returns no row. The left join keeps an
    // invoice without lines visible, with a line count of 0.
    row(
        QStringLiteral("select f.faturaturu, f.faturadurumu, f.geneltoplam, count(l.kayitno), sum(l.toplamtutar) "
                       "from fatura f left join faturahareketi l on l.faturakayitno = f.kayitno and "
                       "l.sirketkodu = f.sirketkodu where f.sirketkodu = :s and f.faturano = :f "
                       "group by f.faturaturu, f.faturadurumu, f.geneltoplam"));
    return out.join(QLatin1Char('\n'));
}

BenchOperation OrderOperations::save()
{
    BenchOperation op;
    op.name = QStringLiteral("order_save_50");
    op.caption = QStringLiteral("save, 50-line sales order with its account row");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "order save, bare: the lines and header computed, the header updated, the lines, the per-currency totals "
        "and the account row inserted, the account's balance summed from its rows and written to the card");
    // The steps capture this object by pointer, so the OrderOperations must outlive the operations
    // it hands out.
    op.beforeOurs = [this] { startNew(); };
    op.ours = [this] { saveCurrent(); };
    op.afterOurs = [this] {
        m_oursResult = written();
        eraseCurrent();
    };
    op.beforeBare = [this] { bareStart(); };
    op.bare = [this] { bareSave(); };
    op.afterBare = [this] {
        m_bareResult = written();
        eraseCurrent();
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

BenchOperation OrderOperations::invoice()
{
    BenchOperation op;
    op.name = QStringLiteral("order_invoice_50");
    op.caption = QStringLiteral("invoice made from a 50-line order (\"Faturalaştır\")");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "order into invoice, bare: the order and its lines read, the invoice number checked unused, the invoice's "
        "header and lines inserted, the order's header and its open lines updated in one statement each");
    // Fixed when the operation is made and copied into both timed steps, so the two sides convert
    // with the same number and date.
    const orders::ConversionInput input{kInvoiceNumber, QDateTime(m_context.today, QTime(0, 0))};
    // The order is saved as part of the setup, so the timed step holds the conversion alone.
    op.beforeOurs = [this] {
        startNew();
        saveCurrent();
    };
    op.ours = [this, input] {
        const orders::ConversionOutcome out =
            orders::OrderConversion(m_db, m_tr, m_context).faturalastir(m_current.header.KAYITNO, input);
        // A result without a refusal but also without a key counts as a failure too.
        require(!out.refusal && out.key > 0, QStringLiteral("order invoice: %1").arg(out.refusal.value_or(QString())));
    };
    op.afterOurs = [this] {
        m_oursResult = written();
        eraseCurrent();
    };
    op.beforeBare = [this] {
        bareStart();
        bareSave();
    };
    op.bare = [this, input] {
        const QString s = m_landmarks.company;
        const qint64 key = m_current.header.KAYITNO;
        // The order as stored, with its lines.
        orders::Order order;
        order.header = m_current.header;
        // These two reads add the work of loading the order. The invoice below is built from
        // m_current, whose values bareSave() has just written.
        m_bare.select(QStringLiteral("select * from siparis where sirketkodu = ? and kayitno = ?"), {s, key});
        m_bare.select(QStringLiteral("select * from siparishareketi where sirketkodu = ? and sipariskayitno = ? "
                                     "order by kayitno"),
                      {s, static_cast<double>(key)});
        order.lines = m_current.lines;
        // The number counts as taken only together with the same date and account.
        BareStatement& used = m_bare.single(
            QStringLiteral("select count(*) from fatura where sirketkodu = ? and faturano = ? and faturatarihi = ? "
                           "and carikod = ?"),
            {s, input.number, input.date, order.header.CARIKOD});
        require(used.number(0) == 0, QStringLiteral("order invoice: the number is taken"));
        used.close();
        // invoiceOf gets nothing but the order, so the invoice's number and date must be on its
        // header before the call.
        order.header.FATURANO = input.number;
        order.header.FATURATARIHI = input.date;
        // The mapping from order to invoice is the program's own; only the storing around it is
        // written by hand here.
        invoicing::InvoiceDocument doc = orders::OrderConversion(m_db, m_tr, m_context).invoiceOf(order);
        doc.header.KAYITNO = firstKeys(m_bare, "autoincfatura", 1);
        m_bare.run(InvoiceRowValues::insertSql(QStringLiteral("FATURA"), InvoiceRowValues::headerColumns()),
                   InvoiceRowValues::header(doc.header));
        qint64 lineKey = firstKeys(m_bare, "autoincfaturahareketi", static_cast<int>(doc.lines.size()));
        const QString lineSql =
            InvoiceRowValues::insertSql(QStringLiteral("FATURAHAREKETI"), InvoiceRowValues::lineColumns());
        // Each line is taken by value, so the invoice key is set on a copy and doc stays as
        // invoiceOf returned it.
        for (invoicing::InvoiceLine l : doc.lines) {
            l.FATURAKAYITNO = static_cast<double>(doc.header.KAYITNO);
            m_bare.run(lineSql, InvoiceRowValues::line(lineKey++, l));
        }
        const QDateTime today(m_context.today, QTime(0, 0));
        // coalesce keeps a shipping date or method already on the order and fills in only a null
        // one, here with the invoice date and "FATURA".
        m_bare.run(QStringLiteral("update siparis set sonuc = ?, sevktarihi = coalesce(sevktarihi, ?), sevksekli = "
                                  "coalesce(sevksekli, ?), faturano = ?, faturatarihi = ?, kullanici = ?, "
                                  "degistirmetarihi = ? where sirketkodu = ? and kayitno = ?"),
                   {orders::orderresult::kOlumlu, input.date, QStringLiteral("FATURA"), input.number, input.date,
                    m_context.kullanici, today, s, key});
        // Closes all open lines at once: a line of 10 with 10 remaining becomes 10 delivered and 0
        // remaining. Lines with nothing remaining are left untouched.
        m_bare.run(QStringLiteral("update siparishareketi set teslimmiktari = miktar, kalanmiktar = 0, sonuc = ?, "
                                  "teslimtarihi = ? where sirketkodu = ? and sipariskayitno = ? and kalanmiktar > 0"),
                   {orders::orderresult::kTamam, today, s, static_cast<double>(key)});
        m_tr.commitWrites();
    };
    op.afterBare = [this] {
        m_bareResult = written();
        eraseCurrent();
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
