#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "invoicedocument.h"
#include "invoicesettings.h"

#include <QList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The invoice operations: one line changed on the thousand-line
/// invoice (`topla` on the line, `toplama1` over the invoice), and save,
/// change and cancel of a 50-line and of a 1,000-line sales invoice through
/// the invoice window's commands (the save with its checks and posting, the
/// change command, the cancel), each beside its bare statements.
///
/// The invoices saved are copies of the thousand-line invoice (the first
/// lines of it for the short one), dated today, for the same ordinary
/// account. Every run leaves the database as it found it: what a run
/// saved is cancelled and deleted outside the time.
class InvoiceOperations {
public:
    InvoiceOperations(Database& db, Transaction& tr, BenchLandmarks landmarks);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation lineChange();
    BenchOperation barcodeLine();
    BenchOperation save(int lines);
    BenchOperation change(int lines);
    BenchOperation cancel(int lines);
    /// The 50-line save for the customer with a 100,000-row ledger, every
    /// optional save check switched on and a credit limit on his card.
    BenchOperation saveForLongLedger();
    /// The 50-line save with invoice window parameter 91: the account's condition row of each stock written.
    BenchOperation saveRecordingConditions();
    [[nodiscard]] QStringList conditionStocks() const;
    void seedConditions();
    void clearConditions();
    [[nodiscard]] QString conditionsWritten() const;

    [[nodiscard]] invoicing::InvoiceDocument newInvoice(int lines) const;
    /// What the current invoice's save, change or cancel left in the
    /// database, keys and stamps aside: its header, lines, stock and
    /// account rows, per-currency totals, its stocks' cards and the
    /// account's cached balance. Both sides of an operation must agree.
    [[nodiscard]] QString written() const;
    /// The invoice settings with every optional save check on.
    [[nodiscard]] invoicing::InvoiceSettings allChecks() const;
    /// The save command (checks and posting) on the current invoice.
    void saveCurrent(const invoicing::InvoiceSettings& settings);
    void saveCurrent() { saveCurrent(m_settings); }
    /// Saves a new invoice; it becomes the current one.
    void postNew(int lines);
    /// The change command, one line's quantity changed, and the save again.
    void changeCurrent();
    /// Cancels the current invoice (when still posted) and deletes its rows.
    void eraseCurrent(bool cancelFirst);
    /// Cancels and deletes the invoices a run stopped halfway left behind.
    void removeLeftovers();
    void bareNew(int lines);
    void bareErase(bool cancelFirst);

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    invoicing::InvoiceContext m_context;
    invoicing::InvoiceSettings m_settings;
    invoicing::InvoiceDocument m_big;         ///< the thousand-line invoice as stored
    invoicing::InvoiceDocument m_edited;      ///< its copy the line change works on
    invoicing::InvoiceDocument m_twoHundred;  ///< its first 200 lines, for the barcode typed into a line
    invoicing::InvoiceDocument m_current;     ///< the invoice of the current run
    QString m_oursResult, m_bareResult;
    BarePrepared m_bare;
};

}  // namespace nor::bench
