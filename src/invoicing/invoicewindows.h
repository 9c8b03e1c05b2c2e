#pragma once

#include "invoicewindowcontroller.h"

class QWidget;

namespace nor {
class Messages;
}  // namespace nor

namespace nor::shell {
class ModuleOpener;
class PickedRow;
struct Session;
}  // namespace nor::shell

namespace nor::stock {
class OpenDocuments;
}  // namespace nor::stock

namespace nor::invoicing {

/// Registers the invoice windows with the opener, wired to the account picker.
void registerInvoiceWindows(shell::ModuleOpener& opener, stock::OpenDocuments& documents);

/// The account fields of the card a picker stands on.
[[nodiscard]] AccountChoice accountChoice(const shell::PickedRow& card);

/// The account picker an invoice window uses: "Firma Adı Arama" over `parent`,
/// pre-selected with the typed code.
[[nodiscard]] AccountPicker accountPicker(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::invoicing
