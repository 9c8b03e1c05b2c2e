#pragma once

#include "benchlandmarks.h"

#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The program's invariants on a sample of a generated database,
/// checked with the program's own routines before anything is measured:
/// cached balances equal the sums of the ledger (`AccountBalance`), stock
/// totals equal the movements, invoice headers agree with their lines
/// (`toplama1`) and with the rows they posted, the ledger window's
/// consistency check finds no difference, and the kept totals of each
/// account and stock checked equal its rows.
class BenchChecks {
public:
    BenchChecks(Database& db, Transaction& tr, BenchLandmarks landmarks);

    /// One line per check ("ok" or what differs); problems() lists the failures.
    QStringList run();
    [[nodiscard]] const QStringList& problems() const { return m_problems; }

private:
    void checkAccount(const QString& code);
    void checkStock(const QString& company, const QString& code);
    /// The kept totals of one account or stock against its ledger rows.
    void checkKept(const QString& total, const QString& company, const QString& column, const QString& code);
    void checkInvoice(qint64 key);
    [[nodiscard]] QStringList sampleAccounts() const;

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    QStringList m_problems;
    int m_accounts = 0, m_stocks = 0, m_invoices = 0;
};

}  // namespace nor::bench
