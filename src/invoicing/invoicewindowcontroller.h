#pragma once

#include "defaultaccounts.h"
#include "documentframe.h"
#include "invoicedocument.h"
#include "invoicefollowups.h"
#include "invoiceledgerrows.h"
#include "invoiceline.h"
#include "invoicelineentry.h"
#include "invoiceposting.h"
#include "invoicesave.h"
#include "invoicesettings.h"
#include "invoicesms.h"
#include "logincontext.h"
#include "opendocuments.h"
#include "rights.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace nor {
class Database;
class Messages;
}  // namespace nor

namespace nor::invoicing {

/// The account fields an invoice takes from the chosen card.
struct AccountChoice {
    QString CARIKOD;
    QString CARIUNVAN;
    QString CARIADRES;
    QString VDAIRESI;
    QString VNO;
    // What the card further gives the invoice; a picker that leaves them
    // empty changes none of those header fields.
    QString OZELKOD1{};  ///< the card's special code, into `OZELKOD`
    QString ILI{};
    QString ILCE{};
    QString ILGILI{};           ///< into `SATISTEMSILCISI`
    QString MUSTERITIPI{};      ///< "ALICI", "SATICI", "GİDER": the kind of a new invoice
    QString FKAPALIACIK{};      ///< "KAPALI" or "ACIK": the payment type of a new invoice
    QString CHESAPTURU{};       ///< into `ODEMESEKLI`
    QString HESAPPARABIRIMI{};  ///< into `DOVIZPARABIRIMI`
    QString SEVKADRESI{};
    QString MUHASEBEKODU{};      ///< the sales ledger code
    QString ALIMMUHASEBEKODU{};  ///< the purchase ledger code
    QString SATISFIYATITURU{};   ///< the card's sales price column
    QString ALISFIYATITURU{};    ///< the card's purchase price column
    double ISKONTOORANI = 0.0;
    double KARORANI = 0.0;
    std::optional<double> KDVORANI{};  ///< none: window parameter 2
    double VADEGUNSAYISI = 0.0;
};

/// The bank account the bank picker ("Banka Arama") gives the header.
struct HeaderBank {
    QString BANKAKODU;
    QString BANKAADI;
    QString HESAPTIPI;  ///< "BANKA" or "K.KARTI": the invoice's payment type follows it
    double TAKSITADETI = 0.0;
};

/// The header's text fields the window's boxes write.
enum class HeaderText {
    SatisTemsilcisi,  ///< `SATISTEMSILCISI` (`edt_ilgili`)
    GrupKodu,         ///< `FOZELGRUBU` (`DBComboBox5`)
    OzelKod,          ///< `OZELKOD`
    Aciklama,         ///< `ACIKLAMA` (`edt_aciklama`): "PTT" gives the postal barcode
    OdemeSekli,       ///< `ODEMESEKLI`
    DepoKodu,         ///< `DEPOKODU`
    IrsaliyeNo,       ///< `IRSALIYEO`
    SevkAdresi,       ///< `SEVKADRESI`
    CariAdres,        ///< `CARIADRES`
    VergiDairesi,     ///< `VDAIRESI`
    VergiNo,          ///< `VNO`
    SiparisNo,        ///< `SIPARISNO`
    KasaKodu,         ///< `KASAKODU` typed: the cash box of a cash payment when none is chosen
};

/// The account picker as the window is given it: `typedCode` pre-selects a
/// card; nothing when the user cancelled.
using AccountPicker = std::function<std::optional<AccountChoice>(const QString& typedCode)>;

/// @brief The invoice window's state without its widgets: rights, the 103
/// parameters, the current invoice with its lines and totals, and the
/// commands (new, save, change, cancel, abandon, keep as old invoice,
/// close) on the document frame's cycle, which keeps the lock. Every rule it
/// applies lives in the invoicing rules; this class only calls them.
class InvoiceWindowController : public shell::DocumentFrame {
public:
    /// `events`: the session's document events, which the invoice's save and
    /// removal publish to (none: no other module hears of them).
    InvoiceWindowController(Database& db, Messages& messages, shell::LoginContext login,
                            QDate today = QDate::currentDate(),
                            std::shared_ptr<const shell::DocumentEvents> events = {});

    /// The window's opening: rights on "fatura" and the parameters (the
    /// company's rows, else "SISTEM"), with their fallbacks, and the day's
    /// USD and EURO rates from the rate table. Opens on the company's last
    /// invoice, locked, when it has one.
    void FormShow();
    /// "GM\GMFATURA.txt" as read at the opening under "58-Genel Muhasebe":
    /// lines 1 to 13, keys on 7 to 13; empty with the switch off or without
    /// a readable file (which the opening tells).
    [[nodiscard]] const QList<ledger::DefaultAccount>& defaultAccounts() const { return m_defaultAccounts; }
    /// The day's rates a new invoice takes (`fatura_dolarkuru`,
    /// `fatura_eurokuru`); 0 without a rate row: a rate not known is never 1.
    void setDayRates(double usd, double euro);
    [[nodiscard]] double dayUsdRate() const { return m_dayUsd; }
    [[nodiscard]] double dayEuroRate() const { return m_dayEuro; }
    /// Replaces what FormShow read (tests and callers that already hold them; the rights: setRights).
    void setParameters(const QStringList& values);

    [[nodiscard]] const InvoiceSettings& settings() const { return m_settings; }
    [[nodiscard]] QString parameter(int position) const { return m_settings.value(position); }

    [[nodiscard]] bool hasInvoice() const { return hasDocument(); }
    [[nodiscard]] const InvoiceDocument& invoice() const { return m_doc; }
    [[nodiscard]] const InvoiceHeader& header() const { return m_doc.header; }
    [[nodiscard]] QString statusText() const { return m_status; }
    /// "Son F.No:" + the company's last number, as the new invoice shows it.
    [[nodiscard]] QString lastNumberText() const { return m_lastNumber; }
    /// Lines the last change recomputed (`topla`), by row.
    [[nodiscard]] QList<int> recomputedLines() const { return m_recomputed; }
    [[nodiscard]] const PostingOptions& postingOptions() const { return m_options; }
    void setPostingOptions(const PostingOptions& options) { m_options = options; }

    /// The account picker; the window wires it to "Firma Adı Arama".
    AccountPicker firmaadi_ara;

    /// The window shows an invoice of an account-movement row: "Yeni" and
    /// "Değiştir" are refused there (`text::kFromLedger`).
    void setOpenedFromLedger(bool fromLedger) { m_fromLedger = fromLedger; }
    [[nodiscard]] bool openedFromLedger() const { return m_fromLedger; }

    // Commands.
    /// "Yeni": a new invoice with its defaults and number; `kind` (one of
    /// the six kinds) as the openers of sales, purchase and expense invoices
    /// preset it. Takes `account` (the account card's "Yeni Fatura") when
    /// given, else opens the account picker at once.
    bool Yeni1Click(const QString& kind = {}, const QString& account = {});
    /// The account button, or a code typed in the account box: the picker
    /// decides; a cancelled picker keeps every account field as it was.
    bool chooseAccount(const QString& typedCode = {});
    bool setKind(const QString& kind);
    bool setPaymentType(const QString& paymentType);
    bool setNumber(const QString& number);
    bool setDate(const QDate& date);
    /// Leaving the invoice-date box of a new invoice (`aynifaturavarmi`):
    /// false with the refusal shown when number, date or account is empty
    /// (the command that left the box is abandoned); otherwise true, with
    /// "Bu Fatura Önceden Girilmiş" in the status bar when another invoice
    /// has the same number, date and account.
    bool faturatarihiExit();
    /// The header discount amount `ISKONTO1`.
    bool setHeaderDiscount(double amount);
    /// The invoice's currency and rates. Every line of TL, USD or EURO takes
    /// the rate of its currency into the invoice's currency again and is
    /// recomputed with the totals.
    bool setCurrency(const QString& currency, double usdRate, double euroRate);
    /// What one unit of `currency` is worth in the invoice's currency at the
    /// invoice's rates (TL 1, USD `USDKURU`, EURO `EUROKURU`); none for a
    /// currency without a rate here.
    [[nodiscard]] std::optional<double> lineRate(const QString& currency) const;
    /// "Genel Isk %" (`ISKONTOORANI`): the discount rate new lines start with.
    bool setGeneralDiscountRate(double rate);
    /// The header's VAT rate box (`KDVORANI`): new lines start with it; the
    /// totals replace it by the lines' rate once the invoice has lines.
    bool setHeaderVatRate(std::optional<double> rate);
    /// The due date (`VADETARIHI`); an invalid date empties it.
    bool setDueDate(const QDate& date);
    /// Due days (`vadegunsayisi`): the due date := the invoice date + days.
    bool setDueDays(double days);
    /// Leaving the invoice date: the due date is the invoice date plus the
    /// chosen account's due days. An invoice whose account was not chosen
    /// in this window (a stored one opened for change) keeps its due date.
    bool dueDateFromInvoiceDate();
    /// "Vade Tarihini Manuel Doldur" (`CheckBox2`): the posting keeps the
    /// typed due date instead of the lines' average.
    bool setManualDueDate(bool on);
    /// "Stok Hareketi Olarak İşle" and "Cari Hareket Olarak İşle".
    bool setPostingBoxes(bool stock, bool account);
    /// "Kasa Arama": the cash box of a cash payment; none forgets the choice.
    bool chooseCashBox(const std::optional<CashBox>& box);
    /// The bank picker ("Banka Arama"), filled by the bank subsystem; none
    /// when cancelled. Unset: the header's bank search is not offered.
    std::function<std::optional<HeaderBank>()> pickBank;
    /// "Banka Arama": the picked bank account becomes the header's bank
    /// (code, name, instalments) and its kind the payment type ("Banka",
    /// "K.Kartı"). A cancelled picker changes nothing.
    bool chooseBank();
    bool setBank(const HeaderBank& bank);

    /// A new line for the typed stock code, filled from the stock card.
    bool addLine(const QString& stockCode, double quantity = 1);
    /// The stock code typed into line `row`: the line filled from the card
    /// with a quantity of 1, except a line of transport jobs, which takes
    /// the card's code and name and keeps its quantity, price and the rest.
    bool setStockCode(int row, const QString& stockCode);
    bool setQuantity(int row, double quantity);
    bool setPrice(int row, double price);
    bool setVatRate(int row, double rate);
    bool setLineDiscounts(int row, double first, double second);
    bool removeLine(int row);

    /// Lines for stocks picked in a stock picker, in the order given, each
    /// filled from its card at the current price level, quantity as picked.
    /// Refused while the invoice is locked.
    bool addPickedLines(const std::vector<stock::PickedStock>& picked);
    /// "Barkod Sistemi": a line of `quantity` of the company's stock whose
    /// barcode is `barcode`, filled as a picked stock. False, and nothing
    /// said, when no stock has it or the invoice is locked.
    bool addBarcodeLine(const QString& barcode, double quantity);
    /// A quick-product button: a line of one of stock `stokno`, filled as a
    /// picked stock; a card without VAT takes window parameter 2. False,
    /// and nothing said, without the card or while locked.
    bool addQuickProductLine(const QString& stokno);
    /// "Kopyala": line `row` once more as a new line.
    bool copyLine(int row);
    /// A line of an earlier invoice (the side panel's "S.Fat.Har") as a new
    /// line: stock, quantity, unit, prices, VAT, currency, discount, units
    /// and codes; the currency's rate is this invoice's. Refused while locked.
    bool addLineLike(const InvoiceLine& from);
    /// The texts of the last stock a barcode put on a line, for the status
    /// bar: balance, first sales and purchase price, last change, code, name.
    [[nodiscard]] const QStringList& lastStockTexts() const { return m_lastStockTexts; }

    /// The price level (`ComboBox1`): one of the `STOK` price columns, any
    /// case. Empty: the first sales price, or the first purchase price for
    /// incoming kinds.
    bool setPriceLevel(const QString& level);
    [[nodiscard]] QString priceLevel() const;
    /// The discount and VAT rate of the chosen account (`cariiskontoorani`,
    /// `carikdvorani`); no VAT rate: window parameter 2.
    void setAccountTerms(double discount, std::optional<double> vatRate);
    /// "Faturayı Son Fatura üzerinden Fiyatlandır.": sale lines take the
    /// customer's last sale price.
    void setPriceFromLastSale(bool on) { m_priceFromLastSale = on; }
    /// The answer to "Stok Adı Giriniz" when a card is opened for a typed
    /// code of a line without a name; unset: "STOK ADI".
    std::function<QString()> askStockName;
    /// `oncekifiyatlakarsilastir`: the line against the customer's last
    /// sale price; shows the warning, or takes the last price.
    void oncekifiyatlakarsilastir(InvoiceLine& line);
    /// `caribazlisatbul` (parameter 90): the account's condition for the
    /// line's stock into the line, its quantity kept.
    void applyAccountCondition(InvoiceLine& line);

    /// Opens a stored invoice, locked unless it is still "YENİ FATURA".
    bool open(qint64 key);
    /// "Faturayı İptal Et".
    bool FaturayiIptalEt1Click();
    /// "Sil " (Ctrl+Del): a stored invoice shown locked, after the user's Yes.
    bool btn_silClick() { return SilClick(); }
    /// "İşlemi İptal": abandons a new invoice.
    bool IslemiIptal1Click();
    /// "Faturayı Eski Fatura Olarak Kaydet".
    bool EskiFaturaOlarakKaydet1Click();

    /// The grand total in words, in the invoice's currency (TL when
    /// parameter 36 converts postings to TL, or for `tlPrint`, "TL Fatura
    /// Çıktısı Al", of a USD or EURO invoice: its total at its own rate).
    [[nodiscard]] QString amountInWords(bool tlPrint = false) const;
    /// The average due date the last save computed ("Ortalama Vade", "Gün
    /// Sayısı"): the sales side, or the purchase side's days when only that
    /// ran; "0" and "0" before a save and after another invoice is shown.
    [[nodiscard]] const DueDateAverage& dueAverage() const { return m_dueAverage; }
    /// The invoice was printed with `words` (stored as `TUTARYAZISI`, `FYAZILDI` "E").
    void printed(const QString& words);

    /// Where the customer's SMS of a new invoice goes under "71-Otomatik SMS
    /// Gönder"; none: no SMS.
    InvoiceSmsSender* smsSender = nullptr;
    /// After a save in barcode sale mode (parameters 45 "E" and 42 set): the
    /// next invoice starts at once.
    [[nodiscard]] bool startsNextInvoice() const;

    /// "Ödeme Planına İşle" (`CheckBox9`) and "Genel Hatırlatmaya İşle"
    /// (`CheckBox14`): what "Kaydet" and the change's save make besides the
    /// posting. The save further offers to mark the account's earliest
    /// waiting work-programme row done with the invoice.
    void setFollowUpBoxes(bool paymentPlan, bool reminder);
    /// The line under the grid's cursor: its item name is the reminder's proposed subject.
    void setCurrentLine(int row) { m_currentLine = row; }
    /// A one-line input box (caption, prompt, initial text) for the
    /// reminder's subject; none when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;
    /// The waiting invoice-module tasks of the user's title, one warning
    /// each, on opening the window under parameter 87 (`isprogramionuyarisi`).
    void isprogramionuyarisi();

    // What the window's other commands change through the controller.
    /// A header text box left with `value`. Sales representative and group
    /// code keep their value when the box is left empty; a description
    /// "PTT" on an invoice without special code writes the postal barcode.
    bool setHeaderText(HeaderText field, const QString& value);
    bool setDeliveryNoteDate(const QDate& date);
    /// "İrsaliye Oluştur" (`IRSALIYEOLUSTUR`, "E" or "H"): "E" needs the
    /// delivery-note number and date, and is refused for a note of the same
    /// account, number and date that exists already.
    bool setDeliveryNoteChoice(const QString& choice);
    /// Changes one line and recomputes it and the totals, as the line's post
    /// does; `comparePrice` runs the last-sale comparison first. Refused
    /// while locked.
    bool changeLine(int row, const std::function<void(InvoiceLine&)>& change, bool comparePrice = false);
    /// Gives line `row` another stock through `fill` (the detailed material
    /// search): the serial numbers of the stock it gives up go first, then
    /// the line is recomputed as a changed line.
    bool replaceLineStock(int row, const std::function<void(InvoiceLine&)>& fill);
    /// Changes header amounts and recomputes the totals. Refused while locked.
    bool changeHeader(const std::function<void(InvoiceHeader&)>& change);
    /// After a save: the ledger window follows with the invoice's ledger
    /// lines ("58-Genel Muhasebe" and "88-G.Muhasebe Ekranı ac" both "E", and
    /// the invoice has a ledger code).
    [[nodiscard]] bool opensLedgerAfterSave() const;
    /// Lines built elsewhere (the spreadsheet import), each taking a new
    /// line's defaults under the columns it brings, then recomputed.
    bool addImportedLines(const QList<InvoiceLine>& lines);
    /// Lines another window fills whole, with no stock-card look-up (the
    /// transport jobs' lines): each starts with a new line's defaults,
    /// `fill` writes its columns, then it is posted as a typed line is.
    /// Refused while locked or without `YENIKAYIT`; stops at the line
    /// limit. Returns how many lines were added.
    int addFilledLines(const QList<std::function<void(InvoiceLine&)>>& fills);
    /// The stock whose serial numbers go when line `row` takes `newCode`:
    /// the line's present stock, unless another line of the stored invoice
    /// still holds it (the serials are kept per invoice and stock, not per
    /// line). Empty when nothing is to go.
    [[nodiscard]] QString replacedStockOfLine(int row, const QString& newCode) const;
    /// "Yönetici Kodu" typed right: the credit rule gives way for this window.
    void setManagerOverride(bool on);
    [[nodiscard]] bool managerOverride() const { return m_options.managerOverride; }
    /// "Yeni Yevmiye No Ver" (`CheckBox12`): the next voucher gets a new
    /// number; cleared after every run of the voucher.
    void setNewVoucherNumber(bool on) { m_newVoucherNumber = on; }
    [[nodiscard]] bool newVoucherNumber() const { return m_newVoucherNumber; }
    [[nodiscard]] QDate today() const { return m_today; }
    /// The company, user and day the rules run with, and the session's document events.
    [[nodiscard]] InvoiceContext context() const;
    /// The invoice's day rates, as the window's lines take them; 0 for a
    /// rate the invoice does not have.
    [[nodiscard]] double usdRate() const;
    [[nodiscard]] double euroRate() const;

    static const QString kDeliveryNoteQuestion;
    static const QString kDeliveryNoteNeedsNumber;
    static const QString kDeliveryNoteExists;

    static const QString kLockedCaption;
    static const QString kOpenCaption;
    static const QString kUnsavedQuestion;
    static const QString kAbandonQuestion;
    static const QString kCancelQuestion;
    static const QString kDiscardQuestion;  ///< before the unsaved entry is dropped
    static const QString kDeleteQuestion;   ///< "Bu Faturayı Silmek İstiyormusunuz ? "
    static const QString kChangeQuestion;

protected:
    [[nodiscard]] std::optional<QString> newRefusal() const override;
    /// An invoice open for entry, changed or not, is saved before another one starts.
    [[nodiscard]] bool holdsEntry() const override { return hasDocument() && isOpenForEntry(); }
    bool startNew() override;
    void afterNew() override;
    [[nodiscard]] bool isNewDocument() const override;
    /// "Kaydet" (the frame's): the summary question, the delivery-note
    /// question, every check, the posting with its follow-ups and the online
    /// monitor's row as one unit of work. Closing the window saves an unsaved
    /// new or changed invoice through the same checks, without follow-ups;
    /// when they refuse, the window stays open.
    bool saveEntry(SaveRoad road) override;
    /// The steps after the commit of the last save, each its own: the
    /// customer's SMS of a new invoice under "71-Otomatik SMS Gönder", then,
    /// except at the close, the ledger voucher under "58" as its own unit of
    /// work (its refusal leaves the invoice as saved, once).
    void afterSave(SaveRoad road) override;
    /// "Değiştir" (the frame's) on an invoice open for change: its summary,
    /// then saved and posted again as "Kaydet" does without its question.
    bool saveChange() override;
    bool startChange() override;
    /// A stored invoice shown locked.
    [[nodiscard]] bool removable() const override;
    /// `SILME`, or `KAYIT` for an invoice still new.
    [[nodiscard]] bool mayRemove() const override;
    bool removeStored() override;
    bool abandonNew() override;
    /// The stored invoice again: one taken back for change locked as it was
    /// (its postings were kept), one still new open; a new one never stored goes.
    bool revertEntry() override;
    void closed() override;
    void lockChanged(bool locked) override;

private:
    [[nodiscard]] bool validRow(int row) const;
    [[nodiscard]] bool lineLimitReached();
    void newDefaults(const QString& kind);
    void recompute(int row);
    /// A line the user entered or changed: recomputed, then checked for
    /// the serials its stock needs (parameter 93).
    void posted(int row);
    /// Gives every line the rate of its currency again, recomputes them all.
    /// Rates a line and its purchase price into the invoice's currency.
    void rateLine(InvoiceLine& line) const;
    void rerateLines();
    void totals();
    /// Reads the stored invoice of `key` into the window; false when it is gone.
    bool reload(qint64 key);
    /// `followUps`: "Kaydet" and the change's save make the payment plan,
    /// reminder and work-programme follow-ups; closing the window does not.
    /// `monitored`: "Kaydet" lists the invoice in the online monitor.
    [[nodiscard]] bool saveThroughChecks(bool ask, bool followUps, bool monitored = false);
    /// Asks what the follow-ups need (the reminder's subject, the
    /// work-programme question) before the save's unit of work begins.
    [[nodiscard]] FollowUpChoices followUpChoices();
    [[nodiscard]] InvoiceLine newLine(double quantity) const;
    [[nodiscard]] LineEntryOptions entryOptions(bool picker) const;
    /// A new line from `card` as the pickers fill one; `quick`: a card
    /// without VAT takes parameter 2.
    bool addCardLine(const stock::RecordValues& card, double quantity, bool quick);
    /// `malkodubul`: fills `line` from the card of the typed code; false
    /// (with the message shown) when the line is to be cancelled.
    [[nodiscard]] bool fillTyped(InvoiceLine& line, const QString& code);
    /// Removes the serials of the stock a line gives up (see replacedStockOfLine).
    void removeReplacedSerials(int row, const QString& newCode);
    /// The delivery-note question of the save.
    void askDeliveryNote();
    /// Before a save: a bank or card payment without a bank asks for one.
    void askBank();
    /// `gm_stokkdv` after a save, when the ledger link is on.
    void voucherAfterSave();

    Database& m_db;
    Messages& m_messages;
    shell::LoginContext m_login;
    QList<ledger::DefaultAccount> m_defaultAccounts;
    std::shared_ptr<const shell::DocumentEvents> m_events;
    QDate m_today;
    InvoiceSettings m_settings;
    PostingOptions m_options;
    InvoiceDocument m_doc;
    /// The last committed save, until the steps after its commit ran.
    std::optional<SaveOutcome> m_committed;
    QString m_status;
    QString m_lastNumber;
    QList<int> m_recomputed;
    bool m_fromLedger = false;
    QString m_newKind;     ///< the kind "Yeni" starts the invoice with
    QString m_newAccount;  ///< the account "Yeni" takes at once
    QString m_priceLevel;
    double m_accountDiscount = 0.0;
    std::optional<double> m_accountVat;
    bool m_priceFromLastSale = false;
    bool m_newVoucherNumber = false;
    bool m_kindPreset = false;                         ///< the new invoice's kind came from its opener
    std::pair<QString, QString> m_accountPriceLevels;  ///< sales, purchase price column of the last account
    std::pair<QString, QString> m_accountLedgerCodes;  ///< its sales, purchase ledger code
    bool m_accountPicked = false;                      ///< an account was chosen for the invoice shown
    double m_accountDueDays = 0.0;                     ///< its due days
    DueDateAverage m_dueAverage;
    double m_dayUsd = 0.0;   ///< `fatura_dolarkuru`; 0: the day has none
    double m_dayEuro = 0.0;  ///< `fatura_eurokuru`; 0: the day has none
    bool m_planBox = false;
    bool m_reminderBox = false;
    int m_currentLine = -1;
    QStringList m_lastStockTexts;
};

}  // namespace nor::invoicing
