/*
 * Caps a label's width hints and paints its text cut to the room it has. Painting and tooltip both
 * take the cut text from shownText(), so the tooltip shows the whole text exactly when the painted
 * one differs from it.
 */
#include "statuslabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace nor::shell {

StatusLabel::StatusLabel(int widest, QWidget* parent) : QLabel(parent)
{
    setMaximumWidth(widest);
    setTextFormat(Qt::PlainText);
}

QSize StatusLabel::sizeHint() const
{
    QSize s = QLabel::sizeHint();
    // With a maximum width of 200, a text that needs 350 pixels asks for 200.
    s.setWidth(qMin(s.width(), maximumWidth()));
    return s;
}

QSize StatusLabel::minimumSizeHint() const
{
    // Narrowed, the text is cut; it never claims more than its width.
    QSize s = QLabel::minimumSizeHint();
    s.setWidth(qMin(s.width(), maximumWidth()));
    return s;
}

QString StatusLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void StatusLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shownText(), foregroundRole());
}

bool StatusLabel::event(QEvent* event)
{
    // A tooltip set on the label itself takes precedence and is left to QLabel. Otherwise the
    // request counts as handled even when nothing was cut.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QString shown = shownText();
        if (shown != text()) QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

}  // namespace nor::shell
