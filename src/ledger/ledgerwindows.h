#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::ledger {

/// Registers the ledger windows with the opener: the rate table, the chart
/// of accounts, the voucher window and the ledger reports (the main menu's
/// "Kurlar" and "Muhasebe" commands), and the account statement other
/// windows open with a StatementRequest; each is wired to the windows it
/// opens itself through the same opener.
void registerLedgerWindows(shell::ModuleOpener& opener);

}  // namespace nor::ledger
