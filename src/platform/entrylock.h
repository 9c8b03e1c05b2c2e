#pragma once

class QWidget;

namespace nor {

/// @brief Locks an area of a window for entry while leaving it to be looked at.
///
/// A locked record is read, not typed into: its boxes, buttons and grids are
/// disabled, but the tabs that show its other pages still switch and a
/// scrolled page still scrolls. Disabling the whole area would take those
/// with it, so the parts of the area that hold no tab bar and no scroll area
/// are disabled one by one and the rest stays open. Unlocking enables only
/// what the lock disabled: a control its window disabled for its own reasons
/// stays as it was.
void lockForEntry(QWidget* area, bool locked);

/// True when `control`, or an area around it, is disabled for its window's
/// own reasons rather than by the entry lock (a code that is no longer typed).
[[nodiscard]] bool isSwitchedOff(const QWidget* control);

}  // namespace nor
