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
#include <vector>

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
    // The amounts first: they are the cheapest to compare and what a changed line changes most.
    for (const auto& c : columns.amounts)
        if (a.*(c.member) != b.*(c.member)) return false;
    for (const auto& c : columns.optionalAmounts)
        if (a.*(c.member) != b.*(c.member)) return false;
    for (const auto& c : columns.texts)
        if (!sameText(a.*(c.member), b.*(c.member), c.width)) return false;
    for (const auto& c : columns.dates)
        if (!sameDate(a.*(c.member), b.*(c.member))) return false;
    return true;
}

namespace detail {

/// What becomes of each line of a document as its lines are stored.
enum class LineWrite : char {
    Insert,   ///< not stored: inserted (a keyless line with a new key)
    Rewrite,  ///< stored with other values: written over
    Keep,     ///< stored as it is: left alone
};

/// Writes what sets the stored lines apart from `lines`: deletes `removed`,
/// inserts the lines `how` marks so (the keyless ones with new keys from
/// `generator`: one step of it reserves them all) and rewrites those it
/// marks so.
template <typename Line>
void writeLineChanges(Database& db, Transaction& tr, const QString& table, const QString& generator,
                      const QString& condition, const QString& company, qint64 headerKey,
                      const RowColumns<Line>& columns, QList<Line>& lines, const std::vector<LineWrite>& how,
                      const QList<qint64>& removed)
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
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LineWrite w = how[static_cast<size_t>(i)];
        if (w == LineWrite::Keep) continue;
        Line& l = lines[i];
        const bool update = w == LineWrite::Rewrite;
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
    const QList<int> changed = columns.differing(row, stored);
    if (changed.isEmpty() && row.KAYITNO == stored.KAYITNO) return;
    UnitOfWork unit(tr);
    bool written = false;
    if (row.KAYITNO != 0 && row.KAYITNO == stored.KAYITNO && !changed.isEmpty()) {
        QStringList names;
        QList<int> which;
        names.reserve(changed.size());
        which.reserve(changed.size());
        for (const int i : changed) {
            which << static_cast<int>(names.size());
            names << QLatin1String(columns.nameAt(i));
        }
        Query q(db, tr);
        q.prepare(partialUpdate(table, names, which, QStringLiteral("KAYITNO = ? and SIRKETKODU = ?")));
        int at = 0;
        for (const int i : changed) q.bind(at++, columns.valueAt(row, i));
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
    std::vector<detail::LineWrite> how;
    how.reserve(static_cast<size_t>(lines.size()));
    for (const Line& l : lines) {
        if (l.KAYITNO == 0 || !storedKeys.contains(l.KAYITNO))
            how.push_back(detail::LineWrite::Insert);
        else
            how.push_back(unchanged.contains(l.KAYITNO) ? detail::LineWrite::Keep : detail::LineWrite::Rewrite);
    }
    detail::writeLineChanges(db, tr, table, generator, condition, company, headerKey, columns, lines, how, removed);
    unit.commit();
}

/// As storeLines, for a caller that knows what is stored because it wrote
/// it itself: `stored` is the list of lines as its last write left them
/// (their keys filled in), so nothing is read back. Only the lines that
/// differ from their stored copy are written, and `stored` follows them: it
/// ends as the lines written, each changed copy replaced, the others left
/// as they are. A caller whose unit of work does not commit drops it.
template <typename Line>
void storeLinesOver(Database& db, Transaction& tr, const QString& table, const QString& generator, const QString& link,
                    const RowColumns<Line>& columns, const QString& company, qint64 headerKey, QList<Line>& lines,
                    QList<Line>& stored)
{
    UnitOfWork unit(tr);
    // Each line's stored copy: mostly at the same position (a line added at
    // the end, one changed in place), else found by its key.
    std::vector<detail::LineWrite> how;
    how.reserve(static_cast<size_t>(lines.size()));
    std::vector<bool> matched(static_cast<size_t>(stored.size()), false);
    QHash<qint64, qsizetype> storedAt;             // key → position in stored, filled when first needed
    bool inPlace = lines.size() >= stored.size();  // every stored line at its own position
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& l = lines.at(i);
        qsizetype at = -1;
        if (l.KAYITNO != 0) {
            if (i < stored.size() && stored.at(i).KAYITNO == l.KAYITNO) {
                at = i;
            } else {
                if (storedAt.isEmpty())
                    for (qsizetype k = 0; k < stored.size(); ++k) storedAt.insert(stored.at(k).KAYITNO, k);
                at = storedAt.value(l.KAYITNO, -1);
            }
        }
        if (at != i && i < stored.size()) inPlace = false;
        if (at < 0) {
            how.push_back(detail::LineWrite::Insert);
            continue;
        }
        matched[static_cast<size_t>(at)] = true;
        how.push_back(sameRow(columns, stored.at(at), l) ? detail::LineWrite::Keep : detail::LineWrite::Rewrite);
    }
    QList<qint64> removed;
    for (qsizetype k = 0; k < stored.size(); ++k)
        if (!matched[static_cast<size_t>(k)]) removed << stored.at(k).KAYITNO;
    detail::writeLineChanges(db, tr, table, generator, detail::linkCondition(link), company, headerKey, columns, lines,
                             how, removed);
    unit.commit();
    if (!inPlace) {
        stored = lines;
        return;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i >= stored.size())
            stored.append(lines.at(i));
        else if (how[static_cast<size_t>(i)] != detail::LineWrite::Keep)
            stored[i] = lines.at(i);
    }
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
