#pragma once

#include "logincontext.h"
#include "paper.h"
#include "pickerdefinition.h"

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

/// @brief The pickers of the portfolio: cheques (`Tfrm_cek_ara`) and notes
/// (`Tfrm_senet_ara`) of the company, each a definition on the picker frame
/// and a pick function returning the chosen paper's key (none when cancelled).
namespace nor::portfolio {

[[nodiscard]] shell::PickerDefinition paperPickerDefinition(PaperType type);
std::optional<qint64> pickPaper(shell::Session& session, Messages& messages, QWidget* parent, PaperType type);

}  // namespace nor::portfolio
