/*
 * Registers a factory that creates the due-date window, connects its account picker and prefills
 * it from the request.
 */
#include "duedatewindows.h"

#include "accountpicker.h"
#include "moduleopener.h"
#include "requests/portfoliorequests.h"
#include "tfrm_vade.h"

#include <QLineEdit>

namespace nor::portfolio {

void registerDueDateWindows(shell::ModuleOpener& opener)
{
    // The due-date calculator asks its own module, from the invoice and the ledger as from the menu.
    opener.registerWindow(
        DueDateRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_vade(r.session, r.messages, r.parent);
            shell::Session& session = r.session;
            Messages& messages = r.messages;
            // The picker runs after this factory has returned, so it captures the session and
            // messages themselves rather than the request; both must outlive the window.
            window->pickAccount = [window, &session, &messages] {
                return accounts::pickAccountCodeAndTitle(session, messages, window);
            };
            // Any other request type yields null here and leaves the fields as the window set
            // them.
            if (const auto* in = r.request.as<DueDateRequest>()) {
                window->edt_cari_kodu->setText(in->carikod1);
                window->edt_cari_kodu2->setText(in->carikod2);
                if (!in->cariunvan.isEmpty()) window->edt_cariunvan->setText(in->cariunvan);
            }
            return window;
        },
        QStringLiteral("vade"));
}

}  // namespace nor::portfolio
