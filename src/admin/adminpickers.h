#pragma once

#include "logincontext.h"

#include <QString>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::admin {

/// A user chosen in the user picker.
struct PickedUser {
    QString code;      ///< KULLANICI_KODU as text
    QString fullName;  ///< first name and surname joined by one blank
};

/// "Kullanıcılar": the users by code and name (never their passwords).
std::optional<PickedUser> pickUser(shell::Session& session, Messages& messages, QWidget* parent);

/// "Şirketler": every company of the database but those marked "GG"; the chosen code.
std::optional<QString> pickCompanyCode(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::admin
