#pragma once

#include "datagridsummary.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {

/// One column of a saved grid layout.
struct GridColumnLayout {
    QString field;
    int width = -1;  ///< pixels; -1 keeps the grid's own width
    bool visible = true;

    friend bool operator==(const GridColumnLayout&, const GridColumnLayout&) = default;
};

/// The user's arrangement of a data grid as its layout file keeps it (the
/// "…TABLOAYAR.ini" files beside the program): columns in display order with
/// their widths and visibility, the grouping, the footer and group-footer
/// summaries and a client-side sort. Fields are named as the select names
/// them; a grid that restores the layout skips fields it no longer has.
struct GridLayout {
    QList<GridColumnLayout> columns;
    QStringList groupFields;
    QList<SummaryItem> footerSummaries;
    QList<SummaryItem> groupSummaries;
    QString sortField;  ///< empty: the rows stay in the order the window selected them
    Qt::SortOrder sortOrder = Qt::AscendingOrder;

    /// Writes the layout into the INI file under the section "GridView",
    /// replacing what that section held. Returns false when the file cannot be written.
    bool save(const QString& path) const;
    /// Reads the section "GridView" of the file; nothing when the file or the section is missing.
    [[nodiscard]] static std::optional<GridLayout> load(const QString& path);

    friend bool operator==(const GridLayout&, const GridLayout&) = default;
};

}  // namespace nor
