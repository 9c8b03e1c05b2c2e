/*
 * Works out a grid's footer figures with a single aggregate select. FooterTotalsQuery::totals()
 * builds the statement from a row count, the currency column where there is one, and the
 * expressions FooterFigures::of() collects, then binds the values and runs it. FooterFigures
 * remembers which result column each figure reads, so the select list has to start with the same
 * `before` list that of() was given. An ungrouped statement is read by read() from its one row, a
 * grouped one by readAll() across its currencies. When of() refuses an item, nothing is run and
 * the caller gets nullopt.
 */
#include "footertotalsquery.h"

#include "database.h"
#include "datagridorder.h"
#include "dataset.h"
#include "query.h"

#include <QStringList>

#include <cmath>

namespace nor {

namespace {

// An aggregate's text as the server reads it: case and blanks aside.
QString expressionKey(const QString& expression)
{
    // "Sum(TUTAR)" and "sum( tutar )" both become "SUM(TUTAR)" and so share one result column.
    QString key = expression.toUpper();
    key.remove(QLatin1Char(' '));
    return key;
}

}  // namespace

std::optional<FooterFigures> FooterFigures::of(const Dataset& rows, const QList<SummaryItem>& items,
                                               const QStringList& before, const MoneyColumns& money)
{
    // Both names go into the statement's text, where nothing can be bound, so a name that is no
    // identifier refuses the whole request.
    if (!money.state.isEmpty() && !Database::isIdentifier(money.state)) return std::nullopt;
    if (!money.currency.isEmpty() && !Database::isIdentifier(money.currency)) return std::nullopt;
    // A cancelled document's value is no value: it is in no figure but the count.
    const auto counted = [&money](const QString& column) {
        // Aggregates skip nulls, so a cancelled row drops out of sum, min, max and count(column)
        // while count(*) still counts it. A row whose state is null keeps its value: the
        // comparison is not true, and the else branch applies.
        if (money.state.isEmpty()) return column;
        return QStringLiteral("case when %1 = :%2 then null else %3 end").arg(money.state, kCancelledParam, column);
    };
    // Each item's column, checked against the select's own fields: only a
    // plain column of the table reaches the statement's text.
    FooterFigures out;
    QHash<QString, int> columns;  // the statement's aggregates by text → their column
    // Seeded with the leading columns, so an expression already among them is reused and new ones
    // are numbered after them.
    for (qsizetype i = 0; i < before.size(); ++i) columns.insert(expressionKey(before[i]), static_cast<int>(i));
    const auto column = [&](const QString& expression) {
        const QString key = expressionKey(expression);
        if (const auto it = columns.constFind(key); it != columns.cend()) return it.value();
        // Taken before the append below: with two leading columns the first new expression gets 2,
        // the next 3.
        const int at = static_cast<int>(before.size() + out.m_expressions.size());
        out.m_expressions << expression;
        columns.insert(key, at);
        return at;
    };
    for (const SummaryItem& item : items) {
        const int index = rows.fieldIndex(item.field);
        if (index < 0) continue;  // the grid shows nothing for it either
        Asked a{rows.fieldInfo(index).name, item.kind};
        // Marks the figures that readAll() keeps apart by currency; without a currency column
        // there are none.
        a.amount = !money.currency.isEmpty() && money.isAmount(a.field);
        if (item.kind == SummaryKind::Count) {
            // This holds as long as `before` starts with count(*); read() and readAll() take
            // column 0 for a count without looking at `first`.
            a.first = 0;  // the statement's row count
            out.m_asked << a;
            continue;
        }
        const FieldInfo& f = rows.fieldInfo(index);
        // One unsuitable field refuses the whole set, not just its own figure, so the caller never
        // gets a partly filled footer.
        if (f.relation.isEmpty() || !Database::isIdentifier(f.column)) return std::nullopt;
        const bool number = (f.type == FieldType::Integer && f.scale == 0) || f.type == FieldType::Float;
        const bool date = f.type == FieldType::Date || f.type == FieldType::DateTime;
        const bool minMax = item.kind == SummaryKind::Min || item.kind == SummaryKind::Max;
        // Integers with a scale are refused, and dates are accepted for min and max but not for a
        // sum or an average.
        if (!number && !(date && minMax)) return std::nullopt;
        a.integral = f.type == FieldType::Integer;
        if (minMax) {
            a.first = column(QStringLiteral("%1(%2)").arg(
                item.kind == SummaryKind::Min ? QStringLiteral("min") : QStringLiteral("max"), counted(f.column)));
        } else {
            // A sum is empty exactly when no cell holds a value; an average
            // also needs how many do.
            a.first = column(QStringLiteral("sum(%1)").arg(counted(f.column)));
            if (item.kind == SummaryKind::Average) a.count = column(QStringLiteral("count(%1)").arg(counted(f.column)));
        }
        out.m_asked << a;
    }
    return out;
}

// Expects the query to stand on its row already. A figure without a value still gets its entry,
// holding an empty QVariant.
QHash<QString, QVariant> FooterFigures::read(const Query& q) const
{
    QHash<QString, QVariant> out;
    for (const Asked& a : m_asked) {
        QVariant v;
        switch (a.kind) {
            case SummaryKind::Count:
                v = q.value(0).toLongLong();
                break;
            case SummaryKind::Min:
            case SummaryKind::Max:
                v = q.value(a.first);
                break;
            case SummaryKind::Sum: {
                const QVariant sum = q.value(a.first);
                if (sum.isNull()) break;
                v = a.integral ? QVariant(sum.toLongLong()) : QVariant(sum.toDouble());
                break;
            }
            case SummaryKind::Average: {
                const QVariant sum = q.value(a.first);
                const qint64 count = q.value(a.count).toLongLong();
                // Leaves the average empty instead of dividing by zero; a sum of 10 over 4 values
                // gives 2.5.
                if (count == 0 || sum.isNull()) break;
                v = sum.toDouble() / static_cast<double>(count);
                break;
            }
        }
        out.insert(a.field, v);
    }
    return out;
}

// Runs the query to its end, merging the rows into one figure per item. `currency` is the index of
// the currency's result column; `eachRow`, when given, sees each row before it is added.
QHash<QString, QVariant> FooterFigures::readAll(Query& q, int currency,
                                                const std::function<void(const Query&)>& eachRow) const
{
    // Each asked figure over the rows: its count, sum, count of values and
    // lowest and highest, per currency for an amount.
    struct Figure {
        qint64 count = 0;
        QList<QPair<QString, QPair<double, qint64>>> sums;  // currency → sum, count of values
        QList<QPair<QString, QVariant>> extremes;           // currency → min or max
        bool any = false;
    };
    QList<Figure> figures(m_asked.size());
    // Finds the currency's entry or appends a zeroed one, keeping the order of first appearance.
    // The reference points into the list and a later append may move it, so it is used at once and
    // not kept.
    const auto slot = [](auto& list, const QString& c) -> auto&
    {
        for (auto& entry : list)
            if (entry.first == c) return entry.second;
        list.append({c, {}});
        return list.last().second;
    };
    while (q.next()) {
        if (eachRow) eachRow(q);
        const QString rowCurrency = MoneyColumns::currencyOf(q.value(currency));
        for (qsizetype i = 0; i < m_asked.size(); ++i) {
            const Asked& a = m_asked[i];
            Figure& f = figures[i];
            // Figures that are no amounts all go into the one "TL" slot, whatever the row's
            // currency, so they end as a single total.
            const QString c = a.amount ? rowCurrency : QStringLiteral("TL");
            switch (a.kind) {
                case SummaryKind::Count:
                    f.count += q.value(0).toLongLong();
                    break;
                case SummaryKind::Sum:
                case SummaryKind::Average: {
                    const QVariant sum = q.value(a.first);
                    // A group without values opens no slot; if no group has any, the list stays
                    // empty and so does the figure.
                    if (sum.isNull()) break;
                    auto& s = slot(f.sums, c);
                    s.first += sum.toDouble();
                    // Averages are merged from sums and counts, not from the groups' averages: 10
                    // over 4 values and 20 over 1 give 30 / 5 = 6, where averaging 2.5 and 20
                    // would give 11.25. For a sum the 1 is never read.
                    s.second += a.kind == SummaryKind::Average ? q.value(a.count).toLongLong() : 1;
                    break;
                }
                case SummaryKind::Min:
                case SummaryKind::Max: {
                    const QVariant v = q.value(a.first);
                    if (v.isNull()) break;
                    QVariant& e = slot(f.extremes, c);
                    const bool lower = !e.isNull() && gridorder::compareValues(v, e) < 0;
                    // The first value is taken as it is. After that Min replaces when v is lower
                    // and Max when it is not: with 5 held, Max takes 7 (not lower) and keeps 5
                    // against 3.
                    if (e.isNull() || (a.kind == SummaryKind::Min) == lower) e = v;
                    break;
                }
            }
        }
    }
    QHash<QString, QVariant> out;
    for (qsizetype i = 0; i < m_asked.size(); ++i) {
        const Asked& a = m_asked[i];
        const Figure& f = figures[i];
        if (a.kind == SummaryKind::Count) {
            out.insert(a.field, f.count);
            continue;
        }
        CurrencyAmounts amounts;
        if (a.kind == SummaryKind::Min || a.kind == SummaryKind::Max) {
            if (!a.amount) {
                // The value is passed on untouched, since it may be a date, which the conversion
                // to double below would lose.
                out.insert(a.field, f.extremes.isEmpty() ? QVariant() : f.extremes.first().second);
                continue;
            }
            for (const auto& [c, v] : f.extremes) amounts.add(c, v.toDouble());
        } else {
            for (const auto& [c, s] : f.sums) {
                // Avoids a division by zero for a currency whose count of values is 0.
                if (a.kind == SummaryKind::Average && s.second == 0) continue;
                amounts.add(c, a.kind == SummaryKind::Average ? s.first / static_cast<double>(s.second) : s.first);
            }
        }
        // No slot means no value, which is shown as empty and not as 0. Whole-number sums were
        // added up as doubles, so they are rounded back to an integer, the type read() gives them;
        // averages of integers keep their decimals.
        if (amounts.isEmpty())
            out.insert(a.field, QVariant());
        else if (!a.amount && a.integral && a.kind == SummaryKind::Sum)
            out.insert(a.field, static_cast<qint64>(std::llround(amounts.of(QStringLiteral("TL")))));
        else
            out.insert(a.field, amounts.toVariant());
    }
    return out;
}

FooterTotalsQuery::FooterTotalsQuery(Database& db, Transaction& tr, QString fromWhere, QVariantHash params)
    : m_db(db), m_tr(tr), m_fromWhere(std::move(fromWhere)), m_params(std::move(params))
{}

std::optional<QHash<QString, QVariant>> FooterTotalsQuery::totals(const Dataset& rows,
                                                                  const QList<SummaryItem>& items) const
{
    // Grouped by the currency, when there is one: each group's figures add up apart.
    QStringList before{QStringLiteral("count(*)")};
    // Puts the currency at result column 1, the index handed to readAll() below.
    if (!m_money.currency.isEmpty()) before << m_money.currency;
    const std::optional<FooterFigures> figures = FooterFigures::of(rows, items, before, m_money);
    if (!figures) return std::nullopt;
    Query q(m_db, m_tr);
    // The same order of() numbered the columns by. A sum of TUTAR grouped by DOVIZ starts "select
    // count(*), DOVIZ, sum(TUTAR)", with the sum in column 2.
    QString sql = QStringLiteral("select ") + (before + figures->expressions()).join(QStringLiteral(", ")) +
                  QLatin1Char(' ') + m_fromWhere;
    // Appended last, so m_fromWhere has to end where a group by clause may follow.
    if (!m_money.currency.isEmpty()) sql += QStringLiteral(" group by ") + m_money.currency;
    q.prepare(sql);
    // The values by name, whatever their case; values the statement does not name are passed by.
    QVariantHash values;
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) values.insert(it.key().toUpper(), it.value());
    // Inserted after the caller's values, so it wins over one of the same name. The lookup below
    // uses upper case, so kCancelledParam has to be in upper case to be found.
    values.insert(FooterFigures::kCancelledParam, MoneyColumns::kCancelled);
    for (const QString& name : q.parameterNames()) q.bind(name, values.value(name.toUpper()));
    q.execute();
    QHash<QString, QVariant> out;
    // With no matching rows a grouped select returns none, and readAll() then gives 0 for a count
    // and empty values for the rest; an ungrouped aggregate still returns one row.
    if (!m_money.currency.isEmpty()) {
        out = figures->readAll(q, 1);
    } else if (q.next()) {
        out = figures->read(q);
    }
    q.close();
    return out;
}

}  // namespace nor
