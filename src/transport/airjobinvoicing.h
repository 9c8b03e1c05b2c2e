#pragma once

#include "logincontext.h"

#include <QDate>

#include <optional>

namespace nor {
class Database;
}

namespace nor::transport {

/// @brief "Faturalaştır" of a cargo job: the stored job as a sales invoice
/// on account to its customer, posted as the invoice window posts an
/// invoice without stock ("ESKİ FATURA", one line "H001" priced in the
/// freight's currency, the customer's "FTR" debit in the currency the
/// customer's account is kept in), the job's freight row ("HAVA")
/// removed and the job marked invoiced with the invoice's number, date and
/// VAT, all in one unit of work. A job is invoiced once: a second invoice
/// of an invoiced job is refused. A job without a number of its own takes
/// the next free invoice number, as the invoice window numbers a new
/// invoice; a freight in USD or EURO is invoiced at the day's rate of its
/// currency, so that its TL, USD and EURO values stand beside it.
class AirJobInvoicing {
public:
    static const QString kAgain;     ///< "UYARI... Bu İşin Daha Önceden Faturası Oluşturulmuş."
    static const QString kQuestion;  ///< "Bu İşi Faturalaştırmak İstiyormusunuz ? "
    static const QString kDone;      ///< "Faturalaştırıldı."
    static const QString kLineText;  ///< "HAVA NAKLİYE TAŞIMA BEDELİ"
    static const QString kNoRate;    ///< "%1 Kuru Girilmeden Fatura Kesilemez.": no rate of the currency

    AirJobInvoicing(Database& db, shell::LoginContext ctx, QDate today = QDate::currentDate());

    /// Whether the stored job `key` is invoiced already (`FATKESILDIMI` "E").
    [[nodiscard]] bool invoiced(qint64 key) const;
    /// The currency the job's freight is priced in, "TL" when empty.
    [[nodiscard]] QString currency(qint64 key) const;
    /// The day the job's invoice is dated: the job's invoice date, else today.
    [[nodiscard]] QDate invoiceDate(qint64 key) const;
    /// The rate of the job's currency on its invoice day: 1 for TL, the
    /// day's selling rate of USD or EURO; none when that day has none.
    [[nodiscard]] std::optional<double> dayRate(qint64 key) const;
    /// Writes the invoice of the stored job `key` at `rate` (the job's
    /// currency in TL; none: dayRate); returns the invoice's key, 0 when the
    /// company has no such job. An invoiced job, or a foreign currency
    /// without a rate, throws InvoicePostingError; so does a refused posting,
    /// as does DbError; nothing stays written then.
    qint64 invoice(qint64 key, std::optional<double> rate = std::nullopt);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    QDate m_today;
};

}  // namespace nor::transport
