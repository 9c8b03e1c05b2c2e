#include "screenfit.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace nor::shell {

ScreenFit::ScreenFit(QObject* parent) : QObject(parent) {}

void ScreenFit::fit(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // The frame (title bar, borders) counts: it is what the user sees.
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    QSize size = window.size();
    const int widest = free.width() - frameExtra.width();
    const int tallest = free.height() - frameExtra.height();
    // Never smaller than its layout's least size where the screen has room for
    // it: a window left at its first size while it asked a question on its way
    // up (the account ledger opened from a job) drew its boxes over their labels.
    const QSize least = window.minimumSizeHint();
    if (least.isValid())
        size = size.expandedTo(QSize(std::min(least.width(), widest), std::min(least.height(), tallest)));
    if (size.width() > widest) size.setWidth(std::max(widest, window.minimumWidth()));
    if (size.height() > tallest) size.setHeight(std::max(tallest, window.minimumHeight()));
    if (size != window.size()) window.resize(size);

    const QRect frame = window.frameGeometry();
    QPoint at = frame.topLeft();
    if (frame.right() > free.right()) at.setX(free.right() - frame.width() + 1);
    if (frame.bottom() > free.bottom()) at.setY(free.bottom() - frame.height() + 1);
    // Where the window is still wider than the screen its left edge and
    // title stay reachable.
    at.setX(std::max(at.x(), free.left()));
    at.setY(std::max(at.y(), free.top()));
    if (at != frame.topLeft()) window.move(window.pos() + (at - frame.topLeft()));
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Resize) return false;
    if (!watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->isFullScreen()) return false;
    // A maximised window is the window manager's to place, unless it was left
    // smaller than its layout (no window manager to maximise it).
    if (window->isMaximized() && window->size().expandedTo(window->minimumSizeHint()) == window->size()) return false;
    const Qt::WindowType type = window->windowType();
    // Menus, lists of combo boxes and tips place themselves.
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return false;
    // After the event: the window's own handlers finish sizing it first.
    QTimer::singleShot(0, window, [guarded = QPointer<QWidget>(window)] {
        if (guarded && guarded->isVisible()) fit(*guarded);
    });
    return false;
}

}  // namespace nor::shell
