#pragma once

#include "logincontext.h"
#include "tablerecords.h"

#include <QList>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// One statement of a maintenance command and the rows it touches.
struct MaintenanceStep {
    QString table;
    QString action;          ///< "delete", or the assignment of an update ("PARABIRIMI = 'TL'")
    QString condition;       ///< the rows it touches
    bool ownCompany = true;  ///< limited to the current company
    qint64 rows = 0;         ///< counted by plan()
};

/// @brief The data control panel's maintenance: the three cleanups of rows
/// that other windows left incomplete, the "YTL" → "TL" conversion and the
/// fill of empty dates. Each command is planned first (its statements with
/// the rows each touches, for the question) and then run as one unit of work.
class DataMaintenance {
public:
    enum class Command { EmptyAccountCode, EmptyStockCode, EmptyCompanyCode, YtlToTl, FillDates };

    static const QString kQuestion;  ///< asked before a command, followed by its counts

    DataMaintenance(Database& db, Transaction& tr, QString company);

    /// The command's message after it ran.
    [[nodiscard]] static QString doneMessage(Command command);
    /// The statements of a command (no rows counted).
    [[nodiscard]] static QList<MaintenanceStep> steps(Command command);
    /// The statements of a command with the rows each would touch now.
    [[nodiscard]] QList<MaintenanceStep> plan(Command command);
    /// The question with the counts of a plan.
    [[nodiscard]] static QString question(const QList<MaintenanceStep>& plan);
    /// Runs every statement of the command in one unit of work; returns the rows touched.
    qint64 run(Command command);

    /// "Kuru Olmayan Döviz Kayıtları": the company's USD and EURO rows
    /// (cash, bank, cheques, notes, expenses, invoices) stored without a
    /// rate of their currency (empty, 0 or the stand-in 1): rows written
    /// before every save took its day's rate. Every TL figure leaves them
    /// out; each is listed with its table, key, date, currency, amount and
    /// "kur yok", so that its rate can be given.
    [[nodiscard]] static columns::ListStatement rowsWithoutRate(const QString& company);
    static const QString kWithoutRateButton;  ///< "Kuru Olmayan Döviz Kayıtları"
    static const QString kNoRowWithoutRate;   ///< said when there is none

    static const QString kTotalsQuestion;  ///< asked before the kept totals are checked
    /// Compares every kept total of the company with its ledger rows and
    /// repairs each key that differs (one corrective delta each); returns
    /// the message for the user, which names the totals that differed.
    [[nodiscard]] QString checkKeptTotals();

private:
    [[nodiscard]] QString where(const MaintenanceStep& step) const;

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::admin
