#pragma once

#include "benchlandmarks.h"
#include "benchoperation.h"

#include <QList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The administration's operations: the transfer of the busy
/// company's account cards with their balances as opening rows into a new
/// company, and the company position.
///
/// The transfer runs the program's `AccountTransfer` beside two INSERT …
/// SELECT statements (the cards, then one opening row per card with a
/// balance); the position runs `CompanyPosition` beside its sums, one
/// statement per table, each prepared once, and both sides' figures are
/// compared.
class AdminOperations {
public:
    AdminOperations(Database& db, Transaction& tr, BenchLandmarks landmarks);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation accountTransfer();
    BenchOperation companyPosition();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
};

}  // namespace nor::bench
