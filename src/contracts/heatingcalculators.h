#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor::contracts {

/// One pipe size of the tonnage table.
struct PipeRow {
    qint64 kayitNo = 0;
    QString boylar;           ///< size label
    double birimMiktari = 0;  ///< metres per pipe length
    double birimAgirlik = 0;  ///< kilograms per metre
    QString tur;              ///< "Siyah", "Galvaniz", "Dogalgaz"
    double miktar = 0;        ///< pipe lengths needed
    double toplamBoy = 0;
    double toplamAgirlik = 0;
};

/// A consumer or use with its value ("Yer", "Miktar").
struct PlaceValue {
    qint64 kayitNo = 0;
    QString yer;
    double miktar = 0;
};

/// @brief The arithmetic of the building-services calculators: pipe
/// tonnage, booster pump flow and pressure, circulation pump flow and head.
/// Every function takes numbers already read; none divides by zero (a zero
/// divisor gives none).
struct HeatingCalculators {
    static constexpr double kHeadPerMetre = 0.03;
    static constexpr double kLossShare = 0.25;
    static constexpr double kMeterLoss = 7.5;
    static constexpr double kKcalPerKw = 860.0;
    static constexpr double kFlowDivisor = 10000.0;

    /// The row's total metres and kilograms for `miktar` lengths.
    static void pipeTotals(PipeRow& row, double miktar);
    /// Booster flow (m³/h): families × persons × consumption × factor / 1000.
    [[nodiscard]] static double boosterFlow(double families, double persons, double consumption, double factor);
    /// The installation loss of a height difference: H × 0.25.
    [[nodiscard]] static double installationLoss(double height);
    /// Booster pressure (mSS): H × 0.25 + H + C + S.
    [[nodiscard]] static double boosterPressure(double height, double constant, double meterLoss);
    /// Boiler capacity in kW.
    [[nodiscard]] static double kilowatts(double kcal);
    /// The pump flow divisor for the heating type: 10000 / its factor; none for a zero factor.
    [[nodiscard]] static std::optional<double> flowDivisor(double factor);
    /// Pump flow (m³/h): Q / D; none for a zero divisor.
    [[nodiscard]] static std::optional<double> pumpFlow(double kcal, double divisor);
    /// Pump head (m): (EN + BOY + YÜKSEKLİK) × 0.03.
    [[nodiscard]] static double pumpHead(double width, double length, double height);
    /// A result as the window shows it: plain decimal text, decimal comma, no fixed decimals.
    [[nodiscard]] static QString plain(double value);
};

}  // namespace nor::contracts
