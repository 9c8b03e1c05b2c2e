#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"

#include <QList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The general ledger's operations: the trial balance of the busy
/// company into `GMRAPOR`, the subsidiary ledger's first screen of the heavy
/// ledger account, and the next journal number.
///
/// Each runs the rules classes the windows run beside the least the client
/// API must do for the same result: one grouped read of the company's lines,
/// the chart read and one insert per account for the trial balance; the
/// first screen of the same select for the ledger; the lock row written and one
/// step down the padded-number index for the journal number.
class LedgerOperations {
public:
    LedgerOperations(Database& db, Transaction& tr, BenchLandmarks landmarks);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation trialBalance();
    BenchOperation subsidiaryLedgerFirstScreen();
    BenchOperation journalNumber();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    BarePrepared m_bare;  ///< the bare statements, prepared once for the warm runs
    QString m_oursResult, m_bareResult;
};

}  // namespace nor::bench
