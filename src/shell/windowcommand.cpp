#include "windowcommand.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace nor::shell {

QAction* windowAction(QWidget* window, QWidget* menu, const QString& text, const QKeySequence& key)
{
    auto* a = new QAction(text, window);
    if (!key.isEmpty()) a->setShortcut(key);
    // The key works wherever the focus is in the window, menu shown or not.
    a->setShortcutContext(Qt::WindowShortcut);
    window->addAction(a);
    if (menu) menu->addAction(a);
    return a;
}

void finishEditing(QWidget* window)
{
    const QPointer<QWidget> focus = QApplication::focusWidget();
    if (!window || !focus || (focus != window && !window->isAncestorOf(focus))) return;
    focus->clearFocus();
    if (focus && !QApplication::focusWidget() && focus->isEnabled() && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace nor::shell
