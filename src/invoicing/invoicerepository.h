#pragma once

#include "currencytotals.h"
#include "invoicedocument.h"
#include "invoicesettings.h"
#include "rowcolumns.h"

#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief Reads and writes an invoice's own rows: the header (`FATURA`), its
/// lines (`FATURAHAREKETI`) and its per-currency totals (`TTUTARLARI`), each
/// by the invoice's key and company.
///
/// Texts are stored as every writer of the program stores them (trimmed,
/// apostrophes as back-quotes, empty as NULL) and kept to their column's
/// width. Writes join the caller's unit of work; on their own they are
/// plain statements on the given transaction.
class InvoiceRepository {
public:
    /// The text columns of the invoice's header and lines and their widths, as the repository stores them.
    [[nodiscard]] static QList<columns::ColumnList> columnWidths();
    /// The refusals of an invoice whose texts or amounts its columns cannot
    /// keep, the header's first, then each line's ("Satır 2: …").
    [[nodiscard]] static QStringList limitProblems(const InvoiceDocument& invoice);
    /// Cuts a line's texts to their columns: for the lines the program fills
    /// from another module's rows, never for what the user typed.
    static void fitLineTexts(InvoiceLine& line);

    InvoiceRepository(Database& db, Transaction& tr);

    [[nodiscard]] std::optional<InvoiceHeader> header(const QString& company, qint64 key);
    /// The invoice's lines in key order.
    [[nodiscard]] QList<InvoiceLine> lines(const QString& company, qint64 key);
    [[nodiscard]] std::optional<InvoiceDocument> document(const QString& company, qint64 key);
    /// The key of the company's invoice with that number, day and account
    /// (the first one stored), as a delivery note's account-movement row
    /// names its invoice; none when no invoice matches.
    [[nodiscard]] std::optional<qint64> keyOf(const QString& company, const QString& number, const QDate& day,
                                              const QString& account);
    /// The key of the company's invoice with that number for that account
    /// (any account when empty), as an expense names its invoice: the last
    /// one stored; none when no invoice matches.
    [[nodiscard]] std::optional<qint64> keyOfNumber(const QString& company, const QString& number,
                                                    const QString& account);
    /// The per-currency totals in key order.
    [[nodiscard]] QList<CurrencyTotals> currencyTotals(const QString& company, qint64 key);

    /// The company's invoice made from another document (a delivery note's
    /// "IRSLY" invoice), by the link the invoice keeps; the first one made.
    [[nodiscard]] std::optional<qint64> madeFrom(const QString& company, const QString& evrakcinsi,
                                                 qint64 evrakkayitno);
    /// Cancels the company's invoices made from another document: their state
    /// (`FATURADURUMU`) "İPTAL", with the day and user of the change; returns how many.
    qint64 cancelMadeFrom(const QString& company, const QString& evrakcinsi, qint64 evrakkayitno, const QDateTime& day,
                          const QString& user);
    /// A new key from `AUTOINCFATURA`.
    [[nodiscard]] qint64 newKey();
    /// Stores the header: a header without key gets a new one, a key not yet
    /// stored is inserted, a stored one is updated with every column.
    void writeHeader(InvoiceHeader& header);
    /// As writeHeader, for a caller that wrote the stored header itself and
    /// kept it as `stored`: only the columns that differ are written.
    void writeHeaderOver(InvoiceHeader& header, const InvoiceHeader& stored);
    /// Makes the stored lines those of `lines`: lines without key are
    /// inserted with new keys, the others updated, stored lines not in the
    /// list deleted. Each line is linked to the header.
    void writeLines(const InvoiceHeader& header, QList<InvoiceLine>& lines);
    /// As writeLines, for a caller that wrote the stored lines itself and
    /// kept them as `stored`: nothing is read back, only the lines that
    /// differ are written.
    void writeLinesOver(const InvoiceHeader& header, QList<InvoiceLine>& lines, QList<InvoiceLine>& stored);
    void deleteLines(const QString& company, qint64 key);
    void deleteHeader(const QString& company, qint64 key);
    /// The invoice was printed: `TUTARYAZISI` := `words` (cut to its 60
    /// characters), `FYAZILDI` := "E".
    void markPrinted(const QString& company, qint64 key, const QString& words);
    /// "Tüm Faturları Kilitle": every invoice of the company not yet locked
    /// (`KILIT` empty or not "E") gets "E"; the number locked.
    qint64 lockAll(const QString& company);
    /// Replaces the invoice's "FTR" per-currency rows by `totals`, in order.
    void writeCurrencyTotals(const QString& company, qint64 key, const QList<CurrencyTotals>& totals);
    void deleteCurrencyTotals(const QString& company, qint64 key);

    /// The number of the company's last stored invoice ("Son F.No:"), empty without one.
    [[nodiscard]] QString lastNumber(const QString& company);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::invoicing
