#pragma once

#include "logincontext.h"
#include "tablerecords.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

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
