#pragma once

#include "accountbalance.h"
#include "cashbookrow.h"
#include "cashposting.h"
#include "postingrow.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::realestate {

/// The rows a saved real-estate record owns in the ledgers.
struct RealEstatePostingRows {
    /// The staff sale bonuses ("SATIS", groups 1 to 5), the staff service
    /// bonuses ("HIZMET"), the buyer's service fee ("HİZMET") and the
    /// seller's commission ("KOMISYON"), in that order; kept without a kind,
    /// found by their state "Emlak".
    QList<accounts::PostingRow> sector;
    /// The seller's amount and down payment, the buyer's amount and down
    /// payment, each when it applies; kind "EMLAK".
    QList<accounts::PostingRow> deal;
    /// The cash rows of the down payments: the seller's ("Gider"), then the
    /// buyer's ("Gelir"); kind "EMLAK" in the cash book.
    QList<cashbank::CashBookRow> cash;
};

/// Who posts: the company, the user's short name and the day.
struct RealEstatePostingContext {
    QString company;
    QString user;
    QDate today = QDate::currentDate();
    /// The cash box the user chose for the down payments; none chosen: the box
    /// the deal's rows already name, else the default box (CashBoxes).
    cashbank::BoxChoice box;
};

/// @brief What a real-estate deal carries into the account and cash
/// ledgers. The commission, service-fee and bonus rows ("Emlak") and the
/// deal rows ("EMLAK") are linked to the record's key; a save replaces every
/// row the record posted before with the rows of the record as it now
/// stands (a staff member changed leaves nothing on the former one), a
/// removal takes them all. Rows without an account are not written. Both
/// run inside the caller's unit of work and refresh the cached balance of
/// every account concerned.
class RealEstatePosting {
public:
    static const QString kDealKind;     ///< "EMLAK"
    static const QString kSectorState;  ///< "Emlak"

    RealEstatePosting(Database& db, Transaction& tr, RealEstatePostingContext context);

    [[nodiscard]] static RealEstatePostingRows rows(const columns::RecordValues& record,
                                                    const RealEstatePostingContext& context);

    /// Replaces the record's postings with rows(); returns the refreshed balances.
    /// Throws LedgerPostingError or BookPostingError for a refused row.
    QList<accounts::CardBalance> post(const columns::RecordValues& record);
    /// Removes every row the record posted; returns the refreshed balances.
    QList<accounts::CardBalance> remove(qint64 key);

private:
    QList<accounts::AccountRef> removeRows(qint64 key);

    Database& m_db;
    Transaction& m_tr;
    RealEstatePostingContext m_context;
};

}  // namespace nor::realestate
