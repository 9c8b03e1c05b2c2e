#pragma once

#include <QObject>
#include <QPushButton>
#include <QString>

namespace nor::shell {

/// @brief A named push button of a window running `slot` when clicked; the
/// name is the control's object name, which tests and caption files use.
template <typename Window, typename Slot>
QPushButton* addButton(Window* window, const QString& name, const QString& caption, Slot slot)
{
    auto* b = new QPushButton(caption, window);
    b->setObjectName(name);
    QObject::connect(b, &QPushButton::clicked, window, slot);
    return b;
}

}  // namespace nor::shell
