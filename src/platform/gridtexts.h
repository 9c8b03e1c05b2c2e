#pragma once

#include <QString>

namespace nor {

/// The data grid's own user-interface texts in Turkish. The grid was laid
/// out after a component whose texts are English; every window shows them
/// in Turkish through this one table.
namespace gridtexts {

/// The Turkish text for one of the grid's English interface texts, or the
/// English text itself when the table does not know it. "<No data to display>"
/// gives the list windows' empty-grid text; a window may set its own on the grid.
[[nodiscard]] QString cxGridToTr(const QString& english);

/// The text shown when a grid lacks the component it needs, naming that component.
[[nodiscard]] QString missingComponentText(const QString& componentName);

/// Empty-grid text of entry windows.
[[nodiscard]] QString entryEmptyText();
/// Empty-grid text of list and report windows.
[[nodiscard]] QString listEmptyText();
/// Empty-grid text of report windows that list only after the criteria are filled.
[[nodiscard]] QString listAfterCriteriaEmptyText();

}  // namespace gridtexts
}  // namespace nor
