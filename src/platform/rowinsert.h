#pragma once

#include <QString>
#include <QVariantHash>

namespace nor {

class Database;
class Transaction;

/// Inserts one row of `table` holding `values` by column name, every value
/// bound. The table and the column names are the program's own (a fixed
/// table, the columns a select of it described), never typed by a user.
void insertRow(Database& db, Transaction& tr, const QString& table, const QVariantHash& values);

}  // namespace nor
