#pragma once

#include "currencytotals.h"

#include <QList>

class QTableWidget;
class QWidget;

namespace nor::invoicing {

/// The grid of a document's per-currency totals, as the invoice and the
/// delivery note show it on their "Ek Bilgi" pages: one row per currency,
/// headed in words ("Para Birimi", "Brüt", "İskonto", "Net", "KDV",
/// "Toplam", "Dövizli Toplam"), read only.
[[nodiscard]] QTableWidget* currencyTotalsGrid(QWidget* parent);
/// Shows the totals in the grid, the amounts as #,##0.00 to the right. A row
/// groups the lines of one line currency, but its amounts up to "Toplam" are
/// in the document's currency (`documentCurrency`, named in those headings:
/// "Brüt (USD)"); "Dövizli Toplam" is in the row's own currency.
void showCurrencyTotals(QTableWidget& grid, const QList<CurrencyTotals>& totals, const QString& documentCurrency = {});

}  // namespace nor::invoicing
