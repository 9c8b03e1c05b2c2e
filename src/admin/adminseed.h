#pragma once

#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// @brief The rows every database starts with in the administration's
/// tables: the company "SISTEM" (`SIRKETLER`) and the module list
/// (`MODULLER`). The new database and every start ask for them.
class AdminSeed {
public:
    /// The module keys a new database lists in MODULLER.
    [[nodiscard]] static QStringList defaultModules();
    /// Inserts the company "SISTEM" when it is missing, on the caller's transaction.
    static void addSystemCompany(Database& db, Transaction& tr);
    /// Adds every module of `defaultModules()` that MODULLER lacks, numbered
    /// after the highest there, and returns how many were added; rows already
    /// there are never changed.
    static int addMissingModules(Database& db);
};

}  // namespace nor::admin
