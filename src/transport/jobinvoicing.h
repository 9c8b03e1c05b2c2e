#pragma once

#include "logincontext.h"
#include "tablerecords.h"

#include <QDate>
#include <QString>

namespace nor {
class Database;
}

namespace nor::transport {

/// @brief "Faturalaştır": one transport job as a sales invoice on account
/// to its sender, posted as the invoice window posts an invoice (header,
/// the job's one line priced in its currency, the stock exit, the sender's
/// debit "FTR" and the balances) in the currency the sender's account is
/// kept in at the USD and EURO rates of the day, the job marked invoiced with the sender's "NAK" debit removed,
/// which the invoice now carries. One unit of work.
///
/// The line's net amount, VAT and total are computed from the quantity, the
/// unit price and the VAT rate before they are copied, so the invoice never
/// carries the job's empty invoice amounts.
class JobInvoicing {
public:
    static const QString kQuestion;       ///< "Bu Nakliye Bilgisini Faturalaştırmak İstiyormusunuz ? "
    static const QString kAgainQuestion;  ///< asked first when the job is invoiced already
    static const QString kDone;           ///< "Faturalaştırma Başarıyla Tamamlandı."
    static const QString kUnit;           ///< "Gece": the line's unit

    JobInvoicing(Database& db, shell::LoginContext ctx, QDate today = QDate::currentDate());

    /// Whether the stored job `key` is invoiced already (`FKESILDIMI` "E").
    [[nodiscard]] bool invoiced(qint64 key) const;
    /// Writes the invoice of the job as `job` shows it; returns the invoice's
    /// key. Throws InvoicePostingError for a refusal (a stock code without a
    /// card, a USD or EURO invoice without the day's rate) and DbError for a
    /// database failure; nothing stays written then.
    qint64 invoice(const columns::RecordValues& job);
    /// What the invoicing marked on the job as `job` shows it, as stored:
    /// `FKESILDIMI`, `SONUC`, `FATURANO` and `FATURATARIHI`; what the invoice
    /// `invoiceKey` holds: its number and date, the line's `STOKKODU` and
    /// `STOKADI`; and the job's `TOPLAMTUTAR` (net), `KDVTUTARI` and
    /// `GENELTOPLAM` in its own currency, as invoiced; for the window to
    /// show, so that the job's next save keeps them. A job not stored yet is
    /// marked "E" and "TAMAMLANDI".
    [[nodiscard]] columns::RecordValues marks(const columns::RecordValues& job, qint64 invoiceKey) const;

private:
    /// The job's invoiced amounts in its own currency: the net of its
    /// quantity and unit price and the VAT on it, each to the kuruş.
    struct Figures {
        double quantity = 0.0;
        double price = 0.0;
        double vatRate = 0.0;
        double net = 0.0;
        double vat = 0.0;
        double total = 0.0;
    };
    [[nodiscard]] static Figures figures(const columns::RecordValues& job);

    Database& m_db;
    shell::LoginContext m_ctx;
    QDate m_today;
};

}  // namespace nor::transport
