#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::accounts {

/// Registers the current-account windows with the opener, wired to each other.
void registerAccountWindows(shell::ModuleOpener& opener);

}  // namespace nor::accounts
