#pragma once

#include "accountbalance.h"
#include "accountcard.h"
#include "boxlookup.h"
#include "postingrow.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// What the opening-balance panel of the card holds when "İşlemi Yap" is pressed.
struct OpeningBalanceInput {
    qint64 firmaKodu = 0;  ///< the card the row is for
    QString carikod;       ///< the code box
    QString unvan;         ///< the title box
    bool alacak = false;   ///< "Alacak" chosen (otherwise "Borc")
    QString tutar;         ///< amount as typed ("1.250,50" or "1250.50")
    QString tarih;         ///< date as typed; empty or the blank mask: today
    QString evrakno;
    QString parabirimi = QStringLiteral("TL");
    QString aciklama;
};

/// @brief The rows the account card writes into the ledger, the cash book
/// and the chart of accounts: the opening balance, the closing of the
/// balance by voucher or in cash, and the chart-of-accounts row of the
/// card's sales ledger code.
///
/// Each posting is one unit of work: the card row is locked first, the rows
/// are written, the card's cached balance is summed again, and all of it
/// commits together or not at all. Locking the card first means that two
/// users posting to the same account never both sum the ledger before the
/// other's row is in: the second one is told the card is busy and nothing
/// of his is written, so the cached balance always equals the sum of the
/// account's rows.
class AccountPostings {
public:
    AccountPostings(Database& db, Transaction& tr, const CardContext& ctx);

    /// "İşlemi Yap": one "DEVİR" row for the card (link "CH" + the card's
    /// key). Needs the card's change right (`DEGISTIRME`) and a saved card.
    shell::RecordOutcome openingBalance(const OpeningBalanceInput& input);
    /// "Bakiyeyi Dekontla Kapat": one "C.Hareket" row "HESAP KAPAMA" that
    /// brings the balance to zero. Silent without `OZELYETKI1` or at zero.
    shell::RecordOutcome closeByVoucher(qint64 firmaKodu);
    /// "Bakiyeyi Nakit Olarak Kapat": a cash-book row ("Gelir" for a debit
    /// balance, "Gider" for a credit one) and the ledger row linked to it
    /// (link "KASA" + the cash key, number "K-" + the key), into the box
    /// chosen, else the company's only box; without either it is refused with
    /// BoxLookup::kChooseBox (the window asks for a box and runs it again).
    shell::RecordOutcome closeInCash(qint64 firmaKodu, const cashbank::BookBox& box = {});

    /// The chart-of-accounts row of a ledger code: inserted (title, code,
    /// company, main account = the code's first three characters) when the
    /// company has none. Joins the caller's unit of work. True when inserted.
    bool ensureLedgerAccount(const QString& muhasebekodu, const QString& hesapadi);

    /// The card's balance summed again, as the card window runs it on every
    /// change of the current card: the card's currency (else parameter 20),
    /// the portfolio notes in parameter 20's currency. When another user
    /// holds the card the figures are summed but not written (his posting
    /// writes them). Runs as a unit of work of its own.
    CardBalance refreshBalance(const AccountRef& account);
    /// The account's kept totals compared with its ledger rows as its card
    /// opens; a difference is repaired (one corrective delta a key). True
    /// when something differed.
    bool checkKeptTotals(const AccountRef& account);

    /// Takes the write lock on the company's cards of this code for the
    /// running transaction; throws DbError (a lock conflict) when another
    /// user's transaction holds one.
    static void lockCards(Database& db, Transaction& tr, const AccountRef& account);
    /// The card's refresh: its currency, else parameter 20; notes in parameter 20's currency.
    [[nodiscard]] static BalanceRequest balanceRequest(const CardContext& ctx, const AccountRef& account);

    static const QString kOpeningDone;  ///< "İşlem Tamam. Devir Bakiye Girildi."
    static const QString kClosingDone;  ///< "Bakiye Kapama İşlemi Başarıyla Gerçekleştirildi"
    static const QString kAmountInvalid;
    static const QString kDateInvalid;
    static const QString kCardMissing;

private:
    enum class Closing { Voucher, Cash };
    shell::RecordOutcome close(qint64 firmaKodu, Closing how, const cashbank::BookBox& box = {});
    [[nodiscard]] BalanceRequest balanceRequest(const AccountRef& account) const
    {
        return balanceRequest(m_ctx, account);
    }
    [[nodiscard]] PostingContext postingContext() const;

    Database& m_db;
    Transaction& m_tr;
    const CardContext& m_ctx;
};

}  // namespace nor::accounts
