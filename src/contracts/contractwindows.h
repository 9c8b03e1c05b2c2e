#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::stock {
class OpenDocuments;
}

namespace nor::contracts {

/// Registers the contract window with the program's opener; the material
/// list takes the stock pickers' lines through the open documents.
void registerContractWindows(shell::ModuleOpener& opener, stock::OpenDocuments& documents);

}  // namespace nor::contracts
