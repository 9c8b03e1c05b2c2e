/*
 * Fills the benchmark database with ten years of made-up trade for several companies, repeatable
 * from one seed. Account and stock cards are first built in memory; the document writers then pick
 * from them, insert their rows and add quantities, prices and ledger amounts back onto the cards.
 * The cards are therefore inserted near the end, when their sums are complete. Ledger rows pass
 * through writeLedgerRow, which keeps the account sums in step, and manual rows then fill the
 * ledger up to its planned size. Indexes and total-keeping triggers are off during the load;
 * running balances and kept totals are worked out from the finished rows.
 */
#include "datagenerator.h"

#include "balancefigures.h"
#include "contractbook.h"
#include "currencytotals.h"
#include "database.h"
#include "dataset.h"
#include "decimal.h"
#include "deliverynoteposting.h"
#include "documentarithmetic.h"
#include "documenttotals.h"
#include "invoicerowvalues.h"
#include "invoicevocabulary.h"
#include "kepttotals.h"
#include "ledgerbalances.h"
#include "ledgergenerator.h"
#include "ledgervocabulary.h"
#include "ledgerwindowlist.h"
#include "linearithmetic.h"
#include "loadindexes.h"
#include "noterowvalues.h"
#include "orderrowvalues.h"
#include "ordersvocabulary.h"
#include "paperposting.h"
#include "paperstore.h"
#include "portfoliowords.h"
#include "query.h"
#include "stockvocabulary.h"
#include "transaction.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace nor::bench {

using invoicing::InvoiceHeader;
using invoicing::InvoiceLine;

namespace {

// Counted in rows passed to wrote(), not in documents. The check comes after a document has been
// added, so a batch may run past 50,000: at 49,990 a document of 42 rows commits at 50,032.
constexpr qint64 kCommitEvery = 50000;
// Days are handled as offsets from kFirstDay. The writers that spread documents evenly use k *
// kDays / total, which stays between 0 and kDays - 1 because k is below total; due dates may lie
// beyond that range.
constexpr int kDays = 3652;  // 2016-01-01 to 2025-12-31
const QDate kFirstDay(2016, 1, 1);
const QString kTl = accounts::currency::kTl;
const QString kUsd = accounts::currency::kUsd;
const QString kEuro = accounts::currency::kEuro;

// The words of the cash and bank vouchers, as their windows store them.
const QString kCashIn = QStringLiteral("Gelir");
const QString kCashOut = QStringLiteral("Gider");
const QString kBankIn = QStringLiteral("Giriş");
const QString kBankOut = QStringLiteral("Çıkış");
const QString kCashKind = QStringLiteral("Nakit");
const QString kBankKind = QStringLiteral("Havale");

// Turns an empty string into an invalid QVariant, the form this code uses for a column without a
// value, so an absent text is not stored as a text of length zero.
QVariant text(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Latin-1 is enough because the column lists are plain ASCII. Turkish texts held as char arrays
// further down go through fromUtf8 instead, since Latin-1 would break their letters.
QString columnsOf(const char* list)
{
    return QString::fromLatin1(list);
}

// Puts the column lists written here through the same statement builder as the invoice tables, so
// that Inserts::run can bind by position whichever list a statement came from.
QString insertSql(const QString& table, const QString& columns)
{
    return InvoiceRowValues::insertSql(table, columns);
}

}  // namespace

// Stored as the user in the generated documents, ledger rows and account cards that have a
// KULLANICI column, which makes them easy to tell from rows entered by hand.
const QString DataGenerator::kUser = QStringLiteral("BENCH");

// An account card kept in memory for the whole load. Writers refer to it by its index in
// m_accounts; writeInvoice and writeLedgerRow add to its running figures, and writeAccountCards
// stores them once the last ledger row is written.
struct DataGenerator::Account {
    QString code, title, currency, city, district, street, taxOffice, taxNumber, person;
    int company = 0;
    int dueDays = 0;
    double borc = 0.0, alacak = 0.0;  // rows in the card's currency, summed as the balance sums them
    // Counts the account's ledger rows in whatever currency, unlike borc and alacak.
    // writeManualRows starts from it to see how many rows a heavy account still lacks.
    qint64 rows = 0;
    // Day 0 is a real invoice day, so -1 stands for an account with no invoice; writeAccountCards
    // turns it into a null date.
    int lastInvoiceDay = -1;
};

// A stock card kept in memory. Invoices and delivery notes both add to its movement figures, and
// writeStockCards stores them afterwards; orders read the card but leave these figures alone.
struct DataGenerator::Stock {
    QString code, name, brand, group, unit;
    int company = 0;
    double kdv = 20.0, price = 0.0, cost = 0.0, opening = 0.0;
    // inPrices and outPrices add up unit prices, one per line and not weighted by quantity.
    // Divided by inRows and outRows they give the plain averages on the card, so a price sum and
    // its row count must be raised together.
    double in = 0.0, out = 0.0, inPrices = 0.0, outPrices = 0.0;
    qint64 inRows = 0, outRows = 0;
};

// The common shape in which invoices, cheques, notes, vouchers and manual entries hand a row to
// writeLedgerRow. Fields left unset keep their defaults, so a writer fills in just what its
// document has.
struct DataGenerator::LedgerRow {
    // An index into m_accounts, not a key or an account code. writeLedgerRow takes company, code
    // and title from that card, so they cannot disagree with the account.
    int account = 0;
    QString evrakno;
    int day = 0;
    QString islemturu, aciklama;
    double borc = 0.0, alacak = 0.0;
    QString parabirimi;
    QVariant evrakkayitno;
    QString evrakcinsi;
    QDateTime vadetarihi;
    // Variants and not doubles, because "no amount in this currency" has to differ from an amount
    // of zero: an invalid value on both sides leaves the currency's columns null.
    QVariant dBorc, dAlacak, eBorc, eAlacak, dovizkuru;
    QString evrakdurumu;
};

// The prepared inserts of every table the generator fills; positional
// values, in the order of each column list.
class DataGenerator::Inserts {
public:
    // Every query is prepared once here and then executed for row after row. The queries share the
    // default transaction, the same one that wrote() commits, so a document's header, lines and
    // ledger row go into the same batch.
    explicit Inserts(Database& db)
        : invoice(db, db.defaultTransaction()),
          line(db, db.defaultTransaction()),
          totals(db, db.defaultTransaction()),
          movement(db, db.defaultTransaction()),
          ledger(db, db.defaultTransaction()),
          cash(db, db.defaultTransaction()),
          bank(db, db.defaultTransaction()),
          account(db, db.defaultTransaction()),
          stock(db, db.defaultTransaction()),
          noteHeader(db, db.defaultTransaction()),
          noteLine(db, db.defaultTransaction()),
          orderHeader(db, db.defaultTransaction()),
          orderLine(db, db.defaultTransaction())
    {
        invoice.prepare(insertSql(QStringLiteral("FATURA"), InvoiceRowValues::headerColumns()));
        line.prepare(insertSql(QStringLiteral("FATURAHAREKETI"), InvoiceRowValues::lineColumns()));
        totals.prepare(insertSql(QStringLiteral("TTUTARLARI"), InvoiceRowValues::totalsColumns()));
        movement.prepare(insertSql(QStringLiteral("STOKHAREKETI"), InvoiceRowValues::movementColumns()));
        ledger.prepare(insertSql(QStringLiteral("CARI_HAREKET"), kLedgerColumns));
        cash.prepare(insertSql(QStringLiteral("KASA"), kCashColumns));
        bank.prepare(insertSql(QStringLiteral("BANKA"), kBankColumns));
        account.prepare(insertSql(QStringLiteral("FIRMALAR"), kAccountColumns));
        stock.prepare(insertSql(QStringLiteral("STOK"), kStockColumns));
        noteHeader.prepare(insertSql(QStringLiteral("IRSALIYE"), NoteRowValues::headerColumns()));
        noteLine.prepare(insertSql(QStringLiteral("IRSALIYEHAREKETI"), NoteRowValues::lineColumns()));
        orderHeader.prepare(insertSql(QStringLiteral("SIPARIS"), OrderRowValues::headerColumns()));
        orderLine.prepare(insertSql(QStringLiteral("SIPARISHAREKETI"), OrderRowValues::lineColumns()));
    }

    // Binds the values in the order written, counting from 0. The names are not checked against
    // the column list, so a value left out or swapped would shift those after it into the wrong
    // columns.
    static void run(Query& q, std::initializer_list<QVariant> values)
    {
        int i = 0;
        for (const QVariant& v : values) q.bind(i++, v);
        q.execute();
    }
    // The same binding for value lists built by the row-value classes, whose order goes with the
    // column list of the same class used in the constructor.
    static void run(Query& q, const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i) q.bind(i, values.at(i));
        q.execute();
    }

    Query invoice, line, totals, movement, ledger, cash, bank, account, stock, noteHeader, noteLine, orderHeader,
        orderLine;

    // Must stay in step with the braced list in writeLedgerRow: 25 columns against 25 values. A
    // column added in one place needs its value at the same position in the other.
    static inline const QString kLedgerColumns = columnsOf(
        "KAYITNO,SIRKETKODU,EVRAKNO,ISLEMTARIHI,CARIKOD,CARIUNVAN,ISLEMTURU,ACIKLAMA,BORC,ALACAK,PARABIRIMI,"
        "EVRAKKAYITNO,EVRAKCINSI,VADETARIHI,D_BORC,D_ALACAK,D_PARABIRIMI,E_BORC,E_ALACAK,E_PARABIRIMI,"
        "DEGISTIRMETARIHI,KULLANICI,EVRAKDURUMU,KILIT,DOVIZKURU");
    // Goes with the cash branch of writeVouchers. The order differs from the bank list below,
    // where the company comes before the account and there are two dates, so the two value lists
    // cannot be exchanged.
    static inline const QString kCashColumns = columnsOf(
        "KAYITNO,KASAADI,KASAKODU,EVRAKNO,CARIKOD,CARIUNVAN,ISLEMTURU,ISLEMTARIHI,TUTAR,GELIR,GIDER,ISLEMCINSI,"
        "ACIKLAMA,SIRKETKODU,EVRAKTURU,PARABIRIMI,KULLANICI,DEGISTIRMETARIHI,KILIT");
    static inline const QString kBankColumns = columnsOf(
        "KAYITNO,BANKAKODU,BANKAADI,EVRAKNO,ISLEMTURU,VADETARIHI,ISLEMTARIHI,TUTAR,GIRIS,CIKIS,ISLEMCINSI,"
        "ACIKLAMA,SIRKETKODU,CARIKOD,CARIUNVAN,EVRAKCINSI,PARABIRIMI,KULLANICI,DEGISTIRMETARIHI,KILIT");
    // The value order is that of writeAccountCards. BORC, ALACAK and BAKIYE here are the cached
    // sums, which is why these rows are inserted after the ledger is complete.
    static inline const QString kAccountColumns = columnsOf(
        "FIRMA_KODU,SIRKETKODU,CARIKOD,FIRMA_ADI,ADRES,TEL1,CEP_TEL,E_MAIL,V_DAIRESI,V_NO,KAYIT_TARIHI,IL,ILCE,"
        "ULKE,YETKILI1,ISKONTOORANI,BORC,ALACAK,BAKIYE,DURUM,HESAPPARABIRIMI,VADEGUNSAYISI,SONFATURATARIHI,"
        "KULLANICI,DEGISTIRMETARIHI,KILIT");
    static inline const QString kStockColumns = columnsOf(
        "KAYIT_NO,SIRKETKODU,STOKNO,MALZEMEADI,BIRIM,MARKA,PARABIRIMI,KDV,BIRIMCARPANI,GRUPKODU,"
        "TOPLAMGIRISMIKTARI,TOPLAMCIKISMIKTARI,KALANSTOKMIKTARI,SATISFIYATI1,ALISFIYATI1,GUNCELLEMETARIHI,"
        "STOKACILISMIKTARI,BARKODKODU,ORTALISTUTARI,ORTSATISTUTARI");
};

// The seed is used in two ways: it starts m_random, which the main steps draw from one after
// another, and it is kept so that transport jobs, site rows and contracts can start sequences of
// their own. A new draw in a main step changes the data of the main steps after it but not of
// those three.
DataGenerator::DataGenerator(Database& db, BenchSize size, quint64 seed, QDate today)
    : m_db(db), m_size(std::move(size)), m_random(seed), m_seed(seed), m_today(today)
{}

// Defined here and not in the class, because destroying m_inserts needs the full definition of
// Inserts, which this source file holds.
DataGenerator::~DataGenerator() = default;

// The order of steps matters. Cards in memory come first, as the writers choose from them; manual
// rows come after invoices, papers and vouchers, as they fill what is left of the ledger; account
// and stock cards come after the last row that changes their sums.
GeneratedCounts DataGenerator::run()
{
    Transaction& tr = m_db.defaultTransaction();
    tr.ensureActive();
    // The load only writes these tables (no trigger reads them either); their
    // plain indexes are built once each from the filled tables before
    // anything reads them back.
    static const QStringList loaded{QStringLiteral("FATURA"),
                                    QStringLiteral("FATURAHAREKETI"),
                                    QStringLiteral("TTUTARLARI"),
                                    QStringLiteral("STOKHAREKETI"),
                                    QStringLiteral("CARI_HAREKET"),
                                    QStringLiteral("IRSALIYE"),
                                    QStringLiteral("IRSALIYEHAREKETI"),
                                    QStringLiteral("SIPARIS"),
                                    QStringLiteral("SIPARISHAREKETI"),
                                    QStringLiteral("CEKLER"),
                                    QStringLiteral("SENETLER"),
                                    QStringLiteral("KASA"),
                                    QStringLiteral("BANKA"),
                                    QStringLiteral("HESAPPLANI"),
                                    QStringLiteral("GMUHASEBE1"),
                                    QStringLiteral("FIRMALAR"),
                                    QStringLiteral("STOK"),
                                    QStringLiteral("ISPROGRAMI"),
                                    QStringLiteral("NAKLIYE"),
                                    QStringLiteral("SANTIYEHAREKET"),
                                    QStringLiteral("SOZLESME")};
    // Holds the indexes that deactivate() reports, and the same list is handed to activate() after
    // the load, so an index that was not switched off here is not touched there.
    const QStringList offIndexes = LoadIndexes::deactivate(m_db, tr, loaded);
    // The kept totals are built from the loaded rows at the end, not a delta a row.
    for (const QString& trigger : data::KeptTotals::triggers())
        Query::exec(m_db, tr, QStringLiteral("alter trigger ") + trigger + QStringLiteral(" inactive"));
    // The index and trigger changes are committed before Inserts prepares its statements, so the
    // load begins with both already switched off.
    tr.commitWrites();
    m_inserts = std::make_unique<Inserts>(m_db);
    // The first use of m_random in a load. addContracts relies on this: with the same seed and
    // size it can call buildAccounts again and get the same accounts without reading them back.
    buildAccounts();
    buildStocks();
    writeCompanies();
    writeInvoices();
    writeDeliveryNotes();
    writeOrders();
    writePapers();
    writeVouchers();
    writeWorkOrders();
    {
        // The general ledger: a chart and its journal vouchers.
        LedgerGenerator ledger(m_db, m_size, m_random, kFirstDay, kDays);
        ledger.setProgress(m_progress);
        m_counts.voucherLines = ledger.run();
    }
    // Needs m_counts.ledgerRows to include the invoices, papers and vouchers already posted,
    // because it writes the difference up to the planned ledger size. A posting step moved below
    // this line would take the ledger past that size.
    writeManualRows();
    // From here on no ledger row may be added, or the balance stored on the cards would no longer
    // match the account's rows.
    writeAccountCards();
    writeStockCards();
    writeTransportJobs();
    writeSiteRows();
    writeContracts();
    // Runs after the last writer, since the counters it reads are the highest keys or row counts
    // those writers reached.
    advanceGenerators();
    tr.commitWrites();
    // Releases the prepared inserts after the final commit and before the indexes are altered, so
    // no statement on these tables is still held while their indexes are rebuilt.
    m_inserts.reset();
    report(QStringLiteral("indeksler"), 0, offIndexes.size());
    LoadIndexes::activate(m_db, tr, offIndexes);
    m_rebuiltIndexes = offIndexes;
    report(QStringLiteral("indeksler"), offIndexes.size(), offIndexes.size());
    // Reads the ledger back account by account, so it waits for the indexes. The triggers are
    // still off at this point; the kept totals are built afterwards from the rows as this step
    // leaves them.
    writeRunningBalances();
    for (const QString& trigger : data::KeptTotals::triggers())
        Query::exec(m_db, tr, QStringLiteral("alter trigger ") + trigger + QStringLiteral(" active"));
    tr.commitWrites();
    report(QStringLiteral("toplamlar"), 0, 1);
    // Comes after the triggers are active again and committed, so the totals are worked out from
    // the finished tables and later changes to the rows are carried by the triggers.
    data::KeptTotals(m_db).build(true);
    report(QStringLiteral("toplamlar"), 1, 1);
    return m_counts;
}

// ---- cards in memory --------------------------------------------------------

int DataGenerator::companyOf(qint64 index) const
{
    // 60 / 25 / 15 in turn, so every stretch of documents mixes the companies.
    const int slot = static_cast<int>(index % 20);
    // Of 20 consecutive indexes, slots 0 to 11 go to the first company, 12 to 16 to the second and
    // 17 to 19 to the third. Index 36 has slot 16 and goes to the second company. No random number
    // is drawn, so the mix is the same for any seed.
    return slot < 12 ? 0 : slot < 17 ? 1 : 2;
}

// Gives each company one unbroken range of accounts: company c owns the indexes from
// m_accountStart[c] up to but not including m_accountStart[c + 1]. pickAccount and the writers
// that draw their own parties depend on these ranges.
void DataGenerator::buildAccounts()
{
    const QList<int>& shares = BenchSize::companyShares();
    // Starts the boundaries afresh. The last company takes the remainder, so rounding loses no
    // account: with shares of 60, 25 and 15 and 1,001 accounts the boundaries would be 0, 600, 850
    // and 1,001.
    m_accountStart = {0};
    for (int c = 0; c < shares.size(); ++c)
        m_accountStart.push_back(c + 1 == shares.size() ? m_size.accounts
                                                        : m_accountStart.back() + m_size.accounts * shares[c] / 100);
    m_accounts.resize(static_cast<size_t>(m_size.accounts));
    // Repeated entries act as weights: of the seven choices two are 0 days and two are 30, so each
    // of these comes up twice as often as 45, 60 or 90.
    static const int dueChoices[] = {0, 0, 30, 30, 45, 60, 90};
    for (int c = 0; c + 1 < static_cast<int>(m_accountStart.size()); ++c) {
        for (int i = m_accountStart[c]; i < m_accountStart[c + 1]; ++i) {
            Account& a = m_accounts[static_cast<size_t>(i)];
            // Numbered through all companies from 1. writeAccountCards uses the same i + 1 as the
            // card's key, so code and key point to the same index.
            a.code = BenchSize::accountCode(i + 1);
            a.company = c;
            a.title = TurkishNames::accountTitle(m_random);
            a.city = TurkishNames::city(m_random);
            a.district = TurkishNames::district(m_random);
            a.street = TurkishNames::street(m_random);
            a.taxOffice = TurkishNames::taxOffice(m_random);
            // The remainder is at most 8,999,999,998, so the number lies between 1,000,000,000 and
            // 9,999,999,998 and has ten digits without padding.
            a.taxNumber = QString::number(1000000000LL + static_cast<qint64>(m_random() % 8999999999ULL));
            a.person = TurkishNames::person(m_random);
            a.dueDays = dueChoices[TurkishNames::below(m_random, 7)];
            const int roll = TurkishNames::below(m_random, 100);
            // Rolls 0 to 5 give USD, 6 to 9 EURO and the other 90 of 100 TL. The currency settles
            // the invoice and voucher currency and which ledger rows count in the cached balance.
            a.currency = roll < 6 ? kUsd : roll < 10 ? kEuro : kTl;
        }
    }
    // The heavy accounts: a TL, a USD and a EURO card, and a TL card whose
    // rows are in all three currencies.
    const QString heavy[] = {kTl, kUsd, kEuro, kTl};
    // Overwrites the currencies after the random draws, so the sequence is not disturbed. The
    // array has four entries, which is the largest value kHeavyAccounts may take here; the second
    // condition covers a size with fewer accounts than that.
    for (int h = 0; h < BenchSize::kHeavyAccounts && h < m_size.accounts; ++h)
        m_accounts[static_cast<size_t>(h)].currency = heavy[h];
    m_counts.accounts = m_size.accounts;
}

// Divides the stocks among the companies as buildAccounts divides the accounts, with the last
// company taking the remainder. Prices here are in TL; writeInvoice converts them when the
// customer's card is in another currency.
void DataGenerator::buildStocks()
{
    const QList<int>& shares = BenchSize::companyShares();
    m_stockStart = {0};
    for (int c = 0; c < shares.size(); ++c)
        m_stockStart.push_back(c + 1 == shares.size() ? m_size.stocks
                                                      : m_stockStart.back() + m_size.stocks * shares[c] / 100);
    m_stocks.resize(static_cast<size_t>(m_size.stocks));
    // Six equal chances: three give 20 percent, two give 10 and one gives 1, the tax rate that the
    // lines for this stock then copy.
    static const double rates[] = {20.0, 20.0, 20.0, 10.0, 10.0, 1.0};
    for (int c = 0; c + 1 < static_cast<int>(m_stockStart.size()); ++c) {
        for (int i = m_stockStart[c]; i < m_stockStart[c + 1]; ++i) {
            Stock& s = m_stocks[static_cast<size_t>(i)];
            s.code = BenchSize::stockCode(i + 1);
            s.company = c;
            s.name = TurkishNames::stockName(m_random);
            s.brand = TurkishNames::brand(m_random);
            s.group = TurkishNames::stockGroup(m_random);
            s.unit = TurkishNames::unit(m_random);
            s.kdv = rates[TurkishNames::below(m_random, 6)];
            s.cost = TurkishNames::amount(m_random, 35.0, 1.4);
            // The sales price is the cost plus 15 to 54 percent, rounded to two decimals. A cost
            // of 100.00 and a draw of 20 give 100.00 × 1.35 = 135.00.
            s.price = roundHalfAway(s.cost * (1.15 + TurkishNames::below(m_random, 40) / 100.0), 2);
            // One of 0, 25, 50 or 75. No movement row is written for it; writeStockCards adds it
            // to the movements when it works out the remaining quantity.
            s.opening = static_cast<double>(TurkishNames::below(m_random, 4) * 25);
        }
    }
    m_counts.stocks = m_size.stocks;
}

// Returns an index into m_accounts within the company's range. The company must own at least one
// account. One random number is drawn whatever heavyAllowed says, so the flag changes the choice
// but not the sequence that follows.
int DataGenerator::pickAccount(int company, bool heavyAllowed)
{
    const int first = m_accountStart[company], n = m_accountStart[company + 1] - first;
    std::uniform_real_distribution<double> u(0.0, 1.0);
    // Some customers buy far more often than others.
    int i = std::min(n - 1, static_cast<int>(n * std::pow(u(m_random), 1.5)));
    // Callers that pass false want the heavy accounts left to their own row counts. An index in
    // the heavy block moves up by the block's length, so the accounts just behind it are picked a
    // little more often. This needs a first company with more accounts than the heavy block.
    if (!heavyAllowed && company == 0 && i < BenchSize::kHeavyAccounts)
        i = std::min(n - 1, i + BenchSize::kHeavyAccounts);
    return first + i;
}

int DataGenerator::pickStock(int company)
{
    const int first = m_stockStart[company], n = m_stockStart[company + 1] - first;
    std::uniform_real_distribution<double> u(0.0, 1.0);
    // Squaring favours the first stocks more strongly than pickAccount favours the first accounts:
    // a draw of 0.5 gives 0.25, so half of the draws fall on the first quarter of the company's
    // stocks.
    return first + std::min(n - 1, static_cast<int>(n * std::pow(u(m_random), 2.0)));
}

// Midnight of the day at that offset. Offsets beyond the ten years are fine and are used for due
// dates.
QDateTime DataGenerator::dayAt(int day) const
{
    return QDateTime(kFirstDay.addDays(day), QTime(0, 0));
}

// The rates drift from 2.95 to 35 TL a dollar over the ten years.
double DataGenerator::usdRate(int day)
{
    // Grows by the same proportion each day, not by the same amount: day 0 gives 2.95, day 1,826,
    // halfway, gives 10.1612, and kDays would give 35. It depends on the day alone, so documents
    // of one day carry the same rate.
    return roundHalfAway(2.95 * std::pow(35.0 / 2.95, static_cast<double>(day) / kDays), 4);
}

double DataGenerator::euroRate(int day)
{
    // Built on the rounded dollar rate, so the two rates keep to 1.09 within the last decimal: on
    // day 0, 2.95 × 1.09 = 3.2155.
    return roundHalfAway(usdRate(day) * 1.09, 4);
}

// ---- writing ----------------------------------------------------------------

void DataGenerator::wrote(qint64 rows)
{
    // The writers call this once a document and its ledger rows are inserted, so a commit does not
    // fall in the middle of a document. The numbers passed in are near the true row counts; they
    // decide when to commit and do not enter m_counts.
    m_sinceCommit += rows;
    if (m_sinceCommit >= kCommitEvery) {
        m_db.defaultTransaction().commitWrites();
        m_sinceCommit = 0;
    }
}

void DataGenerator::report(const QString& phase, qint64 done, qint64 total)
{
    // The progress callback is optional; without one the load runs silently.
    if (m_progress) m_progress(phase, done, total);
}

// Writes the companies and a cash box for each, and prepares the per-company number counters.
// These two tables take their keys from the database generators row by row, which is why
// advanceGenerators does not list them.
void DataGenerator::writeCompanies()
{
    Transaction& tr = m_db.defaultTransaction();
    Query q(m_db, tr);
    q.prepare(
        QStringLiteral("insert into SIRKETLER (KAYITNO, SIRKETADI, SIRKETKODU, SIRKETUNVANI, SIRKETADRESI) "
                       "values (:n, :ad, :kod, :unvan, :adres)"));
    for (int c = 0; c < BenchSize::companies().size(); ++c) {
        const QString title = TurkishNames::companyTitle(c);
        q.bind(QStringLiteral("n"), m_db.genId(tr, QStringLiteral("AUTOINCSIRKETLER")));
        q.bind(QStringLiteral("ad"), title.left(40));
        q.bind(QStringLiteral("kod"), BenchSize::companies().at(c));
        q.bind(QStringLiteral("unvan"), title.left(40));
        q.bind(QStringLiteral("adres"), TurkishNames::street(m_random) + QStringLiteral(" İSTANBUL"));
        q.execute();
    }
    // Each company's cash box, the one its cash rows name: money documents write only into a box that exists.
    Query box(m_db, tr);
    // The box code '01' and the name 'MERKEZ KASA' are repeated word for word in the cash rows of
    // writeVouchers. A change here has to be made there as well, or the cash rows would name a box
    // that does not exist.
    box.prepare(
        QStringLiteral("insert into KASALAR (KAYITNO, KASAKODU, KASAADI, PARABIRIMI, SIRKETKODU) values "
                       "(:n, '01', 'MERKEZ KASA', 'TL', :s)"));
    for (const QString& company : BenchSize::companies()) {
        box.bind(QStringLiteral("n"), m_db.genId(tr, QStringLiteral("AUTOINCKASALAR")));
        box.bind(QStringLiteral("s"), company);
        box.execute();
    }
    // Invoice and note numbers run separately for each company, while the record keys run through
    // all of them. Both lists must have their size before the first document, because the writers
    // index them by company.
    m_invoiceNumbers.assign(static_cast<size_t>(BenchSize::companies().size()), 0);
    m_noteNumbers.assign(static_cast<size_t>(BenchSize::companies().size()), 0);
    m_counts.companies = BenchSize::companies().size();
    tr.commitWrites();
}

void DataGenerator::writeInvoices()
{
    // Line counts spread evenly from 1 to twice the mean less one, so the
    // invoices together come to about the size's line count.
    const double meanLines =
        std::max(1.0, static_cast<double>(m_size.lines - m_size.bigInvoiceLines) / std::max(1, m_size.invoices - 1));
    // The drawn value is cut to a whole number and 1 is added. A mean of 5 draws from 0 up to 9
    // and gives 1 to 9 lines, 5 on average; the smallest mean, 1, gives one line. The big invoice
    // is left out of the mean, as its line count is fixed.
    std::uniform_real_distribution<double> spread(0.0, 2.0 * meanLines - 1.0);
    for (int k = 0; k < m_size.invoices; ++k) {
        const qint64 key = k + 1;
        // Spreads the invoices evenly, so dates rise with the keys: of 1,000 invoices number 500
        // falls on day 1,826. The product is taken in 64 bits because a million invoices times
        // 3,652 days no longer fits in an int.
        const int day = static_cast<int>(static_cast<qint64>(k) * kDays / m_size.invoices);
        if (key == BenchSize::kBigInvoiceKey) {
            // The thousand-line invoice: a sale to an ordinary TL customer of
            // the first company, each line a different stock.
            const int account = std::min(m_accountStart[1] - 1, BenchSize::kHeavyAccounts + 6);
            m_accounts[static_cast<size_t>(account)].currency = kTl;
            writeInvoice(key, 0, account, true, m_size.bigInvoiceLines, day);
        } else {
            const int company = companyOf(k);
            const int account = pickAccount(company, true);
            // Four invoices in five are sales and one is a purchase.
            const bool sale = TurkishNames::below(m_random, 5) != 0;
            writeInvoice(key, company, account, sale, 1 + static_cast<int>(spread(m_random)), day);
        }
        if (k % 10000 == 0) report(QStringLiteral("faturalar"), k, m_size.invoices);
    }
    report(QStringLiteral("faturalar"), m_size.invoices, m_size.invoices);
}

// Builds the lines and the header in memory, lets the invoicing arithmetic work out the amounts,
// then inserts header, lines, stock movements, currency totals and one ledger row. The stock sums
// and the account's last invoice day are updated on the way, so the cards agree with what was
// written.
void DataGenerator::writeInvoice(qint64 key, int company, int accountIndex, bool sale, int lineCount, int day)
{
    Account& account = m_accounts[static_cast<size_t>(accountIndex)];
    const QString sirket = BenchSize::companies().at(company);
    const QDateTime date = dayAt(day);
    const QString number = QString::number(++m_invoiceNumbers[static_cast<size_t>(company)]);
    const QString kind = sale ? invoicing::kind::kSatis : invoicing::kind::kAlim;
    const QString currency = account.currency;
    const double usd = usdRate(day), euro = euroRate(day);
    // Prices are kept in TL on the cards; a foreign-currency invoice is priced
    // in its own currency and every line carries that currency at rate 1.
    const double toCurrency = currency == kUsd ? usd : currency == kEuro ? euro : 1.0;
    const invoicing::InvoiceArithmeticSettings settings;

    QList<InvoiceLine> lines;
    lines.reserve(lineCount);
    // Runs parallel to lines: entry i is the stock index behind line i. A line carries the stock's
    // code but not its index, and the movement loop below needs the index to add to the right
    // card.
    QList<int> stockOf;
    for (int i = 0; i < lineCount; ++i) {
        // The big invoice walks through the company's stocks in order, so its lines differ from
        // one another; the remainder starts again at the first stock if there are more lines than
        // stocks. Ordinary invoices draw a stock and may repeat one.
        const int stockIndex = key == BenchSize::kBigInvoiceKey
                                   ? m_stockStart[company] + i % (m_stockStart[company + 1] - m_stockStart[company])
                                   : pickStock(company);
        const Stock& s = m_stocks[static_cast<size_t>(stockIndex)];
        InvoiceLine l;
        l.SIRKETKODU = sirket;
        l.FATURAKAYITNO = static_cast<double>(key);
        l.FATURANO = number;
        l.FATURATARIHI = date;
        l.FATURATURU = kind;
        l.CARIKOD = account.code;
        l.CARIUNVAN = account.title;
        l.STOKKODU = s.code;
        l.STOKADI = s.name;
        l.MARKA = s.brand;
        l.GRUPKODU = s.group;
        l.BIRIM = s.unit;
        // Goods sold by KG, LT or MT come in quarters from 0.25 to 100, the others in whole units.
        // One line in eight of those may reach 200 units, the rest stay at 12 or below.
        l.MIKTAR = s.unit == QLatin1String("KG") || s.unit == QLatin1String("LT") || s.unit == QLatin1String("MT")
                       ? (1 + TurkishNames::below(m_random, 400)) / 4.0
                       : 1 + TurkishNames::below(m_random, TurkishNames::below(m_random, 8) == 0 ? 200 : 12);
        l.BIRIMCARPANI = 1.0;
        // Converts the TL card price at the invoice day's rate. At 2.95 TL a dollar, 295.00 TL
        // becomes 100.00 USD, and the line's own rate stays 1 because the amount is already in the
        // line's currency.
        l.TUTAR = roundHalfAway((sale ? s.price : s.cost) / toCurrency, 2);
        l.PARABIRIMI = currency;
        l.DOVIZKURU = 1.0;
        const int discount = TurkishNames::below(m_random, 10);
        // Draws 0 to 6 give no discount, 7 and 8 give 5 percent and 9 gives 10 percent.
        l.ISKONTOORANI = discount < 7 ? 0.0 : discount < 9 ? 5.0 : 10.0;
        l.KDVORANI = s.kdv;
        if (sale) {
            l.ALISBIRIMFIYATI = roundHalfAway(s.cost / toCurrency, 2);
            l.ALISDOVIZKURU = 1.0;
        }
        l.SATISVADEGUN = account.dueDays;
        l.KULLANICI = kUser;
        l.DEGISTIRMETARIHI = date;
        // Must run after price, quantity, discount and tax rate are set and before the line is
        // copied into the list. BIRIMFIYATI, which the stock averages read below, is not set by
        // hand here and is expected from this call.
        invoicing::topla(l, settings, date.date());
        lines << l;
        stockOf << stockIndex;
    }

    InvoiceHeader h;
    h.KAYITNO = key;
    h.SIRKETKODU = sirket;
    h.FATURANO = number;
    h.FATURATARIHI = date;
    h.FATURATURU = kind;
    h.FATURADURUMU = invoicing::status::kEski;
    h.ACIKKAPALI = invoicing::payment::kAcik;
    h.CARIKOD = account.code;
    h.CARIUNVAN = account.title;
    h.CARIADRES = account.street;
    h.VDAIRESI = account.taxOffice;
    h.VNO = account.taxNumber;
    h.ILI = account.city;
    h.ILCE = account.district;
    // The customer's payment term is counted from the invoice day, so due dates of the last
    // invoices may fall after the ten years.
    h.VADETARIHI = dayAt(day + account.dueDays);
    h.DOVIZPARABIRIMI = currency;
    h.USDKURU = usd;
    h.EUROKURU = euro;
    h.EVRAKCINSI = invoicing::kDocumentKind;
    h.EVRAKKAYITNO = static_cast<double>(key);
    h.KULLANICI = kUser;
    h.DEGISTIRMETARIHI = date;
    // Needs the complete list of finished lines. The ledger row further down takes GENELTOPLAM,
    // DOLARTUTARI and EUROTUTARI from the header, so this has to come before both the insert and
    // the posting.
    invoicing::toplama1(h, lines);

    Inserts::run(m_inserts->invoice, InvoiceRowValues::header(h));
    ++m_counts.invoices;

    // Lines and movements have key counters of their own. The movement counter goes on into the
    // delivery notes, and the totals counter into notes and orders, since these documents share
    // the two tables.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const InvoiceLine& l = lines.at(i);
        Inserts::run(m_inserts->line, InvoiceRowValues::line(++m_lineKey, l));
        // The stock row the posting writes for the line.
        Inserts::run(m_inserts->movement, InvoiceRowValues::movement(++m_movementKey, h, l));
        Stock& s = m_stocks[static_cast<size_t>(stockOf.at(i))];
        if (sale) {
            s.out += l.MIKTAR;
            s.outPrices += l.BIRIMFIYATI;
            ++s.outRows;
        } else {
            s.in += l.MIKTAR;
            s.inPrices += l.BIRIMFIYATI;
            ++s.inRows;
        }
    }
    m_counts.lines += lines.size();
    m_counts.stockMovements += lines.size();

    // One totals row for each currency found among the lines. The lines of an invoice written here
    // carry one currency, the account's.
    for (const invoicing::CurrencyTotals& t : invoicing::parabiriminegoretoplam(lines)) {
        Inserts::run(m_inserts->totals, InvoiceRowValues::totals(++m_totalsKey, h, t));
        ++m_counts.currencyTotals;
    }

    // The account row: a sale debits the account, a purchase credits it.
    LedgerRow row;
    row.account = accountIndex;
    row.evrakno = number;
    row.day = day;
    row.islemturu = accounts::movementKindText(accounts::MovementKind::Fatura);
    row.aciklama = kind;
    (sale ? row.borc : row.alacak) = h.GENELTOPLAM;
    // The row is in the card's own currency, so writeLedgerRow counts it in the cached balance;
    // the dollar and euro amounts go beside it in their own columns.
    row.parabirimi = currency;
    row.evrakkayitno = static_cast<double>(key);
    row.evrakcinsi = invoicing::kDocumentKind;
    row.vadetarihi = h.VADETARIHI;
    (sale ? row.dBorc : row.dAlacak) = h.DOLARTUTARI;
    (sale ? row.eBorc : row.eAlacak) = h.EUROTUTARI;
    // A EURO invoice stores the euro rate; TL and USD invoices store the dollar rate.
    row.dovizkuru = currency == kEuro ? euro : usd;
    row.evrakdurumu = h.FATURADURUMU;
    writeLedgerRow(row);
    account.lastInvoiceDay = std::max(account.lastInvoiceDay, day);
    // The header and the ledger row make two, and each line brings its stock movement with it. An
    // invoice of 20 lines counts 42.
    wrote(2 + 2 * lines.size());
}

// Spreads the notes over the years as writeInvoices does the invoices. Heavy accounts are left
// out. A note moves stock but posts nothing to the account ledger, so it does not count towards
// the ledger's size.
void DataGenerator::writeDeliveryNotes()
{
    const double meanLines = std::max(1.0, static_cast<double>(m_size.noteLines) / std::max(1, m_size.notes));
    std::uniform_real_distribution<double> spread(0.0, 2.0 * meanLines - 1.0);
    for (int k = 0; k < m_size.notes; ++k) {
        const int day = static_cast<int>(static_cast<qint64>(k) * kDays / m_size.notes);
        const int company = companyOf(k);
        const int account = pickAccount(company, false);
        const bool sale = TurkishNames::below(m_random, 5) != 0;
        writeDeliveryNote(k + 1, company, account, sale, 1 + static_cast<int>(spread(m_random)), day);
        if (k % 10000 == 0) report(QStringLiteral("irsaliyeler"), k, m_size.notes);
    }
    report(QStringLiteral("irsaliyeler"), m_size.notes, m_size.notes);
}

// Works like writeInvoice, with two differences: amounts stay in TL whatever the account's
// currency, and no ledger row follows. Stock quantities and price sums are carried to the cards in
// the same way, so the card averages cover invoices and notes together.
void DataGenerator::writeDeliveryNote(qint64 key, int company, int accountIndex, bool sale, int lineCount, int day)
{
    const Account& account = m_accounts[static_cast<size_t>(accountIndex)];
    const QDateTime date = dayAt(day);
    const orders::DocumentArithmetic arithmetic;
    orders::DeliveryNote note;
    orders::DeliveryNoteHeader& h = note.header;
    h.KAYITNO = key;
    h.SIRKETKODU = BenchSize::companies().at(company);
    h.IRSALIYEO = QString::number(++m_noteNumbers[static_cast<size_t>(company)]);
    h.IRSALIYETARIHI = date;
    h.IRSALIYETURU = sale ? orders::notetype::kSatis : orders::notetype::kAlim;
    h.IRSALIYEDURUMU = orders::notestatus::kEski;
    h.ACIKKAPALI = orders::notepayment::kAcik;
    h.FATURAOLUSTUR = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.CARIKOD = account.code;
    h.CARIUNVAN = account.title;
    h.CARIADRES = account.street;
    h.VDAIRESI = account.taxOffice;
    h.VNO = account.taxNumber;
    h.ILI = account.city;
    h.ILCE = account.district;
    h.DOVIZPARABIRIMI = kTl;
    h.USDKURU = usdRate(day);
    h.EUROKURU = euroRate(day);
    h.VADETARIHI = date;
    h.EVRAKCINSI = orders::kNoteKind;
    h.EVRAKKAYITNO = static_cast<double>(key);
    h.KULLANICI = kUser;
    h.DEGISTIRMETARIHI = date;

    QList<int> stockOf;
    for (int i = 0; i < lineCount; ++i) {
        const int stockIndex = pickStock(company);
        const Stock& s = m_stocks[static_cast<size_t>(stockIndex)];
        orders::DeliveryNoteLine l;
        l.KAYITNO = ++m_noteLineKey;
        l.SIRKETKODU = h.SIRKETKODU;
        l.IRSALIYEKAYITNO = static_cast<double>(key);
        l.IRSALIYENO = h.IRSALIYEO;
        l.IRSALIYETARIHI = date;
        l.IRSALIYETURU = h.IRSALIYETURU;
        l.CARIKOD = h.CARIKOD;
        l.CARIUNVAN = h.CARIUNVAN;
        l.STOKKODU = s.code;
        l.STOKADI = s.name;
        l.MARKA = s.brand;
        l.GRUPKODU = s.group;
        l.BIRIM = s.unit;
        l.MIKTAR = 1 + TurkishNames::below(m_random, 12);
        l.BIRIMCARPANI = 1.0;
        l.TUTAR = sale ? s.price : s.cost;
        l.PARABIRIMI = kTl;
        l.DOVIZKURU = 1.0;
        l.ALISDOVIZKURU = 1.0;
        l.OZELCARPAN1 = l.OZELCARPAN2 = l.OZELCARPAN3 = 1.0;
        l.KDVORANI = s.kdv;
        l.KULLANICI = kUser;
        l.DEGISTIRMETARIHI = date;
        orders::topla(l, arithmetic, date.date());
        note.lines << l;
        stockOf << stockIndex;
    }
    orders::toplama1(h, note.lines, orders::DocumentKind::DeliveryNote);

    Inserts::run(m_inserts->noteHeader, NoteRowValues::header(h));
    for (const orders::DeliveryNoteLine& l : note.lines) Inserts::run(m_inserts->noteLine, NoteRowValues::line(l));
    // The loop below uses one index for the movements, stockOf and note.lines, so it depends on
    // stockRows returning one movement for each line in the order of the lines. If that changed,
    // quantities would be added to the wrong stock.
    const QList<stock::StockMovement> movements = orders::DeliveryNotePosting::stockRows(note);
    for (qsizetype i = 0; i < movements.size(); ++i) {
        Inserts::run(m_inserts->movement, NoteRowValues::movement(++m_movementKey, h, movements.at(i)));
        Stock& s = m_stocks[static_cast<size_t>(stockOf.at(i))];
        const orders::DeliveryNoteLine& l = note.lines.at(i);
        if (sale) {
            s.out += l.MIKTAR;
            s.outPrices += l.BIRIMFIYATI;
            ++s.outRows;
        } else {
            s.in += l.MIKTAR;
            s.inPrices += l.BIRIMFIYATI;
            ++s.inRows;
        }
    }
    for (const invoicing::CurrencyTotals& t : orders::parabiriminegoretoplam(note.lines)) {
        Inserts::run(m_inserts->totals, NoteRowValues::totals(++m_totalsKey, h, t));
        ++m_counts.currencyTotals;
    }
    ++m_counts.notes;
    m_counts.noteLines += lineCount;
    m_counts.stockMovements += lineCount;
    wrote(1 + 2 * lineCount);
}

// Spreads the orders over the years. An order leaves the stock sums and the account ledger alone;
// it writes a header, its lines and their currency totals.
void DataGenerator::writeOrders()
{
    const double meanLines = std::max(1.0, static_cast<double>(m_size.orderLines) / std::max(1, m_size.orders));
    std::uniform_real_distribution<double> spread(0.0, 2.0 * meanLines - 1.0);
    for (int k = 0; k < m_size.orders; ++k) {
        const int day = static_cast<int>(static_cast<qint64>(k) * kDays / m_size.orders);
        const int company = companyOf(k);
        writeOrder(k + 1, company, pickAccount(company, false), 1 + static_cast<int>(spread(m_random)), day);
        if (k % 10000 == 0) report(QStringLiteral("siparişler"), k, m_size.orders);
    }
    report(QStringLiteral("siparişler"), m_size.orders, m_size.orders);
}

// Settles the order's fate first, because header and lines both take their result, dates and
// delivered quantity from it.
void DataGenerator::writeOrder(qint64 key, int company, int accountIndex, int lineCount, int day)
{
    const Account& account = m_accounts[static_cast<size_t>(accountIndex)];
    const QDateTime date = dayAt(day);
    const orders::DocumentArithmetic arithmetic;
    // Sales orders mostly, some purchase orders and quotations; all but the
    // last month's are settled, most of them delivered.
    static const QString types[] = {orders::ordertype::kSatisSiparisi, orders::ordertype::kSatisSiparisi,
                                    orders::ordertype::kSatisSiparisi, orders::ordertype::kAlimSiparisi,
                                    orders::ordertype::kSatisTeklifi};
    // The repeated entry makes three orders in five sales orders, with one in five a purchase
    // order and one in five a quotation.
    const QString type = types[TurkishNames::below(m_random, 5)];
    // True from day 3,622 on, the last 30 day offsets. Older orders are settled one way or the
    // other.
    const bool open = day >= kDays - 30;
    // Eight in ten of the settled orders count as delivered. For an open order the right-hand side
    // is not evaluated, so no random number is drawn.
    const bool delivered = !open && TurkishNames::below(m_random, 10) < 8;
    orders::Order order;
    orders::OrderHeader& h = order.header;
    h.KAYITNO = key;
    h.SIRKETKODU = BenchSize::companies().at(company);
    h.SIPARISNO = QString::number(key);
    h.SIPARISTARIHI = date;
    h.SIPARISTURU = type;
    h.SIPARISDURUMU = orders::orderstatus::kEski;
    h.SONUC = open ? orders::orderresult::kBeklemede
                   : (delivered ? orders::orderresult::kOlumlu : orders::orderresult::kOlumsuz);
    h.KILIT = QStringLiteral("H");
    h.CARIKOD = account.code;
    h.CARIUNVAN = account.title;
    h.CARIADRES = account.street;
    h.VDAIRESI = account.taxOffice;
    h.VNO = account.taxNumber;
    h.ILI = account.city;
    h.ILCE = account.district;
    h.DOVIZPARABIRIMI = kTl;
    h.USDKURU = usdRate(day);
    h.EUROKURU = euroRate(day);
    h.VADETARIHI = date;
    h.TEMINTARIHI = date.addDays(7);
    // The shipping date is set for delivered orders alone; their lines copy it below as the
    // delivery date.
    if (delivered) h.SEVKTARIHI = date.addDays(3);
    h.EVRAKCINSI = orders::kOrderKind;
    h.EVRAKKAYITNO = static_cast<double>(key);
    h.KULLANICI = kUser;
    h.DEGISTIRMETARIHI = date;
    for (int i = 0; i < lineCount; ++i) {
        const Stock& s = m_stocks[static_cast<size_t>(pickStock(company))];
        orders::OrderLine l;
        l.KAYITNO = ++m_orderLineKey;
        l.SIRKETKODU = h.SIRKETKODU;
        l.SIPARISKAYITNO = static_cast<double>(key);
        l.SIPARISNO = h.SIPARISNO;
        l.SIPARISTARIHI = date;
        l.SIPARISTURU = type;
        l.CARIKOD = h.CARIKOD;
        l.CARIUNVAN = h.CARIUNVAN;
        l.STOKKODU = s.code;
        l.STOKADI = s.name;
        l.MARKA = s.brand;
        l.GRUPKODU = s.group;
        l.BIRIM = s.unit;
        l.MIKTAR = 1 + TurkishNames::below(m_random, 12);
        l.BIRIMCARPANI = 1.0;
        // A purchase order is priced at cost; sales orders and quotations use the sales price.
        l.TUTAR = type == orders::ordertype::kAlimSiparisi ? s.cost : s.price;
        l.PARABIRIMI = kTl;
        l.DOVIZKURU = 1.0;
        l.ALISDOVIZKURU = 1.0;
        l.OZELCARPAN1 = l.OZELCARPAN2 = l.OZELCARPAN3 = 1.0;
        l.KDVORANI = s.kdv;
        // Delivery is all or nothing: a delivered line of 8 has 8 delivered and 0 remaining, any
        // other has 0 delivered and 8 remaining.
        l.TESLIMMIKTARI = delivered ? l.MIKTAR : 0.0;
        l.KALANMIKTAR = l.MIKTAR - l.TESLIMMIKTARI;
        l.SONUC = delivered ? orders::orderresult::kTamam : orders::orderresult::kBeklemede;
        if (delivered) l.TESLIMTARIHI = h.SEVKTARIHI;
        l.TEMINTARIHI = h.TEMINTARIHI;
        l.KULLANICI = kUser;
        l.DEGISTIRMETARIHI = date;
        orders::topla(l, arithmetic, date.date());
        order.lines << l;
    }
    orders::toplama1(h, order.lines, orders::DocumentKind::Order);
    Inserts::run(m_inserts->orderHeader, OrderRowValues::header(h));
    for (const orders::OrderLine& l : order.lines) Inserts::run(m_inserts->orderLine, OrderRowValues::line(l));
    for (const invoicing::CurrencyTotals& t : orders::parabiriminegoretoplam(order.lines)) {
        Inserts::run(m_inserts->totals, OrderRowValues::totals(++m_totalsKey, h, t));
        ++m_counts.currencyTotals;
    }
    ++m_counts.orders;
    m_counts.orderLines += lineCount;
    wrote(2 + lineCount);
}

// Cheques and notes take turns in one loop. For each one the paper is completed, inserted, and the
// account rows that PaperPosting returns for it are handed to writeLedgerRow.
void DataGenerator::writePapers()
{
    // Customers' cheques and notes taken into the portfolio, half of each,
    // completed and posted by the papers' own rules: each credits its
    // customer's account with one row.
    static const QString banks[] = {QStringLiteral("ZİRAAT BANKASI"), QStringLiteral("İŞ BANKASI"),
                                    QStringLiteral("GARANTİ BBVA"), QStringLiteral("YAPI KREDİ")};
    // The store's own insert, prepared once per table: its write() would
    // read each key back and commit each paper by itself.
    portfolio::PaperStore cheques(m_db, m_db.defaultTransaction(), portfolio::PaperType::Cheque);
    portfolio::PaperStore notes(m_db, m_db.defaultTransaction(), portfolio::PaperType::Note);
    Query chequeInsert(m_db, m_db.defaultTransaction());
    // bindRow fills the parameters of the statement the store itself builds, so the query must be
    // prepared from the store of the same kind of paper.
    chequeInsert.prepare(cheques.insertStatement());
    Query noteInsert(m_db, m_db.defaultTransaction());
    noteInsert.prepare(notes.insertStatement());
    for (int k = 0; k < m_size.papers; ++k) {
        const bool cheque = k % 2 == 0;
        const int company = companyOf(k);
        const int accountIndex = pickAccount(company, false);
        const Account& a = m_accounts[static_cast<size_t>(accountIndex)];
        const int day = static_cast<int>(static_cast<qint64>(k) * kDays / std::max(1, m_size.papers));
        portfolio::Paper p;
        p.type = cheque ? portfolio::PaperType::Cheque : portfolio::PaperType::Note;
        // The counters serve as keys too, one sequence for each table: k = 0 is cheque 1, k = 1 is
        // note 1 and k = 2 is cheque 2. advanceGenerators later moves the two generators by the
        // same counters.
        p.kayitno = cheque ? ++m_counts.cheques : ++m_counts.notesPayable;
        p.sirketkodu = BenchSize::companies().at(company);
        p.giriscarikodu = a.code;
        p.giriscariunvan = a.title;
        p.islemtarihi = dayAt(day);
        // Falls due 30 to 179 days after the paper was taken in.
        p.tarihi = dayAt(day + 30 + TurkishNames::below(m_random, 150));
        p.borclusu = TurkishNames::person(m_random);
        p.vadelitutar = TurkishNames::amount(m_random, 4000.0, 1.3);
        p.tur = portfolio::words::kMusteri;
        p.odemedurumu = portfolio::words::kPortfoy;
        p.aciklama = cheque ? QStringLiteral("Müşteri çeki") : QStringLiteral("Müşteri senedi");
        p.usdkuru = usdRate(day);
        p.eurokuru = euroRate(day);
        p.durumtarihi = p.islemtarihi;
        if (cheque) {
            p.banka = banks[TurkishNames::below(m_random, 4)];
            p.sube = a.district;
            p.hesapno = QString::number(10000000 + TurkishNames::below(m_random, 89999999));
            // Filled with zeros to seven digits, so key 42 becomes 0000042.
            p.cekno = QString::number(p.kayitno).rightJustified(7, QLatin1Char('0'));
        } else {
            p.senetno = QString::number(p.kayitno);
            p.adres = a.street;
        }
        // Comes after the fields above are set and before bindRow and accountRows, so the stored
        // paper and its ledger rows are taken from the same completed record.
        portfolio::PaperPosting::complete(p, kUser, dayAt(day).date());
        Query& insert = cheque ? chequeInsert : noteInsert;
        (cheque ? cheques : notes).bindRow(insert, p);
        insert.execute();
        for (const accounts::PostingRow& r : portfolio::PaperPosting::accountRows(p)) {
            LedgerRow row;
            row.account = accountIndex;
            row.day = day;
            row.evrakno = r.evrakno;
            row.islemturu = r.islemturu;
            row.aciklama = r.aciklama;
            row.borc = r.borc;
            row.alacak = r.alacak;
            row.parabirimi = r.parabirimi;
            // Together with the kind code on the next line this ties the ledger row to its paper.
            // The key alone would not do, because cheque 1 and note 1 both exist.
            row.evrakkayitno = static_cast<double>(p.kayitno);
            row.evrakcinsi = portfolio::PaperPosting::kindCode(p.type);
            row.vadetarihi = r.vadetarihi;
            // An absent optional leaves the variant invalid, and writeLedgerRow then stores null
            // instead of zero when the other side is absent too.
            if (r.dBorc) row.dBorc = *r.dBorc;
            if (r.dAlacak) row.dAlacak = *r.dAlacak;
            if (r.eBorc) row.eBorc = *r.eBorc;
            if (r.eAlacak) row.eAlacak = *r.eAlacak;
            if (r.dovizkuru) row.dovizkuru = *r.dovizkuru;
            row.evrakdurumu = r.evrakdurumu;
            writeLedgerRow(row);
        }
        wrote(2);
        if (k % 20000 == 0) report(QStringLiteral("çek ve senetler"), k, m_size.papers);
    }
    report(QStringLiteral("çek ve senetler"), m_size.papers, m_size.papers);
}

// The one place where this class inserts into CARI_HAREKET. Key, row counts and card sums move
// together here; a row inserted by another way would be missing from the cached balance and from
// the count that writeManualRows fills up to.
void DataGenerator::writeLedgerRow(const LedgerRow& r)
{
    Account& a = m_accounts[static_cast<size_t>(r.account)];
    // One valid side is enough to make the whole currency group used. A sale sets dBorc alone, and
    // the row then gets that amount, 0 in D_ALACAK and USD as the currency; with neither side set
    // the three columns are null. The euro group follows the same rule.
    const bool hasD = r.dBorc.isValid() || r.dAlacak.isValid();
    const bool hasE = r.eBorc.isValid() || r.eAlacak.isValid();
    const auto side = [](const QVariant& v, bool used) {
        return used ? QVariant(v.isValid() ? v.toDouble() : 0.0) : QVariant();
    };
    Inserts::run(m_inserts->ledger, {++m_ledgerKey,
                                     BenchSize::companies().at(a.company),
                                     text(r.evrakno),
                                     dayAt(r.day),
                                     a.code,
                                     a.title,
                                     r.islemturu,
                                     r.aciklama,
                                     r.borc,
                                     r.alacak,
                                     r.parabirimi,
                                     r.evrakkayitno,
                                     text(r.evrakcinsi),
                                     r.vadetarihi.isValid() ? QVariant(r.vadetarihi) : QVariant(),
                                     side(r.dBorc, hasD),
                                     side(r.dAlacak, hasD),
                                     hasD ? QVariant(kUsd) : QVariant(),
                                     side(r.eBorc, hasE),
                                     side(r.eAlacak, hasE),
                                     hasE ? QVariant(kEuro) : QVariant(),
                                     dayAt(r.day),
                                     kUser,
                                     text(r.evrakdurumu),
                                     accounts::lock::kOpen,
                                     r.dovizkuru});
    ++m_counts.ledgerRows;
    ++a.rows;
    // The cached balance sums the rows in the card's own currency, in the
    // order the ledger's index finds them.
    if (r.parabirimi == a.currency) {
        // Reached when the row is in the card's currency. The USD and EURO rows on the fourth
        // heavy account, a TL card, are counted in rows above but stay out of these sums.
        a.borc += r.borc;
        a.alacak += r.alacak;
    }
}

// One loop writes the cash vouchers first and the bank vouchers after them. Each voucher gives two
// rows, its own and a ledger row with the same amount, day and key, so the cash and bank books
// agree with the accounts.
void DataGenerator::writeVouchers()
{
    static const QString bankNames[] = {QStringLiteral("ZİRAAT BANKASI"), QStringLiteral("İŞ BANKASI"),
                                        QStringLiteral("GARANTİ BBVA")};
    const qint64 total = m_size.cashRows + m_size.bankRows;
    for (qint64 i = 0; i < total; ++i) {
        const bool cash = i < m_size.cashRows;
        // Bank keys start again at 1: with 100 cash rows, i = 99 is cash voucher 100 and i = 100
        // is bank voucher 1.
        const qint64 key = cash ? i + 1 : i - m_size.cashRows + 1;
        const int company = companyOf(i);
        const int accountIndex = pickAccount(company, true);
        const Account& a = m_accounts[static_cast<size_t>(accountIndex)];
        // Drawn at random, so voucher dates do not rise with the keys as document dates do.
        const int day = TurkishNames::below(m_random, kDays);
        const QDateTime date = dayAt(day);
        const double amount = TurkishNames::amount(m_random, 2500.0, 1.3);
        // Seven vouchers in ten bring money in. That is income for the cash box or bank and a
        // credit on the account; a payment is the reverse.
        const bool collected = TurkishNames::below(m_random, 10) < 7;  // money from the account
        const QString sirket = BenchSize::companies().at(company);
        LedgerRow row;
        row.account = accountIndex;
        row.day = day;
        (collected ? row.alacak : row.borc) = amount;
        row.parabirimi = a.currency;
        row.evrakkayitno = static_cast<double>(key);
        if (cash) {
            const QString number = accounts::prefixedNumber(accounts::prefix::kCash, key);
            // The amount is stored twice: once in TUTAR and once on the side it belongs to, with 0
            // on the other side. Box name and code are those that writeCompanies inserted.
            Inserts::run(m_inserts->cash, {key, QStringLiteral("MERKEZ KASA"), QStringLiteral("01"), number, a.code,
                                           a.title, collected ? kCashIn : kCashOut, date, amount,
                                           collected ? amount : 0.0, collected ? 0.0 : amount, kCashKind,
                                           collected ? QStringLiteral("Nakit tahsilat") : QStringLiteral("Nakit ödeme"),
                                           sirket, accounts::documentKindCode(accounts::DocumentKind::CashVoucher),
                                           a.currency, kUser, date, accounts::lock::kOpen});
            row.evrakno = number;
            row.islemturu = accounts::movementKindText(accounts::MovementKind::Nakit);
            row.aciklama = collected ? QStringLiteral("Kasa tahsilatı") : QStringLiteral("Kasa ödemesi");
            row.evrakcinsi = accounts::documentKindCode(accounts::DocumentKind::CashVoucher);
            ++m_counts.cashRows;
        } else {
            const QString number = accounts::prefixedNumber(accounts::prefix::kBank, key);
            // The banks take turns by key, and name and code come from the same index: key 1 gives
            // index 1 and code B02, key 3 gives index 0 and code B01.
            const int bank = static_cast<int>(key % 3);
            Inserts::run(m_inserts->bank,
                         {key,
                          QStringLiteral("B%1").arg(bank + 1, 2, 10, QLatin1Char('0')),
                          bankNames[bank],
                          number,
                          collected ? kBankIn : kBankOut,
                          date,
                          date,
                          amount,
                          collected ? amount : 0.0,
                          collected ? 0.0 : amount,
                          kBankKind,
                          collected ? QStringLiteral("Havale ile tahsilat") : QStringLiteral("Havale ile ödeme"),
                          sirket,
                          a.code,
                          a.title,
                          accounts::documentKindCode(accounts::DocumentKind::BankVoucher),
                          a.currency,
                          kUser,
                          date,
                          accounts::lock::kOpen});
            row.evrakno = number;
            row.islemturu = accounts::movementKindText(accounts::MovementKind::Havale);
            row.aciklama = collected ? QStringLiteral("Gelen havale") : QStringLiteral("Giden havale");
            row.evrakcinsi = accounts::documentKindCode(accounts::DocumentKind::BankVoucher);
            ++m_counts.bankRows;
        }
        writeLedgerRow(row);
        wrote(2);
        if (i % 20000 == 0) report(QStringLiteral("kasa ve banka"), i, total);
    }
    report(QStringLiteral("kasa ve banka"), total, total);
}

// Writes free entries until the ledger holds the planned number of rows, the heavy accounts first
// and then the ordinary ones.
void DataGenerator::writeManualRows()
{
    // If the documents have already produced as many rows as planned, this is 0 and neither loop
    // below writes anything.
    const qint64 total = std::max<qint64>(0, m_size.ledgerRows - m_counts.ledgerRows);
    qint64 done = 0;
    const auto manual = [&](int accountIndex, const QString& currency) {
        LedgerRow row;
        row.account = accountIndex;
        row.day = TurkishNames::below(m_random, kDays);
        // writeLedgerRow raises m_ledgerKey before it uses it, so the number shown here is the key
        // this very row will get.
        row.evrakno = QStringLiteral("D-%1").arg(m_ledgerKey + 1);
        row.islemturu = accounts::movementKindText(accounts::MovementKind::CHareket);
        row.aciklama = TurkishNames::ledgerText(m_random);
        const double amount = TurkishNames::amount(m_random, 1500.0, 1.2);
        (TurkishNames::below(m_random, 2) == 0 ? row.borc : row.alacak) = amount;
        row.parabirimi = currency;
        row.vadetarihi = dayAt(row.day);
        writeLedgerRow(row);
        wrote(1);
        if (++done % 50000 == 0) report(QStringLiteral("cari hareketler"), done, total);
    };

    // The heavy accounts are filled up to their row count first.
    static const QString mixed[] = {kTl, kUsd, kEuro};
    // The bound on the first company's range keeps the loop from running into the second company's
    // accounts when the first has fewer than kHeavyAccounts.
    for (int h = 0; h < BenchSize::kHeavyAccounts && h < m_accountStart[1]; ++h) {
        const Account& a = m_accounts[static_cast<size_t>(h)];
        // Begins with the rows the account already has from invoices and vouchers: with 400
        // present and 1,000 wanted it adds 600. The counter is a copy, as a.rows itself grows
        // inside the call. The planned ledger size is checked too and stops the filling when it is
        // reached first.
        for (qint64 n = a.rows; n < m_size.heavyRows && m_counts.ledgerRows < m_size.ledgerRows; ++n)
            manual(h, h == 3 ? mixed[TurkishNames::below(m_random, 3)] : a.currency);
    }
    // The loop ends on the ledger count, which writeLedgerRow raises, and i just keeps the
    // companies mixed. Heavy accounts are left out, so they stay at the number of rows reached
    // above.
    for (qint64 i = 0; m_counts.ledgerRows < m_size.ledgerRows; ++i) {
        const int accountIndex = pickAccount(companyOf(i), false);
        manual(accountIndex, m_accounts[static_cast<size_t>(accountIndex)].currency);
    }
    report(QStringLiteral("cari hareketler"), total, total);
}

// Each job is one row with its own prepared insert, since no other step writes this table. The
// random numbers come from m_random, so this step influences the steps after it that share the
// sequence.
void DataGenerator::writeWorkOrders()
{
    // Service jobs for the customers over the ten years, as the work-order
    // window saves them: the last weeks' jobs still waiting, the older ones
    // mostly done; none posts to the ledgers (the ledger keeps its size).
    static const QString kColumns = columnsOf(
        "KAYITNO,SIRKETKODU,CARIKOD,CARIUNVAN,EVRAKNO,EVRAKTARIHI,BASLAMATARIHI,BASLAMASAATI,BITISTARIHI,"
        "PERSONELKODU,PERSONELADI,HAKEDIS,HAKEDISCHATSINMI,ADRES,TEL1,FISNO,GUNSAYISI,SONUC,ACIKLAMA,EVRAKKAYITNO,"
        "ISTURU,ISLEMTARIHI,PERSONELSONUC1,VERILENGUNSAYISI,KAYDIALANADI,DURUMU,TOPLAMTUTAR,ISCILIKTUTARI,MUSTERICH,"
        "MUSTERIODEMEYAPTI,MUSTERIODEMEATMA,MUSBILGIVERILDI,ZAMANINDAYAPILDI,MUSTERIMEMNUN,FATURAKESILDIMI,"
        "KULLANICI,KILIT");
    static const QString jobs[] = {QStringLiteral("KOMBİ BAKIM"), QStringLiteral("ARIZA"), QStringLiteral("MONTAJ"),
                                   QStringLiteral("KEŞİF"), QStringLiteral("PERİYODİK BAKIM")};
    static const QString complaints[] = {QStringLiteral("Cihaz çalışmıyor"), QStringLiteral("Su kaçağı var"),
                                         QStringLiteral("Yıllık bakım"), QStringLiteral("Yeni cihaz kurulumu")};
    QStringList staff;
    for (int i = 0; i < 20; ++i) staff << TurkishNames::person(m_random).left(25);
    Query insert(m_db, m_db.defaultTransaction());
    insert.prepare(insertSql(QStringLiteral("ISPROGRAMI"), kColumns));
    const qint64 total = m_size.workOrders;
    for (qint64 k = 0; k < total; ++k) {
        const int company = companyOf(k);
        const Account& a = m_accounts[static_cast<size_t>(pickAccount(company, false))];
        const int day = static_cast<int>(k * kDays / std::max<qint64>(1, total));
        const qint64 key = ++m_counts.workOrders;
        const QDateTime start = dayAt(day);
        // Makes a start time in working hours from the running number: k = 75 gives hour 8 + 5 and
        // minute 15, so 13:15.
        const QDateTime at(start.date(), QTime(8 + static_cast<int>(k % 10), static_cast<int>(k % 60)));
        // The days allowed, 1 to 3, are compared with the days taken, 1 to 4. A finished job that
        // took longer than allowed is marked as not done in time.
        const int allowed = 1 + TurkishNames::below(m_random, 3);
        const int taken = 1 + TurkishNames::below(m_random, 4);
        // The last 30 days are still open; before them one in twenty is cancelled or postponed.
        const bool open = day >= kDays - 30;
        // Drawn for open jobs as well, so the sequence does not depend on the state. Of the twenty
        // values 0 gives İPTAL, 1 gives ERTELENDI and the other eighteen give TAMAMLANDI.
        const int fate = TurkishNames::below(m_random, 20);
        const QString state = open        ? QStringLiteral("BEKLIYOR")
                              : fate == 0 ? QStringLiteral("İPTAL")
                              : fate == 1 ? QStringLiteral("ERTELENDI")
                                          : QStringLiteral("TAMAMLANDI");
        const bool done = state == QLatin1String("TAMAMLANDI");
        const int worker = TurkishNames::below(m_random, static_cast<int>(staff.size()));
        const double labour = std::round(TurkishNames::amount(m_random, 900.0, 0.8));
        // A finished job gets an end date and a number of days; a one-day job ends on the day it
        // starts. For the other states both are null. The person who took the job is the next one
        // in the staff list, so not the worker who does it.
        Inserts::run(insert, {key,
                              BenchSize::companies().at(company),
                              a.code,
                              a.title,
                              QString::number(key),
                              start,
                              start,
                              at,
                              done ? QVariant(dayAt(day + taken - 1)) : QVariant(),
                              QStringLiteral("PRS%1").arg(worker + 1, 3, 10, QLatin1Char('0')),
                              staff.at(worker),
                              0.0,
                              QStringLiteral("H"),
                              text(a.street.left(100)),
                              text(QStringLiteral("0212%1").arg(5000000 + TurkishNames::below(m_random, 999999))),
                              at.toString(QStringLiteral("yyMMdd-HHmmss")),
                              done ? QVariant(double(taken)) : QVariant(),
                              state,
                              complaints[k % 4],
                              static_cast<double>(key),
                              jobs[k % 5],
                              at,
                              state,
                              double(allowed),
                              text(staff.at((worker + 1) % staff.size())),
                              done ? QStringLiteral("TAMAMLANDI") : QStringLiteral("SERVİSTE"),
                              labour,
                              labour,
                              QStringLiteral("H"),
                              done ? QStringLiteral("E") : QStringLiteral("H"),
                              QStringLiteral("H"),
                              done ? QStringLiteral("E") : QStringLiteral("H"),
                              done && taken > allowed ? QStringLiteral("H") : QStringLiteral("E"),
                              QStringLiteral("E"),
                              QStringLiteral("H"),
                              kUser,
                              QStringLiteral("H")});
        wrote(1);
        if (k % 20000 == 0) report(QStringLiteral("iş emirleri"), k, total);
    }
    report(QStringLiteral("iş emirleri"), total, total);
}

void DataGenerator::writeTransportJobs()
{
    // Domestic transport jobs over the ten years, as the job window saves
    // them: a sender, a receiver and a driver of the company, the goods, the
    // amounts, the last weeks' jobs still waiting. Their postings are not
    // generated (the ledgers keep their size), and their random sequence is
    // their own: the tables filled before are the same without them.
    static const QString kColumns = columnsOf(
        "KAYITNO,SIRKETKODU,ISNO,IRSALIYENO,BASLAMATARIHI,BITISTARIHI,VADETARIHI,MSUTERICARIKOD,MUSTERICARIUNVAN,"
        "MUSTERIIL,ALICICARIKODU,ALICICARIUNVAN,ALICIILI,SOFORCARIKOD,SOFORCARIUNVAN,PLAKASI,ARACCINSI,GUZARGAH,"
        "MALINCINSI,NAKLIYEMMIKTARI,NAKLIYEMIKTARBIRIMI,NAKLIYEBIRIMFIYATI,TOPLAMTUTAR,KDVORANI,KDVTUTARI,"
        "GENELTOPLAM,MUSTERINAKLIYETUTARI,MUSTERIKALANTUTAR,SOFORNAKLIYETUTARI,SOFORKALANTUTAR,PARABIRIMI,SONUC,"
        "ODEMEKIMEAIT,MSUTERICH,SOFORCH,ALICICH,FKESILDIMI,KONTROLONAY,NAKLIYETURU,TESLIMADRESI");
    static const QString goods[] = {QStringLiteral("BUĞDAY"), QStringLiteral("ÇİMENTO"), QStringLiteral("DEMİR"),
                                    QStringLiteral("KÖMÜR"), QStringLiteral("MOBİLYA")};
    static const QString kinds[] = {QStringLiteral("KAMYON"), QStringLiteral("TIR"), QStringLiteral("KAMYONET")};
    // A sequence separate from m_random: combining the seed with a constant of this table gives
    // other numbers than the main steps get, yet the same ones on each run with that seed.
    TurkishNames::Random random(m_seed ^ 0x4E414B4C49594531ULL);
    QStringList plates;
    for (int i = 0; i < 40; ++i)
        plates << QStringLiteral("%1 NR %2").arg(34 + i % 50).arg(100 + TurkishNames::below(random, 900));
    Query insert(m_db, m_db.defaultTransaction());
    insert.prepare(insertSql(QStringLiteral("NAKLIYE"), kColumns));
    const qint64 total = m_size.transportJobs;
    // A party of the company, the heavy accounts left to their own rows.
    const auto party = [&](int company) -> const Account& {
        // Draws evenly over the company's accounts, without the preference pickAccount has, and
        // uses this step's own sequence. The explicit reference return type keeps the card from
        // being copied.
        const int first = m_accountStart[company], n = m_accountStart[company + 1] - first;
        int i = TurkishNames::below(random, n);
        if (company == 0 && i < BenchSize::kHeavyAccounts) i = std::min(n - 1, i + BenchSize::kHeavyAccounts);
        return m_accounts[static_cast<size_t>(first + i)];
    };
    for (qint64 k = 0; k < total; ++k) {
        const int company = companyOf(k);
        // Three independent draws, so in a small company the same account may turn up in more than
        // one role.
        const Account& sender = party(company);
        const Account& receiver = party(company);
        const Account& driver = party(company);
        const int day = static_cast<int>(k * kDays / std::max<qint64>(1, total));
        const qint64 key = ++m_counts.transportJobs;
        const bool waiting = day >= kDays - 30;
        const double tons = 1 + TurkishNames::below(random, 30);
        const double price = std::round(TurkishNames::amount(random, 250.0, 0.5));
        const double net = tons * price;
        // 18 percent rounded to two decimals: a net amount of 1,234 gives 22,212 / 100 = 222.12.
        const double vat = std::round(net * 18.0) / 100.0;
        const double driverFee = std::round(net * 0.7);
        // No payment is recorded, so the customer's amount and remainder both equal the gross
        // total, and the driver's remainder equals the full fee. A job still waiting has a null
        // end date.
        Inserts::run(insert, {key,
                              BenchSize::companies().at(company),
                              QString::number(key),
                              QString::number(100 + key),
                              dayAt(day),
                              waiting ? QVariant() : QVariant(dayAt(day + 1)),
                              dayAt(day + 30),
                              sender.code,
                              sender.title,
                              text(sender.city),
                              receiver.code,
                              receiver.title,
                              text(receiver.city),
                              driver.code,
                              driver.title,
                              plates.at(static_cast<int>(k % plates.size())),
                              kinds[k % 3],
                              text((sender.city + QLatin1Char('-') + receiver.city).left(40)),
                              goods[k % 5],
                              tons,
                              QStringLiteral("TON"),
                              price,
                              net,
                              18.0,
                              vat,
                              net + vat,
                              net + vat,
                              net + vat,
                              driverFee,
                              driverFee,
                              kTl,
                              waiting ? QStringLiteral("BEKLEMEDE") : QStringLiteral("TAMAMLANDI"),
                              QStringLiteral("GÖNDEREN"),
                              QStringLiteral("E"),
                              QStringLiteral("E"),
                              QStringLiteral("H"),
                              waiting ? QStringLiteral("H") : QStringLiteral("E"),
                              QStringLiteral("H"),
                              QStringLiteral("YURTİÇİ"),
                              text(receiver.street.left(100))});
        wrote(1);
        if (k % 20000 == 0) report(QStringLiteral("nakliye işleri"), k, total);
    }
    report(QStringLiteral("nakliye işleri"), total, total);
}

void DataGenerator::writeSiteRows()
{
    // The site ledgers' rows as the site-posting dialog and the site card's
    // ledger write them: manual movements and rows of invoices, cash and
    // cheques against the company's accounts, over the ten years, a tenth of
    // them on the busy company's busy site and one in ten in USD (the busy
    // site's too). They post nothing further, and their random sequence is
    // their own.
    static const QString kColumns = columnsOf(
        "KAYITNO,SIRKETKODU,PROJENO,PROJEADI,CARIKOD,CARIUNVAN,EVRAKNO,ISLEMTARIHI,ISLEMTURU,ACIKLAMA,BORC,ALACAK,"
        "VADETARIHI,EVRAKKAYITNO,EVRAKCINSI,KULLANICI,DEGISTIRMETARIHI,PARABIRIMI,EVRAKTURU,OZELKOD1,OZELKOD2");
    // Each entry holds the movement kind, the source document's code and the expense text. An
    // empty code marks a manual movement, for which the two columns naming a source document are
    // null. The third text has Turkish letters and is therefore read as UTF-8.
    static const char* const kinds[][3] = {{"Fatura", "FTR", "MALZEME"},
                                           {"Kasa", "KASA", "İŞÇİLİK"},
                                           {"Cek", "CEK", "MALZEME"},
                                           {"C.Hareket", "", "NAKLİYE"},
                                           {"Fatura", "FTR", "HAMALİYE"}};
    constexpr int kSitesPerCompany = 300;
    TurkishNames::Random random(m_seed ^ 0x53414E5449594531ULL);
    Query insert(m_db, m_db.defaultTransaction());
    insert.prepare(insertSql(QStringLiteral("SANTIYEHAREKET"), kColumns));
    const qint64 total = m_size.siteRows;
    for (qint64 k = 0; k < total; ++k) {
        // One row in ten goes to the first company's site 1. Keys rise with the days, so these
        // rows are spread over the ten years.
        const bool busy = k % 10 == 0;
        const int company = busy ? 0 : companyOf(k);
        // The other rows draw site 2 to 300, so no row reaches the busy site by chance. Busy rows
        // draw nothing for the site.
        const int site = busy ? 1 : 2 + TurkishNames::below(random, kSitesPerCompany - 1);
        const QString number =
            site == 1 ? BenchSize::busySite() : QStringLiteral("PRJ-%1").arg(site, 4, 10, QChar('0'));
        const int first = m_accountStart[company], n = m_accountStart[company + 1] - first;
        // Drawn evenly with the heavy accounts included; site rows are a table of their own and
        // add nothing to an account's ledger rows.
        const Account& account = m_accounts[static_cast<size_t>(first + TurkishNames::below(random, n))];
        const int day = static_cast<int>(k * kDays / std::max<qint64>(1, total));
        const qint64 key = ++m_counts.siteRows;
        const char* const* kind = kinds[TurkishNames::below(random, 5)];
        const bool credit = TurkishNames::below(random, 3) == 0;
        const double amount = std::round(TurkishNames::amount(random, 2500.0, 0.8) * 100.0) / 100.0;
        const QString source = QString::fromLatin1(kind[1]);
        // The currency test has two parts. Of k = 0 to 99, the ten numbers ending in 5 are USD
        // rows on ordinary sites, and 50, a multiple of ten, is the USD row among the ten of the
        // busy site.
        Inserts::run(insert, {key,
                              BenchSize::companies().at(company),
                              number,
                              QStringLiteral("Şantiye ") + number,
                              account.code,
                              account.title,
                              QString::number(100000 + key),
                              dayAt(day),
                              QString::fromLatin1(kind[0]),
                              text(account.title.left(100)),
                              credit ? 0.0 : amount,
                              credit ? amount : 0.0,
                              dayAt(day + 30),
                              source.isEmpty() ? QVariant() : QVariant(double(key)),
                              source.isEmpty() ? QVariant() : QVariant(source),
                              kUser,
                              dayAt(day),
                              k % 10 == 5 || k % 100 == 50 ? QStringLiteral("USD") : kTl,
                              QString::fromUtf8(kind[2]),
                              QStringLiteral("0"),
                              QStringLiteral("0")});
        wrote(1);
        if (k % 50000 == 0) report(QStringLiteral("şantiye hareketleri"), k, total);
    }
    report(QStringLiteral("şantiye hareketleri"), total, total);
}

// Adds contracts to a database that has already been loaded. It must be called on a new generator
// with the seed and size of that load, because the customers are worked out again and not read
// from FIRMALAR.
GeneratedCounts DataGenerator::addContracts()
{
    Transaction& tr = m_db.defaultTransaction();
    tr.ensureActive();
    const QStringList offIndexes = LoadIndexes::deactivate(m_db, tr, {QStringLiteral("SOZLESME")});
    // As the first draws from m_random this gives the same codes, titles and addresses as in the
    // load. It also sets the company ranges that writeContracts needs.
    buildAccounts();
    // buildAccounts has just set the account count, although no account is inserted here. Clearing
    // the counts leaves the contracts alone in the result.
    m_counts = {};
    writeContracts();
    // Moves the generator past the keys just used, the part advanceGenerators plays in a full
    // load. A size without contracts leaves the generator as it is.
    if (m_counts.contracts > 0) m_db.genId(tr, QStringLiteral("AUTOINCSOZLESME"), static_cast<int>(m_counts.contracts));
    tr.commitWrites();
    report(QStringLiteral("indeksler"), 0, offIndexes.size());
    LoadIndexes::activate(m_db, tr, offIndexes);
    m_rebuiltIndexes = offIndexes;
    report(QStringLiteral("indeksler"), offIndexes.size(), offIndexes.size());
    return m_counts;
}

// Serves a full load as well as addContracts, so it uses its own query and random sequence and
// needs neither m_inserts nor the stock cards, just the accounts and their ranges.
void DataGenerator::writeContracts()
{
    // Installation contracts as the contract window saves them, over the ten
    // years: a customer of the company, a salesman, an engineer and the
    // craftsmen, the installation, the price with its down payment, notes
    // and balance, the craftsmen's fees, and the state: most older contracts
    // finished, some cancelled or refused, the last year's spread over the
    // stages. Their keys follow the table's generator; they post nothing
    // further, and their random sequence is their own.
    static const QString kColumns = columnsOf(
        "KAYITNO,SOZLESMENO,SIRKETKODU,CARIKOD,CARIUNVAN,ADRES,CEPTEL,CARIIL,CARIILCE,YETKILI,SATISCIPRIMI,"
        "MUHENDISADI,ISINALINISSEKLI,SOZLESMETARIHI,ISEBASLAMATARIHI,ISBITISTARIHI,GAZACMATARIHI,TOPLAMBEDEL,"
        "GENELTOPLAM,ISKONTOTUTARI,PESINAT,SENETSAYISI,BAKIYE,BAKIYEDURUMU,YAPANUSTA,HAKEDIS,USTAGUNSAYISI,"
        "KOLONUSTAADI,KOLONHAKEDIS,TOPLAMRADYOTOR,RADYATORMARKASI,KOMBI,CIHAZMARKASI,SAYACDURUMU,SONUC,KULLANICI,"
        "DEGISTIRMETARIHI");
    static const char* const kDevices[][2] = {{"YOĞUŞMALI KOMBİ 24 KW", "DEMİRDÖKÜM"},
                                              {"YOĞUŞMALI KOMBİ 28 KW", "VAILLANT"},
                                              {"HERMETİK KOMBİ 24 KW", "BAYMAK"},
                                              {"YOĞUŞMALI KOMBİ 33 KW", "BOSCH"},
                                              {"DUVAR TİPİ KAZAN", "BUDERUS"}};
    static const char* const kRadiators[] = {"DEMİRDÖKÜM", "E.C.A.", "KORADO", "ISISAN"};
    static const char* const kSources[] = {"ŞİRKET", "TAVSİYE", "REKLAM", "RIROVERID"};
    // The rows below use fixed positions in this list, 11 and 17 among them, as well as its last
    // entry. It must have at least 18 entries, and a change in its order changes the states that
    // are generated.
    const QStringList states = contracts::ContractBook::states();
    TurkishNames::Random random(m_seed ^ 0x534F5A4C45534D45ULL);
    QStringList salesmen, engineers, craftsmen;
    for (int i = 0; i < 15; ++i) salesmen << TurkishNames::person(random).left(25);
    for (int i = 0; i < 8; ++i) engineers << TurkishNames::person(random).left(20);
    for (int i = 0; i < 30; ++i) craftsmen << TurkishNames::person(random).left(25);
    Transaction& tr = m_db.defaultTransaction();
    // Stepping the generator by 0 reads its value without moving it. At 500 the first contract
    // gets key 501, so contracts can be added behind existing ones.
    const qint64 firstKey = m_db.genId(tr, QStringLiteral("AUTOINCSOZLESME"), 0) + 1;
    Query insert(m_db, tr);
    insert.prepare(insertSql(QStringLiteral("SOZLESME"), kColumns));
    const qint64 total = m_size.contracts;
    QHash<QString, int> numbers;  // the last number of each company's year
    for (qint64 k = 0; k < total; ++k) {
        const int company = companyOf(k);
        const int first = m_accountStart[company], n = m_accountStart[company + 1] - first;
        int i = TurkishNames::below(random, n);
        if (company == 0 && i < BenchSize::kHeavyAccounts) i = std::min(n - 1, i + BenchSize::kHeavyAccounts);
        const Account& customer = m_accounts[static_cast<size_t>(first + i)];
        const int day = static_cast<int>(k * kDays / std::max<qint64>(1, total));
        const qint64 key = firstKey + m_counts.contracts++;
        const int year = kFirstDay.addDays(day).year();
        const QString yearKey = BenchSize::companies().at(company) + QString::number(year);
        // A key new to the hash starts at 0, so the first contract of a company in a year is
        // number 1, for example 2016-1, and another company may have the same number.
        const QString number = QStringLiteral("%1-%2").arg(year).arg(++numbers[yearKey]);
        const int roll = TurkishNames::below(random, 100);
        QString state;
        // Before the last 365 offsets, rolls 0 to 79 give the last state, 80 to 87 position 17, 88
        // to 91 position 11, and 92 to 99 positions 2 to 9 by the remainder of 15. Later contracts
        // are spread over positions 0 to 15.
        if (day < kDays - 365)
            state = roll < 80   ? states.last()
                    : roll < 88 ? states.at(17)
                    : roll < 92 ? states.at(11)
                                : states.at(roll % 15);
        else
            state = states.at(roll % 16);
        const bool done = state == states.last();
        const double price = std::round(TurkishNames::amount(random, 25000.0, 0.6));
        // Between 0 and 30 percent of the price: 10,000 with a draw of 15 gives 1,500 down and
        // leaves 8,500. A finished contract has a balance of 0 whatever was paid down.
        const double down = std::round(price * TurkishNames::below(random, 31) / 100.0);
        const int notes = TurkishNames::below(random, 13);
        const double balance = done ? 0.0 : price - down;
        const char* const* device = kDevices[TurkishNames::below(random, 5)];
        // The draws inside the braces happen from left to right, as C++ guarantees for a braced
        // list, so moving a column also changes the random data. Three amounts are shares of the
        // price: at 10,000 the salesman gets 200, the craftsman 1,500 and the column's craftsman
        // 500. Without the finished state, end date and gas date are null.
        Inserts::run(insert, {key,
                              number,
                              BenchSize::companies().at(company),
                              customer.code,
                              customer.title,
                              text(customer.street.left(100)),
                              QStringLiteral("05%1").arg(300000000 + TurkishNames::below(random, 699999999)),
                              text(customer.city.left(20)),
                              text(customer.district.left(20)),
                              salesmen.at(TurkishNames::below(random, salesmen.size())),
                              std::round(price * 2.0) / 100.0,
                              engineers.at(TurkishNames::below(random, engineers.size())),
                              QString::fromUtf8(kSources[TurkishNames::below(random, 4)]),
                              dayAt(day),
                              dayAt(day + 7),
                              done ? QVariant(dayAt(day + 21)) : QVariant(),
                              done ? QVariant(dayAt(day + 30)) : QVariant(),
                              price,
                              price,
                              0.0,
                              down,
                              static_cast<double>(notes),
                              balance,
                              balance > 0 ? QStringLiteral("B") : QStringLiteral("S"),
                              craftsmen.at(TurkishNames::below(random, craftsmen.size())),
                              std::round(price * 15.0) / 100.0,
                              static_cast<double>(1 + TurkishNames::below(random, 10)),
                              craftsmen.at(TurkishNames::below(random, craftsmen.size())),
                              std::round(price * 5.0) / 100.0,
                              static_cast<double>(3 + TurkishNames::below(random, 10)),
                              QString::fromUtf8(kRadiators[TurkishNames::below(random, 4)]),
                              QString::fromUtf8(device[0]),
                              QString::fromUtf8(device[1]),
                              QStringLiteral("İgdaş"),
                              state,
                              kUser,
                              dayAt(day)});
        wrote(1);
        if (k % 50000 == 0) report(QStringLiteral("sözleşmeler"), k, total);
    }
    report(QStringLiteral("sözleşmeler"), total, total);
}

// Stores the cards built at the start together with the sums that writeLedgerRow gathered. Balance
// and side letter come from BalanceFigures, so the figure on the card follows the same rule as
// elsewhere.
void DataGenerator::writeAccountCards()
{
    for (int i = 0; i < m_size.accounts; ++i) {
        const Account& a = m_accounts[static_cast<size_t>(i)];
        // The cached balance, by the balance's own rule on the summed rows.
        accounts::BalanceFigures f;
        f.currency = a.currency;
        f.borc = a.borc;
        f.alacak = a.alacak;
        // A day in the first 365 offsets, drawn without regard to the account's documents.
        const QDateTime registered = dayAt(TurkishNames::below(m_random, 365));
        Inserts::run(m_inserts->account,
                     {i + 1,
                      BenchSize::companies().at(a.company),
                      a.code,
                      a.title,
                      a.street,
                      QStringLiteral("0212%1").arg(1000000 + TurkishNames::below(m_random, 8999999)),
                      QStringLiteral("05%1").arg(300000000 + TurkishNames::below(m_random, 699999999)),
                      QStringLiteral("info%1@ornek.com.tr").arg(i + 1),
                      a.taxOffice,
                      a.taxNumber,
                      registered,
                      a.city,
                      a.district,
                      QStringLiteral("TÜRKİYE"),
                      a.person,
                      0.0,
                      f.borc,
                      f.alacak,
                      f.bakiye(),
                      accounts::balanceSideLetter(f.side()),
                      a.currency,
                      static_cast<double>(a.dueDays),
                      a.lastInvoiceDay >= 0 ? QVariant(dayAt(a.lastInvoiceDay)) : QVariant(),
                      kUser,
                      registered,
                      accounts::lock::kOpen});
        wrote(1);
        if (i % 50000 == 0) report(QStringLiteral("cari kartlar"), i, m_size.accounts);
    }
    report(QStringLiteral("cari kartlar"), m_size.accounts, m_size.accounts);
}

// Stores the stock cards with the sums from invoices and delivery notes. The documents do not look
// at the quantity left, so a remaining quantity may be negative: 40 in, 115 out and 50 opening
// give -25.
void DataGenerator::writeStockCards()
{
    for (int i = 0; i < m_size.stocks; ++i) {
        const Stock& s = m_stocks[static_cast<size_t>(i)];
        // The totals as the recount writes them: in, out, and in − out plus
        // the opening quantity; the plain averages of the unit prices.
        const double remaining = s.in - s.out + s.opening;
        // A stock that was never bought gets 0 instead of a division by zero. The average ignores
        // quantities: purchases at 10 and at 20 give 15, however many units each had.
        const double inAverage = s.inRows ? s.inPrices / static_cast<double>(s.inRows) : 0.0;
        const double outAverage = s.outRows ? s.outPrices / static_cast<double>(s.outRows) : 0.0;
        // Prices are TL on every card. The barcode is 869 followed by ten digits counted up from
        // 1,000,000,000, which makes 13 digits and a different code for each stock.
        Inserts::run(m_inserts->stock,
                     {i + 1,     BenchSize::companies().at(s.company),
                      s.code,    s.name,
                      s.unit,    s.brand,
                      kTl,       s.kdv,
                      1.0,       s.group,
                      s.in,      s.out,
                      remaining, s.price,
                      s.cost,    QDateTime(m_today, QTime(0, 0)),
                      s.opening, QStringLiteral("869%1").arg(1000000000LL + i, 10, 10, QLatin1Char('0')),
                      inAverage, outAverage});
        wrote(1);
        if (i % 50000 == 0) report(QStringLiteral("stok kartları"), i, m_size.stocks);
    }
    report(QStringLiteral("stok kartları"), m_size.stocks, m_size.stocks);
}

// The writers count their keys in memory, which spares a call to the database for each row. The
// generators are moved here in one step, so that the next record entered gets a free key: after
// 300 invoices a generator at 0 stands at 300 and the next key is 301.
void DataGenerator::advanceGenerators()
{
    Transaction& tr = m_db.defaultTransaction();
    // Tables with a key counter of their own use that counter, the others the number of rows
    // written, which is the same as their last key. Contracts start behind the generator's value,
    // so moving it by their count lands on their last key as well.
    const std::pair<const char*, qint64> used[] = {
        {"AUTOINCFATURA", m_counts.invoices},       {"AUTOINCFATURAHAREKETI", m_lineKey},
        {"AUTOINCIRSALIYE", m_counts.notes},        {"AUTOINCIRSALIYEHAREKETI", m_noteLineKey},
        {"AUTOINCTTUTARLARI", m_totalsKey},         {"AUTOINCSTOKHAREKETI", m_movementKey},
        {"AUTOINCCARIHAREKET", m_ledgerKey},        {"AUTOINCKASA", m_counts.cashRows},
        {"AUTOINCBANKA", m_counts.bankRows},        {"AUTOINCFIRMALAR", m_counts.accounts},
        {"AUTOINCSTOK", m_counts.stocks},           {"AUTOINCSIPARIS", m_counts.orders},
        {"AUTOINCSIPARISHAREKETI", m_orderLineKey}, {"AUTOINCCEKLER", m_counts.cheques},
        {"AUTOINCSENETLER", m_counts.notesPayable}, {"AUTOINCISPROGRAMI", m_counts.workOrders},
        {"AUTOINCNAKLIYE", m_counts.transportJobs}, {"AUTOINCSANTIYEHAREKET", m_counts.siteRows},
        {"AUTOINCSOZLESME", m_counts.contracts}};
    // A table without rows is skipped, so its generator keeps its value.
    for (const auto& [name, count] : used)
        if (count > 0) m_db.genId(tr, QString::fromLatin1(name), static_cast<int>(count));
}

// Opens each heavy account's list with the statement the ledger window uses and lets
// LedgerBalances go through it, so the stored balances follow the order in which the window shows
// the rows.
void DataGenerator::writeRunningBalances()
{
    // "Bakiye Güncelle" of the ledger window on each heavy account, over its
    // list in the window's default order: the rows' running balances.
    Transaction& tr = m_db.defaultTransaction();
    for (int h = 0; h < BenchSize::kHeavyAccounts && h < m_accountStart[1]; ++h) {
        accounts::LedgerListRequest request;
        // The heavy accounts are the first cards of the first company, so its code fits the
        // accounts this loop reaches.
        request.company = BenchSize::companies().first();
        request.carikod = m_accounts[static_cast<size_t>(h)].code;
        const accounts::LedgerStatement statement = accounts::LedgerList::statement(request);
        Dataset list(m_db, tr);
        list.setSql(statement.sql);
        list.setParams(statement.params);
        list.open();
        m_counts.runningBalancesWritten += accounts::LedgerBalances(m_db, tr).bakiyeborcalacak(list);
        report(QStringLiteral("yürüyen bakiyeler"), h + 1, BenchSize::kHeavyAccounts);
    }
}

}  // namespace nor::bench
