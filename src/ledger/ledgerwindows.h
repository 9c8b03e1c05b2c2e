#pragma once

#include "accountstatement.h"

#include <functional>

class QDialog;
class QWidget;

namespace nor {
class Messages;
}

namespace nor::shell {
class ModuleOpener;
struct Session;
}  // namespace nor::shell

namespace nor::ledger {

/// Shows a window another ledger window opened; the program runs it modally.
using LedgerWindowShower = std::function<void(QDialog& window)>;

/// Registers the ledger windows with the opener: the rate table, the chart
/// of accounts, the voucher window and the ledger reports (the main menu's
/// "Kurlar" and "Muhasebe" commands), each wired to the windows it opens.
void registerLedgerWindows(shell::ModuleOpener& opener);

/// Builds a ledger window by its class, wired to the windows it opens
/// itself; nullptr for a class that is not the ledger's. The statement
/// window takes `inputs`.
[[nodiscard]] QDialog* createLedgerWindow(const QString& windowClass, shell::Session& session, Messages& messages,
                                          QWidget* parent, const StatementInputs& inputs = {},
                                          LedgerWindowShower show = {});

}  // namespace nor::ledger
