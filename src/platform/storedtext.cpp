#include "storedtext.h"

namespace nor {

QString storedForm(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1Char('`'));
    // Leading and trailing blanks and control characters, as the historic literal's trim removes.
    qsizetype b = 0, e = t.size();
    while (b < e && t.at(b).unicode() <= 0x20) ++b;
    while (e > b && t.at(e - 1).unicode() <= 0x20) --e;
    return t.mid(b, e - b);
}

QVariant storedText(const QString& text, int width)
{
    if (text.isEmpty()) return QVariant();
    const QString t = storedForm(text);
    return width > 0 ? t.left(width) : t;
}

}  // namespace nor
