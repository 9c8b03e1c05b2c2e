#pragma once

#include "ledgervocabulary.h"

#include <QString>

/// @brief Debit and credit totals of a set of ledger rows in one currency.
namespace nor::accounts {

struct BalanceFigures {
    QString currency;     ///< `PARABIRIMI` the rows were summed in
    double borc = 0.0;    ///< sum of `BORC` (no rows: 0)
    double alacak = 0.0;  ///< sum of `ALACAK` (no rows: 0)
    qint64 rowCount = 0;  ///< rows summed

    /// Balance in whole kuruş, the figure every comparison uses.
    [[nodiscard]] qint64 bakiyeKurus() const;
    /// `BORC` − `ALACAK`, signed. A difference below half a kuruş is the
    /// residue of summing doubles (0.1 + 0.2 − 0.3) and counts as 0.
    [[nodiscard]] double bakiye() const;
    /// Debit above zero, credit below, zero at zero — decided in kuruş.
    [[nodiscard]] BalanceSide side() const;
};

}  // namespace nor::accounts
