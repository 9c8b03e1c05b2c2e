#include "messagingwindows.h"

#include "documentreminders.h"
#include "moduleopener.h"
#include "requests/messagingrequests.h"
#include "tfrm_altdepartman.h"
#include "tfrm_callarama.h"
#include "tfrm_calllist.h"
#include "tfrm_duyuraporlari.h"
#include "tfrm_duyuru.h"
#include "tfrm_eksikisler.h"
#include "tfrm_emailgonderme.h"
#include "tfrm_faxposta.h"
#include "tfrm_genelhatirlatmalar.h"
#include "tfrm_gorevatama.h"
#include "tfrm_gorevformu.h"
#include "tfrm_mailgonder.h"
#include "tfrm_mesajlar3.h"
#include "tfrmtapicall.h"

#include <QDesktopServices>
#include <QLineEdit>

#include <QPointer>

#include <memory>
#include "tfrm_sms1.h"
#include "tfrm_smsgonderme.h"
#include "tfrm_uyari.h"

namespace nor::messaging {

namespace {

/// The one messages window of a program run; it goes with the opener.
struct MessagesWindow {
    QPointer<Tfrm_mesajlar3> window;
    ~MessagesWindow() { delete window.data(); }
};

}  // namespace

void registerMessagingWindows(shell::ModuleOpener& opener)
{
    // The shared dialogs: a fresh one for every use, filled by the caller, behind the caller's gate.
    opener.registerRecordWindow(shell::SmsWindowRequest::kWindowClass, [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_smsgonderme(r.session, r.messages, r.parent);
        window->fill(r.input<shell::SmsWindowRequest>());
        return window;
    });
    opener.registerRecordWindow(shell::EmailWindowRequest::kWindowClass, [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_emailgonderme(r.session, r.messages, r.parent);
        window->fill(r.input<shell::EmailWindowRequest>());
        return window;
    });
    // The e-mail form of one recipient (the translators' list).
    opener.registerRecordWindow(shell::MailFormRequest::kWindowClass, [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_mailgonder(r.session, r.messages, r.parent);
        const auto request = r.input<shell::MailFormRequest>();
        window->edt_alicimaili->setText(request.edt_alicimaili);
        window->edt_aliciadi->setText(request.edt_aliciadi);
        return window;
    });
    // The quick task of the opener's record, behind the opener's gate.
    opener.registerRecordWindow(shell::TaskWindowRequest::kWindowClass, [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_gorevatama(r.session, r.messages, r.input<shell::TaskWindowRequest>(), r.parent);
    });
    // "Görev Takibi": the company's tasks.
    opener.registerWindow(
        QStringLiteral("Tfrm_gorevformu"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_gorevformu(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("gorev"));
    // "Telefonu Ara": the dialer on this computer's line, behind the opener's gate.
    opener.registerRecordWindow(shell::DialerRequest::kWindowClass, [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new TfrmTAPICall(
            makeDialer(r.session.ctx.programyolu, [](const QUrl& link) { return QDesktopServices::openUrl(link); }),
            r.parent);
        window->Edit1->setText(r.input<shell::DialerRequest>().number);
        return window;
    });
    // "Mesaj": one window, shown modeless; closing hides it and its poll goes on.
    auto messages = std::make_shared<MessagesWindow>();
    opener.registerWindow(
        QStringLiteral("Tfrm_mesajlar3"),
        [messages](const shell::ModuleRequest& r) -> QDialog* {
            if (!messages->window) messages->window = new Tfrm_mesajlar3(r.session, r.messages, r.parent);
            // Opened again after a change of user, it shows the user signed in now.
            messages->window->followUser();
            return messages->window;
        },
        QStringLiteral("mesaj"));
    // "Sms Gönder": the SMS program; the menu checks "sms1".
    opener.registerWindow(QStringLiteral("Tfrm_sms1"), [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_sms1(r.session, r.messages, r.parent);
    });
    // "Uyarı Sistemi" and the main menu's timer: the reminder board, a new one each time.
    opener.registerWindow(shell::ReminderBoardRequest::kWindowClass, [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_uyari(r.session, r.messages, r.opener, r.parent);
        if (r.input<shell::ReminderBoardRequest>().onlyWhenDue && !window->hasAnythingDue()) {
            delete window;
            return nullptr;
        }
        return window;
    });
    // Invoices make their general reminder with their save; it follows them.
    DocumentReminders::subscribe(*opener.events());
    // "Genel Hatırlatmalar": the company's follow-ups about customer accounts.
    opener.registerWindow(QStringLiteral("Tfrm_genelhatirlatmalar"), [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_genelhatirlatmalar(r.session, r.messages, r.parent);
        window->setOpener(&r.opener);
        return window;
    });
    // "Evrak Takibi" and the quick menu's "evrak takibi".
    opener.registerWindow(QStringLiteral("Tfrm_faxposta"), [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_faxposta(r.session, r.messages, r.parent);
        window->setOpener(&r.opener);
        return window;
    });
    // "Duyurular" and the reminder board's new-announcement row.
    opener.registerWindow(
        QStringLiteral("Tfrm_duyuru"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_duyuru(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            return window;
        },
        QStringLiteral("duyuru"));
    // "Call (Arama) Listesi": the people and firms the company calls; the menu checks "calllist".
    opener.registerWindow(QStringLiteral("Tfrm_calllist"), [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_calllist(r.session, r.messages, r.parent);
        window->setOpener(&r.opener);
        return window;
    });
    // "Call Arama" (empty) and a call-list entry's "Görüş" (its calls); the menu checks "callarama".
    opener.registerWindow(shell::CallLogRequest::kWindowClass, [](const shell::ModuleRequest& r) -> QDialog* {
        const auto request = r.input<shell::CallLogRequest>();
        auto* window = new Tfrm_callarama(r.session, r.messages, request.entry, request.customer, r.parent);
        window->setOpener(&r.opener);
        return window;
    });
    // "Duyuru Raporları" of the announcements; the announcement window checks "RAPOR" first.
    opener.registerWindow(
        shell::AnnouncementReportRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            return new Tfrm_duyuraporlari(r.session, r.messages, r.parent);
        },
        QStringLiteral("duyuru"));
    // The account card's "Alt Depertman- Çalışan Bilgisi": the card's contacts, under the cards' rights.
    opener.registerWindow(
        shell::ContactsRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            const auto request = r.input<shell::ContactsRequest>();
            return new Tfrm_altdepartman(r.session, r.messages, request.altdepartman_carikod,
                                         request.altdepartman_cariunvan, r.parent);
        },
        QStringLiteral("cari"));
    // The contract window's "Eksik İşler": the jobs of one contract, behind the contract window's gate.
    opener.registerRecordWindow(
        shell::MissingWorksRequest::kWindowClass, [](const shell::ModuleRequest& r) -> QDialog* {
            return new Tfrm_eksikisler(r.session, r.messages, r.input<shell::MissingWorksRequest>(), r.parent);
        });
}

}  // namespace nor::messaging
