#pragma once

#include "logincontext.h"
#include "pickerdefinition.h"

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::transport {

/// "Karne Ara" (`Tfrm_nakliyeintkarneara`): the company's TIR carnets in
/// key order, searched by a chosen column (the carnet number first) from
/// its start or, with "İçindeki Kelimeyi Ara", anywhere in it; the typed
/// text is matched in capitals.
[[nodiscard]] shell::PickerDefinition carnetPickerDefinition();

/// Shows the carnet picker; the chosen carnet's number, none when the user chose nothing.
std::optional<QString> pickCarnet(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::transport
