/*
 * Tells the program's opener how to build each administration window: a window name is paired with
 * a factory that turns a request into a new dialog. Nothing is constructed at registration; a
 * factory takes the session, the message service and the parent from the request it is given.
 * Windows that open further windows also receive the opener, by setOpener(), by a constructor
 * argument or through a callback. The information window is not created here but extended with a
 * way into the data control panel.
 */
#include "adminwindows.h"

#include "moduleopener.h"
#include "tfrm_about.h"
#include "tfrm_analizler.h"
#include "tfrm_devir.h"
#include "tfrm_firmadurumu.h"
#include "tfrm_formparametreleri.h"
#include "tfrm_genelmasraflar.h"
#include "tfrm_gunlukrapor.h"
#include "tfrm_kullanici.h"
#include "tfrm_kullanicidegistirme.h"
#include "tfrm_module.h"
#include "tfrm_ozelislemler.h"
#include "tfrm_select.h"
#include "tfrm_sifredegistirme.h"
#include "tfrm_sirketgirisi.h"
#include "tfrm_veritabanisec.h"

namespace nor::admin {

void registerAdminWindows(shell::ModuleOpener& opener)
{
    // This registration passes no module key. Where a third argument follows a factory below, it
    // is the key of a module, such as "sirketler" from AdminSeed::defaultModules(), so a key
    // changed in one place must be changed in the other.
    opener.registerWindow(QStringLiteral("Tfrm_sifredegistirme"), [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_sifredegistirme(r.session, r.messages, r.parent);
    });
    opener.registerWindow(QStringLiteral("Tfrm_kullanicidegistirme"), [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_kullanicidegistirme(r.session, r.messages, r.parent);
    });
    opener.registerWindow(
        QStringLiteral("Tfrm_sirketgirisi"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_sirketgirisi(r.session, r.messages, r.parent);
            // The opener is set before the window is handed back, so it is in place by the time
            // the window is shown.
            w->setOpener(&r.opener);
            return w;
        },
        QStringLiteral("sirketler"));
    opener.registerWindow(
        QStringLiteral("Tfrm_kullanici"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_kullanici(r.session, r.messages, r.parent);
            w->setOpener(&r.opener);
            return w;
        },
        QStringLiteral("kullanicilar"));
    opener.registerWindow(
        QStringLiteral("Tfrm_module"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_module(r.session, r.messages, r.parent);
            w->setOpener(&r.opener);
            // no
            return w;
        },
        RightsAdmin::kModule);
    opener.registerWindow(
        QStringLiteral("Tfrm_select"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_select(r.session, r.messages, r.parent);
            w->setOpener(&r.opener);
            return w;
        },
        QStringLiteral("veri kontrol"));
    opener.registerWindow(
        QStringLiteral("Tfrm_formparametreleri"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_formparametreleri(r.session, r.messages, r.parent);
            w->setOpener(&r.opener);
            return w;
        },
        QStringLiteral("parametreler"));
    opener.registerWindow(
        QStringLiteral("Tfrm_devir"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_devir(r.session, r.messages, r.parent);
            w->setOpener(&r.opener);
            return w;
        },
        QStringLiteral("devir"));
    opener.registerWindow(
        QStringLiteral("Tfrm_genelmasraflar"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_genelmasraflar(r.session, r.messages, r.parent);
            w->setOpener(&r.opener);
            return w;
        },
        ExpenseSettings::kWindowKey);
    opener.registerWindow(
        QStringLiteral("Tfrm_firmadurumu"),
        [](const shell::ModuleRequest& r) -> QDialog* { return new Tfrm_firmadurumu(r.session, r.messages, r.parent); },
        QStringLiteral("firmadurumu"));
    opener.registerWindow(
        QStringLiteral("Tfrm_analizler"),
        [](const shell::ModuleRequest& r) -> QDialog* { return new Tfrm_analizler(r.session, r.messages, r.parent); },
        QStringLiteral("carianalizler"));
    opener.registerWindow(
        QStringLiteral("Tfrm_gunlukrapor"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_gunlukrapor(r.session, r.messages, r.parent);
            // The callback runs long after this factory has returned, when the request may be
            // gone. It therefore keeps the opener's address rather than the request, which means
            // the opener must outlive the window.
            shell::ModuleOpener* opener = &r.opener;
            // Capturing w in its own member is sound because the callback is destroyed together
            // with the window; w also goes along with the mail request as the window it comes
            // from.
            w->showMail = [opener, w](const shell::EmailWindowRequest& mail) { opener->open(mail, w); };
            return w;
        },
        QStringLiteral("cari hareket rapor"));
    opener.registerWindow(QStringLiteral("Tfrm_ozelislemler"), [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_ozelislemler(r.session, r.messages, r.parent);
    });
    opener.registerWindow(QStringLiteral("Tfrm_veritabanisec"), [](const shell::ModuleRequest& r) -> QDialog* {
        // This window takes the opener in its constructor, so no setOpener() call follows.
        return new Tfrm_veritabanisec(r.session, r.messages, r.opener, r.parent);
    });
    // The information window's administrator door opens the data control
    // panel once the administrator code was given there, without the menu's gate.
    opener.extendWindow(QStringLiteral("Tfrm_about"), [](QDialog& window, const shell::ModuleRequest& r) {
        // The hook receives a plain QDialog, so the cast finds out whether it really is the
        // information window; any other type is left unchanged.
        auto* about = qobject_cast<shell::Tfrm_about*>(&window);
        if (!about) return;
        // Addresses are taken for the same reason as with showMail above: the lambda outlives this
        // call, and capturing r by reference would leave it dangling.
        shell::Session* session = &r.session;
        Messages* messages = &r.messages;
        shell::ModuleOpener* opener = &r.opener;
        about->openDataControlPanel = [about, session, messages, opener] {
            // The panel lives on the stack and exec() blocks until it is closed, so both settings
            // below must be made before that call. The captured pointers have to stay valid for as
            // long as the information window can invoke this.
            Tfrm_select panel(*session, *messages, about);
            panel.setOpener(opener);
            panel.administratorDoor = true;
            panel.exec();
        };
    });
}

}  // namespace nor::admin
