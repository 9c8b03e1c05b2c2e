#include "currencytotals.h"

#include "decimal.h"

#include <map>

namespace nor::invoicing {

QList<CurrencyTotals> parabiriminegoretoplam(const QList<InvoiceLine>& lines)
{
    struct Sums {
        CurrencyTotals totals;
        double secondDiscount = 0.0;  // the two discounts are summed apart and added at the end
    };
    std::map<QString, Sums> byCurrency;
    for (const InvoiceLine& l : lines) {
        const QString currency = l.PARABIRIMI.trimmed();
        Sums& s = byCurrency[currency];
        CurrencyTotals& t = s.totals;
        t.PARABIRIMI = currency;
        t.TBURUT += l.BURUTTUTAR;
        t.TISKONTO += l.ISKONTOTUTARI;
        s.secondDiscount += l.ISKONTOTUTARI2;
        t.TNET += l.NETTUTAR;
        t.TKDV += l.KDVTUTARI;
        t.TTUTAR += l.TOPLAMTUTAR;
        t.TDOVIZLITUTAR += l.DOVIZLITUTAR;
    }
    QList<CurrencyTotals> out;
    out.reserve(static_cast<qsizetype>(byCurrency.size()));
    for (auto& entry : byCurrency) {
        Sums& s = entry.second;
        s.totals.TISKONTO += s.secondDiscount;
        s.totals.TDOVIZLITUTAR = roundHalfAway(s.totals.TDOVIZLITUTAR, 2);
        out << s.totals;
    }
    return out;
}

}  // namespace nor::invoicing
