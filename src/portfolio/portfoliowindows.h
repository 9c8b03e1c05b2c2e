#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::portfolio {

/// Registers the cheque and note windows with the opener: "Çekler"
/// (`Tfrm_cekler`, module "cek") and "Senetler" (`Tfrm_senetler`, module
/// "senet"). A ledger row's source (SourceDocumentRequest) opens the window
/// on that paper; a ChequeWindowRequest or NoteWindowRequest on one
/// account's papers, or on a new paper for it.
void registerPortfolioWindows(shell::ModuleOpener& opener);

}  // namespace nor::portfolio
