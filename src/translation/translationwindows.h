#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::translation {

/// Registers the work-order window with the program's opener.
void registerTranslationWindows(shell::ModuleOpener& opener);

}  // namespace nor::translation
