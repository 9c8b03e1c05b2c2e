#pragma once

#include "logincontext.h"
#include "pickerdefinition.h"
#include "pickerquery.h"

#include <QString>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::orders {

/// "İrsaliye Arama": the company's delivery notes; a typed search compares
/// the column as stored with the text in capitals, bound as a value, ordered
/// by the search column; the search column comes from the picker's fixed list.
[[nodiscard]] shell::PickerDefinition notePickerDefinition();

/// Shows the delivery-note picker (`Tfrm_irsaliye_ara`); the chosen note's
/// key, none when the user chose nothing. `searchColumn`: the column to start
/// with (parameter 48); empty: "irsaliyeo".
std::optional<qint64> pickNote(shell::Session& session, Messages& messages, QWidget* parent,
                               const QString& searchColumn = {});
/// The same picker; the chosen note's row (every `IRSALIYE` column).
std::optional<shell::PickedRow> pickNoteRow(shell::Session& session, Messages& messages, QWidget* parent,
                                            const QString& searchColumn = {});

}  // namespace nor::orders
