#include "contractwindows.h"

#include "database.h"
#include "documentevents.h"
#include "documentsitemovements.h"
#include "messages.h"
#include "moduleopener.h"
#include "reportwindow.h"
#include "requests/contractrequests.h"
#include "requests/shellrequests.h"
#include "surveyreports.h"
#include "tfrm_hakedis.h"
#include "tfrm_isihesaplari.h"
#include "tfrm_kesif.h"
#include "tfrm_kesifraporu.h"
#include "tfrm_malzemelistesi.h"
#include "tfrm_projehareket.h"
#include "tfrm_santiyehareket.h"
#include "tfrm_santiyeler.h"
#include "tfrm_sozlesme.h"
#include "tfrm_sozlesmerapor.h"
#include "tfrm_ustalar.h"

namespace nor::contracts {

void registerContractWindows(shell::ModuleOpener& opener, stock::OpenDocuments& documents)
{
    // An invoice's site movement goes with its change and its removal.
    DocumentSiteMovements::subscribe(*opener.events());
    // "Sözleşme": the main menu's command (F12, shown by the menu's
    // parameter 18), the quick menu and the account card's "Sözleşmeler"
    // pass the gate of "sozlesme".
    opener.registerWindow(
        shell::ContractWindowRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_sozlesme(r.session, r.messages, r.input<shell::ContractWindowRequest>(), r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("sozlesme"));
    // "İş Programı": the craftsman schedule the contract window opens.
    opener.registerWindow(
        Tfrm_ustalar::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window =
                new Tfrm_ustalar(r.session, r.messages, r.input<shell::CraftsmanScheduleRequest>(), r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("sozlesme"));
    // "Proje- Şantiye": the site and project cards under the gate of "santiye".
    opener.registerWindow(
        Tfrm_santiyeler::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_santiyeler(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("santiye"));
    // A survey's offer conversations show in the notes window under their own caption.
    opener.extendWindow(shell::NotesWindowRequest::kWindowClass, [](QDialog& window, const shell::ModuleRequest& r) {
        const auto* notes = r.request.as<shell::NotesWindowRequest>();
        if (notes && notes->record.evrakturu == Tfrm_kesif::kConversationKind)
            window.setWindowTitle(Tfrm_kesif::kConversationCaption);
    });
    // "Keşif": the site surveys under the gate of "kesif".
    opener.registerWindow(
        Tfrm_kesif::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_kesif(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("kesif"));
    // "Keşif Raporu": the main menu's "Raporlar/Keşif" and the survey window's "Keşif Raporları".
    opener.registerWindow(
        Tfrm_kesifraporu::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* { return new Tfrm_kesifraporu(r.session, r.messages, r.parent); },
        QStringLiteral("kesif"));
    // "Hakediş": the main menu's every payment, a site card's payments of its site.
    opener.registerWindow(
        shell::ProgressPaymentsRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_hakedis(r.session, r.messages, r.input<shell::ProgressPaymentsRequest>(), r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("hakedis"));
    // "Sözleşme Raporu": the main menu's "Raporlar/Sözleşme" under its own
    // gate, the contract window's "Sözleşme Raporları" under the contract's.
    opener.registerWindow(Tfrm_sozlesmerapor::kWindowClass, [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_sozlesmerapor(r.session, r.messages, r.parent);
        window->setOpener(&r.opener);
        return window;
    });
    // "Malzeme Listesi": the material list of the contract or the survey
    // that opens it, under that window's gate.
    opener.registerRecordWindow(
        shell::MaterialListRequest::kWindowClass, [&documents](const shell::ModuleRequest& r) -> QDialog* {
            auto* window =
                new Tfrm_malzemelistesi(r.session, r.messages, r.input<shell::MaterialListRequest>(), r.parent);
            window->setOpener(&r.opener, &documents);
            return window;
        });
    // "Isı Hesapları": the calculators over their own tables in the program folder.
    opener.registerWindow(Tfrm_isihesaplari::kWindowClass, [](const shell::ModuleRequest& r) -> QDialog* {
        try {
            return new Tfrm_isihesaplari(r.messages, r.session.ctx.programyolu, r.parent);
        } catch (const std::exception& e) {
            r.messages.error(QString::fromUtf8(e.what()));
            return nullptr;
        }
    });
    // "&Hareket" of a site card: the site's ledger, under the card's gate.
    opener.registerWindow(
        Tfrm_santiyehareket::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window =
                new Tfrm_santiyehareket(r.session, r.messages, r.input<shell::SiteLedgerRequest>(), r.parent);
            shell::ModuleOpener& opener = r.opener;
            window->openWindow = [&opener, window](const shell::WindowRequest& request) {
                return opener.open(request, window) == shell::ModuleOpener::Outcome::Opened;
            };
            return window;
        },
        QStringLiteral("santiye"));
    // "Stok Hareketi" of a site card: the project's stock rows, under the card's gate.
    opener.registerWindow(
        shell::ProjectStockRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window =
                new Tfrm_projehareket(r.session, r.messages, r.input<shell::ProjectStockRequest>(), r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("santiye"));
}

}  // namespace nor::contracts
