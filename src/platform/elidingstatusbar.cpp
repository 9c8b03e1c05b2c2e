/*
 * Paints a status bar whose temporary message is cut to fit. messageRect() works out the free room
 * from the visible children, shownMessage() cuts the message to it, and both painting and the tool
 * tip use that same cut text.
 */
#include "elidingstatusbar.h"

#include <QPainter>
#include <QSizeGrip>
#include <QStyleOption>

namespace nor {

ElidingStatusBar::ElidingStatusBar(QWidget* parent) : QStatusBar(parent)
{
    connect(this, &QStatusBar::messageChanged, this, [this] {
        const QString shown = shownMessage();
        setToolTip(shown == currentMessage() ? QString() : currentMessage());
    });
}

QRect ElidingStatusBar::messageRect() const
{
    // While a message is shown only the permanent widgets are; the message
    // ends before the first of them, as the plain status bar places it.
    int right = width() - 12;
    // Takes the leftmost visible child, less a 2 pixel gap: in a bar 400 wide with a widget at x =
    // 300, right drops from 388 to 298 and the message gets 292 pixels.
    for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && !qobject_cast<const QSizeGrip*>(w)) right = qMin(right, w->x() - 2);
    return {6, 0, qMax(0, right - 6), height()};
}

QString ElidingStatusBar::shownMessage() const
{
    return fontMetrics().elidedText(currentMessage(), Qt::ElideRight, messageRect().width());
}

// The base class's painting is replaced, not called, as it would draw the message uncut; so the
// panel and item frames are drawn here too.
void ElidingStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &p, this);
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible() || qobject_cast<QSizeGrip*>(w)) continue;
        option.rect = w->geometry().adjusted(-1, -1, 1, 1);
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &option, &p, w);
    }
    if (currentMessage().isEmpty()) return;
    p.setPen(palette().windowText().color());
    p.drawText(messageRect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, shownMessage());
}

}  // namespace nor
