#include "invoicewindows.h"

#include "dataset.h"
#include "firmaadi_ara.h"
#include "invoicevocabulary.h"
#include "moduleopener.h"
#include "tfrm_fatura.h"

namespace nor::invoicing {

AccountPicker accountPicker(shell::Session& session, Messages& messages, QWidget* parent)
{
    return [&session, &messages, parent](const QString& typedCode) -> std::optional<AccountChoice> {
        accounts::Tfrm_firmaadi_ara picker(session, messages, parent);
        picker.inputs.firmaadi_carikod = typedCode;
        if (picker.kayitsec() == QLatin1String("-1")) return std::nullopt;
        Dataset& card = picker.t_firmalar();
        AccountChoice c;
        c.CARIKOD = card.asString(QStringLiteral("CARIKOD"));
        c.CARIUNVAN = card.asString(QStringLiteral("FIRMA_ADI"));
        QStringList address;
        for (const char* f : {"ADRES", "ILCE"}) {
            const QString part = card.asString(QString::fromLatin1(f)).trimmed();
            if (!part.isEmpty()) address << part;
        }
        c.CARIADRES = address.join(QStringLiteral(" - "));
        c.VDAIRESI = card.asString(QStringLiteral("V_DAIRESI"));
        c.VNO = card.asString(QStringLiteral("V_NO"));
        return c;
    };
}

void registerInvoiceWindows(shell::ModuleOpener& opener, stock::OpenDocuments& documents)
{
    opener.registerWindow(QStringLiteral("Tfrm_fatura"), [&documents](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_fatura(r.session, r.messages, r.parent);
        window->setOpenDocuments(&documents);
        window->firmaadi_ara = accountPicker(r.session, r.messages, window);
        const shell::LoginContext& ctx = r.session.ctx;
        if (ctx.satisfaturasiac == QLatin1String("E"))
            window->presetKind = kind::kSatis;
        else if (ctx.alisfaturasiac == QLatin1String("E"))
            window->presetKind = kind::kAlim;
        else if (ctx.giderfaturasiac == QLatin1String("E"))
            window->presetKind = kind::kGider;
        window->startNewDocument = r.startNewDocument;
        return window;
    });
}

}  // namespace nor::invoicing
