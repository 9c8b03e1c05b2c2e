#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "logincontext.h"

#include <QDate>
#include <QList>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The ticket counter's daily cash transfer over a day of 100,000
/// quick lines: the day's income summed per currency and one cash row per
/// currency written through the cash book's writer, the day's earlier
/// transfer replaced.
///
/// The floor sums the day's income lines in one statement through the
/// (company, day) index and inserts the cash rows with their keys taken in
/// one call.
class TicketOperations {
public:
    TicketOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation counterTransfer();

    /// The day's transfer rows as written, read outside the timed call.
    [[nodiscard]] QString written();
    void removeTransfer();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    BarePrepared m_bare;
    QString m_oursResult, m_bareResult;
};

}  // namespace nor::bench
