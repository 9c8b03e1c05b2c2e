#pragma once

#include "logincontext.h"
#include "pickerdefinition.h"
#include "pickerquery.h"

#include <QString>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::orders {

/// The order the user picked (`Tfrm_siparis_ara`).
struct OrderPick {
    qint64 kayitno = 0;
    shell::PickedRow row;  ///< every `SIPARIS` column of the order
};

/// "Sipariş Arama": the company's orders; a typed search compares the
/// column as stored with the text in capitals, bound as a value, ordered by
/// the search column; the search column and a header click's sort come from
/// the picker's fixed lists.
[[nodiscard]] shell::PickerDefinition orderPickerDefinition();

/// Shows the order picker; none when the user chose nothing.
/// `searchColumn`: the column to start with (parameter 36); empty: "Siparisno".
std::optional<OrderPick> pickOrder(shell::Session& session, Messages& messages, QWidget* parent,
                                   const QString& searchColumn = {});

}  // namespace nor::orders
