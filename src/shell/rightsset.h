#pragma once

#include "rightsflags.h"

#include <QString>
#include <QVariant>

#include <stdexcept>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// @brief A user's rights rows: the one routine that gives a user a
/// complete rights set in one company, used by the rights window, the users
/// window, the companies window and for the first administrator.
class RightsSet {
public:
    RightsSet(Database& db, Transaction& tr);

    /// Deletes the user's rows in the company, then writes one row per
    /// `MODULLER` row with the filling; the user's rows in other companies
    /// stay. One unit of work; returns the rows written (0 with an empty
    /// module list, which leaves the user without rights there). An empty
    /// user or company code is refused (std::invalid_argument).
    int generate(const QString& userCode, const QString& companyCode, const RightsFilling& filling);

    /// Deletes every rights row of a user, in all companies.
    qint64 removeUser(const QString& userCode);
    /// Deletes every rights row of a company, of all users.
    qint64 removeCompany(const QString& companyCode);

    // One row at a time, as the rights window edits them; each value as the caller stores it.

    /// Writes one row and returns its key, from `AUTOINCKULLANICILAR`.
    qint64 addRow(const QVariant& user, const QVariant& module, const QVariant& company, const RightsFilling& flags);
    /// Rewrites the module and the flags of the row with this key.
    void changeRow(qint64 kayitNo, const QVariant& module, const RightsFilling& flags);
    /// Deletes the row with this key.
    void removeRow(qint64 kayitNo);
    /// Deletes the user's rows in the company, of one module when `module` is not null.
    qint64 removeRows(const QVariant& user, const QVariant& company, const QVariant& module);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::shell
