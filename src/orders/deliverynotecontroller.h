#pragma once

#include "deliverynotechecks.h"
#include "deliverynoteposting.h"
#include "deliverynotesettings.h"
#include "documentframe.h"
#include "documentheader.h"
#include "documentkeylist.h"
#include "documentlookups.h"
#include "invoicewindowcontroller.h"
#include "logincontext.h"
#include "notedues.h"
#include "opendocuments.h"
#include "rights.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace nor {
class Database;
class Messages;
}  // namespace nor

namespace nor::orders {

/// The account picker as the window is given it: the chosen card, or
/// nothing when the user cancelled.
using NoteAccountPicker = std::function<std::optional<invoicing::AccountChoice>()>;

/// @brief The delivery-note window's state without its widgets: rights, the
/// 73 parameters, the day rates, the note list, the locked and open screen,
/// the current note with its lines and totals, and the commands (new, save,
/// change, cancel, delete, close, the invoice). Every rule it applies lives
/// in the note's rules; this class keeps the window-wide state and calls them.
///
/// A new note's header is stored at "Yeni" ("YENİ İRSALİYE"), so that other
/// users see a note is being entered; its lines and every later change stay
/// in the window until the save writes them with their postings as one unit.
/// "Değiştir" opens a saved note with its postings in place: the next save
/// replaces them, closing without saving leaves the note as it was posted.
/// The cycle ("Yeni", "Kaydet", "Değiştir", "Sil", the close questions) is
/// the document frame's.
class DeliveryNoteController : public shell::DocumentFrame {
public:
    DeliveryNoteController(Database& db, Messages& messages, shell::LoginContext& login,
                           QDate today = QDate::currentDate());

    /// The window's opening: rights on "irsaliye", the parameters (the
    /// company's rows, else "SISTEM"), the day rates under parameter 6, and
    /// the list, standing on its last note, locked unless it is new. While
    /// the opener found another user's note being entered
    /// (`otherNewNote`) the list stays closed.
    void FormShow();
    /// Another user's new note was still being entered when the window
    /// opened: the window starts without a list ("Yeni" still works).
    bool otherNewNote = false;
    void setParameters(const QStringList& values);

    [[nodiscard]] const DeliveryNoteSettings& settings() const { return m_settings; }
    [[nodiscard]] QString parameter(int position) const { return m_settings.value(position); }
    [[nodiscard]] QDate today() const { return m_today; }

    [[nodiscard]] bool hasNote() const { return hasDocument(); }
    [[nodiscard]] const DeliveryNote& note() const { return m_note; }
    [[nodiscard]] const DeliveryNoteHeader& header() const { return m_note.header; }
    [[nodiscard]] QString statusText() const { return m_status; }
    /// The account's TL balance panels of the status bar (`bakiye_hesabi`).
    [[nodiscard]] QStringList balancePanels() const { return m_balancePanels; }
    /// The stock panels after a stock look-up.
    [[nodiscard]] QStringList stockPanels() const { return m_stockPanels; }
    /// The due-date boxes of "Ek Bilgi": "Ortalama Vade" and "Gün Sayısı".
    [[nodiscard]] QString ortalamaVade() const { return m_ortalamaVade; }
    [[nodiscard]] QString gunSayisi() const { return m_gunSayisi; }
    [[nodiscard]] double usdRate() const { return m_rates.usd; }
    [[nodiscard]] double euroRate() const { return m_rates.euro; }
    /// The per-currency totals of the stored note ("Ek Bilgi").
    [[nodiscard]] const QList<invoicing::CurrencyTotals>& currencyTotals() const { return m_totals; }
    invoicing::DocumentKeyList& list() { return m_list; }
    [[nodiscard]] const invoicing::DocumentKeyList& list() const { return m_list; }

    /// "Stok Hareketi Olarak İşle" (starts ticked unless parameter 24 is "0").
    [[nodiscard]] bool stokHareketi() const { return m_options.stokHareketi; }
    void setStokHareketi(bool on) { m_options.stokHareketi = on; }
    /// "Vade Tarihini Manuel Doldur".
    [[nodiscard]] bool vadeManuel() const { return m_options.vadeManuel; }
    void setVadeManuel(bool on) { m_options.vadeManuel = on; }
    /// The price level (`ComboBox1`): a `STOK` price column, any case.
    [[nodiscard]] QString priceLevel() const { return m_priceLevel; }
    void setPriceLevel(const QString& level) { m_priceLevel = level; }

    /// The account picker; the window wires it to "Firma Adı Arama".
    NoteAccountPicker firmaadi_ara;
    /// Opens the invoice window on an invoice made here; set by the window.
    std::function<void(qint64 invoiceKey)> openInvoice;

    // Commands ("Yeni", "Kaydet", "Değiştir", "Sil" and the close are the frame's).
    /// The account button: the picker decides; a cancelled picker changes
    /// nothing, the kept account values included.
    bool btn_carikodClick();
    /// A header box left: the change is refused while the screen is locked.
    bool changeHeader(const std::function<void(DeliveryNoteHeader&)>& change);
    /// The type box: one of the four types or a spelling of one; refused otherwise.
    bool setType(const QString& type);
    /// The payment box: "Acık"/"Acik" or "Kapalı"/"Kapali"; refused otherwise.
    bool setPayment(const QString& payment);
    /// A header discount (`ISKONTO1`) and the totals with it.
    bool setHeaderDiscount(double amount);

    /// A new line for a typed stock code, filled from its card.
    bool addLine(const QString& stockCode, double quantity = 1);
    /// A new line from a card chosen in a stock picker.
    bool addPickedCard(const stock::RecordValues& card, double quantity = 1);
    /// "Barkod Sistemi": a line of one of the company's stock whose barcode
    /// is `barcode`, priced at the price level, its rate from the window's
    /// rates. A barcode of no card or of several: `notetext::kUnknownBarcode`, no line.
    bool addBarcodeLine(const QString& barcode);
    /// Lines for stocks picked in a stock picker's transfer, in order; the
    /// first refused line stops the transfer.
    bool addPickedLines(const std::vector<stock::PickedStock>& picked);
    /// Changes one line and recomputes it and the totals. Refused while locked.
    bool changeLine(int row, const std::function<void(DeliveryNoteLine&)>& change);
    bool setQuantity(int row, double quantity);
    bool setPrice(int row, double price);
    /// Removes a line; the totals follow.
    bool removeLine(int row);
    /// "Secilenleri Sil": the lines of these rows go at once, the totals
    /// follow. Needs `SILME` and the note open for entry; nothing chosen
    /// does nothing. The note's postings change with its save, as always.
    bool removeLines(const QList<int>& rows);

    /// The check of a quantity while it is typed into a line of an outgoing
    /// note (parameters 7 and 8): the stock the line's card holds now,
    /// read once when the typing starts.
    struct TypedQuantityCheck {
        bool applies = false;  ///< an outgoing note and parameter 7 or 8 on
        bool refuses = false;  ///< parameter 8: below zero is refused at the line's post
        double remaining = 0.0;
        /// "Stok Miktarı Eksiye (-) Düşemez" / "… Düşüyor" when the typed
        /// quantity takes the stock below zero; none otherwise or for a text
        /// that is no number yet.
        [[nodiscard]] std::optional<QString> warning(const QString& typed) const;
    };
    [[nodiscard]] TypedQuantityCheck typedQuantityCheck(int row);
    /// "Vade Tarihi Oluştur" on a line: today + the days typed.
    bool vadeTarihiOlustur(int row, const QString& days);
    /// Leaving the invoice box: "E" needs the invoice number and date;
    /// without them "Fatura No ve Tarihini Girmelisiniz" and the box goes
    /// back to "H". False when refused.
    bool checkInvoiceChoice();
    /// "Kdv Düş": the line's price without its VAT.
    bool kdvDus(int row);
    /// "Tüm Fiyatlar": the stock card of the line; none without one.
    [[nodiscard]] std::optional<stock::RecordValues> lineCard(int row);
    /// A "Tüm Fiyatlar" item: the line's price := that price of its card
    /// (`SATISFIYATI1` … `ALISFIYATI5`). Only while the note is open.
    bool takeCardPrice(int row, const QString& column);
    /// "Stok-Cari Bazlı Satış Şartları": the chosen condition's sale and purchase prices.
    bool takeCondition(int row, double salePrice, double purchasePrice);
    /// "En Son  Verilen Fiyatları Kullan": every line of a stock invoiced to
    /// the note's account takes that latest invoice line's price, discounts,
    /// VAT rate and currency rate; returns how many lines changed.
    int lastGivenPrices();
    /// The rate tools of every line: "Fiyatları % Olarak Otomatik Artır"
    /// (price × (rate + 100) / 100), "Toplu İskonto Yap" (first discount),
    /// "Kdv Uygula" (VAT rate). An empty answer is 0; a text that is no
    /// number changes no line.
    enum class LineRate { PriceRaise, Discount, Vat };
    bool applyRate(LineRate tool, const QString& typed);
    /// "Aynı Ürünlerin Miktarlarını Birleştir": the first line of each stock
    /// takes the quantity of all its lines, the others go (whatever their order).
    bool mergeSameStock();
    /// The warning on a new outgoing line whose price differs from what the
    /// account last got the stock for (parameter 12: "1" below it, "2" above
    /// it, "0" never); none when no earlier outgoing movement exists.
    [[nodiscard]] std::optional<QString> previousPriceWarning(const DeliveryNoteLine& line);

    /// "İptal": the button needs `SILME`; the menu item lets a new note go
    /// without it. A new note is abandoned with everything it stored.
    bool IptalClick(bool fromButton);
    /// " Faturalaştır ": the invoice from the saved note, after the question.
    bool Faturalastir1Click();
    /// "İrsaliyeyi İptal Et": a saved note loses its stock rows and its
    /// invoice's account and cash rows (the invoice becomes "İPTAL") and
    /// becomes "İPTAL", in one unit of work.
    bool IrsaliyeyiIptalEt1Click();
    /// "İrsaliyeyi Eski İrsaliye Olarak Kaydet" (`EKISLEMYAP`): "ESKİ İRSALİYE" without postings.
    bool EskiIrsaliyeOlarakKaydet1Click();
    /// "İrsaliye Hızlı Kopyala" (asks first) and "İrsaliyeyi Tersine Kopyala
    /// (Alım-Satım)": a new note "K-" + number in this company, shown open
    /// for its account (the account picker opens) and its save.
    bool HizliKopyalaClick();
    bool TersineKopyala1Click();
    /// "İrsaliyeyi Farklı Şirkete Kopyala" into the company of the code
    /// (the caller picked it): a new note there, not shown. A company kept
    /// in another database gets the copy through `elsewhere` (its
    /// connection); the rights of `pickedCompany` (the company chosen in
    /// the picker, when its code there differs) decide.
    bool copyToCompany(const QString& company, Database* elsewhere = nullptr, const QString& pickedCompany = {});
    /// "Tüm İrsaliyeleri Kilitle" (`TAMYETKI`).
    bool TumIrsaliyeleriKilitle1Click();

    /// Opens a stored note of the company, locked unless it is new.
    bool open(qint64 key);
    /// "İrsaliye Arama": the note the picker returned. Within the open list
    /// the window only moves to it (nothing changes when the list does not
    /// hold it); when the main menu opens modules closed
    /// (`menuModulesClosed`), parameter 56 is "E" or no list is open, the
    /// list is re-opened on that note alone.
    bool showFound(qint64 key, bool menuModulesClosed);
    /// "Stok Hareketinden İrsaliye Bul": moves to the note a stock movement
    /// belongs to, when the list holds it; the list is not re-opened.
    bool showNoteOfMovement(qint64 key);
    /// "Yönetici Kodu": the typed code is the manager code of the settings
    /// file (kept only as a salted hash; the historic code until one is set).
    [[nodiscard]] bool isManagerCode(const QString& typed) const;
    static const QString kManagerSetting;  ///< "Irsaliye/YoneticiKodu"
    bool first();
    bool previous();
    bool next();
    bool last();

    static const QString kCancelNewQuestion;
    static const QString kCancelOldQuestion;
    static const QString kDeleteQuestion;
    static const QString kChangeQuestion;
    static const QString kCloseNewQuestion;
    static const QString kCloseChangedQuestion;
    static const QString kDiscardQuestion;  ///< before the unsaved entry is dropped
    static const QString kNoUsdRate;
    static const QString kNoEuroRate;
    static const QString kAuditEvent;

protected:
    bool startNew() override;
    [[nodiscard]] bool isNewDocument() const override;
    bool saveEntry(SaveRoad road) override;
    void afterSave(SaveRoad road) override;
    bool startChange() override;
    bool removeStored() override;
    void afterRemove() override;
    /// The new note goes with everything it stored; the list's current note is shown.
    bool abandonNew() override;
    /// The note as stored again: a new one open, a saved one locked (the
    /// change kept its postings until its save).
    bool revertEntry() override;
    void lockChanged(bool locked) override;

private:
    [[nodiscard]] DocumentContext context() const;
    [[nodiscard]] bool validRow(int row) const;
    void reload(qint64 key);
    void newDefaults();
    void recompute(DeliveryNoteLine& line) const;
    void totals();
    void refreshBalance();
    /// The checks before a new line is taken: the line limit, then the negative stock.
    [[nodiscard]] bool mayAddLine(const DeliveryNoteLine& line);
    [[nodiscard]] bool lineProblem(const DeliveryNoteLine& line);
    /// Parameters 7 and 8 on an outgoing note: a warning, or the refusal (true).
    [[nodiscard]] bool negativeStock(const DeliveryNoteLine& line);
    /// The stock the line `lineKey` (0: a line not stored yet) may issue:
    /// the card's remaining quantity with what the note's own stored
    /// postings issued of it and its other stored lines do not take again.
    [[nodiscard]] double availableStock(const QString& code, qint64 lineKey);
    [[nodiscard]] DeliveryNoteLine newLine(double quantity) const;
    bool takeLine(DeliveryNoteLine line, const stock::RecordValues& card, invoicing::FillPath path);
    /// The checks of every copy: a saved note shown on a locked screen, `YENIKAYIT`.
    [[nodiscard]] bool mayCopy();
    /// Copies the note shown into `company`; the copy of this company becomes the note shown.
    bool copyShown(const NoteCopy& how);
    void loadRates();

    Database& m_db;
    Messages& m_messages;
    shell::LoginContext& m_login;
    QDate m_today;
    DeliveryNoteSettings m_settings;
    NoteSaveOptions m_options;
    NoteRates m_rates;
    invoicing::DocumentKeyList m_list;
    DeliveryNote m_note;
    QList<invoicing::CurrencyTotals> m_totals;
    QString m_status;
    NoteInvoiceOutcome m_savedInvoice;  ///< what the last save made of the note's invoice
    QStringList m_balancePanels;
    QStringList m_stockPanels;
    QString m_ortalamaVade = QStringLiteral("0");
    QString m_gunSayisi = QStringLiteral("0");
    QString m_priceLevel = QStringLiteral("SATISFIYATI1");
    KeptAccountValues m_kept;
};

}  // namespace nor::orders
