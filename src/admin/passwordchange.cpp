/*
 * Checks a password change box by box and stores the new password only when no check refuses. The
 * user code leads to a row of ELEMANLAR, the name in that row goes to LoginService for the check
 * of the old password, and the same row number then takes the new one. A refusal returns at once
 * with its message and the box to go back to.
 */
#include "passwordchange.h"

#include "loginservice.h"
#include "query.h"

namespace nor::admin {

const QString PasswordChange::kEmptyOld = QStringLiteral("Eski Şifre Boş Kalamaz");
const QString PasswordChange::kWrongOld = QStringLiteral("Eski Şifreniz Doğru Değil.Yeniden Girin");
const QString PasswordChange::kEmptyNew = QStringLiteral("Yeni Şifre Boş Kalamaz");
const QString PasswordChange::kEmptyRepeat = QStringLiteral("Yeni Şifre(Tekrar) Boş Kalamaz");
const QString PasswordChange::kDiffer = QStringLiteral("Yeni Şifre Girişiniz Birbiri İle Uyuşmuyor");
const QString PasswordChange::kChanged = QStringLiteral("Kullanici Şifresiniz Başarıyla Değiştirildi");

PasswordChange::PasswordChange(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

PasswordChange::Result PasswordChange::change(const QString& userCode, const QString& oldPassword,
                                              const QString& newPassword, const QString& repeated)
{
    if (oldPassword.isEmpty()) return {kEmptyOld, Box::Old};
    // The user's row by his code; his name finds him as the login does, and
    // only a match on this very row counts.
    bool numeric = false;
    // A code that is not a number skips the query and leaves row at 0, which ends in the same
    // kWrongOld as a wrong password.
    const double code = userCode.toDouble(&numeric);
    qint64 row = 0;
    QString name;
    if (numeric) {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral(
            "select KAYIT_NO, KULLANICI_ADI from ELEMANLAR where KULLANICI_KODU = :k order by KAYIT_NO"));
        q.bind(QStringLiteral("k"), code);
        q.execute();
        if (q.next()) {
            row = q.value(0).toLongLong();
            name = q.value(1).toString();
        }
    }
    shell::LoginService login(m_db, m_tr);
    const shell::LoginService::Result checked =
        row == 0 ? shell::LoginService::Result{} : login.authenticate(name, oldPassword);
    // The login searches by name, so it could accept another user with the same name. Comparing
    // the row numbers keeps the change on the row found by the code.
    if (!checked.ok() || checked.user.kayitNo != row) return {kWrongOld, Box::Old};
    if (newPassword.isEmpty()) return {kEmptyNew, Box::New};
    if (repeated.isEmpty()) return {kEmptyRepeat, Box::Repeat};
    if (newPassword != repeated) return {kDiffer, Box::New};
    login.setPassword(row, newPassword);
    return {kChanged, Box::None};
}

}  // namespace nor::admin
