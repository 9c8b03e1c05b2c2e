#pragma once

#include "logincontext.h"
#include "loginservice.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
}

namespace nor::shell {

/// The main menu's change of company. The user confirms with his password
/// (checked as at login); the company code and title change, and a company
/// kept in a database of its own points both connections there, where the
/// user is looked up again.
class MenuCompanySwitch {
public:
    enum class Outcome { Switched, WrongPassword, ConnectionFailed };
    struct Result {
        Outcome outcome = Outcome::WrongPassword;
        bool repointed = false;         ///< both connections moved to the company's database
        bool userInNewDatabase = true;  ///< the user and password exist there too
        QString message;                ///< what to show; empty for nothing
    };

    /// Shown when the user is unknown in the company's database; the switch stays.
    static const QString kUserNotInNewDatabase;

    MenuCompanySwitch(Session& session, Database& own);

    /// Points the shared connection, and the menu's own one when given, at
    /// another database. The path is reached first; when any step fails
    /// both connections are put back where they were and the error is
    /// returned (nothing on success).
    [[nodiscard]] static std::optional<QString> repoint(Database& shared, Database* own, const QString& path);

    /// Changes to the chosen company after checking the password. Nothing
    /// changes when the password is wrong or the company's database cannot
    /// be reached.
    Result apply(const CompanyRecord& company, const QString& password);

private:
    Session& m_session;
    Database& m_own;
};

}  // namespace nor::shell
