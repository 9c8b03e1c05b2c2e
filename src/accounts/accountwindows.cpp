#include "accountwindows.h"

#include "carihareketrapor.h"
#include "carirapor.h"
#include "firma_girisi.h"
#include "firmaadi_ara.h"
#include "karaliste.h"
#include "dataset.h"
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
    opener.registerWindow(QStringLiteral("Tfrm_karaliste"), [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_karaliste(r.session, r.messages, r.parent);
        shell::Session& session = r.session;
        Messages& messages = r.messages;
        window->pickAccount = [window, &session, &messages]() -> std::optional<Tfrm_karaliste::PickedAccount> {
            Tfrm_firmaadi_ara picker(session, messages, window);
            if (picker.kayitsec() == QLatin1String("-1")) return std::nullopt;
            Dataset& card = picker.t_firmalar();
            return Tfrm_karaliste::PickedAccount{card.asString(QStringLiteral("CARIKOD")),
                                                 card.asString(QStringLiteral("FIRMA_ADI")),
                                                 card.asString(QStringLiteral("ILGILI"))};
        };
        return window;
    });
    opener.registerWindow(QStringLiteral("Tfrm_carihareketrapor"), [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_carihareketrapor(r.session, r.messages, r.parent);
    });
    opener.registerWindow(QStringLiteral("Tfrm_rehberrapor"), [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_rehberrapor(r.session, r.messages, r.parent);
    });
}

}  // namespace nor::accounts
