#pragma once

#include "cashposting.h"
#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QStringList>

namespace nor {
class Database;
}

namespace nor::transport {

/// @brief The vehicle and transport expenses (`MASRAFLAR`) as the expense
/// window keeps them: the list (all, or one transport job's), a new
/// expense's values, and the save with its postings in one unit of work:
/// the supplier's credit, and for an expense paid in cash at once the cash
/// box's row with the supplier's debit opposite it, all of kind "MRSF"
/// linked to the expense's key; the vehicle's expense total follows.
/// Rows the transport jobs write ("NAKLİYEDEN") post nothing here.
class ExpenseBook {
public:
    static const QString kKind;  ///< "MRSF"

    ExpenseBook(Database& db, shell::LoginContext ctx, shell::Rights rights);

    [[nodiscard]] static QStringList vocabulary(const QString& column);

    /// The company's expenses in key order; with `jobKey` only those of one
    /// transport job (and of `source` kind when given).
    [[nodiscard]] columns::ListStatement list(qint64 jobKey = 0, const QString& source = {}) const;
    /// One expense, as its voucher prints it.
    [[nodiscard]] columns::ListStatement one(qint64 key) const;
    [[nodiscard]] qint64 nextKey() const;
    [[nodiscard]] columns::RecordValues newRecord(qint64 key, const QDate& today = QDate::currentDate()) const;
    /// A new expense needs its type, account, date and plate.
    [[nodiscard]] shell::RecordOutcome save(const columns::RecordValues& expense, bool isNew,
                                            const QDate& today = QDate::currentDate());
    [[nodiscard]] columns::RecordValues read(qint64 key) const;
    /// The expense and its rows.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key, const QDate& today = QDate::currentDate());
    /// The cash box the user chose for a paid expense; none chosen: the box
    /// its row already names, else the default box (CashBoxes).
    void setCashBox(const cashbank::BoxChoice& box) { m_box = box; }

private:
    void post(const columns::RecordValues& expense, const QDate& today);
    void refreshVehicleTotal(const columns::RecordValues& expense);

    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
    cashbank::BoxChoice m_box;
};

}  // namespace nor::transport
