#pragma once

#include "documentheader.h"
#include "opendocuments.h"
#include "orderlinelinks.h"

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

/// The rates a transfer prices its USD and EURO lines at instead of their
/// order lines' own ("Güncel Kurdan İşlem Yap").
struct CurrentRates {
    std::optional<double> usd;  ///< none: no rate of today, the line keeps its own
    std::optional<double> euro;
};

/// What a transfer takes: the refusal shown instead, or the lines to carry.
struct DeliveryOutcome {
    std::optional<QString> refusal;  ///< nothing is carried
    QList<DeliveredLine> delivered;
};

/// @brief Partial delivery of orders (`Tfrm_siparisler`): the orders
/// listed by the filter, their lines, and the lines a transfer carries into
/// the invoice or delivery note open for entry.
///
/// A transfer writes nothing: each carried line keeps its order line's key,
/// and the document's save delivers it (see OrderLineLinks), so an unsaved
/// or abandoned document leaves the order as it was. A quantity larger than
/// what remains of its line is refused.
class OrderDelivery {
public:
    OrderDelivery(Database& db, Transaction& tr, DocumentContext context);

    /// The company's orders under the criteria, in key order.
    [[nodiscard]] QList<OrderHeader> list(const OrderListCriteria& criteria);
    /// The order's lines; with `waitingOnly` only those still "Beklemede".
    [[nodiscard]] QList<OrderLine> lines(qint64 orderKey, bool waitingOnly);

    /// The lines the quantities (by line key; 0 or less is no delivery)
    /// take from the order, checked against what remains; writes nothing.
    [[nodiscard]] DeliveryOutcome take(qint64 orderKey, const QHash<qint64, double>& quantities);

    /// The document line a delivered order line becomes in the open invoice
    /// or delivery note: its stock, prices, discounts and VAT, with the
    /// quantity delivered now and the order line's key. Its rate is the
    /// order line's (1 when it has none); with `current`, a USD or EURO line
    /// takes that rate instead.
    [[nodiscard]] static stock::PickedStock documentLine(const DeliveredLine& delivered,
                                                         const std::optional<CurrentRates>& current = std::nullopt);

private:
    Database& m_db;
    Transaction& m_tr;
    DocumentContext m_context;
};

}  // namespace nor::orders
