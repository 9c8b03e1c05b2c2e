#pragma once

#include "logincontext.h"

#include <QMainWindow>

namespace nor::shell {

/// The window a successful login opens until the main menu is in place: it
/// shows who is logged in where.
class MainPlaceholder : public QMainWindow {
    Q_OBJECT
public:
    MainPlaceholder(const LoginContext& ctx, QWidget* parent = nullptr);
};

}  // namespace nor::shell
