/*
 * Decides who gets through the administrator door, either by full rights on a module or by a typed
 * code. The object holds only the settings file's path and leaves checking and storing the code to
 * ManagerCode.
 */
#include "aboutadmincode.h"

#include "managercode.h"
#include "messages.h"

namespace nor::shell {

const QString AboutAdminCode::kSettingKey = QStringLiteral("Yonetim/YoneticiKodu");
// The code the program always had, so that existing installations keep
// their door; only its hash is kept here.
const QString AboutAdminCode::kDefaultHash =
    QStringLiteral("pbkdf2-sha256$100000$Wwk4J9eyBoyMTbqhcmnhQw==$A00vt+/7IJPnV95eSwX1P6/3YbtcOnAfpjq/LdmsYM8=");
const QString AboutAdminCode::kInputCaption = QStringLiteral("Yönetici Kodu Girin");
const QString AboutAdminCode::kInputPrompt = kInputLabel;
const QString AboutAdminCode::kInputPreset = QStringLiteral("######");
const QString AboutAdminCode::kWrongCode = QStringLiteral("Yönetici Kodunu Yanlış Girdiniz");
const QString AboutAdminCode::kUsersModule = QStringLiteral("kullanicilar");

AboutAdminCode::AboutAdminCode(QString settingsFile) : m_file(std::move(settingsFile)) {}

// The caller must pass the rights held on kUsersModule; the module itself is not checked here.
bool AboutAdminCode::opensWithoutCode(const Rights& usersModuleRights)
{
    return usersModuleRights.has(Right::TAMYETKI);
}

// Uses the same file, key and default hash as setCode, so both work on one entry.
bool AboutAdminCode::verify(const QString& typed) const
{
    return ManagerCode(m_file, kSettingKey, kDefaultHash).verify(typed);
}

void AboutAdminCode::setCode(const QString& code) const
{
    ManagerCode(m_file, kSettingKey, kDefaultHash).setCode(code);
}

}  // namespace nor::shell
