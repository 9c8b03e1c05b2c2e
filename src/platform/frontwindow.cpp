/*
 * Finds the window a notice should stand over, and lifts a window to the top once it has been
 * shown. The lifting is done by an event filter that waits for the window's first Show event,
 * posts the raise to the event loop and then removes itself.
 */
#include "frontwindow.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace nor {

namespace {

/// Brings its window forward on the window's first show, then goes.
class ForwardOnShow : public QObject {
public:
    explicit ForwardOnShow(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || watched != parent()) return false;
        // After the show: the window system has mapped the window by then.
        QMetaObject::invokeMethod(
            parent(),
            [window = QPointer<QWidget>(static_cast<QWidget*>(watched))] {
                // This runs later, from the event loop: by then the window may be deleted, which
                // leaves the QPointer null, or hidden again.
                if (!window || !window->isVisible()) return;
                window->raise();
                window->activateWindow();
            },
            Qt::QueuedConnection);
        watched->removeEventFilter(this);
        deleteLater();
        return false;
    }
};

}  // namespace

QWidget* frontWindow(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && active->windowType() != Qt::Popup && active->windowType() != Qt::ToolTip)
        return active;
    return fallback;
}

void comeForwardWhenShown(QWidget& window)
{
    // Owned by the window, so it goes with a window that is never shown.
    new ForwardOnShow(window);
}

}  // namespace nor
