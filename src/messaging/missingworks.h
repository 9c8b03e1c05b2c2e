#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDate>

namespace nor {
class Database;
}

namespace nor::messaging {

/// @brief Missing works (`EKSIKISLER`): the jobs contract customers report
/// after the installation, the craftsman who is to do each and its outcome.
/// The lists, a new job's values, the save and the delete, each committed at
/// its end; rows of the current company only, every value bound, columns and
/// orderings from the fixed lists.
class MissingWorks {
public:
    static const QString kWaiting;  ///< "BEKLEMEDE", a new job's outcome

    /// The quick report's boxes; an empty text or an invalid day adds no condition.
    struct Filter {
        QString craftsmanFrom, craftsmanTo;
        QString contractFrom, contractTo;
        QString customer;
        QString outcome;
        QDate reportedFrom, reportedTo;
        QDate doneFrom, doneTo;
        QString order;  ///< one of orderColumns(); anything else: unordered
    };

    MissingWorks(Database& db, shell::LoginContext ctx);

    [[nodiscard]] static const columns::TableRecords& records();
    /// "BEKLEMEDE", "YAPILDI", "YAPILMADI", "İPTAL".
    [[nodiscard]] static QStringList outcomes();
    /// The grid's columns, in order.
    [[nodiscard]] static const QStringList& gridColumns();
    /// The quick report's ordering choices.
    [[nodiscard]] static const QStringList& orderColumns();

    /// The jobs of one contract (its account code).
    [[nodiscard]] columns::ListStatement ofContract(const QString& contractCode) const;
    /// The jobs of one craftsman; none for an empty code.
    [[nodiscard]] columns::ListStatement ofCraftsman(const QString& craftsmanCode) const;
    /// The quick report's list.
    [[nodiscard]] columns::ListStatement filtered(const Filter& filter) const;
    /// One job, for its sheet.
    [[nodiscard]] columns::ListStatement oneJob(qint64 key) const;
    /// The company's contracts of a job's contract code, every column (the job sheet's second source).
    [[nodiscard]] columns::ListStatement contractsOf(const QString& contractCode) const;

    /// Why a text cannot go into a column of a job (longer than the column,
    /// which is refused, never cut); empty when it fits.
    [[nodiscard]] static QString widthProblem(const QString& column, const QString& text);

    /// A new job of the contract: reported today, waiting.
    [[nodiscard]] columns::RecordValues newJob(const QString& contractCode, const QString& customer,
                                               const QString& telephone,
                                               const QDate& today = QDate::currentDate()) const;
    /// Writes the job (key 0: a new one) in one unit of work; the key.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues job);
    /// Deletes the company's job: done with " Kayıt  Silindi ".
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::messaging
