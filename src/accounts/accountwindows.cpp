#include "accountwindows.h"

#include "accountpicker.h"
#include "cari_hareket.h"
#include "cari_ozet.h"
#include "carihareketrapor.h"
#include "carirapor.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "firma_girisi.h"
#include "karaliste.h"
#include "ledgerdatefill.h"
#include "messages.h"
#include "moduleopener.h"
#include "moduleopenergate.h"
#include "rights.h"
#include "tfrm_dosyayonetimi.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include <memory>

namespace nor::accounts {
namespace {

void runModal(QDialog& window)
{
    window.exec();
}

/// The rights gate of a module window: the user's rights row of the module
/// in the company with `FORMGIRISI` "E"; otherwise the refusal is shown.
bool mayEnter(shell::Session& session, Messages& messages, const QString& rightsKey)
{
    try {
        Database& db = session.db;
        const auto decision = shell::ModuleOpenerGate(db, db.defaultTransaction())
                                  .check(session.ctx, shell::GateKind::Standard, rightsKey);
        if (decision.open) return true;
        messages.warning(shell::refusal::kNoEntry);
    } catch (const DbError& e) {
        messages.error(e.message());
    }
    return false;
}

/// Sets a list box to the item that reads as the text, whatever its case.
void chooseItem(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchFixedString);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (box->isEditable())
        box->setCurrentText(text);
}

std::optional<LedgerAccountChoice> pickLedgerAccount(shell::Session& session, Messages& messages, QWidget* parent,
                                                     const QString& presetCode)
{
    AccountPickRequest request;
    request.carikod = presetCode;
    const std::optional<AccountPick> card = pickAccount(session, messages, parent, request);
    if (!card) return std::nullopt;
    return LedgerAccountChoice{card->carikod, card->firmaAdi, card->row.text(QStringLiteral("ILGILI")),
                               card->row.text(QStringLiteral("MUHASEBEKODU")),
                               card->row.text(QStringLiteral("HESAPPARABIRIMI"))};
}

/// The windows of this subsystem another window opens for one account, by
/// class; the rights key of each is its module's.
struct AccountWindowOpener {
    shell::Session& session;
    Messages& messages;
    shell::ModuleOpener& opener;
    WindowShower show;

    void open(QWidget* parent, const QString& windowClass, const QVariantHash& inputs) const
    {
        const auto text = [&inputs](const char* name) { return inputs.value(QString::fromLatin1(name)).toString(); };
        std::unique_ptr<QDialog> window;
        if (windowClass == QLatin1String("Tfrm_cari_hareket")) {
            if (!mayEnter(session, messages, LedgerWindowSettings::kWindowKey)) return;
            // The card gives the account's undated rows today's date before its ledger lists them.
            if (inputs.value(QStringLiteral("fillEmptyDates")).toBool()) {
                try {
                    Database& db = session.db;
                    LedgerDateFill(db, db.defaultTransaction())
                        .fillEmptyDates(AccountRef{session.ctx.aktifsirketkodu, text("carikod")}, QDate::currentDate());
                } catch (const DbError& e) {
                    messages.error(e.message());
                    return;
                }
            }
            auto* ledger = new Tfrm_cari_hareket(session, messages, parent);
            window.reset(ledger);
            wireLedgerWindow(*ledger, opener, show);
            ledger->inputs.carikod = text("carikod");
            ledger->inputs.cariunvan = text("cariunvan");
            ledger->inputs.parabirimi = text("parabirimi");
        } else if (windowClass == QLatin1String("Tfrm_carihareketrapor")) {
            if (!mayEnter(session, messages, QStringLiteral("cari hareket rapor"))) return;
            auto* reports = new Tfrm_carihareketrapor(session, messages, parent);
            window.reset(reports);
            if (inputs.contains(QStringLiteral("cmb_index1"))) chooseItem(reports->cmb_index1, text("cmb_index1"));
            if (inputs.contains(QStringLiteral("cmb_islemturu")))
                chooseItem(reports->cmb_islemturu, text("cmb_islemturu"));
            for (const char* name : {"edt_islemtarihi1", "edt_islemtarihi2"})
                if (QLineEdit* edit = reports->edits.value(QString::fromLatin1(name));
                    edit && inputs.contains(QString::fromLatin1(name)))
                    edit->setText(text(name));
            // An opener that preset the criteria lists before the window shows.
            if (inputs.value(QStringLiteral("listele")).toBool()) reports->Listele1Click();
        } else if (windowClass == QLatin1String("Tfrm_rehberrapor")) {
            if (!mayEnter(session, messages, QStringLiteral("cari rapor"))) return;
            auto* reports = new Tfrm_rehberrapor(session, messages, parent);
            window.reset(reports);
            wireAccountReports(*reports, opener, show);
        } else {
            // The windows of later subsystems (invoices, cash, cheques …) open
            // from here when their modules register them.
            return;
        }
        (show ? show : WindowShower(runModal))(*window);
    }
};

}  // namespace

void wireLedgerWindow(Tfrm_cari_hareket& ledger, shell::ModuleOpener& opener, WindowShower show)
{
    // The window's session and messages outlive every hook it holds.
    shell::Session& session = ledger.session();
    Messages& messages = ledger.messages();
    Tfrm_cari_hareket* window = &ledger;
    ledger.pickAccount = [window, &session, &messages](const QString&, const QString& presetCode) {
        return pickLedgerAccount(session, messages, window, presetCode);
    };
    ledger.showAccountSummary = [window, &session, &messages](const QString& carikod) {
        Tfrm_firmabilgisi summary(session, messages, window);
        summary.firmabilgisi_carikod = carikod;
        summary.exec();
    };
    const AccountWindowOpener windows{session, messages, opener, show};
    ledger.openWindow = [window, windows](const QString& windowClass, const QVariantHash& inputs) {
        windows.open(window, windowClass, inputs);
    };
    ledger.openQuickMenuModule = [window, &opener, &session](const QString& key) {
        session.ctx.hizlimenu = key;
        opener.OpenQuickMenuModule(window);
    };
}

void wireAccountReports(Tfrm_rehberrapor& reports, shell::ModuleOpener& opener, WindowShower show)
{
    Tfrm_rehberrapor* window = &reports;
    const AccountWindowOpener windows{reports.session(), reports.messages(), opener, show};
    // The ledger of a listed card: all its currencies, behind the ledger's rights row.
    reports.openLedger = [window, windows](const QString& carikod, const QString& cariunvan) {
        windows.open(window, QStringLiteral("Tfrm_cari_hareket"),
                     {{QStringLiteral("carikod"), carikod}, {QStringLiteral("cariunvan"), cariunvan}});
    };
}

void wireAccountCard(Tfrm_firma_girisi& card, shell::ModuleOpener& opener, WindowShower show)
{
    shell::Session& session = card.session();
    Messages& messages = card.messages();
    Tfrm_firma_girisi* window = &card;
    card.firmaadi_ara = [window, &session, &messages](bool personelHaric) {
        AccountPickRequest request;
        request.personelHaric = personelHaric;
        const std::optional<AccountPick> card = pickAccount(session, messages, window, request);
        return card ? QString::number(card->firmaKodu) : QStringLiteral("-1");
    };
    card.openQuickMenuModule = [window, &opener, &session](const QString& key) {
        session.ctx.hizlimenu = key;
        opener.OpenQuickMenuModule(window);
    };
    const AccountWindowOpener windows{session, messages, opener, show};
    card.openWindow = [window, windows, &session, &messages](const QString& windowClass, const QVariantHash& inputs) {
        if (windowClass == QLatin1String("Tfrm_dosyayonetimi")) {
            // Attachments are gated by the card's own EKVERIGIR, not by a module row.
            shell::AttachmentTarget target;
            target.evrakkayitno = inputs.value(QStringLiteral("evrakkayitno")).toLongLong();
            target.evrakturu = inputs.value(QStringLiteral("evrakturu")).toString();
            target.carikod = inputs.value(QStringLiteral("carikod")).toString();
            target.cariunvan = inputs.value(QStringLiteral("cariunvan")).toString();
            shell::Tfrm_dosyayonetimi::openForRecord(session, messages, window->rights(), target, window);
            return;
        }
        windows.open(window, windowClass, inputs);
    };
}

void registerAccountWindows(shell::ModuleOpener& opener)
{
    opener.registerWindow(QStringLiteral("Tfrm_firma_girisi"), [&opener](const shell::ModuleRequest& r) -> QDialog* {
        auto* card = new Tfrm_firma_girisi(r.session, r.messages, r.parent);
        wireAccountCard(*card, opener);
        return card;
    });
    opener.registerWindow(QStringLiteral("Tfrm_cari_hareket"), [&opener](const shell::ModuleRequest& r) -> QDialog* {
        auto* ledger = new Tfrm_cari_hareket(r.session, r.messages, r.parent);
        wireLedgerWindow(*ledger, opener);
        ledger->inputs.carikod = r.inputs.value(QStringLiteral("carikod")).toString();
        ledger->inputs.cariunvan = r.inputs.value(QStringLiteral("cariunvan")).toString();
        ledger->inputs.parabirimi = r.inputs.value(QStringLiteral("parabirimi")).toString();
        return ledger;
    });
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
    opener.registerWindow(QStringLiteral("Tfrm_carihareketrapor"), [](const shell::ModuleRequest& r) -> QDialog* {
        return new Tfrm_carihareketrapor(r.session, r.messages, r.parent);
    });
    opener.registerWindow(QStringLiteral("Tfrm_rehberrapor"), [&opener](const shell::ModuleRequest& r) -> QDialog* {
        auto* reports = new Tfrm_rehberrapor(r.session, r.messages, r.parent);
        wireAccountReports(*reports, opener);
        return reports;
    });
}

}  // namespace nor::accounts
