#include "cashbankwindows.h"

#include "moduleopener.h"
#include "moneycardwindow.h"
#include "tfrm_banka.h"
#include "tfrm_kasa.h"

namespace nor::cashbank {
namespace {

/// Puts the caller's row or new row on a money window once it has shown itself.
template <class Window>
void applyInputs(Window* window, const QVariantHash& inputs)
{
    const qint64 key = inputs.value(QStringLiteral("EVRAKKAYITNO")).toLongLong();
    if (key != 0) {
        window->whenShown([window, key] { window->showKey(key); });
    } else if (inputs.value(QStringLiteral("yeni")).toBool()) {
        const QString carikod = inputs.value(QStringLiteral("carikod")).toString();
        const QString cariunvan = inputs.value(QStringLiteral("cariunvan")).toString();
        window->whenShown([window, carikod, cariunvan] { window->newForAccount(carikod, cariunvan); });
    }
}

}  // namespace

void registerCashBankWindows(shell::ModuleOpener& opener)
{
    opener.registerWindow(QStringLiteral("Tfrm_kasa"), [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_kasa(r.session, r.messages, r.parent);
        applyInputs(window, r.inputs);
        return window;
    });
    opener.registerWindow(QStringLiteral("Tfrm_banka"), [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_banka(r.session, r.messages, r.parent);
        applyInputs(window, r.inputs);
        return window;
    });
    opener.registerWindow(QStringLiteral("Tfrm_kasalar"), [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_kasalar(r.session, r.messages, r.parent);
    });
    opener.registerWindow(QStringLiteral("Tfrm_bankagirisi"), [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_bankagirisi(r.session, r.messages, r.parent);
    });
}

}  // namespace nor::cashbank
