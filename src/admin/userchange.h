#pragma once

#include "logincontext.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// @brief "Kullanıcı Değiştirme": another user signs in without a restart.
/// The name and password are checked as the login checks them (the salted
/// hash, the first user of the name whose password matches); the login
/// context then carries the new user, the company and rates stay.
class UserChange {
public:
    static const QString kEmptyName;      ///< "Kullanici Adi Boş Kalamaz"
    static const QString kEmptyPassword;  ///< "Şifre Adi Boş Kalamaz"
    static const QString kMismatch;       ///< "Kullanici Adi Ve Şifre Uyuşmuyor"

    UserChange(Database& db, Transaction& tr);

    /// Empty when the user signed in and `ctx` holds him (code, short name,
    /// title, full name; the department cleared); otherwise the refusal,
    /// `ctx` unchanged.
    QString signIn(const QString& name, const QString& password, shell::LoginContext& ctx);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::admin
