#include "fieldkind.h"

#include "displayformat.h"

#include <algorithm>
#include <initializer_list>

namespace nor::displayformat {

namespace {

bool containsAny(const QString& name, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(), [&name](const char* w) { return name.contains(QLatin1String(w)); });
}

bool endsWithAny(const QString& name, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(), [&name](const char* w) { return name.endsWith(QLatin1String(w)); });
}

/// The kind of a number column by its name; `whole` for integer columns,
/// which hold no amounts, prices, quantities or rates.
FieldKind numberKind(const QString& name, bool whole)
{
    // Record and document numbers, codes and years are read, not summed.
    // A contract's region ("Bölge No") is a number too.
    if (endsWithAny(name, {"NO", "KODU", "KOD", "ID", "NUMARA"}) || name == QLatin1String("YIL") ||
        name == QLatin1String("BOLGE") || name.contains(QLatin1String("KAYITNO")))
        return FieldKind::Number;
    if (containsAny(name, {"SAYISI", "SAISI", "ADET", "YOLCU", "NUSHA"}) ||
        (containsAny(name, {"GUN"}) && !containsAny(name, {"ORAN", "UCRET", "FIYAT", "TUTAR", "YEVMIYE"})) ||
        name == QLatin1String("YETISKIN") || name == QLatin1String("COCUK") || name == QLatin1String("BEBEK") ||
        name == QLatin1String("OGRENCI") || name == QLatin1String("YASLI"))
        return FieldKind::Count;
    if (whole) return FieldKind::Number;
    if (containsAny(name, {"TUTAR", "TURAR", "BEDEL", "BAKIYE", "BORC", "ALACAK"})) return FieldKind::Amount;
    if (containsAny(name, {"ORAN", "YUZDE", "KURU", "CARPAN"}) || name == QLatin1String("KUR") ||
        name == QLatin1String("KDV") || name == QLatin1String("OTV"))
        return FieldKind::Rate;
    if (containsAny(name, {"FIYAT", "BIRIMUCRET", "SAATUCRET"})) return FieldKind::Price;
    if (containsAny(name,
                    {"MIKTAR", "TONAJ", "AGIRLIK", "HACIM", "UZUNLUK", "UZAKLIK", "YUKSEKLIK", "MESAFE", "SAAT"}) ||
        endsWithAny(name, {"KG", "M2", "KM", "MT"}) || name == QLatin1String("EN") || name == QLatin1String("BOY"))
        return FieldKind::Quantity;
    return FieldKind::Amount;
}

}  // namespace

FieldKind fieldKind(const QString& field, int metaType)
{
    const QString name = field.toUpper();
    switch (metaType) {
        case QMetaType::Double:
        case QMetaType::Float:
            return numberKind(name, false);
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
            return numberKind(name, true);
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            // A translation job's elapsed time is a count of days kept in a date column.
            if (name == QLatin1String("GECENSURE")) return FieldKind::Count;
            return name.contains(QLatin1String("SAAT")) ? FieldKind::Time : FieldKind::Date;
        case QMetaType::QTime:
            return FieldKind::Time;
        default:
            return FieldKind::Text;
    }
}

QString kindPattern(FieldKind kind)
{
    switch (kind) {
        case FieldKind::Amount:
            return QStringLiteral("#,##0.00");
        case FieldKind::Price:
        case FieldKind::Quantity:
        case FieldKind::Rate:
            return QStringLiteral("#,##0.00##");
        case FieldKind::Count:
        case FieldKind::Number:
            // No grouping: a box shows what it reads back ("1.250" would read as 1,25).
            return QStringLiteral("0");
        case FieldKind::Time:
            return QStringLiteral("HH:mm");
        case FieldKind::Date:
        case FieldKind::Text:
            break;
    }
    return {};
}

QString fieldPattern(const QString& field, int metaType, const QString& table)
{
    FieldKind kind = fieldKind(field, metaType);
    // A count held in a date column is the days since the calendar's day zero.
    if (kind == FieldKind::Count && (metaType == QMetaType::QDateTime || metaType == QMetaType::QDate))
        return kElapsedDays;
    if (kind == FieldKind::Amount && table.compare(QLatin1String("KURTAKIBI"), Qt::CaseInsensitive) == 0)
        kind = FieldKind::Rate;
    return kindPattern(kind);
}

QString numberBoxPattern(const QString& field, bool money)
{
    const FieldKind kind = fieldKind(field, QMetaType::Double);
    return kindPattern(kind == FieldKind::Amount && !money ? FieldKind::Count : kind);
}

QString formatField(const QString& field, const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return {};
    return formatValue(value, fieldPattern(field, value.metaType().id()));
}

}  // namespace nor::displayformat
