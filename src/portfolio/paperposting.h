#pragma once

#include "accountbalance.h"
#include "bankbookrow.h"
#include "booklink.h"
#include "cashbook.h"
#include "cashbookrow.h"
#include "cashposting.h"
#include "ledgerposting.h"
#include "moneycontext.h"
#include "paper.h"
#include "postingrow.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::portfolio {

/// The accounts a batch of saves touched, whose cached balances the batch
/// refreshes once at its end instead of once per paper.
struct PendingBalances {
    QList<accounts::AccountRef> touched;
    /// The entry accounts of the papers saved: their last payment day becomes today.
    QStringList paying;
};

/// What a batch read found stored for one paper: its account rows of its own
/// movement kind and whether it holds cash or bank rows.
struct StoredPaperRows {
    QList<accounts::StoredPosting> ledger;
    /// The paper's stored values of its written columns (PaperStore::readMany); empty when not read.
    QVariantList paper;
    bool cash = false;
    bool bank = false;
};

/// How a paper is saved.
struct PaperSaveOptions {
    /// A paper made by a series: its account rows only, no cash, bank or return rows.
    bool series = false;
    /// The cash box a collection goes into; an empty name is the box "KASA".
    cashbank::BoxChoice box;
    /// When set, the save records the accounts it touched here and leaves their
    /// balances to `refreshBalances` (a batch inside one unit of work).
    PendingBalances* pending = nullptr;
    /// Set by a batch that has just read the paper (storedRows()): the paper
    /// is stored as it holds and its rows are these, so the save reads nothing again.
    const StoredPaperRows* stored = nullptr;
    /// Keys for the cash rows of a batch's stored papers, taken a block at a time.
    cashbank::KeyBlock* cashKeys = nullptr;
    /// The text of the paper's own account row when its maker words it
    /// (a contract's notes: a blank and the debtor); none: the paper's description.
    std::optional<QString> accountText;
};

/// What a save wrote, for the window to show.
struct PaperSaveResult {
    qint64 kayitno = 0;
    /// Texts the window shows after the save (a partly collected note).
    QStringList notices;
    /// The entry account's cached balance as refreshed.
    std::optional<accounts::CardBalance> account;
};

/// @brief The postings of a cheque or promissory note: the paper row
/// completed (state, rates, equivalents, open amount), its rows in the
/// account ledger (the kind row, the endorsement row, the return rows), the
/// cash row of a collection and the bank row of a bank collection, and the
/// cached balances of the accounts touched.
///
/// Every save is one unit of work: the paper, all its postings and the
/// balances commit together or not at all. A save replaces whatever the
/// paper posted before, so saving twice leaves one set of rows and a paper
/// whose state went back owns no rows of its former state.
class PaperPosting {
public:
    PaperPosting(Database& db, Transaction& tr, cashbank::MoneyContext context, PaperType type);

    [[nodiscard]] static bool isCustomer(const Paper& p);
    [[nodiscard]] static bool isCompany(const Paper& p);
    /// The link code of the paper's rows: "CEK" or "SNT".
    [[nodiscard]] static QString kindCode(PaperType type);

    /// Completes the paper before it is written: record status, the state its
    /// kind and exit give it, rates of 0 as 1, its TL, USD and EURO values,
    /// the open amount of a note, the user and the day.
    static void complete(Paper& p, const QString& user, const QDate& today);

    /// Whether the paper's kind row on its account belongs to a payment plan:
    /// a paper a settled instalment wrote is posted by the instalment's own
    /// account row, linked to the plan.
    [[nodiscard]] static bool postedByPlan(const Paper& p);
    /// The account rows of a completed paper: its kind row (credit for a
    /// customer paper, debit for an own one; none for a carried-over
    /// "DEVİR" paper nor for a paper of a payment plan) and, when endorsed,
    /// the debit of the endorsee.
    [[nodiscard]] static QList<accounts::PostingRow> accountRows(const Paper& p);
    /// The rows of a returned paper: each of the kind row and the
    /// endorsement row reversed, in their own amounts and currencies.
    [[nodiscard]] static QList<accounts::PostingRow> returnRows(const Paper& p, const QDate& today);
    /// The cash rows of a collection in cash: the whole amount, or for a
    /// partly paid note the paid part and, once collected, the rest.
    [[nodiscard]] static QList<cashbank::CashBookRow> cashRows(const Paper& p, const cashbank::BoxChoice& box,
                                                               const QString& user, const QDate& today);
    /// The bank row of a collection through the bank: the open amount on the exit bank.
    [[nodiscard]] static QList<cashbank::BankBookRow> bankRows(const Paper& p, const QString& user, const QDate& today);

    /// Saves the paper with all its postings in one unit of work; `p` gets
    /// its key and completed values. Throws LedgerPostingError or
    /// BookPostingError for a refused row and DbError for a database failure;
    /// nothing stays then.
    PaperSaveResult save(Paper& p, const PaperSaveOptions& options = {});

    /// The stored rows of many papers at once, by paper key (papers without rows are missing).
    [[nodiscard]] QHash<qint64, StoredPaperRows> storedRows(const QList<qint64>& keys);

    /// Refreshes the cached balances a batch of saves left pending, each account
    /// once, as the saves one by one would have left them.
    void refreshBalances(const PendingBalances& pending);

    /// Deletes the company's paper of the key with every row it posted, and
    /// refreshes the balances of the accounts touched, in one unit of work;
    /// appends "ÇEK SİLME----" or "SENET SİLME----" to the audit log.
    void remove(qint64 kayitno);
    [[nodiscard]] static QString deleteEvent(PaperType type);
    /// A deleted paper's audit fields as the window shows them: a cheque's
    /// account title, number, due date, amount, drawer and bank; a note's
    /// account title, due date, entry date, amount, debtor and number of notes.
    [[nodiscard]] static QStringList auditFields(const Paper& p, PaperType type);

    /// The link of the paper's cash and bank rows.
    [[nodiscard]] cashbank::BookLink bookLink(qint64 kayitno) const;

private:
    Database& m_db;
    Transaction& m_tr;
    cashbank::MoneyContext m_context;
    PaperType m_type;
};

}  // namespace nor::portfolio
