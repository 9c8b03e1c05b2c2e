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

namespace nor::accounts {

/// "Cari Hareket Arama": one movement of the current company's ledger,
/// searched by a begins-with text in one column of a fixed list (typed in
/// capitals), or sorted by a grid column.
[[nodiscard]] shell::PickerDefinition accountMovementPickerDefinition();

/// The movement the user picked.
struct AccountMovementPick {
    qint64 kayitno = 0;
    shell::PickedRow row;  ///< every `CARI_HAREKET` column of the movement
};

/// Shows the movement picker; none when the user chose nothing.
std::optional<AccountMovementPick> pickAccountMovement(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::accounts
