/*
 * Replays schema statements as text, without a database, into a map of tables and their columns.
 * The walk in of() takes the list in order and tries each statement against anchored patterns; one
 * that matches none changes nothing. Order matters, because an addition, rename or type change
 * takes effect only on a table that is in the map at that point. Creations and additions share
 * splitTopLevel() and columnOf(), so both yield upper-case names and definitions with single
 * blanks.
 */
#include "schemacolumns.h"

#include <QRegularExpression>

#include <optional>

namespace nor::data {
namespace {

using RE = QRegularExpression;

QString stripTerminator(QString text)
{
    // The patterns in of() are anchored at the end: a semicolon left here would keep CREATE TABLE
    // and DROP TABLE from matching and would slip into a retyped column's definition.
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(';'))) text.chop(1);
    return text.trimmed();
}

// A table's constraints (a key over several columns, a check) are not columns.
bool isConstraint(const QString& element)
{
    // The word boundary keeps a column whose name merely starts with such a word, as CHECKED or
    // UNIQUE_ID.
    static const RE re(QStringLiteral("^(CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK)\\b"), RE::CaseInsensitiveOption);
    return re.match(element).hasMatch();
}

// "NAME VARCHAR(15) NOT NULL" → {NAME, "VARCHAR(15) NOT NULL"}.
std::optional<SchemaColumns::Column> columnOf(const QString& element)
{
    static const RE re(QStringLiteral("^(\\w+)\\s+(.+)$"), RE::DotMatchesEverythingOption);
    const QString text = element.trimmed();
    if (text.isEmpty() || isConstraint(text)) return std::nullopt;
    const auto m = re.match(text);
    // A name with nothing after it has no definition and gives no column.
    if (!m.hasMatch()) return std::nullopt;
    return SchemaColumns::Column{m.captured(1).toUpper(), m.captured(2).simplified()};
}

// The list's first forms of the account-based terms table never succeed (one
// column named twice); the later creation is the table every database has.
bool isSupersededForm(const UpgradeStatement& st, const QString& table)
{
    // The number alone does not decide: a statement numbered 62 that has a source is still read.
    return st.source.isEmpty() && (st.number == 62 || st.number == 63) && table == QLatin1String("CARIBAZLISARTLAR");
}

}  // namespace

// The comparison is case-sensitive, so callers pass upper case. The pointer leads into the columns
// list and holds only until that list changes.
const SchemaColumns::Column* SchemaColumns::Table::find(const QString& name) const
{
    for (const Column& c : columns)
        if (c.name == name) return &c;
    return nullptr;
}

QStringList SchemaColumns::splitTopLevel(const QString& text)
{
    QStringList parts;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (const QChar ch : text) {
        // A doubled quote inside a literal flips the flag twice, so the literal stays open and its
        // commas and parentheses still do not count.
        if (ch == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted) {
            if (ch == QLatin1Char('(')) ++depth;
            if (ch == QLatin1Char(')')) --depth;
            // In "A NUMERIC(15, 2), B CHAR(1)" the first comma is met at depth 1 and kept, the
            // second at depth 0, which gives two parts.
            if (ch == QLatin1Char(',') && depth == 0) {
                parts << current.trimmed();
                current.clear();
                continue;
            }
        }
        current += ch;
    }
    // An empty tail is dropped, but an empty part between two commas is returned; of() discards it
    // later because it yields no column.
    if (!current.trimmed().isEmpty()) parts << current.trimmed();
    return parts;
}

QMap<QString, SchemaColumns::Table> SchemaColumns::of(const QList<UpgradeStatement>& list)
{
    // The greedy group runs to the last parenthesis, so the one closing CHAR(1) does not end the
    // column list.
    static const RE create(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)\\s*\\((.*)\\)$"),
                           RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption);
    // ADD stays inside the capture so that after splitting the first clause has the same shape as
    // the following ones.
    static const RE add(QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+(ADD\\s.*)$"),
                        RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption);
    static const RE addClause(QStringLiteral("^ADD\\s+(?:COLUMN\\s+)?(.*)$"),
                              RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption);
    static const RE rename(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ALTER\\s+(?:COLUMN\\s+)?(\\w+)\\s+TO\\s+(\\w+)$"),
        RE::CaseInsensitiveOption);
    static const RE type(QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ALTER\\s+(?:COLUMN\\s+)?(\\w+)\\s+TYPE\\s+(.+)$"),
                         RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption);
    static const RE drop(QStringLiteral("^DROP\\s+TABLE\\s+(\\w+)$"), RE::CaseInsensitiveOption);

    QMap<QString, Table> tables;
    for (const UpgradeStatement& st : list) {
        const QString text = stripTerminator(st.text);
        QRegularExpressionMatch m;
        if ((m = create.match(text)).hasMatch()) {
            const QString name = m.captured(1).toUpper();
            // A table is made once; a later creation under the same name is
            // skipped on every database that has it.
            if (isSupersededForm(st, name) || tables.contains(name)) continue;
            Table table;
            // SchemaRunner::completeColumns() copies this statement and replaces its text, so an
            // addition it builds carries the creation's number.
            table.creation = st;
            for (const QString& element : splitTopLevel(m.captured(2)))
                if (const auto column = columnOf(element); column && !table.find(column->name))
                    table.columns << *column;
            tables.insert(name, table);
        } else if ((m = add.match(text)).hasMatch()) {
            const QString name = m.captured(1).toUpper();
            if (isSupersededForm(st, name)) continue;
            auto it = tables.find(name);
            // Using find() rather than operator[] keeps a table the list never created from
            // entering the map empty.
            if (it == tables.end()) continue;
            for (const QString& clause : splitTopLevel(m.captured(2))) {
                const auto c = addClause.match(clause);
                if (!c.hasMatch()) continue;
                if (const auto column = columnOf(c.captured(1)); column && !it->find(column->name))
                    it->columns << *column;
            }
        } else if ((m = rename.match(text)).hasMatch()) {
            auto it = tables.find(m.captured(1).toUpper());
            if (it == tables.end()) continue;
            for (Column& c : it->columns)
                if (c.name == m.captured(2).toUpper()) c.name = m.captured(3).toUpper();
        } else if ((m = type.match(text)).hasMatch()) {
            auto it = tables.find(m.captured(1).toUpper());
            if (it == tables.end()) continue;
            for (Column& c : it->columns)
                if (c.name == m.captured(2).toUpper()) c.definition = m.captured(3).simplified();
        } else if ((m = drop.match(text)).hasMatch()) {
            // Once removed, the name is free again, and a later CREATE TABLE is read afresh.
            tables.remove(m.captured(1).toUpper());
        }
    }
    return tables;
}

}  // namespace nor::data
