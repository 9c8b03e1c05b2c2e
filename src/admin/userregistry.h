#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rightsflags.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// A user (`ELEMANLAR`) as the users window edits it. The password is never
/// read back: the table keeps only its salted hash.
struct UserRow {
    qint64 kayitNo = 0;
    QString code;        ///< KULLANICI_KODU as text ("7")
    QString name;        ///< KULLANICI_ADI
    QString surname;     ///< KULLANICI_SOYADI
    QString department;  ///< DEPERTMAN
    QString duty;        ///< GOREVI
    QString title;       ///< UNVANI
    QString userName;    ///< USERNAME
};

/// @brief The users of the program: a new user gets a complete rights set in
/// the current company with him, a deleted one loses his rights rows in
/// every company. Passwords are stored only as salted slow hashes.
class UserRegistry {
public:
    static const QString kEmptyCode;       ///< "Kullanici Kodu boş olamaz !"
    static const QString kBadCode;         ///< a code that is not a number
    static const QString kEmptyName;       ///< "Kullanici adı boş olamaz !"
    static const QString kEmptyPassword;   ///< "Şifre boş olamaz !"
    static const QString kEmptyUserName;   ///< "User Name Boş Olamaz !"
    static const QString kDuplicateCode;   ///< a second user with the same code
    static const QString kOnlyUser;        ///< deleting the last user
    static const QString kDeleteQuestion;  ///< "Silmek istiyormusunuz ?"
    static const QString kRightsModule;    ///< "moduller", whose TAMYETKI grants rights

    /// The rights set a new user starts with.
    enum class Start { NoRights, FullRights };

    UserRegistry(Database& db, Transaction& tr);

    /// The users window's list, without the password columns.
    [[nodiscard]] static QString listSql();
    /// The short name a first name gives when "Kısa Adı" is left empty.
    [[nodiscard]] static QString userNameFor(const QString& firstName);

    [[nodiscard]] UserRow read(qint64 kayitNo);
    /// Saves a new user, checks first in the window's order, then the user
    /// row and his rights set in the current company of `by`, as one unit of work.
    /// A full-rights start needs the creator's (`by`) `TAMYETKI` on the
    /// rights window's module, else it is refused.
    shell::RecordOutcome create(const UserRow& user, const QString& password, Start start,
                                const shell::LoginContext& by);
    /// True when the signed-in user may hand out full rights.
    [[nodiscard]] bool mayGrantFullRights(const shell::LoginContext& by);
    /// Saves a changed user; his code stays. A non-empty `newPassword`
    /// replaces his password (as a new hash); empty keeps it.
    shell::RecordOutcome change(const UserRow& user, const QString& newPassword);
    /// True when only one user is left: he may not be deleted.
    [[nodiscard]] bool isOnlyUser();
    /// Deletes the user and every rights row of his, in all companies, as one unit of work.
    shell::RecordOutcome remove(qint64 kayitNo);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::admin
