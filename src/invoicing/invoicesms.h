#pragma once

#include "invoiceheader.h"

#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// The customer's message that an invoice was processed (`smsgonder`).
struct InvoiceSms {
    QStringList numbers;  ///< the account's mobile number, when its card has one
    QString text;
};

/// @brief Where an invoice's SMS is handed over: the messaging window in the
/// program, a recorder in tests. Sending is the receiver's work.
class InvoiceSmsSender {
public:
    virtual ~InvoiceSmsSender() = default;
    virtual void send(const InvoiceSms& sms) = 0;
};

/// The invoice's SMS: "Sayin " + the account's name, a line with the date,
/// number, grand total and currency, and "faturaniz islendi. Bizi tercih
/// ettiginiz icin tesekkur ederiz.". Reads the account card of the header's
/// account in `company`.
[[nodiscard]] InvoiceSms invoiceSms(Database& db, Transaction& tr, const QString& company, const InvoiceHeader& header);

}  // namespace nor::invoicing
