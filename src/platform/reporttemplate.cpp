/*
 * Splits a report object's text once, in the constructor, into a sequence of literal runs and
 * parsed bracket expressions, and later joins that sequence back into one string. Binding and the
 * page-total question are passed on to the expressions, while rendering copies literal runs as
 * they are and formats only evaluated values.
 */
#include "reporttemplate.h"

namespace nor {
namespace {

// Position of the bracket closing the one at `open`, skipping nested
// brackets and quoted texts; -1 when there is none.
qsizetype closingBracket(const QString& text, qsizetype open)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Inside quotes only the same quote character counts, so the bracket in [A + ']'] does not
        // close the expression.
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']') && --depth == 0)
            return i;
    }
    return -1;
}

}  // namespace

ReportTemplate::ReportTemplate(const QString& text)
{
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const qsizetype close = c == QLatin1Char('[') ? closingBracket(text, i) : -1;
        if (close < 0) {
            literal += c;
            ++i;
            continue;
        }
        if (!literal.isEmpty()) {
            m_parts.push_back(Part{literal, nullptr});
            literal.clear();
        }
        // Only the outer brackets are cut off: "[[BORC] - [ALACAK]]" hands "[BORC] - [ALACAK]" to
        // the parser, and "[PAGE]" hands over "PAGE".
        m_parts.push_back(Part{{}, std::make_unique<ReportExpression>(text.mid(i + 1, close - i - 1))});
        i = close + 1;
    }
    if (!literal.isEmpty()) m_parts.push_back(Part{literal, nullptr});
}

void ReportTemplate::bind(ReportResolver& resolver)
{
    for (Part& p : m_parts)
        if (p.expression) p.expression->bind(resolver);
}

QString ReportTemplate::render(const ReportEvalContext& context, const ReportFormat& format) const
{
    QString out;
    for (const Part& p : m_parts) out += p.expression ? format.apply(p.expression->evaluate(context)) : p.text;
    return out;
}

bool ReportTemplate::isLiteral() const
{
    for (const Part& p : m_parts)
        if (p.expression) return false;
    return true;
}

const ReportExpression* ReportTemplate::singleExpression() const
{
    // A lone literal part also gives null, since its expression pointer is empty.
    return m_parts.size() == 1 ? m_parts.front().expression.get() : nullptr;
}

bool ReportTemplate::usesTotalPages() const
{
    for (const Part& p : m_parts)
        if (p.expression && p.expression->usesTotalPages()) return true;
    return false;
}

}  // namespace nor
