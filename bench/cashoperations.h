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

/// @brief The cash window's operations: the save of a cash receipt with its
/// account row and opposite row, and the window's first screen of the busy
/// company's cash rows.
///
/// The save runs the cash posting the window runs beside the least the client
/// API must do for the same rows: the cash row inserted, the document's
/// account rows deleted and its two rows inserted, its bank rows deleted, and
/// the account's cached balance summed from its rows and written. The first
/// screen opens the window's own list statement beside the first screen of the
/// same select.
class CashOperations {
public:
    CashOperations(Database& db, Transaction& tr, BenchLandmarks landmarks);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation cashSave();
    BenchOperation cashFirstScreen();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    BarePrepared m_bare;  ///< the bare statements, prepared once for the warm runs
};

}  // namespace nor::bench
