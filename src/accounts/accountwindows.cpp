#include "accountwindows.h"

#include "firma_girisi.h"
#include "firmaadi_ara.h"
#include "moduleopener.h"

namespace nor::accounts {

void registerAccountWindows(shell::ModuleOpener& opener)
{
    opener.registerWindow(QStringLiteral("Tfrm_firma_girisi"), [&opener](const shell::ModuleRequest& r) -> QDialog* {
        auto* card = new Tfrm_firma_girisi(r.session, r.messages, r.parent);
        shell::Session& session = r.session;
        Messages& messages = r.messages;
        card->firmaadi_ara = [card, &session, &messages](bool personelHaric) {
            Tfrm_firmaadi_ara picker(session, messages, card);
            if (personelHaric) picker.inputs.firmaadi_personelharic = QStringLiteral("E");
            return picker.kayitsec();
        };
        card->openQuickMenuModule = [card, &opener, &session](const QString& key) {
            session.ctx.hizlimenu = key;
            opener.OpenQuickMenuModule(card);
        };
        return card;
    });
}

}  // namespace nor::accounts
