#include "documenttotals.h"

#include "dayrate.h"
#include "decimal.h"
#include "invoicemath.h"
#include "linearithmetic.h"
#include "moneycolumns.h"
#include "vatbreakdown.h"

#include <cmath>
#include <set>

namespace nor::invoicing {
namespace {

struct Equivalents {
    double tl = 0.0;
    double usd = 0.0;
    double euro = 0.0;
};

// The total's values by the one money routine: a foreign total's TL value is
// the rounded total at the document's rate, the third currency's taken from it.
Equivalents equivalents(double total, const QString& currency, double usdRate, double euroRate)
{
    if (currency == QStringLiteral("USD")) {
        const double tl = atRate(total, usdRate);
        return {tl, total, byRate(tl, euroRate)};
    }
    if (currency == QStringLiteral("EURO")) {
        const double tl = atRate(total, euroRate);
        return {tl, byRate(tl, usdRate), total};
    }
    return {total, byRate(total, usdRate), byRate(total, euroRate)};
}

}  // namespace

std::optional<double> tlValueOf(const InvoiceHeader& h)
{
    const QString currency = MoneyColumns::currencyOf(h.DOVIZPARABIRIMI);
    if (currency == QLatin1String("TL")) return h.TLTUTARI;
    const double rate = currency == QLatin1String("USD")    ? h.USDKURU
                        : currency == QLatin1String("EURO") ? h.EUROKURU
                                                            : 0.0;
    if (!shell::DayRate::isGiven(rate)) return std::nullopt;
    return h.TLTUTARI;
}

VatSplit splitVatIncluded(double total, double rate)
{
    if (rate <= 0.0) return {total, 0.0, total};
    const double net = roundHalfAway(total / (1.0 + rate / 100.0), 2);
    return {net, roundHalfAway(total - net, 2), total};
}

VatSplit addVat(double net, double rate)
{
    if (rate <= 0.0) return {net, 0.0, net};
    const double vat = roundHalfAway(net * rate / 100.0, 2);
    return {net, vat, net + vat};
}

void takeEquivalents(InvoiceHeader& h)
{
    const Equivalents eq = equivalents(h.GENELTOPLAM, h.DOVIZPARABIRIMI, h.USDKURU, h.EUROKURU);
    h.TLTUTARI = roundHalfAway(eq.tl, 2);
    h.DOLARTUTARI = roundHalfAway(eq.usd, 2);
    h.EUROTUTARI = roundHalfAway(eq.euro, 2);
}

LineSums sumLines(const QList<InvoiceLine>& lines)
{
    LineSums s;
    std::set<double> rates;
    for (const InvoiceLine& l : lines) {
        ++s.lineCount;
        s.MIKTAR += l.MIKTAR;
        s.KDVTUTARI += l.KDVTUTARI;
        s.ISKONTOTUTARI += l.ISKONTOTUTARI;
        s.ISKONTOTUTARI2 += l.ISKONTOTUTARI2;
        s.TOPLAMTUTAR += l.TOPLAMTUTAR;
        s.BURUTTUTAR += l.BURUTTUTAR;
        s.OTVTUTARI += l.OTVTUTARI;
        s.KARORANI += l.KARORANI;
        s.KARTUTARI += l.KARTUTARI;
        s.ALISTOPLAMTUTARI += l.ALISTOPLAMTUTARI;
        s.VADELITUTAR += l.VADELITUTAR;
        s.BIRIMAGIRLIK += l.BIRIMAGIRLIK;
        s.otvWithoutVat += specialTax(l);  // as the line arithmetic computes it
        // A line without a rate has rate 0: it makes the rates mixed rather
        // than taking VAT at another line's rate.
        if (rates.size() < 2) rates.insert(l.KDVORANI);
    }
    if (rates.size() == 1)
        s.kdvOrani = *rates.begin();
    else if (rates.size() > 1)
        s.kdvOrani = 0.0;
    return s;
}

double vatAfterHeaderDiscount(double linesVat, double net, double headerDiscount)
{
    if (net == 0.0) return linesVat;
    return linesVat * math::quotient(net - headerDiscount, net);
}

double headerDiscountVatRate(const InvoiceHeader& h, const LineSums& s)
{
    if (h.KDVORANI.value_or(0.0) != 0.0) return *h.KDVORANI;
    return math::quotient(s.KDVTUTARI, s.BURUTTUTAR - s.ISKONTOTUTARI - s.ISKONTOTUTARI2) * 100.0;
}

double withheldVat(const InvoiceHeader& h)
{
    return roundHalfAway(h.TEVKIFATORANI * roundHalfAway(h.KDVTUTARI, 2) / 100.0, 2);
}

LineSums toplama1(InvoiceHeader& h, const QList<InvoiceLine>& lines, Stoppage stoppage)
{
    const LineSums s = sumLines(lines);
    const auto kurus = [](double v) { return roundHalfAway(v, 2); };

    h.KDVORANI = s.kdvOrani;
    h.ISKONTOTUTARI = kurus(s.ISKONTOTUTARI + s.ISKONTOTUTARI2);
    h.ISKONTO2 = kurus(h.ISKONTO1 + h.ISKONTOTUTARI);
    h.NETTUTAR = kurus(s.BURUTTUTAR);
    h.MALZEMETUTARI = kurus(h.NETTUTAR - h.ISKONTO2);

    // The header discount lowers the VAT: with one rate that rate of the
    // goods after it, with several each rate's VAT by its share, each rate
    // to the kuruş as the printed table shows it. The lines' VAT holds the
    // VAT on the special tax, the one-rate VAT of the goods does not.
    const bool lineVat = h.KDVORANI == 0.0;
    h.KDVTUTARI =
        lineVat ? vatOfRates(vatByRate(lines, h.ISKONTO1)) : kurus(h.KDVORANI.value_or(0.0) / 100.0 * h.MALZEMETUTARI);

    h.TEVKIFATTUTARI = h.TEVKIFATORANI != 0.0 ? withheldVat(h) : kurus(h.TEVKIFATTUTARI);
    h.STOPAJTUTARI = kurus(h.STOPAJTUTARI);

    h.ALISTOPLAMTUTARI = kurus(s.ALISTOPLAMTUTARI);
    h.KARTUTARI = kurus(s.KARTUTARI);
    h.OTVTUTARI = kurus(s.OTVTUTARI);
    h.VADELITUTAR = kurus(s.VADELITUTAR);
    h.FATURAAGIRLIGI = roundHalfAway(s.BIRIMAGIRLIK, 4);
    // The lines' profit rates only tell whether any line has a cost; without
    // a cost there is no rate to give, whatever the lines say.
    h.KARORANI = s.ALISTOPLAMTUTARI != 0.0 ? math::quotient(s.TOPLAMTUTAR, s.ALISTOPLAMTUTARI) * 100.0 - 100.0 : 0.0;

    // The grand total is the sum of its rounded parts, as printed; its
    // values in other currencies are taken from it.
    const double specialTax = lineVat ? kurus(s.otvWithoutVat) : h.OTVTUTARI;
    double total = h.MALZEMETUTARI + h.KDVTUTARI + specialTax - h.TEVKIFATTUTARI;
    if (stoppage == Stoppage::Deducted) total -= h.STOPAJTUTARI;
    h.GENELTOPLAM = kurus(total);

    const Equivalents eq = equivalents(h.GENELTOPLAM, h.DOVIZPARABIRIMI, h.USDKURU, h.EUROKURU);
    h.TLTUTARI = kurus(eq.tl);
    h.DOLARTUTARI = kurus(eq.usd);
    h.EUROTUTARI = kurus(eq.euro);

    h.VADETUTARFARKI = h.VADELITUTAR - h.GENELTOPLAM;
    h.VADEGUNFARKI = math::daysBetween(h.VADETARIHI, h.ALIMVADETARIHI);
    return s;
}

InvoiceHeader printedTotals(const InvoiceHeader& stored, const QList<InvoiceLine>& lines)
{
    const auto kurus = [](double v) { return roundHalfAway(v, 2); };
    InvoiceHeader h = stored;
    h.NETTUTAR = kurus(stored.NETTUTAR);
    h.ISKONTO2 = kurus(stored.ISKONTO2);
    h.MALZEMETUTARI = kurus(h.NETTUTAR - h.ISKONTO2);
    h.KDVTUTARI = kurus(stored.KDVTUTARI);
    h.OTVTUTARI = kurus(stored.OTVTUTARI);
    h.TEVKIFATTUTARI = stored.TEVKIFATORANI != 0.0 ? withheldVat(h) : kurus(stored.TEVKIFATTUTARI);
    h.STOPAJTUTARI = kurus(stored.STOPAJTUTARI);
    const double specialTax = stored.KDVORANI == 0.0 ? kurus(sumLines(lines).otvWithoutVat) : h.OTVTUTARI;
    const double kept = h.MALZEMETUTARI + h.KDVTUTARI + specialTax - h.TEVKIFATTUTARI;
    // Whether the stoppage came off is not stored: the total tells.
    const double deducted = kept - h.STOPAJTUTARI;
    const bool off = std::abs(stored.GENELTOPLAM - deducted) < std::abs(stored.GENELTOPLAM - kept);
    h.GENELTOPLAM = kurus(off ? deducted : kept);
    return h;
}

}  // namespace nor::invoicing
