/*
 * Turns typed texts, numbers and days into SQL conditions with bound parameters. SqlConditions
 * grows its two members together: text gains an " and …" part, params the value behind its
 * placeholder. A typed text is brought to its stored form and tested with searchable() before
 * anything is bound; one that fails adds a condition no row meets.
 */
#include "sqltext.h"

#include "cp1254.h"
#include "displayformat.h"
#include "storedtext.h"

namespace nor::shell {

QString QuoteSql(const QString& text)
{
    if (text.isEmpty()) return QStringLiteral("Null");
    return QLatin1Char('\'') + storedForm(text) + QLatin1Char('\'');
}

QVariant sqlValue(const QString& text)
{
    return storedText(text);
}

QString SqlConditions::bind(const QVariant& value)
{
    // The name comes from the count of parameters already held (p0, then p1), so it stays unique
    // as long as entries are never removed from params.
    const QString name = QStringLiteral("p%1").arg(params.size());
    params.insert(name, value);
    return QLatin1Char(':') + name;
}

bool searchable(const QString& storedText)
{
    return storedText.size() <= kWidestText && cp1254::canEncode(storedText);
}

QString wideText(const QString& placeholder, bool pattern)
{
    // A pattern may double every character (escapes) and add its "%"s.
    const int width = pattern ? 2 * kWidestText + 2 : kWidestText;
    // With kWidestText at 500, a pattern is cast to varchar(1002), a plain value to varchar(500).
    return QStringLiteral("cast(%1 as varchar(%2))").arg(placeholder).arg(width);
}

void SqlConditions::compare(const QString& column, const char* op, const QString& value)
{
    if (value.isEmpty()) return;
    const QVariant stored = sqlValue(value);
    // Tested before bind(), so a refused text leaves no parameter in params that the SQL does not
    // name.
    if (!searchable(stored.toString())) return matchNothing();
    text += QStringLiteral(" and ") + column + QLatin1Char(' ') + QLatin1String(op) + QLatin1Char(' ') +
            wideText(bind(stored));
}

void SqlConditions::like(const QString& column, const QString& typed, Match match)
{
    if (typed.isEmpty()) return;
    if (!searchable(sqlValue(typed).toString())) return matchNothing();
    text += QStringLiteral(" and ") + column + QStringLiteral(" like ") +
            wideText(bind(likePattern(typed, match)), true) + QStringLiteral(" escape '\\'");
}

void SqlConditions::compare(const QString& column, const char* op, const QDate& value)
{
    // The day is bound as its midnight, so "<=" compares with the start of that day.
    if (value.isValid())
        text += QStringLiteral(" and %1 %2 %3").arg(column, QLatin1String(op), bind(QDateTime(value, QTime(0, 0))));
}

bool SqlConditions::compareNumber(const QString& column, const char* op, const QString& typed)
{
    if (typed.isEmpty()) return true;
    bool ok = false;
    const double v = displayformat::parseNumber(typed.trimmed(), &ok);
    // Nothing has been bound yet, so a text that does not parse leaves both members as they were.
    if (!ok) return false;
    text += QStringLiteral(" and %1 %2 %3").arg(column, QLatin1String(op), bind(v));
    return true;
}

QString foldedSql(const QString& expression)
{
    return QStringLiteral("replace(upper(%1), 'İ', 'I')").arg(expression);
}

QVariant sqlValue(const QString& text, int width)
{
    return storedText(text, width);
}

QString likePattern(const QString& text, Match match)
{
    QString t = storedForm(text);
    // The backslash has to be doubled first: "50%" becomes "50\%", and doubling afterwards would
    // give "50\\%", where the "%" is a wildcard again.
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('%'), QLatin1String("\\%"));
    t.replace(QLatin1Char('_'), QLatin1String("\\_"));
    switch (match) {
        case Match::Exact:
            return t;
        case Match::BeginsWith:
            return t + QLatin1Char('%');
        case Match::Contains:
            return QLatin1Char('%') + t + QLatin1Char('%');
    }
    return t;
}

QString FormatThousands(double value)
{
    return displayformat::formatNumber(value, QStringLiteral("#,##0"));
}

}  // namespace nor::shell
