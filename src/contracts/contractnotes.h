#pragma once

#include "moneycontext.h"
#include "paperposting.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::contracts {

/// One promissory note a new contract is paid by.
struct PlannedNote {
    QString number;  ///< `SENETSAYISI`: the count, a hyphen and the position ("3-2")
    QDate due;       ///< the first-period start plus the position in months
    double amount = 0.0;
};

/// The notes of a contract, or why none may be made.
struct NotePlan {
    QList<PlannedNote> notes;
    QString refusal;  ///< set: the save stops and nothing is written
};

/// @brief The promissory notes a new contract's unpaid price is split into:
/// the price less the down payment in equal notes rounded to the kuruş, the
/// remainder on the last one, due one month apart from the first-period
/// start. The notes are customer notes in the portfolio, saved through the
/// note window's own posting (their "SNT" credits on the customer), inside
/// the contract save's unit of work.
class ContractNotes {
public:
    /// Shown after a save that made the notes.
    static const QString kCreated;
    static const QString kBadCount;     ///< the note count is no whole number above zero
    static const QString kNothingLeft;  ///< the down payment leaves nothing to split
    static const QString kLinkKind;     ///< "SÖZLEŞME", the notes' `SENETEVRAKTURU`
    /// The window parameter row that turns the notes on.
    static constexpr int kSwitchRow = 21;

    /// Whether a new contract's save makes notes: the parameter reads "E",
    /// the first-period date and the note count are filled and the price is
    /// not zero (`parameters[0]` is row 1).
    [[nodiscard]] static bool wanted(const QStringList& parameters, const columns::RecordValues& contract);
    /// The notes of the contract as it stands.
    [[nodiscard]] static NotePlan plan(const columns::RecordValues& contract);

    ContractNotes(Database& db, Transaction& tr, cashbank::MoneyContext context);
    /// Saves the planned notes of the contract (its key drawn already) and
    /// their account rows; joins the caller's unit of work and leaves the
    /// balances of the accounts touched in `pending`. Returns the notes' keys.
    QList<qint64> write(const columns::RecordValues& contract, const NotePlan& plan,
                        portfolio::PendingBalances& pending);

private:
    Database& m_db;
    Transaction& m_tr;
    cashbank::MoneyContext m_context;
};

}  // namespace nor::contracts
