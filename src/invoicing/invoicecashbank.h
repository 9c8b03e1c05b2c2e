#pragma once

#include "invoicedocument.h"
#include "invoiceledgerrows.h"

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief The invoice's rows in the cash ledger (`KASA`, found by
/// `EVRAKKAYITNO`, company and `EVRAKTURU` "FTR") and the bank ledger
/// (`BANKA`, by `EVRAKKAYITNO`, company and `EVRAKCINSI` "FTR").
///
/// Plain statements on the given transaction: the posting, change and
/// cancel run them inside their unit of work.
class InvoiceCashBank {
public:
    InvoiceCashBank(Database& db, Transaction& tr, InvoiceContext context);

    /// Deletes the invoice's cash rows; returns how many there were.
    qint64 removeCash(qint64 invoiceKey);
    /// Deletes the invoice's bank rows; returns how many there were.
    qint64 removeBank(qint64 invoiceKey);
    /// Writes one cash row under the invoice's link with a key from `AUTOINCKASA`.
    qint64 insertCash(qint64 invoiceKey, const CashRow& row);
    /// Writes one bank row under the invoice's link with a key from `AUTOINCBANKA`.
    qint64 insertBank(qint64 invoiceKey, const BankRow& row);

private:
    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
};

}  // namespace nor::invoicing
