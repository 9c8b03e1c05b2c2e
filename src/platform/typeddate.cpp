#include "typeddate.h"

#include <QStringList>

#include <algorithm>

namespace nor::displayformat {
namespace {

// A typed text read as a date: whether it is one, and which.
struct TypedDate {
    bool ok = false;
    QDate date;
};

[[nodiscard]] bool allDigits(QStringView text)
{
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

[[nodiscard]] bool isSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-');
}

TypedDate dateOf(int year, int month, int day)
{
    const QDate d(year, month, day);
    if (!d.isValid()) return {false, {}};
    return {true, d};
}

// Day, month and year read from fixed positions (counted from 0) of the text.
TypedDate fixedPositions(QStringView text, qsizetype day, qsizetype dayLen, qsizetype month, qsizetype monthLen,
                         qsizetype year)
{
    const QStringView d = text.mid(day, dayLen), m = text.mid(month, monthLen), y = text.mid(year, 4);
    if (!allDigits(d) || !allDigits(m) || !allDigits(y)) return {false, {}};
    return dateOf(y.toInt(), m.toInt(), d.toInt());
}

// A two-digit year falls in the hundred years that begin fifty years ago.
int fullYear(int twoDigits, const QDate& today)
{
    const int pivot = today.year() - 50;
    int year = pivot / 100 * 100 + twoDigits;
    if (year < pivot) year += 100;
    return year;
}

// The short date: day.month[.year], one or two digits for day and month.
TypedDate shortDate(const QString& text, const QDate& today)
{
    QStringList parts;
    QString part;
    for (QChar c : text) {
        if (isSeparator(c)) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part;
    if (parts.size() < 2 || parts.size() > 3) return {false, {}};
    for (const QString& p : parts)
        if (!allDigits(p)) return {false, {}};
    if (parts[0].size() > 2 || parts[1].size() > 2) return {false, {}};
    int year = today.year();
    if (parts.size() == 3) {
        const QString& y = parts[2];
        if (y.size() > 4) return {false, {}};
        year = y.size() <= 2 ? fullYear(y.toInt(), today) : y.toInt();
    }
    return dateOf(year, parts[1].toInt(), parts[0].toInt());
}

// The typed text read by its length, then as a short date.
TypedDate readDate(const QString& typed, const QDate& today)
{
    const QString text = typed.trimmed();
    // An empty box with an input mask still shows its separators.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return isSeparator(c) || c.isSpace(); }))
        return {true, {}};
    switch (text.size()) {
        case 6:
        case 7:
        case 8:
            // Typed without separators; with separators ("1.1.2007") it is a short date.
            if (!allDigits(text)) {
                for (QChar c : text)
                    if (isSeparator(c)) return shortDate(text, today);
                return {false, {}};
            }
            if (text.size() == 6) return fixedPositions(text, 0, 1, 1, 1, 2);
            if (text.size() == 7) return fixedPositions(text, 0, 2, 2, 1, 3);
            return fixedPositions(text, 0, 2, 2, 2, 4);
        case 10:
            return fixedPositions(text, 0, 2, 3, 2, 6);
        default:
            return shortDate(text, today);
    }
}

}  // namespace

QDate parseDate(const QString& text, const QDate& today, bool* ok)
{
    const TypedDate read = readDate(text, today);
    if (ok) *ok = read.ok;
    return read.date;
}

}  // namespace nor::displayformat
