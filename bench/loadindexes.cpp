/*
 * Switches ordinary indexes off around a bulk load and on again afterwards. The index names come
 * from the catalogue, and since the alter statement has to carry a name as text, each one is
 * matched against a strict pattern first. The caller keeps the list that deactivate returns and
 * hands it to activate; nothing is remembered here. Both calls commit through the transaction they
 * are given.
 */
#include "loadindexes.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>

namespace nor::bench {

namespace {

// Names come from the catalogue, and only plain ones are used: the
// statement takes no parameter for the name.
bool plainName(const QString& name)
{
    // Compiled once and anchored at both ends: IX_KASA$2 passes, while an empty, lower-case or
    // quoted name fails.
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    return plain.match(name).hasMatch();
}

}  // namespace

QStringList LoadIndexes::deactivate(Database& db, Transaction& tr, const QStringList& tables)
{
    // No constraint's index (key, unique, foreign key), no unique index, no
    // index already off.
    QList<QPair<QString, QString>> plainIndexes;
    {
        // The inner block ends the catalogue query before the first alter runs.
        Query q(db, tr);
        q.prepare(
            QStringLiteral("select i.rdb$index_name, i.rdb$relation_name from rdb$indices i "
                           "where coalesce(i.rdb$system_flag, 0) = 0 and coalesce(i.rdb$index_inactive, 0) = 0 "
                           "and coalesce(i.rdb$unique_flag, 0) = 0 and i.rdb$foreign_key is null "
                           "and not exists (select 1 from rdb$relation_constraints c "
                           "where c.rdb$index_name = i.rdb$index_name) "
                           "order by i.rdb$index_name"));
        q.execute();
        while (q.next()) plainIndexes.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    }
    QStringList off;
    for (const auto& [name, table] : plainIndexes) {
        if (!plainName(name) || !tables.contains(table)) continue;
        Query::exec(db, tr, QStringLiteral("alter index ") + name + QStringLiteral(" inactive"));
        off << name;
    }
    // A name is in the returned list only after its alter went through; an exception earlier
    // leaves this commit undone.
    tr.commitWrites();
    return off;
}

void LoadIndexes::activate(Database& db, Transaction& tr, const QStringList& names)
{
    // A name that fails the pattern is skipped without an error.
    for (const QString& name : names)
        if (plainName(name)) Query::exec(db, tr, QStringLiteral("alter index ") + name + QStringLiteral(" active"));
    tr.commitWrites();
}

QStringList LoadIndexes::inactive(Database& db, Transaction& tr)
{
    QStringList result;
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select rdb$index_name from rdb$indices where coalesce(rdb$system_flag, 0) = 0 "
                       "and rdb$index_inactive = 1 order by rdb$index_name"));
    q.execute();
    while (q.next()) result << q.value(0).toString().trimmed();
    return result;
}

}  // namespace nor::bench
