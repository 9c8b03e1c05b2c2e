#include "amountinwords.h"

#include "decimal.h"

#include <QSet>

#include <cmath>

namespace nor::shell {

namespace {

// The words are written exactly so, partly without Turkish letters, because
// printed layouts and stored TUTARYAZISI texts carry them in this form.
const QString kOnes[10] = {QString(),
                           QStringLiteral("Bir"),
                           QStringLiteral("Iki"),
                           QStringLiteral("Üc"),
                           QStringLiteral("Dört"),
                           QStringLiteral("Bes"),
                           QStringLiteral("Alti"),
                           QStringLiteral("Yedi"),
                           QStringLiteral("Sekiz"),
                           QStringLiteral("Dokuz")};
const QString kTens[10] = {QString(),
                           QStringLiteral("On"),
                           QStringLiteral("Yirmi"),
                           QStringLiteral("Otuz"),
                           QStringLiteral("Kirk"),
                           QStringLiteral("Elli"),
                           QStringLiteral("Altmis"),
                           QStringLiteral("Yetmis"),
                           QStringLiteral("Seksen"),
                           QStringLiteral("Doksan")};
// Word of each group of three digits, counted from the right.
const QString kGroups[6] = {QString(),
                            QStringLiteral("Bin"),
                            QStringLiteral("Milyon"),
                            QStringLiteral("Milyar"),
                            QStringLiteral("Trilyon"),
                            QStringLiteral("Katrilyon")};

constexpr double kNoGroupWord = 1e18;  // the first amount past "Katrilyon"

QString zeroWord()
{
    return QStringLiteral("Sifir");
}
QString minusWord()
{
    return QStringLiteral("Eksi");
}

// Words of a whole number below 10^18, by groups of three digits from the left.
QString wholeWords(qint64 n)
{
    if (n == 0) return zeroWord();
    const QString digits = QString::number(n);
    if (digits.size() < 4) return AmountInWords::ucbasamakyaziya(static_cast<int>(n));
    QString out;
    qsizetype first = digits.size() % 3;
    if (first == 0) first = 3;
    qsizetype pos = 0;
    qsizetype len = first;
    while (pos < digits.size()) {
        const int group = digits.mid(pos, len).toInt();
        const auto index = static_cast<int>((digits.size() - pos - len) / 3);
        if (group == 1 && index == 1) {
            out += kGroups[1];  // one thousand is "Bin", not "BirBin"
        } else if (group != 0) {
            out += AmountInWords::ucbasamakyaziya(group) + kGroups[index];
        }
        pos += len;
        len = 3;
    }
    return out;
}

}  // namespace

QString AmountInWords::ucbasamakyaziya(int n)
{
    if (n < 0 || n > 999) return {};
    const int hundreds = n / 100;
    QString out;
    if (hundreds == 1)
        out = QStringLiteral("Yüz");
    else if (hundreds > 1)
        out = kOnes[hundreds] + QStringLiteral("Yüz");
    out += kTens[(n / 10) % 10];
    out += kOnes[n % 10];
    return out;
}

QString AmountInWords::sayiyiyaziyacevir(double amount)
{
    if (!std::isfinite(amount)) return {};
    // Amounts are kept to four decimals; the words are those of the nearest whole.
    const double whole = roundHalfAway(roundHalfAway(amount, 4), 0);
    if (std::fabs(whole) >= kNoGroupWord) return {};
    const auto n = static_cast<qint64>(std::fabs(whole));
    if (n == 0) return zeroWord();
    return (whole < 0 ? minusWord() : QString()) + wholeWords(n);
}

QString AmountInWords::tutariyaziyadonustur(double amount, Shape shape, const QString& currency, const QString& subunit)
{
    if (!std::isfinite(amount)) return {};
    // Whole part and cents both come from the same amount rounded to two
    // decimals, so the words always add up to the amount that is printed.
    const double rounded = roundHalfAway(amount, 2);
    if (std::fabs(rounded) >= kNoGroupWord) return {};
    const bool negative = rounded < 0;
    const double magnitude = std::fabs(rounded);
    auto whole = static_cast<qint64>(std::floor(magnitude));
    auto cents = static_cast<int>(std::llround((magnitude - static_cast<double>(whole)) * 100.0));
    if (cents >= 100) {  // a huge amount whose double cannot hold the cents exactly
        ++whole;
        cents -= 100;
    }
    const QString wholeText = (negative ? minusWord() : QString()) + wholeWords(whole);
    const QString centsText = cents != 0 ? wholeWords(cents) : QString();

    if (shape == Shape::Voucher) {
        // A receipt names the amount's own currency and its own cents: a
        // USD cheque is never read out in lira.
        const QString word = voucherCurrencyWord(currency);
        const QString sub = subunit.isEmpty() ? centsWord(word) : subunit;
        if (cents == 0) return wholeText + QLatin1Char(' ') + word + QStringLiteral("  ");
        return wholeText + QLatin1Char(' ') + word + QStringLiteral("  ") + centsText + QStringLiteral("  ") + sub;
    }
    const QString sub = subunit.isEmpty() ? centsWord(currency) : subunit;
    if (cents == 0) return wholeText + QLatin1Char(' ') + currency;
    return wholeText + QLatin1Char(' ') + currency + QLatin1Char(' ') + centsText + QStringLiteral("  ") + sub;
}

std::optional<QString> AmountInWords::tutariyaziyadonustur(const QVariant& amount, Shape shape, const QString& currency,
                                                           const QString& subunit)
{
    if (!amount.isValid() || amount.isNull()) return std::nullopt;
    bool ok = false;
    const double value = amount.toDouble(&ok);
    if (!ok) return std::nullopt;
    return tutariyaziyadonustur(value, shape, currency, subunit);
}

QString AmountInWords::centsWord(const QString& currency)
{
    return currency == QLatin1String("TL") ? QStringLiteral("Kr") : QStringLiteral("Cent");
}

QString AmountInWords::voucherCurrencyWord(const QString& currency)
{
    const QString code = currency.trimmed().toUpper();
    if (code.isEmpty() || code == QLatin1String("TL") || code == QLatin1String("YTL")) return QStringLiteral("TL");
    if (code == QLatin1String("USD")) return QStringLiteral("ABD Doları");
    if (code == QLatin1String("EURO") || code == QLatin1String("EUR")) return QStringLiteral("Euro");
    return currency.trimmed();
}

QString AmountInWords::currencyOfCode(const QString& code)
{
    const QString c = code.trimmed();
    if (c == QLatin1String("U")) return QStringLiteral("USD");
    if (c == QLatin1String("E")) return QStringLiteral("EURO");
    return QStringLiteral("TL");
}

QString AmountInWords::invoiceCurrency(const QStringList& lineCurrencies, bool convertedToTl)
{
    if (convertedToTl) return QStringLiteral("TL");
    QSet<QString> distinct;
    for (const QString& c : lineCurrencies) {
        const QString code = c.trimmed();
        if (!code.isEmpty()) distinct.insert(code);
    }
    return distinct.size() == 1 ? *distinct.cbegin() : QStringLiteral("TL");
}

double AmountInWords::inTl(double amount, double rate)
{
    return roundHalfAway(amount * rate, 2);
}

std::optional<double> AmountInWords::ledgerAmount(const QVariant& borc, const QVariant& alacak)
{
    if (!borc.isNull() && borc.toDouble() > 0) return borc.toDouble();
    if (!alacak.isNull() && alacak.toDouble() > 0) return alacak.toDouble();
    return std::nullopt;
}

}  // namespace nor::shell
