#include "orderwindows.h"

#include "accountpicker.h"
#include "cari_ozet.h"
#include "invoicewindows.h"
#include "messages.h"
#include "moduleopener.h"
#include "ordersvocabulary.h"
#include "tfrm_irsaliye.h"
#include "tfrm_stokadi_arama.h"
#include "tfrm_stokdetayliarama.h"
#include "tfrm_stokhareketi_listesi.h"
#include "tfrm_stokkodu_arama.h"

#include <QCheckBox>
#include <QInputDialog>

#include <memory>

namespace nor::orders {
namespace {

/// The account fields a note takes from the chosen card: the invoice's,
/// with the address as "ADRES ILCE IL".
std::optional<invoicing::AccountChoice> pickAccount(shell::Session& session, Messages& messages, QWidget* parent)
{
    accounts::AccountPickRequest request;
    request.caption = QStringLiteral("İrsaliye İçin Müşteri-Firma Seciniz");
    const std::optional<accounts::AccountPick> picked = accounts::pickAccount(session, messages, parent, request);
    if (!picked) return std::nullopt;
    const shell::PickedRow& card = picked->row;
    invoicing::AccountChoice c = invoicing::accountChoice(card);
    const auto text = [&card](const char* field) { return card.text(QString::fromLatin1(field)).trimmed(); };
    c.CARIADRES = text("ADRES") + QLatin1Char(' ') + text("ILCE") + QLatin1Char(' ') + text("IL");
    return c;
}

std::optional<qint64> pickStock(shell::Session& session, Messages& messages, stock::OpenDocuments& documents,
                                Tfrm_irsaliye* window, bool byName)
{
    std::unique_ptr<stock::StockPickerWindow> picker;
    if (byName) {
        auto* names = new stock::Tfrm_stokadi_arama(session, messages, window);
        // Parameter 46: the name picker searches inside the words.
        names->CheckBox1->setChecked(window->controller().parameter(46) == QLatin1String("E"));
        picker.reset(names);
    } else {
        picker = std::make_unique<stock::Tfrm_stokkodu_arama>(session, messages, window);
    }
    picker->openDocuments = &documents;
    picker->stokaktarimhedefi = kNoteModule;
    const QString key = picker->kayitsec();
    if (key == QLatin1String("-1")) return std::nullopt;
    return key.toLongLong();
}

bool openWindow(shell::Session& session, Messages& messages, shell::ModuleOpener& opener,
                stock::OpenDocuments& documents, Tfrm_irsaliye* window, const NoteWindowRequest& r)
{
    const auto text = [&r](const char* name) { return r.inputs.value(QString::fromLatin1(name)).toString(); };
    const QString& c = r.windowClass;
    if (c == QLatin1String("Tfrm_stokdetayi")) {
        stock::Tfrm_stokdetayi list(session, messages, documents, window);
        list.stokdetayi_aktarimhedefi = text("stokdetayi_aktarimhedefi");
        list.hedefKilitli = r.inputs.value(QStringLiteral("hedefKilitli")).toBool();
        list.open(stock::MovementScope{text("sirketkodu"), text("stokno"), text("carikodu")});
        list.exec();
        return true;
    }
    if (c == QLatin1String("Tfrm_like_arama")) {
        stock::Tfrm_like_arama search(session, messages, window, window);
        search.exec();
        return true;
    }
    if (c == QLatin1String("Tfrm_firmabilgisi")) {
        accounts::Tfrm_firmabilgisi summary(session, messages, window);
        summary.firmabilgisi_carikod = text("carikod");
        summary.exec();
        return true;
    }
    // The card windows open through their own gates.
    return opener.openWindow(c, r.inputs, window) == shell::ModuleOpener::Outcome::Opened;
}

NoteWindowLinks noteLinks(shell::Session& session, Messages& messages, shell::ModuleOpener& opener,
                          stock::OpenDocuments& documents, Tfrm_irsaliye* window)
{
    NoteWindowLinks links;
    links.pickAccount = [&session, &messages, window] { return pickAccount(session, messages, window); };
    links.pickStock = [&session, &messages, &documents, window](bool byName) {
        return pickStock(session, messages, documents, window, byName);
    };
    links.openWindow = [&session, &messages, &opener, &documents, window](const NoteWindowRequest& r) {
        return openWindow(session, messages, opener, documents, window, r);
    };
    links.openInvoice = [&opener, window](qint64 key) {
        opener.openWindow(QStringLiteral("Tfrm_fatura"), {{QStringLiteral("KAYITNO"), key}}, window);
    };
    links.inputText = [window](const QString& caption, const QString& prompt,
                               const QString& preset) -> std::optional<QString> {
        bool ok = false;
        const QString answer = QInputDialog::getText(window, caption, prompt, QLineEdit::Normal, preset, &ok);
        return ok ? std::optional<QString>(answer) : std::nullopt;
    };
    links.openQuickMenuModule = [&session, &opener, window](const QString& key) {
        session.ctx.hizlimenu = key;
        opener.OpenQuickMenuModule(window);
    };
    return links;
}

}  // namespace

void registerOrderWindows(shell::ModuleOpener& opener, stock::OpenDocuments& documents)
{
    opener.registerWindow(QStringLiteral("Tfrm_irsaliye"), [&opener, &documents](const shell::ModuleRequest& r) {
        auto* window = new Tfrm_irsaliye(r.session, r.messages, r.parent);
        window->setOpenDocuments(&documents);
        window->setLinks(noteLinks(r.session, r.messages, opener, documents, window));
        if (r.inputs.contains(QStringLiteral("KAYITNO")))
            window->presetNote = r.inputs.value(QStringLiteral("KAYITNO")).toLongLong();
        return static_cast<QDialog*>(window);
    });
}

}  // namespace nor::orders
