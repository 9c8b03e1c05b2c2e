#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

namespace nor {

/// How the data grid matches and orders cell values: Turkish case rules for
/// typed searches (i/İ and ı/I are pairs, I is not the capital of i), the
/// Turkish alphabet for sorting and grouping texts, and natural order for
/// numbers and dates.
namespace gridorder {

/// The text in lower case by Turkish rules.
[[nodiscard]] QString foldTurkish(QStringView text);
/// True when the text begins with the prefix, compared in lower case by
/// Turkish rules; the prefix must already be folded with foldTurkish().
[[nodiscard]] bool startsWithFolded(QStringView text, QStringView foldedPrefix);

/// Orders two texts by the Turkish alphabet (A B C Ç D … G Ğ H I İ … O Ö …
/// S Ş T U Ü …), letters of either case together, then lower case before
/// upper case. Returns <0, 0 or >0.
[[nodiscard]] int compareTurkish(QStringView a, QStringView b);

/// Orders two cell values: empty (NULL) first, numbers by value, dates and
/// times by time, texts by compareTurkish().
[[nodiscard]] int compareValues(const QVariant& a, const QVariant& b);

/// A text that is equal for two cell values exactly when the grid puts them
/// into the same group. NULL gives a null string.
[[nodiscard]] QString groupKey(const QVariant& value);

/// True for values the grid treats as numbers (sums, right alignment).
[[nodiscard]] bool isNumber(const QVariant& value);
/// True for date, time and timestamp values.
[[nodiscard]] bool isDateTime(const QVariant& value);

}  // namespace gridorder
}  // namespace nor
