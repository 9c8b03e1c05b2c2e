#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::portfolio {

/// Registers the average due-date window ("Tfrm_vade"): the main menu's
/// "Diğer/Vade", the quick menu's "vade", the invoice window's "Vade
/// Hesapla" and the ledger's "Vade Hesapları" open it, each behind its own gate.
void registerDueDateWindows(shell::ModuleOpener& opener);

}  // namespace nor::portfolio
