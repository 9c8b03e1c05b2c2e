#pragma once

#include <QAction>
#include <QKeySequence>
#include <QString>

class QWidget;

namespace nor::shell {

/// The action of a window command (see addWindowCommand), not yet wired.
[[nodiscard]] QAction* windowAction(QWidget* window, QWidget* menu, const QString& text, const QKeySequence& key);

/// @brief Adds a command to a window: an action shown in `menu` (a QMenu or
/// the window's QMenuBar; nullptr: only its key), whose key works anywhere
/// in the window, running `slot` (a callable, or a member function of the
/// window) when chosen.
template <typename Window, typename Slot>
QAction* addWindowCommand(Window* window, QWidget* menu, const QString& text, const QKeySequence& key, Slot slot)
{
    QAction* a = windowAction(window, menu, text, key);
    QObject::connect(a, &QAction::triggered, window, slot);
    return a;
}

/// @brief Makes `action` the command of `control` alone: its key answers
/// where the focus is on the control (a grid: on it or on the cell being
/// edited, where the cell's own editing keys go first) and nowhere else in
/// the window, and it goes before the control's own use of that key (a box's
/// Ctrl+A selects its text everywhere but here). Every command bound to a key
/// a text box edits with (Ctrl+A, Ctrl+C, Home, ...) is held so; the action
/// may stand in menus besides. A command of a menu the control's pop-up
/// already carries is called after that menu is put on the control.
void ownCommand(QWidget* control, QAction* action);

/// Runs the exit of the box of `window` that has the focus, as leaving it
/// would, and gives the focus back to it (unless the exit sent it elsewhere),
/// so that a command reads what the boxes show: a key or a menu command, unlike
/// a click on a button, leaves the focus where it was.
void finishEditing(QWidget* window);

}  // namespace nor::shell
