/*
 * Turns the positional text parameters of the invoice expenses window into typed settings, and
 * supplies the rows those parameters are seeded from. definitions() and fromParameters() are tied
 * together by position, so a row inserted or moved in one needs the same change in the other and
 * in kCount. Parsing does not refuse input: a missing or unreadable value takes a fallback.
 */
#include "invoiceexpensesettings.h"

#include "displayformat.h"

namespace nor::invoicing {

const QString InvoiceExpenseSettings::kWindowKey = QStringLiteral("faturagiderleri");

QList<shell::ParameterDef> InvoiceExpenseSettings::definitions()
{
    // Position order; the seeding adds the position prefix ("01-Ekran max").
    return {
        {QStringLiteral("Ekran max"), QStringLiteral("H"), {}},               // 1
        {QStringLiteral("1.Gider Adı"), QStringLiteral("Gider 1"), {}},       // 2
        {QStringLiteral("2.Gider Adı"), QStringLiteral("Gider 2"), {}},       // 3
        {QStringLiteral("3.Gider Adı"), QStringLiteral("Gider 3"), {}},       // 4
        {QStringLiteral("4.Gider Adı"), QStringLiteral("Gider 4"), {}},       // 5
        {QStringLiteral("1.Gider Oranı"), QStringLiteral("0"), {}},           // 6
        {QStringLiteral("2.Gider Oranı"), QStringLiteral("0"), {}},           // 7
        {QStringLiteral("3.Gider Oranı"), QStringLiteral("0"), {}},           // 8
        {QStringLiteral("4.Gider Oranı"), QStringLiteral("0"), {}},           // 9
        {QStringLiteral("Fiyat formatı"), QStringLiteral("#,##0.00##"), {}},  // 10
    };
}

InvoiceExpenseSettings InvoiceExpenseSettings::fromParameters(const QStringList& values)
{
    // Positions count from 1 and the list from 0; QStringList::value() gives an empty text past
    // the end, so a short list is accepted.
    const auto value = [&values](int position) { return values.value(position - 1).trimmed(); };
    InvoiceExpenseSettings s;
    s.maximised = value(1) == QLatin1String("1") || value(1) == QLatin1String("E");
    for (int k = 0; k < 4; ++k) {
        const QString caption = value(2 + k);
        // With k = 2 the caption is position 4, and an empty one becomes "Gider Oran 3"; its rate
        // is position 8.
        s.captions[k] = caption.isEmpty() ? QStringLiteral("Gider Oran %1").arg(k + 1) : caption;
        // Without parameter rows the rates were empty texts and no new row could
        // be started; an empty or unreadable rate is no expense.
        bool ok = false;
        const double rate = displayformat::parseNumber(value(6 + k), &ok);
        s.defaultRates[k] = ok ? rate : 0.0;
    }
    s.format = value(10).isEmpty() ? QStringLiteral("#,##0.00") : value(10);
    return s;
}

}  // namespace nor::invoicing
