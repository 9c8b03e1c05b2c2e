#pragma once

#include "pickerdefinition.h"

#include <QString>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::personnel {

/// The user the picker chose.
struct UserPick {
    QString code;     ///< `KULLANICI_KODU` as text ("3")
    QString name;     ///< `KULLANICI_ADI`
    QString surname;  ///< `KULLANICI_SOYADI`
    /// Name and surname with one blank between, as tasks store it.
    [[nodiscard]] QString fullName() const { return name + QLatin1Char(' ') + surname; }
};

/// "Personel Arama" over `ELEMANLAR` (every user, not by company): searched
/// on the name's beginning, upper-cased, ordered by name.
[[nodiscard]] shell::PickerDefinition userPickerDefinition();

/// The user picker (`Tfrm_eleman_ara`); none when the user chose nothing.
std::optional<UserPick> pickUser(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::personnel
