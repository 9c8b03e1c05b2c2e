#include "pickerquery.h"

#include <QRegularExpression>

#include "dataset.h"
#include "query.h"
#include "sqltext.h"

namespace nor::shell {
namespace {

// A bound text compares against any column: without the cast the server
// would take the column's width for the parameter and refuse a longer text.
const QString kBoundText = QStringLiteral("cast(:arama as varchar(250))");
const QString kEscape = QStringLiteral(" escape '\\'");
constexpr int kSearchTextLimit = 100;  // its LIKE pattern stays within the cast

/// A column as a list names it, upper case, with the Turkish letters of a
/// caption such as "Günsayisi" or "İsturu" read as the column name's own.
QString columnName(const QString& listed)
{
    QString name = listed.toUpper();
    static const QString kTurkish = QStringLiteral("ÇĞİÖŞÜ");
    static const QString kAscii = QStringLiteral("CGIOSU");
    for (QChar& c : name)
        if (const qsizetype at = kTurkish.indexOf(c); at >= 0) c = kAscii.at(at);
    return name;
}

QString findIn(const QStringList& allowed, const QString& wanted)
{
    const QString name = columnName(wanted);
    for (const QString& a : allowed)
        if (columnName(a) == name) return name;
    return {};
}

}  // namespace

// ---- definition and picked row ----

const PickerColumn* PickerDefinition::column(const QString& field) const
{
    const QString wanted = field.toUpper();
    for (const PickerColumn& c : columns)
        if (c.field == wanted) return &c;
    return nullptr;
}

QStringList PickerDefinition::gridFields() const
{
    QStringList fields;
    for (const PickerColumn& c : columns) fields << c.field;
    return fields;
}

PickedRow::PickedRow(const Dataset& ds)
{
    for (int c = 0; c < ds.fieldCount(); ++c) {
        const QString name = ds.fieldInfo(c).name;
        if (!m_values.contains(name)) m_values.insert(name, ds.value(ds.currentRow(), c));
    }
}

// ---- query ----

PickerQuery::PickerQuery(Database& db, Transaction& tr, LoginContext ctx, PickerDefinition definition)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx)), m_def(std::move(definition)), m_list(std::make_unique<Dataset>(db, tr))
{}

PickerQuery::~PickerQuery() = default;

void PickerQuery::limit(PickerScope scope, const QString& column, const QString& op, const QVariant& value)
{
    QVariant bound = value;
    QString placeholder;
    const QString name = QStringLiteral("k%1").arg(m_conditionParams.size());
    if (value.typeId() == QMetaType::QString) {
        bound = sqlValue(value.toString());
        if (bound.isNull()) return;
        // A text longer than the column compares (and finds nothing) instead of failing.
        placeholder = QStringLiteral("cast(:%1 as varchar(250))").arg(name);
    } else {
        placeholder = QLatin1Char(':') + name;
    }
    m_conditionParams.insert(name, bound);
    m_conditions.append({scope, QStringLiteral("%1 %2 %3").arg(column, op, placeholder)});
}

void PickerQuery::limitBy(PickerScope scope, const QString& condition, const QVariantHash& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) m_conditionParams.insert(it.key(), it.value());
    m_conditions.append({scope, condition});
}

void PickerQuery::clearLimits()
{
    m_conditions.clear();
    m_conditionParams.clear();
}

void PickerQuery::loadRights()
{
    setRights(m_def.rightsModule.isEmpty() ? Rights{} : RightsService(m_db, m_tr).load(m_ctx, m_def.rightsModule));
}

void PickerQuery::setRights(const Rights& rights)
{
    m_rights = rights;
}

bool PickerQuery::rightColumnsVisible() const
{
    return m_rights.has(m_def.columnsRight);
}

bool PickerQuery::ownRecordsOnly() const
{
    return m_def.ownRecords && m_rights.has(Right::KENDIKAYDINIGOR);
}

bool PickerQuery::gated(const QString& column) const
{
    return !rightColumnsVisible() && m_def.rightColumns.contains(column);
}

bool PickerQuery::isTableColumn(const QString& column)
{
    if (m_columnTypes.isEmpty()) {
        // The table's columns as the server describes them: one prepare, no rows read.
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select * from %1").arg(m_def.table));
        for (int i = 0; i < q.fieldCount(); ++i) m_columnTypes.insert(q.field(i).name, q.field(i).type);
    }
    return m_columnTypes.contains(column);
}

QString PickerQuery::expression(const QString& column)
{
    // Texts are compared as stored; numbers and dates as their text.
    const FieldType type = isTableColumn(column) ? m_columnTypes.value(column) : FieldType::Text;
    return type == FieldType::Text ? column : QStringLiteral("cast(%1 as varchar(40))").arg(column);
}

QStringList PickerQuery::searchColumns() const
{
    QStringList list;
    for (const QString& c : m_def.searchColumns)
        if (!gated(c.toUpper())) list << c;
    return list;
}

QString PickerQuery::searchableColumn(const QString& column)
{
    const QString wanted = columnName(column.trimmed());
    if (wanted.isEmpty() || gated(wanted)) return {};
    QString found = findIn(m_def.searchColumns, wanted);
    if (found.isEmpty()) found = findIn(m_def.moreSearchable, wanted);
    if (found.isEmpty() && m_def.searchColumns.isEmpty()) found = findIn({m_def.searchColumn}, wanted);
    if (found.isEmpty() && m_def.anyColumnSearchable) found = wanted;
    // A name of the lists that is no column of the table searches nothing.
    return !found.isEmpty() && isTableColumn(found) ? found : QString();
}

QString PickerQuery::sortableColumn(const QString& column)
{
    const QString wanted = columnName(column.trimmed());
    if (wanted.isEmpty() || gated(wanted)) return {};
    QString found = findIn(m_def.gridFields(), wanted);
    if (found.isEmpty()) found = findIn(m_def.moreSortable, wanted);
    if (found.isEmpty() && m_def.anyColumnSortable) found = wanted;
    return !found.isEmpty() && isTableColumn(found) ? found : QString();
}

QString PickerQuery::qualified(const QString& column) const
{
    return m_def.table + QLatin1Char('.') + column;
}

PickerQuery::Statement PickerQuery::base(bool firstList, bool sorting) const
{
    Statement s;
    for (const Condition& c : m_conditions) {
        const bool applies =
            c.scope == PickerScope::EveryList || firstList || (sorting && c.scope == PickerScope::FirstListAndSort);
        if (!applies) continue;
        s.where += QStringLiteral(" and ") + c.text;
    }
    // Only the values the conditions name reach the statement.
    for (auto it = m_conditionParams.cbegin(); it != m_conditionParams.cend(); ++it)
        if (s.where.contains(QLatin1Char(':') + it.key())) s.params.insert(it.key(), it.value());
    if (ownRecordsOnly()) {
        // An empty user name binds NULL and so lists nothing, never everything.
        s.where += QStringLiteral(" and %1 = :kullanici").arg(m_def.ownerField);
        s.params.insert(QStringLiteral("kullanici"), sqlValue(m_ctx.kullanici));
    }
    if (!m_def.companyField.isEmpty()) s.params.insert(QStringLiteral("sirketkodu"), sqlValue(m_ctx.aktifsirketkodu));
    return s;
}

void PickerQuery::run(const Statement& statement)
{
    m_current = statement;
    m_ownStatement = false;
    QString where = statement.where;
    if (where.startsWith(QLatin1String(" and "))) where = where.mid(5);
    if (where.isEmpty()) where = QStringLiteral("1=1");
    m_list->close();
    m_list->setSql(QStringLiteral("select %1* from %2 where %3%4")
                       .arg(statement.limited ? QStringLiteral("first 50 ") : QString(), m_def.table, where,
                            statement.order.isEmpty() ? QString() : QStringLiteral(" order by ") + statement.order));
    m_list->clearParams();
    m_list->setParams(statement.params);
    m_list->open();
    applyFormats();
}

void PickerQuery::setColumnFormat(const QString& field, const QString& format)
{
    for (PickerColumn& c : m_def.columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0) c.format = format;
    m_list->setDisplayFormat(field, format);
}

void PickerQuery::applyFormats()
{
    for (const PickerColumn& c : m_def.columns)
        if (!c.format.isEmpty() && m_list->hasField(c.field)) m_list->setDisplayFormat(c.field, c.format);
}

void PickerQuery::open(const QString& sql, const QVariantHash& params)
{
    m_list->close();
    m_list->setSql(sql);
    m_list->clearParams();
    m_list->setParams(params);
    m_list->open();
    applyFormats();
    m_ownStatement = true;
}

void PickerQuery::openFirstList()
{
    Statement s = base(true, false);
    if (!m_def.companyField.isEmpty()) s.where.prepend(QStringLiteral(" and %1 = :sirketkodu").arg(m_def.companyField));
    s.order = m_def.order;
    run(s);
}

bool PickerQuery::sortBy(const QString& column)
{
    const QString field = sortableColumn(column);
    if (field.isEmpty()) return false;
    Statement s = base(false, true);
    if (!m_def.companyField.isEmpty()) s.where.prepend(QStringLiteral(" and %1 = :sirketkodu").arg(m_def.companyField));
    s.order = qualified(field);
    run(s);
    return true;
}

int PickerQuery::search(const PickerSearch& search)
{
    const QString column = searchableColumn(search.column);
    const QString text = sqlValue(search.text.left(kSearchTextLimit)).toString();
    if (column.isEmpty() || text.isEmpty()) return 0;

    Statement common = base(false, false);
    common.where += search.filters.text;
    for (auto it = search.filters.params.cbegin(); it != search.filters.params.cend(); ++it)
        common.params.insert(it.key(), it.value());
    common.limited = m_def.firstFiftyOption && search.firstFifty;
    const QString company =
        m_def.companyField.isEmpty() ? QString() : QStringLiteral(" and %1 = :sirketkodu").arg(m_def.companyField);
    const QString firstOrder = m_def.searchOrderedByColumn ? qualified(column) : m_def.order;
    const QString laterOrder = m_def.searchOrderedByColumn     ? qualified(column)
                               : m_def.fallbackOrder.isEmpty() ? m_def.order
                                                               : m_def.fallbackOrder;
    const auto attempt = [&](const QString& match, const QString& pattern, const QString& order) {
        Statement s = common;
        s.where.prepend(QStringLiteral(" and ") + match + company);
        s.params.insert(QStringLiteral("arama"), pattern);
        s.order = order;
        run(s);
        return !m_list->isEmpty();
    };
    // A text no stored text can hold (a Chinese letter, an emoji) would reach
    // the server as "?"s and find the rows holding question marks.
    if (!searchable(text)) {
        attempt(QStringLiteral("1 = 0"), text, firstOrder);
        return 1;
    }
    const QString expr = expression(column);
    const QString anywhere = likePattern(text, Match::Contains);
    const auto compare = [&](const QString& left, const QString& right, const QString& order) {
        return search.contains ? attempt(left + QStringLiteral(" like ") + right + kEscape, anywhere, order)
                               : attempt(left + QStringLiteral(" starting with ") + right, text, order);
    };

    switch (m_def.folding) {
        case PickerFolding::AsTyped:
            compare(expr, kBoundText, firstOrder);
            return 1;
        case PickerFolding::UpperText:
            compare(expr, QStringLiteral("upper(%1)").arg(kBoundText), firstOrder);
            return 1;
        case PickerFolding::CaseAttempts:
            break;
    }

    // First attempt: the column as stored, so that its index serves a
    // begins-with search (STARTING WITH; LIKE with a parameter could not use it).
    const QString firstCase =
        search.firstAttempt == LetterCase::Upper ? QStringLiteral("upper") : QStringLiteral("lower");
    if (compare(expr, QStringLiteral("%1(%2)").arg(firstCase, kBoundText), firstOrder)) return 1;

    // The fallbacks compare both sides folded alike, "i", "ı", "I" and "İ"
    // as one letter, so "istanbul" finds "İSTANBUL" and "o'brien" "O'Brien".
    const QString foldedColumn = foldedSql(expr);
    const QString foldedText = foldedSql(kBoundText);
    if (search.contains) {
        compare(foldedColumn, foldedText, laterOrder);
        return 2;  // a third attempt would repeat this one
    }
    if (m_def.mixedCaseIndexColumns.contains(column) && !m_def.companyField.isEmpty() &&
        onlyCapitalsCanMatch(column, text)) {
        // Every value the folded comparison finds is stored in capitals and
        // starts with the folded text itself: the same rows in the same
        // order, read through the index over the company and the column.
        Statement s = common;
        s.where.prepend(QStringLiteral(" and %1 starting with %2").arg(expr, foldedText) + company);
        s.params.insert(QStringLiteral("arama"), text);
        s.order = laterOrder;
        run(s);
        if (!m_list->isEmpty()) return 2;
    } else if (m_def.foldedIndexColumns.contains(column) && !m_def.companyField.isEmpty()) {
        // Served by the index over the company and the folded column: its key
        // holds the company, so the plain company comparison is kept out of
        // the index choice ("|| ''"), or the server would also read every
        // entry of the company.
        Statement s = common;
        s.where.prepend(QStringLiteral(" and %1 || '|' || %2 starting with cast(:sirketkodu as varchar(10)) || '|' || "
                                       "%3 and %1 || '' = :sirketkodu")
                            .arg(m_def.companyField, foldedColumn, foldedText));
        s.params.insert(QStringLiteral("arama"), text);
        s.order = laterOrder;
        run(s);
        if (!m_list->isEmpty()) return 2;
    } else if (compare(foldedColumn, foldedText, laterOrder)) {
        return 2;
    }
    attempt(foldedColumn + QStringLiteral(" like ") + foldedText + kEscape, anywhere, laterOrder);
    return 3;
}

bool PickerQuery::onlyCapitalsCanMatch(const QString& column, const QString& text)
{
    // "i", "ı", "I" and "İ" fold to one letter that capitals spell two ways:
    // such a text may find values the plain begins-with does not.
    static const QRegularExpression iLetters(QStringLiteral("[iıIİ]"));
    if (text.contains(iLetters)) return false;
    // The index over the values not stored in capitals: any of them the
    // folded text finds keeps the folded search.
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select first 1 1 from %1 where iif(%2 = upper(%2), null, %3 || '|' || %4) starting with "
                             "cast(:sirketkodu as varchar(10)) || '|' || %5")
                  .arg(m_def.table, column, m_def.companyField, foldedSql(column), foldedSql(kBoundText)));
    q.bind(QStringLiteral("sirketkodu"), sqlValue(m_ctx.aktifsirketkodu));
    q.bind(QStringLiteral("arama"), text);
    q.execute();
    return !q.next();
}

PickerTotals PickerQuery::totals()
{
    PickerTotals t;
    if (!m_list->isOpen() || m_ownStatement || m_current.where.isEmpty()) return t;
    // With money columns the sums are taken per currency, a cancelled document's row in none of them.
    const MoneyColumns& money = m_def.money;
    const bool perCurrency = !money.currency.isEmpty();
    QStringList sums;
    for (const QString& f : m_def.totalFields)
        sums << (money.state.isEmpty()
                     ? QStringLiteral("sum(%1)").arg(f)
                     : QStringLiteral("sum(case when %1 = :nor_iptal then null else %2 end)").arg(money.state, f));
    if (perCurrency) sums.prepend(money.currency);
    sums.prepend(QStringLiteral("count(*)"));
    const QString columns = sums.join(QStringLiteral(", "));
    QStringList inner = m_def.totalFields.isEmpty() ? QStringList{m_def.keyField} : m_def.totalFields;
    if (perCurrency) inner << money.currency;
    if (!money.state.isEmpty()) inner << money.state;
    QString where = m_current.where.mid(5);
    QString sql = m_current.limited
                      ? QStringLiteral("select %1 from (select first 50 %2 from %3 where %4%5)")
                            .arg(columns, inner.join(QStringLiteral(", ")), m_def.table, where,
                                 m_current.order.isEmpty() ? QString() : QStringLiteral(" order by ") + m_current.order)
                      : QStringLiteral("select %1 from %2 where %3").arg(columns, m_def.table, where);
    if (perCurrency) sql += QStringLiteral(" group by ") + money.currency;
    Query q(m_db, m_tr);
    q.prepare(sql);
    QVariantHash values;  // the statement names its parameters in capitals
    for (auto it = m_current.params.cbegin(); it != m_current.params.cend(); ++it)
        values.insert(it.key().toUpper(), it.value());
    values.insert(QStringLiteral("NOR_IPTAL"), MoneyColumns::kCancelled);
    for (const QString& name : q.parameterNames()) q.bind(name, values.value(name.toUpper()));
    q.execute();
    const int first = perCurrency ? 2 : 1;
    while (q.next()) {
        t.count += q.value(0).toLongLong();
        const QString currency = perCurrency ? MoneyColumns::currencyOf(q.value(1)) : QStringLiteral("TL");
        for (int i = 0; i < m_def.totalFields.size(); ++i) {
            const QString& field = m_def.totalFields[i];
            const double v = q.value(i + first).toDouble();
            if (perCurrency && money.isAmount(field))
                t.amounts[field].add(currency, v);
            else
                t.sums[field] += v;
        }
        if (!perCurrency) break;
    }
    q.close();
    return t;
}

QString PickerQuery::key() const
{
    if (!m_list->isOpen() || m_list->isEmpty() || m_list->currentRow() < 0 || !m_list->hasField(m_def.keyField))
        return QStringLiteral("-1");
    const QVariant k = m_list->value(m_def.keyField);
    if (k.isNull()) return QStringLiteral("-1");
    return m_def.numericKey ? QString::number(k.toLongLong()) : k.toString();
}

std::optional<PickedRow> PickerQuery::current() const
{
    const QString k = key();
    if (k == QLatin1String("-1")) return std::nullopt;
    PickedRow row(*m_list);
    row.key = k;
    return row;
}

bool PickerQuery::currentMatches(const QString& column, const QString& text) const
{
    const QString field = column.trimmed().toUpper();
    if (!m_list->isOpen() || m_list->isEmpty() || m_list->currentRow() < 0 || !m_list->hasField(field)) return false;
    const QString stored = sqlValue(text).toString();
    return !stored.isEmpty() && m_list->asString(field) == stored;
}

}  // namespace nor::shell
