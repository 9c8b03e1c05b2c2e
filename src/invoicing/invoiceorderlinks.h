#pragma once

#include "invoicedocument.h"

#include <QList>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief What an invoice tells the module its lines were taken from
/// (the order lines a transfer carried in, `InvoiceLine::orderLineKey`).
///
/// The invoice's save calls `invoiceSaved` inside its own unit of work,
/// after its lines are stored, and the removal of its postings (delete,
/// cancel) calls `invoiceRemoved` inside the removal's unit: the order lines
/// change with the invoice in one commit or not at all. Without an installed
/// handler the invoice touches no order.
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

    /// The handler the invoice's save and removal call (one per program);
    /// nullptr removes it.
    static void install(InvoiceOrderLinks* handler);
    [[nodiscard]] static InvoiceOrderLinks* installed();
};

}  // namespace nor::invoicing
