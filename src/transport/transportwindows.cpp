#include "transportwindows.h"

#include "cargoreports.h"
#include "carrentals.h"
#include "database.h"
#include "invoicedjobs.h"
#include "jobbook.h"
#include "moduleopener.h"
#include "reportquery.h"
#include "reportwindow.h"
#include "requests/shellrequests.h"
#include "tfrm_araclar.h"
#include "tfrm_cekilistesi.h"
#include "tfrm_gemibilgisi.h"
#include "tfrm_gumrukcu.h"
#include "tfrm_havatasimaciligi.h"
#include "tfrm_masraflar.h"
#include "tfrm_nakliye.h"
#include "tfrm_nakliyeaktarma.h"
#include "tfrm_nakliyefiyatlari.h"
#include "tfrm_nakliyeint.h"
#include "tfrm_nakliyeintcmr.h"
#include "tfrm_nakliyeintkarne.h"
#include "tfrm_nakliyeisemri.h"
#include "tfrm_rentacar.h"
#include "transportreports.h"
#include "vehiclebook.h"

namespace nor::transport {

void registerTransportWindows(shell::ModuleOpener& opener)
{
    // Invoices mark the jobs their lines were taken from with their own save.
    InvoicedJobs::subscribe(*opener.events());
    // Opened by the invoice window, which checks its special right first;
    // the window itself asks for entry to the invoice module.
    opener.registerWindow(
        invoicing::TransportTransferRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_nakliyeaktarma(r.session, r.messages, r.parent);
            window->preset(r.input<invoicing::TransportTransferRequest>());
            return window;
        },
        QStringLiteral("fatura"));
    // "Nakliye": the main menu's command and a ledger, cash or bank row of a
    // job ("NAK") pass the gate of "nakliye"; a row opens the window on its job.
    opener.registerWindow(
        Tfrm_nakliye::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            qint64 key = 0;
            if (const auto* source = r.request.as<shell::SourceDocumentRequest>(); source && source->evrakkayitno > 0)
                key = source->evrakkayitno;
            auto* window = new Tfrm_nakliye(r.session, r.messages, key, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        JobBook::kModule);
    // "Uluslararası Nakliye" passes the gate of "nakliyeint".
    opener.registerWindow(
        Tfrm_nakliyeint::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            qint64 key = 0;
            if (const auto* source = r.request.as<shell::SourceDocumentRequest>(); source && source->evrakkayitno > 0)
                key = source->evrakkayitno;
            auto* window = new Tfrm_nakliyeint(r.session, r.messages, key, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        IntlJobBook::kModule);
    // "Hava Taşımacılığı": the main menu's command and a ledger row of a job's
    // freight ("HAVA") pass the gate of "hava nakliye"; a row opens the window on its job.
    opener.registerWindow(
        Tfrm_havatasimaciligi::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            qint64 key = 0;
            if (const auto* source = r.request.as<shell::SourceDocumentRequest>(); source && source->evrakkayitno > 0)
                key = source->evrakkayitno;
            auto* window = new Tfrm_havatasimaciligi(r.session, r.messages, key, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        AirJobBook::kModule);
    // "Gümrük Müşavirlik": the main menu's command and a ledger row of a
    // declaration ("GMR") pass the gate of "gumruk".
    opener.registerWindow(
        Tfrm_gumrukcu::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            qint64 key = 0;
            if (const auto* source = r.request.as<shell::SourceDocumentRequest>(); source && source->evrakkayitno > 0)
                key = source->evrakkayitno;
            auto* window = new Tfrm_gumrukcu(r.session, r.messages, key, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        CustomsBook::kModule);
    // The freight prices, from the air cargo window's "Hava Fiyat Listesi", under its rights.
    opener.registerWindow(
        Tfrm_nakliyefiyatlari::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_nakliyefiyatlari(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        AirJobBook::kModule);
    // The carnet register, from the position window's "Tir Karnesi", under the same rights.
    opener.registerWindow(
        Tfrm_nakliyeintkarne::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_nakliyeintkarne(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        IntlJobBook::kModule);
    // The CMR notes, of the position the request names (`CmrNotesRequest`) or of the whole company.
    opener.registerWindow(
        Tfrm_nakliyeintcmr::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_nakliyeintcmr(r.session, r.messages, r.parent);
            if (const auto* notes = r.request.as<CmrNotesRequest>())
                window->nakliyeintcmr_pozisyonno = notes->pozisyonno;
            window->setOpener(&r.opener);
            return window;
        },
        IntlJobBook::kModule);
    // The road packing list of the position the request names (`PackingListRequest`).
    opener.registerWindow(
        Tfrm_cekilistesi::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_cekilistesi(r.session, r.messages, r.parent);
            if (const auto* list = r.request.as<PackingListRequest>()) {
                window->cekilistesi_pozisyonno = list->pozisyonno;
                window->cekilistesi_evrakkayitno = list->evrakkayitno;
            }
            window->setOpener(&r.opener);
            return window;
        },
        IntlJobBook::kModule);
    opener.registerWindow(
        Tfrm_nakliyeisemri::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_nakliyeisemri(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        IntlJobBook::kModule);
    // The transport, carnet, cargo, customs expense and expense reports have no rights
    // of their own: they pass the gate of the window that opens them.
    for (const auto& define : {&transportReportDefinition, &carnetReportDefinition, &cargoReportDefinition,
                               &customsExpenseReportDefinition, &expenseReportDefinition}) {
        const shell::ReportDefinition definition = define();
        opener.registerRecordWindow(definition.objectName, [definition](const shell::ModuleRequest& r) -> QDialog* {
            const auto designs = layoutDesigns(definition.objectName);
            const QList<AccountPickerButton> pickers = accountPickerButtons(definition.objectName);
            if (designs || !pickers.isEmpty())
                return new DesignableReport(r.session, r.messages, definition, designs, pickers, r.parent);
            auto* window =
                new shell::ReportWindow(r.session, r.messages,
                                        std::make_unique<shell::ReportQuery>(
                                            r.session.db, r.session.db.defaultTransaction(), r.session.ctx, definition),
                                        r.parent);
            window->setObjectName(definition.objectName);
            return window;
        });
    }
    // "Araç Kıralama" passes the gate of "arackiralama".
    opener.registerWindow(
        TFRM_RENTACAR::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new TFRM_RENTACAR(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        CarRentals::kModule);
    // "Taşıt Bilgisi" passes the gate of "araclar".
    opener.registerWindow(
        Tfrm_araclar::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_araclar(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        VehicleBook::kModule);
    // The expenses, from the vehicles' "Masraf", a job's "Masraflar" (the
    // job's own, `ExpenseListRequest`) or a ledger or cash row of an expense
    // ("MRSF"), pass the gate of "masraflar".
    opener.registerWindow(
        Tfrm_masraflar::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            qint64 key = 0;
            if (const auto* source = r.request.as<shell::SourceDocumentRequest>(); source && source->evrakkayitno > 0)
                key = source->evrakkayitno;
            qint64 job = 0;
            QString kind;
            if (const auto* list = r.request.as<ExpenseListRequest>()) {
                job = list->jobKey;
                kind = list->source;
            }
            auto* window = new Tfrm_masraflar(r.session, r.messages, job, kind, key, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("masraflar"));
    // The ship voyages and the depot ledger share the rights of "gemibilgisi".
    opener.registerWindow(
        Tfrm_gemibilgisi::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_gemibilgisi(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        CargoBook::kModule);
    opener.registerWindow(
        Tfrm_depobilgisi::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_depobilgisi(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        CargoBook::kModule);
}

}  // namespace nor::transport
