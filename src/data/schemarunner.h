#pragma once

#include "schema.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::data {

/// Runs the upgrade list against a database, statement by statement, each
/// on an explicitly running transaction and committed (or rolled back) on
/// its own. A statement whose object is already there (a table,
/// generator, index, trigger or column that exists; a rename already made;
/// a trigger replaced (CREATE OR ALTER) whose text is already the one there;
/// a trigger dropped that is not there; an early form of a table that a later
/// statement of the list creates, or of a trigger that a later one replaces
/// or drops) is skipped:
/// what the database holds is read from its system tables once, so such a
/// statement is never sent. A statement that fails otherwise runs once more
/// after the whole list (it may need a table a later statement creates); a
/// failure then is counted and reported in words, with what the statement
/// was for and the server's text in full.
class SchemaRunner {
public:
    struct Failure {
        int number = 0;
        QString label;  ///< "No. 12" or "ledger No. 3"
        QString statement;
        QString error;
        /// What the statement was for, as the user is told it.
        [[nodiscard]] QString purpose() const { return SchemaRunner::purpose(statement); }
    };
    struct Result {
        int executed = 0;  ///< statements that changed the database
        int skipped = 0;   ///< statements whose object already existed
        QList<Failure> failures;
        /// Unique indexes of the program's own files that the rows refuse
        /// (duplicates stored before the index came): left out, not a
        /// failure; the next start tries again. Labels as report() names them.
        QStringList postponed;
        [[nodiscard]] bool ok() const { return failures.isEmpty(); }
        /// One message for the user: success, or each failure with what it
        /// was for, where it stands in the list and the server's whole text.
        [[nodiscard]] QString report() const;
    };

    /// What a statement of the list does, in words: "ANALIZ2 tablosuna CALISMA
    /// alanı eklenemedi" for the addition of a column, and so on.
    [[nodiscard]] static QString purpose(const QString& statement);

    SchemaRunner(Database& db, Transaction& tr);
    /// Called after every statement, run or skipped (a progress display).
    std::function<void()> stepDone;
    Result run(const QList<UpgradeStatement>& list = Schema::upgradeList());

private:
    /// What the database holds, as its system tables name it: every table of
    /// ours with its columns, every index and generator.
    struct Catalogue {
        QHash<QString, QSet<QString>> columns;  ///< by table
        QSet<QString> indexes;
        QSet<QString> generators;
        QSet<QString> procedures;
        QHash<QString, QString> triggers;  ///< by name: the text from its "AS" on, blanks collapsed
    };
    void readCatalogue();
    /// The columns of one table read again (after a statement changed it).
    void readColumns(const QString& table);
    /// Whether the statement's object is there already, by the catalogue.
    [[nodiscard]] bool inCatalogue(const UpgradeStatement& st) const;
    /// The catalogue after a statement that ran.
    void noteRun(const UpgradeStatement& st);
    /// Every table there gets the columns of the list's tables it lacks (a
    /// database of an older version): one addition per table, with the
    /// columns' declared type and default, run as the list's statements are.
    void completeColumns(const QList<UpgradeStatement>& list, Result& result,
                         QList<std::pair<UpgradeStatement, QString>>& failed);

    /// Runs one statement in its own unit of work; returns the rows an UPDATE
    /// or DELETE touched, -1 for any other statement. Throws DbError, with
    /// the statement rolled back.
    qint64 execute(const QString& statement);
    static bool isDataRepair(const QString& statement);
    /// Runs one statement: true when it ran or was already applied, else
    /// false with the server's text in `error`.
    bool runOne(const UpgradeStatement& st, Result& result, QString& error);
    [[nodiscard]] bool alreadyApplied(const UpgradeStatement& st, const QString& error);
    /// A unique index of the own files that rows stored before it refuse.
    [[nodiscard]] static bool refusedByStoredDuplicates(const UpgradeStatement& st, const QString& error);
    [[nodiscard]] bool columnExists(const QString& table, const QString& column);
    /// A change of a character column's type whose column is already at least
    /// that long (the change made, or the column made wider since).
    [[nodiscard]] bool typeAlreadyInPlace(const UpgradeStatement& st);
    [[nodiscard]] bool tableExists(const QString& table);
    [[nodiscard]] bool triggerExists(const QString& trigger);

    Database& m_db;
    Transaction& m_tr;
    std::optional<Catalogue> m_catalogue;
};

}  // namespace nor::data
