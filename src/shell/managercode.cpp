/*
 * Checks a typed code against the hash in the settings file, or against the default hash while the
 * file holds none, and rewrites a matching clear entry as a hash.
 */
#include "managercode.h"

#include "passwordhash.h"

#include <QSettings>

namespace nor::shell {

ManagerCode::ManagerCode(QString settingsFile, QString settingKey, QString defaultHash)
    : m_file(std::move(settingsFile)), m_key(std::move(settingKey)), m_defaultHash(std::move(defaultHash))
{}

bool ManagerCode::verify(const QString& typed) const
{
    if (typed.isEmpty()) return false;
    QSettings ini(m_file, QSettings::IniFormat);
    const QString stored = ini.value(m_key).toString();
    if (stored.isEmpty()) return PasswordHash::verify(typed, m_defaultHash);
    if (PasswordHash::isHash(stored)) return PasswordHash::verify(typed, stored);
    // Typed into the file by hand: compare once, then keep only the hash.
    if (typed != stored) return false;
    // Although verify is const, a match here changes the file.
    setCode(typed);
    return true;
}

void ManagerCode::setCode(const QString& code) const
{
    QSettings ini(m_file, QSettings::IniFormat);
    ini.setValue(m_key, PasswordHash::make(code));
    // sync writes the change out now rather than later.
    ini.sync();
}

}  // namespace nor::shell
