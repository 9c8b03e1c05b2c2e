#pragma once

#include "deliverynotesettings.h"
#include "documentheader.h"
#include "documentkeylist.h"
#include "documentline.h"
#include "invoicelineentry.h"
#include "invoicewindowcontroller.h"
#include "noteinvoice.h"
#include "opendocuments.h"
#include "tablerecord.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace nor {
class Database;
class Messages;
class Transaction;
}  // namespace nor

/// @brief What the account and stock pickers give a delivery note or an
/// order: header fields from the chosen account card, line fields from the
/// chosen stock card with the price level's price, discount and currency.
namespace nor::orders {

/// The values an account pick keeps for the window's later steps: the
/// account's VAT, profit and discount rates and its due days (0 when the
/// card has none; the VAT rate then parameter 2). A cancelled pick keeps
/// those of the last account chosen.
struct KeptAccountValues {
    double kdvOrani = 0.0;
    double karOrani = 0.0;
    double iskontoOrani = 0.0;
    double vadeGunSayisi = 0.0;

    [[nodiscard]] static KeptAccountValues of(const invoicing::AccountChoice& card, int defaultVatRate);
};

/// @brief A stored line as a new line of another document (a transfer): its
/// stock, quantity, prices, currency, discounts and VAT rate stay as the line
/// has them (`keepPrices`); a purchase rate of 0 becomes 1. `stockKey`: the
/// line's stock card in the receiving company.
/// Works for the lines of every document (same column names).
template <typename Line>
[[nodiscard]] stock::PickedStock pickedLine(const Line& l, double quantity, qint64 stockKey)
{
    stock::PickedStock p;
    p.kayitNo = stockKey;
    p.keepPrices = true;
    p.STOKKODU = l.STOKKODU;
    p.MIKTAR = quantity;
    p.ISKONTOORANI2 = l.ISKONTOORANI2;
    p.BIRIM = l.BIRIM;
    p.STOKADI = l.STOKADI;
    p.MARKA = l.MARKA;
    p.KDVORANI = l.KDVORANI;
    p.PARABIRIMI = l.PARABIRIMI;
    p.TUTAR = l.TUTAR;
    p.IKINCIBIRIM = l.IKINCIBIRIM;
    p.BIRIMCARPANI = l.BIRIMCARPANI;
    p.GRUPKODU = l.GRUPKODU;
    p.URETICI = l.URETICI;
    p.ALISBIRIMFIYATI = l.ALISBIRIMFIYATI;
    p.ISKONTOORANI = l.ISKONTOORANI;
    p.ALISISKONTOOARANI = l.ALISISKONTOOARANI;
    p.KARORANI = l.KARORANI;
    p.MODEL = l.MODEL;
    p.RENK = l.RENK;
    p.BARKODKODU = l.BARKODKODU;
    p.STOKTURU = l.STOKTURU;
    p.OTV = l.OTV;
    p.ALISDOVIZKURU = l.ALISDOVIZKURU != 0.0 ? l.ALISDOVIZKURU : 1.0;
    return p;
}

/// The key (`KAYIT_NO`) of the company's stock card with that code; 0 when there is none.
[[nodiscard]] qint64 stockCardKey(Database& db, Transaction& tr, const QString& company, const QString& code);
/// stockCardKey for many codes, each code looked up once: by code,
/// trimmed; a code without a card is not in the map.
[[nodiscard]] QHash<QString, qint64> stockCardKeys(Database& db, Transaction& tr, const QString& company,
                                                   const QStringList& codes);

/// The warnings of a day without a USD or EURO rate.
namespace ratetext {
inline const QString kNoUsd = QStringLiteral("Bugün USD Kuru Girmemişsiniz.Program Kuru 1 Olarak Alacaktır");
inline const QString kNoEuro = QStringLiteral("Bugün EURO Kuru Girmemişsiniz.Program Kuru 1 Olarak Alacaktır");
}  // namespace ratetext

/// The price levels' names: the `STOK` price columns a line may take its price from.
namespace pricelevel {
inline const QString kSatis1 = QStringLiteral("SatisFiyati1");
inline const QString kAlis1 = QStringLiteral("AlisFiyati1");
}  // namespace pricelevel

/// The items of the price-level box, in their order.
[[nodiscard]] QStringList priceLevels();

/// One item of the line menus' "Tüm Fiyatlar" (delivery note and order): a price of the line's stock card.
struct CardPriceItem {
    QString name;           ///< "SatisFiyati1" … "AlisFiyati5"
    QString designCaption;  ///< before a card is read: "Satış Fiyatı 1 :"
    QString key;            ///< Ctrl+1 … Ctrl+5 for the sales prices, Shift+1 … Shift+5 for the purchase ones
    QString column;         ///< `SATISFIYATI1` … `ALISFIYATI5`
};
/// The ten items in menu order.
[[nodiscard]] const QList<CardPriceItem>& cardPriceItems();
/// An item's caption once the card is read: "Satış Fıyatı n :  " or
/// "Alım Fıyatı  n :  ", the price as "#,###.00" and two blanks.
[[nodiscard]] QString cardPriceCaption(const CardPriceItem& item, const stock::RecordValues& card);

/// @brief Fills a note's header from the chosen account (`btn_carikodClick`).
///
/// While the header is being entered (`inserting`) it takes the account's
/// title, code, address ("ADRES ILCE IL"), tax office and number, special
/// code, delivery address, representative, payment form, ledger code,
/// currency, province and district, and the kept VAT, profit and discount
/// rates; the invoice choice under parameter 4 and the payment from the
/// card's "KAPALI"/"ACIK". A stored header changes only its account,
/// address, tax, ledger, currency, delivery and province fields. A new note
/// then takes its due date from the account's due days, and an "ALICI"
/// account makes it a sales note, a "SATICI" one a purchase note. Returns
/// the price level the account brings ("SatisFiyati1"/"AlisFiyati1"), or
/// none when the level stays.
std::optional<QString> applyAccount(DeliveryNoteHeader& header, const invoicing::AccountChoice& card,
                                    const KeptAccountValues& kept, bool inserting, const DeliveryNoteSettings& settings,
                                    const QDate& today);

/// What a stock fill reads besides the card.
struct StockFillOptions {
    QString priceLevel = pricelevel::kSatis1;  ///< a `STOK` price column, any case
    double accountDiscount = 0.0;              ///< the kept discount rate of the account
    NoteRates rates;                           ///< the window's USD and EURO rates
    /// The delivery note copies the card's barcode into the line's special
    /// field as well; the order does not.
    bool barcodeInSpecialField = false;
};

/// @brief Copies a stock card into a line: the stock columns, the price at
/// the level, the VAT rate, the currency with its rate, and the discounts.
///
/// The pickers take the level's discount (levels 2 and 3 their own, and
/// their currency when the card names one) and the purchase price, purchase
/// discount and profit rate; a typed code adds the account's discount to the
/// level-2 and -3 discounts. Either way the rate follows the currency the
/// line ends with. The barcode goes into `BARKODKODU`; its copy into
/// `OZELALAN` is made only when the special field holds it whole, so a value
/// the user never typed cannot refuse the save. Returns the card's remaining
/// quantity (`KALANSTOKMIKTARI`).
double fillFromCard(DocumentLine& line, const stock::RecordValues& card, const StockFillOptions& options,
                    invoicing::FillPath path);

/// @brief The status bar's six stock panels after a line took a card: the
/// remaining quantity, the first sales price, the first purchase price, the
/// card's last movement date, the stock code and its name.
///
/// A typed code shows the card's `SATISFIYATI1` and all three numbers as
/// "#,###.00"; a picker shows `priceTaken` (the line's price) and the numbers
/// in their plain form.
[[nodiscard]] QStringList stockPanels(const stock::RecordValues& card, invoicing::FillPath path, double priceTaken);

/// The day's USD and EURO sales rates ("NORMAL" rows of the rate table);
/// a missing one stays 1 and, with `warn`, is told with its warning.
[[nodiscard]] NoteRates readDayRates(Database& db, const QDate& day, Messages& messages, bool warn = true);

/// @brief Shows a stored document of the window's list: `reload` reads it and
/// the list stands on it. Refused with "save first" while another document is
/// being entered with unsaved changes (`unsavedOther`); a read failure is
/// reported, not thrown.
bool openListed(Messages& messages, bool unsavedOther, invoicing::DocumentKeyList& list, qint64 key,
                const std::function<void()>& reload);

/// The rate of a line's currency: 1 for "TL", the window's USD or EURO rate; none for another currency.
[[nodiscard]] std::optional<double> rateOf(const QString& currency, const NoteRates& rates);

}  // namespace nor::orders
