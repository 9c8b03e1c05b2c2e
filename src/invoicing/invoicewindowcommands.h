#pragma once

#include "invoiceheaderlookups.h"
#include "logincontext.h"
#include "rights.h"

#include "requests/accountrequests.h"
#include "requests/invoicerequests.h"
#include "requests/ledgerrequests.h"
#include "requests/messagingrequests.h"
#include "requests/orderrequests.h"
#include "requests/portfoliorequests.h"
#include "requests/shellrequests.h"
#include "requests/stockrequests.h"
#include "windowrequest.h"

#include <QString>

#include <functional>
#include <optional>

namespace nor {
class Database;
class Messages;
}  // namespace nor

namespace nor::invoicing {

class InvoiceBrowseList;
struct InvoiceHeader;
class InvoiceWindowController;

/// @brief The invoice window's commands that look at its invoice, account or
/// line and open another window (account ledger and summary, stock
/// movements, serial numbers, notes, record transfer, orders, reports, the
/// stock card …), the manager code, the stock picture, the invoice search
/// and the pick-list files. Each checks the window's rights and entries,
/// shows the refusal and stops, or says which window to open with which
/// values (the request of the window it opens); opening it is the window's
/// work.
class InvoiceWindowCommands {
public:
    // Texts the commands show.
    static const QString kNoAccount;          ///< "Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"
    static const QString kNoNumber;           ///< "Fatura No Boş Gecemezsiniz.Fatura Numarası Vermelisiniz"
    static const QString kNeedsDeliveryNote;  ///< "Faturanın İrsaliyeştirilmesi E Olarak Secilmeli"
    static const QString kWrongManagerCode;   ///< "Yönetici Kodunu Yanlış Girdiniz"
    static const QString kManagerCaption;     ///< "Yönetici Kodu Girin"
    static const QString kManagerPrompt;      ///< " K O D "
    static const QString kManagerPreset;      ///< "######"
    static const QString kTransferCaption;    ///< "İRSALİYELERİ FATURALAŞTIRMA"
    static const QString kManagerSetting;     ///< where the manager code's hash is kept

    InvoiceWindowCommands(Database& db, Messages& messages, shell::LoginContext login, InvoiceWindowController& ctl);

    /// A one-line input box (caption, prompt, initial text); none when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;

    // The invoice's account ("C.H" and "Firma" are the frame's shared commands).
    /// `btn_cari`: the account cards, behind the "cari" module's entry right.
    [[nodiscard]] std::optional<shell::WindowRequest> cariKartlar();
    /// "Yeni Cari Kart Aç": the quick account entry, behind `EKISLEMYAP`.
    [[nodiscard]] std::optional<accounts::QuickAccountEntryRequest> yeniCariKart();
    /// "Siparişler": the account's waiting orders.
    [[nodiscard]] std::optional<orders::OrderListRequest> siparisler();
    /// "Vade Hesapla": the due-date calculation of the account.
    [[nodiscard]] std::optional<portfolio::DueDateRequest> vadeHesapla();

    // Stock movements and the line's stock; `row` is the current line.
    /// "Stok Hareketleri" (F7): the line's stock.
    [[nodiscard]] std::optional<stock::StockMovementsRequest> stokHareketleri(bool listHasRows, int row);
    /// "Carı Tüm Stok Hareketleri" (F8): every stock of the account.
    [[nodiscard]] std::optional<stock::StockMovementsRequest> cariTumStokHareketleri(bool listHasRows);
    /// "Stok Cari Hareketleri" (F9): the line's stock with the account.
    [[nodiscard]] std::optional<stock::StockMovementsRequest> stokCariHareketleri(bool listHasRows, int row);
    /// "Seri No" (Ctrl+S): the serial numbers of the line on this invoice.
    [[nodiscard]] std::optional<stock::SerialWindowRequest> seriNo(bool listHasRows, int row);
    /// "Stok Acıklama-Notları": the notes of the line's stock.
    [[nodiscard]] std::optional<shell::NotesWindowRequest> stokAciklamaNotlari(int row);
    /// "Stok Resmini Göster": the picture file to open, the placeholder when
    /// the stock has none.
    [[nodiscard]] QString stokResmi(int row) const;
    /// "Stok Kartının Tüm Fiyatları".
    [[nodiscard]] std::optional<AllPricesRequest> stokKartininTumFiyatlari(int row);
    /// "Satis Şartları": the sales terms of the line's product group.
    [[nodiscard]] std::optional<stock::SalesTermsRequest> satisSartlari(int row);
    /// `SpeedButton3`: the stock cards, behind the "stok" module's entry right.
    [[nodiscard]] std::optional<shell::WindowRequest> stokKartlari();
    /// "Malzeme Arama" (F12): the detailed material search into the current line.
    [[nodiscard]] std::optional<stock::DetailedSearchRequest> malzemeArama();

    // The invoice.
    /// "Acıklama-Notlar" (Ctrl+N): the invoice's notes.
    [[nodiscard]] std::optional<shell::NotesWindowRequest> aciklamaNotlar();
    /// "Dosya Yönetimi": the files of the stored invoice ("Fatura"); needs
    /// `EKVERIGIR`; none (nothing said) for an invoice not stored.
    [[nodiscard]] std::optional<shell::AttachmentsWindowRequest> dosyaYonetimi();
    /// "Görev Ata": the stored invoice as a task for a staff member, with its
    /// account's contact data; behind `EKVERIGIR`, nothing for an invoice not stored.
    [[nodiscard]] std::optional<shell::TaskWindowRequest> gorevAta();
    /// "Aktarma" (Ctrl+Alt+A): record transfer from this invoice.
    [[nodiscard]] std::optional<orders::DocumentTransferRequest> aktarma(bool listHasRows);
    /// "Çoklu İrsaliye Faturalaştırma".
    [[nodiscard]] std::optional<orders::DocumentTransferRequest> cokluIrsaliyeFaturalastirma(bool listHasRows);
    /// "İrsaliye Faturalaştır": the account's delivery-note lines into this
    /// invoice, which is marked to make its delivery note.
    [[nodiscard]] std::optional<orders::NoteLinesRequest> irsaliyeFaturalastir();
    /// "Nakliye Aktarma": the account's transport jobs not invoiced yet into this invoice.
    [[nodiscard]] std::optional<TransportTransferRequest> nakliyeAktarma(bool listHasRows);
    /// "Fatura Giderleri": the expenses of the stored invoice.
    [[nodiscard]] std::optional<InvoiceExpensesRequest> faturaGiderleri();
    /// "Genel Muhasebe Bilgileri": the invoice's ledger voucher.
    [[nodiscard]] std::optional<ledger::StatementRequest> genelMuhasebeBilgileri();
    /// "Kurlar" (Ctrl+Alt+K).
    [[nodiscard]] std::optional<shell::WindowRequest> kurlar();
    /// "Fatura Raporları" and "Fatura Hareket Raporları" (Shift+F1), each
    /// behind its report module's entry right.
    [[nodiscard]] std::optional<shell::WindowRequest> faturaRaporlari();
    [[nodiscard]] std::optional<shell::WindowRequest> faturaHareketRaporlari();
    /// "Çoklu Secenekleri Düzenle": the pick-list file to open.
    [[nodiscard]] std::optional<QString> cokluSecenekDosyasi(HeaderPickList list);

    /// "Yönetici Kodu": asks for the code; a right one puts the manager
    /// override in force, a wrong one takes it away. Returns whether it is in force.
    bool yoneticiKodu();

    // Due dates and instalments.
    /// "Vade Tarihi Oluştur" (Ctrl+A): line `row`'s due date := today + the
    /// days typed ("Vade Gün Sayısı "); only while the invoice is open.
    bool vadeTarihiOlustur(int row);
    /// "Ödeme Planı Oluştur" (`taksitlendirme`): needs `EKISLEMYAP`; asks,
    /// refuses a second plan, asks the number of instalments and the bank
    /// (`chooseBank`, none when cancelled) and writes the plan. Returns the
    /// status text of a written plan, none otherwise.
    std::optional<QString> odemePlaniOlustur(const std::function<std::optional<InstalmentBank>()>& chooseBank);

    static const QString kNoExtraRight;    ///< "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkİşemYap)"
    static const QString kInstalmentAsk;   ///< "Taksitlendirmek İstiyor musunuz ? "
    static const QString kDueDaysCaption;  ///< "Vade Gün Sayısı "
    /// Whether `typed` is the invoice window's manager code (kept as a
    /// salted hash in the program folder's settings; the installation's
    /// historic code until a manager sets another).
    [[nodiscard]] bool isManagerCode(const QString& typed) const;

    /// The invoice search's choice (`btn_araClick` after the picker): the
    /// invoice to show, found in the list, or the list reduced to it when
    /// the list is short (main-menu parameter 31, parameters 92 or 100).
    [[nodiscard]] std::optional<qint64> faturaAra(qint64 chosen, InvoiceBrowseList& list, bool menuModulesClosed);
    /// "Stok Hakeketinden Fatura Bulma": the invoice of a chosen stock
    /// movement (its document key and kind), when it is an invoice movement
    /// and the list holds it.
    [[nodiscard]] std::optional<qint64> stokHareketindenFatura(const QString& movementCode, const QString& kind,
                                                               InvoiceBrowseList& list);

private:
    [[nodiscard]] bool refuseWithout(shell::Right right, const QString& suffix);
    [[nodiscard]] bool mayEnterModule(const QString& moduleKey);
    /// False, with its message, when the invoice has no number or no account.
    [[nodiscard]] bool hasNumberAndAccount(const InvoiceHeader& h);
    [[nodiscard]] const QString* lineStock(int row) const;

    Database& m_db;
    Messages& m_messages;
    shell::LoginContext m_login;
    InvoiceWindowController& m_ctl;
};

}  // namespace nor::invoicing
