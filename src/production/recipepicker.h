#pragma once

#include "pickerdefinition.h"

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::shell {
struct Session;
}

namespace nor::production {

/// "Recete Arama" (`Tfrm_receteara`): the company's recipes, searched by
/// name (or any listed column) with the text compared folded on both sides.
[[nodiscard]] shell::PickerDefinition recipePickerDefinition();

/// The chosen recipe's key; none when the user chose nothing.
[[nodiscard]] std::optional<qint64> pickRecipe(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::production
