/*
 * Builds the cash and bank windows on request and registers their factories with the module opener
 * under window class names. A factory creates the window under the request's parent, connects what
 * it needs and returns it without showing it. Steps that need a visible window, such as going to a
 * row, are queued with `whenShown` and run later, so they hold copies of the request's values. The
 * report windows instead receive callbacks that open a picker when the user asks for one.
 */
#include "cashbankwindows.h"

#include "accountpicker.h"
#include "cashbankpickers.h"
#include "cashbankwords.h"
#include "companypicker.h"
#include "database.h"
#include "dberror.h"
#include "messages.h"
#include "moduleopener.h"
#include "moneycardwindow.h"
#include "pickerquery.h"
#include "pickerwindow.h"
#include "requests/cashbankrequests.h"
#include "requests/shellrequests.h"
#include "tfrm_banka.h"
#include "tfrm_kasa.h"
#include "tfrm_kredikartlari.h"
#include "tfrm_moneyreports.h"

namespace nor::cashbank {
namespace {

/// A row's source document: the window goes to the row once it has shown itself.
template <class Window>
bool showSource(Window* window, const shell::ModuleRequest& r)
{
    // `as` yields a null pointer when the request is of another type. That case and a key of 0
    // return false, and the caller goes on to its own request type; true means the request has
    // been dealt with.
    const auto* source = r.request.as<shell::SourceDocumentRequest>();
    if (!source || source->evrakkayitno == 0) return false;
    const qint64 key = source->evrakkayitno;
    window->whenShown([window, key] { window->showKey(key); });
    return true;
}

// Tries the request types in turn: a source document wins, then a CashWindowRequest; with neither,
// the window opens plain.
QDialog* cashWindow(const shell::ModuleRequest& r)
{
    auto* window = new Tfrm_kasa(r.session, r.messages, r.parent);
    window->setOpener(&r.opener);
    if (showSource(window, r)) return window;
    const auto* in = r.request.as<CashWindowRequest>();
    if (!in) return window;
    // Copied because `in` points into the request, which may be gone by the time the window is
    // shown.
    const CashWindowRequest request = *in;
    window->whenShown([window, request] {
        if (request.entry == CashEntry::List) {
            window->showAccount(request.carikod);
            return;
        }
        // List has already returned, so the remaining entries all start a new row for the account.
        // If that fails, or a blank row was all that was asked for, the kind is left alone. A
        // Receipt goes on to set `ISLEMTURU` to "Gelir", and any other entry sets "Gider".
        if (!window->newForAccount(request.carikod, request.cariunvan) || request.entry == CashEntry::New) return;
        window->setText(QStringLiteral("ISLEMTURU"),
                        request.entry == CashEntry::Receipt ? words::kGelir : words::kGider);
    });
    return window;
}

// Same order of request types as `cashWindow`, but a BankWindowRequest only shows the account's
// rows and never starts a new one.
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

/// The pickers every money report's criteria boxes open.
void wireReportPickers(MoneyReportWindow* window, shell::Session& session, Messages& messages)
{
    // Session and messages are captured by reference, so both must outlive the window. The picker
    // gets the report window as its parent and so opens above it.
    window->pickAccount = [window, &session, &messages] {
        return accounts::pickAccountCodeAndTitle(session, messages, window);
    };
    window->pickCompanyCode = [window, &session, &messages] { return pickReportCompany(session, messages, window); };
}

QDialog* cashReportWindow(const shell::ModuleRequest& r)
{
    auto* window = new Tfrm_kasarapor(r.session, r.messages, r.parent);
    wireReportPickers(window, r.session, r.messages);
    return window;
}

QDialog* bankReportWindow(const shell::ModuleRequest& r)
{
    auto* window = new Tfrm_bankarapor(r.session, r.messages, r.parent);
    wireReportPickers(window, r.session, r.messages);
    // Taken out of `r` so that the callback refers to the session and messages themselves and not
    // to the request, which need not live as long as the window.
    shell::Session& session = r.session;
    Messages& messages = r.messages;
    window->pickBank = [window, &session, &messages]() -> std::optional<std::pair<QString, QString>> {
        const std::optional<MoneyCardPick> bank = pickBankAccount(session, messages, window);
        if (!bank) return std::nullopt;
        // The report receives code and currency, in that order; the bank's name is dropped.
        return std::pair{bank->code, bank->currency};
    };
    return window;
}

/// The company's cash boxes for a caller that has none to take; the box
/// picked goes back through the request.
QDialog* boxPicker(const shell::ModuleRequest& r)
{
    // Created on the heap because the opener receives it, unlike the pickers that run inside a
    // pick function. Nothing waits for a result here, so the row is read when the dialog is
    // accepted.
    auto* picker = new shell::PickerWindow(r.session, r.messages, boxPickerDefinition(), r.parent);
    const auto chosen = r.input<CashBoxPickRequest>().chosen;
    // `accepted` is not emitted on cancel, so the requester then hears nothing. With the picker as
    // context object the connection ends together with it.
    QObject::connect(picker, &QDialog::accepted, picker, [picker, chosen] {
        const std::optional<shell::PickedRow> row = picker->query().current();
        if (!chosen || !row) return;
        chosen({row->text(QStringLiteral("KASAKODU")), row->text(QStringLiteral("KASAADI")),
                row->text(QStringLiteral("PARABIRIMI"))});
    });
    return picker;
}

}  // namespace

// A failed read of the companies is reported to the user here and then returns none, so the caller
// cannot tell it from a cancelled pick and needs no message of its own.
std::optional<QString> pickReportCompany(shell::Session& session, Messages& messages, QWidget* parent)
{
    QList<shell::CompanyRecord> offered;
    try {
        offered = shell::LoginService(session.db, session.db.defaultTransaction()).companies();
    } catch (const DbError& e) {
        messages.error(e.message());
        return std::nullopt;
    }
    const std::optional<shell::CompanyRecord> picked = shell::pickCompany(session, messages, parent, offered);
    if (!picked) return std::nullopt;
    return picked->code;
}

// The first argument must equal the class name a requester asks for; the last names the module
// whose rights gate the window. The box picker is registered without one, and its definition
// carries the module "kasa".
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
    // The account card's window: behind the account module's gate, after the card's own `EKVERIGIR` check.
    opener.registerWindow(
        CreditCardsRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_kredikartlari(r.session, r.messages, r.parent);
            const CreditCardsRequest in = r.input<CreditCardsRequest>();
            // Set before the window is shown, not through `whenShown` as in the cash and bank
            // windows.
            window->setAccount(in.carikod, in.cariunvan);
            return window;
        },
        QStringLiteral("cari"));
    opener.registerWindow(CashBoxPickRequest::kWindowClass, boxPicker);
    opener.registerWindow(CashReportRequest::kWindowClass, cashReportWindow, QStringLiteral("kasa raporu"));
    opener.registerWindow(BankReportRequest::kWindowClass, bankReportWindow, QStringLiteral("banka raporu"));
}

}  // namespace nor::cashbank
