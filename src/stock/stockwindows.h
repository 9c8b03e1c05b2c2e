#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::stock {

/// Registers the stock windows with the opener, wired to the stock pickers.
void registerStockWindows(shell::ModuleOpener& opener);

}  // namespace nor::stock
