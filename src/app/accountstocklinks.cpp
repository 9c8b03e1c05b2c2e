/*
 * Fits windows of the account and stock subsystems with pickers and lists from each other's side.
 * Each extendWindow callback narrows the window it is given to its concrete class and stores a
 * lambda in one of that window's function members. When the window later calls the member, the
 * lambda runs the picker and cuts the pick down to what the window takes. The movement report also
 * receives its place lists at once, without waiting for a call.
 */
#include "accountstocklinks.h"

#include "accountanalysispage.h"
#include "accountpicker.h"
#include "accountreports.h"
#include "firma_girisi.h"
#include "moduleopener.h"
#include "quickentry.h"
#include "requests/accountrequests.h"
#include "requests/stockrequests.h"
#include "stockmovementpicker.h"
#include "tfrm_caribazlisartlar.h"
#include "tfrm_demirbas.h"
#include "tfrm_rehberrapor.h"
#include "tfrm_stokhareketrapor.h"
#include "tfrm_stokkodu_arama.h"

namespace nor::shell {

void linkAccountAndStockWindows(ModuleOpener& opener)
{
    opener.extendWindow(accounts::AccountCardsRequest::kWindowClass, [](QDialog& window, const ModuleRequest& r) {
        // The cast gives null when the window is not of this class, and the callback then leaves
        // it untouched. The same guard opens each callback below.
        auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&window);
        if (!card) return;
        // The references are taken out of the request because the lambda below outlives this
        // callback, and so must not capture `r` itself. The session and the messages have to live
        // as long as the window can call its picker.
        Session& session = r.session;
        Messages& messages = r.messages;
        card->stokhareketi_arama = [card, &session, &messages]() -> std::optional<QString> {
            const std::optional<stock::StockMovementPick> picked = stock::pickStockMovement(session, messages, card);
            // An empty optional tells the window that nothing was picked, which differs from a
            // pick whose code is an empty text.
            if (!picked) return std::nullopt;
            return picked->cariKodu;
        };
        card->stokkodu_arama = [card, &session, &messages]() -> std::optional<QString> {
            const auto picked = stock::pickStockCodeAndName(session, messages, card);
            if (!picked) return std::nullopt;
            return picked->first;
        };
    });
    opener.extendWindow(accounts::AccountReportsRequest::kWindowClass, [](QDialog& window, const ModuleRequest& r) {
        auto* reports = qobject_cast<accounts::Tfrm_rehberrapor*>(&window);
        if (!reports) return;
        Session& session = r.session;
        Messages& messages = r.messages;
        // The hook belongs to the analysis page, while the picker is given the whole reports
        // window. The page must already exist when this callback runs.
        reports->analysisPage->stokkodu_arama = [reports, &session, &messages]() -> std::optional<QString> {
            const auto picked = stock::pickStockCodeAndName(session, messages, reports);
            if (!picked) return std::nullopt;
            return picked->first;
        };
    });
    opener.extendWindow(stock::AccountPriceListRequest::kWindowClass, [](QDialog& window, const ModuleRequest& r) {
        auto* prices = qobject_cast<stock::Tfrm_caribazlisartlar*>(&window);
        if (!prices) return;
        Session& session = r.session;
        Messages& messages = r.messages;
        prices->pickAccount = [prices, &session, &messages]() -> std::optional<stock::PickedCode> {
            const std::optional<accounts::AccountPick> card = accounts::pickAccount(session, messages, prices);
            if (!card) return std::nullopt;
            return stock::PickedCode{card->carikod, card->firmaAdi};
        };
    });
    // "Firma Arama" of the fixed assets: where an asset was bought.
    opener.extendWindow(QStringLiteral("Tfrm_demirbas"), [](QDialog& window, const ModuleRequest& r) {
        auto* assets = qobject_cast<stock::Tfrm_demirbas*>(&window);
        if (!assets) return;
        Session& session = r.session;
        Messages& messages = r.messages;
        // Only the title goes back, so the asset window never learns the account's code from this
        // hook.
        assets->pickAccountTitle = [assets, &session, &messages]() -> std::optional<QString> {
            accounts::AccountPickRequest request;
            request.caption = QStringLiteral("FİRMA ARAMA");
            const std::optional<accounts::AccountPick> card = accounts::pickAccount(session, messages, assets, request);
            if (!card) return std::nullopt;
            return card->firmaAdi;
        };
    });
    // The movement report picks accounts and offers the provinces and
    // districts of the account cards.
    opener.extendWindow(QStringLiteral("Tfrm_stokhareketrapor"), [](QDialog& window, const ModuleRequest& r) {
        auto* report = qobject_cast<stock::Tfrm_stokhareketrapor*>(&window);
        if (!report) return;
        Session& session = r.session;
        Messages& messages = r.messages;
        report->pickAccount = [report, &session, &messages] {
            return accounts::pickAccountCodeAndTitle(session, messages, report);
        };
        // The lists are fetched once, while the callback runs, and not again on each pick.
        report->setPlaceLists(accounts::AccountReports::provinces(), accounts::QuickEntry::districts());
    });
}

}  // namespace nor::shell
