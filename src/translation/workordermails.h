#pragma once

#include "requests/messagingrequests.h"
#include "tablerecords.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::translation {

/// @brief The two mails of a work order, composed for the e-mail window:
/// the job to its technician and the service summary to the customer.
/// Values are the texts the work order's fields show; an empty column
/// leaves its label alone on its line.
class WorkOrderMails {
public:
    static inline const QString kSeparator = QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - -  ");

    /// The technician's mail: to the `E_MAIL` of the account card of
    /// `PERSONELKODU` when it has one, else the e-mail window's own default.
    [[nodiscard]] static shell::EmailWindowRequest technicianMail(Database& db, Transaction& tr, const QString& company,
                                                                  const columns::RecordValues& workOrder);
    /// The customer's mail: to `MUSTERIEMAIL`, also when it is empty.
    [[nodiscard]] static shell::EmailWindowRequest customerMail(const columns::RecordValues& workOrder);

    [[nodiscard]] static QString technicianBody(const columns::RecordValues& workOrder);
    [[nodiscard]] static QString customerBody(const columns::RecordValues& workOrder);
    /// A column as its field shows it: dates by day (with the time when it
    /// has one), numbers plain.
    [[nodiscard]] static QString shown(const columns::RecordValues& workOrder, const QString& column);
};

}  // namespace nor::translation
