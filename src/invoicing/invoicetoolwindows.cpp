/*
 * Registers the invoice module's extra windows with the opener, giving for each a window class, a
 * factory and a rights key. A factory builds a new dialog under the parent named in the request it
 * is given and returns it without showing it.
 */
#include "invoicetoolwindows.h"

#include "invoicereportwindow.h"
#include "moduleopener.h"
#include "requests/invoicerequests.h"
#include "tfrm_iskontobul.h"
#include "tfrm_taksitlisatis.h"

namespace nor::invoicing {

void registerInvoiceToolWindows(shell::ModuleOpener& opener)
{
    // A calculator of the invoice window, behind the invoice module's own entry right.
    opener.registerWindow(
        DiscountFinderRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* { return new Tfrm_iskontobul(r.parent); },
        QStringLiteral("fatura"));
    // The invoice list and line reports, each behind its rights row; the
    // account card opens the list on its account.
    const auto report = [&opener](const QString& windowClass, const QString& rightsKey) {
        // windowClass is copied into the factory, since the reference passed to report may not
        // outlast this call.
        opener.registerWindow(
            windowClass,
            [windowClass](const shell::ModuleRequest& r) -> QDialog* {
                auto* window = new InvoiceReportWindow(r.session, r.messages, windowClass, r.parent);
                // The opener itself is captured, not the request r, which belongs to this one
                // factory call; the opener must therefore outlive the window.
                shell::ModuleOpener& programOpener = r.opener;
                window->openWindow = [&programOpener, window](const shell::WindowRequest& request) {
                    // Any outcome other than Opened reaches the window as false.
                    return programOpener.open(request, window) == shell::ModuleOpener::Outcome::Opened;
                };
                // A request of another type gives null here, and the report opens without a preset
                // account.
                if (const auto* request = r.request.as<InvoiceReportRequest>()) window->presetAccount(request->carikod);
                return window;
            },
            rightsKey);
    };
    report(invoicereportwindows::kInvoices, QStringLiteral("fatura rapor"));
    report(invoicereportwindows::kInvoiceLines, QStringLiteral("fatura hareket raporu"));
    opener.registerWindow(
        Tfrm_taksitlisatis::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_taksitlisatis(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        Tfrm_taksitlisatis::kModule);
}

}  // namespace nor::invoicing
