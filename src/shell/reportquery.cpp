#include "reportquery.h"

#include "displayformat.h"

#include "database.h"
#include "dateinput.h"
#include "decimal.h"
#include "footertotalsquery.h"
#include "listmoney.h"
#include "query.h"
#include "reportmoneyrules.h"
#include "sqltext.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace nor::shell {
namespace {

// Totals by the money rules that share one currency and state column, over
// the rows of a "select * from …" without order: each one's aggregate per
// currency of the row, cancelled rows left out, in one statement. The
// columns come from the report's definition, never from input.
QList<CurrencyAmounts> totalsByCurrency(Database& db, Transaction& tr, const columns::ListStatement& rows,
                                        const MoneyColumns& money, const QStringList& expressions)
{
    if ((!money.currency.isEmpty() && !Database::isIdentifier(money.currency)) ||
        (!money.state.isEmpty() && !Database::isIdentifier(money.state)))
        throw std::invalid_argument("a total's currency or state is no column");
    const QString cancelledParam = QStringLiteral("NOR_IPTAL");
    QString sql = rows.sql;
    const QString currency = money.currency.isEmpty() ? QStringLiteral("''") : money.currency;
    sql.replace(0, QStringLiteral("select *").size(),
                QStringLiteral("select %1, %2").arg(currency, expressions.join(QStringLiteral(", "))));
    if (!money.state.isEmpty())
        sql += QStringLiteral(" and (%1 is null or %1 <> :%2)").arg(money.state, cancelledParam);
    if (!money.currency.isEmpty()) sql += QStringLiteral(" group by ") + money.currency;
    Query q(db, tr);
    q.prepare(sql);
    QVariantHash values;  // the statement names its parameters in capitals
    for (auto it = rows.params.cbegin(); it != rows.params.cend(); ++it) values.insert(it.key().toUpper(), it.value());
    values.insert(cancelledParam, MoneyColumns::kCancelled);
    for (const QString& name : q.parameterNames()) q.bind(name, values.value(name.toUpper()));
    q.execute();
    QList<CurrencyAmounts> out(expressions.size());
    while (q.next())
        for (qsizetype i = 0; i < expressions.size(); ++i)
            if (!q.value(1 + i).isNull()) out[i].add(MoneyColumns::currencyOf(q.value(0)), q.value(1 + i).toDouble());
    q.close();
    return out;
}

// Whether a total's expression is one sum or count, whose value over all
// the rows is the sum of its values over any grouping of them.
bool addsUp(const QString& expression)
{
    const QString e = expression.trimmed().toLower();
    const qsizetype open = e.startsWith(QLatin1String("sum(")) ? 3 : e.startsWith(QLatin1String("count(")) ? 5 : -1;
    if (open < 0) return false;
    int depth = 0;
    for (qsizetype i = open; i < e.size(); ++i) {
        if (e[i] == QLatin1Char('(')) ++depth;
        if (e[i] == QLatin1Char(')') && --depth == 0) return i == e.size() - 1;
    }
    return false;
}

// A date box that shows only its separators holds no date.
bool blankDate(const QString& text)
{
    for (const QChar c : text)
        if (!c.isSpace() && c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-')) return false;
    return true;
}

// Both ends of a range hold one value, as each compares it (a text in its
// stored form, a typed number, a day); an empty or unreadable end never does.
bool sameValue(const Criterion& low, const Criterion& high, const CriteriaValues& values)
{
    const QString a = values.text(low.name);
    const QString b = values.text(high.name);
    if (a.isEmpty() || b.isEmpty()) return false;
    switch (low.kind) {
        case CriterionKind::Text:
            return sqlValue(a) == sqlValue(b);
        case CriterionKind::Number: {
            bool okA = false, okB = false;
            const double x = displayformat::parseNumber(a.trimmed(), &okA);
            const double y = displayformat::parseNumber(b.trimmed(), &okB);
            return okA && okB && x == y;
        }
        case CriterionKind::Date: {
            if (blankDate(a) || blankDate(b)) return false;
            const DateInput x = DateInput::parse(a.trimmed());
            const DateInput y = DateInput::parse(b.trimmed());
            return x.kind == DateInput::Kind::Date && y.kind == DateInput::Kind::Date && x.date == y.date;
        }
        default:
            return false;
    }
}

}  // namespace

QDate CriteriaValues::date(const QString& name) const
{
    const QString typed = text(name);
    if (blankDate(typed)) return {};
    const DateInput d = DateInput::parse(typed.trimmed());
    if (d.kind != DateInput::Kind::Date) throw CriteriaError(displayformat::kInvalidDate);
    return d.date;
}

const Criterion* ReportDefinition::criterion(const QString& name) const
{
    for (const Criterion& c : criteria)
        if (c.name == name) return &c;
    return nullptr;
}

QStringList ReportDefinition::gridFields() const
{
    QStringList fields;
    for (const PickerColumn& c : columns) fields << c.field;
    return fields;
}

ReportQuery::ReportQuery(Database& db, Transaction& tr, LoginContext ctx, ReportDefinition definition)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx)), m_def(std::move(definition))
{
    // A report that would add up currencies or count cancelled documents is never shown.
    reportmoney::check(m_def);
    m_params = m_def.sourceParams;
    m_params.insert(QStringLiteral("sirketkodu"), sqlValue(m_ctx.aktifsirketkodu));
    m_list = {fromWhere(), m_params};
}

ReportQuery::~ReportQuery() = default;

QString ReportQuery::fromWhere(bool forTotals) const
{
    const QString company =
        m_def.companyField.isEmpty() ? QStringLiteral("1=1") : m_def.companyField + QStringLiteral(" = :sirketkodu");
    if (forTotals && !m_def.source.isEmpty() && !m_def.sourceAsTable.isEmpty())
        return QStringLiteral("select * from %1 where %2").arg(m_def.table, company) + m_def.sourceAsTable +
               m_condition;
    return QStringLiteral("select * from %1 where %2")
               .arg(m_def.source.isEmpty() ? m_def.table : m_def.source, company) +
           m_condition;
}

QList<double> ReportQuery::sums(const QStringList& expressions, const QString& extra, const QVariantHash& extraParams)
{
    QString sql = fromWhere(true) + extra;
    sql.replace(0, QStringLiteral("select *").size(),
                QStringLiteral("select ") + expressions.join(QStringLiteral(", ")));
    Query q(m_db, m_tr);
    q.prepare(sql);
    QVariantHash values;  // the statement names its parameters in capitals
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) values.insert(it.key().toUpper(), it.value());
    for (auto it = extraParams.cbegin(); it != extraParams.cend(); ++it) values.insert(it.key().toUpper(), it.value());
    for (const QString& name : q.parameterNames()) q.bind(name, values.value(name.toUpper()));
    q.execute();
    QList<double> out;
    if (q.next())
        for (int i = 0; i < expressions.size(); ++i) out << q.value(i).toDouble();
    q.close();
    return out;
}

SqlConditions ReportQuery::conditions(const CriteriaValues& values,
                                      const std::function<bool(const Criterion&)>& include) const
{
    const auto applies = [&](const Criterion& c) {
        return (!include || include(c)) && (c.unless.isEmpty() || !values.ticked(c.unless));
    };
    // A range whose two ends hold one value is asked for as an equality: an
    // index that starts with the column then bounds the columns after it too
    // (one account's month reads that month, not the account's whole history).
    QSet<QString> oneValue;  // the lower ends that become an equality
    QSet<QString> covered;   // their upper ends, which then add nothing
    for (qsizetype i = 0; i < m_def.criteria.size(); ++i) {
        const Criterion& low = m_def.criteria[i];
        if (low.op != QLatin1String(">=") || !applies(low)) continue;
        for (qsizetype j = i + 1; j < m_def.criteria.size(); ++j) {
            const Criterion& high = m_def.criteria[j];
            if (high.op != QLatin1String("<=") || high.column != low.column || high.kind != low.kind || !applies(high))
                continue;
            if (sameValue(low, high, values)) {
                oneValue.insert(low.name);
                covered.insert(high.name);
            }
            break;
        }
    }
    SqlConditions k;
    for (const Criterion& c : m_def.criteria) {
        if (!applies(c) || covered.contains(c.name)) continue;
        const QString typed = values.text(c.name);
        const QByteArray op = oneValue.contains(c.name) ? QByteArrayLiteral("=") : c.op.toLatin1();
        switch (c.kind) {
            case CriterionKind::Text:
            case CriterionKind::Choice:
                k.compare(c.column, op.constData(), typed);
                break;
            case CriterionKind::Number:
                if (!k.compareNumber(c.column, op.constData(), typed))
                    throw CriteriaError(displayformat::kInvalidNumber);
                break;
            case CriterionKind::Date:
                // A date box of no column is read by a condition of the definition's own.
                if (!c.column.isEmpty()) k.compare(c.column, op.constData(), values.date(c.name));
                break;
            case CriterionKind::TextOrContains:
                if (!values.ticked(c.toggle)) {
                    k.compare(c.column, c.op.toLatin1().constData(), typed);
                    break;
                }
                [[fallthrough]];
            case CriterionKind::Contains:
                k.like(c.column, typed, Match::Contains);
                break;
            case CriterionKind::Flag:
                if (!values.ticked(c.name)) break;
                k.text += QStringLiteral(" and ") + c.condition;
                for (auto it = c.params.cbegin(); it != c.params.cend(); ++it) k.params.insert(it.key(), it.value());
                break;
            case CriterionKind::Ticks: {
                // The ticks form one group: a row qualifies by every other criterion and one of them.
                QStringList ticked;
                for (const QString& item : c.items)
                    if (values.ticked(c.name + QLatin1Char('/') + item)) ticked << k.bind(item);
                if (!ticked.isEmpty())
                    k.text += QStringLiteral(" and %1 in (%2)").arg(c.column, ticked.join(QStringLiteral(", ")));
                break;
            }
            case CriterionKind::Custom:
                if (c.build) c.build(values, k);
                break;
            case CriterionKind::Option:
            case CriterionKind::Input:
                break;
        }
    }
    return k;
}

QString ReportQuery::sortColumn(const QString& text) const
{
    // The box shows a column under its words; a column name typed is read as well.
    const QString wanted = text.trimmed().toUpper();
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QString wantedCaption = turkish.toUpper(text.trimmed());  // once, not once a column
    for (const QString& c : m_def.sortColumns)
        if (c.toUpper() == wanted || turkish.toUpper(displayformat::columnCaption(c)) == wantedCaption)
            return c.toUpper();
    return {};
}

columns::ListStatement ReportQuery::listele(const CriteriaValues& values)
{
    const SqlConditions k = conditions(values);
    m_values = values;
    m_condition = k.text;
    m_params = k.params;
    for (auto it = m_def.sourceParams.cbegin(); it != m_def.sourceParams.cend(); ++it)
        m_params.insert(it.key(), it.value());
    const QVariantHash own = sourceValues(values);
    for (auto it = own.cbegin(); it != own.cend(); ++it) m_params.insert(it.key(), it.value());
    m_params.insert(QStringLiteral("sirketkodu"), sqlValue(m_ctx.aktifsirketkodu));
    QString order = sortColumn(values.text(QStringLiteral("cmb_index1")));
    if (order.isEmpty()) order = m_def.defaultOrder;
    if (!order.isEmpty() && sourceInOrder(values, order)) order.clear();
    QString orderBy = order.isEmpty() ? QString() : QStringLiteral(" order by %1.%2").arg(m_def.table, order);
    if (!orderBy.isEmpty() && !m_def.orderTieBreak.isEmpty() &&
        order.compare(m_def.orderTieBreak, Qt::CaseInsensitive) != 0)
        orderBy += QStringLiteral(", %1.%2").arg(m_def.table, m_def.orderTieBreak);
    m_list = {fromWhere() + orderBy, m_params};
    return m_list;
}

ReportTotals ReportQuery::totals()
{
    return totalsOver({fromWhere(true), m_params}, listingSums());
}

ReportTotals ReportQuery::listingTotals(const Dataset& rows, const QList<SummaryItem>& footer)
{
    // The grid's footer may sum a column only the source has.
    return totalsOver({fromWhere(footer.isEmpty()), m_params}, listingSums(), &rows, footer);
}

ReportTotals ReportQuery::totals(const QList<qint64>& keys)
{
    if (keys.isEmpty()) {
        ReportTotals none;
        for (int i = 0; i < m_def.totals.size(); ++i) none.values << 0.0;
        return none;
    }
    return totalsOver(keyedRows(keys));
}

ReportTotals ReportQuery::totalsOver(const columns::ListStatement& rows, const QStringList& own, const Dataset* shown,
                                     const QList<SummaryItem>& footer)
{
    QStringList sums{QStringLiteral("count(*)")};
    for (const ReportTotal& t : m_def.totals) sums << t.expression;
    sums << own;
    // The footer's figures ride along in the same pass over the rows. A
    // footer by the money rules adds up per currency: the statement is then
    // grouped by the currency, and the count and totals, each one sum,
    // add its groups up.
    const MoneyColumns& money = m_def.money;
    const bool wanted = shown && !footer.isEmpty();
    const bool grouped = wanted && !money.currency.isEmpty() &&
                         std::all_of(sums.cbegin() + 1, sums.cend(), [](const QString& e) { return addsUp(e); });
    const int first = grouped ? 2 : 1;  // the first total's column
    if (grouped) sums.insert(1, money.currency);
    std::optional<FooterFigures> figures;
    if (wanted && (grouped || !money.isSet())) figures = FooterFigures::of(*shown, footer, sums, money);
    if (!figures && grouped) return totalsOver(rows, own);
    if (figures) sums << figures->expressions();
    QString sql = rows.sql;
    sql.replace(0, QStringLiteral("select *").size(), QStringLiteral("select ") + sums.join(QStringLiteral(", ")));
    if (grouped) sql += QStringLiteral(" group by ") + money.currency;
    Query q(m_db, m_tr);
    q.prepare(sql);
    QVariantHash values;  // the statement names its parameters in capitals
    for (auto it = rows.params.cbegin(); it != rows.params.cend(); ++it) values.insert(it.key().toUpper(), it.value());
    values.insert(FooterFigures::kCancelledParam, MoneyColumns::kCancelled);
    for (const QString& name : q.parameterNames()) q.bind(name, values.value(name.toUpper()));
    q.execute();
    ReportTotals t;
    const auto totalsOf = [&](const Query& row) {
        t.count += row.value(0).toLongLong();
        int i = first;
        for (int j = 0; j < m_def.totals.size(); ++i, ++j) t.values[j] += row.value(i).toDouble();
        for (qsizetype j = 0; j < own.size(); ++i, ++j) t.own[j] += row.value(i).toDouble();
    };
    if (grouped) {
        t.values = QList<double>(m_def.totals.size(), 0.0);
        t.own = QList<double>(own.size(), 0.0);
        t.footer = figures->readAll(q, 1, totalsOf);
    } else if (q.next()) {
        t.count = q.value(0).toLongLong();
        int i = 1;
        for (; i <= m_def.totals.size(); ++i) t.values << q.value(i).toDouble();
        for (qsizetype j = 0; j < own.size(); ++j, ++i) t.own << q.value(i).toDouble();
        if (figures) t.footer = figures->read(q);
    }
    q.close();
    // The money totals read per currency, one statement for the totals that
    // share a currency and state column.
    QList<int> left;
    for (int i = 0; i < m_def.totals.size(); ++i)
        if (m_def.totals[i].money.isSet()) left << i;
    while (!left.isEmpty()) {
        const MoneyColumns& money = m_def.totals[left.first()].money;
        QList<int> group;
        QStringList expressions;
        for (const int i : std::as_const(left))
            if (m_def.totals[i].money.currency == money.currency && m_def.totals[i].money.state == money.state) {
                group << i;
                expressions << m_def.totals[i].expression;
            }
        const QList<CurrencyAmounts> amounts = totalsByCurrency(m_db, m_tr, rows, money, expressions);
        for (qsizetype k = 0; k < group.size(); ++k) {
            const int i = group[k];
            t.byCurrency.insert(i, amounts[k]);
            if (i < t.values.size()) t.values[i] = amounts[k].of(QStringLiteral("TL"));
        }
        for (const int i : std::as_const(group)) left.removeOne(i);
    }
    // The totals in TL at each row's rate: the sum of each document's TL
    // figure, with what they leave out for want of a rate, read together for
    // those that share a rate rule and a document column.
    QList<int> atRate;
    for (int i = 0; i < m_def.totals.size(); ++i)
        if (m_def.totals[i].atRate) atRate << i;
    while (!atRate.isEmpty()) {
        const DocumentSums& sums = *m_def.totals[atRate.first()].atRate;
        const QString& document = m_def.totals[atRate.first()].tlDocument;
        QList<int> group;
        QStringList amounts;
        for (const int i : std::as_const(atRate)) {
            const DocumentSums& other = *m_def.totals[i].atRate;
            if (other == sums && m_def.totals[i].tlDocument == document) {
                group << i;
                amounts << m_def.totals[i].tlAmount;
                if (!m_def.totals[i].tlLess.isEmpty()) amounts << m_def.totals[i].tlLess;
            }
        }
        const QList<TlFigure> figures = sums.figures(m_db, m_tr, rows, amounts, document);
        qsizetype k = 0;
        for (const int i : std::as_const(group)) {
            // The sum of each document's TL figure, as the money model takes it.
            const TlFigure& figure = figures[k++];
            double tl = figure.tl;
            if (!m_def.totals[i].tlLess.isEmpty()) tl = fromKurus(toKurus(tl) - toKurus(figures[k++].tl));
            if (i < t.values.size()) t.values[i] = tl;
            if (!figure.withoutRate.isEmpty()) t.withoutRate.insert(i, figure.withoutRate);
        }
        for (const int i : std::as_const(group)) atRate.removeOne(i);
    }
    return t;
}

qint64 ReportQuery::count()
{
    QString sql = fromWhere(true);
    sql.replace(0, QStringLiteral("select *").size(), QStringLiteral("select count(*)"));
    Query q(m_db, m_tr);
    q.prepare(sql);
    QVariantHash values;  // the statement names its parameters in capitals
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) values.insert(it.key().toUpper(), it.value());
    for (const QString& name : q.parameterNames()) q.bind(name, values.value(name.toUpper()));
    q.execute();
    const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
    q.close();
    return n;
}

std::optional<QHash<QString, QVariant>> ReportQuery::footerTotals(const Dataset& rows,
                                                                  const QList<SummaryItem>& items) const
{
    // "from …" on: the listing's own condition, without its order.
    FooterTotalsQuery query(m_db, m_tr, fromWhere().mid(QStringLiteral("select * ").size()), m_params);
    query.setMoneyColumns(m_def.money);
    return query.totals(rows, items);
}

std::optional<columns::ListStatement> ReportQuery::groupReport(const QString& text) const
{
    // The column comes from the fixed list only; every value stays bound.
    const QString column = sortColumn(text);
    if (column.isEmpty() || m_def.groupSums.isEmpty()) return std::nullopt;
    QString sql = fromWhere(true);
    // Amounts of rows with no rate of their own add up per currency only.
    const QString currency = m_def.groupCurrency;
    // Groups by currency leave the rows of cancelled documents out of their sums.
    const QString state = tableMoney(m_def.table).state;
    QVariantHash params = m_params;
    if (!currency.isEmpty() && !state.isEmpty()) {
        sql += QStringLiteral(" and (%1 is null or %1 <> :nor_grup_iptal)").arg(state);
        params.insert(QStringLiteral("nor_grup_iptal"), MoneyColumns::kCancelled);
    }
    const QString keys = currency.isEmpty() ? column : column + QStringLiteral(", ") + currency;
    const QString shown = currency.isEmpty() ? QStringLiteral("%1 as ACIKLAMA").arg(column)
                                             : QStringLiteral("%1 as ACIKLAMA, %2 as PARABIRIMI").arg(column, currency);
    sql.replace(
        0, QStringLiteral("select *").size(),
        QStringLiteral("select %1, count(*) as ADET, %2").arg(shown, m_def.groupSums.join(QStringLiteral(", "))));
    return columns::ListStatement{sql + QStringLiteral(" group by ") + keys, params};
}

std::optional<GroupedStatement> ReportQuery::groupedReport(const QString& text) const
{
    std::optional<columns::ListStatement> statement = groupReport(text);
    if (!statement) return std::nullopt;
    GroupedStatement g;
    g.grouped = std::move(*statement);
    g.rows = {fromWhere(true), m_params};
    g.group = {sortColumn(text)};
    g.keyFields = {QStringLiteral("ACIKLAMA")};
    // A report that groups by currency too keeps a line per currency.
    if (!m_def.groupCurrency.isEmpty()) {
        g.group << m_def.groupCurrency;
        g.keyFields << QStringLiteral("PARABIRIMI");
    }
    if (m_def.groupTl) g.tl = *m_def.groupTl;
    return g;
}

columns::ListStatement ReportQuery::keyedRows(const QList<qint64>& keys) const
{
    QVariantHash params = m_def.sourceParams;
    params.insert(QStringLiteral("sirketkodu"), sqlValue(m_ctx.aktifsirketkodu));
    QStringList names;
    for (qint64 key : keys) {
        const QString n = QStringLiteral("k%1").arg(names.size());
        params.insert(n, key);
        names << QLatin1Char(':') + n;
    }
    const QString company =
        m_def.companyField.isEmpty() ? QStringLiteral("1=1") : m_def.companyField + QStringLiteral(" = :sirketkodu");
    return {QStringLiteral("select * from %1 where %2 and %3 in (%4)")
                .arg(m_def.source.isEmpty() ? m_def.table : m_def.source, company, m_def.keyField,
                     names.join(QStringLiteral(", "))),
            params};
}

std::optional<columns::ListStatement> ReportQuery::selected(const QList<qint64>& keys, const QString& orderColumn) const
{
    if (keys.isEmpty()) return std::nullopt;
    columns::ListStatement rows = keyedRows(keys);
    rows.sql += QStringLiteral(" order by %1.%2").arg(m_def.table, orderColumn);
    return rows;
}

}  // namespace nor::shell
