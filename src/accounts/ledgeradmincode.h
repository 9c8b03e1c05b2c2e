#pragma once

#include "rights.h"

#include <QString>

#include <functional>
#include <optional>

namespace nor::accounts {

/// @brief The administrator door of the ledger's erroneous-row deletion
/// ("Yönetici Kodu", "Hatalı Cari Hareket Silme").
///
/// The code is a setting of the program folder's "norelsa.ini"
/// (Yonetim/CariHareketYoneticiKodu), kept only as a salted hash; until an
/// administrator sets another, the code the ledger always had opens it. A
/// user with full rights on the ledger module passes without the code.
class LedgerAdminCode {
public:
    static const QString kSettingKey;    ///< "Yonetim/CariHareketYoneticiKodu"
    static const QString kDefaultHash;   ///< hash of the historic code
    static const QString kInputCaption;  ///< "Yönetici Kodu Girin"
    static const QString kInputPrompt;   ///< kInputLabel, "Giriniz :"
    static const QString kInputPreset;   ///< "######"
    static const QString kWrongCode;     ///< "Yönetici Kodunu Yanlış Girdiniz"

    /// The code of the program folder's settings file.
    explicit LedgerAdminCode(const QString& programFolder);

    /// Full rights on the ledger module open the door without the code.
    [[nodiscard]] static bool opensWithoutCode(const shell::Rights& ledgerRights);

    /// A one-line input box (caption, label, preset): the text, none when cancelled.
    using Ask = std::function<std::optional<QString>(const QString&, const QString&, const QString&)>;
    enum class Door { Open, Cancelled, WrongCode };
    /// "Yönetici Kodu": open with full rights, else when the code asked
    /// through `ask` is the administrator code.
    [[nodiscard]] Door unlock(const shell::Rights& ledgerRights, const Ask& ask) const;
    /// True when the typed code is the administrator code (exact, case
    /// sensitive). A code written into the file in clear is accepted once
    /// and replaced by its hash.
    [[nodiscard]] bool verify(const QString& typed) const;
    /// Stores a new administrator code, as a hash.
    void setCode(const QString& code) const;
    /// The settings file.
    [[nodiscard]] const QString& file() const { return m_file; }

private:
    QString m_file;
};

}  // namespace nor::accounts
