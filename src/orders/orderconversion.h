#pragma once

#include "documentheader.h"
#include "invoicedocument.h"
#include "orderlinelinks.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// The number and date the new document takes (the order's "Fat. No-Tarih"
/// or "İrs.No-Tarihi" fields).
struct ConversionInput {
    QString number;
    QDateTime date;
};

/// What a conversion did: the refusal shown instead, or the new document's key.
struct ConversionOutcome {
    std::optional<QString> refusal;  ///< nothing was written
    qint64 key = 0;
};

/// @brief "Faturalaştır" and "İrsaliyeleştir": a saved order becomes an
/// invoice or a delivery note, each in one unit of work.
///
/// The document gets one header and one line per order line that still has
/// something to deliver, with what remains of it; the document's lines
/// deliver their order lines (see OrderLineLinks) in the same unit, so the
/// lines become "Tamam" and the order "Olumlu", with its dispatch date and
/// way filled when empty, and the document's number and date. The document
/// is stored as new ("YENİ FATURA", "YENİ İRSALİYE", payment "Acık") and
/// without postings: its own window completes and posts it with its save;
/// abandoning it there gives the order lines back.
/// Purchase orders and quotations become purchase documents, every other
/// type a sales document.
class OrderConversion {
public:
    OrderConversion(Database& db, Transaction& tr, DocumentContext context);

    /// The refusal of a conversion of `order` with `input`: no number, no
    /// date, an order not saved yet or already "Olumlu".
    [[nodiscard]] static std::optional<QString> invoiceRefusal(const OrderHeader& order, const ConversionInput& input);
    [[nodiscard]] static std::optional<QString> noteRefusal(const OrderHeader& order, const ConversionInput& input);

    ConversionOutcome faturalastir(qint64 orderKey, const ConversionInput& input);
    ConversionOutcome irsaliyelestir(qint64 orderKey, const ConversionInput& input);

    /// The invoice the order gives (not stored), with the lines of what remains.
    [[nodiscard]] invoicing::InvoiceDocument invoiceOf(const Order& order) const;
    [[nodiscard]] DeliveryNote noteOf(const Order& order) const;

private:
    /// The order's dispatch fields and document number, then the stored
    /// document lines delivering their order lines.
    [[nodiscard]] std::optional<QString> complete(Order& order, const QDateTime& documentDate, const QString& dispatch,
                                                  const QString& documentKind, qint64 documentKey,
                                                  const QList<LinkedLine>& lines);

    Database& m_db;
    Transaction& m_tr;
    DocumentContext m_context;
};

/// The invoice type of an order type: "ALIM FATURASI" for purchase orders
/// and quotations, "SATIŞ FATURASI" for every other.
[[nodiscard]] QString invoiceTypeOfOrder(const QString& orderType);
/// The purchase rate a document made from an order line keeps: the line's
/// own, 1 for a TL line that kept none (a TL price needs no rate), and none
/// (0) for a USD or EURO line that kept none: never a stand-in 1.
[[nodiscard]] double keptPurchaseRate(double rate, const QString& currency);
/// The delivery-note type of an order type, likewise.
[[nodiscard]] QString noteTypeOfOrder(const QString& orderType);

}  // namespace nor::orders
