/*
 * Turns a payroll row's entered wage, days and rates into gross-to-net figures and writes them
 * back into the same row. computePayrollRow chains the steps: payrollInput reads the columns as
 * numbers, computePayroll makes the figures from them and the payroll parameters, and writeFigures
 * stores them. payrollAsPrinted is a separate path for a row already stored: it rounds what is
 * there and settles the totals without going back to the wage or the rates. Both paths use the
 * table of input columns and end in writeFigures, so a new column has to be followed through both.
 */
#include "payrollcalculation.h"

#include "decimal.h"
#include "payrollparameters.h"
#include "personnelrecords.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace nor::personnel {

// The order of the steps matters, since each reads figures set above it. A daily wage of 100 for
// 30 days at the default parameters, with no meals or overtime, gives gross 3000, employee premium
// 420, unemployment 30, tax base 2550, income tax 382.50, allowance 66.49, tax payable 316.01,
// stamp 19.80, deductions 852.30 and net 2214.19.
PayrollComputation computePayroll(const PayrollInput& in, const PayrollParameters& parameters)
{
    // Everything the computation reads is checked before a figure is made.
    const std::optional<double> minimumWage = parameters.number(PayrollParameters::MinimumWage);
    // The inputs are numbers by now, so the minimum wage is the one value that can still stop the
    // computation.
    if (!minimumWage) return {std::nullopt, parameters.notANumber(PayrollParameters::MinimumWage)};
    const bool mealTravelInBase = parameters.yes(PayrollParameters::MealTravelInBase);

    // Every amount is stored to the kuruş as the payslip prints it, and each
    // step reads the amounts before it as stored: the deductions are the
    // sum of the printed deductions and the net what they leave.
    const auto kurus = [](double v) { return roundHalfAway(v, 2); };
    PayrollFigures f;
    // Hazard class 1 gives (0.5 + 18 + 1) / 100 = 0.195, and each further class adds 0.005. The
    // rate is left unrounded: two decimals would make 0.195 into 0.20.
    f.employerRate = (in.hazardClass / 2.0 + 18.0 + 1.0) / 100.0;
    f.gross = kurus(in.dailyWage * in.days);
    f.meal = kurus(in.mealPerDay * in.mealTravelDays);
    f.travel = kurus(in.travelPerDay * in.mealTravelDays);
    f.earnings = kurus(f.gross + f.meal + f.travel + in.overtime);
    // The part of the earnings kept out of the premium base. With gross 3000, meal 200 and travel
    // 100 the base is 3300 when they count and 3000 when they don't; the earnings are 3300 either
    // way, so the net still pays them.
    const double beside = mealTravelInBase ? 0.0 : f.meal + f.travel;
    f.premiumBase = kurus(f.earnings - beside);
    f.employeePremium = kurus(f.premiumBase * in.employeeRate);
    f.employerPremium = kurus(f.premiumBase * f.employerRate);
    f.premiumTotal = kurus(f.employeePremium + f.employerPremium);
    f.unemploymentEmployee = kurus(f.premiumBase * in.unemploymentEmployeeRate);
    f.unemploymentEmployer = kurus(f.premiumBase * in.unemploymentEmployerRate);
    f.unemploymentTotal = kurus(f.unemploymentEmployee + f.unemploymentEmployer);
    // Income tax is charged on what is left after the employee's own two premiums; the employer's
    // shares never enter the tax base or the deductions.
    f.taxBase = kurus(f.premiumBase - (f.employeePremium + f.unemploymentEmployee));
    f.incomeTax = kurus(f.taxBase * in.incomeTaxRate);
    // A yearly amount: 886.50 * 12 * 50 / 100 = 5319. The percentage is divided by 100 here
    // because, unlike the rates, it is not entered as a fraction.
    f.allowanceBase = kurus(*minimumWage * 12.0 * in.allowanceBasePercent / 100.0);
    // A typed allowance, even a typed 0, replaces the computed one. Otherwise the yearly base
    // times the rate is spread over twelve months: 5319 * 0.15 / 12 = 66.4875, stored as 66.49.
    f.allowance = kurus(in.typedAllowance ? *in.typedAllowance : f.allowanceBase * in.allowanceRate / 12.0);
    // The allowance reduces the tax down to nothing, never below: without
    // the cap a month of full days paid a negative tax back.
    f.allowance = std::min(f.allowance, std::max(f.incomeTax, 0.0));
    f.taxPayable = kurus(f.incomeTax - f.allowance);
    f.stamp = kurus(f.premiumBase * in.stampRate);
    // The allowance is counted among the deductions although it already lowered the tax payable,
    // so the net has to add it back; change the two lines together. payrollAsPrinted tests stored
    // totals against these same two formulas.
    f.deductions = kurus(f.employeePremium + f.unemploymentEmployee + f.taxPayable + f.stamp + f.allowance);
    f.net = kurus(f.earnings - f.deductions + f.allowance);
    return {f, {}};
}

namespace {

// Ties a column name to the PayrollInput member it fills, so that one loop can read the inputs.
struct InputColumn {
    const char* name;
    double PayrollInput::*member;
};

// The order decides which column is reported when several hold bad text, as reading stops at the
// first. Two names differ by a single letter: ASGARIGECIMINDIRIMORANI fills the hazard class,
// ASGARIGECIMINDIRIMIORANI the allowance rate.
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

// Kept out of the table because it is an input only when typed by hand; otherwise it holds an
// earlier result that the computation replaces.
const QString kAllowance = QStringLiteral("ASGARIGECIMINDIRIMITUTARI");

/// A column's value as a number: none for a text that is no number; empty is 0.
std::optional<double> numberOf(const columns::RecordValues& row, const QString& column)
{
    const QVariant v = row.values.value(column);
    // A column missing from the row counts as 0 too, since looking it up gives a null value.
    if (v.isNull()) return 0.0;
    bool ok = true;
    // The column is dereferenced unchecked, so the name passed in must exist in payrollRecords().
    const QVariant stored = payrollRecords().stored(*payrollRecords().column(column), v, &ok);
    if (!ok) return std::nullopt;
    const double d = stored.toDouble();
    // An infinity or NaN would spread through every figure after it, so it is refused like a text.
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace

PayrollRowInput payrollInput(const columns::RecordValues& row, bool typedAllowance)
{
    PayrollInput in;
    // Puts the column's caption in the message for the user and its name in the field for the
    // caller.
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
    // An empty allowance field reads as 0 here, so in typed mode it means no allowance, not a
    // return to the computed one.
    if (typedAllowance) {
        const std::optional<double> v = numberOf(row, kAllowance);
        if (!v) return refuse(kAllowance);
        in.typedAllowance = *v;
    }
    return {in, {}, {}};
}

// Overwrites all the figure columns at once. A member the caller left unset would be stored as its
// default 0, so both callers must fill the whole structure.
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

void payrollAsPrinted(columns::RecordValues& row)
{
    // An entry left empty (no overtime, say) is the 0 the computation
    // counted: the payslip prints it so, not as a blank.
    for (const InputColumn& c : kInputColumns)
        if (row.values.value(QString::fromLatin1(c.name)).isNull()) row.set(QString::fromLatin1(c.name), 0.0);
    // Reads from the row, which keeps its stored figures until writeFigures at the end; the checks
    // on the totals below need those unrounded values.
    const auto kurus = [&row](const char* column) { return roundHalfAway(row.number(QString::fromLatin1(column)), 2); };
    PayrollFigures f;
    // A rate, not an amount, so it is carried over without rounding.
    f.employerRate = row.number(QStringLiteral("SIGPRIMISVERENORANI"));
    f.gross = kurus("AYLIKUCRETI");
    f.meal = kurus("AYLIKYEMEKTUTARI");
    f.travel = kurus("AYLIKYOLTUTARI");
    f.earnings = kurus("AYLIKUCRETLERTOPLAMI");
    f.premiumBase = kurus("SIGORTAPRIMINEESASKAZANC");
    f.employeePremium = kurus("SIGPRIMISCITUTARI");
    f.employerPremium = kurus("SIGPRIMISVERENTUTARI");
    f.premiumTotal = kurus("SIGORTAPRIMITOPLAMI");
    f.unemploymentEmployee = kurus("ISSKSIGPRIMISCITUTARI");
    f.unemploymentEmployer = kurus("ISSKSIGPRIMISVERENTUTARI");
    f.unemploymentTotal = kurus("ISSKSIGORTAPRIMITOPLAMI");
    f.taxBase = kurus("GELIRVERSIGIMATRAHI");
    f.incomeTax = kurus("GELIRVERGISITUTARI");
    f.allowanceBase = kurus("ASGARIGECIMINDIRIMMATRAHI");
    f.allowance = kurus("ASGARIGECIMINDIRIMITUTARI");
    f.taxPayable = kurus("ODENECEKGELIRVERGISI");
    f.stamp = kurus("DAMGAVERGISITUTARI");
    // A total the computation gave (its stored parts add up to it within a
    // kuruş) is the sum of its rounded parts; one typed by hand stays as typed.
    const auto number = [&row](const char* column) { return row.number(QString::fromLatin1(column)); };
    // Stored parts 10.004 and 20.004 with total 30.008 would print as 10.00, 20.00 and 30.01. The
    // stored values agree, so the total becomes 30.00. A total of 35 differs from its parts by
    // more than the limit and is kept.
    const auto computed = [](double stored, double parts) { return std::abs(stored - parts) < 0.01; };
    if (computed(number("SIGORTAPRIMITOPLAMI"), number("SIGPRIMISCITUTARI") + number("SIGPRIMISVERENTUTARI")))
        f.premiumTotal = roundHalfAway(f.employeePremium + f.employerPremium, 2);
    if (computed(number("ISSKSIGORTAPRIMITOPLAMI"),
                 number("ISSKSIGPRIMISCITUTARI") + number("ISSKSIGPRIMISVERENTUTARI")))
        f.unemploymentTotal = roundHalfAway(f.unemploymentEmployee + f.unemploymentEmployer, 2);
    f.deductions = kurus("KESINTILETTOPLAMI");
    if (computed(number("KESINTILETTOPLAMI"), number("SIGPRIMISCITUTARI") + number("ISSKSIGPRIMISCITUTARI") +
                                                  number("ODENECEKGELIRVERGISI") + number("DAMGAVERGISITUTARI") +
                                                  number("ASGARIGECIMINDIRIMITUTARI")))
        f.deductions =
            roundHalfAway(f.employeePremium + f.unemploymentEmployee + f.taxPayable + f.stamp + f.allowance, 2);
    // Settled after the deductions because it subtracts the deductions as they will print, whether
    // summed again or kept as typed.
    f.net = kurus("TEDIYEEDILECEKUCRET");
    if (computed(number("TEDIYEEDILECEKUCRET"),
                 number("AYLIKUCRETLERTOPLAMI") - number("KESINTILETTOPLAMI") + number("ASGARIGECIMINDIRIMITUTARI")))
        f.net = roundHalfAway(f.earnings - f.deductions + f.allowance, 2);
    writeFigures(row, f);
}

// The row is changed only once both reading and computing have succeeded. A parameter error comes
// back with an empty field, because no column of the row is at fault.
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
