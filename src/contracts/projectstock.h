#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QString>

namespace nor {
class Database;
}

namespace nor::contracts {

/// @brief The stock items used on a project (`PROJEHAREKET`): the list (of
/// one project or the company's; the user's own under `KENDIKAYDINIGOR`), a
/// new row's values, the checks and the save, each committed at once. A row
/// is a record of its own: it moves no stock and posts nothing.
class ProjectStock {
public:
    static const QString kSaveQuestion;  ///< "Bu Hareketi Kaydetmek İstiyormusunuz ? "
    static const QString kModuleKind;    ///< "ŞANTİYE", the kind a site card hands over
    static const QString kGone;

    ProjectStock(Database& db, shell::LoginContext ctx, shell::Rights rights);

    [[nodiscard]] static const columns::TableRecords& records();
    [[nodiscard]] columns::ListStatement list(const QString& projectNumber = {}) const;
    /// A new row: today, the user, the company and the project handed over.
    [[nodiscard]] columns::RecordValues newRow(qint64 key, const QString& projectNumber, const QString& projectName,
                                               const QDate& today = QDate::currentDate()) const;
    [[nodiscard]] qint64 nextKey() const;
    /// The checks of "Kaydet", in order: module kind, project, account, stock item.
    [[nodiscard]] static shell::RecordOutcome check(const columns::RecordValues& row);
    /// Stores the row (the checks first unless `checked` is false: the edit toggle's save).
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues row, bool isNew, bool checked = true);
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
};

}  // namespace nor::contracts
