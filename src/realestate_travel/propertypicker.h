#pragma once

#include "logincontext.h"
#include "pickerdefinition.h"

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::realestate {

/// "Emlak Ara" (`Tfrm_emlakara`): the company's real-estate records in
/// record-number order with every column, searched by a chosen column (the
/// name first) in capitals, from its start or, with "İçindeki Kelimeyi Ara",
/// anywhere in it.
[[nodiscard]] shell::PickerDefinition propertyPickerDefinition();

/// Shows the real-estate picker; the chosen record's `KAYITNO`, none when the user chose nothing.
std::optional<qint64> pickProperty(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::realestate
