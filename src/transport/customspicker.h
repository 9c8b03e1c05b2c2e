#pragma once

#include "pickerdefinition.h"
#include "pickerquery.h"

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::transport {

/// ".:: Gümrük Masrafları Ara ::.": the company's customs declarations in
/// key order, searched by job number or title from its start or anywhere in it.
[[nodiscard]] shell::PickerDefinition customsPickerDefinition();

/// The chosen declaration; none when the user chose nothing.
std::optional<shell::PickedRow> pickDeclaration(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::transport
