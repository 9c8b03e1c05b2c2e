#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "documentheader.h"
#include "invoicedocument.h"
#include "invoicesettings.h"
#include "logincontext.h"

#include <QList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief "Malzeme Listesini Faturalaştır" of a work order with 50 material
/// lines, through the work orders' rules, beside the least the client API
/// must do for the same rows: the work order, its list, lines and customer's
/// card read, the day's rates read, the invoice's header and lines, one stock
/// row a line, the account row (marked as the work order's), each stock card
/// recounted and the account's balance summed, the list and the work order
/// marked invoiced, in one transaction.
///
/// The work order and its list (the first 50 lines of the thousand-line
/// invoice, for its account) are made before each run and deleted after it,
/// the invoice cancelled first, all outside the time.
class WorkOrderInvoiceOperation {
public:
    WorkOrderInvoiceOperation(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation invoice();
    /// A new work order of the account with its 50-line material list, committed.
    void makeWorkOrder();
    /// The work order's invoice cancelled and deleted, then its list and the work order.
    void eraseWorkOrder(qint64 workOrder);
    void removeLeftovers();
    /// What a side wrote: the invoice, its lines, stock and account rows, the
    /// cards of its stocks, the account's balance, the list and the work order.
    [[nodiscard]] QString written();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    BarePrepared m_bare;
    invoicing::InvoiceContext m_invoiceContext;
    invoicing::InvoiceSettings m_settings;
    invoicing::InvoiceArithmeticSettings m_arithmetic;
    QString m_account, m_title;           ///< the thousand-line invoice's account
    QList<orders::OrderLine> m_template;  ///< the 50 lines every list starts with
    qint64 m_workOrder = 0;               ///< the work order of the current run
    orders::OrderHeader m_material;       ///< its list as stored
    QList<orders::OrderLine> m_lines;     ///< the list's lines as stored
    QString m_oursResult, m_bareResult;
};

}  // namespace nor::bench
