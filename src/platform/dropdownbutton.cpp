/*
 * Adds the width of the style's menu indicator to a tool button's preferred and minimum widths.
 */
#include "dropdownbutton.h"

#include <QMenu>
#include <QStyle>

namespace nor {

DropDownButton::DropDownButton(QWidget* parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
}

int DropDownButton::arrowRoom(const QToolButton& button)
{
    // With MenuButtonPopup, QToolButton already counts the arrow part in its own size hint, so
    // adding it here would count it twice.
    if (!button.menu() || button.popupMode() == QToolButton::MenuButtonPopup) return 0;
    return button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, &button);
}

QSize DropDownButton::sizeHint() const
{
    return QToolButton::sizeHint() + QSize(arrowRoom(*this), 0);
}

QSize DropDownButton::minimumSizeHint() const
{
    return QToolButton::minimumSizeHint() + QSize(arrowRoom(*this), 0);
}

}  // namespace nor
