#pragma once

namespace nor::shell {
class ModuleOpener;
}  // namespace nor::shell

namespace nor::stock {
class OpenDocuments;
}  // namespace nor::stock

namespace nor::orders {

/// Registers the order and delivery-note windows with the opener: "İrsaliye"
/// (`Tfrm_irsaliye`), wired to the account and stock pickers, the windows it
/// opens and the invoice window its notes become.
void registerOrderWindows(shell::ModuleOpener& opener, stock::OpenDocuments& documents);

}  // namespace nor::orders
