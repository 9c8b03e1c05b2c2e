/*
 * Gives the grid one set of rules for matching, ordering and grouping cell values. Text is handled
 * one UTF-16 unit at a time, with the dotted and dotless i mapped by hand before Qt's locale-free
 * case functions are used. compareValues() picks a comparison by type and hands texts to
 * compareTurkish(), which ranks characters by weight; groupKey() splits by type in a similar way
 * to build an equality key.
 */
#include "datagridorder.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace nor::gridorder {
namespace {

constexpr char16_t kCapitalDottedI = u'\u0130';  // İ
constexpr char16_t kSmallDotlessI = u'\u0131';   // ı

QChar foldChar(QChar c)
{
    if (c == QLatin1Char('I')) return QChar(kSmallDotlessI);
    if (c.unicode() == kCapitalDottedI) return QLatin1Char('i');
    return c.toLower();
}

QChar upperChar(QChar c)
{
    if (c == QLatin1Char('i')) return QChar(kCapitalDottedI);
    if (c.unicode() == kSmallDotlessI) return QLatin1Char('I');
    return c.toUpper();
}

// The Turkish alphabet with the letters it borrows (Q, W, X) in their Latin places.
const QString& alphabet()
{
    static const QString letters = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");
    return letters;
}

// Primary weight of a character: everything that is not a letter by its code,
// then the letters of the alphabet in order, then any other letter. An
// accented letter outside the alphabet (Â, É) weighs as its base letter.
int primaryWeight(QChar c)
{
    if (!c.isLetter()) return c.unicode();
    const QChar upper = upperChar(c);
    qsizetype idx = alphabet().indexOf(upper);
    // Only letters missing from the alphabet are decomposed, so Ş keeps its own place instead of
    // falling back to S.
    if (idx < 0) {
        const QString base = upper.decomposition();
        if (!base.isEmpty()) idx = alphabet().indexOf(base.at(0));
    }
    // The three bands cannot overlap, as a UTF-16 code is at most 0xFFFF: the digit 9 gives 0x39,
    // C gives 0x10002 and Ç 0x10003.
    if (idx >= 0) return 0x10000 + static_cast<int>(idx);
    return 0x20000 + upper.unicode();
}

bool isIntegral(const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

QDateTime toDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QTime) return QDateTime(QDate(2000, 1, 1), v.toTime());
    return v.toDateTime();
}

template <typename T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

QString foldTurkish(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) out[i] = foldChar(text[i]);
    return out;
}

bool startsWithFolded(QStringView text, QStringView foldedPrefix)
{
    if (text.size() < foldedPrefix.size()) return false;
    for (qsizetype i = 0; i < foldedPrefix.size(); ++i)
        if (foldChar(text[i]) != foldedPrefix[i]) return false;
    return true;
}

int compareTurkish(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int wa = primaryWeight(a[i]);
        const int wb = primaryWeight(b[i]);
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    // A text that is the start of the other comes first, before case is looked at: AL sorts ahead
    // of ali.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Same letters: lower case first, then by code so that unequal texts never compare equal.
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const bool la = a[i].isLower(), lb = b[i].isLower();
        if (la != lb) return la ? -1 : 1;
        return a[i].unicode() < b[i].unicode() ? -1 : 1;
    }
    return 0;
}

bool isNumber(const QVariant& value)
{
    return isIntegral(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

bool isDateTime(const QVariant& value)
{
    const int t = value.typeId();
    return t == QMetaType::QDateTime || t == QMetaType::QDate || t == QMetaType::QTime;
}

int compareValues(const QVariant& a, const QVariant& b)
{
    const bool na = a.isNull(), nb = b.isNull();
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        // Integers are compared as integers because a double cannot tell all neighbours apart
        // above 2^53.
        if (isIntegral(a) && isIntegral(b)) return threeWay(a.toLongLong(), b.toLongLong());
        return threeWay(a.toDouble(), b.toDouble());
    }
    if (isDateTime(a) && isDateTime(b)) return threeWay(toDateTime(a), toDateTime(b));
    if (a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool) return threeWay(a.toBool(), b.toBool());
    return compareTurkish(a.toString(), b.toString());
}

// The leading letter keeps types apart: the number 5 gives n5 and the text 5 gives s5. An empty
// text gives s, distinct from the null string of NULL.
QString groupKey(const QVariant& value)
{
    if (value.isNull()) return {};
    if (isIntegral(value)) return QLatin1Char('n') + QString::number(value.toLongLong());
    if (isNumber(value)) {
        // A whole double groups with the same integer.
        const double d = value.toDouble();
        // The bound lies just under 2^53 and is tested first, so NaN, infinities and huge values
        // do not reach the integer cast. 5.0 gives n5, while 5.5 fails the second test and keeps
        // its fraction.
        if (std::abs(d) < 9e15 && d == static_cast<double>(static_cast<qint64>(d)))
            return QLatin1Char('n') + QString::number(static_cast<qint64>(d));
        // 17 significant digits are enough to tell any two different doubles apart.
        return QLatin1Char('n') + QString::number(d, 'g', 17);
    }
    if (isDateTime(value)) return QLatin1Char('t') + QString::number(toDateTime(value).toMSecsSinceEpoch());
    return QLatin1Char('s') + value.toString();
}

}  // namespace nor::gridorder
