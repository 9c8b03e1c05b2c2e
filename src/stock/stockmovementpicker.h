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

namespace nor::stock {

/// What a caller may ask of the stock movement picker.
struct StockMovementPickRequest {
    /// When set, the first list shows only this account's movements (a typed
    /// search or a sort covers the whole company).
    QString carikodu;
};

/// The movement the user picked.
struct StockMovementPick {
    qint64 kayitNo = 0;    ///< `KAYIT_NO`
    QString cariKodu;      ///< `CARIKODU`, the movement's account
    QString link;          ///< `STOKHAREKETKODU`, the source document's record number
    QString islemCinsi;    ///< `ISLEMCINSI`, trimmed
    shell::PickedRow row;  ///< every `STOKHAREKETI` column of the movement
};

/// "Stok Hareketi Ara": the company's stock ledger rows; a typed text is
/// compared with one column of a fixed list as typed (begins with, or
/// anywhere), the list ordered by that column; a header click sorts.
[[nodiscard]] shell::PickerDefinition stockMovementPickerDefinition();
/// Puts a request's limits on a query over the movement picker's definition.
void applyStockMovementRequest(shell::PickerQuery& query, const StockMovementPickRequest& request);
/// The picked movement of a row the picker handed back.
[[nodiscard]] StockMovementPick stockMovementPick(const shell::PickedRow& row);

/// Shows the stock movement picker; none when the user chose nothing.
std::optional<StockMovementPick> pickStockMovement(shell::Session& session, Messages& messages, QWidget* parent,
                                                   const StockMovementPickRequest& request = {});

}  // namespace nor::stock
