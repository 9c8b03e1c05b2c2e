#include "orderwindows.h"

#include "accountpicker.h"
#include "invoicewindows.h"
#include "messages.h"
#include "moduleopener.h"
#include "ordersvocabulary.h"
#include "requests/shellrequests.h"
#include "tfrm_irsaliye.h"
#include "tfrm_stokadi_arama.h"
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
        names->chk_icinde->setChecked(window->controller().parameter(46) == QLatin1String("E"));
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

NoteWindowLinks noteLinks(shell::Session& session, Messages& messages, stock::OpenDocuments& documents,
                          Tfrm_irsaliye* window)
{
    NoteWindowLinks links;
    links.pickAccount = [&session, &messages, window] { return pickAccount(session, messages, window); };
    links.pickStock = [&session, &messages, &documents, window](bool byName) {
        return pickStock(session, messages, documents, window, byName);
    };
    links.inputText = [window](const QString& caption, const QString& prompt,
                               const QString& preset) -> std::optional<QString> {
        bool ok = false;
        const QString answer = QInputDialog::getText(window, caption, prompt, QLineEdit::Normal, preset, &ok);
        return ok ? std::optional<QString>(answer) : std::nullopt;
    };
    return links;
}

}  // namespace

void registerOrderWindows(shell::ModuleOpener& opener, stock::OpenDocuments& documents)
{
    opener.registerWindow(
        QStringLiteral("Tfrm_irsaliye"),
        [&documents](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_irsaliye(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            window->setOpenDocuments(&documents);
            window->setLinks(noteLinks(r.session, r.messages, documents, window));
            window->controller().otherNewNote = r.otherNewDocument;
            // A ledger or report row shows its note.
            if (const auto* source = r.request.as<shell::SourceDocumentRequest>())
                window->presetNote = source->evrakkayitno;
            return window;
        },
        kNoteModule);
}

}  // namespace nor::orders
