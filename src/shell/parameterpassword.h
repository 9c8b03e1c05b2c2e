#pragma once

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// A mail password kept in the clear in a window-parameter row: moved to
/// the protected store of `windowKey` (unless one is stored already) and
/// emptied (ACIKLAMA, where such rows keep their value) in every company's
/// row of that position. `kept` is the value the window read; empty:
/// nothing to do. Returns whether a row held a password.
bool movePasswordOut(Database& db, Transaction& tr, const QString& windowKey, int position, const QString& kept,
                     const QString& programFolder);

}  // namespace nor::shell
