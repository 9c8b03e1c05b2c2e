#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "documentheader.h"
#include "ordersettings.h"

#include <QList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The order operations: the save of a 50-line sales order with its
/// account row, and its conversion into an invoice ("Faturalaştır"),
/// through the order's rules as the window runs them, each beside the
/// least its result needs, written straight through the client API.
///
/// The orders are made of the first 50 lines of the thousand-line invoice
/// (its stocks, prices and account), dated today. Every run leaves the
/// database as it found it: what a run wrote is deleted outside the time.
class OrderOperations {
public:
    OrderOperations(Database& db, Transaction& tr, BenchLandmarks landmarks);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation save();
    BenchOperation invoice();

    [[nodiscard]] orders::Order newOrder() const;
    /// "Yeni": the header stored at once, as the window does before the lines are entered.
    void startNew();
    void saveCurrent();
    void bareStart();
    void bareSave();
    /// The order's invoice (when made), then the order with its rows and balance.
    void eraseCurrent();
    /// What a side wrote: the order, its lines, totals and account row, the card, the invoice.
    [[nodiscard]] QString written();
    void removeLeftovers();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    BarePrepared m_bare;
    orders::DocumentContext m_context;
    orders::OrderSettings m_settings;
    QList<orders::OrderLine> m_template;  ///< the 50 lines every order starts with
    orders::OrderHeader m_account;        ///< the account fields of the orders
    orders::Order m_current;              ///< the order of the current run
    qint64 m_invoiceKey = 0;              ///< the invoice the current run made
    QString m_oursResult, m_bareResult;
};

}  // namespace nor::bench
