#pragma once

#include "balancefigures.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// The filters of the accounts to carry over; an empty one adds no condition.
struct AccountTransferFilter {
    QString source;  ///< the source company, required
    QString codeFrom, codeTo;
    QString balanceState;  ///< DURUM "B", "A", "S"
    QString city, contact, special1, special2, recordKind, state, currency, customerType;
    QString order;  ///< a column of the sort list; empty: none
};

/// What the run does besides copying the cards.
struct AccountTransferOptions {
    QString target;
    bool carryBalances = false;  ///< "Bakiyeleri Aktar"
    bool replaceTarget = true;   ///< "Hedef Şirketteki Tüm Kayıtları Sil"
};

/// What a run did.
struct TransferOutcome {
    QString refusal;  ///< why nothing was copied; empty when it ran
    int copied = 0;
    int openingRows = 0;
    QStringList skipped;  ///< codes the target company already had
    [[nodiscard]] bool done() const { return refusal.isEmpty(); }
};

/// @brief "Devir İşlemleri", page "Cari": copies account cards of one
/// company into another, optionally with their balances as opening rows in
/// the target's account ledger, one per currency: the card's own currency
/// with the card's cached balance, every other currency the account's ledger
/// holds with its sums there (a USD balance of a TL card is carried in USD).
/// A code the target already has is skipped and reported, never duplicated;
/// an opening row's side follows the sign of its balance. The run is one
/// unit of work, and the signed-in company stays as it is.
class AccountTransfer {
public:
    static const QString kNoTarget;       ///< "HEDEF ŞİRKET KODU BOŞ OLAMAZ "
    static const QString kSameCompany;    ///< "AYNI ŞİRKETE DEVİR YAPAMAZSINIZ "
    static const QString kNothing;        ///< "Transfer Edilecek Cari Kart Yok "
    static const QString kQuestion;       ///< "Cari Kartları Transfer Etmek İstiyormusunuz ? "
    static const QString kTargetHasRows;  ///< follows the target code in the notice about its cards
    static const QString kDone;           ///< "İşlem Tamam"
    static const QString kOpening;        ///< "DEVİR", the opening row's document number and kind
    static const QStringList kOrderColumns;
    /// The card columns a transfer copies as they stand (comma-separated).
    [[nodiscard]] static QString copiedColumns();

    AccountTransfer(Database& db, Transaction& tr, QString user);

    /// The checks every transfer makes before it writes, in the window's
    /// order: rows to copy, a target, a target other than the source.
    /// Empty when it may run.
    [[nodiscard]] static QString refusal(bool rowsToCopy, const QString& source, const QString& target,
                                         const QString& nothingText);

    [[nodiscard]] static QString previewSql(const AccountTransferFilter& filter);
    [[nodiscard]] static QVariantHash previewParams(const AccountTransferFilter& filter);
    /// The accounts the target company holds now.
    [[nodiscard]] qint64 targetAccounts(const QString& target);

    /// Copies the accounts the filter selects; checks first, in the window's order.
    TransferOutcome run(const AccountTransferFilter& filter, const AccountTransferOptions& options);

private:
    /// A card the run copies, as the source company holds it.
    struct Source {
        qint64 key;
        QString code, title, currency;
        double balance;  ///< the card's cached balance, in its own currency (the carry-over reads the rows)
    };
    /// Every currency's ledger sums of the source cards, keyed by AccountBalance::keyOf.
    [[nodiscard]] QHash<QString, QHash<QString, accounts::BalanceFigures>> ledgerSums(const QString& source,
                                                                                      const QList<Source>& sources);

    Database& m_db;
    Transaction& m_tr;
    QString m_user;
};

}  // namespace nor::admin
