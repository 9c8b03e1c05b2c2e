#pragma once

#include "schema.h"

#include <QList>
#include <QString>

#include <functional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::data {

/// Runs the upgrade list against a database, statement by statement, each
/// on an explicitly running transaction and committed (or rolled back) on
/// its own. A statement whose object is already there (a table,
/// generator, index or column that exists; a rename already made; an early
/// form of a table that a later statement of the list creates) is skipped.
/// A statement that fails otherwise runs once more after the whole list (it
/// may need a table a later statement creates); a failure then is counted
/// and reported with the server's text.
class SchemaRunner {
public:
    struct Failure {
        int number = 0;
        QString label;  ///< "No. 12" or "ledger No. 3"
        QString statement;
        QString error;
    };
    struct Result {
        int executed = 0;  ///< statements that changed the database
        int skipped = 0;   ///< statements whose object already existed
        QList<Failure> failures;
        [[nodiscard]] bool ok() const { return failures.isEmpty(); }
        /// One message for the user: success, or the failures one per line.
        [[nodiscard]] QString report() const;
    };

    SchemaRunner(Database& db, Transaction& tr);
    /// Called after every statement, run or skipped (a progress display).
    std::function<void()> stepDone;
    Result run(const QList<UpgradeStatement>& list = Schema::upgradeList());
    /// Runs plain statements (the base tables); every failure is reported.
    Result runPlain(const QStringList& statements);

private:
    /// Runs and commits a statement; throws DbError, with the statement rolled back.
    /// Runs one statement in its own unit of work; returns the rows an UPDATE
    /// or DELETE touched, -1 for any other statement.
    qint64 execute(const QString& statement);
    static bool isDataRepair(const QString& statement);
    /// Runs one statement: true when it ran or was already applied, else
    /// false with the server's text in `error`.
    bool runOne(const UpgradeStatement& st, Result& result, QString& error);
    [[nodiscard]] bool alreadyApplied(const UpgradeStatement& st, const QString& error);
    [[nodiscard]] bool columnExists(const QString& table, const QString& column);
    /// A change of a character column's type whose column is already at least
    /// that long (the change made, or the column made wider since).
    [[nodiscard]] bool typeAlreadyInPlace(const UpgradeStatement& st);
    [[nodiscard]] bool tableExists(const QString& table);

    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::data
