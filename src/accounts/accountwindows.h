#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::accounts {

class Tfrm_cari_hareket;
class Tfrm_firma_girisi;
class Tfrm_rehberrapor;

/// Registers the current-account windows with the opener: the card, the
/// ledger, the account summary, the black list and the reports. The
/// windows others open take the requests of "requests/accountrequests.h".
void registerAccountWindows(shell::ModuleOpener& opener);

/// Gives the account card its opener and its account picker.
void wireAccountCard(Tfrm_firma_girisi& card, shell::ModuleOpener& opener);
/// Gives the ledger window its opener, its account picker and its account summary.
void wireLedgerWindow(Tfrm_cari_hareket& ledger, shell::ModuleOpener& opener);
/// Gives the account reports window the ledger of a listed card.
void wireAccountReports(Tfrm_rehberrapor& reports, shell::ModuleOpener& opener);

}  // namespace nor::accounts
