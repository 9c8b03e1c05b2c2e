#pragma once

#include "logincontext.h"
#include "pickerdefinition.h"

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

/// @brief The payment-plan picker `Tfrm_odemeplani_ara` ("Ödeme Planı Kayıt
/// Arama"): the plan rows of the company on the picker frame; the pick
/// returns the chosen row's key (none when cancelled).
namespace nor::cashbank {

[[nodiscard]] shell::PickerDefinition planPickerDefinition();
std::optional<qint64> pickPlanRow(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::cashbank
