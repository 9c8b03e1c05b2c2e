/*
 * Defines the three database sizes as row counts and derives from them the expected disk space and
 * number of rows. It also holds the fixed company list and the code formats, which BenchChecks
 * uses to address accounts by number. A count added to a size has to be brought into both
 * estimatedBytes() and totalRows() to show up in the estimates.
 */
#include "benchsize.h"

#include <QList>

namespace nor::bench {
namespace {

// Bytes per row on disk with the table's indexes, rounded up from the file
// sizes of generated databases (8 KiB pages, the pages as full as inserts
// leave them).
constexpr qint64 kInvoiceBytes = 550;       // FATURA + its TTUTARLARI row
constexpr qint64 kLineBytes = 455;          // FATURAHAREKETI
constexpr qint64 kMovementBytes = 350;      // STOKHAREKETI
constexpr qint64 kLedgerBytes = 320;        // CARI_HAREKET
constexpr qint64 kAccountBytes = 445;       // FIRMALAR
constexpr qint64 kStockBytes = 350;         // STOK
constexpr qint64 kVoucherBytes = 245;       // KASA, BANKA
constexpr qint64 kVoucherLineBytes = 700;   // GMUHASEBE1 with its indexes
constexpr qint64 kNoteBytes = 520;          // IRSALIYE + its TTUTARLARI row
constexpr qint64 kNoteLineBytes = 440;      // IRSALIYEHAREKETI
constexpr qint64 kOrderBytes = 600;         // SIPARIS + its TTUTARLARI row, estimated from the note's
constexpr qint64 kOrderLineBytes = 440;     // SIPARISHAREKETI, as the note's lines
constexpr qint64 kPaperBytes = 450;         // CEKLER / SENETLER, estimated
constexpr qint64 kWorkOrderBytes = 650;     // ISPROGRAMI with its six indexes, estimated
constexpr qint64 kTransportJobBytes = 700;  // NAKLIYE with its indexes, estimated
constexpr qint64 kSiteRowBytes = 330;       // SANTIYEHAREKET with its indexes, estimated from the ledger's
constexpr qint64 kContractBytes = 600;      // SOZLESME with its three indexes, estimated
// The starting point of the estimate before any row is counted: 16 MiB, or 16,777,216 bytes.
constexpr qint64 kEmptySchema = 16LL << 20;

}  // namespace

// Returns a filled size for the exact names that names() lists and nothing for any other, so a new
// size needs an entry in both. The counts hang together: small has 6 lines per invoice, medium and
// large have 5.
std::optional<BenchSize> BenchSize::named(const QString& name)
{
    BenchSize s;
    s.name = name;
    if (name == QLatin1String("small")) {
        s.accounts = 1000;
        s.stocks = 1000;
        s.invoices = 1000;
        s.lines = 6000;
        s.ledgerRows = 12000;
        s.heavyRows = 2000;
        s.cashRows = 500;
        s.bankRows = 500;
        s.chartAccounts = 300;
        s.voucherLines = 20000;
        s.heavyVoucherLines = 2000;
        s.notes = 1000;
        s.noteLines = 6000;
        s.orders = 500;
        s.orderLines = 3000;
        s.papers = 2000;
        s.workOrders = 2000;
        s.transportJobs = 2000;
        s.siteRows = 5000;
        s.contracts = 2000;
        return s;
    }
    if (name == QLatin1String("medium")) {
        s.accounts = 100000;
        s.stocks = 100000;
        s.invoices = 200000;
        s.lines = 1000000;
        s.ledgerRows = 2000000;
        s.heavyRows = 100000;
        s.cashRows = 100000;
        s.bankRows = 100000;
        s.chartAccounts = 1000;
        s.voucherLines = 1000000;
        s.heavyVoucherLines = 100000;
        s.notes = 200000;
        s.noteLines = 1000000;
        s.orders = 100000;
        s.orderLines = 500000;
        s.papers = 500000;
        s.workOrders = 200000;
        s.transportJobs = 200000;
        s.siteRows = 200000;
        s.contracts = 200000;
        return s;
    }
    if (name == QLatin1String("large")) {
        s.accounts = 300000;
        s.stocks = 600000;
        s.invoices = 1000000;
        s.lines = 5000000;
        s.ledgerRows = 5000000;
        s.heavyRows = 100000;
        s.cashRows = 250000;
        s.bankRows = 250000;
        s.chartAccounts = 1500;
        s.voucherLines = 5000000;
        s.heavyVoucherLines = 100000;
        s.notes = 1000000;
        s.noteLines = 5000000;
        s.orders = 1000000;
        s.orderLines = 5000000;
        s.papers = 1500000;
        s.workOrders = 1000000;
        s.transportJobs = 1000000;
        s.siteRows = 1000000;
        s.contracts = 1000000;
        return s;
    }
    return std::nullopt;
}

// Moves ledgerRows by the same amount as the cash rows, so the rest of the ledger keeps its size.
// Going from 500 to 2000 cash rows on the small size lifts the ledger from 12000 to 13500. The
// difference must be taken before cashRows is overwritten.
void BenchSize::setCashRows(int rows)
{
    ledgerRows += qint64(rows) - cashRows;
    cashRows = rows;
}

QStringList BenchSize::names()
{
    return {QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large")};
}

// Invoice lines and delivery note lines each carry the cost of a stock movement as well, while
// order lines do not. On the small size the invoice lines come to 6000 × (455 + 350) = 4,830,000
// bytes. The chart accounts and the two heavy counts are not added. The casts keep the products in
// 64 bits.
qint64 BenchSize::estimatedBytes() const
{
    return kEmptySchema + invoices * kInvoiceBytes + lines * (kLineBytes + kMovementBytes) + ledgerRows * kLedgerBytes +
           qint64(accounts) * kAccountBytes + qint64(stocks) * kStockBytes +
           qint64(cashRows + bankRows) * kVoucherBytes + voucherLines * kVoucherLineBytes + qint64(notes) * kNoteBytes +
           noteLines * (kNoteLineBytes + kMovementBytes) + qint64(orders) * kOrderBytes + orderLines * kOrderLineBytes +
           qint64(papers) * kPaperBytes + qint64(workOrders) * kWorkOrderBytes +
           qint64(transportJobs) * kTransportJobBytes + siteRows * kSiteRowBytes + qint64(contracts) * kContractBytes;
}

// Invoices, notes and orders count twice for their TTUTARLARI row, and invoice and note lines
// count twice for their stock movement. The small size comes to 80,000 rows.
qint64 BenchSize::totalRows() const
{
    return qint64(invoices) * 2 + lines * 2 + ledgerRows + accounts + stocks + cashRows + bankRows + voucherLines +
           qint64(notes) * 2 + noteLines * 2 + qint64(orders) * 2 + orderLines + papers + workOrders + transportJobs +
           siteRows + contracts;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList& BenchSize::companies()
{
    static const QStringList codes{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    return codes;
}

// There are as many shares as companies() has codes, and they add up to 100.
const QList<int>& BenchSize::companyShares()
{
    static const QList<int> shares{60, 25, 15};
    return shares;
}

// Pads to seven digits, so 51 becomes C0000051. Number 1 gives C0000001, the default heavy account
// of BenchLandmarks.
QString BenchSize::accountCode(int number)
{
    return QStringLiteral("C%1").arg(number, 7, 10, QLatin1Char('0'));
}

// The zeros make the codes sort as text in the order of their numbers, up to 9,999,999.
QString BenchSize::stockCode(int number)
{
    return QStringLiteral("STK%1").arg(number, 7, 10, QLatin1Char('0'));
}

// The same text as the default busySite of BenchLandmarks; the two have to be changed together.
QString BenchSize::busySite()
{
    return QStringLiteral("PRJ-0001");
}

}  // namespace nor::bench
