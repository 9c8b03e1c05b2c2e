#include "windowcommand.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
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

namespace {

/// Lets the command's key past the control it belongs to: a box would
/// otherwise keep the key for its own editing. A grid's command goes before
/// the cell being edited too (the editor is made and dropped as cells are
/// edited, so the key is looked at on its way to any widget).
class OwnKeyFirst : public QObject {
public:
    OwnKeyFirst(QWidget* control, QAction* action)
        : QObject(action),
          m_control(control),
          m_action(action),
          m_withChildren(action->shortcutContext() == Qt::WidgetWithChildrenShortcut)
    {
        if (m_withChildren)
            qApp->installEventFilter(this);
        else
            control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !m_action->isEnabled() || !m_control) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || (w != m_control && !(m_withChildren && m_control->isAncestorOf(w)))) return false;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        if (!m_action->shortcuts().contains(pressed)) return false;
        // Left unaccepted, the key goes on to the command.
        event->ignore();
        return true;
    }

private:
    QPointer<QWidget> m_control;
    QAction* m_action;
    bool m_withChildren;
};

/// Whether `control` carries a menu (its pop-up's) that holds `action`.
bool inMenuOf(const QWidget* control, const QAction* action)
{
    for (const QAction* a : control->actions())
        if (const QMenu* m = a->menu(); m && m->actions().contains(action)) return true;
    return false;
}

}  // namespace

void ownCommand(QWidget* control, QAction* action)
{
    action->setShortcutContext(qobject_cast<QAbstractItemView*>(control) ? Qt::WidgetWithChildrenShortcut
                                                                         : Qt::WidgetShortcut);
    // Nowhere else in the window: a window command's key would be taken from every box.
    if (QWidget* window = control->window(); window != control) window->removeAction(action);
    // A command of a menu the control's pop-up carries is reached through it
    // (added once more, it would show twice in that pop-up).
    if (!inMenuOf(control, action)) control->addAction(action);
    new OwnKeyFirst(control, action);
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
