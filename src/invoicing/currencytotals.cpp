#include "currencytotals.h"

#include "decimal.h"

namespace nor::invoicing {

QList<CurrencyTotals> parabiriminegoretoplam(const QList<InvoiceLine>& lines)
{
    QList<CurrencyTotals> out = sumByCurrency(lines);
    for (CurrencyTotals& t : out) t.TDOVIZLITUTAR = roundHalfAway(t.TDOVIZLITUTAR, 2);
    return out;
}

}  // namespace nor::invoicing
