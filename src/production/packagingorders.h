#pragma once

#include "currencytotals.h"
#include "frameparameters.h"
#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
}

namespace nor::production {

/// The packaging window's switches, read from its window parameters by
/// position. A switch compared with "0", "E" or "H" acts only on exactly that
/// text; the rows 34, 44, 45 and 50 to 53 count as their defaults when empty.
struct PackagingSettings {
    static constexpr int kCount = 57;
    /// The rows "Ekran Parametrelerini Yükle" writes under "ambalaj", in
    /// position order: the order window's rows, with "Birimcarpani x miktar" "E".
    [[nodiscard]] static QList<shell::ParameterDef> definitions();
    /// What an empty row counts as, by position.
    [[nodiscard]] static QHash<int, QString> emptyValues();
    /// Rows whose value is kept in `ACIKLAMA` (the mail name, server and
    /// address); the mail password of row 40 is read only to move it out.
    [[nodiscard]] static QSet<int> longPositions() { return {37, 38, 39}; }
    /// The row that kept the mail password in the clear (in `ACIKLAMA`).
    static constexpr int kMailPasswordRow = 40;

    bool numberByCount = true;                  ///< 50 "H" (or empty): count of the company's orders + 1
    bool creditCheck = false;                   ///< 56 "E": the account's credit limit on a new order
    bool blackListCheck = false;                ///< 57 "E": the black list on a new sales order or quote
    bool zeroPriceAllowed = true;               ///< 18 not "H": a line may have no price
    bool todayOnly = false;                     ///< 45 "E": only today's orders listed
    bool newestFirst = true;                    ///< 55 empty or "E"
    bool ownOnly = false;                       ///< 44 "E": with `KENDIKAYDINIGOR` only the user's orders
    bool maximized = true;                      ///< 4 not "0"
    bool purchaseTotals = true;                 ///< 26 not "H": the purchase total and profit boxes show
    bool stockWordSearch = false;               ///< 35 "E": the stock picker searches inside names
    QString priceFormat;                        ///< 3: the format of the line prices (`TUTAR`, `BIRIMFIYATI`)
    QString searchColumn;                       ///< 36: the order search's first column
    QString vatRate;                            ///< 14: a new order's VAT rate
    QString title = QStringLiteral("SİPARİŞ");  ///< 51: a new order's "Başlık"
    QStringList hiddenLineColumns;              ///< 5 to 11 and 13 "0": line columns left out of sight

    [[nodiscard]] static PackagingSettings fromParameters(const QStringList& values);
};

/// @brief Packaging and plastics orders: a header in the shared order table
/// `SIPARIS` with the packaging lines of `AMBALAJHAREKET` (tied by
/// `SIPARISKAYITNO`). A save checks the order, writes the header as a saved
/// order ("ESKİ SİPARİŞ", "SPRS"), its lines with the header's fields, the
/// header totals and the per-currency totals ("SPR"), both summed over the
/// packaging lines, and removes the order's sector account rows, all in one
/// unit of work. "Faturalaştır" turns a saved order into an invoice posted
/// by the invoice posting, marking the order invoiced in the same unit.
class PackagingOrders {
public:
    static const QString kSaved;          ///< "SİPARİŞ BAŞARIYLA KAYDEDİLDİ."
    static const QString kNoLines;        ///< "Siparişe Hiç Stok Girişi Yapmamışsınız. …"
    static const QString kSecondInvoice;  ///< "U Y A R I   :  Bu Siparişin Bir Faturası Var. …"
    static const QString kConverted;      ///< "Sipariş Faturalaştırıldı. …"
    static const QString kNoted;          ///< "Sipariş İrsaliyeleştirildi. …"
    static const QString kNewOrder;       ///< "YENİ SİPARİŞ"
    static const QString kSavedOrder;     ///< "ESKİ SİPARİŞ"
    static const QString kSalesOrder;     ///< "SATIŞ SİPARİŞİ"
    static const QString kPurchaseOrder;  ///< "ALIM SİPARİŞİ"
    static const QString kSalesQuote;     ///< "SATIŞ TEKLİFİ"

    PackagingOrders(Database& db, shell::LoginContext ctx);
    PackagingOrders(Database& db, shell::LoginContext ctx, PackagingSettings settings);

    [[nodiscard]] static const columns::TableRecords& headers();
    [[nodiscard]] static const columns::TableRecords& lines();
    [[nodiscard]] static QStringList lineGridColumns();
    [[nodiscard]] static QStringList orderTypes();
    [[nodiscard]] static QStringList results();
    [[nodiscard]] const PackagingSettings& settings() const { return m_settings; }

    /// The company's orders (those of every order window), by key; with
    /// `ownOnly` only the user's.
    [[nodiscard]] columns::ListStatement list(bool ownOnly) const;
    /// "Tüm Siparişler": the company's orders oldest first, in the columns of
    /// `allOrdersColumns`; with `ownOnly` only the user's.
    [[nodiscard]] columns::ListStatement allOrders(bool ownOnly) const;
    [[nodiscard]] static QStringList allOrdersColumns();
    /// The company's order of that key alone (the order search's list).
    [[nodiscard]] columns::ListStatement one(qint64 key) const;
    /// A new order's values with its number (not stored yet).
    [[nodiscard]] columns::RecordValues newOrder(const QDateTime& now = QDateTime::currentDateTime()) const;
    /// The number of a new order: the count of the company's orders + 1 (or
    /// the next number no order has) when numbering by count, else
    /// "yymmdd-hhmmss" of the moment.
    [[nodiscard]] QString nextNumber(const QDateTime& now) const;
    /// A new line under the order: its number, date, account, type, discount and VAT rates.
    [[nodiscard]] static columns::RecordValues newLine(const columns::RecordValues& header, const QDate& today);
    [[nodiscard]] std::optional<columns::RecordValues> order(qint64 key) const;
    /// Why a stored order may not be taken back for change here: one another
    /// window wrote (its kind is not "SPRS"), or a cancelled one; empty when it may.
    [[nodiscard]] static QString changeRefusal(const columns::RecordValues& order);
    /// The per-currency totals the last save of an order wrote ("Toplamlar").
    [[nodiscard]] QList<invoicing::CurrencyTotals> currencyTotals(qint64 key) const;
    [[nodiscard]] QList<columns::RecordValues> linesOf(qint64 key) const;

    /// The header totals (`toplama1`) over the packaging lines; no rounding.
    static void totals(columns::RecordValues& header, const QList<columns::RecordValues>& orderLines);
    /// True for the line columns a line's amounts follow from: quantity,
    /// prices, rate, discount and VAT rates.
    [[nodiscard]] static bool pricesLine(const QString& column);
    /// The line's amounts from its quantity and price: the TL unit price
    /// (`TUTAR` × rate, or `TUTAR` from the unit price when `typed` is
    /// `BIRIMFIYATI`), gross, the two cascaded discounts, net, VAT and total,
    /// unrounded. A line without a price keeps the amounts typed in it.
    static void computeLine(columns::RecordValues& line, const QString& typed = {});
    /// The material search: the line takes the stock card's code, name,
    /// unit, brand, group, VAT, currency, quantity 1 and the price of the
    /// card's column `priceColumn` in `TUTAR`, its amounts computed. A TL
    /// line's rate is 1; a USD or EURO line keeps a typed rate, else takes
    /// `dayRate` (`shell::DayRate::lineRate`; none without one).
    static void takeStock(columns::RecordValues& line, const columns::RecordValues& card, const QString& priceColumn,
                          std::optional<double> dayRate = std::nullopt);
    /// The account picker's choice (`FIRMALAR.FIRMA_KODU`): the header
    /// takes the card's code, title, address, tax office, contact, telephone,
    /// fax, e-mail, codes, currency and shipping address. A buyer ("ALICI")
    /// makes a sales order and a seller ("SATICI") a purchase order; returns
    /// the price column the material search then takes (empty: unchanged).
    /// None when the card is not the company's.
    [[nodiscard]] std::optional<QString> takeAccount(columns::RecordValues& header, qint64 firmaKodu) const;
    /// The price column the material search takes for an order type.
    [[nodiscard]] static QString priceColumnFor(const QString& orderType);
    /// The stock card of the company by its key, every price column read.
    [[nodiscard]] std::optional<columns::RecordValues> stockCard(qint64 stockKey) const;
    /// The stock card's price columns the material search may take.
    [[nodiscard]] static QStringList priceColumns();

    /// Checks and writes the order with its lines and totals in one unit of
    /// work. A new order ("YENİ SİPARİŞ" or not stored) is checked against
    /// the credit limit and the black list when the settings ask.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues header, QList<columns::RecordValues> orderLines,
                                            const QDateTime& now = QDateTime::currentDateTime());
    /// The order, its packaging lines and its "SPR" totals.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

    /// "Faturalaştır": refused without invoice number or date, for an order
    /// invoiced before (or whose number, date and account an invoice has),
    /// and when `mayChange` is false (the order is marked with the save).
    /// Otherwise the invoice with one line per packaging line is posted and
    /// the order marked "Olumlu" in one unit of work; the outcome's key is the invoice.
    [[nodiscard]] shell::RecordOutcome toInvoice(qint64 key, bool mayChange,
                                                 const QDateTime& now = QDateTime::currentDateTime());

    /// "İrsaliyeleştir": the saved order becomes a delivery note posted by the
    /// delivery-note posting (its lines and stock rows, the cards recounted)
    /// and the order is marked "Olumlu" with its dispatch filled, all in one
    /// unit of work; the outcome's key is the note. Refused without the
    /// order's delivery-note number or date, without `mayChange`, and for an
    /// order that has a note (by its number or by the note's number, date and
    /// account).
    [[nodiscard]] shell::RecordOutcome toDeliveryNote(qint64 key, bool mayChange,
                                                      const QDateTime& now = QDateTime::currentDateTime());
    /// "Sonraki Sipariş Nosunu Ver": the typed number followed by the count
    /// of the company's orders whose number contains it, plus one.
    [[nodiscard]] QString nextNumberAfter(const QString& typed) const;
    /// "Üst Bilginin Kopayasını Oluştur": every header value of the stored
    /// order under a new key (its number the key, dated today, unlocked); not
    /// stored until saved, and its lines are not copied. None when the order
    /// is not the company's.
    [[nodiscard]] std::optional<columns::RecordValues> headerCopy(qint64 key, const QDate& today) const;
    /// "Sipariş Durumunu  Eski Sipariş Olarak Kaydet": the order marked
    /// "ESKİ SİPARİŞ" without any posting.
    [[nodiscard]] shell::RecordOutcome markSaved(qint64 key);
    /// "Tüm Sipariş Kayıtlarını Kilitle": every order of the company not yet
    /// locked (an empty lock counts as unlocked) is locked; returns how many.
    qint64 lockAll();
    static const QString kCopied;     ///< "Kaydın Kopyası Oluşturuldu. …"
    static const QString kAllLocked;  ///< "Tüm Kayıtlar Kilitlendi."

    /// The delivery-note number a double-click on "İrs.No-Tarihi" proposes: "SIP" + the order number.
    [[nodiscard]] static QString deliveryNumber(const columns::RecordValues& header);

private:
    [[nodiscard]] std::optional<QString> creditRefusal(const columns::RecordValues& header) const;
    [[nodiscard]] std::optional<QString> blackListRefusal(const columns::RecordValues& header) const;

    Database& m_db;
    shell::LoginContext m_ctx;
    PackagingSettings m_settings;
};

}  // namespace nor::production
