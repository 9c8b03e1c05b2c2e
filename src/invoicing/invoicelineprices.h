#pragma once

#include "tablerecord.h"

#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// The price a customer was last given for a stock.
struct PreviousPrice {
    double price = 0.0;
    QString date;  ///< the movement's day as shown
};

/// One item of the line menu "Tüm Fiyatlar": a price column of the line's stock card.
struct PriceMenuItem {
    QString name;           ///< the item's name ("SatFyat11")
    QString designCaption;  ///< the caption before a card is read ("Satış Fıyatı 1 :")
    QString caption;        ///< the text the card's price follows ("Satış Fıyatı 1 :  ")
    QString column;         ///< the `STOK` column
    QString shortcut;       ///< key sequence text, empty for none
};

/// The prices of the latest invoice line of a stock to an account.
struct InvoicedPrice {
    double TUTAR = 0.0;
    double ISKONTOORANI = 0.0;
    double ISKONTOORANI2 = 0.0;
    double KDVORANI = 0.0;
    double DOVIZKURU = 0.0;
};

/// The header amounts a wanted grand total writes.
struct WantedTotal {
    double ISKONTO1 = 0.0;
    double GENELTOPLAM = 0.0;
};

/// @brief The prices of an invoice line besides the one a stock fill gives:
/// the customer's last sale price and its warning, the unit price derived
/// from an amount and the discount that gives a wanted grand total.
class InvoiceLinePrices {
public:
    InvoiceLinePrices(Database& db, Transaction& tr, QString company);

    /// The latest outgoing stock movement ("ÇIKIŞ") of the customer and
    /// stock, whatever document wrote it; nothing when there is none.
    [[nodiscard]] std::optional<PreviousPrice> lastSale(const QString& account, const QString& stockCode) const;

    /// The invoice kinds whose lines are compared with the last sale.
    [[nodiscard]] static bool comparedKind(const QString& invoiceKind);
    /// The warning for `current` against the last sale under parameter 10
    /// ("1": below it, "2": above it); empty when there is nothing to say.
    [[nodiscard]] static QString warning(const QString& mode, const QString& shownPrice, const PreviousPrice& previous,
                                         double current);
    /// The unit price of an amount typed into the price cell; nothing for a zero quantity.
    [[nodiscard]] static std::optional<double> unitPriceFromAmount(double amount, double quantity);
    /// The header discount that makes the grand total `wanted`: the current
    /// total and discount, and the VAT rate the header discount carries
    /// (headerDiscountVatRate), which it lowers with the goods. None when no
    /// discount can give that total.
    [[nodiscard]] static std::optional<WantedTotal> wantedTotal(double currentTotal, double currentDiscount,
                                                                double vatRate, double wanted);

    /// The twelve items of "Tüm Fiyatlar": five sales prices and the average
    /// sales price, five purchase prices and the average purchase price.
    [[nodiscard]] static const QList<PriceMenuItem>& priceMenu();
    /// The item's caption once the card is read: its text, the card's price
    /// in `format` (parameter 12) and two blanks. An empty price shows as 0.
    [[nodiscard]] static QString priceMenuCaption(const PriceMenuItem& item, const stock::RecordValues& card,
                                                  const QString& format);
    /// A price column of the card; an empty price counts as 0.
    [[nodiscard]] static double cardPrice(const stock::RecordValues& card, const QString& column);
    /// "Kdv Düş": a VAT-inclusive unit price made net.
    [[nodiscard]] static double withoutVat(double price, double vatRate);
    /// The latest invoice line (by invoice date, then key) of the stock to
    /// the account, of any invoice kind but the invoice `exceptInvoice`.
    [[nodiscard]] std::optional<InvoicedPrice> lastInvoiced(const QString& account, const QString& stockCode,
                                                            qint64 exceptInvoice = 0) const;
    /// The company's card of the stock code; none when there is none.
    [[nodiscard]] std::optional<stock::RecordValues> stockCard(const QString& stockCode) const;

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::invoicing
