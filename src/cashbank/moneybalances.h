#pragma once

#include "moneycolumns.h"

#include "accountbalance.h"
#include "moneycontext.h"
#include "postingrow.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// Income and expense totals of a set of cash rows, or inflow and outflow of bank rows.
struct MoneyTotals {
    double in = 0.0;                ///< sum of `TUTAR` of "Gelir" / "Giriş" rows
    double out = 0.0;               ///< sum of `TUTAR` of "Gider" / "Çıkış" rows
    CurrencyAmounts inByCurrency;   ///< the same, each currency apart
    CurrencyAmounts outByCurrency;  ///< the same, each currency apart
    /// In minus out; a difference below half a kuruş is the residue of summing doubles and counts as 0.
    [[nodiscard]] double balance() const;
};

/// The list filter the cash totals follow: the date boxes (an invalid date
/// is a blank box) and the currency box (empty: every currency together).
struct CashPeriod {
    QDate from;
    QDate to;
    QString currency;
};

/// @brief The figures of the cash and bank windows, each one aggregate over
/// the stored rows at the moment it is asked for: the list totals, the cash
/// book's carried-forward balance, the bank list's totals, the accounts'
/// cached balances (TL rows only) and the running balance of a listed book.
/// The bank account cards' totals are kept by the bank book's writes.
class MoneyBalances {
public:
    MoneyBalances(Database& db, Transaction& tr, MoneyContext context);

    /// Rewrites the cached balance of every account touched, summed over its
    /// rows in the card's own currency (TL when it names none); `own` (the row's account, empty for none) also gets
    /// `paymentDate` as its last payment date. Returns `own`'s balance.
    std::optional<accounts::CardBalance> refreshAccounts(const QList<accounts::AccountRef>& touched, const QString& own,
                                                         const QDateTime& paymentDate);

    /// The cash list's totals: rows of the company in the period (both ends
    /// included, whole days) and the currency.
    [[nodiscard]] MoneyTotals cashTotals(const CashPeriod& period);
    /// The carried-forward balance: the rows of the currency dated before the
    /// period's first day (before today when the period has no first day).
    [[nodiscard]] MoneyTotals carriedForward(const CashPeriod& period);

    /// The bank list's totals: rows of one bank account of the company, in a currency (empty: every currency).
    [[nodiscard]] MoneyTotals bankTotals(const QString& bankakodu, const QString& currency);

    /// One listed row as its running balance sees it.
    struct BookMovement {
        qint64 key = 0;
        QString place;     ///< the box or bank account: its code, or its name where a row has no code
        QString currency;  ///< `PARABIRIMI`
        double net = 0.0;  ///< income − expense
    };
    /// "Bakiye Güncelle": the running balance of rows in list order, one per
    /// box or bank account and currency: each row's net movement added to
    /// the rows of its box and currency before it, in whole kuruş. A USD
    /// row never carries a TL row's amount, nor one box another's.
    [[nodiscard]] static QList<QPair<qint64, double>> runningBalances(const QList<BookMovement>& movements);
    /// The columns a running balance reads of a list row, after `KAYITNO`,
    /// `ISLEMTURU` and `TUTAR`: the box or bank account's code and name, and the currency.
    [[nodiscard]] static QString runningColumns(bool cash);
    /// The place of a row: its code, or its name where it has no code.
    [[nodiscard]] static QString placeOf(const QVariant& code, const QVariant& name);

private:
    [[nodiscard]] MoneyTotals sumByKind(const QString& table, const QString& condition, const QVariantHash& params,
                                        bool cash);

    Database& m_db;
    Transaction& m_tr;
    MoneyContext m_context;
};

}  // namespace nor::cashbank
