/*
 * Focuses the first enabled, visible box of a page that accepts typing or a choice, trying the
 * widgets in findChildren order.
 */
#include "personnelpages.h"

#include <QComboBox>
#include <QLineEdit>

namespace nor::personnel {

void focusFirstBox(QWidget* page)
{
    if (!page) return;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isEnabled() || !w->isVisibleTo(page) || w->focusPolicy() == Qt::NoFocus) continue;
        // An editable combo's inner line edit is passed over; the combo takes the focus as a
        // whole.
        if (auto* e = qobject_cast<QLineEdit*>(w);
            e && !e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget())) {
            e->setFocus();
            return;
        }
        if (qobject_cast<QComboBox*>(w)) {
            w->setFocus();
            return;
        }
    }
}

}  // namespace nor::personnel
