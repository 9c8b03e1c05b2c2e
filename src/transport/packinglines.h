#pragma once

#include "logincontext.h"
#include "tablerecords.h"

#include <QDate>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::transport {

/// The six totals of a job's packing lines.
struct PackingTotals {
    double quantity = 0.0;  ///< sum of `MIKTAR`
    double parcels = 0.0;   ///< sum of `TOPLAMKOLI`
    double net = 0.0;       ///< sum of `TOPLAMKG`
    double volume = 0.0;    ///< sum of `HACIM`
    double gross = 0.0;     ///< sum of `BURUTTOPLAMAGIRLIGI`
    double tare = 0.0;      ///< sum of `KAPTOPLAMAGIRLIGI`
};

/// @brief The packing lines (`PACKINGLIST`) of one job: the air cargo jobs'
/// lines (module "HAVA") and the road jobs' (module "KARA") share the table
/// and are told apart by their module, so a road job whose key equals an air
/// job's never shows among its lines. New lines, their weights recomputed
/// ("Düzenle"), the totals, and each line's save and removal.
class PackingLines {
public:
    static const QString kRoad;  ///< "KARA"

    [[nodiscard]] static const columns::TableRecords& records();

    PackingLines(Database& db, shell::LoginContext ctx, QString module);

    /// The job's lines in key order.
    [[nodiscard]] columns::ListStatement list(qint64 jobKey) const;
    [[nodiscard]] QList<columns::RecordValues> lines(qint64 jobKey) const;
    /// A new line of the job: today, the user, unlocked, the module, the zeros.
    [[nodiscard]] columns::RecordValues newLine(qint64 jobKey, const QDate& today = QDate::currentDate()) const;
    /// The line's weights from its quantity, net and tare weights; a road
    /// line's volume from its dimensions in centimetres as well.
    void recompute(columns::RecordValues& line) const;
    /// Writes a line (a new one under a new key) with its weights (and a road
    /// line's volume) recomputed; returns its key.
    qint64 save(columns::RecordValues line);
    void remove(qint64 lineKey);
    /// "Düzenle": every line of the job recomputed, in one unit of work.
    void recomputeAll(qint64 jobKey);
    [[nodiscard]] PackingTotals totals(qint64 jobKey) const;
    /// Deletes every line of the job inside the caller's unit of work.
    void removeAll(Transaction& tr, qint64 jobKey);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    QString m_module;
};

}  // namespace nor::transport
