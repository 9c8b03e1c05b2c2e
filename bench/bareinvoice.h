#pragma once

#include "invoicedocument.h"

#include <optional>

namespace nor {
class Transaction;
}  // namespace nor

namespace nor::bench {

class BarePrepared;

/// @brief The least an invoice's save, change and cancel must write,
/// straight through the client API: its own rows, one stock row a line,
/// the account row, then each stock card of the lines recounted once from
/// its ledger rows and the account's cached balance summed from its rows,
/// as the rules require (the checks only where asked). The baseline of the
/// invoice operations.
class BareInvoice {
public:
    /// Statements come prepared from `statements` (the operation keeps them
    /// for its warm runs, as the program keeps its own).
    BareInvoice(Transaction& tr, BarePrepared& statements);

    /// The reads of the optional save checks, each as cheap as it can be:
    /// the lines' stocks in one statement, the number, the black list, the
    /// credit limit and the account's balance summed once for the balance
    /// and credit rules. Throws when a check would refuse. The save that
    /// follows takes the account's balance after it from that sum and its
    /// own row instead of summing again.
    void checks(const invoicing::InvoiceDocument& invoice);
    /// Writes a new invoice with its postings and commits unless told not
    /// to (a caller that writes more in the same transaction); returns its key.
    qint64 save(invoicing::InvoiceDocument& invoice, bool commit = true);
    /// Posts an invoice already stored with its lines (a counter's sale) as
    /// paid in cash: the header marked saved, its postings, the cash row
    /// with its opposite account row; commits.
    void postCashSale(const invoicing::InvoiceDocument& invoice);
    /// Takes the postings back, writes the changed line and the header, posts again, commits.
    void change(invoicing::InvoiceDocument& invoice, int changedLine);
    /// Takes the postings back and marks the invoice cancelled; commits.
    void cancel(const invoicing::InvoiceDocument& invoice);
    /// Deletes the invoice's own rows (after cancel); commits.
    void erase(const invoicing::InvoiceDocument& invoice);

private:
    /// The keys of a cash payment's rows.
    struct CashKeys {
        qint64 cash = 0;      ///< the `KASA` row
        qint64 opposite = 0;  ///< the account's credit row
    };
    void post(const invoicing::InvoiceDocument& invoice, qint64 firstMovementKey, qint64 ledgerKey, qint64 totalsKey,
              std::optional<CashKeys> cash = std::nullopt);
    /// Takes the postings back; `recount` false leaves the cards and the
    /// balance to the posting that follows (a change).
    void unpost(const invoicing::InvoiceDocument& invoice, bool currencyTotals = true, bool recount = true);
    /// Recounts the invoice's stock cards from their ledger rows (the two-query
    /// shape after a removal, the one-query shape after a posting) and sums the
    /// account's cached balance, as the rules require.
    void recountCards(const invoicing::InvoiceDocument& invoice, bool twoQuery);

    /// The account's debit and credit sums the checks read.
    struct CheckedSums {
        double debit = 0.0;
        double credit = 0.0;
    };

    Transaction& m_tr;
    BarePrepared& m_statements;
    std::optional<CheckedSums> m_checkedSums;
};

}  // namespace nor::bench
