/*
 * Filters dataset rows by a list of conditions on fields, and can also express that list as an SQL
 * condition or as readable text. accepts() fetches a row's cell for each condition and leaves the
 * decision to matches(); a row must pass them all. toSql() walks the same list and builds a
 * parameterised test for each condition, following the same treatment of blank cells and unusable
 * input. Field names are stored in capitals by set(), which is what clear() and has() compare
 * against.
 */
#include "datagridfilter.h"

#include "datagridorder.h"
#include "dataset.h"
#include "displayformat.h"
#include "gridtexts.h"
#include "typeddate.h"

#include <QDate>
#include <QDateTime>

namespace nor {
namespace {

// Text made only of spaces counts as blank, as does null; a number 0 does not.
bool isBlank(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// The typed text in the column's kind: a number, a day, or the folded text;
// invalid when it is no value of that kind.
QVariant typedAs(const QVariant& sample, const QString& text)
{
    // The kind comes from the cell being tested, so the same typed text is read as a number beside
    // a numeric cell and as a day beside a date cell.
    if (isNumber(sample)) {
        bool ok = false;
        const double n = displayformat::parseNumber(text.trimmed(), &ok);
        return ok ? QVariant(n) : QVariant();
    }
    if (isDate(sample)) {
        const QDate d = displayformat::parseDate(text);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    return text;
}

// Brings a cell to the form typedAs() gives the typed text. A date-time loses its time, so a cell
// of 5 March 14:30 equals a typed 5 March; every numeric type becomes a double.
QVariant comparable(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (isNumber(v)) return v.toDouble();
    return v;
}

}  // namespace

const QList<GridFilter::Op>& GridFilter::customOps()
{
    // Op::Value is left out of this list; it compares with a cell's value rather than with typed
    // text.
    static const QList<Op> ops = {Op::Equals,   Op::NotEquals,      Op::Less,       Op::LessOrEqual,
                                  Op::Greater,  Op::GreaterOrEqual, Op::BeginsWith, Op::NotBeginsWith,
                                  Op::EndsWith, Op::NotEndsWith,    Op::Contains,   Op::NotContains,
                                  Op::Blank,    Op::NotBlank};
    return ops;
}

QString GridFilter::opText(Op op)
{
    const auto tr = [](const char* english) { return gridtexts::cxGridToTr(QString::fromLatin1(english)); };
    switch (op) {
        case Op::Equals:
        case Op::Value:
            return tr("equals");
        case Op::NotEquals:
            return tr("does not equal");
        case Op::Less:
            return tr("is less than");
        case Op::LessOrEqual:
            return tr("is less than or equal to");
        case Op::Greater:
            return tr("is greater than");
        case Op::GreaterOrEqual:
            return tr("is greater than or equal to");
        case Op::BeginsWith:
            return tr("begins with");
        case Op::NotBeginsWith:
            return tr("does not begin with");
        case Op::EndsWith:
            return tr("ends with");
        case Op::NotEndsWith:
            return tr("does not end with");
        case Op::Contains:
            return tr("contains");
        case Op::NotContains:
            return tr("does not contain");
        case Op::Blank:
            return tr("(Blanks)");
        case Op::NotBlank:
            return tr("(NonBlanks)");
    }
    return {};
}

void GridFilter::set(const Condition& condition)
{
    // Removing the field's earlier condition first makes the new one a replacement, and puts it at
    // the end of the list.
    clear(condition.field);
    m_conditions.append(condition);
    m_conditions.last().field = condition.field.toUpper();
}

void GridFilter::clear(const QString& field)
{
    const QString f = field.toUpper();
    m_conditions.removeIf([&f](const Condition& c) { return c.field == f; });
}

bool GridFilter::has(const QString& field) const
{
    const QString f = field.toUpper();
    for (const Condition& c : m_conditions)
        if (c.field == f) return true;
    return false;
}

bool GridFilter::matches(const Condition& condition, const QVariant& value)
{
    // These three are settled before the blank test below, because a blank cell can be a match for
    // them.
    switch (condition.op) {
        case Op::Blank:
            return isBlank(value);
        case Op::NotBlank:
            return !isBlank(value);
        case Op::Value:
            return gridorder::groupKey(value) == gridorder::groupKey(condition.value);
        default:
            break;
    }
    const QString typed = condition.value.toString();
    const bool negated = condition.op == Op::NotEquals || condition.op == Op::NotBeginsWith ||
                         condition.op == Op::NotEndsWith || condition.op == Op::NotContains;
    // A blank cell therefore fails "is less than 5" but passes "does not equal 5".
    if (isBlank(value)) return negated;  // an empty cell equals, begins or holds nothing typed
    const bool textOp = condition.op == Op::BeginsWith || condition.op == Op::NotBeginsWith ||
                        condition.op == Op::EndsWith || condition.op == Op::NotEndsWith ||
                        condition.op == Op::Contains || condition.op == Op::NotContains;
    if (textOp) {
        // The text as the grid shows it, by the Turkish rules.
        const QString cell = gridorder::foldTurkish(displayformat::formatValue(value));
        const QString wanted = gridorder::foldTurkish(typed);
        bool hit = false;
        if (condition.op == Op::BeginsWith || condition.op == Op::NotBeginsWith)
            hit = cell.startsWith(wanted);
        else if (condition.op == Op::EndsWith || condition.op == Op::NotEndsWith)
            hit = cell.endsWith(wanted);
        else
            hit = cell.contains(wanted);
        return negated ? !hit : hit;
    }
    const QVariant wanted = typedAs(value, typed);
    // With "abc" typed against a numeric cell, "equals" and every ordering test fail, while "does
    // not equal" passes.
    if (!wanted.isValid()) return negated;  // no value of the column's kind
    // The sign places the cell against the typed value: a cell of 3 against a typed 5 counts as
    // less when the result is below zero.
    const int c = gridorder::compareValues(comparable(value), wanted);
    switch (condition.op) {
        case Op::Equals:
            return c == 0;
        case Op::NotEquals:
            return c != 0;
        case Op::Less:
            return c < 0;
        case Op::LessOrEqual:
            return c <= 0;
        case Op::Greater:
            return c > 0;
        case Op::GreaterOrEqual:
            return c >= 0;
        default:
            return false;
    }
}

bool GridFilter::accepts(const Dataset& dataset, int row) const
{
    // With no conditions every row passes. A condition on a field this dataset lacks is skipped
    // rather than failed, so it hides nothing.
    for (const Condition& c : m_conditions) {
        const int column = dataset.fieldIndex(c.field);
        if (column < 0) continue;
        if (!matches(c, dataset.value(row, column))) return false;
    }
    return true;
}

namespace {

// The loop tests the first character again, so it must be a letter from A to Z and not just any
// letter. CUST_NO passes; 2ND, A B and an empty name do not.
bool isPlainName(const QString& name)
{
    if (name.isEmpty() || !name.at(0).isLetter()) return false;
    for (const QChar c : name)
        if (!(c.isDigit() || c == QLatin1Char('_') || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))) return false;
    return true;
}

// A LIKE pattern's own characters taken literally (escaped with "\").
QString likeLiteral(const QString& text)
{
    // The backslash is escaped as well, or one in the text would act on the character after it.
    // The text 50%_a becomes 50\%\_a.
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

}  // namespace

GridFilter::Sql GridFilter::toSql(const Dataset& dataset, const QString& prefix) const
{
    // Column names go into the SQL text itself, since a name cannot be a parameter; typed and
    // chosen values go in through bind().
    Sql out;
    QStringList parts;
    for (const Condition& c : m_conditions) {
        const int column = dataset.fieldIndex(c.field);
        if (column < 0) continue;
        // Only a name the dataset read from the server, and only a plain one, goes into the text.
        const QString col = dataset.fieldInfo(column).name.toUpper();
        if (!isPlainName(col)) continue;
        const FieldType type = dataset.fieldInfo(column).type;
        const bool text = type == FieldType::Text;
        // Numbers each parameter by how many exist already, so prefix F gives :F1, then :F2. Each
        // call adds a parameter, so it belongs only where the returned name ends up in the SQL.
        const auto bind = [&](const QVariant& value) {
            const QString name = prefix + QString::number(out.params.size() + 1);
            out.params.insert(name, value);
            return QLatin1Char(':') + name;
        };
        // A text column can hold an empty string as well as null, so both count as blank. The
        // brackets keep the pair together when "not" or "and" stands next to it.
        const QString blank =
            text ? QStringLiteral("(%1 is null or %1 = '')").arg(col) : col + QStringLiteral(" is null");
        const bool negated =
            c.op == Op::NotEquals || c.op == Op::NotBeginsWith || c.op == Op::NotEndsWith || c.op == Op::NotContains;
        // As the grid: an empty cell equals, begins or holds nothing typed, so
        // every negated condition keeps it.
        const auto held = [&](const QString& test) {
            return negated ? QStringLiteral("(%1 or %2)").arg(blank, test) : test;
        };
        // Callers pass the positive test and the negation is added here, so each pair of operators
        // can share one case: (QTY is null or not (QTY containing :F1)).
        const auto textTest = [&](const QString& test) {
            return held(negated ? QStringLiteral("not (%1)").arg(test) : test);
        };
        const QString typed = c.value.toString();
        switch (c.op) {
            case Op::Blank:
                parts << blank;
                continue;
            case Op::NotBlank:
                parts << QStringLiteral("not ") + blank;
                continue;
            case Op::Value:
                // A null value needs the blank test, because "= null" matches no row.
                parts << (c.value.isNull() ? blank : QStringLiteral("%1 = %2").arg(col, bind(c.value)));
                continue;
            case Op::BeginsWith:
            case Op::NotBeginsWith:
                // "starting with" and "containing" have no wildcards, so their text is bound as
                // typed; only the "like" below needs likeLiteral().
                parts << textTest(QStringLiteral("%1 starting with %2").arg(col, bind(typed)));
                continue;
            case Op::EndsWith:
            case Op::NotEndsWith:
                // Only the leading % is a wildcard. A typed 50% is bound as %50\%, which finds
                // texts ending in 50%.
                parts << textTest(
                    QStringLiteral("%1 like %2 escape '\\'").arg(col, bind(QLatin1Char('%') + likeLiteral(typed))));
                continue;
            case Op::Contains:
            case Op::NotContains:
                parts << textTest(QStringLiteral("%1 containing %2").arg(col, bind(typed)));
                continue;
            default:
                break;
        }
        // Only the six comparisons get this far. For a text column the typed text is bound as it
        // stands; the other kinds are converted so that the parameter has the column's type.
        QVariant value = typed;
        if (type == FieldType::Integer || type == FieldType::Float) {
            bool ok = false;
            const double n = displayformat::parseNumber(typed.trimmed(), &ok);
            value = ok ? QVariant(n) : QVariant();
        } else if (type == FieldType::Date || type == FieldType::DateTime) {
            const QDate d = displayformat::parseDate(typed);
            value = d.isValid() ? QVariant(d) : QVariant();
        }
        // A typed text that is no value of the column's kind matches no row (all rows when negated).
        if (!value.isValid()) {
            // Nothing is bound here, so the SQL and the parameters stay in step.
            parts << (negated ? QStringLiteral("1=1") : QStringLiteral("1=0"));
            continue;
        }
        // The default serves Op::Equals, the one comparison without a case of its own below.
        const char* op = "=";
        switch (c.op) {
            case Op::NotEquals:
                op = "<>";
                break;
            case Op::Less:
                op = "<";
                break;
            case Op::LessOrEqual:
                op = "<=";
                break;
            case Op::Greater:
                op = ">";
                break;
            case Op::GreaterOrEqual:
                op = ">=";
                break;
            default:
                break;
        }
        parts << held(QStringLiteral("%1 %2 %3").arg(col, QLatin1String(op), bind(value)));
    }
    // The result is empty when no condition produced a test, so a caller must not put "where" or
    // "and" before it unchecked.
    out.sql = parts.join(QStringLiteral(" and "));
    return out;
}

QString GridFilter::text() const
{
    QStringList parts;
    for (const Condition& c : m_conditions) {
        const QString name = c.caption.isEmpty() ? c.field : c.caption;
        // The blank tests take no operand, so only their name and operator are written; the others
        // add the value as the grid formats it.
        if (c.op == Op::Blank || c.op == Op::NotBlank)
            parts << name + QLatin1Char(' ') + opText(c.op);
        else
            parts << QStringLiteral("%1 %2 %3").arg(name, opText(c.op), displayformat::formatValue(c.value));
    }
    return parts.join(QLatin1Char(' ') + gridtexts::cxGridToTr(QStringLiteral("and")) + QLatin1Char(' '));
}

}  // namespace nor
