// The real-estate window's forms, map link, chosen records, report chooser,
// files, notes, mail and the buttons that lead to the money modules.

#include "accountcard.h"
#include "commandbar.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "reportoutputs.h"
#include "requests/cashbankrequests.h"
#include "requests/messagingrequests.h"
#include "requests/personnelrequests.h"
#include "requests/portfoliorequests.h"
#include "requests/shellrequests.h"
#include "rights.h"
#include "tfrm_emlaklar.h"
#include "urlopener.h"
#include "windowcommand.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

namespace nor::realestate {

using columns::RecordValues;
using shell::Right;

namespace {

/// The kind word of a property record's notes and files.
const QString kNotesKind = QStringLiteral("emlak");

}  // namespace

// Fills the bar and both menus once while the window is being built; menuBar, Diger1, Notlar1 and
// grid must already exist. The handlers read the shown record when they run, not here, so moving
// to another row needs no rewiring.
void TFRM_EMLAKLAR::buildTools(shell::CommandBar* bar, QMenu* report)
{
    QMenu* print = new QMenu(QStringLiteral("Yazdır"), this);
    for (const auto& [caption, name, form] :
         {std::tuple{"Satış Sözleşmesi", "SatisSozlesmesi1", RealEstateForm::SaleContract},
          std::tuple{"Alım Sözleşmesi", "AlimSozlesmesi1", RealEstateForm::PurchaseContract},
          std::tuple{"Kıra Sözleşmesi", "KiraSozlesmesi1", RealEstateForm::RentalContract}}) {
        // The lambda runs long after the loop's temporary tuples are gone, so it captures its own
        // copy of the form and never a reference to the tuple.
        const RealEstateForm f = form;
        shell::addWindowCommand(this, print, QString::fromUtf8(caption), QKeySequence(), [this, f] {
            printForm(f);
        })->setObjectName(QString::fromLatin1(name));
    }
    // insertMenu puts "Yazdır" directly before the menu that Diger1 belongs to; addMenu would put
    // it last.
    menuBar->insertMenu(Diger1->menuAction(), print);
    btn_bilgikarti = bar->add("btn_bilgikarti", QStringLiteral("Emlak Bilgi Kartı Bas"));
    connect(btn_bilgikarti, &QPushButton::clicked, this, [this] { printForm(RealEstateForm::InformationCard); });
    btn_harita = bar->add("btn_harita", QStringLiteral("Harita"), QStringLiteral("Adresi Google Map'de Aç"));
    connect(btn_harita, &QPushButton::clicked, this, [this] { openMap(); });
    btn_mail = bar->add("btn_mail", QStringLiteral("Mail Gönder"));
    linkWindow(btn_mail, shell::EmailWindowRequest::kWindowClass);
    connect(btn_mail, &QPushButton::clicked, this, [this] { MailGonderClick(); });
    // The personnel card of the record's first staff member; without one, every card.
    btn_personel = bar->add("btn_personel", QStringLiteral("Personel Bilgileri  Ctrl+ Alt+E"));
    btn_personel->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    // The request is put together when the lambda is called. A code without a card in the company
    // gives firmakodu 0. When the lookup fails the error is reported and the request still goes
    // out with the code and title, because the result of runReportingErrors is not used here.
    linkWindow(btn_personel, personnel::PersonnelCardRequest::kWindowClass, [this] {
        const RecordValues& r = m_boxes.shown();
        personnel::PersonnelCardRequest request;
        request.carikod = r.text(QStringLiteral("SATICIPERSONELKODU")).trimmed();
        request.cariunvan = r.text(QStringLiteral("SATICIPERSONELADI"));
        if (!request.carikod.isEmpty())
            runReportingErrors(messages(), [&] {
                Database& db = m_session.db;
                request.firmakodu = accounts::accountCardKey(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu,
                                                             request.carikod)
                                        .value_or(0);
            });
        return shell::WindowRequest(request);
    });

    // The money modules on the record's account; each opens through its own gate.
    const auto module = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint,
                            const QString& windowClass, std::function<shell::WindowRequest()> request) {
        // b is a reference to the member pointer, so the new button lands in the member itself.
        // The helper captures by reference, which holds only because it is called within this
        // method; the request lambdas it passes on outlive the call and therefore capture nothing
        // but this.
        b = bar->add(name, text, hint);
        linkWindow(b, windowClass, std::move(request));
    };
    module(btn_kasa, "btn_kasa", QStringLiteral("Kasa"), QStringLiteral("Bu Cari Karta Ait Kasa"),
           cashbank::CashWindowRequest::kWindowClass, [this] {
               const auto [code, title] = partyAccount();
               return shell::WindowRequest(cashbank::CashWindowRequest{code, title});
           });
    module(btn_cek, "btn_cek", QStringLiteral("Çek"), QStringLiteral("Bu Cari Karta Ait Çek"),
           portfolio::ChequeWindowRequest::kWindowClass, [this] {
               const auto [code, title] = partyAccount();
               return shell::WindowRequest(portfolio::ChequeWindowRequest{code, title});
           });
    module(btn_senet, "btn_senet", QStringLiteral("Senet"), QStringLiteral("Bu Cari Karta Ait Senet"),
           portfolio::NoteWindowRequest::kWindowClass, [this] {
               const auto [code, title] = partyAccount();
               return shell::WindowRequest(portfolio::NoteWindowRequest{code, title});
           });
    module(btn_banka, "btn_banka", QStringLiteral("Banka"), QStringLiteral("Bu Cari Karta Ait Banka"),
           cashbank::BankWindowRequest::kWindowClass, [this] {
               const auto [code, title] = partyAccount();
               return shell::WindowRequest(cashbank::BankWindowRequest{code, title});
           });
    // General expenses belong to no account, so this request is empty and partyAccount is not
    // asked.
    module(btn_masraf, "btn_masraf", QStringLiteral("Masraf"), QString(), shell::GeneralExpensesRequest::kWindowClass,
           [] { return shell::WindowRequest(shell::GeneralExpensesRequest{}); });

    shell::addWindowCommand(this, report, QStringLiteral("Secilenleri Getir"), QKeySequence(), [this] {
        SecilenleriGetirClick();
    })->setObjectName(QStringLiteral("SecilenleriGetir1"));
    shell::addWindowCommand(this, report, QStringLiteral("Raporlama"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W),
                            [this] { RaporlamaClick(); })
        ->setObjectName(QStringLiteral("Raporlama1"));
    QAction* files = shell::addWindowCommand(this, report, QStringLiteral("Dosya Yönetimi"), QKeySequence(),
                                             [this] { DosyaYonetimiClick(); });
    files->setObjectName(QStringLiteral("DosyaYonetimi1"));
    // The action runs a handler that checks rights and the record first, so the class of the
    // window it leads to is put on it as a property.
    files->setProperty("opensWindow", shell::AttachmentsWindowRequest::kWindowClass);
    // This is the same action object, not a copy: its enabled state and text are shared with every
    // other place that shows it, and the menu does not take ownership.
    report->addAction(Notlar1);
    // SecilenleriGetirClick collects all selected rows; with single selection it could never
    // return more than one record.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Code and title come from the same side, never mixed. A buyer code of blanks only is trimmed to
// empty and counts as no buyer, so the seller is taken. With neither code filled in, the returned
// code is empty, and callers must accept that.
std::pair<QString, QString> TFRM_EMLAKLAR::partyAccount() const
{
    const RecordValues& r = m_boxes.shown();
    const QString buyer = r.text(QStringLiteral("ALANCARIKODU")).trimmed();
    if (!buyer.isEmpty()) return {buyer, r.text(QStringLiteral("ALANCARIUNVAN"))};
    return {r.text(QStringLiteral("SATANCARIKODU")).trimmed(), r.text(QStringLiteral("SATANCARIUNVAN"))};
}

shell::ReportOutputs& TFRM_EMLAKLAR::outputs()
{
    // The chooser is created on first use and then kept, so settings made on it, such as the
    // preview hook, last until it is cleared. Do not hold the returned reference beyond that
    // point.
    if (!m_outputs) m_outputs = std::make_unique<shell::ReportOutputs>(m_session, messages(), this);
    return *m_outputs;
}

bool TFRM_EMLAKLAR::printForm(RealEstateForm form)
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // The form is made from the stored record by its key, so a record without a positive key has
    // nothing to print. This returns silently, whereas a missing right or a refused form is
    // explained to the user.
    if (!hasRecord() || m_boxes.shown().key <= 0) return false;
    const RecordValues& record = m_boxes.shown();
    if (const std::optional<QString> refused = RealEstatePrints::refusal(form, record)) {
        messages().warning(*refused);
        return false;
    }
    // The key is copied out so that the builder below does not depend on the reference to the
    // shown record.
    const qint64 key = record.key;
    const std::function<void(RealEstatePrint&)> preview = [this](RealEstatePrint& print) {
        if (previewPrint) return previewPrint(print);
        outputs().preview(print);
    };
    return shell::showPrint<RealEstatePrint>(messages(), preview, [&] {
        Database& db = m_session.db;
        auto print = RealEstatePrints::form(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu,
                                            m_session.ctx.programyolu, form, key);
        // The record can be deleted by someone else while it is still on screen. No print then
        // comes back, and the throw turns that into an error instead of passing an empty pointer
        // to the preview.
        if (!print) throw DbError(QStringLiteral("Emlak Kaydı Bulunamadı"));
        return print;
    });
}

bool TFRM_EMLAKLAR::openMap()
{
    if (!hasRecord()) return false;
    // toEncoded percent-encodes everything outside ASCII, so reading the bytes as Latin-1 loses
    // nothing even when the address has Turkish letters.
    const QString address = QString::fromLatin1(RealEstatePrints::mapLink(m_boxes.shown()).toEncoded());
    return openAddress ? openAddress(address) : shell::openWebAddress(address);
}

bool TFRM_EMLAKLAR::SecilenleriGetirClick()
{
    // The list is about to be replaced under the boxes, so this runs only while the record is
    // locked and the list is open.
    if (!isRecordLocked() || !dataset().isOpen()) return false;
    QList<qint64> keys;
    // The keys must be read before the list is reopened, because the selected indexes refer to the
    // rows of the present list. The view's row number is used directly as the dataset's row
    // number.
    const int keyColumn = dataset().fieldIndex(QStringLiteral("KAYITNO"));
    for (const QModelIndex& row : grid->selectionModel()->selectedRows())
        keys << dataset().value(row.row(), keyColumn).toLongLong();
    const std::optional<columns::ListStatement> statement =
        RealEstatePrints::selected(m_session.ctx.aktifsirketkodu, keys);
    // An empty selection gives no statement, and the list stays as it is.
    if (!statement) return false;
    if (!runReportingErrors(messages(), [&] {
            statement->openIn(dataset());
            dataset().fetchAll();
        }))
        return false;
    // Reopening changes which record is current, so the window is brought into step with the new
    // list.
    rowChanged();
    return true;
}

bool TFRM_EMLAKLAR::RaporlamaClick()
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!hasRecord() || m_boxes.shown().key <= 0) return false;
    // The hook is copied into the chooser only when set; an unset one leaves the chooser's own
    // preview in place.
    if (previewPrint) outputs().preview = previewPrint;
    // The chooser takes a list, so the shown record goes in as a list of one: key 42 becomes {42}.
    // The dereference relies on a list with a key always giving a statement.
    return outputs().rapor(*RealEstatePrints::selected(m_session.ctx.aktifsirketkodu, {m_boxes.shown().key}));
}

bool TFRM_EMLAKLAR::DosyaYonetimiClick()
{
    if (!rights().has(Right::EKVERIGIR)) {
        messages().warning(shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki:EkVeriGir)"));
        return false;
    }
    // Files are attached by record key, so a record still being entered cannot have any yet.
    if (!hasRecord() || isNewRecord() || m_boxes.shown().key <= 0) return false;
    const RecordValues& r = m_boxes.shown();
    const auto [code, title] = partyAccount();
    shell::AttachmentsWindowRequest request;
    // The last member is the heading: an EMLAKADI of "A-12" gives "A-12 Nolu Emlak Kaydı".
    request.record = {r.key, kNotesKind, code, title,
                      r.text(QStringLiteral("EMLAKADI")) + QStringLiteral(" Nolu Emlak Kaydı")};
    return openWindow(request);
}

std::optional<shell::NotesTarget> TFRM_EMLAKLAR::notesTarget()
{
    // No target is given until the record has a stored key, since notes are filed under that key
    // together with the same kind word as the files.
    if (!hasRecord() || m_boxes.shown().key <= 0) return std::nullopt;
    const auto [code, title] = partyAccount();
    return shell::NotesTarget{m_boxes.shown().key, kNotesKind, code, title};
}

bool TFRM_EMLAKLAR::MailGonderClick()
{
    if (!hasRecord()) return false;
    const QString buyer = m_boxes.shown().text(QStringLiteral("ALANCARIKODU")).trimmed();
    QString address;
    // Without a buyer code the lookup is skipped and the mail window opens with an empty address.
    // Only a lookup that fails stops the command, after its error has been reported.
    if (!buyer.isEmpty() && !runReportingErrors(messages(), [&] {
            address = RealEstatePrints::accountMail(m_session.db, m_session.db.defaultTransaction(),
                                                    m_session.ctx.aktifsirketkodu, buyer);
        }))
        return false;
    shell::EmailWindowRequest request;
    request.Edit5 = address;
    request.replacesRecipient = true;
    return openWindow(request);
}

}  // namespace nor::realestate
