#pragma once

#include "invoiceline.h"

#include <QList>
#include <QString>

#include <map>

namespace nor::invoicing {

/// One per-currency total of a posted invoice (`TTUTARLARI`), the columns
/// named as the table names them.
struct CurrencyTotals {
    QString PARABIRIMI;
    double TBURUT = 0.0;         ///< Σ `BURUTTUTAR`
    double TISKONTO = 0.0;       ///< Σ `ISKONTOTUTARI` + Σ `ISKONTOTUTARI2`
    double TNET = 0.0;           ///< Σ `NETTUTAR`
    double TKDV = 0.0;           ///< Σ `KDVTUTARI`
    double TTUTAR = 0.0;         ///< Σ `TOPLAMTUTAR`
    double TDOVIZLITUTAR = 0.0;  ///< Σ `DOVIZLITUTAR`, rounded to two decimals
};

/// @brief The sums of a document's lines per line currency, in currency
/// order, unrounded: the one routine behind the per-currency totals of
/// invoices, delivery notes and orders. `Line` is any line type with the
/// summed columns. Lines without a currency make an entry of their own with
/// an empty currency, so that no line's amounts are left out.
template <typename Line>
[[nodiscard]] QList<CurrencyTotals> sumByCurrency(const QList<Line>& lines)
{
    struct Sums {
        CurrencyTotals totals;
        double secondDiscount = 0.0;  // the two discounts are summed apart and added at the end
    };
    std::map<QString, Sums> byCurrency;
    for (const Line& l : lines) {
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
        entry.second.totals.TISKONTO += entry.second.secondDiscount;
        out << entry.second.totals;
    }
    return out;
}

/// @brief The per-currency totals an invoice posts (`parabiriminegoretoplam`):
/// sumByCurrency with the currency total rounded to two decimals.
[[nodiscard]] QList<CurrencyTotals> parabiriminegoretoplam(const QList<InvoiceLine>& lines);

}  // namespace nor::invoicing
