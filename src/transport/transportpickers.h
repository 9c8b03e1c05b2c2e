#pragma once

#include "logincontext.h"
#include "pickerdefinition.h"
#include "pickerquery.h"

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

/// @brief The pickers of the transport records: vehicles ("Arac Ara",
/// `Tfrm_arac_ara`), ship voyages ("Gemi Ara", `Tfrm_gemi_ara`), depot
/// cargo rows (`Tfrm_depo_ara`) and expenses ("Masraf Ara", `Tfrm_masraf_ara`), each over the company's rows in key
/// order, searched by a chosen column from its start or anywhere in it.
namespace nor::transport {

[[nodiscard]] shell::PickerDefinition vehiclePickerDefinition();
[[nodiscard]] shell::PickerDefinition shipPickerDefinition();
[[nodiscard]] shell::PickerDefinition depotPickerDefinition();
/// "Masraf Ara" (`Tfrm_masraf_ara`): the company's vehicle and transport expenses.
[[nodiscard]] shell::PickerDefinition expensePickerDefinition();

/// The chosen row of each picker; none when the user chose nothing.
std::optional<shell::PickedRow> pickVehicleRow(shell::Session& session, Messages& messages, QWidget* parent);
std::optional<shell::PickedRow> pickShipRow(shell::Session& session, Messages& messages, QWidget* parent);
std::optional<shell::PickedRow> pickDepotRow(shell::Session& session, Messages& messages, QWidget* parent);
std::optional<shell::PickedRow> pickExpenseRow(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::transport
