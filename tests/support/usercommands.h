#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QString>
#include <QWidget>

/// @brief Pressing a window's commands as a user does: a test presses only a
/// button or a menu item the user can reach, so a command a window hides or
/// disables is never proved by a press no user can make.
namespace nor::test {

/// Why a user cannot reach `command` (a button, any widget, or a menu item):
/// empty when he can. A widget is out of reach when it or a box holding it
/// is hidden (a tab page not on top is not hidden: its tab shows it) or when
/// it is disabled; a menu item when it is hidden or disabled, or when every
/// menu it stands in is out of reach.
[[nodiscard]] inline QString unreachable(const QObject* command)
{
    if (!command) return QStringLiteral("no such command");
    if (const auto* w = qobject_cast<const QWidget*>(command)) {
        for (const QWidget* at = w; at && !at->isWindow(); at = at->parentWidget())
            if (at->isHidden() && !qobject_cast<const QStackedWidget*>(at->parentWidget()))
                return QStringLiteral("%1 is hidden")
                    .arg(at->objectName().isEmpty() ? w->objectName() : at->objectName());
        if (!w->isEnabled()) return QStringLiteral("%1 is disabled").arg(w->objectName());
        return {};
    }
    if (const auto* a = qobject_cast<const QAction*>(command)) {
        if (!a->isVisible()) return QStringLiteral("\"%1\" is hidden").arg(a->text());
        if (!a->isEnabled()) return QStringLiteral("\"%1\" is disabled").arg(a->text());
        const QObjectList holders = a->associatedObjects();
        // An item of no menu is reached by its key alone, which nothing here can refuse.
        if (holders.isEmpty()) return {};
        QString why;
        for (const QObject* holder : holders) {
            if (const auto* menu = qobject_cast<const QMenu*>(holder)) {
                // A menu opened by its own item is reached through that item;
                // a pop-up of no menu item (a button's, a box's) through its owner.
                const QAction* opener = menu->menuAction();
                const QWidget* owner = menu->parentWidget();
                if (opener && !opener->associatedObjects().isEmpty())
                    why = unreachable(opener);
                else if (owner && !owner->isWindow())
                    why = unreachable(owner);
                else
                    why.clear();
            } else {
                why = unreachable(holder);
            }
            if (why.isEmpty()) return {};
        }
        return QStringLiteral("\"%1\": %2").arg(a->text(), why);
    }
    return {};
}

/// Presses `command` as the user does (clicks a button, chooses a menu item)
/// when he can reach it; false, and nothing pressed, when he cannot.
[[nodiscard]] inline bool press(QObject* command)
{
    if (!unreachable(command).isEmpty()) return false;
    if (auto* a = qobject_cast<QAction*>(command)) {
        a->trigger();
        return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(command)) {
        b->click();
        return true;
    }
    return false;
}

}  // namespace nor::test
