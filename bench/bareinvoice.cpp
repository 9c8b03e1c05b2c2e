/*
 * Writes an invoice and everything that follows from it with plain prepared statements: the header
 * and lines, per-currency totals, stock movements, account ledger rows, and the totals cached on
 * the stock and account cards. Saving, changing and posting a cash sale all end in one shared
 * posting step, which writes the dependent rows and then recounts the cards. Changing and
 * cancelling first remove the earlier postings. The account sums read by the checks are
 * remembered, so a save that follows can update the balance without reading them again. Helpers do
 * not commit; the public operations do so at their end.
 */
#include "bareinvoice.h"

#include "barekept.h"

#include "barestatement.h"
#include "currencytotals.h"
#include "database.h"
#include "dberror.h"
#include "decimal.h"
#include "invoicerowvalues.h"
#include "invoicevocabulary.h"
#include "ledgervocabulary.h"
#include "stockvocabulary.h"
#include "transaction.h"

#include <QHash>

namespace nor::bench {
namespace {

// The values are bound by position, so each list passed with this text must follow the column
// order here: seventeen values, with borc ninth and alacak tenth. The invoice row and the payment
// row of a cash sale share it.
const QString kLedgerInsert = QStringLiteral(
    "insert into cari_hareket (kayitno, sirketkodu, evrakno, islemtarihi, carikod, cariunvan, islemturu, aciklama,"
    " borc, alacak, parabirimi, evrakkayitno, evrakcinsi, vadetarihi, degistirmetarihi, kullanici, kilit)"
    " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Decides the side of the account: an outgoing invoice is a debit (BORC), any other a credit
// (ALACAK).
bool outgoing(const invoicing::InvoiceHeader& h)
{
    return invoicing::direction(h.FATURATURU) == invoicing::InvoiceDirection::Outgoing;
}

// Binds the values from position 0 in the order given, so the list must match the question marks
// in number and order. Rows are neither fetched nor closed here; that is left to the caller.
void run(BareStatement& s, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) s.bind(i, values.at(i));
    s.execute();
}

}  // namespace

// The transaction is used in this code for committing only; the statements come from the set
// passed in, which keeps them between calls.
BareInvoice::BareInvoice(Transaction& tr, BarePrepared& statements) : m_tr(tr), m_statements(statements) {}

// Throws at the first rule broken and writes nothing. Besides testing, it leaves the account's
// sums behind for the save that follows, so the order is checks first, then save.
void BareInvoice::checks(const invoicing::InvoiceDocument& invoice)
{
    const invoicing::InvoiceHeader& h = invoice.header;
    const auto refuse = [](const char* what) {
        throw DbError(QStringLiteral("bare checks: %1").arg(QLatin1String(what)));
    };
    // The lines' stocks: what is left of each, in one statement.
    QStringList codes;
    // A stock that stands on several lines is asked for once.
    for (const invoicing::InvoiceLine& l : invoice.lines)
        if (!codes.contains(l.STOKKODU)) codes << l.STOKKODU;
    // One question mark per distinct stock, so three stocks give (?,?,?). The statement text thus
    // depends on how many stocks there are, not on which.
    QStringList marks;
    QVariantList values{h.SIRKETKODU};
    for (const QString& c : codes) {
        marks << QStringLiteral("?");
        values << c;
    }
    BareStatement& stocks = m_statements.get(
        QStringLiteral("select stokno, kalanstokmiktari from stok where sirketkodu = ? and stokno in (") +
        marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    run(stocks, values);
    QHash<QString, double> left;
    while (stocks.fetchOne()) left.insert(stocks.text(0), stocks.number(1));
    for (const invoicing::InvoiceLine& l : invoice.lines) {
        // The remainder runs down from line to line, so lines of the same stock add up: with 5
        // left, two lines of 3 go to 2 and then -1, and the second is refused. A stock already
        // below zero is let through, because the refusal is for crossing zero. A code the query
        // did not return starts at 0, so any positive quantity of it is refused.
        double& rest = left[l.STOKKODU];
        const bool enough = rest >= 0;
        rest -= l.MIKTAR;
        if (enough && rest < 0) refuse("negative stock");
    }
    const auto single = [this](const QString& sql, const QVariantList& values) -> BareStatement& {
        return m_statements.single(sql, values);
    };
    if (single(QStringLiteral("select count(*) from fatura where faturano = ? and sirketkodu = ? and faturaturu = ?"),
               {h.FATURANO, h.SIRKETKODU, invoicing::kind::kSatis})
            .number(0) > 0)
        refuse("number in use");
    BareStatement& black =
        m_statements.run(QStringLiteral("select islemturu from karaliste where carikod = ? and sirketkodu = ? and "
                                        "moduladi = ?"),
                         {h.CARIKOD, h.SIRKETKODU, QStringLiteral("FATURA")});
    // One matching row is enough; its content does not matter.
    if (black.fetchOne()) refuse("black list");
    const double limit = single(QStringLiteral("select kreditutari from firmalar where carikod = ? and sirketkodu = ?"),
                                {h.CARIKOD, h.SIRKETKODU})
                             .number(0);
    // An empty document currency is looked up as TL, the same replacement the recount makes, so
    // both speak of the same sums.
    BareStatement& sums = single(
        kept::kAccountSums,
        kept::twice({h.SIRKETKODU, h.CARIKOD, h.DOVIZPARABIRIMI.isEmpty() ? QStringLiteral("TL") : h.DOVIZPARABIRIMI}));
    // Kept for the recount after the save, which adds the new invoice to these figures instead of
    // reading the totals again.
    m_checkedSums = CheckedSums{sums.number(0), sums.number(1)};
    const double owed = sums.number(0) - sums.number(1);
    // A limit of zero or less means no limit. With a limit of 1000 and 800 owed, an invoice of 200
    // reaches the limit exactly and passes, while one of 300 makes 1100 and is refused.
    if (limit > 0 && owed > 0 && h.GENELTOPLAM + owed > limit) refuse("credit limit");
    // The balance rule counts the days from the account's last invoice.
    single(QStringLiteral("select first 1 faturatarihi from fatura where carikod = ? and sirketkodu = ? order by "
                          "faturatarihi desc"),
           {h.CARIKOD, h.SIRKETKODU});
}

// Writes a new invoice and returns its key. The document passed in is changed: header and lines
// receive their keys, so it can be handed on to the other methods afterwards. With commit false
// the rows stay in the open transaction and the caller has to commit.
qint64 BareInvoice::save(invoicing::InvoiceDocument& invoice, bool commit)
{
    const auto n = static_cast<int>(invoice.lines.size());
    // Every key in one statement.
    BareStatement& keys = m_statements.get(
        QStringLiteral(
            "select gen_id(autoincfatura, 1), gen_id(autoincfaturahareketi, %1), gen_id(autoincstokhareketi, %1),"
            " gen_id(autoinccarihareket, 1), gen_id(autoincttutarlari, 1) from rdb$database")
            .arg(n));
    keys.execute();
    keys.fetch(1);
    const auto key = static_cast<qint64>(keys.number(0));
    // Raising a generator by n returns the last number of the reserved block. For three lines and
    // a result of 120, the keys are 118, 119 and 120.
    const auto lastLine = static_cast<qint64>(keys.number(1));
    const auto lastMovement = static_cast<qint64>(keys.number(2));
    const auto ledgerKey = static_cast<qint64>(keys.number(3));
    const auto totalsKey = static_cast<qint64>(keys.number(4));
    keys.close();

    invoicing::InvoiceHeader& h = invoice.header;
    h.KAYITNO = key;
    // The key is also stored as a double, the form in which the dependent rows refer to their
    // document.
    h.EVRAKKAYITNO = static_cast<double>(key);
    h.FATURADURUMU = invoicing::status::kEski;
    BareStatement& header =
        m_statements.get(InvoiceRowValues::insertSql(QStringLiteral("FATURA"), InvoiceRowValues::headerColumns()));
    run(header, InvoiceRowValues::header(h));
    BareStatement& line = m_statements.get(
        InvoiceRowValues::insertSql(QStringLiteral("FATURAHAREKETI"), InvoiceRowValues::lineColumns()));
    for (int i = 0; i < n; ++i) {
        invoicing::InvoiceLine& l = invoice.lines[i];
        // Counts up from the start of the reserved block, so the keys follow the order of the
        // lines: last 120 and n 3 give 118 for the first line.
        l.KAYITNO = lastLine - n + 1 + i;
        l.FATURAKAYITNO = static_cast<double>(key);
        run(line, InvoiceRowValues::line(l.KAYITNO, l));
    }
    // Needs the keys set above, since the posted rows point back to the header's KAYITNO. The
    // movement key passed is the first of its block, not the last.
    post(invoice, lastMovement - n + 1, ledgerKey, totalsKey);
    if (commit) m_tr.commitWrites();
    return key;
}

// Posts an invoice whose header already stands in the database: the header is updated by its
// KAYITNO, and no line is inserted. Beyond the normal postings it writes a cash book row and a
// second ledger row for the payment.
void BareInvoice::postCashSale(const invoicing::InvoiceDocument& invoice)
{
    const auto n = static_cast<int>(invoice.lines.size());
    BareStatement& keys =
        m_statements.get(QStringLiteral("select gen_id(autoincstokhareketi, %1), gen_id(autoinccarihareket, 2),"
                                        " gen_id(autoincttutarlari, 1), gen_id(autoinckasa, 1) from rdb$database")
                             .arg(n));
    keys.execute();
    keys.fetch(1);
    const auto lastMovement = static_cast<qint64>(keys.number(0));
    // Two ledger keys are reserved at once. If 51 comes back, the invoice's row takes 50 and the
    // payment's row 51.
    const auto lastLedger = static_cast<qint64>(keys.number(1));
    const auto totalsKey = static_cast<qint64>(keys.number(2));
    const auto cashKey = static_cast<qint64>(keys.number(3));
    keys.close();
    const invoicing::InvoiceHeader& h = invoice.header;
    // Sets the status to kEski and gives the header the document kind and key that its ledger and
    // cash rows will carry.
    BareStatement& header = m_statements.get(
        QStringLiteral("update fatura set faturadurumu = ?, evrakcinsi = ?, evrakkayitno = ? where kayitno = ? and "
                       "sirketkodu = ?"));
    run(header,
        {invoicing::status::kEski, invoicing::kDocumentKind, static_cast<double>(h.KAYITNO), h.KAYITNO, h.SIRKETKODU});
    m_checkedSums.reset();  // a cash sale writes two account rows: summed after them
    post(invoice, lastMovement - n + 1, lastLedger - 1, totalsKey, CashKeys{cashKey, lastLedger});
    m_tr.commitWrites();
}

// Writes the rows that depend on the header, then recounts the cards. The keys must already be
// reserved by the caller, and the commit is the caller's as well, so the header and its postings
// are committed together.
void BareInvoice::post(const invoicing::InvoiceDocument& invoice, qint64 firstMovementKey, qint64 ledgerKey,
                       qint64 totalsKey, std::optional<CashKeys> cash)
{
    const invoicing::InvoiceHeader& h = invoice.header;
    BareStatement& totals =
        m_statements.get(InvoiceRowValues::insertSql(QStringLiteral("TTUTARLARI"), InvoiceRowValues::totalsColumns()));
    for (const invoicing::CurrencyTotals& t : invoicing::parabiriminegoretoplam(invoice.lines))
        run(totals, InvoiceRowValues::totals(totalsKey, h, t));
    BareStatement& movement = m_statements.get(
        InvoiceRowValues::insertSql(QStringLiteral("STOKHAREKETI"), InvoiceRowValues::movementColumns()));
    // One movement per line, with consecutive keys from the first one given; the caller must have
    // reserved as many keys as there are lines.
    for (qsizetype i = 0; i < invoice.lines.size(); ++i)
        run(movement, InvoiceRowValues::movement(firstMovementKey + i, h, invoice.lines.at(i)));
    BareStatement& ledger = m_statements.get(kLedgerInsert);
    const bool out = outgoing(h);
    // The total stands on one side and zero on the other: an outgoing invoice of 1200 gives BORC
    // 1200 and ALACAK 0, an incoming one the reverse.
    run(ledger, {ledgerKey, h.SIRKETKODU, h.FATURANO, h.FATURATARIHI, h.CARIKOD, h.CARIUNVAN,
                 accounts::movementKindText(accounts::MovementKind::Fatura), h.FATURATURU, out ? h.GENELTOPLAM : 0.0,
                 out ? 0.0 : h.GENELTOPLAM, h.DOVIZPARABIRIMI, static_cast<double>(h.KAYITNO), invoicing::kDocumentKind,
                 h.VADETARIHI, h.DEGISTIRMETARIHI, h.KULLANICI, accounts::lock::kOpen});
    if (cash) {
        // Paid at once: the money into the cash book, the account credited with it.
        BareStatement& book = m_statements.get(QStringLiteral(
            "insert into kasa (kayitno, sirketkodu, evrakturu, evrakkayitno, kasaadi, evrakno, carikod, cariunvan,"
            " islemcinsi, islemtarihi, tutar, parabirimi, islemturu, gelir, gider, aciklama, kilit, kullanici,"
            " degistirmetarihi) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        run(book,
            {cash->cash, h.SIRKETKODU, invoicing::kDocumentKind, static_cast<double>(h.KAYITNO), QStringLiteral("KASA"),
             h.FATURANO, h.CARIKOD, h.CARIUNVAN, QStringLiteral("Nakit"), h.FATURATARIHI, h.GENELTOPLAM,
             h.DOVIZPARABIRIMI, out ? QStringLiteral("Gelir") : QStringLiteral("Gider"), out ? h.GENELTOPLAM : 0.0,
             out ? 0.0 : h.GENELTOPLAM, h.ACIKLAMA, accounts::lock::kOpen, h.KULLANICI, h.DEGISTIRMETARIHI});
        // The same amount on the opposite side. A paid sale of 1200 is debited by the row above
        // and credited here, so it leaves the account's balance as it was.
        run(ledger, {cash->opposite, h.SIRKETKODU, h.FATURANO, h.FATURATARIHI, h.CARIKOD, h.CARIUNVAN,
                     accounts::movementKindText(accounts::MovementKind::Nakit), h.FATURATURU, out ? 0.0 : h.GENELTOPLAM,
                     out ? h.GENELTOPLAM : 0.0, h.DOVIZPARABIRIMI, static_cast<double>(h.KAYITNO),
                     invoicing::kDocumentKind, h.VADETARIHI, h.DEGISTIRMETARIHI, h.KULLANICI, accounts::lock::kOpen});
    }
    // Has to come last: the counts must include the movements and ledger rows written above.
    recountCards(invoice, false);
}

// The flag chooses how a stock's totals are formed. When set, the incoming figures come from the
// rows of the incoming kind and the outgoing figures from those of the outgoing kind; when not
// set, both come from all rows together. It also forces the account's sums to be read afresh.
void BareInvoice::recountCards(const invoicing::InvoiceDocument& invoice, bool twoQuery)
{
    // What the rules require after a document's stock and ledger rows change:
    // each stock's card recounted from its kept totals (sums and average
    // prices), the account's cached balance from its kept totals.
    const invoicing::InvoiceHeader& h = invoice.header;
    // What is left is incoming minus outgoing plus the opening quantity, which the statement reads
    // from the card itself: 100 in, 30 out and an opening quantity of 5 leave 75. Incoming and
    // outgoing are therefore bound twice.
    BareStatement& card =
        m_statements.get(QStringLiteral("update stok set toplamgirismiktari = ?, toplamcikismiktari = ?,"
                                        " kalanstokmiktari = ? - ? + coalesce(stokacilismiktari, 0), ortalistutari = ?,"
                                        " ortsatistutari = ? where stokno = ? and sirketkodu = ?"));
    const QString in = stock::directionText(stock::Direction::In);
    const QString out = stock::directionText(stock::Direction::Out);
    QStringList codes;
    for (const invoicing::InvoiceLine& l : invoice.lines) codes << l.STOKKODU;
    // A stock on two lines is then read and its card updated once.
    codes.removeDuplicates();
    // Each stock's base rows through the key index, every delta of the company in one pass.
    struct Kinds {
        kept::StockSums in, out, all;
    };
    QHash<QString, Kinds> sums;
    BareStatement& base = m_statements.get(kept::kStockBase);
    // The delta query covers the whole company, so rows of stocks that are not on this invoice
    // arrive here too and are dropped. The last argument is the column of the first of six
    // figures: 1 for base rows, 2 for deltas, where the stock code comes first.
    const auto add = [&](const QString& code, const QString& kind, const BareStatement& s, int first) {
        auto it = sums.find(code);
        if (it == sums.end()) return;
        const auto into = [&](kept::StockSums& k) {
            k.in += s.number(first);
            k.out += s.number(first + 1);
            k.inPrice += s.number(first + 2);
            k.inPrices += s.number(first + 3);
            k.outPrice += s.number(first + 4);
            k.outPrices += s.number(first + 5);
        };
        into(it->all);
        if (kind == in) into(it->in);
        if (kind == out) into(it->out);
    };
    for (const QString& code : codes) {
        // The entry must exist before any row is added, otherwise the lookup above would drop the
        // stock's own rows.
        sums.insert(code, {});
        run(base, {h.SIRKETKODU, code});
        while (base.fetchOne()) add(code, base.text(0), base, 1);
        base.close();
    }
    BareStatement& deltas = m_statements.get(kept::kStockDeltas);
    // Runs after the loop over the stocks, when all their entries are in place, so one pass serves
    // the whole invoice.
    run(deltas, {h.SIRKETKODU});
    while (deltas.fetchOne()) add(deltas.text(0), deltas.text(1), deltas, 2);
    deltas.close();
    for (const QString& code : codes) {
        const Kinds& k = sums[code];
        const double totalIn = twoQuery ? k.in.in : k.all.in, totalOut = twoQuery ? k.out.out : k.all.out;
        const double avgIn = twoQuery ? k.in.inAverage() : k.all.inAverage();
        const double avgOut = twoQuery ? k.out.outAverage() : k.all.outAverage();
        run(card, {totalIn, totalOut, totalIn, totalOut, avgIn, avgOut, code, h.SIRKETKODU});
    }
    double debit = 0.0, credit = 0.0;
    if (m_checkedSums && !twoQuery) {
        // A new invoice after the checks: the sums they read and the one
        // account row this save wrote.
        const bool outgoingInvoice = outgoing(h);
        // With 800 debit and 500 credit at the time of the checks, an outgoing invoice of 300
        // gives 1100 and 500. This holds only while exactly one ledger row was written since the
        // checks.
        debit = m_checkedSums->debit + (outgoingInvoice ? h.GENELTOPLAM : 0.0);
        credit = m_checkedSums->credit + (outgoingInvoice ? 0.0 : h.GENELTOPLAM);
        // The remembered sums serve one recount. Used again, they would miss the invoice just
        // added.
        m_checkedSums.reset();
    } else {
        BareStatement& balance = m_statements.get(kept::kAccountSums);
        run(balance, kept::twice({h.SIRKETKODU, h.CARIKOD,
                                  h.DOVIZPARABIRIMI.isEmpty() ? QStringLiteral("TL") : h.DOVIZPARABIRIMI}));
        balance.fetch(1);
        debit = balance.number(0);
        credit = balance.number(1);
        balance.close();
    }
    BareStatement& account = m_statements.get(QStringLiteral(
        "update firmalar set borc = ?, alacak = ?, bakiye = ?, durum = ? where carikod = ? and sirketkodu = ?"));
    // The letter is chosen from a whole number, not from the difference of two doubles, where a
    // tiny residue could stand for a balance. A debit of 1100 against a credit of 500 gives B, the
    // reverse A, and equal sums S.
    const qint64 owed = toKurus(debit - credit);
    run(account, {debit, credit, debit - credit,
                  owed > 0   ? QStringLiteral("B")
                  : owed < 0 ? QStringLiteral("A")
                             : QStringLiteral("S"),
                  h.CARIKOD, h.SIRKETKODU});
}

// Removes what posting wrote to stock and ledger, and the per-currency totals if asked. The header
// and the lines stay. There is no commit, so a caller can post again within the same transaction.
void BareInvoice::unpost(const invoicing::InvoiceDocument& invoice, bool currencyTotals, bool recount)
{
    const invoicing::InvoiceHeader& h = invoice.header;
    BareStatement& s = m_statements.get(
        QStringLiteral("delete from stokhareketi where stokhareketkodu = ? and sirketkodu = ? and islemcinsi = ?"));
    // A movement refers to its invoice by the key as text, while the ledger and the totals refer
    // to it as a double. The source or document kind is part of each condition, because other
    // documents may have the same number.
    run(s, {QString::number(h.KAYITNO), h.SIRKETKODU, stock::sourceKindText(stock::SourceKind::Invoice)});
    run(m_statements.get(
            QStringLiteral("delete from cari_hareket where evrakkayitno = ? and sirketkodu = ? and evrakcinsi = ?")),
        {static_cast<double>(h.KAYITNO), h.SIRKETKODU, invoicing::kDocumentKind});
    if (currencyTotals) {
        run(m_statements.get(
                QStringLiteral("delete from ttutarlari where evrakkayitno = ? and sirketkodu = ? and evrakcinsi = ?")),
            {static_cast<double>(h.KAYITNO), h.SIRKETKODU, invoicing::kDocumentKind});
    }
    // Follows the deletes, so the removed rows no longer count. The flag makes the account's sums
    // come from the database, since remembered sums know nothing of removed rows.
    if (recount) recountCards(invoice, true);
}

// Expects a document that already holds the new amounts, both in the changed line and in the
// header, and an index within its lines. The old postings are deleted and written again in full,
// although a single line changed.
void BareInvoice::change(invoicing::InvoiceDocument& invoice, int changedLine)
{
    // The lines keep their stocks, so the recount after posting again covers
    // every card the old rows touched: counted once, the cards and the
    // balance come out as after counting twice.
    unpost(invoice, true, false);
    const invoicing::InvoiceLine& l = invoice.lines.at(changedLine);
    BareStatement& s = m_statements.get(
        QStringLiteral("update faturahareketi set miktar = ?, miktar2 = ?, buruttutar = ?, nettutar = ?,"
                       " kdvtutari = ?, toplamtutar = ?, dovizlitutar = ? where kayitno = ?"));
    // The changed line is found by its own key, so the document must carry the keys given when it
    // was saved.
    run(s, {l.MIKTAR, l.MIKTAR2, l.BURUTTUTAR, l.NETTUTAR, l.KDVTUTARI, l.TOPLAMTUTAR, l.DOVIZLITUTAR, l.KAYITNO});
    const invoicing::InvoiceHeader& h = invoice.header;
    // The four sums in the header are written from the document as they stand; nothing is added up
    // here.
    run(m_statements.get(
            QStringLiteral("update fatura set nettutar = ?, malzemetutari = ?, kdvtutari = ?, geneltoplam = ?"
                           " where kayitno = ? and sirketkodu = ?")),
        {h.NETTUTAR, h.MALZEMETUTARI, h.KDVTUTARI, h.GENELTOPLAM, h.KAYITNO, h.SIRKETKODU});
    const auto n = static_cast<int>(invoice.lines.size());
    // The old movement, ledger and totals rows are gone, so their replacements need new keys. The
    // invoice and its lines keep theirs.
    BareStatement& keys =
        m_statements.get(QStringLiteral("select gen_id(autoincstokhareketi, %1), gen_id(autoinccarihareket, 1),"
                                        " gen_id(autoincttutarlari, 1) from rdb$database")
                             .arg(n));
    keys.execute();
    keys.fetch(1);
    const auto lastMovement = static_cast<qint64>(keys.number(0));
    const auto ledgerKey = static_cast<qint64>(keys.number(1));
    const auto totalsKey = static_cast<qint64>(keys.number(2));
    keys.close();
    // Also recounts the cards, which was put off when the old rows were removed.
    post(invoice, lastMovement - n + 1, ledgerKey, totalsKey);
    // Removal, update and new postings share this one commit, so others do not see the invoice
    // without its postings.
    m_tr.commitWrites();
}

void BareInvoice::cancel(const invoicing::InvoiceDocument& invoice)
{
    // A cancelled invoice keeps its per-currency totals: it is still shown and printed.
    unpost(invoice, false);
    BareStatement& s =
        m_statements.get(QStringLiteral("update fatura set faturadurumu = ? where kayitno = ? and sirketkodu = ?"));
    // The header is kept and marked with the status kIptal; its lines are not touched.
    run(s, {invoicing::status::kIptal, invoice.header.KAYITNO, invoice.header.SIRKETKODU});
    m_tr.commitWrites();
}

// Deletes the invoice's lines, per-currency totals and header, in that order, so the header goes
// after the rows that refer to it. Stock movements, ledger rows and the cached card totals are not
// touched here; removing those is the work of unpost.
void BareInvoice::erase(const invoicing::InvoiceDocument& invoice)
{
    const invoicing::InvoiceHeader& h = invoice.header;
    BareStatement& s =
        m_statements.get(QStringLiteral("delete from faturahareketi where faturakayitno = ? and sirketkodu = ?"));
    run(s, {static_cast<double>(h.KAYITNO), h.SIRKETKODU});
    run(m_statements.get(
            QStringLiteral("delete from ttutarlari where evrakkayitno = ? and sirketkodu = ? and evrakcinsi = ?")),
        {static_cast<double>(h.KAYITNO), h.SIRKETKODU, invoicing::kDocumentKind});
    run(m_statements.get(QStringLiteral("delete from fatura where kayitno = ? and sirketkodu = ?")),
        {h.KAYITNO, h.SIRKETKODU});
    m_tr.commitWrites();
}

}  // namespace nor::bench
