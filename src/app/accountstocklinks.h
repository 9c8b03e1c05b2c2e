#pragma once

namespace nor::shell {

class ModuleOpener;

/// @brief The doors between the account and stock windows, which neither
/// subsystem can fill in alone: the account card finds a card through a
/// stock movement, and the account-based price list picks its account.
void linkAccountAndStockWindows(ModuleOpener& opener);

}  // namespace nor::shell
