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

/// @brief The account reports window's monthly analysis of the busy
/// account: the program's `AccountAnalyses::monthly` (its stock movements
/// summed per month of the year, written as an analysis run) beside one
/// grouped SUM over the same rows.
class AccountAnalysisOperations {
public:
    AccountAnalysisOperations(Database& db, Transaction& tr, BenchLandmarks landmarks);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation monthlyAnalysis();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    BarePrepared m_bare;  ///< the bare statements, prepared once for the warm runs
};

}  // namespace nor::bench
