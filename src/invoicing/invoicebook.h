#pragma once

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief The writes of the invoice table (`FATURA`) that modules below the
/// invoices ask for: a cash box's or bank account's code renamed. Each runs
/// on the caller's transaction, inside the caller's unit of work.
class InvoiceBook {
public:
    InvoiceBook(Database& db, Transaction& tr);

    /// The company's invoices paid into the box follow its code's change.
    void renameBoxCode(const QString& company, const QString& oldCode, const QString& newCode);
    /// The company's invoices paid into the bank account follow its code's change.
    void renameBankCode(const QString& company, const QString& oldCode, const QString& newCode);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::invoicing
