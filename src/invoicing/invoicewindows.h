#pragma once

#include "invoicewindowcontroller.h"

class QWidget;

namespace nor {
class Messages;
}

namespace nor::shell {
class ModuleOpener;
struct Session;
}  // namespace nor::shell

namespace nor::stock {
class OpenDocuments;
}  // namespace nor::stock

namespace nor::invoicing {

/// Registers the invoice windows with the opener, wired to the account picker.
void registerInvoiceWindows(shell::ModuleOpener& opener, stock::OpenDocuments& documents);

/// The account picker an invoice window uses: "Firma Adı Arama" over `parent`,
/// pre-selected with the typed code.
[[nodiscard]] AccountPicker accountPicker(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::invoicing
