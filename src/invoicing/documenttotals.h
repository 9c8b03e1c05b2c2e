#pragma once

#include <optional>

#include "invoiceheader.h"
#include "invoiceline.h"

#include <QList>

namespace nor::invoicing {

/// Sums over an invoice's stored lines, as the totals read them. The
/// members are named after the summed columns.
struct LineSums {
    int lineCount = 0;
    double MIKTAR = 0.0;  ///< shown in the totals panel's quantity label
    double KDVTUTARI = 0.0;
    double ISKONTOTUTARI = 0.0;
    double ISKONTOTUTARI2 = 0.0;
    double TOPLAMTUTAR = 0.0;
    double BURUTTUTAR = 0.0;
    double OTVTUTARI = 0.0;
    double KARORANI = 0.0;
    double KARTUTARI = 0.0;
    double ALISTOPLAMTUTARI = 0.0;
    double VADELITUTAR = 0.0;
    double BIRIMAGIRLIK = 0.0;
    /// The special consumption tax alone, without the VAT on it: the lines'
    /// VAT already holds that VAT.
    double otvWithoutVat = 0.0;
    /// The lines' VAT rates: their one rate, 0 when they carry several, empty without lines.
    std::optional<double> kdvOrani;
};

/// Whether the stoppage comes off the grand total (the window's check box
/// "Stopaj Tutarını Genel Toplamdan Düş"); the withholding always does.
enum class Stoppage { Kept, Deducted };

/// One pass over the lines.
[[nodiscard]] LineSums sumLines(const QList<InvoiceLine>& lines);

/// The lines' VAT once a header discount comes off goods of several VAT
/// rates: the discount is shared over the rates in proportion to their net
/// (`net`: the goods after the line discounts), so each rate's VAT falls by
/// the same share and no rate's base is taxed beyond what it carries. The
/// invoice, the quick sale, the delivery note and the order all total so.
[[nodiscard]] double vatAfterHeaderDiscount(double linesVat, double net, double headerDiscount);

/// The VAT rate a unit of header discount carries on these totals: the one
/// rate of the lines, or with several the lines' VAT over their net, by the
/// rule above. A wanted total is reached by a discount of
/// (total − wanted) ÷ (1 + rate ÷ 100).
[[nodiscard]] double headerDiscountVatRate(const InvoiceHeader& header, const LineSums& sums);

/// The VAT withheld: the withholding rate's share of the header's VAT, to the kuruş.
[[nodiscard]] double withheldVat(const InvoiceHeader& header);

/// @brief The document totals (`toplama1`): recomputes the header's totals
/// from the invoice's stored lines and returns the line sums the totals
/// panel shows.
///
/// One pass over the lines, no database work: the window calls it after
/// every store or delete of a line. The header rate is the lines' one rate
/// (0 with several); with one rate the VAT is that rate of the goods after
/// the header discount, with several the sum of the rates' VAT lowered by
/// the header discount's share (vatByRate).
///
/// Every amount the header stores is rounded to the kuruş as it is shown
/// and printed: the discounts, the gross and the goods amount, the VAT (per
/// rate), the withholding (of the rounded VAT), the special tax, cost,
/// profit and the term amount; the grand total is the sum of those rounded
/// parts, and its TL, USD and EURO values are taken from the rounded grand
/// total (nor::atRate). `FATURAAGIRLIGI` is rounded to four decimals. The
/// lines are stored to the kuruş (topla, roundAmounts), so the sums are the
/// sums of the lines as shown.
///
/// The grand total counts the VAT on the special consumption tax once: with
/// several rates that VAT is already in the line VATs, so only the special
/// tax itself is added to it. The grand total is then the goods after the
/// header discount, their VAT and special tax, less the withholding and
/// (when deducted) the stoppage. The withholding follows the VAT as the
/// lines change (withheldVat) while the header has a withholding rate; a
/// header without one keeps the amount it has.
LineSums toplama1(InvoiceHeader& header, const QList<InvoiceLine>& lines, Stoppage stoppage = Stoppage::Kept);

/// A one-rate amount's net, VAT and total, net + VAT = total.
struct VatSplit {
    double net = 0.0;
    double vat = 0.0;
    double total = 0.0;
};

/// A total that carries its VAT at `rate` %: the net to the kuruş, the VAT
/// the rest to the kuruş, so the two add up to the total. A rate of 0 or
/// below carries no VAT.
[[nodiscard]] VatSplit splitVatIncluded(double total, double rate);

/// A net amount taxed at `rate` %: the VAT to the kuruş, the total their
/// sum. A rate of 0 or below adds no VAT.
[[nodiscard]] VatSplit addVat(double net, double rate);

/// The header's grand total in TL, USD and EURO at its own rates, to the
/// kuruş, as toplama1 takes them: for an invoice whose totals are given by
/// the document it is made from rather than summed from its lines.
void takeEquivalents(InvoiceHeader& header);

/// The header's TL value as its window shows it: the stored TL value of a
/// TL invoice or of one in a currency whose rate it keeps; none for a
/// foreign invoice without its currency's rate (empty, 0 or the stand-in 1),
/// whose TL value no one can give ("kur yok").
[[nodiscard]] std::optional<double> tlValueOf(const InvoiceHeader& header);

/// @brief The header as a print shows it: every part to the kuruş (the
/// withholding of the rounded VAT) and the grand total their sum, less the
/// stoppage where the stored total was taken without it. A header stored
/// before amounts were rounded so prints parts that add up to its total; a
/// header stored rounded prints as it is.
[[nodiscard]] InvoiceHeader printedTotals(const InvoiceHeader& stored, const QList<InvoiceLine>& lines);

}  // namespace nor::invoicing
