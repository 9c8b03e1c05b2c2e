#pragma once

#include "moneycolumns.h"

#include <QString>

namespace nor::shell {

/// @brief How the money of a table's rows adds up in a printed list: the
/// money tables' currency, state and amount columns (the document kinds
/// with a currency of their own; an amount column another table shares
/// means the same there). Empty for any other table.
[[nodiscard]] MoneyColumns tableMoney(const QString& table);

/// The currency column of the tables whose amounts are all in TL whatever
/// currency their rows name (orders and delivery notes: their lines are
/// priced at TL rates, `DOVIZPARABIRIMI` is the account's currency). The
/// column is a constant a report's source adds (withTlAmountCurrency); a
/// list read without it reads every row as TL all the same.
inline const QString kTlAmountCurrency = QStringLiteral("TUTARPARABIRIMI");

/// The select-list item that gives every row's amounts the currency TL:
/// "cast('TL' as varchar(5)) as TUTARPARABIRIMI".
inline const QString kTlAmountCurrencyItem = QStringLiteral("cast('TL' as varchar(5)) as ") + kTlAmountCurrency;

/// The order lines as their layouts print them: each with its order's state
/// (`BELGEDURUMU`) and its amounts' currency (kTlAmountCurrencyItem).
inline const QString kPrintedOrderLineColumns =
    QStringLiteral(
        "SIPARISHAREKETI.*, (select b.SIPARISDURUMU from SIPARIS b where b.KAYITNO = "
        "SIPARISHAREKETI.SIPARISKAYITNO and b.SIRKETKODU = SIPARISHAREKETI.SIRKETKODU) as BELGEDURUMU, ") +
    kTlAmountCurrencyItem;

/// "(select t.*, cast('TL' as varchar(5)) as TUTARPARABIRIMI from TABLE t)
/// TABLE": the table with its amounts' currency (kTlAmountCurrencyItem), a
/// derived table named as the table itself. `table` is a name of the
/// program's, never input.
[[nodiscard]] QString withTlAmountCurrency(const QString& table);

/// The money rules of the order lines read by kPrintedOrderLineColumns:
/// the lines' own, without the lines of cancelled orders.
[[nodiscard]] MoneyColumns printedOrderLineMoney();

/// The money rules of a list read by "select * from TABLE …": those of
/// its table (tableMoney); of the printed order lines (printedOrderLineMoney);
/// empty for any other statement.
[[nodiscard]] MoneyColumns listMoney(const QString& sql);

}  // namespace nor::shell
