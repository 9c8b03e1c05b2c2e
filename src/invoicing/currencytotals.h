#pragma once

#include "invoiceline.h"

#include <QList>
#include <QString>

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

/// @brief The per-currency totals an invoice posts (`parabiriminegoretoplam`):
/// one entry per line currency, in currency order. Lines without a currency
/// make an entry of their own with an empty currency, so that no line's
/// amounts are left out.
[[nodiscard]] QList<CurrencyTotals> parabiriminegoretoplam(const QList<InvoiceLine>& lines);

}  // namespace nor::invoicing
