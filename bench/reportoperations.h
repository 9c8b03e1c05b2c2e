#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "logincontext.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The prints and month-end lists a user waits for: the busiest
/// account's full statement (its first preview page and the whole PDF),
/// the main menu's "Borc Alacak Raporu" (first page and whole PDF), the
/// movement reports' month-end list of the company and an account's
/// statement with its balance brought forward.
///
/// Ours runs the rules and the report runtime the windows run; the bare
/// side reads what the result needs with the cheapest statements the
/// schema allows, prepared once for the warm runs. Each side leaves a
/// digest of what it produced (counts, keys, sums in kuruş, page counts)
/// and the runner compares the two.
class ReportOperations {
public:
    ReportOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx, QString layouts);
    ~ReportOperations();

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation statementFirstPage();
    BenchOperation statementPdf();
    BenchOperation borcAlacakFirstPage();
    /// Written whole: read whole as the preview's export does (a sort), or through the preview's walk in title order.
    BenchOperation borcAlacakPdf(bool walk);
    BenchOperation monthEndList();
    BenchOperation broughtForward();

    /// The last month with ledger rows in the busy company.
    [[nodiscard]] QDate lastMonth();
    /// How many rows a page of a print holds: its first page (under the
    /// report title) and the pages after it. Taken once from the layout as
    /// the report runtime places it, so that the bare side reads as many
    /// rows as a page prints on this machine's fonts.
    struct PageRows {
        int first = 0, rest = 0;
    };
    [[nodiscard]] PageRows statementPageRows();
    [[nodiscard]] int borcAlacakFirstPageRows();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    QTemporaryDir m_scratch;  // the program folder the layouts are found in, and exported files
    BarePrepared m_bare;
    QString m_oursResult, m_bareResult;
    QDate m_month;
    PageRows m_statementRows;
    int m_borcAlacakRows = 0;
};

}  // namespace nor::bench
