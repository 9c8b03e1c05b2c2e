#pragma once

#include "postingrow.h"

#include <QDate>
#include <QDateTime>

#include <optional>

/// @brief The small helpers the cash and bank postings build their rows from.
namespace nor::cashbank::rows {

/// A rate as a posting uses it: 0 or none (not entered) counts as 1.
[[nodiscard]] inline double rateOrOne(const std::optional<double>& rate)
{
    return rate && *rate != 0.0 ? *rate : 1.0;
}

/// A day as the books store it: the date at midnight.
[[nodiscard]] inline QDateTime dayOf(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

/// Sets an account row's amount on its side (credit when money came from the
/// account, debit when it went to it) and the USD and EURO equivalents on
/// `equivalentSide`'s side (true: credit), each with 0 on the other side.
inline void setSides(accounts::PostingRow& row, bool credit, double amount, const QString& currency, double usd,
                     double euro, bool equivalentsOnCredit)
{
    row.borc = credit ? 0.0 : amount;
    row.alacak = credit ? amount : 0.0;
    row.parabirimi = currency;
    row.dBorc = equivalentsOnCredit ? 0.0 : usd;
    row.dAlacak = equivalentsOnCredit ? usd : 0.0;
    row.eBorc = equivalentsOnCredit ? 0.0 : euro;
    row.eAlacak = equivalentsOnCredit ? euro : 0.0;
    row.dParabirimi = QStringLiteral("USD");
    row.eParabirimi = QStringLiteral("EURO");
}

}  // namespace nor::cashbank::rows
