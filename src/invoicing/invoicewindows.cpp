#include "invoicewindows.h"

#include "accountpicker.h"
#include "accountwindows.h"
#include "cari_hareket.h"
#include "cari_ozet.h"
#include "dataset.h"
#include "invoicepicker.h"
#include "invoicevocabulary.h"
#include "messages.h"
#include "moduleopener.h"
#include "reportchooserwindow.h"
#include "reportdocument.h"
#include "reportpainter.h"
#include "reportpreviewwindow.h"
#include "reportselection.h"
#include "tfrm_fatura.h"
#include "tfrm_faturagiderleri.h"
#include "tfrm_notlar.h"
#include "tfrm_satissartlari.h"
#include "tfrm_serino.h"
#include "tfrm_stokdetayliarama.h"
#include "tfrm_stokhareketi2_arama.h"
#include "tfrm_stokhareketi_listesi.h"
#include "tfrm_tumfiyatlar.h"
#include "urlopener.h"

#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrinter>

namespace nor::invoicing {

namespace {

double number(const shell::PickedRow& card, const char* field)
{
    return card.number(QString::fromLatin1(field));
}

/// The windows the invoice window opens itself, with their inputs; the
/// others go through the main menu's command and gate.
const QStringList& windowsBuiltHere()
{
    static const QStringList classes{QStringLiteral("Tfrm_cari_hareket"),   QStringLiteral("Tfrm_firmabilgisi"),
                                     QStringLiteral("Tfrm_stokdetayi"),     QStringLiteral("Tfrm_serino"),
                                     QStringLiteral("Tfrm_notlar"),         QStringLiteral("Tfrm_like_arama"),
                                     QStringLiteral("Tfrm_satissartlari"),  QStringLiteral("Tfrm_tumfiyatlar"),
                                     QStringLiteral("Tfrm_faturagiderleri")};
    return classes;
}

bool openHere(shell::Session& session, Messages& messages, shell::ModuleOpener& opener, stock::OpenDocuments& documents,
              Tfrm_fatura* window, const WindowRequest& r)
{
    const auto text = [&r](const char* name) { return r.inputs.value(QString::fromLatin1(name)).toString(); };
    const QString& c = r.windowClass;
    if (c == QLatin1String("Tfrm_cari_hareket")) {
        accounts::Tfrm_cari_hareket ledger(session, messages, window);
        accounts::wireLedgerWindow(ledger, opener);
        ledger.inputs.carikod = text("carikod");
        ledger.inputs.cariunvan = text("cariunvan");
        ledger.exec();
    } else if (c == QLatin1String("Tfrm_firmabilgisi")) {
        accounts::Tfrm_firmabilgisi summary(session, messages, window);
        summary.firmabilgisi_carikod = text("carikod");
        summary.exec();
    } else if (c == QLatin1String("Tfrm_stokdetayi")) {
        stock::Tfrm_stokdetayi list(session, messages, documents, window);
        list.stokdetayi_aktarimhedefi = text("stokdetayi_aktarimhedefi");
        list.hedefKilitli = r.inputs.value(QStringLiteral("hedefKilitli")).toBool();
        list.open(stock::MovementScope{text("sirketkodu"), text("stokno"), text("carikodu")});
        list.exec();
    } else if (c == QLatin1String("Tfrm_serino")) {
        stock::Tfrm_serino serials(session, messages, window);
        stock::SerialInputs& in = serials.inputs;
        in.serino_islemturu = text("serino_islemturu");
        in.serino_tarih = text("serino_tarih");
        in.serino_carikod = text("serino_carikod");
        in.serino_cariunvan = text("serino_cariunvan");
        in.serino_evrakno = text("serino_evrakno");
        in.serino_evrakturu = text("serino_evrakturu");
        in.serino_aciklama = text("serino_aciklama");
        in.serino_sirketkodu = text("serino_sirketkodu");
        in.serino_stokno = text("serino_stokno");
        in.serino_malzemeadi = text("serino_malzemeadi");
        in.serino_marka = text("serino_marka");
        in.serino_evrakkayitno = text("serino_evrakkayitno");
        in.serino_miktar = r.inputs.value(QStringLiteral("serino_miktar")).toInt();
        serials.newestFirst = true;
        serials.exec();
    } else if (c == QLatin1String("Tfrm_notlar")) {
        // The command checked the right the notes of its record need.
        shell::Tfrm_notlar notes(session, messages, window);
        shell::NotesTarget target;
        target.evrakkayitno = r.inputs.value(QStringLiteral("evrakkayitno")).toLongLong();
        target.evrakturu = text("evrakturu");
        target.carikod = text("carikod");
        target.cariunvan = text("cariunvan");
        notes.notes().setTarget(target);
        notes.notes().openRecord();
        notes.exec();
    } else if (c == QLatin1String("Tfrm_like_arama")) {
        stock::Tfrm_like_arama search(session, messages, window, window);
        search.exec();
    } else if (c == QLatin1String("Tfrm_satissartlari")) {
        stock::Tfrm_satissartlari terms(session, messages, window);
        terms.urungrubu = text("urungrubu");
        terms.exec();
    } else if (c == QLatin1String("Tfrm_faturagiderleri")) {
        Tfrm_faturagiderleri expenses(session, messages, window);
        expenses.inputs = Tfrm_faturagiderleri::inputsFrom(r.inputs);
        // The expenses' total goes into the header discount of an invoice open for entry.
        expenses.iskontoKutusu = [window](double total) { window->setHeaderDiscountBox(total); };
        expenses.exec();
    } else if (c == QLatin1String("Tfrm_tumfiyatlar")) {
        Tfrm_tumfiyatlar prices(session, messages, window);
        prices.stokkodu = text("stokkodu");
        prices.exec();
    } else {
        return false;
    }
    return true;
}

InvoiceWindowLinks windowLinks(shell::Session& session, Messages& messages, shell::ModuleOpener& opener,
                               stock::OpenDocuments& documents, Tfrm_fatura* window)
{
    InvoiceWindowLinks links;
    links.windowAvailable = [&opener](const WindowRequest& r) {
        if (windowsBuiltHere().contains(r.windowClass)) return true;
        // Windows that need the invoice's inputs open when the opener can hand
        // them over; until then only those a menu command opens as they are.
        return !r.command.isEmpty() && opener.isAvailable(r.command);
    };
    links.openWindow = [&session, &messages, &opener, &documents, window](const WindowRequest& r) {
        if (openHere(session, messages, opener, documents, window, r)) return true;
        if (r.command.isEmpty() || !opener.isAvailable(r.command)) return false;
        return opener.open(r.command, window) == shell::ModuleOpener::Outcome::Opened;
    };
    links.showReport = [&messages, window](InvoicePrint& print, bool direct) {
        const std::shared_ptr<ReportDocument> document = print.report.prepare();
        if (direct) {
            QPrinter printer;
            ReportPainter::print(*document, printer);
            return;
        }
        ReportPreviewWindow preview(document, &print.report, messages, window);
        preview.exec();
    };
    links.chooseReport = [&session, &messages, window](const QString& location) {
        ReportSelection chosen;
        Tfrm_freeMainForm chooser(session.ctx.programyolu, chosen, messages, window);
        chooser.edt_konum->setText(location);
        chooser.exec();
        return chosen.secilenrapor();
    };
    links.openDocument = [](const QString& path) { return shell::openDocument(path); };
    links.chooseWorkbook = [window] {
        return QFileDialog::getOpenFileName(window, QStringLiteral("Excelden Veri Al"), QString(),
                                            QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    };
    links.inputText = [window](const QString& caption, const QString& prompt,
                               const QString& preset) -> std::optional<QString> {
        bool ok = false;
        // A manager code is never shown as it is typed.
        const QLineEdit::EchoMode echo =
            caption == InvoiceWindowCommands::kManagerCaption ? QLineEdit::Password : QLineEdit::Normal;
        const QString answer = QInputDialog::getText(window, caption, prompt, echo, preset, &ok);
        return ok ? std::optional<QString>(answer) : std::nullopt;
    };
    links.pickInvoice = [&session, &messages, window](const QString& searchColumn) {
        InvoicePickRequest request;
        request.searchColumn = searchColumn;
        const std::optional<InvoicePick> picked = pickInvoice(session, messages, window, request);
        return picked ? QString::number(picked->kayitno) : QStringLiteral("-1");
    };
    links.pickMovement = [&session, &messages, window]() -> std::pair<QString, QString> {
        stock::Tfrm_stokhareketi2_arama picker(session, messages, window);
        const QString key = picker.kayitsec();
        if (key == QLatin1String("-1")) return {key, {}};
        return {key, picker.qry_stokhareketi().asString(QStringLiteral("ISLEMCINSI")).trimmed()};
    };
    links.openQuickMenuModule = [&session, &opener, window](const QString& key) {
        session.ctx.hizlimenu = key;
        opener.OpenQuickMenuModule(window);
    };
    // The e-mail and SMS windows belong to messaging, not built yet: the
    // mail and SMS commands stay off until it registers them.
    return links;
}

}  // namespace

AccountPicker accountPicker(shell::Session& session, Messages& messages, QWidget* parent)
{
    return [&session, &messages, parent](const QString& typedCode) -> std::optional<AccountChoice> {
        accounts::AccountPickRequest request;
        request.carikod = typedCode;
        const std::optional<accounts::AccountPick> picked = accounts::pickAccount(session, messages, parent, request);
        if (!picked) return std::nullopt;
        const shell::PickedRow& card = picked->row;
        const auto text = [&card](const char* field) { return card.text(QString::fromLatin1(field)).trimmed(); };
        AccountChoice c;
        c.CARIKOD = card.text(QStringLiteral("CARIKOD"));
        c.CARIUNVAN = card.text(QStringLiteral("FIRMA_ADI"));
        QStringList address;
        for (const char* f : {"ADRES", "ILCE"}) {
            const QString part = card.text(QString::fromLatin1(f)).trimmed();
            if (!part.isEmpty()) address << part;
        }
        c.CARIADRES = address.join(QStringLiteral(" - "));
        c.VDAIRESI = card.text(QStringLiteral("V_DAIRESI"));
        c.VNO = card.text(QStringLiteral("V_NO"));
        c.OZELKOD1 = text("OZELKOD1");
        c.ILI = text("IL");
        c.ILCE = text("ILCE");
        c.ILGILI = text("ILGILI");
        c.MUSTERITIPI = text("MUSTERITIPI");
        c.FKAPALIACIK = text("FKAPALIACIK");
        c.CHESAPTURU = text("CHESAPTURU");
        c.HESAPPARABIRIMI = text("HESAPPARABIRIMI");
        c.SEVKADRESI = text("SEVKADRESI");
        c.MUHASEBEKODU = text("MUHASEBEKODU");
        c.ALIMMUHASEBEKODU = text("ALIMMUHASEBEKODU");
        c.SATISFIYATITURU = text("SATISFIYATITURU");
        c.ALISFIYATITURU = text("ALISFIYATITURU");
        c.ISKONTOORANI = number(card, "ISKONTOORANI");
        c.KARORANI = number(card, "KARORANI");
        if (!card.value(QStringLiteral("KDVORANI")).isNull()) c.KDVORANI = number(card, "KDVORANI");
        c.VADEGUNSAYISI = number(card, "VADEGUNSAYISI");
        return c;
    };
}

void registerInvoiceWindows(shell::ModuleOpener& opener, stock::OpenDocuments& documents)
{
    opener.registerWindow(QStringLiteral("Tfrm_fatura"),
                          [&documents, &opener](const shell::ModuleRequest& r) -> QDialog* {
                              auto* window = new Tfrm_fatura(r.session, r.messages, r.parent);
                              window->setOpenDocuments(&documents);
                              window->firmaadi_ara = accountPicker(r.session, r.messages, window);
                              window->setLinks(windowLinks(r.session, r.messages, opener, documents, window));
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
    opener.registerWindow(QStringLiteral("Tfrm_faturagiderleri"), [](const shell::ModuleRequest& r) -> QDialog* {
        auto* window = new Tfrm_faturagiderleri(r.session, r.messages, r.parent);
        window->inputs = Tfrm_faturagiderleri::inputsFrom(r.inputs);
        return window;
    });
}

}  // namespace nor::invoicing
