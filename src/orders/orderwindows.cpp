/*
 * Connects the order and delivery-note windows to the module opener and to the pickers, prints and
 * other windows they call. Registration stores a factory per window class; when the opener runs
 * one, it builds the window from the request, hands over the shared open documents and links where
 * the window takes them, and applies what the request presets. The links are small callbacks that
 * open a picker and reduce its result to the value the window needs, with none for a cancelled
 * choice. This keeps the windows themselves free of the pickers' types. The invoice window is
 * registered elsewhere and is only extended here with the order picker.
 */
#include "orderwindows.h"

#include "accountpicker.h"
#include "companypicker.h"
#include "database.h"
#include "documentreportwindow.h"
#include "invoicewindows.h"
#include "layoutprint.h"
#include "ledgerpickers.h"
#include "loginservice.h"
#include "messages.h"
#include "moduleopener.h"
#include "notepicker.h"
#include "orderpicker.h"
#include "orderprint.h"
#include "ordersvocabulary.h"
#include "ordervaluepicker.h"
#include "pickerwindow.h"
#include "reportpreviewwindow.h"
#include "requests/invoicerequests.h"
#include "requests/orderrequests.h"
#include "requests/shellrequests.h"
#include "stockmovementpicker.h"
#include "tfrm_aktarma.h"
#include "tfrm_fatura.h"
#include "tfrm_irsaliye.h"
#include "tfrm_irsaliyeler.h"
#include "tfrm_kurara.h"
#include "tfrm_siparis.h"
#include "tfrm_sipariskabulrapor.h"
#include "tfrm_sipariskontrol.h"
#include "tfrm_siparisler.h"
#include "urlopener.h"

#include <QInputDialog>

namespace nor::orders {
namespace {

/// The account fields a note takes from the chosen card: the invoice's,
/// with the address as "ADRES ILCE IL".
std::optional<invoicing::AccountChoice> pickAccount(shell::Session& session, Messages& messages, QWidget* parent)
{
    // A cancelled pick returns none before any field is built, so the caller can leave its note's
    // account untouched.
    accounts::AccountPickRequest request;
    request.caption = QStringLiteral("İrsaliye İçin Müşteri-Firma Seciniz");
    const std::optional<accounts::AccountPick> picked = accounts::pickAccount(session, messages, parent, request);
    if (!picked) return std::nullopt;
    const shell::PickedRow& card = picked->row;
    invoicing::AccountChoice c = invoicing::accountChoice(card);
    const auto text = [&card](const char* field) { return card.text(QString::fromLatin1(field)).trimmed(); };
    // Set after accountChoice so that the joined address is the one returned. The three parts are
    // trimmed separately: "Cadde 5 ", "Bornova" and "İzmir" become "Cadde 5 Bornova İzmir".
    c.CARIADRES = text("ADRES") + QLatin1Char(' ') + text("ILCE") + QLatin1Char(' ') + text("IL");
    return c;
}

/// The company picker over the database's companies; the chosen company, or none.
std::optional<shell::CompanyRecord> pickCompanyRecord(shell::Session& session, Messages& messages, QWidget* parent)
{
    // Filled inside the guarded call. When reading the companies fails, the error is reported
    // there and none is returned, so the picker does not open on an empty list that would look
    // like a database without companies.
    QList<shell::CompanyRecord> offered;
    if (!runReportingErrors(
            messages, [&] { offered = shell::LoginService(session.db, session.db.defaultTransaction()).companies(); }))
        return std::nullopt;
    return shell::pickCompany(session, messages, parent, offered);
}

/// The company picker's chosen code, or none.
std::optional<QString> pickDatabaseCompany(shell::Session& session, Messages& messages, QWidget* parent)
{
    // Reduces the chosen record to its code, for callers that have no use for the rest of the
    // record.
    const std::optional<shell::CompanyRecord> picked = pickCompanyRecord(session, messages, parent);
    if (!picked) return std::nullopt;
    return picked->code;
}

/// The order picker as the document windows take it: the chosen order's number, none when nothing was chosen.
std::function<std::optional<QString>()> orderNumberPicker(shell::Session& session, Messages& messages, QWidget* parent)
{
    // The returned callback runs long after this function has ended. It holds the session and
    // messages by reference and the parent as a plain pointer, so these must outlive the window
    // that keeps it.
    return [&session, &messages, parent]() -> std::optional<QString> {
        const std::optional<OrderPick> pick = pickOrder(session, messages, parent);
        if (!pick) return std::nullopt;
        return pick->row.text(QStringLiteral("SIPARISNO"));
    };
}

// Builds the callbacks a note window keeps. They capture the window as a plain pointer and are
// given back to that same window by the factory, which uses it as the parent of the dialogs they
// open. The session and messages are captured by reference and must live as long as the window.
NoteWindowLinks noteLinks(shell::Session& session, Messages& messages, Tfrm_irsaliye* window)
{
    NoteWindowLinks links;
    links.pickAccount = [&session, &messages, window] { return pickAccount(session, messages, window); };
    links.openDocument = [](const QString& path) { return shell::openDocument(path); };
    links.inputText = [window](const QString& caption, const QString& prompt,
                               const QString& preset) -> std::optional<QString> {
        // The flag separates a cancelled dialog from an accepted empty box: cancel gives none,
        // while OK on an empty box gives an empty string, which lets the user clear a text.
        bool ok = false;
        const QString answer = QInputDialog::getText(window, caption, prompt, QLineEdit::Normal, preset, &ok);
        return ok ? std::optional<QString>(answer) : std::nullopt;
    };
    links.pickNote = [&session, &messages, window](const QString& column) {
        return pickNote(session, messages, window, column);
    };
    links.pickMovementLink = [&session, &messages, window]() -> std::optional<QString> {
        const std::optional<stock::StockMovementPick> pick = stock::pickStockMovement(session, messages, window);
        if (!pick) return std::nullopt;
        // Only the link text of the chosen movement is passed on; the pick's own type stays on
        // this side.
        return pick->link;
    };
    links.pickOrderNumber = orderNumberPicker(session, messages, window);
    // showPrint gets two callbacks: the second builds the form from the stored note, the first
    // shows it. The key, layout and serials choice are copied into the loading callback, which
    // reads the note by its key and so prints what is stored.
    links.printNote = [&session, &messages, window](qint64 key, const QString& layout, bool serials) {
        return shell::showPrint<OrderPrint>(
            messages,
            [&messages, window](OrderPrint& print) {
                // The preview holds a pointer to the print's report. exec blocks until the preview
                // is closed, which keeps the report alive for as long as it is shown.
                ReportPreviewWindow preview(print.report.prepare(), &print.report, messages, window);
                preview.exec();
            },
            [&session, layout, key, serials] {
                Database& db = session.db;
                return noteForm(db, db.defaultTransaction(), session.ctx.aktifsirketkodu, session.ctx.programyolu,
                                layout, key, serials);
            });
    };
    links.pickCompany = [&session, &messages, window] { return pickCompanyRecord(session, messages, window); };
    links.pickValue = [&session, &messages, window](const shell::DistinctValueRequest& request) {
        return pickOrderValue(session, messages, window, request);
    };
    // The rate search depends on the note's date and on its type, which rateKindOf turns into the
    // kind of rate. None leaves the choice of keeping the old rate to the window.
    links.pickRate = [&session, &messages, window](const QString& tarih,
                                                   const QString& irsaliyeturu) -> std::optional<double> {
        const std::optional<ledger::RatePick> chosen =
            ledger::pickDocumentRate(session, messages, window, {tarih, ledger::rateKindOf(irsaliyeturu)});
        if (!chosen) return std::nullopt;
        return chosen->rate;
    };
    return links;
}

/// The account an order takes, with the contact its header keeps.
std::optional<OrderAccount> pickOrderAccount(shell::Session& session, Messages& messages, QWidget* parent)
{
    accounts::AccountPickRequest request;
    request.caption = QStringLiteral("Sipariş İçin Müşteri-Firma Seciniz");
    const std::optional<accounts::AccountPick> picked = accounts::pickAccount(session, messages, parent, request);
    if (!picked) return std::nullopt;
    const shell::PickedRow& card = picked->row;
    const auto text = [&card](const char* field) { return card.text(QString::fromLatin1(field)).trimmed(); };
    OrderAccount a;
    // The contact fields sit beside the card because the order header keeps them as well, which a
    // note does not ask for. The address is joined in the same way as for a note.
    a.card = invoicing::accountChoice(card);
    a.card.CARIADRES = text("ADRES") + QLatin1Char(' ') + text("ILCE") + QLatin1Char(' ') + text("IL");
    a.YETKILI1 = text("YETKILI1");
    a.TEL1 = text("TEL1");
    a.FAX_TEL = text("FAX_TEL");
    a.E_MAIL = text("E_MAIL");
    return a;
}

// The order window's counterpart of noteLinks, with the same lifetimes: the window is captured as
// a pointer, the session and messages by reference.
OrderWindowLinks orderLinks(shell::Session& session, Messages& messages, Tfrm_siparis* window)
{
    OrderWindowLinks links;
    links.pickAccount = [&session, &messages, window] { return pickOrderAccount(session, messages, window); };
    // Returns the order's key, unlike orderNumberPicker, which returns its number. The column is
    // passed on to the picker, so the window decides which one the search starts from.
    links.pickOrder = [&session, &messages, window](const QString& column) -> std::optional<qint64> {
        const std::optional<OrderPick> pick = pickOrder(session, messages, window, column);
        if (!pick) return std::nullopt;
        return pick->kayitno;
    };
    links.pickValue = [&session, &messages, window](const shell::DistinctValueRequest& request) {
        return pickOrderValue(session, messages, window, request);
    };
    links.openDocument = [](const QString& path) { return shell::openDocument(path); };
    // Works as the note's print does: the stored order is read by key in the second callback and
    // shown in a blocking preview by the first.
    links.printOrder = [&session, &messages, window](qint64 key, const QString& layout) {
        return shell::showPrint<OrderPrint>(
            messages,
            [&messages, window](OrderPrint& print) {
                ReportPreviewWindow preview(print.report.prepare(), &print.report, messages, window);
                preview.exec();
            },
            [&session, layout, key] {
                Database& db = session.db;
                return orderForm(db, db.defaultTransaction(), session.ctx.aktifsirketkodu, session.ctx.programyolu,
                                 layout, key);
            });
    };
    return links;
}

/// The transfer window's account and company searches.
void transferPickers(shell::Session& session, Messages& messages, Tfrm_aktarma* window)
{
    // The transfer window tests these callbacks before calling them, so its search buttons do
    // nothing until they are set here. Each returns a bare code, which the window writes into its
    // filter boxes.
    window->pickAccountCode = [&session, &messages, window]() -> std::optional<QString> {
        const std::optional<accounts::AccountPick> picked =
            accounts::pickAccount(session, messages, window, accounts::AccountPickRequest{});
        if (!picked) return std::nullopt;
        return picked->carikod;
    };
    window->pickCompanyCode = [&session, &messages, window] { return pickDatabaseCompany(session, messages, window); };
}

/// The order and delivery-note report windows, each behind its rights row;
/// the account card opens the two document lists on its account.
void registerReportWindows(shell::ModuleOpener& opener)
{
    // Registers one report class. The helper captures the opener by reference and is used within
    // this function only, while the factory it registers lives on and therefore copies the class
    // name and the preset.
    const auto report = [&opener](const QString& windowClass, const QString& rightsKey,
                                  std::function<void(DocumentReportWindow&, const shell::ModuleRequest&)> preset) {
        opener.registerWindow(
            windowClass,
            [windowClass, preset](const shell::ModuleRequest& r) -> QDialog* {
                auto* window = new DocumentReportWindow(r.session, r.messages, windowClass, r.parent);
                // An empty preset is allowed, as the note-lines report shows; calling it unchecked
                // would throw std::bad_function_call.
                if (preset) preset(*window, r);
                return window;
            },
            rightsKey);
    };
    // A request of another type, or one without an account, leaves the report as it opens by
    // itself, with no account set.
    report(reportwindows::kOrders, QStringLiteral("siparis rapor"),
           [](DocumentReportWindow& w, const shell::ModuleRequest& r) {
               if (const auto* request = r.request.as<OrderReportRequest>(); request && !request->carikod.isEmpty())
                   w.presetAccount(request->carikod);
           });
    // The note report names its date column in the preset, where the order report relies on the
    // default of presetAccount.
    report(reportwindows::kNotes, QStringLiteral("irsaliye rapor"),
           [](DocumentReportWindow& w, const shell::ModuleRequest& r) {
               if (const auto* request = r.request.as<NoteReportRequest>(); request && !request->carikod.isEmpty())
                   w.presetAccount(request->carikod, QStringLiteral("irsaliyetarihi"));
           });
    // A pending-stock request presets the report whatever stock code it carries; opened in another
    // way, the report keeps its own start state.
    report(reportwindows::kOrderLines, QStringLiteral("siparis hareket raporu"),
           [](DocumentReportWindow& w, const shell::ModuleRequest& r) {
               if (const auto* request = r.request.as<PendingStockOrdersRequest>())
                   w.presetPendingStock(request->stokkodu);
           });
    report(reportwindows::kNoteLines, QStringLiteral("irsaliye hareket raporu"), {});
    // The dispatch preparation checks the order reports' rights row like the other report windows.
    opener.registerWindow(
        Tfrm_sipariskontrol::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            return new Tfrm_sipariskontrol(r.session, r.messages, r.parent);
        },
        QStringLiteral("siparis rapor"));
    // The order-intake list, behind the order reports' rights row; the account card opens it on its account.
    opener.registerWindow(
        OrderIntakeRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            // The account is preset whenever the request is an intake request, with no test for an
            // empty code.
            auto* window = new Tfrm_sipariskabulrapor(r.session, r.messages, r.parent);
            if (const auto* request = r.request.as<OrderIntakeRequest>()) window->presetAccount(request->carikod);
            return window;
        },
        QStringLiteral("siparis rapor"));
}

}  // namespace

// The factories keep the open documents by reference, so that object must outlive the opener's use
// of them. The opener must already have its event hub, because the pointer returned by events is
// dereferenced at once.
void registerOrderWindows(shell::ModuleOpener& opener, stock::OpenDocuments& documents)
{
    // Invoices deliver the order lines their transferred lines came from with their own save.
    OrderLineLinks::subscribe(*opener.events());
    opener.registerWindow(
        DeliveryNoteWindowRequest::kWindowClass,
        [&documents](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_irsaliye(r.session, r.messages, r.parent);
            // The window is fully wired before it is returned, so its links and shared documents
            // are in place when the opener shows it. The note to show is merely stored in
            // presetNote here; both request types carry a key, and the note request is tried
            // first.
            window->setOpener(&r.opener);
            window->setOpenDocuments(&documents);
            window->setLinks(noteLinks(r.session, r.messages, window));
            window->controller().otherNewNote = r.otherNewDocument;
            // A ledger or report row, or a document made from an order, shows its note.
            if (const auto* note = r.request.as<DeliveryNoteWindowRequest>())
                window->presetNote = note->note;
            else if (const auto* source = r.request.as<shell::SourceDocumentRequest>())
                window->presetNote = source->evrakkayitno;
            return window;
        },
        kNoteModule);
    opener.registerWindow(
        QStringLiteral("Tfrm_siparis"),
        [&documents](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_siparis(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            window->setOpenDocuments(&documents);
            // The links need the window's pointer, so the window is created first and receives
            // them afterwards.
            window->setLinks(orderLinks(r.session, r.messages, window));
            window->controller().otherNewOrder = r.otherNewDocument;
            // The documents a conversion made open in their own windows.
            window->controller().openInvoice = [window](qint64 key) {
                // Opening goes through the order window, which was given the opener above, so the
                // new invoice passes the same route as any window the user opens from the order.
                invoicing::InvoiceWindowRequest invoice;
                invoice.invoice = key;
                window->openWindow(invoice);
            };
            window->controller().openNote = [window](qint64 key) {
                window->openWindow(DeliveryNoteWindowRequest{key});
            };
            return window;
        },
        kOrderModule);
    registerReportWindows(opener);
    // The invoice window's "Sipariş Arama" and its lines' "Sipariş No" pick orders of this subsystem.
    opener.extendWindow(invoicing::InvoiceWindowRequest::kWindowClass,
                        [](QDialog& window, const shell::ModuleRequest& r) {
                            // The extension receives a plain QDialog. The cast checks that it
                            // really is the invoice window, and another type is left unchanged.
                            auto* invoice = qobject_cast<invoicing::Tfrm_fatura*>(&window);
                            if (!invoice) return;
                            // The links are copied, one entry is replaced and the whole set is put
                            // back. Starting from an empty set instead would drop the callbacks
                            // the window already has.
                            invoicing::InvoiceWindowLinks links = invoice->links();
                            links.pickOrderNumber = orderNumberPicker(r.session, r.messages, invoice);
                            invoice->setLinks(std::move(links));
                        });
    opener.registerWindow(
        OrderListRequest::kWindowClass,
        [&documents](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_siparisler(r.session, r.messages, documents, r.parent);
            if (const auto* request = r.request.as<OrderListRequest>()) window->preset(*request);
            return window;
        },
        kOrderModule);
    // The document transfer, behind the gate of its opener (invoice, delivery note, order, money window).
    opener.registerRecordWindow(DocumentTransferRequest::kWindowClass,
                                [&documents](const shell::ModuleRequest& r) -> QDialog* {
                                    auto* window = new Tfrm_aktarma(r.session, r.messages, documents, r.parent);
                                    // The pickers are attached from here so that the transfer
                                    // window itself does not depend on the account and company
                                    // pickers.
                                    transferPickers(r.session, r.messages, window);
                                    // A money window opens it for rows of its own kind.
                                    window->setRowTarget(dynamic_cast<TransferredRowTarget*>(r.parent));
                                    // The preset chooses source and target. A window opened
                                    // without a transfer request has an empty target key, and its
                                    // transfer then ends without copying.
                                    if (const auto* request = r.request.as<DocumentTransferRequest>())
                                        window->preset(*request);
                                    return window;
                                });
    // "İrsaliyeler": the invoice window opens it, behind the invoice window's gate.
    opener.registerRecordWindow(NoteLinesRequest::kWindowClass,
                                [&documents](const shell::ModuleRequest& r) -> QDialog* {
                                    // Null when the window was opened with another request or
                                    // none; an empty request is passed on in that case.
                                    const auto* request = r.request.as<NoteLinesRequest>();
                                    return new Tfrm_irsaliyeler(r.session, r.messages, documents,
                                                                request ? *request : NoteLinesRequest{}, r.parent);
                                });
}

}  // namespace nor::orders
