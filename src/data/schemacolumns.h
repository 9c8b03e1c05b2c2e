#pragma once

#include "schema.h"

#include <QList>
#include <QMap>
#include <QString>

namespace nor::data {

/// The columns every table has once a list of schema statements has run on
/// a new database: the table's creation, then the list's additions, renames
/// and type changes, read from the statements' text. An existing table that
/// lacks one of them (a database of an older version) is given it at start.
class SchemaColumns {
public:
    struct Column {
        QString name;
        QString definition;  ///< type, default and constraints as declared ("VARCHAR(15)")
    };
    struct Table {
        QList<Column> columns;
        UpgradeStatement creation;  ///< the statement that made the table
        [[nodiscard]] const Column* find(const QString& name) const;
    };

    /// The tables of the list by name (upper case), with their columns in
    /// the order they were made.
    [[nodiscard]] static QMap<QString, Table> of(const QList<UpgradeStatement>& list);
    /// The parts of a list of column definitions or ADD clauses, split at the
    /// commas outside parentheses ("NUMERIC(15, 2)" stays whole).
    [[nodiscard]] static QStringList splitTopLevel(const QString& text);
};

}  // namespace nor::data
