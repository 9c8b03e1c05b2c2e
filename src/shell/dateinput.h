#pragma once

#include <QDate>
#include <QString>

namespace nor::shell {

/// @brief What a text typed into a date edit stands for.
///
/// Dates may be typed without separators, read by the length of the text:
/// 6 characters d M yyyy ("112007" 01.01.2007), 7 dd M yyyy ("1512007"),
/// 8 dd MM yyyy ("15012007"), 10 dd?MM?yyyy with any separators
/// ("15/01/2007"). Any other text is read as the short date dd.MM.yyyy, where
/// the day and month may have one digit, the year may be left out (this
/// year) or have two digits, and ".", "/" or "-" separate the parts. A 6, 7
/// or 8 character text with separators ("1.1.2007") is read that way too.
/// An empty text clears the date.
struct DateInput {
    enum class Kind {
        Empty,    ///< the field is to be cleared
        Date,     ///< a valid date
        Invalid,  ///< not a date: the field stays as it was
    };
    Kind kind = Kind::Invalid;
    QDate date;

    /// Reads a typed text; `today` gives the year of a short date typed
    /// without one and the century of a two-digit year.
    [[nodiscard]] static DateInput parse(const QString& text, const QDate& today = QDate::currentDate());
};

}  // namespace nor::shell
