#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "logincontext.h"

#include <QString>

#include <memory>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The stock windows a user waits for, through the program's own
/// window classes: "Stok Raporu" listing the company's cards with its
/// totals and the value of the remaining stock, and the stock card's
/// movement tab on the company's busiest stock. Each window is opened
/// outside the time; the time runs from the command to the painting of
/// what it shows.
///
/// The bare side reads what the window shows with the cheapest statements
/// the schema allows; both sides leave a digest the runner compares.
class StockWindowOperations {
public:
    StockWindowOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx);
    ~StockWindowOperations();

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation stockReport();
    BenchOperation stockCardMovements();
    /// The company's stock with the most movements, found once.
    const QString& busyStock();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    BarePrepared m_bare;
    QString m_oursResult, m_bareResult;
    QString m_busyStock;
    struct OpenReport;  // "Stok Raporu" open between the runs
    std::unique_ptr<OpenReport> m_report;
    struct OpenCard;  // the stock card open between the runs
    std::unique_ptr<OpenCard> m_card;
};

}  // namespace nor::bench
