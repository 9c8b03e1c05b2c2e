#include "cashbankwindows.h"

#include "cashbankwords.h"
#include "moduleopener.h"
#include "moneycardwindow.h"
#include "requests/cashbankrequests.h"
#include "requests/shellrequests.h"
#include "tfrm_banka.h"
#include "tfrm_kasa.h"

namespace nor::cashbank {
namespace {

/// A row's source document: the window goes to the row once it has shown itself.
template <class Window>
bool showSource(Window* window, const shell::ModuleRequest& r)
{
    const auto* source = r.request.as<shell::SourceDocumentRequest>();
    if (!source || source->evrakkayitno == 0) return false;
    const qint64 key = source->evrakkayitno;
    window->whenShown([window, key] { window->showKey(key); });
    return true;
}

QDialog* cashWindow(const shell::ModuleRequest& r)
{
    auto* window = new Tfrm_kasa(r.session, r.messages, r.parent);
    window->setOpener(&r.opener);
    if (showSource(window, r)) return window;
    const auto* in = r.request.as<CashWindowRequest>();
    if (!in) return window;
    const CashWindowRequest request = *in;
    window->whenShown([window, request] {
        if (request.entry == CashEntry::List) {
            window->showAccount(request.carikod);
            return;
        }
        if (!window->newForAccount(request.carikod, request.cariunvan) || request.entry == CashEntry::New) return;
        window->setText(QStringLiteral("ISLEMTURU"),
                        request.entry == CashEntry::Receipt ? words::kGelir : words::kGider);
    });
    return window;
}

QDialog* bankWindow(const shell::ModuleRequest& r)
{
    auto* window = new Tfrm_banka(r.session, r.messages, r.parent);
    window->setOpener(&r.opener);
    if (showSource(window, r)) return window;
    if (const auto* in = r.request.as<BankWindowRequest>()) {
        const QString carikod = in->carikod;
        window->whenShown([window, carikod] { window->showAccount(carikod); });
    }
    return window;
}

}  // namespace

void registerCashBankWindows(shell::ModuleOpener& opener)
{
    opener.registerWindow(CashWindowRequest::kWindowClass, cashWindow, QStringLiteral("kasa"));
    opener.registerWindow(BankWindowRequest::kWindowClass, bankWindow, QStringLiteral("banka"));
    opener.registerWindow(
        QStringLiteral("Tfrm_kasalar"),
        [](const shell::ModuleRequest& r) -> QDialog* { return new Tfrm_kasalar(r.session, r.messages, r.parent); },
        QStringLiteral("kasa"));
    opener.registerWindow(
        QStringLiteral("Tfrm_bankagirisi"),
        [](const shell::ModuleRequest& r) -> QDialog* { return new Tfrm_bankagirisi(r.session, r.messages, r.parent); },
        QStringLiteral("banka"));
}

}  // namespace nor::cashbank
