#pragma once

#include "documentnumbers.h"
#include "invoicedocument.h"
#include "invoicesettings.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief Numbers of new invoices. With parameter 14 not "0" a sales
/// invoice follows the sales series, which starts at the parameter + 1;
/// otherwise parameter 99 "E" gives "F-" and the invoice's own key, and
/// else every invoice of the company follows one series. A series number is
/// the highest in use + 1 (see data::DocumentNumbers), over the invoices the
/// company writes (sales, purchase return, income): the number typed on an
/// incoming invoice is its issuer's and never moves a series.
class InvoiceNumbers {
public:
    InvoiceNumbers(Database& db, Transaction& tr, QString company, InvoiceSettings settings);

    /// The number a new invoice of `kind` shows: what its save would take now.
    [[nodiscard]] QString proposed(const QString& kind);

    /// For a new invoice's save, inside its unit of work: draws the invoice's
    /// key when it has none; takes the company's invoice-number lock to the
    /// end of the unit (so the duplicate-number rule of parameter 13 holds
    /// for two users at once); when the invoice still shows the proposed
    /// number, gives it the next free one, else keeps a typed number of
    /// digits as the series' highest.
    void reserve(InvoiceDocument& invoice);

    /// For an invoice another module writes from its own document (a job, a
    /// booking, an order), inside its unit of work: an invoice without a
    /// number takes the series' next free one (reserve()); a number the
    /// document gives is refused (InvoicePostingError, kNumberInUse) when
    /// the invoice window's duplicate rule finds it on another invoice.
    void claim(InvoiceDocument& invoice);

    /// The sales invoices of the company other than `key` that hold `number`.
    [[nodiscard]] qint64 salesWithNumber(const QString& number, qint64 key);
    /// The invoice window's duplicate rule: a sales invoice may share its
    /// number with no sales invoice, another kind with one at most.
    [[nodiscard]] bool numberInUse(const InvoiceHeader& header);

    static const QString kNumberInUse;  ///< "Bu Fatura No Önceden Kullanılmış. …"

private:
    [[nodiscard]] std::optional<data::NumberSeries> series(const QString& kind) const;
    [[nodiscard]] data::NumberSeries allInvoices() const;

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    InvoiceSettings m_settings;
};

}  // namespace nor::invoicing
