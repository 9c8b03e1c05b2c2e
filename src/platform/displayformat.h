#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace nor {

/// Display formats of numbers and dates as the windows and reports show them,
/// with Turkish separators: "." groups thousands and "," marks decimals.
namespace displayformat {

/// Formats a number by a pattern such as "#,##0.00", "#,###.00", "0.00" or "#,##0".
/// A "," in the pattern asks for thousands grouping; the digits after "."
/// give the decimals ("0" always shown, "#" only when not zero); the integer
/// part shows at least as many digits as the pattern has "0"s before the
/// point, and a fraction always its whole part (0 by "#,###.00" is "0,00").
/// An empty pattern gives the shortest plain form with a decimal comma.
[[nodiscard]] QString formatNumber(double value, const QString& pattern);

/// "dd.MM.yyyy", the system's short date.
[[nodiscard]] QString formatDate(const QDate& date);
/// "HH:mm:ss", the system's long time.
[[nodiscard]] QString formatTime(const QTime& time);

/// A value as a grid shows it: numbers by the pattern; dates and times by a
/// date pattern ("hh:nn", "dd.mm.yyyy", see dateTimePattern) when one is
/// given, else as short dates (with the time when it is not midnight); text
/// as it stands.
[[nodiscard]] QString formatValue(const QVariant& value, const QString& pattern = {});

/// Whether a display pattern is a date or time pattern (letters of dates
/// and times, no number places).
[[nodiscard]] bool isDateTimePattern(const QString& pattern);
/// A date/time display pattern as the windows and layouts write it, in
/// Qt's spelling. Letters are read in either case: "d" day, "y" year, "m"
/// month, or minutes right after an hour, "n" minutes, "h" hours (0-23),
/// "s" seconds, "z" milliseconds; text in quotes and other signs stay as
/// they are ("DD.MM.YYYY" → "dd.MM.yyyy", "hh:mm" and "hh:nn" → "HH:mm").
[[nodiscard]] QString dateTimePattern(const QString& pattern);

/// The heading of a column that has no caption of its own, the one rule
/// every list, picker and report heading falls back to: the words the name
/// is made of, spelt in Turkish, "_" as a blank ("KASAADI" → "Kasa Adı",
/// "SIRKETKODU" → "Şirket Kodu", "FIRMA_ADI" → "Firma Adı"), from a fixed
/// list of the words column names use. A part of unknown words is
/// capitalised, its I an i as column names are written in ASCII ("CARI" →
/// "Cari", never "Carı"); Turkish letters stay as they are.
[[nodiscard]] QString columnCaption(const QString& field);
/// Whether columnCaption reads `field` as words: a name it knows whole, or
/// every part made of words from its list (a number stands as itself). A
/// name it only capitalises ("GUMRUGU" → "Gumrugu") is not.
[[nodiscard]] bool captionInWords(const QString& field);
/// The heading a list shows for a column given its `caption`: the caption,
/// or the words of the name where it has none or one that only repeats the
/// name ("ACIKLAMA", "Aciklama").
[[nodiscard]] QString columnHeading(const QString& field, const std::optional<QString>& caption);

/// The size every typed number stays below: 13 whole digits and the kuruş
/// are the 15 significant digits a DOUBLE PRECISION column keeps exactly.
inline constexpr double kNumberLimit = 1e13;

/// The day the date columns count from: a day count or a time of day kept in
/// a date column is a date after it.
inline const QDate kDayZero{1899, 12, 30};
/// The pattern of a duration stored as a date: the whole days since kDayZero,
/// as a number.
inline const QString kElapsedDays = QStringLiteral("gün");

/// The message of a field whose typed text is not a number, or not a date.
inline const QString kInvalidNumber = QStringLiteral("Geçerli bir sayı giriniz");
inline const QString kInvalidDate = QStringLiteral("Geçerli bir tarih giriniz");

/// Reads a number typed with Turkish separators ("1.234,50") or plain
/// ("1234.5"). Refused (0 with `ok` false): an empty text, letters, "nan",
/// "inf", and any number whose size reaches kNumberLimit.
[[nodiscard]] double parseNumber(const QString& text, bool* ok = nullptr);

}  // namespace displayformat
}  // namespace nor
