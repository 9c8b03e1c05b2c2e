#pragma once

#include "balancefigures.h"
#include "postingrow.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <optional>
#include <utility>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// What a balance refresh sums and writes beside the four cached columns.
struct BalanceRequest {
    BalanceRequest() = default;
    /// The card refresh of an account, as the account card runs it.
    BalanceRequest(AccountRef refreshed) : account(std::move(refreshed)) {}

    AccountRef account;
    /// Currency to sum; empty: the card's own `HESAPPARABIRIMI`.
    QString currency;
    /// Currency of a card whose `HESAPPARABIRIMI` is blank (the card
    /// window's "Kullanılan ParaBirimi"); empty: "TL".
    QString defaultCurrency;
    /// A card with a blank currency is left as it is instead of being
    /// summed in the default currency (the account reports' refresh).
    bool skipBlankCurrency = false;
    /// Set: `ODENMEMISEVRAKTUTARI` := the account's customer notes still in
    /// the portfolio, in this currency.
    std::optional<QString> notesCurrency;
    /// Set: `SONFATURATARIHI` := this date (the invoice windows).
    std::optional<QDateTime> lastInvoiceDate;
    /// Set: `SONODEMETARIHI` := this date (cash, bank, cheque and note windows).
    std::optional<QDateTime> lastPaymentDate;
    /// The account's full sums of currencies the caller has read already in
    /// the same transaction (a window's one pass over the account when it
    /// opens): a currency found here is not summed again.
    QHash<QString, BalanceFigures> knownSums;
    /// knownSums holds every currency the account has rows in: one it lacks sums to zero.
    bool knownSumsComplete = false;
};

/// The outcome of a refresh, with the texts of the card's status panels.
struct CardBalance {
    AccountRef account;
    BalanceFigures figures;            ///< the sums written (currency included)
    std::optional<double> notesTotal;  ///< written to `ODENMEMISEVRAKTUTARI` when asked for
    int cardsWritten = 0;              ///< `FIRMALAR` rows of the code in the company that got the values
    bool skipped = false;              ///< blank currency with skipBlankCurrency: nothing summed or written

    /// The six panels of the account card's status bar: "C.Kodu: …",
    /// "T.Borc: …", "T.Alacak: …", "Bakiye: …" (without sign), the side word
    /// and "K.Sayısı: …" (the number of movements summed).
    [[nodiscard]] QStringList statusPanels() const;
    /// The card's columns as written (`BORC`, `ALACAK`, `BAKIYE`, `DURUM`,
    /// and `ODENMEMISEVRAKTUTARI` when asked for), by column name.
    [[nodiscard]] QVariantHash cardValues() const;
};

/// Which date of a row a display limit applies to.
enum class LedgerDate { Issue, Due };

/// Rows dated up to and including a day, for the figures a window shows
/// (the ledger window's "due" balance). Never used for the cached balance.
struct LedgerDateLimit {
    LedgerDate column = LedgerDate::Due;
    QDate upTo;
};

/// Totals of one movement kind (`ISLEMTURU`) of an account.
struct MovementKindTotals {
    QString islemturu;
    BalanceFigures figures;
};

/// @brief An account's balance over the current-account ledger and its
/// cached copy on the card (`FIRMALAR.BORC`, `ALACAK`, `BAKIYE`, `DURUM`).
///
/// Balance = sum(`BORC`) − sum(`ALACAK`) over the rows of one account
/// (`CARIKOD`), one company (`SIRKETKODU`) and one currency (`PARABIRIMI`);
/// currencies are never mixed. Every figure is one aggregate statement over
/// the ledger's `CARIKOD` index. The cached balance is always the full
/// balance of the account's currency: limits by date exist for what windows
/// show, never for what is written to the card, so the card does not depend
/// on which window refreshed it last.
class AccountBalance {
public:
    AccountBalance(Database& db, Transaction& tr);

    /// The account's totals in one currency, optionally limited to rows up to a date.
    [[nodiscard]] BalanceFigures sum(const AccountRef& account, const QString& currency,
                                     const std::optional<LedgerDateLimit>& limit = std::nullopt);
    /// The account's totals per currency, in currency order (the card's "Ödeme Bilgileri" grid).
    [[nodiscard]] QList<BalanceFigures> byCurrency(const AccountRef& account);
    /// The account's totals in one currency per movement kind, in kind order.
    [[nodiscard]] QList<MovementKindTotals> byMovementKind(const AccountRef& account, const QString& currency);

    /// Sums the account in its currency and writes the cached columns of
    /// every card of that code in the company, in one unit of work (joining
    /// the caller's, or committing on its own).
    CardBalance bakiye_hesabi(const BalanceRequest& request);

    /// Refreshes the cached balance of many accounts after a bulk write, each
    /// as bakiye_hesabi(BalanceRequest(account)) with `currency` (empty: the
    /// card's own). Their whole-history sums are read from the kept totals
    /// with one pass over each company's deltas, not one pass per account.
    void refreshAll(const QList<AccountRef>& accounts, const QString& currency = {});

    /// Every currency's whole-history sums of each account, keyed by
    /// keyOf(account); none while the kept totals are not built.
    [[nodiscard]] std::optional<QHash<QString, QHash<QString, BalanceFigures>>> keptSums(
        const QList<AccountRef>& accounts);
    [[nodiscard]] static QString keyOf(const AccountRef& account);

    /// The card's own currency (`HESAPPARABIRIMI`, blank as it stands); none without a card.
    [[nodiscard]] std::optional<QString> cardCurrency(const AccountRef& account);

private:
    [[nodiscard]] double portfolioNotesTotal(const AccountRef& account, const QString& currency);

    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::accounts
