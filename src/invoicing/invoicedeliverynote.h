#pragma once

#include "invoicedocument.h"
#include "rowcolumns.h"

#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief The delivery note made from an invoice (`irsaliyeolustur`): one
/// `IRSALIYE` header linked back to the invoice (`EVRAKCINSI` "FTR",
/// `EVRAKKAYITNO` the invoice key) and one `IRSALIYEHAREKETI` line per
/// invoice line. A record of the shipment only: no stock rows and no
/// per-currency totals, the invoice posts the stock itself.
///
/// Plain statements on the given transaction; the invoice's posting, change
/// and cancel run them inside their unit of work.
class InvoiceDeliveryNote {
public:
    InvoiceDeliveryNote(Database& db, Transaction& tr, InvoiceContext context);

    /// The text columns the note copies from the invoice and their widths.
    [[nodiscard]] static QList<columns::ColumnList> columnWidths();

    /// The delivery-note type of an invoice kind: "SATIŞ İRSALİYESİ",
    /// "SATIŞ İADE İRSALİYESİ", "ALIM İRSALİYESİ", "ALIM İADE İRSALİYESİ";
    /// empty for income and expense invoices.
    [[nodiscard]] static QString irsaliyeTuru(const QString& faturaTuru);

    /// Writes the note of a stored invoice and returns its key; nothing for
    /// an invoice described "TOPLU İRSALİYE". The lines hang on the key the
    /// header was given at insert.
    std::optional<qint64> irsaliyeolustur(const InvoiceDocument& invoice);
    /// Deletes every note made from the invoice with its lines; returns how many notes.
    int removeFromInvoice(qint64 invoiceKey);
    /// Marks every note made from the invoice "İPTAL" (lines kept); returns how many.
    int markCancelled(qint64 invoiceKey);
    /// The keys of the notes made from the invoice, in key order.
    [[nodiscard]] QList<qint64> notesOfInvoice(qint64 invoiceKey);

private:
    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
};

}  // namespace nor::invoicing
