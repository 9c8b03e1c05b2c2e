#pragma once

#include "postingrow.h"

#include <QDate>
#include <QDateTime>

#include <optional>

/// @brief The small helpers the cash and bank postings build their rows from.
namespace nor::cashbank::rows {

/// A day as the books store it: the date at midnight.
[[nodiscard]] inline QDateTime dayOf(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

/// Sets an account row's amount on its side (credit when money came from the
/// account, debit when it went to it) and the USD and EURO equivalents on
/// `equivalentSide`'s side (true: credit), each with 0 on the other side. An
/// equivalent that is not known (no rate) leaves its columns empty.
inline void setSides(accounts::PostingRow& row, bool credit, double amount, const QString& currency,
                     std::optional<double> usd, std::optional<double> euro, bool equivalentsOnCredit)
{
    row.borc = credit ? 0.0 : amount;
    row.alacak = credit ? amount : 0.0;
    row.parabirimi = currency;
    const auto side = [equivalentsOnCredit](std::optional<double> value, std::optional<double>& debit,
                                            std::optional<double>& creditSide, QString& name, const QString& code) {
        debit = creditSide = std::nullopt;
        name.clear();
        if (!value) return;
        debit = equivalentsOnCredit ? 0.0 : *value;
        creditSide = equivalentsOnCredit ? *value : 0.0;
        name = code;
    };
    side(usd, row.dBorc, row.dAlacak, row.dParabirimi, QStringLiteral("USD"));
    side(euro, row.eBorc, row.eAlacak, row.eParabirimi, QStringLiteral("EURO"));
}

}  // namespace nor::cashbank::rows
