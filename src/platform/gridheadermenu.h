#pragma once

#include "datagridfilter.h"

#include <QVariant>

#include <functional>

class QMenu;

namespace nor::gridmenu {

/// What the filter items of a column's heading menu do.
struct FilterActions {
    std::function<void()> showAll;               ///< "Hepsi": the column's condition ends
    std::function<void()> custom;                ///< "Özel...": the custom-condition dialog
    std::function<void(GridFilter::Op)> blank;   ///< "(Boş olanlar)", "(Boş olmayanlar)"
    std::function<void(const QVariant&)> value;  ///< one of the column's values
};

/// Adds the "Filtre" submenu (object name "mnu_filtre") of a column: "Hepsi",
/// "Özel...", the two blank conditions and the column's values as `format`
/// shows them. The grids' heading menus all offer it this way.
QMenu* addFilterMenu(QMenu& menu, const QVariantList& values, const QString& format, const FilterActions& actions);

/// Adds "Bu Alana Göre Grupla" (offered while the column groups nothing) and
/// "Gruplamayı Kaldır" (while anything is grouped).
void addGroupItems(QMenu& menu, bool columnGrouped, bool anyGrouped, const std::function<void()>& group,
                   const std::function<void()>& ungroup);

/// A column's distinct values for its filter list, in the grids' order of
/// values, empty cells left out (they are "(Boş olanlar)"); at most `limit`
/// when it is not negative.
[[nodiscard]] QVariantList distinctValues(int rows, const std::function<QVariant(int row)>& valueAt, int limit = -1);

}  // namespace nor::gridmenu
