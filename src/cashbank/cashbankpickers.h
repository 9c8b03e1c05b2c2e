#pragma once

#include "cashposting.h"
#include "logincontext.h"
#include "pickerdefinition.h"
#include "pickerquery.h"

#include <QString>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

/// @brief The pickers of the cash and bank windows: boxes ("Kasalar",
/// `Tfrm_kasalar_ara`), cash rows (`Tfrm_kasa_ara`), bank accounts
/// (`Tfrm_banka_ara`) and bank rows (`Tfrm_bankakayit_ara`), each a
/// definition on the picker frame and a typed pick function (none when the
/// user cancels).
namespace nor::cashbank {

/// A box or bank account as picked: its key, code, name and currency.
struct MoneyCardPick {
    qint64 kayitno = 0;
    QString code;
    QString name;
    QString currency;
    shell::PickedRow row;
};

[[nodiscard]] shell::PickerDefinition boxPickerDefinition();
[[nodiscard]] shell::PickerDefinition cashRowPickerDefinition();
[[nodiscard]] shell::PickerDefinition bankAccountPickerDefinition();
[[nodiscard]] shell::PickerDefinition bankRowPickerDefinition();

/// The company's cash boxes.
std::optional<MoneyCardPick> pickBox(shell::Session& session, Messages& messages, QWidget* parent);
/// A cash box as a movement names it (the box of a "Kasaya" row, the destination of a transfer).
std::optional<BoxChoice> pickBoxChoice(shell::Session& session, Messages& messages, QWidget* parent);
/// The company's bank accounts; a title replaces the picker's own caption.
std::optional<MoneyCardPick> pickBankAccount(shell::Session& session, Messages& messages, QWidget* parent,
                                             const QString& title = {});
/// A cash row of the company: its key.
std::optional<qint64> pickCashRow(shell::Session& session, Messages& messages, QWidget* parent);
/// A bank row of the company: its key.
std::optional<qint64> pickBankRow(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::cashbank
