/*
 * Writes a delivery note, its postings and its invoice as plain SQL rows through cached prepared
 * statements. A note goes through storeNew, then save, then resave or invoice as needed, and erase
 * at the end; the later steps find its rows by the keys that storeNew and save put into the note.
 * Both save and resave hand the totals and stock rows to post, which finishes with recountCards,
 * while erase calls recountCards itself after its deletes. Every public method commits as its last
 * step, so a failure part way leaves that call's writes uncommitted.
 */
#include "barenote.h"

#include "barekept.h"

#include "barestatement.h"
#include "currencytotals.h"
#include "database.h"
#include "deliverynoteposting.h"
#include "documentarithmetic.h"
#include "invoicerowvalues.h"
#include "invoicevocabulary.h"
#include "ledgervocabulary.h"
#include "noterowvalues.h"
#include "ordersvocabulary.h"
#include "transaction.h"

#include <QHash>

namespace nor::bench {
namespace {

// Values go to the placeholders by position, so their order must follow the question marks in the
// SQL. After a select the cursor is left open for the caller to fetch from and close.
void run(BareStatement& s, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) s.bind(i, values.at(i));
    s.execute();
}

// Keys of `n` new rows from a generator in one step: the first of them.
qint64 firstKeys(BarePrepared& statements, const char* generator, int n)
{
    // The count is part of the SQL text, so each different `n` gets its own prepared statement in
    // the cache: notes of 3 and of 5 lines use two.
    BareStatement& keys =
        statements.get(QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(QLatin1String(generator)).arg(n));
    keys.execute();
    keys.fetch(1);
    const auto last = static_cast<qint64>(keys.number(0));
    keys.close();
    // gen_id returns the generator's value after the step. With the generator at 40 and `n` 3 it
    // gives 43, and the caller owns 41, 42 and 43. With `n` 0 the generator does not move and the
    // result is not reserved, so it may only start a loop that writes no rows.
    return last - n + 1;
}

}  // namespace

// Only references are kept, so the transaction and the statement cache must outlive this object.
BareNote::BareNote(Transaction& tr, BarePrepared& statements) : m_tr(tr), m_statements(statements) {}

// Commits on its own, so the header row is already stored when save later updates it by this key.
void BareNote::storeNew(orders::DeliveryNote& note)
{
    note.header.KAYITNO = firstKeys(m_statements, "autoincirsaliye", 1);
    BareStatement& header =
        m_statements.get(InvoiceRowValues::insertSql(QStringLiteral("IRSALIYE"), NoteRowValues::headerColumns()));
    run(header, NoteRowValues::header(note.header));
    m_tr.commitWrites();
}

// Expects the key given by storeNew, because the header is updated here and not inserted. The line
// keys are written back into `note`, and resave needs them to find the changed line's row.
void BareNote::save(orders::DeliveryNote& note)
{
    orders::DeliveryNoteHeader& h = note.header;
    h.IRSALIYEDURUMU = orders::notestatus::kEski;
    // The header also carries its own key as its document key, held as a double like the other
    // document key columns bound here.
    h.EVRAKKAYITNO = static_cast<double>(h.KAYITNO);
    BareStatement& header =
        m_statements.get(QStringLiteral("update irsaliye set irsaliyedurumu = ?, evrakkayitno = ?, malzemetutari = ?,"
                                        " kdvtutari = ?, geneltoplam = ? where kayitno = ? and sirketkodu = ?"));
    run(header,
        {h.IRSALIYEDURUMU, h.EVRAKKAYITNO, h.MALZEMETUTARI, h.KDVTUTARI, h.GENELTOPLAM, h.KAYITNO, h.SIRKETKODU});
    const auto n = static_cast<int>(note.lines.size());
    // One step of the generator reserves the keys of all the lines, instead of one round trip a
    // line.
    qint64 key = firstKeys(m_statements, "autoincirsaliyehareketi", n);
    BareStatement& line =
        m_statements.get(InvoiceRowValues::insertSql(QStringLiteral("IRSALIYEHAREKETI"), NoteRowValues::lineColumns()));
    for (orders::DeliveryNoteLine& l : note.lines) {
        l.KAYITNO = key++;
        l.IRSALIYEKAYITNO = static_cast<double>(h.KAYITNO);
        run(line, NoteRowValues::line(l));
    }
    // The postings go in before the commit, so the lines and their stock rows are stored together
    // or not at all.
    post(note);
    m_tr.commitWrites();
}

// Adds rows without looking for earlier ones, so a note posted before must have its totals and
// stock rows deleted first, as resave does; otherwise they would count twice. It leaves the commit
// to the caller.
void BareNote::post(const orders::DeliveryNote& note)
{
    const orders::DeliveryNoteHeader& h = note.header;
    const QList<invoicing::CurrencyTotals> totals = orders::parabiriminegoretoplam(note.lines);
    qint64 totalsKey = firstKeys(m_statements, "autoincttutarlari", static_cast<int>(totals.size()));
    BareStatement& total =
        m_statements.get(InvoiceRowValues::insertSql(QStringLiteral("TTUTARLARI"), InvoiceRowValues::totalsColumns()));
    for (const invoicing::CurrencyTotals& t : totals) run(total, NoteRowValues::totals(totalsKey++, h, t));
    const QList<stock::StockMovement> rows = orders::DeliveryNotePosting::stockRows(note);
    qint64 movementKey = firstKeys(m_statements, "autoincstokhareketi", static_cast<int>(rows.size()));
    BareStatement& movement = m_statements.get(
        InvoiceRowValues::insertSql(QStringLiteral("STOKHAREKETI"), InvoiceRowValues::movementColumns()));
    for (const stock::StockMovement& m : rows) run(movement, NoteRowValues::movement(movementKey++, h, m));
    // Has to follow the inserts, since the cards are to reflect the rows just written.
    recountCards(note);
}

void BareNote::recountCards(const orders::DeliveryNote& note)
{
    // Each stock's card from its kept totals, as the rules require after its rows change.
    BareStatement& card = m_statements.get(
        QStringLiteral("update stok set toplamgirismiktari = ?, toplamcikismiktari = ?,"
                       " kalanstokmiktari = ? - ? + coalesce(stokacilismiktari, 0) where stokno = ? and"
                       " sirketkodu = ?"));
    QStringList codes;
    for (const orders::DeliveryNoteLine& l : note.lines) codes << l.STOKKODU;
    // A stock on two lines must be read once: the base sums below are added into its entry, so a
    // repeated code would double them.
    codes.removeDuplicates();
    // Each stock's base rows through the key index, every delta of the company in one pass.
    QHash<QString, std::pair<double, double>> found;
    // Starting each stock at zero does two jobs: a stock with no total rows left still gets its
    // card written, with zeros, and the delta pass can tell this note's stocks from the company's
    // others.
    for (const QString& code : codes) found.insert(code, {0.0, 0.0});
    BareStatement& base = m_statements.get(kept::kStockBase);
    for (const QString& code : codes) {
        run(base, {note.header.SIRKETKODU, code});
        // There is one base row for each movement kind, so the quantities in and out are added up
        // over the kinds.
        while (base.fetchOne()) {
            found[code].first += base.number(1);
            found[code].second += base.number(2);
        }
        base.close();
    }
    BareStatement& deltas = m_statements.get(kept::kStockDeltas);
    run(deltas, {note.header.SIRKETKODU});
    while (deltas.fetchOne())
        if (auto it = found.find(deltas.text(0)); it != found.end()) {
            // The delta rows begin with the stock code, which puts the quantities at columns 2 and
            // 3 here, against 1 and 2 in the base rows.
            it->first += deltas.number(2);
            it->second += deltas.number(3);
        }
    deltas.close();
    for (const QString& code : codes) {
        const auto [in, out] = found.value(code);
        // The sums are bound twice, first for the two total columns and then for the remaining
        // quantity. With 10 in, 3 out and an opening quantity of 5, the card shows 10 - 3 + 5 =
        // 12.
        run(card, {in, out, in, out, code, note.header.SIRKETKODU});
    }
}

// `changedLine` is an index into the note's lines and must be in range. Only that line's
// quantities and amounts are rewritten, but the postings are rebuilt from all the lines, so the
// others must be present and current in `note`.
void BareNote::resave(const orders::DeliveryNote& note, int changedLine)
{
    const orders::DeliveryNoteHeader& h = note.header;
    // The old stock rows must go before post adds the new ones. They are found by the note's key
    // as text plus the kind, which keeps rows of other kinds with the same number out of the
    // delete.
    BareStatement& s = m_statements.get(
        QStringLiteral("delete from stokhareketi where stokhareketkodu = ? and sirketkodu = ? and islemcinsi = ?"));
    run(s, {QString::number(h.KAYITNO), h.SIRKETKODU, orders::kNoteStockKind});
    run(m_statements.get(
            QStringLiteral("delete from ttutarlari where evrakkayitno = ? and sirketkodu = ? and evrakcinsi = ?")),
        {static_cast<double>(h.KAYITNO), h.SIRKETKODU, orders::kNoteTotalsKind});
    const orders::DeliveryNoteLine& l = note.lines.at(changedLine);
    run(m_statements.get(
            QStringLiteral("update irsaliyehareketi set miktar = ?, miktar2 = ?, buruttutar = ?, nettutar = ?,"
                           " kdvtutari = ?, toplamtutar = ?, dovizlitutar = ? where kayitno = ? and sirketkodu = ?")),
        {l.MIKTAR, l.MIKTAR2, l.BURUTTUTAR, l.NETTUTAR, l.KDVTUTARI, l.TOPLAMTUTAR, l.DOVIZLITUTAR, l.KAYITNO,
         h.SIRKETKODU});
    run(m_statements.get(
            QStringLiteral("update irsaliye set malzemetutari = ?, kdvtutari = ?, geneltoplam = ? where kayitno = ?"
                           " and sirketkodu = ?")),
        {h.MALZEMETUTARI, h.KDVTUTARI, h.GENELTOPLAM, h.KAYITNO, h.SIRKETKODU});
    // The cards are recounted once, in here, after both the delete and the new rows.
    post(note);
    m_tr.commitWrites();
}

// Works on copies of the header and lines, so the new invoice key does not reach the caller's
// document.
void BareNote::invoice(const invoicing::InvoiceDocument& invoice, qint64 noteKey)
{
    // Only the key is set on this copy. Since erase looks the invoice up by the note's key and
    // kind in the header row, the caller's header must already hold them.
    invoicing::InvoiceHeader h = invoice.header;
    h.KAYITNO = firstKeys(m_statements, "autoincfatura", 1);
    BareStatement& header =
        m_statements.get(InvoiceRowValues::insertSql(QStringLiteral("FATURA"), InvoiceRowValues::headerColumns()));
    run(header, InvoiceRowValues::header(h));
    const auto n = static_cast<int>(invoice.lines.size());
    qint64 key = firstKeys(m_statements, "autoincfaturahareketi", n);
    BareStatement& line = m_statements.get(
        InvoiceRowValues::insertSql(QStringLiteral("FATURAHAREKETI"), InvoiceRowValues::lineColumns()));
    for (invoicing::InvoiceLine l : invoice.lines) {
        // Each line is tied to the header by the key just drawn, not by whatever the caller's line
        // held.
        l.FATURAKAYITNO = static_cast<double>(h.KAYITNO);
        run(line, InvoiceRowValues::line(key++, l));
    }
    const QList<invoicing::CurrencyTotals> totals = invoicing::parabiriminegoretoplam(invoice.lines);
    qint64 totalsKey = firstKeys(m_statements, "autoincttutarlari", static_cast<int>(totals.size()));
    BareStatement& total =
        m_statements.get(InvoiceRowValues::insertSql(QStringLiteral("TTUTARLARI"), InvoiceRowValues::totalsColumns()));
    for (const invoicing::CurrencyTotals& t : totals) run(total, InvoiceRowValues::totals(totalsKey++, h, t));
    BareStatement& ledger = m_statements.get(QStringLiteral(
        "insert into cari_hareket (kayitno, sirketkodu, evrakno, islemtarihi, carikod, cariunvan, islemturu, aciklama,"
        " borc, alacak, parabirimi, evrakkayitno, evrakcinsi, kullanici, kilit) values (?, ?, ?, ?, ?, ?, ?, ?, ?,"
        " ?, ?, ?, ?, ?, ?)"));
    // The account row debits the invoice total and credits nothing. It is filed under the note's
    // key and kind, not the invoice's, and erase deletes it by that pair.
    run(ledger,
        {firstKeys(m_statements, "autoinccarihareket", 1), h.SIRKETKODU, h.FATURANO, h.FATURATARIHI, h.CARIKOD,
         h.CARIUNVAN, accounts::movementKindText(accounts::MovementKind::Fatura), h.FATURATURU, h.GENELTOPLAM, 0.0,
         accounts::currency::kTl, static_cast<double>(noteKey), orders::kNoteKind, h.KULLANICI, accounts::lock::kOpen});
    BareStatement& balance = m_statements.get(kept::kAccountSums);
    // The same three values serve the base table and the delta table. The sum yields one row even
    // when nothing matches; its nulls then read as 0.
    run(balance, kept::twice({h.SIRKETKODU, h.CARIKOD, accounts::currency::kTl}));
    balance.fetch(1);
    const double debit = balance.number(0), credit = balance.number(1);
    balance.close();
    BareStatement& account = m_statements.get(
        QStringLiteral("update firmalar set borc = ?, alacak = ?, bakiye = ? where carikod = ? and sirketkodu = ?"));
    // The balance is debit less credit: 1200 against 500 gives 700, and a negative figure means
    // the credits are larger.
    run(account, {debit, credit, debit - credit, h.CARIKOD, h.SIRKETKODU});
    m_tr.commitWrites();
}

void BareNote::erase(const orders::DeliveryNote& note)
{
    const orders::DeliveryNoteHeader& h = note.header;
    const QVariant key = static_cast<double>(h.KAYITNO);
    // The note's invoice (one at most), its lines by their own index.
    BareStatement& found = m_statements.run(
        QStringLiteral("select kayitno from fatura where sirketkodu = ? and evrakkayitno = ? and evrakcinsi = ?"),
        {h.SIRKETKODU, key, orders::kNoteKind});
    // The invoice key has to be read before the header row is deleted below, as it is the only way
    // to the invoice's lines and totals. The column is read only when a row was fetched.
    const bool invoiced = found.fetch(1) == 1;
    const double invoiceKey = invoiced ? found.number(0) : 0.0;
    found.close();
    if (invoiced) {
        run(m_statements.get(QStringLiteral("delete from faturahareketi where sirketkodu = ? and faturakayitno = ?")),
            {h.SIRKETKODU, invoiceKey});
        run(m_statements.get(
                QStringLiteral("delete from ttutarlari where evrakkayitno = ? and sirketkodu = ? and evrakcinsi = ?")),
            {invoiceKey, h.SIRKETKODU, invoicing::kDocumentKind});
    }
    // Both tables file their row under the note's key and kind, so one condition serves them; for
    // a note without an invoice it simply matches nothing.
    for (const char* table : {"fatura", "cari_hareket"}) {
        run(m_statements.get(
                QStringLiteral("delete from %1 where sirketkodu = ? and evrakkayitno = ? and evrakcinsi = ?")
                    .arg(QLatin1String(table))),
            {h.SIRKETKODU, key, orders::kNoteKind});
    }
    run(m_statements.get(
            QStringLiteral("delete from ttutarlari where evrakkayitno = ? and sirketkodu = ? and evrakcinsi = ?")),
        {key, h.SIRKETKODU, orders::kNoteTotalsKind});
    // This table holds the document key as text, so it is bound as a string, unlike the numeric
    // keys above.
    run(m_statements.get(
            QStringLiteral("delete from stokhareketi where stokhareketkodu = ? and sirketkodu = ? and islemcinsi = ?")),
        {QString::number(h.KAYITNO), h.SIRKETKODU, orders::kNoteStockKind});
    run(m_statements.get(QStringLiteral("delete from irsaliyehareketi where irsaliyekayitno = ? and sirketkodu = ?")),
        {key, h.SIRKETKODU});
    run(m_statements.get(QStringLiteral("delete from irsaliye where kayitno = ? and sirketkodu = ?")),
        {h.KAYITNO, h.SIRKETKODU});
    // The stock codes come from `note` in memory, so the recount still works with the line rows
    // gone. It must come after the stock rows are deleted.
    recountCards(note);
    m_tr.commitWrites();
}

}  // namespace nor::bench
