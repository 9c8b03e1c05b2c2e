#include "footertotalsquery.h"

#include "database.h"
#include "dataset.h"
#include "query.h"

#include <QStringList>

namespace nor {

namespace {

// An aggregate's text as the server reads it: case and blanks aside.
QString expressionKey(const QString& expression)
{
    QString key = expression.toUpper();
    key.remove(QLatin1Char(' '));
    return key;
}

}  // namespace

std::optional<FooterFigures> FooterFigures::of(const Dataset& rows, const QList<SummaryItem>& items,
                                               const QStringList& before)
{
    // Each item's column, checked against the select's own fields: only a
    // plain column of the table reaches the statement's text.
    FooterFigures out;
    QHash<QString, int> columns;  // the statement's aggregates by text → their column
    for (qsizetype i = 0; i < before.size(); ++i) columns.insert(expressionKey(before[i]), static_cast<int>(i));
    const auto column = [&](const QString& expression) {
        const QString key = expressionKey(expression);
        if (const auto it = columns.constFind(key); it != columns.cend()) return it.value();
        const int at = static_cast<int>(before.size() + out.m_expressions.size());
        out.m_expressions << expression;
        columns.insert(key, at);
        return at;
    };
    for (const SummaryItem& item : items) {
        const int index = rows.fieldIndex(item.field);
        if (index < 0) continue;  // the grid shows nothing for it either
        Asked a{rows.fieldInfo(index).name, item.kind};
        if (item.kind == SummaryKind::Count) {
            a.first = 0;  // the statement's row count
            out.m_asked << a;
            continue;
        }
        const FieldInfo& f = rows.fieldInfo(index);
        if (f.relation.isEmpty() || !Database::isIdentifier(f.column)) return std::nullopt;
        const bool number = (f.type == FieldType::Integer && f.scale == 0) || f.type == FieldType::Float;
        const bool date = f.type == FieldType::Date || f.type == FieldType::DateTime;
        const bool minMax = item.kind == SummaryKind::Min || item.kind == SummaryKind::Max;
        if (!number && !(date && minMax)) return std::nullopt;
        a.integral = f.type == FieldType::Integer;
        if (minMax) {
            a.first = column(QStringLiteral("%1(%2)").arg(
                item.kind == SummaryKind::Min ? QStringLiteral("min") : QStringLiteral("max"), f.column));
        } else {
            // A sum is empty exactly when no cell holds a value; an average
            // also needs how many do.
            a.first = column(QStringLiteral("sum(%1)").arg(f.column));
            if (item.kind == SummaryKind::Average) a.count = column(QStringLiteral("count(%1)").arg(f.column));
        }
        out.m_asked << a;
    }
    return out;
}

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
                if (count == 0 || sum.isNull()) break;
                v = sum.toDouble() / static_cast<double>(count);
                break;
            }
        }
        out.insert(a.field, v);
    }
    return out;
}

FooterTotalsQuery::FooterTotalsQuery(Database& db, Transaction& tr, QString fromWhere, QVariantHash params)
    : m_db(db), m_tr(tr), m_fromWhere(std::move(fromWhere)), m_params(std::move(params))
{}

std::optional<QHash<QString, QVariant>> FooterTotalsQuery::totals(const Dataset& rows,
                                                                  const QList<SummaryItem>& items) const
{
    const QStringList count{QStringLiteral("count(*)")};
    const std::optional<FooterFigures> figures = FooterFigures::of(rows, items, count);
    if (!figures) return std::nullopt;
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select ") + (count + figures->expressions()).join(QStringLiteral(", ")) +
              QLatin1Char(' ') + m_fromWhere);
    // The values by name, whatever their case; values the statement does not name are passed by.
    QVariantHash values;
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) values.insert(it.key().toUpper(), it.value());
    for (const QString& name : q.parameterNames()) q.bind(name, values.value(name.toUpper()));
    q.execute();
    QHash<QString, QVariant> out;
    if (!q.next()) return out;
    out = figures->read(q);
    q.close();
    return out;
}

}  // namespace nor
