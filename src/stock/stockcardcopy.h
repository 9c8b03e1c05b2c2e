#pragma once

#include <QDate>
#include <QString>

#include <memory>

namespace nor {
class Database;
class Query;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// What a copied stock card takes along besides its own columns.
struct StockCardCopyOptions {
    bool carryPrices = false;      ///< the sales and purchase prices; otherwise 0
    bool carryQuantities = false;  ///< the quantity left, as opening and left; otherwise 0
};

/// @brief The stock cards copied from one company into another (the
/// administration's company transfer): a card is copied with its own columns
/// under a new key from `AUTOINCSTOK`, dated the given day, its empty numbers
/// 0 and its movements' totals started at zero. Every call runs on the
/// caller's transaction, inside its unit of work.
class StockCardCopy {
public:
    StockCardCopy(Database& db, Transaction& tr, StockCardCopyOptions options);
    ~StockCardCopy();

    /// Deletes every card of the company; returns how many went.
    qint64 removeCompany(const QString& company);
    /// Copies the card with key `sourceKey` into `company`, dated `today`; returns the new key.
    qint64 copy(qint64 sourceKey, const QString& company, const QDate& today);

private:
    Database& m_db;
    Transaction& m_tr;
    StockCardCopyOptions m_options;
    std::unique_ptr<Query> m_copy;  // prepared once
};

}  // namespace nor::stock
