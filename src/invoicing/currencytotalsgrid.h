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
/// Shows the totals in the grid, the amounts as #,##0.00 to the right.
void showCurrencyTotals(QTableWidget& grid, const QList<CurrencyTotals>& totals);

}  // namespace nor::invoicing
