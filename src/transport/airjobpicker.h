#pragma once

#include "pickerdefinition.h"
#include "pickerquery.h"

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::transport {

/// ".:: Taşıma Ara ::.": the company's cargo jobs, newest first, searched by
/// a chosen column from its start or anywhere in it, in any letter case.
[[nodiscard]] shell::PickerDefinition airJobPickerDefinition();

/// The chosen job; none when the user chose nothing.
std::optional<shell::PickedRow> pickAirJob(shell::Session& session, Messages& messages, QWidget* parent,
                                           const QString& searchColumn = QStringLiteral("POZISYONNO"));

}  // namespace nor::transport
