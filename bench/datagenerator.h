#pragma once

#include "benchsize.h"
#include "turkishnames.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace nor {
class Database;
class Query;
}  // namespace nor

namespace nor::bench {

/// Rows written per table.
struct GeneratedCounts {
    qint64 companies = 0;
    qint64 accounts = 0;
    qint64 stocks = 0;
    qint64 invoices = 0;
    qint64 lines = 0;
    qint64 notes = 0;
    qint64 noteLines = 0;
    qint64 orders = 0;
    qint64 orderLines = 0;
    qint64 cheques = 0;
    qint64 notesPayable = 0;  ///< promissory notes (`SENETLER`)
    qint64 currencyTotals = 0;
    qint64 stockMovements = 0;
    qint64 ledgerRows = 0;
    qint64 cashRows = 0;
    qint64 bankRows = 0;
    qint64 voucherLines = 0;
    qint64 workOrders = 0;
    qint64 transportJobs = 0;
    qint64 siteRows = 0;
    qint64 contracts = 0;
    qint64 runningBalancesWritten = 0;
};

/// @brief Fills a new database (made by `NewDatabase::create`) with ten
/// years of a busy firm's documents, in the shapes the program's own
/// postings write them, so that the program opens it like a customer's.
///
/// Every invoice's lines are computed with the invoice's line arithmetic
/// (`topla`) and its header with the document totals (`toplama1`); it posts
/// one stock row per line (`ISLEMCINSI` "FATURA", `STOKHAREKETKODU` its
/// key), one ledger row (`EVRAKCINSI` "FTR", `EVRAKKAYITNO` its key) and
/// its per-currency totals. Delivery notes are computed with their own
/// arithmetic and post their lines' stock rows ("İRSALİYE") and per-currency
/// totals ("İRS"). Orders and quotations are computed with the same
/// arithmetic and keep their per-currency totals ("SPR"), the older ones
/// delivered; cheques and notes are customers' papers in the portfolio,
/// completed by their posting's own rules with their account rows. Cash and bank vouchers post their ledger rows
/// ("Nakit", "Havale"); manual rows ("C.Hareket") fill the ledger to its
/// size. The cards come last, with the cached balances and stock totals
/// equal to the sums of their rows (the rules of `AccountBalance` and
/// `StockQuantities`), and the heavy accounts get their rows' running
/// balances from the ledger window's own balance update.
///
/// Domestic transport jobs, the site ledgers' rows and then the installation
/// contracts come last, each from a random sequence of its own, so that every
/// table filled before them is the same with or without them.
///
/// Rows go in through prepared statements with bound values, committed
/// every 50,000 rows; keys are counted here and the generators are moved
/// past them at the end. The same seed gives the same database.
class DataGenerator {
public:
    using Progress = std::function<void(const QString& phase, qint64 done, qint64 total)>;

    DataGenerator(Database& db, BenchSize size, quint64 seed, QDate today);
    ~DataGenerator();
    DataGenerator(const DataGenerator&) = delete;
    DataGenerator& operator=(const DataGenerator&) = delete;

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    GeneratedCounts run();
    /// Only the installation contracts, into a database this generator
    /// made at the same size and seed: the rows run() writes after the site
    /// rows (their keys from the table's generator), the table's plain
    /// indexes built from them at the end.
    GeneratedCounts addContracts();
    /// The indexes run() left off while it wrote and built at its end from
    /// the rows (their statistics are fresh).
    [[nodiscard]] const QStringList& rebuiltIndexes() const { return m_rebuiltIndexes; }

    /// The user name stamped on every generated row (`KULLANICI`).
    static const QString kUser;

private:
    struct Account;
    struct Stock;
    struct LedgerRow;
    class Inserts;

    void buildAccounts();
    void buildStocks();
    void writeCompanies();
    void writeInvoices();
    void writeInvoice(qint64 key, int company, int account, bool sale, int lineCount, int day);
    void writeDeliveryNotes();
    void writeDeliveryNote(qint64 key, int company, int account, bool sale, int lineCount, int day);
    void writeOrders();
    void writeOrder(qint64 key, int company, int accountIndex, int lineCount, int day);
    void writePapers();
    void writeVouchers();
    void writeWorkOrders();
    void writeTransportJobs();
    void writeSiteRows();
    void writeContracts();
    void writeManualRows();
    void writeAccountCards();
    void writeStockCards();
    void advanceGenerators();
    void writeRunningBalances();

    void writeLedgerRow(const LedgerRow& row);
    void wrote(qint64 rows);
    void report(const QString& phase, qint64 done, qint64 total);

    [[nodiscard]] int companyOf(qint64 index) const;
    [[nodiscard]] int pickAccount(int company, bool heavyAllowed);
    [[nodiscard]] int pickStock(int company);
    [[nodiscard]] QDateTime dayAt(int day) const;
    [[nodiscard]] static double usdRate(int day);
    [[nodiscard]] static double euroRate(int day);

    Database& m_db;
    BenchSize m_size;
    TurkishNames::Random m_random;
    quint64 m_seed = 0;
    QDate m_today;
    Progress m_progress;
    std::unique_ptr<Inserts> m_inserts;
    std::vector<Account> m_accounts;
    std::vector<Stock> m_stocks;
    std::vector<int> m_accountStart, m_stockStart;  // first card of each company, and one past the last
    GeneratedCounts m_counts;
    QStringList m_rebuiltIndexes;
    qint64 m_sinceCommit = 0;
    qint64 m_ledgerKey = 0, m_movementKey = 0, m_lineKey = 0, m_totalsKey = 0;
    std::vector<int> m_invoiceNumbers;  // last invoice number per company
    std::vector<int> m_noteNumbers;     // last delivery-note number per company
    qint64 m_noteLineKey = 0;
    qint64 m_orderLineKey = 0;
};

}  // namespace nor::bench
