#include "realestatewindows.h"

#include "moduleopener.h"
#include "requests/realestaterequests.h"
#include "requests/shellrequests.h"
#include "tfrm_biletsatis.h"
#include "tfrm_emlaklar.h"
#include "tfrm_emlakraporlari.h"
#include "tfrm_hizlibiletsatis.h"
#include "tfrm_otelrezervasyon.h"
#include "tfrm_rezervasyonraporlari.h"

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
    // "Emlak Raporları" lists the real-estate records: the gate of "emlak".
    opener.registerWindow(
        Tfrm_emlakraporlari::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            return new Tfrm_emlakraporlari(r.session, r.messages, r.parent);
        },
        RealEstateBook::kModule);
    // "Otel Rezervasyon": the main menu's command and a ledger row's source
    // ("OTEL") pass the gate of "otelrezervasyon".
    opener.registerWindow(
        shell::HotelBookingRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            shell::HotelBookingRequest in = r.input<shell::HotelBookingRequest>();
            if (const auto* source = r.request.as<shell::SourceDocumentRequest>(); source && source->evrakkayitno > 0)
                in.kayitno = source->evrakkayitno;
            auto* window = new Tfrm_otelrezervasyon(r.session, r.messages, in.kayitno, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        HotelBook::kModule);
    // "Rezervasyon Raporları" lists the bookings: the gate of "otelrezervasyon".
    opener.registerWindow(
        Tfrm_rezervasyonraporlari::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            return new Tfrm_rezervasyonraporlari(r.session, r.messages, r.parent);
        },
        HotelBook::kModule);
    // "Bilet Satış" and "Hizli Bilet Satışı" pass the gate of "biletsatis".
    opener.registerWindow(
        Tfrm_biletsatis::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_biletsatis(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        TicketBook::kModule);
    opener.registerWindow(
        Tfrm_hizlibiletsatis::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_hizlibiletsatis(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        TicketBook::kModule);
}

}  // namespace nor::realestate
