#pragma once

#include "database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

namespace nor {
class Transaction;
}

namespace nor::data {

/// @brief The index statistics (selectivity) the optimiser chooses plans
/// by. Firebird takes an index's figure when the index is made and keeps
/// it: the indexes of a database made empty keep the figures of empty
/// tables, and a database in use keeps those of the day each index was
/// made, so plans are chosen on figures that no longer hold.
///
/// `refresh` gives every index of the program (user indexes, active, with
/// a plain name) its current figure, one `SET STATISTICS INDEX` each in a
/// transaction of its own, and records the day in `PARAMETRELER`.
class IndexStatistics {
public:
    /// The `PARAMETRELER` row holding the day of the last refresh ("yyyy-MM-dd").
    static const QString kParameter;
    /// Days after which a refresh is due.
    static constexpr int kDueAfterDays = 7;

    IndexStatistics(Database& db, Transaction& tr);

    /// The day of the last refresh; invalid when there was none.
    [[nodiscard]] QDate lastRefresh();
    /// Whether the last refresh is older than `kDueAfterDays` (or missing).
    [[nodiscard]] bool due(const QDate& today);
    /// The indexes a refresh covers, by name.
    [[nodiscard]] QStringList indexes();
    /// Refreshes every index; `stop` (when set) ends it between two indexes,
    /// without recording the day. An index the connection may not alter is
    /// passed by. Returns the indexes refreshed.
    int refresh(const QDate& today, const std::atomic_bool* stop = nullptr);

private:
    void record(const QDate& day);

    Database& m_db;
    Transaction& m_tr;
};

/// @brief A refresh of the index statistics that does not keep the user
/// waiting: on a connection of its own in a thread of its own, started
/// when the last refresh is due. Letting go of it (the program's end) stops
/// the refresh after the index at hand and waits for that one.
class BackgroundIndexStatistics {
public:
    BackgroundIndexStatistics() = default;
    ~BackgroundIndexStatistics();
    BackgroundIndexStatistics(const BackgroundIndexStatistics&) = delete;
    BackgroundIndexStatistics& operator=(const BackgroundIndexStatistics&) = delete;

    /// Attaches to the database at `path` and refreshes when due. Errors end it quietly (logged).
    void start(const QString& path, const ConnectParams& params, const QDate& today);
    /// Waits until the refresh (if any) has finished.
    void wait();
    /// Indexes refreshed by the finished run (-1: none ran, or it failed).
    [[nodiscard]] int refreshed() const { return m_refreshed; }

private:
    std::thread m_thread;
    std::atomic_bool m_stop{false};
    std::atomic_int m_refreshed{-1};
};

}  // namespace nor::data
