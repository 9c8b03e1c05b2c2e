#include "columnchoices.h"

#include "displayformat.h"

#include <QComboBox>

namespace nor {

void addColumnChoices(QComboBox* box, const QStringList& columns)
{
    for (const QString& column : columns) box->addItem(displayformat::columnCaption(column.toUpper()), column);
}

QString chosenColumn(const QComboBox* box)
{
    const int at = box->currentIndex();
    // A text typed into an editable box that names no item is read as it stands.
    if (at >= 0 && box->itemText(at) == box->currentText()) {
        const QVariant column = box->itemData(at);
        if (column.isValid()) return column.toString();
    }
    return box->currentText();
}

}  // namespace nor
