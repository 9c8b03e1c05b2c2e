#pragma once

#include "cashbookrow.h"
#include "currencytotals.h"
#include "documentheader.h"
#include "invoicedocument.h"
#include "postingrow.h"
#include "rights.h"

#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// The day rates the delivery-note window holds: the invoice's TL
/// equivalents use them, never the login's rates.
struct NoteRates {
    double usd = 1.0;
    double euro = 1.0;
};

/// Everything the invoice made from a delivery note writes, in the order it
/// is written: the invoice with its lines, its account rows, and for a note
/// paid in cash ("Kapalı") the cash rows each with its opposite account row.
struct NoteInvoiceRows {
    invoicing::InvoiceDocument invoice;
    QList<accounts::PostingRow> accountRows;
    QList<cashbank::CashBookRow> cashRows;
    QList<accounts::PostingRow> cashOpposite;
};

/// Puts a line valued in TL (a delivery note's, a packaging order's) into an
/// invoice kept in another currency: the line's rate and its money columns
/// are divided by that currency's `rate`, as the invoice window rerates its
/// lines when its currency changes. Quantities, rates in percent and the
/// line currency's own price and total (`TUTAR`, `DOVIZLITUTAR`) stay.
void inInvoiceCurrency(invoicing::InvoiceLine& l, double rate);

/// @brief The rows of the invoice made from a saved delivery note
/// (`Faturaolustur`), built from the note, its per-currency totals (in key
/// order) and the window's rates.
///
/// One account row of the grand total in the note's currency, or with
/// `perCurrency` (parameter 45 "E") one per per-currency total; a sales
/// note or purchase return debits the account, a purchase or sales return
/// credits it. A cash note gets, per account row, a cash row and an
/// opposite account row of the same amount in the same currency, so the
/// account nets to zero for it.
[[nodiscard]] NoteInvoiceRows noteInvoiceRows(const DeliveryNote& note, const QList<invoicing::CurrencyTotals>& totals,
                                              const NoteRates& rates, bool perCurrency, const DocumentContext& context);

/// What making the invoice gave: the new invoice's key, or the refusal the
/// user is shown (nothing written), with the field the focus goes to.
struct NoteInvoiceOutcome {
    std::optional<qint64> invoiceKey;
    QString refusal;
    QString field;                         ///< "FATURATARIHI" or "FATURANO" for the missing-field refusals
    QList<accounts::AccountRef> accounts;  ///< accounts whose ledger rows changed
};

/// @brief The invoice made from a delivery note, its checks and its
/// removal. The invoice, its lines, its account rows and cash rows all carry
/// the note's link (`EVRAKCINSI` "IRSLY", `EVRAKKAYITNO` the note's key): the
/// note owns them, and the invoice window changes none of them.
///
/// Writes join the caller's unit of work (the note's save, or the window's
/// "Faturalaştır"); the caller refreshes the balances of the accounts named.
class NoteInvoice {
public:
    NoteInvoice(Database& db, Transaction& tr, DocumentContext context);

    /// Why the invoice may not be made, in the order the checks run; none
    /// when it may. Reads only.
    [[nodiscard]] NoteInvoiceOutcome refusal(const DeliveryNote& note, const shell::Rights& rights);
    /// Checks, then writes the invoice and its rows (`perCurrency`: parameter 45 "E").
    NoteInvoiceOutcome faturaolustur(const DeliveryNote& note, const NoteRates& rates, bool perCurrency,
                                     const shell::Rights& rights);
    /// The key of the invoice made from the note; none without one.
    [[nodiscard]] std::optional<qint64> invoiceOfNote(qint64 noteKey);
    /// Deletes the invoices made from the note with their lines, and the
    /// note's account and cash rows; returns the accounts of the rows removed.
    QList<accounts::AccountRef> removeFromNote(qint64 noteKey);
    /// The cancel of a note's invoice: the invoices made from the note
    /// become "İPTAL" (their rows and lines stay), the note's account and
    /// cash rows go; returns the accounts of the rows removed.
    QList<accounts::AccountRef> cancelFromNote(qint64 noteKey);

    static const QString kSecondByLink;    ///< "U Y A R I  1: …"
    static const QString kSecondByNumber;  ///< "U Y A R I  2 : …"
    static const QString kNoPrice;         ///< "U Y A R I  3 : …"
    static const QString kSaveFirst;
    static const QString kDateRequired;
    static const QString kNumberRequired;
    static const QString kQuestion;  ///< "Bu İrsaliyeyi Faturalaştırmak İstiyor musunuz ? "

private:
    Database& m_db;
    Transaction& m_tr;
    DocumentContext m_context;
};

}  // namespace nor::orders
