#include "shellwindows.h"

#include "moduleopener.h"
#include "requests/shellrequests.h"
#include "tfrm_about.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_hesapmakinesi.h"
#include "tfrm_notlar.h"

namespace nor::shell {

void registerShellWindows(ModuleOpener& opener)
{
    opener.registerWindow(QStringLiteral("Tfrm_hesapmakinesi"),
                          [](const ModuleRequest& r) -> QDialog* { return new Tfrm_hesapmakinesi(r.parent); });
    opener.registerWindow(QStringLiteral("Tfrm_about"), [](const ModuleRequest& r) -> QDialog* {
        return new Tfrm_about(r.session, r.messages, r.parent);
    });
    // The notes of the record the request names (the main menu's: the
    // company's general notes); the opening window has checked its own right.
    opener.registerWindow(NotesWindowRequest::kWindowClass, [](const ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_notlar(r.session, r.messages, r.parent);
        if (const auto* request = r.request.as<NotesWindowRequest>()) {
            window->notes().setTarget(request->record);
            window->notes().openRecord();
        }
        return window;
    });
    // The files of the record the request names; the opening window has checked its own right.
    opener.registerWindow(AttachmentsWindowRequest::kWindowClass, [](const ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_dosyayonetimi(r.session, r.messages, r.parent);
        if (const auto* request = r.request.as<AttachmentsWindowRequest>()) {
            window->attachments().setTarget(request->record);
            window->attachments().openRecord();
        }
        return window;
    });
}

}  // namespace nor::shell
