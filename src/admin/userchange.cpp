#include "userchange.h"

#include "loginservice.h"

namespace nor::admin {

const QString UserChange::kEmptyName = QStringLiteral("Kullanici Adi Boş Kalamaz");
const QString UserChange::kEmptyPassword = QStringLiteral("Şifre Adi Boş Kalamaz");
const QString UserChange::kMismatch = QStringLiteral("Kullanici Adi Ve Şifre Uyuşmuyor");

UserChange::UserChange(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

QString UserChange::signIn(const QString& name, const QString& password, shell::LoginContext& ctx)
{
    if (name.trimmed().isEmpty()) return kEmptyName;
    if (password.trimmed().isEmpty()) return kEmptyPassword;
    const shell::LoginService::Result r = shell::LoginService(m_db, m_tr).authenticate(name, password);
    if (!r.ok()) return kMismatch;
    ctx.kullanicikodu = r.user.code;
    // The login name goes with the code: the company switch confirms the
    // password of the person now signed in, not of the one before.
    ctx.kullaniciadi = r.user.name;
    ctx.kullanici = r.user.userName;
    ctx.unvan = r.user.title;
    ctx.departman.clear();
    ctx.adsoyad = r.user.name + QLatin1Char(' ') + r.user.surname;
    return {};
}

}  // namespace nor::admin
