#include "shellwindows.h"

#include "moduleopener.h"
#include "tfrm_about.h"
#include "tfrm_hesapmakinesi.h"
#include "tfrm_notlar.h"

namespace nor::shell {

void registerShellWindows(ModuleOpener& opener)
{
    opener.registerWindow(QStringLiteral("Tfrm_hesapmakinesi"),
                          [](const ModuleRequest& r) -> QDialog* { return new Tfrm_hesapmakinesi(r.parent); });
    opener.registerWindow(QStringLiteral("Tfrm_about"), [](const ModuleRequest& r) -> QDialog* {
        return new Tfrm_about(r.session, r.messages, r.parent);
    });
    opener.registerWindow(QStringLiteral("Tfrm_notlar"), [](const ModuleRequest& r) -> QDialog* {
        return new Tfrm_notlar(r.session, r.messages, r.parent);
    });
}

}  // namespace nor::shell
