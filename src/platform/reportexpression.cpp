/*
 * Parses the text of a report expression into a tree of nodes, binds the names in it to data, and
 * computes its value for the current row as a QVariant. A recursive-descent parser builds the tree
 * when an expression is constructed. bind() must then run once before evaluate(), because it fills
 * in the references and aggregate ids that evaluation hands to the context. Binding also moves the
 * argument of an aggregate out of the tree into an expression of its own, so the tree looks
 * different before and after. Evaluation changes nothing in the expression; the same static
 * helpers decide there and in the formatting code what counts as a number.
 */
#include "reportexpression.h"

#include "decimal.h"
#include "displayformat.h"
#include "moneycolumns.h"
#include "reporterror.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace nor {

// One tagged struct serves every kind of node, and op decides which members mean something.
// Operators keep their operands in args from left to right: one for Neg and Not, two for the
// arithmetic, comparison and logical ones.
struct ReportExpression::Node {
    enum class Op { Const, Name, Neg, Not, Add, Sub, Mul, Div, Eq, Ne, Lt, Le, Gt, Ge, And, Or, Call, Aggregate };
    Op op = Op::Const;
    QVariant value;
    QString alias, name;  // Name: as written; Call: function name
    // Stays at Kind::None until bindNode() has resolved the name; a name of that kind evaluates to
    // a null value.
    ReportRef ref;
    std::vector<std::unique_ptr<Node>> args;
    ReportAggregateKind aggregate = ReportAggregateKind::Sum;
    ReportExpression* argument = nullptr;  // Aggregate: its argument (owned by the expression)
    // Handed out by the resolver during binding and passed back to the context in eval(); -1 means
    // not yet bound.
    int aggregateId = -1;
};

namespace {

using Node = ReportExpression::Node;
using Op = Node::Op;

// The parser rejects a call to a function that is not listed here. A new function needs an entry
// here and a branch in call(), which returns null for a name it does not handle.
const char* const kFunctions[] = {"IF",  "FORMATFLOAT", "FORMATDATETIME", "UPPER", "LOWER", "TRIM", "ROUND",
                                  "ABS", "STR"};

struct AggregateName {
    const char* name;
    ReportAggregateKind kind;
};
// Matched against the upper-cased word before kFunctions is looked at, so a name present in both
// tables would be read as an aggregate.
const AggregateName kAggregates[] = {{"SUM", ReportAggregateKind::Sum}, {"COUNT", ReportAggregateKind::Count},
                                     {"AVG", ReportAggregateKind::Avg}, {"MIN", ReportAggregateKind::Min},
                                     {"MAX", ReportAggregateKind::Max}, {"RUNSUM", ReportAggregateKind::RunningSum}};

// The parser holds a single token of lookahead. For strings and quoted names, text is the content
// without the quotes and with doubled quotes already reduced; number has a meaning for
// Kind::Number alone.
struct Token {
    enum class Kind { End, Number, String, Ident, Quoted, Symbol };
    Kind kind = Kind::End;
    QString text;
    double number = 0;
    int pos = 0;
};

// Each grammar level is a method that calls the next tighter one: OR, AND, NOT, comparison,
// additive, multiplicative, unary, primary. A method starts with m_tok on its first token and
// leaves it on the first token it did not consume. The text is held by reference, so it must
// outlive the parser.
class Parser {
public:
    // Reading the first token here establishes the lookahead the grammar methods rely on. It can
    // already throw, for example on an unclosed quote at the start.
    explicit Parser(const QString& text) : m_text(text) { advance(); }

    std::unique_ptr<Node> parse()
    {
        // orExpr() stops quietly at a token it cannot use, so the check for End is what rejects
        // trailing input such as the second number in "1 2".
        auto node = orExpr();
        if (m_tok.kind != Token::Kind::End) fail(QStringLiteral("beklenmeyen \"%1\"").arg(m_tok.text));
        return node;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        // Positions are kept from 0 and shown from 1. They point at the start of the current
        // token, not at the place inside it where scanning stopped.
        throw ReportError(
            ReportError::Kind::Expression,
            QStringLiteral("Rapor ifadesi hatalı: %1 (%2, konum %3)").arg(m_text, what).arg(m_tok.pos + 1));
    }

    static bool identChar(QChar c)
    {
        // Digits are accepted here, but advance() tests for a number first, so a name can contain
        // a digit and not begin with one: A1 is one name, 1A is the number 1 followed by the name
        // A.
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$');
    }

    void advance()
    {
        const qsizetype n = m_text.size();
        while (m_pos < n && m_text.at(m_pos).isSpace()) ++m_pos;
        m_tok = Token{};
        // Set before the token is scanned, so that a failure within it is reported at its first
        // character.
        m_tok.pos = static_cast<int>(m_pos);
        // The fresh token already has Kind::End, so running out of text needs no further marking,
        // and further calls keep returning End.
        if (m_pos >= n) return;
        const QChar c = m_text.at(m_pos);
        // A dot begins a number only when a digit follows. In alias.NAME the dot therefore stays a
        // symbol, while .5 is read as 0.5.
        if (c.isDigit() || (c == QLatin1Char('.') && m_pos + 1 < n && m_text.at(m_pos + 1).isDigit())) {
            const qsizetype start = m_pos;
            while (m_pos < n && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == QLatin1Char('.'))) ++m_pos;
            m_tok.kind = Token::Kind::Number;
            m_tok.text = m_text.mid(start, m_pos - start);
            bool ok = false;
            // The scan above takes any run of digits and dots, and this conversion is what refuses
            // a malformed one such as 1.2.3.
            m_tok.number = m_tok.text.toDouble(&ok);
            if (!ok) fail(QStringLiteral("sayı okunamadı"));
            return;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // 'text' is a literal, "NAME" a quoted field name; a doubled quote stands for itself.
            QString s;
            ++m_pos;
            for (;;) {
                if (m_pos >= n) fail(QStringLiteral("kapanmayan tırnak"));
                if (m_text.at(m_pos) == c) {
                    // Two quotes in a row add one and scanning goes on: 'a''b' gives a'b. Only the
                    // quote character that opened the text is treated so; the other kind is
                    // ordinary content.
                    if (m_pos + 1 < n && m_text.at(m_pos + 1) == c) {
                        s += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                s += m_text.at(m_pos++);
            }
            m_tok.kind = c == QLatin1Char('\'') ? Token::Kind::String : Token::Kind::Quoted;
            m_tok.text = s;
            return;
        }
        if (identChar(c)) {
            const qsizetype start = m_pos;
            while (m_pos < n && identChar(m_text.at(m_pos))) ++m_pos;
            m_tok.kind = Token::Kind::Ident;
            m_tok.text = m_text.mid(start, m_pos - start);
            return;
        }
        // Two-character operators are tried before single characters; otherwise <= would arrive as
        // < followed by = and the comparison would fail to parse.
        const QString two = m_text.mid(m_pos, 2);
        if (two == QLatin1String("<=") || two == QLatin1String(">=") || two == QLatin1String("<>")) {
            m_tok.kind = Token::Kind::Symbol;
            m_tok.text = two;
            m_pos += 2;
            return;
        }
        if (QStringLiteral("+-*/()[],.=<>").contains(c)) {
            m_tok.kind = Token::Kind::Symbol;
            m_tok.text = c;
            ++m_pos;
            return;
        }
        fail(QStringLiteral("beklenmeyen karakter \"%1\"").arg(c));
    }

    bool isSymbol(const char* s) const { return m_tok.kind == Token::Kind::Symbol && m_tok.text == QLatin1String(s); }
    bool isKeyword(const char* s) const
    {
        return m_tok.kind == Token::Kind::Ident && m_tok.text.compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
    }
    void expect(const char* s)
    {
        if (!isSymbol(s)) fail(QStringLiteral("\"%1\" bekleniyordu").arg(QLatin1String(s)));
        advance();
    }

    // Takes ownership of both operands and keeps their order, which eval() depends on for
    // subtraction, division and the ordering comparisons.
    static std::unique_ptr<Node> binary(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        auto n = std::make_unique<Node>();
        n->op = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    std::unique_ptr<Node> orExpr()
    {
        auto a = andExpr();
        // The loop makes the operator left-associative: A OR B OR C becomes (A OR B) OR C.
        while (isKeyword("OR")) {
            advance();
            a = binary(Op::Or, std::move(a), andExpr());
        }
        return a;
    }

    std::unique_ptr<Node> andExpr()
    {
        auto a = notExpr();
        while (isKeyword("AND")) {
            advance();
            a = binary(Op::And, std::move(a), notExpr());
        }
        return a;
    }

    std::unique_ptr<Node> notExpr()
    {
        if (isKeyword("NOT")) {
            advance();
            auto n = std::make_unique<Node>();
            n->op = Op::Not;
            // Recursing into notExpr() allows NOT NOT A. As comparison() lies below it, NOT A = B
            // means NOT (A = B).
            n->args.push_back(notExpr());
            return n;
        }
        return comparison();
    }

    // Takes at most one comparison, so comparisons do not chain: in A < B < C the second < is left
    // over and ends in a parse error. Parentheses make such a nesting possible.
    std::unique_ptr<Node> comparison()
    {
        auto a = additive();
        static const std::pair<const char*, Op> ops[] = {{"=", Op::Eq},  {"<>", Op::Ne}, {"<", Op::Lt},
                                                         {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
        for (const auto& [sym, op] : ops) {
            if (isSymbol(sym)) {
                advance();
                return binary(op, std::move(a), additive());
            }
        }
        return a;
    }

    std::unique_ptr<Node> additive()
    {
        auto a = multiplicative();
        for (;;) {
            if (isSymbol("+")) {
                advance();
                a = binary(Op::Add, std::move(a), multiplicative());
            } else if (isSymbol("-")) {
                advance();
                // The right operand comes from the tighter level and the loop folds to the left,
                // so 10 - 3 - 2 is (10 - 3) - 2 = 5 and not 9.
                a = binary(Op::Sub, std::move(a), multiplicative());
            } else {
                return a;
            }
        }
    }

    std::unique_ptr<Node> multiplicative()
    {
        auto a = unary();
        for (;;) {
            if (isSymbol("*")) {
                advance();
                a = binary(Op::Mul, std::move(a), unary());
            } else if (isSymbol("/")) {
                advance();
                a = binary(Op::Div, std::move(a), unary());
            } else {
                return a;
            }
        }
    }

    std::unique_ptr<Node> unary()
    {
        if (isSymbol("-")) {
            advance();
            auto n = std::make_unique<Node>();
            n->op = Op::Neg;
            // The sign binds tighter than * and /, so -A * B is (-A) * B. Repeated signs nest, and
            // a unary plus leaves no node behind.
            n->args.push_back(unary());
            return n;
        }
        if (isSymbol("+")) {
            advance();
            return unary();
        }
        return primary();
    }

    std::unique_ptr<Node> primary()
    {
        // A new node has Op::Const, so the number and string cases need to set nothing but the
        // value.
        auto n = std::make_unique<Node>();
        switch (m_tok.kind) {
            case Token::Kind::Number:
                n->value = m_tok.number;
                advance();
                return n;
            case Token::Kind::String:
                n->value = m_tok.text;
                advance();
                return n;
            case Token::Kind::Quoted:
                return name();
            case Token::Kind::Ident: {
                const QString ident = m_tok.text;
                const QString word = ident.toUpper();
                advance();
                // A word is a function or aggregate only when a parenthesis follows, so a field
                // may be called SUM or DATE without clashing.
                if (!isSymbol("(")) return nameAfter(ident);
                advance();
                std::vector<std::unique_ptr<Node>> args;
                if (!isSymbol(")")) {
                    args.push_back(orExpr());
                    while (isSymbol(",")) {
                        advance();
                        args.push_back(orExpr());
                    }
                }
                expect(")");
                for (const AggregateName& a : kAggregates) {
                    if (word == QLatin1String(a.name)) {
                        // COUNT alone may stand without an argument, which reaches the resolver as
                        // a null argument. Functions get no such check; call() treats their
                        // missing arguments as null.
                        if (args.size() > 1 || (args.empty() && a.kind != ReportAggregateKind::Count))
                            fail(QStringLiteral("%1 tek bir ifade alır").arg(word));
                        n->op = Op::Aggregate;
                        n->aggregate = a.kind;
                        n->args = std::move(args);
                        return n;
                    }
                }
                bool known = false;
                for (const char* f : kFunctions) known = known || word == QLatin1String(f);
                if (!known) fail(QStringLiteral("bilinmeyen işlev %1").arg(word));
                n->op = Op::Call;
                n->name = word;
                n->args = std::move(args);
                return n;
            }
            case Token::Kind::Symbol:
                if (isSymbol("(")) {
                    advance();
                    auto inner = orExpr();
                    expect(")");
                    return inner;
                }
                // Square brackets group exactly as parentheses do, which is why [BORC] gives the
                // same tree as BORC and a whole expression may stand between them.
                if (isSymbol("[")) {
                    advance();
                    auto inner = orExpr();
                    expect("]");
                    return inner;
                }
                break;
            case Token::Kind::End:
                break;
        }
        fail(m_tok.kind == Token::Kind::End ? QStringLiteral("ifade eksik")
                                            : QStringLiteral("beklenmeyen \"%1\"").arg(m_tok.text));
    }

    // A name is `NAME`, `"NAME"`, `alias.NAME` or `alias."NAME"`.
    std::unique_ptr<Node> name()
    {
        const QString first = m_tok.text;
        advance();
        return nameAfter(first);
    }

    // Expects the first part to be consumed already. One dot at most is taken, so in A.B.C the
    // second dot is left over and ends in a parse error.
    std::unique_ptr<Node> nameAfter(const QString& first)
    {
        auto n = std::make_unique<Node>();
        n->op = Op::Name;
        n->name = first;
        if (isSymbol(".")) {
            advance();
            if (m_tok.kind != Token::Kind::Ident && m_tok.kind != Token::Kind::Quoted)
                fail(QStringLiteral("alan adı bekleniyordu"));
            n->alias = first;
            n->name = m_tok.text;
            advance();
        }
        return n;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    Token m_tok;
};

// The test behind IF, NOT, AND and OR. Text holding a number is judged by its value, so "0" is
// false while "abc" is true; null and empty text are false.
bool truthy(const QVariant& v)
{
    if (v.isNull()) return false;
    if (v.metaType().id() == QMetaType::Bool) return v.toBool();
    if (ReportExpression::isNumeric(v)) return ReportExpression::toNumber(v) != 0;
    return !v.toString().isEmpty();
}

bool isTextual(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QString && !v.isNull();
}

// Returns -1, 0 or 1 for numbers and dates and the sign of a text comparison otherwise. Null
// counts as 0 beside a number. Two texts that both hold numbers compare by value, so "10" is
// greater than "9"; if one is not a number, both compare as case-sensitive text.
int compare(const QVariant& a, const QVariant& b)
{
    if ((ReportExpression::isNumeric(a) || a.isNull()) && (ReportExpression::isNumeric(b) || b.isNull())) {
        const double x = ReportExpression::toNumber(a), y = ReportExpression::toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const bool da = a.metaType().id() == QMetaType::QDateTime || a.metaType().id() == QMetaType::QDate;
    const bool db = b.metaType().id() == QMetaType::QDateTime || b.metaType().id() == QMetaType::QDate;
    if (da && db) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString());
}

QString dateFormat(QString pattern)
{
    // Layouts may use the historic spelling: "dd.mm.yyyy" for the month and "nn" for minutes.
    if (!pattern.contains(QLatin1Char('h'), Qt::CaseInsensitive))
        return pattern.replace(QLatin1String("mm"), QLatin1String("MM"));
    if (pattern.contains(QLatin1String("nn"))) {
        // The months must be converted first. "dd.mm.yyyy hh:nn" becomes "dd.MM.yyyy hh:mm"; in
        // the opposite order the minutes just written as mm would be turned into months as well.
        pattern.replace(QLatin1String("mm"), QLatin1String("MM"));
        pattern.replace(QLatin1String("nn"), QLatin1String("mm"));
    }
    return pattern;
}

// Works on arguments that eval() has already computed, so IF evaluates both of its branches and
// merely picks one.
QVariant call(const Node& n, const std::vector<QVariant>& a)
{
    // A missing argument reads as null: IF(A, 1) gives null when A is false, and ROUND(X) rounds
    // to 0 decimals.
    auto arg = [&](size_t i) { return i < a.size() ? a[i] : QVariant(); };
    const QString& f = n.name;
    if (f == QLatin1String("IF")) return truthy(arg(0)) ? arg(1) : arg(2);
    if (f == QLatin1String("FORMATFLOAT")) {
        // Amounts of several currencies print a line each, with their currency.
        if (CurrencyAmounts::holds(arg(1)))
            return arg(1).value<CurrencyAmounts>().text(arg(0).toString(), QStringLiteral("\n"));
        return displayformat::formatNumber(ReportExpression::toNumber(arg(1)), arg(0).toString());
    }
    if (f == QLatin1String("FORMATDATETIME")) return arg(1).toDateTime().toString(dateFormat(arg(0).toString()));
    // Turkish casing pairs i with İ and ı with I, which the locale-independent QString::toUpper()
    // does not do.
    if (f == QLatin1String("UPPER")) return QLocale(QLocale::Turkish).toUpper(arg(0).toString());
    if (f == QLatin1String("LOWER")) return QLocale(QLocale::Turkish).toLower(arg(0).toString());
    if (f == QLatin1String("TRIM")) return arg(0).toString().trimmed();
    if (f == QLatin1String("ROUND")) {
        const int decimals = static_cast<int>(ReportExpression::toNumber(arg(1)));
        if (CurrencyAmounts::holds(arg(0)))
            return arg(0)
                .value<CurrencyAmounts>()
                .map([decimals](double v) { return roundHalfAway(v, decimals); })
                .toVariant();
        return roundHalfAway(ReportExpression::toNumber(arg(0)), decimals);
    }
    if (f == QLatin1String("ABS")) {
        if (CurrencyAmounts::holds(arg(0)))
            return arg(0).value<CurrencyAmounts>().map([](double v) { return std::abs(v); }).toVariant();
        return std::abs(ReportExpression::toNumber(arg(0)));
    }
    if (f == QLatin1String("STR")) return ReportExpression::format(arg(0), QString());
    return {};
}

// Walks the tree recursively and asks the context for whatever depends on the row, the page or an
// aggregate. Operators with their own case return from the switch; the binary ones fall out of it
// and share the operand evaluation below.
QVariant eval(const Node& n, const ReportEvalContext& c)
{
    switch (n.op) {
        case Op::Const:
            return n.value;
        case Op::Name:
            switch (n.ref.kind) {
                case ReportRef::Kind::Field:
                    return c.field(n.ref.source, n.ref.field);
                case ReportRef::Kind::Variable:
                    return c.variable(n.ref.variable);
                case ReportRef::Kind::Builtin:
                    return c.builtin(n.ref.builtin);
                case ReportRef::Kind::Currency:
                    return c.currency(n.ref.source);
                case ReportRef::Kind::None:
                    return {};
            }
            return {};
        case Op::Aggregate:
            // The argument is not evaluated here. Whoever implements the context accumulates it
            // and answers by the id given out at binding.
            return c.aggregate(n.aggregateId);
        case Op::Neg: {
            const QVariant v = eval(*n.args[0], c);
            if (CurrencyAmounts::holds(v))
                return v.value<CurrencyAmounts>().map([](double x) { return -x; }).toVariant();
            return -ReportExpression::toNumber(v);
        }
        case Op::Not:
            return !truthy(eval(*n.args[0], c));
        case Op::And:
            // The right side is evaluated only if the left leaves the result open, and the result
            // is a bool, not one of the operands.
            return truthy(eval(*n.args[0], c)) && truthy(eval(*n.args[1], c));
        case Op::Or:
            return truthy(eval(*n.args[0], c)) || truthy(eval(*n.args[1], c));
        case Op::Call: {
            std::vector<QVariant> args;
            for (const auto& a : n.args) args.push_back(eval(*a, c));
            return call(n, args);
        }
        default:
            break;
    }
    const QVariant a = eval(*n.args[0], c), b = eval(*n.args[1], c);
    // Amounts of several currencies add and subtract currency by currency and scale by a number.
    if (CurrencyAmounts::holds(a) || CurrencyAmounts::holds(b)) {
        const CurrencyAmounts p = CurrencyAmounts::fromValue(a), q = CurrencyAmounts::fromValue(b);
        switch (n.op) {
            case Op::Add:
                return (p + q).toVariant();
            case Op::Sub:
                return (p - q).toVariant();
            case Op::Mul:
                if (CurrencyAmounts::holds(a))
                    return p.map([y = ReportExpression::toNumber(b)](double v) { return v * y; }).toVariant();
                return q.map([x = ReportExpression::toNumber(a)](double v) { return v * x; }).toVariant();
            case Op::Div:
                // Dividing by zero skips this branch and reaches the plain division below, which
                // gives the number 0 in place of a list of amounts.
                if (CurrencyAmounts::holds(a) && ReportExpression::toNumber(b) != 0.0)
                    return p.map([y = ReportExpression::toNumber(b)](double v) { return v / y; }).toVariant();
                break;
            default:
                break;
        }
    }
    const double x = ReportExpression::toNumber(a), y = ReportExpression::toNumber(b);
    switch (n.op) {
        case Op::Add:
            // Texts join; a date plus a number moves by days.
            if ((isTextual(a) && !ReportExpression::isNumeric(a)) || (isTextual(b) && !ReportExpression::isNumeric(b)))
                return ReportExpression::format(a, {}) + ReportExpression::format(b, {});
            // The fraction of a day is dropped, so adding 1.9 moves the date by one day. The date
            // has to be the left operand.
            if (a.metaType().id() == QMetaType::QDateTime) return a.toDateTime().addDays(static_cast<qint64>(y));
            return x + y;
        case Op::Sub:
            if (a.metaType().id() == QMetaType::QDateTime && b.metaType().id() == QMetaType::QDateTime)
                return static_cast<double>(b.toDateTime().daysTo(a.toDateTime()));
            return x - y;
        case Op::Mul:
            return x * y;
        case Op::Div:
            // A zero divisor gives 0, so a ratio over an empty total prints as a number instead of
            // infinity.
            return y == 0 ? QVariant(0.0) : QVariant(x / y);
        case Op::Eq:
            return compare(a, b) == 0;
        case Op::Ne:
            return compare(a, b) != 0;
        case Op::Lt:
            return compare(a, b) < 0;
        case Op::Le:
            return compare(a, b) <= 0;
        case Op::Gt:
            return compare(a, b) > 0;
        case Op::Ge:
            return compare(a, b) >= 0;
        default:
            return {};
    }
}

// Gathers the distinct sources of the fields below a node, in order of first appearance. It needs
// bound nodes, since the source is unknown before.
void collectSources(const Node& n, std::vector<int>& out)
{
    if (n.op == Op::Name && n.ref.kind == ReportRef::Kind::Field &&
        std::find(out.begin(), out.end(), n.ref.source) == out.end())
        out.push_back(n.ref.source);
    for (const auto& a : n.args) collectSources(*a, out);
}

// Depth-first search that stops at the first match. It sees just what is still in args, so the
// bound arguments of aggregates have to be searched separately.
template <typename P>
bool any(const Node& n, P pred)
{
    if (pred(n)) return true;
    for (const auto& a : n.args)
        if (any(*a, pred)) return true;
    return false;
}

}  // namespace

ReportExpression::ReportExpression(const QString& text) : m_text(text)
{
    // The parser keeps a reference to what it is given, hence the member and not a temporary; it
    // is gone again once the tree is built.
    Parser parser(m_text);
    m_root = parser.parse();
}

// Used by bindNode() to turn an aggregate's argument into an expression. It receives the text of
// the whole expression, so an error inside the argument still quotes what the user wrote.
ReportExpression::ReportExpression(std::unique_ptr<Node> root, const QString& text)
    : m_text(text), m_root(std::move(root))
{}
// The destructor and the moves are defined here because Node is incomplete in the header and
// unique_ptr needs the full type to delete it.
ReportExpression::~ReportExpression() = default;
ReportExpression::ReportExpression(ReportExpression&&) noexcept = default;
ReportExpression& ReportExpression::operator=(ReportExpression&&) noexcept = default;

void ReportExpression::bind(ReportResolver& resolver)
{
    bindNode(*m_root, resolver);
}

// Resolves names from left to right and throws at the first unknown one. It must not run twice on
// a tree: the first pass takes the arguments out of the aggregates, so a second would register
// SUM(X) as if it had none.
void ReportExpression::bindNode(Node& n, ReportResolver& resolver)
{
    if (n.op == Op::Name) {
        if (!resolver.resolve(n.alias, n.name, &n.ref)) {
            const QString name = n.alias.isEmpty() ? n.name : n.alias + QLatin1Char('.') + n.name;
            throw ReportError(ReportError::Kind::Expression,
                              QStringLiteral("Rapor ifadesinde bilinmeyen alan: %1 (%2)").arg(name, m_text));
        }
        return;
    }
    if (n.op == Op::Aggregate) {
        std::vector<int> sources;
        ReportExpression* argument = nullptr;
        if (!n.args.empty()) {
            auto arg = std::unique_ptr<ReportExpression>(new ReportExpression(std::move(n.args[0]), m_text));
            n.args.clear();
            // The argument is bound before the aggregate is registered, so the resolver receives
            // one it can evaluate. An aggregate nested inside is registered before the outer one
            // for the same reason.
            arg->bind(resolver);
            collectSources(*arg->m_root, sources);
            argument = arg.get();
            // The resolver gets a raw pointer while the expression keeps ownership. The argument
            // lives on the heap, so the pointer stays valid when the outer expression is moved,
            // but not after it is destroyed.
            m_arguments.push_back(std::move(arg));
        }
        n.argument = argument;
        n.aggregateId = resolver.addAggregate(n.aggregate, argument, sources);
        return;
    }
    for (auto& a : n.args) bindNode(*a, resolver);
}

QVariant ReportExpression::evaluate(const ReportEvalContext& context) const
{
    return eval(*m_root, context);
}

// Recognises the name by its bound reference, so it answers false before bind(). The arguments of
// aggregates are asked in turn, because they no longer hang in the tree.
bool ReportExpression::usesTotalPages() const
{
    const auto total = [](const Node& n) {
        return n.op == Op::Name && n.ref.kind == ReportRef::Kind::Builtin && n.ref.builtin == ReportBuiltin::TotalPages;
    };
    if (any(*m_root, total)) return true;
    for (const auto& a : m_arguments)
        if (a->usesTotalPages()) return true;
    return false;
}

// Needs no look into m_arguments: an aggregate node stays in the tree when its argument is moved
// out. The answer is thus the same before and after binding.
bool ReportExpression::hasAggregate() const
{
    return any(*m_root, [](const Node& n) { return n.op == Op::Aggregate; });
}

// Lists a field as often as it occurs. After binding, fields inside an aggregate's argument are
// not included, since those nodes now belong to m_arguments.
std::vector<std::pair<int, int>> ReportExpression::fields() const
{
    std::vector<std::pair<int, int>> out;
    const auto collect = [&out](const auto& self, const Node& n) -> void {
        if (n.op == Op::Name && n.ref.kind == ReportRef::Kind::Field) out.emplace_back(n.ref.source, n.ref.field);
        for (const auto& a : n.args) self(self, *a);
    };
    collect(collect, *m_root);
    return out;
}

bool ReportExpression::isNumeric(const QVariant& v)
{
    switch (v.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::Bool:
            return true;
        case QMetaType::QString: {
            bool ok = false;
            v.toString().toDouble(&ok);
            return ok;
        }
        default:
            return false;
    }
}

double ReportExpression::toNumber(const QVariant& v)
{
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

QString ReportExpression::format(const QVariant& value, const QString& pattern)
{
    return ReportFormat(pattern).apply(value);
}

ReportFormat::ReportFormat(const QString& pattern)
    : m_pattern(pattern), m_datePattern(dateFormat(pattern)), m_dayPattern(m_datePattern == QLatin1String("dd.MM.yyyy"))
{}

QString ReportFormat::apply(const QVariant& value) const
{
    if (value.isNull() || !value.isValid()) return {};
    // Has to come before the type checks, as amounts in several currencies are no single number.
    // They use a two-decimal pattern when none is given, with a line for each currency.
    if (CurrencyAmounts::holds(value))
        return value.value<CurrencyAmounts>().text(m_pattern.isEmpty() ? QStringLiteral("#,##0.00") : m_pattern,
                                                   QStringLiteral("\n"));
    const int type = value.metaType().id();
    if (!m_pattern.isEmpty()) {
        if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
            // The statements' day pattern, written without the locale machinery: a column of a long list.
            if (m_dayPattern) {
                const QDate d = type == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
                int y = 0, m = 0, day = 0;
                d.getDate(&y, &m, &day);
                // The fixed layout has room for four year digits; other years and invalid dates go
                // on to Qt's own formatting. 5 March 2024 gives 0 and 5, 0 and 3, then 2, 0, 2 and
                // 4.
                if (d.isValid() && y >= 1000 && y <= 9999) {
                    const char16_t text[10] = {
                        char16_t(u'0' + day / 10), char16_t(u'0' + day % 10),     u'.',
                        char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       u'.',
                        char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                        char16_t(u'0' + y % 10)};
                    // The array has no terminator, so the length must be passed; the constructor
                    // copies the characters.
                    return QString(reinterpret_cast<const QChar*>(text), 10);
                }
            }
            return value.toDateTime().toString(m_datePattern);
        }
        // Text is left out even if it looks like a number, so a code such as "007" keeps its zeros
        // under a number pattern.
        if (type != QMetaType::QString && type != QMetaType::Bool && ReportExpression::isNumeric(value))
            return displayformat::formatNumber(value.toDouble(), m_pattern);
    }
    if (type == QMetaType::Bool) return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    return displayformat::formatValue(value, {});
}

}  // namespace nor
