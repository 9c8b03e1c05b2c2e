#pragma once

#include <QtGlobal>

namespace nor {
class Database;

/// @brief How many connections each database object has closed. A statement
/// remembers the number it was allocated under: under an earlier one it died
/// with its connection and may be neither freed nor kept for reuse.
namespace connectionnumbers {

[[nodiscard]] quint64 current(const Database& db);
/// `db` is closing its connection.
void closed(const Database& db);
/// `db` is gone.
void forget(const Database& db);

}  // namespace connectionnumbers
}  // namespace nor
