#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace nor {
class Messages;
}

namespace nor::shell {

/// @brief Numbers and dates typed into a window's boxes and grid cells,
/// read the one way of the program: numbers by displayformat::parseNumber,
/// dates by DateInput::parse. A text that is neither is refused where it was
/// typed, with "Geçerli bir sayı giriniz" or "Geçerli bir tarih giriniz":
/// nothing is changed, and a box keeps its text and takes the focus back.
/// (The text forms are rules; the box forms belong to the windows library.)
namespace typedinput {

/// The number of a typed text; an empty text is `empty` (none: refused too).
[[nodiscard]] std::optional<double> number(const QString& text, Messages& messages, std::optional<double> empty = 0.0);
/// The number typed into `edit`, as above.
[[nodiscard]] std::optional<double> number(QLineEdit* edit, Messages& messages, std::optional<double> empty = 0.0);

/// The day of a typed text; an empty text is an invalid QDate (the date
/// cleared) unless `emptyRefused`.
[[nodiscard]] std::optional<QDate> date(const QString& text, Messages& messages,
                                        const QDate& today = QDate::currentDate(), bool emptyRefused = false);
/// The day typed into `edit`, as above.
[[nodiscard]] std::optional<QDate> date(QLineEdit* edit, Messages& messages, const QDate& today = QDate::currentDate(),
                                        bool emptyRefused = false);
/// The moment of a typed text: first as `withTime` ("dd.MM.yyyy HH:mm"), then
/// as a typed day at midnight; an empty text is an invalid QDateTime.
[[nodiscard]] std::optional<QDateTime> dateTime(const QString& text, Messages& messages,
                                                const QString& withTime = QStringLiteral("dd.MM.yyyy HH:mm"));
/// The days typed into `boxes`, in their order (an empty box an invalid
/// QDate); none when a box does not read: the first such box is refused.
[[nodiscard]] std::optional<QList<QDate>> dates(const QList<QLineEdit*>& boxes, Messages& messages);

}  // namespace typedinput

/// A figure box shows what is typed in its display pattern once the user
/// leaves it or presses Enter (an amount "100" → "100,00", "1250,5" →
/// "1.250,50"), as it shows a stored figure; a text that is no number stays
/// as typed, for the reader to refuse. A whole pattern ("0") is never put on a
/// typed figure: it would round what was typed.
void showTypedFigures(QLineEdit* box, const QString& pattern);

/// A memo takes no more than `width` characters (its column's): what is
/// typed or pasted beyond them does not go in, so nothing is cut at the save.
void limitLength(QPlainTextEdit* memo, int width);
/// A memo that shows a one-line value over its lines (a title): Enter moves
/// on to the next box as Tab does, and a line break pasted in becomes a blank,
/// so no line break is stored in the value.
void oneLine(QPlainTextEdit* memo);

}  // namespace nor::shell
