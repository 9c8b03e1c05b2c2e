/*
 * Tells the module opener how to build each stock window. Every registration pairs a window class
 * name with a factory and a module key; the factory creates the window under the request's parent,
 * copies the request's inputs into it where it takes some, and returns it without showing it. Two
 * things are shared between windows: the manager code state, used by the stock card and the serial
 * window, and the open documents, used by the stock card and the movement list.
 */
#include "stockwindows.h"

#include "dataset.h"
#include "moduleopener.h"
#include "requests/stockrequests.h"
#include "stockmanagercodes.h"
#include "tfrm_caribazlisartlar.h"
#include "tfrm_demirbas.h"
#include "tfrm_satissartlari.h"
#include "tfrm_serino.h"
#include "tfrm_stok_girisi.h"
#include "tfrm_stokadi_arama.h"
#include "tfrm_stokdetayliarama.h"
#include "tfrm_stokhareketi_detay.h"
#include "tfrm_stokhareketi_listesi.h"
#include "tfrm_stokhareketrapor.h"
#include "tfrm_stokhizligiris.h"
#include "tfrm_stokrapor.h"

namespace nor::stock {

// The factories keep a reference to `documents`, so the caller must keep that object alive for as
// long as the opener can build these windows.
void registerStockWindows(shell::ModuleOpener& opener, OpenDocuments& documents)
{
    // A manager code entered right stays valid for the program's run, in every window that asks for it.
    auto codes = std::make_shared<ManagerCodeState>();
    // The factory holds its own copy of the shared pointer, as the serial window's does, so the
    // code state outlives this function. The windows get only the raw pointer and rely on a
    // factory still holding the state.
    opener.registerWindow(
        StockCardsRequest::kWindowClass,
        [&documents, codes](const shell::ModuleRequest& r) -> QDialog* {
            // The card falls back to this library's own pickers.
            auto* card = new Tfrm_stok_girisi(r.session, r.messages, r.parent);
            card->setOpener(&r.opener);
            card->openDocuments = &documents;
            card->managerCodes = codes.get();
            return card;
        },
        QStringLiteral("stok"));
    // The sales conditions ask their own module from the account card, the stock card and the documents alike.
    const QString kSalesTerms = QStringLiteral("satis sarti");
    opener.registerWindow(
        AccountPriceListRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_caribazlisartlar(r.session, r.messages, r.parent);
            const auto in = r.input<AccountPriceListRequest>();
            window->caribazlisartlar_carikod = in.carikod;
            window->caribazlisartlar_cariunvan = in.cariunvan;
            // The stock callback runs after this factory has returned, so it captures the session
            // and the messages themselves and not the request `r`.
            shell::Session& session = r.session;
            Messages& messages = r.messages;
            // The callback is a member of the window it captures, so the raw pointer is good
            // whenever the window calls it. A cancelled pick returns no value, and the window then
            // leaves its boxes as they are.
            window->pickStock = [window, &session, &messages]() -> std::optional<PickedCode> {
                Tfrm_stokadi_arama picker(session, messages, window);
                if (!picker.pick()) return std::nullopt;
                return PickedCode{picker.t_stok().asString(QStringLiteral("STOKNO")),
                                  picker.t_stok().asString(QStringLiteral("MALZEMEADI"))};
            };
            return window;
        },
        kSalesTerms);
    // Uses the same module key as the account price list, so both windows fall under one module.
    opener.registerWindow(
        SalesTermsRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* terms = new Tfrm_satissartlari(r.session, r.messages, r.parent);
            terms->urungrubu = r.input<SalesTermsRequest>().urungrubu;
            return terms;
        },
        kSalesTerms);
    // The windows a document window opens for its line; each passes its own
    // module's gate, as from every other caller.
    opener.registerWindow(
        SerialWindowRequest::kWindowClass,
        [codes](const shell::ModuleRequest& r) -> QDialog* {
            const auto in = r.input<SerialWindowRequest>();
            auto* serials = new Tfrm_serino(r.session, r.messages, r.parent);
            serials->managerCodes = codes.get();
            // The line and the four values after it are set before the window is returned, so they
            // are in place when it is first shown.
            serials->inputs = in.line;
            serials->newestFirst = in.newestFirst;
            serials->accountCode = in.accountCode;
            serials->stockCode = in.stockCode;
            serials->readOnly = in.readOnly;
            return serials;
        },
        QStringLiteral("serino"));
    opener.registerWindow(
        StockMovementsRequest::kWindowClass,
        [&documents](const shell::ModuleRequest& r) -> QDialog* {
            const auto in = r.input<StockMovementsRequest>();
            auto* list = new Tfrm_stokdetayi(r.session, r.messages, documents, r.parent);
            list->stokdetayi_aktarimhedefi = in.aktarimhedefi;
            list->hedefKilitli = in.hedefKilitli;
            // The scope is filled by position: company, stock, account. The transfer target and
            // its lock are already set when the list opens.
            list->open(MovementScope{in.sirketkodu, in.stokno, in.carikodu});
            return list;
        },
        QStringLiteral("stok"));
    // The movement entry of the card's stock; the card checks its own rights first.
    opener.registerWindow(
        StockMovementEntryRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* entry = new Tfrm_stok_detay(r.session, r.messages, r.parent);
            entry->inputs = r.input<StockMovementEntryRequest>().inputs;
            return entry;
        },
        QStringLiteral("stok"));
    // This window takes its line through the constructor, where the others here get their inputs
    // as members afterwards.
    opener.registerWindow(
        DetailedSearchRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            return new Tfrm_like_arama(r.session, r.messages, r.input<DetailedSearchRequest>().line, r.parent);
        },
        QStringLiteral("stok"));
    opener.registerWindow(
        StockReportRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* { return new Tfrm_stokrapor(r.session, r.messages, r.parent); },
        QStringLiteral("stok rapor"));
    // Registered under a literal class name, and no inputs are read from the request.
    opener.registerWindow(
        QStringLiteral("Tfrm_demirbas"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* assets = new Tfrm_demirbas(r.session, r.messages, r.parent);
            shell::Session& session = r.session;
            Messages& messages = r.messages;
            // Works like the price list's stock callback, but also brings the brand and the model.
            // The values are read while the local picker, which owns the dataset, still exists.
            assets->pickStock = [assets, &session, &messages]() -> std::optional<FixedAssetStock> {
                Tfrm_stokadi_arama picker(session, messages, assets);
                if (!picker.pick()) return std::nullopt;
                const Dataset& card = picker.t_stok();
                return FixedAssetStock{card.asString(QStringLiteral("STOKNO")),
                                       card.asString(QStringLiteral("MALZEMEADI")),
                                       card.asString(QStringLiteral("MARKA")), card.asString(QStringLiteral("MODEL"))};
            };
            return assets;
        },
        QStringLiteral("demirbas"));
    opener.registerWindow(
        QStringLiteral("Tfrm_stokhareketrapor"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            return new Tfrm_stokhareketrapor(r.session, r.messages, r.parent);
        },
        QStringLiteral("stok hareket raporu"));
    opener.registerWindow(
        QStringLiteral("Tfrm_stokhizligiris"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            return new Tfrm_stokhizligiris(r.session, r.messages, r.parent);
        },
        QStringLiteral("stok hizli giris"));
}

}  // namespace nor::stock
