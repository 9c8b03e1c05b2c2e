#pragma once

#include "invoicearithmeticsettings.h"
#include "invoiceheader.h"
#include "invoiceline.h"

#include <QDate>

#include <optional>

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

/// Puts a line valued in TL (a delivery note's, an order's, a packaging order's) into
/// an invoice kept in another currency whose rate in TL is `rate`: the
/// line's rate and its money columns are divided by it, as the invoice
/// window rerates its lines when its currency changes. Quantities, rates in
/// percent, the price in the line's own currency (`TUTAR`) and its own
/// total (`DOVIZLITUTAR`) stay.
void inInvoiceCurrency(InvoiceLine& line, double rate);

/// The same for a whole invoice filled from TL lines: its lines and its
/// discount go into the header's currency at the header's rate of it.
/// Nothing changes for a TL invoice or one without that rate (its save
/// refuses it).
void inInvoiceCurrency(InvoiceHeader& header, QList<InvoiceLine>& lines);

/// What one unit of `currency` is worth in the header's currency at the
/// header's USD and EURO rates in TL (`USDKURU`, `EUROKURU`): 1 for the
/// header's own currency; none when a USD or EURO rate it needs is not given.
[[nodiscard]] std::optional<double> rateInHeaderCurrency(const InvoiceHeader& header, const QString& currency);

/// An invoice made of lines priced and valued in their own currency (a
/// transport job's, `PARABIRIMI`) for an account kept in another (the
/// header's `DOVIZPARABIRIMI`): each line keeps its price in its own
/// currency (`TUTAR`) and its own total (`DOVIZLITUTAR`), takes the rate of
/// its currency in the invoice's (`DOVIZKURU`) and has its unit price,
/// gross, net, VAT and total in the invoice's currency, as the line
/// arithmetic (topla) gives them; the header's totals are taken from the
/// lines as every invoice's are (toplama1). A rate the lines need and the
/// header lacks refuses the invoice (InvoicePostingError with the message
/// naming the currency and the invoice's day).
void fromLineCurrencies(InvoiceHeader& header, QList<InvoiceLine>& lines);

}  // namespace nor::invoicing
