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
/// second quantity and profit, in that order. Every amount is rounded to the
/// kuruş as it is computed (nor::roundMoney) and read rounded by the steps
/// after it: the net is the gross less the rounded discounts, the total the
/// rounded net, VAT and special tax, the total in the line's own currency
/// the rounded total at the line's rate (nor::byRate). Unit prices and rates
/// keep their places. A zero divisor gives 0, never an infinite number. Due
/// dates count from `today`.
void topla(InvoiceLine& line, const InvoiceArithmeticSettings& settings, const QDate& today);

/// The special consumption tax of a line alone (without the VAT on it), to the kuruş.
[[nodiscard]] double specialTax(const InvoiceLine& line);

/// Every money column of a line to the kuruş (nor::roundMoney): what the
/// line writer stores, whoever filled the line. A line the arithmetic
/// computed is unchanged by it.
void roundAmounts(InvoiceLine& line);

/// Puts a line valued in TL (a delivery note's, an order's, a packaging order's) into
/// an invoice kept in another currency whose rate in TL is `rate`: the
/// line's rates and unit price are divided by it, its money columns too,
/// each to the kuruş (the net and the total the sums of their rounded
/// parts), as the invoice window rerates its lines when its currency
/// changes. The total in the line's own currency (`DOVIZLITUTAR`) is the
/// rounded total at the line's new rate, as the line arithmetic takes it:
/// the invoice's TL value and its per-currency totals read one figure.
/// Quantities, rates in percent and the price in the line's own currency
/// (`TUTAR`) stay.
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
