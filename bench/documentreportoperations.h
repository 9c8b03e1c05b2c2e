#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "logincontext.h"
#include "notesinvoiceoperation.h"

#include <QDate>
#include <QString>

#include <memory>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The document report windows a user waits for, through the
/// program's own windows and report rules: "Sipariş Raporu" over all the
/// company's orders, "Fatura Raporu" over a year of invoices (its first
/// screen, and its totals alone), the grouped totals of "İrsaliye Hareket
/// Raporu" and "İrsaliyeler", the delivery-note lines an invoice may take.
/// Each window is opened outside the time; the time runs from "Listele" to
/// the painting of the list, its count and its totals. Besides, the notes
/// that "İrsaliyeler" turns into one invoice (NotesInvoiceOperation).
///
/// The bare side reads what the window shows with the cheapest statements
/// the schema allows; both sides leave a digest (count, totals in kuruş,
/// the keys of the first screen) the runner compares.
class DocumentReportOperations {
public:
    DocumentReportOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx);
    ~DocumentReportOperations();

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation orderReport();
    BenchOperation noteLineGroups();
    BenchOperation invoiceReport();
    BenchOperation invoiceTotals();
    BenchOperation noteLinesForInvoice();

    /// The year of invoices up to the company's last invoice date, found once.
    void invoiceRange();
    /// The account with the most delivery-note lines not yet invoiced, found once.
    const QString& noteAccount();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    BarePrepared m_bare;
    QString m_oursResult, m_bareResult;
    QDate m_from, m_to;
    QString m_noteAccount;
    NotesInvoiceOperation m_notesInvoice;
    struct OpenWindow;  // the report window open between the runs
    std::unique_ptr<OpenWindow> m_window;
};

}  // namespace nor::bench
