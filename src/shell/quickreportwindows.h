#pragma once

namespace nor::shell {

class ModuleOpener;

/// Registers the main menu's quick reports and its daily movements print
/// with the opener: each opens the report's preview over the current
/// company's rows, or shows why it cannot.
void registerQuickReports(ModuleOpener& opener);

}  // namespace nor::shell
