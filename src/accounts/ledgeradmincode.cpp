#include "ledgeradmincode.h"

#include "passwordhash.h"

#include <QDir>
#include <QSettings>

namespace nor::accounts {

const QString LedgerAdminCode::kSettingKey = QStringLiteral("Yonetim/CariHareketYoneticiKodu");
// The ledger's historic code, so that existing installations keep their
// door; only its hash is kept here.
const QString LedgerAdminCode::kDefaultHash =
    QStringLiteral("pbkdf2-sha256$100000$ylJW3Jvqa5CWrYZMUIEwww==$yqUptDJDdiXTK3dnfTFAxCob1MfMfj0fFfxSU70vsXs=");
const QString LedgerAdminCode::kInputCaption = QStringLiteral("Yönetici Kodu Girin");
const QString LedgerAdminCode::kInputPrompt = QStringLiteral("Prompt");
const QString LedgerAdminCode::kInputPreset = QStringLiteral("######");
const QString LedgerAdminCode::kWrongCode = QStringLiteral("Yönetici Kodunu Yanlış Girdiniz");

LedgerAdminCode::LedgerAdminCode(const QString& programFolder)
    : m_file(QDir(programFolder).filePath(QStringLiteral("norelsa.ini")))
{
}

bool LedgerAdminCode::opensWithoutCode(const shell::Rights& ledgerRights)
{
    return ledgerRights.has(shell::Right::TAMYETKI);
}

bool LedgerAdminCode::verify(const QString& typed) const
{
    if (typed.isEmpty()) return false;
    QSettings ini(m_file, QSettings::IniFormat);
    const QString stored = ini.value(kSettingKey).toString();
    if (stored.isEmpty()) return PasswordHash::verify(typed, kDefaultHash);
    if (PasswordHash::isHash(stored)) return PasswordHash::verify(typed, stored);
    // Typed into the file by hand: compare once, then keep only the hash.
    if (typed != stored) return false;
    setCode(typed);
    return true;
}

void LedgerAdminCode::setCode(const QString& code) const
{
    QSettings ini(m_file, QSettings::IniFormat);
    ini.setValue(kSettingKey, PasswordHash::make(code));
    ini.sync();
}

}  // namespace nor::accounts
