#pragma once

#include <functional>

class QDialog;

namespace nor::shell {
class ModuleOpener;
}

namespace nor::accounts {

class Tfrm_cari_hareket;
class Tfrm_firma_girisi;
class Tfrm_rehberrapor;

/// Shows a window another window opened; the default runs it modally.
using WindowShower = std::function<void(QDialog& window)>;

/// Registers the current-account windows with the opener, wired to each other.
void registerAccountWindows(shell::ModuleOpener& opener);

/// Gives the account card the windows it opens for its current row, each
/// behind the rights gate of its module.
void wireAccountCard(Tfrm_firma_girisi& card, shell::ModuleOpener& opener, WindowShower show = {});
/// Gives the ledger window its account picker, its account summary and the
/// windows it opens.
void wireLedgerWindow(Tfrm_cari_hareket& ledger, shell::ModuleOpener& opener, WindowShower show = {});
/// Gives the account reports window the ledger of a listed card.
void wireAccountReports(Tfrm_rehberrapor& reports, shell::ModuleOpener& opener, WindowShower show = {});

}  // namespace nor::accounts
