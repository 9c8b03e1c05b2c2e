#pragma once

#include "accountbalance.h"
#include "bankbookrow.h"
#include "cashbook.h"
#include "moneycontext.h"
#include "postingrow.h"

#include <QList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

using CashRecord = BookRecord<CashBookRow>;

/// A cash box as a movement names it: its code, name and currency.
struct BoxChoice {
    QString kasakodu;
    QString kasaadi;
    QString parabirimi;
};

/// What a save wrote, for the window to show.
struct CashSaveResult {
    qint64 kayitno = 0;
    /// The cached balance of the row's account as refreshed; none for the
    /// expense without an account and for a row without an account code.
    std::optional<accounts::CardBalance> account;
};

/// @brief The cash row of the cash window and everything it posts
/// (`kasacarikayit`): the `KASA` row completed with its income and expense
/// sides, rates, equivalents and audit columns, its rows in the account
/// ledger (means "Nakit") or the bank book (means "Banka"), and the cached
/// balances of the accounts it touches.
///
/// Every save is one unit of work: the row, its postings and the balances
/// commit together or not at all. A save replaces whatever the row posted
/// before, so a row whose means or account changed keeps no old postings.
/// The rates are the row's own: nothing here reads or writes the login's.
class CashPosting {
public:
    CashPosting(Database& db, Transaction& tr, MoneyContext context);

    /// A key from the cash book's generator for a new row, which shows it as its number.
    [[nodiscard]] qint64 newKey();

    /// Completes a row before it is written: the side of its kind takes the
    /// amount (`GELIR`/`GIDER`), a rate of 0 or empty becomes 1, the TL, USD
    /// and EURO values follow from the amount and its currency, and the
    /// user and day of the save are stamped.
    static void complete(CashBookRow& row, const QString& user, const QDate& today);

    /// The expense without an account ("MASRAF"/"MASRAFLAR"): it posts nothing.
    [[nodiscard]] static bool isExpenseWithoutAccount(const CashBookRow& row);
    /// A row that names no account: the expense without an account, and a
    /// currency exchange ("KASA"/"KASA"), whose money stays in the company's
    /// own boxes. Neither posts to an account.
    [[nodiscard]] static bool namesNoAccount(const CashBookRow& row);

    /// The account rows a completed row owns: for the means "Nakit" the main
    /// row (credit for income, debit for expense, in the second currency when
    /// the row carries a second amount) and, with `KARSIHESAP` "E", the
    /// opposite row that closes it on the account; none otherwise.
    [[nodiscard]] static QList<accounts::PostingRow> accountRows(qint64 kayitno, const CashBookRow& row);

    /// The bank row a completed row owns for the means "Banka": money that
    /// comes into the box leaves the bank ("Çıkış") and money that leaves the
    /// box enters it ("Giriş"); none for other means.
    [[nodiscard]] static QList<BankBookRow> bankRows(qint64 kayitno, const CashBookRow& row, const QString& user,
                                                     const QDate& today);

    /// Saves the row and replaces its postings, in one unit of work. A new
    /// record (no stored row with its key) is written under its key, or a
    /// new one when 0. Throws BookPostingError or LedgerPostingError for a
    /// refused row and DbError for a database failure; nothing stays then.
    /// With `voucher` (the window's "Genel Muhasebe" switch) the row's ledger
    /// voucher is written in the same unit of work: a refused voucher
    /// (ledger::VoucherError) saves nothing either.
    CashSaveResult save(CashRecord& record, bool voucher = false);

    /// "PARA BOZMA": the first row (an expense in its currency, saved as
    /// save() saves it) and the matching income of its second amount in the
    /// box of the target currency ("KASA" + currency), in one unit of work.
    /// Returns the second row as written. With `voucher` each row has its
    /// voucher: the second on the ledger account of its box (the box card's
    /// code) against the first row's `MUHASEBEKODU`.
    CashRecord saveExchange(CashRecord& first, bool voucher = false);

    /// The row that continues an exchange: the income of the first row's
    /// second amount in the target currency, with the first row's number,
    /// date, texts and, reversed, its amounts and currencies.
    [[nodiscard]] static CashBookRow exchangeContinuation(const CashBookRow& first);

    /// "HESAPLAR ARASI VİRMAN": the source row leaves its box ("Gider") and
    /// the same amount, in the same currency, enters the destination box
    /// ("Gelir"); each row names its own box as its account, no account row
    /// is written. One unit of work; returns the destination row as written.
    /// With `voucher` the movement has one voucher, under the source row:
    /// the source box credited, the destination box debited.
    CashRecord saveTransfer(CashRecord& source, const BoxChoice& destination, bool voucher = false);

    /// Deletes a row of the company with everything it posted: its account
    /// rows, bank rows and ledger voucher, and refreshes the balances of the
    /// accounts it touched, in one unit of work.
    /// Also appends "KASA SİLME----" to the audit log with the row's account
    /// title, kind, date, amount and description; a log that exists but
    /// cannot be written refuses the deletion (BookPostingError), nothing removed.
    void remove(qint64 kayitno);

    /// The link of the rows a cash row posts.
    [[nodiscard]] BookLink postingLink(qint64 kayitno) const;

    /// Whether another cash row of the company (any key but `except`) carries this document number.
    [[nodiscard]] bool numberInUse(const QString& evrakno, qint64 except);

private:
    /// takeDayRate of the row (moneyrules.h).
    void takeDayRate(CashBookRow& row);
    /// The ledger code of the company's box with this name (`KASALAR.KASAKODU`); empty when none.
    [[nodiscard]] QString boxCode(const QString& kasaadi);
    /// Refuses a row that another document posted (BookPostingError).
    static void requireOwnRow(const CashRecord& record);
    /// Gives a row without a document number the one its account row carries, "K-" and its key (a new
    /// row takes its key first).
    void number(CashRecord& record);
    /// Refreshes the cached balances of the accounts, the row's own with its date as the last payment.
    std::optional<accounts::CardBalance> refreshAccounts(const QList<accounts::AccountRef>& touched,
                                                         const CashBookRow& row);

    Database& m_db;
    Transaction& m_tr;
    MoneyContext m_context;
};

}  // namespace nor::cashbank
