#include "steadylabel.h"

#include <QLabel>

namespace nor::shell {

void setSteadyText(QLabel* label, const QString& text)
{
    if (!label || label->text() == text) return;
    label->setText(text);
    // The style sheet's font (a bold label) counts in the size.
    label->ensurePolished();
    const QSize hint = label->sizeHint();
    const bool fixed = label->minimumSize() == label->maximumSize();
    if (fixed && hint.width() <= label->minimumWidth() && hint.height() == label->minimumHeight()) return;
    label->setFixedSize(qMax(hint.width(), fixed ? label->minimumWidth() : 0), hint.height());
}

}  // namespace nor::shell
