/*
 * Checks report definitions for sums that mix currencies, count cancelled rows or add up unit
 * prices, and keeps the catalogue that runs this check over the definitions entered. `faults`
 * collects the amount columns in a `Rules`, then puts the footers, layouts, total boxes and group
 * sums through it; SQL expressions are searched with regular expressions, not parsed. `check`
 * throws what `faults` returns, while `checkAll` logs it and marks the window as refused.
 * Definitions have to be entered before `checkAll` runs, since `isRefused` answers from its last
 * run.
 */
#include "reportmoneyrules.h"

#include "listmoney.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtGlobal>

#include <algorithm>

namespace nor::shell::reportmoney {
namespace {

// The words of an aggregate's argument that are no column.
const QSet<QString>& sqlWords()
{
    // Entries are in capitals because `summedColumns` puts a word in capitals before it looks it
    // up here.
    static const QSet<QString> words{
        QStringLiteral("CASE"),  QStringLiteral("WHEN"),     QStringLiteral("THEN"),     QStringLiteral("ELSE"),
        QStringLiteral("END"),   QStringLiteral("NULL"),     QStringLiteral("COALESCE"), QStringLiteral("NULLIF"),
        QStringLiteral("AND"),   QStringLiteral("OR"),       QStringLiteral("NOT"),      QStringLiteral("IS"),
        QStringLiteral("IN"),    QStringLiteral("UPPER"),    QStringLiteral("TRIM"),     QStringLiteral("ABS"),
        QStringLiteral("CAST"),  QStringLiteral("AS"),       QStringLiteral("DOUBLE"),   QStringLiteral("PRECISION"),
        QStringLiteral("ROUND"), QStringLiteral("DISTINCT"), QStringLiteral("IIF")};
    return words;
}

// A figure's shared TL-at-rate and TL-only sums name the currency column themselves,
// and so does a sum that values each row in TL by its own currency column and rate
// (the stock rows' `iif(... EVRAKPARABIRIMI ..., 1, EVRAKKURU)`).
bool inTlAtRate(const QString& expression)
{
    // The currency column must stand without a table alias, since `\w*` takes no dot. A sum that
    // strays from this shape is held to the currency-column rule.
    static const QRegularExpression byOwnRate(
        QStringLiteral(
            R"(\biif\s*\(\s*coalesce\s*\(\s*upper\s*\(\s*trim\s*\(\s*\w*PARABIRIMI\w*\s*\)\s*\)\s*,\s*''\s*\)\s*in\s*\(\s*'',\s*'TL')"),
        QRegularExpression::CaseInsensitiveOption);
    return expression.contains(QLatin1String(":ds_usd"), Qt::CaseInsensitive) ||
           expression.contains(QLatin1String(":ds_tl"), Qt::CaseInsensitive) || byOwnRate.match(expression).hasMatch();
}

struct Rules {
    // Held by reference: the definition must outlive the `Rules`.
    const ReportDefinition& d;
    MoneyColumns table;  // the table's own money rules
    QStringList amounts;
    QStringList out;

    explicit Rules(const ReportDefinition& def) : d(def), table(tableMoney(def.table))
    {
        // Table, definition and total boxes feed one list, so a column that one box calls money
        // counts as money in the footers and the other boxes too.
        for (const QString& a : table.amounts + def.money.amounts) amounts << a.toUpper();
        for (const ReportTotal& t : def.totals)
            for (const QString& a : t.money.amounts) amounts << a.toUpper();
    }

    [[nodiscard]] bool isAmount(const QString& column) const { return amounts.contains(column.toUpper()); }
    [[nodiscard]] QString name() const { return d.objectName.isEmpty() ? d.title : d.objectName; }

    void fault(const QString& what) { out << name() + QStringLiteral(": ") + what; }

    // A money rule that names the currency, and the state where the table keeps one.
    void needsColumns(const MoneyColumns& money, const QString& what)
    {
        // At most one fault comes out: a missing currency column hides a missing state column
        // until the currency is named.
        if (money.currency.isEmpty())
            fault(what + QStringLiteral(" sums money without naming its currency column"));
        else if (!table.state.isEmpty() && money.state.isEmpty())
            fault(what + QStringLiteral(" sums money without naming the cancelled-state column ") + table.state);
    }

    void expression(const QString& e, const QString& what, const MoneyColumns& money)
    {
        // Bare columns only: sum(BIRIMFIYAT) is a fault, while sum(ADET * BIRIMFIYAT) passes
        // because its argument is no column alone. This comes before the TL test, so figures in TL
        // at rate are held to it as well.
        for (const QString& c : summedColumns(e, true))
            if (isPerUnit(c)) fault(what + QStringLiteral(" sums the unit price, rate or multiplier ") + c);
        if (inTlAtRate(e)) return;
        // The first amount found settles it: sum(BORC) - sum(ALACAK) gives one fault, not two.
        for (const QString& c : summedColumns(e)) {
            if (!isAmount(c)) continue;
            needsColumns(money, what);
            return;
        }
    }
};

}  // namespace

bool isPerUnit(const QString& column)
{
    // The anchors keep longer words out: EVRAKKURU matches by its ending and KUR as a whole, but
    // KURUM matches neither. The pattern is case-sensitive, so the column is put in capitals
    // first.
    static const QRegularExpression perUnit(
        QStringLiteral("(BIRIMFIYAT|ALISFIYATI|SATISFIYATI|KURU$|^KUR$|DOVIZKUR|CARPAN|ORANI$)"));
    return perUnit.match(column.toUpper()).hasMatch();
}

QStringList summedColumns(const QString& expression, bool bare)
{
    static const QRegularExpression aggregate(QStringLiteral("\\b(sum|avg)\\s*\\("),
                                              QRegularExpression::CaseInsensitiveOption);
    // Skips parameters (a colon before), functions (a bracket after) and table aliases (a dot
    // after): coalesce(d.TUTAR, 0) * :ds_usd leaves TUTAR.
    static const QRegularExpression word(QStringLiteral("(?<![:\\w])([A-Za-z_][A-Za-z0-9_]*)\\b(?!\\s*[(.])"));
    // Must cover the whole argument: d.TUTAR gives TUTAR, TUTAR * 2 gives nothing.
    static const QRegularExpression column(QStringLiteral("^\\s*(?:\\w+\\.)?([A-Za-z_][A-Za-z0-9_]*)\\s*$"));
    QStringList out;
    auto it = aggregate.globalMatch(expression);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The argument up to its closing bracket.
        qsizetype at = m.capturedEnd();
        // The match already took the opening bracket, so one is open. Counting lets nested calls
        // such as sum(coalesce(BORC, 0)) end at the right bracket.
        int depth = 1;
        const qsizetype start = at;
        for (; at < expression.size() && depth > 0; ++at) {
            if (expression[at] == QLatin1Char('(')) ++depth;
            if (expression[at] == QLatin1Char(')')) --depth;
        }
        // The loop stops one past the closing bracket, hence the -1. In sum(BORC) `start` is 4 and
        // `at` ends at 9, so 4 characters are taken: BORC.
        const QString argument = expression.mid(start, at - start - 1);
        if (bare) {
            if (const QRegularExpressionMatch c = column.match(argument); c.hasMatch()) out << c.captured(1).toUpper();
            continue;
        }
        auto words = word.globalMatch(argument);
        while (words.hasNext()) {
            // Each name is kept once, in the order first met, even when several aggregates use it.
            const QString w = words.next().captured(1).toUpper();
            if (!sqlWords().contains(w) && !out.contains(w)) out << w;
        }
    }
    return out;
}

QStringList faults(const ReportDefinition& definition)
{
    Rules r(definition);
    const ReportDefinition& d = definition;
    // The grid's footer and group footers, and every layout printed over the list, add up by `money`.
    const auto summary = [&](const QList<SummaryItem>& items, const QString& where) {
        for (const SummaryItem& s : items) {
            if (s.kind != SummaryKind::Sum && s.kind != SummaryKind::Average) continue;
            // Fields with an entry in `summaryRules` skip both checks below.
            if (d.summaryRules.contains(s.field)) continue;
            // An average rate or price says something; a sum of them never does.
            if (isPerUnit(s.field) && s.kind == SummaryKind::Sum)
                r.fault(where + QStringLiteral(" sums the unit price, rate or multiplier ") + s.field.toUpper());
            else if (r.isAmount(s.field))
                r.needsColumns(d.money, where + QLatin1Char(' ') + s.field.toUpper());
        }
    };
    summary(d.footer, QStringLiteral("the footer"));
    summary(d.groupFooter, QStringLiteral("the group footer"));
    // Asked once for all layouts, whichever columns they print: a table with amounts is enough.
    if (!d.layouts.isEmpty() && !r.table.amounts.isEmpty())
        r.needsColumns(d.money, QStringLiteral("the list's prints"));
    for (const ReportTotal& t : d.totals) {
        // A total box answers with its own `money`, not the definition's.
        r.expression(t.expression, QStringLiteral("the total box ") + t.name, t.money);
        // A TL figure at each row's own rate says what it leaves out for want of a rate.
        if (!t.atRate && t.expression.contains(QLatin1String(":ds_usd"), Qt::CaseInsensitive))
            r.fault(QStringLiteral("the total box ") + t.name +
                    QStringLiteral(" sums in TL at each row's rate without naming the rows it leaves out (tlTotal)"));
    }
    for (const QString& g : d.groupSums) {
        MoneyColumns group;
        // Group sums take their currency from `groupCurrency`, so the definition's `money` does
        // not help them.
        group.currency = d.groupCurrency;
        // A group report adds up cancelled rows unless its sums leave them out.
        group.state = r.table.state.isEmpty() ? QString() : r.table.state;
        r.expression(g, QStringLiteral("the group report's ") + g, group);
    }
    return r.out;
}

QStringList groupAmounts(const ReportDefinition& definition)
{
    const Rules r(definition);
    QStringList out;
    for (const QString& g : definition.groupSums) {
        const QStringList summed = summedColumns(g);
        // One amount among the summed columns is enough. The alias is the text after the last
        // space, so a group sum has to end with it.
        if (std::any_of(summed.cbegin(), summed.cend(), [&r](const QString& c) { return r.isAmount(c); }))
            out << g.section(QLatin1Char(' '), -1).trimmed();
    }
    return out;
}

namespace {

// The functions are kept, not their results, so a definition is built anew whenever it is asked
// for.
struct CatalogueData {
    QHash<QString, Catalogue::Definition> definitions;
    QSet<QString> refused;
};

CatalogueData& catalogue()
{
    // Built on first use, so `Registered` objects at file scope can enter definitions in whatever
    // order the files are initialised.
    static CatalogueData data;
    return data;
}

}  // namespace

void Catalogue::add(const QString& windowClass, Definition definition)
{
    // A second definition for the same window class replaces the first.
    catalogue().definitions.insert(windowClass, std::move(definition));
}

QStringList Catalogue::windows()
{
    QStringList out = catalogue().definitions.keys();
    // The hash gives its keys in no fixed order.
    out.sort();
    return out;
}

ReportDefinition Catalogue::definitionOf(const QString& windowClass)
{
    const auto it = catalogue().definitions.constFind(windowClass);
    // An unknown window class gives an empty definition, not an error.
    return it == catalogue().definitions.cend() ? ReportDefinition{} : (*it)();
}

QStringList Catalogue::checkAll()
{
    QStringList out;
    CatalogueData& data = catalogue();
    // Starts afresh, so a repeated run drops refusals that no longer hold.
    data.refused.clear();
    for (auto it = data.definitions.cbegin(); it != data.definitions.cend(); ++it) {
        const QStringList f = faults(it.value()());
        if (f.isEmpty()) continue;
        data.refused.insert(it.key());
        out << f;
    }
    // The line goes in as an argument, so a percent sign in an expression is not read as a format.
    for (const QString& line : std::as_const(out)) qWarning("%s", qPrintable(line));
    return out;
}

bool Catalogue::isRefused(const QString& windowClass)
{
    return catalogue().refused.contains(windowClass);
}

void check(const ReportDefinition& definition)
{
    // Works on the definition alone: the catalogue and its refusals stay untouched.
    const QStringList f = faults(definition);
    if (f.isEmpty()) return;
    // The user sees the refusal; the log says what to mend.
    for (const QString& line : f) qWarning("%s", qPrintable(line));
    throw ReportMoneyError(f);
}

}  // namespace nor::shell::reportmoney
