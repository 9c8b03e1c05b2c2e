/*
 * Pure arithmetic for pipe weights, booster pumps and circulation pumps, with no state between
 * calls. `flowDivisor` feeds `pumpFlow`: a factor of 0.5 gives 20000, and 100000 kcal over that
 * gives a flow of 5.
 */
#include "heatingcalculators.h"

#include "decimal.h"

namespace nor::contracts {

// Totals are set afresh, not added up: 5 lengths of 6 m at 2.54 kg/m give 30 m and 76.2 kg.
void HeatingCalculators::pipeTotals(PipeRow& row, double miktar)
{
    row.miktar = miktar;
    row.toplamBoy = miktar * row.birimMiktari;
    row.toplamAgirlik = miktar * row.birimMiktari * row.birimAgirlik;
}

double HeatingCalculators::boosterFlow(double families, double persons, double consumption, double factor)
{
    return families * persons * consumption * factor / 1000.0;
}

double HeatingCalculators::installationLoss(double height)
{
    return height * kLossShare;
}

// With a height of 20, a constant of 10 and a meter loss of 7.5 the result is 5 + 20 + 10 + 7.5 =
// 42.5.
double HeatingCalculators::boosterPressure(double height, double constant, double meterLoss)
{
    return height * kLossShare + height + constant + meterLoss;
}

double HeatingCalculators::kilowatts(double kcal)
{
    return kcal / kKcalPerKw;
}

std::optional<double> HeatingCalculators::flowDivisor(double factor)
{
    if (factor == 0) return std::nullopt;
    return kFlowDivisor / factor;
}

std::optional<double> HeatingCalculators::pumpFlow(double kcal, double divisor)
{
    if (divisor == 0) return std::nullopt;
    return kcal / divisor;
}

double HeatingCalculators::pumpHead(double width, double length, double height)
{
    return (width + length + height) * kHeadPerMetre;
}

QString HeatingCalculators::plain(double value)
{
    // The binary noise dropped: 12 × 4 × 150 × 0.4 / 1000 reads 2,88, not 2,8800000000000003.
    return QString::number(roundHalfAway(value, 10), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace nor::contracts
