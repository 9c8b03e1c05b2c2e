/*
 * Ties window class names to functions that build the windows, so that a caller needs just a
 * request and the opener. A factory creates its dialog, copies the request's input into it and
 * sets the callbacks through which the dialog opens further windows. Those callbacks go back
 * through the same opener with the dialog as parent, so the ledger windows do not create one
 * another directly.
 */
#include "ledgerwindows.h"

#include "moduleopener.h"
#include "requests/ledgerrequests.h"
#include "requests/shellrequests.h"
#include "tfrm_gmuhasebe1.h"
#include "tfrm_gmuhasebe2.h"
#include "tfrm_hesapplani.h"
#include "tfrm_kurtakibi.h"
#include "tfrm_muavinrapor.h"

namespace nor::ledger {

namespace {

// The values are passed by position, so their order must follow the fields of StatementInputs.
StatementInputs inputsOf(const StatementRequest& r)
{
    return StatementInputs{r.fisno, r.yevmiyeno, r.fistarihi, r.hesapkodu};
}

}  // namespace

void registerLedgerWindows(shell::ModuleOpener& opener)
{
    opener.registerWindow(
        QStringLiteral("Tfrm_kurtakibi"),
        [](const shell::ModuleRequest& r) -> QDialog* { return new Tfrm_kurtakibi(r.session, r.messages, r.parent); },
        QStringLiteral("kurlar"));
    opener.registerWindow(
        ChartOfAccountsRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* { return new Tfrm_hesapplani(r.session, r.messages, r.parent); },
        QStringLiteral("hesapplani"));
    opener.registerWindow(
        VoucherRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_gmuhasebe1(r.session, r.messages, r.parent);
            w->startVoucher = r.input<VoucherRequest>().yevmiyeno;
            // The callbacks keep a reference to the opener itself, not to the request, which may
            // be gone when they run. The opener must therefore outlive the window.
            shell::ModuleOpener& opener = r.opener;
            w->openWindow = [&opener, w](const shell::WindowRequest& request) { opener.open(request, w); };
            w->openQuickMenu = [&opener, w](const QString& key) { opener.OpenQuickMenuModule(key, w); };
            // A line's document opens in the window that keeps it, behind that window's gate.
            w->openSourceDocument = [&opener, w](const VoucherSource& source) {
                shell::SourceDocumentRequest request;
                request.evrakkayitno = source.evrakkayitno;
                request.carikod = source.hesapkodu;
                // The window class comes from the voucher line's source at run time, so one
                // request type serves whichever window keeps the document.
                opener.open(shell::WindowRequest::to(source.windowClass, request), w);
            };
            return w;
        },
        QStringLiteral("gmuhasebe1"));
    opener.registerWindow(
        SubsidiaryLedgerRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_muavinrapor(r.session, r.messages, r.parent);
            shell::ModuleOpener& opener = r.opener;
            w->openStatement = [&opener, w](const QString& hesapkodu) {
                // Just the account code is set; the voucher number, journal number and date keep
                // the request's defaults.
                StatementRequest statement;
                statement.hesapkodu = hesapkodu;
                opener.open(statement, w);
            };
            return w;
        },
        QStringLiteral("gmuhasebe1"));
    opener.registerWindow(
        StatementRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_gmuhasebe2(r.session, r.messages, r.parent);
            // The inputs are filled in before the dialog is handed back, so they are in place when
            // the opener gets it.
            w->inputs = inputsOf(r.input<StatementRequest>());
            shell::ModuleOpener& opener = r.opener;
            w->openWindow = [&opener, w](const shell::WindowRequest& request) { opener.open(request, w); };
            return w;
        },
        QStringLiteral("gmuhasebe1"));
}

}  // namespace nor::ledger
