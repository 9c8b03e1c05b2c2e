#pragma once

#include <QTableWidgetItem>

namespace nor {

/// Where a list's figures (amounts, quantities, rates) stand in their cells:
/// at the right, as the data grid puts a figure column's cells.
inline constexpr Qt::Alignment kFigureAlignment = Qt::AlignRight | Qt::AlignVCenter;

/// A cell of a list filled by hand that holds a figure, aligned as a figure.
inline QTableWidgetItem* figureCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(kFigureAlignment);
    return item;
}

}  // namespace nor
