#pragma once

#include "logincontext.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace nor {
class Database;
}

namespace nor::contracts {

/// One craftsman's row of the schedule: the customer of each of the 30 days.
struct ScheduleRow {
    QString craftsman;
    bool column = false;  ///< a column craftsman's row (the gas craftsmen's come first)
    std::array<QString, 30> days;
    std::array<qint64, 30> dayKeys{};  ///< the contract (`KAYITNO`) of each day's customer; 0: none
};

/// A schedule built for one window: nothing of it is stored, so two users
/// (or two companies) building at once each keep their own.
struct Schedule {
    QDate firstDay;
    QList<ScheduleRow> rows;
    QStringList waitingGas;     ///< customers whose gas job has no craftsman yet
    QStringList waitingColumn;  ///< customers whose column job has no craftsman yet
    QStringList customers;      ///< customers whose gas job starts in the 30 days
    /// The contracts (`KAYITNO`) of the three lists above, item for item.
    QList<qint64> waitingGasKeys, waitingColumnKeys, customerKeys;
};

/// @brief The 30-day craftsman schedule of the current company's open
/// contracts: one row per gas craftsman, then one per column craftsman, each
/// day's cell the customer whose job covers it. Jobs are placed by the day
/// of their start (a start carrying a time of day counts for its day), in
/// the order of their start, the earlier end first on a shared start day.
class CraftsmanSchedule {
public:
    static const QString kNoDate;  ///< "Usta Programının Başlangıç Günü Boş Olamaz."
    /// "Müşteri-Usta Programı Bas": the customers of the period.
    static const QString kCustomersLayout;  ///< "musteriustaprogrami.frf"

    CraftsmanSchedule(Database& db, shell::LoginContext ctx);

    /// The first day for a chosen date: minus the offset the contract
    /// window's parameter row 18 gives ("" or "H": none); none for an offset
    /// that is no whole number.
    [[nodiscard]] static std::optional<QDate> firstDay(const QDate& chosen, const QString& offset);
    [[nodiscard]] Schedule build(const QDate& firstDay) const;
    /// The rows the customers' print reads: the company's open contracts whose
    /// gas job starts in the 30 days from `firstDay` (compared by day), by
    /// customer, with their craftsmen and dates (`MUSTERILER` the customer).
    [[nodiscard]] static columns::ListStatement customersOfPeriod(const QString& company, const QDate& firstDay);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::contracts
