#pragma once

#include "rights.h"

#include <QString>

namespace nor::shell {

/// @brief The administrator door of the information window: who may open
/// the data control panel from there.
///
/// The administrator code is a setting of the program folder's
/// "norelsa.ini" (Yonetim/YoneticiKodu), kept only as a salted hash; until
/// an administrator sets another, the installation's historic code opens
/// the door. A user with full rights on the users module ("kullanicilar")
/// passes without the code.
class AboutAdminCode {
public:
    static const QString kSettingKey;    ///< "Yonetim/YoneticiKodu"
    static const QString kDefaultHash;   ///< hash of the historic code
    static const QString kInputCaption;  ///< "Yönetici Kodu Girin"
    static const QString kInputPrompt;   ///< kInputLabel, "Giriniz :"
    static const QString kInputPreset;   ///< "######"
    static const QString kWrongCode;     ///< "Yönetici Kodunu Yanlış Girdiniz"
    static const QString kUsersModule;   ///< "kullanicilar"

    /// The settings file the code is kept in ("norelsa.ini" of the program folder).
    explicit AboutAdminCode(QString settingsFile);

    /// True when the user's rights on the users module are full.
    [[nodiscard]] static bool opensWithoutCode(const Rights& usersModuleRights);
    /// True when the typed code is the administrator code (exact,
    /// case-sensitive). A code written into the file in clear is accepted
    /// once and replaced by its hash.
    [[nodiscard]] bool verify(const QString& typed) const;
    /// Stores a new administrator code, as a hash.
    void setCode(const QString& code) const;

private:
    QString m_file;
};

}  // namespace nor::shell
