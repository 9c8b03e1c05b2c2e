#pragma once

#include "generalexpenses.h"
#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDate>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::transport {

/// @brief The expenses of a cargo job: rows of the company's general
/// expenses (`GMASRAFLAR`) linked to the job's key, saved and removed
/// through the general expenses, so that the supplier's credit (kind
/// "MSRF") follows the row under one key whichever window saved it last.
class AirJobExpenses {
public:
    /// The columns the expense panel shows, as `GMASRAFLAR` holds them.
    [[nodiscard]] static const columns::TableRecords& records();
    [[nodiscard]] static columns::RecordValues values(const admin::ExpenseRow& row);
    [[nodiscard]] static admin::ExpenseRow row(const columns::RecordValues& values);

    AirJobExpenses(Database& db, shell::LoginContext ctx);

    /// The job's expenses in key order.
    [[nodiscard]] columns::ListStatement list(qint64 jobKey) const;
    /// A new expense of the job: its key, mode and position number, today,
    /// "TL", "Acık", not posted, today's rates.
    [[nodiscard]] admin::ExpenseRow newRow(const columns::RecordValues& job,
                                           const QDate& today = QDate::currentDate()) const;
    /// A new expense with every value of `source` but its key, entered by
    /// this user `today`; stored and posted by its own save.
    [[nodiscard]] admin::ExpenseRow copyOf(admin::ExpenseRow source, const QDate& today) const;
    /// The amount in TL, USD and EURO at the row's rates; a rate of 0 the
    /// conversion would divide by is refused and nothing changes.
    [[nodiscard]] static shell::RecordOutcome convert(admin::ExpenseRow& row);
    /// The checks (date, type, currency, an account for a posted row, the
    /// rates), the conversion, the row and its supplier's credit, in one unit of work.
    [[nodiscard]] shell::RecordOutcome save(admin::ExpenseRow& row);
    /// The expense and its account row.
    void remove(qint64 key);
    [[nodiscard]] std::optional<admin::ExpenseRow> row(qint64 key) const;
    /// The job's expenses in one currency ("TL", "USD" or "EURO"); none for another.
    [[nodiscard]] std::optional<double> total(qint64 jobKey, const QString& currency) const;
    /// Every expense of the job with its account row, inside the caller's unit of work.
    void removeAll(Transaction& tr, qint64 jobKey);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::transport
