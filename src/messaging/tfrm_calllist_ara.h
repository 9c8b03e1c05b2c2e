#pragma once

#include "pickerdefinition.h"

#include <QString>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::messaging {

/// "Call List Kayıt Arama": the company's call-list entries in entry order,
/// searched on the chosen column (the person's name first), the text
/// upper-cased, at the beginning or anywhere; it hands back the entry's number.
[[nodiscard]] shell::PickerDefinition callListPickerDefinition();

/// The call-list picker (`Tfrm_calllist_ara`) under `caption` (empty: its
/// own); the chosen entry's number, none when the user chose nothing.
std::optional<qint64> pickCallListEntry(shell::Session& session, Messages& messages, QWidget* parent,
                                        const QString& caption = {});

}  // namespace nor::messaging
