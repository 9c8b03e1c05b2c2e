#pragma once

#include "intljobbook.h"

#include <QDate>

namespace nor::transport {

/// @brief "Faturalaştır" of an international position: the stored job as a
/// sales invoice on account to its customer, posted as the invoice window
/// posts an invoice (header, the job's one line priced in its currency, the
/// stock exit, the customer's "FTR" debit, the per-currency totals and the
/// balances) in the currency the customer's account is kept in, at the USD
/// and EURO rates of the invoice's day; the job's
/// earlier sector rows ("NAK") removed and the job marked invoiced, all in
/// one unit of work.
class IntlJobInvoicing {
public:
    static const QString kAgain;     ///< "UYARI... Bu İşin Daha Önceden Faturası Oluşturulmuş."
    static const QString kQuestion;  ///< "Bu İşi Faturalaştırmak İstiyormusunuz ? "
    static const QString kDone;      ///< "Faturalaştırıldı."
    static const QString kLineText;  ///< "NAKLİYE TAŞIMA BEDELİ"

    /// `book` gives the window parameters (the line text, whether the amount carries its VAT).
    IntlJobInvoicing(Database& db, shell::LoginContext ctx, const IntlJobBook& book,
                     QDate today = QDate::currentDate());

    /// Whether the stored job `key` is invoiced already (`FKESILDIMI` "E").
    [[nodiscard]] bool invoiced(qint64 key) const;
    /// Writes the invoice of the stored job `key`; returns the invoice's key,
    /// 0 when the company has no such international job. Throws
    /// InvoicePostingError for a refusal and DbError for a database failure;
    /// nothing stays written then.
    qint64 invoice(qint64 key);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    const IntlJobBook& m_book;
    QDate m_today;
};

}  // namespace nor::transport
