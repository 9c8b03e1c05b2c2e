#pragma once

#include "changedcolumns.h"
#include "database.h"
#include "query.h"
#include "rowcolumns.h"
#include "storedtext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>
#include <optional>

/// @brief Storing a document's header and lines from their column lists:
/// the one way invoices, delivery notes and orders keep their own rows.
/// Table, generator and link names come from the callers' fixed texts.
namespace nor::columns {

namespace detail {

/// The insert (`insert`) or update statement of a column list for a table,
/// built once: the texts of a document's column lists run to thousands of
/// characters and every save asks for them.
template <typename Row>
const QString& statementText(const RowColumns<Row>& columns, const QString& table, const QString& tail, bool insert)
{
    static QHash<QByteArray, QString> texts;
    QByteArray key = table.toUtf8();
    key += '|';
    key += tail.toUtf8();
    key += insert ? "|i" : "|u";
    const auto add = [&key](const char* name) {
        key += '|';
        key += name;
    };
    for (const auto& c : columns.texts) add(c.name);
    for (const auto& c : columns.amounts) add(c.name);
    for (const auto& c : columns.optionalAmounts) add(c.name);
    for (const auto& c : columns.dates) add(c.name);
    auto at = texts.constFind(key);
    if (at == texts.constEnd())
        at = texts.insert(key, insert ? columns.insertStatement(table, tail) : columns.updateStatement(table, tail));
    return *at;
}

}  // namespace detail

/// Stores a header row: one without key gets a new one from `generator`, a
/// key not yet stored is inserted, a stored one is updated with every
/// column. The row is found by its key and company (`SIRKETKODU` is one of
/// the listed columns). Joins the caller's unit of work.
template <typename Row>
void storeHeader(Database& db, Transaction& tr, const QString& table, const QString& generator,
                 const RowColumns<Row>& columns, Row& row)
{
    UnitOfWork unit(tr);
    bool stored = false;
    if (row.KAYITNO == 0) {
        row.KAYITNO = db.genId(tr, generator);
    } else {
        Query q(db, tr);
        q.prepare(detail::statementText(columns, table,
                                        QStringLiteral("KAYITNO = :KAYITNO and SIRKETKODU = :SIRKETKODU"), false));
        q.bind(QStringLiteral("KAYITNO"), row.KAYITNO);
        columns.bind(q, row);
        q.execute();
        stored = q.rowsAffected() > 0;
    }
    if (!stored) {
        Query ins(db, tr);
        ins.prepare(detail::statementText(columns, table, QStringLiteral("KAYITNO"), true));
        ins.bind(QStringLiteral("KAYITNO"), row.KAYITNO);
        columns.bind(ins, row);
        ins.execute();
    }
    unit.commit();
}

/// Whether two rows would be written alike (each value as bind gives it).
template <typename Row>
bool sameRow(const RowColumns<Row>& columns, const Row& a, const Row& b)
{
    for (const auto& c : columns.texts) {
        const QString& x = a.*(c.member);
        const QString& y = b.*(c.member);
        // Copies of one row share their texts' data: equal without comparing a character.
        if (x.constData() == y.constData() && x.size() == y.size()) continue;
        if (x != y && storedText(x, c.width) != storedText(y, c.width)) return false;
    }
    for (const auto& c : columns.amounts)
        if (a.*(c.member) != b.*(c.member)) return false;
    for (const auto& c : columns.optionalAmounts)
        if (a.*(c.member) != b.*(c.member)) return false;
    for (const auto& c : columns.dates) {
        const QDateTime& x = a.*(c.member);
        const QDateTime& y = b.*(c.member);
        if (x != y && dateValue(x) != dateValue(y)) return false;
    }
    return true;
}

namespace detail {

/// Writes what sets the stored lines apart from `lines`: deletes `removed`,
/// inserts the keyless lines with new keys from `generator` (one step of it
/// reserves them all), rewrites the others stored (`storedKeys`) unless
/// `unchanged` holds them.
template <typename Line>
void writeLineChanges(Database& db, Transaction& tr, const QString& table, const QString& generator,
                      const QString& condition, const QString& company, qint64 headerKey,
                      const RowColumns<Line>& columns, QList<Line>& lines, const QSet<qint64>& storedKeys,
                      const QSet<qint64>& unchanged, const QList<qint64>& removed)
{
    const auto bindLink = [&](Query& q) {
        q.bind(QStringLiteral("link"), static_cast<double>(headerKey));
        q.bind(QStringLiteral("sirketkodu"), storedText(company));
    };
    if (!removed.isEmpty()) {
        Query del(db, tr);
        del.prepare(QStringLiteral("delete from ") + table + QStringLiteral(" where kayitno = :kayitno and ") +
                    condition);
        for (qint64 key : removed) {
            del.bind(QStringLiteral("kayitno"), key);
            bindLink(del);
            del.execute();
        }
    }

    const auto added =
        static_cast<int>(std::count_if(lines.cbegin(), lines.cend(), [](const Line& l) { return l.KAYITNO == 0; }));
    qint64 nextKey = added == 0 ? 0 : db.genId(tr, generator, added) - added + 1;

    const QString lineKey = QStringLiteral("KAYITNO = :KAYITNO and SIRKETKODU = :SIRKETKODU");
    Query ins(db, tr);
    Query upd(db, tr);
    for (Line& l : lines) {
        if (unchanged.contains(l.KAYITNO)) continue;
        const bool update = l.KAYITNO != 0 && storedKeys.contains(l.KAYITNO);
        if (l.KAYITNO == 0) l.KAYITNO = nextKey++;
        Query& q = update ? upd : ins;
        if (!q.isPrepared())
            q.prepare(update ? statementText(columns, table, lineKey, false)
                             : statementText(columns, table, QStringLiteral("KAYITNO"), true));
        q.bind(QStringLiteral("KAYITNO"), l.KAYITNO);
        columns.bind(q, l);
        q.execute();
    }
}

inline QString linkCondition(const QString& link)
{
    return link + QStringLiteral(" = :link and sirketkodu = :sirketkodu");
}

}  // namespace detail

/// As storeHeader for a stored row the caller wrote itself and kept as
/// `stored`: only the columns whose value differs are written, nothing when
/// none does. A row no longer stored is written whole, as storeHeader does.
/// Joins the caller's unit of work.
template <typename Row>
void storeHeaderOver(Database& db, Transaction& tr, const QString& table, const QString& generator,
                     const RowColumns<Row>& columns, Row& row, const Row& stored)
{
    const QVariantList values = columns.values(row);
    const QList<int> changed = changedPositions(columns.values(stored), values);
    if (changed.isEmpty() && row.KAYITNO == stored.KAYITNO) return;
    UnitOfWork unit(tr);
    bool written = false;
    if (row.KAYITNO != 0 && row.KAYITNO == stored.KAYITNO && !changed.isEmpty()) {
        Query q(db, tr);
        q.prepare(partialUpdate(table, columns.names(), changed, QStringLiteral("KAYITNO = ? and SIRKETKODU = ?")));
        int at = 0;
        for (const int i : changed) q.bind(at++, values.at(i));
        q.bind(at++, row.KAYITNO);
        q.bind(at, storedText(row.SIRKETKODU));
        q.execute();
        written = q.rowsAffected() > 0;
    }
    if (!written) storeHeader(db, tr, table, generator, columns, row);
    unit.commit();
}

/// Makes the stored lines of one header (`link` = the header key, within
/// the company) those of `lines`: lines without key are inserted with new
/// keys from `generator` (one step of it reserves them all), the stored
/// lines the list no longer holds are deleted, those it holds unchanged are
/// left alone and the others rewritten. The caller fills the lines' link
/// and company columns first. Joins the caller's unit of work.
template <typename Line>
void storeLines(Database& db, Transaction& tr, const QString& table, const QString& generator, const QString& link,
                const RowColumns<Line>& columns, const QString& company, qint64 headerKey, QList<Line>& lines)
{
    UnitOfWork unit(tr);
    const QString condition = detail::linkCondition(link);
    QHash<qint64, qsizetype> lineOf;  // key → position in lines
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).KAYITNO != 0) lineOf.insert(lines.at(i).KAYITNO, i);

    QSet<qint64> storedKeys;
    QSet<qint64> unchanged;
    QList<qint64> removed;
    {
        Query q(db, tr);
        q.prepare(QStringLiteral("select kayitno, ") + columns.names().join(QStringLiteral(", ")) +
                  QStringLiteral(" from ") + table + QStringLiteral(" where ") + condition);
        q.bind(QStringLiteral("link"), static_cast<double>(headerKey));
        q.bind(QStringLiteral("sirketkodu"), storedText(company));
        q.execute();
        while (q.next()) {
            const qint64 key = q.value(0).toLongLong();
            storedKeys.insert(key);
            const auto found = lineOf.constFind(key);
            if (found == lineOf.constEnd())
                removed << key;
            else if (columns.holds(q, 1, lines.at(*found)))
                unchanged.insert(key);
        }
    }
    detail::writeLineChanges(db, tr, table, generator, condition, company, headerKey, columns, lines, storedKeys,
                             unchanged, removed);
    unit.commit();
}

/// As storeLines, for a caller that knows what is stored because it wrote
/// it itself: `stored` is the list of lines as its last write left them
/// (their keys filled in), so nothing is read back. Only the lines that
/// differ from their stored copy are written.
template <typename Line>
void storeLinesOver(Database& db, Transaction& tr, const QString& table, const QString& generator, const QString& link,
                    const RowColumns<Line>& columns, const QString& company, qint64 headerKey, QList<Line>& lines,
                    const QList<Line>& stored)
{
    UnitOfWork unit(tr);
    QHash<qint64, qsizetype> lineOf;  // key → position in lines
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).KAYITNO != 0) lineOf.insert(lines.at(i).KAYITNO, i);
    QSet<qint64> storedKeys;
    QSet<qint64> unchanged;
    QList<qint64> removed;
    for (const Line& s : stored) {
        storedKeys.insert(s.KAYITNO);
        const auto found = lineOf.constFind(s.KAYITNO);
        if (found == lineOf.constEnd())
            removed << s.KAYITNO;
        else if (sameRow(columns, s, lines.at(*found)))
            unchanged.insert(s.KAYITNO);
    }
    detail::writeLineChanges(db, tr, table, generator, detail::linkCondition(link), company, headerKey, columns, lines,
                             storedKeys, unchanged, removed);
    unit.commit();
}

/// Reads one stored header by its key within the company; nothing when no
/// such row is stored.
template <typename Row>
std::optional<Row> loadHeader(Database& db, Transaction& tr, const QString& table, const RowColumns<Row>& columns,
                              const QString& company, qint64 key)
{
    Query q(db, tr);
    q.prepare(QStringLiteral("select * from ") + table +
              QStringLiteral(" where kayitno = :kayitno and sirketkodu = :sirketkodu"));
    q.bind(QStringLiteral("kayitno"), key);
    q.bind(QStringLiteral("sirketkodu"), storedText(company));
    q.execute();
    if (!q.next()) return std::nullopt;
    Row row;
    row.KAYITNO = q.value(QStringLiteral("KAYITNO")).toLongLong();
    columns.read(q, row);
    return row;
}

/// Reads the stored lines of one header (`link` = the header key, within the
/// company) in the order they were stored. Ordered by an expression: the
/// lines come through the link's index and are sorted, never by a walk over
/// a (company, key) index through all of the company's lines.
template <typename Line>
QList<Line> loadLines(Database& db, Transaction& tr, const QString& table, const QString& link,
                      const RowColumns<Line>& columns, const QString& company, qint64 headerKey)
{
    Query q(db, tr);
    q.prepare(QStringLiteral("select * from ") + table + QStringLiteral(" where ") + link +
              QStringLiteral(" = :link and sirketkodu = :sirketkodu order by kayitno + 0"));
    q.bind(QStringLiteral("link"), static_cast<double>(headerKey));
    q.bind(QStringLiteral("sirketkodu"), storedText(company));
    q.execute();
    QList<Line> out;
    while (q.next()) {
        Line l;
        l.KAYITNO = q.value(QStringLiteral("KAYITNO")).toLongLong();
        columns.read(q, l);
        out << l;
    }
    return out;
}

}  // namespace nor::columns
