#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// @brief A column outside `FIRMALAR` that holds an account's code, with
/// the column beside it that holds a copy of the account's title.
///
/// Rows refer to an account by value, never by key, so a renamed or merged
/// account must be followed in every one of these columns. All of them sit
/// in tables with `SIRKETKODU`: a company's rows are rewritten, never
/// another company's.
struct AccountCodeColumn {
    QString table;
    QString codeColumn;
    QString titleColumn;  ///< empty where the table keeps no title
    /// The exit side of cheques and notes: the column holds an account's
    /// code only for paper endorsed to an account (`CIKISTURU` "CİRO"); for
    /// paper given to a bank it holds the bank's code.
    bool endorsedOnly = false;
    /// Moved by the transfer of an account's movements to another account
    /// (documents and movements; not plans, lists or records about the
    /// account itself).
    bool movedByTransfer = false;
};

/// Every account-code column of the schema, in the order they are rewritten.
[[nodiscard]] const QList<AccountCodeColumn>& accountCodeColumns();

/// Which of those columns the connected database has, and the width of
/// each title column; older databases may lack some tables or columns,
/// which are then simply not rewritten.
class AccountCodeSchema {
public:
    static AccountCodeSchema read(Database& db, Transaction& tr);

    [[nodiscard]] bool has(const QString& table, const QString& column) const;
    /// Characters a text column holds (0 when unknown).
    [[nodiscard]] int width(const QString& table, const QString& column) const;

private:
    QHash<QString, int> m_columns;  // "TABLE.COLUMN" → width
};

/// The value of `CIKISTURU` for paper endorsed to an account.
inline const QString kEndorsed = QStringLiteral("CİRO");

}  // namespace nor::accounts
