/*
 * Empties the stored layout path when a watched object receives a close event, which still passes
 * on.
 */
#include "reportselection.h"

#include <QEvent>

namespace nor {

void ReportSelection::clearWhenClosed(QObject* caller)
{
    caller->installEventFilter(this);
}

bool ReportSelection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) clear();
    return QObject::eventFilter(watched, event);
}

}  // namespace nor
