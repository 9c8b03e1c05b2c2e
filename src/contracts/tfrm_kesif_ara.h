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

namespace nor::contracts {

/// "Keşif Arama" (`Tfrm_kesif_ara`): the company's surveys in key order,
/// searched by customer name first; the text meets the stored value as
/// typed, from its start or anywhere with "İçindeki Kelimeyi Ara".
[[nodiscard]] shell::PickerDefinition surveyPickerDefinition();

/// Shows the survey picker: the chosen survey's key, none when the user chose nothing.
std::optional<qint64> pickSurvey(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::contracts
