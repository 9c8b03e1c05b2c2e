#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "logincontext.h"

#include <QList>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The domestic transport window's operations on the generated jobs:
/// "Nakliye" from the menu to the window's first painting on the busy
/// company's newest jobs, and the save of a new job with all its postings.
///
/// The window's floor reads its rights row and parameters, the first screen
/// of the company's jobs through the descending (company, key) index and
/// draws what the window shows as plain text. The save's floor is the least
/// the client API must do for the job's rows: the job inserted, its three
/// account rows, the driver's cash payment with its account row, and the
/// sender's and the driver's balances read from the ledger's kept totals and
/// written.
class TransportOperations {
public:
    TransportOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation jobWindow();
    BenchOperation jobSave();
    BenchOperation reportGrouped();

    /// What a saved job wrote, read back outside the timed call.
    [[nodiscard]] QString written(qint64 job);
    void removeJob(qint64 job);

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    BarePrepared m_bare;
    QString m_driver;  ///< a further TL account of the busy company
    qint64 m_saved = 0;
    QString m_oursResult, m_bareResult;
};

}  // namespace nor::bench
