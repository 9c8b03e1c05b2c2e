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

/// The prepared texts of the "SMS Gönder" drop-down.
enum class InvoiceSmsText {
    Gonderildi,   ///< "Fatura Gönderildi"
    VadeTarihli,  ///< "Vade Tarihli Fatura Bilgisi"
    Stoklu,       ///< "Stoklu Fatura Bilgisi": names the current line's stock
    Tesekkur,     ///< "Yeni Müşteriye Teşekkür"
};

/// One prepared text about the invoice in `header`, to the account's mobile
/// number: "Sayin " + the account's name, the invoice's line and the closing
/// line of `kind`. `stockName` is the current line's stock (Stoklu).
[[nodiscard]] InvoiceSms invoiceSmsText(Database& db, Transaction& tr, const QString& company,
                                        const InvoiceHeader& header, InvoiceSmsText kind, const QString& stockName);

}  // namespace nor::invoicing
