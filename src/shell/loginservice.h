#pragma once

#include "logincontext.h"

#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// A user as the login knows it (ELEMANLAR).
struct UserRecord {
    qint64 kayitNo = 0;
    QString code;      ///< KULLANICI_KODU as text ("3")
    QString name;      ///< KULLANICI_ADI, the name typed at login
    QString surname;   ///< KULLANICI_SOYADI
    QString userName;  ///< USERNAME, the short name stamped on rows
    QString title;     ///< UNVANI
    QString department;
    QString duty;  ///< GOREVI
};

/// A company the login offers (SIRKETLER).
struct CompanyRecord {
    QString code, name, title, address, databasePath;
};

/// Checks credentials against ELEMANLAR and builds the login context.
/// Passwords are kept as salted slow hashes in SIFREHASH; a legacy clear
/// SIFRE is accepted once and then replaced by its hash. A password is
/// accepted as typed, or as the older program's quoting left it (trimmed,
/// apostrophes as back-quotes), so a login that worked before the upgrade
/// works after it in whatever spelling.
class LoginService {
public:
    enum class Outcome { Ok, UnknownUser, WrongPassword };
    struct Result {
        Outcome outcome = Outcome::UnknownUser;
        UserRecord user;
        [[nodiscard]] bool ok() const { return outcome == Outcome::Ok; }
        /// The message the login window shows for a refusal.
        [[nodiscard]] QString message() const;
    };

    LoginService(Database& db, Transaction& tr);

    Result authenticate(const QString& name, const QString& password);

    /// Companies to choose from; those marked "GG" as tax office or number stay hidden.
    [[nodiscard]] QList<CompanyRecord> companies();
    [[nodiscard]] std::optional<CompanyRecord> company(const QString& code);

    /// The login context of a checked user in the chosen company and language.
    [[nodiscard]] static LoginContext context(const UserRecord& user, const CompanyRecord& company,
                                              const QString& language, const LoginContext& base = {});

    /// Adds a user with a hashed password (first administrator, users window).
    UserRecord addUser(const UserRecord& user, const QString& password);
    /// Sets a user's password (as a hash; the clear column is emptied).
    void setPassword(qint64 kayitNo, const QString& password);
    /// Changes a user's names, department, duty and title (each cut to its column).
    void changeUser(const UserRecord& user);
    /// Deletes the user's row.
    void removeUser(qint64 kayitNo);

    [[nodiscard]] bool hasUsers();

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::shell
