#pragma once

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// Fills the rights columns that later versions added to KULLANICILAR from
/// the rights a user's rows already hold, for one user and company.
class RightsUpgrade {
public:
    static QString question();

    RightsUpgrade(Database& db, Transaction& tr, QString userCode, QString companyCode);
    /// True when the first rights row has both OZELYETKI3 and OZELYETKI4 empty
    /// (also when the user has no rows at all): the main menu then asks.
    [[nodiscard]] bool needsQuestion();
    /// Applies the upgrade to every row; returns the number of rows changed.
    int apply();

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_user, m_company;
};

}  // namespace nor::shell
