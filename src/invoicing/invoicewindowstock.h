#pragma once

#include "invoiceline.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief The stock card fields a line takes when its stock code is typed in
/// the invoice window: name, units, brand, VAT rate, currency and the sales
/// or purchase price of the first level. Only reads.
class InvoiceWindowStock {
public:
    InvoiceWindowStock(Database& db, Transaction& tr);

    /// Fills the stock columns of `line` from the company's card `code`; the
    /// price is the card's first sales price, or its first purchase price
    /// for incoming kinds. False when the company holds no such card.
    [[nodiscard]] bool fillLine(InvoiceLine& line, const QString& company, const QString& code, bool purchasePrice);

    static const QString kUnknownCode;  ///< "Bu Kodu İle Herhangi Bir Stok Kartı Yok. Lütfen Kontrol Edeniz..."

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::invoicing
