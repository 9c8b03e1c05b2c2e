#pragma once

#include "decimal.h"
#include "invoiceheader.h"
#include "invoiceline.h"

#include <QList>
#include <QString>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace nor::invoicing {

/// One VAT rate of a document as it is stored and printed: its base and
/// VAT once the header discount took its share, each to the kuruş.
struct RateVat {
    double rate = 0.0;
    double base = 0.0;
    double vat = 0.0;
};

/// a + b in kuruş, held at qint64's ends as toKurus holds a figure beyond
/// them: a document of such figures is refused by its save, after its sums.
[[nodiscard]] inline qint64 addKurus(qint64 a, qint64 b)
{
    if (b > 0 && a > std::numeric_limits<qint64>::max() - b) return std::numeric_limits<qint64>::max();
    if (b < 0 && a < std::numeric_limits<qint64>::min() - b) return std::numeric_limits<qint64>::min();
    return a + b;
}

/// a - b in kuruş, held at qint64's ends like addKurus.
[[nodiscard]] inline qint64 subtractKurus(qint64 a, qint64 b)
{
    if (b < 0 && a > std::numeric_limits<qint64>::max() + b) return std::numeric_limits<qint64>::max();
    if (b > 0 && a < std::numeric_limits<qint64>::min() + b) return std::numeric_limits<qint64>::min();
    return a - b;
}

/// @brief The VAT of a document's lines by rate (ascending), after a
/// header discount: each rate's net and VAT fall by the discount's share of
/// the lines' net, and each is rounded to the kuruş. The bases are rounded
/// so that they add up to the goods amount (the net less the discount,
/// rounded): what rounding each base leaves over goes to the largest one.
/// A document of several rates stores the sum of the rates' VAT as its VAT,
/// so that its printed table adds up to it. `Line` is any line type with
/// `KDVORANI`, `KDVTUTARI` and `NETTUTAR`.
template <typename Line>
[[nodiscard]] std::vector<RateVat> vatByRate(const QList<Line>& lines, double headerDiscount)
{
    std::map<double, RateVat> byRate;
    double net = 0.0;
    for (const Line& l : lines) {
        RateVat& r = byRate[l.KDVORANI];
        r.rate = l.KDVORANI;
        r.vat += l.KDVTUTARI;
        r.base += l.NETTUTAR;
        net += l.NETTUTAR;
    }
    const double share = net == 0.0 ? 1.0 : (net - headerDiscount) / net;
    std::vector<RateVat> out;
    qint64 bases = 0;
    size_t largest = 0;
    for (auto& [rate, r] : byRate) {
        r.vat = roundHalfAway(r.vat * share, 2);
        r.base = roundHalfAway(r.base * share, 2);
        bases = addKurus(bases, toKurus(r.base));
        if (!out.empty() && std::abs(r.base) > std::abs(out[largest].base)) largest = out.size();
        out.push_back(r);
    }
    if (!out.empty()) {
        const qint64 goods = toKurus(net - headerDiscount);
        out[largest].base = fromKurus(addKurus(toKurus(out[largest].base), subtractKurus(goods, bases)));
    }
    return out;
}

/// The sum of the rates' VAT, to the kuruş.
[[nodiscard]] double vatOfRates(const std::vector<RateVat>& rates);

/// One slot of the VAT breakdown the printed invoices show.
struct VatSlot {
    QString rate;            ///< the rate as text ("18", "8,5"); empty: unused slot
    double KDVTUTARI = 0.0;  ///< VAT at that rate after the header discount's share
    double NETTUTAR = 0.0;   ///< base of that rate after the header discount's share
};

/// The VAT table of an invoice as stored: with one rate on the header its
/// goods amount and VAT, with several the lines' rates (vatByRate).
[[nodiscard]] std::vector<RateVat> invoiceVat(const InvoiceHeader& header, const QList<InvoiceLine>& lines);

/// One row of an invoice's lines summed by rate and by another column (a
/// ledger code) as the invoice stores it: the rate's figures of invoiceVat
/// when the row holds all of its rate's lines, else the row's own sums
/// lowered by the header discount's share, to the kuruş.
[[nodiscard]] RateVat invoiceVatRow(const InvoiceHeader& header, const QList<InvoiceLine>& lines, double rate,
                                    double rowVat, double rowNet);

/// @brief The VAT breakdown by rate (`farkikdvoraninagoretutarinibulma`):
/// the first three rates of invoiceVat fill the three slots; further rates
/// are not kept and unused slots stay empty.
[[nodiscard]] std::array<VatSlot, 3> farkikdvoraninagoretutarinibulma(const InvoiceHeader& header,
                                                                      const QList<InvoiceLine>& lines);

}  // namespace nor::invoicing
