#pragma once

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// @brief "Şifre Değiştirme": the signed-in user's own password. The old
/// password is checked against the stored salted hash (not against a copy
/// kept in memory since the sign-in), the new one is stored as a new hash.
class PasswordChange {
public:
    static const QString kEmptyOld;     ///< "Eski Şifre Boş Kalamaz"
    static const QString kWrongOld;     ///< "Eski Şifreniz Doğru Değil.Yeniden Girin"
    static const QString kEmptyNew;     ///< "Yeni Şifre Boş Kalamaz"
    static const QString kEmptyRepeat;  ///< "Yeni Şifre(Tekrar) Boş Kalamaz"
    static const QString kDiffer;       ///< "Yeni Şifre Girişiniz Birbiri İle Uyuşmuyor"
    static const QString kChanged;      ///< "Kullanici Şifresiniz Başarıyla Değiştirildi"

    /// The box a refusal sends the user back to.
    enum class Box { None, Old, New, Repeat };
    struct Result {
        QString message;  ///< kChanged, or the refusal
        Box focus = Box::None;
        [[nodiscard]] bool changed() const { return focus == Box::None; }
    };

    PasswordChange(Database& db, Transaction& tr);

    /// Changes the password of the user with this code (`KULLANICI_KODU`),
    /// checks first, in the window's order; one unit of work.
    Result change(const QString& userCode, const QString& oldPassword, const QString& newPassword,
                  const QString& repeated);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::admin
