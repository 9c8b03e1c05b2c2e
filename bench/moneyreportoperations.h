#pragma once

#include "benchlandmarks.h"
#include "benchoperation.h"
#include "logincontext.h"

#include <QList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The money reports' operations: the cash report's first screen and
/// the average due date of the heavy account.
///
/// The first screen runs the cash report's rules as its "Listele" does (the
/// listing's first rows, its count, income and expense, carried-forward and
/// overall balance, the grid footer) beside the first rows of the same
/// select and one aggregate of the figures the screen shows. The average due
/// date runs the due-date rules over the account's movements beside the
/// bare weighted-sum query.
class MoneyReportOperations {
public:
    MoneyReportOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation cashReportFirstScreen();
    BenchOperation dueDateAverage();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
};

}  // namespace nor::bench
