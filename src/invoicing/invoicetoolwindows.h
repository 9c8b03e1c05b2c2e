#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::invoicing {

/// Registers the invoice tools and report windows: the equivalent discount
/// finder (`Tfrm_iskontobul`), the invoice list report (`Tfrm_faturarapor`)
/// the invoice line report (`Tfrm_faturahareketrapor`) and the instalment
/// sale (`Tfrm_taksitlisatis`).
void registerInvoiceToolWindows(shell::ModuleOpener& opener);

}  // namespace nor::invoicing
