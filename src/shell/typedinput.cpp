/*
 * Reads typed text as numbers, days and moments. An empty optional means the text was refused and
 * the user already warned, so callers need not report it again.
 */
#include "typedinput.h"

#include "dateinput.h"
#include "displayformat.h"
#include "messages.h"

namespace nor::shell::typedinput {

std::optional<double> number(const QString& text, Messages& messages, std::optional<double> empty)
{
    // Without a value for `empty`, blank text goes on to the parser like any other.
    if (text.trimmed().isEmpty() && empty) return empty;
    bool ok = false;
    const double value = displayformat::parseNumber(text, &ok);
    if (ok) return value;
    messages.warning(displayformat::kInvalidNumber);
    return std::nullopt;
}

std::optional<QDate> date(const QString& text, Messages& messages, const QDate& today, bool emptyRefused)
{
    const DateInput typed = DateInput::parse(text, today);
    if (typed.kind == DateInput::Kind::Date) return typed.date;
    if (typed.kind == DateInput::Kind::Empty && !emptyRefused) return QDate();
    messages.warning(displayformat::kInvalidDate);
    return std::nullopt;
}

std::optional<QDateTime> dateTime(const QString& text, Messages& messages, const QString& withTime)
{
    const QDateTime when = QDateTime::fromString(text.trimmed(), withTime);
    if (when.isValid()) return when;
    const std::optional<QDate> day = date(text, messages);
    if (!day) return std::nullopt;
    // Cleared input returns an optional that holds an invalid QDateTime, so callers must test both
    // the optional and isValid().
    return day->isValid() ? QDateTime(*day, QTime(0, 0)) : QDateTime();
}

}  // namespace nor::shell::typedinput
