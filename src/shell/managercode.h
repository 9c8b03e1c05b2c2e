#pragma once

#include <QString>

namespace nor::shell {

/// @brief A manager code kept in the program folder's settings file, only as
/// a salted hash. Until a manager sets one, the historic code (given here by
/// its hash) opens the door; a code typed into the file in clear is accepted
/// once and then replaced by its hash. The one routine behind every
/// manager's or administrator's code of the program.
class ManagerCode {
public:
    ManagerCode(QString settingsFile, QString settingKey, QString defaultHash);

    /// True when the typed code is the manager code (exact, case-sensitive).
    [[nodiscard]] bool verify(const QString& typed) const;
    /// Stores a new code, as a hash.
    void setCode(const QString& code) const;

private:
    QString m_file, m_key, m_defaultHash;
};

}  // namespace nor::shell
