/*
 * Turns the positional texts of the invoice window's parameters into a settings object. load reads
 * the rows and passes them to fromParameters, which pads the list, fills in fallbacks and maps
 * parameter 36 before the arithmetic settings are derived from the same list. The numeric getters
 * parse their text on each call and give a default or nothing when it is not usable.
 */
#include "invoicesettings.h"

#include "frameparameters.h"

namespace nor::invoicing {
namespace {

constexpr int kParameterCount = 103;

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<int> priceLevel(const QString& text)
{
    const std::optional<int> n = wholeNumber(text);
    if (!n || *n < 1 || *n > 5) return std::nullopt;
    return n;
}

}  // namespace

QString InvoiceSettings::value(int position) const
{
    return position >= 1 && position <= values.size() ? values.at(position - 1) : QString();
}

std::optional<int> InvoiceSettings::faturaNoBaslangic() const
{
    // Only the exact text "0" switches the offset off: " 0" or an empty text yields an offset of 0
    // instead.
    if (is(14, QStringLiteral("0"))) return std::nullopt;
    return wholeNumber(value(14)).value_or(0);
}

std::optional<int> InvoiceSettings::alisFiyatiSeviyesi() const
{
    return priceLevel(value(28));
}

std::optional<int> InvoiceSettings::satisFiyatiSeviyesi() const
{
    return priceLevel(value(29));
}

int InvoiceSettings::sonFaturadanSonrakiGun() const
{
    return wholeNumber(value(33)).value_or(0);
}

int InvoiceSettings::degistirmeGunu() const
{
    return wholeNumber(value(50)).value_or(365);
}

InvoiceSettings InvoiceSettings::fromParameters(const QStringList& given)
{
    InvoiceSettings s;
    // Cut or padded to exactly 103 entries, so that the writes by index below stay in range.
    s.values = given.mid(0, kParameterCount);
    while (s.values.size() < kParameterCount) s.values << QString();
    // Replaces empty texts only; a filled but unusable text such as "abc" at 50 stays and is
    // handled by degistirmeGunu.
    const auto fallback = [&s](int position, const QString& text) {
        if (s.values[position - 1].isEmpty()) s.values[position - 1] = text;
    };
    fallback(50, QStringLiteral("365"));
    fallback(41, QStringLiteral("0"));
    fallback(57, QStringLiteral("0"));
    fallback(96, QStringLiteral("0"));
    for (int p : {89, 97, 99, 100, 101, 102, 103}) fallback(p, QStringLiteral("H"));
    fallback(98, QStringLiteral("TL"));
    QString& tl = s.values[36 - 1];
    if (tl == QStringLiteral("1"))
        tl = QStringLiteral("E");
    else if (tl.isEmpty() || tl == QStringLiteral("0"))
        tl = QStringLiteral("H");
    // Must come last so that the arithmetic sees the fallbacks and the mapped 36.
    s.arithmetic = InvoiceArithmeticSettings::fromParameters(s.values);
    return s;
}

InvoiceSettings InvoiceSettings::load(Database& db, Transaction& tr, const QString& company)
{
    shell::WindowParameters parameters(db, tr);
    return fromParameters(parameters.load(QStringLiteral("fatura"), kParameterCount, {67, 68, 69, 70}, company));
}

}  // namespace nor::invoicing
