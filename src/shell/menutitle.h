#pragma once

#include "logincontext.h"

#include <QString>

namespace nor::shell {

/// The main menu's title bar: program, version, company code and title, user.
class MenuTitle {
public:
    [[nodiscard]] static QString text(const LoginContext& ctx);
};

}  // namespace nor::shell
