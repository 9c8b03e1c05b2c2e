#pragma once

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
        q.prepare(columns.updateStatement(table, QStringLiteral("KAYITNO = :KAYITNO and SIRKETKODU = :SIRKETKODU")));
        q.bind(QStringLiteral("KAYITNO"), row.KAYITNO);
        columns.bind(q, row);
        q.execute();
        stored = q.rowsAffected() > 0;
    }
    if (!stored) {
        Query ins(db, tr);
        ins.prepare(columns.insertStatement(table, QStringLiteral("KAYITNO")));
        ins.bind(QStringLiteral("KAYITNO"), row.KAYITNO);
        columns.bind(ins, row);
        ins.execute();
    }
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
    const QString condition = link + QStringLiteral(" = :link and sirketkodu = :sirketkodu");
    const auto bindLink = [&](Query& q) {
        q.bind(QStringLiteral("link"), static_cast<double>(headerKey));
        q.bind(QStringLiteral("sirketkodu"), storedText(company));
    };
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
        bindLink(q);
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
            q.prepare(update ? columns.updateStatement(table, lineKey)
                             : columns.insertStatement(table, QStringLiteral("KAYITNO")));
        q.bind(QStringLiteral("KAYITNO"), l.KAYITNO);
        columns.bind(q, l);
        q.execute();
    }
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
