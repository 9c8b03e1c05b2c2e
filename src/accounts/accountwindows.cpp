#include "accountwindows.h"

#include "accountpicker.h"
#include "cari_hareket.h"
#include "cari_ozet.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "firma_girisi.h"
#include "hizlicari.h"
#include "karaliste.h"
#include "ledgerdatefill.h"
#include "ledgerpickers.h"
#include "ledgerwindowparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "requests/accountrequests.h"
#include "requests/messagingrequests.h"
#include "requests/shellrequests.h"
#include "tfrm_carihareketrapor.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_haciztakip.h"
#include "tfrm_notlar.h"
#include "tfrm_rehberrapor.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace nor::accounts {
namespace {

/// Sets a list box to the item that reads as the text, whatever its case.
void chooseItem(QComboBox* box, const QString& text)
{
    // A sort box shows its columns in words and keeps each column's name as
    // the item's data: a column name chooses its item as well.
    int index = box->findText(text, Qt::MatchFixedString);
    if (index < 0) index = box->findData(text, Qt::UserRole, Qt::MatchFixedString);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (box->isEditable())
        box->setCurrentText(text);
}

std::optional<LedgerAccountChoice> pickLedgerAccount(shell::Session& session, Messages& messages, QWidget* parent,
                                                     const QString& caption, const QString& presetCode)
{
    AccountPickRequest request;
    request.carikod = presetCode;
    request.caption = caption;
    const std::optional<AccountPick> card = pickAccount(session, messages, parent, request);
    if (!card) return std::nullopt;
    return LedgerAccountChoice{card->carikod, card->firmaAdi, card->row.text(QStringLiteral("ILGILI")),
                               card->row.text(QStringLiteral("MUHASEBEKODU")),
                               card->row.text(QStringLiteral("HESAPPARABIRIMI"))};
}

QDialog* ledgerWindow(const shell::ModuleRequest& r)
{
    const auto in = r.input<LedgerWindowRequest>();
    // The card gives the account's undated rows today's date before its ledger lists them.
    if (in.fillEmptyDates) {
        try {
            Database& db = r.session.db;
            LedgerDateFill(db, db.defaultTransaction())
                .fillEmptyDates(AccountRef{r.session.ctx.aktifsirketkodu, in.carikod}, QDate::currentDate());
        } catch (const DbError& e) {
            r.messages.error(e.message());
            return nullptr;
        }
    }
    auto* ledger = new Tfrm_cari_hareket(r.session, r.messages, r.parent);
    wireLedgerWindow(*ledger, r.opener);
    ledger->inputs.carikod = in.carikod;
    ledger->inputs.cariunvan = in.cariunvan;
    ledger->inputs.parabirimi = in.parabirimi;
    return ledger;
}

QDialog* movementReports(const shell::ModuleRequest& r)
{
    const auto in = r.input<MovementReportsRequest>();
    auto* reports = new Tfrm_carihareketrapor(r.session, r.messages, r.parent);
    // A listed row's source document opens in the window that keeps it, behind that window's gate.
    reports->openSourceDocument = [reports, &opener = r.opener](const SourceDocument& doc) {
        shell::SourceDocumentRequest source;
        source.evrakkayitno = doc.key;
        opener.open(shell::WindowRequest::to(doc.windowClass, source), reports);
    };
    if (!in.order.isEmpty()) chooseItem(reports->cmb_index1, in.order);
    if (!in.islemturu.isEmpty()) chooseItem(reports->cmb_islemturu, in.islemturu);
    const auto setDate = [reports](const char* name, const QDate& date) {
        QLineEdit* edit = reports->edits.value(QString::fromLatin1(name));
        if (edit && date.isValid()) edit->setText(date.toString(QStringLiteral("dd.MM.yyyy")));
    };
    setDate("edt_islemtarihi1", in.from);
    setDate("edt_islemtarihi2", in.to);
    // A listed row opens the document it came from, in the window that keeps it.
    shell::ModuleOpener* opener = &r.opener;
    reports->openSourceDocument = [reports, opener](const SourceDocument& document) {
        shell::SourceDocumentRequest source;
        source.evrakkayitno = document.key;
        opener->open(shell::WindowRequest::to(document.windowClass, source), reports);
    };
    // A caller that preset the criteria lists before the window shows.
    if (in.listAtOnce) reports->Listele1Click();
    return reports;
}

/// The account picker as the shell's windows ask for it: the chosen code, none when nothing was chosen.
std::optional<QString> pickAccountCode(shell::Session& session, Messages& messages, QWidget* parent,
                                       const QString& caption = {})
{
    AccountPickRequest request;
    request.caption = caption;
    const std::optional<AccountPick> card = pickAccount(session, messages, parent, request);
    if (!card) return std::nullopt;
    return card->carikod;
}

/// The notes and attachments windows belong to the shell; their account
/// search and the account summary are the accounts' own.
void extendShellWindows(shell::ModuleOpener& opener)
{
    opener.extendWindow(shell::NotesWindowRequest::kWindowClass, [](QDialog& w, const shell::ModuleRequest& r) {
        auto* notes = qobject_cast<shell::Tfrm_notlar*>(&w);
        if (!notes) return;
        shell::Session& session = r.session;
        Messages& messages = r.messages;
        shell::ModuleOpener& windows = r.opener;
        notes->pickAccount = [&session, &messages](QWidget* parent, const QString& caption) {
            return pickAccountCode(session, messages, parent, caption);
        };
        notes->showAccountSummary = [notes, &windows](const QString& carikod) {
            windows.open(AccountSummaryRequest{carikod}, notes);
        };
    });
    opener.extendWindow(shell::AttachmentsWindowRequest::kWindowClass, [](QDialog& w, const shell::ModuleRequest& r) {
        auto* attachments = qobject_cast<shell::Tfrm_dosyayonetimi*>(&w);
        if (!attachments) return;
        shell::Session& session = r.session;
        Messages& messages = r.messages;
        attachments->pickAccount = [&session, &messages](QWidget* parent) {
            return pickAccountCode(session, messages, parent);
        };
    });
}

}  // namespace

void wireLedgerWindow(Tfrm_cari_hareket& ledger, shell::ModuleOpener& opener)
{
    // The window's session and messages outlive every hook it holds.
    shell::Session& session = ledger.session();
    Messages& messages = ledger.messages();
    Tfrm_cari_hareket* window = &ledger;
    ledger.setOpener(&opener);
    ledger.pickAccount = [window, &session, &messages](const QString& caption, const QString& presetCode) {
        return pickLedgerAccount(session, messages, window, caption, presetCode);
    };
}

void wireAccountReports(Tfrm_rehberrapor& reports, shell::ModuleOpener& opener)
{
    Tfrm_rehberrapor* window = &reports;
    shell::ModuleOpener* windows = &opener;
    // The ledger of a listed card: all its currencies, behind the ledger's rights row.
    reports.openLedger = [window, windows](const QString& carikod, const QString& cariunvan) {
        windows->open(LedgerWindowRequest{carikod, cariunvan, {}, false}, window);
    };
    // "Tüm Listeye Tek Seferde Aynı Mail Gönder": the program's e-mail window, the user sends from there.
    reports.showMail = [window, windows](const QString& to, const QString& subject, const QString& attachment,
                                         const QString& body) {
        shell::EmailWindowRequest request{to, subject, attachment, body};
        request.replacesRecipient = true;
        windows->open(request, window);
    };
}

void wireAccountCard(Tfrm_firma_girisi& card, shell::ModuleOpener& opener)
{
    shell::Session& session = card.session();
    Messages& messages = card.messages();
    Tfrm_firma_girisi* window = &card;
    card.setOpener(&opener);
    card.firmaadi_ara = [window, &session, &messages](bool personelHaric) {
        AccountPickRequest request;
        request.personelHaric = personelHaric;
        const std::optional<AccountPick> card = pickAccount(session, messages, window, request);
        if (!card) return std::optional<QString>();
        return std::optional<QString>(QString::number(card->firmaKodu));
    };
    card.pickLedgerCode = [window, &session, &messages]() -> std::optional<QString> {
        const std::optional<ledger::ChartAccount> account = ledger::pickLedgerAccount(session, messages, window);
        if (!account) return std::nullopt;
        return account->muhasebekodu;
    };
}

void registerAccountWindows(shell::ModuleOpener& opener)
{
    // The account cards ask the "cari" right from every window that opens them.
    opener.registerWindow(
        AccountCardsRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* card = new Tfrm_firma_girisi(r.session, r.messages, r.parent);
            wireAccountCard(*card, r.opener);
            return card;
        },
        QStringLiteral("cari"));
    opener.registerWindow(LedgerWindowRequest::kWindowClass, ledgerWindow, LedgerWindowSettings::kWindowKey);
    opener.registerWindow(
        AccountSummaryRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* summary = new Tfrm_firmabilgisi(r.session, r.messages, r.parent);
            summary->firmabilgisi_carikod = r.input<AccountSummaryRequest>().carikod;
            return summary;
        },
        QStringLiteral("cari"));
    opener.registerWindow(QStringLiteral("Tfrm_karaliste"), [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_karaliste(r.session, r.messages, r.parent);
        shell::Session& session = r.session;
        Messages& messages = r.messages;
        window->pickAccount = [window, &session, &messages]() -> std::optional<Tfrm_karaliste::PickedAccount> {
            const std::optional<AccountPick> card = pickAccount(session, messages, window);
            if (!card) return std::nullopt;
            return Tfrm_karaliste::PickedAccount{card->carikod, card->firmaAdi,
                                                 card->row.text(QStringLiteral("ILGILI"))};
        };
        return window;
    });
    // The quick entry is gated by the opening document window's gate and its
    // `EKISLEMYAP`; the saved card's code goes back to its account box.
    opener.registerRecordWindow(QuickAccountEntryRequest::kWindowClass, [](const shell::ModuleRequest& r) -> QDialog* {
        auto* entry = new Tfrm_insertsqlcari(r.session, r.messages, r.parent);
        const auto created = r.input<QuickAccountEntryRequest>().created;
        if (created)
            QObject::connect(entry, &QDialog::accepted, entry, [entry, created] { created(entry->savedCode()); });
        return entry;
    });
    opener.registerWindow(MovementReportsRequest::kWindowClass, movementReports, QStringLiteral("cari hareket rapor"));
    extendShellWindows(opener);
    opener.registerWindow(
        AccountReportsRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* reports = new Tfrm_rehberrapor(r.session, r.messages, r.parent);
            wireAccountReports(*reports, r.opener);
            return reports;
        },
        QStringLiteral("cari rapor"));
    // "Haciz Takip": the seizure register; the menu checks "haciztakip".
    opener.registerWindow(QStringLiteral("Tfrm_haciztakip"), [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_haciztakip(r.session, r.messages, r.parent);
        window->setOpener(&r.opener);
        return window;
    });
}

}  // namespace nor::accounts
