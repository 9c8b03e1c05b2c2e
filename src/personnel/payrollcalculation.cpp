#include "payrollcalculation.h"

#include "payrollparameters.h"
#include "personnelrecords.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace nor::personnel {

PayrollComputation computePayroll(const PayrollInput& in, const PayrollParameters& parameters)
{
    // Everything the computation reads is checked before a figure is made.
    const std::optional<double> minimumWage = parameters.number(PayrollParameters::MinimumWage);
    if (!minimumWage) return {std::nullopt, parameters.notANumber(PayrollParameters::MinimumWage)};
    const bool mealTravelInBase = parameters.yes(PayrollParameters::MealTravelInBase);

    PayrollFigures f;
    f.employerRate = (in.hazardClass / 2.0 + 18.0 + 1.0) / 100.0;
    f.gross = in.dailyWage * in.days;
    f.meal = in.mealPerDay * in.mealTravelDays;
    f.travel = in.travelPerDay * in.mealTravelDays;
    f.earnings = f.gross + f.meal + f.travel + in.overtime;
    const double beside = mealTravelInBase ? 0.0 : f.meal + f.travel;
    f.premiumBase = f.earnings - beside;
    f.employeePremium = f.premiumBase * in.employeeRate;
    f.employerPremium = f.premiumBase * f.employerRate;
    f.premiumTotal = f.employeePremium + f.employerPremium;
    f.unemploymentEmployee = f.premiumBase * in.unemploymentEmployeeRate;
    f.unemploymentEmployer = f.premiumBase * in.unemploymentEmployerRate;
    f.unemploymentTotal = f.unemploymentEmployee + f.unemploymentEmployer;
    f.taxBase = f.premiumBase - (f.employeePremium + f.unemploymentEmployee);
    f.incomeTax = f.taxBase * in.incomeTaxRate;
    f.allowanceBase = *minimumWage * 12.0 * in.allowanceBasePercent / 100.0;
    f.allowance = in.typedAllowance ? *in.typedAllowance : f.allowanceBase * in.allowanceRate / 12.0;
    // The allowance reduces the tax down to nothing, never below: without
    // the cap a month of full days paid a negative tax back.
    f.allowance = std::min(f.allowance, std::max(f.incomeTax, 0.0));
    f.taxPayable = f.incomeTax - f.allowance;
    f.stamp = f.premiumBase * in.stampRate;
    f.deductions = f.employeePremium + f.unemploymentEmployee + f.taxPayable + f.stamp + f.allowance;
    f.net = f.earnings - f.deductions + f.allowance;
    return {f, {}};
}

namespace {

struct InputColumn {
    const char* name;
    double PayrollInput::*member;
};

const InputColumn kInputColumns[] = {
    {"ASGARIGECIMINDIRIMORANI", &PayrollInput::hazardClass},
    {"AYLIKCALISILANGUNSAYISI", &PayrollInput::days},
    {"YEVMIYESI", &PayrollInput::dailyWage},
    {"AYLIKYOLYEMEKGUNSAYISI", &PayrollInput::mealTravelDays},
    {"YEMEKBIRIMUCRETI", &PayrollInput::mealPerDay},
    {"YOLBIRIMUCRETI", &PayrollInput::travelPerDay},
    {"FAZLAMESAITUTARI", &PayrollInput::overtime},
    {"SIGPRIMESASKAZANCORANI", &PayrollInput::allowanceBasePercent},
    {"SIGPRIMISCIORANI", &PayrollInput::employeeRate},
    {"ISSKSIGPRIMISCIORANI", &PayrollInput::unemploymentEmployeeRate},
    {"ISSKSIGPRIMISVERENORANI", &PayrollInput::unemploymentEmployerRate},
    {"GELIRVERGISIORANI", &PayrollInput::incomeTaxRate},
    {"ASGARIGECIMINDIRIMIORANI", &PayrollInput::allowanceRate},
    {"DAMGAVERGISIORANI", &PayrollInput::stampRate},
};

const QString kAllowance = QStringLiteral("ASGARIGECIMINDIRIMITUTARI");

/// A column's value as a number: none for a text that is no number; empty is 0.
std::optional<double> numberOf(const columns::RecordValues& row, const QString& column)
{
    const QVariant v = row.values.value(column);
    if (v.isNull()) return 0.0;
    bool ok = true;
    const QVariant stored = payrollRecords().stored(*payrollRecords().column(column), v, &ok);
    if (!ok) return std::nullopt;
    const double d = stored.toDouble();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace

PayrollRowInput payrollInput(const columns::RecordValues& row, bool typedAllowance)
{
    PayrollInput in;
    const auto refuse = [](const QString& column) {
        const columns::TableColumn* c = payrollRecords().column(column);
        return PayrollRowInput{std::nullopt, c->caption + QStringLiteral(": Geçerli bir sayı giriniz"), column};
    };
    for (const InputColumn& c : kInputColumns) {
        const QString column = QString::fromLatin1(c.name);
        const std::optional<double> v = numberOf(row, column);
        if (!v) return refuse(column);
        in.*(c.member) = *v;
    }
    if (typedAllowance) {
        const std::optional<double> v = numberOf(row, kAllowance);
        if (!v) return refuse(kAllowance);
        in.typedAllowance = *v;
    }
    return {in, {}, {}};
}

void writeFigures(columns::RecordValues& row, const PayrollFigures& f)
{
    const auto set = [&row](const char* column, double value) { row.set(QString::fromLatin1(column), value); };
    set("SIGPRIMISVERENORANI", f.employerRate);
    set("AYLIKUCRETI", f.gross);
    set("AYLIKYEMEKTUTARI", f.meal);
    set("AYLIKYOLTUTARI", f.travel);
    set("AYLIKUCRETLERTOPLAMI", f.earnings);
    set("SIGORTAPRIMINEESASKAZANC", f.premiumBase);
    set("SIGPRIMISCITUTARI", f.employeePremium);
    set("SIGPRIMISVERENTUTARI", f.employerPremium);
    set("SIGORTAPRIMITOPLAMI", f.premiumTotal);
    set("ISSKSIGPRIMISCITUTARI", f.unemploymentEmployee);
    set("ISSKSIGPRIMISVERENTUTARI", f.unemploymentEmployer);
    set("ISSKSIGORTAPRIMITOPLAMI", f.unemploymentTotal);
    set("GELIRVERSIGIMATRAHI", f.taxBase);
    set("GELIRVERGISITUTARI", f.incomeTax);
    set("ASGARIGECIMINDIRIMMATRAHI", f.allowanceBase);
    set("ASGARIGECIMINDIRIMITUTARI", f.allowance);
    set("ODENECEKGELIRVERGISI", f.taxPayable);
    set("DAMGAVERGISITUTARI", f.stamp);
    set("KESINTILETTOPLAMI", f.deductions);
    set("TEDIYEEDILECEKUCRET", f.net);
}

PayrollRowOutcome computePayrollRow(columns::RecordValues& row, const PayrollParameters& parameters,
                                    bool typedAllowance)
{
    const PayrollRowInput in = payrollInput(row, typedAllowance);
    if (!in.input) return {in.error, in.field};
    const PayrollComputation c = computePayroll(*in.input, parameters);
    if (!c.ok()) return {c.error, {}};
    writeFigures(row, *c.figures);
    return {};
}

}  // namespace nor::personnel
