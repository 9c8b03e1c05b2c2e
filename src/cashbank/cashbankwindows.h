#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::shell {
class ModuleOpener;
struct Session;
}  // namespace nor::shell

namespace nor::cashbank {

/// Registers the cash and bank windows with the opener: "Kasa" (`Tfrm_kasa`),
/// "Banka" (`Tfrm_banka`), the boxes (`Tfrm_kasalar`) and the bank accounts
/// (`Tfrm_bankagirisi`). A ledger row's source (SourceDocumentRequest) opens
/// the window on that row; a CashWindowRequest or BankWindowRequest on one
/// account's rows, or on a new cash row for it.
void registerCashBankWindows(shell::ModuleOpener& opener);

/// The company picker of the report windows' "Şirket Kodu" boxes: the chosen code, none when cancelled.
std::optional<QString> pickReportCompany(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::cashbank
