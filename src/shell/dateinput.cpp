/*
 * Sorts a typed text into three kinds; ok is tested first, because a cleared field parses well yet
 * has no valid date.
 */
#include "dateinput.h"

#include "typeddate.h"

namespace nor::shell {

DateInput DateInput::parse(const QString& typed, const QDate& today)
{
    bool ok = false;
    const QDate date = displayformat::parseDate(typed, today, &ok);
    if (!ok) return {Kind::Invalid, {}};
    if (!date.isValid()) return {Kind::Empty, {}};
    return {Kind::Date, date};
}

}  // namespace nor::shell
