#pragma once

#include "documentheader.h"
#include "opendocuments.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// The filter boxes of the open-order-lines window; an empty box sets no condition.
struct OrderListCriteria {
    std::optional<QDate> dateFrom;
    std::optional<QDate> dateTo;
    QString numberFrom;
    QString numberTo;
    QString accountFrom;
    QString accountTo;
    QString sonuc;
    QString baslik;
    QString ozelkod;
    QString aciklama;
};

/// One order line delivered now, with the quantity that goes into the document.
struct DeliveredLine {
    OrderLine line;  ///< as it was before the delivery
    double quantity = 0.0;
    qint64 stockKey = 0;  ///< the line's stock card (`KAYIT_NO`); 0 when there is none
};

/// What a delivery did: the refusal shown instead, or the lines delivered.
struct DeliveryOutcome {
    std::optional<QString> refusal;  ///< nothing was written
    OrderHeader order;               ///< the order as the delivery left it
    QList<DeliveredLine> delivered;
};

/// @brief Partial delivery of orders (`Tfrm_siparisler`): the orders
/// listed by the filter, their lines, and a delivery of quantities per
/// line, in one unit of work.
///
/// A delivered quantity comes off the line's `KALANMIKTAR` and is added to
/// its `TESLIMMIKTARI` (what was delivered so far); the line becomes "Tamam"
/// when nothing remains. A delivery larger than what remains is refused. The
/// order becomes "Olumlu" only when every one of its lines is complete.
class OrderDelivery {
public:
    OrderDelivery(Database& db, Transaction& tr, DocumentContext context);

    /// The company's orders under the criteria, in key order.
    [[nodiscard]] QList<OrderHeader> list(const OrderListCriteria& criteria);
    /// The order's lines; with `waitingOnly` only those still "Beklemede".
    [[nodiscard]] QList<OrderLine> lines(qint64 orderKey, bool waitingOnly);

    /// Delivers the quantities (by line key; 0 or less is no delivery).
    DeliveryOutcome deliver(qint64 orderKey, const QHash<qint64, double>& quantities);

    /// The document line a delivered order line becomes in the open invoice
    /// or delivery note: its stock, prices, discounts and VAT, with the
    /// quantity delivered now.
    [[nodiscard]] static stock::PickedStock documentLine(const DeliveredLine& delivered);

private:
    Database& m_db;
    Transaction& m_tr;
    DocumentContext m_context;
};

}  // namespace nor::orders
