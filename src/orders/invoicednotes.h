#pragma once

#include "documentheader.h"

#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// @brief Delivery notes taken into an invoice ("TOPLU İRSALİYE").
///
/// A transfer only carries the notes' keys into the invoice window; the
/// invoice's save marks them inside its own unit of work: each note gets the
/// invoice's number and date and the description "TOPLU İRSALİYE", and the
/// invoice's note row (`ACIKLAMALAR`, kind "Fatura", marker "TOPLU İRSALİYE")
/// collects their numbers, the newest first. Removing the invoice's postings
/// (delete, cancel) makes its notes invoiceable again.
class InvoicedNotes {
public:
    InvoicedNotes(Database& db, Transaction& tr, DocumentContext context);

    /// Marks the notes (by key, within the company) as invoiced by the
    /// stored invoice. Refuses, writing nothing, when a note already carries
    /// another invoice. Joins the caller's unit of work.
    [[nodiscard]] std::optional<QString> stamp(qint64 invoiceKey, const QList<qint64>& noteKeys);
    /// The notes the invoice marked lose its number, date and description;
    /// its note row goes.
    void release(qint64 invoiceKey);

    /// The refusal of a note that another invoice has taken.
    static const QString kAlreadyInvoiced;
    /// `ACIKLAMALAR.KULLANICI` of the invoice's note row: a marker, not a user.
    static const QString kNoteRowMarker;

private:
    Database& m_db;
    Transaction& m_tr;
    DocumentContext m_context;
};

}  // namespace nor::orders
