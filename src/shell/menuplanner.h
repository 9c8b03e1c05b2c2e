#pragma once

#include "logincontext.h"
#include "tablerecords.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// One dated item of the planner.
struct PlannerItem {
    qint64 key = 0;   ///< `KAYITNO`
    QDateTime when;   ///< the source's date column
    QString subject;  ///< the source's subject column as text (amounts "#,##0.00")
    QString notes;    ///< the source's notes column (the account, mostly)
};

/// How the planner lays out a day: time slots of `unit` minutes, from slot
/// `start` to slot `end` (both shown), each `scale` pixels high; the slots
/// from `activeStart` up to (not including) `activeEnd` are the working time.
/// A day never holds more slots than fit into its 24 hours. The starting
/// values are half-hour slots over the whole day, working time 08:00–17:00.
struct PlannerDisplay {
    int unit = 30;
    int start = 0;
    int end = 48;
    int scale = 24;
    int activeStart = 16;
    int activeEnd = 34;

    /// The slots a day shows (at least one).
    [[nodiscard]] int slotCount() const;
    /// The row of a time of day: an item before the first slot goes into the
    /// first, one after the last into the last, so no item drops out of sight.
    [[nodiscard]] int slotOf(const QTime& time) const;
    /// The time at which a row's slot begins.
    [[nodiscard]] QTime slotTime(int row) const;
    [[nodiscard]] bool isActive(int row) const;
    bool operator==(const PlannerDisplay&) const = default;
};

/// @brief The main menu's planner panel without its widgets: the dated items
/// of the company that need attention, from one of eight sources (notes to
/// be reminded of, pending work orders, portfolio notes and cheques, due
/// payment-plan rows, open invoices, running contracts and translations),
/// from a few days back onwards.
class MenuPlanner {
public:
    /// The source list's items, in order.
    [[nodiscard]] static QStringList sourceItems();
    /// The planner's title for a source ("Portföydeki Çekler Tablosu"); empty for an unknown one.
    [[nodiscard]] static QString title(const QString& source);
    /// Whether the source keeps times of day worth showing (the notes).
    [[nodiscard]] static bool showsTimes(const QString& source);
    /// Sets the display a source asks for; what the source does not name stays
    /// as it was. The notes show hourly slots over the whole day, all of it
    /// working time; the other sources one slot a day, 60 pixels high for the
    /// work orders and 50 for the rest. An unknown source changes nothing.
    static void applyDisplay(const QString& source, PlannerDisplay& display);

    /// The statement of a source as of `today`: `KAYITNO`, `TARIH`, `KONU`
    /// and `NOTLAR` of the company's rows dated after the cut-off (eight days
    /// back for the notes, three for the others, at midnight), in date order.
    /// Nullopt for an unknown source.
    [[nodiscard]] static std::optional<columns::ListStatement> statement(const QString& source, const QString& company,
                                                                         const QDate& today);

    /// Runs a source's statement; nullopt for an unknown source.
    [[nodiscard]] static std::optional<QList<PlannerItem>> items(Database& db, Transaction& tr, const QString& source,
                                                                 const QString& company, const QDate& today);

    /// The items of each of `days` days from `firstDay`: column i holds the
    /// items dated firstDay + i, in their order.
    [[nodiscard]] static QList<QList<PlannerItem>> byDay(const QList<PlannerItem>& items, const QDate& firstDay,
                                                         int days = 7);
};

}  // namespace nor::shell
