#pragma once

#include "accountbalance.h"
#include "invoicedocument.h"
#include "invoicewindowcontroller.h"
#include "pickerquery.h"
#include "quicksaleparameters.h"
#include "rights.h"
#include "tablerecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// What the counter remembers of the last account chosen with the picker:
/// it stays for the next sales until another account is picked.
struct QuickSaleAccountTerms {
    double discount = 0.0;  ///< the card's discount rate, added to every line's
    double dueDays = 0.0;   ///< the card's due days, the lines' due days
    double profit = 0.0;
    QString autoStock;  ///< `OTOSTOKKODU`: sold at once when the current line has no stock
};

/// The bank of a card payment, as the bank picker gives it.
struct QuickSaleBank {
    QString code;
    QString name;
};

/// What the status bar shows of the stock a line was filled from.
struct QuickSaleStockInfo {
    double remaining = 0.0;  ///< `KALANSTOKMIKTARI`
    double salesPrice = 0.0;
    double purchasePrice = 0.0;
    QDateTime lastMovement;  ///< `GUNCELLEMETARIHI`
    QString code;
    QString name;
    /// The six status-bar panels.
    [[nodiscard]] QStringList panels() const;
};

/// The outcome of a line entry: stored, or the message that refused it
/// (empty when the road does nothing, as the barcode field with an unknown code).
struct QuickSaleLineOutcome {
    bool stored = false;
    QString problem;
    std::optional<QuickSaleStockInfo> stock;
};

/// The prompts of the "Özel İşlemler" tools that give a value to lines.
enum class LineFilter { All, SameBrand, SameGroup, SameBrandAndGroup };

/// @brief The quick-sale counter (`Tfrm_hizlisatis`) without its window: one
/// sales invoice marked "HIZLI SATIŞ" at a time, its lines entered by
/// barcode, button, code or picker, its totals and tender, and its save.
///
/// Every change of a line stores the line and the re-totalled header in one
/// unit of work. The save posts through the invoice posting (per-currency
/// totals, header, lines, stock rows with the stock cards, the account's
/// debit row, the cash or bank row with its opposite account row, the
/// cached balance) as one unit; the change toggle takes those postings back
/// in one unit. Abandoning or deleting a sale removes it with everything it
/// posted in one unit. Every line is in TL: a USD or EURO stock is sold at
/// the day's rate of the rate table, and refused when the day has none.
class QuickSale {
public:
    static const QString kMarker;              ///< "HIZLI SATIŞ", `ACIKLAMA` of every quick sale
    static const QString kAbandonQuestion;     ///< "Bu Yeni Hızlı Satış Kaydından Vazgeçmek İstiyormusunuz ? "
    static const QString kCloseQuestion;       ///< "Fatura Bilgileri Kaydedilmemiş. Kaydetmek İstiyormusunuz ? "
    static const QString kDeleteQuestion;      ///< the question before "Sil"
    static const QString kSaveQuestion;        ///< "Bu Fatura Bilgilerini Kaydetmek İstiyormusunuz ? "
    static const QString kChangeQuestion;      ///< "Bu Fatura Üzerinde   D E G İ Ş İ K L İ K   Yapmak …"
    static const QString kMaxDiscount;         ///< "Tanımlanan Max. İskonto Oranından Fazla İsk. Yapamazsınız"
    static const QString kEmptyQuantity;       ///< "Miktarı Boş Gecemezsiniz."
    static const QString kEmptyStock;          ///< "Stok Kodu Boş Olmaz"
    static const QString kWrongPayment;        ///< " UYARI .... Farklı Fatura Ödeme Türü Yazamassınız "
    static const QString kLocked;              ///< " UYARI  FATURA KİLİTLİ .... "
    static const QString kNoNumber;            ///< "Fatura No Boş Gecemezsiniz.Fatura Numarası Vermelisiniz"
    static const QString kNoAccount;           ///< "Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"
    static const QString kNoBank;              ///< a card sale without a bank
    static const QString kDuplicateNumber;     ///< "Bu Fatura No Önceden Kullanılmış. …"
    static const QString kSaveFirst;           ///< "Önce Faturayı Kaydetmelisiniz ! "
    static const QString kNotOwnKind;          ///< "Bu Ekranda Yanlızca Fatura (FTR) Kaynaklı …"
    static const QString kCancelled;           ///< "Fatura İPTAL edilmiş. Değişiklik Yapamassınız "
    static const QString kNoRate;              ///< a foreign-currency stock without the day's rate
    static const QString kZeroQuantity;        ///< "Tutarı Miktara Böl" on a line without quantity
    static const QStringList& paymentTypes();  ///< "Kapalı", "Acık", "K.Kartı", "Taksit"
    static const QList<int>& banknotes();      ///< 5, 10, 20, 50, 100, 200

    QuickSale(Database& db, Transaction& tr, InvoiceContext context, QuickSaleParameters parameters);

    [[nodiscard]] bool hasSale() const { return m_hasSale; }
    [[nodiscard]] const InvoiceDocument& sale() const { return m_sale; }
    [[nodiscard]] const InvoiceHeader& header() const { return m_sale.header; }
    [[nodiscard]] const QList<InvoiceLine>& lines() const { return m_sale.lines; }
    [[nodiscard]] bool isNew() const;  ///< the sale is still "YENİ FATURA"
    [[nodiscard]] QuickSaleParameters& parameters() { return m_params; }
    [[nodiscard]] const QuickSaleAccountTerms& accountTerms() const { return m_terms; }

    /// The number a new sale would take now: the invoice window's sales series.
    [[nodiscard]] QString nextNumber();
    /// "Yeni": a new sale with its defaults, its header stored at once.
    void newSale();
    /// Brings a stored quick sale on screen; false when the company has no quick sale of that key.
    bool load(qint64 key);
    /// No sale on screen.
    void clear();

    /// The company's account card of `code`, for the automatic account; none without one.
    [[nodiscard]] std::optional<shell::PickedRow> accountCard(const QString& code);
    /// The account chosen for the sale. `picked`: chosen with the picker,
    /// whose discount, due days and automatic stock are remembered.
    void setAccount(const AccountChoice& card, bool picked, const QString& autoStock = {});
    /// The account's balance in the sale's currency, written to its card.
    accounts::CardBalance balance();
    void setPaymentType(const QString& type);
    void setBank(const QuickSaleBank& bank);
    void setNote(const QString& text);  ///< "Acıklama :" (`OZELKOD`)
    /// "Kdvsız": ticked, the header rate goes to 0 and new lines take no VAT.
    void setZeroVat(bool on);

    // Lines.
    /// The barcode field and the quick buttons: a new line of `quantity`.
    /// An unknown code does nothing (no problem text).
    QuickSaleLineOutcome addByBarcode(const QString& barcode, double quantity);
    /// The stock code typed in the grid (by code, then by barcode), or a
    /// quick button's stock code.
    QuickSaleLineOutcome addByCode(const QString& code, double quantity);
    /// A stock code (`barcode` false: by code, then by barcode) or a barcode
    /// typed into the grid over line `index`, or into its empty last row
    /// (`index` -1, a new line). The line becomes one of that stock with
    /// quantity 1; an unknown code changes nothing and says so.
    QuickSaleLineOutcome typeStock(int index, const QString& text, bool barcode);
    /// A card chosen in a stock picker (its `KAYIT_NO`).
    QuickSaleLineOutcome addCard(qint64 stockKey, double quantity);
    /// A line changed in the grid or by a tool: checked, computed, stored.
    QuickSaleLineOutcome updateLine(int index, const InvoiceLine& changed);
    void removeLine(int index);
    void removeAllLines();
    /// "Aynı Stokların Miktarlarını Birleştir": the first line of each stock
    /// takes the quantity of all, the others go.
    void mergeLines();

    // Totals and tender.
    /// The smallest banknote of 5, 10, 20, 50, 100, 200 above the total; 0 from 200 on.
    [[nodiscard]] static double tenderSuggestion(double total);
    /// The VAT-inclusive unit price the grid shows ("Tutar", `KDVLIFIYAT`).
    [[nodiscard]] static double kdvliFiyat(const InvoiceLine& line);
    /// The change: money handed over less the total, 0 when nothing is handed over.
    [[nodiscard]] double change() const;
    void addMoney(double amount);
    void setMoney(double amount);
    /// "YAPILAN İSKONTO": the discount on the whole sale.
    void setSaleDiscount(double amount);
    /// The wanted total: the sale discount that brings the grand total to `total`.
    void setWantedTotal(double total);
    /// The grand total in words ("… TL", "… TL … Kr").
    [[nodiscard]] QString amountInWords() const;

    // Price tools of the current line.
    QuickSaleLineOutcome kdvDus(int index);
    QuickSaleLineOutcome divideByQuantity(int index);
    QuickSaleLineOutcome setLinePrice(int index, double price);
    /// The card's ten prices of the line's stock (`SATISFIYATI1`-5, `ALISFIYATI1`-5); none without a card.
    [[nodiscard]] std::optional<QList<double>> cardPrices(int index);
    /// "Fiyatları % Olarak Artır".
    QString raisePrices(double rate);
    /// "İskonto Uygula" and its brand and group forms: the lines like the current one get `rate`.
    QString applyDiscount(double rate, LineFilter filter, int current);
    /// "USD Kuru Uygula", "Euro Kuru Uygula".
    QString applyRate(const QString& currency, double rate);
    /// "Kdv Uygula".
    QString applyVat(double rate);

    // Save, change and removal.
    /// The refusals of "Kaydet", all at once; empty when the sale may be posted.
    [[nodiscard]] QStringList saveProblems(const shell::Rights& rights, bool locked);
    /// Posts the sale and leaves it "ESKİ FATURA". Throws
    /// InvoicePostingError or DbError; either way nothing of it stays written.
    accounts::CardBalance post();
    /// The refusal of the change toggle on a posted sale; none when it may be unposted.
    [[nodiscard]] std::optional<QString> changeProblem(const shell::Rights& rights) const;
    /// The first press of "Değiştir": takes the postings back.
    void unpost();
    /// "Faturayı Eski Fatura Olarak Kaydet": the status alone.
    void markOld();
    /// Removes the sale with every row it posted (lines, stock, account,
    /// cash and bank rows, totals, serial numbers) and recounts; one unit.
    void remove();

private:
    [[nodiscard]] InvoiceLine newLine() const;
    /// The first card of `code` in the barcode column (`barcode`) or as a stock number.
    [[nodiscard]] std::optional<stock::RecordValues> findCard(const QString& code, bool barcode) const;
    QuickSaleLineOutcome fillAndStore(const stock::RecordValues& card, double quantity, int index);
    [[nodiscard]] std::optional<QString> lineProblem(const InvoiceLine& line) const;
    void computeLine(InvoiceLine& line) const;
    void retotal();
    /// Stores the header and lines in one unit; on failure the sale on screen is put back.
    void persist(const InvoiceDocument& before);
    /// The same, `undo` putting the sale back on failure.
    void write(const std::function<void()>& undo);
    void storeHeader();
    /// After a write that committed: what is stored now, when known.
    void keepStored(bool committed);
    [[nodiscard]] std::optional<double> dayRate(const QString& currency);
    QString changeLines(const std::function<bool(InvoiceLine&)>& change);

    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
    QuickSaleParameters m_params;
    InvoiceDocument m_sale;
    /// The sale as this counter last stored it (keys filled in), so a change
    /// writes only what differs without reading the lines back; unknown
    /// after a load, a posting, a failed write or a write inside a caller's unit.
    std::optional<InvoiceDocument> m_stored;
    bool m_hasSale = false;
    QuickSaleAccountTerms m_terms;
    std::optional<double> m_usd;
    std::optional<double> m_euro;
};

}  // namespace nor::invoicing
