#pragma once

#include "cashbookrow.h"
#include "cashposting.h"
#include "postingrow.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::contracts {

/// The four posting switches of the contract window and the fee direction
/// of the natural-gas craftsman. A new contract takes them from the window
/// parameters; each save stores them with the contract (ContractBook), so
/// that a later save posts the same way unless the user changes them.
struct ContractSwitches {
    QString craftsmanFee = QStringLiteral("E");   ///< "E": the natural-gas craftsman's fee is posted
    QString columnFee = QStringLiteral("E");      ///< shown beside the column craftsman; nothing reads it
    QString price = QStringLiteral("E");          ///< "E": the contract price is charged to the customer
    QString downPayment = QStringLiteral("E");    ///< "E": the down payment goes to the cash book
    QString feeDirection = QStringLiteral("İŞ");  ///< "PRJ": the craftsman's fee is a drawing charge to him
};

/// The rows a saved contract owns in the account ledger and the cash book.
struct ContractPostingRows {
    /// Fees and deductions of the three craftsmen, the contract price, the
    /// commission and the down payment's account row, in that order.
    QList<accounts::PostingRow> ledger;
    std::optional<cashbank::CashBookRow> cash;  ///< the down payment's cash income
};

/// @brief What a saved contract carries into the ledgers: the customer owes
/// the price and pays the down payment in cash, each craftsman earns his fee
/// less his deduction, the salesman earns his commission; and the natural-gas
/// and column craftsmen get one job each in the work programme.
///
/// post() replaces every account and cash row the contract posted before
/// (link "SZLSM" and the contract key) with the rows of the contract as it
/// now stands. It joins the caller's unit of work, so the contract's save and
/// its postings commit or roll back together.
class ContractPosting {
public:
    static const QString kDocumentKind;  ///< "SZLSM"
    static const QString kJobKind;       ///< "SÖZLEŞME", the work programme's source kind

    ContractPosting(Database& db, Transaction& tr, QString company, accounts::PostingContext context);

    /// The ledger and cash rows of the contract; none unless `CHATMA` is "E".
    /// The customer is charged the contract price `TOPLAMBEDEL` as it stands:
    /// the price after the contract's discount, never less it again.
    [[nodiscard]] static ContractPostingRows rows(const columns::RecordValues& contract,
                                                  const ContractSwitches& switches);
    /// The natural-gas craftsman's fee text: the work items ordered.
    [[nodiscard]] static QString workItemText(const columns::RecordValues& contract);
    /// "Söz-" and the key: the account rows' number.
    [[nodiscard]] static QString documentNumber(qint64 key);
    /// "Söz " and the key: the cash row's number, shortened to fit `KASA.EVRAKNO` for a long key.
    [[nodiscard]] static QString cashNumber(qint64 key);
    static constexpr int kCashNumberWidth = 10;

    /// Replaces the contract's rows, books the craftsmen's jobs and completes
    /// them with a completed contract. Returns the accounts whose rows changed.
    /// Throws LedgerPostingError or BookPostingError for a refused row.
    QList<accounts::AccountRef> post(const columns::RecordValues& contract, const ContractSwitches& switches,
                                     const QDateTime& now);
    /// Removes every account and cash row of the contract; returns the accounts they named.
    QList<accounts::AccountRef> remove(qint64 key);
    /// The cash box the user chose for the down payment; none chosen: the box
    /// the contract's row already names, else the default box. post() refuses
    /// a down payment without either (MoneyRefusal, CashBoxes::kChooseBox).
    void setCashBox(const cashbank::BoxChoice& box) { m_box = box; }

private:
    void bookJob(const columns::RecordValues& contract, const char* codeColumn, const char* nameColumn,
                 const QString& job, const char* startColumn, const char* endColumn, const char* feeColumn,
                 const QDateTime& now);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    accounts::PostingContext m_context;
    cashbank::BoxChoice m_box;
};

}  // namespace nor::contracts
