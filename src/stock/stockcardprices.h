#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// A price or discount column of a stock card and the value it gets.
struct CardFigure {
    QString column;  ///< "SATISFIYATI1" … "ALISFIYATI5", "ALISISKONTOORANI", "SATISISKONTOORANI" (any case)
    double value = 0.0;
};

/// @brief Writes a price and a discount of one stock card by its key (the
/// administration's price list read from a sheet), with the card's update
/// day, on the caller's transaction. A column not among the card's prices and
/// discounts is a fault of the caller (std::invalid_argument). Returns the rows changed.
qint64 writeCardFigures(Database& db, Transaction& tr, const QString& company, qint64 key, const QDate& today,
                        const std::optional<CardFigure>& price, const std::optional<CardFigure>& discount);

}  // namespace nor::stock
