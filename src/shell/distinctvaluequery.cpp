/*
 * Builds the SQL that lists the distinct values of one column, mostly with their counts. list(),
 * search() and specialList() return a statement with its parameters and do not run it. Table and
 * column names cannot be bound, so they are first checked against the database's own metadata,
 * which columnsOf() reads once per table and keeps; values are bound as parameters. The column's
 * kind decides how a typed value is compared. An empty result with an error text is a refusal;
 * without one there was nothing to build.
 */
#include "distinctvaluequery.h"

#include "database.h"
#include "dateinput.h"
#include "displayformat.h"
#include "query.h"
#include "sqltext.h"

#include <QLocale>

namespace nor::shell {
namespace {

const QString kCompanyColumn = QStringLiteral("SIRKETKODU");

// The filters of a list: each column with a value, then the substring.
struct Conditions {
    QString text;
    QVariantHash params;
    void add(const QString& sql, const QString& name, const QVariant& value)
    {
        // The SQL piece must begin with " and", since the statements open with "where 1=1", and it
        // must use the parameter that `name` binds.
        text += sql;
        params.insert(name, value);
    }
};

}  // namespace

// The table, the column and the filters' field names stay, so the same request can be used again
// with new values.
void DistinctValueRequest::clearAfterUse()
{
    benzer.clear();
    filtredeger1.clear();
    filtredeger2.clear();
    mod.clear();
}

DistinctValueQuery::DistinctValueQuery(Database& db, Transaction& tr, QString companyCode)
    : m_db(db), m_tr(tr), m_company(std::move(companyCode))
{}

bool DistinctValueQuery::isCompanyFree(const QString& table)
{
    // The comparison is exact, case included, so callers must pass the table as the request spells
    // it and not the upper-case name from knownTable().
    return table == QLatin1String("elemanlar") || table == QLatin1String("moduller") ||
           table == QLatin1String("FORMPAREMETRELERI") || table == QLatin1String("demirbas");
}

QString DistinctValueQuery::unknownMessage(const QString& table, const QString& column)
{
    return QStringLiteral("Tabloda böyle bir alan yok: %1.%2").arg(table, column);
}

// Reads a table's columns and their kinds on first use; later calls answer from m_columns. An
// unknown table gives an empty set, which is kept as well. The table name must already be upper
// case, and the reference points into the cache, so use it before another table is read.
const QSet<QString>& DistinctValueQuery::columnsOf(const QString& table)
{
    auto it = m_columns.find(table);
    if (it != m_columns.end()) return *it;
    QSet<QString> columns;
    Query q(m_db, m_tr);
    // System names may come padded with blanks, so they are trimmed; otherwise contains() would
    // miss them.
    q.prepare(
        QStringLiteral("select trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE from RDB$RELATION_FIELDS rf join RDB$FIELDS f "
                       "on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = :t"));
    q.bind(QStringLiteral("t"), table);
    q.execute();
    while (q.next()) {
        const QString name = q.value(0).toString();
        columns.insert(name);
        ColumnKind kind = ColumnKind::Other;
        // The engine's type codes are reduced to the three kinds that need their own comparison. A
        // type outside them, a blob for one, stays Other.
        switch (q.value(1).toInt()) {
            case 7:
            case 8:
            case 10:
            case 16:
            case 27:
                kind = ColumnKind::Number;
                break;
            case 12:
            case 13:
            case 35:
                kind = ColumnKind::Date;
                break;
            case 14:
            case 37:
                kind = ColumnKind::Text;
                break;
            default:
                break;
        }
        // The key joins both names, as in "KASA.KASAADI", because the same column name can occur
        // in several tables with different types.
        m_kinds.insert(table + QLatin1Char('.') + name, kind);
    }
    q.close();
    return *m_columns.insert(table, columns);
}

// Calling columnsOf() first makes sure m_kinds is filled for the table. Both names must be upper
// case; an unknown column gives Other.
DistinctValueQuery::ColumnKind DistinctValueQuery::kindOf(const QString& table, const QString& column)
{
    (void)columnsOf(table);
    return m_kinds.value(table + QLatin1Char('.') + column, ColumnKind::Other);
}

QString DistinctValueQuery::knownTable(const QString& table)
{
    // Unquoted names are upper case in the metadata; anything that is not a
    // plain identifier cannot be one of ours.
    const QString trimmed = table.trimmed();
    // This check comes before the metadata lookup and keeps quotes, blanks and other SQL out of
    // names that are later put into a statement. " kasa " is trimmed and becomes "KASA".
    if (!Database::isIdentifier(trimmed)) return {};
    const QString upper = trimmed.toUpper();
    return columnsOf(upper).isEmpty() ? QString() : upper;
}

QString DistinctValueQuery::knownColumn(const QString& table, const QString& column)
{
    // The table is checked again here, so the method takes a raw name as well as one already
    // resolved.
    const QString t = knownTable(table);
    const QString c = column.trimmed();
    if (t.isEmpty() || !Database::isIdentifier(c)) return {};
    const QString upper = c.toUpper();
    return columnsOf(t).contains(upper) ? upper : QString();
}

bool DistinctValueQuery::resolve(const QString& table, const QString& column, QString* tableOut, QString* columnOut,
                                 QString* error)
{
    *tableOut = knownTable(table);
    *columnOut = tableOut->isEmpty() ? QString() : knownColumn(table, column);
    // An unknown table ends here too, as it leaves the column empty. On failure only the column is
    // sure to be empty; the table may already be set.
    if (columnOut->isEmpty()) {
        if (error) *error = unknownMessage(table, column);
        return false;
    }
    return true;
}

// Needs both spellings: the caller's for the list of exceptions, the resolved upper-case one for
// the metadata.
bool DistinctValueQuery::companyCondition(const QString& callerTable, const QString& table)
{
    // A table without a company column has nothing to restrict.
    return !isCompanyFree(callerTable) && columnsOf(table).contains(kCompanyColumn);
}

// Builds the plain list for a request. An empty table or column name returns nothing and leaves
// `error` alone; an unknown name or an unreadable filter value returns nothing and sets it. Only
// Kind::Normal applies the two filters and `benzer`; the other kinds ignore them.
std::optional<DistinctValueStatement> DistinctValueQuery::list(const DistinctValueRequest& r, Kind kind, QString* error)
{
    if (r.tablo.isEmpty() || r.alan.isEmpty()) return std::nullopt;
    QString table, column;
    if (!resolve(r.tablo, r.alan, &table, &column, error)) return std::nullopt;

    Conditions c;
    DistinctValueStatement s;
    switch (kind) {
        case Kind::AllCompanies:
            break;
        case Kind::AllEntered:
            // Here only the users' table goes without the company.
            if (r.tablo != QLatin1String("elemanlar") && columnsOf(table).contains(kCompanyColumn))
                c.add(QStringLiteral(" and SIRKETKODU = :sirket"), QStringLiteral("sirket"), sqlValue(m_company));
            break;
        case Kind::Normal: {
            if (companyCondition(r.tablo, table))
                c.add(QStringLiteral(" and SIRKETKODU = :sirket"), QStringLiteral("sirket"), sqlValue(m_company));
            const std::pair<const QString*, const QString*> filters[] = {{&r.filtrealan1, &r.filtredeger1},
                                                                         {&r.filtrealan2, &r.filtredeger2}};
            int n = 0;
            for (const auto& [field, value] : filters) {
                // Counted before the skip, so the parameter name follows the filter's position:
                // with only the second filter filled in, it is still "filtre2".
                ++n;
                // An empty value switches the filter off, and its field name is then not checked
                // at all.
                if (value->isEmpty()) continue;
                const QString f = knownColumn(table, *field);
                if (f.isEmpty()) {
                    if (error) *error = unknownMessage(r.tablo, *field);
                    return std::nullopt;
                }
                const QString name = QStringLiteral("filtre%1").arg(n);
                const ColumnKind filterKind = kindOf(table, f);
                if (filterKind == ColumnKind::Number) {
                    // Typed text against a number column is read as a number, or refused with a message.
                    bool ok = false;
                    const double number = displayformat::parseNumber(*value, &ok);
                    if (!ok) {
                        if (error) *error = displayformat::kInvalidNumber;
                        return std::nullopt;
                    }
                    c.add(QStringLiteral(" and %1 = :%2").arg(f, name), name, number);
                } else if (filterKind == ColumnKind::Date) {
                    // A day matches every moment of it.
                    const DateInput day = DateInput::parse(*value);
                    if (day.kind != DateInput::Kind::Date) {
                        if (error) *error = displayformat::kInvalidDate;
                        return std::nullopt;
                    }
                    // For 15.01.2007 the bounds are 15.01. 00:00 included and 16.01. 00:00
                    // excluded. The second bound needs a parameter name of its own, "filtre1e"
                    // beside "filtre1".
                    c.add(QStringLiteral(" and %1 >= :%2").arg(f, name), name, QDateTime(day.date, QTime(0, 0)));
                    c.add(QStringLiteral(" and %1 < :%2e").arg(f, name), name + QLatin1Char('e'),
                          QDateTime(day.date.addDays(1), QTime(0, 0)));
                } else if (filterKind != ColumnKind::Text) {
                    c.add(QStringLiteral(" and %1 = :%2").arg(f, name), name, sqlValue(*value));
                } else if (!searchable(sqlValue(*value).toString())) {
                    // A value that searchable() turns down gets a condition no row can meet, so
                    // the list comes out empty and no error is raised.
                    c.text += QStringLiteral(" and 1 = 0");
                } else {
                    c.add(QStringLiteral(" and %1 = %2").arg(f, wideText(QLatin1Char(':') + name)), name,
                          sqlValue(*value));
                }
            }
            if (!r.benzer.isEmpty()) {
                // `benzer` is matched against the listed column itself, anywhere in the text, and
                // comes on top of the filters above.
                if (!searchable(sqlValue(r.benzer).toString()))
                    c.text += QStringLiteral(" and 1 = 0");
                else
                    c.add(QStringLiteral(" and %1 like %2 escape '\\'")
                              .arg(column, wideText(QStringLiteral(":benzer"), true)),
                          QStringLiteral("benzer"), likePattern(r.benzer, Match::Contains));
            }
            if (table == QLatin1String("FORMPAREMETRELERI"))
                c.add(QStringLiteral(" and %1 <> :menu").arg(column), QStringLiteral("menu"), QStringLiteral("menu"));
            break;
        }
    }

    // Both names are compared in the request's own spelling, so "FIRMALAR" would take the counted
    // form below.
    if (kind == Kind::Normal && r.tablo == QLatin1String("firmalar") && r.alan == QLatin1String("Carikod")) {
        // Account codes, newest first, without counts.
        s.sql = QStringLiteral("select distinct %1 from %2 where 1=1%3 order by 1 desc").arg(column, table, c.text);
    } else {
        // For KASA and KASAADI with no filters this gives "select KASAADI, count(*) ADET from KASA
        // where 1=1 and SIRKETKODU = :sirket group by 1". The names go in as text, which is why
        // they had to be resolved first.
        s.sql = QStringLiteral("select %1, count(*) ADET from %2 where 1=1%3 group by 1").arg(column, table, c.text);
    }
    s.params = c.params;
    // The users' list gets its titles for every kind; the count is still selected, and the flag
    // asks for it to be hidden.
    if (r.tablo == QLatin1String("elemanlar")) {
        s.hideCount = true;
        s.firstColumnTitle = QStringLiteral("KULLANICI ADLARI");
        s.caption = QStringLiteral("KULLANICILAR");
    }
    return s;
}

// Builds one of the fixed lists chosen by `mod`, which is compared with its case. Another mode
// returns nothing and leaves `error` alone, unlike an unknown filter column, which sets it.
std::optional<DistinctValueStatement> DistinctValueQuery::specialList(const DistinctValueRequest& r, QString* error)
{
    DistinctValueStatement s;
    if (r.mod == QLatin1String("Kasa1")) {
        // Grouping by both columns gives each pair of code and name once; one code with two names
        // makes two rows.
        s.sql = QStringLiteral(
            "select KASAKODU, KASAADI from KASA where SIRKETKODU = :sirket group by KASAKODU, "
            "KASAADI");
        s.params.insert(QStringLiteral("sirket"), sqlValue(m_company));
        s.width = 500;
        s.height = 300;
        s.caption = QStringLiteral("Muhasebe Kasa Kodu Arama");
        return s;
    }
    if (r.mod == QLatin1String("hakedis1")) {
        s.sql = QStringLiteral(
            "select POZNO, POZTANIMI from HAKEDIS where SIRKETKODU = :sirket group by POZNO, "
            "POZTANIMI");
        s.params.insert(QStringLiteral("sirket"), sqlValue(m_company));
        s.width = 550;
        s.height = 500;
        s.caption = QStringLiteral("Poz Kodu Arama - Hakediş");
        return s;
    }
    if (r.mod == QLatin1String("isemri")) {
        // A customer's products over all work orders, whatever the company.
        QString condition;
        // Without a value the list covers the whole table. With one, the field name is checked
        // because it goes into the text, while the value is bound.
        if (!r.filtredeger1.isEmpty()) {
            const QString f = knownColumn(QStringLiteral("ISPROGRAMI"), r.filtrealan1);
            if (f.isEmpty()) {
                if (error) *error = unknownMessage(QStringLiteral("ISPROGRAMI"), r.filtrealan1);
                return std::nullopt;
            }
            condition = QStringLiteral(" and %1 = :filtre1").arg(f);
            s.params.insert(QStringLiteral("filtre1"), sqlValue(r.filtredeger1));
        }
        s.sql = QStringLiteral(
                    "select URUNKODU, URUNADI, MARKA, MODEL, SERINO from ISPROGRAMI where 1=1%1 group by "
                    "1,2,3,4,5")
                    .arg(condition);
        s.width = 550;
        s.height = 500;
        s.caption = QStringLiteral("Müşteriye ait Tüm Ürünler");
        return s;
    }
    return std::nullopt;
}

// Builds the list for a typed text, using only the request's table and column; its filters and
// `benzer` play no part. Empty text or names return nothing and leave `error` alone. The company
// condition is added last, whichever comparison was chosen.
std::optional<DistinctValueStatement> DistinctValueQuery::search(const DistinctValueRequest& r, const QString& typed,
                                                                 QString* error)
{
    if (typed.isEmpty() || r.alan.isEmpty() || r.tablo.isEmpty()) return std::nullopt;
    QString table, column;
    if (!resolve(r.tablo, r.alan, &table, &column, error)) return std::nullopt;
    DistinctValueStatement s;
    QString condition;
    switch (kindOf(table, column)) {
        case ColumnKind::Number: {
            // Letters against a number column are a message, not a statement error.
            bool ok = false;
            const double value = displayformat::parseNumber(typed, &ok);
            if (!ok) {
                if (error) *error = displayformat::kInvalidNumber;
                return std::nullopt;
            }
            // Numbers are compared whole: typing 12 finds 12 but not 120, unlike the text search,
            // which matches beginnings.
            condition = QStringLiteral("%1 = :aranan").arg(column);
            s.params.insert(QStringLiteral("aranan"), value);
            break;
        }
        case ColumnKind::Date: {
            const DateInput day = DateInput::parse(typed);
            if (day.kind != DateInput::Kind::Date) {
                if (error) *error = displayformat::kInvalidDate;
                return std::nullopt;
            }
            // The half-open range takes in the whole day and leaves out midnight of the next one.
            condition = QStringLiteral("%1 >= :aranan and %1 < :ertesi").arg(column);
            s.params.insert(QStringLiteral("aranan"), QDateTime(day.date, QTime(0, 0)));
            s.params.insert(QStringLiteral("ertesi"), QDateTime(day.date.addDays(1), QTime(0, 0)));
            break;
        }
        case ColumnKind::Text:
        case ColumnKind::Other: {
            // Turkish rules turn "istanbul" into "İSTANBUL" with a dotted capital; plain
            // upper-casing would give "I" and miss it. list() passes `benzer` on without this
            // step.
            const QString upper = QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(typed);
            if (!searchable(sqlValue(upper).toString())) {
                condition = QStringLiteral("1 = 0");
                break;
            }
            condition = QStringLiteral("%1 like %2 escape '\\'").arg(column, wideText(QStringLiteral(":aranan"), true));
            // The pattern must be escaped with the same backslash the condition names, so that a
            // typed % or _ counts as an ordinary character.
            s.params.insert(QStringLiteral("aranan"), likePattern(upper, Match::BeginsWith));
            break;
        }
    }
    QString company;
    if (companyCondition(r.tablo, table)) {
        company = QStringLiteral(" and SIRKETKODU = :sirket");
        s.params.insert(QStringLiteral("sirket"), sqlValue(m_company));
    }
    // The condition stands directly after "where", so it carries no leading " and"; the company
    // part, which may be empty, brings its own.
    s.sql =
        QStringLiteral("select %1, count(*) ADET from %2 where %3%4 group by 1").arg(column, table, condition, company);
    return s;
}

}  // namespace nor::shell
