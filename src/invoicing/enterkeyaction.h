#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <functional>

namespace nor::invoicing {

/// @brief Enter in a box runs `action` and goes no further: neither the
/// window's Enter-as-Tab nor its default button (the account search) sees
/// the key. A scanner's Enter and a box that leads to a chosen next box use it.
class EnterKeyAction : public QObject {
public:
    EnterKeyAction(QWidget* target, std::function<void()> action) : QObject(target), m_action(std::move(action))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

}  // namespace nor::invoicing
