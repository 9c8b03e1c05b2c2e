#pragma once

#include "documentevents.h"
#include "documentheader.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// One stored document line and the order line it was taken from.
struct LinkedLine {
    qint64 lineKey = 0;       ///< the document line's `KAYITNO`
    qint64 orderLineKey = 0;  ///< `SIPARISHAREKETI.KAYITNO`; 0: the link stored for the line, if any
    double quantity = 0.0;    ///< the document line's quantity: what it delivers
};

/// @brief The order lines that invoices and delivery notes deliver
/// (`SIPARISTESLIM`: document kind "FTR"/"IRSLY", document and line key,
/// order line key, quantity).
///
/// A transfer from "Siparişler" only carries the order line's key into the
/// document window; the document's save settles the links inside its own
/// unit of work, so the order lines change with the document or not at all.
/// A settle compares the document's lines with what the document delivered
/// before and moves each order line by the difference: `TESLIMMIKTARI` is
/// what all documents deliver of it, `KALANMIKTAR` the rest, the line is
/// "Tamam" when nothing remains, and its order "Olumlu" when every line is
/// complete ("Beklemede" again when a line reopens). Deleting or cancelling
/// the document releases it: everything it delivered is given back.
class OrderLineLinks {
public:
    OrderLineLinks(Database& db, Transaction& tr, DocumentContext context);

    /// Makes `lines` (every stored line of the document) what the document
    /// delivers. Refuses, writing nothing, when an order line would be
    /// delivered beyond its quantity. Joins the caller's unit of work.
    [[nodiscard]] std::optional<QString> settle(const QString& documentKind, qint64 documentKey,
                                                const QList<LinkedLine>& lines);
    /// Gives back everything the document delivered and forgets its links.
    void release(const QString& documentKind, qint64 documentKey);

    /// The order line each of the document's lines delivers, by line key.
    [[nodiscard]] QHash<qint64, qint64> orderLinesOf(const QString& documentKind, qint64 documentKey);

    /// Makes the session's invoice saves settle their links and their
    /// cancellations and removals release them (the order module subscribes
    /// when it registers its windows).
    static void subscribe(shell::DocumentEvents& events);

private:
    struct Link {
        qint64 orderLineKey = 0;
        double quantity = 0.0;
    };
    [[nodiscard]] QHash<qint64, Link> stored(const QString& documentKind, qint64 documentKey);

    Database& m_db;
    Transaction& m_tr;
    DocumentContext m_context;
};

}  // namespace nor::orders
