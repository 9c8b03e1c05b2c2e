#pragma once

#include "invoicearithmeticsettings.h"
#include "invoiceline.h"

#include <QDate>

namespace nor::invoicing {

/// @brief The line arithmetic (`topla`): recomputes every derived column of
/// one line from its quantity, prices, rates and the window parameters.
///
/// Special multipliers, quantity factor, unit price in the home currency,
/// paper-sector price, gross, two cascaded discounts, net, special
/// consumption tax, VAT on the net and the special tax, totals, terms,
/// second quantity and profit, in that order. Nothing is rounded: the line
/// stores the doubles as computed. A zero divisor gives 0, never an infinite
/// number. Due dates count from `today`.
void topla(InvoiceLine& line, const InvoiceArithmeticSettings& settings, const QDate& today);

}  // namespace nor::invoicing
