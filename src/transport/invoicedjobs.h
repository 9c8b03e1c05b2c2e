#pragma once

#include "invoicedocument.h"

#include <QList>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::transport {

/// @brief Transport jobs invoiced by an invoice's save.
///
/// A transfer only carries the jobs' keys into the invoice window's lines;
/// the invoice's save, inside its own unit of work, marks each job
/// invoiced ("E", "TAMAMLANDI", the invoice's number and date), collects
/// the jobs' plates and waybill numbers in the invoice's note row
/// (`ACIKLAMALAR`, kind "Fatura", marker "NAKLİYE") and removes the debit
/// the job had posted to its sender (the sender's "C.Hareket" row of kind
/// "NAK"), which the invoice now carries. A job this invoice has marked
/// already is left alone, so saving the invoice again changes nothing.
class InvoicedJobs {
public:
    InvoicedJobs(Database& db, Transaction& tr, invoicing::InvoiceContext context);

    /// Marks the jobs (by key, within the company) as invoiced by the
    /// stored invoice. Joins the caller's unit of work. Returns the sender
    /// accounts whose debits went.
    QStringList stamp(qint64 invoiceKey, const QList<qint64>& jobKeys);

    /// `ACIKLAMALAR.KULLANICI` of the invoice's note row: a marker, not a user.
    static const QString kNoteRowMarker;

    /// Marks the jobs of every invoice the session saves (the transport
    /// module subscribes when it registers its windows).
    static void subscribe(shell::DocumentEvents& events);

private:
    Database& m_db;
    Transaction& m_tr;
    invoicing::InvoiceContext m_context;
};

}  // namespace nor::transport
