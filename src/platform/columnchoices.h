#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace nor {

/// Adds `columns` to `box`, each shown by its heading in words
/// (`displayformat::columnCaption`: "VADETARIHI" → "Vade Tarihi") and holding
/// its column, so a box that picks a column to sort or look up by never shows
/// a column's name.
void addColumnChoices(QComboBox* box, const QStringList& columns);

/// The column chosen in `box`: the current item's column, or the text itself
/// for an item that holds none (a prompt) or a text typed into an editable box.
[[nodiscard]] QString chosenColumn(const QComboBox* box);

}  // namespace nor
