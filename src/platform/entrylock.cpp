#include "entrylock.h"

#include <QScrollArea>
#include <QTabBar>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace nor {
namespace {

/// Set on the widgets the lock disabled.
constexpr char kLockedHere[] = "norelsaEntryLocked";

/// Controls a locked area keeps for looking: tab bars and the scroll areas
/// around pages (a grid or a text edit scrolls too, but is typed into).
bool isForLooking(const QWidget* w)
{
    return qobject_cast<const QTabBar*>(w) || qobject_cast<const QScrollArea*>(w);
}

bool holdsLookingControl(const QWidget* w)
{
    if (isForLooking(w)) return true;
    const auto children = w->findChildren<QWidget*>();
    return std::any_of(children.cbegin(), children.cend(), [](const QWidget* c) { return isForLooking(c); });
}

void lock(QWidget* w)
{
    if (!holdsLookingControl(w)) {
        // Only an area open on its own account is closed (and marked, to be opened again).
        if (w->testAttribute(Qt::WA_ForceDisabled)) return;
        w->setEnabled(false);
        w->setProperty(kLockedHere, true);
        return;
    }
    if (qobject_cast<const QTabBar*>(w)) return;
    // A scroll area keeps its scroll bars; only the page it shows is locked.
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
        if (scroll->widget()) lock(scroll->widget());
        return;
    }
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow()) lock(c);
}

}  // namespace

void lockForEntry(QWidget* area, bool locked)
{
    if (!area) return;
    // What an earlier lock closed is opened first, so the area is measured as it is now.
    QList<QWidget*> marked = area->findChildren<QWidget*>();
    marked.prepend(area);
    for (QWidget* w : std::as_const(marked))
        if (w->property(kLockedHere).toBool()) {
            w->setProperty(kLockedHere, QVariant());
            w->setEnabled(true);
        }
    if (locked) lock(area);
}

bool isSwitchedOff(const QWidget* control)
{
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (w->testAttribute(Qt::WA_ForceDisabled) && !w->property(kLockedHere).toBool()) return true;
    return false;
}

}  // namespace nor
