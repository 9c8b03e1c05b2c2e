#include "adminwindows.h"

#include "moduleopener.h"
#include "tfrm_kullanicidegistirme.h"
#include "tfrm_sifredegistirme.h"

namespace nor::admin {

void registerAdminWindows(shell::ModuleOpener& opener)
{
    opener.registerWindow(QStringLiteral("Tfrm_sifredegistirme"), [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_sifredegistirme(r.session, r.messages, r.parent);
    });
    opener.registerWindow(QStringLiteral("Tfrm_kullanicidegistirme"), [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_kullanicidegistirme(r.session, r.messages, r.parent);
    });
}

}  // namespace nor::admin
