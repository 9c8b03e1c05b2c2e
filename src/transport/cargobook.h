#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QStringList>

namespace nor {
class Database;
class Dataset;
}  // namespace nor

namespace nor::transport {

/// @brief The port's cargo records: the ship voyages (`GEMIBILGISI`, one
/// cargo of one voyage) and the depot cargo ledger (`DEPOBILGISI`, one
/// depot's cargo of one voyage). Their tonnage out and remaining is the
/// transport jobs' (JobPosting::recomputeTonnage); here the records are
/// listed, started, checked, saved and removed.
class CargoBook {
public:
    enum class Kind { Ship, Depot };
    static const QString kModule;  ///< "gemibilgisi": both windows' rights

    CargoBook(Database& db, shell::LoginContext ctx, Kind kind);

    [[nodiscard]] static const columns::TableRecords& records(Kind kind);
    [[nodiscard]] static QStringList vocabulary(const QString& column);

    [[nodiscard]] columns::ListStatement list() const;
    [[nodiscard]] qint64 nextKey() const;
    /// A new record: the company and today; a voyage also its number from
    /// the clock (two-digit year, month, day, "-", hour, minute, second).
    [[nodiscard]] columns::RecordValues newRecord(qint64 key,
                                                  const QDateTime& now = QDateTime::currentDateTime()) const;
    /// A new record under `key` with every value of `source`; a voyage takes
    /// its own number from the clock, as a new one does.
    [[nodiscard]] columns::RecordValues copyOf(const columns::RecordValues& source, qint64 key,
                                               const QDateTime& now = QDateTime::currentDateTime()) const;
    /// A new voyage needs its ship's name; a new depot row its depot and operation.
    [[nodiscard]] shell::RecordOutcome save(const columns::RecordValues& record, bool isNew);
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

    /// The cargo quantity of `datasetRows` summed per unit ("1.250,00 TON;
    /// 40,00 KG"): rows of different units never add into one figure; a
    /// row with no unit sums with the others that have none. Null when no
    /// row holds a quantity.
    [[nodiscard]] static QVariant quantitiesByUnit(const Dataset& rows, const QList<int>& datasetRows);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    Kind m_kind;
};

}  // namespace nor::transport
