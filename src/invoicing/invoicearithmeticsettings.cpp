/*
 * Turns the window's positional parameter texts into typed settings for the line arithmetic. Texts
 * are compared exactly, and one that names no accepted operator becomes Operation::None.
 */
#include "invoicearithmeticsettings.h"

namespace nor::invoicing {
namespace {

// Positions count from 1, so parameter 37 is read from index 36.
QString parameter(const QStringList& values, int position)
{
    return position >= 1 && position <= values.size() ? values.at(position - 1) : QString();
}

bool isYes(const QString& text)
{
    return text == QStringLiteral("E");
}

// Which letters a parameter accepts differs per step; the others leave the step undone.
Operation operation(const QString& text, bool keepAllowed)
{
    if (text == QStringLiteral("Ç")) return Operation::Multiply;
    if (text == QStringLiteral("B")) return Operation::Divide;
    if (text == QStringLiteral("T")) return Operation::Add;
    if (keepAllowed && text == QStringLiteral("Y")) return Operation::Keep;
    return Operation::None;
}

// Empty is tested first because operation() would turn it into None. The plain "C" means subtract
// here, while "Ç" goes on to operation() and means multiply.
Operation secondQuantityOperation(const QString& text)
{
    if (text.isEmpty()) return Operation::Divide;
    if (text == QStringLiteral("C")) return Operation::Subtract;
    return operation(text, false);
}

}  // namespace

// Every field is assigned, so the member defaults do not survive: with an empty list ikinciMiktar
// becomes Divide, not its default Multiply.
InvoiceArithmeticSettings InvoiceArithmeticSettings::fromParameters(const QStringList& values)
{
    InvoiceArithmeticSettings s;
    s.birimCarpaniXMiktar = isYes(parameter(values, 37));
    s.ikinciMiktar = secondQuantityOperation(parameter(values, 38));
    s.ozelCarpanlariKullan = isYes(parameter(values, 74));
    s.ozelToplamMiktarIslemi = isYes(parameter(values, 75));
    s.ozelToplamMiktar = operation(parameter(values, 76), false);
    s.ozelCarpan12 = operation(parameter(values, 77), false);
    s.ozelCarpan23 = operation(parameter(values, 78), true);
    s.kagitSektoru = isYes(parameter(values, 103));
    return s;
}

}  // namespace nor::invoicing
