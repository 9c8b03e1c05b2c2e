#pragma once

namespace nor::stock {
class OpenDocuments;
}

namespace nor::shell {

class ModuleOpener;

/// @brief Registers every subsystem's windows with the program's one
/// opener, as the program does at start; the wiring test builds its opener
/// with the same call.
void registerProgramWindows(ModuleOpener& opener, stock::OpenDocuments& documents);

}  // namespace nor::shell
