#pragma once

#include "currencytotals.h"
#include "documentheader.h"
#include "stockmovement.h"

#include <QString>
#include <QVariantList>

namespace nor::bench {

/// @brief The rows a delivery note writes (header, lines, per-currency
/// totals, stock rows) as column lists with their values in list order, the
/// header and lines by the note's own column lists: what the generator
/// inserts, and what the bare baseline of a save inserts.
class NoteRowValues {
public:
    static const QString& headerColumns();
    static const QString& lineColumns();

    [[nodiscard]] static QVariantList header(const orders::DeliveryNoteHeader& h);
    [[nodiscard]] static QVariantList line(const orders::DeliveryNoteLine& l);
    /// A per-currency total ("İRS"), in InvoiceRowValues::totalsColumns() order.
    [[nodiscard]] static QVariantList totals(qint64 key, const orders::DeliveryNoteHeader& h,
                                             const invoicing::CurrencyTotals& t);
    /// A stock row ("İRSALİYE", linked by the note's key), in InvoiceRowValues::movementColumns() order.
    [[nodiscard]] static QVariantList movement(qint64 key, const orders::DeliveryNoteHeader& h,
                                               const stock::StockMovement& m);
};

}  // namespace nor::bench
