#pragma once

#include "invoiceline.h"
#include "moneycolumns.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>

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
    double TDOVIZLITUTAR = 0.0;  ///< `TTUTAR` in the row's currency (see sumByCurrency)
};

/// @brief The sums of a document's lines per line currency, in currency
/// order, each to the kuruş: the one routine behind the per-currency totals
/// of invoices, delivery notes and orders. `Line` is any line type with the
/// summed columns. The total in the row's own currency is the row's rounded
/// total at its lines' rate (nor::byRate), as the document's own TL value is
/// taken from its rounded total, so the two never differ by the lines'
/// rounding; lines of one currency at several rates add their own totals.
/// Lines without a currency make an entry of their own with an empty
/// currency, so that no line's amounts are left out.
template <typename Line>
[[nodiscard]] QList<CurrencyTotals> sumByCurrency(const QList<Line>& lines)
{
    struct Sums {
        CurrencyTotals totals;
        double secondDiscount = 0.0;  // the two discounts are summed apart and added at the end
        std::optional<double> rate;   // the lines' one rate; 0 once they differ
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
        if (!s.rate)
            s.rate = l.DOVIZKURU;
        else if (*s.rate != l.DOVIZKURU)
            s.rate = 0.0;
    }
    QList<CurrencyTotals> out;
    out.reserve(static_cast<qsizetype>(byCurrency.size()));
    for (auto& entry : byCurrency) {
        CurrencyTotals& t = entry.second.totals;
        t.TISKONTO += entry.second.secondDiscount;
        roundMoney({&t.TBURUT, &t.TISKONTO, &t.TNET, &t.TKDV, &t.TTUTAR, &t.TDOVIZLITUTAR});
        if (const double rate = entry.second.rate.value_or(0.0); rate != 0.0) t.TDOVIZLITUTAR = byRate(t.TTUTAR, rate);
        out << t;
    }
    return out;
}

/// @brief The per-currency totals an invoice posts (`parabiriminegoretoplam`):
/// sumByCurrency.
[[nodiscard]] QList<CurrencyTotals> parabiriminegoretoplam(const QList<InvoiceLine>& lines);

}  // namespace nor::invoicing
