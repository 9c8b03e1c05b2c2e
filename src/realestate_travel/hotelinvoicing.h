#pragma once

#include "invoicedocument.h"
#include "logincontext.h"
#include "tablerecords.h"

#include <QDate>
#include <QDateTime>

#include <memory>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {
class DocumentEvents;
}

namespace nor::realestate {

/// @brief "Faturalaştır": a hotel booking as a sales invoice on account,
/// posted as the invoice window posts an invoice (its line, the stock exit
/// under the invoice's key with the stock card recounted, its account row
/// and the customer's balance), and the booking marked invoiced, all in one
/// unit of work. The line sells nights × rooms of the booking's service at
/// the room price without VAT, so the invoice totals what the booking
/// charges; header and line share the invoice's number and date. A booking
/// invoiced already is invoiced again only when the user says so (the
/// window asks); each run writes a further invoice. The invoice takes over
/// the customer's debit: the booking's own charge of the customer goes
/// ("Müşteri Tutarı Carisine İşlensin mi?" turns "H"), the hotel's row stays.
class HotelInvoicing {
public:
    static const QString kQuestion;  ///< asked before every run
    static const QString kAgain;     ///< asked first when the booking is invoiced already
    static const QString kDone;      ///< "Faturalaştırma Başarıyla Tamamlandı."
    /// Refuses a booking priced in USD or EURO only: its TL invoice would
    /// charge nothing in place of the customer's charge it takes over.
    static const QString kNoTlPrice;

    HotelInvoicing(Database& db, Transaction& tr, shell::LoginContext ctx,
                   std::shared_ptr<const shell::DocumentEvents> events = {}, QDate today = QDate::currentDate());

    /// True when the booking's customer has been invoiced ("Müşteriye Fatura Kesildi mi ?" is "E").
    [[nodiscard]] static bool invoiced(const columns::RecordValues& booking);
    /// The invoice a booking makes, dated `today`, before the posting numbers and computes it.
    [[nodiscard]] static invoicing::InvoiceDocument document(const columns::RecordValues& booking,
                                                             const QString& company, const QDate& today);

    /// The invoice written: its key, number and date.
    struct Invoiced {
        qint64 key = 0;
        QString number;
        QDateTime date;
    };

    /// Writes the invoice of the booking as the window shows it (stored
    /// under `booking.key`), marks the stored booking invoiced and gives it
    /// the invoice's number and date. Throws InvoicePostingError for a refusal (a booking
    /// not stored, a line or row the ledgers refuse) and DbError for a
    /// database failure; nothing stays written then.
    Invoiced invoice(const columns::RecordValues& booking);

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
    std::shared_ptr<const shell::DocumentEvents> m_events;
    QDate m_today;
};

}  // namespace nor::realestate
