#pragma once

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// Writes the program's version into the "Versiyon" row of PARAMETRELER,
/// adding the row when the database lacks it, and returns the text to show.
class VersionStamp {
public:
    static QString write(Database& db, Transaction& tr);
    [[nodiscard]] static QString message();
};

}  // namespace nor::shell
