#include "documentarithmetic.h"

#include "documenttotals.h"

#include "decimal.h"
#include "invoicemath.h"
#include "moneycolumns.h"

namespace nor::orders {
namespace {

using invoicing::Operation;
using invoicing::math::apply;
using invoicing::math::quotient;

QString at(const QStringList& parameters, int position)
{
    return position - 1 < parameters.size() ? parameters.at(position - 1) : QString();
}

bool isE(const QStringList& parameters, int position)
{
    return at(parameters, position) == QLatin1String("E");
}

Operation operation(const QString& code)
{
    if (code == QStringLiteral("Ç")) return Operation::Multiply;
    if (code == QLatin1String("B")) return Operation::Divide;
    if (code == QLatin1String("T")) return Operation::Add;
    if (code == QLatin1String("C")) return Operation::Subtract;
    if (code == QLatin1String("Y")) return Operation::Keep;
    return Operation::None;
}

// "Y" names no second-quantity step: like any other unknown code it leaves the quantity as it is.
Operation secondQuantity(const QString& code)
{
    if (code.isEmpty()) return Operation::Divide;
    const Operation op = operation(code);
    return op == Operation::Keep ? Operation::None : op;
}

DocumentArithmetic fromPositions(const QStringList& p, DocumentKind kind, int unitMultiplier, int secondQty,
                                 int useSpecial, int withQuantity, int quantityOp, int op12, int op23)
{
    DocumentArithmetic a;
    a.kind = kind;
    a.birimCarpaniXMiktar = isE(p, unitMultiplier);
    a.ikinciMiktar = secondQuantity(at(p, secondQty));
    a.ozelCarpanlariKullan = isE(p, useSpecial);
    a.ozelToplamMiktarIslemi = isE(p, withQuantity);
    a.ozelToplamMiktar = operation(at(p, quantityOp));
    a.ozelCarpan12 = operation(at(p, op12));
    a.ozelCarpan23 = operation(at(p, op23));
    return a;
}

// One step of the multiplier chain: only the operators the step knows
// count, any other code gives `otherwise`.
double step(Operation op, double a, double b, bool keepAllowed, double otherwise)
{
    switch (op) {
        case Operation::Multiply:
        case Operation::Divide:
        case Operation::Add:
            return *apply(op, a, b);
        case Operation::Keep:
            return keepAllowed ? a : otherwise;
        case Operation::Subtract:
        case Operation::None:
            break;
    }
    return otherwise;
}

}  // namespace

DocumentArithmetic DocumentArithmetic::forDeliveryNote(const QStringList& parameters)
{
    return fromPositions(parameters, DocumentKind::DeliveryNote, 28, 29, 64, 65, 66, 67, 68);
}

DocumentArithmetic DocumentArithmetic::forOrder(const QStringList& parameters)
{
    return fromPositions(parameters, DocumentKind::Order, 15, 16, 30, 46, 47, 48, 49);
}

double topla(DocumentLine& line, const DocumentArithmetic& s, const QDate& today)
{
    // Special multipliers: P from the first two, S from P and the third.
    double special = 0.0;
    if (s.ozelCarpanlariKullan) {
        const double p = step(s.ozelCarpan12, line.OZELCARPAN1, line.OZELCARPAN2, false, 0.0);
        special = step(s.ozelCarpan23, p, line.OZELCARPAN3, true, 0.0);
    }
    // Quantity factor: with the special total combined with the quantity,
    // the quantity enters the gross amount only through it.
    double factor = 1.0;
    if (s.ozelToplamMiktarIslemi) factor = step(s.ozelToplamMiktar, special, line.MIKTAR, false, 1.0);

    line.BIRIMFIYATI = line.TUTAR * line.DOVIZKURU;
    if (s.birimCarpaniXMiktar) line.BIRIMFIYATI *= line.BIRIMCARPANI;
    // Each amount is stored to the kuruş as it is computed, and the next
    // step reads it rounded, so that the line adds up as it is shown.
    line.BURUTTUTAR = roundMoney(s.ozelToplamMiktarIslemi ? line.BIRIMFIYATI * factor : line.MIKTAR * line.BIRIMFIYATI);
    line.ISKONTOTUTARI = roundMoney(line.ISKONTOORANI / 100.0 * line.BURUTTUTAR);
    line.ISKONTOTUTARI2 = roundMoney(line.ISKONTOORANI2 / 100.0 * (line.BURUTTUTAR - line.ISKONTOTUTARI));
    line.NETTUTAR = roundMoney(line.BURUTTUTAR - (line.ISKONTOTUTARI + line.ISKONTOTUTARI2));
    line.KDVTUTARI = roundMoney(line.KDVORANI / 100.0 * line.NETTUTAR);
    line.TOPLAMTUTAR = roundMoney(line.NETTUTAR + line.KDVTUTARI);
    line.DOVIZLITUTAR = byRate(line.TOPLAMTUTAR, line.DOVIZKURU);

    line.VADEGUNFARKI = line.SATISVADEGUN - line.ALISVADEGUN;
    line.VADETARIHI = invoicing::math::dayPlus(today, line.SATISVADEGUN);
    line.ALIMVADETARIHI = invoicing::math::dayPlus(today, line.ALISVADEGUN);
    // A monthly rate, applied per 30 days of term difference.
    line.VADELITUTAR =
        roundMoney(line.GUNVADEORANI / 100.0 * line.TOPLAMTUTAR * (line.VADEGUNFARKI / 30.0) + line.TOPLAMTUTAR);

    if (const auto second = apply(s.ikinciMiktar, line.MIKTAR, line.BIRIMCARPANI)) line.MIKTAR2 = *second;
    if (s.ozelToplamMiktarIslemi && !s.birimCarpaniXMiktar) line.MIKTAR2 = factor;

    if (!(line.ALISBIRIMFIYATI > 0.0)) {
        line.ALISTOPLAMTUTARI = line.TOPLAMTUTAR;
        line.KARTUTARI = 0.0;
        line.KARORANI = 0.0;
    } else {
        double cost = line.MIKTAR * line.ALISBIRIMFIYATI * line.ALISDOVIZKURU;
        if (s.kind == DocumentKind::DeliveryNote && s.birimCarpaniXMiktar) cost *= line.BIRIMCARPANI;
        line.ALISTOPLAMTUTARI =
            roundMoney((line.KDVORANI / 100.0 + 1.0) * ((1.0 - line.ALISISKONTOOARANI / 100.0) * cost));
        line.KARTUTARI = roundMoney(line.TOPLAMTUTAR - line.ALISTOPLAMTUTARI);
        // A cost of nothing (no quantity, a full discount) has no profit rate.
        line.KARORANI =
            line.ALISTOPLAMTUTARI == 0.0 ? 0.0 : quotient(line.TOPLAMTUTAR, line.ALISTOPLAMTUTARI) * 100.0 - 100.0;
    }
    return special;
}

void topla(DeliveryNoteLine& line, const DocumentArithmetic& settings, const QDate& today)
{
    line.OZELTOPLAM = topla(static_cast<DocumentLine&>(line), settings, today);
}

void roundAmounts(DocumentLine& l)
{
    roundMoney({&l.BURUTTUTAR, &l.ISKONTOTUTARI, &l.ISKONTOTUTARI2, &l.NETTUTAR, &l.KDVTUTARI, &l.TOPLAMTUTAR,
                &l.DOVIZLITUTAR, &l.VADELITUTAR, &l.ALISTOPLAMTUTARI, &l.KARTUTARI});
}

void DocumentSums::add(const DocumentLine& l)
{
    ++lineCount;
    MIKTAR += l.MIKTAR;
    KDVTUTARI += l.KDVTUTARI;
    ISKONTOTUTARI += l.ISKONTOTUTARI;
    ISKONTOTUTARI2 += l.ISKONTOTUTARI2;
    TOPLAMTUTAR += l.TOPLAMTUTAR;
    BURUTTUTAR += l.BURUTTUTAR;
    ALISTOPLAMTUTARI += l.ALISTOPLAMTUTARI;
    KARTUTARI += l.KARTUTARI;
    VADELITUTAR += l.VADELITUTAR;
}

void toplama1(DocumentHeader& h, const DocumentSums& s, double vat, DocumentKind kind)
{
    const auto kurus = [](double v) { return roundHalfAway(v, 2); };
    h.ISKONTOTUTARI = kurus(s.ISKONTOTUTARI + s.ISKONTOTUTARI2);
    h.ISKONTO2 = kurus(h.ISKONTOTUTARI + h.ISKONTO1);
    h.MALZEMETUTARI = kurus(kurus(s.BURUTTUTAR) - h.ISKONTO2);

    // The header discount is shared out over the rates in proportion to
    // their net amounts, so each rate's VAT falls by the same share: an 8 %
    // line is never taxed at the header's 18 %.
    h.KDVTUTARI = kurus(vat);

    h.ALISTOPLAMTUTARI = kurus(s.ALISTOPLAMTUTARI);
    h.KARTUTARI = kurus(s.KARTUTARI);
    // Without a cost there is no profit rate to give.
    h.KARORANI = s.ALISTOPLAMTUTARI != 0.0 ? quotient(s.TOPLAMTUTAR, s.ALISTOPLAMTUTARI) * 100.0 - 100.0 : 0.0;

    h.GENELTOPLAM = kurus(h.MALZEMETUTARI + h.KDVTUTARI);
    if (kind == DocumentKind::Order) return;
    h.VADELITUTAR = kurus(s.VADELITUTAR);
    h.VADETUTARFARKI = h.VADELITUTAR - h.GENELTOPLAM;
    h.VADEGUNFARKI = invoicing::math::daysBetween(h.VADETARIHI, h.ALIMVADETARIHI);
}

}  // namespace nor::orders
