#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::contracts {

/// Registers the contract window with the program's opener.
void registerContractWindows(shell::ModuleOpener& opener);

}  // namespace nor::contracts
