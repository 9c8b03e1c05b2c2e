#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "logincontext.h"

#include <QDate>
#include <QString>

#include <memory>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief "Sözleşme Raporu" with three filters, as a user asks it: a month
/// of contract dates a year before the company's last contract, the state
/// "17 TAMAMLANDI" and the salesman with the most such contracts that month.
/// The window is opened outside the time; the time runs from "Listele" to
/// the painting of the list, its count and its seven totals.
///
/// The bare side reads the first screen of those contracts through the
/// (company, contract date) index and one statement for the count and the
/// seven sums; both sides leave a digest (count, totals in kuruş, the keys
/// of the first screen) the runner compares.
class ContractReportOperations {
public:
    ContractReportOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx);
    ~ContractReportOperations();

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation filtered();
    /// The month and the salesman, found once from the company's contracts.
    void choose();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    BarePrepared m_bare;
    QString m_oursResult, m_bareResult;
    QDate m_from, m_to;
    QString m_salesman;
    struct OpenWindow;  // the report window open between the runs
    std::unique_ptr<OpenWindow> m_window;
};

}  // namespace nor::bench
