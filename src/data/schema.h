#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace nor::data {

/// One statement of the upgrade list, with its position (1-based).
struct UpgradeStatement {
    int number = 0;
    QString text;    ///< as listed; a trailing semicolon is kept here
    QString source;  ///< empty for the upgrade list; else the own file's name ("ledger")
    /// How a report names the statement: "No. 12" or "ledger No. 3".
    [[nodiscard]] QString label() const;
};

/// The database definition: base tables (those the upgrade list only alters,
/// and tables the list never mentions), declared per subsystem, and the
/// ordered upgrade list that grows every database to the current schema.
class Schema {
public:
    /// Statements of the historic list; later numbers are this program's own additions.
    static constexpr int kHistoricCount = 300;

    /// CREATE TABLE / CREATE GENERATOR statements of all subsystems' base tables.
    [[nodiscard]] static QStringList baseStatements();
    /// The base statements as list entries: each file's statements numbered
    /// from 1, tagged "base/<file>".
    [[nodiscard]] static QList<UpgradeStatement> baseList();
    /// Everything a new database runs, in its order: the base statements,
    /// then the upgrade list. An existing database runs it at every start;
    /// what is already there is skipped.
    [[nodiscard]] static const QList<UpgradeStatement>& fullList();
    /// The upgrade list in order: upgrade.sql, then every own file.
    [[nodiscard]] static const QList<UpgradeStatement>& upgradeList();
    /// The statements of upgrade.sql alone (numbers 1 to the last).
    [[nodiscard]] static QList<UpgradeStatement> upgradeFileStatements();
    /// This program's own additions after the historic list (the password
    /// hash column, indexes the postings and lookups rely on): they run at
    /// every start, each skipped at once when already in place.
    /// Those of upgrade.sql come first, then the files of schema/own/ in name
    /// order, one file per subsystem, each numbered from 1 on its own.
    [[nodiscard]] static QList<UpgradeStatement> ownStatements();
    /// Names of the own files (without ".sql"), in the order they run.
    [[nodiscard]] static QStringList ownFiles();
    /// The statements of one own file, tagged with its name.
    [[nodiscard]] static QList<UpgradeStatement> ownFileStatements(const QString& name);
    /// Splits a schema file into statements ("--" comment lines dropped,
    /// statements ended by ";" at a line end).
    [[nodiscard]] static QStringList splitStatements(const QString& text);
    /// Parses the upgrade list format: "-- No. N" header lines each followed by one statement.
    [[nodiscard]] static QList<UpgradeStatement> parseUpgradeList(const QString& text);
};

}  // namespace nor::data
