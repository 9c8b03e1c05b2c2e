#pragma once

#include "accountbalance.h"
#include "bankbookrow.h"
#include "cashbookrow.h"
#include "cashposting.h"
#include "postingrow.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::transport {

/// Who posts a job: the company, the user's short and full name, the day.
struct JobPostingContext {
    QString company;
    QString user;      ///< `KULLANICI` of the rows
    QString fullName;  ///< `SATISTEMSILCISI` of the cash and bank rows
    QDate today = QDate::currentDate();
    /// The cash box the user chose for the job's cash rows; none chosen: the
    /// box the job's rows already name, else the default box (CashBoxes).
    cashbank::BoxChoice box;
    /// The rate in TL of a USD or EURO job's currency; post() takes the rate
    /// table's of the job's day when none is given. A TL job needs none.
    std::optional<double> rate;
};

/// The job window's switches the posting reads.
struct JobPostingSwitches {
    bool expenses = true;            ///< parameter 18 not "H": the trip's expense and fuel rows
    bool ownDescription = false;     ///< parameter 26 "E": the account rows' description from columns
    QStringList descriptionColumns;  ///< parameters 27 to 29, as entered
};

/// A cash or bank row of the job with the driver's account row opposite it,
/// which is linked to that cash or bank row's key.
template <typename BookRow>
struct JobMoneyLeg {
    BookRow row;
    accounts::PostingRow opposite;
};

/// One row of the trip's expenses (`MASRAFLAR`, "NAKLİYEDEN").
using JobExpenseRow = columns::RecordValues;

/// The rows a saved job owns.
struct JobPostingRows {
    /// Kind "NAK", movement "C.Hareket", linked to the job's key: the
    /// sender's and the receiver's debit, the driver's fee and commission,
    /// the fuel station's credit and the driver's fuel debit, then the
    /// expense supplier's credit.
    QList<accounts::PostingRow> account;
    /// The cash paid to the driver ("Gider"), then the commission collected from him ("Gelir").
    QList<JobMoneyLeg<cashbank::CashBookRow>> cash;
    /// The bank payment to the driver.
    QList<JobMoneyLeg<cashbank::BankBookRow>> bank;
    /// The trip's expense and fuel rows.
    QList<JobExpenseRow> expenses;
};

/// @brief What a transport job posts: the parties' account rows (kind
/// "NAK"), the cash and bank rows of what was paid to or collected from the
/// driver with their opposite account rows, the trip's expense rows, and
/// the ship and depot tonnage the job's kind moves.
///
/// Every row is found again by the job's key, never by its job number: the
/// account rows by kind "NAK" and key, the cash rows by the cash book's kind
/// "NAK" and key, the bank rows by the bank book's kind "BANKA", key and
/// source "NAK", the expense rows by key and "NAKLİYEDEN". A copy of a job
/// (same number, new key) therefore never touches the rows of its source.
/// Every row is in the job's currency (`PARABIRIMI`, "TL" when empty) with
/// the job's amounts; a USD or EURO job's rows carry its rate, and a job
/// whose day has no rate for its currency is refused, never posted at 1.
/// post() and remove() join the caller's unit of work and refresh the cached
/// balance of every account concerned.
class JobPosting {
public:
    static const QString kKind;           ///< "NAK"
    static const QString kExpenseMark;    ///< "NAKLİYEDEN"
    static const QString kExpenseSource;  ///< "NAKLİYE"
    static const QString kShipToDepot;    ///< "GEMİDEN DEPOYA"
    static const QString kDepotDispatch;  ///< "DEPODAN SEVKİYAT"

    JobPosting(Database& db, Transaction& tr, JobPostingContext context);

    [[nodiscard]] static JobPostingRows rows(const columns::RecordValues& job, const JobPostingSwitches& switches,
                                             const JobPostingContext& context);
    /// The description of the job's account rows: plate, quantity, unit,
    /// goods, sender and unloading place joined by "-".
    [[nodiscard]] static QString description(const columns::RecordValues& job);

    /// The job's currency: its `PARABIRIMI`, "TL" when empty.
    [[nodiscard]] static QString currencyOf(const columns::RecordValues& job);

    /// Replaces every row the job posted with rows(), its cash rows in the
    /// box of the context, recomputes the ship and depot tonnage of the job's
    /// cargo, and returns the refreshed balances. Throws LedgerPostingError or
    /// BookPostingError for a refused row or a foreign-currency job without a
    /// rate, MoneyRefusal when the job pays cash and no box is chosen or to be
    /// taken (CashBoxes::kChooseBox).
    QList<accounts::CardBalance> post(const columns::RecordValues& job, const JobPostingSwitches& switches);
    /// Removes every row the job posted (and the tonnage it moved).
    QList<accounts::CardBalance> remove(const columns::RecordValues& job);

    /// The tonnage of one goods item of one voyage in one depot, recomputed
    /// from all the company's jobs into the depot ledger and the voyage; a
    /// job without depot, ship, voyage or goods moves none.
    void recomputeTonnage(const columns::RecordValues& job);

private:
    QList<accounts::AccountRef> removeRows(qint64 key);

    Database& m_db;
    Transaction& m_tr;
    JobPostingContext m_context;
};

}  // namespace nor::transport
