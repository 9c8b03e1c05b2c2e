#include "scrollpage.h"

#include <QLayout>
#include <QScrollArea>

namespace nor {

QScrollArea* scrollPage(QWidget* page)
{
    QWidget* parent = page->parentWidget();
    auto* area = new QScrollArea(parent);
    area->setObjectName(page->objectName().isEmpty() ? QStringLiteral("scrollPage")
                                                     : page->objectName() + QStringLiteral("_scroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The boxes on the page take the focus, not the area: Tab walks from box
    // to box as on a page without scrolling, and the area follows the focus.
    area->setFocusPolicy(Qt::NoFocus);
    if (QLayout* layout = parent ? parent->layout() : nullptr) {
        // The area stands where the page stood, with its stretch.
        if (QLayoutItem* old = layout->replaceWidget(page, area)) delete old;
    }
    area->setWidget(page);
    return area;
}

}  // namespace nor
