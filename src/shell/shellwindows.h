#pragma once

namespace nor::shell {

class ModuleOpener;

/// Registers the shell's own windows (calculator, about box, notes) with the opener.
void registerShellWindows(ModuleOpener& opener);

}  // namespace nor::shell
