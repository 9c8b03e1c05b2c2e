/*
 * Turns key presses into a running calculation and its display text. The shown number is in
 * m_entry while it is typed and in m_value otherwise; current() reads the right one and show()
 * ends typing. setOperator() keeps the left operand and the operator until the next operator or
 * equals() applies them, so 2 + 3 × 4 = gives 20. m_fresh tells setOperator() whether a new right
 * operand has arrived. After fail(), typing and calculating do nothing until clearEntry() or
 * clear().
 */
#include "calculator.h"

#include <cmath>

namespace nor::shell {

const QString Calculator::kError = QStringLiteral("Hata");

double Calculator::tidy(double value)
{
    // 15 significant digits are what a double holds exactly in decimal;
    // beyond them is binary noise (0.1 + 0.2 = 0.30000000000000004).
    return QString::number(value, 'g', kMaxDigits).toDouble();
}

QString Calculator::format(double value)
{
    // Negative zero also equals 0 and would otherwise be printed as "-0".
    if (value == 0) return QStringLiteral("0");
    // The 'g' format changes to an exponent when the number needs more than 15 digits before the
    // point: 1000000 × 1000000000 shows as "1e+15".
    QString text = QString::number(value, 'g', kMaxDigits);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

double Calculator::apply(double left, Op op, double right, bool* ok)
{
    double r = right;
    switch (op) {
        case Op::None:
            r = right;
            break;
        case Op::Add:
            r = left + right;
            break;
        case Op::Subtract:
            r = left - right;
            break;
        case Op::Multiply:
            r = left * right;
            break;
        case Op::Divide:
            // Tested apart from the finite check below so that the division is never carried out.
            // Callers must look at ok before they use the result.
            if (right == 0) {
                *ok = false;
                return 0;
            }
            r = left / right;
            break;
    }
    *ok = std::isfinite(r);
    return tidy(r);
}

double Calculator::current() const
{
    return m_entering ? m_entry.toDouble() : m_value;
}

void Calculator::show(double value)
{
    // Every result passes here: one beyond a double's range (a percent or a
    // memory sum of huge numbers) is the error state, never "inf" on screen.
    if (!std::isfinite(value)) return fail();
    m_value = tidy(value);
    m_entering = false;
    m_entry.clear();
}

// Dropping the pending operator means that CE after an error starts afresh: 5 / 0 = CE 3 = gives
// 3. m_accumulator may keep an old number, because nothing reads it without a pending operator
// before it is set again.
void Calculator::fail()
{
    m_error = true;
    m_entering = false;
    m_entry.clear();
    m_pending = Op::None;
    m_lastOp = Op::None;
    m_value = 0;
}

void Calculator::digit(int d)
{
    if (m_error || d < 0 || d > 9) return;
    // The first digit after a result begins a new number and marks it as an operand for the
    // pending operator.
    if (!m_entering) {
        m_entry.clear();
        m_entering = true;
        m_fresh = true;
    }
    // The sign and the point do not count towards the limit, but the leading zero of "0.5" does.
    // Further digits are ignored.
    int digits = 0;
    for (QChar c : m_entry) digits += c.isDigit() ? 1 : 0;
    if (digits >= kMaxDigits) return;
    const QChar c = QChar(u'0' + d);
    // A lone zero is replaced, not extended: 0 then 7 gives "7", and "-0" then 7 gives "-7".
    if (m_entry == QLatin1String("0"))
        m_entry = c;
    else if (m_entry == QLatin1String("-0"))
        m_entry = QStringLiteral("-") + c;
    else
        m_entry += c;
}

void Calculator::decimalPoint()
{
    if (m_error) return;
    if (!m_entering) {
        m_entry = QStringLiteral("0");
        m_entering = true;
        m_fresh = true;
    }
    if (m_entry.isEmpty()) m_entry = QStringLiteral("0");
    if (!m_entry.contains(QLatin1Char('.'))) m_entry += QLatin1Char('.');
}

void Calculator::setOperator(Op op)
{
    if (m_error) return;
    const double v = current();
    // In 2 + 3 × the 3 is fresh, so 5 is calculated and "×" waits. A "-" pressed next finds
    // m_fresh false and just takes the place of "×".
    if (m_pending != Op::None && m_fresh) {
        bool ok = true;
        m_accumulator = apply(m_accumulator, m_pending, v, &ok);
        if (!ok) return fail();
    } else if (m_pending == Op::None) {
        m_accumulator = tidy(v);
    }
    // A second operator in a row only replaces the first.
    m_pending = op;
    m_fresh = false;
    show(m_accumulator);
}

void Calculator::equals()
{
    if (m_error) return;
    const double v = current();
    bool ok = true;
    // The operator and right operand are kept for a repeated "=": 2 + 3 = gives 5, and another "="
    // gives 5 + 3 = 8. With no second number typed, the shown one serves as both operands, so 5 +
    // = gives 10.
    if (m_pending != Op::None) {
        m_accumulator = apply(m_accumulator, m_pending, v, &ok);
        m_lastOp = m_pending;
        m_lastOperand = tidy(v);
        m_pending = Op::None;
    } else if (m_lastOp != Op::None) {
        m_accumulator = apply(v, m_lastOp, m_lastOperand, &ok);
    } else {
        m_accumulator = tidy(v);
    }
    if (!ok) return fail();
    m_fresh = false;
    show(m_accumulator);
}

void Calculator::percent()
{
    if (m_error) return;
    const double v = current();
    // The operator stays pending, so 200 + 10 % shows 20 and "=" then gives 220. In 200 × 10 % the
    // display becomes 0,1 and "=" gives 20.
    const bool ofFirst = m_pending == Op::Add || m_pending == Op::Subtract;
    show(ofFirst ? m_accumulator * v / 100 : v / 100);
    if (!m_error) m_fresh = true;
}

void Calculator::squareRoot()
{
    if (m_error) return;
    const double v = current();
    if (v < 0) return fail();
    show(std::sqrt(v));
    // The root counts as a new operand although nothing was typed: 2 + 9 @ followed by "+"
    // calculates 2 + 3 = 5.
    m_fresh = true;
}

void Calculator::reciprocal()
{
    if (m_error) return;
    const double v = current();
    if (v == 0) return fail();
    show(1 / v);
    m_fresh = true;
}

void Calculator::negate()
{
    if (m_error) return;
    // While typing, the sign is changed in the text itself so that more digits can follow: 5, n, 3
    // gives "-53".
    if (m_entering) {
        if (m_entry.startsWith(QLatin1Char('-')))
            m_entry.remove(0, 1);
        else
            m_entry.prepend(QLatin1Char('-'));
        return;
    }
    show(-m_value);
    m_fresh = true;
}

void Calculator::backspace()
{
    // Only a number being typed can be shortened; a result stays as it is.
    if (m_error || !m_entering) return;
    m_entry.chop(1);
    if (m_entry.isEmpty() || m_entry == QLatin1String("-")) m_entry = QStringLiteral("0");
}

void Calculator::clearEntry()
{
    // The pending operator and its left operand survive: 2 + 7 CE 3 = gives 5.
    m_error = false;
    m_entering = false;
    m_entry.clear();
    m_value = 0;
    m_fresh = true;
}

void Calculator::clear()
{
    clearEntry();
    m_accumulator = 0;
    m_pending = Op::None;
    m_lastOp = Op::None;
    m_lastOperand = 0;
}

void Calculator::memoryClear()
{
    m_memory = 0;
    m_hasMemory = false;
}

void Calculator::memoryRecall()
{
    if (m_error || !m_hasMemory) return;
    show(m_memory);
    m_fresh = true;
}

void Calculator::memoryStore()
{
    if (m_error) return;
    m_memory = tidy(current());
    // A separate flag is needed because a stored 0 is a valid memory that can be recalled.
    m_hasMemory = true;
    m_fresh = false;
    show(m_memory);
}

void Calculator::memoryAdd()
{
    if (m_error) return;
    const double sum = m_memory + current();
    // Checked before the assignment, so an overflow leaves the old memory intact.
    if (!std::isfinite(sum)) return fail();
    m_memory = tidy(sum);
    m_hasMemory = true;
    m_fresh = false;
    // Showing the same number again ends the typing: after 5 is added to the memory, a 3 starts a
    // new number and does not make 53.
    show(current());
}

void Calculator::memorySubtract()
{
    if (m_error) return;
    const double sum = m_memory - current();
    if (!std::isfinite(sum)) return fail();
    m_memory = tidy(sum);
    m_hasMemory = true;
    m_fresh = false;
    show(current());
}

bool Calculator::press(QChar key)
{
    if (key.isDigit()) {
        digit(key.digitValue());
        return true;
    }
    switch (key.unicode()) {
        case u',':
        case u'.':
            decimalPoint();
            return true;
        case u'+':
            setOperator(Op::Add);
            return true;
        case u'-':
            setOperator(Op::Subtract);
            return true;
        case u'*':
        case u'x':
        case u'×':
            setOperator(Op::Multiply);
            return true;
        case u'/':
        case u'÷':
            setOperator(Op::Divide);
            return true;
        case u'=':
            equals();
            return true;
        case u'%':
            percent();
            return true;
        case u'@':
            squareRoot();
            return true;
        case u'r':
            reciprocal();
            return true;
        case u'n':
            negate();
            return true;
        case u'<':
            backspace();
            return true;
        case u'e':
            clearEntry();
            return true;
        case u'c':
            clear();
            return true;
        default:
            return false;
    }
}

bool Calculator::press(const QString& keys)
{
    bool all = true;
    // press() stands before "&&" so that the keys after an unknown one are still carried out.
    for (QChar k : keys) all = press(k) && all;
    return all;
}

QString Calculator::display() const
{
    if (m_error) return kError;
    // The typed text is shown unformatted, since format() would drop the end of "1,50" or "2,".
    if (m_entering) {
        QString text = m_entry;
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        return text;
    }
    return format(m_value);
}

}  // namespace nor::shell
