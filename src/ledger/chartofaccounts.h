#pragma once

#include "chartaccount.h"
#include "sheetimport.h"

#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::ledger {

/// @brief The rules of the chart-of-accounts window (`HESAPPLANI`) of one
/// company: save with its checks, the delete guard against accounts that
/// voucher lines use, the copy of a row, the rewrite of an account's code in
/// the voucher lines, the list and its sort columns. Each command is one
/// unit of work that commits at its end.
class ChartOfAccounts {
public:
    static const QString kEmptyCode;      ///< "Hesap Kodu Boş Olamaz"
    static const QString kEmptyName;      ///< "Hesap Adı Boş Olamaz"
    static const QString kDuplicateCode;  ///< said after a save that made a second row with the code
    static const QString kInUse;          ///< the delete guard's refusal
    static const QString kAskDelete;
    static const QString kAskDirectDelete;
    static const QString kCopied;
    static const QString kAskRewrite;
    static const QString kRewritten;

    ChartOfAccounts(Database& db, Transaction& tr, QString company);

    struct SaveResult {
        QString refusal;  ///< set when nothing was saved
        QString warning;  ///< set when the row was saved but its code is used twice
        qint64 key = 0;
        [[nodiscard]] bool saved() const { return refusal.isEmpty(); }
    };
    /// Saves a new row (key 0, a key from the generator) or a changed one,
    /// after the checks: a code and a name. A code that another row of the
    /// company has too is saved and reported.
    SaveResult save(ChartAccount& row);

    /// The guarded delete: refused while a voucher line of the company carries the code.
    QString remove(qint64 key);
    /// Deletes without the guard ("Kaydı Direk Sil").
    void removeDirect(qint64 key);
    /// Deletes the company's rows with the code unless a voucher line still
    /// carries it (a cash box going with its account); true when they went.
    bool removeUnusedCode(const QString& code);
    /// The number of the company's voucher lines with the code.
    [[nodiscard]] qint64 linesUsing(const QString& code);

    /// A copy of a row to be saved as a new one.
    [[nodiscard]] static ChartAccount copyOf(const ChartAccount& row);

    /// Gives every voucher line of the company whose account name is `name`
    /// the code `code` ("Hesap Adına Göre KoduDeğiştir"); returns the lines
    /// changed. An empty name changes nothing.
    qint64 rewriteCodeInLines(const QString& code, const QString& name);

    /// Adds an account with a code and a name when the company has none with
    /// the code (the account card's ledger code); true when added.
    bool ensureAccount(const QString& code, const QString& name);

    /// "İçeriye Veri Al": the import wizard's rules over the company's chart.
    /// Every column but the key may be fed; a row needs a code and a name,
    /// and a code the chart already holds, or that an earlier row of the file
    /// brings, is refused. Each row is saved as "Kaydet" saves it, all rows
    /// in one unit of work.
    [[nodiscard]] SheetImport importer() const;

    /// The columns the list may be sorted by, in the list's column order.
    [[nodiscard]] static const QStringList& sortColumns();
    /// The company's list sorted by a column of sortColumns() (by code otherwise).
    [[nodiscard]] QString listSql(const QString& sortColumn = {}) const;
    [[nodiscard]] QVariantHash listParams() const;

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::ledger
