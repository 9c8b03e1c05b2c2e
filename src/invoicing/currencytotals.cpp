/*
 * Gives invoice lines a plain, non-template entry to the shared per-currency summing.
 */
#include "currencytotals.h"

namespace nor::invoicing {

QList<CurrencyTotals> parabiriminegoretoplam(const QList<InvoiceLine>& lines)
{
    return sumByCurrency(lines);
}

}  // namespace nor::invoicing
