#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::production {

/// Registers the production windows with the program's opener.
void registerProductionWindows(shell::ModuleOpener& opener);

}  // namespace nor::production
