#pragma once

#include "recordoutcome.h"

#include <QList>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// A row of `SIRKETLER` as the companies window edits it.
struct CompanyRow {
    qint64 kayitNo = 0;
    QString code;          ///< SIRKETKODU
    QString name;          ///< SIRKETADI
    QString description;   ///< ACIKLAMA
    QString title;         ///< SIRKETUNVANI
    QString address;       ///< SIRKETADRESI
    QString taxOffice;     ///< VDAIRESI
    QString taxNumber;     ///< VNO
    QString databasePath;  ///< DATAYOLU
};

/// The rows one table holds for a company.
struct TableRows {
    QString table;
    qint64 rows = 0;
};

/// @brief The companies of the database (`SIRKETLER`): creating one with a
/// full rights set for its creator, changing and deleting company rows, and
/// deleting all data a company holds.
class CompanyRegistry {
public:
    static const QString kDuplicateCode;   ///< a second company with the same code
    static const QString kEmptyCode;       ///< a new company without a code
    static const QString kCreated;         ///< after a new company was saved
    static const QString kHasAccounts;     ///< " Sil  " on a company with account cards
    static const QString kDeleteQuestion;  ///< the question " Sil  " asks
    static const QString kDeleted;         ///< after " Sil  "
    static const QString kDataQuestion;    ///< the question the data deletion asks, before its counts
    static const QString kDataDeleted;     ///< after the data deletion

    CompanyRegistry(Database& db, Transaction& tr);

    /// The companies window's list: without the companies marked "GG" as
    /// tax office or number unless `all`.
    [[nodiscard]] static QString listSql(bool all);

    [[nodiscard]] CompanyRow read(qint64 kayitNo);

    /// Saves a new company; with `grantFullRights` the user `userCode` gets
    /// the full rights set in it. The rights rows and the company row are
    /// one unit of work. A duplicate or empty code is refused.
    shell::RecordOutcome create(const CompanyRow& row, bool grantFullRights, const QString& userCode);
    /// Saves the changed columns of an existing company; its code stays.
    shell::RecordOutcome change(const CompanyRow& row);
    /// True when account cards (`FIRMALAR`) of the company exist: it may not be deleted.
    [[nodiscard]] bool hasAccounts(const QString& code);
    /// Deletes the company row; refused while it has account cards.
    shell::RecordOutcome remove(qint64 kayitNo);

    /// Every table that holds rows of the company, with their counts, as the
    /// data deletion would empty them: every table with a company column but
    /// the companies themselves and their window parameters, and the rights
    /// rows only when `withRights`.
    [[nodiscard]] QList<TableRows> companyData(const QString& code, bool withRights);
    /// Deletes the rows `companyData` lists, in one unit of work: a failure
    /// leaves every table as it was. Returns the rows deleted per table.
    QList<TableRows> deleteCompanyData(const QString& code, bool withRights);
    /// The question of the data deletion with the counts it will delete.
    [[nodiscard]] static QString dataQuestion(const QList<TableRows>& rows);

private:
    [[nodiscard]] QStringList partitionedTables(bool withRights);

    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::admin
