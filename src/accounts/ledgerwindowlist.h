#pragma once

#include "balancefigures.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// What the account ledger window lists: one account's rows of one
/// company, optionally of one currency and a range of transaction dates, in
/// one of the fixed orders; or exactly the rows the user selected.
struct LedgerListRequest {
    QString company;     ///< `SIRKETKODU`
    QString carikod;     ///< `CARIKOD`
    QString parabirimi;  ///< only rows of this currency; empty: every currency
    QDate from;          ///< first transaction day; invalid: open
    QDate to;            ///< last transaction day, whole day included; invalid: open
    QString order;       ///< an item of LedgerList::orderItems(); anything else: "Islemtarihi"
    QList<qint64> keys;  ///< not empty: exactly these rows ("Secilenleri Getir"), by date
};

/// A select with its bound values.
struct LedgerStatement {
    QString sql;
    QVariantHash params;
};

/// The debit and credit of a list's rows in one currency.
struct LedgerCurrencyAmounts {
    QString currency;  ///< `PARABIRIMI`, trimmed; empty for rows without one
    double borc = 0.0;
    double alacak = 0.0;
};

/// Row count and amounts of a list, for the grid's footer.
struct LedgerListTotals {
    qint64 count = 0;
    double borc = 0.0;
    double alacak = 0.0;
    /// The amounts by currency, by code, when the rows are in more than one;
    /// empty otherwise. Amounts of two currencies are never one figure.
    QList<LedgerCurrencyAmounts> byCurrency;

    /// "Kayıt Sayısı : n     Borc : …     Alacak : …", amounts "#,##0.00",
    /// zero as "0,00"; rows in several currencies give each currency's amount
    /// with its code ("1.500,00 TL / 1.180,00 EURO").
    [[nodiscard]] QString text() const;
};

/// What the ledger window shows of an account when it opens, from one pass
/// over the account's rows: their count and totals, whether they are in more
/// than one currency, and the full sums of the currencies asked for.
struct LedgerAccountSummary {
    LedgerListTotals totals;
    bool severalCurrencies = false;  ///< `PARABIRIMI` takes more than one value (`NULL` counts as one)
    QHash<QString, BalanceFigures> byCurrency;
};

/// How the due-date cell of a row is marked.
enum class DueMark {
    None,
    DueToday,           ///< due today
    OverdueInPortfolio  ///< a cheque or note still in the portfolio, past due
};

/// @brief The statements behind the account ledger window's list: the list
/// itself, its totals, the currencies of the account, the due marks of the
/// grid, and the work-programme reminders shown when the window opens.
///
/// The list is read lazily through its own statement; its totals come from
/// one aggregate over the same condition, so that a long ledger shows its
/// first screen without fetching every row.
class LedgerList {
public:
    LedgerList(Database& db, Transaction& tr);

    /// "U Y A R I !  Bu Cari Kartın Hareketlerinde Birden Fazla Para Birimi …"
    static const QString kManyCurrencies;

    /// The items of the order box ("Sıralama"), "Islemtarihi" the default.
    [[nodiscard]] static const QStringList& orderItems();
    /// The column an order item sorts by; "ISLEMTARIHI" for any text not in the list.
    [[nodiscard]] static QString orderColumn(const QString& item);

    /// The list's select, ordered by the order item and then by key.
    [[nodiscard]] static LedgerStatement statement(const LedgerListRequest& request);
    /// Count and sums of the rows the request lists.
    [[nodiscard]] LedgerListTotals totals(const LedgerListRequest& request);
    /// The distinct currencies of the account's rows (`NULL` counts as one).
    [[nodiscard]] QStringList currencies(const QString& company, const QString& carikod);
    /// The totals, the currency check and the full sums of `currencies` of
    /// the account: a long ledger in one currency is read once, not once for
    /// each figure.
    [[nodiscard]] LedgerAccountSummary accountSummary(const QString& company, const QString& carikod,
                                                      const QStringList& currencies);

    /// The mark of a row's due-date cell on `today`.
    [[nodiscard]] static DueMark dueMark(const QVariant& vadetarihi, const QString& evrakdurumu,
                                         const QString& islemturu, const QDate& today);

    /// One message per pending reminder of the work programme for the user
    /// title `unvan` addressed to a module (whose name contains `module`;
    /// the ledger's by default), oldest first.
    [[nodiscard]] QStringList workProgrammeReminders(const QString& company, const QString& unvan, const QDate& today,
                                                     const QString& module = QStringLiteral("CHAREKET"));

    /// The window that shows a row's source document by its `EVRAKCINSI`
    /// ("Tfrm_fatura", "Tfrm_kasa", …); empty for kinds that open nothing.
    [[nodiscard]] static QString sourceWindow(const QString& evrakcinsi);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::accounts
