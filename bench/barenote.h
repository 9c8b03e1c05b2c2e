#pragma once

#include "documentheader.h"
#include "invoicedocument.h"

namespace nor {
class Transaction;
}  // namespace nor

namespace nor::bench {

class BarePrepared;

/// @brief The least a delivery note's save, re-save and invoice must write,
/// straight through the client API: the note's own rows, one stock row a
/// line with each stock's card recounted from its rows, the per-currency
/// totals; the invoice's header, lines and account row with the account's
/// balance summed. No checks, no look-ups of earlier postings. The baseline
/// of the delivery-note operations.
class BareNote {
public:
    /// Statements come prepared from `statements` (the operation keeps them
    /// for its warm runs, as the program keeps its own).
    BareNote(Transaction& tr, BarePrepared& statements);

    /// The header "Yeni" stores; gives the note its key.
    void storeNew(orders::DeliveryNote& note);
    /// Writes the lines and the postings of a new note; commits.
    void save(orders::DeliveryNote& note);
    /// Takes the stock rows and totals back, rewrites the changed line and
    /// the header, posts again; commits.
    void resave(const orders::DeliveryNote& note, int changedLine);
    /// Writes the invoice made from the note with its account row; commits.
    void invoice(const invoicing::InvoiceDocument& invoice, qint64 noteKey);
    /// Deletes everything of the note (and its invoice) and recounts; commits.
    void erase(const orders::DeliveryNote& note);

private:
    void post(const orders::DeliveryNote& note);
    void recountCards(const orders::DeliveryNote& note);

    Transaction& m_tr;
    BarePrepared& m_statements;
};

}  // namespace nor::bench
