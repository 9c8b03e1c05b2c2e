#pragma once

namespace nor::shell {

class ModuleOpener;

/// @brief The door from the invoice window to the bank subsystem, which the
/// invoice subsystem cannot fill in alone: the header's "Banka Arama" opens
/// the company's bank-account picker.
void linkInvoiceAndBankWindows(ModuleOpener& opener);

}  // namespace nor::shell
