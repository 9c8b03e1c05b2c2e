#include "shellwindows.h"

#include "documentevents.h"
#include "linuxcamera.h"
#include "messages.h"
#include "moduleopener.h"
#include "onlinemonitor.h"
#include "requests/shellrequests.h"
#include "tfrm_about.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_fotografcek.h"
#include "tfrm_hesapmakinesi.h"
#include "tfrm_notlar.h"
#include "tfrm_resimgoster.h"

namespace nor::shell {

void registerShellWindows(ModuleOpener& opener)
{
    // The online monitor lists the documents whose save asks for it.
    OnlineMonitor::subscribe(*opener.events());
    opener.registerWindow(QStringLiteral("Tfrm_hesapmakinesi"),
                          [](const ModuleRequest& r) -> QDialog* { return new Tfrm_hesapmakinesi(r.parent); });
    opener.registerWindow(QStringLiteral("Tfrm_about"), [](const ModuleRequest& r) -> QDialog* {
        return new Tfrm_about(r.session, r.messages, r.parent);
    });
    // The notes of the record the request names, behind the gate of the window
    // that opens them (the main menu's command: the company's general notes).
    opener.registerRecordWindow(NotesWindowRequest::kWindowClass, [](const ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_notlar(r.session, r.messages, r.parent);
        if (const auto* request = r.request.as<NotesWindowRequest>()) {
            window->notes().setTarget(request->record);
            window->notes().openRecord();
        }
        return window;
    });
    // The files of the record the request names, behind the gate of the window that opens them.
    opener.registerRecordWindow(AttachmentsWindowRequest::kWindowClass, [](const ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_dosyayonetimi(r.session, r.messages, r.parent);
        if (const auto* request = r.request.as<AttachmentsWindowRequest>()) {
            window->attachments().setTarget(request->record);
            window->attachments().openRecord();
        }
        return window;
    });
    registerPictureWindows(opener, &LinuxCamera::make);
}

void registerPictureWindows(ModuleOpener& opener, CameraFactory camera)
{
    opener.registerRecordWindow(PictureBrowserRequest::kWindowClass, [](const ModuleRequest& r) -> QDialog* {
        const auto request = r.input<PictureBrowserRequest>();
        return new Tfrm_resimgoster(r.session.ctx.programyolu, request.onek, request.kayitno, request.tur, r.messages,
                                    r.parent);
    });
    opener.registerRecordWindow(CameraWindowRequest::kWindowClass, [camera](const ModuleRequest& r) -> QDialog* {
        std::unique_ptr<CameraDevice> device = camera ? camera() : nullptr;
        if (!device || device->devices().isEmpty()) {
            r.messages.warning(CameraCapture::kNoCamera);
            return nullptr;
        }
        const auto request = r.input<CameraWindowRequest>();
        return new Tfrm_fotografcek(r.session.ctx.programyolu, request.onek, request.kayitno, std::move(device),
                                    r.messages, r.parent);
    });
}

}  // namespace nor::shell
