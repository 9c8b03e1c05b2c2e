#pragma once

#include "recordoutcome.h"
#include "workbookimport.h"

#include <QString>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// A row of `FORMPAREMETRELERI` as the parameter editor edits it.
struct ParameterRow {
    qint64 kayitNo = 0;
    QString window;       ///< FORMADI
    QString name;         ///< PARAMETREADI
    QString value;        ///< PARAMETREDEGERI
    QString company;      ///< SIRKETKODU
    QString description;  ///< ACIKLAMA
};

/// @brief "Ekran Parametreleri": the window parameter rows, listed by
/// window and company, changed in place, added, deleted, and restored from a
/// workbook. Rows that hold a password (their name says "şifre") are listed
/// and exported with their value and remark masked; a change that leaves
/// the password box empty keeps the stored password.
class ParameterEditor {
public:
    static const QString kNoScreen;  ///< "Ekran Secmelisiniz"
    static const QString kRestored;  ///< the message after a restore
    static const QString kMask;      ///< what a password shows as

    ParameterEditor(Database& db, Transaction& tr);

    /// True for the row of a password.
    [[nodiscard]] static bool isSecret(const QString& parameterName);
    /// The rows of one window (or, with an empty `window`, every window) of a company, in KAYITNO order,
    /// passwords masked. Parameters from listParams().
    [[nodiscard]] static QString listSql(bool oneWindow);
    [[nodiscard]] static QVariantHash listParams(const QString& window, const QString& company);
    /// The workbook layout of a restore: columns A to E from row 1, all rows replaced.
    [[nodiscard]] static const WorkbookLayout& restoreLayout();

    [[nodiscard]] ParameterRow read(qint64 kayitNo);
    /// A new row; an empty company takes `currentCompany`.
    shell::RecordOutcome add(ParameterRow row, const QString& currentCompany);
    /// Saves a changed row; a password row keeps its value and remark when they come empty.
    shell::RecordOutcome change(const ParameterRow& row);
    shell::RecordOutcome remove(qint64 kayitNo);
    /// Replaces every row by the workbook's, checked first, in one unit of work.
    WorkbookImportOutcome restore(const QList<QVariantList>& cells);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::admin
