/*
 * Creates the invoice module's dialogs on request and connects the invoice window to everything
 * outside it. registerInvoiceWindows gives the opener one factory per request kind; the factory
 * builds the window, copies the request's values into it and returns it to the opener. The invoice
 * window also gets a set of links from windowLinks: functions that show pickers, file choosers and
 * reports over that window and hand back plain values, so the window need not know those dialogs.
 * A card chosen in the account picker passes through accountChoice, which turns its row into the
 * fields an invoice takes over.
 */
#include "invoicewindows.h"

#include "accountpicker.h"
#include "companypicker.h"
#include "database.h"
#include "dataset.h"
#include "invoicepicker.h"
#include "invoicesitedialog.h"
#include "invoicevocabulary.h"
#include "ledgerpickers.h"
#include "loginservice.h"
#include "messages.h"
#include "moduleopener.h"
#include "reportchooserwindow.h"
#include "reportdocument.h"
#include "reportpreviewwindow.h"
#include "reportprinter.h"
#include "reportselection.h"
#include "requests/invoicerequests.h"
#include "requests/messagingrequests.h"
#include "requests/shellrequests.h"
#include "stockmovementpicker.h"
#include "tfrm_farkliolan.h"
#include "tfrm_fatura.h"
#include "tfrm_faturadetay.h"
#include "tfrm_faturagiderleri.h"
#include "tfrm_kurara.h"
#include "tfrm_tumfiyatlar.h"
#include "urlopener.h"

#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrinter>

namespace nor::invoicing {

namespace {

double numberInvoiceWindows(const shell::PickedRow& card, const char* field)
{
    return card.number(QString::fromLatin1(field));
}

// The functions hold references to the session, the messages and the opener, so these must outlive
// the window. The window itself is held as a bare pointer, which stays good because the factory
// stores the links in that same window.
InvoiceWindowLinks windowLinks(shell::Session& session, Messages& messages, shell::ModuleOpener& opener,
                               Tfrm_fatura* window)
{
    InvoiceWindowLinks links;
    // Every window the invoice opens goes through the opener, which runs the
    // target's gate; windows of subsystems not built yet stay off until they
    // register.
    links.windowAvailable = [&opener](const shell::WindowRequest& r) { return opener.isAvailable(r); };
    // Only Opened counts as success. Every other outcome reaches the window as false, so it can't
    // tell one reason for not opening from another.
    links.openWindow = [&opener, window](const shell::WindowRequest& r) {
        return opener.open(r, window) == shell::ModuleOpener::Outcome::Opened;
    };
    // The report is prepared once and then either printed or previewed. The direct way uses a
    // default QPrinter, which stands for the system's default printer, and asks nothing here. The
    // preview is given the address of print.report, so the caller's InvoicePrint has to live until
    // exec returns.
    links.showReport = [&messages, window](InvoicePrint& print, bool direct) {
        const std::shared_ptr<ReportDocument> document = print.report.prepare();
        if (direct) {
            QPrinter printer;
            ReportPrinter::print(*document, printer);
            return;
        }
        ReportPreviewWindow preview(document, &print.report, messages, window);
        preview.exec();
    };
    // The result of exec is not read: whatever the chooser left in the selection is the answer.
    // The location is set before exec so that the dialog opens with it.
    links.chooseReport = [&session, &messages, window](const QString& location) {
        ReportSelection chosen;
        Tfrm_freeMainForm chooser(session.ctx.programyolu, chosen, messages, window);
        chooser.edt_konum->setText(location);
        chooser.exec();
        return chosen.secilenrapor();
    };
    links.openDocument = [](const QString& path) { return shell::openDocument(path); };
    // A cancelled file dialog gives a null string, so an empty path means that no workbook was
    // chosen.
    links.chooseWorkbook = [window] {
        return QFileDialog::getOpenFileName(window, QStringLiteral("Excelden Veri Al"), QString(),
                                            QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    };
    // OK with nothing typed and a cancelled dialog are kept apart: the first gives an empty
    // string, the second nullopt.
    links.inputText = [window](const QString& caption, const QString& prompt,
                               const QString& preset) -> std::optional<QString> {
        bool ok = false;
        // A manager code is never shown as it is typed.
        const QLineEdit::EchoMode echo =
            caption == InvoiceWindowCommands::kManagerCaption ? QLineEdit::Password : QLineEdit::Normal;
        const QString answer = QInputDialog::getText(window, caption, prompt, echo, preset, &ok);
        return ok ? std::optional<QString>(answer) : std::nullopt;
    };
    links.pickInvoice = [&session, &messages, window](const QString& searchColumn) -> std::optional<qint64> {
        InvoicePickRequest request;
        request.searchColumn = searchColumn;
        const std::optional<InvoicePick> picked = pickInvoice(session, messages, window, request);
        if (!picked) return std::nullopt;
        return picked->kayitno;
    };
    links.pickMovement = [&session, &messages, window]() -> std::optional<std::pair<QString, QString>> {
        // The chosen movement's source document: its record number and kind.
        const std::optional<stock::StockMovementPick> picked = stock::pickStockMovement(session, messages, window);
        if (!picked) return std::nullopt;
        return std::pair{picked->link, picked->islemCinsi};
    };
    // Answers the position in the list, not the text. The position is found again by the chosen
    // text, so the items must differ: with "A", "B", "A" a choice of the last one would give 0. An
    // empty list answers nullopt without showing a dialog.
    links.chooseItem = [window](const QString& caption, const QStringList& items) -> std::optional<int> {
        if (items.isEmpty()) return std::nullopt;
        bool ok = false;
        const QString chosen = QInputDialog::getItem(window, caption, caption, items, 0, false, &ok);
        if (!ok) return std::nullopt;
        return static_cast<int>(items.indexOf(chosen));
    };
    // The settings are read from the window's controller at the moment of the call, not when the
    // links are built, so the dialog works with the window's present settings.
    links.sitePosting = [&session, &messages, window](const InvoiceHeader& header) {
        InvoiceSiteDialog::santiyecarikayit(session, messages, header, window->controller().settings(), window);
    };
    links.pickValue = [&session, &messages, window](const shell::DistinctValueRequest& request) {
        shell::Tfrm_farkliolan picker(session, messages, window);
        picker.inputs = request;
        return picker.pick();
    };
    // The companies are read before the picker opens. When that read fails, runReportingErrors
    // gives false and the link answers nullopt without opening the picker.
    links.pickCompany = [&session, &messages, window]() -> std::optional<shell::CompanyRecord> {
        QList<shell::CompanyRecord> offered;
        if (!runReportingErrors(messages, [&] {
                offered = shell::LoginService(session.db, session.db.defaultTransaction()).companies();
            }))
            return std::nullopt;
        return shell::pickCompany(session, messages, window, offered);
    };
    links.pickRate = [&session, &messages, window](const QString& tarih,
                                                   const QString& faturaturu) -> std::optional<double> {
        const std::optional<ledger::RatePick> chosen =
            ledger::pickDocumentRate(session, messages, window, {tarih, ledger::rateKindOf(faturaturu)});
        if (!chosen) return std::nullopt;
        return chosen->rate;
    };
    // Unlike the other pickers here, a cancelled choice gives an empty string and not nullopt.
    links.pickLedgerCode = [&session, &messages, window] {
        const std::optional<ledger::ChartAccount> chosen = ledger::pickLedgerAccount(session, messages, window);
        return chosen ? chosen->muhasebekodu : QString();
    };
    // The mail and SMS of the invoice go to the shared dialogs.
    if (opener.isRegistered(shell::EmailWindowRequest::kWindowClass))
        links.showMail = [&opener, window](messaging::EmailHandOver& m) {
            opener.open(shell::EmailWindowRequest{m.Edit5, m.Edit6, m.attachmentPath, m.Memo2}, window);
        };
    // Registration is asked once, while the links of a new window are built, and showSms stays
    // unset when the SMS window is not registered by then. windowAvailable, in contrast, asks the
    // opener at every call.
    if (opener.isRegistered(shell::SmsWindowRequest::kWindowClass))
        links.showSms = [&opener, window](messaging::SmsHandOver& s) {
            opener.open(shell::SmsWindowRequest{s.edt_cepnolari, s.Memo3}, window);
        };
    return links;
}

}  // namespace

// Reads the columns by name from the picked row. Codes and choices that are compared or looked up
// later go through the trimming helper, while code, name and tax fields are taken as the card has
// them.
AccountChoice accountChoice(const shell::PickedRow& card)
{
    const auto text = [&card](const char* field) { return card.text(QString::fromLatin1(field)).trimmed(); };
    AccountChoice c;
    c.CARIKOD = card.text(QStringLiteral("CARIKOD"));
    c.CARIUNVAN = card.text(QStringLiteral("FIRMA_ADI"));
    QStringList address;
    // Blank parts are left out before joining, so the separator stands only between two filled
    // parts: "Cad. 5" and "Merkez" give "Cad. 5 - Merkez", and a card without a district gives
    // "Cad. 5".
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
    c.ISKONTOORANI = numberInvoiceWindows(card, "ISKONTOORANI");
    c.KARORANI = numberInvoiceWindows(card, "KARORANI");
    // A null VAT rate leaves the field as it was created, so a card with no rate stays distinct
    // from a card with a rate of 0.
    if (!card.value(QStringLiteral("KDVORANI")).isNull()) c.KDVORANI = numberInvoiceWindows(card, "KDVORANI");
    c.VADEGUNSAYISI = numberInvoiceWindows(card, "VADEGUNSAYISI");
    return c;
}

// The returned function keeps references to the session and messages and the bare parent pointer,
// so all three must live as long as it can be called. A cancelled pick gives nullopt and no
// half-filled choice.
AccountPicker accountPicker(shell::Session& session, Messages& messages, QWidget* parent)
{
    return [&session, &messages, parent](const QString& typedCode) -> std::optional<AccountChoice> {
        accounts::AccountPickRequest request;
        request.carikod = typedCode;
        const std::optional<accounts::AccountPick> picked = accounts::pickAccount(session, messages, parent, request);
        if (!picked) return std::nullopt;
        return accountChoice(picked->row);
    };
}

// The factories run long after this function has returned, and the invoice factory keeps a
// reference to `documents`, so that object must live as long as the opener can still create
// invoice windows.
void registerInvoiceWindows(shell::ModuleOpener& opener, stock::OpenDocuments& documents)
{
    opener.registerWindow(
        InvoiceWindowRequest::kWindowClass,
        [&documents](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_fatura(r.session, r.messages, r.parent, r.opener.events());
            window->setOpenDocuments(&documents);
            // The new window is itself the parent of the picker, so the picker opens over the
            // invoice and not over the caller's window.
            window->firmaadi_ara = accountPicker(r.session, r.messages, window);
            window->setLinks(windowLinks(r.session, r.messages, r.opener, window));
            // The frame's shared commands ("C.H", "Firma", the quick menu) open through the program's opener.
            window->setOpener(&r.opener);
            const InvoiceWindowRequest request = r.input<InvoiceWindowRequest>();
            window->presetKind = request.newInvoiceKind;
            window->presetAccount = request.carikod;
            window->taksitlisatistanacildi = request.handBack;
            // Record number 0 means that the request names no invoice; presetInvoice is then left
            // untouched instead of pointing at a record 0.
            if (request.invoice != 0) window->presetInvoice = request.invoice;
            // An account-movement row's invoice, shown alone.
            if (const auto* row = r.request.as<shell::SourceDocumentRequest>()) window->ledgerRow = *row;
            // Either source is enough to start a new document: the opener's own flag or the one in
            // the request.
            window->startNewDocument = r.startNewDocument || request.startNew;
            window->otherNewInvoice = r.otherNewDocument;
            return window;
        },
        QStringLiteral("fatura"));
    // "Fatura Hareketleri" of the account card: one account's invoice lines.
    opener.registerWindow(
        InvoiceLinesRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_faturadetay(r.session, r.messages, r.parent);
            window->faturadetay_carikod = r.input<InvoiceLinesRequest>().carikod;
            return window;
        },
        QStringLiteral("fatura hareket raporu"));
    // The windows the invoice window opens for its invoice and lines; each
    // passes its own module's gate, as from every other caller.
    opener.registerWindow(
        InvoiceExpensesRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_faturagiderleri(r.session, r.messages, r.parent);
            window->inputs = r.input<InvoiceExpensesRequest>();
            return window;
        },
        QStringLiteral("fatura"));
    // The price window is registered under the stock module's name, unlike the other windows here
    // that an invoice opens, so the right to invoices alone does not decide on it.
    opener.registerWindow(
        AllPricesRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* prices = new Tfrm_tumfiyatlar(r.session, r.messages, r.parent);
            prices->stokkodu = r.input<AllPricesRequest>().stokkodu;
            return prices;
        },
        QStringLiteral("stok"));
}

}  // namespace nor::invoicing
