#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "logincontext.h"
#include "tablerecords.h"

#include <QList>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The customs window's save: a new declaration of the 100,000-row
/// account whose fifty expense lines were entered before (as the window
/// stores each line as it is entered) saved with its totals, the customer's
/// "GMR" debit and the customer's balance.
///
/// The floor is the least the client API must do for the same rows: the job
/// number's check, the lines' copies of the header, their sums, the header
/// inserted with them, the debit inserted, and the balance read from the
/// ledger's kept totals in TL and written with the declaration's date.
class CustomsOperations {
public:
    CustomsOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation declarationSave();

    /// A new declaration's header with its fifty lines stored, outside the timed call.
    void enterLines();
    /// What a saved declaration wrote, read back outside the timed call.
    [[nodiscard]] QString written();
    void removeDeclaration();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    BarePrepared m_bare;
    columns::RecordValues m_header;
    QString m_oursResult, m_bareResult;
};

}  // namespace nor::bench
