#pragma once

#include "logincontext.h"
#include "pickerdefinition.h"
#include "pickerquery.h"

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::transport {

/// "Nakliye Kayıt Arama" (`Tfrm_nakliye_ara`): the company's transport jobs,
/// domestic and international, oldest first, searched by a chosen column
/// (the sender's title first) from its start or, with "İçindeki Kelimeyi
/// Ara", anywhere in it.
[[nodiscard]] shell::PickerDefinition jobPickerDefinition();

/// Shows the job picker with `searchColumn` chosen (when it is one of its
/// columns); the chosen job's row, none when the user chose nothing.
std::optional<shell::PickedRow> pickJob(shell::Session& session, Messages& messages, QWidget* parent,
                                        const QString& searchColumn = {});

}  // namespace nor::transport
