#include "translationwindows.h"

#include "moduleopener.h"
#include "requests/translationrequests.h"
#include "tfrm_isprogrami.h"
#include "tfrm_isprogramiraporu.h"

namespace nor::translation {

void registerTranslationWindows(shell::ModuleOpener& opener)
{
    // "İş Programı": the main menu's command and the account card's openers
    // pass the gate of "isemri".
    opener.registerWindow(
        shell::WorkOrderRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_isprogrami(r.session, r.messages, r.input<shell::WorkOrderRequest>(), r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("isemri"));
    // "İş Programı Raporu": the reports menu's command and the work-order
    // window's report command open it without a gate of its own.
    opener.registerWindow(Tfrm_isprogramiraporu::kWindowClass, [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_isprogramiraporu(r.session, r.messages, r.parent);
    });
}

}  // namespace nor::translation
