/*
 * Reads USD and euro rates from a page laid out in fixed character columns. A line is chosen by
 * the pair at its start, its two rates are cut out by position, and it ends up either in the rates
 * or in the problems. Other lines are ignored.
 */
#include "ratepage.h"

#include <QLocale>

namespace nor::ledger {
namespace {

// 1-based positions and widths of the page's columns.
struct Field {
    int start;
    int width;
};
constexpr Field kPair{1, 7};
constexpr Field kForexBuying{47, 8};
constexpr Field kForexSelling{60, 8};
constexpr Field kBanknoteBuying{75, 8};
constexpr Field kBanknoteSelling{90, 8};

QString cut(const QString& line, Field f)
{
    // Positions count from 1 but mid counts from 0, so start 47 with width 8 becomes mid(46, 8). A
    // line that ends too early gives an empty field, which readRate refuses.
    return line.mid(f.start - 1, f.width).trimmed();
}

// A rate written with a decimal point, read whole; no thousands separators,
// no signs, nothing else on the field.
bool readRate(const QString& text, double* value)
{
    if (text.isEmpty()) return false;
    // The range test is needed because isDigit also accepts digits of other scripts. Text such as
    // "1.2.3" passes here and fails in the conversion.
    for (const QChar c : text)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.')) return false;
    bool ok = false;
    *value = QLocale::c().toDouble(text, &ok);
    // A zero rate such as "0.0000" counts as unreadable.
    return ok && *value > 0;
}

}  // namespace

RatePage RatePage::parse(const QString& text, RateColumns columns)
{
    RatePage page;
    const Field buyingField = columns == RateColumns::Forex ? kForexBuying : kBanknoteBuying;
    const Field sellingField = columns == RateColumns::Forex ? kForexSelling : kBanknoteSelling;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString pair = cut(line, kPair);
        QString currency;
        if (pair == QLatin1String("USD/TRY"))
            currency = QStringLiteral("USD");
        else if (pair == QLatin1String("EUR/TRY"))
            currency = QStringLiteral("EURO");
        else
            continue;
        PageRate rate;
        rate.currency = currency;
        const QString buying = cut(line, buyingField);
        const QString selling = cut(line, sellingField);
        if (!readRate(buying, &rate.buying) || !readRate(selling, &rate.selling)) {
            // Parsing goes on after a bad line, so the caller gets all of them at once.
            page.problems << QStringLiteral("%1 satırındaki kur okunamadı: \"%2\" / \"%3\"").arg(pair, buying, selling);
            continue;
        }
        page.rates << rate;
    }
    return page;
}

}  // namespace nor::ledger
