#include "stockwindows.h"

#include "dataset.h"
#include "moduleopener.h"
#include "tfrm_caribazlisartlar.h"
#include "tfrm_satissartlari.h"
#include "tfrm_stok_girisi.h"
#include "tfrm_stokadi_arama.h"

namespace nor::stock {

void registerStockWindows(shell::ModuleOpener& opener)
{
    opener.registerWindow(QStringLiteral("Tfrm_stok_girisi"), [](const shell::ModuleRequest& r) -> QDialog* {
        // The card falls back to this library's own pickers.
        return new Tfrm_stok_girisi(r.session, r.messages, r.parent);
    });
    opener.registerWindow(QStringLiteral("Tfrm_caribazlisartlar"), [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_caribazlisartlar(r.session, r.messages, r.parent);
        shell::Session& session = r.session;
        Messages& messages = r.messages;
        window->pickStock = [window, &session, &messages]() -> std::optional<PickedCode> {
            Tfrm_stokadi_arama picker(session, messages, window);
            if (picker.kayitsec() == QLatin1String("-1")) return std::nullopt;
            return PickedCode{picker.t_stok().asString(QStringLiteral("STOKNO")),
                              picker.t_stok().asString(QStringLiteral("MALZEMEADI"))};
        };
        return window;
    });
    opener.registerWindow(QStringLiteral("Tfrm_satissartlari"), [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_satissartlari(r.session, r.messages, r.parent);
    });
}

}  // namespace nor::stock
