#pragma once

namespace nor::shell {
class ModuleOpener;
}

namespace nor::stock {

class OpenDocuments;

/// Registers the stock windows with the opener, wired to the stock pickers.
/// `documents` are the document windows open at the moment, which the
/// movement list transfers lines into. The windows others open take the
/// requests of "requests/stockrequests.h".
void registerStockWindows(shell::ModuleOpener& opener, OpenDocuments& documents);

}  // namespace nor::stock
