#include "elidedlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace nor {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ElidedLabel::sizeHint() const
{
    QSize s = QLabel::sizeHint();
    s.setWidth(qMin(s.width(), maximumWidth()));
    return s;
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

bool ElidedLabel::event(QEvent* event)
{
    // A text set without its tool tip still shows its whole when it is cut.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (shownText() != text())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

QLabel* statusText(QWidget* parent, int widest)
{
    auto* label = new ElidedLabel(parent);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setMaximumWidth(widest);
    return label;
}

namespace {

const char kOccasional[] = "nor_occasionalStatusText";

}  // namespace

QLabel* occasionalStatusText(QWidget* parent, int widest)
{
    QLabel* label = statusText(parent, widest);
    label->setProperty(kOccasional, true);
    label->hide();
    return label;
}

void showStatusText(QLabel* label, const QString& text)
{
    // No tool tip of its own: a cut text offers its whole when pointed at,
    // and a tip never outlives the text it was set for.
    label->setToolTip(QString());
    label->setText(text);
    if (label->property(kOccasional).toBool()) label->setVisible(!text.isEmpty());
}

}  // namespace nor
