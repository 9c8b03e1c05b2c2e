#pragma once

#include "accountbalance.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// What the ledger window's balance is asked for.
struct LedgerBalanceRequest {
    QString company;
    /// The current row's `CARIKOD`; with an empty list the code the entry panel shows.
    QString carikod;
    /// The current row's `PARABIRIMI`; empty: "TL".
    QString rowCurrency;
    bool listHasRows = true;
    /// "Vadesi Gelmemişleri Hesaplama İşlemine Katma": rows due after today are left out of the shown figures.
    bool leaveOutNotDue = false;
    QDate today = QDate::currentDate();
    /// The account's full sums per currency when the caller has read them
    /// already (LedgerList::accountSummary): those are not summed again.
    QHash<QString, BalanceFigures> knownSums;
};

/// The figures under the ledger grid and what was cached on the card.
struct LedgerBalanceView {
    BalanceFigures shown;  ///< the shown sums (currency included)
    QString tborc;         ///< `edt_tborc`: "#,##0.00", "0,00" for zero
    QString talacak;       ///< `edt_talacak`
    QString bakiye;        ///< `edt_bakiye`, without sign
    QString side;          ///< `Label14`: "Borc", "Alacak" or "Sıfır"
    CardBalance card;      ///< the card's refresh: always the full balance
};

/// The amounts of one ledger row that its running balances come from.
struct RowAmounts {
    qint64 kayitno = 0;
    QString parabirimi, dParabirimi, eParabirimi;
    double borc = 0.0, alacak = 0.0, dBorc = 0.0, dAlacak = 0.0, eBorc = 0.0, eAlacak = 0.0;  ///< NULL: 0
    std::optional<double> bakiye, dBakiye, eBakiye;                                           ///< as stored
};

/// The running balances of one row.
struct RowBalance {
    qint64 kayitno = 0;
    double bakiye = 0.0;   ///< `BAKIYE`: the running `BORC` − `ALACAK` of the row's `PARABIRIMI`
    double dBakiye = 0.0;  ///< `D_BAKIYE`: of its `D_PARABIRIMI`
    double eBakiye = 0.0;  ///< `E_BAKIYE`: of its `E_PARABIRIMI`
    bool changed = true;   ///< differs from what the row holds
};

/// @brief The ledger window's balance figures and the running balance of
/// its rows.
///
/// The shown figures are the sums of the account in the current row's
/// currency, optionally only of rows already due. The card's cached
/// balance is refreshed with the full balance every time (AccountBalance),
/// never with the due-only figures, so the card does not depend on a tick
/// box of the window that refreshed it last.
///
/// Running balances accumulate per currency: a "USD" row never moves the
/// balance of the "TL" rows. They are computed in one pass over the list's
/// rows and only rows whose stored balance differs are written, in one unit
/// of work.
class LedgerBalances {
public:
    LedgerBalances(Database& db, Transaction& tr);

    /// Sums and shows the balance and refreshes the card's cached balance.
    LedgerBalanceView bakiye_hesabi(const LedgerBalanceRequest& request);

    /// The running balances of rows in list order, one pass, no database.
    [[nodiscard]] static QList<RowBalance> runningBalances(const QList<RowAmounts>& rows);

    /// "Bakiye Güncelle": reads every row of the list (fetching the rest),
    /// computes the running balances and writes those that changed, all in
    /// one unit of work. Returns the number of rows written. The list is
    /// not reopened: its caller refreshes it.
    int bakiyeborcalacak(Dataset& list);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::accounts
