#pragma once

#include "accountbalance.h"
#include "cashbookrow.h"
#include "cashposting.h"
#include "postingrow.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::translation {

/// A cash settlement: the cash-box row and the account row that settles it.
struct CashSettlement {
    cashbank::CashBookRow cash;
    accounts::PostingRow counter;  ///< linked to the cash row's own key, kind "KASA"
};

/// The rows a saved translation job owns in the ledgers.
struct TranslationPostingRows {
    /// The customer's charge, the intermediary's credit, the notary charge
    /// passed on to the customer and the translator's credit, in that order,
    /// each when it applies; kind "TRCM", movement "C.Hareket".
    QList<accounts::PostingRow> ledger;
    /// The translator paid and the customer paid in cash, in that order.
    QList<CashSettlement> cash;
};

/// Who posts: the company, the user's short and full name and the day.
struct TranslationPostingContext {
    QString company;
    QString user;      ///< `KULLANICI`
    QString fullName;  ///< the customer's cash row's `SATISTEMSILCISI`
    QDate today = QDate::currentDate();
    bool cashSettlements = false;  ///< window parameter 33
    /// The cash box the user chose for the settlements; none chosen: the box
    /// the job's rows already name, else the default box (CashBoxes).
    cashbank::BoxChoice box;
};

/// @brief What a translation job carries into the account and cash ledgers:
/// the customer's charge (unless the job was invoiced), the intermediary's
/// amount (with the notary's charge passed on to the customer), the
/// translator's fee, and, with cash settlements on, the translator's and the
/// customer's cash payments; all under the master switch
/// `CARIYEISLESINMI`, each row only for an amount above 0.
///
/// Every row is linked to the job's key, never to its file number, which may
/// be changed or longer than the ledgers' number columns: the job's own
/// account rows by kind "TRCM" and the key, its cash rows by kind "TRCM" and
/// the key in the cash book, each settlement's account row by its cash
/// row's key. post() replaces whatever the job posted before with the rows
/// of the job as it now stands and refreshes the cached balance of every
/// account concerned; it joins the caller's unit of work.
class TranslationPosting {
public:
    static const QString kDocumentKind;  ///< "TRCM"
    static const QString kCashKind;      ///< "KASA", a settlement's account row

    TranslationPosting(Database& db, Transaction& tr, TranslationPostingContext context);

    /// The rows the job owns.
    [[nodiscard]] static TranslationPostingRows rows(const columns::RecordValues& job,
                                                     const TranslationPostingContext& context);
    /// "TL", "USD", "EURO" for the job's currency letters "T", "U", "E"; empty for any other.
    [[nodiscard]] static QString currencyOf(const QString& letter);
    /// The description of the rows: languages, count, " K. " and the job's name.
    [[nodiscard]] static QString description(const columns::RecordValues& job, double count);
    /// Everything that keeps the job's rows from being written, as the user
    /// is told it, with the column each names: an empty receipt date or a
    /// currency that names none on a row that would be written.
    struct Problem {
        QString message;
        QString field;
    };
    [[nodiscard]] static QList<Problem> problems(const columns::RecordValues& job,
                                                 const TranslationPostingContext& context);

    /// Replaces the job's postings with rows(); returns the refreshed balances.
    /// Throws LedgerPostingError or BookPostingError for a refused row.
    QList<accounts::CardBalance> post(const columns::RecordValues& job);
    /// Removes every row the job posted; returns the refreshed balances.
    QList<accounts::CardBalance> remove(qint64 key);

private:
    QList<accounts::AccountRef> removeRows(qint64 key);
    QList<accounts::CardBalance> refresh(const QList<accounts::AccountRef>& touched);

    Database& m_db;
    Transaction& m_tr;
    TranslationPostingContext m_context;
};

}  // namespace nor::translation
