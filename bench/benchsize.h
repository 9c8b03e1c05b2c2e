#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace nor::bench {

/// @brief How much a generated benchmark database holds, and the fixed
/// landmarks the runner measures on (the busiest company, the accounts
/// with a long ledger, the invoice with a thousand lines).
///
/// Every size has three companies; cards and documents are shared among
/// them 60 / 25 / 15 per cent, so the first company is the busy one.
struct BenchSize {
    QString name;
    int accounts = 0;            ///< `FIRMALAR` cards, all companies
    int stocks = 0;              ///< `STOK` cards, all companies
    int invoices = 0;            ///< `FATURA` headers, the big one included
    qint64 lines = 0;            ///< `FATURAHAREKETI` rows, about (each line also posts one `STOKHAREKETI` row)
    qint64 ledgerRows = 0;       ///< `CARI_HAREKET` rows, exactly
    int heavyRows = 0;           ///< rows of each heavy account
    int cashRows = 0;            ///< `KASA` vouchers, each with its ledger row
    int bankRows = 0;            ///< `BANKA` vouchers, each with its ledger row
    int bigInvoiceLines = 1000;  ///< lines of the first invoice
    int chartAccounts = 0;       ///< `HESAPPLANI` rows of each company
    qint64 voucherLines = 0;     ///< `GMUHASEBE1` rows, all companies, about
    int heavyVoucherLines = 0;   ///< lines of the busy company's heavy ledger account
    int notes = 0;               ///< `IRSALIYE` delivery notes, each posting its lines' stock rows
    qint64 noteLines = 0;        ///< `IRSALIYEHAREKETI` rows, about (each also posts one `STOKHAREKETI` row)
    int orders = 0;              ///< `SIPARIS` orders and quotations, with their per-currency totals
    qint64 orderLines = 0;       ///< `SIPARISHAREKETI` rows, about
    int papers = 0;              ///< `CEKLER` and `SENETLER` rows (half each), each with its account row
    int workOrders = 0;          ///< `ISPROGRAMI` service jobs, the busy company's share first
    int transportJobs = 0;       ///< `NAKLIYE` domestic transport jobs, filled last (they post nothing)
    qint64 siteRows = 0;         ///< `SANTIYEHAREKET` site ledger rows, a tenth on the busy site, filled last
    int contracts = 0;           ///< `SOZLESME` installation contracts, filled after the site rows

    /// "small", "medium" or "large"; nothing for any other name.
    [[nodiscard]] static std::optional<BenchSize> named(const QString& name);
    [[nodiscard]] static QStringList names();

    /// Another number of cash vouchers; the ledger keeps its other rows,
    /// so it grows or shrinks by the vouchers' own account rows.
    void setCashRows(int rows);

    /// Bytes the database file will take, from a per-row estimate of each
    /// table with its indexes (measured on generated databases), plus the
    /// empty schema.
    [[nodiscard]] qint64 estimatedBytes() const;
    /// Rows of every table together, about.
    [[nodiscard]] qint64 totalRows() const;

    /// Companies, in order; the first one holds most of the data.
    static const QStringList& companies();
    /// Share of the cards and documents per company, in per cent.
    static const QList<int>& companyShares();
    /// Account codes: "C" and seven digits of the account's number (from 1).
    [[nodiscard]] static QString accountCode(int number);
    /// Stock codes: "STK" and seven digits of the stock's number (from 1).
    [[nodiscard]] static QString stockCode(int number);
    /// The site of the busy company whose ledger holds a tenth of the site rows.
    [[nodiscard]] static QString busySite();
    /// Accounts 1 to 4 of the first company carry `heavyRows` ledger rows
    /// each: a TL, a USD and a EURO card, and a TL card whose rows are in
    /// all three currencies.
    static constexpr int kHeavyAccounts = 4;
    /// The invoice with `bigInvoiceLines` lines: the first one stored.
    static constexpr qint64 kBigInvoiceKey = 1;
};

}  // namespace nor::bench
