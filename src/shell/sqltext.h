#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantHash>

namespace nor::shell {

/// The historic SQL literal of a text: apostrophes become back-quotes, an
/// empty text is the bare word Null, otherwise the trimmed text between
/// apostrophes (a text of blanks gives ''). The program binds every value as
/// a parameter; this routine stays for the texts it shows and for callers
/// that need the literal form itself.
[[nodiscard]] QString QuoteSql(const QString& text);

/// The value a text is stored and compared as, to be bound as a parameter:
/// the same treatment QuoteSql gives it (apostrophe → back-quote, trimmed),
/// with an empty text as NULL. Data written this way matches what existing
/// databases hold.
[[nodiscard]] QVariant sqlValue(const QString& text);
/// sqlValue cut to a column of `width` characters (no cut when width <= 0).
[[nodiscard]] QVariant sqlValue(const QString& text, int width);

/// How a typed search text matches.
enum class Match { Exact, BeginsWith, Contains };

/// The widest text column of the schema: a typed text longer than this
/// matches no stored text.
inline constexpr int kWidestText = 500;

/// A typed search text can match some stored text at all: no longer than
/// the widest column, and every character storable in the database's code
/// page (a Chinese letter or an emoji never is).
[[nodiscard]] bool searchable(const QString& storedText);

/// A bound search value (a LIKE `pattern`) as an SQL operand wide enough
/// for any column: "cast(:p as varchar(N))". A value longer than its column
/// then simply matches nothing; bound bare, the server would describe the
/// parameter as the column and refuse it ("string right truncation").
[[nodiscard]] QString wideText(const QString& placeholder, bool pattern = false);

/// " and …" parts of a where clause whose values are all bound parameters
/// (:p0, :p1, …); a criterion left empty adds nothing. Column names and
/// operators come from the caller's fixed lists, never from input. A typed
/// text that no stored text can match makes the condition match no row.
struct SqlConditions {
    QString text;
    QVariantHash params;

    /// A new parameter holding `value`; returns its placeholder.
    QString bind(const QVariant& value);
    /// " and column op :p" with the stored form of a text.
    void compare(const QString& column, const char* op, const QString& value);
    /// " and column like :p escape '\'" with a typed text's pattern.
    void like(const QString& column, const QString& typed, Match match);
    /// " and column op :p" with a day.
    void compare(const QString& column, const char* op, const QDate& value);
    /// " and column op :p" with a typed number; false, adding nothing, when
    /// the text is not a number.
    [[nodiscard]] bool compareNumber(const QString& column, const char* op, const QString& typed);
    /// Adds a condition no row meets.
    void matchNothing() { text += QStringLiteral(" and 1 = 0"); }
};

/// Letter case a picker's first attempt folds a typed text to: upper while
/// Caps Lock is on, lower otherwise.
enum class LetterCase { Lower, Upper };

/// An SQL expression folded so that "i", "ı", "I" and "İ" compare as one
/// letter (both sides of a comparison are folded alike).
[[nodiscard]] QString foldedSql(const QString& expression);

/// A LIKE pattern for a typed search text, treated as sqlValue treats it,
/// with its own "%", "_" and "\" escaped; use with  LIKE :p ESCAPE '\'.
[[nodiscard]] QString likePattern(const QString& text, Match match);

/// A number with thousands separators ("." under Turkish settings) and no
/// decimals, rounded to the nearest whole: 1234567.6 → "1.234.568".
[[nodiscard]] QString FormatThousands(double value);

}  // namespace nor::shell
