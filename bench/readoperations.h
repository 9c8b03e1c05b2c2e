#pragma once

#include "benchlandmarks.h"
#include "benchoperation.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace nor {
class Database;
class Dataset;
class Report;
class ReportDocument;
class Transaction;
}  // namespace nor

namespace nor::bench {

class BarePrepared;

/// Where the runner finds what it starts and loads.
struct RunnerFolders {
    QString program;  ///< the built program (norelsa)
    QString layouts;  ///< the shipped report layouts
};

/// @brief The operations that read: open and fetch through the dataset,
/// program start to the login window, the ledger window's first screen and
/// row balances, the cached balance, the account, stock and order pickers, the
/// invoice list's first screen, and a report's first preview page and PDF.
///
/// Each operation runs what the window runs (the rules classes and the
/// dataset) beside its bare statement through the client API, on the same
/// connection and transaction.
class ReadOperations {
public:
    ReadOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, RunnerFolders folders);
    ~ReadOperations();

    [[nodiscard]] QList<BenchOperation> operations();

    /// Rows of the ledger whose running balance the last "all rows" run wrote (0 when they were all current).
    [[nodiscard]] int lastBalancesWritten() const { return m_balancesWritten; }

private:
    BenchOperation datasetFetch();
    BenchOperation programStart();
    BenchOperation ledgerFirstScreen();
    BenchOperation ledgerAllRows();
    BenchOperation cachedBalance();
    BenchOperation accountPicker(bool typedLowerCase);
    BenchOperation stockPicker(bool typedLowerCase);
    /// "Sipariş Arama" begins-with, by order number or by the customer's title.
    BenchOperation orderPicker(bool byTitle);
    BenchOperation invoiceListFirstScreen();
    BenchOperation reportFirstPage();
    BenchOperation reportPdf();
    /// The debit-credit report over the company's cards laid out by `report`
    /// (which must outlive the document), its rows read into `rows`.
    std::shared_ptr<ReportDocument> reportDocument(Report& report, Dataset& rows);

    /// The program folder with its own copy of the database, made at the first start.
    void prepareProgramFolder();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    RunnerFolders m_folders;
    QTemporaryDir m_scratch;  // exported files
    std::unique_ptr<QTemporaryDir> m_programFolder;
    QString m_programCopy, m_databaseCopy;
    int m_balancesWritten = 0;
    int m_reportPageRows = 0;  // the rows the report's first page prints
    // The bare statements, prepared once for the warm runs as the program keeps its own.
    std::unique_ptr<BarePrepared> m_bare;
};

}  // namespace nor::bench
