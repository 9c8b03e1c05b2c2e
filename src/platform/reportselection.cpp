#include "reportselection.h"

#include <QEvent>
#include <QWidget>

namespace nor {

void ReportSelection::clearWhenClosed(QWidget* caller)
{
    caller->installEventFilter(this);
}

bool ReportSelection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) clear();
    return QObject::eventFilter(watched, event);
}

}  // namespace nor
