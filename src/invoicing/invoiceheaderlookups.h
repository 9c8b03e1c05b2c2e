#pragma once

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief Values the invoice header takes from other records: the postal
/// barcode written into the special code of a "PTT" invoice.
class InvoiceHeaderLookups {
public:
    InvoiceHeaderLookups(Database& db, Transaction& tr);

    /// The postal barcode of the n-th "PTT" invoice: "2780015", the number
    /// in five digits and the EAN-13 check digit. Empty when n does not fit
    /// in five digits.
    [[nodiscard]] static QString postalBarcode(qint64 n);
    /// The barcode the next "PTT" invoice gets (invoices of every company counted).
    [[nodiscard]] QString nextPostalBarcode() const;

    static const QString kPostalDescription;  ///< "PTT"

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::invoicing
