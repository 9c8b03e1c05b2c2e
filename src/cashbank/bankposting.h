#pragma once

#include "accountbalance.h"
#include "bankbook.h"
#include "cashbookrow.h"
#include "cashposting.h"
#include "moneycontext.h"
#include "postingrow.h"

#include <QList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

using BankRecord = BookRecord<BankBookRow>;

/// What the bank window decided before a save.
struct BankSaveOptions {
    /// Means "Kasaya": the box the money goes to, picked before the save.
    /// None (the picker was cancelled) keeps the row's earlier cash rows as they are.
    std::optional<BoxChoice> box;
    /// The quick kind reads "PARA BOZMA": the counter row carries the second
    /// amount in the target currency.
    bool exchange = false;
    /// The window's "Genel Muhasebe" switch: the row's ledger voucher is
    /// written with it, in the same unit of work; a refused voucher saves nothing.
    bool voucher = false;
};

/// What a save wrote, for the window to show.
struct BankSaveResult {
    qint64 kayitno = 0;
    /// The cached balance of the row's account as refreshed.
    std::optional<accounts::CardBalance> account;
};

/// @brief The bank row of the bank window and everything it posts
/// (`bankacarikayit`): the `BANKA` row completed with its inflow and outflow
/// sides, rates, equivalents and audit columns; its rows in the account
/// ledger (the "Havale" row for the means "Nakit", the opposite "C.Hareket"
/// row when `KARSIHESAP` is "E"); the cash row of a withdrawal into a box
/// (means "Kasaya"); the counter row of a transfer to another bank account
/// (means "Banka"); and the cached balances of the accounts and bank
/// accounts it touches.
///
/// Every save is one unit of work and replaces whatever the row posted
/// before. The rates are the row's own.
class BankPosting {
public:
    BankPosting(Database& db, Transaction& tr, MoneyContext context);

    /// A key from the bank book's generator for a new row.
    [[nodiscard]] qint64 newKey();

    /// Completes a row before it is written: the side of its kind takes the
    /// amount (`GIRIS`/`CIKIS`), a rate of 0 or empty becomes 1, the TL, USD
    /// and EURO values follow from the amount and its currency, and the user
    /// and day of the save are stamped.
    static void complete(BankBookRow& row, const QString& user, const QDate& today);

    /// The account rows a completed row owns: the main "Havale" row for the
    /// means "Nakit" (credit for an inflow, debit for an outflow) and, with
    /// `KARSIHESAP` "E" whatever the means, the opposite row, whose amounts
    /// and equivalents all stand on the other side.
    [[nodiscard]] static QList<accounts::PostingRow> accountRows(qint64 kayitno, const BankBookRow& row);

    /// The cash row of the means "Kasaya": money taken out of the bank enters
    /// the box ("Gelir"), money paid in from the box leaves it ("Gider").
    /// A transfer from the bank into a box names the box as its counterpart
    /// (`CARIKOD`, `CARIUNVAN`): the box's code (its name when it has none) and name.
    static void nameBox(BankBookRow& row, const BoxChoice& box);
    [[nodiscard]] static CashBookRow cashRow(qint64 kayitno, const BankBookRow& row, const BoxChoice& box,
                                             const QString& user, const QDate& today);

    /// The counter row of the means "Banka" on the other bank account (named
    /// by the row's account fields), in the other direction; for an exchange
    /// it carries the second amount in the target currency.
    [[nodiscard]] static BankBookRow counterRow(qint64 kayitno, const BankBookRow& row, bool exchange,
                                                const QString& user, const QDate& today);

    /// Saves the row and replaces its postings, in one unit of work. Throws
    /// BookPostingError or LedgerPostingError for a refused row and DbError
    /// for a database failure; nothing stays then.
    BankSaveResult save(BankRecord& record, const BankSaveOptions& options);

    /// Deletes a row of the company with everything it posted (account rows,
    /// cash rows, counter rows, ledger voucher) and refreshes the balances it
    /// touched, in one unit of work. Also appends "BANKA SİLME----" to the
    /// audit log; a log that exists but cannot be written refuses the
    /// deletion (BookPostingError), nothing removed.
    void remove(qint64 kayitno);

    /// The link of the rows a bank row posts.
    [[nodiscard]] BookLink postingLink(qint64 kayitno) const;

    /// Whether the company has any bank account (`BANKALAR`).
    [[nodiscard]] bool hasBankAccount();

private:
    static void requireOwnRow(const BankRecord& record);

    Database& m_db;
    Transaction& m_tr;
    MoneyContext m_context;
};

}  // namespace nor::cashbank
