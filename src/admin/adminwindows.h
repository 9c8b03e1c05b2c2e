#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::admin {

/// Registers the administration's windows with the program's opener.
void registerAdminWindows(shell::ModuleOpener& opener);

}  // namespace nor::admin
