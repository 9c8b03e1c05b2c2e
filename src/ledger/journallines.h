#pragma once

#include <QString>
#include <QVariant>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::ledger {

/// The refusal shown for a period-locked voucher line.
extern const QString kPeriodLocked;

/// Whether any line of the company's journal (`GMUHASEBE1.YEVMIYENO`) is period-locked.
[[nodiscard]] bool journalLocked(Database& db, Transaction& tr, const QString& company, const QVariant& journal);

}  // namespace nor::ledger
