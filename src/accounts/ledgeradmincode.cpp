/*
 * Lets a user through the ledger's administrator door: full rights are tested first, and without
 * them a typed code is checked through shell::ManagerCode. The object holds just the settings
 * file's path, so checking and storing each build a ManagerCode from the same path, key and
 * default hash and must stay in step.
 */
#include "ledgeradmincode.h"

#include "connectionsettings.h"
#include "managercode.h"
#include "messages.h"

namespace nor::accounts {

const QString LedgerAdminCode::kSettingKey = QStringLiteral("Yonetim/CariHareketYoneticiKodu");
// The ledger's historic code, so that existing installations keep their
// door; only its hash is kept here.
const QString LedgerAdminCode::kDefaultHash =
    QStringLiteral("pbkdf2-sha256$100000$ylJW3Jvqa5CWrYZMUIEwww==$yqUptDJDdiXTK3dnfTFAxCob1MfMfj0fFfxSU70vsXs=");
const QString LedgerAdminCode::kInputCaption = QStringLiteral("Yönetici Kodu Girin");
const QString LedgerAdminCode::kInputPrompt = kInputLabel;
const QString LedgerAdminCode::kInputPreset = QStringLiteral("######");
const QString LedgerAdminCode::kWrongCode = QStringLiteral("Yönetici Kodunu Yanlış Girdiniz");

LedgerAdminCode::LedgerAdminCode(const QString& programFolder)
    : m_file(shell::ConnectionSettings::iniPath(programFolder))
{}

bool LedgerAdminCode::opensWithoutCode(const shell::Rights& ledgerRights)
{
    return ledgerRights.has(shell::Right::TAMYETKI);
}

LedgerAdminCode::Door LedgerAdminCode::unlock(const shell::Rights& ledgerRights, const Ask& ask) const
{
    if (opensWithoutCode(ledgerRights)) return Door::Open;
    // Reached when rights do not suffice; `ask` must then hold a callable, since calling an empty
    // std::function throws.
    const std::optional<QString> code = ask(kInputCaption, kInputPrompt, kInputPreset);
    // An empty text that was confirmed is not a cancel: it goes on to verify.
    if (!code) return Door::Cancelled;
    return verify(*code) ? Door::Open : Door::WrongCode;
}

bool LedgerAdminCode::verify(const QString& typed) const
{
    return shell::ManagerCode(m_file, kSettingKey, kDefaultHash).verify(typed);
}

void LedgerAdminCode::setCode(const QString& code) const
{
    shell::ManagerCode(m_file, kSettingKey, kDefaultHash).setCode(code);
}

}  // namespace nor::accounts
