/*
 * Checks a sample of accounts, invoices and stocks by working their figures out again from the
 * detail rows and comparing them with what the cards and headers store. run() is the entry: it
 * clears the state, checks the sampled accounts, then the sampled invoices, and each invoice found
 * leads on to some of the stocks on its lines. The check methods return nothing; they append a
 * text to m_problems, and run() tells a failed section by the growth of that list. A record that
 * is not found is itself a problem and ends the check of that record only.
 */
#include "benchchecks.h"

#include "accountbalance.h"
#include "benchsize.h"
#include "decimal.h"
#include "documenttotals.h"
#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "kepttotals.h"
#include "ledgerconsistency.h"
#include "ledgerposting.h"
#include "query.h"
#include "stockledger.h"
#include "transaction.h"

#include <QSet>

namespace nor::bench {
namespace {

// How many evenly spaced steps the accounts and the invoices are each sampled in.
constexpr int kSample = 20;

// Amounts count as equal when they round to the same kuruş, so the tiny remainders of adding
// doubles are not reported as differences.
bool sameKurus(double a, double b)
{
    return toKurus(a) == toKurus(b);
}

}  // namespace

// The database and the transaction are held by reference, so both must outlive this object.
BenchChecks::BenchChecks(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks))
{}

// Takes all heavy accounts first and then spreads kSample picks over the rest of the numbering.
// With 1000 accounts the picks are 1, 51, 101 and so on up to 951, that is C0000001 to C0000951.
// When the landmarks give no account count, only the heavy accounts are checked.
QStringList BenchChecks::sampleAccounts() const
{
    QStringList codes;
    for (int h = 1; h <= BenchSize::kHeavyAccounts; ++h) codes << BenchSize::accountCode(h);
    const qint64 n = m_landmarks.accounts;
    for (int i = 0; n > 0 && i < kSample; ++i) codes << BenchSize::accountCode(static_cast<int>(1 + i * n / kSample));
    // A heavy account can also be one of the spaced picks, and with fewer accounts than kSample
    // the division gives the same number several times: 5 accounts give 1 for the first four
    // steps.
    codes.removeDuplicates();
    return codes;
}

QStringList BenchChecks::run()
{
    QStringList lines;
    m_problems.clear();
    m_accounts = m_stocks = m_invoices = 0;
    // A check fails by adding to m_problems and in no other way, so a new check must report there
    // or its section will read "ok".
    const auto section = [&](const QString& what, const std::function<void()>& check) {
        const qsizetype before = m_problems.size();
        check();
        lines << QStringLiteral("check %1: %2")
                     .arg(what, m_problems.size() == before ? QStringLiteral("ok") : QStringLiteral("FAILED"));
    };
    section(QStringLiteral("cached balances and ledger consistency"), [&] {
        for (const QString& code : sampleAccounts()) checkAccount(code);
    });
    section(QStringLiteral("invoice totals and postings, stock totals"), [&] {
        // The big invoice comes first, then the spaced keys. Starting at step 1 leaves out key 1,
        // which is the default big invoice; 1000 invoices give the keys 51, 101 and so on up to
        // 951.
        checkInvoice(m_landmarks.bigInvoice);
        for (int i = 1; m_landmarks.invoices > 0 && i < kSample; ++i)
            checkInvoice(1 + i * m_landmarks.invoices / kSample);
    });
    // The counters grow only for records that were found, so these numbers can be lower than the
    // size of the sample.
    lines
        << QStringLiteral("checked %1 accounts, %2 invoices, %3 stocks").arg(m_accounts).arg(m_invoices).arg(m_stocks);
    for (const QString& p : m_problems) lines << QStringLiteral("  ") + p;
    return lines;
}

// Reads the account's card, sums its ledger in the card's own currency and compares the two. It
// then adds what the ledger consistency routine and the kept totals report for the same account.
void BenchChecks::checkAccount(const QString& code)
{
    Query card(m_db, m_tr);
    card.prepare(QStringLiteral(
        "select sirketkodu, hesapparabirimi, borc, alacak, bakiye, durum from firmalar where carikod = :c"));
    card.bind(QStringLiteral("c"), code);
    card.execute();
    if (!card.next()) {
        m_problems << QStringLiteral("%1: no card").arg(code);
        return;
    }
    ++m_accounts;
    // The card is looked up by code alone; the company it names limits the checks that follow.
    const accounts::AccountRef account{card.value(0).toString(), code};
    const accounts::BalanceFigures sum = accounts::AccountBalance(m_db, m_tr).sum(account, card.value(1).toString());
    // The three amounts are compared in kuruş, but the side letter has to match the card's text
    // exactly.
    if (!sameKurus(sum.borc, card.value(2).toDouble()) || !sameKurus(sum.alacak, card.value(3).toDouble()) ||
        !sameKurus(sum.bakiye(), card.value(4).toDouble()) ||
        accounts::balanceSideLetter(sum.side()) != card.value(5).toString())
        m_problems << QStringLiteral("%1: cached %2 / %3 / %4 %5, ledger %6 / %7 / %8")
                          .arg(code, card.value(2).toString(), card.value(3).toString(), card.value(4).toString(),
                               card.value(5).toString())
                          .arg(sum.borc, 0, 'f', 2)
                          .arg(sum.alacak, 0, 'f', 2)
                          .arg(sum.bakiye(), 0, 'f', 2);
    const QStringList differences = accounts::LedgerConsistency(m_db, m_tr)
                                        .carihesapkontrolu(account.company, code, accounts::ConsistencySections{});
    for (const QString& d : differences) m_problems << QStringLiteral("%1: %2").arg(code, d);
    checkKept(QStringLiteral("CARI_TOPLAM"), account.company, QStringLiteral("CARIKOD"), code);
}

// Shared by accounts and stocks, which differ only in the name of the total and the key column.
// Every difference found becomes a problem of its own, with its figures to four decimals.
void BenchChecks::checkKept(const QString& total, const QString& company, const QString& column, const QString& code)
{
    const data::KeptTotals::Check c =
        data::KeptTotals(m_db).check(data::KeptTotals::of(total), company, {{column, code}});
    for (const data::KeptTotals::Difference& d : c.differences) {
        QStringList figures;
        for (double v : d.difference) figures << QString::number(v, 'f', 4);
        m_problems << QStringLiteral("%1: kept totals %2 differ from the rows by %3")
                          .arg(code, total, figures.join(QStringLiteral(" / ")));
    }
}

// One statement reads the card's totals together with the sums of its movements, limited to the
// same stock and company.
void BenchChecks::checkStock(const QString& company, const QString& code)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral(
        "select s.toplamgirismiktari, s.toplamcikismiktari, s.kalanstokmiktari, s.stokacilismiktari,"
        " (select sum(h.girismiktar) from stokhareketi h where h.stokno = s.stokno and h.sirketkodu = s.sirketkodu),"
        " (select sum(h.cikismiktar) from stokhareketi h where h.stokno = s.stokno and h.sirketkodu = s.sirketkodu)"
        " from stok s where s.stokno = :s and s.sirketkodu = :c"));
    q.bind(QStringLiteral("s"), code);
    q.bind(QStringLiteral("c"), company);
    q.execute();
    if (!q.next()) {
        m_problems << QStringLiteral("%1: no stock card").arg(code);
        return;
    }
    ++m_stocks;
    checkKept(QStringLiteral("STOK_TOPLAM"), company, QStringLiteral("STOKNO"), code);
    const double in = q.value(4).toDouble(), out = q.value(5).toDouble();
    // Quantities are compared as they are, without rounding to kuruş. The remaining quantity must
    // be in minus out plus the opening quantity: 100 in, 30 out and 5 at opening must leave 75.
    if (q.value(0).toDouble() != in || q.value(1).toDouble() != out ||
        q.value(2).toDouble() != in - out + q.value(3).toDouble())
        m_problems << QStringLiteral("%1: card %2 / %3 / %4, movements %5 / %6")
                          .arg(code, q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                          .arg(in)
                          .arg(out);
}

// Totals the invoice again from its lines, then looks at the account and stock rows posted for it,
// and last at the stocks on its lines.
void BenchChecks::checkInvoice(qint64 key)
{
    // A sampled key may belong to any company, so the company is read from the invoice row instead
    // of being taken from the landmarks.
    const QString company = [&] {
        return Query::scalar(m_db, m_tr, QStringLiteral("select sirketkodu from fatura where kayitno = :k"),
                             {{QStringLiteral("k"), key}})
            .toString();
    }();
    const std::optional<invoicing::InvoiceDocument> doc =
        invoicing::InvoiceRepository(m_db, m_tr).document(company, key);
    if (!doc) {
        m_problems << QStringLiteral("invoice %1: not found").arg(key);
        return;
    }
    ++m_invoices;
    const invoicing::InvoiceHeader& stored = doc->header;
    // The totals are worked out on a copy, which leaves the stored header as it was for the
    // comparison.
    invoicing::InvoiceHeader computed = stored;
    invoicing::toplama1(computed, doc->lines);
    // The message quotes only the grand total, so two equal figures in it mean that KDVTUTARI or
    // MALZEMETUTARI differs.
    if (!sameKurus(computed.GENELTOPLAM, stored.GENELTOPLAM) || !sameKurus(computed.KDVTUTARI, stored.KDVTUTARI) ||
        !sameKurus(computed.MALZEMETUTARI, stored.MALZEMETUTARI))
        m_problems << QStringLiteral("invoice %1: header %2, lines give %3")
                          .arg(key)
                          .arg(stored.GENELTOPLAM, 0, 'f', 2)
                          .arg(computed.GENELTOPLAM, 0, 'f', 2);

    // Its postings: one account row of the grand total, one stock row a line.
    const accounts::DocumentLink link{company, invoicing::kDocumentKind, key, {}};
    const QList<accounts::LedgerRow> ledger =
        accounts::LedgerPosting(m_db, m_tr, accounts::PostingContext{}).documentRows(link);
    double posted = 0.0;
    // Adding both sides gives the amount whichever side the row is on: 1180 in borc and 0 in
    // alacak makes 1180.
    for (const accounts::LedgerRow& r : ledger) posted += r.posting.borc + r.posting.alacak;
    if (ledger.size() != 1 || !sameKurus(posted, stored.GENELTOPLAM))
        m_problems
            << QStringLiteral("invoice %1: %2 account rows of %3").arg(key).arg(ledger.size()).arg(posted, 0, 'f', 2);
    const stock::StockDocumentLink stockLink{company, invoicing::kStockSourceKind, key};
    const QList<stock::StockLedgerRow> movements = stock::StockLedger(m_db, m_tr).documentRows(stockLink);
    if (movements.size() != doc->lines.size())
        m_problems << QStringLiteral("invoice %1: %2 lines, %3 stock rows")
                          .arg(key)
                          .arg(doc->lines.size())
                          .arg(movements.size());
    // At most five different stocks are checked per invoice, which keeps the thousand-line invoice
    // from checking every stock it holds. The set is new for each invoice, so a stock found on two
    // invoices is checked and counted twice.
    QSet<QString> seen;
    for (const invoicing::InvoiceLine& l : doc->lines) {
        if (seen.size() >= 5) break;
        if (!seen.contains(l.STOKKODU)) {
            seen.insert(l.STOKKODU);
            checkStock(company, l.STOKKODU);
        }
    }
}

}  // namespace nor::bench
