#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::messaging {

/// Registers the messaging windows with the program's opener.
void registerMessagingWindows(shell::ModuleOpener& opener);

}  // namespace nor::messaging
