#pragma once

#include "invoicedocument.h"
#include "voucherline.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// What the user answered before the voucher is written.
struct VoucherOptions {
    /// "Yeni Yevmiye No Ver": a new voucher number even when the invoice has one.
    bool yeniYevmiyeNo = false;
    /// Yes to "the voucher exists already, delete and make it again?".
    bool replaceExisting = false;
};

struct VoucherResult {
    enum class Outcome {
        Written,       ///< the voucher was written (an earlier one replaced)
        KeptExisting,  ///< a voucher exists and the user chose to keep it
        NoLedgerCode,  ///< the invoice has no ledger code: no voucher is made
        Refused,       ///< nothing was written; see problems
    };
    Outcome outcome = Outcome::Refused;
    QStringList problems;
    QString yevmiyeNo;

    [[nodiscard]] bool written() const { return outcome == Outcome::Written; }
    [[nodiscard]] QString message() const { return problems.join(QLatin1Char('\n')); }
};

/// @brief The general-ledger voucher of a saved invoice: one line for the
/// account's ledger code with the grand total, one per stock ledger code
/// with the net amounts, one per VAT rate and VAT ledger code with the VAT.
///
/// The voucher is identified by the invoice's key, the company and
/// `EVRAKTURU` "FATURA", and written through the ledger's one voucher
/// writer: whole in one unit of work, only when every account is in the
/// chart and it balances to the kuruş; the invoice keeps the voucher number
/// in `GMFISNO` and "E" in `GM` while it has one.
class InvoiceVoucher {
public:
    InvoiceVoucher(Database& db, Transaction& tr, InvoiceContext context);

    static const QString kAsk;
    static const QString kAskReplace;
    static const QString kEvrakTuru;

    /// The invoice has a voucher already: the second question is asked.
    [[nodiscard]] bool hasVoucher(const InvoiceHeader& header);

    /// The number of the voucher: the invoice's own unless a new one is
    /// asked for; empty when the writer takes the next journal number.
    [[nodiscard]] static QString voucherNumber(const InvoiceHeader& header, bool newNumber);

    /// Builds the lines of the invoice's voucher from the stored lines.
    [[nodiscard]] ledger::VoucherDraft build(const InvoiceHeader& header, const QString& yevmiyeNo);

    /// The integration after the user's Yes (`gm_stokkdv`): builds the new
    /// voucher, replaces an earlier one when asked to, refuses it when an
    /// account is missing from the chart or it does not balance, and
    /// otherwise writes it and marks the invoice, all in one unit of work.
    VoucherResult gm_stokkdv(qint64 invoiceKey, const VoucherOptions& options);

    /// Removes the invoice's voucher rows and clears its `GM` mark (in the
    /// table and in `header`); the voucher number stays with the invoice.
    /// Returns the rows removed. Joins the caller's unit of work.
    qint64 removeVoucher(InvoiceHeader& header);

private:
    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
};

}  // namespace nor::invoicing
