#pragma once

#include "currencytotals.h"
#include "documentheader.h"

#include <QString>
#include <QVariantList>

namespace nor::bench {

/// @brief The rows an order writes (header, lines, per-currency totals) as
/// column lists with their values in list order, by the order's own column
/// lists: what the generator inserts and what the bare save inserts.
class OrderRowValues {
public:
    static const QString& headerColumns();
    static const QString& lineColumns();

    [[nodiscard]] static QVariantList header(const orders::OrderHeader& h);
    [[nodiscard]] static QVariantList line(const orders::OrderLine& l);
    /// A per-currency total ("SPR"), in InvoiceRowValues::totalsColumns() order.
    [[nodiscard]] static QVariantList totals(qint64 key, const orders::OrderHeader& h,
                                             const invoicing::CurrencyTotals& t);
};

}  // namespace nor::bench
