#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "paper.h"

#include <QList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The cheque operations: the save of a customer's cheque taken into
/// the portfolio, with its account row and the account's balance, and the
/// collection of a hundred and of a thousand listed cheques in cash ("Tümünü Tahsil Et"),
/// through the papers' rules as the window runs them, each beside the least
/// its result needs, written straight through the client API.
///
/// The cheques are the customer's of the thousand-line invoice, marked by
/// their text. Every run leaves the database as it found it: what a run
/// wrote is deleted outside the time.
class PaperOperations {
public:
    PaperOperations(Database& db, Transaction& tr, BenchLandmarks landmarks);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation save();
    /// The collection of `count` listed cheques in cash.
    BenchOperation collectAll(int count);

    /// A new customer's cheque in the portfolio, its number `n`.
    [[nodiscard]] portfolio::Paper newCheque(int n) const;
    /// Stores `count` cheques through the program's save; their keys.
    void storeCheques(int count);
    /// Deletes every marked cheque with what it posted.
    void removeMarked();
    /// What a side wrote: the marked cheques, their cash and account rows, the card.
    [[nodiscard]] QString written();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    BarePrepared m_bare;
    QString m_carikod, m_cariunvan;
    QList<qint64> m_keys;  ///< the cheques of the current run
    portfolio::Paper m_current;
    QString m_oursResult, m_bareResult;
};

}  // namespace nor::bench
