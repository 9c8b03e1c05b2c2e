#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "logincontext.h"

#include <QList>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The work-order and translation windows' operations: "İş Programı"
/// from the menu to the window's first painting on the busy company's newest
/// work orders, and the save of a new translation job with all its postings
/// and the cached balances of its accounts.
///
/// The window's floor reads its rights row and parameters, the first screen
/// of the company's work orders through the descending (company, key) index,
/// their count (the status bar shows it) and the first one's material list, and draws what the window shows as
/// plain text. The save's floor is the least the client API must do for a
/// new job's rows: the job inserted, its four account rows, its two cash rows
/// with their account rows, and each account's balance summed and written.
class TranslationOperations {
public:
    TranslationOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation workOrderWindow();
    BenchOperation translationSave();

    /// What a saved job wrote, read back outside the timed call.
    [[nodiscard]] QString written(qint64 job);
    void removeJob(qint64 job);

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    BarePrepared m_bare;
    QString m_translator, m_intermediary;  ///< two further TL accounts of the busy company
    qint64 m_saved = 0;
    QString m_oursResult, m_bareResult;
};

}  // namespace nor::bench
