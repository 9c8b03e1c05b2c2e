#pragma once

#include "recordoutcome.h"
#include "tablerecord.h"

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// The `DEMIRBAS` columns: the register is shared by every company.
[[nodiscard]] const TableRecords& fixedAssetRecords();

/// @brief The fixed-asset register (`DEMIRBAS`) of "Demirbaş Modülü": its
/// list, the re-listing of chosen rows, the save and the delete. Every
/// save and delete is one unit of work.
class FixedAssets {
public:
    FixedAssets(Database& db, Transaction& tr);

    /// The whole register, in entry order.
    [[nodiscard]] static ListStatement all();
    /// "Secilenleri Getir": the rows of these keys by key; nothing when none is chosen.
    [[nodiscard]] static ListStatement chosen(const QList<qint64>& keys);

    /// Checks the numbers and dates, then writes the row (a new one takes
    /// its key from `AUTOINCDEMIRBAS`).
    shell::RecordOutcome save(const RecordValues& row, bool isNew);
    shell::RecordOutcome remove(qint64 key);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::stock
