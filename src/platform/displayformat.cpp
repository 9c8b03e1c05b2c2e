#include "displayformat.h"

#include "decimal.h"

#include <QStringList>

#include <cmath>

namespace nor::displayformat {

QString formatNumber(double value, const QString& pattern)
{
    if (pattern.isEmpty()) {
        QString s = QString::number(value, 'f', 10);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        }
        if (s == QLatin1String("-0")) s = QStringLiteral("0");
        return s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouping = intPart.contains(QLatin1Char(','));
    const int minInt = static_cast<int>(intPart.count(QLatin1Char('0')));
    int decimals = 0, requiredDecimals = 0;
    for (QChar c : fracPart) {
        if (c == QLatin1Char('0')) {
            ++decimals;
            requiredDecimals = decimals;
        } else if (c == QLatin1Char('#'))
            ++decimals;
        else
            break;
    }
    // Round on the decimal value, halves away from zero.
    const double rounded = std::abs(roundHalfAway(value, decimals));
    QString digits = QString::number(rounded, 'f', decimals);
    QString whole = digits, frac;
    if (decimals > 0) {
        whole = digits.left(digits.indexOf(QLatin1Char('.')));
        frac = digits.mid(digits.indexOf(QLatin1Char('.')) + 1);
        while (frac.size() > requiredDecimals && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    }
    if (whole == QLatin1String("0") && minInt == 0) whole.clear();
    while (whole.size() < minInt) whole.prepend(QLatin1Char('0'));
    if (grouping && whole.size() > 3) {
        QString g;
        int count = 0;
        for (qsizetype i = whole.size() - 1; i >= 0; --i) {
            g.prepend(whole.at(i));
            if (++count % 3 == 0 && i > 0) g.prepend(QLatin1Char('.'));
        }
        whole = g;
    }
    QString out = whole;
    if (!frac.isEmpty()) out += QLatin1Char(',') + frac;
    if (out.isEmpty()) out = QStringLiteral("0");
    const bool isZero = rounded == 0.0;
    if (value < 0 && !isZero) out.prepend(QLatin1Char('-'));
    return out;
}

QString formatDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString columnCaption(const QString& field)
{
    QStringList words = field.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    for (QString& w : words) {
        // Unicode case mapping, not the Turkish one: column names are ASCII, their I an i.
        const QChar first = w.at(0).isLower() ? w.at(0).toUpper() : w.at(0);
        // "İ" lowers to a plain i (the full mapping would add a combining dot).
        w = first + w.mid(1).replace(QChar(0x0130), QLatin1Char('i')).toLower();
    }
    return words.join(QLatin1Char(' '));
}

QString formatTime(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString formatValue(const QVariant& value, const QString& pattern)
{
    if (value.isNull() || !value.isValid()) return {};
    switch (value.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return formatNumber(value.toDouble(), pattern);
        case QMetaType::Int:
        case QMetaType::LongLong:
            return pattern.isEmpty() ? value.toString() : formatNumber(value.toDouble(), pattern);
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            if (dt.time() == QTime(0, 0)) return formatDate(dt.date());
            return formatDate(dt.date()) + QLatin1Char(' ') + formatTime(dt.time());
        }
        case QMetaType::QDate:
            return formatDate(value.toDate());
        case QMetaType::QTime:
            return formatTime(value.toTime());
        default:
            return value.toString();
    }
}

double parseNumber(const QString& text, bool* ok)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool good = false;
    double d = t.isEmpty() ? 0.0 : t.toDouble(&good);
    // "nan", "inf" and numbers no column keeps to the kuruş are not numbers here.
    if (good && (!std::isfinite(d) || std::fabs(d) >= kNumberLimit)) good = false;
    if (!good) d = 0.0;
    if (ok) *ok = good;
    return d;
}

}  // namespace nor::displayformat
