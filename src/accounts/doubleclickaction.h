#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

namespace nor::accounts {

/// Runs an action when a control is double-clicked (the pickers that fill a
/// field, the month that fills a date range); the control keeps the click.
class DoubleClickAction : public QObject {
public:
    DoubleClickAction(QWidget* target, std::function<void()> action) : QObject(target), m_action(std::move(action))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

}  // namespace nor::accounts
