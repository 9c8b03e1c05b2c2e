/*
 * Derives an invoice's VAT table from its header and lines, and reduces it to single ledger rows
 * or to the three printed slots. Both go through invoiceVat, so their figures agree with the
 * stored ones.
 */
#include "vatbreakdown.h"

#include "displayformat.h"

namespace nor::invoicing {

double vatOfRates(const std::vector<RateVat>& rates)
{
    // Adding whole kuruş keeps binary fractions from piling up over the rates.
    qint64 kurus = 0;
    for (const RateVat& r : rates) kurus = addKurus(kurus, toKurus(r.vat));
    return fromKurus(kurus);
}

std::vector<RateVat> invoiceVat(const InvoiceHeader& h, const QList<InvoiceLine>& lines)
{
    if (lines.isEmpty()) return {};
    if (h.KDVORANI.value_or(0.0) != 0.0)
        return {{*h.KDVORANI, roundHalfAway(h.MALZEMETUTARI, 2), roundHalfAway(h.KDVTUTARI, 2)}};
    return vatByRate(lines, h.ISKONTO1);
}

RateVat invoiceVatRow(const InvoiceHeader& h, const QList<InvoiceLine>& lines, double rate, double rowVat,
                      double rowNet)
{
    double net = 0.0, rateNet = 0.0, rateVat = 0.0;
    for (const InvoiceLine& l : lines) {
        net += l.NETTUTAR;
        if (l.KDVORANI != rate) continue;
        rateNet += l.NETTUTAR;
        rateVat += l.KDVTUTARI;
    }
    // Taking the table's own row keeps the rounding remainder that vatByRate moved into the
    // largest base.
    if (toKurus(rateNet) == toKurus(rowNet) && toKurus(rateVat) == toKurus(rowVat))
        for (const RateVat& r : invoiceVat(h, lines))
            if (r.rate == rate) return r;
    // With a net of 1000 and a discount of 100 the share is 0.9, so a row of 300 net and 60 VAT
    // becomes 270 and 54.
    const double share = net == 0.0 ? 1.0 : (net - h.ISKONTO1) / net;
    return {rate, roundHalfAway(rowNet * share, 2), roundHalfAway(rowVat * share, 2)};
}

std::array<VatSlot, 3> farkikdvoraninagoretutarinibulma(const InvoiceHeader& header, const QList<InvoiceLine>& lines)
{
    std::array<VatSlot, 3> breakdown;
    const std::vector<RateVat> rates = invoiceVat(header, lines);
    // Several rates come in ascending order, so a fourth, higher rate is the one left out.
    for (size_t i = 0; i < breakdown.size() && i < rates.size(); ++i)
        breakdown[i] = {displayformat::formatNumber(rates[i].rate, QString()), rates[i].vat, rates[i].base};
    return breakdown;
}

}  // namespace nor::invoicing
