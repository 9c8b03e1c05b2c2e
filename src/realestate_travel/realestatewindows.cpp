#include "realestatewindows.h"

#include "moduleopener.h"
#include "requests/realestaterequests.h"
#include "requests/shellrequests.h"
#include "tfrm_emlaklar.h"

namespace nor::realestate {

void registerRealEstateWindows(shell::ModuleOpener& opener)
{
    // "Emlak": the main menu's command and a ledger row's source ("EMLAK")
    // pass the gate of "emlak".
    opener.registerWindow(
        shell::RealEstateRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            shell::RealEstateRequest in = r.input<shell::RealEstateRequest>();
            if (const auto* source = r.request.as<shell::SourceDocumentRequest>(); source && source->evrakkayitno > 0)
                in.kayitno = source->evrakkayitno;
            auto* window = new TFRM_EMLAKLAR(r.session, r.messages, in.kayitno, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        RealEstateBook::kModule);
}

}  // namespace nor::realestate
