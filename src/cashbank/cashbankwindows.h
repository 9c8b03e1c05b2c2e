#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::cashbank {

/// Registers the cash and bank windows with the opener: "Kasa" (`Tfrm_kasa`),
/// "Banka" (`Tfrm_banka`), the boxes (`Tfrm_kasalar`) and the bank accounts
/// (`Tfrm_bankagirisi`). A caller that names a row (`EVRAKKAYITNO`, a ledger
/// row's source) opens the window on it; one that names an account with
/// `yeni` starts a new row for it.
void registerCashBankWindows(shell::ModuleOpener& opener);

}  // namespace nor::cashbank
