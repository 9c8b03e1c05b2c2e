#pragma once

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
    /// The discount and total for a wanted grand total `wanted`, from the
    /// current total and the header VAT rate (a negative rate counts as 0).
    [[nodiscard]] static WantedTotal wantedTotal(double currentTotal, double vatRate, double wanted);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::invoicing
