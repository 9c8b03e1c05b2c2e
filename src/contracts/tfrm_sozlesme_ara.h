#pragma once

#include "pickerdefinition.h"

#include <QHash>
#include <QString>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::contracts {

/// "Sözleşme Arama": the company's contracts by customer name, searched on
/// the chosen column (the customer's name first), the typed text in
/// capitals, at the beginning or anywhere; it hands back the contract's key.
[[nodiscard]] shell::PickerDefinition contractPickerDefinition();

/// The chosen contract's columns a caller reads.
struct PickedContract {
    qint64 kayitno = 0;
    QString carikod;
    QString cariunvan;
};

/// The contract picker (`Tfrm_sozlesme_ara`) under `caption` (empty: its
/// own); the chosen contract, none when the user chose nothing.
std::optional<PickedContract> pickContract(shell::Session& session, Messages& messages, QWidget* parent,
                                           const QString& caption = {});

}  // namespace nor::contracts
