#include "transportwindows.h"

#include "invoicedjobs.h"
#include "moduleopener.h"
#include "tfrm_nakliyeaktarma.h"

namespace nor::transport {

void registerTransportWindows(shell::ModuleOpener& opener)
{
    // Invoices mark the jobs their lines were taken from with their own save.
    InvoicedJobs::subscribe(*opener.events());
    // Opened by the invoice window, which checks its special right first;
    // the window itself asks for entry to the invoice module.
    opener.registerWindow(
        invoicing::TransportTransferRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_nakliyeaktarma(r.session, r.messages, r.parent);
            window->preset(r.input<invoicing::TransportTransferRequest>());
            return window;
        },
        QStringLiteral("fatura"));
}

}  // namespace nor::transport
