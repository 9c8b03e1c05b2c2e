#pragma once

#include "moneycolumns.h"

#include <QString>

namespace nor::shell {

/// @brief How the money of a table's rows adds up in a printed list: the
/// money tables' currency, state and amount columns (the document kinds
/// with a currency of their own; an amount column another table shares
/// means the same there). Empty for any other table.
[[nodiscard]] MoneyColumns tableMoney(const QString& table);

/// The money rules of a list read by "select * from TABLE …": those of
/// its table (tableMoney); empty for any other statement.
[[nodiscard]] MoneyColumns listMoney(const QString& sql);

}  // namespace nor::shell
