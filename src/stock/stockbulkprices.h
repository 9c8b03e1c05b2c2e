#pragma once

#include "recordoutcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// The arithmetic of "Fiyatta Dört İşlem".
enum class PriceOperation { Multiply, Divide, Add, Subtract };

/// @brief The bulk price runs of "Stok Hızlı Girişi" over the listed cards:
/// one price level copied into another, a price multiplied by a factor or
/// changed by one of the four operations, each value rounded to the
/// decimals of the amount format ("#.00": two; halves away from zero) when
/// one is given. Columns come from the fixed list of the ten prices. Each
/// run is one unit of work: every card changes or none does.
class StockBulkPrices {
public:
    StockBulkPrices(Database& db, Transaction& tr, QString company);

    /// "SATISFIYATI1" … "ALISFIYATI5".
    [[nodiscard]] static const QStringList& priceColumns();
    /// The decimals of an amount format ("#.0" → 1, "#.00000" → 5); -1: none.
    [[nodiscard]] static int decimalsOf(const QString& format);

    /// target := source on every card of `keys`. Refused for a column outside the list.
    shell::RecordOutcome copy(const QList<qint64>& keys, const QString& source, const QString& target,
                              int decimals = -1);
    /// target := target op operand; an empty price counts as 0. Division by 0 is refused.
    shell::RecordOutcome apply(const QList<qint64>& keys, const QString& target, PriceOperation op, double operand,
                               int decimals = -1);

private:
    shell::RecordOutcome run(const QList<qint64>& keys, const QString& source, const QString& target,
                             const std::function<double(double)>& value, int decimals);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::stock
