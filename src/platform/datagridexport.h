#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>

namespace nor {

/// What a data grid hands to a spreadsheet writer: its visible columns in
/// display order and every row with raw values (numbers stay numbers, dates
/// stay dates), groups expanded.
struct GridExport {
    enum class RowKind {
        Data,         ///< a row of the dataset
        Group,        ///< a group's heading: its text in the first cell
        GroupFooter,  ///< a group's summaries under its columns
        Footer        ///< the grid's footer summaries, last
    };
    struct Row {
        RowKind kind = RowKind::Data;
        int level = 0;  ///< nesting of group and group-footer rows (0 outermost)
        QVariantList values;
    };

    QStringList fields;    ///< field names of the columns
    QStringList captions;  ///< column headings as the grid shows them
    QStringList formats;   ///< display formats of the columns ("#,##0.00"; empty for none)
    QList<Row> rows;
};

}  // namespace nor
