#pragma once

#include "invoicedocument.h"

#include <QList>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief What an invoice tells the modules its lines were taken from (the
/// order lines and delivery notes a transfer carried in,
/// `InvoiceLine::orderLineKey` and `deliveryNoteKeys`; the transport jobs,
/// `transportJobKeys`).
///
/// The invoice's save calls `invoiceSaved` of every installed handler inside
/// its own unit of work, after its lines are stored, and the removal of its
/// postings (delete, cancel) calls `invoiceRemoved` inside the removal's
/// unit: the source rows change with the invoice in one commit or not at
/// all. Without an installed handler the invoice touches no source row.
class InvoiceOrderLinks {
public:
    virtual ~InvoiceOrderLinks() = default;

    /// The invoice's stored lines (keys set) as the save leaves them.
    /// Returns the refusals of the save (an order line delivered beyond its
    /// quantity); the caller then rolls the whole save back.
    [[nodiscard]] virtual QStringList invoiceSaved(Database& db, Transaction& tr, const InvoiceContext& context,
                                                   qint64 invoiceKey, const QList<InvoiceLine>& lines) = 0;
    /// The invoice's postings go: what its lines delivered is given back.
    virtual void invoiceRemoved(Database& db, Transaction& tr, const InvoiceContext& context, qint64 invoiceKey) = 0;

    /// Adds a handler the invoice's save and removal call (one per module,
    /// installed once; installing it again changes nothing).
    static void install(InvoiceOrderLinks* handler);
    /// The handlers, in the order they were installed.
    [[nodiscard]] static const QList<InvoiceOrderLinks*>& installed();
};

}  // namespace nor::invoicing
