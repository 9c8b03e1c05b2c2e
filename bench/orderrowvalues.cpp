/*
 * Builds column lists and value lists for an order's rows, taking both from OrderRepository and
 * putting KAYITNO in front of each. Values are matched to columns by position alone, so a change
 * to one list must be made in the other.
 */
#include "orderrowvalues.h"

#include "orderrepository.h"
#include "ordersvocabulary.h"

namespace nor::bench {
namespace {

QString keyed(const QStringList& names)
{
    return QStringLiteral("KAYITNO,") + names.join(QLatin1Char(','));
}

}  // namespace

const QString& OrderRowValues::headerColumns()
{
    // Built on the first call and then kept, which lets the function return a reference.
    static const QString columns = keyed(orders::OrderRepository::headerColumns().names());
    return columns;
}

const QString& OrderRowValues::lineColumns()
{
    static const QString columns = keyed(orders::OrderRepository::lineColumns().names());
    return columns;
}

QVariantList OrderRowValues::header(const orders::OrderHeader& h)
{
    return QVariantList{h.KAYITNO} + orders::OrderRepository::headerColumns().values(h);
}

QVariantList OrderRowValues::line(const orders::OrderLine& l)
{
    return QVariantList{l.KAYITNO} + orders::OrderRepository::lineColumns().values(l);
}

QVariantList OrderRowValues::totals(qint64 key, const orders::OrderHeader& h, const invoicing::CurrencyTotals& t)
{
    // The order's key is stored as a double, as in its lines.
    return {key,
            h.SIRKETKODU,
            static_cast<double>(h.KAYITNO),
            orders::kOrderTotalsKind,
            t.PARABIRIMI,
            t.TBURUT,
            t.TISKONTO,
            t.TNET,
            t.TKDV,
            t.TTUTAR,
            t.TDOVIZLITUTAR};
}

}  // namespace nor::bench
