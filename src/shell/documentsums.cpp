#include "documentsums.h"

#include "database.h"
#include "dataset.h"
#include "decimal.h"
#include "query.h"

#include <stdexcept>

namespace nor::shell {

namespace {

// Opens `rows` ("select * from …") selecting `select` instead, with `tail`
// after its condition, every parameter bound by name in any case.
void openOver(Query& q, const columns::ListStatement& rows, const QVariantHash& own, const QStringList& select,
              const QString& tail)
{
    QVariantHash values;  // the statements name their parameters in capitals
    for (auto it = rows.params.cbegin(); it != rows.params.cend(); ++it) values.insert(it.key().toUpper(), it.value());
    for (auto it = own.cbegin(); it != own.cend(); ++it) values.insert(it.key().toUpper(), it.value());
    QString sql = rows.sql;
    sql.replace(0, QStringLiteral("select *").size(), QStringLiteral("select ") + select.join(QStringLiteral(", ")));
    q.prepare(sql + tail);
    for (const QString& name : q.parameterNames()) q.bind(name, values.value(name.toUpper()));
    q.execute();
}

}  // namespace

QString DocumentSums::isTl() const
{
    // An empty currency and "YTL" are TL, as MoneyColumns::currencyOf reads them.
    return QStringLiteral("coalesce(upper(trim(%1)), '') in ('', :ds_tl, :ds_ytl)").arg(currency);
}

QString DocumentSums::rate() const
{
    // A rate is one that was given: empty, 0 and the login's stand-in 1 are
    // none (shell::DayRate), and a foreign row without one is worth nothing
    // in TL rather than a lira a dollar: its product is NULL, which a sum skips.
    const auto given = [](const QString& column) {
        return QStringLiteral("(case when %1 > 0 and %1 <> 1 then %1 end)").arg(column);
    };
    if (currency.isEmpty()) return QStringLiteral("1");
    // One rate column of whatever currency the row is in: any rate above 0 was given.
    if (!ownRate.isEmpty()) return QStringLiteral("(case when %1 then 1 when %2 > 0 then %2 end)").arg(isTl(), ownRate);
    if (usdRate.isEmpty()) return QStringLiteral("(case when %1 then 1 end)").arg(isTl());
    return QStringLiteral(
               "(case when %1 then 1 when upper(trim(%2)) = :ds_usd then %3 when upper(trim(%2)) = "
               ":ds_euro then %4 end)")
        .arg(isTl(), currency, given(usdRate), given(euroRate));
}

QString DocumentSums::sum(const QString& amount) const
{
    if (status.isEmpty()) return QStringLiteral("sum(%1 * %2)").arg(amount, rate());
    return QStringLiteral("sum(case when %1 = :ds_iptal then 0 else %2 * %3 end)").arg(status, amount, rate());
}

QString DocumentSums::sumAsIs(const QString& amount) const
{
    if (status.isEmpty()) return QStringLiteral("sum(%1)").arg(amount);
    return QStringLiteral("sum(case when %1 = :ds_iptal then 0 else %2 end)").arg(status, amount);
}

QString DocumentSums::sumOfTl(const QString& amount) const
{
    const QString tl = isTl();
    if (status.isEmpty()) return QStringLiteral("sum(case when %1 then %2 else 0 end)").arg(tl, amount);
    return QStringLiteral("sum(case when %1 = :ds_iptal then 0 when %2 then %3 else 0 end)").arg(status, tl, amount);
}

QString DocumentSums::sumWithoutRate(const QString& amount) const
{
    const QString cancelled = status.isEmpty() ? QString() : QStringLiteral("%1 = :ds_iptal or ").arg(status);
    return QStringLiteral("sum(case when %1%2 is not null then null else %3 end)").arg(cancelled, rate(), amount);
}

QList<TlFigure> DocumentSums::figures(Database& db, Transaction& tr, const columns::ListStatement& rows,
                                      const QStringList& amounts, const QString& document) const
{
    QList<TlFigure> out(amounts.size());
    if (amounts.isEmpty()) return out;
    if ((!currency.isEmpty() && !Database::isIdentifier(currency)) ||
        (!ownRate.isEmpty() && !Database::isIdentifier(ownRate)))
        throw std::invalid_argument("a figure's currency is no column");
    const QVariantHash own = params();
    const auto open = [&](Query& q, const QStringList& select, const QString& tail) {
        openOver(q, rows, own, select, tail);
    };
    // The TL documents as they stand and, per currency so that it is named in
    // its own currency, what no rate turns into TL.
    bool foreign = false;
    {
        QStringList select{currency.isEmpty() ? QStringLiteral("''") : currency};
        for (const QString& a : amounts) {
            const QString amount = QLatin1Char('(') + a + QLatin1Char(')');
            select << (currency.isEmpty() ? sumAsIs(amount) : sumOfTl(amount)) << sumWithoutRate(a);
        }
        Query q(db, tr);
        open(q, select, currency.isEmpty() ? QString() : QStringLiteral(" group by ") + currency);
        while (q.next()) {
            const QString rowCurrency = MoneyColumns::currencyOf(q.value(0));
            foreign = foreign || rowCurrency != QLatin1String("TL");
            for (qsizetype i = 0; i < amounts.size(); ++i) {
                out[i].tl += q.value(1 + 2 * i).toDouble();
                const QVariant left = q.value(2 + 2 * i);
                if (!left.isNull() && left.toDouble() != 0.0) out[i].withoutRate.add(rowCurrency, left.toDouble());
            }
        }
        q.close();
    }
    if (!foreign) return out;
    // The foreign documents with a rate, each by the money model's rule: its
    // TL value is its amount to the kuruş at its rate, to the kuruş (atRate),
    // and a total is the sum of those, so that it is the sum of the documents'
    // TL figures and never a kuruş off it, as one product summed in the
    // statement would be.
    const QList<double> foreignTl = foreignByGroup(db, tr, rows, {}, document, amounts).value(QString());
    for (qsizetype i = 0; i < foreignTl.size(); ++i) out[i].tl += foreignTl[i];
    return out;
}

QHash<QString, QList<double>> DocumentSums::foreignByGroup(Database& db, Transaction& tr,
                                                           const columns::ListStatement& rows, const QStringList& group,
                                                           const QString& document, const QStringList& amounts) const
{
    QHash<QString, QList<double>> out;
    if (amounts.isEmpty() || currency.isEmpty()) return out;
    for (const QString& column : {currency, ownRate, document})
        if (!column.isEmpty() && !Database::isIdentifier(column))
            throw std::invalid_argument("a group's figure names no column");
    // A row is a document, or the lines of one document (sharing its rate)
    // add up first: the document's part is valued once, as its figure is.
    QStringList select = group;
    QString tail = QStringLiteral(" and not (%1) and %2 is not null").arg(isTl(), rate()) + notCancelled();
    if (document.isEmpty()) {
        select << rate();
        for (const QString& a : amounts) select << QLatin1Char('(') + a + QLatin1Char(')');
    } else {
        select << QStringLiteral("max(%1)").arg(rate());
        for (const QString& a : amounts) select << QStringLiteral("sum(%1)").arg(a);
        tail += QStringLiteral(" group by ") + (QStringList(group) << document).join(QStringLiteral(", "));
    }
    Query q(db, tr);
    openOver(q, rows, params(), select, tail);
    QHash<QString, QList<qint64>> kurus;
    while (q.next()) {
        QVariantList key;
        for (qsizetype g = 0; g < group.size(); ++g) key << q.value(static_cast<int>(g));
        QList<qint64>& sums = kurus[groupKey(key)];
        sums.resize(amounts.size(), 0);
        const int at = static_cast<int>(group.size());
        const double rowRate = q.value(at).toDouble();
        for (qsizetype i = 0; i < amounts.size(); ++i)
            if (const QVariant v = q.value(at + 1 + static_cast<int>(i)); !v.isNull())
                sums[i] += toKurus(atRate(v.toDouble(), rowRate));
    }
    q.close();
    for (auto it = kurus.cbegin(); it != kurus.cend(); ++it) {
        QList<double>& figures = out[it.key()];
        for (const qint64 k : it.value()) figures << fromKurus(k);
    }
    return out;
}

QString DocumentSums::groupKey(const QVariantList& values)
{
    // A group of no value stays apart from one of the empty text.
    QStringList parts;
    for (const QVariant& v : values) parts << (v.isNull() ? QStringLiteral("\x01") : v.toString().trimmed());
    return parts.join(QChar(0x1f));
}

QStringList GroupedTlSums::select() const
{
    QStringList out;
    for (const GroupTlSum& f : figures) {
        QString tl = sums.sumOfTl(f.amount);
        // A side with no amount in the group counts as nothing, not as NULL.
        if (!f.less.isEmpty()) tl = QStringLiteral("coalesce(%1, 0) - coalesce(%2, 0)").arg(tl, sums.sumOfTl(f.less));
        out << tl + QLatin1Char(' ') + f.alias;
    }
    return out;
}

void GroupedTlSums::addTo(Database& db, Transaction& tr, Dataset& grouped, const columns::ListStatement& rows,
                          const QStringList& group, const QStringList& keyFields) const
{
    if (figures.isEmpty()) return;
    QStringList amounts;
    for (const GroupTlSum& f : figures) {
        amounts << f.amount;
        if (!f.less.isEmpty()) amounts << f.less;
    }
    const QHash<QString, QList<double>> foreign = sums.foreignByGroup(db, tr, rows, group, document, amounts);
    if (foreign.isEmpty()) return;
    const int current = grouped.currentRow();
    for (int r = 0; r < grouped.rowCount(); ++r) {
        grouped.setCurrentRow(r);
        QVariantList key;
        for (const QString& k : keyFields) key << grouped.value(k);
        const auto found = foreign.constFind(DocumentSums::groupKey(key));
        if (found == foreign.cend()) continue;
        QVariantHash values;
        qsizetype k = 0;
        for (const GroupTlSum& f : figures) {
            qint64 kurus = toKurus(grouped.asDouble(f.alias)) + toKurus(found.value()[k++]);
            if (!f.less.isEmpty()) kurus -= toKurus(found.value()[k++]);
            values.insert(f.alias, fromKurus(kurus));
        }
        grouped.showStoredValues(values);
    }
    grouped.setCurrentRow(current < 0 ? 0 : current);
}

QString DocumentSums::notCancelled() const
{
    if (status.isEmpty()) return {};
    return QStringLiteral(" and (%1 is null or %1 <> :ds_iptal)").arg(status);
}

QVariantHash DocumentSums::params() const
{
    return {{QStringLiteral("ds_usd"), QStringLiteral("USD")},
            {QStringLiteral("ds_euro"), QStringLiteral("EURO")},
            {QStringLiteral("ds_iptal"), kCancelled},
            {QStringLiteral("ds_tl"), QStringLiteral("TL")},
            {QStringLiteral("ds_ytl"), QStringLiteral("YTL")}};
}

void GroupedStatement::openIn(Dataset& into) const
{
    into.clearFilter();
    grouped.openIn(into);
    into.fetchAll();
    tl.addTo(into.database(), into.transaction(), into, rows, group, keyFields);
    if (!atLeast) return;
    const int column = into.fieldIndex(atLeast->first);
    const qint64 least = toKurus(atLeast->second);
    into.setFilter([column, least](const Dataset& ds, int sourceRow) {
        return toKurus(ds.sourceValue(sourceRow, column).toDouble()) >= least;
    });
    into.first();
}

GroupedStatement GroupedStatement::over(const columns::ListStatement& rows,
                                        const QList<std::pair<QString, QString>>& keys, const QStringList& sums,
                                        const GroupedTlSums& tl)
{
    GroupedStatement g;
    g.tl = tl;
    QStringList select;
    QStringList positions;
    for (const auto& [expression, column] : keys) {
        g.group << expression;
        g.keyFields << column;
        select << expression + QStringLiteral(" as ") + column;
        positions << QString::number(positions.size() + 1);
    }
    select << QStringLiteral("count(*) as ADET") << sums;
    // The TL sums name the rate rule's values.
    QVariantHash values = rows.params;
    values.insert(tl.sums.params());
    g.rows = {rows.sql, values};
    QString sql = rows.sql;
    sql.replace(0, QStringLiteral("select *").size(), QStringLiteral("select ") + select.join(QStringLiteral(", ")));
    const QString by = positions.join(QStringLiteral(", "));
    g.grouped = {sql + QStringLiteral(" group by %1 order by %1").arg(by), values};
    return g;
}

}  // namespace nor::shell
