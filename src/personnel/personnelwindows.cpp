/*
 * Ties window classes of the personnel subsystem to factories held by the opener. When a module is
 * asked for, its factory builds the dialog from the request's session, messages and parent and
 * returns it to the opener. Windows that lead on to other modules are also given the opener
 * itself; the two report windows are not. Inputs carried by a request are copied into the new
 * window's public members, so they are in place before the opener gets the dialog.
 */
#include "personnelwindows.h"

#include "moduleopener.h"
#include "requests/personnelrequests.h"
#include "tfrm_bodro.h"
#include "tfrm_ekbilgiler.h"
#include "tfrm_insankaynaklari.h"
#include "tfrm_personelrapor.h"
#include "tfrm_personeltakip.h"
#include "tfrm_personeltakiprapor.h"

namespace nor::personnel {

void registerPersonnelWindows(shell::ModuleOpener& opener)
{
    // The personnel card asks for the "ekbilgi" or the "personel" row on
    // every road, as its menu entry does; the account card and the
    // translators' window check their own right first.
    opener.registerWindow(
        PersonnelCardRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            const auto in = r.input<PersonnelCardRequest>();
            auto* window = new Tfrm_ekbilgiler(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            // Filled by position: account code, company code, account title. The order must follow
            // the members of the window's inputs.
            window->inputs = {in.carikod, in.firmakodu, in.cariunvan};
            return window;
        },
        QStringLiteral("personel"), shell::GateKind::EitherPersonel);
    opener.registerWindow(
        PayrollWindowRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_bodro(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            // Tfrm_bodro::loadData picks its query by this code, so it must be set before the list
            // loads; left empty, the window lists the whole company's payrolls.
            window->carikodu = r.input<PayrollWindowRequest>().carikodu;
            return window;
        },
        QStringLiteral("bodro"));
    opener.registerWindow(
        QStringLiteral("Tfrm_personeltakip"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_personeltakip(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("personeltakip"));
    // Registered under the same "personeltakip" key as the attendance window above, not under a
    // key of its own.
    opener.registerWindow(
        AttendanceReportRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            return new Tfrm_personeltakiprapor(r.session, r.messages, r.parent);
        },
        QStringLiteral("personeltakip"));
    opener.registerWindow(
        QStringLiteral("Tfrm_personelrapor"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            return new Tfrm_personelrapor(r.session, r.messages, r.parent);
        },
        QStringLiteral("personel"));
    opener.registerWindow(
        QStringLiteral("Tfrm_insankaynaklari"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_insankaynaklari(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("insankaynaklari"));
}

}  // namespace nor::personnel
