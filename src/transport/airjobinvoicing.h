#pragma once

#include "logincontext.h"

#include <QDate>

namespace nor {
class Database;
}

namespace nor::transport {

/// @brief "Faturalaştır" of a cargo job: the stored job as a sales invoice
/// on account to its customer, posted as the invoice window posts an
/// invoice without stock ("ESKİ FATURA", one line "H001", the customer's
/// "FTR" debit in the freight's currency at rates of 1), the job's freight
/// row ("HAVA") removed and the job marked invoiced, all in one unit of work.
class AirJobInvoicing {
public:
    static const QString kAgain;     ///< "UYARI... Bu İşin Daha Önceden Faturası Oluşturulmuş."
    static const QString kQuestion;  ///< "Bu İşi Faturalaştırmak İstiyormusunuz ? "
    static const QString kDone;      ///< "Faturalaştırıldı."
    static const QString kLineText;  ///< "HAVA NAKLİYE TAŞIMA BEDELİ"

    AirJobInvoicing(Database& db, shell::LoginContext ctx, QDate today = QDate::currentDate());

    /// Whether the stored job `key` is invoiced already (`FATKESILDIMI` "E").
    [[nodiscard]] bool invoiced(qint64 key) const;
    /// Writes the invoice of the stored job `key`; returns the invoice's key,
    /// 0 when the company has no such job. Throws InvoicePostingError or
    /// DbError; nothing stays written then.
    qint64 invoice(qint64 key);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    QDate m_today;
};

}  // namespace nor::transport
