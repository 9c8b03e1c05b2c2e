#pragma once

#include "accountbalance.h"
#include "cashbookrow.h"
#include "cashposting.h"
#include "postingrow.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::translation {

/// The rows a saved work order owns in the ledgers.
struct WorkOrderPostingRows {
    /// The staff premium (credit on the first staff member) and the customer
    /// charge (debit on the customer), in that order, under the link "İSPRG".
    QList<accounts::PostingRow> ledger;
    /// The customer's cash payment: the cash-box income and the account row
    /// that credits the customer, linked to the cash row's key.
    std::optional<cashbank::CashBookRow> cash;
    std::optional<accounts::PostingRow> cashOpposite;
};

/// @brief What a saved work order carries into the account and cash
/// ledgers: the premium of its first staff member, the charge to its
/// customer and the customer's cash payment, each when its flag is "E", its
/// amount is not 0 and its account is named. A warranty job posts nothing.
///
/// post() replaces whatever the work order posted before with the rows of
/// the job as it now stands, then refreshes the cached balance of every
/// account concerned (the old rows' and the new ones'). It joins the
/// caller's unit of work, so the work order's save and its postings commit
/// or roll back together.
///
/// Once the work order's material list is invoiced, the invoice charges the
/// customer for the material: the work order's own charge keeps only the
/// rest of its total (labour and outside purchases), so nothing is charged
/// twice. The cash payment stays the whole total.
class WorkOrderPosting {
public:
    static const QString kDocumentKind;  ///< "İSPRG"
    static const QString kCashKind;      ///< "KASA", the cash row and its account row

    WorkOrderPosting(Database& db, Transaction& tr, QString company, accounts::PostingContext context);

    /// The rows the job owns; `today` dates the cash row. With
    /// `materialInvoiced` the customer's charge leaves out the material total
    /// (`MALZEMEGENELTUTAR`), which its invoice charges.
    [[nodiscard]] static WorkOrderPostingRows rows(const columns::RecordValues& job, const QDate& today,
                                                   bool materialInvoiced = false);
    /// True when the work order's material list has been invoiced.
    [[nodiscard]] bool materialInvoiced(qint64 key);
    /// The document number of the rows: "İP-" and the work order's number.
    [[nodiscard]] static QString documentNumber(qint64 key);

    /// Replaces the job's postings with rows(); returns the refreshed balances.
    /// Throws LedgerPostingError or BookPostingError for a refused row.
    QList<accounts::CardBalance> post(const columns::RecordValues& job);
    /// Removes every row the work order posted; returns the refreshed balances.
    QList<accounts::CardBalance> remove(qint64 key);

    /// The cash box the user chose for the customer's payment; none chosen:
    /// the box the work order's row already names, else the default box.
    void setCashBox(const cashbank::BoxChoice& box) { m_box = box; }

private:
    QList<accounts::AccountRef> removeRows(qint64 key);
    QList<accounts::CardBalance> refresh(const QList<accounts::AccountRef>& touched);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    accounts::PostingContext m_context;
    cashbank::BoxChoice m_box;
};

}  // namespace nor::translation
