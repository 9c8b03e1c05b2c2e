#pragma once

#include "benchlandmarks.h"
#include "benchoperation.h"
#include "invoicedocument.h"
#include "quicksale.h"

#include <QList>
#include <QString>

#include <memory>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

class BarePrepared;

/// @brief The quick-sale counter's operations, through its rules as the
/// window runs them (`QuickSale`): the save of a 20-line cash sale with all
/// its postings, and a barcode scanned into a sale of 99 lines (the line
/// found, stored and the sale re-totalled), each beside the least its
/// result needs, written straight through the client API.
///
/// The sales are for the thousand-line invoice's account, of its first
/// stocks, dated today. Every run leaves the database as it found it: what
/// a run wrote is removed outside the time.
class QuickSaleOperations {
public:
    QuickSaleOperations(Database& db, Transaction& tr, BenchLandmarks landmarks);
    ~QuickSaleOperations();

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation save();
    BenchOperation scan();

    /// The stocks of the sales and the account, read at the first run.
    void prepare();
    [[nodiscard]] std::unique_ptr<invoicing::QuickSale> counter();
    /// "Yeni", the account and a line of each of the first `lines` stocks, as the cashier enters them.
    [[nodiscard]] std::unique_ptr<invoicing::QuickSale> enteredSale(int lines);
    /// What the sale's save left: the header's state, per-currency totals,
    /// stock, account and cash rows, the stocks' cards and the account's
    /// cached balance (amounts in kuruş, keys and stamps left out).
    [[nodiscard]] QString written(const invoicing::InvoiceHeader& h);
    /// Removes the sales a run stopped halfway left behind.
    void removeLeftovers();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    invoicing::InvoiceContext m_context;
    bool m_prepared = false;
    QStringList m_stocks;  ///< the stock codes of the lines, one a line
    QString m_barcode;     ///< the barcode scanned into the 99-line sale
    invoicing::AccountChoice m_account;
    std::unique_ptr<invoicing::QuickSale> m_current;  ///< the sale of the current save run
    std::unique_ptr<invoicing::QuickSale> m_scanned;  ///< the 99-line sale the scans go into
    qint64 m_bareLine = 0;                            ///< the line the bare scan inserted
    QString m_oursResult, m_bareResult;
    std::unique_ptr<BarePrepared> m_bare;  ///< the bare statements, prepared once for the warm runs
};

}  // namespace nor::bench
