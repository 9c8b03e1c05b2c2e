#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::realestate {

/// Registers the real-estate and travel windows with the program's opener.
void registerRealEstateWindows(shell::ModuleOpener& opener);

}  // namespace nor::realestate
