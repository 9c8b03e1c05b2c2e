#pragma once

#include "companyrecords.h"

namespace nor::transport {

/// @brief The transport work orders (`NAKLIYEISEMRI`): their columns, the
/// save's checks (number, account code and title) and a new order's number.
class WorkOrderBook {
public:
    static const QString kCopied;  ///< "Kaydın Kopyası Oluşturuldu."

    [[nodiscard]] static const columns::TableRecords& records();
    [[nodiscard]] static CompanyRecords book(Database& db, const shell::LoginContext& ctx);
    [[nodiscard]] static QList<RequiredColumn> required();
    /// A new order's number: the day in the short date form, "-" and the company's order count.
    [[nodiscard]] static QString number(const QDate& today, qint64 orders);
};

}  // namespace nor::transport
