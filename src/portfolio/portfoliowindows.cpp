/*
 * Connects the portfolio's four windows to the program's opener. One factory is registered per
 * request class; each builds its window and then fills the window's callbacks, which is how the
 * window reaches the mail and SMS dialogs or the pickers. What a paper window shows first depends
 * on the request: a ledger row's paper, an account's papers, a new paper, or the plain window.
 */
#include "portfoliowindows.h"

#include "accountpicker.h"
#include "cashbankpickers.h"
#include "cashbankwindows.h"
#include "emailhandover.h"
#include "moduleopener.h"
#include "requests/messagingrequests.h"
#include "requests/portfoliorequests.h"
#include "requests/shellrequests.h"
#include "smshandover.h"
#include "tfrm_cekler.h"
#include "tfrm_paperreports.h"
#include "tfrm_senetler.h"

namespace nor::portfolio {
namespace {

// Builds a cheque or note window and returns it for the caller to show. `Request` is the window's
// own request type; a request that is neither that nor a ledger source gives the plain window.
template <class Window, class Request>
QDialog* paperWindow(const shell::ModuleRequest& r)
{
    auto* window = new Window(r.session, r.messages, r.parent);
    // The quick menu and the other money windows open through the program's opener.
    window->setOpener(&r.opener);
    // The mails and SMS texts go to the shared dialogs.
    shell::ModuleOpener& opener = r.opener;
    // The callback is set only when a mail window is registered at this moment. It keeps a
    // reference to the opener, so the opener must outlive the window.
    if (opener.isRegistered(shell::EmailWindowRequest::kWindowClass))
        window->showMail = [&opener, window](messaging::EmailHandOver& m) {
            opener.open(shell::EmailWindowRequest{m.Edit5, m.Edit6, m.attachmentPath, m.Memo2}, window);
        };
    if (opener.isRegistered(shell::SmsWindowRequest::kWindowClass))
        window->showSms = [&opener, window](messaging::SmsHandOver& s) {
            opener.open(shell::SmsWindowRequest{s.edt_cepnolari, s.Memo3}, window);
        };
    // A ledger source is tried first. A zero key counts as no source, and control goes on to
    // `Request`.
    if (const auto* source = r.request.as<shell::SourceDocumentRequest>(); source && source->evrakkayitno != 0) {
        const qint64 key = source->evrakkayitno;
        window->whenShown([window, key] { window->showKey(key); });
        return window;
    }
    if (const auto* in = r.request.as<Request>()) {
        // Copied so that the lambda does not depend on `r` when it runs.
        const Request request = *in;
        window->whenShown([window, request] {
            // A new paper wins over the account's list. The `requires` test is settled at compile
            // time, so a request type without `senetkayitno` still compiles and takes the last
            // branch.
            if (request.newPaper)
                window->newForAccount(request.carikod, request.cariunvan);
            else if constexpr (requires { request.senetkayitno; })
                window->showAccount(request.carikod, request.cariunvan,
                                    PaperSource{request.senetkayitno, request.senetevrakturu});
            else
                window->showAccount(request.carikod, request.cariunvan);
        });
    }
    return window;
}

/// The cheque and note report windows with the program's pickers.
template <class Window>
QDialog* paperReportWindow(const shell::ModuleRequest& r)
{
    auto* window = new Window(r.session, r.messages, r.parent);
    shell::Session& session = r.session;
    Messages& messages = r.messages;
    // The session and messages are held by reference and must outlive the window. A cancelled pick
    // is passed on as no code, never as an empty string.
    window->pickAccountCode = [window, &session, &messages]() -> std::optional<QString> {
        const auto picked = accounts::pickAccountCodeAndTitle(session, messages, window);
        if (!picked) return std::nullopt;
        return picked->first;
    };
    window->pickBankCode = [window, &session, &messages]() -> std::optional<QString> {
        const std::optional<cashbank::MoneyCardPick> bank = cashbank::pickBankAccount(session, messages, window);
        if (!bank) return std::nullopt;
        return bank->code;
    };
    window->pickCompanyCode = [window, &session, &messages] {
        return cashbank::pickReportCompany(session, messages, window);
    };
    return window;
}

}  // namespace

void registerPortfolioWindows(shell::ModuleOpener& opener)
{
    opener.registerWindow(ChequeWindowRequest::kWindowClass, paperWindow<Tfrm_cekler, ChequeWindowRequest>,
                          QStringLiteral("cek"));
    opener.registerWindow(NoteWindowRequest::kWindowClass, paperWindow<Tfrm_senetler, NoteWindowRequest>,
                          QStringLiteral("senet"));
    opener.registerWindow(ChequeReportRequest::kWindowClass, paperReportWindow<Tfrm_cekrapor>,
                          QStringLiteral("cek rapor"));
    opener.registerWindow(PromissoryNoteReportRequest::kWindowClass, paperReportWindow<Tfrm_senetrapor>,
                          QStringLiteral("senet raporu"));
}

}  // namespace nor::portfolio
