#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::personnel {

/// Registers the personnel subsystem's windows with the program's opener:
/// the personnel card, the payroll window, attendance with its report, the
/// personnel report and the job applications.
void registerPersonnelWindows(shell::ModuleOpener& opener);

}  // namespace nor::personnel
