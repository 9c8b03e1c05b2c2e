/*
 * Works out the figures of a production order from the arguments alone, with no shared state and
 * nothing read or stored. wasteKindOf first turns the waste text into a kind, and that kind then
 * steers both the component lines and the product's receipt. Where a figure does not apply, the
 * result is left without a value rather than set to 0, so a caller can tell the two apart.
 */
#include "explosion.h"

#include "decimal.h"

#include <cmath>

namespace nor::production {

namespace {

// The "###" display of a number: the nearest whole number, halves away from zero.
double wholeNumber(double value)
{
    return std::round(value);
}

}  // namespace

QString generalNumber(double value)
{
    // Fifteen significant digits drop the binary noise of a double: 0.1 + 0.2 is written "0,3".
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

WasteKind wasteKindOf(const QString& text)
{
    if (text == QStringLiteral("ADET")) return WasteKind::Count;
    if (text == QStringLiteral("YÜZDE")) return WasteKind::Percent;
    return WasteKind::None;
}

QString productionNumber(const QDateTime& begun)
{
    return begun.toString(QStringLiteral("yyMMdd-HHmmss"));
}

LineQuantities lineQuantities(double birimMiktari, double istenenMiktar, double fireMiktari, WasteKind kind,
                              double stock)
{
    LineQuantities q;
    q.net = birimMiktari * istenenMiktar;
    if (kind == WasteKind::Count) q.FIRETOPLAMI = fireMiktari * istenenMiktar;
    // A percentage is taken of the net. With 2 per unit, 10 units and a waste of 5, the net is 20,
    // the waste 1 and the requirement 21; as a count the same 5 gives 50 and 70.
    if (kind == WasteKind::Percent) q.FIRETOPLAMI = fireMiktari / 100.0 * q.net;
    q.requirement = q.FIRETOPLAMI.value_or(0.0) + q.net;
    if (stock >= q.requirement) {
        q.STOKKARSILANANMIKTAR = q.requirement;
    } else {
        q.EKSIKMIKTAR = q.requirement - stock;
        q.STOKKARSILANANMIKTAR = stock;
    }
    return q;
}

std::optional<MachineRuns> machineRuns(double istenenMiktar, double makinaMiktari)
{
    // The negated test refuses NaN along with 0 and negative sizes.
    if (!(makinaMiktari > 0.0)) return std::nullopt;
    MachineRuns m;
    double runs = wholeNumber(istenenMiktar / makinaMiktari);
    // Rounding can go above what fits: 10 over 4 is 2.5, rounded to 3, and since 10 < 12 one run
    // is taken back, leaving 2 runs that make 8.
    if (istenenMiktar < runs * makinaMiktari) runs -= 1.0;
    if (runs != 0.0) m.MAKINAADETI = runs;
    m.TMAKINAMIKTARI = runs * makinaMiktari;
    return m;
}

std::optional<double> packages(double istenenMiktar, double ambalajBirimMiktari)
{
    if (!(ambalajBirimMiktari > 0.0)) return std::nullopt;
    const double n = wholeNumber(istenenMiktar / ambalajBirimMiktari);
    if (n == 0.0) return std::nullopt;
    return n;
}

OrderAmount orderAmount(double istenenMiktar, double birimFiyat, double kdv)
{
    OrderAmount a;
    // To the kuruş as stored: the VAT the rounded amount holds beyond its rounded net.
    a.TUTAR = roundHalfAway(istenenMiktar * birimFiyat, 2);
    // An amount of 118 at a rate of 18 holds 118 / 1.18 = 100 net, so the VAT is 18.
    a.KDVTUTARI = roundHalfAway(a.TUTAR - roundHalfAway(a.TUTAR / ((kdv + 100.0) / 100.0), 2), 2);
    return a;
}

ReceiptQuantity receiptQuantity(double istenenMiktar, double fireMiktari, WasteKind kind)
{
    ReceiptQuantity r;
    switch (kind) {
        case WasteKind::Count:
            r.GIRISMIKTAR = istenenMiktar - fireMiktari;
            r.OZELALAN = QStringLiteral("FİRE :") + generalNumber(fireMiktari);
            break;
        case WasteKind::Percent: {
            const double waste = fireMiktari * istenenMiktar / 100.0;
            r.GIRISMIKTAR = istenenMiktar - waste;
            r.OZELALAN = QStringLiteral("FİRE :") + generalNumber(waste);
            break;
        }
        case WasteKind::None:
            r.GIRISMIKTAR = istenenMiktar;
            break;
    }
    return r;
}

}  // namespace nor::production
