#include "translationwindows.h"

#include "database.h"
#include "documentworkorders.h"
#include "moduleopener.h"
#include "requests/shellrequests.h"
#include "requests/translationrequests.h"
#include "rights.h"
#include "tfrm_isprogrami.h"
#include "tfrm_isprogramiraporu.h"
#include "tfrm_tercumanlar.h"
#include "tfrm_tercume.h"
#include "tfrm_tercumeraporlari.h"

namespace nor::translation {

void registerTranslationWindows(shell::ModuleOpener& opener)
{
    // "İş Programı": the main menu's command, the account card's openers
    // and a ledger row's source ("İSPRG") pass the gate of "isemri".
    opener.registerWindow(
        shell::WorkOrderRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            shell::WorkOrderRequest in = r.input<shell::WorkOrderRequest>();
            if (const auto* source = r.request.as<shell::SourceDocumentRequest>(); source && source->evrakkayitno > 0) {
                in = {};
                in.list = shell::WorkOrderList::One;
                in.key = source->evrakkayitno;
            }
            auto* window = new Tfrm_isprogrami(r.session, r.messages, in, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("isemri"));
    // Invoices complete the work order the user marks done with their save.
    DocumentWorkOrders::subscribe(*opener.events());
    // "İş Programı Raporu": the reports menu's command and the work-order
    // window's report command open it without a gate of its own.
    opener.registerWindow(Tfrm_isprogramiraporu::kWindowClass, [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_isprogramiraporu(r.session, r.messages, r.parent);
    });
    // "Tercüme Raporları" lists the jobs: the gate of "tercume", whose rights
    // also decide the prints and the user's own jobs.
    opener.registerWindow(
        Tfrm_tercumeraporlari::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            const shell::Rights rights = shell::RightsService(r.session.db, r.session.db.defaultTransaction())
                                             .load(r.session.ctx, QStringLiteral("tercume"));
            return new Tfrm_tercumeraporlari(r.session, r.messages, rights, r.parent);
        },
        QStringLiteral("tercume"));
    // "Tercüme": the main menu's command, its launcher button and a ledger or
    // cash row's source ("TRCM") pass the gate of "tercume".
    opener.registerWindow(
        shell::TranslationJobRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            shell::TranslationJobRequest in = r.input<shell::TranslationJobRequest>();
            if (const auto* source = r.request.as<shell::SourceDocumentRequest>(); source && source->evrakkayitno > 0)
                in.kayitno = source->evrakkayitno;
            auto* window = new Tfrm_tercume(r.session, r.messages, in, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("tercume"));
    // "Tercümanlar": the main menu's command and the translation window's
    // "Tercüman" pass the gate of "tercumanlar"; the cards work under the
    // rights of the accounts module.
    opener.registerWindow(
        Tfrm_tercumanlar::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_tercumanlar(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("tercumanlar"));
}

}  // namespace nor::translation
