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

/// @brief The payroll's and attendance's operations: a month's payroll of
/// 2,000 employees copied to the next month with its account rows, and an
/// attendance device's 100,000 card events imported.
///
/// The copy runs the payroll window's copy to another period beside the
/// least the client API must do for the same rows: the listed payrolls read,
/// each inserted anew with the new period and its account row, and each
/// account's cached balance summed and written. The import runs the
/// attendance window's import beside the device's events read through a
/// second attachment, paired into days in memory and inserted.
class PayrollOperations {
public:
    PayrollOperations(Database& db, Transaction& tr, BenchLandmarks landmarks);

    [[nodiscard]] QList<BenchOperation> operations();

    static constexpr int kEmployees = 2000;
    static constexpr int kCards = 500;
    static constexpr int kEventDays = 100;  ///< two events a card and day: 100,000 events

private:
    BenchOperation payrollCopy();
    BenchOperation deviceImport();
    void preparePayrolls();
    void prepareDevice();
    void removeCopies();
    [[nodiscard]] QString devicePath() const;

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    BarePrepared m_bare;
};

}  // namespace nor::bench
