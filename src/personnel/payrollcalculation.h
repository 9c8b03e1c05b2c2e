#pragma once

#include "tablerecords.h"

#include <QString>

#include <optional>

namespace nor::personnel {

class PayrollParameters;

/// The rates, counts and entered amounts one payroll row is computed from.
/// Rates are fractions ("0,14" = 14 %) except the allowance base, a percentage.
struct PayrollInput {
    double hazardClass = 0.0;               ///< `ASGARIGECIMINDIRIMORANI`: the workplace's hazard class
    double days = 0.0;                      ///< `AYLIKCALISILANGUNSAYISI`
    double dailyWage = 0.0;                 ///< `YEVMIYESI`
    double mealTravelDays = 0.0;            ///< `AYLIKYOLYEMEKGUNSAYISI`
    double mealPerDay = 0.0;                ///< `YEMEKBIRIMUCRETI`
    double travelPerDay = 0.0;              ///< `YOLBIRIMUCRETI`
    double overtime = 0.0;                  ///< `FAZLAMESAITUTARI`, entered
    double allowanceBasePercent = 0.0;      ///< `SIGPRIMESASKAZANCORANI`
    double employeeRate = 0.0;              ///< `SIGPRIMISCIORANI`
    double unemploymentEmployeeRate = 0.0;  ///< `ISSKSIGPRIMISCIORANI`
    double unemploymentEmployerRate = 0.0;  ///< `ISSKSIGPRIMISVERENORANI`
    double incomeTaxRate = 0.0;             ///< `GELIRVERGISIORANI`
    double allowanceRate = 0.0;             ///< `ASGARIGECIMINDIRIMIORANI`
    double stampRate = 0.0;                 ///< `DAMGAVERGISIORANI`
    /// "A.Gecim İnd. Tutarı Eller Gir": the allowance typed by hand, kept
    /// instead of computed (and still capped at the income tax).
    std::optional<double> typedAllowance;
};

/// Every amount the computation gives a payroll row.
struct PayrollFigures {
    double employerRate = 0.0;          ///< `SIGPRIMISVERENORANI`, from the hazard class
    double gross = 0.0;                 ///< `AYLIKUCRETI`
    double meal = 0.0;                  ///< `AYLIKYEMEKTUTARI`
    double travel = 0.0;                ///< `AYLIKYOLTUTARI`
    double earnings = 0.0;              ///< `AYLIKUCRETLERTOPLAMI`
    double premiumBase = 0.0;           ///< `SIGORTAPRIMINEESASKAZANC`
    double employeePremium = 0.0;       ///< `SIGPRIMISCITUTARI`
    double employerPremium = 0.0;       ///< `SIGPRIMISVERENTUTARI`
    double premiumTotal = 0.0;          ///< `SIGORTAPRIMITOPLAMI`
    double unemploymentEmployee = 0.0;  ///< `ISSKSIGPRIMISCITUTARI`
    double unemploymentEmployer = 0.0;  ///< `ISSKSIGPRIMISVERENTUTARI`
    double unemploymentTotal = 0.0;     ///< `ISSKSIGORTAPRIMITOPLAMI`
    double taxBase = 0.0;               ///< `GELIRVERSIGIMATRAHI`
    double incomeTax = 0.0;             ///< `GELIRVERGISITUTARI`
    double allowanceBase = 0.0;         ///< `ASGARIGECIMINDIRIMMATRAHI`
    double allowance = 0.0;             ///< `ASGARIGECIMINDIRIMITUTARI`
    double taxPayable = 0.0;            ///< `ODENECEKGELIRVERGISI`
    double stamp = 0.0;                 ///< `DAMGAVERGISITUTARI`
    double deductions = 0.0;            ///< `KESINTILETTOPLAMI` (the allowance included)
    double net = 0.0;                   ///< `TEDIYEEDILECEKUCRET`
};

/// What the computation settles on: every figure, or the reason none was computed.
struct PayrollComputation {
    std::optional<PayrollFigures> figures;
    QString error;
    [[nodiscard]] bool ok() const { return figures.has_value(); }
};

/// @brief `HESAPLA`, the gross-to-net computation of one payroll row. Every
/// amount is rounded to the kuruş as it is computed, and the steps after it
/// read it rounded: the deductions total is the sum of the deductions the
/// payslip prints, the net what they leave of the earnings (rates stay as
/// they are). The minimum wage (parameter 7) and whether meal and
/// travel belong to the premium and tax bases (parameter 33, "E" by
/// default) come from the payroll parameters; a minimum wage that is not a
/// number gives an error and no figure.
///
/// The allowance never exceeds the computed income tax, whatever the number
/// of days, so the tax payable is never below zero. When meal and travel
/// are not part of the base (parameter 33 not "E"), the premiums, the
/// taxes and the stamp are computed on the earnings without them, and they
/// are paid beside the net.
[[nodiscard]] PayrollComputation computePayroll(const PayrollInput& input, const PayrollParameters& parameters);

/// The input columns of a payroll row read as numbers (an empty one is 0);
/// a text that is no number gives the refusal naming its field.
struct PayrollRowInput {
    std::optional<PayrollInput> input;
    QString error;
    QString field;  ///< the column refused
};
[[nodiscard]] PayrollRowInput payrollInput(const columns::RecordValues& row, bool typedAllowance);

/// `HESAPLA` over a payroll row: reads its inputs, computes and writes
/// every figure into the row; on an error nothing is written and the error
/// is returned (with the column it is about, when it is one).
struct PayrollRowOutcome {
    QString error;
    QString field;
    [[nodiscard]] bool ok() const { return error.isEmpty(); }
};
PayrollRowOutcome computePayrollRow(columns::RecordValues& row, const PayrollParameters& parameters,
                                    bool typedAllowance);

/// Writes the figures into their columns.
void writeFigures(columns::RecordValues& row, const PayrollFigures& figures);

/// @brief A stored payroll row's figures as the payslip prints them: each
/// amount to the kuruş and the totals the sums of their rounded parts (the
/// premium totals, the deductions, the net), so that a row stored before
/// amounts were rounded prints lines that add up. A row stored rounded
/// prints as it is. An entry left empty prints as the 0 it counts as.
void payrollAsPrinted(columns::RecordValues& row);

}  // namespace nor::personnel
