/*
 * Ties the production windows' request classes to factories that the opener runs when such a
 * request comes in. Each factory builds its dialog with the request's session, messages and
 * parent, hands over a start key or recipe number where the window takes one, and returns the
 * dialog without showing it. Several windows also get the opener through setOpener. The text after
 * each factory names the rights the window stands behind, and two windows may share one.
 */
#include "productionwindows.h"

#include "database.h"
#include "moduleopener.h"
#include "packagingprints.h"
#include "reportquery.h"
#include "reportwindow.h"
#include "requests/productionrequests.h"
#include "requests/shellrequests.h"
#include "tfrm_ambalaj.h"
#include "tfrm_ambalajraporlari.h"
#include "tfrm_boyahane.h"
#include "tfrm_fason.h"
#include "tfrm_matbaa.h"
#include "tfrm_uretimemri.h"
#include "tfrm_uretimrapor.h"
#include "tfrm_urunrecetesi.h"

namespace nor::production {

namespace {

// A ledger or movement row's source opens the window on the document that wrote the row.
std::optional<qint64> sourceKey(const shell::ModuleRequest& r)
{
    // A request of another type makes the pointer null, and a key of 0 or below counts as no
    // document. Both end in nullopt, so the caller's value_or falls back to the key of the
    // window's own request: evrakkayitno 42 starts the window on 42, 0 starts it on the request's
    // key.
    if (const auto* source = r.request.as<shell::SourceDocumentRequest>(); source && source->evrakkayitno > 0)
        return source->evrakkayitno;
    return std::nullopt;
}

}  // namespace

// The lambdas capture nothing and take the opener from the request they are given, so they do not
// hold on to this function's reference.
void registerProductionWindows(shell::ModuleOpener& opener)
{
    opener.registerWindow(
        shell::RecipeWindowRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_urunrecetesi(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            // This window starts from a recipe number, not a record key, so sourceKey has no part
            // here.
            window->urunrecetesi_receteno = r.input<shell::RecipeWindowRequest>().receteno;
            return window;
        },
        QStringLiteral("urunrecetesi"));
    opener.registerWindow(
        shell::ProductionOrderRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_uretimemri(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            // value_or evaluates its argument first, so r.input runs even when a source key was
            // found.
            window->startKey = sourceKey(r).value_or(r.input<shell::ProductionOrderRequest>().key);
            return window;
        },
        QStringLiteral("uretimemri"));
    opener.registerWindow(
        shell::PackagingOrderRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_ambalaj(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            // The key comes from the packaging request alone; a source document is not looked at
            // here.
            window->startKey = r.input<shell::PackagingOrderRequest>().key;
            return window;
        },
        QStringLiteral("ambalaj"));
    // The packaging lines' report, behind the packaging window's rights.
    opener.registerWindow(
        shell::PackagingReportRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            return new Tfrm_ambalajraporlari(r.session, r.messages, r.parent);
        },
        QStringLiteral("ambalaj"));
    opener.registerWindow(
        shell::SubcontractingRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_fason(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            window->startKey = sourceKey(r).value_or(r.input<shell::SubcontractingRequest>().key);
            return window;
        },
        QStringLiteral("fason"));
    opener.registerWindow(
        shell::DyeWorksRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_boyahane(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            window->startKey = sourceKey(r).value_or(r.input<shell::DyeWorksRequest>().key);
            return window;
        },
        QStringLiteral("boyahane"));
    opener.registerWindow(
        shell::PrintingOrderRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_matbaa(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("matbaa"));
    // "Üretim Raporu": the main menu's and the order window's, behind "uretimraporu".
    opener.registerWindow(
        Tfrm_uretimrapor::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* { return new Tfrm_uretimrapor(r.session, r.messages, r.parent); },
        QStringLiteral("uretimraporu"));
}

}  // namespace nor::production
