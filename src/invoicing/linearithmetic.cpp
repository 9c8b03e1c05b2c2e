#include "linearithmetic.h"

#include "dayrate.h"
#include "displayformat.h"
#include "documenttotals.h"
#include "invoicemath.h"
#include "invoicepostingerror.h"
#include "ledgervocabulary.h"
#include "moneycolumns.h"

#include <QTime>

#include <cmath>

namespace nor::invoicing {
namespace {

bool isPaperLine(const InvoiceLine& line)
{
    return line.OZELALAN == QStringLiteral("E") || line.OZELALAN == QStringLiteral("e");
}

}  // namespace

void topla(InvoiceLine& line, const InvoiceArithmeticSettings& settings, const QDate& today)
{
    using math::apply;
    using math::dayPlus;
    using math::quotient;

    // Special multipliers. A parameter that names no operator gives the chain
    // no value: the line keeps the special total it has.
    if (settings.ozelCarpanlariKullan) {
        if (const auto a = apply(settings.ozelCarpan12, line.OZELCARPAN1, line.OZELCARPAN2))
            if (const auto c = apply(settings.ozelCarpan23, *a, line.OZELCARPAN3)) line.OZELTOPLAM = *c;
    }

    // Quantity factor: with "75" the special total stands in for the quantity.
    double e = 1.0;
    if (settings.ozelToplamMiktarIslemi)
        e = apply(settings.ozelToplamMiktar, line.OZELTOPLAM, line.MIKTAR).value_or(1.0);

    line.BIRIMFIYATI = line.TUTAR * line.DOVIZKURU;
    if (settings.birimCarpaniXMiktar) line.BIRIMFIYATI *= line.BIRIMCARPANI;

    // Paper is priced by weight: sheet size × unit weight × quantity, at the
    // price per unit the line keeps in `URETICI`.
    if (settings.kagitSektoru && isPaperLine(line)) {
        line.OZELTOPLAM = line.OZELCARPAN1 * line.OZELCARPAN2 * line.BIRIMAGIRLIK / 10000000.0 * line.MIKTAR;
        const double m = displayformat::parseNumber(line.URETICI) * line.OZELTOPLAM * line.DOVIZKURU;
        line.BIRIMFIYATI = quotient(m, line.MIKTAR);
        line.TUTAR = quotient(m, line.MIKTAR);
    }

    // Each amount is stored to the kuruş as it is computed, and the next
    // step reads it rounded, so that the line adds up as it is shown.
    line.BURUTTUTAR =
        roundMoney(settings.ozelToplamMiktarIslemi ? line.BIRIMFIYATI * e : line.BIRIMFIYATI * line.MIKTAR * e);
    line.ISKONTOTUTARI = roundMoney(line.ISKONTOORANI / 100.0 * line.BURUTTUTAR);
    line.ISKONTOTUTARI2 = roundMoney(line.ISKONTOORANI2 / 100.0 * (line.BURUTTUTAR - line.ISKONTOTUTARI));
    line.NETTUTAR = roundMoney(line.BURUTTUTAR - (line.ISKONTOTUTARI + line.ISKONTOTUTARI2));

    // The VAT base includes the special consumption tax.
    const double w = specialTax(line);
    line.KDVTUTARI = roundMoney((line.NETTUTAR + w) * line.KDVORANI / 100.0);
    line.TOPLAMTUTAR = roundMoney(w + line.KDVTUTARI + line.NETTUTAR);
    line.OTVTUTARI = roundMoney(w + w * line.KDVORANI / 100.0);
    line.DOVIZLITUTAR = byRate(line.TOPLAMTUTAR, line.DOVIZKURU);

    line.VADEGUNFARKI = line.SATISVADEGUN - line.ALISVADEGUN;
    line.VADETARIHI = dayPlus(today, line.SATISVADEGUN);
    line.ALIMVADETARIHI = dayPlus(today, line.ALISVADEGUN);
    line.VADELITUTAR =
        roundMoney(line.GUNVADEORANI / 100.0 * line.TOPLAMTUTAR * (line.VADEGUNFARKI / 30.0) + line.TOPLAMTUTAR);

    if (const auto second = apply(settings.ikinciMiktar, line.MIKTAR, line.BIRIMCARPANI)) line.MIKTAR2 = *second;
    if (settings.ozelToplamMiktarIslemi && !settings.birimCarpaniXMiktar) line.MIKTAR2 = e;

    if (!(line.ALISBIRIMFIYATI > 0.0)) {
        line.ALISTOPLAMTUTARI = line.TOPLAMTUTAR;
        line.KARTUTARI = 0.0;
        line.KARORANI = 0.0;
    } else {
        double cost = line.ALISBIRIMFIYATI * line.MIKTAR * e * line.ALISDOVIZKURU;
        if (settings.birimCarpaniXMiktar) cost *= line.BIRIMCARPANI;
        line.ALISTOPLAMTUTARI =
            roundMoney(cost * (1.0 - line.ALISISKONTOOARANI / 100.0) * (1.0 + line.KDVORANI / 100.0));
        line.KARTUTARI = roundMoney(line.TOPLAMTUTAR - line.ALISTOPLAMTUTARI);
        // A cost of nothing (no quantity, a full discount) has no profit rate.
        line.KARORANI =
            line.ALISTOPLAMTUTARI == 0.0 ? 0.0 : quotient(line.TOPLAMTUTAR, line.ALISTOPLAMTUTARI) * 100.0 - 100.0;
    }
}

double specialTax(const InvoiceLine& line)
{
    return roundMoney(line.OTV / 100.0 * line.NETTUTAR);
}

void roundAmounts(InvoiceLine& l)
{
    roundMoney({&l.BURUTTUTAR, &l.ISKONTOTUTARI, &l.ISKONTOTUTARI2, &l.NETTUTAR, &l.KDVTUTARI, &l.TOPLAMTUTAR,
                &l.OTVTUTARI, &l.DOVIZLITUTAR, &l.VADELITUTAR, &l.ALISTOPLAMTUTARI, &l.KARTUTARI});
}

void inInvoiceCurrency(InvoiceLine& l, double rate)
{
    const double tax = roundMoney(l.TOPLAMTUTAR - l.NETTUTAR - l.KDVTUTARI);
    for (double* v : {&l.DOVIZKURU, &l.BIRIMFIYATI, &l.ALISDOVIZKURU}) *v /= rate;
    // The amounts as the line arithmetic keeps them: each to the kuruş, the
    // net and the total the sums of their rounded parts, and the total in the
    // line's own currency taken back from the rounded total at the line's rate.
    l.BURUTTUTAR = byRate(l.BURUTTUTAR, rate);
    l.ISKONTOTUTARI = byRate(l.ISKONTOTUTARI, rate);
    l.ISKONTOTUTARI2 = byRate(l.ISKONTOTUTARI2, rate);
    l.NETTUTAR = roundMoney(l.BURUTTUTAR - (l.ISKONTOTUTARI + l.ISKONTOTUTARI2));
    l.KDVTUTARI = byRate(l.KDVTUTARI, rate);
    l.TOPLAMTUTAR = roundMoney(l.NETTUTAR + l.KDVTUTARI + byRate(tax, rate));
    l.OTVTUTARI = byRate(l.OTVTUTARI, rate);
    l.VADELITUTAR = byRate(l.VADELITUTAR, rate);
    l.ALISTOPLAMTUTARI = byRate(l.ALISTOPLAMTUTARI, rate);
    l.KARTUTARI = byRate(l.KARTUTARI, rate);
    l.DOVIZLITUTAR = byRate(l.TOPLAMTUTAR, l.DOVIZKURU);
}

void inInvoiceCurrency(InvoiceHeader& header, QList<InvoiceLine>& lines)
{
    const QString currency = header.DOVIZPARABIRIMI.trimmed();
    const double rate = currency == accounts::currency::kUsd    ? header.USDKURU
                        : currency == accounts::currency::kEuro ? header.EUROKURU
                                                                : 0.0;
    if (!shell::DayRate::isGiven(rate)) return;
    for (InvoiceLine& l : lines) inInvoiceCurrency(l, rate);
    header.ISKONTO1 = byRate(header.ISKONTO1, rate);
}

namespace {

/// One unit of `currency` in TL at the header's rates: 1 for TL, none without a given rate.
std::optional<double> unitInTl(const InvoiceHeader& header, const QString& currency)
{
    if (!shell::DayRate::isForeign(currency)) return 1.0;
    const double rate = currency == accounts::currency::kEuro ? header.EUROKURU : header.USDKURU;
    if (!shell::DayRate::isGiven(rate)) return std::nullopt;
    return rate;
}

QString namedOrTl(const QString& currency)
{
    const QString c = currency.trimmed().toUpper();
    return c.isEmpty() ? accounts::currency::kTl : c;
}

}  // namespace

std::optional<double> rateInHeaderCurrency(const InvoiceHeader& header, const QString& currency)
{
    const QString from = namedOrTl(currency);
    const QString to = namedOrTl(header.DOVIZPARABIRIMI);
    if (from == to) return 1.0;
    const std::optional<double> fromTl = unitInTl(header, from);
    const std::optional<double> toTl = unitInTl(header, to);
    if (!fromTl || !toTl) return std::nullopt;
    return *fromTl / *toTl;
}

void fromLineCurrencies(InvoiceHeader& header, QList<InvoiceLine>& lines)
{
    // Each line's rate in the invoice's currency, taken once.
    QList<double> rates;
    rates.reserve(lines.size());
    QStringList refused;
    for (const InvoiceLine& l : lines) {
        if (const std::optional<double> rate = rateInHeaderCurrency(header, l.PARABIRIMI)) {
            rates << *rate;
            continue;
        }
        // The currency whose rate is missing: the line's or the invoice's own.
        const QString missing =
            unitInTl(header, namedOrTl(l.PARABIRIMI)) ? namedOrTl(header.DOVIZPARABIRIMI) : namedOrTl(l.PARABIRIMI);
        const QString message = shell::DayRate::missing(missing, header.FATURATARIHI.date());
        if (!refused.contains(message)) refused << message;
    }
    if (!refused.isEmpty()) throw InvoicePostingError(refused);

    // The line's own price and total stay; what the line arithmetic derives
    // from them goes into the invoice's currency at the line's rate, each
    // amount to the kuruş and the total the sum of its rounded parts, as the
    // line arithmetic keeps a line.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        InvoiceLine& l = lines[i];
        const double rate = rates.at(i);
        const double tax = roundMoney(l.TOPLAMTUTAR - l.NETTUTAR - l.KDVTUTARI);
        l.DOVIZLITUTAR = roundMoney(l.TOPLAMTUTAR);
        l.DOVIZKURU = rate;
        l.BIRIMFIYATI = l.TUTAR * rate;
        l.BURUTTUTAR = atRate(l.BURUTTUTAR, rate);
        l.NETTUTAR = atRate(l.NETTUTAR, rate);
        l.KDVTUTARI = atRate(l.KDVTUTARI, rate);
        l.TOPLAMTUTAR = roundMoney(l.NETTUTAR + l.KDVTUTARI + atRate(tax, rate));
    }
    // Goods, VAT and grand total to the kuruş, as the invoice window totals its lines.
    (void)toplama1(header, lines);
}

}  // namespace nor::invoicing
