#pragma once

#include "currencytotals.h"
#include "invoiceheader.h"
#include "invoiceline.h"

#include <QString>
#include <QVariantList>

namespace nor::bench {

/// @brief The rows an invoice writes (header, lines, per-currency totals,
/// stock rows) as column lists with their values in list order: what the
/// generator inserts, and what the bare baseline of a save inserts.
class InvoiceRowValues {
public:
    static const QString& headerColumns();
    static const QString& lineColumns();
    static const QString& totalsColumns();
    static const QString& movementColumns();

    [[nodiscard]] static QVariantList header(const invoicing::InvoiceHeader& h);
    [[nodiscard]] static QVariantList line(qint64 key, const invoicing::InvoiceLine& l);
    [[nodiscard]] static QVariantList totals(qint64 key, const invoicing::InvoiceHeader& h,
                                             const invoicing::CurrencyTotals& t);
    /// The stock row of a line: out for a sale, in for a purchase, linked by the invoice's key.
    [[nodiscard]] static QVariantList movement(qint64 key, const invoicing::InvoiceHeader& h,
                                               const invoicing::InvoiceLine& l);

    /// "insert into TABLE (columns) values (?, …)".
    [[nodiscard]] static QString insertSql(const QString& table, const QString& columns);
};

}  // namespace nor::bench
