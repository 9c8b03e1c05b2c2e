#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "logincontext.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The save of an installation contract priced by 50 lines, as the
/// contract window runs it (ContractBook::save with pricing on): the
/// contract stored, every line computed and written again, the contract's
/// figures from the lines, the customer's price and down payment posted to
/// the account ledger and the cash book, the customer's balance cached on
/// the card and the contract; beside the least that result needs, written
/// straight through the client API.
///
/// The lines are typed before the save (outside the time), as the grid
/// stores them; the customer is the heavy account. Every run leaves the
/// database as it found it.
class ContractOperations {
public:
    ContractOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation save();

    /// A new contract's key with its 50 lines as typed, not yet computed.
    void prepareLines();
    [[nodiscard]] columns::RecordValues newContract() const;
    void bareSave();
    /// The contract, its lines, its account and cash rows; the card's balance summed again.
    void eraseCurrent();
    [[nodiscard]] QString written();
    void removeLeftovers();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    BarePrepared m_bare;
    QDate m_today = QDate::currentDate();
    qint64 m_key = 0;  ///< the contract of the current run
    QString m_oursResult, m_bareResult;
};

}  // namespace nor::bench
