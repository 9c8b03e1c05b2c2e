#include "adminwindows.h"

#include "moduleopener.h"
#include "tfrm_kullanici.h"
#include "tfrm_kullanicidegistirme.h"
#include "tfrm_module.h"
#include "tfrm_sifredegistirme.h"
#include "tfrm_sirketgirisi.h"

namespace nor::admin {

void registerAdminWindows(shell::ModuleOpener& opener)
{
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
            return w;
        },
        RightsAdmin::kModule);
}

}  // namespace nor::admin
