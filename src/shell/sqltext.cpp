#include "sqltext.h"

#include "displayformat.h"

namespace nor::shell {
namespace {

// Leading and trailing blanks and control characters, as the trim of the literal removes.
QString trimmed(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b).unicode() <= 0x20) ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20) --e;
    return text.mid(b, e - b);
}

QString backQuoted(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1Char('`'));
    return t;
}

}  // namespace

QString QuoteSql(const QString& text)
{
    const QString t = backQuoted(text);
    if (t.isEmpty()) return QStringLiteral("Null");
    return QLatin1Char('\'') + trimmed(t) + QLatin1Char('\'');
}

QVariant sqlValue(const QString& text)
{
    if (text.isEmpty()) return QVariant();
    return trimmed(backQuoted(text));
}

QString SqlConditions::bind(const QVariant& value)
{
    const QString name = QStringLiteral("p%1").arg(params.size());
    params.insert(name, value);
    return QLatin1Char(':') + name;
}

void SqlConditions::compare(const QString& column, const char* op, const QString& value)
{
    if (!value.isEmpty()) text += QStringLiteral(" and %1 %2 %3").arg(column, QLatin1String(op), bind(sqlValue(value)));
}

void SqlConditions::compare(const QString& column, const char* op, const QDate& value)
{
    if (value.isValid())
        text += QStringLiteral(" and %1 %2 %3").arg(column, QLatin1String(op), bind(QDateTime(value, QTime(0, 0))));
}

bool SqlConditions::compareNumber(const QString& column, const char* op, const QString& typed)
{
    if (typed.isEmpty()) return true;
    bool ok = false;
    const double v = displayformat::parseNumber(typed.trimmed(), &ok);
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
    const QVariant v = sqlValue(text);
    if (v.isNull() || width <= 0) return v;
    return v.toString().left(width);
}

QString likePattern(const QString& text, Match match)
{
    QString t = trimmed(backQuoted(text));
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
