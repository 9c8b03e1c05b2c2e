#pragma once

#include "emailhandover.h"
#include "invoicedocument.h"
#include "invoiceprints.h"
#include "logincontext.h"
#include "smshandover.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief The invoice's mail and SMS hand-over: the summary the account is
/// sent, the recipients from its card, and the invoice printed to PDF as the
/// mail's attachment. Sending is the messaging side's work.
class InvoiceMail {
public:
    static const QString kSubject;  ///< "Fatura Bilgisi"

    InvoiceMail(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// The invoice summary, one line each: kind, header fields, the lines
    /// (stock name, quantity, unit, unit price joined by five blanks), the
    /// line count as the window shows it and the totals.
    [[nodiscard]] static QString summary(const InvoiceDocument& doc, const QString& lineCount);

    /// `faturamailgonderme`: the mail of the stored invoice `key`, to the
    /// account's e-mail address (empty when its card has none). None when
    /// the invoice is not stored.
    [[nodiscard]] std::optional<messaging::EmailHandOver> faturamailgonderme(qint64 key, const QString& lineCount);

    /// Prints the invoice with `options` to a PDF in `folder` and attaches it
    /// to `mail`. The file is named after the invoice number, kept to
    /// letters, digits, "-" and "_". Returns the path. Throws ReportError.
    QString attachPdf(messaging::EmailHandOver& mail, qint64 key, const InvoicePrintOptions& options,
                      const QString& folder);

    /// `smsgonder`: the SMS of the stored invoice `key` (numbers separated by
    /// ";"), none when it is not stored.
    [[nodiscard]] std::optional<messaging::SmsHandOver> smsgonder(qint64 key);

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
};

}  // namespace nor::invoicing
