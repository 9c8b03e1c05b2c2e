#pragma once

#include <QDate>
#include <QString>

namespace nor::displayformat {

/// Reads a date as it is typed. Without separators it is read by the length
/// of the text: 6 characters d M yyyy ("112007" 01.01.2007), 7 dd M yyyy
/// ("1512007"), 8 dd MM yyyy ("15012007"); 10 characters are dd?MM?yyyy with
/// any separators ("15/01/2007"). Any other text is the short date dd.MM.yyyy,
/// where the day and month may have one digit, the year may be left out (this
/// year) or have two digits, and ".", "/" or "-" separate the parts; a 6, 7
/// or 8 character text with separators ("1.1.2007") is read that way too.
/// `today` gives the year of a short date typed without one and the century
/// of a two-digit year. An empty text (or the bare separators of an empty
/// masked box) is an invalid date with `ok` true; a text that is no date, an
/// invalid date with `ok` false.
[[nodiscard]] QDate parseDate(const QString& text, const QDate& today = QDate::currentDate(), bool* ok = nullptr);

}  // namespace nor::displayformat
